/* Character 0x01: what its move file and its shot files share, in the character's own
   namespace: the character local area, the form, the special-move numbers and the shot
   files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl01_dat.h"

namespace GAME_NS {
namespace pl01 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ u16 lever;    /* the lever word saved when a lariat or a throw began */
    /*0x02*/ u8 mash;      /* the mash count of a grab */
    /*0x03*/ u8 flame_end; /* the flame of the breath has gone */
    /*0x04*/ u8 hk_voice;  /* the standing heavy kick's voice played this stint */
    /*0x05*/ u8 pad[3];
    /*0x08*/ ChrLink flame; /* the breath's flame while the breath waits for it */
    /*0x10*/ u8 rest[112];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, mash) == 0x02 &&
              offsetof(Local, flame_end) == 0x03 && offsetof(Local, hk_voice) == 0x04 &&
              offsetof(Local, flame) == 0x08);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* The form: the mecha form is bit 7 of the armour byte, which the engine reads for guard,
   walking, landing sounds and the palette rows. */
enum { MECHA = 0x80 };
inline bool mecha(const PlayerWork* p)
{
    return (p->armor & MECHA) != 0;
}

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_LARIAT = 0,
    SP_QLARIAT = 1,
    SP_BANISH = 2,
    SP_SCREW = 3,
    SP_POWERBOMB = 4,
    SP_FAB = 5,
    SP_RUSSIAN = 6,
    SP_TEAM = 8,
    SP_CHOUHATSU = 9,
    SP_UAB = 17,
    SP_IRON = 18,
    SP_VODKA = 19,
    SP_BLIZZARD = 20,
    SP_SNAPBACK = 21,
    SP_COUNT = 22,
};

/* The kinds of its throws and grabs (throw_attr; the low six bits index the throw tables,
   the grabs carry both no-escape bits). */
enum {
    K_NML_P = 0,
    K_NML_K = 1,
    K_CROUCH_K = 2,
    K_DASH = 7,
    K_JUMP_P = 8,
    K_SCREW = 195,
    K_SCREW_AIR = 196,
    K_PB_DASH = 197,
    K_PB_RUN = 198,
    K_COM = 201,
    K_FAB = 202,
    K_RUSSIAN = 203,
    K_UAB = 205,
};

/* The banish strike's hit object and the breath's flame; null when the pool has none. */
Work* shl01_00_set(PlayerWork* p);
Work* shl01_01_set(PlayerWork* p);
void shl01_00_main(Work* wk);
void shl01_01_main(Work* wk);
/* The flame burns 30 (light) or 60 (heavy) frames; past them it fades at its data's next
   flagged frame, or this many frames later at the latest. */
enum { FLAME_LIMIT = 30 };
} /* namespace pl01 */
} /* namespace GAME_NS */
