/* Character 0x38's chain whip: a head and seven links that follow the fighter's arm pose
   frame by frame during the sword hyper (the pose is the fighter's frame action flag, 0-17),
   hit while the swing is on, and push down the opponent they hit. The head holds its links
   by link, and ends them, whatever the list holds by then. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl38.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cmath>

namespace GAME_NS {
namespace pl38 {
enum { LINKS = 7, CHAIN_FREE_MIN = 8 };
enum { C_HEAD = 0, C_LINK = 1 };
enum { H_START, H_SWING, H_VANISH };

static constexpr f32 KX = 5.0f / 3.0f, KY = 15.0f / 7.0f;

/* The head's words, and its links over ext (links 6 down to 1; link 0 in the words). */
struct HeadWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 active; /* the swing is on: the parts hit */
    /*0x05*/ u8 pad[3];
    /*0x08*/ ChrLink last; /* link 0 */
    /*0x10*/ f32 ofs[2];   /* unused: the offset is kept in spd */
};
static_assert(sizeof(HeadWords) == 24);
struct HeadExt { /* 48 bytes */
    /*0x00*/ ChrLink link[LINKS - 1];
};
static_assert(sizeof(HeadExt) == 48);
/* A link's words. */
struct LinkWords { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink head;
    /*0x0C*/ s16 index; /* 6 next to the head, 0 the tail's end */
    /*0x0E*/ u8 pad[2];
    /*0x10*/ ChrLink before; /* the part before it in the chain */
};
static_assert(sizeof(LinkWords) == 24);

/* By pose 0-17, design units: the head's offset from the fighter, link 6's, the others'. */
static const s16 shl38_02_spd_tbl[18][2] = {
    {8, 160},   {8, 160},   {8, 160},    {8, 160},   {-10, 169}, {-10, 169},
    {-58, 152}, {-74, 124}, {-100, 116}, {-125, 89}, {-122, 93}, {-125, 64},
    {-123, 14}, {0, 0},     {0, 0},      {0, 0},     {0, 0},     {0, 0},
};
static const s16 shl38_02_head_tbl[18][2] = {
    {0, 144},   {0, 144},   {0, 144},    {0, 144},   {0, 144},   {-26, 151},
    {-60, 132}, {-78, 120}, {-103, 104}, {-122, 72}, {-138, 58}, {-141, 33},
    {-144, 0},  {-352, 24}, {-352, 24},  {-352, 24}, {-352, 24}, {-352, 24},
};
static const s16 shl38_02_tail_tbl[18][2] = {
    {0, 96},   {0, 96},   {0, 96},   {0, 96},  {0, 96},  {-16, 95}, {-39, 88}, {-51, 76}, {-67, 67},
    {-81, 49}, {-89, 36}, {-93, 21}, {-96, 0}, {-96, 0}, {-96, 0},  {-96, 0},  {-96, 0},  {-96, 0},
};
/* A further shift in screen units, by pose. */
static const s8 shl38_02_ofs_tbl[18][2] = {
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {1, -1}, {1, -1}, {1, -1}, {1, -1},
    {1, -1}, {1, -1}, {1, -1}, {1, 0},  {1, 0},  {1, 0},  {1, 0},  {1, 0},  {1, 0},
};
/* Push flags by pose: bit 1 pushes the victim down. */
static const u8 shl38_02_push_tbl[18] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0};

static HeadWords* hw(Work* wk)
{
    return chr_lw<HeadWords>(wk);
}
static LinkWords* lkw(Work* wk)
{
    return chr_lw<LinkWords>(wk);
}
static f32 fx(const Work* w, f32 x)
{
    return w->facing ? -x : x;
}

Work* shl38_02_spd_set(Work* wk)
{
    /* A pose past the table keeps the offset it has. */
    if (const auto* r = CHR_ROW_OR_NONE(shl38_02_spd_tbl, wk->dir)) {
        wk->spd[0] = fx(wk, (*r)[0] * KX);
        wk->spd[1] = (*r)[1] * KY;
    }
    return wk;
}

