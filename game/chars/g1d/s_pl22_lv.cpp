/* Character 0x22: the strength of a delayed hyper and of the combined hyper. They start
   heavy, whatever buttons the command was given. */
#include "game/chars/g1d/pl22.h"

namespace GAME_NS {
namespace pl22 {
void hyper_lv_set(PlayerWork* p)
{
    p->sw_lv = 1;
}
} /* namespace pl22 */
} /* namespace GAME_NS */
