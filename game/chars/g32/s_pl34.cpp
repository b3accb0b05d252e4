/* Character 0x34's move file: its handler table, its commands and the order it checks them
   in, its tables, the main handler (the armour kept on, the kick bursts, the flight's time),
   the throws, then its special moves in their special-move order. Its ordinary moves run on
   the kit's templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl34.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl34 {
static s32 pl34_main(PlayerWork* p);
static s32 pl34_com_ck(PlayerWork* p);
static s32 pl34_atck_set(PlayerWork* p);
static s32 pl34_atck(PlayerWork* p);
static s32 pl34_dash(PlayerWork* p);
static s32 pl34_noki(PlayerWork* p);
static s32 pl34_appear(PlayerWork* p);
static s32 pl34_win(PlayerWork* p);
static s32 pl34_sp_atck(PlayerWork* p);
static PlayerWork* pl34_catch_ck(PlayerWork* p);
static void pl34_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl34_catch(PlayerWork* p);
static void pl34_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl34_delay_ck(PlayerWork* p);
static s32 pl34_t_kick(PlayerWork* p);
static s32 pl34_upper(PlayerWork* p);
static s32 pl34_sp_unison(PlayerWork* p);
static s32 pl34_sp_assist(PlayerWork* p);
static void pl34_tlocal_init(PlayerWork* p);

static PlTblFn* const pl34_tbl[PLT_USED] = {
    PLT_FN(pl34_main),        /*  0 */
    PLT_FN(pl34_com_ck),      /*  1 */
    PLT_FN(pl34_atck_set),    /*  2 */
    PLT_FN(pl34_atck),        /*  3 */
    PLT_FN(pl34_dash),        /*  4 */
    PLT_FN(pl34_noki),        /*  5 */
    PLT_FN(pl34_appear),      /*  6 */
    PLT_FN(pl34_win),         /*  7 */
    PLT_FN(pl34_sp_atck),     /*  8 */
    PLT_FN(pl34_catch_ck),    /*  9 */
    PLT_FN(pl34_catch_set),   /* 10 */
    PLT_FN(pl34_catch),       /* 11 */
    PLT_FN(pl34_hold),        /* 12 */
    PLT_FN(pl34_delay_ck),    /* 13 */
    PLT_FN(pl34_t_kick),      /* 14 */
    PLT_FN(pl34_upper),       /* 15 */
    PLT_FN(pl34_sp_unison),   /* 16 */
    PLT_FN(pl34_sp_unison),   /* 17: the combined super's member as a team super's */
    PLT_FN(pl34_sp_assist),   /* 18 */
    PLT_FN(pl34_sp_assist),   /* 19: the variable counter as the assist */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl34_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr u16 HYPER_FLAGS = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_plasma = com_nml(3, HYPER_FLAGS, 1, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_rocket = com_nml(3, COM_GROUND, 0, {C_D, C_DF, C_F, C_P});
static constexpr auto com_j_rocket = com_nml(3, COM_AIR, 0, {C_D, C_DF, C_F, C_P});
static constexpr auto com_force = com_nml(3, COM_GROUND, 2, {C_D, C_DF, C_F, C_K});
static constexpr auto com_fly = com_nml(3, COM_ALL, 4, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_hforce = com_nml(3, HYPER_FLAGS, 6, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_hdrive =
    com_nml(3, COM_ALL | COM_AIR | COM_HYPER, 8, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_j_rocket2 = com_nml(3, COM_AIR, 9, {C_F, C_D, C_DF, C_P});
static constexpr auto com_rocket2 = com_nml(3, COM_GROUND, 9, {C_F, C_D, C_DF, C_P});
enum {
    ST_PLASMA = 0,
    ST_ROCKET = 1,
    ST_J_ROCKET = 2,
    ST_FORCE = 3,
    ST_FLY = 4,
    ST_HFORCE = 5,
    ST_HDRIVE = 6,
    ST_J_ROCKET2 = 7,
    ST_ROCKET2 = 8,
};

/* The drone moves wait for the last group to go. */
static s32 force_cond(PlayerWork* p)
{
    return local(p)->force_cnt ? CK_REFUSE : CK_GO;
}

/* The second rocket commands: the rocket at strength 2 (the third fist), the air one once a
   jump outside a super jump. The row starts the move itself. */
static s32 rocket2_start(PlayerWork* p, u8 st)
{
    if (p->posture == 2 && !p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    com_sw_set(p, pl_com_st(p, st));
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_ROCKET;
    act_st_set(p, ACT_SPECIAL);
    p->sw_lv = 2;
    return CK_SWALLOW;
}
static s32 j_rocket2_cond(PlayerWork* p)
{
    return rocket2_start(p, ST_J_ROCKET2);
}
static s32 rocket2_cond(PlayerWork* p)
{
    return rocket2_start(p, ST_ROCKET2);
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hdrive, ST_HDRIVE, SP_HDRIVE, SP_HDRIVE, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_plasma, ST_PLASMA, SP_PLASMA, SP_PLASMA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hforce, ST_HFORCE, SP_HFORCE, SP_HFORCE, ACT_HYPER, 1, 0, force_cond},
    {com_nml_ck, &com_j_rocket2, ST_J_ROCKET2, SP_ROCKET, SP_ROCKET, ACT_SPECIAL, 0, 0,
     j_rocket2_cond},
    {com_nml_ck, &com_rocket2, ST_ROCKET2, SP_ROCKET, SP_ROCKET, ACT_SPECIAL, 0, 0, rocket2_cond},
    {com_nml_ck, &com_j_rocket, ST_J_ROCKET, SP_ROCKET, SP_ROCKET, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_rocket, ST_ROCKET, SP_ROCKET, SP_ROCKET, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_force, ST_FORCE, SP_FORCE, SP_FORCE, ACT_SPECIAL, 0, ROW_SW_SET, force_cond},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

/* Offered while the point's hyper runs; neither looks at the drones. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_plasma, ST_PLASMA, SP_PLASMA, SP_PLASMA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hforce, ST_HFORCE, SP_HFORCE, SP_HFORCE, ACT_HYPER, 1, 0, nullptr},
};

static void kick_keep(PlayerWork* p);
/* The snapback's flash: a frame that names a colour (frame byte 11, consumed). */
static s32 snap_flash(Work* w)
{
    if (!w->frame.trigger) return 0;
    w->frame.trigger = 0;
    return 1;
}
static const ChrSnap snap = {SP_SNAPBACK,          PL34_ATCK_SNAPBACK,
                             PL34_SET_SPEC,        PL34_SP_SNAPBACK,
                             {-80.0f, 137.14285f}, 0.0f,
                             SNAP_COLOR,           0,
                             snap_flash,           kick_keep};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL34_SET_SPEC, PL34_SP_TAUNT, TAUNT_FLOOR};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void beam_move(PlayerWork* p);
static void heavy_kick_move(PlayerWork* p);
static void flag_atck_move(PlayerWork* p);

/* The table form: the medium punches hit again on their flag, the heavy punches fire the
   segmented punch, the heavy standing kick makes kick bursts, the medium and heavy crouching
   kicks arm the attacks their flags name. Sounds only on the light normals, the medium
   crouching kick and the heavy standing kick; none in the air. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++)
                if (st == NML_JUMP || s != 0) t.row[st][k][s].flags = NML_NO_SE;
    t.row[NML_STAND][0][1].atck2 = PL34_ATCK_STAND_P2;
    t.row[NML_CROUCH][0][1].atck2 = PL34_ATCK_CROUCH_P2;
    t.row[NML_STAND][0][2].move = beam_move;
    t.row[NML_CROUCH][0][2].move = beam_move;
    t.row[NML_STAND][1][2].move = heavy_kick_move;
    t.row[NML_STAND][1][2].flags = 0;
    t.row[NML_CROUCH][1][1].move = flag_atck_move;
    t.row[NML_CROUCH][1][1].flags = 0;
    t.row[NML_CROUCH][1][2].move = flag_atck_move;
    t.se[0] = 0x14;
    t.se[1] = 0x15;
    t.se[2] = 0x16;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The dash: held until the take-off's flag clears, a timed run, then a stop that stands at
   its end. The back dash: a timed run at once, then the same stop. */
static const ChrDash dash = {
    13.333333f, 0.0f, 21, 0.0f, 0.0f, PL34_SET_DASH, PL34_DASH_STOP, 1, DASH_END | DASH_STOP_STILL};
static const ChrDash noki = {-16.666666f,    0.0f, 21,
                             0.0f,           0.0f, PL34_SET_DASH,
                             PL34_NOKI_STOP, 0,    DASH_END | DASH_STOP_STILL};

static void t_kick_land(PlayerWork* p)
{
    pl_voice_req(p, 0x1F);
}
static const ChrTKick t_kick = {30.0f,         4.285714f,      -0.8035714f,  PL34_ATCK_T_KICK,
                                PL34_SET_SPEC, PL34_SP_T_KICK, PL34_SET_CMD, PL34_CMD_T_KICK_LAND,
                                nullptr,       TK_DUST,        0.0f,         0.0f,
                                t_kick_land};

/* The team slots: the drone hyper for a team super; the rocket, the special launcher and
   the drones for an assist, all light. */
static const ChrTeam team = {{SP_HFORCE, SP_HFORCE, SP_HFORCE},
                             {SP_ROCKET, SP_STAND_HK, SP_FORCE},
                             {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};

/* The kick bursts' places from the fighter, design units (x toward the facing side). */
static const f32 kick_eff_ofs[3][2] = {{64.0f, 48.0f}, {120.0f, 84.0f}, {96.0f, 158.0f}};

static void sp_rocket(PlayerWork* p);
static void sp_plasma(PlayerWork* p);
static void sp_force(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_fly(PlayerWork* p);
static void sp_stand_hk(PlayerWork* p);
static void sp_hforce(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_hdrive(PlayerWork* p);

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_rocket,    /* 0 */
    sp_plasma,    /* 1 */
    sp_force,     /* 2 */
    sp_snapback,  /* 3 */
    sp_fly,       /* 4 */
    sp_stand_hk,  /* 5 */
    sp_hforce,    /* 6 */
    sp_chouhatsu, /* 7 */
    sp_hdrive,    /* 8 */
    sp_rocket,    /* 9 */
};

/* ---- the main handler ---------------------------------------------------------------------- */

static u16 anim_word(const Work* w)
{
    return static_cast<u16>(w->anim_no | w->anim_set << 8);
}

/* One kick burst at a row of kick_eff_ofs; a row the data names past the table makes none. */
static void kick_eff_set(PlayerWork* p, u32 row)
{
    const auto* o = CHR_ROW_OR_NONE(kick_eff_ofs, row);
    if (!o) return;
    const f32 at[3] = {p->pos[0] + (p->facing ? 1.0f : -1.0f) * (*o)[0] * (5.0f / 3.0f),
                       p->pos[1] + (*o)[1] * (15.0f / 7.0f), p->pos[2]};
    if (row == 0) pl_se_req(p, 0x49);
    burst_set(p, at, 1, 0x409);
}

/* The flight stops: no motion but the fall, its palette gone. */
static void flight_stop(PlayerWork* p, Local* l)
{
    p->fly = 0;
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = -0.8035714f;
    if (l->fly_col) {
        l->fly_col = 0;
        pl_color_set(p, 0);
    }
}
/* The flight ends: the fighter falls. */
static void flight_end(PlayerWork* p, Local* l)
{
    flight_stop(p, l);
    pl_jump_ret(p);
}

static s32 pl34_main(PlayerWork* p)
{
    Local* l = local(p);
    p->armor_time = 2;
    if (l->kick_eff) {
        if (anim_word(p) == l->kick_anm) {
            l->kick_eff--;
            if (const u8 f = p->frame.flag) {
                kick_eff_set(p, f - 1u);
                p->frame.flag = 0;
            }
        } else {
            l->kick_eff = 0;
        }
    }
    if (p->fly) {
        /* A time the local area's set-up cleared under a flight counts as run out, not as
           65,535 frames more. */
        if (p->routine_no[1] == 0 && (l->fly_time == 0 || --l->fly_time == 0)) {
            if (p->act == ACT_SPECIAL)
                l->fly_time = 1;
            else
                flight_end(p, l);
        }
        if (p->routine_no[1] <= 1) return 0;
    }
    if (l->fly_col) {
        l->fly_col = 0;
        pl_color_set(p, 0);
    }
    return 0;
}

static void pl34_tlocal_init(PlayerWork* p)
{
    static const u8 keep[] = {LOCAL_FORCE_CNT};
    std_tlocal_clr(p, keep, sizeof keep);
}

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl34_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* In flight the jump attacks know no allowance. */
static s32 pl34_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl, ATCK_SET_FLY);
}

static s32 pl34_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* Kick bursts while the animation started now plays. */
static void kick_keep(PlayerWork* p)
{
    Local* l = local(p);
    l->kick_eff = 8;
    l->kick_anm = anim_word(p);
}

static void heavy_kick_move(PlayerWork* p)
{
    local(p)->kick_eff = 8;
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        local(p)->kick_anm = static_cast<u16>(2 | PL34_SET_STAND_K << 8);
    }
    chr_nml_plain(p);
}

/* The attack a frame's flag names (the flag consumed). */
static void flag_atck_move(PlayerWork* p)
{
    if (p->frame.flag) {
        chr_arm(p, p->frame.flag);
        p->frame.flag = 0;
    }
    chr_nml_plain(p);
}

/* The heavy punches: on the flag the segmented punch goes out, held 20 frames while the
   frames name its frame base, then the last part; its end tells the punch to go. */
static void beam_fire(PlayerWork* p, Local* l, s8 flag)
{
    const bool crouch = p->anim_set == PL34_SET_CROUCH_P;
    l->beam_flag = flag;
    shl34_03_set(p, crouch ? 1 : 0);
    pl_voice_req(p, 0x26);
    p->routine_no[3] = 2;
    p->timer = 20;
}
static void beam_move(PlayerWork* p)
{
    Local* l = local(p);
    const bool crouch = p->anim_set == PL34_SET_CROUCH_P;
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3] = 1;
        l->beam_flag = 0;
        [[fallthrough]];
    case 1:
        if (p->frame.flag) {
            beam_fire(p, l, static_cast<s8>(p->frame.flag));
            pl_char_move(p);
            return;
        }
        /* A punch whose data names no frame base fires at its animation's end. */
        if (pl_char_move(p) & 0x80) beam_fire(p, l, 0);
        return;
    case 2:
        if (--p->timer <= 0) {
            p->routine_no[3] = 3;
            l->beam_flag = 0;
            pl_char_set(p, crouch ? PL34_SET_CROUCH_P : PL34_SET_STAND_P, PL34_BEAM_END);
        }
        l->beam_flag = static_cast<s8>(p->frame.flag);
        pl_char_move(p);
        return;
    default: {
        const u8 moved = pl_char_move(p);
        l->beam_flag = p->frame.flag ? static_cast<s8>(p->frame.flag) : -1;
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
    }
}

static s32 pl34_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl34_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* The entrance: hidden until the match shows the fighters, then a fall from above. */
static s32 pl34_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_appear_shown(p)) return 0;
        p->routine_no[2] = 1;
        p->pos[1] += 548.5714f;
        chr_speeds_clr(p);
        p->spd[1] = -4.285714f;
        pl_voice_req(p, 0x2F);
        pl_char_set(p, PL34_SET_FLY, PL34_FLY_APPEAR);
        return 0;
    case 1:
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2] = 2;
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        pl_char_set(p, PL34_SET_JUMP, PL34_JUMP_LAND);
        pl_land_ef_set(p);
        pl_voice_req(p, 0x1F);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* The win poses by the win kind: won 19/0, lost or drawn 19/1. */
