/* Walking, jumping, super jumps, landing and braking of the fighters, with the per-character
   movement tables. */
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/sound.h"

#include <array>

namespace GAME_NS {
// Turns rows of 1/256 design units into speeds and carries a fighter from take-off through the air
// to landing and braking. pl_jump_spd_set launches with the row picked by jump_dir and sjump,
// pl_jump_move integrates and limits the flight, pl_sjump_ctrl and pl_sjump_top_ck alter a super
// jump on the way, and the landing checks report the ground. What these steps share lives in
// PlayerWork; sjump is 0 for none, 1 from the launch and 2 past the top. Rows are mirrored by face
// as they are read.
struct WalkSpd { /* speeds toward the facing side: forward, back */
    s16 fwd, back;
};
struct JumpSpd { /* launch of one direction, x values for a fighter facing left */
    s16 vy, gy, vx, ax;
};
struct SpdLimit { /* x-speed limits in the air, for a fighter facing left */
    s16 lo, hi;
};

/* Authored default: only character 0x00's movement values are known, so every character
   moves with them until its own character file brings its table. The groups below (wall
   jump, double jump, boss forms) are the engine's own and do not depend on these rows. */
template <class T> static constexpr std::array<T, PL_CHAR_CNT> every_char(const T& v)
{
    std::array<T, PL_CHAR_CNT> a{};
    for (T& e : a) e = v;
    return a;
}
/* jump_dir + 1: straight, forward, back */
typedef std::array<JumpSpd, 3> JumpRow;
typedef std::array<std::array<s16, 2>, 3> CtrlRow; /* [direction][toward, away] */

static constexpr WalkSpd WALK_00 = {1024, -768};
// The straight jump rises at 2432/256 = 9.5 design units per frame and loses 108/256 each frame,
// so its speed stays positive for 23 moves; the super jump's 4096 and -100 give 41.
static constexpr JumpRow JUMP_00 = {
    {{2432, -108, 0, 0}, {2464, -108, -960, 6}, {2560, -108, 1056, -6}}};
static constexpr JumpRow SJUMP_00 = {
    {{4096, -100, 0, 0}, {4096, -100, -1024, 2}, {4096, -100, 1024, -2}}};
static constexpr SpdLimit JUMP_LIMIT_00 = {-1280, 1280};
static constexpr SpdLimit SJUMP_LIMIT_00 = {-1024, 1024};
static constexpr CtrlRow SJUMP_CTRL_00 = {{{-64, 8}, {-64, 8}, {-64, 8}}};

static constexpr auto walk_spd_tbl = every_char(WALK_00);
static constexpr auto walk_spd_up_tbl = every_char(WALK_00);
static constexpr auto walk_spd_armor_tbl = every_char(WALK_00);
static constexpr auto jump_spd_tbl = every_char(JUMP_00);
static constexpr auto sjump_spd_tbl = every_char(SJUMP_00);
static constexpr auto jump_limit_tbl = every_char(JUMP_LIMIT_00);
static constexpr auto jump_limit_up_tbl = every_char(JUMP_LIMIT_00);
static constexpr auto sjump_limit_tbl = every_char(SJUMP_LIMIT_00);
static constexpr auto sjump_limit_up_tbl = every_char(SJUMP_LIMIT_00);
static constexpr auto sjump_fall_tbl = every_char<s16>(-80);
static constexpr auto sjump_ctrl_tbl = every_char(SJUMP_CTRL_00);
static constexpr auto brake_acc_tbl = every_char<s16>(-160);
/* The launcher's button with down-forward: heavy punch 0x0100, heavy kick 0x0020, either
   0x0120 (the authored default of the characters whose values are not known yet). */
static constexpr std::array<u16, PL_CHAR_CNT> cmd_atck_sw_tbl = [] {
    std::array<u16, PL_CHAR_CNT> a = every_char<u16>(0x120);
    const u16 first[10] = {0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                           0x0100, 0x0120, 0x0020, 0x0100, 0x0020}; /* 0x00-0x09 */
    for (int i = 0; i < 10; i++) a[i] = first[i];
    return a;
}();

/* The hover bob: a closed loop of 40 steps in design units. */
static const s8 bob_tbl[40] = {1,  1, 1,  1,  0,  1,  0,  1,  0,  0,  0, 0,  -1, 0,
                               -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, 0,  -1,
                               0,  0, 0,  0,  1,  0,  1,  0,  1,  1,  1, 1};

f32 pl_x_conv(s32 v)
{
    return (f32)v * PL_X_UNIT / 256.0f;
}
f32 pl_y_conv(s32 v)
{
    return (f32)v * PL_Y_UNIT / 256.0f;
}
u32 pl_char_no(const PlayerWork* p)
{
    return p->kind < PL_CHAR_CNT ? p->kind : 0;
}
u16 pl_cmd_atck_sw(const PlayerWork* p)
{
    return cmd_atck_sw_tbl[pl_char_no(p)];
}

// Kinds below 0x20 have their bit in char_bit, the rest in char_bit2, so 0x2B is bit 11 of the
// second word. pl_work_init sets both.
s32 pl_wall_jump_char(const PlayerWork* p)
{
    return (p->char_bit &
            (1u << 0x05 | 1u << 0x07 | 1u << 0x0C | 1u << 0x16 | 1u << 0x1B | 1u << 0x1C)) != 0 ||
           (p->char_bit2 & (1u << (0x20 - 32) | 1u << (0x2B - 32) | 1u << (0x39 - 32))) != 0;
}
s32 pl_air_jump_char(const PlayerWork* p)
{
    return (p->char_bit & (1u << 0x05 | 1u << 0x06 | 1u << 0x08 | 1u << 0x0B | 1u << 0x16 |
                           1u << 0x1B | 1u << 0x1D | 1u << 0x1F)) != 0 ||
           (p->char_bit2 & 1u << (0x24 - 32)) != 0;
}
s32 pl_air_jump_max(const PlayerWork* p)
{
    return (p->char_bit & (1u << 0x08 | 1u << 0x1B)) ? 2 : 1;
}
s32 pl_boss_char(const PlayerWork* p)
{
    return (p->char_bit & (1u << 0x18 | 1u << 0x19 | 1u << 0x1A)) != 0;
}

static s32 armoured(const PlayerWork* p)
{
    return (p->armor & 0x80) != 0;
}
/* Direction row of the jump tables; jump_dir is -1, 0 or 1. */
static u32 dir_row(const PlayerWork* p)
{
    const u32 d = (u32)(p->jump_dir + 1);
    return d < 3 ? d : 0;
}
static u32 back_bit(const PlayerWork* p)
{
    return (p->sw_mnow & 0x0400) ? 1 : 0;
}
void pl_walk_spd_set(PlayerWork* p)
{
    const u32 c = pl_char_no(p);
    const WalkSpd& e = armoured(p) ? walk_spd_armor_tbl[c] : walk_spd_tbl[c];
    f32 v = pl_x_conv(back_bit(p) ? e.back : e.fwd);
    if (!p->face) v = -v;
    if (p->speed_up) v *= 1.25f;
    p->spd[0] = v;
    if (p->kind == 0x18 || p->kind == 0x34 || armoured(p)) {
        // The trigger is cleared as it is used, so each one shakes the screen once. While
        // frame.flag is set the walk has no x speed.
        if (p->frame.trigger) {
            p->frame.trigger = 0;
            scr_quake_set(1);
        }
        if (p->frame.flag) p->spd[0] = 0.0f;
    }
}

void pl_step_spd_set(PlayerWork* p)
{
    const f32 v = back_bit(p) ? -2.5f : 2.9166667f;
    p->spd[0] = p->face ? v : -v;
}

void pl_jump_spd_set(PlayerWork* p)
{
    const u32 c = pl_char_no(p);
    const JumpSpd& e = (p->sjump ? sjump_spd_tbl[c] : jump_spd_tbl[c])[dir_row(p)];
    // Read before the row overwrites it: a forward jump out of a dash adds the dash speed, and
    // pl_jump_move's limit then caps the sum.
    const f32 old_x = p->spd[0];
    p->spd[1] = pl_y_conv(e.vy);
    p->acc[1] = pl_y_conv(e.gy);
    p->spd[0] = pl_x_conv(e.vx);
    p->acc[0] = pl_x_conv(e.ax);
    if (p->face) {
        p->spd[0] = -p->spd[0];
        p->acc[0] = -p->acc[0];
    }
    // 1.25 times the rise against 1.5 times the gravity keeps about the same height (1.25 * 1.25 /
    // 1.5 = 1.04) in 0.83 of the time.
    if (p->speed_up && !p->sjump) {
        p->spd[1] *= 1.25f;
        p->acc[1] *= 1.5f;
        p->spd[0] *= 1.1f;
        p->acc[0] *= 1.1f;
    }
    if (p->act_old == ACT_DASH && p->jump_dir == 0) p->spd[0] += old_x;
}

void pl_jump_move(PlayerWork* p)
{
    // Until jump_moved is cleared a second call does nothing, so two callers in one frame cannot
    // advance the fighter twice.
    if (p->jump_moved) return;
    p->jump_moved = 1;
    p->pos[1] += p->spd[1];
    p->spd[1] += p->acc[1];
    const u32 c = pl_char_no(p);
    const SpdLimit& l = p->sjump ? (p->speed_up ? sjump_limit_up_tbl[c] : sjump_limit_tbl[c])
                                 : (p->speed_up ? jump_limit_up_tbl[c] : jump_limit_tbl[c]);
    f32 lo = pl_x_conv(l.lo), hi = pl_x_conv(l.hi);
    if (p->face) {
        const f32 t = lo;
        lo = -hi;
        hi = -t;
    }
    if (p->spd[0] < lo) p->spd[0] = lo;
    if (p->spd[0] > hi) p->spd[0] = hi;
    p->pos[0] += p->spd[0];
}

void pl_sjump_ctrl(PlayerWork* p)
{
    if (!p->sjump) return;
    if (p->sjump_cnt < 7) {
        p->sjump_cnt++;
        return;
    }
    if (!(p->sw_mnow & 0x0C00)) return;
    const f32 v = pl_x_conv(sjump_ctrl_tbl[pl_char_no(p)][dir_row(p)][back_bit(p)]);
    // The rows are for a fighter facing left. Holding forward adds 64/256 = 0.25 design units of
    // speed per frame, holding back 8/256 the other way, within pl_jump_move's limits.
    p->spd[0] += p->face ? -v : v;
}

void pl_fall_limit(PlayerWork* p)
{
    if (p->spd[1] < -21.42857f) p->spd[1] = -21.42857f;
}

s32 pl_sjump_top_ck(PlayerWork* p)
{
    // Fires once, on the first call without upward speed: the fall goes on under -80 instead of
    // -100. sjump stays nonzero, so the super-jump limits and steering still apply.
    if (p->sjump != 1 || p->spd[1] > 0.0f) return 0;
    p->sjump = 2;
    p->acc[1] = pl_y_conv(sjump_fall_tbl[pl_char_no(p)]);
    return 1;
}

void pl_jump_hit_ck(PlayerWork* p)
{
    if (!p->hit_flag || p->jump_hit) return;
    p->jump_hit = 1;
    p->spd[1] *= 0.75f;
}

/* The air jump starts at the first frame past the take-off frames (action-flag nibble 0). */
static void air_jump_anim(PlayerWork* p, u32 no)
{
    pl_char_set(p, 1, no);
    for (u32 k = 1; k < 64 && (p->frame.flag & 0x0F); k++) pl_char_set2(p, 1, no, k);
}

s32 pl_air_jump_ck(PlayerWork* p)
{
    // The low seven bits of air_jump count the jumps used; 0x80 notes that up was let go since.
    // Starting at 0x00, the release gives 0x80 and the next press jumps and leaves 0x01, the
    // maximum for most kinds. Whether the character may air jump at all is not tested here.
    if ((p->air_jump & 0x7F) >= pl_air_jump_max(p)) return 0;
    if (p->cpu) {
        if (!(p->em_req & 0x02)) return 0;
        p->em_req &= (u8)~0x02;
    } else {
        if (!(p->sw_mnow & 0x2000)) {
            p->air_jump |= 0x80;
            return 0;
        }
        if (!(p->air_jump & 0x80)) return 0;
    }
    p->jump_dir = (p->sw_mnow & 0x0800) ? 0 : (p->sw_mnow & 0x0400) ? 1 : -1;
    air_jump_anim(p, dir_row(p) + (p->kind == 0x05 ? 6 : 0));
    p->air_jump = (u8)((p->air_jump & 0x7F) + 1);
    p->air_atck = 0x11;
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    const u8 was_sjump = p->sjump;
    // sjump is 0 during the call so that the ordinary row is taken; a super jump then gets its
    // state back, with PL_GRAVITY in place of the row's gravity.
    p->sjump = 0;
    pl_jump_spd_set(p);
    if (was_sjump) {
        p->sjump = 1;
        p->acc[1] = PL_GRAVITY;
    }
    return 1;
}

/* The ground under the fighter; an attack that has not connected lets the fighter sink
   through it while the opponent is not guarding. */
static f32 land_floor(const PlayerWork* p)
{
    f32 g = p->floor_y;
    const PlayerWork* o = p->opp;
    if (p->act == ACT_NML_ATCK && p->hit_flag == 0 && (o == nullptr || o->guard_cnt == 0))
        g -= 42.85714f;
    return g;
}

// ground is the height that counts as landed, put the height the fighter is set to. They differ
// for an attack sinking through the floor, which is lifted back to floor_y on landing. Touching
// exactly counts as landed. A flying fighter is put down too but keeps sjump, land_cnt and
// posture.
static s32 land_at(PlayerWork* p, f32 ground, f32 put, bool posture)
{
    if (p->pos[1] > ground) {
        if (posture) p->posture = 2;
        return 0;
    }
    p->pos[1] = put;
    if (!p->fly) {
        p->sjump = 0;
        p->land_cnt = 0;
        if (posture) p->posture = 0;
    }
    return 1;
}

s32 pl_land_ck(PlayerWork* p)
{
    return land_at(p, land_floor(p), p->floor_y, true);
}
s32 pl_land_y_ck(PlayerWork* p, f32 height)
{
    return land_at(p, height, height, true);
}
s32 pl_land_ck3(PlayerWork* p)
{
    return land_at(p, land_floor(p), p->floor_y, false);
}

void pl_land_set(PlayerWork* p)
{
    // Read before act_st_set replaces act.
    const bool from_sjump = p->act == ACT_SJUMP || p->act == ACT_SJUMP_AIR;
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    act_st_set(p, ACT_LAND);
    p->routine_no[1] = 0;
    p->routine_no[2] = 2;
    land_ef_set(p->pos, from_sjump ? 1 : 0);
    land_se_req(p);
    if (armoured(p) || p->weight > 5) scr_quake_set(1);
    pl_char_set(p, 1, 3 + dir_row(p));
}

void pl_air_set(PlayerWork* p)
{
    p->posture = 2;
    p->sjump = p->air_act_used = p->wall_jump_cnt = p->air_jump = 0;
    p->air_atck = 0x11;
}

void pl_brake_set(PlayerWork* p)
{
    const u32 c = pl_char_no(p);
    const WalkSpd& w = p->speed_up   ? walk_spd_up_tbl[c]
                       : armoured(p) ? walk_spd_armor_tbl[c]
                                     : walk_spd_tbl[c];
    const f32 walk = pl_x_conv(w.fwd);
    const f32 toward = p->face ? p->spd[0] : -p->spd[0];
    // Walking pace or less toward the facing side stops at once; faster or backward motion slides
    // under the brake.
    if (toward > 0.0f && toward <= walk) p->spd[0] = 0.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    if (p->spd[0] == 0.0f) return;
    f32 b = pl_x_conv(brake_acc_tbl[c]);
    if (b < 0.0f) b = -b;
    // The brake opposes the motion, and a stronger one already set is kept. A speed of 2000
    // against 160 per frame runs out in 13 frames.
    if (p->spd[0] > 0.0f) {
        if (p->acc[0] > -b) p->acc[0] = -b;
    } else if (p->acc[0] < b) {
        p->acc[0] = b;
    }
}

void pl_brake_stop(PlayerWork* p)
{
    // Equal signs mean the brake has pushed the speed through zero: 40 - 160 = -120 with
    // acceleration -160 becomes 0 here.
    if ((p->acc[0] > 0.0f && p->spd[0] > 0.0f) || (p->acc[0] < 0.0f && p->spd[0] < 0.0f))
        p->spd[0] = p->acc[0] = 0.0f;
}

void stand_bob(PlayerWork* p)
{
    // Moves on every second call, so the 40 steps take 80 calls; they sum to zero and the height
    // does not drift.
    if (++p->bob[0] & 1) return;
    const u32 i = p->bob[1] % 40u;
    p->pos[1] -= (f32)bob_tbl[i] * PL_Y_UNIT;
    p->bob[1] = (u8)((i + 1) % 40u);
}
} /* namespace GAME_NS */
