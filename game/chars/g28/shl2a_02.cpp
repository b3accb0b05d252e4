/* Character 0x2A's lstorm bolts: a ring of eight made around the fighter, each stepping out in
   its direction with a random kink at every animation's end, replaced by its successor, until
   a piece leaves the screen or connects. They strike but cannot be struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl2a {
/* By direction: the ring's starting point, design units from the fighter. */
const s16 shl2a_02_ring_tbl[8][2] = {{0, 128}, {12, 112}, {24, 88},  {12, 60},
                                     {0, 32},  {-12, 60}, {-24, 88}, {-12, 112}};
/* By direction x 4 + a random pick: the step, the facing flip and the animation. */
const BoltStep shl2a_02_jump_tbl[32] = {
    {0, 72, 0, 11},    {0, 64, 0, 12},    {0, 72, 1, 11},    {0, 64, 1, 12},    /* 0 */
    {80, 20, 0, 5},    {34, 44, 0, 7},    {64, 52, 0, 8},    {80, 32, 0, 9},    /* 1 */
    {80, 8, 1, 6},     {80, 12, 1, 10},   {80, -8, 0, 29},   {80, -12, 0, 33},  /* 2 */
    {80, -20, 1, 28},  {34, -44, 1, 30},  {64, -52, 1, 31},  {80, -32, 1, 32},  /* 3 */
    {0, -72, 1, 34},   {0, -64, 1, 35},   {0, -72, 1, 34},   {0, -64, 1, 35},   /* 4 */
    {-80, -20, 0, 28}, {-34, -44, 0, 30}, {-64, -52, 0, 31}, {-80, -32, 0, 32}, /* 5 */
    {-80, 8, 0, 6},    {-80, 12, 0, 10},  {-80, -8, 1, 29},  {-80, -12, 1, 33}, /* 6 */
    {-80, 20, 1, 5},   {-34, 44, 1, 7},   {-64, 52, 1, 8},   {-80, 32, 1, 9},   /* 7 */
};

static void shl2a_02_init(Work* wk);
static void shl2a_02_move(Work* wk);
static void (*const shl2a_02_jmp[])(Work*) = {
    shl2a_02_init, /* 0 */
    shl2a_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl2a_02_main(Work* wk)
{
    CHR_PICK(shl2a_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* param: the direction 0-7; param2: the generation (0 the ring's own piece). */
static Work* bolt_set(Work* owner, const Work* at, u8 k, u8 gen)
{
    Work* wk = chr_obj_set(owner, nullptr, 1, 0, shl2a_02_main, OBJ_BOLT, k);
    if (!wk) return nullptr;
    wk->param2 = gen;
    for (int i = 0; i < 3; i++) wk->pos[i] = at->pos[i];
    return wk;
}

Work* shl2a_02_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 k = 0; k < 8; k++)
        if (Work* wk = bolt_set(p, p, k, 0)) last = wk;
    return last;
}

static Work* shl2a_02_set0(Work* bolt)
{
    return bolt_set(bolt->owner, bolt, bolt->param, 1);
}

static void shl2a_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->hit_class[0] = 0x40;
    wk->hit_class[1] = 0;
    chr_arm(wk, static_cast<u8>(PL2A_ATCK_LSTORM + (Rnd() & 1)));
    const u32 r = Rnd() & 3;
    const u32 k = wk->param & 7;
    const f32 mx = wk->facing ? -1.0f : 1.0f;
    if (wk->param2 == 0) {
        wk->pos[0] += mx * shl2a_02_ring_tbl[k][0] * UX;
        wk->pos[1] += shl2a_02_ring_tbl[k][1] * UY;
    }
    const BoltStep& s = shl2a_02_jump_tbl[4 * k + r];
    wk->pos[0] += mx * s.dx * UX;
    wk->pos[1] += s.dy * UY;
    if (s.flip) wk->facing = static_cast<s16>(wk->facing ^ 1);
    pl_char_set(wk, PL2A_SET_SPEC, s.anim);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    if (!scr_in_x_ck(wk) || !scr_in_y_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

static void shl2a_02_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->hit_flag) {
        chr_obj_end(wk);
        return;
    }
    if (pl_char_move(wk) & 0x80) {
        shl2a_02_set0(wk);
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
