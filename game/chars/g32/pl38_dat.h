/* Character 0x38's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl38Set {
    PL38_SET_STAND = 0, /* the idles, 0/2 the storm's walk */
    PL38_SET_JUMP = 1,  /* 3 the landing, 10 the fall */
    PL38_SET_DASH = 2,  /* 2 the dash's stop, 3 the back dash's */
    PL38_SET_STAND_P = 7,
    PL38_SET_STAND_K = 8,
    PL38_SET_CROUCH_P = 9,
    PL38_SET_CROUCH_K = 10,
    PL38_SET_JUMP_P = 11,
    PL38_SET_JUMP_K = 12,
    PL38_SET_THROW = 15,
    PL38_SET_APPEAR = 18,
    PL38_SET_WIN = 19,
    PL38_SET_CMD = 20,   /* the tag-in kick, the taunt, the launcher, warriors and throw props */
    PL38_SET_SPEC = 21,  /* specials and their shots, the snapback */
    PL38_SET_HYPER = 22, /* the hypers, the corridor, the chain */
    PL38_SET_SWORD = 23, /* the sword companion's overlays */
    PL38_SET_MARK = 25,  /* the marks and the sparks */
    PL38_SET_EF = 27,    /* effect animations: the hyper sword */
};

enum { PL38_JUMP_LAND = 3, PL38_JUMP_FALL = 10 };
enum { PL38_DASH_STOP = 2, PL38_NOKI_STOP = 3 };
enum { PL38_STAND_WALK = 2 };
/* The idles the hooks pick from. */
enum { PL38_IDLE_FIRST = 0x0D, PL38_IDLE_LAST = 0x1B };
/* The standing heavy kick's landing. */
enum { PL38_HK_LAND = 2, PL38_HK_LAND_FRAME = 7 };

/* Numbers of set 15. */
enum {
    PL38_TH_CATCH0 = 0,
    PL38_TH_OVERLAY = 1,
    PL38_TH_AIR_P = 2,
    PL38_TH_KICK = 3,
    PL38_TH_KICK_END = 4,
    PL38_TH_CATCH4 = 8,
    PL38_TH_CATCH5 = 9,
};

/* Numbers of set 18: the entrance and its pieces. */
enum {
    PL38_AP_START = 0,
    PL38_AP_NEXT = 1,
    PL38_AP_PIECE0 = 2, /* the falling pieces: 2 and 3 */
    PL38_AP_PIECE1 = 3,
    PL38_AP_RIDER = 4,
    PL38_AP_TRAIL = 6,
    PL38_AP_IMPACT = 7, /* 7-11 */
    PL38_AP_LAST = 12,
    PL38_AP_CPU = 13,
};

/* Numbers of set 19. */
enum { PL38_WIN0 = 0, PL38_WIN1 = 1, PL38_WIN2 = 2, PL38_LOSE = 3 };

/* Numbers of set 20. */
enum {
    PL38_CMD_T_KICK = 0,
    PL38_CMD_T_KICK_LAND = 1,
    PL38_CMD_TAUNT = 2,
    PL38_CMD_UPPER = 27,
    /* The warriors: entry and exit 3, 9, 15; waits 4-8, 10-14, 16-20 and 22-24; attacks 6,
       12, 18; the third warrior's switch 21. */
    PL38_CMD_WARRIOR0 = 3,
    PL38_CMD_WARRIOR1 = 9,
    PL38_CMD_WARRIOR2 = 15,
    PL38_CMD_WARRIOR_SWITCH = 21,
    /* The throw props. */
    PL38_CMD_PROP_L_IN = 8,
    PL38_CMD_PROP_L_OUT = 3,
    PL38_CMD_PROP_H_IN = 9,
    PL38_CMD_PROP_H_LAND = 14,
    PL38_CMD_PROP_H_UP = 26,
    PL38_CMD_PROP_X_IN = 15,
    PL38_CMD_PROP_X_LAND = 17,
    PL38_CMD_PROP_X_RISE = 20,
    PL38_CMD_PROP_X_END = 21,
    PL38_CMD_PROP_X_SHOT = 25,
    PL38_CMD_STRUCK_L = 3,
    PL38_CMD_STRUCK_H = 9,
};

