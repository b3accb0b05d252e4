// What character 0x00's case tables share: the pad words of a motion, the side's gauge, the
// opponent close by, and a fighter put in the air. The home build's names (namespace home).
#pragma once
#include "game/chars/common/chr_com.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/move_cases.h"

#include <functional>
#include <vector>

namespace home {
namespace pl00_cases {
constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, PA = IN_PA;

// A motion: each lever held two frames, the button pressed with the last one; then
// nothing.
inline std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The frame the button of motion (levers) is pressed on.
inline u32 press_at(size_t levers)
{
    return static_cast<u32>(2 * levers - 1);
}
inline std::vector<u16> cat(std::vector<u16> a, const std::vector<u16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline std::vector<u16> hold(u16 w, u32 n)
{
    return std::vector<u16>(n, w);
}
// The side's gauge at lv levels.
inline std::function<void(PlayerWork*)> gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The opponent stands close in front.
inline void close_by(PlayerWork* p)
{
    PlayerWork* o = &pl_work[1];
    o->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
// In the air at height y, falling (or rising) at vy, of a normal jump.
inline std::function<void(PlayerWork*)> airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
} // namespace pl00_cases
} // namespace home
