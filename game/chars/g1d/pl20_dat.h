/* Character 0x20's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl20Set {
    PL20_SET_JUMP = 1, /* 1 the jump the wall cling's jump-off plays on, 3 the punch throw's
                          landing */
    PL20_SET_DASH = 2, /* 0, 1 the engine's take-offs; 2, 3 the hops */
    PL20_SET_STAND_P = 7,
    PL20_SET_STAND_K = 8,
    PL20_SET_CROUCH_P = 9,
    PL20_SET_CROUCH_K = 10,
    PL20_SET_JUMP_P = 11,
    PL20_SET_JUMP_K = 12,
    PL20_SET_THROW = 15,
    PL20_SET_APPEAR = 18,
    PL20_SET_WIN = 19,
    PL20_SET_CMD = 20,    /* tag-in kick, wall cling, launcher, taunt */
    PL20_SET_SPEC = 21,   /* special moves, the snapback */
    PL20_SET_HYPER = 22,  /* hyper combos */
    PL20_SET_OBJ = 23,    /* the ball, the pillar, the grabbers, the wave, the win prop */
    PL20_SET_EFFECT = 27, /* effect animations: the overlays and the cloud */
};

enum { PL20_JUMP_OFF = 1, PL20_JUMP_OFF_FRAME = 3, PL20_JUMP_LAND = 3 };
enum { PL20_DASH_HOP = 2, PL20_NOKI_HOP = 3 };
/* The standing punches are numbers 3-5 of set 7; the jumps' diagonal attacks 3-5 of sets 11
   and 12 (the straight-up ones 0-2); the back heavy kick 5 of set 8. */
enum { PL20_STAND_P = 3, PL20_JUMP_DIAG = 3, PL20_STAND_BACK_HK = 5, PL20_STAND_MK = 4 };

/* Numbers of set 15. */
enum {
    PL20_TH_P = 0,
    PL20_TH_P_THROW = 1,
    PL20_TH_K = 2,
    PL20_TH_K_END = 3,
    PL20_TH_AIR = 4,
    PL20_TH_AIR_LAND = 5,
    PL20_TH_HELLCAT = 6,
    PL20_TH_HELP = 7, /* the main grabber's hold */
};

/* Numbers of set 19. */
enum { PL20_WIN_LOSE = 3 }; /* 0-2 the knock-out poses */

/* Numbers of set 20. */
enum {
    PL20_CMD_T_KICK = 0,
    PL20_CMD_T_KICK_LAND = 1,
    PL20_CMD_CLING = 2,
    PL20_CMD_SLIDE = 3,
    PL20_CMD_JUMP_OFF = 4,
    PL20_CMD_UPPER = 5,
    PL20_CMD_TAUNT = 6,
};

/* Numbers of set 21 (+ strength where two). */
enum {
    PL20_SP_DELTA = 0,
    PL20_SP_DELTA_DIVE = 2,
    PL20_SP_DELTA_HIT = 4,
    PL20_SP_DELTA_LAND = 6,
    PL20_SP_ROLL = 8,
    PL20_SP_ROLL_UP = 10,
    PL20_SP_ROLL_BOUNCE = 12,
    PL20_SP_ROLL_LAND = 14,
    PL20_SP_SAND = 16,
    PL20_SP_SPIKE = 18,      /* + the spike's row 0-2 */
    PL20_SP_SPIKE_LAND = 21, /* + the spike's row 0-2 */
    PL20_SP_HELLCAT = 24,
    PL20_SP_ROLL_PUNCH = 25,
    PL20_SP_ROLL_KICK = 26,
    PL20_SP_SNAPBACK = 27,
    PL20_SP_DELTA_AIR = 28,
};

/* Numbers of set 22. */
enum {
    PL20_HY_DANCING = 0,
    PL20_HY_DANCING_HIT = 1,
    PL20_HY_DANCING_MISS = 2,
    PL20_HY_DANCING_LAND = 3,
    PL20_HY_HELP = 4,
    PL20_HY_HELP_HOLD = 5,
    PL20_HY_HELP_LAST = 6,
    PL20_HY_SSAND = 10,
    PL20_HY_SSAND_END = 11,
};

/* Numbers of set 23. */
enum {
    PL20_OB_BALL = 0,
    PL20_OB_BALL_BOUND = 1,
    PL20_OB_BALL_STRUCK = 2,
    PL20_OB_PILLAR = 3,
    PL20_OB_GRAB_FLY = 4,
    PL20_OB_GRAB_IN = 5,    /* + companion variant - 1 */
    PL20_OB_GRAB_LAND = 8,  /* the main grabber */
    PL20_OB_GRAB_HOLD = 10, /* + companion variant - 1 */
    PL20_OB_GRAB_OUT = 13,  /* the main grabber */
    PL20_OB_GRAB_EXIT = 14, /* + companion variant - 1 */
    PL20_OB_WAVE = 20,      /* + index: the first row and the lead */
    PL20_OB_WAVE2 = 41,     /* + index: the second row */
    PL20_OB_PROP = 62,      /* + sub-variant: the win prop falling */
    PL20_OB_PROP_LAND = 66, /* + sub-variant */
};

/* Effect animations of set 27. */
enum {
    PL20_EF_ROLL = 0,
    PL20_EF_SPIKE = 1, /* then the numbers the spike's frame markers name */
    PL20_EF_PIECE = 7,
    PL20_EF_CLOUD = 8,
    PL20_EF_CLOUD_END = 9,
};

/* Attack records. */
enum {
    PL20_ATCK_STAND_MK = 22,
    PL20_ATCK_BACK_HK = 23,
    PL20_ATCK_HP2 = 26, /* 26 on flag 1, 27 on flag 2 */
    PL20_ATCK_BACK_HK2 = 28,
    PL20_ATCK_JUMP_MP2 = 29,
    PL20_ATCK_THROW_P = 32,
    PL20_ATCK_THROW_P_HIT = 33, /* 33 an odd flag, 34 an even one */
    PL20_ATCK_THROW_K = 35,
    PL20_ATCK_THROW_AIR = 36,
    PL20_ATCK_HELLCAT = 37,
    PL20_ATCK_HELLCAT_HIT = 38,
    PL20_ATCK_HELP_HIT = 39,
    PL20_ATCK_HELP_THROW = 40,
    PL20_ATCK_DELTA = 48,     /* 48-55: rise, re-arm, dive, after the dive's hit by strength */
    PL20_ATCK_ROLL = 56,      /* + strength */
    PL20_ATCK_ROLL_UP = 58,   /* + strength */
    PL20_ATCK_ROLL_RISE = 60, /* + strength */
    PL20_ATCK_ROLL_PUNCH = 62,
    PL20_ATCK_ROLL_KICK = 64,
    PL20_ATCK_PILLAR = 66,
    PL20_ATCK_SPIKE = 68,
    PL20_ATCK_T_KICK = 70,
    PL20_ATCK_SNAPBACK = 71,
    PL20_ATCK_UPPER = 72,
    PL20_ATCK_DANCING = 73, /* + the frame parameter: the schedule; 77 + it the jump's */
    PL20_ATCK_DANCING_JUMP = 77,
    PL20_ATCK_HELP = 80,
    PL20_ATCK_SSAND = 82,
    PL20_ATCK_WAVE = 83,
    PL20_ATCK_DELTA_AIR = 84, /* 84-91 as the ground's 48-55 */
    PL20_ATCK_SAND = 92,      /* + strength */
    PL20_ATCK_WAVE_LAST = 94,
};
