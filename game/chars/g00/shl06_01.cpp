/* Character 0x06's beam: a head held at the fighter's hands and steered through the
   fighter's beam controls (direction, width target, segment count, active flag), and a
   chain of trail segments on list 1 right after it. The head makes its segments next to
   itself, so the older ones stand further out, each placed from the one before it by the
   beam's direction and width. A segment that meets the floor turns the beam back up (a
   held beam stops there); one that touches or is struck cuts the beam: the segments beyond
   it end, and the head makes its next one 6 frames later. The beam ends the first frame
   its move leaves the active flag clear. The head's state and a segment's lie in their
   words over ext; a segment holds links to its head and to the segment before it and ends
   as soon as either is gone. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl06 {
/* A segment's words over ext: cut and direction where the head keeps its own. */
struct BeamSeg {         /* 24 bytes */
    /*0x00*/ u8 cut;     /* the beam's end: nothing beyond it */
    /*0x01*/ u8 dir;     /* taken from the object before it */
    /*0x02*/ u8 carrier; /* a hit carrier: attack class 0x42 */
    /*0x03*/ u8 alt;     /* the head's attack alternation */
    /*0x04*/ ChrLink head;
    /*0x0C*/ ChrLink pred; /* the object before it: the head or a newer segment */
    /*0x14*/ u8 flicker;   /* the head's */
    /*0x15*/ u8 pad[3];
};
static_assert(sizeof(BeamSeg) == 24 && offsetof(BeamSeg, dir) == offsetof(BeamHead, dir) &&
              offsetof(BeamSeg, cut) == offsetof(BeamHead, cut) &&
              sizeof(BeamSeg) <= sizeof(Work::ext));
static BeamSeg* beam_seg(Work* wk)
{
    return reinterpret_cast<BeamSeg*>(wk->ext);
}

enum {
    ROLE_HEAD = 0, /* param2 */
    ROLE_SEG = 1,
    CUT_WAIT = 6,    /* frames from a cut to the next segment */
    HEAD_REARM = 10, /* the head arms once in 11 frames */
    WIDTH_STEP = 16,
    WIDTH_FULL = 64,
    SET_THROW = 15,
};

/* The head's place by direction, design units (dx, dy): x negated when the fighter faces +x,
   y subtracted (a negative dy is above). On the ground and in the air. */
static const s16 shl06_01_pos_tbl[16][2] = {
    {0, -144},   {22, -141},  {36, -135},  {46, -122},  {57, -104}, {51, -85},
    {40, -73},   {21, -66},   {0, -61},    {-21, -65},  {-40, -73}, {-50, -85},
    {-57, -103}, {-46, -122}, {-38, -135}, {-22, -141},
};
static const s16 shl06_01_air_pos_tbl[16][2] = {
    {-4, -151},  {22, -148},  {38, -140},  {48, -127},  {58, -109}, {50, -93},
    {40, -81},   {21, -75},   {-1, -73},   {-24, -74},  {-45, -82}, {-54, -94},
    {-61, -109}, {-49, -127}, {-42, -139}, {-26, -145},
};

/* A segment's offset from the one before it, by the direction's row (directions 0-8, then
   mirrored back for 9-15) and the head's width step (width / 16): table a for a segment in
   its first frame, b afterwards. dx is negated for directions 0-7. */
