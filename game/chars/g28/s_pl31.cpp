/* Character 0x31's move file: its handler table, its commands and the order it checks them
   in, its tables, the sword check and the mode palettes its main runs, the ordinary moves,
   the throws with the held throw's mashing, then its special moves in their special-move
   order: the swords, the teleport, the air grab, the three modes and the hypers. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl31.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl31 {
static s32 pl31_main(PlayerWork* p);
static s32 pl31_com_ck(PlayerWork* p);
static s32 pl31_atck_set(PlayerWork* p);
static s32 pl31_atck(PlayerWork* p);
static s32 pl31_dash(PlayerWork* p);
static s32 pl31_noki(PlayerWork* p);
static s32 pl31_appear(PlayerWork* p);
static s32 pl31_win(PlayerWork* p);
static s32 pl31_sp_atck(PlayerWork* p);
static PlayerWork* pl31_catch_ck(PlayerWork* p);
static void pl31_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl31_catch(PlayerWork* p);
static void pl31_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl31_delay_ck(PlayerWork* p);
static s32 pl31_t_kick(PlayerWork* p);
static s32 pl31_upper(PlayerWork* p);
static s32 pl31_sp_unison(PlayerWork* p);
static s32 pl31_sp_assist(PlayerWork* p);
static s32 pl31_sp_zero(PlayerWork* p);

static PlTblFn* const pl31_tbl[PLT_USED] = {
    PLT_FN(pl31_main),      /*  0 */
    PLT_FN(pl31_com_ck),    /*  1 */
    PLT_FN(pl31_atck_set),  /*  2 */
    PLT_FN(pl31_atck),      /*  3 */
    PLT_FN(pl31_dash),      /*  4 */
    PLT_FN(pl31_noki),      /*  5 */
    PLT_FN(pl31_appear),    /*  6 */
    PLT_FN(pl31_win),       /*  7 */
    PLT_FN(pl31_sp_atck),   /*  8 */
    PLT_FN(pl31_catch_ck),  /*  9 */
    PLT_FN(pl31_catch_set), /* 10 */
    PLT_FN(pl31_catch),     /* 11 */
    PLT_FN(pl31_hold),      /* 12 */
    PLT_FN(pl31_delay_ck),  /* 13 */
    PLT_FN(pl31_t_kick),    /* 14 */
    PLT_FN(pl31_upper),     /* 15 */
    PLT_FN(pl31_sp_unison), /* 16 pl31_sp_unison */
    PLT_FN(pl31_sp_unison), /* 17 pl31_sp_gattai: the same */
    PLT_FN(pl31_sp_assist), /* 18 */
    PLT_FN(pl31_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: none; speed_clear resets the mode fields */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- the modes' fields ----------------------------------------------------------------------- */

/* The mode ends: its fields and every power-up it gave (the first speed timer excepted). */
static void speed_clear(PlayerWork* p, Local* l)
{
    l->metamor_on = 0;
    l->glow_mode = GLOW_NONE;
    l->glow_time = 0;
    l->glow_wait = l->glow_step = 0;
    p->speed_up = 0;
    p->speed_time[1] = 0;
    p->atck_up_time = 0;
    p->atck_up = 0;
}

/* ---- commands -------------------------------------------------------------------------------- */
constexpr u16 HYPER = COM_ALL | COM_HYPER;
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_metamor = com_nml(3, HYPER, SP_METAMOR, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_stampede =
    com_nml(3, HYPER_GROUND, SP_STAMPEDE, {C_D, C_DF, C_F, C_LP | C_HP});
/* quirk: the power and speed modes share the CPU's move number 10, so a CPU asking for it
   always gets the power mode, which is checked first. */
static constexpr auto com_power = com_nml(3, HYPER, SP_POWER, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_speed = com_nml(3, HYPER, SP_POWER, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_sword = com_nml(5, 0, SP_SWORD, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_tobashi = com_nml(3, 0, SP_TOBASHI, {C_D, C_DF, C_F, C_P | C_K});
static constexpr auto com_tele = com_nml(3, 0, SP_TELE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_grapple = com_nml(3, 0, SP_GRAPPLE, {C_F, C_D, C_DF, C_P});
/* The team-slot rush's own command: no check of this file reads it. */
[[maybe_unused]] static constexpr auto com_hmetamor =
    com_nml(3, HYPER_GROUND, SP_HMETAMOR, {C_D, C_DF, C_F, C_LP | C_HP});
static_assert(sizeof com_metamor == 16 && sizeof com_sword == 20);
enum {
    ST_METAMOR = 1,
    ST_STAMPEDE = 2,
    ST_POWER = 3,
    ST_SPEED = 4,
    ST_SWORD = 5,
    ST_TOBASHI = 6,
    ST_TELE = 7,
    ST_GRAPPLE = 8,
};

static s32 mode_cond(PlayerWork* p)
{
    return local(p)->metamor_on ? CK_REFUSE : CK_GO;
}
/* No summon with all six slots full, no shot with none: before the jump's allowance. */
static s32 sword_cond(PlayerWork* p)
{
    const Local* l = local(p);
    for (u8 on : l->sword_on)
        if (!on) return CK_GO;
    return CK_REFUSE;
}
static s32 tobashi_cond(PlayerWork* p)
{
    const Local* l = local(p);
    for (u8 on : l->sword_on)
        if (on) return CK_GO;
    return CK_REFUSE;
}
/* On the ground the heavy kick gives no teleport (in the air it is the stall). */
static s32 tele_cond(PlayerWork* p)
{
    if (p->posture == 2) return CK_GO;
    const bool heavy = p->cpu ? p->req_strength == 1 && (p->req_kind & 1)
                              : (pl_com_st(p, ST_TELE)->buttons & IN_HK) != 0;
    return heavy ? CK_REFUSE : CK_GO;
}

constexpr u8 SW = ROW_SW_SET, ONCE = ROW_ONCE_A_JUMP | ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_metamor, ST_METAMOR, SP_METAMOR, SP_METAMOR, ACT_HYPER, 3, 0, mode_cond},
    {com_nml_ck, &com_stampede, ST_STAMPEDE, SP_STAMPEDE, SP_STAMPEDE, ACT_HYPER, 1, 0, mode_cond},
    {com_nml_ck, &com_power, ST_POWER, SP_POWER, SP_POWER, ACT_HYPER, 1, 0, mode_cond},
    {com_nml_ck, &com_speed, ST_SPEED, SP_SPEED, SP_SPEED, ACT_HYPER, 1, 0, mode_cond},
    {com_nml_ck, &com_sword, ST_SWORD, SP_SWORD, SP_SWORD, ACT_SPECIAL, 0, ONCE, sword_cond},
    {com_nml_ck, &com_tobashi, ST_TOBASHI, SP_TOBASHI, SP_TOBASHI, ACT_SPECIAL, 0, ONCE,
     tobashi_cond},
    {com_nml_ck, &com_tele, ST_TELE, SP_TELE, SP_TELE, ACT_HYPER, 0, ONCE, tele_cond},
    {com_nml_ck, &com_grapple, ST_GRAPPLE, SP_GRAPPLE, SP_GRAPPLE, ACT_SPECIAL, 0, ONCE, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_stampede, ST_STAMPEDE, SP_STAMPEDE, SP_STAMPEDE, ACT_HYPER, 1, 0, nullptr},
};
static_assert(SW == ROW_SW_SET);

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL31_ATCK_SNAPBACK,
                             .set = PL31_SET_CMD,
                             .no = PL31_CMD_SNAPBACK,
                             .ofs = {51.666664f, 120.0f},
                             .step = 0.0f,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL31_SET_CMD, PL31_CMD_TAUNT, TAUNT_FLOOR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

/* Transformed, the team super's check is skipped. */
static u8 com_gate(PlayerWork* p)
{
    return local(p)->metamor_on ? GATE_NO_COMBI : GATE_ALL;
}
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0], com_gate};

/* ---- tables ---------------------------------------------------------------------------------- */

/* sp_atck_tbl: the transformed punches chain into nothing. */
static constexpr ChainSet sp_atck_tbl = chr_chain_set(chr_rows_none, chr_rows_none, chr_rows_none);

static void stand_hp_move(PlayerWork* p);
static void sp_punch_move(PlayerWork* p);

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP,
     0,
     1,
     C_D,
     {PL31_SET_CMD, PL31_CMD_JUMP_MP_D, PL31_ATCK_JUMP_MP_D, MP_TBL, 0, 0, nullptr}},
    {NML_JUMP,
     0,
     2,
     C_D,
     {PL31_SET_CMD, PL31_CMD_JUMP_HP_D, PL31_ATCK_JUMP_HP_D, HP_TBL, 0, 0, nullptr}},
    {NML_JUMP,
     1,
     1,
     C_U,
     {PL31_SET_CMD, PL31_CMD_JUMP_MK_U, PL31_ATCK_JUMP_MK_U, MK_TBL, 0, 0, nullptr}},
};
/* The table form; the heavy normals are silent; the heavy standing punch hits twice more. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (int st = 0; st < NML_STANCES; st++)
        for (int k = 0; k < 2; k++) t.row[st][k][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = stand_hp_move;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();
/* Transformed, the punches are grabs of set 22: light and medium one animation, heavy the
   next, standing, crouching and in the air; the heavy one sounds heavier. */
