/* Character 0x32's move file: its handler table and the armour hook the damage routine calls,
   its commands and the order it checks them in, its tables, the main with its idle glows and
   the two armours' palette, the ordinary moves (a timed dash, a hop back, a falling entrance),
   the throws with the mashed rising slam and its victim's placement, then its special moves in
   their special-move order: the armoured tackle, the swing that turns into the slam, the
   armour hyper and the diving hyper. It has no special tag-in kick. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_std.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl32.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl32 {
static s32 pl32_main(PlayerWork* p);
static s32 pl32_com_ck(PlayerWork* p);
static s32 pl32_atck_set(PlayerWork* p);
static s32 pl32_atck(PlayerWork* p);
static s32 pl32_dash(PlayerWork* p);
static s32 pl32_noki(PlayerWork* p);
static s32 pl32_appear(PlayerWork* p);
static s32 pl32_win(PlayerWork* p);
static s32 pl32_sp_atck(PlayerWork* p);
static PlayerWork* pl32_catch_ck(PlayerWork* p);
static void pl32_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl32_catch(PlayerWork* p);
static void pl32_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl32_delay_ck(PlayerWork* p);
static s32 pl32_t_kick(PlayerWork* p);
static s32 pl32_upper(PlayerWork* p);
static s32 pl32_sp_unison(PlayerWork* p);
static s32 pl32_sp_assist(PlayerWork* p);
} /* namespace pl32 */

static PlTblFn* const pl32_tbl[PLT_USED] = {
    PLT_FN(pl32::pl32_main),      /*  0 */
    PLT_FN(pl32::pl32_com_ck),    /*  1 */
    PLT_FN(pl32::pl32_atck_set),  /*  2 */
    PLT_FN(pl32::pl32_atck),      /*  3 */
    PLT_FN(pl32::pl32_dash),      /*  4 */
    PLT_FN(pl32::pl32_noki),      /*  5 */
    PLT_FN(pl32::pl32_appear),    /*  6 */
    PLT_FN(pl32::pl32_win),       /*  7 */
    PLT_FN(pl32::pl32_sp_atck),   /*  8 */
    PLT_FN(pl32::pl32_catch_ck),  /*  9 */
    PLT_FN(pl32::pl32_catch_set), /* 10 */
    PLT_FN(pl32::pl32_catch),     /* 11 */
    PLT_FN(pl32::pl32_hold),      /* 12 */
    PLT_FN(pl32::pl32_delay_ck),  /* 13 */
    PLT_FN(pl32::pl32_t_kick),    /* 14 */
    PLT_FN(pl32::pl32_upper),     /* 15 */
    PLT_FN(pl32::pl32_sp_unison), /* 16 pl32_sp_unison */
    PLT_FN(pl32::pl32_sp_unison), /* 17 pl32_sp_gattai: the same */
    PLT_FN(pl32::pl32_sp_assist), /* 18 pl32_sp_assist */
    PLT_FN(pl32::pl32_sp_assist), /* 19 pl32_sp_zero: the same */
    nullptr,                      /* 20 */
    nullptr,                      /* 21 */
    nullptr,                      /* 22 */
    nullptr,                      /* 23: the engine zeroes the local area */
    PLT_FN(pl32_armor_ck),        /* 24: the damage routine's armour check */
    nullptr,                      /* 25 */
    nullptr,                      /* 26 */
    nullptr,                      /* 27 */
};

/* The tackle's armour: a hit of attack class 0x02 or 0x04 while the tackle runs is taken by
   the armour (the damage routine then runs its armour reaction) unless its attack record's
   third byte has bit 0x20; each such hit brakes the run. */
s32 pl32_armor_ck(PlayerWork* p, Work* a)
{
    if (!p || !a || p->kind != 0x32 || !pl32::local(p)->tackle_armor) return 0;
    if (!(a->hit_class[0] & 0x06)) return 0;
    if (a->atck_rec && (a->atck_rec.get()[2] & 0x20)) return 0;
    chr_armor_brake(p, p->face);
    return 1;
}

namespace pl32 {
/* ---- commands ------------------------------------------------------------------------------ */
constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
constexpr u16 HYPER_ANY = COM_ALL | COM_HYPER;
static constexpr auto com_tackle = com_nml(3, 0, SP_TACKLE, {C_D, C_DF, C_F, C_K});
static constexpr auto com_swing = com_nml(3, 0, SP_SWING, {C_D, C_DF, C_F, C_P});
static constexpr auto com_armor = com_nml(3, HYPER_GROUND, SP_ARMOR, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_dive = com_nml(3, HYPER_ANY, SP_DIVE, {C_D, C_DF, C_F, C_LP | C_HP});
static_assert(sizeof com_tackle == 16 && sizeof com_dive == 16);
enum { ST_TACKLE = 1, ST_SWING = 2, ST_ARMOR = 3, ST_DIVE = 4 };

/* The air tackle of a normal jump needs more than 102.85714 above the floor. */
static s32 tackle_cond(PlayerWork* p)
{
    if (p->posture == 2 && !p->sjump && !(p->pos[1] - p->floor_y > 102.85714f)) return CK_REFUSE;
    return CK_GO;
}
/* No second armour hyper while one runs. */
static s32 armor_cond(PlayerWork* p)
{
    return local(p)->armor_left ? CK_REFUSE : CK_GO;
}

constexpr u8 ONCE = ROW_ONCE_A_JUMP, SW = ROW_SW_SET;
static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_dive, ST_DIVE, SP_DIVE, SP_DIVE, ACT_HYPER, 1, ONCE, nullptr},
    {com_nml_ck, &com_armor, ST_ARMOR, SP_ARMOR, SP_ARMOR, ACT_HYPER, 1, 0, armor_cond},
    {com_nml_ck, &com_tackle, ST_TACKLE, SP_TACKLE, SP_TACKLE, ACT_SPECIAL, 0, ONCE | SW,
     tackle_cond},
    {com_nml_ck, &com_swing, ST_SWING, SP_SWING, SP_SWING, ACT_SPECIAL, 0, ONCE | SW, nullptr},
};
static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_dive, ST_DIVE, SP_DIVE, SP_DIVE, ACT_HYPER, 1, 0, nullptr},
};

