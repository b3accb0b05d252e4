/* Character 0x0C's swing-special rope: it grows from the hand one segment a frame, its tip
   flying; once whole it is attached (swing_hook 1) and the fighter hangs from it; when the
   move lets go (swing_hook no longer 1) it blinks for 16 frames hanging from its tip. */
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0c {
static const WebKey key[] = {{0, 1, 2, 0}, {192, -1, 6, 0}};
static const WebKey* const pls0c_04_list[] = {&key[0], &key[1], nullptr};

static s32 dead(PlayerWork* o)
{
    return o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->anim_set != 21;
}

static const WebLine line = {
    pls0c_04_main,
    OBJ_PLS0C_04,
    &web_0c,
    WEB_GROW,
    WEB_SHOW_NONE,
    -1,
    0,
    0,
    19,
    20,
    16,
    8.571428f,
    {pls0c_04_list, pls0c_04_list},
    dead,
    nullptr,
};

s32 pls0c_04_set(PlayerWork* p, s32 count, s32 kind)
{
    return web_line_set(&line, p, count, kind, 0);
}

void pls0c_04_main(Work* wk)
{
    web_line_main(wk, &line);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
