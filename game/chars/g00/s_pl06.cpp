/* Character 0x06's move file: its handler table, its commands and the order it checks them
   in, its tables, its normal attacks, dashes, entrance and win pose on the kit's templates,
   then its special moves and hypers in their special-move order. The beam moves steer their
   beam through the controls of the local area (pl06.h) and keep its active flag set every
   frame they run; the beam objects read those controls. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl06.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl06 {
static s32 pl06_main(PlayerWork* p);
static s32 pl06_com_ck(PlayerWork* p);
static s32 pl06_atck_set(PlayerWork* p);
static s32 pl06_atck(PlayerWork* p);
static s32 pl06_dash(PlayerWork* p);
static s32 pl06_noki(PlayerWork* p);
static s32 pl06_appear(PlayerWork* p);
static s32 pl06_win(PlayerWork* p);
static s32 pl06_sp_atck(PlayerWork* p);
static PlayerWork* pl06_catch_ck(PlayerWork* p);
static void pl06_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl06_catch(PlayerWork* p);
static void pl06_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl06_delay_ck(PlayerWork* p);
static s32 pl06_t_kick(PlayerWork* p);
static s32 pl06_upper(PlayerWork* p);
static s32 pl06_sp_unison(PlayerWork* p);
static s32 pl06_sp_assist(PlayerWork* p);

/* Slots 20-27 are empty: the engine zeroes the local area when a member comes in. */
static PlTblFn* const pl06_tbl[PLT_USED] = {
    PLT_FN(pl06_main),      /*  0 */
    PLT_FN(pl06_com_ck),    /*  1 */
    PLT_FN(pl06_atck_set),  /*  2 */
    PLT_FN(pl06_atck),      /*  3 */
    PLT_FN(pl06_dash),      /*  4 */
    PLT_FN(pl06_noki),      /*  5 */
    PLT_FN(pl06_appear),    /*  6 */
    PLT_FN(pl06_win),       /*  7 */
    PLT_FN(pl06_sp_atck),   /*  8 */
    PLT_FN(pl06_catch_ck),  /*  9 */
    PLT_FN(pl06_catch_set), /* 10 */
    PLT_FN(pl06_catch),     /* 11 */
    PLT_FN(pl06_hold),      /* 12 */
    PLT_FN(pl06_delay_ck),  /* 13 */
    PLT_FN(pl06_t_kick),    /* 14 */
    PLT_FN(pl06_upper),     /* 15 */
    PLT_FN(pl06_sp_unison), /* 16 pl06_sp_unison */
    PLT_FN(pl06_sp_unison), /* 17 pl06_sp_gattai: the same */
    PLT_FN(pl06_sp_assist), /* 18 pl06_sp_assist */
    PLT_FN(pl06_sp_assist), /* 19 pl06_sp_zero: the same */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------
   Each definition names the command state it uses. */
static constexpr auto com_mega = com_nml(3, COM_ALL | COM_HYPER, SP_MEGA, {C_D, C_DF, C_F, C_P});
static constexpr auto com_super = com_nml(3, COM_ALL | COM_HYPER, SP_SUPER, {C_D, C_DF, C_F, C_K});
static constexpr auto com_blast = com_nml(3, 0, SP_BLAST, {C_D, C_DF, C_F, C_P});
static constexpr auto com_sweep = com_nml(3, COM_GROUND, SP_SWEEP, {C_F, C_DF, C_D, C_P});
static constexpr auto com_cyclone = com_nml(3, COM_GROUND, SP_CYCLONE, {C_D, C_DB, C_B, C_K});
static constexpr auto com_gene = com_nml(3, COM_GROUND, SP_GENE, {C_F, C_D, C_DF, C_P});
static constexpr auto com_neckbreaker = com_tame(50, COM_GROUND, SP_NECKBREAKER, {C_B, C_F, C_K});
static constexpr auto com_rapid = com_tame(60, COM_GROUND, SP_RAPID, {C_B, C_F, C_P});
static constexpr auto com_catch = com_nml(5, COM_GROUND, 13, {C_F, C_DF, C_D, C_DB, C_B, C_P});
static_assert(sizeof com_catch == 20 && sizeof com_rapid == 14);
enum {
    ST_BLAST = 0,
    ST_SUPER = 1,
    ST_MEGA = 2,
    ST_GENE = 3,
    ST_NECKBREAKER = 4,
    ST_SWEEP = 5,
    ST_RAPID = 6,
    ST_CYCLONE = 7,
    ST_CATCH = 8,
};

/* The half circle throws a victim in reach with the beam throw and ends the chain; with
   none in reach the chain goes on. */
enum { TH_NECK, TH_CROUCH_K, TH_P, TH_BEAM, TH_AIR, TH_K, TH_KINDS };
static s32 catch_com_ck(PlayerWork* p)
{
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return CK_REFUSE;
    p->throw_attr = 0x40 | TH_BEAM;
    pl_catch_set(p, v);
    return CK_SWALLOW;
}

/* In the air of a normal jump the beam moves start once a jump; the others are ground
   commands. */
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_mega, ST_MEGA, SP_MEGA, SP_MEGA, ACT_HYPER, 1, ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_super, ST_SUPER, SP_SUPER, SP_SUPER, ACT_HYPER, 1, ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_gene, ST_GENE, SP_GENE, SP_GENE, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_catch, ST_CATCH, 13, 13, ACT_SPECIAL, 0, 0, catch_com_ck},
    {com_nml_ck, &com_sweep, ST_SWEEP, SP_SWEEP, SP_SWEEP, ACT_SPECIAL, 0, ROW_SW_SET, nullptr},
    {com_nml_ck, &com_blast, ST_BLAST, SP_BLAST, SP_BLAST, ACT_SPECIAL, 0,
     ROW_SW_SET | ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_cyclone, ST_CYCLONE, SP_CYCLONE, SP_CYCLONE, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_tame_ck, &com_neckbreaker, ST_NECKBREAKER, SP_NECKBREAKER, SP_NECKBREAKER, ACT_SPECIAL, 0,
     0, nullptr},
    {com_tame_ck, &com_rapid, ST_RAPID, SP_RAPID, SP_RAPID, ACT_SPECIAL, 0, 0, nullptr},
};

/* Offered while the point's hyper runs: the mega, then the super on the ground. */
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_mega, ST_MEGA, SP_MEGA, SP_MEGA, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_super, ST_SUPER, SP_SUPER, SP_SUPER, ACT_HYPER, 1, ROW_GROUND, nullptr},
};

