/* Character 0x12's move file: its handler table with the free-hyper hook (slot 24), the
   free-hyper mode, flashes and palette parts (slot 0), its commands in and out of the free
   mode, normal attacks with the chained strings, the hop, the rush and the dive kick,
   launcher, dashes, entrance, win poses, tag-in kick, throws and team slots, then its special
   moves and hyper combos in their special-move order. */
#include "game/chars/common/chr_std.h"
#include "game/chars/g0a/pl12.h"
#include "game/ef_com.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl12 {
static s32 pl12_main(PlayerWork* p);
static s32 pl12_com_ck(PlayerWork* p);
static s32 pl12_atck_set(PlayerWork* p);
static s32 pl12_atck(PlayerWork* p);
static s32 pl12_dash(PlayerWork* p);
static s32 pl12_noki(PlayerWork* p);
static s32 pl12_appear(PlayerWork* p);
static s32 pl12_win(PlayerWork* p);
static s32 pl12_sp_atck(PlayerWork* p);
static PlayerWork* pl12_catch_ck(PlayerWork* p);
static void pl12_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl12_catch(PlayerWork* p);
static void pl12_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl12_delay_ck(PlayerWork* p);
static s32 pl12_t_kick(PlayerWork* p);
static s32 pl12_upper(PlayerWork* p);
static s32 pl12_sp_unison(PlayerWork* p);
static s32 pl12_sp_assist(PlayerWork* p);
static s32 pl12_sp_zero(PlayerWork* p);
} /* namespace pl12 */

/* Slot 24: 1 while the free-hyper mode runs; the round's end then counts a knock-out by this
   fighter as a super finish. */
s32 pl12_free_ck(PlayerWork* p)
{
    return pl12::local(p)->free_time > 0 ? 1 : 0;
}

namespace pl12 {
static PlTblFn* const pl12_tbl[PLT_USED] = {
    PLT_FN(pl12_main),      /*  0 */
    PLT_FN(pl12_com_ck),    /*  1 */
    PLT_FN(pl12_atck_set),  /*  2 */
    PLT_FN(pl12_atck),      /*  3 */
    PLT_FN(pl12_dash),      /*  4 */
    PLT_FN(pl12_noki),      /*  5 */
    PLT_FN(pl12_appear),    /*  6 */
    PLT_FN(pl12_win),       /*  7 */
    PLT_FN(pl12_sp_atck),   /*  8 */
    PLT_FN(pl12_catch_ck),  /*  9 */
    PLT_FN(pl12_catch_set), /* 10 */
    PLT_FN(pl12_catch),     /* 11 */
    PLT_FN(pl12_hold),      /* 12 */
    PLT_FN(pl12_delay_ck),  /* 13 */
    PLT_FN(pl12_t_kick),    /* 14 */
    PLT_FN(pl12_upper),     /* 15 */
    PLT_FN(pl12_sp_unison), /* 16 */
    PLT_FN(pl12_sp_unison), /* 17 pl12_sp_gattai: the same */
    PLT_FN(pl12_sp_assist), /* 18 */
    PLT_FN(pl12_sp_zero),   /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    PLT_FN(pl12_free_ck),   /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

static bool free_mode(PlayerWork* p)
{
    return local(p)->free_time > 0;
}
static bool air(const PlayerWork* p)
{
    return p->posture == 2;
}
/* The frame shown is its animation's last. */
static bool end_bit(const Work* w)
{
    return (w->frame.end & 0x80) != 0;
}
/* A speed and its braking set toward the facing side (x forward, ax backward). */
static void x_set(PlayerWork* p, f32 x, f32 ax)
{
    p->spd[0] = chr_fwd(p, x);
    p->acc[0] = -chr_fwd(p, ax);
}
static bool braking(const PlayerWork* p)
{
    return p->spd[0] * p->acc[0] < 0.0f;
}
/* On the floor from the air: standing, no motion, landing dust. */
static void land(PlayerWork* p)
{
    chr_land(p, 0);
}
/* Row 0 of the palette from a row of the character's palette data. */
static void row_set(PlayerWork* p, s32 row)
{
    pl_color_trans(p, 0, row, 1);
}
static bool flash_frame()
{
    return (Sys->frame_cnt & 3) < 2;
}

/* ---- upkeep: flashes, palette parts, the free-hyper mode ------------------------------------ */

/* Outside a normal attack the chain words are cleared; in a chained string the palette
   flashes. */
static void flash_ck(PlayerWork* p)
{
    Local* l = local(p);
    if (p->act != ACT_NML_ATCK) {
        l->chain_open = l->flash = 0;
        row_set(p, 0);
        return;
    }
    row_set(p, l->flash && !flash_frame() ? PL12_ROW_FLASH : 0);
}

/* The changes of the palette parts: a half, a down or an up of an entry's alpha, or an entry
   made opaque. */
enum { PT_HALF, PT_DOWN, PT_UP, PT_OPAQUE };
struct PartsRow {
    u8 parts;    /* the frame's parts byte */
    u8 op;       /* PT_ */
    u8 n;        /* entries */
    u8 entry[5]; /* of the row after the fighter's own */
};
static const PartsRow parts_tbl[] = {
    {1, PT_OPAQUE, 5, {9, 10, 11, 12, 14}},
    {2, PT_HALF, 1, {10}},
    {3, PT_HALF, 1, {11}},
    {4, PT_HALF, 1, {12}},
    {5, PT_HALF, 1, {10}},
    {6, PT_HALF, 2, {10, 12}},
    {7, PT_HALF, 1, {12}},
    {8, PT_HALF, 2, {10, 12}},
    {9, PT_HALF, 2, {9, 10}},
    {10, PT_HALF, 1, {9}},
    {10, PT_UP, 1, {10}},
    {11, PT_HALF, 2, {9, 10}},
    {12, PT_HALF, 2, {12, 14}},
    {13, PT_HALF, 1, {9}},
    {14, PT_HALF, 3, {10, 12, 14}},
    {15, PT_HALF, 2, {9, 12}},
    {16, PT_DOWN, 2, {10, 12}},
    {50, PT_UP, 1, {10}},
    {52, PT_UP, 1, {12}},
    {53, PT_UP, 1, {10}},
    {54, PT_UP, 2, {10, 12}},
    {55, PT_UP, 1, {12}},
    {56, PT_UP, 2, {10, 12}},
    {57, PT_UP, 2, {9, 10}},
    {59, PT_UP, 2, {9, 10}},
    {60, PT_UP, 2, {12, 14}},
    {61, PT_UP, 1, {9}},
    {62, PT_UP, 3, {10, 12, 14}},
    {63, PT_UP, 2, {9, 12}},
};
static u16 parts_op(u16 c, u8 op)
{
    switch (op) {
    case PT_HALF:
        return static_cast<u16>(c <= 0x7000 ? c | 0x6000 : c - 0x1000);
    case PT_DOWN: /* an alpha already 0 stays 0 */
        return static_cast<u16>((c & 0xF000) ? c - 0x1000 : c);
    case PT_UP:
        return static_cast<u16>(c < 0xF000 ? c + 0x1000 : c | 0xF000);
    default:
        return static_cast<u16>(c | 0xF000);
    }
}
} /* namespace pl12 */

s32 pl12::parts_apply(u16* col, u8 parts)
{
    s32 changed = 0;
    for (const PartsRow& r : parts_tbl) {
        if (r.parts != parts) continue;
        for (u32 i = 0; i < r.n; i++) col[r.entry[i]] = parts_op(col[r.entry[i]], r.op);
        changed = 1;
    }
    return changed;
}

namespace pl12 {
/* The parts byte of the frame shown changes the alpha of entries of the fighter's second
   palette row. */
static void parts_set(PlayerWork* p)
{
    const s32 row = p->pal_no + 1;
    if (row < 0 || row >= COL_WORK_MAX) return;
    if (parts_apply(col_work[row].col, static_cast<u8>(p->frame.hold[1]))) col_work[row].flag = 1;
}

/* The free-hyper mode counts down; the round's end, a tag-out or no vitality ends it at once.
   Outside a string's flash the palette shows the mode. */
static void free_hyper_cnt(PlayerWork* p)
{
    Local* l = local(p);
    if (l->free_time != 0 &&
        (l->free_time < 0 || vs_sys_work.state > 4 || p->team_pos != 0 || p->vital <= 0))
        l->free_time = 0;
    if (!l->flash) {
        if (l->free_time != 0)
            row_set(p, flash_frame() ? PL12_ROW_FREE : PL12_ROW_FLASH);
        else
            row_set(p, 0);
    }
    if (l->free_time == 0) return;
    l->free_time--;
    p->hyper_show_time = 5;
}

static s32 pl12_main(PlayerWork* p)
{
    if (p->routine_no[1] == 0) flash_ck(p);
    if ((Sys->frame_cnt & 1) == 0) parts_set(p);
    free_hyper_cnt(p);
    return 0;
}
} /* namespace pl12 */

using namespace pl12;

void pl12_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl12_tbl);
}

