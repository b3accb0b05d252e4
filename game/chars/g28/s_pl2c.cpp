/* Character 0x2C's move file: its handler table, its commands and the order it checks them
   in, its tables, the throws, then its special moves in their special-move order. The
   fighter keeps to range: an air blast, a forward beam, homing orbs that grab and carry the
   opponent, a counter stance that answers a clash with a grab, a flight of 600 frames, and two
   hypers, a row of marching pillars and a stream of bolts. Its ordinary moves run on the kit's
   templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2c.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_fly.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2c {
static s32 pl2c_main(PlayerWork* p);
static s32 pl2c_com_ck(PlayerWork* p);
static s32 pl2c_atck_set(PlayerWork* p);
static s32 pl2c_atck(PlayerWork* p);
static s32 pl2c_dash(PlayerWork* p);
static s32 pl2c_noki(PlayerWork* p);
static s32 pl2c_appear(PlayerWork* p);
static s32 pl2c_win(PlayerWork* p);
static s32 pl2c_sp_atck(PlayerWork* p);
static PlayerWork* pl2c_catch_ck(PlayerWork* p);
static void pl2c_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl2c_catch(PlayerWork* p);
static void pl2c_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2c_delay_ck(PlayerWork* p);
static s32 pl2c_t_kick(PlayerWork* p);
static s32 pl2c_upper(PlayerWork* p);
static s32 pl2c_sp_unison(PlayerWork* p);
static s32 pl2c_sp_assist(PlayerWork* p);

static PlTblFn* const pl2c_tbl[PLT_USED] = {
    PLT_FN(pl2c_main),      /*  0 */
    PLT_FN(pl2c_com_ck),    /*  1 */
    PLT_FN(pl2c_atck_set),  /*  2 */
    PLT_FN(pl2c_atck),      /*  3 */
    PLT_FN(pl2c_dash),      /*  4 */
    PLT_FN(pl2c_noki),      /*  5 */
    PLT_FN(pl2c_appear),    /*  6 */
    PLT_FN(pl2c_win),       /*  7 */
    PLT_FN(pl2c_sp_atck),   /*  8 */
    PLT_FN(pl2c_catch_ck),  /*  9 */
    PLT_FN(pl2c_catch_set), /* 10 */
    PLT_FN(pl2c_catch),     /* 11 */
    PLT_FN(pl2c_hold),      /* 12 */
    PLT_FN(pl2c_delay_ck),  /* 13 */
    PLT_FN(pl2c_t_kick),    /* 14 */
    PLT_FN(pl2c_upper),     /* 15 */
    PLT_FN(pl2c_sp_unison), /* 16 pl2c_sp_unison */
    PLT_FN(pl2c_sp_unison), /* 17 pl2c_sp_gattai: the same */
    PLT_FN(pl2c_sp_assist), /* 18 pl2c_sp_assist */
    PLT_FN(pl2c_sp_assist), /* 19 pl2c_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21: no air dash of its own */
    nullptr,                /* 22: no wall jump */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- the flight's end and the specials' return ----------------------------------------------- */

static constexpr f32 GRAVITY = -0.803571f;

/* Out of the flight with a fall from where the fighter is (the engine's flight end). */
static void flight_end(PlayerWork* p)
{
    p->fly = 0;
    fly_end(p);
}

/* The end of every special: a fall from the air (its speeds cleared when it stood still in
   y), standing on in flight, standing on the ground. */
