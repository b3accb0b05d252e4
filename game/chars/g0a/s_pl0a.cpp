/* Character 0x0A's move file: its handler table, its commands and the order it checks them
   in, the power copy with its upkeep (slot 0), the local area's set-up and the idle hook, its
   normal attacks with their movement kinds, launcher, dashes, fly-in entrance, win poses,
   tag-in kick, throws and team slots, then its special moves, the drain hyper, the team hyper
   and the snapback in their special-move order. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g0a/pl0a.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
namespace pl0a {
static s32 pl0a_main(PlayerWork* p);
static s32 pl0a_com_ck(PlayerWork* p);
static s32 pl0a_atck_set(PlayerWork* p);
static s32 pl0a_atck(PlayerWork* p);
static s32 pl0a_dash(PlayerWork* p);
static s32 pl0a_noki(PlayerWork* p);
static s32 pl0a_appear(PlayerWork* p);
static s32 pl0a_win(PlayerWork* p);
static s32 pl0a_sp_atck(PlayerWork* p);
static PlayerWork* pl0a_catch_ck(PlayerWork* p);
static void pl0a_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl0a_catch(PlayerWork* p);
static void pl0a_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl0a_delay_ck(PlayerWork* p);
static s32 pl0a_t_kick(PlayerWork* p);
static s32 pl0a_upper(PlayerWork* p);
static s32 pl0a_sp_unison(PlayerWork* p);
static s32 pl0a_sp_assist(PlayerWork* p);
static s32 pl0a_tlocal_init(PlayerWork* p);

// An entry's index is its slot number, so the empty slots must stay in place. Slot 24 takes the
// function outside this namespace, at the end of the file, which passes on to wait_set.
static PlTblFn* const pl0a_tbl[PLT_USED] = {
    PLT_FN(pl0a_main),        /*  0 */
    PLT_FN(pl0a_com_ck),      /*  1 */
    PLT_FN(pl0a_atck_set),    /*  2 */
    PLT_FN(pl0a_atck),        /*  3 */
    PLT_FN(pl0a_dash),        /*  4 */
    PLT_FN(pl0a_noki),        /*  5 */
    PLT_FN(pl0a_appear),      /*  6 */
    PLT_FN(pl0a_win),         /*  7 */
    PLT_FN(pl0a_sp_atck),     /*  8 */
    PLT_FN(pl0a_catch_ck),    /*  9 */
    PLT_FN(pl0a_catch_set),   /* 10 */
    PLT_FN(pl0a_catch),       /* 11 */
    PLT_FN(pl0a_hold),        /* 12 */
    PLT_FN(pl0a_delay_ck),    /* 13 */
    PLT_FN(pl0a_t_kick),      /* 14 */
    PLT_FN(pl0a_upper),       /* 15 */
    PLT_FN(pl0a_sp_unison),   /* 16 pl0a_sp_unison */
    PLT_FN(pl0a_sp_unison),   /* 17 pl0a_sp_gattai: the same table */
    PLT_FN(pl0a_sp_assist),   /* 18 pl0a_sp_assist */
    PLT_FN(pl0a_sp_assist),   /* 19 pl0a_sp_zero: the same table */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl0a_tlocal_init), /* 23 */
    PLT_FN(pl0a_wait_set),    /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* x as given for facing byte 0 (fx) or display facing flag 0 (dx), mirrored otherwise. */
static f32 fx(const PlayerWork* p, f32 x)
{
    // Forward is negative here: with face 0, fx(p, -20) gives -20, with face 1 it gives 20.
    // chr_fwd and chr_obj_fwd take forward as positive, so a value can't be moved between them
    // without changing its sign.
    return p->face ? -x : x;
}
/* Back to neutral: falling when airborne, else standing still. */
static void neutral_still(PlayerWork* p)
{
    // Posture 2 is the airborne one; standing still there would leave the character in the air.
    if (p->posture == 2) {
        pl_jump_ret(p);
        return;
    }
    chr_stand_stop(p);
}
/* One step of the animation; at its end neutral again (1). */
static s32 play_ret(PlayerWork* p)
{
    // Bit 0x80 of the step's result marks the animation's end. After a 1 the character is back in
    // neutral, so a caller must not go on to move it or change its phase.
    if (!(pl_char_move(p) & 0x80)) return 0;
    neutral_still(p);
    return 1;
}
/* A wait for the action flag of the frame shown to clear, the animation stepping each frame
   after the test; its end stands for a flag the data never clears. 1 when the wait is over. */
static s32 flag_hold(PlayerWork* p)
{
    if (p->frame.flag) return chr_wait_flag_clear(p, true);
    // A frame without the flag still gets its animation step, so leaving the wait does not cost
    // the animation a frame.
    pl_char_move(p);
    return 1;
}
/* A phase left on the action flag (consumed) after its step: the animation's end stands for a
   signal the data never gives. */
