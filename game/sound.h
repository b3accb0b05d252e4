/* The game's sound requests, volumes, fades, ADX streams, sound packs and pad vibration. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct SndWork {             /* 56 bytes */
    /*0x00*/ u8 stereo;      /* 1 stereo, 0 mono */
    /*0x01*/ u8 pack_map[6]; /* per player slot: the pack index its voices use */
    /*0x07*/ u8 sb;
    /*0x08*/ f32 stream_vol;  /* 0-127 */
    /*0x0C*/ f32 fade_step;   /* added to the stream volume every frame */
    /*0x10*/ f32 chan_vol[8]; /* 0 the total sound level, 1-7 the ports */
    /*0x30*/ s32 total_vol;   /* 0-127: the upper bound of the others */
    /*0x34*/ s32 stream_no;   /* the ADX file stream_start plays next, -1 none */
};
static_assert(sizeof(SndWork) == 56);

struct VibWork {        /* 8 bytes, one per side */
    /*0x00*/ s32 timer; /* frames left; -1 a start is pending */
    /*0x04*/ s32 num;   /* the request */
};
static_assert(sizeof(VibWork) == 8);

/* One vibration request: the units' parameter block and the frames it lasts. */
struct VibReq {          /* 12 bytes */
    /*0x00*/ u8 cond[8]; /* unit, flags, power (signed), frequency, increment */
    /*0x08*/ s32 frames;
};
static_assert(sizeof(VibReq) == 12);
enum { VIB_REQS = 9 };
enum : u32 { PERI_VIB = 0x100 }; /* a vibration unit's device-type bit */

extern SndWork snd_w;
extern VibWork vib_w[2];
extern u8 vib_ok[2], vib_unit[4];
extern s32 vib_pow, vib_num;
extern u8 stream_start_flag;
extern const u8 port_tbl[PL_MAX]; /* player slot -> its sound bank and sequencer port */
extern const VibReq vib_tbl[VIB_REQS];
/* side x 2 + n -> the port of that side's n-th vibration socket: each build's own */
extern const u8 vib_port[4];

/* Requests */
/* The attract sequence with its sound switched off plays nothing. */
bool snd_silent();
void sound_req(u32 code);
void sound_req_direct(u32 code);
void pl_se_req(Work* w, s32 n);
void com_se_req(s32 n);
void voice_req(Work* w, s32 n);
void pl_voice_req(Work* w, s32 n);
void pl04_voice_req(Work* w, Work* owner, s32 n);
void pl19_voice_req(Work* w, s32 n);
void pl18_se_req(s32 n);
void ex_se_req(s32 n);
void staff_se_req(s32 n);
void na_req(s32 n);
void na_first_req();
void song_req(s32 n);

/* Requests derived from a fighter's state */
void cg_se_req(Work* w);
void hit_se_req(PlayerWork* p, s32 n);
s32 heavy_se(PlayerWork* p, s32 n);
void dm_se_req(Work* w);
void down_se_req(PlayerWork* p);
void land_se_req(PlayerWork* p);
void catch_se_req(PlayerWork* p);
void fall_se_req(PlayerWork* p);
void hyper_se_req(PlayerWork* p, s32 level);
void sjump_se_req(PlayerWork* p);
void nage_se_req(PlayerWork* p);
void dm_voice_req(PlayerWork* p);

/* Volumes and control */
void sound_init();
/* sound_stream_com: the levels and the fade at start-up, and the six player banks freed with
   each player slot mapped to the first slot of its character */
void snd_work_init();
void pack_map_set();
/* sound_stream_com: no music and no sound, the effects' levels up and the music's fade in */
void sound_reset();
void sound_vsync();
void sound_all_off();
void se_all_off();
void song_vol_set(s32 port, s32 v);
void fade_out_set(s32 port, s32 speed);
void stereo_set();
void mono_set();
void total_vol_set(s32 v);
void total_vol_init();
void se_vol_down(s32 port, s32 n);
void se_vol_up(s32 port, s32 n);
void s3l_fade_out_set(s32 n);
void s3l_fade_in_set(s32 n);
void s3l_fade_move();
void s3l_vol_set(s32 v);

/* Streams */
void stream_req(s32 n);
void stream_start();
void stream_stop();

/* Sound packs */
/* 1 when the file last read (or copied) to adrs holds a sound pack whole: its "DTPK" head,
   and no more bytes claimed than the file brought (when that is known); else 0, and one line
   names the file (an empty file was named by its read). */
s32 snd_pack_ck(u32 adrs, const char* name);
/* Hands the pack at adrs to the library's bank slot when snd_pack_ck finds it whole. */
void snd_pack_load(u32 adrs, s32 slot, const char* name);
void com_sound_load(s32 n);
void pl_sound_load();
void ex_sound_load();
void ex_sound_load2();
void staff_sound_load();
void pack_set(const u8* map);

/* Vibration */
/* The device type of the peripheral on a port, 0 when the library has no record of it. */
u32 vib_peri_type(u32 port);
s32 peri_max_pow(u32 port);
void vib_init();
void vib_req(s32 side, s32 n);
void vib_move();
void vib_stop();
} /* namespace GAME_NS */
