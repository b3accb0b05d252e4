/* Character 0x1F's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl1fSet {
    PL1F_SET_STAND_P = 7,
    PL1F_SET_STAND_K = 8,
    PL1F_SET_CROUCH_P = 9,
    PL1F_SET_CROUCH_K = 10,
    PL1F_SET_JUMP_P = 11, /* + 3: the jump punches by strength */
    PL1F_SET_JUMP_K = 12, /* + 3: the jump kicks by strength */
    PL1F_SET_CAUGHT = 13, /* the victim's own set: its pose in the apple grab */
    PL1F_SET_THROW = 15,
    PL1F_SET_APPEAR = 18,
    PL1F_SET_WIN = 19,
    PL1F_SET_CMD = 20,   /* tag-in kick, snapback, taunt, launcher, dash attack */
    PL1F_SET_SPEC = 21,  /* special moves */
    PL1F_SET_HYPER = 22, /* hyper combos */
    PL1F_SET_SHOT = 23,  /* the shots */
    PL1F_SET_EFFECT = 27 /* the effect objects' 8-byte frames */
};

/* The command normals' numbers of sets 7, 8 and 10; the jump attacks' first number. */
enum { PL1F_NML_HOP = 6, PL1F_NML_LUNGE = 6, PL1F_NML_CROUCH_BACK_HK = 3, PL1F_NML_JUMP = 3 };
/* Numbers of set 13 (the victim's), 15, 18. */
enum { PL1F_CAUGHT_APPLE = 9, PL1F_TH_CATCH = 0, PL1F_TH_FALL = 1, PL1F_APPEAR = 0 };
/* Numbers of set 19: the knock-out poses 0, 1 and 3, the time poses. */
enum {
    PL1F_WIN_POSE_HOLD = 1, /* the pose with its companion, held while it plays */
    PL1F_WIN_TIME = 4,
    PL1F_WIN_LOSE = 5,
    PL1F_WIN_DRAW = 6,
    PL1F_WIN_POSES = 7,
};
/* Numbers of set 20. */
enum {
    PL1F_CMD_T_KICK = 0,
    PL1F_CMD_T_KICK_LAND = 1,
    PL1F_CMD_SNAPBACK = 2,
    PL1F_CMD_TAUNT = 3,
    PL1F_CMD_UPPER = 4,
    PL1F_CMD_DASH_ATCK = 5,
};
/* Numbers of set 21. */
enum {
    PL1F_SP_MISSILE = 0,
    PL1F_SP_HAPPY = 1,
    PL1F_SP_MISSILE_J = 2,
    PL1F_SP_CHEER = 3, /* + strength */
    PL1F_SP_SHYNESS = 5,
    PL1F_SP_SHYNESS_DASH = 10,
    PL1F_SP_TELLME = 11,
    PL1F_SP_TELLME_END = 12,
    PL1F_SP_CHEER_K = 13,     /* + strength */
    PL1F_SP_CHEER_END = 15,   /* + strength */
    PL1F_SP_CHEER_K_END = 17, /* + strength */
    PL1F_SP_ANIMS = 19,
};
/* Numbers of set 22. */
enum {
    PL1F_HY_MEMORY = 0,
    PL1F_HY_MEMORY_DASH = 1,
    PL1F_HY_MEMORY_BACK = 2,
    PL1F_HY_MEMORY_MISS = 3,
    PL1F_HY_MEMORY_CATCH = 4,
    PL1F_HY_MEMORY_CATCH2 = 5,
    PL1F_HY_MEMORY_JUMP = 6,
    PL1F_HY_MEMORY_END = 7, /* also apple's end */
    PL1F_HY_HUNTING = 8,
    PL1F_HY_HUNTING_END = 9,
    PL1F_HY_APPLE = 10,
    PL1F_HY_APPLE_HOP = 11,
    PL1F_HY_APPLE_KEEP = 12,
    PL1F_HY_APPLE_LEAP = 13,
    PL1F_HY_APPLE_DISH = 14,
    PL1F_HY_APPLE_BOUNCE = 15,
    PL1F_HY_APPLE_JUMP = 16,
    PL1F_HY_APPLE_GRAB = 17,
    PL1F_HY_APPLE_MISS = 18,
    PL1F_HY_ANIMS = 19,
};
/* Numbers of set 23. */
enum {
    PL1F_SH_KICK = 1,     /* + variant 0-2 */
    PL1F_SH_MISSILE = 4,  /* + variant 0-5 */
    PL1F_SH_SPENT = 10,   /* a kick object's and a missile's end */
    PL1F_SH_HUNTING = 11, /* + variant 0-1 */
    PL1F_SH_HUNTING_LOW = 16,
    PL1F_SH_DISH = 17,      /* the dishes and the scraps */
    PL1F_SH_SPARK = 18,     /* + variant 0-1 */
    PL1F_SH_SPARK_END = 20, /* + variant 0-1 */
    PL1F_SH_ANIMS = 22,
};
/* Numbers of effect set 27. */
enum {
    PL1F_EF_FLASH = 1,      /* 1-4, 31, 32: the muzzle flashes by direction */
    PL1F_EF_COMPANION = 19, /* + picture 0-4 */
    PL1F_EF_THROW = 24,
    PL1F_EF_MEMORY = 33, /* 33-36 by the memory marker */
    PL1F_EF_MEMORY_END = 36,
    PL1F_EF_MEMORY_DASH = 37,
    PL1F_EF_DEBRIS = 38,
    PL1F_EF_HUNT_BACK = 41,
    PL1F_EF_HUNT_BACK_END = 42,
    PL1F_EF_HUNT_PIECE = 43,
    PL1F_EF_HUNT_FLICKER = 44,
    PL1F_EF_WIN = 53,
    PL1F_EF_PUFF = 59,
    PL1F_EF_TRAIL = 67,
    PL1F_EF_FLYER_AWAY = 79, /* the flyer's near approach */
    PL1F_EF_FLYER_REST = 80,
    PL1F_EF_FLYER_REST2 = 81,
    PL1F_EF_FLYER_FWD = 82,
    PL1F_EF_FLYER_BACK = 83,
    PL1F_EF_FLYER_TURN = 84,
    PL1F_EF_FLYER_FLAP = 95,
    PL1F_EF_KICK_LUNGE = 99,
    PL1F_EF_ANIMS = 122,
};

