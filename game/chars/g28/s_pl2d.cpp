/* Character 0x2D's move file: its handler table, its commands and the order it checks them
   in, its tables, the palette steps its main runs, the ordinary moves (the teleporting back
   dash and the diving kick among them), the throws with the kick throw's drain, then its
   special moves in their special-move order and the power mode with its long throw. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2d.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2d {
static s32 pl2d_main(PlayerWork* p);
static s32 pl2d_com_ck(PlayerWork* p);
static s32 pl2d_atck_set(PlayerWork* p);
static s32 pl2d_atck(PlayerWork* p);
static s32 pl2d_dash(PlayerWork* p);
static s32 pl2d_noki(PlayerWork* p);
static s32 pl2d_appear(PlayerWork* p);
static s32 pl2d_win(PlayerWork* p);
static s32 pl2d_sp_atck(PlayerWork* p);
static PlayerWork* pl2d_catch_ck(PlayerWork* p);
static void pl2d_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl2d_catch(PlayerWork* p);
static void pl2d_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2d_delay_ck(PlayerWork* p);
static s32 pl2d_t_kick(PlayerWork* p);
static s32 pl2d_upper(PlayerWork* p);
static s32 pl2d_sp_unison(PlayerWork* p);
static s32 pl2d_sp_assist(PlayerWork* p);

static PlTblFn* const pl2d_tbl[PLT_USED] = {
    PLT_FN(pl2d_main),      /*  0 */
    PLT_FN(pl2d_com_ck),    /*  1 */
    PLT_FN(pl2d_atck_set),  /*  2 */
    PLT_FN(pl2d_atck),      /*  3 */
    PLT_FN(pl2d_dash),      /*  4 */
    PLT_FN(pl2d_noki),      /*  5 */
    PLT_FN(pl2d_appear),    /*  6 */
    PLT_FN(pl2d_win),       /*  7 */
    PLT_FN(pl2d_sp_atck),   /*  8 */
    PLT_FN(pl2d_catch_ck),  /*  9 */
    PLT_FN(pl2d_catch_set), /* 10 */
    PLT_FN(pl2d_catch),     /* 11 */
    PLT_FN(pl2d_hold),      /* 12 */
    PLT_FN(pl2d_delay_ck),  /* 13 */
    PLT_FN(pl2d_t_kick),    /* 14 */
    PLT_FN(pl2d_upper),     /* 15 */
    PLT_FN(pl2d_sp_unison), /* 16 pl2d_sp_unison */
    PLT_FN(pl2d_sp_unison), /* 17 pl2d_sp_gattai: the same */
    PLT_FN(pl2d_sp_assist), /* 18 pl2d_sp_assist */
    PLT_FN(pl2d_sp_assist), /* 19 pl2d_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_stare = com_tame(40, COM_GROUND, SP_STARE, {C_B, C_F, C_P});
static constexpr auto com_smash = com_tame(40, 0, SP_SMASH, {C_B, C_F, C_K});
static constexpr auto com_devital =
    com_nml(5, COM_GROUND, SP_DEVITAL, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_chaos = com_nml(3, HYPER_GROUND, SP_CHAOS, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_hsmash =
    com_nml(3, HYPER_GROUND, SP_HSMASH, {C_D, C_DF, C_F, C_LK | C_HK});
static_assert(sizeof com_stare == 14 && sizeof com_devital == 20 && sizeof com_chaos == 16);
enum { ST_STARE = 1, ST_SMASH = 2, ST_DEVITAL = 3, ST_CHAOS = 4, ST_HSMASH = 5 };

/* A new volley only once every orb of the last one is gone. */
static s32 stare_cond(PlayerWork* p)
{
    return local(p)->orb_done ? CK_REFUSE : CK_GO;
}
static s32 smash_cond(PlayerWork* p)
{
    return p->air_act_used ? CK_REFUSE : CK_GO;
}

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_chaos, ST_CHAOS, SP_CHAOS, SP_CHAOS, ACT_HYPER, 3, SW, nullptr},
    {com_nml_ck, &com_hsmash, ST_HSMASH, SP_HSMASH, SP_HSMASH, ACT_HYPER, 1, SW, nullptr},
    {com_tame_ck, &com_stare, ST_STARE, SP_STARE, SP_STARE, ACT_SPECIAL, 0, SW, stare_cond},
    {com_tame_ck, &com_smash, ST_SMASH, SP_SMASH, SP_SMASH, ACT_SPECIAL, 0, SW, smash_cond},
    {com_nml_ck, &com_devital, ST_DEVITAL, SP_DEVITAL, SP_DEVITAL, ACT_SPECIAL, 0, SW, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hsmash, ST_HSMASH, SP_HSMASH, SP_HSMASH, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL2D_ATCK_SNAPBACK,
                             .set = PL2D_SET_SPEC,
                             .no = PL2D_SP_SNAPBACK,
                             .ofs = {-23.333332f, 171.42857f},
                             .step = 0.0f,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2D_SET_CMD, PL2D_CMD_TAUNT, TAUNT_FLOOR};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck};

/* Nothing while the back dash plays or the diving kick runs; in power mode only the
   engine's team checks (the team super's too is skipped), the dash and the super jump. */
