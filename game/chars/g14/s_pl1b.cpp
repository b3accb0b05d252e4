/* Character 0x1B's move file: its handler table, its commands and the order it checks them
   in, its tuning tables, the normal attacks with their three lever departures (the thrown
   ball, the hop kick, the dive), launcher, dashes, entrance, win poses, tag-in kick, throws
   and team slots, then its moves in their special-move order: the energy shot, the rising
   kick, the leaping kick, the held beam, the kick rush, the backward leap, the rapid kicks,
   the taunt and the snapback. Slot 0 does nothing and slot 23 is empty: the engine clears the
   local area itself. Every object the moves make is a shot of shl1b_00. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl1b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl1b {
static s32 pl1b_main(PlayerWork* p);
static s32 pl1b_com_ck(PlayerWork* p);
static s32 pl1b_atck_set(PlayerWork* p);
static s32 pl1b_atck(PlayerWork* p);
static s32 pl1b_dash(PlayerWork* p);
static s32 pl1b_noki(PlayerWork* p);
static s32 pl1b_appear(PlayerWork* p);
static s32 pl1b_win(PlayerWork* p);
static s32 pl1b_sp_atck(PlayerWork* p);
static PlayerWork* pl1b_catch_ck(PlayerWork* p);
static void pl1b_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1b_catch(PlayerWork* p);
static void pl1b_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl1b_delay_ck(PlayerWork* p);
static s32 pl1b_t_kick(PlayerWork* p);
static s32 pl1b_upper(PlayerWork* p);
static s32 pl1b_sp_unison(PlayerWork* p);
static s32 pl1b_sp_assist(PlayerWork* p);

static PlTblFn* const pl1b_tbl[PLT_USED] = {
    PLT_FN(pl1b_main),      /*  0 */
    PLT_FN(pl1b_com_ck),    /*  1 */
    PLT_FN(pl1b_atck_set),  /*  2 */
    PLT_FN(pl1b_atck),      /*  3 */
    PLT_FN(pl1b_dash),      /*  4 */
    PLT_FN(pl1b_noki),      /*  5 */
    PLT_FN(pl1b_appear),    /*  6 */
    PLT_FN(pl1b_win),       /*  7 */
    PLT_FN(pl1b_sp_atck),   /*  8 */
    PLT_FN(pl1b_catch_ck),  /*  9 */
    PLT_FN(pl1b_catch_set), /* 10 */
    PLT_FN(pl1b_catch),     /* 11 */
    PLT_FN(pl1b_hold),      /* 12 */
    PLT_FN(pl1b_delay_ck),  /* 13 */
    PLT_FN(pl1b_t_kick),    /* 14 */
    PLT_FN(pl1b_upper),     /* 15 */
    PLT_FN(pl1b_sp_unison), /* 16 */
    PLT_FN(pl1b_sp_unison), /* 17 pl1b_sp_gattai: the same */
    PLT_FN(pl1b_sp_assist), /* 18 */
    PLT_FN(pl1b_sp_assist), /* 19 pl1b_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine clears the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Nothing runs in slot 0. */
static s32 pl1b_main(PlayerWork*)
{
    return 0;
}
} /* namespace pl1b */

void pl1b_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1b::pl1b_tbl);
}

namespace pl1b {
static bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}
/* A special move's standing start: on the floor, standing. */
static void stand_floor(PlayerWork* p)
{
    chr_land(p, 0, LAND_BARE);
}
/* The second signal of a move's frames: bit 0 of the overlay number (frame byte 17), whose
   other bits name the kick picture; the end of the animation the phase stepped stands for a
   signal the data never gives. */
