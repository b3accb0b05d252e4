/* Character 0x10's kicked object: sent spinning diagonally down from the charged kick, it
   breaks into six fragments when it connects (guarded or not), when it is struck or when it
   comes down near the floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { ATCK_KICKED = 48, VOICE_BREAK = 39 };

static void shl10_02_main(Work* wk);

Work* shl10_02_set(PlayerWork* p, s32 kind)
{
    if (kind != 0) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, shl10_02_main, OBJ_SHL10_02, 0);
}

static void shl10_02_init(Work* wk, const PlayerWork* o)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->prio_bucket = 11;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 160.0f);
    wk->pos[1] = o->pos[1] + 205.71428f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 16.666666f);
    wk->spd[1] = -6.6964283f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, ATCK_KICKED);
    pl_char_set(wk, PL10_SET_SHOT, PL10_SH_KICKED);
}

static void shl10_02_move(Work* wk, PlayerWork* o)
{
    wk->rot[2] -= 0x800;
    chr_motion(wk);
    if (wk->hit_flag || wk->struck || wk->pos[1] <= o->floor_y + 34.285713f) {
        chr_obj_end(wk);
        for (s32 i = 0; i < 6; i++) pls10_07_set(o, wk, i);
        pl_voice_req(o, VOICE_BREAK);
        return;
    }
    hit_work_set(wk);
}

static void shl10_02_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_FIGHT);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) shl10_02_init(wk, o);
    shl10_02_move(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
