/* Character 0x27's move file: its handler table, its commands and the order it checks them
   in, its tables, the throws, then its special moves in their special-move order. Its
   ordinary moves run on the kit's templates with its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl27.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl27 {
static s32 pl27_main(PlayerWork* p);
static s32 pl27_com_ck(PlayerWork* p);
static s32 pl27_atck_set(PlayerWork* p);
static s32 pl27_atck(PlayerWork* p);
static s32 pl27_dash(PlayerWork* p);
static s32 pl27_noki(PlayerWork* p);
static s32 pl27_appear(PlayerWork* p);
static s32 pl27_win(PlayerWork* p);
static s32 pl27_sp_atck(PlayerWork* p);
static PlayerWork* pl27_catch_ck(PlayerWork* p);
static void pl27_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl27_catch(PlayerWork* p);
static void pl27_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl27_delay_ck(PlayerWork* p);
static s32 pl27_t_kick(PlayerWork* p);
static s32 pl27_upper(PlayerWork* p);
static s32 pl27_sp_unison(PlayerWork* p);
static s32 pl27_sp_assist(PlayerWork* p);

static PlTblFn* const pl27_tbl[PLT_USED] = {
    PLT_FN(pl27_main),      /*  0 */
    PLT_FN(pl27_com_ck),    /*  1 */
    PLT_FN(pl27_atck_set),  /*  2 */
    PLT_FN(pl27_atck),      /*  3 */
    PLT_FN(pl27_dash),      /*  4 */
    PLT_FN(pl27_noki),      /*  5 */
    PLT_FN(pl27_appear),    /*  6 */
    PLT_FN(pl27_win),       /*  7 */
    PLT_FN(pl27_sp_atck),   /*  8 */
    PLT_FN(pl27_catch_ck),  /*  9 */
    PLT_FN(pl27_catch_set), /* 10 */
    PLT_FN(pl27_catch),     /* 11 */
    PLT_FN(pl27_hold),      /* 12 */
    PLT_FN(pl27_delay_ck),  /* 13 */
    PLT_FN(pl27_t_kick),    /* 14 */
    PLT_FN(pl27_upper),     /* 15 */
    PLT_FN(pl27_sp_unison), /* 16 pl27_sp_unison */
    PLT_FN(pl27_sp_unison), /* 17 pl27_sp_gattai: the same */
    PLT_FN(pl27_sp_assist), /* 18 pl27_sp_assist */
    PLT_FN(pl27_sp_assist), /* 19 pl27_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23: the engine zeroes the local area */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_hadou = com_nml(3, 0, SP_HADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shouryuu = com_nml(3, 0, SP_SHOURYUU, {C_F, C_D, C_DF, C_P});
static constexpr auto com_tatsumaki = com_nml(3, COM_GROUND, SP_TATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jtatsumaki = com_nml(3, COM_AIR, SP_JTATSU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_reppa =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_REPPA, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shinryuu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHINRYUU, {C_D, C_DF, C_F, C_K});
static constexpr auto com_shippu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_SHIPPU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_zenpou = com_nml(3, COM_GROUND, SP_ZENPOU, {C_D, C_DB, C_B, C_P});
enum {
    ST_HADOU = 0,
    ST_SHOURYUU = 1,
    ST_TATSU = 2,
    ST_JTATSU = 3,
    ST_REPPA = 6,
    ST_SHINRYUU = 7,
    ST_ZENPOU = 8,
    ST_SHIPPU = 9,
};

/* The hadou is refused while this fighter's ground shot is on screen. */
static s32 hadou_cond(PlayerWork* p)
{
    return local(p)->shot_on ? CK_REFUSE : CK_GO;
}
/* The air spinning kick is swallowed falling low over the floor. */
static s32 jtatsu_cond(PlayerWork* p)
{
    return p->spd[1] < 0.0f && p->pos[1] - p->floor_y < 102.85714f ? CK_SWALLOW : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_reppa, ST_REPPA, SP_REPPA, SP_REPPA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shinryuu, ST_SHINRYUU, SP_SHINRYUU, SP_SHINRYUU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shippu, ST_SHIPPU, SP_SHIPPU, SP_SHIPPU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shouryuu, ST_SHOURYUU, SP_SHOURYUU, SP_JSHOURYUU, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr},
    {com_nml_ck, &com_hadou, ST_HADOU, SP_HADOU, SP_JHADOU, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, hadou_cond},
    {com_nml_ck, &com_tatsumaki, ST_TATSU, SP_TATSU, SP_TATSU, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_zenpou, ST_ZENPOU, SP_ZENPOU, SP_ZENPOU, ACT_HYPER, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_jtatsumaki, ST_JTATSU, SP_JTATSU, SP_JTATSU, ACT_SPECIAL, 0,
     ROW_ONCE_A_JUMP | ROW_SW_SET, jtatsu_cond},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_reppa, ST_REPPA, SP_REPPA, SP_REPPA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shinryuu, ST_SHINRYUU, SP_SHINRYUU, SP_SHINRYUU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_shippu, ST_SHIPPU, SP_SHIPPU, SP_SHIPPU, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL27_ATCK_SNAPBACK,        PL27_SET_SPEC,
                             PL27_SP_SNAPBACK, {-96.666664f, 128.57143f}, 3.3333333f,
                             SNAP_COLOR};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL27_SET_CMD, PL27_CMD_TAUNT};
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

