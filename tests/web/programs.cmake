# The test programs of the web port, built by the browser build
# (port/web/target) into TARNQUILL_WEB_TEST_OUT; the tests in this folder
# load their pages in headless Chromium.
#   porttest   random port calls, the page against the emulated screen
#   keytest    the keystroke words and breaks the page's keyboard gives
set(web_tests ${ROOT}/tests/web)

# The model of the PC screen, its operations named model_io_*.
include(${ROOT}/tests/support/model.cmake)
tarnquill_model(web_model)

web_program(porttest ${TARNQUILL_WEB_TEST_OUT} porttest "Tarnquill port test"
            ${web_tests}/porttest.cpp)
target_link_libraries(porttest PRIVATE web_model)
target_include_directories(porttest PRIVATE ${ROOT}/tests/support)
target_link_options(porttest PRIVATE "SHELL:--pre-js ${web_tests}/check.js")
set_property(TARGET porttest APPEND PROPERTY LINK_DEPENDS ${web_tests}/check.js)

web_program(keytest ${TARNQUILL_WEB_TEST_OUT} keytest "Tarnquill key test"
            ${web_tests}/keytest.cpp)