static constexpr ChrNmlTbl sp_nml_make()
{
    ChrNmlTbl t = chr_nml_std(&sp_atck_tbl);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 s = 0; s < 3; s++) {
            ChrNml& n = t.row[st][0][s];
            n.set = PL31_SET_HYPER;
            n.no = static_cast<u8>(PL31_HY_PUNCH + st * 2 + (s == 2 ? 1 : 0));
            n.flags = s == 2 ? NML_SE_HEAVY : 0;
            n.move = sp_punch_move;
        }
    t.se[2] = 0x16;
    return t;
}
static const ChrNmlTbl sp_nml_tbl = sp_nml_make();

static const ChrUpper upper = {.set = PL31_SET_CMD,
                               .no = PL31_CMD_UPPER,
                               .atck = PL31_ATCK_UPPER,
                               .se = 0,
                               .gauge = 5,
                               .posture = 1};
/* A dash of 24 frames and a brake of 16. */
static const ChrDash dash = {.spd = 13.333333f,
                             .acc = 0.0f,
                             .time = 24,
                             .stop_spd = 0.0f,
                             .stop_acc = -0.8333333f,
                             .stop_set = PL31_SET_DASH,
                             .stop_no = PL31_DASH_END,
                             .wait_flag = 0,
                             .rule = DASH_STOP_ACC,
                             .stop_time = 16};
