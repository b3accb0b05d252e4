/* Character 0x13's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl13Set {
    PL13_SET_DASH = 2, /* 2 the dash's fall, 3 the back dash's */
    PL13_SET_STAND_P = 7,
    PL13_SET_STAND_K = 8,
    PL13_SET_CROUCH_P = 9,
    PL13_SET_CROUCH_K = 10,
    PL13_SET_JUMP_P = 11,
    PL13_SET_JUMP_K = 12,
    PL13_SET_THROW = 15,
    PL13_SET_APPEAR = 18,
    PL13_SET_WIN = 19,
    PL13_SET_CMD = 20,   /* tag-in kick, snapback, launcher */
    PL13_SET_SPEC = 21,  /* special moves, the taunt */
    PL13_SET_HYPER = 22, /* hyper combos */
    PL13_SET_SHOT = 23,  /* the shots */
    PL13_SET_EFFECT = 27 /* the effect objects */
};

/* Numbers of set 2. */
enum { PL13_DASH_FALL = 2, PL13_NOKI_FALL = 3 };
/* Numbers of set 15. */
enum { PL13_TH_P = 0, PL13_TH_AIR = 1 };
/* Numbers of set 19. */
enum { PL13_WIN_TIME = 0, PL13_WIN_SCENE = 1, PL13_WIN_LOSE = 2 };
/* Numbers of set 20. */
enum { PL13_CMD_T_KICK = 0, PL13_CMD_T_KICK_LAND = 1, PL13_CMD_SNAPBACK = 2, PL13_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL13_SP_SCHWARZ = 0,
    PL13_SP_SCHWARZ_TURN = 1,
    PL13_SP_SCHWARZ_FALL = 2,
    PL13_SP_SCHWARZ_FLY = 3, /* + the dash's variant 0-4 */
    PL13_SP_SCHWARZ_HIGH = 6,
    PL13_SP_SCHWARZ_LAND = 8,
    PL13_SP_FANTOME = 9,
    PL13_SP_SUBLIMATION = 10,
    PL13_SP_SUBLIMATION_END = 11,
    PL13_SP_THROW = 12,
    PL13_SP_THROW_SHOT = 13,
    PL13_SP_RAFALE = 14,
    PL13_SP_RAFALE_BACK = 15, /* + the links reached when it caught or touched */
    PL13_SP_RAFALE_CATCH = 26,
    PL13_SP_RAFALE_HIT = 27,
    PL13_SP_RAFALE_THROW = 28,
    PL13_SP_RAFALE_END = 29,
    PL13_SP_POWER = 30,
    PL13_SP_TAUNT = 31,
    PL13_SP_SCHWARZ_LOW = 32, /* the fall near the floor */
};

/* Numbers of set 22. */
enum {
    PL13_HY_FLAMMEILE = 0,
    PL13_HY_FLAMMEILE_TURN = 1,
    PL13_HY_FLAMMEILE_FALL = 2,
    PL13_HY_FLAMMEILE_FLY = 3, /* + the dash's variant */
    PL13_HY_FLAMMEILE_LAND = 8,
    PL13_HY_MILLE = 9,
    PL13_HY_MAGIE = 10,
    PL13_HY_MAGIE_GAME = 11,
    PL13_HY_MAGIE_LAST = 12,
    PL13_HY_MAGIE_END = 13,
    PL13_HY_PARETONNRE = 14,
    PL13_HY_PARETONNRE_FALL = 15,
    PL13_HY_PARETONNRE_LAND = 16,
    PL13_HY_FLAMMEILE_LOW = 17,
};

/* Numbers of set 23. */
enum {
    PL13_SH_FANTOME_SHOT = 1, /* and the mille shot's end */
    PL13_SH_SUMMON = 2,
    PL13_SH_GUN_FRONT = 3,
    PL13_SH_BLAST = 4,
    PL13_SH_TRAIL_FRONT = 8, /* + the dash's variant */
    PL13_SH_TRAIL_MID = 13,
    PL13_SH_TRAIL_BACK = 18,
    PL13_SH_TRAP = 23,
    PL13_SH_PICK_LP = 24,
    PL13_SH_PICK_LK = 25,
    PL13_SH_KEEP_LP = 26,
    PL13_SH_KEEP_LK = 27,
    PL13_SH_FANTOME = 28,
    PL13_SH_SHOT_END = 29,
    PL13_SH_SHOT_VANISH = 30,
    PL13_SH_COLUMN = 31,
    PL13_SH_COLUMN_PART = 32,
    PL13_SH_ARM_FLASH = 33,
    PL13_SH_THROWN = 34,
    PL13_SH_ARM = 35,
    PL13_SH_LINK = 36,
    PL13_SH_HOLD = 37, /* + the held one's body size 0-2 */
    PL13_SH_POWER = 43,
    PL13_SH_PICK = 44,
    PL13_SH_PROP = 45,
    PL13_SH_PROP_FLY = 46,
    PL13_SH_TRAP_LAND = 47,
    PL13_SH_TRAP_BURST = 48,
    PL13_SH_RUSHER = 49,
    PL13_SH_AFTER = 50, /* + the dash's variant */
    PL13_SH_GUN_FLASH = 55,
    PL13_SH_FANTOME_FRONT = 56,
    PL13_SH_MILLE_SHOT = 57,
    PL13_SH_MILLE = 58,
    PL13_SH_MILLE_FRONT = 59,
    PL13_SH_GUN_BACK = 60,
};

/* Numbers of effect set 27. */
enum {
    PL13_EF_TURN_HALF = 0,
    PL13_EF_TURN = 1,
    PL13_EF_SUBLIMATION = 4,
    PL13_EF_T9 = 7,
    PL13_EF_T7 = 8,
    PL13_EF_T11 = 9,
    PL13_EF_T10 = 10,
    PL13_EF_T8 = 11,
    PL13_EF_T12 = 12,
    PL13_EF_APPEAR = 14, /* and the win scene's piece 14 */
};

/* Attack records. */
enum {
    PL13_ATCK_T_KICK = 19,
    PL13_ATCK_SNAPBACK = 20,
    PL13_ATCK_UPPER = 21,
    PL13_ATCK_MK2 = 25, /* the medium standing kick's second hit */
    PL13_ATCK_THROW = 32,
    PL13_ATCK_AIR_THROW = 33,
    PL13_ATCK_TRAP_FREE = 35,
    PL13_ATCK_TRAP = 48,
    PL13_ATCK_THROWN = 49,
    PL13_ATCK_POWER = 50,
    PL13_ATCK_SCHWARZ = 51,   /* 52, 53 its re-hits */
    PL13_ATCK_FLAMMEILE = 56, /* 57, 58 its re-hits */
    PL13_ATCK_ARM = 61,
    PL13_ATCK_FANTOME = 62,
    PL13_ATCK_SUBLIMATION = 63,
    PL13_ATCK_MILLE = 64,
    PL13_ATCK_RUSH = 65,
    PL13_ATCK_RUSH_LAST = 66,
    PL13_ATCK_BLAST_BACK = 67,
    PL13_ATCK_BLAST_FRONT = 68,
    PL13_ATCK_MILLE2 = 69,
    PL13_ATCK_TEAM = 71,
    PL13_ATCK_COUNTER = 72,
};
