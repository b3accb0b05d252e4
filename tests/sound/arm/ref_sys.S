@ Start-up and system calls of the reference programs: main, then exit with its result.
@ The calls are the user-mode system call convention (number in r7, SWI 0); on the sound
@ CPU the test stands in for them at the SWI vector.
    .arm
    .section .text.start, "ax"
    .global _start
_start:
    bl main
    mov r7, #1
    swi #0
    b .

    .text
    .global sys_read
sys_read:
    push {r7, lr}
    mov r7, #3
    swi #0
    pop {r7, pc}

    .global sys_write
sys_write:
    push {r7, lr}
    mov r7, #4
    swi #0
    pop {r7, pc}