static void sp_ret(PlayerWork* p, u8 posture)
{
    if (p->fly) {
        chr_speeds_clr(p);
        p->acc[1] = GRAVITY;
        pl_stand_ret(p);
        return;
    }
    if (posture == 2) {
        if (p->spd[1] == 0.0f) {
            chr_speeds_clr(p);
            p->acc[1] = GRAVITY;
        }
        pl_jump_ret(p);
        return;
    }
    pl_stand_ret(p);
}

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_shock = com_nml(3, HYPER_GROUND, SP_SHOCK, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_tempest =
    com_nml(3, COM_ALL | COM_HYPER, SP_TEMPEST, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_disrupt = com_nml(5, 0, SP_DISRUPT, {C_B, C_DB, C_D, C_DF, C_F, C_P});
static constexpr auto com_grav = com_nml(5, 0, SP_GRAV, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_jblast = com_nml(3, COM_AIR, SP_JBLAST, {C_U, C_UF, C_F, C_P});
static constexpr auto com_field =
    com_nml(5, COM_GROUND, SP_FIELD, {C_B, C_DB, C_D, C_DF, C_F, C_K});
enum {
    ST_SHOCK = 0,
    ST_TEMPEST = 1,
    ST_DISRUPT = 2,
    ST_GRAV = 3,
    ST_FLY = 4,
    ST_JBLAST = 5,
    ST_FIELD = 6,
};

/* Every row that starts a move runs its normal attacks as ground ones afterwards. */
static s32 go(PlayerWork* p)
{
    p->atck_type = 0;
    return CK_GO;
}
/* The tempest: once in a normal jump (the flag set even when the gauge then refuses it). */
static s32 tempest_cond(PlayerWork* p)
{
    if (p->posture == 2 && !p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return chr_gauge_lv(p) >= 1 ? go(p) : CK_REFUSE;
}
/* No new orbs while one lives. */
static s32 grav_cond(PlayerWork* p)
{
    return local(p)->grav_bits ? CK_REFUSE : go(p);
}
static s32 any_cond(PlayerWork* p)
{
    return go(p);
}

constexpr u8 SW = ROW_SW_SET, ONCE = ROW_ONCE_A_JUMP | ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_shock, ST_SHOCK, SP_SHOCK, SP_SHOCK, ACT_HYPER, 1, SW, any_cond},
    {com_nml_ck, &com_tempest, ST_TEMPEST, SP_TEMPEST, SP_TEMPEST, ACT_HYPER, 0, SW, tempest_cond},
    {com_nml_ck, &com_jblast, ST_JBLAST, SP_JBLAST, SP_JBLAST, ACT_SPECIAL, 0, ONCE, any_cond},
    {com_nml_ck, &com_field, ST_FIELD, SP_FIELD, SP_FIELD, ACT_SPECIAL, 0, SW, any_cond},
    {com_nml_ck, &com_disrupt, ST_DISRUPT, SP_DISRUPT, SP_DISRUPT, ACT_SPECIAL, 0, ONCE, any_cond},
    {com_nml_ck, &com_grav, ST_GRAV, SP_GRAV, SP_GRAV, ACT_SPECIAL, 0, ONCE, grav_cond},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, SW, any_cond},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_shock, ST_SHOCK, SP_SHOCK, SP_SHOCK, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_tempest, ST_TEMPEST, SP_TEMPEST, SP_TEMPEST, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,
                             PL2C_ATCK_SNAPBACK,
                             PL2C_SET_SPEC,
                             PL2C_SP_SNAPBACK,
                             {0.0f, 171.42856f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0xFF};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2C_SET_WIN, PL2C_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_sw_ck(p);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck, air_dash_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The chains: the crouching normals use the standing rows, the super jump the jump's. */
static constexpr ChainSet chain = chr_chain_set(chr_rows_light, chr_rows_sj, chr_rows_sj);

/* The sound of each standing and crouching normal by attack number, 0 none. */
static const u8 nml_voice_tbl[12] = {
    0,    0,    0,    /* standing punches */
    0x14, 0x15, 0x16, /* standing kicks */
    0x14, 0,    0,    /* crouching punches */
    0x14, 0x15, 0x16, /* crouching kicks */
};

static void stand_mp_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);

/* The light jump punch with down held is a low punch of its own. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP,
     0,
     0,
     C_D,
     {PL2C_SET_JUMP_P, PL2C_JUMP_P_LOW, PL2C_ATCK_JUMP_LOW, LP_TBL, 0, NML_NO_SE, nullptr}},
};
/* The table form, with the sounds of nml_voice_tbl (the jump punches silent) and the moves of
   the medium standing punch (its shot), the heavy standing kick (its second hit) and the heavy
   crouching kick (the slide). */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chain);
    for (u8 st = 0; st < 2; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++)
                if (!nml_voice_tbl[st * 6 + k * 3 + s]) t.row[st][k][s].flags = NML_NO_SE;
    for (u8 s = 0; s < 3; s++) t.row[NML_JUMP][0][s].flags = NML_NO_SE;
    t.row[NML_STAND][0][1].move = stand_mp_move;
    t.row[NML_STAND][1][2].move = stand_hk_move;
    t.row[NML_CROUCH][1][2].move = crouch_hk_move;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL2C_SET_CMD, PL2C_CMD_UPPER, PL2C_ATCK_UPPER, 0x16, 5, 0};

