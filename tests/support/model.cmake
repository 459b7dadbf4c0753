# tarnquill_model(NAME): the emulated PC screen as the model a port is compared with, an
# object library of the same source compiled again with its io_ operations renamed
# model_io_*, so that it lives in one program with the port under test.
get_filename_component(TARNQUILL_MODEL_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(TARNQUILL_IO_OPS putcell gotoxy columns teletype scroll getcursorshape setcursorshape getkey
    keywaiting getbreak setbreak consolestatus consoleread flush release rows waitkey clock delay
    message mousemode mouseevent)
function(tarnquill_model name)
  add_library(${name} OBJECT ${TARNQUILL_MODEL_ROOT}/port/emulated/emulated.cpp)
  foreach(op ${TARNQUILL_IO_OPS})
    target_compile_definitions(${name} PRIVATE io_${op}=model_io_${op})
  endforeach()
  target_include_directories(${name} PUBLIC ${TARNQUILL_MODEL_ROOT}/port/emulated
                                            ${TARNQUILL_MODEL_ROOT}/port)
endfunction()
