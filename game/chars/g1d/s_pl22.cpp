/* Character 0x22's move file: its handler table and hooks, its commands in each mode and the
   order it checks them in, its tables, the ordinary moves, the throws, then its special moves
   in their special-move order. The fighter has two modes, which the dark hyper toggles: the
   dark mode changes the motions of its specials, opens the teleports and the grab hyper,
   changes two hypers, its dashes and its shots, and switches off the shot armour of its
   rising rush. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g1d/pl1e_shungoku.h"
#include "game/chars/g1d/pl22.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
namespace pl22 {
static s32 pl22_main(PlayerWork* p);
static s32 pl22_com_ck(PlayerWork* p);
static s32 pl22_atck_set(PlayerWork* p);
static s32 pl22_atck(PlayerWork* p);
static s32 pl22_dash(PlayerWork* p);
static s32 pl22_noki(PlayerWork* p);
static s32 pl22_appear(PlayerWork* p);
static s32 pl22_win(PlayerWork* p);
static s32 pl22_sp_atck(PlayerWork* p);
static PlayerWork* pl22_catch_ck(PlayerWork* p);
static void pl22_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl22_catch(PlayerWork* p);
static void pl22_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl22_delay_ck(PlayerWork* p);
static s32 pl22_t_kick(PlayerWork* p);
static s32 pl22_upper(PlayerWork* p);
static s32 pl22_sp_unison(PlayerWork* p);
static s32 pl22_sp_gattai(PlayerWork* p);
static s32 pl22_sp_assist(PlayerWork* p);
} /* namespace pl22 */

static PlTblFn* const pl22_tbl[PLT_USED] = {
    PLT_FN(pl22::pl22_main),      /*  0 */
    PLT_FN(pl22::pl22_com_ck),    /*  1 */
    PLT_FN(pl22::pl22_atck_set),  /*  2 */
    PLT_FN(pl22::pl22_atck),      /*  3 */
    PLT_FN(pl22::pl22_dash),      /*  4 */
    PLT_FN(pl22::pl22_noki),      /*  5 */
    PLT_FN(pl22::pl22_appear),    /*  6 */
    PLT_FN(pl22::pl22_win),       /*  7 */
    PLT_FN(pl22::pl22_sp_atck),   /*  8 */
    PLT_FN(pl22::pl22_catch_ck),  /*  9 */
    PLT_FN(pl22::pl22_catch_set), /* 10 */
    PLT_FN(pl22::pl22_catch),     /* 11 */
    PLT_FN(pl22::pl22_hold),      /* 12 */
    PLT_FN(pl22::pl22_delay_ck),  /* 13 */
    PLT_FN(pl22::pl22_t_kick),    /* 14 */
    PLT_FN(pl22::pl22_upper),     /* 15 */
    PLT_FN(pl22::pl22_sp_unison), /* 16 */
    PLT_FN(pl22::pl22_sp_gattai), /* 17 */
    PLT_FN(pl22::pl22_sp_assist), /* 18 pl22_sp_assist */
    PLT_FN(pl22::pl22_sp_assist), /* 19 pl22_sp_zero: the same */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23: the engine zeroes the local area */
    PLT_FN(pl22_armor_ck),        /* 24 */
    PLT_FN(pl22_dash_set),        /* 25 */
    PLT_FN(pl22_noki_set),        /* 26 */
    nullptr,                      /* 27 */
};

