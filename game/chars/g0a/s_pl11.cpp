/* Character 0x11's move file: its handler table, the stars charge (slot 0), its commands and
   the order it checks them in, normal attacks, launcher, dashes, entrance, win poses, tag-in
   kick, throws with the counter throw and team slots on the standard handlers, then its
   special moves and hyper combos in their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl11.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl11 {
// The handlers are declared ahead of their bodies because pl11_tbl takes their addresses below.
// They differ in return type and arguments, so the table entries go through PLT_FN to fit one
// pointer type.
static s32 pl11_main(PlayerWork* p);
static s32 pl11_com_ck(PlayerWork* p);
static s32 pl11_atck_set(PlayerWork* p);
static s32 pl11_atck(PlayerWork* p);
static s32 pl11_dash(PlayerWork* p);
static s32 pl11_noki(PlayerWork* p);
static s32 pl11_appear(PlayerWork* p);
static s32 pl11_win(PlayerWork* p);
static s32 pl11_sp_atck(PlayerWork* p);
static PlayerWork* pl11_catch_ck(PlayerWork* p);
static void pl11_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl11_catch(PlayerWork* p);
static void pl11_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl11_delay_ck(PlayerWork* p);
static s32 pl11_t_kick(PlayerWork* p);
static s32 pl11_upper(PlayerWork* p);
static s32 pl11_sp_unison(PlayerWork* p);
static s32 pl11_sp_assist(PlayerWork* p);
static s32 pl11_sp_zero(PlayerWork* p);
static s32 pl11_tlocal_init(PlayerWork* p);

// The position in the table is the contract: a row put in or taken out shifts the handlers after
// it to the wrong slot. Slots 16 and 17 hold the same function on purpose.
static PlTblFn* const pl11_tbl[PLT_USED] = {
    PLT_FN(pl11_main),        /*  0 */
    PLT_FN(pl11_com_ck),      /*  1 */
    PLT_FN(pl11_atck_set),    /*  2 */
    PLT_FN(pl11_atck),        /*  3 */
    PLT_FN(pl11_dash),        /*  4 */
    PLT_FN(pl11_noki),        /*  5 */
    PLT_FN(pl11_appear),      /*  6 */
    PLT_FN(pl11_win),         /*  7 */
    PLT_FN(pl11_sp_atck),     /*  8 */
    PLT_FN(pl11_catch_ck),    /*  9 */
    PLT_FN(pl11_catch_set),   /* 10 */
    PLT_FN(pl11_catch),       /* 11 */
    PLT_FN(pl11_hold),        /* 12 */
    PLT_FN(pl11_delay_ck),    /* 13 */
    PLT_FN(pl11_t_kick),      /* 14 */
    PLT_FN(pl11_upper),       /* 15 */
    PLT_FN(pl11_sp_unison),   /* 16 */
    PLT_FN(pl11_sp_unison),   /* 17 pl11_sp_gattai: the same */
    PLT_FN(pl11_sp_assist),   /* 18 */
    PLT_FN(pl11_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl11_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* A variable counter (team move 3) arms its own attacks. */
static bool vc(const PlayerWork* p)
{
    // The attack rows of the crow, the grenade and the ground rush are chosen by this test when
    // those moves arm themselves.
    return p->team_move == 3;
}
static bool airborne(const PlayerWork* p)
{
    // Posture 2 is the value this file writes when a move leaves the floor, as in recoil_jump and
    // the cerberus hop; recoil_end puts it back to 0.
    return p->posture == 2;
}
} /* namespace pl11 */

using namespace pl11;

// The one function here with external linkage: it gives the fighter this character's handlers,
// through which the static functions are reached.
void pl11_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl11_tbl);
}

