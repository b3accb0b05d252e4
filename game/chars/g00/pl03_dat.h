/* Character 0x03's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move and object
   plays, the attack records they arm and the frame bytes they act on. Every name here is a
   number of the data; the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6, 13, 14, 16, 17 and 24 are the engine's. */
enum Pl03Set {
    PL03_SET_JUMP = 1,    /* 9 a fall, 3 and 5 landings, 2 the air throw's leap */
    PL03_SET_DASH = 2,    /* 2 and 3 the dashes' stops, 4 the air dash's start, 5-7 its rows */
    PL03_SET_STAND_P = 7, /* the normal attacks, numbers by strength */
    PL03_SET_STAND_K = 8,
    PL03_SET_CROUCH_P = 9,
    PL03_SET_CROUCH_K = 10,
    PL03_SET_JUMP_P = 11,
    PL03_SET_JUMP_K = 12,
    PL03_SET_THROW = 15,
    PL03_SET_APPEAR = 18,
    PL03_SET_WIN = 19,
    PL03_SET_CMD = 20,   /* the tag-in kick, the taunt and its figure, the launcher */
    PL03_SET_SPEC = 21,  /* special moves, the soul fists, the snapback */
    PL03_SET_HYPER = 22, /* hyper combos and their shots */
    PL03_SET_EF = 27,    /* effect animations (8-byte frames): the bats and the flashes */
};

/* Numbers the normal attacks play beyond strength 0-2. */
enum {
    PL03_STAND_K_HOP = 3, /* the forward heavy kick: start, 4 the hop, 5 its landing */
    PL03_STAND_K_HOP_AIR = 4,
    PL03_STAND_K_HOP_LAND = 5,
    PL03_CROUCH_P_BACK = 3, /* the crouching heavy punch with back held */
    PL03_JUMP_K_SHELL = 4,  /* the shell kick */
    PL03_JUMP_K_DIVE = 5,   /* the dive kick */
    PL03_JUMP_FALL = 9,
    PL03_JUMP_LAND = 3,
    PL03_JUMP_LEAP = 2,
    PL03_JUMP_LAND2 = 5,
    PL03_DASH_STOP = 2,
    PL03_NOKI_STOP = 3,
    PL03_AIR_DASH = 4, /* 5 + the lever's row */
};

/* Numbers of set 15. */
enum {
    PL03_THROW_P = 0,
    PL03_THROW_VECTOR = 1, /* the vector grab's hold; 2 its fly-off, 3 its landing, 4 the leave */
    PL03_THROW_VECTOR_FLY = 2,
    PL03_THROW_VECTOR_LAND = 3,
    PL03_THROW_VECTOR_LEAVE = 4,
    PL03_THROW_CHAIN = 6, /* the chain's holding bat */
    PL03_THROW_K = 7,
    PL03_THROW_AIR = 8, /* 9 its slam */
    PL03_THROW_AIR_SLAM = 9,
};

/* Numbers of set 18: the entrance 0-2, its figure 3-5. */
enum { PL03_APPEAR_FIG = 3 };
/* Numbers of set 19: poses 0-5, the win figure 6, won on time 7, lost 8. */
enum { PL03_WIN_FIG = 6, PL03_WIN_TIME = 7, PL03_WIN_LOSE = 8 };

/* Numbers of set 20. */
enum {
    PL03_CMD_T_KICK = 0,
    PL03_CMD_T_KICK_LAND = 1,
    PL03_CMD_K_MISS = 2, /* the kick throw whose chain let go */
    PL03_CMD_LINK = 3,   /* a bat of the chain */
    PL03_CMD_TAUNT = 5,
    PL03_CMD_TAUNT_FIG = 6, /* the taunt's figure: 7 its landing, 8 its leave */
    PL03_CMD_UPPER = 9,
};

/* Numbers of set 21. */
enum {
    PL03_SP_SOUL = 0,  /* + sw_lv */
    PL03_SP_JSOUL = 2, /* + sw_lv */
    PL03_SP_JSOUL_BACK = 4,
    PL03_SP_BLADE = 5,  /* + sw_lv */
    PL03_SP_JBLADE = 7, /* + sw_lv */
    PL03_SP_BLADE_FALL = 9,
    PL03_SP_BLADE_LAND = 10,
    PL03_SP_SOUL_SHOT = 11,  /* 12 its hit */
    PL03_SP_JSOUL_SHOT = 13, /* 14 its hit */
    PL03_SP_VECTOR = 15,     /* 16 its miss */
    PL03_SP_SNAPBACK = 17,
};

