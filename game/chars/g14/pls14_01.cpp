/* Character 0x14's effects of the first family: fifteen behaviours its creator picks (the
   flashes of the heavy punch and the snapback, the guard flash, the gourd and its firing, the
   ride's sizes, the thrower of the spinning shots, the dash cloud and its parts, the win
   pose's pieces, the giant's blows), each a few phases on routine byte 2. Each follows its
   owner's move and ends as soon as the owner's animation, or its set, has moved on. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/obj_sub.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl14 {
/* By the kind: the offset from the owner (x forward by its display facing). */
struct PosRow {
    s16 x, y;
};
static const PosRow pls14_01_pos_tbl[35] = {
    {21, 0},  {23, 0},    {25, 0},    {25, 137},  {150, 0},   {150, 0},  {36, 0},
    {23, 0},  {26, 0},    {186, 0},   {36, 12},   {36, 12},   {66, 102}, {0, 0},
    {0, 0},   {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},    {0, 0},
    {0, 214}, {266, 171}, {253, 274}, {186, 360}, {186, 360}, {0, 0},    {0, 0},
    {0, 0},   {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},    {-23, 21},
};

Work* pls14_01_set(PlayerWork* p, u8 kind, u8 behaviour)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls14_01_main, OBJ_PLS14_01, kind);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase */
    wk->disp_on = 0;
    wk->prio_bucket = p->prio_bucket;
    wk->routine_no[1] = behaviour;
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    return wk;
}

static void pos_set(Work* wk, const Work* o, bool flip = false)
{
    const PosRow& r = CHR_ROW(pls14_01_pos_tbl, wk->param);
    const s16 face = flip ? static_cast<s16>(o->facing ^ 1) : o->facing;
    wk->pos[0] = o->pos[0] + (face ? r.x : -r.x);
    wk->pos[1] = o->pos[1] + r.y;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
/* Above the owner's head. */
static void pos_set2(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 6.6666665f);
    wk->pos[1] = o->pos[1] - 137.14285f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
/* The cloud's parts draw in the owner's bucket in their own order. */
static void prio_set(Work* wk, const Work* o)
{
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = wk->param == PL14_EF_CLOUD_LOW ? -3 : wk->param == PL14_EF_CLOUD ? -2 : -1;
}
static void show(Work* wk, const Work* o, s8 bucket)
{
    wk->disp_on = 1;
    pos_set(wk, o);
    ef_char_set(wk, PL14_SET_EFFECT, wk->param);
    if (bucket >= 0) wk->prio_bucket = bucket;
}
static bool ended(u8 moved)
{
    return (moved & 0x80) != 0;
}
/* 1 once the object ended: its owner's animation (by set and number) moved on. */
static bool anim_gone(Work* wk)
{
    return chr_owner_ck(wk, OWNER_SET) != 0;
}
/* ... or its animation set. */
static bool set_gone(Work* wk)
{
    if (wk->owner->anim_set == chr_lw<ChrObjWords>(wk)->set) return false;
    chr_obj_end(wk);
    return true;
}
/* The animation to its end, then the end. */
static void play_end(Work* wk)
{
    if (ended(ef_char_move(wk))) chr_obj_end(wk);
}

/* 0: the heavy punch's and the snapback's flashes, at the owner's frame marker. */
static void b_flash(Work* wk, Work* o)
{
    if (wk->routine_no[2] == 0) {
        if (anim_gone(wk)) return;
        if (!o->frame.jump) return;
        wk->routine_no[2]++;
        show(wk, o, wk->param == PL14_EF_FLASH_B ? 7 : 0);
        pl_se_req(wk, 47);
        return;
    }
    play_end(wk);
}
/* 1: the companion's guard flash while the owner's flag holds. */
static void b_guard(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (wk->routine_no[2] == 0) {
        if (!o->frame.flag) return;
        wk->routine_no[2]++;
        show(wk, o, o->prio_bucket);
        wk->sort_key = -2;
        return;
    }
    if (!o->frame.flag) {
        chr_obj_end(wk);
        return;
    }
    if (ended(ef_char_move(wk))) {
        chr_obj_end(wk);
        return;
    }
    pos_set(wk, o);
}
/* 1 on a behaviour's first frame (routine byte 2 moves on). */
static bool first(Work* wk)
{
    if (wk->routine_no[2]) return false;
    wk->routine_no[2] = 1;
    return true;
}
static void b_gourd_fire(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 7);
        return;
    }
    play_end(wk);
}
/* 3: the gourd, out at the owner's flag. */
static void b_gourd(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (wk->routine_no[2] == 0) {
        if (!o->frame.flag) return;
        wk->routine_no[2]++;
        show(wk, o, 7);
        return;
    }
    play_end(wk);
}
/* 4: flies off once the owner's animation changed. */
static void b_fly(Work* wk, Work* o)
{
    if (wk->routine_no[2] == 0) {
        if (chr_obj_same_anim(wk)) return;
        wk->routine_no[2]++;
        show(wk, o, 0);
        wk->facing = wk->spd[0] >= 0.0f;
        return;
    }
    chr_motion_x(wk);
    ef_char_move(wk);
    if (!scr_in_x_ck(wk)) chr_obj_end(wk);
}
static void b_pow(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 11);
        ef_color_set(wk, 2, 2, 2);
        return;
    }
    play_end(wk);
}
static void b_hold(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 7);
        return;
    }
    ef_char_move(wk);
    if (!o->frame.flag) chr_obj_end(wk);
}
/* 7: the thrower of the spinning shots lets them go at its end. */
static void b_shienbu(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 8);
        return;
    }
    if (!ended(ef_char_move(wk))) return;
    chr_obj_end(wk);
    PlayerWork* p = chr_owner(wk);
    for (u8 k = 0; k < 3; k++) shl14_00_set(p, k);
}
/* 8 and 9: the dash cloud, which splits in three at the owner's flag; the three ride with the
   owner until its animation changes, then fly on at their speed. */