namespace pl11 {
/* ---- upkeep: the stars charge ---------------------------------------------------------------
   While the heavy punch is held the frames count to a level (one a 101 frames, up to 48); once
   it is up the rush starts when a special may start now, else the charge is lost. */
static s32 pl11_main(PlayerWork* p)
{
    // Runs beside whatever move the fighter is in. The charge lives in the local bytes, not in the
    // routine numbers, so other actions can go on while the punch is held.
    Local* l = local(p);
    if (!l->charge_on) return 0;
    if (p->sw_now & 0x0100) {
        // The frame that finds the counter full adds nothing to it but clears it and raises the
        // level, which is why a level takes one frame more than CHARGE_FRAMES.
        if (l->charge_cnt < CHARGE_FRAMES) {
            l->charge_cnt++;
            return 0;
        }
        l->charge_cnt = 0;
        // At the highest level the counter goes on cycling without effect, so holding longer keeps
        // the charge and cannot run the level past its bound.
        if (l->charge_lv < CHARGE_LV_MAX) l->charge_lv++;
        return 0;
    }
    // Cleared before the test, so a release at a moment when no special may start drops the charge
    // instead of starting a rush later. The level itself stays for stars_start_set, which turns it
    // into the number of hits.
    l->charge_on = 0;
    if (!sp_ok_ck(p)) return 0;
    // The command list is not involved here, so the routine numbers are set by hand: byte 2 picks
    // the ground (0) or air (1) flow of sp_stars, byte 3 is its step, and byte 1 must be 0 or
    // stars_rush counts no connections.
    p->routine_no[1] = p->routine_no[3] = 0;
    p->routine_no[2] = airborne(p) ? 1 : 0;
    p->sp_no = SP_STARS;
    // Level 1 is the heavy version. In sp_stars it means the second animation of each pair and 30
    // rush frames instead of 15.
    p->strength = p->sw_lv = 1;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k + 1. */
static constexpr auto com_cerberus = com_nml(3, COM_GROUND, SP_CERBERUS, {C_D, C_DF, C_F, C_LK});
// The same motion as the cerberus; the kick button alone tells them apart.
static constexpr auto com_crow = com_nml(3, COM_GROUND, SP_CROW, {C_D, C_DF, C_F, C_HK});
static constexpr auto com_zombie = com_nml(3, COM_GROUND, SP_ZOMBIE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_return =
    com_nml(5, COM_GROUND, SP_RETURN, {C_F, C_DF, C_D, C_DB, C_B, C_P});
// Without COM_GROUND, unlike the other specials here, so the rush can also be asked for in the
// air; stars_cond then limits it.
static constexpr auto com_stars = com_nml(3, 0, SP_STARS, {C_D, C_DF, C_F, C_P});
static constexpr auto com_grenade = com_nml(3, COM_GROUND, SP_GRENADE, {C_F, C_D, C_DF, C_P});
// The same directions and button as com_stars. The two are kept apart by the COM_HYPER flags and
// by the row order in com_rows.
static constexpr auto com_hstars =
    com_nml(3, COM_ALL | COM_HYPER, SP_HSTARS, {C_D, C_DF, C_F, C_P});
static constexpr auto com_tyrant =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_TYRANT, {C_D, C_DB, C_B, C_K});
static constexpr auto com_rocket =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_ROCKET, {C_D, C_DF, C_F, C_K});
// Not in com_rows. It is read by tyrant_shot_asked while the tyrant move waits, with a command
// state of its own so that progress on the rocket's identical motion is not mixed into it.
static constexpr auto com_tyrant_shot = com_nml(3, COM_ANY_ST, SP_TYRANT, {C_D, C_DF, C_F, C_K});
// Several commands share directions, so each has its own state number; two commands on one state
// would overwrite each other's progress.
enum {
    ST_CERBERUS = 1,
    ST_CROW,
    ST_ZOMBIE,
    ST_RETURN,
    ST_STARS,
    ST_GRENADE,
    ST_HSTARS,
    ST_TYRANT,
    ST_ROCKET,
    ST_TYRANT_SHOT
};

/* In the air the hyper rush goes again only in a super jump; each try counts. */
static s32 hstars_cond(PlayerWork* p)
{
    // In a normal jump the first try takes air_act_used from 0 to 1 and the second is refused. A
    // rush in the same jump has already set it to 1, so it blocks the hyper too. In a super jump
    // the count goes on to 2, 3 and so on without refusing.
    if (airborne(p)) {
        if (p->air_act_used && !p->sjump) return CK_REFUSE;
        p->air_act_used++;
    }
    // Drops a running charge, since otherwise letting go of the punch later could make pl11_main
    // start a rush of its own.
    local(p)->charge_on = 0;
    return CK_GO;
}
static s32 tyrant_cond(PlayerWork* p)
{
    // One tyrant at a time. The refusal comes before the charge is dropped, so a refused try
    // leaves a running charge alone.
    if (local(p)->tyrant_out) return CK_REFUSE;
    local(p)->charge_on = 0;
    return CK_GO;
}
static s32 rocket_cond(PlayerWork* p)
{
    // No limit of its own; the condition exists to drop a charge when the hyper starts.
    local(p)->charge_on = 0;
    return CK_GO;
}
/* The rush: once a jump (the heavy command's try spends it too); the light command starts it,
   the heavy one starts a charge and lets the chain go on. */
static s32 stars_cond(PlayerWork* p)
{
    if (airborne(p)) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    Local* l = local(p);
    // The strength must be taken from this command's buttons before the next line reads it, or the
    // level of an earlier move could decide between light and heavy.
    com_sw_set(p, pl_com_st(p, ST_STARS));
    if (chr_sw_lv(p) == 0) {
        // The light rush ends a running charge and puts the level at 0, which gives it one hit.
        l->charge_on = 0;
        l->charge_lv = 0;
        return CK_GO;
    }
    // A second heavy command during a charge is refused before the resets below, so the frames
    // already held are not lost.
    if (l->charge_on) return CK_REFUSE;
    l->charge_on = 1;
    l->charge_lv = 0;
    l->charge_cnt = 0;
    pls11_00_set(p, PLS11_CHARGE, 0);
    // Refusing is the normal result here: no move starts now, the charge runs in pl11_main and the
    // rush comes from there on release.
    return CK_REFUSE;
}
static s32 out_cond(PlayerWork* p, u8 byte)
{
    // The byte is nonzero while the creature is out, so a second one of that kind cannot be
    // called. The callers pass the byte's index in the local area.
    return p->tlocal[byte] ? CK_REFUSE : CK_GO;
}
static s32 zombie_cond(PlayerWork* p)
{
    return out_cond(p, LOC_ZOMBIE_OUT);
}
static s32 cerberus_cond(PlayerWork* p)
{
    return out_cond(p, LOC_CERBERUS_OUT);
}
static s32 crow_cond(PlayerWork* p)
{
    return out_cond(p, LOC_CROW_OUT);
}

// The order decides between commands that share a motion. The hyper rush stands before the rush,
// the tyrant before the zombie, and the rocket before the cerberus and crow; with the special
// first, its easier match would take the input from the hyper. The gauge column is 1 for the
// hypers and 0 for the specials.
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_return, ST_RETURN, SP_RETURN, SP_RETURN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_grenade, ST_GRENADE, SP_GRENADE, SP_GRENADE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1,
     ROW_SW_SET | ROW_AIR_PHASE, hstars_cond},
    {com_nml_ck, &com_tyrant, ST_TYRANT, SP_TYRANT, SP_TYRANT, ACT_HYPER, 1, ROW_SW_SET,
     tyrant_cond},
    {com_nml_ck, &com_rocket, ST_ROCKET, SP_ROCKET, SP_ROCKET, ACT_HYPER, 1, ROW_SW_SET,
     rocket_cond},
    {com_nml_ck, &com_stars, ST_STARS, SP_STARS, SP_STARS, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_AIR_PHASE, stars_cond},
    {com_nml_ck, &com_zombie, ST_ZOMBIE, SP_ZOMBIE, SP_ZOMBIE, ACT_SPECIAL, 0, ROW_SW_SET,
     zombie_cond},
    {com_nml_ck, &com_cerberus, ST_CERBERUS, SP_CERBERUS, SP_CERBERUS, ACT_SPECIAL, 0, ROW_SW_SET,
     cerberus_cond},
    {com_nml_ck, &com_crow, ST_CROW, SP_CROW, SP_CROW, ACT_SPECIAL, 0, ROW_SW_SET, crow_cond},
};
/* The aerial hyper only on the ground; the tyrant without its out byte's test. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hstars, ST_HSTARS, SP_HSTARS, SP_HSTARS, ACT_HYPER, 1, ROW_GROUND, nullptr},
    {com_nml_ck, &com_tyrant, ST_TYRANT, SP_TYRANT, SP_TYRANT, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_rocket, ST_ROCKET, SP_ROCKET, SP_ROCKET, ACT_HYPER, 1, 0, nullptr},
};

// One record serves both the command test and sp_chouhatsu, so what is recognised and what is
// played cannot drift apart.
static const ChrTaunt taunt = {SP_CHOUHATSU, PL11_SET_CMD, PL11_CMD_TAUNT, TAUNT_END_CLR};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
// Shared in the same way by snapback_ck and sp_snapback; a change here reaches both the command
// and the move.
static const ChrSnap snap = {SP_SNAPBACK,
                             PL11_ATCK_SNAPBACK,
                             PL11_SET_SPEC,
                             PL11_SP_SNAPBACK,
                             {0.0f, 53.571426f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             22};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
// The snapback's test stands before the taunt's.
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
// The counts are taken from the arrays, so a new row or tail function needs no number changed
// here.
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl11_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl11_delay_ck(PlayerWork* p)
{
    // Uses the shorter list with the three hypers. Two of its rules differ from com_rows and none
    // has a condition, so the charge and air counters are not touched by this check.
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks, launcher, dashes -------------------------------------------------------- */

/* The heavy crouching punch steps forward on its flags; the heavy crouching kick slides. */
static void crouch_hp_move(PlayerWork* p)
{
    // The step reacts to the animation's flags and the plain attack routine then does the rest;
    // the launcher uses the same step function.
    chr_step_flag(p);
    chr_nml_plain(p);
}
static constexpr ChrNmlTbl nml_make()
{
    // Starts from the standard table and replaces one cell, so the other normals follow any change
    // to chr_nml_std. Being constexpr, the copy costs nothing at run time.
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_CROUCH][0][2].move = crouch_hp_move;
    return t;
}
// Both pl11_atck_set and pl11_atck must use this table, since the attack chosen by the first is
// run by the second.
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl11_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl11_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL11_SET_CMD, PL11_CMD_UPPER, PL11_ATCK_UPPER, 22, 5, 1, 0, 0,
                               chr_step_flag};
static s32 pl11_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

// The speeds and their accelerations have opposite signs, so the dash slows as it goes. The
// backward dash below turns both signs round and runs through the same chr_dash.
static const ChrDash dash = {15.833333f,
                             -0.3125f,
                             14,
                             6.6666665f,
                             -0.20833333f,
                             PL11_SET_DASH,
                             2,
                             0,
                             DASH_INIT_ONCE | DASH_RUN_OUT | DASH_END};
static const ChrDash noki = {-21.666666f,
                             0.104166664f,
                             4,
                             -13.333333f,
                             0.41666666f,
                             PL11_SET_DASH,
                             3,
                             0,
                             DASH_INIT_ONCE | DASH_END_FLAG};
static s32 pl11_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
static s32 pl11_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* ---- entrance, win poses, tag-in kick, team slots, local set-up ------------------------------ */

static void appear_obj(PlayerWork* p)
{
    // timer2 picks between the two forms of the entrance object; any nonzero value gives form 1.
    pls11_00_set(p, PLS11_APPEAR, p->timer2 ? 1 : 0);
}
static const ChrStdAppear appear = {PL11_SET_APPEAR, appear_obj};
static s32 pl11_appear(PlayerWork* p)
{
    return std_appear(p, &appear);
}

