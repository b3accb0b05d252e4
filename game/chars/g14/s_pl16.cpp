/* Character 0x16's move file: its handler table, its commands and the order it checks them
   in, normal attacks, launcher, dashes, entrance, win poses, tag-in kick, throws with the
   ride throw and team slots, then its special moves and hyper combos in their special-move
   order: the bone, the spines, the ricochet off the screen's edge, the ride, the stinger and
   the burst of darts. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl16.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl16 {
static s32 pl16_main(PlayerWork* p);
static s32 pl16_com_ck(PlayerWork* p);
static s32 pl16_atck_set(PlayerWork* p);
static s32 pl16_atck(PlayerWork* p);
static s32 pl16_dash(PlayerWork* p);
static s32 pl16_noki(PlayerWork* p);
static s32 pl16_appear(PlayerWork* p);
static s32 pl16_win(PlayerWork* p);
static s32 pl16_sp_atck(PlayerWork* p);
static PlayerWork* pl16_catch_ck(PlayerWork* p);
static void pl16_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl16_catch(PlayerWork* p);
static void pl16_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl16_delay_ck(PlayerWork* p);
static s32 pl16_t_kick(PlayerWork* p);
static s32 pl16_upper(PlayerWork* p);
static s32 pl16_sp_unison(PlayerWork* p);
static s32 pl16_sp_assist(PlayerWork* p);

static PlTblFn* const pl16_tbl[PLT_USED] = {
    PLT_FN(pl16_main),      /*  0 */
    PLT_FN(pl16_com_ck),    /*  1 */
    PLT_FN(pl16_atck_set),  /*  2 */
    PLT_FN(pl16_atck),      /*  3 */
    PLT_FN(pl16_dash),      /*  4 */
    PLT_FN(pl16_noki),      /*  5 */
    PLT_FN(pl16_appear),    /*  6 */
    PLT_FN(pl16_win),       /*  7 */
    PLT_FN(pl16_sp_atck),   /*  8 */
    PLT_FN(pl16_catch_ck),  /*  9 */
    PLT_FN(pl16_catch_set), /* 10 */
    PLT_FN(pl16_catch),     /* 11 */
    PLT_FN(pl16_hold),      /* 12 */
    PLT_FN(pl16_delay_ck),  /* 13 */
    PLT_FN(pl16_t_kick),    /* 14 */
    PLT_FN(pl16_upper),     /* 15 */
    PLT_FN(pl16_sp_unison), /* 16 */
    PLT_FN(pl16_sp_unison), /* 17 pl16_sp_gattai: the same */
    PLT_FN(pl16_sp_assist), /* 18 */
    PLT_FN(pl16_sp_assist), /* 19 pl16_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine clears the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}
} /* namespace pl16 */

using namespace pl16;

void pl16_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl16_tbl);
}

namespace pl16 {
static s32 pl16_main(PlayerWork*)
{
    return 0;
}

/* ---- commands --------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_bone = com_nml(3, 0, SP_BONE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_spine = com_nml(3, COM_GROUND, SP_SPINE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_ricochet = com_nml(3, COM_GROUND, SP_RICOCHET, {C_D, C_DB, C_B, C_K});
static constexpr auto com_ride = com_nml(5, 0, SP_RIDE, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static constexpr auto com_stinger =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_STINGER, {C_D, C_DF, C_F, C_P});
static constexpr auto com_burst = com_nml(3, COM_ALL | COM_HYPER, SP_BURST, {C_D, C_DB, C_B, C_P});
enum { ST_BONE, ST_SPINE, ST_RICOCHET, ST_RIDE, ST_STINGER, ST_BURST };

/* One bone at a time: none while the last one lives. */
static s32 bone_cond(PlayerWork* p)
{
    return local(p)->bone_out ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_stinger, ST_STINGER, SP_STINGER, SP_STINGER, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_burst, ST_BURST, SP_BURST, SP_BURST, ACT_HYPER, 1,
     ROW_SW_SET | ROW_ONCE_A_JUMP | ROW_AIR_PHASE, nullptr},
    {com_nml_ck, &com_ride, ST_RIDE, SP_RIDE, SP_RIDE, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP | ROW_AIR_PHASE, nullptr},
    {com_nml_ck, &com_ricochet, ST_RICOCHET, SP_RICOCHET, SP_RICOCHET, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_spine, ST_SPINE, SP_SPINE, SP_SPINE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_bone, ST_BONE, SP_BONE, SP_BONE, ACT_SPECIAL, 0, ROW_SW_SET | ROW_ONCE_A_JUMP,
     bone_cond},
};
/* Offered while the point's hyper runs: the burst only on the ground. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_burst, ST_BURST, SP_BURST, SP_BURST, ACT_HYPER, 1, ROW_GROUND, nullptr},
    {com_nml_ck, &com_stinger, ST_STINGER, SP_STINGER, SP_STINGER, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL16_ATCK_SNAPBACK,   PL16_SET_SPEC,
                             PL16_SP_SNAPBACK, {-85.0f, 160.71428f}, 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL16_SET_CMD, PL16_CMD_TAUNT};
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

static s32 pl16_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl16_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks, launcher -----------------------------------------------------------------
 */

