/* Combos and the score: every hit counts toward the combo of the fighter dealing it, of
   the fighter taking it and of the attacking side; when the victim recovers the combo
   closes and the attacking side scores its bonus. The score is a BCD number per side in
   the side's member-0 record, low word first. */
#include "game/pl_combo.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
GAME_VAR ComboWork combo_work[PL_MAX];
GAME_VAR u8 combo_bonus_off;
GAME_VAR u8 bcd_carry;

/* The score of a hit by min(damage / 5, 10). */
static const u32 hit_score_tbl[11] = {
    0x100, 0x100, 0x200, 0x300, 0x500, 0x1000, 0x1500, 0x2000, 0x2500, 0x3000, 0x5000,
};
/* The time bonus by min(time left / 10, 9), in millions. */
static const u32 time_bonus_tbl[10] = {0x0, 0x1, 0x3, 0x5, 0x10, 0x20, 0x40, 0x60, 0x80, 0x100};
/* The no-KO bonus by the winner's won matches without a loss, capped at 4, in millions. */
static const u32 no_ko_bonus_tbl[5] = {0x0, 0x30, 0x60, 0x90, 0x100};

enum {
    FIRST_HIT = 0x80,
    KIND_AIR = 0x01,
    KIND_SP = 0x30,      /* the record's special and super bits */
    KIND_NML_NG = 0x70,  /* none of these: a normal attack */
    STAGE_AIR_ALL = 0x0E /* airborne attacker, airborne victim, normal attack */
};

ComboWork* combo_w(const PlayerWork* p)
{
    return &combo_work[p->slot % PL_MAX];
}

void combo_work_clear(const PlayerWork* p)
{
    *combo_w(p) = {};
}

static s16 cnt_add(s32 v, s32 n)
{
    const s32 r = v + n;
    return (s16)(r > COMBO_MAX ? COMBO_MAX : r);
}

static s32 airborne(const PlayerWork* p)
{
    return p->posture == 2;
}

/* The side's point member: the one the team table puts first, else its member 0. */
static PlayerWork* point_of(s32 side)
{
    PlayerWork* p = vs_sys_work.team[side * 3];
    return p ? p : &pl_work[side];
}

/* A hit that starts a combo restarts the victim's HUD values. */
static void combo_start_ck(PlayerWork* v)
{
    ComboWork* c = combo_w(v);
    c->dm_hits_old = v->dm_hits;
    if (v->dm_hits == 0) {
        v->vital_prev = v->vital;
        c->combo_vital = v->vital;
        v->vital_lost = 0;
    }
}

static void best_set(PlayerWork* o)
{
    if (vs_sys_work.state > 5) return;
    ComboWork* c = combo_w(o);
    const s32 side = o->side & 1;
    if (o->combo_cnt > c->combo_best) c->combo_best = o->combo_cnt;
    if (vs_sys_work.combo_cnt[side] > vs_sys_work.max_combo[side])
        vs_sys_work.max_combo[side] = vs_sys_work.combo_cnt[side];
}

static void count_add(PlayerWork* v, PlayerWork* o, s32 n, s32 hits)
{
    const s32 side = o->side & 1;
    o->combo_cnt = cnt_add(o->combo_cnt, n);
    v->dm_hits = cnt_add(v->dm_hits, n);
    v->dm_scale_cnt = cnt_add(v->dm_scale_cnt, n);
    vs_sys_work.combo_cnt[side] = cnt_add(vs_sys_work.combo_cnt[side], n);
    vs_sys_work.hit_cnt[side] = cnt_add(vs_sys_work.hit_cnt[side], hits);
    best_set(o);
}

static void first_atck_set(PlayerWork* o)
{
    if (vs_sys_work.first_hit) return;
    vs_sys_work.first_hit = (u8)((o->side & 1) | FIRST_HIT);
    score_add(o, 0, 0x1000000);
}

