/* Character 0x10's flame layers: two at a time in front of the owner, each drifting forward
   for 30 frames, growing and fading, hitting while it lives. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };

/* By kind: the display bucket, the animation of set 23 and the attack. */
struct FlameRow {
    s8 bucket;
    u8 no, atck;
};
static const FlameRow shl10_00_tbl[4] = {
    {12, PL10_SH_FLAME, 7},
    {11, PL10_SH_FLAME + 1, 7},
    {12, PL10_SH_FLAME, PL10_ATCK_FIRE},
    {11, PL10_SH_FLAME + 1, PL10_ATCK_FIRE},
};

static void shl10_00_main(Work* wk);

Work* shl10_00_set(PlayerWork* p, s32 kind)
{
    if (kind < 0 || kind > 3) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, shl10_00_main, OBJ_SHL10_00, static_cast<u8>(kind));
}

static void flame_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const FlameRow& r = shl10_00_tbl[wk->param];
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = wk->box_back = 16;
    wk->timer = 30;
    wk->prio_bucket = r.bucket;
    wk->pos[0] = o->pos[0] + chr_fwd(o, 80.0f);
    wk->pos[1] = o->pos[1] + 77.142853f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_fwd(o, 3.3333333f);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0x42;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL10_SET_SHOT, r.no);
}

static void flame_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_FIGHT)) return;
    pl_char_move(wk);
    chr_motion_x(wk);
    if (!scr_in_x_ck(wk) || --wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    wk->scale[0] += 0.01f;
    wk->scale[1] += 0.01f;
    wk->trnsl = static_cast<f32>(wk->timer) * 0.033333335f;
    hit_work_set(wk);
}

static void shl10_00_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) {
        flame_init(wk, o);
        return;
    }
    flame_move(wk);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