static s32 sig_or_end(PlayerWork* p)
{
    // The animation is stepped first, as the argument, so the flag tested is that of the frame now
    // shown.
    return chr_wait_flag(p, pl_char_move(p));
}
static bool at_floor(const PlayerWork* p)
{
    // Exactly on the floor counts as landed. The entrance and the jump's diving kick instead wait
    // until the character is below it.
    return p->pos[1] <= p->floor_y;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k uses command state k (1-5); state 6 is the air dash's. */
static constexpr auto com_repeat = com_nml(3, 0, SP_REPEAT, {C_D, C_DF, C_F, C_P});
// Same button class as the dive, but with its own lever path down and back, which no other command
// here uses.
static constexpr auto com_drain = com_nml(3, 0, SP_DRAIN, {C_D, C_DB, C_B, C_K});
static constexpr auto com_rising = com_nml(3, COM_GROUND, SP_RISING, {C_F, C_D, C_DF, C_P});
// The lever path is com_repeat's; what sets the hyper apart is the LP and HP pair in the last
// step.
static constexpr auto com_sugah =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SUGAH, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_dive = com_nml(3, COM_GROUND, SP_DIVE, {C_F, C_D, C_DF, C_K});
// Stops the build if a definition changes size, checked on one with a single button class and one
// with a button pair.
static_assert(sizeof com_repeat == 16 && sizeof com_sugah == 16);
enum { ST_REPEAT = 1, ST_DRAIN, ST_RISING, ST_SUGAH, ST_DIVE, ST_AIR_DASH };

// The order is the priority. The hyper stands ahead of SP_REPEAT because both use down,
// down-forward, forward, and the rising and diving commands stand ahead of it because their paths
// end in down-forward as well.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_sugah, ST_SUGAH, SP_SUGAH, SP_SUGAH, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_rising, ST_RISING, SP_RISING, SP_RISING, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_dive, ST_DIVE, SP_DIVE, SP_DIVE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_drain, ST_DRAIN, SP_DRAIN, SP_DRAIN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_repeat, ST_REPEAT, SP_REPEAT, SP_REPEAT, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
/* The delayed drain hyper takes its buttons' strength. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_sugah, ST_SUGAH, SP_SUGAH, SP_SUGAH, ACT_HYPER, 1, ROW_DELAY_SW, nullptr},
};

// Both the check and sp_chouhatsu read this row, so the animation the check names and the one the
// move starts stay the same.
static const ChrTaunt taunt = {SP_CHOUHATSU, PL0A_SET_CMD, PL0A_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 air_dash_ck(PlayerWork* p)
{
    // The air dash has no row in com_rows, so it keeps its progress in a command state of its own,
    // the one after the last row's.
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
// The offsets are used twice: by the check through this table and by snapback_wait when it starts
// the flash.
static const ChrSnap snap = {SP_SNAPBACK,      PL0A_ATCK_SNAPBACK,  PL0A_SET_HYPER,
                             PL0A_HY_SNAPBACK, {45.0f, 205.71428f}, 0.0f};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
// These checks have no command definition. The array's size gives the count in com_list, so a new
// check needs an entry here and nothing more.
static ChrTailFn* const com_tail[] = {chouhatsu_ck, air_dash_ck, snapback_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl0a_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl0a_delay_ck(PlayerWork* p)
{
    // The drain hyper is the sole row offered here, so it is the one move this character can bring
    // out as a delayed hyper.
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- the power copy ------------------------------------------------------------------------ */

/* By the source's character number; 0 none. */
static const u8 power_no[64] = {
    1, 2, 2, 3, 5, 3, 1, 3, 3, 2, 0, 2, 3, 1, 1, 2, /* 0x00 */
    2, 5, 3, 2, 3, 1, 3, 1, 0, 0, 0, 3, 1, 2, 1, 5, /* 0x10 */
    3, 1, 2, 5, 3, 5, 1, 1, 3, 2, 3, 1, 2, 5, 2, 2, /* 0x20 */
    2, 2, 2, 2, 2, 1, 1, 2, 1, 3, 5, 0, 0, 0, 0, 0, /* 0x30 */
};
/* The release's puff by power. */
static const u8 effect_no[POWER_COUNT] = {0, 0, 1, 2, 3, 4, 5, 3, 3, 3};

/* The bytes of other characters' local areas that tell their states, by position. */
enum {
    // Offsets in bytes into another character's tlocal. They must follow that character's own
    // layout, and the width noted beside each must match the type given to src_local.
    SRC_0B_SHIELD_REQ = 14, /* u8: 0 the shield in hand */
    SRC_12_STATE = 0,       /* s16 */
    SRC_29_STATE = 5,       /* u8 */
    SRC_2D_GUARD = 16,      /* u8 */
    SRC_2D_ATTACK = 9,      /* u8 */
    SRC_2F_STATE = 28,      /* s32: 3 the attack state, 1 the speed state */
    SRC_31_REGEN = 22,      /* u8 */
    SRC_31_STATE = 14,      /* s16 */
    SRC_37_RAGE = 8,        /* u8 */
};
// Copies the bytes out instead of casting the pointer, so the offset need not be aligned for T.
// The range from at to at + sizeof(T) must lie within tlocal.
template <class T> static T src_local(const PlayerWork* s, u32 at)
{
    T v;
    memcpy(&v, s->tlocal + at, sizeof v);
    return v;
}

/* The power a source's own state gives in place of dflt. */
static u8 power_by_state(const PlayerWork* s, u32 chr, u8 dflt)
{
    // Characters with a state of their own can override the power picked so far; the others return
    // dflt unchanged. The result depends on what the source is doing at the moment of the grab.
    switch (chr) {
    case 0x0B:
        // The test is for 0, unlike the others: the power is given while no shield request is set.
        return src_local<u8>(s, SRC_0B_SHIELD_REQ) == 0 ? POWER_ATTACK : dflt;
    case 0x12:
        return src_local<s16>(s, SRC_12_STATE) > 0 ? POWER_ATTACK : dflt;
    case 0x22:
        return s->disp_flags ? POWER_ATTACK : dflt;
    case 0x29:
        return src_local<u8>(s, SRC_29_STATE) ? POWER_ATTACK : dflt;
    case 0x2D:
        // Guard is tested ahead of attack, so it wins when both bytes are set.
        if (src_local<u8>(s, SRC_2D_GUARD)) return POWER_GUARD;
        return src_local<u8>(s, SRC_2D_ATTACK) ? POWER_ATTACK : dflt;
    case 0x2F: {
        const s32 v = src_local<s32>(s, SRC_2F_STATE);
        // For example 3 gives POWER_ATTACK, 1 gives POWER_SPEED, and 0 or 2 leaves the default.
        return v == 3 ? POWER_ATTACK : v == 1 ? POWER_SPEED : dflt;
    }
    case 0x31:
        // Regeneration wins over the timed state. With that state running, speed is tested ahead
        // of attack; with neither set the default stands.
        if (src_local<u8>(s, SRC_31_REGEN)) return POWER_REGEN;
        if (src_local<s16>(s, SRC_31_STATE) <= 0) return dflt;
        if (s->speed_up) return POWER_SPEED;
        return s->atck_up ? POWER_ATTACK : dflt;
    case 0x37:
        return src_local<u8>(s, SRC_37_RAGE) ? POWER_RAGE : dflt;
    default:
        return dflt;
    }
}

/* The HUD's timer gauge of a power word: its low half. */
static void gauge_show(PlayerWork* p, s32* word, s32 kind)
{
    // Passes the address of the word's first two bytes, the low half on a little-endian machine.
    // The count must therefore fit 16 bits: 600 and 900 do, and a regeneration count does up to a
    // margin of 4095.
    Timer_Gauge_Set(p, reinterpret_cast<s16*>(word), kind);
}

// Expects power_src to hold the source's character number already. It drops the old power, picks
// the new one from the table, the source's armour and its state, then starts that power's timer,
// effect and gauge. Passing the player as its own source, as power_end does, leaves no power.
void power_set(PlayerWork* p, PlayerWork* src)
{
    Local* l = local(p);
    // These are cleared before the source is read. When src is p, the armour tests below thus see
    // 0 and can't hand the old form back.
    p->def_rate = p->atck_rate = 0;
    p->armor = 0;
    l->power_attack = l->power_guard = l->power_speed = l->power_form1 = l->power_armor = 0;
    l->power_heavy = l->power_regen = l->power_rage = l->power_hold = 0;

    // The unsigned cast turns a negative number into a large one, which falls outside the table
    // and gives no power.
    const u32 n = static_cast<u32>(l->power_src);
    const u8* row = CHR_ROW_OR_NONE(power_no, n);
    u8 power = row ? *row : 0;
    // Armour in effect replaces the table's entry, but not for the player itself. The armor byte
    // tested next takes precedence over this choice.
    if (src != p && src->armor_on) power = POWER_ARMOR;
    // Bit 0x80 is tested first because the second test, for a nonzero value, would accept it too.
    // Both still pass through power_by_state, so the source's own state has the last word.
    if (src->armor & 0x80)
        power = power_by_state(src, n, POWER_HEAVY);
    else if (src->armor)
        power = power_by_state(src, n, POWER_FORM1);
    else
        power = power_by_state(src, n, power);

    // Back to the own number, whose table entry is 0. The next copy must write its source again
    // before calling.
    l->power_src = p->kind;
    // The choice stays here after the call; power_effect reads it at the victim's release.
    p->disp_flags = power;
    s32* word = nullptr;
    s32 kind = 0;
    switch (power) {
    case POWER_ATTACK:
        l->power_attack = 900;
        // The rates and forms set in this switch last until the next power_set clears them, while
        // the local word counts the time.
        p->atck_rate = 40;
        word = &l->power_attack;
        kind = 0;
        break;
    case POWER_GUARD:
        l->power_guard = 900;
        p->def_rate = 16;
        word = &l->power_guard;
        kind = 1;
        break;
    case POWER_SPEED:
        l->power_speed = 600;
        p->speed_up = 1;
        // A short count that pl0a_main sets back to 3 each frame the speed power runs, so it is
        // the 600 that decides the length.
        p->speed_time[1] = 3;
        word = &l->power_speed;
        kind = 2;
        break;
    case POWER_ARMOR:
        l->power_armor = 900;
        armor_set(p, 900, 0, 0);
        word = &l->power_armor;
        kind = 3;
        break;
    case POWER_REGEN: {
        // Recovers what lies between vital and vital_red. With nothing to recover the power is
        // taken back, and the return leaves the hold and the gauge unset.
        const s32 margin = p->vital_red - p->vital;
        if (margin <= 0) {
            p->disp_flags = POWER_NONE;
            return;
        }
        // Eight frames for each point: a margin of 5 gives 40 frames.
        l->power_regen = margin * 8;
        word = &l->power_regen;
        kind = 4;
        break;
    }
    case POWER_GAUGE:
        // Paid at once: it has no timer, so word stays null and no gauge is shown.
        pl_gauge_add(p, 144);
        break;
    case POWER_HEAVY:
        l->power_heavy = 900;
        p->armor = FORM_HEAVY;
        word = &l->power_heavy;
        kind = 8;
        break;
    case POWER_FORM1:
        l->power_form1 = 900;
        p->armor = FORM_1;
        word = &l->power_form1;
        kind = 7;
        break;
    case POWER_RAGE:
        l->power_rage = 900;
        p->atck_rate = p->def_rate = 40;
        armor_set(p, 900, 0, 0);
        word = &l->power_rage;
        kind = 9;
        break;
    default:
        return;
    }
    // pl0a_main spends these ten frames before it starts counting the power down. The grabs
    // overwrite the hold with 4 on each of their frames.
    l->power_hold = 10;
    if (word) gauge_show(p, word, kind);
}

void power_effect(PlayerWork* p)
{
    const u32 power = p->disp_flags;
    // Silent for a power of 0 and for a partner, so drain_release can call it without testing
    // either.
    if (!power || p->team_pos != 0) return;
    puff_ef_set(p, CHR_ROW(effect_no, power));
}

void land_set(PlayerWork* p)
{
    pl_land_ef_set(p);
    // The quake belongs to the heavy form alone. All the landings of the moves go through here, so
    // the form shows in each without a test of its own.
    if (p->armor != FORM_HEAVY) return;
    scr_quake_set(1);
}

/* A timer counted down while positive: 1 when it reached 0 this frame. */
static bool count_out(s32* t)
{
    // True on the step from 1 to 0 and false at 0, so a power's end is handled once and an idle
    // timer does nothing.
    if (*t <= 0) return false;
    return --*t == 0;
}

/* The end of powers 1, 2, 7 and 8: none again, and a standing frame that names an overlay
   from 64 restarts at the animation it names, its frame no longer than the old one's. */
static void power_end(PlayerWork* p)
{
    // With its own number and itself as source, power_set finds entry 0 and leaves every timer,
    // rate and form cleared.
    local(p)->power_src = p->kind;
    power_set(p, p);
    if (p->anim_set != PL0A_SET_STAND) return;
    if (p->anim_no != PL0A_ST_OVL && p->anim_no != PL0A_ST_OVL_8 && p->anim_no != PL0A_ST_OVL_9)
        return;
    // The number sits in the frame data, counted from PL0A_OVL_BASE: base + 6 names animation 6.
    // The base itself or less gives animation 0.
    const s32 n = p->frame.hold[1] - PL0A_OVL_BASE;
    // Read before pl_char_set replaces the frame. With 3 left, a new frame of 8 is cut to 3 while
    // one of 2 stays 2, so the change does not lengthen the pose.
    const u8 left = p->frame.time;
    pl_char_set(p, PL0A_SET_STAND, n > 0 ? static_cast<u32>(n) : 0);
    if (p->frame.time > left) p->frame.time = left;
}

static s32 pl0a_main(PlayerWork* p)
{
    Local* l = local(p);
    // During a catch no power timer moves. The armour's short count would run out meanwhile, so it
    // is renewed here, though not while power_hold is set.
    if (p->catch_cnt) {
        if (l->power_hold == 0 && l->power_armor > 0) p->armor_time = 3;
        return 0;
    }
    // Counted ahead of the hold test, so the images fade out normally while the power timers stand
    // still. Moves that want them set the count again each frame.
    if (l->drain_fx > 0) l->drain_fx--;
    // One frame of hold is used up per call and nothing below runs. A grab that writes 4 each
    // frame thus keeps the timers stopped until four calls after its last write.
    if (l->power_hold > 0) {
        l->power_hold--;
        return 0;
    }
    // power_set leaves at most one timer running, so skipping the second count when the first one
    // ends loses nothing.
    if (count_out(&l->power_attack) || count_out(&l->power_guard)) {
        power_end(p);
        return 0;
    }
    if (l->power_speed > 0) {
        l->power_speed--;
        // Renewed while the timer runs; once it reaches 0 the renewal stops and nothing else is
        // done here.
        p->speed_time[1] = 3;
        p->speed_up = 1;
    }
    if (l->power_regen > 0 && !p->ko) {
        // Counts first, then adds a point at each multiple of 8. From 40 that is at 32, 24, 16, 8
        // and 0, five points for a margin of 5. A knocked-out character does not count.
        if (--l->power_regen % 8 == 0) vital_add_dmg(p, 1);
    }
    if (l->power_armor > 0) {
        l->power_armor--;
        p->armor_time = 3;
    }
    if (l->power_rage > 0) {
        l->power_rage--;
        p->armor_time = 3;
    }
    if (count_out(&l->power_form1) || count_out(&l->power_heavy)) power_end(p);
    return 0;
}

static s32 pl0a_tlocal_init(PlayerWork* p)
{
    p->armor = 0;
    p->atck_rate = p->def_rate = 0;
    // All-zero is the state with no power, no hold and no images, so no field needs a starting
    // value of its own.
    memset(p->tlocal, 0, sizeof p->tlocal);
    return 0;
}

/* ---- normal attacks ------------------------------------------------------------------------
   Every ground attack's row carries its movement kind as its step; its frames carry the
   sounds. */
enum { MOVE_NONE, MOVE_SLIDE, MOVE_STEP, MOVE_STEP_MK, MOVE_STEPS, MOVE_DIVE = 1 };
/* The movement kind by index (strength, + 3 a kick, + 6 crouching). */
static const u8 atck_move[12] = {MOVE_NONE,    MOVE_NONE,  MOVE_NONE, MOVE_NONE,
                                 MOVE_STEP_MK, MOVE_STEPS, MOVE_NONE, MOVE_SLIDE,
                                 MOVE_STEP,    MOVE_NONE,  MOVE_NONE, MOVE_NONE};
/* The steps of kind 4 by the action flag, forward (negative: back). */
static const f32 step_tbl[5] = {0.0f, 13.333333f, 13.333333f, 26.666666f, 80.0f};

static void nml_move_none(PlayerWork* p)
{
    play_ret(p);
}
static void nml_move_slide(PlayerWork* p)
{
    // The lead-in runs until a frame with a flag. From 26.67 the brake of 0.833 would take 32
    // frames to stop the slide, but flag 2 can stop it sooner.
    if (p->routine_no[2] == 0) {
        pl_char_move(p);
        if (!p->frame.flag) return;
        p->spd[0] = chr_fwd(p, 26.666666f);
        p->acc[0] = chr_fwd(p, -0.8333333f);
        p->routine_no[2] = 1;
        return;
    }
    if (p->frame.flag == 2) {
        p->frame.flag = 0;
        p->spd[0] = p->acc[0] = 0.0f;
    }
    play_ret(p);
}
static void nml_move_step(PlayerWork* p)
{
    // The end is tested first, so the step is not added to a character already back in neutral.
    if (play_ret(p)) return;
    if (chr_sig(p)) p->pos[0] += chr_fwd(p, 53.333332f);
}
/* The steps of the heavy standing kick: by the flag's entry of step_tbl; a flag past the
   table steps nowhere. */
static void nml_move_steps(PlayerWork* p)
{
    if (play_ret(p)) return;
    // Read as signed: flags from 0x80 up count as negative and, like 0, stop the movement instead
    // of stepping.
    const s8 n = static_cast<s8>(p->frame.flag);
    if (n > 0) {
        // Cleared at once so that a frame shown for several ticks steps once. Flag 4 takes the
        // 80.0 entry; flag 5 is past the table and leaves x alone.
        p->frame.flag = 0;
        if (const f32* s = CHR_ROW_OR_NONE(step_tbl, static_cast<u32>(n)))
            p->pos[0] -= chr_fwd(p, *s);
        return;
    }
    p->spd[0] = p->acc[0] = 0.0f;
}

// Declared ahead because the lever row below names it, while its body needs land_set and the local
// area and stands with the other attack code.
static void dive_move(PlayerWork* p);

/* The jump's heavy kick with down held: the diving kick. */
static const ChrNmlLever nml_lever[] = {
    {NML_JUMP, 1, 2, C_D, {PL0A_SET_JUMP_K, PL0A_J_DIVE, 17, HK_TBL, 0, NML_NO_SE, dive_move}},
};

// Fills in what the plain rows share: step 0 and no sound from the row.
#define NML(set, no, atck, chain, move)                                                            \
    {                                                                                              \
        set, no, atck, chain, 0, NML_NO_SE, move                                                   \
    }
// Indexed by standing, crouching or jumping, then punch or kick, then strength. The attack numbers
// follow the same order, so crouching medium kick is 6 + 3 + 1 = 10. The movement functions must
// agree with atck_move.
static const ChrNmlTbl nml_tbl = {
    {
        {{NML(PL0A_SET_STAND_P, 0, 0, LP_TBL, nml_move_none),
          NML(PL0A_SET_STAND_P, 1, 1, MP_TBL, nml_move_none),
          NML(PL0A_SET_STAND_P, 2, 2, HP_TBL, nml_move_none)},
         {NML(PL0A_SET_STAND_K, 0, 3, LK_TBL, nml_move_none),
          NML(PL0A_SET_STAND_K, 1, 4, MK_TBL, nml_move_step),
          NML(PL0A_SET_STAND_K, 2, 5, HK_TBL, nml_move_steps)}},
        {{NML(PL0A_SET_CROUCH_P, 0, 6, LP_TBL, nml_move_none),
          NML(PL0A_SET_CROUCH_P, 1, 7, MP_TBL, nml_move_slide),
          NML(PL0A_SET_CROUCH_P, 2, 8, HP_TBL, nml_move_step)},
         {NML(PL0A_SET_CROUCH_K, 0, 9, LK_TBL, nml_move_none),
          NML(PL0A_SET_CROUCH_K, 1, 10, MK_TBL, nml_move_none),
          NML(PL0A_SET_CROUCH_K, 2, 11, HK_TBL, nml_move_none)}},
        {{NML(PL0A_SET_JUMP_P, 0, 12, LP_TBL, nullptr),
          NML(PL0A_SET_JUMP_P, 1, 13, MP_TBL, nullptr),
          NML(PL0A_SET_JUMP_P, 2, 14, HP_TBL, nullptr)},
         {NML(PL0A_SET_JUMP_K, 0, 15, LK_TBL, nullptr),
          NML(PL0A_SET_JUMP_K, 1, 16, MK_TBL, nullptr),
          NML(PL0A_SET_JUMP_K, 2, 17, HK_TBL, nullptr)}},
    },
    nml_lever,
    sizeof nml_lever / sizeof nml_lever[0],
    &chr_chain_sj_up,
    {0, 0, 0},
};
#undef NML

static bool jumping(const PlayerWork* p)
{
    // Type 1 is a normal jump's attack, type 2 a super jump's.
    return p->atck_type == 1 || p->atck_type == 2;
}

static s32 pl0a_atck_set(PlayerWork* p)
{
    Local* l = local(p);
    // Both values are taken before chr_atck_set, which starts the attack and, for a normal jump,
    // lowers the allowance that chr_jump_atck_ck tests.
    const bool jump = jumping(p);
    const bool allowed = p->atck_type != 1 || chr_jump_atck_ck(p);
    chr_atck_set(p, &nml_tbl);
    // If no normal attack came of it, the movement kind and the allowance are left alone.
    if (p->act != ACT_NML_ATCK) return 0;
    if (!jump) {
        // Standing medium kick gives 1 + 3 = 4, crouching heavy kick 2 + 3 + 6 = 11. The remainder
        // keeps the index within the twelve entries.
        const u32 i = (p->strength % 3) + (p->atck_kick ? 3 : 0) + (p->posture == 1 ? 6 : 0);
        l->atck_move_kind = atck_move[i];
        return 0;
    }
    if (!allowed) return 0;
    l->atck_move_kind = MOVE_NONE;
    /* A super jump's attack takes from the allowance too (a normal jump's the kit took). */
    if (p->atck_type == 2) {
        // The allowance holds kicks in the high half and punches in the low half. A half is
        // lowered only when it isn't 0, so no borrow reaches the other: a kick turns 0x21 into
        // 0x11.
        if (p->atck_kick && (p->air_atck & 0xF0)) p->air_atck = (u8)(p->air_atck - 0x10);
        if (!p->atck_kick && (p->air_atck & 0x0F)) p->air_atck = (u8)(p->air_atck - 0x01);
    }
    if (p->anim_set == PL0A_SET_JUMP_K && p->anim_no == PL0A_J_DIVE) {
        l->atck_move_kind = MOVE_DIVE;
        // The diving kick uses up all the air kicks that are left and keeps the punches: 0x11
        // becomes 0x01.
        p->air_atck &= 0x0F;
    }
    return 0;
}

/* The diving kick, by routine byte 3: the start, the fall, the landing. */
static void dive_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        pl_char_move(p);
        if (chr_sig(p)) {
            // From here the super jump's state is dropped and the steep fall replaces the jump's
            // arc. pl0a_atck goes on calling pl_jump_move, so the speeds set here need no motion
            // call of their own.
            p->sjump = 0;
            p->spd[0] = chr_fwd(p, 14.166666f);
            p->acc[0] = 0.0f;
            p->spd[1] = -17.142857f;
            p->acc[1] = -0.5357143f;
            p->routine_no[3] = 1;
            return;
        }
        // The floor came before the kick's flag, so this is an ordinary landing without the kick's
        // own recovery.
        if (pl_land_ck(p)) pl_land_set(p);
        return;
    case 1:
        pl_char_move(p);
        if (p->pos[1] >= p->floor_y) return;
        // The character must be standing before the landing animation starts, because play_ret in
        // the last phase chooses falling or standing by posture.
        chr_sp_stand_set(p);
        pl_char_set(p, PL0A_SET_JUMP, PL0A_JUMP_LAND);
        land_set(p);
        p->routine_no[3] = 2;
        return;
    default:
        play_ret(p);
        return;
    }
}

