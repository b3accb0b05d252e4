/* Character 0x20's help grabbers (list 1). The main one (variant 0) leaps in from behind the
   fighter in an arc that meets the opponent after 32 frames; when it connects and the grab is
   allowed it holds the opponent, strikes it every second frame while the fighter's mash phase
   lasts and throws it. The three companions (1-3) wait hidden and, once the main one reports
   the grab, fly in from the front, the back and above to cling at the places their tables
   give for the opponent's character, and leave when the hold ends. Owner and figures talk
   through the owner's local bytes 8 (the grab) and 9 (the hold's progress). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl20.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl20 {
/* The figures' words after the kit's. */
struct GrabWords {            /* 12 bytes */
    /*0x00*/ ChrObjWords kit; /* kit.set, kit.no: the owner's animation at the init */
    /*0x04*/ f32 tx, ty;      /* a companion's place at the victim */
};
static_assert(sizeof(GrabWords) == 12);
static GrabWords* gw(Work* wk)
{
    return chr_lw<GrabWords>(wk);
}

/* By the victim's character number, x forward and y up from the victim (design units): where
   companions 1, 2 and 3 cling. */
const OppOfs shl20_01_pos_tbl1[OPP_CHARS] = {
    {57, -14}, {42, -4},  {63, -5},  {61, -19},
    {67, 4},   {54, -17}, {63, -7},  {56, -21}, /* 0x00 */
    {67, -8},  {45, -18}, {53, -13}, {47, -4},
    {57, -10}, {36, 0},   {25, -4},  {67, 7}, /* 0x08 */
    {64, -14}, {42, -14}, {35, -18}, {36, -5},
    {45, -18}, {52, -13}, {45, -18}, {46, -2}, /* 0x10 */
    {56, -16}, {56, -16}, {56, -16}, {51, -17},
    {52, -14}, {55, -22}, {57, -14}, {54, -13}, /* 0x18 */
    {45, -17}, {53, -9},  {59, -14}, {57, -14},
    {55, -11}, {48, -10}, {54, -12}, {57, -14}, /* 0x20 */
    {51, -11}, {84, 0},   {42, -2},  {40, 0},
    {30, 0},   {60, -18}, {48, -14}, {39, -7}, /* 0x28 */
    {44, -14}, {48, -12}, {22, -6},  {48, -14},
    {48, 0},   {76, 1},   {45, -3},  {42, -15}, /* 0x30 */
    {42, -14}, {56, -16}, {48, -63},            /* 0x38 */
};
const OppOfs shl20_01_pos_tbl2[OPP_CHARS] = {
    {-43, 1},   {-51, 13},  {-44, -7},  {-28, -4},
    {-40, 20},  {-51, -14}, {-36, 4},   {-41, -16}, /* 0x00 */
    {-29, 0},   {-51, -9},  {-40, 0},   {-55, 11},
    {-36, -8},  {-79, 7},   {-65, 14},  {-21, 25}, /* 0x08 */
    {-43, 0},   {-46, 0},   {-59, 0},   {-51, 11},
    {-41, -12}, {-52, -6},  {-52, -16}, {-31, 12}, /* 0x10 */
    {-56, -16}, {-56, -16}, {-56, -16}, {-32, -8},
    {-42, -14}, {-42, -22}, {-43, 1},   {-40, -3}, /* 0x18 */
    {-49, -13}, {-39, 7},   {-33, -4},  {-43, 1},
    {-44, 0},   {-49, 8},   {-45, 8},   {-43, 1}, /* 0x20 */
    {-37, 7},   {-33, 23},  {-46, 12},  {-45, 25},
    {-56, 16},  {-32, 0},   {-32, 4},   {-51, 7}, /* 0x28 */
    {-47, 0},   {-24, 3},   {-62, 14},  {-32, 4},
    {-54, 14},  {-34, 12},  {-38, 23},  {-56, -16}, /* 0x30 */
    {-48, 4},   {-56, -16}, {-48, -60},             /* 0x38 */
};
const OppOfs shl20_01_pos_tbl3[OPP_CHARS] = {
    {67, 14},  {65, 25},  {71, 23},  {75, -2}, {78, 30}, {53, 4},   {68, 14}, {72, -5}, /* 0x00 */
    {75, 9},   {62, 4},   {70, 12},  {69, 21}, {70, -1}, {33, 36},  {59, 28}, {88, 36}, /* 0x08 */
    {80, 12},  {69, 13},  {58, 8},   {58, 22}, {66, 0},  {67, 19},  {66, -2}, {71, 26}, /* 0x10 */
    {56, -16}, {56, -16}, {56, -16}, {69, 4},  {53, -5}, {55, -12}, {67, 14}, {73, 4},  /* 0x18 */
    {64, 4},   {80, 17},  {81, 8},   {67, 14}, {67, 14}, {71, 19},  {78, 15}, {67, 14}, /* 0x20 */
    {74, 12},  {91, 38},  {66, 23},  {77, 32}, {64, 30}, {86, 16},  {70, 14}, {74, 15}, /* 0x28 */
    {72, 9},   {71, 7},   {63, 23},  {70, 14}, {67, 24}, {87, 28},  {84, 29}, {54, 5},  /* 0x30 */
    {70, 13},  {72, -5},  {54, -47},                                                    /* 0x38 */
};

