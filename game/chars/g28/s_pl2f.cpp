/* Character 0x2F's move file: its handler table, its commands and the order it checks them
   in, its tables, the element's countdown and the palette shimmer its main runs, the normals
   with their own routines, the ordinary moves, the throws, then its special moves in their
   special-move order: the star throws, the rush and its dash strike, the clones, the element
   hyper and the thunder, ice, fire, rush and star hypers. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2f.h"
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

#include <bit>
#include <cstring>

namespace GAME_NS {
namespace pl2f {
static s32 pl2f_main(PlayerWork* p);
static s32 pl2f_com_ck(PlayerWork* p);
static s32 pl2f_atck_set(PlayerWork* p);
static s32 pl2f_atck(PlayerWork* p);
static s32 pl2f_dash(PlayerWork* p);
static s32 pl2f_noki(PlayerWork* p);
static s32 pl2f_appear(PlayerWork* p);
static s32 pl2f_win(PlayerWork* p);
static s32 pl2f_sp_atck(PlayerWork* p);
static PlayerWork* pl2f_catch_ck(PlayerWork* p);
static void pl2f_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl2f_catch(PlayerWork* p);
static void pl2f_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2f_delay_ck(PlayerWork* p);
static s32 pl2f_t_kick(PlayerWork* p);
static s32 pl2f_upper(PlayerWork* p);
static s32 pl2f_sp_unison(PlayerWork* p);
static s32 pl2f_sp_assist(PlayerWork* p);
static s32 pl2f_tlocal_init(PlayerWork* p);

static PlTblFn* const pl2f_tbl[PLT_USED] = {
    PLT_FN(pl2f_main),        /*  0 */
    PLT_FN(pl2f_com_ck),      /*  1 */
    PLT_FN(pl2f_atck_set),    /*  2 */
    PLT_FN(pl2f_atck),        /*  3 */
    PLT_FN(pl2f_dash),        /*  4 */
    PLT_FN(pl2f_noki),        /*  5 */
    PLT_FN(pl2f_appear),      /*  6 */
    PLT_FN(pl2f_win),         /*  7 */
    PLT_FN(pl2f_sp_atck),     /*  8 */
    PLT_FN(pl2f_catch_ck),    /*  9 */
    PLT_FN(pl2f_catch_set),   /* 10 */
    PLT_FN(pl2f_catch),       /* 11 */
    PLT_FN(pl2f_hold),        /* 12 */
    PLT_FN(pl2f_delay_ck),    /* 13 */
    PLT_FN(pl2f_t_kick),      /* 14 */
    PLT_FN(pl2f_upper),       /* 15 */
    PLT_FN(pl2f_sp_unison),   /* 16 pl2f_sp_unison */
    PLT_FN(pl2f_sp_unison),   /* 17 pl2f_sp_gattai: the same table */
    PLT_FN(pl2f_sp_assist),   /* 18 pl2f_sp_assist */
    PLT_FN(pl2f_sp_assist),   /* 19 pl2f_sp_zero: the same table */
    nullptr,                  /* 20 */
    nullptr,                  /* 21 */
    nullptr,                  /* 22 */
    PLT_FN(pl2f_tlocal_init), /* 23 */
    nullptr,                  /* 24 */
    nullptr,                  /* 25 */
    nullptr,                  /* 26 */
    nullptr,                  /* 27 */
};

/* ---- tables -------------------------------------------------------------------------------- */

/* The thunder command's hyper by element. */
static const u8 raimei_tbl[4] = {SP_RAIMEI, SP_RAIMEI, SP_HYOUGA, SP_HOMURA};
static const u8 raimei_delay_tbl[4] = {SP_RAIMEI, SP_RAIMEI, SP_HYOUGA, SP_HOMURA};
/* The team super's hyper by assist_type 0 and 1, and by 2 + element for assist_type 2. */
static const u8 unison_sp[6] = {SP_HRAPID, SP_HSHURIKEN, SP_RAIMEI,
                                SP_RAIMEI, SP_HYOUGA,    SP_HOMURA};
/* The rush's animation by strength + 2 x element. */
static const u8 rapid_char_tbl[8] = {41, 43, 41, 43, 45, 47, 49, 51};
/* The multipliers (1/32) by level and element. */
static const u8 elem_atck_pow_tbl[3][4] = {{0, 16, 16, 40}, {0, 24, 24, 40}, {0, 24, 32, 48}};
static const u8 elem_def_pow_tbl[3][4] = {{0, 40, 16, 48}, {0, 40, 16, 40}, {0, 32, 16, 32}};
/* The element's sound at an attack's start (0 none) and its attribute. */
static const u8 elem_voice_tbl[4] = {0, 79, 0, 75};
static const u16 elem_kind_tbl2[4] = {0, 3, 1, 0x102};
/* The attribute a throw's release gives. */
static const u16 elem_kind_tbl[4] = {0, 3, 1, 2};
/* The throw kind + 1 by the button (punch, kick) + 2 x posture. */
static const s32 catch_tbl[8] = {1, 2, 0, 0, 0, 3, 0, 0};
/* The win animation's base by win kind. */
static const u8 win_tbl[5] = {0, 2, 0, 4, 4};
/* The ground normals' routine by strength + 6 crouching + 3 a kick. */
static const u8 nml_move_tbl[12] = {2, 3, 4, 0, 0, 5, 1, 0, 0, 0, 0, 0};

