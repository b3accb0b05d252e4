/* Character 0x23's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move plays and the attack records
   it arms. Every name here is a number of the data; the meanings of the bytes are the move
   file's. */
#pragma once

/* Animation sets. Sets 0-6, 13, 14, 16 and 17 are the engine's. */
enum Pl23Set {
    PL23_SET_JUMP = 1,
    PL23_SET_DASH =
        2, /* 0 the dash, 1 the back dash (the engine starts them), 2 and 3 their stops */
    PL23_SET_STAND_P = 7,
    PL23_SET_STAND_K = 8,
    PL23_SET_CROUCH_P = 9,
    PL23_SET_CROUCH_K = 10,
    PL23_SET_JUMP_P = 11,
    PL23_SET_JUMP_K = 12,
    PL23_SET_DOWN = 13, /* the drop entrance's landing and its lying pose */
    PL23_SET_THROW = 15,
    PL23_SET_GETUP = 17, /* the drop entrance's getting up */
    PL23_SET_APPEAR = 18,
    PL23_SET_WIN = 19,
    PL23_SET_CMD = 20,   /* the tag-in kick, the launcher */
    PL23_SET_SPEC = 21,  /* special moves, the taunts, the tumbles, densetsu's poses */
    PL23_SET_HYPER = 22, /* hyper combos */
    PL23_SET_EFFECT = 23 /* the objects, and the drop entrance's fall */
};

enum { PL23_DASH_STOP = 2, PL23_NOKI_STOP = 3 };
enum { PL23_DOWN_DROP = 34, PL23_DOWN_LIE = 31, PL23_GETUP = 0 };
enum { PL23_APPEAR_WALK = 0, PL23_APPEAR_POSE = 1 };
/* Set 19: the knock-out wins 0 and 1, the win on time, the loss. */
enum { PL23_WIN_KO = 0, PL23_WIN_TIME = 2, PL23_WIN_LOSE = 3 };

/* Numbers of set 15. */
enum { PL23_TH_P = 0, PL23_TH_AIR = 1, PL23_TH_K = 2, PL23_TH_OTOKO = 3 };

/* Numbers of set 20. */
enum { PL23_CMD_T_KICK = 0, PL23_CMD_T_KICK_LAND = 1, PL23_CMD_UPPER = 2 };

/* Numbers of set 21. */
enum {
    PL23_SP_GADOU = 0,
    PL23_SP_KOURYUU = 3,       /* + 2 x strength */
    PL23_SP_DANKU = 6,         /* + 2 x strength */
    PL23_SP_CHOUHATSU = 14,    /* + posture: standing, crouching, airborne */
    PL23_SP_ZENTEN = 17,       /* the forward tumble */
    PL23_SP_KOUTEN = 18,       /* the backward tumble */
    PL23_SP_DENSETSU = 19,     /* densetsu's start */
    PL23_SP_ROLL = 20,         /* its tumble */
    PL23_SP_CROUCH = 21,       /* its crouch */
    PL23_SP_DEN_JUMP = 22,     /* its closing jump */
    PL23_SP_DEN_LAND = 23,     /* and landing */
    PL23_SP_POSE = 24,         /* its pose */
    PL23_SP_SIGN = 25,         /* + 2 x strength: the sign held up */
    PL23_SP_SIGN_THROW_L = 28, /* + 2 x strength: thrown facing left */
    PL23_SP_SIGN_THROW_R = 31, /* + 2 x strength: thrown facing right */
    PL23_SP_DEN_SIGN = 34,     /* densetsu's sign */
    PL23_SP_DEN_SIGN_L = 35,   /* put away facing left */
    PL23_SP_DEN_SIGN_R = 36,   /* ... facing right */
    PL23_SP_KOURYUU4 = 37,     /* + 2 x strength: every fourth kouryuu */
    PL23_SP_DANKU_LAND = 40,   /* + 2 x strength */
    PL23_SP_SNAPBACK = 43,
    PL23_SP_JDANKU = 44, /* + strength */
};

/* Numbers of set 22. */
enum {
    PL23_HY_SHINKUU = 0,
    PL23_HY_REKKA = 1,
    PL23_HY_BURAIKEN = 2,
    PL23_HY_BURAIKEN_END = 3,
    PL23_HY_JBURAIKEN = 4,
    PL23_HY_JBURAIKEN_END = 5,
    PL23_HY_OTOKO = 6,
    PL23_HY_OTOKO_MISS = 7,
};

/* Numbers of set 23. */
enum {
    PL23_EF_STILL = 0,      /* the effect of kind 0 */
    PL23_EF_PIECE = 1,      /* the drop entrance's pieces */
    PL23_EF_DROP = 2,       /* the fighter's fall in the drop entrance */
    PL23_EF_SHOT = 3,       /* the gadou and shinkuu shots flying */
    PL23_EF_SHOT_SPENT = 4, /* the gadou shot run out, the shinkuu shot's burst */
    PL23_EF_SHOT_BURST = 5, /* the gadou shot's connection */
    PL23_EF_SIGN = 6,       /* + 2 x strength: the thrown sign */
};

/* Attack records. The normals are 0-17 (stance x 6 + kick x 3 + strength). */
enum {
    PL23_ATCK_THROW_P = 32,
    PL23_ATCK_THROW_AIR = 33,
    PL23_ATCK_THROW_K = 34,
    PL23_ATCK_OTOKO = 35,      /* the otoko's victim at the release */
    PL23_ATCK_OTOKO_SELF = 36, /* the fighter's own knock-down after it */
    PL23_ATCK_GADOU = 48,      /* + strength; the gadou shot's too */
    PL23_ATCK_GADOU_VC = 50,   /* the gadou as a variable counter */
    PL23_ATCK_KOURYUU_L = 51,
    PL23_ATCK_KOURYUU_H = 55,
    PL23_ATCK_SHINKUU = 63, /* the hyper's and its shot's */
    PL23_ATCK_REKKA = 64,
    PL23_ATCK_REKKA2 = 65,
    PL23_ATCK_BURAIKEN = 66,
    PL23_ATCK_BURAIKEN_END = 75,
    PL23_ATCK_T_KICK = 76,
    PL23_ATCK_JBURAIKEN = 77,
    PL23_ATCK_JBURAIKEN_END = 78,
    PL23_ATCK_SIGN_SHOT = 79, /* + 2 x strength: the thrown sign's; 79 the thrower's too */
    PL23_ATCK_SIGN = 82,
    PL23_ATCK_SNAPBACK = 84,
    PL23_ATCK_UPPER = 85,
    PL23_ATCK_KOURYUU_VC = 87, /* the heavy kouryuu as a variable counter */
};
/* A danku as a variable counter arms its frames' attacks this much higher. */
enum { PL23_DANKU_VC_ADD = 28 };
