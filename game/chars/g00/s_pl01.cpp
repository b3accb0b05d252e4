/* Character 0x01's move file: a slow grappler with two forms, the normal one and the mecha
   one that its form change switches to and back. The form picks the command list, the
   dash's and the runs' speeds and the palette rows. Its handler table, its commands and the
   order it checks them in by form, its tables, its ordinary moves and throws, then its
   special moves and hypers in their special-move order. Most specials are grabs: a grab
   links the victim, keeps it held frame by frame, counts the lever mashed while it lasts
   and lets the victim go with a reaction and an attack record at its slam. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl01.h"
#include "game/ef_com.h"
#include "game/ef_dust.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl01 {
static s32 pl01_main(PlayerWork* p);
static s32 pl01_com_ck(PlayerWork* p);
static s32 pl01_atck_set(PlayerWork* p);
static s32 pl01_atck(PlayerWork* p);
static s32 pl01_dash(PlayerWork* p);
static s32 pl01_noki(PlayerWork* p);
static s32 pl01_appear(PlayerWork* p);
static s32 pl01_win(PlayerWork* p);
static s32 pl01_sp_atck(PlayerWork* p);
static PlayerWork* pl01_catch_ck(PlayerWork* p);
static void pl01_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl01_catch(PlayerWork* p);
static void pl01_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl01_delay_ck(PlayerWork* p);
static s32 pl01_t_kick(PlayerWork* p);
static s32 pl01_upper(PlayerWork* p);
static s32 pl01_sp_unison(PlayerWork* p);
static s32 pl01_sp_assist(PlayerWork* p);
static s32 pl01_sp_zero(PlayerWork* p);

static PlTblFn* const pl01_tbl[PLT_USED] = {
    PLT_FN(pl01_main),          /*  0 */
    PLT_FN(pl01_com_ck),        /*  1 */
    PLT_FN(pl01_atck_set),      /*  2 */
    PLT_FN(pl01_atck),          /*  3 */
    PLT_FN(pl01_dash),          /*  4 */
    PLT_FN(pl01_noki),          /*  5 */
    PLT_FN(pl01_appear),        /*  6 */
    PLT_FN(pl01_win),           /*  7 */
    PLT_FN(pl01_sp_atck),       /*  8 */
    PLT_FN(pl01_catch_ck),      /*  9 */
    PLT_FN(pl01_catch_set),     /* 10 */
    PLT_FN(pl01_catch),         /* 11 */
    PLT_FN(pl01_hold),          /* 12 */
    PLT_FN(pl01_delay_ck),      /* 13 */
    PLT_FN(pl01_t_kick),        /* 14 */
    PLT_FN(pl01_upper),         /* 15 */
    PLT_FN(pl01_sp_unison),     /* 16 pl01_sp_unison */
    PLT_FN(pl01_sp_unison),     /* 17 pl01_sp_gattai: the same */
    PLT_FN(pl01_sp_assist),     /* 18 */
    PLT_FN(pl01_sp_zero),       /* 19 */
    nullptr,                    /* 20 */
    nullptr,                    /* 21: no air dash */
    nullptr,                    /* 22: no wall jump */
    nullptr,                    /* 23: the engine zeroes the local area */
    PLT_FN(pl01_catch_atck_ck), /* 24: asked by its slams when it is thrown */
    nullptr,                    /* 25 */
    nullptr,                    /* 26 */
    nullptr,                    /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k; both form-change checks share one. The
   lariats have no motion: both punches (or both kicks) pressed together. */
enum {
    ST_BANISH,
    ST_SCREW,
    ST_POWERBOMB,
    ST_FAB,
    ST_RUSSIAN,
    ST_UAB,
    ST_IRON,
    ST_VODKA,
    ST_BLIZZARD,
    ST_CATCH,
    ST_NONE = 0 /* a row whose recogniser keeps no state */
};
static constexpr auto com_banish = com_nml(3, COM_GROUND, SP_BANISH, {C_F, C_D, C_DF, C_P});
static constexpr auto com_screw = com_rot(4, 0, SP_SCREW, {C_P});
static constexpr auto com_powerbomb =
    com_nml(5, COM_GROUND, SP_POWERBOMB, {C_B, C_DB, C_D, C_DF, C_F, C_K});
static constexpr auto com_fab = com_rot(4, COM_ALL | COM_GROUND | COM_HYPER, SP_FAB, {C_P});
static constexpr auto com_russian = com_nml(3, COM_GROUND, SP_RUSSIAN, {C_F, C_D, C_DF, C_K});
static constexpr auto com_uab = com_rot(4, COM_ALL | COM_GROUND | COM_HYPER, SP_UAB, {C_K});
static constexpr auto com_iron =
    com_nml(3, COM_GROUND | COM_HYPER, SP_IRON, {C_B, C_D, C_DB, C_LK});
static constexpr auto com_vodka = com_nml(3, COM_GROUND, SP_VODKA, {C_D, C_DF, C_F, C_P});
static constexpr auto com_blizzard =
    com_rot(4, COM_ALL | COM_GROUND | COM_HYPER, SP_BLIZZARD, {C_K});
/* The command throw: its move number is the lariat's, so that a CPU asking for 0 gets the
   lariat, whose check comes first. */
static constexpr auto com_catch = com_nml(3, COM_GROUND, SP_LARIAT, {C_D, C_DB, C_B, C_LP});
static constexpr auto sw_lariat = com_sw(SP_LARIAT, {C_P});
static constexpr auto sw_qlariat = com_sw(SP_QLARIAT, {C_K});

/* The lariats need a state that allows a special; on the ground not with up held. The lever
   word at the start steers a CPU's lariat. */
static s32 lariat_cond(PlayerWork* p)
{
    if (!sp_ok_ck(p)) return CK_REFUSE;
    if (p->posture != 2 && (p->sw_mnow & IN_UP)) return CK_REFUSE;
    local(p)->lever = p->atck_lever;
    return CK_GO;
}
/* The mecha form's lariats: on the ground only, and not with up in the attack's lever. */
static s32 mecha_lariat_cond(PlayerWork* p)
{
    if (!sp_ok_ck(p) || p->posture == 2 || (p->atck_lever & IN_UP)) return CK_REFUSE;
    local(p)->lever = p->atck_lever;
    return CK_GO;
}

#define ROW_SP(com, st, sp, rule, cond)                                                            \
    {                                                                                              \
        com_nml_ck, &com, st, sp, sp, ACT_SPECIAL, 0, rule, cond                                   \
    }
#define ROW_ROT(com, st, sp, act, gauge, rule)                                                     \
    {                                                                                              \
        com_rot_ck, &com, st, sp, sp, act, gauge, rule, nullptr                                    \
    }
#define ROW_SW(com, sp, rule, cond)                                                                \
    {                                                                                              \
        chr_sw_now_ck, &com, ST_NONE, sp, sp, ACT_SPECIAL, 0, rule, cond                           \
    }
static const ChrComRow row_uab = ROW_ROT(com_uab, ST_UAB, SP_UAB, ACT_HYPER, 3, 0);
static const ChrComRow row_fab = ROW_ROT(com_fab, ST_FAB, SP_FAB, ACT_HYPER, 1, 0);
static const ChrComRow row_blizzard =
    ROW_ROT(com_blizzard, ST_BLIZZARD, SP_BLIZZARD, ACT_HYPER, 1, 0);
static const ChrComRow row_screw = ROW_ROT(com_screw, ST_SCREW, SP_SCREW, ACT_SPECIAL, 0,
                                           ROW_SW_SET | ROW_ONCE_A_JUMP | ROW_AIR_PHASE);
static const ChrComRow row_iron = {com_nml_ck, &com_iron, ST_IRON, SP_IRON, SP_IRON,
                                   ACT_HYPER,  1,         0,       nullptr};

/* By form: the hypers costliest first, then the specials, a motion that holds another's
   ending before it coming first. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    row_uab,
    row_fab,
    ROW_SW(sw_lariat, SP_LARIAT, ROW_ONCE_A_JUMP | ROW_AIR_PHASE, lariat_cond),
    ROW_SW(sw_qlariat, SP_QLARIAT, ROW_ONCE_A_JUMP | ROW_AIR_PHASE, lariat_cond),
    row_screw,
    row_iron,
    ROW_SP(com_powerbomb, ST_POWERBOMB, SP_POWERBOMB, ROW_SW_SET, nullptr),
    ROW_SP(com_banish, ST_BANISH, SP_BANISH, ROW_SW_SET, nullptr),
    ROW_SP(com_russian, ST_RUSSIAN, SP_RUSSIAN, ROW_SW_SET, nullptr),
};
static const ChrComRow mecha_rows[] = {
    row_blizzard,
    row_fab,
    ROW_SW(sw_lariat, SP_LARIAT, 0, mecha_lariat_cond),
    ROW_SW(sw_qlariat, SP_QLARIAT, 0, mecha_lariat_cond),
    row_screw,
    row_iron,
    ROW_SP(com_powerbomb, ST_POWERBOMB, SP_POWERBOMB, ROW_SW_SET, nullptr),
    ROW_SP(com_russian, ST_RUSSIAN, SP_RUSSIAN, ROW_SW_SET, nullptr),
    ROW_SP(com_vodka, ST_VODKA, SP_VODKA, ROW_SW_SET, nullptr),
};
#undef ROW_SP
#undef ROW_ROT
#undef ROW_SW

/* Offered while the point's hyper runs: the running grab, then the form's own. The form
   change is never a delayed hyper. */
static const ChrComRow delay_rows[] = {row_fab, row_uab};
static const ChrComRow mecha_delay_rows[] = {row_fab, row_blizzard};

/* The snapback (sp 21): its flash on frame byte 0, a sound on byte 11, each read before the
   frame's animation step. */
