/* Character 0x2F's element 2 start: a hidden parent that adds an ice mark behind the owner
   every 4 frames until eight stand, then raises its end flag and ends 4 frames later (at once
   when the owner is struck). The marks fall away once the flag is up, or once their parent is
   gone. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2f {
/* The marks: offset x, y (design units) and animation base. */
static const s16 pls2f_02_tbl[8][3] = {{16, 152, 2}, {20, 160, 1}, {14, 164, 2}, {15, 172, 3},
                                       {13, 181, 0}, {17, 190, 2}, {14, 197, 2}, {17, 203, 2}};

/* A mark's own words after the kit's: its parent. */
struct MarkWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink parent;
};
static_assert(sizeof(MarkWords) == 12);
enum { PARENT = 0, MARK = 1 };

Work* pls2f_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 4, 1, pls2f_02_main, OBJ_EF_ICE, PARENT);
}
/* A mark, behind its parent in the list. */
static Work* pls2f_02_mark_set(Work* parent, u8 n)
{
    Work* wk = chr_obj_set(parent->owner, parent, 4, 3, pls2f_02_main, OBJ_EF_ICE, MARK);
    if (!wk) return nullptr;
    wk->param2 = n;
    chr_link_set(&chr_lw<MarkWords>(wk)->parent, parent);
    return wk;
}

static void pls2f_02_init(Work* wk)
{
    chr_obj_init(wk);
    if (wk->param == PARENT) {
        wk->disp_on = 0;
        wk->timer = 0;
        wk->param2 = 0; /* marks made */
        wk->param3 = 0; /* the end flag */
        return;
    }
    const Work* o = wk->owner;
    const s16* r = pls2f_02_tbl[wk->param2 & 7];
    const f32 x = r[0] * (5.0f / 3.0f);
    wk->pos[0] = o->pos[0] + (o->facing == 1 ? -x : x);
    wk->pos[1] = o->pos[1] + r[1] * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    wk->param3 = static_cast<u8>(r[2]);
    wk->timer = 0; /* 1 once falling */
    ef_char_set(wk, PL2F_SET_EF, static_cast<u32>(PL2F_EF_MARK + r[2]));
}
static void parent_move(Work* wk)
{
    if (wk->param3) {
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
    if (wk->owner->struck) {
        wk->param3 = 1;
        chr_obj_end(wk);
        return;
    }
    if (--wk->timer > 0) return;
    wk->timer = 4;
    const u8 n = wk->param2;
    if (pls2f_02_mark_set(wk, n) && (n & 1) == 0) pl_se_req(wk->owner, 80);
    if (++wk->param2 < 8) return;
    wk->param3 = 1;
    wk->timer = 4;
}
static void mark_move(Work* wk)
{
    const Work* par = chr_link_get(&chr_lw<MarkWords>(wk)->parent);
    const bool ending = !par || chr_obj_ended(par) || par->param3;
    if (!ending) {
        ef_char_move(wk);
        return;
    }
    if (!wk->timer) {
        wk->timer = 1;
        ef_char_set(wk, PL2F_SET_EF, static_cast<u32>(PL2F_EF_MARK + 4 + wk->param3));
    }
    wk->pos[1] -= 2.142857f;
    if ((ef_char_move(wk) & 0x80) || (ef_char_move(wk) & 0x80)) chr_obj_end(wk);
}
static void pls2f_02_move(Work* wk)
{
    if (wk->param == PARENT)
        parent_move(wk);
    else
        mark_move(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_02_jmp[] = {pls2f_02_init, pls2f_02_move, chr_obj_end, chr_obj_free};

void pls2f_02_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
