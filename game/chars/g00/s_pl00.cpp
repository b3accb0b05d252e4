/* Character 0x00's move file: its handler table, its commands and the order it checks them
   in, its tables, then its special moves in their special-move order. Its ordinary moves run
   on the kit's templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"

namespace GAME_NS {
namespace pl00 {
static s32 pl00_main(PlayerWork* p);
static s32 pl00_com_ck(PlayerWork* p);
static s32 pl00_atck_set(PlayerWork* p);
static s32 pl00_atck(PlayerWork* p);
static s32 pl00_dash(PlayerWork* p);
static s32 pl00_noki(PlayerWork* p);
static s32 pl00_appear(PlayerWork* p);
static s32 pl00_win(PlayerWork* p);
static s32 pl00_sp_atck(PlayerWork* p);
static PlayerWork* pl00_catch_ck(PlayerWork* p);
static void pl00_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl00_catch(PlayerWork* p);
static void pl00_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl00_delay_ck(PlayerWork* p);
static s32 pl00_t_kick(PlayerWork* p);
static s32 pl00_upper(PlayerWork* p);
static s32 pl00_sp_unison(PlayerWork* p);
static s32 pl00_sp_assist(PlayerWork* p);

static PlTblFn* const pl00_tbl[PLT_USED] = {
    PLT_FN(pl00_main),      /*  0 */
    PLT_FN(pl00_com_ck),    /*  1 */
    PLT_FN(pl00_atck_set),  /*  2 */
    PLT_FN(pl00_atck),      /*  3 */
    PLT_FN(pl00_dash),      /*  4 */
    PLT_FN(pl00_noki),      /*  5 */
    PLT_FN(pl00_appear),    /*  6 */
    PLT_FN(pl00_win),       /*  7 */
    PLT_FN(pl00_sp_atck),   /*  8 */
    PLT_FN(pl00_catch_ck),  /*  9 */
    PLT_FN(pl00_catch_set), /* 10 */
    PLT_FN(pl00_catch),     /* 11 */
    PLT_FN(pl00_hold),      /* 12 */
    PLT_FN(pl00_delay_ck),  /* 13 */
    PLT_FN(pl00_t_kick),    /* 14 */
    PLT_FN(pl00_upper),     /* 15 */
    PLT_FN(pl00_sp_unison), /* 16 pl00_sp_unison */
    PLT_FN(pl00_sp_unison), /* 17 pl00_sp_gattai: the same */
    PLT_FN(pl00_sp_assist), /* 18 pl00_sp_assist */
    PLT_FN(pl00_sp_assist), /* 19 pl00_sp_zero: the same */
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
   Definition k in this order uses command state k. */
