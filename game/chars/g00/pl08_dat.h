/* Character 0x08's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms and the frame bytes it acts on. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl08Set {
    PL08_SET_JUMP = 1, /* 2 the back hop (from frame 1), 9 the fall */
    PL08_SET_DASH = 2, /* 2 and 3 the dashes' stops */
    PL08_SET_STAND_P = 7,
    PL08_SET_STAND_K = 8, /* 3-6 the heavy kick's back and forward forms */
    PL08_SET_CROUCH_P = 9,
    PL08_SET_CROUCH_K = 10,
    PL08_SET_JUMP_P = 11,
    PL08_SET_JUMP_K = 12, /* 5 the heavy kick with up held */
    PL08_SET_THROW = 15,
    PL08_SET_APPEAR = 18,
    PL08_SET_WIN = 19,
    PL08_SET_CMD = 20,  /* tag-in kick, taunt, launcher */
    PL08_SET_SPEC = 21, /* special moves, hypers and the objects */
    PL08_SET_EF = 27,   /* the afterimage (effect set) */
};

enum { PL08_JUMP_HOP = 2, PL08_JUMP_FALL = 9 };
enum { PL08_DASH_STOP = 2, PL08_NOKI_STOP = 3 };

/* Numbers of set 8 beyond the plain kicks. */
enum {
    PL08_SK_BACK_LAND = 3,
    PL08_SK_FWD = 4,
    PL08_SK_BACK = 5,
    PL08_SK_BACK_DASH = 6,
};
enum { PL08_JK_UP = 5 };

/* Numbers of set 15. */
enum { PL08_TH_P = 0, PL08_TH_K = 2 };

/* Numbers of set 20. */
enum {
    PL08_CMD_T_KICK = 3,
    PL08_CMD_T_KICK_LAND = 4,
    PL08_CMD_TAUNT = 5,
    PL08_CMD_UPPER = 8,
};

/* Numbers of set 21. */
enum {
    PL08_SP_BLAST = 0,
    PL08_SP_BLAST_AIR = 1,
    PL08_SP_SHOT = 2,     /* + the shot's kind 0-5 */
    PL08_SP_SHOT_END = 8, /* 8-10 the shot's ends */
    PL08_SP_SPIN = 11,    /* 11-13 the spin and its follow-ups */
    PL08_SP_LAND = 14,
    PL08_SP_BUTTERFLY = 15,
    PL08_SP_BUTTERFLY_END = 16,
    PL08_SP_HOMING_LAST = 17, /* 17-22 the homing shot, 16 direction frames each */
    PL08_SP_HOMING = 22,
    PL08_SP_THRUST_DASH = 23, /* 23-30 the thrust's dashes by direction */
    PL08_SP_THRUST_AIR = 31,
    PL08_SP_THRUST = 32,
    PL08_SP_THRUST_AGAIN = 33,
    PL08_SP_NIN_DASH = 34, /* 34-41 the vanish dash by direction */
    PL08_SP_VANISH = 43,
    PL08_SP_APPEAR = 44,
    PL08_SP_COPY = 45,
    PL08_SP_MAELSTROM = 46,
    PL08_SP_LEAP = 47,
    PL08_SP_SNAPBACK = 51,
};
enum { PL08_HOMING_DIRS = 16 };

/* The attack records the moves arm (0-21 the normals). */
enum {
    PL08_ATCK_SK_BACK = 19,
    PL08_ATCK_SK_FWD = 20,
    PL08_ATCK_JK_HEAVY = 21,
    PL08_ATCK_JK_UP = 18,
    PL08_ATCK_THROW_P = 32,
    PL08_ATCK_THROW_K = 33,
    PL08_ATCK_THROW_3 = 34,
    PL08_ATCK_BUTTERFLY = 48,
    PL08_ATCK_TAUNT = 49,
    PL08_ATCK_THRUST = 54, /* 50-57 by direction */
    PL08_ATCK_BLAST = 59,  /* 59 light, 60 heavy */
    PL08_ATCK_BLAST_AIR = 61,
    PL08_ATCK_BLAST_AIR_H = 63,
    PL08_ATCK_SPIN = 64, /* 64-69 by the spin's table */
    PL08_ATCK_NIN = 70,  /* 70-77 by direction */
    PL08_ATCK_MAELSTROM = 78,
    PL08_ATCK_MAELSTROM_LAST = 79,
    PL08_ATCK_LEAP = 80,
    PL08_ATCK_T_KICK = 81,
    PL08_ATCK_SNAPBACK = 82,
    PL08_ATCK_UPPER = 83,
    PL08_ATCK_BLAST_TEAM = 85,
    PL08_ATCK_SPIN_TEAM = 86,
    PL08_ATCK_SPIN_TEAM2 = 87,
    PL08_ATCK_HOMING_ODD = 88,
    PL08_ATCK_LAST = 88,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 0 the snapback's cue, byte 1 the
   action flag (bit 7 a second signal). */
enum {
    PL08_FRAME_STEP = 0,
    PL08_FRAME_FLAG = 1,
};
