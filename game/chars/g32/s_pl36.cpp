/* Character 0x36's move file: its handler table, its commands and the order it checks them
   in, its tables, the main with the hyper poses' palettes and the two timers, the normals
   with the medium punch's second hit and the stomp, the ordinary moves (a run kept while
   forward is held, a back dash, the entrance, the win poses, the tag-in kick), the throws,
   then its special moves in their special-move order: the rush, the catching bubble and the
   four timed hypers, which share one form. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl36.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
namespace pl36 {
static s32 pl36_main(PlayerWork* p);
static s32 pl36_com_ck(PlayerWork* p);
static s32 pl36_atck_set(PlayerWork* p);
static s32 pl36_atck(PlayerWork* p);
static s32 pl36_dash(PlayerWork* p);
static s32 pl36_noki(PlayerWork* p);
static s32 pl36_appear(PlayerWork* p);
static s32 pl36_win(PlayerWork* p);
static s32 pl36_sp_atck(PlayerWork* p);
static PlayerWork* pl36_catch_ck(PlayerWork* p);
static void pl36_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl36_catch(PlayerWork* p);
static void pl36_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl36_delay_ck(PlayerWork* p);
static s32 pl36_t_kick(PlayerWork* p);
static s32 pl36_upper(PlayerWork* p);
static s32 pl36_sp_unison(PlayerWork* p);
static s32 pl36_sp_assist(PlayerWork* p);
} /* namespace pl36 */

static PlTblFn* const pl36_tbl[PLT_USED] = {
    PLT_FN(pl36::pl36_main),      /*  0 */
    PLT_FN(pl36::pl36_com_ck),    /*  1 */
    PLT_FN(pl36::pl36_atck_set),  /*  2 */
    PLT_FN(pl36::pl36_atck),      /*  3 */
    PLT_FN(pl36::pl36_dash),      /*  4 */
    PLT_FN(pl36::pl36_noki),      /*  5 */
    PLT_FN(pl36::pl36_appear),    /*  6 */
    PLT_FN(pl36::pl36_win),       /*  7 */
    PLT_FN(pl36::pl36_sp_atck),   /*  8 */
    PLT_FN(pl36::pl36_catch_ck),  /*  9 */
    PLT_FN(pl36::pl36_catch_set), /* 10 */
    PLT_FN(pl36::pl36_catch),     /* 11 */
    PLT_FN(pl36::pl36_hold),      /* 12 */
    PLT_FN(pl36::pl36_delay_ck),  /* 13 */
    PLT_FN(pl36::pl36_t_kick),    /* 14 */
    PLT_FN(pl36::pl36_upper),     /* 15 */
    PLT_FN(pl36::pl36_sp_unison), /* 16 pl36_sp_unison */
    PLT_FN(pl36::pl36_sp_unison), /* 17 pl36_sp_gattai: the same table */
    PLT_FN(pl36::pl36_sp_assist), /* 18 pl36_sp_assist */
    PLT_FN(pl36::pl36_sp_assist), /* 19 pl36_sp_zero: the same table */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23 */
    nullptr,                      /* 24 */
    nullptr,                      /* 25 */
    nullptr,                      /* 26 */
    nullptr,                      /* 27 */
};

