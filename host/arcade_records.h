// The arcade build's two records in the board's storage: its test-menu settings in the user
// EEPROM and its bookkeeping in the user backup memory. The arcade build fills and checks
// them; the host's test menu reads and edits them in place.
#pragma once
#include "host/platform/types.h"

constexpr u32 SYS_SET_MAGIC = 0x42424730;  // "0GBB" in memory order

struct SysSetRecord {         // 20 bytes
    /*0x00*/ u32 magic;
    /*0x04*/ u8 saved;        // 1 once the test menu saved
    /*0x05*/ u8 sound_mode;   // 1 stereo, 0 monaural
    /*0x06*/ u8 demo_sound_half;
    /*0x07*/ u8 continue_on;
    /*0x08*/ u8 unused8;
    /*0x09*/ u8 difficulty;   // 0-7
    /*0x0A*/ u8 damage_level; // 0-3
    /*0x0B*/ u8 timer_speed;  // 0-3
    /*0x0C*/ u8 unused12, unused13;
    /*0x0E*/ u8 game_speed;   // 0 free select, 1 normal, 2 turbo
    /*0x0F*/ u8 event;        // continue is off while it is on
    /*0x10*/ u8 join_in;
    /*0x11*/ u8 zero[3];
};
static_assert(sizeof(SysSetRecord) == 20);

struct BookRecord {           // 64 bytes
    /*0x00*/ u32 magic;
    /*0x04*/ u32 coin_total, service_total, freeplay_total;
    /*0x10*/ u32 coin_clear, service_clear, freeplay_clear;  // since the last clear
    /*0x1C*/ u32 rest[9];     // points and unlock masks, the arcade build's own
};
static_assert(sizeof(BookRecord) == 64);