namespace pl22 {
/* ---- commands ------------------------------------------------------------------------------ */
static constexpr auto com_shouou = com_nml(3, 0, SP_SHOUOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_jshouou = com_nml(3, 0, SP_JSHOUOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_hadou = com_nml(3, 0, SP_HADOU, {C_D, C_DB, C_B, C_P});
static constexpr auto com_jhadou = com_nml(3, 0, SP_JHADOU, {C_D, C_DB, C_B, C_P});
static constexpr auto com_shunpu = com_nml(3, 0, SP_SHUNPU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_jshunpu = com_nml(3, 0, SP_JSHUNPU, {C_D, C_DB, C_B, C_K});
static constexpr u16 HYPER = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_midare = com_nml(3, HYPER, SP_MIDARE, {C_D, C_DF, C_F, C_P});
static constexpr auto com_shinkuu = com_nml(3, HYPER, SP_SHINKUU, {C_D, C_DB, C_B, C_P});
static constexpr auto com_haru = com_nml(3, HYPER, SP_HARU, {C_D, C_DB, C_B, C_K});
static constexpr auto com_dark =
    com_nml(3, COM_GROUND | COM_HYPER, SP_DARK, {C_B, C_D, C_DB, C_LK});
static constexpr auto com_dshouou = com_nml(3, 0, SP_SHOUOU, {C_F, C_D, C_DF, C_P});
static constexpr auto com_djshouou = com_nml(3, 0, SP_JSHOUOU, {C_F, C_D, C_DF, C_P});
static constexpr auto com_dhadou = com_nml(3, 0, SP_HADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_djhadou = com_nml(3, 0, SP_JHADOU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_dmidare = com_nml(3, HYPER, SP_MIDARE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_dshinkuu = com_nml(3, HYPER, SP_DSHINKUU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_ashura_f =
    com_nml(3, COM_GROUND, SP_ASHURA_F, {C_F, C_D, C_DF, u16(C_P | C_K)});
static constexpr auto com_ashura_b =
    com_nml(3, COM_GROUND, SP_ASHURA_B, {C_B, C_D, C_DB, u16(C_P | C_K)});
/* Light punch, light punch, forward, light kick, then heavy punch. */
static constexpr auto com_shungoku =
    com_seq(4, COM_GROUND | COM_HYPER, SP_SHUNGOKU, {C_LP, C_LP, C_F, C_LK, C_HP});
static_assert(sizeof com_shungoku == 18 && sizeof com_hadou == 16);
enum {
    ST_MIDARE = 0,
    ST_SHINKUU = 1,
    ST_HARU = 2,
    ST_SHOUOU = 3,
    ST_HADOU = 4,
    ST_SHUNPU = 5,
    ST_ASHURA_F = 6,
    ST_ASHURA_B = 7,
    ST_SHUNGOKU = 8,
    ST_DARK = 9,
};

/* A special's ground definition and the air one a CPU in the air names (a player's motion is
   the same in both, the CPU's move number differs). */
struct ComPair {
    const void* ground;
    const void* air;
};
static s32 pair_ck(PlayerWork* p, const u8* com, ComState* st)
{
    const ComPair* c = reinterpret_cast<const ComPair*>(com);
    return com_nml_ck(p, static_cast<const u8*>((p->cpu && p->posture == 2) ? c->air : c->ground),
                      st);
}
static constexpr ComPair shouou_pair = {&com_shouou, &com_jshouou};
static constexpr ComPair hadou_pair = {&com_hadou, &com_jhadou};
static constexpr ComPair shunpu_pair = {&com_shunpu, &com_jshunpu};
static constexpr ComPair dshouou_pair = {&com_dshouou, &com_djshouou};
static constexpr ComPair dhadou_pair = {&com_dhadou, &com_djhadou};

/* The dark hyper clears the states of the motions it shares its buttons' time with, so that a
   motion begun in one mode does not finish in the other. */
static s32 dark_cond(PlayerWork* p)
{
    for (u8 st : {ST_SHINKUU, ST_SHOUOU, ST_HADOU}) memset(pl_com_st(p, st), 0, sizeof(ComState));
    return CK_GO;
}
/* A teleport needs two punches or two kicks that changed together. A CPU's request stands
   for the buttons, which its pad words do not hold. */
static s32 ashura_cond(PlayerWork* p)
{
    if (p->cpu || sw_on_ck(p, C_P, nullptr) || sw_on_ck(p, C_K, nullptr)) return CK_GO;
    return CK_REFUSE;
}

#define ROW(ck, def, st, sp, air, act, gauge, rule, cond)                                          \
    {                                                                                              \
        ck, def, st, sp, air, act, gauge, rule, cond                                               \
    }
static constexpr ChrComRow dark_row =
    ROW(com_nml_ck, &com_dark, ST_DARK, SP_DARK, SP_DARK, ACT_HYPER, 3, 0, dark_cond);
static constexpr ChrComRow haru_row =
    ROW(com_nml_ck, &com_haru, ST_HARU, SP_HARU, SP_HARU, ACT_HYPER, 1, ROW_SW_SET, nullptr);
static constexpr ChrComRow shunpu_row =
    ROW(pair_ck, &shunpu_pair, ST_SHUNPU, SP_SHUNPU, SP_JSHUNPU, ACT_SPECIAL, 0,
        ROW_ONCE_ANY_JUMP | ROW_SW_SET, nullptr);
static constexpr ChrComRow shungoku_row =
    ROW(com_seq_ck, &com_shungoku, ST_SHUNGOKU, SP_SHUNGOKU, SP_SHUNGOKU, ACT_HYPER, 3, 0, nullptr);

/* By mode: the rows in their order (dark: the grab and the teleports first). */
static const ChrComRow nml_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    dark_row,
    ROW(com_nml_ck, &com_midare, ST_MIDARE, SP_MIDARE, SP_MIDARE, ACT_HYPER, 1, ROW_SW_SET,
        nullptr),
    ROW(com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, ROW_SW_SET,
        nullptr),
    haru_row,
    ROW(pair_ck, &shouou_pair, ST_SHOUOU, SP_SHOUOU, SP_JSHOUOU, ACT_SPECIAL, 0,
        ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr),
    ROW(pair_ck, &hadou_pair, ST_HADOU, SP_HADOU, SP_JHADOU, ACT_SPECIAL, 0,
        ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr),
    shunpu_row,
};
static const ChrComRow dark_rows[] = {
    shungoku_row,
    ROW(com_nml_ck, &com_ashura_f, ST_ASHURA_F, SP_ASHURA_F, SP_ASHURA_F, ACT_HYPER, 0, ROW_SW_SET,
        ashura_cond),
    ROW(com_nml_ck, &com_ashura_b, ST_ASHURA_B, SP_ASHURA_B, SP_ASHURA_B, ACT_HYPER, 0, ROW_SW_SET,
        ashura_cond),
    dark_row,
    ROW(com_nml_ck, &com_dmidare, ST_MIDARE, SP_MIDARE, SP_MIDARE, ACT_HYPER, 1, ROW_SW_SET,
        nullptr),
    ROW(com_nml_ck, &com_dshinkuu, ST_SHINKUU, SP_DSHINKUU, SP_DSHINKUU, ACT_HYPER, 1, ROW_SW_SET,
        nullptr),
    haru_row,
    ROW(pair_ck, &dshouou_pair, ST_SHOUOU, SP_SHOUOU, SP_JSHOUOU, ACT_SPECIAL, 0,
        ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr),
    ROW(pair_ck, &dhadou_pair, ST_HADOU, SP_HADOU, SP_JHADOU, ACT_SPECIAL, 0,
        ROW_ONCE_A_JUMP | ROW_SW_SET, nullptr),
    shunpu_row,
};

/* Offered while the point's hyper runs, by mode: the first that matches. */
static const ChrComRow nml_delay_rows[] = {
    ROW(com_nml_ck, &com_midare, ST_MIDARE, SP_MIDARE, SP_MIDARE, ACT_HYPER, 1, 0, nullptr),
    ROW(com_nml_ck, &com_shinkuu, ST_SHINKUU, SP_SHINKUU, SP_SHINKUU, ACT_HYPER, 1, 0, nullptr),
    ROW(com_nml_ck, &com_haru, ST_HARU, SP_HARU, SP_HARU, ACT_HYPER, 1, 0, nullptr),
};
static const ChrComRow dark_delay_rows[] = {
    ROW(com_nml_ck, &com_dmidare, ST_MIDARE, SP_MIDARE, SP_MIDARE, ACT_HYPER, 1, 0, nullptr),
    ROW(com_nml_ck, &com_dshinkuu, ST_SHINKUU, SP_DSHINKUU, SP_DSHINKUU, ACT_HYPER, 1, 0, nullptr),
    ROW(com_nml_ck, &com_haru, ST_HARU, SP_HARU, SP_HARU, ACT_HYPER, 1, 0, nullptr),
    ROW(com_seq_ck, &com_shungoku, ST_SHUNGOKU, SP_SHUNGOKU, SP_SHUNGOKU, ACT_HYPER, 3, 0, nullptr),
};
#undef ROW

static const ChrSnap snap = {
    .sp = SP_SNAPBACK,
    .atck = PL22_ATCK_SNAPBACK,
    .set = PL22_SET_SPEC,
    .no = PL22_SP_SNAPBACK,
    .ofs = {-45.0f, 137.14285f},
    .step = 0.0f,
    .rule = SNAP_COLOR | SNAP_END_FIRST,
    .flash_mask = 0xFF,
};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL22_SET_CMD, PL22_CMD_TAUNT};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList nml_list = {nml_rows, sizeof nml_rows / sizeof nml_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};
static const ChrComList dark_list = {dark_rows, sizeof dark_rows / sizeof dark_rows[0], com_tail,
                                     sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void nml_rehit(PlayerWork* p);

/* The forward heavy kick. */
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_STAND,
     1,
     2,
     C_F,
     {PL22_SET_STAND_K, PL22_FWD_HK, PL22_ATCK_FWD_HK, HK_TBL, 0, 0, nml_rehit}},
};
/* The table form; the ground attacks hit again on the attacks their frames name. The chains
   are the shared ones: a light attack goes on to a medium or heavy one, a medium one to a
   heavy one. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up);
    for (u8 st : {NML_STAND, NML_CROUCH})
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) t.row[st][k][s].move = nml_rehit;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper_p = {PL22_SET_CMD, PL22_CMD_UPPER_P, PL22_ATCK_UPPER_P, 22, 5, 1};
static const ChrUpper upper_k = {PL22_SET_CMD, PL22_CMD_UPPER_K, PL22_ATCK_UPPER_K, 21, 5, 0};

/* By assist_type and mode: the team super's and the combined super's move. */
static const ChrTeam team_nml = {{SP_HARU, SP_SHINKUU, SP_MIDARE}, {}};
static const ChrTeam team_dark = {{SP_HARU, SP_DSHINKUU, SP_MIDARE}, {}};
/* By assist_type: the assist's move. */
static const u8 assist_tbl[3] = {SP_SHOUOU, SP_HADOU, SP_SHUNPU};

static const ChrTKick t_kick = {
    26.666666f,      0.0f,         -0.4017857f,          PL22_ATCK_T_KICK, PL22_SET_CMD,
    PL22_CMD_T_KICK, PL22_SET_CMD, PL22_CMD_T_KICK_LAND, nullptr,          TK_DUST};

static void sp_shouou(PlayerWork* p);
static void sp_shunpu(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_hadou(PlayerWork* p);
static void sp_midare(PlayerWork* p);
static void sp_jhadou(PlayerWork* p);
static void sp_shinkuu(PlayerWork* p);
static void sp_dshinkuu(PlayerWork* p);
static void sp_jshunpu(PlayerWork* p);
static void sp_jshouou(PlayerWork* p);
static void sp_haru(PlayerWork* p);
static void sp_ashura_f(PlayerWork* p);
static void sp_shungoku(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_dark(PlayerWork* p);

/* By sp_no; the numbers no command gives stand at once. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_shouou,    /*  0 */
    sp_shunpu,    /*  1 */
    sp_chouhatsu, /*  2 */
    pl_stand_ret, /*  3 */
    pl_stand_ret, /*  4 */
    sp_hadou,     /*  5 */
    sp_midare,    /*  6 */
    sp_jhadou,    /*  7 */
    sp_shinkuu,   /*  8 */
    pl_stand_ret, /*  9 */
    pl_stand_ret, /* 10 */
    sp_dshinkuu,  /* 11 */
    sp_jshunpu,   /* 12 */
    sp_jshouou,   /* 13 */
    sp_haru,      /* 14 */
    pl_stand_ret, /* 15 */
    sp_ashura_f,  /* 16 */
    sp_ashura_f,  /* 17: backward */
    sp_shungoku,  /* 18 */
    sp_snapback,  /* 19 */
    sp_dark,      /* 20 */
};

/* ---- the handlers and hooks ---------------------------------------------------------------- */

/* The shot armour lives only inside the two rising rushes. */
static s32 pl22_main(PlayerWork* p)
{
    Local* l = local(p);
    if (!l->armor || dark(p)) return 0;
    const bool rush = p->routine_no[1] == 0 && p->act == ACT_SPECIAL &&
                      (p->sp_no == SP_SHOUOU || p->sp_no == SP_JSHOUOU);
    if (!rush) l->armor = 0;
    return 0;
}

static s32 pl22_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, dark(p) ? &dark_list : &nml_list);
}

static s32 pl22_atck_set(PlayerWork* p)
{
    const bool cmd = chr_nml_row(p, &nml_tbl) == &nml_lever[0].nml;
    chr_atck_set(p, &nml_tbl);
    if (!cmd) return 0;
    p->chain_tbl = nullptr; /* the forward heavy kick chains into nothing */
    p->gain_class = 1;
    return 0;
}

static s32 pl22_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* A ground attack's step: standing at its end, else a frame that names an attack arms it. */
static void nml_rehit(PlayerWork* p)
{
    if (chr_play_stand(p)) return;
    chr_trigger_arm(p, 0);
}

static s32 pl22_upper(PlayerWork* p)
{
    return chr_upper(p, p->atck_kick ? &upper_k : &upper_p);
}

static PlayerWork* pl22_delay_ck(PlayerWork* p)
{
    PlayerWork* r =
        dark(p)
            ? chr_delay_ck(p, dark_delay_rows, sizeof dark_delay_rows / sizeof dark_delay_rows[0])
            : chr_delay_ck(p, nml_delay_rows, sizeof nml_delay_rows / sizeof nml_delay_rows[0]);
    if (r) hyper_lv_set(p);
    return r;
}

static s32 pl22_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

static s32 pl22_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, dark(p) ? &team_dark : &team_nml);
}

static s32 pl22_sp_gattai(PlayerWork* p)
{
    chr_sp_unison(p, dark(p) ? &team_dark : &team_nml);
    hyper_lv_set(p);
    return 0;
}

/* An assist or a variable counter: the special by assist_type, heavy; another assist_type
   keeps the move and strength it has. */
static s32 pl22_sp_assist(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if (p->assist_type < 3) {
        p->sp_no = assist_tbl[p->assist_type];
        p->strength = p->sw_lv = 1;
    }
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

static s32 pl22_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl22 */

/* The rising rush's armour: a shot (attack class 0x02 or 0x04) in normal mode is absorbed
   unless its attack record's third byte has bit 0x20; the fighter's forward speed is halved,
   or set to 2 design units forward when it was slower. */
s32 pl22_armor_ck(PlayerWork* p, Work* a)
{
    using namespace pl22;
    if (p->kind != 0x22 || !(a->hit_class[0] & 0x06) || dark(p) || !local(p)->armor) return 0;
    if (p->atck_rec && (p->atck_rec.get()[2] & 0x20)) return 0;
    chr_armor_brake(p, p->facing);
    return 1;
}

/* Each mode's dash and back-dash start, in place of the engine's (it has zeroed the speeds;
   after the dash's it plays the dash sound). */
void pl22_dash_set(PlayerWork* p)
{
    using namespace pl22;
    chr_speeds_clr(p);
    if (!dark(p)) {
        pl_char_set(p, PL22_SET_DASH, PL22_DASH);
        p->spd[0] = chr_fwd(p, 13.333333f);
        return;
    }
    pl_char_set(p, PL22_SET_DASH, PL22_DDASH);
    p->spd[0] = chr_fwd(p, 16.666666f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
}

void pl22_noki_set(PlayerWork* p)
{
    using namespace pl22;
    pl_char_set(p, PL22_SET_DASH, dark(p) ? PL22_DNOKI : PL22_NOKI);
}

namespace pl22 {
/* ---- the dashes ---------------------------------------------------------------------------- */

/* 1 once a speed has passed zero under its acceleration. */
static bool passed(const PlayerWork* p)
{
    return p->spd[0] * p->acc[0] > 0.0f;
}

/* The dash: normal mode runs, slows on its flag and stops on the next; dark mode glides until
   its braking turns it. Both move off once the take-off's flag clears. */
enum { DS_START, DS_MOVE, DS_STOP, DS_END };
static void dash_start(PlayerWork* p)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = DS_MOVE;
}
static void dash_move(PlayerWork* p)
{
    if (dark(p)) {
        chr_motion(p);
        if (passed(p)) {
            p->routine_no[2] = DS_END;
            pl_char_set(p, PL22_SET_DASH, PL22_DDASH_END);
            return;
        }
        pl_char_move(p);
        return;
    }
    const u8 moved = pl_char_move(p);
    chr_motion(p);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = DS_STOP;
    p->acc[0] = chr_fwd(p, -0.41666666f);
    pl_char_set(p, PL22_SET_DASH, PL22_DASH_STOP);
}
static void dash_stop(PlayerWork* p)
{
    chr_motion(p);
    const u8 moved = pl_char_move(p);
    pl_smoke_set(p);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = DS_END;
    chr_speeds_clr(p);
}
static void dash_end(PlayerWork* p)
{
    if (!dark(p)) {
        if (p->frame.flag == 0) p->pos[0] += p->spd[0];
        p->spd[0] += p->acc[0];
        chr_motion_y(p);
    }
    chr_play_stand(p);
}
static ChrFn* const dash_jmp[] = {dash_start, dash_move, dash_stop, dash_end};
static s32 pl22_dash(PlayerWork* p)
{
    CHR_PICK(dash_jmp, p->routine_no[2], chr_neutral)(p);
    if (dark(p)) pl_smoke_set(p);
    return 0;
}

/* The back dash: normal mode hops back 24 design units on its take-off's flag and slides
   until its next; dark mode glides back from the flag until its braking turns it. */
enum { NK_INIT, NK_START, NK_MOVE, NK_END };
static void noki_move(PlayerWork* p);
static void noki_start(PlayerWork* p);
static void noki_init(PlayerWork* p)
{
    p->routine_no[2] = NK_START;
    if (!dark(p)) {
        noki_start(p);
        return;
    }
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, -16.666666f);
    p->acc[0] = chr_fwd(p, 0.41666666f);
    pl_char_set(p, PL22_SET_DASH, PL22_DNOKI);
}
static void noki_start(PlayerWork* p)
{
    if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
    p->routine_no[2] = NK_MOVE;
    if (dark(p)) {
        noki_move(p);
        return;
    }
    p->spd[0] = chr_fwd(p, -13.333333f);
    p->acc[0] = chr_fwd(p, 0.3645833f);
    p->pos[0] += chr_fwd(p, -40.0f);
}
static void noki_move(PlayerWork* p)
{
    chr_motion(p);
    if (dark(p)) {
        if (passed(p)) {
            p->routine_no[2] = NK_END;
            pl_char_set(p, PL22_SET_DASH, PL22_DNOKI_END);
            return;
        }
        pl_char_move(p);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (p->frame.trigger) pl_smoke_set2(p, 3);
    if (!chr_sig_or_end(&p->frame.flag, moved)) return;
    p->routine_no[2] = NK_END;
    chr_speeds_clr(p);
}
static void noki_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const noki_jmp[] = {noki_init, noki_start, noki_move, noki_end};
static s32 pl22_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], chr_neutral)(p);
    if (dark(p)) pl_smoke_set(p);
    return 0;
}

/* ---- the entrance -------------------------------------------------------------------------- */

/* The fighter runs in from 320 behind its place behind its figure, brakes and stops there;
   the late entrance of a mirror match waits unseen until the fight's appearance and runs in
   from 640 behind. Routine byte 3 keeps the phase; local float 0 the place. */
enum {
    AP_INIT,
    AP_WAIT,
    AP_RUN,
    AP_STOP,
    AP_END,
    AP_LATE_WAIT,
    AP_LATE_INIT,
    AP_LATE_RUN,
    AP_LATE_STOP,
    AP_LATE_END,
};
static void appear_run_set(PlayerWork* p, f32 back, f32 spd)
{
    Local* l = local(p);
    p->disp_on = 1;
    l->ofs = p->pos[0];
    chr_speeds_clr(p);
    if (p->facing == 0) {
        p->pos[0] = l->ofs - back;
        p->spd[0] = spd;
    } else {
        p->pos[0] = l->ofs + back;
        p->spd[0] = -spd;
    }
}
static void appear_init(PlayerWork* p)
{
    p->routine_no[3]++;
    appear_run_set(p, 320.0f, 10.0f);
    ef_color_set(p, 1, 2 * p->col_no + 8, 2);
    pls22_00_set(p, EF_APPEAR);
    pl_char_set(p, PL22_SET_APPEAR, PL22_AP_WAIT);
}
static void appear_wait(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->timer = 18;
    pl_char_set(p, PL22_SET_APPEAR, PL22_AP_RUN);
}
static void appear_run(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    p->routine_no[3]++;
    p->acc[0] = p->facing == 0 ? -0.4296875f : 0.4296875f;
    pl_char_set(p, PL22_SET_APPEAR, PL22_AP_STOP);
}
static void appear_stop(PlayerWork* p)
{
    const f32 before = p->spd[0];
    chr_motion(p);
    if (p->spd[0] * before < 0.0f || p->spd[0] == 0.0f) {
        p->routine_no[3]++;
        p->pos[0] = local(p)->ofs;
        pl_char_set(p, PL22_SET_APPEAR, PL22_AP_END);
        return;
    }
    pl_char_move(p);
    pl_smoke_set(p);
}
static void appear_end(PlayerWork* p)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[1]++;
    p->routine_no[2] = p->routine_no[3] = 0;
}
static void appear_late_init(PlayerWork* p)
{
    p->routine_no[3] = AP_LATE_RUN;
    appear_run_set(p, 640.0f, 13.333333f);
    p->timer = 32;
    pl_char_set(p, PL22_SET_APPEAR, PL22_AP_RUN);
}
static void appear_late_wait(PlayerWork* p)
{
    p->disp_on = 0;
    if (vs_sys_work.state < VS_APPEAR) return;
    p->routine_no[3] = AP_LATE_INIT;
    appear_late_init(p);
}
static ChrFn* const appear_jmp[] = {
    appear_init,      /* 0 */
    appear_wait,      /* 1 */
    appear_run,       /* 2 */
    appear_stop,      /* 3 */
    appear_end,       /* 4 */
    appear_late_wait, /* 5 */
    appear_late_init, /* 6 */
    appear_run,       /* 7 */
    appear_stop,      /* 8 */
    appear_end,       /* 9 */
};
/* Two of this character in a mirror match never enter alike: the second takes the late
   entrance while the first runs the other, the first by a coin. */
