/* Character 0x2A's move file: its handler table and float hook, its commands and the order it
   checks them in, its tables, the frame's own handlers, the throws, then its special moves in
   their special-move order. Its ordinary moves run on the kit's templates with its own
   tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2a.h"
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

namespace GAME_NS {
namespace pl2a {
static s32 pl2a_main(PlayerWork* p);
static s32 pl2a_com_ck(PlayerWork* p);
static s32 pl2a_atck_set(PlayerWork* p);
static s32 pl2a_atck(PlayerWork* p);
static s32 pl2a_dash(PlayerWork* p);
static s32 pl2a_noki(PlayerWork* p);
static s32 pl2a_appear(PlayerWork* p);
static s32 pl2a_win(PlayerWork* p);
static s32 pl2a_sp_atck(PlayerWork* p);
static PlayerWork* pl2a_catch_ck(PlayerWork* p);
static void pl2a_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl2a_catch(PlayerWork* p);
static void pl2a_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl2a_delay_ck(PlayerWork* p);
static s32 pl2a_t_kick(PlayerWork* p);
static s32 pl2a_upper(PlayerWork* p);
static s32 pl2a_sp_unison(PlayerWork* p);
static s32 pl2a_sp_assist(PlayerWork* p);
} /* namespace pl2a */

static PlTblFn* const pl2a_tbl[PLT_USED] = {
    PLT_FN(pl2a::pl2a_main),      /*  0 */
    PLT_FN(pl2a::pl2a_com_ck),    /*  1 */
    PLT_FN(pl2a::pl2a_atck_set),  /*  2 */
    PLT_FN(pl2a::pl2a_atck),      /*  3 */
    PLT_FN(pl2a::pl2a_dash),      /*  4 */
    PLT_FN(pl2a::pl2a_noki),      /*  5 */
    PLT_FN(pl2a::pl2a_appear),    /*  6 */
    PLT_FN(pl2a::pl2a_win),       /*  7 */
    PLT_FN(pl2a::pl2a_sp_atck),   /*  8 */
    PLT_FN(pl2a::pl2a_catch_ck),  /*  9 */
    PLT_FN(pl2a::pl2a_catch_set), /* 10 */
    PLT_FN(pl2a::pl2a_catch),     /* 11 */
    PLT_FN(pl2a::pl2a_hold),      /* 12 */
    PLT_FN(pl2a::pl2a_delay_ck),  /* 13 */
    PLT_FN(pl2a::pl2a_t_kick),    /* 14 */
    PLT_FN(pl2a::pl2a_upper),     /* 15 */
    PLT_FN(pl2a::pl2a_sp_unison), /* 16 pl2a_sp_unison */
    PLT_FN(pl2a::pl2a_sp_unison), /* 17 pl2a_sp_gattai: the same */
    PLT_FN(pl2a::pl2a_sp_assist), /* 18 pl2a_sp_assist */
    PLT_FN(pl2a::pl2a_sp_assist), /* 19 pl2a_sp_zero: the same */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23: nothing resets the local area */
    PLT_FN(pl2a_float),           /* 24 */
    nullptr,                      /* 25 */
    nullptr,                      /* 26 */
    nullptr,                      /* 27 */
};

void pl2a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2a_tbl);
}

/* The float hook of the engine's air actions, on the unmirrored input words: the lever steers
   sideways; a fall with up held glides at a steady speed while the top of the body is below
   the camera's upper limit, and falls at a steady faster speed above it; up released starts a
   fall that then accelerates. */
void pl2a_float(PlayerWork* p)
{
    const u16 now = p->sw_now, old = p->sw_old;
    if (now & (IN_FORWARD | IN_BACK)) { /* left and right in the absolute words */
        const f32 step = p->sjump ? 0.8333333f : 3.3333333f;
        p->pos[0] += (now & IN_FORWARD) ? -step : step;
    }
    if (p->spd[1] > 0.0f || p->fly) return;
    if (pl2a::pl2a_below_top(p)) {
        if (now & IN_UP) {
            if (p->frame.cancel < 32 && p->frame.time > 1) p->frame.time--;
            p->spd[1] = -4.285714f;
            p->acc[1] = 0.0f;
        }
        if (!((old & IN_UP) && !(now & IN_UP))) return;
    }
    p->spd[1] = -8.571428f;
    p->acc[1] = -0.8035714f;
}

