@ Start-up for C test programs: the vector table, stacks, bss, main, then the halt loop at 0x20.
    .section .vectors, "ax"
    .arm
    .global _start
_start:
    b reset
    b .             @ undefined
    b .             @ software interrupt
    b .
    b .
    b .
    b .
    b .             @ fast interrupt
halt:
    b halt
reset:
    mov r0, #0x1F000
    mov sp, r0
    ldr r1, =__bss_start
    ldr r2, =__bss_end
    mov r3, #0
1:  cmp r1, r2
    strlo r3, [r1], #4
    blo 1b
    bl main
    b halt
