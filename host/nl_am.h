// The arcade board services: credits and coins, the switch report, the I/O board, the
// EEPROM and backup memory, the clock.
#pragma once
#include "host/platform/types.h"

// The board's switch and coin state from the frame's input record (every frame).
void nla_frame_input();

extern "C" {
// Register a buffer and fill it from "eeprom.bin" / "backup.bin"; 0 when the whole length
// was read, -1 when the file is missing or shorter.
int nlaInitUserEEPROM(u32 length, void* buffer);
int nlaInitUserBackup(u32 length, void* buffer);
// Write the registered buffer whole to its file.
int nlaUpdateUserEEPROM();
int nlaUpdateUserBackup();
}

// The registered buffers (null before registration) and their lengths; the host's test
// menu edits them.
u8* host_user_eeprom(u32* length);
u8* host_user_backup(u32* length);
