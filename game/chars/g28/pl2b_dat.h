/* Character 0x2B's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl2bSet {
    PL2B_SET_JUMP = 1, /* 2 the drag's missed fall, 3 the landing */
    PL2B_SET_DASH = 2, /* 2 the run's stop, 3 the hop's landing */
    PL2B_SET_STAND_P = 7,
    PL2B_SET_STAND_K = 8,
    PL2B_SET_CROUCH_P = 9,
    PL2B_SET_CROUCH_K = 10,
    PL2B_SET_JUMP_P = 11,
    PL2B_SET_JUMP_K = 12,
    PL2B_SET_THROW = 15,
    PL2B_SET_APPEAR = 18,
    PL2B_SET_WIN = 19,
    PL2B_SET_CMD = 20,   /* the tag-in kick, the taunt, the launcher */
    PL2B_SET_SPEC = 21,  /* special moves, the crouching punch, the snapback */
    PL2B_SET_HYPER = 22, /* hyper combos */
    PL2B_SET_EFFECT = 23 /* the objects: 31 animations */
};

enum { PL2B_JUMP_MISS = 2, PL2B_JUMP_MISS_FRAME = 13, PL2B_JUMP_LAND = 3 };
enum { PL2B_DASH_STOP = 2, PL2B_NOKI_LAND = 3 };

/* Numbers of set 15. */
enum {
    PL2B_TH_GROUND = 0,
    PL2B_TH_GROUND_THROW = 1,
    PL2B_TH_AIR = 2,
    PL2B_TH_AIR_FALL = 3,
    PL2B_TH_AIR_LAND = 4,
    PL2B_TH_FANG_RISE = 5, /* the grab's caught victim carried up */
    PL2B_TH_FANG_LAND = 6, /* ... and thrown from the floor */
};

/* Numbers of set 18-20. */
enum { PL2B_APPEAR_0 = 0, PL2B_APPEAR_1 = 1 };
enum { PL2B_WIN_0 = 0, PL2B_WIN_1 = 1, PL2B_WIN_2 = 2, PL2B_WIN_3 = 3 };
enum {
    PL2B_CMD_T_KICK = 0,
    PL2B_CMD_T_KICK_LAND = 1,
    PL2B_CMD_TAUNT = 2,
    PL2B_CMD_TAUNT_END = 3,
    PL2B_CMD_UPPER = 5,
};

/* Numbers of set 21. */
enum {
    PL2B_SP_BERSERK = 0, /* + strength */
    PL2B_SP_BERSERK_HIT = 3,
    PL2B_SP_BERSERK_SLIDE = 4,
    PL2B_SP_BIRDIE = 5,
    PL2B_SP_FANG = 6,
    PL2B_SP_FANG_THROW = 9,
    PL2B_SP_FANG_REBOUND = 10,
    PL2B_SP_CROUCH_HP = 11,
    PL2B_SP_SNAPBACK = 12,
};

/* Numbers of set 22. */
enum {
    PL2B_HY_CLAWX = 0,
    PL2B_HY_CLAWX_RUSH = 1,  /* the first and odd rushes */
    PL2B_HY_CLAWX_RUSH2 = 3, /* the even rushes */
    PL2B_HY_CLAWX_HIT = 5,
    PL2B_HY_CLAWX_LAST = 6,
    PL2B_HY_CLAWX_END = 8,
    PL2B_HY_HBIRDIE = 9,
    PL2B_HY_HBIRDIE_END = 10,
    PL2B_HY_DRAVIK = 11,
    PL2B_HY_DRAVIK_JUMP = 12,
    PL2B_HY_DRAVIK_DRAG = 13,
    PL2B_HY_DRAVIK_END = 14,
    PL2B_HY_DRAVIK_MISS = 15,
    PL2B_HY_POSE_FRAME = 7, /* the frame the flash's pose starts at */
};

/* Numbers of set 23. */
enum {
    PL2B_EF_BIRD_IN = 0,
    PL2B_EF_BIRD_FIRE = 1, /* + direction 0-2 */
    PL2B_EF_BIRD_LEAVE = 4,
    PL2B_EF_BIRD_HIT = 5,
    PL2B_EF_BIRD_HFIRE = 6, /* + direction 0-2 */
    PL2B_EF_SHOT = 9,
    PL2B_EF_PIECE = 10,
    PL2B_EF_RUSH = 11,
    PL2B_EF_SPARK = 12, /* + 3 x kind + part; + 3 x kind + 2 part 0's end */
    PL2B_EF_DRAG = 18,  /* + part */
    PL2B_EF_CROSS = 20,
    PL2B_EF_SLASH = 21, /* + part */
    PL2B_EF_SLASH_END = 23,
    PL2B_EF_THROW = 24, /* + kind */
    PL2B_EF_WIN_RUN = 26,
    PL2B_EF_WIN_STOP = 27,
    PL2B_EF_WIN_SIDE = 28,
    PL2B_EF_WIN_SIDE_POSE = 29,
    PL2B_EF_APPEAR = 30,
    PL2B_EF_ANIMS = 31,
};

/* Attack records. */
enum {
    PL2B_ATCK_UPPER = 18,
    PL2B_ATCK_STAND_P2_L = 25,
    PL2B_ATCK_STAND_P2_H = 26,
    PL2B_ATCK_THROW_G = 32,
    PL2B_ATCK_THROW_AIR = 33,
    PL2B_ATCK_THROW_G_HIT = 34,
    PL2B_ATCK_BERSERK = 48, /* + strength */
    PL2B_ATCK_BIRDIE = 50,  /* the companion's shot too */
    PL2B_ATCK_FANG = 51,
    PL2B_ATCK_FANG_THROW = 52,
    PL2B_ATCK_CLAWX = 53, /* + rush 0-2 */
    PL2B_ATCK_CLAWX_LAST = 56,
    PL2B_ATCK_HBIRDIE = 57, /* + 0-1: the hyper companion's shots */
    PL2B_ATCK_DRAVIK = 59,  /* + the drag's hit number */
    PL2B_ATCK_DRAG_SLASH = 65,
    PL2B_ATCK_T_KICK = 66,
    PL2B_ATCK_SNAPBACK = 67,
    PL2B_ATCK_CROUCH_HP = 68,
    PL2B_ATCK_CROUCH_HP2 = 69,
};
