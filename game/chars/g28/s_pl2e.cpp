/* Character 0x2E's move file: its handler table, its six commands and the bomb's buttons in
   the order it checks them, its tables, the ordinary moves (the normals with their attached
   blasts, the crouching heavy punch's beam, the dive), the throws, the entrance and the win
   poses, then its special moves in their special-move order and its two hypers. Flight is
   the one state that outlives a move: the command again, its time or the dive ends it. It
   has no crouching throw, special launcher or special tag-in kick.
   The moves a sibling character runs as this one's take a row (Pl2eRow, pl2e.h): this
   character's handlers run them on its own, pl2e_row; the cannons, the crouching heavy
   punch's beam and the missile barrage are this character's alone. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2e.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2e {
static s32 pl2e_com_ck(PlayerWork* p);
static s32 pl2e_sp_atck(PlayerWork* p);
static void pl2e_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2e_delay_ck(PlayerWork* p);
static s32 pl2e_t_kick(PlayerWork* p);
static s32 pl2e_upper(PlayerWork* p);
static s32 pl2e_sp_unison(PlayerWork* p);
static s32 pl2e_sp_assist(PlayerWork* p);

/* A move that takes a row, on this character's own. */
template <auto F> static auto own(PlayerWork* p)
{
    return F(p, &pl2e_row);
}
typedef void RowFn(PlayerWork* p, const Pl2eRow* r);

static PlTblFn* const pl2e_tbl[PLT_USED] = {
    PLT_FN(pl2e_main),          /*  0 */
    PLT_FN(pl2e_com_ck),        /*  1 */
    PLT_FN(own<pl2e_atck_set>), /*  2 */
    PLT_FN(own<pl2e_atck>),     /*  3 */
    PLT_FN(own<pl2e_dash>),     /*  4 */
    PLT_FN(own<pl2e_noki>),     /*  5 */
    PLT_FN(own<pl2e_appear>),   /*  6 */
    PLT_FN(pl2e_win),           /*  7 */
    PLT_FN(pl2e_sp_atck),       /*  8 */
    PLT_FN(pl2e_catch_ck),      /*  9 */
    PLT_FN(pl2e_catch_set),     /* 10 */
    PLT_FN(own<pl2e_catch>),    /* 11 */
    PLT_FN(pl2e_hold),          /* 12 */
    PLT_FN(pl2e_delay_ck),      /* 13 */
    PLT_FN(pl2e_t_kick),        /* 14 */
    PLT_FN(pl2e_upper),         /* 15 */
    PLT_FN(pl2e_sp_unison),     /* 16 pl2e_sp_unison */
    PLT_FN(pl2e_sp_unison),     /* 17 pl2e_sp_gattai: the same */
    PLT_FN(pl2e_sp_assist),     /* 18 pl2e_sp_assist */
    PLT_FN(pl2e_sp_assist),     /* 19 pl2e_sp_zero: the same */
    nullptr,                    /* 20 */
    nullptr,                    /* 21 */
    nullptr,                    /* 22 */
    nullptr,                    /* 23 */
    nullptr,                    /* 24 */
    nullptr,                    /* 25 */
    nullptr,                    /* 26 */
    nullptr,                    /* 27 */
};

/* ---- the rows of the object bodies -------------------------------------------------------- */
const Shl2eBeamRow shl2e_00_row = {
    .head = {{23.0f, 89.0f}, {37.0f, 98.0f}, {50.0f, 57.0f}},
    .life_set = PL2E_SET_CROUCH_P,
    .end_on_r_no1 = 0,
    .head_atck = PL2E_ATCK_BEAM,
    .part_atck = PL2E_ATCK_SEGMENT,
    .by_str = 0,
    .ext = 26,
    .voice_start = 0,
    .voice_end = 0x2B,
};
const Shl2eBlastRow shl2e_01_row = {
    .up = {112, 128, 128, 112},
    .no = {{8, 9, 9, 8}, {10, 11, 11, 10}},
    .atck = {PL2E_ATCK_BLAST, PL2E_ATCK_BLAST_MID, PL2E_ATCK_BLAST_MID, PL2E_ATCK_BLAST},
    .life_set = PL2E_SET_SPEC,
};
const Shl2eBombRow shl2e_02_row = {
    .pos = {{-6.0f, 81.0f}, {46.0f, 81.0f}},
    .trails_always = 0,
    .burst = 0,
};
const Shl2eBarrelRow shl2e_03_row = {PL2E_OB_BARREL_DOWN, PL2E_OB_BARREL_UP, 212.14285f};
const Shl2eShotRow shl2e_05_row = {{
    /* forward, up, attack, animation */
    {39, 63, 2, 38},    /* 0 standing heavy punch */
    {76, 6, 10, 39},    /* 1 crouching medium kick */
    {116, 55, 4, 40},   /* 2 standing medium kick */
    {20, 82, 13, 43},   /* 3 jump medium punch */
    {0, 0, 5, 45},      /* 4 standing heavy kick, launcher */
    {0, 0, 11, 46},     /* 5 crouching heavy kick */
    {0, 0, 12, 47},     /* 6 jump light punch */
    {0, 0, 0xFF, 48},   /* 7 air punch throw */
    {39, 63, 0x41, 38}, /* 8 snapback */
    {82, 70, 0xFF, 40}, /* 9 kick throw, ground punch throw */
}};

/* ---- flight ------------------------------------------------------------------------------ */