static const ChrSnap snap = {.sp = SP_SNAPBACK,
                             .atck = PL32_ATCK_SNAPBACK,
                             .set = PL32_SET_SPEC,
                             .no = PL32_SP_SNAPBACK,
                             .ofs = {-5.0f, 158.57143f},
                             .step = 0.0f,
                             .rule = SNAP_COLOR,
                             .flash_mask = 0xFF};
static const ChrTaunt taunt = {SP_CHOUHATSU, PL32_SET_CMD, PL32_CMD_TAUNT, TAUNT_FLOOR};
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

static void stand_hp_move(PlayerWork* p);
static const ChrNmlLever nml_lever[] = {
    /* stance, kick, strength, lever held */
    {NML_JUMP,
     0,
     2,
     C_F,
     {PL32_SET_JUMP_P, PL32_JUMP_HP_FWD, PL32_ATCK_JUMP_HP_FWD, HP_TBL, 0, NML_NO_SE, nullptr}},
};
/* The table form; sound 0x14 for the light normals, 0x15 for the medium standing punch and
   kick and the medium crouching kick, none for the others. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light);
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++) t.row[st][k][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][1].flags = NML_NO_SE;
    t.row[NML_JUMP][0][1].flags = NML_NO_SE;
    t.row[NML_JUMP][1][1].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = stand_hp_move;
    t.lever = nml_lever;
    t.levers = sizeof nml_lever / sizeof nml_lever[0];
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

static const ChrUpper upper = {.set = PL32_SET_CMD,
                               .no = PL32_CMD_UPPER,
                               .atck = PL32_ATCK_UPPER,
                               .se = 0,
                               .gauge = 5,
                               .posture = 0};

/* The run: once the take-off's flag is clear, 24 frames forward, then standing. */
static const ChrDash dash = {.spd = 13.333333f,
                             .acc = 0.0f,
                             .time = 1,
                             .stop_spd = 0.0f,
                             .stop_acc = 0.0f,
                             .stop_set = 0,
                             .stop_no = 0,
                             .wait_flag = 1,
                             .rule = DASH_STOP_ACC | DASH_STOP_SAME,
                             .stop_time = 23};
/* The back dash: a hop once the take-off's flag is clear, a landing that stands to its end. */
static const ChrHop noki = {.spd_x = -16.666666f,
                            .acc_x = 0.0f,
                            .spd_y = 6.4285712f,
                            .acc_y = -0.60267854f,
                            .start = HOP_START_HELD,
                            .first_time = 0,
                            .air_set = HOP_KEEP_ANIM,
                            .air_no = 0,
                            .land = HOP_LAND_STAND,
                            .land_set = PL32_SET_DASH,
                            .land_no = PL32_DASH_NOKI_LAND,
                            .rule = HOP_NO_DUST};

static void t_kick_land(PlayerWork* p);
static const ChrTKick t_kick = {.spd_x = 30.0f,
                                .spd_y = -0.26785713f,
                                .acc_y = -0.8035714f,
                                .atck = PL32_ATCK_T_KICK,
                                .set = PL32_SET_CMD,
                                .no = PL32_CMD_T_KICK,
                                .land_set = PL32_SET_CMD,
                                .land_no = PL32_CMD_T_KICK_LAND,
                                .rule = TK_DUST,
                                .land = t_kick_land};

static const ChrSpUpper stand_hk = {PL32_SET_STAND_K, PL32_STAND_HK, PL32_ATCK_STAND_HK,
                                    PL32_ATCK_STAND_HK};

/* By assist_type: the team super's dive; the assist's tackle (light, heavy) or launcher. */
static const ChrTeam team = {{SP_DIVE, SP_DIVE, SP_DIVE},
                             {SP_TACKLE, SP_TACKLE, SP_STAND_HK},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};

/* The tackle's launch in 16.16 fixed point of the 384 x 224 design space, facing -x: speed and
   acceleration x, speed and acceleration y; rows ground light, ground heavy, air light, air
   heavy. */
static const s32 spd_tbl[4][4] = {
    {-0xA0000, 0x1000, 0, 0},
    {-0x80000, 0, 0xA0000, -0x1000},
    {-0xA0000, 0x1000, 0, 0},
    {-0x80000, 0, -0x80000, -0x1000},
};

/* By mash level: the window's frames less one, the rise (design units), the toss's damage
   rate (1/32). */
static const u8 step_tbl[8] = {8, 7, 6, 5, 4, 3, 2, 1};
static const u8 rise_tbl[8] = {7, 8, 9, 10, 11, 12, 13, 14};
static const u8 toss_tbl[8] = {32, 32, 32, 40, 40, 40, 48, 48};
/* A CPU thrower's press interval less one by the throw's button (punch, kick); the last two
   bytes are never indexed. */
static const u8 com_tbl[4] = {8, 6, 4, 2};

/* The idle glow's palette offsets, 0xFF its end. */
static const u8 glow_tbl[6] = {3, 0, 1, 2, 3, 0xFF};