static u8 com_gate(PlayerWork* p)
{
    Local* l = local(p);
    if ((p->anim_set == PL2D_SET_DASH && p->anim_no == PL2D_DASH_NOKI) || l->dive) return GATE_NONE;
    return l->power ? GATE_TEAM : GATE_ALL;
}

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0], com_gate};

/* ---- tables -------------------------------------------------------------------------------- */

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP,
     0,
     2,
     C_U,
     {PL2D_SET_JUMP_P, PL2D_JUMP_HP_UP, PL2D_ATCK_JUMP_HP_UP, HP_TBL, 0, NML_NO_SE, nullptr}},
};
/* The table form; the heavy normals are silent but the crouching and jumping kicks; the
   medium crouching punch and the heavy standing kick hit again on their action flag. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light_kick);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][1][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].flags = NML_NO_SE;
    t.row[NML_JUMP][0][2].flags = NML_NO_SE;
    t.row[NML_JUMP][0][2].no = PL2D_JUMP_HP;
    t.row[NML_CROUCH][0][1].atck2 = PL2D_ATCK_CROUCH_MP2;
    t.row[NML_STAND][1][2].atck2 = PL2D_ATCK_STAND_HK;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL2D_SET_CMD,
                               .no = PL2D_CMD_UPPER,
                               .atck = PL2D_ATCK_UPPER,
                               .se = 0x15,
                               .gauge = 5,
                               .posture = 0};

/* By assist_type: the team super's hyper; the assist's special with its strength (the
   tackle at strength 2, the volley at 1). */
static const ChrTeam team = {{SP_HSMASH, SP_HSMASH, SP_HSMASH},
                             {SP_STARE, SP_SMASH, SP_STARE},
                             {TEAM_HEAVY, TEAM_STR2, TEAM_HEAVY}};

static const ChrTKick t_kick = {36.666664f,    -8.571428f,     0.0f,          PL2D_ATCK_T_KICK,
                                PL2D_SET_SPEC, PL2D_SP_T_KICK, PL2D_SET_SPEC, PL2D_SP_T_KICK_LAND};

/* The tackle's speeds: from the ground and from the air, by strength: speed and acceleration
   x (forward), speed and acceleration y. */
struct SmashSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const SmashSpd smash_spd_0[3] = {
    {10.833333f, 0.0f, 16.875f, -1.2053571f},
    {11.666666f, 0.0f, 27.857141f, -1.2053571f},
    {10.833333f, 0.0f, 23.571428f, -1.2053571f},
};
static const SmashSpd smash_spd_1[3] = {
    {7.5f, 0.0f, 0.0f, -0.9375f},
    {11.666666f, 0.0f, 8.571428f, -0.9375f},
    {10.0f, 0.0f, 4.285714f, -0.9375f},
};

/* The KO and time win's pose by Rnd & 15. */
static const u8 win_tbl[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};

/* The power throw's start: the thrower's offset by its posture (x back, y up). */
static const s16 chaos_ofs_tbl[6][2] = {{-72, 48}, {-88, 40}, {-96, 80},
                                        {-48, 48}, {-64, 0},  {-80, 96}};

