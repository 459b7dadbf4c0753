# flags.cmake - how a 16-bit MS-DOS .COM program is compiled and linked: the flags of the
# DOS build (toolchain.cmake) and of tarnquill_add_dos_program (tarnquill-dos.cmake), in one
# place.
#
# -m16 makes 386 code that runs in real mode (32-bit registers and addresses through
# operand- and address-size prefixes), so the programs need a 386 or later.  -march=i386
# keeps out later instructions (CMOV among them).  Nothing of the C or C++ run-time is
# linked, not even libgcc (its 32-bit code would not run in 16-bit mode): the run-time in
# port/dos gives what the programs use.  min-pagesize=0: a DOS program reads low addresses
# on purpose (its PSP at 0 to FFh), which are no null pointers.  -fomit-frame-pointer: in
# 16-bit code every instruction that keeps EBP costs its prefixes, and a .COM program has
# no debugger to walk frames; it takes about 5% off the demonstration.  -malign-data=abi:
# data only as aligned as the ABI needs, not arrays on 32-byte lines for a vector unit the
# 386 does not have (about 150 bytes of padding in the demonstration).
set(TARNQUILL_DOS_FLAGS
    -m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -mno-mmx -mno-sse
    -fcf-protection=none -fno-stack-protector -mpreferred-stack-boundary=2
    -fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections -fdata-sections
    -fomit-frame-pointer -malign-data=abi --param=min-pagesize=0)
set(TARNQUILL_DOS_CXX_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics
    -fno-use-cxa-atexit)
# The link makes an ELF file (so that unused sections are collected); objcopy -O binary
# makes the .COM of it.
set(TARNQUILL_DOS_LINK_FLAGS -m16 -nostdlib -static -no-pie -Wl,--gc-sections
    -Wl,--build-id=none -Wl,--no-warn-rwx-segments)
