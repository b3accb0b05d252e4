/* Character 0x1E's hadou shot on 0x27's, with its own rows and no time to run out: from the
   ground (variant 0) it flies until it leaves the screen, connects or is cancelled; from the
   air (1) until then or until it lands. While a ground shot lives the owner's local byte 2 is
   set and the hadou is refused. */
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
/* By strength + 2 x variant, for an owner of display facing 0: speed x, y; offset x, y; the
   shot's number of set 21; its attack. */
const ChrShotRow shl1e_00_tbl[4] = {
    {{-6, 0}, {-133, 113}, PL1E_SP_SHOT, PL1E_ATCK_HADOU},         /* 0 ground, light */
    {{-8, 0}, {-133, 113}, PL1E_SP_SHOT + 1, PL1E_ATCK_HADOU + 1}, /* 1 ground, heavy */
    {{-6, -4}, {-86, 102}, PL1E_SP_JSHOT, PL1E_ATCK_JHADOU},       /* 2 air, light */
    {{-10, -6}, {-86, 102}, PL1E_SP_JSHOT + 1, PL1E_ATCK_JHADOU},  /* 3 air, heavy */
};

Work* shl1e_00_set(PlayerWork* p, u8 variant)
{
    return pl27::ryu_shot_set(p, variant, &ryu_row);
}

void shl1e_00_main(Work* wk)
{
    pl27::ryu_shot_main(wk, &ryu_row);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