/* The hop back: the take-off while its frames flag, then the hop to the floor. */
static const ChrHop noki = {.spd_x = -20.0f,
                            .acc_x = 0.625f,
                            .spd_y = 6.428571f,
                            .acc_y = -0.535714f,
                            .start = HOP_START_HELD,
                            .first_time = 0,
                            .air_set = HOP_KEEP_ANIM,
                            .air_no = 0,
                            .land = HOP_LAND_END,
                            .land_set = PL31_SET_DASH,
                            .land_no = PL31_DASH_NOKI_LAND,
                            .rule = HOP_NO_DUST};
static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.803571f,   PL31_ATCK_T_KICK,
                                PL31_SET_CMD, PL31_CMD_T_KICK, PL31_SET_CMD, PL31_CMD_T_KICK_LAND};
static const ChrSpUpper crouch_hp = {PL31_SET_CROUCH_P, 2, PL31_ATCK_CROUCH_HP,
                                     PL31_ATCK_CROUCH_HP};
/* By assist_type: the team super's hyper; the assist's and the entry's special with its
   strength. */
static const ChrTeam team = {{SP_STAMPEDE, SP_STAMPEDE, SP_HMETAMOR},
                             {SP_SWORDS, SP_SWORDS, SP_STAND_HP},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_LIGHT}};
static const ChrTeam team_zero = {{SP_STAMPEDE, SP_STAMPEDE, SP_HMETAMOR},
                                  {SP_SWORDS, SP_SWORDS, SP_CROUCH_HP},
                                  {TEAM_LIGHT, TEAM_HEAVY, TEAM_LIGHT}};

/* The modes' palette steps, each ending with GLOW_END; the cycle goes on from step 2. */
enum { GLOW_END = 0xFF };
static const u8 glow_power_tbl[] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, GLOW_END};
static const u8 glow_speed_tbl[] = {0, 1, 8, 9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 8, GLOW_END};
static const u8 glow_maxspeed_tbl[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, GLOW_END};
/* The teleport's places from the opponent (design units; x not mirrored): the buttons give
   0-4, down adds 5. */
static const s16 tele_pos_tbl[10][2] = {{0, 128}, {-128, 192}, {128, 192}, {-256, 0}, {256, 0},
                                        {0, 128}, {-64, 128},  {64, 128},  {-128, 0}, {128, 0}};
/* The palette rows per colour set and the modes' first rows. */
enum { ROWS_PER_COL = 28, GLOW_BASE = 34, GLOW_BASE_METAMOR = 48 };

static void sp_sword(PlayerWork* p, Local* l);
static void sp_tobashi(PlayerWork* p, Local* l);
static void sp_tele(PlayerWork* p, Local* l);
static void sp_grapple(PlayerWork* p, Local* l);
static void sp_metamor(PlayerWork* p, Local* l);
static void sp_snapback(PlayerWork* p, Local* l);
static void sp_chouhatsu(PlayerWork* p, Local* l);
static void sp_swords(PlayerWork* p, Local* l);
static void sp_stand_hp(PlayerWork* p, Local* l);
static void sp_crouch_hp(PlayerWork* p, Local* l);
static void sp_power(PlayerWork* p, Local* l);
static void sp_speed(PlayerWork* p, Local* l);
static void sp_hmetamor(PlayerWork* p, Local* l);
static void sp_stampede(PlayerWork* p, Local* l);

typedef void LocalFn(PlayerWork* p, Local* l);
static LocalFn* const sp_jmp[SP_MOVES] = {
    sp_sword,     /*  0 */
    sp_tobashi,   /*  1 */
    sp_tele,      /*  2 */
    sp_grapple,   /*  3 */
    sp_metamor,   /*  4 */
    sp_snapback,  /*  5 */
    sp_chouhatsu, /*  6 */
    sp_swords,    /*  7 */
    sp_stand_hp,  /*  8 */
    sp_crouch_hp, /*  9 */
    sp_power,     /* 10 */
    sp_speed,     /* 11 */
    sp_hmetamor,  /* 12 */
    sp_stampede,  /* 13 */
};

/* ---- the main: the sword check and the mode palettes ------------------------------------------
 */

/* A new light punch outside guard, specials and hypers sends the lowest sword straight ahead. */
static void sword_ck(PlayerWork* p, Local* l)
{
    if (p->routine_no[1] != 0) return;
    if (p->act == ACT_GUARD || p->act == ACT_AIR_GUARD || p->act == ACT_SPECIAL ||
        p->act == ACT_HYPER)
        return;
    if (!(p->sw_new & IN_LP)) return;
    for (u32 i = 0; i < SWORDS; i++)
        if (l->sword_on[i]) {
            l->sword_go[i] = 1;
            return;
        }
}

/* One mode's frame: its time (paused in hit stop unless it goes on through it), the end, and
   a palette step every 5 frames. */
