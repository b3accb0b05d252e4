// The display-list record: the record itself is not kept yet; only the quality switches.
#include "graphics/rd.h"

#include <cstring>

namespace {
struct State {
    int half, fast, nofog, nosort;
};
State s_state;
}  // namespace

void rd_begin_frame() {}

void rd_reset()
{
    s_state = State{};
}

void rd_quality(const char* words)
{
    s_state.half = words && strstr(words, "half");
    s_state.fast = words && strstr(words, "fast");
    s_state.nofog = words && strstr(words, "nofog");
    s_state.nosort = words && strstr(words, "nosort");
}