namespace pl12 {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_shiden = com_nml(3, COM_GROUND, SP_SHIDEN, {C_D, C_DF, C_F, C_P});
static constexpr auto com_guren = com_nml(3, 0, SP_GUREN, {C_F, C_D, C_DF, C_P});
/* It names the number of the lunge: a CPU asking for 0 matches both, the lunge first. */
static constexpr auto com_byakko = com_nml(2, COM_ALL | COM_GROUND, SP_SHIDEN, {C_B, C_F, C_P});
static constexpr auto com_engetsu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_ENGETSU, {C_D, C_DF, C_F, C_K});
static constexpr auto com_rasetsu =
    com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, SP_RASETSU, {C_D, C_DF, C_F, C_P});
static constexpr auto com_field = com_nml(3, COM_ALL | COM_HYPER, SP_FIELD, {C_D, C_DB, C_B, C_K});
static constexpr auto com_black =
    com_seq(4, COM_GROUND | COM_HYPER, SP_BLACK, {C_LP, C_HP, C_B, C_LK, C_HK});
static_assert(sizeof com_shiden == 16 && sizeof com_byakko == 14 && sizeof com_black == 18);
enum { ST_SHIDEN, ST_GUREN, ST_BYAKKO, ST_ENGETSU, ST_RASETSU, ST_FIELD, ST_BLACK };

/* The buttons give the strength before the three levels are asked for. */
static s32 black_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_BLACK));
    return chr_gauge_lv(p) >= 3 ? CK_GO : CK_REFUSE;
}
static s32 black_free_cond(PlayerWork* p)
{
    com_sw_set(p, pl_com_st(p, ST_BLACK));
    return CK_GO;
}
/* Never in the free mode; the air rule before the gauge: a normal jump's try spends the
   jump's air move even without a level. */
