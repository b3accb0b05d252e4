/* Character 0x0C's move file: its handler table, the web-ball marks' upkeep, its commands and
   the order it checks them in, normal attacks, launcher, hop dashes, throws, tag-in kick and
   team slots, then its special moves, its hyper combos, the taunt and the snapback in their
   special-move order, and its entrances and poses. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl0c {
// These handlers are declared ahead of their bodies because the table below takes their addresses
// first. Their signatures must match what PLT_FN expects for the slot: most return s32, while
// slots 9 and 13 return a fighter and slots 10 and 12 return nothing.
static s32 pl0c_main(PlayerWork* p);
static s32 pl0c_com_ck(PlayerWork* p);
static s32 pl0c_atck_set(PlayerWork* p);
static s32 pl0c_atck(PlayerWork* p);
static s32 pl0c_dash(PlayerWork* p);
static s32 pl0c_noki(PlayerWork* p);
static s32 pl0c_appear(PlayerWork* p);
static s32 pl0c_win(PlayerWork* p);
static s32 pl0c_sp_atck(PlayerWork* p);
static PlayerWork* pl0c_catch_ck(PlayerWork* p);
static void pl0c_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0c_catch(PlayerWork* p);
static void pl0c_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0c_delay_ck(PlayerWork* p);
static s32 pl0c_t_kick(PlayerWork* p);
static s32 pl0c_upper(PlayerWork* p);
static s32 pl0c_sp_unison(PlayerWork* p);
static s32 pl0c_sp_assist(PlayerWork* p);
static s32 pl0c_air_move(PlayerWork* p);

// A handler is known by its position here, so a new one goes into its numbered slot and must not
// shift the entries after it. Slots 20 and 22 to 27 hold null and offer nothing to call.
static PlTblFn* const pl0c_tbl[PLT_USED] = {
    PLT_FN(pl0c_main),      /*  0 */
    PLT_FN(pl0c_com_ck),    /*  1 */
    PLT_FN(pl0c_atck_set),  /*  2 */
    PLT_FN(pl0c_atck),      /*  3 */
    PLT_FN(pl0c_dash),      /*  4 */
    PLT_FN(pl0c_noki),      /*  5 */
    PLT_FN(pl0c_appear),    /*  6 */
    PLT_FN(pl0c_win),       /*  7 */
    PLT_FN(pl0c_sp_atck),   /*  8 */
    PLT_FN(pl0c_catch_ck),  /*  9 */
    PLT_FN(pl0c_catch_set), /* 10 */
    PLT_FN(pl0c_catch),     /* 11 */
    PLT_FN(pl0c_hold),      /* 12 */
    PLT_FN(pl0c_delay_ck),  /* 13 */
    PLT_FN(pl0c_t_kick),    /* 14 */
    PLT_FN(pl0c_upper),     /* 15 */
    PLT_FN(pl0c_sp_unison), /* 16 */
    PLT_FN(pl0c_sp_unison), /* 17 pl0c_sp_gattai: the same */
    PLT_FN(pl0c_sp_assist), /* 18 */
    PLT_FN(pl0c_sp_assist), /* 19 pl0c_sp_zero: the same */
    nullptr,                /* 20 */
    PLT_FN(pl0c_air_move),  /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* x as given for facing byte 0 (fx) or display facing flag 0 (dx), mirrored otherwise. */
static f32 fx(const PlayerWork* p, f32 x)
{
    // With face 0 a value of 5 stays 5, with face 1 it becomes -5. Speed and acceleration along x
    // must both pass through here, or braking would speed the fighter up on one side.
    return p->face ? -x : x;
}
static void atck_start(PlayerWork* p, u32 n)
{
    // The number is cut to a byte, so sums such as base + 3 + strength must stay below 256.
    chr_arm(p, static_cast<u8>(n));
}
static void spd_set(PlayerWork* p, f32 sx, f32 ax, f32 sy, f32 ay)
{
    // Overwrites both axes at once. The x values are taken as they are, so the caller mirrors them
    // first with fx or chr_obj_fwd.
    p->spd[0] = sx;
    p->acc[0] = ax;
    p->spd[1] = sy;
    p->acc[1] = ay;
}
/* x by its speed, the speed by its acceleration while it still opposes it (else stopped),
   then y. */
static void motion_braked(PlayerWork* p)
{
    // The position moves by the speed as it stood on entry, so the first frame after a speed is
    // set travels at that full speed.
    p->pos[0] += p->spd[0];
    const f32 s = p->spd[0] + p->acc[0];
    p->spd[0] = p->acc[0] * s < 0.0f ? s : 0.0f;
    p->acc[0] = 0.0f;
    chr_motion_y(p);
}
/* The fighter of the opposing side at member n (0-2), or null. */
static PlayerWork* opp_member(const PlayerWork* p, u32 n)
{
    // The two sides' slots alternate, side 0 on even numbers and side 1 on odd. For a fighter of
    // side 0, member 1 is slot 1 * 2 + 1 = 3; for one of side 1, member 2 is slot 4. A slot at or
    // past PL_MAX yields null, which callers must test.
    const u32 slot = n * 2 + ((p->side & 1) ^ 1);
    return slot < PL_MAX ? &pl_work[slot] : nullptr;
}

static s32 pl0c_air_move(PlayerWork* p)
{
    pl0c_web_swing(p);
    return 0;
}

/* ---- upkeep -------------------------------------------------------------------------------- */

/* A member freed from a broken web-ball hold may be caught again once it is out of damage. */
static s32 pl0c_main(PlayerWork* p)
{
    Local* l = local(p);
    for (u32 n = 0; n < 3; n++) {
        const PlayerWork* o = opp_member(p, n);
        // The null test has to come first, since the next line reads through the pointer. A member
        // without the broken bit needs no upkeep.
        if (!o || !(l->web_mark[n] & MARK_BROKEN)) continue;
        // Just the broken bit is dropped; other bits of the mark are left as they are. While
        // routine_no[1] is 2 or more the bit stays, and the test is made again on the next call.
        if (o->routine_no[1] < 2) l->web_mark[n] &= static_cast<u8>(~MARK_BROKEN);
    }
    return 0;
}
} /* namespace pl0c */

using namespace pl0c;

// Stands in GAME_NS and not in pl0c, so code elsewhere can call it without naming the inner
// namespace; the using line above lets it see the table.
void pl0c_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl0c_tbl);
}

namespace pl0c {
/* ---- commands ------------------------------------------------------------------------------
   Command states 1-7 by move, 12 the air dash, 13 the swing's repeat. */
static constexpr auto com_sting = com_nml(3, COM_GROUND, SP_STING, {C_F, C_D, C_DF, C_P});
static constexpr auto com_webball = com_nml(3, 0, SP_WEBBALL, {C_D, C_DF, C_F, C_P});
static constexpr auto com_swing = com_nml(3, 0, SP_SWING, {C_D, C_DB, C_B, C_K});
static constexpr auto com_webthrow =
    com_nml(5, COM_GROUND, SP_WEBTHROW, {C_F, C_DF, C_D, C_DB, C_B, C_P});
// These are the same four inputs as the web ball's. The flags tell the two apart, and com_rows
// lists this one first so that the hyper is tried before the special.
static constexpr auto com_maximum =
    com_nml(3, COM_ALL | COM_HYPER, SP_MAXIMUM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_crawler =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_CRAWLER, {C_D, C_DF, C_F, C_K});
static constexpr auto com_hwebthrow =
    com_nml(3, COM_ALL | COM_HYPER | COM_GROUND, SP_HWEBTHROW, {C_D, C_DB, C_B, C_P});
// Two more inputs add 4 bytes, so an input takes 2 bytes behind a head of 8: 8 + 4 * 2 = 16 and 8
// + 6 * 2 = 20. The rows point at definitions of both lengths, so this layout must hold.
static_assert(sizeof com_sting == 16 && sizeof com_webthrow == 20);
enum {
    ST_STING = 1,
    ST_WEBBALL,
    ST_SWING,
    ST_WEBTHROW,
    ST_MAXIMUM,
    ST_CRAWLER,
    ST_HWEBTHROW,
    ST_AIR_DASH = 12,
    // The repeat reads the swing's own definition but keeps its progress in a separate state, so
    // inputs made during the swing do not mix with those the normal command check follows.
    ST_SWING_AGAIN = 13
};

/* One web ball on screen. */
static s32 webball_cond(PlayerWork* p)
{
    return local(p)->web_ball_out ? CK_REFUSE : CK_GO;
}
/* Not from a wall jump; three repeats after a super jump. */
static s32 swing_cond(PlayerWork* p)
{
    // Refused before the repeat count is touched, so a failed try from a wall jump leaves the
    // count alone.
    if (p->act == ACT_WALL_JUMP) return CK_REFUSE;
    Local* l = local(p);
    // The count is set afresh on every accepted start: 3 when airborne (posture 2) in a super
    // jump, otherwise 0. With 0, swing_again returns at once.
    l->swing_repeats = 0;
    if (p->posture == 2 && p->sjump) l->swing_repeats = 3;
    return CK_GO;
}
/* In a normal jump once a jump (the move marks it); outside a dash not too near the ground nor
   too high. */
static s32 maximum_cond(PlayerWork* p)
{
    if (p->posture != 2) return CK_GO;
    // Tested ahead of the dash exception, so dashing does not get around the limit of one air
    // action in a normal jump. A super jump passes whatever has been used.
    if (!p->sjump && p->air_act_used) return CK_REFUSE;
    if (p->act == ACT_DASH || p->act == ACT_BACK_DASH) return CK_GO;
    // Both ends are refused. With the floor at 0, a height of 25 is too low, 300 passes and 926 is
    // too high. Being near the ground matters here because the move starts with a rise in the air.
    if (p->pos[1] <= p->floor_y + 25.714285f || p->pos[1] >= p->floor_y + 925.71423f)
        return CK_REFUSE;
    return CK_GO;
}

// Rows are checked from the top. The web throw's last four inputs equal the hyper web throw's, and
// the web ball's equal the maximum's, so in both pairs the hyper must stand above the special. The
// hypers ask for 1 of gauge, the specials for 0.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hwebthrow, ST_HWEBTHROW, SP_HWEBTHROW, SP_HWEBTHROW, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_webthrow, ST_WEBTHROW, SP_WEBTHROW, SP_WEBTHROW, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_maximum, ST_MAXIMUM, SP_MAXIMUM, SP_MAXIMUM, ACT_HYPER, 1, 0, maximum_cond},
    {com_nml_ck, &com_crawler, ST_CRAWLER, SP_CRAWLER, SP_CRAWLER, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_sting, ST_STING, SP_STING, SP_STING, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_webball, ST_WEBBALL, SP_WEBBALL, SP_WEBBALL, ACT_SPECIAL, 0,
     ROW_ONCE_ANY_JUMP | ROW_SW_SET, webball_cond},
    {com_nml_ck, &com_swing, ST_SWING, SP_SWING, SP_SWING, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, swing_cond},
};
// Only hypers can follow as a delayed combo. The maximum has no condition here, so its height
// window and its once-a-jump limit do not apply on this path.
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_maximum, ST_MAXIMUM, SP_MAXIMUM, SP_MAXIMUM, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_crawler, ST_CRAWLER, SP_CRAWLER, SP_CRAWLER, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hwebthrow, ST_HWEBTHROW, SP_HWEBTHROW, SP_HWEBTHROW, ACT_HYPER, 1, 0,
     nullptr},
};