static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     1,
     2,
     C_F,
     {PL27_SET_CMD, PL27_CMD_FWD_HK, PL27_ATCK_FWD_HK, HK_TBL, 1, NML_STEP, nullptr,
      PL27_ATCK_FWD_HK2}},
    {NML_JUMP, 1, 1, C_U, {PL27_SET_JUMP_K, 1, PL27_ATCK_JUMP_UK_M, MK_TBL, 0, 0, nullptr}},
    {NML_JUMP, 1, 2, C_U, {PL27_SET_JUMP_K, 2, PL27_ATCK_JUMP_UK_H, HK_TBL, 0, 0, nullptr}},
};
/* The table form; the jump kicks are of set 20, the light and medium standing kicks hit a
   second time on each action flag. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_sj);
    for (u8 s = 0; s < 3; s++) {
        ChrNml& k = t.row[NML_JUMP][1][s];
        k.set = PL27_SET_CMD;
        k.no = static_cast<u8>(PL27_CMD_JUMP_K + s);
        k.atck = static_cast<u8>(PL27_ATCK_JUMP_K + s);
    }
    t.row[NML_STAND][1][0].atck2 = PL27_ATCK_STAND_K2;
    t.row[NML_STAND][1][1].atck2 = PL27_ATCK_STAND_K2;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL27_SET_CMD, PL27_CMD_UPPER, PL27_ATCK_UPPER, 22, 5};

/* The dash is a low hop held until its take-off flag clears, braking to a stop on landing. */
static const ChrHop dash = {15.833333f, -0.390625f,    4.285714f, -0.5357143f,    HOP_START_HELD,
                            0,          HOP_KEEP_ANIM, 0,         HOP_LAND_BRAKE, HOP_KEEP_ANIM,
                            0,          HOP_NO_DUST};
static const ChrDash noki = {-18.333332f,   0.33854166f,    20, -4.1666665f, 0.33854166f,
                             PL27_SET_DASH, PL27_NOKI_STOP, 0};

/* Win poses of set 19: won by a knock-out at random; else by param (lost by KO, won on
   time, lost on time, draw). */
static const u8 win_ko_tbl[8] = {0, 1, 2, 1, 5, 1, 2, 5};
static const u8 win_tbl[5] = {3, 3, 0, 3, 3};
static const ChrWin win = {PL27_SET_WIN, win_ko_tbl, 8, win_tbl, 5};

/* By assist_type: the team super and combined super's move, the assist's move. */
static const ChrTeam team = {{SP_SHINRYUU, SP_REPPA, SP_REPPA}, {SP_SHOURYUU, SP_HADOU, SP_TATSU}};

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.8035714f,  PL27_ATCK_T_KICK,
                                PL27_SET_CMD, PL27_CMD_T_KICK, PL27_SET_CMD, PL27_CMD_T_KICK_LAND};

static void sp_hadou(PlayerWork* p);
static void sp_shouryuu(PlayerWork* p);
static void sp_tatsu(PlayerWork* p);
static void sp_jtatsu(PlayerWork* p);
static void sp_jhadou(PlayerWork* p);
static void sp_zenpou(PlayerWork* p);
static void sp_reppa(PlayerWork* p);
static void sp_shinryuu(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_jshouryuu(PlayerWork* p);
static void sp_shippu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no; the numbers no command gives play the ground hadou. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_hadou,     /*  0 */
    sp_shouryuu,  /*  1 */
    sp_tatsu,     /*  2 */
    sp_jtatsu,    /*  3 */
    sp_jhadou,    /*  4 */
    sp_zenpou,    /*  5 */
    sp_reppa,     /*  6 */
    sp_shinryuu,  /*  7 */
    sp_hadou,     /*  8 */
    sp_chouhatsu, /*  9 */
    sp_hadou,     /* 10 */
    sp_jshouryuu, /* 11 */
    sp_hadou,     /* 12 */
    sp_hadou,     /* 13 */
    sp_shippu,    /* 14 */
    sp_hadou,     /* 15 */
    sp_snapback,  /* 16 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl27_main(PlayerWork*)
{
    return 0;
}

static s32 pl27_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl27_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl27_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

static s32 pl27_dash(PlayerWork* p)
{
    return chr_hop(p, &dash);
}

static s32 pl27_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

static s32 pl27_appear(PlayerWork* p)
{
    return chr_appear(p, PL27_SET_APPEAR, 0);
}

/* A knock-out win says one of its two lines. */
static s32 pl27_win(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    const s32 r = chr_win(p, &win);
    if (first && p->param == 0) pl_voice_req(p, 15 + (Rnd() & 1));
    return r;
}

static s32 pl27_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl27_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl27_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl27_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl27_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl27_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
/* The thrower's turn by the lever (dir bit 1 forward): the punch throws turn round with
   forward held, the kick throw with back. */
static const ChrStdCatchSet catch_sets[TH_KINDS] = {
    {5, PL27_SET_THROW, PL27_TH_P, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL27_SET_THROW, PL27_TH_K, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
    {5, PL27_SET_THROW, PL27_TH_AIR, CS_GAUGE, {-83.33333f, 158.57143f}, {0.0f, 0.0f}},
};

/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl27_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & (C_F | C_B)) || p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static void pl27_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", kind, TH_KINDS, false);
        return;
    }
    const bool fwd = (p->atck_lever & C_F) != 0;
    if (kind == TH_K ? !fwd : fwd) {
        chr_turn(p);
    }
    p->routine_no[2] = p->routine_no[3] = 0;
    std_catch_set_row(p, v, &catch_sets[kind]);
}