static const s8 shl06_01_ofs_a[9][5][2] = {
    {{0, -27}, {0, -29}, {0, -29}, {0, -29}, {0, -26}},
    {{-10, -21}, {-12, -23}, {-11, -23}, {-13, -23}, {-13, -24}},
    {{-21, -16}, {-22, -18}, {-22, -18}, {-22, -19}, {-32, -24}},
    {{-18, -6}, {-31, -10}, {-31, -10}, {-31, -10}, {-32, -10}},
    {{-32, 0}, {-32, 0}, {-32, 0}, {-32, 0}, {-32, 0}},
    {{-20, 7}, {-31, 10}, {-34, 19}, {-34, 19}, {-34, 19}},
    {{-30, 10}, {-25, 19}, {-23, 19}, {-23, 19}, {-22, 19}},
    {{-11, 23}, {-12, 23}, {-11, 23}, {-13, 23}, {-13, 24}},
    {{0, 29}, {0, 29}, {0, 29}, {0, 29}, {0, 29}},
};
static const s8 shl06_01_ofs_b[9][5][2] = {
    {{0, -26}, {0, -26}, {0, -26}, {0, -26}, {0, -26}},
    {{-10, -21}, {-11, -21}, {-11, -21}, {-11, -21}, {-11, -21}},
    {{-35, -26}, {-21, -16}, {-21, -17}, {-21, -17}, {-21, -17}},
    {{-30, -10}, {-29, -10}, {-29, -10}, {-29, -10}, {-29, -10}},
    {{-32, 0}, {-32, 0}, {-32, 0}, {-32, 0}, {-32, 0}},
    {{-27, 9}, {-28, 9}, {-28, 9}, {-27, 9}, {-27, 9}},
    {{-23, 17}, {-22, 17}, {-22, 18}, {-22, 18}, {-22, 18}},
    {{-11, 23}, {-11, 22}, {-10, 21}, {-12, 22}, {-11, 22}},
    {{0, 26}, {0, 26}, {0, 26}, {0, 26}, {0, 26}},
};
/* The row of each direction in the offset tables. */
static const u8 shl06_01_ofs_row[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1};

/* A segment's offset from a cut one before it, by direction (x mirrored, y subtracted). */
static const s8 shl06_01_head_ofs[16][2] = {
    {0, -12}, {6, -11}, {12, -8}, {15, -5}, {16, 0},  {14, 5},   {11, 7},   {6, 11},
    {0, 12},  {-6, 11}, {-11, 7}, {-14, 5}, {-16, 0}, {-15, -5}, {-12, -8}, {-6, -11},
};

/* The direction after a bounce off the floor. */
static const u8 shl06_01_dir_tbl[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 15, 14, 13, 12, 13, 14, 15};

/* Frames of 21/8 by width + direction (widths 0-48), or 64 + 2 x direction (width 64): the
   head's and the trail segments'; and a full-width beam's cut segment by direction. */
struct CharTbl {
    u8 f[96];
};
static constexpr CharTbl char_tbl_of(u8 base)
{
    CharTbl t{};
    for (int i = 0; i < 64; i++) t.f[i] = (u8)(base + i);
    for (int i = 64; i < 96; i++) t.f[i] = (u8)(base + 64 + (i - 64) / 2);
    return t;
}
static constexpr CharTbl shl06_01_char_tbl = char_tbl_of(PL06_BEAM_HEAD);
static constexpr CharTbl shl06_01_trail_char_tbl = char_tbl_of(PL06_BEAM_TRAIL);
static const u8 shl06_01_cut_char_tbl[16] = {
    PL06_BEAM_CUT + 0,  PL06_BEAM_CUT + 1,  PL06_BEAM_CUT + 2,  PL06_BEAM_CUT + 3,
    PL06_BEAM_CUT + 4,  PL06_BEAM_CUT + 5,  PL06_BEAM_CUT + 6,  PL06_BEAM_CUT + 7,
    PL06_BEAM_CUT + 8,  PL06_BEAM_CUT + 9,  PL06_BEAM_CUT + 10, PL06_BEAM_CUT + 11,
    PL06_BEAM_CUT + 12, PL06_BEAM_CUT + 13, PL06_BEAM_CUT + 14, PL06_BEAM_CUT + 15,
};
static_assert(PL06_BEAM_CUT + 16 == PL06_BEAM_FRAMES);

static void shl06_01_init(Work* wk);
static void shl06_01_move(Work* wk);
static void (*const shl06_01_jmp[])(Work*) = {
    shl06_01_init, /* 0 */
    shl06_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl06_01_set(PlayerWork* p, u8 kind, u8 interval, u8 alt)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl06_01_main, 0x0601, kind);
    if (!wk) return nullptr;
    wk->param2 = ROLE_HEAD;
    BeamHead* h = beam_head(wk);
    h->kind = kind;
    h->interval = interval;
    h->alt = alt;
    return wk;
}