// The set and animation named here are the ones sp_chouhatsu starts, so the two places must be
// changed together.
static const ChrTaunt taunt = {SP_CHOUHATSU, PL0C_SET_SPEC, PL0C_SP_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// One record serves both ends of the move: snapback_ck reads it to start the snapback and
// sp_snapback reads it to run it, so the two cannot drift apart.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL0C_ATCK_SNAPBACK,
                             PL0C_SET_SPEC,
                             PL0C_SP_SNAPBACK,
                             {26.666666f, 167.14285f},
                             0.0f,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             0x16,
                             0x01};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
// Checks that are no plain input row. The list's length is taken from the array, so a further
// check needs only its entry here.
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck, air_dash_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0c_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0c_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The ground's and the jump's chains; a super jump takes the jump's (no rows of its own). */
static constexpr ChainSet chain = chr_chain_set(chr_rows_up, chr_rows_kick, chr_rows_kick);

// Declared early because nml_make stores its address before the body appears.
static void jump_kick_move(PlayerWork* p);
static constexpr ChrNmlTbl nml_make()
{
    // Begins with the standard table for the chains above and replaces just the move handler of
    // the three jump kicks; their other fields stay standard. The middle index 1 is the kick, s
    // the strength.
    ChrNmlTbl t = chr_nml_std(&chain);
    for (u8 s = 0; s < 3; s++) t.row[NML_JUMP][1][s].move = jump_kick_move;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* A jump kick takes nothing from the kick allowance: its nibble only gates. */
static s32 pl0c_atck_set(PlayerWork* p)
{
    // The copy must be taken before the call, which may spend from the allowance. It is put back
    // for an airborne kick alone; punches and ground attacks keep what the call wrote.
    const u8 keep = p->air_atck;
    const s32 r = chr_atck_set(p, &nml_tbl);
    if (p->posture == 2 && p->atck_kick) p->air_atck = keep;
    return r;
}
static s32 pl0c_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}
static void jump_kick_move(PlayerWork* p)
{
    // Bit 0x80 from pl_char_move marks the animation's end. A kick that plays out goes back to the
    // jump and skips the landing test for that frame; otherwise touching the ground cuts the kick
    // short.
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (pl_land_ck(p)) pl_land_set(p);
}

/* The launcher: a punch standing, a kick crouching. */
static const ChrUpper upper_tbl[2] = {
    {PL0C_SET_CMD, 1, PL0C_ATCK_UPPER_P, 0x15, 5, 0},
    {PL0C_SET_CMD, 2, PL0C_ATCK_UPPER_K, 0x14, 5, 1},
};
static s32 pl0c_upper(PlayerWork* p)
{
    return chr_upper(p, &upper_tbl[p->atck_kick ? 1 : 0]);
}

/* ---- dashes: a hop forward and a hop back --------------------------------------------------- */

/* The hops, forward and back: x by the shown facing, moving from the second frame; a landing
   with no dust that stops x on its flagged frames (the back hop's already on touching down).
   x speed, braking, y speed, gravity; start, first part, air animation; landing, its
   animation; rule. */
static const ChrHop hop_tbl[2] = {
    {15.833333f, -0.3125f, 6.4285712f, -0.5357143f, HOP_START_NOW, 0, HOP_KEEP_ANIM, 0,
     HOP_LAND_STEP, PL0C_SET_DASH, 2, HOP_NEXT | HOP_SHOWN | HOP_NO_DUST},
    {-15.833333f, 0.3125f, 6.4285712f, -0.5357143f, HOP_START_NOW, 0, HOP_KEEP_ANIM, 0,
     HOP_LAND_STEP, PL0C_SET_DASH, 3, HOP_NEXT | HOP_SHOWN | HOP_NO_DUST | HOP_LAND_CLR},
};
static s32 pl0c_dash(PlayerWork* p)
{
    // Both hops share one routine and differ by their row. The y speed 6.4285712 against gravity
    // 0.5357143 reaches zero after 12 steps, so a hop is in the air for about 24 frames.
    return chr_hop(p, &hop_tbl[0]);
}
static s32 pl0c_noki(PlayerWork* p)
{
    return chr_hop(p, &hop_tbl[1]);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_KICK, TH_PUNCH, TH_AIR, TH_WEBTHROW = 4, TH_HWEBTHROW = 5, TH_KINDS = 6 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 1, TH_KICK, 0.0f},
    {0, 0, TH_PUNCH, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
// Indexed by throw kind, so the rows must stay in the order kick, punch, air. Offsets are written
// in design units times a scale for the axis: -64 * 1.6666666 is about -106.67 in x and 72 *
// 2.142857 about 154.29 in y.
static const ChrStdCatchSet catch_sets[3] = {
    {5, PL0C_SET_THROW, 0, CS_GAUGE, {-64.0f * 1.6666666f, 72.0f * 2.142857f}, {0.0f, 0.0f}},
    {5, PL0C_SET_THROW, 1, CS_GAUGE, {-56.0f * 1.6666666f, 8.0f * 2.142857f}, {0.0f, 0.0f}},
    {5, PL0C_SET_THROW, 2, CS_GAUGE, {-24.0f * 1.6666666f, 22.0f * 2.142857f}, {0.0f, 0.0f}},
};

/* A throw needs the lever to a side, the heavy button and no crouch; a kick never throws in
   the air. */
static PlayerWork* pl0c_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & 0x0C00) || p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void catch_set_row(PlayerWork* p, PlayerWork* v)
{
    // The kind is in the low six bits; the two above them are flags, as in the 0xC0 the web throw
    // sets. Without the mask a flagged value would index far past the tables.
    const u8 kind = p->throw_attr & 0x3F;
    // The lever picks which way the victim goes. The kick throw turns the fighter when forward is
    // held, the other two when back is held, since those two throw the victim the other way round.
    const u16 turn = kind == TH_KICK ? C_F : C_B;
    if (p->atck_lever & turn) chr_turn(p, TURN_SHOWN);
    p->routine_no[2] = p->routine_no[3] = 0;
    std_catch_set_row(p, v, &catch_sets[kind]);
}
// Kinds 3 to 5 take this. The web throws prepare their hold inside their own special moves, so no
// catch row applies, and catch_sets has rows for kinds 0 to 2 only.
static void catch_set_none(PlayerWork*, PlayerWork*) {}
typedef void CatchSetFn(PlayerWork* p, PlayerWork* v);
static CatchSetFn* const catch_set_jmp[TH_KINDS] = {catch_set_row,  catch_set_row,  catch_set_row,
                                                    catch_set_none, catch_set_none, catch_set_none};
static void pl0c_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The victim let go: thrown by the player with attack atck; kinds 1 and 2 throw it the other
   way round. */
static void throw_let(PlayerWork* p, PlayerWork* v, u8 atck, bool back)
{
    // The release comes first, then the victim's direction is overwritten, so whatever the release
    // set for it does not survive when back is true.
    chr_catch_release(p, v, atck, 1, 2);
    if (!back) return;
    v->face = static_cast<u8>(p->face ^ 1);
    v->facing = v->facing ? 0 : 1;
}

