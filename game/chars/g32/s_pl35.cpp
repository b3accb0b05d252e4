/* Character 0x35's move file: its handler table, its commands and the order it checks them
   in, its tables, the main handler (the swarm's hold window, the beam's closing sound), the
   normals that send out the swarm, the teleport-step dashes, the entrance, the throws, then
   its special moves in their special-move order. Its ordinary moves run on the kit's
   templates with its own tables. Every handler takes its own fighter's local area. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl35 {
static s32 pl35_main(PlayerWork* p);
static s32 pl35_com_ck(PlayerWork* p);
static s32 pl35_atck_set(PlayerWork* p);
static s32 pl35_atck(PlayerWork* p);
static s32 pl35_dash(PlayerWork* p);
static s32 pl35_noki(PlayerWork* p);
static s32 pl35_appear(PlayerWork* p);
static s32 pl35_win(PlayerWork* p);
static s32 pl35_sp_atck(PlayerWork* p);
static PlayerWork* pl35_catch_ck(PlayerWork* p);
static void pl35_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl35_catch(PlayerWork* p);
static void pl35_hold(PlayerWork* p, PlayerWork* v);
static PlayerWork* pl35_delay_ck(PlayerWork* p);
static s32 pl35_t_kick(PlayerWork* p);
static s32 pl35_upper(PlayerWork* p);
static s32 pl35_sp_unison(PlayerWork* p);
static s32 pl35_sp_assist(PlayerWork* p);

static PlTblFn* const pl35_tbl[PLT_USED] = {
    PLT_FN(pl35_main),      /*  0 */
    PLT_FN(pl35_com_ck),    /*  1 */
    PLT_FN(pl35_atck_set),  /*  2 */
    PLT_FN(pl35_atck),      /*  3 */
    PLT_FN(pl35_dash),      /*  4 */
    PLT_FN(pl35_noki),      /*  5 */
    PLT_FN(pl35_appear),    /*  6 */
    PLT_FN(pl35_win),       /*  7 */
    PLT_FN(pl35_sp_atck),   /*  8 */
    PLT_FN(pl35_catch_ck),  /*  9 */
    PLT_FN(pl35_catch_set), /* 10 */
    PLT_FN(pl35_catch),     /* 11 */
    PLT_FN(pl35_hold),      /* 12 */
    PLT_FN(pl35_delay_ck),  /* 13 */
    PLT_FN(pl35_t_kick),    /* 14 */
    PLT_FN(pl35_upper),     /* 15 */
    PLT_FN(pl35_sp_unison), /* 16 */
    PLT_FN(pl35_sp_unison), /* 17: the combined super's member as a team super's */
    PLT_FN(pl35_sp_assist), /* 18 */
    PLT_FN(pl35_sp_assist), /* 19: the variable counter as the assist */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    nullptr,                /* 24 */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};

/* ---- commands ------------------------------------------------------------------------------ */
static constexpr u16 HYPER_GROUND = COM_ALL | COM_GROUND | COM_HYPER;
static constexpr auto com_heart = com_nml(3, HYPER_GROUND, 0, {C_D, C_DF, C_F, C_LP | C_HP});
static constexpr auto com_armageddon = com_nml(3, HYPER_GROUND, 1, {C_D, C_DF, C_F, C_LK | C_HK});
static constexpr auto com_judgement =
    com_nml(3, COM_ALL | COM_HYPER, 8, {C_D, C_DB, C_B, C_LP | C_HP});
static constexpr auto com_thunder = com_nml(5, COM_GROUND, 2, {C_B, C_DB, C_D, C_DF, C_F, C_P});
static constexpr auto com_inferno = com_nml(5, COM_GROUND, 3, {C_F, C_DF, C_D, C_DB, C_B, C_P});
enum {
    ST_HEART = 0,
    ST_ARMAGEDDON = 1,
    ST_THUNDER = 2,
    ST_INFERNO = 3,
    ST_JUDGEMENT = 4,
    ST_AIR_DASH = 5,
};

