/* Character 0x02's move file: its handler table, its commands and the order it checks them
   in, its tables, its ordinary moves (normal attacks by distance and exact lever with two
   lever attacks of their own, a hop for a back dash, four throws), then its special moves in
   their special-move order: the charge shot, the rising kick on the ground and in the air,
   the rush, the whirlwind and the air grab. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g00/pl02.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl02 {
static s32 pl02_main(PlayerWork* p);
static s32 pl02_com_ck(PlayerWork* p);
static s32 pl02_atck_set(PlayerWork* p);
static s32 pl02_atck(PlayerWork* p);
static s32 pl02_dash(PlayerWork* p);
static s32 pl02_noki(PlayerWork* p);
static s32 pl02_appear(PlayerWork* p);
static s32 pl02_win(PlayerWork* p);
static s32 pl02_sp_atck(PlayerWork* p);
static PlayerWork* pl02_catch_ck(PlayerWork* p);
static void pl02_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl02_catch(PlayerWork* p);
static void pl02_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl02_delay_ck(PlayerWork* p);
static s32 pl02_t_kick(PlayerWork* p);
static s32 pl02_upper(PlayerWork* p);
static s32 pl02_sp_assist(PlayerWork* p);
static s32 pl02_sp_zero(PlayerWork* p);
static s32 pl02_sp_unison(PlayerWork* p);
static s32 pl02_sp_gattai(PlayerWork* p);

static PlTblFn* const pl02_tbl[PLT_USED] = {
    PLT_FN(pl02_main),      /*  0 */
    PLT_FN(pl02_com_ck),    /*  1 */
    PLT_FN(pl02_atck_set),  /*  2 */
    PLT_FN(pl02_atck),      /*  3 */
    PLT_FN(pl02_dash),      /*  4 */
    PLT_FN(pl02_noki),      /*  5 */
    PLT_FN(pl02_appear),    /*  6 */
    PLT_FN(pl02_win),       /*  7 */
    PLT_FN(pl02_sp_atck),   /*  8 */
    PLT_FN(pl02_catch_ck),  /*  9 */
    PLT_FN(pl02_catch_set), /* 10 */
    PLT_FN(pl02_catch),     /* 11 */
    PLT_FN(pl02_hold),      /* 12 */
    PLT_FN(pl02_delay_ck),  /* 13 */
    PLT_FN(pl02_t_kick),    /* 14 */
    PLT_FN(pl02_upper),     /* 15 */
    PLT_FN(pl02_sp_unison), /* 16 */
    PLT_FN(pl02_sp_gattai), /* 17 */
    PLT_FN(pl02_sp_assist), /* 18 */
    PLT_FN(pl02_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Command states 1-6. */
static constexpr auto com_sonic = com_tame(40, COM_GROUND, SP_SONIC, {C_B, C_F, C_P});
static constexpr auto com_smr = com_tame(40, COM_GROUND, SP_SMR, {C_D, C_U, C_K});
static constexpr auto com_jsmr = com_nml(2, COM_AIR, SP_JSMR, {C_D, C_U, C_K});
static constexpr auto com_strike =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_STRIKE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_hurricane =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HURRICANE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_crossfire =
    com_nml(3, COM_ALL | COM_AIR | COM_HYPER, SP_CROSSFIRE, {C_D, C_DF, C_F, C_K});
enum { ST_SONIC = 1, ST_SMR, ST_JSMR, ST_STRIKE, ST_HURRICANE, ST_CROSSFIRE };

/* The charge shot takes the strength first; it is refused while a shot or its burst is on
   screen, even in a super jump. */
static s32 sonic_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_SONIC));
    return local(p)->shot_on ? CK_REFUSE : CK_GO;
}
/* The air somersault: high enough over the floor, once a jump of either kind. */
static s32 jsmr_cond(PlayerWork* p)
{
    if (p->pos[1] < p->floor_y + 112.0f || p->air_act_used) return CK_REFUSE;
    p->air_act_used = 1;
    return CK_GO;
}
/* The air grab, after an air special of a normal jump, is refused; it does not use the jump's
   special itself. */
static s32 crossfire_cond(PlayerWork* p)
{
    return p->posture == 2 && !p->sjump && p->air_act_used ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_tame_ck, &com_sonic, ST_SONIC, SP_SONIC, SP_SONIC, ACT_SPECIAL, 0, 0, sonic_cond},
    {com_nml_ck, &com_crossfire, ST_CROSSFIRE, SP_CROSSFIRE, SP_CROSSFIRE, ACT_HYPER, 1, ROW_SW_SET,
     crossfire_cond},
    {com_tame_ck, &com_smr, ST_SMR, SP_SMR, SP_SMR, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jsmr, ST_JSMR, SP_JSMR, SP_JSMR, ACT_SPECIAL, 0, ROW_SW_SET, jsmr_cond},
};
static const ChrComRow strike_row = {com_nml_ck, &com_strike, ST_STRIKE,  SP_STRIKE, SP_STRIKE,
                                     ACT_HYPER,  1,           ROW_SW_SET, nullptr};
static const ChrComRow hurricane_row = {
    com_nml_ck, &com_hurricane, ST_HURRICANE, SP_HURRICANE, SP_HURRICANE, ACT_HYPER,
    1,          ROW_SW_SET,     nullptr};
