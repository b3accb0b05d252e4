/* Boss form 0x18: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the frame's x step, the
   object files' entries, and the steps form 0x19 plays as they are (the normal and jump
   attacks, the tag-in kick, a special's start). The player fields its moves use under the engine's
   names: the push byte is push_off; the frame's second flag is frame byte 9, frame.shadow
   (the flag the shadow and some moves read); the thrower's throw kind is throw_attr and the
   victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g14/pl18_dat.h"

#include <cstddef>
#include <cstring>

namespace GAME_NS {
namespace pl18 {
/* The character local area: its first two bytes. */
struct Local {                /* 128 bytes */
    /*0x00*/ s8 pillar_renda; /* the pillar's mash allowance */
    /*0x01*/ u8 sweep_mask;   /* the sweep: bit i once block i of the stage was struck */
    /*0x02*/ u8 rest[126];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, pillar_renda) == 0x00 && offsetof(Local, sweep_mask) == 0x01 &&
              offsetof(Local, rest) == 0x02);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_PUNCH = 0,
    SP_THUNDER = 1,
    SP_BALL = 2,
    SP_PILLAR = 3,
    SP_CHANGE = 4,
    SP_SWEEP = 5,
    SP_RUSH = 6,
    SP_MOVES = 7,
};

/* Object ids. */
enum : u16 {
    OBJ_EFFECT = 0x1800,
    OBJ_PIECE = 0x1801,
    OBJ_AURA = 0x1802,
    OBJ_BALL = 0x1801,
    OBJ_FIST = 0x1802,
    OBJ_BEAM = 0x1803,
    OBJ_SPARK = 0x1804,
};

/* The frame's x step: bytes 14-15 of the frame shown as a little-endian s16, design units
   toward +x for display facing 0 (pl18_dat.h). */
inline s16 frame_x_step(const CharFrame& f)
{
    s16 v;
    std::memcpy(&v, reinterpret_cast<const u8*>(&f) + PL18_FRAME_STEP, sizeof v);
    return v;
}

/* The kinds of pls18_00. */
enum {
    EF_BALL = 0,
    EF_IDLE = 1,
    EF_SWEEP = 2,
    EF_T3 = 3,
    EF_RUSH = 4,
    EF_RUSH_FRAME = 5,
    EF_CHANGE = 6,
    EF_IDLE_FIX0 = 7,
    EF_IDLE_FIX1 = 8,
    EF_T9 = 9,
    EF_PILLAR = 10, /* 10-13 */
    EF_COPY = 14,
    EF_MARK = 15,
    EF_T16 = 16,
    EF_PUNCH = 17,
    EF_PUNCH_PART = 18,
    EF_T19 = 19,
    EF_MARK2 = 20,
    EF_PILLAR_FRAME = 21,
    EF_KINDS = 22,
};
enum { PIECES = 26 };

/* ---- the steps form 0x19 shares ------------------------------------------------------------ */

/* Handler slots 2 and 3: the twelve rows by the strength byte, the jump attacks. */
s32 boss_atck_set(PlayerWork* p);
s32 boss_atck(PlayerWork* p);
/* Handler slot 14 with the kick's attack number. */
s32 boss_t_kick(PlayerWork* p, u8 atck);
/* A special move's start: its phase on, facing the opponent, the palette, standing on the
   floor with no motion. */
void boss_sp_init(PlayerWork* p, s32 colour);
/* A phase's wait on a signal that a later step or an object reads again, which it leaves in
   place: the frame's byte set, or the animation's end (moved is pl_char_move's answer) that
   stands for a signal the data never gives. */
bool sig_kept(u8 byte, u8 moved);
/* Slot 0's last step: the change when a round ends that the form did not win, the push byte
   once its vitality is gone. */
void boss_round_ck(PlayerWork* p);
/* The hit shake of a form with armour (0x18's, 0x1A's): the own colours each frame; a struck
   form in its hit stop starts the armour's shake, one step of its own each frame, until the
   stop ends (fade_clr: the fade colour cleared then); out of a hit stop the armour's damage
   clears once its reset count runs out. */
void boss_hit_shake(PlayerWork* p, void (*shake)(PlayerWork* p), bool fade_clr);

/* ---- the objects ----------------------------------------------------------------------------- */

Work* pls18_00_set(PlayerWork* p, u8 kind);
Work* pls18_00_pillar_set(PlayerWork* p, u8 kind);
Work* pls18_00_idle_set(PlayerWork* p, Work* aura, u8 kind, u8 bit);
Work* pls18_00_set2(Work* parent, u8 kind, u8 mark);
void pls18_00_main(Work* wk);
Work* pls18_01_set(PlayerWork* p, u8 piece);
void pls18_01_main(Work* wk);
void pls18_02_main(Work* wk);
/* The aura's flags (its routine byte 3). */
u8* pls18_02_flags(Work* aura);

Work* shl18_00_set_all(PlayerWork* p, u8 kind, u8 value);
void shl18_00_main(Work* wk);
Work* shl18_01_set(PlayerWork* p, u8 dir);
void shl18_01_main(Work* wk);
Work* shl18_02_set(PlayerWork* p, Work* src, u8 variant);
void shl18_02_main(Work* wk);
Work* shl18_03_set(PlayerWork* p, u8 variant, f32 ofs_x, f32 ofs_y);
void shl18_03_main(Work* wk);
Work* shl18_04_set_all(PlayerWork* p, const f32* pos, u8 variant);
void shl18_04_main(Work* wk);
} /* namespace pl18 */
} /* namespace GAME_NS */