static const ChrSnap snap = {SP_SNAPBACK,      PL06_ATCK_SNAPBACK,      PL06_SET_SPEC,
                             PL06_SP_SNAPBACK, {61.666664f, 98.57142f}, 0.0f,
                             SNAP_COLOR};
static s32 snapback_ck(PlayerWork* p)
{
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL06_SET_WIN, PL06_WIN_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

/* The heavy punches fire the punch shot and its muzzle flash on their action flag. */
static void hp_fire(PlayerWork* p, u8 crouch)
{
    if (chr_sig(p)) {
        shl06_00_set(p, crouch);
        pls06_01_set(p, crouch);
    }
    chr_nml_plain(p);
}
static void hp_stand(PlayerWork* p)
{
    hp_fire(p, 0);
}
static void hp_crouch(PlayerWork* p)
{
    hp_fire(p, 1);
}

/* The standing heavy kick: a heavy kick pressed (or buffered in the hit stop) on a frame with
   the action flag kicks again, as often as the frames allow. */
static void hk_stand(PlayerWork* p)
{
    if (p->frame.flag && ((p->sw_new | p->buf_new) & C_HK)) {
        pl_atck_gauge_add(p);
        p->buf_new = 0;
        chr_arm(p, PL06_ATCK_HK_FOLLOW);
        pl_char_set(p, PL06_SET_STAND_K, PL06_STAND_K_FOLLOW);
        pl_se_req(p, 0x16);
        return;
    }
    chr_nml_plain(p);
}

static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_up_kick);
    t.row[NML_STAND][0][2].move = hp_stand;
    t.row[NML_STAND][1][2].move = hk_stand;
    t.row[NML_CROUCH][0][2].move = hp_crouch;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The launchers by button: the punch's and the kick's. */
static const ChrUpper upper[2] = {
    {PL06_SET_CMD, PL06_CMD_UPPER_P, PL06_ATCK_UPPER_P, 0x15, 5},
    {PL06_SET_CMD, PL06_CMD_UPPER_K, PL06_ATCK_UPPER_K, 0x15, 5},
};

/* By assist_type: the team super and combined super's move, the assist's move. */
static const ChrTeam team = {{SP_MEGA, SP_MEGA, SP_MEGA}, {SP_BLAST, SP_GENE, SP_CYCLONE}};

/* The tag-in kick flashes on its landing's signal. */
static void t_kick_flash(PlayerWork* p)
{
    pls06_01_set(p, 7);
}
static const ChrTKick t_kick = {30.0f,        4.285714f,       PL_GRAVITY,   PL06_ATCK_T_KICK,
                                PL06_SET_CMD, PL06_CMD_T_KICK, PL06_SET_CMD, PL06_CMD_T_KICK_LAND,
                                t_kick_flash, TK_DUST};

/* The rising kicks' x and y speeds by strength. */
static const f32 kick_spd[2][2] = {{6.6666665f, 15.0f}, {20.0f, 19.285713f}};

/* The super's aim by the facing-relative lever nibble (bit 0 back, 1 forward, 2 down, 3 up):
   the beam direction, 0xFF none. */