static const ChrComRow com_rows[] = {
    /* recogniser, definition, state, sp_no, air sp_no, action, gauge, rule, condition */
    {com_nml_ck, &com_heart, ST_HEART, SP_HEART, SP_HEART, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_armageddon, ST_ARMAGEDDON, SP_ARMAGEDDON, SP_ARMAGEDDON, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_judgement, ST_JUDGEMENT, SP_JUDGEMENT, SP_JUDGEMENT, ACT_HYPER, 1,
     ROW_ONCE_A_JUMP, nullptr},
    {com_nml_ck, &com_thunder, ST_THUNDER, SP_THUNDER, SP_THUNDER, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
    {com_nml_ck, &com_inferno, ST_INFERNO, SP_INFERNO, SP_INFERNO, ACT_SPECIAL, 0, ROW_SW_SET,
     nullptr},
};

static const ChrComRow delay_rows[] = {
    {com_nml_ck, &com_heart, ST_HEART, SP_HEART, SP_HEART, ACT_HYPER, 1, 0, nullptr},
    {com_nml_ck, &com_armageddon, ST_ARMAGEDDON, SP_ARMAGEDDON, SP_ARMAGEDDON, ACT_HYPER, 1, 0,
     nullptr},
    {com_nml_ck, &com_judgement, ST_JUDGEMENT, SP_JUDGEMENT, SP_JUDGEMENT, ACT_HYPER, 1, 0,
     nullptr},
};

static s32 snapback_ck(PlayerWork* p)
{
    /* The snapback's record is read only for its move number. */
    static const ChrSnap snap = {SP_SNAPBACK,  0,   PL35_SET_SPEC, PL35_SP_SNAPBACK,
                                 {0.0f, 0.0f}, 0.0f};
    return chr_snapback_ck(p, &snap);
}
static const ChrTaunt taunt = {SP_CHOUHATSU, PL35_SET_CMD, PL35_CMD_TAUNT};
static s32 chouhatsu_ck(PlayerWork* p)
{
    return chr_taunt_ck(p, &taunt);
}
static s32 air_dash_sw_ck(PlayerWork* p)
{
    return pl_air_dash_sw_ck(p);
}
static s32 air_dash_ck(PlayerWork* p)
{
    return pl_air_dash_ck(p, pl_com_st(p, ST_AIR_DASH));
}
static ChrTailFn* const com_tail[] = {snapback_ck, chouhatsu_ck, air_dash_sw_ck, air_dash_ck};

static const ChrComList com_list = {com_rows, sizeof com_rows / sizeof com_rows[0], com_tail,
                                    sizeof com_tail / sizeof com_tail[0]};

/* ---- tables -------------------------------------------------------------------------------- */

static void volley_move(PlayerWork* p);
static void jump_volley_move(PlayerWork* p);

/* The table form: the medium punches, the heavy normals and the jump's medium punch send out
   the swarm's shots on their frames. */
static constexpr ChrNmlTbl nml_make()
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_light_kick);
    for (u8 st = 0; st < NML_JUMP; st++) {
        t.row[st][0][1].move = volley_move;
        t.row[st][0][2].move = volley_move;
        t.row[st][1][2].move = volley_move;
    }
    t.row[NML_JUMP][0][1].move = jump_volley_move;
    t.row[NML_JUMP][0][2].move = jump_volley_move;
    t.row[NML_JUMP][1][2].move = jump_volley_move;
    return t;
}
static const ChrNmlTbl nml_tbl = nml_make();

/* The teleport steps: x distance of one step toward the facing side, by the low 7 bits of the
   frame's action flag. */
static const f32 step_tbl[11] = {0.0f,        240.0f,  53.333332f,  186.666656f,
                                 26.666666f,  -205.0f, -53.333332f, -205.0f,
                                 -26.666666f, -240.0f, 205.0f};

static const ChrTKick t_kick = {30.0f,        4.285714f,       -0.803571f,   PL35_ATCK_T_KICK,
                                PL35_SET_CMD, PL35_CMD_T_KICK, PL35_SET_CMD, PL35_CMD_T_KICK_LAND,
                                nullptr,      TK_DUST};

/* Judgement, armageddon or the heart beam for a team super; thunder (light), inferno and the
   gamma (heavy) for an assist. */
static const ChrTeam team = {{SP_JUDGEMENT, SP_ARMAGEDDON, SP_HEART},
                             {SP_THUNDER, SP_INFERNO, SP_GAMMA},
                             {TEAM_LIGHT, TEAM_HEAVY, TEAM_HEAVY}};