namespace pl2a {
s32 pl2a_below_top(PlayerWork* p)
{
    return ground_ck(p);
}

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_typhoon = com_nml(3, 0, SP_TYPHOON, {C_D, C_DF, C_F, C_K});
static constexpr auto com_lstorm =
    com_nml(5, COM_ALL | COM_HYPER, SP_LSTORM, {C_B, C_DB, C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_jsphere = com_nml(3, COM_AIR, SP_JSPHERE, {C_D, C_DB, C_B, C_P});
static constexpr auto com_fly = com_nml(3, COM_ALL, SP_FLY, {C_D, C_DB, C_B, C_LK | C_HK});
static constexpr auto com_hail =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_HAIL, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_dtyphoon = com_nml(5, 0, SP_DTYPHOON, {C_F, C_DF, C_D, C_DB, C_B, C_K});
/* The dash attack: heavy punch and light kick newly pressed in one frame. */
static constexpr auto com_lattack = com_sw(SP_LATTACK, {C_HP | C_LK});
enum {
    ST_TYPHOON = 0,
    ST_LSTORM = 1,
    ST_JSPHERE = 2,
    ST_FLY = 3,
    ST_HAIL = 4,
    ST_DTYPHOON = 5,
    ST_LATTACK = 6, /* no motion: a state nothing writes */
};

/* The flight's command while flying ends the flight next frame and starts nothing. */
static s32 fly_cond(PlayerWork* p)
{
    if (!p->fly) return CK_GO;
    local(p)->fly_time = 1;
    return CK_REFUSE;
}

/* Swaps the left and right bits of a lever nibble. */
static const u8 dir_tbl[16] = {0, 2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11, 12, 14, 13, 15};

/* The dash attack: refused low over the floor with down held; a second use chains while the
   first runs (once, after its wait, unless it was guarded or armoured against); a first use
   ends a flight. */
static s32 lattack_cond(PlayerWork* p)
{
    Local* l = local(p);
    com_sw_set(p, pl_com_st(p, ST_LATTACK));
    if ((p->sw_mnow & IN_DOWN) && p->pos[1] < p->floor_y + 68.57143f) return CK_REFUSE;
    if (p->act == ACT_SPECIAL && p->sp_no == SP_LATTACK) {
        if (l->lat_wait || !l->lat_cnt || !sp_ok_hyper_ck(p) || (p->hit_flag & 0x11))
            return CK_REFUSE;
        l->lat_chain = 1;
        l->lat_cnt--;
    } else {
        if (p->posture == 2 && p->air_act_used) return CK_REFUSE;
        if (!sp_ok_ck(p)) return CK_REFUSE;
        if (p->cpu) {
            const u8 nib = static_cast<u8>((p->atck_lever >> 10) & 15);
            l->cpu_lat_dir = p->face ? dir_tbl[nib] : nib;
        }
        l->lat_chain = 0;
        l->lat_cnt = 2;
        l->fly_time = 1;
        p->fly = 0;
    }
    p->sw_lv = p->strength = 0;
    p->air_act_used++;
    l->lat_wait = LAT_WAIT;
    return CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_hail, ST_HAIL, SP_HAIL, SP_HAIL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_lstorm, ST_LSTORM, SP_LSTORM, SP_LSTORM, ACT_HYPER, 1, ROW_ONCE_A_JUMP,
     nullptr},
    {com_nml_ck, &com_fly, ST_FLY, SP_FLY, SP_FLY, ACT_SPECIAL, 0, ROW_SW_SET, fly_cond},
    /* The sphere's buttons give its strength too, light or heavy. */
    {com_nml_ck, &com_jsphere, ST_JSPHERE, SP_JSPHERE, SP_JSPHERE, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_typhoon, ST_TYPHOON, SP_TYPHOON, SP_TYPHOON, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_dtyphoon, ST_DTYPHOON, SP_DTYPHOON, SP_DTYPHOON, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP, nullptr},
    {chr_sw_now_ck, &com_lattack, ST_LATTACK, SP_LATTACK, SP_LATTACK, ACT_SPECIAL, 0, 0,
     lattack_cond},
};

/* The delayed hyper's once-a-jump rule (the command rows have it as ROW_ONCE_A_JUMP). */
static s32 once_a_jump_cond(PlayerWork* p)
{
    if (p->posture != 2 || p->sjump) return CK_GO;
    if (p->air_act_used) return CK_REFUSE;
    p->air_act_used = 1;
    return CK_GO;
}
/* Offered while the point's hyper runs: the hail, then the bolt ring. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_hail, ST_HAIL, SP_HAIL, SP_HAIL, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_lstorm, ST_LSTORM, SP_LSTORM, SP_LSTORM, ACT_HYPER, 1, 0, once_a_jump_cond},
};

static const ChrSnap snap = {SP_SNAPBACK,       PL2A_ATCK_SNAPBACK,  PL2A_SET_CMD,
                             PL2A_CMD_SNAPBACK, {5.0f, 158.571426f}, 0.0f};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL2A_SET_CMD, PL2A_CMD_TAUNT};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {chouhatsu_ck, snapback_ck, pl_air_dash_sw_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The medium jump punch by the attack lever: down, up. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP, 0, 1, C_D, {PL2A_SET_JUMP_P, PL2A_JP_DOWN, 13, MP_TBL, 0, 0, nullptr}},
    {NML_JUMP, 0, 1, C_U, {PL2A_SET_JUMP_P, PL2A_JP_UP, 13, MP_TBL, 0, 0, nullptr}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL2A_SET_CMD, PL2A_CMD_UPPER, PL2A_ATCK_UPPER, 0, 5, 0};

/* The run: its start held by the take-off's flag, 16 frames braking, then its end playing out
   on the run's speed; the back dash stands still at its end. */
static const ChrDash dash = {16.666666f,    -0.2083333f, 16,
                             0.0f,          -0.2083333f, PL2A_SET_DASH,
                             PL2A_DASH_END, 1,           DASH_END | DASH_STOP_ACC};
static const ChrDash noki = {
    -17.5f, 0.0f, 16, 0.0f, 0.0f, PL2A_SET_DASH, PL2A_NOKI_END, 1, DASH_END | DASH_STOP_STILL};

/* By assist_type: the team super and combined super's move, the assist's move and strength. */
static const ChrTeam team = {{SP_LSTORM, SP_LSTORM, SP_HAIL},
                             {SP_TYPHOON, SP_LATTACK_ASSIST, SP_DTYPHOON},
                             {TEAM_HEAVY, TEAM_LIGHT, TEAM_HEAVY}};

static const ChrTKick t_kick = {30.0f,         -0.2678571f,    -0.8035714f,   PL2A_ATCK_T_KICK,
                                PL2A_SET_SPEC, PL2A_SP_T_KICK, PL2A_SET_SPEC, PL2A_SP_T_KICK_LAND,
                                nullptr,       TK_DUST,        0.0f,          137.14285f};

/* By the entrance's action flag: the step in design units a frame (dx toward the facing side,
   in 1/256). */
static const s16 appear_spd[20][2] = {
    {1024, 0},    {1536, 0},    {2048, 0},   {2048, 0},  {1024, 0},    {512, 256}, {0, 512},
    {-512, 1024}, {-512, 1280}, {-512, 256}, {-256, 0},  {-256, -128}, {96, -384}, {96, -256},
    {96, -128},   {96, -320},   {64, -256},  {64, -192}, {0, -128},    {0, 0},
};

/* By the raw lever nibble (bit 0 right, 1 left, 2 down, 3 up): the direction in 32 steps
   (0 up, 8 toward +x). */
const u8 lattack_dir[16] = {0, 8, 24, 0, 16, 12, 20, 0, 0, 4, 28, 0, 0, 0, 0, 0};

static void sp_typhoon(PlayerWork* p);
static void sp_lstorm(PlayerWork* p);
static void sp_lattack(PlayerWork* p);
static void sp_fly(PlayerWork* p);
static void sp_hail(PlayerWork* p);
static void sp_dtyphoon(PlayerWork* p);
static void sp_none(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_jsphere(PlayerWork* p);

/* By sp_no; 7, 9 and 10 no command gives return to neutral. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_typhoon,   /*  0 */
    sp_lstorm,    /*  1 */
    sp_lattack,   /*  2 */
    sp_fly,       /*  3 */
    sp_lattack,   /*  4 */
    sp_hail,      /*  5 */
    sp_dtyphoon,  /*  6 */
    sp_none,      /*  7 */
    sp_chouhatsu, /*  8 */
    sp_none,      /*  9 */
    sp_none,      /* 10 */
    sp_snapback,  /* 11 */
    sp_jsphere,   /* 12 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static void air_or_stand_ret(PlayerWork* p)
{
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        chr_stand_stop(p);
}

static s32 anim_key(const Work* w)
{
    return w->anim_set << 8 | w->anim_no;
}

/* The overlay number, the chain's wait, the flight's time, the idle effect, the two palette
   cycles and the punch flash. */
static s32 pl2a_main(PlayerWork* p)
{
    Local* l = local(p);
    l->ovl_prev = static_cast<s8>(p->frame.hold[1]);
    if (l->lat_wait) l->lat_wait--;
    if (p->fly && --l->fly_time <= 0) p->fly = 0;
    if (p->act == ACT_STAND && --l->idle_time < 0) {
        l->idle_time = 32 + static_cast<s32>(Sys->frame_cnt & 31);
        pls2a_01_set(p, 0, Rnd() & 1);
    }
    if (l->col_stop) {
        l->col_stop--;
        return 0;
    }
    if (--l->col_wait < 0) {
        l->col_wait = 1;
        l->col_a = (l->col_a + 1) & 3;
        ef_color_set(p, 1, 6 + l->col_a, 1);
        if (++l->col_b >= 5) l->col_b = 0;
        ef_color_set(p, 2, 10 + l->col_b, 1);
    }
    if (l->flash_time > 0) {
        if (anim_key(p) == l->flash_anm) {
            const s32 n = --l->flash_time;
            ef_color_set(p, 0, 16 + 3 * p->col_no + (n % 6) / 2, 1);
        } else {
            l->flash_time = 0;
            pl_color_set(p, 1);
        }
    }
    return 0;
}

static s32 pl2a_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* A flying fighter's jump attack spends no allowance; every punch that starts flashes. */
static s32 pl2a_atck_set(PlayerWork* p)
{
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    chr_atck_set(p, &nml_tbl, ATCK_SET_FLY);
    if (!p->atck_kick && p->anim_set == n->set && p->anim_no == n->no) {
        local(p)->flash_time = 32;
        local(p)->flash_anm = anim_key(p);
    }
    return 0;
}

/* A jump attack floats, moves, and falls back to the jump at its end or lands. */
static void jump_move(PlayerWork* p)
{
    pl2a_float(p);
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    if (pl_char_move(p) & 0x80) {
        pl_jump_ret(p);
        return;
    }
    if (pl_land_ck(p)) pl_land_set(p);
}
static s32 pl2a_atck(PlayerWork* p)
{
    if (p->atck_type == 1) {
        jump_move(p);
        return 0;
    }
    if (p->atck_type == 2) {
        if (!p->fly) {
            pl_jump_hit_ck(p);
            pl_sjump_ctrl(p);
        }
        jump_move(p);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* The run's effect (unless it runs on from a run) and voice as the run starts. */
static s32 pl2a_dash(PlayerWork* p)
{
    const u8 before = p->routine_no[2];
    const s32 r = chr_dash(p, &dash);
    if (before < 2 && p->routine_no[2] >= 2) {
        if (p->act_old != ACT_DASH) pls2a_01_set(p, 1, 0);
        pl_voice_req(p, 33);
    }
    return r;
}

static s32 pl2a_noki(PlayerWork* p)
{
    const u8 before = p->routine_no[2];
    const s32 r = chr_dash(p, &noki);
    if (before < 2 && p->routine_no[2] >= 2) {
        pls2a_01_set(p, 1, 1);
        pl_voice_req(p, 33);
    }
    return r;
}

/* The entrance: from below the floor and off to the side, steered by the animation's action
   flags, then falling on the last speeds to where it started. */
static s32 pl2a_appear(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2] = 1;
        p->disp_on = 1;
        l->save_x = p->pos[0];
        p->pos[1] = p->floor_y - 21.42857f;
        p->pos[0] += (p->side & 1) ? 106.666664f : -106.666664f;
        chr_speeds_clr(p);
        pl_char_set(p, PL2A_SET_APPEAR, 0);
        return 0;
    case 1: {
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 2;
            pl_char_set(p, 0, 0);
        } else if (const auto* s = CHR_ROW_OR_NONE(appear_spd, p->frame.flag)) {
            p->spd[0] = chr_obj_fwd(p, (*s)[0] * UX / 256.0f);
            p->spd[1] = (*s)[1] * UY / 256.0f;
        }
        p->pos[0] += p->spd[0];
        p->pos[1] += p->spd[1];
        return 0;
    }
    default:
        /* Speeds that would never bring it down put it down at once. */
        p->pos[0] += p->spd[0];
        p->pos[1] += p->spd[1];
        pl_char_move(p);
        if (p->pos[1] > p->floor_y && p->spd[1] < 0.0f) return 0;
        p->pos[0] = l->save_x;
        p->pos[1] = p->floor_y;
        chr_speeds_clr(p);
        pl_land_ef_set(p);
        p->routine_no[1]++;
        return 0;
    }
}

/* Win kinds 0 and 2 play pose 0, the others pose 1. */
static s32 pl2a_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        const bool pose0 = p->param == 0 || p->param == 2;
        pl_char_set(p, PL2A_SET_WIN, pose0 ? PL2A_WIN_0 : PL2A_WIN_1);
        return 0;
    }
    if (chr_win_end(p)) return 1;
    pl_char_move(p);
    return 0;
}

