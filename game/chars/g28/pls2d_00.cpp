/* Character 0x2D's effects (list 3), one routine with eight kinds: the back dash's teleport
   flash, which tells the owner when the teleport is over; the landing flash; the kick throw's
   overlay on the held victim; the column grab's rising column, a head and sixteen pieces
   stacked on it; and the power throw's aura, burst and pieces, which live only while the
   owner's power throw runs. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2d.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2d {
/* The kick throw overlay's offset from the held victim by its character (design units). */
static const s8 pls2d_00_pos_tbl[60][2] = {
    {19, 70}, {41, 100}, {9, 55},  {19, 47}, {3, 72},  {27, 72},  {18, 48}, {19, 56}, {19, 56},
    {19, 56}, {19, 63},  {16, 74}, {25, 61}, {29, 86}, {25, 100}, {24, 81}, {49, 52}, {19, 56},
    {19, 56}, {28, 63},  {16, 63}, {48, 63}, {15, 56}, {15, 73},  {0, 0},   {0, 0},   {0, 0},
    {21, 37}, {21, 37},  {11, 22}, {19, 70}, {15, 52}, {28, 51},  {13, 71}, {13, 49}, {19, 70},
    {16, 58}, {18, 67},  {33, 76}, {19, 70}, {25, 61}, {48, 93},  {14, 63}, {17, 86}, {27, 79},
    {28, 60}, {21, 57},  {36, 76}, {31, 67}, {26, 57}, {18, 79},  {21, 57}, {37, 61}, {27, 86},
    {27, 86}, {25, 64},  {22, 56}, {19, 56}, {12, 19}, {0, 0}};
/* The column piece's first frame by its number (1-16). */
static const u8 pls2d_00_frame_tbl[20] = {0, 7, 6, 5, 4, 3, 2, 1, 0, 0,
                                          0, 0, 1, 2, 3, 4, 5, 6, 7, 0};
/* The throw pieces: height from the owner (design units), animation, bucket by its frame's
   flag / 2. */
static const s16 pls2d_00_y_tbl[16] = {96, 96, -72, -72, -8, -8, 56, 56,
                                       96, 96, -72, -72, -8, -8, 56, 56};
static const u8 pls2d_00_no_tbl[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
static const s8 pls2d_00_prio_tbl[8] = {11, 11, 11, 11, 12, 0, 0, 0};

/* The effect's own words: the kit's, the piece's link, the burst's offset. */
struct EfWords { /* 16 bytes */
    /*0x00*/ ChrObjWords k;
    /*0x04*/ ChrLink prev; /* a column piece: the piece below it (the first: the head) */
    /*0x0C*/ f32 ofs;      /* the burst: how far it has moved from the owner */
};
static_assert(sizeof(EfWords) == 16);

Work* pls2d_00_set(PlayerWork* p, u8 kind, u8 piece)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls2d_00_main, OBJ_EFFECT, kind);
    if (!wk) return nullptr;
    wk->param2 = piece;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    return wk;
}

static void shown_unless_col(Work* wk)
{
    wk->disp_on = wk->frame.trigger ? 0 : 1;
}

/* ---- kind 0: the teleport flash --------------------------------------------------------------
   It plays while the owner's back dash runs; its first flag moves it to the owner, its second
   ends it and tells the owner the teleport is over. An animation that ends without its flag
   tells the owner as well, so that the back dash never waits for it in vain. */
static void tele_done_set(Work* wk)
{
    if (u8* done = chr_owner_local(wk, LOCAL_TELE_DONE)) *done = 1;
    chr_obj_end(wk);
}
static void t0_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_TELE);
}
static void t0_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[1] == 0) {
        if (!o || o->act != ACT_BACK_DASH) {
            chr_obj_end(wk);
            return;
        }
        if (chr_wait_flag(wk, pl_char_move(wk))) wk->routine_no[1] = 1;
        return;
    }
    wk->prio_bucket = 7;
    chr_obj_follow(wk);
    const u8 moved = pl_char_move(wk);
    if (chr_sig(wk) || (moved & 0x80)) tele_done_set(wk);
}