static void sp_heart(PlayerWork* p);
static void sp_armageddon(PlayerWork* p);
static void sp_thunder(PlayerWork* p);
static void sp_inferno(PlayerWork* p);
static void sp_chouhatsu(PlayerWork* p);
static void sp_judgement(PlayerWork* p);
static void sp_snapback(PlayerWork* p);
static void sp_gamma(PlayerWork* p);

/* By sp_no; 4, 6 and 7, which nothing asks for but a CPU script, play the heart beam. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_heart,      /* 0 */
    sp_armageddon, /* 1 */
    sp_thunder,    /* 2 */
    sp_inferno,    /* 3 */
    sp_heart,      /* 4 */
    sp_chouhatsu,  /* 5 */
    sp_heart,      /* 6 */
    sp_heart,      /* 7 */
    sp_judgement,  /* 8 */
    sp_snapback,   /* 9 */
    sp_gamma,      /* 10 */
};

/* ---- the main handler ---------------------------------------------------------------------- */

static s32 pl35_main(PlayerWork* p)
{
    Local* l = local(p);
    if (l->hold_time) l->hold_time--;
    if (l->beam_se_time && --l->beam_se_time == 0) pl_se_req(p, 59);
    return 0;
}

void shot_init(PlayerWork* p)
{
    Local* l = local(p);
    l->swarm_on = 0xFF;
    l->volley_no++;
    l->link_no = 0;
    l->hold_cnt = 0;
    l->hold_time = 0;
}

/* ---- the handlers -------------------------------------------------------------------------- */

/* Nothing at all is taken during the dashes: the slot answers the dash's own number. */
static s32 pl35_com_ck(PlayerWork* p)
{
    if (p->act == ACT_DASH || p->act == ACT_BACK_DASH) return p->act - ACT_DASH;
    return chr_com_ck(p, &com_list);
}

/* The heavy normals' glow, by the colour. */
static void atck_color_set(PlayerWork* p)
{
    ef_color_set(p, 3, (p->col_no & 1) ? 16 : 4, 1);
}

static s32 pl35_atck_set(PlayerWork* p)
{
    const s32 r = chr_atck_set(p, &nml_tbl);
    if (p->act != ACT_NML_ATCK) return r;
    const u8 set = p->anim_set, no = p->anim_no;
    if (set < PL35_SET_STAND_P || set > PL35_SET_JUMP_K) return r;
    if (no == 1 && (set == PL35_SET_STAND_P || set == PL35_SET_JUMP_P)) ef_color_set(p, 1, 18, 1);
    if (no == 2) atck_color_set(p);
    return r;
}

static s32 pl35_atck(PlayerWork* p)
{
    return chr_atck(p, &nml_tbl);
}

/* A volley: a new swarm, then its shots. */
static void volley(PlayerWork* p, s32 kind, s32 n, bool start)
{
    if (start) shot_init(p);
    for (s32 i = 0; i < n; i++) shl35_04_set(p, kind, i);
}

/* The ground normals' shots on the action flag (consumed); a crouching heavy punch's 0x81
   joins the trio before it. */
static void volley_move(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (f) {
        p->frame.flag = 0;
        const u8 set = p->anim_set, no = p->anim_no;
        if (set == PL35_SET_STAND_P)
            no == 1 ? volley(p, 6, 1, false) : volley(p, 0, 5, true);
        else if (set == PL35_SET_CROUCH_P)
            no == 1 ? volley(p, 7, 1, false) : volley(p, 1, 3, f != 0x81);
        else if (set == PL35_SET_STAND_K)
            volley(p, 3, 6, true);
        else if (set == PL35_SET_CROUCH_K)
            volley(p, 4, 1, true);
    }
    chr_nml_plain(p);
}
/* The jump's: the medium punch's overlay on the trigger byte, the heavy ones' volleys on the
   action flag. */
static void jump_volley_move(PlayerWork* p)
{
    if (p->anim_set == PL35_SET_JUMP_P && p->anim_no == 1) {
        if (chr_cue(p)) {
            shl35_04_set(p, 8, 0);
        }
    } else if (chr_sig(p)) {
        volley(p, p->anim_set == PL35_SET_JUMP_P ? 2 : 5, p->anim_set == PL35_SET_JUMP_P ? 3 : 5,
               true);
    }
    chr_nml_plain(p);
}

