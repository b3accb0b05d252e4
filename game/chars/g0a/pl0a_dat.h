/* Character 0x0A's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms and the frame bytes it acts on. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; 27 and 28 are effect sets. */
enum Pl0aSet {
    PL0A_SET_STAND = 0, /* 1, 8 and 9 carry overlay numbers from 64; 10 and 11 the idles */
    PL0A_SET_JUMP = 1,  /* 3 a landing, 9 the fall */
    PL0A_SET_DASH = 2,  /* 2 the dash's stop, 3 the back dash's */
    PL0A_SET_STAND_P = 7,
    PL0A_SET_STAND_K = 8,
    PL0A_SET_CROUCH_P = 9,
    PL0A_SET_CROUCH_K = 10,
    PL0A_SET_JUMP_P = 11,
    PL0A_SET_JUMP_K = 12, /* 5 the diving kick */
    PL0A_SET_THROW = 15,
    PL0A_SET_APPEAR = 18,
    PL0A_SET_WIN = 19,
    PL0A_SET_CMD = 20,   /* tag-in kick, taunt, launcher */
    PL0A_SET_SPEC = 21,  /* special moves */
    PL0A_SET_HYPER = 22, /* the drain hyper, the team hyper, the snapback */
    PL0A_SET_SHOT = 23,
    PL0A_SET_EF = 27,    /* effect set: the overlays 1-31 and the landing puffs 26, 27 */
    PL0A_SET_IMAGE = 28, /* effect set: the after-images' own looks 0-15 */
};

/* Numbers of set 0. */
enum {
    PL0A_ST_WAIT = 0,
    PL0A_ST_OVL = 1, /* 8 and 9 too: standing frames whose overlay number is 64 or more */
    PL0A_ST_OVL_8 = 8,
    PL0A_ST_OVL_9 = 9,
    PL0A_ST_IDLE_10 = 10,
    PL0A_ST_IDLE_11 = 11,
};
enum { PL0A_OVL_BASE = 64 };
enum { PL0A_JUMP_LAND = 3, PL0A_JUMP_FALL = 9 };
enum { PL0A_DASH_STOP = 2, PL0A_NOKI_STOP = 3 };
enum { PL0A_J_DIVE = 5 };

/* Numbers of set 15. */
enum {
    PL0A_TH_DRAIN = 0,
    PL0A_TH_DROP = 1,
    PL0A_TH_LAND = 2,
    PL0A_TH_NML = 7,
    PL0A_TH_NML_FALL = 8,
};

/* Numbers of set 18 and 19. */
enum { PL0A_AP_FLY = 0, PL0A_AP_LAND = 1 };
enum { PL0A_WIN_JUMP = 3, PL0A_WIN_LAND = 4, PL0A_WIN_OTHER = 9 };

/* Numbers of set 20. */
enum {
    PL0A_CMD_T_KICK = 0,
    PL0A_CMD_T_KICK_LAND = 1,
    PL0A_CMD_TAUNT = 22,
    PL0A_CMD_UPPER = 23,
};

/* Numbers of set 21. */
enum {
    PL0A_SP_REPEAT = 0,      /* 2 heavy */
    PL0A_SP_REPEAT_LAND = 3, /* 4 heavy */
    PL0A_SP_RISE_REP = 7,    /* + the step byte: the rising uppercut's repeats */
    PL0A_SP_RISE_END = 9,    /* 11 heavy */
    PL0A_SP_DRAIN = 22,
    PL0A_SP_DRAIN_END = 23,
    PL0A_SP_DIVE = 44, /* 45 the turn, 46 the dive, 47 the landing */
    PL0A_SP_DIVE_TURN = 45,
    PL0A_SP_DIVE_DIVE = 46,
    PL0A_SP_DIVE_LAND = 47,
    PL0A_SP_RISING = 50, /* 52 heavy */
};

/* Numbers of set 22. */
enum {
    PL0A_HY_SUGAH = 0,
    PL0A_HY_DASH = 1,
    PL0A_HY_MISS = 2,
    PL0A_HY_CATCH = 3,
    PL0A_HY_RISE = 4,
    PL0A_HY_TEAM = 6,
    PL0A_HY_TEAM_END = 7,
    PL0A_HY_SNAPBACK = 9,
};

/* Numbers of effect set 27. */
enum { PL0A_EF_OVL_LAST = 31, PL0A_EF_LAND = 26 /* 27: the landing's second puff */ };

/* The attack records the moves arm (0-17 the normals). */
enum {
    PL0A_ATCK_DRAIN = 32,
    PL0A_ATCK_THROW = 34,
    PL0A_ATCK_SUGAH = 36,
    PL0A_ATCK_DIVE = 48, /* also the tag-in kick */
    PL0A_ATCK_SHOT = 107,
    PL0A_ATCK_SNAPBACK = 119,
    PL0A_ATCK_UPPER = 120,
    PL0A_ATCK_LAST = 120,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 0 the step byte, byte 1 the action
   flag, byte 11 a new attack number, byte 17 the overlay number. */
enum {
    PL0A_FRAME_STEP = 0,
    PL0A_FRAME_FLAG = 1,
    PL0A_FRAME_TRIGGER = 11,
    PL0A_FRAME_OVL = 17,
};
