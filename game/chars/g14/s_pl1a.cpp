/* Boss form 0x1A's move file, the final boss's last form: its handler table, its twelve
   commands (every one a special move its CPU names), its main routine with the hit shake, then
   its special moves in their special-move order: the storm hyper, the stomp, the aimed volley,
   the wave, the spray and the blast, and the round's end poses (the two win poses, the throw
   that carries the beaten opponent off, the sink, the fade and the flame). Then the win pose's
   choice, the throw's hold, the dash and the entrance. The form has no normal attacks, no
   throws of its own kind, no team moves and no taunt; its fight frame is its own (slot 24). */
#include "game/chars/common/chr_move.h"
#include "game/chars/g14/pl18.h"
#include "game/chars/g14/pl1a.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_dm.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl1a {
static s32 pl1a_com_ck(PlayerWork* p);
static s32 pl1a_atck(PlayerWork* p);
static s32 pl1a_dash(PlayerWork* p);
static s32 pl1a_appear(PlayerWork* p);
static PlayerWork* pl1a_catch_ck(PlayerWork* p);
static void pl1a_catch_set(PlayerWork* p, PlayerWork* v);
static s32 pl1a_catch(PlayerWork* p);
static void pl1a_hold(PlayerWork* p, PlayerWork* v);

static PlTblFn* const pl1a_tbl[PLT_USED] = {
    PLT_FN(pl1a_main),      /*  0: called by the fight frame */
    PLT_FN(pl1a_com_ck),    /*  1 */
    PLT_FN(pl1a_atck),      /*  2 pl1a_atck_set: no normal attacks */
    PLT_FN(pl1a_atck),      /*  3 pl1a_atck */
    PLT_FN(pl1a_dash),      /*  4 */
    PLT_FN(pl1a_atck),      /*  5 pl1a_noki: no back dash */
    PLT_FN(pl1a_appear),    /*  6 */
    PLT_FN(pl1a_win),       /*  7 */
    PLT_FN(pl1a_sp_atck),   /*  8 */
    PLT_FN(pl1a_catch_ck),  /*  9 */
    PLT_FN(pl1a_catch_set), /* 10 */
    PLT_FN(pl1a_catch),     /* 11 */
    PLT_FN(pl1a_hold),      /* 12 */
    nullptr,                /* 13 */
    nullptr,                /* 14 */
    nullptr,                /* 15 */
    nullptr,                /* 16 */
    nullptr,                /* 17 */
    nullptr,                /* 18 */
    nullptr,                /* 19 */
    nullptr,                /* 20 */
    nullptr,                /* 21 */
    nullptr,                /* 22 */
    nullptr,                /* 23 */
    PLT_FN(pl1a_ctrl),      /* 24: the fight frame */
    nullptr,                /* 25 */
    nullptr,                /* 26 */
    nullptr,                /* 27 */
};
} /* namespace pl1a */

using namespace pl1a;

/* The form has no further form: no status bit. */
void pl1a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1a_tbl);
}

