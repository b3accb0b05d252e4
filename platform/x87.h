// The x87 register stack, checked once a frame: a float returned through an int-returning
// call leaves a register behind on 32-bit code; on x86-64 it normally holds nothing.
#pragma once

// Number of x87 registers not marked empty.
int x87_used_registers();
// Reinitialises the x87 unit (empty stack, default control word).
void x87_reset();
