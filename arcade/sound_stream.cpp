/* The arcade build's music and sound packs. The music plays as a stream read from the
   cartridge ROM on one stereo port, refilled every frame, its level and fade kept in the
   sound state; the characters' packs and the extra pack are read from the cartridge into the
   library's banks. A music file whose stream does not lie in its row is left out. */
#include "game/stream.h"

#include "game/am_load.h"
#include "game/cart.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "platform/log.h"
#include "sound/s3l.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace GAME_NS {
GAME_VAR SndArcWork snd_arc;
GAME_VAR u32 req_log[REQ_LOG_MAX];

enum : u32 { CMD_ALL_OFF = 0x100A0 };
enum { STREAM_HEAD = 64, SW_LEFT = 0x0800, SW_RIGHT = 0x0400, SW_B2 = 0x0100, SW_B3 = 0x0080 };

static constexpr u32 SND_LOAD_ADRS = 0x0CC00000, EX_PACK_ADRS = 0x0C420000;
static constexpr s32 FILE_EX_PACK = 123, EX_BANK = 7;

/* music number -> file: the stages' music 0-10, then the screens' */
const u16 stream_no_tbl[MUSIC_MAX] = {124, 125, 126, 127, 128, 129, 130,
                                      131, 132, 133, 134, 136, 137, 135};
/* music number -> loops: the last three play once */
const u8 stream_loop_tbl[MUSIC_MAX] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};

template <size_t... I> static constexpr auto pack_files_of(std::index_sequence<I...>)
{
    return std::array<u16, sizeof...(I)>{(u16)(FILE_PACK + I)...};
}
static constexpr auto PL_SND_FILES = pack_files_of(std::make_index_sequence<CHAR_LAST + 1>());
const u16* const pl_snd_file_tbl = PL_SND_FILES.data();

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

void sound_init()
{
    snd_work_init();
    snd_arc.port = MUSIC_PORT;
    snd_arc.set = -1; /* no music prepared */
    snd_arc.open = s3lInit(1, 1, 0);
}

void sound_vsync()
{
    s3lIntr();
    while (!nlaCheckWaitROMDMA()) {
    }
    s3l_fade_move();
}

/* The stream keeps playing: only the sequenced sounds stop. */
void sound_all_off()
{
    nlsndSystemControl(0, CMD_ALL_OFF, 0);
}

void s3l_vol_set(s32 v)
{
    s3lSetVolume(snd_arc.port, v & 0x7F);
}

/* quirk: the frames are taken modulo 128, and 0 (or 128) gives a step of 0: the fade never
   moves, as the console's division by zero gave. */
void s3l_fade_out_set(s32 n)
{
    snd_w.fade_step = -(f32)game_div(snd_w.total_vol, n & 0x7F);
}

void s3l_fade_in_set(s32 n)
{
    snd_w.fade_step = (f32)game_div(snd_w.total_vol, n & 0x7F);
}

/* Whether the music file n, played from the cartridge where it lies, holds a stream inside
   its row (logged when not). */
static bool stream_ck(s32 n)
{
    const StreamRow* t = file_tbl_get();
    if (!t || n < 0 || n >= STREAM_ROWS) return false;
    const StreamRow& r = t[n];
    if ((r.rom & STREAM_PACKED) || r.rom < CART_HEADER_SIZE ||
        (u64)r.rom + r.size > VAZIR_ROM_SIZE) {
        host_log("arcade: file %d of the file table (%X bytes at %08X) is no stream in the "
                 "cartridge's files",
                 n, r.size, r.rom);
        return false;
    }
    u8 head[STREAM_HEAD];
    s3lGetHeader(r.rom, head);
    const u32 size = rd32(head + 12);
    if (r.size >= STREAM_HEAD && memcmp(head, "SPSD", 4) == 0 && size <= r.size - STREAM_HEAD)
        return true;
    host_log("arcade: file %d of the file table holds no stream of its %X bytes (%X claimed)", n,
             r.size, size);
    return false;
}

void stream_req(s32 n)
{
    /* The scenes still in their home forms ask for the home's music numbers: refused. */
    if (n < 0 || n >= MUSIC_MAX) {
        host_log("sound: music %d has no stream in the cabinet", n);
        return;
    }
    if (snd_silent()) return;
    const s32 file = stream_no_tbl[n];
    if (!stream_ck(file)) {
        /* Left out: the music before it stops and nothing is there to start. */
        s3lStopPort(snd_arc.port);
        snd_arc.set = -1;
        return;
    }
    const u32 rom = file_tbl_get()[file].rom;
    snd_arc.set = s3lSetStereoPort(snd_arc.port, rom, stream_loop_tbl[n]);
    load_log_set((u32)snd_arc.set);
    load_log_set(rom);
}

void stream_start()
{
    if (snd_silent() || dbg_flag_ck(3, 6) || Sys->no_song || snd_arc.set != 0) return;
    s3lStartPort(snd_arc.port);
    s3l_vol_set((s32)snd_w.stream_vol);
}

void stream_stop()
{
    s3lStopPort(snd_arc.port);
}

/* ---- sound packs ---------------------------------------------------------------------------- */

void pl_sound_load()
{
    pack_map_set();
    for (s32 i = 0; i < PL_MAX; i++) {
        if (snd_w.pack_map[i] != i) continue;
        const s32 file = pl_snd_file_tbl[pl_char_no(pl_work[i].kind)];
        char name[16];
        snprintf(name, sizeof name, "file %d", file);
        if (file_load(file, CADDR(void, SND_LOAD_ADRS), 0))
            snd_pack_load(SND_LOAD_ADRS, port_tbl[i], name);
    }
}

void ex_sound_load()
{
    nlsndRemainMem();
    nlsndPackFree(EX_BANK);
    char name[16];
    snprintf(name, sizeof name, "file %d", FILE_EX_PACK);
    if (file_load(FILE_EX_PACK, CADDR(void, EX_PACK_ADRS), 0))
        snd_pack_load(EX_PACK_ADRS, EX_BANK, name);
}

void ex_sound_load2()
{
    ex_sound_load();
}

/* ---- the debug sound page and the request log ----------------------------------------------- */

void dbg_song_page()
{
    const u16 sw = sw_work[1].trigger;
    s32 n = snd_arc.dbg_song;
    if (sw & SW_LEFT) n = n == 0 ? MUSIC_MAX - 1 : n - 1;
    if (sw & SW_RIGHT) n = n >= MUSIC_MAX - 1 ? 0 : n + 1;
    snd_arc.dbg_song = (u8)n;
    if (sw & SW_B2) song_req(n);
    if (sw & SW_B3) sound_all_off();
}

void dbg_song_req(s32 n)
{
    song_req(n);
}

void req_log_set(u32 code)
{
    memmove(&req_log[1], &req_log[0], sizeof req_log - sizeof req_log[0]);
    req_log[0] = code;
}
} /* namespace GAME_NS */
