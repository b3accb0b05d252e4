/* Character 0x38's three warriors: they drop in around the fighter for its sword hyper, the
   storm and its win poses, wait as the move runs, and leave; in the storm, once the launch
   hit clean, they dash twice through the opponent it hit, and the one that finds the others
   done shows the closing blow on the opponent. While they live they keep the fighter's shot
   gate and its team-call lock up. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl38.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl38 {
// Runs each warrior as its own pool object through nested state words: routine_no[0] picks set-up,
// run or end, [1] picks drop-in, wait, exit or attack, [2] the step inside that, and [3] the stage
// of a dash. Shl38_01_set must come first, since it stores the variant that selects the tables and
// the wait handler. The warriors hold no links to one another; they coordinate through the
// fighter's sword switch, read as the signal to attack and later raised by those that finish
// dashing. A finished warrior is marked by warrior_end and freed by main on a later call.
enum { W_IN, W_WAIT, W_OUT, W_ATCK };
enum { A_INIT, A_MOVE, A_HOLD, A_THROW };
enum { T_SET, T_FLY, T_END, T_CLOSE };
enum { WARRIOR_FREE_MIN = 14 };

/* A warrior's words. */
struct WarriorWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink target; /* the opponent the attack goes through */
    /*0x0C*/ s8 kept_sort;
    /*0x0D*/ u8 pad[3];
};
static_assert(sizeof(WarriorWords) == 16);

// Scale factors from the tables' design units to position units, one per axis, so a height of 96
// becomes about 205.7. Table values must be scaled before they are added to pos or spd.
static constexpr f32 KX = 5.0f / 3.0f, KY = 15.0f / 7.0f;

/* {final x offset, start x shift} by variant x 3 + warrior, design units. */
static const s16 shl38_01_pos_tbl[15][2] = {
    {64, -256},  {-24, 256}, {88, 512},  /* variant 0 */
    {80, -256},  {80, 256},  {16, 512},  /* 1 */
    {-16, -256}, {68, 256},  {26, 512},  /* 2 */
    {-64, -256}, {-32, 256}, {-96, 512}, /* 3 */
    {-16, -256}, {68, 256},  {26, 512},  /* 4 */
};
/* Screen boxes (up, down, front, back) by warrior. */
static const u8 shl38_01_box_tbl[3][4] = {{112, 0, 112, 112}, {112, 0, 96, 64}, {112, 0, 80, 112}};
static const s16 shl38_01_spd_anim[3] = {3, 9, 15};
/* {animation, sort byte, kept sort byte} by warrior x 5 + variant. */
static const s16 shl38_01_anim_tbl[15][3] = {
    {4, -1, -1}, {5, -1, -1}, {7, 1, 1},  {8, 1, 1},  {22, 1, 1},
    {10, 1, 1},  {11, 1, 1},  {13, 1, 1}, {14, 1, 1}, {23, 1, 1},
    {16, 1, 1},  {17, 1, 1},  {19, 1, 1}, {20, 1, 1}, {24, 1, 1},
};
/* The attack by warrior: screen box, reverse flag, animation, speed (design units). */
struct AtckRow {
    u8 box[4];
    u8 reverse, pad0;
    u8 anim, pad1;
    f32 spd[2];
};
static_assert(sizeof(AtckRow) == 16);
static const AtckRow shl38_01_atck_tbl[3] = {
    {{112, 0, 112, 112}, 0, 0, 6, 0, {-16.0f, 4.0f}},
    {{112, 0, 96, 64}, 0, 0, 12, 0, {-4.0f, 16.0f}},
    {{112, 0, 112, 112}, 1, 0, 18, 0, {-16.0f, 6.0f}},
};
// Calls that throw_set lets pass before the first dash. Warriors that leave the hold together
// start in the order 1, 0, 2, each 16 frames after the one before.
static const s16 shl38_01_atck_timer[3] = {22, 6, 38};
/* The passes' starts from the target by warrior, four picks by Rnd & 3 (design units). */
static const s16 shl38_01_atck_ofs[3][4][2] = {
    {{416, -64}, {416, -64}, {416, -96}, {416, -96}},
    {{32, -384}, {-32, -384}, {64, -384}, {-64, -384}},
    {{416, -128}, {416, -128}, {416, -160}, {416, -160}},
};
static const s16 shl38_01_atck_voice[3] = {27, 26, 25};
static const s16 shl38_01_atck_anim[3] = {3, 9, 15};