// Holds the fighter still until the animation's signal, lets the victim go, then plays the
// animation out and returns to standing. Without a victim the throw is skipped but the fighter's
// part still runs to its end, so it cannot stay stuck in the throw.
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[2] == 0) {
        chr_speeds_clr(p);
        const u8 moved = pl_char_move(p);
        if (!chr_wait_flag(p, moved)) return;
        p->routine_no[2] = 1;
        if (v) throw_let(p, v, PL0C_ATCK_THROW, false);
        // If the signal and the animation's end fall on the same frame, control goes straight on
        // to the closing test; otherwise that test begins on the next frame.
        if (!(moved & 0x80)) return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    pl_dir_set(p);
    pl_stand_ret(p);
}
// The throw with a leap: on the ground until the signal, then a jump with the victim held, the
// release at the frame's trigger, and the fall. routine_no[3] splits the held stage in two and is
// cleared at the release.
static void nml_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0: {
        if (p->routine_no[3] == 0) {
            chr_speeds_clr(p);
            if (!chr_wait_flag(p, pl_char_move(p))) return;
            p->routine_no[3] = 1;
            p->posture = 2;
            spd_set(p, fx(p, -3.3333333f), 0.0f, 11.785714f, -0.5357143f);
            // The leap marks the air attacks and the air action as used, since the fighter becomes
            // airborne without a normal jump having set these counts.
            p->air_atck = 0x11;
            p->air_act_used = 1;
            return;
        }
        chr_motion(p);
        if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        if (v) throw_let(p, v, PL0C_ATCK_THROW + 1, true);
        return;
    }
    default:
        chr_motion(p);
        pl_char_move(p);
        // Landing needs a height strictly below the floor, so standing exactly at floor height is
        // still in the air here. The animation's end is not looked at: the landing alone finishes
        // the throw.
        if (p->pos[1] >= p->floor_y) return;
        chr_land(p, 0, LAND_BARE);
        pl_land_set(p);
        return;
    }
}
static void jump_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[2] == 0) {
        // Only x is halted while the victim is held; the y speed is left alone.
        p->spd[0] = p->acc[0] = 0.0f;
        if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
        p->routine_no[2] = 1;
        if (v) throw_let(p, v, PL0C_ATCK_THROW + 2, true);
        // After the release the fighter drifts and brakes: 6.6666665 / 0.20833333 is 32 frames
        // until x reaches zero.
        spd_set(p, fx(p, 6.6666665f), fx(p, -0.20833333f), 10.714285f, -0.8035714f);
        return;
    }
    pl_char_move(p);
    chr_motion(p);
    // A product of zero or more means the braking no longer opposes the speed. Both are cleared
    // then, or the acceleration would carry the fighter back the other way.
    if (p->acc[0] * p->spd[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_BARE);
    pl_land_set(p);
}
// Indexed by throw kind, not by the functions' names: kind 0, which throw_cks gives for a kick,
// runs nml_p_catch, and kind 1, from a punch, runs nml_k_catch. Kinds 2 to 4 share the air throw.
static ChrFn* const catch_jmp[5] = {nml_p_catch, nml_k_catch, jump_p_catch, jump_p_catch,
                                    jump_p_catch};
static s32 pl0c_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}

static void hold_pos(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static void hold_none(PlayerWork*, PlayerWork*) {}
// Until the victim's routine_no[2] leaves 0, its position is not tied to the fighter here; just
// wall_off is renewed. sp_webthrow raises that number when the spin begins.
static void hold_webthrow(PlayerWork* p, PlayerWork* v)
{
    v->wall_off = 2;
    if (v->routine_no[2] == 0) return;
    catch_pos_set(p, v);
}
static void hold_hwebthrow(PlayerWork*, PlayerWork* v)
{
    v->wall_off = 2;
}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {hold_pos,  hold_pos,      hold_pos,
                                              hold_none, hold_webthrow, hold_hwebthrow};
/* By the victim's throw kind. */
static void pl0c_hold(PlayerWork* p, PlayerWork* v)
{
    // The victim can be null. The kind is then read from the victim and not from the fighter, so a
    // move that changes its own throw_attr must copy it over, as sp_webthrow does.
    if (!v) return;
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, hold_none)(p, v);
}

/* ---- tag-in kick and team slots ------------------------------------------------------------ */

static const ChrTKick t_kick = {30.0f,         0.26785713f,    -0.8035714f,   PL0C_ATCK_T_KICK,
                                PL0C_SET_SPEC, PL0C_SP_T_KICK, PL0C_SET_SPEC, PL0C_SP_T_KICK + 1};
static s32 pl0c_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static const ChrTeam team = {{SP_CRAWLER, SP_CRAWLER, SP_CRAWLER},
                             {SP_WEBBALL, SP_SWING, SP_STING},
                             {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY}};
static s32 pl0c_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl0c_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- special moves -------------------------------------------------------------------------- */

static void sp_stand_start(PlayerWork* p)
{
    // The shared ground start. The super jump mark is dropped after landing, so the conditions
    // that read it do not take a grounded start for one made in a super jump.
    chr_land(p, 0, LAND_BARE);
    p->sjump = 0;
    pl_dir_set(p);
    pl_sp_ef_set(p);
}

/* The sting's speeds by step and strength: design units, x forward for display facing 0. */
struct StingRow {
    f32 spd_x, acc_x, spd_y, acc_y;
};
// First index the step (0 the climb, 1 the top), second the strength. Weak climb: x is -(-6.75 *
// 1.6666666) = 11.25 forward, and y is 7 * 2.142857 = 15 upward. Negative x in the table therefore
// means forward.
static const StingRow pl0c_sting_spd_tbl[2][2] = {
    {{-6.75f, 0.0625f, 7.0f, -0.5f}, {-16.25f, 2.0f, 11.0f, -0.5f}},
    {{-3.0f, 0.25f, 6.0f, -0.5625f}, {-11.25f, 1.5f, 10.0f, -0.5625f}},
};
static void sting_spd_set(PlayerWork* p, u32 step)
{
    // The mask keeps the step within the table's two rows; the strength must be 0 or 1.
    const StingRow& r = pl0c_sting_spd_tbl[step & 1][chr_sw_lv(p)];
    spd_set(p, chr_obj_fwd(p, -(r.spd_x * 1.6666666f)), chr_obj_fwd(p, -(r.acc_x * 1.6666666f)),
            r.spd_y * 2.142857f, r.acc_y * 2.142857f);
}
enum { STING_RISE, STING_CLIMB, STING_TOP, STING_FALL, STING_LAND };
// routine_no[2] is the stage (start, in flight, recovery) and routine_no[3] the part of the
// flight. The path splits at the top: with the follow-up it goes through STING_FALL to the
// landing, without it straight to the landing.
static void sp_sting(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = STING_RISE;
        sp_stand_start(p);
        // The fighter's local state outlasts a move, so a follow-up earned by an earlier sting has
        // to be cleared here.
        l->sting_follow = 0;
        pl_gauge_add(p, 5);
        atck_start(p, PL0C_ATCK_STING + lv);
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_STING + lv);
        return;
    case 1:
        break;
    default:
        chr_play_stand(p);
        return;
    }
    switch (p->routine_no[3]) {
    case STING_RISE:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = STING_CLIMB;
        pl_air_set(p);
        // The second attack is armed only if the first touched nothing. After a contact the first
        // attack's hit_flag is left in place, and the follow-up test at the top judges it.
        if (!p->hit_flag) atck_start(p, PL0C_ATCK_STING2 + lv);
        sting_spd_set(p, 0);
        return;
    case STING_CLIMB:
        chr_motion(p);
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = STING_TOP;
        sting_spd_set(p, 1);
        return;
    case STING_TOP: {
        motion_braked(p);
        const u8 moved = pl_char_move(p);
        if (p->frame.flag & 1) {
            p->frame.flag = 0;
            // Bit 0 of hit_flag means guarded, so 2 counts as a hit while 1 and 3 do not. On the
            // flagged frame a person must press punch anew, whereas the CPU gets the follow-up
            // whenever the hit was good.
            const bool clean = p->hit_flag && !(p->hit_flag & 1);
            if (clean && (p->cpu || (p->sw_new & C_P))) l->sting_follow = 1;
        }
        (void)moved;
        // The choice waits until the rise is over. A follow-up won on an earlier frame is kept in
        // sting_follow until then.
        if (p->spd[1] > 0.0f) return;
        p->spd[0] = p->acc[0] = 0.0f;
        if (!l->sting_follow) {
            p->routine_no[3] = STING_LAND;
            // Without a follow-up the fighter makes a last small hop, twice as fast for the strong
            // version, and drops into the landing part.
            p->spd[1] = lv ? 4.2857141f : 2.142857f;
            p->acc[1] = -1.6071428f;
            pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_STING_FOLLOW + 1);
            return;
        }
        p->routine_no[3] = STING_FALL;
        // Added to a y speed that is zero or below by now, so the follow-up starts with a new rise
        // of slightly under 10.71. Its attacks stand three past the sting's base, plus the
        // strength.
        p->spd[1] += 10.714285f;
        atck_start(p, PL0C_ATCK_STING + 3 + lv);
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_STING_FOLLOW);
        return;
    }
    case STING_FALL:
        motion_braked(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = STING_LAND;
        // When the follow-up's animation ends the fighter is sent down fast, whatever y speed was
        // left.
        p->spd[1] = -12.857142f;
        p->acc[1] = -1.6071428f;
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_STING_FOLLOW + 2);
        return;
    default: {
        chr_motion(p);
        pl_char_move(p);
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_STOP);
        // The weak sting lands in the short pose on a miss or a hit. A guarded one, and the strong
        // one in any case, gets the second landing animation. hit_flag must still hold the
        // attack's result at this point.
        const bool guarded = p->hit_flag & 1;
        pl_char_set(p, PL0C_SET_SPEC, guarded || lv ? PL0C_SP_STING_LAND + 1 : PL0C_SP_STING_LAND);
        pl_land_ef_set(p);
        return;
    }
    }
}

