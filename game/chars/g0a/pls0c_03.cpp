/* Character 0x0C's effects of its moves, one object each: the entrance flash, the win pose's
   swinging web, the taunt sign and the web throw's thrown web. Each lives until its owner's
   animation or action says its moment is over, the thrown web until its own animation ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

#include <cmath>

namespace GAME_NS {
namespace pl0c {
enum { FLASH, SWAY, SIGN, THROWN, KINDS };

static void ef_init(Work* wk, u8 bucket, u32 no)
{
    chr_obj_init(wk);
    wk->prio_bucket = static_cast<s8>(bucket);
    const Work* o = wk->owner;
    for (int k = 0; k < 3; k++) wk->pos[k] = o->pos[k];
    pl_char_set(wk, PL0C_SET_WEB, no);
}

/* The entrance flash: on the floor under the fighter while its drop falls. */
static void flash_main(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[0] == 0) {
        ef_init(wk, 7, 0);
        wk->pos[1] = o->floor_y;
        return;
    }
    pl_char_move(wk);
    if (o->anim_set != PL0C_SET_APPEAR || o->anim_no > 2 || (o->frame.flag & 2)) chr_obj_end(wk);
}
/* The win pose's web: it sways once the fighter's frame names it. */
static void sway_main(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[0] == 0) {
        ef_init(wk, 7, 22);
        wk->spd[0] = 0.20833333f;
        wk->acc[0] = -0.013020833f;
        return;
    }
    if (local(o)->win_swing_end || o->anim_set != PL0C_SET_WIN || o->anim_no != 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (!o->frame.trigger) return;
        wk->routine_no[1] = 1;
        pl_char_move(wk);
        return;
    }
    pl_char_move(wk);
    const f32 before = wk->pos[0];
    chr_motion(wk);
    if (std::fabs(wk->pos[0] - before) >= 0.44921875f) {
        wk->acc[0] = -wk->acc[0];
        wk->spd[0] = 2.0f * wk->acc[0];
    }
}
/* The taunt sign: the pick of the taunt, three numbers on for a fighter facing the other way,
   beside it while the taunt runs. */
static void sign_main(Work* wk, PlayerWork* o)
{
    const f32 shift = 266.66666f;
    if (wk->routine_no[0] == 0) {
        u32 n = o->param < 3 ? o->param : 0;
        wk->param2 = static_cast<u8>(o->facing ? 1 : 0);
        if (o->facing) n += 3;
        ef_init(wk, 0, n + 26);
        if (wk->param2) wk->pos[0] += shift;
        wk->facing = 0;
        return;
    }
    if (o->act != ACT_SPECIAL || o->routine_no[1] != 0 || (o->frame.flag & 2)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0] + (wk->param2 ? shift : 0.0f);
    wk->pos[1] = o->pos[1];
}
/* The thrown web: flies forward and stops dead on the floor until its animation ends. */
static void thrown_main(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[0] == 0) {
        ef_init(wk, 0, 21);
        const f32 m = o->facing ? -1.0f : 1.0f;
        wk->pos[0] += 106.666664f * m;
        wk->pos[1] += 107.14285f;
        wk->spd[0] = 20.0f * m;
        wk->acc[0] = wk->spd[1] = 0.0f;
        wk->acc[1] = -0.8035714f;
        return;
    }
    if (chr_slow_hold()) return;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    if (wk->pos[1] >= o->floor_y) return;
    wk->pos[1] = o->floor_y;
    chr_speeds_clr(wk);
}

typedef void EfFn(Work* wk, PlayerWork* o);
static EfFn* const pls0c_03_jmp[KINDS] = {flash_main, sway_main, sign_main, thrown_main};
static void ef_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
void pls0c_03_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    CHR_PICK(pls0c_03_jmp, wk->param, ef_none)(wk, o);
}

Work* pls0c_03_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 3, 1, pls0c_03_main, OBJ_PLS0C_03, static_cast<u8>(kind));
}
} /* namespace pl0c */
} /* namespace GAME_NS */