static void snap_cue(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    p->frame.trigger = 0;
    pl_se_req(p, 22);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL01_ATCK_SNAPBACK,
                             PL01_SET_SPEC,
                             PL01_SP_SNAPBACK,
                             {66.666664f, 205.71428f},
                             0.0f,
                             SNAP_COLOR | SNAP_CUE_FIRST | SNAP_MOVE_LAST,
                             0,
                             chr_cue,
                             snap_cue};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL01_SET_SPEC, PL01_SP_TAUNT};

/* The command throw, checked after the specials. */
static s32 catch_com_ck(PlayerWork* p)
{
    if (!com_nml_ck(p, com_catch.def(), pl_com_st(p, ST_CATCH))) return 0;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return 0;
    p->throw_attr = K_COM;
    pl_catch_set(p, v);
    return 1;
}
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {catch_com_ck, snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};
static const ChrComList mecha_list = {mecha_rows, sizeof mecha_rows / sizeof mecha_rows[0],
                                      com_tail, sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* By the new press (light punch, heavy punch, light kick, heavy kick): the strength it
   chains into. Only light attacks chain on the ground and in a normal jump; a medium one
   chains into a heavy one only in a super jump. */
static constexpr ChainSet chain = chr_chain_set(chr_rows_light, chr_rows_light, chr_rows_up);

static void back_lp_move(PlayerWork* p);
static void stand_hp_move(PlayerWork* p);
static void stand_hk_move(PlayerWork* p);
static void trigger_se_move(PlayerWork* p);
static void hold_last_move(PlayerWork* p);

/* The lever variants, tried before the plain rows. The jump ones but the forward heavy
   punch drop the kick half of air_atck; the dive has phases of its own. The light ones (the
   back punch, the dive, the down kick) take the medium gauge class. */
enum { LV_BACK_LP, LV_DIVE, LV_UP_MP, LV_FWD_HP, LV_DOWN_HP, LV_DOWN_LK, LV_COUNT };
static const ChrNmlLever nml_lever[LV_COUNT] = {
    /* stance, kick, strength, lever held; set, number, attack, chain, phase, flags, step */
    {NML_STAND,
     0,
     0,
     C_B,
     {PL01_SET_STAND_P, PL01_NML_BACK_LP, 23, HP_TBL, 1, 0, back_lp_move, NML_NO_ATCK2, 1}},
    {NML_JUMP,
     0,
     0,
     C_D,
     {PL01_SET_JUMP_P, PL01_NML_DIVE, 21, HP_TBL, 2, NML_STOP | NML_SE_HEAVY, nullptr, NML_NO_ATCK2,
      1}},
    {NML_JUMP,
     0,
     1,
     C_U,
     {PL01_SET_JUMP_P, PL01_NML_JUMP_UP_MP, 19, HP_TBL, 1, NML_SE_HEAVY, nullptr}},
    {NML_JUMP, 0, 2, C_F, {PL01_SET_JUMP_P, PL01_NML_JUMP_FWD_HP, 18, HP_TBL, 0, 0, nullptr}},
    {NML_JUMP,
     0,
     2,
     C_D,
     {PL01_SET_JUMP_P, PL01_NML_JUMP_DOWN_HP, 20, HP_TBL, 1, 0, hold_last_move}},
    {NML_JUMP,
     1,
     0,
     C_D,
     {PL01_SET_JUMP_K, PL01_NML_JUMP_DOWN_LK, 22, MK_TBL, 1, NML_SE_HEAVY, hold_last_move,
      NML_NO_ATCK2, 1}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chain);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = stand_hp_move;
    t.row[NML_STAND][1][2].move = stand_hk_move;
    t.row[NML_CROUCH][0][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].move = trigger_se_move;
    t.row[NML_CROUCH][1][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][1][2].move = trigger_se_move;
    t.row[NML_JUMP][1][2].flags = NML_NO_SE;
    t.row[NML_JUMP][1][2].move = trigger_se_move;
    t.lever = nml_lever;
    t.levers = LV_COUNT;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The dash: the run's speed and braking toward the facing side by form, over its time. */
struct DashSpd {
    f32 spd, acc;
};
static const DashSpd dash_spd[2] = {
    {10.833333f, -0.3125f},      /* normal form */
    {5.8333333f, -0.104166664f}, /* mecha form */
};
enum { DASH_TIME = 30 };

/* By assist_type: the team super and combined super's move, the assist's and the variable
   counter's move (the assist's powerbomb is the light one). */
static const ChrTeam team = {{SP_TEAM, SP_TEAM, SP_TEAM}, {SP_LARIAT, SP_POWERBOMB, SP_RUSSIAN}};

/* The special moves' tuning. Design-space values, x scaled by 5/3 and y by 15/7 on use:
   8.8 words (banish_spd, powerbomb_g_turn_spd) and 16.16 words (the others). */
static const s16 banish_spd[6] = {4096, 5120, 5120, 7168, 6144, 14336}; /* (step-1)x2+sw_lv */
struct ScrewSpd {
    s32 spd_x, spd_y, acc_y;
};
static const ScrewSpd screw_spd[2] = {{0x58000, 0xE8000, -0xC000}, {0x38000, 0x108000, -0x8000}};
static const ScrewSpd screw_j_spd[2] = {{0x40000, 0xD8000, -0xC000}, {0x28000, 0xE8000, -0x8000}};
static_assert(sizeof(ScrewSpd) == 12 && sizeof screw_spd == 24 && sizeof banish_spd == 12);
static const u16 powerbomb_time[4] = {32, 48, 48, 112}; /* normal light, heavy; mecha */
struct LeapSpd {
    s32 spd_x, acc_x, spd_y, acc_y;
};
static const LeapSpd powerbomb_g_spd[2] = {{0x38000, 0, 0xC8000, -0xE000},
                                           {0x50000, 0, 0xD8000, -0xA000}};
static const s16 powerbomb_g_turn_spd[2] = {640, 1152};
static const LeapSpd powerbomb_r_spd[2] = {{0x38000, 0, 0xC8000, -0xC000},
                                           {0x50000, 0, 0xD0000, -0xA000}};
static const u16 russian_time[2] = {16, 32};
struct RunSpd {
    s32 spd_x, acc_x;
};
static const RunSpd russian_spd[4] = {{0x40000, -4096},
                                      {0x80000, -4096}, /* normal */
                                      {0x10000, -4096},
                                      {0x30000, -4096}}; /* mecha */
static_assert(sizeof(LeapSpd) == 16 && sizeof powerbomb_g_spd == 32 && sizeof powerbomb_time == 8 &&
              sizeof russian_spd == 32);

/* The hypers' last hits by the mash count: the victim's reaction and the attack record. */
struct DropHit {
    u8 released, atck;
};
static const DropHit fab_hit[4] = {{2, 76}, {2, 77}, {2, 78}, {9, 79}}; /* mash count / 4 */
static const DropHit uab_hit[17] = {
    {2, 84}, {2, 84}, {2, 84}, {2, 84}, {2, 84}, {2, 84}, /* 0-5 */
    {2, 85}, {2, 85}, {2, 85}, {2, 85}, {2, 85},          /* 6-10 */
    {2, 86}, {2, 86}, {2, 86}, {2, 86}, {2, 86},          /* 11-15 */
    {9, 87},                                              /* 16 */
};
/* The drops' palette flash: steps by the mash count over the form's palette base. */
static const s32 fab_flash_color[17] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
static const s32 uab_flash_color[17] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
static const s32 pl_color_tbl[6] = {14, 17, 20, 23, 26, 29};    /* by colour choice */
static const s32 mecha_color_tbl[6] = {32, 35, 38, 41, 44, 47}; /* ... in the mecha form */
static_assert(sizeof fab_hit == 8 && sizeof uab_hit == 34 && sizeof fab_flash_color == 68);

/* ---- the handlers -------------------------------------------------------------------------- */

/* A throw's damage rate lasts only while a special or hyper runs. */
static s32 pl01_main(PlayerWork* p)
{
    if (p->act != ACT_SPECIAL && p->act != ACT_HYPER) p->atck_rate = 0;
    return 0;
}

static s32 pl01_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, mecha(p) ? &mecha_list : &com_list);
}

static PlayerWork* pl01_delay_ck(PlayerWork* p)
{
    if (mecha(p)) return chr_delay_ck(p, mecha_delay_rows, 2);
    return chr_delay_ck(p, delay_rows, 2);
}

/* ---- common steps --------------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

static f32 fx(s32 v) /* a 16.16 design x */
{
    return (f32)v / 65536.0f * PL_X_UNIT;
}
static f32 fy(s32 v) /* a 16.16 design y */
{
    return (f32)v / 65536.0f * PL_Y_UNIT;
}
static void end_ck(PlayerWork* p)
{
    chr_play_stand(p);
}

/* A special's first steps: still, on the floor, facing the opponent, the start flash. */
static void sp_start(PlayerWork* p, s32 gauge)
{
    chr_speeds_clr(p);
    p->sjump = 0;
    chr_sp_start(p, gauge, true);
}

/* The slam's sound, heard on the victim. */
static void em_voice(PlayerWork* p)
{
    if (Work* v = p->catch_partner) pl_se_req(v, 49);
}

/* A grab: the kind, the impact, the throw camera and the link; the thrower stays in its
   move. */
static void grab(PlayerWork* p, PlayerWork* v, u8 kind, f32 ox, f32 oy)
{
    const f32 ofs[2] = {ox, oy};
    p->throw_attr = kind;
    nage_hit_set(p, ofs);
    scr_excep_set(p, 5, 5);
    pl_sp_catch_set(p, v);
}
/* Every frame of a grab: the victim stays held while this is renewed; a locked phase also
   keeps specials out. */
