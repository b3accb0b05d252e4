// The integer divide-by-zero fix-up: code written for a console whose divide gave 0 for a
// zero divisor runs on; the faulting divide is skipped with quotient and remainder 0.
#pragma once
#include "platform/types.h"
// Installs the SIGFPE handler and records the program's code range.
void host_divzero_install();
// Length in bytes of the divide instruction at code, or 0 when it is not one the fix-up
// handles; *op_bits gets the operand size (8, 16, 32 or 64).
int divzero_decode(const u8* code, int* op_bits);
// How many faults the handler has fixed.
u32 divzero_fixed();
