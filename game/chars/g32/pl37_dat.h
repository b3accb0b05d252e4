/* Character 0x37's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-14, 16-17 are the engine's. */
enum Pl37Set {
    PL37_SET_JUMP = 1, /* 5 the entrance's landing */
    PL37_SET_DASH = 2, /* 2 the run's stop, 3 the hop's landing */
    PL37_SET_STAND_P = 7,
    PL37_SET_STAND_K = 8,
    PL37_SET_CROUCH_P = 9,
    PL37_SET_CROUCH_K = 10,
    PL37_SET_JUMP_P = 11,
    PL37_SET_JUMP_K = 12,
    PL37_SET_DAMAGE = 13, /* 28: a thrown fighter's swing, in its own set */
    PL37_SET_THROW = 15,
    PL37_SET_APPEAR = 18,
    PL37_SET_WIN = 19,
    PL37_SET_CMD = 20,
    PL37_SET_SPEC = 21,
    PL37_SET_HYPER = 22,
    PL37_SET_EFFECT = 23,
};

enum { PL37_JUMP_LAND = 5, PL37_DASH_STOP = 2, PL37_NOKI_LAND = 3 };
enum { PL37_STAND_HK_LAND = 3, PL37_CROUCH_HK_END = 3, PL37_SWING = 28 };
enum { PL37_APPEAR_FALL = 0, PL37_APPEAR_JUMP = 1, PL37_APPEAR_MACHINE = 2 };
enum { PL37_WIN_0 = 0, PL37_WIN_WALK_END = 1, PL37_WIN_TIME_LOSE = 2, PL37_WIN_LEAP = 3 };

/* Numbers of set 20. */
enum {
    PL37_CMD_T_KICK = 0,
    PL37_CMD_T_KICK_LAND = 1,
    PL37_CMD_DIVE = 2,
    PL37_CMD_SHINE = 3,
    PL37_CMD_TAUNT = 4,
    PL37_CMD_TAUNT_LV = 5, /* 5-7 the levels' rises */
    PL37_CMD_TAUNT_END = 8,
    PL37_CMD_UPPER_P = 9,
    PL37_CMD_UPPER_K = 10,
};

/* Numbers of set 15. */
enum {
    PL37_TH_KICK = 0,
    PL37_TH_KICK_FLY = 1,
    PL37_TH_KICK_LAND = 2,
    PL37_TH_PUNCH = 3,
    PL37_TH_PUNCH_JUMP = 4,
    PL37_TH_PUNCH_LAND = 5,
    PL37_TH_CRUSH = 6,
    PL37_TH_CRUSH_STOP = 7,
    PL37_TH_CRUSH_THROW = 8,
    PL37_TH_CRUSH_UP = 9,
    PL37_TH_CRUSH_TOP = 11,
    PL37_TH_CRUSH_DOWN = 13,
    PL37_TH_CRUSH_FALL = 15,
    PL37_TH_CRUSH_LAND = 16,
    PL37_TH_CRUSH_RUN = 17, /* the crush special's run */
    PL37_TH_AIR = 18,
    PL37_TH_AIR_JUMP = 19,
};

/* Numbers of set 21: the typhoon's start, rush and end by strength (0-1, 2-3, 4-5), the
   dynamite's pose and end (6-7, 8-9), the snapback. */
enum {
    PL37_SP_TYPHOON = 0,
    PL37_SP_TYPHOON_DASH = 2,
    PL37_SP_TYPHOON_END = 4,
    PL37_SP_DYNAMITE = 6,
    PL37_SP_DYNAMITE_END = 8,
    PL37_SP_SNAPBACK = 10,
};

/* Numbers of set 22. */
enum {
    PL37_HY_VULCAN = 0,
    PL37_HY_VEHICLE = 2,
    PL37_HY_PART = 3,
    PL37_HY_EXPLODE = 4,
    PL37_HY_SHELL = 5,
    PL37_HY_BURST = 6,
    PL37_HY_FLOOR_BURST = 7,
    PL37_HY_VEKKRA = 8,
    PL37_HY_VEKKRA_DASH = 9,
    PL37_HY_MECH = 10,
    PL37_HY_CYCLONE = 11,
    PL37_HY_SPIN = 12,
    PL37_HY_SPIN_END = 13,
    PL37_HY_BODY4 = 14,
    PL37_HY_BODY5 = 15,
    PL37_HY_BODY6 = 16, /* 16-17 by variant */
    PL37_HY_VEKKRA_END = 18,
    PL37_HY_BODY8 = 19, /* 19-20 by variant */
    PL37_HY_UP = 21,
    PL37_HY_RIDE = 22,
    PL37_HY_VEHICLE_WAIT = 23,
    PL37_HY_MUZZLE = 24,
    PL37_HY_FALL = 25,
    PL37_HY_END = 26,
    PL37_HY_MUZZLE_FIRE = 27,
    PL37_HY_FLAME = 28,
    PL37_HY_BURN_END = 29,
    PL37_HY_CYCLONE_THROW = 30,
};

/* Numbers of set 23. */
enum {
    PL37_EF_BURST1 = 0,
    PL37_EF_BURST2 = 1,
    PL37_EF_BURST3 = 2,
    PL37_EF_SWIRL = 5,
    PL37_EF_SWIRL_END = 6,
    PL37_EF_CORE = 7, /* also the typhoon's trail */
    PL37_EF_LAND = 8,
    PL37_EF_SPARK = 11, /* the dynamite's sparks 11-20 */
    PL37_EF_FLASH = 21,
    PL37_EF_TRAIL = 22, /* the crush throw's trail 22-25 */
    PL37_EF_HIT = 26,   /* the normals' sparks 26-28 */
    PL37_EF_VULCAN = 29,
};

/* Attack records. */
enum {
    PL37_ATCK_DIVE = 18,
    PL37_ATCK_UPPER_P = 21,
    PL37_ATCK_UPPER_K = 22,
    PL37_ATCK_UPPER_HOP = 23,
    PL37_ATCK_STAND_MK2 = 25,
    PL37_ATCK_CROUCH_MK2 = 26,
    PL37_ATCK_JUMP_HK2 = 27,
    PL37_ATCK_KICK_THROW = 32,
    PL37_ATCK_PUNCH_THROW = 33,
    PL37_ATCK_CRUSH_THROW = 34,
    PL37_ATCK_AIR_THROW = 35,
    PL37_ATCK_CYCLONE_REL = 36,
    PL37_ATCK_TYPHOON = 48, /* + 2 x strength; 78 + 2 x strength the re-hits */
    PL37_ATCK_DYNAMITE = 51,
    PL37_ATCK_VULCAN = 54,
    PL37_ATCK_MECH = 55,
    PL37_ATCK_MECH_END = 56,
    PL37_ATCK_CYCLONE = 57,
    PL37_ATCK_T_KICK = 58,
    PL37_ATCK_SHINE = 59,
    PL37_ATCK_SPARK = 60, /* + variant */
    PL37_ATCK_VEKKRA = 70,
    PL37_ATCK_FLAME = 72, /* + variant */
    PL37_ATCK_SHELL2 = 74,
    PL37_ATCK_MECH_TEAM = 75,
    PL37_ATCK_TAUNT = 76,
    PL37_ATCK_CRUSH = 77,
    PL37_ATCK_TYPHOON2 = 78,
    PL37_ATCK_SNAPBACK = 81,
};
