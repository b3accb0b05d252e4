/* Character 0x05's foot soldiers: one object in six variants that run in from behind the
   owner, leap, fly or stand by, strike with their own attack and vanish when they touch
   something other than a fighter or leave the screen. The variant is param, a wave
   soldier's index param2. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl05 {
// Drives each soldier by three indexes: routine_no[0] picks init or move, param the variant's
// handler, and routine_no[1] the phase within that variant. The inits place and arm the soldier,
// the phases move it, and most ways out pass through free_now. The owner's Local area is the
// shared state: fire launches the stand-by soldier, standby tells that it is there, and riding
// ties the owner to the mount. Wave soldiers also take their heights, delays and speeds from
// tables by param2, which must be set before their init runs.
struct JumpSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
struct FlySpd {
    f32 spd_y, acc_y;
};
static_assert(sizeof(JumpSpd) == 16 && sizeof(FlySpd) == 8);

/* By the wave soldier's index. Heights are world y. */
static const f32 shl05_02_y1[LEGION_EACH] = {-34.285713f, -34.285713f, 205.71428f, -34.285713f,
                                             -34.285713f, -34.285713f, 137.14285f, 137.14285f};
// wait1 tests the timer before lowering it, so a soldier is held one call longer than its entry: 0
// gives one call, 32 gives 33.
static const s16 shl05_02_time1[LEGION_EACH] = {0, 0, 6, 0, 32, 12, 12, 0};
// Rows 2 and 3 are zero: those soldiers stay at floor height, so jump1 finds them landed on its
// first call and they go on to run.
static const JumpSpd shl05_02_jump_spd[LEGION_EACH] = {
    {20.0f, 0.0f, 17.142857f, -0.8035714f},
    {23.333332f, 0.0f, 8.571428f, -0.53571427f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {20.0f, 0.0f, 17.142857f, -0.8035714f},
    {23.333332f, 0.0f, 8.571428f, -0.53571427f},
    {23.333332f, 0.0f, 8.571428f, -0.53571427f},
    {20.0f, 0.0f, 17.142857f, -0.8035714f},
};
static const f32 shl05_02_y2[LEGION_EACH] = {274.2857f, 257.14285f, 342.85712f, 274.2857f,
                                             240.0f,    308.5714f,  360.0f,     325.71426f};
static const s16 shl05_02_time2[LEGION_EACH] = {0, 8, 16, 24, 32, 40, 48, 56};
// Speed and pull per step. Row 0 dives until 6.428571 / 0.4017857 = 16 steps have passed, then
// climbs; row 3 has no pull and sinks steadily.
static const FlySpd shl05_02_fly_spd[LEGION_EACH] = {
    {-6.428571f, 0.4017857f}, {-4.553571f, 0.26785713f}, {-4.285714f, 0.4017857f},
    {-0.53571427f, 0.0f},     {-2.142857f, 0.53571427f}, {-4.285714f, 0.4017857f},
    {-6.428571f, 0.8035714f}, {-6.428571f, 0.13392857f},
};
/* The rider's height above the mount, by the mount's action flag / 2. */
static const f32 shl05_02_ride_y[6] = {81.666664f, 75.0f, 66.666664f, 68.33333f, 70.0f, 76.666664f};

static constexpr f32 EDGE = 426.66666f;

static u8 idx(const Work* wk)
{
    // An index outside the tables falls back to row 0.
    return wk->param2 < LEGION_EACH ? wk->param2 : 0;
}
static void set_anim(Work* wk, u8 no)
{
    pl_char_set(wk, PL05_SET_OBJ, no);
}
static void box(Work* wk, u8 top, u8 bottom, u8 front, u8 back)
{
    wk->box_top = top;
    wk->box_bottom = bottom;
    wk->box_front = front;
    wk->box_back = back;
}
/* Just beyond the screen edge behind the owner. */
static void scr_pos(Work* wk)
{
    // facing must be set by now, as it picks the side: with the eye at 1000, a nonzero facing
    // starts the soldier at about 573, zero at about 1427.
    wk->pos[0] = scr_work.eye[0] + (wk->facing ? -EDGE : EDGE);
    box(wk, 64, 16, 96, 96);
}
static void shadow_on(Work* wk)
{
    pl_shadow_set(wk);
    wk->be_flag = 1;
}
static void motion_x(Work* wk)
{
    chr_motion_x(wk);
}
static s32 below_floor(Work* wk)
{
    // Standing exactly on the floor counts, so a soldier clamped to floor_y still tests true.
    return wk->pos[1] <= chr_owner(wk)->floor_y;
}

/* The endings. free: back to the pool at once. */
static void free_now(Work* wk)
{
    // Only the stand-by soldier owns this flag; another variant clearing it would make wait4
    // dismiss a soldier still standing by.
    if (wk->param == SOLDIER_STANDBY) {
        Local* l = local(chr_owner(wk));
        l->standby = 0;
    }
    chr_obj_end(wk);
}
// Both enums are values of routine_no[1], so their order must match shl05_02_0_jmp and
// shl05_02_1_jmp.
enum { PH0_RUN, PH0_FLY, PH0_BLINK };
enum { PH1_WAIT, PH1_LAND, PH1_JUMP, PH1_JUMP_LAND, PH1_RUN, PH1_BLINK, PH1_FLY };
static void blink_away(Work* wk, u8 phase)
{
    wk->routine_no[1] = phase;
    // blink_move neither moves the soldier nor registers its attack; it blinks for 24 calls and
    // frees it on the 25th.
    wk->timer = 24;
    set_anim(wk, PL05_OB_WAIT);
}
/* Struck: the attacker's mark, then off backward without gravity. */
static void knocked(Work* wk, u8 phase)
{
    catch_hitmark_wk(wk);
    wk->routine_no[1] = phase;
    // Both phases passed in lead to fly_move, which tests neither struck nor hit_flag, so the
    // soldier drifts in a straight line until out of view.
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, -15.0f);
    wk->spd[1] = 4.285714f;
    set_anim(wk, PL05_OB_KNOCKED);
}
/* 1 when what the attack touched is not a fighter. */
static s32 touched_thing(Work* wk)
{
    const HitWork* h = hit_w(wk);
    // With no hit work, or a target that no longer exists, the answer is 0, as for a fighter, and
    // the soldier does not blink away.
    const Work* t = h ? h->hit_wk.get() : nullptr;
    return t && t->list_no != 0;
}
static void blink_move(Work* wk)
{
    if (--wk->timer < 0) {
        free_now(wk);
        return;
    }
    wk->disp_on = sys_work.frame_cnt & 1;
}
/* Registers the attack while in view; out of view the soldier goes. */
static void hit_in_view(Work* wk)
{
    if (scr_in_x_ck(wk))
        hit_work_set(wk);
    else
        free_now(wk);
}
static void fly_move(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    hit_in_view(wk);
}