static void sp_stare(PlayerWork* p);
static void sp_smash(PlayerWork* p);
static void sp_devital(PlayerWork* p);
static void sp_chaos(PlayerWork* p);
static void sp_hsmash(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const sp_atck_jmp[SP_MOVES] = {
    sp_stare,     /* 0 */
    sp_smash,     /* 1 */
    sp_devital,   /* 2 */
    sp_chaos,     /* 3 */
    sp_stare,     /* 4 */
    sp_hsmash,    /* 5 */
    sp_chouhatsu, /* 6 */
    sp_snapback,  /* 7 */
};

/* ---- the main and its palette steps -------------------------------------------------------- */

static s32 row0(const Work* p)
{
    return p->col_no * 48;
}

/* The power mode's end: its time, the cycle and the body's palette. */
static void power_off(PlayerWork* p, Local* l)
{
    l->power_time = 0;
    l->power = 0;
    l->col_a = l->col_b = 0;
    pl_color_set(p, 0);
}
static void power_color(PlayerWork* p, Local* l)
{
    if (!l->power) return;
    if (p->act == ACT_CHANGE || p->act == ACT_WIN || p->vital <= 0) {
        power_off(p, l);
        return;
    }
    if (--l->power_time <= 0) {
        power_off(p, l);
        return;
    }
    if (--l->col_b) return;
    l->col_b = 8;
    ef_color_set(p, 0, row0(p) + l->col_c + 37, 2);
    l->col_c = static_cast<s8>(l->col_c + l->power);
    if ((l->col_c & 0xFB) == 0) l->power = static_cast<s8>(-l->power);
}
/* The kick throw's flash, stepping every 9 frames back and forth. */
static void catch_color(PlayerWork* p, Local* l)
{
    if (p->anim_set != PL2D_SET_THROW || p->anim_no != PL2D_TH_K) return;
    if (p->timer == 0) {
        pl_color_set(p, 0);
        return;
    }
    ef_color_set(p, 0, row0(p) + l->col_b + 20, 1);
    if (--l->col_a == 0) {
        l->col_a = 9;
        l->col_c = static_cast<s8>(-l->col_c);
    }
    l->col_b = static_cast<u8>(l->col_b + l->col_c);
}
static void dive_color(PlayerWork* p, Local* l)
{
    if (!l->dive) return;
    l->dive = 0;
    if (p->anim_set == PL2D_SET_JUMP_K && p->anim_no == PL2D_JUMP_DIVE) {
        l->dive = 1;
        ef_color_set(p, 0, row0(p) + p->frame.flag + 5, 1);
        return;
    }
    pl_color_set(p, 0);
}
static void punch_color(PlayerWork* p)
{
    const u8 s = p->anim_set;
    if ((s == PL2D_SET_STAND_P || s == PL2D_SET_CROUCH_P || s == PL2D_SET_JUMP_P) && p->sw_lv)
        ef_color_set(p, 0, row0(p) + 34, 1);
}

static s32 pl2d_main(PlayerWork* p)
{
    Local* l = local(p);
    if (l->orb_bits == 0) l->orb_done = 0;
    power_color(p, l);
    catch_color(p, l);
    dive_color(p, l);
    punch_color(p);
    return 0;
}

static s32 pl2d_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* ---- normal attacks, the diving kick and the power attacks ---------------------------------- */

static bool airborne(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

/* In power mode a heavy normal is a power attack: no sound, the chain table as it was. */
static void power_atck(PlayerWork* p)
{
    const u8 k = airborne(p) ? 2 : p->posture == 1 ? 1 : 0;
    p->routine_no[2] = p->routine_no[3] = 0;
    chr_arm(p, static_cast<u8>(PL2D_ATCK_POWER + k));
    pl_char_set(p, PL2D_SET_HYPER, PL2D_HY_POWER + k);
}

static s32 pl2d_atck_set(PlayerWork* p)
{
    Local* l = local(p);
    if (l->power && p->strength == 2) {
        if (!airborne(p)) pl_brake_set(p);
        power_atck(p);
        return 0;
    }
    chr_atck_set(p, &nml_tbl);
    /* The heavy jump kick with down held high over the floor dives. */
    if (airborne(p) && p->anim_set == PL2D_SET_JUMP_K && p->anim_no == PL2D_JUMP_HK &&
        (p->atck_lever & C_D) && p->pos[1] - p->floor_y > 188.57143f) {
        chr_speeds_clr(p);
        p->routine_no[2] = 0;
        p->sjump = 0;
        p->air_atck = 0;
        p->air_act_used = 0;
        l->dive = 1;
        chr_arm(p, PL2D_ATCK_DIVE);
        pl_char_set(p, PL2D_SET_JUMP_K, PL2D_JUMP_DIVE);
    }
    return 0;
}

/* The dive: a wait for its start (the frame names it), a straight fall, a small bounce off
   the floor, then standing at the animation's end. */
static void dive_init(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.trigger, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -17.142857f;
    p->acc[1] = -2.142857f;
}
static void dive_fall(PlayerWork* p)
{
    chr_motion_y(p);
    if (!(p->pos[1] < p->floor_y - 120.0f)) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    p->spd[1] = -0.125f * p->spd[1];
    pl_char_move(p);
    pl_land_ef_set(p);
    pl_se_req(p, 0x30);
}
static void dive_bound(PlayerWork* p)
{
    chr_motion_y(p);
    pl_char_move(p);
    if (!(p->pos[1] < p->floor_y)) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP);
}
static void dive_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 0;
    pl_stand_ret(p);
}
static ChrFn* const dive_jmp[] = {dive_init, dive_fall, dive_bound, dive_end};

/* A power attack that connects unguarded with a fighter it may catch starts the power
   throw. */
static void power_catch(PlayerWork* p);
static bool power_catch_ck(PlayerWork* p)
{
    if (!p->frame.flag || !pl_sp_catch_ck(p)) return false;
    power_catch(p);
    return true;
}
static void power_move(PlayerWork* p)
{
    if (power_catch_ck(p)) return;
    chr_play_stand(p);
}
static void power_jump_move(PlayerWork* p)
{
    if (power_catch_ck(p)) return;
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
    chr_motion(p);
    if (p->pos[1] < p->floor_y) {
        chr_land(p, 0, LAND_BARE);
        pl_land_set(p);
    }
}

static s32 pl2d_atck(PlayerWork* p)
{
    Local* l = local(p);
    if (l->dive && p->strength == 2) {
        CHR_PICK(dive_jmp, p->routine_no[2], chr_neutral)(p);
        return 0;
    }
    /* The power attack is the animation playing: a light or medium normal in power mode is
       the plain one. */
    if (l->power && p->anim_set == PL2D_SET_HYPER) {
        if (airborne(p))
            power_jump_move(p);
        else
            power_move(p);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* ---- the dash, the teleporting back dash, the entrance, the win poses ----------------------- */

/* The run: its take-off stepped until the frame's signal, 30 frames forward, then its end
   standing still. */
static const ChrDash dash = {
    10.0f,
    0.0f,
    30,
    0.0f,
    0.0f,
    PL2D_SET_DASH,
    PL2D_DASH_END,
    0,
    DASH_START_SIG | DASH_START_STEP | DASH_STOP_STILL | DASH_END | DASH_END_HOLD};
static s32 pl2d_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: 160 back at once, then a slide while the teleport flash plays; with no flash
   made it does not wait. */
static s32 pl2d_noki(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        l->tele_done = 0;
        pl_voice_req(p, 30);
        if (!pls2d_00_set(p, EF_TELE)) l->tele_done = 1;
        p->spd[1] = p->acc[1] = 0.0f;
        p->pos[0] += chr_fwd(p, -160.0f);
        p->spd[0] = chr_fwd(p, -6.875f);
        p->acc[0] = 0.0f;
        return 0;
    }
    if (!l->tele_done) {
        chr_motion_x(p);
        return 0;
    }
    chr_play_stand(p);
    return 0;
}

/* The entrance: hidden until the round's entrances, a drop with a flash as it lands. A
   match already past that state (a fight set up later) does not leave it waiting. */
static s32 pl2d_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->disp_on = 0;
        if (vs_sys_work.state < 2) return 0;
        p->routine_no[2]++;
        p->disp_on = 1;
        pl_char_set(p, PL2D_SET_APPEAR, 0);
        return 0;
    case 1:
        if (!(pl_char_move(p) & 0x80)) return 0;
        p->routine_no[2]++;
        pl_char_set(p, PL2D_SET_JUMP, PL2D_JUMP_LAND);
        pl_land_ef_set(p);
        pls2d_00_set(p, EF_LAND);
        return 0;
    default:
        if (!(pl_char_move(p) & 0x80)) return 0;
        p->routine_no[1]++;
        pl_char_set(p, 0, 0);
        pl_color_set(p, 0);
        return 0;
    }
}

