/* The item shield of characters 0x1C and 0x1D: a core that follows the player, hidden, with
   eight pieces orbiting it once every 64 frames. It absorbs one hit (the player's hook 25
   clears its flag) and runs out after 300 frames held outside the hit pauses, unless a throw
   was asked for; thrown, the pieces strike as they fly off with the core and fall apart on
   contact. The shield-out and shield flags hold while it lives. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "graphics/nlmath.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* The pieces' orbit phase (pieces 1-8). */
static const u8 shl1c_04_time_tbl[8] = {0, 7, 15, 23, 31, 39, 47, 55};
/* The centre's height over the player by its posture: 0x1C's, other characters'. */
static const f32 shl1c_04_ofs_tbl[2][4] = {
    {81.42857f, 60.0f, 115.7143f, 34.28571f},
    {66.42857f, 47.14286f, 77.14285f, 34.28571f},
};
enum { PIECES = 8 };
enum { SA_HOLD, SA_WAIT, SA_FLY };
enum { SB_KEEP, SB_WAIT, SB_FLY };
enum { PH_INIT, PH_MOVE, PH_FALL };

struct CoreWords { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s32 mask;   /* one bit a piece that lives */
    /*0x08*/ s32 thrown; /* 0 held, 1 let go, -1 flying */
};
static_assert(sizeof(CoreWords) == 12 && offsetof(CoreWords, thrown) == 8);
struct PieceWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink core;
};
static_assert(sizeof(PieceWords) == 12);
static CoreWords* cw(Work* wk)
{
    return chr_lw<CoreWords>(wk);
}
static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}

Work* shl1c_04_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1c_04_main, OBJ_SHL1C_04, 0);
    if (!wk) return nullptr;
    Local* l = local(p);
    l->shield_out = 1;
    l->shield = 1;
    l->shield_throw = 0;
    return wk;
}
static Work* shl1c_04_part_set(Work* core, u8 variant)
{
    Work* wk = chr_obj_set(core->owner, core, 1, 2, shl1c_04_main, OBJ_SHL1C_04, variant);
    if (wk) chr_link_set(&pw(wk)->core, core);
    return wk;
}

static void byte_set(Work* wk, u32 b, u8 v)
{
    if (u8* x = chr_owner_local(wk, b)) *x = v;
}
static void core_end(Work* wk, bool shield_too)
{
    byte_set(wk, LOC_SHIELD_OUT, 0);
    if (shield_too) byte_set(wk, LOC_SHIELD, 0);
    chr_obj_end(wk);
}
static void follow(Work* wk, const PlayerWork* p)
{
    const bool own = p->kind == 0x1C;
    wk->prio_bucket = p->prio_bucket;
    wk->pos[0] = p->pos[0] + chr_fwd(p, own ? 11.666666f : 6.6666665f);
    wk->pos[1] = p->pos[1] + CHR_ROW(shl1c_04_ofs_tbl[own ? 0 : 1], p->posture);
    wk->pos[2] = p->pos[2];
}

static void core_init(Work* wk, PlayerWork* p)
{
    chr_obj_init(wk);
    wk->prio_bucket = p->prio_bucket;
    wk->disp_on = 0;
    wk->timer = 300;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 48;
    CoreWords* w = cw(wk);
    w->thrown = 0;
    w->mask = 0;
    follow(wk, p);
    for (u8 v = PIECES; v >= 1; v--) {
        if (!shl1c_04_part_set(wk, v)) break;
        w->mask |= 1 << (v - 1);
    }
}
static void core_move(Work* wk, PlayerWork* p)
{
    CoreWords* w = cw(wk);
    const Local* l = local(p);
    switch (wk->routine_no[1]) {
    case SA_HOLD:
        if (!l->shield) { /* used up by a hit, or run out */
            core_end(wk, false);
            return;
        }
        if (l->hyper_mark || p->routine_no[1] > 1) {
            core_end(wk, true);
            return;
        }
        follow(wk, p);
        if (!l->shield_throw) {
            /* The hold counts outside the player's hit pauses, and not once a throw is asked
               for. */
            if (p->catch_cnt == 0 && l->shield_out < 128 && --wk->timer <= 0)
                byte_set(wk, LOC_SHIELD, 0);
            return;
        }
        wk->routine_no[1] = SA_WAIT;
        byte_set(wk, LOC_SHIELD, 0);
        w->thrown = 1;
        wk->timer = 16;
        wk->prio_bucket = 10;
        wk->spd[0] = chr_fwd(p, 6.6666665f);
        wk->acc[0] = 0.0f;
        return;
    case SA_WAIT:
        if (--wk->timer > 0) return;
        w->thrown = -1;
        wk->routine_no[1] = SA_FLY;
        [[fallthrough]];
    default:
        chr_motion(wk);
        if (!scr_in_x_ck(wk)) core_end(wk, false);
        return;
    }
}