/* The heavy standing punch: its flash at the action flag (and the hit's when it connected),
   then a second part at its animation's end. */
enum { HP_START, HP_END };
static void stand_hp_move(PlayerWork* p)
{
    if (p->routine_no[2] != HP_START) {
        chr_play_stand(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = HP_END;
        pl_char_set(p, PL16_SET_STAND_P, PL16_STAND_HP_END);
    }
    if (!chr_sig(p)) return;
    pls16_01_set(p, 0);
    if (p->hit_flag) pls16_01_set(p, 1);
}
/* The table form; the punches speak their voice in place of a sound. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_kick);
    for (u32 st = 0; st < NML_STANCES; st++)
        for (u32 s = 0; s < 3; s++) t.row[st][0][s].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = stand_hp_move;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl16_atck_set(PlayerWork* p)
{
    const bool starts = p->atck_type != 1 || chr_jump_atck_ck(p);
    chr_atck_set(p, &nml_tbl);
    if (!starts || p->atck_kick) return 0;
    pl_voice_req(p, 31 + p->strength % 3);
    if (p->anim_set == PL16_SET_STAND_P && p->anim_no == 2) pls16_01_set(p, 2);
    return 0;
}
/* On the ground the attack's own step comes first, then its motion and braking. */
static s32 pl16_atck(PlayerWork* p)
{
    if (p->atck_type != 0 && p->atck_type != 3) return chr_atck(p, &nml_tbl);
    if (p->atck_type == 3) pl_smoke_set(p);
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    if (n->move)
        n->move(p);
    else
        chr_nml_plain(p);
    chr_motion(p);
    pl_brake_stop(p);
    return 0;
}

static const ChrUpper upper = {PL16_SET_CMD, PL16_CMD_UPPER, PL16_ATCK_UPPER, 21, 5};
static s32 pl16_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes ------------------------------------------------------------------------------------
   Each starts on the first frame whose action flag is 0 (the animation's end standing for it). */
/* The dash runs 21 frames, then brakes to its stop's end. */
static const ChrDash dash = {.spd = 16.666666f,
                             .acc = 0.0f,
                             .time = 21,
                             .stop_spd = 0.0f,
                             .stop_acc = -1.6666666f,
                             .stop_set = PL16_SET_DASH,
                             .stop_no = PL16_DASH_STOP,
                             .wait_flag = 1,
                             .rule = DASH_WAIT_FIRST | DASH_TIMER2 | DASH_STOP_ACC | DASH_END |
                                     DASH_END_ALL};
static s32 pl16_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: a hop at once, x stopped in the air once its braking turned it, dust at the
   landing, then the landing's animation. */
static const ChrHop noki = {.spd_x = -20.0f,
                            .acc_x = 0.625f,
                            .spd_y = 6.428571f,
                            .acc_y = -0.5357143f,
                            .start = HOP_START_CLEAR,
                            .first_time = 0,
                            .air_set = HOP_KEEP_ANIM,
                            .air_no = 0,
                            .land = HOP_LAND_PLAY,
                            .land_set = PL16_SET_DASH,
                            .land_no = PL16_NOKI_LAND,
                            .rule = HOP_AIR_NOW | HOP_AIR_BRAKE};
static s32 pl16_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* ---- entrance, win poses, tag-in kick, team slots ----------------------------------------------
 */

/* The lid knocked away, then the leap out of the hole. */
enum { AP_INIT, AP_MOVE, AP_JUMP };
static s32 pl16_appear(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case AP_INIT:
        p->routine_no[2] = AP_MOVE;
        p->disp_on = 1;
        pl_char_set(p, PL16_SET_APPEAR, PL16_APPEAR);
        pls16_00_set(p, PLS16_00_LID);
        return 0;
    case AP_MOVE:
        if (!(pl_char_move(p) & 0x80)) return 0;
        p->routine_no[2] = AP_JUMP;
        pl_char_set(p, PL16_SET_APPEAR, PL16_APPEAR_JUMP);
        p->spd[1] = 17.142857f;
        p->acc[1] = -0.8035714f;
        pls16_00_set(p, PLS16_00_HOLE);
        pl_se_req(p, 50);
        return 0;
    default:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return 0;
        chr_land(p, 0, LAND_BARE);
        p->routine_no[1]++;
        pl_voice_req(p, 10);
        return 0;
    }
}

/* A won knock-out: pose 0 (the emblem) or 1 at random while the long poses are allowed, else
   1; pose 1 with two or more members out; a won time-out plays pose 1. */
enum { WK_INIT, WK_EMBLEM, WK_POSE };
static void win_ko_init(PlayerWork* p)
{
    p->routine_no[2] = WK_EMBLEM;
    u8 pose = 1;
    if (p->param != 2) {
        pose = vs_sys_work.win_flag ? (Rnd() & 1) : 1;
        if (pl_be_cnt(p) > 1) pose = 1;
    }
    p->routine_no[2] = pose ? WK_POSE : WK_EMBLEM;
    pl_char_set(p, PL16_SET_WIN, pose ? PL16_WIN_POSE : PL16_WIN_EMBLEM);
}
static void win_time_ko(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case WK_INIT:
        win_ko_init(p);
        return;
    case WK_EMBLEM:
        p->win_hold = 255; /* the pose holds while it runs */
        pl_char_move(p);
        if (chr_sig(p)) pls16_08_set(p);
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void lose_time_ko(PlayerWork* p)
{
    chr_pose(p, PL16_SET_WIN, PL16_WIN_LOSE);
}
/* By win kind: won by a knock-out, lost, won on time, lost on time, a draw. */
static ChrFn* const win_jmp[5] = {win_time_ko, lose_time_ko, win_time_ko, lose_time_ko,
                                  lose_time_ko};
static s32 pl16_win(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_jmp, p->param, lose_time_ko)(p);
    return 0;
}

static const ChrTKick t_kick = {30.0f,        4.2857141f,
                                -0.8035714f,  PL16_ATCK_T_KICK,
                                PL16_SET_CMD, PL16_CMD_T_KICK,
                                PL16_SET_CMD, PL16_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST};
static s32 pl16_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* By assist_type: the team super and combined super's move (the burst on the ground), the
   assist's move. */
static const ChrTeam team = {{SP_BURST, SP_BURST, SP_STINGER}, {SP_BONE, SP_SPINE, SP_RICOCHET}};
static s32 pl16_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl16_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws ------------------------------------------------------------------------------------
   The ground and the air throw (kinds 0 and 1) strike the victim and let it go on their flags;
   the ride's grab (kind 2) strikes it three times as it rides it down. */
enum { TH_NML, TH_JUMP, TH_RIDE, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_JUMP, 137.14285f},
};
static PlayerWork* pl16_catch_ck(PlayerWork* p)
{
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* A throw toward the back turns the thrower round; the victim takes its former facing. */
static void throw_set(PlayerWork* p, PlayerWork* v, const f32* ofs, u8 no, u8 kind)
{
    if (p->dir & 1) {
        v->face = p->face;
        v->facing = p->facing;
        chr_turn(p);
    }
    catch_gauge_add(p);
    p->catch_cnt = 10;
    nage_hit_set(p, ofs);
    pl_char_set(p, PL16_SET_THROW, no);
    pls16_03_set(p, kind);
}
static void nml_p_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-61.666664f, 137.14285f};
    throw_set(p, v, ofs, PL16_TH_NML, 0);
}
static void jump_p_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 ofs[2] = {-60.0f, 188.57143f};
    throw_set(p, v, ofs, PL16_TH_JUMP, 1);
}
static void ride_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {0.0f, 0.0f};
    scr_excep_set(p, 6, 6);
    catch_gauge_add(p);
    p->catch_cnt = 10;
    nage_hit_set(p, ofs);
    pl_char_set(p, PL16_SET_THROW, PL16_TH_RIDE);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_p_set, jump_p_set, ride_set};