static const u8 aim_tbl[16] = {0xFF, 4, 12, 0xFF, 8,    6,    10,   0xFF,
                               0,    2, 14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

static void sp_blast(PlayerWork* p);
static void sp_super(PlayerWork* p);
static void sp_mega(PlayerWork* p);
static void sp_gene(PlayerWork* p);
static void sp_neckbreaker(PlayerWork* p);
static void sp_cyclone(PlayerWork* p);
static void sp_sweep(PlayerWork* p);
static void sp_rapid(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_snapback(PlayerWork* p);

static ChrFn* const _pl_sp_tbl[SP_COUNT] = {
    sp_blast,       /*  0 */
    sp_super,       /*  1 */
    sp_mega,        /*  2 */
    sp_gene,        /*  3 */
    sp_neckbreaker, /*  4 */
    sp_blast,       /*  5 no command */
    sp_blast,       /*  6 no command */
    sp_cyclone,     /*  7 */
    sp_sweep,       /*  8 */
    sp_rapid,       /*  9 */
    sp_blast,       /* 10 no command */
    sp_chouhatsu,   /* 11 */
    sp_snapback,    /* 12 */
    sp_blast,       /* 13 no command */
};

/* ---- the handlers -------------------------------------------------------------------------- */

/* A beam lives only while its move runs: the flag is cleared every frame unless the fighter
   only waits out a hit-stop in its move, and the beam moves set it again. */
static s32 pl06_main(PlayerWork* p)
{
    if (p->catch_cnt == 0 || p->routine_no[1] != 0) local(p)->beam_on = 0;
    return 0;
}

static s32 pl06_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

static s32 pl06_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl06_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* The dash starts on the first frame without the action flag (the animation's end stands for
   it), runs until the next flag (or the end) and then slows, its animation playing on to its
   end. */
static const ChrDash dash = {
    13.333333f, 0.0f, 0,
    1.6666666f, 0.0f, 0,
    0,          1,    DASH_RUN_STEP | DASH_STOP_SAME | DASH_END | DASH_END_ALL};
static s32 pl06_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

/* The back dash moves before each step of its animation, until a flag (the animation's end
   standing for one the data never gives); then its animation plays out in place. */
static void noki_move(PlayerWork* p)
{
    chr_motion(p);
    if (chr_wait_flag(p, pl_char_move(p))) p->routine_no[2]++;
}
static void noki_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->spd[0] = chr_fwd(p, -13.333333f);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    noki_move(p);
}
static void noki_end(PlayerWork* p)
{
    chr_play_stand(p);
}
static ChrFn* const noki_jmp[] = {noki_init, noki_move, noki_end};

static s32 pl06_noki(PlayerWork* p)
{
    CHR_PICK(noki_jmp, p->routine_no[2], pl_stand_ret)(p);
    return 0;
}

static s32 pl06_sp_atck(PlayerWork* p)
{
    CHR_PICK(_pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static s32 pl06_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The kick launcher leaves the fighter in the posture it gives, the punch launcher standing. */
static s32 pl06_upper(PlayerWork* p)
{
    const bool first = p->routine_no[2] == 0;
    const u8 kick = p->atck_kick ? 1 : 0;
    chr_upper(p, &upper[kick]);
    if (first) p->posture = kick;
    return 0;
}

static s32 pl06_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

/* An assist's and a variable counter's move takes its strength by assist_type: the blast
   light, the others heavy; another type keeps the strength it had. */
static s32 pl06_sp_assist(PlayerWork* p)
{
    const u8 lv = p->sw_lv, strength = p->strength;
    const s32 r = chr_sp_assist(p, &team);
    if (p->assist_type < 3) {
        p->sw_lv = p->strength = p->assist_type == 0 ? 0 : 1;
    } else {
        p->sw_lv = lv;
        p->strength = strength;
    }
    return r;
}

static PlayerWork* pl06_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* ---- the beam controls --------------------------------------------------------------------- */

typedef void PhaseFn(PlayerWork* p, Local* l);

/* The palette flash of a firing beam: two palettes of the fighter's colour, two frames each. */
static void beam_flash(PlayerWork* p, Local* l)
{
    if (--l->flash_cnt >= 0) return;
    l->flash_cnt = 1;
    const u8 was = l->flash_on;
    l->flash_on ^= 1;
    ef_color_set(p, 0, (was ? 0x50 : 0x51) + 2 * p->col_no, 1);
}
/* Rapid presses lengthen a hyper by a frame each, at most MASH_MAX frames. */
static void mash_bonus(PlayerWork* p, Local* l)
{
    if (l->mash == 0 || !sw_renda_ck(p)) return;
    l->mash--;
    p->timer++;
}
static void beam_end(PlayerWork* p)
{
    pl_color_set(p, 0);
    chr_neutral(p);
}

/* ---- the entrance ---------------------------------------------------------------------------
   The fighter fades in and out through its colour's eight entrance palettes (local bytes 6-7
   count the steps) while its entrance light rises and falls. Each wait takes frame byte 0 as
   its signal, or the animation's end for a signal the data never gives. */
static bool cue_or_end(PlayerWork* p, u8 moved)
{
    if (chr_cue(p)) {
        return true;
    }
    return moved & 0x80;
}
static void fade_clr(Local* l)
{
    l->flash_on = 0;
    l->flash_cnt = 0;
}
static void fade_step(PlayerWork* p, Local* l, bool out)
{
    if (l->flash_on > 7) return;
    const s32 base = p->col_no * 8 + 32;
    ef_color_set(p, 0, out ? base + 7 - l->flash_on : base + l->flash_on, 1);
    l->flash_on++;
}
static void appear_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    pls06_01_set(p, 2);
    pl_char_set(p, PL06_SET_APPEAR, 0);
}
static void appear_wait(PlayerWork* p, Local* l)
{
    if (!cue_or_end(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    fade_clr(l);
}
static void appear_fade_in(PlayerWork* p, Local* l)
{
    fade_step(p, l, false);
    if (!cue_or_end(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    fade_clr(l);
}
static void appear_fade_out(PlayerWork* p, Local* l)
{
    fade_step(p, l, true);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL06_SET_APPEAR, 1);
    fade_clr(l);
}
static void appear_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[1]++;
    pl_color_set(p, 0);
}
static PhaseFn* const appear_jmp[] = {appear_init, appear_wait, appear_fade_in, appear_fade_out,
                                      appear_end};
static void appear_over(PlayerWork* p, Local*)
{
    p->routine_no[1]++;
}
static s32 pl06_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_over)(p, local(p));
    return 0;
}

/* ---- the win poses ----------------------------------------------------------------------------
   By the result: a knock-out's pose is the beam straight up on odd frames while the system's
   beam-pose byte is 0, else the other knock-out pose with its prop; the others play their
   pose. */
static void win_ko_init(PlayerWork* p, Local*)
{
    if ((Sys->frame_cnt & 1) && !Sys->beam_pose) {
        p->routine_no[2] = 1;
        pl_char_set(p, PL06_SET_WIN, 0);
        return;
    }
    p->routine_no[2] = 3;
    pl_char_set(p, PL06_SET_WIN, 1);
}
static void win_ko_move(PlayerWork* p, Local* l)
{
    pl_char_move(p);
    if (!chr_sig(p)) return;
    p->routine_no[2]++;
    l->beam_width = 64;
    l->beam_segs = 4;
    l->beam_dir = 0;
    shl06_01_set(p, 1, 0, 0);
    l->beam_on = BEAM_ON;
}
static void win_ko_move_e(PlayerWork* p, Local* l)
{
    l->beam_on = BEAM_ON;
    pl_char_move(p);
}
static void win_ko_move_2(PlayerWork* p, Local*)
{
    pl_char_move(p);
    if (chr_sig(p)) pls06_01_set(p, 4);
}
static PhaseFn* const win_ko_jmp[] = {win_ko_init, win_ko_move, win_ko_move_e, win_ko_move_2};
static void win_time_ko(PlayerWork* p, Local* l)
{
    CHR_PICK(win_ko_jmp, p->routine_no[2], win_ko_move_e)(p, l);
}
/* A pose that only plays. */
static void win_pose(PlayerWork* p, u8 no)
{
    chr_pose(p, PL06_SET_WIN, no);
}
static void lose_time_ko(PlayerWork* p, Local*)
{
    win_pose(p, 2);
}
static void win_time(PlayerWork* p, Local*)
{
    win_pose(p, 5);
}
static void draw_time(PlayerWork* p, Local*)
{
    win_pose(p, 3);
}
static PhaseFn* const win_jmp[] = {win_time_ko, lose_time_ko, win_time, lose_time_ko, draw_time};
static s32 pl06_win(PlayerWork* p)
{
    if (p->routine_no[2] != 0 && chr_win_end(p, 43)) return 1;
    if (p->param >= sizeof win_jmp / sizeof win_jmp[0]) {
        /* a result past the table (the engine gives 0-4) plays the first pose */
        chr_index_fault("win_jmp", p->param, sizeof win_jmp / sizeof win_jmp[0], false);
        win_pose(p, 0);
        return 0;
    }
    win_jmp[p->param](p, local(p));
    return 0;
}

/* ---- throws ---------------------------------------------------------------------------------
   Six kinds by the low six bits of throw_attr: the neck grab (the charge grab's), the
   crouching kick throw, the punch throw, the beam throw (the half circle's), the air punch
   throw and the kick throw; the last three hold the victim in a beam. The throw's lever bits
   (dir) hold the beam throw's angle once it fires. */

/* The neck grab's jump offsets, read as the pair at halfword n / 2 for an action flag n. */
static const s16 neck_grab_ofs_tbl[12] = {0, 0, 32, 0, 48, -48, -64, -32, 0, 0, 0, 0};

bool neck_grab_ofs(u8 n, s16 ofs[2])
{
    const unsigned i = n / 2u;
    if (i + 1 >= sizeof neck_grab_ofs_tbl / sizeof neck_grab_ofs_tbl[0]) return false;
    ofs[0] = neck_grab_ofs_tbl[i];
    ofs[1] = neck_grab_ofs_tbl[i + 1];
    return true;
}

/* The checks by posture: standing, crouching, airborne (a super jump's posture 3 as
   standing). A horizontal lever and a heavy button. */
static PlayerWork* catch_as(PlayerWork* p, u8 attr)
{
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = attr;
    return v;
}
static PlayerWork* nml_catch_ck(PlayerWork* p)
{
    p->dir = (u8)((p->atck_lever >> 10) & 3);
    if (!p->dir || !p->heavy_sw) return nullptr;
    return catch_as(p, p->atck_kick ? TH_K : TH_P);
}
static PlayerWork* crouch_catch_ck(PlayerWork* p)
{
    p->dir = (u8)((p->atck_lever >> 10) & 3);
    if (!p->dir || !p->heavy_sw || !p->atck_kick) return nullptr;
    return catch_as(p, TH_CROUCH_K);
}
static PlayerWork* jump_catch_ck(PlayerWork* p)
{
    p->dir = (u8)((p->atck_lever >> 10) & 3);
    if (!p->dir || !p->heavy_sw || p->atck_kick) return nullptr;
    if (!(p->pos[1] > p->floor_y + 137.14285f)) return nullptr;
    return catch_as(p, 0x80 | TH_AIR);
}
typedef PlayerWork* CatchCkFn(PlayerWork* p);
static CatchCkFn* const catch_ck_jmp[] = {nml_catch_ck, crouch_catch_ck, jump_catch_ck,
                                          nml_catch_ck};
static PlayerWork* no_catch(PlayerWork*)
{
    return nullptr;
}
static PlayerWork* pl06_catch_ck(PlayerWork* p)
{
    return CHR_PICK(catch_ck_jmp, p->posture, no_catch)(p);
}

/* The set-ups by kind: the impact, the hit stop, the gauge and the throw's first animation. */
struct ThrowSet {
    f32 ofs[2]; /* the impact from the thrower */
    u8 no;      /* of set 15 */
};
static const ThrowSet throw_set_tbl[TH_KINDS] = {
    {{53.333332f, 171.42856f}, PL06_TH_NECK},      /* neckbreaker_set */
    {{-53.333332f, 171.42856f}, PL06_TH_CROUCH_K}, /* crouch_k_set */
    {{-53.333332f, 171.42856f}, PL06_TH_P},        /* nml_p_set */
    {{-53.333332f, 171.42856f}, PL06_TH_BEAM},     /* beam_throw_set */
    {{-26.666666f, 102.85714f}, PL06_TH_AIR},      /* jump_p_set */
    {{-53.333332f, 171.42856f}, PL06_TH_K},        /* nml_k_set */
};
static void pl06_catch_set(PlayerWork* p, PlayerWork*)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind >= TH_KINDS) return; /* no such throw: pl06_catch lets go */
    const ThrowSet& t = throw_set_tbl[kind];
    nage_hit_set(p, t.ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    if (kind == TH_AIR) {
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] *= 0.5f;
        p->acc[1] = PL_GRAVITY;
    }
    if (kind == TH_BEAM) {
        /* a grip whose frames never aim fires straight up */
        p->dir = 0;
        p->timer = PL06_TH_BEAM_UP;
        local(p)->beam_dir = 0;
    }
    pl_char_set(p, PL06_SET_GRAB, t.no);
}