static s32 field_cond(PlayerWork* p)
{
    if (free_mode(p)) return CK_REFUSE;
    if (air(p) && !p->sjump) {
        if (p->air_act_used) return CK_REFUSE;
        p->air_act_used = 1;
    }
    return chr_gauge_lv(p) >= 1 ? CK_GO : CK_REFUSE;
}
static s32 no_free_cond(PlayerWork* p)
{
    return free_mode(p) ? CK_REFUSE : CK_GO;
}

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_seq_ck, &com_black, ST_BLACK, SP_BLACK, SP_BLACK, ACT_HYPER, 0, 0, black_cond},
    {com_nml_ck, &com_field, ST_FIELD, SP_FIELD, SP_FIELD, ACT_HYPER, 0, ROW_SW_SET, field_cond},
    {com_nml_ck, &com_engetsu, ST_ENGETSU, SP_ENGETSU, SP_ENGETSU, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_rasetsu, ST_RASETSU, SP_RASETSU, SP_RASETSU, ACT_HYPER, 1, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_guren, ST_GUREN, SP_GUREN, SP_GUREN, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_shiden, ST_SHIDEN, SP_SHIDEN, SP_SHIDEN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_byakko, ST_BYAKKO, SP_BYAKKO, SP_BYAKKO, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
/* The free mode's: the hypers without their gauge, no field. */
static const ChrComRow free_rows[] = {
    {com_seq_ck, &com_black, ST_BLACK, SP_BLACK, SP_BLACK, ACT_HYPER, 0, 0, black_free_cond},
    {com_nml_ck, &com_engetsu, ST_ENGETSU, SP_ENGETSU, SP_ENGETSU, ACT_HYPER, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_rasetsu, ST_RASETSU, SP_RASETSU, SP_RASETSU, ACT_HYPER, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_guren, ST_GUREN, SP_GUREN, SP_GUREN, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_shiden, ST_SHIDEN, SP_SHIDEN, SP_SHIDEN, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_byakko, ST_BYAKKO, SP_BYAKKO, SP_BYAKKO, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_engetsu, ST_ENGETSU, SP_ENGETSU, SP_ENGETSU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_rasetsu, ST_RASETSU, SP_RASETSU, SP_RASETSU, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_field, ST_FIELD, SP_FIELD, SP_FIELD, ACT_HYPER, 1, 0, no_free_cond},
    {com_seq_ck, &com_black, ST_BLACK, SP_BLACK, SP_BLACK, ACT_HYPER, 3, 0, nullptr},
};

static const ChrTaunt taunt = {SP_CHOUHATSU, PL12_SET_SPEC, PL12_SP_TAUNT, TAUNT_FLOOR};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static const ChrSnap snap = {SP_SNAPBACK,
                             PL12_ATCK_SNAPBACK,
                             PL12_SET_CMD,
                             PL12_CMD_SNAPBACK,
                             {13.333333f, 222.85713f},
                             0.0f,
                             SNAP_COLOR,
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
static const ChrComList free_list = {free_rows, sizeof free_rows / sizeof free_rows[0], com_tail,
                                     sizeof com_tail / sizeof com_tail[0]};

/* The free mode's chain: of the team checks the assist and the variable counter alone (no
   team super, no tag). */
static s32 free_com_ck(PlayerWork* p)
{
    if (pl_assist_ck(p, REQ_ASSIST) || pl_vcounter_ck(p, REQ_VCOUNTER)) return 1;
    for (u32 i = 0; i < free_list.rows; i++)
        if (chr_row_ck(p, &free_list.row[i])) return 1;
    for (u32 i = 0; i < free_list.tails; i++)
        if (free_list.tail[i](p)) return 1;
    pl_dash_ck(p);
    return pl_sjump_ck(p);
}
static s32 pl12_com_ck(PlayerWork* p)
{
    return free_mode(p) ? free_com_ck(p) : chr_com_ck(p, &com_list);
}
static PlayerWork* pl12_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The strings' own chain tables: a strength above 2 names an attack of the strings. */
static const ChainTbl ex_tbl[16] = {
    {{0xFF, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_00 */
    {{0xFF, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_01 */
    {{0x03, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_02 */
    {{0x04, 0x06, 0xFF, 0xFF}}, /* ex_tbl_03 */
    {{0x05, 0xFF, 0xFF, 0x03}}, /* ex_tbl_04 */
    {{0xFF, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_05 */
    {{0xFF, 0xFF, 0xFF, 0x03}}, /* ex_tbl_06 */
    {{0x07, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_07 */
    {{0x08, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_08 */
    {{0xFF, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_09 */
    {{0x09, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_0a */
    {{0xFF, 0x0A, 0xFF, 0xFF}}, /* ex_tbl_0b */
    {{0xFF, 0x0B, 0x04, 0xFF}}, /* ex_tbl_0c */
    {{0xFF, 0x0C, 0xFF, 0xFF}}, /* ex_tbl_0d */
    {{0xFF, 0x0C, 0xFF, 0xFF}}, /* ex_tbl_0e */
    {{0xFF, 0xFF, 0xFF, 0xFF}}, /* ex_tbl_0f */
};

/* The per-frame phase of a ground normal (routine byte 2 at its start). */
enum { NP_PLAIN, NP_HOP, NP_RUSH, NP_STEP, NP_CHAIN07, NP_CHAIN08, NP_CHAIN12 };

/* Punches and heavy kicks sound nothing; the heavy standing kick hits twice; the heavy jump
   kick with the lever down is the dive. */
static void dive_move(PlayerWork* p);
static const ChrNmlLever nml_levers[] = {
    {NML_JUMP,
     1,
     2,
     C_D,
     {PL12_SET_JUMP_K, PL12_DIVE, PL12_ATCK_DIVE, HK_TBL, 0, NML_NO_SE, dive_move}},
};
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up); /* lp_tbl ... sj_hk_tbl */
    for (u32 st = 0; st < NML_STANCES; st++) {
        for (u32 s = 0; s < 3; s++) t.row[st][0][s].flags = NML_NO_SE;
        t.row[st][1][2].flags = NML_NO_SE;
    }
    t.row[NML_STAND][1][2].atck2 = PL12_ATCK_HK2;
    t.lever = nml_levers;
    t.levers = 1;
    return t;
}
static constexpr ChrNmlTbl nml_tbl = nml_make();

/* An attack of the strings by button kind and strength (3 and up). */
struct StrRow {
    u8 kick, strength;
    u8 atck, no; /* its animation of set 20 */
    u8 ex;       /* its chain table */
    u8 phase;    /* NP_ */
};
static const StrRow str_tbl[] = {
    {0, 3, 69, 6, 0x03, NP_STEP},     {0, 4, 70, 7, 0x04, NP_STEP},
    {0, 5, 71, 8, 0x05, NP_STEP},     {0, 6, 72, 9, 0x06, NP_STEP},
    {0, 7, 74, 11, 0x08, NP_CHAIN07}, {0, 8, 75, 12, 0x09, NP_CHAIN08},
    {0, 9, 77, 14, 0x0B, NP_STEP},    {0, 10, 78, 15, 0x0C, NP_STEP},
    {0, 11, 79, 16, 0x0D, NP_STEP},   {0, 12, 81, 18, 0x0F, NP_CHAIN12},
    {1, 3, 73, 10, 0x07, NP_STEP},    {1, 4, 80, 17, 0x0E, NP_STEP},
};
static const StrRow* str_row(const PlayerWork* p)
{
    const u8 kick = p->atck_kick ? 1 : 0;
    for (const StrRow& r : str_tbl)
        if (r.kick == kick && r.strength == p->strength) return &r;
    return nullptr;
}

/* A ground attack of the character's own: its chain table, phase, attack and animation. */
static void own_start(PlayerWork* p, u8 atck, u8 set, u8 no, u8 ex, u8 phase, u8 gain)
{
    p->chain_tbl = const_cast<u8*>(CHR_ROW(ex_tbl, ex).to);
    p->routine_no[2] = phase;
    p->routine_no[3] = 0;
    p->gain_class = gain;
    chr_arm(p, atck);
    pl_char_set(p, set, no);
}

static bool stand_punch(const PlayerWork* p)
{
    return p->posture != 1 && !p->atck_kick;
}

/* A ground or dash attack: the strings past strength 2, the openers and the hop of the
   standing punch, the dash's rush; the rest are the table's. */
static void ground_atck_set(PlayerWork* p)
{
    Local* l = local(p);
    pl_brake_set(p);
    if (p->strength > 2) {
        l->flash = 1;
        const StrRow* r = str_row(p);
        if (!r) {
            chr_index_fault("the strings", p->strength, 13, false);
            p->strength = 2;
            chr_atck_set(p, &nml_tbl);
            return;
        }
        own_start(p, r->atck, PL12_SET_CMD, static_cast<u8>(PL12_CMD_STRING + r->no - 5), r->ex,
                  r->phase, 0);
        return;
    }
    l->flash = 0;
    const bool dash = p->atck_type == 3;
    const u16 lever = p->atck_lever;
    const bool first = l->chain_open == 0;
    if (p->strength < 2) l->chain_open = 1;
    if (stand_punch(p) && !dash) {
        if (p->strength == 0 && (lever & C_B)) {
            l->flash = 1;
            own_start(p, PL12_ATCK_STRING, PL12_SET_CMD, PL12_CMD_STRING, 0x02, NP_STEP, 0);
            return;
        }
        if (p->strength == 2 && first && (lever & C_B)) {
            l->flash = 1;
            own_start(p, PL12_ATCK_STRING + 8, PL12_SET_CMD, PL12_CMD_STRING + 8, 0x0A, NP_STEP, 0);
            return;
        }
        if (p->strength == 2 && (lever & C_F)) {
            own_start(p, PL12_ATCK_HOP, PL12_SET_STAND_P, PL12_HOP, 0x00, NP_HOP, 2);
            return;
        }
    }
    if (stand_punch(p) && dash && p->strength == 2) {
        if (p->jump_dir == 0) {
            x_set(p, 15.833333f, 0.104166664f);
            own_start(p, PL12_ATCK_RUSH, PL12_SET_CMD, PL12_CMD_RUSH, 0x01, NP_RUSH, 2);
            return;
        }
        chr_atck_set(p, &nml_tbl);
        p->routine_no[2] = NP_RUSH;
        return;
    }
    chr_atck_set(p, &nml_tbl);
}

static s32 pl12_atck_set(PlayerWork* p)
{
    if (p->atck_type == 1 || p->atck_type == 2) return chr_atck_set(p, &nml_tbl);
    ground_atck_set(p);
    return 0;
}

/* A forward step by the frame's action flag, while it is set (not consumed). */
static void flag_step(PlayerWork* p)
{
    const s8 f = static_cast<s8>(p->frame.flag);
    if (f != 0) p->pos[0] += chr_fwd(p, f * 1.6666666f);
}
static void phase_step(PlayerWork* p)
{
    flag_step(p);
    chr_play_stand(p);
}

/* The hop out of the heavy punch: its motion is the normal attack's. */
static void phase_hop(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        p->posture = 2;
        x_set(p, 4.285714f, 0.0f);
        p->spd[1] = 8.571428f;
        p->acc[1] = -1.0714285f;
        return;
    }
    if (p->floor_y > p->pos[1]) land(p);
    chr_play_stand(p);
}

/* The dash's heavy punch rushes on; an unguarded hit on the point opens a follow-up to a new
   heavy press from 10 frames on. */
enum { RU_INIT, RU_MOVE, RU_DASH };
static void phase_rush(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case RU_INIT: {
        if (chr_play_stand(p)) return;
        const HitWork* h = hit_w(p);
        const PlayerWork* t = h ? chr_fighter(h->hit_wk.get()) : nullptr;
        if (!p->hit_flag || (p->hit_flag & 1) || !t || t->team_pos != 0) return;
        p->routine_no[3] = RU_MOVE;
        p->push_off = 2;
        p->timer = 10;
        return;
    }
    case RU_MOVE: {
        const u8 f = p->frame.flag;
        if (f == 1 || f == 2) {
            p->frame.flag = 0;
            p->acc[0] *= 4.0f;
        }
        if (p->spd[0] * p->acc[0] > 0.0f) chr_speeds_clr(p);
        p->push_off = 2;
        const s16 was = p->timer--;
        if (was <= 0 && (p->sw_new & IN_HP)) {
            p->routine_no[3] = RU_DASH;
            pl_dir_set(p);
            chr_arm(p, PL12_ATCK_RUSH_NEXT);
            pl_char_set(p, PL12_SET_CMD, PL12_CMD_RUSH_NEXT);
            return;
        }
        chr_play_stand(p);
        return;
    }
    default:
        if (p->frame.flag == 1) {
            chr_speeds_clr(p);
        } else {
            if (p->spd[0] * p->acc[0] > 0.0f) chr_speeds_clr(p);
            if (p->frame.flag == 2) {
                p->frame.flag = 0;
                x_set(p, 15.833333f, 0.625f);
            }
        }
        chr_play_stand(p);
        return;
    }
}

/* The burst on the hit. */
static void phase_chain07(PlayerWork* p)
{
    chr_speeds_clr(p);
    if (p->routine_no[3] == 0 && p->hit_flag) {
        p->routine_no[3] = 1;
        shl12_00_set2(p, SHL12_BURST, 0, 0);
    }
    chr_play_stand(p);
}

/* The leap: the point it blows away cannot recover early; the burst on a hit after the
   landing. */
enum { C8_INIT, C8_MOVE, C8_LAND, C8_MOVE_E };
static void phase_chain08(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case C8_INIT:
        p->routine_no[3] = C8_MOVE;
        x_set(p, 3.3333333f, 0.0f);
        p->spd[1] = 34.285713f;
        p->acc[1] = -1.6071428f;
        p->posture = 2;
        [[fallthrough]];
    case C8_MOVE:
        chr_motion(p);
        if (p->floor_y > p->pos[1]) {
            p->routine_no[3] = C8_LAND;
            land(p);
        }
        pl_char_move(p);
        break;
    case C8_LAND:
        if (p->hit_flag) {
            p->routine_no[3] = C8_MOVE_E;
            shl12_00_set2(p, SHL12_BURST2, 0, 0);
        }
        if (chr_play_stand(p)) return;
        break;
    default:
        if (chr_play_stand(p)) return;
        break;
    }
    PlayerWork* o = p->opp;
    if (o && o->dm_kind == 10 && o->at_pl.get() == p) o->ukemi = 0;
}

/* The rising slashes: flames every 6 frames while rising (chain12 and the counter), the
   landing. */
static void rise_up(PlayerWork* p, u8* phase, void (*tick)(PlayerWork*))
{
    if (p->spd[1] < 0.0f) {
        (*phase)++;
        pl_char_move(p);
        return;
    }
    if (--p->timer <= 0) {
        if (tick) tick(p);
        shl12_00_set(p, SHL12_FLAME_A);
        shl12_00_set(p, SHL12_FLAME_B);
        p->timer = 6;
    }
    chr_motion_y(p);
    if (p->frame.flag == 0) pl_char_move(p);
}
static void rise_fall(PlayerWork* p, u8* phase)
{
    if (p->floor_y > p->pos[1]) {
        (*phase)++;
        land(p);
        pl_char_move(p);
        return;
    }
    chr_motion_y(p);
    if (p->frame.flag == 0) pl_char_move(p);
}
/* The phase's signal: the action flag of the frame shown, or the end of the animation the
   step reaches (standing for a flag the data never gives). The step is taken either way. */
static s32 sig_or_end_step(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    const u8 moved = pl_char_move(p);
    return f != 0 || (moved & 0x80);
}

enum { C12_INIT, C12_MOVE, C12_UP, C12_FALL, C12_MOVE_E };
static void phase_chain12(PlayerWork* p)
{
    u8* r = &p->routine_no[3];
    switch (*r) {
    case C12_INIT:
        *r = C12_MOVE;
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] = 17.142857f;
        p->acc[1] = -1.0714285f;
        pl_char_set(p, PL12_SET_CMD, PL12_CMD_STRING + 13);
        return;
    case C12_MOVE: {
        const s8 f = static_cast<s8>(p->frame.flag);
        if (f > 1) p->pos[0] += chr_fwd(p, f * 1.6666666f);
        const u8 moved = pl_char_move(p);
        if (f != 1 && !(moved & 0x80)) return;
        *r = C12_UP;
        p->timer = 1;
        pl_air_set(p);
        p->spd[0] = p->acc[0] = 0.0f;
        return;
    }
    case C12_UP:
        rise_up(p, r, nullptr);
        return;
    case C12_FALL:
        rise_fall(p, r);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

typedef void PhaseFn(PlayerWork* p);
static PhaseFn* const nml_phase_tbl[] = {nullptr,       phase_hop,     phase_rush,   phase_step,
                                         phase_chain07, phase_chain08, phase_chain12};

/* The dive kick: it hangs while its flag holds, dives, bounces off a hit and lands alone. */
enum { DV_INIT, DV_MOVE, DV_BOUND, DV_MOVE_E };
static void dive_move(PlayerWork* p)
{
    u8* r = &p->routine_no[3];
    switch (*r) {
    case DV_INIT: {
        p->sjump = 0;
        const u8 moved = pl_char_move(p);
        chr_speeds_clr(p);
        if (chr_flag_held(p, moved)) return;
        *r = DV_MOVE;
        p->acc[1] = -0.8035714f;
        return;
    }
    case DV_MOVE:
        chr_motion(p);
        if (p->hit_flag) {
            *r = DV_BOUND;
            x_set(p, -4.1666665f, 0.0f);
            p->spd[1] = 15.0f;
            p->acc[1] = -1.0714285f;
            p->jump_dir = 1;
            pl_char_set(p, PL12_SET_CMD, PL12_CMD_DIVE_BOUND);
        } else if (p->floor_y > p->pos[1]) {
            *r = DV_MOVE_E;
            land(p);
            pl_char_set(p, PL12_SET_CMD, PL12_CMD_DIVE_LAND);
        }
        pl_char_move(p);
        return;
    case DV_BOUND:
        if (p->floor_y > p->pos[1]) {
            *r = DV_MOVE_E;
            land(p);
            pl_char_set(p, PL12_SET_CMD, PL12_CMD_DIVE_LAND);
        }
        pl_char_move(p);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}

static s32 pl12_atck(PlayerWork* p)
{
    if (p->atck_type == 1 || p->atck_type == 2) {
        if (chr_nml_row(p, &nml_tbl)->move != dive_move) return chr_atck(p, &nml_tbl);
        if (p->atck_type == 2) {
            pl_jump_hit_ck(p);
            pl_sjump_ctrl(p);
        }
        pl_jump_move(p);
        dive_move(p);
        return 0;
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    if (p->strength <= 2) {
        chr_motion(p);
        pl_brake_stop(p);
    }
    PhaseFn* f = CHR_PICK(nml_phase_tbl, p->routine_no[2], nullptr);
    if (!f) {
        if (chr_play_stand(p)) return 0;
        const ChrNml* n = p->strength <= 2 ? chr_nml_row(p, &nml_tbl) : nullptr;
        if (n && n->atck2 != NML_NO_ATCK2 && p->frame.flag == 1) {
            p->frame.flag = 0;
            chr_arm(p, n->atck2);
        }
        return 0;
    }
    f(p);
    return 0;
}

/* The launcher crouches; a kick starts nothing more. */
static const ChrUpper upper = {PL12_SET_CMD, PL12_CMD_UPPER, PL12_ATCK_UPPER, 0, 5, 1, 0,
                               UP_KICK_ALL};
static s32 pl12_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

/* ---- dashes, entrance, win poses, tag-in kick ---------------------------------------------- */

/* The dashes run on their frames' flags: the run on a flag of the take-off, the landing dust
   and the stop on the next (the end of the animation standing for a flag the data never
   gives); the stop brakes on in the run's animation to its end. */
static const ChrDash dash = {15.833333f,
                             -0.41666666f,
                             0,
                             0.0f,
                             -0.41666666f,
                             0,
                             0,
                             0,
                             DASH_START_SIG | DASH_RUN_SIG | DASH_RUN_LAND | DASH_END |
                                 DASH_END_ALL | DASH_STOP_ACC | DASH_STOP_SAME};
static s32 pl12_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}
/* The back dash runs on while the frame shown keeps its flag, then brakes on to its end. */
static const ChrDash noki = {-15.833333f,
                             0.0f,
                             0,
                             0.0f,
                             0.41666666f,
                             0,
                             0,
                             0,
                             DASH_START_SIG | DASH_RUN_HELD | DASH_END | DASH_END_ALL |
                                 DASH_STOP_ACC | DASH_STOP_SAME};
static s32 pl12_noki(PlayerWork* p)
{
    return chr_dash(p, &noki);
}

/* The entrances: the arrival on the vehicle, or the plain pose; both fade in at their flag. */
enum { AP_INIT, AP_MOVE };
enum { AA_INIT, AA_MOVE, AA_JUMP, AA_FALL, AA_MOVE_E };
static void appear_end(PlayerWork* p)
{
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        pls12_00_set(p, PLS12_FADE);
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
}
static void appear_a(PlayerWork* p)
{
    u8* r = &p->routine_no[3];
    switch (*r) {
    case AA_INIT:
        *r = AA_MOVE;
        p->contact[0] = p->pos[0];
        p->pos[0] -= chr_fwd(p, 324.0f);
        p->timer = 18;
        p->pos[1] = 72.0f;
        pls12_00_set(p, PLS12_BIKE);
        pls12_00_set(p, PLS12_WHEEL_F);
        pls12_00_set(p, PLS12_WHEEL_R);
        pl_char_set(p, PL12_SET_APPEAR, PL12_AP_RIDE);
        return;
    case AA_MOVE:
        p->pos[0] += chr_fwd(p, 18.0f);
        pl_char_move(p);
        if (p->timer-- != 0) return;
        *r = AA_JUMP;
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.8035714f;
        p->timer = 8;
        pl_char_set(p, PL12_SET_APPEAR, PL12_AP_JUMP);
        return;
    case AA_JUMP:
        chr_motion_y(p);
        pl_char_move(p);
        if (p->timer-- == 0) *r = AA_FALL;
        return;
    case AA_FALL:
        chr_motion_y(p);
        pl_char_move(p);
        if (!(p->floor_y > p->pos[1])) return;
        *r = AA_MOVE_E;
        pl_land_ef_set(p);
        p->pos[0] = p->contact[0];
        chr_land(p, 0, LAND_STOP);
        pl_char_set(p, PL12_SET_APPEAR, PL12_AP_LAND);
        return;
    default:
        appear_end(p);
        return;
    }
}
static void appear_b(PlayerWork* p)
{
    if (p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        pl_char_set(p, PL12_SET_APPEAR, PL12_AP_STAND);
        return;
    }
    appear_end(p);
}
static ChrFn* const appear_move_jmp[2] = {appear_a, appear_b};
static s32 pl12_appear(PlayerWork* p)
{
    if (p->routine_no[2] == AP_INIT) {
        p->routine_no[2] = AP_MOVE;
        p->param2 = static_cast<u8>(Rnd() & 1);
        p->routine_no[3] = 0;
    }
    CHR_PICK(appear_move_jmp, p->param2 & 1u, appear_b)(p);
    return 0;
}

/* The win and lose poses by kind: the kind from the buttons held, else at random; two or
   more members out give kind 5. */
static const u8 win_type_tbl[16] = {5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 10};
static void win_type_set(PlayerWork* p)
{
    u8 kind = chr_win_type(p, win_type_tbl);
    if (pl_be_cnt(p) > 1) kind = 5;
    p->param = kind;
}
static void win_time_ko(PlayerWork* p)
{
    chr_win_stand(p, PL12_SET_WIN, PL12_WIN_POSE);
    pl_char_move(p);
}
static void lose_time_ko(PlayerWork* p)
{
    chr_win_stand(p, PL12_SET_WIN, PL12_WIN_LOSE);
    pl_char_move(p);
}
/* A pose with its prop: the prop and its fade, the pose, its end's hold. The run and ride
   of the third pose follow its hold only when something moves routine byte 3 past it. */
enum { WP_INIT, WP_MOVE, WP_KEEP, WP_RUN_INIT, WP_RUN, WP_RIDE, WP_MOVE_E };
static void win_prop(PlayerWork* p, u8 prop)
{
    u8* r = &p->routine_no[3];
    switch (*r) {
    case WP_INIT:
        chr_win_stand(p, PL12_SET_WIN, PL12_WIN_POSE);
        pls12_00_set(p, PLS12_FADE_WIN);
        pls12_00_set(p, prop);
        return;
    case WP_MOVE:
        if (end_bit(p)) {
            *r = WP_KEEP;
            pl_char_set(p, PL12_SET_WIN, PL12_WIN_POSE_END);
        }
        pl_char_move(p);
        return;
    case WP_RUN_INIT:
        *r = WP_RUN;
        pl_color_set(p, 0);
        p->acc[0] = 0.0f;
        chr_land(p, 0, LAND_BARE);
        p->sjump = 0;
        p->spd[0] = chr_fwd(p, -26.666666f);
        p->spd[1] = 8.571428f;
        p->acc[1] = 0.016741071f;
        p->timer = 90;
        pl_char_set(p, PL12_SET_WIN, PL12_WIN_RUN);
        return;
    case WP_RUN:
        if (p->timer-- != 0) {
            chr_motion(p);
            pl_char_move(p);
            return;
        }
        *r = WP_RIDE;
        p->pos[0] = p->face ? scr_work.left - 96.0f : scr_work.right + 96.0f;
        pls12_00_set(p, PLS12_BIKE);
        pls12_00_set(p, PLS12_WHEEL_F);
        pls12_00_set(p, PLS12_WHEEL_R);
        chr_land(p, 0, LAND_STOP);
        p->sjump = 0;
        p->timer = 120;
        pl_char_set(p, PL12_SET_WIN, PL12_WIN_RIDE);
        return;
    case WP_RIDE:
        p->pos[0] += chr_fwd(p, 18.0f);
        if (p->timer-- == 0) *r = WP_MOVE_E;
        return;
    default:
        pl_char_move(p);
        return;
    }
}
static void win_pose1(PlayerWork* p)
{
    win_prop(p, PLS12_PROP);
}
static void win_pose2(PlayerWork* p)
{
    win_prop(p, PLS12_PROP + 1);
}
static void win_pose3(PlayerWork* p)
{
    win_prop(p, PLS12_PROP + 2);
}
static ChrFn* const win_move_jmp[11] = {win_time_ko,  lose_time_ko, win_time_ko, lose_time_ko,
                                        lose_time_ko, win_time_ko,  win_pose1,   win_pose2,
                                        win_pose3,    win_time_ko,  win_time_ko};
static s32 pl12_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        if (p->param == 0) win_type_set(p);
    }
    if (chr_win_end(p)) return 0;
    CHR_PICK_DATA(win_move_jmp, p->param, win_time_ko)(p);
    return 0;
}

static const ChrTKick t_kick = {30.0f,        4.285714f,
                                -0.8035714f,  PL12_ATCK_T_KICK,
                                PL12_SET_CMD, PL12_CMD_T_KICK,
                                PL12_SET_CMD, PL12_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST,
                                0.0f,         0.0f,
                                nullptr,      1};
static s32 pl12_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_P, TH_K, TH_AIR_P, TH_GRAB, TH_KINDS };
static const ChrThrowCk throw_cks[] = {
    /* posture, kick, kind, the least height */
    {0, 0, TH_P, 0.0f},
    {2, 1, TH_AIR_P, 0.0f},
};
/* The punch on the ground, the kick in the air; no crouching throw. */
static PlayerWork* pl12_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    return chr_catch_ck_rows(p, throw_cks, sizeof throw_cks / sizeof throw_cks[0]);
}

static const f32 throw_ofs[2] = {-83.33333f, 158.57143f};
static void pl12_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const u8 no[TH_KINDS] = {PL12_TH_P, PL12_TH_K, PL12_TH_AIR_P, PL12_TH_GRAB};
    p->routine_no[2] = 0;
    const u32 k = p->throw_attr & 0x3F;
    if (k >= TH_KINDS) {
        chr_index_fault("catch_set_jmp", k, TH_KINDS, false);
        return;
    }
    if (k != TH_GRAB && (p->atck_lever & C_B)) chr_turn(p, TURN_SHOWN);
    nage_hit_set(p, throw_ofs);
    p->catch_cnt = 10;
    scr_excep_set(p, 5, 5);
    catch_gauge_add(p);
    if (k == TH_P) {
        pls12_00_set(p, PLS12_CATCH);
        if (v) pl_char_set(v, 13, 5);
    }
    pl_char_set(p, PL12_SET_THROW, no[k]);
}

static void face_away(PlayerWork* p, PlayerWork* v)
{
    p->facing = p->face;
    v->face = static_cast<u8>(p->face ^ 1);
    v->facing = v->face;
}
static void quake(PlayerWork* v)
{
    scr_quake_set(2);
    catch_se_req(v);
}

/* The punch throw lets go while its frame's flag is 6. */
static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (chr_play_stand(p)) return;
    if (!v || p->frame.flag != 6) return;
    static const f32 ofs[2] = {-133.33333f, 137.14285f};
    scr_excep_set(p, 0, 0);
    hit_mark_set(p, ofs, 15);
    pl_se_req(p, 6);
    face_away(p, v);
    chr_throw_mark(p, v, 1, PL12_ATCK_THROW);
}

/* The kick and the air punch throws: a leap (the kick's), the fall, the slam on the landing's
   flag. */
enum { NK_MOVE, NK_UP, NK_FALL, NK_LAND };
static void throw_fall(PlayerWork* p)
{
    chr_motion(p);
    if (!(p->floor_y > p->pos[1])) return;
    p->routine_no[2] = NK_LAND;
    chr_land(p, 0, LAND_BARE);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, -12.857142f);
}
static void throw_land(PlayerWork* p, u8 atck, u8 kind)
{
    PlayerWork* v = chr_victim(p);
    const u8 f = p->frame.flag;
    if (f != 2) chr_motion(p);
    if (f == 1) {
        scr_excep_set(p, 0, 0);
        if (kind == 3) {
            static const f32 ofs[2] = {0.0f, 0.0f};
            hit_mark_set1(p, ofs, 2);
        }
        p->frame.flag = 0;
        if (v) {
            v->facing = p->facing;
            chr_throw_mark(p, v, kind, atck);
            quake(v);
        }
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    if (kind == 3) {
        p->posture = 1;
        chr_speeds_clr(p);
    }
    pl_stand_ret(p);
}
static void nml_k_catch(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case NK_MOVE:
        pl_char_move(p);
        if (p->frame.flag == 2) return;
        p->routine_no[2] = NK_UP;
        p->posture = 2;
        x_set(p, 12.857142f, 0.26785713f);
        p->spd[1] = 27.857141f;
        p->acc[1] = -1.0714285f;
        return;
    case NK_UP:
        chr_motion(p);
        if (p->spd[1] < 0.0f) {
            p->routine_no[2] = NK_FALL;
            p->frame.flag = 0;
            p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
            p->acc[1] = -1.6071428f;
            pl_char_move(p);
        } else if (p->frame.flag != 1) {
            pl_char_move(p);
        }
        return;
    case NK_FALL:
        throw_fall(p);
        return;
    default:
        throw_land(p, PL12_ATCK_THROW + 1, 1);
        return;
    }
}
enum { JP_MOVE, JP_FALL = 2, JP_LAND = 3 };
static void jump_p_catch(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case JP_MOVE:
        if (!sig_or_end_step(p)) return;
        p->routine_no[2] = JP_FALL;
        p->frame.flag = 0;
        p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
        p->acc[1] = -1.6071428f;
        return;
    case JP_FALL:
        throw_fall(p);
        return;
    default:
        throw_land(p, PL12_ATCK_THROW + 2, 3);
        return;
    }
}
/* The grab's cut: the victim let go at the flag, the thrower past it at the end. */
static void jump_k_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (pl_char_move(p) & 0x80) {
        p->pos[0] += chr_fwd(p, 106.66666f);
        pl_stand_ret(p);
        return;
    }
    if (!v || !chr_sig(p)) return;
    static const f32 ofs[2] = {-213.33333f, 188.57143f};
    hit_mark_set(p, ofs, 2);
    pl_se_req(p, 3);
    scr_excep_set(p, 0, 0);
    v->facing = p->facing;
    chr_throw_mark(p, v, 1, PL12_ATCK_THROW + 3);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_p_catch, jump_k_catch};
static s32 pl12_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3Fu, std_catch_none)(p);
    return 0;
}
static void hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}
static ChrHoldFn* const hold_jmp[5] = {hold, hold, hold, hold, hold};
static void pl12_hold(PlayerWork* p, PlayerWork* v)
{
    if (!v) return;
    CHR_PICK_DATA(hold_jmp, p->throw_attr & 0x3Fu, std_hold_none)(p, v);
}

/* ---- team slots ---------------------------------------------------------------------------- */

static const ChrTeam team = {{SP_RASETSU, SP_ENGETSU, SP_ENGETSU},
                             {SP_SHIDEN, SP_GUREN, SP_SHIDEN},
                             {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY}};
static const ChrTeam team_zero = {{SP_RASETSU, SP_ENGETSU, SP_ENGETSU},
                                  {SP_SHIDEN, SP_COUNTER, SP_COUNTER},
                                  {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY}};
static s32 pl12_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}
static s32 pl12_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}
static s32 pl12_sp_zero(PlayerWork* p)
{
    return chr_sp_assist(p, &team_zero);
}

/* ---- specials ------------------------------------------------------------------------------ */

struct Spd {
    f32 x, ax; /* forward, backward */
};
static const Spd shiden_spd[2] = {{20.0f, 1.25f}, {20.0f, 0.8333333f}};
static const Spd shiden_next_spd[2] = {{16.666666f, 1.25f}, {20.0f, 1.25f}};
struct Spd4 {
    f32 x, ax, y, ay;
};
static const Spd4 guren_spd[2] = {{0.0f, 0.0f, 17.142857f, -1.0714285f},
                                  {20.0f, 0.8333333f, 34.285713f, -1.0714285f}};
static const Spd rasetsu_spd[7] = {{20.0f, 1.5625f},    {16.666666f, 1.25f}, {16.666666f, 1.25f},
                                   {16.666666f, 1.25f}, {16.666666f, 1.25f}, {16.666666f, 1.25f},
                                   {20.0f, 1.0416666f}};

static u8 sw_lv(PlayerWork* p)
{
    return chr_sw_lv(p);
}
static bool vcounter(const PlayerWork* p)
{
    return p->team_move == 3;
}
/* An afterimage while on point, counted by the timer. */
static void afterimage(PlayerWork* p)
{
    if (p->frame.flag != 2 || p->team_pos != 0) return;
    pls12_00_set(p, PLS12_SHIDEN);
    p->timer++;
    p->frame.flag = 0;
}

enum { SD_INIT, SD_MOVE, SD_DASH, SD_NEXT, SD_NEXT_DASH };
/* The lunge: its flag 1 (or its end) goes on to the second lunge, the dash then run once
   more in the same frame; a flag still 1 there steps no further. */
static void shiden_dash(PlayerWork* p, bool again)
{
    const u8 moved = pl_char_move(p);
    const bool next = p->frame.flag == 1 || (moved & 0x80);
    if (!again && next) {
        p->routine_no[2] = SD_NEXT;
        shiden_dash(p, true);
        return;
    }
    afterimage(p);
    if (braking(p)) chr_motion_x(p);
}
static void sp_shiden(PlayerWork* p)
{
    const u8 s = sw_lv(p);
    switch (p->routine_no[2]) {
    case SD_INIT:
        p->routine_no[2] = SD_MOVE;
        chr_arm(p, static_cast<u8>(vcounter(p) ? PL12_ATCK_SHIDEN_VC : PL12_ATCK_SHIDEN + s));
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        p->posture = 0;
        pl_sp_ef_set(p);
        pl_char_set(p, PL12_SET_SPEC, PL12_SP_SHIDEN + s);
        return;
    case SD_MOVE:
        p->routine_no[2] = SD_DASH;
        chr_speeds_clr(p);
        x_set(p, CHR_ROW(shiden_spd, s).x, CHR_ROW(shiden_spd, s).ax);
        p->timer = 0;
        [[fallthrough]];
    case SD_DASH:
        shiden_dash(p, false);
        return;
    case SD_NEXT:
        p->routine_no[2] = SD_NEXT_DASH;
        chr_arm(p,
                static_cast<u8>(vcounter(p) ? PL12_ATCK_SHIDEN_VC + 1 : PL12_ATCK_SHIDEN + 2 + s));
        x_set(p, CHR_ROW(shiden_next_spd, s).x, CHR_ROW(shiden_next_spd, s).ax);
        pl_sp_ef_set(p);
        return;
    default:
        chr_motion_x(p);
        afterimage(p);
        if (p->spd[0] * p->acc[0] > 0.0f) chr_speeds_clr(p);
        chr_play_stand(p);
        return;
    }
}

/* The rising slashes (the guren and the counter): a run on the ground until the flag (or the
   end), the rise with flames every 6 frames, the fall and the landing. */
enum { GU_INIT, GU_MOVE, GU_UP, GU_FALL, GU_MOVE_E };
static void guren_tick(PlayerWork* p)
{
    if (p->hit_flag) p->param3++;
    if (p->param3 > 2) return;
    const u8 s = sw_lv(p);
    chr_arm(p, static_cast<u8>(p->param3 < 2 ? PL12_ATCK_GUREN + s : PL12_ATCK_GUREN_END + s));
}
static void rising(PlayerWork* p, bool counter)
{
    u8* r = &p->routine_no[2];
    const u8 s = sw_lv(p);
    switch (*r) {
    case GU_INIT: {
        *r = GU_MOVE;
        const Spd4& v = CHR_ROW(guren_spd, s);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        x_set(p, v.x, v.ax);
        p->spd[1] = v.y;
        p->acc[1] = v.ay;
        if (counter) {
            chr_arm(p, PL12_ATCK_COUNTER);
            pl_sp_ef_set(p);
            pl_char_set(p, PL12_SET_SPEC, PL12_SP_COUNTER);
            return;
        }
        chr_arm(p, static_cast<u8>(PL12_ATCK_GUREN + s));
        if (!air(p)) {
            p->posture = 0;
            pl_sp_ef_set(p);
        }
        p->param3 = 0;
        pl_char_set(p, PL12_SET_SPEC, static_cast<u8>(PL12_SP_GUREN + s));
        return;
    }
    case GU_MOVE:
        if (p->frame.flag == 0) {
            chr_motion_x(p);
            if (counter) p->posture = 2;
        }
        if (!sig_or_end_step(p)) return;
        *r = GU_UP;
        p->timer = 1;
        if (!counter) pl_air_set(p);
        p->spd[0] = p->acc[0] = 0.0f;
        return;
    case GU_UP:
        rise_up(p, r, counter ? nullptr : guren_tick);
        return;
    case GU_FALL:
        rise_fall(p, r);
        return;
    default:
        chr_play_stand(p);
        return;
    }
}
static void sp_guren(PlayerWork* p)
{
    rising(p, false);
}
static void sp_counter(PlayerWork* p)
{
    rising(p, true);
}

/* The command grab: its boxes look for the opponent while the flag is set; the miss's end. */
enum { BY_INIT, BY_MOVE, BY_MOVE_E };
static void sp_byakko(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case BY_INIT:
        p->routine_no[2] = BY_MOVE;
        chr_arm(p, PL12_ATCK_SHIDEN);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        chr_land(p, 0, LAND_STOP);
        pl_sp_ef_set(p);
        pl_char_set(p, PL12_SET_SPEC, PL12_SP_BYAKKO);
        return;
    case BY_MOVE: {
        pl_char_move(p);
        if (end_bit(p)) {
            p->routine_no[2] = BY_MOVE_E;
            pl_char_set(p, PL12_SET_SPEC, PL12_SP_BYAKKO_END);
            return;
        }
        if (!p->frame.flag) return;
        PlayerWork* v = pl_catch_ck(p);
        if (!v) return;
        p->throw_attr = 0xC0 | TH_GRAB;
        pl_catch_set(p, v);
        return;
    }
    default:
        chr_play_stand(p);
        return;
    }
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}
static void sp_snapback(PlayerWork* p)
{
    std_sp_snapback(p, &snap);
}