namespace pl36 {
s32* local_word(Work* p, u32 ofs)
{
    PlayerWork* f = chr_fighter(p);
    if (!f || f->kind != 0x36 || ofs + 4 > sizeof f->tlocal) return nullptr;
    return reinterpret_cast<s32*>(f->tlocal + ofs);
}

u32 f32_bits(f32 v)
{
    u32 b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_soul = com_nml(3, HYPER_GROUND, SP_SOUL, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_reality =
    com_nml(3, HYPER_GROUND, SP_REALITY, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_space = com_nml(3, HYPER_GROUND, SP_SPACE, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_power = com_nml(3, HYPER_GROUND, SP_POWER, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_titan = com_nml(3, 0, SP_TITAN, {C_D, C_DF, C_F, C_P});
static constexpr auto com_sphere = com_nml(3, COM_GROUND, SP_SPHERE, {C_D, C_DF, C_F, C_K});
static_assert(sizeof com_soul == 16 && sizeof com_sphere == 16);
enum { ST_TITAN = 0, ST_SPHERE = 1, ST_REALITY = 2, ST_SPACE = 3, ST_POWER = 4, ST_SOUL = 5 };

/* The air rush: once a normal jump, the try refused while titan_wait runs spending that
   allowance too; in a super jump only titan_wait refuses it. */
static s32 titan_cond(PlayerWork* p)
{
    if (p->posture != 2) return CK_GO;
    if (!p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return local(p)->titan_wait > 0 ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_soul, ST_SOUL, SP_SOUL, SP_SOUL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_reality, ST_REALITY, SP_REALITY, SP_REALITY, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_space, ST_SPACE, SP_SPACE, SP_SPACE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_power, ST_POWER, SP_POWER, SP_POWER, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_titan, ST_TITAN, SP_TITAN, SP_TITAN, ACT_SPECIAL, 0, ROW_SW_SET, titan_cond},
    {com_nml_ck, &com_sphere, ST_SPHERE, SP_SPHERE, SP_SPHERE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_soul, ST_SOUL, SP_SOUL, SP_SOUL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_reality, ST_REALITY, SP_REALITY, SP_REALITY, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_space, ST_SPACE, SP_SPACE, SP_SPACE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_power, ST_POWER, SP_POWER, SP_POWER, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL36_ATCK_SNAPBACK,
                             .set = PL36_SET_CMD,
                             .no = PL36_CMD_SNAPBACK,
                             .ofs = {46.666664f, 36.42857f},
                             .step = 0.0f,
                             .rule = 0,
                             .flash_mask = 0xFF};
/* The taunt's check is the kit's; the taunt itself is timed (sp_chouhatsu). */
static const ChrTaunt taunt = {SP_CHOUHATSU, PL36_SET_WIN, 0};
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

/* ---- tables -------------------------------------------------------------------------------- */

static void jump_hk_move(PlayerWork* p);
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     1,
     2,
     C_B,
     {PL36_SET_STAND_K, PL36_STAND_HK_BACK, PL36_ATCK_STAND_HK_BACK, HK_TBL, 0, NML_NO_SE,
      nullptr}},
};
/* The table form, no sound of its own; the medium standing punch's second hit; the heavy
   jump kick's step, which runs the stomp when it started one. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) t.row[st][k][s].flags = NML_NO_SE;
    t.row[NML_STAND][0][1].atck2 = PL36_ATCK_STAND_MP2;
    t.row[NML_JUMP][1][2].move = jump_hk_move;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL36_SET_CMD,
                               .no = PL36_CMD_UPPER,
                               .atck = PL36_ATCK_UPPER,
                               .se = 0,
                               .gauge = 5,
                               .posture = 1};
static const ChrSpUpper sp_upper_tbl = {PL36_SET_CMD, PL36_CMD_SP_UPPER, PL36_ATCK_SP_UPPER,
                                        PL36_ATCK_SP_UPPER};

/* By assist_type: the team super's power, reality or space hyper; the assist's light
   sphere, heavy rush or launcher. */
static const ChrTeam team = {{SP_POWER, SP_REALITY, SP_SPACE},
                             {SP_SPHERE, SP_TITAN, SP_UPPER},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};

/* The rush by strength: {spd_x, acc_x} for facing left (negated for facing right), and its
   attack. */
static const f32 titan_spd[3][2] = {
    {-16.666666f, 0.46875f}, {-19.166666f, 0.46875f}, {-21.666666f, 0.46875f}};
static const s16 titan_atck[3] = {PL36_ATCK_TITAN, PL36_ATCK_TITAN + 1, PL36_ATCK_TITAN + 2};
/* A strength as a row of the three: a byte past 2 (a CPU script asks for any) reads as 0. */
static const u8 sw_rows[3] = {0, 1, 2};

static void sp_titan(PlayerWork* p);
static void sp_sphere(PlayerWork* p);
static void sp_reality(PlayerWork* p);
static void sp_space(PlayerWork* p);
static void sp_power(PlayerWork* p);
static void sp_soul(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_upper(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_titan,     /* 0 */
    sp_sphere,    /* 1 */
    sp_reality,   /* 2 */
    sp_space,     /* 3 */
    sp_power,     /* 4 */
    sp_power,     /* 5: no command names it */
    sp_soul,      /* 6 */
    sp_power,     /* 7: no command names it */
    sp_chouhatsu, /* 8 */
    sp_upper,     /* 9 */
    sp_snapback,  /* 10 */
};

/* ---- shared steps -------------------------------------------------------------------------- */

static u8 sw_row(const PlayerWork* p)
{
    return CHR_ROW(sw_rows, p->sw_lv);
}
static void play_stand_ret(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_stand_stop(p);
}
/* The hypers' flicker: the own colours on odd system frames, the hyper colour c else. */
static void hyper_color(PlayerWork* p, s32 c)
{
    if (Sys->frame_cnt & 1)
        pl_color_trans(p, 0, 0, 1);
    else
        ef_color_set(p, 0, c, 1);
}

/* ---- the main ------------------------------------------------------------------------------ */

static s32 pl36_main(PlayerWork* p)
{
    Local* l = local(p);
    if (p->anim_set == PL36_SET_HYPER_POSE) {
        if (const u8 t = p->frame.jump) {
            ef_color_set(p, t == 1 ? 0 : 1, 0, 1);
            p->frame.jump = 0;
        } else {
            pl_color_trans(p, 0, 0, 2);
        }
    }
    if (l->titan_wait > 0) l->titan_wait--;
    if (l->glow_time > 0) l->glow_time--;
    return 0;
}

static s32 pl36_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The stomp: the heavy jump kick with the down lever, high enough. It stops in the air, then
   drops on the animation's flag (or its end), rebounding off what it hits. */
static void stomp_start(PlayerWork* p)
{
    chr_speeds_clr(p);
    local(p)->stomp = 1;
    p->air_atck &= 0x0F;
    p->routine_no[2] = 0;
    p->routine_no[3] = 0;
    p->chain_tbl = const_cast<u8*>(chr_chain_up_sj.j[HK_TBL].to);
    p->gain_class = p->strength;
    chr_arm(p, PL36_ATCK_STOMP);
    pl_char_set(p, PL36_SET_JUMP_K, PL36_STOMP);
    ef_color_set(p, 1, 14, 1);
}
static void stomp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    switch (p->routine_no[2]) {
    case 0:
        p->spd[1] = p->acc[1] = 0.0f;
        if (!chr_wait_flag(p, moved)) return;
        p->routine_no[2]++;
        if (p->sjump) {
            p->sjump = 0;
            p->spd[0] = 1.6666666f;
            p->spd[1] = -4.285714f;
        }
        p->spd[0] += p->face ? 6.6666665f : -6.6666665f;
        p->spd[1] -= 17.142857f;
        return;
    case 1:
        if (!p->hit_flag) return;
        p->routine_no[2]++;
        p->spd[0] *= -0.75f;
        p->spd[1] = 17.142857f;
        p->acc[1] = -0.8035714f;
        pl_char_set(p, PL36_SET_JUMP_K, PL36_STOMP_HIT);
        return;
    default:
        return;
    }
}
static void jump_hk_move(PlayerWork* p)
{
    if (local(p)->stomp) {
        stomp_move(p);
        return;
    }
    chr_nml_plain(p);
}

static s32 pl36_atck_set(PlayerWork* p)
{
    Local* l = local(p);
    const bool air = p->atck_type == 1 || p->atck_type == 2;
    const bool allowed = p->atck_type != 1 || chr_jump_atck_ck(p);
    l->stomp = 0;
    if (air && allowed && p->atck_kick && p->strength == 2 && (p->atck_lever & C_D) &&
        p->pos[1] > p->floor_y + 171.42856f) {
        stomp_start(p);
        return 0;
    }
    chr_atck_set(p, &nml_tbl);
    if (!allowed) return 0;
    const u8 i = static_cast<u8>(p->strength + (p->atck_kick ? 3 : 0));
    if (air) {
        if (i == 2) ef_color_set(p, 1, 15, 1);
    } else if (p->posture == 1) {
        if (i == 1) pls36_03_set(p, AURA_ATTACK);
    } else if (i == 1) {
        l->stomp = 1; /* the second hit to come */
    } else if (i == 2) {
        ef_color_set(p, 1, 11, 1);
    }
    return 0;
}

static s32 pl36_atck(PlayerWork* p)
{
    Local* l = local(p);
    if (l->stomp && p->anim_set == PL36_SET_STAND_P && p->frame.flag) l->stomp = 0;
    return chr_atck(p, &nml_tbl);
}

/* ---- the dashes, the entrance, the win poses ------------------------------------------------ */

/* The run: each play of its animation, while the timer lasts, goes on only for a CPU or
   while forward is held; then a slow stop that stands at its end. */
static s32 pl36_dash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->spd[0] = chr_fwd(p, 10.0f);
        p->timer = 5;
        [[fallthrough]];
    case 1: {
        chr_motion_x(p);
        if (!(pl_char_move(p) & 0x80)) return 0;
        if (--p->timer > 0 && (p->cpu || (p->sw_mnow & C_F))) return 0;
        p->routine_no[2] = 2;
        p->spd[0] = chr_fwd(p, 0.8333333f);
        p->acc[0] = 0.0f;
        pl_char_set(p, PL36_SET_DASH, PL36_DASH_STOP);
        return 0;
    }
    default:
        chr_motion_x(p);
        play_stand_ret(p);
        return 0;
    }
}

/* The back dash: away from the opponent braking toward it while the animation's flag is not
   negative (its end stands for a flag that never turns), then a slow stop. */
static s32 pl36_noki(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->spd[0] = chr_fwd(p, -13.333333f);
        p->acc[0] = chr_fwd(p, 0.41666666f);
        p->timer = 16;
        [[fallthrough]];
    case 1: {
        const u8 moved = pl_char_move(p);
        if (static_cast<s8>(p->frame.flag) >= 0 && !(moved & 0x80)) {
            chr_motion_x(p);
            p->timer--;
            return 0;
        }
        p->routine_no[2] = 2;
        p->spd[0] = chr_fwd(p, -1.6666666f);
        p->acc[0] = 0.0f;
        pl_char_set(p, PL36_SET_DASH, PL36_NOKI_STOP);
        return 0;
    }
    default:
        chr_motion_x(p);
        play_stand_ret(p);
        return 0;
    }
}

/* The entrance: hidden until the match shows the fighters, then its pose once. */
static s32 pl36_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        if (vs_sys_work.state < 2) {
            p->disp_on = 0;
            return 0;
        }
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, PL36_SET_APPEAR, 0);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

/* The win poses: a won knock-out or time win picks one of two with the win aura and a voice;
   the lose and draw kinds the lose pose. */
static s32 pl36_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param == 0 || p->param == 2) {
            pl_char_set(p, PL36_SET_WIN, Rnd() & 1);
            pls36_03_set(p, AURA_WIN);
            pl_voice_req(p, 15 + Rnd() % 3);
        } else {
            pl_char_set(p, PL36_SET_WIN, PL36_WIN_LOSE);
        }
        return 0;
    }
    pl_char_move(p);
    return 0;
}

