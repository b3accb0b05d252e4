/* Character 0x2D's volley: six orbs on a circle in front of the owner that appear, then fly
   forward turning round the circle; one that strikes the point fighter unguarded sticks to it
   for 480 frames, flashing faster as the time runs out, then strikes again. The owner's
   local bytes tie them together: each sets its bit of orb_bits once it has appeared and
   clears it whichever way it goes; the owner struck, thrown, out of the fight or tagging out
   breaks the volley (orb_done 0xFF) and every orb stops. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2d.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2d {
/* The orbit's twelve points (design units). */
static const s16 shl2d_00_ofs[12][2] = {{0, 36},    {-18, 32},  {-32, 18}, {-40, 0},
                                        {-32, -18}, {-18, -32}, {0, -36},  {18, -32},
                                        {32, -18},  {40, 0},    {32, 18},  {18, 32}};
/* The flight's speed x by strength, for a display facing of 0. */
static const f32 shl2d_00_spd[2] = {-7.9166665f, -11.25f};
/* Where each orb sticks, by the victim's posture: x, y from the victim (design units), in
   front of it (1) or behind, the frame of the stuck animation. */
struct Stick {
    s16 x, y, front, frame;
};
static const Stick shl2d_00_stick_0[6] = {{11, 36, 0, 20}, {21, 58, 0, 32},  {18, 52, 1, 16},
                                          {-8, 64, 0, 27}, {-16, 53, 1, 14}, {-16, 40, 0, 7}};
static const Stick shl2d_00_stick_1[6] = {{11, 12, 0, 20}, {21, 34, 0, 32},  {18, 28, 1, 16},
                                          {-8, 40, 0, 27}, {-24, 29, 1, 14}, {-16, 16, 0, 7}};
static const Stick shl2d_00_stick_2[6] = {{16, 56, 0, 20},  {16, 86, 0, 32},  {16, 64, 1, 16},
                                          {-12, 80, 0, 27}, {-20, 64, 1, 14}, {-10, 58, 0, 28}};
static const Stick shl2d_00_stick_3[6] = {{-48, 16, 0, 3}, {-32, 16, 1, 28}, {-16, 14, 0, 5},
                                          {0, 18, 1, 19},  {-16, 16, 0, 13}, {-32, 20, 1, 15}};
static const Stick* const shl2d_00_stick_tbl[4] = {shl2d_00_stick_0, shl2d_00_stick_1,
                                                   shl2d_00_stick_2, shl2d_00_stick_3};

/* The orb's own words: the kit's, the flight timer, the stuck victim's record. */
struct OrbWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ s16 fly_time; /* keep_anm: frames of flight left */
    /*0x6*/ u8 victim;    /* the fighter it sticks to: its pl_work index */
    /*0x7*/ u8 pad;
};
static_assert(sizeof(OrbWords) == 8);

s32 shl2d_00_set(PlayerWork* p)
{
    if (work_rest_cnt <= 6) return 0;
    for (u8 k = 0; k < 6; k++) chr_obj_set(p, nullptr, 1, 1, shl2d_00_main, OBJ_ORB, k);
    return 6;
}

/* The owner's local byte b, or null when the owner is no longer this character. */
static u8* own(Work* wk, u32 b)
{
    return chr_owner_local(wk, b);
}
/* The orb's one exit: its bit cleared. */
static void orb_out(Work* wk)
{
    if (u8* bits = own(wk, LOCAL_ORB_BITS)) *bits = static_cast<u8>(*bits & ~(1u << wk->param));
    chr_obj_end(wk);
}
/* The owner still plays the volley's part: not in damage or a throw, alive, the volley whole
   and the round not over. */
static bool owner_on(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const u8* done = own(wk, LOCAL_ORB_DONE);
    return o && done && o->routine_no[1] == 0 && o->vital != 0 && *done != 0xFF &&
           vs_sys_work.state != 5;
}
static PlayerWork* victim(Work* wk)
{
    return &pl_work[chr_lw<OrbWords>(wk)->victim % PL_MAX];
}

