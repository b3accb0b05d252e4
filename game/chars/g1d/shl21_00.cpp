/* Character 0x21's shot file: every object it makes, by variant. The body layers draw extra
   parts over the fighter while a move plays: each plays one animation of set 23 and steps it
   to the frame that shows the owner's overlay number, hidden while that number is 0, ended
   by its bit 7 or by the owner starting another animation. The shots: the sonic shot (the
   owner's local byte 2 set while it lives), the smr and justice shots (stopped only by an
   opposing attack, the screen's edge or the floor) and the break's three shots, two of them
   weaving about the middle one. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl21.h"
#include "game/data_block.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl21 {
/* An object's own words. */
struct ShotWords {           /* 8 bytes */
    /*0x0*/ ChrObjWords kit; /* the owner's animation the layer belongs to */
    /*0x4*/ u8 miss;         /* a layer: the owner's number no frame of its own shows, 0 none */
    /*0x5*/ u8 pad[3];
};
static_assert(sizeof(ShotWords) == 8 && offsetof(ShotWords, miss) == 4);
static ShotWords* sw(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}

/* The layer's animation of set 23 by variant (the shots' entries unused). */
static const u8 no_tbl[10] = {0, 0, 1, 2, 3, 4, 5, 5, 5, 6};
/* The sonic shot's speed by strength. */
static const f32 sonic_spd_tbl[2] = {4.1666665f, 7.5f};
/* The smr shot's speeds by strength: x forward, y. */
static const f32 smr_spd_tbl[2][2] = {{6.6666665f, 9.6428566f}, {13.333333f, 18.214285f}};
/* The break shots by sub-variant: the offset from the owner (x forward, y) and the weave's
   first step. */
static const f32 pos_tbl[3][2] = {
    {106.66666f, 137.14285f},
    {53.333332f, 205.71428f},
    {53.333332f, 68.571426f},
};
static const u8 dir_tbl[3] = {8, 8, 24};

Work* shl21_00_set(PlayerWork* p, u8 variant, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl21_00_main, OBJ_SHL21_00, variant);
    if (wk) wk->param2 = sub;
    return wk;
}

typedef void ObjFn(Work* wk);
static void obj_end(Work* wk)
{
    chr_obj_end(wk);
}
static void obj_free(Work* wk)
{
    chr_obj_free(wk);
}

/* The owner's overlay number (frame byte 17), its release bit masked off. */
static u8 owner_ovl(const Work* wk)
{
    return static_cast<u8>(wk->owner->frame.hold[1]) & 0xFE;
}
/* The owner's x and y plus an offset forward (by the owner's facing, or the object's). */
static void pos_from_owner(Work* wk, f32 fwd, f32 y, bool own_facing)
{
    const Work* o = wk->owner;
    const PlayerWork* p = chr_owner(wk);
    const f32 dx = own_facing ? chr_obj_fwd(wk, fwd) : p ? chr_fwd(p, fwd) : chr_obj_fwd(o, fwd);
    wk->pos[0] = o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + y;
    wk->pos[2] = o->pos[2];
}
static f32 owner_fwd(Work* wk, f32 x)
{
    const PlayerWork* p = chr_owner(wk);
    return p ? chr_fwd(p, x) : chr_obj_fwd(wk->owner, x);
}
/* A shot's common start: the classes, the screen box's width, no motion, its attack. */
static void shot_start(Work* wk, u8 box, u8 atck)
{
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_front = wk->box_back = box;
    wk->prio_bucket = 0;
    chr_speeds_clr(wk);
    chr_arm(wk, atck);
}

/* ---- the body layers (variants 1-6, 9) -------------------------------------------------- */

/* The layer steps its animation to the frame that shows the owner's number, at most one pass
   through it: with no such frame it stays hidden until the owner names another (logged once). */
