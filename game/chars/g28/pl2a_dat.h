/* Character 0x2A's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl2aSet {
    PL2A_SET_DASH = 2, /* 0 the run, 1 the back dash, 2 and 3 their ends */
    PL2A_SET_STAND_P = 7,
    PL2A_SET_STAND_K = 8,
    PL2A_SET_CROUCH_P = 9,
    PL2A_SET_CROUCH_K = 10,
    PL2A_SET_JUMP_P = 11, /* 6, 7 the medium jump punch with down, up held; 8 the sphere */
    PL2A_SET_JUMP_K = 12,
    PL2A_SET_THROW = 15,
    PL2A_SET_APPEAR = 18,
    PL2A_SET_WIN = 19,
    PL2A_SET_CMD = 20,  /* the taunt, the snapback, the launcher, the sphere throws */
    PL2A_SET_SPEC = 21, /* the specials, the hypers, the gusts and the bolts */
    PL2A_SET_DART = 22, /* the air dash attack */
    PL2A_SET_OBJ = 23,  /* the columns and the drops */
    PL2A_SET_FLY = 26,
    PL2A_SET_EFFECT = 27 /* the overlay layers and the effects */
};

enum { PL2A_DASH_RUN = 0, PL2A_NOKI_RUN = 1, PL2A_DASH_END = 2, PL2A_NOKI_END = 3 };

/* Numbers of set 11. */
enum { PL2A_JP_DOWN = 6, PL2A_JP_UP = 7, PL2A_JP_SPHERE = 8 };

/* Numbers of set 15. */
enum { PL2A_TH_K = 0, PL2A_TH_P = 1, PL2A_TH_P_END = 2 };

/* Numbers of set 19. */
enum { PL2A_WIN_0 = 0, PL2A_WIN_1 = 1 };

/* Numbers of set 20. */
enum {
    PL2A_CMD_TAUNT = 3,
    PL2A_CMD_SNAPBACK = 5,
    PL2A_CMD_UPPER = 6,
    PL2A_CMD_SPHERE_L = 7,
    PL2A_CMD_SPHERE_H = 8,
};

/* Numbers of set 21. */
enum {
    PL2A_SP_TYPHOON = 0, /* + strength */
    PL2A_SP_LSTORM = 4,
    PL2A_SP_DART_END = 20,
    PL2A_SP_DTYPHOON = 21,
    PL2A_SP_HAIL = 23,
    PL2A_SP_T_KICK = 24,
    PL2A_SP_T_KICK_LAND = 25,
    PL2A_SP_GUST = 26,
    PL2A_SP_LSTORM_END = 27,
};
/* The bolts' numbers of set 21 (the kink records name them): 5-12 and 28-35. */
enum { PL2A_BOLT_LO = 5, PL2A_BOLT_HI = 12, PL2A_BOLT2_LO = 28, PL2A_BOLT2_HI = 35 };

/* Numbers of set 22. */
enum {
    PL2A_DART_START = 0,
    PL2A_DART_FLY = 1, /* + the direction's sector 0-7 */
    PL2A_DART_CHAIN = 10,
    PL2A_DART_BOUND = 11,
};

/* Numbers of set 23. */
enum {
    PL2A_OB_DROP = 0, /* + 0-3 */
    PL2A_OB_BASE = 19,
    PL2A_OB_COLUMN = 20,
    PL2A_OB_FADE = 21,
};

/* Numbers of effect set 27: the body overlay's 1-25, the extra layers' 26-38 and 39-44, the
   throw effects, the idle and the dash effects. */
enum {
    PL2A_EF_BODY = 1,
    PL2A_EF_LAYER0 = 26,
    PL2A_EF_LAYER1 = 39,
    PL2A_EF_THROW = 45, /* + kind */
    PL2A_EF_IDLE = 48,  /* + sub */
    PL2A_EF_DASH = 50,
    PL2A_EF_LAST = 50,
};

/* Overlay numbers (frame.hold[1]): 0-13 the extra layers', 16-43 the body's. */
enum { PL2A_OVL_BODY = 16, PL2A_OVL_BODY_HOLD = 39, PL2A_OVL_LAST = 43 };

/* Attack records. */
enum {
    PL2A_ATCK_SPHERE_MOVE = 13,
    PL2A_ATCK_SPHERE = 24,
    PL2A_ATCK_THROW = 32,
    PL2A_ATCK_THROW_END = 33,
    PL2A_ATCK_THROW_HIT = 34,
    PL2A_ATCK_TYPHOON = 48, /* + strength: the gusts */
    PL2A_ATCK_DART = 84,    /* + uses left */
    PL2A_ATCK_HAIL = 90,
    PL2A_ATCK_DTYPHOON = 91,
    PL2A_ATCK_T_KICK = 92,
    PL2A_ATCK_LSTORM = 93, /* + 0 or 1: the bolts */
    PL2A_ATCK_DROP = 95,
    PL2A_ATCK_SNAPBACK = 96,
    PL2A_ATCK_UPPER = 97,
};
