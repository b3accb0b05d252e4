// The arcade build's two records in the board's storage: its test-menu settings in the user
// EEPROM and its bookkeeping in the user backup memory, both little-endian. The arcade build
// fills and checks them; the host's test menu reads and edits them in place.
#pragma once
#include "platform/types.h"
constexpr u32 SYS_SET_MAGIC = 0x42424730; // the bytes "0GBB"

struct SysSetRecord { // 20 bytes
    /*0x00*/ u32 magic;
    /*0x04*/ u8 country;         // the test menu writes 1 when it saves
    /*0x05*/ u8 sound_mode;      // 1 stereo, 0 monaural
    /*0x06*/ u8 demo_sound_half; // attract sound at half volume
    /*0x07*/ u8 continue_on;
    /*0x08*/ u8 voice_type;
    /*0x09*/ u8 difficulty;   // 0-7
    /*0x0A*/ u8 damage_level; // 0-3
    /*0x0B*/ u8 timer_speed;  // 0-3
    /*0x0C*/ u8 vms_mode;     // cabinet memory card: 0-2
    /*0x0D*/ u8 vm_write;
    /*0x0E*/ u8 game_speed; // 0 free select, 1 normal, 2 turbo
    /*0x0F*/ u8 event;      // continue is off while it is on
    /*0x10*/ u8 join_in;    // the other side may not join a running game
    /*0x11*/ u8 open_lv;    // 0-4
    /*0x12*/ u8 reserved[2];
};
static_assert(sizeof(SysSetRecord) == 20);

constexpr u32 BOOK_MAGIC = 0x42424730;

struct BookRecord { // 64 bytes, 32-bit words
    /*0x00*/ u32 magic;
    /*0x04*/ u32 coin_total, service_total, play_total; // since the last full clear
    /*0x10*/ u32 coin_count, service_count, play_count; // since the last count clear
    /*0x1C*/ u32 points;                                // cabinet point total, 0 to 999999
    /*0x20*/ u32 unlock_a, unlock_b;                    // characters opened by points
    /*0x28*/ u32 unlock2_a, unlock2_b;                  // their second unlock
    /*0x30*/ u32 time_count;                            // operating time
    /*0x34*/ u32 reserved[3];
};
static_assert(sizeof(BookRecord) == 64);
