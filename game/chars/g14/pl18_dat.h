/* Boss form 0x18's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays, the attack
   records they arm and the frame bytes they read. Every name here is a number of the data;
   the meanings of the bytes are the move file's. Form 0x19 plays the same normal and jump
   attacks (sets 7-12, attacks 0-17) from its own data. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl18Set {
    PL18_SET_STAND_P = 7,
    PL18_SET_STAND_K = 8,
    PL18_SET_CROUCH_P = 9,
    PL18_SET_CROUCH_K = 10,
    PL18_SET_JUMP_P = 11,
    PL18_SET_JUMP_K = 12,
    PL18_SET_APPEAR = 18,
    PL18_SET_WIN = 19,
    PL18_SET_CMD = 20,    /* the tag-in kick */
    PL18_SET_SPEC = 21,   /* special moves and hypers */
    PL18_SET_SHOT = 23,   /* the shots */
    PL18_SET_BEAM = 25,   /* the pillar beam's segments: stage x 3 + mode */
    PL18_SET_EFFECT = 27, /* the effect objects */
};

/* Numbers of set 20. */
enum { PL18_CMD_T_KICK = 0, PL18_CMD_T_KICK_LAND = 1 };

/* Numbers of set 21. */
enum {
    PL18_SP_PUNCH = 0,
    PL18_SP_THUNDER = 1,
    PL18_SP_BALL = 2,
    PL18_SP_PILLAR = 3,
    PL18_SP_PILLAR_END = 4,
    PL18_SP_CHANGE = 5,
    PL18_SP_SWEEP = 6,
    PL18_SP_RUSH = 7,
    PL18_SP_RUSH_END = 8,
};

/* Numbers of set 23. */
enum {
    PL18_SH_FIST = 0,
    PL18_SH_BOLT = 1,
    PL18_SH_FLASH = 2,
    PL18_SH_BALL = 3,
    PL18_SH_SPARK = 4, /* + the spark's kind 0-2 */
    PL18_SH_MARK = 7,
};

/* The beam's stages: 0-6. */
enum { PL18_BEAM_STAGES = 7 };

/* Numbers of set 27 (effect frames). The entrance's pieces play 16-41. */
enum {
    PL18_EF_BALL = 0,
    PL18_EF_IDLE = 1, /* 1-3 */
    PL18_EF_SWEEP = 4,
    PL18_EF_T3 = 5,
    PL18_EF_RUSH = 6,
    PL18_EF_RUSH_FRAME = 7,
    PL18_EF_CHANGE = 9,
    PL18_EF_PILLAR = 10, /* 10-13 */
    PL18_EF_T9 = 14,
    PL18_EF_PIECE = 16, /* 16-41 */
    PL18_EF_MARK = 42,
    PL18_EF_T16 = 43,
    PL18_EF_PUNCH = 44,
    PL18_EF_PUNCH_PART = 45,
    PL18_EF_MARK2 = 47,
    PL18_EF_PILLAR_FRAME = 48,
};

/* Attack records. */
enum {
    PL18_ATCK_T_KICK = 48, /* the fist's too */
    PL18_ATCK_THUNDER = 49,
    PL18_ATCK_BALL = 50,
    PL18_ATCK_SWEEP = 51,
    PL18_ATCK_RUSH = 52,
    PL18_ATCK_PILLAR = 53, /* the beam's segments */
    PL18_ATCK_BEAM_4TH = 54,
    PL18_ATCK_SPARK = 55, /* + the spark's kind */
    PL18_ATCK_RUSH_LAST = 58,
    PL18_ATCK_PUNCH = 59,
    PL18_ATCK_MARK = 60,
    PL18_ATCK_RUSH_EVEN = 61,
};

/* Frame bytes beside the action flag: the second flag is byte 9 (frame.shadow); the frame's
   x step is bytes 14-15 as a little-endian s16 in design units, added to x for a fighter of
   display facing 0 (facing -x) and subtracted for facing 1, so that a step forward is
   negative. */
enum { PL18_FRAME_FLAG2 = 9, PL18_FRAME_STEP = 14 };
