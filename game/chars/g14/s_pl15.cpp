/* Character 0x15's move file: its handler table, the taiyou scale restore (slot 0), its
   commands and the order it checks them in, normal attacks, launcher, dashes, entrance, win
   poses, tag-in kick, throws and team slots on the standard handlers, then its special moves
   and hyper combos in their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g14/pl15.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl15 {
static s32 pl15_main(PlayerWork* p);
static s32 pl15_com_ck(PlayerWork* p);
static s32 pl15_atck_set(PlayerWork* p);
static s32 pl15_atck(PlayerWork* p);
static s32 pl15_dash(PlayerWork* p);
static s32 pl15_noki(PlayerWork* p);
static s32 pl15_appear(PlayerWork* p);
static s32 pl15_win(PlayerWork* p);
static s32 pl15_sp_atck(PlayerWork* p);
static PlayerWork* pl15_catch_ck(PlayerWork* p);
static void pl15_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl15_catch(PlayerWork* p);
static void pl15_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl15_delay_ck(PlayerWork* p);
static s32 pl15_t_kick(PlayerWork* p);
static s32 pl15_upper(PlayerWork* p);
static s32 pl15_sp_unison(PlayerWork* p);
static s32 pl15_sp_assist(PlayerWork* p);
static s32 pl15_sp_zero(PlayerWork* p);
static s32 pl15_tlocal_init(PlayerWork* p);

static PlTblFn* const pl15_tbl[PLT_USED] = {
    PLT_FN(pl15_main),        /*  0 */
    PLT_FN(pl15_com_ck),      /*  1 */
    PLT_FN(pl15_atck_set),    /*  2 */
    PLT_FN(pl15_atck),        /*  3 */
    PLT_FN(pl15_dash),        /*  4 */
    PLT_FN(pl15_noki),        /*  5 */
    PLT_FN(pl15_appear),      /*  6 */
    PLT_FN(pl15_win),         /*  7 */
    PLT_FN(pl15_sp_atck),     /*  8 */
    PLT_FN(pl15_catch_ck),    /*  9 */
    PLT_FN(pl15_catch_set),   /* 10 */
    PLT_FN(pl15_catch),       /* 11 */
    PLT_FN(pl15_hold),        /* 12 */
    PLT_FN(pl15_delay_ck),    /* 13 */
    PLT_FN(pl15_t_kick),      /* 14 */
    PLT_FN(pl15_upper),       /* 15 */
    PLT_FN(pl15_sp_unison),   /* 16 */
    PLT_FN(pl15_sp_unison),   /* 17 pl15_sp_gattai: the same */
    PLT_FN(pl15_sp_assist),   /* 18 */
    PLT_FN(pl15_sp_zero),     /* 19 */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl15_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

static bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}
static void scale_base(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->scale[i] = p->base_scale[i];
}
} /* namespace pl15 */

using namespace pl15;

void pl15_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl15_tbl);
}

namespace pl15 {
/* ---- upkeep: a taiyou cut short by a hit leaves the fighter at its own size -------------------
 */
static s32 pl15_main(PlayerWork* p)
{
    if (p->act_old == ACT_HYPER && p->sp_no == SP_TAIYOU) scale_base(p);
    return 0;
}

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_daichi_catch =
    com_nml(3, COM_GROUND, SP_DAICHI_CATCH, {C_D, C_DB, C_B, C_K});
static constexpr auto com_daichi = com_nml(3, COM_GROUND, SP_DAICHI, {C_D, C_DF, C_F, C_K});
static constexpr auto com_midori = com_nml(3, COM_GROUND, SP_MIDORI, {C_D, C_DB, C_B, C_P});
static constexpr auto com_kaze = com_nml(3, 0, SP_KAZE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_taiyou =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_TAIYOU, {C_D, C_DF, C_F, C_K});
static constexpr auto com_okite =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_OKITE, {C_D, C_DB, C_B, C_P});
enum { ST_DAICHI_CATCH, ST_DAICHI, ST_MIDORI, ST_KAZE, ST_TAIYOU, ST_OKITE };

