/* Character 0x2F's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records they arm. Every name here is a number of the data; the meanings of the bytes
   are the move and object files'. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl2fSet {
    PL2F_SET_JUMP = 1, /* 11 the punch throw's fall */
    PL2F_SET_DASH = 2, /* 0 the run, 1 the hop back, 3 the hop's landing */
    PL2F_SET_STAND_P = 7,
    PL2F_SET_STAND_K = 8,
    PL2F_SET_CROUCH_P = 9,
    PL2F_SET_CROUCH_K = 10,
    PL2F_SET_JUMP_P = 11,
    PL2F_SET_JUMP_K = 12,
    PL2F_SET_THROW = 15, /* + the throw kind */
    PL2F_SET_APPEAR = 18,
    PL2F_SET_WIN = 19,
    PL2F_SET_CMD = 20,
    PL2F_SET_SPEC = 21,
    PL2F_SET_HYPER = 22,
    PL2F_SET_EF = 27 /* the effect animations */
};

enum { PL2F_JUMP_THROW_FALL = 11 };
enum { PL2F_DASH_RUN = 0, PL2F_DASH_NOKI = 1, PL2F_DASH_NOKI_LAND = 3 };
/* Numbers of sets 7 and 9 past the strengths. */
enum { PL2F_STAND_LP2 = 3, PL2F_STAND_HP2 = 4, PL2F_CROUCH_LP2 = 3 };

/* Numbers of set 20. */
enum {
    PL2F_CMD_CLONE_END = 3,
    PL2F_CMD_CLONE = 4,
    PL2F_CMD_HRAPID = 5,
    PL2F_CMD_SNAPBACK = 6,
    PL2F_CMD_SP_UPPER = 7,
    PL2F_CMD_UPPER = 8,
};

/* Numbers of set 21. */
enum {
    PL2F_SP_HSHURIKEN = 0,
    PL2F_SP_FLASH = 1, /* the throw flash */
    PL2F_SP_STAR = 2,
    PL2F_SP_STAR_END = 3,
    PL2F_SP_RAIMEI = 4, /* the fire hyper's too */
    PL2F_SP_HYPER_END = 5,
    PL2F_SP_AURA = 6,
    PL2F_SP_DASH = 11,
    PL2F_SP_IMAGE = 13, /* the rush after-image */
    PL2F_SP_HSHURIKEN_AIR = 14,
    PL2F_SP_BUSHIN = 15,
    PL2F_SP_BUSHIN_END = 16,
    PL2F_SP_09 = 19,
    PL2F_SP_BOLT = 21, /* 21-28 the bolt shapes, + 8 mirrored */
    PL2F_SP_BOLTS = 16,
    PL2F_SP_TAUNT = 37,
    PL2F_SP_T_KICK = 38,
    PL2F_SP_T_KICK_LAND = 39,
    PL2F_SP_ELEM = 40,
    PL2F_SP_RAPID = 41,    /* 41, 43 by strength; 45, 47 element 2; 49, 51 element 3; + 1 its end */
    PL2F_SP_SHURIKEN = 56, /* + element */
    PL2F_SP_JSHURIKEN = 60, /* + element */
    PL2F_SP_DASH_END = 64,
};

/* Numbers of set 22. */
enum {
    PL2F_HY_HRAPID_RUN = 0,
    PL2F_HY_HYOUGA = 1,
    PL2F_HY_FIRE = 6,
    PL2F_HY_HRAPID_END = 7,
    PL2F_HY_ICE = 8, /* + 1 a ground shard */
};

/* Numbers of effect set 27. */
enum {
    PL2F_EF_THUNDER = 0, /* element 1's start */
    PL2F_EF_GLOW = 1,    /* 1, 3, 5 the glow points by element */
    PL2F_EF_FIRE = 4,    /* element 3's start */
    PL2F_EF_MARK = 6,    /* 6-9 the ice marks (+ 4 ending); the shatter pieces' too */
    PL2F_EF_BREAK = 10,  /* 10-13 an air shard's break */
};

/* Attack records. */
enum {
    PL2F_ATCK_STAND_LP2 = 25,
    PL2F_ATCK_STAND_MP2 = 26,
    PL2F_ATCK_STAND_HP2 = 27,
    PL2F_ATCK_CROUCH_LP2 = 28,
    PL2F_ATCK_THROW_K = 32,
    PL2F_ATCK_THROW_P = 33,
    PL2F_ATCK_THROW_AIR = 34,
    PL2F_ATCK_SHURIKEN = 48,
    PL2F_ATCK_STAR_RE = 51, /* a special star's later hits */
    PL2F_ATCK_JSHURIKEN = 50,
    PL2F_ATCK_HSHURIKEN = 52,
    PL2F_ATCK_RAPID = 53,
    PL2F_ATCK_RAIMEI = 54,
    PL2F_ATCK_SNAPBACK = 58,
    PL2F_ATCK_T_KICK = 59,
    PL2F_ATCK_HRAPID_END = 60,
    PL2F_ATCK_UPPER = 61,
    PL2F_ATCK_STAR = 62, /* a special star's first hit with no element */
    PL2F_ATCK_ICE = 64,
    PL2F_ATCK_FIRE = 65,
    PL2F_ATCK_UPPER3 = 93,
    PL2F_ATCK_SP_UPPER = 8,
};
