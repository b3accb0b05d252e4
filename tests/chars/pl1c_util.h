// The helpers of character 0x1C's cases: pad motions, a move started by hand, the local area
// of a record, the pool filled, the opponent placed and made to punch, objects counted.
#pragma once
#include "game/chars/g14/pl1c.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/cpu_banks.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_recorder.h"

#include <vector>

namespace home {
namespace pl1c_test {
// Each lever held two frames, the button pressed with the last, then rest frames of nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The move started by hand, with its strength.
inline auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [sp, lv, act](PlayerWork* p) {
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
inline const pl1c::Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const pl1c::Local*>(r.local);
}
inline void idle(Work*) {}
// Records taken until `free` are left to work_get.
inline void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
inline PlayerWork* foe()
{
    return &pl_work[1];
}
// Side 1's point d in front of side 0's.
inline void near_foe(PlayerWork* p, f32 d = 50.0f)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
// The live objects of a routine and owner on a list.
inline int live(u8 list, WorkFn* routine, const Work* owner = nullptr)
{
    int n = 0;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && (!owner || wk->owner.get() == owner)) n++;
    return n;
}
inline Work* first(u8 list, WorkFn* routine)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine) return wk;
    return nullptr;
}
// The CPU of slot holds the heavy punch for `hold` frames (the CPU's held-button command),
// then asks for the buster, which lets it go.
inline void cpu_buster(int slot, u8 hold, bool air = false)
{
    CpuScript s;
    s.op(74).u8_(1).wait(hold);
    if (air) s.op(13).u8_(255).wait(8); // a straight jump
    s.sp_cmd(pl1c::SP_BUSTER, 0, 0, 0, 0).wait(250).wait(250).exit();
    CpuNormBank norm;
    norm.rate = cpu_rate(32);
    norm.rows.fill(cpu_pick(0));
    norm.scripts = {s};
    CpuBanks banks;
    banks.norm = banks.next = norm;
    banks.answer.resize(4);
    cpu_place(slot, banks);
}
} // namespace pl1c_test
} // namespace home