static WarriorWords* ww(Work* wk)
{
    return chr_lw<WarriorWords>(wk);
}
// Mirrors a horizontal amount by the work's current facing, so any change to facing has to come
// before the call.
static f32 fx(const Work* w, f32 x)
{
    return w->facing ? -x : x;
}
// An index past the last warrior falls back to 0, which keeps the table lookups in bounds; variant
// does the same for its five values.
static u32 warrior(const Work* wk)
{
    return wk->param <= 2 ? wk->param : 0;
}
static u32 variant(const Work* wk)
{
    return wk->param2 <= 4 ? wk->param2 : 0;
}
static const s16* pos_row(const Work* wk)
{
    return shl38_01_pos_tbl[variant(wk) * 3 + warrior(wk)];
}
// The result may be null, so callers test it before they read or raise the count.
static s8* done_cnt(Work* wk)
{
    return reinterpret_cast<s8*>(chr_owner_local(wk, LOCAL_SWORD_SW));
}

// Returns the last warrior made, or null if there were too few free works or the first could not
// be made. If the pool fails part way, the warriors already made stay alive and run.
Work* Shl38_01_set(PlayerWork* p, s32, s32 variant_no)
{
    if (work_rest_cnt < WARRIOR_FREE_MIN) return nullptr;
    Work* last = nullptr;
    for (u8 i = 0; i < 3; i++) {
        Work* wk =
            chr_obj_set(p, nullptr, 2, 0, shl38_01_main, static_cast<u16>(OBJ_WARRIOR + i), i);
        if (!wk) break;
        wk->param2 = static_cast<u8>(variant_no);
        last = wk;
    }
    // Zero is the value on which wait_storm keeps waiting, so a value left from an earlier use
    // cannot send the new warriors off at once.
    local(p)->sword_sw = 0;
    return last;
}

/* The warrior done: hidden, then returned to the pool once the match is not frozen. */
static void warrior_end(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[0] = 2;
}

static void next_out(Work* wk)
{
    wk->routine_no[1] = W_OUT;
    wk->routine_no[2] = 0;
}

static void w_init(Work* wk)
{
    chr_obj_init(wk);
    const u8* b = shl38_01_box_tbl[warrior(wk)];
    wk->box_top = b[0];
    wk->box_bottom = b[1];
    wk->box_front = b[2];
    wk->box_back = b[3];
    // Variant 3 skips the drop-in and appears directly in its waiting pose.
    wk->routine_no[1] = variant(wk) == 3 ? W_WAIT : W_IN;
    wk->routine_no[2] = 0;
    wk->disp_on = 0;
}

// Drops the warrior along a straight line that takes 32 steps to reach its place beside the
// fighter, then hands over to the wait. The set-up call places it without moving it.
static void w_in(Work* wk)
{
    const Work* o = wk->owner;
    const PlayerWork* op = chr_owner(wk);
    const f32 floor = op ? op->floor_y : o->pos[1];
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->disp_on = 1;
        const s16* r = pos_row(wk);
        // The start is the final offset plus the shift, and the speed takes the shift back over 32
        // steps. For variant 0, warrior 0, facing 0: (64 - 256) * 5/3 = -320, and 32 steps of
        // 13.33 bring it to +106.67, which is 64 * 5/3.
        wk->pos[0] = o->pos[0] + fx(wk, (r[0] + r[1]) * KX);
        wk->pos[1] = o->pos[1] + 480.0f * KY;
        wk->spd[0] = fx(wk, -r[1] * KX / 32.0f);
        wk->spd[1] = -480.0f * KY / 32.0f;
        wk->acc[0] = wk->acc[1] = 0.0f;
        wk->timer = 0;
        pl_char_set(wk, PL38_SET_CMD, static_cast<u32>(shl38_01_spd_anim[warrior(wk)]));
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    // The test is strict, so a warrior exactly on the floor takes one more step before it is put
    // back on the floor height.
    if (!(wk->pos[1] < floor)) return;
    wk->pos[1] = floor;
    chr_speeds_clr(wk);
    wk->routine_no[1] = W_WAIT;
    wk->routine_no[2] = 0;
}