static bool ovl_sig(const PlayerWork* p, u8 moved)
{
    return (p->frame.hold[1] & 1) || (moved & 0x80);
}
/* One frame of motion; a speed x that braking turned backward stops with its braking. */
static void motion_back_stop(PlayerWork* p)
{
    chr_motion_x(p);
    if (p->face ? p->spd[0] < 0.0f : p->spd[0] > 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    chr_motion_y(p);
}
/* The attack that a byte of the frame names through a table, none past it. */
template <size_t N> static void atck_by(PlayerWork* p, const u8 (&tbl)[N], u32 i, const char* name)
{
    if (const u8* a = chr_row_or_none(tbl, i, name)) chr_arm(p, *a);
}

/* ---- commands ------------------------------------------------------------------------------
   The command states: kikou 1, tenshou 2, senen 3, kikoushou 4, senretsu 5, hazan 6,
   hyakuretsu 8; the air dash the engine's 13. */
static constexpr auto com_kikou =
    com_nml(5, COM_GROUND, SP_KIKOU, {C_B, C_DB, C_D, C_DF, C_F, C_P});
static constexpr auto com_tenshou = com_nml(3, COM_GROUND, SP_TENSHOU, {C_F, C_D, C_DF, C_K});
static constexpr auto com_senen =
    com_nml(5, COM_GROUND, SP_SENEN, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_kikoushou =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_KIKOUSHOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_senretsu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SENRETSU, {C_D, C_DF, C_F, C_K});
static constexpr auto com_hazan =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HAZAN, {C_F, C_D, C_DF, C_K});
/* One kick button four times, each press within 10 frames of the last. */
static constexpr auto com_hyakuretsu = com_renda(4, 0x000A, SP_HYAKURETSU, {C_K});
static_assert(sizeof com_kikou == 20 && sizeof com_tenshou == 16 && sizeof com_hyakuretsu == 10);
enum {
    ST_KIKOU = 1,
    ST_TENSHOU = 2,
    ST_SENEN = 3,
    ST_KIKOUSHOU = 4,
    ST_SENRETSU = 5,
    ST_HAZAN = 6,
    ST_HYAKURETSU = 8,
};

/* One kikou shot at a time: refused while its shot lives. */
static s32 kikou_cond(PlayerWork* p)
{
    return local(p)->kikou_on ? CK_REFUSE : CK_GO;
}
/* The rapid kicks start only where a special may start now (the row then spends the air
   move of a normal jump). */
static s32 hyakuretsu_cond(PlayerWork* p)
{
    return sp_ok_ck(p) ? CK_GO : CK_REFUSE;
}

/* The mash special before the hyper combos. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_renda_ck, &com_hyakuretsu, ST_HYAKURETSU, SP_HYAKURETSU, SP_HYAKURETSU, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, hyakuretsu_cond},
    {com_nml_ck, &com_hazan, ST_HAZAN, SP_HAZAN, SP_HAZAN, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_senretsu, ST_SENRETSU, SP_SENRETSU, SP_SENRETSU, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_kikoushou, ST_KIKOUSHOU, SP_KIKOUSHOU, SP_KIKOUSHOU, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_kikou, ST_KIKOU, SP_KIKOU, SP_KIKOU, ACT_SPECIAL, 0, ROW_SW_SET, kikou_cond},
    {com_nml_ck, &com_tenshou, ST_TENSHOU, SP_TENSHOU, SP_TENSHOU, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_senen, ST_SENEN, SP_SENEN, SP_SENEN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hazan, ST_HAZAN, SP_HAZAN, SP_HAZAN, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_senretsu, ST_SENRETSU, SP_SENRETSU, SP_SENRETSU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_kikoushou, ST_KIKOUSHOU, SP_KIKOUSHOU, SP_KIKOUSHOU, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL1B_ATCK_SNAPBACK,       PL1B_SET_SPEC,
                             PL1B_SP_SNAPBACK, {58.333332f, 154.28571f}, 0.0f,
                             SNAP_COLOR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL1B_SET_CMD, PL1B_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, COM_ST_REC));
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck, air_dash_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl1b_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl1b_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- tuning tables ----------------------------------------------------------------------- */

/* By button strength: speed forward, its braking, speed up, gravity. */
struct TenshouSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const TenshouSpd tenshou_spd[2] = {
    {10.0f, -0.625f, 21.42857f, -1.0714285f},       /* light */
    {13.333333f, -0.41666666f, 30.0f, -1.0714285f}, /* heavy */
};
/* By frame action flag / 2 - 1: the rising kick's hits. */
static const u8 tenshou_atck[6] = {51, 52, 51, 52, 55, 56};
/* By button strength: speed forward, speed up. */
static const f32 senen_spd[2][2] = {
    {3.3333333f, 34.285713f}, /* light */
    {13.333333f, 21.42857f},  /* heavy */
};
/* By (frame action flag & 0xFE) / 2 - 1: the backward leap's hits. */
static const u8 hazan_atck[7] = {71, 72, 71, 72, 75, 76, PL1B_ATCK_HAZAN_LAST};
/* By the strength of a kick press (light, heavy): the press window at or below which the
   press ends the rapid kicks. */
static const s8 hyakuretsu_tap[2] = {0, 6};

/* ---- normal attacks ---------------------------------------------------------------------- */