namespace pl1a {
/* ---- commands ------------------------------------------------------------------------------
   Definition k in this order uses command state k; the flame's is the 14th. The buttons give
   no strength. */
static constexpr auto com_storm =
    com_nml(3, COM_GROUND | COM_HYPER, SP_STORM, {C_D, C_DF, C_F, C_LP});
static constexpr auto com_stomp = com_nml(3, COM_GROUND, SP_STOMP, {C_D, C_DF, C_F, C_HP});
static constexpr auto com_jump = com_nml(3, COM_GROUND, SP_JUMP, {C_D, C_DF, C_F, C_LK});
static constexpr auto com_wave = com_nml(3, COM_GROUND, SP_WAVE, {C_D, C_DF, C_F, C_HK});
static constexpr auto com_spray = com_nml(3, COM_GROUND, SP_SPRAY, {C_D, C_DB, C_B, C_LP});
static constexpr auto com_blast = com_nml(3, COM_GROUND, SP_BLAST, {C_D, C_DB, C_B, C_HP});
static constexpr auto com_win = com_nml(3, COM_GROUND, SP_WIN, {C_D, C_DB, C_B, C_HK});
static constexpr auto com_win_voice = com_nml(3, COM_GROUND, SP_WIN_VOICE, {C_F, C_DF, C_D, C_LP});
static constexpr auto com_throw = com_nml(3, COM_GROUND, SP_THROW, {C_F, C_DF, C_D, C_HP});
static constexpr auto com_sink = com_nml(3, COM_GROUND, SP_SINK, {C_F, C_DF, C_D, C_LK});
static constexpr auto com_fade = com_nml(3, COM_GROUND, SP_FADE, {C_F, C_DF, C_D, C_HK});
static constexpr auto com_flame = com_nml(3, COM_GROUND, SP_FLAME, {C_F, C_D, C_DF, C_LP});
static_assert(sizeof com_storm == 16 && sizeof com_flame == 16);

struct ComCk {
    const void* def;
    u8 st;
};
static const ComCk com_tbl[SP_MOVES] = {
    {&com_storm, 0}, {&com_stomp, 1}, {&com_jump, 2},  {&com_wave, 3},
    {&com_spray, 4}, {&com_blast, 5}, {&com_win, 6},   {&com_win_voice, 7},
    {&com_throw, 8}, {&com_sink, 9},  {&com_fade, 10}, {&com_flame, 13},
};

/* The twelve checks in special-move order, the first that fires ends the check; no team,
   snapback or taunt check. The storm also needs a gauge level and starts as a hyper. */
static s32 pl1a_com_ck(PlayerWork* p)
{
    for (u8 sp = 0; sp < SP_MOVES; sp++) {
        const ComCk& c = com_tbl[sp];
        if (!com_nml_ck(p, static_cast<const u8*>(c.def), pl_com_st(p, c.st))) continue;
        if (sp == SP_STORM && chr_gauge_lv(p) == 0) continue;
        p->routine_no[1] = p->routine_no[3] = p->routine_no[2] = 0;
        p->sp_no = sp;
        act_st_set(p, sp == SP_STORM ? ACT_HYPER : ACT_SPECIAL);
        return 1;
    }
    pl_dash_ck(p);
    return pl_sjump_ck(p);
}

/* ---- the main routine ---------------------------------------------------------------------- */

/* One step of the shake: left and right by the play-time counter, the flash palette on even
   hit-stop counts. */
static void shake(PlayerWork* p)
{
    const f32 d = 8.0f * static_cast<f32>(Sys->frame_cnt & 1);
    p->pos[0] += (p->facing ? d - 4.0f : 4.0f - d) * 1.6666666f;
    if (p->catch_cnt & 1) return;
    p->pal_ofs = 1;
    p->pal_no = static_cast<s16>(p->pal_no + 3);
}

s32 pl1a_main(PlayerWork* p)
{
    Local* l = local(p);
    if (!p->catch_cnt) {
        l->hide = l->dm_on = 0;
        l->glide = 1.0f;
    } else if (p->armor_phase) {
        p->trnsl = 0.8f;
        p->fade_col[0] = (p->catch_cnt & 1) ? 0.0f : 1.0f;
        p->fade_col[1] = p->fade_col[2] = 0.0f;
    }
    p->spr.alpha = 1.0f;
    p->disp_on = 1;
    p->push_off = 2;
    p->wall_off = 2;
    pl18::boss_hit_shake(p, shake, true);
    return 0;
}

/* ---- shared steps -------------------------------------------------------------------------- */

static void speeds_xy_clr(PlayerWork* p)
{
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
}
/* The fraction of the frame shown that is still to run. */
static f32 frame_left(const PlayerWork* p)
{
    const u8* f = p->frame_ptr.get();
    const u8 dur = f ? f[2] : 0;
    return dur ? static_cast<f32>(p->frame.time) / static_cast<f32>(dur) : 0.0f;
}
/* The fade between two action flags: after the first, the alpha follows what is left of each
   frame until the second. The animation's end stands for either flag. 1 at the second. */
static s32 fade_ramp(PlayerWork* p)
{
    const u8 moved = pl_char_move(p);
    if (p->routine_no[3] == 0) {
        if (chr_sig_or_end(&p->frame.flag, moved)) p->routine_no[3] = 1;
        return 0;
    }
    if (!p->frame.flag && !(moved & 0x80)) {
        p->spr.alpha = frame_left(p);
        return 0;
    }
    p->frame.flag = 0;
    p->routine_no[3] = 0;
    return 1;
}
/* The point x units ahead of the boss's shown facing, at the floor less 40. */
static void front_pos(const PlayerWork* p, f32 x, f32* pos)
{
    pos[0] = p->pos[0] + (p->facing ? x : -x) * p->scale[0];
    pos[1] = p->floor_y - 40.0f;
    pos[2] = p->pos[2];
}
/* The landing: two shocks (the second mirrored), the boss moved 200 ahead, still. */
static void land_shock(PlayerWork* p)
{
    p->pos[1] = p->floor_y;
    pls1a_00_set(p, EF_LAND);
    if (Work* w = pls1a_00_set(p, EF_LAND)) w->param2 = 1;
    p->pos[0] += (p->facing ? 200.0f : -200.0f) * p->scale[0];
    speeds_xy_clr(p);
    pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_STOMP_LAND);
}
static void play_stand(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) {
        speeds_xy_clr(p);
        stand_ret(p);
    }
}

