/* Character 0x03: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the bats' modes and the
   object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl03_dat.h"

namespace GAME_NS {
namespace pl03 {
/* The character local area. */
struct Local {                      /* 128 bytes */
    /*0x00*/ Cptr<PlayerWork> held; /* the opponent the illusion holds */
    /*0x04*/ Cptr<Work> image;      /* the illusion's image */
    /*0x08*/ u8 pad08[2];
    /*0x0A*/ u16 dash_lever; /* the lever at the air dash's start */
    /*0x0C*/ u8 bat_mode;    /* the bats' formation (BAT_); kept by the local set-up */
    /*0x0D*/ u8 image_ready; /* the image appeared, or was freed */
    /*0x0E*/ u8 catch_up;    /* 0xFF once the illusion reached the launched opponent */
    /*0x0F*/ u8 shell_hits;  /* the shell kick's re-hits done */
    /*0x10*/ u8 air_carry;   /* 0xFF: the air illusion stops carrying the opponent */
    /*0x11*/ u8 pad11;
    /*0x12*/ u8 pal_hold;    /* frames to the normal palette, counted outside the moves */
    /*0x13*/ u8 steer;       /* 0xFF on a frame the shower's lever was shaken */
    /*0x14*/ u8 shower_ext;  /* frames the shower's mashing may still add */
    /*0x15*/ u8 pillars;     /* live pillars */
    /*0x16*/ u8 hit_ef_step; /* the illusion's hit-mark row 0-5 */
    /*0x17*/ u8 pad17[2];
    /*0x19*/ u8 air_dash;   /* an air dash runs: its first jump attack brakes it */
    /*0x1A*/ u8 soul_on;    /* a soul fist is on screen */
    /*0x1B*/ u8 chain_free; /* 0xFF once the kick throw's chain let its victim go */
    /*0x1C*/ u8 dash_voice; /* a dash runs: its end calls the voice */
    /*0x1D*/ u8 rest[99];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, held) == 0x00 && offsetof(Local, image) == 0x04 &&
              offsetof(Local, dash_lever) == 0x0A && offsetof(Local, bat_mode) == 0x0C &&
              offsetof(Local, image_ready) == 0x0D && offsetof(Local, catch_up) == 0x0E &&
              offsetof(Local, shell_hits) == 0x0F && offsetof(Local, air_carry) == 0x10 &&
              offsetof(Local, pal_hold) == 0x12 && offsetof(Local, steer) == 0x13 &&
              offsetof(Local, shower_ext) == 0x14 && offsetof(Local, pillars) == 0x15 &&
              offsetof(Local, hit_ef_step) == 0x16 && offsetof(Local, air_dash) == 0x19 &&
              offsetof(Local, soul_on) == 0x1A && offsetof(Local, chain_free) == 0x1B &&
              offsetof(Local, dash_voice) == 0x1C);
enum { LOCAL_SOUL_ON = offsetof(Local, soul_on) };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_SOUL = 1, /* ground and air: routine byte 2 the variant */
    SP_BLADE = 2,
    SP_VECTOR = 3,
    SP_ILLUSION = 6,
    SP_SHOWER = 7,
    SP_CHOUHATSU = 8,
    SP_SILHOUETTE = 9,
    SP_SNAPBACK = 14,
    SP_SHELL = 15,
    SP_MAX = 16,
};

/* The bats' modes: 0-6 follow the fighter's action, 7-12 a move's formation, which the move
   names in Local::bat_mode. */
enum {
    BAT_NONE = 0,
    BAT_STAND = 1,
    BAT_WALK = 2,
    BAT_STOP = 3,
    BAT_APPEAR = 4,
    BAT_CROUCH = 5,
    BAT_GETUP = 6,
    BAT_FLOAT = 7,
    BAT_WIN = 8,
    BAT_DRIFT = 9,
    BAT_SOUL = 10,
    BAT_JSOUL = 11,
    BAT_SILHOUETTE = 12,
    BAT_MODES = 14,
};

/* A bat's own words over its lw (pls03_02). */
struct BatWords {           /* 32 bytes */
    /*0x00*/ u8 kit[4];     /* the kit's (ChrObjWords) */
    /*0x04*/ u8 mode, prev; /* the formation, and the one it flew last frame */
    /*0x06*/ u8 cursor;     /* walk: the path's entry */
    /*0x07*/ u8 path;       /* walk: its path table */
    /*0x08*/ s8 step;       /* walk: the cursor's step */
    /*0x09*/ u8 mask;       /* walk: the cursor's mask */
    /*0x0A*/ u8 vflag;      /* walk: 0xFF while it sinks */
    /*0x0B*/ u8 anim;       /* soul: the owner's animation number it follows ... */
    /*0x0C*/ f32 base[2];   /* walk: the offset from the owner; win and silhouette: home */
    /*0x14*/ f32 jerk[2];   /* the flight's change of acceleration a frame */
    /*0x1C*/ s16 hold;      /* stand and crouch: frames left of the rise */
    /*0x1E*/ u8 anim_set;   /* ... and its set */
    /*0x1F*/ u8 pad;
};
static_assert(sizeof(BatWords) == 32 && offsetof(BatWords, base) == 0x0C &&
              offsetof(BatWords, hold) == 0x1C);

/* Object ids: character number x 256 + file number; the effect and shot files share them. */
enum {
    OBJ_GATHER = 0x0300, /* pls03_00 and the soul fist */
    OBJ_CHAIN = 0x0301,  /* pls03_01 and the shower beam */
    OBJ_BAT = 0x0302,    /* pls03_02 and the pillars */
    OBJ_FIGURE = 0x0303, /* pls03_03 and the illusion image */
    OBJ_FLASH = 0x0304,
};

/* The objects, each null when the pool has none. */
Work* pls03_00_set(PlayerWork* p);                /* the shower's fifteen gathering bats */
Work* pls03_00_set2(PlayerWork* p);               /* its two gunner bats */
Work* pls03_01_set(PlayerWork* p);                /* the kick throw's chain */
Work* pls03_03_set(PlayerWork* p, u8 kind);       /* the figure: 0 entrance, 1 taunt, 2 win */
Work* pls03_04_set(PlayerWork* p, u8 kind);       /* the illusion's flash at the fighter */
Work* pls03_04_double_set(Work* parent, u8 kind); /* ... at the image */
Work* shl03_00_set(PlayerWork* p, u8 kind);       /* the soul fist: 0 ground, 1 air */
Work* shl03_01_set(PlayerWork* p);                /* the shower beam */
Work* shl03_01_ef_set(Work* bat);                 /* a gunner bat's small beam */
Work* shl03_02_set(PlayerWork* p);                /* the first pillar */
Work* shl03_03_set(PlayerWork* p, u8 kind);       /* the illusion's image: 0 ground, 1 air */

void pls03_00_main(Work* wk);
void pls03_01_main(Work* wk);
void pls03_02_main(Work* wk);
void pls03_03_main(Work* wk);
void pls03_04_main(Work* wk);
void shl03_00_main(Work* wk);
void shl03_01_main(Work* wk);
void shl03_02_main(Work* wk);
void shl03_03_main(Work* wk);

/* The colour number a fighter's palettes are built from (0-5). */
u8 col_no(const Work* p);
/* Palette rows of the fighter's palette set n of its effect palettes (ef_color_set). */
void pal_row_set(Work* p, s32 row, s32 pal);
} /* namespace pl03 */
} /* namespace GAME_NS */
