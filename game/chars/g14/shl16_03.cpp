/* Character 0x16's stinger box: an attack box riding on the fighter for its move, armed by
   the action flags of its own animation (its connections the fighter's), shaking the screen
   once a connection; it stands still with the fighter's hit stop. It cannot be struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/hit.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl16 {
Work* shl16_03_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl16_03_main, OBJ_SHL16_03, 0);
}

/* On the body: the same offsets whichever way the owner faces. */
static void ride_owner(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0] + 6.6666665f;
    wk->pos[1] = wk->owner->pos[1] - 12.857142f;
}
static void shl16_03_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_NO)) return;
    ride_owner(wk);
    if (wk->owner->catch_cnt && !(wk->frame.jump & 0x80)) return;
    if (wk->hit_flag && wk->timer == 0) {
        wk->timer = 1;
        scr_quake_set(2);
    }
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (wk->frame.flag) {
        chr_arm(wk, static_cast<u8>(PL16_ATCK_BOX + wk->frame.flag));
        wk->frame.flag = 0;
        wk->timer = 0;
    }
    hit_work_set(wk);
}
static void shl16_03_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0;
    wk->prio_bucket = 0;
    wk->scale[0] = 1.25f;
    wk->scale[1] = 1.1f;
    ride_owner(wk);
    pl16_anim_keep(wk);
    wk->timer = 0;
    pl_char_set(wk, PL16_SET_SHOT, PL16_SH_BOX);
}
static WorkFn* const shl16_03_jmp[] = {
    shl16_03_init, /* 0 */
    shl16_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl16_03_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl16_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
