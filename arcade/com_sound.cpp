/* The arcade build's two common sound packs, read at start-up from the cartridge into the
   library's banks 0 and 1; a file that holds no pack whole is left out. */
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
    if (file_load(FILE_COM_PACK0, CADDR(void, COM_PACK0_ADRS), 0))
        snd_pack_load(COM_PACK0_ADRS, 0, "file 832");
    sound_req(COM_PACK_REQ);
    if (file_load(FILE_COM_PACK1, CADDR(void, COM_PACK1_ADRS), 0))
        snd_pack_load(COM_PACK1_ADRS, 1, "file 831");
}
} /* namespace GAME_NS */