static bool owner_in(const Work* o, u8 act)
{
    const PlayerWork* p = chr_fighter(const_cast<Work*>(o));
    return p && p->routine_no[1] == 0 && p->act == act;
}
// Puts the warrior on the fighter's own position, without the table offset; w_out relies on this
// when it adds the offset back.
static void follow(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->prio_bucket = wk->owner->prio_bucket;
}

static void wait_sword(Work* wk)
{
    if (!owner_in(wk->owner, ACT_HYPER)) {
        next_out(wk);
        return;
    }
    follow(wk);
    wk->sort_key = ww(wk)->kept_sort;
    // The animation advances only on calls where the fighter's current frame has a trigger, so the
    // fighter's frames pace the warrior's.
    if (wk->owner->frame.trigger) pl_char_move(wk);
}
static void atck_step(Work* wk);
// Polls the sword switch: zero waits, a negative value sends the warrior away, and a positive one
// starts the attack on the fighter that the owner's hit record names. With no such fighter the
// warrior leaves too.
static void wait_storm(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!owner_in(wk->owner, ACT_HYPER) || !p) {
        next_out(wk);
        return;
    }
    const s8 r = local(p)->sword_sw;
    if (r == 0) return;
    if (r < 0) {
        next_out(wk);
        return;
    }
    const HitWork* h = hit_w(p);
    PlayerWork* t = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!t) {
        next_out(wk);
        return;
    }
    // A target that is not at team position 0 does not cancel the attack; the warrior stays in
    // this state and tests again on the next call.
    if (t->team_pos != 0) return;
    chr_link_set(&ww(wk)->target, t);
    wk->routine_no[1] = W_ATCK;
    wk->routine_no[2] = A_INIT;
    // Runs the attack's first step in this same call, so no frame is spent between the wait and
    // the launch.
    atck_step(wk);
}
static void wait_pose(Work* wk)
{
    if (!owner_in(wk->owner, ACT_HYPER) && !owner_in(wk->owner, ACT_WIN)) {
        next_out(wk);
        return;
    }
    follow(wk);
    wk->sort_key = ww(wk)->kept_sort;
}
static void wait3(Work* wk)
{
    const Work* o = wk->owner;
    if (o->routine_no[1] != 1) {
        // Only warrior 0 asks for the voice, here and below, so the three leaving together do not
        // request it three times.
        if (warrior(wk) == 0) pl_voice_req(wk->owner, 27);
        next_out(wk);
        return;
    }
    follow(wk);
    pl_char_move(wk);
    if (!o->frame.flag) return;
    if (warrior(wk) == 2) {
        pl_char_set(wk, PL38_SET_CMD, PL38_CMD_WARRIOR_SWITCH);
        // Step 2 takes this warrior out of the wait handlers: w_wait then plays the switch
        // animation to its end before sending it out.
        wk->routine_no[2] = 2;
        return;
    }
    if (warrior(wk) == 0) pl_voice_req(wk->owner, 27);
    next_out(wk);
}
static WorkFn* const shl38_01_wait_jmp[5] = {wait_sword, wait_storm, wait_pose, wait3, wait_pose};

static void w_wait(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->disp_on = 1;
        follow(wk);
        // This table is ordered by warrior first, unlike the position table. Warrior 2 with
        // variant 3 reads row 2 * 5 + 3 = 13, animation 20, while its position row is 3 * 3 + 2 =
        // 11.
        const s16* a = shl38_01_anim_tbl[warrior(wk) * 5 + variant(wk)];
        pl_char_set(wk, PL38_SET_CMD, static_cast<u32>(a[0]));
        wk->sort_key = static_cast<s8>(a[1]);
        ww(wk)->kept_sort = static_cast<s8>(a[2]);
    }
    if (wk->routine_no[2] == 1) {
        shl38_01_wait_jmp[variant(wk)](wk);
        return;
    }
    if (pl_char_move(wk) & 0x80) next_out(wk);
}

