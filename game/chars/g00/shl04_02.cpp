/* Character 0x04's shadow strike: one object per member on the floor under it that, while
   the member jump-kicks in a normal jump on frames that ask for it, shows the strike of set
   20 at the frame the member's frame names and hits with that kick; its hit stop pauses the
   member with it. It lives as long as its record. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl04 {
static void shl04_02_init(Work* wk);
static void shl04_02_move(Work* wk);
static void (*const shl04_02_jmp[])(Work*) = {
    shl04_02_init, /* 0 */
    shl04_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl04_02_main(Work* wk)
{
    CHR_PICK(shl04_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl04_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->param2 = 0;
    wk->pos[1] = chr_owner(wk)->floor_y;
    wk->prio_bucket = 0;
    wk->hit_class[0] = 0x47;
    wk->hit_class[1] = 0x01;
    shl04_02_move(wk);
}

static void shl04_02_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (wk->catch_cnt) {
        p->catch_cnt = wk->catch_cnt;
        wk->catch_cnt--;
    }
    wk->disp_on = 0;
    if (p->posture != 2 || p->sjump != 0 || p->pos[1] == p->floor_y) return;
    const u8 h0 = (u8)p->frame.hold[0], h1 = (u8)p->frame.hold[1];
    if (h0 == 0 || h1 == PL04_HOLD_WRAP || p->routine_no[1] == 1 || p->atck_type == 2) return;
    if (p->strength > 2) return;
    wk->disp_on = 1;
    wk->facing = p->facing;
    wk->pos[0] = p->pos[0];
    if (p->frame.obj != wk->param2) {
        wk->param2 = p->frame.obj;
        chr_arm(wk, (u8)(15 + p->strength));
    }
    pl_char_set2(wk, PL04_SET_CMD, PL04_CMD_SHADOW,
                 anim_frame_in(wk, PL04_SET_CMD, PL04_CMD_SHADOW, h0, false));
    if (p->frame.obj) hit_work_set(wk);
}
} /* namespace pl04 */

/* A member set up again keeps the shadow strike it has. */
Work* shl04_02_set(PlayerWork* p, s32)
{
    if (chr_obj_find(1, pl04::shl04_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, pl04::shl04_02_main, pl04::OBJ_SHL04_02, 0);
}
} /* namespace GAME_NS */
