/* Character 0x22's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl22Set {
    PL22_SET_JUMP = 1, /* 9 the jump's fall */
    PL22_SET_DASH = 2, /* the dashes and back dashes of both modes */
    PL22_SET_STAND_P = 7,
    PL22_SET_STAND_K = 8, /* 4 the forward heavy kick */
    PL22_SET_CROUCH_P = 9,
    PL22_SET_CROUCH_K = 10,
    PL22_SET_JUMP_P = 11,
    PL22_SET_JUMP_K = 12,
    PL22_SET_THROW = 15,
    PL22_SET_APPEAR = 18, /* 4 the entrance's figure */
    PL22_SET_WIN = 19,    /* the poses and their figures and props */
    PL22_SET_CMD = 20,    /* taunt, tag-in kick, launchers */
    PL22_SET_SPEC = 21,   /* special moves */
    PL22_SET_HYPER = 22,  /* hyper combos */
    PL22_SET_EFFECT = 23, /* the shots, the glow, the pieces, the driver, the flashes, the layers */
    PL22_SET_BEAM = 25,   /* the long beam's segments: 3 x stage + form */
};

enum { PL22_JUMP_FALL = 9 };
/* Numbers of set 2: the normal mode's dash, back dash and stop; the dark mode's dash and back
   dash with their ends. */
enum {
    PL22_DASH = 0,
    PL22_NOKI = 1,
    PL22_DASH_STOP = 2,
    PL22_DDASH = 4,
    PL22_DNOKI = 5,
    PL22_DDASH_END = 6,
    PL22_DNOKI_END = 7,
};
enum { PL22_FWD_HK = 4 }; /* of set 8 */

/* Numbers of set 15. */
enum {
    PL22_TH_P = 0, /* the punch throw's hold */
    PL22_TH_P_THROW = 1,
    PL22_TH_P_LAND = 2,
    PL22_TH_K = 3,
    PL22_TH_LAND = 4,
    PL22_TH_AIR = 5,
    PL22_TH_GRAB = 6, /* the grab hyper's catch */
    PL22_TH_GRAB_HITS = 7,
};

/* Numbers of set 18. */
enum {
    PL22_AP_RUN = 0,
    PL22_AP_STOP = 1,
    PL22_AP_END = 2,
    PL22_AP_WAIT = 3,
    PL22_AP_FIGURE = 4,
};

/* Numbers of set 19: poses 0-5 (pose 5's own is 3), the props, the figures of poses 5 and 6,
   pose 6. */
enum {
    PL22_WIN_PROP = 6,
    PL22_WIN_PROP_REST = 7,
    PL22_WIN_WALKER = 8,
    PL22_WIN_WALKER_NEAR = 9,
    PL22_WIN_RUNNER = 10,
    PL22_WIN_RUNNER_STOP = 11,
    PL22_WIN_POSE6 = 12,
    PL22_WIN_POSE6_END = 13,
};

/* Numbers of set 20. */
enum {
    PL22_CMD_TAUNT = 0,
    PL22_CMD_T_KICK = 1,
    PL22_CMD_T_KICK_LAND = 2,
    PL22_CMD_UPPER_P = 3,
    PL22_CMD_UPPER_K = 4,
};

/* Numbers of set 21. */
enum {
    PL22_SP_SHOUOU = 0, /* + strength */
    PL22_SP_SHOUOU_STOP = 2,
    PL22_SP_SHOUOU_STOP_END = 3,
    PL22_SP_BOUNCE = 4, /* a guarded rush */
    PL22_SP_BOUNCE_LAND = 5,
    PL22_SP_UPPER = 6,        /* + strength */
    PL22_SP_FALL = 8,         /* + strength */
    PL22_SP_LAND = 10,        /* + strength; 10 also the rising hyper's landing */
    PL22_SP_SHUNPU = 12,      /* + strength */
    PL22_SP_SHUNPU_LAND = 14, /* + strength */
    PL22_SP_HADOU = 17,       /* + 2 x mode + strength by hadou_char_tbl */
    PL22_SP_HADOU_END = 19,
    PL22_SP_JHADOU = 21, /* + strength */
    PL22_SP_JHADOU_END = 23,
    PL22_SP_JSHUNPU = 25, /* + strength */
    PL22_SP_JSHOUOU = 29, /* + strength */
    PL22_SP_JSHOUOU_FALL = 31,
    PL22_SP_JSHOUOU_UP = 32, /* + strength */
    PL22_SP_JSHUNPU_END = 34,
    PL22_SP_SNAPBACK = 42,
    PL22_SP_ASHURA = 43,
    PL22_SP_ASHURA_END = 44,
    PL22_SP_DHADOU = 45,     /* + strength */
    PL22_SP_DHADOU_END = 47, /* + strength */
};