static s32 pl0a_atck(PlayerWork* p)
{
    // The jump test is needed because MOVE_DIVE and MOVE_SLIDE share the value 1: a crouching
    // medium punch has that kind too and must go to the common code.
    if (jumping(p) && local(p)->atck_move_kind == MOVE_DIVE) {
        // Hit checks and control that apply to a super jump alone. The shared jump motion follows,
        // and the kick's phase comes last so that it sees this frame's height.
        if (p->atck_type == 2) {
            pl_jump_hit_ck(p);
            pl_sjump_ctrl(p);
        }
        pl_jump_move(p);
        pl_sjump_top_ck(p);
        dive_move(p);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* The launcher: forward by the frames' step byte. */
static const ChrUpper upper = {PL0A_SET_CMD, PL0A_CMD_UPPER, PL0A_ATCK_UPPER, 0, 5, 0, 0, 0,
                               chr_step_byte};
static s32 pl0a_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------
   The run starts once the action flag is clear and lasts until its count of 24 passes below
   0; the stop keeps its speed, brakes harder and moves while its flag is clear. */
static const ChrDash dash = {15.833333f,     -0.3125f,    25,
                             0.0f,           -0.5208333f, PL0A_SET_DASH,
                             PL0A_DASH_STOP, 1,           DASH_END | DASH_STOP_ACC};
// The forward dash with its speeds and brakes negated and its own stopping animation; count and
// flags must be kept the same in both if the dashes are to match.
static const ChrDash noki = {-15.833333f,    0.3125f,    25,
                             0.0f,           0.5208333f, PL0A_SET_DASH,
                             PL0A_NOKI_STOP, 1,          DASH_END | DASH_STOP_ACC};
static s32 pl0a_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
static s32 pl0a_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* The fly-in: hidden until the entrances start, then from 640 to the side in 32 frames down
   to the floor, a quake and a puff at the touchdown, a puff on each flag after. */
static f32* appear_x(PlayerWork* p)
{
    // Keeps the standing x as a float in the general words of the local area. It is written when
    // the flight starts and read at the landing, so nothing may use that word in between.
    return reinterpret_cast<f32*>(&local(p)->w50[0]);
}
static s32 pl0a_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->disp_on = 0;
        p->frame.shadow = 0xFF;
        // Stays in this phase, hidden and without shadow, until the state passes 1.
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2] = 1;
        p->disp_on = 1;
        p->posture = 2;
        p->timer = 32;
        *appear_x(p) = p->pos[0];
        // Distance and speed are matched: 640 / 20 and 548.57 / 17.14 both give 32 frames, so the
        // character reaches its place and the floor together.
        p->pos[0] += chr_obj_fwd(p, 640.0f);
        p->spd[0] = chr_obj_fwd(p, -20.0f);
        p->acc[0] = 0.0f;
        p->pos[1] = p->floor_y + 548.5714f;
        p->spd[1] = -17.142857f;
        p->acc[1] = 0.0f;
        pl_char_set(p, PL0A_SET_APPEAR, PL0A_AP_FLY);
        return 0;
    case 1:
        pl_char_move(p);
        chr_motion(p);
        // The landing needs a height below the floor, which can come a frame after the 32. The
        // stored x then removes the extra sideways step.
        if (p->pos[1] >= p->floor_y) return 0;
        p->routine_no[2] = 2;
        p->pos[0] = *appear_x(p);
        chr_land(p, 0, LAND_STOP);
        pl_se_req(p, 0x31);
        pls0a_00_set(p, 0);
        scr_quake_set(1);
        pl_char_set(p, PL0A_SET_APPEAR, PL0A_AP_LAND);
        return 0;
    default:
        // The animation's end moves routine byte 1 on, which closes the entrance. The flag is
        // still tested on that last frame.
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        if (chr_sig(p)) pls0a_00_set(p, 1);
        return 0;
    }
}

