/* Reference programs: one image at 0x1000 that runs unchanged on the sound CPU and as a
   user-mode program; one writable and executable segment (the random-stream harness
   writes the code it runs). Data starts on its own 64 KiB so that stores never share a
   page with the code. */
ENTRY(_start)
PHDRS { all PT_LOAD FLAGS(7); }
SECTIONS
{
    . = 0x1000;
    .text : { *(.text.start) *(.text*) *(.rodata*) } :all
    . = ALIGN(0x10000);
    .data : { *(.data*) } :all
    . = ALIGN(16);
    .bss : { *(.bss*) *(COMMON) } :all
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
