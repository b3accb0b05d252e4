/* Character 0x16's ricochet: the dive's trail, which rides ahead of the diving fighter until
   its animation changes, and the puff of the spring back off the victim, which drifts forward
   and falls to the floor while it plays once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_02_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_02_main, OBJ_PLS16_02, kind);
}

static void pls16_02_dive_init(Work* wk)
{
    wk->prio_bucket = 0;
    pl16_anim_keep(wk);
    wk->spr.alpha = 0.5f;
    wk->rot[2] = chr_sw_lv(wk) ? 0x1C00 : 0x2400;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_TRAIL);
}
static void pls16_02_dive_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    const bool heavy = chr_sw_lv(wk) != 0;
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, heavy ? 41.666664f : 60.0f);
    wk->pos[1] = o->pos[1] + (heavy ? 62.142857f : 49.285713f);
    ef_char_move(wk);
}
static void pls16_02_drop_init(Work* wk)
{
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->spd[0] = chr_obj_fwd(wk, 1.6666666f);
    wk->acc[0] = 0.0f;
    wk->spd[1] = 0.0f;
    wk->acc[1] = -0.5357143f;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_PUFF);
}
static void pls16_02_drop_move(Work* wk)
{
    chr_motion(wk);
    if (const PlayerWork* o = chr_owner(wk)) chr_obj_land(wk, o->floor_y, OBJ_LAND_BELOW);
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static WorkFn* const pls16_02_init_jmp[] = {pls16_02_dive_init, pls16_02_drop_init};
static WorkFn* const pls16_02_move_jmp[] = {pls16_02_dive_move, pls16_02_drop_move};

static void pls16_02_move(Work* wk)
{
    CHR_PICK_DATA(pls16_02_move_jmp, wk->param, chr_obj_end)(wk);
}
static void pls16_02_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK_DATA(pls16_02_init_jmp, wk->param, pls16_02_drop_init)(wk);
    pls16_02_move(wk);
}
static WorkFn* const pls16_02_jmp[] = {
    pls16_02_init, /* 0 */
    pls16_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