/* The element in a range the tables hold. */
static u32 elem(PlayerWork* p)
{
    const s32 e = local(p)->elem_act;
    return e >= 0 && e < 4 ? static_cast<u32>(e) : 0;
}
static u32 elem_lv(PlayerWork* p)
{
    const s32 v = local(p)->elem_lv;
    return v >= 0 && v < 3 ? static_cast<u32>(v) : 0;
}

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_ALL = COM_ALL | COM_HYPER;
static constexpr auto com_hshuriken =
    com_nml(3, HYPER_ALL, SP_HSHURIKEN, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_raimei =
    com_nml(3, HYPER_ALL | COM_GROUND, SP_RAIMEI, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_rapid = com_nml(3, COM_GROUND, SP_RAPID, {C_F, C_D, C_DF, C_P});
static constexpr auto com_shuriken = com_nml(3, 0, SP_SHURIKEN, {C_D, C_DF, C_F, C_P});
static constexpr auto com_elem_p =
    com_nml(3, COM_GROUND | COM_HYPER, SP_ELEM_P, {C_D, C_DB, C_B, C_P});
static constexpr auto com_elem_k =
    com_nml(3, COM_GROUND | COM_HYPER, SP_ELEM_K, {C_D, C_DB, C_B, C_K});
static constexpr auto com_dash =
    com_nml(3, COM_LEVER | COM_ANY_ST | COM_GROUND, SP_DASH, {C_F, 0, C_F});
static constexpr auto com_rapid_rapid = com_renda(4, 0x000A, SP_RAPID, {C_P});
/* Read by no check of this file. */
[[maybe_unused]] static constexpr auto com_bushin =
    com_nml(3, HYPER_ALL | COM_GROUND, SP_BUSHIN, {C_D, C_DB, C_B, C_LK | C_HK});
static_assert(sizeof com_hshuriken == 16 && sizeof com_dash == 14 && sizeof com_rapid_rapid == 10);
enum {
    ST_HSHURIKEN = 1,
    ST_RAIMEI = 2,
    ST_RAPID = 3,
    ST_SHURIKEN = 4,
    ST_ELEM_P = 5,
    ST_ELEM_K = 6,
    ST_DASH = 7,
    ST_RAPID_RAPID = 8,
};

/* In a normal jump's air once a jump, spent before the element's test: a refused air star
   hyper still uses the jump's air special up. In the air only with element 1. */
static s32 hshuriken_cond(PlayerWork* p)
{
    if (p->posture != 2) return CK_GO;
    if (!p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return local(p)->elem_act == 1 ? CK_GO : CK_REFUSE;
}
/* The thunder command starts the element's hyper. */
static s32 raimei_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_RAIMEI));
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = raimei_tbl[elem(p)];
    act_st_set(p, ACT_HYPER);
    return CK_SWALLOW;
}
static s32 shuriken_cond(PlayerWork* p)
{
    return local(p)->shot_wait ? CK_REFUSE : CK_GO;
}
/* Only during the rush (and the frames dash_ok leaves after it). */
static s32 dash_cond(PlayerWork* p)
{
    return p->act == ACT_SPECIAL && p->sp_no == SP_RAPID && local(p)->dash_ok > 0 ? CK_GO
                                                                                  : CK_REFUSE;
}
static s32 rapid_rapid_cond(PlayerWork* p)
{
    return p->posture <= 1 && sp_ok_ck(p) ? CK_GO : CK_REFUSE;
}
static s32 hshuriken_delay_cond(PlayerWork* p)
{
    if (p->posture != 2 || p->sjump) return CK_GO;
    if (p->air_act_used) return CK_REFUSE;
    p->air_act_used = 1;
    return CK_GO;
}

constexpr u8 SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hshuriken, ST_HSHURIKEN, SP_HSHURIKEN, SP_HSHURIKEN, ACT_HYPER, 1, SW,
     hshuriken_cond},
    {com_nml_ck, &com_raimei, ST_RAIMEI, SP_RAIMEI, SP_RAIMEI, ACT_HYPER, 1, 0, raimei_cond},
    {com_nml_ck, &com_rapid, ST_RAPID, SP_RAPID, SP_RAPID, ACT_SPECIAL, 0, SW, nullptr},
    {com_nml_ck, &com_shuriken, ST_SHURIKEN, SP_SHURIKEN, SP_JSHURIKEN, ACT_SPECIAL, 0,
     SW | ROW_ONCE_A_JUMP, shuriken_cond},
    {com_nml_ck, &com_elem_p, ST_ELEM_P, SP_ELEM_P, SP_ELEM_P, ACT_HYPER, 1, SW, nullptr},
    {com_nml_ck, &com_elem_k, ST_ELEM_K, SP_ELEM_K, SP_ELEM_K, ACT_HYPER, 1, SW, nullptr},
    {com_nml_ck, &com_dash, ST_DASH, SP_DASH, SP_DASH, ACT_SPECIAL, 0, SW, dash_cond},
    {com_renda_ck, &com_rapid_rapid, ST_RAPID_RAPID, SP_RAPID, SP_RAPID, ACT_SPECIAL, 0, SW,
     rapid_rapid_cond},
};
static const ChrComRow delay_hshuriken = {
    com_nml_ck, &com_hshuriken, ST_HSHURIKEN,        SP_HSHURIKEN, SP_HSHURIKEN, ACT_HYPER,
    1,          ROW_DELAY_SW,   hshuriken_delay_cond};
static const ChrComRow delay_raimei = {com_nml_ck, &com_raimei, ST_RAIMEI,    SP_RAIMEI, SP_RAIMEI,
                                       ACT_HYPER,  1,           ROW_DELAY_SW, nullptr};

static s32 snap_flash(Work* w);
static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL2F_ATCK_SNAPBACK,
                             .set = PL2F_SET_CMD,
                             .no = PL2F_CMD_SNAPBACK,
                             .ofs = {46.666664f, 162.85713f},
                             .step = 0.0f,
                             .flash = snap_flash};
/* The taunt's check is the kit's; the taunt itself is timed (sp_chouhatsu). */
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2F_SET_SPEC, PL2F_SP_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- the chain tables and the normals ------------------------------------------------------ */

