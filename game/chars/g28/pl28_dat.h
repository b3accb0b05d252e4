/* Character 0x28's animation data as its moves and objects read it, shared by the move file
   and the test toolkit that builds such data: the sets and numbers each move plays and the
   attack records it arms. Every name here is a number of the data; the meanings of the bytes
   are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl28Set {
    PL28_SET_JUMP = 1, /* 4 the specials' landing */
    PL28_SET_DASH = 2, /* 2 the dash's landing, 3 the back dash's */
    PL28_SET_STAND_P = 7,
    PL28_SET_STAND_K = 8,
    PL28_SET_CROUCH_P = 9,
    PL28_SET_CROUCH_K = 10,
    PL28_SET_JUMP_P = 11,
    PL28_SET_JUMP_K = 12,
    PL28_SET_THROW = 15,
    PL28_SET_APPEAR = 18,
    PL28_SET_WIN = 19,
    PL28_SET_CMD = 20,   /* the card parts' hit data, tag-in kick, taunt, launcher */
    PL28_SET_SPEC = 21,  /* special moves, the special launcher, the snapback */
    PL28_SET_HYPER = 22, /* hyper combos, the glow card, the hail */
    PL28_SET_EFFECT = 23 /* the glows, the royal pair, the stuck card, the shower, the flash */
};

enum { PL28_JUMP_LAND = 4 };
enum { PL28_DASH_LAND = 2, PL28_NOKI_LAND = 3 };

/* Numbers of set 15. */
enum {
    PL28_TH_P = 0,
    PL28_TH_K = 1,
    PL28_TH_K_HOLD = 2,
    PL28_TH_K_THROW = 3,
    PL28_TH_AIR = 4,
};

/* Numbers of set 18. */
enum { PL28_AP_JUMP = 0, PL28_AP_FALL = 1, PL28_AP_LAND = 3 };

/* Numbers of set 19. */
enum { PL28_WIN_KO0 = 0, PL28_WIN_KO1 = 1, PL28_WIN_TIME = 2, PL28_WIN_LOSE = 3 };

/* Numbers of set 20. */
enum {
    PL28_CMD_PART = 0,      /* a card part's hit data, never drawn */
    PL28_CMD_PART_LAND = 1, /* the air card's landing blast */
    PL28_CMD_T_KICK = 2,
    PL28_CMD_T_KICK_LAND = 3,
    PL28_CMD_TAUNT = 4,
    PL28_CMD_UPPER = 5,
};

/* Numbers of set 21. */
enum {
    PL28_SP_CARD = 0,  /* + 2 x strength */
    PL28_SP_JCARD = 3, /* + 2 x strength */
    PL28_SP_TRICK = 6, /* + 2 x strength */
    PL28_SP_SLASH_LEAP = 10,
    PL28_SP_SLIDE = 12,
    PL28_SP_SLASH_LAND = 13,
    PL28_SP_SLIDE2 = 14,
    PL28_SP_STRIKE = 15,
    PL28_SP_DIVE = 16,
    PL28_SP_CLING = 17,
    PL28_SP_LEAP2 = 18,
    PL28_SP_STRIKE_FALL = 19,
    PL28_SP_UPPER = 21,
    PL28_SP_SNAPBACK = 22,
};

/* Numbers of set 22. */
enum {
    PL28_HY_ROYAL = 0,
    PL28_HY_ROYAL_END = 1,
    PL28_HY_GLOW_CARD = 2,
    PL28_HY_GLOW_CARD_STAY = 4,
    PL28_HY_EXPLOSION_F = 6,
    PL28_HY_HANG = 7, /* the backward hyper's */
    PL28_HY_HEAD = 8,
    PL28_HY_SEG_ODD = 9,
    PL28_HY_SEG_EVEN = 10,
    PL28_HY_PILLAR = 11,
    PL28_HY_PILLAR_RISE = 12, /* or 13 */
    PL28_HY_HANG_F = 14,
    PL28_HY_EXPLOSION = 15,
};

/* Numbers of set 23. */
enum {
    PL28_EF_GLOW = 0,       /* + pose 0-4 */
    PL28_EF_ROYAL_PAIR = 5, /* + pose 0-1 */
    PL28_EF_STUCK = 7,
    PL28_EF_SHOWER = 20,
    PL28_EF_FLASH = 22,
};

/* Attack records. */
enum {
    PL28_ATCK_UPPER_SP = 8,
    PL28_ATCK_STAND_P2 = 25,
    PL28_ATCK_THROW_P = 32,
    PL28_ATCK_THROW_K = 33,
    PL28_ATCK_THROW_AIR = 34,
    PL28_ATCK_STOMP = 35,
    PL28_ATCK_CARD = 48, /* the trick and the light card part too */
    PL28_ATCK_CARD_VC = 49,
    PL28_ATCK_PART_H = 50,
    PL28_ATCK_T_KICK = 51,
    PL28_ATCK_SLASH_VC = 52,
    PL28_ATCK_SLASH = 53, /* + strength */
    PL28_ATCK_SLIDE2 = 58,
    PL28_ATCK_ESCAPE = 61,
    PL28_ATCK_STRIKE = 62,
    PL28_ATCK_ROYAL_CARD = 63,
    PL28_ATCK_ROYAL = 64,
    PL28_ATCK_GLOW_CARD = 71,
    PL28_ATCK_EXPLOSION = 72,
    PL28_ATCK_SNAPBACK = 74,
    PL28_ATCK_UPPER = 75,
    PL28_ATCK_UPPER_VC = 76,
};