// One random pick in four is the jump, which needs phases of its own; the other three are plain
// poses.
static const u8 ko_no[4] = {0, 1, 2, PL0A_WIN_JUMP};
static const u8 win_no[5] = {PL0A_WIN_OTHER, PL0A_WIN_OTHER, 2, PL0A_WIN_OTHER, PL0A_WIN_OTHER};
// Eight entries for a draw of 0 to 7: landings 5, 6 and 7 stand twice and come up two times in
// eight, 4 and 8 once.
static const u8 land_no[8] = {4, 5, 6, 7, 8, 5, 6, 7};

/* The knock-out win's jump: up and forward, a landing with its palette flash. */
static void win_jump(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        p->spd[0] = chr_obj_fwd(p, -5.0f);
        p->spd[1] = 23.571428f;
        p->acc[1] = -1.0044643f;
        p->routine_no[3] = 1;
        return;
    case 1:
        chr_motion(p);
        pl_char_move(p);
        if (!at_floor(p)) return;
        // The last step may have ended below the floor, so the height is set before the speeds are
        // cleared and the landing is shown.
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        // The palette row is 20 or 21 by the player's side.
        ef_color_set(p, 0, 20 + (p->side & 1), 1);
        pl_char_set(p, PL0A_SET_WIN, CHR_ROW(land_no, Rnd() & 7));
        land_set(p);
        pl_voice_req(p, 0x10);
        p->routine_no[3] = 2;
        return;
    default:
        chr_win_move(p);
        return;
    }
}