static void pl16_catch_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[2] = 0;
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The victim let go: hit by the thrower, blown away (caught kind 1) with the attack. */
static void let_go(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_throw_mark(p, v, 1, atck);
}
/* The ground and the air throw: the start to its flag, the blow at the next, the release at
   the third; each flag's wait ends at its animation's end too. */
enum { NP_START, NP_HIT, NP_END };
static void nml_catch(PlayerWork* p, bool air)
{
    PlayerWork* v = chr_victim(p);
    const u8 moved = pl_char_move(p);
    switch (p->routine_no[2]) {
    case NP_START:
        if (chr_sig_or_end(&p->frame.flag, moved)) p->routine_no[2] = NP_HIT;
        return;
    case NP_HIT: {
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = NP_END;
        static const f32 mark[2][2] = {{-113.33333f, 154.28571f}, {-116.666664f, 203.57143f}};
        hit_mark_set(p, mark[air ? 1 : 0], 1);
        pl_se_req(p, 1);
        return;
    }
    default:
        if (chr_sig(p) && v) let_go(p, v, air ? PL16_ATCK_THROW + 1 : PL16_ATCK_THROW);
        if (!(moved & 0x80)) return;
        if (!air) {
            pl_stand_ret(p);
            return;
        }
        chr_speeds_clr(p);
        pl_jump_ret(p);
        return;
    }
}
static void nml_p_catch(PlayerWork* p)
{
    nml_catch(p, false);
}
static void jump_p_catch(PlayerWork* p)
{
    nml_catch(p, true);
}