Work* Shl38_02_set(PlayerWork* p)
{
    if (work_rest_cnt < CHAIN_FREE_MIN) return nullptr;
    Work* head = chr_obj_set(p, nullptr, 2, 0, shl38_02_main, OBJ_CHAIN, C_HEAD);
    if (!head) return nullptr;
    head->param2 = 0;
    head->dir = 0xFF;
    hw(head)->active = 0;
    HeadExt* e = chr_ext<HeadExt>(head);
    *e = HeadExt{};
    Work* before = head;
    for (s16 i = LINKS - 1; i >= 0; i--) {
        Work* l = chr_obj_set(p, before, 2, 2, shl38_02_main, OBJ_CHAIN, C_LINK);
        if (!l) break;
        LinkWords* w = lkw(l);
        chr_link_set(&w->head, head);
        chr_link_set(&w->before, before);
        w->index = i;
        l->dir = 0xFF;
        l->disp_on = 0;
        if (i > 0)
            chr_link_set(&e->link[LINKS - 1 - i], l);
        else
            chr_link_set(&hw(head)->last, l);
        before = l;
    }
    return before;
}

/* The chain's end: every link the head still holds ends, the head too. */
static void chain_end(Work* head)
{
    HeadExt* e = chr_ext<HeadExt>(head);
    for (const ChrLink& k : e->link)
        if (Work* l = chr_link_get(&k)) l->routine_no[0] = 1;
    if (Work* l = chr_link_get(&hw(head)->last)) l->routine_no[0] = 1;
    pl_se_req(head, 58);
    chr_obj_end(head);
}

static void head_place(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0] + wk->spd[0];
    wk->pos[1] = wk->owner->pos[1] + wk->spd[1];
}
/* A frame that names an attack arms it; a team super's member swings the lighter one. */
static void head_arm(Work* wk)
{
    u8 a = wk->frame.trigger;
    if (!a) return;
    const PlayerWork* o = chr_owner(wk);
    if (a == PL38_ATCK_CHAIN_SOLO && o && (o->team_move == 4 || o->team_move == 5))
        a = PL38_ATCK_CHAIN_TEAM;
    chr_arm(wk, a);
}
static bool owner_clean(const Work* wk)
{
    return !wk->owner->hit_flag;
}

static void head_init(Work* wk)
{
    chr_obj_init(wk);
    chr_arm(wk, PL38_ATCK_SWORD);
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0x42;
    wk->dir = 0xFF;
    wk->spd[0] = fx(wk, 8 * KX);
    wk->spd[1] = 160 * KY;
    head_place(wk);
    wk->sort_key = -1;
    pl_char_set(wk, PL38_SET_HYPER, PL38_HY_CHAIN);
    hit_work_set(wk);
    for (Work* l = wk->next; l; l = l->next) {
        if (l->routine.get() != shl38_02_main || l->param != C_LINK) break;
        if (chr_link_get(&lkw(l)->head) != wk) break;
        ChrObjWords keep = lkw(l)->kit;
        chr_obj_init(l);
        lkw(l)->kit = keep;
        l->routine_no[0] = 0;
        l->disp_on = 0;
        l->hit_class[0] = 0x43;
        l->hit_class[1] = 0x42;
        l->box_top = l->box_bottom = l->box_front = l->box_back = 64;
    }
    hw(wk)->active = 0;
    pl_se_req(wk, 72);
}