static s32 pl0a_win(PlayerWork* p)
{
    // The first call picks the pose and returns; its movement starts on the next frame.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u8 pose;
        if (p->param == 0) {
            pose = ko_no[Rnd() & 3];
            // Kept because later frames must know whether the random pick was the jump. param
            // stays 0 for all four poses and can't tell.
            local(p)->ko_pose = pose;
        } else {
            pose = CHR_ROW(win_no, p->param);
        }
        pl_char_set(p, PL0A_SET_WIN, pose);
        return 0;
    }
    switch (p->param) {
    case 0:
        if (local(p)->ko_pose == PL0A_WIN_JUMP) {
            win_jump(p);
            return 0;
        }
        if (chr_win_end(p)) return 0;
        pl_char_move(p);
        if (chr_sig(p)) shl0a_00_set(p, -34.0f, 95.0f, SHOT_WIN);
        return 0;
    case 2:
        chr_win_move(p);
        return 0;
    default:
        pl_char_move(p); /* the pose holds until the round ends */
        return 0;
    }
}

/* Raised at the start; landing work and re-arming by frame. */
static const ChrTKick t_kick = {30.0f,        -0.26785713f,    -0.8035714f,  PL0A_ATCK_DIVE,
                                PL0A_SET_CMD, PL0A_CMD_T_KICK, PL0A_SET_CMD, PL0A_CMD_T_KICK_LAND,
                                nullptr,      TK_TRIGGER,      0.0f,         137.14285f,
                                land_set};
static s32 pl0a_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The team slots by assist_type: the team hyper for every type; the uppercut, the lunge or
   the drain, heavy, for an assist and a variable counter alike. */
static const ChrTeam team = {{SP_TEAM, SP_TEAM, SP_TEAM}, {SP_RISING, SP_REPEAT, SP_DRAIN}};
static s32 pl0a_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl0a_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

static void wait_set(PlayerWork* p)
{
    if (p->armor == FORM_HEAVY) return;
    // One draw serves both choices. The low two bits let one call in four through, and bit 7 then
    // picks between two animations, so each has a chance of one in eight.
    const u8 r = Rnd();
    if (r & 3) return;
    pl_char_set(p, PL0A_SET_STAND, (r & 0x80) ? PL0A_ST_IDLE_10 : PL0A_ST_IDLE_11);
}

/* ---- throws --------------------------------------------------------------------------------
   The normal throw: a standing or air heavy punch with the lever forward or back (kind 2); a
   crouching press never throws. The drains' grab is kind 0, then 3. */
enum { TH_DRAIN = 0, TH_NML = 2, TH_DRAIN_CATCH = 3, TH_KINDS = 5 };
// A crouching throw is absent because there is no row for posture 1, and the kick column is 0 in
// both rows, which leaves kicks out.
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_NML, 0.0f},
};
static PlayerWork* pl0a_catch_ck(PlayerWork* p)
{
    return chr_catch_ck_rows(p, throw_ck, sizeof throw_ck / sizeof throw_ck[0]);
}

// The lift by the victim's character number, in units of 2.142857: 24 gives 51.43, the same height
// sugah_rise adds as a constant.
static const u8 drain_y[64] = {
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
};

typedef void CatchSetFn(PlayerWork* p, PlayerWork* v);
static void drain_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-110.0f, 171.42856f};
    nage_hit_set(p, ofs);
    // A partner's grab leaves the camera alone; the normal throw takes it without this test.
    if (p->team_pos == 0) scr_excep_set(p, 5, 5);
    p->catch_cnt = 10;
    v->pos[1] += CHR_ROW(drain_y, v->kind) * 2.142857f;
    // The length of the drain, counted by drain_main after the hold phase is over.
    p->timer = 64;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_DRAIN);
}
static void nml_catch_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-56.666664f, 182.14285f};
    chr_back_turn(p); /* a back throw: the victim goes behind */
    nage_hit_set(p, ofs);
    scr_excep_set(p, 5, 5);
    p->catch_cnt = 10;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_NML);
    catch_gauge_add(p);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
// Indexed by throw kind, as catch_jmp is. A drain comes in as kind 0 and turns into kind 3 through
// drain_switch, which does not pass through this table.
static CatchSetFn* const catch_set_jmp[TH_KINDS] = {drain_set, catch_set_none, nml_catch_set,
                                                    nml_catch_set, catch_set_none};
static void pl0a_catch_set(PlayerWork* p, PlayerWork* v)
{
    // The low six bits are the kind. The drains store theirs with 0xC0 on top, so 0xC3 picks entry
    // 3.
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The drains' victim let go: blown away, airborne, with the release's attack. */
static void drain_release(PlayerWork* p, u8 atck)
{
    // The victim can be gone by now. There is then nobody to release, and the camera's exception
    // is ended directly.
    if (PlayerWork* v = chr_victim(p))
        chr_catch_release(p, v, atck, 1, 2);
    else
        scr_excep_clr();
    chr_turn(p, TURN_SHOWN);
    chr_speeds_clr(p);
    // Speeds are cleared first, then gravity is set, so the thrower drops straight down in the
    // fall phase that follows.
    p->acc[1] = -0.8035714f;
    power_effect(p);
}
/* A held victim's and the thrower's kind 3 for the rest of the grab. */
static void drain_switch(PlayerWork* p)
{
    p->throw_attr = 0xC3;
    if (PlayerWork* v = chr_victim(p)) v->throw_attr = 0xC3;
}

typedef void PhaseFn(PlayerWork* p);
static void drain_hold(PlayerWork* p)
{
    local(p)->power_hold = 4;
    if (!sig_or_end(p)) return;
    // The new kind makes pl0a_catch call drain_catch from the next frame, and that table starts at
    // phase 0 with drain_main.
    p->routine_no[2] = 0;
    drain_switch(p);
}
static void drain_main(PlayerWork* p)
{
    pl_char_move(p);
    // Counts down the 64 frames set at the grab, whatever frame the animation has reached.
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL0A_SET_THROW, PL0A_TH_DROP);
        return;
    }
    if (chr_cue(p)) shl0a_00_set(p, 29.0f, 100.0f, SHOT_DRAIN);
    if (chr_sig(p)) pl_voice_req(p, 0x14);
}
static void drain_drop(PlayerWork* p)
{
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    drain_release(p, PL0A_ATCK_DRAIN);
}
/* A fall to the floor, stepping the animation while above it; 1 at the landing. */
static s32 fall_land(PlayerWork* p)
{
    // Motion comes before the floor test. On the landing frame the animation isn't stepped, since
    // the caller starts another one or returns to neutral.
    chr_motion(p);
    if (!at_floor(p)) {
        pl_char_move(p);
        return 0;
    }
    chr_land(p, 0, LAND_STOP);
    return 1;
}
static void drain_fall(PlayerWork* p)
{
    if (!fall_land(p)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_LAND);
    land_set(p);
}
static void drain_end(PlayerWork* p)
{
    play_ret(p);
}
static PhaseFn* const drain_jmp[] = {drain_main, drain_drop, drain_fall, drain_end};
static void drain_catch(PlayerWork* p)
{
    // Renewed in all phases, the landing included, so the new power's time does not start until
    // the thrower is nearly free to act.
    local(p)->power_hold = 4;
    CHR_PICK(drain_jmp, p->routine_no[2], neutral_still)(p);
}