/* Out of flight with a fall from where the fighter is. */
void fly_end(PlayerWork* p)
{
    p->fly = 0;
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = -0.8035714f;
    pl_jump_ret(p);
}

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_cannon = com_nml(3, 0, SP_CANNON, {C_D, C_DF, C_F, C_P});
static constexpr auto com_ccannon = com_nml(3, COM_GROUND, SP_CCANNON, {C_D, C_DF, C_F, C_K});
static constexpr auto com_repulsor =
    com_nml(5, COM_GROUND, SP_REPULSOR, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_K});
static constexpr auto com_proton = com_nml(3, HYPER_GROUND, SP_PROTON, {C_D, C_DF, C_F, C_P});
static constexpr auto com_destroyer = com_nml(3, HYPER_GROUND, SP_DESTROYER, {C_D, C_DF, C_F, C_K});
/* Heavy punch and light kick newly pressed together; a CPU asks for the bomb. */
static constexpr auto com_bomb = com_sw(SP_BOMB, {IN_HP | IN_LK});
static_assert(sizeof com_cannon == 16 && sizeof com_repulsor == 20 && sizeof com_bomb == 10);
enum {
    ST_CANNON = 1,
    ST_CCANNON = 2,
    ST_REPULSOR = 3,
    ST_FLY = 4,
    ST_PROTON = 5,
    ST_DESTROYER = 6
};

/* The bomb: none while one lives; in a normal jump it spends the jump's air special before
   the special test, so that a press the test refuses still spends it; the strength from the
   lever: 2 forward, 0 back, 1 neither. */