static void win_shot(PlayerWork* p)
{
    // The flag is set by the animation and cleared here at once; left standing, it would make a
    // new object on each frame that the same animation cell is shown.
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        pls11_00_set(p, PLS11_WIN_SHOT, 0);
        pl_se_req(p, 73);
    } else if (p->frame.flag == 2) {
        p->frame.flag = 0;
        pls11_00_set(p, PLS11_WIN, 0);
    }
}
// Entries 0 and 2 are winning poses and 1, 3 and 4 losing ones. The 5 in the record below is this
// array's length and must change with it.
static ChrWinFn* const win_jmp[5] = {std_win_time_ko, std_lose_time_ko, std_win_time_ko,
                                     std_lose_time_ko, std_lose_time_ko};
static const ChrStdWin win = {PL11_SET_WIN, 3, {0, 1, 2, 0}, {0, 2, 0, 2},
                              win_jmp,      5, nullptr,      win_shot};
static s32 pl11_win(PlayerWork* p)
{
    return std_win(p, &win);
}

static const ChrTKick t_kick = {30.0f,        4.2857141f,
                                -0.8035714f,  PL11_ATCK_T_KICK,
                                PL11_SET_CMD, PL11_CMD_T_KICK,
                                PL11_SET_CMD, PL11_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST | TK_TRIGGER,
                                0.0f,         137.14285f};
static s32 pl11_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

// The first trio holds hypers and the second holds specials. In the first place of the second trio
// stands the heal, which sp_heal aims at the fighter's own team.
static const ChrTeam team = {{SP_ROCKET, SP_HSTARS, SP_ROCKET}, {SP_HEAL, SP_STARS, SP_GRENADE}};
// The same as team except for that place, where the crow, an attack, stands instead of the heal.
static const ChrTeam zero = {{SP_ROCKET, SP_HSTARS, SP_ROCKET}, {SP_CROW, SP_STARS, SP_GRENADE}};
static s32 pl11_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl11_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl11_sp_zero(PlayerWork* p)
{
    // Runs on the assist handler; the table is the whole difference from pl11_sp_assist.
    return chr_sp_assist(p, &zero);
}

// The zombie's out byte is spared from the clearing. Were it cleared while a zombie is still out,
// zombie_cond would let a second one be called.
static const u8 tlocal_keep[] = {LOC_ZOMBIE_OUT};
static s32 pl11_tlocal_init(PlayerWork* p)
{
    std_tlocal_clr(p, tlocal_keep, sizeof tlocal_keep);
    return 0;
}

/* ---- throws ----------------------------------------------------------------------------------
   The ground and jump throws jump with the victim and throw it; the counter throw (kinds 2-4)
   pulls the victim in, strikes it two times and once more for each punch pressed in time. */
enum { TH_NML, TH_JUMP, TH_SP, TH_KINDS = 5 };
static void nml_catch(PlayerWork* p);
static void sp_catch(PlayerWork* p);
// The counter throw is missing here because no throw input starts it: sp_return sets its kind
// directly. The jump throw also needs a least height above the floor. The 2 in throws is this
// array's length.
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_JUMP, 137.14285f},
};
static const ChrStdCatchSet nml_set = {
    6, PL11_SET_THROW, PL11_TH_NML, CS_GAUGE | CS_POS1, {-90.0f, 154.28571f}, {0.0f, 0.0f}};
static const ChrStdCatchSet sp_set = {
    5,           PL11_SET_THROW, PL11_TH_COUNTER, CS_GAUGE | CS_POS, {-126.666664f, 132.85713f},
    {0.0f, 0.0f}};
// Indexed by the throw kind, like catch_jmp and hold_jmp, so the three must keep the same order
// and all TH_KINDS entries. Kinds 2 to 4 share one behaviour.
static const ChrStdCatchSet catch_sets[TH_KINDS] = {nml_set, nml_set, sp_set, sp_set, sp_set};
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, nml_catch, sp_catch, sp_catch, sp_catch};
// The counter throw has no hold routine because sp_catch moves and places the victim itself.
static ChrHoldFn* const hold_jmp[TH_KINDS] = {std_hold_nml, std_hold_nml, std_hold_none,
                                              std_hold_none, std_hold_none};
static const ChrStdThrow throws = {throw_cks, 2,        catch_sets, TH_KINDS,
                                   catch_jmp, TH_KINDS, hold_jmp,   TH_KINDS};

static PlayerWork* pl11_catch_ck(PlayerWork* p)
{
    return std_catch_ck(p, &throws);
}
static void pl11_catch_set(PlayerWork* p, PlayerWork* v)
{
    std_catch_set(p, v, &throws);
}
static s32 pl11_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl11_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

enum { NC_INIT, NC_JUMP, NC_THROW, NC_FALL, NC_END };
static void nml_catch(PlayerWork* p)
{
    // The victim may be missing; the cases below then skip the steps that need one and the throw
    // still plays through to standing.
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case NC_INIT: {
        p->routine_no[2] = NC_JUMP;
        // catch_em_pos_set1 writes the throw position straight into the fighter. The place is
        // saved, the result read as a target, and the place put back, so that the fighter travels
        // there instead of jumping in one frame.
        f32 keep[3] = {p->pos[0], p->pos[1], p->pos[2]};
        f32 target[2] = {p->pos[0], p->pos[1]};
        if (v) {
            catch_em_pos_set1(p, v);
            target[0] = p->pos[0];
            target[1] = p->pos[1];
            for (int i = 0; i < 3; i++) p->pos[i] = keep[i];
        }
        // One eighth of the way per frame: a target 80 ahead gives a speed of 10. Without a victim
        // the target is the fighter's own place and both parts are 0.
        f32 dy = (target[1] - p->pos[1]) * 0.125f;
        // The low six bits of throw_attr are the kind. On the ground a lower target is ignored so
        // that the jump is not aimed into the floor.
        if ((p->throw_attr & 0x3F) == TH_NML && dy < 0.0f) dy = 0.0f;
        p->spd[0] = (target[0] - p->pos[0]) * 0.125f;
        p->acc[0] = 0.0f;
        // The extra 2.142857 makes an arc over the straight path: in 8 frames it adds about 17.14,
        // and the acceleration takes off half of 0.5357143 times 64, also about 17.14, so the
        // fighter still ends near the target height.
        p->spd[1] = dy + 2.142857f;
        p->acc[1] = -0.5357143f;
        return;
    }
    case NC_JUMP:
        chr_motion(p);
        // The step ends at the animation's signal, not at a counted eighth frame. The flag goes in
        // by address so that it is read after pl_char_move, evaluated in the same call, has
        // updated it.
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) p->routine_no[2] = NC_THROW;
        return;
    case NC_THROW:
        chr_motion(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = NC_FALL;
        if (v) {
            // The jump throw uses the attack row right after the ground throw's.
            const bool air = (p->throw_attr & 0x3F) != TH_NML;
            chr_catch_release(p, v, air ? PL11_ATCK_THROW + 1 : PL11_ATCK_THROW, 1, 2);
        }
        scr_excep_set(p, 0, 0);
        // A negative forward value moves the thrower backwards from its facing. With 12.85714 up
        // and 0.8035714 lost per frame, the rise lasts 16 frames.
        p->spd[0] = chr_fwd(p, -5.0f);
        p->spd[1] = 12.85714f;
        p->acc[1] = -0.8035714f;
        {
            static const f32 mark[2] = {-125.0f, 141.4286f};
            hit_mark_set(p, mark, 12);
        }
        pl_se_req(p, 5);
        return;
    case NC_FALL:
        chr_motion(p);
        pl_char_move(p);
        // The speed test comes first because the thrower can still be at floor height when the hop
        // starts; the height test alone would land it at once.
        if (p->spd[1] > 0.0f || p->pos[1] > p->floor_y) return;
        p->routine_no[2] = NC_END;
        chr_land(p, 0, LAND_DUST);
        pl_char_set(p, 1, 5);
        return;
    default:
        // Bit 0x80 in the result of pl_char_move marks the animation's end, here and in the rest
        // of the file.
        if (!(pl_char_move(p) & 0x80)) return;
        chr_stand_stop(p);
        return;
    }
}

