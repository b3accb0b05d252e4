// What character 0x22's case tables share: the pad's words, the set-ups (the mode, the gauge,
// the air, a move started by hand, the opponent close by or out of reach) and the readings of
// a record (its phases, its frames in a phase, the animations it played, the objects it made).
#pragma once
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <vector>

namespace home {
namespace pl22_cases {
using namespace pl22;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL22_SET_SPEC, H = PL22_SET_HYPER, E = PL22_SET_EFFECT;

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

// The mode, and the gauge's levels.
inline void dark_set(PlayerWork* p, bool on)
{
    p->disp_flags = on ? 1 : 0;
}
inline auto mode(bool dark, u8 lv = 0)
{
    return [=](PlayerWork* p) {
        dark_set(p, dark);
        vs_sys_work.gauge_lv[0] = lv;
    };
}
// In the air at height y (over the floor), moving up at vy, of a normal or super jump.
inline void airborne(PlayerWork* p, f32 y, f32 vy, bool super = false)
{
    pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + y;
    p->spd[1] = vy;
    p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    p->sjump = super ? 1 : 0;
    pl_char_set(p, 1, 9);
}
inline bool is_hyper(u8 sp)
{
    return sp == SP_MIDARE || sp == SP_SHINKUU || sp == SP_DSHINKUU || sp == SP_HARU ||
           sp == SP_ASHURA_F || sp == SP_ASHURA_B || sp == SP_SHUNGOKU || sp == SP_SNAPBACK ||
           sp == SP_DARK;
}
// The move started by hand, with the gauge's levels.
inline void start(PlayerWork* p, u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    vs_sys_work.gauge_lv[0] = gauge_lv;
    p->sp_no = sp;
    p->sw_lv = p->strength = lv;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, is_hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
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
inline void far_off(PlayerWork* p)
{
    at_front(p, 500.0f);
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
inline bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
// Objects of an id and variant made over the whole record (any list).
inline int made(const MoveRecorder& r, u16 id, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            n += o.made && o.obj_id == id && (param < 0 || o.param == param);
    return n;
}
// The move a record started first (a special or a hyper), or -1.
inline int started_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) return m.sp_no;
    return -1;
}
// A byte of the local area a record holds (its first 32).
inline u8 local_byte(const MoveRec& m, size_t at)
{
    return at < sizeof m.local ? m.local[at] : 0;
}
} // namespace pl22_cases
} // namespace home
