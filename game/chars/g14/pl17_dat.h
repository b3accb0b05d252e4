/* Character 0x17's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl17Set {
    PL17_SET_LAND = 1,
    PL17_SET_DASH = 2, /* also the grab beam's pull-back */
    PL17_SET_STAND_P = 7,
    PL17_SET_STAND_K = 8,
    PL17_SET_CROUCH_P = 9,
    PL17_SET_CROUCH_K = 10,
    PL17_SET_JUMP_P = 11,
    PL17_SET_JUMP_K = 12,
    PL17_SET_THROW = 15,
    PL17_SET_APPEAR = 18,
    PL17_SET_WIN = 19,
    PL17_SET_CMD = 20,   /* tag-in kick, taunt, launcher */
    PL17_SET_SPEC = 21,  /* special moves, the snapback */
    PL17_SET_HYPER = 22, /* hyper combos */
    PL17_SET_SHOT = 23,  /* the shots and the beam-pose layers */
    PL17_SET_EF = 27,    /* the effect objects */
};

/* Numbers of sets 1, 2, 7 and 8. */
enum {
    PL17_LAND = 3,       /* the second entrance's landing */
    PL17_DASH_STOP = 2,  /* the dash's end, and the grab beam's pull-back */
    PL17_NOKI_STOP = 3,  /* the back dash's end */
    PL17_HP_REPEAT = 3,  /* set 7: the heavy standing punch again */
    PL17_HK_FORWARD = 3, /* set 8: the heavy standing kick with the lever forward */
};
/* Numbers of set 15. */
enum { PL17_TH_K = 0, PL17_TH_PSY = 1, PL17_TH_K_AIR = 3 };
/* Numbers of set 19. */
enum { PL17_WIN_0 = 0, PL17_WIN_1 = 1, PL17_WIN_2 = 2 };
/* Numbers of set 20. */
enum {
    PL17_CMD_T_KICK = 0,
    PL17_CMD_T_KICK_LAND = 1,
    PL17_CMD_TAUNT = 2,
    PL17_CMD_TAUNT_LOOP = 3,
    PL17_CMD_TAUNT_END = 4,
    PL17_CMD_UPPER = 5,
};

/* Numbers of set 21. */
enum {
    PL17_SP_TRAP = 0, /* 1 in the air */
    PL17_SP_TRAP_AIR = 1,
    PL17_SP_VIPER = 2,      /* + strength */
    PL17_SP_VIPER_POSE = 4, /* the beam out */
    PL17_SP_VIPER_END = 5,
    PL17_SP_VIPER_AIR = 6, /* + strength */
    PL17_SP_VIPER_AIR_POSE = 8,
    PL17_SP_VIPER_AIR_END = 9,
    PL17_SP_BLADE = 10,
    PL17_SP_BLADE_RISE = 11, /* + strength */
    PL17_SP_BLADE_TOP = 13,
    PL17_SP_BLADE_FALL = 14, /* + strength */
    PL17_SP_BLADE_LAND = 16, /* + strength */
    PL17_SP_CRACK = 18,
    PL17_SP_CRACK_END = 19, /* + strength */
    PL17_SP_PSY = 21,
    PL17_SP_PSY_MISS = 22,
    PL17_SP_SNAPBACK = 23,
};

/* Numbers of set 22. */
enum {
    PL17_HY_VIPER = 0,
    PL17_HY_VIPER_POSE = 1,
    PL17_HY_VIPER_END = 2,
    PL17_HY_VIPER_AIR = 3,
    PL17_HY_VIPER_AIR_POSE = 4,
    PL17_HY_VIPER_AIR_END = 5,
    PL17_HY_FLIP = 6,
};

