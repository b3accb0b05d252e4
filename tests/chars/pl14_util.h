// What character 0x14's case tables share: the pad's motions, a move started by hand, the
// gauge, the opponent's place, the pool filled and the fighter's objects in a record.
#pragma once
#include "game/chars/g14/pl14.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/move_recorder.h"

#include <vector>

namespace home {
namespace pl14_util {
using namespace pl14;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever two frames, the button with the last, then rest frames of nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
inline auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
inline bool hyper(u8 sp)
{
    return sp == SP_TENCHI || sp == SP_POW || sp == SP_ENOU || sp == SP_ENOU_AUTO ||
           sp == SP_SNAPBACK;
}
// The move started by hand, with three gauge levels (the giant with its timer, as its command
// sets it).
inline auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        if (sp == SP_ENOU) local(p)->giant_time = 240;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
inline const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
inline void idle(Work*) {}
// Records taken until free are left to work_get.
inline void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
// Every record taken, the engine's reserve too.
inline void fill_all()
{
    fill_pool(0);
    while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
}
// An object gone and its record taken again at once, before anything runs again, by records
// that look alive (in their move phase, shown) at x: true when one of them is that record.
inline bool retake(Work* wk, f32 x, u8 rb1 = 0)
{
    work_free(wk);
    bool again = false;
    while (Work* n = work_get2(nullptr, 13, 1)) {
        n->routine = idle;
        n->routine_no[0] = 1;
        n->routine_no[1] = rb1;
        n->disp_on = 1;
        n->pos[0] = x;
        again = again || n == wk;
    }
    return again;
}
inline PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent d in front of the fighter.
inline void near_foe(PlayerWork* p, f32 d)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
// The fighter's objects of an id on a list in a record.
inline int live(const MoveRec& m, u16 id, u8 list)
{
    int n = 0;
    for (const MoveObj& o : m.objs)
        if (o.obj_id == id && o.list == list) n++;
    return n;
}
inline int made(const MoveRecorder& r, u16 id, u8 list)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.list == list && o.made) n++;
    return n;
}
} // namespace pl14_util
} // namespace home