void ryu_throw_let(PlayerWork* p, PlayerWork* v, u8 atck)
{
    chr_let_go(p, v, 1, atck);
    scr_excep_set(p, 0, 0);
    v->face = p->face;
    v->facing = p->facing;
}

void ryu_catch_hop(PlayerWork* p, PlayerWork* v, u8 atck)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->spd[0] = chr_fwd(p, -7.5f);
        p->acc[0] = 0.0f;
        p->spd[1] = 4.285714f;
        p->acc[1] = -0.26785713f;
    }
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) {
        p->throwing = 0;
        ryu_throw_let(p, v, atck);
    }
    if (p->frame.jump) return;
    chr_motion(p);
    chr_floor_hold(p);
}

/* The punch throw: the hop back. */
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    ryu_catch_hop(p, v, PL27_ATCK_THROW_P);
}

/* The kick throw: hits on the flags while its timer runs, the thrower's mashing hurrying
   them; the victim's mashing frees it with no last mark, the timer's end with one. */
static void nml_k_mark(PlayerWork* p)
{
    static const f32 ofs[2] = {-95.0f, 122.14285f};
    hit_mark_set(p, ofs, 1);
    pl_se_req(p, 0);
}
static void nml_k_release(PlayerWork* p, PlayerWork* v)
{
    p->throwing = 0;
    chr_let_go(p, v, 1, PL27_ATCK_THROW_K_END);
    scr_excep_set(p, 0, 0);
    v->face = p->face ^ 1;
    v->facing = static_cast<s16>(v->face);
    p->routine_no[2] = 2;
    pl_char_set(p, PL27_SET_THROW, PL27_TH_K_END);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v)
{
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        hold_renda_set(v, 30);
        catch_renda_set(p, 3);
        p->timer = 64;
        [[fallthrough]];
    case 1:
        pl_char_move(p);
        if (--p->timer <= 0) {
            nml_k_release(p, v);
            nml_k_mark(p);
            return;
        }
        if (catch_renda_ck(p)) p->frame.time = 1;
        if (hold_renda_ck(v)) {
            nml_k_release(p, v);
            return;
        }
        if (chr_sig(p)) {
            chr_catch_blow(p, v, PL27_ATCK_THROW_K);
            nml_k_mark(p);
        }
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The air throw: the fall to the floor, a landing with its sound and dust, then the slide
   out and the victim thrown on the flag. */
static void jump_k_dust(PlayerWork* p)
{
    fall_se_req(p);
    const f32 at[3] = {p->pos[0] + chr_fwd(p, 1.6666666f - 120.0f), p->floor_y, p->pos[2]};
    land_ef_set(at, 0);
}
static void jump_k_catch(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2] == 0) {
        chr_motion(p);
        pl_char_move(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP_Y);
        p->spd[0] = chr_fwd(p, 10.0f);
        pl_char_set(p, PL27_SET_THROW, PL27_TH_AIR_LAND);
        pl_se_req(p, 48);
        jump_k_dust(p);
        return;
    }
    if (!p->frame.jump) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) {
        p->throwing = 0;
        ryu_throw_let(p, v, PL27_ATCK_THROW_P);
    }
}

static RyuCatchFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_k_catch};
static void catch_none(PlayerWork* p, PlayerWork*)
{
    std_catch_none(p);
}
s32 ryu_catch(PlayerWork* p, RyuCatchFn* const* jmp, u32 n)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        p->throwing = 0;
        std_catch_none(p);
        return 0;
    }
    /* Held until the release; after it the victim is its own. */
    if (p->routine_no[3] == 0) p->throwing = 1;
    const u8 before = p->throwing;
    chr_pick_data(jmp, n, p->throw_attr & 0x3F, catch_none, "catch_jmp")(p, v);
    if (before && !p->throwing) p->routine_no[3] = 1;
    return 0;
}
static s32 pl27_catch(PlayerWork* p)
{
    return ryu_catch(p, catch_jmp, TH_KINDS);
}

static void pl27_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* The ground hadou (sp 0 and the numbers no command gives). */
static void sp_hadou(PlayerWork* p)
{
    ryu_sp_hadou(p, &ryu_row);
}

static void sp_shouryuu(PlayerWork* p)
{
    ryu_sp_shouryuu(p, &ryu_row);
}

/* The spinning kick (sp 2): a rise, a level spin of three marked turns re-arming on each
   positive flag (its close the contact attack when it connected), the spin's end, the fall
   and the landing. Routine byte 3 keeps the spin's turn state. */
static const Rise tatsu_rise_tbl[2] = {{8.333333f, 2.6785712f}, {13.333333f, 8.571428f}};
/* What the ground and the air spin do apart: the hit by strength, the timer's value the
   last turn takes it below, and the spin's end (true: the frame does not step). */
struct SpinRow {
    u8 atck;
    s16 last;
    bool (*end)(PlayerWork* p, const RyuRow* r);
};
static void spin_hit(PlayerWork* p, u8 atck)
{
    if (chr_sig_pos(p)) chr_arm(p, (u8)(atck + chr_sw_lv(p)));
}
/* A frame of a spin turning by its markers (routine byte 3 the turn state): the turn that
   takes the timer below the row's last ends the spin; a frame that steps re-arms the hit
   on a positive flag. */
