/* Character 0x14's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 3-6, 13-14, 16-17 and 24 are the engine's. */
enum Pl14Set {
    PL14_SET_STAND = 0, /* 2 the wall run */
    PL14_SET_JUMP = 1,  /* the entrance's landing */
    PL14_SET_DASH = 2,  /* the back dash's landing, the air dashes */
    PL14_SET_GUARD = 5, /* the engine's guards, which the companion mirrors (and 6) */
    PL14_SET_GUARD2 = 6,
    PL14_SET_STAND_P = 7, /* 3 the forward heavy punch */
    PL14_SET_STAND_K = 8,
    PL14_SET_CROUCH_P = 9,
    PL14_SET_CROUCH_K = 10,
    PL14_SET_JUMP_P = 11,
    PL14_SET_JUMP_K = 12,
    PL14_SET_THROW = 15,
    PL14_SET_APPEAR = 18,
    PL14_SET_WIN = 19,
    PL14_SET_CMD = 20,   /* tag-in kick, launcher */
    PL14_SET_SPEC = 21,  /* special moves, their shots, the snapback */
    PL14_SET_HYPER = 22, /* hyper combos, their shots, the giant's aura */
    PL14_SET_CHANGE = 24,
    PL14_SET_EFFECT = 27 /* the effect objects (effect animations) */
};

/* Numbers of set 0, 1 and 2. */
enum { PL14_WALL_RUN = 2 };
enum { PL14_AP_LAND = 1, PL14_HOP = 2, PL14_AP_STAND = 3 };
enum { PL14_NOKI_LAND = 3, PL14_AIR_DASH = 5, PL14_AIR_DASH_BACK = 6 };
/* Number of set 7: the heavy standing punch with the lever forward. */
enum { PL14_STAND_HP_FWD = 3 };
/* Numbers of set 11 and 24 the companion mirrors. */
enum { PL14_JUMP_HP = 2, PL14_CHANGE = 1 };

/* Numbers of set 15: the throws. */
enum {
    PL14_TH_P = 0,
    PL14_TH_P_LAND = 2,
    PL14_TH_AIR_P = 3,
    PL14_TH_HISAGO = 4,
    PL14_TH_K = 5,
};

/* Numbers of set 19. */
enum {
    PL14_WIN_KO0 = 0,
    PL14_WIN_KO1 = 2,
    PL14_WIN_KO2 = 4,
    PL14_WIN_KO3 = 5,
    PL14_WIN_TIME = 6,
    PL14_WIN_LOSE_KO = 7,
    PL14_WIN_LOSE = 8,
    PL14_WIN_TAUNT = 9,
};

/* Numbers of set 20. */
enum { PL14_CMD_T_KICK = 0, PL14_CMD_T_KICK_LAND = 2, PL14_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL14_SP_SHIENBU = 0,
    PL14_SP_SHIENBU_AIR = 1,
    PL14_SP_FUUSETSU = 2,
    PL14_SP_FUUSETSU_END = 3,
    PL14_SP_FUUSETSU_AIR = 4,
    PL14_SP_FUUSETSU_AIR_END = 5,
    PL14_SP_SHOT = 6, /* 6-8 the three spinning shots */
    PL14_SP_SHOT_HIT = 9,
    PL14_SP_SEITEN = 10,
    PL14_SP_SEITEN_AIR = 11,
    PL14_SP_HOFUKU = 12,
    PL14_SP_HOFUKU_END = 13,
    PL14_SP_GOURD = 15, /* the gourd closes on its catch */
    PL14_SP_GOURD_FIRE = 16,
    PL14_SP_HISAGO_END = 17,
    PL14_SP_PEACH = 18,
    PL14_SP_PEACH_EAT = 19,
    PL14_SP_PEACH_SHOT = 20,
    PL14_SP_WALL_CROSS = 22,
    PL14_SP_SNAPBACK = 23,
    PL14_SP_SNAPBACK_HIT = 24,
    PL14_SP_WALL_DIVE = 25,
    PL14_SP_SEITEN_H = 26,
    PL14_SP_SEITEN_H_AIR = 27,
    PL14_SP_WALL_CLIMB = 28,
    PL14_SP_WALL_DOWN = 29,
    PL14_SP_GOURD_AIM = 30,
};

