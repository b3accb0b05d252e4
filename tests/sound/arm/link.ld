/* Test programs for the sound CPU: code and data from address 0 of sound RAM. */
ENTRY(_start)
SECTIONS
{
    . = 0;
    .text : { *(.vectors) *(.text*) *(.rodata*) }
    .data : { *(.data*) }
    .bss : { __bss_start = .; *(.bss*) *(COMMON) __bss_end = .; }
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