/* The slam's placement by the victim's character: no character's poses are known, so each
   holds three copies of one neutral pose (48 behind, level, pose 0, facing the other way,
   drawn over it, unturned). */
struct HoldTbl { /* 1416 bytes */
    HoldEntry chr[HOLD_CHARS];
};
static_assert(sizeof(HoldTbl) == 59 * 24);
static constexpr HoldTbl hold_make()
{
    HoldTbl t{};
    for (HoldEntry& e : t.chr)
        for (HoldPose& p : e.pose) p = HoldPose{48, 0, 0, 1, 1, 0};
    return t;
}
static constexpr HoldTbl hold_tbl = hold_make();

typedef void LocalFn(PlayerWork* p, Local* l);
static void sp_tackle(PlayerWork* p, Local* l);
static void sp_swing(PlayerWork* p, Local* l);
static void sp_armor(PlayerWork* p, Local* l);
static void sp_dive(PlayerWork* p, Local* l);
static void sp_chouhatsu(PlayerWork* p, Local* l);
static void sp_snapback(PlayerWork* p, Local* l);
static void sp_stand_hk(PlayerWork* p, Local* l);

static LocalFn* const pl_sp_tbl[SP_MOVES] = {
    sp_tackle,    /* 0 */
    sp_swing,     /* 1 */
    sp_armor,     /* 2 */
    sp_dive,      /* 3 */
    sp_chouhatsu, /* 4 */
    sp_snapback,  /* 5 */
    sp_stand_hk,  /* 6 */
};

/* ---- the main ------------------------------------------------------------------------------ */

static s32 row0(const Work* p)
{
    return p->col_no * 32;
}
/* The idle glow: from a still stance at random on every fourth frame, one step of glow_tbl
   every fourth frame, the palette back at its end. Not in specials and hypers. */
static void idle_ck(PlayerWork* p, Local* l)
{
    if ((p->act & 0xF7) == ACT_SPECIAL) return;
    l->idle_frame++;
    const bool fourth = (l->idle_frame & 3) == 0;
    if (l->idle_mode == 0) {
        static const u8 idle_acts[] = {0, 1, 2, 6, 10, 11};
        if (!fourth || (Rnd() & 0x3F) || p->routine_no[1]) return;
        for (u8 a : idle_acts)
            if (p->act == a) {
                l->idle_mode = 1;
                l->glow_pos = 0;
                return;
            }
        return;
    }
    const u8 g = CHR_ROW(glow_tbl, static_cast<u8>(l->glow_pos));
    if (g == 0xFF) {
        pl_color_set(p, 0);
        l->idle_mode = 0;
    } else {
        ef_color_set(p, 0, row0(p) + g + 7, 1);
    }
    if (fourth) l->glow_pos++;
}
/* The idle effect: while the stance plays, now and then on every 16th frame. */
static void voice_ck(PlayerWork* p, Local* l)
{
    if (p->anim_set != 0) return;
    l->voice_frame++;
    if ((l->voice_frame & 15) == 0 && (Rnd() & 7) == 0) pls32_00_set(p, EF_IDLE, 0);
}
static void armor_off(PlayerWork* p, Local* l)
{
    l->armor_left = 0;
    p->armor &= 0x7F;
    pl_color_set(p, 0);
}
/* The armour hyper's time and glow; it ends when its time is out or the vitality is gone. */
static void armor_glow(PlayerWork* p, Local* l)
{
    if (!(p->armor & 0x80)) return;
    if (p->vital <= 0 || l->armor_left <= 0) {
        armor_off(p, l);
        return;
    }
    l->armor_left--;
    ef_color_set(p, 0, row0(p) + l->armor_col, 1);
    l->armor_col = static_cast<s8>((l->armor_col + 1) & 7);
}
/* The dive's flash: a step every third frame while the hyper lasts. */
static void super_glow(PlayerWork* p, Local* l)
{
    if (!l->super_glow) return;
    if (p->act != ACT_HYPER) {
        l->super_glow = 0;
        pl_color_set(p, 0);
        return;
    }
    if (l->super_wait) {
        l->super_wait--;
        return;
    }
    l->super_wait = 2;
    ef_color_set(p, 0, row0(p) + l->super_col + 15, 1);
    l->super_col = static_cast<u8>((l->super_col + 1) & 7);
}
/* The tackle's armour lasts only while the tackle runs. */
static void armor_end_ck(PlayerWork* p, Local* l)
{
    if (p->routine_no[1] == 0 && p->act == ACT_SPECIAL && p->sp_no == SP_TACKLE) return;
    l->tackle_armor = 0;
}
/* A frame that names a quake shakes the screen once its attack has hit a fighter. */
static void hit_ck(PlayerWork* p)
{
    if (!p->frame.trigger || !p->hit_flag) return;
    p->frame.trigger = 0;
    const HitWork* h = hit_w(p);
    const Work* t = h ? h->hit_wk.get() : nullptr;
    if (t && t->list_no == 0) scr_quake_set(3);
}

static s32 pl32_main(PlayerWork* p)
{
    Local* l = local(p);
    idle_ck(p, l);
    voice_ck(p, l);
    armor_glow(p, l);
    super_glow(p, l);
    armor_end_ck(p, l);
    hit_ck(p);
    return 0;
}

static s32 pl32_com_ck(PlayerWork* p)
{
    return chr_com_ck(p, &com_list);
}

/* ---- normal attacks ------------------------------------------------------------------------ */

/* The standing heavy punch glows by the frame's step byte and makes its effect on the action
   flag. */