/* No third creature while two are out. */
static s32 daichi_cond(PlayerWork* p)
{
    return local(p)->daichi_cnt > 1 ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_taiyou, ST_TAIYOU, SP_TAIYOU, SP_TAIYOU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_okite, ST_OKITE, SP_OKITE, SP_OKITE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_midori, ST_MIDORI, SP_MIDORI, SP_MIDORI, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    /* Once in the air of any jump, a super jump too. */
    {com_nml_ck, &com_kaze, ST_KAZE, SP_KAZE, SP_KAZE, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_ANY_JUMP, nullptr},
    {com_nml_ck, &com_daichi_catch, ST_DAICHI_CATCH, SP_DAICHI_CATCH, SP_DAICHI_CATCH, ACT_SPECIAL,
     0, ROW_SW_SET, daichi_cond},
    {com_nml_ck, &com_daichi, ST_DAICHI, SP_DAICHI, SP_DAICHI, ACT_SPECIAL, 0, ROW_SW_SET,
     daichi_cond},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_okite, ST_OKITE, SP_OKITE, SP_OKITE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_taiyou, ST_TAIYOU, SP_TAIYOU, SP_TAIYOU, ACT_HYPER, 1, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL15_SET_CMD, PL15_CMD_TAUNT, TAUNT_FLOOR};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
/* The flash on the snapback's first flag, whatever its bits; the animation's end first. */
static const ChrSnap snap = {SP_SNAPBACK,
                             PL15_ATCK_SNAPBACK,
                             PL15_SET_SPEC,
                             PL15_SP_SNAPBACK,
                             {-80.0f, 137.14285f},
                             0.0f,
                             SNAP_COLOR | SNAP_END_FIRST,
                             0,
                             nullptr,
                             nullptr,
                             0,
                             0xFF};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

static s32 pl15_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}
static PlayerWork* pl15_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks, launcher, dashes -------------------------------------------------------- */

/* The heavy standing and crouching punches and the heavy jump kick hit again on each frame
   that names an attack (the byte consumed): their own attack armed anew. */
template <u8 ATCK> static void rehit_move(PlayerWork* p)
{
    chr_nml_rehit(p, ATCK);
}
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    t.row[NML_STAND][0][2].move = rehit_move<2>;
    t.row[NML_CROUCH][0][2].move = rehit_move<8>;
    t.row[NML_JUMP][1][2].move = rehit_move<17>;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

static s32 pl15_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}
static s32 pl15_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The launcher by the button: a punch or a kick of its own. */
static const ChrUpper upper_p = {PL15_SET_CMD, PL15_CMD_UPPER_P, PL15_ATCK_UPPER_P, 21, 5};
static const ChrUpper upper_k = {PL15_SET_CMD, PL15_CMD_UPPER_K, PL15_ATCK_UPPER_K, 21, 5};
static s32 pl15_upper(PlayerWork* p)
{
    return chr_upper(p, p->atck_kick ? &upper_k : &upper_p);
}

/* The dash: it starts on the first frame whose action flag is clear (the animation's end
   stands for one the data never clears), runs for its timer, then brakes to its end pose's
   end. */
static const ChrDash dash = {.spd = 11.666666f,
                             .acc = 0.0f,
                             .time = 16,
                             .stop_spd = 0.0f,
                             .stop_acc = -0.8333333f,
                             .stop_set = PL15_SET_DASH,
                             .stop_no = PL15_DASH_END,
                             .wait_flag = 1,
                             .rule = DASH_STOP_ACC | DASH_END | DASH_END_ALL | DASH_END_CLR};
static s32 pl15_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash: a hop back at once when the action flag is clear, landing once below the
   floor with every speed stopped, then its landing's animation. */
static const ChrHop noki = {.spd_x = -8.333333f,
                            .acc_x = 0.15625f,
                            .spd_y = 7.5f,
                            .acc_y = -0.8035714f,
                            .start = HOP_START_HELD,
                            .first_time = 0,
                            .air_set = HOP_KEEP_ANIM,
                            .air_no = 0,
                            .land = HOP_LAND_STAND,
                            .land_set = PL15_SET_DASH,
                            .land_no = PL15_NOKI_LAND,
                            .rule = HOP_AIR_NOW | HOP_NO_DUST | HOP_LAND_BELOW | HOP_LAND_CLR};
static s32 pl15_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* ---- entrance, win poses, tag-in kick, team slots, local set-up ------------------------------ */

