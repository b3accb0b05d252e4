/* Character 0x1E's entrance, win and grab hyper's closing effects: one object on list 3 at the
   fighter (a little behind it when it faces +x), never mirrored, drawn in the fighter's
   bucket. The entrance and the closing effect play their animation once; the win effect
   plays for as long as the fighter holds its win pose (set 19) and ends with it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
/* By variant: the x offset with the fighter facing +x (design units), the animation. */
static const s16 pls1e_03_ofs_tbl[3] = {-24, -4, -4};
static const u8 pls1e_03_no_tbl[3] = {PL1E_EF_APPEAR, PL1E_EF_WIN, PL1E_EF_GRAB};

static void pls1e_03_init(Work* wk);
static void pls1e_03_move(Work* wk);
static void (*const pls1e_03_jmp[])(Work*) = {
    pls1e_03_init, /* 0 */
    pls1e_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls1e_03_main(Work* wk)
{
    CHR_PICK(pls1e_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A variant past the tables makes nothing. */
Work* pls1e_03_set(PlayerWork* p, u8 variant)
{
    if (!CHR_ROW_OR_NONE(pls1e_03_no_tbl, variant)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pls1e_03_main, OBJ_EFFECT, variant);
}

static void pls1e_03_follow(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (o->facing) wk->pos[0] += pls1e_03_ofs_tbl[wk->param % 3] * (5.0f / 3.0f);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(0xFF);
}

static void pls1e_03_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->facing = 0;
    pls1e_03_follow(wk);
    pl_char_set(wk, PL1E_SET_EFFECT, pls1e_03_no_tbl[wk->param % 3]);
}

static void pls1e_03_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const bool win_pose = wk->owner->anim_set == PL1E_SET_WIN;
    if (wk->param == EF_WIN && !win_pose) {
        chr_obj_end(wk);
        return;
    }
    pls1e_03_follow(wk);
    const u8 moved = pl_char_move(wk);
    if (wk->param != EF_WIN && (moved & 0x80)) chr_obj_end(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