template <size_t N>
static void glow_run(PlayerWork* p, Local* l, const u8 (&tbl)[N], const char* name, s32 base,
                     bool pause)
{
    if (l->glow_time <= 0) {
        pl_color_set(p, 0);
        l->glow_mode = GLOW_NONE;
        if (!pause) l->metamor_on = 0;
        return;
    }
    if (!pause || p->catch_cnt == 0) l->glow_time--;
    if (l->glow_wait) {
        l->glow_wait--;
    } else {
        l->glow_wait = 4;
        l->glow_step = chr_row(tbl, l->glow_step + 1u, name) == GLOW_END
                           ? 2
                           : static_cast<u8>(l->glow_step + 1);
    }
    ef_color_set(p, 0, ROWS_PER_COL * p->col_no + chr_row(tbl, l->glow_step, name) + base, 1);
}
static void glow_none(PlayerWork*, Local*) {}
static void glow_power(PlayerWork* p, Local* l)
{
    glow_run(p, l, glow_power_tbl, "glow_power_tbl", GLOW_BASE, true);
}
static void glow_speed(PlayerWork* p, Local* l)
{
    glow_run(p, l, glow_speed_tbl, "glow_speed_tbl", GLOW_BASE, true);
}
static void glow_maxspeed(PlayerWork* p, Local* l)
{
    glow_run(p, l, glow_maxspeed_tbl, "glow_maxspeed_tbl", GLOW_BASE_METAMOR, false);
}
static LocalFn* const glow_jmp[] = {glow_none, glow_power, glow_speed, glow_maxspeed};
static void glow_ck(PlayerWork* p, Local* l)
{
    if (p->vital <= 0) l->glow_time = 0;
    CHR_PICK_DATA(glow_jmp, l->glow_mode, glow_none)(p, l);
}

static s32 pl31_main(PlayerWork* p)
{
    Local* l = local(p);
    sword_ck(p, l);
    glow_ck(p, l);
    return 0;
}

static s32 pl31_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* ---- the air steps a special ends with --------------------------------------------------------
 */

static void air_slow(PlayerWork* p)
{
    if (p->posture != 2) return;
    chr_motion_scale(p, 0.125f, 0.125f);
}
static void air_move(PlayerWork* p)
{
    if (p->posture != 2) return;
    chr_motion(p);
    pl_land_ck(p);
}
static void sp_end(PlayerWork* p)
{
    if (p->posture != 2) {
        pl_stand_ret(p);
        return;
    }
    p->jump_dir = -1;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -2.142857f;
    p->acc[1] = -0.803571f;
    pl_sjump_ret(p);
}
/* The common start of a special: facing the opponent, the body's palette, the start flash on
   the ground. */
static void sp_begin(PlayerWork* p)
{
    pl_dir_set(p);
    pl_color_set(p, 0);
    if (p->posture != 2) pl_sp_ef_set(p);
}

/* ---- normal attacks ---------------------------------------------------------------------------
 */

/* The heavy standing punch (and the assist's): a second attack on the action flag, the first
   again on frame.jump, both consumed. */
static void stand_hp_hits(PlayerWork* p)
{
    if (chr_sig(p)) {
        chr_arm(p, PL31_ATCK_STAND_HP2);
    }
    if (chr_cue(p)) {
        chr_arm(p, PL31_ATCK_STAND_HP);
    }
}
static void stand_hp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        pl_stand_ret(p);
        return;
    }
    stand_hp_hits(p);
}

/* A transformed punch grabs on the frames that flag, else reaches with the second check. */
static void sp_catch_set(PlayerWork* p, PlayerWork* v)
{
    act_st_set(p, ACT_HYPER);
    p->routine_no[1] = 0;
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    p->throw_attr = 0xC4;
    pl_sp_catch_set(p, v);
    p->sp_no = SP_METAMOR;
    v->routine_no[2] = 0;
    v->spd[0] = v->spd[1] = v->acc[0] = v->acc[1] = 0.0f;
}
static void sp_punch_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    PlayerWork* v = p->frame.flag ? pl_catch_ck(p) : pl_catch_ck2(p);
    if (v) sp_catch_set(p, v);
}

/* The table of the attack starting (by the mode), or of the one playing (by its set, so that
   a punch begun transformed ends as it began). */
static const ChrNmlTbl* nml_of(PlayerWork* p, bool playing)
{
    if (playing) return p->anim_set == PL31_SET_HYPER ? &sp_nml_tbl : &nml_tbl;
    return local(p)->metamor_on && !p->atck_kick ? &sp_nml_tbl : &nml_tbl;
}
static s32 pl31_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, nml_of(p, false));
}
static s32 pl31_atck(PlayerWork* p)
{
    return chr_atck(p, nml_of(p, true));
}

/* ---- the dash, the back dash, the entrance, the win poses ------------------------------------ */

static s32 pl31_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The landing brakes at an eighth of the hop's speed. */
static s32 pl31_noki(PlayerWork* p)
{
    const u8 before = p->routine_no[2];
    chr_hop(p, &noki);
    if (before == 3 && p->routine_no[2] == 4) p->acc[0] = -0.125f * p->spd[0];
    return 0;
}

/* The entrance: hidden until the round's entrances, a rise out of the floor, a wait, a fall
   back onto it. */
static s32 pl31_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->disp_on = 0;
        if (vs_sys_work.state < 2) return 0;
        p->routine_no[2]++;
        p->disp_on = 1;
        p->pos[0] += chr_obj_fwd(p, 13.333333f);
        p->pos[1] -= 188.57143f;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 3.2142856f;
        p->acc[1] = 0.05022321f;
        pl_char_set(p, PL31_SET_APPEAR, PL31_AP_RISE);
        pl_voice_req(p, 32);
        pls31_00_set(p, EF_APPEAR, 0);
        pls31_00_set(p, EF_APPEAR, 1);
        return 0;
    case 1:
        chr_motion(p);
        if (!(pl_char_move(p) & 0x80)) return 0;
        p->routine_no[2]++;
        p->timer = 16;
        return 0;
    case 2:
        pl_char_move(p);
        if (--p->timer > 0) return 0;
        p->routine_no[2]++;
        p->spd[1] = -4.821428f;
        p->acc[1] = -0.133929f;
        pl_char_set(p, PL31_SET_APPEAR, PL31_AP_FALL);
        return 0;
    case 3:
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2]++;
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        pl_char_set(p, PL31_SET_APPEAR, PL31_AP_LAND);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* The win and lose poses by win kind: the KO win makes its effect on the action flag. Each
   first frame ends the mode. */