/* The entrance plays its one animation; the daichi count starts again from none. */
static s32 pl15_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) local(p)->daichi_cnt = 0;
    return chr_appear(p, PL15_SET_APPEAR, 0);
}

/* A won knock-out takes one of two poses by nlRand; the lose pose for kinds 1, 3 and 4, the
   time win's pose for kind 2. */
static const u8 win_ko_tbl[2] = {PL15_WIN_KO2, PL15_WIN_KO};
static const u8 win_tbl[5] = {PL15_WIN_KO, PL15_WIN_LOSE, PL15_WIN_KO, PL15_WIN_LOSE,
                              PL15_WIN_LOSE};
static const ChrWin win = {PL15_SET_WIN, win_ko_tbl, 2, win_tbl, 5, WIN_NL_RAND};
static s32 pl15_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0 && p->param == 0) p->routine_no[3]++;
    return chr_win(p, &win);
}

static const ChrTKick t_kick = {30.0f,        4.285714f,
                                -0.8035714f,  PL15_ATCK_T_KICK,
                                PL15_SET_CMD, PL15_CMD_T_KICK,
                                PL15_SET_CMD, PL15_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST};
static s32 pl15_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static const ChrTeam team = {{SP_TAIYOU, SP_TAIYOU, SP_TAIYOU}, {SP_BITE, SP_BITE, SP_KAZE}};
static const ChrTeam zero = {{SP_TAIYOU, SP_TAIYOU, SP_TAIYOU}, {SP_MIDORI, SP_KAZE, SP_MIDORI}};
static s32 pl15_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl15_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl15_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &zero);
}

static const u8 tlocal_keep[] = {LOC_DAICHI};
static s32 pl15_tlocal_init(PlayerWork* p)
{
    std_tlocal_clr(p, tlocal_keep, sizeof tlocal_keep);
    return 0;
}

/* ---- throws ----------------------------------------------------------------------------------
   A heavy punch with a lever throws on the ground and, above 137.14285, in the air; both are
   kind 0, so the air throw lands during it. Kind 1 (the creatures' and the hand's grabs) sets
   nothing up and holds nothing. */
enum { TH_NML, TH_JUMP, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_NML, 0.0f},
    {2, 0, TH_NML, 137.14285f},
};
static PlayerWork* pl15_catch_ck(PlayerWork* p)
{
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The set-up: the hit pause, the thrower turned round unless the lever was forward, the
   throw's gauge and animation; the ground kind's impact. */
static void p_set(PlayerWork* p, PlayerWork*)
{
    p->catch_cnt = 10;
    if (!(p->dir & 2)) {
        chr_turn(p, TURN_SHOWN);
    }
    catch_gauge_add(p);
    pl_char_set(p, PL15_SET_THROW, PL15_TH_NML);
}
static void nml_p_set(PlayerWork* p, PlayerWork* v)
{
    p_set(p, v);
    static const f32 ofs[2] = {-83.33333f, 158.57143f};
    nage_hit_set(p, ofs);
}
static void catch_set_none(PlayerWork*, PlayerWork*) {}
static ChrHoldFn* const catch_set_jmp[TH_KINDS] = {nml_p_set, p_set};
static void pl15_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, v);
}

/* The throw: it lands when it began in the air; each frame marker strikes the victim, the
   action flag (or the animation's end) lets it go. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[2] != 0) {
        chr_nml_plain(p);
        return;
    }
    if (airborne(p)) {
        chr_motion(p);
        if (p->pos[1] < p->floor_y) {
            chr_land(p, 0, LAND_DUST);
        }
    }
    const u8 moved = pl_char_move(p);
    if (p->frame.jump) {
        p->frame.jump = p->frame.flag = 0;
        if (!v) return;
        chr_catch_blow(p, v, PL15_ATCK_THROW);
        static const f32 mark[2] = {-213.33333f, 171.42856f};
        hit_mark_set(p, mark, 0);
        hit_se_req(v, 1);
        pl_se_req(p, 11);
        return;
    }
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = 1;
    if (v) chr_throw_mark(p, v, 1, PL15_ATCK_THROW_LET);
}
static void jump_p_catch(PlayerWork*) {}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, jump_p_catch};
static s32 pl15_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}

static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {hold, std_hold_none};
static void pl15_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, std_hold_none)(p, v);
}

/* ---- special moves --------------------------------------------------------------------------- */

