/* Character 0x32's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-14 are the engine's. */
enum Pl32Set {
    PL32_SET_DASH = 2, /* 3 the back dash's landing */
    PL32_SET_STAND_P = 7,
    PL32_SET_STAND_K = 8, /* 2 the special launcher */
    PL32_SET_CROUCH_P = 9,
    PL32_SET_CROUCH_K = 10,
    PL32_SET_JUMP_P = 11, /* 5 the heavy punch with the lever forward */
    PL32_SET_JUMP_K = 12,
    PL32_SET_THROW = 15,
    PL32_SET_HELD = 16, /* the slam's victim, by the pose of its placement */
    PL32_SET_APPEAR = 18,
    PL32_SET_WIN = 19,
    PL32_SET_CMD = 20,   /* the tag-in kick, the taunt, the launcher */
    PL32_SET_SPEC = 21,  /* the tackle, the swing, the snapback */
    PL32_SET_HYPER = 22, /* the dive and the armour */
    PL32_SET_EF = 27     /* the effect animations of pls32_00 */
};

enum { PL32_DASH_NOKI_LAND = 3 };
enum { PL32_STAND_HK = 2, PL32_JUMP_HP_FWD = 5 };

/* Numbers of set 15. */
enum {
    PL32_TH_HOLD = 0, /* the slam's hold: its frame is the mash frame */
    PL32_TH_RISE = 1, /* the rise, and the air slam's hold */
    PL32_TH_TOP = 2,
    PL32_TH_K = 3,
    PL32_TH_K_LAND = 4,
    PL32_TH_K_LAYER = 5, /* the kick throw's layer, its frame named by the thrower's */
    PL32_TH_P = 6,
    PL32_TH_AIR = 7,
    PL32_TH_AIR_LAND = 8,
};

enum { PL32_APPEAR_FALL = 0, PL32_APPEAR_LAND = 1 };
enum { PL32_WIN_LOSE = 2, PL32_WIN_DRAW = 4 };

/* Numbers of set 20. */
enum { PL32_CMD_T_KICK = 0, PL32_CMD_T_KICK_LAND = 1, PL32_CMD_TAUNT = 2, PL32_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL32_SP_TACKLE = 0, /* + strength */
    PL32_SP_TACKLE_END = 2,
    PL32_SP_TACKLE_AIR_END = 3,
    PL32_SP_SWING = 4,     /* + strength */
    PL32_SP_SWING_END = 6, /* + strength */
    PL32_SP_SNAPBACK = 8,
    PL32_SP_SWING_AIR_END = 9, /* + strength */
};

/* Numbers of set 22. */
enum { PL32_HY_DIVE = 0, PL32_HY_DIVE_FALL = 1, PL32_HY_DIVE_LAND = 2, PL32_HY_ARMOR = 3 };

/* Numbers of effect set 27. */
enum { PL32_EF_PUNCH = 0, PL32_EF_IDLE = 1 /* 1-6 */, PL32_EF_GLOW = 7 /* + variant */ };

/* Attack records. */
enum {
    PL32_ATCK_STAND_HK = 5,
    PL32_ATCK_JUMP_HP_FWD = 18,
    PL32_ATCK_UPPER = 25,
    PL32_ATCK_RUSH = 32,
    PL32_ATCK_THROW_K = 33,
    PL32_ATCK_THROW_P = 34,
    PL32_ATCK_THROW_AIR = 35,
    PL32_ATCK_TACKLE = 48, /* + strength */
    PL32_ATCK_SWING = 50,
    PL32_ATCK_DIVE = 51,
    PL32_ATCK_DIVE_FALL = 52,
    PL32_ATCK_T_KICK = 53,
    PL32_ATCK_SNAPBACK = 54,
};