/* Attack records. */
enum {
    PL1F_ATCK_STAND_HP = 2,
    PL1F_ATCK_STAND_HK = 5,
    PL1F_ATCK_CROUCH_HP = 8,
    PL1F_ATCK_JUMP_HP = 14,
    PL1F_ATCK_HOP = 18,
    PL1F_ATCK_LUNGE = 19,
    PL1F_ATCK_CROUCH_BACK_HK = 20,
    PL1F_ATCK_DASH = 21,
    PL1F_ATCK_STAND_HP2 = 25,
    PL1F_ATCK_CROUCH_HP2 = 26,
    PL1F_ATCK_JUMP_HK = 17,
    PL1F_ATCK_THROW = 32,
    PL1F_ATCK_MISSILE = 48, /* + strength */
    PL1F_ATCK_CHEER = 50,   /* + strength */
    PL1F_ATCK_SHYNESS = 52,
    PL1F_ATCK_HUNT_A = 54,
    PL1F_ATCK_HUNT_B = 55,
    PL1F_ATCK_HUNTING = 56,
    PL1F_ATCK_MEMORY = 57,
    PL1F_ATCK_MEMORY_HIT = 58,
    PL1F_ATCK_MEMORY_HIT2 = 59,
    PL1F_ATCK_MEMORY_END = 60,
    PL1F_ATCK_APPLE = 61,
    PL1F_ATCK_APPLE_HIT = 62,
    PL1F_ATCK_SCRAP = 64,
    PL1F_ATCK_SNAPBACK = 65,
    PL1F_ATCK_UPPER = 66,
    PL1F_ATCK_T_KICK = 67,
    PL1F_ATCK_HUNT_C = 68,
    PL1F_ATCK_APPLE_DISH = 71,
    PL1F_ATCK_CHEER_K = 72, /* + strength */
    PL1F_ATCK_APPLE_LAST = 74,
    PL1F_ATCK_CHEER_TEAM = 75,
};
