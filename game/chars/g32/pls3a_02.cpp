/* Character 0x3A's effect of five kinds: the entrance cloud (kind 0: 180 frames of smoke
   puffs, a burst and eight heal items on its 130th frame, blinking out), nothing (1), a
   smoke puff (2), the tackle's afterglow (3) and the low-vitality smoke (4: puffs while the
   fighter stands, more often the lower its vitality). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl3a.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl3a {
/* The low-vitality smoke's thresholds, by 16-frame step of an 8-step cycle. */
static const u8 pls3a_02_vital_tbl[8] = {32, 8, 16, 8, 24, 8, 16, 8};

/* Its words: the step byte of the cloud's puffs. */
struct EfWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 step, pad[3];
};
static_assert(sizeof(EfWords) == 8);

static Work* ef_make(PlayerWork* p, s32 code)
{
    // The low byte of code picks the kind and the next byte goes to param2, so 0x0302 would give
    // kind 2 with param2 3. Null comes back when no object could be made.
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls3a_02_main, OBJ_EF, static_cast<u8>(code));
    if (wk) wk->param2 = static_cast<u8>(code >> 8);
    return wk;
}
} /* namespace pl3a */

Work* pls3a_02_set(PlayerWork* p, s32 kind)
{
    if (!p) return nullptr;
    return pl3a::ef_make(p, kind);
}

namespace pl3a {
Work* pls3a_02_smoke(PlayerWork* p, f32 x, f32 y)
{
    Work* wk = ef_make(p, 2);
    if (!wk) return nullptr;
    // The place is written before the object's first run; pls3a_02_init reads it there and puts it
    // back after chr_obj_init.
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = p->pos[2];
    return wk;
}

static void cloud_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    EfWords* w = chr_lw<EfWords>(wk);
    ef_char_move(wk);
    // Counts down from 130 and fires once, on the 129th run, since the run that does the init also
    // makes a move. Zeroing timer2 then keeps the branch shut.
    if (wk->timer2 > 0 && --wk->timer2 == 1) {
        wk->timer2 = 0;
        const f32 at[3] = {wk->pos[0], wk->pos[1] + 17.142857f, wk->pos[2]};
        burst_set(wk, at, 1, 8);
        // Each item's code carries its index in the second byte above a fixed 1 and the top bit: d
        // = 3 gives 0x80000301.
        for (s32 d = 0; d < 8; d++)
            shl3a_04_set(wk, static_cast<s32>(0x80000001u | static_cast<u32>(d * 256)));
        pl_se_req(wk, 73);
    }
    if (wk->timer > 59) {
        // The byte wraps to 0 on every eighth run (32, 64, ... 224, 0). With timer going from 180
        // down to 60 here, that makes 15 puffs.
        w->step = static_cast<u8>(w->step + 32);
        if (w->step == 0 && o)
            pls3a_02_smoke(o, wk->pos[0] + (wk->facing ? -33.333332f : 33.333332f),
                           wk->pos[1] + 17.142857f);
    } else {
        // For the last 59 runs the cloud shows only on even counts.
        wk->disp_on = (wk->timer & 1) == 0;
    }
    if (wk->timer-- < 2) {
        wk->be_flag = 0;
        chr_obj_end(wk);
    }
}
static void smoke_move(Work* wk)
{
    chr_motion(wk);
    if (ended(ef_char_move(wk))) chr_obj_end(wk);
}
static void glow_move(Work* wk)
{
    const Work* o = wk->owner;
    if (!chr_obj_same_anim(wk)) return chr_obj_end(wk);
    wk->prio_bucket = o->prio_bucket;
    // The fighter's current frame steers the glow: flag and jump are read as signed offsets, so a
    // flag byte of 0xFE means 2 units back, mirrored by facing.
    const f32 dx = static_cast<s8>(o->frame.flag) * XU;
    wk->pos[0] = o->pos[0] + (o->facing ? -dx : dx);
    wk->pos[1] = o->pos[1] + static_cast<s8>(o->frame.jump) * YU;
    ef_char_move(wk);
}
static void low_vit_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) return chr_obj_end(wk);
    if (o->vital >= 32) {
        // Only vitality back at 32 or more clears low_vit; the ends below and above leave it as it
        // is.
        pl_words(o)->low_vit = 0;
        return chr_obj_end(wk);
    }
    if (o->ko) return chr_obj_end(wk);
    // Adding the slot keeps fighters in different slots from testing on the same frame.
    const u32 t = o->pl_slot + sys_work.frame_cnt;
    // One table entry is tried every 16 frames, 128 for the whole cycle. Vitality 20 is below only
    // 32 and 24, so two puffs a cycle; 12 gives four and 5 gives all eight.
    if ((t & 15) == 0 && o->vital < pls3a_02_vital_tbl[(t >> 4) & 7] && o->act == 0)
        pls3a_02_smoke(o, o->pos[0] + ((Rnd() & 15) - 8) * XU, o->pos[1] + 68.57143f);
}
static void none_move(Work* wk)
{
    chr_obj_end(wk);
}
typedef void EfFn(Work* wk);
static EfFn* const pls3a_02_move_tbl[5] = {cloud_move, none_move, smoke_move, glow_move,
                                           low_vit_move};

static void pls3a_02_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(pls3a_02_move_tbl, wk->param, none_move)(wk);
}
static void pls3a_02_init(Work* wk)
{
    const Work* o = wk->owner;
    // Saved ahead of chr_obj_init because a puff starts at the place its maker gave, not at the
    // fighter's.
    const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    chr_obj_init(wk);
    chr_speeds_clr(wk);
    switch (wk->param) {
    case 0:
        wk->prio_bucket = 8;
        for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
        wk->timer = 180;
        wk->timer2 = 130;
        chr_lw<EfWords>(wk)->step = 0;
        ef_char_set(wk, PL3A_SET_EF, PL3A_EF_CLOUD);
        wk->be_flag = 1;
        wk->frame.shadow = 0;
        pl_shadow_set(wk);
        break;
    case 2:
        for (int i = 0; i < 3; i++) wk->pos[i] = at[i];
        wk->prio_bucket = 15;
        // Sideways drift is random, from -0.5 to just under 0.5 units a frame.
        wk->spd[0] = ((Rnd() & 255) - 128) * XU / 256.0f;
        wk->spd[1] = 2.142857f;
        // This uses up the upward speed in 32 steps (2.142857 / 0.06696428).
        wk->acc[1] = -0.06696428f;
        ef_char_set(wk, PL3A_SET_EF, PL3A_EF_SMOKE);
        break;
    case 3:
        wk->sort_key = -1;
        ef_char_set(wk, PL3A_SET_EF, PL3A_EF_TACKLE);
        break;
    default:
        // Kinds 1 and 4 draw nothing themselves; kind 4 stays hidden and only makes puffs.
        wk->disp_on = 0;
        break;
    }
    pls3a_02_move(wk);
}
static WorkFn* const pls3a_02_jmp[] = {pls3a_02_init, pls3a_02_move};

void pls3a_02_main(Work* wk)
{
    CHR_PICK(pls3a_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