static s32 pl2d_win(PlayerWork* p)
{
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        if (p->param == 0 || p->param == 2) {
            l->win_pose = CHR_ROW(win_tbl, Rnd() & 15);
            pl_char_set(p, PL2D_SET_WIN, l->win_pose);
            pl_voice_req(p, 10);
        } else if (p->param <= 4) {
            pl_char_set(p, PL2D_SET_WIN, 2);
        }
        return 0;
    }
    if (p->act == ACT_WIN && pl_win_end_ck(p)) {
        pl_color_set(p, 0);
        pl_stand_ret(p);
        return 1;
    }
    if (p->param > 4) return 0;
    pl_char_move(p);
    if (p->param == 0 && l->win_pose == 1 && p->frame.flag)
        ef_color_set(p, 0, (p->frame.flag & 1) + row0(p) + 35, 1);
    return 0;
}

static s32 pl2d_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl2d_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl2d_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] == 0) pl_color_set(p, 0);
    return chr_t_kick(p, &t_kick);
}

static s32 pl2d_upper(PlayerWork* p)
{
    if (p->atck_type == 3) pl_smoke_set(p);
    return chr_upper(p, &upper);
}

static s32 pl2d_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl2d_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {2, 0, TH_AIR, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 1, TH_K, 0.0f},
};

/* Never in power mode, while throws are held off, without a side lever or with a light
   button; a crouch throws as a stand. */
static PlayerWork* pl2d_catch_ck(PlayerWork* p)
{
    const Local* l = local(p);
    if (l->power || l->k_hold || !(p->atck_lever & (C_F | C_B)) || p->sw_lv == 0) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

struct CatchSet {
    f32 ofs[2];
    u8 no;
    u16 turn_lever;
};
static const CatchSet catch_sets[3] = {
    {{-40.0f, 137.14285f}, PL2D_TH_P, C_F},
    {{-106.666664f, 171.42857f}, PL2D_TH_AIR, C_B},
    {{-133.33333f, 102.85714f}, PL2D_TH_K, C_B},
};

static void pl2d_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= 3) {
        chr_index_fault("catch_set_jmp", kind, 3, false);
        return;
    }
    const CatchSet& s = catch_sets[kind];
    scr_excep_set(p, 5, 5);
    if (p->atck_lever & s.turn_lever) chr_turn(p);
    catch_gauge_add(p);
    nage_hit_set(p, s.ofs);
    p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    if (kind == TH_K) {
        pls2d_00_set(p, EF_OVERLAY);
        hold_renda_set(v, 50);
        catch_renda_set(p, 3);
    }
    pl_char_set(p, PL2D_SET_THROW, s.no);
}

/* The punch throws: the victim let go on the frame's signal. */
static void punch_catch(PlayerWork* p, u8 atck, u8 k0, u8 k1, bool air)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        chr_speeds_clr(p);
        [[fallthrough]];
    case 1: {
        const u8 moved = pl_char_move(p);
        if (chr_sig(p) || (moved & 0x80)) {
            p->routine_no[2]++;
            if (v) {
                chr_let_go(p, v, 1, atck);
                v->posture = 2;
            }
            p->dir = p->face ? k1 : k0;
            scr_excep_clr();
        }
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        pl_dir_set(p);
        if (air) {
            p->spd[1] = -6.4285712f;
            p->acc[1] = -0.5357143f;
            pl_jump_ret(p);
        } else {
            pl_stand_ret(p);
        }
    }
}
static void nml_p_catch(PlayerWork* p)
{
    punch_catch(p, PL2D_ATCK_THROW_P, 5, 27, false);
}
static void jump_p_catch(PlayerWork* p)
{
    punch_catch(p, PL2D_ATCK_THROW_AIR, 10, 22, true);
}

/* The kick throw: the thrower floats, draining 3 from the victim and gaining 2 at each loop
   of the animation; its own mashing hurries the loops, the victim's frees it, as do the
   timer's end and the victim's vitality running out. */