static s32 pl36_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl36_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The tag-in kick: a flying kick from above, its animation held on flagged frames; its
   landing dust, then standing at the animation's end. */
static s32 pl36_t_kick(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        pl_color_set(p, 1);
        p->posture = 2;
        p->pos[1] += 137.14285f;
        p->spd[0] = chr_fwd(p, 30.0f);
        p->spd[1] = -0.26785713f;
        p->acc[0] = 0.0f;
        p->acc[1] = -0.8035714f;
        chr_arm(p, PL36_ATCK_T_KICK);
        pl_char_set(p, PL36_SET_CMD, PL36_CMD_T_KICK);
        return 0;
    case 1:
        chr_motion(p);
        if (!p->frame.flag) pl_char_move(p);
        if (p->pos[1] > p->floor_y) return 0;
        p->routine_no[2] = 2;
        chr_land(p, 0);
        return 0;
    default:
        if (pl_char_move(p) & 0x80) pl_stop_stand_ret(p);
        return 0;
    }
}

static s32 pl36_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) pls36_03_set(p, AURA_ATTACK);
    return chr_upper(p, &upper);
}

static s32 pl36_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl36_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P = 0, TH_K = 1, TH_KINDS = 2 };

/* Standing, a heavy button with the lever to a side (kept in dir: bit 0 back). */
static PlayerWork* pl36_catch_ck(PlayerWork* p)
{
    if (p->posture != 0) return nullptr;
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 3);
    if (!p->dir || p->sw_lv != 1) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    p->throw_attr = p->atck_kick ? TH_K : TH_P;
    return v;
}

