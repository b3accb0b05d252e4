/* Character 0x0C's air-swing rope: made whole, the fighter hangs from it at once; when the
   swing lets go (swing_release -1) it blinks for 10 frames hanging from its tip. It lives
   while the swing's animation plays. */
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0c {
static const WebKey key[] = {{0, 1, 1, 0}, {192, -1, 6, 0}};
static const WebKey* const pls0c_06_list[] = {&key[0], &key[1], nullptr};

static s32 dead(PlayerWork* o)
{
    return o->routine_no[1] != 0 || o->act != ACT_AIR_DASH || o->anim_set != 20 || o->anim_no != 0;
}

static const WebLine line = {
    pls0c_06_main,
    OBJ_PLS0C_06,
    &web_0c,
    WEB_ROPE,
    WEB_SHOW_ALL,
    -1,
    0,
    0,
    20,
    20,
    10,
    -4.285714f,
    {pls0c_06_list, pls0c_06_list},
    dead,
    nullptr,
};

s32 pls0c_06_set(PlayerWork* p, s32 count, s32 kind)
{
    return web_line_set(&line, p, count, kind, 0);
}

void pls0c_06_main(Work* wk)
{
    web_line_main(wk, &line);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
