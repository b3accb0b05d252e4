/* Character 0x05's hyper shield: two halves circling the fighter for 240 frames, each
   striking what it touches and firing a shot when the fighter presses a punch; then they
   fall, land and walk off. While half 0 lives the fighter's shield byte bars the hyper
   commands; half 1 shows its time on the HUD. The half is param, its orbit step dir. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/system.h"

#include <cmath>

namespace GAME_NS {
namespace pl05 {
struct ShieldWords {       /* 16 bytes */
    /*0x0*/ ChrObjWords k; /* the guard: half 0 keeps the shield byte */
    /*0x4*/ f32 ofs[2];    /* the orbit's offset from the fighter */
    /*0xC*/ u8 rev;        /* the fighter faced -x when the shield was raised */
    /*0xD*/ u8 cool;       /* the shot's cool-down */
    /*0xE*/ u8 blink;      /* the first frames blink and do not strike */
    /*0xF*/ u8 pad;
};
static_assert(sizeof(ShieldWords) == 16 && offsetof(ShieldWords, ofs) == 4 &&
              offsetof(ShieldWords, rev) == 12);

enum { STEPS = 32 };
/* The animation frame of an orbit step: (8 - step) mod 32. */
static const u8 shl05_00_frame[STEPS] = {8,  7,  6,  5,  4,  3,  2,  1,  0,  31, 30,
                                         29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19,
                                         18, 17, 16, 15, 14, 13, 12, 11, 10, 9};
enum { SHIELD_LIFE = 240, SHOT_COOL = 21 };

static void shl05_00_init(Work* wk);
static void shl05_00_move(Work* wk);
static void shl05_00_end(Work* wk);
static void (*const shl05_00_jmp[])(Work*) = {
    shl05_00_init, /* 0 */
    shl05_00_move, /* 1 */
    shl05_00_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

static ShieldWords* words(Work* wk)
{
    return chr_lw<ShieldWords>(wk);
}

void shl05_00_set(PlayerWork* p)
{
    if (Work* h0 = chr_obj_set(p, nullptr, 1, 0, shl05_00_main, OBJ_SHL05_00, 0))
        chr_guard_set(h0, 0);
    chr_obj_set(p, nullptr, 1, 0, shl05_00_main, OBJ_SHL05_00, 1);
}

void shl05_00_main(Work* wk)
{
    CHR_PICK(shl05_00_jmp, wk->routine_no[0], shl05_00_end)(wk);
}

static void show_step(Work* wk)
{
    const u8 s = words(wk)->rev ? (u8)((STEPS - wk->dir) & (STEPS - 1)) : wk->dir;
    chr_char_set2(wk, PL05_SET_OBJ, PL05_OB_SHIELD, shl05_00_frame[s & (STEPS - 1)]);
}

static void shl05_00_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* o = chr_owner(wk);
    ShieldWords* w = words(wk);
    const bool half1 = wk->param != 0;
    wk->facing = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, half1 ? PL05_ATCK_SHIELD_1 : PL05_ATCK_OUROBOROS);
    w->rev = o->face;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->timer = SHIELD_LIFE;
    if (half1) Timer_Gauge_Set(o, &wk->timer, 6);
    w->cool = 0;
    wk->box_top = 64;
    wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    w->ofs[0] = half1 ? 106.666664f : -106.666664f;
    w->ofs[1] = 102.85714f;
    wk->dir = half1 ? 16 : 0;
    wk->timer2 = 2;
    chr_speeds_clr(wk);
    w->blink = 16;
    show_step(wk);
}

/* One step along the orbit: a full turn is 32 steps. */
static void orbit(Work* wk)
{
    ShieldWords* w = words(wk);
    const PlayerWork* o = chr_owner(wk);
    const f32 a = (f32)(u16)((40 - wk->dir) * 2048) * (6.2831855f / 65536.0f);
    wk->spd[0] = 10.0f * std::cos(a) + wk->acc[0];
    w->ofs[0] += wk->spd[0];
    const f32 sy = 12.857142f * std::sin(a);
    wk->spd[1] = (w->rev ? -sy : sy) + wk->acc[1];
    w->ofs[1] += wk->spd[1];
    wk->pos[0] = o->pos[0] + w->ofs[0];
    wk->pos[1] = o->pos[1] + w->ofs[1];
}

/* The half's HUD gauge ends when its count is 0. */
static void gauge_off(Work* wk)
{
    if (wk->param) wk->timer = 0;
}

enum { PH_CIRCLE, PH_FALL, PH_LAND, PH_FLY };
static void circle(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    ShieldWords* w = words(wk);
    if (o->vital <= 0 || --wk->timer <= 0) {
        wk->routine_no[1] = PH_FALL;
        gauge_off(wk);
        wk->spd[0] = wk->acc[0] = 0.0f;
        wk->spd[1] = -4.285714f;
        wk->acc[1] = -0.4017857f;
        pl_char_set(wk, PL05_SET_OBJ, PL05_OB_SHIELD_FALL);
    } else {
        wk->struck = 0;
        if (--wk->timer2 <= 0) {
            wk->timer2 = 2;
            wk->dir = (u8)((wk->dir + 1) & (STEPS - 1));
        }
        orbit(wk);
        show_step(wk);
        if (wk->catch_cnt && --wk->catch_cnt == 0) wk->hit_flag = 0;
    }
    if (w->cool) {
        w->cool--;
    } else if (o->routine_no[1] == 0 && (o->sw_mnew & 0x0300)) {
        shl05_01_set(wk, 0);
        w->cool = SHOT_COOL;
    }
    if (w->blink) {
        w->blink--;
        wk->disp_on = sys_work.frame_cnt & 1;
        return;
    }
    wk->disp_on = 1;
    hit_work_set(wk);
}
static void fall(Work* wk)
{
    chr_motion(wk);
    const PlayerWork* o = chr_owner(wk);
    if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
    wk->routine_no[1] = PH_LAND;
}
static void land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = PH_FLY;
    wk->facing = chr_owner(wk)->face;
    wk->spd[1] = wk->acc[1] = 0.0f;
    wk->spd[0] = wk->facing ? -6.6666665f : 6.6666665f;
    wk->acc[0] = 0.0f;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_SHIELD_WALK);
}
static void walk_off(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) shl05_00_end(wk);
}
static void (*const shl05_00_move_jmp[])(Work*) = {circle, fall, land, walk_off};

static void shl05_00_move(Work* wk)
{
    if (!chr_owner(wk)->disp_on) {
        shl05_00_end(wk);
        return;
    }
    CHR_PICK(shl05_00_move_jmp, wk->routine_no[1], shl05_00_end)(wk);
}

/* Half 0's guard clears the shield byte. */
static void shl05_00_end(Work* wk)
{
    gauge_off(wk);
    chr_obj_end(wk);
}
} /* namespace pl05 */
} /* namespace GAME_NS */