static void nml_routine(PlayerWork* p);
/* The table form; no strength sound (the element's sound is atck_voice's); the ground rows
   run the routine of nml_move_no. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) {
                ChrNml& n = t.row[st][k][s];
                n.flags = NML_NO_SE;
                if (st != NML_JUMP) n.move = nml_routine;
            }
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL2F_SET_CMD,
                               .no = PL2F_CMD_UPPER,
                               .atck = PL2F_ATCK_UPPER,
                               .se = 0,
                               .gauge = 5,
                               .posture = 1};
static const ChrDash dash = {
    10.0f, 0.0f, 32, 0.0f, 0.0f, PL2F_SET_DASH, PL2F_DASH_RUN, 1, DASH_STOP_STILL | DASH_STOP_SAME};
static const ChrHop noki = {
    -13.333333f,   0.0f, 8.571428f,      -0.803571f,    HOP_START_HELD,     0,
    HOP_KEEP_ANIM, 0,    HOP_LAND_STAND, PL2F_SET_DASH, PL2F_DASH_NOKI_LAND};
static void t_kick_land(PlayerWork* p);
static const ChrTKick t_kick = {.spd_x = 30.0f,
                                .spd_y = -0.267857f,
                                .acc_y = -0.803571f,
                                .atck = PL2F_ATCK_T_KICK,
                                .set = PL2F_SET_SPEC,
                                .no = PL2F_SP_T_KICK,
                                .land_set = PL2F_SET_SPEC,
                                .land_no = PL2F_SP_T_KICK_LAND,
                                .rule = TK_DUST,
                                .raise = 137.14285f,
                                .land = t_kick_land};
/* The assist's special by assist_type, heavy. */
static const ChrTeam team = {{SP_HRAPID, SP_HSHURIKEN, SP_RAIMEI},
                             {SP_RAPID, SP_SHURIKEN, SP_CROUCH_HP}};

static void sp_shuriken(PlayerWork* p);
static void sp_jshuriken(PlayerWork* p);
static void sp_raimei(PlayerWork* p);
static void sp_rapid(PlayerWork* p);
static void sp_bushin(PlayerWork* p);
static void sp_hyouga(PlayerWork* p);
static void sp_dash(PlayerWork* p);
static void sp_hrapid(PlayerWork* p);
static void sp_hshuriken(PlayerWork* p);
static void sp_09(PlayerWork* p);
static void sp_elem_k(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_crouch_hp(PlayerWork* p);
static void sp_homura(PlayerWork* p);

static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_shuriken,  /*  0 */
    sp_jshuriken, /*  1 */
    sp_raimei,    /*  2 */
    sp_rapid,     /*  3 */
    sp_bushin,    /*  4 */
    sp_hyouga,    /*  5 */
    sp_dash,      /*  6 */
    sp_hrapid,    /*  7 */
    sp_hshuriken, /*  8 */
    sp_09,        /*  9 */
    sp_elem_k,    /* 10 */
    sp_elem_k,    /* 11 */
    sp_elem_k,    /* 12 */
    sp_chouhatsu, /* 13 */
    sp_snapback,  /* 14 */
    sp_crouch_hp, /* 15 */
    sp_homura,    /* 16 */
};

/* ---- the main: the element's countdown and the palette shimmer ------------------------------ */

static void elem_cnt(PlayerWork* p, Local* l)
{
    if (p->catch_cnt) l->elem_time++; /* hit stop: the element does not run */
    if (--l->elem_time <= 0) {
        l->elem_on = l->elem_act = l->elem_time = 0;
        p->atck_rate = p->def_rate = 0;
        p->armor = 0;
        return;
    }
    if (l->elem_act == 2 && p->armor == 0 && l->elem_lv <= 1) p->armor_time = 3;
}

static void flash_color(PlayerWork* p, Local* l, s32 base)
{
    ef_color_set(p, 0, base + l->flash_cnt + 8 * p->col_no, 1);
    l->flash_cnt++;
}
static void flash_ck(PlayerWork* p, Local* l)
{
    if (l->flash_mode == 0) {
        l->flash_mode = 1;
        l->flash_cnt = l->flash_wait = 0;
        return;
    }
    if (--l->flash_wait >= 0) return;
    l->flash_wait = 1;
    if (l->flash_mode == 1) {
        if (l->flash_cnt > 1) {
            l->flash_cnt = 0;
            if ((Rnd() & 0xF) == 0) {
                l->flash_mode = 2;
                l->flash_wait = 4;
                l->flash_cnt = 0;
            }
        }
        flash_color(p, l, 0);
        return;
    }
    if (l->flash_cnt > 4) {
        l->flash_mode = 1;
        l->flash_cnt = 0;
        flash_color(p, l, 0);
        return;
    }
    flash_color(p, l, 2);
}

/* The shimmer runs while an element does; at the element's end the palette is restored. */
static s32 pl2f_main(PlayerWork* p)
{
    Local* l = local(p);
    const bool on = l->elem_on != 0;
    if (on) elem_cnt(p, l);
    if (l->dash_ok > 0) l->dash_ok--;
    if (l->shot_wait > 0) l->shot_wait--;
    if (l->elem_on) {
        flash_ck(p, l);
    } else if (on) {
        l->flash_mode = 0;
        pl_color_set(p, 0);
    }
    return 0;
}

static s32 pl2f_tlocal_init(PlayerWork* p)
{
    p->armor = 0;
    p->atck_rate = p->def_rate = 0;
    memset(p->tlocal, 0, sizeof p->tlocal);
    return 0;
}

