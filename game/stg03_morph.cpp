/* Where stage design 03's figure finds its morph block: each of the design's two stages has
   one in its own model file. */
#include "game/stage.h"
#include "game/system.h"

namespace GAME_NS {
u32 set03_morph_adrs()
{
    if (stage_no == 0x03) return 0x0CEC5020; /* in STG03POL */
    if (stage_no == 0x0C) return 0x0CEC4918; /* in STG0CPOL */
    return 0;
}
} /* namespace GAME_NS */
