/* Character 0x08's move file: its handler table, its commands and the order it checks them
   in, the per-frame hook (the translucent palette rows and the spin's restart), its normal
   attacks with the three heavy standing kicks, launcher, dashes, entrance, win poses, throws
   and team slots, then its special moves and hypers in their special-move order. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl08.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl08 {
static s32 pl08_main(PlayerWork* p);
static s32 pl08_com_ck(PlayerWork* p);
static s32 pl08_atck_set(PlayerWork* p);
static s32 pl08_atck(PlayerWork* p);
static s32 pl08_dash(PlayerWork* p);
static s32 pl08_noki(PlayerWork* p);
static s32 pl08_appear(PlayerWork* p);
static s32 pl08_win(PlayerWork* p);
static s32 pl08_sp_atck(PlayerWork* p);
static PlayerWork* pl08_catch_ck(PlayerWork* p);
static void pl08_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl08_catch(PlayerWork* p);
static void pl08_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl08_delay_ck(PlayerWork* p);
static s32 pl08_t_kick(PlayerWork* p);
static s32 pl08_upper(PlayerWork* p);
static s32 pl08_sp_unison(PlayerWork* p);
static s32 pl08_sp_assist(PlayerWork* p);
static s32 pl08_sp_zero(PlayerWork* p);

static PlTblFn* const pl08_tbl[PLT_USED] = {
    PLT_FN(pl08_main),      /*  0 */
    PLT_FN(pl08_com_ck),    /*  1 */
    PLT_FN(pl08_atck_set),  /*  2 */
    PLT_FN(pl08_atck),      /*  3 */
    PLT_FN(pl08_dash),      /*  4 */
    PLT_FN(pl08_noki),      /*  5 */
    PLT_FN(pl08_appear),    /*  6 */
    PLT_FN(pl08_win),       /*  7 */
    PLT_FN(pl08_sp_atck),   /*  8 */
    PLT_FN(pl08_catch_ck),  /*  9 */
    PLT_FN(pl08_catch_set), /* 10 */
    PLT_FN(pl08_catch),     /* 11 */
    PLT_FN(pl08_hold),      /* 12 */
    PLT_FN(pl08_delay_ck),  /* 13 */
    PLT_FN(pl08_t_kick),    /* 14 */
    PLT_FN(pl08_upper),     /* 15 */
    PLT_FN(pl08_sp_unison), /* 16 pl08_sp_unison */
    PLT_FN(pl08_sp_unison), /* 17 pl08_sp_gattai: the same */
    PLT_FN(pl08_sp_assist), /* 18 */
    PLT_FN(pl08_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static constexpr u8 SE_LAND = 52;
static constexpr u16 ANY_BUTTON = 0x0360; /* either punch, either kick */
static constexpr f32 DASH_TOP = 896.0f;   /* a dash keeps at most this far above the floor */

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k + 1 (state 0 is not used). */
static constexpr auto com_blast = com_nml(3, 0, SP_BLAST, {C_D, C_DF, C_F, C_P});
static constexpr auto com_spin = com_nml(3, 0, SP_SPIN, {C_D, C_DF, C_F, C_K});
static constexpr auto com_butterfly =
    com_nml(3, COM_ALL | COM_HYPER, SP_BUTTERFLY, {C_D, C_DB, C_B, C_K});
static constexpr auto com_thrust =
    com_nml(3, COM_ALL | COM_HYPER, SP_THRUST, {C_D, C_DF, C_F, C_P});
static constexpr auto com_ninjitsu =
    com_nml(5, 0, SP_NINJITSU, {C_F, C_DF, C_D, C_DB, C_B, ANY_BUTTON});
static constexpr auto com_maelstrom =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_MAELSTROM, {C_D, C_DF, C_F, C_K});
static constexpr auto com_leap = com_seq(2, COM_GROUND, SP_LEAP, {C_LP, C_B, C_HK});
static_assert(sizeof com_ninjitsu == 20 && sizeof com_leap == 14);
/* Kept with the file's definitions; no check reads them. */
[[maybe_unused]] static constexpr auto com_chouhatsu =
    com_nml(3, COM_GROUND, SP_CHOUHATSU, {C_D, 0, C_D, C_K});
[[maybe_unused]] static constexpr auto com_leap_2 =
    com_seq(4, COM_GROUND, SP_LEAP, {C_LP, C_LP, C_HP, C_B, C_HK});
enum {
    ST_BLAST = 1,
    ST_SPIN,
    ST_BUTTERFLY,
    ST_THRUST,
    ST_NINJITSU,
    ST_MAELSTROM,
    ST_LEAP,
};

/* In a normal jump a move is refused once the jump's air move is used. */
static bool air_ok(const PlayerWork* p)
{
    return !(p->posture == 2 && !p->sjump && p->air_act_used);
}
/* The thrust's and vanish's air rule: refused while the air move is used, in a super jump
   too; a normal jump uses it. */
static bool air_ok_any(PlayerWork* p)
{
    if (p->posture != 2) return true;
    if (p->air_act_used) return false;
    if (!p->sjump) p->air_act_used = 1;
    return true;
}
/* A CPU's lever is its request's. */
static u16 input_lever(const PlayerWork* p)
{
    return p->cpu ? p->req_lever : p->atck_lever;
}

static s32 heavy_cond(PlayerWork* p)
{
    if (!air_ok(p)) return CK_REFUSE;
    p->sw_lv = 1;
    return CK_GO;
}
static s32 maelstrom_cond(PlayerWork* p)
{
    p->sw_lv = 1;
    return CK_GO;
}
static s32 thrust_cond(PlayerWork* p)
{
    if (!air_ok_any(p)) return CK_REFUSE;
    p->sw_lv = 1;
    local(p)->lever = input_lever(p);
    return CK_GO;
}
/* One blast on screen. */
static s32 blast_cond(PlayerWork* p)
{
    return local(p)->blast ? CK_REFUSE : CK_GO;
}
static s32 spin_cond(PlayerWork* p)
{
    if (!air_ok(p)) return CK_REFUSE;
    local(p)->spin_restart = 1;
    return CK_GO;
}
/* The button picks the corner: light punch 0, heavy punch 1, light kick 2, heavy kick 3. */
static s32 ninjitsu_cond(PlayerWork* p)
{
    if (!air_ok_any(p)) return CK_REFUSE;
    com_sw_set(p, pl_com_st(p, ST_NINJITSU));
    p->sw_lv = (u8)(p->sw_lv + 2 * p->atck_kick);
    local(p)->lever = input_lever(p);
    return CK_GO;
}
static s32 leap_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_LEAP));
    p->sw_lv = 1;
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_butterfly, ST_BUTTERFLY, SP_BUTTERFLY, SP_BUTTERFLY, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP, heavy_cond},
    {com_nml_ck, &com_maelstrom, ST_MAELSTROM, SP_MAELSTROM, SP_MAELSTROM, ACT_HYPER, 1, 0,
     maelstrom_cond},
    {com_nml_ck, &com_thrust, ST_THRUST, SP_THRUST, SP_THRUST, ACT_HYPER, 1, 0, thrust_cond},
    {com_nml_ck, &com_blast, ST_BLAST, SP_BLAST, SP_BLAST, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, blast_cond},
    {com_nml_ck, &com_spin, ST_SPIN, SP_SPIN, SP_SPIN, ACT_SPECIAL, 0, ROW_ONCE_A_JUMP | ROW_SW_SET,
     spin_cond},
    {com_nml_ck, &com_ninjitsu, ST_NINJITSU, SP_NINJITSU, SP_NINJITSU, ACT_HYPER, 0, 0,
     ninjitsu_cond},
    {com_seq_ck, &com_leap, ST_LEAP, SP_LEAP, SP_LEAP, ACT_SPECIAL, 0, 0, leap_cond},
};