Work* shl20_01_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl20_01_main, OBJ_ID, variant);
}

/* The owner's local area while the owner is still this character, else null. */
static Local* help_local(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}
static void catch_report(Work* wk, u8 v)
{
    if (Local* l = help_local(wk)) l->help_catch = v;
}
static u8 help_phase(Work* wk)
{
    const Local* l = help_local(wk);
    return l ? l->help_phase : 3; /* another character: the hold is over */
}
/* 1 once the owner is no longer the point player. */
static s32 shl20_01_off_ck(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return !o || o->team_pos != 0;
}
static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : 0.0f;
}

/* ---- the main grabber -----------------------------------------------------------------------
   dir: the hyper was interrupted (the owner's animation changed) during the flight; timer,
   timer2: the blows' timer and count. */
enum { G0_FLY, G0_FALL, G0_LAND, G0_BACK, G0_CATCH, G0_HIT, G0_KEEP, G0_LAST, G0_OUT };
static void g0_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL20_ATCK_HELP);
    wk->box_front = wk->box_back = 32;
    PlayerWork* o = chr_owner(wk);
    const PlayerWork* t = o ? o->opp.get() : nullptr;
    if (!t) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = scr_work.eye[0] + chr_obj_fwd(wk, -373.33334f);
    wk->pos[1] = o->floor_y + 373.33331f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = (t->pos[0] - wk->pos[0]) / 32.0f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 0.0f;
    /* The arc meets the target in 32 frames when it falls at least at the common gravity. */
    const f32 g = 2.0f * (t->pos[1] - wk->pos[1]) / 1024.0f;
    wk->acc[1] = g < -0.8035714f ? g : -0.8035714f;
    pl20_anim_keep(wk);
    wk->dir = 0;
    pl_shadow_set(wk);
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_FLY);
}
static void g0_grab(Work* wk, PlayerWork* v)
{
    PlayerWork* o = chr_owner(wk);
    wk->routine_no[1] = G0_CATCH;
    o->hit_class[1] = 0; /* the fighter cannot be struck while its figures hold */
    o->strike_safe = 2;
    o->push_off = 2;
    catch_report(wk, HELP_CAUGHT);
    o->throw_attr = 0xC4;
    pl_ef_catch_set(wk, v);
    pl_char_set(wk, PL20_SET_THROW, PL20_TH_HELP);
    if (v->kind == 0x3A)
        v->pos[1] = o->floor_y + 85.71428f;
    else if (v->kind == 0x1D)
        v->pos[1] = o->floor_y + 51.42857f;
    catch_em_pos_wk_set(wk, v);
}
static void g0_fly(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!wk->dir && !pl20_same_anim(wk)) wk->dir = 1;
    if (wk->hit_flag) {
        const HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (!v || !pl_sp_catch_ck(wk) || wk->dir || shl20_01_off_ck(wk)) {
            wk->routine_no[1] = G0_FALL;
            catch_report(wk, HELP_MISSED);
            return;
        }
        g0_grab(wk, v);
        return;
    }
    if (wk->pos[1] <= owner_floor(wk)) {
        wk->routine_no[1] = G0_LAND;
        pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_LAND);
        return;
    }
    if (!wk->dir) hit_work_set(wk);
}
static void g0_fall(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (wk->pos[1] > owner_floor(wk)) return;
    wk->routine_no[1] = G0_LAND;
    wk->pos[1] = owner_floor(wk);
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_LAND);
}
static void g0_land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = G0_BACK;
    wk->facing ^= 1;
    wk->spd[1] = wk->acc[1] = 0.0f;
    wk->spd[0] = -wk->spd[0]; /* back the way it came */
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_FLY);
}
static void g0_leave(Work* wk)
{
    catch_report(wk, HELP_GONE);
    chr_obj_end(wk);
}
static void g0_back(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) g0_leave(wk);
}
static void shl20_01_catch_end(Work* wk)
{
    wk->routine_no[1] = G0_OUT;
    if (PlayerWork* o = chr_owner(wk)) o->throwing = 0;
    wk->spd[0] = chr_obj_fwd(wk, -13.333333f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 15.0f;
    wk->acc[1] = -0.5357143f;
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_OUT);
}
/* Every frame of the hold: the victim pinned, the owner held as its thrower and kept out of
   reach; the owner off the point lets go. 1 when it let go. */
