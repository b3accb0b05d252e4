/* Boss form 0x19's move file, the final boss's second form: its handler table, its commands
   and the order it checks them in, the glow that pulses on its palette all the time, then its
   special moves in their special-move order: the bubbles (the form fades out, sends three and
   comes back), the storm hyper's 80 shards, the beam with its mashable hold, the blast, and
   the knock-out fade into the next form. Its normal and jump attacks, tag-in kick and a
   special's start are form 0x18's; it has no throws, launcher, dashes, taunt or snapback, and
   its partner slots do nothing. */
#include "game/chars/common/chr_move.h"
#include "game/chars/g14/pl18.h"
#include "game/chars/g14/pl19.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl19 {
static s32 pl19_main(PlayerWork* p);
static s32 pl19_com_ck(PlayerWork* p);
static s32 pl19_dash(PlayerWork* p);
static s32 pl19_appear(PlayerWork* p);
static s32 pl19_win(PlayerWork* p);
static s32 pl19_sp_atck(PlayerWork* p);
static PlayerWork* pl19_catch_ck(PlayerWork* p);
static void pl19_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl19_catch(PlayerWork* p);
static void pl19_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl19_delay_ck(PlayerWork* p);
static s32 pl19_t_kick(PlayerWork* p);
static s32 pl19_team(PlayerWork* p);

static PlTblFn* const pl19_tbl[PLT_USED] = {
    PLT_FN(pl19_main),           /*  0 */
    PLT_FN(pl19_com_ck),         /*  1 */
    PLT_FN(pl18::boss_atck_set), /*  2 pl19_atck_set: form 0x18's */
    PLT_FN(pl18::boss_atck),     /*  3 pl19_atck */
    PLT_FN(pl19_dash),           /*  4 */
    PLT_FN(pl19_dash),           /*  5 pl19_noki: the same */
    PLT_FN(pl19_appear),         /*  6 */
    PLT_FN(pl19_win),            /*  7 */
    PLT_FN(pl19_sp_atck),        /*  8 */
    PLT_FN(pl19_catch_ck),       /*  9 */
    PLT_FN(pl19_catch_set),      /* 10 */
    PLT_FN(pl19_catch),          /* 11 */
    PLT_FN(pl19_hold),           /* 12 */
    PLT_FN(pl19_delay_ck),       /* 13 */
    PLT_FN(pl19_t_kick),         /* 14 */
    nullptr,                     /* 15: no launcher */
    PLT_FN(pl19_team),           /* 16 pl19_sp_unison: nothing */
    PLT_FN(pl19_team),           /* 17 pl19_sp_gattai */
    PLT_FN(pl19_team),           /* 18 pl19_sp_assist */
    PLT_FN(pl19_team),           /* 19 pl19_sp_zero */
    nullptr,                     /* 20 */
    nullptr,                     /* 21 */
    nullptr,                     /* 22 */
    nullptr,                     /* 23: the engine zeroes the local area */
    PLT_FN(pl19_ko_set),         /* 24 */
    nullptr,                     /* 25 */
    nullptr,                     /* 26 */
    nullptr,                     /* 27 */
};
} /* namespace pl19 */

using namespace pl19;

/* The form carries the status bit of a form with a further form, which the match rules read
   when it is knocked out. */
void pl19_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl19_tbl);
    p->status |= 0x02000000;
}

/* Slot 24: the damage code's knock-out on the ground starts the fade. */
void pl19_ko_set(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = SP_CHANGE;
    act_st_set(p, ACT_SPECIAL);
}

namespace pl19 {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k. */
static constexpr auto com_bubble = com_nml(3, COM_GROUND, SP_BUBBLE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_storm =
    com_nml(3, COM_GROUND | COM_HYPER, SP_STORM, {C_D, C_DB, C_B, C_P});
static constexpr auto com_beam = com_nml(3, COM_GROUND, SP_BEAM, {C_D, C_DF, C_F, C_P});
static constexpr auto com_blast = com_nml(3, COM_GROUND, SP_BLAST, {C_D, C_DF, C_F, C_K});
enum { ST_BUBBLE, ST_STORM, ST_BEAM, ST_BLAST };

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_bubble, ST_BUBBLE, SP_BUBBLE, SP_BUBBLE, ACT_SPECIAL, 0, 0, nullptr},
    {com_nml_ck, &com_storm, ST_STORM, SP_STORM, SP_STORM, ACT_HYPER, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_beam, ST_BEAM, SP_BEAM, SP_BEAM, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_blast, ST_BLAST, SP_BLAST, SP_BLAST, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
};
static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], nullptr, 0};