/* The thrust's air rule without its use: the delayed check only stores the move. */
static s32 thrust_delay_cond(PlayerWork* p)
{
    return (p->posture == 2 && p->air_act_used) ? CK_REFUSE : CK_GO;
}
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_thrust, ST_THRUST, SP_THRUST, SP_THRUST, ACT_HYPER, 1, 0, thrust_delay_cond},
    {com_nml_ck, &com_maelstrom, ST_MAELSTROM, SP_MAELSTROM, SP_MAELSTROM, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_butterfly, ST_BUTTERFLY, SP_BUTTERFLY, SP_BUTTERFLY, ACT_HYPER, 1, 0,
     nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL08_SET_CMD, PL08_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* The snapback (sp 8): a sound and a voice on each cue of frame byte 0. */
static void snap_cue(PlayerWork* p)
{
    if (!chr_cue(p)) return;
    pl_se_req(p, 22);
    pl_voice_req(p, 32);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL08_ATCK_SNAPBACK,
                             PL08_SET_SPEC,
                             PL08_SP_SNAPBACK,
                             {0.0f, 171.42856f},
                             0.0f,
                             SNAP_COLOR,
                             0,
                             chr_sig,
                             snap_cue};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}

/* ---- tables -------------------------------------------------------------------------------- */

static void sk_heavy(PlayerWork* p);
static void jk_heavy(PlayerWork* p);

/* The heavy standing kick by the lever held (back, forward) and the heavy jump kick with up
   held. */
static const ChrNmlLever nml_lever[] = {
    {NML_STAND,
     1,
     2,
     C_B,
     {PL08_SET_STAND_K, PL08_SK_BACK, PL08_ATCK_SK_BACK, HK_TBL, 0, 0, sk_heavy}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL08_SET_STAND_K, PL08_SK_FWD, PL08_ATCK_SK_FWD, HK_TBL, 0, 0, sk_heavy}},
    {NML_JUMP, 1, 2, C_U, {PL08_SET_JUMP_K, PL08_JK_UP, PL08_ATCK_JK_UP, HK_TBL, 0, 0, nullptr}},
};

static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.row[NML_STAND][1][2].move = sk_heavy;
    t.row[NML_JUMP][1][2].move = jk_heavy;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The normals' voices by stance, button and strength (0 none); the jumping heavy punch has a
   second one. */
static const u8 nml_voice[NML_STANCES][2][3] = {
    {{3, 4, 32}, {0, 3, 4}},
    {{3, 4, 32}, {0, 0, 0}},
    {{0, 3, 4}, {3, 4, 4}},
};

static const ChrTeam unison_team = {{SP_MAELSTROM, SP_BUTTERFLY, SP_THRUST}, {0xFF, 0xFF, 0xFF}};
static const ChrTeam assist_team = {{0xFF, 0xFF, 0xFF}, {SP_SPIN, SP_BLAST, SP_BLAST}};
static const ChrTeam zero_team = {{0xFF, 0xFF, 0xFF}, {SP_SPIN, SP_BLAST, SP_SPIN}};

static const ChrTKick t_kick = {30.0f,        4.2857141f,      PL_GRAVITY,   PL08_ATCK_T_KICK,
                                PL08_SET_CMD, PL08_CMD_T_KICK, PL08_SET_CMD, PL08_CMD_T_KICK_LAND};

/* The spin's attack by its action flag + 2 x sw_lv. */
static const u8 pl08_spin_atck_tbl[6] = {64, 65, 68, 69, 66, 67};
/* By sw_lv: x speed and acceleration (toward the facing side), y speed and acceleration. */
static const f32 pl08_spin_spd[2][4] = {
    {7.5f, 0.20833333f, 1.0714285f, -0.06696428f},
    {-0.8333333f, -0.00040690103f, 19.285713f, -1.0714285f},
};
/* By direction number. */
static const u8 pl08_thrust_atck_tbl[16] = {56, 56, 52, 56, 54, 55, 53, 56,
                                            50, 57, 51, 56, 56, 56, 56, 56};
static const u32 pl08_thrust_char_tbl[16] = {29, 27, 23, 23, 29, 28, 30, 23,
                                             25, 26, 24, 23, 23, 23, 23, 23};
