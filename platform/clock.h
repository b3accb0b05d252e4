// The calendar clock every service reads.
#pragma once
#include <ctime>

// The current calendar time: the local time, or in a test run the fixed moment ZELT_CLOCK
// gives (seconds since 1970 UTC), in UTC.
void host_clock(struct tm* out);
// Decides on the next call again whether ZELT_CLOCK fixes the clock (restart).
void host_clock_reset();
