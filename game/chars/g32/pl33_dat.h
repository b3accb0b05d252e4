/* Character 0x33's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. The sets and numbers its moves share with character 0x2E's are
   0x2E's (pl2e_dat.h); these are its own. */
#pragma once

/* Numbers of set 21; the beam's and the repulsor's by the strength added. */
enum {
    PL33_SP_TELMAR = 0,     /* 0, 1 */
    PL33_SP_TELMAR_END = 2, /* 2, 3 */
    PL33_SP_TELMAR_J = 4,   /* 4, 5 */
    PL33_SP_REPULSOR = 6,   /* 6, 7 */
    PL33_SP_REPULSOR_SHOT = 8,
    PL33_SP_REPULSOR_END = 9,
    PL33_SP_BOMB = 10,
    PL33_SP_BOMB_J = 11,
    PL33_SP_SNAPBACK = 12,
    PL33_SP_SNAPBACK_END = 13,
};

/* Numbers of set 23 besides the beam's, the flash's, the blasts' and the bomb's (0x2E's). */
enum {
    PL33_OB_CANNON = 13, /* the cannon beam's head, 14 its close */
    PL33_OB_CANNON_CLOSE = 14,
    PL33_OB_CANNON_PART = 15, /* its parts by variant 0-7, 23 their end */
    PL33_OB_CANNON_PART_END = 23,
    PL33_OB_BARREL_DOWN = 24,
    PL33_OB_BARREL_UP = 25,
    PL33_OB_MISSILE = 29,
};

/* Attack records. */
enum {
    PL33_ATCK_CROUCH_HP = 8,
    PL33_ATCK_BEAM_SP = 48, /* 48, 49 by the strength */
    PL33_ATCK_CANNON = 52,
    PL33_ATCK_CANNON_PART = 55, /* 55-58 in turn */
    PL33_ATCK_REPULSOR = 51,
    PL33_ATCK_SNAPBACK = 71,
};
