/* Character 0x06's long beam, the mega hyper's: a head at the fighter's hands on list 1 that
   makes one piece a frame right after itself, so the beam grows outward 32 design units a
   frame, each piece placed from the one before it. The tip piece and every sixth piece
   attack with class 0x42; a carrier other than the tip stops for good once it touches or is
   struck. A piece that touches a fighter measures the fighter's body, and for 8 frames
   after the last contact the pieces beyond that one are drawn cut around it, in rows of 16
   design units. Every piece and the head have a flash object at the list's tail that draws
   the other half of the beam on the opposite frame parity. Creation byte 1 tells head (0),
   piece (1) and flash (2) apart; byte 0 is a piece's age. Each holds links to the objects
   it follows and ends as soon as one is gone. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl06.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl06 {
struct LongWords {           /* 32 bytes over ext */
    /*0x00*/ ChrLink head;   /* a piece's head; a flash object's piece or head */
    /*0x08*/ ChrLink pred;   /* a piece: the object before it; the head: the newest piece */
    /*0x10*/ u8 width;       /* the head: the fighter's width target; the others its copy */
    /*0x11*/ u8 tip;         /* 0xFF: the tip piece */
    /*0x12*/ u8 carrier;     /* 0xFF: attacks with class 0x42 */
    /*0x13*/ u8 row[2];      /* upper and lower row values (the head: those it keeps) */
    /*0x15*/ u8 row_cd;      /* the head: frames its rows still last */
    /*0x16*/ u16 hit_idx;    /* the head: pieces older than this take its rows */
    /*0x18*/ s8 carrier_cnt; /* the head: pieces to the next carrier */
    /*0x19*/ u8 pad;
    /*0x1A*/ u16 frames; /* frames of 22/2 in the data */
    /*0x1C*/ u8 pad2[4];
};
static_assert(sizeof(LongWords) == 32 && sizeof(LongWords) <= sizeof(Work::ext));
static LongWords* lwd(Work* wk)
{
    return reinterpret_cast<LongWords*>(wk->ext);
}

enum {
    ROLE_HEAD = 0, /* param2 */
    ROLE_PIECE = 1,
    ROLE_FLASH = 2,
    ROW_KEEP = 8,
    HEAD_REARM = 4,
    CARRIER_EVERY = 5,
    HIT_REC_EVEN = 104, /* the first piece's hit records, by frame parity */
    HIT_REC_ODD = 105,
    LONG_NONE = 0xFF,
};

/* Frames of 22/2 by row value: entry v the upper half, 20 + v the lower; the tip piece's
   own; 0xFF not drawn. */
static const u8 shl06_02_char_tbl[40] = {
    5,  4,  3,  2,  1,  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 9,  8,  7,  6,  5,  5,  5,  5,  5,
    24, 23, 22, 21, 20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 28, 27, 26, 25, 24, 24, 24, 24, 24,
};
static const u8 shl06_02_long_tbl[40] = {
    14, 13, 12, 11, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 18, 17, 16, 15, 14, 14, 14, 14, 14,
    33, 32, 31, 30, 29, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 37, 36, 35, 34, 33, 33, 33, 33, 33,
};

static void shl06_02_init(Work* wk);
static void shl06_02_move(Work* wk);
static void (*const shl06_02_jmp[])(Work*) = {
    shl06_02_init, /* 0 */
    shl06_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl06_02_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl06_02_main, 0x0602, kind);
    if (wk) wk->param2 = ROLE_HEAD;
    return wk;
}

static Work* flash_set(Work* of)
{
    Work* f = chr_obj_set(of->owner, nullptr, 1, 1, shl06_02_main, 0, 0);
    if (!f) return nullptr;
    f->param2 = ROLE_FLASH;
    chr_link_set(&lwd(f)->head, of);
    return f;
}
/* A piece of age 1 right after the head, with its flash object; the head's newest piece now
   follows it. */
static Work* piece_set(Work* head)
{
    Work* s = chr_obj_set(head->owner, head, 1, 2, shl06_02_main, 0, 1);
    if (!s) return nullptr;
    s->param2 = ROLE_PIECE;
    LongWords* h = lwd(head);
    LongWords* b = lwd(s);
    chr_link_set(&b->head, head);
    chr_link_set(&b->pred, head);
    if (Work* old = chr_link_get(&h->pred)) chr_link_set(&lwd(old)->pred, s);
    chr_link_set(&h->pred, s);
    return s;
}

