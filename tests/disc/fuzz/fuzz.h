// Fuzz targets: LLVMFuzzerTestOneInput for libFuzzer (ZELT_FUZZ=ON with clang), or, in the
// ordinary build, the same function run by driver.cpp over seeds and their mutations.
#pragma once
#include "tests/support/fuzz_seeds.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Whether a path taken from a disc or sheet would leave the folder it is written in: one of
// its components (split at any of separators) is empty, "." or "..", or holds '/' or '\'.
// A name that merely starts with dots ("..0ST_READ.BIN") stays inside.
inline bool path_escapes(const std::string& path, const char* separators)
{
    size_t start = 0;
    for (;;) {
        size_t end = path.find_first_of(separators, start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of("/\\") != std::string::npos)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The scratch folder a target writes in ("zelt-fuzz-NAME-XXXXXX"), made at its first call and
// removed when the run ends; in memory where the system has a folder for it, since a run
// writes thousands of files.
inline const std::string& fuzz_scratch(const char* name)
{
    static std::string s_folder;
    if (!s_folder.empty()) return s_folder;
    char folder[96];
    snprintf(folder, sizeof folder, "%s/zelt-fuzz-%s-XXXXXX",
             access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp", name);
    if (!mkdtemp(folder)) abort();
    s_folder = folder;
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(s_folder, ec);
    });
    return s_folder;
}
