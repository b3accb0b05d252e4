/* Character 0x22: the strength of a delayed hyper and of the combined hyper. In the cabinet
   they keep the strength the command gave (com_sw_set: the buttons, or a CPU player's
   choice). */
#include "game/chars/g1d/pl22.h"

namespace GAME_NS {
namespace pl22 {
void hyper_lv_set(PlayerWork*) {}
} /* namespace pl22 */
} /* namespace GAME_NS */
