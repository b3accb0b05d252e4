/* Boss form 0x19's effects, 16 kinds of one file: the hit sparks the damage code makes when the
   form is struck (at most five live, counted in the form's local area), the beam's glow,
   flashes and overlay, the storm's seven bursts, and the win pose's glowing stage edges. Each
   plays an effect animation of set 27 at its owner plus the kind's offset. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl19 {
/* By kind: x and y offsets (design units), sort byte, effect animation. */
struct EfRow { /* 6 bytes */
    /*0x0*/ s16 x, y;
    /*0x4*/ u8 sort, anim;
};
static_assert(sizeof(EfRow) == 6);
static const EfRow pls19_00_tbl[EF_KINDS] = {
    {0, 0, 8, PL19_EF_HIT},           /*  0 */
    {0, 0, 8, PL19_EF_HIT},           /*  1 */
    {0, 0, 8, PL19_EF_HIT},           /*  2 */
    {-41, 83, 0, PL19_EF_BEAM_READY}, /*  3 */
    {-41, 83, 0, PL19_EF_BEAM_FLASH}, /*  4 */
    {-41, 83, 0, PL19_EF_BEAM_FLASH + 1},
    {-41, 83, 0, PL19_EF_BEAM_KEEP}, /*  6 */
    {39, 127, 7, PL19_EF_STORM},     /*  7 */
    {112, 101, 7, PL19_EF_STORM},
    {169, 65, 7, PL19_EF_STORM},
    {171, 39, 0, PL19_EF_STORM},
    {38, 85, 0, PL19_EF_STORM},
    {10, 112, 0, PL19_EF_STORM2}, /* 12 */
    {107, 52, 0, PL19_EF_STORM2},
    {0, 0, 0, PL19_EF_EDGE_L}, /* 14 */
    {0, 0, 0, PL19_EF_EDGE_R}, /* 15 */
};
/* The hit sparks' size by the hit's kind. */
static const f32 pls19_00_scale_tbl[3][2] = {{0.8f, 0.8f}, {1.0f, 1.0f}, {1.2f, 1.2f}};

Work* pls19_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls19_00_main, OBJ_EFFECT, kind);
}

static const EfRow& row(const Work* wk)
{
    return CHR_ROW(pls19_00_tbl, wk->param);
}
static void at_row(Work* wk, const Work* o)
{
    const EfRow& r = row(wk);
    const f32 dx = r.x * 1.6666666f;
    wk->pos[0] = o->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + r.y * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
}
static bool beam_on(const PlayerWork* o)
{
    return o->act == ACT_SPECIAL && o->sp_no == SP_BEAM && o->anim_set == PL19_SET_SPEC &&
           (o->anim_no == PL19_SP_BEAM || o->anim_no == PL19_SP_BEAM + 1) && o->frame.shadow;
}

typedef void EfFn(Work* wk, PlayerWork* o);

/* 0-2: a hit spark at the contact point; its end lowers the count. */
static void ef_hit(Work* wk, PlayerWork*)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        const f32* s = CHR_ROW(pls19_00_scale_tbl, wk->param);
        wk->scale[0] = s[0];
        wk->scale[1] = s[1];
    }
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
/* 3: the heavy beam's glow. */
static void ef_beam_ready(Work* wk, PlayerWork* o)
{
    if (!beam_on(o)) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
    at_row(wk, o);
}
/* 4, 5: the beam's flash, growing and fading over 10 frames. */
static void ef_beam_flash(Work* wk, PlayerWork* o)
{
    if (!beam_on(o)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->timer = 10;
        wk->spr.alpha = 1.0f;
        wk->scale[0] = wk->scale[1] = 1.0f;
    }
    wk->scale[0] += 0.4f;
    wk->scale[1] += 0.25f;
    wk->spr.alpha -= wk->spr.alpha / static_cast<f32>(wk->timer);
    at_row(wk, o);
    if (--wk->timer <= 0) chr_obj_end(wk);
}
/* 6: the beam's overlay on the owner's second flag. */
static void ef_beam_keep(Work* wk, PlayerWork* o)
{
    if (!beam_on(o)) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL19_SET_EFFECT, PL19_EF_BEAM_KEEP, o->frame.shadow & 15);
    at_row(wk, o);
}
/* 7-13: the storm's bursts, each played once now and then while the storm lasts. */
static void ef_storm(Work* wk, PlayerWork* o)
{
    if (o->act != ACT_HYPER || o->sp_no != SP_STORM || o->anim_set != PL19_SET_SPEC ||
        o->anim_no != PL19_SP_STORM) {
        chr_obj_end(wk);
        return;
    }
    at_row(wk, o);
    if (wk->routine_no[1] == 0) {
        wk->disp_on = 0;
        if (Rnd() & 31) return;
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        ef_char_set(wk, PL19_SET_EFFECT, row(wk).anim);
        return;
    }
    if (ef_char_move(wk) & 0x80) wk->routine_no[1] = 0;
}
/* 14, 15: the flying win pose's stage edges. */
static void ef_edge(Work* wk, PlayerWork* o)
{
    if (o->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    const bool left = wk->param == EF_EDGE_L;
    wk->disp_on = 1;
    wk->facing = left ? 1 : 0;
    wk->scale[0] = left ? 4.0f : 3.5f;
    wk->scale[1] = 0.8f;
    wk->spr.alpha = 0.75f;
    wk->pos[0] = left ? scr_work.limit_left - 106.666664f : scr_work.limit_right + 53.333332f;
    wk->pos[1] = o->floor_y;
    ef_char_move(wk);
}

static EfFn* const pls19_00_type_jmp[EF_KINDS] = {
    ef_hit,        /*  0 */
    ef_hit,        /*  1 */
    ef_hit,        /*  2 */
    ef_beam_ready, /*  3 */
    ef_beam_flash, /*  4 */
    ef_beam_flash, /*  5 */
    ef_beam_keep,  /*  6 */
    ef_storm,      /*  7 */
    ef_storm,      /*  8 */
    ef_storm,      /*  9 */
    ef_storm,      /* 10 */
    ef_storm,      /* 11 */
    ef_storm,      /* 12 */
    ef_storm,      /* 13 */
    ef_edge,       /* 14 */
    ef_edge,       /* 15 */
};
static void ef_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void pls19_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(row(wk).sort);
    if (wk->param > EF_HIT + 2) {
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
    }
    ef_char_set(wk, PL19_SET_EFFECT, row(wk).anim);
}

static void pls19_00_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(pls19_00_type_jmp, wk->param, ef_none)(wk, o);
}

void pls19_00_main(Work* wk)
{
    chr_obj_run(wk, pls19_00_init, pls19_00_move, 0);
}
} /* namespace pl19 */

/* The damage code's spark at the contact point, of the hit's kind 0-2: none while five live. */
Work* pls19_00_set2(PlayerWork* p, const f32* pos, s32 variant)
{
    using namespace pl19;
    if (local(p)->spark_cnt > 4) return nullptr;
    const u8 kind = static_cast<u8>(variant >= 0 && variant <= 2 ? variant : 0);
    Work* wk = chr_obj_set(p, nullptr, 4, 0, pls19_00_main, OBJ_EFFECT, kind);
    if (!wk) return nullptr;
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    chr_count_set(wk, LOCAL_SPARK_CNT);
    return wk;
}
} /* namespace GAME_NS */