/* The run dash: 25 frames at 20.0 once the take-off's flag is clear, then a stop in place to
   its animation's end. */
static const ChrDash dash = {
    20.0f, 0.0f, 25, 0.0f, 0.0f, PL2C_SET_DASH, PL2C_DASH_STOP, 1, DASH_END | DASH_STOP_STILL};
static const ChrDash noki = {-21.666666f,    0.0f, 25,
                             0.0f,           0.0f, PL2C_SET_DASH,
                             PL2C_NOKI_STOP, 1,    DASH_END | DASH_STOP_STILL};

/* Win poses of set 19: a knock-out at random of two; else by param. */
static const u8 win_ko_tbl[2] = {PL2C_WIN_0, PL2C_WIN_1};
static const u8 win_tbl[5] = {PL2C_WIN_0, PL2C_WIN_LOSE, PL2C_WIN_2, PL2C_WIN_LOSE, PL2C_WIN_LOSE};
static const ChrWin win = {PL2C_SET_WIN, win_ko_tbl, 2, win_tbl, 5};

/* By assist_type: the team super's move; the assist's move and strength. */
static const ChrTeam team = {{SP_SHOCK, SP_TEMPEST, SP_TEMPEST},
                             {SP_DISRUPT, SP_GRAV, SP_CROUCH_HP},
                             {TEAM_HEAVY, TEAM_LIGHT, TEAM_HEAVY}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       GRAVITY,      PL2C_ATCK_T_KICK,
                                PL2C_SET_CMD, PL2C_CMD_T_KICK, PL2C_SET_CMD, PL2C_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static const ChrSpUpper crouch_hp = {PL2C_SET_SPEC, PL2C_SP_CROUCH_HP, PL2C_ATCK_CROUCH_HP,
                                     PL2C_ATCK_CROUCH_HP};

/* The throw tables by the mirrored lever nibble (bit 0 back, 1 forward, 2 down, 3 up). */
const u16 catch_tbl0[16] = {
    32, 32, 32, 32, 32, 32, 32, 32, /* 0-7: no up */
    33, 32, 33, 32, 33, 32, 33, 32, /* 8-15: up, and back with it */
};
const u16 catch_tbl1[16] = {
    53, 53, 53, 53, /* no vertical lever */
    54, 54, 54, 54, /* down */
    52, 53, 52, 53, /* up: 53 with back */
    52, 53, 52, 53, /* up and down */
};
const u16 catch_tbl2[16] = {
    PL2C_TH_K_NML,  PL2C_TH_K_NML,  PL2C_TH_K_NML, PL2C_TH_K_NML, PL2C_TH_K_DOWN, PL2C_TH_K_DOWN,
    PL2C_TH_K_DOWN, PL2C_TH_K_DOWN, PL2C_TH_K_UP,  PL2C_TH_K_UP,  PL2C_TH_K_UP,   PL2C_TH_K_UP,
    PL2C_TH_K_UP,   PL2C_TH_K_UP,   PL2C_TH_K_UP,  PL2C_TH_K_UP,
};

static void sp_disrupt(PlayerWork* p);
static void sp_grav(PlayerWork* p);
static void sp_shock(PlayerWork* p);
static void sp_tempest(PlayerWork* p);
static void sp_fly(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_jblast(PlayerWork* p);
static void sp_field(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_crouch_hp(PlayerWork* p);

/* By sp_no; the numbers no command gives stand at once. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_disrupt,   /*  0 */
    sp_grav,      /*  1 */
    sp_shock,     /*  2 */
    sp_tempest,   /*  3 */
    sp_fly,       /*  4 */
    pl_stand_ret, /*  5 */
    sp_chouhatsu, /*  6 */
    sp_jblast,    /*  7 */
    sp_field,     /*  8 */
    pl_stand_ret, /*  9 */
    pl_stand_ret, /* 10 */
    pl_stand_ret, /* 11 */
    sp_snapback,  /* 12 */
    sp_crouch_hp, /* 13: the assist's and the entry's only */
};

/* ---- the handlers -------------------------------------------------------------------------- */

/* The flight's time runs while the fighter is in play; at its end the flight stops, unless a
   special or a hyper runs: then it stops on the first frame after it. */
static s32 pl2c_main(PlayerWork* p)
{
    if (!p->fly || p->routine_no[1] != 0) return 0;
    Local* l = local(p);
    l->fly_time = static_cast<s16>(l->fly_time - 1);
    if (l->fly_time > 0) return 0;
    if (p->act == ACT_SPECIAL || p->act == ACT_HYPER) {
        l->fly_time = 1;
        return 0;
    }
    flight_end(p);
    return 0;
}

static s32 pl2c_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* A flying fighter's jump attacks spend no allowance. */
static s32 pl2c_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl, ATCK_SET_FLY);
}

