/* Boss form 0x18's aura: a hidden companion made at the member's set-up that, while the form
   stands, keeps two idle effects about it (one at once, one after a short wait), each a loose
   glow or one of two fixed ones, never two of one fixed place at a time. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl18.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl18 {
/* The aura's own words. */
struct AuraWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 flags; /* 1, 2: the fixed glows live; 4, 8: the first and the later effect */
    /*0x5*/ u8 pad[3];
};
static_assert(sizeof(AuraWords) == 8 && offsetof(AuraWords, flags) == 4);
enum { AF_FIX0 = 0x01, AF_FIX1 = 0x02, AF_FIRST = 0x04, AF_LATER = 0x08 };

u8* pls18_02_flags(Work* aura)
{
    return &chr_lw<AuraWords>(aura)->flags;
}

/* An idle effect for the bit: a loose glow, or a fixed one whose place is free. */
static void aura_ef_set(Work* wk, PlayerWork* o, u8 bit)
{
    u8* f = pls18_02_flags(wk);
    u8 kind = EF_IDLE, fix = 0;
    if (!((*f & AF_FIX0) && (*f & AF_FIX1)) && !(Rnd() & 3)) {
        const bool first = (Rnd() & 1) ? !(*f & AF_FIX0) : (*f & AF_FIX1) != 0;
        kind = first ? EF_IDLE_FIX0 : EF_IDLE_FIX1;
        fix = first ? AF_FIX0 : AF_FIX1;
    }
    if (!pls18_00_idle_set(o, wk, kind, bit)) return;
    *f = static_cast<u8>(*f | bit | fix);
}

enum { AU_WAIT, AU_MOVE };
static void aura_move(Work* wk, PlayerWork* o)
{
    u8* f = pls18_02_flags(wk);
    if (wk->routine_no[1] == AU_WAIT) {
        if (o->routine_no[0] == 0 || o->act != ACT_STAND) return;
        wk->routine_no[1] = AU_MOVE;
        wk->timer = static_cast<s16>(8 + (Rnd() & 7));
        *f = 0;
    }
    if (o->act != ACT_STAND) {
        wk->routine_no[1] = AU_WAIT;
        return;
    }
    if (!(*f & AF_FIRST)) aura_ef_set(wk, o, AF_FIRST);
    if (*f & AF_LATER) return;
    if (--wk->timer <= 0) aura_ef_set(wk, o, AF_LATER);
}

static void pls18_02_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
}

void pls18_02_main(Work* wk)
{
    chr_obj_run(wk, pls18_02_init, aura_move, OBJ_RUN_FIGHT);
}
} /* namespace pl18 */

/* One at every set-up of the member, but none while its own lives (the demo's start sets the
   members up twice). */
Work* pls18_02_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl18::pls18_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl18::pls18_02_main, pl18::OBJ_AURA, 0);
}
} /* namespace GAME_NS */