/* ---- variant 0: the light call, running in ----------------------------------------------- */
static void init0(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 11;
    wk->pos[1] = o->floor_y;
    chr_arm(wk, o->team_move == 3 ? PL05_ATCK_FORM_A_TEAM : PL05_ATCK_FORM_A);
    scr_pos(wk);
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    shadow_on(wk);
    pl_voice_req(wk, 31);
    set_anim(wk, PL05_OB_RUN);
}
static void run0(Work* wk)
{
    motion_x(wk);
    pl_char_move(wk);
    // After touching a fighter the soldier changes to PH0_FLY but keeps its speed. Vertical speed
    // is still 0, so it runs on level, and fly_move no longer looks at hit_flag. Being struck in
    // the same call wins, since knocked comes later and replaces the speeds.
    if (wk->hit_flag) {
        if (touched_thing(wk)) {
            blink_away(wk, PH0_BLINK);
            return;
        }
        wk->routine_no[1] = PH0_FLY;
    }
    if (wk->struck) knocked(wk, PH0_FLY);
    hit_in_view(wk);
}
static void (*const shl05_02_0_jmp[])(Work*) = {run0, fly_move, blink_move};
static void move0(Work* wk)
{
    CHR_PICK(shl05_02_0_jmp, wk->routine_no[1], free_now)(wk);
}

