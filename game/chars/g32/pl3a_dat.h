/* Character 0x3A's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays. Every
   name here is a number of the data; the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; the pieces play some of them too. */
enum Pl3aSet {
    PL3A_SET_KO = 0,      /* 10-12 the knock-out poses */
    PL3A_SET_JUMP = 1,    /* 3 a piece's landing, 9 its fall to the floor */
    PL3A_SET_DASH = 2,    /* 0 the dash, 1 the back dash */
    PL3A_SET_DAMAGE = 13, /* 0-7 a piece knocked down, 11 knocked off in the air */
    PL3A_SET_THROW = 15,  /* 0 the ground throw, 1 the rise and carry, 2 the landing */
    PL3A_SET_RISE = 17,   /* 0 a piece getting up */
    PL3A_SET_APPEAR = 18,
    PL3A_SET_WIN = 19,
    PL3A_SET_CMD = 20, /* 0 the taunt, 1 the launcher */
    PL3A_SET_SPEC = 21,
    PL3A_SET_HYPER = 22,
    PL3A_SET_SHOT = 23, /* the fireball, the pieces, the plane, the items */
    PL3A_SET_EF = 27,   /* the effects */
};

enum { PL3A_APPEAR_STAND = 0, PL3A_APPEAR_FALL = 1, PL3A_APPEAR_LAND = 2 };
enum { PL3A_KO = 10 };                                                  /* 10-12 */
enum { PL3A_WIN0 = 0, PL3A_WIN1 = 1, PL3A_LOSE = 2, PL3A_WIN_FLY = 3 }; /* 3-4 the fly-off */

/* Numbers of set 21. */
enum {
    PL3A_SP_T_KICK = 1,
    PL3A_SP_FIRE = 3, /* 3-4 by the strength */
    PL3A_SP_ENGO = 5,
    PL3A_SP_ENGO_WAIT = 6,
    PL3A_SP_PLANE = 7,
    PL3A_SP_BULL = 8,      /* 8-10: charge, wait, end, drawn by the body copy */
    PL3A_SP_BULL_OWN = 11, /* 11-13: the same without it */
    PL3A_SP_FIRE_REL = 14, /* 14-15 by the strength: the early release */
    PL3A_SP_TACKLE = 16,
};

/* Numbers of set 22. */
enum {
    PL3A_HY_SNAPBACK = 0,
    PL3A_HY_LUNCH = 2, /* 2-4 */
    PL3A_HY_KING = 5,
    PL3A_HY_KING_STAND = 6,
    PL3A_HY_KING_WALK = 7,
    PL3A_HY_KING_DASH = 10,
    PL3A_HY_KING_END = 11,
    PL3A_HY_KING_STOP = 12,
    PL3A_HY_KING_REDASH = 13,
    PL3A_HY_KING_BACK = 14,
    PL3A_HY_RKING_RUN = 15,
    PL3A_HY_BURST = 16, /* 16-18 */
    PL3A_HY_DROP = 19,  /* 19-23 */
};

/* Numbers of set 23. Piece variants run from 2: a lunch piece of variety i plays 2i + 2
   (and 2i + 3 once it passed its owner), a run or burst piece of kind v 2v + 3. */
enum {
    PL3A_SH_FIRE = 0, /* 0-1 by the strength, 32-33 their ends */
    PL3A_SH_PIECE = 2,
    PL3A_SH_FIRE_END = 32,
    PL3A_SH_PLANE = 34, /* 35 its fall */
    PL3A_SH_FLY = 36,
    PL3A_SH_CATCH = 37,
    PL3A_SH_CLING = 38,
    PL3A_SH_WAIT = 39,
    PL3A_SH_HOP = 40,
    PL3A_SH_REBOUND = 41,
    PL3A_SH_RUN_ITEM = 42,
    PL3A_SH_RUN_OUT = 43,
    PL3A_SH_RUN_OUT2 = 44,
    PL3A_SH_FALL = 45,
    PL3A_SH_FALL_LAND = 46,
    PL3A_SH_CARRY = 47,
    PL3A_SH_WATCH = 48,
    PL3A_SH_DROP = 49,
    PL3A_SH_LAND_ITEM = 50,
    PL3A_SH_LAND_ITEM2 = 51,
    PL3A_SH_ITEM = 52, /* 52-55 */
};

/* Numbers of set 27. */
enum {
    PL3A_EF_RUNNER = 0, /* 0-1 by the kind */
    PL3A_EF_PART = 2,   /* 2-8 the particles */
    PL3A_EF_TACKLE = 9,
    PL3A_EF_CLOUD = 13,
    PL3A_EF_SMOKE = 14,
    PL3A_EF_GATHER = 15,
    PL3A_EF_STAY = 16,
    PL3A_EF_SCATTER = 17, /* 17-18 */
};

/* Attack records. */
enum {
    PL3A_ATCK_RUN = 48, /* 48-61 the run pieces; the fireball's charge, the tackle, the items */
    PL3A_ATCK_LUNCH = 63,
    PL3A_ATCK_LUNCH_PIECE = 64, /* 64-78 by the variety */
    PL3A_ATCK_LUNCH_LAST = 79,
    PL3A_ATCK_FLY = 80,
    PL3A_ATCK_CATCH = 81,
    PL3A_ATCK_KING = 82,
    PL3A_ATCK_DIVE = 83,
    PL3A_ATCK_BURST_FLY = 84,
    PL3A_ATCK_BURST = 85,
    PL3A_ATCK_DROP = 86,
    PL3A_ATCK_RKING_END = 109,
    PL3A_ATCK_BULL = 110, /* 110-112 light, 113-117 heavy */
    PL3A_ATCK_UPPER = 118,
    PL3A_ATCK_T_KICK = 119,
    PL3A_ATCK_SNAPBACK = 120,
    PL3A_ATCK_PLANE = 123,
    PL3A_ATCK_KING_PUNCH = 124,
    PL3A_ATCK_KING_DASH = 125,
    PL3A_ATCK_FIREBALL = 126, /* 126-127 by the strength */
    PL3A_ATCK_RELEASE = 33,
};