/* ---- the teleport steps -------------------------------------------------------------------- */

/* A frame with bit 7 of its action flag keeps the fighters unpushed; its low bits name a step,
   taken once (the flag left at 0x80). A step the table does not hold moves nothing. */
static void step_move(PlayerWork* p)
{
    const u8 f = p->frame.flag;
    if (!(f & 0x80)) return;
    p->push_off = 1;
    const u8 i = f & 0x7F;
    if (!i) return;
    p->frame.flag = 0x80;
    if (const f32* d = CHR_ROW_OR_NONE(step_tbl, i)) p->pos[0] += chr_fwd(p, *d);
}

static void stand_end(PlayerWork* p)
{
    chr_play_stand(p);
}

struct DashRow {
    u16 lever;          /* the direction held */
    u8 rel_no, held_no; /* the step's animation once released, or still held */
    u8 end_no;
    bool wait; /* the take-off waits for a clear flag */
};
static const DashRow dash_row = {0x0800, PL35_DASH_REL, PL35_DASH_HELD, PL35_DASH_END, true};
static const DashRow noki_row = {0x0400, PL35_NOKI_REL, PL35_NOKI_HELD, PL35_NOKI_END, false};

static void dash_run(PlayerWork* p, const DashRow* d)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        if (d->wait && chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2] = 1;
        l->dash_release = 0;
        chr_speeds_clr(p);
        [[fallthrough]];
    case 1:
        if ((p->sw_mnow & p->sw_mold) != d->lever) l->dash_release = 1;
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 2;
            pl_char_set(p, PL35_SET_DASH, l->dash_release ? d->rel_no : d->held_no);
        }
        step_move(p);
        return;
    case 2:
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 3;
            pl_char_set(p, PL35_SET_DASH, d->end_no);
        }
        step_move(p);
        return;
    default:
        step_move(p);
        stand_end(p);
        return;
    }
}

static s32 pl35_dash(PlayerWork* p)
{
    dash_run(p, &dash_row);
    return 0;
}

static s32 pl35_noki(PlayerWork* p)
{
    dash_run(p, &noki_row);
    return 0;
}

/* ---- the entrance -------------------------------------------------------------------------- */

/* The rising colours, by the colour. */
static void rise_color_set(PlayerWork* p)
{
    const bool odd = p->col_no & 1;
    ef_color_set(p, 1, odd ? 32 : 35, 1);
    ef_color_set(p, 2, odd ? 33 : 36, 1);
}

/* Rises out of the floor with an after-image and up to four creatures. A flagged frame hides
   the fighter and holds the rise, until the animation has once ended (routine byte 3): data
   flagged on every frame would never land. */
static s32 pl35_appear(PlayerWork* p)
{
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->disp_on = 1;
        p->pos[1] = p->floor_y - 381.428558f;
        p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[1] = 8.571428f;
        p->timer = 0;
        p->timer2 = 4;
        rise_color_set(p);
        l->appear_landed = 0;
        pls35_01_set(p);
        pl_char_set(p, PL35_SET_APPEAR, PL35_AP_RISE);
        return 0;
    case 1:
        if (p->frame.flag && !p->routine_no[3]) {
            p->disp_on = 0;
            if (pl_char_move(p) & 0x80) p->routine_no[3] = 1;
            return 0;
        }
        p->disp_on = 1;
        if ((p->timer & 0xF) == 0) pls35_02_set(p);
        p->pos[1] += p->spd[1];
        p->spd[1] += p->acc[1];
        if (p->pos[1] > p->floor_y) {
            p->routine_no[2] = 2;
            l->appear_landed = 1;
            chr_land(p, 0, LAND_BARE);
            pl_char_set(p, PL35_SET_APPEAR, PL35_AP_LAND);
            return 0;
        }
        if (--p->timer2 <= 0) {
            p->timer2 = 4;
            if (p->timer < 11) p->timer++;
            pl_char_set(p, PL35_SET_APPEAR, static_cast<u32>(p->timer));
        } else if (pl_char_move(p) & 0x80) {
            p->routine_no[3] = 1;
        }
        return 0;
    default:
        if (pl_char_move(p) & 0x80) p->routine_no[1]++;
        return 0;
    }
}

