/* Character 0x2E's cannon barrel: kind 0 drops from high above onto the shoulder and tells the
   owner it is down (proton_ready), kind 1 lifts off after the firing. Both belong to the
   owner's hyper set: leaving it frees them. The dropping barrel stands still while the
   opposing side's freeze holds and while the owner's hit stop runs. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2e {
enum { K_DOWN = 0, K_UP = 1 };
enum { D_DROP, D_FALL };

Work* shl2e_03_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 2, 0, shl2e_03_main, OBJ_BARREL, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

static void init(Work* wk, f32 up, u8 no)
{
    const Work* o = wk->owner.get();
    chr_obj_init(wk);
    wk->sort_key = -1;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + up;
    wk->pos[2] = o->pos[2];
    chr_speeds_clr(wk);
    pl_char_set(wk, PL2E_SET_OBJ, no);
}
static void down_move(Work* wk, const Shl2eBarrelRow* r)
{
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    if (vs_sys_work.freeze & (1u << ((wk->side & 1) ^ 1))) return;
    if (o->anim_set != PL2E_SET_HYPER || o->routine_no[1] != 0) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = wk->param2 ? 1 : -1;
    wk->pos[0] = o->pos[0];
    if (o->catch_cnt) return;
    if (wk->routine_no[1] == D_DROP) {
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = D_FALL;
        local(o)->proton_ready = 1;
        chr_speeds_clr(wk);
        wk->acc[1] = -0.5357143f;
        return;
    }
    if (o->frame.flag) wk->param2 = 1;
    chr_motion_y(wk);
    hit_work_set(wk);
    if (wk->pos[1] <= o->floor_y + r->stop_up) chr_obj_end(wk);
}
static void up_move(Work* wk)
{
    const Work* o = wk->owner.get();
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    chr_motion_y(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

void shl2e_03_body(Work* wk, const Shl2eBarrelRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param == K_DOWN) {
        if (wk->routine_no[0] == 0) {
            init(wk, 308.57141f, r->down_no);
            wk->param2 = 0;
            chr_arm(wk, PL2E_ATCK_PROTON);
            wk->hit_class[0] = wk->hit_class[1] = 0x41;
        }
        down_move(wk, r);
        return;
    }
    if (wk->routine_no[0] == 0) {
        init(wk, 212.14285f, r->up_no);
        wk->acc[1] = 0.016741071f;
    }
    up_move(wk);
}

void shl2e_03_main(Work* wk)
{
    shl2e_03_body(wk, &shl2e_03_row);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