static void hold_keep(PlayerWork* p, bool lock)
{
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
    if (lock) p->sp_lock = 3;
}
/* A lever mashed during a grab: the frame passes sooner, and the count rises to its limit. */
static void mash_step(PlayerWork* p, u8 limit)
{
    if (!lever_gacha_ck(p)) return;
    if (!p->cpu) {
        p->frame.time = 1;
    } else if (chr_sig(p)) {
        if (p->frame.time > 1) p->frame.time--;
    }
    Local* l = local(p);
    if (l->mash < limit) l->mash++;
}
/* Both take the attack number; a recorded one names this fighter as the victim's hitter. */
static void both_atck(PlayerWork* p, u8 atck, bool recorded)
{
    p->atck_no = atck;
    u8 rule = THROW_MARK_KIND_KEPT | (recorded ? 0 : THROW_MARK_LINK_KEPT);
    if (PlayerWork* v = chr_victim(p)) chr_throw_mark(p, v, 0, atck, rule);
}
/* The victim let go with its reaction (throw_kind); the camera back when asked. */
static void release(PlayerWork* p, u8 value, u8 atck, bool recorded, bool camera = true)
{
    if (camera) scr_excep_set(p, 0, 0);
    p->atck_no = atck;
    u8 rule = recorded ? 0 : THROW_MARK_LINK_KEPT;
    if (PlayerWork* v = chr_victim(p)) chr_throw_mark(p, v, value, atck, rule);
}
/* A hit of the sequence on the held victim. */
static void grab_hit(PlayerWork* p, u8 atck)
{
    if (PlayerWork* v = chr_victim(p)) {
        chr_catch_blow(p, v, atck, CATCH_BLOW_BOTH);
    } else {
        p->atck_no = atck;
    }
}
static void slam_land(PlayerWork* p, u8 no)
{
    scr_quake_set(no);
    em_voice(p);
}
/* The bound after a hyper's slam. */
static void bounce(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, -6.6666665f);
    p->acc[0] = chr_fwd(p, 0.104166664f);
    p->spd[1] = 19.285713f;
    p->acc[1] = -0.6696428f;
}
/* The victim's position on the floor, where the bursts go. */
static void victim_floor(PlayerWork* p, f32* at)
{
    const Work* v = p->catch_partner;
    at[0] = v ? v->pos[0] : p->pos[0];
    at[1] = p->floor_y;
    at[2] = p->pos[2];
}
static u8 vc_atck(const PlayerWork* p, u8 base, u8 sw_lv) /* a variable counter's is fixed */
{
    return p->team_move == 3 ? (u8)(base + 1) : (u8)(base + sw_lv);
}
/* A grab sequence's phase by routine byte 3, its hold renewed first (locked in the phases
   of lock, a bit per phase). */
template <size_t N>
static void grab_seq(PlayerWork* p, PhaseFn* const (&tbl)[N], u32 lock, bool hyper)
{
    hold_keep(p, p->routine_no[3] < 32 && ((lock >> p->routine_no[3]) & 1));
    if (hyper) chr_hyper_keep(p);
    CHR_PICK(tbl, p->routine_no[3], chr_neutral_l<Local>)(p, local(p));
}

/* ---- normal attacks ------------------------------------------------------------------------- */

static bool jumping(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

/* A jump attack: the lever variants land at once on a floor above the fighter (the attack
   does not start); the dive starts from still and always chains by j_hp_tbl. */
static void jump_start(PlayerWork* p)
{
    const ChrNml* n = chr_nml_row(p, &nml_tbl);
    const ChrNml* dive = &nml_lever[LV_DIVE].nml;
    const bool variant = n >= &nml_lever[0].nml && n <= &nml_lever[LV_COUNT - 1].nml;
    if (variant && n != dive && p->floor_y > p->pos[1]) {
        p->pos[1] = p->floor_y;
        pl_land_set(p);
        return;
    }
    if (n == dive) p->sjump = 0;
    chr_nml_start(p, &nml_tbl, n);
    if (variant && n->phase) p->air_atck &= 0x0F;
}
static void jump_atck_ck(PlayerWork* p)
{
    if (!chr_jump_atck_ck(p)) {
        pl_jump_ret2(p); /* the jump goes on */
        return;
    }
    jump_start(p);
    if (p->act != ACT_NML_ATCK) return;
    if (p->atck_kick) {
        if (p->air_atck > 15) p->air_atck = (u8)(p->air_atck - 0x10);
    } else if (p->air_atck & 0x0F) {
        p->air_atck = (u8)(p->air_atck - 0x01);
    }
}

static s32 pl01_atck_set(PlayerWork* p)
{
    if (p->atck_type == 1)
        pl01::jump_atck_ck(p);
    else if (p->atck_type == 2)
        jump_start(p);
    else
        chr_atck_set(p, &nml_tbl);
    return 0;
}

/* A frame's byte 11 plays the heavy sound once. */
static void trigger_se(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    p->frame.trigger = 0;
    pl_se_req(p, 0x16);
}
static void trigger_se_move(PlayerWork* p)
{
    trigger_se(p);
    chr_nml_plain(p);
}
/* The light back punch turns round on its signals, and shakes the screen on its marker. */
static void back_lp_move(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        scr_quake_set(1);
        pl_se_req(p, 44);
    }
    if (chr_sig(p)) p->facing ^= 1;
    if (moved & 0x80) pl_stand_ret(p);
}
/* The heavy standing punch steps forward on its signalled frames. */
static void stand_hp_move(PlayerWork* p)
{
    if (p->frame.flag) p->pos[0] += chr_fwd(p, 6.6666665f);
    trigger_se_move(p);
}
/* The heavy standing kick: its voice once a stint at its first contact, a second hit on
   its marker. */
static void stand_hk_move(PlayerWork* p)
{
    Local* l = local(p);
    if (p->hit_flag && !l->hk_voice) {
        l->hk_voice = 1;
        pl_voice_req(p, 4);
    }
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        chr_arm(p, PL01_ATCK_HK2);
    }
    chr_nml_plain(p);
}
/* The down jump attacks hold their last frame until the landing. */
static void hold_last_move(PlayerWork* p)
{
    if ((p->frame.end & 0x80) && p->frame.time <= 1) return;
    pl_char_move(p);
}

/* The dive: a drop forward on its marker, a landing with a quake, and the recovery turned
   round on its signals. */
static void dive_start(PlayerWork* p)
{
    pl_jump_move(p);
    pl_char_move(p);
    if (!p->frame.hold[1]) return;
    p->frame.hold[1] = 0;
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 14.166666f);
    p->acc[0] = 0.0f;
    p->spd[1] = -17.142857f;
    p->acc[1] = -0.5357143f;
}
static void dive_drop(PlayerWork* p)
{
    pl_jump_move(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    chr_speeds_clr(p);
    scr_quake_set(1);
    pl_se_req(p, 44);
    p->posture = 0;
    pl_char_set(p, PL01_SET_JUMP_P, PL01_NML_DIVE_LAND);
}
static void dive_land(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p)) p->facing ^= 1;
    if (!(moved & 0x80)) return;
    p->facing ^= 1;
    pl_stand_ret(p);
}
static ChrFn* const dive_jmp[] = {dive_start, dive_drop, dive_land};

static s32 pl01_atck(PlayerWork* p)
{
    if (p->routine_no[2] == 2 && jumping(p)) {
        CHR_PICK(dive_jmp, p->routine_no[3], chr_neutral)(p);
        return 0;
    }
    return chr_atck(p, &nml_tbl);
}

/* The launcher: heavy punch with down-forward; its sound on the frame's byte 11. */
static void upper_cue(PlayerWork* p)
{
    if (!p->frame.trigger) return;
    p->frame.trigger = 0;
    pl_se_req(p, 0x15);
}
static const ChrUpper upper = {PL01_SET_CMD, PL01_CMD_UPPER, PL01_ATCK_UPPER, 0, 5, 1, 0,
                               UP_KICK_ALL,  upper_cue};
static s32 pl01_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dash, entrance, win pose, team slots, tag-in kick ----------------------------------------
 */

/* The dash runs once its take-off frame (the action flag) has passed, or its animation has
   played; a fighter it runs into is thrown. */
static void dash_start(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->spd[1] = p->acc[1] = 0.0f;
    p->timer = DASH_TIME;
    const DashSpd& d = dash_spd[mecha(p) ? 1 : 0];
    p->spd[0] = chr_fwd(p, d.spd);
    p->acc[0] = chr_fwd(p, d.acc);
}
static void dash_move(PlayerWork* p)
{
    chr_motion(p);
    pl_char_move(p);
    if (PlayerWork* v = pl_catch_ck(p)) {
        p->routine_no[2] = p->routine_no[3] = 0;
        p->throw_attr = K_DASH;
        pl_catch_set(p, v);
        return;
    }
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DASH_STOP);
}
static ChrFn* const dash_jmp[] = {dash_start, dash_move, end_ck};

static s32 pl01_dash(PlayerWork* p)
{
    CHR_PICK(dash_jmp, p->routine_no[2], pl_stand_ret)(p);
    return 0;
}

/* No back dash: standing again at once. */
static s32 pl01_noki(PlayerWork* p)
{
    pl_stand_ret(p);
    return 0;
}

static s32 pl01_appear(PlayerWork* p)
{
    return chr_appear(p, PL01_SET_APPEAR, 0);
}

/* Won by KO or on time: one of two poses by the frame counter; lost: the one pose. */
static void win_pose(PlayerWork* p)
{
    pl_char_set(p, PL01_SET_WIN, (Sys->frame_cnt & 1) ? 0 : 1);
}
static void lose_pose(PlayerWork* p)
{
    pl_char_set(p, PL01_SET_WIN, 2);
}
static ChrFn* const win_jmp[5] = {win_pose, lose_pose, win_pose, lose_pose, lose_pose};
static s32 pl01_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        CHR_ROW(win_jmp, p->param)(p);
        return 0;
    }
    pl_char_move(p);
    return 0;
}

