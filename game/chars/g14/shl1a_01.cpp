/* Boss form 0x1A's body box: an unseen box at the body's core that strikes nothing and can be
   struck, also by the players' attacks, only while the boss's core flags are up and its glow is
   whole; a strike on it is written into the boss's record. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1a.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1a {
Work* shl1a_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1a_01_main, OBJ_BODY, 0);
}

static void body_move(Work* wk, PlayerWork* o)
{
    if (!o->be_flag) return;
    wk->pos[0] = o->pos[0] + (o->facing ? 40.0f : -40.0f) * o->scale[0];
    wk->pos[1] = o->pos[1] + 205.71428f * o->scale[1];
    wk->pos[2] = o->pos[2];
    if (!o->hit_class[1]) return;
    if (wk->struck) {
        catch_hitmark_wk(wk);
        pl19_voice_req(wk, 15);
    }
    const Local* l = local(o);
    if ((l->dm_on || l->hide) && l->glide == 1.0f) hit_work_set(wk);
}

static void shl1a_01_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->hit_class[0] = 0;
    wk->hit_class[1] = 0x45;
    pl_char_set(wk, PL1A_SET_SHOT, PL1A_SH_BODY);
}

void shl1a_01_main(Work* wk)
{
    chr_obj_run(wk, shl1a_01_init, body_move, 0);
}
} /* namespace pl1a */
} /* namespace GAME_NS */