s32 bomb_ck(PlayerWork* p, const u8* com, ComState* st)
{
    if (local(p)->bomb_cnt) return 0;
    if (!chr_sw_now_ck(p, com, st)) return 0;
    if (p->posture == 2 && !p->sjump) {
        if (p->air_act_used) return 0;
        p->air_act_used = 1;
    }
    if (!sp_ok_ck(p)) return 0;
    p->sw_lv = (p->sw_mnow & C_F) ? 2 : (p->sw_mnow & C_B) ? 0 : 1;
    p->strength = p->sw_lv;
    return 1;
}

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_proton, ST_PROTON, SP_PROTON, SP_PROTON, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_destroyer, ST_DESTROYER, SP_DESTROYER, SP_DESTROYER, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_cannon, ST_CANNON, SP_CANNON, SP_CANNON, ACT_SPECIAL, 0,
     SW | ROW_ONCE_A_JUMP | ROW_AIR_PHASE, nullptr},
    {com_nml_ck, &com_ccannon, ST_CCANNON, SP_CCANNON, SP_CCANNON, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_repulsor, ST_REPULSOR, SP_REPULSOR, SP_REPULSOR, ACT_SPECIAL, 0, SW, nullptr},
    {bomb_ck, &com_bomb, 0, SP_BOMB, SP_BOMB, ACT_SPECIAL, 0, ROW_AIR_PHASE, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_proton, ST_PROTON, SP_PROTON, SP_PROTON, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_destroyer, ST_DESTROYER, SP_DESTROYER, SP_DESTROYER, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL2E_ATCK_SNAPBACK,
                             .set = PL2E_SET_SPEC,
                             .no = PL2E_SP_SNAPBACK,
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
static ChrTailFn* const com_tail[] = {air_dash_ck, snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void stand_mk_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void crouch_hp_move(PlayerWork* p);
static void crouch_hk_move(PlayerWork* p);
static void jump_lp_move(PlayerWork* p);
static void jump_mp_move(PlayerWork* p);

enum { CROUCH_HP_PHASE = 0 };
const ChrNmlLever pl2e_nml_levers[PL2E_NML_LEVERS] = {
    {NML_JUMP,
     0,
     2,
     C_D,
     {PL2E_SET_JUMP_P, PL2E_JUMP_DOWN, PL2E_ATCK_JUMP_HP_DOWN, HP_TBL, 0, NML_NO_SE, nullptr}},
    {NML_JUMP,
     0,
     2,
     C_U,
     {PL2E_SET_JUMP_P, PL2E_JUMP_UP, PL2E_ATCK_JUMP_HP_UP, HP_TBL, 0, NML_NO_SE, nullptr}},
    {NML_JUMP,
     1,
     2,
     C_U,
     {PL2E_SET_JUMP_K, PL2E_JUMP_UP, PL2E_ATCK_JUMP_HK_UP, HK_TBL, 0, 0, jump_hk_move}},
};
static const ChrNmlTbl nml_tbl = pl2e_nml({.stand_hp = own<stand_hp_move>,
                                           .stand_mk = stand_mk_move,
                                           .stand_hk = stand_hk_move,
                                           .crouch_hp = crouch_hp_move,
                                           .crouch_mk = own<crouch_mk_move>,
                                           .crouch_hk = crouch_hk_move,
                                           .jump_lp = jump_lp_move,
                                           .jump_mp = jump_mp_move,
                                           .crouch_hp_atck = PL2E_ATCK_BEAM});
/* The dive: the jump's heavy kick with the lever down, high enough. */
const ChrNml pl2e_dive_nml = {PL2E_SET_CMD,         PL2E_CMD_DIVE, PL2E_ATCK_DIVE, HK_TBL, 1,
                              NML_NO_SE | NML_STOP, jump_hk_move};
constexpr f32 DIVE_MIN_Y = 137.14285f;

static void upper_cue(PlayerWork* p)
{
    if (chr_sig(p)) shl2e_05_set(p, K5_HIT, 4);
}
static const ChrUpper upper = {.set = PL2E_SET_CMD,
                               .no = PL2E_CMD_UPPER,
                               .atck = PL2E_ATCK_UPPER,
                               .se = 0x16,
                               .gauge = 5,
                               .posture = 0,
                               .cue = upper_cue};

/* The dashes: the run once the take-off's flag is clear, 20 frames, then the stop's braking
   on every frame to its animation's end, not stopped at zero speed. */
const ChrDash pl2e_dash_tbl = {13.333333f,
                               0.0f,
                               20,
                               0.0f,
                               -0.41666666f,
                               PL2E_SET_DASH,
                               PL2E_DASH_STOP,
                               1,
                               DASH_END | DASH_END_ALL | DASH_STOP_ACC};
const ChrDash pl2e_noki_tbl = {
    -13.333333f,    0.0f,        20,
    0.0f,           0.41666666f, PL2E_SET_DASH,
    PL2E_NOKI_STOP, 1,           DASH_END | DASH_END_ALL | DASH_STOP_ACC};

/* By assist_type: the team super's hyper and the assist's special, light. */
static const ChrTeam team = {{SP_PROTON, SP_DESTROYER, SP_DESTROYER},
                             {SP_CANNON, SP_REPULSOR, SP_BOMB},
                             {TEAM_LIGHT, TEAM_LIGHT, TEAM_LIGHT}};

const ChrTKick pl2e_t_kick_row = {30.0f,        -0.26785713f,    -0.8035714f,  PL2E_ATCK_T_KICK,
                                  PL2E_SET_CMD, PL2E_CMD_T_KICK, PL2E_SET_CMD, PL2E_CMD_T_KICK_LAND,
                                  nullptr,      TK_DUST};

static void sp_cannon(PlayerWork* p);
static void sp_destroyer(PlayerWork* p);
static void sp_ccannon(PlayerWork* p);

/* By sp_no; the numbers no command of this character sets play the cannon. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    own<sp_repulsor>,  /*  0 */
    own<sp_proton>,    /*  1 */
    sp_cannon,         /*  2 */
    own<sp_bomb>,      /*  3 */
    own<sp_chouhatsu>, /*  4 */
    own<sp_fly>,       /*  5 */
    sp_destroyer,      /*  6 */
    sp_cannon,         /*  7 */
    own<sp_snapback>,  /*  8 */
    sp_cannon,         /*  9 */
    sp_cannon,         /* 10 */
    sp_cannon,         /* 11 */
    sp_ccannon,        /* 12 */
};

/* The values of the moves a sibling character runs as this one's. */
const Pl2eRow pl2e_row = {
    .nml = &nml_tbl,
    .dive = &pl2e_dive_nml,
    .dash = &pl2e_dash_tbl,
    .noki = &pl2e_noki_tbl,
    .snap = &snap,
    .taunt = &taunt,
    .shot = shl2e_05_set,
    .blast = shl2e_01_set,
    .bomb = shl2e_02_set,
    .barrel = shl2e_03_set,
    .cannon = shl2e_06_set,
    .effect = pls2e_00_make,
    .ef_appear = EF_APPEAR,
    .ef_appear_gr = EF_APPEAR_GROUND,
    .ef_fly = EF_FLY,
    .ef_fly_gr = EF_FLY_GROUND,
    .ef_bomb = EF_BOMB,
    .atck_repulsor = PL2E_ATCK_REPULSOR,
    .atck_bomb = PL2E_ATCK_BOMB,
    .atck_proton = PL2E_ATCK_PROTON,
    .no_repulsor = PL2E_SP_REPULSOR,
    .no_repulsor_shot = PL2E_SP_REPULSOR_SHOT,
    .no_repulsor_end = PL2E_SP_REPULSOR_END,
    .no_bomb = PL2E_SP_BOMB,
    .no_bomb_j = PL2E_SP_BOMB_J,
    .no_snap_end = PL2E_SP_SNAPBACK_END,
    .no_proton = PL2E_HY_PROTON,
    .no_proton_fire = PL2E_HY_PROTON_FIRE,
    .no_proton_end = PL2E_HY_PROTON_END,
    .voice_repulsor = 0,
    .voice_stand = 0,
    .land_se = 1,
    .throw_quake = 3,
    .crouch_hp_beam = 1,
};

/* An effect of the row's kind, none for EF_NONE. */
static Work* effect(PlayerWork* p, const Pl2eRow* r, u8 kind, s32 variant)
{
    return kind == EF_NONE ? nullptr : r->effect(p, kind, variant);
}

/* ---- the handlers -------------------------------------------------------------------------- */

/* The flight's time, counted while no throw or damage holds the fighter; at its end a special
   under way keeps it one frame more, anything else ends it. */
s32 pl2e_main(PlayerWork* p)
{
    if (!p->fly || p->routine_no[1] != 0) return 0;
    Local* l = local(p);
    if (--l->fly_time != 0) return 0;
    if (p->act == ACT_SPECIAL)
        l->fly_time = 1;
    else
        fly_end(p);
    return 0;
}

static s32 pl2e_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static bool jumping(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}
/* The dive: out of flight and of the super jump, its kick spent; the chain table is the
   jump's heavy kick's as it starts. */
static void dive_set(PlayerWork* p, const Pl2eRow* r)
{
    chr_nml_start(p, r->nml, r->dive);
    p->fly = 0;
    p->air_atck = static_cast<u8>(p->air_atck & 0x0F);
    p->sjump = 0;
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
}
s32 pl2e_atck_set(PlayerWork* p, const Pl2eRow* r)
{
    const ChrNmlTbl* t = r->nml;
    const bool jump = jumping(p);
    if (jump) chr_fly_atck_start(p, PL2E_SET_FLY);
    if (jump && p->atck_kick && p->strength == 2 && (p->atck_lever & C_D) &&
        p->pos[1] - p->floor_y > DIVE_MIN_Y) {
        if (!p->fly && !chr_jump_atck_ck(p)) {
            pl_jump_ret2(p);
            return 0;
        }
        dive_set(p, r);
        return 0;
    }
    chr_atck_set(p, t, ATCK_SET_FLY);
    const ChrNml* n = chr_nml_row(p, t);
    if (n == &t->row[NML_STAND][0][2]) {
        p->routine_no[2] = 0;
        p->timer = 40;
    } else if (n == &t->row[NML_CROUCH][0][2] && r->crouch_hp_beam) {
        p->routine_no[3] = 0;
        local(p)->beam_stop = 0;
        p->timer2 = static_cast<s8>(p->frame.flag);
        p->frame.flag = 0;
    }
    return 0;
}

/* In flight the air dash comes first and takes the frame when it fires. */
s32 pl2e_atck(PlayerWork* p, const Pl2eRow* r)
{
    if (p->fly && jumping(p) && pl_air_dash_sw_ck(p)) return 0;
    return chr_atck(p, r->nml);
}

/* An attached blast on each action flag; neutral at the end. */
void nml_blast(PlayerWork* p, const Pl2eRow* r, u8 variant)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (chr_sig(p)) r->shot(p, K5_HIT, variant);
}
static void stand_mk_move(PlayerWork* p)
{
    nml_blast(p, &pl2e_row, 2);
}
static void stand_hk_move(PlayerWork* p)
{
    nml_blast(p, &pl2e_row, 4);
}
static void crouch_hk_move(PlayerWork* p)
{
    nml_blast(p, &pl2e_row, 5);
}
static void jump_lp_move(PlayerWork* p)
{
    nml_blast(p, &pl2e_row, 6);
}
static void jump_mp_move(PlayerWork* p)
{
    nml_blast(p, &pl2e_row, 3);
}
/* Bit 1 of the flag makes its blast, bit 0 starts the slide. */
void crouch_mk_move(PlayerWork* p, const Pl2eRow* r)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    const u8 f = p->frame.flag;
    if (f & 0x02) r->shot(p, K5_HIT, 1);
    if (f & 0x01) {
        p->spd[0] = chr_fwd(p, 6.6666665f);
        p->acc[0] = chr_fwd(p, -0.41666666f);
    }
    p->frame.flag = 0;
}

