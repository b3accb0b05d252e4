/* Character 0x21's move file: its handler table, its commands (two of them charges) and the
   order it checks them in, its tables, the throws, then its special moves and hyper combos in
   their special-move order. Its ordinary moves run on the kit's templates with its own
   tables. The moves read four bytes of the frame shown: the action flag (events and holds),
   the frame parameter (an attack to arm), and the overlay number, whose bit 0 releases a shot
   and bit 7 holds the animation; the break reads three whole values of it. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl21.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl21 {
static s32 pl21_main(PlayerWork* p);
static s32 pl21_com_ck(PlayerWork* p);
static s32 pl21_atck_set(PlayerWork* p);
static s32 pl21_atck(PlayerWork* p);
static s32 pl21_dash(PlayerWork* p);
static s32 pl21_noki(PlayerWork* p);
static s32 pl21_appear(PlayerWork* p);
static s32 pl21_win(PlayerWork* p);
static s32 pl21_sp_atck(PlayerWork* p);
static PlayerWork* pl21_catch_ck(PlayerWork* p);
static void pl21_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl21_catch(PlayerWork* p);
static void pl21_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl21_delay_ck(PlayerWork* p);
static s32 pl21_t_kick(PlayerWork* p);
static s32 pl21_upper(PlayerWork* p);
static s32 pl21_sp_unison(PlayerWork* p);
static s32 pl21_sp_assist(PlayerWork* p);
static s32 pl21_sp_zero(PlayerWork* p);

static PlTblFn* const pl21_tbl[PLT_USED] = {
    PLT_FN(pl21_main),      /*  0 */
    PLT_FN(pl21_com_ck),    /*  1 */
    PLT_FN(pl21_atck_set),  /*  2 */
    PLT_FN(pl21_atck),      /*  3 */
    PLT_FN(pl21_dash),      /*  4 */
    PLT_FN(pl21_noki),      /*  5 */
    PLT_FN(pl21_appear),    /*  6 */
    PLT_FN(pl21_win),       /*  7 */
    PLT_FN(pl21_sp_atck),   /*  8 */
    PLT_FN(pl21_catch_ck),  /*  9 */
    PLT_FN(pl21_catch_set), /* 10 */
    PLT_FN(pl21_catch),     /* 11 */
    PLT_FN(pl21_hold),      /* 12 */
    PLT_FN(pl21_delay_ck),  /* 13 */
    PLT_FN(pl21_t_kick),    /* 14 */
    PLT_FN(pl21_upper),     /* 15 */
    PLT_FN(pl21_sp_unison), /* 16 pl21_sp_unison */
    PLT_FN(pl21_sp_unison), /* 17 pl21_sp_gattai: the same */
    PLT_FN(pl21_sp_assist), /* 18 */
    PLT_FN(pl21_sp_zero),   /* 19 */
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
static constexpr auto com_sonic = com_tame(40, COM_GROUND, SP_SONIC, {C_B, C_F, C_P});
static constexpr auto com_smr = com_tame(40, COM_GROUND, SP_SMR, {C_D, C_U, C_K});
static constexpr auto com_moonsault = com_nml(3, COM_AIR, SP_MOONSAULT, {C_U, C_UF, C_F, C_K});
static constexpr auto com_break =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_BREAK, {C_D, C_DF, C_F, C_P});
static constexpr auto com_blitz =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_BLITZ, {C_D, C_DF, C_F, C_K});
static constexpr auto com_justice =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_JUSTICE, {C_D, C_DB, C_B, C_K});
enum {
    ST_SONIC = 1,
    ST_SMR = 2,
    ST_MOONSAULT = 3,
    ST_BREAK = 4,
    ST_BLITZ = 5,
    ST_JUSTICE = 6,
};

/* The sonic is refused while this fighter's sonic shot is on screen. */
static s32 sonic_cond(PlayerWork* p)
{
    return local(p)->sonic_on ? CK_REFUSE : CK_GO;
}
/* The moonsault takes the buttons' strength first, so that a refusal keeps it; it is refused
   once a normal jump has used an air move, and counts itself in any jump. */
static s32 moonsault_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_MOONSAULT));
    if (p->air_act_used && !p->sjump) return CK_REFUSE;
    if (p->air_act_used < 0xFF) p->air_act_used++;
    return CK_GO;
}

