/* Character 0x0B's jump entrance: an unseen emitter (kind 0) that waits for the fight to
   begin, then flies across the screen leaving bursts, with nine trail pieces (kind 1) that
   step through their frames as it passes them; and the puffs of the flight (kind 2). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0b.h"
#include "game/effect.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0b {
/* An emitter's or trail piece's own words. */
struct TrailWords {        /* 16 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink head;  /* a trail piece's emitter */
    /*0xC*/ f32 dist;      /* the emitter's travelled distance, a piece's threshold */
};
static_assert(sizeof(TrailWords) == 16 && offsetof(TrailWords, dist) == 12);

// TRAIL_KINDS is the count and sizes the two jump tables, so it stays last.
enum { HEAD, TRAIL, PUFF, TRAIL_KINDS };
enum { TRAIL_PIECES = 9 };
// 64 design units at 1.6667 each.
constexpr f32 PIECE_GAP = 106.666664f;

static TrailWords* tw(Work* wk)
{
    return chr_lw<TrailWords>(wk);
}
// Stores the piece number in param2 and links the emitter; for the emitter itself and the puffs,
// par is null.
static Work* trail_set(Work* owner, Work* par, u8 mode, u8 k, u8 v)
{
    Work* wk = chr_obj_set(owner, par, 3, mode, pls0b_01_main, OBJ_PLS0B_01, k);
    if (!wk) return nullptr;
    wk->param2 = v;
    wk->disp_on = 0;
    chr_link_set(&tw(wk)->head, par);
    return wk;
}

static void head_init(Work* wk)
{
    // The pieces are made before the emitter has its place. That works because trail_set reads no
    // position; each piece takes it in its own init.
    for (u8 n = 0; n < TRAIL_PIECES; n++) trail_set(wk->owner, wk, 2, TRAIL, n);
    const Work* o = wk->owner;
    wk->disp_on = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + 222.85713f;
    wk->spd[0] = (wk->facing & 1) ? 26.666666f : -26.666666f;
    wk->spd[1] = -3.75f;
    // Same sign as the speed, so the flight gets faster: 26.67 / 64 adds about 0.42 a step.
    wk->acc[0] = wk->spd[0] / 64.0f;
    wk->acc[1] = -0.05859375f;
    tw(wk)->dist = 0.0f;
    pl_char_set(wk, PL0B_SET_SHIELD, 1);
}
static void head_move(Work* wk)
{
    wk->disp_on = 0;
    switch (wk->routine_no[1]) {
    case 0:
        // Either condition is enough to start: a match state above 2, or the owner's routine byte
        // 3 above 2.
        if (vs_sys_work.state <= 2 && wk->owner->routine_no[3] <= 2) return;
        wk->routine_no[1] = 1;
        wk->timer = 32;
        return;
    case 1:
        if (--wk->timer <= 0) wk->routine_no[1] = 2;
        return;
    default: {
        TrailWords* t = tw(wk);
        // Adds the size of the speed, so the distance grows for both facings and can be compared
        // with the pieces' thresholds.
        t->dist += wk->spd[0] < 0 ? -wk->spd[0] : wk->spd[0];
        chr_motion(wk);
        // Only the edge it flies towards ends it. The pieces end with it, as they watch its phase.
        if ((wk->facing & 1) ? wk->pos[0] > scr_work.right : wk->pos[0] < scr_work.left) {
            chr_obj_end(wk);
            return;
        }
        // Goes by the global frame counter, one frame in four, so the first burst may come up to
        // three frames after the flight starts.
        if (Sys->frame_cnt & 3) return;
        burst_set(wk->owner, wk->pos, 1, 0x89);
        pl_se_req(wk, 0x49);
        return;
    }
    }
}

static void trail_init(Work* wk)
{
    const u8 n = wk->param2;
    wk->disp_on = 0;
    wk->sort_key = 4;
    if (const Work* h = chr_link_get(&tw(wk)->head)) {
        // Pieces lie along the flight path, each one gap further and 17.1 lower. Piece 3 is 320
        // ahead of the emitter's start and 34.3 below it.
        const f32 x = n * PIECE_GAP;
        wk->pos[0] = h->pos[0] + ((wk->facing & 1) ? x : -x);
        wk->pos[1] = h->pos[1] + (1 - n) * 17.142857f;
    }
    // Pieces 0 and 1 both get 0 and light up together; piece 2 waits for 106.7 and piece 8 for
    // 746.7.
    tw(wk)->dist = (n > 1 ? n - 1 : 0) * PIECE_GAP;
    wk->timer = 0;
    pl_char_set(wk, PL0B_SET_SHIELD, 0);
}
static void trail_move(Work* wk)
{
    wk->disp_on = 0;
    Work* h = chr_link_get(&tw(wk)->head);
    if (!h || h->routine_no[0] >= 2) {
        chr_obj_end(wk);
        return;
    }
    // The frame comes from the distance flown past the threshold, one frame for every 16 units,
    // not from time; so the trail waits while the emitter waits. The first step of 26.67 gives
    // pieces 0 and 1 26.67 / 16 = 1.67, frame 1.
    const f32 d = tw(h)->dist - tw(wk)->dist;
    if (d <= 0.0f) return;
    const f32 f = d / 16.0f;
    // Checked before the cast, which keeps the frame number within 0 to 3.
    if (f > 3.0f) {
        chr_obj_end(wk);
        return;
    }
    chr_char_set2(wk, PL0B_SET_SHIELD, 0, static_cast<u32>(f));
    wk->disp_on = 1;
}

// Placed once at the owner, 53.3 forward and 216.4 up. It does not follow afterwards, and ends
// with its animation.
static void puff_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->sort_key = -2;
    wk->disp_on = 1;
    wk->pos[0] = o->pos[0] + ((wk->facing & 1) ? 53.333332f : -53.333332f);
    wk->pos[1] = o->pos[1] + 216.42856f;
    pl_char_set(wk, PL0B_SET_SHIELD, 1);
}
static void puff_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

typedef void TrailFn(Work*);
static TrailFn* const pls0b_01_init_jmp[TRAIL_KINDS] = {head_init, trail_init, puff_init};
static TrailFn* const pls0b_01_move_jmp[TRAIL_KINDS] = {head_move, trail_move, puff_move};

static void pls0b_01_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(pls0b_01_init_jmp, wk->param, chr_obj_end)(wk);
}
static void pls0b_01_move(Work* wk)
{
    CHR_PICK(pls0b_01_move_jmp, wk->param, chr_obj_end)(wk);
}
static void (*const pls0b_01_jmp[])(Work*) = {
    pls0b_01_init, /* 0 */
    pls0b_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls0b_01_main(Work* wk)
{
    CHR_PICK(pls0b_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

// Meant for the emitter and the puffs: a trail piece made here has no emitter to follow and ends
// on its first move.
Work* pls0b_01_set(PlayerWork* p, u8 k, u8 v)
{
    return trail_set(p, nullptr, 1, k, v);
}
} /* namespace pl0b */
} /* namespace GAME_NS */
