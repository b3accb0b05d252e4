/* Character 0x10's spark rings: six sparks from one point, spreading along the floor at 60
   degrees apart, each a model of the common effect bank a frame for nine frames. */
#include "game/chars/g0a/pl10.h"
#include "game/ef_com.h"
#include "game/ef_dust.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl10 {
enum { SPARK_DISP = DF_TRANS | DF_ROT_Z | DF_FACE_Y, SPARKS = 6, SIZES = 3 };

/* A spark's model by the frame of its life. */
static const s32 pls10_05_obj_no[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
static const s32 pls10_05_frame_cnt = 9;
static const f32 pls10_05_spd_tbl[SIZES] = {15.0f, 30.0f, 15.0f};
static const f32 pls10_05_scale_tbl[SIZES][3] = {
    {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.3f}};

static void pls10_05_main(Work* wk)
{
    wk->model = efky_obj(pls10_05_obj_no[wk->timer]);
    wk->pos[0] += wk->spd[0];
    wk->pos[2] += wk->spd[2];
    if (++wk->timer >= pls10_05_frame_cnt) work_free(wk);
}

static void pls10_05_set(const f32* pos, s32 size, s32 index)
{
    Work* wk = ef_work(7, pls10_05_main, SPARK_DISP, efky_obj(pls10_05_obj_no[0]));
    if (!wk) return;
    for (s32 i = 0; i < 3; i++) {
        wk->pos[i] = pos[i];
        wk->scale[i] = pls10_05_scale_tbl[size][i];
    }
    const s32 a = ef_deg_ang(static_cast<f32>(index * 60));
    wk->spd[0] = pls10_05_spd_tbl[size] * nlSin(a);
    wk->spd[2] = pls10_05_spd_tbl[size] * nlCos(a);
    wk->rot[2] = nlRand() % 0x4000;
}

/* The size is a signed byte; only 0-2 have rows: another (a negative one too) makes none. The
   direction is not used. */
void pls10_05_burst_set(const f32* pos, s32, s32 size)
{
    const s8 s = static_cast<s8>(size);
    if (s < 0 || s >= SIZES) return;
    for (s32 i = 0; i < SPARKS; i++) pls10_05_set(pos, s, i);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
