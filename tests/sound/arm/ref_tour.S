@ A user-mode tour of the instruction classes for comparison with the reference CPU: after
@ each group r0-r11 and the flags go to an output buffer (r12 is its cursor), and at the
@ end the buffer and the data area are written to standard output. Only encodings whose
@ result the architecture defines are used.
    .arm
    .text
    .global main

.macro DUMP
    stmia r12!, {r0-r11}
    mrs r0, cpsr
    and r0, r0, #0xF0000000
    str r0, [r12], #4
.endm

@ flags after the previous instruction into \reg
.macro FL reg
    mrs \reg, cpsr
    and \reg, \reg, #0xF0000000
.endm

.macro POOL
    b 1f
    .ltorg
1:
.endm

main:
    push {r4-r11, lr}
    ldr r12, =outbuf

    @ arithmetic and logic with flags
    ldr r0, =0x80000001
    ldr r1, =0x7FFFFFFF
    mvn r2, #0
    mov r3, #0
    adds r4, r0, r1
    adcs r5, r1, r1
    subs r6, r3, r0
    sbcs r7, r0, r1
    rscs r8, r1, r0
    rsbs r9, r2, #0x10
    eors r10, r0, r1, ror #7
    bics r11, r2, r0, asr #31
    DUMP
    ldr r0, =0x12345678
    ldr r1, =0xF0F0F0F0
    adds r2, r0, r0, lsl #4
    FL r3
    cmp r0, r1
    FL r4
    cmn r1, r1
    FL r5
    tst r0, r1, lsr #1
    FL r6
    teq r1, r1, ror #4
    FL r7
    orrs r8, r0, #0xFF000000
    movs r9, r1, rrx
    mvns r10, r0, asr #3
    ands r11, r0, r1, lsl #1
    DUMP

    @ shifts by a register, the amount from its low byte
    ldr r0, =0x8000F00F
    mov r11, #0
    msr cpsr_f, #0x20000000
    movs r1, r0, lsl r11
    adc r1, r1, r1
    mov r11, #32
    movs r2, r0, lsl r11
    adc r2, r2, r2
    mov r11, #33
    movs r3, r0, lsr r11
    adc r3, r3, r3
    mov r11, #32
    movs r4, r0, lsr r11
    adc r4, r4, r4
    mov r11, #40
    movs r5, r0, asr r11
    adc r5, r5, r5
    mov r11, #64
    movs r6, r0, ror r11
    adc r6, r6, r6
    ldr r11, =0x107
    movs r7, r0, ror r11
    adc r7, r7, r7
    mov r11, #0x100
    movs r8, r0, lsr r11
    adc r8, r8, r8
    mov r11, #31
    movs r9, r0, lsl r11
    adc r9, r9, r9
    movs r10, r0, lsr #32
    adc r10, r10, r10
    movs r11, r0, asr #32
    adc r11, r11, r11
    DUMP
    POOL

    @ multiplies
    ldr r0, =0xFFFFFFF6
    ldr r1, =0x12345
    ldr r2, =0x89ABCDEF
    muls r3, r0, r1
    FL r11
    mla r4, r1, r2, r0
    umull r5, r6, r0, r2
    smull r7, r8, r0, r2
    mov r9, r1
    mov r10, r2
    umlals r9, r10, r0, r0
    DUMP
    ldr r0, =0x80000000
    mov r1, #2
    mov r2, #0
    mov r3, #0
    smlals r2, r3, r0, r1
    FL r4
    msr cpsr_f, #0x30000000
    muls r5, r2, r3
    FL r6
    mov r7, #0
    mvn r8, #0
    smlal r7, r8, r1, r1
    DUMP
    POOL

    @ single transfers
    ldr r11, =data
    ldr r0, [r11]
    ldr r1, [r11, #4]!
    ldr r2, [r11], #8
    ldrb r3, [r11, #-3]
    ldrb r4, [r11, #4]!
    mov r10, #3
    ldr r5, [r11, r10, lsl #2]
    ldr r6, [r11, -r10, lsl #2]!
    add r7, r0, r1
    str r7, [r11, #16]
    strb r2, [r11, #21]
    str r3, [r11], #-4
    mov r10, #1
    strb r4, [r11, r10, lsl #4]!
    ldr r8, [r11, #-8]
    ldr r9, =data
    sub r9, r11, r9
    DUMP
    POOL

    @ halfword and signed transfers
    ldr r11, =data
    ldrh r0, [r11, #2]
    ldrsh r1, [r11, #6]
    ldrsb r2, [r11, #7]
    mov r10, #10
    ldrh r3, [r11, r10]
    ldrsh r4, [r11, r10]!
    ldrsb r5, [r11], #-4
    strh r0, [r11, #40]
    mov r10, #42
    strh r1, [r11, r10]!
    ldrsh r6, [r11], #2
    ldrh r7, [r11, #-2]
    ldrsb r8, [r11, #-1]
    ldr r9, =data
    sub r9, r11, r9
    DUMP
    POOL

    @ block transfers, base not in the list or lowest in it
    ldr r11, =data
    add r11, r11, #64
    ldr r0, =0x11111111
    ldr r1, =0x22222222
    ldr r2, =0x33333333
    ldr r3, =0x44444444
    stmia r11!, {r0-r2}
    stmib r11!, {r1, r3}
    stmda r11!, {r0, r2, r3}
    stmdb r11!, {r0-r3}
    ldr r10, =data
    sub r9, r11, r10
    ldmia r11!, {r4-r5}
    ldmib r11, {r6-r8}
    ldmda r11!, {r0, r1}
    ldmdb r11, {r2, r3}
    sub r10, r11, r10
    mov r4, r11
    stmia r4!, {r4, r6}
    sub r4, r4, r11
    ldmia r11, {r11}
    DUMP
    POOL

    @ swaps
    ldr r11, =data
    ldr r0, =0xCAFEF00D
    swp r1, r0, [r11]
    mov r2, #0x5A
    add r10, r11, #9
    swpb r3, r2, [r10]
    swp r4, r4, [r11]
    ldr r5, [r11]
    ldrb r6, [r10]
    mov r7, #0
    mov r8, #0
    mov r9, #0
    DUMP
    POOL

    @ every condition under every flag nibble: bit c of word n set when condition c holds
    ldr r11, =condtab
    mov r10, #0
1:  mov r0, #0
    mov r1, r10, lsl #28
    msr cpsr_f, r1
    orreq r0, r0, #0x1
    orrne r0, r0, #0x2
    orrcs r0, r0, #0x4
    orrcc r0, r0, #0x8
    orrmi r0, r0, #0x10
    orrpl r0, r0, #0x20
    orrvs r0, r0, #0x40
    orrvc r0, r0, #0x80
    orrhi r0, r0, #0x100
    orrls r0, r0, #0x200
    orrge r0, r0, #0x400
    orrlt r0, r0, #0x800
    orrgt r0, r0, #0x1000
    orrle r0, r0, #0x2000
    orral r0, r0, #0x4000
    str r0, [r11], #4
    add r10, r10, #1
    cmp r10, #16
    blo 1b

    @ status transfers and branches
    msr cpsr_f, #0x90000000
    FL r0
    ldr r1, =0x6FFFFFFF
    msr cpsr_f, r1
    FL r1
    bl sub1
    mov r3, r2
    adr r4, 2f
    ldr pc, =2f
    mov r4, #0
2:  cmp r3, #7
    moveq r5, #1
    movne r5, #2
    bgt 3f
    mov r6, #0x66
3:  mov r7, #0
    mov r8, #0
    mov r9, #0
    mov r10, #0
    mov r11, #0
    DUMP

    ldr r1, =outbuf
    sub r2, r12, r1
    mov r0, #1
    bl sys_write
    mov r0, #1
    ldr r1, =data
    mov r2, #256
    bl sys_write
    mov r0, #0
    pop {r4-r11, pc}

sub1:
    mov r2, #7
    movs r3, r2, lsr #1
    mov pc, lr
    .ltorg

    .data
    .balign 4
data:
    .word 0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210, 0x80008001, 0x7FFF7FFF
    .word 0xDEADBEEF, 0x0BADF00D
    .space 224
condtab = data + 192

    .bss
    .balign 4
outbuf:
    .space 1024
