/* The characters' kit: idioms, the command checks and the templates of the ordinary moves
   that every move file runs on its own tables. */
#include "game/chars/common/chr_move.h"
#include "game/chars/chars.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "platform/log.h"

namespace GAME_NS {
/* ---- bounded picks ----------------------------------------------------------------------- */

/* The names logged this fight: each once, and past the record's size one line more that
   says the rest go unsaid. */
enum { FAULT_NAMES = 32 };
GAME_VAR static const char* fault_names[FAULT_NAMES];
GAME_VAR static s32 fault_name_cnt;
GAME_VAR static u8 fault_names_full;
GAME_VAR static u32 past_cnt[2]; /* data tables, routine tables */

void chr_fault_clr()
{
    fault_name_cnt = 0;
    fault_names_full = 0;
}

u32 chr_past_cnt(bool code)
{
    return past_cnt[code ? 1 : 0];
}

void chr_past_clr()
{
    past_cnt[0] = past_cnt[1] = 0;
}

void chr_index_fault(const char* name, u32 i, u32 n, bool code)
{
    GAME_ASSERT(!code && "a routine table indexed past its end");
    past_cnt[code ? 1 : 0]++;
    for (s32 k = 0; k < fault_name_cnt; k++)
        if (fault_names[k] == name) return;
    if (fault_name_cnt == FAULT_NAMES) {
        if (!fault_names_full)
            host_log("chars: more than %d tables indexed past their end; no more said this fight",
                     FAULT_NAMES);
        fault_names_full = 1;
        return;
    }
    fault_names[fault_name_cnt++] = name;
    host_log("chars: %s indexed by %u of %u entries, its first entry taken", name, i, n);
}

/* ---- idioms ------------------------------------------------------------------------------ */

void chr_arm(Work* w, u8 atck)
{
    w->atck_no = atck;
    w->hit_flag = 0;
    if (HitWork* h = hit_w(w)) {
        h->atck_flag = 0;
        h->hit_wk = nullptr; /* the work the last attack hit */
    }
    vs_sys_work.atck_cnt[w->side & 1]++;
}

void chr_motion(Work* w)
{
    for (int i = 0; i < 2; i++) {
        w->pos[i] += w->spd[i];
        w->spd[i] += w->acc[i];
    }
}

s32 chr_reversed(f32 before, f32 now)
{
    return before * now < 0.0f;
}

u8 chr_sw_lv(Work* w)
{
    if (w->sw_lv < 2) return w->sw_lv;
    chr_index_fault("sw_lv", w->sw_lv, 2, false);
    return 0;
}

f32 chr_fwd(const PlayerWork* p, f32 x)
{
    return p->face ? x : -x;
}

void chr_speeds_clr(Work* w)
{
    for (int i = 0; i < 3; i++) w->spd[i] = w->acc[i] = 0.0f;
}

s32 chr_sig(Work* w)
{
    if (!w->frame.flag) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_sig_pos(Work* w)
{
    if (!w->frame.flag || (w->frame.flag & 0x80)) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_sig2(Work* w)
{
    if (!(w->frame.flag & 0x80)) return 0;
    w->frame.flag = 0;
    return 1;
}

s32 chr_sig_end(Work* w, u8 moved)
{
    return chr_sig(w) || (moved & 0x80);
}

s32 chr_floor_snap(PlayerWork* p)
{
    if (p->pos[1] > p->floor_y) return 0;
    p->pos[1] = p->floor_y;
    p->posture = 0;
    pl_land_ef_set(p);
    return 1;
}

void chr_sp_start(PlayerWork* p, s32 gauge, bool ground)
{
    pl_dir_set(p);
    pl_sp_ef_set(p);
    if (gauge) pl_gauge_add(p, gauge);
    if (!ground) return;
    p->pos[1] = p->floor_y;
    p->posture = 0;
}

void chr_neutral(PlayerWork* p)
{
    if (p->posture == 2)
        pl_jump_ret(p);
    else
        pl_stand_ret(p);
}

void chr_delay_freeze(PlayerWork* p)
{
    if (p->team_move != 6) return;
    p->freeze_move = 0xFF;
    p->freeze_move_time = 16;
}

void chr_freeze_keep(PlayerWork* p)
{
    if (p->freeze_move) p->freeze_move_time = 2;
}

void chr_hyper_keep(PlayerWork* p)
{
    p->delay_time = 2;
    p->hyper_show_time = 5;
}

void chr_hyper_close(PlayerWork* p)
{
    p->delay_on = p->delay_time = 0;
    p->hyper_show = p->hyper_show_time = 0;
}

s32 chr_hyper_start(PlayerWork* p, f32 ox, f32 oy, s32 levels)
{
    p->freeze_move = p->freeze_move_time = 0;
    const f32 ofs[2] = {ox, oy};
    if (pl_hyper_start(p, ofs, levels)) return 1;
    const u8 k = p->team_move;
    if (k > 2 && k != 4) return 1; /* kinds with no start of their own: the move goes on */
    chr_neutral(p);
    return 0;
}

s32 chr_snap_start(PlayerWork* p, f32 ox, f32 oy)
{
    const f32 ofs[2] = {ox, oy};
    if (pl_snap_flash(p, ofs)) return 1;
    chr_neutral(p);
    return 0;
}

/* ---- command checks ---------------------------------------------------------------------- */

s32 chr_gauge_lv(const PlayerWork* p)
{
    if (p->gauge_lv) return *p->gauge_lv;
    return vs_sys_work.gauge_lv[p->side & 1];
}

s32 chr_row_ck(PlayerWork* p, const ChrComRow* r)
{
    ComState* st = pl_com_st(p, r->st);
    if (!r->ck(p, static_cast<const u8*>(r->def), st)) return 0;
    if (r->gauge && chr_gauge_lv(p) < r->gauge) return 0;
    if (r->cond) {
        const s32 c = r->cond(p);
        if (c == CK_SWALLOW) return 1;
        if (c != CK_GO) return 0;
    }
    const bool air = p->posture == 2;
    if ((r->rule & ROW_ONCE_A_JUMP) && air && !p->sjump) {
        if (p->air_act_used) return 0;
        p->air_act_used = 1;
    }
    if (r->rule & ROW_SW_SET) com_sw_set(p, st);
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    if ((r->rule & ROW_AIR_PHASE) && air) p->routine_no[2] = 1;
    p->sp_no = air ? r->air_sp_no : r->sp_no;
    act_st_set(p, r->act);
    return 1;
}

s32 chr_com_ck(PlayerWork* p, const ChrComList* l)
{
    if (pl_v_combi_ck(p, REQ_V_COMBI) || pl_assist_ck(p, REQ_ASSIST) ||
        pl_change_ck(p, REQ_CHANGE) || pl_vcounter_ck(p, REQ_VCOUNTER))
        return 1;
    for (u32 i = 0; i < l->rows; i++)
        if (chr_row_ck(p, &l->row[i])) return 1;
    for (u32 i = 0; i < l->tails; i++)
        if (l->tail[i](p)) return 1;
    pl_dash_ck(p);
    return pl_sjump_ck(p);
}

PlayerWork* chr_delay_ck(PlayerWork* p, const ChrComRow* rows, u32 n)
{
    for (u32 i = 0; i < n; i++) {
        const ChrComRow* r = &rows[i];
        if (!r->ck(p, static_cast<const u8*>(r->def), pl_com_st(p, r->st))) continue;
        if (r->gauge && chr_gauge_lv(p) < r->gauge) continue;
        if ((r->rule & ROW_GROUND) && p->posture == 2) continue;
        if (r->cond && r->cond(p) != CK_GO) continue;
        p->sp_no_keep = r->sp_no;
        return p;
    }
    return nullptr;
}

/* ---- normal attacks ---------------------------------------------------------------------- */

const ChainSet chr_chain_up = {
    {{{0x01, 0x02, 0x01, 0x02}},  /* lp_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}},  /* hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* hk_tbl */
    {{{0x01, 0x02, 0x01, 0x02}},  /* j_lp_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* j_mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}},  /* j_hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* j_lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* j_mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* j_hk_tbl */
    {{{0x01, 0x02, 0x00, 0x02}},  /* sj_lp_tbl */
     {{0xFF, 0x02, 0x01, 0x02}},  /* sj_mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0x02}},  /* sj_hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* sj_lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* sj_mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* sj_hk_tbl */
};

const ChainSet chr_chain_up_kick = {
    {{{0x01, 0x02, 0x00, 0x02}},  /* lp_tbl */
     {{0xFF, 0x02, 0x01, 0x02}},  /* mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}},  /* hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* hk_tbl */
    {{{0x01, 0x02, 0x01, 0x02}},  /* j_lp_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* j_mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}},  /* j_hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* j_lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* j_mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* j_hk_tbl */
    {{{0x01, 0x02, 0x00, 0x02}},  /* sj_lp_tbl */
     {{0xFF, 0x02, 0x01, 0x02}},  /* sj_mp_tbl */
     {{0xFF, 0xFF, 0xFF, 0x02}},  /* sj_hp_tbl */
     {{0x01, 0x02, 0x01, 0x02}},  /* sj_lk_tbl */
     {{0xFF, 0x02, 0xFF, 0x02}},  /* sj_mk_tbl */
     {{0xFF, 0xFF, 0xFF, 0xFF}}}, /* sj_hk_tbl */
};

static bool jumping(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

const ChrNml* chr_nml_row(PlayerWork* p, const ChrNmlTbl* t)
{
    const u8 stance = jumping(p) ? NML_JUMP : p->posture == 1 ? NML_CROUCH : NML_STAND;
    const u8 kick = p->atck_kick ? 1 : 0;
    const u8 s = p->strength;
    for (u32 i = 0; i < t->levers; i++) {
        const ChrNmlLever& v = t->lever[i];
        if (v.stance == stance && v.kick == kick && v.strength == s &&
            (p->atck_lever & v.lever) == v.lever)
            return &v.nml;
    }
    return &chr_row_n(t->row[stance][kick], 3, s, "normal attack strength");
}

void chr_nml_start(PlayerWork* p, const ChrNmlTbl* t, const ChrNml* n)
{
    const ChainTbl* set = !jumping(p) ? t->chain->gr : p->sjump ? t->chain->sj : t->chain->j;
    p->chain_tbl = const_cast<u8*>(chr_row_n(set, CHAIN_ROW, n->chain, "chain table").to);
    if (!(n->flags & NML_NO_SE))
        pl_se_req(p, t->se[(n->flags & NML_SE_HEAVY) ? 2 : p->strength % 3]);
    if (n->flags & NML_STOP) chr_speeds_clr(p);
    p->routine_no[2] = n->phase;
    p->routine_no[3] = 0;
    p->gain_class = p->strength; /* the gauge the engine adds for the attack */
    chr_arm(p, n->atck);
    pl_char_set(p, n->set, n->no);
}

s32 chr_jump_atck_ck(PlayerWork* p)
{
    return (p->air_atck & (p->atck_kick ? 0xF0 : 0x0F)) != 0;
}

static void nml_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_brake_set(p);
    chr_nml_start(p, t, chr_nml_row(p, t));
}
static void jump_atck_ck(PlayerWork* p, const ChrNmlTbl* t)
{
    if (!chr_jump_atck_ck(p)) {
        pl_jump_ret2(p); /* the jump goes on */
        return;
    }
    chr_nml_start(p, t, chr_nml_row(p, t));
    if (p->atck_kick)
        p->air_atck = (u8)(p->air_atck - 0x10);
    else
        p->air_atck = (u8)(p->air_atck - 0x01);
}
static void jump_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    chr_nml_start(p, t, chr_nml_row(p, t));
}
typedef void NmlFn(PlayerWork* p, const ChrNmlTbl* t);
/* By atck_type: ground, normal jump, super jump, dash. */
static NmlFn* const atck_set_jmp[4] = {nml_atck, jump_atck_ck, jump_atck, nml_atck};

s32 chr_atck_set(PlayerWork* p, const ChrNmlTbl* t)
{
    CHR_PICK(atck_set_jmp, p->atck_type, nml_atck)(p, t);
    return 0;
}

void chr_nml_plain(PlayerWork* p)
{
    if (pl_char_move(p) & 0x80) chr_neutral(p);
}

static void nml_step(PlayerWork* p, const ChrNmlTbl* t)
{
    const ChrNml* n = chr_nml_row(p, t);
    (n->move ? n->move : chr_nml_plain)(p);
}
static void nml_move(PlayerWork* p, const ChrNmlTbl* t)
{
    chr_motion(p);
    pl_brake_stop(p);
    nml_step(p, t);
}
static void nml_move_dash(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_smoke_set(p);
    nml_move(p, t);
}
static void jump_move(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    nml_step(p, t);
    if (pl_land_ck(p)) pl_land_set(p);
}
static void sjump_move(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_jump_hit_ck(p);
    pl_sjump_ctrl(p);
    jump_move(p, t);
}
static NmlFn* const atck_jmp[4] = {nml_move, jump_move, sjump_move, nml_move_dash};

s32 chr_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    CHR_PICK(atck_jmp, p->atck_type, nml_move)(p, t);
    return 0;
}

/* ---- the other ordinary moves ------------------------------------------------------------ */

s32 chr_upper(PlayerWork* p, const ChrUpper* u)
{
    if (p->routine_no[2] == 0) {
        pl_brake_set(p);
        p->routine_no[2] = 1;
        p->posture = 1;
        pl_char_set(p, u->set, u->no);
        chr_arm(p, u->atck);
        pl_se_req(p, u->se);
        pl_gauge_add(p, u->gauge);
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (pl_char_move(p) & 0x80) pl_stand_ret(p);
    return 0;
}

static void dash_run_set(PlayerWork* p, const ChrDash* d)
{
    p->spd[1] = p->acc[1] = 0.0f;
    p->spd[0] = chr_fwd(p, d->spd);
    p->acc[0] = chr_fwd(p, d->acc);
    p->timer = d->time;
}

void chr_dash_init(PlayerWork* p, const ChrDash* d)
{
    p->routine_no[2] = 1;
    if (!d->wait_flag) dash_run_set(p, d);
    chr_dash_start(p, d);
}

void chr_dash_start(PlayerWork* p, const ChrDash* d)
{
    if (!d->wait_flag) {
        p->routine_no[2] = 2;
        pl_char_move(p);
        chr_dash_move(p, d);
        return;
    }
    /* The animation's end stands for a flag the data never clears. */
    const u8 moved = pl_char_move(p);
    if (p->frame.flag && !(moved & 0x80)) return;
    p->routine_no[2] = 2;
    dash_run_set(p, d);
}

void chr_dash_move(PlayerWork* p, const ChrDash* d)
{
    chr_motion(p);
    pl_char_move(p);
    if (--p->timer > 0) return;
    p->routine_no[2] = 3;
    p->spd[0] = chr_fwd(p, d->stop_spd);
    p->acc[0] = chr_fwd(p, d->stop_acc);
    pl_char_set(p, d->stop_set, d->stop_no);
}

void chr_dash_stop(PlayerWork* p, const ChrDash*)
{
    const f32 before = p->spd[0];
    chr_motion(p);
    if (chr_reversed(before, p->spd[0])) {
        pl_stand_ret(p);
        return;
    }
    pl_char_move(p);
}

typedef void DashFn(PlayerWork* p, const ChrDash* d);
static void dash_out(PlayerWork* p, const ChrDash*)
{
    pl_stand_ret(p);
}
static DashFn* const dash_jmp[4] = {chr_dash_init, chr_dash_start, chr_dash_move, chr_dash_stop};

s32 chr_dash(PlayerWork* p, const ChrDash* d)
{
    CHR_PICK(dash_jmp, p->routine_no[2], dash_out)(p, d);
    return 0;
}

s32 chr_appear(PlayerWork* p, u8 set, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, set, no);
        return 0;
    }
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

s32 chr_win(PlayerWork* p, const ChrWin* w)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u8 no = 0; /* past the table: pose 0 */
        if (p->param == 0)
            no = chr_row_n(w->ko_tbl, w->ko_n, Rnd() & (w->ko_n - 1), "win_ko_tbl");
        else if (p->param < w->n)
            no = w->tbl[p->param];
        else
            chr_index_fault("win_tbl", p->param, w->n, false);
        pl_char_set(p, w->set, no);
        return 0;
    }
    if (pl_win_end_ck(p)) {
        pl_stand_ret(p);
        return 1;
    }
    pl_char_move(p);
    return 0;
}

/* ---- throws ------------------------------------------------------------------------------ */

PlayerWork* chr_catch_ck(PlayerWork* p, const ChrThrowTbl* t)
{
    p->dir = (u8)((p->atck_lever >> 10) & 3); /* 1 back, 2 forward */
    if (!p->dir || !p->heavy_sw) return nullptr;
    const u8 posture = p->posture == 3 ? 0 : p->posture;
    const u8 kick = p->atck_kick ? 1 : 0;
    for (u32 i = 0; i < t->cks; i++) {
        const ChrThrowCk& c = t->ck[i];
        if (c.posture != posture || c.kick != kick) continue;
        if (c.min_y > 0.0f && !(p->pos[1] > c.min_y)) return nullptr;
        PlayerWork* v = pl_catch_ck(p);
        if (!v) return nullptr;
        p->throw_attr = c.kind;
        return v;
    }
    return nullptr;
}

static const ChrThrow* throw_kind(PlayerWork* p, const ChrThrowTbl* t)
{
    const u32 k = p->throw_attr & 0x3F;
    if (k < t->kinds) return &t->kind[k];
    chr_index_fault("throw kind", k, t->kinds, false);
    return nullptr;
}

void chr_catch_set(PlayerWork* p, PlayerWork*, const ChrThrowTbl* t)
{
    const ChrThrow* k = throw_kind(p, t);
    if (!k) return; /* no throw: chr_catch lets go */
    p->face ^= 1;
    if (!(p->dir & 2)) p->face ^= 1; /* only a forward throw stays turned round */
    p->facing = p->face;
    scr_excep_set(p, 5, 5);
    nage_hit_set(p, t->hit_ofs);
    p->catch_cnt = 10;
    catch_gauge_add(p);
    pl_char_set(p, k->set, k->no);
    if (k->flags & THR_AIR) {
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] *= 0.5f;
        p->acc[1] = PL_GRAVITY;
    }
}

void chr_catch_release(PlayerWork* p, PlayerWork* v, u8 atck)
{
    if (HitWork* h = hit_w(v)) h->dm_wk = p;
    v->at_pl = p;
    v->throw_kind = 1;
    v->posture = 2;
    scr_excep_clr();
    v->atck_no = atck;
    v->face = p->face;
}

static PlayerWork* victim_of(PlayerWork* p)
{
    Work* v = p->catch_partner;
    for (PlayerWork& q : pl_work)
        if (v == static_cast<Work*>(&q)) return &q;
    return nullptr;
}

s32 chr_catch(PlayerWork* p, const ChrThrowTbl* t)
{
    const ChrThrow* k = throw_kind(p, t);
    PlayerWork* v = victim_of(p);
    if (!k || !v) {
        p->throwing = 0;
        pl_stand_ret(p);
        return 0;
    }
    p->throwing = 1;
    if (k->flags & THR_AIR) {
        chr_motion(p);
        if (p->pos[1] < p->floor_y + t->air_keep) p->pos[1] = p->floor_y + t->air_keep;
    }
    if (chr_sig(p)) {
        chr_catch_release(p, v, k->atck);
        if (k->flags & THR_TURN) {
            p->face ^= 1;
            p->facing = p->face;
        }
    }
    if (pl_char_move(p) & 0x80) {
        if (k->flags & THR_FACE) pl_dir_set(p);
        pl_stand_ret(p);
    }
    return 0;
}

void chr_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}

/* ---- team slots -------------------------------------------------------------------------- */

static void rb_clr(PlayerWork* p)
{
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
}

s32 chr_sp_unison(PlayerWork* p, const ChrTeam* t)
{
    rb_clr(p);
    if (p->assist_type < 3 && t->unison[p->assist_type] != 0xFF)
        p->sp_no = t->unison[p->assist_type];
    act_st_set(p, ACT_HYPER);
    return 0;
}

s32 chr_sp_assist(PlayerWork* p, const ChrTeam* t)
{
    rb_clr(p);
    if (p->assist_type < 3 && t->assist[p->assist_type] != 0xFF)
        p->sp_no = t->assist[p->assist_type];
    p->strength = p->sw_lv = 1;
    act_st_set(p, ACT_SPECIAL);
    return 0;
}

typedef void TKickFn(PlayerWork* p, const ChrTKick* k);
static void t_kick_init(PlayerWork* p, const ChrTKick* k)
{
    pl_color_set(p, 0);
    p->routine_no[2] = 1;
    p->posture = 2;
    p->spd[0] = chr_fwd(p, k->spd_x);
    p->acc[0] = 0.0f;
    p->spd[1] = k->spd_y;
    p->acc[1] = k->acc_y;
    chr_arm(p, k->atck);
    pl_char_set(p, k->set, k->no);
}
static void t_kick_move(PlayerWork* p, const ChrTKick* k)
{
    pl_char_move(p);
    chr_motion(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = 2;
    pl_char_set(p, k->land_set, k->land_no);
}
static void t_kick_land(PlayerWork* p, const ChrTKick* k)
{
    if (chr_sig(p) && k->land_sig) k->land_sig(p);
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    pl_stop_stand_ret(p);
}
static void t_kick_out(PlayerWork* p, const ChrTKick*)
{
    pl_stop_stand_ret(p);
}
static TKickFn* const t_kick_jmp[3] = {t_kick_init, t_kick_move, t_kick_land};

s32 chr_t_kick(PlayerWork* p, const ChrTKick* k)
{
    CHR_PICK(t_kick_jmp, p->routine_no[2], t_kick_out)(p, k);
    return 0;
}

/* ---- snapback and taunt ------------------------------------------------------------------ */

s32 chr_snapback_ck(PlayerWork* p, const ChrSnap* s)
{
    if (!pl_snapback_ck(p, REQ_SNAPBACK) || chr_gauge_lv(p) < 1) return 0;
    p->sp_no = s->sp;
    rb_clr(p);
    act_st_set(p, ACT_HYPER);
    return 1;
}

void chr_sp_snapback(PlayerWork* p, const ChrSnap* s)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        chr_speeds_clr(p);
        p->posture = 0;
        p->pos[1] = p->floor_y;
        pl_color_set(p, 0);
        pl_dir_set(p);
        pl_sp_ef_set(p);
        chr_arm(p, s->atck);
        pl_char_set(p, s->set, s->no);
        return;
    }
    const u8 moved = pl_char_move(p);
    /* One flash a snapback (routine byte 3 marks it): a frame jump during the freeze it
       starts must not replay its signal and freeze the fight again. */
    if (chr_sig2(p) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        if (!chr_snap_start(p, s->ofs[0], s->ofs[1])) return;
    }
    if (p->frame.jump) p->pos[0] += chr_fwd(p, s->step);
    if (moved & 0x80) pl_stand_ret(p);
}

s32 chr_taunt_ck(PlayerWork* p, const ChrTaunt* t)
{
    if (!pl_chouhatsu_ck(p, t->sp)) return 0;
    p->sp_no = t->sp;
    p->routine_no[1] = 0;
    act_st_set(p, ACT_SPECIAL);
    p->routine_no[2] = p->routine_no[3] = 0;
    return 1;
}

void chr_sp_taunt(PlayerWork* p, const ChrTaunt* t)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, t->set, t->no);
        return;
    }
    if (pl_char_move(p) & 0x80) pl_stand_ret(p);
}

