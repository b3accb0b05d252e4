/* The special moves characters 0x1C and 0x1D play alike, each with rows of its own: the
   moves of the special set as rows, the item moves and the item call, and the beam hyper with
   its companions, sparkles, beam and rain of shots. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl1c {
bool airborne(const PlayerWork* p)
{
    return p->posture == 2;
}

s32 hyper_air_cond(PlayerWork* p)
{
    if (airborne(p) && p->sjump && p->air_act_used < 0xFF) p->air_act_used++;
    return CK_GO;
}

/* ---- moves of the special set as rows ---------------------------------------------------- */
/* Facing the opponent, no motion, on the floor. */
static void ground_set(PlayerWork* p)
{
    pl_dir_set(p);
    chr_speeds_clr(p);
    p->pos[1] = p->floor_y;
}
/* Facing the opponent, the jump all but stopped for the move. */
static void air_set(PlayerWork* p)
{
    pl_dir_set(p);
    chr_air_hang(p, AIR_HANG_X8);
}
static void sp_init(PlayerWork* p, const SpRow* r)
{
    p->routine_no[3] = SPM_SHOT;
    if (r->rule & SR_AIR) {
        air_set(p);
    } else {
        ground_set(p);
        if (r->rule & SR_STAND) p->sjump = p->posture = 0;
    }
    if (r->pal != SR_KEEP) pl_color_set(p, r->pal);
    if (r->gauge) pl_gauge_add(p, r->gauge);
    if (r->atck != SR_KEEP) chr_arm(p, r->atck);
    pl_char_set(p, PL1C_SET_SPEC, r->no);
    if (r->rule & SR_SP_EF) pl_sp_ef_set(p);
}
static void sp_shot(PlayerWork* p, const SpRow* r)
{
    if (r->rule & SR_AIR) chr_motion_floor(p);
    const u8 moved = pl_char_move(p);
    if ((r->rule & SR_CLEAR) ? chr_flag_held(p, moved) : !chr_wait_flag(p, moved)) return;
    p->routine_no[3] = SPM_END;
    r->shot(p);
}
static void sp_end(PlayerWork* p, const SpRow* r)
{
    if (r->rule & SR_AIR) chr_motion_floor(p);
    if (r->rule & SR_COLOUR) color_move(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (!(r->rule & SR_AIR)) {
        pl_stand_ret(p);
        return;
    }
    p->spd[1] = p->acc[1] = 0.0f;
    pl_jump_ret(p);
}
void sp_run(PlayerWork* p, const SpRow* r)
{
    switch (p->routine_no[3]) {
    case SPM_INIT:
        sp_init(p, r);
        return;
    case SPM_SHOT:
        sp_shot(p, r);
        return;
    default:
        sp_end(p, r);
        return;
    }
}

/* ---- the item moves ------------------------------------------------------------------------ */
s32 item_cond(PlayerWork* p)
{
    const Local* l = local(p);
    if (l->shield) {
        if (!airborne(p)) return CK_GO;
        if (!p->sjump && p->air_act_used) return CK_REFUSE;
        if (p->air_act_used < 0xFF) p->air_act_used++;
        return CK_GO;
    }
    if (airborne(p) || l->ball_fly || l->tornado || l->shield_out) return CK_REFUSE;
    com_sw_set(p, pl_com_st(p, ST_ITEM_USE));
    return CK_GO;
}
s32 item_sel_rec(PlayerWork* p, const u8* com, ComState* st)
{
    if (local(p)->carrier) return 0;
    return com_nml_ck(p, com, st);
}
static s32 item_sel(PlayerWork* p, u8 st, u8 item)
{
    com_sw_set(p, pl_com_st(p, st));
    local(p)->item_next = p->cpu ? p->atck_kick : item;
    return CK_GO;
}
s32 item_sel_ball_cond(PlayerWork* p)
{
    return item_sel(p, ST_ITEM_SEL_B, ITEM_BALL);
}
s32 item_sel_tornado_cond(PlayerWork* p)
{
    return item_sel(p, ST_ITEM_SEL_T, ITEM_TORNADO);
}
s32 item_sel_shield_cond(PlayerWork* p)
{
    return item_sel(p, ST_ITEM_SEL_S, ITEM_SHIELD);
}

void item_ball_shot(PlayerWork* p)
{
    shl1c_02_set(p);
}
void item_tornado_shot(PlayerWork* p)
{
    shl1c_03_set(p);
}
void item_shield_shot(PlayerWork* p)
{
    shl1c_04_set(p);
}
void item_throw_shot(PlayerWork* p)
{
    local(p)->shield_throw = 1;
}
void item_sel_shot(PlayerWork* p)
{
    pls1c_04_set(p, local(p)->item_next);
}

/* Routine byte 2 of the shield: 0 made, 1 thrown on the ground, 2 thrown in the air. */
static void item_shield(PlayerWork* p, const ItemRows* r)
{
    Local* l = local(p);
    if (p->routine_no[3] == SPM_INIT && p->routine_no[2] == 0 && l->shield) {
        p->routine_no[2] = airborne(p) ? 2 : 1;
        l->shield_out = 0xFF; /* the shield is to be thrown */
    }
    switch (p->routine_no[2]) {
    case 0:
        sp_run(p, &r->use[ITEM_SHIELD]);
        return;
    case 1:
        sp_run(p, &r->thrw);
        return;
    default:
        sp_run(p, &r->air_throw);
        return;
    }
}
static void item_ball(PlayerWork* p, const ItemRows* r)
{
    if (p->routine_no[3] == SPM_INIT) local(p)->ball_burst = 0xFF; /* a waiting ball bursts */
    sp_run(p, &r->use[ITEM_BALL]);
}
static void item_tornado(PlayerWork* p, const ItemRows* r)
{
    sp_run(p, &r->use[ITEM_TORNADO]);
}
/* An item kind past the three makes no move. */
static void item_none(PlayerWork* p, const ItemRows*)
{
    chr_neutral(p);
}
typedef void ItemFn(PlayerWork* p, const ItemRows* r);
static ItemFn* const item_jmp[ITEMS] = {item_ball, item_tornado, item_shield};
void sp_item(PlayerWork* p, const ItemRows* r)
{
    CHR_PICK_DATA(item_jmp, local(p)->item, item_none)(p, r);
}
void sp_item_sel(PlayerWork* p, const ItemRows* r)
{
    sp_run(p, &r->sel);
}

/* ---- the hypers' end ------------------------------------------------------------------------
   Routine byte 3: its set-up, then on the ground the stand, in the air a fall back to the
   floor; the hyper mark is cleared once the player is on its feet. */
enum { BE_INIT, BE_STAND, BE_FALL };
static void end_done(PlayerWork* p)
{
    local(p)->hyper_mark = MARK_NONE;
    pl_color_set(p, 0);
}
void hyper_end(PlayerWork* p, const ColRec* col, u8 air_no, u8 ground_no)
{
    switch (p->routine_no[3]) {
    case BE_INIT:
        local(p)->signal = 0xFF; /* the companions leave */
        color_start(p, col);
        if (p->pos[1] > p->floor_y) {
            p->routine_no[3] = BE_FALL;
            p->spd[0] = chr_fwd(p, -2.5f);
            p->acc[0] = 0.0f;
            p->spd[1] = 4.285714f;
            p->acc[1] = -0.8035714f;
            pl_char_set(p, PL1C_SET_HYPER, air_no);
            return;
        }
        p->routine_no[3] = BE_STAND;
        pl_char_set(p, PL1C_SET_HYPER, ground_no);
        return;
    case BE_STAND:
        color_move(p);
        if (!(pl_char_move(p) & 0x80)) return;
        end_done(p);
        chr_speeds_clr(p);
        pl_stand_ret(p);
        return;
    default:
        color_move(p);
        pl_char_move(p);
        chr_motion(p);
        if (p->pos[1] > p->floor_y) return;
        p->pos[1] = p->floor_y;
        end_done(p);
        pl_jump_ret(p);
        return;
    }
}

/* ---- the beam hyper ------------------------------------------------------------------------ */
enum {
    BH_INIT,
    BH_WAIT,
    BH_READY,
    BH_CALL,
    BH_GLOW,
    BH_FIRE,
    BH_BURST,
    BH_MAIN_INIT,
    BH_MAIN,
    BH_FINISH,
    BH_END,
    BH_PHASES
};

/* The entries from routine byte 3 on: each made, its delay into the second timer, the next
   taken in the same frame while the delay is non-zero (on_delay) or zero (else). */
static void sched_take(PlayerWork* p, const Sched* t, u32 n, bool on_delay,
                       Work* (*make)(PlayerWork*, u8))
{
    while (p->routine_no[3] < n) {
        const Sched& e = t[p->routine_no[3]];
        if (e.kind == SCHED_END) return;
        make(p, static_cast<u8>(e.kind));
        p->timer2 = static_cast<s16>(e.delay);
        p->routine_no[3]++;
        if ((e.delay != 0) != on_delay) return;
    }
}
static Work* eff_make_one(PlayerWork* p, u8 kind)
{
    return pls1c_00_set(p, kind);
}
static void eff_set(PlayerWork* p, const BeamHyper* h)
{
    if (--p->timer2 != 0) return;
    sched_take(p, h->eff, h->eff_n, h->eff_on_delay, eff_make_one);
}
/* A shot every entry's frames, sooner by 4 for each mashed press; a press while the fire
   buttons are 0xFF only clears them. */
static void hit_set(PlayerWork* p, const BeamHyper* h)
{
    if (--p->timer2 <= 0) {
        sched_take(p, h->hit, h->hit_n, false, h->hit_make);
        return;
    }
    if (!sw_renda_ck(p)) return;
    Local* l = local(p);
    const bool void_press = l->fire == 0xFF;
    l->fire = 0;
    if (void_press) return;
    p->timer2 = static_cast<s16>(p->timer2 - 4);
    if (p->timer2 <= 0) sched_take(p, h->hit, h->hit_n, false, h->hit_make);
}

static void bh_init(PlayerWork* p, const BeamHyper* h)
{
    chr_delay_freeze(p);
    p->routine_no[2] = BH_WAIT;
    Local* l = local(p);
    l->ball_burst = 0xFF;
    l->signal = 0xFF;
    chr_speeds_clr(p);
    pl_dir_set(p);
    pl_color_set(p, 0);
    chr_arm(p, PL1C_ATCK_BRASK);
    if (p->team_move != 5)
        for (u32 i = 0; i < h->figs_n; i++) pls1c_07_set2(p, h->figs[i]);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BRASK);
    if (airborne(p)) return;
    p->pos[1] = p->floor_y;
    pl_sp_ef_set(p);
}
static void bh_wait(PlayerWork* p, const BeamHyper* h)
{
    chr_freeze_keep(p);
    if (!(pl_char_move(p) & 0x80)) return;
    local(p)->hyper_mark = MARK_BRASK;
    color_start(p, h->col_start);
    pl_char_set(p, PL1C_SET_HYPER, airborne(p) ? PL1C_HY_BRASK_CALL_AIR : PL1C_HY_BRASK_CALL);
    scr_excep_set(p, SCR_MODE_KEEP, (p->side & 1) ? 4 : 3);
    if (!chr_hyper_start(p, -13.333333f, 105.0f, 1)) {
        /* Refused and unpaid: no mark stays, which would end a shield made later at once. */
        local(p)->hyper_mark = MARK_NONE;
        return;
    }
    p->routine_no[2] = BH_READY;
}
static void bh_call(PlayerWork* p, const BeamHyper*)
{
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = BH_GLOW;
    pl_voice_req(p, 45);
    pls1c_00_set(p, EF_CALL);
}
static void bh_ready(PlayerWork* p, const BeamHyper* h)
{
    local(p)->signal = 0; /* the companions join */
    p->routine_no[2] = BH_CALL;
    bh_call(p, h);
}
static void bh_glow(PlayerWork* p, const BeamHyper* h)
{
    if (chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = BH_FIRE;
    color_start(p, h->col_glow);
}
static void bh_fire(PlayerWork* p, const BeamHyper* h)
{
    color_move(p);
    if (!chr_wait_flag(p, pl_char_move(p))) return;
    p->routine_no[2] = BH_BURST;
    scr_excep_clr();
    p->timer2 = 4;
    p->routine_no[3] = 0;
    color_start(p, h->col_fire);
    pls1c_00_set(p, EF_FIRE);
}
/* The sparkles show while the player's direction byte is 0: they blink with the frames. */
static void bh_burst(PlayerWork* p, const BeamHyper* h)
{
    p->dir = static_cast<u8>(Sys->frame_cnt & 1);
    if (!chr_flag_held(p, pl_char_move(p))) {
        for (u32 i = 0; i < 3; i++) color_apply(p, &h->col_burst[i]);
        p->routine_no[2] = BH_MAIN_INIT;
    }
    eff_set(p, h);
    color_move(p);
}
static void bh_main_init(PlayerWork* p, const BeamHyper* h)
{
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = BH_MAIN;
    p->timer2 = 18;
    p->routine_no[3] = 0;
    local(p)->fire = 0;
    p->timer = 60;
    color_start(p, h->col_main);
    chr_arm(p, PL1C_ATCK_BEAM);
    h->beam_make(p);
    pl_se_req(p, 72);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BRASK_MAIN);
}
/* 60 frames of beam: the player's attack changes every frame, the cue's shots on the
   animation's flag, the scheduled ones between. */
