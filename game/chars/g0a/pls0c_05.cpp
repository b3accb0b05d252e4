/* Character 0x0C's hyper web-throw grab line: shown whole in bucket 7 from the hand, the last
   object holding the victim the grab box caught. It lives while the hyper web throw holds on. */
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0c {
static const WebKey key[] = {{0, 1, 20, 0}, {48, 1, 6, 0}};
static const WebKey* const pls0c_05_list[] = {&key[0], &key[1], nullptr};

static s32 dead(PlayerWork* o)
{
    return o->sp_no != SP_HWEBTHROW || o->routine_no[1] != 0 || o->act != ACT_HYPER ||
           local(o)->hweb_state == -1;
}
static s32 done(PlayerWork* o)
{
    return local(o)->hweb_state == 2;
}

static const WebLine line = {
    pls0c_05_main,
    OBJ_PLS0C_05,
    &web_0c,
    WEB_GRAB,
    WEB_SHOW_ALL,
    7,
    0,
    0,
    0,
    0,
    0,
    0.0f,
    {pls0c_05_list, pls0c_05_list},
    dead,
    done,
};

s32 pls0c_05_set(PlayerWork* p, s32 count, s32 kind)
{
    return web_line_set(&line, p, count, kind, 0);
}

void pls0c_05_main(Work* wk)
{
    web_line_main(wk, &line);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
