/* The arcade build's demo fight: its four teams by attract cycle (the fighters take the data
   the title queued for them; no data numbers are chosen here), the fight's start in the
   arcade draw area, and the hidden model over it when the cabinet's cards are on. */
#include "game/fade.h"
#include "game/game_main.h"
#include "game/lib_stub.h"
#include "game/pl_main.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

namespace GAME_NS {
const u8 demo_pl_tbl[4][6] = {
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05},
    {0x06, 0x07, 0x09, 0x0B, 0x0C, 0x0D},
    {0x0F, 0x12, 0x13, 0x14, 0x15, 0x16},
    {0x17, 0x1E, 0x1F, 0x28, 0x29, 0x2D},
};

void demo_pl_set()
{
    demo_team_set(demo_pl_tbl[Sys->entry_kind & 3]);
}

void demo_start()
{
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(7464, 4.0f / 3.0f, 0.3f, 12000.0f);
    nlMatrixMode(1);
    nlInitDrawModel(CADDR(void, 0x0C358480), CADDR(void, 0x0C38B100));
    demo_fight_set();
    /* The cards' model set, for the picture the demo shows over the fight after a while. */
    if (Sys->vms_mode) {
        TexLoad(14);
        s_play_ef0_set(0);
    }
    fade_set(0xFF000000, 60, 0);
}
} /* namespace GAME_NS */
