/* Character 0x33's move file: its handler table, its four commands and the bomb's buttons in
   the order it checks them, its tables, the ordinary moves, the throws and the entrance, then
   its special moves in their special-move order and its hyper. Most of its moves are
   character 0x2E's, run on this character's row (pl33_row): its tables, its object files'
   creators, its effect kinds, attacks, animations and voices. Its own are the straight beam
   (standing or in the air), the plain crouching heavy punch with its missile, the jump light
   punch without a blast and the assist's standing heavy kick. Flight makes no effects. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl33.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl33 {
using namespace pl2e;
static s32 pl33_com_ck(PlayerWork* p);
static s32 pl33_sp_atck(PlayerWork* p);
static void pl33_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl33_delay_ck(PlayerWork* p);
static s32 pl33_t_kick(PlayerWork* p);
static s32 pl33_upper(PlayerWork* p);
static s32 pl33_sp_unison(PlayerWork* p);
static s32 pl33_sp_assist(PlayerWork* p);

/* A move of 0x2E's on this character's row. */
template <auto F> static auto own(PlayerWork* p)
{
    return F(p, &pl33_row);
}

static PlTblFn* const pl33_tbl[PLT_USED] = {
    PLT_FN(pl2e_main),          /*  0 pl33_main: the flight's time */
    PLT_FN(pl33_com_ck),        /*  1 */
    PLT_FN(own<pl2e_atck_set>), /*  2 */
    PLT_FN(own<pl2e_atck>),     /*  3 */
    PLT_FN(own<pl2e_dash>),     /*  4 */
    PLT_FN(own<pl2e_noki>),     /*  5 */
    PLT_FN(own<pl2e_appear>),   /*  6 */
    PLT_FN(pl2e_win),           /*  7 */
    PLT_FN(pl33_sp_atck),       /*  8 */
    PLT_FN(pl2e_catch_ck),      /*  9 */
    PLT_FN(pl2e_catch_set),     /* 10 */
    PLT_FN(own<pl2e_catch>),    /* 11 */
    PLT_FN(pl33_hold),          /* 12 */
    PLT_FN(pl33_delay_ck),      /* 13 */
    PLT_FN(pl33_t_kick),        /* 14 */
    PLT_FN(pl33_upper),         /* 15 */
    PLT_FN(pl33_sp_unison),     /* 16 pl33_sp_unison */
    PLT_FN(pl33_sp_unison),     /* 17 pl33_sp_gattai: the same */
    PLT_FN(pl33_sp_assist),     /* 18 pl33_sp_assist */
    PLT_FN(pl33_sp_assist),     /* 19 pl33_sp_zero: the same */
    nullptr,                    /* 20 */
    nullptr,                    /* 21 */
    nullptr,                    /* 22 */
    nullptr,                    /* 23 */
    nullptr,                    /* 24 */
    nullptr,                    /* 25 */
    nullptr,                    /* 26 */
    nullptr,                    /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_telmar = com_nml(3, 0, SP_TELMAR, {C_D, C_DF, C_F, C_P});
static constexpr auto com_repulsor =
    com_nml(5, COM_GROUND, SP_REPULSOR, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_K});
static constexpr auto com_proton = com_nml(3, HYPER_GROUND, SP_PROTON, {C_D, C_DF, C_F, C_P});
/* Heavy punch and light kick newly pressed together; a CPU asks for the bomb. */
static constexpr auto com_bomb = com_sw(SP_BOMB, {IN_HP | IN_LK});
static_assert(sizeof com_telmar == 16 && sizeof com_repulsor == 20 && sizeof com_bomb == 10);
enum { ST_TELMAR = 1, ST_REPULSOR = 3, ST_FLY = 4, ST_PROTON = 5 };

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_proton, ST_PROTON, SP_PROTON, SP_PROTON, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_telmar, ST_TELMAR, SP_TELMAR, SP_TELMAR, ACT_SPECIAL, 0,
     SW | ROW_ONCE_A_JUMP | ROW_AIR_PHASE, nullptr},
    {com_nml_ck, &com_repulsor, ST_REPULSOR, SP_REPULSOR, SP_REPULSOR, ACT_SPECIAL, 0, SW, nullptr},
    {bomb_ck, &com_bomb, 0, SP_BOMB, SP_BOMB, ACT_SPECIAL, 0, ROW_AIR_PHASE, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_proton, ST_PROTON, SP_PROTON, SP_PROTON, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL33_ATCK_SNAPBACK,
                             .set = PL2E_SET_SPEC,
                             .no = PL33_SP_SNAPBACK,
                             .ofs = {0.0f, 126.42857f},
                             .step = 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2E_SET_CMD, PL2E_CMD_TAUNT};
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_sw_ck(p);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* The taunt before the snapback. */
static ChrTailFn* const com_tail[] = {air_dash_ck, chouhatsu_ck, snapback_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void stand_mk_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void crouch_hp_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);
static void jump_lp_move(PlayerWork* p);
static void jump_mp_move(PlayerWork* p);

