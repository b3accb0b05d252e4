/* Character 0x1E's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl1eSet {
    PL1E_SET_JUMP = 1, /* 3 the landing */
    PL1E_SET_DASH = 2, /* the dash, the back dash and their ends */
    PL1E_SET_STAND_P = 7,
    PL1E_SET_STAND_K = 8,
    PL1E_SET_CROUCH_P = 9,
    PL1E_SET_CROUCH_K = 10,
    PL1E_SET_JUMP_P = 11,
    PL1E_SET_JUMP_K = 12, /* 1, 2 the jump kicks with up held */
    PL1E_SET_THROW = 15,
    PL1E_SET_APPEAR = 18,
    PL1E_SET_WIN = 19,
    PL1E_SET_CMD = 20,    /* command normals, jump kicks, tag-in kick, taunt, snapback, launcher */
    PL1E_SET_SPEC = 21,   /* special moves and the shots */
    PL1E_SET_HYPER = 22,  /* hyper combos */
    PL1E_SET_EFFECT = 23, /* the overlay, the glow, the effects, the tornado, the flashes */
    PL1E_SET_BEAM = 25,   /* the hyper beam's pieces: 3 x step + form */
};

enum { PL1E_JUMP_LAND = 3 };
enum { PL1E_DASH = 0, PL1E_NOKI = 1, PL1E_DASH_END = 2, PL1E_NOKI_STOP = 3 };

/* Numbers of set 15. */
enum {
    PL1E_TH_K = 0,
    PL1E_TH_P = 1,
    PL1E_TH_GRAB = 2, /* the grab hyper's catch */
    PL1E_TH_GRAB_HITS = 3,
    PL1E_TH_AIR = 4,
    PL1E_TH_AIR_LAND = 5,
    PL1E_TH_CMD = 6,
};

/* Numbers of set 20. */
enum {
    PL1E_CMD_FWD_HP = 0,
    PL1E_CMD_HOP = 1,
    PL1E_CMD_JUMP_K = 3, /* 3-5 the jump kicks by strength */
    PL1E_CMD_TAUNT = 6,
    PL1E_CMD_T_KICK = 8,
    PL1E_CMD_T_KICK_LAND = 9,
    PL1E_CMD_HOP_LAND = 10,
    PL1E_CMD_SNAPBACK = 11,
    PL1E_CMD_UPPER = 12,
};

/* Numbers of set 21. */
enum {
    PL1E_SP_HADOU = 0,      /* + strength */
    PL1E_SP_SHOURYUU = 2,   /* + strength */
    PL1E_SP_TATSU = 4,      /* the hop */
    PL1E_SP_TATSU_FALL = 5, /* also the rising tornado's fall */
    PL1E_SP_TATSU_SPIN = 6,
    PL1E_SP_TATSU_LAND = 7, /* also the rising tornado's landing */
    PL1E_SP_JTATSU = 8,
    PL1E_SP_JTATSU_SPIN = 9, /* the tornado plays with it too */
    PL1E_SP_JTATSU_FALL = 10,
    PL1E_SP_SHOT = 11, /* + strength: the ground shot */
    PL1E_SP_SHOT_END = 13,
    PL1E_SP_ZANKUU = 14, /* + strength */
    PL1E_SP_JSHOT = 16,  /* + strength: the air shot; 16 also the volley's shot */
    PL1E_SP_JSHOT_END = 18,
    PL1E_SP_ASHURA = 21, /* the teleports' move */
    PL1E_SP_ASHURA_END = 22,
    PL1E_SP_KUUJIN = 25,      /* + strength */
    PL1E_SP_KUUJIN_LAND = 27, /* + strength */
};

/* Numbers of set 22. */
enum {
    PL1E_HY_GOU_SHOU = 0,
    PL1E_HY_GOU_HADOU = 1,
    PL1E_HY_GOU_HADOU_END = 2,
    PL1E_HY_TENMA = 3,
    PL1E_HY_TENMA_FIRE = 4,
    PL1E_HY_TENMA_END = 5,
    PL1E_HY_SHUNGOKU = 6,
    PL1E_HY_GOU_SHOU_RUSH = 7,
    PL1E_HY_GOU_HADOU_FIRE = 8, /* the beam pose */
    PL1E_HY_SHUNGOKU_RUN = 9,
    PL1E_HY_GOU_RASEN = 10,
    PL1E_HY_GOU_RASEN_LAST = 11,
};

/* Numbers of set 23, and the overlay number of the beam pose's frames. */
enum {
    PL1E_EF_GLOW = 0, /* + 2 x the glow's layer */
    PL1E_OV_BEAM = 3,
    PL1E_EF_FLASH = 8, /* + look: the volley's launcher flash */
    PL1E_EF_APPEAR = 10,
    PL1E_EF_WIN = 11,
    PL1E_EF_GRAB = 12,
    PL1E_EF_TORNADO = 17,
};

enum { PL1E_BEAM_STEPS = 8, PL1E_BEAM_FORMS = 3 };

/* Attack records. */
enum {
    PL1E_ATCK_JUMP_UK_M = 16,
    PL1E_ATCK_JUMP_UK_H = 17,
    PL1E_ATCK_FWD_HP = 18,
    PL1E_ATCK_FWD_HP2 = 19,
    PL1E_ATCK_HOP = 20,
    PL1E_ATCK_KUUJIN = 21,
    PL1E_ATCK_JUMP_K = 22, /* + strength */
    PL1E_ATCK_STAND_K2 = 25,
    PL1E_ATCK_UPPER = 26,
    PL1E_ATCK_THROW_K = 32,
    PL1E_ATCK_THROW_P = 33,
    PL1E_ATCK_GRAB = 34,
    PL1E_ATCK_THROW_CMD = 35,
    PL1E_ATCK_THROW_AIR = 36,
    PL1E_ATCK_HADOU = 48,    /* + strength; the ground shot's too */
    PL1E_ATCK_SHOURYUU = 51, /* + strength */
    PL1E_ATCK_TATSU = 58,    /* + strength */
    PL1E_ATCK_JTATSU = 61,   /* + strength */
    PL1E_ATCK_JHADOU = 64,   /* + strength; the air shot's */
    PL1E_ATCK_GOU_SHOU = 79,
    PL1E_ATCK_T_KICK = 82,
    PL1E_ATCK_GOU_RASEN = 83,
    PL1E_ATCK_GOU_RASEN_LAST = 84,
    PL1E_ATCK_BEAM = 85, /* the beam hyper; its pieces' first hit and every third */
    PL1E_ATCK_BEAM2 = 86,
    PL1E_ATCK_TENMA = 87, /* + 0 or 1: the volley's shots */
    PL1E_ATCK_SNAPBACK = 89,
};