static s32 pl34_win(PlayerWork* p)
{
    static const u8 win_pose_tbl[5] = {PL34_WIN, PL34_LOSE, PL34_WIN, PL34_LOSE, PL34_LOSE};
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        pl_char_set(p, PL34_SET_WIN, CHR_ROW(win_pose_tbl, p->param));
        return 0;
    }
    chr_win_move(p);
    return 0;
}

static s32 pl34_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl34_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl34_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The launcher: a kick attacks with kick bursts from a pose of its own; a punch only plays
   what runs. */
static s32 pl34_upper(PlayerWork* p)
{
    local(p)->kick_eff = 8;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_brake_set(p);
        pl_gauge_add(p, 5);
        if (p->atck_kick) {
            chr_arm(p, PL34_ATCK_UPPER);
            p->posture = 0;
            pl_char_set(p, PL34_SET_CMD, PL34_CMD_UPPER);
            local(p)->kick_anm = anim_word(p);
        }
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        pl_se_req(p, 0x16);
    }
    chr_play_stand(p);
    return 0;
}

static s32 pl34_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl34_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_GROUND = 0, TH_AIR = 1, TH_KINDS = 2 };

/* A heavy punch with the lever to a side, standing or in the air. */
static PlayerWork* pl34_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & 0x0C00) || p->atck_kick != 0 || !p->heavy_sw) return nullptr;
    if (p->posture != 0 && p->posture != 2) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = p->posture == 0 ? TH_GROUND : TH_AIR;
    return v;
}