static const ChrComRow delay_rows[] = {
    hurricane_row,
    {com_nml_ck, &com_crossfire, ST_CROSSFIRE, SP_CROSSFIRE, SP_CROSSFIRE, ACT_HYPER, 1, 0,
     nullptr},
};

/* The rush's strength as it starts: strike_lv_set. */
static s32 strike_ck(PlayerWork* p)
{
    if (!chr_row_ck(p, &strike_row)) return 0;
    strike_lv_set(p);
    return 1;
}
static s32 hurricane_ck(PlayerWork* p)
{
    return chr_row_ck(p, &hurricane_row);
}

static const ChrTaunt taunt = {SP_CHOUHATSU, PL02_SET_CMD, PL02_CMD_TAUNT};
static const ChrSnap snap = {SP_SNAPBACK,
                             PL02_ATCK_SNAPBACK,
                             PL02_SET_SPEC,
                             PL02_SPC_SNAPBACK,
                             {40.0f, 171.42856f},
                             0.0f,
                             SNAP_SJUMP | SNAP_END_FIRST,
                             0,
                             chr_sig};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* After the rows: the rush and the whirlwind, then the snapback and the taunt. */
static ChrTailFn* const com_tail[] = {strike_ck, hurricane_ck, snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The near/far boundary of the standing normals, by kick x 3 + strength, screen units. */
static const f32 near_range[6] = {106.666664f, 106.666664f, 106.666664f,
                                  106.666664f, 106.666664f, 106.666664f};

/* The two lever attacks run with a strength of their own. */
enum { LEVER_HK = 0x60, LEVER_LK = 0x61 };

static void crouch_hk_move(PlayerWork* p);

/* The normal attacks: animation set and number, attack number, chain table, phase, flags,
   its own step (null: the plain one). Jump attacks with up held are the table's lever rows;
   the standing ones by distance or exact lever are the variants. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP, 0, 2, C_U, {PL02_SET_JUMP_P, PL02_JP_UP_HP, 14, HP_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 0, C_U, {PL02_SET_JUMP_K, PL02_JK_UP_LK, 15, LK_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 1, C_U, {PL02_SET_JUMP_K, PL02_JK_UP_MK, 16, MK_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 2, C_U, {PL02_SET_JUMP_K, PL02_JK_UP_HK, 17, HK_TBL, 0, 0, nullptr}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][0][1].no = PL02_SP_MP;
    t.row[NML_STAND][0][1].atck = 67;
    t.row[NML_STAND][1][1].no = PL02_SK_MK;
    t.row[NML_STAND][1][1].atck = 70;
    t.row[NML_CROUCH][1][2].move = crouch_hk_move;
    t.row[NML_JUMP][1][0].no = PL02_JK_LK;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();
/* Standing variants, tried in order: stance, kick, strength, rule, lever, mark, the row. */
static const ChrNmlVar nml_var[] = {
    {NML_STAND, 0, 0, NV_FAR, 0, 0, {PL02_SET_STAND_P, PL02_SP_FAR_LP, 66, LP_TBL, 0, 0, nullptr}},
    {NML_STAND,
     0,
     2,
     NV_EXACT,
     C_F,
     0,
     {PL02_SET_STAND_P, PL02_SP_FWD_HP, 18, HP_TBL, 0, 0, nullptr}},
    {NML_STAND,
     0,
     2,
     NV_EXACT,
     C_B,
     0,
     {PL02_SET_STAND_P, PL02_SP_BACK_HP, 68, HP_TBL, 0, 0, nullptr}},
    {NML_STAND,
     1,
     0,
     NV_EXACT,
     C_B,
     LEVER_LK,
     {PL02_SET_STAND_K, PL02_SK_HOP, 20, LK_TBL, 0, 0, nullptr}},
    {NML_STAND, 1, 0, NV_FAR, 0, 0, {PL02_SET_STAND_K, PL02_SK_FAR_LK, 69, LK_TBL, 0, 0, nullptr}},
    {NML_STAND,
     1,
     2,
     NV_EXACT,
     C_B,
     LEVER_HK,
     {PL02_SET_STAND_K, PL02_SK_SLIDE, 19, HK_TBL, 0, NML_STOP, nullptr}},
    {NML_STAND,
     1,
     2,
     NV_EXACT,
     C_F,
     0,
     {PL02_SET_STAND_K, PL02_SK_FWD_HK, 21, HK_TBL, 0, NML_STOP, nullptr}},
    {NML_STAND, 1, 2, NV_FAR, 0, 0, {PL02_SET_STAND_K, PL02_SK_FAR_HK, 71, HK_TBL, 0, 0, nullptr}},
};

static const ChrUpper upper = {PL02_SET_CMD, PL02_CMD_UPPER, PL02_ATCK_UPPER, 22, 5};

/* Throws: by posture and heavy button the kind (the air throws are checked apart); each
   kind's facing kept by this bit of the lever (1 back, 2 forward) and its impact. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 0, 0, 0.0f}, /* heavy punch */
    {0, 1, 1, 0.0f}, /* heavy kick */
};
static const ChrThrowTbl throws = {
    throw_ck, sizeof throw_ck / sizeof throw_ck[0], nullptr, 0, {0.0f, 0.0f}, 0.0f};
