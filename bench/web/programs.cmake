# The measurement programs of the web port, built by the browser build
# (port/web/target) beside the test pages; measure.py loads them.
#   letters   the demonstration's letters scene, timed
web_program(letters ${TARNQUILL_WEB_TEST_OUT} letters "Tarnquill letters"
            ${ROOT}/bench/web/letters.cpp ${ROOT}/demo/demo.cpp ${ROOT}/demo/tables.cpp
            ${ROOT}/demo/rand.cpp ${ROOT}/demo/platform_port.cpp
    ${ROOT}/demo/platform_keys.cpp)
target_include_directories(letters PRIVATE ${ROOT}/demo)