static const u8 win_no_tbl[5] = {PL31_WIN_KO, PL31_WIN_LOSE, PL31_WIN_TIME, PL31_WIN_LOSE,
                                 PL31_WIN_LOSE};
static s32 pl31_win(PlayerWork* p)
{
    if (p->act == ACT_WIN && pl_win_end_ck(p)) {
        pl_stand_ret(p);
        return 1;
    }
    if (p->param > 4) return 0;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        speed_clear(p, local(p));
        pl_char_set(p, PL31_SET_WIN, win_no_tbl[p->param]);
        return 0;
    }
    pl_char_move(p);
    if (p->param == 0 && chr_sig(p)) pls31_00_set(p, EF_WIN, 0);
    return 0;
}

static s32 pl31_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_jmp, p->sp_no, chr_neutral_l<Local>)(p, local(p));
    return 0;
}

static PlayerWork* pl31_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl31_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] == 0) pl_color_set(p, 0);
    return chr_t_kick(p, &t_kick);
}

static s32 pl31_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->atck_type == 3) pl_smoke_set(p);
    return chr_upper(p, &upper);
}

static s32 pl31_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl31_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl31_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team_zero);
}

/* ---- throws -----------------------------------------------------------------------------------
 */

static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {2, 0, TH_JUMP_P, 0.0f},
    {2, 1, TH_JUMP_K, 0.0f},
};
/* No throw crouching; transformed, no punch throw. */
static PlayerWork* pl31_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->posture == 3) return nullptr;
    if (local(p)->metamor_on && !p->atck_kick) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The set-ups by kind: with the lever back the thrower turns round (not the air grab's). */
static void catch_common(PlayerWork* p, u8 no, bool may_turn)
{
    static const f32 ofs[2] = {-85.0f, 53.571426f};
    if (may_turn && (p->dir & 1)) chr_turn(p);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    nage_hit_set(p, ofs);
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_char_set(p, PL31_SET_THROW, no);
}
static void nml_p_set(PlayerWork* p, PlayerWork* v)
{
    catch_common(p, PL31_TH_P, true);
    hold_renda_set(v, 16);
    catch_renda_set(p, 1);
    p->timer = 48;
}
static void jump_p_set(PlayerWork* p, PlayerWork*)
{
    catch_common(p, PL31_TH_JUMP_P, true);
    chr_speeds_clr(p);
}
static void jump_k_set(PlayerWork* p, PlayerWork*)
{
    catch_common(p, PL31_TH_JUMP_K, true);
    chr_speeds_clr(p);
}
static void grapple_set(PlayerWork* p, PlayerWork*)
{
    catch_common(p, PL31_TH_GRAPPLE, false);
    chr_speeds_clr(p);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[] = {nml_p_set, jump_p_set, jump_k_set, grapple_set};
static void pl31_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3Fu, catch_set_none)(p, v);
}

/* The victim let go by the thrower with attack atck: both take it, the victim turned. */
static void let_go(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction)
{
    chr_throw_mark(p, v, reaction, atck);
    p->atck_no = atck;
    v->face = static_cast<u8>(p->face ^ 1);
    v->facing = static_cast<s16>(v->face);
}

/* The held punch throw: mashing speeds the thrower's animation, the victim's own mashing
   cuts the hold short; each action flag is a blow. */
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    static const f32 mark[2] = {-43.333332f, 27.857141f};
    pl_char_move(p);
    v->pos[1] = v->floor_y;
    if (catch_renda_ck(p)) p->frame.time = 1;
    if (hold_renda_ck(v)) p->timer = 0;
    if (chr_sig(p)) {
        catch_hit_mark_set(p, mark);
        hit_se_req(v, 2);
        v->face = static_cast<u8>(p->face ^ 1);
        v->facing = static_cast<s16>(v->face);
        chr_catch_blow(p, v, PL31_ATCK_THROW_P, CATCH_BLOW_BOTH);
        p->catch_cnt = 8;
    }
    if (p->timer-- > 0) return;
    let_go(p, v, PL31_ATCK_THROW_P, 1);
    p->throwing = 0;
    pl_stand_ret(p);
}
/* The air punch throw (and the air grab's): up on its signal, then tossed by the lever. */
static void jump_p_catch(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        p->spd[1] = 21.42857f;
        p->acc[1] = -0.803571f;
        p->timer = 20;
        return;
    case 1:
        pl_char_move(p);
        chr_motion_y(p);
        if (--p->timer > 0) return;
        p->routine_no[2]++;
        p->spd[1] = p->acc[1] = 0.0f;
        p->routine_no[3] = (p->sw_now & IN_UP) ? 2 : (p->sw_now & IN_DOWN) ? 3 : 1;
        pl_char_set(p, PL31_SET_THROW, PL31_TH_DIR + p->routine_no[3] - 1u);
        return;
    default: {
        const u8 moved = pl_char_move(p);
        if (chr_sig(p)) {
            const u8 d = p->routine_no[3];
            let_go(p, v, static_cast<u8>(d == 2 ? 34 : d == 3 ? 35 : PL31_ATCK_THROW_AIR), 1);
            p->throwing = 0;
        }
        if (moved & 0x80) pl_jump_ret(p);
    }
    }
}
/* The air kick throw: down past the floor's line, then the slam. */
static void jump_k_catch(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        p->acc[1] = -0.803571f;
        return;
    case 1:
        chr_motion_y(p);
        if (p->pos[1] > p->floor_y - 120.0f) return;
        chr_floor_hold(p);
        let_go(p, v, PL31_ATCK_THROW_K, 2);
        p->throwing = 0;
        p->routine_no[2]++;
        pl_char_move(p);
        catch_se_req(v);
        return;
    default:
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
    }
}
static ChrHoldFn* const catch_jmp[] = {nml_p_catch, jump_p_catch, jump_k_catch, jump_p_catch};
static s32 pl31_catch(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return 0;
    }
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3Fu, std_catch_frame_none)(p, v);
    return 0;
}
static void pl31_hold(PlayerWork* p, PlayerWork* v)
{
    if ((p->throw_attr & 0x3F) == TH_P)
        catch_em_pos_set1(p, v);
    else
        catch_pos_set(p, v);
}