void combo_hit2(PlayerWork* v, Work* a, const AttackRecord* r)
{
    PlayerWork* o = hit_owner(a);
    first_atck_set(o);
    combo_start_ck(v);
    if (r->flags & 0x10) return;
    count_add(v, o, 1, r->hits > 1 ? r->hits : 1);
    ComboWork* c = combo_w(o);
    if (r->guard & KIND_SP) {
        c->combo_kind_old = o->combo_kind;
        o->combo_kind |= (u16)(r->guard & KIND_SP);
    }
    c->combo_stage_old = c->combo_stage;
    u8 s = 0;
    if (airborne(o)) {
        /* Stage bit 2 once the combo qualifies, and for an attacker in a super jump (the
           launcher's cancel): taken from the qualification alone, the bit would be needed
           before the combo could qualify, and no air combo would ever count. */
        s = ((o->combo_kind & KIND_AIR) || o->sjump) ? 3 : 1;
        if (airborne(v)) s += 4;
    }
    if (!(r->guard & KIND_NML_NG)) s += 8;
    c->combo_stage = s;
    c->combo_stage_all |= s;
    if ((c->combo_stage_all & STAGE_AIR_ALL) == STAGE_AIR_ALL && o->combo_cnt > 2)
        o->combo_kind |= KIND_AIR;
}

void combo_hit(PlayerWork* v, Work* a)
{
    PlayerWork* o = hit_owner(a);
    combo_start_ck(v);
    count_add(v, o, 1, 1);
}

void combo_add(PlayerWork* v, PlayerWork* o, s32 n)
{
    v->combo_mark = 0xFF;
    combo_start_ck(v);
    count_add(v, o, n, n);
}

void combo_set(PlayerWork* v, PlayerWork* o, s32 n)
{
    v->combo_mark = 0xFF;
    combo_start_ck(v);
    const s16 m = cnt_add(0, n);
    const s32 side = o->side & 1;
    o->combo_cnt = v->dm_hits = v->dm_scale_cnt = m;
    vs_sys_work.combo_cnt[side] = cnt_add(vs_sys_work.combo_cnt[side], n);
    vs_sys_work.hit_cnt[side] = cnt_add(vs_sys_work.hit_cnt[side], n);
    best_set(o);
}

void first_atck_catch(PlayerWork* v)
{
    if (vs_sys_work.first_hit || !v->catch_partner) return;
    first_atck_set(hit_owner(v->catch_partner));
}

void combo_reset(PlayerWork* f)
{
    f->dizzy_mark = 0;
    f->combo_mark = 0;
    f->assist_hits = 0;
    f->dm_hits = 0;
    f->dm_scale_cnt = 0;
    const s32 fside = f->side & 1, bside = fside ^ 1;
    if (vs_sys_work.combo_cnt[bside] == 0 || vs_sys_work.hit_cnt[bside] == 0) return;
    for (s32 m = 0; m < 3; m++)
        if (pl_work[fside + m * 2].combo_mark) return;
    PlayerWork* b = point_of(bside);
    ComboWork* c = combo_w(b);
    b->combo_cnt = 0;
    b->combo_kind = 0;
    b->air_finish = 0;
    c->combo_stage_all = 0;
    c->combo_stage_old = c->combo_stage;
    c->combo_stage = 0;
    if (!combo_bonus_off) {
        const u32 n = (u32)vs_sys_work.combo_cnt[bside];
        if (n * n > 1) {
            const u32 k = bcd_conv(n * n);
            if (n > 2) vs_sys_work.combo_bonus[bside] = k;
            score_add(b, k >> 20, k << 12);
        }
    }
    vs_sys_work.combo_cnt[bside] = 0;
    vs_sys_work.hit_cnt[bside] = 0;
}

void pl_combo_ck(PlayerWork* p)
{
    combo_reset(p);
}

void combo_dm_clr(PlayerWork* f)
{
    const s32 oside = (f->side & 1) ^ 1;
    for (s32 m = 0; m < 3; m++) pl_work[oside + m * 2].dm_scale_cnt = 0;
}