/* The set-up: the impact, the pose, and the holding arm that takes the victim; without it
   the throw is called off. */
static void catch_set_common(PlayerWork* p, PlayerWork* v, u8 no, s32 kind)
{
    static const f32 ofs[2] = {-120.0f, 102.85714f};
    p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    chr_speeds_clr(p);
    scr_excep_set(p, 5, 5);
    nage_hit_set(p, ofs);
    local(p)->fist_back = 0;
    catch_gauge_add(p);
    pl_char_set(p, PL34_SET_SPEC, no);
    p->sw_lv = 1;
    /* Without the holding arm the throw's frames call it off (the engine goes on to set the
       throw up after this). */
    if (Work* o = pls34_00_set2(p, kind)) pl_catch_pass(v, o);
}
static void pl34_catch_set(PlayerWork* p, PlayerWork* v)
{
    switch (p->throw_attr & 0x3F) {
    case TH_GROUND:
        if (p->atck_lever & C_B) {
            chr_turn(p, TURN_SHOWN);
        }
        catch_set_common(p, v, PL34_SP_ROCKET, 1);
        return;
    case TH_AIR:
        catch_set_common(p, v, PL34_SP_J_ROCKET, 4);
        return;
    default:
        return;
    }
}

/* The throw's frames: the fist goes out on its signal and carries the victim; the arm comes
   back, then the pose plays out. */