/* A shot special's first frame: standing, still, its attack and its animation. */
static void shot_open(PlayerWork* p, u8 atck, u8 no)
{
    p->routine_no[2]++;
    p->posture = 0;
    chr_arm(p, atck);
    pl_char_set(p, PL1A_SET_SPEC, no);
    speeds_xy_clr(p);
}

/* ---- the specials -------------------------------------------------------------------------- */

/* 0: the storm hyper. The storm clings to the body; after the flash numbered sprays (9 down to
   0, each followed by 8-15 frames) alternate with decorative ones (0-7 frames) until the tenth,
   or until the animation ends. */
static void sp_storm(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        p->posture = 0;
        p->routine_no[2] = 1;
        pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_STORM);
        shl1a_00_set(p, SH_STORM, 0);
        p->timer = 10;
        p->timer2 = 0;
        p->dir = 0;
        return;
    case 1: {
        const u8 moved = pl_char_move(p);
        if (!chr_sig_or_end(&p->frame.flag, moved)) return;
        p->routine_no[2] = 2;
        const f32 ofs[3] = {-101.666664f * p->scale[0], 165.0f * p->scale[1], p->pos[2]};
        pl_hyper_flash3(p, ofs);
        return;
    }
    case 2:
        p->hyper_show_time = 5;
        if (--p->timer2 <= 0) {
            const u8 r = Rnd() & 7;
            p->dir = p->dir ? 0 : 1;
            u8 arg;
            if (p->dir == 1) {
                p->timer2 = static_cast<s16>(r + 8);
                p->timer--;
                arg = static_cast<u8>(p->timer);
            } else {
                p->timer2 = r;
                arg = static_cast<u8>(0x80 + Rnd() % 3);
            }
            shl1a_00_set(p, SH_SPRAY, arg);
            if (p->timer <= 0) p->routine_no[2] = 3;
        }
        [[fallthrough]];
    default:
        play_stand(p);
        return;
    }
}

/* 1: the stomp: a leap whose body hits up to five times (attack 50 four times, then 51), a
   fall from frame 8, a landing with two shocks. */