static s32 g0_hold(Work* wk, bool animate)
{
    if (animate) pl_char_move(wk);
    PlayerWork* v = chr_victim(wk);
    if (v) catch_em_pos_wk_set(wk, v);
    if (PlayerWork* o = chr_owner(wk)) {
        o->throwing = 1;
        o->strike_safe = 2;
        o->push_off = 2;
    }
    if (!shl20_01_off_ck(wk)) return 0;
    shl20_01_catch_end(wk);
    return 1;
}
static void g0_catch(Work* wk)
{
    if (g0_hold(wk, true)) return;
    if (!help_phase(wk)) return;
    wk->routine_no[1] = G0_HIT;
    wk->timer = 2;
    wk->timer2 = 0;
}
static void g0_hit(Work* wk)
{
    if (g0_hold(wk, true)) return;
    PlayerWork* o = chr_owner(wk);
    PlayerWork* v = chr_victim(wk);
    if (wk->timer == 1) {
        wk->timer = 2;
        if (o && v) {
            chr_catch_blow(o, v, PL20_ATCK_HELP_HIT, CATCH_BLOW_LINK_KEPT);
            combo_add(v, o, 1);
        }
        if (!(wk->timer2++ & 1)) pl_se_req(wk, 2);
    } else {
        wk->timer--;
    }
    if (help_phase(wk) > 1) wk->routine_no[1] = G0_KEEP;
}
static void g0_keep(Work* wk)
{
    if (g0_hold(wk, false)) return;
    wk->routine_no[1] = G0_LAST;
}
static void g0_last(Work* wk)
{
    if (g0_hold(wk, false)) return;
    if (help_phase(wk) <= 2) return;
    PlayerWork* v = chr_victim(wk);
    shl20_01_catch_end(wk);
    PlayerWork* o = chr_owner(wk);
    if (!v || !o) return;
    chr_throw_mark(o, v, 1, PL20_ATCK_HELP_THROW);
}
static void g0_out(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk) || wk->pos[1] <= owner_floor(wk)) g0_leave(wk);
}
static void (*const shl20_01_0_move_jmp[])(Work*) = {
    g0_fly,   /* 0 */
    g0_fall,  /* 1 */
    g0_land,  /* 2 */
    g0_back,  /* 3 */
    g0_catch, /* 4 */
    g0_hit,   /* 5 */
    g0_keep,  /* 6 */
    g0_last,  /* 7 */
    g0_out,   /* 8 */
};
static void g0_move(Work* wk)
{
    CHR_PICK(shl20_01_0_move_jmp, wk->routine_no[1], g0_leave)(wk);
}

/* ---- the companions -------------------------------------------------------------------------
   timer: the flight's frames. */
