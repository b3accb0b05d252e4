/* The background objects of stage design 00 (stages 0x00 and 0x09). */
#include "game/stage.h"

namespace GAME_NS {
Work* set00_00_set()
{
    return nullptr;
}
Work* set00_01_set()
{
    return nullptr;
}
Work* set00_02_set()
{
    return nullptr;
}
Work* set00_03_set()
{
    return nullptr;
}
Work* set00_04_set()
{
    return nullptr;
}
} /* namespace GAME_NS */