/* ---- hyper combos ---------------------------------------------------------------------------- */

/* Every running frame keeps the hyper's mark; outside the free mode the delayed-hyper window
   stays open, in it the window is shut. */
static void sp_start_set(PlayerWork* p)
{
    if (!free_mode(p)) {
        chr_hyper_keep(p);
        return;
    }
    p->delay_on = p->delay_time = 0;
    p->hyper_show_time = 5;
}
static void sp_end_set(PlayerWork* p)
{
    if (!free_mode(p)) {
        chr_hyper_close(p);
        return;
    }
    p->delay_on = p->delay_time = 0;
    p->hyper_show_time = 5;
}
/* The flash and its cost, once a hyper (routine byte 3 marks it): free in the free mode.
   0 when the start made nothing and the move has ended. */
static s32 pay(PlayerWork* p, f32 ox, f32 oy, s32 cost)
{
    if (p->routine_no[3]) return 1;
    p->routine_no[3] = 1;
    return chr_hyper_start(p, ox, oy, free_mode(p) ? 0 : cost);
}
static void hyper_init(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    chr_hyper_init(p, atck, PL12_SET_HYPER, no, HYI_FACE | HYI_FLASH | HYI_POSTURE);
}
/* The frame's flag before the step; the end of the animation stands for `last`, the flag
   that moves the phase on. */
