/* Character 0x35's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-14, 16-17 are the engine's. */
enum Pl35Set {
    PL35_SET_JUMP = 1, /* 9 the super's fall */
    PL35_SET_DASH = 2, /* the teleport steps */
    PL35_SET_STAND_P = 7,
    PL35_SET_STAND_K = 8,
    PL35_SET_CROUCH_P = 9,
    PL35_SET_CROUCH_K = 10,
    PL35_SET_JUMP_P = 11,
    PL35_SET_JUMP_K = 12,
    PL35_SET_THROW = 15,
    PL35_SET_APPEAR = 18, /* the entrance, its after-images and creatures, the bats */
    PL35_SET_WIN = 19,
    PL35_SET_CMD = 20,   /* the tag-in kick, the taunt, the launcher */
    PL35_SET_SPEC = 21,  /* specials and their shots, the snapback, the gamma */
    PL35_SET_HYPER = 22, /* hyper combos, the rain */
    PL35_SET_EFFECT = 23,
    PL35_SET_SWARM = 25,
};

/* Set 1. */
enum { PL35_JUMP_FALL = 9 };
/* Set 2: the dash's take-off (the engine's 0 and 1), its steps and stops. */
enum {
    PL35_DASH = 0,
    PL35_NOKI = 1,
    PL35_DASH_END = 2,
    PL35_NOKI_END = 3,
    PL35_DASH_REL = 4,
    PL35_DASH_HELD = 5,
    PL35_NOKI_REL = 6,
    PL35_NOKI_HELD = 7,
};
/* Set 15: the throws. */
enum {
    PL35_TH_P = 0,
    PL35_TH_P_THROW = 1,
    PL35_TH_K = 2,
    PL35_TH_K_END = 3,
    PL35_TH_J = 4,
    PL35_TH_J_END = 5,
};
/* Set 18. The entrance's rise 0-11 (by its step), its landing 11; the after-images 12-14;
   the creatures and bats. */
enum {
    PL35_AP_RISE = 0,
    PL35_AP_LAND = 11,
    PL35_AP_AFTER0 = 12,
    PL35_AP_AFTER1 = 13,
    PL35_AP_AFTER2 = 14,
    PL35_AP_BAT0 = 22,
    PL35_AP_BAT1 = 30,
    PL35_AP_BAT2 = 37,
    PL35_AP_BAT3 = 44,
    PL35_AP_BAT4 = 57,
    PL35_AP_BAT5 = 66,
};
/* Set 19. */
enum { PL35_WIN_KO0 = 0, PL35_WIN_KO1 = 1, PL35_WIN_TIME = 2, PL35_LOSE = 3 };
/* Set 20. */
enum { PL35_CMD_T_KICK = 0, PL35_CMD_T_KICK_LAND = 1, PL35_CMD_TAUNT = 4, PL35_CMD_UPPER = 5 };
/* Set 21. */
enum {
    PL35_SP_INFERNO = 0,
    PL35_SP_THUNDER = 1,
    PL35_SP_THUNDER_END = 2,
    PL35_SP_BOLT = 3,     /* the first segment, 3 + 2 x strength */
    PL35_SP_BOLT_END = 6, /* ... its end, 6 + 2 x strength */
    PL35_SP_LINK_END = 7, /* a later segment's end */
    PL35_SP_LINK = 9,     /* a later segment */
    PL35_SP_GLOW = 13,
    PL35_SP_BASE = 15,
    PL35_SP_PILLAR = 17, /* 17 + variant */
    PL35_SP_TOP1 = 18,
    PL35_SP_FLAME = 19,
    PL35_SP_TOP0 = 21,
    PL35_SP_BODY = 23,
    PL35_SP_BODY_END = 24,
    PL35_SP_BLAST = 25,
    PL35_SP_SNAPBACK = 26,
    PL35_SP_GAMMA = 27,
};
/* Set 22. */
enum {
    PL35_HY_HEART = 0,
    PL35_HY_HEART_END = 1,
    PL35_HY_RAIN = 3,
    PL35_HY_ARMAGEDDON = 4,
    PL35_HY_JUDGE = 13,
    PL35_HY_JUDGE_END = 14,
    PL35_HY_JJUDGE = 15,
    PL35_HY_JJUDGE_END = 16,
};
/* Set 23. */
enum {
    PL35_EF_GRAB_P = 3,
    PL35_EF_MP = 4,
    PL35_EF_CMP = 5,
    PL35_EF_JMP = 6,
    PL35_EF_GRAB_K = 7,
    PL35_EF_RELEASE = 8,
    PL35_EF_RELEASE_END = 9,
    PL35_EF_STREAK = 12, /* 12 + variant */
    PL35_EF_DEBRIS0 = 19,
    PL35_EF_DEBRIS1 = 20,
    PL35_EF_DEBRIS2 = 21,
    PL35_EF_BODY = 22,
};
/* Set 25: the swarm. */
enum {
    PL35_SW_HP = 0,
    PL35_SW_SWAY = 1,
    PL35_SW_HIT_END = 2, /* a spray's end, the punch creatures' end 1 */
    PL35_SW_END = 3,
    PL35_SW_HK0 = 4,
    PL35_SW_HK1 = 5,
    PL35_SW_HK2 = 6,
    PL35_SW_CLING0 = 7,
    PL35_SW_CLING1 = 8,
    PL35_SW_CLING2 = 9,
    PL35_SW_HK_END1 = 10,
    PL35_SW_CHK = 13,
    PL35_SW_CHK_END = 17,
    PL35_SW_JHP = 19,
    PL35_SW_JHP_BACK = 20,
    PL35_SW_JHK0 = 21,
    PL35_SW_JHK1 = 22,
    PL35_SW_HK_END0 = 23,
    PL35_SW_PIECE0 = 24,
    PL35_SW_PIECE1 = 25,
    PL35_SW_PIECE2 = 26,
    PL35_SW_SPRAY = 27,
    PL35_SW_JSPRAY = 21,
};

/* Attack records. */
enum {
    PL35_ATCK_CMP = 7,
    PL35_ATCK_JMP = 13,
    PL35_ATCK_HP = 18, /* the creatures 18-23 */
    PL35_ATCK_HK = 19,
    PL35_ATCK_CHP = 20,
    PL35_ATCK_CHK = 21,
    PL35_ATCK_JHP = 22,
    PL35_ATCK_JHK = 23,
    PL35_ATCK_THROW_P = 32,
    PL35_ATCK_THROW_K = 33,
    PL35_ATCK_THROW_J = 34,
    PL35_ATCK_SPRAY = 39,  /* 39/41 on the ground, 40/42 in the air */
    PL35_ATCK_LINK = 43,   /* 44 on a variable counter */
    PL35_ATCK_PILLAR = 49, /* 48 on a variable counter, 50 delayed */
    PL35_ATCK_RAIN = 51,
    PL35_ATCK_BOLT = 52, /* 52 + 2 x strength; 53 on a variable counter */
    PL35_ATCK_BODY = 55,
    PL35_ATCK_BAT = 56, /* 56, 57 */
    PL35_ATCK_BLAST = 59,
    PL35_ATCK_JUDGE = 62,
    PL35_ATCK_T_KICK = 63,
    PL35_ATCK_GAMMA_VC = 64,
    PL35_ATCK_SNAP_CMP = 65,
    PL35_ATCK_GAMMA = 66,
    PL35_ATCK_UPPER = 67,
};
