// The calendar clock: the PC's local time, or a fixed moment in test runs.
#include "platform/clock.h"

#include "platform/env.h"

#include <cstdlib>

namespace {
struct State {
    bool decided;
    bool fixed;
    time_t time;
};
State s_state;

// ZELT_CLOCK as whole seconds; false when it is unset or not a number.
bool fixed_clock(time_t* out)
{
    const char* v = getenv("ZELT_CLOCK");
    if (!v || !*v) return false;
    char* end;
    long long t = strtoll(v, &end, 10);
    if (*end) return false;
    *out = static_cast<time_t>(t);
    return true;
}
} // namespace

void host_clock(struct tm* out)
{
    if (!s_state.decided) {
        s_state.decided = true;
        s_state.fixed = host_test_run() && fixed_clock(&s_state.time);
    }
    if (s_state.fixed) {
        gmtime_r(&s_state.time, out);
        return;
    }
    time_t now = time(nullptr);
    localtime_r(&now, out);
}

void host_clock_reset()
{
    s_state = State{};
}