/* One blow of the counter throw. */
static void sp_catch_hit1(PlayerWork* p, PlayerWork* v)
{
    p->timer2 = 0;
    // Counts the blows from 1. Its lowest bit picks the victim's reaction at the end of this
    // function, so two blows in a row do not show the same one.
    const u8 n = static_cast<u8>(++p->param2);
    pls11_00_set(p, PLS11_SHELL, 0);
    pls11_00_set(p, PLS11_FLASH, 0);
    chr_catch_blow(p, v, PL11_ATCK_COUNTER_HIT, CATCH_BLOW_LINK_KEPT);
    // The mark takes x and z from the victim but its height from the fighter's own position plus
    // the victim's scaled box height.
    const f32 pos[3] = {v->pos[0], p->pos[1] + v->box_top * 2.142857f / 1.8f, v->pos[2]};
    hitmark_set(pos, v->facing, 1, 0);
    combo_add(v, p, 1);
    pl_se_req(p, 7);
    pl_char_set(v, PL11_SET_DAMAGE, (n & 1) ? PL11_DM_HIT_ODD : PL11_DM_HIT_EVEN);
}
enum { SC_INIT, SC_PULL, SC_HIT, SC_WAIT, SC_NEXT, SC_MORE, SC_END };
static void sp_catch_let(PlayerWork* p, PlayerWork* v)
{
    // The early way out, for a victim who is down, a round that is over or a punch that did not
    // come in time. It ends in SC_END like the full series but with its own attack row and
    // animation.
    p->routine_no[2] = SC_END;
    scr_excep_set(p, 0, 0);
    chr_throw_mark(p, v, 1, PL11_ATCK_COUNTER_LET);
    pl_char_set(p, PL11_SET_THROW, PL11_TH_COUNTER_LET);
}
static bool sp_catch_over(const PlayerWork* v)
{
    // Asked in SC_HIT and SC_WAIT; once a follow-up is under way it runs to its blow before this
    // is looked at again.
    return v->vital <= 0 || vs_sys_work.state > 4;
}
static void sp_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    // With no victim the standard exit ends the throw, so the cases below can use v freely.
    if (!v) {
        std_catch_none(p);
        return;
    }
    switch (p->routine_no[2]) {
    case SC_INIT: {
        p->routine_no[2] = SC_PULL;
        const f32 pk[3] = {p->pos[0], p->pos[1], p->pos[2]};
        const f32 vk[3] = {v->pos[0], v->pos[1], v->pos[2]};
        // The distance now and the distance the throw needs are compared by placing both fighters,
        // measuring, and putting them back. If they stand 200 apart and need 136, d is -64: the
        // victim moves -4 a frame for 16 frames.
        const f32 now = vk[0] - pk[0];
        catch_pos_set(p, v);
        const f32 d = (v->pos[0] - p->pos[0]) - now;
        for (int i = 0; i < 3; i++) {
            p->pos[i] = pk[i];
            v->pos[i] = vk[i];
        }
        chr_speeds_clr(p);
        chr_speeds_clr(v);
        v->spd[0] = d * 0.0625f;
        // The opposite speed is kept ready for the fighter; it is used when the wall stops the
        // victim, so that the gap closes all the same.
        p->spd[0] = -d * 0.0625f;
        p->timer = 16;
        return;
    }
    case SC_PULL:
        if (v->wall_hit)
            p->pos[0] += p->spd[0];
        else
            v->pos[0] += v->spd[0];
        // After the 16 frames timer changes its meaning to the number of opening blows, 2, and
        // param2 starts the blow count again.
        if (--p->timer > 0) return;
        p->timer = 2;
        p->param2 = 0;
        // The pull moved x alone; this sets both exactly in place, with their height and any rest
        // left by rounding.
        catch_pos_set(p, v);
        pl_char_set(p, PL11_SET_THROW, PL11_TH_COUNTER_HIT);
        p->routine_no[2] = SC_HIT;
        return;
    case SC_HIT:
        if (sp_catch_over(v)) {
            sp_catch_let(p, v);
            return;
        }
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        sp_catch_hit1(p, v);
        // Each flag of the animation gives one blow until the two are done.
        if (--p->timer > 0) return;
        p->routine_no[2] = SC_WAIT;
        // From here timer counts follow-ups and timer2 the frames left to press. With 7, presses
        // one to six each bring another blow through SC_MORE and the seventh leads to the closing
        // animation.
        p->timer = 7;
        p->timer2 = 12;
        pl_char_set(p, PL11_SET_THROW, PL11_TH_COUNTER_WAIT);
        return;
    case SC_WAIT:
        pl_char_move(p);
        // The window is counted down before the button is read, so of the 12 frames 11 accept a
        // punch and the twelfth lets the victim go.
        if (--p->timer2 <= 0 || sp_catch_over(v)) {
            sp_catch_let(p, v);
            return;
        }
        // A computer player is asked through sw_renda_ck; a human needs a new press of either
        // punch bit, so holding the button does not continue the series.
        if (p->cpu ? sw_renda_ck(p) : (p->sw_mnew & 0x0300)) p->routine_no[2] = SC_NEXT;
        return;
    case SC_NEXT:
        // The present animation is played out before the press is spent, which keeps the blows at
        // an even pace however fast the button is pressed.
        if (!(pl_char_move(p) & 0x80)) return;
        if (--p->timer > 0) {
            p->routine_no[2] = SC_MORE;
            pl_char_set(p, PL11_SET_THROW, PL11_TH_COUNTER_NEXT);
            return;
        }
        p->routine_no[2] = SC_END;
        pl_char_set(p, PL11_SET_THROW, PL11_TH_COUNTER_END);
        return;
    case SC_MORE:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        sp_catch_hit1(p, v);
        p->routine_no[2] = SC_WAIT;
        // sp_catch_hit1 has set timer2 to 0, so the window must be opened again after it.
        p->timer2 = 12;
        return;
    default: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag == 2) {
            p->frame.flag = 0;
            pls11_00_set(p, PLS11_T1, 0);
        } else if (p->frame.flag == 1 && v->catch_partner.get() == p) {
            p->frame.flag = 0;
            pls11_00_set(p, PLS11_SHELL, 0);
            pls11_00_set(p, PLS11_FLASH, 0);
            scr_excep_set(p, 0, 0);
            chr_throw_mark(p, v, 1, PL11_ATCK_COUNTER_END);
            const f32 pos[3] = {v->pos[0], p->pos[1] + v->box_top * 2.142857f / 1.8f, v->pos[2]};
            hitmark_set(pos, v->facing, 1, 0);
            combo_add(v, p, 1);
            pl_se_req(p, 7);
        }
        if (!(moved & 0x80)) return;
        chr_stand_stop(p);
        return;
    }
    }
}

/* ---- special moves --------------------------------------------------------------------------- */

/* A ground special's start: the common start with the gauge, its attack, its animation. */
static void sp_init(PlayerWork* p, u8 atck, u8 no)
{
    chr_sp_start(p, 5, true);
    // An attack of 0 arms nothing; the counter uses this, as its stance must not strike.
    if (atck) chr_arm(p, atck);
    pl_char_set(p, PL11_SET_SPEC, no);
}
/* One step of the animation; at its end the fighter stands. */
static void sp_play_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}

// The creature helpers move on by adding 1, so the wait must stand right before the shot and the
// hold right before its successor.
enum { CB_INIT, CB_WAIT, CB_SHOT, CB_HOLD, CB_FALL, CB_END };
/* crow_hold's step, which the cerberus's own flow steps over. */
static void creature_hold(PlayerWork* p)
{
    // The animation runs up to its flag and then stands still while the timer goes on counting.
    if (!p->frame.flag) pl_char_move(p);
    if (--p->timer <= 0) p->routine_no[2]++;
}
/* The flying creatures' wait (routine byte 2 on to the flight at the flag): the creature of
   kind made, its passed mark cleared and the cancel window open, or standing again when the
   pool had none. */