/* ---- grappling ---------------------------------------------------------------------------- */

PlayerWork* chr_victim(PlayerWork* p)
{
    return victim_of(p);
}

s32 chr_sw_now_ck(PlayerWork* p, const u8* com, ComState*)
{
    const ComRec<1>* r = reinterpret_cast<const ComRec<1>*>(com);
    return sw_now_ck(p, r->code[0], nullptr, r->head.move_no);
}
} /* namespace GAME_NS */

namespace GAME_NS {
/* ---- standing starts, frames named by data and the slow motion -------------------------- */

void chr_sp_stand_set(PlayerWork* p)
{
    chr_speeds_clr(p);
    p->sjump = 0;
    p->posture = 0;
    p->pos[1] = p->floor_y;
    pl_dir_set(p);
}

void chr_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    const u32 n = anim_frame_cnt(w, set, no, false);
    if (frame && frame >= n) {
        chr_index_fault("animation frame", frame, n, false);
        frame = 0;
    }
    pl_char_set2(w, set, no, frame);
}

void chr_ef_char_set2(Work* w, u32 set, u32 no, u32 frame)
{
    const u32 n = anim_frame_cnt(w, set, no, true);
    if (frame && frame >= n) {
        chr_index_fault("effect animation frame", frame, n, false);
        frame = 0;
    }
    ef_char_set2(w, set, no, frame);
}

s32 chr_slow_hold()
{
    return (vs_sys_work.slow_mask >> (vs_sys_work.slow_step & 15)) & 1;
}
} /* namespace GAME_NS */