static s32 pl22_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = AP_INIT;
        const PlayerWork* o = p->opp;
        if (o && o->kind == 0x22) {
            if (o->routine_no[2] != 0) {
                if (o->routine_no[3] <= AP_END) p->routine_no[3] = AP_LATE_WAIT;
            } else if ((Rnd() & 1) == 0) {
                p->routine_no[3] = AP_LATE_WAIT;
            }
        }
    }
    CHR_PICK(appear_jmp, p->routine_no[3], appear_end)(p);
    return 0;
}

/* ---- the win poses ------------------------------------------------------------------------- */

/* By win kind: the pose of a kind other than a knock-out's. By Rnd & 15: a knock-out's with no
   button held. */
static const u8 win_tbl[5] = {0, 0, 4, 5, 5};
static const u8 win_rnd_tbl[16] = {0, 1, 2, 3, 4, 5, 5, 5, 0, 1, 2, 3, 4, 5, 5, 5};
enum { WIN_POSE5 = 5, WIN_POSE6 = 6 };

/* A knock-out's pose by the buttons held on the pad (the raw word: the round is over and the
   fighter's own words are masked): heavy punch 1 (both punches 2), light kick 3, heavy kick 4
   (both kicks 5), a later one over an earlier; light punch alone 0; none, at random. */
