/* A small arcade object for the build check on the arcade build's stubs: it calls the card
   library's start through the build's own stub, or (CHECK_global) the home console's. */
#include "game/lib_stub.h"

namespace GAME_NS {
s32 check_card()
{
#if defined(CHECK_global)
    return ::buInit(122, 255, nullptr, nullptr);
#else
    return buInit(122, 255, nullptr, nullptr);
#endif
}
} /* namespace GAME_NS */
