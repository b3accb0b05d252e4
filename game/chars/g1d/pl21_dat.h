/* Character 0x21's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays, the
   overlay marks its frames carry and the attack records it arms. Every name here is a number
   of the data; the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl21Set {
    PL21_SET_JUMP = 1, /* 3 the blitz's landing */
    PL21_SET_DASH = 2,
    PL21_SET_STAND_P = 7, /* 3 the forward heavy punch */
    PL21_SET_STAND_K = 8, /* 3 the back hop kick, 4 the forward slide */
    PL21_SET_CROUCH_P = 9,
    PL21_SET_CROUCH_K = 10,
    PL21_SET_JUMP_P = 11,
    PL21_SET_JUMP_K = 12, /* 3-5 by strength, 0 the light kick with down held */
    PL21_SET_THROW = 15,
    PL21_SET_APPEAR = 18,
    PL21_SET_WIN = 19,
    PL21_SET_CMD = 20,   /* the shots, the taunt, the tag-in kick, the launcher */
    PL21_SET_SPEC = 21,  /* specials, break, justice, the snapback */
    PL21_SET_BLITZ = 22, /* the blitz */
    PL21_SET_LAYER = 23, /* the body layers */
};

enum { PL21_JUMP_LAND = 3 };
/* Numbers of set 2: the engine's dash and back dash, then their ends. */
enum { PL21_DASH = 0, PL21_NOKI = 1, PL21_DASH_END = 2, PL21_NOKI_LAND = 3 };
enum { PL21_STAND_P_FWD = 3, PL21_STAND_K_HOP = 3, PL21_STAND_K_SLIDE = 4 };
enum { PL21_JUMP_K = 3, PL21_JUMP_K_DOWN = 0 };

/* Numbers of set 15. */
enum { PL21_TH_P = 0, PL21_TH_K = 1, PL21_TH_AIR = 2, PL21_TH_AIR_LAND = 3 };

/* Numbers of set 20. */
enum {
    PL21_CMD_SONIC = 0,       /* the sonic shot, the break shots */
    PL21_CMD_SONIC_BURST = 1, /* their burst */
    PL21_CMD_TAUNT = 2,
    PL21_CMD_T_KICK = 3,
    PL21_CMD_T_KICK_LAND = 4,
    PL21_CMD_SMR_SHOT = 5,
    PL21_CMD_SHOT_LAND = 6, /* the smr and justice shots' landing burst */
    PL21_CMD_JUSTICE_SHOT = 7,
    PL21_CMD_UPPER = 8,
};

/* Numbers of set 21. */
enum {
    PL21_SP_SONIC = 0,
    PL21_SP_SONIC_END = 1,
    PL21_SP_SMR = 2,       /* 2 light, 4 heavy */
    PL21_SP_SMR_FALL = 5,  /* also the justice's */
    PL21_SP_SMR_LAND = 6,  /* also the justice's */
    PL21_SP_BREAK_HIT = 7, /* 7-14: strike + 2 x pattern */
    PL21_SP_JUSTICE = 18,  /* 18, 19 the strikes, 20 the rising one */
    PL21_SP_JUSTICE_UP = 20,
    PL21_SP_MOONSAULT = 21, /* 21 light, 23 heavy */
    PL21_SP_SNAPBACK = 24,
    PL21_SP_BREAK = 25,
};

/* Numbers of set 22. */
enum { PL21_BZ_DASH = 0, PL21_BZ_MISS = 1, PL21_BZ_COMBO = 3 };

/* The overlay number's marks (frame byte 17): bit 0 releases a shot, bit 7 holds a move's
   animation; the break's three repeat marks. */
enum {
    PL21_OVL_SHOT = 0x01,
    PL21_OVL_HOLD = 0x80,
    PL21_OVL_DONE = 0xFA,   /* the last repeat mark, spent */
    PL21_OVL_REPEAT = 0xFC, /* a repeat whatever the count */
    PL21_OVL_AGAIN = 0xFE,  /* a repeat while the count lasts */
};

/* Attack records. */
enum {
    PL21_ATCK_STAND_P_FWD = 18,
    PL21_ATCK_HOP = 19,
    PL21_ATCK_SLIDE = 20,
    PL21_ATCK_JUMP_K_DOWN = 21,
    PL21_ATCK_THROW_P = 32,
    PL21_ATCK_THROW_K = 33,
    PL21_ATCK_THROW_AIR = 34,
    PL21_ATCK_THROW_K_HIT = 35,
    PL21_ATCK_THROW_AIR_HIT = 36,
    PL21_ATCK_SONIC = 48,     /* the move; its shot 48 light, 50 heavy */
    PL21_ATCK_SMR = 51,       /* 51 light, 53 heavy */
    PL21_ATCK_SMR_AGAIN = 54, /* re-armed in the air */
    PL21_ATCK_JUSTICE = 55,
    PL21_ATCK_JUSTICE_UP = 56,
    PL21_ATCK_BLITZ = 57,
    PL21_ATCK_T_KICK = 65,
    PL21_ATCK_SMR_SHOT = 66, /* 66 light, 68 heavy */
    PL21_ATCK_JUSTICE_SHOT = 69,
    PL21_ATCK_MOONSAULT = 70, /* 70 light, 72 heavy */
    PL21_ATCK_MOONSAULT_AGAIN = 73,
    PL21_ATCK_BREAK_SHOT = 79,  /* the middle shot; 80 the weaving ones */
    PL21_ATCK_SMR_COUNTER = 81, /* 81, then 82 re-armed */
    PL21_ATCK_SMR_COUNTER_SHOT = 83,
    PL21_ATCK_SNAPBACK = 84,
    PL21_ATCK_UPPER = 85,
    PL21_ATCK_BREAK = 86,
};
