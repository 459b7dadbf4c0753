# Tests of the terminal port's keyboard half (included by CMakeLists.txt of this folder).
#
#   test_keydecode   the decoder against a table of every key in every terminal's form
#   test_keys_fuzz   the decoder on seeded random input: no crash, no key invented, every
#                    byte consumed, any split of the input decodes alike
set(TARNQUILL_KEYDECODE ${PROJECT_SOURCE_DIR}/port/terminal/keydecode.cpp)

tarnquill_test(test_keydecode SOURCES test_keydecode.cpp ${TARNQUILL_KEYDECODE}
               LIBS tarnquill::emulated)
target_include_directories(test_keydecode PRIVATE ${PROJECT_SOURCE_DIR}/port/terminal)