static void nml_catch_jump(PlayerWork* p)
{
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    p->pos[1] += 60.0f;
    p->spd[0] = fx(p, -3.3333333f);
    p->acc[0] = 0.0f;
    // Both arcs rise for about 64 frames (4.286 / 0.067 and 17.143 / 0.268), so the throw's timing
    // is the same. From the ground the rise is four times as high.
    if (p->posture == 2) {
        p->spd[1] = 4.285714f;
        p->acc[1] = -0.066964284f;
    } else {
        p->spd[1] = 17.142857f;
        p->acc[1] = -0.26785713f;
    }
}
static void nml_catch_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_NML_FALL);
}
static void nml_catch_fall(PlayerWork* p)
{
    chr_motion(p);
    // The animation's end is the way out whether or not the release came before it.
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    PlayerWork* v = chr_victim(p);
    // Without a victim the fall simply goes on to its animation's end.
    if (!v) return;
    chr_catch_release(p, v, PL0A_ATCK_THROW, 1, 2);
    // The victim is turned to face the other way from the thrower, and facing is set with it so
    // that picture and side agree.
    v->face = (u8)(p->face ^ 1);
    v->facing = v->face;
}
static PhaseFn* const nml_catch_jmp[] = {nml_catch_jump, nml_catch_rise, nml_catch_fall};
static void nml_catch(PlayerWork* p)
{
    CHR_PICK(nml_catch_jmp, p->routine_no[2], pl_jump_ret)(p);
    chr_trigger_arm(p, 0);
}
static void catch_none(PlayerWork* p)
{
    // For kinds without a throw: takes back the mark pl0a_catch has just set and the camera's
    // exception before leaving.
    p->throwing = 0;
    scr_excep_clr();
    neutral_still(p);
}
static PhaseFn* const catch_jmp[TH_KINDS] = {drain_hold, catch_none, nml_catch, drain_catch,
                                             catch_none};
static s32 pl0a_catch(PlayerWork* p)
{
    // Set ahead of the handler so that catch_none, which clears it, has the last word.
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_none)(p);
    return 0;
}
static void pl0a_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

/* A special's first steps: facing the opponent; on the ground standing, with the start
   effect; the gauge. */
static void sp_begin(PlayerWork* p, s32 gauge)
{
    // The turn to the opponent comes before the callers that use this set their speeds, which
    // depend on the side faced. In the air the posture stays 2 and the start effect is left out.
    pl_dir_set(p);
    if (p->posture != 2) {
        p->posture = 0;
        pl_sp_ef_set(p);
    }
    pl_gauge_add(p, gauge);
}

/* The lunge punch (sp 3). */
struct SpdPair {
    f32 spd, acc;
};
// One row per strength, stored negative and negated in repeat_init. The lunge would stop after 48,
// 64 or 80 frames (10 / 0.208, 13.33 / 0.208, 16.67 / 0.208) if the flag did not end it before.
static const SpdPair repeat_spd[3] = {
    {-10.0f, 0.20833333f}, {-13.333333f, 0.20833333f}, {-16.666666f, 0.20833333f}};
static void repeat_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_speeds_clr(p);
    sp_begin(p, 16);
    const u8 lv = chr_sw_lv(p);
    p->spd[0] = chr_obj_fwd(p, -repeat_spd[lv].spd);
    p->acc[0] = chr_obj_fwd(p, -repeat_spd[lv].acc);
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_REPEAT + 2 * lv);
}
static void repeat_wait(PlayerWork* p)
{
    if (flag_hold(p)) p->routine_no[2]++;
}
static void repeat_move(PlayerWork* p)
{
    chr_motion(p);
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    p->posture = 2;
    // The rebound's two speeds run out together: 10 / 0.625 and 12.857 / 0.8036 are both 16
    // frames, so forward speed is gone at the top of the arc.
    p->spd[0] = chr_obj_fwd(p, 10.0f);
    p->acc[0] = chr_obj_fwd(p, -0.625f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.8035714f;
}
static void repeat_fall(PlayerWork* p)
{
    // Once falling, x is stopped; the brake would otherwise start to pull the character backward.
    if (p->spd[1] < 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if (!fall_land(p)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_REPEAT_LAND + chr_sw_lv(p));
    land_set(p);
}
static void repeat_end(PlayerWork* p)
{
    play_ret(p);
}
static PhaseFn* const repeat_jmp[] = {repeat_init, repeat_wait, repeat_move, repeat_fall,
                                      repeat_end};
static void sp_repeat(PlayerWork* p)
{
    CHR_PICK(repeat_jmp, p->routine_no[2], neutral_still)(p);
    chr_trigger_arm(p, 0);
}

/* The drain grab (sp 11): a lunge that grabs while its 16 frames run. */
enum { DRAIN_END = 3, DRAIN_LAND = 4 };
// Airborne use is possible, since the posture is left at 2 there. The vertical speed is cleared so
// that the lunge runs level in both cases.
static void drain_init(PlayerWork* p)
{
    p->routine_no[2]++;
    sp_begin(p, 1);
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = fx(p, -16.666666f);
    p->acc[0] = fx(p, 0.3125f);
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DRAIN);
}
static void drain_wait(PlayerWork* p)
{
    if (!chr_wait_flag_clear(p)) return;
    p->routine_no[2]++;
    // The frames in which drain_move may grab, counted from the flag's clearing and not from the
    // start of the move.
    p->timer = 16;
    local(p)->drain_fx = 4;
    pls0a_02_set(p, IMAGE_DRAIN);
}
/* The drain's power: taken by the point member alone. */
static void drain_power(PlayerWork* p, PlayerWork* v)
{
    // A partner clears the shown power as well, so that power_effect has nothing to show at the
    // release.
    if (p->team_pos != 0) {
        p->disp_flags = POWER_NONE;
        return;
    }
    // power_set looks its table up by this number, so it must be written first.
    local(p)->power_src = v->kind;
    power_set(p, v);
}
static void drain_move(PlayerWork* p)
{
    Local* l = local(p);
    l->drain_fx = 4;
    chr_motion(p);
    pl_char_move(p);
    // Tested on each frame after the motion, so the reach is measured from where the character now
    // stands.
    if (PlayerWork* v = pl_catch_ck(p)) {
        l->drain_fx = 16;
        drain_power(p, v);
        // The kind is written before the catch is set up, because pl0a_catch_set and pl0a_catch
        // choose their handlers by it.
        p->throw_attr = 0xC0 | TH_DRAIN;
        pl_catch_set(p, v);
        return;
    }
    if (--p->timer > 0) return;
    p->acc[0] = fx(p, 0.5208333f);
    // A miss in the air skips the ground recovery: the lunge is stopped, gravity starts and the
    // phase is set directly to the fall.
    if (p->posture == 2) {
        p->routine_no[2] = DRAIN_LAND;
        l->drain_fx = 0;
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL0A_SET_JUMP, PL0A_JUMP_FALL);
        return;
    }
    p->routine_no[2] = DRAIN_END;
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DRAIN_END);
}
static void sp_drain_end(PlayerWork* p)
{
    Local* l = local(p);
    l->drain_fx = 4;
    // Taken before the step because it belongs to the frame shown until now. The slide goes on
    // during frames without a flag.
    const bool moves = p->frame.flag == 0;
    if (pl_char_move(p) & 0x80) {
        l->drain_fx = 0;
        neutral_still(p);
        return;
    }
    if (moves) chr_motion(p);
}
static void drain_land(PlayerWork* p)
{
    if (!fall_land(p)) return;
    land_set(p);
    // No landing animation follows a missed air grab; control returns at the touchdown.
    neutral_still(p);
}
static PhaseFn* const sp_drain_jmp[] = {drain_init, drain_wait, drain_move, sp_drain_end,
                                        drain_land};