static void stand_hp_move(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        pl_color_set(p, 0);
        chr_neutral(p);
        return;
    }
    if (const u8 t = p->frame.jump)
        ef_color_set(p, 0, row0(p) + t + 22, 1);
    else
        pl_color_set(p, 0);
    if (chr_sig(p)) pls32_00_set(p, EF_PUNCH, 0);
}

static s32 pl32_atck_set(PlayerWork* p)
{
    return chr_atck_set(p, &nml_tbl);
}

static s32 pl32_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* ---- the dashes, the entrance, the win poses ------------------------------------------------ */

static s32 pl32_dash(PlayerWork* p)
{
    return chr_dash(p, &dash);
}

static s32 pl32_noki(PlayerWork* p)
{
    return chr_hop(p, &noki);
}

/* The entrance: a fall from 480 above its place, a quake where it lands, a wait of 60
   frames. */
static void appear_init(PlayerWork* p)
{
    p->routine_no[2]++;
    p->disp_on = 1;
    p->pos[1] += 480.0f;
    p->spd[0] = p->acc[0] = 0.0f;
    p->spd[1] = -8.571428f;
    p->acc[1] = -0.5357143f;
    pl_char_set(p, PL32_SET_APPEAR, PL32_APPEAR_FALL);
}
static void appear_fall(PlayerWork* p)
{
    pl_char_move(p);
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
    pl_se_req(p, 0x35);
    scr_quake_set(3);
    pl_char_set(p, PL32_SET_APPEAR, PL32_APPEAR_LAND);
    p->timer = 60;
}
static void appear_wait(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[1]++;
}
static ChrFn* const appear_jmp[] = {appear_init, appear_fall, appear_wait};
static s32 pl32_appear(PlayerWork* p)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_wait)(p);
    return 0;
}

/* The win, lose and draw poses: the first frame of each switches the armour hyper off. */
static u8 win_pose(const PlayerWork* p)
{
    switch (p->param) {
    case 0: /* win_ko */
        return static_cast<u8>(Rnd() & 1);
    case 1: /* lose_time_ko */
    case 3:
        return static_cast<u8>(PL32_WIN_LOSE + (Rnd() & 1));
    case 2: /* win_time */
        return 0;
    case 4: /* draw_time */
        return PL32_WIN_DRAW;
    default:
        chr_index_fault("win_jmp", p->param, 5, false);
        return 0;
    }
}
static s32 pl32_win(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        armor_off(p, local(p));
        pl_char_set(p, PL32_SET_WIN, win_pose(p));
        return 0;
    }
    pl_char_move(p);
    return 0;
}

static s32 pl32_sp_atck(PlayerWork* p)
{
    p->atck_rate = 0;
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral_l<Local>)(p, local(p));
    return 0;
}

static PlayerWork* pl32_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

/* The tag-in kick stands 40 frames after its landing. */
static void t_kick_land(PlayerWork* p)
{
    p->timer = 40;
}
static s32 pl32_t_kick(PlayerWork* p)
{
    if (p->routine_no[2] != 2) return chr_t_kick(p, &t_kick);
    pl_char_move(p);
    if (--p->timer > 0) return 0;
    pl_color_set(p, 0);
    pl_stop_stand_ret(p);
    return 0;
}

static s32 pl32_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl32_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl32_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

/* Standing: a heavy punch throws by the punch (kind 2), a heavy kick by the kick (kind 1); in
   the air only the punch (kind 3); never crouching. The lever's direction is kept in dir. */
static PlayerWork* pl32_catch_ck(PlayerWork* p)
{
    if (p->posture != 0 && p->posture != 2) return nullptr;
    p->dir = static_cast<u8>((p->atck_lever >> 10) & 3); /* 1 back, 2 forward */
    if (!p->dir || p->sw_lv != 1) return nullptr;
    if (p->posture == 2 && p->atck_kick) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (!v) return nullptr;
    p->throw_attr = p->posture == 2 ? TH_JUMP_P : p->atck_kick ? TH_NML_K : TH_NML_P;
    return v;
}

/* The victim let go with reaction kind k and attack a; the thrower's attack is a too. */
static void grab(PlayerWork* p, PlayerWork* v, u8 k, u8 a)
{
    chr_let_go(p, v, k, a);
    p->atck_no = a;
}
static void mash_reset(Local* l)
{
    l->mash_time = 8;
    l->mash_lv = 1;
    l->mash_frame = l->mash_sw = 0;
    l->mash_cpu = l->mash_sub = 0;
}
static void rush_glows(PlayerWork* p, u8 kind)
{
    pls32_00_set(p, kind, 0);
    pls32_00_set(p, kind, 1);
}
static void rush_common(PlayerWork* p, Local* l)
{
    static const f32 ofs[2] = {-85.0f, 177.85713f};
    scr_excep_set(p, 5, 5);
    chr_speeds_clr(p);
    p->catch_cnt = 10;
    mash_reset(l);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
    p->timer = 60;
}
/* The ground slam: the victim placed by hold_tbl while the hold lasts. */
static void rush_set(PlayerWork* p, Local* l, PlayerWork*)
{
    pl_char_set(p, PL32_SET_THROW, PL32_TH_HOLD);
    rush_common(p, l);
    rush_glows(p, EF_MASH);
    if (p->opp) p->opp->param2 = 1;
}
static void rush_air_set(PlayerWork* p, Local* l, PlayerWork*)
{
    pl_char_set(p, PL32_SET_THROW, PL32_TH_RISE);
    rush_common(p, l);
    p->spd[1] = 1.0714285f;
    p->acc[1] = 0.0f;
    rush_glows(p, EF_MASH_AIR);
}
static void nml_k_set(PlayerWork* p, Local*, PlayerWork*)
{
    static const f32 ofs[2] = {-166.66666f, 32.142857f};
    if (p->dir & 1) chr_turn(p);
    p->catch_cnt = 10;
    pl_char_set(p, PL32_SET_THROW, PL32_TH_K);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
    pls32_00_set(p, EF_NML_K, 0);
}
static void nml_p_set(PlayerWork* p, Local*, PlayerWork*)
{
    static const f32 ofs[2] = {-166.66666f, 32.142857f};
    if (p->dir & 2) chr_turn(p);
    p->catch_cnt = 10;
    pl_char_set(p, PL32_SET_THROW, PL32_TH_P);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}