static const u8 pl08_thrust_dir_tbl[16] = {29, 16, 0, 0, 29, 26, 30, 0, 29, 26, 30, 0, 0, 0, 0, 0};
static const u8 pl08_thrust_ang_tbl[16] = {0, 16, 0, 0, 8, 12, 4, 0, 24, 20, 28, 0, 0, 0, 0, 0};
/* The decoys' corners by the true copy's. */
static const u8 pl08_ninjitsu_lv_tbl[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
static const u32 pl08_ninjitsu_char_tbl[16] = {40, 38, 34, 40, 40, 39, 41, 40,
                                               36, 37, 35, 38, 38, 38, 38, 38};
static const u8 pl08_ninjitsu_atck_tbl[16] = {70, 70, 72, 70, 74, 75, 73, 70,
                                              70, 77, 71, 70, 70, 70, 70, 70};

static void sp_blast(PlayerWork* p);
static void sp_spin(PlayerWork* p);
static void sp_butterfly(PlayerWork* p);
static void sp_thrust(PlayerWork* p);
static void sp_ninjitsu(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_maelstrom(PlayerWork* p);
static void sp_leap(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const sp_atck_jmp[SP_COUNT] = {
    sp_blast,     /* 0 */
    sp_spin,      /* 1 */
    sp_butterfly, /* 2 */
    sp_thrust,    /* 3 */
    sp_ninjitsu,  /* 4 */
    sp_chouhatsu, /* 5 */
    sp_maelstrom, /* 6 */
    sp_leap,      /* 7 */
    sp_snapback,  /* 8 */
};

/* ---- the per-frame hook -------------------------------------------------------------------- */

/* The two palette rows after the player's own, made translucent once for the copies and
   afterimages. */
static void shadow_col_set(PlayerWork* p)
{
    const s32 row = p->pal_no + 1;
    if (row < 0 || row >= COL_WORK_MAX) return;
    if ((col_work[row].col[1] >> 12) == 0xC) return;
    local(p)->shadow = 1;
    for (s32 r = row; r < row + 2 && r < COL_WORK_MAX; r++) {
        col_work[r].flag = 1;
        for (int c = 1; c < 16; c++)
            col_work[r].col[c] = (u16)((col_work[r].col[c] & 0x0FFF) | 0xC000);
    }
}

enum { SPIN_MOVE = 2 };
static void spin_init(PlayerWork* p);

/* A heavy press while the spin rises starts it again, as many times as it allows. */
static void spin_restart(PlayerWork* p)
{
    Local* l = local(p);
    if (p->act != ACT_SPECIAL || p->sp_no != SP_SPIN || p->routine_no[2] != SPIN_MOVE) return;
    if (p->routine_no[1] != 0 || l->spin_restart == 0 || !(p->sw_now & ANY_BUTTON)) return;
    com_sw_set(p, pl_com_st(p, ST_SPIN));
    if (p->sw_lv != 1) return;
    chr_speeds_clr(p);
    l->spin_restart--;
    p->routine_no[2] = 0;
}

static s32 pl08_main(PlayerWork* p)
{
    shadow_col_set(p);
    spin_restart(p);
    return 0;
}

/* The team checks (a variable counter's spin with its restart), the rows, the tail checks. */
static s32 pl08_com_ck(PlayerWork* p)
{
    if (pl_v_combi_ck(p, REQ_V_COMBI) || pl_assist_ck(p, REQ_ASSIST) || pl_change_ck(p, REQ_CHANGE))
        return 1;
    if (pl_vcounter_ck(p, REQ_VCOUNTER)) {
        if (p->assist_type != 1) local(p)->spin_restart = 1;
        return 1;
    }
    for (const ChrComRow& r : com_rows)
        if (chr_row_ck(p, &r)) return 1;
    if (chouhatsu_ck(p) || snapback_ck(p)) return 1;
    pl_dash_ck(p);
    return pl_sjump_ck(p);
}

static PlayerWork* pl08_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

static s32 pl08_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK) return 0;
    const bool jump = p->atck_type == 1 || p->atck_type == 2;
    const u8 stance = jump ? NML_JUMP : p->posture == 1 ? NML_CROUCH : NML_STAND;
    const u8 s = p->strength < 3 ? p->strength : 0;
    if (const u8 v = nml_voice[stance][p->atck_kick ? 1 : 0][s]) pl_voice_req(p, v);
    if (stance == NML_JUMP && !p->atck_kick && s == 2) pl_voice_req(p, 32);
    if (p->anim_set != PL08_SET_STAND_K) return 0;
    if (p->anim_no == PL08_SK_BACK) {
        p->routine_no[3] = 1;
        p->pos[0] -= chr_fwd(p, 40.0f);
        p->pos[1] += 66.428566f;
        p->spd[0] = chr_fwd(p, -5.0f);
        p->acc[0] = chr_fwd(p, 0.104166664f);
        p->spd[1] = 15.0f;
        p->acc[1] = -1.7410713f;
    } else if (p->anim_no == PL08_SK_FWD) {
        p->routine_no[3] = 2;
        p->spd[0] = chr_fwd(p, 5.833333f);
        p->acc[0] = chr_fwd(p, -0.052083332f);
        p->spd[1] = 10.714285f;
        p->acc[1] = PL_GRAVITY;
    } else if (p->anim_no == 2) {
        chr_speeds_clr(p);
    }
    return 0;
}

static s32 pl08_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* Landing during a heavy kick: on the floor, the rest of the animation a record a frame. */
static bool sk_floor(PlayerWork* p, bool both)
{
    if (p->pos[1] > p->floor_y) return false;
    p->pos[1] = p->floor_y;
    p->frame.time = 1;
    if (both)
        chr_speeds_clr(p);
    else
        p->spd[1] = p->acc[1] = 0.0f;
    pl_se_req(p, SE_LAND);
    return true;
}

/* The heavy standing kicks by routine byte 3: 0 plain, 1 the back flip, 2 the forward hop,
   3 the back flip's landing with its forward dash on a signal while forward is held. */
static void sk_heavy(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 1:
        sk_floor(p, false);
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = 3;
        chr_speeds_clr(p);
        pl_char_set(p, PL08_SET_STAND_K, PL08_SK_BACK_LAND);
        pl_voice_req(p, 3);
        pl_se_req(p, 22);
        return;
    case 2:
        sk_floor(p, true);
        if (pl_char_move(p) & 0x80) chr_stand_stop(p);
        return;
    case 3: {
        const u8 moved = pl_char_move(p);
        if (p->anim_no == PL08_SK_BACK_DASH) {
            p->push_off = 1;
        } else if (p->frame.flag == 2 && (p->sw_mnow & C_F)) {
            p->frame.flag = 0;
            p->spd[0] = chr_fwd(p, 18.333332f);
            p->acc[0] = chr_fwd(p, -0.5208333f);
            p->pos[0] += chr_fwd(p, 120.0f);
            pl_se_req(p, 22);
            pl_char_set(p, PL08_SET_STAND_K, PL08_SK_BACK_DASH);
            return;
        }
        if (moved & 0x80) chr_stand_stop(p);
        return;
    }
    default:
        chr_speeds_clr(p);
        chr_play_stand(p);
        return;
    }
}

/* The heavy jump kick strikes again on flag 1 and ends only when its animation ends after a
   frame whose flag had bit 7 (routine byte 3 keeps the previous flag); else it lasts until
   the landing. */
static void jk_heavy(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if ((moved & 0x80) && (p->routine_no[3] & 0x80)) {
        pl_jump_ret(p);
        return;
    }
    p->routine_no[3] = p->frame.flag;
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        chr_arm(p, PL08_ATCK_JK_HEAVY);
    }
}

/* The launcher: the punch plays its own animation and attack, a kick keeps the current. */
static const ChrUpper upper = {PL08_SET_CMD, PL08_CMD_UPPER, PL08_ATCK_UPPER, 21, 5, 1,
                               32,           UP_KICK_ANIM};
static s32 pl08_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses ----------------------------------------------------------- */

/* The dashes wait for the action flag to clear (its animation's end stands for it), then run
   unbraked to the animation's end, then stand still in the stop's animation. The back dash's
   run starts in the frame the wait ends. */