/* Below the floor in the air: on it, and the move ends. */
static bool air_landed(PlayerWork* p)
{
    // A true result means the move is already over and the landing state set, so the caller must
    // return at once and not touch the animation again.
    if (!(p->pos[1] < p->floor_y)) return false;
    chr_land(p, 0, LAND_BARE);
    pl_land_set(p);
    return true;
}
static void sp_webball(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    // Read before case 0 writes param, so on the first frame it may hold a value left from another
    // move. Case 0 therefore tests p->param itself; the later stages can use this copy.
    const bool air = p->param != 0;
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->param = p->posture == 2 ? 1 : 0;
        if (p->param) {
            p->air_act_used++;
            spd_set(p, fx(p, 1.6666666f), 0.0f, 12.857142f, -0.66964287f);
            p->facing = p->face;
            // Attacks for the air start 3 past the base and animations 2 past it, so the strong
            // air version uses attack base + 4 and animation base + 3.
            atck_start(p, PL0C_ATCK_WEBBALL + 3 + lv);
            pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBBALL + 2 + lv);
        } else {
            sp_stand_start(p);
            atck_start(p, PL0C_ATCK_WEBBALL + lv);
            pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBBALL + lv);
        }
        return;
    case 1: {
        // Landing is tested before the ball is made: touching the ground during the wind-up ends
        // the move with no ball thrown.
        if (air) {
            chr_motion(p);
            if (air_landed(p)) return;
        }
        const u8 moved = pl_char_move(p);
        if (!(p->frame.flag & 1) && !(moved & 0x80)) return;
        p->frame.flag = 0;
        p->routine_no[2] = 2;
        pl_gauge_add(p, 5);
        shl0c_00_set(p, air ? 1 : 0);
        // If the animation ended on the throwing frame, control falls through to the closing stage
        // at once; otherwise that stage starts next frame.
        if (!(moved & 0x80)) return;
        [[fallthrough]];
    }
    default:
        if (!air) {
            chr_play_stand(p);
            return;
        }
        chr_motion(p);
        if (air_landed(p)) return;
        if (pl_char_move(p) & 0x80) {
            pl_jump_ret(p);
            return;
        }
        if (!chr_sig(p)) return;
        // On the signal the fall is softened by a small lift, and gravity changes from the start's
        // 0.67 to 0.80.
        p->spd[1] += 0.8035714f;
        p->acc[1] = -0.8035714f;
        return;
    }
}

/* ---- the swing special ---- */
enum { SWING_SHOT, SWING_PULL, SWING_SWING };
static void swing_init(PlayerWork* p, Local* l)
{
    p->routine_no[2] = 1;
    p->routine_no[3] = SWING_SHOT;
    // Taken as an air start first; the branch below sets 0 for a start from the ground. Everything
    // numbered by param comes after that branch.
    p->param = 1;
    p->dir = 28;
    p->push_off = 2;
    l->swing_hook = 0;
    spd_set(p, fx(p, 2.9166667f), 0.0f, 17.142857f, -1.0714285f);
    // The grounding clears the super jump mark and faces the opponent, then pl_air_set takes the
    // fighter off the ground. In this order the swing is airborne from its first frame.
    if (p->posture != 2) {
        p->param = 0;
        sp_stand_start(p);
        pl_air_set(p);
    }
    atck_start(p, PL0C_ATCK_SWING + 3u * p->param);
    // Animations come in threes for each kind of start: weak, strong, fall. From the ground they
    // are base + 0, 1 and 2, from the air base + 3, 4 and 5; swing_fall_set picks the third of the
    // group.
    pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_SWING + 3u * p->param + chr_sw_lv(p));
}
static void swing_fall_set(PlayerWork* p)
{
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    spd_set(p, chr_obj_fwd(p, 5.0f), 0.0f, 5.3571427f, -0.5357143f);
    pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_SWING + 2 + 3u * p->param);
}
/* Another swing from the air, for a person with repeats left. */
static void swing_again(PlayerWork* p, Local* l)
{
    // Needs a swing that began in the air. Started from the ground, param is 0 and no repeat is
    // possible.
    if (!p->param || p->posture != 2 || p->cpu || !l->swing_repeats) return;
    ComState* st = pl_com_st(p, ST_SWING_AGAIN);
    // The recogniser is run as if the fighter were in a plain jump. The action must be put back
    // before either way out, or the fighter would leave the special move's state.
    p->act = ACT_JUMP_AIR;
    const s32 hit = com_nml_ck(p, com_swing.def(), st);
    p->act = ACT_SPECIAL;
    if (!hit) return;
    // swing_cond is not run on this path, so the count is not refilled. Starting with 3, a super
    // jump allows the first swing and three more, four in all.
    l->swing_repeats--;
    chr_turn(p, TURN_SHOWN);
    com_sw_set(p, st);
    // Clearing both step numbers makes the next call of sp_swing begin again at swing_init, which
    // finds the fighter airborne and uses the air version.
    p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_SWING;
}
static void sp_swing(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case 0:
        swing_init(p, l);
        return;
    case 1:
        p->push_off = 2;
        switch (p->routine_no[3]) {
        case SWING_SHOT:
            chr_motion(p);
            if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
            p->routine_no[3] = SWING_PULL;
            web_hand_set(p);
            /* Without a rope nothing would pull: the move falls at once. */
            if (!pls0c_04_set(p, chr_sw_lv(p) ? 10 : 8, 0)) swing_fall_set(p);
            return;
        case SWING_PULL:
            pl_char_move(p);
            web_hand_set(p);
            // The hook is set from outside this function. The fighter hangs in the pulling pose,
            // without moving, until it becomes nonzero.
            if (!l->swing_hook) return;
            p->routine_no[3] = SWING_SWING;
            spd_set(p, fx(p, -3.75f), fx(p, -1.25f), -4.2857141f, 0.0f);
            pl_gauge_add(p, 5);
            return;
        default: {
            // 1 means the rope holds. The 2 written below is seen here on the next call, so the
            // release comes one frame after the limit is reached.
            if (l->swing_hook != 1) {
                swing_fall_set(p);
                return;
            }
            chr_motion(p);
            pl_char_move(p);
            web_hand_set(p);
            const u8 a = p->dir & 31;
            // The direction runs over 32 steps and the swing begins at 28. It goes on for 26 to 31
            // and 0 to 3, and lets go for 4 to 25.
            const bool out = a > 3 && a < 26;
            // Picks the wall on the side the swing travels to: face 0 moves toward -x and tests
            // bit 1 (left), face 1 tests bit 0 (right).
            if ((p->wall_hit & (1u << (p->face ^ 1))) || out) l->swing_hook = 2;
            return;
        }
        }
    default:
        if (p->routine_no[3]) {
            chr_play_stand(p);
            return;
        }
        chr_motion(p);
        if (p->pos[1] > p->floor_y) {
            pl_char_move(p);
            if (chr_sig(p)) swing_again(p, l);
            return;
        }
        chr_land(p, 0, LAND_BARE);
        // A swing from the ground ends in the common landing. One from the air plays its landing
        // here, and routine_no[3] = 1 sends later frames to the standing return.
        if (p->param == 0) {
            pl_land_set(p);
            return;
        }
        p->routine_no[3] = 1;
        chr_speeds_clr(p);
        pl_dir_set(p);
        pl_land_ef_set(p);
        pl_char_set(p, PL0C_SET_LAND, 3);
        return;
    }
}