static void pl36_catch_set(PlayerWork* p, PlayerWork*)
{
    static const f32 ofs_p[2] = {-106.66666f, 171.42856f};
    static const f32 ofs_k[2] = {-160.0f, 188.57143f};
    p->catch_cnt = 10;
    scr_excep_set(p, 5, 5);
    catch_gauge_add(p);
    if (p->dir & 1) {
        chr_turn(p);
    }
    if ((p->throw_attr & 0x3F) == TH_K) {
        ef_color_set(p, 1, 9, 1);
        nage_hit_set(p, ofs_k);
        pl_char_set(p, PL36_SET_THROW, PL36_TH_K);
    } else {
        ef_color_set(p, 1, 11, 1);
        nage_hit_set(p, ofs_p);
        pl_char_set(p, PL36_SET_THROW, PL36_TH_P);
    }
}

static void throw_first(PlayerWork* p)
{
    if (p->routine_no[2]) return;
    p->routine_no[2] = 1;
    chr_speeds_clr(p);
}
/* The punch throw: its glow every frame, the victim tossed on the flag. */
static void catch_p(PlayerWork* p, PlayerWork* v)
{
    ef_color_set(p, 1, 11 + static_cast<s32>(Sys->frame_cnt & 1), 1);
    if (p->routine_no[2] == 0) {
        throw_first(p);
        pl_se_req(p, 79);
        pl_se_req(p, 9);
    }
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        chr_let_go(p, v, 2, PL36_ATCK_THROW_P);
        v->face = static_cast<u8>(p->face ^ 1);
        scr_excep_clr();
        catch_se_req(v);
        pl_se_req(p, 58);
    }
    if (moved & 0x80) chr_stand_stop(p);
}
/* The kick throw: the victim kicked away on the flag; its end pose's effect at the end. */
static void catch_k(PlayerWork* p, PlayerWork* v)
{
    static const f32 mark[2] = {-133.33333f, 257.14285f};
    throw_first(p);
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        chr_let_go(p, v, 1, PL36_ATCK_THROW_K);
        v->face = static_cast<u8>(p->face ^ 1);
        hit_mark_set(p, mark, 2);
        pl_se_req(p, 3);
        scr_excep_clr();
    }
    if (!(moved & 0x80)) return;
    pls36_03_set(p, AURA_THROW);
    chr_stand_stop(p);
}
typedef void CatchFn(PlayerWork* p, PlayerWork* v);
static CatchFn* const catch_jmp[TH_KINDS] = {catch_p, catch_k};
static void catch_none(PlayerWork* p, PlayerWork*)
{
    std_catch_none(p);
}
static s32 pl36_catch(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* v = chr_victim(p);
    if (!v) {
        /* The victim was let go: the throw plays out. */
        play_stand_ret(p);
        return 0;
    }
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, catch_none)(p, v);
    return 0;
}

