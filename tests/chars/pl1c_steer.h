// The steered hypers' runner for characters 0x1C and 0x1D (one routine plays both): a drill
// or a beat from the pad (started by hand, with a gauge level, the opponent far in front) or
// asked for by a CPU with a strength byte; pad words (facing-relative) from the first
// steering frame on. The records of the steering frames, and of the whole run.
#pragma once
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/chars/pl1c_util.h"
#include "tests/fixtures/move_cases.h"

#include <functional>
#include <vector>

namespace home {
namespace pl1c_test {
struct Steer {
    std::vector<MoveRec> run;
    int first = -1, finish = -1, stand = -1;
    MoveRecorder all;
};
// `each` sees the player every frame with the frame's number from the first steering frame
// (-1 before it); `pre` sets the player up before the start.
inline Steer steer_run(u8 chr, u8 sp, const std::vector<u16>& pad, s32 cpu_lv, u32 frames,
                       const std::function<void(PlayerWork*, int)>& each,
                       const std::function<void(PlayerWork*)>& pre = nullptr)
{
    Steer s;
    MoveCase c{.what = "steer",
               .pad = pad,
               .frames = frames,
               .setup =
                   [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       near_foe(p, 250.0f);
                       if (pre) pre(p);
                       if (cpu_lv < 0) started(sp, 0, ACT_HYPER)(p);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder& r) {
                       const int n = static_cast<int>(r.recs().size()) - 1;
                       const MoveRec& m = r.last();
                       if (m.act == ACT_HYPER && m.sp_no == sp && m.rb[2] == 3) {
                           if (s.first < 0) s.first = n;
                           s.run.push_back(m);
                       }
                       if (s.finish < 0 && m.act == ACT_HYPER && m.rb[2] == 4) s.finish = n;
                       if (s.stand < 0 && s.first >= 0 && m.act == ACT_STAND) s.stand = n;
                       if (each) each(p, s.first < 0 ? -1 : n - s.first);
                   }};
    if (cpu_lv >= 0) {
        c.cpu_sp = sp;
        c.cpu_strength = static_cast<u8>(cpu_lv);
    }
    s.all = run_move_case(chr, c);
    return s;
}
// The pad words are laid from the first steering frame on (found by a run without them).
inline Steer steer_of(u8 chr, u8 sp, std::vector<u16> pad = {}, s32 cpu_lv = -1, u32 frames = 320,
                      const std::function<void(PlayerWork*, int)>& each = nullptr,
                      const std::function<void(PlayerWork*)>& pre = nullptr)
{
    if (pad.empty()) return steer_run(chr, sp, {}, cpu_lv, frames, each, pre);
    const Steer probe = steer_run(chr, sp, {}, cpu_lv, frames, nullptr, pre);
    if (probe.first < 0) return probe;
    std::vector<u16> w(static_cast<size_t>(probe.first), 0);
    w.insert(w.end(), pad.begin(), pad.end());
    return steer_run(chr, sp, w, cpu_lv, frames, each, pre);
}
} // namespace pl1c_test
} // namespace home
