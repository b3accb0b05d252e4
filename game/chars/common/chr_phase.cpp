/* The kit's phases and signals: arming, motion, the animation's signals and waits, the
   floor, the starts and ends of a move, the hyper timers. */
#include "game/chars/common/chr_phase.h"

#include "game/chars/common/chr_obj.h"
#include "game/data_block.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
// Supplies the small steps from which a move's phases are built: arm an attack, play the
// animation, read the signals its frames carry, move, land and return to neutral. Signals are
// bytes of the current frame, and most readers zero what they take, so each fires once and the
// order of readers matters. Waits also look at bit 0x80 of what pl_char_move returned, the
// animation's end, so that a signal that never comes cannot hold a move forever. The hyper helpers
// return 0 once they have already sent the fighter to neutral, and the caller must then stop.
void chr_arm(Work* w, u8 atck)
{
    w->atck_no = atck;
    w->hit_flag = 0;
    // Not every work has a hit record; without one only the number and hit result are set.
    if (HitWork* h = hit_w(w)) {
        h->atck_flag = 0;
        h->hit_wk = nullptr; /* the work the last attack hit */
    }
    // Every arming counts, so a move that arms again on later frames adds one each time.
    vs_sys_work.atck_cnt[w->side & 1]++;
}

s32 chr_trigger_arm(Work* w, u16 atck_flag)
{
    const u8 atck = w->frame.trigger;
    if (!atck) return 0;
    // Consumed, or a frame shown for several steps would arm the attack on each of them.
    w->frame.trigger = 0;
    chr_arm(w, atck);
    // After chr_arm, which zeroes the flags.
    if (atck_flag)
        if (HitWork* h = hit_w(w)) h->atck_flag = atck_flag;
    return 1;
}

s32 chr_rehit(PlayerWork* p, u8* left)
{
    // left holds two allowances, and either one at 0 stops all further arming.
    if (!left[0] || !left[1] || !p->frame.jump) return 0;
    const u8 atck = p->frame.jump;
    p->frame.jump = 0;
    if (p->hit_flag) {
        // Bit 0 of the hit result picks the second allowance, otherwise the first is charged; a
        // miss costs nothing. The count drops before the test, so 3 allows two more armings: 3 to
        // 2 arms, 2 to 1 arms, 1 to 0 refuses.
        u8& n = left[(p->hit_flag & 1) ? 1 : 0];
        if (--n == 0) return 0;
    }
    chr_arm(p, atck);
    return 1;
}

void chr_motion_x(Work* w)
{
    // Position first, then speed: speed 4 with acceleration -1 moves 4, 3, 2. Swapping the two
    // would lose the first full step.
    w->pos[0] += w->spd[0];
    w->spd[0] += w->acc[0];
}

void chr_motion_y(Work* w)
{
    w->pos[1] += w->spd[1];
    w->spd[1] += w->acc[1];
}

void chr_motion(Work* w)
{
    chr_motion_x(w);
    chr_motion_y(w);
}

void chr_motion_floor(PlayerWork* p)
{
    chr_motion(p);
    // Only the height is held; speed and posture stay, so the landing itself is left to a step
    // such as chr_floor_snap, which accepts a height equal to the floor.
    if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
}

s32 chr_reversed(f32 before, f32 now)
{
    // Strict: 3 to -1 is a reversal, but 3 to 0 and 0 to -1 are not.
    return before * now < 0.0f;
}

s32 chr_braked(f32 acc, f32 spd)
{
    // True once braking is over: with acceleration -1, speeds 2 and 1 give 0, speed 0 or -1 gives
    // 1. With no acceleration a moving work never passes.
    return spd == 0.0f || acc * spd > 0.0f;
}

u8 chr_sw_lv(Work* w)
{
    // The result indexes two-entry choices such as chr_shot_start's rows, so a level out of range
    // is logged and read as 0.
    if (w->sw_lv < 2) return w->sw_lv;
    chr_index_fault("sw_lv", w->sw_lv, 2, false);
    return 0;
}

f32 chr_fwd(const PlayerWork* p, f32 x)
{
    return p->face ? x : -x;
}

f32 chr_obj_fwd(const Work* w, f32 x)
{
    return w->facing ? x : -x;
}

