/* What both builds' pad vibration does alike: the power a device draws and the stop of every
   socket's unit. */
#include "game/lib_stub.h"
#include "game/sound.h"

namespace GAME_NS {
/* The host's information records give the device type alone: no device reports a power
   draw, so the sum stays 0. */
s32 peri_max_pow(u32)
{
    return 0;
}

void vib_stop()
{
    for (u8 port : vib_port)
        if (pdVibMxIsReady(port)) pdVibMxStop(port);
    for (VibWork& v : vib_w) v = VibWork{};
}
} /* namespace GAME_NS */
