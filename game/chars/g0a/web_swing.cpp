/* The air web swing of characters 0x0C and 0x0E (slot 21, every frame of the air dash): the
   rope shot up-forward, the swing along it, the release and the fall. */
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"

namespace GAME_NS {
static const WebSwing swing_0c = {&web_0c, 22, 2, 0, 3, pl0c::pls0c_06_set, pl0c::web_hand_set};
static const WebSwing swing_0e = {&web_0e, 12, 0, 3, 4, pl0e::pls0e_05_set, pl0e::webthrow_ofs_set};

void pl0c::pl0c_web_swing(PlayerWork* p)
{
    web_swing(p, &swing_0c);
}

void pl0e::pl0e_web_swing(PlayerWork* p)
{
    p->push_off = 1;
    web_swing(p, &swing_0e);
}
} /* namespace GAME_NS */