/* The win poses: a knock-out win 0 or 1 at random with its glow, a time win 2, a loss or a
   draw 3. */
static s32 pl35_win(PlayerWork* p)
{
    static const u8 win_pose_tbl[5] = {PL35_WIN_KO0, PL35_LOSE, PL35_WIN_TIME, PL35_LOSE,
                                       PL35_LOSE};
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u8 no = CHR_ROW(win_pose_tbl, p->param);
        if (p->param == 0) {
            no = Rnd() & 1;
            ef_color_set(p, 2, 17, 1);
        }
        pl_char_set(p, PL35_SET_WIN, no);
        return 0;
    }
    chr_win_move(p);
    return 0;
}

static s32 pl35_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, chr_neutral)(p);
    return 0;
}

static PlayerWork* pl35_delay_ck(PlayerWork* p)
{
    return chr_delay_ck(p, delay_rows, sizeof delay_rows / sizeof delay_rows[0]);
}

static s32 pl35_t_kick(PlayerWork* p)
{
    return chr_t_kick(p, &t_kick);
}

/* The launcher sends a shot out on each action flag. */
static void upper_cue(PlayerWork* p)
{
    if (chr_sig(p)) shl35_04_set(p, 6, 0);
}
static const ChrUpper upper = {PL35_SET_CMD, PL35_CMD_UPPER, PL35_ATCK_UPPER, 0x15, 5, 1, 0, 0,
                               upper_cue};
static s32 pl35_upper(PlayerWork* p)
{
    return chr_upper(p, &upper);
}

static s32 pl35_sp_unison(PlayerWork* p)
{
    return chr_sp_unison(p, &team);
}

static s32 pl35_sp_assist(PlayerWork* p)
{
    return chr_sp_assist(p, &team);
}

/* ---- throws -------------------------------------------------------------------------------- */

enum { TH_PUNCH = 0, TH_KICK = 1, TH_AIR = 2, TH_KINDS = 3 };

static PlayerWork* pl35_catch_ck(PlayerWork* p)
{
    if (p->posture == 1) return nullptr;
    if (p->posture == 2) {
        const u32 k2 = (p->atck_lever >> 10) & 7;
        if (!k2 || !p->heavy_sw || !(p->pos[1] > 137.142853f)) return nullptr;
        PlayerWork* v = pl_catch_ck(p);
        if (v) p->throw_attr = TH_AIR;
        return v;
    }
    const u32 k2 = (p->atck_lever >> 10) & 3;
    if (!k2 || !p->heavy_sw) return nullptr;
    PlayerWork* v = pl_catch_ck(p);
    if (v) p->throw_attr = p->atck_kick ? TH_KICK : TH_PUNCH;
    return v;
}

/* A back lever turns both fighters round. */
static void throw_turn(PlayerWork* p, PlayerWork* v)
{
    if (!(p->atck_lever & C_B)) return;
    p->facing ^= 1;
    p->face = static_cast<u8>(p->facing);
    v->facing ^= 1;
    v->face = static_cast<u8>(v->facing);
}
/* The kick throws put the element status on the victim. */
static void elem_set(PlayerWork* v)
{
    v->elem_now = 3;
    v->elem_old = 3;
    dm00_04_set(v);
}

static void pl35_catch_set(PlayerWork* p, PlayerWork* v)
{
    static const f32 nml_ofs[2] = {-106.666664f, 205.714279f};
    static const f32 air_ofs[2] = {-66.666664f, 257.142853f};
    catch_gauge_add(p);
    v->facing = static_cast<s16>(p->facing ^ 1);
    v->face = static_cast<u8>(v->facing);
    p->routine_no[2] = p->routine_no[3] = 0;
    switch (p->throw_attr & 0x3F) {
    case TH_PUNCH:
        throw_turn(p, v);
        nage_hit_set(p, nml_ofs);
        p->catch_cnt = 10;
        ef_color_set(p, 1, 11, 1);
        pl_char_set(p, PL35_SET_THROW, PL35_TH_P);
        return;
    case TH_KICK:
        throw_turn(p, v);
        nage_hit_set(p, nml_ofs);
        p->catch_cnt = 10;
        ef_color_set(p, 1, 5, 1);
        elem_set(v);
        pls35_00_set(p, 1);
        pl_char_set(p, PL35_SET_THROW, PL35_TH_K);
        return;
    case TH_AIR:
        p->acc[0] = p->spd[1] = p->acc[1] = 0.0f;
        throw_turn(p, v);
        nage_hit_set(p, air_ofs);
        ef_color_set(p, 1, 5, 1);
        elem_set(v);
        p->catch_cnt = 10;
        pl_char_set(p, PL35_SET_THROW, PL35_TH_J);
        return;
    default:
        return;
    }
}

