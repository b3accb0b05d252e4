/* Character 0x16's spine layers: four layers drawn with the fighter, each showing the frame of
   its animation that carries the fighter's overlay number (the upper two higher up); a layer
   ends once none of its frames carries it, or the fighter names no overlay. No attack. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* shl16_02_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl16_02_main, OBJ_SHL16_02, variant);
}

static u8 variant(const Work* wk)
{
    return wk->param % SHL16_02_LAYERS;
}
static void layer_move(Work* wk, f32 y)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + y;
    if (!pl16_seek(wk, PL16_SET_SPEC, PL16_SP_SPINE_LAYER + variant(wk),
                   static_cast<u8>(o->frame.hold[1]), false)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
}
static void shl16_02_move_0(Work* wk)
{
    layer_move(wk, 0.0f);
}
static void shl16_02_move_1(Work* wk)
{
    layer_move(wk, 0.0f);
}
static void shl16_02_move_2(Work* wk)
{
    layer_move(wk, 548.57141f);
}
static void shl16_02_move_3(Work* wk)
{
    layer_move(wk, 548.57141f);
}
static WorkFn* const shl16_02_move_jmp[SHL16_02_LAYERS] = {shl16_02_move_0, shl16_02_move_1,
                                                           shl16_02_move_2, shl16_02_move_3};
static void shl16_02_move(Work* wk)
{
    shl16_02_move_jmp[variant(wk)](wk);
}

static void shl16_02_init_0(Work* wk)
{
    wk->prio_bucket = 0;
}
static void shl16_02_init_1(Work* wk)
{
    wk->prio_bucket = 0;
}
static void shl16_02_init_2(Work* wk)
{
    wk->prio_bucket = 11;
}
static void shl16_02_init_3(Work* wk)
{
    wk->prio_bucket = 10;
}
static WorkFn* const shl16_02_start_jmp[SHL16_02_LAYERS] = {shl16_02_init_0, shl16_02_init_1,
                                                            shl16_02_init_2, shl16_02_init_3};
static void shl16_02_start(Work* wk)
{
    chr_obj_init(wk);
    shl16_02_start_jmp[variant(wk)](wk);
    shl16_02_move(wk);
}
static WorkFn* const shl16_02_jmp[] = {
    shl16_02_start, /* 0 */
    shl16_02_move,  /* 1 */
    chr_obj_end,    /* 2 */
    chr_obj_free,   /* 3 */
};

void shl16_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl16_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