static const ChrDash dash = {
    16.666666f,     0.0f, 0,
    0.0f,           0.0f, PL08_SET_DASH,
    PL08_DASH_STOP, 1,    DASH_RUN_END | DASH_STOP_STILL | DASH_END | DASH_END_HOLD};
static const ChrDash noki = {
    -20.0f,         0.0f, 0,
    0.0f,           0.0f, PL08_SET_DASH,
    PL08_NOKI_STOP, 1,    DASH_RUN_NOW | DASH_RUN_END | DASH_STOP_STILL | DASH_END | DASH_END_HOLD};

static s32 pl08_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl08_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* Hidden until the round starts, then a fall from the player's own side to where it
   stood. */
static s32 pl08_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        shadow_col_set(p);
        if (vs_sys_work.state < 2) {
            p->disp_on = 0;
            return 0;
        }
        p->disp_on = 1;
        p->routine_no[2] = 1;
        return 0;
    case 1: {
        p->routine_no[2] = 2;
        p->timer = (s16)p->pos[0];
        p->pos[1] = 128.0f;
        const f32 out = (p->side & 1) ? 213.33333f : -213.33333f;
        p->pos[0] += out;
        p->spd[0] = out > 0.0f ? -8.333333f : 8.333333f;
        p->acc[0] = 0.0f;
        p->spd[1] = -6.428571f;
        p->acc[1] = -0.26785713f;
        pl_char_set(p, PL08_SET_APPEAR, 0);
        return 0;
    }
    case 2:
        pl_char_move(p);
        chr_motion(p);
        if (!pl_land_ck(p)) return 0;
        p->routine_no[2] = 3;
        p->pos[0] = p->timer;
        chr_speeds_clr(p);
        pl_se_req(p, SE_LAND);
        pl_char_set(p, PL08_SET_APPEAR, 1);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

static s32 pl08_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        s32 no = -1;
        switch (p->param) {
        case 0: {
            const f32 d = p->pos[0] - scr_work.eye[0];
            no = (d > 186.66666f || d < -186.66666f) ? 1 : (Rnd() & 3);
            break;
        }
        case 1:
            no = 4;
            break;
        case 2:
            no = 3;
            break;
        case 3:
        case 4:
            no = 5;
            break;
        default:
            break;
        }
        if (no >= 0) pl_char_set(p, PL08_SET_WIN, (u32)no);
        return 0;
    }
    return chr_win_move(p);
}

static s32 pl08_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}

static s32 pl08_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl08_sp_unison(PlayerWork* p)
{
    const s32 r = chr_sp_unison(p, &unison_team);
    p->sw_lv = 1;
    return r;
}

static s32 team_special(PlayerWork* p, const ChrTeam* t)
{
    const s32 r = chr_sp_assist(p, t);
    if (p->sp_no == SP_SPIN) local(p)->spin_restart = 1;
    return r;
}
static s32 pl08_sp_assist(PlayerWork* p)
{
    return team_special(p, &assist_team);
}
static s32 pl08_sp_zero(PlayerWork* p)
{
    return team_special(p, &zero_team);
}

/* ---- throws -------------------------------------------------------------------------------- */

/* A standing heavy kick (kind 0) or punch (kind 1), an air heavy kick above the least height
   (kind 2); a crouching press never throws. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 1, 0, 0.0f},
    {0, 0, 1, 0.0f},
    {2, 1, 2, 137.14285f},
};
static const ChrThrowTbl throws = {
    throw_ck, sizeof throw_ck / sizeof throw_ck[0], nullptr, 0, {0.0f, 0.0f}, 0.0f};

static PlayerWork* pl08_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}

static void pl08_catch_set(PlayerWork* p, PlayerWork*)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind > 3) return; /* no throw of this character: pl08_catch lets go */
    p->routine_no[2] = 0;
    p->catch_cnt = 10;
    scr_excep_set(p, 5, 5);
    if (kind == 3) return;
    const bool back = (p->atck_lever & C_B) != 0;
    if (kind == 0) {
        if (!back) chr_turn(p);
        const f32 ofs[2] = {-80.0f, 158.57143f};
        nage_hit_set(p, ofs);
        catch_gauge_add(p);
        pl_char_set(p, PL08_SET_THROW, PL08_TH_K);
        return;
    }
    if (back) chr_turn(p);
    const f32 ofs[2] = {-26.666666f, 102.85714f};
    nage_hit_set(p, ofs);
    pl_char_set(p, PL08_SET_THROW, PL08_TH_P);
    catch_gauge_add(p);
}

static void victim_hit_by(PlayerWork* p, PlayerWork* v, u8 atck, u8 face)
{
    chr_throw_mark(p, v, 1, atck);
    v->face = face;
}
/* The punch and air kick throws' release. */
static void release(PlayerWork* p, PlayerWork* v)
{
    p->frame.flag = 0;
    victim_hit_by(p, v, PL08_ATCK_THROW_P, (u8)(p->face ^ 1));
    v->posture = 2;
    p->spd[0] = 0.0f;
    scr_excep_clr();
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);

static void catch_still(PlayerWork* p, PlayerWork*)
{
    p->routine_no[2]++;
    chr_speeds_clr(p);
}
static void catch_stand_end(PlayerWork* p, PlayerWork*)
{
    chr_play_stand(p);
}

/* The kick throw (kind 0): the throw on the signal, then the turn round on flag 2 (the
   animation's end stands for it). */
static void k_throw(PlayerWork* p, PlayerWork* v)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    p->routine_no[2]++;
    victim_hit_by(p, v, PL08_ATCK_THROW_K, p->face);
    v->posture = 2;
    scr_excep_clr();
}
static void k_turn(PlayerWork* p, PlayerWork*)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag != 2 && !(moved & 0x80)) return;
    if (p->frame.flag == 2) p->frame.flag = 0;
    p->routine_no[2]++;
    chr_turn(p);
}
static CatchFn* const nml_k_catch_jmp[] = {catch_still, k_throw, k_turn, catch_stand_end};

/* The punch throw (kind 1): a leap with the victim, let go on a flag with bit 7. */
static void p_init(PlayerWork* p, PlayerWork*)
{
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 25.714285f;
    p->acc[1] = PL_GRAVITY;
    p->posture = 2;
}
static void p_move(PlayerWork* p, PlayerWork* v)
{
    if ((s8)p->frame.flag <= 0) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
    if (pl_char_move(p) & 0x80) {
        p->acc[1] = PL_GRAVITY;
        pl_jump_ret(p);
        return;
    }
    if (p->frame.flag & 0x80) release(p, v);
}
static CatchFn* const nml_p_catch_jmp[] = {p_init, p_move, catch_stand_end};

/* The air kick throw (kind 2): carried along, let go on a flag with bit 7, ended on flag 2
   (the animation's end stands for it). */