static constexpr auto com_hadou = com_nml(3, COM_GROUND, SP_HADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shouryu = com_nml(3, COM_GROUND, SP_SHOURYU, {C_F, C_D, C_DF, C_P});
static constexpr auto com_tatsu = com_nml(3, COM_GROUND, SP_TATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jtatsu = com_nml(3, COM_AIR, SP_JTATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jhadou = com_nml(3, COM_AIR, SP_JHADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shinkuu =
    com_nml(3, COM_ALL | COM_HYPER, SP_SHINKUU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shinkuu_tatsu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHINKUU_TATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_shin_shouryu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHIN_SHOURYU, {C_F, C_D, C_DF, C_P});
enum {
    ST_HADOU,
    ST_SHOURYU,
    ST_TATSU,
    ST_JTATSU,
    ST_JHADOU,
    ST_SHINKUU,
    ST_SHINKUU_TATSU,
    ST_SHIN_SHOURYU
};

/* The fireball is refused while one of this fighter's is on screen, except in a super jump. */
static s32 hadou_cond(PlayerWork* p)
{
    return local(p)->shot_on && !p->sjump ? CK_REFUSE : CK_GO;
}
/* The air spinning kick is swallowed falling low over the floor. */
static s32 jtatsu_cond(PlayerWork* p)
{
    return p->spd[1] < 0.0f && p->pos[1] - p->floor_y < 102.85714f ? CK_SWALLOW : CK_GO;
}

/* The hypers, costliest first, then the specials: a motion that holds another's ending
   before it comes first. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_shin_shouryu, ST_SHIN_SHOURYU, SP_SHIN_SHOURYU, SP_SHIN_SHOURYU, ACT_HYPER, 3,
     0, nullptr},
    {com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_shinkuu_tatsu, ST_SHINKUU_TATSU, SP_SHINKUU_TATSU, SP_SHINKUU_TATSU,
     ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shouryu, ST_SHOURYU, SP_SHOURYU, SP_SHOURYU, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_hadou, ST_HADOU, SP_HADOU, SP_HADOU, ACT_SPECIAL, 0, ROW_SW_SET, hadou_cond},
    {com_nml_ck, &com_tatsu, ST_TATSU, SP_TATSU, SP_TATSU, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jhadou, ST_JHADOU, SP_JHADOU, SP_JHADOU, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_jtatsu, ST_JTATSU, SP_JTATSU, SP_JTATSU, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, jtatsu_cond},
};

/* Offered while the point's hyper runs; the beam needs the ground. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_shin_shouryu, ST_SHIN_SHOURYU, SP_SHIN_SHOURYU, SP_SHIN_SHOURYU, ACT_HYPER, 3,
     0, nullptr},
    {com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, ROW_GROUND,
     nullptr},
    {com_nml_ck, &com_shinkuu_tatsu, ST_SHINKUU_TATSU, SP_SHINKUU_TATSU, SP_SHINKUU_TATSU,
     ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,     PL00_ATCK_SNAPBACK, PL00_SET_SPEC, PL00_SP_SNAPBACK,
                             {25.0f, 165.0f}, 3.3333333f,         SNAP_COLOR};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL00_SET_CMD, PL00_CMD_TAUNT};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void stand_mk_move(PlayerWork* p);
static void fwd_hk_move(PlayerWork* p);
static void jump_mp_move(PlayerWork* p);

/* The normal attacks: animation set and number, attack number, chain table, phase, flags,
   its own step (null: the plain one). */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     0,
     2,
     C_F,
     {PL00_SET_CMD, PL00_CMD_FWD_HP, 18, HP_TBL, 1, NML_NO_SE | NML_STEP, nullptr,
      PL00_ATCK_FWD_HP2}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL00_SET_CMD, PL00_CMD_FWD_HK, 20, HK_TBL, 1, NML_NO_SE | NML_STOP, fwd_hk_move}},
    {NML_JUMP, 1, 1, C_U, {PL00_SET_JUMP_K, 1, 24, MK_TBL, 0, NML_NO_SE, nullptr}},
    {NML_JUMP, 1, 2, C_U, {PL00_SET_JUMP_K, 2, 17, HK_TBL, 0, NML_NO_SE, nullptr}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    t.row[NML_STAND][1][1].move = stand_mk_move;
    t.row[NML_JUMP][0][1] = {PL00_SET_CMD, PL00_CMD_JUMP_MP, 21, MP_TBL, 0, 0, jump_mp_move};
    t.row[NML_JUMP][1][0].set = PL00_SET_CMD;
    t.row[NML_JUMP][1][0].no = PL00_CMD_JUMP_LK;
    t.row[NML_JUMP][1][1].set = PL00_SET_CMD;
    t.row[NML_JUMP][1][1].no = PL00_CMD_JUMP_MK;
    t.row[NML_JUMP][1][2] = {PL00_SET_CMD, PL00_CMD_JUMP_HK, 25, HK_TBL, 0, 0, nullptr};
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL00_SET_CMD, PL00_CMD_UPPER, PL00_ATCK_UPPER, 22, 5};

/* Speeds toward the facing side: the run, its braking; the stop, its braking. */
static const ChrDash dash = {13.333333f,   -0.13020833f,  24, 4.1666665f,
                             -0.33854166f, PL00_SET_DASH, 2,  1};
static const ChrDash noki = {-18.333332f, 0.33854166f,   20, -4.1666665f,
                             0.33854166f, PL00_SET_DASH, 3,  0};

/* Win poses of set 19: won by a knock-out at random; else by param (lost by KO, won on
   time, lost on time, draw). */
static const u8 win_ko_tbl[8] = {0, 1, 2, 3, 6, 1, 2, 6};
static const u8 win_tbl[5] = {4, 4, 0, 4, 4};
static const ChrWin win = {PL00_SET_WIN, win_ko_tbl, 8, win_tbl, 5};

/* Throws: by posture and heavy button the kind; each kind's animation, the victim's
   attack record at the release, its rules. A crouching press never throws. */
static const ChrThrowCk throw_ck[] = {
    /* posture, kick, kind, least height */
    {0, 0, 1, 0.0f},       /* heavy punch */
    {0, 1, 0, 0.0f},       /* heavy kick */
    {2, 1, 2, 137.14285f}, /* air heavy kick */
};
static const ChrThrow throw_kind[] = {
    {PL00_SET_THROW, 0, PL00_ATCK_THROW_K, 0},                   /* 0 kick */
    {PL00_SET_THROW, 1, PL00_ATCK_THROW_P, THR_TURN | THR_FACE}, /* 1 punch */
    {PL00_SET_THROW, 2, PL00_ATCK_THROW_AIR, THR_AIR},           /* 2 air */
};
static const ChrThrowTbl throws = {throw_ck,
                                   sizeof throw_ck / sizeof throw_ck[0],
                                   throw_kind,
                                   sizeof throw_kind / sizeof throw_kind[0],
                                   {-83.333328f, 158.57143f},
                                   66.666664f};

/* By assist_type: the team super and combined super's move, the assist's move. */
static const ChrTeam team = {{SP_SHINKUU, SP_SHINKUU, SP_SHINKUU_TATSU},
                             {SP_SHOURYU, SP_HADOU, SP_TATSU}};

static const ChrTKick t_kick = {30.0f,        4.2857141f,      -0.8035714f,  PL00_ATCK_T_KICK,
                                PL00_SET_CMD, PL00_CMD_T_KICK, PL00_SET_CMD, PL00_CMD_T_KICK_LAND};

static void sp_hadou(PlayerWork* p);
static void sp_shouryu(PlayerWork* p);
static void sp_tatsu(PlayerWork* p);
static void sp_jtatsu(PlayerWork* p);
static void sp_jhadou(PlayerWork* p);
static void sp_shinkuu(PlayerWork* p);
static void sp_shinkuu_tatsu(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_shin_shouryu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no; the numbers no command gives play the fireball. */
static ChrFn* const _pl_sp_tbl[14] = {
    sp_hadou,         /*  0 */
    sp_shouryu,       /*  1 */
    sp_tatsu,         /*  2 */
    sp_jtatsu,        /*  3 */
    sp_jhadou,        /*  4 */
    sp_shinkuu,       /*  5 */
    sp_shinkuu_tatsu, /*  6 */
    sp_hadou,         /*  7 */
    sp_chouhatsu,     /*  8 */
    sp_hadou,         /*  9 */
    sp_hadou,         /* 10 */
    sp_shin_shouryu,  /* 11 */
    sp_hadou,         /* 12 */
    sp_snapback,      /* 13 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl00_main(PlayerWork*)
{
    return 0;
}

static s32 pl00_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl00_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl00_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The two-hit normals arm their second attack on the action flag. */
static void stand_mk_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) chr_arm(p, PL00_ATCK_STAND_MK2);
    if (moved & 0x80) chr_neutral(p);
}

/* The forward heavy kick is a hop, by routine byte 3: the take-off on the action flag (or the
   animation's end, for data that never gives it), the flight until the floor, the landing;
   the opponent cannot be thrown for a moment after it. The attack step integrates. */
static void hop_wait(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[3] = 1;
    p->posture = 2;
    p->spd[0] = chr_fwd(p, 7.0833330f);
    p->acc[0] = 0.0f;
    p->spd[1] = 8.5714283f;
    p->acc[1] = -0.7533482f;
}
static void hop_fly(PlayerWork* p)
{
    if (!pl_land_y_ck(p, p->floor_y)) return;
    p->routine_no[3] = 2;
    chr_land(p, 0);
    pl_char_set(p, PL00_SET_CMD, PL00_CMD_HOP_LAND);
}
static void hop_land(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->opp) p->opp->throw_safe = 5;
    pl_stand_ret(p);
}
static ChrFn* const fwd_hk_jmp[] = {
    hop_wait, /* 0 */
    hop_fly,  /* 1 */
    hop_land, /* 2 */
};
static void fwd_hk_move(PlayerWork* p)
{
    CHR_PICK(fwd_hk_jmp, p->routine_no[3], chr_neutral)(p);
}

static void jump_mp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) chr_arm(p, PL00_ATCK_JUMP_MP2);
    if (moved & 0x80) pl_jump_ret(p);
}