struct ThrowKind {
    u8 keep;
    f32 ofs[2];
};
static const ThrowKind throw_kind[4] = {
    {1, {-113.33333f, 195.0f}}, /* 0 stand punch */
    {2, {33.333332f, 195.0f}},  /* 1 stand kick */
    {2, {86.666664f, 300.0f}},  /* 2 air punch */
    {2, {-80.0f, 184.28571f}},  /* 3 air kick */
};

/* By assist_type: the team super and combined super's move, the assist's; the variable
   counter's move. */
static const ChrTeam team = {{SP_STRIKE, SP_HURRICANE, SP_HURRICANE}, {SP_SMR, SP_SONIC, SP_SONIC}};
static const u8 zero_tbl[3] = {SP_SMR, SP_SONIC, SP_SMR};

static const ChrTKick t_kick = {30.0f,        4.2857141f,      -0.8035714f,  PL02_ATCK_T_KICK,
                                PL02_SET_CMD, PL02_CMD_T_KICK, PL02_SET_CMD, PL02_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

/* The somersaults' take-off by sw_lv, for a fighter facing +x: x speed, x acceleration, y
   speed, y acceleration. */
static const f32 smr_spd[2][4] = {
    {4.1666665f, 0.0f, 19.285713f, -1.0714285f}, /* light */
    {5.0f, 0.0f, 27.857141f, -1.0714285f},       /* heavy */
};
/* The rush's re-arm by the action flag / 2. */
static const u8 strike_atck[8] = {53, 53, 53, 53, 54, 54, 54, 0};

static void sp_sonic(PlayerWork* p);
static void sp_smr(PlayerWork* p);
static void sp_jsmr(PlayerWork* p);
static void sp_strike(PlayerWork* p);
static void sp_hurricane(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_crossfire(PlayerWork* p);

/* By sp_no: every number is a command's or a team slot's. */
static ChrFn* const _pl_sp_tbl[8] = {
    sp_sonic,     /* 0 */
    sp_smr,       /* 1 */
    sp_jsmr,      /* 2 */
    sp_strike,    /* 3 */
    sp_hurricane, /* 4 */
    sp_snapback,  /* 5 */
    sp_chouhatsu, /* 6 */
    sp_crossfire, /* 7 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl02_main(PlayerWork*)
{
    return 0;
}

static s32 pl02_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static const ChrNml* nml_row(PlayerWork* p)
{
    const ChrNmlVar* v = chr_nml_var(p, nml_var, sizeof nml_var / sizeof nml_var[0], near_range);
    return v ? &v->nml : chr_nml_row(p, &nml_tbl);
}

/* Jump attacks are the kit's; on the ground the variant by distance and exact lever. */
static s32 pl02_atck_set(PlayerWork* p)
{
    if (p->atck_type == 1 || p->atck_type == 2) return chr_atck_set(p, &nml_tbl);
    pl_brake_set(p);
    const ChrNmlVar* v = chr_nml_var(p, nml_var, sizeof nml_var / sizeof nml_var[0], near_range);
    chr_nml_start(p, &nml_tbl, v ? &v->nml : chr_nml_row(p, &nml_tbl));
    if (v && v->mark) p->strength = v->mark;
    return 0;
}

static void lever_atck(PlayerWork* p);

/* On the ground the stance move runs first, then the motion and the brake. */
static void nml_move(PlayerWork* p)
{
    if (p->strength == LEVER_HK || p->strength == LEVER_LK) {
        p->timer = p->strength == LEVER_HK ? 0 : 1;
        lever_atck(p);
        return;
    }
    const ChrNml* n = nml_row(p);
    (n->move ? n->move : chr_nml_plain)(p);
    chr_motion(p);
    pl_brake_stop(p);
}

static s32 pl02_atck(PlayerWork* p)
{
    if (p->atck_type == 1 || p->atck_type == 2) return chr_atck(p, &nml_tbl);
    if (p->atck_type == 3) pl_smoke_set(p);
    nml_move(p);
    return 0;
}

/* The crouching heavy kick hits a second time on its signal. */
static void crouch_hk_move(PlayerWork* p)
{
    if (chr_sig(p)) {
        pl_se_req(p, 22);
        chr_arm(p, PL02_ATCK_CROUCH_HK2);
    }
    chr_nml_plain(p);
}

static s32 pl02_appear(PlayerWork* p)
{
    return chr_appear(p, PL02_SET_APPEAR, 0);
}

static s32 pl02_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* jump_catch_ck(PlayerWork* p);

/* Standing throws are the kit's check; a crouching press never throws. */
static PlayerWork* pl02_catch_ck(PlayerWork* p)
{
    if (p->posture == 2) return jump_catch_ck(p);
    return chr_catch_ck(p, &throws);
}

static void pl02_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

static s32 strike_delay_ck(PlayerWork* p);

static PlayerWork* pl02_delay_ck(PlayerWork* p)
{
    if (PlayerWork* q = chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]))
        return q;
    return strike_delay_ck(p) ? p : nullptr;
}

/* The rush as a delayed hyper takes its strength the same way. */
static s32 strike_delay_ck(PlayerWork* p)
{
    if (!chr_delay_ck(p, &strike_row, 1)) return 0;
    strike_lv_set(p);
    return 1;
}

static s32 pl02_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl02_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* The team supers' starts: the rush (assist type 0) takes its strength as it does alone. */
static s32 pl02_sp_unison(PlayerWork* p)
{
    chr_sp_unison(p, &team);
    if (p->assist_type == 0) strike_lv_set(p);
    return 0;
}

static s32 pl02_sp_gattai(PlayerWork* p)
{
    chr_sp_unison(p, &team);
    if (p->assist_type == 0) strike_lv_set(p);
    return 0;
}

/* An assist_type outside the table keeps the move and the strength it had. */
static void team_special(PlayerWork* p, const u8 (&tbl)[3])
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if (p->assist_type < 3) {
        p->sp_no = tbl[p->assist_type];
        p->sw_lv = 1;
    }
    act_st_set(p, ACT_SPECIAL);
}

