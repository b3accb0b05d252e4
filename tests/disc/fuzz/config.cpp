// The configuration file "zelt.cfg": its line parser on every line of the input, then the
// input read as the file and a setting written into it and read back. The file lies in a
// scratch folder that is the run's working folder (a test run keeps "zelt.cfg" there).
#include "host/config.h"
#include "platform/env.h"
#include "tests/disc/fuzz/fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// What reaches the disk does not matter to a run.
extern "C" int fsync(int)
{
    return 0;
}

namespace {
void enter_scratch()
{
    static bool s_in = false;
    if (s_in) return;
    s_in = true;
    if (chdir(fuzz_scratch("config").c_str()) != 0) abort();
    setenv("ZELT_FRAMES", "0", 1);
    if (!host_test_run() || strcmp(config_path(), "zelt.cfg") != 0) abort();
}

void write_config(const uint8_t* data, size_t size)
{
    FILE* f = fopen("zelt.cfg", "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enter_scratch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        char key[CONFIG_KEY_MAX + 1], value[CONFIG_VALUE_MAX + 1];
        if (parse_line(line.c_str(), key, value)) {
            const size_t k = strlen(key), v = strlen(value);
            if (k == 0 || k > CONFIG_KEY_MAX || v > CONFIG_VALUE_MAX || strchr(key, '=') ||
                strchr(value, '\n'))
                abort();
        }
        at = end + 1;
    }
    write_config(data, size);
    config_clear();
    config_load();
    const char* was = config_get("fuzzed");
    const std::string before = was ? was : "";
    // A setting written into any file reads back, unless the table was full without it.
    config_set("fuzzed", "yes");
    config_clear();
    config_load();
    const char* now = config_get("fuzzed");
    if (!(now && strcmp(now, "yes") == 0) && before != (now ? now : "")) abort();
    config_clear();
    return 0;
}

std::vector<std::string> fuzz_seeds()
{
    return {
        "# where each mode's data is\narcade = roms/tavok\ndc = disc\nmode = dc\n",
        "scale = integer\nwindow = 1280x960\nfullscreen = yes\r\nrenderer=soft\n  aa = 4  \n",
        "k = " + std::string(1100, 'v') + "\nscale = aspect\nfuzzed = no\nfuzzed = again",
        "=x\n==\nkey\n#fuzzed = yes\n\n\n",
    };
}
