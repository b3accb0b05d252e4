// The sound library: the console's nlsnd calls (driver start, request ring, packs, stream
// channels) and the host's per-frame sound output.
#pragma once
#include "platform/types.h"
constexpr int SND_RATE = 44100;
constexpr int SND_BUF_FRAMES = 2048;
constexpr s32 SND_TIMEOUT = -256;

// Renders one game frame of sound; *out gets interleaved stereo 16-bit samples valid until
// the next call. Gives the number of sample frames (735 or 736 for a 16683 us frame).
int snd_frame(const s16** out);
// 1 when sound is emulated and played.
int snd_enabled();
// Releases the chip's state (board stop).
void snd_free();
// At shutdown.
void snd_close();
// Back to the start state (restart).
void snd_reset();

// For the stream players.
typedef void (*SndMixFn)(s16* buffer, int frames);
typedef int (*SndDeferFn)(int (*fn)(int, int), int a, int b);
void snd_set_mixer(SndMixFn fn);
u8* snd_sh4_ptr(u32 address);
void snd_sh4_written(u32 address, u32 length);
int snd_call_begin();
void snd_call_end();
int snd_defer(int (*fn)(int, int), int a, int b);
void snd_set_calls(void (*begin)(), void (*end)());
void snd_set_sync(void (*fn)());
void snd_sync();
void snd_set_defer(SndDeferFn fn);
void snd_set_frame_us(u32 us);
int snd_frame_extra(const s16** out);

// Views for tests.
u32 snd_ring_pos();
u32 snd_frame_rest();
u32 snd_frame_us();
void snd_prepare();

struct SndPackSlot {
    s32 id;
    u32 address;
    u32 size;
};
const SndPackSlot* snd_pack_slot(int slot);
u32 snd_pack_base();

struct SndStreamSlot {
    u8 state; // 0 free, 1 open, 255 not available
    u8 started;
    s16 bits;
    u32 buffer[2];
    u32 rate;
    u32 area;
};
const SndStreamSlot* snd_stream_slot(int n);
u32 snd_stream_size();

// Library internals shared by its files.
u32 snd_ram_mask();
int snd_inited();
// How many of want bytes may be read from a buffer the game handed over: data in main RAM is
// read no further than main RAM's end (its own size words are untrusted).
u32 snd_source_bytes(const void* from, u32 want);
u32 snd_word(u32 offset);
void snd_set_word(u32 offset, u32 value);
int snd_wait_for(u32 offset, int until_zero);
int snd_request_now(u32 code);
void snd_pack_reset();
void snd_stream_reset();
void snd_pack_setup(u32 area, u32 ram_size);
u32 snd_pack_mem_size();
void snd_stream_setup(u32 reserved_word, u32 ram_size);

extern "C" {
s32 nlsndInit(const void* image, s32 mode);
s32 nlsndSeqRequest(u32 code);
s32 nlsndSystemControl(s32 port, u32 command, s32 value);
s32 nlsndControlChange(s32 port, s32 channel, u32 controller, s32 value);
const char* nlsndVersion();

s32 nlsndRemainMem();
s32 nlsndPackLoad(const void* pack, s32 slot);
s32 nlsndPackLoad_Open(const void* pack, s32 slot);
s32 nlsndPackLoadStatus();
s32 nlsndPackFree(s32 slot);
s32 nlsndPackFreeBG(s32 slot);

s32 nlsndStreamInit(s32 mono, s32 stereo, s32 flags);
s32 nlsndStreamOpen(s32 kind);
void nlsndStreamClose(s32 n);
void nlsndStreamSetHdInfo(s32 n, const void* header);
void nlsndStreamStart(s32 n);
void nlsndStreamStop(s32 n);
u32 nlsndStreamGetBufInfo(s32 n, s32 which, u32* size_out);
u32 nlsndStreamGetFreq(s32 n);
s32 nlsndStreamGetBitSize(s32 n);
u32 nlsndStreamGetPlayPos(s32 n);
void nlsndStreamGenerateHdInfo(void* header);
void nlsndStreamSetHdOctFns(void* header, s32 octave, s32 fns);
void nlsndStreamSetHdChs(void* header, s32 channels);
void nlsndStreamSetHdVol(void* header, s32 ch, s32 volume);
void nlsndStreamSetHdPan(void* header, s32 ch, s32 pan);
}
