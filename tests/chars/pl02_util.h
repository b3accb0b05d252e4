// What character 0x02's tests share: the facing-relative words, motions and charges, the
// side's gauge, a fighter put in the air or at a distance, and the recorder's views of its
// objects. The home build's names.
#pragma once
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl02.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/move_cases.h"

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace pl02_util {
constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, PA = IN_PA;
using SetupFn = std::function<void(PlayerWork*)>;

// A fight with character 0x02 on its own moves in slot 0 (side 0's point).
inline FightOpts own_fight()
{
    FightOpts o;
    o.chars[0] = 0x02;
    return o;
}
// A motion: each lever held two frames, the button pressed with the last one; then nothing.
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
inline SetupFn both(SetupFn a, SetupFn b)
{
    return [a, b](PlayerWork* p) {
        a(p);
        b(p);
    };
}
// The side's gauge at lv levels.
inline SetupFn gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The fighter at x 0, the opponent exactly dx in front (screen units).
inline void opp_at(PlayerWork* p, f32 dx)
{
    p->pos[0] = 0.0f;
    pl_work[1].pos[0] = p->face ? dx : -dx;
}
inline SetupFn at_distance(f32 dx)
{
    return [dx](PlayerWork* p) { opp_at(p, dx); };
}
// In the air of a normal or super jump, rising at vy a frame without gravity, at height y
// over the floor on frame at (the checks of frame k see the height after k frames); used:
// the jump's air special is spent.
inline SetupFn airborne(f32 y, f32 vy, bool super = false, bool used = false, u32 at = 0)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y - vy * static_cast<f32>(at);
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        p->air_act_used = used ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// A charge: the lever held for frames, then the release (forward alone for one frame, as the
// recogniser wants a forward release) and the button with it; expected on the button's frame:
// act, sp_no, sw_lv (-1 not checked).
inline MoveCase charge_case(std::string what, u16 charge, u32 frames, u16 release, u16 button,
                            s32 act, s32 sp = -1, s32 sw_lv = -1,
                            std::function<void(const MoveRecorder&)> check = nullptr)
{
    MoveCase c;
    c.what = std::move(what);
    const bool alone = release == C_F;
    c.pad = hold(charge, frames);
    if (alone) c.pad.push_back(release);
    c.pad = cat(c.pad, {static_cast<u16>(release | button), release, 0});
    c.at = frames + (alone ? 1 : 0);
    c.frames = c.at + 3;
    c.act = act;
    c.sp_no = sp;
    c.sw_lv = sw_lv;
    c.check = std::move(check);
    return c;
}
// The fighter's objects of an id on list 1 in a record, in list order.
inline std::vector<const MoveObj*> objs_of(const MoveRec& r, u16 obj_id)
{
    std::vector<const MoveObj*> v;
    for (const MoveObj& o : r.objs)
        if (o.list == 1 && o.obj_id == obj_id) v.push_back(&o);
    return v;
}
// Whether a record's sounds hold the request of sound number n.
inline bool has_sound(const MoveRec& r, u32 n)
{
    for (u32 c : r.sounds)
        if (((c >> 16) & 0xFF) == n) return true;
    return false;
}
// The first record at or after from whose fighter plays set/no, -1 when none.
inline int first_anim(const MoveRecorder& r, u8 set, u8 no, int from = 0)
{
    for (size_t i = static_cast<size_t>(from); i < r.recs().size(); i++)
        if (r.recs()[i].anim_set == set && r.recs()[i].anim_no == no) return static_cast<int>(i);
    return -1;
}
} // namespace pl02_util
} // namespace home
