/* The game's sound requests: effects and voices panned from the object's place on screen,
   common, menu and credit sounds, songs and ADX streams, the volume levels and fades, the
   sound packs, and the pads' vibration. The codes go to the sound library; its driver
   decides what a code plays. */
#include "game/sound.h"

#include "game/am_load.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/obj_sub.h"
#include "game/system.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR SndWork snd_w;
GAME_VAR VibWork vib_w[2];
GAME_VAR u8 vib_ok[2], vib_unit[4];
GAME_VAR s32 vib_pow, vib_num;
GAME_VAR u8 stream_start_flag;

/* A sound code: the number in bits 16-23, the bank in 8-15, the request type in 0-7. */
enum : u32 {
    REQ_SONG = 0xA8,
    REQ_SE = 0xA9, /* + the side's bit: 0xAA for side 1 */
    BANK_COMMON = 0x3C,
    BANK_MENU = 0x3D,
    BANK_EXTRA = 0x3E,
    BANK_STAFF = 0x3F,
};

/* Library commands and controls. */
enum : u32 {
    CMD_ALL_OFF = 0x100A0,
    CMD_SE_OFF = 0x300A0,
    CMD_SONG_VOL = 0x4A0,
    CMD_FADE_OUT = 0xAA0,
    CMD_PORT_VOL = 0x10A0,
    CMD_STEREO = 0x800A0,
    CMD_MONO = 0x900A0,
    CTRL_PAN = 0x2AB0,
    CTRL_VOL = 0x27B0,
};

enum { CHAN_ALL = 16, VOICE_ROW = 64, CHAR_CNT = 59, PORT_COMMON = 1, PORT_EXTRA = 7 };

static constexpr u32 SND_LOAD_ADRS = 0x0CC00000, SYUK_ADRS = 0x0CCDE000, STAF_ADRS = 0x0C420000;
static constexpr s32 FILE_SE_STAF = 122, FILE_SE_SYUK = 123, FILE_VOICE = 63;
static constexpr s32 FILE_STAGE_FIRST = 124, FILE_STAGE_LAST = 134;

/* pack index -> sound pack slot and sequencer port */
static const u8 port_tbl[6] = {2, 3, 4, 5, 6, 7};

/* stream number -> ADX file */
static const s16 stream_no_tbl[] = {
    124, 125, 126, 127, 128, 129, 130, 131, 132, /* 0-8 the stages */
    124, 125, 135,                               /* 9-11 */
    127, 128, 129, 130, 131,                     /* 12-16 */
    133, 134, 137, 138, 136,                     /* 17-21 */
    139, 140, 141, 142, 143, 144, 145,           /* 22-28 */
    710,                                         /* 29 the network lobby */
};

/* sound number -> its heavier variant */
static const u8 heavy_se_tbl[] = {
    17,  18, 19, 19, 17, 18, 19, 19, 19, 19, /* 0-9 */
    19,  19, 19, 19, 17, 18, 19, 60, 61, 62, /* 10-19 */
    124,                                     /* 20 */
};

/* attack record's byte 13 -> hit sound, 255 none */
static const u8 hit_se_tbl[] = {
    255, 0, 1, 2,  3,  0,  1,  2,  3,  0,  /* 0-9 */
    1,   2, 3, 4,  5,  6,  6,  8,  8,  13, /* 10-19 */
    0,   7, 9, 10, 11, 12, 14, 15, 16,     /* 20-28 */
};

/* super level -> super-move sound */
static const u8 dm_se_tbl[] = {60, 61, 62};

/* Voice replacement, one 64-byte row per character: 0xFE no voice, 0xFF the number stays,
   else the number played instead. Every character keeps its own voices until the
   character data brings its rows. */
struct VoiceRow {
    u8 v[VOICE_ROW];
    constexpr VoiceRow() : v{}
    {
        for (u8& b : v) b = 0xFF;
    }
};
static constexpr VoiceRow voice_row_keep{};
#define VR voice_row_keep.v
static const u8* const voice_tbl[CHAR_CNT] = {
    VR, VR, VR, VR, VR, VR, VR, VR, VR, VR, /* 0x00-0x09 */
    VR, VR, VR, VR, VR, VR, VR, VR, VR, VR, /* 0x0A-0x13 */
    VR, VR, VR, VR, VR, VR, VR, VR, VR, VR, /* 0x14-0x1D */
    VR, VR, VR, VR, VR, VR, VR, VR, VR, VR, /* 0x1E-0x27 */
    VR, VR, VR, VR, VR, VR, VR, VR, VR, VR, /* 0x28-0x31 */
    VR, VR, VR, VR, VR, VR, VR, VR, VR,     /* 0x32-0x3A */
};
#undef VR