/* ---- the web throw ---- */
static const u8 webthrow_dir_tbl[2] = {24, 28};
enum { WT_SHOT, WT_PULL, WT_CATCH, WT_SWING, WT_THROW };
// The recovery after a line that caught nothing. It shares stage 2 with the finished throw and
// differs in the animation, one for each strength.
static void webthrow_miss(PlayerWork* p)
{
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    p->sp_lock = 1;
    pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBTHROW + 7 + chr_sw_lv(p));
}
/* The mashes of both sides and the spin's quickening (the frame's time shortened). */
static void webthrow_mash(PlayerWork* p, PlayerWork* v, Local* l)
{
    // The victim's mashing adds 2 to wt_vital and slows the spin; the thrower's takes 4 off and
    // speeds it up. Three mashes against two give 6 - 8 = -2, the figure handed to hold_damage at
    // the release. Setting the counters again starts the next mash afresh.
    if (v && hold_renda_ck(v)) {
        l->wt_vital = static_cast<s16>(l->wt_vital + 2);
        l->wt_speed_up--;
        l->wt_spin--;
        hold_renda_set(v, 16);
    }
    if (catch_renda_ck(p)) {
        l->wt_vital = static_cast<s16>(l->wt_vital - 4);
        l->wt_speed_up = static_cast<s16>(l->wt_speed_up + 2);
        l->wt_spin = static_cast<s16>(l->wt_spin + 2);
        catch_renda_set(p, 10);
    }
}
static void webthrow_quicken(PlayerWork* p, Local* l)
{
    // Half the speed-up is cut from the frame's time, but at least 1 is left. With a speed-up of 6
    // and 3 frames to go, the cut is min(3, 2) = 2. A negative speed-up is reset to 0, so the
    // victim can undo the quickening but not stretch a frame.
    s32 s = l->wt_speed_up >> 1;
    if (l->wt_speed_up < 0) {
        l->wt_speed_up = 0;
        s = 0;
    }
    const s32 left = p->frame.time;
    const s32 cut = s < left - 1 ? s : left - 1;
    if (cut > 0) p->frame.time = static_cast<u8>(left - cut);
}
static void webthrow_held(PlayerWork* p, PlayerWork* v)
{
    p->throwing = 1;
    p->sp_lock = 3;
    if (v) v->wall_off = 2;
}
/* The fighter holds the victim itself again (no longer through the grab line's holder). */
static void hold_direct(PlayerWork* p, PlayerWork* v)
{
    // The four links have to change together; if one still named the line's holder, the two
    // fighters would disagree on who holds whom.
    p->catch_partner = v;
    p->catch_cur = v;
    v->catch_partner = p;
    v->catch_cur = p;
}
static void sp_webthrow(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = WT_SHOT;
        sp_stand_start(p);
        l->webthrow_state = 0;
        p->dir = webthrow_dir_tbl[lv];
        atck_start(p, PL0C_ATCK_WEBTHROW_LINE + lv);
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBTHROW + lv);
        return;
    case 1:
        break;
    // Shared by the miss and the finished throw. The throwing mark stays up until the animation
    // ends and is taken down just before the return to standing.
    default:
        p->throwing = 1;
        if (pl_char_move(p) & 0x80) {
            p->throwing = 0;
            pl_stand_ret(p);
            return;
        }
        if (chr_sig(p)) chr_turn(p, TURN_SHOWN);
        return;
    }
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[3]) {
    case WT_SHOT:
        if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
        p->routine_no[3] = WT_PULL;
        p->sp_window = 16;
        pl_gauge_add(p, 5);
        web_hand_set(p);
        /* A line the pool refused misses. */
        if (!shl0c_01_set(p)) l->webthrow_state = -1;
        return;
    case WT_PULL:
        pl_char_move(p);
        // Taken after the animation has advanced, so the line's direction and the hand's position
        // belong to the same frame.
        p->dir = p->frame.jump;
        web_hand_set(p);
        if (l->webthrow_state > 0) {
            p->routine_no[3] = WT_CATCH;
            p->throwing = 1;
            p->sp_lock = 3;
            pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBTHROW + 3 + lv);
        } else if (l->webthrow_state < 0) {
            webthrow_miss(p);
        }
        return;
    case WT_CATCH:
        // Even after the catch the state can turn negative while the victim is being pulled in,
        // and the move then ends as a miss.
        if (l->webthrow_state < 0) {
            webthrow_miss(p);
            return;
        }
        p->throwing = 1;
        p->sp_lock = 3;
        if (!(pl_char_move(p) & 0x80)) {
            web_hand_set(p);
            p->dir = p->frame.jump;
            return;
        }
        p->routine_no[3] = WT_SWING;
        l->webthrow_state = 2;
        l->wt_speed_up = l->wt_vital = 0;
        // With a spin of 2 and no mashing, the first marked turn brings it to 0 and the throw
        // follows. One mash by the thrower for every turn keeps it at 2, and then wt_turns ends
        // the spin on the fifth turn.
        l->wt_spin = 2;
        l->wt_turns = 5;
        if (v) {
            v->routine_no[2]++;
            hold_renda_set(v, 16);
            // The grab line held the victim until now. The links are changed before the spin
            // animation starts, so from its first frame the fighter is the holder.
            hold_direct(p, v);
        }
        scr_excep_set(p, 5, 5);
        catch_renda_set(p, 10);
        pl_char_set(p, PL0C_SET_THROW, 3);
        // The kind changes from the web throw's to the hyper's, whose hold handler renews wall_off
        // and sets no position. The victim needs the same value, since pl0c_hold reads the kind
        // from there.
        p->throw_attr = 0xC0 | TH_HWEBTHROW;
        if (v) v->throw_attr = p->throw_attr;
        return;
    case WT_SWING: {
        webthrow_held(p, v);
        const u8 moved = pl_char_move(p);
        webthrow_mash(p, v, l);
        webthrow_quicken(p, l);
        /* The animation's end stands for a turn its frames never mark. */
        if (!(p->frame.flag & 1) && !(moved & 0x80)) return;
        p->frame.flag &= static_cast<u8>(~1);
        l->wt_spin = static_cast<s16>(l->wt_spin - 2);
        // The turn counter drops only while spin is left, because the second test is skipped once
        // the first fails. Either running out starts the throw.
        if (l->wt_spin >= 1 && --l->wt_turns > 0) return;
        p->routine_no[3] = WT_THROW;
        pl_char_set(p, PL0C_SET_THROW, 4);
        return;
    }
    default:
        webthrow_held(p, v);
        if (!(pl_char_move(p) & 0x80)) {
            // Mashing is no longer read in this stage, but the speed-up gathered during the spin
            // still shortens the throw's frames.
            webthrow_quicken(p, l);
            return;
        }
        if (v) {
            // The release goes first, then the victim's direction, step and wall contact are set
            // for the flight. A stale wall_hit would otherwise count as a contact from before the
            // throw. The gathered mash total is applied last.
            chr_let_go(p, v, 1, PL0C_ATCK_WEBTHROW);
            v->face = p->face;
            v->routine_no[2] = 0;
            v->wall_hit = 0;
            hold_damage(v, l->wt_vital);
        }
        scr_excep_set(p, 0, 0);
        pls0c_03_set(p, 3);
        p->routine_no[2] = 2;
        p->routine_no[3] = 0;
        p->sp_lock = 1;
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_WEBTHROW + 6);
        return;
    }
}

/* ---- the taunt and the snapback ---- */
static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        pl_char_set(p, PL0C_SET_SPEC, PL0C_SP_TAUNT);
        return;
    }
    // The colour is put back at the end, since the flagged frame below may have changed it.
    if (pl_char_move(p) & 0x80) {
        pl_color_set(p, 1);
        pl_stand_ret(p);
        return;
    }
    if (!(p->frame.flag & 1)) return;
    p->frame.flag &= static_cast<u8>(~1);
    // The held lever picks the variant, with down ahead of back and back ahead of forward. With
    // none held it is random: 0 to 15 modulo 3 gives 0 six times in sixteen, 1 and 2 five times
    // each.
    const u16 lv = p->sw_mnow;
    u8 n;
    if (lv & C_D)
        n = 2;
    else if (lv & C_B)
        n = 1;
    else if (lv & C_F)
        n = 0;
    else
        n = static_cast<u8>((Rnd() & 15) % 3);
    p->param = n;
    pls0c_03_set(p, 2);
    // A colour has a block of 16 rows, and the three variants use rows 9 to 11 of it: variant 1
    // with colour 2 gives 1 + 9 + 32 = 42.
    ef_color_set(p, 1, n + 9 + 16 * p->col_no, 1);
}
static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos --------------------------------------------------------------------------- */

/* The start of a hyper: the world frozen around a delayed one. */
static void hyper_first(PlayerWork* p)
{
    chr_delay_freeze(p);
}
/* A phase before the flash. */
static void hyper_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* ---- the maximum ---- */
enum { MX_INIT, MX_RISE, MX_WALL };
enum { MD_START, MD_MOVE, MD_HIT };
// The two wall bits have the same values as the low bits of wall_hit, so that field can be masked
// and stored as contacts directly.
enum { C_RIGHT = 1, C_LEFT = 2, C_FLOOR = 4, C_CEIL = 8, C_WALLS = 3, C_FLATS = 12 };

/* The direction (0-64, 0 up, 16 toward +x) from the fighter to t. */
static u8 maximum_dir_get(const PlayerWork* p, const PlayerWork* t)
{
    // Without a target the present direction is kept, so the course simply goes on.
    if (!t) return p->dir;
    // Aims from chest height to chest height, with the coordinates cut to whole numbers first;
    // small movements below one unit do not change the direction.
    const f32 from[3] = {static_cast<f32>(static_cast<s32>(p->pos[0])),
                         static_cast<f32>(static_cast<s32>(p->pos[1] + 137.14285f)),
                         static_cast<f32>(static_cast<s32>(p->pos[2]))};
    const f32 to[3] = {static_cast<f32>(static_cast<s32>(t->pos[0])),
                       static_cast<f32>(static_cast<s32>(t->pos[1] + 102.85714f)),
                       static_cast<f32>(static_cast<s32>(t->pos[2]))};
    const s32 d = caldir_pos_256(from, to) & 0xFF;
    // Rounds 256 steps to 64. An angle of 254 gives 64, the same way as 0, so a caller that stores
    // or indexes with the result has to mask it with 63.
    return static_cast<u8>((d + 2) >> 2);
}
/* The dash's speed along the direction. */
static void maximum_spd_set(PlayerWork* p)
{
    // A full circle is 65536, and the cast to 16 bits wraps: direction 0 gives 81920, which
    // becomes 16384, a quarter turn, straight up. Direction 16 gives 65536, which becomes 0,
    // toward +x; 32 points down.
    const s16 th = static_cast<s16>((80 - static_cast<s32>(p->dir)) * 1024);
    p->spd[0] = nlCos(th) * 26.0f * 1.6666666f + p->acc[0];
    p->spd[1] = nlSin(th) * 20.8f * 2.142857f + p->acc[1];
}
/* By the lever as up x 4 + down x 2 + (forward or back): direction, leg kind. */
static const u8 maximum_dir_tbl[8][2] = {{21, 0}, {16, 2}, {21, 0}, {21, 0},
                                         {8, 1},  {8, 1},  {16, 2}, {21, 0}};
/* By octant: the contacts a dash that way may have had. */
static const u8 maximum_wall_tbl[8] = {0xF7, 0xF6, 0xFE, 0xFA, 0xFB, 0xF9, 0xFD, 0xF5};

static s32 maximum_y_ck(PlayerWork* p, Local* l)
{
    f32 floor = p->floor_y, ceil, at;
    // Until the first hit the ceiling is a fixed height above the floor. From then on the screen's
    // top and bottom bound the dash, and the ceiling is measured from 137 above the feet.
    if (!l->max_has_hit) {
        ceil = p->floor_y + 977.1428f;
        at = p->pos[1];
    } else {
        if (scr_work.bottom > floor) floor = scr_work.bottom;
        ceil = scr_work.top;
        at = p->pos[1] + 137.14285f;
    }
    // A surface in max_prev_contacts is the one the dash just left and is ignored, or the fighter
    // would bounce off it again at once. The floor counts when the feet are more than 102.86 below
    // it, and the fighter is then set back onto it.
    if (p->pos[1] + 102.85714f < floor && !(l->max_prev_contacts & C_FLOOR)) {
        p->pos[1] = floor;
        l->max_contacts |= C_FLOOR;
        return C_FLOOR;
    }
    if (at > ceil && !(l->max_prev_contacts & C_CEIL)) {
        p->pos[1] = ceil - 240.0f;
        l->max_contacts |= C_CEIL;
        return C_CEIL;
    }
    return 0;
}
static s32 maximum_x_ck(PlayerWork* p, Local* l)
{
    const u8 w = p->wall_hit & C_WALLS;
    // A dash leaving a wall still touches it on its first frames; the previous contacts keep that
    // from counting as a new bounce.
    if (!w || (w & l->max_prev_contacts)) return 0;
    p->pos[0] = (w & C_LEFT) ? scr_work.left : scr_work.right;
    l->max_contacts |= w;
    return w;
}

