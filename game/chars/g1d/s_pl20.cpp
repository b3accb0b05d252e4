/* Character 0x20's move file: its handler table, its commands and the order it checks them
   in, its tables, the hop dashes, the win poses, the four throws (the punch throw's mash
   hold, the hellcat's grab), the team slots and the wall cling, then its special moves and
   hyper combos in their special-move order: the rising dive, the accelerating roll with its
   follow-ups, the sand pillar, the ball toss, the command grab, the grabbing roll, the four
   grabbing figures and the sand wave. Its ordinary moves run on the kit's templates with its
   own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl20.h"
#include "game/chars/g1d/pl20_atck.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl20 {
static s32 pl20_main(PlayerWork* p);
static s32 pl20_com_ck(PlayerWork* p);
static s32 pl20_atck_set(PlayerWork* p);
static s32 pl20_atck(PlayerWork* p);
static s32 pl20_dash(PlayerWork* p);
static s32 pl20_noki(PlayerWork* p);
static s32 pl20_appear(PlayerWork* p);
static s32 pl20_win(PlayerWork* p);
static s32 pl20_sp_atck(PlayerWork* p);
static PlayerWork* pl20_catch_ck(PlayerWork* p);
static void pl20_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl20_catch(PlayerWork* p);
static void pl20_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl20_delay_ck(PlayerWork* p);
static s32 pl20_t_kick(PlayerWork* p);
static s32 pl20_upper(PlayerWork* p);
static s32 pl20_sp_unison(PlayerWork* p);
static s32 pl20_sp_assist(PlayerWork* p);
static s32 pl20_sp_zero(PlayerWork* p);
static s32 pl20_tjump(PlayerWork* p);

static PlTblFn* const pl20_tbl[PLT_USED] = {
    PLT_FN(pl20_main),      /*  0 */
    PLT_FN(pl20_com_ck),    /*  1 */
    PLT_FN(pl20_atck_set),  /*  2 */
    PLT_FN(pl20_atck),      /*  3 */
    PLT_FN(pl20_dash),      /*  4 */
    PLT_FN(pl20_noki),      /*  5 */
    PLT_FN(pl20_appear),    /*  6 */
    PLT_FN(pl20_win),       /*  7 */
    PLT_FN(pl20_sp_atck),   /*  8 */
    PLT_FN(pl20_catch_ck),  /*  9 */
    PLT_FN(pl20_catch_set), /* 10 */
    PLT_FN(pl20_catch),     /* 11 */
    PLT_FN(pl20_hold),      /* 12 */
    PLT_FN(pl20_delay_ck),  /* 13 */
    PLT_FN(pl20_t_kick),    /* 14 */
    PLT_FN(pl20_upper),     /* 15 */
    PLT_FN(pl20_sp_unison), /* 16 pl20_sp_unison */
    PLT_FN(pl20_sp_unison), /* 17 pl20_sp_gattai: the same */
    PLT_FN(pl20_sp_assist), /* 18 */
    PLT_FN(pl20_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    PLT_FN(pl20_tjump),     /* 22 the wall cling */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* Nothing runs in slot 0. */
static s32 pl20_main(PlayerWork*)
{
    return 0;
}

/* ---- shared steps -------------------------------------------------------------------------- */

/* A move's ground start: on the floor, standing, with no motion, the start flash. */
static void ground_start(PlayerWork* p)
{
    chr_land(p, 0, LAND_STOP);
    pl_sp_ef_set(p);
}
/* The speeds of a row toward the facing side (x) and up (y). */
struct SpdRow {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static void spd_set(PlayerWork* p, const SpdRow& r)
{
    p->spd[0] = chr_fwd(p, r.spd_x);
    p->acc[0] = chr_fwd(p, r.acc_x);
    p->spd[1] = r.spd_y;
    p->acc[1] = r.acc_y;
}
/* x's speed, once it points backward, stops with its braking. */
static void back_stop(PlayerWork* p)
{
    if (chr_fwd(p, p->spd[0]) < 0.0f) p->spd[0] = p->acc[0] = 0.0f;
}
/* The frame parameter (frame byte 11, design units) steps the fighter forward once. */
static void param_step(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    p->pos[0] += chr_fwd(p, p->frame.trigger * 1.6666666f);
    p->frame.trigger = 0;
}
/* A hyper's first frame: a delayed hyper's freeze, its attack, facing the opponent, the
   ground start and its animation; *phase steps to next. */
static void hyper_init(PlayerWork* p, u8* phase, u8 next, u8 atck, u8 no)
{
    chr_delay_freeze(p);
    *phase = next;
    chr_arm(p, atck);
    pl_dir_set(p);
    ground_start(p);
    pl_char_set(p, PL20_SET_HYPER, no);
}
/* A hyper's wait for its action flag (or its animation's end), the window kept and a delayed
   hyper's world frozen meanwhile; 1 at the flag, the freeze released. */
static bool hyper_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return false;
    chr_freeze_clr(p);
    return true;
}
/* Speeds to 0 and standing again at the animation's end. */
static void end_stand(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_delta = com_nml(3, 0, SP_DELTA, {C_F, C_D, C_DF, C_K});
static constexpr auto com_rolling = com_nml(3, COM_GROUND, SP_ROLLING, {C_D, C_DF, C_F, C_P});
static constexpr auto com_sand = com_nml(3, COM_GROUND, SP_SAND, {C_D, C_DF, C_F, C_K});
static constexpr auto com_spike = com_nml(3, COM_GROUND, SP_SPIKE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_hellcat =
    com_nml(5, COM_GROUND, SP_HELLCAT, {C_F, C_DF, C_D, C_DB, C_B, C_K});
static constexpr auto com_dancing =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_DANCING, {C_D, C_DF, C_F, C_P});
static constexpr auto com_help =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HELP, {C_D, C_DB, C_B, C_K});
static constexpr auto com_ssand =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SSAND, {C_D, C_DF, C_F, C_K});
static_assert(sizeof com_delta == 16 && sizeof com_hellcat == 20);
enum {
    ST_ROLLING = 1,
    ST_DELTA = 2,
    ST_SAND = 3,
    ST_SPIKE = 4,
    ST_HELLCAT = 5,
    ST_DANCING = 7,
    ST_HELP = 8,
    ST_SSAND = 9,
};

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_help, ST_HELP, SP_HELP, SP_HELP, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_dancing, ST_DANCING, SP_DANCING, SP_DANCING, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_ssand, ST_SSAND, SP_SSAND, SP_SSAND, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_hellcat, ST_HELLCAT, SP_HELLCAT, SP_HELLCAT, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_spike, ST_SPIKE, SP_SPIKE, SP_SPIKE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    /* In the air the dive's air form: routine byte 2 = 1. */
    {com_nml_ck, &com_delta, ST_DELTA, SP_DELTA, SP_DELTA, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET | ROW_AIR_PHASE, nullptr},
    {com_nml_ck, &com_rolling, ST_ROLLING, SP_ROLLING, SP_ROLLING, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_sand, ST_SAND, SP_SAND, SP_SAND, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};

