/* Character 0x0E's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl0eSet {
    PL0E_SET_DASH = 2, /* 3 the back dash's stop */
    PL0E_SET_THROW = 15,
    PL0E_SET_APPEAR = 18,
    PL0E_SET_WIN = 19,
    PL0E_SET_CMD = 20,   /* tag-in kick, taunt, air swing, launcher */
    PL0E_SET_SPEC = 21,  /* special moves, the snapback */
    PL0E_SET_HYPER = 22, /* the two hypers */
    PL0E_SET_OBJ = 23,   /* the effect objects' and shots' own */
};
enum { PL0E_NOKI_STOP = 3 };

/* Numbers of set 15: the throws by kind, the air throw's landing and its leap back. */
enum { PL0E_TH_P = 0, PL0E_TH_K = 1, PL0E_TH_AIR = 2, PL0E_TH_AIR_LAND = 3, PL0E_TH_AIR_BACK = 4 };

/* Numbers of set 20. */
enum { PL0E_CMD_T_KICK = 0, PL0E_CMD_T_KICK_LAND = 1, PL0E_CMD_TAUNT = 2, PL0E_CMD_UPPER = 4 };

/* Numbers of set 21 (a strength adds 1). */
enum {
    PL0E_SP_FANG = 0, /* 2 in the air */
    PL0E_SP_FANG_AIR = 2,
    PL0E_SP_FANG_LAND = 4,
    PL0E_SP_WEBTHROW = 5,
    PL0E_SP_WEBTHROW_END = 7,
    PL0E_SP_SLAM = 9,
    PL0E_SP_RELEASE = 11,
    PL0E_SP_RUSH = 12,
    PL0E_SP_RUSH_END = 14,
    PL0E_SP_GAMMA = 16,
    PL0E_SP_SNAPBACK = 17,
};

/* Numbers of set 22. */
enum {
    PL0E_HY_WEB = 0,
    PL0E_HY_AIM = 1,
    PL0E_HY_BITE = 2,
    PL0E_HY_LAND = 3,
    PL0E_HY_FALL_LAND = 5,
    PL0E_HY_FALL = 6,
    PL0E_HY_CHAIN = 7,
    PL0E_HY_CHAIN_END = 8,
};

/* Numbers of set 23. */
enum {
    PL0E_OB_CLAW = 0, /* 0-8: the claws by step and claw */
    PL0E_OB_FLASH = 9,
    PL0E_OB_WEB = 19,         /* a link of the rush web and of the bite's ground web */
    PL0E_OB_SPARK_LAND = 21,  /* 21-24: by facing and a random bit */
    PL0E_OB_SPARK_TAUNT = 25, /* 25-28 */
    PL0E_OB_THROWN = 44,
};

/* Attack records. */
enum {
    PL0E_ATCK_UPPER = 18,
    PL0E_ATCK_MK2 = 25,
    PL0E_ATCK_HK2 = 26,
    PL0E_ATCK_THROW = 32, /* 32-34 by kind */
    PL0E_ATCK_RELEASE = 35,
    PL0E_ATCK_T_KICK = 37,
    PL0E_ATCK_GAMMA = 38,
    PL0E_ATCK_FANG = 40,
    PL0E_ATCK_FANG_AIR = 45,
    PL0E_ATCK_WEBTHROW = 50,
    PL0E_ATCK_SLAM = 53,
    PL0E_ATCK_SLAM2 = 54,
    PL0E_ATCK_WEB = 55,
    PL0E_ATCK_WEB_BITE = 56,
    PL0E_ATCK_CHAIN = 61,
    PL0E_ATCK_LINK = 62,
    PL0E_ATCK_RUSH = 65,
    PL0E_ATCK_CHAIN_TEAM = 68,
    PL0E_ATCK_SNAPBACK = 72,
};