/* Numbers of set 22. */
enum {
    PL14_HY_TENCHI = 0,
    PL14_HY_TENCHI_FALL = 1,
    PL14_HY_RAIN = 2,
    PL14_HY_RAIN_FALL = 3,
    PL14_HY_RAIN_PART = 4,
    PL14_HY_POW = 5,
    PL14_HY_POW_END = 6,
    PL14_HY_POW_JUMP = 7,
    PL14_HY_POW_RIDE = 8,
    PL14_HY_POW_RIDE2 = 9,
    PL14_HY_POW_OFF = 10,
    PL14_HY_POW_SLIDE = 11,
    PL14_HY_POW_SHOT = 14,
    PL14_HY_POW_THROW = 15,
    PL14_HY_POW_BALL = 16, /* + the ride's size less 16 (16, 20, 24) and its step 0-3 */
    PL14_HY_ENOU_STAND = 28,
    PL14_HY_ENOU_WALK = 29, /* 29 forward, 30 back */
    PL14_HY_ENOU_TURN = 31,
    PL14_HY_ENOU_PUNCH = 32,
    PL14_HY_ENOU_RUSH_START = 33,
    PL14_HY_ENOU_RUSH_BACK = 37,
    PL14_HY_ENOU_RUSH_TOP = 38, /* 38-44 the rush: top, up, mid, low, down, bottom */
    PL14_HY_ENOU_RUSH_UP2 = 39,
    PL14_HY_ENOU_RUSH_UP = 40,
    PL14_HY_ENOU_RUSH_MID = 41,
    PL14_HY_ENOU_RUSH_DOWN = 42,
    PL14_HY_ENOU_RUSH_DOWN2 = 43,
    PL14_HY_ENOU_RUSH_BOTTOM = 44,
    PL14_HY_ENOU_BLOW = 45, /* 45-51: the rush's blow, by the rush animation + 7 */
    PL14_HY_ENOU_KICK = 52,
    PL14_HY_ENOU_GROW = 54,
    PL14_HY_ENOU_GROWN = 55,
    PL14_HY_AURA = 57,
    PL14_HY_ARM = 58,
    PL14_HY_ARM_AFTER = 60,
    PL14_HY_ENOU_SMALL = 61,
    PL14_HY_ENOU_GROW_UP = 63,
    PL14_HY_TENCHI_AIR = 64,
    PL14_HY_TENCHI_AIR_FALL = 65,
    PL14_HY_ARM_PIECE = 66,
    PL14_HY_ENOU_SHRINK = 67,
};

/* Effect numbers of set 27 (the kinds of the effect objects). */
enum {
    PL14_EF_GUARD = 0, /* 0-2 the companion's guards, 3 its jump punch */
    PL14_EF_JUMP_P = 3,
    PL14_EF_FLASH_A = 4,
    PL14_EF_FLASH_B = 5,
    PL14_EF_GUARD_FLASH = 6, /* 6-8 by the guard's row */
    PL14_EF_GOURD_FIRE = 9,
    PL14_EF_GOURD = 10,
    PL14_EF_SHIENBU = 12,
    PL14_EF_CLOUD_TOP = 13,
    PL14_EF_CLOUD_LOW = 14,
    PL14_EF_CLOUD = 15,
    PL14_EF_POW16 = 16, /* 16-18 the ride's sizes 16, 20, 24 */
    PL14_EF_WIN_A = 19,
    PL14_EF_WIN_B = 20,
    PL14_EF_WIN_B_FLY = 21,
    PL14_EF_PUNCH_A = 22, /* 22-24 the giant's punch */
    PL14_EF_KICK_A = 32,  /* 32-33 its strike */
    PL14_EF_LIFT = 31,
    PL14_EF_PUFF = 34,
    PL14_EF_RISE = 35,
    PL14_EF_KICK_THROW = 35, /* + the kick throw's flag 1-5 */
    PL14_EF_LAST = 40,
};

/* Attack records. */
enum {
    PL14_ATCK_HP_FWD = 18,
    PL14_ATCK_MP2 = 25,
    PL14_ATCK_MK2 = 26,
    PL14_ATCK_JHP2 = 28,
    PL14_ATCK_UPPER = 29,
    PL14_ATCK_THROW = 32,
    PL14_ATCK_K_THROW = 33,
    PL14_ATCK_THROWN = 34,
    PL14_ATCK_SHIENBU = 48,
    PL14_ATCK_FUUSETSU = 51,
    PL14_ATCK_SEITEN = 54,
    PL14_ATCK_SEITEN2 = 55,
    PL14_ATCK_TENCHI = 57,
    PL14_ATCK_RAIN = 58,
    PL14_ATCK_RAIN_LAST = 59,
    PL14_ATCK_HISAGO = 60,
    PL14_ATCK_GOURD_SHOT = 61,
    PL14_ATCK_POW = 63,
    PL14_ATCK_RIDE = 64,
    PL14_ATCK_RIDE_THROW = 65,
    PL14_ATCK_ENOU = 66,
    PL14_ATCK_ENOU_PUNCH = 67,
    PL14_ATCK_ENOU_KICK = 68,
    PL14_ATCK_ENOU_RUSH = 69,
    PL14_ATCK_PEACH = 70,
    PL14_ATCK_T_KICK = 71,
    PL14_ATCK_SNAPBACK = 72,
    PL14_ATCK_WALL = 73,
};
