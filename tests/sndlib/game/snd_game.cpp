// A test build of our own for zelt's host loop: its start-up loads the stand-in driver with
// nlsndInit and a pack, then requests an effect and plays a stream, a frame at a time.
#include "board/board.h"
#include "graphics/nl_sys.h"
#include "host/restart.h"
#include "host/start.h"
#include "platform/ram.h"
#include "sound/snd.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr u32 DRIVER_AT = 0x0CC00000, PACK_AT = 0x0CD00000;
u8 s_data[64];
GameProgram s_program;
const u32 s_reloc[2] = {0, 0};

u8* at(u32 a)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(a));
}

void game_main()
{
    FILE* f = fopen(DRIVER_DIR "/driver.bin", "rb");
    size_t n = f ? fread(at(DRIVER_AT), 1, 0x8000, f) : 0;
    if (f) fclose(f);
    if (!n || nlsndInit(at(DRIVER_AT), 0) != 0) fprintf(stderr, "test game: no driver\n");
    nlsndStreamInit(0, 2, 0);
    // A pack with one sound: 4000 samples of a 441 Hz square wave.
    u8* p = at(PACK_AT);
    u32 words[8] = {0x4B505444, 0x3C, 32 + 8000, 1, 32, 4000, 0, 0};
    memcpy(p, words, sizeof words);
    for (int i = 0; i < 4000; ++i) {
        s16 v = (i / 50) % 2 ? 8000 : -8000;
        memcpy(p + 32 + 2 * i, &v, 2);
    }
    nlsndPackLoad(p, 1);
    for (u32 frame = 0;; ++frame) {
        if (frame == 2) nlsndSeqRequest(0x00003CA9);
        if (frame == 10) {
            s32 s = nlsndStreamOpen(2);
            u8 h[64];
            nlsndStreamGenerateHdInfo(h);
            h[8] = 0;
            nlsndStreamSetHdChs(h, 2);
            nlsndStreamSetHdOctFns(h, 0, 0);
            nlsndStreamSetHdInfo(s, h);
            for (int b = 0; b < 2; ++b) {
                u32 size = 0;
                u8* ram = snd_sh4_ptr(nlsndStreamGetBufInfo(s, b, &size));
                // 1000 Hz: 44.1 samples a period, 8192 samples a loop of the buffer.
                for (u32 i = 0; i < size / 2; ++i) {
                    s16 v = static_cast<s16>(lround(6000 * sin(2 * M_PI * 1000.0 * i / 44100.0)));
                    memcpy(ram + 2 * i, &v, 2);
                }
            }
            nlsndStreamStart(s);
        }
        nlWaitVSync();
    }
}
} // namespace

int pick_game(int, char**)
{
    return 1;
}

const char* pick_message()
{
    return "";
}

void pick_refused(const char*) {}

const char* game_title()
{
    return "sound test";
}

int start_game()
{
    s_program = {static_cast<u32>(reinterpret_cast<uintptr_t>(&game_main)),
                 static_cast<u32>(reinterpret_cast<uintptr_t>(s_reloc)),
                 static_cast<u32>(reinterpret_cast<uintptr_t>(s_data)),
                 static_cast<u32>(reinterpret_cast<uintptr_t>(s_data + sizeof s_data)),
                 static_cast<u32>(reinterpret_cast<uintptr_t>(s_data + sizeof s_data)),
                 static_cast<u32>(reinterpret_cast<uintptr_t>(s_data + sizeof s_data))};
    host_keep_program(&s_program);
    board_start(&s_program);
    return 1;
}

int switch_game()
{
    return 1;
}

int game_is_home()
{
    return 1;
}

void unpack_progress(unsigned, unsigned) {}
