/* Character 0x09's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays, the attack records it
   arms and the frame bytes it acts on. Every name here is a number of the data; the meanings
   of the bytes are the move file's. */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl09Set {
    PL09_SET_WALK = 0, /* 2 and 3 the walks, whose action flags 1-4 are footsteps */
    PL09_SET_JUMP = 1,
    PL09_SET_DASH = 2, /* 2 the dash's stop */
    PL09_SET_STAND_P = 7,
    PL09_SET_STAND_K = 8,
    PL09_SET_CROUCH_P = 9,
    PL09_SET_CROUCH_K = 10,
    PL09_SET_JUMP_P = 11, /* 5 the heavy punch with down held */
    PL09_SET_JUMP_K = 12, /* 5 the heavy kick with down held */
    PL09_SET_THROW = 15,
    PL09_SET_APPEAR = 18,
    PL09_SET_WIN = 19,
    PL09_SET_CMD = 20,   /* objects, tag-in kick, taunt, snapback, launcher */
    PL09_SET_SPEC = 21,  /* special moves */
    PL09_SET_HYPER = 22, /* the hail */
    PL09_SET_OBJ = 23,   /* the shots' and effects' own */
    PL09_SET_EF = 27,    /* the throw frost's sparks (effect set) */
};

enum { PL09_WALK_FWD = 2, PL09_WALK_BACK = 3 };
enum { PL09_DASH_STOP = 2 };
enum { PL09_J_DOWN = 5 };

/* Numbers of set 15. */
enum { PL09_TH_P = 0, PL09_TH_K = 1, PL09_TH_AIR = 2 };

/* Numbers of set 19: the win poses 0-2, then the win effect's own. */
enum {
    PL09_WIN_TWO_OUT = 2,
    PL09_WIN_EF0 = 5,
    PL09_WIN_EF1 = 6,
    PL09_WIN_EF0_NEXT = 7,
    PL09_WIN_EF2 = 8,
};

/* Numbers of set 20. */
enum {
    PL09_CMD_FROST = 0, /* 1 the other foot */
    PL09_CMD_AURA = 3,
    PL09_CMD_FIST_FADE = 4,
    PL09_CMD_T_KICK = 5,
    PL09_CMD_T_KICK_LAND = 6,
    PL09_CMD_TAUNT = 7,
    PL09_CMD_SNAPBACK = 8,
    PL09_CMD_UPPER = 9,
};

/* Numbers of set 21. */
enum {
    PL09_SP_AVALANCHE = 0,
    PL09_SP_BLOCK = 1,
    PL09_SP_PIECE = 2, /* 2-4 the block's trail and shards */
    PL09_SP_FIST = 5,
    PL09_SP_BEAM = 6,         /* + sw_lv */
    PL09_SP_JBEAM_H = 8,      /* 9 light */
    PL09_SP_BEAM_END = 10,    /* + sw_lv */
    PL09_SP_JBEAM_END_H = 12, /* 13 light */
};

/* Numbers of set 22. */
enum {
    PL09_HY_START = 0, /* 1 in the air */
    PL09_HY_KEEP = 2,  /* 3 in the air */
    PL09_HY_ICICLE = 4,
    PL09_HY_ICICLE_END = 5,
    PL09_HY_END = 6, /* 7 in the air */
};

/* Numbers of set 23: the small shots 0-3, 6 and 7, the entrance burst's pieces and the kick
   throw's effect. */
enum { PL09_OBJ_BURST = 4, PL09_OBJ_BURST_FLY = 5, PL09_OBJ_THROW_K = 8 };

/* The effect set's numbers: the sparks 0-3 and their fade. */
enum { PL09_EF_SPARK = 0, PL09_EF_FADE = 4 };

/* The attack records the moves arm (0-17 the normals). */
enum {
    PL09_ATCK_JK_DOWN = 18,
    PL09_ATCK_THROW_P = 32,
    PL09_ATCK_THROW_K = 33,
    PL09_ATCK_THROW_AIR = 34,
    PL09_ATCK_AVALANCHE = 48, /* + sw_lv; also the hail */
    PL09_ATCK_AVALANCHE_AIR = 50,
    PL09_ATCK_BEAM = 52,
    PL09_ATCK_JBEAM = 54,
    PL09_ATCK_ICICLE = 56, /* 57 the other */
    PL09_ATCK_T_KICK = 59,
    PL09_ATCK_SNAPBACK = 60,
    PL09_ATCK_SHOT = 61, /* 61-64 the small shots */
    PL09_ATCK_JP_DOWN = 65,
    PL09_ATCK_UPPER = 66,
    PL09_ATCK_FIST = 67, /* 67-72 the ice fist's own */
    PL09_ATCK_LAST = 72,
};

/* Frame bytes the moves read (a CharFrame's offsets): byte 0 the hail's closing frame and
   the snapback's cue, byte 1 the action flag, byte 11 the hand entry, byte 15 the ice fist's
   registering frames. */
enum {
    PL09_FRAME_STEP = 0,
    PL09_FRAME_FLAG = 1,
    PL09_FRAME_HAND = 11,
    PL09_FRAME_FIST = 15,
};