/* ---- kind 1: the landing flash --------------------------------------------------------------- */
static void t1_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_LAND);
}
static void t1_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* ---- kind 2: the kick throw's overlay -------------------------------------------------------- */
static void pls2d_00_ofs(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = o ? chr_victim(o) : nullptr;
    if (!v) return;
    const s8* d = CHR_ROW(pls2d_00_pos_tbl, v->kind);
    const f32 x = static_cast<f32>(d[0]) * (5.0f / 3.0f);
    wk->pos[0] = v->pos[0] + (o->face ? x : -x);
    wk->pos[1] = v->pos[1] + static_cast<f32>(d[1]) * (15.0f / 7.0f);
}
static bool in_kick_throw(const PlayerWork* o)
{
    return o && o->routine_no[1] == 1 && o->anim_set == PL2D_SET_THROW && o->anim_no == PL2D_TH_K;
}
static void t2_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->sort_key = -2;
    wk->facing = wk->owner->facing;
    pls2d_00_ofs(wk);
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_OVERLAY);
}
static void t2_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!in_kick_throw(o)) {
        /* Shown, it turns the victim round as it goes; never shown, it only goes. */
        if (wk->disp_on && o)
            if (PlayerWork* v = chr_victim(o)) {
                chr_turn(v);
            }
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -2;
    wk->facing = o->facing;
    pl_char_move(wk);
    if (!wk->disp_on && o->frame.flag) wk->disp_on = 1;
    pls2d_00_ofs(wk);
}

/* ---- kinds 3 and 4: the rising column -------------------------------------------------------
   The head stays at the column's base; its sixteen pieces stand on each other up to the
   owner, spaced by a sixteenth of the height (kept in the head's acc y). The head tells the
   owner when it is high enough, and holds it at the column's top. */
static bool column_on(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && o->anim_set == PL2D_SET_SPEC &&
           static_cast<s8>(o->tlocal[offsetof(Local, col_step)]) >= 0;
}
static void col_step_set(Work* wk, s8 v)
{
    if (u8* c = chr_owner_local(wk, LOCAL_COL_STEP)) *c = static_cast<u8>(v);
}
static void t3_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->pos[1] = wk->owner->pos[1];
    wk->sort_key = 127;
    wk->acc[1] = 0.0f;
    Work* below = wk;
    for (u8 k = 1; k <= 16; k++) {
        Work* pc = chr_obj_set(wk->owner, wk, 3, 2, pls2d_00_main, OBJ_EFFECT, EF_COLUMN_PIECE);
        if (!pc) {
            col_step_set(wk, -1);
            chr_obj_end(wk);
            return;
        }
        pc->param2 = k;
        pc->sort_key = static_cast<s8>(k - 127);
        for (int i = 0; i < 3; i++) pc->pos[i] = wk->pos[i];
        chr_link_set(&chr_lw<EfWords>(pc)->prev, below);
        below = pc;
    }
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_COLUMN);
}
static void t3_move(Work* wk)
{
    pl_char_move(wk);
    Work* o = wk->owner;
    const f32 d = o->pos[1] - wk->pos[1];
    const s8 step = static_cast<s8>(chr_owner(wk)->tlocal[offsetof(Local, col_step)]);
    if (step == 0) {
        if (d < 308.5714f) {
            wk->acc[1] = d * 0.0625f;
            return;
        }
        col_step_set(wk, 1);
    }
    if (d < 377.14285f) {
        wk->acc[1] = d * 0.0625f;
        return;
    }
    wk->acc[1] = 377.14285f * 0.0625f;
    o->pos[1] = wk->pos[1] + 377.14285f;
}
static void t4_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->pos[0] = wk->owner->pos[0];
    chr_char_set2(wk, PL2D_SET_OBJ, PL2D_OB_COLUMN_PIECE, CHR_ROW(pls2d_00_frame_tbl, wk->param2));
}
static void t4_move(Work* wk)
{
    const Work* below = chr_link_get(&chr_lw<EfWords>(wk)->prev);
    const Work* head = wk->parent;
    if (!below || !head) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = below->pos[1] + head->acc[1];
}