static void creature_out(PlayerWork* p, u8* passed, u8 kind)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    // The passed mark is cleared before the creature is made; a mark left from the last one would
    // end the new flight on its first frame.
    p->routine_no[2]++;
    *passed = 0;
    if (!shl11_00_set(p, kind)) {
        chr_stand_stop(p);
        return;
    }
    p->sp_window = 16;
}
/* The flight: standing again once the creature is gone; 1 once it has passed the
   opponent. */
static s32 creature_fly(PlayerWork* p, u8 out, u8 passed)
{
    pl_char_move(p);
    // A result of 0 means either still flying or gone and already standing; the callers return in
    // both cases, so they must not touch the move after it.
    if (out) return passed;
    chr_stand_stop(p);
    return 0;
}
static void sp_cerberus(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case CB_INIT:
        p->routine_no[2] = CB_WAIT;
        sp_init(p, PL11_ATCK_CERBERUS, PL11_SP_CERBERUS);
        return;
    case CB_WAIT:
        creature_out(p, &l->cerberus_passed, SHL11_00_CERBERUS);
        return;
    case CB_SHOT:
        if (!creature_fly(p, l->cerberus_out, l->cerberus_passed)) return;
        // Goes straight to the hop and past CB_HOLD. Once moving, 10 up and 0.8035714 lost per
        // frame bring the fighter back to the floor after about 25 frames.
        p->routine_no[2] = CB_FALL;
        p->spd[1] = 10.0f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_CERBERUS_JUMP);
        return;
    case CB_HOLD:
        creature_hold(p);
        return;
    case CB_FALL: {
        const u8 moved = pl_char_move(p);
        // While the flag is held the fighter stays on the floor with its ground posture; the air
        // posture and the motion start together.
        if (chr_flag_held(p, moved)) return;
        p->posture = 2;
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = CB_END;
        chr_land(p, 0, LAND_DUST);
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_CERBERUS_LAND);
        return;
    }
    default:
        sp_play_end(p);
        return;
    }
}

enum { CR_INIT, CR_WAIT, CR_SHOT, CR_HOLD, CR_END };
static void sp_crow(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case CR_INIT:
        p->routine_no[2] = CR_WAIT;
        sp_init(p, vc(p) ? PL11_ATCK_CROW_VC : PL11_ATCK_CROW, PL11_SP_CROW);
        return;
    case CR_WAIT:
        creature_out(p, &l->crow_passed, SHL11_00_CROW);
        return;
    case CR_SHOT:
        if (!creature_fly(p, l->crow_out, l->crow_passed)) return;
        p->routine_no[2] = CR_HOLD;
        // The pose lasts 32 frames, counted by creature_hold, which then steps on to CR_END.
        p->timer = 32;
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_CROW_HOLD);
        return;
    case CR_HOLD:
        creature_hold(p);
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* The zombie: the creature at the flag, by the strength; the cancel window whether or not
   one came. */
static void sp_zombie(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        sp_init(p, chr_sw_lv(p) ? PL11_ATCK_ZOMBIE_H : PL11_ATCK_ZOMBIE, PL11_SP_ZOMBIE);
        pl_color_set(p, 0);
        return;
    }
    const u8 moved = pl_char_move(p);
    // Needs the signal itself, not the animation's end. The end is tested separately below, so
    // both can be handled on one frame.
    if (chr_sig(p)) {
        shl11_01_set(p, chr_sw_lv(p) ? SHL11_01_HEAVY : SHL11_01_LIGHT);
        p->sp_window = 16;
    }
    if (moved & 0x80) chr_stand_stop(p);
}

/* The counter: the stance's window (the parry's bit, which the hit code clears when a box
   meets the fighter), then the counter blow, which grabs what it connects with. */
enum { RT_INIT, RT_WAIT, RT_FLASH, RT_ATCK };
static void sp_return(PlayerWork* p, Local*)
{
    HitWork* h = hit_w(p);
    switch (p->routine_no[2]) {
    case RT_INIT:
        p->routine_no[2] = RT_WAIT;
        sp_init(p, 0, PL11_SP_RETURN);
        return;
    case RT_WAIT:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = RT_FLASH;
        // Opens the stance. Without a hit work there is nothing to carry the bit, and the next
        // step then goes directly to the blow.
        if (h) h->flag2 = HIT_FLAG2_PARRY;
        return;
    case RT_FLASH: {
        // Bit 1 of the frame counter changes every two frames, which gives two frames of colour 8
        // and two of colour 0.
        pl_color_set(p, (Sys->frame_cnt & 2) ? 8 : 0);
        const bool stance = h && (h->flag2 & HIT_FLAG2_PARRY);
        const u8 moved = pl_char_move(p);
        // Two ways out: the hit code took the bit, or the stance animation ran to its end with the
        // bit still set.
        if (stance && chr_flag_held(p, moved)) return;
        p->routine_no[2] = RT_ATCK;
        pl_color_set(p, 0);
        if (stance) {
            // Nothing was caught: the bit is taken off so that the parry does not outlast the
            // stance, and timer 1 keeps the last step from trying a grab while the animation runs
            // out.
            if (h) h->flag2 = 0;
            p->timer = 1;
            return;
        }
        chr_arm(p, PL11_ATCK_RETURN);
        // Timer 0 means that the grab has not been tried yet.
        p->timer = 0;
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_RETURN_ATCK);
        return;
    }
    default:
        if (pl_char_move(p) & 0x80) {
            chr_stand_stop(p);
            return;
        }
        if (p->timer != 0 || !(p->hit_flag & HIT_RES_HIT)) return;
        // Marked before the checks, so the grab is tried one time even if they fail, and the blow
        // then counts as a plain hit.
        p->timer = 1;
        if (!pl_sp_catch_ck(p)) return;
        PlayerWork* v = chr_fighter(hit_w(p)->hit_wk);
        if (!v) return;
        // The throw reads the same routine byte, so it must be 0 for sp_catch to begin at SC_INIT.
        // The low six bits of 0xC2 are 2, which is TH_SP.
        p->routine_no[2] = 0;
        p->throw_attr = 0xC2;
        pl_catch_set(p, v);
        return;
    }
}

/* The rush. Ground hit k: the first, the closing and the later hits' attacks. */
static const u8 stars_hit_tbl[6] = {PL11_ATCK_STARS,        PL11_ATCK_STARS_END,
                                    PL11_ATCK_STARS_MORE,   PL11_ATCK_STARS_VC,
                                    PL11_ATCK_STARS_VC + 1, PL11_ATCK_STARS_VC + 2};
static void stars_hit(PlayerWork* p, u32 k)
{
    // A variable counter uses the second half of the table: a later hit, k of 2, takes entry 5
    // instead of entry 2.
    chr_arm(p, CHR_ROW(stars_hit_tbl, (vc(p) ? 3u : 0u) + k));
}
/* The rush's frames, on the ground or in the air: the timer stands on a connecting frame; each
   connection spends a hit; the last one ends the rush on the next frame. */
static bool stars_rush(PlayerWork* p, Local* l, bool air)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->timer > 0 && (p->hit_flag & HIT_RES_HIT) && p->routine_no[1] == 0) {
        // Cleared so that one connection is not counted again next frame. The attack is then armed
        // anew, which lets the same rush hit again.
        p->hit_flag = 0;
        l->stars_hits++;
        if (--p->timer2 <= 0) {
            // No return of 1 yet: the next frame takes the timer from 1 to 0 and ends the rush
            // there.
            p->timer = 1;
        } else if (air) {
            // stars_hits has already been raised, so the first connection arms the first attack
            // once more and the later row comes in from the second connection on.
            chr_arm(p, l->stars_hits > 1 ? PL11_ATCK_STARS_J_MORE : PL11_ATCK_STARS_J);
        } else {
            stars_hit(p, l->stars_hits > 1 ? 2 : 0);
        }
        return false;
    }
    return --p->timer <= 0;
}
static void stars_start_set(PlayerWork* p, Local* l, u8 ef)
{
    p->routine_no[3]++;
    p->timer = chr_sw_lv(p) ? 30 : 15;
    // Level 0 gives one hit, level 2 gives three, and the full 48 gives 49, as long as the hits
    // keep connecting before the timer runs out.
    p->timer2 = static_cast<s16>(l->charge_lv + 1);
    l->stars_hits = 0;
    p->spd[0] = chr_fwd(p, 13.333333f);
    // ef is 0 on the ground and 2 in the air; a charge adds 1, so the four effects are numbered 0
    // to 3.
    pls11_00_set(p, PLS11_STARS, static_cast<u8>(ef + (l->charge_lv ? 1 : 0)));
}
/* The air rushes' fall after its motion: on the floor the landing, its animation and dust
   (1); above it the jump's own end at the animation's end. */
