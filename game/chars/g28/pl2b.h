/* Character 0x2B: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2b_dat.h"

namespace GAME_NS {
namespace pl2b {
/* The character local area. */
struct Local {                           /* 128 bytes */
    /*0x00*/ u8 birdie_on;               /* the companion lives: its calls are refused */
    /*0x01*/ u8 pad[7];                  /* not used */
    /*0x08*/ Cptr<PlayerWork> dravik_pl; /* the fighter the dragging catch holds */
    /*0x0C*/ u8 rest[116];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, birdie_on) == 0x00 &&
              offsetof(Local, dravik_pl) == 0x08);
enum { LOCAL_BIRDIE_ON = offsetof(Local, birdie_on) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_BERSERK = 0,
    SP_BIRDIE = 1,
    SP_FANG = 2,
    SP_CLAWX = 3,
    SP_HBIRDIE = 4,
    SP_DRAVIK = 5,
    SP_RUSH = 6, /* the rush again: nothing asks for it */
    SP_CROUCH_HP = 7,
    SP_SNAPBACK = 8,
    SP_CHOUHATSU = 9,
    SP_MOVES = 10,
};

/* Object ids. */
enum : u16 {
    OBJ_BIRD = 0x2B00,
    OBJ_BIRD_SHOT = 0x2B01,
    OBJ_DRAG = 0x2B02,
    OBJ_PIECE = 0x2B00,
    OBJ_RUSH = 0x2B01,
    OBJ_SPARK = 0x2B00,
    OBJ_CROSS = 0x2B03,
    OBJ_SLASH = 0x2B00,
    OBJ_THROW = 0x2B05,
    OBJ_FIGURE = 0x2B06,
};

/* The screen cross takes a head and its images at once, only with more records free. */
enum { CROSS_IMAGES = 12, CROSS_FREE_MIN = 14 };

/* The companion: kind 0 the special's, 1 the hyper's; null when the pool has none. */
Work* shl2b_00_set(PlayerWork* p, u8 kind);
void shl2b_00_main(Work* wk);
/* Its shot of kind and direction 0-2. */
Work* shl2b_01_set(Work* parent, Work* owner, u8 kind, u8 dir);
void shl2b_01_main(Work* wk);
/* A half of the drag's slash: part 0 the back half, which strikes; 1 the front half. */
Work* shl2b_02_set(PlayerWork* p, u8 part);
void shl2b_02_main(Work* wk);
/* A piece the companion drops, by direction. */
Work* pls2b_00_set(Work* parent, Work* owner, u8 dir);
void pls2b_00_main(Work* wk);
/* The rush's body overlay. */
Work* pls2b_01_set(PlayerWork* p);
void pls2b_01_main(Work* wk);
/* A rush's hit spark: kind 0 or 1, part 0 or 1. */
Work* pls2b_02_set(PlayerWork* p, u8 kind, u8 part);
void pls2b_02_main(Work* wk);
/* A shown spark or slash piece of owner o plays on: at its animation's end while o holds no
   throw, part 1 ends and part 0 goes on with animation 23/second, which ends it at its end. */
void pls2b_02_play(Work* wk, const PlayerWork* o, u8 second);
/* The screen cross of a facing: 1 when its head and 12 images were made, 0 when the pool had
   too few records free. */
s32 pls2b_03_set(PlayerWork* p, u8 facing);
void pls2b_03_main(Work* wk);
void pls2b_03_trail(Work* wk);
/* A piece of the cross slash: facing 0 or 1, part 0 or 1. */
Work* pls2b_04_set(PlayerWork* p, u8 facing, u8 part);
void pls2b_04_main(Work* wk);
/* The throw overlay: kind 0 the ground throw, 1 the air throw. */
Work* pls2b_05_set(PlayerWork* p, u8 kind);
void pls2b_05_main(Work* wk);
/* The companion's figure: kind 0 runs in, 1 comes to the side (the win poses), 2 walks past
   (the entrance). */
Work* pls2b_06_set(PlayerWork* p, u8 kind);
void pls2b_06_main(Work* wk);
} /* namespace pl2b */
} /* namespace GAME_NS */
