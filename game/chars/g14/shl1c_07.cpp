/* Character 0x1C's drill machine: fourteen pieces drawn around the player while it steers the
   drill (the body and the arm that bob, the arm doing the hitting, the legs following the
   steering action, the lunge's piece and the jump pieces), each at its offset from the player
   and read from the player's steering state every frame. They hide during the player's turn,
   and once the steering timer is out they end on the first frame whose action flag is clear;
   the lunge's and the jump pieces end with their step. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
struct Shl1c07Data {  /* 8 bytes */
    /*0x0*/ s16 x, y; /* design units, for a player whose display facing is flip */
    /*0x4*/ u8 flip;
    /*0x5*/ s8 sort;
    /*0x6*/ u8 no; /* of the hyper set */
    /*0x7*/ u8 pad;
};
static_assert(sizeof(Shl1c07Data) == 8);
static const Shl1c07Data shl1c_07_data[DRILL_PIECES] = {
    {0, 0, 0, -2, 9, 0},    {0, 0, 0, -4, 11, 0},   {0, 0, 0, -1, 12, 0},  {0, 0, 0, 1, 14, 0},
    {0, 0, 0, -3, 13, 0},   {7, 9, 0, 1, 38, 0},    {-1, 16, 0, 2, 38, 0}, {15, 16, 0, 2, 38, 0},
    {16, 16, 0, 1, 39, 0},  {8, 32, 0, 2, 39, 0},   {-4, 24, 0, 2, 39, 0}, {-20, 4, 1, 1, 39, 0},
    {-16, 16, 1, 2, 39, 0}, {-32, 16, 1, 2, 39, 0},
};
/* The body's and the arm's bob, design units down. */
static const u8 shl1c_07_bob_tbl[16] = {0, 1, 0, 2, 0, 0, 0, 1, 2, 0, 1, 0, 2, 0, 0, 0};

enum { PC_BODY = 0, PC_ARM = 1, PC_SHOT = 2, PC_3 = 3, PC_LEGS = 4, PC_JUMP = 5 };
enum { LG_STAND, LG_WALK, LG_BACK, LG_SHOT };

struct PieceWords { /* 12 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 flip;
    /*0x05*/ u8 cnt;   /* the arm: hits to the next attack 69 */
    /*0x06*/ u8 armed; /* the arm: its first frame is past */
    /*0x07*/ u8 pad;
    /*0x08*/ s16 x, y; /* the offsets in design units */
};
static_assert(sizeof(PieceWords) == 12 && offsetof(PieceWords, x) == 8);
static PieceWords* pw(Work* wk)
{
    return chr_lw<PieceWords>(wk);
}

Work* shl1c_07_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1c_07_main, OBJ_SHL1C_07, variant);
}