/* Numbers of set 22. */
enum {
    PL03_HY_ILL = 5, /* the ground illusion's start; 6 the rush */
    PL03_HY_ILL_RUSH = 6,
    PL03_HY_ILL_AIR_RUSH = 7,
    PL03_HY_IMAGE = 8, /* the image, 9 in the air */
    PL03_HY_ILL_MISS = 10,
    PL03_HY_ILL_BOUND = 11,
    PL03_HY_ILL_BOUND_LAND = 12,
    PL03_HY_ILL_RISE = 13,
    PL03_HY_ILL_AIR = 14,
    PL03_HY_ILL_GRAB = 15,
    PL03_HY_ILL_HITS = 16,
    PL03_HY_ILL_CATCH = 17,
    PL03_HY_ILL_DROP = 18,
    PL03_HY_ILL_FALL = 19,
    PL03_HY_ILL_LAND = 20,
    PL03_HY_ILL_AIR_GRAB = 21,
    PL03_HY_ILL_AIR_HITS = 22,
    PL03_HY_ILL_AIR_TURN = 23,
    PL03_HY_ILL_AIR_FINISH = 24,
    PL03_HY_SHOWER = 25, /* 26 the pose, 27 the firing, 28 the end */
    PL03_HY_SHOWER_POSE = 26,
    PL03_HY_SHOWER_SHOT = 27,
    PL03_HY_SHOWER_END = 28,
    PL03_HY_BEAM_HEAD = 29, /* 30 a segment, 31 the tail, 32-34 their vanish */
    PL03_HY_BEAM_SEG = 30,
    PL03_HY_BEAM_TAIL = 31,
    PL03_HY_BEAM_HEAD_OFF = 32,
    PL03_HY_BEAM_SEG_OFF = 33,
    PL03_HY_BEAM_TAIL_OFF = 34,
    PL03_HY_SMALL_HEAD = 35, /* the small beams: 35-37, their vanish 38-40 */
    PL03_HY_SMALL_SEG = 36,
    PL03_HY_SMALL_TAIL = 37,
    PL03_HY_SMALL_HEAD_OFF = 38,
    PL03_HY_SMALL_SEG_OFF = 39,
    PL03_HY_SMALL_TAIL_OFF = 40,
    PL03_HY_SIL = 41, /* 42 the wait for the pillars, 43 the end */
    PL03_HY_SIL_KEEP = 42,
    PL03_HY_SIL_END = 43,
    PL03_HY_PILLAR = 44, /* 45 its rise, 46 its vanish */
    PL03_HY_PILLAR_RISE = 45,
    PL03_HY_PILLAR_OFF = 46,
};

/* Numbers of effect set 27. */
enum {
    PL03_EF_FLASH = 2, /* the illusion's flashes, 3 the second kind */
    PL03_EF_FLASH2 = 3,
    PL03_EF_RISE = 4, /* the rising bats, 4-7 */
    PL03_EF_BAT = 8,
    PL03_EF_GATHER = 9,
    PL03_EF_GUNNER = 10,
    PL03_EF_SOUL = 11,  /* + the bat's index */
    PL03_EF_JSOUL = 15, /* + the bat's index */
    PL03_EF_SHADOW = 19,
};

/* The attack records the moves and shots arm. */
enum {
    PL03_ATCK_CROUCH_LP2 = 27, /* the crouching light punch's second hit */
    PL03_ATCK_CROUCH_BACK = 28,
    PL03_ATCK_HOP = 19,
    PL03_ATCK_DIVE = 18,
    PL03_ATCK_SHELL = 23,   /* its re-hits 24 and 25 */
    PL03_ATCK_THROW_P = 32, /* the victims' records at the releases */
    PL03_ATCK_VECTOR = 33,
    PL03_ATCK_THROW_AIR = 34,
    PL03_ATCK_CHAIN = 35,
    PL03_ATCK_BLADE = 48,  /* + sw_lv; 49 a variable counter's; 49 + byte 11 the re-hits */
    PL03_ATCK_JBLADE = 52, /* + sw_lv */
    PL03_ATCK_UPPER = 54,
    PL03_ATCK_SOUL = 55,
    PL03_ATCK_JSOUL = 56,
    PL03_ATCK_T_KICK = 57,
    PL03_ATCK_SNAPBACK = 58,
    PL03_ATCK_ILLUSION = 59,
    PL03_ATCK_ILL_LAUNCH = 62, /* the flags that launch and drop the victim */
    PL03_ATCK_ILL_DROP = 63,
    PL03_ATCK_ILL_AIR_LAUNCH = 66,
    PL03_ATCK_ILL_AIR_DROP = 68,
    PL03_ATCK_SHOWER = 69, /* the head re-armed as 70 */
    PL03_ATCK_SHOWER_HEAD = 70,
    PL03_ATCK_SMALL = 71,
    PL03_ATCK_PILLAR = 72, /* + the pillar's number */
};

/* Frame bytes the moves and objects read (a CharFrame's offsets): byte 0 a step or cue,
   byte 1 the action flag (bit 7 a second signal; the hit phases of the illusion carry an
   attack number there), byte 11 a cue or attack number, byte 16 the throw position, byte 17
   a cue the bats and the win pose read. */
enum { PL03_FRAME_STEP = 0, PL03_FRAME_FLAG = 1, PL03_FRAME_TRIGGER = 11, PL03_FRAME_CUE = 17 };