static u8 win_pose_pick(const PlayerWork* p)
{
    const u16 w = p->sw_raw;
    s32 pose = -1;
    if (w & IN_HP) pose = (w & IN_LP) ? 2 : 1;
    if (w & IN_LK) pose = 3;
    if (w & IN_HK) pose = (w & IN_LK) ? 5 : 4;
    if (pose < 0 && (w & IN_LP)) pose = 0;
    if (pose < 0) pose = win_rnd_tbl[Rnd() & 15];
    return static_cast<u8>(pose);
}
static void win_plain_set(PlayerWork* p, u8 pose)
{
    Local* l = local(p);
    p->timer = 0;
    l->win_cmd = l->win_clr = l->win_done = 0;
    pl_char_set(p, PL22_SET_WIN, pose);
}
static void win_pose6_set(PlayerWork* p)
{
    p->routine_no[3] = WIN_POSE6;
    pls22_00_set(p, EF_RUNNER);
    local(p)->win6_go = 0;
    ef_color_set(p, 1, 2 * p->col_no + 8, 2);
    pl_char_set(p, PL22_SET_WIN, PL22_WIN_POSE6);
}
static void win_ko_set(PlayerWork* p)
{
    if (!vs_sys_work.win_flag) {
        p->routine_no[3] = 3;
        win_plain_set(p, 3);
        return;
    }
    const u8 pose = win_pose_pick(p);
    p->routine_no[3] = pose;
    switch (pose) {
    case 0:
        p->timer = 0;
        ef_color_set(p, 1, 2, 1);
        pl_char_set(p, PL22_SET_WIN, 0);
        pls22_00_set(p, EF_PIECE_OUT);
        return;
    case WIN_POSE5:
        p->face = p->pos[0] < scr_work.eye[0] + 320.0f ? 1 : 0;
        p->facing = p->face;
        if (Sys->frame_cnt & 1) {
            chr_turn(p);
            win_pose6_set(p);
            return;
        }
        local(p)->win5_go = 0;
        pls22_00_set(p, EF_WALKER);
        ef_color_set(p, 1, 2 * p->col_no + 8, 2);
        return;
    default:
        win_plain_set(p, pose);
        return;
    }
}
/* The prop's input on the pad's raw word and presses: up pressed, a direction held, down
   pressed, a direction held. */
static void win_cmd_ck(PlayerWork* p, Local* l)
{
    switch (l->win_cmd) {
    case 0:
        if (p->sw_trg & C_U) l->win_cmd = 1;
        return;
    case 1:
        if (p->sw_raw & IN_LEVER) l->win_cmd = 2;
        return;
    case 2:
        if (p->sw_trg & C_D) l->win_cmd = 3;
        return;
    default:
        if (!(p->sw_raw & IN_LEVER)) return;
        l->win_cmd = 0;
        l->win_done = 1;
        return;
    }
}
static s32 pl22_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 0;
    Local* l = local(p);
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param)
            pl_char_set(p, PL22_SET_WIN, CHR_ROW(win_tbl, p->param));
        else
            win_ko_set(p);
        return 0;
    }
    if (p->param) {
        pl_char_move(p);
        return 0;
    }
    switch (p->routine_no[3]) {
    case WIN_POSE5:
        p->win_wait = 255;
        if (l->win5_go) {
            l->win5_go = 0;
            pl_char_set(p, PL22_SET_WIN, 3);
        }
        pl_char_move(p);
        return 0;
    case WIN_POSE6:
        p->win_wait = 255;
        if (l->win6_go) {
            l->win6_go = 0;
            pl_char_set(p, PL22_SET_WIN, PL22_WIN_POSE6_END);
        }
        pl_char_move(p);
        return 0;
    default:
        pl_char_move(p);
        if (p->timer) p->win_wait = 255;
        win_cmd_ck(p, l);
        if (!chr_sig(p)) return 0;
        p->timer = 1;
        shl22_00_set(p, l->win_done ? SH_THROWN : SH_PROP);
        return 0;
    }
}

/* ---- throws -------------------------------------------------------------------------------- */

/* The punch throw on the ground (kind 0) and in the air (2), the kick throw on the ground. */
enum { TH_P, TH_K, TH_AIR, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {0, 1, TH_K, 0.0f},
    {2, 0, TH_AIR, 0.0f},
};
static const u8 catch_char_tbl[TH_KINDS] = {PL22_TH_P, PL22_TH_K, PL22_TH_AIR};

/* A throw needs the lever to a side and the heavy button; a crouch never throws. */
static PlayerWork* pl22_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & (C_F | C_B)) || p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

/* The pair on their floors, the victim held higher for the characters that hang from a
   grip. */
static void hold_height_set(PlayerWork* p, PlayerWork* v)
{
    p->pos[1] = p->floor_y;
    v->pos[1] = v->floor_y;
    switch (v->kind) {
    case 0x3A:
        v->pos[1] = p->floor_y + 128.57143f;
        break;
    case 0x1D:
        v->pos[1] = p->floor_y + 57.85714f;
        break;
    case 0x1C:
        v->pos[1] = p->floor_y + 49.285713f;
        break;
    }
}

static void pl22_catch_set(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) {
        chr_index_fault("catch_char_tbl", kind, TH_KINDS, false);
        return;
    }
    if (p->dir & 1) {
        chr_turn(p);
    }
    v->facing = static_cast<s16>(p->facing ^ 1);
    v->face = static_cast<u8>(v->facing);
    catch_gauge_add(p);
    p->catch_cnt = 10;
    static const f32 ofs_p[2] = {-26.666666f, 175.71428f};
    static const f32 ofs_k[2] = {-61.666664f, 109.28571f};
    if (kind == TH_P) {
        hold_height_set(p, v);
        p->timer = 96;
        hold_renda_set(v, 40);
        catch_renda_set(p, 1);
        nage_hit_set(p, ofs_p);
    } else {
        scr_excep_set(p, 5, 5);
        nage_hit_set(p, ofs_k);
    }
    pl_char_set(p, PL22_SET_THROW, catch_char_tbl[kind]);
}

/* The punch throw's hold: blows on the flags while the victim is held, the thrower's mashing
   hurrying them; the victim's mashing, or the hold's time, frees the throw to go on at a
   frame that names it (1 at once, bit 7 once the victim's mashing is spent; the animation's
   end stands for such a frame). */