static s32 pl2f_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The element's sound and its attribute on the attack just armed. */
static void atck_voice(PlayerWork* p)
{
    const u32 e = elem(p);
    if (elem_voice_tbl[e]) pl_se_req(p, elem_voice_tbl[e]);
    if (HitWork* h = hit_w(p)) h->atck_flag = elem_kind_tbl2[e];
}
/* A hit restarted by the frame's attack number plus the element. */
static void trigger_elem(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    chr_arm(p, static_cast<u8>(p->frame.trigger + elem(p)));
    p->frame.trigger = 0;
}
static bool airborne(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

static s32 pl2f_atck_set(PlayerWork* p)
{
    Local* l = local(p);
    const u8 air_atck = p->air_atck;
    const bool air = airborne(p);
    p->routine_no[2] = p->routine_no[3] = 0;
    chr_atck_set(p, &nml_tbl);
    if (air && p->atck_type == 1 && air_atck == p->air_atck) return 0; /* no attack left */
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    if (!air) {
        const u32 i = p->strength % 3 + (p->posture == 1 ? 6 : 0) + (p->atck_kick ? 3 : 0);
        l->nml_move_no = nml_move_tbl[i];
    }
    /* Element 1 chains by the super jump's tables. */
    if (l->elem_act == 1) p->chain_tbl = const_cast<u8*>(CHR_ROW(chr_chain_light.sj, n->chain).to);
    if (!(air && p->atck_kick && p->strength == 0)) atck_voice(p);
    return 0;
}

/* Light punch pressed: now or in the press buffer (then cleared). */
static bool pressed(PlayerWork* p, u16 b)
{
    if (!((p->sw_new | p->buf_new) & b)) return false;
    p->buf_new = static_cast<u16>(p->buf_new & ~b);
    return true;
}
/* The light punches' follow-up: the animation to its end (then standing still), and on a
   flagged frame a fresh hit that light punch pressed then takes; 1 when it is taken. */
static bool lp_follow(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return false;
    }
    if (!p->frame.flag) return false;
    p->hit_flag = 0;
    return pressed(p, IN_LP);
}
static void nml_move_nml(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static void nml_move_crouch_lp(PlayerWork* p)
{
    if (!lp_follow(p)) return;
    chr_arm(p, PL2F_ATCK_CROUCH_LP2);
    pl_char_set(p, PL2F_SET_CROUCH_P, PL2F_CROUCH_LP2);
    atck_voice(p);
}
static void nml_move_stand_lp(PlayerWork* p)
{
    if (!lp_follow(p)) return;
    p->routine_no[3] ^= 1;
    if (p->routine_no[3]) {
        chr_arm(p, PL2F_ATCK_STAND_LP2);
        pl_char_set(p, PL2F_SET_STAND_P, PL2F_STAND_LP2);
    } else {
        chr_arm(p, 0);
        pl_char_set(p, PL2F_SET_STAND_P, 0);
    }
    atck_voice(p);
}
static void nml_move_stand_mp(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        local(p)->nml_move_no = 0;
        chr_arm(p, PL2F_ATCK_STAND_MP2);
        atck_voice(p);
        return;
    }
    if (moved & 0x80) chr_stand_stop(p);
}
/* The heavy punch's follow-up: 160 toward the opponent at once. */
static void nml_move_stand_hp(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        if (pl_turn_ck(p) || pl_crouch_ck(p)) return;
        if (pressed(p, IN_HP)) {
            p->pos[0] += chr_fwd(p, 160.0f);
            chr_arm(p, PL2F_ATCK_STAND_HP2);
            pl_char_set(p, PL2F_SET_STAND_P, PL2F_STAND_HP2);
            atck_voice(p);
            return;
        }
    }
    if (moved & 0x80) chr_stand_stop(p);
}
/* The leaping heavy kick: off the floor on the flag, back on it when it falls through. */
static void nml_move_stand_hk(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0 && chr_sig(p)) {
        p->routine_no[3] = 1;
        p->posture = 2;
        p->air_act_used = 0;
        p->air_atck = 0;
        p->spd[0] = chr_fwd(p, 6.666666f);
        p->acc[0] = chr_fwd(p, -0.104167f);
        p->spd[1] += 10.714285f;
        p->acc[1] = -0.803571f;
    } else if (p->routine_no[3] == 1 && p->floor_y > p->pos[1]) {
        p->routine_no[3] = 2;
        chr_land(p, 0, LAND_STOP_Y);
        pl_se_req(p, 52);
    }
    if (moved & 0x80) {
        if (p->posture == 2) {
            chr_land(p, 0, LAND_BARE);
        }
        chr_stand_stop(p);
    }
}
static ChrFn* const nml_move_jmp[6] = {nml_move_nml,      nml_move_crouch_lp, nml_move_stand_lp,
                                       nml_move_stand_mp, nml_move_stand_hp,  nml_move_stand_hk};
static void nml_routine(PlayerWork* p)
{
    CHR_PICK(nml_move_jmp, static_cast<u32>(local(p)->nml_move_no), nml_move_nml)(p);
}

static s32 pl2f_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* ---- the dashes, the entrance, the win poses ----------------------------------------------- */

static s32 pl2f_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
static s32 pl2f_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

static s32 pl2f_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, PL2F_SET_APPEAR, 0);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

static s32 pl2f_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL2F_SET_WIN, static_cast<u32>(CHR_ROW(win_tbl, p->param) + (Rnd() & 1)));
        return 0;
    }
    if (pl_win_end_ck(p)) {
        chr_stand_stop(p);
        return 1;
    }
    pl_char_move(p);
    return 0;
}

static s32 pl2f_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl2f_delay_ck(PlayerWork* p)
{
    if (PlayerWork* r = chr_delay_ck(p, &delay_hshuriken, 1)) return r;
    PlayerWork* r = chr_delay_ck(p, &delay_raimei, 1);
    if (r) p->sp_no_keep = raimei_delay_tbl[elem(p)];
    return r;
}

/* The tag-in kick's landing lasts 40 frames. */
static void t_kick_land(PlayerWork* p)
{
    p->timer = 40;
}
static s32 pl2f_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] == 2) {
        pl_char_move(p);
        if (--p->timer <= 0) pl_stop_stand_ret(p);
        return 0;
    }
    return chr_t_kick(p, &t_kick);
}

static s32 pl2f_upper(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    chr_upper(p, &upper);
    if (first) {
        if (local(p)->elem_act == 3) chr_arm(p, PL2F_ATCK_UPPER3);
        atck_voice(p);
    }
    return 0;
}

/* The team super: by assist_type 0 and 1, by the element for assist_type 2; another
   assist_type keeps sp_no. */
