/* Reference programs: one image at 0x1000 that runs unchanged on the sound CPU and as a
   user-mode program; one writable and executable segment (the random-stream harness
   writes the code it runs). */
ENTRY(_start)
PHDRS { all PT_LOAD FLAGS(7); }
SECTIONS
{
    . = 0x1000;
    .text : { *(.text.start) *(.text*) *(.rodata*) } :all
    .data : { *(.data*) } :all
    . = ALIGN(16);
    .bss : { *(.bss*) *(COMMON) } :all
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
