/* Further steps that several characters' moves share: a data
   table's entry or none, the wait for the action flag to clear, and the normal attacks'
   variants by distance and exact lever. */
#pragma once
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_phase.h"

namespace GAME_NS {
/* A data table's entry, or null past its end (the table's name logged once): for a byte of
   the data whose step is skipped when it names no entry. */
template <class T, size_t N> const T* chr_row_or_none(const T (&tbl)[N], u32 i, const char* name)
{
    if (i < N) return &tbl[i];
    chr_index_fault(name, i, N, false);
    return nullptr;
}
#define CHR_ROW_OR_NONE(tbl, i) chr_row_or_none(tbl, i, #tbl)

/* A phase that goes on once the action flag is clear: while it is set the animation
   advances and the phase waits (1). The animation's end stands for the clearing that a
   flag set on every frame never gives (0: go on). */
s32 chr_flag_hold(Work* w);

/* A normal attack's variant, tried before the table's rows: by the stance, button and
   strength, the lever held (NV_EXACT: exactly these lever bits and no other) and the
   distance to the opponent (the range of the button and strength: near at or within it,
   far beyond). */
enum {
    NV_EXACT = 0x01,
    NV_NEAR = 0x02,
    NV_FAR = 0x04,
};
struct ChrNmlVar {
    u8 stance, kick, strength;
    u8 rule;   /* NV_ */
    u16 lever; /* held at the press; 0 any */
    u8 mark;   /* the strength the attack runs with (a lever attack's mark), 0 its own */
    ChrNml nml;
};
/* range: 6 distances by kick x 3 + strength. The first variant that fits, or null. */
const ChrNmlVar* chr_nml_var(PlayerWork* p, const ChrNmlVar* v, u32 n, const f32* range);
} /* namespace GAME_NS */