/* ---- the swords -------------------------------------------------------------------------------
 */

/* Every empty slot takes a sword. */
static void swords_fill(PlayerWork* p, Local* l)
{
    for (u8 i = 0; i < SWORDS; i++) {
        if (l->sword_on[i]) continue;
        l->sword_on[i] = 1;
        shl31_00_set(p, 0, i);
    }
    pl_voice_req(p, 34);
}

/* The summon: the slots filled on the action flag. */
static void sp_sword(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        pl_gauge_add(p, 5);
        sp_begin(p);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_SWORD);
        air_slow(p);
        for (u8& g : l->sword_go) g = 0;
        l->sword_cmd = 0;
        return;
    }
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        sp_end(p);
        return;
    }
    if (chr_sig(p)) swords_fill(p, l);
    air_move(p);
}

/* The shot: every following sword fires in the manner of the strength (light punch 0, heavy
   punch 1, light kick 2, heavy kick 3). */
static void sp_tobashi(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        p->sw_lv = static_cast<u8>(p->sw_lv + 2 * (p->atck_kick & 1));
        pl_gauge_add(p, 5);
        sp_begin(p);
        chr_arm(p, PL31_ATCK_SWORD);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_TOBASHI);
        air_slow(p);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        sp_end(p);
        return;
    }
    if (chr_sig(p)) l->sword_cmd = static_cast<u8>(p->sw_lv + 1);
    air_move(p);
}

/* The assist's volley: the slots filled, then every sword fired by the strength. */
static void sp_swords(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        sp_begin(p);
        chr_arm(p, PL31_ATCK_SWORD);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_SWORDS);
        for (u8& g : l->sword_go) g = 0;
        l->sword_cmd = 0;
        return;
    case 1:
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2]++;
            pl_char_set(p, PL31_SET_SPEC, PL31_SP_SWORDS_END);
            return;
        }
        if (chr_sig(p)) swords_fill(p, l);
        return;
    default:
        if (chr_sig(p)) l->sword_cmd = static_cast<u8>(p->sw_lv + 1);
        chr_play_stand(p);
    }
}

/* ---- the teleport and the air stall -----------------------------------------------------------
 */

/* The place by the buttons held: light punch 1, heavy punch 2, light kick 3, heavy kick 4 (the
   last held wins), down adds 5; none, or a CPU, 0. */
