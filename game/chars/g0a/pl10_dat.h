/* Character 0x10's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. The moves read a frame's byte 0 as a second flag (and the air dash's length on the
   dash animation's first frame) and bytes 14-15 as the frame's signed x step (design units,
   backward positive). */
#pragma once

/* Animation sets. Sets 0-6 and 13-17 are the engine's. */
enum Pl10Set {
    PL10_SET_WALK = 0, /* 2 the win scene's walk */
    PL10_SET_DASH = 2, /* 2 the dash's stop, 3 the back dash's fall, 4-5 the air dash */
    PL10_SET_STAND_P = 7,
    PL10_SET_STAND_K = 8,
    PL10_SET_CROUCH_P = 9,
    PL10_SET_CROUCH_K = 10,
    PL10_SET_JUMP_P = 11,
    PL10_SET_JUMP_K = 12,
    PL10_SET_SCENE = 13, /* 31 the win scene's last pose */
    PL10_SET_THROW = 15,
    PL10_SET_APPEAR = 18,
    PL10_SET_WIN = 19,
    PL10_SET_CMD = 20,   /* tag-in kick, taunt, launcher */
    PL10_SET_SPEC = 21,  /* special moves, the snapback */
    PL10_SET_HYPER = 22, /* hyper combos */
    PL10_SET_SHOT = 23,  /* the shots */
    PL10_SET_EF = 27,    /* the effects */
};

/* Numbers of set 2. */
enum { PL10_DASH_STOP = 2, PL10_NOKI_FALL = 3, PL10_AIR_DASH = 4, PL10_AIR_DASH_END = 5 };
enum { PL10_WALK_SCENE = 2 };
enum { PL10_SCENE_KEEP = 31 };

/* Numbers of set 15. */
enum { PL10_TH_P = 0, PL10_TH_AIR = 1, PL10_TH_CMD = 2, PL10_TH_CMD_HIT = 3 };

/* Numbers of set 18. */
enum { PL10_AP_RUN = 0, PL10_AP_STOP = 1, PL10_AP_END = 2 };

/* Numbers of set 19. */
enum { PL10_WIN_POSE = 0, PL10_WIN_LOSE = 2, PL10_WIN_SCENE = 3, PL10_WIN_SCENE_END = 4 };

/* Numbers of set 20. */
enum { PL10_CMD_T_KICK = 0, PL10_CMD_T_KICK_LAND = 1, PL10_CMD_TAUNT = 2, PL10_CMD_UPPER = 3 };

/* Numbers of set 21. */
enum {
    PL10_SP_BEACON = 0, /* + strength */
    PL10_SP_MINNIK = 2,
    PL10_SP_STRIKE = 3,
    PL10_SP_STRIKE_STOP = 4,
    PL10_SP_STRIKE_AIR = 5,
    PL10_SP_STRIKE_AIR_STOP = 6,
    PL10_SP_SNAPBACK = 7,
    PL10_SP_KICK = 8,
    PL10_SP_FIRE = 9,
};

/* Numbers of set 22. */
enum { PL10_HY_KING = 0, PL10_HY_LUNCH = 1 };

/* Numbers of set 23. */
enum {
    PL10_SH_ROBOT_RUN = 13, /* the thrown robot running off */
    PL10_SH_ROBOT_TURN = 14,
    PL10_SH_SCENE_RUN = 20,  /* the win scene's runners running */
    PL10_SH_SCENE_STOP = 21, /* and stopped */
    PL10_SH_FLAME = 23,      /* the flame's front layer; 24 its back layer */
    PL10_SH_ROBOT = 28,      /* in flight; 29 falling, 30 landing, 31 looking about */
    PL10_SH_KICKED = 32,     /* the charged kick's object */
    PL10_SH_RUNNER = 34,     /* + 2 x kind the runner's entry, + 1 its run */
    PL10_SH_RUNNER_KINDS = 15,
    /* The beacon's riding robots: + robot their jump, + 2 + robot the ride, then + 4, + 6 and
       + 8 (+ 1 after a long ride) the fall, the landing and the run. */
    PL10_SH_BOT = 71,
    PL10_SH_BEACON = 81,
};

/* Numbers of set 27. */
enum {
    PL10_EF_PIECE = 0, /* 0-10 the flying pieces */
    PL10_EF_BOUND = 11,
    PL10_EF_BOUND_REST = 12,
    PL10_EF_SCENE = 14, /* the win scene's figure */
    PL10_EF_FLASH = 15, /* the heavy crouching punch's and the launcher's */
    PL10_EF_SHOT = 16,  /* + strength the beacon's shot */
    PL10_EF_BEAM = 18,  /* the straight beam's and the lunch line's head, segment, last */
    PL10_EF_BEAM_RISE = 21,
    PL10_EF_RING = 24, /* 24-27 the beacon's rings */
    PL10_EF_FRAG = 28, /* 28-33 the fragments */
    PL10_EF_FOOT = 34,
    PL10_EF_FOOT_END = 35,
    PL10_EF_GLOW = 36,
};

/* Attack records. */
enum {
    PL10_ATCK_UPPER = 22,
    PL10_ATCK_LK2 = 25,    /* the light standing kick's re-hits */
    PL10_ATCK_THROW = 32,  /* 33 the air throw, 34 the command throw */
    PL10_ATCK_RUNNER = 51, /* 51-53 the runners, 62 the last one */
    PL10_ATCK_MINNIK = 49,
    PL10_ATCK_T_KICK = 50,
    PL10_ATCK_STRIKE = 55,
    PL10_ATCK_STRIKE_AIR = 56,
    PL10_ATCK_KING = 57,
    PL10_ATCK_KICK = 59,
    PL10_ATCK_FIRE = 60,
    PL10_ATCK_LUNCH = 61,
    PL10_ATCK_BEACON = 63,
    PL10_ATCK_STRIKE_END = 65,
    PL10_ATCK_STRIKE_AIR_END = 66,
    PL10_ATCK_SNAPBACK = 67,
};