static s32 pl2f_sp_unison(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if (p->assist_type == 2)
        p->sp_no = CHR_ROW(unison_sp, 2 + elem(p));
    else if (p->assist_type < 2)
        p->sp_no = unison_sp[p->assist_type];
    act_st_set(p, ACT_HYPER);
    return 0;
}
static s32 pl2f_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P = 0, TH_K = 1, TH_AIR = 2, TH_KINDS = 3 };

/* A side lever and a heavy button; the kind by the button and the posture (none crouching). */
static PlayerWork* pl2f_catch_ck(PlayerWork* p)
{
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 3);
    if (!p->dir || !p->heavy_sw) return nullptr;
    const s32 kind = CHR_ROW(catch_tbl, (p->atck_kick ? 1u : 0u) + 2u * p->posture);
    if (kind == 0) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    p->throw_attr = static_cast<u8>(kind - 1);
    return v;
}

static void pl2f_catch_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs[2] = {-56.666664f, 182.14285f};
    const u8 kind = p->throw_attr & 0x3F;
    if (kind == TH_P) chr_turn(p, TURN_FACE);
    if (!(p->dir & 1)) {
        chr_turn(p, TURN_SHOWN);
    }
    nage_hit_set(p, ofs);
    scr_excep_set(p, 5, 5);
    if (kind != TH_P) p->catch_cnt = 10;
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_char_set(p, PL2F_SET_THROW, kind < TH_KINDS ? kind : 0);
    catch_gauge_add(p);
}

/* The release with the element's attribute. */
static void release(PlayerWork* p, PlayerWork* v, u8 atck, u8 face)
{
    if (HitWork* h = hit_w(p)) h->atck_flag = elem_kind_tbl[elem(p)];
    if (v) {
        chr_let_go(p, v, 1, atck);
        v->face = face;
        v->facing = static_cast<s16>(face);
    }
    scr_excep_clr();
}

/* The punch throw: a leap with the victim in hand to the floor, then the release and a hop
   back. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0: {
        const u8 moved = pl_char_move(p);
        if (static_cast<s8>(p->frame.flag) < 0 && v) {
            const f32 old[2] = {p->pos[0], p->pos[1]};
            catch_em_pos_set1(p, v);
            p->pos[0] = (3.0f * old[0] + p->pos[0]) * 0.25f;
            p->pos[1] = (3.0f * old[1] + p->pos[1]) * 0.25f;
        }
        if (!chr_sig_or_end(&p->frame.jump, moved)) return;
        p->routine_no[2] = 1;
        p->spd[0] = p->facing ? -6.666666f : 6.666666f;
        p->acc[0] = 0.0f;
        p->spd[1] = 34.285713f;
        p->acc[1] = -1.607143f;
        return;
    }
    case 1: {
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0) {
            chr_motion(p);
            if (p->floor_y > p->pos[1]) {
                p->routine_no[3] = 1;
                p->pos[1] = p->floor_y;
                chr_speeds_clr(p);
                if (v) {
                    catch_pos_set(p, v);
                    const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
                    land_dust_set(at, v->side);
                }
                catch_se_req(p);
                scr_quake_set(3);
                pl_land_ef_set(p);
            }
        }
        /* Held on the floor until the second signal, or the animation's end standing for it. */
        if (!chr_sig2(p) && !(moved & 0x80)) return;
        p->routine_no[2] = 2;
        release(p, v, PL2F_ATCK_THROW_P, static_cast<u8>(p->face ^ 1));
        const bool was = p->facing != 0;
        p->facing ^= 1;
        p->spd[0] = was ? 2.5f : -2.5f;
        p->acc[0] = 0.0f;
        p->spd[1] = 17.142857f;
        p->acc[1] = -0.803571f;
        p->posture = 2;
        pl_char_set(p, PL2F_SET_JUMP, PL2F_JUMP_THROW_FALL);
        return;
    }
    default:
        pl_char_move(p);
        chr_motion(p);
        if (!(p->floor_y > p->pos[1])) return;
        chr_land(p, 0, LAND_DUST);
        chr_stand_stop(p);
    }
}
/* The kick throws' step: the release once, on the first negative action flag (no motion
   after it) or at the animation's end for data that never gives one; 1 at that end. */
static bool kick_release(PlayerWork* p, PlayerWork* v, u8 atck)
{
    const u8 moved = pl_char_move(p);
    if (static_cast<s8>(p->frame.flag) < 0 && p->routine_no[3] == 0) {
        p->frame.flag = 0;
        p->routine_no[3] = 1;
        p->spd[0] = 0.0f;
        release(p, v, atck, p->face);
    }
    if (!(moved & 0x80)) return false;
    if (p->routine_no[3] == 0) release(p, v, atck, p->face);
    return true;
}
static void nml_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->spd[0] = p->face == 1 ? -6.666666f : 6.666666f;
    }
    if (static_cast<s8>(p->frame.jump) > 0) chr_motion_x(p);
    if (kick_release(p, v, PL2F_ATCK_THROW_K)) chr_stand_stop(p);
}
static void jump_k_catch(PlayerWork* p)
{
    if (kick_release(p, chr_victim(p), PL2F_ATCK_THROW_AIR)) pl_jump_ret(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_k_catch};

static s32 pl2f_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, chr_neutral)(p);
    return 0;
}

