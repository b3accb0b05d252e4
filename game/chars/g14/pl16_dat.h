/* Character 0x16's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl16Set {
    PL16_SET_JUMP = 1, /* 3 the landing, 9 the burst's fall */
    PL16_SET_DASH = 2, /* 2 the dash's stop, 3 the back hop's landing */
    PL16_SET_STAND_P = 7,
    PL16_SET_STAND_K = 8,
    PL16_SET_CROUCH_P = 9,
    PL16_SET_CROUCH_K = 10,
    PL16_SET_JUMP_P = 11,
    PL16_SET_JUMP_K = 12,
    PL16_SET_THROW = 15,
    PL16_SET_APPEAR = 18,
    PL16_SET_WIN = 19,
    PL16_SET_CMD = 20,   /* the tag-in kick, the launcher, the taunt */
    PL16_SET_SPEC = 21,  /* special moves, the spine overlays, the snapback */
    PL16_SET_HYPER = 22, /* hyper combos */
    PL16_SET_SHOT = 23,  /* the bone, the darts, the stinger's box */
    PL16_SET_EFFECT = 27 /* the effect objects */
};

enum { PL16_JUMP_LAND = 3, PL16_JUMP_FALL = 9 };
enum { PL16_DASH_STOP = 2, PL16_NOKI_LAND = 3 };
enum { PL16_STAND_HP_END = 4 }; /* set 7: the heavy standing punch's second part */

/* Numbers of set 15. */
enum { PL16_TH_NML = 0, PL16_TH_JUMP = 1, PL16_TH_RIDE = 2 };

/* Numbers of set 18 and 19. */
enum { PL16_APPEAR = 0, PL16_APPEAR_JUMP = 1 };
enum { PL16_WIN_EMBLEM = 0, PL16_WIN_POSE = 1, PL16_WIN_LOSE = 2 };

/* Numbers of set 20. */
enum { PL16_CMD_T_KICK = 0, PL16_CMD_T_KICK_LAND = 1, PL16_CMD_UPPER = 2, PL16_CMD_TAUNT = 4 };

/* Numbers of set 21. */
enum {
    PL16_SP_BONE = 0,  /* + strength: on the ground */
    PL16_SP_JBONE = 2, /* + strength: in the air */
    PL16_SP_SPINE = 4,
    PL16_SP_SPINE_LAYER = 5, /* + the layer 0-3 */
    PL16_SP_SNAPBACK = 9,
    PL16_SP_SNAPBACK_END = 11,
    PL16_SP_RICOCHET = 12,        /* + strength: the leap */
    PL16_SP_RICOCHET_TURN = 14,   /* + strength: the wall kick */
    PL16_SP_RICOCHET_SPRING = 16, /* + strength: the spring back */
    PL16_SP_RICOCHET_LAND = 18,   /* + strength */
    PL16_SP_RIDE = 20,
    PL16_SP_JRIDE = 21,
    PL16_SP_RIDE_BOUND = 22,
};

/* Numbers of set 22. */
enum { PL16_HY_BURST = 0, PL16_HY_BURST_WAIT = 1, PL16_HY_STINGER = 2 };

/* Numbers of set 23. */
enum { PL16_SH_BONE = 0, PL16_SH_DART = 1 /* 1-3 */, PL16_SH_BOX = 4 };

/* Numbers of set 27. */
enum {
    PL16_EF_FLASH = 0,        /* the flash of kind 0 */
    PL16_EF_FLASH_HIT = 1,    /* kind 1 */
    PL16_EF_SNAP = 2,         /* kind 2 */
    PL16_EF_SNAP_HIT = 3,     /* kind 2, the hit connected */
    PL16_EF_LID = 4,          /* 4-6: on, knocked away, landed */
    PL16_EF_THROW = 7,        /* 7 the ground throw, 8 the air throw */
    PL16_EF_TRAIL = 9,        /* the ricochet dive's trail */
    PL16_EF_PUFF = 10,        /* the spring-off puff */
    PL16_EF_RIDE = 11,        /* the ride grab */
    PL16_EF_GLOW = 12,        /* the stinger's start */
    PL16_EF_STEP = 13,        /* 13-15: the stinger's steps */
    PL16_EF_EMBLEM = 16,      /* flying in */
    PL16_EF_EMBLEM_STAY = 17, /* in place */
    PL16_EF_TAUNT = 18,
    PL16_EF_HOLE = 19,
};

/* Attack records. */
enum {
    PL16_ATCK_UPPER = 0x12,
    PL16_ATCK_THROW = 0x20,     /* the ground throw; + 1 the air throw */
    PL16_ATCK_RIDE_HIT = 0x22,  /* the first two blows */
    PL16_ATCK_RIDE_LAST = 0x23, /* the third */
    PL16_ATCK_RIDE_LET = 0x24,  /* the victim let go */
    PL16_ATCK_BONE = 0x30,      /* the bone move and the bone shot; + a flag the spine's end */
    PL16_ATCK_SPINE = 0x31,
    PL16_ATCK_RICOCHET = 0x36, /* + strength: the leap; + a hit the light dive */
    PL16_ATCK_DIVE_H = 0x39,   /* + a hit: the heavy dive */
    PL16_ATCK_BURST = 0x3E,    /* the burst and each dart's first */
    PL16_ATCK_DART = 0x3F,     /* + 0-3: a dart's later hits */
    PL16_ATCK_BOX = 0x42,      /* + a flag: the stinger's box */
    PL16_ATCK_STINGER = 0x43,
    PL16_ATCK_RIDE = 0x47,
    PL16_ATCK_T_KICK = 0x48,
    PL16_ATCK_SNAPBACK = 0x49,
};