/* In flight a jump attack plays while the flight moves the fighter. */
static s32 pl2c_atck(PlayerWork* p)
{
    if (!p->fly || (p->atck_type != 1 && p->atck_type != 2)) return chr_atck(p, &nml_tbl);
    chr_nml_plain(p);
    return 0;
}

/* The standing medium punch throws its shot on the action flag. */
static void stand_mp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) shl2c_00_set(p, 1);
    if (moved & 0x80) pl_stand_ret(p);
}
/* The standing heavy kick's second hit, with its sound, on the action flag. */
static void stand_hk_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        pl_se_req(p, 0x16);
        chr_arm(p, PL2C_ATCK_STAND_K2);
    }
    if (moved & 0x80) pl_stand_ret(p);
}
/* The slide: pushed forward on the action flag against a braking that stops it, leaving an
   after-image 5 frames after the push and every 7 frames after that; once it has stopped, its
   end. timer counts to the next image, routine byte 3 marks the slide. */
static void crouch_hk_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, 8.333333f);
        p->acc[0] = chr_fwd(p, -0.208333f);
        p->timer = 5;
    }
    if (p->routine_no[3] == 1) {
        chr_motion_x(p);
        if (--p->timer <= 0) {
            p->timer = 7;
            pls2c_01_set(p, 4);
        }
        if (chr_braked(p->acc[0], p->spd[0])) {
            p->routine_no[3] = 2;
            p->spd[0] = p->acc[0] = 0.0f;
            pl_char_set(p, PL2C_SET_CROUCH_K, PL2C_CROUCH_K_SLIDE_END);
            return;
        }
    }
    if (moved & 0x80) pl_stand_ret(p);
}

/* A dash leaves an after-image of its kind every 5 frames of its run. */
static s32 dash_images(PlayerWork* p, const ChrDash* d, u8 kind)
{
    const u8 ph = p->routine_no[2];
    if (ph == 0) p->timer2 = 4;
    chr_dash(p, d);
    if (ph == 2 && --p->timer2 < 0) {
        p->timer2 = 4;
        pls2c_01_set(p, kind);
    }
    return 0;
}
static s32 pl2c_dash(PlayerWork* p)
{
    return dash_images(p, &dash, 0);
}
static s32 pl2c_noki(PlayerWork* p)
{
    return dash_images(p, &noki, 1);
}

/* The entrance: shown standing until the match is under way, then its animation. */
static s32 pl2c_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, 0, 0);
        [[fallthrough]];
    case 1:
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2] = 2;
        pl_char_set(p, PL2C_SET_APPEAR, 0);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

static s32 pl2c_win(PlayerWork* p)
{
    return chr_win(p, &win);
}

static s32 pl2c_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl2c_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl2c_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl2c_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl2c_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl2c_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P = 0, TH_K = 1 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
};

/* No throw while an orb lives or from a crouch; the rows want a side lever and a heavy
   button. */
static PlayerWork* pl2c_catch_ck(PlayerWork* p)
{
    if (local(p)->grav_bits || p->posture == 1) return nullptr;
    PlayerWork* v = chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
    if (v) local(p)->catch_sw = p->atck_lever;
    return v;
}

static void pl2c_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 hold_ofs[2] = {-120.0f, 270.0f};
    pl_color_set(p, 0);
    p->catch_cnt = 10;
    scr_excep_set(p, 5, 5);
    if (local(p)->catch_sw & C_B) {
        chr_turn(p);
    }
    v->face = p->face ^ 1;
    v->facing = static_cast<s16>(v->face);
    p->routine_no[2] = p->routine_no[3] = 0;
    if ((p->throw_attr & 0x3F) == TH_K) {
        p->timer = 32;
        pl_char_set(p, PL2C_SET_THROW, PL2C_TH_K);
    } else {
        pls2c_02_set(v);
        pl_char_set(p, PL2C_SET_THROW, PL2C_TH_P);
    }
    nage_hit_set(p, hold_ofs);
    catch_gauge_add(p);
}