void shl06_02_main(Work* wk)
{
    CHR_PICK(shl06_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl06_02_init(Work* wk)
{
    LongWords* w = lwd(wk);
    if (wk->param2 == ROLE_HEAD) {
        w->tip = w->carrier = 0;
        w->hit_idx = 0;
        w->row_cd = 0;
        w->carrier_cnt = 2;
        flash_set(wk);
        if (Work* s = piece_set(wk)) {
            lwd(s)->tip = lwd(s)->carrier = 0xFF;
            flash_set(s);
        }
    }
    chr_obj_init(wk);
    PlayerWork* p = chr_owner(wk);
    wk->sort_key = (s8)248;
    wk->dir = wk->facing ? 4 : 12;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    w->row[0] = w->row[1] = 0;
    wk->disp_on = 0;
    wk->prio_bucket = p->prio_bucket;
    w->frames = (u16)anim_frame_cnt(wk, PL06_SET_HYPER, PL06_HY_LONG, false);
    shl06_02_move(wk);
}

static bool odd_frame()
{
    return Sys->frame_cnt & 1;
}

/* Frame n of 22/2, shown; a number past the data's frames plays its first. */
static void long_char_set(Work* wk, u32 n)
{
    const u16 frames = lwd(wk)->frames;
    if (n >= frames) {
        chr_index_fault("long beam frame", n, frames, false);
        n = 0;
    }
    pl_char_set2(wk, PL06_SET_HYPER, PL06_HY_LONG, n);
    wk->disp_on = 1;
}

/* A piece's half of the beam: by its width byte when set, else the upper half of its row on
   one parity and the lower on the other. */
static void half_set(Work* wk, bool upper)
{
    const LongWords* w = lwd(wk);
    if (w->width) {
        long_char_set(wk, w->width);
        return;
    }
    const u8* tbl = w->tip ? shl06_02_long_tbl : shl06_02_char_tbl;
    const u32 at = upper ? w->row[0] : 20u + w->row[1];
    const u8 n = at < 40 ? tbl[at] : (u8)LONG_NONE;
    if (n == LONG_NONE) {
        wk->disp_on = 0;
        return;
    }
    long_char_set(wk, n);
}

/* ---- the head ------------------------------------------------------------------------- */

static bool long_anim(const PlayerWork* p)
{
    return p->anim_set == PL06_SET_HYPER &&
           (p->anim_no == PL06_HY_MEGA || p->anim_no == PL06_HY_MEGA_TEAM ||
            p->anim_no == PL06_HY_MEGA_AIR);
}

static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    LongWords* h = lwd(wk);
    wk->prio_bucket = p->prio_bucket;
    if (p->kind != wk->kind || !long_anim(p)) {
        chr_obj_end(wk);
        return;
    }
    h->width = local(p)->beam_width;
    if (h->width & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    if (h->row_cd && --h->row_cd == 0) {
        h->hit_idx = 0;
        h->row[0] = h->row[1] = 0;
    }
    if (Work* s = piece_set(wk)) {
        if (--h->carrier_cnt < 0) {
            h->carrier_cnt = CARRIER_EVERY;
            lwd(s)->carrier = 0xFF;
        }
        flash_set(s);
    }
    if (--wk->timer < 0) {
        wk->timer = HEAD_REARM;
        wk->hit_class[0] = 0x42;
        chr_arm(wk, p->atck_no);
    }
    const bool air = p->posture == 2;
    wk->pos[0] = p->pos[0] + chr_fwd(p, air ? 65.0f : 93.33333f);
    wk->pos[1] = p->pos[1] + (air ? 229.2857f : 192.85713f);
    wk->pos[2] = p->pos[2];
    long_char_set(wk, odd_frame() ? (u32)PL06_LONG_HEAD_ODD : (u32)PL06_LONG_HEAD);
}

/* ---- the pieces ----------------------------------------------------------------------- */

/* The vertical extent of a fighter's body boxes: top and bottom (screen units), or -500 and
   500 when its frame names none. */
static void body_extent(PlayerWork* v, f32* top, f32* bottom)
{
    *top = -500.0f;
    *bottom = 500.0f;
    const HitBoxSet* s = reinterpret_cast<const HitBoxSet*>(v->hit_ptr.get());
    if (!s) return;
    bool any = false;
    f32 hi = 0.0f, lo = 0.0f;
    for (int i = 0; i < 4; i++) {
        const HitBox* b = hit_box_get(v, (u32)(s->body[i] & HIT_BOX_NO));
        if (!b) continue;
        const f32 c = v->pos[1] - b->y * PL_Y_UNIT, half = b->hh * PL_Y_UNIT;
        if (!any || c + half > hi) hi = c + half;
        if (!any || c - half < lo) lo = c - half;
        any = true;
    }
    if (!any) return;
    *top = hi;
    *bottom = lo;
}

/* A probe's row value: inside the body, 1-4 by the rows of 16 design units down to its
   bottom (10 when it is further); above or below it, 11-14 by the rows down to where it
   enters (0 when it never does). */
static u8 probe_row(f32 y, f32 top, f32 bottom)
{
    constexpr f32 ROW = 34.285713f;
    if (y > bottom && y < top) {
        for (u8 n = 1; n <= 4; n++) {
            y -= ROW;
            if (y <= bottom) return n;
        }
        return 10;
    }
    for (u8 n = 1; n <= 4; n++) {
        y -= ROW;
        if (y > bottom && y < top) return (u8)(10 + n);
    }
    return 0;
}

void long_beam_rows(Work* touched, f32 y, u8 rows[2])
{
    rows[0] = rows[1] = 0;
    if (!touched || touched->list_no != 0) return;
    PlayerWork* v = chr_fighter(touched);
    if (!v || !v->hit_ptr) return;
    f32 top, bottom;
    body_extent(v, &top, &bottom);
    rows[0] = probe_row(y + 154.2857f, top, bottom);
    rows[1] = probe_row(y + 17.142857f, top, bottom);
}

static void piece_touch(Work* wk, LongWords* b, Work* head)
{
    wk->hit_flag = 0;
    b->carrier = 0;
    const HitWork* hw = hit_w(wk);
    long_beam_rows(hw ? hw->hit_wk.get() : nullptr, wk->pos[1], b->row);
    shl06_01_set2(wk, 8);
    LongWords* h = lwd(head);
    const u8 age = wk->param;
    if (age < h->hit_idx) return;
    h->hit_idx = age <= 1 || age > 128 ? 1 : (u16)(age - 1);
    h->row[0] = b->row[0];
    h->row[1] = b->row[1];
    h->row_cd = ROW_KEEP;
}

static void piece_move(Work* wk)
{
    LongWords* b = lwd(wk);
    Work* head = chr_link_get(&b->head);
    Work* pred = chr_link_get(&b->pred);
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!head || head->routine_no[0] != 1 || !pred) {
        chr_obj_end(wk);
        return;
    }
    PlayerWork* p = chr_owner(wk);
    const LongWords* h = lwd(head);
    b->width = h->width;
    if (wk->param > h->hit_idx) {
        b->row[0] = h->row[0];
        b->row[1] = h->row[1];
    } else {
        b->row[0] = b->row[1] = 0;
    }
    const f32 gap = (pred == head ? 56 : 32) * 1.6666666f;
    wk->pos[0] = pred->pos[0] + (wk->facing ? gap : -gap);
    wk->pos[1] = pred->pos[1];
    wk->pos[2] = pred->pos[2];
    half_set(wk, !odd_frame());
    if (pred == head) pl_hit_rec_set(wk, odd_frame() ? HIT_REC_ODD : HIT_REC_EVEN);
    if (wk->param < 0xFF) wk->param++;
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->struck) {
        wk->struck = 0;
        b->carrier = 0;
        return;
    }
    if (wk->hit_flag) {
        piece_touch(wk, b, head);
        return;
    }
    wk->hit_class[0] = b->tip || b->carrier ? 0x42 : 0;
    chr_arm(wk, p->atck_no);
    hit_work_set(wk);
}

/* ---- the flash objects ---------------------------------------------------------------- */

static void flash_move(Work* wk)
{
    LongWords* f = lwd(wk);
    Work* of = chr_link_get(&f->head);
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!of || of->routine_no[0] >= 2 || of->routine.get() != shl06_02_main) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = of->disp_on;
    wk->pos[0] = of->pos[0];
    wk->pos[1] = of->pos[1];
    wk->pos[2] = of->pos[2];
    if (of->param2 == ROLE_PIECE) {
        const LongWords* b = lwd(of);
        f->width = b->width;
        f->tip = b->tip;
        f->row[0] = b->row[0];
        f->row[1] = b->row[1];
        half_set(wk, odd_frame());
        return;
    }
    if (chr_slow_hold()) return;
    long_char_set(wk, odd_frame() ? (u32)PL06_LONG_HEAD : (u32)PL06_LONG_HEAD_ODD);
}

static void shl06_02_move(Work* wk)
{
    switch (wk->param2) {
    case ROLE_HEAD:
        head_move(wk);
        return;
    case ROLE_PIECE:
        piece_move(wk);
        return;
    default:
        flash_move(wk);
        return;
    }
}
} /* namespace pl06 */
} /* namespace GAME_NS */