enum { ST_INIT, ST_JUMP, ST_MOVE, ST_LAND, ST_END };
static void sp_stomp(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case ST_INIT:
        p->posture = 0;
        p->routine_no[2]++;
        pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_STOMP);
        p->timer = 0;
        p->timer2 = 3;
        p->routine_no[3] = 0;
        if (!scr_in_x_ck(p)) pl_dir_set(p);
        chr_arm(p, PL1A_ATCK_STOMP);
        return;
    case ST_JUMP:
        if (chr_flag_held(p, pl_char_move(p))) return;
        p->routine_no[2]++;
        pls1a_00_set(p, EF_AFTER);
        p->acc[0] = 0.0f;
        p->spd[1] = 25.714285f;
        p->acc[1] = -1.6071428f;
        p->spd[0] = p->face ? 26.666666f : -26.666666f;
        p->param = 0;
        p->posture = 2;
        return;
    case ST_MOVE:
        chr_motion(p);
        pl_char_move(p);
        if (p->hit_flag && p->routine_no[3] == 0 && p->timer <= 3) {
            p->routine_no[3] = 1;
            p->timer2 = 2;
        }
        if (p->routine_no[3] == 1 && --p->timer2 <= 0) {
            p->routine_no[3] = 0;
            p->timer++;
            chr_arm(p, p->timer > 3 ? PL1A_ATCK_STOMP_LAST : PL1A_ATCK_STOMP);
        }
        if (p->param == 0 && p->spd[1] < 0.0f) {
            p->param = 1;
            chr_char_set2(p, PL1A_SET_SPEC, PL1A_SP_STOMP, PL1A_STOMP_FALL_FRAME);
        }
        if (p->floor_y >= p->pos[1]) {
            p->routine_no[2]++;
            land_shock(p);
            p->posture = 0;
        }
        return;
    case ST_LAND:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2]++;
        pl_dir_set(p);
        pl_char_set(p, PL1A_SET_END, PL1A_RECOVER);
        return;
    default:
        play_stand(p);
        return;
    }
}

/* The volley's next aim: the spot's point left in the speed fields. */
static void jump_spd_set(PlayerWork* p)
{
    s32 b;
    switch (p->strength) {
    case 1:
        b = (p->timer - 10) * 16;
        break;
    case 2:
        b = (10 - p->timer) * 16;
        break;
    default:
        b = (10 - p->timer) * 16;
        if (p->timer & 1) b = -b;
        break;
    }
    f32 v = static_cast<f32>(static_cast<s16>(b - (Rnd() & 63) + 32)) * p->scale[0] * 1.6666666f;
    if (p->facing) v = -v;
    p->spd[0] = p->acc[0] - v;
    p->spd[1] = p->acc[1] + static_cast<f32>((Rnd() % 3) * 8 - 8) * 2.142857f;
}
/* The aim kind: 0 around the boss both ways, 1 toward the opponent, 2 around the boss. */
static u8 jump_aim(PlayerWork* p)
{
    if (p->cpu) {
        const u8 k = em_range(p);
        if (k == 3 || k == 5) return 1;
        if (k == 4) return (Rnd() & 1) == 1 ? 0 : 2;
        return 2;
    }
    const u16 x = p->sw_mnow & SW_LEVER_X;
    if (x == SW_FORWARD) return 0;
    if (x == SW_BACK) return 1;
    return 2;
}

/* 2: the volley: the boss fades out and drops 14 spots (10 that throw up a shot, 4 that do
   not, in the order 1, 1, 2). */