typedef void ThrowFn(PlayerWork* p, PlayerWork* v, Local* l);

static void throw_end(PlayerWork* p)
{
    p->throwing = 0;
    pl_stand_ret(p);
}

/* The neck grab: a jump whose frames move the fighter by their flags' offsets, a flag 24 (or
   the animation's end) that lands it, the throw, and the landing. */
static void neck_jump(PlayerWork* p, PlayerWork*, Local*)
{
    const u8 moved = pl_char_move(p);
    const u8 flag = p->frame.flag;
    if (flag == 24 || (moved & 0x80)) {
        p->frame.flag = 0;
        p->routine_no[2]++;
        p->pos[1] = p->floor_y;
        return;
    }
    if (p->timer > 12) chr_motion(p);
    if (!flag) return;
    p->timer = flag;
    p->frame.flag = 0;
    s16 ofs[2];
    if (!neck_grab_ofs(flag, ofs)) return;
    p->pos[0] += chr_fwd(p, ofs[0] * PL_X_UNIT);
    p->pos[1] -= ofs[1] * PL_Y_UNIT;
}
static void neck_init(PlayerWork* p, PlayerWork* v, Local* l)
{
    p->routine_no[2]++;
    p->timer = 0;
    p->spd[0] = chr_fwd(p, 16.666666f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
    p->spd[1] = 12.857142f;
    p->acc[1] = -1.0714285f;
    neck_jump(p, v, l);
}
static void neck_throw(PlayerWork* p, PlayerWork* v, Local*)
{
    if (chr_sig(p)) {
        chr_throw_mark(p, v, 2, PL06_ATCK_TH_NECK);
        p->posture = 3;
        p->down_time = 0;
        v->face = (u8)((p->facing ^ 1) & 1);
        v->facing = v->face;
        catch_se_req(v);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL06_SET_NECK_END, 0);
}
static void neck_end(PlayerWork* p, PlayerWork*, Local*)
{
    if (pl_char_move(p) & 0x80) throw_end(p);
}
static ThrowFn* const neckbreaker_catch_jmp[] = {neck_init, neck_jump, neck_throw, neck_end};

static void crouch_k_catch(PlayerWork* p, PlayerWork* v, Local*)
{
    if (pl_char_move(p) & 0x80) {
        throw_end(p);
        return;
    }
    if (p->frame.flag != 2) return;
    p->frame.flag = 0;
    chr_throw_mark(p, v, 1, PL06_ATCK_TH_CROUCH_K);
    v->face = p->face;
}

/* The punch throw turns round on its second signal when thrown forward, and lets go on
   flag 1. */
static void nml_p_catch(PlayerWork* p, PlayerWork* v, Local*)
{
    if (p->frame.flag & 0x80) {
        p->frame.flag = 0;
        if (p->dir & 2) {
            chr_turn(p);
        }
    }
    if (p->frame.flag == 1) {
        p->frame.flag = 0;
        chr_throw_mark(p, v, 11, PL06_ATCK_TH_P);
        v->face = p->face;
        catch_se_req(v);
    }
    if (pl_char_move(p) & 0x80) throw_end(p);
}

/* The beam throw: the grip aims on flag 2 (up, or up-forward by the lever; a CPU up), and at
   its end the beam fires with the victim held above it, pushed along the beam until it meets
   a screen edge; then the victim flies off at the beam's angle. */
static void beam_grip(PlayerWork* p, PlayerWork* v, Local* l)
{
    const u8 moved = pl_char_move(p);
    if (p->frame.flag == 2) {
        p->frame.flag = 1;
        const u16 lever = p->cpu ? 0 : p->sw_mnow;
        if (!(lever & (C_F | C_B))) {
            l->beam_dir = 0;
            p->dir = 0;
            p->timer = PL06_TH_BEAM_UP;
        } else {
            if (lever & C_B) {
                chr_turn(p);
            }
            l->beam_dir = 14;
            p->dir = 28;
            p->timer = PL06_TH_BEAM_FWD;
        }
    }
    if (!(moved & 0x80)) return;
    p->routine_no[2]++;
    pl_char_set(p, PL06_SET_GRAB,
                p->timer == PL06_TH_BEAM_FWD ? PL06_TH_BEAM_FWD : PL06_TH_BEAM_UP);
    l->beam_width = 64;
    l->beam_segs = 13;
    l->beam_on = BEAM_ON;
    p->timer = 30;
    p->timer2 = 1;
    shl06_01_set(p, 1, 2, 0);
    v->pos[0] = p->pos[0] + (p->dir ? chr_fwd(p, 160.0f) : 0.0f);
    v->pos[1] = p->pos[1] + 205.71428f;
}
static void beam_push(PlayerWork* p, PlayerWork* v, Local* l)
{
    l->beam_on = BEAM_ON;
    if (v->wall_hit) l->beam_segs = 0;
    if (--p->timer < 0) {
        l->beam_segs = 0;
        l->beam_on = 0;
        chr_throw_mark(p, v, 1, PL06_ATCK_TH_BEAM);
        if (p->face) p->dir = (u8)(-p->dir & 0x1F);
        pl_color_set(p, 0);
        pl_voice_req(p, 43);
        throw_end(p);
        return;
    }
    beam_flash(p, l);
    pl_char_move(p);
    if (!l->beam_segs) return;
    if (p->dir) {
        v->pos[0] += chr_fwd(p, 10.0f);
        v->pos[1] += 12.857142f;
    } else {
        v->pos[1] += 19.285713f;
    }
}
static ThrowFn* const beam_throw_jmp[] = {beam_grip, beam_push};

/* The air punch throw: a drop from the grip's flag 2, the victim let go over a beam fired
   straight down, then the fighter's fall. */
static void air_init(PlayerWork* p, PlayerWork*, Local*)
{
    chr_motion(p);
    const u8 moved = pl_char_move(p);
    if (p->frame.flag != 2 && !(moved & 0x80)) return;
    p->frame.flag = 0;
    p->routine_no[2]++;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -6.4285712f;
    p->acc[1] = PL_GRAVITY;
}
static void air_rise(PlayerWork* p, PlayerWork* v, Local* l)
{
    chr_motion(p);
    if (!(p->pos[1] < p->floor_y + 274.2857f)) return;
    p->routine_no[2]++;
    p->timer = 10;
    p->acc[1] = 0.53571427f;
    pl_char_move(p);
    chr_throw_mark(p, v, 1, PL06_ATCK_TH_AIR);
    v->face = p->face;
    l->beam_dir = 8;
    l->beam_width = 64;
    l->beam_segs = 5;
    l->beam_on = BEAM_ON;
    shl06_01_set(p, 1, 0, 0);
}
static void air_fire(PlayerWork* p, PlayerWork*, Local* l)
{
    l->beam_on = BEAM_ON;
    chr_motion(p);
    if (p->pos[1] < p->floor_y) {
        p->pos[1] = p->floor_y - 2.142857f;
    } else {
        beam_flash(p, l);
        if (--p->timer >= 0) return;
    }
    p->routine_no[2]++;
    l->beam_on = 0;
    p->spd[0] = chr_fwd(p, -3.3333333f);
    p->acc[0] = 0.0f;
    p->spd[1] = 21.42857f;
    p->acc[1] = PL_GRAVITY;
    pl_color_set(p, 0);
    pl_char_set(p, PL06_SET_GRAB, PL06_TH_AIR_END);
}
static void air_land(PlayerWork* p, PlayerWork*, Local*)
{
    pl_char_move(p);
    pl_jump_move(p);
    if (!pl_land_ck(p)) return;
    pl_voice_req(p, 43);
    p->throwing = 0;
    pl_land_set(p);
}
static ThrowFn* const jump_p_catch_jmp[] = {air_init, air_rise, air_fire, air_land};

/* The kick throw: the beam fired forward from its flag (or its animation's end), held 33
   frames, then let go on the end's first frame without flag 2. */
static void k_init(PlayerWork* p, PlayerWork*, Local* l)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->beam_width = 64;
    l->beam_segs = 0;
    l->beam_on = BEAM_ON;
    l->beam_dir = 12;
    shl06_01_set(p, 1, 2, 0);
    p->timer = 32;
    l->flash_on = 0;
}
static void k_fire(PlayerWork* p, PlayerWork*, Local* l)
{
    l->beam_on = BEAM_ON;
    beam_flash(p, l);
    pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    pl_char_set(p, PL06_SET_GRAB, PL06_TH_K_END);
}
static void k_end(PlayerWork* p, PlayerWork* v, Local* l)
{
    l->beam_on = BEAM_ON;
    if (p->routine_no[3] == 0) beam_flash(p, l);
    if (pl_char_move(p) & 0x80) {
        pl_color_set(p, 0);
        pl_voice_req(p, 43);
        l->beam_on = 0;
        throw_end(p);
        return;
    }
    if (p->frame.flag == 2) return;
    p->frame.flag = 0;
    l->beam_on = 0;
    if (p->routine_no[3] < 0xFF) p->routine_no[3]++;
    pl_color_set(p, 0);
    chr_throw_mark(p, v, 1, PL06_ATCK_TH_K);
    v->face = (u8)(p->face ^ 1);
}
static ThrowFn* const nml_k_catch_jmp[] = {k_init, k_fire, k_end};

