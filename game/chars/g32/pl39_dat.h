/* Character 0x39's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data. The data keeps character 0x07's sets and numbers
   (pl07_dat.h), whose steps the moves play; the assist moves add three numbers of set 20 and
   their attack records. */
#pragma once
#include "game/chars/g00/pl07_dat.h"

/* Numbers of set 20 besides the taunt (0) and the launcher (1). */
enum { PL39_CMD_STAND_HP = 2, PL39_CMD_STAND_HK = 3, PL39_CMD_SLIDE = 4 };

/* The assist moves' attack records (0-99 as character 0x07's). */
enum {
    PL39_ATCK_STAND_HP = 100,
    PL39_ATCK_STAND_HK = 101,
    PL39_ATCK_SLIDE = 102,
    PL39_ATCK_LAST = 102
};
