/* Character 0x2D's tackle trail: four after-images, each four frames behind the one before it
   (the first behind the owner), so that they trail the tackle by 4, 8, 12 and 16 frames. Each
   keeps the last four places and frames of its source in a history and shows the oldest.
   Each follows the image made before it through a link, whatever the list's order; they live
   only while the tackle runs and fade out one after another once it has landed. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2d.h"
#include "game/hit.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2d {
/* One frame of the source: its place and the frame it showed. */
struct ImageRec { /* 12 bytes */
    /*0x0*/ f32 x, y;
    /*0x8*/ u8 set, no, frame;
    /*0xB*/ u8 pad;
};
static_assert(sizeof(ImageRec) == 12);
struct ImageHist { /* 48 bytes, over ext */
    /*0x00*/ ImageRec rec[4];
};
static_assert(sizeof(ImageHist) == 48);
/* The image's own words. */
struct ImageWords { /* 20 bytes */
    /*0x00*/ ChrObjWords k;
    /*0x04*/ ChrLink src;  /* the image made before it; none for the first */
    /*0x0C*/ u32 seen;     /* the first image: the owner's frame last seen (its address) */
    /*0x10*/ u8 set, no;   /* ... and its animation */
    /*0x12*/ u8 frame;     /* the frame this image shows (the first: the owner's) */
    /*0x13*/ u8 src_frame; /* the first image: the owner's frame number */
};
static_assert(sizeof(ImageWords) == 20);

s32 shl2d_02_set(PlayerWork* p)
{
    if (work_rest_cnt <= 4) return 0;
    Work* before = nullptr;
    for (u8 k = 0; k < 4; k++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2d_02_main, OBJ_IMAGE, k);
        if (!wk) continue;
        /* Placed at the owner at once, for an image that reads it before its first step. */
        for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
        wk->anim_set = p->anim_set;
        wk->anim_no = p->anim_no;
        ImageWords* w = chr_lw<ImageWords>(wk);
        w->src = ChrLink{};
        w->frame = 0;
        if (before) chr_link_set(&w->src, before);
        before = wk;
    }
    return 4;
}

/* The owner's frame number, counted by the first image: 0 at a new animation, one more at
   each new frame, 0 again past the animation's last. */
static u8 owner_frame(Work* wk)
{
    ImageWords* w = chr_lw<ImageWords>(wk);
    const Work* o = wk->owner;
    if (o->anim_set != w->set || o->anim_no != w->no) {
        w->set = o->anim_set;
        w->no = o->anim_no;
        w->src_frame = 0;
    } else if (o->frame_ptr.addr() != w->seen) {
        w->src_frame = static_cast<u8>(
            anim_frame_in(o, o->anim_set, o->anim_no, static_cast<u32>(w->src_frame) + 1, false));
    }
    w->seen = o->frame_ptr.addr();
    return w->src_frame;
}

/* The newest record from the source: the owner for the first image, else the image made
   before it; with that one gone the last record stays. */
static ImageRec source_rec(Work* wk)
{
    ImageHist* h = chr_ext<ImageHist>(wk);
    if (wk->param == 0) {
        const Work* o = wk->owner;
        return ImageRec{o->pos[0], o->pos[1], o->anim_set, o->anim_no, owner_frame(wk), 0};
    }
    Work* s = chr_link_get(&chr_lw<ImageWords>(wk)->src);
    if (!s) return h->rec[3];
    return ImageRec{s->pos[0], s->pos[1], s->anim_set, s->anim_no, chr_lw<ImageWords>(s)->frame, 0};
}

static void shl2d_02_follow(Work* wk)
{
    ImageHist* h = chr_ext<ImageHist>(wk);
    const ImageRec r = h->rec[0];
    wk->pos[0] = r.x;
    wk->pos[1] = r.y;
    chr_char_set2(wk, r.set, r.no, r.frame);
    chr_lw<ImageWords>(wk)->frame = r.frame;
    for (u32 i = 0; i < 3; i++) h->rec[i] = h->rec[i + 1];
    h->rec[3] = source_rec(wk);
}

static void look_set(Work* wk)
{
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(wk->param + 1);
    wk->pal_ofs = 1;
    wk->pal_no = static_cast<s16>(o->pal_no + 1);
}

static void shl2d_02_init(Work* wk)
{
    chr_obj_init(wk);
    look_set(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x40;
    ImageWords* w = chr_lw<ImageWords>(wk);
    w->set = wk->owner->anim_set;
    w->no = wk->owner->anim_no;
    w->seen = wk->owner->frame_ptr.addr();
    w->src_frame = 0;
    w->frame = 0;
    const ImageRec first = source_rec(wk);
    ImageHist* h = chr_ext<ImageHist>(wk);
    for (ImageRec& r : h->rec) r = first;
    shl2d_02_follow(wk);
    const u8 base = wk->param == 3 ? PL2D_ATCK_AFTERIMAGE : PL2D_ATCK_SMASH;
    chr_arm(wk, static_cast<u8>(base + (wk->sw_lv < 3 ? wk->sw_lv : 0)));
    if (HitWork* hw = hit_w(wk)) hw->atck_flag |= 0x10;
    hit_work_set(wk);
}

static void shl2d_02_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 0 || o->sp_no != SP_SMASH || o->anim_set != PL2D_SET_SPEC) {
        chr_obj_end(wk);
        return;
    }
    look_set(wk);
    if (wk->routine_no[1] == 0) {
        if (static_cast<s8>(o->tlocal[offsetof(Local, smash_near)]) < 0) {
            wk->routine_no[1] = 1;
            wk->timer = static_cast<s16>(4 - wk->param);
            return;
        }
        shl2d_02_follow(wk);
        if (!wk->hit_flag) hit_work_set(wk);
        return;
    }
    shl2d_02_follow(wk);
    if (--wk->timer <= 0) chr_obj_end(wk);
}

typedef void ObjFn(Work* wk);
static ObjFn* const shl2d_02_jmp[] = {shl2d_02_init, shl2d_02_move, chr_obj_end, chr_obj_free};

void shl2d_02_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2d_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2d */
} /* namespace GAME_NS */