/* The victim in the thrower's hand while its throw runs or the thrower's flag is up. */
static void pl2f_hold(PlayerWork* t, PlayerWork* v)
{
    if ((t->throw_attr & 0x3F) != TH_P || static_cast<s8>(t->frame.flag) > 0) catch_pos_set(t, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

/* The hypers' colour change: the shimmer restarts after it. */
static void hyper_color(PlayerWork* p)
{
    pl_color_set(p, 1);
    local(p)->flash_mode = 0;
}
/* A hyper's wait for its action flag (or its animation's end), its timer counted, the window
   kept and a delayed hyper's world frozen meanwhile; 1 at the flag, the freeze released, the
   next phase and the hyper's colours set. */
static bool hyper_wait(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    p->timer--;
    if (!chr_sig_or_end(&p->frame.flag, moved)) return false;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    hyper_color(p);
    return true;
}

/* The star throws: a star with the throw flash on the signal, a hyper's cancel window. */
static void star_throw(PlayerWork* p)
{
    pl_voice_req(p, 32);
    shl2f_00_set(p, 0);
    pls2f_00_set(p, 0);
    p->sp_window = 16;
}
static void sp_shuriken(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_sp_ef_set(p);
        p->posture = 0;
        pl_gauge_add(p, 10);
        chr_arm(p, PL2F_ATCK_SHURIKEN);
        pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_SHURIKEN + elem(p));
        pl_voice_req(p, 4);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) star_throw(p);
    if (moved & 0x80) chr_stand_stop(p);
}
/* In the air the thrower almost hangs. */
static void sp_jshuriken(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        chr_arm(p, PL2F_ATCK_JSHURIKEN);
        p->posture = 2;
        pl_gauge_add(p, 10);
        pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_JSHURIKEN + elem(p));
        chr_air_hang(p);
        pl_voice_req(p, 4);
        return;
    }
    if (p->pos[1] >= p->floor_y - 34.285713f) chr_motion(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) star_throw(p);
    if (moved & 0x80) {
        p->acc[1] = -0.803571f;
        pl_jump_ret(p);
    }
}