static s32 pl01_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
/* An assist's powerbomb is the light one; a variable counter's moves are all heavy. */
static s32 pl01_sp_assist(PlayerWork* p)
{
    chr_sp_assist(p, &team);
    if (p->assist_type == 1) p->strength = p->sw_lv = 0;
    return 0;
}
static s32 pl01_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* The tag-in kick: a hop that speeds up forward, landing with dust. */
static const ChrTKick t_kick = {14.166666f,    4.285714f,      -0.8035714f,  PL01_ATCK_T_KICK,
                                PL01_SET_SPEC, PL01_SP_T_KICK, PL01_SET_CMD, PL01_CMD_T_KICK_LAND,
                                nullptr,       TK_DUST,        0.8333333f};
static s32 pl01_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws ----------------------------------------------------------------------------------
   Four normal throws, the dash's throw and the command throw; the kind's low six bits pick
   the set-up, the frames and the hold (the grabs of the specials use the hold only). */

/* By posture: in the air heavy punch with a lever; crouching heavy kick forward, falling
   through to the standing test when nobody is in reach; standing a heavy button with a
   horizontal lever. */
static PlayerWork* catch_found(PlayerWork* p, PlayerWork* v, u8 kind)
{
    p->throw_attr = kind;
    local(p)->lever = p->atck_lever;
    return v;
}
static PlayerWork* stand_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & SW_LEVER_X) || !p->heavy_sw) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    return v ? catch_found(p, v, p->atck_kick ? K_NML_K : K_NML_P) : nullptr;
}
static PlayerWork* crouch_catch_ck(PlayerWork* p)
{
    if (!(p->atck_lever & SW_FORWARD) || !p->atck_kick || !p->heavy_sw) return nullptr;
    if (PlayerWork* v = pl_catch_ck(p)) return catch_found(p, v, K_CROUCH_K);
    return stand_catch_ck(p);
}
static PlayerWork* pl01_catch_ck(PlayerWork* p)
{
    if (p->posture == 2) {
        if (!(p->atck_lever & (IN_FORWARD | IN_BACK | IN_DOWN)) || p->atck_kick || !p->heavy_sw)
            return nullptr;
        if (PlayerWork* v = pl_catch_ck(p)) return catch_found(p, v, K_JUMP_P);
        return nullptr; /* the crouching test needs a kick */
    }
    if (p->posture == 1) return crouch_catch_ck(p);
    return stand_catch_ck(p);
}

typedef void SetFn(PlayerWork* p, PlayerWork* v);
static void both_turn(PlayerWork* p, PlayerWork* v)
{
    chr_turn(p);
    chr_turn(v);
}
static void throw_hit(PlayerWork* p, f32 ox, f32 oy)
{
    const f32 ofs[2] = {ox, oy};
    nage_hit_set(p, ofs);
}
static void throw_common(PlayerWork* p)
{
    p->routine_no[2] = p->routine_no[3] = 0;
    scr_excep_set(p, 5, 5);
    catch_gauge_add(p);
}
static void nml_p_set(PlayerWork* p, PlayerWork* v)
{
    throw_common(p);
    if (local(p)->lever & SW_BACK) both_turn(p, v);
    p->catch_cnt = 10;
    throw_hit(p, -146.66666f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_NML_P);
}
static void nml_k_set(PlayerWork* p, PlayerWork*)
{
    throw_common(p);
    p->catch_cnt = 10;
    throw_hit(p, -160.0f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_NML_K);
}
static void crouch_k_set(PlayerWork* p, PlayerWork*)
{
    throw_common(p);
    p->catch_cnt = 10;
    throw_hit(p, -173.33333f, 137.14285f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_CROUCH_K);
}
static void dash_set(PlayerWork* p, PlayerWork*)
{
    throw_common(p);
    p->timer = 60;
    p->timer2 = 0;
    throw_hit(p, -160.0f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DASH);
}
static void jump_p_set(PlayerWork* p, PlayerWork* v)
{
    throw_common(p);
    if (local(p)->lever & SW_FORWARD) both_turn(p, v);
    chr_speeds_clr(p);
    p->catch_cnt = 10;
    throw_hit(p, -133.33333f, 222.85713f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_JUMP_P);
}
static void com_p_set(PlayerWork* p, PlayerWork*)
{
    p->routine_no[2] = p->routine_no[3] = 0;
    throw_hit(p, -120.0f, 102.85714f);
    pl_gauge_add(p, 5);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_COM);
    pl_sp_ef_set(p);
}
static SetFn* const catch_set_jmp[14] = {
    nml_p_set,    /*  0 standing punch */
    nml_k_set,    /*  1 standing kick */
    crouch_k_set, /*  2 crouching kick */
    nml_p_set,    /*  3 */
    nml_p_set,    /*  4 */
    nml_p_set,    /*  5 */
    nml_p_set,    /*  6 */
    dash_set,     /*  7 dash */
    jump_p_set,   /*  8 air punch */
    com_p_set,    /*  9 command throw */
    nml_p_set,    /* 10 */
    nml_p_set,    /* 11 */
    nml_p_set,    /* 12 */
    nml_p_set,    /* 13 */
};
static void no_set(PlayerWork* p, PlayerWork*)
{
    p->routine_no[2] = p->routine_no[3] = 0;
}
static void pl01_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK(catch_set_jmp, p->throw_attr & 0x3F, no_set)(p, v);
}

/* The throws' frames. */
static void throw_sig(PlayerWork* p, u8 value, u8 atck, bool recorded)
{
    if (chr_sig(p)) release(p, value, atck, recorded);
}
static void nml_p_catch(PlayerWork* p)
{
    throw_sig(p, 2, PL01_ATCK_THROW_P, true);
    chr_play_stand(p);
}

/* The pummelling holds: hits on the signals while a timer runs; the thrower's mashing
   hurries them, the victim's mashing out brings the throw at once. */
struct Pummel {
    u8 atck;
    f32 mark[2];
    u8 throw_no;
    bool voice; /* voice 32 in place of sound 12 */
};
static const Pummel pummel_k = {
    PL01_ATCK_THROW_K, {-106.666664f, 205.71428f}, PL01_TH_NML_K_THROW, false};
static const Pummel pummel_ck = {
    PL01_ATCK_THROW_CK, {-186.66666f, 137.14285f}, PL01_TH_CROUCH_K_THROW, true};
static void pummel_mark(PlayerWork* p, const Pummel& m)
{
    catch_hit_mark_set(p, m.mark);
    if (m.voice)
        pl_voice_req(p, 32);
    else
        pl_se_req(p, 12);
}
static void pummel_throw(PlayerWork* p, const Pummel& m)
{
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, m.throw_no);
}
static void pummel_hold(PlayerWork* p, const Pummel& m)
{
    pl_char_move(p);
    if (--p->timer <= 0) {
        pummel_throw(p, m);
        return;
    }
    if (catch_renda_ck(p)) p->frame.time = 5;
    PlayerWork* v = chr_victim(p);
    if (v && hold_renda_ck(v)) {
        pummel_throw(p, m);
        return;
    }
    if (!chr_sig(p)) return;
    grab_hit(p, m.atck);
    pummel_mark(p, m);
}
static void pummel(PlayerWork* p, const Pummel& m)
{
    switch (p->routine_no[3]) {
    case 0:
        p->routine_no[3]++;
        if (PlayerWork* v = chr_victim(p)) hold_renda_set(v, 20);
        catch_renda_set(p, 3);
        p->timer = 64;
        pummel_hold(p, m);
        return;
    case 1:
        pummel_hold(p, m);
        return;
    default:
        if (p->frame.flag == 2) {
            p->frame.flag = 0;
            pummel_mark(p, m);
        } else if (p->frame.flag == 1) {
            p->frame.flag = 0;
            release(p, 1, m.atck, true);
        }
        chr_play_stand(p);
        return;
    }
}
static void nml_k_catch(PlayerWork* p)
{
    pummel(p, pummel_k);
}
static void crouch_k_catch(PlayerWork* p)
{
    pummel(p, pummel_ck);
}

/* The dash throw: held until the thrower picks the kick throw or the slam with a heavy
   button (the CPU at random on its first mash); nobody choosing drops the victim. */
static void dash_kick(PlayerWork* p)
{
    p->routine_no[2] = 2;
    p->routine_no[3] = 0;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DASH_K);
}
static void dash_slam(PlayerWork* p)
{
    p->routine_no[2] = 1;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DASH_END);
}
static void dash_hold(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer < 0) {
        release(p, 7, PL01_ATCK_DASH_DROP, true);
        pl_stand_ret(p);
        return;
    }
    if (p->cpu) {
        if (!sw_renda_ck(p)) return;
        if (nlRand() & 1)
            dash_slam(p);
        else
            dash_kick(p);
        return;
    }
    const u16 w = p->sw_mnow;
    if ((w & IN_HK) && !(w & IN_HP)) {
        dash_kick(p);
    } else if (w & IN_HP) {
        if ((w & SW_BACK) && chr_victim(p)) both_turn(p, chr_victim(p));
        dash_slam(p);
    }
}
static void dash_end(PlayerWork* p)
{
    throw_sig(p, 2, PL01_ATCK_THROW_P, false);
    chr_play_stand(p);
}
static ChrFn* const dash_catch_jmp[] = {dash_hold, dash_end, nml_k_catch};
static void dash_catch(PlayerWork* p)
{
    CHR_PICK(dash_catch_jmp, p->routine_no[2], pl_stand_ret)(p);
}