static void w_out(Work* wk)
{
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->timer2 = 50;
        const s16* r = pos_row(wk);
        // The wait left the warrior on the fighter's position, so the offset is restored before it
        // flies up and back towards the side its start shift lies on.
        wk->pos[0] += fx(wk, r[0] * KX);
        wk->spd[0] = fx(wk, r[1] * KX / 32.0f);
        wk->spd[1] = 480.0f * KY / 32.0f;
        wk->acc[0] = wk->acc[1] = 0.0f;
        pl_char_set(wk, PL38_SET_CMD, static_cast<u32>(shl38_01_spd_anim[warrior(wk)]));
        return;
    }
    if (!scr_in_x_ck(wk)) {
        warrior_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    // Bounds the exit at 51 moving calls for a warrior that is still on screen by then.
    if (--wk->timer2 < 0) warrior_end(wk);
}

/* ---- the attack ---------------------------------------------------------------------------- */
static PlayerWork* target(Work* wk)
{
    return chr_fighter(chr_link_get(&ww(wk)->target));
}
static bool left_point(Work* wk, const PlayerWork* t)
{
    const PlayerWork* o = chr_owner(wk);
    return !o || !t || o->team_pos != 0 || t->team_pos != 0;
}

static void atck_init(Work* wk)
{
    const AtckRow& r = shl38_01_atck_tbl[warrior(wk)];
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->box_top = r.box[0];
    wk->box_bottom = r.box[1];
    wk->box_front = r.box[2];
    wk->box_back = r.box[3];
    // The flip must come before the speed is set, since fx reads facing: warrior 2 has the same
    // -16 as warrior 0 but flies the other way.
    if (r.reverse) wk->facing ^= 1;
    wk->spd[0] = fx(wk, r.spd[0] * KX);
    wk->spd[1] = r.spd[1] * KY;
    wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL38_SET_CMD, r.anim);
    wk->timer = 32;
    wk->routine_no[2] = A_MOVE;
}
static void atck_move(Work* wk)
{
    wk->disp_on = scr_in_ck(wk) ? 1 : 0;
    // A slow hold returns before the timer as well as the motion, so the distance flown stays the
    // same.
    if (chr_slow_hold()) return;
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer >= 0) return;
    wk->routine_no[2] = A_HOLD;
    wk->timer = shl38_01_atck_timer[warrior(wk)];
    // Allows two passes: throw_fly lowers this to 0 after the first and to -1 after the second,
    // which ends the dashes.
    wk->timer2 = 1;
}
// Waits, with no time limit of its own, for the target to rise more than 96 design units above its
// floor. The warrior ends if the target is lost, leaves routine 3 or gives up team position 0.
static void atck_hold(Work* wk)
{
    const PlayerWork* t = target(wk);
    if (!t || t->routine_no[1] != 3 || t->team_pos != 0) {
        warrior_end(wk);
        return;
    }
    if (t->pos[1] - t->floor_y > 96.0f * KY) wk->routine_no[2] = A_THROW;
}

