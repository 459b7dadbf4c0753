/* com.ld - lays a program out as a tiny-model MS-DOS .COM file: one flat
   image loaded at offset 100h of its segment, the start-up first, then
   code, constant data, data and, not stored in the file, the BSS.  What
   is left of the 64 KiB segment above the BSS is the heap and the stack.
   The link makes an ELF file (so that unused sections can be collected and
   the symbols looked at); objcopy -O binary turns it into the .COM. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
EXTERN(_start)
/* The start-up calls main through rt_enter_main, which a program linked
   with the run-time's args.o gets from there (argc and argv); in any
   other it is main itself. */
PROVIDE(rt_enter_main = main);

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : {
        /* Every module's "@(#)" identification string stays in the file. */
        KEEP(*(.rodata.*ident*))
        *(.rodata .rodata.*)
    }
    .data : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        *(.data .data.*)
    }
    __file_end = .;
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.debug*)
        *(.fini_array .fini_array.* .dtors .ctors)
    }
}

/* A .COM file holds at most 65,024 bytes; code, data and BSS must leave
   the heap and a stack room in the segment. */
ASSERT(__file_end - 0x100 <= 65024, "the program does not fit in a .COM file")
ASSERT(__bss_end <= 0xF000, "code and data leave no room for the heap and the stack")