static void throw_out(PlayerWork* p, PlayerWork*, Local*)
{
    throw_end(p);
}
static void neckbreaker_catch(PlayerWork* p, PlayerWork* v, Local* l)
{
    CHR_PICK(neckbreaker_catch_jmp, p->routine_no[2], throw_out)(p, v, l);
}
static void beam_throw_catch(PlayerWork* p, PlayerWork* v, Local* l)
{
    CHR_PICK(beam_throw_jmp, p->routine_no[2], throw_out)(p, v, l);
}
static void jump_p_catch(PlayerWork* p, PlayerWork* v, Local* l)
{
    CHR_PICK(jump_p_catch_jmp, p->routine_no[2], throw_out)(p, v, l);
}
static void nml_k_catch(PlayerWork* p, PlayerWork* v, Local* l)
{
    CHR_PICK(nml_k_catch_jmp, p->routine_no[2], throw_out)(p, v, l);
}
static ThrowFn* const catch_jmp[TH_KINDS] = {neckbreaker_catch, crouch_k_catch, nml_p_catch,
                                             beam_throw_catch,  jump_p_catch,   nml_k_catch};

static s32 pl06_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    const u8 kind = p->throw_attr & 0x3F;
    if (!v || kind >= TH_KINDS) {
        local(p)->beam_on = 0;
        throw_end(p);
        return 0;
    }
    p->throwing = 1;
    catch_jmp[kind](p, v, local(p));
    return 0;
}