static s32 pl2a_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}

static PlayerWork* pl2a_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl2a_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl2a_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl2a_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl2a_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

/* Kind 0 the standing kick throw, 1 the punch throw (standing or in the air). */
enum { TH_K = 0, TH_P = 1, TH_KINDS = 2 };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_P, 0.0f},
};
static const f32 catch_ofs[TH_KINDS][3] = {{-80.0f, 188.571426f, 0.0f}, {0.0f, 188.571426f, 0.0f}};

static PlayerWork* pl2a_catch_ck(PlayerWork* p)
{
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* A back lever (dir bit 0) turns the thrower round. */
static void pl2a_catch_set(PlayerWork* p, PlayerWork*)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    if (p->dir & 1) {
        chr_turn(p);
    }
    p->routine_no[2] = p->routine_no[3] = 0;
    if (kind == TH_K)
        pls2a_00_set(p, 1);
    else
        p->timer = 64;
    p->catch_cnt = 10;
    scr_excep_set(p, 0, 5);
    nage_hit_set(p, catch_ofs[kind]);
    pl_char_set(p, PL2A_SET_THROW, kind);
    catch_gauge_add(p);
}

/* The victim let go with attack atck, turned away from the thrower's facing. */
static void throw_let(PlayerWork* p, PlayerWork* v, u8 atck)
{
    p->throwing = 0;
    v->catch_partner = p;
    chr_let_go(p, v, 16, atck);
    p->atck_no = atck;
    v->face = p->face ^ 1;
    v->facing = static_cast<s16>(v->face);
    scr_excep_clr();
}