/* The standing heavy punch: a blast on each flag for 40 frames, then its end. */
static void stand_hp_shot(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    if (chr_sig(p)) r->shot(p, K5_HIT, 0);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_CMD, PL2E_CMD_HP_END);
}
static void stand_hp_end(PlayerWork* p, const Pl2eRow*)
{
    chr_play_stand(p);
}
static RowFn* const stand_hp_jmp[] = {stand_hp_shot, stand_hp_end};
void stand_hp_move(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(stand_hp_jmp, p->routine_no[2], stand_hp_end)(p, r);
}

/* The crouching heavy punch: the muzzle flash on the flag, the beam ten frames later, which
   closes once the first frame's count has run out (at or below 0: a count of 0 or below
   closes it at once). */
static void crouch_hp_start(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[3]++;
    p->timer = 10;
    pls2e_00_make(p, EF_FLASH, 2);
}
static void crouch_hp_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    shl2e_00_set(p, 0, 2);
    p->sp_window = 16;
}
static void crouch_hp_shot(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer2 > 0) return;
    p->routine_no[3]++;
    local(p)->beam_stop = 1;
}
static void crouch_hp_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const crouch_hp_jmp[] = {crouch_hp_start, crouch_hp_wait, crouch_hp_shot,
                                       crouch_hp_end};
static void crouch_hp_move(PlayerWork* p)
{
    CHR_PICK(crouch_hp_jmp, p->routine_no[3], crouch_hp_end)(p);
}

/* The dive: held while the first frames' flag is set, then down and forward until it
   strikes, when it bounces back up; the jump routine lands it. */
static void dive_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 3.3333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = -2.142857f;
    p->acc[1] = -0.26785713f;
}
static void dive_move(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!p->hit_flag) return;
    p->routine_no[3]++;
    pl_char_set(p, PL2E_SET_CMD, PL2E_CMD_DIVE_HIT);
    p->spd[0] = chr_fwd(p, -6.6666665f);
    p->acc[0] = chr_fwd(p, 0.052083332f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.8035714f;
}
static void dive_end(PlayerWork* p)
{
    pl_char_move(p);
}
static ChrFn* const dive_jmp[] = {dive_start, dive_move, dive_end};
static void jump_hk_nml(PlayerWork* p)
{
    chr_nml_plain(p);
}
static void dive(PlayerWork* p)
{
    CHR_PICK(dive_jmp, p->routine_no[3], dive_end)(p);
}
static ChrFn* const jump_hk_jmp[] = {jump_hk_nml, dive};
void jump_hk_move(PlayerWork* p)
{
    CHR_PICK(jump_hk_jmp, p->routine_no[2], jump_hk_nml)(p);
}

s32 pl2e_dash(PlayerWork* p, const Pl2eRow* r)
{
    return chr_dash(p, r->dash);
}
s32 pl2e_noki(PlayerWork* p, const Pl2eRow* r)
{
    return chr_dash(p, r->noki);
}