/* The release: the thrower stops, the victim is let go with its reaction and attack. */
static void catch_let(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck)
{
    chr_speeds_clr(p);
    if (v) chr_let_go(p, v, reaction, atck);
    scr_excep_clr();
}

static void catch_end(PlayerWork* p)
{
    scr_excep_clr();
    sp_ret(p, p->posture);
}

/* The punch throw: the flash on flag 1, the release on flag 2. */
static void catch_p(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    const u8 f = p->frame.flag;
    p->frame.flag = 0;
    if (f == 1) pls2c_01_set(p, 3);
    if (f == 2 && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        catch_let(p, v, 5, static_cast<u8>(CHR_ROW(catch_tbl0, pl_lever_code(p) & 15)));
    }
    if (moved & 0x80) catch_end(p);
}
/* The kick throw: held 33 frames, then the lever of that frame picks the release's attack
   (kept in sw_lv) and animation; its flag lets go. */
static void catch_k(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[2] == 0) {
        if (--p->timer >= 0) return;
        p->routine_no[2] = 1;
        const u32 lever = pl_lever_code(p) & 15;
        p->sw_lv = static_cast<u8>(CHR_ROW(catch_tbl1, lever));
        pl_char_set(p, PL2C_SET_THROW, CHR_ROW(catch_tbl2, lever));
        return;
    }
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        catch_let(p, v, 1, p->sw_lv);
    }
    if (moved & 0x80) catch_end(p);
}
static s32 pl2c_catch(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[3] == 1) v = nullptr;
    if ((p->throw_attr & 0x3F) == TH_K)
        catch_k(p, v);
    else
        catch_p(p, v);
    return 0;
}

static void pl2c_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- the specials ------------------------------------------------------------------------ */

/* A special's every frame in the air: moving only while at or over the floor; on the ground
   braking. */
static void sp_motion(PlayerWork* p)
{
    if (p->posture == 2) {
        if (p->pos[1] >= p->floor_y) chr_motion(p);
    } else {
        pl_brake_stop(p);
    }
}

/* The disrupt: the hit box and its three beam pieces in front. */
static void sp_disrupt(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 5);
        pl_color_set(p, 0);
        if (p->posture != 2) {
            pl_sp_ef_set(p);
            p->posture = 0;
        }
        pl_dir_set(p);
        const u8 lv = chr_sw_lv(p);
        chr_arm(p, static_cast<u8>(PL2C_ATCK_DISRUPT + 2 * lv));
        pl_char_set(p, PL2C_SET_SPEC, lv ? PL2C_SP_DISRUPT_H : PL2C_SP_DISRUPT_L);
        shl2c_00_set(p, 2);
        for (u8 i = 0; i < BEAM_PIECES; i++) pls2c_01_set2(p, 5, i);
        chr_motion_scale(p, 0.125f, 0.125f);
        p->sp_window = 16;
        return;
    }
    sp_motion(p);
    if (pl_char_move(p) & 0x80) sp_ret(p, p->posture);
}

