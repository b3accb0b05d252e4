/* The bounded reads of the game's data: which block of a fighter's character data file, or
   which RAM area a file was read to, holds an address, and the log of faults found in that
   data. Every reader of character, sprite and CPU data bounds its reads by these blocks. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
constexpr u32 MAIN_RAM_TOP = 0x0E000000;

/* Where a block of the game's data lies: the block of a fighter's character data file that
   holds adrs (from its start to the next higher offset of the file's header, or the end of
   the file), else the load area of main RAM from adrs; start == end outside main RAM. slot
   is the fighter's slot, -1 for data outside the fighters' files. */
struct DataBlock {
    u32 start, end;
    s32 slot;
};
DataBlock data_block(u32 adrs);
/* The end of the RAM area that a file read to adrs may fill. */
u32 load_area_end(u32 adrs);
/* An area of main RAM that files are read to; in an ordered table of them, the end of what
   a read that starts at adrs may fill (load_area_com). */
struct LoadArea {
    u32 start, end;
};
u32 load_area_in(const LoadArea* tbl, u32 count, u32 adrs);
/* Logs a fault of the game's data once for each message and block until the next
   data_fault_reset (each screen's texture set-up calls it). */
void data_fault(const char* what, u32 block);
void data_fault_reset();
} /* namespace GAME_NS */
