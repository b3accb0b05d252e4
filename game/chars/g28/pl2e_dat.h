/* Character 0x2E's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; 26 is the flight. */
enum Pl2eSet {
    PL2E_SET_DASH = 2, /* 2 the dash's stop, 3 the back dash's */
    PL2E_SET_STAND_P = 7,
    PL2E_SET_STAND_K = 8,
    PL2E_SET_CROUCH_P = 9,
    PL2E_SET_CROUCH_K = 10,
    PL2E_SET_JUMP_P = 11,
    PL2E_SET_JUMP_K = 12,
    PL2E_SET_THROW = 15,
    PL2E_SET_APPEAR = 18,
    PL2E_SET_WIN = 19,
    PL2E_SET_CMD = 20,   /* the heavy punch's end, tag-in kick, taunt, dive, launcher */
    PL2E_SET_SPEC = 21,  /* the specials and the snapback */
    PL2E_SET_HYPER = 22, /* the proton cannon and the missile barrage */
    PL2E_SET_OBJ = 23,   /* the shots and effects */
    PL2E_SET_FLY = 26,
};

enum { PL2E_DASH_STOP = 2, PL2E_NOKI_STOP = 3 };

/* Numbers of sets 11 and 12: the jump heavy attacks by the lever. */
enum { PL2E_JUMP_UP = 6, PL2E_JUMP_DOWN = 7 };

/* Numbers of set 15. */
enum { PL2E_TH_KICK = 0, PL2E_TH_KICK_THROW = 1, PL2E_TH_AIR_P = 3, PL2E_TH_NML_P = 4 };

/* Numbers of set 18: the entrance's steps (0-3, 9), the flying companion's (4-8), the ground
   companion and the flight's ground glow (10). */
enum {
    PL2E_AP_FALL = 0,
    PL2E_AP_LAND = 1,
    PL2E_AP_RISE = 2,
    PL2E_AP_STAND = 3,
    PL2E_AP_FLY_WAIT = 4,
    PL2E_AP_FLY_START = 5,
    PL2E_AP_FLY_UP = 6,
    PL2E_AP_FLY_UP2 = 7,
    PL2E_AP_FLY_AWAY = 8,
    PL2E_AP_HOP = 9,
    PL2E_AP_GROUND = 10,
};

/* Numbers of set 19. */
enum { PL2E_WIN_0 = 0, PL2E_WIN_1 = 1, PL2E_WIN_LOSE = 2 };

/* Numbers of set 20. */
enum {
    PL2E_CMD_HP_END = 0,
    PL2E_CMD_T_KICK = 1,
    PL2E_CMD_T_KICK_LAND = 2,
    PL2E_CMD_TAUNT = 3,
    PL2E_CMD_DIVE = 4,
    PL2E_CMD_DIVE_HIT = 5,
    PL2E_CMD_UPPER = 6,
};

/* Numbers of set 21; the cannons' and the repulsor's by the strength added. */
enum {
    PL2E_SP_CANNON = 0,     /* 0, 1 */
    PL2E_SP_CANNON_END = 2, /* 2, 3 */
    PL2E_SP_CANNON_J = 4,   /* 4, 5 */
    PL2E_SP_CANNON_J_END = 6,
    PL2E_SP_CCANNON = 8,
    PL2E_SP_CCANNON_END = 10,
    PL2E_SP_REPULSOR = 12, /* 12, 13 */
    PL2E_SP_REPULSOR_SHOT = 14,
    PL2E_SP_REPULSOR_END = 15,
    PL2E_SP_BOMB = 16,
    PL2E_SP_BOMB_J = 17,
    PL2E_SP_SNAPBACK = 18,
    PL2E_SP_SNAPBACK_END = 19,
};

/* Numbers of set 22. */
enum {
    PL2E_HY_PROTON = 0,
    PL2E_HY_PROTON_FIRE = 1,
    PL2E_HY_PROTON_END = 2,
    PL2E_HY_DESTROYER = 3,
    PL2E_HY_DESTROYER_END = 4,
};

/* Numbers of set 23. */
enum {
    PL2E_OB_MUZZLE = 0, /* the beam's first segment, 1 its tail */
    PL2E_OB_MUZZLE_TAIL = 1,
    PL2E_OB_BEAM_0 = 2, /* the segments by variant, 4 their tail */
    PL2E_OB_BEAM_1 = 3,
    PL2E_OB_BEAM_TAIL = 4,
    PL2E_OB_HEAD = 5,
    PL2E_OB_HEAD_CLOSE = 6,
    PL2E_OB_FLASH = 7,
    PL2E_OB_BLAST_L = 8,  /* 8, 9 light */
    PL2E_OB_BLAST_H = 10, /* 10, 11 heavy */
    PL2E_OB_BOMB = 12,
    PL2E_OB_EXPLOSION = 13,
    PL2E_OB_JETS = 15, /* 15-18 by the owner's flag */
    PL2E_OB_BARREL_DOWN = 30,
    PL2E_OB_BARREL_UP = 31,
    PL2E_OB_MISSILE_UP = 32, /* 32, 33 by variant */
    PL2E_OB_MISSILE_DOWN = 34,
    PL2E_OB_EXHAUST = 36, /* 36 the first piece, 37 the others */
    PL2E_OB_HIT_0 = 38,   /* the attached blasts: 38-40, 43, 45-48 */
    PL2E_OB_SHELL = 41,
    PL2E_OB_BOMB_FLASH = 49,
};

/* Attack records. */
enum {
    PL2E_ATCK_STAND_HP = 2,
    PL2E_ATCK_JUMP_HP_UP = 18,
    PL2E_ATCK_JUMP_HP_DOWN = 19,
    PL2E_ATCK_JUMP_HK_UP = 20,
    PL2E_ATCK_DIVE = 21,
    PL2E_ATCK_UPPER = 28,
    PL2E_ATCK_THROW_K = 32,
    PL2E_ATCK_THROW_AIR = 33,
    PL2E_ATCK_THROW_P = 34,
    PL2E_ATCK_SEGMENT = 48,
    PL2E_ATCK_BOMB = 50,
    PL2E_ATCK_BLAST = 51, /* 59 the middle two */
    PL2E_ATCK_BEAM = 53,
    PL2E_ATCK_BLAST_MID = 59,
    PL2E_ATCK_REPULSOR = 60,
    PL2E_ATCK_PROTON = 61,
    PL2E_ATCK_DESTROYER = 62,
    PL2E_ATCK_T_KICK = 63,
    PL2E_ATCK_MISSILE = 64,
    PL2E_ATCK_SNAPBACK = 65,
    PL2E_ATCK_PROTON_SHELL = 66, /* 67 the other variant */
    PL2E_ATCK_CANNON = 68,
};