/* The grav: up to four orbs on the flag, then a wait of 60 frames that a catch ends. */
static void grav_air(PlayerWork* p)
{
    if (p->posture != 2) return;
    pl_brake_stop(p);
    chr_motion(p);
    if (pl_land_ck(p)) chr_floor_hold(p);
}
static void grav_move(PlayerWork* p);
static void grav_init(PlayerWork* p)
{
    chr_arm(p, PL2C_ATCK_GRAV);
    pl_gauge_add(p, 16);
    pl_color_set(p, 0);
    Local* l = local(p);
    l->grav_bits = l->grav_catch = 0;
    pl_char_set(p, PL2C_SET_SPEC, PL2C_SP_GRAV);
    if (p->posture == 2) {
        chr_motion_scale(p, 0.125f, 0.5f);
    } else {
        pl_sp_ef_set(p);
        p->posture = 0;
    }
    pl_dir_set(p);
    p->routine_no[2] = 1;
    grav_move(p);
}
static void grav_move(PlayerWork* p)
{
    grav_air(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    shl2c_03_set(p);
    p->timer2 = 60;
    p->sp_window = 16;
    p->routine_no[2] = 2;
}
static void grav_end(PlayerWork* p)
{
    grav_air(p);
    pl_char_move(p);
    if (!local(p)->grav_catch && --p->timer2 >= 0) return;
    sp_ret(p, p->posture);
}
static ChrFn* const grav_jmp[] = {grav_init, grav_move, grav_end};
static void sp_grav(PlayerWork* p)
{
    CHR_PICK(grav_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The hypers' every frame: the marks alive, a delayed hyper's freeze too. Their flash comes
   once a move (routine byte 3 marks it): a start whose flag the data gives again does not
   flash, and pay, again. */
static void hyper_bytes(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The shock: three pillar controllers that march forward. */
static void shock_start(PlayerWork* p);
static void shock_init(PlayerWork* p)
{
    pl_color_set(p, 0);
    chr_hyper_init(p, PL2C_ATCK_SHOCK, PL2C_SET_HYPER, PL2C_HY_SHOCK,
                   HYI_FLASH_FIRST | HYI_FACE | HYI_POSTURE);
    p->routine_no[2] = 1;
    shock_start(p);
}
static void shock_start(PlayerWork* p)
{
    hyper_bytes(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && !p->routine_no[3]) {
        p->routine_no[3] = 1;
        chr_freeze_clr(p);
        if (!chr_hyper_start(p, -41.666664f, 216.42856f, 1)) return;
    }
    if (!(moved & 0x80)) return;
    p->timer = 24;
    p->timer2 = 0;
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_SHOCK_MOVE);
    shl2c_02_set(p, 0);
    p->routine_no[2] = 2;
}
static void shock_move(PlayerWork* p)
{
    hyper_bytes(p);
    pl_char_move(p);
    if (--p->timer >= 0) return;
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_SHOCK_END);
    p->routine_no[2] = 3;
}
static void shock_end(PlayerWork* p)
{
    hyper_bytes(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    chr_freeze_clr(p);
    pl_color_set(p, 0);
    pl_stand_ret(p);
}
static ChrFn* const shock_jmp[] = {shock_init, shock_start, shock_move, shock_end};
static void sp_shock(PlayerWork* p)
{
    CHR_PICK(shock_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The tempest: a bolt every 2 frames for 96 frames, one in 128 the rare one. */
static void tempest_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    pl_dir_set(p);
    if (p->posture != 2) {
        pl_sp_ef_set(p);
        p->posture = 0;
    }
    pl_color_set(p, 0);
    chr_arm(p, PL2C_ATCK_TEMPEST);
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_TEMPEST);
    p->routine_no[2] = 1;
}
static void tempest_start(PlayerWork* p)
{
    hyper_bytes(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && !p->routine_no[3]) {
        p->routine_no[3] = 1;
        chr_freeze_clr(p);
        if (!chr_hyper_start(p, -5.0f, 252.85713f, 1)) return;
    }
    if (!(moved & 0x80)) return;
    p->timer2 = 96;
    p->timer = 2;
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_TEMPEST_MOVE);
    pl_voice_req(p, 24);
    p->routine_no[2] = 2;
}
static void tempest_move(PlayerWork* p)
{
    hyper_bytes(p);
    pl_char_move(p);
    if (--p->timer2 == 0) {
        chr_hyper_close(p);
        chr_freeze_clr(p);
        pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_TEMPEST_END);
        p->routine_no[2] = 3;
        return;
    }
    if (--p->timer != 0) return;
    p->timer = 2;
    shl2c_01_set(p, (Rnd() & 0x7F) == 0 ? 1 : 0);
}
static void tempest_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) sp_ret(p, p->posture);
}
static ChrFn* const tempest_jmp[] = {tempest_init, tempest_start, tempest_move, tempest_end};
static void sp_tempest(PlayerWork* p)
{
    CHR_PICK(tempest_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The flight: a rise into 600 frames of flight; the command again ends it. */
static void fly_move(PlayerWork* p)
{
    chr_motion(p);
    chr_play_stand(p);
}
static void fly_init(PlayerWork* p)
{
    if (p->fly) {
        flight_end(p);
        return;
    }
    if (p->posture != 2) pl_sp_ef_set(p);
    p->fly = 0xFF;
    p->posture = 2;
    p->sjump = 0;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.267857f;
    p->spd[0] = p->acc[0] = 0.0f;
    local(p)->fly_time = FLY_TIME;
    pl_char_set(p, PL2C_SET_FLY, 0);
    p->routine_no[2] = 1;
    fly_move(p);
}
static ChrFn* const fly_jmp[] = {fly_init, fly_move};
static void sp_fly(PlayerWork* p)
{
    CHR_PICK(fly_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt: 61 frames standing still. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, taunt.set, taunt.no);
        chr_speeds_clr(p);
        p->timer = 60;
        return;
    }
    pl_char_move(p);
    if (--p->timer < 0) pl_stand_ret(p);
}

/* The air blast: no more air normals in this jump; the blast on the flag. */
static void sp_jblast(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_gauge_add(p, 2);
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_arm(p, PL2C_ATCK_JBLAST);
        pl_char_set(p, PL2C_SET_SPEC, PL2C_SP_JBLAST);
        p->air_atck = 0;
        chr_motion_scale(p, 0.125f, 0.125f);
        return;
    }
    sp_motion(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        p->sp_window = 16;
        shl2c_00_set(p, 0);
    }
    if (moved & 0x80) sp_ret(p, 2);
}

