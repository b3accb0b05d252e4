/* Character 0x2D's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl2dSet {
    PL2D_SET_JUMP = 1, /* 3 the entrance's landing, 9 the power throw's last fall */
    PL2D_SET_DASH = 2, /* 0 the run, 1 the back dash (no command while it plays), 2 the run's end */
    PL2D_SET_STAND_P = 7,
    PL2D_SET_STAND_K = 8,
    PL2D_SET_CROUCH_P = 9,
    PL2D_SET_CROUCH_K = 10,
    PL2D_SET_JUMP_P = 11, /* 2 the heavy punch with up held, 5 without */
    PL2D_SET_JUMP_K = 12, /* 5 the diving kick */
    PL2D_SET_DAMAGE = 13, /* 29 the power throw's victim floating */
    PL2D_SET_THROW = 15,
    PL2D_SET_APPEAR = 18,
    PL2D_SET_WIN = 19,
    PL2D_SET_CMD = 20,   /* the taunt, the launcher */
    PL2D_SET_SPEC = 21,  /* special moves, the tag-in kick, the snapback */
    PL2D_SET_HYPER = 22, /* hypers and the power attacks */
    PL2D_SET_OBJ = 23    /* every object of the character */
};

enum { PL2D_JUMP_LAND = 3, PL2D_JUMP_FALL = 9 };
enum { PL2D_DASH_RUN = 0, PL2D_DASH_NOKI = 1, PL2D_DASH_END = 2 };
enum { PL2D_JUMP_HP_UP = 2, PL2D_JUMP_HP = 5, PL2D_JUMP_HK = 2, PL2D_JUMP_DIVE = 5 };
enum { PL2D_DM_FLOAT = 29 };

/* Numbers of set 15. */
enum {
    PL2D_TH_P = 0,
    PL2D_TH_AIR = 1,
    PL2D_TH_K = 2,
    PL2D_TH_POWER = 3, /* + posture */
    PL2D_TH_RISE = 7,
    PL2D_TH_K_LAND = 10,
    PL2D_TH_K_END = 11,
};

/* Numbers of set 20. */
enum { PL2D_CMD_TAUNT = 0, PL2D_CMD_UPPER = 2 };

/* Numbers of set 21. */
enum {
    PL2D_SP_STARE = 0,      /* + strength */
    PL2D_SP_SMASH = 3,      /* + 1 from the air */
    PL2D_SP_SMASH_NEAR = 5, /* an opponent within reach */
    PL2D_SP_SMASH_FLY = 6,
    PL2D_SP_SMASH_BOUND = 7,
    PL2D_SP_SMASH_FAR = 9,
    PL2D_SP_SMASH_LAND = 11,
    PL2D_SP_DEVITAL = 12,
    PL2D_SP_DEVITAL_HOLD = 13,
    PL2D_SP_DEVITAL_THROW = 14,
    PL2D_SP_DEVITAL_FALL = 15,
    PL2D_SP_DEVITAL_END = 16,
    PL2D_SP_DEVITAL_MISS = 17,
    PL2D_SP_T_KICK = 18,
    PL2D_SP_T_KICK_LAND = 19,
    PL2D_SP_SNAPBACK = 20,
};

/* Numbers of set 22. */
enum {
    PL2D_HY_CHAOS = 0,
    PL2D_HY_POWER = 1, /* 1 standing, 2 crouching, 3 in the air */
    PL2D_HY_HSMASH = 7,
    PL2D_HY_HSMASH_END = 9,
};

/* Numbers of set 23. */
enum {
    PL2D_OB_TELE = 0,
    PL2D_OB_LAND = 1,
    PL2D_OB_OVERLAY = 2,
    PL2D_OB_ORB = 3,
    PL2D_OB_ORB_STUCK = 4,
    PL2D_OB_ORB_VANISH = 5,
    PL2D_OB_COLUMN = 6,
    PL2D_OB_COLUMN_PIECE = 7,
    PL2D_OB_AURA = 8,
    PL2D_OB_BURST = 9,
    PL2D_OB_PIECE = 10, /* + 0-15 */
    PL2D_OB_FALL_START = 26,
    PL2D_OB_FALL_NEAR = 27,
    PL2D_OB_FALL = 28,
    PL2D_OB_FALL_LAND = 29,
    PL2D_OB_FALL_HIT = 30,
};

/* Attack records. */
enum {
    PL2D_ATCK_STAND_HK = 5,
    PL2D_ATCK_JUMP_HP = 14,
    PL2D_ATCK_JUMP_HK = 17,
    PL2D_ATCK_DIVE = 18,
    PL2D_ATCK_JUMP_HP_UP = 19,
    PL2D_ATCK_CROUCH_MP2 = 25,
    PL2D_ATCK_THROW_P = 32,
    PL2D_ATCK_THROW_K = 33,
    PL2D_ATCK_THROW_AIR = 34,
    PL2D_ATCK_DEVITAL = 35,
    PL2D_ATCK_POWER_DROP = 36,
    PL2D_ATCK_THROW_K_AIR = 37,
    PL2D_ATCK_STARE = 48,
    PL2D_ATCK_ORB = 49,
    PL2D_ATCK_SMASH = 50,      /* + strength */
    PL2D_ATCK_AFTERIMAGE = 53, /* + strength: the last image */
    PL2D_ATCK_DEVITAL_FALL = 56,
    PL2D_ATCK_CHAOS = 57,
    PL2D_ATCK_POWER = 58, /* + 0 standing, 1 crouching, 2 in the air */
    PL2D_ATCK_T_KICK = 61,
    PL2D_ATCK_HSMASH = 62, /* the falling object's too, + its kind */
    PL2D_ATCK_UPPER = 68,
    PL2D_ATCK_SNAPBACK = 69,
};