/* The index a caller passes is one of the table's; a value past it is the caller's fault. */
template <class T, size_t N> static bool in_tbl(const T (&)[N], s32 i)
{
    GAME_ASSERT(i >= 0 && (size_t)i < N);
    return i >= 0 && (size_t)i < N;
}

/* ---- requests ---------------------------------------------------------------------------- */

/* The attract sequence with its sound switched off plays nothing. */
static bool snd_silent()
{
    return Sys->phase == 64 && Sys->demo_sound == 0;
}

static u32 se_code(s32 n, u32 bank, u32 side)
{
    return ((u32)n << 16) + (bank << 8) + REQ_SE + (side & 1);
}

/* The pan of an object's screen x: 320 is the middle, five pixels a step. */
static s32 pan_get(Work* w)
{
    f32 s[2] = {};
    get_2d_pos(w->pos, s);
    const f32 p = (s[0] - 320.0f) / 5.0f;
    if (!(p == p)) return 0;
    if (p >= 63.0f) return 63;
    if (p <= -64.0f) return -64;
    return (s32)p;
}

/* The pan is sent on the port before the code. */
static void se_send(s32 port, s32 pan, u32 code)
{
    if (snd_silent()) return;
    nlsndControlChange(port, CHAN_ALL, CTRL_PAN, pan);
    nlsndSeqRequest(code);
}

static s32 voice_port(const Work* w)
{
    const u8 slot = w->pl_slot;
    if (!in_tbl(snd_w.pack_map, slot)) return port_tbl[0];
    const u8 pack = snd_w.pack_map[slot];
    return in_tbl(port_tbl, pack) ? port_tbl[pack] : port_tbl[0];
}

/* The voice played for a character's voice n under the replacement rule, -1 none. */
static s32 voice_alt_no(s32 chr, s32 n)
{
    if (!Sys->voice_alt) return n;
    /* The rows hold 64 numbers: a higher one has no entry and plays nothing. */
    if (n < 0 || n >= VOICE_ROW || !in_tbl(voice_tbl, chr)) return -1;
    const u8 v = voice_tbl[chr][n];
    return v == 0xFE ? -1 : v == 0xFF ? n : v;
}

static void voice_send(Work* w, s32 port, s32 chr, s32 n)
{
    if (snd_silent()) return;
    nlsndControlChange(port, CHAN_ALL, CTRL_PAN, pan_get(w));
    const s32 m = voice_alt_no(chr, n);
    if (m >= 0) nlsndSeqRequest(se_code(m, (u32)chr, w->side));
}

void sound_req(u32 code)
{
    if (!snd_silent()) nlsndSeqRequest(code);
}

void sound_req_direct(u32 code)
{
    nlsndSeqRequest(code);
}

void pl_se_req(Work* w, s32 n)
{
    se_send(PORT_COMMON, pan_get(w), se_code(n, BANK_COMMON, w->side));
}

void com_se_req(s32 n)
{
    se_send(PORT_COMMON, 0, se_code(n, BANK_COMMON, 0));
}

void voice_req(Work* w, s32 n)
{
    voice_send(w, voice_port(w), w->kind, n);
}

void pl_voice_req(Work* w, s32 n)
{
    if (n >= 0 && n < VOICE_ROW) voice_req(w, n);
}

/* Character 0x04's voice on a work of another fighter, through 0x04's own pack. */
void pl04_voice_req(Work* w, Work* owner, s32 n)
{
    voice_send(w, voice_port(owner), 0x04, n);
}

void pl19_voice_req(Work* w, s32 n)
{
    voice_send(w, voice_port(w), 0x19, n);
}

void pl18_se_req(s32 n)
{
    sound_req(se_code(n, 0x18, 0));
}

void ex_se_req(s32 n)
{
    se_send(PORT_EXTRA, 0, se_code(n, BANK_EXTRA, 0));
}

void staff_se_req(s32 n)
{
    se_send(PORT_EXTRA, 0, se_code(n, BANK_STAFF, 0));
}

void na_req(s32 n)
{
    sound_req(se_code(n, BANK_MENU, 0));
}

void na_first_req()
{
    sound_req_direct(Sys->first_na ? REQ_SONG : se_code(0, BANK_MENU, 0));
}

void song_req(s32 n)
{
    if (Sys->no_song || snd_silent()) return;
    sound_req(((u32)n << 16) + REQ_SONG);
    song_vol_set(0, (s32)snd_w.chan_vol[0]);
}

/* ---- requests from a fighter's state ----------------------------------------------------- */