static void throw_set(Work* wk, PlayerWork* t)
{
    if (left_point(wk, t)) {
        warrior_end(wk);
        return;
    }
    if (--wk->timer >= 0) return;
    const u32 w = warrior(wk);
    const s16* o = shl38_01_atck_ofs[w][Rnd() & 3];
    wk->routine_no[3] = T_FLY;
    const f32 dx = fx(wk, o[0] * KX), dy = o[1] * KY;
    wk->pos[0] = t->pos[0] + dx;
    wk->pos[1] = t->pos[1] + dy;
    // The speed crosses the offset in 16 steps, but the timer allows about twice that, so the
    // warrior passes through the point and out the far side. An x offset of 416 gives dx 693.3 and
    // a speed of -43.3. The target's position is read once here, so the dash does not follow it.
    wk->spd[0] = -dx / 16.0f;
    wk->spd[1] = -dy / 16.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->facing = wk->spd[0] >= 0.0f ? 1 : 0;
    wk->timer = 32;
    chr_arm(wk, w == 1 ? PL38_ATCK_WARRIOR1 : PL38_ATCK_WARRIOR);
    pl_voice_req(wk->owner, shl38_01_atck_voice[w]);
}
static void throw_fly(Work* wk, PlayerWork* t)
{
    // While the catch count runs down the warrior neither moves nor uses up its timer.
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    if (!((vs_sys_work.freeze >> (wk->side & 1)) & 1)) {
        chr_motion(wk);
        wk->timer--;
    }
    const bool on = scr_in_ck(wk) != 0;
    if (wk->timer >= 0) {
        hit_work_set(wk);
        wk->disp_on = on ? 1 : 0;
        return;
    }
    // A pass does not end while the warrior is still on screen: the timer is held at 0 and it
    // keeps flying and hitting until it has left.
    wk->timer = 0;
    if (on) {
        hit_work_set(wk);
        return;
    }
    if (left_point(wk, t)) {
        warrior_end(wk);
        return;
    }
    if (--wk->timer2 < 0) {
        wk->routine_no[3] = T_END;
        if (s8* d = done_cnt(wk)) (*d)++;
        return;
    }
    wk->timer = 2;
    wk->routine_no[3] = T_SET;
    // Turning round mirrors the next start offset, so the second pass comes from the opposite side
    // after a short wait of two calls.
    wk->facing ^= 1;
}
static void throw_end(Work* wk, PlayerWork*)
{
    const s8* d = done_cnt(wk);
    const PlayerWork* o = chr_owner(wk);
    // The count must be exactly 3 when this warrior looks, on the call after it added its own;
    // with any other value it ends without the closing blow.
    if (!d || *d != 3 || !o || !o->opp) {
        warrior_end(wk);
        return;
    }
    wk->routine_no[3] = T_CLOSE;
    wk->pos[0] = o->opp->pos[0];
    wk->pos[1] = o->opp->pos[1];
    wk->hit_class[0] = 0;
    wk->disp_on = 1;
    pl_char_set(wk, PL38_SET_CMD, static_cast<u32>(shl38_01_atck_anim[warrior(wk)]));
}
/* The closing blow plays to its end. */
static void throw_close(Work* wk, PlayerWork*)
{
    if (pl_char_move(wk) & 0x80) warrior_end(wk);
}
typedef void ThrowFn(Work* wk, PlayerWork* t);
static ThrowFn* const shl38_01_atck_throw_jmp[4] = {throw_set, throw_fly, throw_end, throw_close};
static void atck_throw(Work* wk)
{
    PlayerWork* t = target(wk);
    if (!t || t->routine_no[1] != 3) {
        // The closing blow is exempt from the target check, so it plays on even if the opponent
        // leaves routine 3 or the link is lost.
        if (wk->routine_no[3] != T_CLOSE) {
            warrior_end(wk);
            return;
        }
    }
    if (chr_slow_hold() && wk->routine_no[3] <= T_FLY) return;
    CHR_PICK(shl38_01_atck_throw_jmp, wk->routine_no[3], throw_close)(wk, t);
}
static WorkFn* const shl38_01_atck_jmp[4] = {atck_init, atck_move, atck_hold, atck_throw};
static void atck_step(Work* wk)
{
    // Set-up moves the step on to A_MOVE, so the dispatch below already flies the warrior in the
    // same call.
    if (wk->routine_no[2] == A_INIT) atck_init(wk);
    CHR_PICK(shl38_01_atck_jmp, wk->routine_no[2], warrior_end)(wk);
}

static WorkFn* const shl38_01_move_jmp[4] = {w_in, w_wait, w_out, atck_step};

void shl38_01_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    // Both locks are written again on each call, before the state is looked at, so they also hold
    // while a finished warrior waits for the freeze to end.
    if (u8* b = chr_owner_local(wk, LOCAL_SHOT_LIVE)) *b = 2;
    if (PlayerWork* o = chr_owner(wk)) o->team_lock = 2;
    switch (wk->routine_no[0]) {
    case 0:
        w_init(wk);
        return;
    case 1:
        CHR_PICK(shl38_01_move_jmp, wk->routine_no[1], warrior_end)(wk);
        return;
    default:
        if (!vs_sys_work.freeze) chr_obj_end(wk);
        return;
    }
}
} /* namespace pl38 */
} /* namespace GAME_NS */
