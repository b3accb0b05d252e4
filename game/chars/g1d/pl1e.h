/* Character 0x1E: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries
   and its row of the moves it plays on character 0x27's routines. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e_dat.h"
#include "game/chars/g1d/pl27.h"

namespace GAME_NS {
namespace pl1e {
/* The character local area. Bytes 0-2 are laid out as 0x27's, whose routines read them. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 rehit[2];  /* the uppercut's budgets: clean hits, guarded contacts */
    /*0x02*/ u8 shot_on;   /* a ground shot of this fighter is on screen */
    /*0x03*/ u8 mash_left; /* presses left that lengthen the hyper beam */
    /*0x04*/ u8 rest[124];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, rehit) == 0x00 &&
              offsetof(Local, shot_on) == pl27::LOCAL_SHOT_ON &&
              offsetof(Local, mash_left) == 0x03);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_HADOU = 0,
    SP_SHOURYUU = 1,
    SP_TATSU = 2,
    SP_JTATSU = 3,
    SP_ZANKUU = 4,
    SP_TENMA = 5,
    SP_ASHURA = 6,
    SP_ASHURA_B = 7,
    SP_SHUNGOKU = 8,
    SP_GOU_SHOU = 11,
    SP_GOU_HADOU = 13,
    SP_KUUJIN = 14,
    SP_CHOUHATSU = 15,
    SP_SNAPBACK = 16,
    SP_GOU_RASEN = 17,
    SP_MOVES = 18,
};

/* Object ids. */
enum : u16 {
    OBJ_OVERLAY = 0x1E00,
    OBJ_GLOW = 0x1E01,
    OBJ_AFTER = 0x1E02,
    OBJ_EFFECT = 0x1E03,
    OBJ_TORNADO = 0x1E04,
    OBJ_SHOT = 0x1E00,
    OBJ_BEAM = 0x1E01,
    OBJ_VOLLEY = 0x1E02,
};

/* The moves 0x1E plays on 0x27's routines, with its own constants. */
extern const pl27::RyuRow ryu_row;
extern const ChrShotRow shl1e_00_tbl[4];

/* ---- the objects (null when the pool has none) ---------------------------------------------- */
/* The overlay layer (list 4, for the round); its end and free phases. */
void pls1e_00_main(Work* wk);
void pls1e_00_end(Work* wk);
void pls1e_00_free(Work* wk);
/* The hyper beam's two body glows; the second, or null. */
Work* pls1e_01_set(PlayerWork* p);
void pls1e_01_main(Work* wk);
/* A teleport's afterimage. */
Work* pls1e_02_set(PlayerWork* p);
void pls1e_02_main(Work* wk);
/* The entrance (variant 0), win (1) and grab hyper's closing (2) effects. */
enum { EF_APPEAR = 0, EF_WIN = 1, EF_GRAB = 2 };
Work* pls1e_03_set(PlayerWork* p, u8 variant);
void pls1e_03_main(Work* wk);
/* The tornado of the spinning kicks (kind 0) or of the rising-tornado hyper (any other). */
Work* pls1e_04_set(PlayerWork* p, u8 kind);
void pls1e_04_main(Work* wk);
/* The hadou's shot (variant 0 from the ground, 1 in the air). */
Work* shl1e_00_set(PlayerWork* p, u8 variant);
void shl1e_00_main(Work* wk);
/* The hyper beam: its head before the owner's hands, which makes the pieces. */
Work* shl1e_01_set(PlayerWork* p, u8 variant);
void shl1e_01_main(Work* wk);
/* The air volley's shot: its launcher flash, which lets the shot go on its flag. */
Work* shl1e_02_set(PlayerWork* p);
void shl1e_02_main(Work* wk);
} /* namespace pl1e */
} /* namespace GAME_NS */
