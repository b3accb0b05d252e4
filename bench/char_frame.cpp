// A fight logic frame with six copies of a character in its busiest move (the rows of
// tests/fixtures/busiest_moves.cpp, which say what each move puts on screen and why it is the
// character's busiest).
//
// Prints one table of the 59 characters in number order: the time of a fight logic frame (the
// fight harness's: the object lists and the hit check, no drawing, on one core) and its share
// of the 16.683 ms frame, with no fighter struck or thrown, so that the six copies' hits on
// each other do not take them out of the move and the row times the move, not their damage
// (but for the moves that need their hits: a grab, a drag);
// then the worst fight frame, the six heaviest rows of the table as two
// teams of three, all in their busiest moves at once in one fight, against the 0.5 ms target:
// once as it plays, the hits landing, and once with no fighter struck or thrown, where the team
// that strikes first no longer keeps the other out of its moves.
#include "game/work.h"
#include "tests/fixtures/busiest_moves.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace home {
namespace {
void BM_CharFrame(benchmark::State& state)
{
    const BusyFight f = busy_six(busiest_moves[state.range(0)]);
    if (!busy_start(f)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) busy_frame(f, true);
}
BENCHMARK(BM_CharFrame)->DenseRange(0, BUSIEST_ROWS - 1)->Unit(benchmark::kMicrosecond);

constexpr int FRAMES = 20000;

struct Timed {
    double ms = 0;
    int objs = 0;                      /* the most objects on lists 1-4 at once */
    int beam = 0;                      /* the most beam records on list 1 at once */
    std::array<int, PL_MAX> in_move{}; /* frames each slot's fighter spent in its row's move */
};

Timed timed(const BusyFight& f, bool shielded = false)
{
    Timed t;
    if (!busy_start(f)) return t;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) {
        busy_frame(f, shielded);
        for (const PlayerWork& p : pl_work) t.in_move[p.slot] += busy_in_move(*f[p.slot], p);
        if ((i & 15) == 0) {
            int n = 0;
            for (int l = 1; l <= 4; l++) n += work_cnt[l];
            t.objs = std::max(t.objs, n);
            int k = 0;
            for (const Work* wk = work_top[1]; wk; wk = wk->next) k += wk->obj_id == 0x0001;
            t.beam = std::max(t.beam, k);
        }
    }
    t.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        FRAMES;
    return t;
}

constexpr double FRAME_MS = 16.683;
constexpr double TARGET_MS = 0.5;

// One line of the table: the character, its time, the objects and the move.
void print_row(const BusiestMove& h, const Timed& t)
{
    char beams[16] = "";
    if (t.beam) snprintf(beams, sizeof beams, "%d", t.beam);
    const int least = *std::min_element(t.in_move.begin(), t.in_move.end());
    printf("  %02X  %8.4f  %7.3f  %5d  %5s  %5.1f%c %s\n", h.chr, t.ms, t.ms / FRAME_MS * 100.0,
           t.objs, beams, least * 100.0 / FRAMES, h.hits_needed ? '*' : ' ', h.name);
}

void print_head()
{
    printf("  ch  ms/frame  %% frame  objs   beam  %% move  busiest move, six copies at once\n");
}
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    using namespace home;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr size_t ROWS = BUSIEST_ROWS;
    std::vector<Timed> times(ROWS);
    printf("\nA fight logic frame (the object lists and the hit check, no drawing) with six "
           "copies of a character in its busiest move, none struck or thrown, on one core; %% of "
           "the %.3f ms frame, "
           "target %.1f ms; objs: the most objects on lists 1-4, beam: the most beam records, %% "
           "move: the least share of the frames one of the six spent in its move (the named "
           "special or hyper, in a phase of it that its row counts: a move that may miss counts "
           "only the phases after its hit; *: the copies struck, the move needing its hits)\n",
           FRAME_MS, TARGET_MS);
    print_head();
    for (size_t i = 0; i < ROWS; i++) {
        times[i] = timed(busy_six(busiest_moves[i]), true);
        print_row(busiest_moves[i], times[i]);
    }

    // The worst fight frame: the six heaviest rows, two teams of three, all in their busiest
    // moves at once (the heaviest, third and fifth on side 0; the second, fourth and sixth on
    // side 1).
    std::vector<size_t> order(ROWS);
    for (size_t i = 0; i < ROWS; i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return times[a].ms > times[b].ms; });
    BusyFight worst;
    for (int r = 0; r < PL_MAX; r++) worst[(r & 1) + (r >> 1) * 2] = &busiest_moves[order[r]];
    printf("\nThe worst fight frame: side 0");
    for (int s = 0; s < PL_MAX; s += 2) printf(" %02X", worst[s]->chr);
    printf(", side 1");
    for (int s = 1; s < PL_MAX; s += 2) printf(" %02X", worst[s]->chr);
    printf(", each starting its busiest move again as soon as it ends\n");
    for (const bool shielded : {false, true}) {
        const Timed t = timed(worst, shielded);
        printf("  %s (up to %d objects of lists 1-4): %.4f ms a fight logic frame on one core, "
               "%.3f %% of %.3f ms, target %.1f ms: %s\n",
               shielded ? "no fighter struck or thrown, so that all six stay in their moves"
                        : "as it plays, the hits landing",
               t.objs, t.ms, t.ms / FRAME_MS * 100.0, FRAME_MS, TARGET_MS,
               t.ms <= TARGET_MS ? "met" : "NOT MET");
        printf("    frames each fighter spent in its move, of %d:", FRAMES);
        for (int s = 0; s < PL_MAX; s++) printf(" %02X %d", worst[s]->chr, t.in_move[s]);
        printf("\n");
    }
    return 0;
}
