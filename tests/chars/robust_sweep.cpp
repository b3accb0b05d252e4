#include "tests/chars/robust_sweep.h"

#include "game/chars/common/chr_com.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace home {
namespace {
// A lane of the sweep: a frame byte, or the request's strength.
struct Lane {
    u32 byte;
    bool strength;
};
std::vector<Lane> lanes_of(const RobustRow& row)
{
    std::vector<Lane> l;
    for (u32 b : row.bytes) l.push_back({b, false});
    if (row.strength_too) l.push_back({0, true});
    return l;
}
SweepRun group_run(const std::vector<Lane>& lanes, const std::vector<size_t>& pick)
{
    SweepRun r;
    for (size_t i : pick) {
        if (lanes[i].strength)
            r.strength = true;
        else
            r.bytes.push_back(lanes[i].byte);
    }
    return r;
}
// Each lane on its own, then each pair, then all of them together.
std::vector<SweepRun> groups_of(const RobustRow& row)
{
    const std::vector<Lane> lanes = lanes_of(row);
    const size_t n = lanes.size();
    std::vector<SweepRun> g;
    for (size_t i = 0; i < n; i++) g.push_back(group_run(lanes, {i}));
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 1; j < n; j++) g.push_back(group_run(lanes, {i, j}));
    if (n > 2) {
        std::vector<size_t> all(n);
        for (size_t i = 0; i < n; i++) all[i] = i;
        g.push_back(group_run(lanes, all));
    }
    return g;
}

std::string run_name(const RobustRow& row, const SweepRun& r)
{
    std::string s = row.what + ": ";
    if (r.built) {
        s += "the data as built";
    } else {
        s += "value " + std::to_string(r.v) + " in";
        for (u32 b : r.bytes) s += " byte " + std::to_string(b);
        if (r.strength) s += " the strength";
    }
    return s + ", " + std::to_string(r.pool) + " records free: ";
}

// Facing-relative to the pad's own words: forward and back exchanged when facing left.
u16 to_pad(u16 rel, u8 face)
{
    const u16 x = rel & (IN_FORWARD | IN_BACK);
    if (!face || (x != IN_FORWARD && x != IN_BACK)) return rel;
    return static_cast<u16>((rel & ~x) | (x == IN_FORWARD ? IN_BACK : IN_FORWARD));
}

void sentinel_routine(Work*) {}
// The bytes a record that filled the pool must keep: all but its list links.
std::vector<u8> kept_bytes(const Work* wk)
{
    const u8* b = reinterpret_cast<const u8*>(wk);
    std::vector<u8> v(b, b + sizeof(Work));
    std::fill(v.begin() + offsetof(Work, prev), v.begin() + offsetof(Work, routine), 0);
    return v;
}
struct Filler {
    Work* wk;
    u16 gen;
    std::vector<u8> bytes;
};
// Takes records until free are left, each filled with a pattern.
std::vector<Filler> fill_pool(u32 free)
{
    std::vector<Filler> f;
    for (u32 k = 0; work_rest_cnt > static_cast<s16>(free); k++) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        u8* b = reinterpret_cast<u8*>(wk);
        for (size_t j = offsetof(Work, routine); j < sizeof(Work); j++)
            b[j] = static_cast<u8>(0xA5 ^ (j + k));
        wk->routine = sentinel_routine;
        f.push_back({wk, work_gen[wk - work_buff], kept_bytes(wk)});
    }
    return f;
}
// The fighter's objects in the pool lists other than those in keep and those that stay.
bool objects_of(const PlayerWork* p, const std::vector<const Work*>& keep, const SweepOpts& o)
{
    for (int l = 1; l <= 3; l++)
        for (const Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->owner.get() == static_cast<const Work*>(p) &&
                std::find(keep.begin(), keep.end(), wk) == keep.end() &&
                !(o.stays && o.stays(p, wk)))
                return true;
    return false;
}
} // namespace

