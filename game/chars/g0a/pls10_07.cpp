/* Character 0x10's fragments: the six pieces the kicked object breaks into, each thrown up
   from its place on the turned object and falling for 30 frames, blinking in the last 10. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/pl_char.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { FRAGMENTS = 6 };

/* By fragment: its place on the object (design units, before the object's turn), its display
   bucket and its animation of the effect set. */
struct FragRow { /* 6 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ u8 bucket;
    /*0x5*/ u8 no;
};
static_assert(sizeof(FragRow) == 6);
static const FragRow pls10_07_tbl[FRAGMENTS] = {
    {-24, 13, 11, 31},  {44, 0, 11, 32},   {16, 18, 11, 33},
    {-32, -12, 11, 28}, {-4, -10, 11, 29}, {28, -12, 11, 30},
};

/* A fragment's words after the kit's: the burst object as it stood when the fragment was
   made, its place, turn and facing. The object ends in that frame and its record goes back to
   the pool, so the fragment keeps no pointer to it. */
struct FragWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 x, y;
    /*0x0C*/ s32 rot;
    /*0x10*/ s16 facing;
    /*0x12*/ u8 pad[2];
};
static_assert(sizeof(FragWords) == 20);
static FragWords* fw(Work* wk)
{
    return chr_lw<FragWords>(wk);
}

static void pls10_07_main(Work* wk);

Work* pls10_07_set(PlayerWork* p, Work* burst, s32 index)
{
    if (!burst || index < 0 || index >= FRAGMENTS) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls10_07_main, OBJ_PLS10_07, static_cast<u8>(index));
    if (!wk) return nullptr;
    FragWords* w = fw(wk);
    w->x = burst->pos[0];
    w->y = burst->pos[1];
    w->rot = burst->rot[2];
    w->facing = burst->facing;
    return wk;
}

static void pls10_07_init(Work* wk)
{
    chr_obj_init(wk);
    const FragRow& r = pls10_07_tbl[wk->param];
    const FragWords* w = fw(wk);
    wk->timer = 30;
    wk->prio_bucket = static_cast<s8>(r.bucket);
    wk->rot[2] = w->rot;
    wk->facing = w->facing;
    const f32 ox = r.x * KX, oy = r.y * KY;
    const f32 c = nlCos(w->rot), s = nlSin(w->rot);
    const f32 dx = c * ox - s * oy;
    wk->pos[0] = wk->facing ? w->x - dx : w->x + dx;
    wk->pos[1] = w->y + s * ox + c * oy;
    wk->spd[0] = (wk->pos[0] - w->x) * 0.03125f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 8.571428f;
    wk->acc[1] = PL_GRAVITY;
    ef_char_set(wk, PL10_SET_EF, r.no);
}

static void pls10_07_move(Work* wk)
{
    chr_motion(wk);
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    if (wk->timer < 10) wk->disp_on = wk->timer & 1;
}

static void pls10_07_main(Work* wk)
{
    if (!chr_obj_owner(wk)) return;
    if (wk->routine_no[0] == PH_INIT) pls10_07_init(wk);
    pls10_07_move(wk);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
