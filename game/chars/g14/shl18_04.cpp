/* Boss form 0x18's spark fan: six sparks thrown from a point the sweep struck, fanned from 60
   to 135 degrees off straight up, each trailing a small model of the stage's (a missing model
   draws nothing). Each flies on through what it strikes until it leaves the screen; its trail
   holds it as a link and ends with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl18 {
enum { SPARKS = 6 };

/* The spark's kind by variant and index. */
static const u8 shl18_04_char_tbl[4][SPARKS] = {
    {0, 1, 2, 0, 1, 0},
    {1, 0, 0, 2, 1, 0},
    {2, 0, 1, 0, 1, 0},
    {1, 0, 1, 0, 2, 0},
};
static const f32 shl18_04_spd_tbl[4] = {15.0f, 15.0f, 15.0f, 15.0f};
/* The trail's model of the stage-object list by kind. */
static const u8 shl18_04_obj_tbl[3] = {28, 30, 29};
static const f32 shl18_04_scale = 0.1f;

/* A trail's own words. */
struct TrailWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink spark;
};
static_assert(sizeof(TrailWords) == 12);

static void shl18_04_trail(Work* wk);

static Work* shl18_04_set(PlayerWork* p, const f32* pos, u8 variant, u8 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl18_04_main, OBJ_SPARK, variant);
    if (!wk) return nullptr;
    wk->param3 = index;
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    return wk;
}

Work* shl18_04_set_all(PlayerWork* p, const f32* pos, u8 variant)
{
    Work* last = nullptr;
    for (u8 i = 0; i < SPARKS; i++)
        if (Work* wk = shl18_04_set(p, pos, variant, i)) last = wk;
    return last;
}

static void shl18_04_trail_set(Work* spark, u8 kind)
{
    Work* wk = work_get(nullptr, 7, 1);
    if (!wk) return;
    wk->routine = shl18_04_trail;
    wk->owner = spark;
    wk->kind = spark->kind;
    wk->obj_id = OBJ_SPARK;
    chr_link_set(&chr_lw<TrailWords>(wk)->spark, spark);
    wk->disp_on = 1;
    wk->disp_flags = 0x1F;
    wk->rot[2] = nlRand() % 16384;
    for (int i = 0; i < 3; i++) wk->scale[i] = shl18_04_scale;
    wk->model = stg_obj(CHR_ROW(shl18_04_obj_tbl, kind));
    for (int i = 0; i < 3; i++) wk->pos[i] = spark->pos[i];
}

/* The trail: at its spark each frame, gone with it. */
static void shl18_04_trail(Work* wk)
{
    const Work* s = chr_link_get(&chr_lw<TrailWords>(wk)->spark);
    if (!s || s->routine_no[0] > 1 || chr_obj_ended(s)) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = s->pos[i];
}

static void shl18_04_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const u8 kind = CHR_ROW(shl18_04_char_tbl, wk->param)[wk->param3 % SPARKS];
    wk->param2 = kind;
    wk->prio_bucket = o->prio_bucket;
    wk->box_top = wk->box_bottom = 16;
    wk->box_front = wk->box_back = 4;
    const f32 deg = static_cast<f32>(wk->param3 * 15 + 60);
    const s32 a = static_cast<s32>(deg * 65536.0f / 360.0f + 0.5f);
    const f32 v = CHR_ROW(shl18_04_spd_tbl, wk->param);
    wk->spd[0] = v * nlSin(a);
    if (!wk->facing) wk->spd[0] = -wk->spd[0];
    wk->spd[1] = v * nlCos(a);
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, static_cast<u8>(PL18_ATCK_SPARK + kind));
    pl_char_set(wk, PL18_SET_SHOT, PL18_SH_SPARK + kind);
    shl18_04_trail_set(wk, kind);
}

static void shl18_04_move(Work* wk, PlayerWork*)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

void shl18_04_main(Work* wk)
{
    chr_obj_run(wk, shl18_04_init, shl18_04_move, OBJ_RUN_FIGHT);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
