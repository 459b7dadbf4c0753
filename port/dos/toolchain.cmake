# toolchain.cmake - the system g++ in its 16-bit mode, for MS-DOS .COM
# programs (tiny model: code, data, heap and stack in one 64 KiB segment).
#
#   cmake -S port/dos/target -B build-dos -DCMAKE_TOOLCHAIN_FILE=port/dos/toolchain.cmake
#
# -m16 makes 386 code that runs in real mode (32-bit registers and
# addresses through operand- and address-size prefixes), so the programs
# need a 386 or later.  -march=i386 keeps out later instructions (CMOV
# among them).  Nothing of the C or C++ run-time is linked, not even libgcc
# (its 32-bit code would not run in 16-bit mode): the run-time in port/dos
# gives what the programs use.  min-pagesize=0: a DOS program reads low
# addresses on purpose (its PSP at 0 to FFh), which are no null pointers.
# -fomit-frame-pointer: in 16-bit code every instruction that keeps EBP
# costs its prefixes, and a .COM program has no debugger to walk frames;
# it takes about 5% off the demonstration.  -malign-data=abi: data only as
# aligned as the ABI needs, not arrays on 32-byte lines for a vector unit
# the 386 does not have (about 150 bytes of padding in the demonstration).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER g++)
endif()
# The compiler check links a program, which cannot work before the
# run-time exists: check with a static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -mno-mmx -mno-sse \
-fcf-protection=none -fno-stack-protector -mpreferred-stack-boundary=2 \
-fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit \
-fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections -fdata-sections \
-fomit-frame-pointer -malign-data=abi --param=min-pagesize=0")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none")
