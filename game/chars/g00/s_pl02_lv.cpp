/* Character 0x02: the strength of the rush as a super move. It starts heavy, whatever
   buttons its command was given. */
#include "game/chars/g00/pl02.h"

namespace GAME_NS {
namespace pl02 {
void strike_lv_set(PlayerWork* p)
{
    p->sw_lv = 1;
}
} /* namespace pl02 */
} /* namespace GAME_NS */