static void catch_end(PlayerWork* p, bool air)
{
    p->throwing = 0;
    if (air)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
static void catch_frames(PlayerWork* p, bool air)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0: {
        if (!chr_obj_find(3, pls34_00_main, p)) {
            /* No holding arm was made: the throw is called off, the victim let go. */
            if (PlayerWork* v = chr_victim(p)) chr_catch_release(p, v, PL34_ATCK_RELEASE);
            catch_end(p, air);
            return;
        }
        if (!chr_sig_or_end(&p->frame.jump, pl_char_move(p))) return;
        Work* f = shl34_00_set_1(p, air ? 4 : 1);
        p->parent = f;
        PlayerWork* v = chr_victim(p);
        if (f && v)
            pl_catch_pass(v, f);
        else
            l->fist_back = 1;
        p->routine_no[2] = 1;
        pl_voice_req(p, 0x25);
        return;
    }
    case 1:
        if (l->fist_back) {
            p->routine_no[2] = 2;
            pl_char_set(p, PL34_SET_SPEC, air ? PL34_SP_J_ROCKET_BACK : PL34_SP_ROCKET_BACK);
        }
        pl_char_move(p);
        return;
    case 2:
        if (chr_sig_or_end(&p->frame.jump, pl_char_move(p))) p->routine_no[2] = 3;
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        scr_excep_set(p, 0, 0);
        catch_end(p, air);
        return;
    }
}
static void nml_catch(PlayerWork* p)
{
    catch_frames(p, false);
}
static void jump_catch(PlayerWork* p)
{
    catch_frames(p, true);
}
static void dummy_catch(PlayerWork* p)
{
    catch_end(p, p->posture == 2);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_catch, jump_catch};

