/* Character 0x11's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl11Set {
    PL11_SET_DASH = 2,
    PL11_SET_STAND_P = 7,
    PL11_SET_STAND_K = 8,
    PL11_SET_CROUCH_P = 9,
    PL11_SET_CROUCH_K = 10,
    PL11_SET_JUMP_P = 11,
    PL11_SET_JUMP_K = 12,
    PL11_SET_DAMAGE = 13, /* the counter throw's victim poses */
    PL11_SET_THROW = 15,  /* 0 the throws, 1-5 the counter throw */
    PL11_SET_APPEAR = 18,
    PL11_SET_WIN = 19,
    PL11_SET_CMD = 20,   /* tag-in kick, its landing, taunt, launcher */
    PL11_SET_SPEC = 21,  /* special moves, the snapback */
    PL11_SET_HYPER = 22, /* hyper combos */
    PL11_SET_SHOT = 23,  /* the creatures and projectiles */
    PL11_SET_EF = 27,    /* the effects */
};

/* Numbers of set 15. */
enum {
    PL11_TH_NML = 0,
    PL11_TH_COUNTER = 1,
    PL11_TH_COUNTER_HIT = 2,
    PL11_TH_COUNTER_NEXT = 3,
    PL11_TH_COUNTER_LET = 4,
    PL11_TH_COUNTER_END = 5,
    PL11_TH_ZOMBIE = 6,      /* the zombie's grab */
    PL11_TH_ZOMBIE_DOWN = 7, /* ... lying */
    PL11_TH_COUNTER_WAIT = 11,
};
/* Numbers of set 13 the counter throw's victim plays. */
enum { PL11_DM_HIT_EVEN = 0, PL11_DM_HIT_ODD = 3 };

/* Numbers of set 20. */
enum { PL11_CMD_T_KICK = 0, PL11_CMD_T_KICK_LAND = 1, PL11_CMD_TAUNT = 2, PL11_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL11_SP_CERBERUS = 0,
    PL11_SP_CROW_HOLD = 1,
    PL11_SP_CERBERUS_JUMP = 2,
    PL11_SP_CERBERUS_LAND = 3,
    PL11_SP_CROW = 4,
    PL11_SP_ZOMBIE = 5,
    PL11_SP_RETURN_ATCK = 6,
    PL11_SP_STARS = 7,        /* + strength */
    PL11_SP_STARS_END = 9,    /* + strength */
    PL11_SP_STARS_J = 11,     /* + strength */
    PL11_SP_STARS_J_END = 13, /* + strength */
    PL11_SP_GRENADE = 15,     /* + strength */
    PL11_SP_GRENADE_END = 17, /* + strength */
    PL11_SP_HEAL = 19,        /* + variant */
    PL11_SP_HEAL_HIT = 21,    /* + variant */
    PL11_SP_HEAL_MISS = 23,   /* + variant */
    PL11_SP_SNAPBACK = 25,
    PL11_SP_RETURN = 26,
};

/* Numbers of set 22. */
enum {
    PL11_HY_HSTARS = 0,
    PL11_HY_HSTARS_END = 1,
    PL11_HY_HSTARS_J = 2,
    PL11_HY_HSTARS_J_END = 3,
    PL11_HY_ROCKET = 4,
    PL11_HY_ROCKET_LAST = 5,
    PL11_HY_LAND = 6,
    PL11_HY_HOP = 7,
    PL11_HY_HOP_END = 8,
    PL11_HY_TYRANT = 9,
    PL11_HY_TYRANT_CATCH = 10,
    PL11_HY_TYRANT_HOLD = 11,
    PL11_HY_TYRANT_SHOT = 12,
    PL11_HY_TYRANT_END = 13,
};

/* Numbers of set 23. */
enum {
    PL11_SH_CERBERUS = 0, /* run, arc, stand, struck, bound: 0-4 */
    PL11_SH_CROW = 5,     /* fall, 6 glide, 7 struck, 8 down */
    PL11_SH_ZOMBIE_WALK = 9,
    PL11_SH_ZOMBIE_SHAKE = 10, /* 11 facing the way it is knocked */
    PL11_SH_ZOMBIE_SHAKE_BACK = 11,
    PL11_SH_ZOMBIE_GO = 12,
    PL11_SH_ZOMBIE_BOUND = 13,
    PL11_SH_ZOMBIE_GO_BACK = 14,
    PL11_SH_ZOMBIE_BOUND_BACK = 15,
    PL11_SH_ZOMBIE_DOWN = 16,
    PL11_SH_ZOMBIE_DOWN_BACK = 17,
    PL11_SH_ZOMBIE_FADE = 19,
    PL11_SH_GRENADE = 20, /* 21 the blast (the rockets' too) */
    PL11_SH_ROCKET = 21,
    PL11_SH_TYRANT_SHOT = 22, /* and the rockets */
    PL11_SH_TYRANT = 23,
    PL11_SH_TYRANT_REACH = 24,
    PL11_SH_TYRANT_CATCH = 25,
    PL11_SH_TYRANT_NEAR = 26,
    PL11_SH_TYRANT_FAR = 27,
    PL11_SH_TYRANT_LAST = 28,
    PL11_SH_TYRANT_THROW = 29,
    PL11_SH_TYRANT_FAIL = 30,
    PL11_SH_TYRANT_BURST = 31,
    PL11_SH_ZOMBIE_HEAVY = 32,
};

/* Numbers of set 27 besides the effects': the heavy zombie's parts. */
enum { PL11_EF_ZOMBIE_PART = 24 };

/* Attack records. */
enum {
    PL11_ATCK_THROW = 32, /* + 1 in the air */
    PL11_ATCK_COUNTER_HIT = 34,
    PL11_ATCK_COUNTER_LET = 35,
    PL11_ATCK_COUNTER_END = 36,
    PL11_ATCK_CERBERUS = 48,
    PL11_ATCK_CROW = 49,
    PL11_ATCK_ZOMBIE = 50,
    PL11_ATCK_T_KICK = 51,
    PL11_ATCK_SNAPBACK = 52,
    PL11_ATCK_UPPER = 53,
    PL11_ATCK_GRENADE = 54,
    PL11_ATCK_STARS = 56, /* first, closing: 57; later 76 */
    PL11_ATCK_STARS_END = 57,
    PL11_ATCK_STARS_J = 58,
    PL11_ATCK_STARS_J_END = 59,
    PL11_ATCK_HSTARS = 60,
    PL11_ATCK_HSTARS_END = 61,
    PL11_ATCK_HSTARS_J = 62,
    PL11_ATCK_HSTARS_J_END = 63,
    PL11_ATCK_ROCKET = 64, /* and the tyrant's shot */
    PL11_ATCK_TYRANT = 66,
    PL11_ATCK_TYRANT_HIT = 67,
    PL11_ATCK_TYRANT_LET = 68,
    PL11_ATCK_TYRANT_BURST = 69,
    PL11_ATCK_ZOMBIE_H = 70,
    PL11_ATCK_RETURN = 72,
    PL11_ATCK_ROCKET_LAST = 73,
    PL11_ATCK_ROCKET_MOVE = 75,
    PL11_ATCK_STARS_MORE = 76,
    PL11_ATCK_STARS_J_MORE = 77,
    PL11_ATCK_ZOMBIE_DOWN = 78,
    PL11_ATCK_CROW_VC = 79,
    PL11_ATCK_STARS_VC = 80, /* 80-82 as 56, 57, 76 */
    PL11_ATCK_GRENADE_VC = 83,
    PL11_ATCK_MAX = 84,
};