enum { JP_INIT, JP_MOVE, JP_SHOT, JP_END };
static void sp_jump(PlayerWork* p)
{
    local(p)->hide = 1;
    switch (p->routine_no[2]) {
    case JP_INIT:
        p->posture = 0;
        p->routine_no[2]++;
        pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_JUMP);
        chr_arm(p, PL1A_ATCK_JUMP);
        return;
    case JP_MOVE: {
        if (!fade_ramp(p)) return;
        p->routine_no[2]++;
        p->timer2 = 6;
        p->dir = 0;
        p->timer = 10;
        p->sp_lock |= 0x80;
        p->strength = jump_aim(p);
        const PlayerWork* o = p->opp;
        const f32* at = p->strength == 1 && o ? o->pos : p->pos;
        for (int i = 0; i < 3; i++) p->acc[i] = at[i];
        p->acc[1] = p->floor_y;
        return;
    }
    case JP_SHOT:
        if (--p->timer2 <= 0) {
            const u8 r = Rnd() & 7;
            p->dir = static_cast<u8>((p->dir + 1) % 3);
            u8 kind;
            if (p->dir) {
                p->timer2 = static_cast<s16>(r + 8);
                p->timer--;
                kind = SH_SPOT;
            } else {
                p->timer2 = static_cast<s16>(r + 4);
                kind = SH_SPOT_NONE;
            }
            jump_spd_set(p);
            shl1a_00_set(p, kind, Rnd() & 15);
        }
        if (p->timer <= 0) {
            p->routine_no[2]++;
            p->timer = 20;
        }
        return;
    default:
        if (p->timer) {
            if (--p->timer) return;
            pl_char_set(p, PL1A_SET_END, PL1A_RECOVER);
        }
        play_stand(p);
        return;
    }
}

/* 3: the wave: each action flag raises a wave 320 ahead. */
static void sp_wave(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        p->posture = 0;
        chr_arm(p, PL1A_ATCK_WAVE_MOVE);
        pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_WAVE);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        stand_ret(p);
        return;
    }
    if (!chr_sig(p)) return;
    f32 pos[3];
    front_pos(p, 320.0f, pos);
    shl1a_00_pos_set(p, pos, SH_WAVE, 0);
}

/* 4: the spray: three hitting sprays at three heights in turn, decorative ones between. */
enum { SR_INIT, SR_MOVE, SR_SHOT, SR_END };
static void sp_spray(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case SR_INIT:
        shot_open(p, PL1A_ATCK_STORM, PL1A_SP_SPRAY);
        return;
    case SR_MOVE:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        p->timer = 3;
        p->timer2 = 0;
        p->dir = Rnd();
        p->param2 = static_cast<u8>(Rnd() % 3);
        return;
    case SR_SHOT:
        pl_char_move(p);
        if (--p->timer2 <= 0) {
            const u8 r = Rnd() & 4;
            p->dir = p->dir ? 0 : 1;
            u8 arg;
            if (p->dir == 1) {
                p->timer2 = static_cast<s16>(r + 8);
                p->timer--;
                arg = p->param2;
                p->param2 = static_cast<u8>((p->param2 + 1) % 3);
            } else {
                p->timer2 = r;
                arg = static_cast<u8>(0x80 + Rnd() % 3);
            }
            shl1a_00_set(p, SH_SPRAY, arg);
            if (p->timer <= 0) p->routine_no[2]++;
        }
        return;
    default:
        play_stand(p);
        return;
    }
}

/* 5: the blast: one large shot on the action flag, then a 120-frame wait. */
enum { BL_INIT, BL_MOVE, BL_WAIT, BL_END };
static void sp_blast(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case BL_INIT:
        shot_open(p, PL1A_ATCK_BLAST, PL1A_SP_BLAST);
        return;
    case BL_MOVE:
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return;
        p->routine_no[2]++;
        shl1a_00_set(p, SH_BLAST, 0);
        p->timer = 120;
        return;
    case BL_WAIT:
        pl_char_move(p);
        if (--p->timer < 0) {
            p->routine_no[2]++;
            pl_char_set(p, PL1A_SET_SPEC, PL1A_SP_BLAST_END);
        }
        return;
    default:
        play_stand(p);
        return;
    }
}