/* ---- variant 1: the wave's ground soldiers ----------------------------------------------- */
/* One of four gravities. */
static f32 rnd_gravity()
{
    // The mask leaves 0, 4096, 8192 or 12288, which gives about -0.670, -0.804, -0.938 or -1.071.
    return -0.6696428f - (f32)(nlRand() & 0x3000) * 3.2697404e-05f;
}
static void init1(Work* wk)
{
    // Hidden until wait1 has run down the timer.
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    chr_arm(wk, PL05_ATCK_LEGION);
    scr_pos(wk);
    wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 6.428571f;
    wk->acc[1] = rnd_gravity();
    shadow_on(wk);
    wk->pos[1] = shl05_02_y1[idx(wk)];
    wk->timer = shl05_02_time1[idx(wk)];
    set_anim(wk, PL05_OB_WAIT);
}
/* Struck, touching, or registering its attack. */
static void ending1(Work* wk, bool then_hit)
{
    // Tested first, so a soldier that is struck as it hits is knocked away instead of blinking
    // out.
    if (wk->struck) {
        knocked(wk, PH1_FLY);
        return;
    }
    if (wk->hit_flag) {
        if (touched_thing(wk)) {
            blink_away(wk, PH1_BLINK);
            return;
        }
        // With then_hit false, a soldier that has hit a fighter stops registering its attack. This
        // return also skips the view test, which is why jump1 and run1 make their own before
        // calling here.
        if (!then_hit) return;
    }
    hit_in_view(wk);
}
/* A waiting soldier goes unseen when its owner throws, is thrown or is hit. */
static s32 owner_busy(Work* wk)
{
    return chr_owner(wk)->routine_no[1] != 0;
}
static void wait1(Work* wk)
{
    // The owner matters only during the countdown; once the soldier shows, it carries on whatever
    // happens to the owner.
    if (wk->timer >= 0) {
        if (owner_busy(wk))
            free_now(wk);
        else
            wk->timer--;
        return;
    }
    wk->disp_on = 1;
    pl_char_move(wk);
    chr_motion(wk);
    // With the floor at 0, index 0 starts at -34.3 and rises only 6.4 a step, so it lands on its
    // first visible step, while index 2 falls from 205.7.
    if (below_floor(wk)) {
        wk->routine_no[1] = PH1_LAND;
        wk->pos[1] = chr_owner(wk)->floor_y;
        set_anim(wk, PL05_OB_LAND);
    }
    // Runs after the landing is set up, so a strike or a touch can still replace the phase and
    // animation just chosen.
    ending1(wk, true);
}
static void land1(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        // Index 1, for example, rises for 8.571428 / 0.53571427 = 16 steps and needs about as many
        // to come down.
        const JumpSpd& j = shl05_02_jump_spd[idx(wk)];
        wk->routine_no[1] = PH1_JUMP;
        wk->spd[0] = chr_obj_fwd(wk, j.spd_x);
        wk->acc[0] = chr_obj_fwd(wk, j.acc_x);
        wk->spd[1] = j.spd_y;
        wk->acc[1] = j.acc_y;
        pl_voice_req(wk, 31);
        set_anim(wk, PL05_OB_JUMP);
    }
    ending1(wk, false);
}
static void jump1(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) {
        free_now(wk);
        return;
    }
    if (below_floor(wk)) {
        wk->routine_no[1] = PH1_JUMP_LAND;
        wk->pos[1] = chr_owner(wk)->floor_y;
        set_anim(wk, PL05_OB_LAND);
    }
    ending1(wk, false);
}
static void jump_land1(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[1] = PH1_RUN;
        // The jump's vertical speed is left in place; run1 moves by motion_x alone, so it has no
        // effect there.
        wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
        wk->acc[0] = 0.0f;
        set_anim(wk, PL05_OB_RUN);
    }
    ending1(wk, false);
}
static void run1(Work* wk)
{
    pl_char_move(wk);
    motion_x(wk);
    if (!scr_in_x_ck(wk)) {
        free_now(wk);
        return;
    }
    ending1(wk, false);
}
static void (*const shl05_02_1_jmp[])(Work*) = {wait1, land1,      jump1,   jump_land1,
                                                run1,  blink_move, fly_move};