static void sp_drain(PlayerWork* p)
{
    CHR_PICK(sp_drain_jmp, p->routine_no[2], neutral_still)(p);
}

/* The rising uppercut (sp 13): repeats its rise once (light) or three times (heavy) more,
   each only after a button mashed in the rise before it; the mash flag in the second timer. */
static const u8 rising_cnt[2] = {1, 3};
// Shared by the start and by the flags inside the rises, so each repeat climbs at the same speeds.
static void rising_jump(PlayerWork* p)
{
    p->spd[0] = chr_obj_fwd(p, 13.333333f);
    p->acc[0] = chr_obj_fwd(p, -0.41666666f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.5357143f;
}
static void rising_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_sp_ef_set(p);
    chr_sp_stand_set(p);
    rising_jump(p);
    pl_gauge_add(p, 16);
    // The repeats still allowed. With a button mashed in every rise, light makes two rises in all
    // and heavy four.
    p->timer = rising_cnt[chr_sw_lv(p)];
    p->timer2 = 0;
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_RISING + 2 * chr_sw_lv(p));
}
static void rising_wait(PlayerWork* p)
{
    if (!flag_hold(p)) return;
    p->routine_no[2]++;
    pl_air_set(p);
}
static void rising_move(PlayerWork* p)
{
    chr_motion(p);
    if (pl_char_move(p) & 0x80) {
        // Decided at the end of a rise: no repeats left or no mashing ends the climb. Otherwise
        // one repeat is spent and the mash mark cleared, so the next rise has to earn its own.
        if (p->timer == 0 || p->timer2 == 0) {
            p->routine_no[2]++;
            pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_RISE_END + 2 * chr_sw_lv(p));
            return;
        }
        p->timer--;
        p->timer2 = 0;
        // The frame data's jump byte says which repeat animation follows, counted from
        // PL0A_SP_RISE_REP. It is read before pl_char_set replaces the frame.
        pl_char_set(p, PL0A_SET_SPEC, static_cast<u8>(p->frame.jump + PL0A_SP_RISE_REP));
        return;
    }
    // The sign separates two uses of the flag: positive starts the upward speed again and is
    // consumed, negative marks frames in which mashing counts.
    const s8 flag = static_cast<s8>(p->frame.flag);
    if (flag > 0) {
        p->frame.flag = 0;
        rising_jump(p);
    } else if (flag < 0 && sw_renda_ck(p)) {
        p->timer2 = 0xFF;
    }
}
static void rising_rise(PlayerWork* p)
{
    // The character hangs in place while this animation plays, then drops straight down.
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -4.285714f;
    p->acc[1] = -1.0714285f;
}
static void rising_land(PlayerWork* p)
{
    if (!fall_land(p)) return;
    land_set(p);
    neutral_still(p);
}
static PhaseFn* const rising_jmp[] = {rising_init, rising_wait, rising_move, rising_rise,
                                      rising_land};
static void sp_rising(PlayerWork* p)
{
    CHR_PICK(rising_jmp, p->routine_no[2], neutral_still)(p);
    chr_trigger_arm(p, 0);
}

/* The taunt (sp 19): 60 frames, the shot on each flag. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->posture = 0;
        p->timer = 60;
        pl_char_set(p, taunt.set, taunt.no);
    } else {
        pl_char_move(p);
        if (chr_sig(p)) shl0a_00_set(p, -34.0f, 95.0f, SHOT_TAUNT);
        // The count ends the taunt, not the animation; the 60th step after the start returns to
        // neutral.
        if (--p->timer <= 0) neutral_still(p);
    }
    chr_trigger_arm(p, 0);
}

/* The diving kick (sp 22): a rise that its own button ends past a height, a turn, the dive. */
static const u16 dive_btn[2] = {C_LK, C_HK};
static const u16 dive_cnt[2] = {48, 80};
static const SpdPair dive_spd[2] = {{12.857142f, -0.26785713f}, {21.428570f, -0.40178570f}};
static const s16 dive_time[2] = {8, 12};
// Here the second member is the vertical speed, not an acceleration: dive_turn writes it to spd[1]
// and sets the acceleration to 0.
static const SpdPair dive_dive_spd[2] = {{19.285713f, -12.857142f}, {25.714285f, -17.142857f}};
static void dive_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL0A_ATCK_DIVE);
    pl_gauge_add(p, 16);
    local(p)->dive_button = dive_btn[lv];
    // Holds a height here, not a time, and is not counted down; dive_rise compares against it.
    p->timer2 = static_cast<s16>(dive_cnt[lv]);
    p->spd[1] = dive_spd[lv].spd;
    p->acc[1] = dive_spd[lv].acc;
    chr_land(p, 0, LAND_BARE);
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DIVE);
}
static void dive_wait(PlayerWork* p)
{
    if (!chr_wait_flag_clear(p)) return;
    p->routine_no[2]++;
    p->posture = 2;
}
static bool dive_press(PlayerWork* p)
{
    // A CPU player has no press of its own to test, so the mash check stands for the button.
    if (p->cpu) return sw_renda_ck(p) != 0;
    return (p->sw_new & static_cast<u16>(local(p)->dive_button)) != 0;
}
static void dive_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion_y(p);
    const bool high = p->pos[1] > p->floor_y + p->timer2 * 2.142857f;
    // The rise ends by a press above the height or when the upward speed is used up. The button is
    // looked at only above the height, so an earlier press is not remembered.
    if (!(high && dive_press(p)) && p->spd[1] > 0.0f) return;
    p->routine_no[2]++;
    p->timer = dive_time[chr_sw_lv(p)];
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DIVE_TURN);
}
static void dive_turn(PlayerWork* p)
{
    pl_char_move(p);
    // No motion is applied during the turn, so the character hangs for 8 or 12 frames.
    if (--p->timer > 0) return;
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, dive_dive_spd[lv].spd);
    p->spd[1] = dive_dive_spd[lv].acc;
    p->acc[1] = 0.0f;
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DIVE_DIVE);
    local(p)->drain_fx = 4;
    pls0a_02_set(p, IMAGE_DIVE);
}
static void dive_dive(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    // Renewed through the dive and the landing so the images stay; dive_end sets 0 to drop them at
    // once instead of after the count.
    local(p)->drain_fx = 4;
    if (!at_floor(p)) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL0A_SET_SPEC, PL0A_SP_DIVE_LAND);
    land_set(p);
}
static void dive_end(PlayerWork* p)
{
    local(p)->drain_fx = 4;
    if (!(pl_char_move(p) & 0x80)) return;
    local(p)->drain_fx = 0;
    neutral_still(p);
}
static PhaseFn* const dive_jmp[] = {dive_init, dive_wait, dive_rise,
                                    dive_turn, dive_dive, dive_end};
static void sp_dive(PlayerWork* p)
{
    CHR_PICK(dive_jmp, p->routine_no[2], neutral_still)(p);
    chr_trigger_arm(p, 0);
}

/* ---- hyper combos -------------------------------------------------------------------------
   The drain hyper (sp 20): a dash whose hit, when the grab test takes the victim, lifts it,
   drains it and takes its power. Until the release every phase keeps the delayed-hyper
   window and the presentation; from the hold on the power timers stand still and the grab's
   link is renewed. */
