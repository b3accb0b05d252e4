/* Phase idioms: waiting for a signal, counting a spin's turns, re-arming from the frame. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_move.h"
#include "game/hit.h"

namespace GAME_NS {
s32 chr_sig_or_end(Work* w)
{
    if (chr_sig(w)) return 1;
    return (pl_char_move(w) & 0x80) != 0;
}

s32 chr_spin_turn(Work* w, u8* st)
{
    if (chr_sig2(w)) {
        *st |= SPIN_SIG;
        return 1;
    }
    if (!(*st & SPIN_LOOP)) return 0;
    *st &= static_cast<u8>(~SPIN_LOOP);
    return 1;
}

void chr_spin_step(u8 moved, u8* st)
{
    if (!(moved & 0x80)) return;
    if (!(*st & SPIN_SIG)) *st |= SPIN_LOOP;
    *st &= static_cast<u8>(~SPIN_SIG);
}

s32 chr_trigger_arm(Work* w, u16 atck_flag)
{
    const u8 atck = w->frame.trigger;
    if (!atck) return 0;
    w->frame.trigger = 0;
    chr_arm(w, atck);
    if (atck_flag)
        if (HitWork* h = hit_w(w)) h->atck_flag = atck_flag;
    return 1;
}

PlayerWork* chr_fighter(Work* wk)
{
    for (PlayerWork& p : pl_work)
        if (wk == static_cast<Work*>(&p)) return &p;
    return nullptr;
}
} /* namespace GAME_NS */