/* Offered while the point's hyper runs: the first that matches; never the grabbing figures
   in the air. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_help, ST_HELP, SP_HELP, SP_HELP, ACT_HYPER, 1, ROW_GROUND, nullptr},
    {com_nml_ck, &com_dancing, ST_DANCING, SP_DANCING, SP_DANCING, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_ssand, ST_SSAND, SP_SSAND, SP_SSAND, ACT_HYPER, 1, 0, nullptr},
};

/* The snapback: crouching, the colour reset; its flash on the flag's bit 0, sound 22 on bit 1. */
static const ChrSnap snap = {SP_SNAPBACK,
                             PL20_ATCK_SNAPBACK,
                             PL20_SET_SPEC,
                             PL20_SP_SNAPBACK,
                             {-55.0f, 57.857143f},
                             0.0f,
                             SNAP_COLOR | SNAP_CROUCH,
                             0,
                             nullptr,
                             nullptr,
                             22};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL20_SET_CMD, PL20_CMD_TAUNT, TAUNT_END_CLR};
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

static s32 pl20_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl20_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The heavy standing punch hits again on flags 1 and 2 (attacks 26 and 27) while routine
   byte 2 holds its mark; another flag is left alone. */
static void hp_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!p->routine_no[2]) return;
    const u8 f = p->frame.flag;
    if (f != 1 && f != 2) return;
    p->frame.flag = 0;
    chr_arm(p, static_cast<u8>(PL20_ATCK_HP2 + f - 1));
}

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held: the back heavy kick re-arms 28 on each flag */
    {NML_STAND,
     1,
     2,
     C_B,
     {PL20_SET_STAND_K, PL20_STAND_BACK_HK, PL20_ATCK_BACK_HK, HK_TBL, 1, 0, nullptr,
      PL20_ATCK_BACK_HK2}},
};
/* The table form, edited: the standing punches are numbers 3-5 (the heavy one sounds 21, set
   by pl20_atck_set, and hits three times), the medium standing kick is number 4 with attack
   22, the jump attacks are numbers 3-5 (0-2 in a straight jump) and the medium jump punch
   re-arms 29 on each flag. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    for (u8 s = 0; s < 3; s++) {
        t.row[NML_STAND][0][s].no = static_cast<u8>(PL20_STAND_P + s);
        t.row[NML_STAND][0][s].atck = static_cast<u8>(18 + s);
        t.row[NML_JUMP][0][s].no = t.row[NML_JUMP][1][s].no = static_cast<u8>(PL20_JUMP_DIAG + s);
    }
    ChrNml& hp = t.row[NML_STAND][0][2];
    hp.phase = 1;
    hp.flags = NML_NO_SE;
    hp.move = hp_move;
    t.row[NML_STAND][1][1].no = PL20_STAND_MK;
    t.row[NML_STAND][1][1].atck = PL20_ATCK_STAND_MK;
    t.row[NML_JUMP][0][1].atck2 = PL20_ATCK_JUMP_MP2;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* A jump attack: a straight-up jump plays the diagonal number less a's first one. */
static void jump_start(PlayerWork* p, const NmlAtck* a)
{
    ChrNml n = *chr_nml_row(p, a->tbl);
    const bool up = a->up == UP_255 ? static_cast<u8>(p->jump_dir) == 0xFF : p->jump_dir < 0;
    if (up) n.no = static_cast<u8>(n.no - a->diag);
    chr_nml_start(p, a->tbl, &n);
}
s32 nml_atck_set(PlayerWork* p, const NmlAtck* a)
{
    switch (p->atck_type) {
    case 1: /* a normal jump: while the button's nibble of air_atck is left */
        if (!chr_jump_atck_ck(p)) {
            pl_jump_ret2(p);
            return 0;
        }
        jump_start(p, a);
        p->air_atck = static_cast<u8>(p->air_atck - (p->atck_kick ? 0x10 : 0x01));
        return 0;
    case 2:
        jump_start(p, a);
        return 0;
    default: {
        const bool hp = chr_nml_row(p, a->tbl) == &a->tbl->row[NML_STAND][0][2];
        chr_atck_set(p, a->tbl);
        if (hp) pl_se_req(p, 21);
        return 0;
    }
    }
}
static const NmlAtck nml_atck = {&nml_tbl, PL20_JUMP_DIAG, UP_NEGATIVE};
static s32 pl20_atck_set(PlayerWork* p)
{
    return nml_atck_set(p, &nml_atck);
}
static s32 pl20_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static const ChrUpper upper = {PL20_SET_CMD, PL20_CMD_UPPER, PL20_ATCK_UPPER, 22, 5};
static s32 pl20_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

/* A low hop: the take-off until its flag, 18 frames of the first part, then the hop's own
   animation held on its flagged frames until the floor, and the landing played out. */
static const ChrHop dash = {19.166666f,
                            -0.72916663f,
                            9.6428566f,
                            -1.0044643f,
                            HOP_START_FLAG,
                            18,
                            PL20_SET_DASH,
                            PL20_DASH_HOP,
                            HOP_LAND_STAND,
                            HOP_KEEP_ANIM,
                            0,
                            HOP_AIR_HOLD | HOP_NO_DUST};
static const ChrHop noki = {-15.0f,
                            0.41666666f,
                            10.714285f,
                            -1.0714285f,
                            HOP_START_FLAG,
                            18,
                            PL20_SET_DASH,
                            PL20_NOKI_HOP,
                            HOP_LAND_STAND,
                            HOP_KEEP_ANIM,
                            0,
                            HOP_AIR_HOLD | HOP_NO_DUST};
static s32 pl20_dash(PlayerWork* p)
{
    return chr_hop(p, &dash);
}
static s32 pl20_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

static s32 pl20_appear(PlayerWork* p)
{
    return chr_appear(p, PL20_SET_APPEAR, 0);
}

