/* Character 0x28's wall hail (object id 0x2801): the spawner that raises four pillars in
   front of the hanging fighter, 8 frames apart; each pillar, on its flagged frames, a chain
   head with up to seven segments slanting behind it. The head shares a hit among its
   segments through the links it keeps to them. Every piece holds still on the frames the
   match's slow motion holds. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl28.h"
#include "game/hit.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl28 {
/* Design offsets (x, y) of a segment from the object before it: behind a head, behind a
   segment. */
static const s16 shl28_01_ofs_tbl[2][2] = {{-33, 56}, {-39, 64}};
/* The pillars, the first delay, then (x step, delay) pairs in design units. */
static const s16 shl28_01_step_tbl[12] = {4, 1, -64, 8, -112, 8, -112, 8, -112, 8, -112, 0};
// The pairs that follow the first two entries of shl28_01_step_tbl: 2 + 2 x 5 = 12.
enum { STEP_PAIRS = 5 };

// All kinds are made here, so step_ptr, part_cnt, slow_skip and the head link start out empty
// whatever the kind. Returns null when no object could be made, and callers must allow for that.
static Work* hail_set(Work* owner, Work* parent, u8 mode, u8 kind)
{
    Work* wk = chr_obj_set(owner, parent, 1, mode, shl28_01_main, OBJ_HAIL, kind);
    if (!wk) return nullptr;
    wk->param2 = 0;
    CardWords* c = card_w(wk);
    c->own_char = owner->kind;
    c->slow_skip = c->part_cnt = 0;
    c->step_ptr = 0;
    c->head = ChrLink{};
    return wk;
}

Work* shl28_01_set(PlayerWork* p, u8 kind)
{
    return hail_set(p, nullptr, 1, kind);
}

// The parent is handed over as the owner too, so a pillar is made with the spawner in both places
// and a head with its pillar.
Work* shl28_01_part_set(Work* parent, u8 kind)
{
    return hail_set(parent, parent, 2, kind);
}

static void hail_end(Work* wk)
{
    chr_obj_end(wk);
}

/* ---- the spawner ------------------------------------------------------------------------- */

static void spawner_move(Work* wk)
{
    if (chr_slow_hold()) return;
    // The test lets zero pass, so a delay of 8 waits through eight unheld calls and acts on the
    // ninth.
    if (--wk->timer >= 0) return;
    CardWords* c = card_w(wk);
    // Holds the index on the last pair, so that a larger count in the table's first entry could
    // not read past its end.
    const u32 i = c->step_ptr < STEP_PAIRS ? c->step_ptr : STEP_PAIRS - 1u;
    c->step_ptr++;
    const s16 step = shl28_01_step_tbl[2 + 2 * i];
    wk->timer = shl28_01_step_tbl[3 + 2 * i];
    // Steps add up in pos[0]: -64 gives -106.67, then each -112 a further -186.67, and facing 1
    // turns the sign.
    const f32 dx = step * 5.0f / 3.0f;
    wk->pos[0] += wk->facing == 1 ? -dx : dx;
    if (Work* pl = shl28_01_part_set(wk, H_PILLAR)) {
        pl->pos[0] = wk->pos[0];
        pl->pos[1] = wk->pos[1];
    }
    // Counts attempts, not pillars made, so the spawner still ends on time when a pillar could not
    // be made.
    if (--wk->timer2 <= 0) hail_end(wk);
}
static void spawner_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    const PlayerWork* p = chr_owner(wk);
    wk->pos[0] = wk->owner->pos[0];
    // Pillars start from the fighter's floor height, not from where it hangs; the owner's own
    // height serves when chr_owner gives no fighter.
    wk->pos[1] = p ? p->floor_y : wk->owner->pos[1];
    wk->timer2 = shl28_01_step_tbl[0];
    wk->timer = shl28_01_step_tbl[1];
    card_w(wk)->step_ptr = 0;
    // With a first delay of 1 this call only brings the timer to 0, and the next unheld call
    // raises the first pillar.
    spawner_move(wk);
}

/* ---- the pillar -------------------------------------------------------------------------- */

static void pillar_init(Work* wk)
{
    // Leaving before chr_obj_init keeps routine_no[0] at 0, so shl28_01_main comes back here next
    // frame; the pillar stays hidden until then.
    if (chr_slow_hold()) {
        wk->disp_on = 0;
        return;
    }
    // The spawner has already placed the pillar, so its position is carried across chr_obj_init.
    const f32 x = wk->pos[0], y = wk->pos[1];
    chr_obj_init(wk);
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->routine_no[1] = wk->routine_no[2] = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL28_ATCK_EXPLOSION);
    wk->box_back = wk->box_front = wk->box_top = 96;
    wk->box_bottom = 32;
    wk->prio_bucket = 0;
    pl_char_set(wk, PL28_SET_HYPER, (nlRand() & 1) ? PL28_HY_PILLAR_RISE : PL28_HY_PILLAR_RISE + 1);
}
// Runs in two stages by routine_no[1]: the rise, which never reaches hit_work_set, then the
// standing animation, which strikes and makes the heads.
static void pillar_move(Work* wk)
{
    if (chr_slow_hold()) return;
    if (wk->routine_no[1] == 0) {
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL28_SET_HYPER, PL28_HY_PILLAR);
        return;
    }
    if (pl_char_move(wk) & 0x80) {
        hail_end(wk);
        return;
    }
    if (wk->frame.flag & 1) {
        // Clearing the bit keeps an animation frame that lasts several game frames from making a
        // head on each of them.
        wk->frame.flag &= static_cast<u8>(~1u);
        shl28_01_part_set(wk, H_HEAD);
    }
    hit_work_set(wk);
}