static s32 pl02_sp_assist(PlayerWork* p)
{
    team_special(p, team.assist);
    return 0;
}

static s32 pl02_sp_zero(PlayerWork* p)
{
    team_special(p, zero_tbl);
    return 0;
}

/* ---- the lever attacks ---------------------------------------------------------------------- */

/* Back and heavy kick: a slide forward once its signal came, stopped by the next. */
static void lever_hk_start(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!chr_wait_flag(p, moved)) return;
    p->routine_no[2]++;
    p->posture = 2;
    p->spd[0] = chr_fwd(p, 5.4166665f);
    p->acc[0] = p->spd[1] = p->acc[1] = 0.0f;
}
static void lever_hk_move(PlayerWork* p)
{
    chr_motion_x(p);
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) p->spd[0] = p->acc[0] = 0.0f;
}
static ChrFn* const lever_hk_jmp[] = {lever_hk_start, lever_hk_move};

/* Back and light kick: a hop forward, landing on the floor. */
static void lever_lk_start(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!chr_wait_flag(p, moved)) return;
    p->routine_no[2]++;
    p->posture = 0;
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 6.4285712f;
    p->acc[1] = -0.8035714f;
}
static void lever_lk_jump(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (!(p->floor_y > p->pos[1])) return;
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL02_SET_STAND_K, PL02_SK_HOP_LAND);
}
static ChrFn* const lever_lk_jmp[] = {lever_lk_start, lever_lk_jump, chr_nml_plain};

static void lever_hk(PlayerWork* p)
{
    CHR_PICK(lever_hk_jmp, p->routine_no[2], pl_stand_ret)(p);
}
static void lever_lk(PlayerWork* p)
{
    CHR_PICK(lever_lk_jmp, p->routine_no[2], pl_stand_ret)(p);
}
/* By timer: 0 back and heavy kick, 1 back and light kick. */
static ChrFn* const lever_atck_jmp[] = {lever_hk, lever_lk};
static void lever_atck(PlayerWork* p)
{
    CHR_PICK(lever_atck_jmp, (u32)p->timer, pl_stand_ret)(p);
}

/* ---- dash and hop --------------------------------------------------------------------------- */

/* The dash runs while its frames give no flag, brakes harder once its run animation ended,
   and stops on its signal. */
static const ChrDash dash = {.spd = 15.833333f,
                             .acc = -0.20833333f,
                             .time = 0,
                             .stop_spd = 0.0f,
                             .stop_acc = -0.8333333f,
                             .stop_set = PL02_SET_DASH,
                             .stop_no = 2,
                             .wait_flag = 0,
                             .rule = DASH_INIT_ONCE | DASH_STOP_ACC | DASH_END | DASH_END_SIG |
                                     DASH_END_SIG_FIRST,
                             .run_clear = DASH_CLEAR_MOVE};
static s32 pl02_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash is a hop backward, taken off once the flag is clear. */
static void noki_jump(PlayerWork* p);
static void noki_init(PlayerWork* p)
{
    if (!chr_wait_flag_clear(p, true)) return;
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, -15.833333f);
    p->acc[0] = chr_fwd(p, 0.3125f);
    p->spd[1] = 6.4285712f;
    p->acc[1] = -0.53571427f;
    noki_jump(p);
}
static void noki_jump(PlayerWork* p)
{
    chr_motion(p);
    if (!(p->floor_y > p->pos[1])) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_floor_hold(p);
    pl_land_ef_set(p);
    pl_char_set(p, PL02_SET_DASH, 3);
    p->spd[0] = chr_fwd(p, -5.0f);
    p->acc[0] = chr_fwd(p, 0.20833333f);
}
static void noki_land(PlayerWork* p)
{
    if (p->frame.flag) chr_motion(p);
    chr_play_stand(p);
}
static ChrFn* const noki_jmp[] = {noki_init, noki_jump, noki_land};
static s32 pl02_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], pl_stand_ret)(p);
    return 0;
}

/* ---- win poses ------------------------------------------------------------------------------ */