enum { CL_INIT, CL_WAIT, CL_RIDE, CL_FLY };
static void cloud_place(Work* wk, Work* o)
{
    pos_set(wk, o, (wk->dir & 1) != 0);
    prio_set(wk, o);
}
static void cloud_fly(Work* wk)
{
    chr_motion_x(wk);
    ef_char_move(wk);
    if (!scr_in_x_ck(wk)) chr_obj_end(wk);
}
static void cloud_ride(Work* wk, Work* o)
{
    ef_char_move(wk);
    cloud_place(wk, o);
    if (o->anim_no == chr_lw<ChrObjWords>(wk)->no) return;
    wk->routine_no[2] = CL_FLY;
    wk->prio_bucket = wk->param == PL14_EF_CLOUD_TOP ? 12 : 7;
    wk->facing = wk->spd[0] >= 0.0f;
}
static void cloud_part_set(Work* wk, u8 kind, s8 bucket)
{
    PlayerWork* p = chr_owner(wk);
    Work* c = pls14_01_set(p, kind, B1_CLOUD_PART);
    if (!c) return;
    c->prio_bucket = bucket;
    c->spd[0] = wk->spd[0];
    c->facing = wk->facing;
    c->dir = wk->dir;
    ChrObjWords* k = chr_lw<ChrObjWords>(c);
    const ChrObjWords* m = chr_lw<ChrObjWords>(wk);
    k->set = m->set;
    k->no = m->no;
}
static void b_cloud(Work* wk, Work* o)
{
    switch (wk->routine_no[2]) {
    case CL_INIT:
        wk->disp_on = 1;
        cloud_place(wk, o);
        ef_char_set(wk, PL14_SET_EFFECT, wk->param);
        wk->prio_bucket = 7;
        wk->scale[1] = 0.75f;
        wk->routine_no[2]++;
        anim_gone(wk);
        return;
    case CL_WAIT:
        ef_char_move(wk);
        cloud_place(wk, o);
        if (anim_gone(wk)) return;
        if (!o->frame.flag) return;
        wk->routine_no[2]++;
        wk->prio_bucket = 10;
        cloud_part_set(wk, PL14_EF_CLOUD_TOP, 11);
        cloud_part_set(wk, PL14_EF_CLOUD_LOW, 9);
        return;
    case CL_RIDE:
        cloud_ride(wk, o);
        return;
    default:
        cloud_fly(wk);
        return;
    }
}
static void b_cloud_part(Work* wk, Work* o)
{
    switch (wk->routine_no[2]) {
    case CL_INIT:
        wk->routine_no[2] = CL_RIDE;
        wk->disp_on = 1;
        cloud_place(wk, o);
        ef_char_set(wk, PL14_SET_EFFECT, wk->param);
        anim_gone(wk);
        return;
    case CL_WAIT:
    case CL_RIDE:
        cloud_ride(wk, o);
        return;
    default:
        cloud_fly(wk);
        return;
    }
}
/* 10 and 11: the win pose's piece, and the one it throws up as it ends. */
static void b_win(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 0);
        ef_color_set(wk, 2, 2, 2);
        return;
    }
    if (!ended(ef_char_move(wk))) return;
    chr_obj_end(wk);
    pls14_01_set(chr_owner(wk), PL14_EF_WIN_B_FLY, B1_WIN_FLY);
}
/* It plays its own kind's animation (no other is started for it) while it flies up, drifts
   back and falls off the screen. */