static void jump_p_set(PlayerWork* p, Local*, PlayerWork*)
{
    static const f32 ofs[2] = {-25.0f, 188.57143f};
    p->catch_cnt = 10;
    pl_char_set(p, PL32_SET_THROW, PL32_TH_AIR);
    chr_speeds_clr(p);
    nage_hit_set(p, ofs);
    catch_gauge_add(p);
}
typedef void CatchSetFn(PlayerWork* p, Local* l, PlayerWork* v);
static void catch_set_none(PlayerWork*, Local*, PlayerWork*) {}
static CatchSetFn* const catch_set_jmp[TH_KINDS] = {
    rush_set,     /* 0 */
    nml_k_set,    /* 1 */
    nml_p_set,    /* 2 */
    jump_p_set,   /* 3 */
    rush_air_set, /* 4 */
};
static void pl32_catch_set(PlayerWork* p, PlayerWork* v)
{
    CHR_PICK_DATA(catch_set_jmp, p->throw_attr & 0x3F, catch_set_none)(p, local(p), v);
}

/* The mash step, once a frame of a slam's hold and rise: a new lever direction (a CPU thrower
   every com_tbl + 1 frames, a thrower off the point every seventh) counts as a press of the
   window; at the window's close the level goes up by a press or down without one, the next
   window's length comes from step_tbl and the hold's frame toggles. 1 when a window closed. */
static bool mash_ck(PlayerWork* p, Local* l)
{
    if (p->sw_new & 0x3C00) l->mash_sw = 1;
    if (p->cpu && l->mash_cpu-- == 0) {
        l->mash_cpu = static_cast<s8>(CHR_ROW(com_tbl, p->atck_kick));
        l->mash_sw = 1;
    }
    if (p->team_pos) {
        if (l->mash_sub == 0) {
            l->mash_sub = 6;
            l->mash_sw = 1;
        } else {
            l->mash_sub--;
        }
    }
    if (l->mash_time-- != 0) return false;
    if (l->mash_sw) {
        if (l->mash_lv < MASH_LV_MAX) l->mash_lv++;
    } else if (l->mash_lv > 0) {
        l->mash_lv--;
    }
    l->mash_time = static_cast<s8>(CHR_ROW(step_tbl, static_cast<u8>(l->mash_lv)));
    l->mash_sw = 0;
    l->mash_frame ^= 1;
    l->mash_lv_copy = static_cast<u8>(l->mash_lv);
    if (l->mash_frame == 1) pl_voice_req(p, 0x1E);
    return true;
}
static void mash_frame_set(PlayerWork* p, Local* l, u8 no)
{
    if (mash_ck(p, l)) chr_char_set2(p, PL32_SET_THROW, no, l->mash_frame);
}

typedef void CatchFn(PlayerWork* p, Local* l, PlayerWork* v);
static void victim_kind1(PlayerWork* p, u8 v)
{
    if (p->opp) p->opp->param2 = v;
}
static void rush_rise_set(PlayerWork* p, u8 no, f32 spd, f32 acc)
{
    p->routine_no[2]++;
    pl_char_set(p, PL32_SET_THROW, no);
    p->spd[1] = spd;
    p->acc[1] = acc;
}
/* The hold: 61 frames of mashing, then the rise at the speed the level gives. */
static void rush_hold(PlayerWork* p, Local* l, PlayerWork*)
{
    victim_kind1(p, 1);
    mash_frame_set(p, l, PL32_TH_HOLD);
    if (p->timer-- != 0) return;
    victim_kind1(p, 0);
    const f32 rise = static_cast<f32>(CHR_ROW(rise_tbl, static_cast<u8>(l->mash_lv)));
    rush_rise_set(p, PL32_TH_RISE, rise * 2.142857f, -0.8035714f);
    rush_glows(p, EF_MASH_AIR);
}
static void rush_rise(PlayerWork* p, Local* l, PlayerWork*)
{
    victim_kind1(p, 0);
    mash_frame_set(p, l, PL32_TH_RISE);
    chr_motion_y(p);
    if (p->acc[1] * p->spd[1] < 0.0f) return;
    rush_rise_set(p, PL32_TH_TOP, 2.142857f, 0.0f);
}
static void rush_air_hold(PlayerWork* p, Local* l, PlayerWork*)
{
    mash_frame_set(p, l, PL32_TH_RISE);
    chr_motion_y(p);
    if (p->timer-- != 0) return;
    rush_rise_set(p, PL32_TH_TOP, 2.142857f, 0.0f);
}
/* The top: the toss on the flag's bit 0 (once: routine byte 3 marks it), the fall on bit 1;
   an animation that ends without them does both. */