/* ---- the entrance: a drop from high above, three steps on the floor, a hop ------------------ */
static void appear_init(PlayerWork* p, const Pl2eRow*)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    local(p)->appear_done = 0;
    p->pos[1] += 480.0f;
    p->spd[1] = -8.571428f;
    pl_char_set(p, PL2E_SET_APPEAR, PL2E_AP_FALL);
    pl_voice_req(p, 0x22);
}
static void appear_fall(PlayerWork* p, const Pl2eRow*)
{
    pl_char_move(p);
    p->pos[1] += p->spd[1];
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    p->spd[1] = -4.285714f;
    p->timer = 8;
}
/* The steps on the floor: each its frames, then the next animation. */
static bool appear_step(PlayerWork* p)
{
    pl_char_move(p);
    p->pos[1] += p->spd[1];
    if (--p->timer > 0) return false;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    return true;
}
static void appear_land(PlayerWork* p, const Pl2eRow* r)
{
    if (!appear_step(p)) return;
    p->timer = 8;
    pl_char_set(p, PL2E_SET_APPEAR, PL2E_AP_LAND);
    effect(p, r, r->ef_appear_gr, 0);
}
static void appear_rise(PlayerWork* p, const Pl2eRow*)
{
    if (!appear_step(p)) return;
    p->timer = 8;
    pl_char_set(p, PL2E_SET_APPEAR, PL2E_AP_RISE);
}
static void appear_stand(PlayerWork* p, const Pl2eRow* r)
{
    if (!appear_step(p)) return;
    p->timer = 10;
    pl_char_set(p, PL2E_SET_APPEAR, PL2E_AP_STAND);
    if (r->voice_stand) pl_voice_req(p, r->voice_stand);
}
/* The hop with the flying companion; with none made, nothing is left for the ground one to
   wait for. */
static void appear_hop(PlayerWork* p, const Pl2eRow* r)
{
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    p->spd[1] = 17.142857f;
    p->acc[1] = -1.0714285f;
    pl_char_set(p, PL2E_SET_APPEAR, PL2E_AP_HOP);
    if (!effect(p, r, r->ef_appear, 0)) local(p)->appear_done = 1;
}
static void appear_end(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return;
    if (r->land_se) fall_se_req(p);
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    p->routine_no[1]++;
    pl_land_ef_set(p);
}
static void appear_over(PlayerWork* p, const Pl2eRow*)
{
    p->routine_no[1]++;
}
static RowFn* const appear_jmp[] = {appear_init,  appear_fall, appear_land, appear_rise,
                                    appear_stand, appear_hop,  appear_end};
s32 pl2e_appear(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_over)(p, r);
    return 0;
}

/* ---- the win poses: a knock-out win one of two by the game's random numbers ----------------- */
static void win_pose(PlayerWork* p, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->anim_no = no;
        pl_char_set(p, PL2E_SET_WIN, no);
        return;
    }
    pl_char_move(p);
}
static void win_time_ko(PlayerWork* p)
{
    win_pose(p, p->routine_no[2] == 0 ? static_cast<u8>(Rnd() & 1) : 0);
}
static void win_time(PlayerWork* p)
{
    win_pose(p, PL2E_WIN_0);
}
static void lose_time_ko(PlayerWork* p)
{
    win_pose(p, PL2E_WIN_LOSE);
}
static ChrFn* const win_jmp[] = {win_time_ko, lose_time_ko, win_time, lose_time_ko, lose_time_ko};
s32 pl2e_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    CHR_PICK_DATA(win_jmp, p->param, win_time)(p);
    return 0;
}

static s32 pl2e_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl2e_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl2e_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &pl2e_t_kick_row);
}

static s32 pl2e_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl2e_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl2e_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws: the heavy punch and kick standing, the heavy punch in the air --------------------
 */