static void jump_hk_move(PlayerWork* p);
static void dive_move(PlayerWork* p);
/* The heavy jump kick by the lever: down the dive, else forward its forward kick. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP, 1, 2, C_D, {PL1B_SET_JUMP_K, PL1B_DIVE, PL1B_ATCK_DIVE, HK_TBL, 1, 0, dive_move}},
    {NML_JUMP,
     1,
     2,
     C_F,
     {PL1B_SET_JUMP_K, PL1B_JUMP_HK_FWD, PL1B_ATCK_JUMP_HK_FWD, HK_TBL, 0, 0, jump_hk_move}},
};
/* The table form; the heavy jump kick is attack 26 and re-arms from its frames, the heavy jump
   punch makes no sound. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.row[NML_JUMP][1][2].atck = PL1B_ATCK_JUMP_HK;
    t.row[NML_JUMP][1][2].move = jump_hk_move;
    t.row[NML_JUMP][0][2].flags = NML_NO_SE;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The ground's lever departures, started by the character itself: forward with the heavy
   standing punch throws the ball, back with the heavy crouching kick (a human's only) hops. */
static const ChrNml ball_punch = {PL1B_SET_SPEC, PL1B_SP_BALL, PL1B_ATCK_BALL_PUNCH, HP_TBL, 1,
                                  NML_NO_SE,     nullptr};
static const ChrNml hop_kick = {PL1B_SET_CROUCH_K, PL1B_HOP, PL1B_ATCK_HOP, HK_TBL, 1,
                                NML_NO_SE,         nullptr};

static bool on_ground(const PlayerWork* p)
{
    return p->atck_type == 0 || p->atck_type == 3;
}

/* The heavy standing kick steps forward at once and shows its kick picture. */
static s32 pl1b_atck_set(PlayerWork* p)
{
    if (on_ground(p) && p->strength == 2) {
        const bool crouch = p->posture == 1;
        if (!p->atck_kick && !crouch && (p->atck_lever & C_F)) {
            pl_brake_set(p);
            chr_nml_start(p, &nml_tbl, &ball_punch);
            shl1b_00_set(p, SHL_BALL_PICT, 0);
            return 0;
        }
        if (p->atck_kick && crouch && !p->cpu && (p->atck_lever & C_B)) {
            pl_brake_set(p);
            chr_nml_start(p, &nml_tbl, &hop_kick);
            return 0;
        }
        if (p->atck_kick && !crouch) {
            p->pos[0] += chr_fwd(p, 26.666666f);
            chr_atck_set(p, &nml_tbl);
            shl1b_00_set(p, SHL_KICK_PICT, 0);
            return 0;
        }
    }
    return chr_atck_set(p, &nml_tbl);
}

/* The ball punch (routine byte 3): the ball on the action flag, then the pose held for 240
   frames, or until the ball's end sets routine byte 3 to 2, then its end. */
static void lever_atck0_start(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    p->timer = 240;
    shl1b_00_set(p, SHL_BALL, 0);
}
static void lever_atck0_hold(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer < 0) p->routine_no[3]++;
}
static void lever_atck0_set(PlayerWork* p)
{
    p->routine_no[3]++;
    pl_char_set(p, PL1B_SET_SPEC, PL1B_SP_BALL_END);
}
static void lever_atck_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const lever_atck0_jmp[] = {
    lever_atck0_start, /* 0 */
    lever_atck0_hold,  /* 1 */
    lever_atck0_set,   /* 2 */
    lever_atck_end,    /* 3 */
};

/* The hop kick (routine byte 3): a hop forward, a crouching landing. */
static void lever_atck1_start(PlayerWork* p)
{
    p->routine_no[3]++;
    p->posture = 2;
    p->spd[0] = chr_fwd(p, 3.3333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = 25.714285f;
    p->acc[1] = -1.0714285f;
    p->timer2 = 0;
}
static void lever_atck1_jump(PlayerWork* p)
{
    if (p->hit_flag && p->timer2 == 0) p->timer2 = 1;
    pl_char_move(p);
    if (p->floor_y < p->pos[1]) return;
    p->routine_no[3]++;
    p->sjump = 0;
    p->land_cnt = 0;
    chr_land(p, 1);
    pl_char_set(p, PL1B_SET_CROUCH_K, PL1B_HOP_LAND);
}
static ChrFn* const lever_atck1_jmp[] = {
    lever_atck1_start, /* 0 */
    lever_atck1_jump,  /* 1 */
    lever_atck_end,    /* 2 */
};

/* The ground attacks: the two lever departures (routine byte 2 set at their start) run their
   phases on routine byte 3 over the plain attack's motion; the rest are the table's. */
static s32 pl1b_atck(PlayerWork* p)
{
    if (!on_ground(p) || p->strength != 2 || p->routine_no[2] == 0) return chr_atck(p, &nml_tbl);
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (p->atck_kick)
        CHR_PICK(lever_atck1_jmp, p->routine_no[3], chr_neutral)(p);
    else
        CHR_PICK(lever_atck0_jmp, p->routine_no[3], chr_neutral)(p);
    return 0;
}

/* The heavy jump kicks: a frame naming an attack arms it again. */
static void jump_hk_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    chr_trigger_arm(p, 0);
}