/* A segment right after the head; the head's newest segment now follows it. */
static Work* seg_set(Work* head)
{
    Work* s = chr_obj_set(head->owner, head, 1, 2, shl06_01_main, 0x0601, 0);
    if (!s) return nullptr;
    s->param2 = ROLE_SEG;
    BeamHead* h = beam_head(head);
    BeamSeg* b = beam_seg(s);
    chr_link_set(&b->head, head);
    chr_link_set(&b->pred, head);
    b->alt = h->alt;
    b->dir = h->dir;
    if (Work* old = chr_link_get(&h->newest)) chr_link_set(&beam_seg(old)->pred, s);
    chr_link_set(&h->newest, s);
    return s;
}

void shl06_01_main(Work* wk)
{
    CHR_PICK(shl06_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl06_01_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* p = chr_owner(wk);
    wk->prio_bucket = p->prio_bucket;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->sort_key = -1;
    if (wk->param2 != ROLE_HEAD) {
        shl06_01_move(wk);
        return;
    }
    BeamHead* h = beam_head(wk);
    h->spawn_t = 0;
    h->width = 0;
    h->step_cnt = 4;
    h->carrier_cnt = 2;
    h->cut = 0;
    h->splash = 0;
    h->flicker = 0;
    h->flash = {1, 1};
    h->segs = local(p)->beam_segs;
    h->dir = local(p)->beam_dir & 15;
    h->frames = (u16)anim_frame_cnt(wk, PL06_SET_SPEC, PL06_SP_BEAM, false);
    if (h->kind == 0) {
        h->interval = 0;
        shl06_01_set2(wk, 5);
    } else if (p->anim_set == SET_THROW) {
        shl06_01_set2(wk, 6);
    }
    if (Work* s = seg_set(wk)) {
        BeamSeg* b = beam_seg(s);
        b->carrier = 0xFF;
        b->cut = 0xFF;
    }
    shl06_01_move(wk);
}

/* The frame n of 21/8; a number past the animation's frames (data that holds fewer) plays
   its first. */
static void beam_char_set(Work* wk, const BeamHead* h, u32 n)
{
    if (n >= h->frames) {
        chr_index_fault("beam frame", n, h->frames, false);
        n = 0;
    }
    pl_char_set2(wk, PL06_SET_SPEC, PL06_SP_BEAM, n);
    wk->disp_on = 1;
}
static u32 char_index(const BeamHead* h, u8 dir)
{
    return h->width >= WIDTH_FULL ? 64u + 2u * dir : (u32)h->width + dir;
}

/* The attack number a beam arms: the fighter's, the alternating bit added when the beam
   alternates. */
static u8 beam_atck(Work* wk, const BeamHead* h, u8 alt)
{
    return (u8)(chr_owner(wk)->atck_no + (alt ? h->alt_bit : 0));
}

/* ---- the head ------------------------------------------------------------------------- */

/* A design offset toward the facing side and up, from the fighter. */
static void place(Work* wk, const PlayerWork* p, f32 fwd, f32 up)
{
    wk->pos[0] = p->pos[0] + (p->facing ? fwd : -fwd) * PL_X_UNIT;
    wk->pos[1] = p->pos[1] + up * PL_Y_UNIT;
    wk->pos[2] = p->pos[2];
}
/* The head's place: by the blast's pose, at the sweep's spot, over the win pose, ahead of
   the kick throw, else by direction. The blast and the sweep are told by the special move
   running, not by sp_no alone, which keeps the last special's number after it ends. */
static void head_place(Work* wk, const PlayerWork* p, u8 dir)
{
    if (p->act == ACT_SPECIAL && p->sp_no == SP_BLAST) {
        switch (p->anim_no) {
        case 0:
            place(wk, p, 58, 62);
            return;
        case 1:
            place(wk, p, 74, 101);
            return;
        case 2:
            place(wk, p, 48, 128);
            return;
        default:
            place(wk, p, 76, 108);
            return;
        }
    }
    if (p->act == ACT_SPECIAL && p->sp_no == SP_SWEEP) {
        wk->pos[0] = p->pos[0] + chr_fwd(p, 225.0f);
        wk->pos[1] = p->pos[1] + 23.571428f;
        wk->pos[2] = p->pos[2];
        return;
    }
    if (p->anim_set == PL06_SET_WIN) {
        place(wk, p, 0, 136);
        return;
    }
    if (p->anim_set == SET_THROW && (p->anim_no == PL06_TH_K || p->anim_no == PL06_TH_K_END)) {
        wk->pos[0] = p->pos[0] + chr_fwd(p, 116.666664f);
        wk->pos[1] = p->pos[1] + 199.2857f;
        wk->pos[2] = p->pos[2];
        return;
    }
    const s16* d = p->posture == 2 ? shl06_01_air_pos_tbl[dir] : shl06_01_pos_tbl[dir];
    place(wk, p, (f32)-d[0], (f32)-d[1]);
}

static void head_width(BeamHead* h, u8 target)
{
    if (h->kind == 1) {
        h->width = target;
        return;
    }
    if (--h->step_cnt > 0) return;
    h->step_cnt = 2;
    if (h->width < target)
        h->width = (u8)(h->width + WIDTH_STEP > target ? target : h->width + WIDTH_STEP);
    else if (h->width > target)
        h->width = (u8)(h->width < target + WIDTH_STEP ? target : h->width - WIDTH_STEP);
}

/* A segment is due on the frame the timer runs down to 0; a timer already out reloads with
   the interval, and only an interval of 0 makes one then. */
static bool spawn_due(BeamHead* h)
{
    if (h->spawn_t <= 0) {
        h->spawn_t = (s8)h->interval;
        return h->interval == 0;
    }
    return --h->spawn_t == 0;
}

static void head_spawn(Work* wk, BeamHead* h)
{
    if (!spawn_due(h)) return;
    if (h->kind == 1) {
        if (h->segs == 0) return;
        h->segs--;
    } else if (h->segs) {
        h->segs--;
    }
    Work* s = seg_set(wk);
    if (!s) return;
    if (--h->carrier_cnt >= 0) return;
    h->carrier_cnt = 2;
    beam_seg(s)->carrier = 0xFF;
    if (h->kind == 1) wk->hit_class[0] = wk->hit_class[1] = 0x42;
}

static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    BeamHead* h = beam_head(wk);
    wk->prio_bucket = p->prio_bucket;
    const Local* l = local(p);
    if (p->kind != wk->kind || l->beam_on == 0) {
        chr_obj_end(wk);
        return;
    }
    if (chr_slow_hold()) return;
    head_width(h, l->beam_width);
    h->splash = 0;
    h->flicker ^= 2;
    shl06_01_flash(p, &h->flash);
    h->dir = l->beam_dir & 15;
    wk->facing = (s16)((p->facing ? 1 : 0) ^ (h->dir < 8 ? 1 : 0));
    head_spawn(wk, h);
    if (--wk->timer < 0) {
        wk->timer = HEAD_REARM;
        if (h->kind == 0 && p->anim_set != SET_THROW) {
            chr_arm(wk, beam_atck(wk, h, h->alt));
            if (h->alt) h->alt_bit ^= 1;
            hit_work_set(wk);
        }
    }
    head_place(wk, p, h->dir);
    beam_char_set(wk, h, shl06_01_char_tbl.f[char_index(h, h->dir) % 96]);
}