/* The hypers take the strength of their buttons too; none pays here (each pays as its
   freeze starts). The break is tried after the specials. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_justice, ST_JUSTICE, SP_JUSTICE, SP_JUSTICE, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_blitz, ST_BLITZ, SP_BLITZ, SP_BLITZ, ACT_HYPER, 1, ROW_SW_SET, nullptr},
    {com_tame_ck, &com_sonic, ST_SONIC, SP_SONIC, SP_SONIC, ACT_SPECIAL, 0, ROW_SW_SET, sonic_cond},
    {com_tame_ck, &com_smr, ST_SMR, SP_SMR, SP_SMR, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_moonsault, ST_MOONSAULT, SP_MOONSAULT, SP_MOONSAULT, ACT_SPECIAL, 0, 0,
     moonsault_cond},
    {com_nml_ck, &com_break, ST_BREAK, SP_BREAK, SP_BREAK, ACT_HYPER, 1, ROW_SW_SET, nullptr},
};

/* Offered while the point's hyper runs: the first that matches. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_justice, ST_JUSTICE, SP_JUSTICE, SP_JUSTICE, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_blitz, ST_BLITZ, SP_BLITZ, SP_BLITZ, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_break, ST_BREAK, SP_BREAK, SP_BREAK, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL21_ATCK_SNAPBACK,  PL21_SET_SPEC,
                             PL21_SP_SNAPBACK, {25.0f, 188.57143f}, 0.0f,
                             SNAP_COLOR};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL21_SET_CMD, PL21_CMD_TAUNT,
                               TAUNT_FLOOR | TAUNT_END_CLR};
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

static void hop_kick_move(PlayerWork* p);
static void slide_move(PlayerWork* p);

/* The command normals: forward with the heavy punch; forward with the heavy kick (the slide),
   back with it (the hop kick; forward first, so both held slide); down with the light jump
   kick. */
enum { LV_FWD_HP, LV_SLIDE, LV_HOP, LV_JUMP_DOWN_LK };
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     0,
     2,
     C_F,
     {PL21_SET_STAND_P, PL21_STAND_P_FWD, PL21_ATCK_STAND_P_FWD, HP_TBL, 0, 0, nullptr}},
    {NML_STAND,
     1,
     2,
     C_F,
     {PL21_SET_STAND_K, PL21_STAND_K_SLIDE, PL21_ATCK_SLIDE, HK_TBL, 2, 0, slide_move}},
    {NML_STAND,
     1,
     2,
     C_B,
     {PL21_SET_STAND_K, PL21_STAND_K_HOP, PL21_ATCK_HOP, HK_TBL, 1, 0, hop_kick_move}},
    {NML_JUMP,
     1,
     0,
     C_D,
     {PL21_SET_JUMP_K, PL21_JUMP_K_DOWN, PL21_ATCK_JUMP_K_DOWN, LK_TBL, 0, 0, nullptr}},
};
/* The table form; the jump kicks are numbers 3-5 of their set. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 s = 0; s < 3; s++) t.row[NML_JUMP][1][s].no = static_cast<u8>(PL21_JUMP_K + s);
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {PL21_SET_CMD, PL21_CMD_UPPER, PL21_ATCK_UPPER, 22, 5, 1};

/* The back dash: a low hop back once its take-off flag clears, the landing sliding on (with
   smoke) only on the frames its flag marks. */
static const ChrHop noki = {
    -15.833333f,   0.625f, 5.0f,           -0.8333333f,   HOP_START_HELD, 0,
    HOP_KEEP_ANIM, 0,      HOP_LAND_SLIDE, PL21_SET_DASH, PL21_NOKI_LAND, HOP_NO_DUST};

/* Win poses of set 19: a knock-out at random; by param the loss (and the loss by a knock-out),
   the win on time and the draw. */
static const u8 win_ko_tbl[4] = {0, 1, 2, 3};
static const u8 win_tbl[5] = {0, 4, 3, 4, 5};
static const ChrWin win = {PL21_SET_WIN, win_ko_tbl, 4, win_tbl, 5};

/* By assist_type: the team super and combined super's move; the assist's and the variable
   counter's, heavy. */
static const ChrTeam team = {{SP_BREAK, SP_JUSTICE, SP_BREAK}, {SP_SONIC, SP_SMR, SP_SONIC}};
static const ChrTeam team_zero = {{SP_BREAK, SP_JUSTICE, SP_BREAK}, {SP_SONIC, SP_SMR, SP_SMR}};