static void move1(Work* wk)
{
    CHR_PICK(shl05_02_1_jmp, wk->routine_no[1], free_now)(wk);
}

/* ---- variant 2: the wave's flyers; variant 6, the heavy call, flies as they do ----------- */
static void init2(Work* wk)
{
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    chr_arm(wk, PL05_ATCK_LEGION_AIR);
    scr_pos(wk);
    wk->spd[0] = chr_obj_fwd(wk, 15.0f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 6.428571f;
    wk->acc[1] = rnd_gravity();
    wk->pos[1] = shl05_02_y2[idx(wk)];
    wk->timer = shl05_02_time2[idx(wk)];
    set_anim(wk, PL05_OB_FLY);
}
static void wait2(Work* wk)
{
    // Tested on the launching call too, unlike in wait1.
    if (owner_busy(wk)) {
        free_now(wk);
        return;
    }
    // Here the timer is lowered before the test, so index 1 waits 8 calls and launches on the 9th.
    // That call only sets the speeds; fly2 starts moving on the next.
    if (--wk->timer >= 0) return;
    const FlySpd& f = shl05_02_fly_spd[idx(wk)];
    wk->routine_no[1] = 1;
    wk->disp_on = 1;
    wk->spd[1] = f.spd_y;
    wk->acc[1] = f.acc_y;
}
static void burst_at(Work* wk, f32 up)
{
    const f32 pos[3] = {wk->pos[0], wk->pos[1] + up, wk->pos[2]};
    burst_set(wk, pos, 1, 0xC9);
}
static void fly2(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_x_ck(wk)) {
        free_now(wk);
        return;
    }
    if (wk->struck) {
        burst_at(wk, 17.142857f);
        free_now(wk);
        return;
    }
    // hit_flag is not tested, so a flyer passes on through what it hits and goes only when struck
    // or out of view.
    hit_work_set(wk);
}
static void (*const shl05_02_2_jmp[])(Work*) = {wait2, fly2};
static void move2(Work* wk)
{
    CHR_PICK(shl05_02_2_jmp, wk->routine_no[1], free_now)(wk);
}
static void init6(Work* wk)
{
    wk->prio_bucket = 0;
    chr_arm(wk, PL05_ATCK_FORM_A_H);
    scr_pos(wk);
    wk->pos[1] = chr_owner(wk)->floor_y + 377.14285f;
    wk->spd[0] = chr_obj_fwd(wk, 14.166666f);
    wk->acc[0] = 0.0f;
    // The dive levels out after about 30 steps, some 155 below its start and so about 222 above
    // the floor, then turns into a climb.
    wk->spd[1] = -10.178571f;
    wk->acc[1] = 0.3348214f;
    set_anim(wk, PL05_OB_FLY);
}

/* ---- variant 4: the stand-by soldier behind the owner ------------------------------------ */
static void master_pos(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    // Copied before chr_obj_fwd uses it, so the soldier changes sides as soon as the owner turns.
    wk->facing = o->face;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, -56.666664f);
    wk->pos[1] = o->pos[1] + 107.14285f;
}
static void init4(Work* wk)
{
    wk->prio_bucket = 0;
    master_pos(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    Local* l = local(chr_owner(wk));
    // Both bytes must be set before the first wait4: an old fire would launch the soldier at once,
    // and a zero standby would free it.
    l->fire = 0;
    l->standby = 0xFF;
    box(wk, 56, 56, 80, 32);
    set_anim(wk, PL05_OB_STANDBY);
}
static void wait4(Work* wk)
{
    master_pos(wk);
    pl_char_move(wk);
    PlayerWork* o = chr_owner(wk);
    Local* l = local(o);
    // Tested before the dismissals, so a launch wins over them. The soldier is armed only here,
    // and from now on it no longer follows the owner.
    if (l->fire) {
        wk->routine_no[1] = 1;
        l->fire = 1;
        chr_arm(wk, PL05_ATCK_FORM_B);
        wk->spd[0] = chr_obj_fwd(wk, 15.208333f);
        wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
        set_anim(wk, PL05_OB_FIRE);
        pl_voice_req(wk, 33);
        return;
    }
    if (!o->disp_on || o->vital <= 0 || !l->standby) free_now(wk);
}
static void fly4(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) {
        free_now(wk);
        return;
    }
    // Unlike the wave's flyers, this one ends at its first contact, whether it hits or is struck.
    if (wk->hit_flag || wk->struck) {
        burst_at(wk, 0.0f);
        free_now(wk);
        return;
    }
    hit_work_set(wk);
}
static void (*const shl05_02_4_jmp[])(Work*) = {wait4, fly4};
static void move4(Work* wk)
{
    CHR_PICK(shl05_02_4_jmp, wk->routine_no[1], free_now)(wk);
}

