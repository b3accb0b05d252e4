// What character 0x15's case tables share: pad words for its commands, the move started by
// hand, the pool filled, the opponent. The home build's names (namespace home).
#pragma once
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl15.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <vector>

namespace home {
namespace pl15_test {
constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever held two frames, the button with the last one, then rest frames of nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
inline std::vector<u16> cat(std::vector<u16> a, const std::vector<u16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Up held for `up` frames, then the words.
inline std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    return cat(std::vector<u16>(up, U), then);
}
inline auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The move started by hand, at its strength, with three gauge levels.
inline auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == pl15::SP_TAIYOU || sp == pl15::SP_OKITE ? ACT_HYPER : ACT_SPECIAL);
    };
}
inline void idle(Work*) {}
// Takes records until `free` are left to work_get.
inline void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
// Takes every record, the engine's reserve too.
inline void fill_all()
{
    fill_pool(0);
    while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
}
inline PlayerWork* foe()
{
    return &pl_work[1];
}
// The fighter's live objects of an id on a list.
inline int live(const PlayerWork* p, u8 list, u16 id)
{
    int n = 0;
    for (const Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id) n++;
    return n;
}
inline Work* first_of(const PlayerWork* p, u8 list, u16 id, int param = -1)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id &&
            (param < 0 || wk->param == param))
            return wk;
    return nullptr;
}
// The address of frame k of an animation in the fighter's data (a frame record a work shows).
const u8* frame_addr(const Work* w, u32 set, u32 no, u32 k, bool ef = false);
} // namespace pl15_test
} // namespace home