static s32 pl34_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, dummy_catch)(p);
    return 0;
}

/* The arm overlay or the fist places the thrown fighter. */
static void pl34_hold(PlayerWork*, PlayerWork*) {}

/* ---- the special moves --------------------------------------------------------------------- */

/* The specials' standing opening: on the floor at rest, facing the opponent, the start
   flash. */
static void sp_open(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_STOP);
    pl_sp_ef_set(p);
}

/* A fist's strength: 0-2; a CPU's byte past 2 as 0. */
static u8 fist_lv(const PlayerWork* p)
{
    return p->sw_lv <= 2 ? p->sw_lv : 0;
}

/* The fighter's own motion with the floor below it. */
static void rocket_motion(PlayerWork* p)
{
    chr_motion_floor(p);
}

/* The rocket: the arm overlay, the fist on the signal; the pose waits for the fist. */
static void rocket_init(PlayerWork* p)
{
    const u8 k = fist_lv(p);
    const bool air = p->posture == 2;
    p->routine_no[3] = air ? 1 : 0;
    p->routine_no[2]++;
    pl_dir_set(p);
    if (!air) {
        chr_land(p, 0, LAND_STOP);
        pl_sp_ef_set(p);
        chr_arm(p, k);
        pl_char_set(p, PL34_SET_SPEC, PL34_SP_ROCKET);
        pls34_00_set(p, k);
    } else {
        chr_motion_scale(p, 0.0625f, 0.0625f);
        chr_arm(p, k);
        pl_char_set(p, PL34_SET_SPEC, PL34_SP_J_ROCKET);
        pls34_00_set(p, k + 3);
    }
    local(p)->fist_back = 0;
    pl_gauge_add(p, 5);
    chr_arm(p, PL34_ATCK_ROCKET);
}
static void rocket_move(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.jump, pl_char_move(p))) return;
    Work* f = shl34_00_set(p, p->routine_no[3] * 3 + fist_lv(p));
    p->parent = f;
    if (!f) local(p)->fist_back = 1;
    p->routine_no[2]++;
    pl_voice_req(p, 0x14);
    pl_voice_req(p, 0x25);
}
static void rocket_wait(PlayerWork* p)
{
    if (local(p)->fist_back) {
        p->routine_no[2]++;
        pl_char_set(p, PL34_SET_SPEC,
                    p->routine_no[3] ? PL34_SP_J_ROCKET_BACK : PL34_SP_ROCKET_BACK);
    }
    rocket_motion(p);
    pl_char_move(p);
}
static void rocket_next(PlayerWork* p)
{
    rocket_motion(p);
    if (chr_sig_or_end(&p->frame.jump, pl_char_move(p))) p->routine_no[2]++;
}
static void rocket_end(PlayerWork* p)
{
    rocket_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->routine_no[3] == 0) {
        pl_stand_ret(p);
        return;
    }
    p->acc[1] = -0.8035714f;
    pl_jump_ret(p);
}
static ChrFn* const rocket_jmp[] = {rocket_init, rocket_move, rocket_wait, rocket_next, rocket_end};
static void sp_rocket(PlayerWork* p)
{
    CHR_PICK(rocket_jmp, p->routine_no[2], chr_neutral)(p);
}

