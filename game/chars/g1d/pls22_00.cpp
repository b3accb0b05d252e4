/* Character 0x22's effect objects, one file of eleven variants on list 3 (the long beam's
   layer on list 4): win pose 0's spawner and its floating pieces, the entrance's figure, the
   figures of win poses 5 and 6, the rising rush's glow, a teleport's afterimage, the long
   beam's pair of flashes and its overlay layer. Each variant's routine sets itself up on its
   first call (routine byte 0 to 1) and runs its frame on the later ones; every way out is the
   kit's end, and an owner that became another character frees the record at once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl22.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl22 {
/* The pieces' numbers of set 23 by their counter. */
static const u8 pls22_00_char_tbl[20] = {13, 14, 15, 16, 17, 18, 18, 17, 16, 15,
                                         14, 13, 24, 23, 22, 21, 20, 19, 0,  0};
/* Where win pose 0's pieces appear about the spawner, x forward and y up, in turn. */
static const f32 pls22_00_ofs_tbl[4][2] = {
    {93.33333f, 188.57143f},
    {40.0f, 257.14285f},
    {-13.333333f, 291.42856f},
    {-66.666664f, 222.85713f},
};
enum { PIECE_EVERY = 16, PIECE_STEPS = 11, PIECE_FIRST_NO = 17 };
enum { FIGURE_RUN = 28 };
constexpr f32 FIGURE_SPD = 11.666666f;

typedef void EfFn(Work* wk, Work* o);

Work* pls22_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, variant == EF_LAYER ? 4 : 3, 0, pls22_00_main, OBJ_EFFECT,
                       variant);
}

Work* pls22_00_set3(PlayerWork* p, u8 variant)
{
    Work* last = nullptr;
    for (u8 k = 0; k < 2; k++) {
        Work* wk = chr_obj_set(p, nullptr, 3, 0, pls22_00_main, OBJ_EFFECT, variant);
        if (!wk) continue;
        wk->param2 = k;
        last = wk;
    }
    return last;
}

/* A piece of win pose 0 about its spawner: the spawner's owner and animation. */
static Work* pls22_00_piece_set(Work* sp)
{
    Work* wk = chr_obj_set(sp->owner, nullptr, 3, 0, pls22_00_main, OBJ_EFFECT, EF_PIECE);
    if (!wk) return nullptr;
    const ChrObjWords* from = chr_lw<ChrObjWords>(sp);
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    k->set = from->set;
    k->no = from->no;
    const f32* ofs = pls22_00_ofs_tbl[sp->timer2 & 3];
    wk->pos[0] = sp->pos[0] + chr_obj_fwd(sp, ofs[0]);
    wk->pos[1] = sp->pos[1] + ofs[1];
    wk->pos[2] = sp->pos[2];
    return wk;
}

static void at_owner(Work* wk, const Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
}
static void follow(Work* wk, const Work* o)
{
    chr_obj_follow(wk);
    wk->prio_bucket = o->prio_bucket;
}
/* The owner's local word set to 1 while the owner is still this character. */
static void owner_word_set(Work* wk, u32 at)
{
    if (u8* b = chr_owner_local(wk, at)) {
        b[0] = 1;
        b[1] = 0;
    }
}

/* 0: win pose 0's unseen spawner, a piece every 16 frames at the next place. */
static void piece_out(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        at_owner(wk, o);
        wk->timer = PIECE_EVERY;
        wk->timer2 = 1; /* the second place first */
        return;
    }
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (--wk->timer > 0) return;
    wk->timer = PIECE_EVERY;
    pls22_00_piece_set(wk);
    wk->timer2 = static_cast<s16>((wk->timer2 + 1) & 3);
}

/* 1: a piece floating down and back, changing every 16 frames ten times. */
static void piece(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = o->prio_bucket;
        wk->spd[1] = -1.0714285f;
        wk->spd[0] = chr_obj_fwd(wk, -0.20833333f);
        wk->acc[0] = wk->acc[1] = 0.0f;
        pl_char_set(wk, PL22_SET_EFFECT, pls22_00_char_tbl[PIECE_FIRST_NO]);
        wk->timer = PIECE_EVERY;
        wk->timer2 = PIECE_STEPS;
        return;
    }
    if (chr_owner_ck(wk, OWNER_NO)) return;
    if (--wk->timer <= 0) {
        wk->timer = PIECE_EVERY;
        if (wk->timer2 <= 1) {
            chr_obj_end(wk);
            return;
        }
        wk->timer2--;
        pl_char_set(wk, PL22_SET_EFFECT, pls22_00_char_tbl[wk->timer2]);
    }
    chr_motion(wk);
    pl_char_move(wk);
}

/* 2: the entrance's figure behind the owner: its animation until its flag (or its end), then
   29 frames running back out. */
static void figure(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, -80.0f);
        wk->pos[1] = o->pos[1] - 12.857142f;
        wk->pos[2] = o->pos[2];
        wk->prio_bucket = 12;
        pl_char_set(wk, PL22_SET_APPEAR, PL22_AP_FIGURE);
        pl_shadow_set(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[1] == 0) {
        if (!chr_wait_flag(wk, pl_char_move(wk))) return;
        wk->routine_no[1] = 1;
        wk->timer = FIGURE_RUN;
        return;
    }
    pl_char_move(wk);
    wk->pos[0] += chr_obj_fwd(wk, -FIGURE_SPD);
    if (--wk->timer < 0) chr_obj_end(wk);
}

/* 4: win pose 5's figure, walking in from 640 in front; within 160 it starts the owner's
   pose. */