static void b_win_fly(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 0);
        wk->spd[0] = static_cast<const PlayerWork*>(o)->face ? -1.25f : 1.25f;
        wk->acc[0] = 0.0f;
        wk->spd[1] = 8.5714283f;
        wk->acc[1] = -1.09375f;
        return;
    }
    chr_motion(wk);
    ef_char_move(wk);
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
/* 12: above the owner's head while its animation lasts. */
static void b_above(Work* wk, Work* o)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (first(wk)) {
        wk->disp_on = 1;
        pos_set2(wk, o);
        ef_char_set(wk, PL14_SET_EFFECT, wk->param);
        return;
    }
    if (ended(ef_char_move(wk))) {
        chr_obj_end(wk);
        return;
    }
    pos_set2(wk, o);
}
/* 13: the giant's punch and strike, turned by their kind. */
static void b_giant(Work* wk, Work* o)
{
    if (anim_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 0);
        wk->rot[2] = wk->param == PL14_EF_PUNCH_A + 1   ? 0xE000
                     : wk->param == PL14_EF_PUNCH_A + 2 ? 0xD000
                                                        : 0;
        return;
    }
    play_end(wk);
}
/* 14: 120 frames while the owner's set lasts. */
static void b_timed(Work* wk, Work* o)
{
    if (set_gone(wk)) return;
    if (first(wk)) {
        show(wk, o, 11);
        wk->timer = 120;
        return;
    }
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}
typedef void EfFn(Work* wk, Work* o);
static EfFn* const pls14_01_move_jmp[B1_COUNT] = {
    b_flash,      /*  0 */
    b_guard,      /*  1 */
    b_gourd_fire, /*  2 */
    b_gourd,      /*  3 */
    b_fly,        /*  4 */
    b_pow,        /*  5 */
    b_hold,       /*  6 */
    b_shienbu,    /*  7 */
    b_cloud,      /*  8 */
    b_cloud_part, /*  9 */
    b_win,        /* 10 */
    b_win_fly,    /* 11 */
    b_above,      /* 12 */
    b_giant,      /* 13 */
    b_timed,      /* 14 */
};
static void b_none(Work* wk, Work*)
{
    chr_obj_end(wk);
}

/* Set up by pls14_01_set, which leaves routine byte 0 at the move. */
static void pls14_01_init(Work*, PlayerWork*) {}
static void pls14_01_move(Work* wk, PlayerWork*)
{
    CHR_PICK(pls14_01_move_jmp, wk->routine_no[1], b_none)(wk, wk->owner);
}

void pls14_01_main(Work* wk)
{
    chr_obj_run(wk, pls14_01_init, pls14_01_move, 0);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