static void piece_init(Work* wk)
{
    const Shl1c07Data& d = CHR_ROW(shl1c_07_data, wk->param);
    chr_obj_init(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->timer = 0;
    PieceWords* w = pw(wk);
    w->flip = d.flip;
    w->x = d.x;
    w->y = d.y;
    w->cnt = 2;
    w->armed = 0;
    wk->sort_key = d.sort;
    pl_char_set(wk, PL1C_SET_HYPER, d.no);
}

static void bob(Work* wk, const PlayerWork* p)
{
    const Local* l = local(const_cast<PlayerWork*>(p));
    const u8 st = p->routine_no[3];
    if (st == DR_JUMP || st == DR_JUMP_F || st == DR_JUMP_B) {
        if (l->steer_step != 2 && l->steer_step != 3) wk->pos[1] -= 5 * KY;
        return;
    }
    wk->pos[1] -= shl1c_07_bob_tbl[wk->timer & 15] * KY;
    wk->timer = static_cast<s16>(wk->timer - 1 < 0 ? 15 : wk->timer - 1);
}

/* The arm: its attack re-chosen on each of its animation's flags, 73 and 69 by turns, 77 in
   the timer's last 10 frames. */
static void arm(Work* wk, const PlayerWork* p)
{
    PieceWords* w = pw(wk);
    if (!w->armed) {
        w->armed = 1;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        chr_arm(wk, PL1C_ATCK_ARM);
        w->cnt = 2;
    }
    bob(wk, p);
    pl_char_move(wk);
    if (chr_sig(wk)) {
        u8 n = PL1C_ATCK_ARM_LAST;
        if (local(const_cast<PlayerWork*>(p))->steer_time > 10) {
            if (--w->cnt == 0) {
                w->cnt = 2;
                n = PL1C_ATCK_DRILL;
            } else {
                n = PL1C_ATCK_ARM;
            }
        }
        chr_arm(wk, n);
    }
    hit_work_set(wk);
}

/* The legs: walking, backing off and lunging frames while the player's action holds, started
   where their own frame names. */
static void legs(Work* wk, const PlayerWork* p)
{
    const u8 st = p->routine_no[3];
    switch (wk->routine_no[2]) {
    case LG_STAND:
        pl_char_move(wk);
        if (st == DR_WALK || st == DR_BACK || st == DR_SHOT) {
            wk->routine_no[2] = st == DR_WALK ? LG_WALK : st == DR_BACK ? LG_BACK : LG_SHOT;
            wk->routine_no[3] = 0;
        }
        return;
    default: {
        static const u8 want[4] = {0, DR_WALK, DR_BACK, DR_SHOT};
        static const u8 no[4] = {0, PL1C_HY_LEGS_WALK, PL1C_HY_LEGS_BACK, PL1C_HY_LEGS_SHOT};
        const u8 s = wk->routine_no[2] & 3;
        if (st != want[s]) {
            wk->routine_no[2] = LG_STAND;
            pl_char_set(wk, PL1C_SET_HYPER, CHR_ROW(shl1c_07_data, PC_LEGS).no);
            return;
        }
        if (wk->routine_no[3] == 0) {
            wk->routine_no[3] = 1;
            const u32 at = s == LG_BACK ? wk->frame.jump : wk->frame.flag;
            chr_char_set2(wk, PL1C_SET_HYPER, no[s], at);
            return;
        }
        pl_char_move(wk);
        return;
    }
    }
}

static void piece_type(Work* wk, PlayerWork* p)
{
    const Local* l = local(p);
    const u8 v = wk->param;
    if (v == PC_SHOT || v >= PC_JUMP) {
        const bool on = l->steer_time != 0 && l->steer_step <= 2 &&
                        (v != PC_SHOT || p->routine_no[3] == DR_SHOT);
        if (!on) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    }
    if (l->steer_time == 0) {
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        return;
    }
    wk->disp_on = l->turn == 0;
    switch (v) {
    case PC_BODY:
        bob(wk, p);
        pl_char_move(wk);
        return;
    case PC_ARM:
        arm(wk, p);
        return;
    case PC_LEGS:
        legs(wk, p);
        return;
    default:
        pl_char_move(wk);
        return;
    }
}

void shl1c_07_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    PlayerWork* p = chr_fighter(wk->owner.get());
    if (!p || p->act != ACT_HYPER || wk->param >= DRILL_PIECES) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) piece_init(wk);
    PieceWords* w = pw(wk);
    wk->prio_bucket = p->prio_bucket;
    wk->facing = static_cast<s16>((p->facing ? 1 : 0) ^ w->flip);
    const bool same = (p->facing ? 1 : 0) == w->flip;
    wk->pos[0] = p->pos[0] + (same ? w->x : -w->x) * KX;
    wk->pos[1] = p->pos[1] + w->y * KY;
    wk->pos[2] = p->pos[2];
    if (wk->routine_no[1] == 0) {
        piece_type(wk, p);
        return;
    }
    /* the timer is out: on until the player's first frame with a clear flag */
    if (p->frame.flag == 0) chr_obj_end(wk);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
