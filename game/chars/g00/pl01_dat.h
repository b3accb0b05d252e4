/* Character 0x01's animation data as its moves read it, shared by the move file and the
   test toolkit that builds such data: the sets and numbers each move plays, the attack
   records it arms and the frame bytes it acts on. Every name here is a number of the data;
   the meanings of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6, 13, 14, 16, 17 and 24 are the engine's (standing, jumps and
   landings, dashes, crouching, turning, damage, being thrown, team changes). */
enum Pl01Set {
    PL01_SET_JUMP = 1, /* 3 the landing the air moves end in */
    PL01_SET_DASH = 2, /* 0 the dash the engine starts */
    PL01_SET_STAND_P = 7,
    PL01_SET_STAND_K = 8,
    PL01_SET_CROUCH_P = 9,
    PL01_SET_CROUCH_K = 10,
    PL01_SET_JUMP_P = 11,
    PL01_SET_JUMP_K = 12,
    PL01_SET_GRAB = 15, /* throws, grabs and their slams */
    PL01_SET_APPEAR = 18,
    PL01_SET_WIN = 19,
    PL01_SET_CMD = 20,  /* the tag-in kick's landing, the flame, the launcher */
    PL01_SET_SPEC = 21, /* special moves, hypers, taunt, snapback */
    PL01_SET_OBJ = 23,  /* 0 the banish strike's hit object */
    PL01_SET_TEAM = 24, /* 4 the team hyper's end */
};

/* Numbers of the normal sets beyond strength 0-2. */
enum {
    PL01_NML_BACK_LP = 3,     /* set 7 */
    PL01_NML_JUMP_FWD_HP = 5, /* set 11 */
    PL01_NML_JUMP_UP_MP = 6,
    PL01_NML_JUMP_DOWN_HP = 7,
    PL01_NML_DIVE = 8,
    PL01_NML_DIVE_LAND = 9,
    PL01_NML_JUMP_DOWN_LK = 6, /* set 12 */
};

/* Numbers of set 15. */
enum {
    PL01_TH_NML_P = 0,
    PL01_TH_NML_K = 1,
    PL01_TH_CROUCH_K = 2,
    PL01_TH_JUMP_P = 3,
    PL01_TH_COM = 4, /* the command throw; also the slam of the running hyper */
    PL01_TH_DASH_STOP = 5,
    PL01_TH_DASH = 6,
    PL01_TH_DASH_K = 7,
    PL01_TH_SCREW = 8,
    PL01_TH_SCREW_MISS = 9,
    PL01_TH_SCREW_GRAB = 10,
    PL01_TH_SCREW_HOLD = 11,
    PL01_TH_SCREW_JUMP = 12,
    PL01_TH_SCREW_LAND = 13,
    PL01_TH_BOUND = 14,
    PL01_TH_ASCREW = 15,
    PL01_TH_ASCREW_MISS = 16,
    PL01_TH_AIR_GRAB = 17, /* the air spinning grab's and the hypers' air catch */
    PL01_TH_ASCREW_HOLD = 18,
    PL01_TH_ASCREW_RISE = 20,
    PL01_TH_PB = 22,
    PL01_TH_PB_STOP = 23,
    PL01_TH_PB_GRAB = 24,
    PL01_TH_PB_HOLD = 25,
    PL01_TH_PB_LIFT = 26,
    PL01_TH_PB_LAND = 27,
    PL01_TH_RUN_GRAB = 29, /* the run grab's and the spinning hyper's */
    PL01_TH_RUN_HOLD = 30,
    PL01_TH_RUN_JUMP = 31,
    PL01_TH_RUN_LAND = 32,
    PL01_TH_RELEASE = 33, /* the bound after a release */
    PL01_TH_FALL_LAND = 34,
    PL01_TH_FAB = 35,
    PL01_TH_FAB_STOP = 36,
    PL01_TH_FAB_GRAB = 37,
    PL01_TH_FAB_HOLD = 38,
    PL01_TH_FAB_LIFT = 39,
    PL01_TH_FAB_LIFT2 = 40,
    PL01_TH_FAB_JUMP = 41,
    PL01_TH_FAB_SLAM = 42,
    PL01_TH_UP = 43,
    PL01_TH_AIR_HOLD = 44,
    PL01_TH_DIVE = 45,
    PL01_TH_DROP_LAND = 46,
    PL01_TH_RUSSIAN = 47,
    PL01_TH_RUSSIAN_AIR = 48,
    PL01_TH_RUSSIAN_SLAM = 49,
    PL01_TH_NML_K_THROW = 50,
    PL01_TH_CROUCH_K_THROW = 51,
    PL01_TH_DASH_END = 52,
    PL01_TH_UAB = 53,
    PL01_TH_UAB_STOP = 54,
    PL01_TH_UAB_RUN = 55,
    PL01_TH_UAB_LAND2 = 56,
    PL01_TH_UAB_JUMP = 57,
    PL01_TH_UAB_TURN = 58,
    PL01_TH_UAB_LIFT = 59,
    PL01_TH_UAB_TURN2 = 60,
    PL01_TH_PB_ASSIST = 61,
};