static void jump_p_catch(PlayerWork* p)
{
    throw_sig(p, 1, PL01_ATCK_THROW_AIR, false);
    if (!(pl_char_move(p) & 0x80)) return;
    pl_dir_set(p);
    pl_jump_ret(p);
}
/* The command throw: a human holding up leaves it in a straight-up super jump. */
static void com_p_catch(PlayerWork* p)
{
    if (chr_sig(p)) {
        pl_voice_req(p, 5);
        const f32 ofs[2] = {0.0f, 137.14285f};
        hit_mark_set(p, ofs, 7);
        release(p, 1, PL01_ATCK_THROW_COM, false, false);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    if (!p->cpu && (p->sw_mnow & IN_UP)) {
        p->jump_dir = -1;
        pl_act_set(p, ACT_SJUMP);
        return;
    }
    pl_stand_ret(p);
}
static ChrFn* const catch_jmp[14] = {
    nml_p_catch,    /*  0 */
    nml_k_catch,    /*  1 */
    crouch_k_catch, /*  2 */
    nml_p_catch,    /*  3 */
    nml_p_catch,    /*  4 */
    nml_p_catch,    /*  5 */
    nml_p_catch,    /*  6 */
    dash_catch,     /*  7 */
    jump_p_catch,   /*  8 */
    com_p_catch,    /*  9 */
    nml_p_catch,    /* 10 */
    nml_p_catch,    /* 11 */
    nml_p_catch,    /* 12 */
    nml_p_catch,    /* 13 */
};
static s32 pl01_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK(catch_jmp, p->throw_attr & 0x3F, pl_stand_ret)(p);
    return 0;
}

/* The victim follows the thrower's hold point every frame, or only while the thrower's
   frame names a hold (its marker byte), as its data decides. */
static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static void hold_ck(PlayerWork* p, PlayerWork* v)
{
    if (p->frame.hold[1]) catch_pos_set(p, v);
}
static SetFn* const hold_jmp[14] = {
    hold,    /*  0 */
    hold_ck, /*  1 */
    hold_ck, /*  2 */
    hold_ck, /*  3 the spinning grab */
    hold_ck, /*  4 ... in the air */
    hold,    /*  5 the powerbomb's dash grab */
    hold_ck, /*  6 ... its run grab */
    hold_ck, /*  7 */
    hold,    /*  8 */
    hold,    /*  9 */
    hold_ck, /* 10 the running hyper (hold_buster_ck) */
    hold,    /* 11 the leap */
    hold,    /* 12 */
    hold_ck, /* 13 the spinning hyper (hold_buster_ck) */
};
static void pl01_hold(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK(hold_jmp, p->throw_attr & 0x3F, hold)(p, v);
}

/* ---- special moves ----------------------------------------------------------------------------
 */

/* The lariats (sp 0 both punches, sp 1 both kicks): a spin that drifts with the lever on
   its signalled frames, on the ground or as an air spin until the landing. */
struct Lariat {
    u8 atck, air_atck, no, air_no;
    f32 drift;
    bool rearm; /* frame byte 0 arms the next hit */
};
static const Lariat lariat_tbl[2] = {
    {PL01_ATCK_LARIAT, PL01_ATCK_ALARIAT, PL01_SP_LARIAT, PL01_SP_ALARIAT, 3.3333333f, true},
    {PL01_ATCK_QLARIAT, PL01_ATCK_AQLARIAT, PL01_SP_QLARIAT, PL01_SP_AQLARIAT, 2.5f, false},
};
/* The lever word a lariat steers by: a human's held input (absolute), a CPU's saved word. */
static u16 lariat_lever(PlayerWork* p)
{
    return p->cpu ? local(p)->lever : p->sw_now;
}
static void lariat_ground(PlayerWork* p, const Lariat& t)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3]++;
        chr_arm(p, t.atck);
        pl_gauge_add(p, 8);
        sp_start(p, 0);
        pl_voice_req(p, 3);
        pl_char_set(p, PL01_SET_SPEC, t.no);
        return;
    }
    pl_smoke_set(p);
    chr_motion_x(p);
    if (chr_play_stand(p)) return;
    if (t.rearm && p->frame.jump) {
        chr_arm(p, p->frame.jump);
        p->frame.jump = 0;
    }
    if (!p->frame.flag) {
        p->spd[0] = 0.0f;
        return;
    }
    const u16 w = lariat_lever(p);
    p->spd[0] = (w & IN_FORWARD) ? -t.drift : (w & IN_BACK) ? t.drift : 0.0f;
}
static void lariat_air(PlayerWork* p, const Lariat& t)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3]++;
        chr_arm(p, t.air_atck);
        pl_gauge_add(p, 8);
        pl_dir_set(p);
        p->spd[1] = 6.4285712f;
        p->acc[1] = -0.8035714f;
        p->acc[0] = 0.0f;
        /* Forward unless the lever holds back (left 0x0800, right 0x0400 absolute). */
        const u16 w = lariat_lever(p);
        if (p->facing)
            p->spd[0] = (w & IN_FORWARD) ? -t.drift : t.drift;
        else
            p->spd[0] = (w & IN_BACK) ? t.drift : -t.drift;
        pl_char_set(p, PL01_SET_SPEC, t.air_no);
        return;
    }
    if (pl_land_ck(p)) {
        pl_land_set(p);
        return;
    }
    chr_motion(p);
    pl_char_move(p);
}
typedef void LariatFn(PlayerWork* p, const Lariat& t);
static void lariat_out(PlayerWork* p, const Lariat&)
{
    chr_neutral(p);
}
static LariatFn* const lariat_jmp[2] = {lariat_ground, lariat_air};
static void sp_lariat_n(PlayerWork* p, u32 n)
{
    CHR_PICK(lariat_jmp, p->routine_no[2], lariat_out)(p, lariat_tbl[n]);
}
static void sp_lariat(PlayerWork* p)
{
    sp_lariat_n(p, 0);
}
static void sp_qlariat(PlayerWork* p)
{
    sp_lariat_n(p, 1);
}

/* The banish strike (sp 2): a dash in up to three steps, each marked by the frame's marker
   byte; the second makes the hit object that carries the strike. */
static void banish_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_arm(p, PL01_ATCK_BANISH);
    sp_start(p, 6);
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_BANISH + chr_sw_lv(p));
}
static void banish_move(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (chr_play_stand(p)) return;
    const u32 step = (u8)p->frame.hold[1];
    if (!step) {
        p->spd[0] = 0.0f;
        return;
    }
    p->frame.hold[1] = 0;
    const u32 i = (step - 1) * 2 + chr_sw_lv(p);
    if (step > 3) { /* no such step: the strike stands */
        chr_index_fault("banish_spd", i, 6, false);
        p->spd[0] = 0.0f;
        return;
    }
    p->spd[0] = chr_fwd(p, pl_x_conv(banish_spd[i]));
    if (step == 2) shl01_00_set(p);
}
static PhaseFn* const banish_jmp[] = {banish_init, banish_move};
static void sp_banish(PlayerWork* p)
{
    CHR_PICK(banish_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The spinning grab (sp 3): from the ground or the air; caught, the victim is carried up in
   a leap toward the middle of the stage, slammed down, bounced and let go. */
static void screw_leap(PlayerWork* p, const ScrewSpd* tbl, u8 no)
{
    p->routine_no[3]++;
    const ScrewSpd& s = tbl[chr_sw_lv(p)];
    const f32 x = fx(s.spd_x);
    p->spd[0] = p->pos[0] >= 0.0f ? -x : x; /* toward the middle, whatever the facing */
    p->acc[0] = 0.0f;
    p->spd[1] = fy(s.spd_y);
    p->acc[1] = fy(s.acc_y);
    pl_char_set(p, PL01_SET_GRAB, no);
}
static void screw_grab(PlayerWork* p, u8 kind, u8 no)
{
    PlayerWork* v = pl_catch_ck2(p);
    if (!v) return;
    p->routine_no[3]++;
    pl_voice_req(p, 5);
    grab(p, v, kind, -146.66666f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, no);
}
static void screw_hold(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    l->mash = 0;
    pl_char_set(p, PL01_SET_GRAB, p->routine_no[2] ? PL01_TH_ASCREW_HOLD : PL01_TH_SCREW_HOLD);
}
static void screw_jump(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    if (p->routine_no[2])
        screw_leap(p, screw_j_spd, PL01_TH_SCREW_JUMP);
    else
        screw_leap(p, screw_spd, PL01_TH_SCREW_JUMP);
}
static void screw_rise(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    mash_step(p, 20);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    chr_speeds_clr(p);
    slam_land(p, 3);
    pl_char_set(p, PL01_SET_GRAB, p->routine_no[2] ? PL01_TH_ASCREW_RISE : PL01_TH_SCREW_LAND);
}
static void screw_bound(PlayerWork* p, Local*)
{
    chr_sig(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    if (p->routine_no[2]) {
        p->spd[0] = chr_fwd(p, -4.1666665f);
        p->acc[0] = 0.0f;
    } else {
        p->spd[0] = chr_fwd(p, -5.0f);
        p->acc[0] = chr_fwd(p, 0.104166664f);
    }
    p->spd[1] = 17.142857f;
    p->acc[1] = -0.6696428f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_BOUND);
}
static void screw_slam(PlayerWork* p, Local* l)
{
    chr_motion(p);
    if (chr_sig(p)) {
        const bool air = p->routine_no[2] != 0;
        const u8 base = air ? PL01_ATCK_ASCREW : PL01_ATCK_SCREW;
        release(p, 2, (u8)(base + chr_sw_lv(p)), !air);
        p->atck_rate = (u8)(l->mash / 2 + 32);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RELEASE);
}
/* The fall after a release: down to the floor, then the landing's animation. */
static void grab_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    pl_land_ef_set(p);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FALL_LAND);
}
static void grab_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->atck_rate = 0;
    pl_stand_ret(p);
}