/* The victim's blink: a on odd game frames, b on even ones. */
static void blink(PlayerWork* v, s32 a, s32 b)
{
    if (v) pl_color_set(v, (sys_work.frame_cnt & 1) ? a : b);
}
static void release(PlayerWork* p, PlayerWork* v, u8 atck, u8 kind)
{
    if (v) {
        v->at_pl = p;
        v->facing = static_cast<s16>(p->facing ^ 1);
        v->face = static_cast<u8>(v->facing);
        v->atck_no = atck;
        v->throw_kind = kind;
    }
    scr_excep_set(p, 0, 0);
}

static void nml_p_catch(PlayerWork* p)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 1;
        pls35_00_set(p, 0);
        return;
    case 1:
        blink(v, 1, 8);
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 2;
            pl_char_set(p, PL35_SET_THROW, PL35_TH_P_THROW);
        }
        return;
    case 2:
        blink(v, 1, 8);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2] = 3;
        release(p, v, PL35_ATCK_THROW_P, 1);
        if (v) pl_color_set(v, 0);
        return;
    default:
        stand_end(p);
        return;
    }
}

/* The kick throws: the victim kept in its element status until the release; the kick throw
   releases on a flag of exactly 1 (its animation's end standing for it), the air throw on any
   flag. */
static void k_catch_frames(PlayerWork* p, bool air)
{
    PlayerWork* v = chr_victim(p);
    switch (p->routine_no[2]) {
    case 0: {
        if (v) v->elem_now = v->elem_old = 3;
        blink(v, 5, 4);
        const u8 moved = pl_char_move(p);
        const bool go =
            air ? chr_sig_or_end(&p->frame.flag, moved) : (p->frame.flag == 1 || (moved & 0x80));
        if (!go) return;
        if (!air) p->frame.flag = 0;
        p->routine_no[2] = 1;
        release(p, v, air ? PL35_ATCK_THROW_J : PL35_ATCK_THROW_K, 10);
        if (v) pl_color_set(v, 1);
        pls35_00_set(p, air ? 3 : 2);
        return;
    }
    case 1:
        if (pl_char_move(p) & 0x80) {
            p->routine_no[2] = 2;
            pl_char_set(p, PL35_SET_THROW, air ? PL35_TH_J_END : PL35_TH_K_END);
        }
        return;
    default:
        if (!air) {
            stand_end(p);
            return;
        }
        if (pl_char_move(p) & 0x80) pl_jump_ret(p);
        return;
    }
}
static void nml_k_catch(PlayerWork* p)
{
    k_catch_frames(p, false);
}
static void jump_catch(PlayerWork* p)
{
    k_catch_frames(p, true);
}
static void dummy_catch(PlayerWork* p)
{
    chr_neutral(p);
}
static ChrFn* const catch_jmp[TH_KINDS] = {nml_p_catch, nml_k_catch, jump_catch};

static s32 pl35_catch(PlayerWork* p)
{
    p->throwing = 1;
    CHR_PICK_DATA(catch_jmp, p->throw_attr & 0x3F, dummy_catch)(p);
    return 0;
}

/* The held fighter is placed by the thrower's frame. */
static void pl35_hold(PlayerWork* p, PlayerWork*)
{
    if (PlayerWork* t = chr_victim(p)) catch_pos_set(t, p);
}

/* ---- the special moves --------------------------------------------------------------------- */

/* The specials' standing opening: facing the opponent, no motion, attack 0 armed, on the
   floor. */
static void sp_open(PlayerWork* p)
{
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_speeds_clr(p);
    chr_arm(p, 0);
    chr_land(p, 0, LAND_BARE);
}

