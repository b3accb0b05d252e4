/* Character 0x29's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl29Set {
    PL29_SET_STAND = 0, /* 2 the walk-out of a won knock-out */
    PL29_SET_DASH = 2,  /* 2 the run's stop, 3 the back dash's landing */
    PL29_SET_STAND_P = 7,
    PL29_SET_STAND_K = 8, /* 1 the walk-out's attack */
    PL29_SET_CROUCH_P = 9,
    PL29_SET_CROUCH_K = 10,
    PL29_SET_JUMP_P = 11,
    PL29_SET_JUMP_K = 12,
    PL29_SET_THROW = 15, /* by the throw's kind */
    PL29_SET_APPEAR = 18,
    PL29_SET_WIN = 19,
    PL29_SET_CMD = 20,    /* the tag-in kick, the forward heavy punch, the launcher */
    PL29_SET_SPEC = 21,   /* special moves, the taunt, the snapback */
    PL29_SET_HYPER = 22,  /* the rush hyper, the pillars */
    PL29_SET_EFFECT = 23, /* the crack and the effects */
};

enum { PL29_WALK = 2, PL29_WALK_ATCK = 1, PL29_DASH_STOP = 2, PL29_NOKI_LAND = 3 };

/* Numbers of set 15: the throw's kind. */
enum { PL29_TH_K = 0, PL29_TH_P = 1, PL29_TH_AIR = 2, PL29_TH_KINDS = 3 };

/* Numbers of set 19. */
enum {
    PL29_WIN_WALK_END = 1,
    PL29_WIN_LOSE_KO = 2,
    PL29_WIN_LOSE = 5,
    PL29_WIN_POSE = 6,
    PL29_WIN_POSE_EF = 7,
};

/* Numbers of set 20. */
enum {
    PL29_CMD_T_KICK = 0,
    PL29_CMD_T_KICK_LAND = 1,
    PL29_CMD_FWD_HP = 3,
    PL29_CMD_UPPER = 6,
};

/* Numbers of set 21. */
enum {
    PL29_SP_QUAKE = 0, /* + 2 x strength */
    PL29_SP_QUAKE_END = 3,
    PL29_SP_POWERUP = 4,
    PL29_SP_PUNCH = 5,     /* + 2 x strength: the start and the charge */
    PL29_SP_PUNCH_END = 8, /* + 2 x strength */
    PL29_SP_TAUNT = 17,
    PL29_SP_PRESS = 18,      /* + 2 x strength */
    PL29_SP_PRESS_HIT = 21,  /* + 2 x strength: the landing crouched */
    PL29_SP_PRESS_MISS = 24, /* + 2 x strength: the landing lying */
    PL29_SP_SNAPBACK = 32,
};

/* Numbers of set 22. */
enum { PL29_HY_CRUSH = 0, PL29_HY_CRUSH_END = 1, PL29_HY_PILLAR = 2 };

/* Numbers of set 23. */
enum {
    PL29_EF_CRACK = 0,
    PL29_EF_AURA = 1,
    PL29_EF_FLASH = 2,
    PL29_EF_IMPACT = 3,
    PL29_EF_IMPACT2 = 4,
    PL29_EF_SHINE = 8, /* the taunt's and the win pose's */
};

/* Attack records. */
enum {
    PL29_ATCK_WALK = 4,
    PL29_ATCK_FWD_HP = 18,
    PL29_ATCK_CROUCH_MP2 = 25,
    PL29_ATCK_THROW_K = 32,
    PL29_ATCK_THROW_P = 33,
    PL29_ATCK_THROW_P2 = 34,
    PL29_ATCK_THROW_AIR = 35,
    PL29_ATCK_PUNCH = 48, /* + 2 x strength */
    PL29_ATCK_CRUSH = 51,
    PL29_ATCK_CRUSH_END = 52,
    PL29_ATCK_PILLAR = 53, /* + 2 x strength */
    PL29_ATCK_QUAKE = 56,
    PL29_ATCK_PRESS = 59, /* 61 heavy */
    PL29_ATCK_PRESS_H = 61,
    PL29_ATCK_T_KICK = 62,
    PL29_ATCK_PUNCH_VC = 63,
    PL29_ATCK_SNAPBACK = 64,
    PL29_ATCK_UPPER = 65,
};
