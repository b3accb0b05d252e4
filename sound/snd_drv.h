// The native sound driver's entry points used by the chip's render loop.
#pragma once

// Cycles accounted for the sound CPU's main loop, or -1: the interpreter runs them.
int snd_drv_main(int budget, int cycles_per_sample);
// 1 when the pending interrupt was handled natively, 0: the interpreter's handler runs.
int snd_drv_fiq();