static void head_start(Work* wk)
{
    head_place(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->sort_key = -8;
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[1] = H_SWING;
        hw(wk)->active = 1;
        if (wk->owner->frame.time > 2) wk->owner->frame.time = 2;
        wk->dir = 0;
        wk->spd[0] = fx(wk, 8 * KX);
        wk->spd[1] = 160 * KY;
        chr_char_set2(wk, PL38_SET_HYPER, PL38_HY_CHAIN_SWING, 0);
        head_arm(wk);
    }
    hit_work_set(wk);
}
static void head_vanish(Work* wk)
{
    head_place(wk);
    if (pl_char_move(wk) & 0x80) chain_end(wk);
}
static void head_swing(Work* wk)
{
    const u8 pose = wk->owner->frame.flag;
    if (pose & 0x80) {
        hw(wk)->active = 0;
        wk->routine_no[1] = H_VANISH;
        pl_char_set(wk, PL38_SET_HYPER, PL38_HY_CHAIN_END);
        head_vanish(wk);
        return;
    }
    /* A pose past the tables keeps the last one shown. */
    if (pose != wk->dir && pose < 18) {
        wk->dir = pose;
        chr_char_set2(wk, PL38_SET_HYPER, PL38_HY_CHAIN_SWING, pose);
        head_arm(wk);
        shl38_02_spd_set(wk);
    }
    head_place(wk);
    if (owner_clean(wk)) hit_work_set(wk);
}

static void head_main(Work* wk)
{
    const Work* o = wk->owner;
    if (o->anim_set != PL38_SET_HYPER || o->anim_no != PL38_HY_SWORD) {
        chain_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        head_init(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case H_START:
        head_start(wk);
        return;
    case H_SWING:
        head_swing(wk);
        return;
    default:
        head_vanish(wk);
        return;
    }
}

/* The push of the victim a link hit: down by the overlap of its first body box. */
static void chain_push(Work* wk, u32 pose)
{
    const HitWork* h = hit_w(wk);
    PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
    const u8* flag = CHR_ROW_OR_NONE(shl38_02_push_tbl, pose);
    if (!v || !flag || !*flag || v->routine_no[1] != 3) return;
    const HitBoxSet* set = reinterpret_cast<const HitBoxSet*>(v->hit_ptr.get());
    const HitBox* b = set ? hit_box_get(v, static_cast<u32>(set->body[0] & 0x1FFF)) : nullptr;
    if (!b) return;
    const f32 dx = b->x * KX;
    const f32 cx = v->facing ? v->pos[0] - dx : v->pos[0] + dx;
    const f32 cy = v->pos[1] - b->y * KY;
    const f32 ox = b->hw * KX + 64.0f - std::fabs(cx - wk->pos[0]);
    const f32 oy = b->hh * KY + 64.0f - std::fabs(cy - wk->pos[1]);
    if (ox < 0.0f || oy < 0.0f) return;
    if (*flag & 1) v->pos[0] += wk->facing ? -ox : ox;
    if (*flag & 2) {
        v->pos[1] -= oy;
        if (v->pos[1] < v->floor_y) v->pos[1] = v->floor_y;
    }
}

static void link_main(Work* wk)
{
    LinkWords* w = lkw(wk);
    Work* head = chr_link_get(&w->head);
    Work* before = chr_link_get(&w->before);
    if (wk->routine_no[0] != 0 || !head || !before || chr_obj_ended(head)) {
        chr_obj_end(wk);
        return;
    }
    const u8 pose = before->dir;
    if (pose != wk->dir && pose < 18) {
        wk->dir = pose;
        wk->disp_on = 1;
        chr_char_set2(wk, PL38_SET_HYPER, PL38_HY_CHAIN_LINK, pose);
        if (wk->frame.trigger) chr_arm(wk, wk->frame.trigger);
    }
    if (wk->dir < 18) {
        const s16* t =
            w->index == LINKS - 1 ? shl38_02_head_tbl[wk->dir] : shl38_02_tail_tbl[wk->dir];
        const s8* s = shl38_02_ofs_tbl[wk->dir];
        wk->facing = wk->owner->facing;
        wk->pos[0] = wk->owner->pos[0] + fx(wk, t[0] * KX + s[0]);
        wk->pos[1] = wk->owner->pos[1] + t[1] * KY + s[1];
    }
    if (hw(head)->active) {
        if (owner_clean(wk)) hit_work_set(wk);
        wk->disp_on = scr_in_ck(wk) ? 1 : 0;
    } else {
        wk->disp_on = 0;
    }
    if (wk->hit_flag) chain_push(wk, wk->dir);
}

void shl38_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param == C_HEAD)
        head_main(wk);
    else
        link_main(wk);
}
} /* namespace pl38 */
} /* namespace GAME_NS */
