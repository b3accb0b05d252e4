@ Runs instruction streams from standard input. Each record: r0-r12 and r14, the flags,
@ a pad word, 256 bytes for the memory r13 points at, then 128 code words that end in
@ "ldr pc, [r13, #-4]". For each record the registers, the flags and the 256 bytes go
@ to standard output. Ends at the end of the input.
    .arm
    .equ REC, 832
    .equ CODE_WORDS, 128
    .section .text.start, "ax"
    .global _start
_start:
next:
    ldr r4, =inrec
    mov r5, #0
1:  mov r0, #0
    add r1, r4, r5
    rsb r2, r5, #REC
    mov r7, #3
    swi #0
    cmp r0, #0
    ble done
    add r5, r5, r0
    cmp r5, #REC
    blo 1b

    add r0, r4, #64
    ldr r1, =rbuf
    mov r2, #64
2:  ldr r3, [r0], #4
    str r3, [r1], #4
    subs r2, r2, #1
    bne 2b
    ldr r1, =slot
    mov r2, #CODE_WORDS
3:  ldr r3, [r0], #4
    str r3, [r1], #4
    subs r2, r2, #1
    bne 3b

    ldr r1, =rbuf
    adr r0, back
    str r0, [r1, #-4]
    ldr r0, [r4, #56]
    msr cpsr_f, r0
    ldr r13, =inrec
    ldmia r13, {r0-r12, r14}
    ldr r13, =rbuf
    b slot

back:
    ldr r13, =outrec
    stmia r13, {r0-r12, r14}
    mrs r0, cpsr
    and r0, r0, #0xF0000000
    str r0, [r13, #56]
    mov r0, #1
    mov r1, r13
    mov r2, #60
    mov r7, #4
    swi #0
    mov r0, #1
    ldr r1, =rbuf
    mov r2, #256
    mov r7, #4
    swi #0
    b next

done:
    mov r0, #0
    mov r7, #1
    swi #0
    b .
    .ltorg

    .bss
    .balign 64
inrec:
    .space REC
outrec:
    .space 64
    .space 4
rbuf:
    .space 256
    .balign 64
slot:
    .space CODE_WORDS * 4
