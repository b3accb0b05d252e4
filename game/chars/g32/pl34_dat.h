/* Character 0x34's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl34Set {
    PL34_SET_JUMP = 1, /* 3 the landing */
    PL34_SET_DASH = 2, /* 2 the run's stop, 3 the back dash's */
    PL34_SET_STAND_P = 7,
    PL34_SET_STAND_K = 8,
    PL34_SET_CROUCH_P = 9,
    PL34_SET_CROUCH_K = 10,
    PL34_SET_JUMP_P = 11,
    PL34_SET_JUMP_K = 12,
    PL34_SET_WIN = 19,
    PL34_SET_CMD = 20,   /* the launcher, the tag-in kick's landing */
    PL34_SET_SPEC = 21,  /* specials, their objects, the snapback, the taunt */
    PL34_SET_HYPER = 22, /* hyper combos */
    PL34_SET_EFFECT = 23,
    PL34_SET_FLY = 26, /* the flight's take-off, the entrance's fall */
};

enum { PL34_JUMP_LAND = 3, PL34_DASH_STOP = 2, PL34_NOKI_STOP = 3 };
enum { PL34_WIN = 0, PL34_LOSE = 1 };
enum { PL34_CMD_UPPER = 0, PL34_CMD_T_KICK_LAND = 1 };
enum { PL34_FLY_UP = 0, PL34_FLY_APPEAR = 6 };
/* The heavy punches' beam phase ends with number 3 of their sets. */
enum { PL34_BEAM_END = 3 };

/* Numbers of set 21. The arm overlay's pairs (fist out, fist back) by kind: 6/7, 2/3, 10/11,
   18/19, 16/17, 20/21; the fists 9, 5, 13 and their links 8, 4, 12. */
enum {
    PL34_SP_ROCKET = 0,
    PL34_SP_ROCKET_BACK = 1,
    PL34_SP_LINK1 = 4,
    PL34_SP_FIST1 = 5,
    PL34_SP_LINK0 = 8,
    PL34_SP_FIST0 = 9,
    PL34_SP_LINK2 = 12,
    PL34_SP_FIST2 = 13,
    PL34_SP_J_ROCKET = 14,
    PL34_SP_J_ROCKET_BACK = 15,
    PL34_SP_FORCE = 22,
    PL34_SP_DRONE = 23,
    PL34_SP_DRONE_FIRE = 24,
    PL34_SP_DRONE_END = 25,
    PL34_SP_BOMB = 26,
    PL34_SP_SNAPBACK = 27,
    PL34_SP_T_KICK = 29,
    PL34_SP_TAUNT = 30,
};

/* Numbers of set 22. */
enum {
    PL34_HY_PLASMA = 0,
    PL34_HY_PLASMA_FIRE = 1,
    PL34_HY_PLASMA_END = 2,
    PL34_HY_HFORCE = 3,
    PL34_HY_HFORCE_END = 4,
    PL34_HY_HDRIVE = 5,
    PL34_HY_HDRIVE_RUSH = 6,
    PL34_HY_HDRIVE_FALL = 7,
    PL34_HY_HDRIVE_LAND = 8,
};

/* Numbers of set 23. */
enum {
    PL34_EF_SEGMENT = 0,
    PL34_EF_PLASMA = 1,
    PL34_EF_PLASMA_END = 2,
    PL34_EF_HYPER = 3,
};

/* Attack records. */
enum {
    PL34_ATCK_SEGMENT = 2,
    PL34_ATCK_STAND_P2 = 19,
    PL34_ATCK_CROUCH_P2 = 20,
    PL34_ATCK_RELEASE = 32,
    PL34_ATCK_DRONE = 33,
    PL34_ATCK_BOMB = 34,
    PL34_ATCK_PLASMA_PL = 46,
    PL34_ATCK_ROCKET = 48, /* the rocket's second start; the fists 46-51 */
    PL34_ATCK_SNAPBACK = 52,
    PL34_ATCK_UPPER = 53,
    PL34_ATCK_T_KICK = 54,
    PL34_ATCK_PLASMA = 55,
    PL34_ATCK_HFORCE = 57,
    PL34_ATCK_HDRIVE = 58,
    PL34_ATCK_HDRIVE_END = 59,
};
