// The attract's opening scene and its press-start title on the synthetic disc, driven frame
// by frame as the host does: each frame's game logic and its picture drawn by the software
// renderer, timed. Prints the opening's busiest frame (the most display list entries, with its 40
// scene objects and the camera object up; the set-up frame, which also fills the renderer's
// texture cache, is left out) and the title's frames, in ms and as a share of the 16.683 ms
// frame: the median of five plays of each frame.
#include "game/system.h"
#include "game/work.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using home::Sys;
using Clock = std::chrono::steady_clock;
constexpr double FRAME_MS = 16.683;
constexpr int PLAYS = 5;
constexpr int TITLE_FRAMES = 300;

struct Timed {
    double logic = 0, draw = 0; // ms
    int objects = 0;            // on the screen list when the frame was drawn
    int entries = 0;            // in the frame's display list
};

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One frame with the pads' words: its logic, then its display list drawn into frame.
Timed timed_frame(u32 pad, std::vector<u32>& frame)
{
    Timed t;
    const auto t0 = Clock::now();
    double at_look = 0;
    fd_frame(pad, 0, [&](const RdFrame& fr) {
        at_look = ms_since(t0);
        for (const RdList& l : fr.lists) t.entries += l.count;
        const auto d0 = Clock::now();
        rd_end_frame(frame.data(), 640);
        t.draw = ms_since(d0);
    });
    t.logic = at_look;
    t.objects = home::work_cnt[11];
    return t;
}

// From power-on to the first frame of the opening (attract mode 2).
bool to_opening(const std::string& disc)
{
    if (fd_start(disc) != 1 || home::fd_attract_still() != 1) return false;
    fd_frame(0x8000);
    for (int i = 0; i < 4000 && Sys->mode != 2; i++) fd_frame();
    return Sys->mode == 2;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* what, double logic, double draw)
{
    printf("%-34s logic %7.3f ms  drawn %7.3f ms  together %7.3f ms  %5.1f %% of %.3f ms\n", what,
           logic, draw, logic + draw, 100.0 * (logic + draw) / FRAME_MS, FRAME_MS);
}
} // namespace

int main()
{
    TempDir d;
    std::string err;
    if (!make_fixture_disc(d.file("disc"), {}, &err)) {
        fprintf(stderr, "bench_attract_frame: %s\n", err.c_str());
        return 1;
    }
    std::vector<u32> frame(640 * 480);
    // The stub host names each stub at its first call of every play: not wanted here.
    fflush(stderr);
    const int err_fd = dup(2);
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, 2);
    // plays[p][f]: frame f of the opening (then of the title) in play p.
    std::vector<std::vector<Timed>> opening(PLAYS), title(PLAYS);
    for (int p = 0; p < PLAYS; p++) {
        if (p) fd_restart();
        if (!to_opening(d.file("disc"))) {
            if (err_fd >= 0) dup2(err_fd, 2);
            fprintf(stderr, "bench_attract_frame: the attract did not reach the opening\n");
            return 1;
        }
        while (Sys->mode == 2 && opening[p].size() < 2000)
            opening[p].push_back(timed_frame(0, frame));
        for (int f = 0; f < TITLE_FRAMES; f++) title[p].push_back(timed_frame(0, frame));
    }
    fd_stop();
    if (err_fd >= 0) dup2(err_fd, 2);

    const size_t n = opening[0].size();
    size_t busiest = 1;
    for (size_t f = 1; f < n; f++)
        if (opening[0][f].entries > opening[0][busiest].entries) busiest = f;
    auto med = [](const std::vector<std::vector<Timed>>& plays, size_t f, bool draw) {
        std::vector<double> v;
        for (const auto& p : plays)
            if (f < p.size()) v.push_back(draw ? p[f].draw : p[f].logic);
        return median(v);
    };
    printf("opening: %zu frames; the busiest is frame %zu: %d objects on the screen list, %d "
           "display list entries\n",
           n, busiest + 1, opening[0][busiest].objects, opening[0][busiest].entries);
    print("opening, busiest frame", med(opening, busiest, false), med(opening, busiest, true));
    double worst = 0;
    size_t worst_f = 1;
    for (size_t f = 1; f < n; f++) {
        const double t = med(opening, f, false) + med(opening, f, true);
        if (t > worst) worst = t, worst_f = f;
    }
    print(("opening, slowest frame (" + std::to_string(worst_f + 1) + ")").c_str(),
          med(opening, worst_f, false), med(opening, worst_f, true));
    double logic = 0, draw = 0, tworst = 0;
    for (size_t f = 0; f < TITLE_FRAMES; f++) {
        logic += med(title, f, false);
        draw += med(title, f, true);
        tworst = std::max(tworst, med(title, f, false) + med(title, f, true));
    }
    print("title, mean of its first 300 frames", logic / TITLE_FRAMES, draw / TITLE_FRAMES);
    printf("title, slowest frame: %.3f ms, %.1f %% of %.3f ms\n", tworst, 100.0 * tworst / FRAME_MS,
           FRAME_MS);
    return 0;
}