/* ---- variant 5: the entrance mount, carrying its rider ----------------------------------- */
static void init5(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->disp_on = 1;
    wk->prio_bucket = 0;
    box(wk, 64, 16, 96, 96);
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->timer = 48;
    wk->spd[0] = chr_obj_fwd(wk, 10.0f);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    shadow_on(wk);
    set_anim(wk, PL05_OB_RUN);
}
static void run5(Work* wk)
{
    wk->disp_on = 1;
    // The phase changes on the 48th call, which still moves, so the mount covers 480 units before
    // go5 makes the first view test.
    if (--wk->timer <= 0) wk->routine_no[1] = 1;
    motion_x(wk);
    pl_char_move(wk);
}
static void go5(Work* wk)
{
    motion_x(wk);
    pl_char_move(wk);
    hit_in_view(wk);
}
static void (*const shl05_02_5_jmp[])(Work*) = {run5, go5};
static void move5(Work* wk)
{
    CHR_PICK(shl05_02_5_jmp, wk->routine_no[1], free_now)(wk);
    // The handler may just have ended the mount, and the rider must not be placed by it then.
    if (wk->routine_no[0] != 1) return;
    PlayerWork* o = chr_owner(wk);
    if (!local(o)->riding) return;
    // Overrides the owner's position on each move while riding is set. Flags 4 and 5 both pick row
    // 2, about 66.7 above the mount.
    o->pos[0] = wk->pos[0] + chr_obj_fwd(wk, 26.666666f);
    o->pos[1] = wk->pos[1] + CHR_ROW(shl05_02_ride_y, wk->frame.flag / 2u);
}

/* ---- the phases ------------------------------------------------------------------------- */
static void (*const shl05_02_init_jmp[])(Work*) = {init0, init1, init2, free_now,
                                                   init4, init5, init6};
// Indexed by param like the init table; slot 3 has no soldier and ends at once. Variant 6 has a
// single phase, so fly2 stands here directly.
static void (*const shl05_02_move_jmp[])(Work*) = {move0, move1, move2, free_now,
                                                   move4, move5, fly2};

static void shl05_02_init(Work* wk)
{
    chr_obj_init(wk);
    // Set before the variant's init, so that init1 and init2 can hide their soldiers again.
    wk->disp_on = 1;
    CHR_PICK(shl05_02_init_jmp, wk->param, free_now)(wk);
}
static void shl05_02_move(Work* wk)
{
    CHR_PICK(shl05_02_move_jmp, wk->param, free_now)(wk);
}
static void (*const shl05_02_jmp[])(Work*) = {
    shl05_02_init, /* 0 */
    shl05_02_move, /* 1 */
    free_now,      /* 2 end */
    chr_obj_free,  /* 3 */
};

Work* shl05_02_set(PlayerWork* p, s32 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl05_02_main, OBJ_SHL05_02, (u8)variant);
}

void shl05_02_legion_set(PlayerWork* p)
{
    // The flyers are made first. When one cannot be made, the break leaves only the inner loop, so
    // the ground soldiers are still tried.
    for (u8 v : {u8(SOLDIER_AIR), u8(SOLDIER_GROUND)})
        for (u8 i = 0; i < LEGION_EACH; i++) {
            Work* wk = shl05_02_set(p, v);
            if (!wk) break;
            // Set only after creation, so init1 and init2 must not run before this line, or they
            // would read the wrong table row.
            wk->param2 = i;
        }
}

void shl05_02_main(Work* wk)
{
    CHR_PICK(shl05_02_jmp, wk->routine_no[0], free_now)(wk);
}
} /* namespace pl05 */
} /* namespace GAME_NS */
