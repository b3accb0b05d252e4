/* Character 0x04's illusion partners: two figures that hover beside the flying player, one
   on each side, and on the player's requests wind up and strike at points around it, then
   fly home. They read the player's request bytes only, and end with the flight. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl04 {
/* A point relative to the player (x mirrored for partner 1), the z angle to reach there, the
   animation of set 22, the attack (0 none) and the frames it takes. Row 0 is home; each odd
   row a wind-up followed by its strike. */
struct PartnerRow { /* 16 bytes */
    /*0x0*/ f32 x, y;
    /*0x8*/ s16 angle;
    /*0xA*/ u8 anim, atck, frames, pad[3];
};
static_assert(sizeof(PartnerRow) == 16);
static const PartnerRow shl04_05_move_tbl[15] = {
    {213.33333f, 171.42856f, 0, 25, 0, 16, {}},      {213.33333f, 120.0f, -20480, 25, 0, 4, {}},
    {213.33333f, 480.0f, -20480, 26, 72, 10, {}},    {213.33333f, 548.57141f, 8192, 25, 0, 4, {}},
    {213.33333f, 102.85714f, 8192, 26, 76, 10, {}},  {426.66666f, 291.42856f, -8192, 25, 0, 4, {}},
    {13.333333f, 291.42856f, -8192, 27, 74, 8, {}},  {320.0f, 411.42856f, 0, 25, 0, 4, {}},
    {80.0f, 205.71428f, 0, 25, 75, 8, {}},           {213.33333f, -68.57143f, -20480, 25, 0, 3, {}},
    {213.33333f, 274.28571f, -20480, 26, 72, 8, {}}, {426.66666f, 68.57143f, -8192, 25, 0, 4, {}},
    {13.333333f, 68.57143f, -8192, 27, 74, 8, {}},   {320.0f, 0.0f, -14336, 25, 0, 4, {}},
    {106.66666f, 137.14285f, -14336, 25, 73, 8, {}},
};
/* The wind-up row of a request by its lever (bit 0 the 0x0400 direction, 1 the 0x0800, 2
   down, 3 up): requests 1 and 3 are partner 1's, 2 and 4 partner 0's. */
static const u8 shl04_05_next_tbl1[16] = {5, 5, 1, 5, 3, 7, 3, 5, 1, 5, 1, 5, 5, 5, 5, 5};
static const u8 shl04_05_next_tbl2[16] = {5, 1, 5, 5, 3, 3, 7, 5, 1, 1, 5, 5, 5, 5, 5, 5};
static const u8 shl04_05_next_tbl3[16] = {9, 11, 9, 9, 9, 11, 9, 9, 9, 13, 9, 9, 9, 9, 9, 9};
static const u8 shl04_05_next_tbl4[16] = {9, 9, 11, 9, 9, 9, 11, 9, 9, 9, 13, 9, 9, 9, 9, 9};

enum { P_WAIT, P_GO, P_STAY, P_STRIKE, P_BACK };
enum { ILL_NEXT_PHASE = 5, REQ_WAITING = 0xFF };

/* The object's own words after the kit's. */
struct PartnerWords {      /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ s32 turn;      /* z angle step a frame */
    /*0x8*/ u8 row, pad[3];
};
static_assert(sizeof(PartnerWords) == 12);
static PartnerWords* words(Work* wk)
{
    return chr_lw<PartnerWords>(wk);
}