/* The ride throw: a blow on each of flags 1-3, then the victim let go and the spring off on
   the second signal (the animation's end standing for it), the fall, the landing. */
/* A fall to the floor: the animation and the motion, then on the floor standing (its speeds
   kept) with the jump's landing animation; rising, by rule, it waits for the way down. 1 on
   the landing. */
static bool fall_land(PlayerWork* p, bool rising_waits = false)
{
    pl_char_move(p);
    chr_motion(p);
    if (rising_waits && p->spd[1] > 0.0f) return false;
    if (p->pos[1] > p->floor_y) return false;
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL16_SET_JUMP, PL16_JUMP_LAND);
    return true;
}

enum { RC_HIT, RC_FALL, RC_END };
static void ride_blow(PlayerWork* p, PlayerWork* v, u8 atck, f32 x, f32 y, s32 se)
{
    const f32 mark[2] = {x, y};
    if (v) chr_catch_blow(p, v, atck, CATCH_BLOW_LINK_KEPT);
    hit_mark_set(p, mark, 1);
    pl_se_req(p, se);
}
static void ride_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case RC_HIT: {
        const u8 moved = pl_char_move(p);
        const u8 f = p->frame.flag;
        if (f == 1 || f == 2 || f == 3) {
            p->frame.flag = 0;
            if (f == 1) ride_blow(p, v, PL16_ATCK_RIDE_HIT, -36.666664f, 111.42857f, 4);
            if (f == 2) ride_blow(p, v, PL16_ATCK_RIDE_HIT, -45.0f, 96.42857f, 4);
            if (f == 3) ride_blow(p, v, PL16_ATCK_RIDE_LAST, -60.0f, 90.0f, 6);
        }
        if (!chr_sig2(p) && !(moved & 0x80)) return;
        p->routine_no[2] = RC_FALL;
        scr_excep_set(p, 0, 0);
        if (v) let_go(p, v, PL16_ATCK_RIDE_LET);
        p->spd[0] = chr_fwd(p, -5.833333f);
        p->acc[0] = 0.0f;
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.8035714f;
        return;
    }
    case RC_FALL:
        if (fall_land(p, true)) p->routine_no[2] = RC_END;
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        chr_speeds_clr(p);
        pl_stand_ret(p);
        return;
    }
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch, ride_catch};

