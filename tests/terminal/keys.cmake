# Tests of the terminal port's keyboard half (included by CMakeLists.txt of this folder).
#
#   test_keydecode   the decoder against a table of every key in every terminal's form
#   test_keys_fuzz   the decoder on seeded random input: no crash, no key invented, every
#                    byte consumed, any split of the input decodes alike
#   keys_libfuzzer   the same properties under libFuzzer (clang), a short repeatable run
#   test_input_pty   the keyboard services on a pseudo-terminal (needs the terminal port)
#   test_keys_tmux   keys sent in tmux read back through wgetch, Ctrl-C (needs the port)
# The decoder is built on the PC machine's keyboard, which the port linked brings along.
set(TARNQUILL_KEYDECODE ${PROJECT_SOURCE_DIR}/port/shared/keydecode.cpp)

tarnquill_test(test_keydecode SOURCES test_keydecode.cpp ${TARNQUILL_KEYDECODE}
               LIBS tarnquill::emulated)
target_include_directories(test_keydecode PRIVATE ${PROJECT_SOURCE_DIR}/port/shared)

tarnquill_test(test_keys_fuzz SOURCES test_keys_fuzz.cpp ${TARNQUILL_KEYDECODE}
               LIBS tarnquill::emulated)
target_include_directories(test_keys_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/port/shared)

# The libFuzzer target, a short repeatable run (run_keys_fuzzer.sh with -max_total_time=N for
# a long one).
add_test(NAME keys_libfuzzer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_keys_fuzzer.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set_tests_properties(keys_libfuzzer PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The keyboard services on a real pseudo-terminal (each case in a child process).
if(TARGET tarnquill::terminal)
  tarnquill_test(test_input_pty SOURCES test_input_pty.cpp LIBS tarnquill::terminal)
  target_include_directories(test_input_pty PRIVATE ${PROJECT_SOURCE_DIR}/port/terminal
                                                    ${PROJECT_SOURCE_DIR}/port/shared)
endif()

# End to end in tmux: keys_probe reads keys through wgetch on the terminal port.
if(TARGET tarnquill::terminal)
  add_executable(keys_probe keys_probe.cpp)
  target_link_libraries(keys_probe PRIVATE tarnquill::terminal)
  tarnquill_test(test_keys_tmux SOURCES test_keys_tmux.cpp LIBS tarnquill::emulated)
  target_compile_definitions(test_keys_tmux PRIVATE KEYS_PROBE="$<TARGET_FILE:keys_probe>")
  add_dependencies(test_keys_tmux keys_probe)
endif()