/* Daichi: the creature at the flag (the animation's end stands for a flag the data never
   gives), the grabbing one for the first command, the attacking one for the second. */
static void sp_daichi_catch(PlayerWork* p, Local*)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_BARE);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_gauge_add(p, 5);
        chr_speeds_clr(p);
        chr_arm(p, static_cast<u8>(PL15_ATCK_DAICHI + (p->atck_kick ? 1 : 0)));
        pl_dir_set(p);
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_DAICHI + chr_sw_lv(p));
        return;
    case 1:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 2;
        shl15_01_set(p, p->sp_no == SP_DAICHI_CATCH ? DAICHI_GRAB : DAICHI_ATCK);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* Kaze: the dash with its trail, until its timer runs out or its braking turned the speed;
   then the stop, and a fall in the air. */
enum { KZ_INIT, KZ_START, KZ_MOVE, KZ_STOP, KZ_END };
static void sp_kaze(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    const bool air = airborne(p);
    switch (p->routine_no[2]) {
    case KZ_INIT:
        p->routine_no[2] = KZ_START;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        chr_speeds_clr(p);
        if (!air) {
            chr_land(p, 0, LAND_BARE);
            pl_sp_ef_set(p);
        }
        chr_arm(p, static_cast<u8>(PL15_ATCK_KAZE + sw));
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_KAZE + sw);
        return;
    case KZ_START:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = KZ_MOVE;
        if (air) p->push_off = 3;
        l->kaze_hits = l->kaze_over = 0;
        p->frame.time = 1;
        pl_char_move(p);
        for (u8 k : {1, 3, 4, 5, 6, 7}) pls15_01_set(p, k);
        if (!air) pls15_01_set(p, PLS01_DUST);
        p->timer = sw ? 50 : 38;
        p->spd[0] = chr_fwd(p, sw ? 33.333332f : 25.0f);
        p->acc[0] = chr_fwd(p, sw ? -1.4583333f : -1.25f);
        return;
    case KZ_MOVE:
        if (air) p->push_off = 3;
        /* quirk: a connection sets bit 7, which the signed test never counts; nothing reads
           the count. */
        if (static_cast<s8>(p->hit_flag) > 0) l->kaze_hits++;
        chr_motion_x(p);
        pl_char_move(p);
        if (static_cast<s8>(p->frame.trigger) > 0) {
            chr_arm(p, static_cast<u8>(PL15_ATCK_KAZE - 1 + p->frame.trigger));
            p->frame.trigger = 0;
        }
        if (--p->timer > 0 && p->spd[0] * p->acc[0] <= 0.0f) return;
        p->routine_no[2] = KZ_STOP;
        if (air) p->push_off = 0;
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_KAZE_STOP + sw);
        chr_speeds_clr(p);
        l->kaze_over = 1;
        return;
    case KZ_STOP: {
        const u8 moved = pl_char_move(p);
        if (p->frame.flag != 9 && !(moved & 0x80)) return;
        p->routine_no[2] = KZ_END;
        p->frame.flag = 0;
        if (!air) return;
        p->spd[0] = p->acc[0] = 0.0f;
        pl_jump_ret(p);
        return;
    }
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        p->spd[0] = p->acc[0] = 0.0f;
        pl_stand_ret(p);
        return;
    }
}

/* Midori's mash: new presses of the punch of its strength, up to 5. */
static void midori_renda(PlayerWork* p, Local* l)
{
    if (static_cast<s8>(l->midori_renda) < 0 || !(p->sw_new & 0x0300)) return;
    const u16 want = chr_sw_lv(p) ? 0x0100 : 0x0200;
    if ((p->sw_new & want) && l->midori_renda < 5) l->midori_renda++;
}

/* Midori: a leap toward a point ahead (266.66666 light, 400 heavy) on an arc that reaches
   26.666666 short of it after 32 frames, with its after-image and arrival mark; two counted
   presses on the way up start the follow-up. */
