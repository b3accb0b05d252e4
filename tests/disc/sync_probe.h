// Every fsync of the disc test program is noted (vmu_test.cpp replaces the system's) with the
// name and size of its file at that moment, then done, or fails with EIO while
// g_fail_sync is set.
#pragma once
#include <string>
#include <vector>

struct Synced {
    std::string path;
    long long size;
};
extern std::vector<Synced> g_synced;
extern bool g_fail_sync;
