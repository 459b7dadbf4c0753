# Measurements of the terminal port's keyboard half (included by CMakeLists.txt of this
# folder): the delay of a lone Escape, processor time while waiting for a key, decoder speed.
if(TARGET tarnquill::terminal)
  tarnquill_bench(bench_keys SOURCES bench_keys.cpp LIBS tarnquill::terminal)
  target_include_directories(bench_keys PRIVATE ${PROJECT_SOURCE_DIR}/port/terminal
                             ${PROJECT_SOURCE_DIR}/port/shared)
endif()
