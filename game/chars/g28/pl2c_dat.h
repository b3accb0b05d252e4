/* Character 0x2C's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; 26 is the flight's take-off, 27 the
   effects' own set (8-byte frames). */
enum Pl2cSet {
    PL2C_SET_DASH = 2,
    PL2C_SET_STAND_P = 7,
    PL2C_SET_STAND_K = 8,
    PL2C_SET_CROUCH_P = 9,
    PL2C_SET_CROUCH_K = 10,
    PL2C_SET_JUMP_P = 11,
    PL2C_SET_JUMP_K = 12,
    PL2C_SET_THROW = 15,
    PL2C_SET_APPEAR = 18,
    PL2C_SET_WIN = 19,
    PL2C_SET_CMD = 20,   /* the shots, the tag-in kick, the launcher */
    PL2C_SET_SPEC = 21,  /* the specials, the orbs, the bolts, the snapback */
    PL2C_SET_HYPER = 22, /* the hypers and the pillars */
    PL2C_SET_FLY = 26,
    PL2C_SET_EFFECT = 27,
};

/* Numbers of set 2. */
enum { PL2C_DASH_RUN = 0, PL2C_NOKI_RUN = 1, PL2C_DASH_STOP = 2, PL2C_NOKI_STOP = 3 };
/* The slide's end in set 10, the jump's low punch in set 12. */
enum { PL2C_CROUCH_K_SLIDE_END = 3, PL2C_JUMP_P_LOW = 3 };

/* Numbers of set 15. */
enum { PL2C_TH_P = 0, PL2C_TH_K = 2, PL2C_TH_K_UP = 4, PL2C_TH_K_NML = 5, PL2C_TH_K_DOWN = 7 };

/* Numbers of set 19. */
enum { PL2C_WIN_0 = 0, PL2C_WIN_1 = 1, PL2C_WIN_2 = 2, PL2C_WIN_LOSE = 3, PL2C_TAUNT = 1 };

/* Numbers of set 20. */
enum {
    PL2C_CMD_BLAST = 0,
    PL2C_CMD_PUNCH_SHOT = 1,
    PL2C_CMD_BOX_LIGHT = 2,
    PL2C_CMD_BOX_HEAVY = 4,
    PL2C_CMD_T_KICK = 5,
    PL2C_CMD_T_KICK_LAND = 6,
    PL2C_CMD_UPPER = 7,
};

/* Numbers of set 21. */
enum {
    PL2C_SP_DISRUPT_H = 0,
    PL2C_SP_GRAV = 1,
    PL2C_SP_ORB = 2,
    PL2C_SP_ORB_FLY = 3,
    PL2C_SP_ORB_END = 4,
    PL2C_SP_BOLT = 7, /* 8-11 its four looks */
    PL2C_SP_DISRUPT_L = 16,
    PL2C_SP_JBLAST = 18,
    PL2C_SP_FIELD = 19,
    PL2C_SP_FIELD_COUNTER = 20,
    PL2C_SP_FIELD_END = 21,
    PL2C_SP_SNAPBACK = 22,
    PL2C_SP_CROUCH_HP = 23,
};

/* Numbers of set 22. */
enum {
    PL2C_HY_SHOCK = 0,
    PL2C_HY_SHOCK_MOVE = 1,
    PL2C_HY_SHOCK_END = 2,
    PL2C_HY_PILLAR = 3,
    PL2C_HY_PILLAR_END = 4,
    PL2C_HY_SEG_TOP = 5,  /* 6 its close */
    PL2C_HY_SEG_BASE = 7, /* 8 its close */
    PL2C_HY_FIELD_CATCH = 13,
    PL2C_HY_FIELD_PILLAR = 14,
    PL2C_HY_FIELD_THROW = 15,
    PL2C_HY_TEMPEST = 16,
    PL2C_HY_TEMPEST_MOVE = 17,
    PL2C_HY_TEMPEST_END = 18,
    PL2C_HY_SEG = 19,      /* 20 its close */
    PL2C_HY_PART_TOP = 21, /* 22 its close */
};

/* Numbers of effect set 27: the round-start layer plays 27/(overlay number - 1), so the
   overlay numbers run 1 to PL2C_EF_ANIMS. */
enum {
    PL2C_EF_IMAGE = 2, /* + the after-image's kind: 2, 3 the dashes', 6 the slide's */
    PL2C_EF_SHADOW = 4,
    PL2C_EF_FLASH = 5,
    PL2C_EF_PIECE = 6,  /* 6-9 the shatter's pieces */
    PL2C_EF_CHIP = 10,  /* 10-17 its chips */
    PL2C_EF_BEAM = 18,  /* the disrupt's beam pieces, started at frame k */
    PL2C_EF_ANIMS = 19, /* the animations of set 27 */
};

/* Attack records. */
enum {
    PL2C_ATCK_PUNCH_SHOT = 7,
    PL2C_ATCK_JUMP = 12,
    PL2C_ATCK_JUMP_LOW = 18,
    PL2C_ATCK_STAND_K2 = 25,
    PL2C_ATCK_THROW_P = 32, /* 33 with up */
    PL2C_ATCK_ORB_RELEASE = 37,
    PL2C_ATCK_DISRUPT = 48, /* + 2 x strength */
    PL2C_ATCK_GRAV = 51,
    PL2C_ATCK_SHOCK = 52,
    PL2C_ATCK_TEMPEST = 53,
    PL2C_ATCK_JBLAST = 54,  /* the blast: + 2 x strength */
    PL2C_ATCK_THROW_K = 52, /* 52-54 by the lever */
    PL2C_ATCK_BOLT = 57,
    PL2C_ATCK_FIELD_PILLAR = 58,
    PL2C_ATCK_ORB_AIR = 59,
    PL2C_ATCK_T_KICK = 61,
    PL2C_ATCK_SNAPBACK = 63,
    PL2C_ATCK_CROUCH_HP = 64,
    PL2C_ATCK_UPPER = 65,
};