/* The victim held at the thrower's frame: the neck grab and the punch throw every frame, the
   others only on frames whose action flag is set. */
static void pl06_hold(PlayerWork* p, PlayerWork* v)
{
    const u8 kind = p->throw_attr & 0x3F;
    if (kind == TH_NECK || kind == TH_P || kind >= TH_KINDS || p->frame.flag) catch_pos_set(p, v);
}

/* ---- the blast (sp 0) and the sweep (sp 8) ------------------------------------------------- */

static void blast_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_gauge_add(p, 5);
    l->flash_on = 0;
    l->flash_cnt = 0;
    if (p->posture == 2) {
        chr_air_hang(p);
        p->timer = 10;
        l->beam_dir = 12;
        chr_arm(p, PL06_ATCK_BLAST_AIR);
        pl_char_set(p, PL06_SET_SPEC, PL06_SP_BLAST_AIR);
        return;
    }
    pl_brake_set(p);
    pl_sp_ef_set(p);
    p->posture = 0;
    const u8 lv = chr_sw_lv(p);
    chr_arm(p, p->team_move == 3 ? (u8)PL06_ATCK_BLAST_TEAM : (u8)(PL06_ATCK_BLAST + lv));
    pl_char_set(p, PL06_SET_SPEC, PL06_SP_BLAST + 2 * lv);
    l->beam_dir = lv ? 14 : 12;
    p->timer = lv ? 10 : 12;
}
/* The wait for the fire signal; an animation that never gives it fires at its end. */
static void blast_start(PlayerWork* p, Local* l)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    l->beam_width = 32;
    l->beam_segs = 13;
    shl06_01_set(p, 0, 0, 0);
    l->beam_on = BEAM_ON;
}
static void blast_fire(PlayerWork* p, Local* l)
{
    l->beam_on = BEAM_ON;
    beam_flash(p, l);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    l->beam_width = 0;
    p->timer = 8;
}
static void blast_stop(PlayerWork* p, Local* l)
{
    l->beam_on = BEAM_ON;
    pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    l->beam_on = 0;
    u8 no = PL06_SP_BLAST_END;
    if (p->posture == 2)
        no = PL06_SP_BLAST_END_AIR;
    else if (chr_sw_lv(p))
        no = PL06_SP_BLAST_END_HEAVY;
    pl_color_set(p, 0);
    pl_char_set(p, PL06_SET_SPEC, no);
}
static void beam_move_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_voice_req(p, 43);
    p->posture = p->posture == 2 ? 2 : 0;
    beam_end(p);
}
static PhaseFn* const blast_jmp[] = {blast_init, blast_start, blast_fire, blast_stop,
                                     beam_move_end};