/* The knock-out win: the pose by the system frame counter (0 while a second member of the
   side still fights), kept in the object timer; pose 1 holds itself and drops the prop on
   each flag. */
static void win_ko_init(PlayerWork* p, const ChrStdWin* w)
{
    const u32 n = Sys->frame_cnt & 3;
    u8 pose = vs_sys_work.win_flag ? w->tbl0[n] : w->tbl1[n];
    if (pl_be_cnt(p) > 1) pose = 0;
    p->timer = pose;
    p->routine_no[2] = static_cast<u8>(pose + 1);
    pl_char_set(p, w->set, pose);
}
static void win_ko_move_e(PlayerWork* p, const ChrStdWin*)
{
    p->win_hold = 255; /* the pose holds while it runs */
    pl_char_move(p);
    if (chr_sig(p)) pls20_00_set(p, EF_PROP, 0);
}
static ChrWinFn* const win_ko_jmp[WIN_KO_PHASES] = {
    win_ko_init,     /* 0 */
    std_win_ko_move, /* 1 pose 0 */
    win_ko_move_e,   /* 2 pose 1 */
    std_win_ko_move, /* 3 pose 2 */
};
static ChrWinFn* const win_jmp[5] = {std_win_time_ko, std_lose_time_ko, std_win_time_ko,
                                     std_lose_time_ko, std_lose_time_ko};
static const ChrStdWin win = {PL20_SET_WIN, PL20_WIN_LOSE, {0, 1, 2, 0}, {0, 2, 0, 2}, win_jmp, 5,
                              win_ko_jmp};
static s32 pl20_win(PlayerWork* p)
{
    return std_win(p, &win);
}

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.8035714f,  PL20_ATCK_T_KICK,
                                PL20_SET_CMD, PL20_CMD_T_KICK, PL20_SET_CMD, PL20_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};
static s32 pl20_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_HELLCAT, TH_HELP, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl20_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* A kind's set-up: the camera, the hit pause, the gauge, the impact and the thrower's
   animation. */
static void catch_set_row(PlayerWork* p, u8 cam, bool gauge, f32 ox, f32 oy, u8 no)
{
    scr_excep_set(p, cam, cam);
    if (gauge) catch_gauge_add(p);
    p->catch_cnt = 10;
    const f32 ofs[2] = {ox, oy};
    nage_hit_set(p, ofs);
    pl_char_set(p, PL20_SET_THROW, no);
}
static void p_set(PlayerWork* p, PlayerWork*)
{
    catch_set_row(p, 6, true, -80.0f, 128.57143f, PL20_TH_P);
}
static void k_set(PlayerWork* p, PlayerWork*)
{
    catch_set_row(p, 5, true, -80.0f, 128.57143f, PL20_TH_K);
}
static void jump_set(PlayerWork* p, PlayerWork*)
{
    catch_set_row(p, 5, true, -55.0f, 117.85714f, PL20_TH_AIR);
    if (!(p->dir & 2)) chr_turn(p);
}
static void hellcat_set(PlayerWork* p, PlayerWork* v)
{
    catch_set_row(p, 6, false, -120.0f, 120.0f, PL20_TH_HELLCAT);
    if (v->kind == 0x3A) v->pos[1] = p->floor_y + 68.57143f;
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[4] = {p_set, k_set, jump_set, hellcat_set};
static void pl20_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The release: the victim hit by the thrower, blown away with the throw's attack, the camera
   back to its resting modes. */
static void release(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_throw_mark(p, v, 1, atck);
    scr_excep_set(p, 0, 0);
}

/* The punch throw: the mash hold (the thrower's mashing hurries its hits, the victim's frees
   it, 120 frames or a knocked-out victim end it), the release on a second signal once it is
   over, the hop back and the landing. timer: the hold's frames; timer2: the hold is over. */
enum { PC_HOLD, PC_HIT, PC_THROW, PC_FALL, PC_LAND };
static void p_catch_hold(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = PC_HIT;
    catch_renda_set(p, 3);
    hold_renda_set(v, 48);
    p->timer = 120;
    p->timer2 = 0;
    if (!(p->dir & 2)) chr_turn(p);
    if (v->kind != 0x1D && v->kind != 0x3A) v->pos[1] = p->floor_y;
}
static void p_catch_hit(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (catch_renda_ck(p)) p->frame.time = 1;
    if (!p->timer2) {
        if (hold_renda_ck(v))
            p->timer2 = 1;
        else if (--p->timer <= 0 || v->vital <= 0)
            p->timer2 = 1;
    }
    const u8 f = p->frame.flag;
    if (f && !(f & 0x80)) {
        chr_catch_blow(p, v, (f & 1) ? PL20_ATCK_THROW_P_HIT : PL20_ATCK_THROW_P_HIT + 1,
                       CATCH_BLOW_LINK_KEPT);
        pl_se_req(p, 15);
        p->frame.flag = 0;
        static const f32 mark[2] = {-110.0f, 139.28571f};
        hit_mark_set(p, mark, 1);
        return;
    }
    /* The release waits for a second signal; the animation's end stands for one. */
    if (!p->timer2 || !((f & 0x80) || (moved & 0x80))) return;
    p->frame.flag = 0;
    p->routine_no[2] = PC_THROW;
    pl_char_set(p, PL20_SET_THROW, PL20_TH_P_THROW);
}
static void p_catch_throw(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = PC_FALL;
    release(p, v, PL20_ATCK_THROW_P);
    p->posture = 2;
    p->pos[0] += chr_fwd(p, -53.333332f);
    p->pos[1] += 51.42857f;
    spd_set(p, {-6.6666665f, 0.032552082f, 19.285713f, -1.5401785f});
}
static void p_catch_fall(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->spd[1] > 0.0f || p->pos[1] > p->floor_y) return;
    p->routine_no[2] = PC_LAND;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL20_SET_JUMP, PL20_JUMP_LAND);
}
static void throw_land(PlayerWork* p, PlayerWork*)
{
    end_stand(p);
}
static ChrHoldFn* const p_catch_jmp[] = {
    p_catch_hold,  /* 0 */
    p_catch_hit,   /* 1 */
    p_catch_throw, /* 2 */
    p_catch_fall,  /* 3 */
    throw_land,    /* 4 */
};

