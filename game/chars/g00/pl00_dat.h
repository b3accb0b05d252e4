/* Character 0x00's animation data as its moves read it, shared by the move file and the
   test toolkit that builds such data: the sets and numbers each move plays and the frame
   bytes it acts on. Every name here is a number of the data; the meanings of the bytes are
   the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 and 24 are the engine's (standing, jumps and landings,
   dashes, crouching, turning, damage, throws, being thrown, team changes). */
enum Pl00Set {
    PL00_SET_JUMP = 1,   /* 9-11 falls, 3-5 landings: the engine's */
    PL00_SET_DASH = 2,   /* 0 dash, 1 back dash, 2 and 3 their stops */
    PL00_SET_THROW = 15, /* 0 kick throw, 1 punch throw, 2 air throw */
    PL00_SET_APPEAR = 18,
    PL00_SET_WIN = 19,
    PL00_SET_CMD = 20,   /* command normals, jump normals, taunt, tag-in kick, launcher */
    PL00_SET_SPEC = 21,  /* special moves, the fireballs, the snapback */
    PL00_SET_HYPER = 22, /* hyper combos */
    PL00_SET_OVERLAY = 23,
};

/* Normal attacks: set, number by strength. */
enum {
    PL00_SET_STAND_P = 7,
    PL00_SET_STAND_K = 8,
    PL00_SET_CROUCH_P = 9,
    PL00_SET_CROUCH_K = 10,
    PL00_SET_JUMP_P = 11,
    PL00_SET_JUMP_K = 12,
};

/* Numbers of set 20. */
enum {
    PL00_CMD_FWD_HP = 0,
    PL00_CMD_FWD_HK = 1,
    PL00_CMD_JUMP_MP = 2,
    PL00_CMD_JUMP_LK = 3,
    PL00_CMD_JUMP_MK = 4,
    PL00_CMD_JUMP_HK = 5,
    PL00_CMD_TAUNT = 6,
    PL00_CMD_T_KICK = 8,
    PL00_CMD_T_KICK_LAND = 9,
    PL00_CMD_HOP_LAND = 10,
    PL00_CMD_UPPER = 11,
};

/* Number of set 1 that an air move landing plays. */
enum { PL00_JUMP_LAND = 3 };

/* Numbers of set 21. */
enum {
    PL00_SP_HADOU = 0,   /* + sw_lv: the throw of the ground fireball */
    PL00_SP_SHOURYU = 2, /* + sw_lv */
    PL00_SP_TATSU = 4,   /* the spinning kick's rise */
    PL00_SP_TATSU_FALL = 5,
    PL00_SP_TATSU_SPIN = 6,
    PL00_SP_TATSU_LAND = 7,
    PL00_SP_JTATSU = 8, /* the air spinning kick's spin */
    PL00_SP_JTATSU_FALL = 10,
    PL00_SP_SHOT = 11,   /* the ground fireball in flight, light; 12 heavy */
    PL00_SP_BURST = 13,  /* a fireball bursting */
    PL00_SP_JHADOU = 14, /* + sw_lv: the throw of the air fireball */
    PL00_SP_JSHOT = 16,  /* the air fireball in flight */
    PL00_SP_SNAPBACK = 23,
};

/* Numbers of set 22, the hyper combos. */
enum {
    PL00_HY_SHINKUU_TATSU = 0, /* the spinning-kick hyper up to its rise */
    PL00_HY_TATSU_SPIN = 1,
    PL00_HY_TATSU_FALL = 2,
    PL00_HY_TATSU_LAND = 3,
    PL00_HY_SHINKUU = 4, /* the beam fired from the ground */
    PL00_HY_SHINKUU_END = 5,
    PL00_HY_SHINKUU_AIR = 6, /* ... in the air */
    PL00_HY_SHINKUU_AIR_END = 7,
    PL00_HY_TATSU_SPIN_END = 8,
    PL00_HY_SHIN_SHOURYU = 9, /* the uppercut hyper's dash */
    PL00_HY_SHOURYU_RUSH = 10,
    PL00_HY_SHOURYU_FALL = 11,
    PL00_HY_SHOURYU_LAND = 12,
    PL00_HY_SHOURYU_MISS = 13, /* missed: the straight jump, its fall and landing */
    PL00_HY_SHOURYU_MISS_FALL = 14,
    PL00_HY_SHOURYU_MISS_LAND = 15,
};

/* Numbers of set 23 the hyper objects play (the overlay layer plays the others). */
enum {
    PL00_OV_FLASH = 0, /* the muzzle flash: 0 its front layer, 2 its back layer */
    PL00_OV_BEAM = 5,  /* the overlay numbers of the beam's firing frames */
    PL00_OV_BEAM_AIR = 8,
    PL00_OV_WHIRL = 12, /* the whirl's sides; 13 its centre */
    PL00_OV_WHIRL_CENTRE = 13,
};

/* Set 25: the beam's segments, number 3 x step + kind (0 the root, 1 body, 2 the tip) for
   steps 0-7. */
enum { PL00_SET_BEAM = 25, PL00_BEAM_STEPS = 8, PL00_BEAM_KINDS = 3 };

/* The attack records the moves arm. */
enum {
    PL00_ATCK_HADOU = 48, /* + sw_lv */
    PL00_ATCK_SHOURYU = 51,
    PL00_ATCK_TATSU = 57,
    PL00_ATCK_JTATSU = 60,
    PL00_ATCK_JHADOU = 63,
    PL00_ATCK_SHOT_GROUND = 48, /* the fireballs themselves */
    PL00_ATCK_SHOT_AIR = 63,
    PL00_ATCK_T_KICK = 84,
    PL00_ATCK_SHINKUU_TATSU = 81,
    PL00_ATCK_SHINKUU = 85,
    PL00_ATCK_SHOT_VCOUNTER = 87,
    PL00_ATCK_BEAM = 86, /* the beam's segments; 85 every third re-hit */
    PL00_ATCK_SHIN_SHOURYU = 89,
    PL00_ATCK_SNAPBACK = 94,
    PL00_ATCK_UPPER = 27,
    PL00_ATCK_FWD_HP2 = 19, /* the second hits of the two-hit normals */
    PL00_ATCK_JUMP_MP2 = 22,
    PL00_ATCK_STAND_MK2 = 26,
    PL00_ATCK_THROW_K = 32, /* the victim's record at the release */
    PL00_ATCK_THROW_P = 33,
    PL00_ATCK_THROW_AIR = 34,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 1 the action flag (bit 7 a
   second signal), byte 0 a per-frame step (the snapback and the forward heavy punch step
   forward while it is non-zero; the uppercut re-arms the attack it names; the spinning-kick
   hyper's flash waits for it), byte 11 a later hit's attack number (the multi-hit hypers),
   byte 17 the overlay's animation number in set 23. */
enum { PL00_FRAME_STEP = 0, PL00_FRAME_FLAG = 1, PL00_FRAME_TRIGGER = 11, PL00_FRAME_OVERLAY = 17 };