static const ChrTKick t_kick = {26.666666f,   0.0f,
                                -0.5357143f,  PL21_ATCK_T_KICK,
                                PL21_SET_CMD, PL21_CMD_T_KICK,
                                PL21_SET_CMD, PL21_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST | TK_LAND_MOVE_FIRST,
                                0.0f,         102.85714f};

static void sp_sonic(PlayerWork* p);
static void sp_smr(PlayerWork* p);
static void sp_break(PlayerWork* p);
static void sp_justice(PlayerWork* p);
static void sp_blitz(PlayerWork* p);
static void sp_moonsault(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

/* By sp_no; the numbers no check gives play the sonic. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_sonic,     /*  0 */
    sp_smr,       /*  1 */
    sp_break,     /*  2 */
    sp_justice,   /*  3 */
    sp_blitz,     /*  4 */
    sp_sonic,     /*  5 */
    sp_moonsault, /*  6 */
    sp_chouhatsu, /*  7 */
    sp_sonic,     /*  8 */
    sp_sonic,     /*  9 */
    sp_sonic,     /* 10 */
    sp_snapback,  /* 11 */
};

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl21_main(PlayerWork*)
{
    return 0;
}

static s32 pl21_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* The table's start; the slide starts forward at its own speed, and a super jump's attack
   takes its button's count as a normal jump's does. */
static s32 pl21_atck_set(PlayerWork* p)
{
    chr_atck_set(p, &nml_tbl);
    if (p->atck_type == 0 || p->atck_type == 3) {
        if (chr_nml_row(p, &nml_tbl) == &nml_lever[LV_SLIDE].nml) {
            p->spd[0] = chr_fwd(p, 6.6666665f);
            p->acc[0] = 0.0f;
        }
    } else if (p->atck_type == 2) {
        const u8 mask = p->atck_kick ? 0xF0 : 0x0F;
        if (p->air_atck & mask) p->air_atck = static_cast<u8>(p->air_atck - (mask & 0x11));
    }
    return 0;
}

static s32 pl21_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The back hop kick (routine byte 3): the take-off on its flag, a hop whose frames hold while
   flagged, landed by its own floor test, then the landing to its end. */