static s32 stars_fall(PlayerWork* p)
{
    // The floor is tested before the animation is stepped, so on landing the new animation starts
    // without the old one's end being read. The hyper rush uses this too.
    if (p->pos[1] <= p->floor_y) {
        chr_land(p, 0, LAND_BARE);
        pl_char_set(p, 1, 3);
        pl_land_ef_set(p);
        return 1;
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
    return 0;
}

enum { ST_INIT, ST_START, ST_RUSH, ST_FALL, ST_END };
static void sp_stars(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    // Byte 2 was fixed at the start and picks one of two flows with the same step numbers in byte
    // 3. sw, 0 or 1, picks the animation of each pair.
    if (p->routine_no[2] == 0) {
        switch (p->routine_no[3]) {
        case ST_INIT:
            p->routine_no[3] = ST_START;
            stars_hit(p, 0);
            chr_sp_start(p, 5, true);
            pl_char_set(p, PL11_SET_SPEC, PL11_SP_STARS + sw);
            return;
        case ST_START:
            if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) stars_start_set(p, l, 0);
            return;
        case ST_RUSH:
            if (!stars_rush(p, l, false)) return;
            p->routine_no[3] = ST_FALL;
            p->spd[0] = chr_fwd(p, 5.0f);
            // Slows the slide from 5 to 0 in 48 frames; the move ends with the animation, not with
            // the speed.
            p->acc[0] = chr_fwd(p, -0.104166664f);
            stars_hit(p, 1);
            pl_char_set(p, PL11_SET_SPEC, PL11_SP_STARS_END + sw);
            return;
        default:
            chr_motion(p);
            sp_play_end(p);
            return;
        }
    }
    switch (p->routine_no[3]) {
    case ST_INIT:
        p->routine_no[3] = ST_START;
        chr_arm(p, PL11_ATCK_STARS_J);
        // The air start gives the gauge and turns the fighter itself instead of calling
        // chr_sp_start. The cleared speeds, with no motion step in ST_START, hang the fighter in
        // place until the rush.
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        chr_speeds_clr(p);
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_STARS_J + sw);
        return;
    case ST_START:
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) stars_start_set(p, l, 2);
        return;
    case ST_RUSH:
        if (!stars_rush(p, l, true)) return;
        p->routine_no[3] = ST_FALL;
        p->spd[0] = chr_fwd(p, 5.0f);
        // Half the brake of the ground version, while the downward speed brings the fighter to the
        // floor.
        p->acc[0] = chr_fwd(p, -0.0520833321f);
        p->spd[1] = -6.428571f;
        p->acc[1] = -0.8035714f;
        chr_arm(p, PL11_ATCK_STARS_J_END);
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_STARS_J_END + sw);
        return;
    case ST_FALL:
        chr_motion(p);
        if (stars_fall(p)) p->routine_no[3] = ST_END;
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* The grenade: the throw, then the pose held until the grenade went off (the throw's end stands
   for a grenade the pool had no work for). */
