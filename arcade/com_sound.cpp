/* The arcade build's two common sound packs, read at start-up from the cartridge into the
   library's banks 0 and 1. */
#include "game/am_load.h"
#include "game/sound.h"

namespace GAME_NS {
static constexpr s32 FILE_COM_PACK1 = 831, FILE_COM_PACK0 = 832;
static constexpr u32 COM_PACK1_ADRS = 0x0CC00000, COM_PACK0_ADRS = 0x0C420000;
/* The request that sets the common pack's songs up once it is in bank 0. */
static constexpr u32 COM_PACK_REQ = 0xA00A8;

void com_sound_load(s32)
{
    nlsndRemainMem();
    file_load(FILE_COM_PACK0, CADDR(void, COM_PACK0_ADRS), 0);
    nlsndPackLoad(CADDR(const void, COM_PACK0_ADRS), 0);
    sound_req(COM_PACK_REQ);
    nlsndRemainMem();
    file_load(FILE_COM_PACK1, CADDR(void, COM_PACK1_ADRS), 0);
    nlsndPackLoad(CADDR(const void, COM_PACK1_ADRS), 1);
    nlsndRemainMem();
}
} /* namespace GAME_NS */
