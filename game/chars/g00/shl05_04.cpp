/* Character 0x05's slashers: four cutters that the running grab sends at the victim it threw
   up. Each flies out, turns, and three times strikes through a point 120 above the victim's
   feet from a random start around it, then makes a last strike and goes back. The variant is
   param, the direction of the strike dir. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl05 {
struct SlashWords { /* 16 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink victim; /* the owner's victim when the slashers were made */
    /*0xC*/ u8 pass_no;     /* the strike's animation less 6: its pass-end's less 18 */
    /*0xD*/ u8 pad[3];
};
static_assert(sizeof(SlashWords) == 16 && offsetof(SlashWords, victim) == 4 &&
              offsetof(SlashWords, pass_no) == 12);

struct Vec2 {
    f32 x, y;
};
static const Vec2 shl05_04_spd[SLASHERS] = {
    {-13.333333f, 6.428571f}, {-5.0f, 17.142857f}, {5.0f, 17.142857f}, {13.333333f, 6.428571f}};
/* The last strike's start from the victim, x taken negated. */
static const Vec2 shl05_04_aim_pos[SLASHERS] = {{266.66666f, 205.71428f},
                                                {133.33333f, 274.2857f},
                                                {-133.33333f, 274.2857f},
                                                {-266.66666f, 205.71428f}};
/* The strike's animation by its 16-way direction. */
static const u8 shl05_04_cg[16] = {17, 17, 16, 15, 14, 13, 12, 12, 11, 11, 10, 9, 8, 7, 6, 6};
/* The strikes' starts around the victim, by nlRand & 15. */
static const Vec2 shl05_04_rnd[16] = {
    {480.0f, 480.0f},     {426.66666f, 480.0f}, {373.33334f, 480.0f},  {320.0f, 480.0f},
    {266.66666f, 480.0f}, {213.33333f, 480.0f}, {106.666664f, 480.0f}, {0.0f, 480.0f},
    {480.0f, 480.0f},     {480.0f, 411.42856f}, {480.0f, 342.85712f},  {480.0f, 274.2857f},
    {480.0f, 205.71428f}, {480.0f, 137.14285f}, {480.0f, 68.57143f},   {480.0f, 0.0f},
};
enum { STRIKE_T = 16, STRIKES = 3 };
static constexpr f32 ABOVE = 120.0f;

static void shl05_04_init(Work* wk);
static void shl05_04_move(Work* wk);
static void (*const shl05_04_jmp[])(Work*) = {
    shl05_04_init, /* 0 */
    shl05_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static SlashWords* words(Work* wk)
{
    return chr_lw<SlashWords>(wk);
}
static u8 variant(const Work* wk)
{
    return wk->param < SLASHERS ? wk->param : 0;
}

void shl05_04_set(PlayerWork* p)
{
    Work* v = p->catch_partner;
    if (!v) v = p->opp;
    for (u8 k = 0; k < SLASHERS; k++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl05_04_main, OBJ_SHL05_04, k);
        if (!wk) return;
        chr_link_set(&words(wk)->victim, v);
    }
}