void cg_se_req(Work* w)
{
    const u8 b = w->se_byte;
    if (b >= 0x80 && b <= 0xD0)
        pl_se_req(w, b - 128);
    else if (b >= 1 && b <= 63)
        voice_req(w, b);
}

/* A lookup past the table gives no heavier sound. */
static s32 heavy_step(s32 n)
{
    return n >= 0 && (size_t)n < sizeof heavy_se_tbl ? heavy_se_tbl[n] : n;
}

s32 heavy_se(PlayerWork* p, s32 n)
{
    if (p->kind == 0x14) return 0;
    if ((n >= 4 && n <= 6) || (n >= 14 && n <= 16)) return 0;
    if (n < 0 || (size_t)n >= sizeof heavy_se_tbl) return 0;
    const bool heavy = (p->char_bit & 0x01018000) || (p->char_bit2 & 0x00184000);
    const s32 h = heavy ? heavy_step(n) : n;
    return (p->armor & 0x80) ? heavy_step(h) : h;
}

void hit_se_req(PlayerWork* p, s32 n)
{
    const s32 h = heavy_se(p, n);
    pl_se_req(p, h ? h : n);
}

void dm_se_req(Work* w)
{
    const u8* r = w->atck_rec;
    if (!r) return;
    /* The attack record comes from the character's data: a sound index past the table
       plays nothing. */
    if (r[13] >= sizeof hit_se_tbl) return;
    s32 n = hit_se_tbl[r[13]];
    if (n == 0xFF) return;
    if (w->list_no == 0) {
        const s32 h = heavy_se(static_cast<PlayerWork*>(w), n);
        if (h) n = h;
    }
    pl_se_req(w, n);
    voice_req(w, 42);
    voice_req(w, 43);
}

static s32 thud_no(const PlayerWork* p, s32 light)
{
    return (p->armor & 0x80) ? light + 1 : light + (p->weight > 4);
}

void down_se_req(PlayerWork* p)
{
    pl_se_req(p, thud_no(p, 48));
}

void land_se_req(PlayerWork* p)
{
    pl_se_req(p, thud_no(p, 44));
}

void catch_se_req(PlayerWork* p)
{
    if (Work* v = p->catch_partner) down_se_req(static_cast<PlayerWork*>(v));
}

void fall_se_req(PlayerWork* p)
{
    switch (p->kind) {
    case 0x2A:
        return;
    case 0x10:
        voice_req(p, 32);
        voice_req(p, 43);
        return;
    case 0x34:
        voice_req(p, 31);
        return;
    }
    pl_se_req(p, thud_no(p, 52));
    voice_req(p, 43);
}

void hyper_se_req(PlayerWork* p, s32 level)
{
    if (in_tbl(dm_se_tbl, level)) pl_se_req(p, dm_se_tbl[level]);
    voice_req(p, 43);
}

void sjump_se_req(PlayerWork* p)
{
    pl_se_req(p, 50);
    voice_req(p, 43);
}

void nage_se_req(PlayerWork* p)
{
    pl_se_req(p, 35);
    if (Work* v = p->catch_partner) {
        voice_req(v, 42);
        voice_req(v, 43);
        pl_se_req(v, 58);
        pl_se_req(v, 59);
    }
}

void dm_voice_req(PlayerWork* p)
{
    if (p->vital != 0) voice_req(p, 1 + (Rnd() & 1));
}

/* ---- volumes and control ----------------------------------------------------------------- */

