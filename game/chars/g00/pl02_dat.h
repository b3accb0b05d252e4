/* Character 0x02's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays, the
   attack records it arms and the frame bytes it acts on. Every name here is a number of the
   data; the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 and 24 are the engine's (standing, jumps and landings,
   dashes, crouching, turning, damage, throws, being thrown, team changes). */
enum Pl02Set {
    PL02_SET_JUMP = 1,   /* the engine's; the air grab's missed fall (9) and landing (3) */
    PL02_SET_DASH = 2,   /* 0 dash, 1 hop, 2 the dash's stop, 3 the hop's landing */
    PL02_SET_THROW = 15, /* 0-3 by throw kind, 4 the air kick throw's slam */
    PL02_SET_APPEAR = 18,
    PL02_SET_WIN = 19,
    PL02_SET_CMD = 20,   /* tag-in kick, kick waves, launcher, taunt, the air grab's bounce */
    PL02_SET_SPEC = 21,  /* the charge shot's throw, the somersaults, the snapback */
    PL02_SET_HYPER = 22, /* the rush, the whirlwind, the air grab */
    PL02_SET_OBJ = 23,   /* the shot, its burst, the after-image, whirlwind, launch flash */
};

/* Normal attacks: set, then the numbers below. */
enum {
    PL02_SET_STAND_P = 7,
    PL02_SET_STAND_K = 8,
    PL02_SET_CROUCH_P = 9,
    PL02_SET_CROUCH_K = 10,
    PL02_SET_JUMP_P = 11,
    PL02_SET_JUMP_K = 12,
};
/* Numbers of set 7. */
enum {
    PL02_SP_NEAR_LP = 0,
    PL02_SP_HP = 2,
    PL02_SP_FAR_LP = 3,
    PL02_SP_MP = 4,
    PL02_SP_BACK_HP = 5,
    PL02_SP_FWD_HP = 6
};
/* Numbers of set 8. */
enum {
    PL02_SK_NEAR_LK = 0,
    PL02_SK_NEAR_HK = 2,
    PL02_SK_FAR_LK = 3,
    PL02_SK_MK = 4,
    PL02_SK_FAR_HK = 5,
    PL02_SK_SLIDE = 6, /* back heavy kick */
    PL02_SK_FWD_HK = 7,
    PL02_SK_HOP = 8, /* back light kick */
    PL02_SK_HOP_LAND = 9,
};
/* Numbers of sets 11 and 12 with up held. */
enum { PL02_JP_UP_HP = 5, PL02_JK_LK = 3, PL02_JK_UP_LK = 0, PL02_JK_UP_MK = 4, PL02_JK_UP_HK = 5 };

/* Numbers of set 1. */
enum { PL02_JUMP_LAND = 3, PL02_JUMP_FALL = 9 };
/* Numbers of set 15 past the four throw kinds. */
enum { PL02_THROW_SLAM = 4 };

/* Numbers of set 20. */
enum {
    PL02_CMD_T_KICK = 0,
    PL02_CMD_T_KICK_LAND = 1,
    PL02_CMD_WAVE = 2,        /* the kick wave (the somersaults', the air grab's finish) */
    PL02_CMD_WAVE_STRIKE = 3, /* the rush's kick wave */
    PL02_CMD_UPPER = 4,
    PL02_CMD_TAUNT = 5,
    PL02_CMD_BOUNCE = 6, /* the air grab guarded: the bounce back */
    PL02_CMD_BOUNCE_LAND = 7,
};

/* Numbers of set 21. */
enum {
    PL02_SPC_SONIC = 0, /* + sw_lv */
    PL02_SPC_SMR = 2,   /* + sw_lv */
    PL02_SPC_SMR_LAND = 4,
    PL02_SPC_SNAPBACK = 5,
    PL02_SPC_JSMR = 6,    /* + sw_lv */
    PL02_SPC_CF_KICK = 7, /* the air grab's finishing kick (the heavy air somersault's) */
    PL02_SPC_CF_FALL = 8,
};

/* Numbers of set 22. */
enum {
    PL02_HY_HURRICANE = 0,
    PL02_HY_STRIKE = 1, /* the rush's first segment */
    PL02_HY_STRIKE2 = 2,
    PL02_HY_STRIKE_UP = 3,
    PL02_HY_STRIKE_FALL = 4,
    PL02_HY_STRIKE_LAND = 5,
    PL02_HY_CF = 6,
    PL02_HY_CF_HOLD = 7,
    PL02_HY_HURRICANE_KEEP = 9,
    PL02_HY_HURRICANE_END = 10,
};

/* Numbers of set 23: the objects. */
enum {
    PL02_OBJ_SHOT = 0, /* + sw_lv */
    PL02_OBJ_BURST = 2,
    PL02_OBJ_AFTER = 3,
    PL02_OBJ_WHIRL = 4,
    PL02_OBJ_WHIRL_PART = 5,
    PL02_OBJ_FLASH = 6,
};

/* The attack records the moves and objects arm. */
enum {
    PL02_ATCK_CROUCH_HK2 = 25, /* the crouching heavy kick's second hit */
    PL02_ATCK_UPPER = 22,
    PL02_ATCK_THROW_K = 32, /* the victim's records at the releases */
    PL02_ATCK_THROW_P = 33,
    PL02_ATCK_THROW_AIR_K = 34,
    PL02_ATCK_THROW_AIR_P = 35,
    PL02_ATCK_THROW_SLAM = 36,
    PL02_ATCK_SONIC = 48, /* the move, and the shot + sw_lv */
    PL02_ATCK_SMR_H = 50,
    PL02_ATCK_SMR_L = 51,
    PL02_ATCK_STRIKE = 53,
    PL02_ATCK_STRIKE_UP = 54,
    PL02_ATCK_T_KICK = 55,
    PL02_ATCK_WAVE_L = 56,
    PL02_ATCK_WAVE_H = 57,
    PL02_ATCK_WAVE_STRIKE = 58,
    PL02_ATCK_WHIRL_4TH = 59, /* the whirlwind's every fourth re-hit */
    PL02_ATCK_WHIRL = 60,
    PL02_ATCK_SMR_VC = 61,
    PL02_ATCK_WAVE_VC = 63,
    PL02_ATCK_SNAPBACK = 64,
    PL02_ATCK_WHIRL_LAST = 65,
    PL02_ATCK_CF = 72,
    PL02_ATCK_CF_KICK = 78,
    PL02_ATCK_WHIRL_HIT = 80,
    PL02_ATCK_MAX = 80,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 0 a release (the charge shot,
   the after-image and kick wave of the somersaults); byte 1 the action flag; byte 11 a
   trigger (the rush's kick waves, the air grab's attack numbers); byte 16 the throw
   position; byte 17 marks: bit 0 the rush's steps and leap, bit 7 holds the rush's rise,
   and the after-image's markers. */
enum {
    PL02_FRAME_RELEASE = 0,
    PL02_FRAME_FLAG = 1,
    PL02_FRAME_TRIGGER = 11,
    PL02_FRAME_MARK = 17,
};
