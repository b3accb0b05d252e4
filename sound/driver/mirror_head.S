@ The mirrored driver's head: vectors, the mailbox words with the image words the library
@ reads, the start-up, and the main loop's pass at the fixed addresses the host's native
@ driver knows: the idle point 0x5EC, the returns 0x604 and 0x610 of the request steps,
@ the pass's checks at 0x610, 0x61C, 0x628 and 0x640, the command call returning to 0x6C4,
@ the ring's long-message call returning to 0x7C8, and the two routine entries at 0x41C4
@ (one queued command) and 0x6D6C (a system control or sound start from the ring).
    .arm

@ The fixed address the next instruction must have (the code before may not reach it).
.macro at addr
    .org \addr
.endm

@ A call as the driver makes them: push the return (this instruction + 12), then branch.
.macro call to
    stmdb sp!, {pc}
    mov r0, r0
    b \to
.endm

    .section .head, "ax"
    .global _start
_start:
    b reset
    b .
    b .
    b .
    b .
    b .
    b .
    b fiq_entry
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
    ldr sp, =0xB180
    bl drv_init
    msr cpsr_c, #0x93       @ FIQ on
    b idle_point
    .ltorg
drv_record:
    .word 0, 0, 0, 0
    .word 0x2000            @ reserved area at the top of sound RAM

    .org 0x5EC
idle_point:                 @ one pass from here back to here
    mov r12, #0xB200
    mov r0, r0
    mov r0, r0
    call queue_proc         @ 0x5F8: returns to 0x604
    at 0x604
    call ring_proc          @ returns to 0x610
    at 0x610
    call handshake_proc
    at 0x61C
    call state_proc
    at 0x628
    call arm_proc
    at 0x634
    call watch_proc
    at 0x640
    call irq9_proc
    call ticks_proc
    call end_proc
    b idle_point

@ The internal queue: up to (byte 0xB202) + 1 entries, each command through the driver's
@ command routine; r8 counts the allowance down.
queue_proc:
    mov r0, #0x40
    ldr r1, [r0]
    add r1, r1, #1
    str r1, [r0]            @ the pass counter
    stmdb sp!, {r8}
    mov r0, #0xB200
    ldrb r8, [r0, #2]
    add r8, r8, #1
1:  bl queue_take
    cmp r0, #0
    beq 3f
    cmp r0, #1
    beq 2f
    b 4f
    .org 0x6B8
4:  call command_entry      @ returns to 0x6C4
    at 0x6C4
2:  subs r8, r8, #1
    bne 1b
3:  ldmia sp!, {r8}
    ldmia sp!, {pc}

@ The request ring: each word queued as its status asks; system controls and sound starts
@ also through the long-message routine at once.
ring_proc:
    stmdb sp!, {r4-r7}
    mov r6, #1024
    mov r7, #64
1:  bl ring_take
    movs r4, r0
    beq 3f
    and r1, r4, #0xFF
    cmp r1, #0xA0
    beq 2f
    sub r1, r1, #0xA8
    cmp r1, #5
    bhi 5f
2:  mov r0, #0x40
    ldr r5, [r0, #4]        @ the ring read index
    ldr r0, [r0, #0xC]      @ the request reversed
    b 4f
    .org 0x7BC
4:  call long_entry         @ returns to 0x7C8
    at 0x7C8
5:  mov r0, r4
    bl ring_echo
    b 1b
3:  ldmia sp!, {r4-r7}
    ldmia sp!, {pc}

handshake_proc:
    bl pass_handshake
    ldmia sp!, {pc}
state_proc:
    bl pass_state
    ldmia sp!, {pc}
arm_proc:
    bl pass_arm
    ldmia sp!, {pc}
watch_proc:
    bl pass_watch
    ldmia sp!, {pc}
irq9_proc:
    bl pass_irq9
    ldmia sp!, {pc}
ticks_proc:
    bl pass_ticks
    ldmia sp!, {pc}
end_proc:
    bl pass_end
    ldmia sp!, {pc}

    .section .command_entry, "ax"
command_entry:              @ 0x41C4: r0 the queued command
    bl command
    ldmia sp!, {pc}

    .section .long_entry, "ax"
long_entry:                 @ 0x6D6C: r0 the request reversed
    bl long_message
    ldmia sp!, {pc}