void sound_init()
{
    for (f32& v : snd_w.chan_vol) v = 127.0f;
    snd_w.stream_vol = 127.0f;
    snd_w.fade_step = 0.0f;
    snd_w.total_vol = 127;
    snd_w.stream_no = -1;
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

void se_all_off()
{
    nlsndSystemControl(0, CMD_SE_OFF, 0);
}

void song_vol_set(s32 port, s32 v)
{
    nlsndSystemControl(port, CMD_SONG_VOL, v);
}

void fade_out_set(s32 port, s32 speed)
{
    nlsndSystemControl(port, CMD_FADE_OUT, speed);
}

void stereo_set()
{
    snd_w.stereo = 1;
    nlsndSystemControl(0, CMD_STEREO, 0);
}

void mono_set()
{
    snd_w.stereo = 0;
    nlsndSystemControl(0, CMD_MONO, 0);
}

void total_vol_set(s32 v)
{
    for (f32& c : snd_w.chan_vol) c = (f32)v;
    snd_w.stream_vol = (f32)v;
    snd_w.total_vol = v;
    for (s32 port = 1; port <= 7; port++) nlsndControlChange(port, CHAN_ALL, CTRL_VOL, v);
}

void total_vol_init()
{
    total_vol_set(Sys->demo_sound == 2 ? 95 : 127);
}

static void se_vol_add(s32 port, s32 step)
{
    if (!in_tbl(snd_w.chan_vol, port)) return;
    f32 v = snd_w.chan_vol[port] + (f32)step;
    if (v > (f32)snd_w.total_vol) v = (f32)snd_w.total_vol;
    if (v < 0.0f) v = 0.0f;
    snd_w.chan_vol[port] = v;
    nlsndSystemControl(port, CMD_PORT_VOL, (s32)v);
}

void se_vol_down(s32 port, s32 n)
{
    se_vol_add(port, -game_div(snd_w.total_vol, n));
}

void se_vol_up(s32 port, s32 n)
{
    se_vol_add(port, game_div(snd_w.total_vol, n));
}

void s3l_fade_out_set(s32 n)
{
    snd_w.fade_step = (f32)game_div(-1000, n);
}

void s3l_fade_in_set(s32 n)
{
    snd_w.fade_step = (f32)game_div(1000, n);
}

void s3l_fade_move()
{
    f32 v = snd_w.stream_vol + snd_w.fade_step;
    if (v > (f32)snd_w.total_vol) v = (f32)snd_w.total_vol;
    if (v < 0.0f) v = 0.0f;
    snd_w.stream_vol = v;
    s3l_vol_set((s32)v);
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

/* ---- streams ----------------------------------------------------------------------------- */

void stream_req(s32 n)
{
    if (snd_silent() || !in_tbl(stream_no_tbl, n)) return;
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

/* ---- sound packs ------------------------------------------------------------------------- */

s32 snd_pack_ck(u32 adrs, const char* name)
{
    if (load_empty(adrs)) return 0; /* its read said so */
    const u32 size = load_size_get(adrs);
    const u8* p = CADDR(const u8, adrs);
    u32 claim = 0;
    if (size == 0 || size >= 12) memcpy(&claim, p + 8, 4);
    if ((size && size < 12) || memcmp(p, "DTPK", 4) != 0 || claim < 12) {
        host_log("sound: %s is not a sound pack", name);
        return 0;
    }
    if (size && claim > size) {
        host_log("sound: %s claims %u bytes; the file has %u", name, claim, size);
        return 0;
    }
    return 1;
}

/* The library's free pack memory is read after every load; nothing depends on it. */
static void pack_load(u32 adrs, s32 slot, s32 file)
{
    if (!snd_pack_ck(adrs, file_name_tbl[file])) return;
    nlsndPackLoad(CADDR(const void, adrs), slot);
    nlsndRemainMem();
}

/* The voices of each character of the fight, one pack for every player slot that is the
   first with its character. */
void pl_sound_load()
{
    static const u8 free_tbl[] = {7, 5, 3, 6, 4, 2};
    for (u8 slot : free_tbl) nlsndPackFree(slot);
    for (int i = 0; i < PL_MAX; i++) {
        int j = 0;
        while (pl_work[j].kind != pl_work[i].kind) j++;
        snd_w.pack_map[i] = (u8)j;
    }
    for (int i = 0; i < PL_MAX; i++) {
        if (snd_w.pack_map[i] != i) continue;
        const s32 file = FILE_VOICE + pl_work[i].kind;
        file_load(file, CADDR(void, SND_LOAD_ADRS), 0);
        pack_load(SND_LOAD_ADRS, port_tbl[i], file);
    }
}

void ex_sound_load()
{
    nlsndPackFree(7);
    file_load(FILE_SE_SYUK, CADDR(void, SYUK_ADRS), 0);
    pack_load(SYUK_ADRS, 7, FILE_SE_SYUK);
}

/* The logo's pack again, from the copy that a screen load left in RAM. */
void ex_sound_load2()
{
    nlsndPackFree(7);
    pack_load(SYUK_ADRS, 7, FILE_SE_SYUK);
}

void staff_sound_load()
{
    nlsndPackFree(7);
    file_load(FILE_SE_STAF, CADDR(void, STAF_ADRS), 0);
    pack_load(STAF_ADRS, 7, FILE_SE_STAF);
}

void pack_set(const u8* map)
{
    for (int i = 0; i < PL_MAX; i++) snd_w.pack_map[i] = map[i];
}

/* ---- vibration --------------------------------------------------------------------------- */

struct VibReq {
    u8 cond[8]; /* the vibration block: unit, flags, power (signed), frequency, increment */
    s32 frames;
};
static_assert(sizeof(VibReq) == 12);

/* request: parameter block, frames */
static const VibReq vib_tbl[] = {
    {{0x01, 0x81, 0x00, 0x0F, 0x01}, 0},  /* 0 */
    {{0x01, 0x81, 0xF9, 0x0F, 0x01}, 4},  /* 1 damage */
    {{0x01, 0x81, 0x07, 0x0F, 0x01}, 8},  /* 2 guard */
    {{0x01, 0x81, 0xFC, 0x0F, 0x01}, 8},  /* 3 damage */
    {{0x01, 0x81, 0xF9, 0x0F, 0x01}, 8},  /* 4 landing */
    {{0x01, 0x09, 0x02, 0x12, 0x01}, 30}, /* 5 super move start */
    {{0x01, 0x01, 0x04, 0x14, 0x01}, 80}, /* 6 knock-out */
    {{0x01, 0x01, 0x05, 0x0F, 0x01}, 80}, /* 7 team super move */
    {{0x01, 0x81, 0xF9, 0x0F, 0x01}, 30}, /* 8 button test in the options */
};

/* side x 2 + n -> the pads' expansion sockets: sockets 1 and 2 of ports A and B */
static const u8 vib_port[4] = {1, 2, 7, 8};
/* The further device each side counts: socket 2 of its own pad. */
static const u8 vib_extra_port[2] = {2, 8};

enum : u32 { PERI_VIB = 0x100 }; /* a vibration unit's device-type bit */
static constexpr s32 VIB_POW_MAX = 9999, VIB_UNIT_MAX = 4;

/* A port the library gives no record of holds nothing. */
static u32 peri_type(u32 port)
{
    const PdPeripheralInfo* info = pdGetPeripheralInfo(port);
    return info ? info->type : 0;
}

/* The host's information records give the device type alone: no device reports a power
   draw, so the sum stays 0. */
static s32 peri_max_pow(u32)
{
    return 0;
}

void vib_init()
{
    for (VibWork& v : vib_w) v = VibWork{};
    for (u8& u : vib_unit) u = 1;
    for (u8& o : vib_ok) o = 1;
}

void vib_req(s32 side, s32 n)
{
    if (!in_tbl(vib_w, side) || !in_tbl(vib_tbl, n)) return;
    if (Sys->game_mode == 2) {
        if (pause_work.state == 0 && !(pause_work.sides & (1 << side))) return;
    } else if (Sys->game_mode == 5 && side != net_side) {
        return;
    }
    VibWork& v = vib_w[side];
    if (v.timer != 0 && v.num < n) return; /* the lower number wins */
    if (!(option_w.vibration & (1 << side))) return;
    v.timer = -1;
    v.num = n;
}

/* The pads and their units may draw so much power, and a side so many units. */
static void vib_power_ck()
{
    vib_pow = 0;
    vib_num = 0;
    for (int side = 0; side < 2; side++) {
        vib_pow += peri_max_pow((u32)side * 6);
        for (int k = 0; k < 2; k++) {
            const u8 port = vib_port[side * 2 + k];
            vib_pow += peri_max_pow(port);
            vib_unit[side * 2 + k] = vib_pow <= VIB_POW_MAX;
            if (peri_type(port) & PERI_VIB) vib_num++;
        }
        if (peri_type(vib_extra_port[side]) & PERI_VIB) vib_num += 2;
        vib_ok[side] = vib_num <= VIB_UNIT_MAX;
    }
}

static bool vib_felt(int side)
{
    if (Sys->task == 2 && !pl_work[side].cpu) return true;
    return Sys->task == 3 || pause_work.state != 0;
}

void vib_move()
{
    vib_power_ck();
    for (int side = 0; side < 2; side++) {
        VibWork& v = vib_w[side];
        const VibReq& r = vib_tbl[v.num];
        if (v.timer < 0) {
            v.timer = r.frames;
            if (!vib_felt(side)) continue;
            for (int k = 0; k < 2; k++) {
                const u8 port = vib_port[side * 2 + k];
                if (!pdVibMxIsReady(port) || !vib_unit[side * 2 + k] || !vib_ok[side]) continue;
                pdVibMxStart(port, r.cond);
                v.timer = r.frames;
            }
        } else if (v.timer > 0 && --v.timer == 0) {
            for (int k = 0; k < 2; k++) {
                const u8 port = vib_port[side * 2 + k];
                if (pdVibMxIsReady(port)) pdVibMxStop(port);
            }
        }
    }
}

void vib_stop()
{
    for (u8 port : vib_port)
        if (pdVibMxIsReady(port)) pdVibMxStop(port);
    for (VibWork& v : vib_w) v = VibWork{};
}
} /* namespace GAME_NS */
