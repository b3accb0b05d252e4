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

// The I/O board's information record as nlaJAMMAInit fills it.
struct NlaJammaInfo {
    /*0x00*/ u8 present;
    /*0x01*/ char ident[NLA_IDENT_CHARS + 1]; // NUL-terminated
    /*0x32*/ u16 value;                       // 3330
    /*0x34*/ u8 value2;                       // 2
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
// What the arcade build reads directly.
extern u8 nlaJAMMAInput[7];             // valid, system, P1 high, P1 low, P2 high, P2 low, reset
extern s32 nlaJAMMAAcknowledgeIndex[2]; // the report's index, the reset flag's index
extern u8 nlaInput6149;                 // the board's own switches, 0xFF = none pressed
extern s32 nlaJAMMANodes;
extern NlaJammaInfo nlaJAMMAInfo;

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
int nlaROMTypeSet();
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
