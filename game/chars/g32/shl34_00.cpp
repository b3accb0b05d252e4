/* Character 0x34's extending arm: a fist that flies out on a chain of six links and comes
   back, as a punch (kinds 0-5: the ground's three strengths, then the air's) or carrying the
   fighter the throw holds. The fist keeps its links by index and lays out as many as its
   reach covers, never more than it made; a link ends once its fist is gone. The fist reports
   the arm back in the owner's fist_back. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl34.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl34 {
enum { MODE_PUNCH = 0, MODE_CATCH = 1 };
enum { LINK_ANY = 0xFF };

/* The fist's words. */
struct FistWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 kind;
    /*0x05*/ u8 mode;
    /*0x06*/ u8 n;    /* links laid out after the first */
    /*0x07*/ u8 made; /* links made */
    /*0x08*/ u8 lv;   /* the reach's row: 0 down, 1 level, 2 up */
    /*0x09*/ u8 edge; /* the carried fighter met a screen edge when last placed */
    /*0x0A*/ u8 pad[2];
    /*0x0C*/ f32 ext; /* the extension toward the facing side */
    /*0x10*/ f32 base[2];
};
static_assert(sizeof(FistWords) == 24);
/* A link's words. */
struct LinkWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 index; /* 0 next to the owner */
    /*0x05*/ u8 mode;
    /*0x06*/ u8 pad[2];
    /*0x08*/ ChrLink fist;
};
static_assert(sizeof(LinkWords) == 16);
/* The fist's links by index, over its ext words. */
struct FistLinks { /* 48 bytes */
    ChrLink link[FIST_LINKS];
};
static_assert(sizeof(FistLinks) == 48);

/* By kind: the start offset and the chain base (design units), the outward and return
   speeds with their accelerations (design units a frame), the fist's and link's animations
   and the punch's attack. */
struct FistRow {
    f32 fist[2];
    f32 out_spd, out_acc;
    f32 back_spd, back_acc;
    f32 link[2];
    u8 fist_no, link_no, atck;
};
static const FistRow fist_tbl[6] = {
    {{105.0f, 68.0f}, 10.0f, 0.375f, 14.0f, 0.5f, {96.0f, 73.0f}, 9, 8, 49},        /* 0 */
    {{130.0f, 94.0f}, 14.0f, 0.5f, 10.0f, 0.375f, {123.0f, 95.0f}, 5, 4, 48},       /* 1 */
    {{120.0f, 124.0f}, 10.0f, 0.375f, 10.0f, 0.375f, {115.0f, 122.0f}, 13, 12, 46}, /* 2 */
    {{91.0f, 86.0f}, 10.0f, 0.375f, 14.0f, 0.5f, {87.0f, 90.0f}, 9, 8, 51},         /* 3 */
    {{97.0f, 105.0f}, 14.0f, 0.5f, 10.0f, 0.375f, {92.0f, 106.0f}, 5, 4, 50},       /* 4 */
    {{93.0f, 129.0f}, 10.0f, 0.375f, 10.0f, 0.375f, {87.0f, 127.0f}, 13, 12, 47},   /* 5 */
};
/* By the owner's strength: the link step and the rise a link, design units. */
static const s16 shl34_00_reach_tbl[3][2] = {{56, -23}, {63, 0}, {56, 23}};
/* The within-step offsets of the upward arm, 1/256 design units; the downward arm's are the
   same negated. */
static const s16 arc_up_tbl[64] = {
    0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  7,  7,  8,  8,
    8,  9,  10, 10, 10, 11, 11, 11, 12, 12, 13, 14, 14, 14, 15, 15, 16, 16, 16, 17, 17, 18,
    18, 18, 19, 20, 20, 20, 21, 21, 21, 22, 22, 23, 23, 23, 24, 25, 25, 26, 27, 27,
};
static constexpr f32 ARM_MARGIN = 64.0f;

static FistWords* fist_w(Work* wk)
{
    return chr_lw<FistWords>(wk);
}
static FistLinks* fist_links(Work* wk)
{
    return chr_ext<FistLinks>(wk);
}
static f32 sgn(const Work* wk)
{
    return wk->facing ? 1.0f : -1.0f;
}

