/* Character 0x0C's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl0cSet {
    PL0C_SET_LAND = 1,    /* 3 the landing */
    PL0C_SET_DASH = 2,    /* 2 the hop's landing, 3 the back hop's */
    PL0C_SET_THROW = 15,  /* 0-2 the throws, 3 the web throw's spin, 4 its throw */
    PL0C_SET_APPEAR = 18, /* 0-3 the drop, 4 the pose */
    PL0C_SET_WIN = 19,
    PL0C_SET_CMD = 20,  /* 0 the air swing, 1 and 2 the launcher */
    PL0C_SET_SPEC = 21, /* the specials, the taunt, the tag-in kick, the snapback */
    PL0C_SET_HYPER = 22,
    PL0C_SET_WEB = 23, /* the webs, the shots, the effects and the overlays */
};

/* Numbers of set 21. */
enum {
    PL0C_SP_STING = 0,        /* + strength */
    PL0C_SP_STING_FOLLOW = 2, /* 3 the fall without it, 4 its own fall */
    PL0C_SP_STING_LAND = 5,   /* 5 light, 6 heavy or guarded */
    PL0C_SP_WEBBALL = 7,      /* + strength; 9 + strength in the air */
    PL0C_SP_SWING = 11,       /* + 3 x (in the air) + strength; 13 + 3 x (in the air) the fall */
    PL0C_SP_WEBTHROW = 18,    /* + strength; 21 + strength the pull, 24 the end, 25 the miss */
    PL0C_SP_T_KICK = 28,      /* 29 its landing */
    PL0C_SP_TAUNT = 30,
    PL0C_SP_SNAPBACK = 31,
};

/* Numbers of set 22. */
enum {
    PL0C_HY_MAXIMUM = 0,       /* + 1 in the air; 2 and 3 the end */
    PL0C_HY_MAXIMUM_FLOOR = 4, /* + (moving +x) + 2 the ceiling */
    PL0C_HY_MAXIMUM_WALL = 8,  /* + (moving up) + 2 the right wall; 10 the rise's wall */
    PL0C_HY_MAXIMUM_DASH = 12, /* + direction / 4 */
    PL0C_HY_CRAWLER = 29,      /* 31 its end */
    PL0C_HY_HWEB = 32,         /* 34 the miss, 35 the pull, 36 the throw, 37 the landing */
};

/* Attack records. */
enum {
    PL0C_ATCK_THROW = 32, /* 32-34 by kind */
    PL0C_ATCK_WEBTHROW = 35,
    PL0C_ATCK_HWEBTHROW = 36,
    PL0C_ATCK_UPPER_K = 42,
    PL0C_ATCK_UPPER_P = 43,
    PL0C_ATCK_T_KICK = 44,
    PL0C_ATCK_STING = 48,   /* + strength; 51 + strength the follow-up */
    PL0C_ATCK_WEBBALL = 54, /* + strength; 57 + strength in the air */
    PL0C_ATCK_SWING = 60,   /* + 3 in the air */
    PL0C_ATCK_WEBTHROW_LINE = 66,
    PL0C_ATCK_MAXIMUM = 69,     /* the start; 69 + leg kind a first dash, 73 + kind in the air */
    PL0C_ATCK_MAXIMUM_LEG = 77, /* + direction / 8 */
    PL0C_ATCK_MAXIMUM_LAST = 93,
    PL0C_ATCK_CRAWLER = 94,
    PL0C_ATCK_HWEB = 99,
    PL0C_ATCK_STING2 = 100, /* + strength */
    PL0C_ATCK_SNAPBACK = 103,
};
