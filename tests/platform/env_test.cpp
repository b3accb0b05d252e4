// The environment options: a ZELT_ number is taken only when the whole value is a number.
#include "platform/env.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

TEST(Env, NumbersAreTakenOnlyWhole)
{
    struct Case {
        const char* value; // nullptr: unset
        long want;
    } cases[] = {
        {nullptr, -7},
        {"", -7},
        {"3", 3},
        {"-1", -1},
        {"+12", 12},
        {"0x1F", 31},
        {"010", 8},
        {"  4", 4},
        {"3abc", -7},
        {"4 ", -7},
        {"abc", -7},
        {"0x", -7},
        {"1.5", -7},
        {"-", -7},
        {"99999999999999999999", -7},
        {"2147483648", 2147483648L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("ZELT_ENV_TEST", c.value, 1);
        else
            unsetenv("ZELT_ENV_TEST");
        EXPECT_EQ(host_env_long("ZELT_ENV_TEST", -7), c.want);
    }
    unsetenv("ZELT_ENV_TEST");
}
