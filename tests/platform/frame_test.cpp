// The frame hooks: the services' per-frame calls run in the order added, once each, and a
// hook that removes itself while the hooks run is not called again.
#include "platform/frame.h"
#include <gtest/gtest.h>

#include <string>

namespace {
std::string s_calls;

void hook_a()
{
    s_calls += 'a';
}
void hook_b()
{
    s_calls += 'b';
}
void hook_once()
{
    s_calls += 'o';
    host_frame_hook_remove(hook_once);
}

struct FrameHooks : ::testing::Test {
    void SetUp() override
    {
        host_frame_reset();
        s_calls.clear();
    }
    void TearDown() override { host_frame_reset(); }
};
} // namespace

TEST_F(FrameHooks, RunInOrderOnceEachAndGoWhenRemoved)
{
    host_at_frame(hook_b);
    host_at_frame(hook_once);
    host_at_frame(hook_a);
    host_at_frame(hook_b); // there already
    host_at_frame(nullptr);
    host_frame_hooks_run();
    host_frame_hooks_run();
    EXPECT_EQ(s_calls, "boaba");
    host_frame_hook_remove(hook_b);
    host_frame_hooks_run();
    EXPECT_EQ(s_calls, "boabaa");
    host_frame_hooks_clear();
    host_frame_hooks_run();
    EXPECT_EQ(s_calls, "boabaa");
}

TEST_F(FrameHooks, ResetStartsTheCountAgain)
{
    for (int i = 0; i < 3; ++i) host_frame_advance();
    EXPECT_EQ(host_frame(), 3u);
    host_at_frame(hook_a);
    host_frame_reset();
    EXPECT_EQ(host_frame(), 0u);
    host_frame_hooks_run();
    EXPECT_EQ(s_calls, "");
}
