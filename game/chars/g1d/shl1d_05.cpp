/* Character 0x1D's hyper beam, and the routine character 0x1C's beam runs with a row of its
   own: a head held over the owner while the owner plays the beam's poses, which makes one
   segment a frame right behind it in list 1. Each segment is placed a step in front of its
   list predecessor (the segment made after it, or the head), so the segments move out one
   step a frame and the first one stays at the far end. The far end attacks again in the
   frame after each contact, the head's second segment and every fifth after it attack until
   they connect or are struck, the rest of the beam never attacks. A segment ends with its
   head, when its predecessor has ended, or off the screen. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1d.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1d {
struct BeamWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 seg;       /* 1 a segment, 0 the head */
    /*0x05*/ u8 far;       /* a segment: 0xFF the far end */
    /*0x06*/ u8 arm;       /* a segment: 0xFF while it is to attack */
    /*0x07*/ u8 cnt;       /* the head: segments to the next armed one */
    /*0x08*/ ChrLink head; /* a segment's head */
};
static_assert(sizeof(BeamWords) == 16 && offsetof(BeamWords, head) == 8);
static BeamWords* bw(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}

const BeamRow shl1d_05_row = {
    {32, 32, 32, 32},
    0.0f,
    {PL1D_HY_TULLO_CALL, PL1D_HY_TULLO_CALL_AIR, PL1D_HY_TULLO_MAIN, PL1D_HY_BEAM_KEEP},
    {0.0f, 274.2857f},
    0,
    {83.33333f, 33.333332f},
    53.333332f,
    PL1D_HY_BEAM_HEAD,
    {PL1D_HY_BEAM, PL1D_HY_BEAM_END},
    0,
    {{0, 0}, {0, 0}},
    OBJ_SHL1D_05,
    shl1d_05_main,
};

Work* beam_set(PlayerWork* p, const BeamRow* r)
{
    return chr_obj_set(p, nullptr, 1, 0, r->main, r->obj_id, 0);
}
Work* shl1d_05_set(PlayerWork* p)
{
    return beam_set(p, &shl1d_05_row);
}

/* A segment right behind the head: the far end, or a body segment (armed or not). */
static Work* seg_set(Work* head, const BeamRow* r, bool far, bool arm)
{
    Work* wk = chr_obj_set(head->owner, head, 1, 2, r->main, r->obj_id, 1);
    if (!wk) return nullptr;
    BeamWords* w = bw(wk);
    w->seg = 1;
    w->far = far ? 0xFF : 0;
    w->arm = arm ? 0xFF : 0;
    chr_link_set(&w->head, head);
    return wk;
}

static bool lives(const Work* o, const BeamRow* r)
{
    if (o->anim_set != PL1D_SET_HYPER) return false;
    for (u8 no : r->lives)
        if (no != 0xFF && o->anim_no == no) return true;
    return false;
}

static void beam_init(Work* wk, const BeamRow* r)
{
    chr_obj_init(wk);
    wk->prio_bucket = 10;
    wk->box_top = r->box[0];
    wk->box_bottom = r->box[1];
    wk->box_front = r->box[2];
    wk->box_back = r->box[3];
    if (r->scale_x != 0.0f) wk->scale[0] = r->scale_x;
    wk->dir = wk->facing ? 4 : 12;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    BeamWords* w = bw(wk);
    if (!w->seg) {
        w->cnt = 2;
        pl_char_set(wk, PL1D_SET_HYPER, r->head_no);
        return;
    }
    pl_char_set(wk, PL1D_SET_HYPER, r->seg_no[w->far ? 1 : 0]);
}

static void head_place(Work* wk, const BeamRow* r)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r->ofs[0]);
    wk->pos[1] = o->pos[1] + r->ofs[1];
    wk->pos[2] = o->pos[2];
}

static void head_move(Work* wk, const BeamRow* r)
{
    if (!lives(wk->owner, r)) {
        chr_obj_end(wk);
        return;
    }
    head_place(wk, r);
    u8 moved = 0;
    if (r->by_clock)
        chr_char_set2(wk, PL1D_SET_HYPER, r->head_no, Sys->frame_cnt & 1);
    else
        moved = pl_char_move(wk);
    BeamWords* w = bw(wk);
    if (wk->routine_no[1] == 0) {
        if (chr_flag_held(wk, moved)) return;
        wk->routine_no[1] = 1;
        seg_set(wk, r, true, true);
        return;
    }
    const bool arm = --w->cnt == 0;
    if (arm) w->cnt = 5;
    seg_set(wk, r, false, arm);
}

/* The list predecessor a segment is placed from: its head, or a segment of the same head; null
   for an ended one or any other record. */
static Work* pred_of(Work* wk, const Work* head, const BeamRow* r)
{
    Work* p = wk->prev;
    if (!p || p->routine.get() != r->main) return nullptr;
    if (p == head) return p;
    const BeamWords* w = bw(p);
    if (!w->seg || chr_link_get(&w->head) != head) return nullptr;
    return p;
}

static void seg_move(Work* wk, const BeamRow* r)
{
    BeamWords* w = bw(wk);
    Work* head = chr_link_get(&w->head);
    Work* p = head && head->routine_no[0] <= 1 ? pred_of(wk, head, r) : nullptr;
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    const f32 step = p == head ? r->from_head[w->far ? 1 : 0] : r->from_seg;
    wk->pos[0] = p->pos[0] + chr_obj_fwd(wk, step);
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    const u8 far = w->far ? 1 : 0;
    const u32 frame = r->by_clock ? r->clock[far][Sys->frame_cnt & 1]
                      : far       ? head->frame.flag & 1u
                                  : head->frame.flag;
    chr_char_set2(wk, PL1D_SET_HYPER, r->seg_no[far], frame);
    wk->param++; /* its age */
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->struck || wk->hit_flag) {
        wk->struck = 0;
        wk->hit_flag = 0;
        w->arm = 0;
        return;
    }
    wk->hit_class[0] = (w->far || w->arm) ? 0x42 : 0;
    chr_arm(wk, wk->owner->atck_no);
    hit_work_set(wk);
}

void beam_main(Work* wk, const BeamRow* r)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        beam_init(wk, r);
        if (!bw(wk)->seg && r->first_init) {
            wk->routine_no[1] = 1;
            seg_set(wk, r, true, true);
            return;
        }
    }
    if (bw(wk)->seg)
        seg_move(wk, r);
    else
        head_move(wk, r);
}

void shl1d_05_main(Work* wk)
{
    beam_main(wk, &shl1d_05_row);
}
} /* namespace pl1d */
} /* namespace GAME_NS */
