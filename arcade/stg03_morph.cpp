/* Where stage design 03's figure finds its morph block: the cabinet's stage 0x03 has the one,
   in the stage's model file. */
#include "game/stage.h"
#include "game/system.h"

namespace GAME_NS {
u32 set03_morph_adrs()
{
    return stage_no == 0x03 ? 0x0D852038 : 0;
}
} /* namespace GAME_NS */
