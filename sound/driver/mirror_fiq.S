@ The mirrored driver's fast-interrupt handler, at the addresses the host's native handler
@ knows: the entry at 0xC40 (timer B tick, load meter, end of interrupt), the literal words
@ at 0x1128 and the song tracks' clock step at 0x6810. The linker script places the three
@ sections; the words here are exactly the instructions the native handler mirrors, with
@ the parts it leaves to the interpreter (level 2 at 0xD64, a fading track at 0x686C, a
@ negative or positive sub-counter at 0x689C and 0x68AC).
    .arm

@ Checks that an instruction lies at the address the native handler knows.
.macro fiq_at addr
    .if . - fiq_entry != \addr - 0xC40
    .error "mirror_fiq.S: the handler's code moved"
    .endif
.endm
.macro trk_at addr
    .if . - track_step != \addr - 0x6810
    .error "mirror_fiq.S: the track step's code moved"
    .endif
.endm

    .section .fiq_entry, "ax"
    .global fiq_entry
fiq_entry:                          @ 0xC40
    ldr r10, [pc, #0x4E0]           @ 0x1128: 0x40, the mailbox
    ldr r11, [pc, #0x4E0]           @ 0x112C: 0x802800, the chip from 0x2800
    ldr r12, [pc, #0x4E0]           @ 0x1130: 0xB200, the driver's variables
    ldrb r8, [r12, #8]
    cmp r8, #1
    beq 1f
    ldr r13, [pc, #0x4D4]           @ 0x1134: the first interrupt sets the handler's stack
    mov r8, #1
    strb r8, [r12, #8]
    fiq_at 0xC64
1:  mrs r8, spsr
    stmdb r13!, {r0-r8, r14}
    ldrb r0, [r11, #0x500]          @ INTREQ
    cmp r0, #2
    beq level2
    cmp r0, #1
    beq tick
    fiq_at 0xC80
fiq_end:
    mov r0, #1
    strb r0, [r11, #0x504]          @ end of interrupt, four times
    strb r0, [r11, #0x504]
    strb r0, [r11, #0x504]
    strb r0, [r11, #0x504]
    ldmia r13!, {r0-r8, r14}
    msr spsr_fc, r8
    sub r14, r14, #4
    fiq_at 0xCA0
    movs pc, r14
tick:
    mov r0, #0xD4
    str r0, [r11, #0x94]            @ timer B restarts: 44 samples a tick
    ldr r0, [r12, #0x20]
    add r0, r0, #1
    str r0, [r12, #0x20]            @ ticks for the main loop
    ldr r0, [r12, #0x38]
    add r0, r0, #1
    str r0, [r12, #0x38]            @ interrupts
    ldrb r0, [r12, #3]
    cmp r0, #1
    beq 2f
    mov r0, #1
    strb r0, [r12, #3]              @ tick work running
    mrs r0, cpsr
    bic r0, r0, #0xC0
    msr cpsr_c, r0                  @ a further interrupt may nest here
    stmdb r13!, {pc}
    mov r0, r0
    b track_step
    fiq_at 0xCF0
    stmdb r13!, {pc}
    mov r0, r0
    b load_meter
    fiq_at 0xCFC
    mrs r0, cpsr
    orr r0, r0, #0xC0
    msr cpsr_c, r0
    mov r0, #0
    strb r0, [r12, #3]
    fiq_at 0xD10
2:  mov r0, #0x80
    str r0, [r11, #0xA4]            @ timer B's pending bit
    b fiq_end
    fiq_at 0xD1C
load_meter:
    ldr r0, [r12, #0x2C]
    add r0, r0, #1
    str r0, [r12, #0x2C]
    ldr r0, [r12, #0x180]
    ldr r1, [r10, #0xAC]
    cmp r0, r1
    strhi r0, [r10, #0xAC]          @ the fullest internal queue seen
    ldrb r0, [r12, #0x26]
    subs r0, r0, #1
    strb r0, [r12, #0x26]
    bne 3f
    mov r0, #50
    strb r0, [r12, #0x26]           @ every 50 ticks the load report
    ldr r0, [r12, #0x28]
    str r0, [r10, #0xA8]
    ldr r0, [r12, #0x180]
    str r0, [r10, #0xAC]
    fiq_at 0xD60
3:  ldmia r13!, {pc}
    fiq_at 0xD64
level2:
    ldr r0, [r11, #8]
    tst r0, #0x100
    beq 4f
    mov r0, #8
    str r0, [r11, #0xA4]
    mov r0, r0
    mov r0, r0
    b fiq_end
4:  mov r0, #0xFF
    str r0, [r11, #0xA4]
    b fiq_end

    .section .fiq_words, "a"
    .global fiq_words
fiq_words:                          @ 0x1128
    .word 0x40, 0x802800, 0xB200, 0xB200

    .section .fiq_tracks, "ax"
    .global track_step
track_step:                         @ 0x6810
    add r5, pc, #0x7F00             @ 0xE718
    add r5, r5, #0x38
    ldr r0, [r5, #0xC]
    add r0, r0, #1
    str r0, [r5, #0xC]              @ 0xE75C: ticks
    ldr r6, [r5, #8]                @ 0xE758: the sub-counter
    cmp r6, #0
    bgt 7f
    trk_at 0x6830
5:  add r0, pc, #0x7C00             @ 0xE438
    add r0, r0, #0x18               @ the track records at 0xE450
    mov r3, #16
6:  ldrb r1, [r0]
    tst r1, #0x80
    beq 8f
    tst r1, #1
    tsteq r1, #0x20
    bne 8f
    ldr r4, [r0, #4]
    ldr r2, [r0, #0x14]
    trk_at 0x685C
    sub r2, r2, r4                  @ the clock runs down by the step
    str r2, [r0, #0x14]
    tst r1, #2
    beq 8f
    trk_at 0x686C
    ldr r4, [r0, #0x1C]             @ a fading track
    ldr r2, [r0, #0x20]
    adds r4, r4, r2
    movmi r4, #0
    cmp r4, #0x7F0000
    movgt r4, #0x7F0000
    str r4, [r0, #0x1C]
    trk_at 0x6888
8:  add r0, r0, #0x30
    subs r3, r3, #1
    bne 6b
    movs r6, r6
    beq 9f
    trk_at 0x689C
    add r2, r6, #1                  @ a negative sub-counter updates twice
    str r2, [r5, #8]
    mov r6, #0
    b 5b
    trk_at 0x68AC
7:  sub r6, r6, #1
    str r6, [r5, #8]
    trk_at 0x68B4
9:  ldmia r13!, {pc}
