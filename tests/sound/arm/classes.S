@ Self-checking tour of the instruction classes. Each CHK compares a register with the
@ value the architecture defines; 0x10000 gets the number of checks passed and failed, and
@ 0x10100 onwards the return addresses of the failed checks. Ends in the loop at 0x20.
    .arm
    .section .vectors, "ax"
    .global _start
_start:
    b reset
    b undef_h
    b swi_h
    b .
    b .
    b .
    b .
    b .
halt:
    b halt

@ a literal pool stepped over
.macro POOL
    b 1f
    .ltorg
1:
.endm

.macro CHK reg, val
    ldr r9, =\val
    cmp \reg, r9
    addeq r10, r10, #1
    blne fail
.endm

@ flags of the CPSR (NZCV) into r0
.macro FLAGS
    mrs r0, cpsr
    and r0, r0, #0xF0000000
.endm

fail:
    add r11, r11, #1
    ldr r8, =0x10100
    str lr, [r8, r11, lsl #2]
    mov pc, lr

undef_h:
    mrs r12, cpsr
    and r12, r12, #0x1F
    ldr r8, =0x10040
    str r12, [r8]
    str lr, [r8, #4]
    movs pc, lr

swi_h:
    mrs r12, cpsr
    and r12, r12, #0x1F
    ldr r8, =0x10050
    str r12, [r8]
    str lr, [r8, #4]
    ldr r12, [lr, #-4]
    bic r12, r12, #0xFF000000
    str r12, [r8, #8]
    cmp r12, #0x99          @ 0x99: come back in Supervisor mode
    mrseq r12, spsr
    biceq r12, r12, #0x1F
    orreq r12, r12, #0x13
    msreq spsr_fc, r12
    movs pc, lr

reset:
    ldr sp, =0x1F000
    mov r10, #0
    mov r11, #0

@ ---- arithmetic flags ----
    ldr r0, =0x7FFFFFFF
    adds r1, r0, #1
    FLAGS
    CHK r0, 0x90000000
    CHK r1, 0x80000000
    mov r0, #0
    subs r1, r0, #1
    FLAGS
    CHK r0, 0x80000000
    CHK r1, 0xFFFFFFFF
    mov r0, #0
    cmp r0, #0              @ Z and C set
    mov r1, #5
    adc r2, r1, #3
    CHK r2, 9
    cmp r0, #0
    sbc r2, r1, #3
    CHK r2, 2
    cmp r0, #1              @ borrow: C clear
    sbc r2, r1, #3
    CHK r2, 1
    cmp r0, #1
    rsc r2, r1, #10
    CHK r2, 4
    ldr r1, =0xFFFFFFFF
    adds r2, r1, r1
    FLAGS
    CHK r0, 0xA0000000
    ldr r1, =0x80000000
    subs r2, r1, #1
    FLAGS
    CHK r0, 0x30000000
    mov r1, #3
    rsbs r2, r1, #2
    FLAGS
    CHK r0, 0x80000000
    CHK r2, 0xFFFFFFFF
    mov r1, #0
    cmp r1, #0
    ldr r1, =0xFFFFFFFF
    adcs r2, r1, #0
    FLAGS
    CHK r0, 0x60000000
    CHK r2, 0
    mov r1, #0
    cmp r1, #1
    mov r1, #0
    sbcs r2, r1, #0
    FLAGS
    CHK r0, 0x80000000
    cmn r1, #0
    FLAGS
    CHK r0, 0x40000000
    ldr r1, =0xF0F0F0F0
    teq r1, r1              @ C kept from the last check's compare
    FLAGS
    CHK r0, 0x60000000
    POOL

@ ---- the shifter ----
    ldr r1, =0x80000001
    mov r2, #32
    movs r3, r1, lsl r2
    FLAGS
    CHK r3, 0
    CHK r0, 0x60000000
    movs r3, r1, lsr r2
    FLAGS
    CHK r3, 0
    CHK r0, 0x60000000
    mov r2, #33
    movs r3, r1, lsl r2
    FLAGS
    CHK r0, 0x40000000
    mov r2, #40
    movs r3, r1, asr r2
    FLAGS
    CHK r3, 0xFFFFFFFF
    CHK r0, 0xA0000000
    mov r2, #32
    movs r3, r1, ror r2
    FLAGS
    CHK r3, 0x80000001
    CHK r0, 0xA0000000
    mov r2, #36
    movs r3, r1, ror r2
    FLAGS
    CHK r3, 0x18000000
    CHK r0, 0x00000000
    mov r0, #0
    cmp r0, #0              @ C set
    mov r2, #0x100          @ low byte 0: no shift
    movs r3, r1, lsl r2
    FLAGS
    CHK r3, 0x80000001
    CHK r0, 0xA0000000
    cmp r0, r0
    mov r1, #2
    movs r3, r1, rrx
    FLAGS
    CHK r3, 0x80000001
    CHK r0, 0x80000000
    ldr r1, =0x80000000
    movs r3, r1, lsr #32
    FLAGS
    CHK r3, 0
    CHK r0, 0x60000000
    movs r3, r1, asr #32
    FLAGS
    CHK r3, 0xFFFFFFFF
    CHK r0, 0xA0000000
    movs r3, #0x80000000
    FLAGS
    CHK r0, 0xA0000000
    mov r0, #0
    adds r0, r0, #0         @ C clear
    movs r3, #0xFF
    FLAGS
    CHK r0, 0x00000000
    mov r1, #0x81
    mov r2, #1
    movs r3, r1, lsr #1
    FLAGS
    CHK r3, 0x40
    CHK r0, 0x20000000
    add r4, r1, r2, lsl #4
    CHK r4, 0x91
    rsb r4, r2, r1, asr #2
    CHK r4, 0x1F
    bic r4, r1, #0x80
    CHK r4, 1
    mvn r4, #0
    CHK r4, 0xFFFFFFFF
    eor r4, r1, r2, ror #1
    CHK r4, 0x80000081
    orr r4, r1, r1, lsl #8
    CHK r4, 0x8181
    POOL

@ ---- r15 as an operand ----
pc_here:
    add r0, pc, #0
    ldr r1, =pc_here + 8
    CHK r0, pc_here + 8
    mov r3, #0
pc_reg:
    add r2, r3, pc, lsl r3
    CHK r2, pc_reg + 12
    ldr r0, =0x12000
pc_str:
    str pc, [r0]
    ldr r1, [r0]
    CHK r1, pc_str + 12
    POOL

@ ---- multiplies ----
    mov r1, #7
    mov r2, #6
    mul r3, r1, r2
    CHK r3, 42
    mla r4, r1, r2, r3
    CHK r4, 84
    mov r0, #0
    muls r3, r1, r0         @ C and V kept
    FLAGS
    CHK r0, 0x60000000
    ldr r1, =0xFFFFFFFF
    mov r2, #2
    umull r3, r4, r1, r2
    CHK r3, 0xFFFFFFFE
    CHK r4, 1
    umlal r3, r4, r1, r2
    CHK r3, 0xFFFFFFFC
    CHK r4, 3
    smull r3, r4, r1, r2
    CHK r3, 0xFFFFFFFE
    CHK r4, 0xFFFFFFFF
    mov r3, #10
    mov r4, #0
    smlal r3, r4, r1, r2
    CHK r3, 8
    CHK r4, 0
    smulls r3, r4, r1, r2
    FLAGS
    and r0, r0, #0xC0000000
    CHK r0, 0x80000000
    POOL

@ ---- swaps and narrow transfers ----
    ldr r0, =0x12000
    ldr r1, =0x11223344
    str r1, [r0]
    ldr r1, =0xAABBCCDD
    swp r2, r1, [r0]
    CHK r2, 0x11223344
    ldr r3, [r0]
    CHK r3, 0xAABBCCDD
    add r5, r0, #1
    mov r4, #0x55
    swpb r3, r4, [r5]
    CHK r3, 0xCC
    ldr r3, [r0]
    CHK r3, 0xAABB55DD
    ldr r1, =0x8081
    strh r1, [r0, #0x10]
    ldrsh r2, [r0, #0x10]
    CHK r2, 0xFFFF8081
    ldrh r2, [r0, #0x10]
    CHK r2, 0x8081
    mov r3, #0x11
    ldrsb r2, [r0, r3]
    CHK r2, 0xFFFFFF80
    ldrsb r2, [r0, #0x10]!
    CHK r2, 0xFFFFFF81
    CHK r0, 0x12010
    ldrh r2, [r0], #-16
    CHK r0, 0x12000
    mov r1, #0xAB
    strb r1, [r0, #3]
    ldr r2, [r0]
    CHK r2, 0xABBB55DD
    ldrb r2, [r0, #2]
    CHK r2, 0xBB
    ldr r1, =0x44332211
    str r1, [r0, #0x20]
    add r1, r0, #0x22
    ldr r2, [r1]
    CHK r2, 0x22114433
    mov r3, #4
    str r3, [r0, r3, lsl #2]!
    CHK r0, 0x12010
    ldr r2, [r0], -r3, lsl #2
    CHK r2, 4
    CHK r0, 0x12000
    POOL

@ ---- block transfers ----
    mov r0, #1
    mov r1, #2
    mov r2, #3
    mov r3, #4
    mov r7, sp
    stmdb sp!, {r0-r3}
    sub r6, r7, #16
    CHK sp, 0x1F000 - 16
    ldmia sp!, {r4-r7}
    CHK r4, 1
    CHK r7, 4
    CHK sp, 0x1F000
    ldr r5, =0x12100
    stmib r5, {r0-r2}
    add r6, r5, #12
    ldmda r6, {r7, r8, r12}
    CHK r7, 1
    CHK r12, 3
    stmia r5!, {r1, r2}
    CHK r5, 0x12108
    ldmdb r5!, {r3, r4}
    CHK r3, 2
    CHK r4, 3
    CHK r5, 0x12100
    ldr r0, =0x12200
    mov r1, #0x77
    stmia r0, {r0, r1}
    ldr r2, [r0]
    CHK r2, 0x12200
    ldmia r0!, {r0, r1}
    CHK r0, 0x12200
    CHK r1, 0x77
    ldr r1, =0x12300
    mov r0, #5
    stmia r1!, {r0, r1}      @ base not lowest: the written-back value
    ldr r2, =0x12300
    ldr r3, [r2, #4]
    CHK r3, 0x12308
    ldr r0, =0x12400
pc_stm:
    stmia r0, {r1, pc}
    ldr r2, [r0, #4]
    CHK r2, pc_stm + 12
    POOL

@ ---- branches ----
    mov r0, #0
    bl sub1
    CHK r0, 0x55
    adr r1, bx_target
    bx r1
    b bad
bx_target:
    mov r0, #0x66
    CHK r0, 0x66
    b over
bad:
    bl fail
over:

@ ---- conditions: 16 flag nibbles x 15 conditions, into 0x10200 ----
    ldr r5, =0x10200
    mov r4, #0
cond_loop:
    mov r0, r4, lsl #28
    msr cpsr_f, r0
    mov r1, #0
    orreq r1, r1, #0x1
    orrne r1, r1, #0x2
    orrcs r1, r1, #0x4
    orrcc r1, r1, #0x8
    orrmi r1, r1, #0x10
    orrpl r1, r1, #0x20
    orrvs r1, r1, #0x40
    orrvc r1, r1, #0x80
    orrhi r1, r1, #0x100
    orrls r1, r1, #0x200
    orrge r1, r1, #0x400
    orrlt r1, r1, #0x800
    orrgt r1, r1, #0x1000
    orrle r1, r1, #0x2000
    orral r1, r1, #0x4000
    .word 0xF3811902        @ condition 15 (never): orr r1, r1, #0x8000
    str r1, [r5, r4, lsl #2]
    add r4, r4, #1
    cmp r4, #16
    blt cond_loop
    POOL

@ ---- status registers, modes and banks ----
    mov r8, #1
    mov r7, sp
    msr cpsr_c, #0xD1       @ FIQ
    mov r8, #2
    ldr r13, =0x1E000
    mrs r0, cpsr
    and r0, r0, #0x1F
    msr cpsr_c, #0xD3       @ back to Supervisor
    CHK r0, 0x11
    CHK r8, 1
    CHK sp, 0x1F000
    msr cpsr_c, #0xD2       @ IRQ: r8 shared with Supervisor, r13 its own
    CHK r8, 1
    mov r1, r13
    msr cpsr_c, #0xD1
    CHK r8, 2
    CHK r13, 0x1E000
    msr cpsr_c, #0xD3
    CHK r1, 0
    ldr r0, =0x600000D0
    msr spsr_fc, r0
    mrs r1, spsr
    CHK r1, 0x600000D0
    msr spsr_f, #0x80000000
    mrs r1, spsr
    CHK r1, 0x800000D0
    msr cpsr_c, #0x1F       @ System: the User registers
    msr spsr_fc, #0x12      @ no saved status word here: nothing happens
    mrs r0, spsr
    CHK r0, 0
    mrs r0, cpsr
    and r0, r0, #0xFF
    CHK r0, 0x1F
    msr cpsr_c, #0x10       @ User
    ldr r0, =0xF00000D3
    msr cpsr_fc, r0         @ only the flags change
    mrs r0, cpsr
    CHK r0, 0xF0000010
    swi 0x99                @ back to Supervisor
swi_ret:
    mrs r7, cpsr
    ldr r8, =0x10050
    ldr r0, [r8]
    CHK r0, 0x13
    ldr r0, [r8, #4]
    CHK r0, swi_ret
    ldr r0, [r8, #8]
    CHK r0, 0x99
    CHK r7, 0x60000013       @ the flags the last check left in User mode
    msr cpsr_f, #0
    swi 0x12                @ plain return
    mrs r0, cpsr
    CHK r0, 0x13
undef_at:
    mcr p15, 0, r0, c1, c0, 0
    ldr r8, =0x10040
    ldr r0, [r8]
    CHK r0, 0x1B
    ldr r0, [r8, #4]
    CHK r0, undef_at + 4
undef2:
    .word 0xE7900010        @ register-offset load with bit 4 set: undefined
    ldr r0, [r8, #4]
    CHK r0, undef2 + 4
    POOL

@ ---- exception return through LDM with r15 and the S bit ----
    ldr r0, =0x12500
    adr r1, ldm_back
    mov r2, #0
    str r1, [r0]
    mrs r3, cpsr
    msr cpsr_c, #0xD1       @ FIQ mode
    ldr r1, =0x200000D3     @ return to Supervisor with C set
    msr spsr_fc, r1
    ldmia r0, {pc}^
    b bad2
ldm_back:
    mrs r0, cpsr
    CHK r0, 0x200000D3
    b done
bad2:
    bl fail
done:
    ldr r0, =0x10000
    str r10, [r0]
    str r11, [r0, #4]
    b halt

sub1:
    mov r0, #0x55
    mov pc, lr
    .ltorg