static u8 tele_index(const PlayerWork* p)
{
    if (p->cpu) return 0;
    const u16 b = p->sw_now;
    u8 i = 0;
    if (b & IN_LP) i = 1;
    if (b & IN_HP) i = 2;
    if (b & IN_LK) i = 3;
    if (b & IN_HK) i = 4;
    if (i && (b & IN_DOWN)) i = static_cast<u8>(i + 5);
    return i;
}
static void tele_tele(PlayerWork* p, Local*)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        pl_color_set(p, 0);
        if (p->posture != 2) pl_sp_ef_set(p);
        chr_speeds_clr(p);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_TELE_OUT);
        [[fallthrough]];
    case 1:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        p->disp_on = 0;
        p->timer = 16;
        p->timer2 = 0;
        return;
    case 2: {
        if (p->timer-- > 0) return;
        p->timer2 = tele_index(p);
        p->routine_no[3]++;
        const s16* o = CHR_ROW(tele_pos_tbl, static_cast<u32>(p->timer2));
        if (const PlayerWork* o_pl = p->opp) {
            p->pos[0] = o_pl->pos[0] + static_cast<f32>(o[0]) * (5.0f / 3.0f);
            p->pos[1] = o_pl->pos[1] + static_cast<f32>(o[1]) * (15.0f / 7.0f);
        }
        pl_dir_set(p);
        p->disp_on = 1;
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_TELE_IN);
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        if (p->floor_y >= p->pos[1]) {
            p->posture = 0;
        } else {
            p->posture = 2;
            p->air_atck = 0x11;
        }
        sp_end(p);
    }
}
/* The air stall: the fighter hangs in place, then falls fast. */
static void tele_land(PlayerWork* p, Local*)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_TELE_LAND);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        p->jump_dir = -1;
        if (p->sjump) {
            p->sjump = 0;
            p->air_act_used = 0;
            p->wall_jump_cnt = 0;
            p->air_jump = 0;
            p->air_atck = 0x11;
        }
        pl_jump_ret(p);
        p->acc[1] = -3.2142856f;
        return;
    }
    p->frame.flag = 0;
    if (p->floor_y >= p->pos[1]) {
        chr_land(p, 0, LAND_DUST);
        pl_stand_ret(p);
    }
}
static LocalFn* const sp_tele_jmp[] = {tele_tele, tele_land};
static void sp_tele(PlayerWork* p, Local* l)
{
    /* The command's strength picks the move: heavy (an air heavy kick) the stall. */
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0 && p->sw_lv == 1) p->routine_no[2] = 1;
    CHR_PICK(sp_tele_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

/* ---- the air grab -----------------------------------------------------------------------------
 */

static void sp_grapple(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        pl_gauge_add(p, 5);
        sp_begin(p);
        pl_char_set(p, PL31_SET_SPEC, PL31_SP_GRAPPLE);
        air_slow(p);
        p->timer = 90;
        return;
    case 1: {
        if (p->timer-- <= 0) {
            p->routine_no[2]++;
            pl_char_set(p, PL31_SET_SPEC, PL31_SP_GRAPPLE_END);
            return;
        }
        pl_char_move(p);
        if (p->frame.flag) {
            PlayerWork* v = pl_catch_ck(p);
            if (!v) v = pl_catch_ck2(p);
            if (v && v->posture == 2) {
                p->throw_attr = 0xC3;
                pl_catch_set(p, v);
                p->routine_no[3] = p->routine_no[2] = 0;
                return;
            }
        }
        air_move(p);
        return;
    }
    default:
        if (pl_char_move(p) & 0x80) sp_end(p);
    }
}

/* ---- the modes --------------------------------------------------------------------------------
 */

/* The power and speed hypers: the flash on the action flag (or the animation's end), one
   level; only a flash that answered gives the mode. */
static void mode_move(PlayerWork* p, Local* l, bool power)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_dir_set(p);
        pl_char_set(p, PL31_SET_SPEC, power ? PL31_SP_POWER : PL31_SP_SPEED);
        air_slow(p);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 1 && chr_sig_or_end(&p->frame.flag, moved)) {
        p->routine_no[3] = 2;
        const bool ok = power ? chr_hyper_flash(p, -6.6666665f, 203.57142f, 1)
                              : chr_hyper_flash(p, -21.666666f, 177.85713f, 1);
        if (!ok) return;
        pl_color_set(p, 0);
        l->glow_time = 600;
        l->glow_wait = l->glow_step = 0;
        if (power) {
            l->glow_mode = GLOW_POWER;
            atck_plus_set(p, 600, 40);
            Timer_Gauge_Set(p, &l->glow_time, 0);
            p->speed_up = 0;
            p->speed_time[0] = 0;
        } else {
            l->glow_mode = GLOW_SPEED;
            p->speed_time[0] = 600;
            Timer_Gauge_Set(p, &l->glow_time, 2);
            p->atck_up_time = 0;
            p->atck_up = 0;
        }
        return;
    }
    if (moved & 0x80) {
        sp_end(p);
        return;
    }
    air_move(p);
}
static void sp_power(PlayerWork* p, Local* l)
{
    mode_move(p, l, true);
}
static void sp_speed(PlayerWork* p, Local* l)
{
    mode_move(p, l, false);
}