/* ---- tables -------------------------------------------------------------------------------- */

/* The knock-out win's kind when no button is held, by Rnd & 15. */
static const u16 win_type_tbl[16] = {5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 10};

} /* namespace pl19 */

/* Four shards one frame apart, an 8-frame pause, then twelve more, five times; the end. */
const u8 pl19::storm_shot_tbl[STORM_PAIRS][2] = {
    {24, 1}, {26, 1}, {28, 1}, {30, 8}, {0, 1},  {2, 1},  {4, 1},  {6, 1}, /* 0 */
    {8, 1},  {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1},
    {26, 1}, {28, 1}, {30, 8}, {0, 1},  {2, 1},  {4, 1},  {6, 1}, /* 16 */
    {8, 1},  {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1},
    {26, 1}, {28, 1}, {30, 8}, {0, 1},  {2, 1},  {4, 1},  {6, 1}, /* 32 */
    {8, 1},  {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1},
    {26, 1}, {28, 1}, {30, 8}, {0, 1},  {2, 1},  {4, 1},  {6, 1}, /* 48 */
    {8, 1},  {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1},
    {26, 1}, {28, 1}, {30, 8}, {0, 1},  {2, 1},  {4, 1},  {6, 1},                           /* 64 */
    {8, 1},  {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {STORM_END, 0}, /* 80 */
};

namespace pl19 {
/* The blast's animations by strength: the shot, then the wait. */
static const u8 blast_char_tbl[2][2] = {
    {PL19_SP_BLAST, PL19_SP_BLAST_END},
    {PL19_SP_BLAST_H, PL19_SP_BLAST_H_END},
};

static void sp_bubble(PlayerWork* p);
static void sp_storm(PlayerWork* p);
static void sp_beam(PlayerWork* p);
static void sp_blast(PlayerWork* p);
static void sp_change(PlayerWork* p);

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_bubble, /* 0 */
    sp_storm,  /* 1 */
    sp_beam,   /* 2 */
    sp_blast,  /* 3 */
    sp_change, /* 4 */
};

/* ---- shared steps -------------------------------------------------------------------------- */

/* Row n of the fighter's palette, null past the store. */
static ColWork* pal_row(const PlayerWork* p, s32 n)
{
    const s32 r = p->pal_no + n;
    return r >= 0 && r < COL_WORK_MAX ? &col_work[r] : nullptr;
}
/* Colours first..last of a row take alpha a (0-15). */
static void alpha_set(PlayerWork* p, s32 row, s32 first, s32 last, u16 a)
{
    ColWork* c = pal_row(p, row);
    if (!c) return;
    for (s32 i = first; i <= last; i++)
        c->col[i] = static_cast<u16>((c->col[i] & 0x0FFF) | (a << 12));
    c->flag = 1;
}
static void play_stand(PlayerWork* p)
{
    chr_play_stand(p);
}

/* The glow on colours 10-14 of row 0: one alpha step every 5 frames between 7 and 15. */
enum { GLOW_START, GLOW_FADE, GLOW_BRIGHT };
static void glow(PlayerWork* p)
{
    Local* l = local(p);
    ColWork* c = pal_row(p, 0);
    if (!c) return;
    if (l->glow_phase == GLOW_START) {
        l->glow_phase = GLOW_FADE;
        alpha_set(p, 0, 10, 14, 12);
        l->glow_delay = 3;
        return;
    }
    if (l->glow_delay) {
        l->glow_delay--;
        return;
    }
    l->glow_delay = 4;
    const bool fade = l->glow_phase == GLOW_FADE;
    for (s32 i = 10; i <= 14; i++) {
        const u16 a = static_cast<u16>((c->col[i] >> 12) & 15);
        const u16 b = fade ? static_cast<u16>((a - 1) & 15) : static_cast<u16>((a + 1) & 15);
        c->col[i] = static_cast<u16>((c->col[i] & 0x0FFF) | (b << 12));
    }
    c->flag = 1;
    const u16 a10 = static_cast<u16>(c->col[10] >> 12);
    if (fade && a10 == 7) l->glow_phase = GLOW_BRIGHT;
    if (!fade && a10 == 15) l->glow_phase = GLOW_FADE;
}

/* ---- the handlers -------------------------------------------------------------------------- */

static s32 pl19_main(PlayerWork* p)
{
    glow(p);
    pl18::boss_round_ck(p);
    return 0;
}

static s32 pl19_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl19_dash(PlayerWork* p)
{
    pl_stand_ret(p);
    return 0;
}

/* The entrance: hidden until the fight's set-up is past, then its animation to the end. */
static s32 pl19_appear(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->disp_on = 0;
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_dir_set(p);
        pl_char_set(p, PL19_SET_APPEAR, 0);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

/* ---- the win poses ------------------------------------------------------------------------- */

/* A knock-out win's kind by the buttons held on the fight's word now: light punch 5, heavy
   punch 6, the first partner button 7, light kick 8, heavy kick 9, any other 10; none held,
   the table's. The flying kinds 8-10 need the match's win-pose flag. */
static u8 win_type_ck(PlayerWork* p)
{
    u8 k = chr_win_type(p, win_type_tbl, WT_NOW);
    if (k >= 8 && !vs_sys_work.win_flag) k = 5;
    return k;
}

static void win_pose(PlayerWork* p)
{
    chr_win_stand(p, PL19_SET_WIN, PL19_WIN_POSE, WS_COLOR_1);
    chr_win_move(p);
}
static void lose_set(PlayerWork* p)
{
    pl_act_set(p, ACT_SPECIAL);
    p->sp_no = SP_CHANGE;
    pl19_sp_atck(p);
}

/* The flying pose: the form lands, hides while the floor strip spreads and the stage's edges
   glow, then rises half seen and bobs. */
static void fly_wave(PlayerWork* p)
{
    p->pos[1] = p->spd[1] + nlSin((72 - p->timer2) * 1024) * 17.142857f;
    p->timer2 = static_cast<s16>((p->timer2 + 1) & 63);
}
enum { FLY_INIT, FLY_LAND, FLY_WAIT, FLY_EFFECT, FLY_START, FLY_UP, FLY_MOVE };
static void win_fly(PlayerWork* p)
{
    switch (p->routine_no[3]) {
    case FLY_INIT:
        p->routine_no[3] = FLY_LAND;
        pl_color_set(p, 0);
        chr_speeds_clr(p);
        chr_land(p, 0, LAND_BARE);
        pl_char_set(p, PL19_SET_WIN, PL19_WIN_FLY);
        [[fallthrough]];
    case FLY_LAND:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[3] = FLY_WAIT;
        p->disp_on = 0;
        p->timer = 10;
        pls19_01_set(p, 0);
        return;
    case FLY_WAIT:
        if (--p->timer > 1) return;
        p->routine_no[3] = FLY_EFFECT;
        p->timer2 = 30;
        return;
    case FLY_EFFECT:
        if (--p->timer2 > 1) return;
        p->routine_no[3] = FLY_START;
        p->timer2 = 30;
        pls19_00_set(p, EF_EDGE_L);
        pls19_00_set(p, EF_EDGE_R);
        return;
    case FLY_START:
        if (--p->timer2 > 1) return;
        p->routine_no[3] = FLY_UP;
        p->disp_on = 1;
        p->timer = 10;
        p->timer2 = 0;
        p->spd[1] = p->pos[1]; /* the base height */
        p->spr.alpha = 0.0f;
        pl_char_set(p, PL19_SET_WIN, PL19_WIN_FLY_UP);
        return;
    case FLY_UP:
        p->spr.alpha += (0.75f - p->spr.alpha) / static_cast<f32>(p->timer);
        if (--p->timer <= 0) p->routine_no[3] = FLY_MOVE;
        fly_wave(p);
        return;
    default:
        pl_char_move(p);
        fly_wave(p);
        return;
    }
}

static void (*const win_move_jmp[11])(PlayerWork*) = {
    win_pose, /*  0 */
    lose_set, /*  1 */
    lose_set, /*  2 */
    lose_set, /*  3 */
    lose_set, /*  4 */
    win_pose, /*  5 */
    win_pose, /*  6 */
    win_pose, /*  7 */
    win_fly,  /*  8 */
    win_fly,  /*  9 */
    win_fly,  /* 10 */
};
static s32 pl19_win(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (p->param == 0) p->param = win_type_ck(p);
    }
    CHR_PICK_DATA(win_move_jmp, p->param, win_pose)(p);
    return 0;
}

static s32 pl19_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl19_catch_ck(PlayerWork*)
{
    return nullptr;
}
static void pl19_catch_set(PlayerWork*, PlayerWork*) {}
static s32 pl19_catch(PlayerWork*)
{
    return 0;
}
static void pl19_hold(PlayerWork*, PlayerWork*) {}

static PlayerWork* pl19_delay_ck(PlayerWork*)
{
    return nullptr;
}

static s32 pl19_t_kick(PlayerWork* p)
{
    return pl18::boss_t_kick(p, PL19_ATCK_T_KICK);
}

static s32 pl19_team(PlayerWork*)
{
    return 0;
}

/* ---- special moves ------------------------------------------------------------------------- */

/* The bubbles: the form fades out, sends one bubble every 20 frames from the screen's middle
   and its two sides, and comes back. */
enum { BB_INIT, BB_MOVE, BB_FADE, BB_SHOT0, BB_SHOT1, BB_SHOT2, BB_BACK, BB_END };
static void sp_bubble(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case BB_INIT:
        pl18::boss_sp_init(p, 0);
        local(p)->bubble_hold = 0;
        p->spr.alpha = 1.0f;
        alpha_set(p, 3, 4, 15, 8);
        pl_gauge_add(p, 5);
        pl_char_set(p, PL19_SET_BUBBLE, PL19_BUBBLE_START);
        pl_voice_req(p, 10);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case BB_MOVE:
        if (pl_char_move(p) & 0x80) p->routine_no[2] = BB_FADE;
        if (p->frame.flag) p->push_off = 1;
        return;
    case BB_FADE:
        p->push_off = 1;
        p->spr.alpha -= 0.025f;
        if (p->spr.alpha > 0.0f) return;
        p->routine_no[2] = BB_SHOT0;
        p->disp_on = 0;
        p->spr.alpha = 1.0f;
        p->timer = 20;
        return;
    case BB_SHOT0:
    case BB_SHOT1:
    case BB_SHOT2: {
        p->push_off = 1;
        if (--p->timer > 0) return;
        const u8 kind = static_cast<u8>(p->routine_no[2] - BB_SHOT0);
        p->routine_no[2]++;
        p->timer = 20;
        shl19_00_set(p, 0, kind);
        return;
    }
    case BB_BACK:
        p->push_off = 1;
        if (--p->timer > 0) return;
        p->routine_no[2] = BB_END;
        p->disp_on = 1;
        pl_char_set(p, PL19_SET_BUBBLE, PL19_BUBBLE_BACK);
        return;
    default:
        if (chr_play_stand(p)) return;
        if (p->frame.flag) p->push_off = 1;
        return;
    }
}

