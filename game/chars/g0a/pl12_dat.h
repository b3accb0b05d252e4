/* Character 0x12's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the frame bytes it
   reads and the attack records it arms. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl12Set {
    PL12_SET_STAND_P = 7, /* 3 the forward hop */
    PL12_SET_STAND_K = 8,
    PL12_SET_CROUCH_P = 9,
    PL12_SET_CROUCH_K = 10,
    PL12_SET_JUMP_P = 11,
    PL12_SET_JUMP_K = 12, /* 6 the dive kick */
    PL12_SET_THROW = 15,
    PL12_SET_APPEAR = 18,
    PL12_SET_WIN = 19,
    PL12_SET_CMD = 20,   /* tag-in kick, snapback, rush, strings, launcher, the dive's ends */
    PL12_SET_SPEC = 21,  /* special moves, the taunt */
    PL12_SET_HYPER = 22, /* hyper combos */
    PL12_SET_SHOT = 23,  /* the shots */
    PL12_SET_EFFECT = 27 /* the effect objects (effect animations) */
};

/* Numbers of sets 7 and 12. */
enum { PL12_HOP = 3, PL12_DIVE = 6 };

/* Numbers of set 15: the throws by kind. */
enum { PL12_TH_P = 0, PL12_TH_K = 1, PL12_TH_AIR_P = 2, PL12_TH_GRAB = 3 };

/* Numbers of set 18. */
enum { PL12_AP_RIDE = 0, PL12_AP_JUMP = 1, PL12_AP_LAND = 2, PL12_AP_STAND = 3 };

/* Numbers of set 19. */
enum {
    PL12_WIN_RUN = 0,
    PL12_WIN_RIDE = 1,
    PL12_WIN_POSE = 4,
    PL12_WIN_POSE_END = 5,
    PL12_WIN_LOSE = 6
};

/* Numbers of set 20. */
enum {
    PL12_CMD_T_KICK = 0,
    PL12_CMD_T_KICK_LAND = 1,
    PL12_CMD_SNAPBACK = 2,
    PL12_CMD_RUSH = 3,
    PL12_CMD_RUSH_NEXT = 4,
    PL12_CMD_STRING = 5, /* 5-18: the strings' attacks */
    PL12_CMD_UPPER = 19,
    PL12_CMD_DIVE_BOUND = 20,
    PL12_CMD_DIVE_LAND = 21
};

/* Numbers of set 21. */
enum {
    PL12_SP_SHIDEN = 0, /* 0 light, 1 heavy */
    PL12_SP_GUREN = 2,  /* 2 light, 3 heavy */
    PL12_SP_BYAKKO = 4,
    PL12_SP_BYAKKO_END = 5,
    PL12_SP_COUNTER = 6,
    PL12_SP_TAUNT = 7
};

/* Numbers of set 22. */
enum {
    PL12_HY_ENGETSU = 0,
    PL12_HY_RASETSU = 1,
    PL12_HY_FIELD = 2,
    PL12_HY_FIELD_END = 3,
    PL12_HY_FIELD_FALL = 4,
    PL12_HY_FIELD_LAND = 5,
    PL12_HY_BLACK = 6,
    PL12_HY_BLACK_CATCH = 7,
    PL12_HY_BLACK_CUT = 8,
    PL12_HY_BLACK_END = 10
};

/* Numbers of set 23: the shots. */
enum {
    PL12_SH_SPHERE = 0,
    PL12_SH_FLAME = 1, /* 1 and 2: the two layers */
    PL12_SH_BURST = 3,
    PL12_SH_BURST_PART = 4,
    PL12_SH_BURST2 = 5,
    PL12_SH_BURST2_PART = 6,
    PL12_SH_WAVE = 7,
    PL12_SH_TRAIL = 8,
    PL12_SH_TRAIL_GROW = 9,
    PL12_SH_SPARK = 10
};

/* Numbers of effect set 27. */
enum {
    PL12_EF_BIKE = 9,
    PL12_EF_WHEEL = 10,
    PL12_EF_PROP = 11, /* 11-13 the win props */
    PL12_EF_FADE = 14,
    PL12_EF_CATCH = 16, /* 16-22 the throw marks */
};

/* Palette rows of the character's data the flashes copy into row 0. */
enum { PL12_ROW_FLASH = 6, PL12_ROW_FREE = 7 };

/* Attack records. */
enum {
    PL12_ATCK_UPPER = 18,
    PL12_ATCK_HOP = 19,
    PL12_ATCK_DIVE = 20,
    PL12_ATCK_RUSH = 21,
    PL12_ATCK_RUSH_NEXT = 22,
    PL12_ATCK_HK2 = 23,
    PL12_ATCK_THROW = 32, /* 32-35 the throws' releases, 36 the dark grab's blow */
    PL12_ATCK_BLACK_BLOW = 36,
    PL12_ATCK_SHIDEN = 48, /* 48, 49; the second lunge 50, 51 */
    PL12_ATCK_GUREN = 52,  /* 52, 53; the close 82, 83 */
    PL12_ATCK_FIELD = 54,
    PL12_ATCK_RASETSU = 55, /* 55-61 */
    PL12_ATCK_WAVE = 62,
    PL12_ATCK_ENGETSU = 63,
    PL12_ATCK_T_KICK = 65,
    PL12_ATCK_SNAPBACK = 66,
    PL12_ATCK_BLACK = 67,
    PL12_ATCK_STRING = 68, /* 68-81 */
    PL12_ATCK_GUREN_END = 82,
    PL12_ATCK_SHIDEN_VC = 84,
    PL12_ATCK_COUNTER = 86
};
