/* Character 0x2F's thunder bolts: on each trigger of the thunder hyper's animation eight
   strokes of three pieces each, their shapes picked at random, live six frames at the
   owner's hand; each piece goes once the owner's animation changes. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2f.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2f {
/* The strokes: shapes of pieces A, B and C, B's offset, C's offset from B. */
static const s16 shl2f_02_set_tbl[8][7] = {
    {0, 1, 2, 0, 144, 96, 96},  {1, 5, 3, 96, 96, 160, 16}, {6, 4, 0, 144, 0, 144, 64},
    {3, 6, 0, 96, 80, 144, 0},  {2, 3, 4, 0, 112, 96, 80},  {5, 2, 1, 160, 16, 0, 112},
    {4, 0, 1, 144, 64, 0, 144}, {1, 2, 5, 96, 96, 0, 112},
};
/* The shapes: x, y (design units), mirrored, animation number. */
static const s16 shl2f_02_shape[8][4] = {{0, 72, 0, 21},  {48, 48, 0, 22}, {0, 56, 0, 23},
                                         {48, 40, 1, 24}, {72, 32, 0, 25}, {80, 8, 0, 26},
                                         {72, 0, 0, 27},  {48, 48, 0, 28}};
static const u8 shl2f_02_atck_tbl[16] = {56, 56, 56, 56, 56, 56, 54, 54,
                                         55, 55, 55, 55, 55, 55, 54, 54};

/* A piece's own words after the kit's: its offset (design units) and shape. */
struct BoltWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ s16 dx, dy;
    /*0x8*/ u8 shape;
    /*0x9*/ u8 pad[3];
};
static_assert(sizeof(BoltWords) == 12);

static Work* shl2f_02_set(PlayerWork* p, s16 dx, s16 dy, u8 i, u8 hits, s16 shape)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2f_02_main, OBJ_BOLT, i);
    if (!wk) return nullptr;
    BoltWords* b = chr_lw<BoltWords>(wk);
    b->dx = dx;
    b->dy = dy;
    b->shape = static_cast<u8>(shape & 7);
    wk->param2 = hits;
    return wk;
}

s32 shl2f_02_start(PlayerWork* p)
{
    s32 n = 0;
    for (u8 i = 0; i < 8; i++) {
        const s16* r = shl2f_02_set_tbl[Rnd() & 7];
        n += shl2f_02_set(p, 0, 0, i, 0, r[0]) != nullptr;
        n += shl2f_02_set(p, r[3], r[4], i, 1, r[1]) != nullptr;
        n += shl2f_02_set(p, static_cast<s16>(r[5] + r[3]), static_cast<s16>(r[6] + r[4]), i, 1,
                          r[2]) != nullptr;
    }
    return n;
}

static void shl2f_02_init(Work* wk)
{
    const BoltWords* b = chr_lw<BoltWords>(wk);
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->timer = 5;
    wk->disp_on = wk->param & 1;
    wk->prio_bucket = 8;
    wk->dir = static_cast<u8>(wk->param >> 1);
    wk->facing = static_cast<s16>((wk->param >> 1) & 1);
    wk->pos[0] = o->pos[0] + (o->facing ? -26.666666f : 26.666666f);
    wk->pos[1] = o->pos[1] + 291.42856f;
    wk->hit_class[0] = wk->hit_class[1] = 66;
    chr_arm(wk, shl2f_02_atck_tbl[Rnd() & 15]);
    const s16* s = shl2f_02_shape[b->shape];
    if (s[2]) wk->facing ^= 1;
    const bool flip = (wk->dir & 2) != 0;
    pl_char_set(wk, PL2F_SET_SPEC, static_cast<u32>(s[3] + (flip ? 8 : 0)));
    f32 y = static_cast<f32>(s[1] + b->dy) * (15.0f / 7.0f);
    if (flip) {
        wk->facing ^= 1;
        y = -y;
    }
    const f32 x = static_cast<f32>(s[0] + b->dx) * (5.0f / 3.0f);
    wk->pos[0] += (wk->dir & 1) ? -x : x;
    wk->pos[1] += y;
}
static void shl2f_02_move(Work* wk)
{
    wk->disp_on ^= 1;
    if (--wk->timer < 0 || !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (wk->param2 == 1 || (Rnd() & 7) == 0) hit_work_set(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_02_jmp[] = {shl2f_02_init, shl2f_02_move, chr_obj_end, chr_obj_free};

void shl2f_02_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2f_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