/* 6, 7: the win poses: a boss off screen first walks in beside the camera. */
static void win_common(PlayerWork* p, u8 pose)
{
    switch (p->routine_no[2]) {
    case 0:
        if (scr_in_x_ck(p)) {
            p->routine_no[2] = 2;
            return;
        }
        p->routine_no[2] = 1;
        pl_dir_set(p);
        p->pos[0] = scr_work.eye[0] + (p->face ? -106.666664f : 106.666664f) * p->scale[0];
        p->pos[1] = p->floor_y;
        pl_char_set(p, PL1A_SET_BASE, PL1A_GLIDE_END);
        return;
    case 1:
        if (pl_char_move(p) & 0x80) p->routine_no[2]++;
        return;
    case 2:
        p->routine_no[2] = 3;
        pl_char_set(p, PL1A_SET_POSE, pose);
        return;
    default:
        break;
    }
    if (pose == PL1A_WIN) {
        pl_char_move(p);
        return;
    }
    if (p->routine_no[2] == 3) {
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2] = 4;
        pl_char_set(p, PL1A_SET_POSE, PL1A_WIN_VOICE2);
        p->timer = 145;
        return;
    }
    if (p->timer > 0 && --p->timer == 0) pl_voice_req(p, 3);
    pl_char_move(p);
}
static void sp_win(PlayerWork* p)
{
    win_common(p, PL1A_WIN);
}
static void sp_win_voice(PlayerWork* p)
{
    win_common(p, PL1A_WIN_VOICE);
}

/* 8: the throw: a grab that, when it holds the beaten opponent, leaps, flies off the screen
   with it and lands alone. */
static s32 throw_catch_ck(PlayerWork* p)
{
    if (!(p->hit_flag & 0x80) || (p->hit_flag & 0x11)) return 0;
    const HitWork* h = hit_w(p);
    Work* w = h ? h->hit_wk.get() : nullptr;
    if (!w || w->list_no != 0) return 0;
    PlayerWork* v = chr_fighter(w);
    const HitWork* hv = v ? hit_w(v) : nullptr;
    if (!hv || hv->dm_wk.get() != static_cast<Work*>(p)) return 0;
    return v->team_pos == 0 && v->posture != 3 && !(v->status & 0x07000000) &&
           v->routine_no[1] == 3;
}
enum { TH_INIT, TH_WAIT, TH_THROW, TH_END };
enum { TJ_JUMP, TJ_FLY, TJ_FALL, TJ_LAND };
static void throw_throw(PlayerWork* p)
{
    PlayerWork* o = p->opp;
    switch (p->routine_no[3]) {
    case TJ_JUMP:
        p->routine_no[3]++;
        p->spd[0] = p->facing ? 13.333333f : -13.333333f;
        p->spd[1] = 34.285713f;
        p->acc[0] = 0.0f;
        p->acc[1] = -2.142857f;
        p->timer = 28;
        p->timer2 = 4;
        if (o) p->pos[0] = o->pos[0] + (p->facing ? -1066.6666f : 1066.6666f);
        p->pos[1] = p->floor_y;
        pl_char_set(p, PL1A_SET_POSE, PL1A_THROW_JUMP);
        return;
    case TJ_FLY:
        if (p->timer2 > 0) {
            p->timer2--;
            pl_voice_req(p, 3);
            pl_voice_req(p, 22);
            return;
        }
        chr_motion(p);
        if (--p->timer < 0) {
            p->routine_no[3]++;
            if (o) o->disp_on = 0;
            p->frame.shadow = 0xFF;
            pl_char_set(p, PL1A_SET_POSE, PL1A_THROW_FALL);
        }
        if (p->floor_y >= p->pos[1]) {
            p->pos[1] = p->floor_y;
            stand_ret(p);
        }
        return;
    case TJ_FALL:
        chr_motion(p);
        if (p->floor_y < p->pos[1]) return;
        p->routine_no[3]++;
        land_shock(p);
        return;
    default:
        if (!(pl_char_move(p) & 0x80)) return;
        p->routine_no[2]++;
        p->routine_no[3] = 0;
        pl_char_set(p, PL1A_SET_POSE, PL1A_THROW_END);
        return;
    }
}
static void sp_throw(PlayerWork* p)
{
    p->throwing = 1;
    PlayerWork* o = p->opp;
    switch (p->routine_no[2]) {
    case TH_INIT: {
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            p->posture = 0;
            chr_arm(p, PL1A_ATCK_THROW);
            pl_char_set(p, PL1A_SET_POSE, PL1A_THROW);
            return;
        }
        if (pl_char_move(p) & 0x80) {
            if (o && o->routine_no[1] == 2) {
                p->routine_no[2]++;
                p->routine_no[3] = 0;
            } else {
                stand_ret(p);
            }
            return;
        }
        if (p->hit_flag && !(p->hit_flag & 0x08)) {
            p->hit_flag |= 0x08;
            if (throw_catch_ck(p)) {
                PlayerWork* v = chr_fighter(hit_w(p)->hit_wk.get());
                p->throw_attr = 0xC0;
                pl_sp_catch_set(p, v);
            }
        }
        if (chr_sig(p)) {
            f32 pos[3];
            front_pos(p, 320.0f, pos);
            shl1a_00_pos_set(p, pos, SH_WAVE, 1);
        }
        return;
    }
    case TH_WAIT:
        if (!o || o->routine_no[1] != 2) {
            stand_ret(p);
            return;
        }
        if (o->spd[1] < 0.0f) {
            p->routine_no[2]++;
            p->routine_no[3] = 0;
        }
        return;
    case TH_THROW:
        throw_throw(p);
        return;
    default:
        pl_char_move(p);
        return;
    }
}