static void maximum_jump(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case MX_INIT:
        hyper_first(p);
        p->routine_no[3] = MX_RISE;
        p->air_act_used = 1;
        p->timer = 40;
        l->max_legs = 10;
        l->max_hits = 4;
        l->max_aim_timer = 5;
        l->max_target = p->opp.get();
        // These live in the fighter's local state, so results of an earlier maximum must be
        // cleared before the dashes read them.
        l->max_has_hit = l->max_turned = l->max_contacts = l->max_bounce = 0;
        l->max_prev_contacts = l->max_prev_dir = 0;
        chr_speeds_clr(p);
        scr_excep_set(p, 1, (p->side & 1) ? 4 : 3);
        atck_start(p, PL0C_ATCK_MAXIMUM);
        pl_dir_set(p);
        // Kept because the dash sets facing and face to 0 for its direction-based animations;
        // maximum_finish restores both from here.
        l->max_facing = static_cast<u8>(p->facing);
        p->param = 1;
        if (p->posture != 2) {
            pl_sp_ef_set(p);
            p->param = 0;
            p->sjump = 0;
            p->pos[1] = p->floor_y;
        }
        pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM + p->param);
        return;
    case MX_RISE: {
        hyper_wait(p);
        pl_char_move(p);
        if (p->frame.trigger) {
            p->frame.trigger = 0;
            p->posture = 2;
            // Aims 13.33 inside the screen's edge and spreads the distance over 32 frames: 640
            // away gives a speed of 20. The stage's timer of 40 also counts the frames before this
            // trigger.
            const f32 tx = p->face ? scr_work.left + 13.333333f : scr_work.right - 13.333333f;
            spd_set(p, (tx - p->pos[0]) / 32.0f, 0.0f, p->param ? 8.5714283f : 12.857142f,
                    -0.5357143f);
        }
        chr_motion(p);
        if (p->spd[1] < 0.0f) p->spd[1] = p->acc[1] = 0.0f;
        if (--p->timer > 0) return;
        u8 w = p->wall_hit & C_WALLS;
        // If no wall was reported by the time the timer ran out, the direction of travel stands in
        // for it.
        if (!w) w = p->spd[0] < 0.0f ? C_LEFT : C_RIGHT;
        // Reaching the side the fighter was not heading for abandons the hyper. It has to be
        // closed and the screen's exception cleared here, as the later stages that do so are never
        // entered.
        if (!(w & (p->face ? C_LEFT : C_RIGHT))) {
            chr_hyper_close(p);
            scr_excep_clr();
            pl_jump_ret(p);
            return;
        }
        p->routine_no[3] = MX_WALL;
        // The wall being clung to is stored as the previous contact, so the first dash can leave
        // it without bouncing.
        l->max_contacts = l->max_prev_contacts = w;
        chr_speeds_clr(p);
        pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM_WALL + 2);
        return;
    }
    default:
        hyper_wait(p);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        chr_hyper_start(p, 20.0f, 132.85713f, 1);
        return;
    }
}

