/* Character 0x34's segmented punch: a base held ahead of the fighter and eleven segments in
   a line after it, growing one a frame. The fighter's heavy punch names the frame base in
   its local beam_flag (a negative value ends the punch) and signals the strike in frame
   byte 0; a segment that strikes or is struck becomes the tip and the growth stops there. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl34 {
/* The base's words. */
struct SegBase { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 kind; /* 0 standing, 1 crouching */
    /*0x5*/ u8 toggle;
    /*0x6*/ s8 dir; /* 0 waiting, 1 striking, -1 held */
    /*0x7*/ u8 tip; /* the last segment shown, 1 to 11 */
    /*0x8*/ u8 added;
    /*0x9*/ s8 base; /* the frame base */
    /*0xA*/ u8 pad[2];
};
static_assert(sizeof(SegBase) == 12);
/* A segment's words. */
struct SegPart { /* 24 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ u8 index; /* 1 to 11 */
    /*0x05*/ u8 toggle;
    /*0x06*/ s8 base;
    /*0x07*/ u8 pad;
    /*0x08*/ ChrLink root;
    /*0x10*/ ChrLink prev; /* the one before it in the line */
};
static_assert(sizeof(SegPart) == 24);

/* Frames of set 23's number 0 by frame base + toggle: a segment's, and the tip's. */
static const u8 part_tbl[10] = {2, 3, 5, 5, 7, 7, 9, 9, 10, 10};
static const u8 head_tbl[10] = {0, 1, 4, 4, 6, 6, 8, 8, 10, 10};

Work* shl34_03_set(PlayerWork* p, s32 kind)
{
    Work* base = chr_obj_set(p, nullptr, 1, 0, shl34_03_main, OBJ_SEGMENT, 0);
    if (!base) return nullptr;
    SegBase* b = chr_lw<SegBase>(base);
    b->kind = kind == 1 ? 1 : 0;
    Work* made[SEGMENTS + 1] = {base};
    for (int i = SEGMENTS; i >= 1; i--) {
        made[i] = chr_obj_set(p, base, 1, 2, shl34_03_main, OBJ_SEGMENT, static_cast<u8>(i));
        if (made[i]) chr_lw<SegPart>(made[i])->index = static_cast<u8>(i);
    }
    Work* prev = base;
    for (int i = 1; i <= SEGMENTS; i++) {
        if (!made[i]) continue;
        SegPart* s = chr_lw<SegPart>(made[i]);
        chr_link_set(&s->root, base);
        chr_link_set(&s->prev, prev);
        prev = made[i];
    }
    return base;
}

static void seg_init(Work* wk)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    wk->facing = wk->owner->facing;
    wk->sort_key = 1;
    if (wk->param == 0) {
        SegBase* b = chr_lw<SegBase>(wk);
        b->toggle = b->added = 0;
        b->dir = 0;
        b->tip = 1;
        b->base = 0;
    } else {
        SegPart* s = chr_lw<SegPart>(wk);
        s->toggle = 0;
        s->base = 0;
        wk->disp_on = 0;
    }
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0x40;
    chr_arm(wk, PL34_ATCK_SEGMENT);
    hit_work_set(wk);
}

static void base_hold(Work* wk, SegBase* b, PlayerWork* o)
{
    const u8* fb = chr_owner_local(wk, offsetof(Local, beam_flag));
    b->base = fb ? static_cast<s8>(*fb) : -1;
    if (b->base < 0) {
        chr_obj_end(wk);
        return;
    }
    b->toggle = static_cast<u8>(1 - b->toggle);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 146.66667f);
    wk->pos[1] = o->pos[1] + (b->kind ? 139.28572f : 222.85715f);
    wk->facing = o->facing;
    chr_char_set2(wk, PL34_SET_EFFECT, PL34_EF_SEGMENT, CHR_ROW(part_tbl, b->base + b->toggle));
}
static void base_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    SegBase* b = chr_lw<SegBase>(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!o || o->routine_no[1] != 0 || o->act != ACT_NML_ATCK) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        if (o->frame.jump) {
            b->dir = o->frame.jump == 127 ? -1 : 1;
            o->frame.jump = 0;
        }
        if (b->dir < 0) wk->routine_no[1] = 1;
    }
    base_hold(wk, b, o);
}

static void part_move(Work* wk)
{
    SegPart* s = chr_lw<SegPart>(wk);
    Work* root = chr_link_get(&s->root);
    Work* prev = chr_link_get(&s->prev);
    if (!root || !prev || chr_obj_ended(root) || root->routine_no[0] != 1) {
        chr_obj_end(wk);
        return;
    }
    SegBase* b = chr_lw<SegBase>(root);
    wk->prio_bucket = wk->owner->prio_bucket;
    s->base = b->base;
    s->toggle = prev == root ? b->toggle : chr_lw<SegPart>(prev)->toggle;
    if (s->index > b->tip) {
        wk->disp_on = 0;
        return;
    }
    wk->disp_on = 1;
    wk->facing = root->facing;
    wk->pos[0] = prev->pos[0] + chr_obj_fwd(wk, 53.333332f);
    wk->pos[1] = prev->pos[1];
    const u32 f = s->base + s->toggle;
    chr_char_set2(wk, PL34_SET_EFFECT, PL34_EF_SEGMENT,
                  s->index == b->tip ? CHR_ROW(head_tbl, f) : CHR_ROW(part_tbl, f));
    if (wk->struck || wk->hit_flag) {
        b->tip = s->index;
        b->dir = -1;
        wk->struck = wk->hit_flag = 0;
    }
    bool hide = false;
    if (b->added) {
        b->added = 0;
        hide = true;
    } else if (b->dir >= 0 && s->index == b->tip && b->tip <= SEGMENTS - 1) {
        /* A held line (struck, or the punch's hold signal) grows no further. */
        b->tip++;
        b->added = 1;
    }
    if (b->dir == 1 && (Sys->frame_cnt & 1)) hit_work_set(wk);
    wk->disp_on = hide ? 0 : static_cast<u8>(scr_in_ck(wk) != 0);
}

void shl34_03_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        seg_init(wk);
        [[fallthrough]];
    case 1:
        if (chr_owner_ck(wk, OWNER_CHAR)) return;
        if (wk->param == 0)
            base_move(wk);
        else
            part_move(wk);
        return;
    default:
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl34 */
} /* namespace GAME_NS */