static void j_init(PlayerWork* p, PlayerWork*)
{
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, 8.333333f);
    p->acc[0] = 0.0f;
    if (p->acc[1] > 0.0f) p->acc[1] = -(p->acc[1] / 4.285714f);
}
static void j_move(PlayerWork* p, PlayerWork* v)
{
    chr_motion(p);
    if (p->posture == 2 && pl_land_ck(p)) {
        p->spd[1] = p->acc[1] = 0.0f;
        pl_se_req(p, SE_LAND);
    }
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 2 || (moved & 0x80)) {
        chr_neutral(p);
        return;
    }
    if (p->frame.flag & 0x80) release(p, v);
}
static CatchFn* const jump_k_catch_jmp[] = {j_init, j_move};

/* Kind 3, which no check of this character makes: the opponent's point is thrown and both
   leave the ground. */
static void c3_throw(PlayerWork* p, PlayerWork*)
{
    if (chr_play_stand(p)) return;
    if (!chr_sig(p)) return;
    p->routine_no[2]++;
    if (PlayerWork* o = p->opp) {
        victim_hit_by(p, o, PL08_ATCK_THROW_3, (u8)(p->face ^ 1));
        o->catch_cnt = 8;
    }
    p->catch_cnt = 8;
    p->spd[0] = chr_fwd(p, 5.0f);
    p->acc[0] = chr_fwd(p, 0.104166664f);
    p->spd[1] = 10.714285f;
    p->acc[1] = -0.5022321f;
    p->posture = 2;
    scr_excep_clr();
}
static void catch_out(PlayerWork* p, PlayerWork*)
{
    p->throwing = 0;
    chr_neutral(p);
}
/* Past the release the thrower's own flight is the jump's. */
static CatchFn* const catch3_jmp[] = {catch_still, c3_throw, catch_out};

static s32 pl08_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const u8 kind = p->throw_attr & 0x3F;
    if (!v || kind > 3) {
        catch_out(p, v);
        return 0;
    }
    p->throwing = 1;
    const u8 rb = p->routine_no[2];
    switch (kind) {
    case 0:
        CHR_PICK(nml_k_catch_jmp, rb, catch_out)(p, v);
        break;
    case 1:
        CHR_PICK(nml_p_catch_jmp, rb, catch_out)(p, v);
        break;
    case 2:
        CHR_PICK(jump_k_catch_jmp, rb, catch_out)(p, v);
        break;
    default:
        CHR_PICK(catch3_jmp, rb, catch_out)(p, v);
        break;
    }
    return 0;
}

static void pl08_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}

/* ---- direction numbers and speeds ------------------------------------------------------------ */

u32 lever_no(const PlayerWork*, u16 lever)
{
    return ((((u32)lever >> 10) << 2) & 15) | (((u32)lever >> 12) & 3);
}

void sp_spd_set(PlayerWork* p, s32 speed, f32* x, f32* y)
{
    const s32 a = (s16)((40 - p->dir) * 2048);
    const f32 s = (f32)speed * 256.0f;
    *x = nlCos(a) * s * 1000.0f / 100000.0f / 256.0f * 1.6666666f + p->acc[0];
    *y = nlSin(a) * s * 1000.0f / 125000.0f / 256.0f * 2.142857f + p->acc[1];
}

/* The direction's attack and animation, then its speed; parameter byte 2 ends with the
   direction table's value, which nothing here reads. */
static void dir_set(PlayerWork* p, const u8 (&atck)[16], const u32 (&chr)[16])
{
    const u32 d = local(p)->dir_no;
    chr_arm(p, CHR_ROW(atck, d));
    pl_char_set(p, PL08_SET_SPEC, CHR_ROW(chr, d));
    p->dir = CHR_ROW(pl08_thrust_ang_tbl, d);
    f32 x, y;
    sp_spd_set(p, 1000, &x, &y);
    p->dir = CHR_ROW(pl08_thrust_dir_tbl, d);
    p->spd[0] = p->face ? -x : x;
    p->spd[1] = y;
}
static void thrust_dir_set(PlayerWork* p)
{
    dir_set(p, pl08_thrust_atck_tbl, pl08_thrust_char_tbl);
}
static void ninjitsu_dir_set(PlayerWork* p)
{
    dir_set(p, pl08_ninjitsu_atck_tbl, pl08_ninjitsu_char_tbl);
}

/* ---- special moves ------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p);

static void land_stand(PlayerWork* p)
{
    chr_play_stand(p);
}
/* A fall's landing: on the floor, out of a super jump, the landing animation. */
static bool fall_land(PlayerWork* p)
{
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return false;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP);
    p->sjump = 0;
    pl_se_req(p, SE_LAND);
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_LAND);
    pl_land_ef_set(p);
    return true;
}
static void fall_phase(PlayerWork* p)
{
    fall_land(p);
}
/* Leaving the air at a move's end: no air jump, no super-jump steering. */
static void air_leave(PlayerWork* p, u8 dash_used, u8 air_jump)
{
    p->sjump_cnt = 0;
    p->sjump = 0;
    p->air_act_used++;
    p->wall_jump_cnt = dash_used;
    p->air_jump = air_jump;
    pl_jump_ret(p);
}

/* The blast (sp 0): the shot leaves on the signal, kinds 0 and 1 on the ground, 3 and 4 in
   the air. */
