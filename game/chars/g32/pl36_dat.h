/* Character 0x36's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records they arm. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6, 13, 14 and 16 are the engine's. */
enum Pl36Set {
    PL36_SET_DASH = 2, /* 2 the run's stop, 3 the back dash's */
    PL36_SET_STAND_P = 7,
    PL36_SET_STAND_K = 8, /* 3 the back-lever heavy kick */
    PL36_SET_CROUCH_P = 9,
    PL36_SET_CROUCH_K = 10,
    PL36_SET_JUMP_P = 11,
    PL36_SET_JUMP_K = 12, /* 5 the stomp, 6 its rebound */
    PL36_SET_HELD = 14,   /* the victim's own: 0 trapped in the bubble */
    PL36_SET_THROW = 15,
    PL36_SET_HYPER_POSE = 17,
    PL36_SET_APPEAR = 18,
    PL36_SET_WIN = 19, /* 0, 1 the win poses (0 the taunt too), 2 the lose pose */
    PL36_SET_CMD = 20,
    PL36_SET_SPEC = 21,
    PL36_SET_OBJ = 22,
    PL36_SET_SHOT = 23,
    PL36_SET_EF = 27,
};

enum { PL36_DASH_STOP = 2, PL36_NOKI_STOP = 3 };
enum { PL36_STAND_HK_BACK = 3, PL36_STOMP = 5, PL36_STOMP_HIT = 6 };
enum { PL36_TH_P = 0, PL36_TH_K = 1 };
enum { PL36_WIN_LOSE = 2 };
enum { PL36_CMD_T_KICK = 3, PL36_CMD_SNAPBACK = 4, PL36_CMD_SP_UPPER = 5, PL36_CMD_UPPER = 6 };

/* Numbers of set 21: the rush by strength (0-2) and its end (3-5), the sphere (6-8), the
   hypers' poses. */
enum {
    PL36_SP_TITAN = 0,
    PL36_SP_TITAN_END = 3,
    PL36_SP_SPHERE = 6,
    PL36_SP_REALITY = 9,
    PL36_SP_SPACE = 10,
    PL36_SP_POWER = 11,
    PL36_SP_SOUL = 13,
};

/* Numbers of set 22. */
enum {
    PL36_OB_PILLAR = 0,
    PL36_OB_PILLAR_RUSH = 1,
    PL36_OB_PILLAR_NEAR = 2,
    PL36_OB_OVERLAY = 8,
    PL36_OB_PORTAL = 9,
    PL36_OB_PORTAL_POWER = 12, /* the power hyper's pose after the release */
    PL36_OB_ORB = 13,
    PL36_OB_PORTAL_CLOSE = 18,
    PL36_OB_PORTAL_LATE = 19,
    PL36_OB_HAND_ROOT = 20,
    PL36_OB_HAND_CATCH = 21,
    PL36_OB_HAND_FLASH = 22,
    PL36_OB_HAND = 24,
    PL36_OB_DEBRIS_BURST = 58,
    PL36_OB_DEBRIS = 59, /* 59-62, and 63-66 for the second of a pair */
    PL36_OB_FAR = 71,
    PL36_OB_FAR_CLOSE = 72,
};

/* Numbers of set 23. */
enum { PL36_SH_BUBBLE_HOLD = 4, PL36_SH_BUBBLE = 5, PL36_SH_SPARK = 6, PL36_SH_SPARK2 = 7 };

/* Numbers of effect set 27: the orb's parts 0-4, the debris 5-8 and pieces 9-12, the auras
   13-22 (by kind: 14, 13, 16, 17, 18, 19, 20, 21, 22), the hand's links 15. */
enum {
    PL36_EF_ORB_PART = 0,
    PL36_EF_DEBRIS = 5,
    PL36_EF_PIECE = 9,
    PL36_EF_WIN = 13,
    PL36_EF_THROW = 14,
    PL36_EF_LINK = 15,
    PL36_EF_ATTACK = 16,
    PL36_EF_AURA = 17, /* 17-22 the auras of kinds 3-8 */
};

/* Attack records. */
enum {
    PL36_ATCK_STOMP = 18,
    PL36_ATCK_STAND_HK_BACK = 19,
    PL36_ATCK_STAND_MP2 = 25,
    PL36_ATCK_THROW_P = 32,
    PL36_ATCK_THROW_K = 33,
    PL36_ATCK_HAND_RELEASE = 34,
    PL36_ATCK_TITAN = 48, /* 48-50 by strength */
    PL36_ATCK_SPHERE = 51,
    PL36_ATCK_PILLAR = 57,      /* 57, 58 by variant */
    PL36_ATCK_PILLAR_RUSH = 59, /* 59, 60 */
    PL36_ATCK_REALITY = 61,     /* the hyper's and the pillars' last */
    PL36_ATCK_SPACE = 62,       /* the hyper's; 62-65 the debris by variant */
    PL36_ATCK_POWER = 66,       /* the hyper's and the orb's */
    PL36_ATCK_SOUL = 68,        /* the hyper's and the hand's */
    PL36_ATCK_SNAPBACK = 69,
    PL36_ATCK_T_KICK = 70,
    PL36_ATCK_UPPER = 71,
    PL36_ATCK_SP_UPPER = 72,
};