static void win_ko_init(PlayerWork* p)
{
    p->routine_no[2]++;
    if (p->param == 2) {
        pl_char_set(p, PL02_SET_WIN, 4);
        return;
    }
    p->timer = (s16)(Rnd() & 3);
    pl_char_set(p, PL02_SET_WIN, (u32)p->timer);
}
static void win_ko_move(PlayerWork* p)
{
    pl_char_move(p);
}
static ChrFn* const win_ko_jmp[] = {win_ko_init, win_ko_move};
/* Won by a knock-out or on time: a pose at random, or the time win's. */
static void win_time_ko(PlayerWork* p)
{
    CHR_PICK(win_ko_jmp, p->routine_no[2], win_ko_move)(p);
}
static void pose_once(PlayerWork* p, u8 no)
{
    chr_pose(p, PL02_SET_WIN, no);
}
static void lose_time_ko(PlayerWork* p)
{
    pose_once(p, 5);
}
static void draw_time(PlayerWork* p)
{
    pose_once(p, 6);
}
/* By param: won by KO, lost by KO, won on time, lost on time, draw. */
static ChrFn* const win_jmp[5] = {win_time_ko, lose_time_ko, win_time_ko, lose_time_ko, draw_time};
static s32 pl02_win(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    if (chr_win_end(p)) return 1;
    CHR_ROW(win_jmp, p->param)(p);
    return 0;
}

/* ---- throws --------------------------------------------------------------------------------- */

/* In the air any of back, forward or down with a heavy button, high enough. */
static PlayerWork* jump_catch_ck(PlayerWork* p)
{
    p->dir = (u8)((p->atck_lever >> 10) & 7);
    if (!p->dir || !p->heavy_sw || !(p->pos[1] > 137.14285f)) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    p->throw_attr = p->atck_kick ? 3 : 2;
    return v;
}

/* The thrower turns round unless the lever held the kind's keep bit. */
static void pl02_catch_set(PlayerWork* p, PlayerWork*)
{
    const u32 kind = p->throw_attr & 0x3F;
    const ThrowKind* k = CHR_ROW_OR_NONE(throw_kind, kind);
    if (!k) return; /* no throw: pl02_catch lets go */
    if (!(p->dir & k->keep))
        chr_turn(p);
    else
        p->facing = p->face;
    scr_excep_set(p, 5, 5);
    nage_hit_set(p, k->ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    pl_char_set(p, PL02_SET_THROW, kind);
}

typedef void CatchFn(PlayerWork* p, PlayerWork* v);

/* The standing throws let go on their signal: the punch throw lands the victim blown away,
   the kick throw slams it. */
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        chr_catch_release(p, v, PL02_ATCK_THROW_P);
        v->posture = 0;
    }
    if (moved & 0x80) pl_stand_ret(p);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        chr_catch_release(p, v, PL02_ATCK_THROW_K);
        v->posture = 0;
        v->throw_kind = 11; /* a hard slam */
        catch_se_req(p);
    }
    if (moved & 0x80) pl_stand_ret(p);
}
/* The air punch throw lets go with the victim facing away from the thrower. */
static void jump_p_catch(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        chr_catch_release(p, v, PL02_ATCK_THROW_AIR_P);
        scr_excep_clr();
        v->face = p->face ^ 1;
    }
    if (moved & 0x80) pl_jump_ret(p);
}
/* The air kick throw rides the victim down: its frame holds while the flag stays set. On the
   floor the slam: bit 7 of the flag strikes the victim, another flag lets it go. */
static void jump_k_fall(PlayerWork* p, PlayerWork*)
{
    chr_motion(p);
    if (!p->frame.flag) pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    if (p->routine_no[3] == 0 && p->pos[1] <= 342.85712f) p->routine_no[3] = 1;
    p->routine_no[2]++;
    pl_char_set(p, PL02_SET_THROW, PL02_THROW_SLAM);
    chr_land(p, 0, LAND_BARE);
    catch_se_req(p);
    pl_se_req(p, 2);
}
static void jump_k_slam(PlayerWork* p, PlayerWork* v)
{
    if (chr_play_stand(p)) return;
    if (chr_sig2(p)) {
        chr_catch_blow(p, v, PL02_ATCK_THROW_SLAM, CATCH_BLOW_LINK_KEPT);
        const f32 ofs[2] = {-53.333332f, 68.571426f};
        hit_mark_set(p, ofs, 1);
    } else if (chr_sig(p)) {
        chr_throw_mark(p, v, 1, PL02_ATCK_THROW_AIR_K);
    }
}
static CatchFn* const jump_k_jmp[] = {jump_k_fall, jump_k_slam};
static void jump_k_catch(PlayerWork* p, PlayerWork* v)
{
    if (const auto* f = CHR_ROW_OR_NONE(jump_k_jmp, p->routine_no[2])) {
        (*f)(p, v);
        return;
    }
    pl_stand_ret(p);
}
/* By throw kind. */
static CatchFn* const catch_jmp[4] = {nml_p_catch, nml_k_catch, jump_p_catch, jump_k_catch};

static s32 pl02_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const auto* f = CHR_ROW_OR_NONE(catch_jmp, p->throw_attr & 0x3Fu);
    if (!v || !f) {
        p->throwing = 0;
        pl_stand_ret(p);
        return 0;
    }
    p->throwing = 1;
    (*f)(p, v);
    return 0;
}

/* ---- snapback and taunt ---------------------------------------------------------------------- */

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

static void chouhatsu_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL02_SET_CMD, PL02_CMD_TAUNT);
    pl_voice_req(p, 17);
}
static ChrFn* const chouhatsu_jmp[] = {chouhatsu_init, chr_nml_plain};
static void sp_chouhatsu(PlayerWork* p)
{
    CHR_PICK(chouhatsu_jmp, p->routine_no[2], chr_neutral)(p);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* The last phase of every move here (the landings, the poses held out): its animation, then
   standing. */
static void sp_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}

