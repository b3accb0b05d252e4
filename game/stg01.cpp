/* The background objects of stage design 01 (stages 0x01 and 0x0A). */
#include "game/stage.h"

namespace GAME_NS {
Work* set01_00_set()
{
    return nullptr;
}
Work* set01_01_set()
{
    return nullptr;
}
Work* set01_02_set()
{
    return nullptr;
}
Work* set01_03_set()
{
    return nullptr;
}
Work* set01_04_set()
{
    return nullptr;
}
Work* set01_05_set()
{
    return nullptr;
}
} /* namespace GAME_NS */