enum { TH_KICK = 0, TH_AIR = 1, TH_PUNCH = 2, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_PUNCH, 0.0f},
    {0, 1, TH_KICK, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
PlayerWork* pl2e_catch_ck(PlayerWork* p)
{
    if (p->posture == 1 || p->posture == 3) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* Only the thrower turns round, with the lever back; the victim's facing is set as it is
   let go. */
void pl2e_catch_set(PlayerWork* p, PlayerWork*)
{
    const u8 kind = p->throw_attr & 0x3F;
    p->routine_no[2] = p->routine_no[3] = 0;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    if (p->dir & 1) {
        chr_turn(p);
    }
    p->catch_cnt = 10;
    chr_speeds_clr(p);
    if (kind == TH_KICK) {
        pl_char_set(p, PL2E_SET_THROW, PL2E_TH_KICK);
        p->spd[0] = chr_fwd(p, 10.0f);
        p->acc[0] = chr_fwd(p, 0.41666666f);
    } else if (kind == TH_AIR) {
        pl_char_set(p, PL2E_SET_THROW, PL2E_TH_AIR_P);
    } else {
        pl_char_set(p, PL2E_SET_THROW, PL2E_TH_NML_P);
        p->timer = 60;
    }
    static const f32 ofs[2] = {-58.333332f, 135.0f};
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}

/* The throw's frame signals: bit 1 lets the victim go (blown away, facing the thrower), bit 0
   makes the throw's blast. 1 when the victim was let go. */
static bool throw_sig(PlayerWork* p, const Pl2eRow* r, u8 atck, u8 blast)
{
    bool went = false;
    if (p->frame.flag & 0x02) {
        if (PlayerWork* v = chr_victim(p)) {
            chr_let_go(p, v, 1, atck);
            v->face = static_cast<u8>(p->face ^ 1);
            v->facing = static_cast<s16>(v->face);
            p->atck_no = atck;
            went = true;
        }
    }
    if (p->frame.flag & 0x01) r->shot(p, K5_HIT, blast);
    p->frame.flag = 0;
    return went;
}
/* The kick throw: dragged forward on the frames without a flag until either fighter meets
   a screen edge (the animation's end stands for one), then thrown with the row's quake. */
static void nml_k_drag(PlayerWork* p, const Pl2eRow*)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 0) chr_motion_x(p);
    const PlayerWork* v = chr_victim(p);
    if (!p->wall_hit && !(v && v->wall_hit) && !(moved & 0x80)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    p->timer = 56;
    pl_char_set(p, PL2E_SET_THROW, PL2E_TH_KICK_THROW);
}
static void nml_k_throw(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    if (throw_sig(p, r, PL2E_ATCK_THROW_K, 9) && r->throw_quake) {
        scr_quake_set(r->throw_quake);
    }
    if (--p->timer <= 0) pl_stand_ret(p);
}
static RowFn* const nml_k_jmp[] = {nml_k_drag, nml_k_throw};
static void nml_k_catch(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(nml_k_jmp, p->routine_no[2], nml_k_throw)(p, r);
}
static void jump_p_catch(PlayerWork* p, const Pl2eRow* r)
{
    const u8 moved = pl_char_move(p);
    throw_sig(p, r, PL2E_ATCK_THROW_AIR, 7);
    if (moved & 0x80) pl_jump_ret(p);
}
static void nml_p_catch(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    throw_sig(p, r, PL2E_ATCK_THROW_P, 9);
    if (--p->timer <= 0) pl_stand_ret(p);
}
static RowFn* const catch_jmp[TH_KINDS] = {nml_k_catch, jump_p_catch, nml_p_catch};
s32 pl2e_catch(PlayerWork* p, const Pl2eRow* r)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, chr_neutral_l<const Pl2eRow>)(p, r);
    return 0;
}

static void pl2e_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------
   A special's start: its phase on, the gauge (not the hypers, the flight, the taunt or the
   snapback), facing the opponent, the colour reset, the start flash on the ground, no motion,
   on the floor in its posture on the ground, its attack armed and its animation; the next
   phase runs in the same frame. */
enum { ST_GAUGE = 0x01, ST_GROUND = 0x02, ST_CROUCH = 0x04 };
static void sp_start(PlayerWork* p, u8* phase, u8 rule, u8 atck, u8 set, u8 no)
{
    (*phase)++;
    if (rule & ST_GAUGE) pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_color_set(p, 0);
    if (rule & ST_GROUND) pl_sp_ef_set(p);
    chr_speeds_clr(p);
    if (rule & ST_GROUND) chr_land(p, (rule & ST_CROUCH) ? 1 : 0, LAND_BARE);
    chr_arm(p, atck);
    pl_char_set(p, set, no);
}
/* The first frame's flag, signed, as a count; the flag cleared. */
static void count_from_flag(PlayerWork* p)
{
    p->timer2 = static_cast<s8>(p->frame.flag);
    p->frame.flag = 0;
}

/* The cannons: standing, in the air sinking, crouching; a burst of 3 (light) or 5 (heavy)
   shells four frames apart while the first frame's count runs. */
struct CannonRow {
    u8 rule;    /* ST_ of the start */
    u8 no, end; /* the animations, the strength added */
    u8 shell;   /* the shells' variant */
    bool air;
};
static const CannonRow cannon_rows[3] = {
    {ST_GAUGE | ST_GROUND, PL2E_SP_CANNON, PL2E_SP_CANNON_END, 0, false},
    {ST_GAUGE, PL2E_SP_CANNON_J, PL2E_SP_CANNON_J_END, 1, true},
    {ST_GAUGE | ST_GROUND | ST_CROUCH, PL2E_SP_CCANNON, PL2E_SP_CCANNON_END, 2, false},
};
/* Unless flying the fighter sinks, never below its floor. */
void cannon_fall(PlayerWork* p)
{
    if (!p->fly) {
        p->pos[1] += p->spd[1];
        p->spd[1] += p->acc[1];
    }
    if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
}
static void cannon_init(PlayerWork* p, const CannonRow& r, u8* phase)
{
    const u8 lv = chr_sw_lv(p);
    sp_start(p, phase, r.rule, PL2E_ATCK_CANNON, PL2E_SET_SPEC, static_cast<u8>(r.no + lv));
    if (r.air) {
        p->spd[1] = -2.142857f;
        p->acc[1] = 0.0f;
    }
    local(p)->shot_cnt = lv ? 5 : 3;
    count_from_flag(p);
}
static void cannon_move(PlayerWork* p, u8* phase)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    (*phase)++;
    p->timer = 0;
    p->sp_window = 16;
}
/* One shell at once, then one every fourth frame; the count at or below 0 ends the burst. */
static void cannon_shot(PlayerWork* p, const CannonRow& r, u8* phase)
{
    pl_char_move(p);
    Local* l = local(p);
    if (l->shot_cnt) {
        if (p->timer == 0) {
            p->timer = 3;
            shl2e_05_set(p, K5_SHELL, r.shell);
            l->shot_cnt--;
        } else {
            p->timer--;
        }
    }
    if (--p->timer2 > 0) return;
    (*phase)++;
    pl_char_set(p, PL2E_SET_SPEC, static_cast<u8>(r.end + chr_sw_lv(p)));
}
static void cannon_end(PlayerWork* p, const CannonRow& r)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (r.air)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
static void cannon_run(PlayerWork* p, const CannonRow& r, u8* phase)
{
    if (r.air) cannon_fall(p);
    switch (*phase) {
    case 0:
        cannon_init(p, r, phase);
        [[fallthrough]];
    case 1:
        cannon_move(p, phase);
        break;
    case 2:
        cannon_shot(p, r, phase);
        break;
    case 3:
        cannon_end(p, r);
        break;
    default:
        chr_index_fault("cannon_jmp", *phase, 4, true);
        chr_neutral(p);
        break;
    }
}
static void sp_cannon(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0 && p->posture == 2) p->routine_no[2] = 1;
    cannon_run(p, cannon_rows[p->routine_no[2] ? 1 : 0], &p->routine_no[3]);
}
static void sp_ccannon(PlayerWork* p)
{
    cannon_run(p, cannon_rows[2], &p->routine_no[2]);
}

