/* Hit detection: registration of the works that may hit or be hit, the frame's attack
   check of each side against the other, the hand-over of fighter hits and the parry. */
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_dat.h"
#include "game/sound.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace GAME_NS {
GAME_VAR Cptr<Work> hit_work_w[2][HIT_SIDE_MAX];
GAME_VAR u8 hit_work_cnt[4];
GAME_VAR HitWork hit_ext[(u32)WORK_MAX + (u32)PL_MAX];

/* Attack class x 4 + body class: 1 = the pair never hits. */
const u8 hit_ng_tbl[16] = {
    0, 1, 0, 0, /* attack class 0 */
    0, 0, 0, 1, /* 1 */
    0, 0, 0, 1, /* 2 */
    0, 1, 1, 1, /* 3 */
};

/* Design units to screen units. */
static constexpr f32 UNIT_X = 1.6666666f, UNIT_Y = 2.142857f;

/* ---- records --------------------------------------------------------------------------- */

HitWork* hit_w(Work* wk)
{
    if (wk >= work_buff && wk < work_buff + WORK_MAX) return &hit_ext[wk - work_buff];
    for (s32 i = 0; i < PL_MAX; i++)
        if (wk == static_cast<Work*>(&pl_work[i])) return &hit_ext[WORK_MAX + i];
    return nullptr;
}

PlayerWork* hit_owner(Work* wk)
{
    for (PlayerWork& p : pl_work)
        if (wk == static_cast<Work*>(&p)) return &p;
    return &pl_work[wk->pl_slot < PL_MAX ? wk->pl_slot : 0];
}

/* A record of rec bytes at index no of the table at t: null when it would reach past the
   table's block (the character file's next block, or the end of the file). */
/* The frame's check looks up the same few tables many thousand times; their blocks cannot
   move while it runs, so it keeps the last ones found. */
struct TblCache {
    u32 t;
    DataBlock b;
};
GAME_VAR TblCache tbl_cache[4];
GAME_VAR u8 tbl_cache_on, tbl_cache_next;

static DataBlock tbl_block(u32 t)
{
    if (!tbl_cache_on) return data_block(t);
    for (const TblCache& c : tbl_cache)
        if (c.t == t) return c.b;
    TblCache& c = tbl_cache[tbl_cache_next++ & 3];
    c = {t, data_block(t)};
    return c.b;
}

static const u8* tbl_rec(u32 t, u32 no, u32 rec, const char* what)
{
    if (!t) return nullptr;
    const DataBlock b = tbl_block(t);
    if ((u64)(no + 1) * rec > (u64)b.end - t) {
        data_fault(what, b.start);
        return nullptr;
    }
    return CADDR(const u8, t + no * rec);
}

const HitBox* hit_box_get(Work* wk, u32 no)
{
    no &= HIT_BOX_NO;
    if (!no) return nullptr;
    return reinterpret_cast<const HitBox*>(
        tbl_rec(wk->box_tbl.addr(), no, sizeof(HitBox), "hit: a box number past the box table"));
}

const AttackRecord* hit_atck_get(Work* wk, u32 atck_no)
{
    return reinterpret_cast<const AttackRecord*>(
        tbl_rec(wk->atck_tbl.addr(), atck_no & 0x7F, sizeof(AttackRecord),
                "hit: an attack number past the attack table"));
}

static const HitBoxSet* hit_set_of(Work* wk)
{
    return reinterpret_cast<const HitBoxSet*>(wk->hit_ptr.get());
}

/* A box in screen units: centre and half sizes. */
struct ScrBox {
    f32 x, y, hw, hh;
};

static bool scr_box(Work* wk, u32 no, ScrBox* out)
{
    const HitBox* b = hit_box_get(wk, no);
    if (!b) return false;
    const f32 sx = wk->scale[0] * UNIT_X, sy = wk->scale[1] * UNIT_Y;
    const f32 dx = b->x * sx;
    out->x = wk->pos[0] + (wk->facing ? -dx : dx);
    out->y = wk->pos[1] - b->y * sy;
    out->hw = b->hw * sx;
    out->hh = b->hh * sy;
    return true;
}