/* ---- the segments --------------------------------------------------------------------- */

static void seg_end(Work* wk)
{
    beam_seg(wk)->cut = 0xFF;
    chr_obj_end(wk);
}

/* The segment's place from the object before it. */
static void seg_place(Work* wk, const Work* pred, const BeamHead* h)
{
    const BeamSeg* b = beam_seg(wk);
    const u8 d = b->dir & 15;
    f32 dx, dy;
    if (b->cut) {
        dx = shl06_01_head_ofs[d][0];
        dy = shl06_01_head_ofs[d][1];
    } else {
        const u8 step = h->width / WIDTH_STEP < 5 ? h->width / WIDTH_STEP : 4;
        const s8* o = (wk->param == 1 ? shl06_01_ofs_a : shl06_01_ofs_b)[shl06_01_ofs_row[d]][step];
        dx = d <= 7 ? -o[0] : o[0];
        dy = o[1];
    }
    wk->pos[0] = pred->pos[0] + (wk->facing ? -dx : dx) * PL_X_UNIT;
    wk->pos[1] = pred->pos[1] - dy * PL_Y_UNIT;
    wk->pos[2] = pred->pos[2];
}

/* In view across and not above the screen's top. */
static bool seg_in_view(Work* wk)
{
    if (!scr_in_x_ck(wk)) return false;
    f32 s[2];
    get_2d_pos(wk->pos, s);
    return s[1] + wk->box_bottom * PL_Y_UNIT > 0.0f;
}

