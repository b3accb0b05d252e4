// The cartridge start of the arcade build and the game's reads from the cartridge.
#pragma once
#include "board/board.h"

constexpr u32 CART_HEADER_SIZE = 0x500;
// The cartridge's file table: rows of {ROM offset, bit 31 set for packed data; size}.
constexpr int CART_FILE_ROWS = 834;
constexpr u32 CART_FILE_PACKED = 0x80000000u;
// The header word that names the layout of the file table a set was made for (sets made by
// this project's tools, whose table the arcade build carries).
constexpr u32 CART_FILE_ID_AT = 0x3F0;
// The program ROM, where a set's own file table lies among the program's data.
constexpr u32 CART_PROGRAM_SIZE = 0x400000;

struct CartFileRow { // 8 bytes
    /*0x00*/ u32 rom;
    /*0x04*/ u32 size;
};
static_assert(sizeof(CartFileRow) == 8);

// Opens the ROM set in folder, checks the cartridge header, copies its load table into main
// RAM and starts the arcade build; 1 on success, else 0 with the reason in
// vazir_cart_problem().
int vazir_init(const GameProgram* program, const char* folder);
// Opens the ROM set in folder and checks its cartridge header alone, before anything else is
// read: null when it can start, else why not (also in vazir_cart_problem()).
const char* vazir_cart_check(const char* folder);
// The header's own check (h holds CART_HEADER_SIZE bytes): its "VAZIR" magic, then every
// load-table entry inside main RAM and the ROM; null, or why not.
const char* vazir_cart_header_problem(const u8* h);
// Why the last check or start refused the set ("its program ROM ... "), or null.
const char* vazir_cart_problem();
// The cartridge header read by the last start.
const u8* board_cart_header();
// Back to the start state (restart).
void vazir_cart_reset();

// The set's own file table, looked for once per opened set in its program ROM: the rows when
// exactly one place holds a table of that shape (logged with where it lies), else null. A
// table of that shape has every row inside the set, the name pictures (rows 141-196) inside
// the opening pictures' block at 0x23AC520, the music (rows 124-137) at stream headers the
// sound library plays and every resident file (rows 787-833) present.
const CartFileRow* vazir_cart_file_table();
// The header's file-table identity word.
u32 vazir_cart_file_id();
// The number of places in program (size bytes, the start of the image) that hold a table of
// that shape, and the first in *at; the stream headers are read from the open set.
int vazir_cart_file_table_find(const u8* program, u32 size, u32* at);

// Why the open set's file table cannot serve the arcade build, or null: no table (its own,
// found in its program, or the one of this program's layout, named by its header), or a row
// the game reads at power-on that lies outside the cartridge's files or does not fit its
// place (vazir/stream_map.h).
const char* vazir_cart_files_problem();

extern "C" {
int nlaReadROMDMA(u32 rom_offset, void* dest, u32 length);
int nlaCheckWaitROMDMA();
int nlaNRSDecodeRead(u32 rom_offset, void* dest, u32 length);
}
