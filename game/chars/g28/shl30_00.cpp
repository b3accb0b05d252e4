/* Character 0x30's ground hyper objects: two attack objects, the second mirrored, that take
   their look and attack from the fighter's overlay number and stand at the offsets its frame
   names, for as long as the hyper's animation plays. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl30.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl30 {
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
/* By object + 2 x the fighter's frame byte 11: its place from the fighter (x, y). */
static const s16 shl30_00_ofs[22][2] = {
    {0, 0},    {0, 0},    {-31, 40}, {46, 44},  {-14, 54},  {25, 54},  {-13, 53}, {24, 53},
    {-60, 85}, {75, 85},  {-60, 83}, {75, 83},  {-19, 115}, {34, 115}, {-7, 115}, {22, 115},
    {-3, 108}, {20, 107}, {0, 104},  {15, 102}, {1, 102},   {14, 100},
};

Work* shl30_00_set(PlayerWork* p)
{
    if (work_rest_cnt < 2) return nullptr;
    Work* wk = nullptr;
    for (u8 i = 0; i < 2; i++) wk = chr_obj_set(p, nullptr, 1, 0, shl30_00_main, OBJ_HYPER, i);
    return wk;
}

static void hyper_move(Work* wk)
{
    wk->disp_on = 0;
    if (chr_owner_ck(wk, OWNER_SET)) return;
    const Work* o = wk->owner;
    const s8 ovl = o->frame.hold[1];
    if (ovl < 0) return;
    if (static_cast<u8>(ovl) != wk->dir) {
        wk->dir = static_cast<u8>(ovl);
        chr_char_set2(wk, PL30_SET_OBJ, PL30_OB_HYPER, static_cast<u8>(ovl));
        chr_arm(wk, wk->frame.trigger);
    }
    const s16* d = CHR_ROW(shl30_00_ofs, wk->param + 2u * o->frame.trigger);
    wk->pos[0] = o->pos[0] + (o->facing ? -d[0] : d[0]) * XU;
    wk->pos[1] = o->pos[1] + d[1] * YU;
    wk->pos[2] = o->pos[2];
    wk->disp_on = 1;
    hit_work_set(wk);
}
void shl30_00_main(Work* wk)
{
    if (chr_obj_ended(wk)) return;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->hit_class[0] = 0x45;
        wk->hit_class[1] = 0;
        wk->dir = 0xFF;
        wk->facing = static_cast<s16>(wk->facing ^ wk->param);
        wk->sort_key = -1;
    }
    hyper_move(wk);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
