/* Boss form 0x18's lightning bolt: one falls at a random place near the opponent, striking
   while its animation plays, then leaves a harmless flash on the ground. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl18 {
/* The bolt's sizes. */
static const f32 shl18_00_scale_tbl[4] = {1.0f, 0.75f, 1.25f, 1.5f};

static Work* shl18_00_set(PlayerWork* p, u8 variant, u8 value)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl18_00_main, 0, variant);
    if (wk) wk->param2 = value;
    return wk;
}
typedef Work* BoltSetFn(PlayerWork* p, u8 variant, u8 value);
static BoltSetFn* const shl18_00_set_jmp[1] = {shl18_00_set};
static Work* set_none(PlayerWork*, u8, u8)
{
    return nullptr;
}

Work* shl18_00_set_all(PlayerWork* p, u8 kind, u8 value)
{
    return CHR_PICK(shl18_00_set_jmp, kind, set_none)(p, kind, value);
}

/* The bolt's x: within -320 to +317 of the opponent, by one draw. */
s32 shl18_00_x_ofs(u8 r)
{
    return ((5 * static_cast<s32>(r) - 640) * 128) >> 8;
}

enum { BOLT_FALL, BOLT_OVER };

static void shl18_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 9;
    chr_speeds_clr(wk);
    const PlayerWork* e = o->opp ? o->opp.get() : o;
    wk->pos[0] = e->pos[0] + static_cast<f32>(shl18_00_x_ofs(Rnd()));
    wk->pos[1] = e->pos[1] + 300.0f;
    wk->pos[2] = e->pos[2];
    wk->rot[2] = 0xB000;
    wk->scale[0] = wk->scale[1] = shl18_00_scale_tbl[Rnd() % 4];
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL18_ATCK_THUNDER);
    pl_char_set(wk, PL18_SET_SHOT, PL18_SH_BOLT);
}

static void shl18_00_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == BOLT_FALL) {
        if (!(pl_char_move(wk) & 0x80)) {
            hit_work_set(wk);
            return;
        }
        wk->routine_no[1] = BOLT_OVER;
        wk->pos[0] -= 106.66666f; /* quirk: toward -x whichever way the bolt faces */
        wk->pos[1] = o->floor_y;
        wk->rot[2] = 0;
        pl_char_set(wk, PL18_SET_SHOT, PL18_SH_FLASH);
        wk->scale[0] *= 0.25f;
        wk->scale[1] *= 0.375f;
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

void shl18_00_main(Work* wk)
{
    chr_obj_run(wk, shl18_00_init, shl18_00_move, 0);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