static void screw_g_init(PlayerWork* p, Local*)
{
    p->routine_no[3]++;
    sp_start(p, 10);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_SCREW);
}
static void screw_g_catch(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = 8;
        pl_char_set(p, PL01_SET_GRAB, PL01_TH_SCREW_MISS);
        return;
    }
    screw_grab(p, K_SCREW, PL01_TH_SCREW_GRAB);
}
static PhaseFn* const screw_g_jmp[] = {
    screw_g_init,  /* 0 */
    screw_g_catch, /* 1 */
    screw_hold,    /* 2 lock */
    screw_jump,    /* 3 lock */
    screw_rise,    /* 4 lock */
    screw_bound,   /* 5 lock */
    screw_slam,    /* 6 */
    grab_fall,     /* 7 */
    grab_end,      /* 8 */
};
enum : u32 { SCREW_HOLDS = 0xFC, SCREW_LOCKS = 0x3C };

/* The air version keeps the jump's speeds; a miss floats down slowly. */
static void screw_a_init(PlayerWork* p, Local*)
{
    p->routine_no[3]++;
    chr_arm(p, PL01_ATCK_SCREW);
    pl_gauge_add(p, 10);
    pl_dir_set(p);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_ASCREW);
}
static void screw_a_catch(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) {
        p->routine_no[3] = 9;
        chr_air_hang(p);
        pl_char_set(p, PL01_SET_GRAB, PL01_TH_ASCREW_MISS);
        return;
    }
    screw_grab(p, K_SCREW_AIR, PL01_TH_AIR_GRAB);
}
static void screw_a_miss(PlayerWork* p, Local*)
{
    chr_motion_floor(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->atck_rate = 0;
    pl_jump_ret(p);
}
static PhaseFn* const screw_a_jmp[] = {
    screw_a_init,  /* 0 */
    screw_a_catch, /* 1 */
    screw_hold,    /* 2 lock */
    screw_jump,    /* 3 lock */
    screw_rise,    /* 4 lock */
    screw_bound,   /* 5 lock */
    screw_slam,    /* 6 */
    grab_fall,     /* 7 */
    grab_end,      /* 8 */
    screw_a_miss,  /* 9 */
};
static void sp_screw(PlayerWork* p)
{
    const u8 rb3 = p->routine_no[3];
    const bool held = rb3 < 32 && ((SCREW_HOLDS >> rb3) & 1);
    if (held) hold_keep(p, (SCREW_LOCKS >> rb3) & 1);
    if (p->routine_no[2] == 0)
        CHR_PICK(screw_g_jmp, rb3, chr_neutral_l<Local>)(p, local(p));
    else
        CHR_PICK(screw_a_jmp, rb3, chr_neutral_l<Local>)(p, local(p));
}

/* The powerbomb (sp 4): an armoured charge that grabs in its dash (a lift, a leap and a
   slam) or in its run (a leap and a slam). */
static void pb_armor(PlayerWork* p)
{
    p->armor_time = 2;
}
static void pb_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_start(p, 10);
    pl_char_set(p, PL01_SET_GRAB, p->team_move == 8 ? PL01_TH_PB_ASSIST : PL01_TH_PB);
    armor_set(p, 10, 30, 60);
}
static void pb_grab(PlayerWork* p, PlayerWork* v, u8 rb2, u8 kind, u8 no)
{
    p->routine_no[2] = rb2;
    p->routine_no[3] = 0;
    grab(p, v, kind, -146.66666f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, no);
}
/* The dash grabs while its frames name a marker, then the run starts (or at the end of the
   animation, should its frames never clear the marker). */
static void pb_dash(PlayerWork* p, Local*)
{
    pb_armor(p);
    if (p->frame.hold[1]) {
        const u8 moved = pl_char_move(p);
        if (PlayerWork* v = pl_catch_ck(p)) {
            pb_grab(p, v, 4, K_PB_DASH, PL01_TH_PB_GRAB);
            return;
        }
        if (!(moved & 0x80)) return;
    }
    p->routine_no[2]++;
    const u8 s = chr_sw_lv(p);
    if (mecha(p)) {
        p->spd[0] = chr_fwd(p, 3.3333333f);
        p->acc[0] = chr_fwd(p, 0.013020833f);
        p->timer = powerbomb_time[2 + s];
    } else {
        const bool assist = p->team_move == 8;
        p->spd[0] = chr_fwd(p, assist ? 5.0f : 5.8333333f);
        p->acc[0] = assist ? 0.0f : chr_fwd(p, 0.013020833f);
        p->timer = powerbomb_time[s];
    }
}
static bool wall_ahead(const PlayerWork* p)
{
    return (p->wall_hit & (p->face ? 1 : 2)) != 0;
}
static void pb_run(PlayerWork* p, Local*)
{
    pb_armor(p);
    pl_smoke_set(p);
    chr_motion_x(p);
    pl_char_move(p);
    if (PlayerWork* v = pl_catch_ck(p)) {
        pb_grab(p, v, 5, K_PB_RUN, PL01_TH_RUN_GRAB);
        return;
    }
    if (!wall_ahead(p) && --p->timer > 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_PB_STOP);
}
static void pb_stop(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static void pb_leap(PlayerWork* p, const LeapSpd* tbl)
{
    const LeapSpd& s = tbl[chr_sw_lv(p)];
    p->spd[0] = chr_fwd(p, fx(s.spd_x));
    p->acc[0] = chr_fwd(p, fx(s.acc_x));
    p->spd[1] = fy(s.spd_y);
    p->acc[1] = fy(s.acc_y);
}
static void pb_bound(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, -5.8333333f);
    p->acc[0] = chr_fwd(p, 0.104166664f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RELEASE);
}
static void pbg_hold(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_PB_HOLD);
}
static void pbg_lift(PlayerWork* p, Local*)
{
    if (chr_sig(p)) {
        scr_quake_set(1);
        catch_se_req(p);
        grab_hit(p, vc_atck(p, PL01_ATCK_PB_LIFT, chr_sw_lv(p)));
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->pos[0] += chr_fwd(p, 160.0f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_PB_LIFT);
}
static void pbg_jump(PlayerWork* p, Local*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[3]++;
    pb_leap(p, powerbomb_g_spd);
}
static void pbg_turn(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->spd[1] > 0.0f) return;
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, pl_x_conv(powerbomb_g_turn_spd[chr_sw_lv(p)]));
}
static void pbg_land(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    slam_land(p, 2);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_PB_LAND);
}
static void pbg_bound(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pb_bound(p);
    release(p, 2, vc_atck(p, PL01_ATCK_PB_SLAM, chr_sw_lv(p)), true);
}
static PhaseFn* const powerbomb_g_jmp[] = {
    pbg_hold,  /* 0 lock */
    pbg_lift,  /* 1 lock */
    pbg_jump,  /* 2 lock */
    pbg_turn,  /* 3 lock */
    pbg_land,  /* 4 lock */
    pbg_bound, /* 5 lock */
    grab_fall, /* 6 */
    grab_end,  /* 7 */
};
static void pbr_hold(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUN_HOLD);
}
static void pbr_jump(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pb_leap(p, powerbomb_r_spd);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUN_JUMP);
}
static void pbr_land(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    slam_land(p, 2);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUN_LAND);
}
static void pbr_bound(PlayerWork* p, Local*)
{
    if (chr_sig(p)) release(p, 2, vc_atck(p, PL01_ATCK_PB_RUN, chr_sw_lv(p)), true);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pb_bound(p);
}
static PhaseFn* const powerbomb_r_jmp[] = {
    pbr_hold,  /* 0 lock */
    pbr_jump,  /* 1 lock */
    pbr_land,  /* 2 lock */
    pbr_bound, /* 3 lock */
    grab_fall, /* 4 */
    grab_end,  /* 5 */
};
static void pb_g(PlayerWork* p, Local*)
{
    grab_seq(p, powerbomb_g_jmp, 0x3F, false);
}
static void pb_r(PlayerWork* p, Local*)
{
    grab_seq(p, powerbomb_r_jmp, 0x0F, false);
}
static PhaseFn* const powerbomb_jmp[] = {pb_init, pb_dash, pb_run, pb_stop, pb_g, pb_r};
static void sp_powerbomb(PlayerWork* p)
{
    CHR_PICK(powerbomb_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The running grab hyper (sp 5, and the first part of the spinning one): see the hypers. */
static void sp_fab(PlayerWork* p);

/* The leap (sp 6): a low jump forward that grabs in its last seven frames, then throws the
   victim down behind. */
static void russian_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_start(p, 12);
    const u8 s = chr_sw_lv(p);
    p->timer = russian_time[s];
    const RunSpd& r = russian_spd[(mecha(p) ? 2 : 0) + s];
    p->spd[0] = chr_fwd(p, fx(r.spd_x));
    p->acc[0] = chr_fwd(p, fx(r.acc_x));
    p->spd[1] = 9.642857f;
    p->acc[1] = -0.26785713f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUSSIAN);
}
static void russian_jump(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_air_set(p);
    p->air_atck = 0x11;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUSSIAN_AIR);
}
static void russian_air(PlayerWork* p, Local*)
{
    if (p->timer-- <= 1) {
        pl_jump_ret(p);
        return;
    }
    pl_char_move(p);
    chr_motion(p);
    if (p->timer > 7) return;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    grab(p, v, K_RUSSIAN, -133.33333f, 222.85713f);
    both_turn(p, v);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUSSIAN_SLAM);
}
static void russian_slam(PlayerWork* p, Local*)
{
    hold_keep(p, true);
    if (chr_sig(p)) release(p, 1, vc_atck(p, PL01_ATCK_RUSSIAN, chr_sw_lv(p)), false);
    if (!(pl_char_move(p) & 0x80)) return;
    pl_dir_set(p);
    pl_jump_ret(p);
}
static PhaseFn* const russian_jmp[] = {russian_init, russian_jump, russian_air, russian_slam};
static void sp_russian(PlayerWork* p)
{
    CHR_PICK(russian_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The team hyper's part (sp 8): a forward charge of two alternating hits. */
static void team_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    chr_arm(p, PL01_ATCK_TEAM);
    sp_start(p, 0);
    p->acc[0] = 0.0f;
    p->spd[0] = chr_fwd(p, 4.1666665f);
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_TEAM);
}
static void team_move(PlayerWork* p, Local*)
{
    /* One flash a move (routine byte 3 marks it): the frames that run on during the freeze it
       starts must not name it again and freeze the fight anew. */
    if (p->frame.hold[1]) {
        p->frame.hold[1] = 0;
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            chr_hyper_start(p, -40.0f, 154.28571f, 1);
        }
        return;
    }
    p->hyper_show_time = 5;
    if (p->frame.flag == 1 || p->frame.flag == 2) {
        chr_arm(p, (u8)(PL01_ATCK_TEAM + p->frame.flag - 1));
        p->frame.flag = 0;
    }
    chr_motion_x(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_TEAM, 4);
}
static void team_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const team_jmp[] = {team_init, team_move, team_end};
static void sp_team(PlayerWork* p)
{
    CHR_PICK(team_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) chr_speeds_clr(p);
    chr_sp_taunt(p, &taunt);
}

