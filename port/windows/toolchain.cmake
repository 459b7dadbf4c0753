# toolchain.cmake - Debian's MinGW-w64 cross compiler, for 64-bit Windows programs.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=$PWD/port/windows/toolchain.cmake
#   cmake -S app -B app/build \
#         -DCMAKE_TOOLCHAIN_FILE=<prefix>/lib/cmake/tarnquill/tarnquill-windows-toolchain.cmake
#
# Programs are linked statically (the C and C++ run-times inside the .exe), so that they run
# on any Windows machine without DLLs of their own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARNQUILL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNQUILL_MINGW}-gcc)
set(CMAKE_CXX_COMPILER ${TARNQUILL_MINGW}-g++)
set(CMAKE_RC_COMPILER ${TARNQUILL_MINGW}-windres)
# Libraries and packages for Windows: the MinGW-w64 tree, and any prefix given on the command
# line (-DCMAKE_FIND_ROOT_PATH=...), such as where Tarnquill was installed.  The copy that an
# installation of the Windows build puts beside its CMake package
# (<prefix>/lib/cmake/tarnquill/tarnquill-windows-toolchain.cmake) adds its own prefix, found
# from where it lies, so that find_package(tarnquill) finds that tree wherever it was moved.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TARNQUILL_MINGW})
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tarnquillConfig.cmake)
  get_filename_component(tarnquill_prefix ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${tarnquill_prefix})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