/* Numbers of set 23. */
enum {
    PL17_SH_CHAIN = 0, /* the chain's piece, head and tail */
    PL17_SH_CHAIN_HEAD = 1,
    PL17_SH_CHAIN_TAIL = 2,
    PL17_SH_VIPER_LAYER = 3, /* + 1 in the air */
    PL17_SH_HCHAIN = 5,      /* the hyper chain's piece, head and tail */
    PL17_SH_HCHAIN_HEAD = 6,
    PL17_SH_HCHAIN_TAIL = 7,
    PL17_SH_HVIPER_LAYER = 8, /* + 1 in the air */
    PL17_SH_BLADE = 10,
    PL17_SH_WAVE = 11,
    PL17_SH_BEAM_CATCH = 12,
    PL17_SH_TRAP = 13,
    PL17_SH_TRAP_BURST = 14,
    PL17_SH_TRAP_SHOCK = 15,
    PL17_SH_FIST = 16,
    PL17_SH_FIST_UP = 17,
    PL17_SH_BEAM = 18,
    PL17_SH_BOX = 20,
};

/* Numbers of set 27. */
enum {
    PL17_EF_CRACK = 0, /* 1 the crackdown's second layer */
    PL17_EF_CRACK2 = 1,
    PL17_EF_PSY = 2, /* 2-5 the psycharge flashes by kind 0, 3, 1, 2 */
    PL17_EF_PSY_HOLD = 3,
    PL17_EF_PSY_MISS = 4,
    PL17_EF_PSY_BURST = 5,
    PL17_EF_GATE = 6,
    PL17_EF_SIGN = 7,
    PL17_EF_CLOSE = 8, /* 9 the closing of a miss */
    PL17_EF_CLOSE_MISS = 9,
    PL17_EF_PIECE = 10,
    PL17_EF_FIST = 11, /* the fist flash of the standing punch and the beam's */
    PL17_EF_FIST_C = 12,
    PL17_EF_FIST_J = 13,
    PL17_EF_SPARK = 14, /* 15 the other spark */
    PL17_EF_SPARK2 = 15,
    PL17_EF_FLASH = 16,
    PL17_EF_CHARGE = 17, /* 20 in the air */
    PL17_EF_CHARGE_AIR = 20,
    PL17_EF_HCHARGE = 23, /* 26 in the air */
    PL17_EF_HCHARGE_AIR = 26,
};

/* Attack records. */
enum {
    PL17_ATCK_HK_FORWARD = 18,
    PL17_ATCK_THROW = 32,
    PL17_ATCK_PSY_LET = 35,
    PL17_ATCK_PSY_HIT = 36,
    PL17_ATCK_CHAIN_L2 = 48, /* the light chain's pieces with bit 1 of their index */
    PL17_ATCK_TRAP = 49,
    PL17_ATCK_PSY = 50,
    PL17_ATCK_CRACK_L = 51,
    PL17_ATCK_T_KICK = 52,
    PL17_ATCK_UPPER = 53,
    PL17_ATCK_WAVE = 54,
    PL17_ATCK_TRAP_SHOCK = 55, /* and the electrap's start */
    PL17_ATCK_VIPER_L = 56,    /* and the light chain's other pieces */
    PL17_ATCK_HVIPER = 57,     /* and the hyper chain's volleys */
    PL17_ATCK_HCHAIN_5 = 58,   /* every fifth volley */
    PL17_ATCK_BLADE_L = 59,    /* the psimitar's start, light */
    PL17_ATCK_BLADE_SHOT_L = 60,
    PL17_ATCK_BLADE_H = 61,
    PL17_ATCK_BLADE_SHOT_H = 62,
    PL17_ATCK_SNAPBACK = 63,  /* and the standing punch's third box */
    PL17_ATCK_FLIP = 64,      /* and the grab beam */
    PL17_ATCK_BEAM_FIST = 66, /* 67 the second */
    PL17_ATCK_BEAM_FIST2 = 67,
    PL17_ATCK_CHAIN_H2 = 68,
    PL17_ATCK_VIPER_H = 69, /* and the heavy chain's other pieces */
    PL17_ATCK_BOX_S = 70,   /* 71 crouching, 72 in the air */
    PL17_ATCK_BOX_C = 71,
    PL17_ATCK_BOX_J = 72,
    PL17_ATCK_RISE_L = 73,
    PL17_ATCK_RISE_H = 74,
    PL17_ATCK_CRACK_H = 75,
    PL17_ATCK_MAX = 76,
};
