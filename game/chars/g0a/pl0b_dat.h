/* Character 0x0B's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl0bSet {
    PL0B_SET_DASH = 2, /* 2 the dash's end, 3 the back dash's landing */
    PL0B_SET_STAND_P = 7,
    PL0B_SET_STAND_K = 8, /* 4 the medium kick's follow-up */
    PL0B_SET_CROUCH_P = 9,
    PL0B_SET_CROUCH_K = 10,
    PL0B_SET_JUMP_P = 11,
    PL0B_SET_JUMP_K = 12, /* 3 down, 4 up */
    PL0B_SET_THROW = 15,  /* 0-2 the throws, 3 and 4 the justice's finish */
    PL0B_SET_APPEAR = 18,
    PL0B_SET_WIN = 19,
    PL0B_SET_CMD = 20,        /* look, taunt, tag-in kick, launcher */
    PL0B_SET_SPEC = 21,       /* special moves, 15 the snapback */
    PL0B_SET_HYPER = 22,      /* hyper combos */
    PL0B_SET_SHIELD = 23,     /* the shield's own */
    PL0B_SET_SHIELD_REC = 26, /* the shield frame records' animations */
    PL0B_SET_SHIELD_EF = 27,  /* effect frames: the thrown shield's hit sparks */
    PL0B_SET_LAYER = 28,      /* the shield's layers */
};

/* Numbers of set 20. */
enum {
    PL0B_CMD_LOOK = 0,
    PL0B_CMD_LOOK_UP = 1,
    PL0B_CMD_T_KICK_LAND = 2,
    PL0B_CMD_TAUNT = 3, /* 3 facing byte 0, 4 facing byte 1, 5 the turn's end */
    PL0B_CMD_T_KICK = 6,
    PL0B_CMD_UPPER = 7, /* 7 bare-handed, 8 with the shield */
};

/* Numbers of set 21. */
enum {
    PL0B_SP_SLASH = 0, /* + strength; + 2 in the air */
    PL0B_SP_CARTWHEEL = 4,
    PL0B_SP_STARS = 5,   /* + strength: 5 rise, 7 landing; with the shield 9 and 11 */
    PL0B_SP_CHARGE = 13, /* + strength */
    PL0B_SP_SNAPBACK = 15,
};

/* Numbers of set 22. */
enum {
    PL0B_HY_HSTARS = 0,  /* 1 its landing, 13 its start */
    PL0B_HY_JUSTICE = 2, /* 2 start, 3 dash, 4 carry or miss, 5 strike, 6 hop, 7 leap, 8 land */
    PL0B_HY_HCHARGE = 9, /* 9 charge, 10 stop, 11 end, 12 start */
    PL0B_HY_HSTARS_START = 13,
};

/* Attack records. */
enum {
    PL0B_ATCK_SHIELD_MP = 18,
    PL0B_ATCK_SHIELD_HP = 19,
    PL0B_ATCK_MK2 = 25,
    PL0B_ATCK_THROW = 32, /* 32-34 by kind */
    PL0B_ATCK_HIT = 47,   /* + the frame's flag: a multi-hit move's attacks */
    PL0B_ATCK_STARS = 48,
    PL0B_ATCK_CHARGE = 64,  /* + strength; 66 + strength the dash */
    PL0B_ATCK_SLASH = 68,   /* + strength; 72 + strength in the air */
    PL0B_ATCK_JUSTICE = 76, /* + the step byte the strike */
    PL0B_ATCK_HSTARS = 79,  /* + the flag's low nibble */
    PL0B_ATCK_HCHARGE = 81, /* + the step byte */
    PL0B_ATCK_T_KICK = 85,
    PL0B_ATCK_SNAPBACK = 86,
    PL0B_ATCK_UPPER = 87, /* 88 with the shield */
};
