/* Character 0x2B's screen cross: a head at the screen's centre and two rows of six images
   stepping away from it diagonally, each image a copy of the one before it in its row (the
   row's first, of the head). Each image links to its source and to the image made before it;
   the head ends the images it made by those links, so that a record freed and taken again by
   someone else in between is left alone. An image whose source is gone ends with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/scr.h"

#include <cstring>

namespace GAME_NS {
namespace pl2b {
struct CrossHead { /* 12 bytes of lw */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink last; /* the last image made */
};
struct CrossImage { /* 20 bytes of lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink src;  /* the record it copies */
    /*0x0C*/ ChrLink prev; /* the image made before it (none for the first) */
};
static_assert(sizeof(CrossHead) == 12 && sizeof(CrossImage) == 20);

s32 pls2b_03_set(PlayerWork* p, u8 facing)
{
    if (work_rest_cnt < CROSS_FREE_MIN) return 0;
    Work* head = chr_obj_set(p, nullptr, 3, 1, pls2b_03_main, OBJ_CROSS, 0);
    if (!head) return 0;
    head->param2 = facing;
    CrossHead* h = chr_lw<CrossHead>(head);
    chr_link_set(&h->last, nullptr);
    Work* prev = nullptr;
    Work* row_prev = head;
    for (u8 i = 0; i < CROSS_IMAGES; i++) {
        const u8 row = i / 6, k = i % 6;
        if (k == 0) row_prev = head;
        Work* wk = chr_obj_set(p, head, 3, 1, pls2b_03_trail, OBJ_CROSS, row);
        if (!wk) break;
        wk->param2 = facing;
        wk->param3 = k;
        CrossImage* c = chr_lw<CrossImage>(wk);
        chr_link_set(&c->src, row_prev);
        chr_link_set(&c->prev, prev);
        chr_link_set(&h->last, wk);
        prev = row_prev = wk;
    }
    return 1;
}

/* The head's end: each image it made, by their links, then itself. */
static void cross_end(Work* head)
{
    const CrossHead* h = chr_lw<CrossHead>(head);
    Work* wk = chr_link_get(&h->last);
    for (u32 n = 0; wk && n < CROSS_IMAGES; n++) {
        Work* before = chr_link_get(&chr_lw<CrossImage>(wk)->prev);
        chr_obj_end(wk);
        wk = before;
    }
    chr_obj_end(head);
}

void pls2b_03_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->prio_bucket = wk->owner->prio_bucket;
        wk->facing = wk->param2;
        wk->pos[0] = scr_work.left + 320.0f;
        wk->pos[1] = scr_work.bottom + 240.0f;
        pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_CROSS);
        return;
    }
    if (pl_char_move(wk) & 0x80) cross_end(wk);
}

void pls2b_03_trail(Work* wk)
{
    const CrossImage* c = chr_lw<CrossImage>(wk);
    Work* src = chr_link_get(&c->src);
    if (!src || chr_obj_ended(src)) {
        chr_obj_end(wk);
        return;
    }
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(src) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->prio_bucket = src->prio_bucket;
    wk->side = src->side;
    wk->kind = src->kind;
    wk->pl_slot = src->pl_slot;
    wk->facing = wk->param2;
    const f32 mx = wk->param2 ? -1.0f : 1.0f;
    const f32 my = wk->param ? -1.0f : 1.0f;
    wk->pos[0] = src->pos[0] + mx * my * 51.666664f;
    wk->pos[1] = src->pos[1] - my * 34.285713f;
    wk->pos[2] = src->pos[2];
}
} /* namespace pl2b */
} /* namespace GAME_NS */
