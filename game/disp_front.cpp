/* The front objects of the title and its screens. */
#include "game/disp.h"

namespace GAME_NS {
void disp_front_info()
{
    disp_front_obj();
}
} /* namespace GAME_NS */
