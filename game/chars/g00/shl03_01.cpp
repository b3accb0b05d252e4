/* Character 0x03's shower beam on list 1: a head at its owner (the fighter, or a gunner bat
   for the small beams), a tail, and the segments the head adds on its frames: each new one
   goes next to the head and shoves the older ones and the tail outward, each placing itself
   from the next newer piece. The pieces vanish when the owner's animation changes, and end
   once the piece they follow is gone (each holds a link to it), so an ended piece's
   successors end one a frame after it. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl03 {
/* A beam piece's own words. */
struct BeamWords {            /* 32 bytes over lw */
    /*0x00*/ ChrObjWords kit; /* the owner's animation at the piece's making */
    /*0x04*/ ChrLink parent;  /* a head: the gunner bat it follows; others: the next newer piece */
    /*0x0C*/ ChrLink newest;  /* a head: its newest piece */
    /*0x14*/ f32 ofs[2]; /* a head: its place from what it follows; others: the two distances */
    /*0x1C*/ u8 trigger; /* a segment: its head's frame byte 11 when it was made */
    /*0x1D*/ u8 pad[3];
};
static_assert(sizeof(BeamWords) == 32 && offsetof(BeamWords, ofs) == 0x14);
static BeamWords* bm(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}

/* param: the piece's kind. */
enum { HEAD, TAIL, SEG, SMALL_HEAD, SMALL_TAIL, SMALL_SEG, KINDS };
static bool is_head(const Work* wk)
{
    return wk->param == HEAD || wk->param == SMALL_HEAD;
}
static bool is_small(const Work* wk)
{
    return wk->param >= SMALL_HEAD;
}

/* By kind: size (top, bottom, front, back), attack, animation, its vanish, sort key; the two
   distances (from a head, from another piece). */
struct PieceRow {
    u8 box[4];
    u8 atck;
    u8 anim, off;
    s8 sort;
    f32 dist[2];
};
static const PieceRow piece_tbl[KINDS] = {
    {{64, 80, 48, 48}, PL03_ATCK_SHOWER, PL03_HY_BEAM_HEAD, PL03_HY_BEAM_HEAD_OFF, -4, {0, 0}},
    {{32, 32, 32, 32},
     PL03_ATCK_SHOWER,
     PL03_HY_BEAM_TAIL,
     PL03_HY_BEAM_TAIL_OFF,
     -4,
     {133.33333f, 80.0f}},
    {{48, 48, 32, 32},
     PL03_ATCK_SHOWER,
     PL03_HY_BEAM_SEG,
     PL03_HY_BEAM_SEG_OFF,
     -4,
     {160.0f, 105.0f}},
    {{64, 80, 48, 48}, PL03_ATCK_SMALL, PL03_HY_SMALL_HEAD, PL03_HY_SMALL_HEAD_OFF, -6, {0, 0}},
    {{32, 32, 32, 32},
     PL03_ATCK_SMALL,
     PL03_HY_SMALL_TAIL,
     PL03_HY_SMALL_TAIL_OFF,
     -6,
     {133.33333f, 80.0f}},
    {{48, 48, 32, 32},
     PL03_ATCK_SMALL,
     PL03_HY_SMALL_SEG,
     PL03_HY_SMALL_SEG_OFF,
     -6,
     {160.0f, 105.0f}},
};

static void piece_end(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
/* The piece a new segment of head is placed from goes on from it: the head's newest. */
static void newest_set(Work* head, Work* seg)
{
    if (Work* old = chr_link_get(&bm(head)->newest)) chr_link_set(&bm(old)->parent, seg);
    chr_link_set(&bm(head)->newest, seg);
}

static Work* piece_set(Work* owner, Work* after, u8 kind)
{
    return chr_obj_set(owner, after, 1, after ? 2 : 0, shl03_01_main, OBJ_CHAIN, kind);
}

/* ---- the head -------------------------------------------------------------------------- */

/* What a head stands at: the fighter, or its gunner bat while that lives. */
static Work* head_base(Work* wk)
{
    return is_small(wk) ? chr_link_get(&bm(wk)->parent) : wk->owner.get();
}
static void head_place(Work* wk, const Work* at)
{
    const BeamWords* b = bm(wk);
    wk->pos[0] = at->pos[0] + b->ofs[0];
    wk->pos[1] = at->pos[1] + b->ofs[1];
}
static void head_fly(Work* wk)
{
    const PieceRow& r = piece_tbl[wk->param];
    Work* at = head_base(wk);
    if (!at) {
        piece_end(wk);
        return;
    }
    if (!chr_obj_same_anim(wk)) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL03_SET_HYPER, r.off);
        return;
    }
    head_place(wk, at);
    if (chr_slow_hold()) return;
    pl_char_move(wk);
    if (chr_cue(wk)) {
        if (!is_small(wk)) chr_arm(wk, PL03_ATCK_SHOWER_HEAD);
        if (Work* s = piece_set(wk->owner, wk, is_small(wk) ? SMALL_SEG : SEG)) {
            chr_link_set(&bm(s)->parent, wk);
            bm(s)->trigger = wk->frame.trigger;
            newest_set(wk, s);
        }
    }
    hit_work_set(wk);
}
static void head_off(Work* wk)
{
    Work* at = head_base(wk);
    if (is_small(wk)) {
        if (!at) {
            piece_end(wk);
            return;
        }
        head_place(wk, at);
    } else if (static_cast<PlayerWork*>(wk->owner.get())->act == ACT_HYPER) {
        head_place(wk, at);
    }
    if (pl_char_move(wk) & 0x80) piece_end(wk);
}