enum { MD_INIT, MD_MOVE, MD_END };
enum { MD_START, MD_RISE, MD_FALL, MD_LAND };
static void midori_leap(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    p->routine_no[3] = MD_RISE;
    chr_arm(p, static_cast<u8>(PL15_ATCK_MIDORI + sw));
    l->midori_follow = 0;
    p->push_off = 3;
    l->midori_land = 0;
    p->posture = 2;
    pl_char_set(p, PL15_SET_SPEC, sw ? PL15_SP_MIDORI_RISE_H : PL15_SP_MIDORI_RISE);
    p->timer = sw ? 24 : 32;
    p->timer2 = sw ? 19 : 27;
    p->spd[1] = sw ? 12.857142f : 17.142857f;
    const f32 target = p->pos[0] + chr_fwd(p, sw ? 400.0f : 266.66666f);
    if (Work* a = pls15_00_set(p, PLS00_AFTER)) {
        for (int i = 0; i < 3; i++) a->pos[i] = p->pos[i];
    }
    if (Work* m = pls15_00_set(p, PLS00_MARK)) {
        m->pos[0] = target;
        m->pos[1] = p->pos[1];
        m->pos[2] = p->pos[2];
    }
    const f32 aim_y = p->pos[1] + 90.0f;
    p->pos[1] += 171.42856f;
    p->pos[0] += chr_fwd(p, 160.0f);
    const f32 aim_x = target - chr_fwd(p, 26.666666f);
    p->spd[0] = (aim_x - p->pos[0]) * 0.03125f;
    p->acc[0] = 0.0f;
    p->acc[1] = ((aim_y - p->pos[1]) * 0.03125f * 2.0f - p->spd[1] * 2.0f) * 0.03125f;
}
static void sp_midori(PlayerWork* p, Local* l)
{
    const u8 sw = chr_sw_lv(p);
    if (p->routine_no[2] == MD_INIT) {
        p->routine_no[2] = MD_MOVE;
        chr_speeds_clr(p);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_gauge_add(p, 5);
        chr_arm(p, static_cast<u8>(PL15_ATCK_MIDORI + sw));
        chr_land(p, 0, LAND_BARE);
        l->midori_renda = 0;
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_MIDORI);
        return;
    }
    if (p->routine_no[2] != MD_MOVE) {
        if (!(pl_char_move(p) & 0x80)) return;
        chr_stand_stop(p);
        return;
    }
    switch (p->routine_no[3]) {
    case MD_START:
        midori_renda(p, l);
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) midori_leap(p, l);
        return;
    case MD_RISE:
        pl_char_move(p);
        chr_motion(p);
        p->push_off = 3;
        p->timer--;
        if (--p->timer2 < 0) {
            p->routine_no[3] = MD_LAND;
            return;
        }
        midori_renda(p, l);
        if (l->midori_renda > 1 && !l->midori_follow) {
            l->midori_follow = 1;
            pl_char_set(p, PL15_SET_SPEC, PL15_SP_MIDORI_FOLLOW + sw);
        } else if (p->frame.trigger) {
            chr_arm(p, static_cast<u8>(PL15_ATCK_MIDORI + sw));
            p->frame.trigger = 0;
        }
        if (p->spd[1] >= 0.0f) return;
        p->routine_no[3] = MD_FALL;
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_MIDORI_FALL);
        chr_arm(p, static_cast<u8>(PL15_ATCK_MIDORI_FALL + sw));
        return;
    case MD_FALL:
        pl_char_move(p);
        chr_motion(p);
        p->timer--;
        if (--p->timer2 < 0) p->routine_no[3] = MD_LAND;
        return;
    default:
        p->strike_safe = 3;
        pl_char_move(p);
        chr_motion(p);
        if (--p->timer >= 0) return;
        p->routine_no[2] = MD_END;
        p->rot[2] = 0;
        p->routine_no[3] = 0;
        l->midori_land = 1;
        chr_land(p, 0, LAND_BARE);
        p->scale[0] = p->scale[1] = 1.0f;
        chr_char_set2(p, PL15_SET_SPEC, PL15_SP_MIDORI_LAND, 5);
        pl_land_ef_set(p);
        return;
    }
}

