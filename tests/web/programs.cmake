# The test programs of the web port, built by the browser build
# (port/web/target) into TARNQUILL_WEB_TEST_OUT; the tests in this folder
# load their pages in headless Chromium.
#   porttest   random port calls, the page against the emulated screen
#   keytest    the keystroke words and breaks the page's keyboard gives
set(web_tests ${ROOT}/tests/web)

# The emulated PC screen as the model: its io_ operations renamed model_io_*.
add_library(web_model OBJECT ${ROOT}/port/emulated/emulated.cpp)
foreach(op putcell gotoxy columns teletype scroll getcursorshape setcursorshape getkey
           keywaiting getbreak setbreak consolestatus consoleread flush release rows waitkey
           clock delay message)
  target_compile_definitions(web_model PRIVATE io_${op}=model_io_${op})
endforeach()
target_include_directories(web_model PUBLIC ${ROOT}/port/emulated ${ROOT}/port)

web_program(porttest ${TARNQUILL_WEB_TEST_OUT} porttest "Tarnquill port test"
            ${web_tests}/porttest.cpp)
target_link_libraries(porttest PRIVATE web_model)
target_include_directories(porttest PRIVATE ${ROOT}/tests/support)
target_link_options(porttest PRIVATE "SHELL:--pre-js ${web_tests}/check.js")
set_property(TARGET porttest APPEND PROPERTY LINK_DEPENDS ${web_tests}/check.js)

web_program(keytest ${TARNQUILL_WEB_TEST_OUT} keytest "Tarnquill key test"
            ${web_tests}/keytest.cpp)