static void spin_turns(PlayerWork* p, const SpinRow& row, const RyuRow* r)
{
    if (chr_spin_turn(p, &p->routine_no[3]) && --p->timer < row.last) {
        p->routine_no[2]++;
        if (row.end(p, r)) return;
    }
    chr_spin_step(pl_char_move(p), &p->routine_no[3]);
    spin_hit(p, row.atck);
}
/* The ground spin's end closes with the contact attack when it connected; else it steps on
   to the spin's end. */
static bool tatsu_spin_out(PlayerWork* p, const RyuRow*)
{
    if (!p->hit_flag) return false;
    chr_arm(p, PL27_ATCK_TATSU_CLOSE);
    pl_char_set(p, PL27_SET_SPEC, PL27_SP_TATSU_CLOSE);
    return true;
}
static const SpinRow tatsu_spin_row = {PL27_ATCK_TATSU, 1, tatsu_spin_out};
static void tatsu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 10, true);
    chr_arm(p, (u8)(PL27_ATCK_TATSU + lv));
    pl_air_set(p);
    p->acc[0] = p->acc[1] = 0.0f;
    const Rise& r = CHR_ROW(tatsu_rise_tbl, lv);
    p->spd[0] = chr_fwd(p, r.spd_x);
    p->spd[1] = r.spd_y;
    pl_char_set(p, PL27_SET_SPEC, PL27_SP_TATSU);
}
static void tatsu_rise(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->routine_no[3] = SPIN_MARK;
    p->timer = 3;
    pl_char_set(p, PL27_SET_SPEC, PL27_SP_TATSU_SPIN);
    spin_hit(p, PL27_ATCK_TATSU);
}
static void tatsu_spin(PlayerWork* p, Local*)
{
    chr_motion(p);
    spin_turns(p, tatsu_spin_row, &ryu_row);
}
static void tatsu_spin_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -2.142857f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL27_SET_SPEC, PL27_SP_TATSU_FALL);
}
static void tatsu_fall(PlayerWork* p, Local*)
{
    ryu_tatsu_fall(p, &ryu_row);
}
/* A landing that plays to its end and stands. */
static void land_stand(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const tatsu_jmp[] = {
    tatsu_init,     /* 0 */
    tatsu_rise,     /* 1 */
    tatsu_spin,     /* 2 */
    tatsu_spin_end, /* 3 */
    tatsu_fall,     /* 4 */
    land_stand,     /* 5 */
};
static void sp_tatsu(PlayerWork* p)
{
    CHR_PICK(tatsu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_jtatsu(PlayerWork* p)
{
    ryu_sp_jtatsu(p, &ryu_row);
}

static void sp_jhadou(PlayerWork* p)
{
    ryu_sp_jhadou(p, &ryu_row);
}

/* The forward dash special (sp 5): a low hop that passes through the opponent while it
   moves, braking to a stop after the landing. */
static void zenpou_start(PlayerWork* p, Local*)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[1] = 4.285714f;
    p->acc[1] = -0.5357143f;
    p->spd[0] = chr_fwd(p, 15.833333f);
    p->acc[0] = chr_fwd(p, chr_sw_lv(p) == 1 ? -0.390625f : -0.5208333f);
}
static void zenpou_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL27_SET_DASH, PL27_DASH_RUN);
    zenpou_start(p, l);
}
static void zenpou_move(PlayerWork* p, Local*)
{
    p->push_off = 2;
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_floor_hold(p);
    p->acc[0] = p->spd[0] < 0.0f ? 0.8333333f : -0.8333333f;
}
static void zenpou_stop(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0])) {
        pl_stand_ret(p);
        return;
    }
    pl_smoke_set(p);
    pl_char_move(p);
}
static PhaseFn* const zenpou_jmp[] = {
    zenpou_init,  /* 0 */
    zenpou_start, /* 1 */
    zenpou_move,  /* 2 */
    zenpou_stop,  /* 3 */
};
static void sp_zenpou(PlayerWork* p)
{
    CHR_PICK(zenpou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_reppa(PlayerWork* p)
{
    ryu_sp_reppa(p, &ryu_row);
}

/* The hypers' waits keep the delayed-hyper window and the mark alive, and a delayed hyper's
   the world frozen. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
static s32 hyper_pay(PlayerWork* p)
{
    return chr_hyper_start(p, -40.0f, 51.428571f, 1);
}

/* The rising-column hyper (sp 7): the sink by the wait's flags, the flash on its second
   signal, the rise with the column around it (mashing hurries its hits), the fall. Its hits
   come from the frame's attack byte; one that starts 720 or more above the floor is the top's
   attack. */
static const f32 shinryuu_y_tbl[5] = {0.0f, 45.0f, 98.57143f, 75.0f, 0.0f};
static void shinryuu_hit(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    if (p->pos[1] - p->floor_y < 720.0f) {
        chr_trigger_arm(p, 0x0010);
        return;
    }
    p->frame.trigger = 0;
    chr_arm(p, PL27_ATCK_SHINRYUU_TOP);
}
static void shinryuu_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, true);
    chr_arm(p, PL27_ATCK_SHINRYUU);
    pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHINRYUU);
}
static void shinryuu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    const u8 moved = pl_char_move(p);
    const u8 flag = p->frame.flag;
    if (flag >= 1 && flag <= 127) {
        if (const f32* d = CHR_ROW_OR_NONE(shinryuu_y_tbl, flag)) p->pos[1] = p->floor_y - *d;
        if (!(moved & 0x80)) return;
    } else if (!(flag & 0x80) && !(moved & 0x80)) {
        return;
    }
    p->routine_no[2]++;
    p->pos[1] = p->floor_y;
    shinryuu_hit(p);
    hyper_pay(p);
}
static void shinryuu_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    shinryuu_hit(p);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2]++;
    pl_air_set(p);
    pls27_01_set(p);
    p->spd[1] = 34.285713f;
    p->acc[1] = -0.8035714f;
}
static void shinryuu_rise(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const f32 before = p->spd[1];
    chr_motion_y(p);
    if (chr_reversed(before, p->spd[1])) {
        p->routine_no[2]++;
        chr_hyper_close(p);
        pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHINRYUU_FALL);
        return;
    }
    if (sw_renda_ck(p)) p->frame.time = 1;
    pl_char_move(p);
    shinryuu_hit(p);
}
/* Falling with the frame held while its flag is set, to the floor. */
static s32 hold_fall(PlayerWork* p)
{
    chr_motion_y(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        chr_speeds_clr(p);
        return 1;
    }
    if (!p->frame.flag) pl_char_move(p);
    return 0;
}
static void shinryuu_fall(PlayerWork* p, Local*)
{
    hold_fall(p);
}
static PhaseFn* const shinryuu_jmp[] = {
    shinryuu_init,  /* 0 */
    shinryuu_wait,  /* 1 */
    shinryuu_start, /* 2 */
    shinryuu_rise,  /* 3 */
    shinryuu_fall,  /* 4 */
    land_stand,     /* 5 */
};
static void sp_shinryuu(PlayerWork* p)
{
    CHR_PICK(shinryuu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_jshouryuu(PlayerWork* p)
{
    ryu_sp_jshouryuu(p, &ryu_row);
}

/* The kick-rush hyper (sp 14): a kick whose clean hit leads to a rising rush of five loop
   events with flashes on its markers; every third kick press of the rise adds to a mash
   count (at most 6) that buys a second, standing loop of that many events and one more.
   timer: the kick's contact, then the mash count; timer2: the loops left; param2: the kick
   presses. */
enum { SHIPPU_MISS = 7, SHIPPU_MASH_MAX = 6 };
static void shippu_hit(PlayerWork* p)
{
    chr_trigger_arm(p, 0x0010);
}
static void shippu_flash(PlayerWork* p)
{
    if (!p->frame.jump) return;
    pls27_02_set(p, (u8)(p->frame.jump - 1));
    p->frame.jump = 0;
}
static void shippu_init(PlayerWork* p, Local*)
{
    p->timer = 0;
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, true);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 7.5f);
    chr_arm(p, PL27_ATCK_SHIPPU);
    pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHIPPU);
    shippu_hit(p);
}
static void shippu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    const u8 moved = pl_char_move(p);
    shippu_hit(p);
    if (!chr_wait_flag(p, moved)) return;
    p->routine_no[2]++;
    hyper_pay(p);
}
static void shippu_kick(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (p->hit_flag && !(p->hit_flag & 1)) p->timer = 1;
    if (pl_char_move(p) & 0x80) {
        if (p->timer) {
            p->routine_no[2]++;
            p->timer = 0;
            p->param2 = 0;
            p->timer2 = 4;
            p->routine_no[3] = 0;
            p->spd[0] = chr_fwd(p, 6.6666665f);
            p->spd[1] = 8.571428f;
            p->acc[0] = p->acc[1] = 0.0f;
            pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHIPPU_RUSH);
        } else {
            p->routine_no[2] = SHIPPU_MISS;
            chr_hyper_close(p);
            pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHIPPU_MISS);
        }
        return;
    }
    shippu_flash(p);
    p->frame.flag = 1;
    chr_motion_x(p);
    shippu_hit(p);
}
static void shippu_rush(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    /* A loop event on the flag; the end of a loop that gave none stands for one (routine
       byte 3 notes a flag taken in the loop). */
    bool event = false;
    if (chr_sig(p)) {
        p->routine_no[3] |= 1;
        event = true;
    }
    if (moved & 0x80) {
        if (!(p->routine_no[3] & 1)) event = true;
        p->routine_no[3] &= static_cast<u8>(~1);
    }
    if (event) {
        if (p->timer2-- <= 0) {
            p->timer2 = p->timer;
            if (p->timer2) {
                p->pos[0] += p->spd[0];
                p->pos[1] += p->spd[1];
                p->timer = 0;
                chr_speeds_clr(p);
                pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHIPPU_LOOP);
            } else {
                p->routine_no[2]++;
                pl_char_set(p, PL27_SET_HYPER, PL27_HY_SHIPPU_END);
                shippu_hit(p);
            }
            return;
        }
    }
    if (p->timer2) shippu_flash(p);
    if (p->spd[1] != 0.0f && (p->sw_new & C_K) && ++p->param2 >= 3) {
        p->param2 = 0;
        if (p->timer < SHIPPU_MASH_MAX) p->timer++;
    }
    chr_motion(p);
    shippu_hit(p);
}
static void shippu_end(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    shippu_hit(p);
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
    p->spd[1] = -17.142857f;
    pl_char_set(p, PL27_SET_SPEC, PL27_SP_TATSU_FALL);
}
static void shippu_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion_y(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        pl_char_set(p, PL27_SET_JUMP, PL27_JUMP_LAND);
    }
    shippu_hit(p);
}
static void shippu_land(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        chr_stand_stop(p);
        return;
    }
    shippu_hit(p);
}
static PhaseFn* const shippu_jmp[] = {
    shippu_init, /* 0 */
    shippu_wait, /* 1 */
    shippu_kick, /* 2 */
    shippu_rush, /* 3 */
    shippu_end,  /* 4 */
    shippu_fall, /* 5 */
    shippu_land, /* 6 */
    shippu_land, /* 7 SHIPPU_MISS */
};
static void sp_shippu(PlayerWork* p)
{
    CHR_PICK(shippu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* ---- the moves on a row -------------------------------------------------------------------- */

const RyuRow ryu_row = {
    .set = PL27_SET_SPEC,
    .shou_no = PL27_SP_SHOURYUU,
    .shou_atck = PL27_ATCK_SHOURYUU,
    .shou = {{13.333333f, 17.142857f}, {20.0f, 34.285713f}},
    .shou_acc_x = 0.7291666f,
    .shou_hits = {1, 1, 3, 3},
    .jshou_no = PL27_SP_JSHOURYUU,
    .jshou_land_no = PL27_SP_JSHOURYUU_LAND,
    .jshou_fall_no = PL27_SP_JSHOURYUU_FALL,
    .jshou_atck = PL27_ATCK_JSHOURYUU,
    .jshou = {{13.333333f, 21.42857f}, {16.666666f, 34.285713f}},
    .jshou_acc_x = 0.625f,
    .jtatsu_no = PL27_SP_JTATSU,
    .jtatsu_fall_no = PL27_SP_JTATSU_FALL,
    .jtatsu_atck = PL27_ATCK_JTATSU,
    .jtatsu_add = {2.5f, 4.1666665f},
    .jtatsu_turns = {1, 3},
    .land_set = PL27_SET_JUMP,
    .land_no = PL27_JUMP_LAND,
    .jhadou_no = PL27_SP_JHADOU,
    .jhadou_atck = PL27_ATCK_JHADOU,
    .reppa_set = PL27_SET_HYPER,
    .reppa_no = PL27_HY_REPPA,
    .reppa_atck = PL27_ATCK_REPPA,
    .shot_tbl = shl27_00_tbl,
    .shot_end_no = PL27_SP_SHOT_END,
    .jshot_end_no = PL27_SP_JSHOT_END,
    .shot_id = OBJ_SHOT,
    .shot_main = shl27_00_main,
    .hadou_no = PL27_SP_HADOU,
    .hadou_atck = PL27_ATCK_HADOU,
    .tatsu_land_no = PL27_SP_TATSU_LAND,
    .shot_life = {32, 24},
    .reppa_ofs = {-40.0f, 51.428571f},
    .reppa_rule = 0,
};

typedef void RowFn(PlayerWork* p, const RyuRow* r);

/* y by its speed, the speed by its acceleration; on the frame a rise turns to a fall the
   acceleration becomes fall_acc. */
static void rise_gravity(PlayerWork* p, f32 fall_acc)
{
    const f32 before = p->spd[1];
    chr_motion_y(p);
    if (before > 0.0f && p->spd[1] < 0.0f) p->acc[1] = fall_acc;
}
/* A marker arms the attack it names. */
static void marker_hit(PlayerWork* p)
{
    if (!p->frame.jump) return;
    chr_arm(p, p->frame.jump);
    p->frame.jump = 0;
}

/* The ground hadou: the shot on the flag. */
static void hadou_init(PlayerWork* p, const RyuRow* r)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    chr_sp_start(p, 5, true);
    chr_arm(p, (u8)(r->hadou_atck + lv));
    pl_char_set(p, r->set, r->hadou_no + lv);
}
static void hadou_move(PlayerWork* p, const RyuRow* r)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) ryu_shot_set(p, 0, r);
    if (moved & 0x80) pl_stand_ret(p);
}
static RowFn* const hadou_jmp[] = {hadou_init, hadou_move};
void ryu_sp_hadou(PlayerWork* p, const RyuRow* r)
{
    CHR_PICK(hadou_jmp, p->routine_no[2], chr_neutral_l<const RyuRow>)(p, r);
}

