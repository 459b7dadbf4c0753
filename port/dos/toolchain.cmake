# toolchain.cmake - the system gcc and g++ in their 16-bit mode, for MS-DOS .COM
# programs (tiny model: code, data, heap and stack in one 64 KiB segment).
#
#   cmake -S port/dos/target -B build-dos -DCMAKE_TOOLCHAIN_FILE=port/dos/toolchain.cmake
#
# The flags, and why, are in flags.cmake.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER g++)
endif()
# C sources with the C compiler of that g++ (g++-12: gcc-12, c++: cc).
if(NOT CMAKE_C_COMPILER)
  if(CMAKE_CXX_COMPILER MATCHES "g\\+\\+[^/]*$")
    string(REGEX REPLACE "g\\+\\+([^/]*)$" "gcc\\1" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}")
  elseif(CMAKE_CXX_COMPILER MATCHES "c\\+\\+$")
    string(REGEX REPLACE "c\\+\\+$" "cc" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}")
  else()
    set(CMAKE_C_COMPILER gcc)
  endif()
endif()
# The compiler check links a program, which cannot work before the
# run-time exists: check with a static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
list(JOIN TARNQUILL_DOS_FLAGS " " CMAKE_C_FLAGS_INIT)
list(JOIN TARNQUILL_DOS_CXX_FLAGS " " cxx_only)
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} ${cxx_only}")
list(JOIN TARNQUILL_DOS_LINK_FLAGS " " CMAKE_EXE_LINKER_FLAGS_INIT)
