/* Character 0x0C's web-throw grab line: 12 objects from the hand, the last one holding the
   victim the line shot caught, bent by the key list of the throw's strength. It lives while
   the fighter's web throw holds on; a slow-motion frame leaves it as it is. */
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0c {
static const WebKey key_a[] = {
    {0, 1, 10, 0}, {224, -1, 5, 0}, {240, 1, 5, 0}, {248, 1, 6, 0}, {0, 1, 4, 0},
};
static const WebKey key_b[] = {
    {0, 1, 8, 0},
    {40, 1, 6, 0},
    {0, -1, 6, 0},
    {40, -1, 6, 0},
};
static const WebKey* const pls0c_02_list_a[] = {&key_a[0], &key_a[1], &key_a[2],
                                                &key_a[3], &key_a[4], nullptr};
static const WebKey* const pls0c_02_list_b[] = {&key_b[0], &key_b[1], &key_b[2], nullptr};

static s32 dead(PlayerWork* o)
{
    const s8 st = local(o)->webthrow_state;
    return o->sp_no != SP_WEBTHROW || st == -1 || st == 2;
}

static const WebLine line = {
    pls0c_02_main,
    OBJ_PLS0C_02,
    &web_0c,
    WEB_GRAB,
    WEB_SHOW_COUNT,
    -1,
    1,
    1,
    0,
    0,
    0,
    0.0f,
    {pls0c_02_list_a, pls0c_02_list_b},
    dead,
    nullptr,
};

s32 pls0c_02_set(PlayerWork* p, s32 count, s32 kind, s32 shown)
{
    return web_line_set(&line, p, count, kind, shown);
}

void pls0c_02_main(Work* wk)
{
    web_line_main(wk, &line);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