enum { GR_INIT, GR_MOVE, GR_WAIT, GR_END };
static void sp_grenade(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case GR_INIT:
        p->routine_no[2] = GR_MOVE;
        sp_init(p, vc(p) ? PL11_ATCK_GRENADE_VC : PL11_ATCK_GRENADE, PL11_SP_GRENADE + sw);
        // The grenade is made on the first frame, not on a flag. Without one the done mark starts
        // at 1, otherwise GR_WAIT would have nothing to wait for.
        l->grenade_done = shl11_02_set(p, SHL11_02_GRENADE, 0) ? 0 : 1;
        return;
    case GR_MOVE:
        if (!(pl_char_move(p) & 0x80)) return;
        // Falls into the wait on the same frame, so a grenade that is already done costs no extra
        // frame. The animation is not stepped while waiting.
        p->routine_no[2] = GR_WAIT;
        [[fallthrough]];
    case GR_WAIT:
        if (!l->grenade_done) return;
        p->routine_no[2] = GR_END;
        pl_char_set(p, PL11_SET_SPEC, PL11_SP_GRENADE_END + sw);
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* The heal: a partner's move that restores the first-chosen member of its own team. */
enum { HL_INIT, HL_WAIT, HL_HIT, HL_END, HL_MISS };
static PlayerWork* heal_target(PlayerWork* p)
{
    // The side's number is also the index of its first-chosen member in pl_work.
    return &pl_work[p->side & 1];
}
static const HitBoxSet* hit_set(const Work* w)
{
    return reinterpret_cast<const HitBoxSet*>(w->hit_ptr.get());
}
static bool heal_hit_ck(PlayerWork* p, PlayerWork* t)
{
    const HitBoxSet* s = hit_set(p);
    const HitBoxSet* ts = hit_set(t);
    // Without an attack box in the present cell, or box data for either of the two, there is no
    // contact this frame; sp_heal asks again on the next.
    if (!s || !ts || s->atck1 <= 0) return false;
    for (u32 i = 0; i < 4; i++) {
        const s16 b = ts->body[i];
        if (i == 3 && b == 0) break;
        if (b > 0 && box_ck(p, t, static_cast<u32>(s->atck1), static_cast<u32>(b))) return true;
    }
    return false;
}
static void heal_miss(PlayerWork* p)
{
    p->timer = 0;
    p->routine_no[2] = HL_MISS;
    pl_char_set(p, PL11_SET_SPEC, static_cast<u32>(PL11_SP_HEAL_MISS + p->timer2));
}
static void sp_heal(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case HL_INIT:
        p->routine_no[2] = HL_WAIT;
        chr_sp_stand_set(p);
        ef_color_set(p, 4, 1, 1);
        // The parity of the frame counter picks one of two forms. timer2 keeps it through the
        // move: it is added to each animation number and decides the amount healed.
        p->timer2 = static_cast<s16>(Sys->frame_cnt & 1);
        pl_char_set(p, PL11_SET_SPEC, static_cast<u32>(PL11_SP_HEAL + p->timer2));
        return;
    case HL_WAIT:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = HL_HIT;
        p->timer = 120;
        return;
    case HL_HIT: {
        pl_char_move(p);
        PlayerWork* t = heal_target(p);
        if (heal_hit_ck(p, t)) {
            // A knocked-out member whose team_pos is not 0 is not healed; the contact counts as a
            // miss.
            if (t->vital <= 0 && t->team_pos != 0) {
                heal_miss(p);
                return;
            }
            p->routine_no[2] = HL_END;
            pls11_00_set(p, PLS11_HEAL, static_cast<u8>(p->timer2));
            // Form 1 heals 20 and form 0 heals 10.
            vital_add_dmg(t, p->timer2 ? 20 : 10);
            puff_ef_set(t, 4);
            pl_char_set(p, PL11_SET_SPEC, static_cast<u32>(PL11_SP_HEAL_HIT + p->timer2));
            return;
        }
        // With no contact in 120 frames the miss animation plays. Both HL_END and HL_MISS finish
        // in the default case.
        if (--p->timer <= 0) heal_miss(p);
        return;
    }
    default:
        sp_play_end(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    chr_sp_taunt(p, &taunt);
}
static void sp_snapback(PlayerWork* p, Local*)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The common start: the delayed hyper's freeze, then the special's start (on the ground the
   floor and the start effect too) without gauge, its attack and animation. */
static void hyper_init(PlayerWork* p, u8 atck, u8 no, bool ground)
{
    chr_delay_freeze(p);
    if (ground) {
        chr_sp_stand_set(p);
        pl_sp_ef_set(p);
    } else {
        pl_dir_set(p);
        chr_speeds_clr(p);
    }
    // The hyper rush passes 0 and arms its attack later, when the rush itself begins.
    if (atck) chr_arm(p, atck);
    pl_char_set(p, PL11_SET_HYPER, no);
}
/* The wait before the flash: the freeze kept; 1 once the flash came and the move goes on. */
static s32 hyper_wait(PlayerWork* p, f32 ox, f32 oy)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return 0;
    // The hyper rush keeps ground or air in byte 2 and its step in byte 3; the other hypers step
    // in byte 2. The next step's number must follow the wait's directly.
    p->routine_no[p->sp_no == SP_HSTARS ? 3 : 2]++;
    return chr_hyper_start(p, ox, oy, 1);
}

/* The hyper rush: nine hits within 30 frames (its timer runs through connections). */
enum { HS_INIT, HS_WAIT, HS_START, HS_RUSH, HS_FALL, HS_END };
static void hstars_rush(PlayerWork* p, bool air)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    // A connection on the last frame is not counted, as the timer is then 1 and the rush ends
    // below anyway.
    if ((p->hit_flag & HIT_RES_HIT) && p->timer > 1) {
        p->hit_flag = 0;
        if (--p->timer2 <= 0)
            p->timer = 1;
        else
            chr_arm(p, air ? PL11_ATCK_HSTARS_J : PL11_ATCK_HSTARS);
    }
    // The timer falls on connecting frames too. After the ninth hit it was just set to 1, so the
    // closing part runs in this same call, one frame sooner than in stars_rush.
    if (--p->timer > 0) return;
    // Ends the state that chr_hyper_keep has renewed on each rush frame; the steps after this do
    // not renew it.
    chr_hyper_close(p);
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 5.0f);
    if (air) {
        p->acc[0] = chr_fwd(p, -0.0520833321f);
        p->spd[1] = -6.428571f;
        p->acc[1] = -0.8035714f;
        chr_arm(p, PL11_ATCK_HSTARS_J_END);
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_HSTARS_J_END);
    } else {
        p->acc[0] = chr_fwd(p, -0.104166664f);
        chr_arm(p, PL11_ATCK_HSTARS_END);
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_HSTARS_END);
    }
}
static void sp_hstars(PlayerWork* p, Local*)
{
    // Fixed for the whole move, so the animations, attacks and ending stay with the form it began
    // in.
    const bool air = p->routine_no[2] != 0;
    switch (p->routine_no[3]) {
    case HS_INIT:
        p->routine_no[3] = HS_WAIT;
        hyper_init(p, 0, air ? PL11_HY_HSTARS_J : PL11_HY_HSTARS, !air);
        return;
    case HS_WAIT:
        if (!hyper_wait(p, air ? 43.33333f : 56.66666f, air ? 162.8571f : 141.4286f)) return;
        pl_voice_req(p, 24);
        return;
    case HS_START:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[3] = HS_RUSH;
        // Set here, after the flash, so neither the 30 frames nor the nine hits are used up while
        // the start animation plays.
        p->timer = 30;
        p->timer2 = 9;
        chr_arm(p, air ? PL11_ATCK_HSTARS_J : PL11_ATCK_HSTARS);
        p->spd[0] = chr_fwd(p, 11.666666f);
        pls11_00_set(p, PLS11_HSTARS, air ? 1 : 0);
        return;
    case HS_RUSH:
        hstars_rush(p, air);
        return;
    case HS_FALL:
        chr_motion(p);
        if (!air) {
            sp_play_end(p);
            return;
        }
        // If the animation ends above the floor, stars_fall has handed over to the jump; HS_END is
        // reached by landing.
        if (stars_fall(p)) p->routine_no[3] = HS_END;
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* The shared end of the rocket and the tyrant: the jump back, the fall with its shells, the
   landing, a hop and the stand. */
static void recoil_jump(PlayerWork* p)
{
    p->posture = 2;
    p->spd[0] = chr_fwd(p, -10.0f);
    p->acc[0] = 0.0f;
    // 9.642857 divided by 0.8035714 is 12, so the jump rises for 12 frames and is back at its
    // starting height after about 24, some 240 units further back.
    p->spd[1] = 9.642857f;
    p->acc[1] = -0.8035714f;
}
static bool recoil_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    // Each signal of the fall animation gives one shell.
    if (chr_sig(p)) {
        pls11_00_set(p, PLS11_ROCKET_FALL, 0);
    }
    if (p->pos[1] > p->floor_y) return false;
    chr_land(p, 3, LAND_BARE);
    pl_char_set(p, PL11_SET_HYPER, PL11_HY_LAND);
    return true;
}
static bool recoil_land(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return false;
    p->spd[0] = chr_fwd(p, -3.3333333f);
    p->acc[0] = 0.0f;
    // A smaller hop: 8 frames up and 8 down, drifting back 3.3333333 a frame.
    p->spd[1] = 6.428571f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL11_SET_HYPER, PL11_HY_HOP);
    return true;
}
static bool recoil_hop(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return false;
    // The hop ends without chr_land, so the height is set to the floor here.
    p->pos[1] = p->floor_y;
    pl_char_set(p, PL11_SET_HYPER, PL11_HY_HOP_END);
    return true;
}
static void recoil_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    // Undoes the air posture of recoil_jump before the fighter stands.
    p->posture = 0;
    chr_stand_stop(p);
}

/* The volley: seven rockets on the shot phase's flags, the last one, the recoil. */
enum {
    // hyper_wait leaves RK_WAIT by adding 1, so RK_SHOT has to come next.
    RK_INIT,
    RK_WAIT,
    RK_SHOT,
    RK_SHOT_END,
    RK_LAST_SHOT,
    RK_JUMP,
    RK_FALL,
    RK_LAND,
    RK_HOP,
    RK_END
};
static void rocket_fire(PlayerWork* p, u8 extra)
{
    // The number of the rocket runs 0, 1, 2, 3, 0, 1, 2 through the volley, and the last shot,
    // with timer2 at 7, gets 3 together with its extra bit.
    const u8 n = static_cast<u8>(p->timer2 & 3);
    shl11_02_set(p, SHL11_02_ROCKET, static_cast<u8>(extra | n));
    pls11_00_set(p, PLS11_ROCKET_FLASH, n);
    p->timer2++;
}
static void sp_rocket(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case RK_INIT:
        p->routine_no[2] = RK_WAIT;
        hyper_init(p, PL11_ATCK_ROCKET_MOVE, PL11_HY_ROCKET, true);
        return;
    case RK_WAIT:
        if (!hyper_wait(p, -103.3333f, 167.1429f)) return;
        // Set once, on the frame hyper_wait reports the flash: timer counts the shots left and
        // timer2 the shots fired.
        p->timer = 7;
        p->timer2 = 0;
        return;
    case RK_SHOT:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        // Must come before rocket_fire, which raises timer2, so that the blast has the same number
        // as its rocket.
        pls11_00_set(p, PLS11_BACKBLAST, static_cast<u8>(p->timer2 & 3));
        rocket_fire(p, 0);
        if (--p->timer <= 0) p->routine_no[2] = RK_SHOT_END;
        return;
    case RK_SHOT_END:
        chr_hyper_keep(p);
        // Steps the animation twice a frame, so the rest of the shot plays at double speed. Once
        // the first step reports the end, the second is not made.
        if (!(pl_char_move(p) & 0x80) && !(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = RK_LAST_SHOT;
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_ROCKET_LAST);
        return;
    case RK_LAST_SHOT:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = RK_JUMP;
        rocket_fire(p, SHL11_02_LAST);
        return;
    case RK_JUMP:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        // The hyper state is let go at the jump; the recoil steps run without it.
        chr_hyper_close(p);
        p->routine_no[2] = RK_FALL;
        recoil_jump(p);
        pls11_00_set(p, PLS11_ROCKET_JUMP, 0);
        return;
    case RK_FALL:
        if (recoil_fall(p)) p->routine_no[2] = RK_LAND;
        return;
    case RK_LAND:
        if (recoil_land(p)) p->routine_no[2] = RK_HOP;
        return;
    case RK_HOP:
        if (recoil_hop(p)) p->routine_no[2] = RK_END;
        return;
    default:
        recoil_end(p);
        return;
    }
}

