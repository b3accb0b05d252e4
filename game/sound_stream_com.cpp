/* What both builds' music and pack code does alike: the levels and the fade at start-up,
   and the banks of a fight's voice packs, one for each first slot of a character. */
#include "game/sound.h"

#include "game/pl_main.h"
#include "sound/snd.h"

namespace GAME_NS {
void snd_work_init()
{
    for (f32& v : snd_w.chan_vol) v = 127.0f;
    snd_w.stream_vol = 127.0f;
    snd_w.fade_step = 0.0f;
    snd_w.total_vol = 127;
    snd_w.stream_no = -1;
}

void pack_map_set()
{
    static const u8 free_tbl[] = {7, 5, 3, 6, 4, 2};
    for (u8 bank : free_tbl) nlsndPackFree(bank);
    for (s32 i = 0; i < PL_MAX; i++) {
        s32 j = 0;
        while (pl_work[j].kind != pl_work[i].kind) j++;
        snd_w.pack_map[i] = (u8)j;
    }
}

void sound_reset()
{
    stream_stop();
    sound_all_off();
    se_all_off();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    s3l_fade_in_set(1);
}
} /* namespace GAME_NS */
