/* The kit's further steps: the wait for a clear action flag and the
   normal attacks' variants. */
#include "game/chars/common/chr_step.h"
#include "game/pl_guard.h"

namespace GAME_NS {
// A clear flag answers 0 without stepping. Otherwise the animation steps once, and the new frame's
// flag is read only on the next call.
s32 chr_flag_hold(Work* w)
{
    if (!w->frame.flag) return 0;
    return (pl_char_move(w) & 0x80) ? 0 : 1;
}

const ChrNmlVar* chr_nml_var(PlayerWork* p, const ChrNmlVar* v, u32 n, const f32* range)
{
    const u8 stance = (p->atck_type == 1 || p->atck_type == 2) ? NML_JUMP
                      : p->posture == 1                        ? NML_CROUCH
                                                               : NML_STAND;
    const u8 kick = p->atck_kick ? 1 : 0;
    const u16 lever = p->atck_lever & IN_LEVER;
    // The first matching row wins, so narrower rows must precede wider ones. Without NV_EXACT, a
    // row with lever 0 accepts any lever.
    for (u32 i = 0; i < n; i++) {
        const ChrNmlVar& r = v[i];
        if (r.stance != stance || r.kick != kick || r.strength != p->strength) continue;
        if ((r.rule & NV_EXACT) ? lever != r.lever : (lever & r.lever) != r.lever) continue;
        if (r.rule & (NV_NEAR | NV_FAR)) {
            // Three punch ranges, then three kick ranges: kick 1 with strength 2 reads range[5]. A
            // strength past 2 uses the first of its three.
            const bool far = pl_far_ck(p, range[kick * 3 + (r.strength < 3 ? r.strength : 0)]);
            if (far != ((r.rule & NV_FAR) != 0)) continue;
        }
        return &r;
    }
    return nullptr;
}
} /* namespace GAME_NS */
