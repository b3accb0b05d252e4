/* The segmented beam: a head held at an offset from its owner on list 1 and up to
   CHR_BEAM_PARTS pieces right after it, each a gap further toward its facing, that grow one
   every few frames while the owner holds its firing pose, cycle their glow steps, hit again
   as each hit stop runs out, and fade when the firing ends. A character gives a row; its
   beam file's main routine runs chr_beam_main with it. */
#pragma once
#include "game/chars/common/chr_obj.h"

namespace GAME_NS {
enum { CHR_BEAM_PARTS = 12, CHR_BEAM_ATCKS = 3 };

/* A character's beam. */
struct ChrBeam {
    f32 ofs[2][2]; /* the head's offset from the owner by variant: x toward its facing, y up */
    u8 head_shows; /* 1: the head is drawn */
    u8 parts;      /* pieces, 1 to CHR_BEAM_PARTS */
    f32 gap;       /* between pieces */
    u8 grow;       /* frames a piece */
    u8 step_time;  /* frames a glow step */
    u8 steps;      /* glow steps: the growth runs 1 to steps - 1, then from cycle again */
    u8 cycle;      /* the step the growth cycles back to */
    u8 fade;       /* the step a fade starts from */
    u8 set;        /* the pieces' animation set: step x 3 + 0 root, 1 body, 2 tip */
    u8 pose_set;   /* the owner's set while the beam lives; any other ends it */
    u8 pose[2];    /* the owner's firing poses in it (0xFF none); any other starts the fade */
    u8 atck_first; /* the attack a piece arms first */
    u8 atck[CHR_BEAM_ATCKS]; /* re-armed in turn as each hit stop runs out */
    u8 voice;                /* the head's voice at its end, 0xFF none */
};

/* The head's words after the kit's. */
struct ChrBeamHead { /* 16 bytes */
    /*0x0*/ s8 step; /* glow step, -1 to steps - 1 */
    /*0x1*/ u8 pad1;
    /*0x2*/ u8 reached; /* pieces reached, 0 to parts */
    /*0x3*/ u8 grow;    /* frames to the next piece */
    /*0x4*/ u8 pad4[3];
    /*0x7*/ u8 touched; /* a piece connected this frame: the pieces after it stay out */
    /*0x8*/ f32 ofs_x;  /* from the owner, mirrored by its facing at creation */
    /*0xC*/ f32 ofs_y;
};
static_assert(sizeof(ChrBeamHead) == 16 && offsetof(ChrBeamHead, reached) == 2 &&
              offsetof(ChrBeamHead, grow) == 3 && offsetof(ChrBeamHead, touched) == 7 &&
              offsetof(ChrBeamHead, ofs_x) == 8 && offsetof(ChrBeamHead, ofs_y) == 12);
/* A piece's words after the kit's. */
struct ChrBeamPart { /* 16 bytes */
    /*0x0*/ u8 step; /* the step last started, 0xFF forces a start */
    /*0x1*/ u8 kind; /* 1 body, 2 tip */
    /*0x2*/ u8 pad2[3];
    /*0x5*/ u8 rearm; /* the next of the row's re-armed attacks */
    /*0x6*/ u8 index; /* its place in the beam, 0 to parts - 1 */
    /*0x7*/ u8 pad7;
    /*0x8*/ ChrLink head;
};
static_assert(sizeof(ChrBeamPart) == 16 && offsetof(ChrBeamPart, kind) == 1 &&
              offsetof(ChrBeamPart, rearm) == 5 && offsetof(ChrBeamPart, index) == 6 &&
              offsetof(ChrBeamPart, head) == 8);
template <class T> struct ChrBeamWords { /* 20 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ T w;
};
static_assert(sizeof(ChrBeamWords<ChrBeamHead>) == 20 && sizeof(ChrBeamWords<ChrBeamPart>) == 20);
inline ChrBeamHead* chr_beam_head(Work* wk)
{
    return &chr_lw<ChrBeamWords<ChrBeamHead>>(wk)->w;
}
inline ChrBeamPart* chr_beam_part(Work* wk)
{
    return &chr_lw<ChrBeamWords<ChrBeamPart>>(wk)->w;
}

/* Makes the head (variant 0 or 1 picks the offset) with the file's main routine and object
   id; the head makes the pieces in its init, a refused one skipped (its place stays empty).
   null when the pool has none for the head. */
Work* chr_beam_set(const ChrBeam* row, PlayerWork* owner, u8 variant, WorkFn* main, u16 obj_id);
/* The beam's frame for the head (param 0) or a piece. A piece ends once its link to the head
   fails or the head has ended. */
void chr_beam_main(Work* wk, const ChrBeam* row);
} /* namespace GAME_NS */
