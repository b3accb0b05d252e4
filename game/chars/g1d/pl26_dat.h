/* Character 0x26's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; 26 is the flight's take-off. */
enum Pl26Set {
    PL26_SET_DASH = 2, /* 2 the dash's stop, 3 the back dash's */
    PL26_SET_STAND_P = 7,
    PL26_SET_STAND_K = 8,
    PL26_SET_CROUCH_P = 9,
    PL26_SET_CROUCH_K = 10,
    PL26_SET_JUMP_P = 11,
    PL26_SET_JUMP_K = 12,
    PL26_SET_THROW = 15,
    PL26_SET_APPEAR = 18,
    PL26_SET_WIN = 19,
    PL26_SET_CMD = 20,   /* the tag-in kick and its landing, the launcher */
    PL26_SET_SPEC = 21,  /* the specials, the win's vanish, the decoys, the snapback */
    PL26_SET_HYPER = 22, /* the explosion */
    PL26_SET_OBJ = 23,   /* the shots, the field, the body */
    PL26_SET_FLY = 26,
    PL26_SET_EFFECT = 27,
};

enum { PL26_DASH_STOP = 2, PL26_NOKI_STOP = 3 };

/* Numbers of set 15. */
enum { PL26_TH_NML = 0, PL26_TH_AIR = 1 };

/* Numbers of set 18. */
enum { PL26_APPEAR_START = 0, PL26_APPEAR_FALL = 1, PL26_APPEAR_LAND = 2 };

/* Numbers of set 19. */
enum { PL26_WIN_0 = 0, PL26_WIN_1 = 1, PL26_WIN_LOSE = 3, PL26_WIN_FLOAT = 4 };

/* Numbers of set 20. */
enum { PL26_CMD_T_KICK_LAND = 1, PL26_CMD_T_KICK = 4, PL26_CMD_UPPER = 5 };

/* Numbers of set 21. */
enum {
    PL26_SP_SHOT = 0,
    PL26_SP_KNEE_G = 1,
    PL26_SP_KNEE_G_END = 2,
    PL26_SP_KNEE_J = 3,
    PL26_SP_KNEE_J_END = 4,
    PL26_SP_WARP = 5,
    PL26_SP_WARP_APPEAR = 6,
    PL26_SP_HEAD = 7,
    PL26_SP_HEAD_FALL = 8,
    PL26_SP_HEAD_BOUND = 9,
    PL26_SP_HEAD_AIR = 10,
    PL26_SP_HEAD_DIVE = 11,
    PL26_SP_HEAD_END = 12,
    PL26_SP_SKULL = 13,
    PL26_SP_SKULL_DIVE = 14,
    PL26_SP_SKULL_END = 15,
    PL26_SP_NIGHTMARE = 16,
    PL26_SP_NM_READY = 17, /* also the clones' start */
    PL26_SP_NM_KICK = 18,
    PL26_SP_NM_KICK2 = 19,
    PL26_SP_NM_CRUSH = 20,
    PL26_SP_CRUSHER = 21,
    PL26_SP_CRUSHER_FLY = 22,
    PL26_SP_CRUSHER_END = 23,
    PL26_SP_CRUSHER_J = 24,
    PL26_SP_CRUSHER_J_FLY = 25,
    PL26_SP_FIELD = 26,
    PL26_SP_TAUNT = 29,
    PL26_SP_CRUSHER_START = 40,
    PL26_SP_CRUSHER_J_START = 41,
    PL26_SP_DECOY_VANISH = 42,
    PL26_SP_DECOY = 43,
    PL26_SP_SNAPBACK = 47,
    PL26_SP_CRUSHER_J_END = 48,
    PL26_WIN_VANISH = 5,
    PL26_WIN_APPEAR = 6,
};

/* Numbers of set 22. */
enum { PL26_HY_EXPLOSION = 0, PL26_HY_EXPLOSION_HIT = 1 };

/* Numbers of set 23. */
enum {
    PL26_OB_SHOT = 0,
    PL26_OB_SHOT_END = 1,
    PL26_OB_FIELD = 2,
    PL26_OB_SPARK = 3,
    PL26_OB_FIELD_END = 4, /* also the clones' end */
    PL26_OB_BODY = 5,
    PL26_OB_EXPLOSION = 17,
    PL26_OB_EXPLOSION_HIT = 18,
    PL26_OB_EXPLOSION_END = 19,
};

/* Numbers of set 27: effect variants 0-7 play their own number. */
enum {
    PL26_EF_FLASH = 8, /* 8-10 the ground flash's restarts */
    PL26_EF_GLOW = 11,
    PL26_EF_J_FLASH = 12, /* 12, 13 the air flash's */
    PL26_EF_J_GLOW = 14,
    PL26_EF_RING = 16,
};

/* Attack records. */
enum {
    PL26_ATCK_STAND_K2 = 25,
    PL26_ATCK_THROW = 32,
    PL26_ATCK_THROW_AIR = 33,
    PL26_ATCK_FIELD_RE = 38,
    PL26_ATCK_KNEE_J = 41, /* 43 heavy */
    PL26_ATCK_KNEE_J_H = 43,
    PL26_ATCK_KNEE = 48, /* 49 its second; 52, 53 heavy */
    PL26_ATCK_KNEE_H = 52,
    PL26_ATCK_SHOT = 54, /* 56 heavy */
    PL26_ATCK_SHOT_H = 56,
    PL26_ATCK_HEAD = 57,
    PL26_ATCK_HEAD_DIVE = 58,
    PL26_ATCK_SKULL = 59,
    PL26_ATCK_FIELD = 60,
    PL26_ATCK_NM = 61,
    PL26_ATCK_NM_CRUSH = 62,
    PL26_ATCK_CLONE = 63,
    PL26_ATCK_T_KICK = 64,
    PL26_ATCK_CRUSHER = 65,
    PL26_ATCK_KNEE_VC = 66, /* 67 its second */
    PL26_ATCK_SNAPBACK = 69,
    PL26_ATCK_UPPER = 70,
    PL26_ATCK_EXPLOSION = 71, /* 72, 73 its later hits */
};
