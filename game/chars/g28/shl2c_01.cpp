/* Character 0x2C's tempest bolts: each appears at a random place around the fighter's hands,
   waits out its look, then flies off in a random direction of the forward half-turn at a
   random speed, striking all the way: a hit does not stop it, only being struck or leaving
   the screen does. The rare variant flies faster. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl2c {
Work* shl2c_01_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl2c_01_main, OBJ_BOLT, variant);
}

enum { BOLT_START = 1, BOLT_WAIT = 2, BOLT_FLY = 3 };

/* The place: 32-63 design units to a random side, up to 31 up or down. The look (param2) is
   one of four, the first drawn behind the fighter. */
static void bolt_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    f32 dx = static_cast<f32>(32 + (Rnd() & 31)) * (5.0f / 3.0f);
    if (Rnd() & 1) dx = -dx;
    f32 dy = static_cast<f32>(Rnd() & 31) * (15.0f / 7.0f);
    if (Rnd() & 1) dy = -dy;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 13.333333f) + dx;
    wk->pos[1] = o->pos[1] + 171.42856f + dy;
    wk->pos[2] = o->pos[2];
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 48;
    wk->hit_flag = 0;
    wk->param2 = Rnd() & 3;
    wk->sort_key = static_cast<s8>(wk->param2 == 0 ? 8 : 0xF8);
    wk->routine_no[1] = BOLT_START;
    pl_char_set(wk, PL2C_SET_SPEC, PL2C_SP_BOLT);
}
static void bolt_start(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = BOLT_WAIT;
    pl_char_set(wk, PL2C_SET_SPEC, PL2C_SP_BOLT + 1 + wk->param2);
}
static void bolt_wait(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = BOLT_FLY;
    chr_arm(wk, (Sys->frame_cnt & 3) == 0 ? PL2C_ATCK_TEMPEST : PL2C_ATCK_BOLT);
    wk->dir = static_cast<u8>((Rnd() & 15) + (wk->facing ? 0 : 16));
    wk->timer = static_cast<s16>((wk->param ? 1800 : 1000) + 100 * (Rnd() & 3));
}
static void bolt_fly(Work* wk)
{
    if (wk->struck || !scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    dir_spd_move(wk, wk->timer);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void (*const bolt_jmp[])(Work*) = {bolt_init, bolt_start, bolt_wait, bolt_fly};

static void bolt_move(Work* wk)
{
    CHR_PICK(bolt_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void (*const shl2c_01_jmp[])(Work*) = {
    bolt_init,   /* 0 */
    bolt_move,   /* 1 */
    chr_obj_end, /* 2 */
};

void shl2c_01_main(Work* wk)
{
    CHR_PICK(shl2c_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