void chr_turn(PlayerWork* p, u8 rule)
{
    p->face ^= 1;
    if (rule == TURN_FACE) return;
    // TURN_SHOWN flips the shown side by itself, keeping any difference from face; other rules
    // copy face. From face 1 and facing 0, the first gives facing 1, the second 0.
    p->facing = static_cast<s16>(rule == TURN_SHOWN ? p->facing ^ 1 : p->face);
}

void chr_speeds_clr(Work* w)
{
    for (int i = 0; i < 3; i++) w->spd[i] = w->acc[i] = 0.0f;
}

void chr_motion_scale(Work* w, f32 x, f32 y, f32 z)
{
    const f32 f[3] = {x, y, z};
    for (int i = 0; i < 3; i++) {
        // Scaling speed and acceleration alike shrinks the whole path by that factor over the same
        // time.
        w->spd[i] *= f[i];
        w->acc[i] *= f[i];
    }
}

void chr_armor_brake(PlayerWork* p, s32 side)
{
    // Fast motion is halved per call, keeping its direction and acceleration; once within the
    // limit, side alone sets the direction at a constant speed. From 10: 5, 2.5, then 3.33 toward
    // side.
    if (p->spd[0] > 3.3333333f || p->spd[0] < -3.3333333f) {
        p->spd[0] *= 0.5f;
        return;
    }
    p->spd[0] = side ? 3.3333333f : -3.3333333f;
    p->acc[0] = 0.0f;
}

void chr_step_flag(PlayerWork* p)
{
    if (!p->frame.flag) return;
    p->pos[0] += chr_fwd(p, p->frame.flag * 1.6666666f);
    p->frame.flag = 0;
}

void chr_step_byte(PlayerWork* p)
{
    const u8 b = p->frame.jump;
    // Values with bit 7 are left unconsumed for another reader. A byte of 6 moves 10 units
    // forward.
    if (b == 0 || (b & 0x80)) return;
    p->pos[0] += chr_fwd(p, b * 1.6666666f);
    p->frame.jump = 0;
}

