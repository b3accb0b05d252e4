/* Character 0x0F's photons: fifteen straight shots, each from its own place in its own
   direction, that fly until they strike, are struck, leave the screen or reach the floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0f {
// Flies one photon per record. The setter puts the row number in param2, and each run of the main
// picks the init or the move by routine_no[0]. The init places the shot by its row and arms it,
// but neither moves it nor calls hit_work_set, so flight and striking start with the move. The
// kind changes only the attack number, not the path.
enum { PH_INIT, PH_MOVE };

/* shl0f_02_ofs, shl0f_02_dir and shl0f_02_char_tbl by argument. */
const PhotonRow shl0f_02_tbl[15] = {
    {-89, 47, 19, 7}, {-103, 63, 23, 9}, {-106, 74, 24, 10}, {-100, 87, 27, 14}, {-76, 105, 29, 12},
    {-1, 116, 2, 5},  {30, 112, 5, 7},   {36, 104, 6, 8},    {34, 92, 7, 9},     {34, 81, 8, 10},
    {-18, 9, 18, 5},  {-33, 11, 19, 6},  {-52, 21, 20, 7},   {-67, 32, 21, 8},   {-66, 54, 23, 9},
};

Work* shl0f_02_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_02_main, OBJ_SHL0F_B, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    return wk;
}

static void photon_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    // Argument 5, for one, reads {-1, 116, 2, 5}: placed at -1, 116 from the owner, direction 2,
    // animation 5.
    const PhotonRow& r = CHR_ROW(shl0f_02_tbl, wk->param2);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    chr_arm(wk, wk->param == SHL0F_02_ARRAY ? PL0F_ATCK_ARRAY_AIR : PL0F_ATCK_PHOTON_AIR);
    wk->hit_class[0] = wk->hit_class[1] = 66;
    shot_place(wk, o, r.x, r.y);
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->dir = shot_dir(o, r.dir);
    pl_char_set(wk, PL0F_SET_SHOT, r.no);
}

static void photon_move(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = o->prio_bucket;
    // These tests come before the step, so a photon that flies off the screen or under the floor
    // still gets that frame's hit_work_set and ends on its next run. Exactly at floor_y it flies
    // on.
    if (wk->hit_flag || wk->struck || !scr_in_ck(wk) || wk->pos[1] < o->floor_y) {
        chr_obj_end(wk);
        return;
    }
    dir_spd_move(wk, 700);
    pl_char_move(wk);
    hit_work_set(wk);
}

void shl0f_02_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_MOVE || wk->param > SHL0F_02_ARRAY) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT)
        photon_init(wk, o);
    else
        photon_move(wk, o);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