static void nml_p_catch(PlayerWork* p, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (catch_renda_ck(p)) p->frame.time = 1;
    if (--p->timer <= 0 || (v->mash && hold_renda_ck(v))) v->mash = 0;
    const u8 t = p->frame.trigger;
    if (t == 1 || (((t & 0x80) || (moved & 0x80)) && v->mash == 0)) {
        p->routine_no[2]++;
        pl_char_set(p, PL22_SET_THROW, PL22_TH_P_THROW);
        return;
    }
    if (!chr_sig(p)) return;
    chr_catch_blow(p, v, PL22_ATCK_THROW_P);
    const f32 at[3] = {p->pos[0] + chr_fwd(p, 10.0f), p->pos[1] + 167.14285f, p->pos[2]};
    hitmark_set(at, p->facing, 1, 0);
}
/* The release: the victim thrown (reaction 3), the thrower dropping to the floor. */
static void nml_p_throw(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    scr_excep_set(p, 0, 0);
    p->routine_no[2]++;
    chr_throw_mark(p, v, 3, PL22_ATCK_THROW_P2);
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -4.285714f;
    p->acc[1] = PL_GRAVITY;
    static const f32 ofs[2] = {45.0f, 145.71428f};
    catch_hit_mark_set(p, ofs);
}
/* The kick throws: the blow and the release at once on the flag, the thrower hopping back. */
static void kick_catch(PlayerWork* p, PlayerWork* v)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    scr_excep_set(p, 0, 0);
    p->routine_no[2]++;
    chr_catch_blow(p, v, PL22_ATCK_THROW_K);
    chr_throw_mark(p, v, 1, PL22_ATCK_THROW_K2, THROW_MARK_LINK_KEPT);
    static const f32 ofs[2] = {-106.66666f, 137.14285f};
    catch_hit_mark_set(p, ofs);
    hit_se_req(v, 1);
    p->spd[1] = 8.571428f;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = chr_fwd(p, -6.6666665f);
    p->acc[0] = 0.0f;
}
static void catch_fall(PlayerWork* p, PlayerWork*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!(p->spd[1] < 0.0f && p->pos[1] <= p->floor_y)) return;
    p->pos[1] = p->floor_y;
    p->routine_no[2]++;
    if ((p->throw_attr & 0x3F) == TH_P) {
        pl_dir_set(p);
        pl_char_set(p, PL22_SET_THROW, PL22_TH_P_LAND);
        return;
    }
    pl_char_set(p, PL22_SET_THROW, PL22_TH_LAND);
}
static void catch_land(PlayerWork* p, PlayerWork*)
{
    const bool air = (p->throw_attr & 0x3F) == TH_AIR;
    if (air) chr_motion(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (air || p->posture == 2)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}
typedef void CatchFn(PlayerWork* p, PlayerWork* v);
/* By routine byte 2 + 4 x kind. */
static CatchFn* const catch_jmp[4 * TH_KINDS] = {
    nml_p_catch,
    nml_p_throw,
    catch_fall,
    catch_land, /* 0 the punch throw */
    kick_catch,
    catch_fall,
    catch_land,
    chr_stand_l<PlayerWork>, /* 1 the kick throw */
    kick_catch,
    catch_land,
    chr_stand_l<PlayerWork>,
    chr_stand_l<PlayerWork>, /* 2 the air throw */
};
static s32 pl22_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        p->throwing = 0;
        std_catch_none(p);
        return 0;
    }
    p->throwing = 1;
    const u32 i = p->routine_no[2] + 4u * (p->throw_attr & 0x3F);
    chr_pick_data(catch_jmp, 4 * TH_KINDS, i, chr_stand_l<PlayerWork>, "catch_jmp")(p, v);
    return 0;
}

/* While this fighter holds a victim: the victim on the thrower's hold when the frame names it,
   else the thrower at the victim; a frame marker nudges the victim a step by the overlay
   number (1 forward, 2 back). */
static void pl22_hold(PlayerWork* p, PlayerWork* v)
{
    if (p->frame.trigger)
        catch_pos_set(p, v);
    else
        catch_em_pos_set1(p, v);
    if (v->throw_kind || !p->frame.jump) return;
    p->frame.jump = 0;
    const u8 ov = p->frame.hold[1];
    const f32 d = ov == PL22_OV_NUDGE_F ? 1.0f : ov == PL22_OV_NUDGE_B ? -1.0f : 0.0f;
    v->pos[0] += p->facing ? d : -d;
}

/* ---- the special moves --------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* On the floor at or below it: landed there with no motion and its dust. */
static bool land_ck(PlayerWork* p, u8 posture)
{
    if (p->pos[1] > p->floor_y) return false;
    chr_land(p, posture);
    return true;
}
/* An x speed braked to or past zero stops. */
static void x_stop_ck(PlayerWork* p)
{
    if (chr_braked(p->acc[0], p->spd[0])) p->spd[0] = p->acc[0] = 0.0f;
}
/* The index of the tables by mode and strength. */
static u8 mode_lv(PlayerWork* p)
{
    return static_cast<u8>(2 * dark(p) + chr_sw_lv(p));
}

/* The rising rush (sp 0): a rush forward that, in normal mode, absorbs shots (its glow shows
   it); guarded it bounces back, connected it rises into an uppercut; run out it slows to a
   stop in normal mode and rises anyway in dark mode. */
enum { SO_INIT, SO_WAIT, SO_RUN, SO_GUARD, SO_END, SO_UPPER, SO_UP, SO_FALL, SO_STOP };
static const s16 shouou_time[2] = {16, 40};
static const f32 shouou_spd_y[2] = {17.142857f, 25.714285f};
static const u16 shouou_atck_tbl[2] = {PL22_ATCK_SHOUOU, PL22_ATCK_SHOUOU + 2};
static void rush_out(Local* l, u8 outcome)
{
    l->rush = outcome;
    l->armor = 0;
}
static void rush_bounce(PlayerWork* p, Local* l)
{
    rush_out(l, 2);
    p->spd[0] = chr_fwd(p, -3.3333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = chr_sw_lv(p) ? 17.142857f : 8.5714283f;
    p->acc[1] = PL_GRAVITY;
}
static void shouou_upper_set(PlayerWork* p, Local* l)
{
    p->routine_no[2] = SO_UPPER;
    rush_out(l, 1);
    p->spd[1] = CHR_ROW(shouou_spd_y, chr_sw_lv(p));
    p->acc[1] = PL_GRAVITY;
    if (dark(p)) p->acc[0] = chr_fwd(p, -0.41666666f);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_UPPER + chr_sw_lv(p));
}
static void shouou_init(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = SO_WAIT;
    l->rush = l->armor = 0;
    p->posture = 0;
    chr_arm(p, static_cast<u8>(CHR_ROW(shouou_atck_tbl, lv)));
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    pl_color_set(p, 0);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->timer = CHR_ROW(shouou_time, lv);
    p->spd[0] = chr_fwd(p, 11.666666f);
    pl_sp_ef_set(p);
    pl_voice_req(p, 20);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_SHOUOU + lv);
}
static void shouou_wait(PlayerWork* p, Local* l)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = SO_RUN;
    if (dark(p)) return;
    pls22_00_set(p, EF_ARMOR);
    l->armor = 1;
}
static void shouou_run(PlayerWork* p, Local* l)
{
    if (p->hit_flag & 1) {
        p->routine_no[2] = SO_GUARD;
        rush_bounce(p, l);
        pl_air_set(p);
        pl_char_set(p, PL22_SET_SPEC, PL22_SP_BOUNCE);
        return;
    }
    if (p->hit_flag) {
        shouou_upper_set(p, l);
        return;
    }
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    if (dark(p)) {
        shouou_upper_set(p, l);
        return;
    }
    p->routine_no[2] = SO_STOP;
    rush_out(l, 2);
    p->acc[0] = chr_fwd(p, -0.8333333f);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_SHOUOU_STOP);
}
static void shouou_guard(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p, 1)) return;
    p->routine_no[2] = SO_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_BOUNCE_LAND);
}
static void shouou_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static void shouou_upper(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    chr_trigger_arm(p, 0);
    chr_motion_x(p);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2] = SO_UP;
    p->acc[0] = chr_fwd(p, -0.41666666f);
    pl_air_set(p);
}
static void shouou_up(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    x_stop_ck(p);
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[2] = SO_FALL;
    p->spd[1] = -2.142857f;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_FALL + chr_sw_lv(p));
}
static void shouou_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p, 1)) return;
    p->routine_no[2] = SO_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_LAND + chr_sw_lv(p));
}
static void shouou_stop(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0])) {
        p->spd[0] = p->acc[0] = 0.0f;
        p->routine_no[2] = SO_END;
        pl_char_set(p, PL22_SET_SPEC, PL22_SP_SHOUOU_STOP_END);
        return;
    }
    pl_smoke_set2(p, 3);
}
static PhaseFn* const shouou_jmp[] = {
    shouou_init,  /* 0 */
    shouou_wait,  /* 1 */
    shouou_run,   /* 2 */
    shouou_guard, /* 3 */
    shouou_end,   /* 4 */
    shouou_upper, /* 5 */
    shouou_up,    /* 6 */
    shouou_fall,  /* 7 */
    shouou_stop,  /* 8 */
};
static void sp_shouou(PlayerWork* p)
{
    CHR_PICK(shouou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air rising rush (sp 13): the same rush from the air, 32 design units on at its start;
   guarded it bounces, connected it rises on the flag (once), run out it falls. The dark
   mode's glow shows from the start, without armour. */
enum { JS_INIT, JS_WAIT, JS_RUN, JS_GUARD, JS_END, JS_UP, JS_FALL };
static const s16 jshouou_time[2] = {16, 24};
static const f32 jshouou_spd_x[2] = {10.0f, 13.333333f};
static const f32 jshouou_spd_y[2] = {17.142857f, 21.42857f};
static const u16 jshouou_atck_tbl[2] = {PL22_ATCK_JSHOUOU, PL22_ATCK_JSHOUOU + 2};
static void jshouou_fall_x(PlayerWork* p)
{
    chr_motion(p);
    x_stop_ck(p);
}
static void jshouou_init(PlayerWork* p, Local* l)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = JS_WAIT;
    l->rush = l->armor = 0;
    pl_color_set(p, 0);
    chr_arm(p, static_cast<u8>(CHR_ROW(jshouou_atck_tbl, lv)));
    pl_gauge_add(p, 4);
    pl_dir_set(p);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->timer = CHR_ROW(jshouou_time, lv);
    p->spd[0] = chr_fwd(p, CHR_ROW(jshouou_spd_x, lv));
    pl_voice_req(p, 20);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHOUOU + lv);
    if (dark(p)) pls22_00_set(p, EF_ARMOR);
}
static void jshouou_wait(PlayerWork* p, Local* l)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = JS_RUN;
    p->pos[0] += chr_fwd(p, 32.0f);
    if (dark(p)) return;
    pls22_00_set(p, EF_ARMOR);
    l->armor = 1;
}
static void jshouou_run(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    if (p->hit_flag & 1) {
        p->routine_no[2] = JS_GUARD;
        rush_bounce(p, l);
        pl_char_set(p, PL22_SET_SPEC, PL22_SP_BOUNCE);
        return;
    }
    if (p->hit_flag) {
        p->routine_no[2] = JS_UP;
        p->routine_no[3] = 0;
        rush_out(l, 1);
        p->spd[1] = 2.142857f;
        pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHOUOU_UP + chr_sw_lv(p));
        return;
    }
    if (p->timer > 0) {
        chr_motion(p);
        p->timer--;
        return;
    }
    p->routine_no[2] = JS_FALL;
    rush_out(l, 2);
    p->acc[0] = chr_fwd(p, -0.20833333f);
    p->spd[1] = 2.142857f;
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHOUOU_FALL);
}
static void jshouou_guard(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    if (!land_ck(p, 0)) return;
    p->routine_no[2] = JS_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_BOUNCE_LAND);
}
static void jshouou_end(PlayerWork* p, Local*)
{
    p->spd[0] += p->acc[0];
    p->pos[0] += p->spd[0];
    chr_play_stand(p);
}
/* The rise after a connection: up on the flag, once (routine byte 3 marks it; the animation's
   end stands for a flag the data never gives), to the top. */
