// The object pool: taking and returning records, the reserve, placement and the buckets.
#include "game/work.h"

#include <gtest/gtest.h>

namespace home {
namespace {
struct Pool : ::testing::Test {
    void SetUp() override { work_buff_init(); }
};

TEST_F(Pool, ReserveKeepsTenForDirectCallers)
{
    for (int i = 0; i < 246; i++) ASSERT_NE(work_get(nullptr, 5, 1), nullptr) << i;
    EXPECT_EQ(work_get(nullptr, 5, 1), nullptr);
    for (int i = 0; i < 10; i++) ASSERT_NE(work_get2(nullptr, 13, 0), nullptr) << i;
    EXPECT_EQ(work_get2(nullptr, 13, 0), nullptr);
    EXPECT_EQ(work_rest_cnt, -10);
}
} // namespace
} // namespace home
