/* The mirrored driver's layout: the pieces at fixed addresses, the C code in the gaps
   between them, all within the first 32 KiB (the sound CPU's decoded program area). */
ENTRY(_start)
MEMORY
{
    head   (rx) : ORIGIN = 0x0000, LENGTH = 0x0C40
    fiq    (rx) : ORIGIN = 0x0C40, LENGTH = 0x1128 - 0x0C40
    words  (r)  : ORIGIN = 0x1128, LENGTH = 0x10
    low    (rx) : ORIGIN = 0x1138, LENGTH = 0x300C - 0x1138
    pan    (r)  : ORIGIN = 0x300C, LENGTH = 0x40
    mid    (rx) : ORIGIN = 0x304C, LENGTH = 0x41C4 - 0x304C
    cmd    (rx) : ORIGIN = 0x41C4, LENGTH = 0x6810 - 0x41C4
    trk    (rx) : ORIGIN = 0x6810, LENGTH = 0x6D6C - 0x6810
    lng    (rx) : ORIGIN = 0x6D6C, LENGTH = 0x750C - 0x6D6C
    level  (r)  : ORIGIN = 0x750C, LENGTH = 0x80
    freq   (r)  : ORIGIN = 0x7710, LENGTH = 0x604
}
SECTIONS
{
    .head : { *(.head) } > head
    .fiq : { *(.fiq_entry) } > fiq
    .words : { *(.fiq_words) } > words
    .low : { *mirror_pass.o(.text* .rodata*) } > low
    .pan : { *(.tbl_pan) } > pan
    .cmd : { *(.command_entry) *mirror_cmd.o(.text* .rodata*) } > cmd
    .mid : { *(.text* .rodata*) } > mid
    .trk : { *(.fiq_tracks) } > trk
    .lng : { *(.long_entry) } > lng
    .level : { *(.tbl_level) } > level
    .freq : { *(.tbl_freq) . = ALIGN(4); } > freq
    __image_end = ALIGN(4);
    .data : { *(.data*) *(.bss*) *(COMMON) } > freq
    ASSERT(SIZEOF(.data) == 0, "the mirrored driver keeps no state of its own")
    /DISCARD/ : { *(.ARM.exidx*) *(.ARM.attributes) *(.comment) }
}