static void maximum_leg_anim(PlayerWork* p)
{
    // Sixteen animations cover 64 directions, rounded to the nearest and wrapped: direction 1
    // gives 0, direction 2 gives 1, and 63 comes back to 0.
    pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM_DASH + ((((p->dir * 4 + 8) & 0xFF) >> 4)));
}
static void maximum_dash_start(PlayerWork* p, Local* l)
{
    p->routine_no[3] = MD_MOVE;
    p->facing = 0;
    p->timer = 30;
    l->max_contacts = 0;
    scr_excep_set(p, 1, (p->side & 1) ? 3 : 4);
    dm00_05_set(p);
    u8 dir, kind;
    const u16 lever = p->sw_mnow;
    if (!(lever & (C_F | C_B | C_D | C_U))) {
        l->max_prev_dir = p->dir;
        u8 d = maximum_dir_get(p, p->opp.get());
        // Folds the left half onto the right, since only the steepness matters here: 48, straight
        // toward -x, becomes 16. The result then falls into one of three courses: up (8), level
        // (16) or down (21).
        if (d & 0x20) d = static_cast<u8>(-d & 31);
        if (d < 15) {
            dir = 8;
            kind = 1;
        } else if (d < 19) {
            dir = 16;
            kind = 2;
        } else {
            dir = 21;
            kind = 0;
        }
    } else {
        // Example: up with a side is 4 + 1 = row 5, direction 8 and kind 1; a side alone is row 1,
        // direction 16 and kind 2. The lever sets the slope, not the side, which comes from face
        // below.
        const u32 row = ((lever & C_U) ? 4u : 0u) + (((lever & C_D) == C_D) ? 2u : 0u) +
                        ((lever & (C_F | C_B)) ? 1u : 0u);
        dir = maximum_dir_tbl[row][0];
        kind = maximum_dir_tbl[row][1];
    }
    // Mirrors the course to the left for face 0: 16 becomes 48. This must read face before it is
    // set to 0 further down.
    if (p->face == 0) dir = static_cast<u8>(-dir & 63);
    p->dir = dir;
    atck_start(p, (p->param == 1 ? 73u : 69u) + kind);
    if (HitWork* h = hit_w(p)) h->atck_flag = 0x20;
    p->face = 0;
    maximum_spd_set(p);
    pl_voice_req(p, 0x14);
    pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM_DASH + (p->dir >> 2));
}
static void maximum_dash_end(PlayerWork* p)
{
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    // The fighter drops out of the dash, drifting back at a sixteenth of its speed with a small
    // rise: 43.3 forward becomes about 2.7 backward.
    p->spd[0] = -p->spd[0] / 16.0f;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.5357143f;
    scr_excep_clr();
    pl_dir_set(p);
    pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM + 3);
}
static void maximum_dash_move(PlayerWork* p, Local* l)
{
    --p->timer;
    // Three ends for a leg: its 30 frames run out, the combo that had begun has been lost, or the
    // round's time is over.
    if (p->timer <= 0 || (l->max_has_hit && p->combo_cnt == 0) || vs_sys_work.time_over) {
        maximum_dash_end(p);
        return;
    }
    if (!p->hit_flag) {
        // The first dash flies straight until it hits. After that the course is reconsidered once
        // in 5 frames and changes by a single step of 64.
        if (l->max_has_hit && --l->max_aim_timer == 0) {
            l->max_aim_timer = 5;
            l->max_prev_dir = p->dir;
            const u8 a = maximum_dir_get(p, l->max_target.get());
            const u8 diff = static_cast<u8>(a - p->dir);
            if (diff) {
                p->dir = static_cast<u8>((diff & 0x3A) ? p->dir - 1 : p->dir + 1) & 63;
                maximum_spd_set(p);
            }
        }
    } else {
        const HitWork* h = hit_w(p);
        Work* t = h ? h->hit_wk.get() : nullptr;
        PlayerWork* tp = chr_fighter(t);
        // A guard, a contact with something that is not a fighter, or a fighter not in damage
        // (routine_no[1] other than 3) stops the chain. Only a real hit leads on to further
        // dashes.
        if ((p->hit_flag & 1) || !t || t->list_no != 0 || !tp || tp->routine_no[1] != 3) {
            maximum_dash_end(p);
            return;
        }
        l->max_has_hit = 1;
        l->max_target = tp;
        // No hits left means that this contact was the last attack's, so the chain ends here
        // without another bounce.
        if (l->max_hits == 0) {
            maximum_dash_end(p);
            return;
        }
    }
    chr_motion(p);
    // The floor and ceiling come before the walls: in a corner the flat contact decides the
    // animation, and maximum_dash_hit adds the wall while it plays.
    if (const s32 y = maximum_y_ck(p, l)) {
        p->routine_no[3] = MD_HIT;
        l->max_bounce = 0;
        pl_char_set(p, PL0C_SET_HYPER,
                    PL0C_HY_MAXIMUM_FLOOR + (p->spd[0] > 0.0f ? 1 : 0) + (y == C_CEIL ? 2 : 0));
        return;
    }
    if (const s32 x = maximum_x_ck(p, l)) {
        p->routine_no[3] = MD_HIT;
        l->max_bounce = 1;
        pl_char_set(p, PL0C_SET_HYPER,
                    PL0C_HY_MAXIMUM_WALL + (p->spd[1] > 0.0f ? 1 : 0) + (x == C_RIGHT ? 2 : 0));
    }
}
static void maximum_finish(PlayerWork* p, Local* l)
{
    chr_hyper_close(p);
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    p->posture = 2;
    // Undoes the zeroed facing of the dashes with the value kept at the start.
    p->facing = l->max_facing;
    p->face = l->max_facing;
    l->max_hits = 0;
    scr_excep_clr();
    p->acc[0] = 0.0f;
    p->acc[1] = -0.9375f;
    // Off a flat surface the drift keeps its way and rises, except from the ceiling, where y
    // starts at 0. Off a wall the drift is reversed.
    if (l->max_bounce == 0) {
        p->spd[0] /= 16.0f;
        p->spd[1] = (l->max_contacts & C_CEIL) ? 0.0f : 21.42857f;
        pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM + 2);
    } else {
        p->spd[0] = -p->spd[0] / 16.0f;
        p->spd[1] = 10.714285f;
        pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_MAXIMUM + 3);
    }
}
static void maximum_dash_hit(PlayerWork* p, Local* l)
{
    // During the bounce animation the other axis is watched too, so a corner is noticed. If that
    // axis reports nothing its bits are cleared, leaving the contacts true for the turn below.
    if (l->max_bounce == 0) {
        if (!maximum_x_ck(p, l)) l->max_contacts &= static_cast<u8>(~C_WALLS);
    } else {
        if (!maximum_y_ck(p, l)) l->max_contacts &= static_cast<u8>(~C_FLATS);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    const PlayerWork* t = l->max_target.get();
    // The leg counter falls only when the other tests pass. Set to 10, it allows nine new legs,
    // and the tenth bounce finishes the move.
    if (!t || t->routine_no[1] != 3 || !l->max_has_hit || --l->max_legs == 0) {
        maximum_finish(p, l);
        return;
    }
    bool turn = true;
    // A leg that touched uses up one of the 4 hits. The one that brings the count to 0 aims at the
    // target for the last attack instead of bouncing by the surface.
    if ((p->hit_flag && l->max_hits && --l->max_hits == 0) || l->max_turned) {
        // One outcome in sixteen gives 0: a shift of 0 to 14 leaves a 1 in the lowest bit, a shift
        // of 15 leaves none. While it is 1, the next bounce aims as well.
        l->max_turned = static_cast<u8>((0x7FFF >> (Rnd() & 15)) & 1);
        l->max_prev_dir = p->dir;
        p->dir = maximum_dir_get(p, t) & 63;
        // The aimed course is kept unless it runs into a surface now touched. Octants are rounded,
        // so 60 to 63 and 0 to 3 mean up; its entry 0xF7 lacks the ceiling's 8, so going up from
        // the ceiling is refused and the old direction returns for a normal turn.
        if (!(l->max_contacts & ~maximum_wall_tbl[((p->dir + 4) >> 3) & 7]))
            turn = false;
        else
            p->dir = l->max_prev_dir;
    }
    if (turn) {
        s32 r = 0;
        if (l->max_contacts & C_WALLS) r = maximum_turn(p, l, 0x30);
        // The floor or ceiling turns the course only when no wall did, so a corner does not apply
        // two turns.
        if (!r && (l->max_contacts & C_FLATS)) maximum_turn(p, l, 0x10);
    }
    maximum_spd_set(p);
    if (l->max_hits == 0) {
        atck_start(p, PL0C_ATCK_MAXIMUM_LAST);
        if (HitWork* h = hit_w(p)) h->atck_flag = 0x20;
    } else {
        atck_start(p, PL0C_ATCK_MAXIMUM_LEG + ((p->dir & 63) >> 3));
        if (HitWork* h = hit_w(p)) h->atck_flag = 0;
    }
    p->routine_no[3] = MD_MOVE;
    p->timer = 30;
    l->max_aim_timer = 5;
    // The surface just used becomes the one to ignore. It must be copied before the contacts are
    // cleared for the new leg.
    l->max_prev_contacts = l->max_contacts;
    l->max_bounce = 0;
    l->max_contacts = 0;
    maximum_leg_anim(p);
}
static void maximum_end(PlayerWork* p, Local* l)
{
    // A maximum that never hit falls all the way and recovers on the ground. One that hit may
    // return to a free jump when its animation ends, or land before that.
    if (!l->max_has_hit) {
        if (p->routine_no[3]) {
            chr_play_stand(p);
            return;
        }
        pl_char_move(p);
        chr_motion(p);
        // Falling is required as well as being below the floor, so a rise that begins under floor
        // height is not taken for a landing.
        if (!(p->spd[1] < 0.0f && p->pos[1] < p->floor_y)) return;
        p->routine_no[3] = 1;
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL0C_SET_LAND, 3);
        pl_land_ef_set(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    chr_motion(p);
    if (!(p->pos[1] < p->floor_y)) return;
    chr_land(p, 0, LAND_BARE);
    pl_land_set(p);
    pl_land_ef_set(p);
}
static void sp_maximum(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case 0:
        maximum_jump(p, l);
        return;
    case 1:
        chr_hyper_keep(p);
        p->push_off = 2;
        switch (p->routine_no[3]) {
        case MD_START:
            maximum_dash_start(p, l);
            return;
        case MD_MOVE:
            maximum_dash_move(p, l);
            return;
        default:
            maximum_dash_hit(p, l);
            return;
        }
    default:
        maximum_end(p, l);
        return;
    }
}

/* ---- the crawler ---- */
static void sp_crawler(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        hyper_first(p);
        p->routine_no[2] = 1;
        p->pos[1] = p->floor_y;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_speeds_clr(p);
        atck_start(p, PL0C_ATCK_CRAWLER);
        // Set after the speeds were cleared, but it moves nothing until stage 2, where
        // chr_motion_x is called.
        p->spd[0] = fx(p, -10.0f);
        pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_CRAWLER);
        return;
    case 1:
        hyper_wait(p);
        if (!chr_sig_or_end(&p->frame.jump, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        chr_hyper_start(p, 0.0f, 111.42857f, 1);
        return;
    case 2:
        chr_hyper_keep(p);
        chr_motion_x(p);
        if (pl_char_move(p) & 0x80) {
            chr_hyper_close(p);
            p->routine_no[2] = 3;
            chr_land(p, 0, LAND_STOP);
            pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_CRAWLER + 2);
            return;
        }
        // The animation frame itself carries the number of the next attack to arm. Clearing it
        // keeps a frame shown for several ticks from arming the same attack again.
        if (p->frame.trigger) {
            atck_start(p, p->frame.trigger);
            p->frame.trigger = 0;
            if (HitWork* h = hit_w(p)) h->atck_flag = 0x40;
        }
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- the hyper web throw ---- */
enum { HW_SHOT, HW_CATCH, HW_PULL, HW_THROW };
static void hweb_glide(PlayerWork* p)
{
    web_hand_set(p);
    hwebthrow_dir_set(p);
}
static void hweb_miss(PlayerWork* p, Local* l)
{
    chr_hyper_close(p);
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    p->spd[0] *= 0.5f;
    p->spd[1] = 0.0f;
    p->acc[1] = -0.8035714f;
    // Marks a miss for the landing: 0 leads to the common landing animation, while a finished
    // throw leaves -1 and gets its own.
    l->hweb_state = 0;
    pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_HWEB + 2);
}
static void sp_hwebthrow(PlayerWork* p, Local* l)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        if (p->routine_no[3] == 0) {
            hyper_first(p);
            p->routine_no[3] = 1;
            chr_land(p, 0, LAND_BARE);
            p->timer = 2;
            l->hweb_state = 0;
            pl_dir_set(p);
            pl_sp_ef_set(p);
            chr_speeds_clr(p);
            atck_start(p, PL0C_ATCK_HWEB);
            spd_set(p, fx(p, 5.208333f), 0.0f, 21.42857f, -1.0714285f);
            pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_HWEB);
            return;
        }
        hyper_wait(p);
        {
            const u8 moved = pl_char_move(p);
            // Bit 0 of the frame's flag holds the fighter in place; while it is clear the fighter
            // is airborne and moves. Bit 1, or the animation's end, leads to the flash.
            if (!(p->frame.flag & 1)) {
                p->posture = 2;
                chr_motion(p);
            }
            if (!(p->frame.flag & 2) && !(moved & 0x80)) return;
        }
        p->frame.flag &= static_cast<u8>(~2);
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->dir = 0;
        chr_hyper_start(p, -26.666666f, 188.57143f, 1);
        return;
    case 1:
        chr_hyper_keep(p);
        switch (p->routine_no[3]) {
        case HW_SHOT:
            if (!chr_wait_flag(p, pl_char_move(p))) return;
            p->routine_no[3] = HW_CATCH;
            /* A grab box the pool refused misses. */
            if (!shl0c_02_set(p)) l->hweb_state = -1;
            return;
        case HW_CATCH:
            pl_char_move(p);
            if (l->hweb_state < 0) {
                hweb_miss(p, l);
                return;
            }
            // 0 still waits for the grab box, 1 or more is a catch; a negative value was handled
            // just above as a miss.
            if (l->hweb_state < 1) return;
            p->routine_no[3] = HW_PULL;
            p->throwing = 1;
            if (v) v->wall_off = 2;
            {
                const s32 m = (p->side & 1) ? 4 : 3;
                scr_excep_set(p, m, m);
            }
            web_hand_set(p);
            spd_set(p, fx(p, -1.6666666f), 0.0f, 12.857142f, -0.29296875f);
            pls0c_05_set(p, 8, 0);
            pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_HWEB + 3);
            p->dir = p->frame.trigger & 0x7F;
            // Target and current angle start equal, so the glide has nothing to catch up with on
            // its first frame.
            l->glide_target = l->glide_angle = static_cast<f32>(p->dir);
            hwebthrow_dir_set(p);
            return;
        case HW_PULL: {
            p->throwing = 1;
            if (v) v->wall_off = 2;
            chr_motion(p);
            const u8 moved = pl_char_move(p);
            // The timer was set to 2 and drops only when the animation ends, so the pulling
            // animation plays twice before the throw.
            if ((moved & 0x80) && --p->timer <= 0) {
                p->routine_no[3] = HW_THROW;
                pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_HWEB + 4);
            }
            hweb_glide(p);
            return;
        }
        default: {
            p->throwing = 1;
            if (v) v->wall_off = 2;
            chr_motion(p);
            const u8 moved = pl_char_move(p);
            // The glide runs before the signal is tested, so on the release frame the victim's
            // place is already up to date. The animation's result is kept in moved for that
            // reason.
            hweb_glide(p);
            if (!chr_sig_or_end(&p->frame.jump, moved)) return;
            chr_hyper_close(p);
            p->routine_no[2] = 2;
            p->routine_no[3] = 0;
            // From here on the state no longer reports the grab box; -1 tells the landing that a
            // throw took place.
            l->hweb_state = -1;
            if (v) {
                chr_let_go(p, v, 1, PL0C_ATCK_HWEBTHROW);
                v->face = p->face;
                v->routine_no[2] = 0;
                v->wall_hit = 0;
            }
            p->throwing = 0;
            scr_excep_clr();
            catch_se_req(p);
            spd_set(p, fx(p, 8.333333f), fx(p, -0.3125f), 8.5714283f, -0.9375f);
            return;
        }
        }
    default:
        if (p->routine_no[3]) {
            chr_play_stand(p);
            return;
        }
        pl_char_move(p);
        chr_motion(p);
        if (p->acc[0] * p->spd[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[3] = 1;
        chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
        if (l->hweb_state == 0)
            pl_char_set(p, PL0C_SET_LAND, 3);
        else
            pl_char_set(p, PL0C_SET_HYPER, PL0C_HY_HWEB + 5);
        return;
    }
}