std::vector<SweepRun> sweep_plan(const RobustRow& row, const SweepOpts& o)
{
    const std::vector<u32> values = o.values.empty() ? test_sweep(0, 255) : o.values;
    std::vector<SweepRun> plan;
    if (!o.starts) {
        SweepRun all = group_run(lanes_of(row), {});
        all.bytes = row.bytes;
        all.strength = row.strength_too;
        for (size_t i = 0; i < values.size(); i++) {
            all.v = static_cast<u8>(values[i]);
            all.pool = o.pools[i % o.pools.size()];
            plan.push_back(all);
        }
        return plan;
    }
    const std::vector<SweepRun> groups = groups_of(row);
    for (u32 pool : o.pools) {
        SweepRun built;
        built.pool = pool;
        built.built = true;
        plan.push_back(built);
        if (test_short_form()) break;
    }
    if (groups.empty()) return plan;
    if (test_short_form()) {
        const size_t n = std::max({values.size(), groups.size(), o.pools.size()});
        for (size_t k = 0; k < n; k++) {
            SweepRun r = groups[k % groups.size()];
            r.v = static_cast<u8>(values[k % values.size()]);
            r.pool = o.pools[k % o.pools.size()];
            plan.push_back(r);
        }
        return plan;
    }
    // Each byte on its own at every value, each value with every pool size (the bytes taking
    // the pool sizes in turn, a byte more than once when there are fewer bytes than sizes);
    // then every value once more in the pairs and all together, the group turning.
    const size_t lanes = lanes_of(row).size(), pools = o.pools.size();
    const size_t multi = groups.size() - lanes;
    for (size_t i = 0; i < values.size(); i++) {
        for (size_t k = 0; k < std::max(lanes, pools); k++) {
            SweepRun r = groups[k % lanes];
            r.v = static_cast<u8>(values[i]);
            r.pool = o.pools[(i + k) % pools];
            plan.push_back(r);
        }
        if (!multi) continue;
        SweepRun r = groups[lanes + i % multi];
        r.v = static_cast<u8>(values[i]);
        r.pool = o.pools[(i + i / multi) % pools];
        plan.push_back(r);
    }
    return plan;
}

SweepOutcome sweep_run(const RobustRow& row, const SweepRun& run, const SweepOpts& o)
{
    SweepOutcome out;
    const std::string at = run_name(row, run);
    FightOpts f;
    f.draw = false;
    f.chars[0] = row.chr;
    if (o.entrance) {
        f.entrance = true;
        f.state = VS_APPEAR; // the fighters wait after their entrances
    }
    if (!fh_start(f)) {
        out.fault = "no main RAM";
        return out;
    }
    vs_sys_work.gauge_lv[0] = row.gauge;
    const std::vector<Filler> fillers = fill_pool(run.pool);
    PlayerWork* p = &pl_work[0];
    if (row.setup) row.setup(p);
    if (!o.pad && !o.entrance)
        cpu_request(0, row.sp, run.strength ? run.v : row.strength, row.kind, row.air,
                    row.air_wait);
    // After the CPU's banks were placed (placing them writes the whole file again).
    if (!run.built)
        for (const auto& [set, no] : row.anims) anim_patch(p, set, no, run.bytes, run.v);
    // Companions made at the round's set-up live as long as their records: not the move's.
    std::vector<const Work*> companions;
    for (int l = 1; l <= 3; l++)
        for (const Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->owner.get() == static_cast<const Work*>(p)) companions.push_back(wk);
    chr_past_clr();
    for (; out.frames < 2000 && !out.ended; out.frames++) {
        if (o.pad) fh_script(0, {to_pad(o.pad(p, out.frames, run.v), p->face)});
        fh_frame();
        const bool in_move =
            o.entrance ? p->routine_no[1] == 0 : p->act == ACT_SPECIAL || p->act == ACT_HYPER;
        out.started = out.started || in_move;
        out.ended = out.started && !in_move && !objects_of(p, companions, o);
    }
    out.past = chr_past_cnt(false);
    out.past_code = chr_past_cnt(true);
    if (out.started && !out.ended) out.fault = at + "the move did not end within 2000 frames";
    if (out.ended && o.after) {
        const std::string wrong = o.after(p);
        if (!wrong.empty()) out.fault = at + wrong;
    }
    for (const Filler& s : fillers)
        if (work_gen[s.wk - work_buff] != s.gen || kept_bytes(s.wk) != s.bytes)
            out.fault = at + "a record of the full pool was written";
    if (out.past_code) out.fault = at + "a routine table was indexed past its end";
    if (run.built && out.past)
        out.fault = at + std::to_string(out.past) + " look-ups fell past their tables";
    return out;
}

SweepReport robust_sweep(const RobustRow& row, const SweepOpts& o)
{
    SweepReport rep;
    for (const SweepRun& run : sweep_plan(row, o)) {
        const SweepOutcome out = sweep_run(row, run, o);
        rep.runs++;
        rep.worst = std::max(rep.worst, out.frames);
        if (out.started) rep.started++;
        rep.past += out.past;
        if (out.past) rep.past_runs++;
        if (!out.fault.empty()) {
            rep.fault = out.fault;
            break;
        }
    }
    return rep;
}

void expect_robust(const RobustRow& row, const SweepOpts& o)
{
    const size_t planned = sweep_plan(row, o).size();
    const SweepReport r = robust_sweep(row, o);
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(r.runs, planned);
    EXPECT_EQ(r.started, o.starts ? planned : 0u) << "the request started it";
    printf("robust: %02X %-28s %u runs, %u started, at most %u frames, %u look-ups past their "
           "tables in %u runs\n",
           row.chr, row.what.c_str(), r.runs, r.started, r.worst, r.past, r.past_runs);
}

} // namespace home
