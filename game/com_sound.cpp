/* The home build's common sound pack, read at start-up into the library's bank 1. */
#include "game/am_load.h"
#include "game/sound.h"

namespace GAME_NS {
static constexpr u32 SND_LOAD_ADRS = 0x0CC00000;
static constexpr s32 FILE_SE_COMN = 682;

void com_sound_load(s32)
{
    file_load3(FILE_SE_COMN, CADDR(void, SND_LOAD_ADRS), 0);
    if (!snd_pack_ck(SND_LOAD_ADRS, file_name_tbl[FILE_SE_COMN])) return;
    nlsndPackLoad(CADDR(const void, SND_LOAD_ADRS), 1);
    nlsndRemainMem();
}
} /* namespace GAME_NS */
