// The arcade ROM stream player: music streams in the cartridge ROM copied 8 KiB at a time
// into sound stream channels while the driver plays them.
#pragma once
#include "platform/types.h"
extern "C" {
// flags go to the stream library's set-up (0: the only value it takes).
s32 s3lInit(s32 mono, s32 stereo, s32 flags = 0);
s32 s3lSetStereoPort(s32 port, u32 rom_address, s32 loop);
s32 s3lSetMonoPort(s32 port, u32 rom_address, s32 loop);
s32 s3lStartPort(s32 port);
s32 s3lStopPort(s32 port);
s32 s3lIntr();
void s3lGetHeader(u32 rom_address, void* out);
s32 s3lSetVolume(s32 port, s32 volume);
s32 s3lSetPanpot(s32 port, s32 pan);
s32 s3lSetFx(s32 port, s32 a, s32 b);
s32 s3lSetFxCh(s32 port, s32 ch, s32 a, s32 b);
s32 s3lSetTranspose(s32 port, s32 t);
s32 s3lSetDetune(s32 port, s32 d);
s32 s3lSetVolumeBias(s32 port, s32 b);
s32 s3lSetFilter(s32 port, s32 a, s32 b);
s32 s3lReq(u32 a, u32 b);
}

// Stages every active port's next block (the sound frame's preparation).
void s3l_stage();
// Port state for tests: state, played, ROM position, length.
struct S3lView {
    s16 state, channels, stream;
    u32 length, played, rom_pos, ring_samples, half_bit;
};
S3lView s3l_view(int port);
void s3l_reset();