/* The held fighter at the thrower's throw position, for the kinds of the throws (grabs of
   other kinds place their victim themselves). */
static void pl36_hold(PlayerWork* p, PlayerWork* v)
{
    if (v->throw_attr & 0x3E) return;
    PlayerWork* t = chr_victim(v);
    catch_pos_set(t ? t : p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

/* The rush: a braking charge by strength; its animation's negative flag holds it still until
   the animation's first end, which stands for the flag turning; in the air it falls back into the
   jump with titan_wait set, on the ground it plays its end. */
static void sp_titan(PlayerWork* p)
{
    Local* l = local(p);
    const u8 sw = sw_row(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        if (p->posture != 2) {
            p->posture = 0;
            pl_sp_ef_set(p);
        }
        p->spd[0] = p->face ? -titan_spd[sw][0] : titan_spd[sw][0];
        p->acc[0] = p->face ? -titan_spd[sw][1] : titan_spd[sw][1];
        p->spd[1] = p->acc[1] = 0.0f;
        ef_color_set(p, 1, 20, 1);
        chr_arm(p, static_cast<u8>(titan_atck[sw]));
        pl_char_set(p, PL36_SET_SPEC, PL36_SP_TITAN + sw);
        return;
    case 1: {
        /* Once the animation has ended (routine byte 3 notes it) a negative flag no longer
           holds the rush. */
        if (pl_char_move(p) & 0x80) p->routine_no[3] = 1;
        if (static_cast<s8>(p->frame.flag) < 0 && !p->routine_no[3]) return;
        chr_motion(p);
        if (p->acc[0] * p->spd[0] < 0.0f) return;
        p->spd[0] = p->acc[0] = 0.0f;
        if (p->posture == 2) {
            l->titan_wait = 12;
            pl_jump_ret(p);
            return;
        }
        p->routine_no[2] = 2;
        pl_char_set(p, PL36_SET_SPEC, PL36_SP_TITAN_END + sw);
        return;
    }
    default:
        play_stand_ret(p);
        return;
    }
}

/* The sphere: the bubble on the animation's flag (bit 0), with the palette cycle when none
   runs; its trigger frames flash the palette. */
static void sp_sphere(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 17;
        p->posture = 0;
        pl_dir_set(p);
        pl_gauge_add(p, 5);
        pl_sp_ef_set(p);
        chr_arm(p, PL36_ATCK_SPHERE);
        pl_char_set(p, PL36_SET_SPEC, PL36_SP_SPHERE + sw_row(p));
    }
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    if (p->frame.flag & 1) {
        shl36_03_set(p);
        if (local(p)->glow_time == 0) dm00_0a_set(p);
        pl_voice_req(p, 34);
        p->sp_window = 16;
        p->frame.flag &= 0xFE;
    }
    if (p->frame.jump) {
        p->timer ^= 7;
        if (p->timer & 1) ef_color_set(p, 1, p->timer, 1);
    }
}

/* ---- the hypers ---------------------------------------------------------------------------- */

/* One hyper of the shared form: its attack, pose and auras; its length and voice; its start
   (once, after the flash) and each frame of its timed part. */
struct Hyper {
    u8 atck, no;
    u8 aura;
    s16 length;
    u8 voice;
    s32 color;
    ChrFn* start;
    ChrFn* move; /* after the flicker and the animation's step; null none */
    u8 end_se;   /* at the end, 0 none */
};
enum { HY_INIT, HY_WAIT, HY_START, HY_MOVE };

static void hyper_end(PlayerWork* p, u8 se)
{
    chr_hyper_close(p);
    if (se) pl_se_req(p, se);
    pl_color_trans(p, 0, 0, 1);
    chr_stand_stop(p);
}
static void hyper_run(PlayerWork* p, const Hyper* h)
{
    switch (p->routine_no[2]) {
    case HY_INIT: {
        p->routine_no[2] = HY_WAIT;
        chr_hyper_init(p, h->atck, PL36_SET_SPEC, h->no, HYI_POSTURE | HYI_FLASH_FIRST | HYI_FACE);
        if (h->aura == AURA_SPACE) pls36_01_set(p);
        for (u8 d : {0, 16})
            if (Work* a = pls36_03_set(p, h->aura)) a->dir = d;
        return;
    }
    case HY_WAIT: {
        chr_hyper_keep(p);
        chr_freeze_keep(p);
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[2] = HY_START;
        p->timer = h->length;
        pl_voice_req(p, h->voice);
        chr_hyper_start(p, 40.0f, 342.85712f, 1);
        return;
    }
    case HY_START:
        chr_hyper_keep(p);
        h->start(p);
        return;
    default:
        if (h->move) {
            h->move(p);
            return;
        }
        chr_hyper_keep(p);
        hyper_color(p, h->color);
        pl_char_move(p);
        if (--p->timer >= 0) return;
        hyper_end(p, h->end_se);
        return;
    }
}

/* reality: the two pillars and a quake. */
static void reality_start(PlayerWork* p)
{
    p->routine_no[2] = HY_MOVE;
    shl36_01_set(p);
    ef_color_set(p, 2, 9, 1);
    pl_se_req(p, 77);
    scr_quake_set(3);
}
static const Hyper reality = {
    PL36_ATCK_REALITY, PL36_SP_REALITY, AURA_REALITY, 180, 21, 17, reality_start, nullptr, 59};
static void sp_reality(PlayerWork* p)
{
    hyper_run(p, &reality);
}

/* space: the portals (made at its start) fire while it lasts; a quake every eighth frame. */
static void space_start(PlayerWork* p)
{
    p->routine_no[2] = HY_MOVE;
    p->timer2 = 0;
    pl_voice_req(p, 37);
    pl_se_req(p, 77);
}
static void space_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    hyper_color(p, 21);
    pl_char_move(p);
    const u16 t = static_cast<u16>(p->timer2);
    if (t == 0xE000) scr_quake_set(2);
    p->timer2 = static_cast<s16>(static_cast<u16>(t + 0x2000));
    if (--p->timer >= 0) return;
    hyper_end(p, 59);
}
static const Hyper space = {PL36_ATCK_SPACE, PL36_SP_SPACE, AURA_SPACE, 185, 23, 21,
                            space_start,     space_move,    59};
