/* Character 0x22: what its move file and its object files share, in the character's own
   namespace: the character local area, the mode, the special-move numbers and the object
   files' entries. The mode is the player's display-flags word: 0 normal, 1 dark (the dark
   hyper toggles it; the round's set-up clears it, the palette and the CPU script read it). */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl22_dat.h"

namespace GAME_NS {
namespace pl22 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ f32 ofs;      /* the entrance's end x; the rush grab's victim, ahead of it */
    /*0x04*/ u16 win_cmd;  /* the win pose's input, state 0-3 */
    /*0x06*/ u16 win_clr;  /* cleared by the win pose */
    /*0x08*/ u16 win_done; /* the win pose's input entered: its prop is thrown */
    /*0x0A*/ u16 win5_go;  /* win pose 5's figure is near: the pose starts */
    /*0x0C*/ u16 win6_go;  /* win pose 6's figure passed: the pose goes on */
    /*0x0E*/ u8 rush;      /* the rising rush: 0 under way, 1 connected, 2 guarded or missed */
    /*0x0F*/ u8 armor;     /* the rising rush absorbs shots */
    /*0x10*/ u8 pad10[5];
    /*0x15*/ u8 mash_left; /* presses left that lengthen the long beam */
    /*0x16*/ u8 pad16[2];
    /*0x18*/ ChrLink caught; /* the rush grab's victim */
    /*0x20*/ ChrLink driver; /* the stationary beam's driver, which ends its keep */
    /*0x28*/ u8 rest[88];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, ofs) == 0x00 &&
              offsetof(Local, win_cmd) == 0x04 && offsetof(Local, win_clr) == 0x06 &&
              offsetof(Local, win_done) == 0x08 && offsetof(Local, win5_go) == 0x0A &&
              offsetof(Local, win6_go) == 0x0C && offsetof(Local, rush) == 0x0E &&
              offsetof(Local, armor) == 0x0F && offsetof(Local, mash_left) == 0x15 &&
              offsetof(Local, caught) == 0x18 && offsetof(Local, driver) == 0x20);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}
/* 1 in dark mode. */
inline u8 dark(const Work* p)
{
    return p->disp_flags ? 1 : 0;
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_SHOUOU = 0,
    SP_SHUNPU = 1,
    SP_CHOUHATSU = 2,
    SP_HADOU = 5,
    SP_MIDARE = 6,
    SP_JHADOU = 7,
    SP_SHINKUU = 8,
    SP_DSHINKUU = 11,
    SP_JSHUNPU = 12,
    SP_JSHOUOU = 13,
    SP_HARU = 14,
    SP_ASHURA_F = 16,
    SP_ASHURA_B = 17,
    SP_SHUNGOKU = 18,
    SP_SNAPBACK = 19,
    SP_DARK = 20,
    SP_MOVES = 21,
};

/* Object ids. */
enum : u16 { OBJ_EFFECT = 0x2200, OBJ_SHOT = 0x2200, OBJ_BEAM = 0x2201 };

/* The effect objects' variants. */
enum {
    EF_PIECE_OUT = 0, /* win pose 0's spawner of floating pieces */
    EF_PIECE = 1,
    EF_APPEAR = 2, /* the entrance's figure */
    EF_WALKER = 4, /* win pose 5's figure */
    EF_RUNNER = 5, /* win pose 6's figure */
    EF_ARMOR = 6,  /* the rising rush's glow */
    EF_ASHURA = 8, /* a teleport's afterimage */
    EF_FLASH = 9,  /* the long beam's flashes (a pair) */
    EF_LAYER = 10, /* the long beam's overlay layer */
    EF_VARIANTS = 11,
};
/* The shots' variants. */
enum {
    SH_SHOT = 0,   /* the ground shot */
    SH_JSHOT = 1,  /* the air shot */
    SH_PROP = 2,   /* the win pose's prop, harmless */
    SH_THROWN = 3, /* ... thrown at the opponent */
    SH_DRIVER = 4, /* the stationary beam's driver */
    SH_SPARK = 5,
    SH_FIRE = 6,  /* the dark ground shot */
    SH_JFIRE = 7, /* the dark air shot */
    SH_VARIANTS = 8,
};

/* The strength the delayed hypers and the combined hyper start with. */
void hyper_lv_set(PlayerWork* p);

/* ---- the objects (null when the pool has none) ---------------------------------------------- */
/* An effect object of a variant (list 4 for the layer, 3 for the others). */
Work* pls22_00_set(PlayerWork* p, u8 variant);
/* The pair of the long beam's flashes; the second, or null. */
Work* pls22_00_set3(PlayerWork* p, u8 variant);
void pls22_00_main(Work* wk);
/* A shot of a variant on list 1; the stationary beam's driver on list 2; a spark with its
   driver's count. */
Work* shl22_00_set(PlayerWork* p, u8 variant);
Work* shl22_00_set2(PlayerWork* p, u8 variant);
Work* shl22_00_set_ex(PlayerWork* p, u8 variant, u8 sub);
void shl22_00_main(Work* wk);
/* The long beam: its head before the owner's hands, which makes the segments. */
Work* shl22_01_set(PlayerWork* p);
void shl22_01_main(Work* wk);
} /* namespace pl22 */
} /* namespace GAME_NS */