/* The tyrant: the creature grabs, strikes in three series and reports through local bytes
   10 and 11; on the shot command within its wait the player's rocket blows it up. While no
   tyrant lives (byte 9) the waits on its reports end the move. */
enum {
    // The order matters beyond the switch: sp_tyrant compares the step with TY_HIT_CK, and
    // hyper_wait moves from TY_WAIT to the next entry.
    TY_INIT,
    TY_WAIT,
    TY_CATCH_CK,
    TY_STOP,
    TY_STEP,
    TY_SLIDE,
    TY_HOLD,
    TY_HIT_CK,
    TY_COM_CK,
    TY_FLASH,
    TY_SHOT,
    TY_JUMP,
    TY_FALL,
    TY_LAND,
    TY_HOP,
    TY_END
};
static void tyrant_fail(PlayerWork* p)
{
    // Plays the closing animation; its end in the default case also takes back the screen setting
    // made at the catch.
    p->routine_no[2] = TY_END;
    pl_char_set(p, PL11_SET_HYPER, PL11_HY_TYRANT_END);
}
static bool tyrant_shot_asked(PlayerWork* p)
{
    // A computer player asks through bit 0 of req_kind; without it the command test decides as for
    // a human.
    if (p->cpu && (p->req_kind & 1)) return true;
    return com_nml_ck(p, com_tyrant_shot.def(), pl_com_st(p, ST_TYRANT_SHOT)) != 0;
}
static void sp_tyrant(PlayerWork* p, Local* l)
{
    // Renews the hyper state for the steps before TY_HIT_CK. That step renews it itself until it
    // closes it, so the wait for the shot command runs without it.
    const bool keep = p->routine_no[2] < TY_HIT_CK;
    if (keep) chr_hyper_keep(p);
    switch (p->routine_no[2]) {
    case TY_INIT:
        hyper_init(p, PL11_ATCK_TYRANT, PL11_HY_TYRANT, true);
        // Old reports are cleared before the creature is made, or the last tyrant's result would
        // be read as this one's.
        l->tyrant_catch = l->tyrant_series = 0;
        l->tyrant_shot = 0;
        // More than one free work is needed. With fewer the hyper is closed and the fighter
        // stands, as no tyrant could send the reports awaited below.
        if (work_rest_cnt <= 1) {
            chr_hyper_close(p);
            chr_stand_stop(p);
            return;
        }
        p->routine_no[2] = TY_WAIT;
        shl11_03_set(p);
        pl_color_set(p, 0);
        return;
    case TY_WAIT:
        // The result is not needed: the helper has moved the step on itself and nothing has to be
        // set up after the flash.
        hyper_wait(p, -65.0f, 0.0f);
        return;
    case TY_CATCH_CK:
        if (!p->frame.flag) pl_char_move(p);
        // The catch report is signed: below 0 it failed, 0 is still open, above 0 it holds the
        // opponent. A tyrant that is gone counts as failed, which keeps this wait from lasting for
        // ever.
        if (l->tyrant_catch < 0 || !l->tyrant_out) {
            tyrant_fail(p);
            return;
        }
        if (l->tyrant_catch == 0) return;
        p->routine_no[2] = TY_STOP;
        p->timer = 32;
        scr_excep_set(p, 1, 1);
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_TYRANT_CATCH);
        return;
    case TY_STOP:
        // Stands still for the 32 frames, then starts sliding back at a steady speed, the
        // accelerations being 0.
        if (--p->timer > 0) return;
        p->routine_no[2] = TY_STEP;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, -4.1666665f);
        return;
    case TY_STEP:
        pl_char_move(p);
        chr_motion_x(p);
        p->routine_no[2] = TY_SLIDE;
        return;
    case TY_SLIDE:
        // Slides without stepping the animation until the creature reports its first series.
        chr_motion_x(p);
        if (l->tyrant_series == 0) {
            if (!l->tyrant_out) tyrant_fail(p);
            return;
        }
        p->routine_no[2] = TY_HOLD;
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_TYRANT_HOLD);
        return;
    case TY_HOLD:
        if (pl_char_move(p) & 0x80) p->routine_no[2] = TY_HIT_CK;
        return;
    case TY_HIT_CK:
        chr_hyper_keep(p);
        // Below 0 the series failed, 1 is the first one still running, and from 2 on the shot
        // command is accepted.
        if (l->tyrant_series < 0 || !l->tyrant_out) {
            chr_hyper_close(p);
            tyrant_fail(p);
            return;
        }
        if (l->tyrant_series <= 1) return;
        p->routine_no[2] = TY_COM_CK;
        chr_hyper_close(p);
        return;
    case TY_COM_CK:
        // This also closes the command's window: when the tyrant finishes or is gone, the move
        // ends without the shot.
        if (l->tyrant_series < 0 || !l->tyrant_out) {
            tyrant_fail(p);
            return;
        }
        // The command is tested before the gauge so that its state advances on each waiting frame.
        // A finished command without a gauge level does nothing and the wait goes on.
        if (!tyrant_shot_asked(p) || chr_gauge_lv(p) < 1) return;
        p->routine_no[2] = TY_FLASH;
        chr_arm(p, PL11_ATCK_ROCKET);
        // Tells the creature that the shot is coming, ahead of the rocket itself, which is made at
        // the flag in TY_SHOT.
        l->tyrant_shot = 1;
        pl_char_set(p, PL11_SET_HYPER, PL11_HY_TYRANT_SHOT);
        pl_sp_ef_set(p);
        return;
    case TY_FLASH: {
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = TY_SHOT;
        static const f32 ofs[2] = {-16.66667f, 117.8571f};
        if (pl_hyper_flash(p, ofs, 1)) {
            p->delay_on = 0xFF;
            p->delay_time = 16;
        }
        return;
    }
    case TY_SHOT:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = TY_JUMP;
        shl11_02_set(p, SHL11_02_TYRANT_SHOT, 0);
        pls11_00_set(p, PLS11_ROCKET_FLASH, 0);
        return;
    case TY_JUMP:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = TY_FALL;
        // From here the steps are the rocket's recoil, run through the same four helpers.
        recoil_jump(p);
        return;
    case TY_FALL:
        if (recoil_fall(p)) p->routine_no[2] = TY_LAND;
        return;
    case TY_LAND:
        if (recoil_land(p)) p->routine_no[2] = TY_HOP;
        return;
    case TY_HOP:
        if (recoil_hop(p)) p->routine_no[2] = TY_END;
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        p->posture = 0;
        // Takes back the setting made when the tyrant caught the opponent; on the paths without a
        // catch it changes nothing that was set here.
        scr_excep_set(p, 0, 0);
        chr_stand_stop(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    // The stand-by for a move number with no entry: the fighter goes back to neutral instead of
    // staying in a move that nothing runs.
    chr_neutral(p);
}
typedef void SpFn(PlayerWork* p, Local* l);
// Indexed by sp_no, so the order must match the SP_ numbers used in com_rows and the team tables.
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_cerberus,  /* 0 */
    sp_crow,      /* 1 */
    sp_zombie,    /* 2 */
    sp_return,    /* 3 */
    sp_stars,     /* 4 */
    sp_grenade,   /* 5 */
    sp_hstars,    /* 6 */
    sp_tyrant,    /* 7 */
    sp_rocket,    /* 8 */
    sp_heal,      /* 9 */
    sp_chouhatsu, /* 10 */
    sp_snapback,  /* 11 */
};
static s32 pl11_sp_atck(PlayerWork* p)
{
    // Runs one frame of the present move; its place in the move is kept in the routine bytes
    // between calls.
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl11 */
} /* namespace GAME_NS */
