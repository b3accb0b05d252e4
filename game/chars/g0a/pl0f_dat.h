/* Character 0x0F's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl0fSet {
    PL0F_SET_DASH = 2, /* 2 the dash's landing, 3 the back dash's */
    PL0F_SET_STAND_P = 7,
    PL0F_SET_STAND_K = 8,
    PL0F_SET_CROUCH_P = 9,
    PL0F_SET_CROUCH_K = 10,
    PL0F_SET_JUMP_P = 11,
    PL0F_SET_JUMP_K = 12, /* 2 the high dive kick */
    PL0F_SET_THROW = 15,
    PL0F_SET_APPEAR = 18,
    PL0F_SET_WIN = 19,
    PL0F_SET_CMD = 20,   /* tag-in kick, taunt, the low dive kick, rebounds, launchers */
    PL0F_SET_SPEC = 21,  /* special moves, the snapback */
    PL0F_SET_HYPER = 22, /* hyper combos */
    PL0F_SET_SHOT = 23,  /* the shots and the throw flash */
    PL0F_SET_FLY = 26,   /* flight: 0 the take-off, the engine's flight poses */
    PL0F_SET_EFFECT = 27 /* the companions (effect animations) */
};

/* Numbers of set 2. */
enum { PL0F_DASH_LAND = 2, PL0F_NOKI_LAND = 3 };

/* Numbers of set 12. */
enum { PL0F_JK_DIVE = 2 };

/* Numbers of set 15. */
enum {
    PL0F_TH_P = 0,
    PL0F_TH_P_END = 1,
    PL0F_TH_K = 2,
    PL0F_TH_AIR_K = 3,
    PL0F_TH_AIR_P = 4,
    PL0F_TH_AIR_P_END = 5,
};

/* Numbers of set 19. */
enum {
    PL0F_WIN_POSE = 0, /* the time-over win, the walk-up's end, the team pose */
    PL0F_WIN_PAIR = 1, /* the companions' pose */
    PL0F_WIN_LOSE = 2,
    PL0F_WIN_PROP = 3, /* 3-6 a prop landed, by variant */
    PL0F_WIN_FALL = 7, /* a prop falling */
};

/* Numbers of set 20. */
enum {
    PL0F_CMD_T_KICK = 0,
    PL0F_CMD_T_KICK_LAND = 1,
    PL0F_CMD_TAUNT = 2,
    PL0F_CMD_DIVE_LOW = 3,
    PL0F_CMD_REBOUND = 4, /* + version - 1 */
    PL0F_CMD_UPPER_P = 6,
    PL0F_CMD_UPPER_K = 7,
};

/* Numbers of set 21. */
enum {
    PL0F_SP_PLASMA = 0,
    PL0F_SP_PLASMA_AIR = 1,
    PL0F_SP_PLASMA_AIR_END = 2,
    PL0F_SP_PHOTON = 3,
    PL0F_SP_PHOTON_AIR = 4,
    PL0F_SP_SHIELD = 5,
    PL0F_SP_SNAPBACK = 6,
};

/* Numbers of set 22. */
enum {
    PL0F_HY_ARRAY = 0,
    PL0F_HY_ARRAY_AIR = 1,
    PL0F_HY_CAGE = 2,
    PL0F_HY_CAGE_HIT = 3,
    PL0F_HY_CAGE_END = 4,
    PL0F_HY_FLAME = 5,
    PL0F_HY_FLAME_END = 6,
    PL0F_HY_ARRAY_END = 7,
    PL0F_HY_ARRAY_AIR_END = 8,
};

/* Numbers of set 23. */
enum {
    PL0F_SH_CAGE = 0,
    PL0F_SH_CAGE_HOLD = 1,
    PL0F_SH_CAGE_END = 2,
    PL0F_SH_FLAME = 3,
    PL0F_SH_PHOTON_LO = 5, /* 5-14 the photons' looks by direction */
    PL0F_SH_PHOTON_HI = 14,
    PL0F_SH_FLASH_AIR = 16, /* the air plasma's flash */
    PL0F_SH_THROW = 17,     /* the throw flash */
    PL0F_SH_BEAM_TIP = 18,  /* 19 its vanishing */
    PL0F_SH_BEAM = 20,      /* the source and the parts; 21 their vanishing */
    PL0F_SH_ORB = 22,
    PL0F_SH_PLASMA = 23,
    PL0F_SH_FLASH = 24, /* the ground plasma's flash */
};

/* Attack records. */
enum {
    PL0F_ATCK_JHP = 14, /* the heavy jump punch and its beam */
    PL0F_ATCK_DIVE_HI = 17,
    PL0F_ATCK_DIVE_LO = 18,
    PL0F_ATCK_HK2 = 25, /* the heavy standing kick's second hit */
    PL0F_ATCK_UPPER_P = 26,
    PL0F_ATCK_UPPER_K = 27,
    PL0F_ATCK_THROW_P = 32,    /* 33 the kick throw, 34 and 35 in the air */
    PL0F_ATCK_PHOTON_AIR = 48, /* + strength; the photon shots */
    PL0F_ATCK_PLASMA = 50,     /* + strength */
    PL0F_ATCK_PLASMA_AIR = 52, /* + strength */
    PL0F_ATCK_SHIELD = 54,     /* + strength; the orbs 54 */
    PL0F_ATCK_ARRAY_AIR = 56,  /* and the array's photons */
    PL0F_ATCK_T_KICK = 57,
    PL0F_ATCK_CAGE = 58,       /* 59 its last blow */
    PL0F_ATCK_FLAME_SHOT = 60, /* 61 its last blow */
    PL0F_ATCK_SNAPBACK = 62,
    PL0F_ATCK_PHOTON = 63,
    PL0F_ATCK_FLAME = 64,
    PL0F_ATCK_ARRAY = 65,
};