static void layer_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    const Work* o = wk->owner;
    wk->prio_bucket = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->disp_on = 0;
    const u8 m = owner_ovl(wk);
    ShotWords* w = sw(wk);
    if (m != w->miss) w->miss = 0;
    if (m == 0) return;
    if (m & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (w->miss) return;
    const u32 n = anim_frame_cnt(wk, PL21_SET_LAYER, wk->anim_no, false);
    for (u32 i = 0; static_cast<u8>(wk->frame.hold[1]) != m; i++) {
        if (i >= n) {
            w->miss = m;
            data_fault("shl21_00: no frame of a layer shows its owner's overlay number",
                       wk->anim_data.addr());
            return;
        }
        wk->frame.time = 1; /* each step a whole frame */
        pl_char_move(wk);
    }
    wk->disp_on = 1;
}
/* The layer belongs to the animation its owner plays as it starts. */
static void layer_init(Work* wk)
{
    chr_obj_init(wk);
    ChrObjWords* k = &sw(wk)->kit;
    k->set = wk->owner->anim_set;
    k->no = wk->owner->anim_no;
    sw(wk)->miss = 0;
    wk->prio_bucket = 0;
    pl_char_set(wk, PL21_SET_LAYER, CHR_ROW(no_tbl, wk->param));
    layer_move(wk);
}
static ObjFn* const shl21_00_follow_jmp[] = {
    layer_init, /* 0 */
    layer_move, /* 1 */
    obj_end,    /* 2 */
    obj_free,   /* 3 */
};
static void shl21_00_follow_main(Work* wk)
{
    CHR_PICK(shl21_00_follow_jmp, wk->routine_no[0], obj_end)(wk);
}

/* ---- the sonic shot (variants 0, 10) ----------------------------------------------------- */