/* ---- hypers --------------------------------------------------------------------------------- */

/* The drops' palette flash, over the palette base of the form and the colour chosen. */
static void drop_flash(PlayerWork* p, const s32* flash, u8 from)
{
    const u8 n = local(p)->mash;
    if (n < from || n > 16) return;
    const u32 c = p->col_no < 6 ? p->col_no : 0;
    const s32 base = mecha(p) ? mecha_color_tbl[c] : pl_color_tbl[c];
    ef_color_set(p, 0, flash[n] + base, 1);
}

/* What the two grab hypers share after their throw up: the wait, the catch in the air, the
   dive, the drop with its flash, the shake and the last bound. */
struct Drop {
    u8 kind;
    u8 catch_no;
    bool ef_link; /* the catch counts no further combo hit */
    u8 limit;
    const s32* flash;
    u8 flash_from;
    bool mecha_burst; /* the shake's burst by form (else the same in both) */
    const DropHit* hit;
    u8 hits;
    u8 div; /* mash count / div picks the hit */
};
static const Drop fab_drop = {K_FAB, PL01_TH_AIR_GRAB, false, 15, fab_flash_color, 4,
                              true,  fab_hit,          4,     4};
static const Drop uab_drop = {K_UAB, PL01_TH_RUN_GRAB, true, 16, uab_flash_color, 6,
                              false, uab_hit,          17,   1};
static const Drop& drop_of(const PlayerWork* p)
{
    return p->sp_no == SP_UAB ? uab_drop : fab_drop;
}
/* A landing before the catch ends the move as its end phase does. */
static void drop_out(PlayerWork* p)
{
    p->atck_rate = 0;
    pl_color_set(p, 0);
    pl_stand_ret(p);
}
static void drop_wait(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[3]++;
    l->mash = 0;
}
static void drop_catch(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    PlayerWork* v = chr_victim(p);
    if (v && v->pos[1] - p->pos[1] - 17.142857f < -68.57143f) {
        const Drop& d = drop_of(p);
        p->routine_no[3]++;
        p->throw_attr = d.kind;
        const f32 ofs[2] = {-146.66666f, 171.42856f};
        nage_hit_set(p, ofs);
        scr_excep_set(p, 5, 5);
        pl_voice_req(p, 5);
        pl_char_set(p, PL01_SET_GRAB, d.catch_no);
        if (d.ef_link)
            pl_ef_catch_set(p, v);
        else
            pl_sp_catch_set(p, v);
        return;
    }
    if (pl_land_ck(p)) drop_out(p);
}
static void drop_air_hold(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    if (p->sp_no == SP_UAB) l->mash = 0;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_AIR_HOLD);
}
static void drop_dive(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -6.4285712f;
    p->acc[1] = -1.2053571f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DIVE);
}
static void drop_drop(PlayerWork* p, Local*)
{
    const Drop& d = drop_of(p);
    chr_motion(p);
    pl_char_move(p);
    mash_step(p, d.limit);
    if (!pl_land_ck(p)) {
        drop_flash(p, d.flash, d.flash_from);
        return;
    }
    p->routine_no[3]++;
    chr_speeds_clr(p);
    slam_land(p, 3);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_DROP_LAND);
}
static void drop_shake(PlayerWork* p, Local*)
{
    if (chr_sig(p)) {
        f32 at[3];
        victim_floor(p, at);
        burst_pos_set(at, 1);
        if (mecha(p) || !drop_of(p).mecha_burst) {
            burst_set(p, at, 4, 0x7E);
            pl_se_req(p, 74);
        } else {
            pl_se_req(p, 73);
        }
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_BOUND);
}
static void drop_bound(PlayerWork* p, Local* l)
{
    chr_motion(p);
    if (chr_sig(p)) {
        const Drop& d = drop_of(p);
        const DropHit& h = chr_row_n(d.hit, d.hits, l->mash / d.div, "drop_hit");
        release(p, h.released, h.atck, false);
        chr_hyper_close(p);
        p->atck_rate = (u8)(l->mash / 2 + 32);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    bounce(p);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RELEASE);
}
static void drop_end(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) drop_out(p);
}
/* The throw up that ends the ground part: the thrower follows the victim up. */
static void drop_up(PlayerWork* p, f32 spd_y, f32 acc_y, u8 atck)
{
    if (chr_sig(p)) {
        both_atck(p, atck, true);
        if (PlayerWork* v = chr_victim(p)) v->throw_kind = 17;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = spd_y;
    p->acc[1] = acc_y;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UP);
}

/* The running grab (sp 5): an armoured run that grabs, lifts twice, leaps and slams, throws
   the victim up, catches it in the air and drops it; the lever mashed in the air raises the
   last hit. */