static void k_release(PlayerWork* p, PlayerWork* v)
{
    const bool air = p->param != 0;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->timer = 0;
    pl_color_set(p, 0);
    pl_voice_req(p, 43);
    if (v) {
        chr_let_go(p, v, 1, air ? PL2D_ATCK_THROW_K_AIR : PL2D_ATCK_THROW_K);
        v->juggle = 2;
        v->face = p->face;
        v->facing = static_cast<s16>(v->face);
        v->posture = 2;
    }
    if (!air) p->pos[1] = p->floor_y;
    scr_excep_clr();
    p->dir = p->face ? 8 : 24;
    p->spd[0] = chr_fwd(p, -5.0f);
    p->acc[0] = 0.0f;
    p->spd[1] = 10.714285f;
    p->acc[1] = -0.9375f;
    p->posture = 2;
    pl_char_set(p, PL2D_SET_THROW, PL2D_TH_K_END);
}
static void k_catch(PlayerWork* p)
{
    Local* l = local(p);
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[2]++;
        p->timer = 120;
        p->param = p->posture == 2 ? 1 : 0;
        l->col_a = 9;
        l->col_b = 0;
        l->col_c = 1;
        chr_speeds_clr(p);
        p->acc[1] = 0.26785713f;
        p->pos[1] -= 8.571428f;
        pl_voice_req(p, 36);
        return;
    case 1: {
        if (pl_char_move(p) & 0x80) {
            if (v) hold_damage(v, -3);
            if (!v || v->vital <= 0) {
                k_release(p, v);
                return;
            }
            vital_add(p, 2);
        }
        chr_motion(p);
        if (p->spd[1] >= 2.9464285f || p->spd[1] <= -2.9464285f) p->acc[1] = -p->acc[1];
        if (--p->timer <= 0) {
            k_release(p, v);
            return;
        }
        if (catch_renda_ck(p)) p->frame.time = 1;
        if (v && hold_renda_ck(v)) k_release(p, v);
        return;
    }
    default:
        chr_motion(p);
        if (p->param) {
            if (!(pl_char_move(p) & 0x80)) return;
            p->air_act_used = 1;
            pl_sjump_ret(p);
            return;
        }
        if (p->routine_no[3] == 0) {
            pl_char_move(p);
            if (p->pos[1] > p->floor_y) return;
            p->routine_no[3]++;
            chr_land(p, 0);
            pl_char_set(p, PL2D_SET_THROW, PL2D_TH_K_LAND);
            return;
        }
        chr_speeds_clr(p);
        chr_play_stand(p);
    }
}
/* The column grab and the power catch run as special moves. */
static void catch_none(PlayerWork*) {}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch, k_catch, catch_none,
                                           catch_none};

static s32 pl2d_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, chr_neutral)(p);
    return 0;
}

/* The power throw's victim: held at the thrower, then lifted, then floating on a bob whose
   acceleration doubles at each turn. */
static void hold_power(PlayerWork* t, PlayerWork* v)
{
    switch (v->routine_no[2]) {
    case 0:
        catch_pos_set(t, v);
        return;
    case 1:
        v->routine_no[2]++;
        v->spd[0] = v->acc[0] = 0.0f;
        v->spd[1] = 10.714285f;
        v->acc[1] = -0.6696428f;
        pl_char_set(v, PL2D_SET_DAMAGE, PL2D_DM_FLOAT);
        return;
    default:
        chr_motion(v);
        if (v->spd[1] >= 10.714285f || v->spd[1] <= -10.714285f) v->acc[1] = -2.0f * v->acc[1];
        v->frame.time = 1;
        pl_char_move(v);
    }
}

static void pl2d_hold(PlayerWork* p, PlayerWork* v)
{
    if ((v->throw_attr & 0x3F) == TH_POWER) {
        hold_power(p, v);
        return;
    }
    chr_hold(p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

typedef void LocalFn(PlayerWork* p, Local* l);

/* The volley: the charge makes the six orbs on its signal when more than 6 records are free;
   the move waits until every orb has come out (or broken off) and is paid for then. */
static void stare_charge(PlayerWork* p, Local* l)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    if (work_rest_cnt <= 6) {
        p->routine_no[2] = 2;
        return;
    }
    p->routine_no[3]++;
    l->orb_bits = 0;
    l->orb_wait = 6;
    shl2d_00_set(p);
}
static void stare_wait(PlayerWork* p, Local* l)
{
    if (l->orb_bits != 0x3F) return;
    l->orb_done = 1;
    pl_gauge_add(p, 5);
    pl_voice_req(p, 32);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
}
static LocalFn* const stare_move_jmp[] = {stare_charge, stare_wait};
static void sp_stare(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        chr_land(p, 0, LAND_BARE);
        p->sjump = 0;
        chr_arm(p, PL2D_ATCK_STARE);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_color_set(p, 0);
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_STARE + chr_sw_lv(p));
        return;
    case 1:
        CHR_PICK(stare_move_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, l);
        return;
    default:
        chr_play_stand(p);
    }
}

/* The tackle's homing: the opposing records in their order; one in reach draws the near
   animation once, one out of reach after one in reach the far one. */
