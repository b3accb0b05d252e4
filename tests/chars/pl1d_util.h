// The helpers of character 0x1D's cases, beside 0x1C's (pl1c_util.h: pad motions, a move
// started by hand, the local area of a record, the pool filled, the opponent placed, objects
// counted): the gauge, a jump, the first record of a move or an animation.
#pragma once
#include "game/chars/g1d/pl1d.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "tests/chars/pl1c_util.h"

namespace home {
namespace pl1d_test {
using namespace pl1c_test;

// The side-0 gauge at lv levels.
inline auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air at height y over the floor, moving up at vy, in a normal or a super jump.
inline auto airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// The first record of a special of number sp, -1 none.
inline int first_sp(const MoveRecorder& r, u8 sp, u8 act = ACT_SPECIAL)
{
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].act == act && r.recs()[k].sp_no == sp) return static_cast<int>(k);
    return -1;
}
// The first record from `from` that shows animation set/no, -1 none.
inline int first_anim(const MoveRecorder& r, u8 set, u8 no, int from = 0)
{
    for (size_t k = static_cast<size_t>(from); k < r.recs().size(); k++)
        if (r.recs()[k].anim_set == set && r.recs()[k].anim_no == no) return static_cast<int>(k);
    return -1;
}
} // namespace pl1d_test
} // namespace home