void ryu_tatsu_fall(PlayerWork* p, const RyuRow* r)
{
    chr_motion(p);
    if (!chr_floor_snap(p)) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, r->set, r->tatsu_land_no);
}

/* The rising uppercut: on the ground it re-arms from the markers within its budgets until its
   flag clears, rises forward until braking stops it, then falls with the frame held while the
   flag is set. */
static void shou_init(PlayerWork* p, const RyuRow* r)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_land(p, 0, LAND_BARE);
    p->sjump = 0;
    pl_gauge_add(p, 10);
    const Rise& s = r->shou[lv];
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->spd[1] = s.spd_y;
    p->acc[0] = chr_fwd(p, -r->shou_acc_x);
    p->acc[1] = -1.0714285f;
    chr_arm(p, (u8)(r->shou_atck + lv));
    Local* l = local(p);
    l->rehit[0] = r->shou_hits[2 * lv];
    l->rehit[1] = r->shou_hits[2 * lv + 1];
    pl_char_set(p, r->set, r->shou_no + lv);
}
static void shou_start(PlayerWork* p, const RyuRow*)
{
    const u8 moved = pl_char_move(p);
    chr_rehit(p, local(p)->rehit);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2]++;
    pl_air_set(p);
    pl_sp_ef_set(p);
}
static void shou_jump(PlayerWork* p, const RyuRow*)
{
    rise_gravity(p, -1.6071428f);
    chr_motion_x(p);
    /* The floor too: the fall lands at once. */
    if (chr_braked(p->acc[0], p->spd[0]) || p->pos[1] <= p->floor_y) p->routine_no[2]++;
    pl_char_move(p);
}
static void shou_fall(PlayerWork* p, const RyuRow*)
{
    rise_gravity(p, -1.6071428f);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        chr_speeds_clr(p);
        return;
    }
    if (!p->frame.flag) pl_char_move(p);
}
void ryu_land(PlayerWork* p, const RyuRow*)
{
    chr_play_stand(p);
}
static RowFn* const shouryuu_jmp[] = {
    shou_init,  /* 0 */
    shou_start, /* 1 */
    shou_jump,  /* 2 */
    shou_fall,  /* 3 */
    ryu_land,   /* 4 */
};
void ryu_sp_shouryuu(PlayerWork* p, const RyuRow* r)
{
    CHR_PICK(shouryuu_jmp, p->routine_no[2], chr_neutral_l<const RyuRow>)(p, r);
}

