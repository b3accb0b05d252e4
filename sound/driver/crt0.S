@ The stand-in sound driver's image head: vectors, the mailbox words with the image words
@ the library reads, then the start-up. With SILENT defined the driver never answers.
    .section .vectors, "ax"
    .arm
    .global _start
_start:
    b reset
    b .
    b .
    b .
    b .
    b .
    b .
    b .
    .org 0x40
    .word 0                 @ 0x40 pass counter
    .word 0                 @ 0x44 ring read index
    .word 0, 0              @ 0x48 last request, reversed
    .word 0                 @ 0x50 memory mode
    .word __image_end       @ 0x54 image size
    .word 0                 @ 0x58
    .word 0                 @ 0x5C ready
    .fill 8, 4, 0xFFFFFFFF  @ 0x60 pack ids
    .word drv_record        @ 0x80 driver record
    .word 0x10000           @ 0x84 pack area
    .org 0xC4
    .word 1800              @ driver version
    .org 0x500
reset:
#ifdef SILENT
    b reset
#else
    ldr sp, =0xF000
    ldr r1, =__bss_start
    ldr r2, =__bss_end
    mov r3, #0
1:  cmp r1, r2
    strlo r3, [r1], #4
    blo 1b
    bl main
    b .
#endif
    .ltorg
    .align 4
drv_record:
    .word 0, 0, 0, 0
    .word 0x2000            @ reserved area at the top of sound RAM
