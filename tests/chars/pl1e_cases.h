// What character 0x1E's case tables share: the pad's words, the move data's frames, the set-ups
// (the gauge, the air, a move started by hand, the opponent close by or out of reach) and the
// readings of a record (its phases, its frames in a phase, the animations it played, the
// objects it made).
#pragma once
#include "game/chars/g1d/pl1e.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <vector>

namespace home {
namespace pl1e_cases {
using namespace pl1e;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL1E_SET_SPEC, H = PL1E_SET_HYPER, E = PL1E_SET_EFFECT;

// Each lever for two frames, the button with the last, then rest frames of nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The grab's sequence: light punch, light punch, forward, light kick, heavy punch, each
// pressed for a frame after a frame of nothing.
inline std::vector<u16> grab_seq(u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 c : {LP, LP, F, LK, HP}) w.insert(w.end(), {0, c});
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
inline const std::vector<u16> SHUNGOKU = grab_seq();

inline MoveFrame fr(u8 time, u16 hit = 0, u8 flag = 0)
{
    MoveFrame f;
    f.time = time;
    f.hit = hit;
    f.flag = flag;
    return f;
}
constexpr u16 HS_HIT = 1;

inline auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air at height y (over the floor), moving up at vy, of a normal or super jump.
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
inline bool is_hyper(u8 sp)
{
    return sp == SP_TENMA || sp == SP_SHUNGOKU || sp == SP_GOU_SHOU || sp == SP_GOU_HADOU ||
           sp == SP_GOU_RASEN || sp == SP_SNAPBACK;
}
// The move started by hand, with the gauge's levels.
inline auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, is_hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
// The opponent at a distance in front.
inline void at_front(PlayerWork* p, f32 d)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
inline void close_by(PlayerWork* p)
{
    at_front(p, 60.0f);
}
// Nothing to touch.
inline void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
}

// The move's phases (routine byte 2) in the order they ran, each once.
inline std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
inline int frames_in(const MoveRecorder& r, u8 act, u8 ph)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == act && m.rb[2] == ph;
    return n;
}
inline int frames_of(const MoveRecorder& r, u8 act)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == act;
    return n;
}
inline bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
// Objects of an id made on a list over the whole record.
inline int made(const MoveRecorder& r, u16 id, u8 list)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id, list);
    return n;
}
// The frames (record indices) on which objects of an id were made on a list.
inline std::vector<int> made_at(const MoveRecorder& r, u16 id, u8 list)
{
    std::vector<int> v;
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].made(id, list)) v.push_back(static_cast<int>(k));
    return v;
}
inline u16 armed()
{
    return vs_sys_work.atck_cnt[0];
}
} // namespace pl1e_cases
} // namespace home
