/* Character 0x24: what its move file and its object file share, in the character's own
   namespace: the character local area, the special-move numbers, the killerbee's tables and
   the effect file's entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl24_dat.h"

namespace GAME_NS {
namespace pl24 {
/* The character local area; no other byte is used. */
struct Local {            /* 128 bytes */
    /*0x00*/ f32 drill_y; /* the drill: y at its start */
    /*0x04*/ f32 held_x;  /* the killerbee: the held surface's x, camera eye x - x */
    /*0x08*/ f32 held_y;  /* ... its y, the screen's centre height - y */
    /*0x0C*/ u8 kb_left;  /* the killerbee: connections still to make before the grab */
    /*0x0D*/ u8 rest0;
    /*0x0E*/ u8 kb_dir_old; /* the killerbee: the dive direction before the last re-aim */
    /*0x0F*/ u8 figure_up;  /* the win pose's figure has finished appearing */
    /*0x10*/ u8 rest[112];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, drill_y) == 0 &&
              offsetof(Local, held_x) == 4 && offsetof(Local, held_y) == 8 &&
              offsetof(Local, kb_left) == 12 && offsetof(Local, kb_dir_old) == 14 &&
              offsetof(Local, figure_up) == 15);
enum { LOCAL_FIGURE_UP = offsetof(Local, figure_up) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_SPIKE = 0,
    SP_ARROW = 1,
    SP_KNUCKLE = 2,
    SP_HOOLIGAN = 3,
    SP_CHOUHATSU = 5,
    SP_REVENGE = 6,
    SP_SMASHER = 7,
    SP_STRIKE = 8,
    SP_DRILL = 9,
    SP_KILLERBEE = 11,
    SP_SNAPBACK = 13,
    SP_SHAFT = 14,
    SP_MOVES = 15,
};

/* The killerbee's surfaces (routine byte 3). */
enum { KB_FLYING = 0, KB_CEIL = 1, KB_FLOOR = 2, KB_RIGHT = 3, KB_LEFT = 4 };
/* The new dive direction by the current one (0-31: 0 up, 8 toward +x) and the surface held
   (ceiling, floor, right edge, left edge). */
extern const u8 killerbee_ref_tbl[32][4];
/* The dive by the mirrored direction 0-16: its animation number of set 22 and attack. */
struct KbDive {
    u8 anim, atck;
};
extern const KbDive killerbee_char_tbl[17];

/* The entrance palettes: 16 colours by the colour number. */
extern const u16 appear_color[6][16];

/* The effect file (list 3, id 0x2400): kind 0 the cloak, kind 1 the figure; null when the
   pool has none. */
enum { EF_CLOAK = 0, EF_FIGURE = 1 };
enum : u16 { OBJ_ID = 0x2400 };
Work* pls24_00_set(PlayerWork* p, u8 kind);
void pls24_00_main(Work* wk);
} /* namespace pl24 */
} /* namespace GAME_NS */