/* Numbers of set 22. */
enum {
    PL22_HY_MIDARE_HIT = 0,
    PL22_HY_MIDARE = 1,
    PL22_HY_MIDARE_STOP = 2,
    PL22_HY_MIDARE_STOP_END = 3,
    PL22_HY_MIDARE_BOUNCE = 4,
    PL22_HY_MIDARE_BOUNCE_LAND = 5,
    PL22_HY_MIDARE_UPPER = 6,
    PL22_HY_MIDARE_FALL = 7,
    PL22_HY_MIDARE_LAND = 8,
    PL22_HY_SHINKUU = 9,
    PL22_HY_SHINKUU_END = 10,
    PL22_HY_DSHINKUU = 12,
    PL22_HY_DSHINKUU_END = 14,
    PL22_HY_HARU = 15,
    PL22_HY_HARU_HIT = 16,
    PL22_HY_MIDARE_CATCH = 17,
    PL22_HY_SHUNGOKU = 18,
    PL22_HY_DARK = 19,
};

/* Numbers of set 23 (the overlay numbers of the long beam's frames name its layers here
   too). */
enum {
    PL22_EF_FLASH_A = 0, /* the long beam's flashes, the first and the second */
    PL22_EF_FLASH_B = 2,
    PL22_OV_BEAM_A = 5, /* the long beam's overlay numbers */
    PL22_OV_BEAM_B = 8,
    PL22_EF_SHOT = 6, /* the ground shot; 7 spent */
    PL22_EF_SHOT_END = 7,
    PL22_EF_JSHOT = 8, /* the air shot; 9 spent */
    PL22_EF_JSHOT_END = 9,
    PL22_EF_DRIVER = 10,
    PL22_EF_SPARK = 11,
    PL22_EF_SPARK_HIT = 12,
    PL22_EF_PIECE = 13, /* 13-24 the win pose's floating pieces */
    PL22_EF_GLOW = 25,
    PL22_EF_GLOW_END = 26,
    PL22_EF_DRIVER_RUN = 27,
    PL22_EF_FIRE = 28, /* the dark ground shot; 29 spent */
    PL22_EF_FIRE_END = 29,
    PL22_EF_JFIRE = 30, /* the dark air shot; 31 spent */
    PL22_EF_JFIRE_END = 31,
};

enum { PL22_BEAM_STAGES = 8, PL22_BEAM_FORMS = 3 };
/* Overlay numbers of the throws' frames: the victim nudged 1 forward (1) or back (2). */
enum { PL22_OV_NUDGE_F = 1, PL22_OV_NUDGE_B = 2 };

/* Attack records. */
enum {
    PL22_ATCK_JUMP = 12, /* 12-17 the jump attacks */
    PL22_ATCK_FWD_HK = 18,
    PL22_ATCK_THROW_P = 32, /* the punch throw's blows, then its release */
    PL22_ATCK_THROW_P2 = 33,
    PL22_ATCK_THROW_K = 34, /* the kick throw's blow, then its release */
    PL22_ATCK_THROW_K2 = 35,
    PL22_ATCK_SHUNGOKU = 36,
    PL22_ATCK_TAUNT = 60,
    PL22_ATCK_T_KICK = 61,
    PL22_ATCK_SHOUOU = 62, /* + 2 x strength */
    PL22_ATCK_WIN_PROP = 67,
    PL22_ATCK_HADOU = 68, /* + 2 x strength; the ground shot's too */
    PL22_ATCK_MIDARE = 71,
    PL22_ATCK_SHUNPU = 75, /* + 2 x strength */
    PL22_ATCK_SHUNPU_DELAY = 76,
    PL22_ATCK_JHADOU = 78,  /* + 2 x strength; the air shot's too */
    PL22_ATCK_SHINKUU = 81, /* the spark's too */
    PL22_ATCK_BEAM = 85,    /* the long beam; its segments' first hit and every third */
    PL22_ATCK_BEAM2 = 86,
    PL22_ATCK_JSHUNPU = 90, /* + 2 x strength */
    PL22_ATCK_JSHUNPU_LAND = 93,
    PL22_ATCK_JSHOUOU = 94, /* + 2 x strength */
    PL22_ATCK_HARU = 101,
    PL22_ATCK_SPARK_LAST = 103,
    PL22_ATCK_SNAPBACK = 107,
    PL22_ATCK_UPPER_P = 108,
    PL22_ATCK_DHADOU = 109,  /* + strength; the dark ground shot's too */
    PL22_ATCK_DJHADOU = 111, /* + strength; the dark air shot's too */
    PL22_ATCK_UPPER_K = 113,
};
