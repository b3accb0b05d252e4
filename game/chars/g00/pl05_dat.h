/* Character 0x05's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms and the frame bytes it acts on. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl05Set {
    PL05_SET_JUMP = 1, /* 3 the landing, 8 the leap to the wall */
    PL05_SET_DASH = 2, /* 1 the back run of the air throw, 2 and 3 the stops */
    PL05_SET_STAND_P = 7,
    PL05_SET_STAND_K = 8,
    PL05_SET_CROUCH_P = 9,
    PL05_SET_CROUCH_K = 10, /* 1 the entrance ride, 3 the slide, 4 its end */
    PL05_SET_JUMP_P = 11,
    PL05_SET_JUMP_K = 12,
    PL05_SET_THROW = 15,
    PL05_SET_APPEAR = 18,
    PL05_SET_WIN = 19,
    PL05_SET_CMD = 20,   /* tag-in kick, taunt, launcher */
    PL05_SET_SPEC = 21,  /* special moves */
    PL05_SET_HYPER = 22, /* hyper combos */
    PL05_SET_OBJ = 23,   /* the soldiers, the shield and its shots, the after-image */
};

enum { PL05_JUMP_LAND = 3, PL05_JUMP_KABE = 8 };

/* Numbers of set 10 beyond the normals. */
enum { PL05_CK_RIDE = 1, PL05_CK_SLIDE = 3, PL05_CK_SLIDE_END = 4 };

/* Numbers of set 15: the kick throw 0-2, the air throw 3-4, the punch throw 5-8. */
enum {
    PL05_TH_K_JUMP = 0,
    PL05_TH_K_RISE = 1,
    PL05_TH_K_LAND = 2,
    PL05_TH_AIR = 3,
    PL05_TH_AIR_LAND = 4,
    PL05_TH_P = 5, /* also the running grab's catch */
    PL05_TH_P_AIR = 6,
    PL05_TH_P_FALL = 7,
    PL05_TH_P_LAND = 8,
};

/* Numbers of set 20. */
enum {
    PL05_CMD_T_KICK = 0,
    PL05_CMD_T_KICK_LAND = 1,
    PL05_CMD_WALL = 3, /* 3-15 the wall cling: wait, up, down, stick, leap, punch, kick... */
    PL05_CMD_TAUNT = 16,
    PL05_CMD_UPPER = 17,
};

/* Numbers of set 21. */
enum {
    PL05_SP_MURAKUMO = 0,
    PL05_SP_MURAKUMO_CUT = 1,
    PL05_SP_WARP = 2,
    PL05_SP_WARP_IN = 3,
    PL05_SP_WARP_FALL = 4,
    PL05_SP_GRAM = 5,   /* 6 + 2 x sw_lv the rise */
    PL05_SP_LGRAM = 9,  /* 10 + 2 x sw_lv */
    PL05_SP_JGRAM = 13, /* 14 + 2 x sw_lv */
    PL05_SP_FORMATION_A = 17,
    PL05_SP_JEX = 18,       /* 18 + 2 x sw_lv the stop */
    PL05_SP_JEX_KICK = 21,  /* + 2 x sw_lv: the rush */
    PL05_SP_JEX_PUNCH = 24, /* + 2 x sw_lv */
    PL05_SP_JEX_LAND = 27,
    PL05_SP_VAJRA = 28,
    PL05_SP_VAJRA_JUMP = 31,
    PL05_SP_VAJRA_OUT = 35,
    PL05_SP_VAJRA_DIVE = 39,
    PL05_SP_VAJRA_IN = 47,
    PL05_SP_FORMATION_C = 49,
    PL05_SP_FORMATION_B = 50,
    PL05_SP_B_SHOT = 51, /* 52 in the air */
    PL05_SP_B_SHOT_AIR = 52,
    PL05_SP_JEX_FALL = 53,
    PL05_SP_SNAPBACK = 54,
};

/* Numbers of set 22. */
enum {
    PL05_HY_LEGION = 0,
    PL05_HY_OUROBOROS = 2,
    PL05_HY_RAGNAROK = 4,
    PL05_HY_RAGNAROK_DASH = 30,
    PL05_HY_RAGNAROK_MISS = 31,
    PL05_HY_RAGNAROK_END = 32,
    PL05_HY_LEGION_END = 33,
};