static const ChrNmlTbl nml_tbl = pl2e_nml({.stand_hp = own<stand_hp_move>,
                                           .stand_mk = stand_mk_move,
                                           .stand_hk = stand_hk_move,
                                           .crouch_hp = crouch_hp_move,
                                           .crouch_mk = own<crouch_mk_move>,
                                           .crouch_hk = crouch_hk_move,
                                           .jump_lp = jump_lp_move,
                                           .jump_mp = jump_mp_move,
                                           .crouch_hp_atck = PL33_ATCK_CROUCH_HP});

static void upper_cue(PlayerWork* p)
{
    if (chr_sig(p)) shl33_05_set(p, K5_HIT, 4);
}
static const ChrUpper upper = {.set = PL2E_SET_CMD,
                               .no = PL2E_CMD_UPPER,
                               .atck = PL2E_ATCK_UPPER,
                               .se = 0x16,
                               .gauge = 5,
                               .posture = 0,
                               .cue = upper_cue};

/* By assist_type: the team super's hyper, the assist's special and its strength (the beam
   light, the repulsor and the standing heavy kick heavy). */
static const ChrTeam team = {{SP_PROTON, SP_PROTON, SP_PROTON},
                             {SP_TELMAR, SP_REPULSOR, SP_STAND_HK},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};

const Pl2eRow pl33_row = {
    .nml = &nml_tbl,
    .dive = &pl2e_dive_nml,
    .dash = &pl2e_dash_tbl,
    .noki = &pl2e_noki_tbl,
    .snap = &snap,
    .taunt = &taunt,
    .shot = shl33_05_set,
    .blast = shl33_01_set,
    .bomb = shl33_02_set,
    .barrel = shl33_03_set,
    .cannon = shl33_04_set,
    .effect = pls33_00_set,
    .ef_appear = EF_APPEAR,
    .ef_appear_gr = EF_APPEAR_GROUND,
    .ef_fly = pl2e::EF_NONE,
    .ef_fly_gr = pl2e::EF_NONE,
    .ef_bomb = pl2e::EF_NONE,
    .atck_repulsor = PL33_ATCK_REPULSOR,
    .atck_bomb = PL2E_ATCK_BOMB,
    .atck_proton = PL2E_ATCK_PROTON,
    .no_repulsor = PL33_SP_REPULSOR,
    .no_repulsor_shot = PL33_SP_REPULSOR_SHOT,
    .no_repulsor_end = PL33_SP_REPULSOR_END,
    .no_bomb = PL33_SP_BOMB,
    .no_bomb_j = PL33_SP_BOMB_J,
    .no_snap_end = PL33_SP_SNAPBACK_END,
    .no_proton = PL2E_HY_PROTON,
    .no_proton_fire = PL2E_HY_PROTON_FIRE,
    .no_proton_end = PL2E_HY_PROTON_END,
    .voice_repulsor = 0x15,
    .voice_stand = 10,
    .land_se = 0,
    .throw_quake = 0,
    .crouch_hp_beam = 0,
};

/* ---- the normals of its own ------------------------------------------------------------------ */
static void stand_mk_move(PlayerWork* p)
{
    nml_blast(p, &pl33_row, 2);
}
static void stand_hk_move(PlayerWork* p)
{
    nml_blast(p, &pl33_row, 4);
}
static void crouch_hk_move(PlayerWork* p)
{
    nml_blast(p, &pl33_row, 5);
}
static void jump_mp_move(PlayerWork* p)
{
    nml_blast(p, &pl33_row, 3);
}
/* The jump light punch makes nothing: its flag is only spent. */
static void jump_lp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    p->frame.flag = 0;
}
/* The crouching heavy punch: its missile on the flag. */
static void crouch_hp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (chr_sig(p)) shl33_05_set(p, K5_MISSILE, 0);
}

/* ---- the handlers -------------------------------------------------------------------------- */
static s32 pl33_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static void pl33_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

