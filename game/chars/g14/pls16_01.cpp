/* Character 0x16's flashes on its heavy standing punch and its snapback: kind 0 plays once,
   kinds 1 and 2 show the frame of their animation that the owner's overlay number names
   (kind 2 another animation while the owner's hit connects), ending when none does. Each
   stays on the owner. Also the layers' seek and the kept animation its objects share. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
s32 pl16_seek(Work* wk, u32 set, u32 no, u8 number, bool ef)
{
    if (!number) return 0;
    if (ef)
        ef_char_set(wk, set, no);
    else
        pl_char_set(wk, set, no);
    /* One pass: the animation's wrap (or a script that cannot run) ends the search. */
    for (u32 n = 0; n < 256; n++) {
        const u8 at = ef ? wk->frame.jump : static_cast<u8>(wk->frame.hold[1]);
        if (at == number) return 1;
        wk->frame.time = 1;
        if ((ef ? ef_char_move(wk) : pl_char_move(wk)) & 0x80) return 0;
    }
    return 0;
}

void pl16_anim_keep(Work* wk)
{
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    k->set = wk->owner->anim_set;
    k->no = wk->owner->anim_no;
}

Work* pls16_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_01_main, OBJ_PLS16_01, kind);
}

static void on_owner(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}
static void pls16_01_t0_init(Work* wk)
{
    wk->prio_bucket = 0;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_FLASH);
}
static void pls16_01_t1_init(Work* wk)
{
    wk->prio_bucket = 0;
}
static void pls16_01_t2_init(Work* wk)
{
    wk->prio_bucket = 11;
}
static void pls16_01_t0_move(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void seek_move(Work* wk, u8 no)
{
    if (!pl16_seek(wk, PL16_SET_EFFECT, no, static_cast<u8>(wk->owner->frame.hold[1]), true)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
}
static void pls16_01_t1_move(Work* wk)
{
    seek_move(wk, PL16_EF_FLASH_HIT);
}
static void pls16_01_t2_move(Work* wk)
{
    seek_move(wk, wk->owner->hit_flag ? PL16_EF_SNAP_HIT : PL16_EF_SNAP);
}
static WorkFn* const pls16_01_init_jmp[] = {pls16_01_t0_init, pls16_01_t1_init, pls16_01_t2_init};
static WorkFn* const pls16_01_move_jmp[] = {pls16_01_t0_move, pls16_01_t1_move, pls16_01_t2_move};

static void pls16_01_move(Work* wk)
{
    on_owner(wk);
    CHR_PICK_DATA(pls16_01_move_jmp, wk->param, chr_obj_end)(wk);
}
static void pls16_01_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK_DATA(pls16_01_init_jmp, wk->param, pls16_01_t1_init)(wk);
    pls16_01_move(wk);
}
static WorkFn* const pls16_01_jmp[] = {
    pls16_01_init, /* 0 */
    pls16_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_01_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
