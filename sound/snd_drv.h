// The native sound driver: the driver's interrupt handler and main-loop passes carried out
// as host code over the driver's own variables, beside the sound CPU's interpreter, with
// check modes that run both and compare.
#pragma once
#include "platform/types.h"
// Cycles accounted for the sound CPU's main loop, or -1: the interpreter runs them.
int snd_drv_main(int budget, int cycles_per_sample);
// 1 when the pending interrupt was handled natively, 0: the interpreter's handler runs.
int snd_drv_fiq();
// The mode (0 interpreter only ... 4 both checked); reads the channel-watch options.
void snd_drv_set(int mode);
// Back to the start state (restart); frees the check buffers.
void snd_drv_reset();

// The identity values of the driver code the native paths mirror: the interrupt handler's
// covered words and the driver's replaced ranges. Both come from the build (empty unless
// configured: then no driver image passes); tests set them for their stand-in images. A
// null pointer means no value.
void snd_drv_expect(const u32* handler, const u32* driver);

// Views for tests and the benchmark.
struct SndDrvStats {
    u32 mode;
    u32 fiq_checked, fiq_wrong;
    u32 passes, compared, handed, pass_wrong;
    u32 m3_passes, m3_idle, m3_arm, m3_capped, m3_repeats, m3_watched, m3_kept, m3_calls;
};
void snd_drv_stats(SndDrvStats* stats);
// A deliberate fault for the check-mode tests: 1 the next native interrupt counts one tick
// too many, 2 the next native pass counts one pass too many, 3 the next stream level the
// native driver sends is a constant, 4 the next direct interrupt return leaves the
// handler's chip base register one word off.
void snd_drv_fault(int what);