/* The storm's palette cycle: row 5 from the effect colours on its second frame, back on its
   fifth. */
static void storm_color(PlayerWork* p)
{
    const u8 was = p->routine_no[3]++;
    if (was == 1) ef_color_set(p, 5, 0, 1);
    if (p->routine_no[3] >= 4) {
        p->routine_no[3] = 0;
        pl_color_trans(p, 5, 5, 1);
    }
}
/* One step of the storm's table: the shots whose delays come due; -1 at its end. */
static s32 storm_step(PlayerWork* p)
{
    if (--p->timer2 > 0) return 0;
    for (;;) {
        const u8* e = CHR_ROW(storm_shot_tbl, static_cast<u16>(p->timer));
        if (e[0] == STORM_END) return -1;
        shl19_02_set(p, 0, e[0]);
        p->timer2 = e[1];
        p->timer++;
        if (e[1] != 0) return 0;
    }
}
enum { ST_INIT, ST_SHOT, ST_SET, ST_START, ST_MOVE, ST_END };
static void sp_storm(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case ST_INIT:
        pl18::boss_sp_init(p, 1);
        chr_arm(p, PL19_ATCK_STORM);
        pl_char_set(p, PL19_SET_SPEC, PL19_SP_STORM_START);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case ST_SHOT:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = ST_SET;
        chr_hyper_start(p, 6.6666665f, 237.85713f, 1);
        return;
    case ST_SET:
        p->routine_no[2] = ST_START;
        pl_char_set(p, PL19_SET_SPEC, PL19_SP_STORM);
        [[fallthrough]];
    case ST_START:
        p->hyper_show_time = 5;
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = ST_MOVE;
        p->timer = 0;
        p->timer2 = 1;
        for (u8 k = EF_STORM; k < EF_STORM + 7; k++) pls19_00_set(p, k);
        p->dir = 50;
        return;
    case ST_MOVE:
        p->hyper_show_time = 5;
        pl_char_move(p);
        if (p->dir && --p->dir == 0) pl_voice_req(p, 10);
        if (storm_step(p) < 0) {
            p->routine_no[2] = ST_END;
            chr_char_set2(p, PL19_SET_SPEC, PL19_SP_STORM_END, p->frame.shadow);
        }
        storm_color(p);
        return;
    default:
        if (chr_play_stand(p)) return;
        storm_color(p);
        return;
    }
}