/* The thunder hyper: 128 frames from its start, one more a frame with a press, 30 at most. */
static void raimei_wait(PlayerWork* p)
{
    if (!hyper_wait(p)) return;
    chr_hyper_start(p, 41.666664f, 186.42856f, 1);
}
static void raimei_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->timer = 128;
    p->timer2 = 30;
    chr_hyper_init(p, PL2F_ATCK_RAIMEI, PL2F_SET_SPEC, PL2F_SP_RAIMEI,
                   HYI_FACE | HYI_FLASH | HYI_FLOOR);
    pl_voice_req(p, 20);
    raimei_wait(p);
}
static void hyper_over(PlayerWork* p)
{
    chr_hyper_close(p);
    p->routine_no[2]++;
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_HYPER_END);
}
static void raimei_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer < 0) {
        hyper_over(p);
        return;
    }
    if (lever_sw_renda_ck(p) && --p->timer2 >= 0) p->timer++;
    if (chr_sig(p)) {
        pl_voice_req(p, 31);
        pls2f_00_set(p, 1);
    }
    if (chr_cue(p)) shl2f_02_start(p);
}
static void raimei_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_voice_req(p, 43);
    chr_stand_stop(p);
}
static ChrFn* const raimei_jmp[] = {raimei_init, raimei_wait, raimei_move, raimei_end};
static void sp_raimei(PlayerWork* p)
{
    CHR_PICK(raimei_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The rush: a shout every 17 frames, hits from the frames' attack numbers, after-images on
   the negative flag; a human's presses keep it 30 frames more, a CPU's rush on point lasts
   120. */
static void rapid_init(PlayerWork* p)
{
    Local* l = local(p);
    p->routine_no[2]++;
    l->dash_ok = 4;
    chr_arm(p, PL2F_ATCK_RAPID);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_BARE);
    p->timer = p->cpu && p->team_pos == 0 ? 120 : 30;
    pl_gauge_add(p, 10);
    pl_char_set(p, PL2F_SET_SPEC, CHR_ROW(rapid_char_tbl, chr_sw_lv(p) + 2 * elem(p)));
    l->step_time = p->frame.time;
}
static void rapid_move(PlayerWork* p)
{
    Local* l = local(p);
    l->dash_ok = 4;
    if (--l->step_time < 0) {
        l->step_time = 16;
        pl_voice_req(p, 3);
    }
    pl_char_move(p);
    trigger_elem(p);
    if (static_cast<s8>(p->frame.flag) < 0) {
        p->frame.flag = 0;
        shl2f_01_set(p);
    }
    if (!p->cpu && sw_renda_ck(p)) {
        p->timer = 30;
        return;
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2F_SET_SPEC, static_cast<u32>(p->anim_no + 1));
}
static void rapid_end(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static ChrFn* const rapid_jmp[] = {rapid_init, rapid_move, rapid_end};
static void sp_rapid(PlayerWork* p)
{
    CHR_PICK(rapid_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The clones: none with one record or none left. */
static void bushin_move(PlayerWork* p)
{
    if (--p->timer2 < 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_BUSHIN_END);
        return;
    }
    pl_char_move(p);
}
static void bushin_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    p->timer2 = 44;
    pl_sp_ef_set(p);
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_BUSHIN);
    if (work_rest_cnt <= 1) {
        chr_stand_stop(p);
        return;
    }
    pl_voice_req(p, 30);
    shl2f_03_set(p, p);
    pl_voice_req(p, 21);
    bushin_move(p);
}
static ChrFn* const bushin_jmp[] = {bushin_init, bushin_move, rapid_end};
static void sp_bushin(PlayerWork* p)
{
    CHR_PICK(bushin_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The ice hyper: a rise to the screen's centre in 16 frames, the flash, a fall held on its
   flagged frame, the shards at the landing. */
static void hyouga_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->push_off = 2;
    p->routine_no[2]++;
    pl_dir_set(p);
    p->posture = 2;
    p->pos[1] = p->floor_y;
    chr_arm(p, PL2F_ATCK_ICE);
    pl_sp_ef_set(p);
    scr_excep_set(p, 1, 0);
    p->spd[0] = (scr_work.eye[0] + 320.0f - p->pos[0]) * 0.0625f;
    p->acc[0] = 0.0f;
    p->spd[1] = 8.571428f;
    p->acc[1] = -0.803571f;
    p->timer = 16;
    pl_voice_req(p, 3);
    pl_char_set(p, PL2F_SET_HYPER, PL2F_HY_HYOUGA);
}
static void hyouga_rise(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    p->push_off = 2;
    chr_motion(p);
    if (--p->timer > 0) return;
    chr_freeze_clr(p);
    p->routine_no[2]++;
    hyper_color(p);
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    chr_hyper_start(p, -13.333333f, 222.85713f, 1);
}
static void hyouga_fall(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!p->frame.flag) pl_char_move(p);
    chr_motion(p);
    if (!(p->floor_y > p->pos[1])) return;
    p->routine_no[2]++;
    chr_land(p, 1, LAND_STOP);
    const f32 at[3] = {p->pos[0] + chr_obj_fwd(p, 13.333333f), p->floor_y + 68.57143f, p->pos[2]};
    hitmark_set(at, p->face, 15, 0);
    pl_land_ef_set(p);
    shl2f_04_set(p);
    pl_se_req(p, 49);
    scr_quake_set(3);
}
static void hyouga_end(PlayerWork* p)
{
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    scr_excep_clr();
    chr_stand_stop(p);
}
static ChrFn* const hyouga_jmp[] = {hyouga_init, hyouga_rise, hyouga_fall, hyouga_end};
static void sp_hyouga(PlayerWork* p)
{
    CHR_PICK(hyouga_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The strike's slide out: moving while the flag is up, stopped once braking turned it. */
static void slide_end(PlayerWork* p)
{
    if (p->frame.flag) {
        chr_motion_x(p);
        if (p->spd[0] * p->acc[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    }
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
static void dash_sound(Local* l, PlayerWork* p)
{
    if (--l->step_time >= 0) return;
    l->step_time = 8;
    pl_se_req(p, 26);
}
/* The dash strike out of the rush. */
static void sp_dash_move(PlayerWork* p)
{
    dash_sound(local(p), p);
    chr_motion_x(p);
    const u8 moved = pl_char_move(p);
    trigger_elem(p);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    p->spd[0] = chr_obj_fwd(p, 6.666666f);
    p->acc[0] = chr_obj_fwd(p, -0.208333f);
    chr_arm(p, PL2F_ATCK_RAPID);
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_DASH_END);
}
static void sp_dash_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_arm(p, PL2F_ATCK_RAPID);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_BARE);
    p->spd[0] = chr_fwd(p, 6.666666f);
    p->acc[0] = 0.0f;
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_DASH);
    local(p)->step_time = p->frame.time;
    shl2f_01_set(p);
    pl_gauge_add(p, 10);
    sp_dash_move(p);
}
static ChrFn* const sp_dash_jmp[] = {sp_dash_init, sp_dash_move, slide_end};
static void sp_dash(PlayerWork* p)
{
    CHR_PICK(sp_dash_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The rush hyper: the flash, a turn, a 90-frame run, the closing strike. */
static void hrapid_init(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL2F_ATCK_RAPID);
    chr_land(p, 0, LAND_BARE);
    pl_char_set(p, PL2F_SET_CMD, PL2F_CMD_HRAPID);
}
static void hrapid_wait(PlayerWork* p)
{
    p->hyper_show_time = 5;
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    pl_voice_req(p, 21);
    hyper_color(p);
    chr_hyper_start(p, 21.666666f, 160.71428f, 1);
}
static void hrapid_turn(PlayerWork* p)
{
    p->hyper_show_time = 5;
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2F_SET_HYPER, PL2F_HY_HRAPID_RUN);
}
static void hrapid_move(PlayerWork* p)
{
    p->hyper_show_time = 5;
    dash_sound(local(p), p);
    chr_motion_x(p);
    if (pl_char_move(p) & 0x80) pl_voice_req(p, 3);
    trigger_elem(p);
    if (--p->timer >= 0) return;
    p->hyper_show = p->hyper_show_time = 0;
    p->routine_no[2]++;
    p->spd[0] = chr_obj_fwd(p, 6.666666f);
    p->acc[0] = chr_obj_fwd(p, -0.15625f);
    chr_arm(p, PL2F_ATCK_HRAPID_END);
    pl_char_set(p, PL2F_SET_HYPER, PL2F_HY_HRAPID_END);
}
static void hrapid_start(PlayerWork* p)
{
    p->hyper_show_time = 5;
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = 90;
    local(p)->step_time = 8;
    p->spd[0] = chr_fwd(p, 10.0f);
    p->acc[0] = 0.0f;
    shl2f_01_set(p);
    hrapid_move(p);
}
static ChrFn* const hrapid_jmp[] = {hrapid_init,  hrapid_wait, hrapid_turn,
                                    hrapid_start, hrapid_move, slide_end};
static void sp_hrapid(PlayerWork* p)
{
    CHR_PICK(hrapid_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The star hyper: three stars on the signal, the flash on the frame's jump byte. */
static void sp_hshuriken(PlayerWork* p)
{
    const bool air = p->posture == 2;
    if (p->routine_no[2] == 0) {
        chr_delay_freeze(p);
        p->routine_no[2] = 1;
        pl_dir_set(p);
        chr_arm(p, PL2F_ATCK_HSHURIKEN);
        if (air) {
            chr_air_hang(p);
            pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_HSHURIKEN_AIR);
        } else {
            chr_land(p, 0, LAND_BARE);
            pl_sp_ef_set(p);
            chr_speeds_clr(p);
            pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_HSHURIKEN);
        }
        pl_voice_req(p, 4);
        return;
    }
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (p->pos[1] >= p->floor_y - 102.85714f) chr_motion(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) {
        shl2f_00_set(p, 1);
        shl2f_00_set(p, 2);
        shl2f_00_set(p, 3);
        pls2f_00_set(p, 0);
        pl_voice_req(p, 32);
    }
    if (chr_cue(p)) {
        chr_freeze_clr(p);
        hyper_color(p);
        if (!(air ? chr_hyper_start(p, -6.6666665f, 261.42856f, 1)
                  : chr_hyper_start(p, 41.666664f, 186.42856f, 1)))
            return;
    }
    if (!(moved & 0x80)) return;
    chr_hyper_close(p);
    if (air)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}

static void sp_09(PlayerWork* p)
{
    const bool air = p->posture == 2;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (!air) {
            p->posture = 0;
            pl_sp_ef_set(p);
        }
        pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_09);
        pl_voice_req(p, 30);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    if (air)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}

/* The element hyper: a punch gives element 1, a light kick 2, a heavy one 3; the same
   element again raises its level and renews it to at least 576 frames. The element is given
   only once the flash has started. */
static void elem_k_set_step(PlayerWork* p)
{
    Local* l = local(p);
    p->hyper_show_time = 5;
    const u8 moved = pl_char_move(p);
    p->timer--;
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2]++;
    hyper_color(p);
    if (!chr_hyper_start(p, 21.666666f, 368.57141f, 1)) return;
    const s32 k = p->sp_no == SP_ELEM_P ? 1 : chr_sw_lv(p) ? 3 : 2;
    if (k == l->elem_act) {
        l->elem_lv = l->elem_lv + 1 > 2 ? 2 : l->elem_lv + 1;
    } else {
        pls2f_04_set(p);
        l->elem_lv = 0;
    }
    l->elem_act = k;
    l->elem_on = 255;
    const u32 lv = elem_lv(p);
    p->atck_rate = elem_atck_pow_tbl[lv][k];
    p->def_rate = elem_def_pow_tbl[lv][k];
    p->armor = 0;
    const s32 old = l->elem_time;
    l->elem_time = ELEM_TIME;
    if (k == 2) {
        pls2f_02_set(p);
        if (l->elem_lv > 1)
            p->armor = 1;
        else
            armor_set(p, ELEM_TIME, 0, 0);
    } else if (k == 3) {
        pls2f_01_set(p);
    } else {
        pls2f_03_set(p);
    }
    /* The gauge watches the low half of the 32-bit time. */
    static_assert(std::endian::native == std::endian::little);
    Timer_Gauge_Set(p, reinterpret_cast<s16*>(&l->elem_time), static_cast<s32>(lv) + 10);
    if (l->elem_lv != 0) l->elem_time = old > ELEM_RENEW ? old : ELEM_RENEW;
    p->delay_on = p->delay_time = 0;
    p->hyper_show = 1;
    vs_sys_work.hyper_flag = static_cast<u8>(p->side * 16 + 1);
    p->hyper_show_time = 16;
}
static void elem_k_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    p->timer = 32;
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_ELEM);
    pl_voice_req(p, 21);
    pl_sp_ef_set(p);
    elem_k_set_step(p);
}
static void elem_k_wait(PlayerWork* p)
{
    p->hyper_show_time = 5;
    pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_HYPER_END);
}
static void elem_k_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->hyper_show = p->hyper_show_time = 0;
    chr_stand_stop(p);
}
static ChrFn* const elem_k_jmp[] = {elem_k_init, elem_k_set_step, elem_k_wait, elem_k_end};
static void sp_elem_k(PlayerWork* p)
{
    CHR_PICK(elem_k_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* The taunt: 60 frames, held by a human's start button while the fight runs. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->posture = 0;
        p->timer = 60;
        pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_TAUNT);
        pl_voice_req(p, 21);
        return;
    }
    pl_char_move(p);
    if (vs_sys_work.state == 4 && !p->cpu && (p->sw_now & IN_START)) p->timer = 1;
    if (--p->timer <= 0) chr_stand_stop(p);
}

