// The parsers of the host's test-run options: scripted presses, screenshot frames and the
// frame rate.
#include "host/main_sdl.h"
#include "platform/log.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Turns comma-separated option text into lists of presses and frame numbers, and one text into a
// frame rate. Both list parsers run for_each_entry with a callback that uses parse_u32, keep the
// good entries in their given order, and log no more than the first three malformed ones. A null
// list gives an empty result.
struct PressName {
    const char* name;
    u32 bits;
};
constexpr PressName PRESS_NAMES[] = {
    {"switch", PRESS_SWITCH}, {"coin", PRESS_COIN}, {"start", 0x8000}, {"up", 0x2000},
    {"down", 0x1000},         {"left", 0x0800},     {"right", 0x0400}, {"b1", 0x0200},
    {"b2", 0x0100},           {"b3", 0x0080},       {"b4", 0x0040},    {"b5", 0x0020},
    {"b6", 0x0010},
};

// A whole number of 0 to 2^32 - 1 that fills the text.
bool parse_u32(const std::string& s, u32* out)
{
    // Ten digits are enough for 4294967295 and far too few to overflow strtoull, so the range test
    // below can be exact.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    unsigned long long v = strtoull(s.c_str(), nullptr, 10);
    if (v > 0xFFFFFFFFull) return false;
    *out = static_cast<u32>(v);
    return true;
}

template <class F> void for_each_entry(const char* list, F f)
{
    if (!list) return;
    std::string all(list);
    size_t pos = 0;
    // The <= lets a trailing comma yield a last empty entry: "5," gives "5" and "". The callers
    // pass over empty entries silently.
    while (pos <= all.size()) {
        size_t comma = all.find(',', pos);
        if (comma == std::string::npos) comma = all.size();
        f(all.substr(pos, comma - pos));
        pos = comma + 1;
    }
}
} // namespace

std::vector<PressEntry> parse_press(const char* script)
{
    std::vector<PressEntry> out;
    int bad = 0;
    for_each_entry(script, [&](const std::string& e) {
        size_t colon = e.find(':');
        u32 frame;
        if (colon == std::string::npos || !parse_u32(e.substr(0, colon), &frame)) {
            if (!e.empty() && bad++ < 3)
                host_log("ZELT_PRESS: \"%s\" is not frame:name", e.c_str());
            return;
        }
        std::string name = e.substr(colon + 1);
        // "120:start" is stored as frame 120 with bits 0x8000.
        for (const PressName& p : PRESS_NAMES)
            if (name == p.name) out.push_back({frame, p.bits});
    });
    return out;
}

std::vector<u32> parse_shots(const char* list)
{
    std::vector<u32> out;
    int bad = 0;
    for_each_entry(list, [&](const std::string& e) {
        u32 n;
        if (parse_u32(e, &n))
            out.push_back(n);
        else if (!e.empty() && bad++ < 3)
            host_log("ZELT_SHOT: \"%s\" is not a frame number", e.c_str());
    });
    return out;
}

bool parse_frame_rate(const char* text, double* rate)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtod sets errno only on an error, so an old value has to be cleared first.
    errno = 0;
    double v = strtod(text, &end);
    if (errno || end == text || *end || !std::isfinite(v)) return false;
    // Zero is accepted besides 1 to 1000, while 0.5 is refused. On failure *rate is left
    // untouched.
    if (v != 0 && (v < 1 || v > 1000)) return false;
    *rate = v;
    return true;
}