static void sp_space(PlayerWork* p)
{
    hyper_run(p, &space);
}

/* power: a frame's wait, then the orb and the long pose, whose trigger frames flash the
   palette and, on bit 2, end the hyper's look; it stands at the pose's end. */
static void power_start(PlayerWork* p)
{
    if (--p->timer >= 0) return;
    scr_quake_set(2);
    shl36_00_set(p);
    ef_color_set(p, 3, 8, 1);
    p->routine_no[2] = HY_MOVE;
    p->routine_no[3] = 0;
    p->timer = 17;
    pl_char_set(p, PL36_SET_OBJ, PL36_OB_PORTAL_POWER);
}
static void power_move(PlayerWork* p)
{
    const bool look = p->routine_no[3] == 0;
    if (look) {
        chr_hyper_keep(p);
        hyper_color(p, 20);
    }
    const u8 moved = pl_char_move(p);
    if (const u8 t = p->frame.jump) {
        p->timer ^= 7;
        if (p->timer & 1) ef_color_set(p, 1, p->timer, 1);
        if ((t & 4) && look) {
            p->routine_no[3] = 1;
            chr_hyper_close(p);
            pl_color_trans(p, 0, 0, 1);
        }
    }
    if (moved & 0x80) hyper_end(p, 0);
}
static const Hyper power = {PL36_ATCK_POWER, PL36_SP_POWER, AURA_POWER, 1, 20, 20,
                            power_start,     power_move,    0};