static void sp_blast(PlayerWork* p)
{
    chr_jump_floor(p);
    CHR_PICK(blast_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

static void sweep_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_gauge_add(p, 5);
    pl_sp_ef_set(p);
    l->flash_on = 0;
    l->flash_cnt = 0;
    p->posture = 1;
    chr_arm(p, PL06_ATCK_SWEEP);
    pl_char_set(p, PL06_SET_HYPER, PL06_HY_SWEEP);
}
static void sweep_start(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->beam_dir = 11;
    l->beam_width = 32;
    l->beam_segs = 3;
    shl06_01_set(p, 0, 0, 0);
    l->beam_on = BEAM_ON;
    p->timer = 10;
}
static void sweep_fire(PlayerWork* p, Local* l)
{
    l->beam_on = BEAM_ON;
    beam_flash(p, l);
    pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    l->beam_width = 0;
    p->timer = 8;
}
static void sweep_stop(PlayerWork* p, Local* l)
{
    l->beam_on = BEAM_ON;
    pl_char_move(p);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    l->beam_on = 0;
    pl_color_set(p, 0);
    pl_char_set(p, PL06_SET_HYPER, PL06_HY_SWEEP_END);
}
static void sweep_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    pl_voice_req(p, 43);
    p->posture = 0;
    pl_color_set(p, 0);
    pl_stand_ret(p);
}
static PhaseFn* const sweep_jmp[] = {sweep_init, sweep_start, sweep_fire, sweep_stop, sweep_end};
static void sp_sweep(PlayerWork* p)
{
    CHR_PICK(sweep_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the rising kicks (sp 3) --------------------------------------------------------------- */

static u8 gene_atck(const PlayerWork* p)
{
    return p->team_move == 3 ? (u8)PL06_ATCK_GENE_TEAM : (u8)PL06_ATCK_GENE;
}
static void kick_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    pl_gauge_add(p, 10);
    const u8 lv = chr_sw_lv(p);
    p->timer = (s16)(2 * lv + 1);
    p->buf_new = 0;
    p->spd[0] += chr_fwd(p, kick_spd[lv][0]);
    p->spd[1] = kick_spd[lv][1];
    p->acc[1] = -1.2053571f;
    p->acc[0] = chr_fwd(p, -0.8333333f);
    chr_arm(p, gene_atck(p));
    pl_char_set(p, PL06_SET_CMD, PL06_CMD_GENE);
}
/* The rise: each re-arm strikes again; a punch pressed in the last hit-stop buys another
   kick while kicks are left. The rise ends on its signal, or at the animation's end, which
   stands for a signal never given. */
static void kick_rise(PlayerWork* p, Local*)
{
    const u8 moved = pl_char_move(p);
    const u8 flag = p->frame.flag;
    if (flag != 15) {
        pl_air_set(p);
        chr_motion(p);
        pl_brake_stop(p);
    }
    if (flag == 1) {
        p->frame.flag = 0;
        chr_arm(p, gene_atck(p));
    } else if (flag == 2) {
        p->frame.flag = 0;
        if (p->timer != 0 && (p->buf_new & C_P)) {
            p->buf_new = 0;
            p->spd[1] += 17.142857f;
            p->timer--;
            chr_arm(p, gene_atck(p));
            pl_char_set(p, PL06_SET_CMD, PL06_CMD_GENE_KICK + (p->timer & 1));
            return;
        }
    }
    if (flag == 3 || (moved & 0x80)) {
        p->frame.flag = 0;
        if (flag == 3) shl06_00_set(p, 2);
        p->routine_no[2]++;
    }
}
static void kick_fall(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (p->spd[1] > 0.0f) return;
    p->routine_no[2]++;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_char_set(p, PL06_SET_CMD, PL06_CMD_GENE_FALL);
}
static void kick_land(PlayerWork* p, Local*)
{
    pl_char_move(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (!pl_land_ck(p)) return;
    pl_land_ef_set(p);
    p->routine_no[2]++;
    chr_speeds_clr(p);
    pl_char_set(p, PL06_SET_CMD, PL06_CMD_GENE_LAND);
}
static void kick_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const gene_jmp[] = {kick_init, kick_rise, kick_fall, kick_land, kick_end};
static void sp_gene(PlayerWork* p)
{
    CHR_PICK(gene_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the charge grab's run (sp 4) ----------------------------------------------------------
   The fighter holds still 28 frames, then runs forward to the end of its animation. */
static void grab_run(PlayerWork* p, Local*)
{
    if (--p->timer > 0) return;
    p->routine_no[2]++;
}
static void grab_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    p->timer = 28;
    pl_dir_set(p);
    pl_gauge_add(p, 10);
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 11.666666f);
    pl_sp_ef_set(p);
    pl_char_set(p, PL06_SET_GRAB, PL06_GRAB_RUN);
    grab_run(p, l);
}
/* The run grabs whoever it reaches on a frame without the action flag: the neck grab. */
static void grab_move(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (chr_play_stand(p)) return;
    if (p->frame.flag) return;
    if (PlayerWork* v = pl_catch_ck(p)) {
        p->throw_attr = 0xC0 | TH_NECK;
        pl_catch_set(p, v);
    }
}
static PhaseFn* const neckbreaker_jmp[] = {grab_init, grab_run, grab_move};
static void sp_neckbreaker(PlayerWork* p)
{
    CHR_PICK(neckbreaker_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the spinning hop (sp 7) --------------------------------------------------------------- */

static void hop_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    pl_air_set(p);
    pl_color_set(p, 0);
    pl_dir_set(p);
    pl_gauge_add(p, 5);
    pl_sp_ef_set(p);
    p->spd[1] = 8.571428f;
    p->acc[1] = -1.2053571f;
    p->acc[0] = 0.0f;
    p->spd[0] = chr_fwd(p, 7.5f);
    chr_arm(p, p->team_move == 3 ? (u8)PL06_ATCK_HOP_TEAM : (u8)PL06_ATCK_HOP);
    pl_char_set(p, PL06_SET_SPEC, PL06_SP_HOP);
}
static void hop_move(PlayerWork* p, Local*)
{
    chr_motion(p);
    if (p->pos[1] > p->floor_y) {
        pl_char_move(p);
        return;
    }
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    chr_arm(p, p->team_move == 3 ? (u8)(PL06_ATCK_HOP_TEAM + 1) : (u8)PL06_ATCK_HOP_LAND);
    pl_char_set(p, PL06_SET_SPEC, PL06_SP_HOP_LAND);
}
static void hop_end(PlayerWork* p, Local*)
{
    if (!(pl_char_move(p) & 0x80)) return;
    chr_stand_stop(p);
}
static PhaseFn* const cyclone_jmp[] = {hop_init, hop_move, hop_end};
static void sp_cyclone(PlayerWork* p)
{
    CHR_PICK(cyclone_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the strike rush (sp 9) ----------------------------------------------------------------
   Up to four strikes: each later one only when an attack button was pressed (or mashed, or
   buffered in a hit-stop) on one of the previous strike's signalled frames. */
static void rush_speed(PlayerWork* p)
{
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = chr_fwd(p, -0.41666666f);
    p->buf_now = p->buf_new = 0;
    p->timer = 0;
}
static void rush_init(PlayerWork* p, Local*)
{
    p->routine_no[2]++;
    p->posture = 0;
    pl_color_set(p, 0);
    pl_dir_set(p);
    rush_speed(p);
    pl_gauge_add(p, 10);
    chr_arm(p, PL06_ATCK_RAPID);
    pl_sp_ef_set(p);
    pl_char_set(p, PL06_SET_CMD, PL06_CMD_RAPID);
}
static void rush_hit(PlayerWork* p, Local*)
{
    const u8 stage = p->routine_no[2]; /* 1-3 */
    if (!(pl_char_move(p) & 0x80)) {
        if (stage <= 2 && chr_cue(p)) chr_arm(p, PL06_ATCK_RAPID);
        if (p->frame.flag && (sw_renda_ck(p) || (p->sw_mnew & IN_ATCK) || (p->buf_new & IN_ATCK)))
            p->timer = 1;
        return;
    }
    if (p->timer == 0) {
        p->routine_no[2] = 5;
        pl_char_set(p, PL06_SET_CMD, PL06_CMD_RAPID_END);
        return;
    }
    p->routine_no[2]++;
    rush_speed(p);
    chr_arm(p, (u8)(PL06_ATCK_RAPID + stage));
    pl_char_set(p, PL06_SET_CMD, PL06_CMD_RAPID + stage);
}
static void rush_last(PlayerWork* p, Local*)
{
    if (chr_play_stand(p)) return;
    if (chr_sig(p)) {
        shl06_00_set(p, 3);
    }
}
static void rush_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static PhaseFn* const rapid_jmp[] = {rush_init, rush_hit, rush_hit, rush_hit, rush_last, rush_end};
static void sp_rapid(PlayerWork* p)
{
    chr_motion(p);
    pl_brake_stop(p);
    CHR_PICK(rapid_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* ---- the snapback (sp 12) and the taunt (sp 11) -------------------------------------------- */

static void sp_snapback(PlayerWork* p)
{
    chr_sp_snapback(p, &snap);
}

static void sp_chouhatsu(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        ef_color_set(p, 1, 25, 1);
        pl_char_set(p, PL06_SET_WIN, PL06_WIN_TAUNT);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    pl_stand_ret(p);
}

/* ---- the hypers ---------------------------------------------------------------------------- */

/* The flash offsets on the ground and in the air. */
static s32 hy_flash(PlayerWork* p)
{
    if (p->posture == 2) return chr_hyper_start(p, -6.6666665f, 222.85713f, 1);
    return chr_hyper_start(p, -46.666664f, 180.0f, 1);
}
static void hy_init(PlayerWork* p, Local* l, u8 atck, u8 set, u8 ground_no, u8 air_no)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    p->timer2 = 0;
    pl_color_set(p, 0);
    pl_dir_set(p);
    l->flash_on = 0;
    l->flash_cnt = 0;
    if (p->posture == 2) {
        chr_air_hang(p);
    } else {
        pl_brake_set(p);
        pl_sp_ef_set(p);
        p->posture = 0;
    }
    chr_arm(p, atck);
    pl_char_set(p, set, p->posture == 2 ? air_no : ground_no);
}
/* A start animation that has run this many frames without ending (a frame jump that loops
   it) ends there, so that no hyper holds the fighter for good. */
enum { START_WAIT_MAX = 120 };

/* The flash phase: the counters kept, one flash a hyper (routine byte 3 marks it) on the
   signal; 1 at the animation's end. */
static s32 hy_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if ((moved & 0x80) || ++p->timer2 >= START_WAIT_MAX) return 1;
    if (chr_sig(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        hy_flash(p); /* refused, it has ended the move */
    }
    return 0;
}

/* The super (sp 1): a thick beam aimed at the opponent's body, steered a sixteenth a cycle. */
static void super_char_set(PlayerWork* p, Local* l)
{
    const u8 base = p->posture == 2 ? PL06_SP_SUPER_DIR_AIR : PL06_SP_SUPER_DIR;
    pl_char_set(p, PL06_SET_SPEC, base + (l->beam_dir & 15));
}
static u8 super_aim_at(PlayerWork* p)
{
    const PlayerWork* o = p->opp;
    if (!o) return 12;
    const f32 from[2] = {p->pos[0], p->pos[1] + 102.0f};
    const f32 to[2] = {o->pos[0], o->posture == 2 ? o->pos[1] + 56.0f : o->floor_y + 102.0f};
    u8 d = (u8)((caldir_pos_256(from, to) & 0xFF) >> 4);
    if (p->facing) d = (u8)((16 - d) & 15);
    return d;
}
static void super_aim(PlayerWork* p, Local* l)
{
    const u8 nib = (u8)(((p->sw_mnow & C_U) ? 8 : 0) | ((p->sw_mnow & C_D) ? 4 : 0) |
                        ((p->sw_mnow & C_F) ? 2 : 0) | ((p->sw_mnow & C_B) ? 1 : 0));
    const u8 to = aim_tbl[nib];
    if (to != 0xFF && to != l->beam_dir)
        l->beam_dir = (u8)((l->beam_dir + (((to - l->beam_dir) & 8) ? -1 : 1)) & 15);
    super_char_set(p, l);
}
static void super_init(PlayerWork* p, Local* l)
{
    hy_init(p, l, PL06_ATCK_SUPER, PL06_SET_SPEC, PL06_SP_SUPER, PL06_SP_SUPER_AIR);
}
static void super_start(PlayerWork* p, Local* l)
{
    if (!hy_start(p)) return;
    p->routine_no[2]++;
    p->timer = 50;
    l->beam_on = BEAM_ON;
    l->mash = MASH_MAX;
    l->beam_width = 64;
    l->beam_segs = 13;
    l->beam_dir = super_aim_at(p);
    super_char_set(p, l);
    shl06_01_set(p, 0, 0, 2);
}
static void super_fire(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->beam_on = BEAM_ON;
    beam_flash(p, l);
    if (pl_char_move(p) & 0x80) super_aim(p, l);
    mash_bonus(p, l);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    p->timer = 8;
    l->beam_width = 0;
}
static void super_stop(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->beam_on = BEAM_ON;
    if (--p->timer >= 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    l->beam_on = 0;
    pl_color_set(p, 0);
    pl_char_set(p, PL06_SET_SPEC, p->posture == 2 ? PL06_SP_SUPER_END_AIR : PL06_SP_SUPER_END);
}
static PhaseFn* const super_jmp[] = {super_init, super_start, super_fire, super_stop,
                                     beam_move_end};
static void sp_super(PlayerWork* p)
{
    chr_jump_floor(p);
    CHR_PICK(super_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}

/* The mega (sp 2): a long horizontal beam. */
static void mega_init(PlayerWork* p, Local* l)
{
    const u8 no = p->team_move == 4 || p->team_move == 5 ? PL06_HY_MEGA_TEAM : PL06_HY_MEGA;
    hy_init(p, l, PL06_ATCK_MEGA, PL06_SET_HYPER, no, PL06_HY_MEGA_AIR);
}
static void mega_start(PlayerWork* p, Local* l)
{
    if (!hy_start(p)) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    l->beam_width = 0;
    shl06_02_set(p, 0);
    l->beam_on = 0;
    p->timer = 60;
    l->mash = MASH_MAX;
    pl_se_req(p, 0x48);
}
static void mega_fire(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    l->beam_on = BEAM_ON;
    (void)Rnd(); /* a draw whose value no one reads: the random sequence keeps its pace */
    pl_char_move(p);
    beam_flash(p, l);
    mash_bonus(p, l);
    if (--p->timer >= 0) return;
    p->routine_no[2]++;
    chr_hyper_close(p);
    l->beam_on = 0;
    pl_color_set(p, 0);
    pl_char_set(p, PL06_SET_HYPER, p->posture == 2 ? PL06_HY_MEGA_END_AIR : PL06_HY_MEGA_END);
}
static void mega_end(PlayerWork* p, Local*)
{
    if (pl_char_move(p) & 0x80) beam_end(p);
}
static PhaseFn* const mega_jmp[] = {mega_init, mega_start, mega_fire, mega_end};
static void sp_mega(PlayerWork* p)
{
    chr_jump_floor(p);
    CHR_PICK(mega_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, local(p));
}
} /* namespace pl06 */

void pl06_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl06::pl06_tbl);
}
} /* namespace GAME_NS */
