/* Character 0x37's charging machine: summoned by its hyper, it runs in 600 from the screen
   edge behind the fighter hitting as it goes, shakes there, then tells the fighter it is done
   and runs back out. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl37 {
// Drives a summoned machine in from the screen edge on its facing side, hitting as it goes, holds
// it shaking at full distance, then sends it back out. The main steps routine_no[0]: mech_init
// sets the start, mech_run handles the approach and the shake, and mech_back only switches to
// phase 2, where mech_end waits, flags the owner and retreats. The phases share dist, from which
// mech_place rebuilds x against the current screen edge, so dist has to be updated before
// mech_place runs.
struct MechWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s16 edge_x; /* its screen edge */
    /*0x6*/ s16 dist;   /* its distance in from it, stored units */
};
static_assert(sizeof(MechWords) == 8);

/* The shake, stored units by the period left: 16 frames each of three strengths. */
static constexpr s8 shake(int i)
{
    // Index 22 gives a = 8 and 22 & 3 = 2, so +8; index 20 gives -8, and odd indexes give 0.
    const s8 a = i < 16 ? 4 : i < 32 ? 8 : 16;
    return (i & 3) == 0 ? static_cast<s8>(-a) : (i & 3) == 2 ? a : 0;
}
static constexpr struct ShakeTbl {
    s8 v[48];
} shl37_02_shake_tbl = [] {
    ShakeTbl t{};
    for (int i = 0; i < 48; i++) t.v[i] = shake(i);
    return t;
}();

Work* shl37_02_set(PlayerWork* p, s32 kind, s32)
{
    return chr_obj_set(p, nullptr, 1, 0, shl37_02_main, OBJ_MECH, static_cast<u8>(kind));
}

static void mech_place(Work* wk, MechWords* m)
{
    m->edge_x = static_cast<s16>(wk->facing ? scr_work.left : scr_work.right);
    if (m->dist > 600) m->dist = 600;
    wk->pos[0] = wk->facing ? m->edge_x + m->dist : m->edge_x - m->dist;
}

static void mech_back(Work* wk, MechWords* m);
static void mech_run(Work* wk, PlayerWork* o, MechWords* m)
{
    wk->prio_bucket = 12;
    // The run holds only while the fighter stays in the hyper's animation set with routine_no[1]
    // at 0. Otherwise the machine turns back from whatever dist it has reached.
    if (o->routine_no[1] != 0 || o->anim_set != PL37_SET_HYPER) {
        mech_back(wk, m);
        return;
    }
    pl_char_move(wk);
    if (wk->routine_no[1] == 0) {
        if (wk->timer > 0) wk->timer--;
        m->dist = static_cast<s16>(m->dist + 20);
        // After a hit the attack is armed again and timer set to 8, which keeps this block shut
        // for the next seven frames.
        if (wk->timer == 0) {
            if (wk->hit_flag) {
                chr_arm(wk, PL37_ATCK_MECH);
                wk->timer = 8;
            } else {
                hit_work_set(wk);
            }
        }
        if (m->dist > 599) {
            m->dist = 600;
            chr_arm(wk, o->team_move == 4 || o->team_move == 5 ? PL37_ATCK_MECH_TEAM
                                                               : PL37_ATCK_MECH_END);
            scr_excep_set(o, 13, 0);
            scr_quake_set(3);
            wk->timer = 48;
            wk->timer2 = 24;
            wk->routine_no[1] = 1;
            pl_voice_req(wk, 30);
        }
        mech_place(wk, m);
        return;
    }
    // Rebuilding x from the edge drops the last frame's shake, so the offset added below does not
    // build up.
    mech_place(wk, m);
    if (wk->timer2 > 0) {
        wk->timer2--;
        hit_work_set(wk);
    }
    // timer2 starts at 24 and is lowered before this read, so the first entry used is 23.
    const s8 d = shl37_02_shake_tbl.v[wk->timer2 < 48 ? wk->timer2 : 0];
    wk->pos[0] += wk->facing ? -d : d;
    if (wk->timer-- > 0) return;
    mech_back(wk, m);
}
/* The return: a stand of 8 frames, the fighter told, then the run back out. */
static void mech_back(Work* wk, MechWords*)
{
    wk->routine_no[0] = 2;
    wk->routine_no[1] = 0;
    wk->routine_no[2] = 0;
}
static void mech_end(Work* wk, MechWords* m)
{
    wk->prio_bucket = 12;
    switch (wk->routine_no[2]) {
    case 0:
        wk->spd[0] = -26.666666f;
        wk->timer = 8;
        wk->routine_no[2] = 1;
        [[fallthrough]];
    case 1:
        mech_place(wk, m);
        if (wk->timer-- > 0) return;
        if (u8* done = chr_owner_local(wk, LOCAL_SUMMON_DONE)) *done = 1;
        wk->routine_no[2] = 2;
        return;
    default:
        // The sum is cut to a whole number, so each step takes off 27, not 26.67: 600, 573, 546
        // and so on. The 22nd step leaves 6 and the 23rd goes below 0 and ends the machine.
        m->dist = static_cast<s16>(m->dist + wk->spd[0]);
        if (m->dist < 0) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        mech_place(wk, m);
        return;
    }
}
static void mech_init(Work* wk, PlayerWork* o, MechWords* m)
{
    chr_obj_init(wk);
    wk->facing = o->facing;
    wk->disp_on = 1;
    wk->sort_key = 2;
    m->dist = 0;
    wk->timer = 0;
    chr_arm(wk, PL37_ATCK_MECH);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    chr_speeds_clr(o);
    wk->spd[0] = 20.0f;
    pl_char_set(wk, PL37_SET_HYPER, PL37_HY_MECH);
    mech_place(wk, m);
}

void shl37_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    PlayerWork* o = chr_owner(wk);
    MechWords* m = chr_lw<MechWords>(wk);
    switch (wk->routine_no[0]) {
    case 0:
        if (!o) {
            chr_obj_end(wk);
            return;
        }
        mech_init(wk, o, m);
        return;
    case 1:
        if (!o) {
            mech_back(wk, m);
            return;
        }
        mech_run(wk, o, m);
        return;
    case 2:
        mech_end(wk, m);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl37 */
} /* namespace GAME_NS */
