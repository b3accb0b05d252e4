/* Character 0x02: the strength of the rush as a super move. In the cabinet it keeps the
   strength its command gave (com_sw_set: the buttons, or a CPU player's choice). */
#include "game/chars/g00/pl02.h"

namespace GAME_NS {
namespace pl02 {
void strike_lv_set(PlayerWork*) {}
} /* namespace pl02 */
} /* namespace GAME_NS */