/* Edges touching count; a box of no width or height never touches. */
s32 box_ck(Work* a, Work* b, u32 na, u32 nb)
{
    ScrBox p, q;
    if (!scr_box(a, na, &p) || !scr_box(b, nb, &q)) return 0;
    if (p.hw == 0 || p.hh == 0 || q.hw == 0 || q.hh == 0) return 0;
    return std::fabs(p.x - q.x) <= p.hw + q.hw && std::fabs(p.y - q.y) <= p.hh + q.hh;
}

s32 catch_box_ck(Work* a, Work* b, u32 na, u32 nb)
{
    return box_ck(a, b, na, nb);
}

/* Strict overlap of an attack box with a body box; the depth is the vertical overlap. */
static bool hit_box_ck(const ScrBox& at, const ScrBox& q, f32* depth)
{
    const f32 sh = at.hh + q.hh, dy = std::fabs(at.y - q.y);
    if (!(std::fabs(at.x - q.x) < at.hw + q.hw) || !(dy < sh)) return false;
    *depth = sh - dy;
    return true;
}

/* ---- the registry ------------------------------------------------------------------- */

void hit_work_init()
{
    std::memset(hit_work_cnt, 0, sizeof hit_work_cnt);
}

void hit_work_set(Work* wk)
{
    if (vs_sys_work.freeze) return;
    const u8 s = wk->side & 1;
    if (hit_work_cnt[s] >= HIT_SIDE_MAX) return;
    hit_work_w[s][hit_work_cnt[s]++] = wk;
    wk->struck = 0;
}

void hit_work_next()
{
    hit_work_cnt[2] = hit_work_cnt[0];
    hit_work_cnt[3] = hit_work_cnt[1];
    hit_work_cnt[0] = hit_work_cnt[1] = 0;
}

/* ---- the attack check --------------------------------------------------------------- */

static void hit_data_set(Work* a, Work* t, HitWork* ha, HitWork* ht)
{
    const AttackRecord* r = hit_atck_get(a, a->atck_no);
    if (!(a->hit_class[0] & HIT_CLASS_NO_COPY)) {
        a->atck_rec = reinterpret_cast<const u8*>(r);
        if (r) a->catch_cnt = r->hit_stop;
        if (a->hit_class[0] & HIT_CLASS_OWNER) {
            PlayerWork* o = hit_owner(a);
            if (static_cast<Work*>(o) != a) {
                o->hit_flag = a->hit_flag;
                hit_w(o)->hit_wk = t;
            }
        }
    }
    if (!(t->hit_class[1] & HIT_CLASS_NO_COPY)) {
        t->atck_rec = reinterpret_cast<const u8*>(r);
        hit_dm_stop_set(t, r);
        ht->dm_pl = hit_owner(a);
        ht->dm_atck_no = a->atck_no;
        if (t->hit_class[1] & HIT_CLASS_OWNER) {
            PlayerWork* o = hit_owner(t);
            if (static_cast<Work*>(o) != t) {
                o->struck = t->struck;
                hit_w(o)->dm_wk = a;
            }
        }
    }
    (void)ha;
}

/* The frame's check tests every attacker of a side against every work of the other: up to
   94 x 94 pairs, each with up to eight box tests. The boxes cannot move while it runs (only
   the result, hit and hit-stop bytes change), so each registered work's boxes are placed in
   screen units once, with the bounds of its attack and of its body boxes; a pair whose
   bounds are apart is passed over before anything else is looked at. */
struct HitPlaced {
    ScrBox at[2], body[4];
    f32 at_lo[2], at_hi[2]; /* bounds of the attack boxes, x and y; lo > hi when none */
    u8 at_ok;               /* bit k: attack box k+1 is placed */
    u8 body_ok;             /* bit i: body box i+1 may be hit */
};
struct HitBounds { /* the body boxes' bounds of one side, side by side for the pair loop */
    f32 lo_x[HIT_SIDE_MAX], hi_x[HIT_SIDE_MAX], lo_y[HIT_SIDE_MAX], hi_y[HIT_SIDE_MAX];
};
GAME_VAR HitPlaced hit_placed[2][HIT_SIDE_MAX];
GAME_VAR HitBounds hit_bounds[2];

