/* Character 0x0E's web-throw grab line: 10 objects from the hand, the last one holding the
   victim the line shot caught, bent by the key list of the throw's strength. It lives while
   the fighter's web throw runs and ends once the throw is over or swings the victim. */
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0e {
static const WebKey keys_0[] = {
    {0, 1, 6, 0}, {224, -1, 6, 0}, {192, -1, 4, 0}, {248, 1, 16, 0}, {248, 1, 4, 0},
    {0, 1, 4, 0}, {48, 1, 6, 0},   {8, -1, 16, 0},  {8, -1, 4, 0},   {0, -1, 6, 0},
};
static const WebKey keys_1[] = {
    {0, 1, 6, 0},  {192, -1, 4, 0}, {248, 1, 12, 0}, {248, 1, 4, 0},  {0, 1, 3, 0},
    {48, 1, 4, 0}, {8, -1, 12, 0},  {8, -1, 4, 0},   {240, -1, 6, 0},
};
static const WebKey* const pls0e_03_keys_0[] = {&keys_0[0], &keys_0[1], &keys_0[2], &keys_0[3],
                                                &keys_0[4], &keys_0[5], &keys_0[6], &keys_0[7],
                                                &keys_0[8], &keys_0[9], nullptr};
static const WebKey* const pls0e_03_keys_1[] = {&keys_1[0], &keys_1[1], &keys_1[2], &keys_1[3],
                                                &keys_1[4], &keys_1[5], &keys_1[6], &keys_1[7],
                                                &keys_1[8], nullptr};

static s32 dead(PlayerWork* o)
{
    return o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != SP_WEBTHROW;
}
static s32 done(PlayerWork* o)
{
    const s8 st = local(o)->webthrow_state;
    return st == 2 || st == -1;
}

static const WebLine line = {
    pls0e_03_main,
    OBJ_PLS0E_03,
    &web_0e,
    WEB_GRAB,
    WEB_SHOW_COUNT,
    -1,
    0,
    0,
    0,
    0,
    0,
    0.0f,
    {pls0e_03_keys_0, pls0e_03_keys_1},
    dead,
    done,
};

s32 pls0e_03_set(PlayerWork* p, s32 count, s32 kind, s32 shown)
{
    return web_line_set(&line, p, count, kind, shown);
}

void pls0e_03_main(Work* wk)
{
    web_line_main(wk, &line);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
