/* Character 0x1C's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move and object plays
   and the attack records it arms. Every name here is a number of the data; the meanings of the
   bytes are the move and object files'. Character 0x1D plays the shared objects from its own
   data by the same numbers. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl1cSet {
    PL1C_SET_STAND = 0,
    PL1C_SET_DASH = 2, /* 2 the dash's landing, 3 the back dash's */
    PL1C_SET_TURN = 4,
    PL1C_SET_STAND_P = 7,
    PL1C_SET_STAND_K = 8,
    PL1C_SET_CROUCH_P = 9,
    PL1C_SET_CROUCH_K = 10,
    PL1C_SET_JUMP_P = 11,
    PL1C_SET_JUMP_K = 12,
    PL1C_SET_THROW = 15,
    PL1C_SET_APPEAR = 18,
    PL1C_SET_WIN = 19,
    PL1C_SET_CMD = 20,   /* tag-in kick, its landing, taunt, launcher */
    PL1C_SET_SPEC = 21,  /* special moves, the snapback */
    PL1C_SET_HYPER = 22, /* hyper combos */
    PL1C_SET_SHOT = 23,  /* the shots */
    PL1C_SET_FIG = 25,   /* the companion, the figures and the carrier */
    PL1C_SET_EF = 27     /* the effect objects */
};

/* Numbers of set 2. */
enum { PL1C_DASH_LAND = 2, PL1C_NOKI_LAND = 3 };
/* Numbers of set 15. */
enum { PL1C_TH_NML = 0, PL1C_TH_AIR = 1 };
/* Numbers of set 18. */
enum { PL1C_AP_FALL = 0, PL1C_AP_END = 1 };
/* Numbers of set 19. */
enum {
    PL1C_WIN_HELD = 0,
    PL1C_WIN_TURN = 1,
    PL1C_WIN_KO = 4,
    PL1C_WIN_LOSE = 5,
    PL1C_WIN_SHINE = 6, /* and the figure's pose */
    PL1C_WIN_SHINE_LONG = 7,
    PL1C_WIN_POSE = 8, /* then 9, 10 or 11 */
    PL1C_WIN_TULLO_2 = 12,
};
/* Numbers of set 20. */
enum { PL1C_CMD_T_KICK = 0, PL1C_CMD_T_KICK_LAND = 1, PL1C_CMD_TAUNT = 2, PL1C_CMD_UPPER = 3 };
/* Numbers of set 21. */
enum {
    PL1C_SP_BUSTER = 0, /* + 0 standing, 1 crouching, 2 air */
    PL1C_SP_UPPER = 3,  /* + strength */
    PL1C_SP_UPPER_LAND = 6,
    PL1C_SP_ITEM = 9, /* the ball; 10 the tornado, 11 the shield made */
    PL1C_SP_TORNADO = 10,
    PL1C_SP_SHIELD = 11,
    PL1C_SP_ITEM_SEL = 12,
    PL1C_SP_THROW = 13, /* the shield thrown; 14 in the air */
    PL1C_SP_THROW_AIR = 14,
    PL1C_SP_SNAPBACK = 15,
    PL1C_SP_UPPER_AIR = 16,
};
/* Numbers of set 22. */
enum {
    PL1C_HY_BRASK = 0,
    PL1C_HY_BRASK_CALL = 1, /* on the ground; 2 in the air */
    PL1C_HY_BRASK_CALL_AIR = 2,
    PL1C_HY_BRASK_MAIN = 3,
    PL1C_HY_BRASK_FINISH = 4,
    PL1C_HY_BRASK_END = 5, /* on the ground; 6 in the air */
    PL1C_HY_BRASK_END_AIR = 6,
    PL1C_HY_DRILL = 7,
    PL1C_HY_DRILL_RUN = 8, /* steering; 9-14 and 38, 39 the drill pieces' */
    PL1C_HY_DRILL_TURN = 10,
    PL1C_HY_LEGS_WALK = 13,
    PL1C_HY_DRILL_END = 15, /* on the ground; 16 in the air */
    PL1C_HY_DRILL_END_AIR = 16,
    PL1C_HY_BEAT = 17,
    PL1C_HY_BEAT_FLY = 18, /* 19, 21-24 the beat pieces' */
    PL1C_HY_BEAT_TURN = 20,
    PL1C_HY_BEAT_END = 25, /* on the ground; 26 in the air */
    PL1C_HY_BEAT_END_AIR = 26,
    PL1C_HY_BEAM_KEEP = 27, /* a pose the beam's head lives in too */
    PL1C_HY_BEAM = 29,      /* the beam's head and segments, by frame */
    PL1C_HY_BULLET = 30,
    PL1C_HY_BULLET_HIT = 31,
    PL1C_HY_BOMB = 32,
    PL1C_HY_BEAT_FINISH = 33,
    PL1C_HY_DRILL_FINISH = 34,
    PL1C_HY_LEGS_BACK = 35,
    PL1C_HY_LEGS_SHOT = 36,
};