/* Bounds widened a little past the boxes so that float rounding can never make them miss
   a pair the exact test takes. */
static void bound_add(f32* lo_x, f32* hi_x, f32* lo_y, f32* hi_y, const ScrBox& b)
{
    const f32 hw = std::fabs(b.hw), hh = std::fabs(b.hh);
    const f32 ex = 1.0f + (std::fabs(b.x) + hw) * 1e-5f;
    const f32 ey = 1.0f + (std::fabs(b.y) + hh) * 1e-5f;
    *lo_x = std::min(*lo_x, b.x - hw - ex);
    *hi_x = std::max(*hi_x, b.x + hw + ex);
    *lo_y = std::min(*lo_y, b.y - hh - ey);
    *hi_y = std::max(*hi_y, b.y + hh + ey);
}

/* Attack box 1 when its box number is not 0 (whatever its top bits), box 2 when positive
   (bit 15 makes it a grab box); a number past the box table places nothing. */
static void place_atck(HitPlaced& c, Work* a)
{
    c.at_ok = 0;
    c.at_lo[0] = c.at_lo[1] = 1e30f;
    c.at_hi[0] = c.at_hi[1] = -1e30f;
    const HitBoxSet* as = hit_set_of(a);
    if (!as || !a->hit_class[0]) return;
    const s16 ab[2] = {as->atck1, as->atck2};
    for (s32 k = 0; k < 2; k++) {
        if ((k ? ab[k] <= 0 : !(ab[k] & HIT_BOX_NO)) || !scr_box(a, ab[k], &c.at[k])) continue;
        c.at_ok |= (u8)(1 << k);
        bound_add(&c.at_lo[0], &c.at_hi[0], &c.at_lo[1], &c.at_hi[1], c.at[k]);
    }
}

/* The four body boxes; one of no width or height is never hit. */
static void place_body(HitPlaced& c, HitBounds& bd, s32 j, Work* t)
{
    c.body_ok = 0;
    bd.lo_x[j] = bd.lo_y[j] = 1e30f;
    bd.hi_x[j] = bd.hi_y[j] = -1e30f;
    const HitBoxSet* ts = hit_set_of(t);
    if (!ts || !t->hit_class[1]) return;
    for (s32 i = 0; i < 4; i++) {
        ScrBox& b = c.body[i];
        if (!(ts->body[i] & HIT_BOX_NO) || !scr_box(t, ts->body[i], &b) || b.hw == 0 || b.hh == 0)
            continue;
        c.body_ok |= (u8)(1 << i);
        bound_add(&bd.lo_x[j], &bd.hi_x[j], &bd.lo_y[j], &bd.hi_y[j], b);
    }
}

static void hit_place_all()
{
    for (s32 s = 0; s < 2; s++)
        for (s32 i = 0; i < hit_work_cnt[s]; i++) {
            place_atck(hit_placed[s][i], hit_work_w[s][i]);
            place_body(hit_placed[s][i], hit_bounds[s], i, hit_work_w[s][i]);
        }
}

/* The attack boxes of a against the four body boxes of t; the deepest body box is hit (an
   earlier slot wins a tie). Attack box 2 is tried only when box 1 touched nothing. */
static bool hit_ck_work(Work* a, Work* t, const HitPlaced& ca, const HitPlaced& ct)
{
    for (s32 k = 0; k < 2; k++) {
        if (!(ca.at_ok & (1 << k))) continue;
        const ScrBox& at = ca.at[k];
        f32 depth[4] = {};
        s32 best = -1;
        for (s32 i = 0; i < 4; i++) {
            if (!(ct.body_ok & (1 << i)) || !hit_box_ck(at, ct.body[i], &depth[i])) continue;
            if (best < 0 || depth[i] > depth[best]) best = i;
        }
        if (best < 0) continue;
        HitWork* ha = hit_w(a);
        HitWork* ht = hit_w(t);
        if (!ha || !ht) return false;
        const HitBoxSet* as = hit_set_of(a);
        const HitBoxSet* ts = hit_set_of(t);
        ha->atck_box = (k ? as->atck2 : as->atck1) & HIT_BOX_NO;
        ha->hit_wk = t;
        ht->dm_wk = a;
        a->hit_flag |= HIT_RES_HIT | (t->hit_class[1] & 0x06);
        t->struck = (u8)(best + 1);
        ht->body_box = ts->body[best] & HIT_BOX_NO;
        hit_data_set(a, t, ha, ht);
        return true;
    }
    return false;
}