/* 9: the sink into the floor, ripples every 13 frames. */
static void sp_sink(PlayerWork* p)
{
    local(p)->hide = 1;
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2]++;
        p->posture = 0;
        speeds_xy_clr(p);
        p->disp_on = 0;
        p->timer = 270;
        p->timer2 = 0;
        pl_char_set(p, PL1A_SET_POSE, PL1A_SINK);
        return;
    case 1:
        if (fade_ramp(p)) p->routine_no[2]++;
        return;
    default:
        p->disp_on = 0;
        if (--p->timer < 0) {
            stand_ret(p);
            return;
        }
        if (--p->timer2 < 0) {
            p->timer2 = 12;
            pls1a_00_set(p, EF_SINK);
        }
        return;
    }
}

/* 10: the defeat fade. */
static void sp_fade(PlayerWork* p)
{
    local(p)->hide = 1;
    switch (p->routine_no[2]) {
    case 0:
        p->routine_no[2] = 1;
        p->posture = 0;
        speeds_xy_clr(p);
        p->timer = 270;
        pl_char_set(p, PL1A_SET_POSE, PL1A_FADE);
        return;
    case 1:
        if (fade_ramp(p)) p->routine_no[2] = 2;
        return;
    default:
        p->disp_on = 0;
        if (--p->timer < 0) stand_ret(p);
        return;
    }
}

/* 11: the body hidden behind the flame's pieces. */
static void sp_flame(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2]++;
        p->posture = 0;
        speeds_xy_clr(p);
        p->disp_on = 0;
        p->timer = 270;
        p->timer2 = 0;
        shl1a_02_set(p);
        return;
    }
    p->disp_on = 0;
    if (--p->timer < 0) stand_ret(p);
}

static void sp_none(PlayerWork* p)
{
    stand_ret(p);
}

/* By sp_no. */
static ChrFn* const pl_sp_tbl[SP_MOVES] = {
    sp_storm,     /*  0 */
    sp_stomp,     /*  1 */
    sp_jump,      /*  2 */
    sp_wave,      /*  3 */
    sp_spray,     /*  4 */
    sp_blast,     /*  5 */
    sp_win,       /*  6 */
    sp_win_voice, /*  7 */
    sp_throw,     /*  8 */
    sp_sink,      /*  9 */
    sp_fade,      /* 10 */
    sp_flame,     /* 11 */
};

s32 pl1a_sp_atck(PlayerWork* p)
{
    CHR_PICK(pl_sp_tbl, p->sp_no, sp_none)(p);
    return 0;
}

/* ---- the standard slots -------------------------------------------------------------------- */

static s32 pl1a_atck(PlayerWork* p)
{
    stand_ret(p);
    return 0;
}