static void force_end(PlayerWork* p);
/* The drones: a group on the animation's end; the pose holds 72 frames in all. */
static void force_move(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_voice_req(p, 0x15);
    pl_voice_req(p, 0x2F);
    shl34_01_set(p, chr_sw_lv(p));
    p->routine_no[2]++;
    force_end(p);
}
static void force_init(PlayerWork* p)
{
    sp_open(p);
    pl_gauge_add(p, 5);
    chr_arm(p, PL34_ATCK_DRONE);
    pl_char_set(p, PL34_SET_SPEC, PL34_SP_FORCE);
    p->timer = 72;
    force_move(p);
}
static void force_end(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) pl_stand_ret(p);
}
static ChrFn* const force_jmp[] = {force_init, force_move, force_end};
static void sp_force(PlayerWork* p)
{
    CHR_PICK(force_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The flight: 900 frames in the air with its palette; the command again ends it. */
static void flight_move(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    const s16 t = p->timer--;
    if (t == 0 || (t - 1 <= 8 && p->sw_new)) pl_stand_ret(p);
}
static void flight_init(PlayerWork* p)
{
    Local* l = local(p);
    if (p->fly) {
        flight_end(p, l);
        return;
    }
    p->routine_no[2]++;
    pl_dir_set(p);
    l->fly_col = 1;
    ef_color_set(p, 3, 2, 1);
    p->fly = 1;
    l->fly_time = 900;
    p->posture = 2;
    p->sjump = 0;
    p->air_act_used = 0;
    p->wall_jump_cnt = 0;
    p->timer = 16;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 6.4285712f;
    p->acc[1] = -0.5357143f;
    pl_char_set(p, PL34_SET_FLY, PL34_FLY_UP);
    flight_move(p);
}
static ChrFn* const flight_jmp[] = {flight_init, flight_move};
static void sp_fly(PlayerWork* p)
{
    CHR_PICK(flight_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The special launcher of an assist: the heavy standing kick's pose. */
static void sp_stand_hk(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->anim_no = 2;
        pl_gauge_add(p, 2);
        chr_arm(p, p->team_move == 3 ? PL34_ATCK_UPPER : 5);
        pl_char_set(p, PL34_SET_STAND_K, 2);
        return;
    }
    chr_play_stand(p);
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

/* The hypers' wait until the flash: the window, the mark and the freeze kept. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
static void hyper_open(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2]++;
    chr_hyper_init(p, atck, PL34_SET_HYPER, no, HYI_GROUND);
}

/* The plasma: the field after the pose, 90 frames that rapid presses hold. */
static void plasma_init(PlayerWork* p)
{
    hyper_open(p, PL34_ATCK_PLASMA_PL, PL34_HY_PLASMA);
    pl_voice_req(p, 0x16);
}
static void plasma_wait(PlayerWork* p)
{
    hyper_wait_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    pl_char_set(p, PL34_SET_HYPER, PL34_HY_PLASMA_FIRE);
    p->timer = 90;
    shl34_04_set(p);
    pl_voice_req(p, 0x2D);
    chr_hyper_start(p, -200.0f, 240.0f, 1);
}
static void plasma_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (sw_renda_ck(p)) return;
    if (p->timer-- != 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    pl_char_set(p, PL34_SET_HYPER, PL34_HY_PLASMA_END);
}
static void hyper_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const plasma_jmp[] = {plasma_init, plasma_wait, plasma_move, hyper_end};
static void sp_plasma(PlayerWork* p)
{
    CHR_PICK(plasma_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The drone hyper: three groups 30 frames apart. A group the pool refuses is tried again 30
   frames later; three refusals running count as a group, so that a pool that stays full
   ends the hyper too. */
enum { HFORCE_TRIES = 3 };
static void hforce_fire(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (--p->timer > 0) return;
    if (shl34_01_set(p, 2)) {
        pl_voice_req(p, 0x2F);
        p->param2 = 0;
        p->timer2--;
    } else if (++p->param2 >= HFORCE_TRIES) {
        p->param2 = 0;
        p->timer2--;
    }
    p->timer = 30;
    if (p->timer2 <= 0) {
        chr_hyper_close(p);
        p->routine_no[2]++;
        pl_char_set(p, PL34_SET_HYPER, PL34_HY_HFORCE_END);
    }
}
static void hforce_wait(PlayerWork* p);
static void hforce_init(PlayerWork* p)
{
    hyper_open(p, PL34_ATCK_HFORCE, PL34_HY_HFORCE);
    hforce_wait(p);
}
static void hforce_wait(PlayerWork* p)
{
    hyper_wait_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    p->timer = 1;
    p->timer2 = 3;
    p->param2 = 0;
    pl_voice_req(p, 0x15);
    if (!chr_hyper_start(p, -213.33333f, 252.85713f, 1)) return;
    hforce_fire(p);
}
static ChrFn* const hforce_jmp[] = {hforce_init, hforce_wait, hforce_fire, hyper_end};
static void sp_hforce(PlayerWork* p)
{
    CHR_PICK(hforce_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The rushing air hyper: a rush that moves on flagged frames and hits up to nine times, then
   a fall that ends any flight at the landing. */
static void hdrive_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_hyper_init(p, PL34_ATCK_HDRIVE, PL34_SET_HYPER, PL34_HY_HDRIVE, HYI_STILL | HYI_FACE);
    p->posture = 2;
}
static void hdrive_wait(PlayerWork* p)
{
    hyper_wait_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 11.666666f);
    p->timer = 30;
    p->timer2 = 9;
    if (!chr_hyper_start(p, -80.0f, 252.85713f, 1)) return;
    pls34_01_set(p);
    pl_char_set(p, PL34_SET_HYPER, PL34_HY_HDRIVE_RUSH);
}
static void hdrive_rush(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (p->frame.flag) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
    pl_char_move(p);
    if (p->hit_flag && p->timer2 && p->frame.jump) {
        p->frame.jump = 0;
        if (--p->timer2 > 0)
            chr_arm(p, PL34_ATCK_HDRIVE);
        else
            p->timer = 0;
        return;
    }
    if (p->timer-- != 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    chr_arm(p, PL34_ATCK_HDRIVE_END);
    p->spd[0] = chr_fwd(p, 5.0f);
    p->acc[0] = chr_fwd(p, -0.052083332f);
    p->spd[1] = -5.0f;
    p->acc[1] = -0.625f;
    pl_char_set(p, PL34_SET_HYPER, PL34_HY_HDRIVE_FALL);
}
static void hdrive_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!(p->pos[1] < p->floor_y)) return;
    /* The landing ends the flight and plays out in the hyper, which stands at its end. */
    flight_stop(p, local(p));
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL34_SET_HYPER, PL34_HY_HDRIVE_LAND);
    pl_land_ef_set(p);
}
static ChrFn* const hdrive_jmp[] = {hdrive_init, hdrive_wait, hdrive_rush, hdrive_fall, hyper_end};
static void sp_hdrive(PlayerWork* p)
{
    CHR_PICK(hdrive_jmp, p->routine_no[2], chr_neutral)(p);
}
} /* namespace pl34 */

void pl34_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl34::pl34_tbl);
}
} /* namespace GAME_NS */
