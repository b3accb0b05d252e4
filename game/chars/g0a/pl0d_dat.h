/* Character 0x0D's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl0dSet {
    PL0D_SET_DASH = 2, /* 2 the dash's end, 3 the back dash's end */
    PL0D_SET_STAND_P = 7,
    PL0D_SET_STAND_K = 8,
    PL0D_SET_CROUCH_P = 9,
    PL0D_SET_CROUCH_K = 10,
    PL0D_SET_JUMP_P = 11,
    PL0D_SET_JUMP_K = 12,
    PL0D_SET_THROW = 15, /* 0 ground, 1 air, 2 + strength the command throw */
    PL0D_SET_APPEAR = 18,
    PL0D_SET_WIN = 19,
    PL0D_SET_CMD = 20,   /* tag-in kick, its landing, taunt, launcher */
    PL0D_SET_SPEC = 21,  /* special moves, the slam's pillar, the snapback */
    PL0D_SET_HYPER = 22, /* hyper combos, the dive's box, the wave's pillar */
    PL0D_SET_LAYER = 23, /* the layers, rocks and shards */
};

/* Numbers of set 2. */
enum { PL0D_DASH_END = 2, PL0D_NOKI_END = 3 };

/* Numbers of set 18. */
enum { PL0D_AP_FALL = 0, PL0D_AP_LAND = 1 };

/* Numbers of set 20. */
enum {
    PL0D_CMD_T_KICK = 0,
    PL0D_CMD_T_KICK_LAND = 1,
    PL0D_CMD_TAUNT = 2,
    PL0D_CMD_UPPER_P = 3,
    PL0D_CMD_UPPER_K = 4,
};

/* Numbers of set 21. */
enum {
    PL0D_SP_CHARGE = 0,     /* + strength */
    PL0D_SP_CHARGE_END = 2, /* + strength */
    PL0D_SP_CHARGE_A = 4,   /* 4-9 the follow-ups by kick + 2 x direction */
    PL0D_SP_AIR_END = 10,
    PL0D_SP_FALL = 12,
    PL0D_SP_LAND = 13,
    PL0D_SP_UCHARGE = 14,      /* + strength */
    PL0D_SP_UCHARGE_A = 16,    /* 16-21 the follow-ups */
    PL0D_SP_SLAM = 22,         /* + strength */
    PL0D_SP_TORNADO = 24,      /* + strength */
    PL0D_SP_TORNADO_MISS = 26, /* + strength */
    PL0D_SP_SLAM_ROCK = 28,
    PL0D_SP_SNAPBACK = 29,
};

/* Numbers of set 22. */
enum {
    PL0D_HY_CRUSH = 0,
    PL0D_HY_DIVE = 1, /* + direction */
    PL0D_HY_BOUND = 4,
    PL0D_HY_LAND = 5,
    PL0D_HY_BOX = 6, /* + direction */
    PL0D_HY_WAVE = 10,
    PL0D_HY_WAVE_ROCK = 11,
    PL0D_HY_QUAKE = 13,
};

/* Numbers of set 23. */
enum {
    PL0D_LY_GLOW = 0,    /* 0-1 kind 1 */
    PL0D_LY_DUST = 2,    /* 2-3 kind 2 */
    PL0D_LY_FLASH = 4,   /* kind 3 */
    PL0D_LY_TRAIL = 5,   /* 5-7 kind 4 */
    PL0D_LY_DEBRIS = 11, /* + 0-7 */
    PL0D_LY_ROCK = 21,   /* 21-26 the falling rocks */
    PL0D_LY_SHARD = 28,  /* 28-30 */
};

/* Attack records. */
enum {
    PL0D_ATCK_HP2 = 26,     /* the heavy crouching punch's second hit */
    PL0D_ATCK_UPPER_P = 27, /* 28 its second hit */
    PL0D_ATCK_UPPER_K = 29,
    PL0D_ATCK_THROW = 32,  /* 33 air, 34 + strength the command throw */
    PL0D_ATCK_CHARGE = 48, /* + 2 x strength */
    PL0D_ATCK_T_KICK = 60,
    PL0D_ATCK_CRUSH = 61, /* 62 the rise's second hit, 63 + direction the dive */
    PL0D_ATCK_TORNADO = 66,
    PL0D_ATCK_UCHARGE = 67, /* + 2 x strength */
    PL0D_ATCK_WAVE = 79,
    PL0D_ATCK_SLAM = 81,
    PL0D_ATCK_QUAKE_ROCK = 82,
    PL0D_ATCK_QUAKE = 84,
    PL0D_ATCK_DIVE_BOX = 87,
    PL0D_ATCK_SNAPBACK = 88,
};
