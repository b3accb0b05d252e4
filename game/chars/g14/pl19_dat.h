/* Boss form 0x19's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records they arm. Its normal and jump attacks are form 0x18's (pl18_dat.h); the
   second frame flag is frame byte 9 there too. */
#pragma once

/* Animation sets. Sets 0-2, 4-6 and 13-17 are the engine's. */
enum Pl19Set {
    PL19_SET_BUBBLE = 3,
    PL19_SET_CAUGHT = 14, /* the victim's own: swallowed */
    PL19_SET_APPEAR = 18,
    PL19_SET_WIN = 19,
    PL19_SET_CMD = 20,
    PL19_SET_SPEC = 21,
    PL19_SET_SHOT = 23,
    PL19_SET_BEAM = 25, /* the beam's segments: strength + 2 x kind */
    PL19_SET_EFFECT = 27,
};

/* Numbers of set 3. */
enum { PL19_BUBBLE_START = 0, PL19_BUBBLE_BACK = 2 };
/* Numbers of set 19. */
enum { PL19_WIN_POSE = 0, PL19_WIN_FLY = 1, PL19_WIN_FLY_UP = 3 };
/* Numbers of set 20. */
enum { PL19_CMD_T_KICK = 0, PL19_CMD_T_KICK_LAND = 1 };

/* Numbers of set 21. */
enum {
    PL19_SP_CHANGE = 0,
    PL19_SP_BLAST = 1, /* light: 1 then 2; heavy: 10 then 11 */
    PL19_SP_BLAST_END = 2,
    PL19_SP_STORM_START = 3,
    PL19_SP_STORM = 4,
    PL19_SP_STORM_END = 5,
    PL19_SP_BEAM = 6,     /* + strength */
    PL19_SP_BEAM_END = 8, /* + strength */
    PL19_SP_BLAST_H = 10,
    PL19_SP_BLAST_H_END = 11,
};

/* Numbers of set 23. */
enum {
    PL19_SH_BLAST = 0,
    PL19_SH_BLAST_CLOSE = 1,
    PL19_SH_SHARD = 2,
    PL19_SH_BUBBLE = 3,
    PL19_SH_BUBBLE_FLY = 4,
    PL19_SH_BURST = 5,
};

/* Numbers of set 27 (effect frames). */
enum {
    PL19_EF_HIT = 0,
    PL19_EF_AURA = 1,
    PL19_EF_BEAM_READY = 2,
    PL19_EF_BEAM_FLASH = 3, /* + strength */
    PL19_EF_BEAM_KEEP = 5,
    PL19_EF_STORM = 6, /* kinds 7-11; 12 and 13 play 7 */
    PL19_EF_STORM2 = 7,
    PL19_EF_STRIP_ROOT = 8,
    PL19_EF_STRIP = 9,
    PL19_EF_STRIP_TIP = 10,
    PL19_EF_EDGE_L = 11,
    PL19_EF_EDGE_R = 12,
};

/* Attack records. */
enum {
    PL19_ATCK_BUBBLE = 48,
    PL19_ATCK_STORM = 49, /* the shards' too */
    PL19_ATCK_T_KICK = 50,
    PL19_ATCK_BEAM = 51,     /* + strength */
    PL19_ATCK_BEAM_ODD = 53, /* + strength */
    PL19_ATCK_BLAST = 55,    /* + strength */
    PL19_ATCK_BLAST_REARM = 56,
};