static void hit_ck_side(s32 s)
{
    const s32 o = s ^ 1;
    const HitBounds& bd = hit_bounds[o];
    for (s32 i = hit_work_cnt[s] - 1; i >= 0; i--) {
        Work* a = hit_work_w[s][i];
        const HitPlaced& ca = hit_placed[s][i];
        if (!ca.at_ok || a->hit_flag || !a->hit_class[0]) continue;
        const f32 lx = ca.at_lo[0], hx = ca.at_hi[0], ly = ca.at_lo[1], hy = ca.at_hi[1];
        for (s32 j = hit_work_cnt[o] - 1; j >= 0; j--) {
            if (!(lx < bd.hi_x[j] && bd.lo_x[j] < hx && ly < bd.hi_y[j] && bd.lo_y[j] < hy))
                continue;
            Work* t = hit_work_w[o][j];
            if (t->struck || !t->hit_class[1]) continue;
            if (hit_ng_tbl[((a->hit_class[0] >> 1) & 3) * 4 + ((t->hit_class[1] >> 1) & 3)])
                continue;
            hit_ck_work(a, t, ca, hit_placed[o][j]);
        }
    }
}

/* ---- the hand-over of fighter hits ------------------------------------------------- */

void pl_hit_ck()
{
    if (vs_sys_work.state < 4) return;
    for (PlayerWork& p : pl_work) {
        if (!p.be_flag || !p.struck) continue;
        HitWork* h = hit_w(&p);
        Work* a = h->dm_wk;
        if (!a) continue;
        if (a->hit_class[0] & 0x20) {
            p.struck |= HIT_RECV_MARK;
            continue;
        }
        PlayerWork* at = hit_owner(a);
        h->dm_atck_no = a->atck_no;
        h->dm_pl = at;
        p.at_pl = at;
        h->face_at = at->face;
        h->face_own = p.face;
        pl_damage(&p);
    }
}

/* ---- the parry ------------------------------------------------------------------------ */

static void push_ck(PlayerWork* a, PlayerWork* b)
{
    HitWork* ha = hit_w(a);
    const HitBoxSet* as = hit_set_of(a);
    const HitBoxSet* bs = hit_set_of(b);
    if (!a->be_flag || !(ha->flag2 & HIT_FLAG2_PARRY) || !as || as->atck2 > 0) return;
    if (!b->be_flag || !bs) return;
    const u32 pb = as->atck2 & HIT_BOX_NO;
    HitWork* hb = hit_w(b);
    bool touch = false;
    for (s16 box : {bs->atck1, bs->atck2}) {
        if (box <= 0) continue;
        hb->atck_box = box & HIT_BOX_NO;
        if (box_ck(a, b, pb, box)) {
            touch = true;
            break;
        }
    }
    if (!touch) return;
    a->catch_cnt = 10;
    b->catch_cnt = 11;
    a->hit_class[1] = 0;
    a->strike_safe = 8;
    ha->flag2 &= 0x7F;
    ha->body_box = (u16)pb;
    clash_mark_set(a, b);
}

void push_ck_all()
{
    for (s32 s = 0; s < 2; s++)
        for (s32 i = 0; i < 3; i++)
            for (s32 j = 0; j < 3; j++) {
                PlayerWork* a = vs_sys_work.team[s * 3 + i];
                PlayerWork* b = vs_sys_work.team[(s ^ 1) * 3 + j];
                if (a && b) push_ck(a, b);
            }
}

/* ---- throw positions ------------------------------------------------------------ */

