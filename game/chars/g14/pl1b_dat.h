/* Character 0x1B's animation data as its moves and its shots read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl1bSet {
    PL1B_SET_JUMP = 1, /* 13-15 the dive's bounce: straight up, forward, back */
    PL1B_SET_DASH = 2, /* 2 the dash's stop, 3 the back dash's */
    PL1B_SET_STAND_P = 7,
    PL1B_SET_STAND_K = 8,
    PL1B_SET_CROUCH_P = 9,
    PL1B_SET_CROUCH_K = 10, /* 3 the hop kick, 4 its landing */
    PL1B_SET_JUMP_P = 11,
    PL1B_SET_JUMP_K = 12, /* 5 the forward heavy jump kick, 6 the dive */
    PL1B_SET_THROW = 15,
    PL1B_SET_APPEAR = 18,
    PL1B_SET_WIN = 19,
    PL1B_SET_CMD = 20,   /* the command moves and the shots */
    PL1B_SET_SPEC = 21,  /* special moves, the ball punch, the snapback */
    PL1B_SET_HYPER = 22, /* hyper combos */
    PL1B_SET_PICT = 23,  /* the move pictures and the star scene */
};

enum { PL1B_BOUND = 13 }; /* + 0 straight up, 1 forward, 2 back */
enum { PL1B_DASH_STOP = 2, PL1B_NOKI_STOP = 3 };
enum { PL1B_HOP = 3, PL1B_HOP_LAND = 4 };
enum { PL1B_JUMP_HK_FWD = 5, PL1B_DIVE = 6 };
enum { PL1B_TH_NML = 0, PL1B_TH_AIR = 1 };
enum { PL1B_WIN_TIME = 2, PL1B_WIN_LOSE = 4 };

/* Numbers of set 20. */
enum {
    PL1B_CMD_KIKOU = 0,     /* the energy shot in flight */
    PL1B_CMD_KIKOU_HIT = 1, /* ... its burst */
    PL1B_CMD_BEAM = 2,
    PL1B_CMD_BEAM_END = 4,
    PL1B_CMD_T_KICK = 5,
    PL1B_CMD_T_KICK_LAND = 6,
    PL1B_CMD_TAUNT = 7,
    PL1B_CMD_BALL = 8,
    PL1B_CMD_FOLLOW = 11, /* the beam's follower */
    PL1B_CMD_UPPER = 13,
};

/* Numbers of set 21. */
enum {
    PL1B_SP_KIKOU = 0,
    PL1B_SP_TENSHOU = 1, /* light; heavy 3 */
    PL1B_SP_TENSHOU_H = 3,
    PL1B_SP_SENEN = 4, /* light; heavy 6 */
    PL1B_SP_SENEN_H = 6,
    PL1B_SP_HYAKU = 7, /* light; heavy 9 */
    PL1B_SP_HYAKU_H = 9,
    PL1B_SP_HYAKU_END = 10, /* light; heavy 12 */
    PL1B_SP_HYAKU_END_H = 12,
    PL1B_SP_JHYAKU = 13, /* in the air: light; heavy 15 */
    PL1B_SP_JHYAKU_H = 15,
    PL1B_SP_JHYAKU_END = 16, /* light; heavy 18 */
    PL1B_SP_JHYAKU_END_H = 18,
    PL1B_SP_BALL = 21, /* the forward heavy punch */
    PL1B_SP_BALL_END = 24,
    PL1B_SP_LAND = 26, /* the rising kick's and the leap's landing */
    PL1B_SP_SNAPBACK = 27,
    PL1B_SP_SNAPBACK_END = 28,
};

/* Numbers of set 22. */
enum {
    PL1B_HY_KIKOUSHOU = 0,
    PL1B_HY_KIKOUSHOU_HOLD = 3,
    PL1B_HY_KIKOUSHOU_END = 4,
    PL1B_HY_SENRETSU = 5,
    PL1B_HY_SENRETSU_STOP = 7,
    PL1B_HY_SENRETSU_END = 8,
    PL1B_HY_HAZAN = 9,
};

/* Numbers of set 23. */
enum {
    PL1B_PI_BEAM = 0,   /* the beam's picture */
    PL1B_PI_KICK = 4,   /* + the picture number 0-3 */
    PL1B_PI_BALL = 8,   /* the ball's picture */
    PL1B_PI_STAR = 9,   /* + 0-4 the five stars */
    PL1B_PI_PIECE = 14, /* 14-16 the star pieces */
};

/* Attack records. */
enum {
    PL1B_ATCK_HOP = 18,
    PL1B_ATCK_DIVE = 19,
    PL1B_ATCK_JUMP_HK_FWD = 20,
    PL1B_ATCK_JUMP_HK = 26,
    PL1B_ATCK_THROW = 32,
    PL1B_ATCK_THROW_AIR = 33,
    PL1B_ATCK_KIKOU = 48,
    PL1B_ATCK_TENSHOU = 52, /* light; heavy 55 */
    PL1B_ATCK_TENSHOU_H = 55,
    PL1B_ATCK_SENEN = 57, /* light; heavy 59 */
    PL1B_ATCK_SENEN_H = 59,
    PL1B_ATCK_BEAM = 64, /* 65 the beam's last hit */
    PL1B_ATCK_SENRETSU = 69,
    PL1B_ATCK_SENRETSU_STOP = 70,
    PL1B_ATCK_HAZAN = 75,
    PL1B_ATCK_HYAKU = 77, /* light on the ground; heavy 79, in the air 83 and 85 */
    PL1B_ATCK_HYAKU_H = 79,
    PL1B_ATCK_T_KICK = 80,
    PL1B_ATCK_KIKOU_VC = 82, /* the energy shot of a variable counter */
    PL1B_ATCK_JHYAKU = 83,
    PL1B_ATCK_JHYAKU_H = 85,
    PL1B_ATCK_TAUNT = 86,
    PL1B_ATCK_BALL_PUNCH = 87, /* also the light ball's */
    PL1B_ATCK_BALL_H = 89,
    PL1B_ATCK_SNAPBACK = 97,
    PL1B_ATCK_UPPER = 98,
    PL1B_ATCK_HAZAN_LAST = 99,
};
