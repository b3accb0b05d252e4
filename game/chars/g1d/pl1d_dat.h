/* Character 0x1D's animation data as its moves and its three shots read it, shared by the move
   file and the test toolkit that builds such data: the sets and numbers each move and shot
   plays and the attack records it arms. Every name here is a number of the data; the
   meanings of the bytes are the move and shot files'. Character 0x1C's objects that 0x1D
   makes play 0x1D's data by 0x1C's numbers (pl1c_dat.h). */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl1dSet {
    PL1D_SET_STAND = 0,
    PL1D_SET_DASH = 2, /* 2 the dash's landing, 3 the back dash's */
    PL1D_SET_STAND_P = 7,
    PL1D_SET_STAND_K = 8,
    PL1D_SET_CROUCH_P = 9,
    PL1D_SET_CROUCH_K = 10,
    PL1D_SET_JUMP_P = 11,
    PL1D_SET_JUMP_K = 12,
    PL1D_SET_WIN2 = 14, /* the second figure pose */
    PL1D_SET_THROW = 15,
    PL1D_SET_APPEAR = 18,
    PL1D_SET_WIN = 19,
    PL1D_SET_CMD = 20,   /* tag-in kick, its landing, taunt, launcher */
    PL1D_SET_SPEC = 21,  /* special moves, the item moves, the snapback */
    PL1D_SET_HYPER = 22, /* hyper combos and the beam */
    PL1D_SET_SHOT = 23,  /* the shots */
};

/* Numbers of set 2. */
enum { PL1D_DASH_LAND = 2, PL1D_NOKI_LAND = 3 };
/* Numbers of set 8: the heavy standing kick, which the standing entrance plays too. */
enum { PL1D_STAND_K_HEAVY = 2 };
/* Numbers of set 12: the heavy jump kick with up held. */
enum { PL1D_JUMP_K_UP = 6 };
/* Numbers of set 15. */
enum { PL1D_TH_NML = 0, PL1D_TH_AIR = 1 };
/* Numbers of set 18: the three entrances. */
enum {
    PL1D_AP_RIDE = 0,
    PL1D_AP_RIDE_FALL = 2,
    PL1D_AP_RIDE_LAND = 3,
    PL1D_AP_DROP = 4,
    PL1D_AP_DROP_FLY = 5,
    PL1D_AP_DROP_FALL = 6,
    PL1D_AP_DROP_LAND = 7,
};
/* Numbers of set 19. */
enum {
    PL1D_WIN_TURN = 0,
    PL1D_WIN_HELD = 1,
    PL1D_WIN_KO = 4,
    PL1D_WIN_LOSE = 5,
    PL1D_WIN_SHINE = 6,
    PL1D_WIN_POSE = 7,
    PL1D_WIN_TULLO = 8,
};
/* Numbers of set 20. */
enum { PL1D_CMD_T_KICK = 0, PL1D_CMD_T_KICK_LAND = 1, PL1D_CMD_TAUNT = 2, PL1D_CMD_UPPER = 3 };
/* Numbers of set 21. */
enum {
    PL1D_SP_BUSTER = 0,
    PL1D_SP_BUSTER_AIR = 2,
    PL1D_SP_FLOWER = 3,
    PL1D_SP_FLOWER_AIR = 5,
    PL1D_SP_BALL = 9,
    PL1D_SP_TORNADO = 10,
    PL1D_SP_SHIELD = 11,
    PL1D_SP_ITEM_SEL = 12,
    PL1D_SP_THROW = 13, /* the shield thrown */
    PL1D_SP_THROW_AIR = 14,
    PL1D_SP_SNAPBACK = 15,
};
/* Numbers of set 22. */
enum {
    PL1D_HY_TULLO = 0,
    PL1D_HY_TULLO_CALL = 1, /* on the ground; 2 in the air */
    PL1D_HY_TULLO_CALL_AIR = 2,
    PL1D_HY_TULLO_MAIN = 3,
    PL1D_HY_TULLO_FINISH = 4,
    PL1D_HY_TULLO_END = 5, /* on the ground; 6 in the air */
    PL1D_HY_TULLO_END_AIR = 6,
    PL1D_HY_DRILL = 7,      /* 8-16 the drill's and its pieces', as 0x1C's */
    PL1D_HY_BEAT = 17,      /* 18-26 and 30-35, 38, 39 the beat's, the pieces' and the drill's */
    PL1D_HY_BEAM_KEEP = 27, /* a pose the beam's head lives in too */
    PL1D_HY_BEAM_HEAD = 29,
    PL1D_HY_BEAM = 41,     /* a body segment */
    PL1D_HY_BEAM_END = 42, /* the far end */
};
/* Numbers of set 23. */
enum {
    PL1D_SH_FLOWER = 26,
    PL1D_SH_MISSILE_S = 11, /* the short missiles */
    PL1D_SH_MISSILE_2 = 13, /* the dropping one */
    PL1D_SH_MISSILE_1 = 15,
    PL1D_SH_MISSILE_0 = 17,
};

/* Attack records. */
enum {
    PL1D_ATCK_JUMP_K_UP = 18,
    PL1D_ATCK_UPPER = 22,
    PL1D_ATCK_THROW = 32,
    PL1D_ATCK_AIR_THROW = 33,
    PL1D_ATCK_BUSTER = 48,
    PL1D_ATCK_FLOWER = 51,
    PL1D_ATCK_FLOWER_AIR = 52,
    PL1D_ATCK_BALL = 57,
    PL1D_ATCK_ITEM = 58, /* the tornado, the shield made */
    PL1D_ATCK_BUSTER_AIR = 61,
    PL1D_ATCK_MISSILE = 64, /* 64-67 by the missile */
    PL1D_ATCK_BEAM = 68,    /* and 76 on the odd frames */
    PL1D_ATCK_DRILL = 69,
    PL1D_ATCK_TULLO = 70,
    PL1D_ATCK_SHIELD_THROW = 72,
    PL1D_ATCK_BEAM_ODD = 76,
    PL1D_ATCK_BEAT = 78,
    PL1D_ATCK_T_KICK = 79,
    PL1D_ATCK_SNAPBACK = 80,
    PL1D_ATCK_COUNT = 81,
};
