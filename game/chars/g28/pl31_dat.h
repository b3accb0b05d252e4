/* Character 0x31's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl31Set {
    PL31_SET_DASH = 2, /* 2 the dash's end, 3 the back dash's landing */
    PL31_SET_STAND_P = 7,
    PL31_SET_STAND_K = 8,
    PL31_SET_CROUCH_P = 9,
    PL31_SET_CROUCH_K = 10,
    PL31_SET_JUMP_P = 11,
    PL31_SET_JUMP_K = 12,
    PL31_SET_THROW = 15,
    PL31_SET_APPEAR = 18,
    PL31_SET_WIN = 19,
    PL31_SET_CMD = 20,   /* the tag-in kick, snapback, taunt, launcher, lever jump attacks */
    PL31_SET_SPEC = 21,  /* the special moves */
    PL31_SET_HYPER = 22, /* the hypers and the transformed punches */
    PL31_SET_OBJ = 23    /* every object of the character */
};

enum { PL31_DASH_END = 2, PL31_DASH_NOKI_LAND = 3 };

/* Numbers of set 15. */
enum {
    PL31_TH_JUMP_P = 0,
    PL31_TH_DIR = 1, /* + 0 forward, 1 up, 2 down: the air punch throw's toss */
    PL31_TH_P = 4,
    PL31_TH_JUMP_K = 5,
    PL31_TH_GRAPPLE = 6,
    PL31_TH_METAMOR = 7, /* + 0 standing, 1 crouching, 2 in the air */
};

/* Numbers of set 18 and 19. */
enum { PL31_AP_RISE = 0, PL31_AP_FALL = 1, PL31_AP_LAND = 2 };
enum { PL31_WIN_KO = 0, PL31_WIN_TIME = 1, PL31_WIN_LOSE = 2 };

/* Numbers of set 20. */
enum {
    PL31_CMD_T_KICK = 0,
    PL31_CMD_T_KICK_LAND = 1,
    PL31_CMD_SNAPBACK = 2,
    PL31_CMD_TAUNT = 3,
    PL31_CMD_UPPER = 5,
    PL31_CMD_JUMP_MP_D = 6,
    PL31_CMD_JUMP_HP_D = 7,
    PL31_CMD_JUMP_MK_U = 8,
};

/* Numbers of set 21. */
enum {
    PL31_SP_SWORD = 0,
    PL31_SP_TOBASHI = 1,
    PL31_SP_TELE_OUT = 2,
    PL31_SP_TELE_IN = 3,
    PL31_SP_TELE_LAND = 4, /* the air stall */
    PL31_SP_POWER = 5,
    PL31_SP_SPEED = 6,
    PL31_SP_GRAPPLE = 7,
    PL31_SP_GRAPPLE_END = 9,
    PL31_SP_SWORDS = 10,
    PL31_SP_SWORDS_END = 11,
};

/* Numbers of set 22. */
enum {
    PL31_HY_METAMOR = 0,
    PL31_HY_PUNCH = 1, /* + 0 light and medium, 1 heavy; + 2 crouching, + 4 in the air */
    PL31_HY_THROW = 7, /* + 1 in the air */
    PL31_HY_HMETAMOR = 9,
    PL31_HY_HMETAMOR_END = 10,
    PL31_HY_STAMPEDE = 11,
};

/* Numbers of set 23. */
enum {
    PL31_OB_SWORD = 1,    /* a sword appearing */
    PL31_OB_STICK = 2,    /* a sword stuck in the floor */
    PL31_OB_ANGLE = 3,    /* a sword's 16 directions, one a frame */
    PL31_OB_SHAKE = 4,    /* a sword shaking in what it struck */
    PL31_OB_METAMOR = 5,  /* the transformation's flash */
    PL31_OB_WIN = 6,      /* the KO win's effect */
    PL31_OB_APPEAR = 7,   /* the entrance's start */
    PL31_OB_APPEAR_A = 8, /* + sub: its two layers */
    PL31_OB_APPEAR_END = 10,
};
enum { PL31_ANGLES = 16 };

/* Attack records. */
enum {
    PL31_ATCK_STAND_HP = 2,
    PL31_ATCK_CROUCH_HP = 8,
    PL31_ATCK_JUMP_MP_D = 18,
    PL31_ATCK_JUMP_HP_D = 19,
    PL31_ATCK_JUMP_MK_U = 20,
    PL31_ATCK_UPPER = 25,
    PL31_ATCK_STAND_HP2 = 26,
    PL31_ATCK_THROW_P = 32,
    PL31_ATCK_THROW_AIR = 33, /* + 1 up, + 2 down */
    PL31_ATCK_THROW_K = 36,
    PL31_ATCK_T_KICK = 48,
    PL31_ATCK_SNAPBACK = 49,
    PL31_ATCK_SWORD = 50,
    PL31_ATCK_METAMOR = 51,
    PL31_ATCK_METAMOR_THROW = 52, /* + 0-2 */
    PL31_ATCK_HMETAMOR = 56,      /* + 0-2 */
    PL31_ATCK_VOLLEY = 59,        /* + 1 even slots */
};
