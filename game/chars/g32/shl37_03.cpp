/* Character 0x37's tornado: three swirls bobbing across the spinning fighter a quarter wave
   apart, and a core on the fighter (at the held opponent's height while it holds one); they
   burst or go once the spin is done. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl37 {
static const u8 shl37_03_frame_tbl[3] = {0, 2, 4};
static const s16 shl37_03_y_tbl[3] = {192, 256, 320};
static const u8 shl37_03_time_tbl[3] = {0, 32, 64};
/* One triangle wave of x offsets (design units): down to -31, back, up to 31, back. */
static constexpr struct BobTbl {
    s8 v[128];
} shl37_03_bob_tbl = [] {
    BobTbl t{};
    for (int i = 0; i < 128; i++)
        t.v[i] = static_cast<s8>(i < 32 ? -i : i < 64 ? -(63 - i) : i < 96 ? i - 64 : 127 - i);
    return t;
}();
static_assert(shl37_03_bob_tbl.v[31] == -31 && shl37_03_bob_tbl.v[32] == -31 &&
              shl37_03_bob_tbl.v[63] == 0 && shl37_03_bob_tbl.v[95] == 31 &&
              shl37_03_bob_tbl.v[127] == 0);

Work* shl37_03_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl37_03_main, OBJ_TORNADO, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(index);
    return wk;
}

static void swirl_move(Work* wk, const PlayerWork* o)
{
    const u8 moved = pl_char_move(wk);
    if (wk->routine_no[1] == 1) {
        if (moved & 0x80) chr_obj_end(wk);
        return;
    }
    wk->timer = static_cast<s16>((wk->timer - 1) & 127);
    wk->pos[0] = o->pos[0] + shl37_03_bob_tbl.v[wk->timer] * (5.0f / 3.0f);
    if (!local(o)->spin_done) return;
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_SWIRL_END);
}
static void core_move(Work* wk, const PlayerWork* o)
{
    pl_char_move(wk);
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (o->routine_no[2] == 1 && o->opp) wk->pos[1] = o->opp->pos[1] - 8.0f * (15.0f / 7.0f);
    if (local(o)->spin_done) chr_obj_end(wk);
}

void shl37_03_main(Work* wk)
{
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (o->anim_set != PL37_SET_HYPER) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    const bool core = wk->param != 0;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 1;
        wk->pos[2] = o->pos[2];
        if (core) {
            wk->sort_key = -1;
            pl_char_set(wk, PL37_SET_EFFECT, PL37_EF_CORE);
            core_move(wk, o);
            return;
        }
        const u8 i = wk->param2 < 3 ? wk->param2 : 0;
        wk->sort_key = 1;
        chr_char_set2(wk, PL37_SET_EFFECT, PL37_EF_SWIRL, shl37_03_frame_tbl[i]);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1] + shl37_03_y_tbl[i] * (15.0f / 7.0f);
        wk->timer = shl37_03_time_tbl[i];
        swirl_move(wk, o);
        return;
    }
    if (core)
        core_move(wk, o);
    else
        swirl_move(wk, o);
}
} /* namespace pl37 */
} /* namespace GAME_NS */