const CatchPos* catch_pos_get(PlayerWork* p, u32 victim_chr, u32 no)
{
    const u32 t = p->throw_tbl.addr();
    if (!t) return nullptr;
    if (no >= PLDAT_THROW_SIZE / sizeof(CatchPos)) {
        /* A byte past the victim's 128 entries would read the next victim's block. */
        data_fault("hit: a throw-position byte past the victim's entries", data_block(t).start);
        return nullptr;
    }
    return reinterpret_cast<const CatchPos*>(
        tbl_rec(t, victim_chr * (PLDAT_THROW_SIZE / sizeof(CatchPos)) + no, sizeof(CatchPos),
                "hit: a throw position past the throw-position table"));
}

/* ---- throw placement ---------------------------------------------------------------- */

/* The victim's draw order against its holder: behind (order <= 0) or in front. */
static void catch_order_set(Work* hold, Work* v, s8 order)
{
    if (order <= 0 ? v->prio_bucket > hold->prio_bucket : v->prio_bucket < hold->prio_bucket)
        std::swap(v->prio_bucket, hold->prio_bucket);
}

/* The pose, mirror and rotation of an entry on the victim; a new pose restarts its
   animation. */
static void catch_pose_set(const Work* t, PlayerWork* v, const CatchPos* e)
{
    v->facing = (s16)((e->flip & 1) ^ (t->facing ? 1 : 0));
    v->rot[2] = (e->rot * 256 + t->rot[2]) & 0xFFFF;
    if (e->pose != v->caught_pose) {
        v->caught_pose = e->pose;
        pl_char_set(v, 16, e->pose);
    }
    pl_rot_ofs_set(v);
}

/* The thrower's entry for this victim at its current frame's throw-position byte. */
static const CatchPos* catch_entry(PlayerWork* t, PlayerWork* v)
{
    return catch_pos_get(t, v->kind, (u8)t->frame.hold[0]);
}

static f32 catch_dx(PlayerWork* t, const CatchPos* e)
{
    const f32 dx = e->x * UNIT_X;
    return t->facing ? -dx : dx;
}

void catch_pos_set(PlayerWork* t, PlayerWork* v)
{
    const CatchPos* e = catch_entry(t, v);
    if (!e) return;
    const f32 dx = catch_dx(t, e);
    v->pos[0] = t->pos[0] + dx;
    pl_wall_ck(v);
    if (v->wall_hit) t->pos[0] = v->pos[0] - dx; /* the edge holds the victim: the thrower moves */
    v->pos[1] = t->pos[1] + e->y * UNIT_Y;
    catch_order_set(t, v, e->order);
    catch_pose_set(t, v, e);
}

void catch_pos_wk_set(Work* h, PlayerWork* v)
{
    Work* o = h->owner;
    if (!o || o < pl_work || o >= pl_work + PL_MAX) return;
    const CatchPos* e = catch_pos_get(static_cast<PlayerWork*>(o), v->kind, (u8)h->frame.hold[0]);
    if (!e) return;
    const f32 dx = e->x * UNIT_X;
    v->pos[0] = h->pos[0] + (h->facing ? -dx : dx);
    pl_wall_ck(v); /* the edge holds the victim; its wall_hit tells the holder */
    v->pos[1] = h->pos[1] + e->y * UNIT_Y;
    catch_order_set(h, v, e->order);
    catch_pose_set(h, v, e);
}

/* The holder placed against its victim by its owner's table at the holder's frame; a victim
   held at a screen edge takes the holder along. */
void catch_em_pos_wk_set(Work* h, PlayerWork* v)
{
    Work* o = h->owner;
    if (!o || o < pl_work || o >= pl_work + PL_MAX) return;
    const CatchPos* e = catch_pos_get(static_cast<PlayerWork*>(o), v->kind, (u8)h->frame.hold[0]);
    if (!e) return;
    const f32 dx = e->x * UNIT_X;
    const f32 sdx = h->facing ? -dx : dx;
    pl_wall_ck(v);
    h->pos[0] = v->pos[0] - sdx;
    h->pos[1] = v->pos[1] - e->y * UNIT_Y;
    catch_order_set(h, v, e->order);
    catch_pose_set(h, v, e);
}