/* The repulsor: four blasts 8 (light) or 12 (heavy) frames apart, then 40 frames held. */
static void repulsor_move(PlayerWork* p, const Pl2eRow* r);
static void repulsor_init(PlayerWork* p, const Pl2eRow* r)
{
    const u8 lv = chr_sw_lv(p);
    sp_start(p, &p->routine_no[2], ST_GAUGE | ST_GROUND, r->atck_repulsor, PL2E_SET_SPEC,
             static_cast<u8>(r->no_repulsor + lv));
    if (r->voice_repulsor) pl_voice_req(p, r->voice_repulsor);
    p->timer = 4;
    p->timer2 = lv ? 12 : 8;
    p->param2 = 0;
    repulsor_move(p, r);
}
static void repulsor_move(PlayerWork* p, const Pl2eRow* r)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_SPEC, r->no_repulsor_shot);
}
static void repulsor_shot(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    if (--p->timer2 > 0) return;
    r->blast(p, 0, p->param2 & 3);
    p->param2++;
    p->timer2 = chr_sw_lv(p) ? 12 : 8;
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->timer = 40;
}
static void repulsor_wait(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_SPEC, r->no_repulsor_end);
}
static void repulsor_end(PlayerWork* p, const Pl2eRow*)
{
    chr_play_stand(p);
}
static RowFn* const repulsor_jmp[] = {repulsor_init, repulsor_move, repulsor_shot, repulsor_wait,
                                      repulsor_end};
void sp_repulsor(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(repulsor_jmp, p->routine_no[2], chr_stand_l<const Pl2eRow>)(p, r);
}

/* The bomb: two on each flag on the ground; in the air, hanging still, the flashes on bit 1
   and the bombs on bit 0. */
static void bombs(PlayerWork* p, const Pl2eRow* r)
{
    r->bomb(p, 0, 0);
    r->bomb(p, 0, 1);
}
static void bomb_move(PlayerWork* p, const Pl2eRow* r)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) bombs(p, r);
    if (moved & 0x80) pl_stand_ret(p);
}
static void bomb_air_move(PlayerWork* p, const Pl2eRow* r)
{
    const u8 moved = pl_char_move(p);
    const u8 f = p->frame.flag;
    if (f & 0x02) {
        effect(p, r, r->ef_bomb, 0);
        effect(p, r, r->ef_bomb, 1);
    }
    if (f & 0x01) bombs(p, r);
    if (f & 0x03) p->frame.flag = static_cast<u8>(f & ~0x03);
    if (moved & 0x80) pl_jump_ret(p);
}
void sp_bomb(PlayerWork* p, const Pl2eRow* r)
{
    if (p->routine_no[2] == 0 && p->routine_no[3] == 0 && p->posture == 2) p->routine_no[2] = 1;
    const bool air = p->routine_no[2] != 0;
    if (p->routine_no[3] == 0)
        sp_start(p, &p->routine_no[3], air ? ST_GAUGE : ST_GAUGE | ST_GROUND, r->atck_bomb,
                 PL2E_SET_SPEC, air ? r->no_bomb_j : r->no_bomb);
    if (air)
        bomb_air_move(p, r);
    else
        bomb_move(p, r);
}

void sp_chouhatsu(PlayerWork* p, const Pl2eRow* r)
{
    if (p->routine_no[2] == 0) {
        pl_dir_set(p);
        pl_color_set(p, 0);
    }
    chr_sp_taunt(p, r->taunt);
}

/* Flight: the command switches it on and off; a rise, then the jets and the ground glow, and
   the engine's flight action takes over. */
static void fly_move(PlayerWork* p, const Pl2eRow* r)
{
    p->pos[1] += p->spd[1];
    p->spd[1] += p->acc[1];
    if (!(pl_char_move(p) & 0x80)) return;
    effect(p, r, r->ef_fly, 0);
    effect(p, r, r->ef_fly_gr, 0);
    p->spd[1] = p->acc[1] = 0.0f;
    pl_stand_ret(p);
}
static void fly_init(PlayerWork* p, const Pl2eRow* r)
{
    if (p->fly) {
        fly_end(p);
        return;
    }
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    if (p->posture != 2) pl_sp_ef_set(p);
    p->fly = 1;
    local(p)->fly_time = FLY_TIME;
    p->posture = 2;
    p->sjump = 0;
    p->air_act_used = 0;
    p->wall_jump_cnt = 0;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.26785713f;
    pl_char_set(p, PL2E_SET_FLY, 0);
    fly_move(p, r);
}
static RowFn* const fly_jmp[] = {fly_init, fly_move};
void sp_fly(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(fly_jmp, p->routine_no[2], chr_neutral_l<const Pl2eRow>)(p, r);
}

