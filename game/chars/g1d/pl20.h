/* Character 0x20: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries
   and the tables its objects read by the opponent's character number. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl20_dat.h"

namespace GAME_NS {
namespace pl20 {
/* The character local area: only the help hyper and its grabbers use it. */
struct Local { /* 128 bytes */
    /*0x00*/ u8 rest0[8];
    /*0x08*/ u8 help_catch; /* 0 none yet, 1 caught, 2 missed, 255 the main grabber left */
    /*0x09*/ u8 help_phase; /* 0 holding, 1 the blows, 2 the blows over, 3 the throw */
    /*0x0A*/ u8 rest[118];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, help_catch) == 0x08 &&
              offsetof(Local, help_phase) == 0x09);
enum {
    LOCAL_HELP_CATCH = offsetof(Local, help_catch),
    LOCAL_HELP_PHASE = offsetof(Local, help_phase)
};
enum : u8 { HELP_NONE = 0, HELP_CAUGHT = 1, HELP_MISSED = 2, HELP_GONE = 255 };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_DELTA = 0,
    SP_ROLLING = 1,
    SP_SAND = 2,
    SP_SPIKE = 3,
    SP_HELLCAT = 4,
    SP_SPIKE2 = 5, /* the spike again; no command names it */
    SP_DANCING = 6,
    SP_HELP = 7,
    SP_SSAND = 8,
    SP_SNAPBACK = 9,
    SP_CHOUHATSU = 10,
    SP_MOVES = 11,
};

/* Every object of the character's three files. */
enum : u16 { OBJ_ID = 0x2000 };

/* Variants of the effect file and of the shot files. */
enum { EF_ROLLING = 0, EF_SPIKE = 1, EF_CLOUD = 2, EF_PIECE = 3, EF_PROP = 4 };
enum {
    SH_BALL = 0,
    SH_PILLAR = 1,
    SH_WAVE = 4,
    SH_WAVE_PIECE = 5,
    SH_WAVE2 = 6,
    SH_WAVE2_PIECE = 7
};
enum { GR_MAIN = 0, GR_FRONT = 1, GR_BACK = 2, GR_ABOVE = 3 };

/* Tables by the opponent's character number (0x00-0x3A). */
enum { OPP_CHARS = 59 };
struct OppOfs { /* design units */
    s8 x, y;
};
extern const OppOfs shl20_01_pos_tbl1[OPP_CHARS];
extern const OppOfs shl20_01_pos_tbl2[OPP_CHARS];
extern const OppOfs shl20_01_pos_tbl3[OPP_CHARS];

/* An object remembers its owner's animation as its init sees it (after the move that made it
   started its own); 1 while the owner still plays that number. */
void pl20_anim_keep(Work* wk);
s32 pl20_same_anim(Work* wk);

/* The effect file (list 3): the rolling and spike overlays, the help hyper's cloud (and its
   pieces, made by the cloud), the win pose's prop; null when the pool has none. */
Work* pls20_00_set(PlayerWork* p, u8 variant, u8 sub);
void pls20_00_main(Work* wk);
/* The shot file (list 1): the spike ball, the sand pillar, the sand wave. */
Work* shl20_00_set(PlayerWork* p, u8 variant);
void shl20_00_main(Work* wk);
/* The help hyper's grabbers (list 1): the main one (0) and its companions (1-3). */
Work* shl20_01_set(PlayerWork* p, u8 variant);
void shl20_01_main(Work* wk);
} /* namespace pl20 */
} /* namespace GAME_NS */