/* The thrower placed against its victim by the same entry. */
static void catch_em_pos(PlayerWork* t, PlayerWork* v, bool wall)
{
    const CatchPos* e = catch_entry(t, v);
    if (!e) return;
    const f32 dx = catch_dx(t, e);
    t->pos[0] = v->pos[0] - dx;
    if (wall) {
        pl_wall_ck(t);
        if (t->wall_hit) v->pos[0] = t->pos[0] + dx;
    }
    t->pos[1] = v->pos[1] - e->y * UNIT_Y;
    catch_order_set(t, v, e->order);
    catch_pose_set(t, v, e);
}

void catch_em_pos_set0(PlayerWork* t, PlayerWork* v)
{
    catch_em_pos(t, v, false);
}

void catch_em_pos_set1(PlayerWork* t, PlayerWork* v)
{
    catch_em_pos(t, v, true);
}

/* The victim follows its thrower (the throw partner) with no edge checks; its bucket is the
   thrower's moved by the draw order. */
void caught_pos_set(PlayerWork* v)
{
    Work* kw = v->catch_partner;
    if (!kw || kw < pl_work || kw >= pl_work + PL_MAX) return;
    PlayerWork* t = static_cast<PlayerWork*>(kw);
    const CatchPos* e = catch_entry(t, v);
    if (!e) return;
    v->pos[0] = t->pos[0] + catch_dx(t, e);
    v->pos[1] = t->pos[1] + e->y * UNIT_Y;
    const s32 b = t->prio_bucket + e->order;
    v->prio_bucket = (s8)(b < 0 ? 0 : b > PRIO_MAX - 1 ? PRIO_MAX - 1 : b);
    catch_order_set(t, v, e->order);
    catch_pose_set(t, v, e);
}

/* n bytes at adrs inside the block of base, else null. */
static const u8* blk_rd(u32 base, u64 adrs, u32 n)
{
    if (!base) return nullptr;
    const DataBlock b = data_block(base);
    if (adrs < b.start || adrs + n > b.end) return nullptr;
    return CADDR(const u8, (u32)adrs);
}