static void hop_kick_move(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case 0:
        if (!chr_wait_flag(p, pl_char_move(p))) return;
        p->routine_no[3] = 1;
        p->spd[0] = chr_fwd(p, 5.0f);
        p->acc[0] = 0.0f;
        p->spd[1] = 8.571428f;
        p->acc[1] = -1.0044643f;
        return;
    case 1:
        if (!p->frame.flag) pl_char_move(p);
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[3] = 2;
        p->pos[1] = p->floor_y;
        p->sjump = 0;
        p->land_cnt = 0;
        chr_speeds_clr(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

/* The forward slide stops dead on its first flagged frame (the flag left for the frame). */
static void slide_move(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    if (p->routine_no[2] == 2 && p->frame.flag) {
        p->routine_no[2] = 0;
        p->spd[0] = 0.0f;
    }
}

/* The dash: held while its take-off flag is set, a run with smoke to its animation's end,
   then a stop of its own animation. */
typedef void DashFn(PlayerWork* p);
static void dash_init(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = 1;
    p->spd[0] = chr_fwd(p, 15.833333f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
    p->spd[1] = p->acc[1] = 0.0f;
}
static void dash_move(PlayerWork* p)
{
    chr_motion(p);
    const u8 moved = pl_char_move(p);
    pl_smoke_set(p);
    if (!(moved & 0x80)) return;
    p->routine_no[2] = 2;
    chr_speeds_clr(p);
    pl_char_set(p, PL21_SET_DASH, PL21_DASH_END);
}
static void dash_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static DashFn* const dash_jmp[] = {dash_init, dash_move, dash_end};
static void dash_out(PlayerWork* p)
{
    chr_stand_stop(p);
}
static s32 pl21_dash(PlayerWork* p)
{
    CHR_PICK(dash_jmp, p->routine_no[2], dash_out)(p);
    return 0;
}

static s32 pl21_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

static s32 pl21_appear(PlayerWork* p)
{
    return chr_appear(p, PL21_SET_APPEAR, 0);
}

/* A knock-out win keeps its pose in the timer. */
static s32 pl21_win(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    const s32 r = chr_win(p, &win);
    if (first && p->param == 0) p->timer = p->anim_no;
    return r;
}

static s32 pl21_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl21_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl21_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl21_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl21_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

/* An assist type of no row keeps the move and the strength it has. */
static s32 assist_on(PlayerWork* p, const ChrTeam* t)
{
    if (p->assist_type < 3) return chr_sp_assist(p, t);
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}
static s32 pl21_sp_assist(PlayerWork* p)
{
    return assist_on(p, &team);
}
static s32 pl21_sp_zero(PlayerWork* p)
{
    return assist_on(p, &team_zero);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 137.14285f},
};
/* The contact offsets forward (negated: the engine adds them for facing 0). */
static const ChrStdCatchSet catch_sets[TH_KINDS] = {
    {5, PL21_SET_THROW, PL21_TH_P, CS_GAUGE, {-33.333332f, 195.0f}, {0.0f, 0.0f}},
    {5, PL21_SET_THROW, PL21_TH_K, CS_GAUGE, {80.0f, 184.28571f}, {0.0f, 0.0f}},
    {5, PL21_SET_THROW, PL21_TH_AIR, CS_GAUGE, {23.333332f, 229.28571f}, {0.0f, 0.0f}},
};

static void nml_p_catch(PlayerWork* p);
static void nml_k_catch(PlayerWork* p);
static void jump_p_catch(PlayerWork* p);
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_p_catch};
static const ChrStdThrow throw_tbl = {throw_cks,  sizeof throw_cks / sizeof throw_cks[0],
                                      catch_sets, TH_KINDS,
                                      catch_jmp,  TH_KINDS,
                                      nullptr,    0};

/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl21_catch_ck(PlayerWork* p)
{
    return std_catch_ck(p, &throw_tbl);
}

/* The victim faces the thrower; a punch throw with back held turns the thrower round, the
   victim taking its old facing. */
static void pl21_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind < TH_KINDS) {
        v->face = static_cast<u8>(p->face ^ 1);
        if (kind == TH_P && (p->dir & 1)) {
            v->face = p->face;
            chr_turn(p);
        }
        v->facing = static_cast<s16>(v->face);
    }
    std_catch_set(p, v, &throw_tbl);
}

/* A hit of the throw: its attack on the victim and the mark; a victim already released takes
   none (a release flagged before the hit lets it go unhit). */
static void throw_hit(PlayerWork* p, PlayerWork* v, u8 atck)
{
    static const f32 mark[2] = {-53.333332f, 68.571426f};
    if (v->throw_kind) return;
    chr_catch_blow(p, v, atck, CATCH_BLOW_LINK_KEPT);
    hit_mark_set(p, mark, 1);
}

/* The punch throw: the slam on the flag. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (chr_play_stand(p) || !chr_sig(p)) return;
    chr_throw_mark(p, v, 11, PL21_ATCK_THROW_P);
    scr_excep_set(p, 0, 0);
    catch_se_req(p);
}

/* The kick throw: a hit on a second signal, the release on a first. */
static void nml_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (chr_play_stand(p)) return;
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f > 0) {
        p->frame.flag = 0;
        chr_throw_mark(p, v, 1, PL21_ATCK_THROW_K);
        scr_excep_set(p, 0, 0);
    } else if (f < 0) {
        p->frame.flag = 0;
        throw_hit(p, v, PL21_ATCK_THROW_K_HIT);
        pl_voice_req(p, 3);
        pl_se_req(p, 0);
    }
}

/* The air throw: the fall with the jump's speeds (the frames held while flagged, a voice low
   over the floor), the landing, then the throw's hit and release. */
static void jump_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    if (p->routine_no[2] == 0) {
        chr_motion(p);
        if (!p->frame.flag) pl_char_move(p);
        if (p->pos[1] <= 342.85712f && p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            pl_voice_req(p, 5);
        }
        if (p->pos[1] > p->floor_y) return;
        p->routine_no[2] = 1;
        pl_char_set(p, PL21_SET_THROW, PL21_TH_AIR_LAND);
        catch_se_req(p);
        return;
    }
    if (chr_play_stand(p)) return;
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f > 0) {
        p->frame.flag = 0;
        chr_throw_mark(p, v, 1, PL21_ATCK_THROW_AIR);
    } else if (f < 0) {
        p->frame.flag = 0;
        throw_hit(p, v, PL21_ATCK_THROW_AIR_HIT);
    }
}