static void pl2a_catch_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->posture == 2) {
        chr_speeds_clr(p);
        p->acc[1] = -0.8035714f;
        pl_jump_ret(p);
        return;
    }
    chr_stand_stop(p);
}

/* The kick throw lets go on the action flag; the punch throw hits on each flag while its timer
   runs, with an effect on each frame marker, then lets go with its last animation. */
static s32 pl2a_catch(PlayerWork* p)
{
    const u8 kind = p->throw_attr & 0x3F;
    PlayerWork* v = chr_victim(p);
    if (kind >= TH_KINDS || (!v && p->routine_no[3] == 0)) {
        p->throwing = 0;
        chr_neutral(p);
        return 0;
    }
    if (p->routine_no[3] == 0) p->throwing = 1;
    if (kind == TH_K) {
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0 && chr_sig(p)) {
            p->routine_no[3] = 1;
            throw_let(p, v, PL2A_ATCK_THROW);
        }
        if (moved & 0x80) {
            if (p->posture == 2)
                pl_jump_ret(p);
            else
                chr_stand_stop(p);
        }
        return 0;
    }
    if (p->routine_no[3]) {
        pl2a_catch_end(p);
        return 0;
    }
    if (--p->timer >= 0) {
        pl_char_move(p);
        if (chr_sig(p)) {
            chr_catch_blow(p, v, PL2A_ATCK_THROW_HIT, CATCH_BLOW_LINK_KEPT);
        }
        if (chr_cue(p)) {
            pls2a_00_set(p, 2);
        }
        return 0;
    }
    p->routine_no[3] = 1;
    throw_let(p, v, PL2A_ATCK_THROW_END);
    pl_char_set(p, PL2A_SET_THROW, PL2A_TH_P_END);
    return 0;
}

