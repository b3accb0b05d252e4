/* Character 0x04's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   frame bytes it acts on. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; set 27 holds the effects. */
enum Pl04Set {
    PL04_SET_JUMP = 1, /* 9 the fall after a jump kick */
    PL04_SET_DASH = 2, /* 2 and 3 the stops of the dash and the back dash */
    PL04_SET_STAND_P = 7,
    PL04_SET_STAND_K = 8,
    PL04_SET_CROUCH_P = 9,
    PL04_SET_CROUCH_K = 10,
    PL04_SET_JUMP_P = 11,
    PL04_SET_JUMP_K = 12,
    PL04_SET_APPEAR = 18,
    PL04_SET_WIN = 19,
    PL04_SET_CMD = 20,   /* tag-in kick, snapback, taunt, launcher, jump kicks */
    PL04_SET_SPEC = 21,  /* special moves and their shots */
    PL04_SET_HYPER = 22, /* hyper combos and their shots */
    PL04_SET_CURSE = 23, /* the curse form's figures, by the curse's phase */
    PL04_SET_EFFECT = 27,
};

/* Numbers of set 20. */
enum {
    PL04_CMD_T_KICK = 0,
    PL04_CMD_T_KICK_LAND = 1,
    PL04_CMD_SNAPBACK = 2,
    PL04_CMD_TAUNT = 3,
    PL04_CMD_SHADOW = 6, /* the shadow strike under a jump kick */
    PL04_CMD_UPPER = 7,
    PL04_CMD_SJ_KICK = 8, /* + strength */
    PL04_CMD_BACK_LK = 11,
    PL04_CMD_DROP = 12, /* straight down; 13 with a horizontal lever */
    PL04_CMD_DROP_SIDE = 13,
    PL04_CMD_DIVE = 14,
};

/* Numbers of set 21. */
enum {
    PL04_SP_COFFIN = 0, /* 1 in the air */
    PL04_SP_COFFIN_AIR = 1,
    PL04_SP_JUDGEMENT = 2, /* + sw_lv */
    PL04_SP_COBRA = 4,     /* + sw_lv; 6 + sw_lv in the air */
    PL04_SP_COBRA_AIR = 6,
    PL04_SP_MUMMY = 9,      /* + sw_lv; 14 + sw_lv in the air */
    PL04_SP_CATCH = 11,     /* the grab's hits */
    PL04_SP_CATCH_END = 12, /* 17 in the air */
    PL04_SP_MUMMY_AIR = 14,
    PL04_SP_CATCH_AIR = 16,
    PL04_SP_CATCH_END_AIR = 17,
    PL04_SP_COFFIN_SHOT = 18,
    PL04_SP_JUDGEMENT_SHOT = 19, /* + sw_lv */
    PL04_SP_CATCH_TEAM = 21,     /* the grab's hits in a team throw */
};

/* Numbers of set 22. */
enum {
    PL04_HY_MAGIC = 0, /* 3 in the air */
    PL04_HY_MAGIC_END = 2,
    PL04_HY_MAGIC_AIR = 3,
    PL04_HY_MAGIC_END_AIR = 5,
    PL04_HY_COFFINS = 6, /* 8 in the air */
    PL04_HY_COFFINS_END = 7,
    PL04_HY_COFFINS_AIR = 8,
    PL04_HY_COFFINS_END_AIR = 9,
    PL04_HY_COFFINS_SHOT = 10,
    PL04_HY_MAGIC_SHOT = 10, /* + the shot's number 1-3 */
    PL04_HY_MAGIC_COFFIN = 14,
    PL04_HY_COBRAS = 16,
    PL04_HY_SNAKE = 17,      /* a cobra's head; its action flag names its segments' frame + 1 */
    PL04_HY_SNAKE_WAIT = 18, /* the head at the far end */
    PL04_HY_SNAKE_BODY = 19,
    PL04_HY_ILLUSION = 20,
    PL04_HY_ILLUSION_FLY = 21,
    PL04_HY_ILLUSION_FALL = 22,
    PL04_HY_PARTNER = 25, /* a partner's flight; 26 and 27 its strikes */
    PL04_HY_PARTNER_STRIKE = 26,
    PL04_HY_PARTNER_SWEEP = 27,
};

/* Numbers of effect set 27. */
enum {
    PL04_EF_OVERLAY = 1, /* + the overlay frame's variant, a held frame */
    PL04_EF_RING_FLY = 3,
    PL04_EF_RING_END = 4,
    PL04_EF_RING = 5, /* started at the ring entry's frame */
    PL04_EF_WRAP = 6, /* + sw_lv; 9 + sw_lv in front */
    PL04_EF_WRAP_CAUGHT = 8,
    PL04_EF_WRAP_FRONT = 9,
    PL04_EF_WRAP_FRONT_CAUGHT = 11,
    PL04_EF_GRAB = 11, /* + action flag / 64: 12-14 */
    PL04_EF_WIN = 16,  /* variant 0; 18 variant 1 */
    PL04_EF_WIN_FRONT = 18,
    PL04_EF_LAST = 18,
};

/* The attack records the moves and shots arm. */
enum {
    PL04_ATCK_COFFIN = 48, /* the falling coffin; 49 the air coffin and a team coffin */
    PL04_ATCK_COFFIN_AIR = 49,
    PL04_ATCK_JUDGEMENT = 50, /* + sw_lv */
    PL04_ATCK_COBRA = 52,     /* + sw_lv; 54 + sw_lv in the air */
    PL04_ATCK_COBRA_AIR = 54,
    PL04_ATCK_CATCH = 56, /* the victim's: 57 in the air, 58 and 59 the release */
    PL04_ATCK_CATCH_AIR = 57,
    PL04_ATCK_RELEASE = 58,
    PL04_ATCK_RELEASE_AIR = 59,
    PL04_ATCK_COBRA_TEAM = 60,
    PL04_ATCK_MAGIC_SHOT = 63, /* + the shot's number 1-3 */
    PL04_ATCK_MAGIC = 64,
    PL04_ATCK_MAGIC_COFFIN = 67,
    PL04_ATCK_COBRAS = 68,
    PL04_ATCK_ILLUSION = 77,
    PL04_ATCK_COFFINS = 80,
    PL04_ATCK_T_KICK = 84,
    PL04_ATCK_SNAPBACK = 85,
    PL04_ATCK_UPPER = 86,
    PL04_ATCK_LAST = 86,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 0 a sound cue, byte 1 the action
   flag (bit 7 a second signal; the grab's release turn), byte 10 0x80 on a frame that bars the
   air dash, byte 15 the shadow strike's hit, byte 16 the grab's victim shown (not 2) and the
   shadow strike's frame, byte 17 36 while the wraps live and the grab pulls, else the overlay
   frame (bit 7 on the floor). */
enum {
    PL04_FRAME_CUE = 0,
    PL04_FRAME_FLAG = 1,
    PL04_FRAME_OBJ = 15,
    PL04_FRAME_HOLD0 = 16,
    PL04_FRAME_HOLD1 = 17,
};
enum { PL04_HOLD_WRAP = 36, PL04_HOLD_HIDDEN = 2 };