static u8 hyper_flag(PlayerWork* p, u8 last, bool step = true)
{
    const u8 f = p->frame.flag;
    if (f) p->frame.flag = 0;
    if (!step) return f;
    const u8 moved = pl_char_move(p);
    return (f == 0 && (moved & 0x80)) ? last : f;
}

enum { EG_INIT, EG_MOVE, EG_KEEP, EG_MOVE_E };
static const f32 engetsu_ofs[2] = {0.0f, 171.42856f};
static void sp_engetsu(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case EG_INIT:
        hyper_init(p, PL12_ATCK_ENGETSU, PL12_HY_ENGETSU);
        p->param3 = 0;
        return;
    case EG_MOVE: {
        sp_start_set(p);
        const u8 f = hyper_flag(p, 2);
        if ((f == 1 || f == 2) && !pay(p, engetsu_ofs[0], engetsu_ofs[1], 1)) return;
        if (f != 2) return;
        p->routine_no[2] = EG_KEEP;
        shl12_00_set3(p, SHL12_WAVE);
        return;
    }
    case EG_KEEP:
        sp_start_set(p);
        if (hyper_flag(p, 3) == 3) p->routine_no[2] = EG_MOVE_E;
        return;
    default:
        sp_end_set(p);
        chr_play_stand(p);
        return;
    }
}