/* ---- the tail and the segments --------------------------------------------------------- */

/* The next newer piece, while it is in its init or move phase. */
static Work* piece_parent(Work* wk)
{
    Work* p = chr_link_get(&bm(wk)->parent);
    return p && p->routine_no[0] <= 1 ? p : nullptr;
}
static void piece_place(Work* wk, const Work* p)
{
    const BeamWords* b = bm(wk);
    wk->pos[0] = p->pos[0] + (is_head(p) ? b->ofs[0] : b->ofs[1]);
    wk->pos[1] = p->pos[1];
}
/* The frame the parent's action flag names, within the animation. */
static void piece_frame(Work* wk, const Work* p)
{
    chr_char_set2(wk, PL03_SET_HYPER, piece_tbl[wk->param].anim, p->frame.flag);
}
static void piece_fly(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL03_SET_HYPER, piece_tbl[wk->param].off);
        return;
    }
    const Work* p = piece_parent(wk);
    if (!p) {
        piece_end(wk);
        return;
    }
    piece_place(wk, p);
    if (!scr_in_x_ck(wk)) {
        piece_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    piece_frame(wk, p);
    hit_work_set(wk);
}
static void piece_off(Work* wk)
{
    const Work* p = chr_link_get(&bm(wk)->parent);
    if (!p) {
        piece_end(wk);
        return;
    }
    piece_place(wk, p);
    if (pl_char_move(wk) & 0x80) piece_end(wk);
}

/* ---- the object ------------------------------------------------------------------------ */

static void shl03_01_move(Work* wk)
{
    if (is_head(wk))
        wk->routine_no[1] ? head_off(wk) : head_fly(wk);
    else
        wk->routine_no[1] ? piece_off(wk) : piece_fly(wk);
}
static void shl03_01_init(Work* wk)
{
    chr_obj_init(wk);
    if (wk->param >= KINDS) wk->param = SEG;
    const PieceRow& r = piece_tbl[wk->param];
    BeamWords* b = bm(wk);
    wk->box_top = r.box[0];
    wk->box_bottom = r.box[1];
    wk->box_front = r.box[2];
    wk->box_back = r.box[3];
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0;
    wk->sort_key = r.sort;
    if (is_head(wk)) {
        chr_arm(wk, r.atck);
        b->ofs[0] = chr_obj_fwd(wk, is_small(wk) ? 83.33333f : 146.66666f);
        b->ofs[1] = is_small(wk) ? 0.0f : 100.71428f;
        pl_char_set(wk, PL03_SET_HYPER, r.anim);
        wk->frame.jump = 0;
    } else {
        const Work* p = chr_link_get(&b->parent);
        chr_arm(wk, wk->param == SEG ? (u8)(r.atck + b->trigger) : r.atck);
        b->ofs[0] = chr_obj_fwd(wk, r.dist[0]);
        b->ofs[1] = chr_obj_fwd(wk, r.dist[1]);
        if (p)
            piece_frame(wk, p);
        else
            pl_char_set(wk, PL03_SET_HYPER, r.anim);
    }
    shl03_01_move(wk);
}
static void (*const shl03_01_jmp[])(Work*) = {
    shl03_01_init, /* 0 */
    shl03_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl03_01_main(Work* wk)
{
    CHR_PICK(shl03_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A head and its tail, made only together. */
static Work* beam_set(Work* owner, Work* bat)
{
    if (work_rest_cnt < 2) return nullptr;
    Work* h = piece_set(owner, nullptr, bat ? SMALL_HEAD : HEAD);
    if (!h) return nullptr;
    Work* t = piece_set(owner, h, bat ? SMALL_TAIL : TAIL);
    if (!t) return nullptr;
    if (bat) chr_link_set(&bm(h)->parent, bat);
    chr_link_set(&bm(t)->parent, h);
    chr_link_set(&bm(h)->newest, t);
    return t;
}

Work* shl03_01_set(PlayerWork* p)
{
    return beam_set(p, nullptr);
}

Work* shl03_01_ef_set(Work* bat)
{
    return beam_set(bat->owner, bat);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