/* The counter stance: the engine's parry armed on the flag; a clash answers with the light
   counter or, heavy, the grab and its pillar; no clash ends it after 16 (heavy) or 20 (light)
   frames. A frame that names an attack arms it after each phase. */
enum { FD_INIT, FD_START, FD_WAIT, FD_END, FD_CATCH, FD_THROW };
static void parry_set(PlayerWork* p, bool on)
{
    if (HitWork* h = hit_w(p)) {
        if (on)
            h->flag2 |= HIT_FLAG2_PARRY;
        else
            h->flag2 &= static_cast<u8>(~HIT_FLAG2_PARRY);
    }
}
static bool parry_on(PlayerWork* p)
{
    const HitWork* h = hit_w(p);
    return h && (h->flag2 & HIT_FLAG2_PARRY);
}
static void field_init(PlayerWork* p)
{
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    p->posture = 0;
    pl_gauge_add(p, 5);
    pl_char_set(p, PL2C_SET_SPEC, PL2C_SP_FIELD);
    p->routine_no[2] = FD_START;
}
static void field_start(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2] = FD_WAIT;
    parry_set(p, true);
    p->timer = chr_sw_lv(p) ? 16 : 20;
}
static void field_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (parry_on(p)) {
        if (--p->timer != 0) return;
        parry_set(p, false);
        pl_char_set(p, PL2C_SET_SPEC, PL2C_SP_FIELD_END);
        p->routine_no[2] = FD_END;
        return;
    }
    parry_set(p, false);
    if (!chr_sw_lv(p)) {
        pl_char_set(p, PL2C_SET_SPEC, PL2C_SP_FIELD_COUNTER);
        p->routine_no[2] = FD_END;
        return;
    }
    p->routine_no[2] = FD_CATCH;
    p->strike_safe = 2;
    if (HitWork* h = hit_w(p))
        if (Work* c = h->dm_wk) c->catch_cnt = 16;
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_FIELD_CATCH);
    pl_sp_ef_set(p);
}
static void field_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static void field_catch(PlayerWork* p)
{
    p->strike_safe = 2;
    if (!(pl_char_move(p) & 0x80)) return;
    shl2c_02_set2(p);
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_FIELD_PILLAR);
    p->routine_no[2] = FD_THROW;
}
static void field_throw(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = FD_END;
    p->timer = 20;
    pl_char_set(p, PL2C_SET_HYPER, PL2C_HY_FIELD_THROW);
}
static ChrFn* const field_jmp[] = {
    field_init,  /* 0 */
    field_start, /* 1 */
    field_wait,  /* 2 */
    field_end,   /* 3 */
    field_catch, /* 4 */
    field_throw, /* 5 */
};
static void sp_field(PlayerWork* p)
{
    CHR_PICK(field_jmp, p->routine_no[2], chr_neutral)(p);
    if (p->act == ACT_SPECIAL && p->sp_no == SP_FIELD) chr_trigger_arm(p, 0);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

static void sp_crouch_hp(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->pos[1] = p->floor_y;
    chr_sp_upper(p, &crouch_hp);
}
} /* namespace pl2c */

void pl2c_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2c::pl2c_tbl);
}
} /* namespace GAME_NS */