static s32 snap_flash(Work* w)
{
    if (!chr_sig(w)) return 0;
    PlayerWork* p = static_cast<PlayerWork*>(w);
    hyper_color(p);
    return 1;
}
static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* The special launcher of the assist and the partner's entry. */
static void sp_crouch_hp(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->posture = 1;
        chr_arm(p, PL2F_ATCK_SP_UPPER);
        pl_char_set(p, PL2F_SET_CMD, PL2F_CMD_SP_UPPER);
        return;
    }
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}

/* The fire hyper: the pillar with the flash; presses do not extend it. */
static void homura_wait(PlayerWork* p)
{
    if (!hyper_wait(p)) return;
    if (!chr_hyper_start(p, 41.666664f, 186.42856f, 1)) return;
    shl2f_05_set(p);
}
static void homura_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL2F_ATCK_FIRE);
    p->timer = 128;
    chr_land(p, 0, LAND_BARE);
    pl_voice_req(p, 21);
    pl_char_set(p, PL2F_SET_SPEC, PL2F_SP_RAIMEI);
    homura_wait(p);
}
static void homura_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer < 0) {
        hyper_over(p);
        return;
    }
    if (chr_sig(p)) pl_se_req(p, 76);
}
static ChrFn* const homura_jmp[] = {homura_init, homura_wait, homura_move, rapid_end};
static void sp_homura(PlayerWork* p)
{
    CHR_PICK(homura_jmp, p->routine_no[2], chr_stand_stop)(p);
}

/* ---- the glow points of the player's frames ------------------------------------------------- */

static const GlowRow glow_tbl[] = {
    {0, 0, 0, {{-8, 20}, {10, 36}, {-14, 52}, {12, 64}, {-6, 78}, {4, 90}}},
    {0, 0, 1, {{-10, 22}, {8, 38}, {-12, 50}, {14, 66}, {-4, 80}, {6, 92}}},
    {PL2F_SET_SPEC, PL2F_SP_ELEM, 0, {{-20, 30}, {20, 30}, {-24, 60}, {24, 60}, {-8, 96}, {8, 96}}},
    {PL2F_SET_SPEC,
     PL2F_SP_ELEM,
     1,
     {{-22, 34}, {22, 34}, {-26, 64}, {26, 64}, {-8, 100}, {8, 100}}},
};

const GlowRow* pl2f_glow_row(const Work* w)
{
    const s32 frame = anim_frame_no(w);
    if (frame < 0) return nullptr;
    for (const GlowRow& r : glow_tbl)
        if (r.set == w->anim_set && r.no == w->anim_no && r.frame == frame) return &r;
    return nullptr;
}
} /* namespace pl2f */

void pl2f_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2f::pl2f_tbl);
}
} /* namespace GAME_NS */
