/* Character 0x07's flurry swing: a pair of shots that play one claw's swing of the owner's
   animation, the first of them the hit. The long flurry's swings, the flurry's last and its
   plain swings carry their own attack numbers. Still while the fight is stopped. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl07.h"
#include "game/hit.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl07 {
static void shl07_00_init(Work* wk);
static void shl07_00_move(Work* wk);
static void (*const shl07_00_jmp[])(Work*) = {
    shl07_00_init, /* 0 */
    shl07_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl07_00_main(Work* wk)
{
    CHR_PICK(shl07_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl07_00_init(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    const u8 s = wk->param & 1, i = wk->param2 & 1;
    const u8 lv = o->sw_lv < 2 ? o->sw_lv : 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x40;
    wk->prio_bucket = i ? 12 : 11;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (i == 0) {
        u8 atck;
        if (o->sp_no == SP_BARRAGE_X)
            atck = static_cast<u8>(s + PL07_ATCK_BARRAGE_X);
        else if (static_cast<s8>(o->param) > 0)
            atck = PL07_ATCK_FINISH;
        else
            atck = static_cast<u8>(s + lv * 2 + PL07_ATCK_SWING);
        chr_arm(wk, atck);
        if (o->sp_no == SP_BARRAGE_X)
            if (HitWork* h = hit_w(wk)) h->atck_flag = 0x40;
        hit_work_set(wk);
    }
    pl_char_set(wk, PL07_SET_SHOT, static_cast<u32>(i + lv * 4 + s * 2 + PL07_SH_SWING));
}

static void shl07_00_move(Work* wk)
{
    if (vs_sys_work.freeze) return;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if ((wk->param2 & 1) == 0) hit_work_set(wk);
}
} /* namespace pl07 */

s32 shl07_00_set(PlayerWork* p, s32 side)
{
    if (work_rest_cnt < 3) return 0;
    for (u8 i = 0; i < 2; i++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 1, pl07::shl07_00_main, pl07::OBJ_SHL07_00,
                               static_cast<u8>(side));
        if (wk) wk->param2 = i;
    }
    return 1;
}
} /* namespace GAME_NS */