/* The thunder: the bolt on each action flag for 80 frames. */
static void thunder_init(PlayerWork* p)
{
    sp_open(p);
    pl_gauge_add(p, 10);
    p->timer = 80;
    pl_sp_ef_set(p);
    pl_char_set(p, PL35_SET_SPEC, PL35_SP_THUNDER);
}
static void thunder_move(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) {
        p->routine_no[2]++;
        pl_char_set(p, PL35_SET_SPEC, PL35_SP_THUNDER_END);
        stand_end(p);
        return;
    }
    if (chr_sig(p)) {
        ef_color_set(p, 1, 5, 1);
        shl35_01_set(p);
    }
}
static ChrFn* const thunder_jmp[] = {thunder_init, thunder_move, stand_end};
static void sp_thunder(PlayerWork* p)
{
    CHR_PICK(thunder_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The inferno: the streak on each action flag for 112 frames, a hyper cancel open after
   each. */
static void inferno_init(PlayerWork* p)
{
    sp_open(p);
    p->timer = 112;
    ef_color_set(p, 1, 7, 1);
    ef_color_set(p, 4, 7, 1);
    pl_gauge_add(p, 10);
    pl_sp_ef_set(p);
    pl_char_set(p, PL35_SET_SPEC, PL35_SP_INFERNO);
}
static void inferno_move(PlayerWork* p)
{
    pl_char_move(p);
    if (--p->timer <= 0) {
        pl_stand_ret(p);
        return;
    }
    if (chr_sig(p)) {
        p->sp_window = 16;
        shl35_03_start(p);
    }
}
static ChrFn* const inferno_jmp[] = {inferno_init, inferno_move};
static void sp_inferno(PlayerWork* p)
{
    CHR_PICK(inferno_jmp, p->routine_no[2], chr_neutral)(p);
}

static void sp_chouhatsu(PlayerWork* p)
{
    chr_sp_taunt(p, &taunt);
}

/* The hypers' wait until the flash: the window, the mark and the freeze kept. */
static void hyper_wait_keep(PlayerWork* p)
{
    chr_hyper_keep(p);
    chr_freeze_keep(p);
}
/* The flash on the wait's action flag (the animation's end standing for it); 0 while the
   wait goes on or when the start ended the move. */
static s32 hyper_wait_start(PlayerWork* p)
{
    hyper_wait_keep(p);
    if (!chr_wait_flag_step(p)) return 0;
    p->routine_no[2]++;
    return 1;
}
static s32 hyper_start(PlayerWork* p)
{
    return chr_hyper_start(p, -11.666666f, 197.142853f, 1);
}

/* The heart beam: a beam shot on the 6th frame and every 5th after for 128 frames; its
   closing sound four frames after its last. */
static void heart_init(PlayerWork* p)
{
    p->routine_no[2]++;
    chr_hyper_init(p, 0, PL35_SET_HYPER, PL35_HY_HEART, HYI_GROUND);
}
static void heart_move(PlayerWork* p)
{
    local(p)->beam_se_time = 4;
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer <= 0) {
        chr_hyper_close(p);
        p->routine_no[2]++;
        pl_char_set(p, PL35_SET_HYPER, PL35_HY_HEART_END);
        return;
    }
    if (--p->timer2 <= 0) {
        p->timer2 = 5;
        shl35_00_set(p);
    }
}
static void heart_wait(PlayerWork* p)
{
    if (!hyper_wait_start(p)) return;
    p->timer = 128;
    p->timer2 = 6;
    if (!hyper_start(p)) return;
}
static void heart_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    ef_color_set(p, 2, 10, 1);
    pl_se_req(p, 77);
    heart_move(p);
}
static ChrFn* const heart_jmp[] = {heart_init, heart_wait, heart_start, heart_move, stand_end};
static void sp_heart(PlayerWork* p)
{
    CHR_PICK(heart_jmp, p->routine_no[2], chr_neutral)(p);
}

/* Armageddon: a slow rise with the body, its companions and the bats; nothing made (too few
   records free) ends it at once, unpaid. */
