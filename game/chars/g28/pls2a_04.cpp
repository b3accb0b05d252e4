/* Character 0x2A's dash attachment: over the fighter through its dash, placed by the frame's
   marker, drawn every other frame; it goes when the fighter's animation changes. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2a.h"

namespace GAME_NS {
namespace pl2a {
/* By the fighter's frame marker: the place from it in design units. */
static const s16 pls2a_04_ofs_tbl[8][2] = {{-12, 132}, {46, 112}, {66, 87},  {58, 57},
                                           {-11, 20},  {-53, 57}, {-56, 88}, {-45, 114}};

static void pls2a_04_init(Work* wk);
static void pls2a_04_move(Work* wk);
static void (*const pls2a_04_jmp[])(Work*) = {
    pls2a_04_init, /* 0 */
    pls2a_04_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls2a_04_main(Work* wk)
{
    CHR_PICK(pls2a_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls2a_04_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls2a_04_main, OBJ_DART, 0);
    if (wk) wk->dir = p->dir;
    return wk;
}

/* 0 when the marker names no place: hidden. */
static s32 place(Work* wk)
{
    const Work* o = wk->owner;
    const auto* d = CHR_ROW_OR_NONE(pls2a_04_ofs_tbl, o->frame.jump);
    if (!d) return 0;
    wk->pos[0] = o->pos[0] + (o->facing ? -(*d)[0] : (*d)[0]) * UX;
    wk->pos[1] = o->pos[1] + (*d)[1] * UY;
    wk->pos[2] = o->pos[2];
    return 1;
}

static void pls2a_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->timer = 0;
    place(wk);
    pl_char_set(wk, PL2A_SET_JUMP_P, PL2A_JP_SPHERE);
}

static void pls2a_04_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!place(wk)) {
        wk->disp_on = 0;
        return;
    }
    pl_char_move(wk);
    wk->disp_on ^= 1;
}
} /* namespace pl2a */
} /* namespace GAME_NS */