/* The stop: the volley broken, the vanish from the frame its flag names. */
static void orb_stop(Work* wk)
{
    wk->routine_no[1] = 4;
    if (u8* done = own(wk, LOCAL_ORB_DONE)) *done = 0xFF;
    chr_char_set2(wk, PL2D_SET_OBJ, PL2D_OB_ORB_VANISH, wk->frame.flag);
}

/* The next point on the circle from point timer2, turning by timer (+1 or -1). */
static u8 next_point(const Work* wk)
{
    s32 n = (wk->timer2 + wk->timer) % 12;
    if (n < 0) n = 11;
    return static_cast<u8>(n);
}
/* Four frames of offsets along the circle to the next point. */
static void shl2d_00_acc_set(Work* wk)
{
    const s16* cur = CHR_ROW(shl2d_00_ofs, static_cast<u32>(wk->timer2) % 12);
    const s16* nxt = shl2d_00_ofs[next_point(wk)];
    wk->acc[0] = static_cast<f32>(nxt[0] - cur[0]) * (5.0f / 3.0f) * 0.25f;
    wk->acc[1] = static_cast<f32>(nxt[1] - cur[1]) * (15.0f / 7.0f) * 0.25f;
    wk->param3 = 4;
}

static void shl2d_00_stick(Work* wk)
{
    PlayerWork* v = victim(wk);
    const Stick* rows = CHR_ROW(shl2d_00_stick_tbl, v->posture);
    const Stick& s = rows[wk->param % 6];
    const f32 x = static_cast<f32>(s.x) * (5.0f / 3.0f);
    wk->pos[0] = v->pos[0] + (wk->facing == 1 ? -x : x);
    wk->pos[1] = v->pos[1] + static_cast<f32>(s.y) * (15.0f / 7.0f);
    wk->prio_bucket = s.front ? 7 : 0;
    chr_char_set2(wk, PL2D_SET_OBJ, PL2D_OB_ORB_STUCK, static_cast<u32>(s.frame));
}

static void shl2d_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    const PlayerWork* o = chr_owner(wk);
    u8* done = own(wk, LOCAL_ORB_DONE);
    if (o && done &&
        (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != SP_STARE || o->struck))
        *done = 0xFF;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL2D_ATCK_STARE);
    wk->timer2 = static_cast<s16>(2 * (wk->param % 6));
    wk->timer = wk->facing == 1 ? -1 : 1;
    const s16* pt = shl2d_00_ofs[wk->timer2];
    const Work* ow = wk->owner;
    wk->pos[0] =
        ow->pos[0] + (wk->facing ? 90.0f : -90.0f) + static_cast<f32>(pt[0]) * (5.0f / 3.0f);
    wk->pos[1] = ow->pos[1] + 147.85713f + static_cast<f32>(pt[1]) * (15.0f / 7.0f);
    hit_work_set(wk);
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_ORB);
}

static void shl2d_00_appear(Work* wk)
{
    if (!owner_on(wk)) {
        if (u8* bits = own(wk, LOCAL_ORB_BITS)) *bits = static_cast<u8>(*bits | (1u << wk->param));
        orb_stop(wk);
        return;
    }
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 1;
    chr_lw<OrbWords>(wk)->fly_time = wk->sw_lv ? 30 : 27;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    if (u8* bits = own(wk, LOCAL_ORB_BITS)) *bits = static_cast<u8>(*bits | (1u << wk->param));
    if (u8* left = own(wk, LOCAL_ORB_WAIT))
        if (*left) --*left;
    const f32 spd = shl2d_00_spd[chr_sw_lv(wk)];
    wk->spd[0] = wk->facing == 1 ? -spd : spd;
    wk->spd[1] = 0.0f;
    shl2d_00_acc_set(wk);
}

/* An unguarded hit on a fighter sticks; on the point fighter, from the point fighter, for
   480 frames, else for one. */