static void jshouou_up(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    chr_trigger_arm(p, 0);
    if (p->routine_no[3] == 0 && chr_wait_flag(p, moved)) {
        p->routine_no[3] = 1;
        p->spd[1] = CHR_ROW(jshouou_spd_y, chr_sw_lv(p));
        p->acc[1] = PL_GRAVITY;
        p->spd[0] *= 0.5f;
        p->pos[1] += 10.0f;
    }
    jshouou_fall_x(p);
    if (p->spd[1] >= 0.0f) return;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -2.142857f;
    p->routine_no[2] = JS_FALL;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_FALL + chr_sw_lv(p));
}
static void jshouou_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    jshouou_fall_x(p);
    if (!land_ck(p, 0)) return;
    p->routine_no[2] = JS_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_LAND + chr_sw_lv(p));
}
static PhaseFn* const jshouou_jmp[] = {
    jshouou_init,  /* 0 */
    jshouou_wait,  /* 1 */
    jshouou_run,   /* 2 */
    jshouou_guard, /* 3 */
    jshouou_end,   /* 4 */
    jshouou_up,    /* 5 */
    jshouou_fall,  /* 6 */
};
static void sp_jshouou(PlayerWork* p)
{
    CHR_PICK(jshouou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The shots (sp 5 on the ground, 7 in the air): the shot on the flag, the mode's own, with a
   window after it in which a hyper may cut the move short; the air one hangs the fighter,
   which never sinks below its floor. By 2 x mode + strength. */
enum { HD_INIT, HD_SHOT, HD_END };
static const s16 hadou_time[4] = {50, 60, 50, 60};
static const u8 hadou_atck_tbl[4] = {PL22_ATCK_HADOU, PL22_ATCK_HADOU + 2, PL22_ATCK_DHADOU,
                                     PL22_ATCK_DHADOU + 1};
static const u8 hadou_char_tbl[4] = {PL22_SP_HADOU, PL22_SP_HADOU + 1, PL22_SP_DHADOU,
                                     PL22_SP_DHADOU + 1};
static const u8 hadou_end_tbl[4] = {PL22_SP_HADOU_END, PL22_SP_HADOU_END + 1, PL22_SP_DHADOU_END,
                                    PL22_SP_DHADOU_END + 1};
static const s16 jhadou_time[4] = {40, 54, 40, 40};
static const u8 jhadou_atck_tbl[4] = {PL22_ATCK_JHADOU, PL22_ATCK_JHADOU + 2, PL22_ATCK_DJHADOU,
                                      PL22_ATCK_DJHADOU + 1};
static void hadou_init(PlayerWork* p, Local*)
{
    const u8 i = mode_lv(p);
    p->routine_no[2] = HD_SHOT;
    p->posture = 0;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
    pl_gauge_add(p, 8);
    chr_speeds_clr(p);
    p->timer = hadou_time[i];
    chr_arm(p, hadou_atck_tbl[i]);
    pl_char_set(p, PL22_SET_SPEC, hadou_char_tbl[i]);
}
static void hadou_shot(PlayerWork* p, Local*)
{
    pl_char_move(p);
    if (chr_sig(p)) {
        shl22_00_set(p, dark(p) ? SH_FIRE : SH_SHOT);
        pl_voice_req(p, 30);
        p->sp_window = 16;
    }
    if (--p->timer > 0) return;
    p->routine_no[2] = HD_END;
    pl_char_set(p, PL22_SET_SPEC, hadou_end_tbl[mode_lv(p)]);
}
static void hadou_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const hadou_jmp[] = {hadou_init, hadou_shot, hadou_end};
static void sp_hadou(PlayerWork* p)
{
    CHR_PICK(hadou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void jhadou_init(PlayerWork* p, Local*)
{
    const u8 i = mode_lv(p);
    p->routine_no[2] = HD_SHOT;
    chr_arm(p, jhadou_atck_tbl[i]);
    pl_gauge_add(p, 4);
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_air_hang(p, AIR_HANG_X8);
    p->timer = jhadou_time[i];
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JHADOU + chr_sw_lv(p));
}
static void jhadou_shot(PlayerWork* p, Local*)
{
    chr_motion_floor(p);
    pl_char_move(p);
    if (chr_sig(p)) {
        shl22_00_set(p, dark(p) ? SH_JFIRE : SH_JSHOT);
        pl_voice_req(p, 30);
    }
    if (--p->timer > 0) return;
    p->routine_no[2] = HD_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JHADOU_END + chr_sw_lv(p));
}
static void jhadou_end(PlayerWork* p, Local*)
{
    chr_motion_floor(p);
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static PhaseFn* const jhadou_jmp[] = {jhadou_init, jhadou_shot, jhadou_end};
static void sp_jhadou(PlayerWork* p)
{
    CHR_PICK(jhadou_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The jumping kick (sp 1): off the floor once its take-off's flag clears, re-armed by its
   frames, to the landing; entered by a delayed change it has speeds and an attack of its
   own. */
enum { SH_INIT, SH_START, SH_JUMP, SH_LAND };
struct Leap {
    f32 x, y;
};
static const Leap shunpu_spd[3] = {
    {6.6666665f, 8.571428f}, {10.0f, 18.75f}, {8.333333f, 12.857142f}};
static void shunpu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    const bool change = p->team_move == 8;
    const Leap& s = shunpu_spd[change ? 2 : lv];
    p->routine_no[2] = SH_START;
    p->posture = 0;
    pl_dir_set(p);
    chr_arm(p, static_cast<u8>(change ? PL22_ATCK_SHUNPU_DELAY : PL22_ATCK_SHUNPU + 2 * lv));
    p->spd[0] = chr_fwd(p, s.x);
    p->spd[1] = s.y;
    p->acc[1] = PL_GRAVITY;
    p->acc[0] = 0.0f;
    pl_gauge_add(p, 8);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_SHUNPU + lv);
}
static void shunpu_start(PlayerWork* p, Local*)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = SH_JUMP;
    pl_air_set(p);
    pl_sp_ef_set(p);
}
static void shunpu_jump(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    chr_trigger_arm(p, 0);
    if (!land_ck(p, 0)) return;
    p->routine_no[2] = SH_LAND;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_SHUNPU_LAND + chr_sw_lv(p));
    pl_dir_set(p);
}
static void shunpu_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const shunpu_jmp[] = {shunpu_init, shunpu_start, shunpu_jump, shunpu_land};
static void sp_shunpu(PlayerWork* p)
{
    CHR_PICK(shunpu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The air spinning kick (sp 12): a push on in the way it moves, the kick played 1 or 3 times
   re-armed by its frames, then the fall; landing first it ends on the floor turned round. */
enum { JP_INIT, JP_AIR, JP_LAND, JP_FALL };
static const f32 jshunpu_spd[2] = {2.5f, 4.1666665f};
static const s16 jshunpu_time[2] = {1, 3};
static void jshunpu_init(PlayerWork* p, Local*)
{
    const u8 lv = chr_sw_lv(p);
    p->routine_no[2] = JP_AIR;
    chr_arm(p, static_cast<u8>(PL22_ATCK_JSHUNPU + 2 * lv));
    pl_gauge_add(p, 4);
    pl_dir_set(p);
    p->timer = jshunpu_time[lv];
    chr_push_x(p, jshunpu_spd[lv]);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHUNPU + lv);
}
static void jshunpu_air(PlayerWork* p, Local*)
{
    if ((pl_char_move(p) & 0x80) && --p->timer <= 0) {
        p->routine_no[2] = JP_FALL;
        pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHUNPU_END);
        return;
    }
    chr_trigger_arm(p, 0);
    chr_motion(p);
    if (!land_ck(p, 0)) return;
    chr_arm(p, PL22_ATCK_JSHUNPU_LAND);
    p->routine_no[2] = JP_LAND;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_JSHUNPU_END);
}
static void jshunpu_land(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_turn(p);
    pl_stand_ret(p);
}
static void jshunpu_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) {
        pl_stand_ret(p);
        return;
    }
    if (pl_char_move(p) & 0x80) pl_jump_ret(p);
}
static PhaseFn* const jshunpu_jmp[] = {jshunpu_init, jshunpu_air, jshunpu_land, jshunpu_fall};
static void sp_jshunpu(PlayerWork* p)
{
    CHR_PICK(jshunpu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the hypers' steps ---------------------------------------------------------------------
   A hyper's init freezes the world for a delayed hyper; its wait keeps the freeze and the
   timers until its flag (or its animation's end) pays and flashes; its active phases keep the
   hyper timers until the one that releases them. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
/* The wait's signal: bit 0 of the action flag (that bit consumed), or the animation's end. */
static s32 bit0_or_end(PlayerWork* p, u8 moved)
{
    if (p->frame.flag & 1) {
        p->frame.flag &= static_cast<u8>(~1);
        return 1;
    }
    return (moved & 0x80) != 0;
}

/* The rush grab (sp 6): a rush that grabs the first player it strikes unguarded, beats it on
   the frames that name a blow, then throws it up with an uppercut; guarded (or striking a
   shot) it bounces off; run out it slows to a stop. The victim is kept 80 design units ahead
   while it has vitality. */
enum {
    MD_INIT,
    MD_WAIT,
    MD_RUN,
    MD_HIT,
    MD_UPPER,
    MD_UP,
    MD_FALL,
    MD_STOP,
    MD_GUARD,
    MD_END,
    MD_CATCH,
};
constexpr f32 MIDARE_AHEAD = 133.33333f;
static void midare_victim_place(PlayerWork* p, Local* l)
{
    PlayerWork* v = chr_fighter(chr_link_get(&l->caught));
    if (v && v->vital > 0) v->pos[0] = p->pos[0] + l->ofs;
}
static void midare_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2] = MD_WAIT;
    chr_arm(p, PL22_ATCK_MIDARE);
    pl_dir_set(p);
    pl_color_set(p, 0);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->timer = 30;
    p->posture = 0;
    p->spd[0] = chr_fwd(p, 10.0f);
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE);
    pl_sp_ef_set(p);
}
static void midare_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!bit0_or_end(p, pl_char_move(p))) return;
    p->routine_no[2] = MD_RUN;
    chr_hyper_start(p, 26.666666f, 145.71428f, 1);
}
static void midare_run(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (p->hit_flag) {
        HitWork* h = hit_w(p);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if ((p->hit_flag & 1) || !v) {
            p->routine_no[2] = MD_GUARD;
            p->posture = 2;
            p->spd[0] = chr_fwd(p, -3.3333333f);
            p->acc[0] = 0.0f;
            p->spd[1] = chr_sw_lv(p) ? 13.333333f : 6.6666665f;
            p->acc[1] = PL_GRAVITY;
            pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_BOUNCE);
            return;
        }
        p->routine_no[2] = MD_CATCH;
        p->spd[0] = chr_fwd(p, 13.333333f);
        p->acc[0] = 0.0f;
        v->pos[1] = p->floor_y;
        v->posture = 0;
        v->pos[0] = p->pos[0];
        l->ofs = chr_fwd(p, MIDARE_AHEAD);
        if (v->vital > 0) v->pos[0] = p->pos[0] + l->ofs;
        pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_CATCH);
        v->catch_cnt = 20;
        chr_link_set(&l->caught, v);
        return;
    }
    if (p->timer <= 0) {
        p->routine_no[2] = MD_STOP;
        p->acc[0] = chr_fwd(p, -0.41666666f);
        pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_STOP);
        return;
    }
    pl_char_move(p);
    if (!p->frame.flag) chr_motion(p);
    p->timer--;
}
static void midare_catch(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = MD_HIT;
    p->pos[0] += p->spd[0];
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_HIT);
    midare_victim_place(p, l);
}
static void midare_hit(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = MD_UPPER;
        pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_UPPER);
        return;
    }
    if (!chr_trigger_arm(p, 0)) return;
    chr_motion_x(p);
    midare_victim_place(p, l);
}
static void midare_upper(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    chr_trigger_arm(p, 0);
    chr_motion_x(p);
    if (chr_flag_held(p, moved)) return;
    p->routine_no[2] = MD_UP;
    chr_hyper_close(p);
    p->acc[0] = chr_fwd(p, -0.41666666f);
    p->spd[1] = 25.714285f;
    p->acc[1] = PL_GRAVITY;
}
static void midare_up(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_trigger_arm(p, 0);
    chr_motion(p);
    x_stop_ck(p);
    if (p->spd[1] >= 0.0f) return;
    p->spd[0] = p->acc[0] = 0.0f;
    p->routine_no[2] = MD_FALL;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_FALL);
}
static void midare_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p, 0)) return;
    p->routine_no[2] = MD_END;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_LAND);
}
static void midare_stop(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (!chr_braked(p->acc[0], p->spd[0])) {
        pl_smoke_set2(p, 3);
        return;
    }
    chr_hyper_close(p);
    p->routine_no[2] = MD_END;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_STOP_END);
}
static void midare_guard(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p, 0)) return;
    chr_hyper_close(p);
    p->routine_no[2] = MD_END;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_MIDARE_BOUNCE_LAND);
}
static void midare_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const midare_jmp[] = {
    midare_init,  /*  0 */
    midare_wait,  /*  1 */
    midare_run,   /*  2 */
    midare_hit,   /*  3 */
    midare_upper, /*  4 */
    midare_up,    /*  5 */
    midare_fall,  /*  6 */
    midare_stop,  /*  7 */
    midare_guard, /*  8 */
    midare_end,   /*  9 */
    midare_catch, /* 10 */
};
static void sp_midare(PlayerWork* p)
{
    CHR_PICK(midare_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The stationary beam (sp 8): the driver on the flag's bit 1, the flash on bit 0, then the
   keep, which its driver moves on when its ten cycles are over; a keep whose driver is gone
   (never made, or ended otherwise) ends at once. */
enum { SK_INIT, SK_WAIT, SK_KEEP, SK_END_INIT, SK_END };
static void shinkuu_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = SK_WAIT;
    p->posture = 0;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
    p->timer = 0;
    chr_link_set(&l->driver, nullptr);
    chr_arm(p, PL22_ATCK_SHINKUU);
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_SHINKUU);
}
static void shinkuu_wait(PlayerWork* p, Local* l)
{
    hyper_wait_keep(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 2) {
        p->frame.flag &= static_cast<u8>(~2);
        chr_link_set(&l->driver, shl22_00_set2(p, SH_DRIVER));
    }
    if (!bit0_or_end(p, moved)) return;
    p->routine_no[2] = SK_KEEP;
    chr_hyper_start(p, 13.333333f, 122.14285f, 1);
}
static void shinkuu_keep(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    const Work* d = chr_link_get(&l->driver);
    if (!d || chr_obj_ended(d)) {
        p->routine_no[2] = SK_END_INIT;
        return;
    }
    p->timer = static_cast<s16>((p->timer + 1) & 15);
    if (p->timer == 0) pl_sp_ef_set(p);
    pl_char_move(p);
}
static void shinkuu_end_init(PlayerWork* p, Local*)
{
    chr_hyper_close(p);
    p->routine_no[2] = SK_END;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_SHINKUU_END);
}
static void shinkuu_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const shinkuu_jmp[] = {
    shinkuu_init,     /* 0 */
    shinkuu_wait,     /* 1 */
    shinkuu_keep,     /* 2 */
    shinkuu_end_init, /* 3 */
    shinkuu_end,      /* 4 */
};
static void sp_shinkuu(PlayerWork* p)
{
    CHR_PICK(shinkuu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The rising hyper (sp 14): a steady rise of 60 frames re-armed by its frames, pausing on its
   flagged frames (a frame that ends the animation is no pause); connected, the victim is held
   ahead for the closing blows and the fighter falls from there, else it falls at once. */
enum { HR_INIT, HR_WAIT, HR_UP, HR_HIT, HR_FALL, HR_LAND };
static void haru_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2] = HR_WAIT;
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    pl_sp_ef_set(p);
    chr_arm(p, PL22_ATCK_HARU);
    p->spd[1] = 12.857142f;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_HARU);
}
static void haru_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!bit0_or_end(p, pl_char_move(p))) return;
    p->routine_no[2] = HR_UP;
    p->timer = 60;
    chr_hyper_start(p, -46.666664f, 139.28571f, 1);
}
static void haru_up(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (!chr_flag_held(p, moved)) {
        p->posture = 2;
        chr_trigger_arm(p, 0);
        chr_motion_y(p);
        p->timer--;
    }
    if (p->timer > 0) return;
    if (p->hit_flag) {
        p->routine_no[2] = HR_HIT;
        HitWork* h = hit_w(p);
        if (Work* v = h ? h->hit_wk.get() : nullptr) {
            v->pos[1] = p->pos[1];
            v->pos[0] = p->pos[0] + chr_fwd(p, 80.0f);
        }
        pl_char_set(p, PL22_SET_HYPER, PL22_HY_HARU_HIT);
        return;
    }
    p->routine_no[2] = HR_FALL;
    p->spd[1] = -2.142857f;
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, PL22_SET_JUMP, PL22_JUMP_FALL);
}
static void haru_hit(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    chr_trigger_arm(p, 0);
    if (!(moved & 0x80)) return;
    chr_hyper_close(p);
    chr_speeds_clr(p);
    pl_sjump_ret(p);
}
static void haru_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    if (!land_ck(p, 0)) return;
    p->routine_no[2] = HR_LAND;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_LAND);
}
static void haru_land(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const haru_jmp[] = {haru_init, haru_wait, haru_up, haru_hit, haru_fall, haru_land};
static void sp_haru(PlayerWork* p)
{
    CHR_PICK(haru_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The long beam (sp 11): the flash on the flag's bit 0, the beam and its flashes on bit 7,
   then 48 frames of the beam and one more for each press while the presses last (24 for a
   CPU, 16 for a player). Its overlay layer plays the beam's layers from the start. */
enum { DK_INIT, DK_WAIT, DK_SHOT, DK_KEEP, DK_END };
enum { LONG_BEAM_FRAMES = 48, LONG_BEAM_MASH = 16, LONG_BEAM_MASH_CPU = 24 };
static void dshinkuu_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2] = DK_WAIT;
    p->posture = 0;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
    p->timer = LONG_BEAM_FRAMES;
    l->mash_left = p->cpu ? LONG_BEAM_MASH_CPU : LONG_BEAM_MASH;
    chr_arm(p, PL22_ATCK_BEAM);
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_DSHINKUU);
    pls22_00_set(p, EF_LAYER);
}
static void dshinkuu_wait(PlayerWork* p, Local*)
{
    hyper_wait_keep(p);
    if (!bit0_or_end(p, pl_char_move(p))) return;
    p->routine_no[2] = DK_SHOT;
    chr_hyper_start(p, 13.333333f, 122.14285f, 1);
}
static void dshinkuu_shot(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag & 0x80) {
        p->frame.flag &= 0x7F;
    } else if (!(moved & 0x80)) {
        return;
    }
    p->routine_no[2] = DK_KEEP;
    pls22_00_set3(p, EF_FLASH);
    shl22_01_set(p);
}
static void dshinkuu_keep(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    if (l->mash_left > 0 && sw_renda_ck(p)) {
        l->mash_left--;
        return;
    }
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2] = DK_END;
    pl_char_set(p, PL22_SET_HYPER, PL22_HY_DSHINKUU_END);
}
static void dshinkuu_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const dshinkuu_jmp[] = {
    dshinkuu_init, /* 0 */
    dshinkuu_wait, /* 1 */
    dshinkuu_shot, /* 2 */
    dshinkuu_keep, /* 3 */
    dshinkuu_end,  /* 4 */
};
static void sp_dshinkuu(PlayerWork* p)
{
    CHR_PICK(dshinkuu_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The dark hyper (sp 20): the mode toggles on its first frame, before the gauge is paid on
   its flag (each flag plays the flash; routine byte 3 marks that one has played, which the
   wait's keep reads); the fighter stands at its end. */
static void sp_dark(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        chr_delay_freeze(p);
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        chr_land(p, 0, LAND_STOP);
        p->disp_flags ^= 1;
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_char_set(p, PL22_SET_HYPER, PL22_HY_DARK);
        return;
    }
    if (p->routine_no[3] == 0)
        hyper_wait_keep(p);
    else
        chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        chr_hyper_close(p);
        pl_stand_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    p->routine_no[3] = 1;
    chr_hyper_start(p, -16.666666f, 154.28571f, 3);
}

/* The teleports (sp 16 forward, 17 back): facing the opponent and passing through it, an
   afterimage every third frame; the start's markers (signed) set the fighter back or forth
   at once until its flag, then a glide that brakes to a stop or ends at the screen's edge in
   front. */
enum { AS_INIT, AS_START, AS_MOVE, AS_END };
static void ashura_keep(PlayerWork* p)
{
    if (--p->timer < 0) {
        p->timer = 2;
        pls22_00_set(p, EF_ASHURA);
    }
    pl_dir_set(p);
    p->push_off = 2;
}
static void ashura_init(PlayerWork* p, Local*)
{
    p->routine_no[2] = AS_START;
    pl_dir_set(p);
    pl_gauge_add(p, 2);
    chr_land(p, 0, LAND_BARE);
    p->timer = 0;
    p->spd[1] = p->acc[1] = 0.0f;
    const bool back = p->sp_no == SP_ASHURA_B;
    const bool kick = p->atck_kick != 0;
    const f32 spd = kick ? 16.666666f : back ? 23.333332f : 25.0f;
    const f32 acc = kick ? 0.6770833f : 0.78125f;
    p->spd[0] = chr_fwd(p, back ? -spd : spd);
    p->acc[0] = chr_fwd(p, back ? acc : -acc);
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_ASHURA);
}
static void ashura_start(PlayerWork* p, Local*)
{
    ashura_keep(p);
    const u8 moved = pl_char_move(p);
    if (const s8 m = static_cast<s8>(p->frame.jump)) {
        p->pos[0] -= chr_fwd(p, m * 1.6666666f);
        p->frame.jump = 0;
    }
    if (chr_wait_flag(p, moved)) p->routine_no[2] = AS_MOVE;
}
static void ashura_move(PlayerWork* p, Local*)
{
    ashura_keep(p);
    chr_motion(p);
    const u8 front = p->face ? 1 : 2;
    if (p->spd[0] * p->acc[0] < 0.0f && p->wall_hit != front) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2] = AS_END;
    pl_char_set(p, PL22_SET_SPEC, PL22_SP_ASHURA_END);
}
static void ashura_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const ashura_jmp[] = {ashura_init, ashura_start, ashura_move, ashura_end};
static void sp_ashura_f(PlayerWork* p)
{
    CHR_PICK(ashura_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The grab hyper (sp 18), 0x1E's (pl1e_shungoku.h) with this character's numbers: sixteen
   hits counted at once, the dark held through the flash's shown flag, the victim caught at
   the hold heights of the throws, and at the end the fighter steps forward past it. */
static void shungoku_caught(PlayerWork* p, PlayerWork* v)
{
    p->catch_cnt = 10;
    hold_height_set(p, v);
}
static void shungoku_let_go(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    p->pos[0] += chr_fwd(p, 26.666666f);
    pl_catch_dir_set(p);
}
static const pl1e::Shungoku shungoku = {PL22_SET_HYPER,
                                        PL22_HY_SHUNGOKU,
                                        0,
                                        PL22_SET_THROW,
                                        PL22_TH_GRAB,
                                        PL22_TH_GRAB_HITS,
                                        6,
                                        195,
                                        16,
                                        PL22_ATCK_SHUNGOKU,
                                        pl1e::SG_FLASH_FLAG | pl1e::SG_COMBO_SET,
                                        {0.0f, 162.85713f},
                                        hyper_wait_keep,
                                        shungoku_caught,
                                        shungoku_let_go};
static void sp_shungoku(PlayerWork* p)
{
    pl1e::shungoku_main(p, &shungoku);
}

/* The taunt (sp 2): facing the opponent, no motion, its attack armed, to its animation's
   end. */
static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_dir_set(p);
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        chr_arm(p, PL22_ATCK_TAUNT);
        pl_char_set(p, taunt.set, taunt.no);
        return;
    }
    chr_play_stand(p);
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}
} /* namespace pl22 */

void pl22_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl22_tbl);
}
} /* namespace GAME_NS */
