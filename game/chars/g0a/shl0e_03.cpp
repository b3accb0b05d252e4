/* Character 0x0E's web-throw line tip: 0x0C's (web_tip_main) with its own attack, animation
   and grab line, drawn before the fighter while it holds, needing the throw's special-move
   number, without the web-ball test; a catching tip stays shown until freed. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
namespace pl0e {
static const WebTip tip = {
    OBJ_SHL0E_03,
    50,
    0,
    39,
    1,
    SP_WEBTHROW,
    0,
    0xC3,
    0,
    10,
    offsetof(Local, hand_x),
    offsetof(Local, webthrow_state),
    pls0e_03_set,
};

Work* shl0e_03_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl0e_03_main, OBJ_SHL0E_03, 0);
}

void shl0e_03_main(Work* wk)
{
    web_tip_main(wk, &tip);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