enum { RS_INIT, RS_MOVE, RS_SLASH, RS_MOVE_E };
static void rasetsu_move_e(PlayerWork* p)
{
    sp_end_set(p);
    if (p->frame.flag == 4) {
        p->frame.flag = 0;
        shl12_00_set2(p, SHL12_BURST2, 0, 1);
    }
    chr_play_stand(p);
}
/* A dash of the series: pair i/2 of the speeds and attack 55 + i/2, i growing by 2 a dash;
   past the table the last pair and attack are kept. */
static void rasetsu_dash(PlayerWork* p)
{
    u32 k = static_cast<u16>(p->timer) / 2u;
    if (k > 6) k = 6;
    x_set(p, rasetsu_spd[k].x, rasetsu_spd[k].ax);
    chr_arm(p, static_cast<u8>(PL12_ATCK_RASETSU + k));
    if (p->timer < 14) p->timer = static_cast<s16>(p->timer + 2);
    pl_sp_ef_set(p);
}
static void sp_rasetsu(PlayerWork* p)
{
    static const f32 ofs[2] = {-40.0f, 137.14285f};
    switch (p->routine_no[2]) {
    case RS_INIT:
        hyper_init(p, PL12_ATCK_RASETSU, PL12_HY_RASETSU);
        return;
    case RS_MOVE: {
        sp_start_set(p);
        const u8 f = hyper_flag(p, 2);
        if ((f == 1 || f == 2) && !pay(p, ofs[0], ofs[1], 1)) return;
        if (f != 2) return;
        p->routine_no[2] = RS_SLASH;
        p->spd[1] = p->acc[1] = 0.0f;
        p->timer = 2;
        x_set(p, rasetsu_spd[0].x, rasetsu_spd[0].ax);
        pl_sp_ef_set(p);
        return;
    }
    case RS_SLASH: {
        sp_start_set(p);
        const u8 f = p->frame.flag;
        if (f == 3) {
            p->routine_no[2] = RS_MOVE_E;
            rasetsu_move_e(p);
            if (p->act != ACT_HYPER) return;
        }
        if (f == 2) {
            p->frame.flag = 0;
            rasetsu_dash(p);
        }
        if (braking(p))
            chr_motion_x(p);
        else
            chr_speeds_clr(p);
        const u8 moved = pl_char_move(p);
        if (f != 3 && (moved & 0x80)) p->routine_no[2] = RS_MOVE_E;
        return;
    }
    default:
        rasetsu_move_e(p);
        return;
    }
}