static void rush_toss(PlayerWork* p, Local* l, PlayerWork* v)
{
    p->routine_no[3] = 1;
    grab(p, v, 1, PL32_ATCK_RUSH);
    p->atck_rate = CHR_ROW(toss_tbl, static_cast<u8>(l->mash_lv));
    v->face = static_cast<u8>(p->face ^ 1);
}
static void rush_top(PlayerWork* p, Local* l, PlayerWork* v)
{
    chr_motion_y(p);
    bool on = (pl_char_move(p) & 0x80) != 0;
    if (p->frame.flag & 0x02) {
        p->frame.flag &= static_cast<u8>(~0x02);
        on = true;
    } else if (p->frame.flag & 0x01) {
        p->frame.flag &= static_cast<u8>(~0x01);
        if (!p->routine_no[3]) rush_toss(p, l, v);
    }
    if (!on) return;
    if (!p->routine_no[3]) rush_toss(p, l, v);
    p->routine_no[2]++;
    p->acc[1] = -0.8035714f;
}
static void rush_land(PlayerWork* p, Local*, PlayerWork*)
{
    chr_motion_y(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
    scr_excep_clr();
    pl_stand_ret(p);
}
static CatchFn* const rush_jmp[] = {rush_hold, rush_rise, rush_top, rush_land};
static CatchFn* const rush_air_jmp[] = {rush_air_hold, rush_top, rush_land};

/* The kick throw: a leap on the flag (or at the animation's end), the victim slammed where
   the thrower lands. */
static void nml_k_jump(PlayerWork* p, Local*, PlayerWork*)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->spd[0] = chr_obj_fwd(p, 5.0f);
    p->spd[1] = 34.285713f;
    p->acc[1] = -1.875f;
}
static void nml_k_fall(PlayerWork* p, Local*, PlayerWork* v)
{
    chr_motion(p);
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0);
    p->routine_no[2]++;
    pl_char_set(p, PL32_SET_THROW, PL32_TH_K_LAND);
    grab(p, v, 2, PL32_ATCK_THROW_K);
    v->face = static_cast<u8>(p->face ^ 1);
    catch_se_req(v);
}
static void throw_end(PlayerWork* p, Local*, PlayerWork*)
{
    chr_play_stand(p);
}
static CatchFn* const nml_k_jmp[] = {nml_k_jump, nml_k_fall, throw_end};

/* The punch throw lets go on the flag; an animation that ends without it lets go there. */
static void nml_p_move(PlayerWork* p, Local*, PlayerWork* v)
{
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) || ((moved & 0x80) && !p->routine_no[3])) {
        p->routine_no[3] = 1;
        grab(p, v, 16, PL32_ATCK_THROW_P);
        v->face = p->face;
    }
    if (moved & 0x80) pl_stand_ret(p);
}
static CatchFn* const nml_p_jmp[] = {nml_p_move};

/* The air punch throw: a drop on the flag (or at the animation's end), the victim slammed at
   the landing. */
static void jump_p_move(PlayerWork* p, Local*, PlayerWork*)
{
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->spd[1] = 0.0f;
    p->acc[1] = -0.8035714f;
}
static void jump_p_fall(PlayerWork* p, Local*, PlayerWork* v)
{
    chr_motion_y(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP_Y | LAND_DUST);
    p->routine_no[2]++;
    pl_char_set(p, PL32_SET_THROW, PL32_TH_AIR_LAND);
    grab(p, v, 2, PL32_ATCK_THROW_AIR);
    v->face = static_cast<u8>(p->face ^ 1);
    catch_se_req(v);
}
static CatchFn* const jump_p_jmp[] = {jump_p_move, jump_p_fall, throw_end};

static void catch_frame_none(PlayerWork* p, Local*, PlayerWork*)
{
    std_catch_none(p);
}
template <size_t N> static void catch_frames(PlayerWork* p, CatchFn* const (&jmp)[N])
{
    PlayerWork* v = chr_victim(p);
    if (!v) {
        std_catch_none(p);
        return;
    }
    chr_pick(jmp, p->routine_no[2], catch_frame_none, "jmp")(p, local(p), v);
}
static void rush_catch(PlayerWork* p)
{
    catch_frames(p, rush_jmp);
}
static void nml_k_catch(PlayerWork* p)
{
    catch_frames(p, nml_k_jmp);
}
static void nml_p_catch(PlayerWork* p)
{
    catch_frames(p, nml_p_jmp);
}
static void jump_p_catch(PlayerWork* p)
{
    catch_frames(p, jump_p_jmp);
}
static void rush_air_catch(PlayerWork* p)
{
    catch_frames(p, rush_air_jmp);
}
static ChrFn* const catch_jmp[TH_KINDS] = {
    rush_catch,     /* 0 */
    nml_k_catch,    /* 1 */
    nml_p_catch,    /* 2 */
    jump_p_catch,   /* 3 */
    rush_air_catch, /* 4 */
};
static s32 pl32_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, std_catch_none)(p);
    return 0;
}

/* The ground slam's hold: while the victim's param2 is set, the victim at hold_tbl's pose for
   its character by the thrower's throw position, pushing the thrower back from a screen
   edge; otherwise, and for the other kinds, the throw position of the data. */