/* The beam: light or heavy, its flashes, the flickering beam, then the hold, which each mash
   makes a frame longer while the allowance lasts (12 for a CPU, 24 for a player). */
enum { BM_INIT, BM_WAIT, BM_START, BM_SHOT, BM_HOLD, BM_END };
static void sp_beam(PlayerWork* p)
{
    Local* l = local(p);
    const u8 s = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case BM_INIT:
        pl18::boss_sp_init(p, 1);
        alpha_set(p, 5, 13, 15, 8);
        l->beam_renda = static_cast<s8>(p->cpu ? 12 : 24);
        p->timer = static_cast<s16>(s ? 90 : 60);
        pl_gauge_add(p, 5 + s);
        chr_arm(p, static_cast<u8>(PL19_ATCK_BEAM + s));
        pl_char_set(p, PL19_SET_SPEC, PL19_SP_BEAM + s);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case BM_WAIT:
        /* The second flag is left for the heavy beam's glow, which lasts while it does. */
        if (!pl18::sig_kept(p->frame.shadow, pl_char_move(p))) return;
        p->routine_no[2] = BM_START;
        if (s) pls19_00_set(p, EF_BEAM_READY);
        return;
    case BM_START:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = BM_SHOT;
        pls19_00_set(p, static_cast<u8>(EF_BEAM_FLASH + s));
        return;
    case BM_SHOT:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = BM_HOLD;
        shl19_03_set(p, 0);
        pls19_00_set(p, EF_BEAM_KEEP);
        return;
    case BM_HOLD:
        pl_char_move(p);
        /* The allowance falls on each mash; the mashes that find it still at 0 or above add
           their frame. */
        if (l->beam_renda >= 0 && sw_renda_ck(p) && --l->beam_renda >= 0) p->timer++;
        if (--p->timer > 0) return;
        p->routine_no[2] = BM_END;
        pl_char_set(p, PL19_SET_SPEC, PL19_SP_BEAM_END + s);
        return;
    default:
        play_stand(p);
        return;
    }
}

