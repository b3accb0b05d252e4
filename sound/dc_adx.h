// The ADX stream player: 4-bit ADX files from the disc, decoded in the sound frame into the
// sound library's stream mix.
#pragma once
#include "platform/types.h"
struct AdxPlayer;

extern "C" {
void ADXT_Init();
AdxPlayer* ADXT_Create(s32 max_channels, void* work, s32 work_size);
void ADXT_StartFname(AdxPlayer* player, const char* name);
void ADXT_Stop(AdxPlayer* player);
void ADXT_Finish();
s32 ADXT_GetStat(AdxPlayer* player);
s32 ADXT_IsIbufSafety(AdxPlayer* player);
void ADXT_Pause(AdxPlayer* player, s32 flag);
void ADXT_SetOutVol(AdxPlayer* player, s32 volume);
s32 ADXT_GetOutVol(AdxPlayer* player);
void ADXT_SetAutoRcvr(AdxPlayer* player, s32 mode);
void ADXT_ExecServer();
}

constexpr s32 ADX_STOPPED = 0, ADX_PLAYING = 3, ADX_ENDED = 5;

// The stream mixer that ADXT_Init installs.
void adx_mix(s16* buffer, int frames);
// Predictor coefficients for a cut-off and rate (units of 1/4096).
void adx_coefs(u32 cutoff, u32 rate, s32* coef1, s32* coef2);
// Gain (32768 unity) for a volume in 0.1 dB.
s32 adx_gain(s32 volume);
// Checks a file's first bytes: 1 when it is a 4-bit ADX file the player takes.
int adx_header_ok(const u8* head, u32 size);
// Back to the start state (restart).
void adx_reset();