static void rush_hold_pos(PlayerWork* t, PlayerWork* v)
{
    if (v->param2 == 0) {
        catch_pos_set(t, v);
        return;
    }
    const u8 cf = static_cast<u8>(t->frame.hold[0]);
    const HoldPose& e = CHR_ROW(hold_tbl.chr, v->kind).pose[cf % 3];
    const f32 x = static_cast<f32>(e.x) * (5.0f / 3.0f);
    v->pos[0] = t->facing ? t->pos[0] - x : t->pos[0] + x;
    pl_wall_ck(v);
    if (v->wall_hit) t->pos[0] = t->facing ? v->pos[0] + x : v->pos[0] - x;
    v->pos[1] = t->pos[1] + static_cast<f32>(e.y) * (15.0f / 7.0f);
    v->anim_no = e.anim;
    v->facing = static_cast<s16>((e.facing & 1) ^ (t->facing ? 1 : 0));
    const bool over = e.order > 0;
    if (over ? v->prio_bucket < t->prio_bucket : v->prio_bucket > t->prio_bucket) {
        const s8 b = v->prio_bucket;
        v->prio_bucket = t->prio_bucket;
        t->prio_bucket = b;
    }
    v->rot[2] = t->rot[2] + static_cast<s32>(e.rot) * 256;
    if (cf != v->caught_pose) {
        pl_char_set(v, PL32_SET_HELD, e.anim);
        v->caught_pose = cf;
    }
    pl_rot_ofs_set(v);
}
static void hold(PlayerWork* t, PlayerWork* v)
{
    catch_pos_set(t, v);
}
static ChrHoldFn* const hold_jmp[TH_KINDS] = {rush_hold_pos, hold, hold, hold, hold};
static void pl32_hold(PlayerWork* p, PlayerWork* v)
{
    PlayerWork* t = chr_victim(v);
    CHR_PICK_DATA(hold_jmp, v->throw_attr & 0x3F, std_hold_none)(t ? t : p, v);
}

/* ---- special moves ------------------------------------------------------------------------- */

static bool edge_ahead(const PlayerWork* p)
{
    return p->wall_hit == (p->face ? 1 : 2);
}
/* The tackle's and the swing's x stop: braking that has turned the speed stops it. */
static void x_stop(PlayerWork* p)
{
    if (p->acc[0] * p->spd[0] > 0.0f) p->spd[0] = p->acc[0] = 0.0f;
}
static void move_end(PlayerWork* p, Local*)
{
    chr_motion(p);
    x_stop(p);
    if (p->posture != 2) {
        chr_play_stand(p);
        return;
    }
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) return;
    chr_land(p, 0, LAND_STOP_Y);
    pl_stand_ret(p);
}

/* The tackle: a launch from spd_tbl by ground or air and strength, armoured from the
   animation's flag until its run ends at the animation's end or the screen edge ahead. */