static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static void jump_hold(PlayerWork* p, PlayerWork* v)
{
    catch_em_pos_set1(p, v);
}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {hold, hold, jump_hold};
static const ChrStdThrow throws = {throw_cks, 2,        nullptr,  0,
                                   catch_jmp, TH_KINDS, hold_jmp, TH_KINDS};
static s32 pl16_catch(PlayerWork* p)
{
    return std_catch(p, &throws);
}
static void pl16_hold(PlayerWork* p, PlayerWork* v)
{
    std_hold(p, v, &throws);
}

/* ---- special moves: shared steps ----------------------------------------------------------------
 */

/* Motion in x and y, y never below the floor. */
static void sp_move(PlayerWork* p)
{
    chr_motion_floor(p);
}
/* One step of the animation; at its end speeds stop and the fighter stands (1). */
static s32 sp_play_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return 0;
    chr_stand_stop(p);
    return 1;
}
/* A speed row's x and its acceleration forward. */
static void spd_set(PlayerWork* p, const f32* r)
{
    p->spd[0] = chr_fwd(p, r[0]);
    p->acc[0] = chr_fwd(p, r[1]);
    p->spd[1] = r[2];
    p->acc[1] = r[3];
}

/* ---- the bone ---------------------------------------------------------------------------------
 */

enum { BN_INIT, BN_MOVE };
static void bone_move(PlayerWork* p)
{
    sp_move(p);
    if (chr_sig(p)) shl16_00_set(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (!airborne(p)) {
        pl_stand_ret(p);
        return;
    }
    p->spd[1] = p->acc[1] = 0.0f;
    pl_jump_ret(p);
}
static void sp_bone(PlayerWork* p)
{
    if (p->routine_no[2] != BN_INIT) {
        bone_move(p);
        return;
    }
    p->routine_no[2] = BN_MOVE;
    chr_arm(p, PL16_ATCK_BONE);
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    chr_air_hang(p);
    const u8 lv = chr_sw_lv(p);
    if (airborne(p)) {
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_JBONE + lv);
    } else {
        chr_sp_stand_set(p, SP_STAND_FLASH);
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_BONE + lv);
    }
    bone_move(p);
}

/* ---- the spines: four layers at the flag, then attacks by the flags ----------------------------
 */

enum { SN_INIT, SN_MOVE, SN_END };
static void sp_spine(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case SN_INIT:
        p->routine_no[2] = SN_MOVE;
        chr_sp_stand_set(p, SP_STAND_FLASH);
        chr_arm(p, PL16_ATCK_SPINE);
        pl_gauge_add(p, 5);
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_SPINE);
        return;
    case SN_MOVE:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = SN_END;
        for (u8 k = 0; k < SHL16_02_LAYERS; k++) shl16_02_set(p, k);
        return;
    default:
        if (chr_play_stand(p)) return;
        if (p->frame.flag) {
            chr_arm(p, static_cast<u8>(PL16_ATCK_BONE + p->frame.flag));
            p->frame.flag = 0;
        }
        return;
    }
}

/* ---- the ricochet: a leap to the screen's edge behind, a kick off the wall, the dive ----------
 */