static void fab_burst(PlayerWork* p, f32 ox)
{
    if (mecha(p)) {
        f32 at[3];
        victim_floor(p, at);
        burst_pos_set(at, 1);
        pl_se_req(p, 73);
        return;
    }
    const f32 ofs[2] = {ox, 0.0f};
    hit_mark_set(p, ofs, 2);
}
static void fab_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    sp_start(p, 0);
    p->spd[0] = chr_fwd(p, 6.6666665f);
    p->acc[0] = chr_fwd(p, -0.104166664f);
    p->timer = 40;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB);
    armor_set(p, 10, 50, 60);
}
static void fab_run(PlayerWork* p, Local*)
{
    pb_armor(p);
    chr_hyper_keep(p);
    if (chr_sig_pos(p)) { /* one flash a run, as the team part's */
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            chr_hyper_start(p, -40.0f, 154.28571f, 1);
        }
        return;
    }
    if (p->frame.flag & 0x80) chr_freeze_keep(p);
    if (!p->frame.hold[1]) {
        pl_smoke_set(p);
        chr_motion_x(p);
    }
    pl_char_move(p);
    if (PlayerWork* v = pl_catch_ck(p)) {
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        grab(p, v, K_FAB, -146.66666f, 171.42856f);
        pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB_GRAB);
        return;
    }
    if (!wall_ahead(p) && --p->timer > 0) return;
    p->routine_no[2] = 3;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB_STOP);
}
static void fab_hold(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    l->mash = 0;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB_HOLD);
}
static void fab_lift_n(PlayerWork* p, u8 atck, u8 no)
{
    if (chr_sig(p)) {
        scr_quake_set(1);
        catch_se_req(p);
        both_atck(p, atck, true);
        fab_burst(p, -160.0f);
        catch_damage(p);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->pos[0] += chr_fwd(p, 160.0f);
    pl_char_set(p, PL01_SET_GRAB, no);
}
static void fab_lift(PlayerWork* p, Local*)
{
    fab_lift_n(p, PL01_ATCK_FAB_LIFT, PL01_TH_FAB_LIFT);
}
static void fab_lift2(PlayerWork* p, Local*)
{
    fab_lift_n(p, PL01_ATCK_FAB_LIFT + 1, PL01_TH_FAB_LIFT2);
}
static void fab_jump(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 5.8333333f);
    p->acc[0] = chr_fwd(p, -0.052083332f);
    p->spd[1] = 31.071428f;
    p->acc[1] = -1.3392856f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB_JUMP);
}
static void fab_rise(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    mash_step(p, 15);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    slam_land(p, 2);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_FAB_SLAM);
}
static void fab_slam(PlayerWork* p, Local* l)
{
    if (chr_sig(p)) {
        grab_hit(p, (u8)(l->mash / 4 + PL01_ATCK_FAB_SLAM));
        p->atck_rate = 0;
        fab_burst(p, -106.666664f);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_COM);
}
static void fab_up(PlayerWork* p, Local*)
{
    drop_up(p, 31.071428f, -0.6696428f, PL01_ATCK_FAB_UP);
}
static PhaseFn* const fab_g_jmp[] = {
    fab_hold,      /*  0 */
    fab_lift,      /*  1 */
    fab_lift2,     /*  2 */
    fab_jump,      /*  3 */
    fab_rise,      /*  4 */
    fab_slam,      /*  5 */
    fab_up,        /*  6 */
    drop_wait,     /*  7 */
    drop_catch,    /*  8 */
    drop_air_hold, /*  9 */
    drop_dive,     /* 10 */
    drop_drop,     /* 11 */
    drop_shake,    /* 12 */
    drop_bound,    /* 13 */
    grab_fall,     /* 14 */
    drop_end,      /* 15 */
};
static void fab_g(PlayerWork* p, Local*)
{
    grab_seq(p, fab_g_jmp, 0, true);
}
static PhaseFn* const fab_jmp[] = {fab_init, fab_run, fab_g, pb_stop};
static void sp_fab(PlayerWork* p)
{
    CHR_PICK(fab_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The spinning hyper (sp 17, three levels, normal form): a grab on the spot, two leaps with
   a turn between them, a throw up, the air catch and the drop. */
static void uab_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    sp_start(p, 0);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB);
    armor_set(p, 10, 60, 60);
}
static void uab_start(PlayerWork* p, Local*)
{
    pb_armor(p);
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_RUN);
    chr_hyper_start(p, -40.0f, 154.28571f, 3);
}
static void uab_run(PlayerWork* p, Local*)
{
    pb_armor(p);
    chr_hyper_keep(p);
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 4;
        pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_STOP);
        return;
    }
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    grab(p, v, K_UAB, -146.66666f, 171.42856f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUN_GRAB);
}
static void uab_hold(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_RUN_HOLD);
}
static void uab_leap(PlayerWork* p, f32 spd_y)
{
    p->routine_no[3]++;
    p->spd[0] = chr_fwd(p, 8.333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = spd_y;
    p->acc[1] = -1.3392856f;
}
static void uab_jump(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    uab_leap(p, 26.785713f);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_JUMP);
}
static void uab_top(PlayerWork* p, Local*)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->spd[1] >= 0.0f) return;
    p->routine_no[3]++;
    p->acc[0] = chr_fwd(p, 7.5f);
}
static void uab_land_n(PlayerWork* p, u8 voice, u8 atck, u8 no)
{
    chr_motion(p);
    pl_char_move(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[3]++;
    scr_quake_set(2);
    pl_voice_req(p, voice);
    em_voice(p);
    both_atck(p, atck, false);
    f32 at[3];
    victim_floor(p, at);
    burst_pos_set(at, 1);
    pl_se_req(p, 73);
    catch_damage(p);
    pl_char_set(p, PL01_SET_GRAB, no);
}
static void uab_land(PlayerWork* p, Local*)
{
    uab_land_n(p, 20, PL01_ATCK_UAB_LAND, PL01_TH_RUN_LAND);
}
static void uab_turn(PlayerWork* p, Local* l)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    l->mash = 0;
    chr_turn(p);
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_TURN);
}
static void uab_lift(PlayerWork* p, Local*)
{
    if (chr_sig(p)) {
        scr_quake_set(1);
        catch_se_req(p);
        both_atck(p, PL01_ATCK_UAB_LAND + 1, true);
        f32 at[3];
        victim_floor(p, at);
        burst_pos_set(at, 1);
        pl_se_req(p, 73);
        catch_damage(p);
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    p->pos[0] += p->facing ? 160.0f : -160.0f;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_LIFT);
}
static void uab_jump2(PlayerWork* p, Local*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    uab_leap(p, 28.92857f);
}
static void uab_land2(PlayerWork* p, Local*)
{
    uab_land_n(p, 21, PL01_ATCK_UAB_LAND + 2, PL01_TH_UAB_LAND2);
}
static void uab_turn2(PlayerWork* p, Local*)
{
    if (chr_sig(p)) chr_turn(p);
    if (chr_cue(p)) {
        p->pos[0] += p->facing ? 160.0f : -160.0f;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3]++;
    pl_char_set(p, PL01_SET_GRAB, PL01_TH_UAB_TURN2);
}
static void uab_up(PlayerWork* p, Local*)
{
    drop_up(p, 42.85714f, -0.5357143f, PL01_ATCK_UAB_LAND + 3);
}
static PhaseFn* const uab_g_jmp[] = {
    uab_hold,      /*  0 */
    uab_jump,      /*  1 */
    uab_top,       /*  2 */
    uab_land,      /*  3 */
    uab_turn,      /*  4 */
    uab_lift,      /*  5 */
    uab_jump2,     /*  6 */
    uab_top,       /*  7 */
    uab_land2,     /*  8 */
    uab_turn2,     /*  9 */
    uab_up,        /* 10 */
    drop_wait,     /* 11 */
    drop_catch,    /* 12 */
    drop_air_hold, /* 13 */
    drop_dive,     /* 14 */
    drop_drop,     /* 15 */
    drop_shake,    /* 16 */
    drop_bound,    /* 17 */
    grab_fall,     /* 18 */
    drop_end,      /* 19 */
};
static void uab_g(PlayerWork* p, Local*)
{
    grab_seq(p, uab_g_jmp, 0, true);
}
static PhaseFn* const uab_jmp[] = {uab_init, uab_start, uab_run, uab_g, pb_stop};
static void sp_uab(PlayerWork* p)
{
    CHR_PICK(uab_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The form change (sp 18): the other form and its palette once the hyper's flash took
   effect; a start that made nothing ends the move with the form kept. */
static void iron_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_start(p, 0);
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_IRON);
}
static void iron_move(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_IRON_END);
    if (!chr_hyper_start(p, -106.666664f, 171.42856f, 1)) return;
    p->armor ^= MECHA;
    pl_color_set(p, 0);
}
static void iron_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const iron_jmp[] = {iron_init, iron_move, iron_end};
static void sp_iron(PlayerWork* p)
{
    CHR_PICK(iron_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The flame breath (sp 19, mecha form): the flame burns on its own and tells the breath
   when it has gone; a flame that could not be made ends the breath at once. */
static void vodka_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    sp_start(p, 8);
    pl_sp_ef_set(p);
    chr_arm(p, PL01_ATCK_VODKA);
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_VODKA);
}
static void vodka_move(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->flame_end = 0;
    Work* f = shl01_01_set(p);
    if (!f) {
        pl_stand_ret(p);
        return;
    }
    chr_link_set(&l->flame, f);
}
static void vodka_wait(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    if (!l->flame_end && chr_link_get(&l->flame)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_VODKA_END);
}
static void vodka_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const vodka_jmp[] = {vodka_init, vodka_move, vodka_wait, vodka_end};
static void sp_vodka(PlayerWork* p)
{
    CHR_PICK(vodka_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The rising hyper (sp 20, mecha form): a climb that hits on each signalled frame, then the
   fall. */
static void blizzard_init(PlayerWork* p, Local*)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    sp_start(p, 0);
    chr_arm(p, PL01_ATCK_BLIZZARD);
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_BLIZZARD);
}
static void blizzard_start(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    chr_arm(p, PL01_ATCK_BLIZZARD);
    p->spd[1] = 34.285713f;
    p->acc[1] = -0.8035714f;
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_BLIZZARD_RISE);
    chr_hyper_start(p, -40.0f, 154.28571f, 1);
}
static void blizzard_fall_set(PlayerWork* p)
{
    chr_hyper_close(p);
    p->routine_no[2]++;
    p->spd[1] = -8.571428f;
    p->acc[1] = -0.53571427f;
    pl_char_set(p, PL01_SET_SPEC, PL01_SP_BLIZZARD_FALL);
}
/* It climbs while its frames leave byte 11 clear; the end of its animation stands for a
   climb that never turns. */
static void blizzard_rise(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    if (!p->frame.trigger) {
        p->posture = 2;
        chr_motion(p);
    }
    if (p->spd[1] < 0.0f) {
        blizzard_fall_set(p);
        return;
    }
    if (p->frame.flag) {
        chr_arm(p, p->frame.flag);
        p->frame.flag = 0;
    }
    if (pl_char_move(p) & 0x80) blizzard_fall_set(p);
}
static void blizzard_fall(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (p->pos[1] <= p->floor_y) {
        p->routine_no[2]++;
        chr_floor_snap(p);
        pl_char_set(p, PL01_SET_JUMP, 3);
        return;
    }
    pl_char_move(p);
}
static void blizzard_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const blizzard_jmp[] = {blizzard_init, blizzard_start, blizzard_rise, blizzard_fall,
                                        blizzard_end};
static void sp_blizzard(PlayerWork* p)
{
    CHR_PICK(blizzard_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

/* By sp_no; the numbers no command gives play the leap. */
static ChrFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_lariat,    /*  0 */
    sp_qlariat,   /*  1 */
    sp_banish,    /*  2 */
    sp_screw,     /*  3 */
    sp_powerbomb, /*  4 */
    sp_fab,       /*  5 */
    sp_russian,   /*  6 */
    sp_russian,   /*  7 */
    sp_team,      /*  8 */
    sp_chouhatsu, /*  9 */
    sp_russian,   /* 10 */
    sp_russian,   /* 11 */
    sp_russian,   /* 12 */
    sp_russian,   /* 13 */
    sp_russian,   /* 14 */
    sp_russian,   /* 15 */
    sp_russian,   /* 16 */
    sp_uab,       /* 17 */
    sp_iron,      /* 18 */
    sp_vodka,     /* 19 */
    sp_blizzard,  /* 20 */
    sp_snapback,  /* 21 */
};
static s32 pl01_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}
} /* namespace pl01 */

void pl01_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl01::pl01_tbl);
}

/* Asked when this character, being thrown, starts a slam's landing: 1 after the throws whose
   thrower already played the slam's sound on it. */
s32 pl01_catch_atck_ck(PlayerWork* p)
{
    if (p->kind != 0x01) return 0;
    const Work* t = p->catch_partner;
    if (!t) return 0;
    const u8 n = t->atck_no;
    return n == 37 || n == 38 || n == 61 || n == 62 || (n >= 65 && n <= 68) ||
           (n >= 76 && n <= 79) || (n >= 84 && n <= 87);
}
} /* namespace GAME_NS */