static void pl2a_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* A number no command gives: back to neutral. */
static void sp_none(PlayerWork* p)
{
    chr_stand_stop(p);
}

/* The first frame of the gusts, the columns and the sphere: facing, the gauge, the attack and
   the animation; damped in the air, still on the ground. */
static void shot_move_start(PlayerWork* p, u8 atck, u8 set, u8 no)
{
    p->routine_no[2] = 1;
    pl_dir_set(p);
    pl_gauge_add(p, 5);
    chr_arm(p, atck);
    pl_char_set(p, set, no);
    if (p->posture == 2) {
        chr_air_hang(p);
        return;
    }
    p->posture = 0;
    pl_sp_ef_set(p);
    chr_speeds_clr(p);
}
/* Its frames: the slow motion kept above the floor; 1 at the animation's end (the move
   handed back). */
static s32 shot_move_step(PlayerWork* p)
{
    chr_motion_floor(p);
    if (!(pl_char_move(p) & 0x80)) return 0;
    air_or_stand_ret(p);
    return 1;
}

/* The gusts (sp 0): a hyper may cut in for 16 frames once they are made. */
static void sp_typhoon(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        shot_move_start(p, PL2A_ATCK_TYPHOON, PL2A_SET_SPEC,
                        static_cast<u8>(PL2A_SP_TYPHOON + chr_sw_lv(p)));
    if (shot_move_step(p)) return;
    if (chr_sig(p)) {
        shl2a_00_set(p);
        p->sp_window = 16;
    }
}

