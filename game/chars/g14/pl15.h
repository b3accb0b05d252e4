/* Character 0x15: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the creators of its
   effects and shots. The player fields its moves use under the engine's names: the thrower's
   throw kind is throw_attr and the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g14/pl15_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl15 {
/* The character local area: bytes 0-6 as the objects read them, then the move file's own.
   The area's set-up keeps the live daichi count, which the entrance clears. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s8 daichi_cnt;    /* live daichi creatures, 0-2 */
    /*0x01*/ u8 midori_land;   /* 0 during midori's dive, 1 once landed */
    /*0x02*/ u8 kaze_hits;     /* frames in which kaze's attack connected */
    /*0x03*/ u8 kaze_over;     /* 0 during kaze's dash, 1 from the stop */
    /*0x04*/ u8 bite_boost;    /* flips at each defence-boost bite */
    /*0x05*/ u8 midori_renda;  /* midori's mash count, 0-5 */
    /*0x06*/ u8 midori_follow; /* midori's follow-up started */
    /*0x07*/ u8 hyper_paid;    /* the running hyper's flash was made */
    /*0x08*/ u8 grow_cnt;      /* taiyou's growth: frames grown */
    /*0x09*/ u8 grow_len;      /* ... and the frames to full size */
    /*0x0A*/ u8 rest[118];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, daichi_cnt) == 0x00 && offsetof(Local, midori_land) == 0x01 &&
              offsetof(Local, kaze_hits) == 0x02 && offsetof(Local, kaze_over) == 0x03 &&
              offsetof(Local, bite_boost) == 0x04 && offsetof(Local, midori_renda) == 0x05 &&
              offsetof(Local, midori_follow) == 0x06 && offsetof(Local, hyper_paid) == 0x07 &&
              offsetof(Local, grow_cnt) == 0x08 && offsetof(Local, rest) == 0x0A);
enum { LOC_DAICHI = 0, LOC_MIDORI_LAND = 1, LOC_KAZE_OVER = 3, LOC_BITE_BOOST = 4 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_DAICHI_CATCH = 0,
    SP_MIDORI = 1,
    SP_KAZE = 2,
    SP_TAIYOU = 3,
    SP_BITE = 4,
    SP_OKITE = 5,
    SP_CHOUHATSU = 6,
    SP_SNAPBACK = 7,
    SP_DAICHI = 8,
    SP_COUNT = 9,
};
/* The routine byte 2 values of okite its hand sets. */
enum { OK_INIT, OK_REACH, OK_MISS, OK_CATCH };

/* Object ids. */
enum : u16 { PLS15_00 = 0x1500, PLS15_01 = 0x1501, PLS15_02 = 0x1502, PLS15_03 = 0x1503 };
enum : u16 { SHL15_00 = 0x1500, SHL15_01 = 0x1501, SHL15_02 = 0x1502 };
/* The kinds of pls15_00: midori's after-image and arrival mark, okite's overlay on the
   pulled opponent, and an after-image that no move makes. */
enum { PLS00_AFTER = 0, PLS00_MARK = 1, PLS00_PULLED = 2, PLS00_AFTER_ROT = 3, PLS00_KINDS = 4 };
/* The kinds of pls15_01: kaze's trail (1 at the player, 3-7 behind it, 8 ground dust) and
   midori's marker light (2). */
enum { PLS01_NONE = 0, PLS01_TRAIL = 1, PLS01_LIGHT = 2, PLS01_TRAIL3 = 3, PLS01_DUST = 8 };
/* The parts of the bite creature (shl15_00) and the daichi creature's kinds (shl15_01). */
enum { BITE_BODY = 0, BITE_DM = 1, BITE_HEAD = 2 };
enum { DAICHI_GRAB = 0, DAICHI_ATCK = 1 };

/* The creators: null when the pool has none (shl15_01_set also while two creatures live). */
Work* pls15_00_set(PlayerWork* p, u8 kind);
Work* pls15_01_set(PlayerWork* p, u8 kind);
Work* pls15_01_ef_set(Work* obj, u8 kind);
Work* pls15_02_set(PlayerWork* p);
Work* shl15_00_set(PlayerWork* p, u8 kind);
Work* shl15_01_set(PlayerWork* p, u8 kind);
Work* shl15_02_set(PlayerWork* p, u8 kind);
void pls15_00_main(Work* wk);
void pls15_01_main(Work* wk);
void pls15_02_main(Work* wk);
void pls15_03_main(Work* wk);
void shl15_00_main(Work* wk);
void shl15_01_main(Work* wk);
void shl15_02_main(Work* wk);
} /* namespace pl15 */
} /* namespace GAME_NS */
