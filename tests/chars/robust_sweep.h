// The robustness sweep of a character's moves. A row (RobustRow) names a move, the
// animations it plays and the bytes of their frames the moves read; the request's strength is
// one byte more when the row says so. The sweep runs the move with the data as built at each
// pool size, then each byte on its own (it holds the value on every frame of those animations
// while the others keep the data's values) at every value 0-255, each value with every pool
// size (the bytes taking the sizes in turn); then each value once more with a pair of bytes or
// all of them together, the pairs taking the values in turn. Every run must end within 2000
// frames, leave the records that filled the pool untouched and index no routine table past
// its end; the bounded picks count the data look-ups that fell past their tables, and with
// the data as built there must be none.
//
// The short form (test_short_form) runs the data as built at one pool size, then as many runs
// as it takes to reach each of test_sweep's values, each byte, pair and the whole group and
// each pool size once, all three turning together: about as many runs as values.
#pragma once
#include "tests/fixtures/move_cases.h"

#include <functional>
#include <string>
#include <vector>

namespace home {

struct SweepOpts {
    std::vector<u32> pools = {0, 2, 7, 13}; // records left free to work_get
    // false: nothing asks for the move, so it never starts; the row then runs only values,
    // each with the next pool size and every byte set (each such run goes its 2000 frames).
    bool starts = true;
    std::vector<u32> values = {}; // empty: every value (the short form: test_sweep's)
    // The pad in place of the CPU's request: the facing-relative word on frame n of the run
    // (the move's command first); the fighter is not the CPU's.
    std::function<u16(const PlayerWork* p, u32 n, u8 v)> pad = nullptr;
    // The move is the entrance (the fight starts with it, the match waiting for it): it runs
    // while routine byte 1 is 0. Nothing asks for a move.
    bool entrance = false;
    // An object of the fighter that may outlive the move while this holds of it (the data
    // keeps it): the run ends when the move has ended and only such objects are left.
    std::function<bool(const PlayerWork* p, const Work* wk)> stays = nullptr;
    // After a run whose move ended: what the fighter must hold then (a fault, empty none).
    std::function<std::string(const PlayerWork* p)> after = nullptr;
};

// One run of a sweep: the bytes that hold the value (empty for the data as built).
struct SweepRun {
    std::vector<u32> bytes;
    bool strength = false; // the request's strength is the value too
    u8 v = 0;
    u32 pool = 0;
    bool built = false; // the data as built
};
struct SweepOutcome {
    bool started = false, ended = false;
    u32 frames = 0;
    u32 past = 0;      // data look-ups past their tables, as the bounded picks counted them
    u32 past_code = 0; // routine look-ups past their tables
    std::string fault; // empty when none
};
struct SweepReport {
    u32 runs = 0, started = 0, worst = 0;
    u32 past = 0, past_runs = 0; // look-ups past a data table, and the runs that had any
    std::string fault;           // the first failure, empty when none
};

// The runs of a row's sweep.
std::vector<SweepRun> sweep_plan(const RobustRow& row, const SweepOpts& o = {});
// One run: the fight set up, the pool filled, the bytes set, the move asked for and run
// until it and its objects end (at most 2000 frames).
SweepOutcome sweep_run(const RobustRow& row, const SweepRun& run, const SweepOpts& o = {});
// Every run of the plan, stopping at the first failure.
SweepReport robust_sweep(const RobustRow& row, const SweepOpts& o = {});
// The sweep with the checks every row makes (no failure, every run made, each started when
// the move starts), and a line of its figures.
void expect_robust(const RobustRow& row, const SweepOpts& o = {});

} // namespace home