/* The dive (routine byte 3): once it connects the fighter bounces off, toward the middle of
   the fight when it is far from the camera; after the bounce's animation it is in the air
   with its jump attacks and its air move again. */
static void dive_fall(PlayerWork* p)
{
    if (!p->hit_flag) {
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        return;
    }
    p->routine_no[3]++;
    p->sjump = 0;
    const f32 c = scr_work.eye[0];
    if (p->pos[0] < c - 160.0f)
        p->jump_dir = p->face ? 0 : 1;
    else if (p->pos[0] > c + 160.0f)
        p->jump_dir = p->face ? 1 : 0;
    pl_jump_spd_set(p);
}
/* The bounce's animation by jump direction: straight up, forward, back. */
static const u8 bound_no[3] = {PL1B_BOUND, PL1B_BOUND + 1, PL1B_BOUND + 2};
static void dive_bound(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->air_atck = 0x11;
    p->air_act_used = 0;
    act_st_set(p, ACT_JUMP_AIR);
    pl_char_set(p, PL1B_SET_JUMP, CHR_ROW(bound_no, static_cast<u32>(p->jump_dir + 1)));
}
static ChrFn* const lever_atck2_jmp[] = {
    dive_fall,  /* 0 */
    dive_bound, /* 1 */
};
static void dive_move(PlayerWork* p)
{
    CHR_PICK(lever_atck2_jmp, p->routine_no[3], chr_neutral)(p);
}

/* ---- launcher, dashes ---------------------------------------------------------------------- */

static const ChrUpper upper = {PL1B_SET_CMD, PL1B_CMD_UPPER, PL1B_ATCK_UPPER, 22, 5};
static s32 pl1b_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* The dash waits for its take-off flag to clear, runs 16 frames, plays its run out and stops
   standing still. */
static const ChrDash dash = {15.833333f,     -0.3125f, 16,
                             0.0f,           0.0f,     PL1B_SET_DASH,
                             PL1B_DASH_STOP, 1,        DASH_RUN_OUT | DASH_END | DASH_STOP_STILL};
static s32 pl1b_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: after its take-off flag clears it moves back while its frames' flag is
   clear, to the end of its animation, then stops. */
static const ChrDash noki = {.spd = -10.0f,
                             .acc = 0.0f,
                             .time = 0,
                             .stop_spd = 0.0f,
                             .stop_acc = 0.0f,
                             .stop_set = PL1B_SET_DASH,
                             .stop_no = PL1B_NOKI_STOP,
                             .wait_flag = 1,
                             .rule = DASH_STOP_STILL | DASH_END | DASH_END_HOLD,
                             .run_clear = DASH_CLEAR_STEP};
static s32 pl1b_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* ---- entrance, win poses, tag-in kick, team slots ----------------------------------------- */

static s32 pl1b_appear(PlayerWork* p)
{
    return chr_appear(p, PL1B_SET_APPEAR, 0);
}

/* A knock-out win: one of four poses by Rnd, kept in the timer. */
static void win_time_ko(PlayerWork* p, const ChrStdWin* w)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = static_cast<s16>(Rnd() & 3);
        pl_char_set(p, w->set, static_cast<u32>(p->timer));
        return;
    }
    pl_char_move(p);
}
static void win_time(PlayerWork* p, const ChrStdWin* w)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, w->set, PL1B_WIN_TIME);
        return;
    }
    pl_char_move(p);
}
/* By win kind. */
static ChrWinFn* const win_jmp[5] = {
    win_time_ko,      /* 0 */
    std_lose_time_ko, /* 1 */
    win_time,         /* 2 */
    std_lose_time_ko, /* 3 */
    std_lose_time_ko, /* 4 */
};
static const ChrStdWin win = {PL1B_SET_WIN, PL1B_WIN_LOSE, {0, 0, 0, 0}, {0, 0, 0, 0}, win_jmp, 5};
static s32 pl1b_win(PlayerWork* p)
{
    return std_win(p, &win);
}

static const ChrTKick t_kick = {30.0f,        4.285714f,
                                -0.8035714f,  PL1B_ATCK_T_KICK,
                                PL1B_SET_CMD, PL1B_CMD_T_KICK,
                                PL1B_SET_CMD, PL1B_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST};
static s32 pl1b_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* By assist type: the team supers' hypers; the assists' specials, heavy. */
static const ChrTeam team = {{SP_KIKOUSHOU, SP_HAZAN, SP_SENRETSU},
                             {SP_KIKOU, SP_TENSHOU, SP_SENEN}};