static u32 le32(const u8* p)
{
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

/* The hit-box set of the first frame of the fighter's current animation, or null when the
   animation tables point outside their blocks. */
static const HitBoxSet* first_hit_set(PlayerWork* p)
{
    const u32 ad = p->anim_data.addr();
    const u8* set = blk_rd(ad, (u64)ad + p->anim_base + 4ull * p->anim_set, 4);
    if (!set) return nullptr;
    const u8* tbl = blk_rd(ad, (u64)ad + le32(set) + 4ull * p->anim_no, 4);
    if (!tbl) return nullptr;
    const u8* fr = blk_rd(ad, (u64)ad + le32(tbl), sizeof(CharFrame));
    if (!fr) return nullptr;
    u16 no;
    std::memcpy(&no, fr + offsetof(CharFrame, hit_no), 2);
    const u32 ht = p->hit_tbl.addr();
    return reinterpret_cast<const HitBoxSet*>(blk_rd(ht, (u64)ht + 16ull * no, 16));
}

void pl_rot_ofs_set(PlayerWork* v)
{
    v->spr_ofs[0] = v->spr_ofs[1] = 0;
    if (!(v->rot[2] & 0xFFFF)) return;
    if (const HitBoxSet* h = first_hit_set(v)) v->spr_ofs[1] = (s16)(-((h->catch2 & 0xFF) / 2));
}

/* ---- the impact burst of a throw ------------------------------------------------------ */

enum { SPARK_MODEL = 121, SPARK_LIFE = 30, SPARK_DISP = DF_TRANS | DF_ROT_X | DF_ROT_Y | DF_TRNSL };

void nage_spark_main(Work* wk)
{
    move_pos_spd(wk);
    const s32 spin = wk->lw[0];
    wk->rot[0] += spin;
    wk->rot[1] += spin / 2;
    wk->trnsl -= 1.0f / 60.0f;
    if (++wk->timer >= SPARK_LIFE) work_free(wk);
}

Work* nage_spark_set(const f32* pos, s32 kind)
{
    Work* wk = work_get(nullptr, 7, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->model = obj_model(obj_efky, SPARK_MODEL + kind);
    wk->disp_flags = SPARK_DISP;
    for (s32 i = 0; i < 3; i++) {
        wk->pos[i] = pos[i];
        wk->spd[i] = (f32)(nlRand() % 30 - 15);
        wk->acc[i] = -wk->spd[i] / 30.0f;
        wk->scale[i] = 1.0f;
    }
    wk->lw[0] = nlRand() % 65536;
    wk->trnsl = 1.0f;
    wk->routine = nage_spark_main;
    return wk;
}

void nage_seikou(const f32* pos)
{
    for (s32 r = 0; r < 5; r++)
        for (s32 k = 0; k < 3; k++) nage_spark_set(pos, k);
}

void nage_hit_set(PlayerWork* p, const f32* ofs)
{
    const f32 pos[3] = {p->facing ? p->pos[0] - ofs[0] : p->pos[0] + ofs[0], p->pos[1] + ofs[1],
                        p->pos[2]};
    nage_seikou(pos);
    nage_se_req(p);
}

/* ---- grabs ----------------------------------------------------------------------------- */

/* The opponent a grab may take: on point, with vitality, free to be hit and in normal fight
   mode, and the grab box over one of its throwable boxes. */
static PlayerWork* catch_ck(PlayerWork* p, PlayerWork* o)
{
    const HitBoxSet* ps = hit_set_of(p);
    const HitBoxSet* os = hit_set_of(o);
    if (!ps || !os || !o->be_flag || o->vital <= 0) return nullptr;
    if (o->char_bit & (7u << 0x18)) return nullptr; /* the final boss's forms */
    if (o->recover_time || !o->hit_class[1] || o->change || o->team_pos || o->juggle > 1)
        return nullptr;
    if (o->routine_no[1] != 0 || o->act == ACT_GUARD || o->act == ACT_AIR_GUARD) return nullptr;
    const u32 g = ps->atck2 & HIT_BOX_NO;
    if (os->catch1 & HIT_BOX_NO && box_ck(p, o, g, os->catch1)) return o;
    if (os->catch2 > 0 && box_ck(p, o, g, os->catch2)) return o;
    return nullptr;
}

static bool catch_stance_ck(PlayerWork* p, PlayerWork* o)
{
    if (o->posture == 3 || o->routine_no[1] == 2) return false;
    if (p->posture == 2) return o->posture == 2;
    return o->posture != 2 && o->pos[1] < o->floor_y + 32.142857f;
}

static PlayerWork* catch_pre_ck(PlayerWork* p)
{
    if (vs_sys_work.ctrl & 0x08 || vs_sys_work.state != 4 || p->catch_lock) return nullptr;
    const HitBoxSet* ps = hit_set_of(p);
    if (!ps || !(ps->atck2 & 0x8000)) return nullptr;
    return p->opp;
}

/* A throw tried on one of the final boss's forms, logged under ZELT_TRACE_RULES. */
static PlayerWork* boss_throw_log(const PlayerWork* o, PlayerWork* got)
{
    if (o->char_bit & (7u << 0x18) && host_trace_rules)
        host_log("rules: a throw on form %02X %s (frame %u)", o->kind,
                 got ? "takes" : "does not take", host_frame());
    return got;
}

PlayerWork* pl_catch_ck(PlayerWork* p)
{
    PlayerWork* o = catch_pre_ck(p);
    if (!o) return nullptr;
    return boss_throw_log(o, catch_stance_ck(p, o) ? catch_ck(p, o) : nullptr);
}

PlayerWork* pl_catch_ck2(PlayerWork* p)
{
    PlayerWork* o = catch_pre_ck(p);
    return o ? boss_throw_log(o, catch_ck(p, o)) : nullptr;
}

void hit_ck0()
{
    std::memset(tbl_cache, 0, sizeof tbl_cache);
    tbl_cache_on = 1;
    push_ck_all();
    if (!vs_sys_work.freeze) {
        hit_place_all();
        hit_ck_side(0);
        hit_ck_side(1);
    }
    tbl_cache_on = 0;
    if (!vs_sys_work.freeze) pl_hit_ck();
    hit_work_next();
}

} // namespace GAME_NS
