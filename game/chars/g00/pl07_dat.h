/* Character 0x07's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms and the frame bytes it acts on. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl07Set {
    PL07_SET_JUMP = 1, /* 1 the hypers' falls, 3 the dive's landing, 4 a landing, 9 combo */
    PL07_SET_STAND_P = 7,
    PL07_SET_STAND_K = 8,
    PL07_SET_CROUCH_P = 9,
    PL07_SET_CROUCH_K = 10,
    PL07_SET_JUMP_P = 11,
    PL07_SET_JUMP_K = 12,
    PL07_SET_THROW = 15,
    PL07_SET_APPEAR = 18,
    PL07_SET_WIN = 19,
    PL07_SET_CMD = 20,   /* 0 the taunt, 1 the launcher */
    PL07_SET_SPEC = 21,  /* special moves, the tag-in kick, the snapback */
    PL07_SET_HYPER = 22, /* hyper combos */
    PL07_SET_SHOT = 23,  /* the claw shots' animations */
    PL07_SET_EFFECT = 27,
};

enum {
    PL07_JUMP_FALL = 1,
    PL07_JUMP_DIVE_LAND = 3,
    PL07_JUMP_LAND = 4,
    PL07_JUMP_COMBO = 9,
    PL07_NML_SECOND = 4, /* sets 7, 8 and 11: the follow-up */
    PL07_NML_SLIDE = 5,  /* set 9 */
    PL07_NML_DIVE = 5,   /* set 12 */
};

/* Numbers of set 15: by kind the hold, then the final animation. */
enum {
    PL07_TH_P = 0,
    PL07_TH_P_END = 1,
    PL07_TH_K = 2,
    PL07_TH_K_END = 3,
    PL07_TH_AIR = 4,
    PL07_TH_AIR_END = 5,
};

/* Numbers of set 20. */
enum { PL07_CMD_TAUNT = 0, PL07_CMD_UPPER = 1 };

/* Numbers of set 21. */
enum {
    PL07_SP_TORNADO = 0, /* 1 and 2 the rises, 3 the last, 4 the fall, 5 + sw_lv the landing */
    PL07_SP_TORNADO_LAST = 3,
    PL07_SP_TORNADO_FALL = 4,
    PL07_SP_TORNADO_LAND = 5,
    PL07_SP_DRILL = 8,      /* on the ground; 9 in the air */
    PL07_SP_DRILL_FLY = 10, /* + 2n: up, diagonal up, level, diagonal down, down; + 1 the end */
    PL07_SP_DRILL_HIT = 19,
    PL07_SP_DRILL_WALL = 20,
    PL07_SP_DRILL_LAND = 21,
    PL07_SP_BARRAGE = 22,       /* + sw_lv */
    PL07_SP_BARRAGE_SWING = 25, /* + sw_lv, + 3 the other claw */
    PL07_SP_BARRAGE_END = 31,   /* + sw_lv */
    PL07_SP_T_KICK = 34,
    PL07_SP_T_KICK_LAND = 35,
    PL07_SP_SLASH = 36, /* + sw_lv */
    PL07_SP_SLASH_DASH = 39,
    PL07_SP_SLASH_STOP = 40,
    PL07_SP_SLASH_END = 41, /* + sw_lv */
    PL07_SP_SNAPBACK = 44,
};

/* Numbers of set 22. */
enum {
    PL07_HY_DRAVIK = 0,
    PL07_HY_DRAVIK_CATCH = 1,
    PL07_HY_DRAVIK_FLOAT = 2,
    PL07_HY_DRAVIK_END = 3,
    PL07_HY_DRAVIK_GUARD = 4,
    PL07_HY_BARRAGE = 5, /* 6 a team or combined hyper */
    PL07_HY_BARRAGE_SWING = 7,
    PL07_HY_BARRAGE_END = 10,
    PL07_HY_FATAL = 11, /* 12 in the air */
    PL07_HY_FATAL_SLASH = 13,
    PL07_HY_CHARGE = 14,
};

/* Numbers of set 23: the flurry swings 2-9, the last slashes 0-1, the leaping slash 14 and
   its parts 16-19. */
enum {
    PL07_SH_LAST = 0,
    PL07_SH_SWING = 2,
    PL07_SH_FATAL = 14,
    PL07_SH_FATAL_PART = 16,
};

/* The attack records the moves arm (0-19 the normals, 18 the slide, 19 the dive kick). */
enum {
    PL07_ATCK_SLIDE = 18,
    PL07_ATCK_DIVE = 19,
    PL07_ATCK_UPPER = 20,
    PL07_ATCK_MK2 = 27,
    PL07_ATCK_MP2 = 28,
    PL07_ATCK_JMP2 = 29,
    PL07_ATCK_THROW_P = 32,
    PL07_ATCK_HOLD_P = 33,
    PL07_ATCK_THROW_K = 34,
    PL07_ATCK_SLAM = 35,
    PL07_ATCK_HOLD_K = 36,
    PL07_ATCK_THROW_AIR = 37,
    PL07_ATCK_HOLD_AIR = 38,
    PL07_ATCK_DRAVIK = 48,
    PL07_ATCK_DRAVIK_LAST = 58,
    PL07_ATCK_SWING = 59, /* + side + 2 x sw_lv */
    PL07_ATCK_BARRAGE_X = 65,
    PL07_ATCK_BARRAGE_X_END = 67,
    PL07_ATCK_FATAL = 68,
    PL07_ATCK_T_KICK = 74,
    PL07_ATCK_TORNADO = 75, /* the last; 76 + 2 x sw_lv the first */
    PL07_ATCK_DRILL = 82,   /* + the direction */
    PL07_ATCK_SLASH = 90,   /* + sw_lv */
    PL07_ATCK_CHARGE = 96,
    PL07_ATCK_FINISH = 97,
    PL07_ATCK_BARRAGE_X_TEAM = 98,
    PL07_ATCK_SNAPBACK = 99,
    PL07_ATCK_LAST = 99,
};
