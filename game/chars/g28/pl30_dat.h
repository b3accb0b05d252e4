/* Character 0x30's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl30Set {
    PL30_SET_DASH = 2, /* 3 the back dash's landing, 4 the air dash */
    PL30_SET_STAND_P = 7,
    PL30_SET_STAND_K = 8,
    PL30_SET_CROUCH_P = 9,
    PL30_SET_CROUCH_K = 10,
    PL30_SET_JUMP_P = 11,
    PL30_SET_JUMP_K = 12,
    PL30_SET_THROW = 15,
    PL30_SET_APPEAR = 18, /* 0 the fighter, 1-4 the columns, 5 the pieces (a frame each) */
    PL30_SET_WIN = 19,
    PL30_SET_CMD = 20,   /* the burrow, the tag-in kick, the hold marker, the launcher */
    PL30_SET_SPEC = 21,  /* the specials and the snapback */
    PL30_SET_HYPER = 22, /* the ground hyper and the air hyper's dash */
    PL30_SET_OBJ = 23,   /* the hyper objects, the drain objects, the lose effects */
    PL30_SET_EF = 27,    /* the chain, the limb, the drain layers, the floor impact */
};

enum { PL30_NOKI_LAND = 3, PL30_AIR_DASH = 4 };

/* Numbers of set 15. */
enum { PL30_TH_K = 1, PL30_TH_P = 2, PL30_TH_AIR = 3 };

/* Numbers of set 18: the columns are 1 + sub before their rise, 3 + sub rising. */
enum { PL30_AP_STAND = 0, PL30_AP_COLUMN = 1, PL30_AP_RISE = 3, PL30_AP_PIECE = 5 };

/* Numbers of set 19: the KO wins (with and without the effects), its second pose, the time
   win, the lose; the win effects 2-5. */
enum {
    PL30_WIN_KO = 0,
    PL30_WIN_KO_2 = 1,
    PL30_WIN_EF = 2, /* 2 + 2 x sub the effect, 3 + 2 x sub its trail */
    PL30_WIN_KO_PLAIN = 6,
    PL30_WIN_TIME = 7,
    PL30_WIN_LOSE = 8,
};

/* Numbers of set 20. */
enum {
    PL30_CMD_BURROW = 0,
    PL30_CMD_CROUCH_HK_END = 1,
    PL30_CMD_T_KICK = 2,
    PL30_CMD_T_KICK_LAND = 3,
    PL30_CMD_MARKER = 4, /* 4-15: the hold marker, three a size class */
    PL30_CMD_UPPER = 17,
};

/* Numbers of set 21. */
enum {
    PL30_SP_COIL = 0,    /* 0, 2, 4 by variant; the miss one more */
    PL30_SP_SLAM = 8,    /* 8-19: the ground slams and their ends */
    PL30_SP_JCOIL = 20,  /* 20-28 by variant; the miss one more */
    PL30_SP_JSLAM = 30,  /* 30-41, 54, 55: the air slams and their ends */
    PL30_SP_STRIKE = 42, /* 42-44: the limb out, by variant from the last */
    PL30_SP_STRIKE_RET = 45,
    PL30_SP_STRIKE_PULL = 48,
    PL30_SP_STRIKE_BACK = 51,
    PL30_SP_TAUNT = 56,
    PL30_SP_BURROW = 61,
    PL30_SP_BURROW_END = 62,
    PL30_SP_SNAPBACK = 63,
    PL30_SP_COUNTER_A = 65,
    PL30_SP_COUNTER_G = 67,
};

/* Numbers of set 22. */
enum {
    PL30_HY_DESTROYER = 0,
    PL30_HY_DASH_HIT = 1,
    PL30_HY_DASH = 2,
    PL30_HY_DASH_END = 3,
    PL30_HY_SLAM = 4,
    PL30_HY_END = 5,
};

/* Numbers of set 23: the hyper objects' frames, the drain objects (1-12), the lose effects. */
enum { PL30_OB_HYPER = 0, PL30_OB_DRAIN = 1, PL30_OB_LOSE = 13 };

/* Numbers of set 27: the chain's pulse looks 0-3 (32 frames, one a direction, 1 the plain
   one), the limb's tip (4-6) and head (7-9), the drain layers, the floor impact, the chain's
   head and the limb's strands (32 frames each, one a direction). */
enum {
    PL30_EF_CHAIN = 1,
    PL30_EF_TIP = 4,
    PL30_EF_LIMB = 7,
    PL30_EF_LAYER = 10,
    PL30_EF_IMPACT = 11,
    PL30_EF_HEAD = 12,
    PL30_EF_STRAND = 13,
};

/* Attack records. */
enum {
    PL30_ATCK_CROUCH_HP2 = 8,
    PL30_ATCK_CROUCH_HK = 11,
    PL30_ATCK_JUMP_HP2 = 14,
    PL30_ATCK_SLAM = 32, /* 32-38 by slam code / 2: the victim's at the release */
    PL30_ATCK_JSLAM = 42,
    PL30_ATCK_T_KICK = 48,
    PL30_ATCK_DESTROYER = 49,
    PL30_ATCK_HEAD = 51, /* 51-55 by variant */
    PL30_ATCK_QUEUED = 56,
    PL30_ATCK_STRIKE = 57, /* 57-59 by variant */
    PL30_ATCK_BURROW = 60,
    PL30_ATCK_JDASH = 61,
    PL30_ATCK_SNAPBACK = 66,
    PL30_ATCK_COUNTER_A = 67,
    PL30_ATCK_COUNTER_G = 68,
    PL30_ATCK_UPPER = 69,
    PL30_ATCK_STRIKE_VC = 70,
};