static PlayerWork* pl33_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl33_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &pl2e_t_kick_row);
}

static s32 pl33_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl33_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl33_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- the straight beam ----------------------------------------------------------------------
   The first frame's flag, signed, is the beam's length: its shot phase ends once the count is
   at or below 0 after its decrement (a length of 0 or below closes it after one frame). The
   muzzle flash comes on the animation's signal (or its end), the beam ten frames later. In
   the air the fighter sinks (not while flying) and goes back to its jump 29 frames after the
   beam closes. */
static void telmar_count(PlayerWork* p)
{
    p->timer2 = static_cast<s8>(p->frame.flag);
    p->frame.flag = 0;
}
static void telmar_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[3]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    pl_color_set(p, 0);
    chr_land(p, 0, LAND_STOP);
    local(p)->beam_stop = 0;
    chr_arm(p, static_cast<u8>(PL33_ATCK_BEAM_SP + lv));
    pl_char_set(p, PL2E_SET_SPEC, static_cast<u8>(PL33_SP_TELMAR + lv));
    telmar_count(p);
}
static void telmar_air_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[3]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[1] = -2.142857f;
    local(p)->beam_stop = 0;
    chr_arm(p, static_cast<u8>(PL33_ATCK_BEAM_SP + lv));
    pl_char_set(p, PL2E_SET_SPEC, static_cast<u8>(PL33_SP_TELMAR_J + lv));
    telmar_count(p);
}
static void telmar_move(PlayerWork* p, u8 variant)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    p->timer = 10;
    pls33_00_set(p, EF_FLASH, variant);
}
static void telmar_wait(PlayerWork* p, u8 variant)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    shl33_00_set(p, 0, variant);
    if (variant == 0) p->sp_window = 16;
}
static bool telmar_shot(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer2 > 0) return false;
    p->routine_no[3]++;
    local(p)->beam_stop = 1;
    return true;
}
static void telmar_ground(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        telmar_init(p);
        [[fallthrough]];
    case 1:
        telmar_move(p, 0);
        break;
    case 2:
        telmar_wait(p, 0);
        break;
    case 3:
        if (telmar_shot(p))
            pl_char_set(p, PL2E_SET_SPEC, static_cast<u8>(PL33_SP_TELMAR_END + chr_sw_lv(p)));
        break;
    case 4:
        chr_play_stand(p);
        break;
    default:
        chr_index_fault("telmar_ground_jmp", p->routine_no[3], 5, true);
        pl_stand_ret(p);
        break;
    }
}
static void telmar_air(PlayerWork* p)
{
    cannon_fall(p);
    switch (p->routine_no[3]) {
    case 0:
        telmar_air_init(p);
        [[fallthrough]];
    case 1:
        telmar_move(p, 1);
        break;
    case 2:
        telmar_wait(p, 1);
        break;
    case 3:
        if (telmar_shot(p)) p->timer = 28;
        break;
    case 4:
        pl_char_move(p);
        if (p->timer-- <= 0) pl_jump_ret(p);
        break;
    default:
        chr_index_fault("telmar_air_jmp", p->routine_no[3], 5, true);
        pl_jump_ret(p);
        break;
    }
}
static void sp_telmar(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0 && p->posture == 2) p->routine_no[2] = 1;
    if (p->routine_no[2])
        telmar_air(p);
    else
        telmar_ground(p);
}

/* ---- the assist's standing heavy kick: its blast on the flag, no gauge, the motion kept ---- */
static void stand_hk_sp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        pl_stand_ret(p);
        return;
    }
    if (chr_sig(p)) shl33_05_set(p, K5_HIT, 4);
}
static void sp_stand_hk(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_color_set(p, 0);
        pl_sp_ef_set(p);
        chr_arm(p, 5);
        pl_char_set(p, PL2E_SET_STAND_K, 2);
    }
    stand_hk_sp_move(p);
}

/* By sp_no; 6 and 7, which no command sets, play the beam. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    own<sp_repulsor>,  /* 0 */
    own<sp_proton>,    /* 1 */
    sp_telmar,         /* 2 */
    own<sp_bomb>,      /* 3 */
    own<sp_chouhatsu>, /* 4 */
    own<sp_fly>,       /* 5 */
    sp_telmar,         /* 6 */
    sp_telmar,         /* 7 */
    own<sp_snapback>,  /* 8 */
    sp_stand_hk,       /* 9 */
};
static s32 pl33_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl33 */

void pl33_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl33::pl33_tbl);
}
} /* namespace GAME_NS */
