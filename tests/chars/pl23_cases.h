// What character 0x23's case tables share: the pad's words, the set-ups (the gauge, the air, a
// move started by hand, the opponent close by) and the readings of a record (its phases, the
// animations it played, the objects it made, the attacks it armed).
#pragma once
#include "game/chars/g1d/pl23.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <vector>

namespace home {
namespace pl23_cases {
using namespace pl23;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, START = 0x8000;
constexpr u8 S = PL23_SET_SPEC, H = PL23_SET_HYPER, E = PL23_SET_EFFECT;

// Each lever for two frames, the button with the last, then rest frames of nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// Each word pressed for a frame after a frame of nothing.
inline std::vector<u16> presses(std::vector<u16> codes, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 c : codes) w.insert(w.end(), {0, c});
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The otoko's sequence: heavy punch, light kick, back, light punch, then light punch.
inline const std::vector<u16> OTOKO = presses({HP, LK, B, LP, LP});

inline auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air at height y (over the floor), moving at vx (forward) and vy, of a normal or super
// jump.
inline auto airborne(f32 y, f32 vy, bool super = false, f32 vx = 0.0f)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[0] = p->face ? vx : -vx;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        p->jump_dir = vx != 0.0f ? 0 : -1;
        pl_char_set(p, 1, 9);
    };
}
inline bool is_hyper(u8 sp)
{
    return sp == SP_SHINKUU || sp == SP_REKKA || sp == SP_BURAIKEN || sp == SP_DENSETSU ||
           sp == SP_JBURAIKEN || sp == SP_OTOKO || sp == SP_SNAPBACK;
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
// The objects of this character made over the whole record, by kind (param).
inline int made(const MoveRecorder& r, u8 kind)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs) n += o.obj_id == OBJ_ID && o.made && o.param == kind;
    return n;
}
// The move a record started first (a special or a hyper) and the frame, or -1.
inline int started_sp(const MoveRecorder& r, int* at = nullptr)
{
    for (size_t k = 0; k < r.recs().size(); k++) {
        const MoveRec& m = r.recs()[k];
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) {
            if (at) *at = static_cast<int>(k);
            return m.sp_no;
        }
    }
    if (at) *at = -1;
    return -1;
}
} // namespace pl23_cases
} // namespace home