/* The blast: the shot on the flag (which the blast lives by), held 30 frames heavy or 18
   light, then the wait's animation. */
enum { BL_INIT, BL_SHOT, BL_WAIT, BL_END };
static void sp_blast(PlayerWork* p)
{
    const u8 s = chr_sw_lv(p);
    switch (p->routine_no[2]) {
    case BL_INIT:
        pl18::boss_sp_init(p, 1);
        pl_gauge_add(p, 5);
        chr_arm(p, static_cast<u8>(PL19_ATCK_BLAST + s));
        pl_char_set(p, PL19_SET_SPEC, blast_char_tbl[s][0]);
        pl_sp_ef_set(p);
        [[fallthrough]];
    case BL_SHOT:
        if (!pl18::sig_kept(p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = BL_WAIT;
        p->timer = static_cast<s16>(s ? 30 : 18);
        shl19_01_set(p, s);
        return;
    case BL_WAIT:
        pl_char_move(p);
        if (--p->timer > 0) return;
        p->routine_no[2] = BL_END;
        pl_char_set(p, PL19_SET_SPEC, blast_char_tbl[s][1]);
        return;
    default:
        play_stand(p);
        return;
    }
}

/* The knock-out fade: its animation, then faded out into action 23, where the engine changes
   the form. */
enum { CH_INIT, CH_MOVE, CH_FADE };
static void sp_change(PlayerWork* p)
{
    p->push_off = 1;
    switch (p->routine_no[2]) {
    case CH_INIT:
        pl18::boss_sp_init(p, 1);
        p->spr.alpha = 1.0f;
        pl_char_set(p, PL19_SET_SPEC, PL19_SP_CHANGE);
        [[fallthrough]];
    case CH_MOVE:
        if (pl_char_move(p) & 0x80) p->routine_no[2] = CH_FADE;
        return;
    default:
        p->spr.alpha -= 0.025f;
        if (p->spr.alpha > 0.0f) return;
        act_st_set(p, ACT_DOWN);
        p->routine_no[3] = p->routine_no[2] = 0;
        p->posture = 3;
        p->disp_on = 0;
        return;
    }
}
} /* namespace pl19 */
} /* namespace GAME_NS */
