# tarnquill_model(NAME): the model a port is compared with, an object library of the PC text
# page read a second time (reference_pc.cpp): its operations are named model_io_*, so that it
# lives in one program with the port under test, and it shares no code with the ports' PC
# machine, so that the comparison checks that machine too.
get_filename_component(TARNQUILL_MODEL_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
function(tarnquill_model name)
  add_library(${name} OBJECT ${TARNQUILL_MODEL_ROOT}/tests/support/reference_pc.cpp)
  target_include_directories(${name} PUBLIC ${TARNQUILL_MODEL_ROOT}/port/emulated
                                            ${TARNQUILL_MODEL_ROOT}/port
                                            ${TARNQUILL_MODEL_ROOT}/tests/support)
endfunction()