/* The kick throw: a turn, a jump back, the landing, the release, the end. */
enum { KC_TURN, KC_JUMP, KC_FALL, KC_THROW, KC_END, KC_LAND };
static void k_catch_turn(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = KC_JUMP;
    if (!(p->dir & 1)) chr_turn(p);
}
static void k_catch_jump(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = KC_FALL;
    p->posture = 2;
    spd_set(p, {-10.0f, 0.0f, 8.571428f, -0.5357143f});
}
static void k_catch_fall(PlayerWork* p, PlayerWork*)
{
    if (!p->frame.flag) pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = KC_THROW;
    chr_land(p, 0, LAND_DUST);
}
static void k_catch_throw(PlayerWork* p, PlayerWork* v)
{
    pl_char_move(p);
    p->routine_no[2] = KC_END;
    release(p, v, PL20_ATCK_THROW_K);
}
static void k_catch_end(PlayerWork* p, PlayerWork*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = KC_LAND;
    chr_turn(p);
    pl_char_set(p, PL20_SET_THROW, PL20_TH_K_END);
}
static ChrHoldFn* const k_catch_jmp[] = {
    k_catch_turn,  /* 0 */
    k_catch_jump,  /* 1 */
    k_catch_fall,  /* 2 */
    k_catch_throw, /* 3 */
    k_catch_end,   /* 4 */
    throw_land,    /* 5 */
};

/* The air throw: the release, a push back, the fall and the landing. */
enum { JC_THROW, JC_PUSH, JC_FALL, JC_LAND };
static void jump_catch_throw(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = JC_PUSH;
    release(p, v, PL20_ATCK_THROW_AIR);
}
static void jump_catch_push(PlayerWork* p, PlayerWork*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = JC_FALL;
    p->pos[0] += chr_fwd(p, -40.0f);
    p->pos[1] += 25.714285f;
    spd_set(p, {-3.3333333f, 0.0f, 0.0f, -0.9375f});
}
static void jump_catch_fall(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = JC_LAND;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL20_SET_THROW, PL20_TH_AIR_LAND);
}
static ChrHoldFn* const jump_catch_jmp[] = {
    jump_catch_throw, /* 0 */
    jump_catch_push,  /* 1 */
    jump_catch_fall,  /* 2 */
    throw_land,       /* 3 */
};

/* The hellcat's throw: a hit on each first signal, then on a second signal (or the
   animation's end) the pair steps forward and the victim is thrown on the next. */
enum { HC_HIT, HC_THROW, HC_LAND };
static void hellcat_catch_hit(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    const u8 f = p->frame.flag;
    if (f && !(f & 0x80)) {
        p->frame.flag = 0;
        chr_catch_blow(p, v, PL20_ATCK_HELLCAT_HIT, CATCH_BLOW_LINK_KEPT);
        static const f32 mark[2] = {0.0f, -6.4285712f};
        hit_mark_set(p, mark, 1);
        pl_se_req(p, 15);
        return;
    }
    if (!(f & 0x80) && !(moved & 0x80)) return;
    p->routine_no[2] = HC_THROW;
    p->frame.flag = 0;
    scr_excep_set(p, 0, 0);
    p->pos[0] += chr_fwd(p, 166.66666f);
    p->pos[1] = p->floor_y;
}
static void hellcat_catch_throw(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = HC_LAND;
    release(p, v, PL20_ATCK_HELLCAT);
}
static ChrHoldFn* const hellcat_catch_jmp[] = {
    hellcat_catch_hit,   /* 0 */
    hellcat_catch_throw, /* 1 */
    throw_land,          /* 2 */
};

static void p_catch(PlayerWork* p)
{
    std_catch_frames(p, p_catch_jmp);
}
static void k_catch(PlayerWork* p)
{
    std_catch_frames(p, k_catch_jmp);
}
static void jump_catch(PlayerWork* p)
{
    std_catch_frames(p, jump_catch_jmp);
}
static void hellcat_catch(PlayerWork* p)
{
    std_catch_frames(p, hellcat_catch_jmp);
}

/* The holds by the victim's kind: the punch throw pins the thrower at the victim once its
   hold began, the hellcat's the other way round; the help hyper's grab is held by its figure. */
static void p_hold(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2])
        catch_em_pos_set0(p, v);
    else
        catch_pos_set(p, v);
}
static void k_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static void hellcat_hold(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2])
        catch_pos_set(p, v);
    else
        catch_em_pos_set0(p, v);
}
static ChrFn* const catch_jmp[4] = {p_catch, k_catch, jump_catch, hellcat_catch};
static ChrHoldFn* const hold_jmp[TH_KINDS] = {p_hold, k_hold, k_hold, hellcat_hold, std_hold_none};
static const ChrStdThrow throws = {throw_cks, 3, nullptr, 0, catch_jmp, 4, hold_jmp, TH_KINDS};
static s32 pl20_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl20_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

/* ---- team slots ---------------------------------------------------------------------------- */

/* By assist_type: the team supers' sand wave, the assist's and the variable counter's moves;
   another assist_type keeps the move and its strength. */
static const ChrTeam unison_team = {{SP_SSAND, SP_SSAND, SP_SSAND},
                                    {TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}};
static const ChrTeam assist_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP},
                                    {SP_DELTA, SP_SAND, SP_SPIKE}};
static const ChrTeam zero_team = {{TEAM_KEEP, TEAM_KEEP, TEAM_KEEP}, {SP_DELTA, SP_SPIKE, SP_SAND}};
static s32 pl20_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &unison_team);
}
static s32 team_assist(PlayerWork* p, const ChrTeam* t)
{
    if (p->assist_type < 3) return chr_sp_assist(p, t);
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}
static s32 pl20_sp_assist(PlayerWork* p)
{
    return team_assist(p, &assist_team);
}
static s32 pl20_sp_zero(PlayerWork* p)
{
    return team_assist(p, &zero_team);
}

/* ---- the wall cling (slot 22) ---------------------------------------------------------------
   The engine's wall jump has stored the jump-off's speeds and turned the fighter away from the
   wall. It clings, pinned to the screen's edge, for 60 frames while the lever holds toward
   the wall; down or the timer slides it down, letting go jumps off. */