static void orb_stuck(Work* wk, PlayerWork* v)
{
    wk->routine_no[1] = 2;
    wk->pal_ofs = 1;
    wk->param3 = static_cast<u8>(wk->pal_no);
    wk->timer = 480;
    wk->timer2 = 8;
    wk->param2 = 0;
    chr_lw<OrbWords>(wk)->victim = static_cast<u8>(v - pl_work);
    const PlayerWork* o = chr_owner(wk);
    if (v->team_pos != 0 || !o || o->team_pos != 0) wk->timer = wk->timer2 = 1;
    shl2d_00_stick(wk);
}

static void shl2d_00_fly(Work* wk)
{
    const u8* left = own(wk, LOCAL_ORB_WAIT);
    if (left && *left == 0) {
        wk->pos[0] += wk->spd[0] + wk->acc[0];
        wk->pos[1] += wk->spd[1] + wk->acc[1];
        if (--wk->param3 == 0) {
            wk->timer2 = next_point(wk);
            shl2d_00_acc_set(wk);
        }
    }
    if (!scr_in_x_ck(wk)) {
        orb_out(wk);
        return;
    }
    if (wk->struck) {
        orb_stop(wk);
        return;
    }
    OrbWords* w = chr_lw<OrbWords>(wk);
    if (--w->fly_time > 0 && owner_on(wk)) {
        if (!wk->hit_flag) {
            hit_work_set(wk);
            return;
        }
        const HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if ((wk->hit_flag & HIT_RES_HIT) && !(wk->hit_flag & 1) && v) {
            orb_stuck(wk, v);
            return;
        }
        burst_set(wk, wk->pos, 1, 136);
        orb_out(wk);
        return;
    }
    orb_stop(wk);
}

static void shl2d_00_keep(Work* wk)
{
    shl2d_00_stick(wk);
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = victim(wk);
    if (wk->struck || !o || o->vital <= 0 || v->vital <= 0 || o->routine_no[1] != 0 ||
        vs_sys_work.state == 5) {
        orb_stop(wk);
        return;
    }
    if (o->act == ACT_CHANGE) wk->timer = wk->timer2 = 1;
    wk->pal_ofs = 1;
    wk->pal_no = wk->param3;
    if (--wk->timer2 == 0) {
        wk->timer2 = static_cast<s16>((wk->timer / 8) * 4);
        wk->pal_no = static_cast<s16>(wk->param3 + 1);
        wk->param2 = 2;
    } else if (wk->param2) {
        wk->pal_no = static_cast<s16>(wk->param3 + 1);
        wk->param2--;
    }
    if (o->tlocal[offsetof(Local, power)]) {
        orb_stop(wk);
        return;
    }
    if (--wk->timer != 0) return;
    wk->routine_no[1] = 3;
    wk->timer = 8;
    chr_arm(wk, PL2D_ATCK_ORB);
    hit_work_set(wk);
}

static void shl2d_00_atck(Work* wk)
{
    if (wk->hit_flag) {
        burst_set(wk, wk->pos, 1, 136);
        orb_out(wk);
        return;
    }
    --wk->timer;
    shl2d_00_stick(wk);
    if (wk->timer <= 0) orb_stop(wk);
}

static void shl2d_00_stop(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if ((moved & 0x80) || wk->frame.flag) orb_out(wk);
}

typedef void ObjFn(Work* wk);
static ObjFn* const shl2d_00_move_jmp[] = {shl2d_00_appear, shl2d_00_fly, shl2d_00_keep,
                                           shl2d_00_atck, shl2d_00_stop};
static void shl2d_00_move(Work* wk)
{
    CHR_PICK(shl2d_00_move_jmp, wk->routine_no[1], orb_out)(wk);
}
static ObjFn* const shl2d_00_jmp[] = {shl2d_00_init, shl2d_00_move, orb_out, chr_obj_free};

void shl2d_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2d_00_jmp, wk->routine_no[0], orb_out)(wk);
}
} /* namespace pl2d */
} /* namespace GAME_NS */