enum {
    // The values index sugah_jmp, so both orders must match. sp_sugah also compares against
    // SUGAH_DROP, so a phase's place decides whether the hyper's presentation is kept in it.
    SUGAH_INIT,
    SUGAH_WAIT,
    SUGAH_DASH_INIT,
    SUGAH_DASH,
    SUGAH_CATCH,
    SUGAH_RISE,
    SUGAH_MISS,
    SUGAH_HOLD,
    SUGAH_DRAIN,
    SUGAH_DROP,
    SUGAH_FALL,
    SUGAH_END,
};
/* The player the dash hit. */
static PlayerWork* hit_player(PlayerWork* p)
{
    // Null when there is no hit record or what was hit is not a fighter, so each caller must test
    // the result.
    const HitWork* h = hit_w(p);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
static void grab_keep(PlayerWork* p)
{
    // These are short counts or marks that lapse or can be cleared, so each grab phase up to the
    // drop calls this first.
    local(p)->power_hold = 4;
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}
static void sugah_miss_set(PlayerWork* p)
{
    // Written as a number and not stepped, because the dash, the catch and the rise all lead here.
    p->routine_no[2] = SUGAH_MISS;
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_MISS);
}
static void sugah_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_SUGAH);
}
static void sugah_wait(PlayerWork* p)
{
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    // The hyper starts when the wind-up animation is over, not at the input.
    chr_hyper_start(p, -28.333332f, 173.57143f, 1);
}
static void sugah_dash_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_DASH);
    p->timer = 24;
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = fx(p, -26.666666f);
    p->acc[0] = fx(p, 0.41666666f);
}
static void sugah_dash(PlayerWork* p)
{
    const bool moves = p->frame.flag == 0;
    pl_char_move(p);
    if (moves) chr_motion(p);
    // Without a hit the dash runs out its 24 frames. A hit leads to the catch only if the grab
    // test passes and a fighter was struck; a refused grab falls through to the miss.
    if (!(p->hit_flag & HIT_RES_HIT)) {
        if (--p->timer > 0) return;
    } else if (pl_sp_catch_ck(p)) {
        if (PlayerWork* v = hit_player(p)) {
            p->routine_no[2] = SUGAH_CATCH;
            p->spd[0] = fx(p, -3.3333333f);
            p->acc[0] = 0.0f;
            // The victim is stood on the thrower's floor, 106.7 in front, whatever height it was
            // hit at, so the lift starts from one position.
            v->posture = 0;
            v->pos[1] = p->floor_y;
            v->pos[0] = p->pos[0] + chr_fwd(p, 106.666664f);
            pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_CATCH);
            return;
        }
    }
    p->spd[0] = fx(p, -16.666666f);
    p->acc[0] = fx(p, 0.5208333f);
    sugah_miss_set(p);
}
static void sugah_catch(PlayerWork* p)
{
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    // Tested again because the victim may have been lost during the catch animation; the power has
    // not been taken yet, so a miss here costs nothing to undo.
    if (!pl_sp_catch_ck(p) || !hit_player(p)) {
        sugah_miss_set(p);
        return;
    }
    p->routine_no[2]++;
    chr_speeds_clr(p);
    p->spd[1] = 34.285713f;
    p->timer = 18;
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_RISE);
}
static void sugah_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    PlayerWork* v = hit_player(p);
    if (!v) {
        sugah_miss_set(p);
        return;
    }
    p->routine_no[2] = SUGAH_HOLD;
    p->spd[1] = p->acc[1] = 0.0f;
    p->posture = 2;
    // The same steps as the drain grab's, but without the partner test of drain_power.
    local(p)->power_src = v->kind;
    power_set(p, v);
    p->throw_attr = 0xC0 | TH_DRAIN;
    pl_sp_catch_set(p, v);
    pl_se_req(p, 0x23);
    scr_excep_set(p, 5, 5);
    p->catch_cnt = 10;
    v->pos[1] += 51.42857f;
    // From here the hold, drain and drop repeat the throw's phases inside the hyper's own table,
    // with the same animations and the same 64 frames.
    p->timer = 64;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_DRAIN);
}
static void sugah_miss(PlayerWork* p)
{
    const bool moves = p->frame.flag == 0;
    // Once neutral is reached the slide must not be applied, so the end is tested before the
    // motion.
    if (play_ret(p)) return;
    if (moves) chr_motion_x(p);
}
static void sugah_hold(PlayerWork* p)
{
    grab_keep(p);
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    drain_switch(p);
}
static void sugah_drain(PlayerWork* p)
{
    grab_keep(p);
    pl_char_move(p);
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL0A_SET_THROW, PL0A_TH_DROP);
        return;
    }
    if (chr_cue(p)) shl0a_00_set(p, 29.0f, 100.0f, SHOT_DRAIN);
    if (chr_sig(p)) pl_voice_req(p, 0x16);
}
static void sugah_drop(PlayerWork* p)
{
    grab_keep(p);
    if (!sig_or_end(p)) return;
    // The hyper's presentation is closed before the victim is let go, and the next phase lies past
    // the limit in sp_sugah, so it is not opened again.
    chr_hyper_close(p);
    p->routine_no[2]++;
    drain_release(p, PL0A_ATCK_SUGAH);
}
static void sugah_fall(PlayerWork* p)
{
    local(p)->power_hold = 4;
    if (!fall_land(p)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_THROW, PL0A_TH_LAND);
    land_set(p);
}
static void sugah_end(PlayerWork* p)
{
    local(p)->power_hold = 4;
    play_ret(p);
}
static PhaseFn* const sugah_jmp[] = {sugah_init,  sugah_wait, sugah_dash_init, sugah_dash,
                                     sugah_catch, sugah_rise, sugah_miss,      sugah_hold,
                                     sugah_drain, sugah_drop, sugah_fall,      sugah_end};
static void sp_sugah(PlayerWork* p)
{
    // Runs ahead of the phase so that the close in sugah_drop, on the same frame, stands.
    if (p->routine_no[2] <= SUGAH_DROP) chr_hyper_keep(p);
    CHR_PICK(sugah_jmp, p->routine_no[2], neutral_still)(p);
    chr_trigger_arm(p, 0);
}

/* The team hyper (sp 24): a rush whose frames give its hits. */
static void team_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    p->posture = 0;
    p->spd[0] = fx(p, -20.0f);
    p->acc[0] = fx(p, 0.20833333f);
    p->spd[1] = p->acc[1] = 0.0f;
    pl_sp_ef_set(p);
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_TEAM);
}
static void team_wait(PlayerWork* p)
{
    // A count renewed each frame, so the presentation lapses by itself if the rush is broken off.
    p->hyper_show_time = 5;
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 43.333332f, 120.0f, 1);
}
static void team_move(PlayerWork* p)
{
    p->hyper_show_time = 5;
    // The frame's jump byte gates the motion here: a value other than 0 holds the character in
    // place. It is read before the step, so it is that of the frame already shown.
    if (p->frame.jump == 0) chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    // Cleared outright at the rush's end, so the recovery does not wait for the count of 5.
    p->hyper_show = p->hyper_show_time = 0;
    p->routine_no[2]++;
    pl_char_set(p, PL0A_SET_HYPER, PL0A_HY_TEAM_END);
}
static void team_end(PlayerWork* p)
{
    play_ret(p);
}
static PhaseFn* const team_jmp[] = {team_init, team_wait, team_move, team_end};
static void sp_team(PlayerWork* p)
{
    CHR_PICK(team_jmp, p->routine_no[2], neutral_still)(p);
    chr_trigger_arm(p, 0);
}

/* The snapback (sp 26): its flash on the flag. */
static void snapback_init(PlayerWork* p)
{
    chr_snapback_init(p, &snap);
}
static void snapback_wait(PlayerWork* p)
{
    // The flash starts on the flag, or at the animation's end if no flag comes.
    if (!sig_or_end(p)) return;
    p->routine_no[2]++;
    chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
}
static void snapback_end(PlayerWork* p)
{
    play_ret(p);
}
static PhaseFn* const snapback_jmp[] = {snapback_init, snapback_wait, snapback_end};
static void sp_snapback(PlayerWork* p)
{
    CHR_PICK(snapback_jmp, p->routine_no[2], neutral_still)(p);
}

/* The numbers no check selects return to neutral. */
static void sp_none(PlayerWork* p)
{
    neutral_still(p);
}
// Indexed by sp_no, with 29 entries to match SP_COUNT. A new special needs its function at its own
// number here as well as a check that selects it.
static PhaseFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_none, sp_none, sp_none,     sp_repeat,    sp_none,  sp_none,   sp_none, sp_none,
    sp_none, sp_none, sp_none,     sp_drain,     sp_none,  sp_rising, sp_none, sp_none,
    sp_none, sp_none, sp_none,     sp_chouhatsu, sp_sugah, sp_none,   sp_dive, sp_none,
    sp_team, sp_none, sp_snapback, sp_none,      sp_none,
};
static s32 pl0a_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}
} /* namespace pl0a */

void pl0a_wait_set(PlayerWork* p)
{
    // The table needs a function with outside linkage for slot 24, so this hands over to the one
    // kept inside the namespace.
    pl0a::wait_set(p);
}

void pl0a_tbl_set(PlayerWork* p)
{
    // Copies the handlers into the player's own table, so it must run before a slot is called for
    // this character.
    pl_tbl_copy(p, pl0a::pl0a_tbl);
}
} /* namespace GAME_NS */
