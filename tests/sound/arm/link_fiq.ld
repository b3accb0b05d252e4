/* An image with the mirrored driver's interrupt handler at its fixed addresses. */
ENTRY(_start)
SECTIONS
{
    . = 0;
    .text : { *(.vectors) *(.text*) *(.rodata*) }
    ASSERT(. <= 0xC40, "the program overlaps the handler")
    . = 0xC40;
    .fiq_entry : { *(.fiq_entry) }
    ASSERT(. <= 0x1128, "the handler overlaps its words")
    . = 0x1128;
    .fiq_words : { *(.fiq_words) }
    . = 0x6810;
    .fiq_tracks : { *(.fiq_tracks) }
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
