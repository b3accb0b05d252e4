@ Counts timer A interrupts: timer A at prescale 0 reloaded with 0xF0 (16 samples) by the
@ FIQ handler, which adds one to the word at 0x10000; the main loop counts at 0x10004.
    .arm
    .section .vectors, "ax"
    .global _start
_start:
    b reset
    b .
    b .
    b .
    b .
    b .
    b .
fiq_h:
    ldr r8, =0x10000
    ldr r9, [r8]
    add r9, r9, #1
    str r9, [r8]
    ldr r8, =0x802800
    mov r9, #0x40
    str r9, [r8, #0xA4]     @ clear timer A's pending bit
    mov r9, #0xF0
    str r9, [r8, #0x90]     @ reload timer A
    subs pc, lr, #4
reset:
    ldr sp, =0x1F000
    ldr r8, =0x802800
    mov r9, #0x40
    str r9, [r8, #0x9C]     @ enable timer A's interrupt
    str r9, [r8, #0xA8]     @ at level 1
    mov r9, #0
    str r9, [r8, #0xAC]
    str r9, [r8, #0xB0]
    mov r9, #0xF0
    str r9, [r8, #0x90]
    msr cpsr_c, #0x93       @ FIQ on
    ldr r1, =0x10004
    mov r0, #0
idle:
    add r0, r0, #1
    str r0, [r1]
    b idle
    .ltorg
