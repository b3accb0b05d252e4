/* Boss form 0x1A's animation data as its moves read it, shared by the move file and the test
   toolkit that builds such data: the sets and numbers each move and object plays and the
   attack records they arm. */
#pragma once

/* Animation sets. Sets 0 and 3 are the engine's. */
enum Pl1aSet {
    PL1A_SET_BASE = 0, /* 0/2 the glide's start, 0/4 its end */
    PL1A_SET_END = 3,  /* 3/2 the recovery after the stomp and the volley */
    PL1A_SET_APPEAR = 18,
    PL1A_SET_POSE = 19,
    PL1A_SET_SPEC = 21,
    PL1A_SET_SHOT = 23,
    PL1A_SET_EFFECT = 27,
};

/* Numbers of sets 0 and 3. */
enum { PL1A_GLIDE = 2, PL1A_GLIDE_END = 4, PL1A_RECOVER = 2 };

/* Numbers of set 19. */
enum {
    PL1A_WIN = 0,
    PL1A_WIN_VOICE = 1,
    PL1A_WIN_VOICE2 = 2,
    PL1A_THROW = 3,
    PL1A_THROW_JUMP = 4,
    PL1A_THROW_FALL = 5,
    PL1A_THROW_END = 6,
    PL1A_SINK = 7,
    PL1A_FADE = 8,
};

/* Numbers of set 21. */
enum {
    PL1A_SP_STORM = 0,
    PL1A_SP_STOMP = 1,
    PL1A_SP_STOMP_LAND = 2,
    PL1A_SP_JUMP = 3,
    PL1A_SP_WAVE = 4,
    PL1A_SP_SPRAY = 5,
    PL1A_SP_BLAST = 6,
    PL1A_SP_BLAST_END = 7,
    PL1A_STOMP_FALL_FRAME = 8, /* the stomp's fall starts at this frame */
};

/* Numbers of set 23. */
enum {
    PL1A_SH_STORM = 4,
    PL1A_SH_UP = 5,
    PL1A_SH_WAVE = 9,
    PL1A_SH_WAVE_PART = 10,
    PL1A_SH_SHOT = 11,
    PL1A_SH_SHOT_FADE = 12,
    PL1A_SH_SPRAY = 14,
    PL1A_SH_BODY = 15,
    PL1A_SH_BLAST = 16,
    PL1A_SH_BLAST_END = 17,
};

/* Numbers of set 27 (effect frames). */
enum {
    PL1A_EF_AFTER = 0,
    PL1A_EF_SPOT = 1,
    PL1A_EF_SPARK = 2,
    PL1A_EF_SPRAY = 3,
    PL1A_EF_SINK = 4,
    PL1A_EF_LAND = 5,
};

/* Attack records. */
enum {
    PL1A_ATCK_WAVE_MOVE = 48,
    PL1A_ATCK_WAVE = 49,
    PL1A_ATCK_STOMP = 50,
    PL1A_ATCK_STOMP_LAST = 51,
    PL1A_ATCK_JUMP = 52, /* the rising shots' too, with 53 */
    PL1A_ATCK_UP2 = 53,
    PL1A_ATCK_SPRAY = 54, /* the horizontal shots' too */
    PL1A_ATCK_STORM = 56, /* the spray move's too */
    PL1A_ATCK_BLAST = 59,
    PL1A_ATCK_BLAST2 = 60,
    PL1A_ATCK_THROW = 61,
};