/* The orbit: 65 across and 66.857143 up and down around the core, a turn in 64 frames. */
static void orbit(Work* wk, const Work* core)
{
    wk->prio_bucket = core->prio_bucket;
    const s32 a = 8192 - wk->timer2 * 1024;
    wk->pos[0] = core->pos[0] + nlCos(a) * 65.0f;
    wk->pos[1] = core->pos[1] + nlSin(a) * 66.857143f;
    wk->pos[2] = core->pos[2];
    wk->timer2 = static_cast<s16>((wk->timer2 + 1) & 63);
}
static void play_hit(Work* wk)
{
    pl_char_move(wk);
    hit_work_set(wk);
}
/* A piece falls apart: 16 frames of a slow fall, shown every other frame. */
static void piece_fall_set(Work* wk, Work* core)
{
    if (core) cw(core)->mask &= ~(1 << (wk->param - 1));
    wk->routine_no[0] = PH_FALL;
    wk->routine_no[1] = 0;
    wk->timer = 16;
    chr_speeds_clr(wk);
    wk->acc[1] = -0.2678571f;
}
static void piece_fall(Work* wk)
{
    chr_motion(wk);
    wk->disp_on = wk->timer & 1;
    if (--wk->timer <= 0) chr_obj_end(wk);
}
static void piece_move(Work* wk)
{
    Work* core = chr_link_get(&pw(wk)->core);
    if (!core || core->routine_no[0] >= 2 || chr_obj_ended(core)) {
        piece_fall_set(wk, core);
        return;
    }
    const s32 thrown = cw(core)->thrown;
    switch (wk->routine_no[1]) {
    case SB_KEEP:
        if (thrown == 0) {
            orbit(wk, core);
            pl_char_move(wk);
            return;
        }
        wk->routine_no[1] = SB_WAIT;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        chr_arm(wk, PL1C_ATCK_SHIELD);
        pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_SHIELD_FLY);
        play_hit(wk);
        return;
    case SB_WAIT:
        if (wk->hit_flag || wk->struck) {
            piece_fall_set(wk, core);
            return;
        }
        if (thrown < 0) {
            wk->routine_no[1] = SB_FLY;
            orbit(wk, core);
        }
        play_hit(wk);
        return;
    default:
        if (wk->hit_flag || wk->struck) {
            piece_fall_set(wk, core);
            return;
        }
        orbit(wk, core);
        play_hit(wk);
        return;
    }
}

void shl1c_04_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    PlayerWork* p = chr_owner(wk);
    if (wk->param) {
        if (!p) {
            chr_obj_end(wk);
            return;
        }
        if (wk->routine_no[0] == PH_INIT) {
            Work* core = chr_link_get(&pw(wk)->core);
            chr_obj_init(wk);
            wk->prio_bucket = core ? core->prio_bucket : p->prio_bucket;
            wk->sort_key = static_cast<s8>(0xFF);
            wk->timer2 = CHR_ROW(shl1c_04_time_tbl, wk->param - 1u);
            pl_char_set(wk, PL1C_SET_SHOT, PL1C_SH_SHIELD);
            if (core) orbit(wk, core);
        }
        if (wk->routine_no[0] == PH_FALL) {
            piece_fall(wk);
            return;
        }
        if (wk->routine_no[0] > PH_FALL) {
            chr_obj_end(wk);
            return;
        }
        piece_move(wk);
        return;
    }
    if (!p || wk->routine_no[0] > 1 || p->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT) core_init(wk, p);
    if (!cw(wk)->mask) {
        core_end(wk, false);
        return;
    }
    core_move(wk, p);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