/* The air uppercut: the start on its flag, the rise re-arming from each marker until it turns
   down, the fall and the landing. */
static void jshou_init(PlayerWork* p, const RyuRow* r)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 10);
    const Rise& s = r->jshou[lv];
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->spd[1] = s.spd_y;
    p->acc[0] = chr_fwd(p, -r->jshou_acc_x);
    p->acc[1] = -1.0714285f;
    chr_arm(p, r->jshou_atck);
    pl_char_set(p, r->set, r->jshou_no + lv);
}
static void jshou_start(PlayerWork* p, const RyuRow*)
{
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2]++;
}
static void jshou_rise(PlayerWork* p, const RyuRow* r)
{
    chr_motion(p);
    pl_char_move(p);
    marker_hit(p);
    if (!(p->spd[1] < 0.0f)) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->acc[1] = -1.6071428f;
    pl_char_set(p, r->set, r->jshou_fall_no);
}
static void jshou_fall(PlayerWork* p, const RyuRow* r)
{
    chr_motion_y(p);
    if (!chr_floor_snap(p)) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, r->set, r->jshou_land_no + chr_sw_lv(p));
}
static RowFn* const jshouryuu_jmp[] = {
    jshou_init,  /* 0 */
    jshou_start, /* 1 */
    jshou_rise,  /* 2 */
    jshou_fall,  /* 3 */
    ryu_land,    /* 4 */
};
void ryu_sp_jshouryuu(PlayerWork* p, const RyuRow* r)
{
    CHR_PICK(jshouryuu_jmp, p->routine_no[2], chr_neutral_l<const RyuRow>)(p, r);
}