/* The charge shot (sp 0): the launch flash on the signal, the shot on the release byte. */
static void sonic_move(PlayerWork* p, Local*);
static void sonic_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL02_ATCK_SONIC);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_voice_req(p, 20);
    pl_char_set(p, PL02_SET_SPEC, PL02_SPC_SONIC + chr_sw_lv(p));
    sonic_move(p, l);
}
static void sonic_move(PlayerWork* p, Local*)
{
    if (chr_sig(p)) {
        shl02_03_set(p);
        pl_voice_req(p, 30);
    }
    if (chr_cue(p)) shl02_00_set(p);
    chr_play_stand(p);
}
static PhaseFn* const sonic_jmp[] = {sonic_init, sonic_move};
static void sp_sonic(PlayerWork* p)
{
    CHR_PICK(sonic_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The somersaults' take-off speeds by sw_lv, x toward the facing; the air one brakes against
   the facing. */
static void smr_take_off(PlayerWork* p, f32 brake)
{
    const f32* s = CHR_ROW(smr_spd, chr_sw_lv(p));
    p->spd[0] = chr_fwd(p, s[0]);
    p->acc[0] = chr_fwd(p, s[1] - brake);
    p->spd[1] = s[2];
    p->acc[1] = s[3];
}

/* The rising kick (sp 1): the take-off once the flag clears, the after-image and kick wave on
   the release byte, the landing crouched. */
static void smr_start(PlayerWork* p, Local* l);
static void smr_jump(PlayerWork* p, Local* l);
static void smr_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, p->team_move == 3 ? PL02_ATCK_SMR_VC
               : chr_sw_lv(p)    ? PL02_ATCK_SMR_H
                                 : PL02_ATCK_SMR_L);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_char_set(p, PL02_SET_SPEC, PL02_SPC_SMR + chr_sw_lv(p));
    smr_start(p, l);
}
static void smr_start(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag_clear(p, true)) return;
    p->routine_no[2]++;
    smr_take_off(p, 0.0f);
    pl_air_set(p);
    smr_jump(p, l);
    pl_char_move(p);
}
/* The landing of both somersaults. */
static bool smr_landed(PlayerWork* p)
{
    if (!(p->floor_y > p->pos[1])) return false;
    p->routine_no[2]++;
    chr_land(p, 1);
    pl_char_set(p, PL02_SET_SPEC, PL02_SPC_SMR_LAND);
    return true;
}
/* The release byte of a somersault's frame: an after-image and a kick wave. */
static void smr_release(PlayerWork* p, u8 wave)
{
    if (!chr_cue(p)) return;
    shl02_02_set(p);
    shl02_06_set(p, wave);
}
static void smr_jump(PlayerWork* p, Local* l)
{
    smr_release(p, WAVE_SMR);
    if (smr_landed(p)) {
        sp_end(p, l);
        return;
    }
    chr_motion(p);
    pl_char_move(p);
}
static PhaseFn* const smr_jmp[] = {smr_init, smr_start, smr_jump, sp_end};
static void sp_smr(PlayerWork* p)
{
    CHR_PICK(smr_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air somersault (sp 2): it drifts forward through its fall until its braking has brought
   the horizontal speed to 0, and falls on as a jump when its animation ends first. */
static void jsmr_start(PlayerWork* p, Local* l);
static void jsmr_jump(PlayerWork* p, Local* l);
static void jsmr_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    chr_speeds_clr(p);
    chr_arm(p, chr_sw_lv(p) ? PL02_ATCK_SMR_H : PL02_ATCK_SMR_L);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->timer = 0;
    pl_char_set(p, PL02_SET_SPEC, PL02_SPC_JSMR + chr_sw_lv(p));
    jsmr_start(p, l);
}
static void jsmr_start(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag_clear(p, true)) return;
    p->routine_no[2]++;
    smr_take_off(p, 0.052083332f);
    jsmr_jump(p, l);
    pl_char_move(p);
}
static void jsmr_jump(PlayerWork* p, Local* l)
{
    smr_release(p, WAVE_SMR);
    if (smr_landed(p)) {
        sp_end(p, l);
        return;
    }
    if (p->spd[1] > 0.0f) {
        chr_motion(p);
        pl_char_move(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (p->face ? p->spd[0] <= 0.0f : p->spd[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    chr_motion(p);
}
static PhaseFn* const jsmr_jmp[] = {jsmr_init, jsmr_start, jsmr_jump, sp_end};
static void sp_jsmr(PlayerWork* p)
{
    CHR_PICK(jsmr_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The rush hyper (sp 3): two rush segments that re-arm on their flagged frames until three
   contacts a segment, a crouch, a leap whose rise bit 7 of the mark holds, the fall and the
   landing. */
static u8 mark_of(const PlayerWork* p)
{
    return (u8)p->frame.hold[1];
}
/* A flagged frame counts the last arm's contact and, below three, arms again by the flag; a
   flag that names no entry arms nothing. */
static void strike_hit(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (!f) return;
    if (p->hit_flag && p->timer <= 2) p->timer++;
    if (p->timer > 2) return;
    if (const u8* a = CHR_ROW_OR_NONE(strike_atck, f >> 1u)) chr_arm(p, *a);
}
static void strike_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_delay_freeze(p);
    chr_sp_stand_set(p);
    chr_arm(p, PL02_ATCK_STRIKE);
    p->timer = 0;
    p->spd[0] = chr_fwd(p, 8.333333f);
    pl_sp_ef_set(p);
    shl02_02_set(p);
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_STRIKE);
}
static void strike_wait(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -66.666664f, 57.85714f, 1);
}
static void strike_move(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) {
        strike_hit(p);
        if (mark_of(p) & 1) p->pos[0] += p->spd[0];
        p->spd[0] += p->acc[0];
        chr_motion_y(p);
        if (p->frame.trigger) {
            p->frame.trigger = 0;
            shl02_06_set(p, WAVE_STRIKE);
        }
        return;
    }
    const bool first = p->routine_no[2] == 2;
    p->routine_no[2]++;
    p->timer = 0;
    if (first) {
        p->spd[0] = chr_fwd(p, 8.333333f);
        chr_arm(p, PL02_ATCK_STRIKE);
        pl_sp_ef_set(p);
        shl02_02_set(p);
        pl_char_set(p, PL02_SET_HYPER, PL02_HY_STRIKE2);
        return;
    }
    chr_arm(p, PL02_ATCK_STRIKE_UP);
    p->spd[0] = chr_fwd(p, 26.666666f);
    p->acc[0] = chr_fwd(p, -1.25f);
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.0714285f;
    shl02_06_set(p, WAVE_STRIKE);
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_STRIKE_UP);
}
/* Crouched before the leap, which bit 0 of the mark (or the crouch's end) starts. */
static void strike_up(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    strike_hit(p);
    if (!(mark_of(p) & 1) && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->posture = 2;
    pl_sp_ef_set(p);
    shl02_06_set(p, WAVE_STRIKE);
}
static void strike_air(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (p->face ? p->spd[0] < 0.0f : p->spd[0] > 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if (!(mark_of(p) & 0x80)) {
        pl_char_move(p);
        strike_hit(p);
    }
    if (!(p->spd[1] < 0.0f)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    chr_hyper_close(p);
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_STRIKE_FALL);
}
static void strike_fall(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (!(mark_of(p) & 0x80)) pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 1);
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_STRIKE_LAND);
}
static PhaseFn* const strike_jmp[] = {
    strike_init, /* 0 */
    strike_wait, /* 1 */
    strike_move, /* 2 the first rush */
    strike_move, /* 3 the second */
    strike_up,   /* 4 */
    strike_air,  /* 5 */
    strike_fall, /* 6 */
    sp_end,      /* 7 strike_land */
};
static void sp_strike(PlayerWork* p)
{
    CHR_PICK(strike_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The whirlwind hyper (sp 4): raised on the signal of its raising animation, then the pose
   held 120 frames with the fighters' push off; the whirlwind follows the fighter while the
   hyper lasts. */
static void hurricane_wait(PlayerWork* p, Local*);
static void hurricane_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_speeds_clr(p);
    chr_sp_stand_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL02_ATCK_WHIRL);
    pl_dir_set(p);
    p->param = 120;
    p->timer = 0;
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_HURRICANE);
    hurricane_wait(p, l);
}
static void hurricane_wait(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 3.3333333f, 150.0f, 1);
}
static void hurricane_move(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    p->push_off = 2;
    if (pl_char_move(p) & 0x80) {
        pl_char_set(p, PL02_SET_HYPER, PL02_HY_HURRICANE_KEEP);
        p->routine_no[2]++;
        return;
    }
    if (chr_sig(p)) shl02_01_set(p, 0);
}
static void hurricane_keep(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    p->push_off = 2;
    if (p->param) p->param--;
    if (p->param) {
        pl_char_move(p);
        return;
    }
    chr_hyper_close(p);
    p->routine_no[2]++;
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_HURRICANE_END);
}
static PhaseFn* const hurricane_jmp[] = {hurricane_init, hurricane_wait, hurricane_move,
                                         hurricane_keep, sp_end};