static void seg_move(Work* wk)
{
    BeamSeg* b = beam_seg(wk);
    Work* head = chr_link_get(&b->head);
    Work* pred = chr_link_get(&b->pred);
    if (!head || head->routine_no[0] != 1 || !pred) {
        seg_end(wk);
        return;
    }
    BeamHead* h = beam_head(head);
    PlayerWork* p = chr_owner(wk);
    /* the head's words and a segment's begin alike: cut, direction */
    const BeamSeg* pb = beam_seg(pred);
    if (pb->cut) {
        seg_end(wk);
        return;
    }
    if ((h->kind == 0 || h->spawn_t == 0) && wk->param < 0xFF) wk->param++;
    wk->facing = p->facing;
    b->dir = pb->dir & 15;
    wk->prio_bucket = pred->prio_bucket;
    wk->sort_key = (s8)(u8)((u8)pred->sort_key - 1);
    b->flicker = h->flicker;
    seg_place(wk, pred, h);
    u32 frame = shl06_01_trail_char_tbl.f[char_index(h, b->dir) % 96];
    if (b->cut && h->width >= WIDTH_FULL) {
        frame = shl06_01_cut_char_tbl[b->dir];
        if (h->kind == 1) {
            const s8* o = shl06_01_head_ofs[b->dir];
            h->cut_pt[0] = wk->pos[0] + (wk->facing ? -o[0] : o[0]) * PL_X_UNIT;
            h->cut_pt[1] = wk->pos[1] - o[1] * PL_Y_UNIT;
        }
    }
    beam_char_set(wk, h, frame);
    if (wk->pos[1] <= p->floor_y) {
        b->dir = shl06_01_dir_tbl[b->dir];
        h->floor[0] = wk->pos[0];
        h->floor[1] = p->floor_y;
        h->splash = 1;
        if (h->kind == 1) {
            seg_end(wk);
            return;
        }
        seg_place(wk, pred, h);
        wk->pos[1] -= 34.285713f;
    }
    if (b->dir <= 7) wk->facing ^= 1;
    if (!seg_in_view(wk)) {
        seg_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->hit_flag = wk->struck = 0;
        b->cut = 0xFF;
        b->carrier = 0;
        h->spawn_t = CUT_WAIT;
        wk->disp_on = 1;
        return;
    }
    if (h->kind != 0) return;
    if (b->cut && !b->carrier) {
        if (h->spawn_t) return;
        wk->hit_class[0] = 0x42;
    } else {
        wk->hit_class[0] = b->carrier ? 0x42 : 0;
    }
    chr_arm(wk, beam_atck(wk, h, b->alt));
    hit_work_set(wk);
}

static void shl06_01_move(Work* wk)
{
    if (wk->param2 == ROLE_HEAD)
        head_move(wk);
    else
        seg_move(wk);
}
} /* namespace pl06 */
} /* namespace GAME_NS */