/* ---- kinds 5-7: the power throw ---------------------------------------------------------------
 */
static bool throw_on(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && o->routine_no[1] == 0 && o->act == ACT_HYPER;
}
static void t5_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->timer = 8;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_AURA);
}
static void t5_move(Work* wk)
{
    if (!throw_on(wk) || wk->timer-- <= 0) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}
static void t6_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    chr_lw<EfWords>(wk)->ofs = 0.0f;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_BURST);
}
static void t6_move(Work* wk)
{
    if (!throw_on(wk) || (pl_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    EfWords* w = chr_lw<EfWords>(wk);
    if (chr_sig(wk)) w->ofs += wk->facing == 1 ? 13.333333f : -13.333333f;
    wk->pos[0] = wk->owner->pos[0] + w->ofs;
    wk->pos[1] = wk->owner->pos[1];
}
static void piece_prio(Work* wk)
{
    const s8* b = CHR_ROW_OR_NONE(pls2d_00_prio_tbl, wk->frame.flag / 2u);
    wk->prio_bucket = b ? *b : 0;
}
static void t7_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 k = wk->param2 & 15;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1] + static_cast<f32>(pls2d_00_y_tbl[k]) * (15.0f / 7.0f);
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_PIECE + pls2d_00_no_tbl[k]);
    piece_prio(wk);
}
static void pls2d_00_t7_step(Work* wk)
{
    if (!throw_on(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    switch (wk->routine_no[1]) {
    case 0: {
        piece_prio(wk);
        const PlayerWork* o = chr_owner(wk);
        if (o->tlocal[offsetof(Local, power_end)]) {
            wk->routine_no[1] = 1;
            wk->timer = 10;
            return;
        }
        shown_unless_col(wk);
        return;
    }
    case 1:
        piece_prio(wk);
        if (--wk->timer <= 0) wk->routine_no[1] = 2;
        shown_unless_col(wk);
        return;
    default:
        if (wk->frame.jump) {
            chr_obj_end(wk);
            return;
        }
        wk->disp_on = !(Sys->frame_cnt & 1) && !wk->frame.trigger;
    }
}

typedef void ObjFn(Work* wk);
struct Kind {
    ObjFn* init;
    ObjFn* move;
    bool (*on)(Work* wk); /* the end test before each phase; null none */
};
static const Kind kinds[EF_KINDS] = {
    {t0_init, t0_move, nullptr},   {t1_init, t1_move, nullptr},
    {t2_init, t2_move, nullptr},   {t3_init, t3_move, column_on},
    {t4_init, t4_move, column_on}, {t5_init, t5_move, nullptr},
    {t6_init, t6_move, nullptr},   {t7_init, pls2d_00_t7_step, nullptr},
};

void pls2d_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param >= EF_KINDS) {
        chr_index_fault("pls2d_00_jmp", wk->param, EF_KINDS, true);
        chr_obj_end(wk);
        return;
    }
    const Kind& k = kinds[wk->param];
    switch (wk->routine_no[0]) {
    case 0:
        if (k.on && !k.on(wk)) {
            chr_obj_end(wk);
            return;
        }
        k.init(wk);
        return;
    case 1:
        if (k.on && !k.on(wk)) {
            chr_obj_end(wk);
            return;
        }
        k.move(wk);
        return;
    case 2:
        chr_obj_end(wk);
        return;
    default:
        chr_obj_free(wk);
    }
}
} /* namespace pl2d */
} /* namespace GAME_NS */
