/* Character 0x06: what its move file and its object files share, in the character's own
   namespace: the beam controls of the character local area, the special-move numbers and
   the object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl06_dat.h"

namespace GAME_NS {
namespace pl06 {
/* The character local area: the controls through which a move steers its beam. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 beam_dir;   /* sixteenths of a turn: 0 up, 4 back, 8 down, 12 forward */
    /*0x01*/ u8 beam_width; /* the width target (0, 32 or 64) the beam grows toward */
    /*0x02*/ u16 beam_segs; /* trail segments a held beam may still add */
    /*0x04*/ u8 beam_on;    /* 0xFF while the move runs its beam; the beam ends at 0 */
    /*0x05*/ u8 mash;       /* frames rapid presses may still add to a hyper */
    /*0x06*/ u8 flash_on;   /* the palette flash's toggle ... */
    /*0x07*/ s8 flash_cnt;  /* ... and its count */
    /*0x08*/ u8 rest[120];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, beam_dir) == 0x00 &&
              offsetof(Local, beam_width) == 0x01 && offsetof(Local, beam_segs) == 0x02 &&
              offsetof(Local, beam_on) == 0x04 && offsetof(Local, mash) == 0x05 &&
              offsetof(Local, flash_on) == 0x06 && offsetof(Local, flash_cnt) == 0x07);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}
enum { BEAM_ON = 0xFF, MASH_MAX = 48 };

/* The owner flash a punch shot and a beam head run on their fighter: a count down to the
   next palette of its table, and the step it takes. */
struct Flash { /* 2 bytes */
    /*0x0*/ s8 cnt;
    /*0x1*/ u8 step;
};
static_assert(sizeof(Flash) == 2);
void shl06_01_flash(Work* owner, Flash* f);

/* The neck grab's move for an action flag n of its jump: the design offset (dx, dy) of the
   pair its table holds at n / 2. A flag whose pair lies past the table moves nothing and
   answers false. */
bool neck_grab_ofs(u8 n, s16 ofs[2]);

/* A beam head's words (over ext), which its segments and its floor splash and cut flash
   read. A segment's words begin as the head's do (cut, direction), so that a segment reads
   either of them from the object before it. */
struct BeamHead {            /* 52 bytes */
    /*0x00*/ u8 cut;         /* a head is never cut */
    /*0x01*/ u8 dir;         /* the direction 0-15 */
    /*0x02*/ u8 kind;        /* 0 normal, 1 held */
    /*0x03*/ u8 width;       /* 0-64, in steps of 16 */
    /*0x04*/ s8 step_cnt;    /* frames to the next width step */
    /*0x05*/ u8 flicker;     /* 0 or 2, toggled each frame */
    /*0x06*/ s8 carrier_cnt; /* new segments to the next hit carrier */
    /*0x07*/ s8 spawn_t;     /* frames to the next segment */
    /*0x08*/ u8 interval;    /* frames between segments (held beams) */
    /*0x09*/ u8 alt;         /* 2: the attack number alternates with the next one */
    /*0x0A*/ u8 alt_bit;     /* added to the attack number; toggled at each arming */
    /*0x0B*/ u8 splash;      /* set while a segment meets the floor */
    /*0x0C*/ u16 segs;       /* segments a held beam may still add */
    /*0x0E*/ Flash flash;    /* the owner flash */
    /*0x10*/ f32 floor[2];   /* where a segment last met the floor */
    /*0x18*/ f32 cut_pt[2];  /* where a held beam was cut */
    /*0x20*/ ChrLink newest; /* the segment made last (next to the head) */
    /*0x28*/ u16 frames;     /* frames of the beam's animation */
    /*0x2A*/ u8 pad[10];
};
static_assert(sizeof(BeamHead) == 52 && offsetof(BeamHead, floor) == 0x10 &&
              offsetof(BeamHead, newest) == 0x20 && sizeof(BeamHead) <= sizeof(Work::ext));
inline BeamHead* beam_head(Work* wk)
{
    return reinterpret_cast<BeamHead*>(wk->ext);
}

/* The object files' entries. */
void pls06_00_main(Work* wk);
void shl06_00_main(Work* wk);
Work* shl06_00_set(PlayerWork* p, u8 kind);
void pls06_01_main(Work* wk);
Work* pls06_01_set(PlayerWork* p, u8 kind);
/* The same effects made by another object, linked to it (the beams' splash, cut and hit
   flashes); placed at list 3's tail. */
Work* shl06_01_set2(Work* parent, u8 kind);
/* The beam: kind 0 normal, 1 held (a throw's or the win pose's); the frames between a held
   beam's segments; alternation 2 makes its re-arms alternate two attack numbers. */
void shl06_01_main(Work* wk);
Work* shl06_01_set(PlayerWork* p, u8 kind, u8 interval, u8 alt);
/* The mega hyper's long beam. */
void shl06_02_main(Work* wk);
Work* shl06_02_set(PlayerWork* p, u8 kind);
/* A long-beam piece at height y that touched a work: the row values (upper, lower) it and
   the pieces beyond it are drawn with, from the body boxes of a fighter's current frame
   (both 0 for any other work, or a fighter without a frame's boxes). */
void long_beam_rows(Work* touched, f32 y, u8 rows[2]);

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_BLAST = 0,
    SP_SUPER = 1,
    SP_MEGA = 2,
    SP_GENE = 3,
    SP_NECKBREAKER = 4,
    SP_CYCLONE = 7,
    SP_SWEEP = 8,
    SP_RAPID = 9,
    SP_CHOUHATSU = 11,
    SP_SNAPBACK = 12,
    SP_COUNT = 14,
};
} /* namespace pl06 */
} /* namespace GAME_NS */