s32 pl_combo_cnt(const PlayerWork* p)
{
    return p->combo_cnt;
}

/* ---- the score -------------------------------------------------------------------------- */

u8 bcd_add(u8 a, u8 b)
{
    const s32 low = bcd_carry + (a & 15) + (b & 15);
    const s32 e = (a & 0xF0) + (b & 0xF0) + (low < 10 ? low : low - 10 + 0x10);
    bcd_carry = e >= 154;
    return (u8)(bcd_carry ? e - 160 : e);
}

static u32 bcd_word_add(u32 s, u32 n)
{
    u32 r = 0;
    for (s32 i = 0; i < 32; i += 8) r |= (u32)bcd_add((u8)(s >> i), (u8)(n >> i)) << i;
    return r;
}

void score_bcd_add(u32* s, u32 high, u32 low)
{
    bcd_carry = 0;
    s[0] = bcd_word_add(s[0], low);
    s[1] = bcd_word_add(s[1], high);
    /* A carry out of the high word would wrap the score to a small number: it is past the
       limit as well. */
    if (s[1] > 0x999 || bcd_carry) {
        s[1] = 0x999;
        s[0] = 0x99999999;
    }
}

u32 bcd_conv(u32 n)
{
    u32 r = 0;
    for (s32 i = 0; n && i < 32; i += 4, n /= 10) r |= (n % 10) << i;
    return r;
}

void score_add(PlayerWork* p, u32 high, u32 low)
{
    if (Sys && Sys->players == 3) return;
    score_bcd_add(pl_work[p->side & 1].score, high, low);
}

void hit_score_add(PlayerWork* p, const AttackRecord* r)
{
    const u32 i = r->damage / 5;
    score_add(p, 0, hit_score_tbl[i < 10 ? i : 10]);
}

/* ---- the end-of-match bonuses ------------------------------------------------------------- */

static s32 winner_side()
{
    const s32 w = vs_sys_work.winner;
    return w == 0 || w == 1 ? w : -1;
}

void vital_bonus(u32* high, u32* low)
{
    *high = *low = 0;
    const s32 w = winner_side();
    if (w < 0) return;
    s32 t = 0;
    for (s32 m = 0; m < 3; m++) t += pl_work[w + m * 2].vital;
    u32 v = bcd_conv((u32)(t * 200 / VITAL_MAX));
    for (s32 m = 0; m < 3; m++) {
        if (pl_work[w + m * 2].vital != VITAL_MAX) continue;
        bcd_carry = 0;
        v = bcd_word_add(v, 0x300);
    }
    *high = v >> 12;
    *low = v << 20;
}

void time_bonus(u32* high, u32* low)
{
    s32 i = (s8)vs_sys_work.time_sec / 10;
    if (i > 9) i = 9;
    /* A timer past 127 reads as negative: no time left to reward, and no read before the
       table. */
    if (i < 0) i = 0;
    *high = time_bonus_tbl[i] >> 8;
    *low = time_bonus_tbl[i] << 24;
}

void no_ko_bonus(u32* high, u32* low)
{
    *high = *low = 0;
    const s32 w = winner_side();
    if (w < 0) return;
    const u32 i = vs_sys_work.no_loss_wins[w] < 4 ? vs_sys_work.no_loss_wins[w] : 4;
    *high = no_ko_bonus_tbl[i] >> 8;
    *low = no_ko_bonus_tbl[i] << 24;
}

void bonus_add(u32* high, u32* low)
{
    u32 sum[2] = {0, 0};
    u32 h, l;
    vital_bonus(&h, &l);
    score_bcd_add(sum, h, l);
    time_bonus(&h, &l);
    score_bcd_add(sum, h, l);
    no_ko_bonus(&h, &l);
    score_bcd_add(sum, h, l);
    *high = sum[1];
    *low = sum[0];
    const s32 w = winner_side();
    if (w >= 0) score_add(&pl_work[w], sum[1], sum[0]);
}
} /* namespace GAME_NS */