enum { TJ_INIT, TJ_WAIT, TJ_FALL, TJ_LAND };
static void tjump_pin(PlayerWork* p)
{
    p->pos[0] = scr_work.eye[0] + (p->facing ? 288.33334f : -288.33334f);
}
static void tjump_off(PlayerWork* p)
{
    p->routine_no[2] = TJ_LAND;
    pl_char_set(p, PL20_SET_CMD, PL20_CMD_JUMP_OFF);
}
static void tjump_wait(PlayerWork* p)
{
    tjump_pin(p);
    if (--p->timer <= 0 || (p->sw_now & C_D)) {
        p->routine_no[2] = TJ_FALL;
        pl_char_set(p, PL20_SET_CMD, PL20_CMD_SLIDE);
        return;
    }
    if (p->sw_mnow & C_B) return;
    tjump_off(p);
}
static void tjump_init(PlayerWork* p)
{
    tjump_pin(p);
    p->routine_no[2] = TJ_WAIT;
    p->wall_jump_cnt++;
    p->air_act_used = 0;
    p->air_atck = 0x11;
    p->posture = 2;
    p->timer = 60;
    p->facing = static_cast<s16>(p->face ^ 1);
    pl_char_set(p, PL20_SET_CMD, PL20_CMD_CLING);
    tjump_wait(p);
}
static void tjump_fall(PlayerWork* p)
{
    tjump_pin(p);
    p->pos[1] -= 2.142857f;
    if (p->pos[1] <= p->floor_y + 102.85714f || !(p->sw_mnow & C_B)) tjump_off(p);
}
static void tjump_land(PlayerWork* p)
{
    tjump_pin(p);
    if (!(pl_char_move(p) & 0x80)) return;
    act_st_set(p, ACT_JUMP);
    p->routine_no[2] = 1;
    p->posture = 2;
    p->facing = p->face;
    chr_char_set2(p, PL20_SET_JUMP, PL20_JUMP_OFF, PL20_JUMP_OFF_FRAME);
}
static ChrFn* const tjump_jmp[] = {
    tjump_init, /* 0 */
    tjump_wait, /* 1 */
    tjump_fall, /* 2 */
    tjump_land, /* 3 */
};
static s32 pl20_tjump(PlayerWork* p)
{
    CHR_PICK(tjump_jmp, p->routine_no[2], chr_neutral)(p);
    return 0;
}

/* ---- special moves ------------------------------------------------------------------------- */

/* The rising dive (sp 0): on the ground a start held while its flag is set, in the air at
   once; a rise re-armed on each flag until it connects, a dive once it turns down, the fall
   with its after-hit attack once the dive connects, and the landing. Routine byte 2 keeps the
   form (0 ground, 1 air), routine byte 3 the phase. */
enum { DL_INIT, DL_START, DL_RISE, DL_FALL, DL_HIT_FALL, DL_LAND };
static const SpdRow delta_rise_spd[2] = {
    {0.0f, 0.0f, 17.142857f, -1.2053571f},
    {0.0f, 0.0f, 24.642857f, -1.4732143f},
};
static const SpdRow delta_air_spd[2] = {
    {0.0f, 0.0f, 17.142857f, -1.2053571f},
    {0.0f, 0.0f, 17.142857f, -1.2053571f},
};
/* By strength + 2 x the air form. */
static const SpdRow delta_dive_spd[4] = {
    {5.833333f, 0.57942706f, -3.75f, -0.38504463f},     /* ground, light */
    {7.5f, 0.74869794f, -4.8214283f, -0.48549107f},     /* ground, heavy */
    {5.833333f, 0.20833333f, -11.785714f, -0.5357143f}, /* air, light */
    {7.5f, 0.625f, -9.6428566f, -0.60267854f},          /* air, heavy */
};
/* The attacks of a form: rise, re-armed rise, dive, after the dive's hit, + 2 x strength. */
static u8 delta_atck(PlayerWork* p, u8 part)
{
    const u8 base = p->routine_no[2] ? PL20_ATCK_DELTA_AIR : PL20_ATCK_DELTA;
    return static_cast<u8>(base + (part & 2) * 2 + 2 * chr_sw_lv(p) + (part & 1));
}
enum { DA_RISE = 0, DA_REARM = 1, DA_DIVE = 2, DA_AFTER = 3 };
static void delta_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[3] = DL_START;
    chr_arm(p, delta_atck(p, DA_RISE));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    ground_start(p);
    p->spd[1] = delta_rise_spd[lv].spd_y;
    p->acc[1] = delta_rise_spd[lv].acc_y;
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_DELTA + lv);
}
static void delta_air_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[3] = DL_START;
    chr_arm(p, delta_atck(p, DA_RISE));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = delta_air_spd[lv].spd_y;
    p->acc[1] = delta_air_spd[lv].acc_y;
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_DELTA_AIR + lv);
}
static void delta_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[3] = DL_RISE;
    pl_air_set(p);
}
static void delta_rise(PlayerWork* p);
static void delta_air_start(PlayerWork* p)
{
    p->routine_no[3] = DL_RISE;
    delta_rise(p);
}
static void delta_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion_y(p);
    if (p->frame.flag && !p->hit_flag) {
        p->frame.flag = 0;
        chr_arm(p, delta_atck(p, DA_REARM));
    }
    if (!(p->spd[1] < 0.0f)) return;
    const u8 lv = chr_sw_lv(p);
    p->routine_no[3] = DL_FALL;
    spd_set(p, delta_dive_spd[lv + 2 * (p->routine_no[2] ? 1 : 0)]);
    chr_arm(p, delta_atck(p, DA_DIVE));
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_DELTA_DIVE + lv);
}
static void delta_landing(PlayerWork* p)
{
    p->routine_no[3] = DL_LAND;
    chr_floor_snap(p);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_DELTA_LAND + chr_sw_lv(p));
}
static void delta_fall(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] <= p->floor_y) {
        delta_landing(p);
        return;
    }
    if (!p->hit_flag) return;
    p->routine_no[3] = DL_HIT_FALL;
    chr_arm(p, delta_atck(p, DA_AFTER));
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_DELTA_HIT + chr_sw_lv(p));
}
static void delta_hit_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) delta_landing(p);
}
static ChrFn* const delta_ground_jmp[] = {
    delta_init,     /* 0 */
    delta_start,    /* 1 */
    delta_rise,     /* 2 */
    delta_fall,     /* 3 */
    delta_hit_fall, /* 4 */
    end_stand,      /* 5 */
};
static ChrFn* const delta_air_jmp[] = {
    delta_air_init,  /* 0 */
    delta_air_start, /* 1 */
    delta_rise,      /* 2 */
    delta_fall,      /* 3 */
    delta_hit_fall,  /* 4 */
    end_stand,       /* 5 */
};
static void sp_delta(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        CHR_PICK(delta_ground_jmp, p->routine_no[3], chr_neutral)(p);
    else
        CHR_PICK(delta_air_jmp, p->routine_no[3], chr_neutral)(p);
}

