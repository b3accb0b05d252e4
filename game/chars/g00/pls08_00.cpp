/* Character 0x08's vanish copies: the true copy (kind 1) and three decoys at the screen's
   corners by the camera's x, each carrying the hidden player to its corner (the true copy,
   made first and so last on its list, decides where the player stands); the first copy to
   reach its signal frame, or its animation's end, lets the player reappear. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl08.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl08 {
static void pls08_00_init(Work* wk);
static void pls08_00_move(Work* wk);
static void pls08_00_end(Work* wk);
static void (*const pls08_00_jmp[])(Work*) = {
    pls08_00_init, /* 0 */
    pls08_00_move, /* 1 */
    pls08_00_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

/* By corner: x from the camera's x, y (a third float not read). */
static const f32 pls08_00_spd_tbl[4][3] = {
    {-213.33333f, 274.28571f, 0.0f},
    {213.33333f, 274.28571f, 0.0f},
    {-213.33333f, 0.0f, 0.0f},
    {213.33333f, 0.0f, 0.0f},
};

Work* pls08_00_set(PlayerWork* p, s32 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls08_00_main, OBJ_PLS08_00, (u8)kind);
}

void pls08_00_main(Work* wk)
{
    CHR_PICK(pls08_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls08_00_init(Work* wk)
{
    const u8 corner = wk->sw_lv;
    chr_obj_init(wk);
    wk->sw_lv = corner;
    wk->prio_bucket = 7;
    const f32(&c)[3] = CHR_ROW(pls08_00_spd_tbl, corner);
    wk->spd[0] = c[0];
    wk->spd[1] = c[1];
    wk->facing = wk->owner->facing;
    pl_char_set(wk, PL08_SET_SPEC, PL08_SP_COPY);
    pls08_00_move(wk);
}

/* The owner reappears facing as the copy does, still. */
static void copy_signal(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->frame.flag = 0;
    PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    local(p)->copy_sig = 1;
    p->facing = wk->facing;
    p->face = wk->facing ? 1 : 0;
    chr_speeds_clr(p);
}

static void pls08_00_move(Work* wk)
{
    PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    if (wk->param == COPY_TRUE && (p->routine_no[1] != 0 || p->act != ACT_HYPER)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = scr_work.eye[0] + wk->spd[0];
    wk->pos[1] = wk->spd[1];
    p->pos[0] = wk->pos[0];
    p->pos[1] = wk->pos[1];
    const u8 moved = pl_char_move(wk);
    /* An animation that ends without its flagged frame signals at its end. */
    if (wk->frame.flag || (moved & 0x80)) copy_signal(wk);
    if (moved & 0x80) chr_obj_end(wk);
}

static void pls08_00_end(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl08 */
} /* namespace GAME_NS */