static void bh_main(PlayerWork* p, const BeamHyper* h)
{
    if (--p->timer <= 0) {
        p->routine_no[2] = BH_FINISH;
        color_start(p, h->col_main);
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BRASK_FINISH);
        return;
    }
    p->atck_no = (p->timer & 1) ? PL1C_ATCK_BEAM_ODD : PL1C_ATCK_BEAM;
    pl_char_move(p);
    if (chr_sig(p)) h->cue(p);
    hit_set(p, h);
    color_move(p);
}
static void bh_finish(PlayerWork* p, const BeamHyper*)
{
    color_move(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2] = BH_END;
    p->routine_no[3] = 0;
    chr_hyper_close(p);
}
static void bh_end(PlayerWork* p, const BeamHyper* h)
{
    hyper_end(p, h->col_end, PL1C_HY_BRASK_END_AIR, PL1C_HY_BRASK_END);
}
typedef void BhFn(PlayerWork* p, const BeamHyper* h);
static BhFn* const beam_hyper_jmp[BH_PHASES] = {
    bh_init,      /*  0 */
    bh_wait,      /*  1 */
    bh_ready,     /*  2 */
    bh_call,      /*  3 */
    bh_glow,      /*  4 */
    bh_fire,      /*  5 */
    bh_burst,     /*  6 */
    bh_main_init, /*  7 */
    bh_main,      /*  8 */
    bh_finish,    /*  9 */
    bh_end,       /* 10 */
};
void beam_hyper(PlayerWork* p, const BeamHyper* h)
{
    const u8 ph = p->routine_no[2];
    if (ph >= BH_PHASES) {
        chr_neutral(p);
        return;
    }
    if (ph != BH_INIT && ph < BH_END) chr_hyper_keep(p);
    beam_hyper_jmp[ph](p, h);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