static s32 pl00_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl00_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

static s32 pl00_appear(PlayerWork* p)
{
    return chr_appear(p, PL00_SET_APPEAR, 0);
}

static s32 pl00_win(PlayerWork* p)
{
    return chr_win(p, &win);
}

static s32 pl00_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl00_catch_ck(PlayerWork* p)
{
    return chr_catch_ck(p, &throws);
}

static void pl00_catch_set(PlayerWork* p, PlayerWork* v)
{
    chr_catch_set(p, v, &throws);
}

static s32 pl00_catch(PlayerWork* p)
{
    return chr_catch(p, &throws);
}

static void pl00_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

static PlayerWork* pl00_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl00_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl00_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl00_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl00_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* The fireball (sp 0): thrown on the animation's signal. */
static void hadou_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_sp_start(p, 5, true);
    chr_arm(p, (u8)(PL00_ATCK_HADOU + chr_sw_lv(p)));
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_HADOU + chr_sw_lv(p));
}
static void hadou_move(PlayerWork* p, Local*)
{
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) shl00_00_set(p, 0);
}
static PhaseFn* const hadou_jmp[] = {hadou_init, hadou_move};
static void sp_hadou(PlayerWork* p)
{
    CHR_PICK(hadou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* Moves that rise and fall: a rise ends on the frame its speed turns downward. */
static bool turned_down(f32 before, f32 now)
{
    return before >= 0.0f && now < 0.0f;
}
/* The rising uppercut (sp 1): it re-arms on the ground from the attack its frames name while
   re-hits are left, rises forward until its forward speed reverses, then falls on the spot. */
struct Rehit {
    u8 hit, guard; /* re-hits left after a clean hit, after a guarded contact */
};
static const Rehit shouryu_hits[2] = {{1, 1}, {1, 1}}; /* by sw_lv */
struct Rise {
    f32 spd_x, spd_y; /* forward, up */
};
static const Rise shouryu_rise[2] = {{10.0f, 17.142857f}, {16.666666f, 34.285713f}};

/* Falling faster once past the top. */
static void shouryu_gravity(PlayerWork* p)
{
    const f32 before = p->spd[1];
    chr_motion_y(p);
    if (turned_down(before, p->spd[1])) p->acc[1] = -1.6071428f;
}
static void shouryu_init(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 10, true);
    p->sjump = 0;
    const Rise& r = CHR_ROW(shouryu_rise, lv);
    p->spd[0] = chr_fwd(p, r.spd_x);
    p->spd[1] = r.spd_y;
    p->acc[0] = chr_fwd(p, -0.7291666f);
    p->acc[1] = -1.0714285f;
    chr_arm(p, (u8)(PL00_ATCK_SHOURYU + lv));
    const Rehit& h = CHR_ROW(shouryu_hits, lv);
    l->rehit[0] = h.hit;
    l->rehit[1] = h.guard;
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_SHOURYU + lv);
}
/* On the ground until the first frame without the action flag (or the animation's end). */
static void shouryu_start(PlayerWork* p, Local* l)
{
    const u8 moved = pl_char_move(p);
    chr_rehit(p, l->rehit);
    if (p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    pl_air_set(p);
}
static void shouryu_jump(PlayerWork* p, Local*)
{
    shouryu_gravity(p);
    const f32 before = p->spd[0];
    chr_motion_x(p);
    /* The floor too: a forward speed held at 0 would never reverse. */
    if (chr_reversed(before, p->spd[0]) || p->spd[0] == 0.0f || p->pos[1] <= p->floor_y)
        p->routine_no[2]++;
    pl_char_move(p);
}
/* Straight down; a frame with the action flag is held until the floor. */
static void shouryu_fall(PlayerWork* p, Local*)
{
    shouryu_gravity(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        return;
    }
    if (!p->frame.flag) pl_char_move(p);
}
static void shouryu_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const shouryu_jmp[] = {
    shouryu_init,  /* 0 */
    shouryu_start, /* 1 */
    shouryu_jump,  /* 2 */
    shouryu_fall,  /* 3 */
    shouryu_land,  /* 4 */
};
static void sp_shouryu(PlayerWork* p)
{
    CHR_PICK(shouryu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The spinning kick (sp 2): a hop, a level spin that re-arms on each positive action flag
   and leaves after one turn (light) or three (heavy), a fall and a landing. Routine byte 3
   keeps the spin's turn count state. */
static const f32 tatsu_spd[2] = {4.1666665f, 6.25f}; /* forward, by sw_lv */

static void tatsu_hit(PlayerWork* p)
{
    if (chr_sig_pos(p)) chr_arm(p, (u8)(PL00_ATCK_TATSU + chr_sw_lv(p)));
}
static void tatsu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 10, true);
    chr_arm(p, (u8)(PL00_ATCK_TATSU + lv));
    p->spd[1] = 8.5714283f;
    p->acc[1] = -0.8035714f;
    pl_air_set(p);
    p->spd[0] = chr_fwd(p, CHR_ROW(tatsu_spd, lv));
    p->acc[0] = 0.0f;
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_TATSU);
}
static void tatsu_rise(PlayerWork* p, Local*)
{
    const f32 before = p->spd[1];
    chr_motion(p);
    if (!turned_down(before, p->spd[1])) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->timer = (s16)(2 * chr_sw_lv(p));
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_TATSU_SPIN);
    tatsu_hit(p);
}
static void tatsu_spin(PlayerWork* p, Local*)
{
    if (chr_spin_turn(p, &p->routine_no[3]) && --p->timer < 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL00_SET_SPEC, PL00_SP_TATSU_FALL);
        return;
    }
    chr_motion_x(p);
    chr_spin_step(pl_char_move(p), &p->routine_no[3]);
    tatsu_hit(p);
}
static void tatsu_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!chr_floor_snap(p)) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_TATSU_LAND);
}
static void tatsu_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const tatsu_jmp[] = {
    tatsu_init, /* 0 */
    tatsu_rise, /* 1 */
    tatsu_spin, /* 2 */
    tatsu_fall, /* 3 */
    tatsu_land, /* 4 */
};
static void sp_tatsu(PlayerWork* p)
{
    CHR_PICK(tatsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air spinning kick (sp 3): the jump's fall goes on, faster sideways, while it spins as
   the ground kick does; the floor during the spin lands it at once. */
static const f32 jtatsu_add[2] = {2.5f, 4.1666665f}; /* sideways, by sw_lv */

static void jtatsu_hit(PlayerWork* p)
{
    if (chr_sig_pos(p)) chr_arm(p, (u8)(PL00_ATCK_JTATSU + chr_sw_lv(p)));
}
static void jtatsu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pl_gauge_add(p, 5);
    chr_arm(p, (u8)(PL00_ATCK_JTATSU + lv));
    chr_push_x(p, CHR_ROW(jtatsu_add, lv));
    p->timer = (s16)(2 * lv);
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_JTATSU);
}
static void jtatsu_spin(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2] = 3;
        pl_char_set(p, PL00_SET_JUMP, PL00_JUMP_LAND);
        return;
    }
    if (chr_spin_turn(p, &p->routine_no[3]) && --p->timer < 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL00_SET_SPEC, PL00_SP_JTATSU_FALL);
        return;
    }
    chr_spin_step(pl_char_move(p), &p->routine_no[3]);
    jtatsu_hit(p);
}
static void jtatsu_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        pl_char_set(p, PL00_SET_JUMP, PL00_JUMP_LAND);
        return;
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static void jtatsu_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const jtatsu_jmp[] = {
    jtatsu_init, /* 0 */
    jtatsu_spin, /* 1 */
    jtatsu_fall, /* 2 */
    jtatsu_land, /* 3 */
};
static void sp_jtatsu(PlayerWork* p)
{
    CHR_PICK(jtatsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air fireball (sp 4): the fighter nearly hangs while it throws. */
static void jhadou_motion(PlayerWork* p)
{
    chr_motion_floor(p);
}
static void jhadou_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 2);
    chr_arm(p, (u8)(PL00_ATCK_JHADOU + chr_sw_lv(p)));
    chr_air_hang(p);
    pl_char_set(p, PL00_SET_SPEC, PL00_SP_JHADOU + chr_sw_lv(p));
}
static void jhadou_move(PlayerWork* p, Local*)
{
    jhadou_motion(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    shl00_00_set(p, 1);
}
static void jhadou_end(PlayerWork* p, Local*)
{
    jhadou_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_jump_ret(p);
}
static PhaseFn* const jhadou_jmp[] = {jhadou_init, jhadou_move, jhadou_end};
static void sp_jhadou(PlayerWork* p)
{
    CHR_PICK(jhadou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The hypers keep the delayed-hyper window and the mark alive every frame up to the flash
   and through their active part; a delayed hyper's wait also keeps the world frozen. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}

/* The beam hyper (sp 5), from the ground or the air: the flash, the shot that makes the
   beam and its muzzle flash, the beam for its timer (64 frames, and one more for each
   attack press while extensions are left), the end. */
static bool beam_ground(const PlayerWork* p)
{
    return p->posture != 2;
}
static void shinkuu_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    const bool ground = beam_ground(p);
    l->beam_left = p->cpu ? 12 : 24;
    p->timer = 64;
    chr_hyper_init(p, PL00_ATCK_SHINKUU, PL00_SET_HYPER,
                   ground ? PL00_HY_SHINKUU : PL00_HY_SHINKUU_AIR, ground ? HYI_GROUND : HYI_STILL);
}
static void shinkuu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 40.0f, 137.14285f, 1);
}
static void shinkuu_shot(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2]++;
    if (beam_ground(p)) {
        pls00_01_set(p, 0);
        shl00_01_set(p, 0);
    } else {
        pls00_01_set(p, 1);
        shl00_01_set(p, 1);
    }
}
static void shinkuu_beam(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (l->beam_left >= 0 && sw_renda_ck(p)) {
        l->beam_left--;
        p->timer++;
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
    pl_char_set(p, PL00_SET_HYPER, beam_ground(p) ? PL00_HY_SHINKUU_END : PL00_HY_SHINKUU_AIR_END);
}
static void shinkuu_end(PlayerWork* p, Local*)
{
    chr_nml_plain(p);
}
static PhaseFn* const shinkuu_jmp[] = {
    shinkuu_init, /* 0 */
    shinkuu_wait, /* 1 */
    shinkuu_shot, /* 2 */
    shinkuu_beam, /* 3 */
    shinkuu_end,  /* 4 */
};
static void sp_shinkuu(PlayerWork* p)
{
    CHR_PICK(shinkuu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The spinning-kick hyper (sp 6): the flash on the frame that asks for it, a rise, eight
   turns of the spin sinking slowly with the whirl around it, each hit re-armed from the
   frame, a last turn, the fall. */
static void shinkuu_tatsu_hit(PlayerWork* p)
{
    chr_trigger_arm(p, 0x0010);
}
static void shinkuu_tatsu_last_hit(PlayerWork* p)
{
    chr_trigger_arm(p, 0);
}
/* The spin sinks a little each frame. */
static void tatsu_sink(PlayerWork* p)
{
    p->pos[1] -= 0.13392857f;
}
static void shinkuu_tatsu_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_hyper_init(p, PL00_ATCK_SHINKUU_TATSU, PL00_SET_HYPER, PL00_HY_SHINKUU_TATSU, HYI_GROUND);
    if (HitWork* h = hit_w(p)) h->atck_flag = 0x0010;
    p->spd[1] = 8.5714283f;
    p->acc[1] = -1.0714285f;
}
/* The flash comes on the frame whose byte 0 asks for it. */
static void shinkuu_tatsu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!chr_cue(p) && !(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, 80.0f, 137.14285f, 1);
}
static void shinkuu_tatsu_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag_step(p)) return;
    p->routine_no[2]++;
    pl_air_set(p);
}
static void shinkuu_tatsu_rise(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const f32 before = p->spd[1];
    chr_motion(p);
    if (!turned_down(before, p->spd[1])) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    p->timer = 8;
    pls00_02_set(p);
    pl_char_set(p, PL00_SET_HYPER, PL00_HY_TATSU_SPIN);
}
static void shinkuu_tatsu_spin(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if ((pl_char_move(p) & 0x80) && --p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL00_SET_HYPER, PL00_HY_TATSU_SPIN_END);
        return;
    }
    tatsu_sink(p);
    shinkuu_tatsu_hit(p);
}
static void shinkuu_tatsu_spin_end(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    tatsu_sink(p);
    shinkuu_tatsu_last_hit(p);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL00_SET_HYPER, PL00_HY_TATSU_FALL);
    chr_hyper_close(p);
}
static void shinkuu_tatsu_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (p->pos[1] > p->floor_y) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL00_SET_HYPER, PL00_HY_TATSU_LAND);
}
static void shinkuu_tatsu_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const shinkuu_tatsu_jmp[] = {
    shinkuu_tatsu_init,     /* 0 */
    shinkuu_tatsu_wait,     /* 1 */
    shinkuu_tatsu_start,    /* 2 */
    shinkuu_tatsu_rise,     /* 3 */
    shinkuu_tatsu_spin,     /* 4 */
    shinkuu_tatsu_spin_end, /* 5 */
    shinkuu_tatsu_fall,     /* 6 */
    shinkuu_tatsu_land,     /* 7 */
};
static void sp_shinkuu_tatsu(PlayerWork* p)
{
    CHR_PICK(shinkuu_tatsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
/* The uppercut hyper (sp 11): after the flash a dash whose clean hit on an opponent out of
   armour leads to the rush and the great uppercut; guarded, absorbed or missed, it jumps
   straight up instead (timer2 1, the missed variant). Every phase re-arms from the frame. */
enum { SHOURYU_RISE = 4 };
static void shin_shouryu_hit(PlayerWork* p)
{
    chr_trigger_arm(p, 0);
}
/* A clean hit on a fighter out of its armour. */
static bool shin_shouryu_caught(PlayerWork* p)
{
    if (!p->hit_flag || (p->hit_flag & 1)) return false;
    const HitWork* h = hit_w(p);
    const PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    return v && !(v->armor & 0x80);
}
static void shin_shouryu_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    p->timer = 0;
    chr_hyper_init(p, PL00_ATCK_SHIN_SHOURYU, PL00_SET_HYPER, PL00_HY_SHIN_SHOURYU, HYI_GROUND);
    shin_shouryu_hit(p);
}
static void shin_shouryu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    const u8 moved = pl_char_move(p);
    shin_shouryu_hit(p);
    if (!chr_wait_flag(p, moved)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -25.0f, 98.571426f, 3);
}
static void shin_shouryu_dash(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (shin_shouryu_caught(p)) {
        p->routine_no[2]++;
        p->timer2 = 0;
        pl_char_set(p, PL00_SET_HYPER, PL00_HY_SHOURYU_RUSH);
    } else if (moved & 0x80) {
        p->routine_no[2] = SHOURYU_RISE;
        pl_air_set(p);
        p->spd[0] = chr_fwd(p, 3.3333333f);
        p->acc[0] = 0.0f;
        p->spd[1] = 34.285713f;
        p->acc[1] = -1.0714285f;
        p->timer2 = 1;
        pl_char_set(p, PL00_SET_HYPER, PL00_HY_SHOURYU_MISS);
    }
    shin_shouryu_hit(p);
}
static void shin_shouryu_rush(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (chr_wait_flag(p, pl_char_move(p))) {
        p->routine_no[2]++;
        pl_air_set(p);
        p->pos[0] += chr_fwd(p, 40.0f);
        p->spd[0] = chr_fwd(p, 1.6666666f);
        p->acc[0] = 0.0f;
        p->spd[1] = 42.857140f;
        p->acc[1] = -1.0714285f;
    }
    shin_shouryu_hit(p);
}
static void shin_shouryu_rise(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    const f32 before = p->spd[1];
    chr_motion(p);
    if (turned_down(before, p->spd[1])) {
        p->routine_no[2]++;
        p->spd[0] = p->acc[0] = 0.0f;
        chr_hyper_close(p);
        pl_char_set(p, PL00_SET_HYPER,
                    p->timer2 ? PL00_HY_SHOURYU_MISS_FALL : PL00_HY_SHOURYU_FALL);
    }
    shin_shouryu_hit(p);
}
static void shin_shouryu_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        pl_char_set(p, PL00_SET_HYPER,
                    p->timer2 ? PL00_HY_SHOURYU_MISS_LAND : PL00_HY_SHOURYU_LAND);
    }
    shin_shouryu_hit(p);
}
static void shin_shouryu_land(PlayerWork* p, Local*)
{
    if (chr_play_stand(p)) return;
    shin_shouryu_hit(p);
}
static PhaseFn* const shin_shouryu_jmp[] = {
    shin_shouryu_init, /* 0 */
    shin_shouryu_wait, /* 1 */
    shin_shouryu_dash, /* 2 */
    shin_shouryu_rush, /* 3 */
    shin_shouryu_rise, /* 4 SHOURYU_RISE */
    shin_shouryu_fall, /* 5 */
    shin_shouryu_land, /* 6 */
};
static void sp_shin_shouryu(PlayerWork* p)
{
    CHR_PICK(shin_shouryu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl00 */

void pl00_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl00::pl00_tbl);
}
} /* namespace GAME_NS */
