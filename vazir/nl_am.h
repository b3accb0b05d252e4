// The arcade board services: credits and coins, the switch report, the I/O board, the
// EEPROM and backup memory, the clock.
#pragma once
#include "platform/types.h"
#include <ctime>

constexpr int NLA_CREDIT_MAX = 9;
constexpr int NLA_CONF_WORDS = 17;
constexpr u32 NLA_CREDIT_BYTES = 108;
constexpr u32 NLA_BOOK_BYTES = 224;
constexpr u32 NLA_BACKUP_DATA_BYTES = 248;
constexpr int NLA_IDENT_CHARS = 48;
// The game addresses the JVS nodes by number (1 and 2); index 0 of the per-node tables is
// the board's own and stays empty.
constexpr int NLA_JAMMA_NODES = 2;
constexpr u32 NLA_JAMMA_REPLY = 512; // bytes of one node's reply buffer
constexpr int NLA_JAMMA_REPORT = 7;  // bytes of a switch report

// One node's information record as nlaJAMMAInit fills it: its identification text and the
// features the game checks (the bytes 2, 13, 2 that a standard I/O board reports).
struct NlaJammaInfo {
    /*0x00*/ u8 present;
    /*0x01*/ char ident[NLA_IDENT_CHARS + 1]; // NUL-terminated
    /*0x32*/ u8 players;
    /*0x33*/ u8 switches; // per player
    /*0x34*/ u8 coin_slots;
    /*0x35*/ u8 pad[3];
};
static_assert(sizeof(NlaJammaInfo) == 0x38);

struct NlaRtc {
    /*0x00*/ u16 year;
    /*0x02*/ u8 month; // 1-12
    /*0x03*/ u8 day;
    /*0x04*/ u8 hour;
    /*0x05*/ u8 minute;
    /*0x06*/ u8 second;
    /*0x07*/ u8 weekday; // 0 Sunday
    /*0x08*/ u8 zero;
};
static_assert(sizeof(NlaRtc) == 10);

// The board's switch and coin state from the frame's input record (every frame).
void nla_frame_input();
// Back to the start state (restart).
void nla_reset();

extern "C" {
// What the arcade build reads directly, in the layout it reads them: per node a reply buffer
// (node n's from byte n * 512), per node the offsets of its switch report (valid, system, P1
// high, P1 low, P2 high, P2 low, reset) and of the report's reset flag, per node its
// information record, and the receive status bytes, whose byte 5 holds the board's own
// switches (0xFF = none pressed).
extern u8 nlaJAMMAInput[(NLA_JAMMA_NODES + 1) * NLA_JAMMA_REPLY];
extern s32 nlaJAMMAAcknowledgeIndex[NLA_JAMMA_NODES + 1][2];
extern u8 nlaInput6149[8];
extern s32 nlaJAMMANodes;
extern NlaJammaInfo nlaJAMMAInfo[NLA_JAMMA_NODES + 1];

// Register a buffer and fill it from "eeprom.bin" / "backup.bin"; 0 when the whole length
// was read, -1 when the file is missing or shorter.
int nlaInitUserEEPROM(u32 length, void* buffer);
int nlaInitUserBackup(u32 length, void* buffer);
// Write the registered buffer whole to its file.
int nlaUpdateUserEEPROM();
int nlaUpdateUserBackup();

void nlaJAMMAInit();
s32* nlaGetCreditConf();
void* nlaGetCreditData(void* out);
int nlaCheckCreditEnough(int player, int sequence);
int nlaChangeCreditSequence(int player, int sequence);
u32* nlaGetSystemFlag();
int nlaROMTypeSet(int type, int flag);
int nlaGetBootFlag();
void nlaInitSystem();
int nlaInTestMode();
void nlaPutLED(int led);
void nlaJAMMACreditInit();
void nlaJAMMASetPrimaryNode(int node);
void nlaUpdateSystemBackup();
void nlaJumpTestMode();
void* nlaGetBackupData(void* out);
void nlaGetRTC(NlaRtc* out);
}

// The registered buffers (null before registration) and their lengths; the host's test
// menu edits them.
u8* host_user_eeprom(u32* length);
u8* host_user_backup(u32* length);
// The shared credit count (tests and the test menu).
int nla_credits();
// The bookkeeping counters (56 words).
const u32* nla_book_counters();
