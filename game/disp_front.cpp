/* The front objects of the title and its screens, and the select screen's display with the
   versus record. */
#include "game/disp.h"
#include "game/mes.h"

namespace GAME_NS {
void disp_front_info()
{
    disp_front_obj();
}

void disp_all()
{
    if (disp_sel_lists()) vs_record_disp();
}
} /* namespace GAME_NS */