void shl05_04_main(Work* wk)
{
    CHR_PICK(shl05_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* Where the strikes aim: the victim's feet, or the slasher itself once the victim is gone. */
static void victim_pos(Work* wk, f32* out)
{
    const Work* v = chr_link_get(&words(wk)->victim);
    out[0] = v ? v->pos[0] : wk->pos[0];
    out[1] = v ? v->pos[1] : wk->pos[1] - ABOVE;
}

static void shl05_04_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    const Vec2& s = shl05_04_spd[variant(wk)];
    wk->facing = 0;
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->box_top = wk->box_bottom = 56;
    wk->box_front = wk->box_back = 80;
    wk->timer = STRIKE_T;
    wk->timer2 = STRIKES;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = s.x;
    wk->spd[1] = s.y;
    pl_char_set(wk, PL05_SET_SPEC, 29 + variant(wk));
}

/* A strike from a random point around the victim through the point above it. */
static void attack(Work* wk)
{
    const u8 v = variant(wk);
    wk->timer = STRIKE_T;
    chr_arm(wk, (v & 1) ? PL05_ATCK_SLASH_ODD : PL05_ATCK_SLASH_EVEN);
    f32 at[2];
    victim_pos(wk, at);
    const Vec2& r = shl05_04_rnd[nlRand() & 15];
    wk->pos[0] = at[0] + ((v & 1) ? r.x : -r.x);
    wk->pos[1] = at[1] + (v >= 2 ? r.y : -r.y);
    const f32 to[2] = {at[0], at[1] + ABOVE};
    wk->spd[0] = (to[0] - wk->pos[0]) * 0.0625f;
    wk->spd[1] = (to[1] - wk->pos[1]) * 0.0625f;
    wk->dir = (u8)((caldir_pos_256(wk->pos, to) >> 4) & 15);
    const u8 n = shl05_04_cg[wk->dir];
    words(wk)->pass_no = (u8)(n - 6);
    pl_char_set(wk, PL05_SET_HYPER, n);
}

enum { PH_OUT, PH_TURN, PH_SLASH, PH_PASS, PH_WAIT, PH_LAST, PH_BACK };
static void out(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = PH_TURN;
    pl_char_set(wk, PL05_SET_SPEC, 33 + variant(wk));
}
static void turn(Work* wk)
{
    chr_motion(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = PH_SLASH;
    attack(wk);
}
static void slash(Work* wk)
{
    wk->disp_on = 1;
    chr_motion(wk);
    if (--wk->timer <= 0) {
        wk->routine_no[1] = PH_PASS;
        wk->timer = STRIKE_T;
    }
    if (scr_in_ck(wk))
        hit_work_set(wk);
    else
        wk->disp_on = 0;
}
static void pass(Work* wk)
{
    wk->disp_on = 1;
    if (--wk->timer <= 0) {
        wk->routine_no[1] = PH_WAIT;
        wk->disp_on = 0;
        pl_char_set(wk, PL05_SET_HYPER, words(wk)->pass_no + 18u);
        return;
    }
    if (scr_in_ck(wk)) {
        chr_motion_x(wk);
    }
    chr_motion_y(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void wait(Work* wk)
{
    wk->disp_on = 1;
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->timer--;
    if (--wk->timer2 > 0) {
        wk->routine_no[1] = PH_SLASH;
        attack(wk);
        return;
    }
    const u8 v = variant(wk);
    wk->routine_no[1] = PH_LAST;
    wk->timer = STRIKE_T;
    chr_arm(wk, PL05_ATCK_SLASH_LAST);
    f32 at[2];
    victim_pos(wk, at);
    wk->pos[0] = at[0] - shl05_04_aim_pos[v].x;
    wk->pos[1] = at[1] + shl05_04_aim_pos[v].y;
    wk->spd[0] = (at[0] - wk->pos[0]) * 0.0625f;
    wk->spd[1] = (at[1] - wk->pos[1]) * 0.0625f;
    pl_char_set(wk, PL05_SET_SPEC, 37 + v);
}
static void last(Work* wk)
{
    chr_motion(wk);
    if (--wk->timer <= 0) {
        wk->routine_no[1] = PH_BACK;
        pl_char_set(wk, PL05_SET_SPEC, 41 + variant(wk));
    }
    hit_work_set(wk);
}
static void back(Work* wk)
{
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void (*const shl05_04_move_jmp[])(Work*) = {out, turn, slash, pass, wait, last, back};

/* They vanish as soon as their owner leaves the point. */
static void shl05_04_move(Work* wk)
{
    if (static_cast<PlayerWork*>(static_cast<Work*>(wk->owner))->team_pos) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl05_04_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
} /* namespace pl05 */
} /* namespace GAME_NS */
