# The test programs of the web port, built by the browser build
# (port/web/target) into TARNQUILL_WEB_TEST_OUT; the tests in this folder
# load their pages in headless Chromium.
#   porttest   random port calls, the page against the emulated screen
#   keytest    the keystroke words and breaks the page's keyboard gives
#   view, hello  the text viewer and the greeting examples (C), as a user builds them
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

# The examples on the page, as users build theirs (C programs): the text viewer, given its
# arguments and files by the page (the sample it is shown, as the DOS and headless tests show
# it: 60 numbered lines ending in CR LF, a tab and some of code page 437's letters and lines
# among them), and the greeting in one file (SINGLE_FILE), which runs from file:// too.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TARNQUILL_WEB_TEST_OUT})
tarnquill_add_web_program(view TITLE "Tarnquill text viewer" ${ROOT}/examples/view.c)
tarnquill_add_web_program(hello SINGLE_FILE ${ROOT}/examples/hello.c)
unset(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
string(ASCII 130 133 32 196 196 180 pc_text)
set(sample "")
foreach(i RANGE 1 60)
  string(APPEND sample "line ${i}:\tthe quick brown fox ${pc_text} jumps over the lazy dog ${i}\r\n")
endforeach()
file(WRITE ${TARNQUILL_WEB_TEST_OUT}/SAMPLE.TXT "${sample}")