/* Numbers of set 23. */
enum {
    PL1C_SH_SHOT = 0,    /* the small buster shot */
    PL1C_SH_HIT = 1,     /* ... its end, fired by 0x1C */
    PL1C_SH_CHARGED = 2, /* the charged shot, 0x1D's buster */
    PL1C_SH_SPENT = 3,   /* their end */
    PL1C_SH_TORNADO = 4,
    PL1C_SH_TORNADO_LAND = 5,
    PL1C_SH_COLUMN = 6,
    PL1C_SH_COLUMN_END = 7,
    PL1C_SH_COLUMN_BASE = 8,
    PL1C_SH_SHIELD = 9,
    PL1C_SH_SHIELD_FLY = 10,
    PL1C_SH_STEERED = 11, /* a steered missile, its frame by its direction */
    PL1C_SH_RAIN_2 = 13,  /* the rain's dropping shot */
    PL1C_SH_RAIN_1 = 15,
    PL1C_SH_RAIN_0 = 17,
    PL1C_SH_BALL_KICKED = 19,
    PL1C_SH_BALL = 20, /* 21-25 its afterimages, two each */
};

/* Numbers of set 25. */
enum {
    PL1C_FG_STAND = 0,
    PL1C_FG_T6 = 3,
    PL1C_FG_WALK = 4,
    PL1C_FG_RUN = 5,
    PL1C_FG_TURN = 6,
    PL1C_FG_WIN_JOIN = 7,
    PL1C_FG_T7 = 8,
    PL1C_FG_DAMAGE = 9,
    PL1C_FG_CHARGE = 10,
    PL1C_FG_APPEAR = 12,
    PL1C_FG_WIN = 14,
    PL1C_FG_LEAVE = 15,
    PL1C_FG_RUSH = 16,
    PL1C_FG_RUSH_OUT = 17,
    PL1C_FG_T8 = 18,
    PL1C_FG_BEAT = 19,
    PL1C_FG_HARLO = 20, /* and the carrier's turn */
    PL1C_FG_T5 = 21,    /* and the carrier's run */
    PL1C_FG_T13 = 22,   /* and the carrier's throw */
    PL1C_FG_DROP = 23,  /* the carrier's drop */
    PL1C_FG_JUMP = 24,  /* the carrier's jump */
    PL1C_FG_T5_POSE = 25,
    PL1C_FG_T7_RUN = 26,
    PL1C_FG_T7_POSE = 27,
    PL1C_FG_T10 = 28,
    PL1C_FG_T10_STOP = 29,
};
/* Numbers of effect set 27. */
enum {
    PL1C_EF_LAND = 0,
    PL1C_EF_BEAM = 1,
    PL1C_EF_BEAM_HEAD = 2,
    PL1C_EF_FLASH = 3,
    PL1C_EF_BUSTER = 4,
    PL1C_EF_UPPER = 5,
    PL1C_EF_GLOW = 6,
    PL1C_EF_CHARGE = 7,
    PL1C_EF_BOX_PART = 8, /* and 9 */
    PL1C_EF_BOX = 10,     /* 10-12 by the item */
    PL1C_EF_PIC = 13,     /* 13-15 the item's picture */
    PL1C_EF_BURST = 16,
    PL1C_EF_FIRE = 17,
    PL1C_EF_SPARK = 18, /* 18-33 */
    PL1C_EF_CALL = 34,
    PL1C_EF_BLINK = 36,
    PL1C_EF_T9 = 38, /* 38-41 */
    PL1C_EF_T8 = 42,
    PL1C_EF_FLAME = 43, /* a steered missile's flame */
};

/* Attack records. */
enum {
    PL1C_ATCK_UPPER = 22, /* the launcher */
    PL1C_ATCK_THROW = 32,
    PL1C_ATCK_AIR_THROW = 33,
    PL1C_ATCK_SHOT = 48,
    PL1C_ATCK_BUSTER = 49, /* and the charged shot; 50 its re-arms */
    PL1C_ATCK_UPPER_AIR_L = 51,
    PL1C_ATCK_UPPER_L = 52,
    PL1C_ATCK_UPPER_AIR_H = 55,
    PL1C_ATCK_UPPER_H = 56,
    PL1C_ATCK_BALL = 57,
    PL1C_ATCK_TORNADO = 58,
    PL1C_ATCK_JUMP_SHOT = 60,
    PL1C_ATCK_BUSTER_AIR = 61, /* 62 its re-arms */
    PL1C_ATCK_MISSILE = 64,    /* 64-66 the rain's shots, 67 a steered missile */
    PL1C_ATCK_STEERED = 67,
    PL1C_ATCK_BOMB_4 = 63, /* every fourth bomb; the bomb gun's */
    PL1C_ATCK_BEAM = 68,   /* and 76 on the odd frames */
    PL1C_ATCK_DRILL = 69,  /* and the drill arm's every second */
    PL1C_ATCK_BRASK = 70,
    PL1C_ATCK_SHIELD = 72,
    PL1C_ATCK_ARM = 73,
    PL1C_ATCK_BULLET = 74,
    PL1C_ATCK_BOMB = 75,
    PL1C_ATCK_BEAM_ODD = 76,
    PL1C_ATCK_ARM_LAST = 77, /* the drill arm's in the timer's last 10 frames */
    PL1C_ATCK_BEAT = 78,     /* and every fourth bullet */
    PL1C_ATCK_BULLET_4 = 78,
    PL1C_ATCK_T_KICK = 79,
    PL1C_ATCK_SNAPBACK = 80,
    PL1C_ATCK_COUNT = 81,
};