static void armageddon_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_speeds_clr(p);
    chr_arm(p, 0);
    p->timer = 112;
    local(p)->armageddon_over = 0;
    p->spd[1] = 3.214286f;
    pl_air_set(p);
    rise_color_set(p);
    pl_sp_ef_set(p);
    pl_char_set(p, PL35_SET_HYPER, PL35_HY_ARMAGEDDON);
}
static void armageddon_wait(PlayerWork* p)
{
    if (!hyper_wait_start(p)) return;
    if (!shl35_02_set(p)) {
        chr_hyper_close(p);
        pl_stand_ret(p);
        return;
    }
    hyper_start(p);
}
static void armageddon_move(PlayerWork* p)
{
    chr_hyper_keep(p);
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    chr_hyper_close(p);
    p->routine_no[2]++;
    local(p)->armageddon_over = 0xFF;
    ef_color_set(p, 2, 19, 1);
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = -0.46875f;
    pl_char_set(p, PL35_SET_JUMP, PL35_JUMP_FALL);
}
static void armageddon_start(PlayerWork* p)
{
    chr_hyper_keep(p);
    p->routine_no[2]++;
    armageddon_move(p);
}
static void armageddon_end(PlayerWork* p)
{
    pl_jump_ret(p);
}
static ChrFn* const armageddon_jmp[] = {armageddon_init, armageddon_wait, armageddon_start,
                                        armageddon_move, armageddon_end,  stand_end};
static void sp_armageddon(PlayerWork* p)
{
    CHR_PICK(armageddon_jmp, p->routine_no[2], chr_neutral)(p);
}

/* Judgement: the spray every 4th frame for 96 frames, on the ground or hanging in the air. */
static void judgement_init(PlayerWork* p)
{
    chr_delay_freeze(p);
    p->routine_no[2]++;
    pl_dir_set(p);
    chr_speeds_clr(p);
    chr_arm(p, PL35_ATCK_JUDGE);
    p->timer = 96;
    p->timer2 = 2;
    if (p->posture == 2) {
        pl_char_set(p, PL35_SET_HYPER, PL35_HY_JJUDGE);
    } else {
        p->posture = 0;
        pl_char_set(p, PL35_SET_HYPER, PL35_HY_JUDGE);
    }
    pl_sp_ef_set(p);
}
static void judgement_wait(PlayerWork* p)
{
    if (!hyper_wait_start(p)) return;
    atck_color_set(p);
    hyper_start(p);
}
static void judgement_move(PlayerWork* p)
{
    const bool air = p->posture == 2;
    chr_hyper_keep(p);
    pl_char_move(p);
    if (--p->timer <= 0) {
        chr_hyper_close(p);
        p->routine_no[2]++;
        pl_char_set(p, PL35_SET_HYPER, air ? PL35_HY_JJUDGE_END : PL35_HY_JUDGE_END);
        return;
    }
    if (--p->timer2 <= 0) {
        p->timer2 = 4;
        shl35_04_set(p, air ? 11 : 10, 0);
    }
}
static ChrFn* const judgement_jmp[] = {judgement_init, judgement_wait, judgement_move,
                                       chr_nml_plain};
static void sp_judgement(PlayerWork* p)
{
    CHR_PICK(judgement_jmp, p->routine_no[2], chr_neutral)(p);
}

/* The snapback: its flash on the action flag, the crouching medium punch's overlay and a
   sound on the trigger byte. */
static void sp_snapback(PlayerWork* p)
{
    static const f32 ofs[2] = {133.333328f, 85.714279f};
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP);
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        pl_char_set(p, PL35_SET_SPEC, PL35_SP_SNAPBACK);
        return;
    }
    const u8 moved = pl_char_move(p);
    if (chr_sig(p) && p->routine_no[3] == 0) {
        /* One flash a snapback. */
        p->routine_no[3] = 1;
        if (!chr_snap_start(p, ofs[0], ofs[1])) return;
    }
    if (chr_cue(p)) {
        shl35_04_set(p, 7, 1);
        pl_se_req(p, 0x16);
    }
    if (moved & 0x80) pl_stand_ret(p);
}

/* The gamma assist: the standing medium punch's shot on the action flag. */
static void sp_gamma(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_land(p, 0, LAND_STOP);
        chr_arm(p, p->team_move == 3 ? PL35_ATCK_GAMMA_VC : PL35_ATCK_GAMMA);
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_char_set(p, PL35_SET_SPEC, PL35_SP_GAMMA);
        return;
    }
    if (chr_sig(p)) shl35_04_set(p, 6, 0);
    stand_end(p);
}
} /* namespace pl35 */

void pl35_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl35::pl35_tbl);
}
} /* namespace GAME_NS */
