/* Character 0x0F's beam: a source held before the owner's hands, which lays a part on every
   frame; each part runs on from the source's place, 25 further a frame, until the owner's
   stop signal or another animation makes source and parts vanish. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

#include <cstring>

namespace GAME_NS {
namespace pl0f {
// Runs the beam's source, its parts and its tip through one main function, which branches on the
// phase in routine_no[0] and then on the kind in param. The source keeps its own step in
// routine_no[1]: it lays one tip, then a part a frame until the beam stops, then plays a closing
// animation. A part holds a link to the source and rebuilds its position from it while it moves,
// so the whole beam shifts with the owner. Source and parts test the stop separately, and a part
// also vanishes once its source has gone.
enum { PH_INIT, PH_MOVE, PH_END };
enum { SRC_START, SRC_FIRE, SRC_STOP };
enum { BEAM_SOURCE = 0, BEAM_PART = 1, BEAM_TIP = 2 };

/* A part's words: its source and its run from it. */
struct PartWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink src;
    /*0xC*/ f32 ofs;
};
static_assert(sizeof(PartWords) == 16 && offsetof(PartWords, src) == 4);

Work* shl0f_04_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_04_main, OBJ_SHL0F_BEAM, BEAM_SOURCE);
    if (!wk) return nullptr;
    wk->param2 = arg;
    (void)kind;
    return wk;
}
/* A part after its source, with the source's kept animation; a refused one leaves a gap. */
static Work* shl0f_04_part_set(Work* src, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(src->owner, src, 1, 1, shl0f_04_main, OBJ_SHL0F_BEAM, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    PartWords* w = chr_lw<PartWords>(wk);
    w->kit.set = chr_lw<ChrObjWords>(src)->set;
    w->kit.no = chr_lw<ChrObjWords>(src)->no;
    chr_link_set(&w->src, src);
    w->ofs = 0.0f;
    return wk;
}

/* The stop: the owner's signal, or another animation. */
static bool beam_stopped(Work* wk)
{
    const u8* stop = chr_owner_local(wk, LOC_BEAM_STOP);
    // A null pointer counts as no signal, which leaves the animation test to decide.
    return (stop && *stop) || !chr_obj_same_anim(wk);
}

static void source_place(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->pos[0] + chr_fwd(o, 211.66666f);
    wk->pos[1] = o->pos[1] + 205.71428f;
    wk->pos[2] = o->pos[2];
}
static void source_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    wk->prio_bucket = o->prio_bucket;
    chr_arm(wk, PL0F_ATCK_JHP);
    wk->hit_class[0] = wk->hit_class[1] = 66;
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_BEAM);
    wk->timer = 1;
    source_place(wk, o);
}
static void source_move(Work* wk, PlayerWork* o)
{
    source_place(wk, o);
    switch (wk->routine_no[1]) {
    case SRC_START:
        // The tip is laid once, a frame before the first part, so it keeps one step of 25 ahead of
        // it.
        shl0f_04_part_set(wk, BEAM_TIP, 0);
        wk->routine_no[1] = SRC_FIRE;
        return;
    case SRC_FIRE:
        pl_char_move(wk);
        wk->timer++;
        // The timer starts at 1 and is raised first, so the arguments run 2, 3, 0, 1 and repeat;
        // part_init gives the parts with 0 a different first hit class. Laying comes before the
        // stop test, so the stopping frame still adds a part.
        shl0f_04_part_set(wk, BEAM_PART, static_cast<u8>(wk->timer & 3));
        if (!beam_stopped(wk)) return;
        wk->routine_no[1] = SRC_STOP;
        pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_BEAM + 1);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

static void part_vanish(Work* wk)
{
    wk->routine_no[0] = PH_END;
    pl_char_set(wk, PL0F_SET_SHOT, wk->param == BEAM_TIP ? PL0F_SH_BEAM_TIP + 1 : PL0F_SH_BEAM + 1);
}
static void part_move(Work* wk, PlayerWork* o)
{
    PartWords* w = chr_lw<PartWords>(wk);
    Work* src = chr_link_get(&w->src);
    if (!src || chr_obj_ended(src)) {
        part_vanish(wk);
        return;
    }
    // The run is signed by the owner's facing and kept apart from the position: after three moves
    // it is 75 forward of wherever the source is now.
    w->ofs += chr_fwd(o, 25.0f);
    wk->pos[0] = src->pos[0] + w->ofs;
    wk->pos[1] = src->pos[1];
    wk->pos[2] = src->pos[2];
    pl_char_move(wk);
    hit_work_set(wk);
    // Tested after hit_work_set, so a part still registers its hit on the frame it stops.
    if (beam_stopped(wk)) {
        part_vanish(wk);
        return;
    }
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
static void part_init(Work* wk, PlayerWork* o)
{
    Work* src = chr_link_get(&chr_lw<PartWords>(wk)->src);
    chr_obj_init(wk);
    // The copy precedes the part's own settings, so that it cannot overwrite them.
    if (src)
        memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
               reinterpret_cast<const u8*>(src) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->disp_on = 1;
    wk->sort_key = -1;
    wk->prio_bucket = src ? src->prio_bucket : o->prio_bucket;
    chr_arm(wk, PL0F_ATCK_JHP);
    wk->hit_class[0] = wk->param2 ? 96 : 66;
    wk->hit_class[1] = 66;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 13;
    pl_char_set(wk, PL0F_SET_SHOT, wk->param == BEAM_TIP ? PL0F_SH_BEAM_TIP : PL0F_SH_BEAM);
    // Moving at once puts a new part 25 from the source on its first frame, not on top of it.
    part_move(wk, o);
}

void shl0f_04_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_END || wk->param > BEAM_TIP) {
        chr_obj_end(wk);
        return;
    }
    // Handled before the kinds, so a vanishing part stays where it was and no longer hits.
    if (wk->routine_no[0] == PH_END) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    const bool init = wk->routine_no[0] == PH_INIT;
    if (wk->param == BEAM_SOURCE)
        init ? source_init(wk, o) : source_move(wk, o);
    else
        init ? part_init(wk, o) : part_move(wk, o);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