/* The arm back (or cut off): the owner's fist_back. */
static void arm_done(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOCAL_FIST_BACK)) *b = 1;
}
static void fist_end(Work* wk)
{
    arm_done(wk);
    chr_obj_end(wk);
}

/* The chain: links 5 down to 0, each placed right after the fist, so that in list order they
   run 0 to 5. 1 when the last one was made. */
static s32 shl34_00_trail_set(Work* wk)
{
    FistWords* f = fist_w(wk);
    FistLinks* l = fist_links(wk);
    Work* last = nullptr;
    for (int i = FIST_LINKS - 1; i >= 0; i--) {
        l->link[i] = ChrLink{};
        last = chr_obj_set(wk->owner, wk, 1, 2, shl34_00_main, OBJ_FIST, 1);
        if (!last) continue;
        LinkWords* k = chr_lw<LinkWords>(last);
        k->index = static_cast<u8>(i);
        k->mode = f->mode;
        chr_link_set(&k->fist, wk);
        chr_link_set(&l->link[i], last);
        f->made++;
    }
    return last != nullptr;
}

static Work* fist_set(PlayerWork* p, s32 kind, u8 mode)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl34_00_main, OBJ_FIST, 0);
    if (!wk) return nullptr;
    FistWords* f = fist_w(wk);
    f->kind = static_cast<u8>(kind >= 0 && kind < 6 ? kind : 0);
    f->mode = mode;
    f->lv = p->sw_lv <= 2 ? p->sw_lv : 0;
    f->n = f->made = f->edge = 0;
    f->ext = 0.0f;
    /* The links come with the fist, so that a fist whose chain the pool cannot hold is never
       shown. */
    if (!shl34_00_trail_set(wk)) {
        for (const ChrLink& k : fist_links(wk)->link)
            if (Work* lk = chr_link_get(&k)) chr_obj_end(lk);
        fist_end(wk);
        return nullptr;
    }
    return wk;
}
Work* shl34_00_set(PlayerWork* p, s32 kind)
{
    return fist_set(p, kind, MODE_PUNCH);
}
Work* shl34_00_set_1(PlayerWork* p, s32 kind)
{
    return fist_set(p, kind, MODE_CATCH);
}

static void link_init(Work* wk)
{
    LinkWords* k = chr_lw<LinkWords>(wk);
    Work* fist = chr_link_get(&k->fist);
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->facing = wk->owner->facing;
    wk->sort_key = static_cast<s8>((fist ? fist->sort_key : -2) + 1);
    const u8 kind = fist ? fist_w(fist)->kind : 0;
    pl_char_set(wk, PL34_SET_SPEC, CHR_ROW(fist_tbl, kind).link_no);
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}

static void fist_init(Work* wk)
{
    FistWords* f = fist_w(wk);
    const Work* o = wk->owner;
    const FistRow& r = CHR_ROW(fist_tbl, f->kind);
    chr_obj_init(wk);
    wk->facing = o->facing;
    wk->prio_bucket = o->prio_bucket;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    f->base[0] = sgn(wk) * r.fist[0] * (5.0f / 3.0f);
    f->base[1] = r.fist[1] * (15.0f / 7.0f);
    wk->spd[0] = sgn(wk) * r.out_spd * (5.0f / 3.0f);
    wk->acc[0] = sgn(wk) * r.out_acc * (5.0f / 3.0f);
    wk->pos[0] = o->pos[0] + f->base[0];
    wk->pos[1] = o->pos[1] + f->base[1];
    wk->sort_key = -2;
    pl_char_set(wk, PL34_SET_SPEC, r.fist_no);
    if (f->mode == MODE_PUNCH) {
        const PlayerWork* p = chr_owner(wk);
        u8 atck = r.atck;
        if (f->kind == 0 && p && p->team_move == 3) atck = 48;
        wk->hit_class[0] = 0x44;
        wk->hit_class[1] = 0x01;
        chr_arm(wk, atck);
        hit_work_set(wk);
    }
}