/* The round's end: a lost round fades; a won round or a draw throws an opponent standing
   160-373.33 ahead, else plays a win pose by the play-time counter's parity. */
s32 pl1a_win(PlayerWork* p)
{
    const u8 k = p->param;
    if (k > 4) return 0;
    p->routine_no[1] = p->routine_no[3] = p->routine_no[2] = 0;
    if (k == 1 || k == 3) {
        p->sp_no = SP_FADE;
        act_st_set(p, ACT_SPECIAL);
        return 0;
    }
    const PlayerWork* o = p->opp;
    f32 d = o ? o->pos[0] - p->pos[0] : 0.0f;
    if (!p->face) d = -d;
    const f32 sx = p->scale[0];
    const bool near = o && d >= 160.0f * sx && d <= 373.33333f * sx;
    if (near && vs_sys_work.winner == (p->side & 1) && !act_side_work.finish)
        p->sp_no = SP_THROW;
    else
        p->sp_no = static_cast<u8>(SP_WIN_VOICE - (Sys->frame_cnt & 1));
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

/* The victim of the throw: carried in the air, then kept in the boss's hold once hidden. */
static void pl1a_hold(PlayerWork* p, PlayerWork* v)
{
    v->prio_bucket = static_cast<s8>(p->prio_bucket - 1);
    switch (v->routine_no[2]) {
    case 0:
        v->routine_no[2] = 1;
        v->spd[0] = v->blow_spd[0];
        v->spd[1] = v->blow_spd[1];
        v->acc[0] = 0.0f;
        v->acc[1] = -1.4732143f;
        v->timer2 = 0;
        return;
    case 1:
        dm_blow_move(v);
        pl_char_move(v);
        if (v->timer && --v->timer == 0) dm_blow_char_set(v);
        if (v->timer2 == 0 && v->spd[1] < 0.0f && v->timer == 0) {
            v->timer2 = 255;
            dm_fall_char_set(v);
        }
        if (!v->disp_on) v->routine_no[2] = 2;
        return;
    default:
        catch_pos_set(p, v);
        return;
    }
}

/* No normal throw: the only grab is the throw pose's. */
static PlayerWork* pl1a_catch_ck(PlayerWork*)
{
    return nullptr;
}
static void pl1a_catch_set(PlayerWork*, PlayerWork*) {}
static s32 pl1a_catch(PlayerWork*)
{
    return 0;
}

/* Slot 4: a dash no action reaches, kept for the engine's call. */
static s32 pl1a_dash(PlayerWork* p)
{
    switch (p->routine_no[2]) {
    case 0:
        if (chr_flag_held(p, pl_char_move(p))) return 0;
        p->routine_no[2]++;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, 10.833333f);
        return 0;
    case 1:
        chr_motion(p);
        if (!chr_sig_or_end(&p->frame.flag, pl_char_move(p))) return 0;
        p->routine_no[2]++;
        p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
        p->spd[0] = chr_fwd(p, 1.6666666f);
        return 0;
    default:
        chr_motion(p);
        if (pl_char_move(p) & 0x80) stand_ret(p);
        return 0;
    }
}

/* The entrance: hidden until the fight's set-up is past, then half seen with its body box
   and its core pieces. */
static s32 pl1a_appear(PlayerWork* p)
{
    p->wall_off = 2;
    if (p->routine_no[2] == 0) {
        p->disp_on = 0;
        p->frame.shadow = 0xFF;
        if (vs_sys_work.state <= 1) return 0;
        p->routine_no[2]++;
        p->disp_on = 1;
        pl_dir_set(p);
        pl_char_set(p, PL1A_SET_APPEAR, 0);
        p->trnsl = 0.85f;
        p->fade_col[0] = p->fade_col[1] = p->fade_col[2] = 0.0f;
        shl1a_02_appear_set(p);
        shl1a_01_set(p);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}
} /* namespace pl1a */
} /* namespace GAME_NS */
