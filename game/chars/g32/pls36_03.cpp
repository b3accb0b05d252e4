/* Character 0x36's auras and poses: the hyper auras that swirl over the fighter while its
   hyper pose plays, the attacks' glow shown on the frames that name it, the win pose's aura
   whose frames name the fighter's palette, and the kick throw's end. Each lives while the
   fighter plays the animation it was made in. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl36.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl36 {
/* The effect animation by kind. */
static const u8 pls36_03_char_tbl[AURA_KINDS] = {14, 13, 16, 17, 18, 19, 20, 21, 22};
/* The win aura's palettes by the trigger its frame names: -1 the fighter's own again. */
static const s16 pls36_03_col_tbl[7] = {0, 0, 1, 5, -1, -1, 0};

Work* pls36_03_set(PlayerWork* p, s32 kind)
{
    const u8 list = kind <= AURA_ATTACK ? 3 : 4;
    Work* wk = chr_obj_set(p, p, list, 0, pls36_03_main, OBJ_AURA, static_cast<u8>(kind));
    if (wk) wk->dir = 0;
    return wk;
}

static void aura_move(Work* wk, PlayerWork* p)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->timer = 60;
        wk->timer2 = 0;
    }
    wk->timer2 = static_cast<s16>(wk->timer2 + 120);
    wk->pos[0] = p->pos[0] + (p->facing ? -40.0f : 40.0f);
    wk->pos[1] = p->pos[1] + 342.85712f;
    dir_move(wk, wk->timer2);
    wk->dir = static_cast<u8>((wk->dir + 9) & 31);
    if (--wk->timer < 0) chr_obj_end(wk);
}
static void attack_move(Work* wk, PlayerWork* p)
{
    wk->disp_on = 0;
    if (!p->frame.trigger) return;
    wk->disp_on = 1;
    wk->prio_bucket = p->prio_bucket;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void win_move(Work* wk, PlayerWork* p)
{
    ef_char_move(wk);
    const u8 t = wk->frame.jump;
    if (!t) return;
    wk->frame.jump = 0;
    const s16* c = CHR_ROW_OR_NONE(pls36_03_col_tbl, t);
    if (!c) return;
    if (*c < 0)
        pl_color_trans(p, 1, 0, 1);
    else
        ef_color_set(p, 1, *c, 1);
}

static void pls36_03_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p || !chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->param) {
    case AURA_THROW:
        if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    case AURA_WIN:
        win_move(wk, p);
        return;
    case AURA_ATTACK:
        attack_move(wk, p);
        return;
    default:
        aura_move(wk, p);
        return;
    }
}

static void pls36_03_init(Work* wk)
{
    PlayerWork* p = chr_obj_take(wk);
    if (!p) return;
    wk->sort_key = -1;
    wk->prio_bucket = 8;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    ef_char_set(wk, PL36_SET_EF, CHR_ROW(pls36_03_char_tbl, wk->param));
    pls36_03_move(wk);
}

void pls36_03_main(Work* wk)
{
    static WorkFn* const pls36_03_jmp[] = {pls36_03_init, pls36_03_move, chr_obj_end, chr_obj_free};
    CHR_PICK(pls36_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