/* The chain's base from the owner, and a link's step. */
static void chain_base(Work* wk, f32* b)
{
    const FistRow& r = CHR_ROW(fist_tbl, fist_w(wk)->kind);
    b[0] = sgn(wk) * r.link[0] * (5.0f / 3.0f);
    b[1] = r.link[1] * (15.0f / 7.0f);
}

/* Lays the chain out from the owner to the fist; the links past the fist's reach stay as
   they are. */
static void arm_step(Work* wk)
{
    FistWords* f = fist_w(wk);
    const Work* o = wk->owner;
    if (f->mode == MODE_PUNCH) hit_work_set(wk);
    pl_char_move(wk);
    wk->disp_on = static_cast<u8>(scr_in_y_ck(wk) != 0);
    f32 b[2];
    chain_base(wk, b);
    const f32 a = (wk->pos[0] - o->pos[0] - b[0]) * sgn(wk);
    if (a < 0.0f) return;
    const s16* reach = shl34_00_reach_tbl[f->lv];
    const s32 d = static_cast<s32>(a * 3.0f / 5.0f);
    const s32 e = reach[0];
    s32 n = d / e;
    if (n > f->made - 1) n = f->made - 1;
    if (n < 0) n = 0;
    f->n = static_cast<u8>(n);
    if (f->lv != 1) {
        const s32 arc = arc_up_tbl[(d % e) & 63] * (f->lv == 0 ? -1 : 1);
        wk->pos[1] = o->pos[1] + f->base[1] +
                     (static_cast<f32>(reach[1] * n) + static_cast<f32>(arc)) * (15.0f / 7.0f);
    }
    if (f->mode == MODE_CATCH && wk->routine_no[1] == 0) {
        PlayerWork* v = chr_victim(o);
        if (v && !v->wall_hit && v->vital > 0) {
            catch_pos_wk_set(wk, v);
            /* The fighter's own step clears its edge bits before the fist's next frame. */
            f->edge = v->wall_hit != 0;
        }
    }
    Work* first = chr_link_get(&fist_links(wk)->link[0]);
    f32 at[2] = {o->pos[0] + b[0], o->pos[1] + b[1]};
    if (first) {
        first->pos[0] = at[0];
        first->pos[1] = at[1];
        pl_char_move(first);
    }
    const f32 step[2] = {sgn(wk) * reach[0] * (5.0f / 3.0f), reach[1] * (15.0f / 7.0f)};
    for (s32 i = 1; i <= n; i++) {
        Work* lk = chr_link_get(&fist_links(wk)->link[i]);
        at[0] += step[0];
        at[1] += step[1];
        if (!lk) continue;
        lk->pos[0] = at[0];
        lk->pos[1] = at[1];
        if (first && lk->frame.flag != first->frame.flag)
            chr_char_set2(lk, PL34_SET_SPEC, lk->anim_no, first->frame.flag);
    }
}

static void extend(Work* wk)
{
    wk->spd[0] += wk->acc[0];
    fist_w(wk)->ext += wk->spd[0];
}
static void follow(Work* wk)
{
    const FistWords* f = fist_w(wk);
    wk->pos[0] = wk->owner->pos[0] + f->base[0] + f->ext;
    wk->pos[1] = wk->owner->pos[1] + f->base[1];
    arm_step(wk);
}

/* Near a screen edge, or below the owner's floor (with a quake): the fist turns. */
static s32 shl34_00_scr_ck(Work* wk)
{
    if (wk->pos[0] < scr_work.left + ARM_MARGIN || wk->pos[0] > scr_work.right - ARM_MARGIN)
        return 1;
    const PlayerWork* o = chr_owner(wk);
    if (!o || !(o->floor_y > wk->pos[1] - 34.285713f)) return 0;
    scr_quake_set(1);
    pl_se_req(wk->owner, 48);
    return 1;
}

static void turn_set(Work* wk)
{
    wk->timer = 3;
    wk->routine_no[1] = 1;
}