/* The columns (sp 6). */
static void sp_dtyphoon(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        shot_move_start(p, PL2A_ATCK_DTYPHOON, PL2A_SET_SPEC, PL2A_SP_DTYPHOON);
    if (shot_move_step(p)) return;
    if (chr_sig(p)) shl2a_01_set(p);
}

/* The spheres (sp 12): each action flag v throws sphere v - 1. */
static void sp_jsphere(PlayerWork* p)
{
    if (p->routine_no[2] == 0)
        shot_move_start(p, PL2A_ATCK_SPHERE_MOVE, PL2A_SET_CMD,
                        chr_sw_lv(p) ? PL2A_CMD_SPHERE_H : PL2A_CMD_SPHERE_L);
    if (shot_move_step(p)) return;
    const u8 v = p->frame.flag;
    if (!v) return;
    p->frame.flag = 0;
    shl2a_04_set(p, v - 1u);
}

/* The flight (sp 3): the rise, then the jump's air action flying for 900 frames. */
static void sp_fly(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        if (p->posture != 2) pl_sp_ef_set(p);
        p->fly = 1;
        p->sjump = 0;
        p->posture = 2;
        p->air_act_used = 0;
        p->wall_jump_cnt = 0;
        local(p)->fly_time = FLY_TIME;
        p->timer = 36;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.2678571f;
        pl_char_set(p, PL2A_SET_FLY, 0);
    }
    chr_motion(p);
    pl_char_move(p);
    if (--p->timer < 0) pl_jump_ret(p);
}

/* ---- the dash attack (sp 2 and 4) ---------------------------------------------------------- */