static s32 pl21_catch(PlayerWork* p)
{
    return std_catch(p, &throw_tbl);
}

static void pl21_hold(PlayerWork* p, PlayerWork* v)
{
    chr_hold(p, v);
}

/* ---- special moves -------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* The overlay number of the frame shown (frame byte 17). */
static u8 ovl(const PlayerWork* p)
{
    return static_cast<u8>(p->frame.hold[1]);
}
static void ovl_clr(PlayerWork* p, u8 bits)
{
    p->frame.hold[1] = static_cast<s8>(ovl(p) & ~bits);
}
/* The release bit: taken (cleared) when it is set. */
static bool ovl_shot(PlayerWork* p)
{
    if (!(ovl(p) & PL21_OVL_SHOT)) return false;
    ovl_clr(p, PL21_OVL_SHOT);
    return true;
}
/* The speed has turned backward. */
static bool backward(const PlayerWork* p)
{
    return p->face ? p->spd[0] < 0.0f : p->spd[0] > 0.0f;
}
/* The start of the standing specials and hypers: facing the opponent, on the floor. */
static void stand_start(PlayerWork* p)
{
    pl_dir_set(p);
    chr_land(p, 0, LAND_BARE);
}
/* The landings that play to their end and stand. */
static void land_stand(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}

/* The sonic (sp 0 and the numbers no check gives): its layer at the start, its shot on each
   release bit, a recovery after the throw. */