/* Numbers of set 20. */
enum {
    PL01_CMD_T_KICK_LAND = 0,
    PL01_CMD_FLAME = 1,
    PL01_CMD_FLAME_FADE = 2,
    PL01_CMD_UPPER = 3,
};

/* Numbers of set 21. */
enum {
    PL01_SP_LARIAT = 0,
    PL01_SP_ALARIAT = 1,
    PL01_SP_QLARIAT = 2,
    PL01_SP_AQLARIAT = 3,
    PL01_SP_BANISH = 4, /* + sw_lv */
    PL01_SP_T_KICK = 6,
    PL01_SP_TAUNT = 7,
    PL01_SP_TEAM = 8,
    PL01_SP_VODKA = 9,
    PL01_SP_VODKA_END = 10,
    PL01_SP_BLIZZARD = 11,
    PL01_SP_BLIZZARD_RISE = 12,
    PL01_SP_BLIZZARD_FALL = 13,
    PL01_SP_IRON = 14,
    PL01_SP_IRON_END = 15,
    PL01_SP_SNAPBACK = 16,
};

/* The attack records the moves arm. */
enum {
    PL01_ATCK_UPPER = 24,
    PL01_ATCK_HK2 = 25, /* the standing heavy kick's second hit */
    PL01_ATCK_THROW_P = 32,
    PL01_ATCK_THROW_AIR = 33,
    PL01_ATCK_THROW_COM = 34,
    PL01_ATCK_THROW_K = 35,
    PL01_ATCK_THROW_CK = 36,
    PL01_ATCK_SCREW = 37, /* + sw_lv; the air one 61 + sw_lv */
    PL01_ATCK_DASH_DROP = 39,
    PL01_ATCK_BLIZZARD = 40,
    PL01_ATCK_VODKA = 43,
    PL01_ATCK_BANISH = 48, /* + sw_lv, the hit object's too */
    PL01_ATCK_LARIAT = 50,
    PL01_ATCK_QLARIAT = 51,
    PL01_ATCK_ALARIAT = 52,
    PL01_ATCK_AQLARIAT = 53,
    PL01_ATCK_T_KICK = 54,
    PL01_ATCK_TEAM = 55, /* and 56 */
    PL01_ATCK_SNAPBACK = 58,
    PL01_ATCK_RUSSIAN = 59,  /* + sw_lv, 60 a variable counter's */
    PL01_ATCK_ASCREW = 61,   /* + sw_lv */
    PL01_ATCK_PB_LIFT = 63,  /* + sw_lv, 64 a variable counter's */
    PL01_ATCK_PB_SLAM = 65,  /* + sw_lv, 66 */
    PL01_ATCK_PB_RUN = 67,   /* + sw_lv, 68 */
    PL01_ATCK_FAB_LIFT = 69, /* 70 the second lift */
    PL01_ATCK_FAB_UP = 71,
    PL01_ATCK_FAB_SLAM = 72, /* + mash count / 4 */
    PL01_ATCK_FAB_DROP = 76, /* 76-79 by the mash count */
    PL01_ATCK_UAB_LAND = 80, /* 81 the lift, 82 the second landing, 83 the throw up */
    PL01_ATCK_UAB_DROP = 84, /* 84-87 by the mash count */
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 1 the action flag (bit 7 a
   second signal), byte 0 a step or a new attack number, byte 2 the frames left of the
   frame (mashing shortens it), byte 11 a sound or a held attack, byte 17 a marker (the
   banish strike's steps, the grabs' hold on the victim, the slams' timing). */
enum { PL01_FRAME_STEP = 0, PL01_FRAME_FLAG = 1, PL01_FRAME_TRIGGER = 11, PL01_FRAME_MARK = 17 };
