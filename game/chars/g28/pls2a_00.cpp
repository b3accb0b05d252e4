/* Character 0x2A's throw effect: kind 1 at the kick throw's set-up, kind 2 on each marker of
   the punch throw; it follows the thrower and goes when the thrower's animation changes (kind
   1 also at its own animation's end). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"

namespace GAME_NS {
namespace pl2a {
static void pls2a_00_init(Work* wk);
static void pls2a_00_move(Work* wk);
static void (*const pls2a_00_jmp[])(Work*) = {
    pls2a_00_init, /* 0 */
    pls2a_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls2a_00_main(Work* wk)
{
    CHR_PICK(pls2a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls2a_00_set(PlayerWork* p, u32 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls2a_00_main, OBJ_THROW_EF, static_cast<u8>(kind & 3));
}

static void follow(Work* wk)
{
    chr_obj_follow(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
}

static void pls2a_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    follow(wk);
    ef_char_set(wk, PL2A_SET_EFFECT, PL2A_EF_THROW + wk->param);
}

static void pls2a_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    follow(wk);
    if ((ef_char_move(wk) & 0x80) && wk->param != 2) chr_obj_end(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