static bool in_play(const PlayerWork* o)
{
    return o->be_flag && o->disp_on && o->vital > 0;
}
static void smash_homing(PlayerWork* p, Local* l)
{
    for (u32 m = 0; m < 3; m++) {
        const PlayerWork* o = &pl_work[m * 2 + (p->side ^ 1)];
        if (!in_play(o)) continue;
        const f32 r = static_cast<f32>(o->box_top + o->box_bottom) * 2.142857f;
        const f32 dx = p->pos[0] - o->pos[0];
        const f32 dy = p->pos[1] - (o->pos[1] + static_cast<f32>(o->box_top) * 2.142857f);
        if (dx * dx + dy * dy < r * r) {
            if (l->smash_near == 1) continue;
            l->smash_near = 1;
            pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_NEAR);
            return;
        }
        if (l->smash_near == 1) {
            l->smash_near = 0;
            pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_FAR);
        }
    }
}
static void smash_bounce(PlayerWork* p)
{
    p->routine_no[3]++;
    p->spd[0] = -0.25f * p->spd[0];
    p->spd[1] = 12.857142f;
    p->acc[1] = -1.2053571f;
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_BOUND);
}
static void smash_land(PlayerWork* p, Local* l, bool landed_mark)
{
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    chr_land(p, 0, LAND_BARE);
    if (landed_mark) l->smash_near = 0xFF;
    chr_speeds_clr(p);
    pl_land_ef_set(p);
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_LAND);
}
/* While a near or far animation plays (its action flag) only it steps; at its end the far
   one. The holds of a tackle last 180 frames at most (counted in the first timer): data
   whose animations flag every frame would otherwise hold it in the air for good, an opponent
   in reach restarting the near animation as each ends. */
enum { SMASH_HOLD_MAX = 180 };
static bool smash_anim_held(PlayerWork* p, Local* l)
{
    if (!p->frame.flag || p->timer >= SMASH_HOLD_MAX) return false;
    p->timer++;
    if (pl_char_move(p) & 0x80) {
        l->smash_near = 0;
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_FAR);
    }
    return true;
}
static void smash_start(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_voice_req(p, 21);
    if (p->posture == 2) p->pos[1] += 85.71428f;
    shl2d_02_set(p);
    pl_gauge_add(p, 5);
    const SmashSpd& s =
        chr_row(l->smash_near ? smash_spd_1 : smash_spd_0, p->sw_lv, "smash_spd_tbl");
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->acc[0] = chr_fwd(p, s.acc_x);
    p->spd[1] = s.spd_y;
    p->acc[1] = s.acc_y;
    chr_arm(p, static_cast<u8>(PL2D_ATCK_SMASH + p->sw_lv));
    if (HitWork* h = hit_w(p)) h->atck_flag |= 0x10;
    p->routine_no[3]++;
    p->posture = 2;
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH_FLY);
}
static void smash_fly(PlayerWork* p, Local* l)
{
    if ((p->hit_flag & HIT_RES_HIT) && (p->hit_flag & 1)) {
        smash_bounce(p);
        return;
    }
    if (p->sp_no == SP_SMASH) smash_homing(p, l);
    if (smash_anim_held(p, l)) return;
    chr_motion(p);
    if (p->pos[1] < p->floor_y) {
        smash_land(p, l, false);
        return;
    }
    /* The screen's edge in front of it (the left one facing 0) bounces it; the one behind
       does not. */
    if (p->wall_hit && !(p->wall_hit & (1u << p->face))) {
        smash_bounce(p);
        return;
    }
    pl_char_move(p);
}
static void smash_fall(PlayerWork* p, Local* l)
{
    if (!smash_anim_held(p, l)) {
        pl_char_move(p);
        chr_motion(p);
    }
    if (p->pos[1] < p->floor_y) smash_land(p, l, true);
}
static LocalFn* const smash_move_jmp[] = {smash_start, smash_fly, smash_fall};
static void sp_smash(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        p->push_off = 2;
        p->timer = 0;
        l->smash_pad = 0;
        l->smash_near = p->posture == 2 ? 1 : 0;
        chr_speeds_clr(p);
        chr_arm(p, static_cast<u8>(PL2D_ATCK_SMASH + p->sw_lv));
        if (p->posture == 2) {
            p->pos[1] -= 85.71428f;
        } else {
            chr_land(p, 0, LAND_BARE);
            pl_sp_ef_set(p);
        }
        pl_dir_set(p);
        dm00_09_set(p);
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_SMASH + l->smash_near);
        pl_color_set(p, 0);
        ef_color_set(p, 1, row0(p) + 47, 1);
        return;
    case 1:
        p->push_off = 2;
        CHR_PICK(smash_move_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, l);
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        pl_color_set(p, 0);
        pl_stand_ret(p);
    }
}

