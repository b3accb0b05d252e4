/* Character 0x00's fireball: from the ground (variant 0) or the air (1), it flies until it
   leaves the screen, hits or is struck, then bursts. While a ground fireball lives the
   thrower's local byte shot_on is set, and the ground fireball command is refused. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl00 {
/* By the thrower's sw_lv + 2 x variant. */
static const ChrShotRow shl00_00_tbl[4] = {
    {{-6, 0}, {-96, 113}, PL00_SP_SHOT, PL00_ATCK_SHOT_GROUND},     /* 0 ground, light */
    {{-9, 0}, {-96, 113}, PL00_SP_SHOT + 1, PL00_ATCK_SHOT_GROUND}, /* 1 ground, heavy */
    {{-5, 0}, {-91, 141}, PL00_SP_JSHOT, PL00_ATCK_SHOT_AIR},       /* 2 air, light */
    {{-7, 0}, {-91, 141}, PL00_SP_JSHOT, PL00_ATCK_SHOT_AIR},       /* 3 air, heavy */
};

static void shl00_00_init(Work* wk);
static void shl00_00_move(Work* wk);
static void (*const shl00_00_jmp[])(Work*) = {
    shl00_00_init, /* 0 */
    shl00_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl00_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl00_00_main, 0x0000, variant);
}

void shl00_00_main(Work* wk)
{
    CHR_PICK(shl00_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A thrower hit or cancelled before the shot's first frame plays another animation: the
   shot ends unseen, never having set the guard byte. */
static void shl00_00_init(Work* wk)
{
    if (!chr_shot_start(wk, shl00_00_tbl, PL00_SET_SPEC)) return;
    if (wk->param == 0) chr_guard_set(wk, LOCAL_SHOT_ON);
    const PlayerWork* p = static_cast<const PlayerWork*>(wk->owner.get());
    if (p->team_move == 3) chr_arm(wk, PL00_ATCK_SHOT_VCOUNTER);
}

static void shot_fly(Work* wk)
{
    chr_shot_fly(wk, PL00_SET_SPEC, PL00_SP_BURST);
}
static void shot_burst(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
static void (*const shl00_00_move_jmp[])(Work*) = {
    shot_fly,   /* 0 */
    shot_burst, /* 1 */
};

static void shl00_00_move(Work* wk)
{
    wk->prio_bucket = 11;
    CHR_PICK(shl00_00_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
} /* namespace pl00 */
} /* namespace GAME_NS */