static void sp_power(PlayerWork* p)
{
    hyper_run(p, &power);
}

/* soul: the hand, 420 frames. */
static void soul_start(PlayerWork* p)
{
    p->routine_no[2] = HY_MOVE;
    p->timer = 420;
    shl36_04_set(p);
    pl_se_req(p, 79);
    scr_quake_set(2);
}
static const Hyper soul = {PL36_ATCK_SOUL, PL36_SP_SOUL, AURA_SOUL, 420, 22, 18,
                           soul_start,     nullptr,      0};
static void sp_soul(PlayerWork* p)
{
    hyper_run(p, &soul);
}

/* ---- taunt, launcher, snapback ------------------------------------------------------------- */

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer2 = 60;
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL36_SET_WIN, 0);
        pl_voice_req(p, 16);
        return;
    }
    pl_char_move(p);
    if (--p->timer2 > 0) return;
    pl_color_trans(p, 0, 0, 1);
    chr_stand_stop(p);
}

static void sp_upper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl_dir_set(p);
        chr_speeds_clr(p);
        p->posture = 1;
        pls36_03_set(p, AURA_ATTACK);
    }
    chr_sp_upper(p, &sp_upper_tbl);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl36 */

void pl36_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl36_tbl);
}

s32 pl36_glow_step(PlayerWork* p)
{
    pl36::Local* l = pl36::local(p);
    if (l->glow_time <= 0) return -1;
    s32 c = game_mod(l->glow_step + 1, 6);
    if (c < 0) c += 6;
    l->glow_step = c;
    return c;
}
} /* namespace GAME_NS */