/* The column grab: a reach, the victim held, lifted on the rising column and thrown down. */
static void devital_hold_keep(PlayerWork* p)
{
    p->throwing = 1;
    p->sp_lock = 3;
}
static void devital_catch(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2]++;
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL_MISS);
        return;
    }
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    p->routine_no[3]++;
    devital_hold_keep(p);
    p->throw_attr = 0xC3;
    scr_excep_set(p, 5, 5);
    pl_sp_catch_set(p, v);
    v->ukemi = 0;
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL_HOLD);
    nage_se_req(p);
}
static void devital_hold(PlayerWork* p, Local* l)
{
    devital_hold_keep(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    p->posture = 2;
    p->spd[1] = 27.857142f;
    p->acc[1] = -0.6696428f;
    l->col_step = 0;
    if (!pls2d_00_set(p, EF_COLUMN)) l->col_step = -1;
}
static void devital_rise(PlayerWork* p, Local* l)
{
    devital_hold_keep(p);
    if (l->col_step < 0) {
        p->posture = 0;
        p->throwing = 0;
        pl_stand_ret(p);
        return;
    }
    pl_char_move(p);
    if (p->spd[1] >= 0.0f) chr_motion_y(p);
    if (l->col_step > 0) {
        p->routine_no[3]++;
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL_THROW);
    }
}
static void devital_throw(PlayerWork* p, Local*)
{
    devital_hold_keep(p);
    if (p->spd[1] >= 0.0f) chr_motion_y(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        p->dir = 16;
        p->throwing = 0;
        if (PlayerWork* v = chr_victim(p)) {
            chr_let_go(p, v, 1, PL2D_ATCK_DEVITAL);
            v->face = p->face;
            v->facing = static_cast<s16>(v->face);
        }
        scr_excep_set(p, 0, 0);
    }
    if (!(moved & 0x80)) return;
    p->throwing = 0;
    p->routine_no[3]++;
    p->spd[1] = -23.571428f;
    p->acc[1] = 0.0f;
    chr_arm(p, PL2D_ATCK_DEVITAL_FALL);
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL_FALL);
}
static void devital_fall(PlayerWork* p, Local* l)
{
    if (p->frame.flag) {
        chr_motion_y(p);
        if (p->pos[1] < p->floor_y + 77.14285f) p->pos[1] = p->floor_y + 77.14285f;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    chr_land(p, 0, LAND_STOP);
    l->col_step = -1;
    pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL_END);
}
static LocalFn* const devital_move_jmp[] = {devital_catch, devital_hold, devital_rise,
                                            devital_throw, devital_fall};
static void sp_devital(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        chr_land(p, 0, LAND_STOP);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_char_set(p, PL2D_SET_SPEC, PL2D_SP_DEVITAL);
        return;
    case 1:
        CHR_PICK(devital_move_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, local(p));
        return;
    default:
        chr_play_stand(p);
    }
}

/* The falling-object hyper: the flash on the first signal, the object on the second, ten
   loops of its animation. */
static void sp_hsmash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        p->timer = 10;
        chr_hyper_init(p, PL2D_ATCK_HSMASH, PL2D_SET_HYPER, PL2D_HY_HSMASH, HYI_GROUND);
        return;
    case 1: {
        chr_hyper_keep(p);
        if (p->routine_no[3] == 0) chr_freeze_keep(p);
        const u8 moved = pl_char_move(p);
        const u8 flag = p->frame.flag;
        if (p->routine_no[3] == 0 && (flag & 1)) {
            p->frame.flag = static_cast<u8>(flag & ~1);
            chr_freeze_clr(p);
            p->routine_no[3] = 1;
            if (!chr_hyper_start(p, 66.666664f, -132.85713f, 1)) return;
        } else if (p->routine_no[3] == 1 && (flag & 2)) {
            p->frame.flag = static_cast<u8>(flag & ~2);
            shl2d_01_set(p);
        }
        if (!(moved & 0x80)) return;
        /* An animation that never gave its first signal still flashes at its end. */
        if (p->routine_no[3] == 0) {
            chr_freeze_clr(p);
            p->routine_no[3] = 1;
            if (!chr_hyper_start(p, 66.666664f, -132.85713f, 1)) return;
        }
        if (--p->timer > 0) return;
        p->delay_on = p->delay_time = 0;
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        pl_char_set(p, PL2D_SET_HYPER, PL2D_HY_HSMASH_END);
        return;
    }
    default:
        p->hyper_show_time = 5;
        if (!(pl_char_move(p) & 0x80)) return;
        p->hyper_show = p->hyper_show_time = 0;
        pl_stand_ret(p);
    }
}

/* ---- the power mode ------------------------------------------------------------------------ */

/* The chaos: its flash on the first signal (paid at level 3), the power mode on the second,
   standing at the animation's end. */
static void chaos_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL2D_SET_HYPER, PL2D_HY_CHAOS);
}
static void power_on(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pls2d_00_set(p, EF_AURA);
    l->power = 2;
    l->power_time = 500;
    l->power_end = 0;
    l->col_b = 8;
    l->col_c = 0;
    Timer_Gauge_Set(p, &l->power_time, 6);
}
static void chaos_move(PlayerWork* p, Local* l)
{
    const u8 moved = pl_char_move(p);
    const u8 flag = p->frame.flag;
    /* The animation's end stands for each signal it never gave. */
    const bool end = (moved & 0x80) != 0;
    const bool flash = (flag & 1) || end;
    const bool on = (flag & 2) || end;
    p->frame.flag = static_cast<u8>(flag & ~3);
    if (flash && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        if (!chr_hyper_start(p, 66.666664f, 132.85713f, 3)) return;
        chr_arm(p, PL2D_ATCK_CHAOS);
    }
    if (on && p->routine_no[3] == 1) {
        p->routine_no[3] = 0;
        power_on(p, l);
    }
}
static void chaos_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}