/* The transformation: three levels on its flash, 420 frames. */
static void metamor_maxspeed(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        pl_dir_set(p);
        if (p->posture != 2) pl_sp_ef_set(p);
        chr_arm(p, PL31_ATCK_METAMOR);
        pl_char_set(p, PL31_SET_HYPER, PL31_HY_METAMOR);
        air_slow(p);
        return;
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) {
            air_move(p);
            return;
        }
        p->routine_no[3]++;
        if (!chr_hyper_flash(p, 11.666666f, 137.14285f, 3)) return;
        pls31_00_set2(p, EF_METAMOR, 0);
        pl_color_set(p, 0);
        l->metamor_on = 1;
        l->glow_mode = GLOW_METAMOR;
        l->glow_time = 420;
        l->glow_wait = l->glow_step = 0;
        Timer_Gauge_Set(p, &l->glow_time, 6);
        p->speed_up = 0;
        p->speed_time[0] = 0;
        p->atck_up_time = 0;
        p->atck_up = 0;
        air_move(p);
        return;
    default:
        if (pl_char_move(p) & 0x80) {
            sp_end(p);
            return;
        }
        air_move(p);
    }
}
/* The transformed throw: the mode ends, then three blows in the hyper's darkness. */
static void metamor_hyper_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->strike_safe = 2;
}
static void metamor_throw(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case 0:
        p->delay_on = 0xFF;
        p->delay_time = 16;
        p->hyper_show = 1;
        vs_sys_work.hyper_flag = static_cast<u8>(p->side * 16 + 1);
        p->hyper_show_time = 16;
        p->routine_no[3]++;
        chr_speeds_clr(p);
        pl_char_set(p, PL31_SET_THROW,
                    PL31_TH_METAMOR + (p->posture == 2   ? 2u
                                       : p->posture == 1 ? 1u
                                                         : 0u));
        speed_clear(p, l);
        nage_se_req(p);
        [[fallthrough]];
    case 1:
        metamor_hyper_keep(p);
        p->throwing = 1;
        p->push_off = 2;
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3]++;
        p->throwing = 0;
        l->glow_mode = GLOW_NONE;
        chr_arm(p, PL31_ATCK_METAMOR_THROW);
        pl_char_set(p, PL31_SET_HYPER, PL31_HY_THROW + (p->posture == 2 ? 1u : 0u));
        if (PlayerWork* v = chr_victim(p)) v->throw_kind = 6;
        return;
    default: {
        metamor_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (moved & 0x80) {
            chr_hyper_close(p);
            pl_color_set(p, 0);
            sp_end(p);
            return;
        }
        const u8 a = p->frame.flag;
        if (!a) return;
        ef_color_set(p, 0, p->frame.jump, 2);
        if (a >= 1 && a <= 3) chr_arm(p, static_cast<u8>(PL31_ATCK_METAMOR_THROW + a - 1));
        if (a == 3) l->metamor_on = 0;
        p->frame.flag = 0;
    }
    }
}
static LocalFn* const metamor_jmp[] = {metamor_maxspeed, metamor_throw};
static void sp_metamor(PlayerWork* p, Local* l)
{
    CHR_PICK(metamor_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

/* ---- the hypers -------------------------------------------------------------------------------
 */

static void hyper_begin(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2]++;
    pl_color_set(p, 0);
    chr_hyper_init(p, atck, PL31_SET_HYPER, no, HYI_STILL | HYI_FACE | HYI_FLASH | HYI_FLOOR_Y);
}
/* The delayed window kept until the flash. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The sword volley: three volleys of six, 30 frames apart, from the 11th frame after the
   flash. */
static void sp_stampede(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        hyper_begin(p, PL31_ATCK_VOLLEY, PL31_HY_STAMPEDE);
        [[fallthrough]];
    case 1:
        hyper_wait_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        chr_freeze_clr(p);
        if (!chr_hyper_start(p, 11.666666f, 137.14285f, 1)) return;
        p->timer = 10;
        p->timer2 = 3;
        return;
    default:
        chr_hyper_keep(p);
        if (pl_char_move(p) & 0x80) {
            chr_hyper_close(p);
            pl_stand_ret(p);
            return;
        }
        if (p->timer2 == 0 || p->timer-- > 0) return;
        p->timer = 30;
        p->timer2--;
        for (u8 i = 0; i < SWORDS; i++) shl31_01_set(p, 0, i);
        pl_voice_req(p, 34);
    }
}

/* The transformed rush: the flash, a dash on its signal, three blows, the end. */
static void sp_hmetamor(PlayerWork* p, Local* l)
{
    switch (p->routine_no[2]) {
    case 0:
        hyper_begin(p, PL31_ATCK_HMETAMOR, PL31_HY_HMETAMOR);
        l->metamor_on = 0;
        [[fallthrough]];
    case 1:
        hyper_wait_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        pls31_00_set2(p, EF_METAMOR, 0);
        chr_freeze_clr(p);
        if (!chr_hyper_start(p, 11.666666f, 137.14285f, 1)) return;
        l->glow_mode = GLOW_NONE;
        l->glow_time = 0;
        l->glow_wait = l->glow_step = 0;
        p->speed_up = 0;
        p->speed_time[0] = 0;
        p->atck_up_time = 0;
        p->atck_up = 0;
        return;
    case 2:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        chr_arm(p, PL31_ATCK_HMETAMOR);
        p->spd[0] = chr_obj_fwd(p, 6.6666665f);
        return;
    case 3: {
        chr_hyper_keep(p);
        chr_motion_x(p);
        const u8 moved = pl_char_move(p);
        if (moved & 0x80) {
            p->routine_no[2]++;
            chr_hyper_close(p);
            pl_color_set(p, 0);
            p->spd[0] = p->acc[0] = 0.0f;
            pl_char_set(p, PL31_SET_HYPER, PL31_HY_HMETAMOR_END);
            return;
        }
        const u8 a = p->frame.flag;
        if (!a) return;
        ef_color_set(p, 0, p->frame.jump, 2);
        if (a >= 1 && a <= 3) chr_arm(p, static_cast<u8>(PL31_ATCK_HMETAMOR + a - 1));
        p->frame.flag = 0;
        return;
    }
    default:
        chr_play_stand(p);
    }
}

/* ---- the other specials -----------------------------------------------------------------------
 */

static void sp_snapback(PlayerWork* p, Local*)
{
    chr_sp_snapback(p, &snap);
}
static void sp_chouhatsu(PlayerWork* p, Local*)
{
    chr_sp_taunt(p, &taunt);
}
/* The assist's heavy standing punch: its two later hits as the normal's. */
static void sp_stand_hp(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_color_set(p, 0);
        pl_sp_ef_set(p);
        chr_arm(p, PL31_ATCK_STAND_HP);
        pl_char_set(p, PL31_SET_STAND_P, 2);
        return;
    }
    stand_hp_move(p);
}
static void sp_crouch_hp(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        pl_dir_set(p);
        pl_color_set(p, 0);
    }
    chr_sp_upper(p, &crouch_hp);
}
} /* namespace pl31 */

void pl31_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl31::pl31_tbl);
}
} /* namespace GAME_NS */
