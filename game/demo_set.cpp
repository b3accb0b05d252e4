/* The home build's demo fight: the four demo teams by attract cycle, each with its data
   slot, and the fight's start in the home draw area. */
#include "game/fade.h"
#include "game/game_main.h"
#include "game/lib_stub.h"
#include "game/pl_main.h"
#include "game/stage.h"
#include "game/system.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

namespace GAME_NS {
const u8 demo_pl_tbl[4][6] = {
    {0x02, 0x00, 0x01, 0x04, 0x22, 0x05},
    {0x15, 0x14, 0x13, 0x12, 0x10, 0x11},
    {0x06, 0x16, 0x17, 0x0B, 0x0F, 0x0A},
    {0x07, 0x08, 0x09, 0x0C, 0x0E, 0x0D},
};

void demo_pl_set()
{
    demo_team_set(demo_pl_tbl[Sys->entry_kind & 3]);
    for (int i = 0; i < PL_MAX; i++) pl_work[i].load_slot = (u8)i;
}

void demo_start()
{
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(7464, 4.0f / 3.0f, 0.3f, 12000.0f);
    nlMatrixMode(1);
    nlInitDrawModel(CADDR(void, 0x0C2DF160), CADDR(void, 0x0C311DE0));
    demo_fight_set();
    fade_set(0xFF000000, 60, 0);
}
} /* namespace GAME_NS */