s32 chr_sig(Work* w)
{
    // Takes any value, bit 7 or not. A move that tells the two kinds apart must use chr_sig_pos
    // and chr_sig2, each of which leaves the other's signal in place.
    if (!w->frame.flag) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_sig_pos(Work* w)
{
    if (!w->frame.flag || (w->frame.flag & 0x80)) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_sig2(Work* w)
{
    if (!(w->frame.flag & 0x80)) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_cue(Work* w)
{
    if (!w->frame.jump) return 0;
    w->frame.jump = 0;
    return 1;
}

/* The guard's end of a wait, logged with the address it names (a frame record of the data, or
   the frame byte the wait read); 1. */
static s32 guard_end(u32 at)
{
    data_fault("anim: a move's wait ran to its animation's end without its signal", at);
    return 1;
}

/* The guard's end of a wait on the action flag, named by the frame shown. */
static s32 chr_guard_end(const Work* w)
{
    return guard_end(w->frame_ptr.addr());
}

s32 chr_wait_flag(Work* w, u8 moved)
{
    // The signal is tested before the end, so one on the last frame is taken normally. Both cases
    // return 1 and the caller goes on the same way.
    if (chr_sig(w)) return 1;
    return (moved & 0x80) ? chr_guard_end(w) : 0;
}

s32 chr_sig_or_end(u8* byte, u8 moved)
{
    if (*byte) {
        *byte = 0;
        return 1;
    }
    return (moved & 0x80) ? guard_end(Cptr<u8>::narrow(byte)) : 0;
}

s32 chr_wait_flag_step(Work* w)
{
    // Tested before the step: a signal on the frame this step reaches is seen on the next call.
    if (chr_sig(w)) return 1;
    return (pl_char_move(w) & 0x80) ? chr_guard_end(w) : 0;
}

s32 chr_wait_flag_clear(Work* w, bool test_first)
{
    // With test_first a clear flag returns without playing a step, and a flag that clears during
    // the step is noticed one call later; otherwise it is noticed at once.
    if (test_first && !w->frame.flag) return 1;
    const u8 moved = pl_char_move(w);
    if (!test_first && !w->frame.flag) return 1;
    return (moved & 0x80) ? chr_guard_end(w) : 0;
}

s32 chr_flag_held(const Work* w, u8 moved)
{
    // Reads without consuming, so it stays true for as long as the frame carries the flag.
    return w->frame.flag && !(moved & 0x80);
}

s32 chr_spin_turn(Work* w, u8* st)
{
    // SPIN_MARK chooses which byte marks a turn.
    if ((*st & SPIN_MARK) ? chr_cue(w) : chr_sig2(w)) {
        *st |= SPIN_SIG;
        return 1;
    }
    // Fallback for an animation without the mark: chr_spin_step left SPIN_LOOP at its end, and
    // that counts as one turn.
    if (!(*st & SPIN_LOOP)) return 0;
    *st &= static_cast<u8>(~SPIN_LOOP);
    return 1;
}

void chr_spin_step(u8 moved, u8* st)
{
    if (!(moved & 0x80)) return;
    // A lap that gave its signal has been counted already, so only an unsignalled lap leaves
    // SPIN_LOOP. Either way SPIN_SIG is cleared for the next lap.
    if (!(*st & SPIN_SIG)) *st |= SPIN_LOOP;
    *st &= static_cast<u8>(~SPIN_SIG);
}

s32 chr_floor_snap(PlayerWork* p)
{
    // Speeds are not touched; a caller that must stop clears them itself.
    if (p->pos[1] > p->floor_y) return 0;
    p->pos[1] = p->floor_y;
    p->posture = 0;
    pl_land_ef_set(p);
    return 1;
}

void chr_land(PlayerWork* p, u8 posture, u8 rule)
{
    // Height is not tested: the caller has already decided that this is the landing.
    p->pos[1] = p->floor_y;
    p->posture = posture;
    if (rule & LAND_STOP) chr_speeds_clr(p);
    if (rule & LAND_STOP_Y) p->spd[1] = p->acc[1] = 0.0f;
    if (rule & LAND_DUST) pl_land_ef_set(p);
}

void chr_floor_hold(PlayerWork* p)
{
    chr_obj_land(p, p->floor_y, OBJ_LAND_STOP_Y);
}

void chr_sp_start(PlayerWork* p, s32 gauge, bool ground)
{
    pl_dir_set(p);
    pl_sp_ef_set(p);
    if (gauge) pl_gauge_add(p, gauge);
    // An air start keeps its height and posture.
    if (!ground) return;
    p->pos[1] = p->floor_y;
    p->posture = 0;
}

void chr_sp_stand_set(PlayerWork* p, u8 rule)
{
    chr_speeds_clr(p);
    p->sjump = 0;
    p->posture = 0;
    p->pos[1] = p->floor_y;
    pl_dir_set(p);
    if (rule & SP_STAND_PAL) pl_color_set(p, 0);
    if (rule & SP_STAND_FLASH) pl_sp_ef_set(p);
}

void chr_stand_stop(PlayerWork* p)
{
    chr_speeds_clr(p);
    pl_stand_ret(p);
}

s32 chr_play_stand(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return 0;
    pl_stand_ret(p);
    return 1;
}

void chr_neutral(PlayerWork* p)
{
    // Posture 2 is the air: a move ending there must fall, not stand.
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}

void chr_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    const u32 n = anim_frame_cnt(w, set, no, false);
    // Frame 0 passes even when the count is 0. Of 5 frames, 4 is accepted, while 5 is logged and
    // starts from 0.
    if (frame && frame >= n) {
        chr_index_fault("animation frame", frame, n, false);
        frame = 0;
    }
    pl_char_set2(w, set, no, frame);
}

void chr_ef_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    const u32 n = anim_frame_cnt(w, set, no, true);
    if (frame && frame >= n) {
        chr_index_fault("effect animation frame", frame, n, false);
        frame = 0;
    }
    ef_char_set2(w, set, no, frame);
}

void chr_delay_freeze(PlayerWork* p)
{
    if (p->team_move != 6) return;
    p->freeze_move = 0xFF;
    p->freeze_move_time = 16;
}

void chr_freeze_keep(PlayerWork* p)
{
    // Sets the time outright: after chr_delay_freeze's 16 a call brings it down to 2, and for any
    // team_move but 6 to 0.
    p->freeze_move_time = p->team_move == 6 ? 2 : 0;
}

void chr_freeze_clr(PlayerWork* p)
{
    p->freeze_move = p->freeze_move_time = 0;
}

void chr_hyper_keep(PlayerWork* p)
{
    p->delay_time = 2;
    p->hyper_show_time = 5;
}

void chr_hyper_close(PlayerWork* p)
{
    p->delay_on = p->delay_time = 0;
    p->hyper_show = p->hyper_show_time = 0;
}

/* A start that made nothing: kinds with no start of their own go on (1), the others end the
   move (0), the levels already spent. */
static s32 hyper_refused(PlayerWork* p)
{
    const u8 k = p->team_move;
    // Values 0, 1, 2 and 4 go to neutral; 3 and those from 5 up carry on as if started.
    if (k > 2 && k != 4) return 1;
    chr_neutral(p);
    return 0;
}

s32 chr_hyper_start(PlayerWork* p, f32 ox, f32 oy, s32 levels)
{
    // Cleared before the start, whether or not it succeeds; chr_hyper_flash leaves the freeze
    // alone.
    chr_freeze_clr(p);
    const f32 ofs[2] = {ox, oy};
    if (pl_hyper_start(p, ofs, levels)) return 1;
    return hyper_refused(p);
}

s32 chr_hyper_flash(PlayerWork* p, f32 ox, f32 oy, s32 levels)
{
    const f32 ofs[2] = {ox, oy};
    if (pl_hyper_flash(p, ofs, levels)) return 1;
    return hyper_refused(p);
}

s32 chr_snap_start(PlayerWork* p, f32 ox, f32 oy)
{
    const f32 ofs[2] = {ox, oy};
    if (pl_snap_flash(p, ofs)) return 1;
    chr_neutral(p);
    return 0;
}

void chr_blow_flash(PlayerWork* p, f32 oy)
{
    pl_se_req(p, (Rnd() & 1) ? 0 : 1);
    // Spreads the mark up to about 211.7 units sideways (127 x 5/3) and 135 vertically (63 x
    // 15/7), each to either side by its own draw.
    f32 dx = static_cast<f32>(Rnd() & 127) * (5.0f / 3.0f);
    f32 dy = static_cast<f32>(Rnd() & 63) * (15.0f / 7.0f);
    if (Rnd() & 1) dx = -dx;
    if (Rnd() & 1) dy = -dy;
    const f32 at[3] = {p->pos[0] + dx, p->pos[1] + oy + dy, p->pos[2]};
    hitmark_set1(at, p->facing, 1, 0);
}

s32 chr_slow_hold()
{
    // The mask is a pattern of 16 steps, lowest bit first, repeating: with mask 5, steps 0, 2, 16
    // and 18 give 1.
    return (vs_sys_work.slow_mask >> (vs_sys_work.slow_step & 15)) & 1;
}

void chr_hyper_init(PlayerWork* p, u8 atck, u8 set, u8 no, u8 rule)
{
    chr_delay_freeze(p);
    if (rule & HYI_STILL) chr_speeds_clr(p);
    if (rule & HYI_STILL_Y) p->spd[1] = p->acc[1] = 0.0f;
    // The two flash rules differ only in coming before or after the turn to the opponent; giving
    // both makes the effect twice.
    if (rule & HYI_FLASH_FIRST) pl_sp_ef_set(p);
    if (rule & HYI_FACE) pl_dir_set(p);
    if (rule & HYI_FLASH) pl_sp_ef_set(p);
    if (rule & HYI_FLOOR_Y) p->pos[1] = p->floor_y;
    if (rule & HYI_POSTURE) p->posture = 0;
    chr_arm(p, atck);
    pl_char_set(p, set, no);
}

void chr_push_x(PlayerWork* p, f32 add)
{
    // Adds in the direction of travel: speed -4 with 2 becomes -6. A still fighter is pushed the
    // way it faces.
    if (p->spd[0] > 0.0f)
        p->spd[0] += add;
    else if (p->spd[0] < 0.0f)
        p->spd[0] -= add;
    else
        p->spd[0] = chr_fwd(p, add);
    p->acc[0] = 0.0f;
}

void chr_jump_floor(PlayerWork* p)
{
    if (p->posture != 2) return;
    pl_jump_move(p);
    if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
}

void chr_air_hang(PlayerWork* p, u8 rule)
{
    p->spd[0] *= (rule & AIR_HANG_X8) ? 0.125f : 0.0625f;
    p->spd[1] *= (rule & AIR_HANG_Y16) ? 0.0625f : 0.125f;
    if (rule & AIR_HANG_NO_GRAVITY) {
        p->acc[1] = 0.0f;
    } else {
        // 1/64 is 1/8 squared: with the default 1/8 on vertical speed, the rise keeps nearly its
        // height but takes about eight times as long. The factors multiply what is there, so a
        // second call slows the fighter again.
        p->acc[1] *= 0.015625f;
    }
    p->acc[0] = 0.0f;
}
} /* namespace GAME_NS */
