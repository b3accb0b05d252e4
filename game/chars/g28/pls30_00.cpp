/* Character 0x30's drain layers over the fighter while it drains (two, nine frames each in a
   loop) and the floor impact where its head struck the floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl30.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_main.h"

namespace GAME_NS {
namespace pl30 {
constexpr f32 XU = 5.0f / 3.0f, YU = 15.0f / 7.0f;
/* By kind x 9 + step: {frame (0 or less hides), x, y, flags (bit 0 mirrored, bit 1 upside
   down)}. */
static const s16 pls30_00_tbl[18][4] = {
    {0, 32, 4, 2},   {1, 36, 4, 2},   {2, 36, 4, 2},   {3, -63, 29, 1}, {4, -63, 29, 1},
    {5, -63, 29, 1}, {6, -78, 80, 0}, {7, -78, 80, 0}, {8, -78, 80, 0}, {-1, 0, 0, 0},
    {-1, 0, 0, 0},   {-1, 0, 0, 0},   {0, 4, 53, 0},   {1, 4, 53, 0},   {2, 4, 53, 0},
    {-1, 0, 0, 0},   {-1, 0, 0, 0},   {-1, 0, 0, 0},
};

Work* pls30_00_set(PlayerWork* p, Work* other, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls30_00_main, OBJ_HYPER, kind);
    if (wk) wk->parent = other;
    return wk;
}

static void layer(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->timer = 0;
        wk->sort_key = -1;
    }
    wk->disp_on = 0;
    if (!p || p->act != ACT_SPECIAL ||
        (p->routine_no[2] != COIL_DRAIN_HP && p->routine_no[2] != COIL_DRAIN_GAUGE)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = p->prio_bucket;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    const s16* r = pls30_00_tbl[(wk->timer + 9 * (wk->param & 1)) % 18];
    wk->timer = static_cast<s16>((wk->timer + 1) % 9);
    if (r[0] <= 0) return;
    ef_char_set2(wk, PL30_SET_EF, PL30_EF_LAYER, static_cast<u32>(r[0]));
    wk->pos[0] += (p->facing ? -r[1] : r[1]) * XU;
    wk->pos[1] += r[2] * YU;
    if (p->posture == 2) wk->pos[1] += 34.285713f;
    wk->facing = static_cast<s16>(p->facing ^ (r[3] & 1));
    wk->scale[1] = (r[3] & 2) ? -1.0f : 1.0f;
    wk->disp_on = 1;
}
static void impact(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (wk->routine_no[0] == 0) {
        Work* at = wk->parent;
        chr_obj_init(wk);
        ef_char_set(wk, PL30_SET_EF, PL30_EF_IMPACT);
        if (at) {
            wk->pos[0] = at->pos[0];
            wk->pos[2] = at->pos[2];
        }
        if (p) wk->pos[1] = p->floor_y;
        return;
    }
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
void pls30_00_main(Work* wk)
{
    if (chr_obj_ended(wk)) return;
    if (wk->param == EF_IMPACT)
        impact(wk);
    else
        layer(wk);
}
} /* namespace pl30 */
} /* namespace GAME_NS */