static const f32 ricochet_dive_spd[2][2] = {
    /* speed x forward, speed y */
    {20.0f, -11.785714f}, /* light */
    {30.0f, -10.714285f}, /* heavy */
};
static const f32 ricochet_jump_spd[2][3] = {
    /* speed x forward, speed y, acceleration y */
    {-3.3333333f, 8.571428f, -0.8035714f},  /* light */
    {-6.6666665f, 12.857142f, -0.8035714f}, /* heavy */
};
enum { RI_INIT, RI_START, RI_RISE, RI_TURN, RI_ATCK, RI_FALL, RI_END };
/* The screen's edge behind the fighter: 320 beyond the camera's centre. */
static f32 edge_behind(const PlayerWork* p)
{
    return scr_work.eye[0] + (p->face ? -320.0f : 320.0f);
}
static void ricochet_land(PlayerWork* p)
{
    p->routine_no[2] = RI_END;
    chr_land(p, 0, LAND_DUST);
    pl_char_set(p, PL16_SET_SPEC, PL16_SP_RICOCHET_LAND + chr_sw_lv(p));
}
/* The dive: three hits at most (a hit's lock until the next flag re-arms it), then the spring
   back; landing first ends it. */
static void ricochet_atck(PlayerWork* p)
{
    const u8 lv = chr_sw_lv(p);
    if (p->hit_flag && p->timer2 == 0) {
        p->timer2 = 1;
        p->dir++;
        if (--p->timer <= 0) {
            p->routine_no[2] = RI_FALL;
            const f32* r = ricochet_jump_spd[lv];
            p->spd[0] = chr_fwd(p, r[0]);
            p->acc[0] = 0.0f;
            p->spd[1] = r[1];
            p->acc[1] = r[2];
            p->rot[2] = 0;
            pl_char_set(p, PL16_SET_SPEC, PL16_SP_RICOCHET_SPRING + lv);
            pls16_02_set(p, PLS16_02_DROP);
            return;
        }
    }
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) {
        p->rot[2] = 0;
        ricochet_land(p);
        return;
    }
    pl_char_move(p);
    if (!chr_sig(p)) return;
    chr_arm(p, static_cast<u8>((lv ? PL16_ATCK_DIVE_H : PL16_ATCK_RICOCHET) + p->dir));
    p->timer2 = 0;
}
static void sp_ricochet(PlayerWork* p)
{
    Local* l = local(p);
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case RI_INIT:
        p->routine_no[2] = RI_START;
        chr_arm(p, static_cast<u8>(PL16_ATCK_RICOCHET + lv));
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        chr_sp_stand_set(p, SP_STAND_FLASH);
        p->spd[0] = (edge_behind(p) - p->pos[0]) * 0.03125f;
        p->acc[0] = 0.0f;
        p->spd[1] = 19.285713f;
        p->acc[1] = -0.8035714f;
        pl_sp_ef_set(p);
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_RICOCHET + lv);
        return;
    case RI_START:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = RI_RISE;
        pl_air_set(p);
        chr_turn(p, TURN_SHOWN); /* toward the wall */
        l->camera_x = scr_work.eye[0];
        return;
    case RI_RISE:
        p->pos[0] += scr_work.eye[0] - l->camera_x;
        l->camera_x = scr_work.eye[0];
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] <= p->floor_y) {
            ricochet_land(p);
            return;
        }
        if (p->pos[1] < p->floor_y + 222.85713f || !p->wall_hit) return;
        p->routine_no[2] = RI_TURN;
        chr_turn(p, TURN_SHOWN);
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_RICOCHET_TURN + lv);
        return;
    case RI_TURN: {
        p->pos[0] = edge_behind(p);
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = RI_ATCK;
        p->timer = 3;  /* the hits left */
        p->timer2 = 0; /* 1 from a hit to the next re-arming */
        p->dir = 0;    /* the hits made */
        chr_arm(p, lv ? PL16_ATCK_DIVE_H : PL16_ATCK_RICOCHET);
        p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, ricochet_dive_spd[lv][0]);
        p->spd[1] = ricochet_dive_spd[lv][1];
        if (lv) p->rot[2] = 0xF200;
        pls16_02_set(p, PLS16_02_DIVE);
        return;
    }
    case RI_ATCK:
        ricochet_atck(p);
        return;
    case RI_FALL:
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] <= p->floor_y) ricochet_land(p);
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* ---- the ride: a leaping grab that rides the opponent down ------------------------------------
 */