/* The phase of the end: no motion, its animation, the chain's wait renewed. */
static void lattack_end_set(PlayerWork* p)
{
    p->routine_no[2] = 4;
    chr_speeds_clr(p);
    pl_char_set(p, PL2A_SET_SPEC, PL2A_SP_DART_END);
}
static bool lattack_low(const PlayerWork* p)
{
    return p->pos[1] <= p->floor_y - 34.285713f;
}
static void lattack_init(PlayerWork* p, Local* l)
{
    p->routine_no[2] = 1;
    if (p->posture != 2) {
        p->pos[1] = p->floor_y + 2.142857f;
        pl_sp_ef_set(p);
    }
    pl_air_set(p);
    pl_gauge_add(p, 5);
    const u8 nib = static_cast<u8>(p->cpu ? l->cpu_lat_dir & 15 : (p->sw_now >> 10) & 15);
    p->dir = nib ? lattack_dir[nib] : p->facing ? 8 : 24;
    chr_arm(p, static_cast<u8>(PL2A_ATCK_DART + (l->lat_cnt & 3)));
    pl_char_set(p, PL2A_SET_DART, l->lat_chain == 1 ? PL2A_DART_CHAIN : PL2A_DART_START);
}
/* At the start's end: the speed of 1400 along the direction, the animation of its sector, the
   attachment. */
static void lattack_start(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = 2;
    p->timer = 32;
    p->timer2 = 0;
    p->acc[0] = p->acc[1] = 0.0f;
    dir_spd_move(p, 1400);
    p->pos[0] -= p->spd[0];
    p->pos[1] -= p->spd[1];
    const u8 d = p->facing ? static_cast<u8>(-p->dir & 31) : static_cast<u8>(p->dir & 31);
    pl_char_set(p, PL2A_SET_DART, static_cast<u8>(PL2A_DART_FLY + d / 4));
    pls2a_04_set(p);
}
/* The dash: guarded or armoured against it bounces back, a hit coasts it to a stop; it never
   rises above the camera's ceiling and snaps to the floor where it dips below it. */
