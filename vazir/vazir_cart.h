// The cartridge start of the arcade build and the game's reads from the cartridge.
#pragma once
#include "board/board.h"

constexpr u32 CART_HEADER_SIZE = 0x500;

// Opens the ROM set in folder, checks the cartridge header, copies its load table into main
// RAM and starts the arcade build; 1 on success.
int vazir_init(const GameProgram* program, const char* folder);
// The cartridge header read by the last start.
const u8* board_cart_header();
// Back to the start state (restart).
void vazir_cart_reset();

extern "C" {
int nlaReadROMDMA(u32 rom_offset, void* dest, u32 length);
int nlaCheckWaitROMDMA();
int nlaNRSDecodeRead(u32 rom_offset, void* dest, u32 length);
}