static void blast_move(PlayerWork* p)
{
    if (p->pos[1] >= p->floor_y) {
        pl_brake_stop(p);
        chr_motion(p);
    }
    const u8 moved = pl_char_move(p);
    const bool air = p->posture == 2;
    if (chr_sig(p)) shl08_00_set(p, chr_sw_lv(p) + (air ? 3 : 0));
    if (!(moved & 0x80)) return;
    if (air) {
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] += 2.142857f;
        p->acc[1] = -0.53571427f;
        pl_jump_ret(p);
    } else {
        chr_stand_stop(p);
    }
}
static void blast_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_voice_req(p, 20);
    pl_voice_req(p, 31);
    pl_gauge_add(p, 5);
    const bool team = p->team_move == 3;
    if (p->posture == 2) {
        chr_arm(p, team ? PL08_ATCK_BLAST_TEAM
                        : (chr_sw_lv(p) ? PL08_ATCK_BLAST_AIR_H : PL08_ATCK_BLAST_AIR));
        p->posture = 2;
        for (int i = 0; i < 3; i++) {
            p->spd[i] *= 0.125f;
            p->acc[i] *= 0.125f;
        }
        pl_char_set(p, PL08_SET_SPEC, PL08_SP_BLAST_AIR);
    } else {
        chr_arm(p, team ? (u8)PL08_ATCK_BLAST_TEAM : (u8)(PL08_ATCK_BLAST + chr_sw_lv(p)));
        chr_speeds_clr(p);
        pl_dir_set(p);
        chr_land(p, 0, LAND_BARE);
        pl_sp_ef_set(p);
        pl_char_set(p, PL08_SET_SPEC, PL08_SP_BLAST);
    }
    blast_move(p);
}
static PhaseFn* const blast_jmp[] = {blast_init, blast_move};
static void sp_blast(PlayerWork* p)
{
    CHR_PICK(blast_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The spin (sp 1): re-armed on each change of its action flag while its hits last, with up
   to two kick follow-ups, then a fall. */
static void spin_set(PlayerWork* p, u8 atck, u8 no, f32 sx, f32 ax, f32 sy, f32 ay)
{
    chr_arm(p, atck);
    pl_gauge_add(p, 5);
    pl_char_set(p, PL08_SET_SPEC, no);
    p->spd[0] = chr_fwd(p, sx);
    p->acc[0] = chr_fwd(p, ax);
    p->spd[1] = sy;
    p->acc[1] = ay;
}
static void spin_set_11(PlayerWork* p)
{
    spin_set(p, 64, PL08_SP_SPIN, 7.5f, 0.20833333f, 1.0714285f, -0.06696428f);
}
static void spin_set_12(PlayerWork* p)
{
    spin_set(p, 66, PL08_SP_SPIN + 1, 3.3333333f, 0.104166664f, 12.857142f, PL_GRAVITY);
}
static void spin_set_13(PlayerWork* p)
{
    spin_set(p, 68, PL08_SP_SPIN + 2, -0.8333333f, -0.00040690103f, 19.285713f, -1.0714285f);
}
static void spin_voice(PlayerWork* p)
{
    p->routine_no[2]++;
    if (local(p)->spin_restart == 1) pl_voice_req(p, 21);
    pl_voice_req(p, 33);
}
static void spin_init(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    p->buf_new = 0;
    if (p->posture != 2) {
        pl_dir_set(p);
        pl_sp_ef_set(p);
    }
    const u8 lv = chr_sw_lv(p);
    chr_arm(p, p->team_move == 3 ? (u8)PL08_ATCK_SPIN_TEAM : CHR_ROW(pl08_spin_atck_tbl, lv * 2u));
    pl_gauge_add(p, 5);
    l->spin_stage = 0;
    l->spin_hits = 10;
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_SPIN + lv);
    l->spin_flag = p->frame.flag;
    pl_air_set(p);
    p->spd[0] = chr_fwd(p, pl08_spin_spd[lv][0]);
    p->acc[0] = chr_fwd(p, pl08_spin_spd[lv][1]);
    p->spd[1] = pl08_spin_spd[lv][2];
    p->acc[1] = pl08_spin_spd[lv][3];
    spin_voice(p);
}
/* A kick press now or gathered during the hit stop (the press clears the gathered one). */
static bool kick_press(PlayerWork* p, u16 kick)
{
    if (!((p->sw_new | p->buf_new) & kick)) return false;
    p->buf_new = 0;
    return true;
}
static void spin_move(PlayerWork* p)
{
    Local* l = local(p);
    l->spin_flag = p->frame.flag;
    pl_char_move(p);
    if (l->spin_hits) {
        if (p->frame.flag != l->spin_flag) {
            if (p->team_move == 3) {
                chr_arm(p, PL08_ATCK_SPIN_TEAM2);
            } else if (const u8* a =
                           CHR_ROW_OR_NONE(pl08_spin_atck_tbl, p->frame.flag + 2u * chr_sw_lv(p))) {
                chr_arm(p, *a);
            }
        }
        if ((p->hit_flag & 0x81) == 0x80) l->spin_hits--;
    }
    if (l->spin_stage < 2) {
        const bool heavy = chr_sw_lv(p) == 1;
        if (l->spin_stage == 0 && kick_press(p, C_LK)) {
            l->spin_stage = 1;
            spin_set_12(p);
        } else if (l->spin_stage == 1 && kick_press(p, heavy ? C_LK : C_HK)) {
            l->spin_stage = 2;
            if (heavy)
                spin_set_11(p);
            else
                spin_set_13(p);
        }
    }
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[2]++;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL08_SET_JUMP, PL08_JUMP_FALL);
}
static PhaseFn* const spin_jmp[] = {spin_init, spin_voice, spin_move, fall_phase, land_stand};
static void sp_spin(PlayerWork* p)
{
    chr_motion(p);
    CHR_PICK(spin_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The homing-shot hyper (sp 2): a volley of four every 11 frames for 80, each a quarter-turn
   apart, the volley's start turning two 32nds a volley. */
static void butterfly_init(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    l->volley_t = 0;
    l->volleys = 0;
    p->timer = 80;
    p->timer2 = 0;
    chr_hyper_init(p, PL08_ATCK_BUTTERFLY, PL08_SET_SPEC, PL08_SP_BUTTERFLY,
                   HYI_STILL | HYI_FACE | (p->posture != 2 ? HYI_FLASH : 0));
}
static void butterfly_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2]++;
    pl_voice_req(p, 23);
    chr_hyper_start(p, -13.333333f, 222.85713f, 1);
}
static void volley(PlayerWork* p)
{
    Local* l = local(p);
    const u8 c = l->volleys++;
    for (int k = 0; k < 4; k++) {
        Work* s = shl08_01_set(p, p->timer2 / 2);
        if (!s) break;
        s->pos[0] = p->pos[0] + chr_fwd(p, 13.333333f);
        s->pos[1] = p->pos[1] + 227.14285f;
        s->timer2 = (c & 1) ? 0 : 4;
        s->dir = (u8)((p->timer2 + 8 * k) & 31);
    }
    p->timer2 = (s16)((p->timer2 + (p->face ? -2 : 2)) & 31);
}
static void butterfly_shot(PlayerWork* p)
{
    Local* l = local(p);
    chr_hyper_keep(p);
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        p->timer = 56;
        pl_char_set(p, PL08_SET_SPEC, PL08_SP_BUTTERFLY_END);
        return;
    }
    pl_char_move(p);
    if (l->volley_t) l->volley_t--;
    if (l->volley_t > 1) return;
    l->volley_t = 12;
    volley(p);
}
static void butterfly_end(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer >= 0) return;
    chr_hyper_close(p);
    air_leave(p, (u8)(p->wall_jump_cnt + 1), 127);
}
static PhaseFn* const butterfly_jmp[] = {butterfly_init, butterfly_wait, butterfly_shot,
                                         butterfly_end};
