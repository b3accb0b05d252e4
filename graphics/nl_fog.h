// Fog table, fog colour and density, the background plane and the fade colour.
#pragma once
#include "platform/types.h"
extern f32 nl_fade_r, nl_fade_g, nl_fade_b;

// A 0..1 channel as a byte: 0 < f < 1 rounds f * 255, f >= 1 gives 255, otherwise 0.
u32 nl_channel_byte(f32 f);
void nl_fog_reset();

extern "C" {
void nlFogTableSet(const f32* values128);
void nlFogTableOff();
void nlFogTableColor(u32 argb);
void nlFogDensity(u16 word);
u16 nlFogDensityF(f32 density);
void nlSetBackColor(u32 c0, u32 c1, u32 c2);
void nlSetBackColorZ(u32 c0, u32 c1, u32 c2, f32 z);
void nlObjPutSetFadeColor(f32 r, f32 g, f32 b);
}
