/* Character 0x2C: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2c_dat.h"

namespace GAME_NS {
namespace pl2c {
/* The character local area. */
struct Local {              /* 128 bytes */
    /*0x00*/ u16 catch_sw;  /* the attack lever kept by a throw's check; back turns it round */
    /*0x02*/ s16 fly_time;  /* flight frames left */
    /*0x04*/ u8 grav_catch; /* 0xFF once an orb has caught the opponent */
    /*0x05*/ u8 grav_bits;  /* one bit a living orb (bits 0-3) */
    /*0x06*/ u8 rest[122];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, catch_sw) == 0x00 &&
              offsetof(Local, fly_time) == 0x02 && offsetof(Local, grav_catch) == 0x04 &&
              offsetof(Local, grav_bits) == 0x05);
enum {
    LOCAL_GRAV_CATCH = offsetof(Local, grav_catch),
    LOCAL_GRAV_BITS = offsetof(Local, grav_bits)
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_DISRUPT = 0,
    SP_GRAV = 1,
    SP_SHOCK = 2,
    SP_TEMPEST = 3,
    SP_FLY = 4,
    SP_CHOUHATSU = 6,
    SP_JBLAST = 7,
    SP_FIELD = 8,
    SP_SNAPBACK = 12,
    SP_CROUCH_HP = 13,
    SP_MOVES = 14,
};

enum { FLY_TIME = 600, ORBS = 4 };

/* Object ids. */
enum : u16 { OBJ_SHOT = 0x2C00, OBJ_BOLT = 0x2C01, OBJ_PILLAR = 0x2C02, OBJ_ORB = 0x2C03 };
enum : u16 { OBJ_EF1 = 0x2C01, OBJ_EF2 = 0x2C02 };

/* The beam pieces' rows: record piece x 9 + the owner's action flag - 1. */
struct BeamRow { /* 20 bytes */
    /*0x00*/ u8 shown;
    /*0x01*/ u8 pad;
    /*0x02*/ u16 k; /* the frame of 27/18 it starts at */
    /*0x04*/ f32 scale[2];
    /*0x0C*/ f32 ofs[2]; /* from the owner, x toward its display facing */
};
static_assert(sizeof(BeamRow) == 20);
enum { BEAM_PIECES = 3, BEAM_FLAGS = 9 };
extern const BeamRow pls2c_01_tbl[BEAM_PIECES][BEAM_FLAGS];
/* The row a beam piece takes for the owner's action flag, null outside 1-9. */
const BeamRow* beam_row(u32 piece, u32 flag);

/* The throw tables by the facing-mirrored lever nibble (bit 0 back, 1 forward, 2 down, 3 up):
   the punch throw's release attack, the kick throw's release attack and animation. */
extern const u16 catch_tbl0[16];
extern const u16 catch_tbl1[16];
extern const u16 catch_tbl2[16];

/* ---- the objects ------------------------------------------------------------------------ */
/* The shots (kind 0 blast, 1 punch shot, 2 the disrupt's hit box). */
Work* shl2c_00_set(PlayerWork* p, u8 kind);
void shl2c_00_main(Work* wk);
extern const s32 shl2c_00_spd_tbl[2][2];
extern const u16 shl2c_00_char_tbl[2];
/* A tempest bolt (variant 0, or 1 the rare one). */
Work* shl2c_01_set(PlayerWork* p, u8 variant);
void shl2c_01_main(Work* wk);
/* The shock's three pillar controllers; the field's grab pillar. */
Work* shl2c_02_set(PlayerWork* p, u8 kind);
Work* shl2c_02_set2(PlayerWork* p);
void shl2c_02_main(Work* wk);
/* The grav orbs: up to four, each setting its bit of grav_bits. */
Work* shl2c_03_set(PlayerWork* p);
void shl2c_03_main(Work* wk);
extern const f32 shl2c_03_pos_tbl[ORBS][2];
extern const u8 shl2c_03_dir_tbl[16];
/* The round-start layer. */
void pls2c_00_main(Work* wk);
/* After-images (0, 1, 4), the orb's shadow (2, its owner an orb), the throw flash (3), a beam
   piece (5 with the piece). */
Work* pls2c_01_set(Work* owner, u8 kind);
Work* pls2c_01_set2(Work* owner, u8 kind, u8 piece);
void pls2c_01_main(Work* wk);
/* The throw's shatter on the victim. */
Work* pls2c_02_set(PlayerWork* v);
void pls2c_02_main(Work* wk);
} /* namespace pl2c */
} /* namespace GAME_NS */