static void lattack_move(PlayerWork* p, Local* l)
{
    p->push_off = 2;
    if (--p->timer <= 0) {
        lattack_end_set(p);
        return;
    }
    if (lattack_low(p)) {
        chr_land(p, 0, LAND_BARE);
        lattack_end_set(p);
        return;
    }
    if (p->hit_flag & 0x11) {
        p->routine_no[2] = 3;
        p->timer = 32;
        l->lat_wait = LAT_WAIT;
        p->spd[0] = p->facing ? -1.6666666f : 1.6666666f;
        p->acc[0] = 0.0f;
        p->spd[1] = 21.428571f;
        p->acc[1] = -1.0714285f;
        pl_char_set(p, PL2A_SET_DART, PL2A_DART_BOUND);
        return;
    }
    if (p->hit_flag) {
        p->acc[0] = -p->spd[0] / 24.0f;
        p->acc[1] = -p->spd[1] / 24.0f;
    }
    chr_motion_x(p);
    const f32 y = p->pos[1] + p->spd[1];
    if (!(y > scr_work.height_limit)) p->pos[1] = y;
    p->spd[1] += p->acc[1];
    pl_char_move(p);
}
static void lattack_bound(PlayerWork* p, Local* l)
{
    l->lat_wait = LAT_WAIT;
    pl_char_move(p);
    chr_motion(p);
    if (lattack_low(p)) {
        chr_land(p, 0, LAND_BARE);
        chr_stand_stop(p);
        return;
    }
    if (--p->timer <= 0) pl_jump_ret(p);
}
static void lattack_end(PlayerWork* p, Local* l)
{
    l->lat_wait = LAT_WAIT;
    if (!(pl_char_move(p) & 0x80)) return;
    chr_speeds_clr(p);
    air_or_stand_ret(p);
}
static PhaseFn* const lattack_jmp[] = {
    lattack_init,  /* 0 */
    lattack_start, /* 1 */
    lattack_move,  /* 2 */
    lattack_bound, /* 3 */
    lattack_end,   /* 4 */
};
static void sp_lattack(PlayerWork* p)
{
    CHR_PICK(lattack_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the bolt ring (sp 1) ------------------------------------------------------------------ */

static void lstorm_init(PlayerWork* p, Local* l)
{
    p->routine_no[2] = 1;
    pl_color_set(p, 1);
    const u8 ground = p->posture != 2 ? HYI_POSTURE | HYI_FLASH : 0;
    chr_hyper_init(p, PL2A_ATCK_LSTORM, PL2A_SET_SPEC, PL2A_SP_LSTORM,
                   HYI_STILL | HYI_FACE | ground);
    p->timer = 48;
    p->timer2 = 16;
    l->hyp_col_wait = 2;
    l->hyp_col_no = 0;
}
/* The flash on the action flag (or the animation's end). */
static void lstorm_wait(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = 2;
    chr_hyper_start(p, 0.0f, 210.0f, 1);
}
/* A ring on each negative action flag; a new press of an attack button there holds the beam
   a frame longer, 16 times at most. */
static void lstorm_move(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (--l->hyp_col_wait <= 0) {
        l->hyp_col_wait = 2;
        if (++l->hyp_col_no >= 3) l->hyp_col_no = 0;
        ef_color_set(p, 0, l->hyp_col_no, 1);
    }
    pl_char_move(p);
    const s16 before = p->timer;
    if (--p->timer <= 0) {
        p->routine_no[2] = 3;
        pl_color_set(p, 1);
        pl_char_set(p, PL2A_SET_SPEC, PL2A_SP_LSTORM_END);
        return;
    }
    if (static_cast<s8>(p->frame.flag) >= 0) return;
    p->frame.flag = 0;
    if ((p->sw_new & IN_ATCK) && --p->timer2 >= 0) p->timer = before;
    shl2a_02_set(p);
}
static void hyper_end(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    air_or_stand_ret(p);
}
static PhaseFn* const lstorm_jmp[] = {
    lstorm_init, /* 0 */
    lstorm_wait, /* 1 */
    lstorm_move, /* 2 */
    hyper_end,   /* 3 */
};
static void sp_lstorm(PlayerWork* p)
{
    CHR_PICK(lstorm_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the hail (sp 5) ----------------------------------------------------------------------- */

static void hail_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    pl_dir_set(p);
    p->timer = 40;
    chr_arm(p, PL2A_ATCK_HAIL);
    pl_air_set(p);
    pl_sp_ef_set(p);
    p->spd[0] = chr_fwd(p, -6.6666665f);
    p->spd[1] = 4.285714f;
    p->acc[0] = p->acc[1] = 0.0f;
    pl_char_set(p, PL2A_SET_SPEC, PL2A_SP_HAIL);
    l->col_stop = 96;
    pl_color_set(p, 1);
    ef_color_set(p, 3, 18, 1);
}
/* The rise back and up, then the flash. */
static void hail_wait(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    l->col_stop = 96;
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    p->timer = 8;
    p->routine_no[2] = 2;
    chr_hyper_start(p, -86.666664f, 171.42856f, 1);
}
/* Hanging still. */
static void hail_move(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->col_stop = 96;
    if (--p->timer <= 0) {
        p->timer = 32;
        p->timer2 = 16;
        p->routine_no[2] = 3;
    }
    pl_char_move(p);
}
/* Two drops a frame; a new press of an attack button holds it a frame longer, 16 times at
   most (a CPU presses nothing). */
static void hail_hold(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->col_stop = 96;
    const s16 before = p->timer;
    --p->timer;
    if ((p->sw_new & IN_ATCK) && --p->timer2 >= 0) p->timer = before;
    if (p->timer <= 0) p->routine_no[2] = 4;
    shl2a_03_set(p);
    pl_char_move(p);
}
static void hail_end(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->col_stop = 96;
    if (!(pl_char_move(p) & 0x80)) return;
    chr_hyper_close(p);
    l->col_stop = 32;
    pl_jump_ret(p);
}
static PhaseFn* const hail_jmp[] = {
    hail_init, /* 0 */
    hail_wait, /* 1 */
    hail_move, /* 2 */
    hail_hold, /* 3 */
    hail_end,  /* 4 */
};
static void sp_hail(PlayerWork* p)
{
    CHR_PICK(hail_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the taunt and the snapback -------------------------------------------------------------- */

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) p->posture = 0;
    chr_sp_taunt(p, &taunt);
}

/* The flash and the palette on the first action flag of the move. */
static void sp_snapback(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        chr_snapback_init(p, &snap);
        p->routine_no[3] = 0;
        return;
    }
    const u8 moved = pl_char_move(p);
    if (p->frame.flag && !p->routine_no[3]) {
        p->frame.flag = 0;
        p->routine_no[3] = 1;
        ef_color_set(p, 2, 10, 1);
        if (!chr_snap_start(p, snap.ofs[0], snap.ofs[1])) return;
    }
    if (moved & 0x80) chr_stand_stop(p);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