static void sp_hurricane(PlayerWork* p)
{
    CHR_PICK(hurricane_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air grab hyper (sp 7): a dash of 16 frames that grabs a cleanly hit opponent and
   carries it 100.0 ahead, bounces off a guard, or falls after a miss; the carry ends in the
   air somersault's kick. The move remembers the opponent it started against. */
enum { CF_DASH = 2, CF_CATCH, CF_END, CF_MISS, CF_MISS_END, CF_KICK_INIT };
static void crossfire_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_arm(p, PL02_ATCK_CF);
    pl_dir_set(p);
    chr_speeds_clr(p);
    p->posture = 2;
    l->grab_chr = p->opp ? p->opp->kind : 0xFF;
    p->timer = 16;
    p->param2 = 0;
    p->spd[0] = chr_fwd(p, 20.0f);
    pl_char_set(p, PL02_SET_HYPER, PL02_HY_CF);
}
static void crossfire_wait(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -11.666666f, 162.85713f, 1);
}
static void crossfire_dash(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    if (!p->hit_flag) {
        if (--p->timer > 0) return;
        p->routine_no[2] = CF_CATCH;
        p->param2 = 1; /* missed: the fall */
        chr_hyper_close(p);
        pl_voice_req(p, 43);
        p->spd[0] *= 0.5f;
        p->acc[0] = 0.0f;
        p->spd[1] = -2.1428571f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL02_SET_JUMP, PL02_JUMP_FALL);
        return;
    }
    PlayerWork* v = pl_sp_catch_ck(p) ? chr_fighter(hit_w(p)->hit_wk) : nullptr;
    if (v) {
        p->routine_no[2] = CF_CATCH;
        l->grab_slot = (u8)(v - pl_work);
        const bool tall = v->kind == 0x1D || v->kind == 0x3A;
        v->pos[1] = p->pos[1] + (tall ? 52.5f : 0.0f);
        v->posture = 2;
        p->spd[0] *= 0.0625f;
        pl_char_set(p, PL02_SET_HYPER, PL02_HY_CF_HOLD);
        return;
    }
    /* Guarded, or not to be grabbed: the bounce back. */
    p->timer = 1;
    p->routine_no[2] = CF_MISS;
    chr_hyper_close(p);
    p->spd[0] = chr_fwd(p, -4.1666665f);
    p->acc[0] = 0.0f;
    p->spd[1] = 15.0f;
    p->acc[1] = -1.0714285f;
    p->jump_dir = 1;
    pl_char_set(p, PL02_SET_CMD, PL02_CMD_BOUNCE);
}
/* Near a screen edge the carrier is set past it, where the wall limit holds it. */
static void crossfire_edge(PlayerWork* p)
{
    if (p->pos[0] < scr_work.left - 26.666666f)
        p->pos[0] = scr_work.left - 80.0f;
    else if (p->pos[0] > scr_work.right + 26.666666f)
        p->pos[0] = scr_work.right + 80.0f;
}
static void crossfire_catch(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    PlayerWork* o = p->opp;
    const bool carrying = p->param2 == 0;
    /* Another member came in: of another character, or (carrying) another record. */
    if (!o || o->kind != l->grab_chr || (carrying && o != &pl_work[l->grab_slot % PL_MAX])) {
        chr_speeds_clr(p);
        pl_jump_ret(p);
        return;
    }
    if (!carrying) {
        pl_char_move(p);
        chr_motion(p);
        if (!(p->floor_y > p->pos[1])) return;
        p->routine_no[2] = CF_END;
        chr_land(p, 0);
        pl_char_set(p, PL02_SET_JUMP, PL02_JUMP_LAND);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        p->spd[0] *= 0.25f;
        p->spd[1] = 17.142857f;
        p->acc[1] = -2.1428571f;
        p->routine_no[2] = CF_KICK_INIT;
        return;
    }
    chr_motion(p);
    crossfire_edge(p);
    o->pos[0] = p->pos[0] + chr_fwd(p, 100.0f);
    if (p->frame.trigger) {
        chr_arm(p, p->frame.trigger);
        p->frame.trigger = 0;
    }
}
static void crossfire_miss(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!(p->floor_y > p->pos[1])) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_land(p, 0);
    pl_char_set(p, PL02_SET_CMD, PL02_CMD_BOUNCE_LAND);
}
/* The finish: the air somersault's take-off and flight in the hyper's windows. */
static void crossfire_kick_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    chr_hyper_keep(p);
    chr_arm(p, PL02_ATCK_CF_KICK);
    p->timer = 0;
    pl_char_set(p, PL02_SET_SPEC, PL02_SPC_CF_KICK);
    jsmr_start(p, l);
}
static void crossfire_kick_start(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag_clear(p, true)) return;
    p->routine_no[2]++;
    smr_take_off(p, 0.0f);
    jsmr_jump(p, l);
    pl_char_move(p);
}
static void crossfire_kick_jump(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    smr_release(p, WAVE_CROSSFIRE);
    if (p->floor_y > p->pos[1]) {
        p->routine_no[2]++;
        chr_land(p, 1, LAND_STOP_Y | LAND_DUST);
        pl_char_set(p, PL02_SET_SPEC, PL02_SPC_SMR_LAND);
        sp_end(p, l);
        return;
    }
    if (p->spd[1] < 0.0f) {
        chr_hyper_close(p);
        if (p->timer == 0) {
            pl_char_set(p, PL02_SET_SPEC, PL02_SPC_CF_FALL);
            p->timer = 1;
        }
        p->spd[0] = p->acc[0] = 0.0f;
        chr_motion_y(p);
        pl_char_move(p);
        return;
    }
    chr_motion(p);
    pl_char_move(p);
}
static PhaseFn* const crossfire_jmp[] = {
    crossfire_init,       /*  0 */
    crossfire_wait,       /*  1 */
    crossfire_dash,       /*  2 */
    crossfire_catch,      /*  3 carrying, or the missed fall */
    sp_end,               /*  4 crossfire_end */
    crossfire_miss,       /*  5 the bounce */
    sp_end,               /*  6 crossfire_miss_end */
    crossfire_kick_init,  /*  7 */
    crossfire_kick_start, /*  8 */
    crossfire_kick_jump,  /*  9 */
    sp_end,               /* 10 crossfire_kick_land */
};
static void sp_crossfire(PlayerWork* p)
{
    CHR_PICK(crossfire_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}
} /* namespace pl02 */

void pl02_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl02::pl02_tbl);
}
} /* namespace GAME_NS */