static s32 pl1b_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl1b_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------
   A heavy punch with the lever to a side throws standing (kind 0) or in the air above
   137.14285 (kind 1); a crouch never throws. The victim is turned to face the thrower, and a
   back lever turns both round. */
enum { TH_NML, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
static PlayerWork* pl1b_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void pl1b_catch_set(PlayerWork* p, PlayerWork* v)
{
    catch_gauge_add(p);
    v->face = p->face ^ 1;
    v->facing = v->face;
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false); /* nothing set up */
        return;
    }
    if (kind == TH_AIR) {
        p->acc[0] = 0.0f;
        p->spd[1] = 0.0f;
        p->acc[1] = -0.53571427f;
        /* forward and back by the facing before the turn; straight up stays */
        p->spd[0] =
            p->jump_dir < 0 ? 0.0f : chr_fwd(p, p->jump_dir == 0 ? 6.6666665f : -6.6666665f);
    }
    if (p->dir & 1) {
        chr_turn(p);
        chr_turn(v);
    }
    static const f32 ofs[2] = {11.666666f, 188.57143f};
    nage_hit_set(p, ofs);
    p->catch_cnt = 10;
    pl_char_set(p, PL1B_SET_THROW, kind == TH_AIR ? PL1B_TH_AIR : PL1B_TH_NML);
}

/* The victim let go on the action flag: struck by the thrower with the reaction and attack. */
static void throw_let(PlayerWork* p, u8 reaction, u8 atck)
{
    PlayerWork* v = chr_victim(p);
    if (v) chr_throw_mark(p, v, reaction, atck);
}
static void nml_catch(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    throw_let(p, 2, PL1B_ATCK_THROW);
    catch_se_req(p);
}
/* The air throw falls with the victim; on the floor it stands at once unless the frame holds
   a throw place (frame byte 16). */
static void jump_catch(PlayerWork* p)
{
    chr_motion(p);
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (chr_sig(p)) throw_let(p, 1, PL1B_ATCK_THROW_AIR);
    if (p->floor_y < p->pos[1]) return;
    chr_speeds_clr(p);
    p->pos[1] = p->floor_y;
    if (p->frame.hold[0] == 0) pl_stand_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, jump_catch};
static s32 pl1b_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}
static void pl1b_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves ------------------------------------------------------------------------ */

typedef void PhaseFn(PlayerWork* p, Local* l);
static void sp_none(PlayerWork* p)
{
    chr_neutral(p);
}