/* Bite: the assist's creature at the flag; the fighter stands at the animation's end. */
static void sp_bite(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL15_SET_SPEC, PL15_SP_BITE);
        return;
    }
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) shl15_00_set(p, BITE_BODY);
}

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    chr_sp_taunt(p, &taunt);
}
static void sp_snapback(PlayerWork* p, Local*)
{
    chr_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* The hyper's flash and its payment, once a move. 0 when the flash ended the move. */
static s32 hyper_pay(PlayerWork* p, Local* l, f32 ox, f32 oy)
{
    if (l->hyper_paid) return 1;
    l->hyper_paid = 1;
    return chr_hyper_start(p, ox, oy, 1);
}
static void scale_grown(PlayerWork* p, const Local* l)
{
    const f32 g = l->grow_len ? static_cast<f32>(l->grow_cnt) / l->grow_len : 0.0f;
    p->scale[0] = p->base_scale[0] + g;
    p->scale[1] = p->base_scale[1] + g;
}

/* Taiyou: the character grows to one size more in 34 frames while its multi-hit attack runs
   for 61 frames, each mash press adding one frame (40 at most), then shrinks back. */
enum { TY_START, TY_MOVE, TY_END };
enum { TY_INIT, TY_FLASH, TY_RISE, TY_GROW };
static void taiyou_start(PlayerWork* p, Local* l)
{
    switch (p->routine_no[3]) {
    case TY_INIT:
        chr_delay_freeze(p);
        p->routine_no[3] = TY_FLASH;
        l->hyper_paid = 0;
        chr_land(p, 0, LAND_BARE);
        chr_speeds_clr(p);
        chr_arm(p, PL15_ATCK_TAIYOU);
        if (HitWork* h = hit_w(p)) h->atck_flag = 0x0010;
        pl_dir_set(p);
        pl_char_set(p, PL15_SET_HYPER, PL15_HY_TAIYOU);
        pl_sp_ef_set(p);
        return;
    case TY_FLASH:
        chr_freeze_keep(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[3] = TY_RISE;
        hyper_pay(p, l, 0.0f, 102.85714f);
        return;
    case TY_RISE:
        p->push_off = 3;
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[3] = TY_GROW;
        p->frame.time = 2;
        pls15_02_set(p);
        return;
    default:
        p->push_off = 3;
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = TY_MOVE;
        p->routine_no[3] = 0;
        p->timer = 60;
        p->timer2 = 40;
        l->grow_cnt = 0;
        l->grow_len = 34;
        scale_base(p);
        pl_char_set(p, PL15_SET_HYPER, PL15_HY_TAIYOU_MOVE);
        return;
    }
}
static void sp_taiyou(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    switch (p->routine_no[2]) {
    case TY_START:
        taiyou_start(p, l);
        return;
    case TY_MOVE:
        p->push_off = 3;
        pl_char_move(p);
        if (static_cast<s8>(p->frame.trigger) > 0) {
            chr_arm(p, static_cast<u8>(PL15_ATCK_TAIYOU + p->frame.trigger));
            if (HitWork* h = hit_w(p)) h->atck_flag = 0x0010;
            p->frame.trigger = 0;
        }
        if (l->grow_cnt < l->grow_len) l->grow_cnt++;
        scale_grown(p, l);
        if (p->timer2 != 0 && sw_renda_ck(p)) {
            p->timer2--;
            p->timer++;
        }
        if (--p->timer >= 0) return;
        p->push_off = 0;
        p->routine_no[2] = TY_END;
        p->routine_no[3] = 0;
        l->grow_cnt = l->grow_len = 34;
        pl_char_set(p, PL15_SET_HYPER, PL15_HY_TAIYOU_END);
        return;
    default:
        if (l->grow_cnt) l->grow_cnt--;
        scale_grown(p, l);
        if (!(pl_char_move(p) & 0x80)) return;
        chr_hyper_close(p);
        scale_base(p);
        pl_stand_ret(p);
        return;
    }
}

/* Okite: the flash at the reach's flag, the hand at its marker (either paid once, before the
   move goes on); the wait for the hand's catch, or the miss; the catch pulls the opponent in
   on a 24-frame arc and beats it by the frames' attack bytes. */
enum { OC_INIT, OC_PULL, OC_FLY, OC_HIT, OC_END };
static const f32 okite_ofs[2] = {-26.666666f, 171.42856f};
static void okite_miss_set(PlayerWork* p)
{
    p->routine_no[2] = OK_MISS;
    p->routine_no[3] = 0;
    pl_char_set(p, PL15_SET_HYPER, PL15_HY_OKITE_MISS);
}
static void okite_reach(PlayerWork* p, Local* l)
{
    if (p->routine_no[3] != 0) {
        pl_char_move(p);
        if (--p->timer >= 0) return;
        chr_hyper_close(p);
        okite_miss_set(p);
        return;
    }
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && !hyper_pay(p, l, okite_ofs[0], okite_ofs[1])) return;
    if (!chr_sig_or_end(&p->frame.jump, moved)) return;
    if (!hyper_pay(p, l, okite_ofs[0], okite_ofs[1])) return;
    Work* hand = shl15_02_set(p, 0);
    p->parent = hand;
    if (!hand) {
        okite_miss_set(p);
        return;
    }
    p->routine_no[3] = 1;
    p->timer = 120;
}
/* The pull: the opponent left where it is, thrown on an arc that lands at its throw place
   after 24 frames. */
static void okite_pull_set(PlayerWork* p, PlayerWork* v)
{
    p->routine_no[3] = OC_FLY;
    p->timer = 24;
    pl_char_set(p, PL15_SET_THROW, PL15_TH_PULL);
    if (v) {
        const f32 keep[3] = {v->pos[0], v->pos[1], v->pos[2]};
        catch_pos_set(p, v);
        const f32 tx = v->pos[0], ty = v->pos[1];
        for (int i = 0; i < 3; i++) v->pos[i] = keep[i];
        v->spd[0] = (tx - v->pos[0]) / 24.0f;
        v->acc[0] = 0.0f;
        v->spd[1] = (ty - v->pos[1]) / 24.0f + 12.857142f;
        v->acc[1] = -1.0714285f;
    }
    pls15_00_set(p, PLS00_PULLED);
}
static void okite_catch(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[3]) {
    case OC_INIT:
        p->routine_no[3] = OC_PULL;
        pl_char_set(p, PL15_SET_HYPER, PL15_HY_OKITE_CATCH);
        return;
    case OC_PULL:
        if (chr_sig_or_end(&p->frame.jump, pl_char_move(p))) okite_pull_set(p, v);
        return;
    case OC_FLY:
        if (v) chr_motion(v);
        if (--p->timer > 0) return;
        p->routine_no[3] = OC_HIT;
        scr_excep_set(p, 5, 5);
        return;
    case OC_HIT: {
        const u8 moved = pl_char_move(p);
        if (v) {
            if (p->frame.hold[0]) {
                catch_pos_set(p, v);
                v->disp_on = 1;
            } else {
                v->disp_on = 0;
            }
        }
        if (static_cast<s8>(p->frame.trigger) > 0) {
            p->frame.trigger = 0;
            if (!v) return;
            chr_catch_blow(p, v, PL15_ATCK_OKITE_HIT);
            return;
        }
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        chr_hyper_close(p);
        p->routine_no[3] = OC_END;
        chr_speeds_clr(p);
        if (v) {
            v->throw_kind = 1;
            v->atck_no = PL15_ATCK_OKITE_LET;
            v->disp_on = 1;
        }
        scr_excep_clr();
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}
static void sp_okite(PlayerWork* p, Local* l)
{
    if (p->routine_no[2] != OK_INIT) chr_hyper_keep(p);
    switch (p->routine_no[2]) {
    case OK_INIT:
        chr_delay_freeze(p);
        p->routine_no[2] = OK_REACH;
        p->routine_no[3] = 0;
        l->hyper_paid = 0;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_land(p, 0, LAND_BARE);
        chr_arm(p, PL15_ATCK_OKITE);
        pl_char_set(p, PL15_SET_HYPER, PL15_HY_OKITE);
        return;
    case OK_REACH:
        okite_reach(p, l);
        return;
    case OK_MISS:
        chr_play_stand(p);
        return;
    default:
        okite_catch(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p, Local*)
{
    chr_neutral(p);
}
typedef void SpFn(PlayerWork* p, Local* l);
static SpFn* const pl_sp_tbl[SP_COUNT] = {
    sp_daichi_catch, /* 0 */
    sp_midori,       /* 1 */
    sp_kaze,         /* 2 */
    sp_taiyou,       /* 3 */
    sp_bite,         /* 4 */
    sp_okite,        /* 5 */
    sp_chouhatsu,    /* 6 */
    sp_snapback,     /* 7 */
    sp_daichi_catch, /* 8 */
};
static s32 pl15_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p, local(p));
    return 0;
}
} /* namespace pl15 */
} /* namespace GAME_NS */
