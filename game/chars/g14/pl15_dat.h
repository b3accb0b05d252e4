/* Character 0x15's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl15Set {
    PL15_SET_DASH = 2, /* 2 the dash's end, 3 the back dash's landing */
    PL15_SET_STAND_P = 7,
    PL15_SET_STAND_K = 8,
    PL15_SET_CROUCH_P = 9,
    PL15_SET_CROUCH_K = 10,
    PL15_SET_JUMP_P = 11,
    PL15_SET_JUMP_K = 12,
    PL15_SET_THROW = 15,
    PL15_SET_APPEAR = 18,
    PL15_SET_WIN = 19,
    PL15_SET_CMD = 20,   /* tag-in kick, taunt, launchers */
    PL15_SET_SPEC = 21,  /* special moves, the snapback */
    PL15_SET_HYPER = 22, /* hyper combos */
    PL15_SET_SHOT = 23,  /* the creatures and the hand */
    PL15_SET_EFFECT = 27 /* the effect objects */
};

/* Numbers of set 2. */
enum { PL15_DASH_END = 2, PL15_NOKI_LAND = 3 };
/* Numbers of set 15: the throw; the creature's hold, the hand's hold and the player's pull. */
enum { PL15_TH_NML = 0, PL15_TH_CREATURE = 1, PL15_TH_HAND = 2, PL15_TH_PULL = 3 };
/* Numbers of set 19. */
enum { PL15_WIN_KO = 0, PL15_WIN_KO2 = 1, PL15_WIN_LOSE = 2 };
/* Numbers of set 20. */
enum {
    PL15_CMD_T_KICK = 0,
    PL15_CMD_T_KICK_LAND = 1,
    PL15_CMD_TAUNT = 2,
    PL15_CMD_UPPER_P = 3,
    PL15_CMD_UPPER_K = 4,
};

/* Numbers of set 21. */
enum {
    PL15_SP_DAICHI = 0, /* + the strength */
    PL15_SP_MIDORI_FALL = 2,
    PL15_SP_KAZE = 6,      /* + the strength */
    PL15_SP_KAZE_STOP = 8, /* + the strength */
    PL15_SP_MIDORI = 10,
    PL15_SP_MIDORI_LAND = 11, /* and the arrival mark */
    PL15_SP_MIDORI_RISE = 12,
    PL15_SP_MARK_END = 13,
    PL15_SP_BITE = 14,
    PL15_SP_MIDORI_RISE_H = 15,
    PL15_SP_SNAPBACK = 17,
    PL15_SP_MIDORI_FOLLOW = 18, /* + the strength */
};

/* Numbers of set 22. */
enum {
    PL15_HY_TAIYOU = 0,
    PL15_HY_TAIYOU_MOVE = 1,
    PL15_HY_TAIYOU_END = 2,
    PL15_HY_OKITE = 3,
    PL15_HY_OKITE_MISS = 4,
    PL15_HY_OKITE_CATCH = 5,
};

/* Numbers of set 23. */
enum {
    PL15_SH_BITE = 0,
    PL15_SH_BITE_HEAD = 1,
    PL15_SH_BITE_BACK = 2,
    PL15_SH_BITE_OVER = 3,
    PL15_SH_OPEN = 4,
    PL15_SH_HOP = 6,
    PL15_SH_LEAP = 7,
    PL15_SH_ATCK = 8, /* + the strength */
    PL15_SH_STRUCK = 11,
    PL15_SH_MISS = 12,
    PL15_SH_BOUNCE = 13,
    PL15_SH_HAND = 14,
    PL15_SH_HAND_BACK = 15,
    PL15_SH_BITE_END = 16,
};

/* Numbers of effect set 27. */
enum {
    PL15_EF_PULLED = 0, /* the overlay on the pulled opponent */
    PL15_EF_LAYER = 1,  /* the round-long overlay layer */
    PL15_EF_TRAIL = 2,  /* kaze's trail at the player */
    PL15_EF_RISE = 3,   /* taiyou's rise and fall */
    PL15_EF_LIGHT = 4,  /* midori's marker light */
    PL15_EF_TRAIL3 = 5, /* kaze's trail behind the player, kinds 3-7: 5-9 */
    PL15_EF_DUST = 10,  /* ground kaze's dust */
};

/* Attack records. */
enum {
    PL15_ATCK_THROW = 0x20,
    PL15_ATCK_THROW_LET = 0x21,
    PL15_ATCK_OKITE_HIT = 0x22,
    PL15_ATCK_DAICHI = 0x30, /* + the button kind; the creature's too */
    PL15_ATCK_MIDORI = 0x32, /* + the strength */
    PL15_ATCK_KAZE = 0x34,   /* + the strength; 0x33 + a frame's byte for its re-hits */
    PL15_ATCK_T_KICK = 0x36,
    PL15_ATCK_TAIYOU = 0x38, /* + a frame's byte for its re-hits */
    PL15_ATCK_OKITE = 0x3B,
    PL15_ATCK_BITE = 0x3C,
    PL15_ATCK_BITE_HEAD = 0x3D,
    PL15_ATCK_SNAPBACK = 0x3E,
    PL15_ATCK_OKITE_LET = 0x3F,
    PL15_ATCK_UPPER_P = 0x40,
    PL15_ATCK_MIDORI_FALL = 0x42, /* + the strength */
    PL15_ATCK_UPPER_K = 0x44,
    PL15_ATCK_MAX = 0x44,
};