static const f32 ride_spd[2][4] = {
    /* speed x forward, acceleration x forward, speed y, acceleration y */
    {6.6666665f, 0.0f, 19.285713f, -1.2723213f},  /* light */
    {5.0f, 0.41666666f, 19.285713f, -1.2723213f}, /* heavy */
};
static const f32 ride_j_spd[2][4] = {
    {6.6666665f, 0.0f, 19.285713f, -1.2723213f}, /* light */
    {10.0f, 0.0f, 19.285713f, -1.2723213f},      /* heavy */
};
enum { RD_INIT, RD_START, RD_RISE, RD_FLY, RD_BOUND, RD_END };
static void ride_fly(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (p->hit_flag) {
        HitWork* h = hit_w(p);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (v && pl_sp_catch_ck(p)) {
            p->routine_no[3] = RD_BOUND;
            p->throw_attr = 0xC2;
            pl_catch_set(p, v);
            pls16_05_set(p);
            return;
        }
        p->routine_no[3] = RD_BOUND;
        p->spd[0] *= -0.125f;
        p->acc[0] = 0.0f;
        p->spd[1] = 8.571428f;
        p->acc[1] = -0.6696428f;
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_RIDE_BOUND);
        return;
    }
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[3] = RD_END;
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL16_SET_JUMP, PL16_JUMP_LAND);
    pl_land_ef_set(p);
}
static void sp_ride(PlayerWork* p)
{
    const bool air = p->routine_no[2] != 0;
    const u8 lv = chr_sw_lv(p);
    switch (p->routine_no[3]) {
    case RD_INIT:
        p->routine_no[3] = RD_START;
        chr_arm(p, PL16_ATCK_RIDE);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        if (!air) chr_sp_stand_set(p, SP_STAND_FLASH);
        pl_char_set(p, PL16_SET_SPEC, air ? PL16_SP_JRIDE : PL16_SP_RIDE);
        return;
    case RD_START:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[3] = RD_RISE;
        if (!air) pl_air_set(p);
        spd_set(p, air ? ride_j_spd[lv] : ride_spd[lv]);
        return;
    case RD_RISE:
        if (!p->frame.flag) pl_char_move(p);
        chr_motion(p);
        if (p->spd[1] < 0.0f) p->routine_no[3] = RD_FLY;
        return;
    case RD_FLY:
        ride_fly(p);
        return;
    case RD_BOUND:
        if (fall_land(p)) p->routine_no[3] = RD_END;
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* ---- the stinger: a hyper whose box rides the body, with its four-step effect -----------------
 */

enum { SG_INIT, SG_START, SG_MOVE, SG_KEEP, SG_END };
static void sp_stinger(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case SG_INIT:
        chr_delay_freeze(p);
        p->routine_no[2] = SG_START;
        chr_arm(p, PL16_ATCK_STINGER);
        chr_sp_stand_set(p, SP_STAND_FLASH);
        pls16_04_set(p);
        pl_char_set(p, PL16_SET_HYPER, PL16_HY_STINGER);
        return;
    case SG_START:
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = SG_MOVE;
        chr_hyper_start(p, 16.666666f, 195.0f, 1);
        return;
    case SG_MOVE:
        chr_hyper_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = SG_KEEP;
        p->timer = 0;
        shl16_03_set(p);
        pls16_06_set(p);
        return;
    case SG_KEEP: {
        chr_hyper_keep(p);
        const u8 moved = pl_char_move(p);
        if (!chr_sig2(p) && !(moved & 0x80)) return;
        p->routine_no[2] = SG_END;
        chr_hyper_close(p);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

/* ---- the burst: a rise, the flash, the spread of sixteen darts, the fall -----------------------
 */

enum { BS_INIT, BS_RISE, BS_WAIT, BS_FALL, BS_END };
static void burst_cam(PlayerWork* p)
{
    scr_excep_set(p, 1, (p->side & 1) ? 4 : 3);
}
static void burst_rise(PlayerWork* p, bool air)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    pl_char_move(p);
    if (!air) chr_motion(p);
    if (--p->timer > 0) return;
    p->routine_no[3] = BS_WAIT;
    pl_char_set(p, PL16_SET_HYPER, PL16_HY_BURST_WAIT);
    chr_speeds_clr(p);
    chr_hyper_start(p, -53.333332f, 205.71428f, 1);
}
static void sp_burst(PlayerWork* p)
{
    const bool air = p->routine_no[2] != 0;
    switch (p->routine_no[3]) {
    case BS_INIT:
        chr_delay_freeze(p);
        chr_hyper_keep(p);
        p->routine_no[3] = BS_RISE;
        chr_arm(p, PL16_ATCK_BURST);
        pl_dir_set(p);
        burst_cam(p);
        p->timer = 16;
        if (!air) {
            p->pos[1] = p->floor_y;
            p->spd[0] = p->acc[0] = 0.0f;
            p->spd[1] = 4.285714f;
            p->acc[1] = 0.0f;
            pl_sp_ef_set(p);
            p->posture = 2;
        }
        pl_char_set(p, PL16_SET_HYPER, PL16_HY_BURST);
        return;
    case BS_RISE:
        burst_rise(p, air);
        return;
    case BS_WAIT:
        chr_hyper_keep(p);
        if (chr_sig(p)) shl16_01_set(p);
        if (!(pl_char_move(p) & 0x80)) return;
        chr_hyper_close(p);
        p->routine_no[3] = BS_FALL;
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL16_SET_JUMP, PL16_JUMP_FALL);
        return;
    case BS_FALL:
        if (fall_land(p)) p->routine_no[3] = BS_END;
        return;
    default:
        sp_play_end(p);
        return;
    }
}

/* ---- the snapback and the taunt -----------------------------------------------------------------
 */

enum { SB_INIT, SB_MOVE, SB_END };
static void sp_snapback(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case SB_INIT:
        p->routine_no[2] = SB_MOVE;
        p->routine_no[3] = 0;
        chr_sp_stand_set(p, SP_STAND_FLASH);
        pl_sp_ef_set(p);
        chr_arm(p, PL16_ATCK_SNAPBACK);
        pl_char_set(p, PL16_SET_SPEC, PL16_SP_SNAPBACK);
        pls16_01_set(p, 2);
        return;
    case SB_MOVE: {
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = SB_END;
            pl_char_set(p, PL16_SET_SPEC, PL16_SP_SNAPBACK_END);
        }
        const s8 f = static_cast<s8>(p->frame.flag);
        if (f > 0) {
            p->frame.flag = 0;
            pls16_01_set(p, 0);
            if (p->hit_flag) pls16_01_set(p, 1);
        } else if (f < 0) {
            p->frame.flag = 0;
            /* Once a snapback: a looping frame must not freeze the fight again. */
            if (p->routine_no[3] == 0) {
                p->routine_no[3] = 1;
                chr_snap_start(p, snap.ofs[0], snap.ofs[1]);
            }
        }
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL16_SET_CMD, PL16_CMD_TAUNT);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) pls16_07_set(p);
    if (!(moved & 0x80)) return;
    pl_color_set(p, 0);
    chr_stand_stop(p);
}

/* ---- the special-move table ------------------------------------------------------------------ */

static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_bone,      /* 0 */
    sp_spine,     /* 1 */
    sp_ricochet,  /* 2 */
    sp_ride,      /* 3 */
    sp_stinger,   /* 4 */
    sp_burst,     /* 5 */
    sp_snapback,  /* 6 */
    sp_chouhatsu, /* 7 */
};
static s32 pl16_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl16 */
} /* namespace GAME_NS */