/* The air spinning kick: the jump's fall goes on, faster sideways, for its turns (the
   action flag's second signal); the floor lands it at once. Routine byte 3 keeps the turn
   state. */
static void jtatsu_init(PlayerWork* p, const RyuRow* r)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    pl_dir_set(p);
    pl_gauge_add(p, 5);
    chr_arm(p, (u8)(r->jtatsu_atck + lv));
    chr_push_x(p, r->jtatsu_add[lv]);
    p->timer = r->jtatsu_turns[lv];
    pl_char_set(p, r->set, r->jtatsu_no);
}
static void jtatsu_land_set(PlayerWork* p, const RyuRow* r)
{
    chr_speeds_clr(p);
    pl_char_set(p, r->land_set, r->land_no);
}
/* The air spin's end falls on. */
static bool jtatsu_spin_out(PlayerWork* p, const RyuRow* r)
{
    pl_char_set(p, r->set, r->jtatsu_fall_no);
    return true;
}
static void jtatsu_spin(PlayerWork* p, const RyuRow* r)
{
    chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2] = 3;
        jtatsu_land_set(p, r);
        return;
    }
    spin_turns(p, SpinRow{r->jtatsu_atck, 0, jtatsu_spin_out}, r);
}
static void jtatsu_fall(PlayerWork* p, const RyuRow* r)
{
    chr_motion(p);
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        jtatsu_land_set(p, r);
        return;
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static RowFn* const jtatsu_jmp[] = {
    jtatsu_init, /* 0 */
    jtatsu_spin, /* 1 */
    jtatsu_fall, /* 2 */
    ryu_land,    /* 3 */
};
void ryu_sp_jtatsu(PlayerWork* p, const RyuRow* r)
{
    CHR_PICK(jtatsu_jmp, p->routine_no[2], chr_neutral_l<const RyuRow>)(p, r);
}

/* The air shot's throw: the fighter nearly hangs while it throws, never below the floor. */
static void jhadou_init(PlayerWork* p, const RyuRow* r)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_gauge_add(p, 2);
    chr_arm(p, (u8)(r->jhadou_atck + lv));
    chr_air_hang(p);
    pl_char_set(p, r->set, r->jhadou_no + lv);
}
static void jhadou_move(PlayerWork* p, const RyuRow* r)
{
    chr_motion_floor(p);
    /* The animation's end stands for a flag the data never gives. */
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    ryu_shot_set(p, 1, r);
}
static void jhadou_end(PlayerWork* p, const RyuRow*)
{
    chr_motion_floor(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_jump_ret(p);
}
static RowFn* const jhadou_jmp[] = {jhadou_init, jhadou_move, jhadou_end};
void ryu_sp_jhadou(PlayerWork* p, const RyuRow* r)
{
    CHR_PICK(jhadou_jmp, p->routine_no[2], chr_neutral_l<const RyuRow>)(p, r);
}

/* The rush hyper: the flash on its flag, a dash re-armed on flag 2 and ended by any other,
   the rise held while its flag is set, the top braked to a stop where the freeze ends, the
   fall and the landing. Its hits come from the markers (RUSH_TRIGGER: the frame parameter). */
void ryu_reppa_hit(PlayerWork* p, const RyuRow* r)
{
    if (r->reppa_rule & RUSH_TRIGGER)
        chr_trigger_arm(p, 0);
    else
        marker_hit(p);
}
static void reppa_speed(PlayerWork* p, f32 spd)
{
    p->spd[0] = chr_fwd(p, spd);
    p->acc[0] = chr_fwd(p, -0.625f);
}
static void reppa_init(PlayerWork* p, const RyuRow* r)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    chr_sp_start(p, 0, true);
    chr_arm(p, r->reppa_atck);
    pl_char_set(p, r->reppa_set, r->reppa_no);
}
static void reppa_wait(PlayerWork* p, const RyuRow* r)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->spd[1] = p->acc[1] = 0.0f;
    reppa_speed(p, 16.666666f);
    chr_hyper_start(p, r->reppa_ofs[0], r->reppa_ofs[1], 1);
}
static void reppa_dash(PlayerWork* p, const RyuRow* r)
{
    chr_hyper_keep(p);
    p->pos[0] += p->spd[0];
    const f32 next = p->spd[0] + p->acc[0];
    if ((next > 0.0f) != (p->spd[0] > 0.0f)) {
        p->spd[0] = p->acc[0] = 0.0f;
    } else {
        p->spd[0] = next;
        if (!(r->reppa_rule & RUSH_BRAKE)) p->acc[0] = 0.0f;
    }
    const u8 moved = pl_char_move(p);
    ryu_reppa_hit(p, r);
    /* The animation's end stands for the flag that ends the dash. */
    const u8 flag = p->frame.flag;
    if (!(moved & 0x80) && (flag & 0x80) && (r->reppa_rule & RUSH_BRAKE)) {
        p->frame.flag = 0;
    } else if (flag == 2 && !(moved & 0x80)) {
        p->frame.flag = 0;
        reppa_speed(p, 16.666666f);
    } else if (flag || (moved & 0x80)) {
        p->routine_no[2]++;
        reppa_speed(p, 20.0f);
        p->spd[1] = 34.285713f;
        p->acc[1] = -1.0714285f;
    }
}
static void reppa_rise(PlayerWork* p, const RyuRow* r)
{
    chr_hyper_keep(p);
    chr_motion_x(p);
    const u8 moved = pl_char_move(p);
    ryu_reppa_hit(p, r);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2]++;
    pl_air_set(p);
}
static void reppa_fall(PlayerWork* p, const RyuRow* r);
static void reppa_top(PlayerWork* p, const RyuRow* r)
{
    chr_hyper_keep(p);
    chr_motion_x(p);
    if (!chr_braked(p->acc[0], p->spd[0])) return;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    chr_hyper_close(p);
    reppa_fall(p, r);
}
static void reppa_fall(PlayerWork* p, const RyuRow* r)
{
    const bool trigger = (r->reppa_rule & RUSH_TRIGGER) != 0;
    if (!trigger) marker_hit(p);
    const f32 before = p->spd[1];
    chr_motion_y(p);
    if (chr_reversed(before, p->spd[1])) p->acc[1] = -1.2053571f;
    if (chr_floor_snap(p)) {
        p->routine_no[2]++;
        chr_speeds_clr(p);
        ryu_land(p, r);
        return;
    }
    if (p->frame.flag) return;
    pl_char_move(p);
    if (trigger) ryu_reppa_hit(p, r);
}
static RowFn* const reppa_jmp[] = {
    reppa_init, /* 0 */
    reppa_wait, /* 1 */
    reppa_dash, /* 2 */
    reppa_rise, /* 3 */
    reppa_top,  /* 4 */
    reppa_fall, /* 5 */
    ryu_land,   /* 6 */
};
void ryu_reppa_phase(PlayerWork* p, const RyuRow* r, u8 n)
{
    CHR_PICK(reppa_jmp, n, chr_neutral_l<const RyuRow>)(p, r);
}
void ryu_sp_reppa(PlayerWork* p, const RyuRow* r)
{
    ryu_reppa_phase(p, r, p->routine_no[2]);
}
} /* namespace pl27 */

void pl27_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl27::pl27_tbl);
}
} /* namespace GAME_NS */