static void sp_butterfly(PlayerWork* p)
{
    CHR_PICK(butterfly_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The aimed dash (sp 3): a dash the lever aims, re-aimed once by a press in its last 9
   frames, ended by a hop back. */
enum { TH_INIT, TH_WAIT, TH_MOVE, TH_RET, TH_FALL, TH_LAND };
/* A start that has waited this many frames for its animation's end goes on as if it had
   ended: an animation whose frame jumps never reach its end must not hold the player. */
enum { TH_WAIT_MAX = 120 };
static void thrust_wait(PlayerWork* p);
static void thrust_init(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    pl_voice_req(p, 34);
    l->guarded = 0;
    l->reaims = 2;
    l->dash_extra = 15;
    l->dir_no = 8;
    p->timer = p->timer2 = 0;
    pl_air_set(p);
    const bool air = p->pos[1] > p->floor_y;
    chr_hyper_init(p, PL08_ATCK_THRUST, PL08_SET_SPEC, air ? PL08_SP_THRUST_AIR : PL08_SP_THRUST,
                   HYI_STILL | HYI_FACE | (air ? 0 : HYI_FLASH));
    thrust_wait(p);
}
static void thrust_wait(PlayerWork* p)
{
    Local* l = local(p);
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    /* One flash a thrust (timer2 marks it): a flag met again, by a re-aim or a frame jump
       during the freeze the flash starts, must not freeze the fight again. */
    if (chr_sig(p) && p->timer2 == 0) {
        p->timer2 = 1;
        const bool air = p->pos[1] > p->floor_y;
        if (!chr_hyper_start(p, air ? -3.3333333f : -46.666664f, air ? 227.14285f : 225.0f, 1))
            return;
    }
    if (!(moved & 0x80) && ++p->timer < TH_WAIT_MAX) return;
    p->timer = 0;
    pl_voice_req(p, 22);
    pl_voice_req(p, 34);
    l->dash_t = (u16)(l->dash_extra + 30);
    l->dash_extra = 0;
    const u16 lever = p->cpu ? l->lever : (u16)(p->sw_mnow & 0x3C00);
    if (const u32 d = lever_no(p, lever)) l->dir_no = (u16)d;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    thrust_dir_set(p);
}
static void thrust_end(PlayerWork* p)
{
    p->routine_no[2] += 2;
    pl_dir_set(p);
    p->spd[0] = chr_fwd(p, -2.5f);
    p->acc[0] = chr_fwd(p, 0.026041666f);
    p->spd[1] = 17.142857f;
    p->acc[1] = PL_GRAVITY;
    chr_char_set2(p, PL08_SET_JUMP, PL08_JUMP_HOP, 1);
}
static void dash_top(PlayerWork* p)
{
    if (p->pos[1] > p->floor_y + DASH_TOP) p->pos[1] = p->floor_y + DASH_TOP;
}
static void thrust_dash(PlayerWork* p)
{
    Local* l = local(p);
    if (l->dash_t) l->dash_t--;
    if (l->dash_t == 0) {
        if (p->routine_no[3] && --l->reaims != 0) {
            pl_char_set(p, PL08_SET_SPEC, PL08_SP_THRUST_AGAIN);
            chr_arm(p, CHR_ROW(pl08_thrust_atck_tbl, l->dir_no));
            p->routine_no[2]--;
            thrust_wait(p);
        } else {
            thrust_end(p);
        }
        return;
    }
    if (l->dash_t <= 9 && (p->sw_mnow & ANY_BUTTON)) p->routine_no[3] = 1;
    if ((Rnd() & 3) == 0) pls08_01_set(p, AFTER_DASH);
    pl_char_move(p);
    if (chr_sig(p)) chr_arm(p, CHR_ROW(pl08_thrust_atck_tbl, l->dir_no));
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_BARE);
    const u16 d = l->dir_no;
    if (d == 5 || d == 1 || d == 9) {
        l->dir_no = d == 5 ? 4 : 8;
        thrust_dir_set(p);
    }
}
static void thrust_move(PlayerWork* p)
{
    Local* l = local(p);
    chr_hyper_keep(p);
    dash_top(p);
    if (p->hit_flag & 1) {
        l->guarded++;
        if (l->reaims != 2) {
            thrust_end(p);
            return;
        }
    }
    thrust_dash(p);
}
/* Entered by no phase. */
static void thrust_ret(PlayerWork* p)
{
    if (p->posture == 2) {
        p->spd[1] = PL_GRAVITY;
        p->jump_dir = -1;
        pl_sjump_ret(p);
        pl_land_ef_set(p);
    } else {
        chr_stand_stop(p);
    }
}
static void thrust_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] >= 0.0f) {
        chr_hyper_keep(p);
        return;
    }
    chr_hyper_close(p);
    p->spd[0] = 0.0f;
    if (!pl_land_ck(p)) return;
    pl_se_req(p, SE_LAND);
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_LAND);
    pl_land_ef_set(p);
}
static PhaseFn* const thrust_jmp[] = {thrust_init, thrust_wait, thrust_move,
                                      thrust_ret,  thrust_fall, land_stand};
