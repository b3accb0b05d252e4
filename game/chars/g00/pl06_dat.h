/* Character 0x06's animation data as its moves read it, shared by the move file and the
   test toolkit that builds such data: the sets and numbers each move plays. Every name here
   is a number of the data; the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's; set 27 holds the effects. */
enum Pl06Set {
    PL06_SET_JUMP = 1,
    PL06_SET_DASH = 2, /* 0 the dash, 1 the back dash */
    PL06_SET_STAND_P = 7,
    PL06_SET_STAND_K = 8,
    PL06_SET_CROUCH_P = 9,
    PL06_SET_CROUCH_K = 10,
    PL06_SET_JUMP_P = 11,
    PL06_SET_JUMP_K = 12,
    PL06_SET_GRAB = 15, /* 10 the charge grab's run */
    PL06_SET_APPEAR = 18,
    PL06_SET_WIN = 19,  /* 4 the taunt */
    PL06_SET_CMD = 20,  /* rising kicks, tag-in kick, rush */
    PL06_SET_SPEC = 21, /* blast, spinning hop, super, snapback */
    PL06_SET_HYPER = 22,
    PL06_SET_EFFECT = 27,
};

/* Numbers of set 8. */
enum { PL06_STAND_K_FOLLOW = 4 /* the heavy kick's follow-up */ };

/* Numbers of set 15: the throws. */
enum {
    PL06_TH_NECK = 0,     /* the neck grab; then 17/0 */
    PL06_TH_CROUCH_K = 1, /* the crouching kick throw */
    PL06_TH_P = 2,        /* the punch throw */
    PL06_TH_BEAM = 3,     /* the beam throw's grip; it fires as 4 (up-forward) or 5 (up) */
    PL06_TH_BEAM_FWD = 4,
    PL06_TH_BEAM_UP = 5,
    PL06_TH_AIR = 6, /* the air throw; 7 its fall */
    PL06_TH_AIR_END = 7,
    PL06_TH_K = 8, /* the kick throw; 9 its end */
    PL06_TH_K_END = 9,
    PL06_GRAB_RUN = 10,
};
enum { PL06_SET_NECK_END = 17 }; /* the engine's set: 0 the neck grab's landing */

/* Numbers of set 19. */
enum { PL06_WIN_TAUNT = 4 };

/* Numbers of set 20. */
enum {
    PL06_CMD_SHOT = 0,    /* the punch shot's flight */
    PL06_CMD_SHOT_UP = 1, /* the rising kicks' shot */
    PL06_CMD_GENE = 2,    /* the rise; 3 the fall, 4 the landing */
    PL06_CMD_GENE_FALL = 3,
    PL06_CMD_GENE_LAND = 4,
    PL06_CMD_GENE_KICK = 5, /* + the kicks left & 1: the extra kicks */
    PL06_CMD_T_KICK = 7,
    PL06_CMD_T_KICK_LAND = 8,
    PL06_CMD_RAPID = 9, /* 10-12 the later strikes */
    PL06_CMD_RAPID_END = 16,
    PL06_CMD_UPPER_P = 17, /* the launchers: punch, kick */
    PL06_CMD_UPPER_K = 18,
};

/* Numbers of set 21. */
enum {
    PL06_SP_BLAST = 0, /* + 2 x sw_lv; 3 in the air */
    PL06_SP_BLAST_AIR = 3,
    PL06_SP_BLAST_END = 4, /* light; 6 heavy, 7 in the air */
    PL06_SP_BLAST_END_HEAVY = 6,
    PL06_SP_BLAST_END_AIR = 7,
    PL06_SP_SUPER = 9,      /* the start; 27 in the air */
    PL06_SP_SUPER_DIR = 10, /* + the beam direction 0-15; 28 + it in the air */
    PL06_SP_SUPER_END = 26, /* 44 in the air */
    PL06_SP_SUPER_AIR = 27,
    PL06_SP_SUPER_DIR_AIR = 28,
    PL06_SP_SUPER_END_AIR = 44,
    PL06_SP_BEAM = 8, /* the beam's frames: PL06_BEAM_ */
    PL06_SP_HOP = 45, /* 46 the landing */
    PL06_SP_HOP_LAND = 46,
    PL06_SP_SNAPBACK = 47,
};

/* The frames of 21/8: the head's by width (0, 16, 32, 48: + width + direction; 64: + 64 +
   direction), the trail segments' in the same order, then a full-width beam's cut
   segments by direction. */
enum {
    PL06_BEAM_HEAD = 0,
    PL06_BEAM_TRAIL = 80,
    PL06_BEAM_CUT = 160,
    PL06_BEAM_FRAMES = 176,
};

/* Numbers of set 22. */
enum {
    PL06_HY_MEGA = 0, /* 8 a team hyper's, 9 in the air */
    PL06_HY_MEGA_END = 1,
    PL06_HY_LONG = 2, /* the long beam's frames: PL06_LONG_ */
    PL06_HY_SWEEP = 5,
    PL06_HY_SWEEP_END = 6,
    PL06_HY_MEGA_TEAM = 8,
    PL06_HY_MEGA_AIR = 9,
    PL06_HY_MEGA_END_AIR = 10,
};

/* The frames of 22/2: the head's two, and the pieces' halves (upper 1-9, lower 20-28; the
   tip's upper 10-18, lower 29-37), the whole half first and the least last. */
enum {
    PL06_LONG_HEAD = 0,
    PL06_LONG_HEAD_ODD = 19,
    PL06_LONG_FRAMES = 38,
};

/* Effects of set 27. */
enum {
    PL06_EF_MUZZLE = 2,
    PL06_EF_APPEAR = 3,
    PL06_EF_EYE = 4, /* also the tag-in's */
    PL06_EF_WIN = 5,
    PL06_EF_SPLASH = 6,
    PL06_EF_CUT = 7,
    PL06_EF_HIT = 8,
};

/* The attack records the moves arm. */
enum {
    PL06_ATCK_PUNCH_SHOT = 2, /* the heavy punches' shot: the standing heavy punch's record */
    PL06_ATCK_HK_FOLLOW = 27,
    PL06_ATCK_TH_NECK = 32, /* the throws' releases */
    PL06_ATCK_TH_CROUCH_K = 33,
    PL06_ATCK_TH_P = 34,
    PL06_ATCK_TH_AIR = 36,
    PL06_ATCK_TH_K = 37,
    PL06_ATCK_TH_BEAM = 163, /* record 35 */
    PL06_ATCK_GENE = 48,
    PL06_ATCK_BLAST = 49, /* + sw_lv */
    PL06_ATCK_BLAST_AIR = 52,
    PL06_ATCK_SWEEP = 53,
    PL06_ATCK_SUPER = 54,
    PL06_ATCK_MEGA = 56,
    PL06_ATCK_T_KICK = 58,
    PL06_ATCK_RAPID = 59, /* 60-62 the later strikes */
    PL06_ATCK_RAPID_SHOT = 62,
    PL06_ATCK_HOP = 63,
    PL06_ATCK_HOP_LAND = 64,
    PL06_ATCK_BLAST_TEAM = 65,
    PL06_ATCK_GENE_SHOT = 66,
    PL06_ATCK_SNAPBACK = 67,
    PL06_ATCK_UPPER_P = 68, /* the launchers: punch, kick */
    PL06_ATCK_UPPER_K = 69,
    PL06_ATCK_HOP_TEAM = 70, /* 71 its landing */
    PL06_ATCK_GENE_TEAM = 72,
    PL06_ATCK_GENE_SHOT_TEAM = 73,
    PL06_ATCK_LAST = 73,
};