/* ---- the chain: head and segments -------------------------------------------------------- */

static HeadLinks* links(Work* head)
{
    return chr_mat<HeadLinks>(head);
}
static void head_init(Work* wk)
{
    CardWords* c = card_w(wk);
    // A held head enters this function again every frame, so routine_no[3] lets the sound be
    // requested just once, even if the hold delays the rest.
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        pl_se_req(wk->owner, 0x4C);
    }
    if (c->slow_skip) return;
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL28_ATCK_EXPLOSION);
    wk->prio_bucket = 0;
    wk->box_top = 24;
    wk->box_bottom = 16;
    wk->box_front = wk->box_back = 80;
    const Work* pl = wk->parent;
    wk->pos[0] = pl->pos[0];
    wk->pos[1] = pl->pos[1];
    wk->facing = pl->facing;
    HeadLinks* h = links(wk);
    *h = HeadLinks{};
    u8 n = 0;
    for (u8 i = 0; i < HAIL_SEGS; i++) {
        Work* s = hail_set(wk->owner, wk, 2, H_SEG);
        // Stopping at the first failure keeps the filled links in one run from seg[0], which
        // part_cnt relies on.
        if (!s) break;
        s->param2 = i;
        chr_link_set(&card_w(s)->head, wk);
        chr_link_set(&h->seg[i], s);
        n++;
    }
    c->part_cnt = n;
    pl_char_set(wk, PL28_SET_HYPER, PL28_HY_HEAD);
}
// Segments go by the flag the head stored rather than asking chr_slow_hold themselves, so the
// chain holds together. With no head behind the link, the segment is not held.
static bool head_skips(Work* seg)
{
    const Work* h = chr_link_get(&card_w(seg)->head);
    return h && card_w(const_cast<Work*>(h))->slow_skip;
}
static void seg_init(Work* wk)
{
    if (head_skips(wk)) return;
    const Work* before = wk->prev;
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL28_ATCK_EXPLOSION);
    wk->prio_bucket = 0;
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 80;
    // Each segment builds on the object before it in the list, which must already be placed.
    // Behind a head with facing 0 the offset is -33 x 5/3 = -55 across and 56 x 15/7 = 120 up;
    // behind a segment it is -65 and about 137.
    if (before) {
        const bool behind_head = before->obj_id == OBJ_HAIL && before->param == H_HEAD;
        const s16* o = shl28_01_ofs_tbl[behind_head ? 0 : 1];
        const f32 dx = o[0] * 5.0f / 3.0f;
        wk->pos[0] = before->pos[0] + (before->facing == 1 ? -dx : dx);
        wk->pos[1] = before->pos[1] + o[1] * 15.0f / 7.0f;
        wk->facing = before->facing;
    }
    pl_char_set(wk, PL28_SET_HYPER, (wk->param2 & 1) ? PL28_HY_SEG_ODD : PL28_HY_SEG_EVEN);
}
static void chain_move(Work* wk, bool head)
{
    wk->struck = 0;
    if (pl_char_move(wk) & 0x80) {
        hail_end(wk);
        return;
    }
    if (!head) {
        hit_work_set(wk);
        return;
    }
    // Once a hit has been shared the head only animates: it neither searches again nor reaches
    // hit_work_set.
    if (wk->routine_no[2] != 0) return;
    CardWords* c = card_w(wk);
    HeadLinks* h = links(wk);
    const u8 n = c->part_cnt < HAIL_SEGS ? c->part_cnt : u8{HAIL_SEGS};
    // The first segment found with a hit_flag decides the value given to the head and all linked
    // segments. With seven segments the search runs from seg[6] down to seg[0].
    for (u8 i = 0; i < n; i++) {
        Work* s = chr_link_get(&h->seg[n - 1 - i]); /* in list order: the last made first */
        if (!s || !s->hit_flag) continue;
        const u8 v = s->hit_flag;
        wk->hit_flag = v;
        for (u8 j = 0; j < n; j++)
            if (Work* t = chr_link_get(&h->seg[j])) t->hit_flag = v;
        wk->routine_no[2] = 1;
        break;
    }
    hit_work_set(wk);
}

void shl28_01_main(Work* wk)
{
    const u8 k = wk->param;
    // Must come before the dispatch, since head_init, the head's move and head_skips all read this
    // flag.
    if (k == H_HEAD) card_w(wk)->slow_skip = chr_slow_hold() ? 1 : 0;
    // The owner check is made for the spawner alone; pillars, heads and segments run on without
    // it.
    if (k == H_SPAWNER && chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (k) {
    case H_HEAD:
        if (wk->routine_no[0] == 0)
            head_init(wk);
        else if (!card_w(wk)->slow_skip)
            chain_move(wk, true);
        return;
    case H_SEG:
        if (wk->routine_no[0] == 0)
            seg_init(wk);
        else if (!head_skips(wk))
            chain_move(wk, false);
        return;
    case H_PILLAR:
        if (wk->routine_no[0] == 0)
            pillar_init(wk);
        else
            pillar_move(wk);
        return;
    case H_SPAWNER:
        if (wk->routine_no[0] == 0)
            spawner_init(wk);
        else
            spawner_move(wk);
        return;
    default:
        hail_end(wk);
        return;
    }
}
} /* namespace pl28 */
} /* namespace GAME_NS */
