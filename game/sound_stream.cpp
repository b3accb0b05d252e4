/* The home build's music and sound packs: the music plays as ADX streams from the disc
   files, its level set in tenths of a decibel; the characters' voice packs, the logo's pack
   and the per-frame sound service. */
#include "game/sound.h"

#include "game/am_load.h"
#include "game/system.h"

namespace GAME_NS {
enum : u32 { CMD_ALL_OFF = 0x100A0 };

static constexpr u32 SND_LOAD_ADRS = 0x0CC00000, SYUK_ADRS = 0x0CCDE000;
static constexpr s32 FILE_SE_SYUK = 123, FILE_VOICE = 63;
static constexpr s32 FILE_STAGE_FIRST = 124, FILE_STAGE_LAST = 134;

/* stream number -> ADX file */
static const s16 stream_no_tbl[] = {
    124, 125, 126, 127, 128, 129, 130, 131, 132, /* 0-8 the stages */
    124, 125, 135,                               /* 9-11 */
    127, 128, 129, 130, 131,                     /* 12-16 */
    133, 134, 137, 138, 136,                     /* 17-21 */
    139, 140, 141, 142, 143, 144, 145,           /* 22-28 */
    710,                                         /* 29 the network lobby */
};

void sound_init()
{
    snd_work_init();
}

void sound_vsync()
{
    s3l_fade_move();
}

void sound_all_off()
{
    nlsndSystemControl(0, CMD_ALL_OFF, 0);
    if (AdxPlayer* h = adx_handle()) ADXT_Stop(h);
}

void s3l_fade_out_set(s32 n)
{
    snd_w.fade_step = (f32)game_div(-1000, n);
}

void s3l_fade_in_set(s32 n)
{
    snd_w.fade_step = (f32)game_div(1000, n);
}

static bool stage_stream()
{
    return snd_w.stream_no >= FILE_STAGE_FIRST && snd_w.stream_no <= FILE_STAGE_LAST;
}

/* The ADX level in tenths of a decibel: 0.7 dB a step below full, the stage music a
   further 2 dB lower than the rest. */
static s32 adx_vol(s32 v)
{
    return ((v & 0x7F) - 127) * 7 - (stage_stream() ? 90 : 70);
}

void s3l_vol_set(s32 v)
{
    if (AdxPlayer* h = adx_handle()) ADXT_SetOutVol(h, adx_vol(v));
}

void stream_req(s32 n)
{
    const s32 streams = (s32)(sizeof stream_no_tbl / sizeof stream_no_tbl[0]);
    GAME_ASSERT(n >= 0 && n < streams);
    if (snd_silent() || n < 0 || n >= streams) return;
    if (AdxPlayer* h = adx_handle()) ADXT_Stop(h);
    snd_w.stream_no = stream_no_tbl[n];
}

void stream_start()
{
    if (snd_silent() || Sys->no_song || snd_w.stream_no < 0) return;
    if (AdxPlayer* h = adx_handle()) {
        stream_start_flag = 1;
        ADXT_SetOutVol(h, adx_vol((s32)snd_w.stream_vol));
        ADXT_StartFname(h, file_name_tbl[snd_w.stream_no]);
    }
    snd_w.stream_no = -1;
}

void stream_stop()
{
    if (AdxPlayer* h = adx_handle()) ADXT_Stop(h);
}

/* The voices of each character of the fight, one pack for every player slot that is the
   first with its character. */
void pl_sound_load()
{
    pack_map_set();
    for (int i = 0; i < PL_MAX; i++) {
        if (snd_w.pack_map[i] != i) continue;
        const s32 file = FILE_VOICE + pl_work[i].kind;
        file_load(file, CADDR(void, SND_LOAD_ADRS), 0);
        snd_pack_load(SND_LOAD_ADRS, port_tbl[i], file_name_tbl[file]);
    }
}

void ex_sound_load()
{
    nlsndPackFree(7);
    file_load(FILE_SE_SYUK, CADDR(void, SYUK_ADRS), 0);
    snd_pack_load(SYUK_ADRS, 7, file_name_tbl[FILE_SE_SYUK]);
}

/* The logo's pack again, from the copy that a screen load left in RAM. */
void ex_sound_load2()
{
    nlsndPackFree(7);
    snd_pack_load(SYUK_ADRS, 7, file_name_tbl[FILE_SE_SYUK]);
}
} /* namespace GAME_NS */
