/* Character 0x2A's two extra overlay layers (list 4): each plays over the fighter the effect
   its table gives for the frame's overlay number 0-13, restarting when the number changes, and
   stands still while the match is frozen or the opponent's hyper holds the screen. They live
   while the fighter is this character. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2a.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2a {
/* By overlay number: the effect of set 27 of variant 0 and of variant 1, 0 none. */
const u8 pls2a_03_tbl0[14] = {0, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
const u8 pls2a_03_tbl1[14] = {0, 39, 40, 41, 42, 43, 44, 0, 0, 0, 0, 0, 0, 0};

struct LayerWords { /* 8 bytes over lw */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 no; /* the overlay number playing, -1 none */
};

static void pls2a_03_init(Work* wk);
static void pls2a_03_move(Work* wk);
static void (*const pls2a_03_jmp[])(Work*) = {
    pls2a_03_init, /* 0 */
    pls2a_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls2a_03_main(Work* wk)
{
    CHR_PICK(pls2a_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls2a_03_init(Work* wk)
{
    chr_obj_init(wk);
    chr_obj_follow(wk);
    wk->disp_on = 0;
    chr_lw<LayerWords>(wk)->no = -1;
    wk->sort_key = wk->param ? 1 : 2;
}

static void pls2a_03_move(Work* wk)
{
    wk->disp_on = 0;
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP);
    if (!o || !o->disp_on) return;
    chr_obj_follow(wk);
    wk->prio_bucket = o->prio_bucket;
    LayerWords* l = chr_lw<LayerWords>(wk);
    const s32 n = static_cast<s8>(o->frame.hold[1]);
    if (n > 13) {
        l->no = -1;
        return;
    }
    /* A negative number names no entry: hidden. */
    const u8* e = n < 0       ? nullptr
                  : wk->param ? CHR_ROW_OR_NONE(pls2a_03_tbl1, static_cast<u32>(n))
                              : CHR_ROW_OR_NONE(pls2a_03_tbl0, static_cast<u32>(n));
    if (n < 0) {
        chr_index_fault("pls2a_03_tbl", static_cast<u32>(n) & 0xFF, 14, false);
        l->no = -1;
        return;
    }
    if (n == l->no) {
        wk->disp_on = 1;
        const bool frozen = vs_sys_work.freeze || (o->opp && o->opp->stop_bits);
        if (!frozen) ef_char_move(wk);
        return;
    }
    l->no = n;
    if (!e || !*e) {
        l->no = -1;
        return;
    }
    ef_char_set(wk, PL2A_SET_EFFECT, *e);
    wk->disp_on = 1;
    if (wk->param == 0 && n == 13) {
        wk->pos[0] += wk->facing ? -16.666666f : 16.666666f;
        wk->pos[1] += 12.857142f;
    }
}
} /* namespace pl2a */

/* A member set up again keeps the layers it has. */
Work* pls2a_03_set(PlayerWork* p)
{
    if (chr_obj_find(4, pl2a::pls2a_03_main, p)) return nullptr;
    Work* last = nullptr;
    for (u8 v = 0; v < 2; v++)
        if (Work* wk = chr_obj_set(p, nullptr, 4, 0, pl2a::pls2a_03_main, pl2a::OBJ_LAYER, v))
            last = wk;
    return last;
}
} /* namespace GAME_NS */
