/* Character 0x24's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl24Set {
    PL24_SET_STAND = 0, /* 0 the win pose's turn to the figure */
    PL24_SET_JUMP = 1,  /* 3 the drill's landing, 5 a hop's landing */
    PL24_SET_STAND_P = 7,
    PL24_SET_STAND_K = 8,
    PL24_SET_CROUCH_P = 9,
    PL24_SET_CROUCH_K = 10,
    PL24_SET_JUMP_P = 11, /* 0-2 a straight-up jump's, 3-5 the others' */
    PL24_SET_JUMP_K = 12, /* the same */
    PL24_SET_THROW = 15,  /* 0-6 by throw kind */
    PL24_SET_APPEAR = 18,
    PL24_SET_WIN = 19,
    PL24_SET_CMD = 20,   /* the tag-in kick, the taunt, the launcher */
    PL24_SET_SPEC = 21,  /* special moves, the smasher, the snapback */
    PL24_SET_HYPER = 22, /* the killerbee and the shaft */
    PL24_SET_EFFECT = 27 /* the cloak and the figure */
};

enum { PL24_JUMP_LAND = 3, PL24_JUMP_HOP_LAND = 5 };
enum { PL24_STAND_FACE = 0 };
enum { PL24_STAND_P = 3 };                          /* + strength */
enum { PL24_STAND_MK = 4, PL24_STAND_BACK_HK = 5 }; /* of set 8 */
enum { PL24_JUMP_DIAG = 3 };                        /* + strength: a jump that is not straight up */

/* Numbers of set 19. */
enum {
    PL24_WIN_0 = 0,
    PL24_WIN_KO_FACE = 1, /* to an opponent of 0x26, and the figure's end of a knock-out */
    PL24_WIN_2 = 2,
    PL24_WIN_3 = 3,
    PL24_WIN_TIME_FACE = 4, /* the time win's: to an opponent of 0x26, the figure's end */
    PL24_DRAW = 5,
    PL24_LOSE = 6,
};

/* Numbers of set 20. */
enum { PL24_CMD_T_KICK = 0, PL24_CMD_T_KICK_LAND = 1, PL24_CMD_TAUNT = 2, PL24_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL24_SP_SPIKE = 0, /* light; 2 heavy */
    PL24_SP_SPIKE_H = 2,
    PL24_SP_SPIKE_TOP = 3,
    PL24_SP_SPIKE_BOUNCE = 4,
    PL24_SP_SPIKE_LAND = 5,
    PL24_SP_ARROW = 6,
    PL24_SP_ARROW_LAND = 7,
    PL24_SP_KNUCKLE = 8, /* light; 10 heavy */
    PL24_SP_KNUCKLE_H = 10,
    PL24_SP_HOOLIGAN = 11,
    PL24_SP_HOOLIGAN_MISS = 12,
    PL24_SP_HOOLIGAN_STOP = 13,
    PL24_SP_REVENGE = 14,
    PL24_SP_SMASHER = 15,
    PL24_SP_SMASHER_UP = 16,
    PL24_SP_SMASHER_TOP = 17,
    PL24_SP_SMASHER_LAND = 18,
    PL24_SP_DRILL = 21,
    PL24_SP_DRILL_FALL = 22,
    PL24_SP_REVENGE_KNEE = 23,
    PL24_SP_STRIKE = 24, /* light; 26 heavy */
    PL24_SP_STRIKE_H = 26,
    PL24_SP_STRIKE_LAND = 27,
    PL24_SP_SNAPBACK = 28,
    PL24_SP_SLIDE = 29,
    PL24_SP_SLIDE_LAND = 30,
    PL24_SP_REVENGE_LOW = 31, /* the heavy counter */
    PL24_SP_REVENGE_H = 32,
};

/* Numbers of set 22. */
enum {
    PL24_HY_KB_FLOOR = 0,
    PL24_HY_KB_CEIL = 1,
    PL24_HY_KB_EDGE = 2, /* also the dives' start */
    PL24_HY_KB_DIVE = 3, /* 3-11 by the mirrored dive direction */
    PL24_HY_KB_DIVES = 9,
    PL24_HY_KB_START = 12,
    PL24_HY_KB_FALL = 13,
    PL24_HY_KB_MISS = 14,
    PL24_HY_SHAFT = 15,
    PL24_HY_SHAFT_TOP = 16,
    PL24_HY_SHAFT_LAND = 17,
};

/* Numbers of effect set 27. */
enum { PL24_EF_CLOAK = 0, PL24_EF_FIGURE = 1 };

/* Attack records. */
enum {
    PL24_ATCK_STAND_P = 18, /* + strength */
    PL24_ATCK_STAND_MK = 22,
    PL24_ATCK_BACK_HK = 23,
    PL24_ATCK_THROW_K = 32,
    PL24_ATCK_THROW_AIR_K = 33,
    PL24_ATCK_THROW_AIR_P = 34,
    PL24_ATCK_HOOLIGAN_H = 35,
    PL24_ATCK_HOOLIGAN_L = 36,
    PL24_ATCK_THROW_P = 37,
    PL24_ATCK_KILLERBEE_THROW = 38,
    PL24_ATCK_SPIKE = 48,    /* 50 heavy */
    PL24_ATCK_ARROW = 51,    /* 53 heavy */
    PL24_ATCK_KNUCKLE = 54,  /* 56 heavy */
    PL24_ATCK_KNUCKLE2 = 57, /* 59 heavy */
    PL24_ATCK_T_KICK = 60,
    PL24_ATCK_HOOLIGAN = 61, /* 63 heavy */
    PL24_ATCK_SMASHER = 64,
    PL24_ATCK_SMASHER_UP = 65,
    PL24_ATCK_DRILL = 67, /* 69 heavy */
    PL24_ATCK_REVENGE_KNEE = 70,
    PL24_ATCK_STRIKE = 71,  /* 73 heavy */
    PL24_ATCK_KB_DIVE = 74, /* 74-82 by the table, 83-91 toward the far side */
    PL24_ATCK_KB = 78,
    PL24_ATCK_KB_START = 92,
    PL24_ATCK_KB_LAST = 93,
    PL24_ATCK_SNAPBACK = 94,
    PL24_ATCK_UPPER = 95,
    PL24_ATCK_SLIDE = 96,
    PL24_ATCK_REVENGE_LOW = 97,
    PL24_ATCK_SHAFT = 98,
    PL24_ATCK_SHAFT_UP = 99,
    PL24_ATCK_SHAFT_TOP = 100,
};