static void fist_fly(Work* wk)
{
    FistWords* f = fist_w(wk);
    PlayerWork* o = chr_owner(wk);
    if (f->mode == MODE_CATCH) {
        PlayerWork* v = o ? chr_victim(o) : nullptr;
        if (v && (v->wall_hit || f->edge)) {
            f->edge = 0;
            turn_set(wk);
            chr_let_go(o, v, 1, PL34_ATCK_RELEASE);
            o->atck_no = PL34_ATCK_RELEASE;
            const f32 at[3] = {v->pos[0], wk->pos[1], v->pos[2]};
            burst_set(v, at, 1, 0x89);
            pl_se_req(wk, 73);
        } else {
            extend(wk);
        }
        follow(wk);
        return;
    }
    extend(wk);
    if (wk->hit_flag) {
        turn_set(wk);
        const HitWork* h = hit_w(wk);
        const Work* t = h ? h->hit_wk.get() : nullptr;
        if (t && t->list_no == 0) {
            scr_quake_set(1);
            pl_se_req(wk->owner, 48);
        }
    } else if (shl34_00_scr_ck(wk) || (o && (o->sw_mnew & C_P) && (o->sw_mnow & C_B))) {
        turn_set(wk);
    }
    follow(wk);
}
static void fist_turn(Work* wk)
{
    const FistWords* f = fist_w(wk);
    if (wk->timer-- == 0) {
        const FistRow& r = CHR_ROW(fist_tbl, f->kind);
        wk->spd[0] = -sgn(wk) * r.back_spd * (5.0f / 3.0f);
        wk->acc[0] = -sgn(wk) * r.back_acc * (5.0f / 3.0f);
        if (f->mode == MODE_PUNCH) wk->hit_class[0] = 0;
        wk->routine_no[1] = 2;
    }
    follow(wk);
}
static void fist_back(Work* wk)
{
    FistWords* f = fist_w(wk);
    const Work* o = wk->owner;
    f32 b[2];
    chain_base(wk, b);
    const f32 home = o->pos[0] + b[0];
    const f32 next = o->pos[0] + f->base[0] + f->ext + wk->spd[0] + wk->acc[0];
    if ((next - home) * sgn(wk) > 0.0f) {
        extend(wk);
        follow(wk);
        return;
    }
    wk->pos[0] = home;
    wk->pos[1] = o->pos[1] + f->base[1];
    f->ext = 0.0f;
    if (f->mode == MODE_PUNCH) wk->hit_class[0] = 0;
    wk->timer = 3;
    arm_done(wk);
    wk->routine_no[1] = 3;
    arm_step(wk);
}
static void fist_wait(Work* wk)
{
    if (wk->timer > 0) {
        wk->timer--;
        follow(wk);
        return;
    }
    chr_obj_end(wk);
}
static WorkFn* const fist_jmp[] = {fist_fly, fist_turn, fist_back, fist_wait};

/* The owner's move the arm belongs to: the rocket for a punch, the throw for the catch. */
static bool owner_on(const Work* wk, u8 mode)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    if (!o) return false;
    if (mode == MODE_PUNCH) return o->routine_no[1] == 0 && o->act == ACT_SPECIAL;
    return o->routine_no[1] == 1 && o->act == ACT_CATCH;
}

static void fist_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!owner_on(wk, fist_w(wk)->mode)) {
        fist_end(wk);
        return;
    }
    CHR_PICK(fist_jmp, wk->routine_no[1], fist_end)(wk);
}

static void link_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    LinkWords* k = chr_lw<LinkWords>(wk);
    Work* fist = chr_link_get(&k->fist);
    if (!fist || chr_obj_ended(fist) || fist->routine_no[0] != 1) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = wk->owner->prio_bucket;
    if (k->index > fist_w(fist)->n) return;
    wk->disp_on = static_cast<u8>(scr_in_y_ck(wk) != 0);
}

void shl34_00_main(Work* wk)
{
    const bool link = wk->param == 1;
    switch (wk->routine_no[0]) {
    case 0:
        if (link)
            link_init(wk);
        else
            fist_init(wk);
        return;
    case 1:
        if (link)
            link_move(wk);
        else
            fist_move(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl34 */
} /* namespace GAME_NS */