/* The power throw's frames keep the hyper's darkness and the hold. */
static void chaos_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->throwing = 1;
}
static void chaos_catch_start(PlayerWork* p, Local*)
{
    chaos_keep(p);
    const u8 moved = pl_char_move(p);
    const bool sig = chr_sig(p) != 0;
    if (sig || (moved & 0x80)) {
        const s16* o = chaos_ofs_tbl[p->posture < 6 ? p->posture : 0];
        p->pos[0] += chr_fwd(p, static_cast<f32>(o[0]) * (5.0f / 3.0f));
        p->pos[1] += static_cast<f32>(o[1]) * (15.0f / 7.0f);
    }
    if (!(moved & 0x80)) return;
    p->routine_no[3]++;
    p->posture = 2;
    chr_speeds_clr(p);
}
static void chaos_catch_wait(PlayerWork* p, Local*)
{
    chaos_keep(p);
    pl_char_move(p);
    if (p->frame.flag) return;
    p->routine_no[3]++;
    scr_excep_set(p, 5, 5);
    p->spd[0] = scr_work.eye[0] + 320.0f;
    p->spd[1] = scr_work.height_limit - 308.5714f;
}
static void chaos_catch_up(PlayerWork* p, Local*)
{
    chaos_keep(p);
    pl_char_move(p);
    p->pos[0] += (p->spd[0] - p->pos[0]) * 0.0625f;
    p->pos[1] += (p->spd[1] - p->pos[1]) * 0.0625f;
    const s32 dx = static_cast<s32>(p->pos[0]) - static_cast<s32>(p->spd[0]);
    const s32 dy = static_cast<s32>(p->pos[1]) - static_cast<s32>(p->spd[1]);
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return;
    p->routine_no[3]++;
    p->pos[0] = p->spd[0];
    p->pos[1] = p->spd[1];
    pl_char_set(p, PL2D_SET_THROW, PL2D_TH_RISE);
}
static void chaos_catch_burst(PlayerWork* p, Local*)
{
    chaos_keep(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        scr_excep_set(p, 1, 1);
        pls2d_00_set(p, EF_BURST);
    }
    if (!(moved & 0x80)) return;
    for (u8 k = 0; k < 16; k++)
        if (!pls2d_00_set(p, EF_PIECE, k)) break;
    if (PlayerWork* v = chr_victim(p)) v->routine_no[2]++;
    p->routine_no[3]++;
    p->disp_on = 0;
    p->timer = 48;
}
static void chaos_catch_drop(PlayerWork* p, Local* l)
{
    chaos_keep(p);
    if (--p->timer > 0) return;
    if (PlayerWork* v = chr_victim(p)) {
        chr_let_go(p, v, 1, PL2D_ATCK_POWER_DROP);
        v->face = p->face;
        v->facing = static_cast<s16>(v->face);
        v->posture = 2;
        v->routine_no[2] = 0;
    }
    p->throwing = 0;
    scr_excep_clr();
    chr_hyper_close(p);
    p->routine_no[3]++;
    p->param = 0;
    p->timer = 64;
    l->power_end = -1;
    p->spd[0] = p->acc[0] = 0.0f;
}
static void chaos_catch_appear(PlayerWork* p, Local* l)
{
    if (p->param == 0) {
        if (--p->timer > 0) return;
        p->param = 1;
        p->disp_on = 1;
        p->posture = 2;
        p->pos[1] = p->floor_y + 137.14285f;
        pl_dir_set(p);
        pl_char_set(p, PL2D_SET_APPEAR, 0);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pls2d_00_set(p, EF_LAND);
    p->spd[1] = -10.714285f;
    p->acc[1] = -0.9375f;
    l->power = 0;
    pl_char_set(p, PL2D_SET_JUMP, PL2D_JUMP_FALL);
}
static void chaos_catch_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!(p->pos[1] < p->floor_y)) return;
    chr_land(p, 0);
    pl_stand_ret(p);
}
static LocalFn* const chaos_catch_jmp[] = {chaos_catch_start, chaos_catch_wait, chaos_catch_up,
                                           chaos_catch_burst, chaos_catch_drop, chaos_catch_appear,
                                           chaos_catch_fall};
static void chaos_catch(PlayerWork* p, Local* l)
{
    CHR_PICK(chaos_catch_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, l);
}
static LocalFn* const chaos_jmp[] = {chaos_init, chaos_move, chaos_end, chaos_catch};
static void sp_chaos(PlayerWork* p)
{
    CHR_PICK(chaos_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The power catch: the mode ends the next frame, the victim held into the chaos's throw with
   the hyper's darkness set as a flash sets it. */
static void power_catch(PlayerWork* p)
{
    const HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (!v) return;
    local(p)->power_time = 1;
    p->throwing = 1;
    p->throw_attr = 0xC4;
    pl_sp_catch_set(p, v);
    nage_se_req(p);
    act_st_set(p, ACT_HYPER);
    p->routine_no[2] = CHAOS_CATCH;
    p->routine_no[3] = 0;
    p->sp_no = SP_CHAOS;
    v->routine_no[2] = v->routine_no[3] = 0;
    v->ukemi = 0;
    scr_excep_set(p, 5, 0);
    pl_char_set(p, PL2D_SET_THROW, PL2D_TH_POWER + (p->posture < 3 ? p->posture : 0));
    p->delay_on = 0xFF;
    p->delay_time = 16;
    p->hyper_show = 1;
    p->hyper_show_time = 16;
    vs_sys_work.hyper_flag = static_cast<u8>(p->side * 16 + 1);
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    chr_sp_snapback(p, &snap);
    if (first) ef_color_set(p, 0, row0(p) + 34, 1);
}
} /* namespace pl2d */

void pl2d_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2d::pl2d_tbl);
}
} /* namespace GAME_NS */