static void sp_thrust(PlayerWork* p)
{
    p->push_off = 1;
    CHR_PICK(thrust_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The vanish (sp 4): hidden and untouchable until a copy signals, the player reappears at
   its button's corner with three decoys at the others, and may dash on. */
static void safe_set(PlayerWork* p, u8 n)
{
    p->push_off = p->throw_safe = p->strike_safe = n;
}
static void ninjitsu_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    if (p->posture != 2) pl_sp_ef_set(p);
    pl_voice_req(p, 30);
    local(p)->copy_sig = 0;
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_VANISH);
}
static void ninjitsu_vanish(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    safe_set(p, 3);
    p->timer = 1;
    p->disp_on = 0;
    pl_gauge_add(p, 5);
}
static void ninjitsu_copy(PlayerWork* p)
{
    safe_set(p, 2);
    if (p->timer-- > 0) return;
    p->routine_no[2]++;
    Work* t = pls08_00_set(p, COPY_TRUE);
    if (!t) {
        local(p)->copy_sig = 1; /* nobody would signal: the player reappears at once */
        return;
    }
    t->sw_lv = p->sw_lv;
    const u8(&corners)[3] = CHR_ROW(pl08_ninjitsu_lv_tbl, p->sw_lv);
    u32 next = 0;
    for (int k = 0; k < 3; k++)
        if (Work* d = pls08_00_set(p, COPY_DECOY)) d->sw_lv = corners[next++];
}
static void ninjitsu_wait(PlayerWork* p)
{
    if (!local(p)->copy_sig) {
        safe_set(p, 2);
        return;
    }
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->disp_on = 1;
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_APPEAR);
    pl_voice_req(p, 35);
}
static void ninjitsu_fall(PlayerWork* p)
{
    air_leave(p, 0, 0);
}
static void ninjitsu_appear(PlayerWork* p)
{
    Local* l = local(p);
    if (!(pl_char_move(p) & 0x80)) {
        if (p->sw_new & ANY_BUTTON) p->routine_no[3] = 1;
        return;
    }
    chr_speeds_clr(p);
    u16 lever = 0;
    if (p->cpu)
        lever = l->lever;
    else if (p->routine_no[3])
        lever = (u16)(p->sw_mnow & 0x3C00);
    const u32 d = lever_no(p, lever);
    if (d == 0) {
        ninjitsu_fall(p);
        return;
    }
    p->routine_no[2]++;
    l->dash_t = 16;
    l->dir_no = (u16)d;
    ninjitsu_dir_set(p);
    pl_voice_req(p, 34);
}
static void ninjitsu_end(PlayerWork* p)
{
    pl_dir_set(p);
    p->spd[0] = chr_fwd(p, -0.8333333f);
    p->acc[0] = chr_fwd(p, 0.0032552083f);
    p->spd[1] = 13.928571f;
    p->acc[1] = PL_GRAVITY;
    chr_char_set2(p, PL08_SET_JUMP, PL08_JUMP_HOP, 1);
}
enum { NIN_LAND = 7 };
static void ninjitsu_dash(PlayerWork* p)
{
    Local* l = local(p);
    dash_top(p);
    if (p->hit_flag & 1) {
        p->routine_no[2]++;
        ninjitsu_end(p);
        return;
    }
    if (l->dash_t) l->dash_t--;
    if (l->dash_t == 0) {
        if (p->hit_flag & 0x80) {
            p->routine_no[2]++;
            ninjitsu_end(p);
        } else {
            air_leave(p, 1, 127);
        }
        return;
    }
    if ((Rnd() & 3) == 0) pls08_01_set(p, AFTER_DASH);
    pl_char_move(p);
    chr_motion(p);
    pl_air_set(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = NIN_LAND;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_LAND);
    chr_speeds_clr(p);
}
static void ninjitsu_jump(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] >= 0.0f) return;
    p->spd[0] = 0.0f;
    if (!pl_land_ck(p)) return;
    p->routine_no[2]++;
    p->posture = 0;
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_LAND);
    chr_speeds_clr(p);
}
static PhaseFn* const ninjitsu_jmp[] = {ninjitsu_init, ninjitsu_vanish, ninjitsu_copy,
                                        ninjitsu_wait, ninjitsu_appear, ninjitsu_dash,
                                        ninjitsu_jump, land_stand};
static void sp_ninjitsu(PlayerWork* p)
{
    CHR_PICK(ninjitsu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The taunt (sp 5). */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->pos[1] = p->floor_y;
        chr_arm(p, PL08_ATCK_TAUNT);
        pl_char_set(p, PL08_SET_CMD, PL08_CMD_TAUNT);
        chr_speeds_clr(p);
        return;
    }
    land_stand(p);
}

/* The rising multi-hit (sp 6): re-armed on each signal until it slows, each press after a
   contact ending the animation's frame at once. */
static void maelstrom_dir_set(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    if (!o) return;
    const bool behind = (!o->face && p->pos[0] >= o->pos[0]) || (o->face && o->pos[0] >= p->pos[0]);
    const s32 a = behind ? 8 : -8, b = behind ? 4 : -4;
    p->dir = (u8)(p->pos[1] + 102.85714f >= o->pos[1] ? a + b + 16 : a + 16);
}
static void maelstrom_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_sp_ef_set(p);
    local(p)->spin_hits = 100;
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_MAELSTROM);
    pl_air_set(p);
    p->pos[1] = p->floor_y;
    chr_speeds_clr(p);
    chr_arm(p, PL08_ATCK_MAELSTROM);
    maelstrom_dir_set(p);
}
static void maelstrom_wait(PlayerWork* p)
{
    maelstrom_dir_set(p);
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 25.714285f;
    p->acc[1] = -0.46875f;
    chr_hyper_start(p, -6.6666665f, 210.0f, 1);
}
static void maelstrom_voice(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_hyper_keep(p);
    pl_voice_req(p, 24);
}
static void maelstrom_up(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->push_off = 1;
    maelstrom_dir_set(p);
    if (p->hit_flag && ((p->sw_new | p->buf_new) & ANY_BUTTON)) {
        p->buf_new = p->buf_now = 0;
        p->frame.time = 1;
    }
    /* The animation's end stands for a signal the data never gives, so that the rise never
       outlasts its speed. */
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    if (p->spd[1] <= 4.285714f) {
        chr_arm(p, PL08_ATCK_MAELSTROM_LAST);
        vs_sys_work.atck_cnt[p->side & 1]++;
        p->routine_no[2]++;
    } else {
        chr_arm(p, PL08_ATCK_MAELSTROM);
    }
}
static void maelstrom_air(PlayerWork* p)
{
    if (p->spd[1] > 0.0f) {
        chr_hyper_keep(p);
        return;
    }
    p->routine_no[2]++;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = p->acc[0] = 0.0f;
    chr_hyper_close(p);
    pl_char_set(p, PL08_SET_JUMP, PL08_JUMP_FALL);
}
static PhaseFn* const maelstrom_jmp[] = {maelstrom_init, maelstrom_wait, maelstrom_voice,
                                         maelstrom_up,   maelstrom_air,  fall_phase,
                                         land_stand};
static void sp_maelstrom(PlayerWork* p)
{
    chr_motion(p);
    CHR_PICK(maelstrom_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The flip leap (sp 7): re-armed on each signal, falling after a second signal or at the
   animation's end (routine byte 3 keeps the previous flag). */
static void leap_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_air_set(p);
    chr_speeds_clr(p);
    chr_arm(p, PL08_ATCK_LEAP);
    pl_gauge_add(p, 5);
    pl_sp_ef_set(p);
    pl_char_set(p, PL08_SET_SPEC, PL08_SP_LEAP);
    p->routine_no[3] = p->frame.flag;
    p->pos[0] += chr_fwd(p, 80.0f);
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = chr_fwd(p, -0.1171875f);
    p->spd[1] = 19.285713f;
    p->acc[1] = PL_GRAVITY;
}
static void leap_move(PlayerWork* p)
{
    const u8 prev = p->routine_no[3];
    const u8 moved = pl_char_move(p);
    p->routine_no[3] = p->frame.flag;
    if ((prev & 0x80) || (moved & 0x80)) {
        p->routine_no[2]++;
        p->acc[0] = 0.0f;
        pl_char_set(p, PL08_SET_JUMP, PL08_JUMP_FALL);
        return;
    }
    if (chr_sig_pos(p)) chr_arm(p, PL08_ATCK_LEAP);
}
static PhaseFn* const leap_jmp[] = {leap_init, leap_move, fall_phase, land_stand};
static void sp_leap(PlayerWork* p)
{
    chr_motion(p);
    CHR_PICK(leap_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl08 */

void pl08_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl08::pl08_tbl);
}
} /* namespace GAME_NS */