/* The roll (sp 1): accelerating forward to its limit (kept in speed y, which the roll does
   not integrate) for 30 frames; a new press turns it into a follow-up at once, and after
   contact the presses buffered since it began (a CPU: its kind and strength) choose one, or
   it bounces off. Nothing happens on a frame whose action flag is set; the animation's end
   counts as a frame without one. */
enum {
    RL_INIT,
    RL_ROLL,
    RL_JUMP,
    RL_RISE,
    RL_FALL,
    RL_LAND,
    RL_PUNCH,
    RL_KICK,
};
static const f32 rolling_roll_spd[2] = {13.333333f, 20.0f};
static const SpdRow rolling_jump_spd[2] = {
    {6.6666665f, -0.57291663f, 12.857142f, -1.0714285f},
    {12.5f, -0.57291663f, 21.428571f, -1.0714285f},
};
static void rolling_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = RL_ROLL;
    chr_arm(p, static_cast<u8>(PL20_ATCK_ROLL + lv));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    ground_start(p);
    p->buf_new = 0;
    p->timer = 30;
    p->acc[0] = chr_fwd(p, 1.6666666f);
    p->spd[1] = chr_fwd(p, rolling_roll_spd[lv]);
    pls20_00_set(p, EF_ROLLING, 0);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL + lv);
}
static void rolling_up(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = RL_JUMP;
    chr_arm(p, static_cast<u8>(PL20_ATCK_ROLL_UP + lv));
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_UP + lv);
}
static void rolling_punch(PlayerWork* p)
{
    p->routine_no[2] = RL_PUNCH;
    chr_arm(p, static_cast<u8>(PL20_ATCK_ROLL_PUNCH + chr_sw_lv(p)));
    spd_set(p, {10.0f, -0.3125f, 0.0f, 0.0f});
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_PUNCH);
}
static void rolling_kick(PlayerWork* p)
{
    p->routine_no[2] = RL_KICK;
    chr_arm(p, static_cast<u8>(PL20_ATCK_ROLL_KICK + chr_sw_lv(p)));
    spd_set(p, {14.166666f, -0.72916663f, 0.0f, 0.0f});
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_KICK);
}
/* A follow-up by the presses: light punch, else heavy punch, else a kick. 1 when one
   started. */
