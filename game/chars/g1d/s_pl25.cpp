/* Character 0x25's move file: its handler table and palette hook, its commands and the order
   it checks them in, the near and far normals, the dives, the float's upkeep, the throws and
   the command throw, then its special moves and hyper combos in their special-move order. The
   moves read the frame shown's action flag (events and holds), its frame parameter (the
   recoveries' palette rows, the command throw's hold) and its frame marker (the dives'
   sounds). */
#include "game/chars/common/chr_cmd.h"
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl25.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
namespace pl25 {
static s32 pl25_main(PlayerWork* p);
static s32 pl25_com_ck(PlayerWork* p);
static s32 pl25_atck_set(PlayerWork* p);
static s32 pl25_atck(PlayerWork* p);
static s32 pl25_dash(PlayerWork* p);
static s32 pl25_noki(PlayerWork* p);
static s32 pl25_appear(PlayerWork* p);
static s32 pl25_win(PlayerWork* p);
static s32 pl25_sp_atck(PlayerWork* p);
static PlayerWork* pl25_catch_ck(PlayerWork* p);
static void pl25_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl25_catch(PlayerWork* p);
static void pl25_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl25_delay_ck(PlayerWork* p);
static s32 pl25_t_kick(PlayerWork* p);
static s32 pl25_upper(PlayerWork* p);
static s32 pl25_sp_unison(PlayerWork* p);
static s32 pl25_sp_assist(PlayerWork* p);
static s32 pl25_sp_zero(PlayerWork* p);

static PlTblFn* const pl25_tbl[PLT_USED] = {
    PLT_FN(pl25_main),      /*  0 */
    PLT_FN(pl25_com_ck),    /*  1 */
    PLT_FN(pl25_atck_set),  /*  2 */
    PLT_FN(pl25_atck),      /*  3 */
    PLT_FN(pl25_dash),      /*  4 */
    PLT_FN(pl25_noki),      /*  5 */
    PLT_FN(pl25_appear),    /*  6 */
    PLT_FN(pl25_win),       /*  7 */
    PLT_FN(pl25_sp_atck),   /*  8 */
    PLT_FN(pl25_catch_ck),  /*  9 */
    PLT_FN(pl25_catch_set), /* 10 */
    PLT_FN(pl25_catch),     /* 11 */
    PLT_FN(pl25_hold),      /* 12 */
    PLT_FN(pl25_delay_ck),  /* 13 */
    PLT_FN(pl25_t_kick),    /* 14 */
    PLT_FN(pl25_upper),     /* 15 */
    PLT_FN(pl25_sp_unison), /* 16 pl25_sp_unison */
    PLT_FN(pl25_sp_unison), /* 17 pl25_sp_gattai: the same */
    PLT_FN(pl25_sp_assist), /* 18 */
    PLT_FN(pl25_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    PLT_FN(pl25_dm_color),  /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- the float ------------------------------------------------------------------------------ */

static constexpr f32 FALL_ACC = -0.8035714f;

/* The float cut short: out of flight, no motion but the fall. */
static void float_off(PlayerWork* p)
{
    p->fly = 0;
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = FALL_ACC;
}
/* The float over: cut short, then back to the jump. */
static void float_end(PlayerWork* p)
{
    float_off(p);
    pl_jump_ret(p);
}

/* While flying and no entrance runs, the float's frames count down. They keep counting below
   zero through a special or hyper (signed, so that a move that outlasts the float ends it on
   the first frame after it); outside those the float ends once they are spent. */
static s32 pl25_main(PlayerWork* p)
{
    if (!p->fly || p->routine_no[1] != 0) return 0;
    Local* l = local(p);
    const s16 left = l->float_time;
    if (left > INT16_MIN) l->float_time = static_cast<s16>(left - 1);
    if (left <= 1 && p->act != ACT_SPECIAL && p->act != ACT_HYPER) float_end(p);
    return 0;
}

/* ---- the palette hook ------------------------------------------------------------------------ */
} /* namespace pl25 */

/* Run after the animation's step of the recoveries (and of every teleport frame): the
   recovery's glow, then the row the frame parameter names (bit 7: the normal colours), which
   also sets the object timer. */
void pl25_dm_color(PlayerWork* p)
{
    ef_color_set(p, 3, 4, 1);
    const u8 b = p->frame.trigger;
    if (b == 0) return;
    p->frame.trigger = 0;
    if (b & 0x80) {
        pl_color_set(p, 0);
        return;
    }
    const s32 row = (static_cast<s32>(b) - 2) / 2;
    p->timer = static_cast<s16>(row);
    ef_color_set(p, 0, 5 * p->col_no + row, 1);
}

namespace pl25 {
/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_fire = com_nml(3, 0, SP_FIRE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_frei = com_nml(5, COM_GROUND, SP_FREI, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_brast =
    com_nml(5, COM_GROUND, SP_BRAST, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_teleport_0 = com_nml(3, COM_ALL, SP_TELEPORT, {C_F, C_D, C_DF, C_P});
static constexpr auto com_teleport_1 = com_nml(3, COM_ALL, SP_TELEPORT, {C_B, C_D, C_DB, C_P});
static constexpr auto com_teleport_2 = com_nml(3, COM_ALL, SP_TELEPORT, {C_F, C_D, C_DF, C_K});
static constexpr auto com_teleport_3 = com_nml(3, COM_ALL, SP_TELEPORT, {C_B, C_D, C_DB, C_K});
static constexpr auto com_inferno =
    com_nml(3, COM_ALL | COM_HYPER, SP_INFERNO, {C_D, C_DF, C_F, C_P});
static constexpr auto com_strike =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_STRIKE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_float = com_nml(3, COM_ALL, SP_FLOAT, {C_D, C_DB, C_B, C_K});
static constexpr auto com_catch =
    com_nml(5, COM_GROUND, SP_FIRE, {C_F, C_DF, C_D, C_DB, C_B, C_HP});
static_assert(sizeof com_frei == 20 && sizeof com_brast == 20 && sizeof com_catch == 20);
enum {
    ST_FIRE = 1,
    ST_FREI = 2,
    ST_BRAST = 3,
    ST_TELEPORT = 4, /* 4-7 by direction */
    ST_INFERNO = 8,
    ST_STRIKE = 9,
    ST_FLOAT = 10,
    ST_CATCH = 11,
};

/* A teleport's direction is its strength: its row's, or the CPU script's byte. A half-made
   hyper motion is dropped with it. */
template <u8 DIR> static s32 teleport_cond(PlayerWork* p)
{
    p->strength = p->sw_lv = p->cpu ? p->req_strength : DIR;
    memset(pl_com_st(p, ST_INFERNO), 0, sizeof(ComState));
    memset(pl_com_st(p, ST_STRIKE), 0, sizeof(ComState));
    return CK_GO;
}
/* The command throw takes a victim in reach at once; with none the later checks run on. */
static s32 catch_cond(PlayerWork* p)
{
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return CK_REFUSE;
    p->throw_attr = 0xC3;
    pl_catch_set(p, v);
    return CK_SWALLOW;
}
/* One fire shot at a time. */
static s32 fire_cond(PlayerWork* p)
{
    return local(p)->fire_on ? CK_REFUSE : CK_GO;
}

/* The teleports are hypers by their action but take no gauge. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_teleport_0, ST_TELEPORT + 0, SP_TELEPORT, SP_TELEPORT, ACT_HYPER, 0,
     ROW_ONCE_A_JUMP, teleport_cond<0>},
    {com_nml_ck, &com_teleport_1, ST_TELEPORT + 1, SP_TELEPORT, SP_TELEPORT, ACT_HYPER, 0,
     ROW_ONCE_A_JUMP, teleport_cond<1>},
    {com_nml_ck, &com_teleport_2, ST_TELEPORT + 2, SP_TELEPORT, SP_TELEPORT, ACT_HYPER, 0,
     ROW_ONCE_A_JUMP, teleport_cond<2>},
    {com_nml_ck, &com_teleport_3, ST_TELEPORT + 3, SP_TELEPORT, SP_TELEPORT, ACT_HYPER, 0,
     ROW_ONCE_A_JUMP, teleport_cond<3>},
    {com_nml_ck, &com_inferno, ST_INFERNO, SP_INFERNO, SP_JINFERNO, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_catch, ST_CATCH, SP_FIRE, SP_FIRE, ACT_SPECIAL, 0, 0, catch_cond},
    {com_nml_ck, &com_float, ST_FLOAT, SP_FLOAT, SP_FLOAT, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_fire, ST_FIRE, SP_FIRE, SP_FIRE, ACT_SPECIAL, 0, ROW_ONCE_A_JUMP | ROW_SW_SET,
     fire_cond},
    {com_nml_ck, &com_frei, ST_FREI, SP_FREI, SP_FREI, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_brast, ST_BRAST, SP_BRAST, SP_BRAST, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_inferno, ST_INFERNO, SP_INFERNO, SP_INFERNO, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_strike, ST_STRIKE, SP_STRIKE, SP_STRIKE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL25_ATCK_SNAPBACK,       PL25_SET_SPEC,
                             PL25_SP_SNAPBACK, {-6.6666665f, 51.42857f}, 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL25_SET_CMD, PL25_CMD_TAUNT, TAUNT_FLOOR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck, pl_air_dash_sw_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The far tests' distances by stance x 6 + kick x 3 + strength, then the air light and heavy
   punches' heights. */
static const f32 near_range[20] = {
    186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f,
    186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f, 186.66667f,
    186.66667f, 186.66667f, 186.66667f, 186.66667f, 171.42857f, 205.71428f,
};
static const f32 slide_spd[3] = {10.0f, 13.333333f, 16.666666f};
static const u8 dive_time[3] = {88, 96, 128};

/* The normal-attack strength bytes of the dives. */
enum { DIVE_HP = 96, DIVE_LK = 97, DIVE_HK = 99 };

/* Near: the table form. Far: numbers 3-5 of the ground sets and 6-8 of the air ones, attacks
   48 on; the far crouching kick slides (its phase 1). */
static constexpr ChrNmlTbl nml_far_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) {
                ChrNml& n = t.row[st][k][s];
                n.no = static_cast<u8>((st == NML_JUMP ? PL25_JUMP_FAR : PL25_NML_FAR) + s);
                n.atck = static_cast<u8>(PL25_ATCK_FAR + n.atck);
            }
    for (u8 s = 0; s < 3; s++) t.row[NML_CROUCH][1][s].phase = 1;
    return t;
}
static const ChrNmlTbl nml_tbl = chr_nml_std(&chr_chain_up);
static const ChrNmlTbl nml_far = nml_far_make();

static const ChrUpper upper = {PL25_SET_CMD, PL25_CMD_UPPER, PL25_ATCK_UPPER, 21, 5, 0, 20};

/* The back dash: held while its take-off flag is set, a 20-frame run (its first frame in the
   frame the flag clears), then a stop standing still to its animation's end. The dash's run
   starts on its take-off flag instead (the take-off steps first), and from the next frame. */
static const ChrDash dash = {15.833333f,    -0.3125f, 20,
                             0.0f,          0.0f,     PL25_SET_DASH,
                             PL25_DASH_END, 0,        DASH_START_STEP | DASH_END | DASH_STOP_STILL};
static const ChrDash noki = {-15.833333f,   0.3125f, 20,
                             0.0f,          0.0f,    PL25_SET_DASH,
                             PL25_NOKI_END, 1,       DASH_RUN_NOW | DASH_END | DASH_STOP_STILL};

/* By assist_type: the team super and combined super's move; the assist's (the fire heavy, the
   blasts light) and the variable counter's (all heavy). */
static const ChrTeam team = {{SP_INFERNO, SP_INFERNO, SP_INFERNO},
                             {SP_FIRE, SP_FREI, SP_BRAST},
                             {TEAM_HEAVY, TEAM_LIGHT, TEAM_LIGHT}};
static const ChrTeam team_zero = {{SP_INFERNO, SP_INFERNO, SP_INFERNO},
                                  {SP_FIRE, SP_FREI, SP_BRAST}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       FALL_ACC,     PL25_ATCK_T_KICK,
                                PL25_SET_CMD, PL25_CMD_T_KICK, PL25_SET_CMD, PL25_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

static void sp_fire(PlayerWork* p);
static void sp_frei(PlayerWork* p);
static void sp_brast(PlayerWork* p);
static void sp_teleport(PlayerWork* p);
static void sp_float(PlayerWork* p);
static void sp_inferno(PlayerWork* p);
static void sp_strike(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_jinferno(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no; the numbers no check gives play the fire. */
static ChrFn* const sp_jmp[SP_MOVES] = {
    sp_fire,      /*  0 */
    sp_frei,      /*  1 */
    sp_brast,     /*  2 */
    sp_teleport,  /*  3 */
    sp_float,     /*  4 */
    sp_inferno,   /*  5 */
    sp_strike,    /*  6 */
    sp_fire,      /*  7 */
    sp_fire,      /*  8 */
    sp_chouhatsu, /*  9 */
    sp_fire,      /* 10 */
    sp_fire,      /* 11 */
    sp_jinferno,  /* 12 */
    sp_snapback,  /* 13 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl25_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static bool jumping(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

/* The normal of the press: near or far by the opponent's distance, and in the air for the
   light and heavy punches by its height too. */
static const ChrNml* nml_pick(PlayerWork* p)
{
    const u8 stance = jumping(p) ? NML_JUMP : p->posture == 1 ? NML_CROUCH : NML_STAND;
    const u8 kick = p->atck_kick ? 1 : 0;
    const u8 s = p->strength < 3 ? p->strength : 0;
    const f32 d = near_range[stance * 6 + kick * 3 + s];
    bool far;
    if (stance == NML_JUMP && !kick && s != 1)
        far = pl_far_xy_ck(p, d, near_range[18 + s / 2]) != 0;
    else
        far = pl_far_ck(p, d) != 0;
    return &chr_row_n((far ? nml_far : nml_tbl).row[stance][kick], 3, s, "normal attack strength");
}

/* A dive replaces an air normal with the lever down: the heavy punch, or any kick. */
static void dive_set(PlayerWork* p)
{
    const u8 s = p->strength < 3 ? p->strength : 0;
    u8 sw;
    if (!p->atck_kick) {
        sw = DIVE_HP;
        pl_char_set(p, PL25_SET_JUMP_P, PL25_DIVE0);
        chr_arm(p, PL25_ATCK_DIVE0);
    } else {
        sw = static_cast<u8>(DIVE_LK + s);
        pl_char_set(p, PL25_SET_JUMP_K, PL25_DIVE1 + s);
        chr_arm(p, static_cast<u8>(PL25_ATCK_DIVE1 + s));
    }
    p->strength = sw;
    p->routine_no[3] = 0;
}
static bool dive_asked(const PlayerWork* p)
{
    if (!(p->atck_lever & C_D)) return false;
    return p->atck_kick || p->strength == 2;
}

static void jump_atck(PlayerWork* p)
{
    chr_nml_start(p, &nml_tbl, nml_pick(p));
    if (dive_asked(p)) dive_set(p);
    chr_jump_atck_spend(p);
}

/* Slot 2: on the ground braking, then the normal; a normal jump's needs its allowance unless
   floating. */
static s32 pl25_atck_set(PlayerWork* p)
{
    if (!jumping(p)) {
        pl_brake_set(p);
        chr_nml_start(p, &nml_tbl, nml_pick(p));
        return 0;
    }
    if (chr_jump_atck_ok(p)) jump_atck(p);
    return 0;
}

/* The far crouching kick's slide (routine byte 3): the start to its flag, the slide braking
   to a stop, then its stop's animation. */
static void crouch_kick_slide(PlayerWork* p)
{
    const u8 s = p->strength < 3 ? p->strength : 0;
    switch (p->routine_no[3]) {
    case 0:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, slide_spd[s]);
        p->acc[0] = chr_fwd(p, -0.8333333f);
        return;
    case 1:
        pl_char_move(p);
        if (p->spd[0] != 0.0f) return;
        p->routine_no[3] = 2;
        pl_char_set(p, PL25_SET_CROUCH_K, PL25_SLIDE_END + s);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The dives (routine byte 3): the start to its flag (a float ends there), the dive while its
   counter lasts and the fighter is over the floor, then its stop to its end. */
struct DiveRow {
    f32 spd_x, spd_y;
    u8 time;
    u8 se;
    u8 air_end, land_end; /* the stop's numbers */
};
static const DiveRow dive_rows[4] = {
    {11.666666f, -6.428571f, 40, 22, PL25_DIVE0_END, PL25_DIVE0_END},
    {10.833333f, -6.428571f, 88, 20, PL25_DIVE1_AIR_END, PL25_DIVE1_LAND},
    {6.6666665f, -8.571428f, 96, 21, PL25_DIVE1_AIR_END + 1, PL25_DIVE1_LAND + 1},
    {2.5f, -11.785714f, 128, 22, PL25_DIVE1_AIR_END + 2, PL25_DIVE1_LAND + 2},
};
static_assert(sizeof dive_time == 3);
static void lever_atck(PlayerWork* p)
{
    const u32 k = p->strength - DIVE_HP;
    const DiveRow& d = dive_rows[k < 4 ? k : 0];
    const u8 set = k == 0 ? PL25_SET_JUMP_P : PL25_SET_JUMP_K;
    switch (p->routine_no[3]) {
    case 0:
        if (p->pos[1] < p->floor_y) {
            chr_land(p, 0);
            pl_stand_ret(p);
            return;
        }
        if (p->fly) float_off(p);
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, d.spd_x);
        p->spd[1] = d.spd_y;
        p->acc[0] = p->acc[1] = 0.0f;
        p->sjump = 0;
        p->timer2 = d.time;
        return;
    case 1: {
        pl_char_move(p);
        if (chr_cue(p)) pl_se_req(p, d.se);
        const bool over = p->pos[1] > p->floor_y;
        if (--p->timer2 > 1 && over) return;
        p->routine_no[3] = 2;
        chr_speeds_clr(p);
        if (!over) {
            chr_land(p, 0, LAND_BARE);
        }
        pl_char_set(p, set, over ? d.air_end : d.land_end);
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        if (p->pos[1] > p->floor_y)
            pl_jump_ret(p);
        else
            pl_stand_ret(p);
        return;
    }
}

/* Slot 3: the ground normals integrate and brake first (a dash's with smoke); the air ones
   fall unless floating. */
static s32 pl25_atck(PlayerWork* p)
{
    if (!jumping(p)) {
        if (p->atck_type == 3) pl_smoke_set(p);
        chr_motion(p);
        pl_brake_stop(p);
        if (p->routine_no[2] == 1)
            crouch_kick_slide(p);
        else
            chr_play_stand(p);
        return 0;
    }
    if (p->atck_type == 2 && !p->fly) {
        pl_jump_hit_ck(p);
        pl_sjump_ctrl(p);
    }
    if (!p->fly) pl_jump_move(p);
    pl_sjump_top_ck(p);
    if (p->strength >= DIVE_HP && p->strength <= DIVE_HK) {
        p->timer = p->strength == DIVE_HP ? 0 : 1;
        lever_atck(p);
        return 0;
    }
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return 0;
    }
    if (pl_land_ck(p)) pl_land_set(p);
    return 0;
}

static s32 pl25_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl25_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* The entrance: its flourish on the flag. */
static s32 pl25_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, PL25_SET_APPEAR, 0);
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    if (chr_sig(p)) shl25_02_set(p);
    return 0;
}

/* Win poses of set 19 by the win kind: a knock-out (2 the bobbing one), the loss on time and
   the draw. The fighter stands on the floor each frame, so the bob is an offset from it. */
static void win_ko(PlayerWork* p)
{
    static constexpr f32 BOB = 2.142857f;
    switch (p->routine_no[2]) {
    case 0: {
        p->routine_no[2] = 1;
        p->param2 = 0;
        p->timer2 = 6;
        if (p->param == 2) {
            pl_char_set(p, PL25_SET_WIN, 3);
            return;
        }
        const u8 r = Rnd() & 3;
        p->timer = r;
        pl_char_set(p, PL25_SET_WIN, r == 0 ? 0 : r == 3 ? 2 : 1);
        return;
    }
    case 1:
        pl_char_move(p);
        if (!p->frame.flag) return;
        if (p->param == 0) {
            p->pos[1] += BOB;
            p->routine_no[2] = 2;
            return;
        }
        p->pos[1] += p->param2 ? -BOB : BOB;
        if (--p->timer2 <= 0) {
            p->timer2 = 6;
            p->param2 ^= 1;
        }
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_time(PlayerWork* p, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL25_SET_WIN, no);
    }
    pl_char_move(p);
}
static s32 pl25_win(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    if (chr_win_end(p)) return 0;
    switch (p->param) {
    case 0:
    case 2:
        win_ko(p);
        break;
    case 1:
    case 3:
        win_time(p, 4);
        break;
    default:
        win_time(p, 5);
        break;
    }
    return 0;
}

static s32 pl25_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl25_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl25_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl25_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl25_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl25_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl25_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team_zero);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_COM, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
static const ChrStdCatchSet catch_sets[TH_KINDS] = {
    {5, PL25_SET_THROW, PL25_TH_P, CS_GAUGE, {-90.0f, 162.85713f}, {0.0f, 0.0f}},
    {5, PL25_SET_THROW, PL25_TH_K, CS_GAUGE, {-90.0f, 162.85713f}, {0.0f, 0.0f}},
    {5, PL25_SET_THROW, PL25_TH_AIR, CS_GAUGE, {-106.66666f, 188.57143f}, {0.0f, 0.0f}},
    {5, PL25_SET_THROW, PL25_TH_COM, CS_GAUGE, {-90.0f, 162.85713f}, {0.0f, 0.0f}},
};

static void nml_p_catch(PlayerWork* p);
static void nml_k_catch(PlayerWork* p);
static void jump_p_catch(PlayerWork* p);
static void com_catch_hold(PlayerWork* p);
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_p_catch, com_catch_hold};
static const ChrStdThrow throw_tbl = {throw_cks,  sizeof throw_cks / sizeof throw_cks[0],
                                      catch_sets, TH_KINDS,
                                      catch_jmp,  TH_KINDS,
                                      nullptr,    0};

static PlayerWork* pl25_catch_ck(PlayerWork* p)
{
    return std_catch_ck(p, &throw_tbl);
}

/* The thrower turns round unless the lever keeps it (back for the punch throw, forward for
   the others); the command throw sets up its mash hold. */
static void pl25_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    const u8 keep = kind == TH_P ? 1 : 2;
    if (kind < TH_COM && !(p->dir & keep)) {
        chr_turn(p);
    }
    if (kind == TH_COM) {
        p->timer = 136;
        p->timer2 = 0;
        hold_renda_set(v, 20);
        catch_renda_set(p, 3);
    }
    std_catch_set(p, v, &throw_tbl);
}

/* The release: the victim hit by the thrower and blown away in the posture given. */
static void throw_release(PlayerWork* p, PlayerWork* v, u8 atck, u8 posture)
{
    chr_hit_by(v, p);
    chr_catch_release_bare(p, v, atck, 1, posture);
    scr_excep_set(p, 0, 0);
}
static void throw_hit(PlayerWork* p, PlayerWork* v, u8 atck)
{
    static const f32 mark[2] = {0.0f, 122.14285f};
    chr_catch_blow(p, v, atck);
    hit_mark_set(p, mark, 1);
}

/* The punch throw: the release on the flag, the thrower turned round at its end. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        chr_turn(p);
        pl_stand_ret(p);
        return;
    }
    if (chr_sig(p)) throw_release(p, v, PL25_ATCK_THROW_P, 0);
}

/* The kick and air throws: a hit on the second signal, the release on another. */
static void hit_release(PlayerWork* p, u8 hit, u8 atck, u8 posture)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (chr_play_stand(p)) return;
    const u8 f = p->frame.flag;
    if (!f) return;
    p->frame.flag = 0;
    if (f & 0x80)
        throw_hit(p, v, hit);
    else
        throw_release(p, v, atck, posture);
}
static void nml_k_catch(PlayerWork* p)
{
    hit_release(p, PL25_ATCK_THROW_K_HIT, PL25_ATCK_THROW_K, 0);
}
static void jump_p_catch(PlayerWork* p)
{
    hit_release(p, PL25_ATCK_THROW_AIR_HIT, PL25_ATCK_THROW_AIR, 2);
}

/* The command throw: held for its timer, hitting on each positive flag, the thrower's mashing
   hurrying the frames; it throws at a frame parameter (the animation's end stands for one)
   once the victim mashed free or the timer ran out. */
static void com_catch_hold(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    switch (p->routine_no[2]) {
    case 0: {
        const u8 moved = pl_char_move(p);
        if (catch_renda_ck(p)) p->frame.time = 1;
        p->timer--;
        if ((p->frame.trigger || (moved & 0x80)) && p->timer2 == 0 &&
            (hold_renda_ck(v) || p->timer <= 0)) {
            p->timer2 = 1;
            p->routine_no[2] = 1;
            pl_char_set(p, PL25_SET_THROW, PL25_TH_COM_THROW);
            return;
        }
        if (static_cast<s8>(p->frame.flag) > 0) {
            p->frame.flag = 0;
            chr_catch_blow(p, v, PL25_ATCK_COM_HIT, CATCH_BLOW_LINK_KEPT);
            v->pos[0] += chr_fwd(v, 53.333332f);
            v->pos[1] -= 171.42856f;
            static const f32 mark[2] = {0.0f, 122.14285f};
            hit_mark_set(p, mark, 1);
            pl_se_req(p, 0);
        }
        return;
    }
    case 1:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        throw_release(p, v, PL25_ATCK_COM_THROW, 0);
        p->routine_no[2] = 2;
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static s32 pl25_catch(PlayerWork* p)
{
    return std_catch(p, &throw_tbl);
}

static void pl25_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* On the floor, facing the opponent. */
static void sp_land(PlayerWork* p)
{
    chr_land(p, 0, LAND_BARE);
    pl_dir_set(p);
}
/* The air moves' motion: never below the floor, landing dust once there (variant byte 1). */
static void air_drift(PlayerWork* p)
{
    chr_motion_floor(p);
    if (p->pos[1] <= p->floor_y && !p->param2) {
        p->param2 = 1;
        pl_land_ef_set(p);
    }
}

/* The fire: its shot on the flag (the animation's end stands for it); in the air it hangs. */
static void fire_init(PlayerWork* p, Local*)
{
    p->routine_no[2] = 1;
    p->param2 = 0;
    chr_arm(p, PL25_ATCK_FIRE);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    if (p->posture == 2) {
        chr_air_hang(p);
        pl_char_set(p, PL25_SET_SPEC, PL25_SP_JFIRE);
        return;
    }
    sp_land(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL25_SET_SPEC, p->sp_no == SP_FIRE7 ? PL25_SP_FIRE7 : PL25_SP_FIRE);
}
static void fire_move(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0 && chr_wait_flag(p, moved)) {
        p->routine_no[3] = 1;
        shl25_00_set(p);
    }
    if (!(moved & 0x80)) return;
    if (p->posture != 2) {
        pl_stand_ret(p);
        return;
    }
    p->spd[1] = p->acc[1] = 0.0f;
    pl_jump_ret(p);
}
static PhaseFn* const fire_jmp[] = {fire_init, fire_move};
static void sp_fire(PlayerWork* p)
{
    if (p->posture == 2 && p->routine_no[2] != 0) air_drift(p);
    CHR_PICK(fire_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* Frei and brast: a stationary blast on the flag, then a wait without animation until the
   blast reports its end (a blast the pool refused reports at once). */
struct BlastMove {
    u8 voice;
    u8 atck[2]; /* light, heavy */
    u8 no;      /* + strength */
    Work* (*shot)(PlayerWork* p);
};
static const BlastMove frei_row = {
    22, {PL25_ATCK_FREI, PL25_ATCK_FREI_HEAVY}, PL25_SP_FREI, shl25_01_set};
static const BlastMove brast_row = {
    23, {PL25_ATCK_BRAST, PL25_ATCK_BRAST_HEAVY}, PL25_SP_BRAST, shl25_03_set};
static void blast_init(PlayerWork* p, const BlastMove& b, u8 next)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = next;
    pl_sp_ef_set(p);
    sp_land(p);
    pl_voice_req(p, b.voice);
    chr_arm(p, b.atck[lv]);
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    pl_char_set(p, PL25_SET_SPEC, static_cast<u8>(b.no + lv));
}
static void blast_start(PlayerWork* p, Local*)
{
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2]++;
}
static void blast_shot(PlayerWork* p, Local* l, const BlastMove& b)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->blast_done = 0;
    if (!b.shot(p)) l->blast_done = 1;
}
static void blast_wait(PlayerWork* p, Local* l)
{
    if (l->blast_done) p->routine_no[2]++;
}
static void blast_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static void frei_init(PlayerWork* p, Local*)
{
    blast_init(p, frei_row, 1);
}
static void frei_shot(PlayerWork* p, Local* l)
{
    blast_shot(p, l, frei_row);
}
static PhaseFn* const frei_jmp[] = {frei_init, blast_start, frei_shot, blast_wait, blast_end};
static void sp_frei(PlayerWork* p)
{
    CHR_PICK(frei_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}
static void brast_init(PlayerWork* p, Local*)
{
    blast_init(p, brast_row, 1);
}
static void brast_shot(PlayerWork* p, Local* l)
{
    blast_shot(p, l, brast_row);
}
static PhaseFn* const brast_jmp[] = {brast_init, brast_shot, blast_wait, blast_end};
static void sp_brast(PlayerWork* p)
{
    CHR_PICK(brast_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The teleport: out of sight for 16 frames to a place by the opponent the strength names
   (beyond it or before it, near or far), the screen's edge a little wider meanwhile. In the
   air the jump's options are renewed. */
static const f32 teleport_ofs[4] = {160.0f, -160.0f, 426.66666f, -426.66666f};
static void hidden_frame(PlayerWork* p)
{
    p->push_off = 1;
    p->frame.shadow = 0xFF;
}
static void teleport_init(PlayerWork* p, Local*)
{
    p->routine_no[2] = 1;
    if (p->fly) float_off(p);
    if (p->posture == 2) {
        p->air_act_used = 0;
        p->wall_jump_cnt = 0;
        p->air_jump = 0;
        p->air_atck = 0x11;
    } else {
        pl_sp_ef_set(p);
        sp_land(p);
    }
    pl_char_set(p, PL25_SET_SPEC, PL25_SP_TELE_OUT);
}
static void teleport_out(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    p->timer = 16;
    hidden_frame(p);
    p->disp_on = 0;
    const PlayerWork* o = p->opp;
    const f32 base = o ? o->pos[0] : p->pos[0];
    const f32 target = base + chr_fwd(p, CHR_ROW(teleport_ofs, p->strength));
    p->spd[0] = (target - p->pos[0]) * 0.0625f;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
}
static void teleport_move(PlayerWork* p, Local*)
{
    chr_motion(p);
    hidden_frame(p);
    if (--p->timer > 0) return;
    p->routine_no[2] = 3;
    p->spd[0] = 0.0f;
    p->disp_on = 1;
    pl_char_set(p, PL25_SET_SPEC, PL25_SP_TELE_IN);
    pl_dir_set(p);
}
static void teleport_in(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->posture == 2) {
        pl_jump_ret(p);
        return;
    }
    chr_speeds_clr(p);
    p->edge_time = 0;
    pl_stand_ret(p);
}
static PhaseFn* const teleport_jmp[] = {teleport_init, teleport_out, teleport_move, teleport_in};
static void sp_teleport(PlayerWork* p)
{
    p->edge_time = 3;
    CHR_PICK(teleport_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
    pl25_dm_color(p);
}

/* The float: a rise into the engine's flight for FLOAT_TIME frames; asked for again while
   floating, it ends the float. */
static void float_init(PlayerWork* p, Local* l)
{
    p->routine_no[2] = 1;
    if (p->fly) {
        float_end(p);
        return;
    }
    p->sjump = 0;
    if (p->posture != 2) {
        pl_sp_ef_set(p);
        sp_land(p);
    }
    l->float_time = FLOAT_TIME;
    pl_voice_req(p, 4);
    p->fly = 1;
    p->posture = 2;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 12.857142f;
    p->acc[1] = 0.26785713f;
    pl_gauge_add(p, 10);
    pl_char_set(p, PL25_SET_FLOAT, 0);
}
static void float_up(PlayerWork* p, Local*)
{
    chr_motion(p);
    chr_play_stand(p);
}
static PhaseFn* const float_jmp[] = {float_init, float_up};
static void sp_float(PlayerWork* p)
{
    CHR_PICK(float_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- hyper combos --------------------------------------------------------------------------- */

/* The flash of every hyper: the window and the mark kept, a delayed hyper's world frozen; the
   first flag (or the animation's end) starts the freeze at the move's offset, paying one
   level; a start that made nothing ends the move. */
static void hyper_wait(PlayerWork* p, f32 x, f32 y)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, x, y, 1);
}

/* The flamethrowers: a flame every 4 frames for 96 frames along the aim, which sweeps by
   itself for a CPU or a team hyper and is steered up and down by a player. */
const u8 flame_tbl[FLAMES_DIRS] = {18, 16, 14, 12, 10, 8, 6, 4, 2, 0};
enum { FLAME_FRAMES = 96 };
static bool auto_aim(const PlayerWork* p)
{
    return p->cpu || p->team_move == 4 || p->team_move == 5;
}
static void inferno_start(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->aim_wait = 2;
    if (auto_aim(p)) {
        p->dir = 7;
        l->aim_step = -1;
    } else {
        p->dir = 5;
    }
}
static void inferno_aim(PlayerWork* p, Local* l)
{
    if (auto_aim(p)) {
        if (--l->aim_wait != 0) return;
        const s32 aim = p->dir + l->aim_step;
        p->dir = static_cast<u8>(aim < 0 ? 0 : aim > 9 ? 9 : aim);
        if (aim < 3 || aim > 7) l->aim_step = static_cast<s8>(-l->aim_step);
        l->aim_wait = 2;
        return;
    }
    const u16 now = p->sw_mnow, old = p->sw_mold;
    const bool up = (now & C_U) && (old & C_U);
    const bool down = (now & C_D) && (old & C_D);
    if (!up && !down) {
        l->aim_wait = 2;
        return;
    }
    if (--l->aim_wait != 0) return;
    l->aim_wait = 2;
    if (up) {
        if (p->dir > 0) p->dir--;
    } else if (p->dir < 9) {
        p->dir++;
    }
}
static void inferno_flame(PlayerWork* p, Local* l)
{
    l->flame_cnt = static_cast<u8>((l->flame_cnt + 1) & 3);
    if (l->flame_cnt != 0) return;
    if (shl25_04_set(p, CHR_ROW(flame_tbl, p->dir), l->flame_var))
        l->flame_var = static_cast<u8>((l->flame_var + 1) & 3);
}
static void inferno_move(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    inferno_aim(p, l);
    inferno_flame(p, l);
    pl_char_move(p);
    if (p->param > 0) p->param--;
    if (p->param != 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL25_SET_HYPER,
                p->sp_no == SP_JINFERNO ? PL25_HY_JINFERNO_END : PL25_HY_INFERNO_END);
}
static void inferno_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    if (p->sp_no == SP_JINFERNO)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
static void inferno_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    pl_sp_ef_set(p);
    sp_land(p);
    chr_arm(p, PL25_ATCK_FIRE);
    pl_dir_set(p);
    p->timer = 3;
    p->timer2 = 0;
    p->param = FLAME_FRAMES;
    pl_char_set(p, PL25_SET_HYPER, PL25_HY_INFERNO);
}
static void inferno_flash(PlayerWork* p, Local*)
{
    hyper_wait(p, 3.3333333f, 150.0f);
}
static PhaseFn* const inferno_jmp[] = {inferno_init, inferno_flash, inferno_start, inferno_move,
                                       inferno_end};
static void sp_inferno(PlayerWork* p)
{
    CHR_PICK(inferno_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void jinferno_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    p->param2 = 0;
    chr_arm(p, PL25_ATCK_FIRE);
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    p->timer = 3;
    p->param = FLAME_FRAMES;
    chr_air_hang(p);
    pl_char_set(p, PL25_SET_HYPER, PL25_HY_JINFERNO);
}
static void jinferno_flash(PlayerWork* p, Local*)
{
    hyper_wait(p, 0.0f, 192.85713f);
}
static PhaseFn* const jinferno_jmp[] = {jinferno_init, jinferno_flash, inferno_start, inferno_move,
                                        inferno_end};
static void sp_jinferno(PlayerWork* p)
{
    if (p->routine_no[2] != 0) air_drift(p);
    CHR_PICK(jinferno_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The strike: a leap whose flagged frames grab a victim in reach, the rise, a hang and a fast
   drop, and the slam; landing before the grab misses. */
static void strike_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    pl_sp_ef_set(p);
    sp_land(p);
    l->aim_wait = p->strength;
    pl_char_set(p, PL25_SET_HYPER, PL25_HY_STRIKE);
}
static void strike_flash(PlayerWork* p, Local*)
{
    hyper_wait(p, 3.3333333f, 150.0f);
}
static void strike_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = 3;
    p->posture = 2;
    p->acc[0] = 0.0f;
    p->spd[1] = 10.0f;
    p->acc[1] = -0.3125f;
    p->spd[0] = chr_fwd(p, 1.25f);
}
static void strike_jump(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (pl_land_ck(p)) {
        chr_land(p, 0, LAND_STOP);
        chr_hyper_close(p);
        p->routine_no[2] = 4;
        pl_char_set(p, PL25_SET_HYPER, PL25_HY_STRIKE_MISS);
        return;
    }
    if (!chr_sig(p)) return;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    static const f32 box[2] = {-80.0f, 154.2857f};
    p->throw_attr = 0xC4;
    p->routine_no[2] = 5;
    pl_sp_catch_set(p, v);
    nage_hit_set(p, box);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->timer = 2;
    p->acc[1] = -1.0714285f;
    pl_char_set(p, PL25_SET_THROW, PL25_TH_STRIKE);
}
static void strike_miss(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
/* The hold's every frame: throwing, out of harm's way, (but for the rise) not pushed. */
static void strike_hold(PlayerWork* p, bool push)
{
    chr_hyper_keep(p);
    p->throwing = 1;
    p->strike_safe = 2;
    if (push) p->push_off = 2;
}
static void strike_catch(PlayerWork* p, Local*)
{
    strike_hold(p, true);
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_BARE);
    p->routine_no[2] = 6;
    pl_land_ef_set(p);
    p->spd[0] = chr_fwd(p, 3.3333333f);
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.0714285f;
    scr_excep_set(p, 5, 5);
    pl_char_set(p, PL25_SET_THROW, PL25_TH_STRIKE_UP);
}
static void strike_up(PlayerWork* p, Local*)
{
    strike_hold(p, false);
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] > 0.53571427f) return;
    p->routine_no[2] = 7;
    p->timer2 = 16;
    p->spd[1] = 2.142857f;
    p->acc[1] = -0.13392857f;
}
static void strike_air(PlayerWork* p, Local*)
{
    strike_hold(p, true);
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer2 > 0) return;
    p->routine_no[2] = 8;
    p->acc[1] = -3.2142856f;
}
static void strike_fall(PlayerWork* p, Local*)
{
    strike_hold(p, true);
    pl_char_move(p);
    chr_motion(p);
    if (!pl_land_ck(p)) return;
    chr_land(p, 0, LAND_STOP);
    p->routine_no[2] = 9;
    pl_char_set(p, PL25_SET_THROW, PL25_TH_SLAM);
}
/* The slam: a hit on the second signal, the release and the hop off on a first (the
   animation's end stands for it). */
static void strike_slam(PlayerWork* p, Local*)
{
    strike_hold(p, true);
    const u8 moved = pl_char_move(p);
    PlayerWork* v = chr_victim(p);
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f < 0) {
        p->frame.flag = 0;
        if (v) {
            chr_hit_by(v, p);
            v->atck_no = PL25_ATCK_SLAM_HIT;
            const f32 at[3] = {p->pos[0] - chr_fwd(p, 133.33333f), p->pos[1], p->pos[2]};
            hitmark_set(at, v->facing, 1, 16);
        }
        catch_se_req(p);
        return;
    }
    if (f == 0 && !(moved & 0x80)) return;
    p->frame.flag = 0;
    p->routine_no[2] = 10;
    chr_hyper_close(p);
    p->throwing = 0;
    if (v) {
        chr_throw_mark(p, v, 1, PL25_ATCK_STRIKE);
        v->posture = 0;
    }
    scr_excep_set(p, 0, 0);
    p->acc[0] = 0.0f;
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.4017857f;
    p->spd[0] = chr_fwd(p, 1.25f);
    p->posture = 2;
}
static void strike_end(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP);
    pl_stand_ret(p);
}
static PhaseFn* const strike_jmp[] = {
    strike_init,  /* 0 */
    strike_flash, /* 1 */
    strike_start, /* 2 */
    strike_jump,  /* 3 */
    strike_miss,  /* 4 */
    strike_catch, /* 5 */
    strike_up,    /* 6 */
    strike_air,   /* 7 */
    strike_fall,  /* 8 */
    strike_slam,  /* 9 */
    strike_end,   /* 10 */
};
static void sp_strike(PlayerWork* p)
{
    CHR_PICK(strike_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}
} /* namespace pl25 */

void pl25_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl25::pl25_tbl);
}
} /* namespace GAME_NS */