static void walker(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->facing ^= 1; /* toward the owner */
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 640.0f);
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
        wk->spd[0] = chr_obj_fwd(o, -FIGURE_SPD);
        wk->sort_key = 8;
        pl_char_set(wk, PL22_SET_WIN, PL22_WIN_WALKER);
        pl_shadow_set(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[1] == 0) {
        chr_motion(wk);
        pl_char_move(wk);
        const f32 d = wk->pos[0] - o->pos[0];
        if (d > 160.0f || d < -160.0f) return;
        wk->routine_no[1] = 1;
        owner_word_set(wk, offsetof(Local, win5_go));
        pl_char_set(wk, PL22_SET_WIN, PL22_WIN_WALKER_NEAR);
        return;
    }
    pl_char_move(wk);
}

/* 5: win pose 6's figure, running in from 640 behind; within 426.66666 it lets the owner's
   pose go on, is set back 32 design units and brakes to a stop. */
static void runner(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, -640.0f);
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
        wk->spd[0] = chr_obj_fwd(o, FIGURE_SPD);
        wk->sort_key = static_cast<s8>(o->sort_key - 8);
        pl_char_set(wk, PL22_SET_WIN, PL22_WIN_RUNNER);
        pl_shadow_set(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->prio_bucket = o->prio_bucket;
    switch (wk->routine_no[1]) {
    case 0: {
        chr_motion(wk);
        pl_char_move(wk);
        const f32 d = wk->pos[0] - o->pos[0];
        if (d > 426.66666f || d < -426.66666f) return;
        wk->routine_no[1] = 1;
        owner_word_set(wk, offsetof(Local, win6_go));
        const f32 way = wk->spd[0] < 0.0f ? -1.0f : 1.0f;
        wk->pos[0] -= way * 53.333332f;
        wk->acc[0] = -way * 0.41666666f;
        pl_char_set(wk, PL22_SET_WIN, PL22_WIN_RUNNER_STOP);
        pl_se_req(o, 41);
        return;
    }
    case 1:
        chr_motion(wk);
        if (!chr_braked(wk->acc[0], wk->spd[0])) return;
        wk->routine_no[1] = 2;
        wk->spd[0] = wk->acc[0] = 0.0f;
        return;
    default:
        pl_char_move(wk);
        return;
    }
}

/* 6: the rising rush's glow. It follows the rush while it is under way, flies on ahead of a
   rush that connected and fades, and goes with a rush that was guarded or missed or with the
   owner's leaving the set it was made in. */
static void armor(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->sort_key = static_cast<s8>(248);
        at_owner(wk, o);
        pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_GLOW);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->prio_bucket = o->prio_bucket;
    if (o->anim_set != chr_lw<ChrObjWords>(wk)->set) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case 0: {
        at_owner(wk, o);
        const u8* rush = chr_owner_local(wk, offsetof(Local, rush));
        const u8 r = rush ? *rush : 2;
        if (r == 2) {
            chr_obj_end(wk);
            return;
        }
        if (r == 1) {
            wk->routine_no[1] = 1;
            wk->spd[0] = chr_obj_fwd(wk, 10.0f);
            wk->acc[0] = 0.0f;
            wk->timer = 32;
            return;
        }
        pl_char_move(wk);
        return;
    }
    case 1:
        chr_motion(wk);
        pl_char_move(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 2;
        chr_motion_scale(wk, 0.25f, 0.25f, 0.25f);
        pl_char_set(wk, PL22_SET_EFFECT, PL22_EF_GLOW_END);
        return;
    default:
        chr_motion(wk);
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

/* 8: a teleport's afterimage, a still copy of the owner's frame for 8 frames. */
static void ashura(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        at_owner(wk, o);
        wk->prio_bucket = 7;
        wk->timer = 7;
        return;
    }
    if (--wk->timer < 0) chr_obj_end(wk);
}

/* 9: the long beam's flashes on the owner while it names the beam's layers. */
static void flash(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        follow(wk, o);
        wk->sort_key = static_cast<s8>(wk->param2 ? 252 : 238);
        pl_char_set(wk, PL22_SET_EFFECT, wk->param2 ? PL22_EF_FLASH_B : PL22_EF_FLASH_A);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    follow(wk, o);
    const u8 n = o->frame.hold[1];
    if (n != PL22_OV_BEAM_A && n != PL22_OV_BEAM_B) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}

/* 10: the long beam's overlay layer: shown while the owner names a layer, which starts again
   when the number changes; at 0 the last layer plays on, and before the first nothing is
   shown. timer: the number playing. */
static void layer(Work* wk, Work* o)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->sort_key = static_cast<s8>(255);
        at_owner(wk, o);
        wk->timer = 0;
        return;
    }
    if (chr_owner_ck(wk, OWNER_NO)) return;
    follow(wk, o);
    const u8 n = o->frame.hold[1];
    if (n) {
        wk->disp_on = 1;
        if (n != static_cast<u8>(wk->timer)) {
            wk->timer = n;
            pl_char_set(wk, PL22_SET_EFFECT, n);
            return;
        }
        pl_char_move(wk);
        return;
    }
    if (wk->timer) pl_char_move(wk);
}

/* 3 and 7: nothing makes them; one that is made ends. */
static void unused(Work* wk, Work*)
{
    chr_obj_end(wk);
}

static EfFn* const pls22_00_jmp[EF_VARIANTS] = {
    piece_out, /*  0 */
    piece,     /*  1 */
    figure,    /*  2 */
    unused,    /*  3 */
    walker,    /*  4 */
    runner,    /*  5 */
    armor,     /*  6 */
    unused,    /*  7 */
    ashura,    /*  8 */
    flash,     /*  9 */
    layer,     /* 10 */
};

void pls22_00_main(Work* wk)
{
    CHR_PICK_DATA(pls22_00_jmp, wk->param, unused)(wk, wk->owner);
}
} /* namespace pl22 */
} /* namespace GAME_NS */