// Stands in for a special number the table has no entry for and puts the fighter back to neutral.
static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
typedef void SpFn(PlayerWork* p, Local* l);
// The order must follow the SP_ numbers, because sp_no is the index; the command rows and team
// slots name moves by those same numbers.
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_sting,     /* 0 */
    sp_webball,   /* 1 */
    sp_swing,     /* 2 */
    sp_webthrow,  /* 3 */
    sp_maximum,   /* 4 */
    sp_crawler,   /* 5 */
    sp_hwebthrow, /* 6 */
    sp_chouhatsu, /* 7 */
    sp_snapback,  /* 8 */
};
static s32 pl0c_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}

/* ---- entrances and poses --------------------------------------------------------------------- */

/* One step of the colour fade: every third frame the next row, the fighter's own after 8. */
static void fade_step(PlayerWork* p)
{
    // timer2 spaces the steps and timer counts the rows: 0 to 7 within the colour's block of 16,
    // then the fighter's own colour at 8. The timer stays at 8, so further calls just set that
    // colour again.
    if (--p->timer2 > 0) return;
    p->timer2 = 3;
    if (p->timer == 8) {
        pl_color_set(p, 1);
        return;
    }
    ef_color_set(p, 0, p->timer + 16 * p->col_no, 1);
    p->timer++;
}
enum { DROP_WAIT, DROP_FLASH, DROP_FALL, DROP_LAND, DROP_END };
static void appear_drop(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case DROP_WAIT:
        // Hidden until the match reaches state 2; returning here without advancing repeats the
        // test on the next frame.
        if (vs_sys_work.state < 2) {
            p->disp_on = 0;
            return;
        }
        p->routine_no[2] = DROP_FLASH;
        p->disp_on = 1;
        p->timer = 0;
        p->timer2 = 3;
        p->pos[0] += fx(p, -71.666664f);
        // Set now but unused until DROP_FALL, the first part that moves the fighter. The upward
        // 0.26785713 takes 46 steps to brake the fall of 12.321428.
        p->spd[1] = -12.321428f;
        p->acc[1] = 0.26785713f;
        pl_char_set(p, PL0C_SET_APPEAR, 0);
        return;
    case DROP_FLASH: {
        if (p->timer == 0)
            pl_color_set(p, 1);
        else
            ef_color_set(p, 1, 16 * p->col_no + 8 + p->timer, 1);
        // Cycles 0, 1, 2: the own colour, then rows 9 and 10 of the colour's block. Together with
        // the display toggled on odd and even frames this makes the flash.
        p->timer = static_cast<s16>((p->timer + 1) % 3);
        p->disp_on = (Sys->frame_cnt & 1) ? 1 : 0;
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = DROP_FALL;
        p->disp_on = 1;
        p->timer = 0;
        // With 1 the fade_step call below takes its first row at once instead of after three
        // frames.
        p->timer2 = 1;
        p->pos[1] += 308.5714f;
        pls0c_03_set(p, 0);
        fade_step(p);
        pl_char_set(p, PL0C_SET_APPEAR, 1);
        return;
    }
    case DROP_FALL:
        pl_char_move(p);
        if (chr_sig(p)) fade_step(p);
        chr_motion(p);
        // The product is negative while the braking still opposes the fall. At zero or above the
        // drop is spent, and a small hop follows.
        if (p->acc[1] * p->spd[1] < 0.0f) return;
        p->routine_no[2] = DROP_LAND;
        spd_set(p, fx(p, 1.6666666f), 0.0f, 10.714285f, -0.5357143f);
        pl_char_set(p, PL0C_SET_APPEAR, 2);
        return;
    case DROP_LAND: {
        /* The animation's end stands for the frames that move it: from there on it falls. */
        if (pl_char_move(p) & 0x80) p->routine_no[3] = 1;
        if (!p->frame.flag && !p->routine_no[3]) return;
        chr_motion(p);
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[2] = DROP_END;
        // This was borrowed as the mark that the landing animation had ended, so it is cleared
        // before the last part.
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL0C_SET_APPEAR, 3);
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        // Hands the fighter on to the next main routine. The step and param are cleared, because
        // pl0c_appear takes a param of 0 as an entrance not yet chosen.
        p->routine_no[1]++;
        p->routine_no[2] = 0;
        p->param = 0;
        pl_color_set(p, 0);
        pl_char_set(p, 0, 0);
        return;
    }
}
static void appear_pose(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL0C_SET_APPEAR, 4);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[1]++;
    p->routine_no[2] = p->routine_no[3] = 0;
    p->param = 0;
    pl_color_set(p, 1);
    pl_char_set(p, 0, 0);
}
/* By a person or the CPU; in a match of two people by the sides that started the game. */
static u8 appear_sel(const PlayerWork* p)
{
    if (!Sys->vs_play) return p->cpu ? 2 : 1;
    // Between two people, a side whose bit is set in Sys->players gets the pose (2), the other the
    // drop (1).
    return (Sys->players & (1u << (p->side & 1))) ? 2 : 1;
}
static s32 pl0c_appear(PlayerWork* p)
{
    // Runs once for an entrance: after it param is 1 or 2, and it stays so until the entrance ends
    // and clears it.
    if (p->param == 0 || p->param > 2) {
        pl_color_set(p, 0);
        p->param = appear_sel(p);
        p->routine_no[2] = p->routine_no[3] = 0;
    }
    if (p->param == 1)
        appear_drop(p);
    else
        appear_pose(p);
    return 0;
}

enum { SW_DROP, SW_JUMP, SW_LAND, SW_END };
static void win_swing(PlayerWork* p)
{
    p->push_off = 2;
    switch (p->routine_no[3]) {
    case SW_DROP:
        pl_char_move(p);
        if (p->frame.flag & 1) {
            p->frame.flag &= static_cast<u8>(~1);
            p->pos[0] += fx(p, 53.333332f);
        }
        if (p->frame.flag & 2) {
            p->frame.flag &= static_cast<u8>(~2);
            p->routine_no[3] = SW_JUMP;
            pls0c_03_set(p, 1);
        }
        return;
    case SW_JUMP:
        pl_char_move(p);
        if (p->frame.flag & 1) {
            p->frame.flag &= static_cast<u8>(~1);
            // Takes back the 53.33 shift of the first part, so the two jumps in position cancel
            // out.
            p->pos[0] += fx(p, -53.333332f);
        }
        if (!(p->frame.flag & 2)) return;
        p->frame.flag &= static_cast<u8>(~2);
        p->routine_no[3] = SW_LAND;
        p->posture = 2;
        // The leap brakes from 16.67 by 0.52 a frame, which would take 32 frames to stop; the
        // landing clears the speed earlier or later as the floor decides.
        spd_set(p, fx(p, -16.666666f), fx(p, 0.5208333f), 5.3571427f, -0.5357143f);
        return;
    case SW_LAND:
        pl_char_move(p);
        chr_motion(p);
        if (!(p->pos[1] < p->floor_y)) return;
        p->routine_no[3] = SW_END;
        chr_land(p, 0, LAND_STOP);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static s32 pl0c_win(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        // Cleared for all poses, because the end of the pose and the choice of win_swing below
        // both read it, and only param 0 sets it again.
        p->param2 = 0;
        switch (p->param) {
        case 2:
            pl_char_set(p, PL0C_SET_WIN, 2);
            break;
        case 0:
            p->param2 = Rnd() & 1;
            if (p->param2) {
                l->win_swing_end = 0;
                pl_char_set(p, PL0C_SET_WIN, 1);
                // The swing pose takes over the screen's behaviour, so the end must clear it;
                // param2 remembers that this was done.
                scr_excep_set(p, 1, 13);
            } else {
                pl_char_set(p, PL0C_SET_WIN, 0);
            }
            break;
        default:
            pl_char_set(p, PL0C_SET_WIN, 3);
            break;
        }
        return 0;
    }
    if (pl_win_end_ck(p)) {
        if (p->param2) {
            scr_excep_clr();
            // Marks the swing as over, and is reset to 0 when the pose is next chosen.
            l->win_swing_end = 1;
        }
        pl_stand_ret(p);
        return 0;
    }
    if (p->param == 0 && p->param2)
        win_swing(p);
    else
        pl_char_move(p);
    return 0;
}
} /* namespace pl0c */
} /* namespace GAME_NS */