/* ---- hypers ---------------------------------------------------------------------------------- */

/* The delayed hyper's window kept, or closed for any other entry. */
static void hyper_keep_dly(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
static void hyper_start(PlayerWork* p, u8 atck, u8 no)
{
    chr_delay_freeze(p);
    sp_start(p, &p->routine_no[2], ST_GROUND, atck, PL2E_SET_HYPER, no);
}
static void hyper_out(PlayerWork* p)
{
    chr_hyper_close(p);
    pl_stand_ret(p);
}

/* The proton cannon: the barrel drops onto the shoulder, the emitter fires for 120 frames,
   the barrel lifts off. Either refused by the pool ends the move at once. */
static void proton_move(PlayerWork* p, const Pl2eRow* r);
static void proton_init(PlayerWork* p, const Pl2eRow* r)
{
    Local* l = local(p);
    hyper_start(p, r->atck_proton, r->no_proton);
    l->proton_ready = l->proton_stop = 0;
    p->routine_no[3] = 0;
    proton_move(p, r);
}
static void proton_move(PlayerWork* p, const Pl2eRow* r)
{
    hyper_keep_dly(p);
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0 && chr_sig_or_end(&p->frame.flag, moved)) {
        p->routine_no[3] = 1;
        if (!r->barrel(p, 0, 0)) {
            hyper_out(p);
            return;
        }
    }
    if (!local(p)->proton_ready) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_HYPER, r->no_proton_fire);
}
static void proton_shot(PlayerWork* p, const Pl2eRow* r)
{
    hyper_keep_dly(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x02) {
        p->frame.flag = static_cast<u8>(p->frame.flag & ~0x02);
    } else if (!(moved & 0x80)) {
        return;
    }
    p->routine_no[2]++;
    p->timer = 120;
    p->timer2 = 0;
    if (!r->cannon(p, 0, 0)) {
        hyper_out(p);
        return;
    }
    chr_freeze_clr(p);
    chr_hyper_start(p, -163.33333f, 207.85713f, 1);
}
static void proton_hold(PlayerWork* p, const Pl2eRow*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->timer = 10;
    local(p)->proton_stop = 1;
    chr_hyper_close(p);
}
static void proton_wait(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_HYPER, r->no_proton_end);
    r->barrel(p, 1, 0);
}
static void hyper_end(PlayerWork* p)
{
    chr_play_stand(p);
}
template <ChrFn* F> static void no_row(PlayerWork* p, const Pl2eRow*)
{
    F(p);
}
static RowFn* const proton_jmp[] = {proton_init, proton_move, proton_shot,
                                    proton_hold, proton_wait, no_row<hyper_end>};
void sp_proton(PlayerWork* p, const Pl2eRow* r)
{
    CHR_PICK(proton_jmp, p->routine_no[2], no_row<hyper_out>)(p, r);
}

/* The missile barrage: twelve missiles four frames apart, the exhaust column on each flag. */
static void destroyer_move(PlayerWork* p);
static void destroyer_init(PlayerWork* p)
{
    hyper_start(p, PL2E_ATCK_DESTROYER, PL2E_HY_DESTROYER);
    destroyer_move(p);
}
static void destroyer_move(PlayerWork* p)
{
    hyper_keep_dly(p);
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = 48;
    chr_freeze_clr(p);
    chr_hyper_start(p, 0.0f, 158.57143f, 1);
}
static void destroyer_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    if ((p->timer & 3) == 0) shl2e_05_set(p, K5_MISSILE, (p->timer / 4) & 1);
    pl_char_move(p);
    if (chr_sig(p)) {
        pl_se_req(p, 0x4C);
        for (s32 i = 0; i < 10; i++) pls2e_00_make(p, EF_EXHAUST, i);
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    p->timer = 64;
}
static void destroyer_hold(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_HYPER, PL2E_HY_DESTROYER_END);
    chr_hyper_close(p);
}
static ChrFn* const destroyer_jmp[] = {destroyer_init, destroyer_move, destroyer_shot,
                                       destroyer_hold, hyper_end};
static void sp_destroyer(PlayerWork* p)
{
    CHR_PICK(destroyer_jmp, p->routine_no[2], hyper_out)(p);
}

/* The snapback: 41 frames of its first animation (its blast on bit 0, the flash on bit 1 once
   a snapback: routine byte 3 marks it), then the second to its end. */
static void snapback_move(PlayerWork* p, const Pl2eRow* r)
{
    pl_char_move(p);
    const u8 f = p->frame.flag;
    p->frame.flag = static_cast<u8>(f & ~0x03);
    if (f & 0x01) r->shot(p, K5_HIT, 8);
    if ((f & 0x02) && !p->routine_no[3]) {
        p->routine_no[3] = 1;
        if (!chr_snap_start(p, r->snap->ofs[0], r->snap->ofs[1])) return;
    }
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2E_SET_SPEC, r->no_snap_end);
}
void sp_snapback(PlayerWork* p, const Pl2eRow* r)
{
    if (p->routine_no[2] == 0) {
        chr_snapback_init(p, r->snap);
        p->timer = 40;
        return;
    }
    if (p->routine_no[2] == 1) {
        snapback_move(p, r);
        return;
    }
    chr_play_stand(p);
}
} /* namespace pl2e */

void pl2e_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2e::pl2e_tbl);
}
} /* namespace GAME_NS */