enum { FD_INIT, FD_MOVE, FD_KEEP, FD_FALL, FD_MOVE_E };
static void sp_field(PlayerWork* p)
{
    static const f32 ofs[2] = {-13.333333f, 171.42856f};
    switch (p->routine_no[2]) {
    case FD_INIT:
        p->routine_no[2] = FD_MOVE;
        p->routine_no[3] = 0;
        chr_arm(p, PL12_ATCK_FIELD);
        pl_dir_set(p);
        if (!air(p)) {
            p->posture = 0;
            pl_sp_ef_set(p);
        }
        pl_char_set(p, PL12_SET_HYPER, PL12_HY_FIELD);
        [[fallthrough]];
    case FD_MOVE: {
        chr_hyper_keep(p);
        const u8 f = hyper_flag(p, 2);
        if ((f == 1 || f == 2) && !free_mode(p) && !pay(p, ofs[0], ofs[1], 1)) return;
        if (f != 2) return;
        p->routine_no[2] = FD_KEEP;
        shl12_00_set(p, SHL12_SPHERE);
        return;
    }
    case FD_KEEP:
        sp_start_set(p);
        if (end_bit(p)) {
            pl_color_set(p, 0);
            if (air(p)) {
                p->routine_no[2] = FD_FALL;
                chr_speeds_clr(p);
                p->acc[1] = -0.8035714f;
                pl_char_set(p, PL12_SET_HYPER, PL12_HY_FIELD_FALL);
            } else {
                p->routine_no[2] = FD_MOVE_E;
                pl_char_set(p, PL12_SET_HYPER, PL12_HY_FIELD_END);
            }
            return;
        }
        pl_char_move(p);
        pl_color_set(p, 0);
        if (p->frame.flag == 3) pl_color_set(p, 4);
        return;
    case FD_FALL:
        sp_end_set(p);
        if (p->floor_y > p->pos[1]) {
            p->routine_no[2] = FD_MOVE_E;
            land(p);
            pl_char_set(p, PL12_SET_HYPER, PL12_HY_FIELD_LAND);
        }
        pl_char_move(p);
        chr_motion(p);
        return;
    default:
        sp_end_set(p);
        chr_play_stand(p);
        return;
    }
}