/* Numbers of set 23 the objects play. */
enum {
    PL05_OB_SHIELD_FALL = 3,
    PL05_OB_SHIELD_WALK = 4,
    PL05_OB_SHIELD = 6, /* one frame a step of the orbit: 32 frames */
    PL05_OB_FLASH = 7,
    PL05_OB_SHOT = 8,
    PL05_OB_LOSE = 12, /* the lose burst; 13-15 its pieces */
    PL05_OB_PIECE1 = 13,
    PL05_OB_PIECE2 = 14,
    PL05_OB_PIECE3 = 15,
    PL05_OB_RUN = 16,
    PL05_OB_WAIT = 17, /* also the blink */
    PL05_OB_LAND = 18,
    PL05_OB_JUMP = 19,
    PL05_OB_KNOCKED = 21,
    PL05_OB_FIRE = 23,
    PL05_OB_STANDBY = 27,
    PL05_OB_FLY = 35,
    PL05_OB_BIRD = 0, /* the bomber over the field; 1 climbing away, also the win-pose-3 bird's */
    PL05_OB_BIRD_GO = 1,
    PL05_OB_SCENE_GO = 4, /* the entrance's scene-1 bird flying off */
    PL05_OB_SCENE = 22,
    PL05_OB_BOMB = 26,
    PL05_OB_WIN3 = 35,
    PL05_OB_WIN0 = 36,
    PL05_OB_WIN0_LAND = 37,
    PL05_OB_BOMB_BURST = 38,
};
enum { PL05_SHIELD_FRAMES = 32 };

/* The attack records the moves arm (0-17 the normals). */
enum {
    PL05_ATCK_SLIDE = 18,
    PL05_ATCK_THROW_K = 32,
    PL05_ATCK_THROW_AIR = 33,
    PL05_ATCK_RAGNAROK_REL = 34,
    PL05_ATCK_THROW_P = 35,
    PL05_ATCK_MURAKUMO = 48, /* 50 heavy; 52 another sp_no; 90 a variable counter */
    PL05_ATCK_MURAKUMO_H = 50,
    PL05_ATCK_MURAKUMO_ALT = 52,
    PL05_ATCK_T_KICK = 51,
    PL05_ATCK_OUROBOROS = 53,
    PL05_ATCK_GRAM = 54,  /* 56 heavy */
    PL05_ATCK_LGRAM = 57, /* 59 heavy; the air uppercut's too */
    PL05_ATCK_STICK_P = 63,
    PL05_ATCK_STICK_K = 64, /* 66 heavy */
    PL05_ATCK_STICK_K_H = 66,
    PL05_ATCK_STICK_SLIDE = 67,
    PL05_ATCK_FORM_A = 68, /* 93 heavy, 92 a variable counter */
    PL05_ATCK_LEGION = 69,
    PL05_ATCK_SHIELD_SHOT = 70,
    PL05_ATCK_RAGNAROK = 71,
    PL05_ATCK_FORM_B = 72,
    PL05_ATCK_SLASH_EVEN = 73,
    PL05_ATCK_SLASH_LAST = 74,
    PL05_ATCK_VAJRA = 75, /* 91 a variable counter */
    PL05_ATCK_JEX_P = 76, /* + 2 x sw_lv */
    PL05_ATCK_JEX_K = 79, /* + 2 x sw_lv */
    PL05_ATCK_FORM_C = 82,
    PL05_ATCK_SLASH_ODD = 83,
    PL05_ATCK_SNAPBACK = 88,
    PL05_ATCK_BOMB = 85, /* the bomb's burst */
    PL05_ATCK_LEGION_AIR = 86,
    PL05_ATCK_SHIELD_1 = 87,
    PL05_ATCK_UPPER = 89,
    PL05_ATCK_MURAKUMO_TEAM = 90,
    PL05_ATCK_VAJRA_TEAM = 91,
    PL05_ATCK_FORM_A_TEAM = 92,
    PL05_ATCK_FORM_A_H = 93,
    PL05_ATCK_LAST = 93,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 1 the action flag (on the heavy
   standing normals a signed step), byte 11 the snapback's cues (bit 0 the flash, bit 1 a
   voice). */
enum {
    PL05_FRAME_FLAG = 1,
    PL05_FRAME_TRIGGER = 11,
};
