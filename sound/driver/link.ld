/* The stand-in driver: everything from address 0 of sound RAM, below the pack area. */
ENTRY(_start)
SECTIONS
{
    . = 0;
    .text : { *(.vectors) *(.text*) *(.rodata*) }
    .data : { *(.data*) }
    . = ALIGN(4);
    __image_end = .;
    .bss : { __bss_start = .; *(.bss*) *(COMMON) __bss_end = .; }
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