static void sonic_init(PlayerWork* p, Local*)
{
    p->routine_no[2] = 1;
    chr_arm(p, PL21_ATCK_SONIC);
    pl_gauge_add(p, 5);
    stand_start(p);
    chr_speeds_clr(p);
    pl_voice_req(p, 21);
    shl21_00_set(p, V_LAYER_SONIC, 0);
    pl_sp_ef_set(p);
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_SONIC);
}
static void sonic_move(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 2;
        pl_char_set(p, PL21_SET_SPEC, PL21_SP_SONIC_END);
        return;
    }
    if (!ovl_shot(p)) return;
    pl_voice_req(p, 30);
    shl21_00_set(p, V_SONIC, 0);
}
static PhaseFn* const sonic_jmp[] = {sonic_init, sonic_move, land_stand};
static void sp_sonic(PlayerWork* p)
{
    CHR_PICK(sonic_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The smr: a charged rising kick that launches its shot at the release bit (the animation's
   end stands for it), re-arms on the rise's flags and holds its frame while bit 7 is set. As
   a variable counter it arms the counter's attacks and adds no gauge. */
struct Rise3 {
    f32 spd_x, spd_y, acc_y;
};
static const Rise3 smr_spd[2] = {
    {4.1666665f, 19.285713f, -1.0714285f}, /* light */
    {5.0f, 27.857141f, -1.0714285f},       /* heavy */
};
static bool counter(const PlayerWork* p)
{
    return p->team_move == 3;
}
static void smr_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = 1;
    if (counter(p)) {
        chr_arm(p, PL21_ATCK_SMR_COUNTER);
    } else {
        chr_arm(p, static_cast<u8>(PL21_ATCK_SMR + 2 * lv));
        pl_gauge_add(p, 10);
    }
    stand_start(p);
    const Rise3& s = smr_spd[lv];
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->spd[1] = s.spd_y;
    p->acc[1] = s.acc_y;
    p->acc[0] = 0.0f;
    shl21_00_set(p, V_LAYER_SMR, 0);
    pl_sp_ef_set(p);
    pl_char_set(p, PL21_SET_SPEC, static_cast<u8>(PL21_SP_SMR + 2 * lv));
}
static void smr_start(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    if (!(ovl(p) & PL21_OVL_SHOT) && !(moved & 0x80)) return;
    p->routine_no[2] = 2;
    pl_air_set(p);
    shl21_00_set(p, V_SMR, 0);
}
static void smr_jump(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!(ovl(p) & PL21_OVL_HOLD)) {
        pl_char_move(p);
        if (chr_sig(p)) chr_arm(p, counter(p) ? PL21_ATCK_SMR_COUNTER + 1 : PL21_ATCK_SMR_AGAIN);
    }
    if (!(p->spd[1] < 0.0f)) return;
    p->routine_no[2] = 3;
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_SMR_FALL);
}
/* The fall of the smr and the justice, its frame held while bit 7 is set, to the landing. */
static bool hold_fall(PlayerWork* p)
{
    chr_motion(p);
    if (!(ovl(p) & PL21_OVL_HOLD)) pl_char_move(p);
    if (p->pos[1] > p->floor_y) return false;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    return true;
}
static void smr_fall(PlayerWork* p, Local*)
{
    if (!hold_fall(p)) return;
    pl_land_ef_set(p);
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_SMR_LAND);
}
static PhaseFn* const smr_jmp[] = {
    smr_init,   /* 0 */
    smr_start,  /* 1 */
    smr_jump,   /* 2 */
    smr_fall,   /* 3 */
    land_stand, /* 4 */
};
static void sp_smr(PlayerWork* p)
{
    CHR_PICK(smr_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The moonsault: an air flip kick that hangs on its flagged frames, never lands by itself and
   re-arms on each frame parameter; its end returns to the jump. */
struct Flip {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const Flip moonsault_spd[2] = {
    {6.6666665f, 0.0f, 0.0f, -2.142857f}, /* light */
    {13.333333f, 0.0f, 0.0f, -2.142857f}, /* heavy */
};
static void moonsault_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = 1;
    chr_arm(p, static_cast<u8>(PL21_ATCK_MOONSAULT + 2 * lv));
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    p->posture = 2;
    const Flip& s = moonsault_spd[lv];
    p->spd[0] = chr_fwd(p, s.spd_x);
    p->acc[0] = chr_fwd(p, s.acc_x);
    p->spd[1] = s.spd_y;
    p->acc[1] = s.acc_y;
    shl21_00_set(p, V_LAYER_MOONSAULT, 0);
    pl_char_set(p, PL21_SET_SPEC, static_cast<u8>(PL21_SP_MOONSAULT + 2 * lv));
}
static void moonsault_move(PlayerWork* p, Local*)
{
    if (!p->frame.flag) {
        chr_motion_floor(p);
        if (backward(p)) p->spd[0] = p->acc[0] = 0.0f;
    }
    if (pl_char_move(p) & 0x80) {
        p->spd[0] = p->acc[0] = 0.0f;
        pl_jump_ret(p);
        return;
    }
    if (!p->frame.trigger) return;
    p->frame.trigger = 0;
    chr_arm(p, PL21_ATCK_MOONSAULT_AGAIN);
}
static PhaseFn* const moonsault_jmp[] = {moonsault_init, moonsault_move};
static void sp_moonsault(PlayerWork* p)
{
    CHR_PICK(moonsault_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos --------------------------------------------------------------------------- */

/* The wait of every hyper: the window and the mark kept, a delayed hyper's world frozen; the
   first flag (or the animation's end) starts the freeze at the move's offset (forward, y),
   paying one level; a start that made nothing ends the move. */
static void hyper_wait(PlayerWork* p, f32 fwd, f32 y)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -fwd, y, 1);
}

/* The break: the starting strike, then repeated strikes while the count lasts (two, and one
   more for each 8 taken from a budget of 14 rapid presses), each in the next of four
   patterns with its layer, three shots on each release bit, and the closing strike. The
   object timer is the pattern, the counter the repeats left; at most BREAK_REPEAT_MAX
   repeats, whatever the marks. */
static const u8 break_char[8] = {7, 8, 9, 10, 11, 12, 13, 14};
enum { BREAK_REPEAT_MAX = 8 };
static void break_shot(PlayerWork* p, u8 strike)
{
    const u8 pattern = static_cast<u8>(p->timer & 3);
    shl21_00_set(p, static_cast<u8>(V_LAYER_BREAK + pattern), 0);
    pl_char_set(p, PL21_SET_SPEC, break_char[strike + 2 * pattern]);
}
static void break_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    chr_arm(p, PL21_ATCK_BREAK);
    stand_start(p);
    chr_speeds_clr(p);
    p->timer = 0;
    p->timer2 = 2;
    p->routine_no[3] = 0;
    l->presses = 14;
    pl_sp_ef_set(p);
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_BREAK);
}
static void break_wait(PlayerWork* p, Local*)
{
    hyper_wait(p, 88.333328f, 162.85715f);
}
static void break_move(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (l->presses) {
        const bool press = sw_renda_ck(p) != 0;
        if (press || p->team_move == 4 || p->team_move == 5) {
            if (--l->presses % 8 == 0) p->timer2++;
        }
    }
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 3;
        chr_hyper_close(p);
        break_shot(p, 1);
        return;
    }
    if (ovl_shot(p)) {
        pl_voice_req(p, 30);
        for (u8 k = 0; k < 3; k++) shl21_00_set(p, V_BREAK, k);
    }
    const u8 m = ovl(p);
    if (m != PL21_OVL_REPEAT && m != PL21_OVL_AGAIN) return;
    /* Routine byte 3 counts the repeats: marks that repeat whatever the count still end the
       move after BREAK_REPEAT_MAX. */
    if (p->routine_no[3] < BREAK_REPEAT_MAX && (m == PL21_OVL_REPEAT || p->timer2 > 0)) {
        p->routine_no[3]++;
        /* A repeat whatever the count takes none below 0. */
        if (p->timer2 > 0) p->timer2--;
        p->timer = static_cast<s16>((p->timer + 1) & 3);
        break_shot(p, 0);
    } else {
        p->frame.hold[1] = static_cast<s8>(PL21_OVL_DONE);
    }
}
static PhaseFn* const break_jmp[] = {
    break_init, /* 0 */
    break_wait, /* 1 */
    break_move, /* 2 */
    land_stand, /* 3 */
};
static void sp_break(PlayerWork* p)
{
    CHR_PICK(break_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The justice: two advancing strikes (x steps only on the release bit's frames), a rising
   strike, the leap and the fall. Each flagged frame counts a connection and re-arms the
   attack its flag names while the strike has made fewer than three; justice shots on the
   frame parameters. The object timer counts the connections. */
static const u8 justice_atck[8] = {55, 55, 55, 55, 56, 56, 56, 0};
static void justice_hit(PlayerWork* p)
{
    const u8 flag = p->frame.flag;
    if (!flag) return;
    if (p->hit_flag) p->timer++;
    if (p->timer > 2) return;
    /* A flag past the table's eight arms nothing. */
    if (const u8* a = CHR_ROW_OR_NONE(justice_atck, flag >> 1u)) chr_arm(p, *a);
}
static void justice_strike(PlayerWork* p, u8 atck)
{
    chr_arm(p, atck);
    p->timer = 0;
}
static void justice_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    chr_arm(p, PL21_ATCK_JUSTICE);
    stand_start(p);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->timer = 0;
    p->spd[0] = chr_fwd(p, 8.333333f);
    pl_sp_ef_set(p);
    shl21_00_set(p, V_LAYER_SMR, 0);
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_JUSTICE);
}
static void justice_wait(PlayerWork* p, Local*)
{
    hyper_wait(p, -6.6666665f, 126.42857f);
}
static void justice_move(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        if (p->routine_no[2] == 2) {
            p->routine_no[2] = 3;
            justice_strike(p, PL21_ATCK_JUSTICE);
            p->spd[0] = chr_fwd(p, 8.333333f);
            shl21_00_set(p, V_LAYER_SMR, 0);
            pl_char_set(p, PL21_SET_SPEC, PL21_SP_JUSTICE + 1);
        } else {
            p->routine_no[2] = 4;
            justice_strike(p, PL21_ATCK_JUSTICE_UP);
            p->spd[0] = chr_fwd(p, 26.666666f);
            p->acc[0] = chr_fwd(p, -1.25f);
            p->spd[1] = 34.285713f;
            p->acc[1] = -1.0714285f;
            shl21_00_set(p, V_JUSTICE, 0);
            pl_char_set(p, PL21_SET_SPEC, PL21_SP_JUSTICE_UP);
        }
        return;
    }
    justice_hit(p);
    if (ovl(p) & PL21_OVL_SHOT) p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    chr_motion_y(p);
    if (p->frame.trigger) {
        p->frame.trigger = 0;
        shl21_00_set(p, V_JUSTICE, 0);
    }
}
/* The rising strike leaves the floor on the release bit (or the animation's end). */
static void justice_up(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    justice_hit(p);
    if (!(ovl(p) & PL21_OVL_SHOT) && !(moved & 0x80)) return;
    p->routine_no[2] = 5;
    p->posture = 2;
    shl21_00_set(p, V_JUSTICE, 0);
}
static void justice_air(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    if (backward(p)) p->spd[0] = p->acc[0] = 0.0f;
    if (!(ovl(p) & PL21_OVL_HOLD)) {
        pl_char_move(p);
        justice_hit(p);
    }
    if (!(p->spd[1] < 0.0f)) return;
    p->routine_no[2] = 6;
    chr_hyper_close(p);
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_SMR_FALL);
}
static void justice_fall(PlayerWork* p, Local*)
{
    if (!hold_fall(p)) return;
    chr_speeds_clr(p);
    pl_land_ef_set(p);
    pl_char_set(p, PL21_SET_SPEC, PL21_SP_SMR_LAND);
}
static PhaseFn* const justice_jmp[] = {
    justice_init, /* 0 */
    justice_wait, /* 1 */
    justice_move, /* 2 the first strike */
    justice_move, /* 3 the second */
    justice_up,   /* 4 */
    justice_air,  /* 5 */
    justice_fall, /* 6 */
    land_stand,   /* 7 */
};
static void sp_justice(PlayerWork* p)
{
    CHR_PICK(justice_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The blitz: a timed dash whose contact, taken as a grab, puts the victim in front for a
   combo of the frame parameters' attacks and a leap; the combo ends at once when the
   opponent's point changes character. A missed dash keeps the hyper's fields as they are
   through its recovery. */
static void blitz_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = 1;
    chr_arm(p, PL21_ATCK_BLITZ);
    pl_dir_set(p);
    chr_land(p, 0, LAND_STOP);
    const PlayerWork* o = p->opp;
    l->blitz_opp = o ? o->kind : 0xFF;
    p->timer = 16;
    p->spd[0] = chr_fwd(p, 20.0f);
    pl_sp_ef_set(p);
    shl21_00_set(p, V_LAYER_BLITZ, 0);
    pl_char_set(p, PL21_SET_BLITZ, PL21_BZ_DASH);
}
static void blitz_wait(PlayerWork* p, Local*)
{
    hyper_wait(p, 31.666666f, 162.85715f);
}
static void blitz_miss(PlayerWork* p)
{
    p->routine_no[2] = 4;
    p->spd[0] *= 0.125f;
    pl_char_set(p, PL21_SET_BLITZ, PL21_BZ_MISS);
}
static void blitz_dash(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    if (!p->hit_flag) {
        if (--p->timer <= 0) blitz_miss(p);
        return;
    }
    if (!pl_sp_catch_ck(p)) {
        p->timer = 0;
        blitz_miss(p);
        return;
    }
    p->routine_no[2] = 3;
    p->routine_no[3] = 0;
    const HitWork* h = hit_w(p);
    if (PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr) {
        v->pos[0] = p->pos[0] + chr_fwd(p, 100.0f);
        v->pos[1] = p->pos[1];
        v->posture = 0;
    }
    p->spd[0] *= 0.125f;
    pl_char_set(p, PL21_SET_BLITZ, PL21_BZ_COMBO);
}
static void blitz_catch(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    const PlayerWork* o = p->opp;
    if (!o || o->kind != l->blitz_opp) {
        chr_stand_stop(p);
        return;
    }
    chr_motion(p);
    if (p->routine_no[3] == 0) {
        if (chr_wait_flag(p, pl_char_move(p))) {
            p->routine_no[3] = 1;
            p->spd[0] *= 0.25f;
            p->spd[1] = 17.142857f;
            p->acc[1] = -2.142857f;
        }
    } else {
        if (!p->frame.flag) pl_char_move(p);
        if (p->pos[1] <= p->floor_y) {
            p->routine_no[2] = 4;
            chr_land(p, 0, LAND_BARE);
            chr_hyper_close(p);
            chr_speeds_clr(p);
            pl_land_ef_set(p);
            pl_char_set(p, PL21_SET_JUMP, PL21_JUMP_LAND);
            return;
        }
    }
    chr_trigger_arm(p, 0);
}
static void blitz_end(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static PhaseFn* const blitz_jmp[] = {
    blitz_init,  /* 0 */
    blitz_wait,  /* 1 */
    blitz_dash,  /* 2 */
    blitz_catch, /* 3 */
    blitz_end,   /* 4 */
};
static void sp_blitz(PlayerWork* p)
{
    CHR_PICK(blitz_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}
} /* namespace pl21 */

void pl21_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl21::pl21_tbl);
}
} /* namespace GAME_NS */