/* kikou: the energy shot on the overlay number's signal (the number then cleared). */
static void kikou_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_KIKOU);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    stand_floor(p);
    chr_speeds_clr(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL1B_SET_SPEC, PL1B_SP_KIKOU);
}
static void kikou_move(PlayerWork* p, Local*)
{
    if (chr_play_stand(p)) return;
    if (!(p->frame.hold[1] & 1)) return;
    p->frame.hold[1] = 0;
    shl1b_00_set(p, SHL_KIKOU, 0);
}
static PhaseFn* const kikou_jmp[] = {kikou_init, kikou_move};
static void sp_kikou(PlayerWork* p)
{
    CHR_PICK(kikou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* tenshou: a rise on the overlay number's signal, its hits by the frames' flags, a crouching
   landing. */
static void tenshou_move(PlayerWork* p)
{
    motion_back_stop(p);
    if (p->frame.flag) {
        atck_by(p, tenshou_atck, p->frame.flag / 2u - 1u, "tenshou_atck");
        p->frame.flag = 0;
    }
    if (p->floor_y < p->pos[1]) return;
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL1B_SET_SPEC, PL1B_SP_LAND);
}
static void tenshou_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_arm(p, lv ? PL1B_ATCK_TENSHOU_H : PL1B_ATCK_TENSHOU);
    pl_gauge_add(p, 12);
    pl_dir_set(p);
    stand_floor(p);
    pl_voice_req(p, sys_work.voice_alt ? 20 : 26);
    const TenshouSpd& s = tenshou_spd[lv];
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->acc[0] = chr_fwd(p, s.acc_x);
    p->spd[1] = s.spd_y;
    p->acc[1] = s.acc_y;
    pl_sp_ef_set(p);
    shl1b_00_set(p, SHL_KICK_PICT, 2);
    pl_char_set(p, PL1B_SET_SPEC, lv ? PL1B_SP_TENSHOU_H : PL1B_SP_TENSHOU);
}
static void tenshou_start(PlayerWork* p, Local*)
{
    if (!ovl_sig(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_air_set(p);
    p->pos[0] += chr_fwd(p, 40.0f);
    tenshou_move(p);
}
static void tenshou_air(PlayerWork* p, Local*)
{
    pl_char_move(p);
    tenshou_move(p);
}
static void tenshou_land(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->posture = 1;
    pl_stand_ret(p);
}
static PhaseFn* const tenshou_jmp[] = {tenshou_init, tenshou_start, tenshou_air, tenshou_land};
static void sp_tenshou(PlayerWork* p)
{
    CHR_PICK(tenshou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* senen: a leap whose frames say how it moves (flag 0 still, 1-127 along the floor, 128 and
   up through the air); a frame naming byte 11 holds while the fighter is in the air, until
   the landing. A leap whose frames never take it off the floor ends with its animation. */
static void senen_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_arm(p, lv ? PL1B_ATCK_SENEN_H : PL1B_ATCK_SENEN);
    pl_gauge_add(p, 12);
    pl_dir_set(p);
    stand_floor(p);
    p->acc[0] = 0.0f;
    p->timer2 = 0;
    p->spd[0] = chr_fwd(p, senen_spd[lv][0]);
    p->spd[1] = senen_spd[lv][1];
    p->acc[1] = -2.142857f;
    pl_sp_ef_set(p);
    shl1b_00_set(p, SHL_KICK_PICT, 1);
    pl_char_set(p, PL1B_SET_SPEC, lv ? PL1B_SP_SENEN_H : PL1B_SP_SENEN);
}
static void senen_move(PlayerWork* p, Local*)
{
    if (p->hit_flag && p->timer2 == 0) p->timer2 = 1;
    u8 moved = 0;
    if (!(p->frame.trigger && airborne(p))) moved = pl_char_move(p);
    const u8 f = p->frame.flag;
    if (f >= 128) {
        pl_air_set(p);
        chr_motion(p);
        if (p->floor_y >= p->pos[1]) {
            p->routine_no[2]++;
            chr_land(p, 0);
            pl_se_req(p, 52);
            return;
        }
    } else if (f) {
        chr_motion_x(p);
    }
    if ((moved & 0x80) && !airborne(p)) pl_stand_ret(p);
}
static void senen_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const senen_jmp[] = {senen_init, senen_move, senen_end};
static void sp_senen(PlayerWork* p)
{
    CHR_PICK(senen_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* kikoushou: the flash on the action flag, then the beam on the overlay number's signal with
   its follower; the hold lasts while the beam lives, every second counted mash press giving
   it one more hit (the beam counts its hits in the fighter's timer2). */
static void kikoushou_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_BEAM);
    pl_dir_set(p);
    stand_floor(p);
    chr_speeds_clr(p);
    shl1b_00_set(p, SHL_BEAM_PICT, 0);
    pl_sp_ef_set(p);
    pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_KIKOUSHOU);
}
static void kikoushou_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 68.33333f, 152.14285f, 1);
}
static void kikoushou_shot(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (!ovl_sig(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->kikoushou_on = 0;
    shl1b_00_set(p, SHL_FOLLOW, 0);
    Work* beam = shl1b_00_set(p, SHL_BEAM, 0);
    p->parent = beam; /* the fighter keeps its beam; nothing reads it back */
    if (beam) {
        l->kikoushou_renda = 8;
        pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_KIKOUSHOU_HOLD);
    } else {
        p->routine_no[2] = 4;
        pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_KIKOUSHOU_END);
    }
}
static void kikoushou_hold(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (!l->kikoushou_on) {
        p->routine_no[2]++;
        chr_hyper_close(p);
        pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_KIKOUSHOU_END);
    }
    if (l->kikoushou_renda && sw_renda_ck(p) && (--l->kikoushou_renda & 1) == 0) p->timer2++;
}
static void kikoushou_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const kikoushou_jmp[] = {
    kikoushou_init,  /* 0 */
    kikoushou_start, /* 1 */
    kikoushou_shot,  /* 2 */
    kikoushou_hold,  /* 3 */
    kikoushou_end,   /* 4 */
};
static void sp_kikoushou(PlayerWork* p)
{
    CHR_PICK(kikoushou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* senretsu: after the flash a rush forward for 60 frames, one frame more for each counted mash
   press (60 a human's, 20 a CPU's), its hits named by its frames; it slides on through its
   stop. */
static void senretsu_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_SENRETSU);
    if (HitWork* h = hit_w(p)) h->atck_flag = 0x0040;
    pl_dir_set(p);
    stand_floor(p);
    chr_speeds_clr(p);
    l->senretsu_renda = p->cpu ? 20 : 60;
    p->timer = 60;
    pl_sp_ef_set(p);
    pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_SENRETSU);
}
static void senretsu_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 13.333333f);
    shl1b_00_set(p, SHL_KICK_PICT, 3);
    chr_hyper_start(p, -40.0f, 90.0f, 1);
}
static void senretsu_kick(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (!p->frame.flag) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
    chr_trigger_arm(p, 0x0040);
    if (l->senretsu_renda && sw_renda_ck(p)) {
        l->senretsu_renda--;
        return;
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_SENRETSU_STOP);
    pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_SENRETSU_STOP);
}
static void senretsu_stop(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    chr_hyper_close(p);
    pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_SENRETSU_END);
}
static void senretsu_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const senretsu_jmp[] = {
    senretsu_init,  /* 0 */
    senretsu_start, /* 1 */
    senretsu_kick,  /* 2 */
    senretsu_stop,  /* 3 */
    senretsu_end,   /* 4 */
};
static void sp_senretsu(PlayerWork* p)
{
    CHR_PICK(senretsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* hazan: after the flash a leap back on bit 0 of the action flag, its hits named by the
   flag's other bits, a crouching landing. */
static void hazan_hit(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (!(f & 0xFE)) return;
    p->frame.flag = f & 1;
    atck_by(p, hazan_atck, (f & 0xFEu) / 2u - 1u, "hazan_atck");
}
static void hazan_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_HAZAN);
    pl_dir_set(p);
    stand_floor(p);
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
    p->spd[1] = 23.571428f;
    p->acc[1] = -0.4017857f;
    pl_sp_ef_set(p);
    shl1b_00_set(p, SHL_KICK_PICT, 2);
    pl_char_set(p, PL1B_SET_HYPER, PL1B_HY_HAZAN);
}
static void hazan_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -11.666666f, 107.14285f, 1);
}
static void hazan_kick(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if ((p->frame.flag & 1) || (moved & 0x80)) {
        p->routine_no[2]++;
        p->pos[0] += chr_fwd(p, -40.0f);
        p->posture = 2;
    }
    hazan_hit(p);
}
static void hazan_air(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (p->spd[1] < 0.0f)
        p->acc[1] = -1.0714285f;
    else
        p->timer = 0;
    pl_char_move(p);
    motion_back_stop(p);
    hazan_hit(p);
    if (p->pos[1] > p->floor_y) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL1B_SET_SPEC, PL1B_SP_LAND);
}
static void hazan_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->posture = 1;
    pl_stand_ret(p);
}
static PhaseFn* const hazan_jmp[] = {
    hazan_init,  /* 0 */
    hazan_start, /* 1 */
    hazan_kick,  /* 2 */
    hazan_air,   /* 3 */
    hazan_end,   /* 4 */
};
static void sp_hazan(PlayerWork* p)
{
    CHR_PICK(hazan_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* hyakuretsu: kicks restarted on every change of the frames' action flag, kept going by kick
   presses within the press window; a CPU's stop in their 62nd frame. A press of the other
   strength switches the animation, landing on the frame that shows the same flag. In the air
   the jump goes on slowed, and the landing ends the move. */
static u8 hyaku_no(const PlayerWork* p, u8 lv)
{
    if (airborne(p)) return lv ? PL1B_SP_JHYAKU_H : PL1B_SP_JHYAKU;
    return lv ? PL1B_SP_HYAKU_H : PL1B_SP_HYAKU;
}
static void hyakuretsu_init(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_arm(p, PL1B_ATCK_HYAKU);
    pl_gauge_add(p, 7);
    pl_dir_set(p);
    l->hyaku_win = 15;
    if (!airborne(p)) {
        stand_floor(p);
        chr_speeds_clr(p);
    } else {
        chr_air_hang(p);
    }
    pl_sp_ef_set(p);
    pl_char_set(p, PL1B_SET_SPEC, hyaku_no(p, lv));
    p->timer = static_cast<s8>(p->frame.flag);
    p->timer2 = 60;
    shl1b_00_set(p, SHL_KICK_PICT, 3);
}
/* The other strength's animation, stepped frame by frame to the one that shows the flag the
   old one showed, with the old frame's time left; an animation without that flag stops at its
   end and keeps its first frame. */
static void hyaku_switch(PlayerWork* p, u8 lv)
{
    const s8 flag = static_cast<s8>(p->frame.flag);
    const u8 time = p->frame.time;
    const u8 no = hyaku_no(p, lv);
    p->sw_lv = lv;
    pl_char_set(p, PL1B_SET_SPEC, no);
    shl1b_00_set(p, SHL_KICK_PICT, 3);
    const u32 n = anim_frame_cnt(p, PL1B_SET_SPEC, no, false);
    bool found = false;
    for (u32 i = 0; i < n; i++) {
        if (static_cast<s8>(p->frame.flag) == flag) {
            found = true;
            break;
        }
        p->frame.time = 1;
        if (pl_char_move(p) & 0x80) break;
    }
    if (!found) pl_char_set(p, PL1B_SET_SPEC, no);
    p->frame.time = time;
}
static void hyakuretsu_kick(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f != p->timer) {
        p->timer = f;
        const u8 lv = chr_sw_lv(p);
        if (airborne(p))
            chr_arm(p, lv ? PL1B_ATCK_JHYAKU_H : PL1B_ATCK_JHYAKU);
        else
            chr_arm(p, lv ? PL1B_ATCK_HYAKU_H : PL1B_ATCK_HYAKU);
    }
    if (p->cpu) {
        if (p->timer2-- < 0) p->routine_no[2]++;
        return;
    }
    const u16 kick = p->sw_new & C_K;
    if (!kick) {
        if (--l->hyaku_win < 0) p->routine_no[2]++;
        return;
    }
    const u8 s = (kick & C_LK) ? 0 : 1;
    if (l->hyaku_win <= hyakuretsu_tap[s]) {
        p->routine_no[2]++;
        return;
    }
    l->hyaku_win = 15;
    if (s != p->sw_lv) hyaku_switch(p, s);
}
static void hyakuretsu_stop(PlayerWork* p, Local*)
{
    if (!ovl_sig(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    const u8 lv = chr_sw_lv(p);
    if (airborne(p))
        pl_char_set(p, PL1B_SET_SPEC, lv ? PL1B_SP_JHYAKU_END_H : PL1B_SP_JHYAKU_END);
    else
        pl_char_set(p, PL1B_SET_SPEC, lv ? PL1B_SP_HYAKU_END_H : PL1B_SP_HYAKU_END);
}
static void hyakuretsu_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (airborne(p)) {
        p->spd[1] = p->acc[1] = 0.0f;
        pl_jump_ret(p);
        return;
    }
    chr_speeds_clr(p);
    pl_stand_ret(p);
}
static PhaseFn* const hyakuretsu_jmp[] = {
    hyakuretsu_init, /* 0 */
    hyakuretsu_kick, /* 1 */
    hyakuretsu_stop, /* 2 */
    hyakuretsu_end,  /* 3 */
};
static void sp_hyakuretsu(PlayerWork* p)
{
    if (airborne(p)) {
        pl_jump_move(p);
        if (p->floor_y >= p->pos[1]) {
            stand_floor(p);
            pl_stand_ret(p);
            return;
        }
    }
    CHR_PICK(hyakuretsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The taunt: an attack of its own. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_arm(p, PL1B_ATCK_TAUNT);
        stand_floor(p);
        pl_char_set(p, PL1B_SET_CMD, PL1B_CMD_TAUNT);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    pl_stand_ret(p);
}

/* The snapback: the ball's picture, the flash and the ball on three action flags (the
   animation's end standing for each), then 22 frames and its end. */
static void snapback_init(PlayerWork* p, Local*)
{
    chr_snapback_init(p, &snap);
}
static void snapback_start(PlayerWork* p, Local*)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    shl1b_00_set(p, SHL_BALL_PICT, 0);
}
static void snapback_shot(PlayerWork* p, Local*)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
}
static void snapback_hit(PlayerWork* p, Local*)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = 22;
    shl1b_00_set(p, SHL_BALL, 0);
}
static void snapback_wait(PlayerWork* p, Local*)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL1B_SET_SPEC, PL1B_SP_SNAPBACK_END);
}
static void snapback_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const snapback_jmp[] = {
    snapback_init,  /* 0 */
    snapback_start, /* 1 */
    snapback_shot,  /* 2 */
    snapback_hit,   /* 3 */
    snapback_wait,  /* 4 */
    snapback_end,   /* 5 */
};
static void sp_snapback(PlayerWork* p)
{
    CHR_PICK(snapback_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* By special-move number; the numbers no move has stand the fighter again. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_kikou,      /*  0 */
    sp_tenshou,    /*  1 */
    sp_senen,      /*  2 */
    sp_kikoushou,  /*  3 */
    sp_senretsu,   /*  4 */
    sp_hazan,      /*  5 */
    sp_hyakuretsu, /*  6 */
    sp_none,       /*  7 */
    sp_chouhatsu,  /*  8 */
    sp_none,       /*  9 */
    sp_none,       /* 10 */
    sp_none,       /* 11: the star scene's move, which no command starts */
    sp_none,       /* 12 */
    sp_none,       /* 13 */
    sp_none,       /* 14 */
    sp_snapback,   /* 15 */
};
static s32 pl1b_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}
} /* namespace pl1b */
} /* namespace GAME_NS */