/* Numbers of set 21. */
enum {
    PL38_SP_FIRE = 0,      /* + strength x 2 */
    PL38_SP_FIRE_SHOT = 3, /* + strength x 2 */
    PL38_SP_J_FIRE = 6,    /* + strength x 2 */
    PL38_SP_STRIKE = 12,   /* + kind x 2 */
    PL38_SP_STRIKE_L = 18,
    PL38_SP_STRIKE_L_PIECE = 19,
    PL38_SP_STRIKE_L_LOW = 20,
    PL38_SP_STRIKE_L_LAND = 21,
    PL38_SP_STRIKE_H = 22,
    PL38_SP_STRIKE_X = 24,
    PL38_SP_STRIKE_X_LAND = 25,
    PL38_SP_STRIKE_SHOT = 26,
    PL38_SP_STRIKE_SHOT_HIT = 27,
    PL38_SP_STRIKE_X_HIT = 28,
    PL38_SP_STRIKE_X_MISS = 29,
    PL38_SP_STRIKE_X_OUT = 30,
    PL38_SP_STRIKE_GLOW = 31,
    PL38_SP_KICK = 32,      /* + strength x 2 */
    PL38_SP_KICK_LAND = 35, /* + strength x 2 */
    PL38_SP_SNAPBACK = 38,
};

/* Numbers of set 22. */
enum {
    PL38_HY_SWORD = 0,
    PL38_HY_CHAIN = 2,
    PL38_HY_CHAIN_SWING = 3,
    PL38_HY_CHAIN_LINK = 4,
    PL38_HY_CHAIN_END = 5,
    PL38_HY_CORRIDOR = 6, /* + strength x 2 */
    PL38_HY_SEGMENT = 9,  /* + variant + strength x 8 */
    PL38_HY_SIDE = 21,    /* + strength x 2 */
    PL38_HY_STORM = 24,
    PL38_HY_STORM_LAST = 25,
    PL38_HY_STORM_RUSH = 26,
    PL38_HY_STORM_JUMP = 27,
    PL38_HY_STORM_END = 29,
};

/* Numbers of set 25. */
enum { PL38_MK_SPARK = 4 };

/* Attack records. */
enum {
    PL38_ATCK_STAND_HK = 25,
    PL38_ATCK_CATCH = 32,
    PL38_ATCK_AIR_P = 33,
    PL38_ATCK_KICK_END = 35,
    PL38_ATCK_PROP_H = 38,
    PL38_ATCK_CHAIN_TEAM = 47,
    PL38_ATCK_FIRE_L = 48,
    PL38_ATCK_CORRIDOR_L = 49,
    PL38_ATCK_T_KICK = 50,
    PL38_ATCK_J_FIRE_L = 51,
    PL38_ATCK_SWORD = 52,
    PL38_ATCK_CHAIN_SOLO = 60,
    PL38_ATCK_STORM = 61,
    PL38_ATCK_WARRIOR1 = 0x3E,
    PL38_ATCK_WARRIOR = 0x3F,
    PL38_ATCK_STORM_LAST = 64,
    PL38_ATCK_STRIKE = 66, /* + kind */
    PL38_ATCK_CATCH5 = 69,
    PL38_ATCK_CATCH0 = 70,
    PL38_ATCK_SIDE_L = 72,
    PL38_ATCK_FIRE_H = 74,
    PL38_ATCK_J_FIRE_H = 76,
    PL38_ATCK_CORRIDOR_H = 78,
    PL38_ATCK_SIDE_H = 80,
    PL38_ATCK_KICK_L = 81,
    PL38_ATCK_KICK_H = 83,
    PL38_ATCK_KICK_FALL_L = 84,
    PL38_ATCK_KICK_FALL_H = 86,
    PL38_ATCK_SNAPBACK = 87,
    PL38_ATCK_UPPER = 88,
};
