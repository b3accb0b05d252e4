@ The driver's idioms: byte scans in the three loop shapes and the push-and-branch call,
@ over a buffer whose marker moves every round. Runs for ever; the tests compare states.
    .arm
    .section .vectors, "ax"
    .global _start
_start:
    b reset
    .rept 7
    b .
    .endr
halt:
    b halt
reset:
    ldr sp, =0x1F000
    ldr r8, =0x13000        @ buffer of 512 bytes
    mov r9, #0              @ round
    mov r10, #0             @ sum of results
round:
    @ clear the buffer, then put markers at positions from the round number
    mov r0, #0
    mov r1, r8
    add r2, r8, #512
clr:
    str r0, [r1], #4
    cmp r1, r2
    blt clr
    mov r0, r9, lsl #5
    add r0, r0, r9, lsl #2
    mov r0, r0, lsl #23
    mov r0, r0, lsr #23
    mov r1, #0x81
    strb r1, [r8, r0]
    eor r0, r0, #0x154
    eor r0, r0, #0x1
    mov r0, r0, lsl #23
    mov r0, r0, lsr #23
    mov r1, #0x03
    strb r1, [r8, r0]

    @ counted scan down, tested with TST and BEQ
    mov r1, r8
    mov r2, #300
scan_a:
    ldrb r0, [r1, #0]
    tst r0, #0x80
    beq next_a
    b found_a
next_a:
    add r1, r1, #1
    subs r2, r2, #1
    bne scan_a
found_a:
    add r10, r10, r2
    add r10, r10, r0

    @ counted scan up, tested with MOVS and BNE
    mov r1, r8
    mov r3, #0
scan_b:
    ldrb r4, [r1, #2]
    movs r4, r4
    bne found_b
    add r1, r1, #3
    add r3, r3, #1
    cmp r3, #150
    bne scan_b
found_b:
    add r10, r10, r3, lsl #8

    @ scan up to an end pointer
    mov r1, r8
    add r5, r8, #500
scan_c:
    add r1, r1, #1
    cmp r1, r5
    moveq r0, #0xEE
    beq end_c
    ldrb r0, [r1, #0]
    tst r0, #1
    beq scan_c
end_c:
    sub r0, r1, r8
    add r10, r10, r0, lsl #16

    @ the call idiom, twice
    stmdb sp!, {pc}
    mov r0, r0
    b func
    add r10, r10, #1
    stmdb sp!, {pc}
    mov r0, r0
    b func

    @ every 8th round the counted scan's closing branch is patched to the same word
    and r0, r9, #7
    cmp r0, #7
    ldreq r1, patch_word
    adreq r2, patch_at
    streq r1, [r2]
    add r9, r9, #1
    b round

func:
    eor r10, r10, r10, lsl #1
    ldmia sp!, {pc}

patch_at = scan_a + 24
patch_word:
    .word 0x1AFFFFF8        @ bne scan_a, as assembled