/* The dark grab: a lunge that catches, the catch's hits, 100 frames of cuts in the dark
   behind the screen's centre, two closing hits and the blow. */
enum { BL_INIT, BL_MOVE, BL_CATCH, BL_CUT_INIT, BL_CUT, BL_CUT_END, BL_TURN, BL_MOVE_E };
static void hold_safe(PlayerWork* p)
{
    p->throwing = 1;
    p->strike_safe = 2;
    p->push_off = 2;
}
static void black_hit(PlayerWork* p, PlayerWork* v, f32 y, s32 type)
{
    const f32 ofs[2] = {0.0f, y};
    hit_mark_set(v, ofs, type);
    pl_se_req(p, 6);
    vital_add_dmg2(v, -1);
}
/* The victim gone (another character's move took it): the grab ends standing. */
static PlayerWork* black_victim(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    if (v) return v;
    sp_end_set(p);
    p->throwing = 0;
    pl_stand_ret(p);
    return nullptr;
}
static void black_catch(PlayerWork* p)
{
    hold_safe(p);
    sp_start_set(p);
    PlayerWork* v = black_victim(p);
    if (!v) return;
    if (chr_sig(p)) {
        black_hit(p, v, 120.0f, 13);
    }
    if (end_bit(p)) {
        p->routine_no[2] = BL_CUT_INIT;
        p->timer = 100;
        flash_dark_long_set();
        return;
    }
    pl_char_move(p);
}
static void black_cut(PlayerWork* p, PlayerWork* v)
{
    const s16 was = p->timer--;
    if (was == 0) {
        p->routine_no[2] = BL_CUT_END;
        p->timer = 80;
        pl_char_set(p, PL12_SET_HYPER, PL12_HY_BLACK_CUT);
    }
    if (p->timer % 9 != 1) return;
    const f32 ox = static_cast<f32>(Rnd() & 0x3F) * 1.6666666f;
    const f32 oy = static_cast<f32>(Rnd() & 0x5F) * 2.142857f;
    const f32 ofs[2] = {ox, oy};
    hit_mark_set1(v, ofs, 9 + (Rnd() & 7));
    pl_se_req(p, 4 + Rnd() % 3);
    combo_add(v, p, 1);
    vital_add_dmg2(v, -2);
}
static void black_cut_end(PlayerWork* p, PlayerWork* v)
{
    if (p->timer == 10 || p->timer == 5) {
        black_hit(p, v, 171.42856f, p->timer == 10 ? 10 : 16);
        combo_add(v, p, 1);
    }
    const s16 was = p->timer--;
    if (was == 0) {
        p->routine_no[2] = BL_TURN;
        scr_excep_set(p, 0, 13);
        x_set(p, -20.0f, -0.8333333f);
        scr_excep_set(p, 0, 0);
        p->frame.flag = 0;
        chr_throw_mark(p, v, 1, PL12_ATCK_BLACK_BLOW);
    }
    pl_char_move(p);
}
static void sp_black(PlayerWork* p)
{
    static const f32 ofs[2] = {13.333333f, 120.0f};
    switch (p->routine_no[2]) {
    case BL_INIT:
        p->routine_no[2] = BL_MOVE;
        p->routine_no[3] = 0;
        chr_arm(p, PL12_ATCK_BLACK);
        pl_gauge_add(p, 5);
        pl_dir_set(p);
        chr_speeds_clr(p);
        pl_sp_ef_set(p);
        pl_char_set(p, PL12_SET_HYPER, PL12_HY_BLACK);
        return;
    case BL_MOVE: {
        sp_start_set(p);
        chr_motion_x(p);
        if (p->frame.flag == 1) {
            p->frame.flag = 0;
            if (!pay(p, ofs[0], ofs[1], 3)) return;
            x_set(p, 20.0f, 0.625f);
        }
        HitWork* h = hit_w(p);
        Work* t = h ? h->hit_wk.get() : nullptr;
        PlayerWork* v = chr_fighter(t);
        if (v && pl_sp_catch_ck(p)) {
            if (!pay(p, ofs[0], ofs[1], 3)) return;
            p->routine_no[2] = BL_CATCH;
            p->throw_attr = 0xC4;
            pl_sp_catch_set(p, v);
            hold_safe(p);
            pl_char_set(p, PL12_SET_HYPER, PL12_HY_BLACK_CATCH);
            black_catch(p);
            return;
        }
        if (end_bit(p)) {
            if (!pay(p, ofs[0], ofs[1], 3)) return;
            p->routine_no[2] = BL_MOVE_E;
            pl_char_set(p, PL12_SET_HYPER, PL12_HY_BLACK_END);
        }
        pl_char_move(p);
        return;
    }
    case BL_CATCH:
        black_catch(p);
        return;
    case BL_CUT_INIT: {
        sp_start_set(p);
        hold_safe(p);
        flash_work.time = 2;
        p->routine_no[2] = BL_CUT;
        scr_excep_set(p, 1, 13);
        p->pos[0] = (scr_work.left + scr_work.right) * 0.5f - chr_fwd(p, 133.33333f);
        return;
    }
    case BL_CUT:
    case BL_CUT_END: {
        sp_start_set(p);
        hold_safe(p);
        PlayerWork* v = black_victim(p);
        if (!v) return;
        if (p->routine_no[2] == BL_CUT) {
            flash_work.time = 2;
            black_cut(p, v);
        } else {
            black_cut_end(p, v);
        }
        return;
    }
    case BL_TURN:
        sp_start_set(p);
        if (end_bit(p)) {
            p->routine_no[2] = BL_MOVE_E;
            chr_turn(p, TURN_FACE);
            pl_char_set(p, PL12_SET_HYPER, PL12_HY_BLACK_END);
        }
        pl_char_move(p);
        return;
    default:
        sp_end_set(p);
        if (braking(p))
            chr_motion_x(p);
        else
            chr_speeds_clr(p);
        chr_play_stand(p);
        return;
    }
}

/* ---- the special-move table ------------------------------------------------------------------ */

static void sp_none(PlayerWork* p)
{
    chr_neutral(p);
}
static ChrFn* const pl_sp_tbl[SP_COUNT] = {
    sp_shiden,    /* 0 */
    sp_guren,     /* 1 */
    sp_byakko,    /* 2 */
    sp_engetsu,   /* 3 */
    sp_rasetsu,   /* 4 */
    sp_field,     /* 5 */
    sp_snapback,  /* 6 */
    sp_counter,   /* 7 */
    sp_black,     /* 8 */
    sp_chouhatsu, /* 9 */
};
static s32 pl12_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}
} /* namespace pl12 */
} /* namespace GAME_NS */
