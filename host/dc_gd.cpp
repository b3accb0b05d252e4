// The disc file system: only its root and its shutdown so far.
#include "host/dc_gd.h"

#include <cstdio>

namespace {
struct State {
    char root[1024];
};
State s_state;
}  // namespace

void gd_set_root(const char* folder)
{
    snprintf(s_state.root, sizeof s_state.root, "%s", folder);
}

void gdFsFinish() {}

void gd_reset()
{
    s_state = State{};
}
