/* Character 0x25's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl25Set {
    PL25_SET_DASH = 2,
    PL25_SET_STAND_P = 7, /* 0-2 near, 3-5 far by strength */
    PL25_SET_STAND_K = 8,
    PL25_SET_CROUCH_P = 9,
    PL25_SET_CROUCH_K = 10, /* 6-8 the slide's stop */
    PL25_SET_JUMP_P = 11,   /* 0-2 near, 6-8 far, 9 the dive, 10 its stop */
    PL25_SET_JUMP_K = 12,   /* 0-2 near, 6-8 far, 9-11 the dives, 12-17 their stops */
    PL25_SET_THROW = 15,
    PL25_SET_APPEAR = 18,
    PL25_SET_WIN = 19,
    PL25_SET_CMD = 20,   /* the shots, the flame, the tag-in kick, the taunt, the launcher */
    PL25_SET_SPEC = 21,  /* the specials, the snapback */
    PL25_SET_HYPER = 22, /* the flamethrowers and the strike */
    PL25_SET_FLOURISH = 23,
    PL25_SET_FLOAT = 26,
};

/* Numbers of set 2: the engine's dash and back dash, then their stops. */
enum { PL25_DASH = 0, PL25_NOKI = 1, PL25_DASH_END = 2, PL25_NOKI_END = 3 };
enum { PL25_NML_FAR = 3, PL25_SLIDE_END = 6, PL25_JUMP_FAR = 6 };
enum {
    PL25_DIVE0 = 9,
    PL25_DIVE0_END = 10,
    PL25_DIVE1 = 9,          /* 9-11 by strength */
    PL25_DIVE1_LAND = 12,    /* 12-14 */
    PL25_DIVE1_AIR_END = 15, /* 15-17 */
};

/* Numbers of set 15. */
enum {
    PL25_TH_COM = 0,
    PL25_TH_P = 1,
    PL25_TH_STRIKE = 2,
    PL25_TH_SLAM = 4,
    PL25_TH_AIR = 5,
    PL25_TH_K = 6,
    PL25_TH_COM_THROW = 7,
    PL25_TH_STRIKE_UP = 8,
};

/* Numbers of set 20. */
enum {
    PL25_CMD_FIRE = 0,
    PL25_CMD_FIRE_HIT = 1,
    PL25_CMD_FREI = 2,  /* its spent form 3 */
    PL25_CMD_BRAST = 4, /* its spent form 5 */
    PL25_CMD_FLAME = 6,
    PL25_CMD_T_KICK = 13,
    PL25_CMD_T_KICK_LAND = 14,
    PL25_CMD_TAUNT = 15,
    PL25_CMD_UPPER = 16,
};

/* Numbers of set 21. */
enum {
    PL25_SP_FIRE = 0,
    PL25_SP_FREI = 1,  /* 1 light, 2 heavy */
    PL25_SP_BRAST = 3, /* 3 light, 4 heavy */
    PL25_SP_TELE_OUT = 5,
    PL25_SP_TELE_IN = 6,
    PL25_SP_JFIRE = 7,
    PL25_SP_FIRE7 = 11,
    PL25_SP_SNAPBACK = 13,
};

/* Numbers of set 22. */
enum {
    PL25_HY_INFERNO = 0,
    PL25_HY_STRIKE = 1,
    PL25_HY_INFERNO_END = 2,
    PL25_HY_STRIKE_MISS = 3,
    PL25_HY_JINFERNO = 4,
    PL25_HY_JINFERNO_END = 5,
};

/* Attack records. */
enum {
    PL25_ATCK_DIVE0 = 18,
    PL25_ATCK_DIVE1 = 19, /* 19-21 by strength */
    PL25_ATCK_UPPER = 22,
    PL25_ATCK_COM_THROW = 32,
    PL25_ATCK_THROW_P = 33,
    PL25_ATCK_STRIKE = 34,
    PL25_ATCK_THROW_AIR = 35,
    PL25_ATCK_THROW_K = 36,
    PL25_ATCK_COM_HIT = 38,
    PL25_ATCK_SLAM_HIT = 39,
    PL25_ATCK_FAR = 48,      /* the far ground normals 48-59 */
    PL25_ATCK_JUMP_FAR = 60, /* the far air normals 60-65 */
    PL25_ATCK_FIRE = 66,     /* the fire, its shot and the flamethrowers */
    PL25_ATCK_FREI = 69,     /* light; 79 heavy */
    PL25_ATCK_BRAST = 70,    /* light; 80 heavy */
    PL25_ATCK_FLAME = 71,    /* the first variant; 77 the others */
    PL25_ATCK_T_KICK = 73,
    PL25_ATCK_THROW_K_HIT = 74,
    PL25_ATCK_THROW_AIR_HIT = 75,
    PL25_ATCK_FLAME2 = 77,
    PL25_ATCK_SNAPBACK = 78,
    PL25_ATCK_FREI_HEAVY = 79,
    PL25_ATCK_BRAST_HEAVY = 80,
};