static void shl04_05_init(Work* wk);
static void shl04_05_move(Work* wk);
static void (*const shl04_05_jmp[])(Work*) = {
    shl04_05_init, /* 0 */
    shl04_05_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl04_05_main(Work* wk)
{
    CHR_PICK(shl04_05_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* Home: the player's place plus the home offsets (spd z, acc z). */
static void home(Work* wk, const PlayerWork* p)
{
    wk->pos[0] = p->pos[0] + wk->spd[2];
    wk->pos[1] = p->pos[1] + wk->acc[2];
}
static const PartnerRow& row_of(Work* wk)
{
    return CHR_ROW(shl04_05_move_tbl, words(wk)->row);
}
static void snap(Work* wk, const PlayerWork* p)
{
    const PartnerRow& r = row_of(wk);
    wk->pos[0] = p->pos[0] + (wk->param ? -r.x : r.x);
    wk->pos[1] = p->pos[1] + r.y;
}
static void aim(Work* wk, const PlayerWork* p, u8 row)
{
    words(wk)->row = row;
    const PartnerRow& r = row_of(wk);
    const f32 n = (f32)r.frames;
    wk->spd[0] = (p->pos[0] + (wk->param ? -r.x : r.x) - wk->pos[0]) / n;
    wk->spd[1] = (p->pos[1] + r.y - wk->pos[1]) / n;
    words(wk)->turn = ((s32)r.angle - wk->rot[2]) / (s32)r.frames;
    wk->timer = r.frames;
    pl_char_set(wk, PL04_SET_HYPER, r.anim);
    wk->atck_no = r.atck;
    if (!r.atck) return;
    chr_arm(wk, r.atck);
    if (HitWork* h = hit_w(wk)) h->atck_flag = 0x0010;
}
static void step(Work* wk)
{
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
    wk->rot[2] += words(wk)->turn;
}

/* A request of the player's this frame: the partner's own strikes it takes, and with any
   request it aims again at its current row. */
static void request_ck(Work* wk, const PlayerWork* p)
{
    const u8 req = p->dir;
    if (!req) return;
    const u32 d = p->param2 & 15;
    const u8* tbl = nullptr;
    if (wk->param) {
        if (req == 1) tbl = shl04_05_next_tbl1;
        if (req == 3) tbl = shl04_05_next_tbl3;
    } else {
        if (req == 2) tbl = shl04_05_next_tbl2;
        if (req == 4) tbl = shl04_05_next_tbl4;
    }
    if (tbl) {
        wk->routine_no[2] = P_STRIKE;
        words(wk)->row = tbl[d];
    }
    aim(wk, p, words(wk)->row);
}

static void shl04_05_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* p = chr_owner(wk);
    wk->prio_bucket = 12;
    wk->spd[2] = wk->param ? -213.33333f : 213.33333f;
    wk->acc[2] = 171.42856f;
    home(wk, p);
    wk->facing = wk->param;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->rot[2] = 0;
    words(wk)->row = 0;
    pl_char_set(wk, PL04_SET_HYPER, PL04_HY_PARTNER);
    shl04_05_move(wk);
}

static void shl04_05_move(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    if (p->routine_no[1] || p->act != ACT_HYPER || p->sp_no != SP_ILLUSION ||
        p->routine_no[2] >= ILL_NEXT_PHASE) {
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    for (s32 i = 0; i < 3; i++) wk->scale[i] = p->scale[i];
    switch (wk->routine_no[2]) {
    case P_WAIT:
        home(wk, p);
        if (p->dir == REQ_WAITING) break;
        wk->routine_no[2] = P_GO;
        aim(wk, p, 0);
        break;
    case P_GO:
        request_ck(wk, p);
        if (--wk->timer <= 0) {
            wk->routine_no[2] = P_STAY;
            home(wk, p);
            wk->rot[2] = 0;
        } else {
            step(wk);
        }
        break;
    case P_STAY:
        home(wk, p);
        request_ck(wk, p);
        break;
    case P_STRIKE:
        if (--wk->timer <= 0) {
            wk->routine_no[2] = P_BACK;
            snap(wk, p);
            aim(wk, p, (u8)(words(wk)->row + 1));
            pl_se_req(wk, 0x17);
        } else {
            step(wk);
        }
        break;
    default:
        if (--wk->timer <= 0) {
            wk->routine_no[2] = P_GO;
            snap(wk, p);
            aim(wk, p, 0);
        } else {
            step(wk);
            hit_work_set(wk);
        }
        break;
    }
    pl_char_move(wk);
}

Work* shl04_05_set(PlayerWork* p, s32 partner)
{
    return chr_obj_set(p, nullptr, 1, 0, shl04_05_main, OBJ_SHL04_05, (u8)(partner & 1));
}
} /* namespace pl04 */
} /* namespace GAME_NS */