static void tackle_move(PlayerWork* p, Local* l);
static void tackle_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_color_set(p, 0);
    const u8 sw = chr_sw_lv(p);
    u8 row;
    if (p->posture == 2) {
        row = sw ? 3 : 2;
    } else {
        pl_sp_ef_set(p);
        chr_land(p, 0, LAND_BARE);
        row = sw ? 1 : 0;
    }
    p->param2 = row;
    chr_arm(p, static_cast<u8>(PL32_ATCK_TACKLE + sw));
    pl_char_set(p, PL32_SET_SPEC, PL32_SP_TACKLE + sw);
    const s32* s = spd_tbl[row];
    const f32 x = 5.0f / 3.0f / 65536.0f, y = 15.0f / 7.0f / 65536.0f;
    p->spd[0] = static_cast<f32>(p->face ? -s[0] : s[0]) * x;
    p->acc[0] = static_cast<f32>(p->face ? -s[1] : s[1]) * x;
    p->spd[1] = static_cast<f32>(s[2]) * y;
    p->acc[1] = static_cast<f32>(s[3]) * y;
    l->tackle_armor = 0;
    tackle_move(p, l);
}
static void tackle_move(PlayerWork* p, Local* l)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    l->tackle_armor = 1;
    p->timer2 = 0;
    if (p->param2 == 1) pl_air_set(p);
}
static void tackle_rush(PlayerWork* p, Local* l)
{
    chr_motion(p);
    x_stop(p);
    if (p->pos[1] <= p->floor_y) {
        chr_land(p, 0, LAND_STOP_Y);
    }
    const bool edge = edge_ahead(p);
    if (!(pl_char_move(p) & 0x80) && !edge) return;
    p->routine_no[2]++;
    p->spd[0] *= 0.25f;
    p->acc[0] *= 0.25f;
    u8 no = PL32_SP_TACKLE_END;
    if (p->posture == 2) {
        no = PL32_SP_TACKLE_AIR_END;
        p->spd[1] *= 0.25f;
        p->acc[1] = -0.8035714f;
    }
    pl_char_set(p, PL32_SET_SPEC, no);
    l->tackle_armor = 0;
}
static LocalFn* const tackle_jmp[] = {tackle_init, tackle_move, tackle_rush, move_end};
static void sp_tackle(PlayerWork* p, Local* l)
{
    CHR_PICK(tackle_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

/* The swing: a braking lunge that grabs the opponent it reaches into the rising slam (from
   the air the air slam). */
static void swing_move(PlayerWork* p, Local* l);
static void swing_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_gauge_add(p, 5);
    pl_dir_set(p);
    pl_color_set(p, 0);
    if (p->posture != 2) {
        pl_sp_ef_set(p);
        chr_land(p, 0, LAND_BARE);
    }
    chr_arm(p, PL32_ATCK_SWING);
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, 13.333333f);
    p->acc[0] = chr_fwd(p, -0.46875f);
    pl_char_set(p, PL32_SET_SPEC, PL32_SP_SWING + chr_sw_lv(p));
    swing_move(p, l);
}
static void swing_move(PlayerWork* p, Local*)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2]++;
    p->timer = chr_sw_lv(p) ? 20 : 10;
}
static void swing_rush(PlayerWork* p, Local*)
{
    HitWork* h = hit_w(p);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    if (v && pl_sp_catch_ck(p)) {
        p->throw_attr =
            static_cast<u8>(THROW_ATTR_RUSH | (p->posture == 2 ? TH_RUSH_AIR : TH_RUSH));
        p->routine_no[2] = p->routine_no[3] = 0;
        chr_speeds_clr(v);
        pl_catch_set(p, v);
        return;
    }
    chr_motion_x(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2]++;
    const u8 sw = chr_sw_lv(p);
    if (p->posture == 2) {
        pl_char_set(p, PL32_SET_SPEC, PL32_SP_SWING_AIR_END + sw);
        p->spd[1] = 0.0f;
        p->acc[1] = -0.8035714f;
    } else {
        pl_char_set(p, PL32_SET_SPEC, PL32_SP_SWING_END + sw);
    }
    p->spd[0] *= 0.5f;
    p->acc[0] *= 0.125f;
}
static LocalFn* const swing_jmp[] = {swing_init, swing_move, swing_rush, move_end};
static void sp_swing(PlayerWork* p, Local* l)
{
    CHR_PICK(swing_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

/* The armour hyper: 600 frames in which hits do not stagger it, from the animation's flag;
   the move stands 60 frames after the flag. */
static void sp_armor_move(PlayerWork* p, Local* l);
static void sp_armor_init(PlayerWork* p, Local* l)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    pl_sp_ef_set(p);
    chr_land(p, 0, LAND_STOP);
    pl_char_set(p, PL32_SET_HYPER, PL32_HY_ARMOR);
    p->timer = 60;
    sp_armor_move(p, l);
}
static void sp_armor_move(PlayerWork* p, Local* l)
{
    static const f32 ofs[2] = {-21.666666f, 210.0f};
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    p->armor |= 0x80;
    l->armor_left = ARMOR_TIME;
    l->armor_col = 0;
    Timer_Gauge_Set(p, &l->armor_left, 7);
    pl_hyper_flash(p, ofs, 1);
}
static void armor_end(PlayerWork* p, Local*)
{
    pl_char_move(p);
    if (--p->timer > 0) return;
    pl_stand_ret(p);
}
static LocalFn* const armor_jmp[] = {sp_armor_init, sp_armor_move, armor_end};
static void sp_armor(PlayerWork* p, Local* l)
{
    CHR_PICK(armor_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

/* The dive hyper: a climb off the screen for 51 frames (cut short by down and a button once
   high enough), then a dive across with the palette flashing, a quake where it lands. */
static void dive_move(PlayerWork* p, Local* l);
static void dive_init(PlayerWork* p, Local* l)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    pl_color_set(p, 0);
    if (p->posture != 2) {
        p->pos[1] = p->floor_y;
        pl_sp_ef_set(p);
    }
    l->super_glow = 0;
    l->super_wait = 1;
    l->super_col = 0;
    chr_arm(p, PL32_ATCK_DIVE);
    p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
    p->spd[1] = 25.714285f;
    pl_char_set(p, PL32_SET_HYPER, PL32_HY_DIVE);
    p->timer = 50;
    dive_move(p, l);
}
static void dive_move(PlayerWork* p, Local*)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
    const u8 moved = pl_char_move(p);
    if (!p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2]++;
    chr_hyper_start(p, -21.666666f, 222.85713f, 1);
}
static void dive_rise(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    p->pos[1] += p->spd[1];
    pl_char_move(p);
    if (p->timer == 50) pl_voice_req(p, 0x1F);
    const bool early =
        p->pos[1] - p->floor_y >= 411.42856f && (p->sw_now & 0x1000) && (p->sw_new & 0x0360);
    if (!early && p->timer-- != 0) return;
    p->routine_no[2]++;
    l->super_glow = 1;
    pl_char_set(p, PL32_SET_HYPER, PL32_HY_DIVE_FALL);
    chr_arm(p, PL32_ATCK_DIVE_FALL);
    p->spd[1] = -25.714285f;
    p->acc[1] = -0.5357143f;
    p->spd[0] = chr_obj_fwd(p, 13.333333f);
    pl_voice_req(p, 0x2B);
    pl_voice_req(p, 4);
}
static void dive_dive(PlayerWork* p, Local* l)
{
    chr_hyper_keep(p);
    chr_motion(p);
    pl_char_move(p);
    if (!(p->pos[1] < p->floor_y - 68.57143f)) return;
    p->routine_no[2]++;
    chr_land(p, 0, LAND_BARE);
    l->super_glow = 0;
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    pl_land_ef_set(p);
    pl_char_set(p, PL32_SET_HYPER, PL32_HY_DIVE_LAND);
    scr_quake_set(3);
    pl_se_req(p, 0x31);
    chr_hyper_close(p);
}
static void dive_end(PlayerWork* p, Local*)
{
    chr_play_stand(p);
}
static LocalFn* const dive_jmp[] = {dive_init, dive_move, dive_rise, dive_dive, dive_end};
static void sp_dive(PlayerWork* p, Local* l)
{
    CHR_PICK(dive_jmp, p->routine_no[2], chr_neutral_l<Local>)(p, l);
}

static void sp_chouhatsu(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        pl_dir_set(p);
        pl_color_set(p, 0);
    }
    chr_sp_taunt(p, &taunt);
}

static void sp_snapback(PlayerWork* p, Local*)
{
    chr_sp_snapback(p, &snap);
}

static void sp_stand_hk(PlayerWork* p, Local*)
{
    if (p->routine_no[2] == 0) {
        pl_dir_set(p);
        pl_color_set(p, 0);
        pl_sp_ef_set(p);
    }
    chr_sp_upper(p, &stand_hk);
}
} /* namespace pl32 */

void pl32_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl32_tbl);
}
} /* namespace GAME_NS */
