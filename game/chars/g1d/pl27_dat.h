/* Character 0x27's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl27Set {
    PL27_SET_JUMP = 1, /* 3 the landing */
    PL27_SET_DASH = 2, /* 0 the dash and the forward dash special, 3 the back dash's stop */
    PL27_SET_STAND_P = 7,
    PL27_SET_STAND_K = 8,
    PL27_SET_CROUCH_P = 9,
    PL27_SET_CROUCH_K = 10,
    PL27_SET_JUMP_P = 11,
    PL27_SET_JUMP_K = 12, /* 1, 2 the jump kicks with up held */
    PL27_SET_THROW = 15,
    PL27_SET_APPEAR = 18,
    PL27_SET_WIN = 19,
    PL27_SET_CMD = 20,   /* the forward heavy kick, jump kicks, tag-in kick, taunt, launcher */
    PL27_SET_SPEC = 21,  /* special moves, the shot, the snapback */
    PL27_SET_HYPER = 22, /* hyper combos */
    PL27_SET_EFFECT = 23 /* the overlay, the column and the flashes */
};

enum { PL27_JUMP_LAND = 3 };
enum { PL27_DASH_RUN = 0, PL27_NOKI_STOP = 3 };

/* Numbers of set 15. */
enum {
    PL27_TH_P = 0,
    PL27_TH_K = 1,
    PL27_TH_K_END = 2,
    PL27_TH_AIR = 3,
    PL27_TH_AIR_LAND = 4,
};

/* Numbers of set 20. */
enum {
    PL27_CMD_FWD_HK = 0,
    PL27_CMD_JUMP_K = 1, /* 1-3 the jump kicks by strength */
    PL27_CMD_TAUNT = 4,
    PL27_CMD_T_KICK = 6,
    PL27_CMD_T_KICK_LAND = 7,
    PL27_CMD_UPPER = 8,
};

/* Numbers of set 21. */
enum {
    PL27_SP_HADOU = 0,      /* + strength */
    PL27_SP_SHOURYUU = 2,   /* + strength */
    PL27_SP_TATSU = 4,      /* the rise */
    PL27_SP_TATSU_FALL = 5, /* also the shippu's drop */
    PL27_SP_TATSU_SPIN = 6,
    PL27_SP_TATSU_LAND = 7,
    PL27_SP_JTATSU = 8,
    PL27_SP_JTATSU_FALL = 10,
    PL27_SP_SHOT = 11, /* + strength: the ground shot */
    PL27_SP_SHOT_END = 13,
    PL27_SP_JHADOU = 14, /* + strength */
    PL27_SP_JSHOT = 16,  /* + strength: the air shot */
    PL27_SP_JSHOT_END = 18,
    PL27_SP_JSHOURYUU = 21,      /* + strength */
    PL27_SP_JSHOURYUU_LAND = 23, /* + strength */
    PL27_SP_TATSU_CLOSE = 25,
    PL27_SP_JSHOURYUU_FALL = 27,
    PL27_SP_SNAPBACK = 28,
};

/* Numbers of set 22. */
enum {
    PL27_HY_REPPA = 0,
    PL27_HY_SHINRYUU = 1,
    PL27_HY_SHINRYUU_FALL = 2,
    PL27_HY_SHIPPU = 5,
    PL27_HY_SHIPPU_MISS = 6,
    PL27_HY_SHIPPU_RUSH = 7,
    PL27_HY_SHIPPU_END = 8,
    PL27_HY_SHIPPU_LOOP = 12,
};

/* Numbers of set 23. */
enum {
    PL27_EF_COLUMN_BASE = 0,
    PL27_EF_COLUMN = 23,
    PL27_EF_COLUMN_BASE_FALL = 24,
    PL27_EF_COLUMN_FALL = 25,
    PL27_EF_FLASH = 36,
};

/* Attack records. */
enum {
    PL27_ATCK_JUMP_UK_M = 16,
    PL27_ATCK_JUMP_UK_H = 17,
    PL27_ATCK_FWD_HK = 18,
    PL27_ATCK_FWD_HK2 = 19,
    PL27_ATCK_JUMP_K = 20, /* + strength */
    PL27_ATCK_UPPER = 23,
    PL27_ATCK_STAND_K2 = 25,
    PL27_ATCK_THROW_P = 32,
    PL27_ATCK_THROW_K = 33,
    PL27_ATCK_THROW_K_END = 34,
    PL27_ATCK_HADOU = 48,    /* + strength; the ground shot's too */
    PL27_ATCK_SHOURYUU = 51, /* + strength */
    PL27_ATCK_TATSU = 58,    /* + strength */
    PL27_ATCK_JTATSU = 61,   /* + strength */
    PL27_ATCK_JHADOU = 64,   /* + strength; the air shot's */
    PL27_ATCK_REPPA = 73,
    PL27_ATCK_SHINRYUU = 76,
    PL27_ATCK_SHINRYUU_TOP = 78,
    PL27_ATCK_JSHOURYUU = 80,
    PL27_ATCK_T_KICK = 81,
    PL27_ATCK_TATSU_CLOSE = 87,
    PL27_ATCK_SHIPPU = 88,
    PL27_ATCK_SNAPBACK = 91,
};
