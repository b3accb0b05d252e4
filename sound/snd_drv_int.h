// The native sound driver's internals, shared by its files (and its tests): the driver's
// memory as the native code reaches it, the journal, the hand-off and the ARM call, and the
// pieces of the driver's work.
#pragma once
#include "platform/types.h"
#include "sound/aica.h"

#include <cstring>

namespace drv {

// Fixed points of the mirrored driver's code (sound CPU addresses).
constexpr u32 IDLE = 0x5EC;
constexpr u32 FIQ_EXIT = 0xCA0;
constexpr u32 WORK = 0xB200; // the driver's variables
constexpr u32 CHIP = 0x802800;
constexpr u32 MAILBOX = 0x40;

// Driver variables.
constexpr u32 V_ECHO = 0xB201, V_QUEUE_PER_PASS = 0xB202, V_BUSY = 0xB203, V_MASTER = 0xB205,
              V_WATCH_LEVEL = 0xB206, V_PEAK_VOICES = 0xB207, V_FIQ_RAN = 0xB208,
              V_LAST_ECHO = 0xB209, V_HANDSHAKE = 0xB20A, V_STATE2 = 0xB20B;
constexpr u32 V_QUEUE_WR = 0xB210, V_QUEUE_RD = 0xB214, V_TICKS = 0xB220, V_HEARTBEAT = 0xB224,
              V_SLIDE_GROUP = 0xB225, V_LOAD_COUNT = 0xB226, V_LOAD_LATCHED = 0xB228,
              V_LOAD_RUNNING = 0xB22C, V_VOICE_COUNT1 = 0xB230, V_VOICE_COUNT2 = 0xB231,
              V_INTERRUPTS = 0xB238;
constexpr u32 V_SPACE0 = 0xB280, V_SPACE1 = 0xB284, V_SPACE2 = 0xB288, V_STREAM_BYTES = 0xB28C,
              V_SPACE4 = 0xB290;
constexpr u32 V_NOTE_PATCH = 0xB2A0, V_NOTE_VOICES = 0xB2A2, V_NOTE_LAYERED = 0xB2A3,
              V_PORT_R0 = 0xB2A4, V_SPLIT = 0xB2A8, V_ZONE = 0xB2AC, V_SLOT_REC = 0xB2B0,
              V_PORT_REC = 0xB2B4, V_SLIDE_NEXT = 0xB2B8, V_FLAG56 = 0xB2BE;
constexpr u32 V_REPLY_WR = 0xB2C8, V_REPLY_FILL = 0xB2CA, V_REQUEST = 0xB2E0, V_ROUTINE = 0xB2E8,
              V_TONE = 0xB2EC;
constexpr u32 V_USED = 0xB300, V_FREE_WR = 0xB301, V_FREE_RD = 0xB302, L_PLAYING = 0xB304,
              L_LAYERED = 0xB308, L_RELEASED = 0xB30C, V_WATCH_KIND = 0xB310, V_WATCH_SLOT = 0xB311,
              V_WATCH_STREAM = 0xB312, V_LAYERED_MAX = 0xB314;
constexpr u32 V_LAST_PITCHWORD = 0xB320, V_LAST_SLOT = 0xB360, V_LAST_LEVEL = 0xB364,
              V_LAST_PAN = 0xB365, V_LAST_PITCH = 0xB368, V_LAST_PITCHWORD2 = 0xB370,
              V_QUEUE_FILL = 0xB380, V_MARKER = 0xB3B0;
constexpr u32 QUEUE = 0xB400, PATCHES = 0xB800, SLOTS = 0xC800, LAYERS = 0xD800, REPLIES = 0xDA00,
              PORTS = 0xDB00, V_ARM_PASS = 0xDD00, FREE_RING = 0xDDC0, STREAM_VOICES = 0xDE00,
              NOTE_SLOTS = 0xE400, TRACKS = 0xE450, V_TICK_SUB = 0xE758, V_TICK_COUNT = 0xE75C;
// Driver tables in the image.
constexpr u32 PAN_TABLE = 0x300C, LEVEL_TABLE = 0x750C, FREQ_TABLE = 0x7710;
// Mailbox words.
constexpr u32 M_PASSES = 0x40, M_RING_RD = 0x44, M_LAST = 0x48, M_LAST_REV = 0x4C, M_OUTPUT = 0x51,
              M_PACK_SPACE = 0x88, M_STREAM_SPACE = 0x8C, M_MONO = 0xA0, M_STEREO = 0xA4,
              M_STREAM_BUF = 0xA8, M_PACK_IN_PLACE = 0xB0, M_HEARTBEAT = 0xB8, M_PEAK_LOAD = 0xE8,
              M_PEAK_QUEUE = 0xEC, M_PEAK_VOICES = 0xF8, STREAM_AREAS = 0x100, RING = 0x400;

// ---- memory (every driver access goes through the RAM mask) -----------------------------

inline u32 m8(u32 a)
{
    return aica_ram[a & aica_ram_mask];
}
// Halfword and word reads as the sound CPU's loads do them: a halfword ignores bit 0, a word
// is read aligned and rotated.
inline u32 m16(u32 a)
{
    u16 v;
    memcpy(&v, aica_ram + (a & aica_ram_mask & ~1u), 2);
    return v;
}
inline u32 m32(u32 a)
{
    u32 v;
    memcpy(&v, aica_ram + (a & aica_ram_mask & ~3u), 4);
    u32 n = (a & 3) * 8;
    return n ? (v >> n) | (v << (32 - n)) : v;
}
inline s32 s8v(u32 v)
{
    return static_cast<s8>(static_cast<u8>(v));
}

// Journaled writes and chip access (the journal file).
void wr8(u32 a, u32 v);
void wr32(u32 a, u32 v);
void chip_wr8(u32 reg, u32 v);
void chip_wr32(u32 reg, u32 v);
u32 chip_rd8(u32 reg);
u32 chip_rd32(u32 reg);
// Abandons the journaled routine: its writes are undone when it returns.
void give_up();
// Set once a journaled routine gave up: the routine returns without further effects.
bool gave_up();
// Runs fn(arg) journaled: its result, or -1 when it gave up.
int journaled(int (*fn)(u32), u32 arg);
bool noting();
// The hand-off to the interpreter at a fixed point of the pass.
void hand_off(u32 address);
// Runs a driver routine on the interpreter until it reaches stop; false when it did not (the
// native driver is then off).
bool arm_call(u32 address, u32 stop, u32 stack, u32 r0);
void note_missing(u32 address);
// The hand-off and ARM-call addresses met so far and their counts (64 entries).
const u32* missing_table(const u32** counts);
// The channel watch.
void channels_watch();
void watch_steps(int n);
void watch_choose(u32 slot);

// The request path and the command set (the command file).
void requests();
void queue_put(u32 word);
void reply(u32 word);
int command_c(u32 word);

// Voices (the voice file).
constexpr u32 PORTS_ALL = 8, PORTS_USED = 9; // port selectors besides a port number
void note_on(u32 word);
void note_off(u32 word);
void program_change(u32 word);
void pitch_bend(u32 word);
void controller(u32 word);
void slot_slides();
u32 pitch_reg(s32 x);
u32 voice_level(u32 p, u32 port, u32 curve, u32 velocity, u32 zone_level);
void for_slots(void (*fn)(u32 slot), u32 marker, u32 mask);
void channel_end(u32 slot);
void slot_end(u32 slot);
void slot_end_first(u32 slot);
void slot_end_second(u32 slot);
void slot_volume(u32 slot);
u32 slot_alloc(u32 kind);
void reset_patches(u32 selector);
void track_level(u32 word, u32 field);
u32 record_slot(u32 a, u32 b);
void record_channel(u32 area, u32 c, u32 buffer);
void record_pan(u32 area, u32 c, u32 offset);

// Song tracks (the track file).
int sound_start(u32 request);
void tracks();
int driver_message(u32 request);
bool track_due();

// The pass (the main file).
struct Pass {
    u32 sp;
    int arm;     // 0 wholly native, 1 with an ARM call, 2 handed off
    int handed;  // the hand-off point was taken
    int stopped; // an ARM call did not come back: the native driver is off
};
extern Pass g_pass;
int c_pass();
int work_waiting();
void load_meter();
int mode();
void mode_off();
int watch_max();
int watch_fast();
int watch_memo();
extern u32 g_m3[8]; // passes, idle, arm, capped, repeats, watched, kept, calls
enum { M3_PASSES, M3_IDLE, M3_ARM, M3_CAPPED, M3_REPEATS, M3_WATCHED, M3_KEPT, M3_CALLS };

// The interrupt handler (the main file), the guard and the check modes (the check file).
// Runs the native handler and ends the interrupt: directly (returning to the interrupted
// code) or by interpreting the handler's exit code; the cycles charged.
int fiq_run(bool direct);
bool driver_ok();
int fiq_checked();
int pass_checked();
bool check_ready();
void check_free();
void guard_reset();
void fiq_reset();
const u32* handler_identity();
const u32* driver_identity();
u32 handler_hash();
u32 driver_hash();
void watch_reset();
void journal_reset();
void track_reset();
extern int g_fault;

} // namespace drv