static void sonic_init(Work* wk)
{
    chr_obj_init(wk);
    chr_guard_set(wk, LOCAL_SONIC_ON);
    const u8 lv = chr_sw_lv(wk);
    shot_start(wk, 32, static_cast<u8>(PL21_ATCK_SONIC + 2 * lv));
    pos_from_owner(wk, 66.666664f, 154.28571f, false);
    wk->spd[0] = owner_fwd(wk, sonic_spd_tbl[lv]);
    pl_char_set(wk, PL21_SET_CMD, PL21_CMD_SONIC);
}
static void sonic_move(Work* wk)
{
    if (chr_shot_hit_ck(wk, PL21_SET_CMD, PL21_CMD_SONIC_BURST)) return;
    wk->prio_bucket = 0;
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}
/* A burst plays to its end and is gone. */
static void burst(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void sonic_burst(Work* wk)
{
    wk->prio_bucket = 0;
    burst(wk);
}
static ObjFn* const shl21_00_sonic_jmp[] = {
    sonic_init,  /* 0 */
    sonic_move,  /* 1 */
    sonic_burst, /* 2 */
    obj_free,    /* 3 */
};
static void shl21_00_sonic_main(Work* wk)
{
    CHR_PICK(shl21_00_sonic_jmp, wk->routine_no[0], obj_end)(wk);
}

/* ---- the smr and justice shots (variants 7, 8) --------------------------------------------- */

/* Only an opposing attack, the screen's edge or the floor ends them: a connection spends the
   attack and the shot flies on. */
static void rise_move(Work* wk)
{
    if (wk->struck) {
        wk->routine_no[0] = 2;
        pl_char_set(wk, PL21_SET_CMD, PL21_CMD_SHOT_LAND);
        return;
    }
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = 0;
    const PlayerWork* o = chr_owner(wk);
    if (o && wk->pos[1] <= o->floor_y) {
        wk->routine_no[0] = 2;
        pl_char_set(wk, PL21_SET_CMD, PL21_CMD_SHOT_LAND);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}
static void smr_init(Work* wk)
{
    chr_obj_init(wk);
    pos_from_owner(wk, 156.66666f, 259.28571f, false);
    const u8 lv = chr_sw_lv(wk);
    const PlayerWork* o = chr_owner(wk);
    const u8 atck = o && o->team_move == 3 ? static_cast<u8>(PL21_ATCK_SMR_COUNTER_SHOT)
                                           : static_cast<u8>(PL21_ATCK_SMR_SHOT + 2 * lv);
    shot_start(wk, 64, atck);
    wk->spd[0] = chr_obj_fwd(wk, smr_spd_tbl[lv][0]);
    wk->spd[1] = smr_spd_tbl[lv][1];
    pl_char_set(wk, PL21_SET_CMD, PL21_CMD_SMR_SHOT);
    rise_move(wk);
}
static ObjFn* const shl21_00_smr_jmp[] = {
    smr_init,  /* 0 */
    rise_move, /* 1 */
    burst,     /* 2 */
    obj_free,  /* 3 */
};
static void shl21_00_smr_main(Work* wk)
{
    CHR_PICK(shl21_00_smr_jmp, wk->routine_no[0], obj_end)(wk);
}

static void justice_init(Work* wk)
{
    chr_obj_init(wk);
    shot_start(wk, 64, PL21_ATCK_JUSTICE_SHOT);
    pos_from_owner(wk, 156.66666f, 259.28571f, true);
    wk->spd[0] = chr_obj_fwd(wk, 20.0f);
    wk->spd[1] = 18.214285f;
    pl_char_set(wk, PL21_SET_CMD, PL21_CMD_JUSTICE_SHOT);
    rise_move(wk);
}
static ObjFn* const shl21_00_justice_jmp[] = {
    justice_init, /* 0 */
    rise_move,    /* 1 */
    burst,        /* 2 */
    obj_free,     /* 3 */
};
static void shl21_00_justice_main(Work* wk)
{
    CHR_PICK(shl21_00_justice_jmp, wk->routine_no[0], obj_end)(wk);
}

/* ---- the break shots (variant 11) ---------------------------------------------------------- */

/* Sub-variant 0 flies straight; 1 and 2 weave about it, a step of 32 to the sine's period
   every 2 frames, 1 from above moving down first, 2 from below moving up. */
static void break_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 sub = wk->param2;
    shot_start(wk, 32, sub == 0 ? PL21_ATCK_BREAK_SHOT : PL21_ATCK_BREAK_SHOT + 1);
    const f32* ofs = CHR_ROW(pos_tbl, sub);
    pos_from_owner(wk, ofs[0], ofs[1], true);
    wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
    wk->timer2 = 2;
    wk->timer = 2;
    wk->dir = CHR_ROW(dir_tbl, sub);
    pl_char_set(wk, PL21_SET_CMD, PL21_CMD_SONIC);
}
static void break_move(Work* wk)
{
    if (chr_shot_hit_ck(wk, PL21_SET_CMD, PL21_CMD_SONIC_BURST)) return;
    if (wk->param2 != 0) {
        wk->pos[1] += nlSin(((40 - wk->dir) * 2048) & 0xFFFF) * 8.5714283f;
        if (--wk->timer <= 0) {
            wk->timer = wk->timer2;
            wk->dir = static_cast<u8>((wk->dir + 1) & 31);
        }
    }
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}
static ObjFn* const shl21_00_break_jmp[] = {
    break_init, /* 0 */
    break_move, /* 1 */
    burst,      /* 2 */
    obj_free,   /* 3 */
};
static void shl21_00_break_main(Work* wk)
{
    CHR_PICK(shl21_00_break_jmp, wk->routine_no[0], obj_end)(wk);
}

/* ---- by variant ---------------------------------------------------------------------------- */

static ObjFn* const shl21_00_jmp[V_KINDS] = {
    shl21_00_sonic_main,   /*  0 */
    shl21_00_follow_main,  /*  1 */
    shl21_00_follow_main,  /*  2 */
    shl21_00_follow_main,  /*  3 */
    shl21_00_follow_main,  /*  4 */
    shl21_00_follow_main,  /*  5 */
    shl21_00_follow_main,  /*  6 */
    shl21_00_smr_main,     /*  7 */
    shl21_00_justice_main, /*  8 */
    shl21_00_follow_main,  /*  9 */
    shl21_00_sonic_main,   /* 10 */
    shl21_00_break_main,   /* 11 */
};

void shl21_00_main(Work* wk)
{
    CHR_PICK(shl21_00_jmp, wk->param, obj_end)(wk);
}
} /* namespace pl21 */
} /* namespace GAME_NS */