static bool rolling_press(PlayerWork* p, u16 sw)
{
    if (sw & C_LP)
        rolling_punch(p);
    else if (sw & C_HP)
        rolling_up(p);
    else if (sw & C_K)
        rolling_kick(p);
    else
        return false;
    return true;
}
static void rolling_roll(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    /* Presses on the frames it does not act on are kept for the contact. */
    p->buf_new |= p->sw_new;
    if (chr_flag_held(p, moved)) return;
    if (!p->hit_flag) {
        if (rolling_press(p, p->sw_new)) return;
        chr_motion_x(p);
        if (--p->timer <= 0) {
            p->routine_no[2] = RL_LAND;
            pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_LAND + chr_sw_lv(p));
            return;
        }
        if (p->spd[0] * p->spd[0] >= p->spd[1] * p->spd[1]) {
            p->spd[0] = p->spd[1];
            p->acc[0] = 0.0f;
        }
        return;
    }
    if (p->cpu) {
        if (p->req_kind & 1)
            rolling_kick(p);
        else if (chr_sw_lv(p))
            rolling_up(p);
        else
            rolling_punch(p);
        return;
    }
    if (rolling_press(p, p->buf_new)) return;
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = RL_FALL;
    p->posture = 2;
    spd_set(p, {(p->hit_flag & 0x11) ? 0.0f : -1.25f, 0.0f, 25.714285f, -1.875f});
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_BOUNCE + lv);
}
static void rolling_jump(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = RL_RISE;
    pl_air_set(p);
    spd_set(p, rolling_jump_spd[chr_sw_lv(p)]);
}
static void rolling_land_set(PlayerWork* p)
{
    p->routine_no[2] = RL_LAND;
    chr_floor_snap(p);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_ROLL_LAND + chr_sw_lv(p));
}
static void rolling_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    back_stop(p);
    if (chr_sig(p)) chr_arm(p, static_cast<u8>(PL20_ATCK_ROLL_RISE + chr_sw_lv(p)));
    if (p->pos[1] <= p->floor_y) rolling_land_set(p);
}
static void rolling_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) rolling_land_set(p);
}
static void rolling_punch_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        chr_stand_stop(p);
        return;
    }
    if (p->frame.flag) chr_motion(p);
}
static void rolling_kick_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (moved & 0x80) {
        chr_stand_stop(p);
        return;
    }
    pl_smoke_set2(p, 3);
    if (!p->frame.flag) return;
    /* It never slides backward: x moves while the braking still opposes the speed. */
    if (p->spd[0] * p->acc[0] < 0.0f) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
}
static ChrFn* const rolling_jmp[] = {
    rolling_init,       /* 0 */
    rolling_roll,       /* 1 */
    rolling_jump,       /* 2 */
    rolling_rise,       /* 3 */
    rolling_fall,       /* 4 */
    end_stand,          /* 5 */
    rolling_punch_move, /* 6 */
    rolling_kick_move,  /* 7 */
};
static void sp_rolling(PlayerWork* p)
{
    CHR_PICK(rolling_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The sand (sp 2): the pillar ahead on each flag. */
static void sand_init(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = 1;
    chr_arm(p, static_cast<u8>(PL20_ATCK_SAND + lv));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    ground_start(p);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_SAND + lv);
}
static void sand_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) shl20_00_set(p, SH_PILLAR);
}
static ChrFn* const sand_jmp[] = {sand_init, sand_move};
static void sp_sand(PlayerWork* p)
{
    CHR_PICK(sand_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The spike (sp 3 and 5): the ball tossed up and the fighter's jump to strike it, by the
   strength's row of three (a CPU's byte past them: the light one); the frame parameter steps
   the fighter forward. The light spike stays on the floor and lands after 12 frames. */
enum { SK_INIT, SK_JUMP, SK_RISE, SK_LAND };
static const SpdRow spike_jump_spd[3] = {
    {6.6666665f, -0.052083332f, 0.0f, 0.0f},
    {7.5f, -0.013020833f, 6.4285712f, -0.5357143f},
    {1.6666666f, 0.0f, 15.0f, -0.5357143f},
};
static u8 spike_row(PlayerWork* p)
{
    return static_cast<u8>(&CHR_ROW(spike_jump_spd, p->sw_lv) - spike_jump_spd);
}
static void spike_init(PlayerWork* p)
{
    p->routine_no[2] = SK_JUMP;
    chr_arm(p, static_cast<u8>(PL20_ATCK_SPIKE + chr_sw_lv(p)));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    ground_start(p);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_SPIKE + spike_row(p));
    shl20_00_set(p, SH_BALL);
    pls20_00_set(p, EF_SPIKE, 0);
}
static void spike_jump(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    param_step(p);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2] = SK_RISE;
    pl_air_set(p);
    p->timer = 12;
    spd_set(p, spike_jump_spd[spike_row(p)]);
}
static void spike_rise(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    back_stop(p);
    const u8 s = spike_row(p);
    const bool out = s == 0 && --p->timer <= 0;
    if (!out && !(p->spd[1] < 0.0f && p->pos[1] <= p->floor_y)) return;
    p->routine_no[2] = SK_LAND;
    chr_land(p, 0, LAND_DUST);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_SPIKE_LAND + s);
}
static void spike_land(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    param_step(p);
    if (!(moved & 0x80)) return;
    chr_stand_stop(p);
}
static ChrFn* const spike_jmp[] = {
    spike_init, /* 0 */
    spike_jump, /* 1 */
    spike_rise, /* 2 */
    spike_land, /* 3 */
};
static void sp_spike(PlayerWork* p)
{
    CHR_PICK(spike_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The hellcat (sp 4): the grab box of its flagged frames takes the opponent into the
   hellcat's throw. */
static void hellcat_init(PlayerWork* p)
{
    p->routine_no[2] = 1;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    ground_start(p);
    pl_char_set(p, PL20_SET_SPEC, PL20_SP_HELLCAT);
}
static void hellcat_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (!p->frame.flag) return;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    p->routine_no[2] = 0;
    p->throw_attr = 0xC0 | TH_HELLCAT;
    pl_catch_set(p, v);
}
static ChrFn* const hellcat_jmp[] = {hellcat_init, hellcat_move};
static void sp_hellcat(PlayerWork* p)
{
    CHR_PICK(hellcat_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The grabbing roll (sp 6): the flash on the wait's flag, a faster roll on the start's;
   on a grab the opponent is held in hit stop with the fighter before it and the frames'
   parameters schedule the hits (the first that did not connect ends it), then a rising hit
   series; a refused grab bounces off. */
enum { DN_INIT, DN_WAIT, DN_START, DN_ROLL, DN_HIT, DN_JUMP, DN_FALL, DN_LAND };
/* By the action flag - 1: x backward, y up. */
static const f32 dancing_jump_ofs[2][2] = {{6.6666665f, 42.857143f}, {0.0f, 81.42857f}};
static void dancing_init(PlayerWork* p)
{
    hyper_init(p, &p->routine_no[2], DN_WAIT, PL20_ATCK_DANCING, PL20_HY_DANCING);
}
static void dancing_wait(PlayerWork* p)
{
    if (!hyper_wait(p)) return;
    p->routine_no[2] = DN_START;
    chr_hyper_start(p, -5.0f, 132.85713f, 1);
}
static void dancing_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) {
        p->pos[0] += chr_fwd(p, p->frame.trigger);
        return;
    }
    p->routine_no[2] = DN_ROLL;
    p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 8.333333f);
    p->acc[0] = chr_fwd(p, 1.25f);
    p->spd[1] = 21.666666f;
    p->timer = 40;
}
static void dancing_roll(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion_x(p);
    if (!p->hit_flag) {
        if (--p->timer <= 0) {
            p->routine_no[2] = DN_LAND;
            chr_hyper_close(p);
            pl_char_set(p, PL20_SET_HYPER, PL20_HY_DANCING_LAND);
            return;
        }
        if (p->spd[0] * p->spd[0] >= p->spd[1] * p->spd[1]) {
            p->spd[0] = chr_fwd(p, p->spd[1]);
            p->acc[0] = 0.0f;
        }
        return;
    }
    const HitWork* h = hit_w(p);
    PlayerWork* o = h ? chr_fighter(h->hit_wk) : nullptr;
    if (o && pl_sp_catch_ck(p)) {
        p->routine_no[2] = DN_HIT;
        pl_dir_set(p);
        o->catch_cnt = 32;
        o->posture = 0;
        o->pos[1] = o->floor_y;
        p->pos[0] = o->pos[0] - chr_fwd(p, 93.333328f);
        pl_char_set(p, PL20_SET_HYPER, PL20_HY_DANCING_HIT);
        return;
    }
    p->routine_no[2] = DN_FALL;
    p->posture = 2;
    chr_hyper_close(p);
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = 25.714285f;
    p->acc[1] = -1.875f;
    pl_char_set(p, PL20_SET_HYPER, PL20_HY_DANCING_MISS);
}
static void dancing_hit(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (chr_wait_flag(p, pl_char_move(p))) {
        p->routine_no[2] = DN_JUMP;
        p->posture = 2;
        spd_set(p, {13.333333f, -0.57291663f, 23.571428f, -1.0714285f});
        return;
    }
    const u8 n = p->frame.trigger;
    if (!n) return;
    if (!p->hit_flag) {
        chr_stand_stop(p);
        return;
    }
    p->frame.trigger = 0;
    chr_arm(p, static_cast<u8>(PL20_ATCK_DANCING + n));
}
static void dancing_jump(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    back_stop(p);
    if (const u8 n = p->frame.trigger) {
        p->frame.trigger = 0;
        chr_arm(p, static_cast<u8>(PL20_ATCK_DANCING_JUMP + n));
    }
    if (p->spd[1] > 0.0f && p->frame.flag) {
        if (const auto* d = CHR_ROW_OR_NONE(dancing_jump_ofs, static_cast<u8>(p->frame.flag - 1))) {
            p->pos[0] += chr_fwd(p, -(*d)[0]);
            p->pos[1] += (*d)[1];
        }
        p->frame.flag = 0;
    }
    if (p->spd[1] > 0.0f || p->pos[1] > p->floor_y) return;
    p->routine_no[2] = DN_LAND;
    chr_floor_snap(p);
    chr_hyper_close(p);
    pl_char_set(p, PL20_SET_HYPER, PL20_HY_DANCING_LAND);
}
static void dancing_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2] = DN_LAND;
    chr_floor_snap(p);
    pl_char_set(p, PL20_SET_HYPER, PL20_HY_DANCING_LAND);
}
static ChrFn* const dancing_jmp[] = {
    dancing_init,  /* 0 */
    dancing_wait,  /* 1 */
    dancing_start, /* 2 */
    dancing_roll,  /* 3 */
    dancing_hit,   /* 4 */
    dancing_jump,  /* 5 */
    dancing_fall,  /* 6 */
    end_stand,     /* 7 */
};
static void sp_dancing(PlayerWork* p)
{
    CHR_PICK(dancing_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The four grabbing figures (sp 7), phases by routine byte 3: made on the wait's flag when
   the pool has more than 3 records free (else the move ends unpaid), they report the grab in
   local byte 8; the fighter drives the hold through local byte 9: 23 frames, then the blows
   for 60 frames and up to 20 more earned by mashing, then 24 frames to the throw. */
enum { HP_INIT, HP_WAIT, HP_CHECK, HP_MISS, HP_HOLD, HP_MASH, HP_LAST, HP_END };
static void help_init(PlayerWork* p, Local*)
{
    hyper_init(p, &p->routine_no[3], HP_WAIT, PL20_ATCK_HELP, PL20_HY_HELP);
}
static void help_wait(PlayerWork* p, Local* l)
{
    if (!hyper_wait(p)) return;
    p->routine_no[3] = HP_CHECK;
    l->help_catch = HELP_NONE;
    l->help_phase = 0;
    if (work_rest_cnt > 3) {
        for (u8 v = GR_ABOVE + 1; v-- > 0;) shl20_01_set(p, v);
        chr_hyper_start(p, -1.6666666f, 130.71428f, 1);
        return;
    }
    chr_stand_stop(p);
}
static void help_check(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    switch (l->help_catch) {
    case HELP_NONE:
        return;
    case HELP_CAUGHT:
        p->routine_no[3] = HP_HOLD;
        p->timer = 23;
        pl_char_set(p, PL20_SET_HYPER, PL20_HY_HELP_HOLD);
        return;
    case HELP_MISSED:
        pl_voice_req(p, 23);
        [[fallthrough]];
    default:
        p->routine_no[3] = HP_MISS;
        chr_hyper_close(p);
        return;
    }
}
static void help_miss(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    if (!(l->help_catch & 0x80)) return;
    chr_stand_stop(p);
}
static void help_hold(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (--p->timer > 0) return;
    p->routine_no[3] = HP_MASH;
    p->timer = 60;
    l->help_phase = 1;
    p->timer2 = 0;
    p->dir = 5;
    pls20_00_set(p, EF_CLOUD, 0);
}
static void help_mash(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    /* Every fifth press buys 4 frames, five times at most. */
    if (p->dir && sw_renda_ck(p) && ++p->timer2 > 4) {
        p->timer2 = 0;
        p->timer += 4;
        p->dir--;
    }
    if (vs_sys_work.state <= 4 && --p->timer > 0) return;
    p->routine_no[3] = HP_LAST;
    l->help_phase = 2;
    p->timer = 24;
    pl_char_set(p, PL20_SET_HYPER, PL20_HY_HELP_LAST);
}
static void help_last(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (--p->timer > 0) return;
    p->routine_no[3] = HP_END;
    l->help_phase = 3;
    chr_hyper_close(p);
}
static void help_end(PlayerWork* p, Local*)
{
    end_stand(p);
}
typedef void HelpFn(PlayerWork* p, Local* l);
static HelpFn* const help_main_jmp[] = {
    help_init,  /* 0 */
    help_wait,  /* 1 */
    help_check, /* 2 */
    help_miss,  /* 3 */
    help_hold,  /* 4 */
    help_mash,  /* 5 */
    help_last,  /* 6 */
    help_end,   /* 7 */
};
static void help_main(PlayerWork* p)
{
    CHR_PICK(help_main_jmp, p->routine_no[3], chr_neutral_l<Local>)(p, local(p));
}
static ChrFn* const help_jmp[2] = {help_main, help_main};
static void sp_help(PlayerWork* p)
{
    CHR_PICK(help_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The sand wave (sp 8, and the team supers'): the flash on the wait's flag, the wave on the
   shot's, held 104 frames. */
enum { SS_INIT, SS_WAIT, SS_SHOT, SS_HOLD, SS_END };
static void ssand_init(PlayerWork* p)
{
    hyper_init(p, &p->routine_no[2], SS_WAIT, PL20_ATCK_SSAND, PL20_HY_SSAND);
}
static void ssand_wait(PlayerWork* p)
{
    if (!hyper_wait(p)) return;
    p->routine_no[2] = SS_SHOT;
    scr_excep_set(p, 1, SCR_MODE_KEEP);
    chr_hyper_start(p, -66.666664f, 23.571428f, 1);
}
static void ssand_shot(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = SS_HOLD;
    shl20_00_set(p, SH_WAVE);
    p->timer = 104;
}
static void ssand_hold(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2] = SS_END;
    chr_hyper_close(p);
    pl_char_set(p, PL20_SET_HYPER, PL20_HY_SSAND_END);
}
static void ssand_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    scr_excep_clr();
    pl_stand_ret(p);
}
static ChrFn* const ssand_jmp[] = {
    ssand_init, /* 0 */
    ssand_wait, /* 1 */
    ssand_shot, /* 2 */
    ssand_hold, /* 3 */
    ssand_end,  /* 4 */
};
static void sp_ssand(PlayerWork* p)
{
    CHR_PICK(ssand_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}

/* The taunt crouches. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->posture = 1;
    chr_sp_taunt(p, &taunt);
}

/* By sp_no. */
static ChrFn* const sp_atck_jmp[SP_MOVES] = {
    sp_delta,     /*  0 */
    sp_rolling,   /*  1 */
    sp_sand,      /*  2 */
    sp_spike,     /*  3 */
    sp_hellcat,   /*  4 */
    sp_spike,     /*  5 */
    sp_dancing,   /*  6 */
    sp_help,      /*  7 */
    sp_ssand,     /*  8 */
    sp_snapback,  /*  9 */
    sp_chouhatsu, /* 10 */
};
static s32 pl20_sp_atck(PlayerWork* p)
{
    CHR_PICK(sp_atck_jmp, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl20 */

void pl20_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl20::pl20_tbl);
}
} /* namespace GAME_NS */
