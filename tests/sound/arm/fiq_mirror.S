@ The mirrored driver's interrupt handler (sound/driver/mirror_fiq.S) with a minimal main
@ program: timer B at interrupt level 1, interrupts on, and a loop that counts at 0x10004.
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
    b fiq_entry                 @ 0x1C
    .org 0x500
reset:
    ldr sp, =0xB180
    ldr r8, =0x802800
    mov r9, #0x80
    str r9, [r8, #0x9C]         @ timer B's interrupt
    str r9, [r8, #0xA8]         @ at level 1
    mov r9, #0
    str r9, [r8, #0xAC]
    str r9, [r8, #0xB0]
    mov r9, #0xD4
    str r9, [r8, #0x94]
    msr cpsr_c, #0x93           @ FIQ on
    ldr r1, =0x10004
    .global main_loop
main_loop:
    ldr r0, [r1]
    add r0, r0, #1
    str r0, [r1]
    b main_loop
    .ltorg