enum { GC_WAIT, GC_FLY, GC_CATCH, GC_HIT, GC_KEEP, GC_LAST, GC_OUT };
static void gc_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->disp_on = 0;
    pl20_anim_keep(wk);
}
static void gc_come_in(Work* wk)
{
    static const OppOfs* const pos_tbl[3] = {shl20_01_pos_tbl1, shl20_01_pos_tbl2,
                                             shl20_01_pos_tbl3};
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = o ? o->opp.get() : nullptr;
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    const u8 k = static_cast<u8>(wk->param - GR_FRONT);
    const OppOfs& t = chr_row_n(pos_tbl[k], OPP_CHARS, v->kind, "shl20_01_pos_tbl");
    GrabWords* g = gw(wk);
    wk->routine_no[1] = GC_FLY;
    wk->disp_on = 1;
    g->tx = v->pos[0] + chr_obj_fwd(wk, t.x * 1.6666666f);
    g->ty = v->pos[1] + t.y * 2.142857f;
    switch (wk->param) {
    case GR_FRONT:
    case GR_BACK:
        wk->box_front = wk->box_back = wk->param == GR_FRONT ? 40 : 48;
        wk->pos[0] =
            scr_work.eye[0] + chr_obj_fwd(wk, wk->param == GR_FRONT ? 386.66666f : -400.0f);
        wk->pos[1] = g->ty;
        wk->spd[1] = 8.571428f;
        wk->acc[1] = -1.0714285f;
        break;
    default:
        wk->box_top = 16;
        wk->box_bottom = 120;
        wk->pos[0] = g->tx + chr_obj_fwd(wk, 80.0f);
        wk->pos[1] = scr_work.eye[1] + 342.85712f;
        wk->spd[1] = (g->ty - wk->pos[1]) / 16.0f;
        wk->acc[1] = 0.0f;
        break;
    }
    wk->pos[2] = v->pos[2];
    wk->spd[0] = (g->tx - wk->pos[0]) / 16.0f;
    wk->acc[0] = 0.0f;
    wk->timer = 16;
    pl_shadow_set(wk);
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_IN + k);
}
static void gc_wait(Work* wk)
{
    const Local* l = help_local(wk);
    if (!l || !pl20_same_anim(wk) || shl20_01_off_ck(wk) || l->help_catch > HELP_CAUGHT) {
        chr_obj_end(wk);
        return;
    }
    if (l->help_catch == HELP_CAUGHT) gc_come_in(wk);
}
static void gc_fly(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = GC_CATCH;
    wk->pos[0] = gw(wk)->tx;
    wk->pos[1] = gw(wk)->ty;
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_HOLD + wk->param - GR_FRONT);
}
static void gc_exit(Work* wk)
{
    static const f32 exit_spd[3][3] = {
        /* speed x forward, speed y, acceleration y */
        {13.333333f, 4.285714f, -0.033482142f},
        {-13.333333f, 4.285714f, -0.033482142f},
        {3.3333333f, 12.857142f, 0.0f},
    };
    const u8 k = static_cast<u8>(wk->param - GR_FRONT);
    wk->routine_no[1] = GC_OUT;
    wk->acc[0] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, exit_spd[k][0]);
    wk->spd[1] = exit_spd[k][1];
    wk->acc[1] = exit_spd[k][2];
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_GRAB_EXIT + k);
}
/* The hold's phases: each moves on when local byte 9 passes its step; the owner off the
   point sends the figure away at once. */
static void gc_hold(Work* wk)
{
    if (shl20_01_off_ck(wk)) {
        gc_exit(wk);
        return;
    }
    const u8 ph = help_phase(wk);
    switch (wk->routine_no[1]) {
    case GC_CATCH:
        pl_char_move(wk);
        if (ph) wk->routine_no[1] = GC_HIT;
        return;
    case GC_HIT:
        pl_char_move(wk);
        if (ph > 1) wk->routine_no[1] = GC_KEEP;
        return;
    case GC_KEEP:
        wk->routine_no[1] = GC_LAST;
        return;
    default:
        if (ph > 2) gc_exit(wk);
        return;
    }
}
static void gc_out(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    const bool out = wk->param == GR_ABOVE ? !scr_in_y_ck(wk) : !scr_in_x_ck(wk);
    if (out || (wk->spd[1] < 0.0f && wk->pos[1] <= owner_floor(wk))) chr_obj_end(wk);
}
static void (*const shl20_01_1_move_jmp[])(Work*) = {
    gc_wait, /* 0 */
    gc_fly,  /* 1 */
    gc_hold, /* 2 catch */
    gc_hold, /* 3 hit */
    gc_hold, /* 4 keep */
    gc_hold, /* 5 last */
    gc_out,  /* 6 */
};
static void gc_move(Work* wk)
{
    CHR_PICK(shl20_01_1_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}

typedef void GrFn(Work* wk);
static GrFn* const shl20_01_0_jmp[] = {g0_init, g0_move, chr_obj_end, chr_obj_free};
static GrFn* const shl20_01_1_jmp[] = {gc_init, gc_move, chr_obj_end, chr_obj_free};

void shl20_01_main(Work* wk)
{
    if (wk->param == GR_MAIN)
        CHR_PICK(shl20_01_0_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else if (wk->param <= GR_ABOVE)
        CHR_PICK(shl20_01_1_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        chr_obj_end(wk);
}
} /* namespace pl20 */
} /* namespace GAME_NS */
