/* Character 0x25's frei blast, and the stationary blasts' one routine (the brast's shot file
   runs it on its own row): a blast held in front of its owner, re-armed on each flagged frame
   while its timer runs, spent at once when an opposing attack cancels it or on the first
   flagged frame (or animation end) after its timer ran out. It ends off screen, when its owner
   plays another animation, or after its spent animation; every way out reports to the owner's
   move (local byte 2), which waits for it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl25.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl25 {
const BlastRow shl25_01_row = {
    {116.666664f, 115.71428f}, {PL25_ATCK_FREI, PL25_ATCK_FREI_HEAVY}, PL25_CMD_FREI};

static void blast_place(Work* wk, const BlastRow& r)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r.ofs[0]);
    wk->pos[1] = o->pos[1] + r.ofs[1];
    wk->pos[2] = o->pos[2];
}
/* The one exit: the owner's move told, then the kit's end. */
static void blast_out(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOCAL_BLAST_DONE)) *b = 1;
    chr_obj_end(wk);
}
static void blast_spent(Work* wk, const BlastRow& r)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL25_SET_CMD, static_cast<u8>(r.no + 1));
}
static void blast_move(Work* wk, const BlastRow& r)
{
    if (!scr_in_x_ck(wk) || !chr_obj_same_anim(wk)) {
        blast_out(wk);
        return;
    }
    blast_place(wk, r);
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) blast_out(wk);
        return;
    }
    if (wk->struck) {
        wk->struck = 0;
        blast_spent(wk, r);
        return;
    }
    const u8 moved = pl_char_move(wk);
    if (wk->timer > 0) wk->timer--;
    const bool flag = wk->frame.flag != 0;
    if (wk->timer <= 0 && (flag || (moved & 0x80))) {
        blast_spent(wk, r);
        return;
    }
    if (flag) {
        wk->frame.flag = 0;
        chr_arm(wk, r.atck[chr_sw_lv(wk)]);
    }
    hit_work_set(wk);
}
static void blast_init(Work* wk, const BlastRow& r)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    blast_place(wk, r);
    const u8 lv = chr_sw_lv(wk);
    wk->timer = lv ? 60 : 20;
    chr_arm(wk, r.atck[lv]);
    pl_char_set(wk, PL25_SET_CMD, r.no);
    blast_move(wk, r);
}

void blast_main(Work* wk, const BlastRow& r)
{
    switch (wk->routine_no[0]) {
    case 0:
        blast_init(wk, r);
        return;
    case 1:
        blast_move(wk, r);
        return;
    case 2:
        blast_out(wk);
        return;
    default:
        chr_obj_free(wk);
        return;
    }
}

void shl25_01_main(Work* wk)
{
    blast_main(wk, shl25_01_row);
}

Work* shl25_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl25_01_main, OBJ_SHL25_01, 0);
}
} /* namespace pl25 */
} /* namespace GAME_NS */
