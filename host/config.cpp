// Reading and rewriting "zelt.cfg", and the rule for files that live beside the program.
#include "host/config.h"

#include "platform/env.h"
#include "platform/file.h"
#include "platform/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct Entry {
    char key[CONFIG_KEY_MAX + 1];
    char value[CONFIG_VALUE_MAX + 1];
};

struct State {
    Entry entries[CONFIG_MAX_KEYS];
    int count;
};
State s_state;

constexpr size_t LINE_MAX_READ = 1100;
const char* const HEADER =
    "# where each mode's data is (arcade=, dc=), the mode to start in when both are found, "
    "and the settings\n";

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

Entry* find(const char* key)
{
    for (int i = 0; i < s_state.count; ++i)
        if (strcmp(s_state.entries[i].key, key) == 0) return &s_state.entries[i];
    return nullptr;
}

// Reads one physical line (without its LF), keeping no more than its first cap bytes (a
// file of one line of gigabytes must not take as much memory); false at the end of the file.
bool read_line(FILE* f, std::string& line, bool* had_newline, size_t cap = SIZE_MAX)
{
    line.clear();
    int c;
    while ((c = fgetc(f)) != EOF) {
        if (c == '\n') {
            *had_newline = true;
            return true;
        }
        if (line.size() < cap) line.push_back(static_cast<char>(c));
    }
    *had_newline = false;
    return !line.empty();
}
} // namespace

const char* parse_line(const char* line, char* key_out, char* value_out)
{
    if (line[0] == '#') return nullptr;
    const char* eq = strchr(line, '=');
    if (!eq) return nullptr;
    const char* k0 = line;
    const char* k1 = eq;
    while (k0 < k1 && blank(*k0)) ++k0;
    while (k1 > k0 && blank(k1[-1])) --k1;
    const char* v0 = eq + 1;
    const char* v1 = v0;
    while (*v1 && *v1 != '\r' && *v1 != '\n') ++v1;
    while (v0 < v1 && blank(*v0)) ++v0;
    while (v1 > v0 && blank(v1[-1])) --v1;
    if (k1 == k0 || k1 - k0 > CONFIG_KEY_MAX || v1 - v0 > CONFIG_VALUE_MAX) return nullptr;
    memcpy(key_out, k0, k1 - k0);
    key_out[k1 - k0] = 0;
    memcpy(value_out, v0, v1 - v0);
    value_out[v1 - v0] = 0;
    return key_out;
}

void keep(const char* key, const char* value)
{
    if (strlen(key) > CONFIG_KEY_MAX) return;
    Entry* e = find(key);
    if (!e) {
        if (s_state.count >= CONFIG_MAX_KEYS) return;
        e = &s_state.entries[s_state.count++];
        snprintf(e->key, sizeof e->key, "%s", key);
    }
    snprintf(e->value, sizeof e->value, "%s", value);
}

const char* beside_exe(const char* name, char* out, int size)
{
    std::string path = host_beside(name);
    snprintf(out, size, "%s", path.c_str());
    return path.size() < static_cast<size_t>(size) ? out : nullptr;
}

const char* config_path()
{
    static std::string s_path;
    if (host_test_run()) return "zelt.cfg";
    s_path = host_beside("zelt.cfg");
    return s_path.c_str();
}

void config_load()
{
    const char* why = nullptr;
    FILE* f = host_fopen_read(config_path(), &why);
    if (!f) {
        if (errno != ENOENT) host_log("config: %s is not read: %s", config_path(), why);
        return;
    }
    std::string line;
    bool nl;
    char key[CONFIG_KEY_MAX + 1];
    char value[CONFIG_VALUE_MAX + 1];
    while (read_line(f, line, &nl, LINE_MAX_READ + 1)) {
        if (line.size() > LINE_MAX_READ) line.resize(LINE_MAX_READ);
        if (parse_line(line.c_str(), key, value)) keep(key, value);
    }
    fclose(f);
}

const char* config_get(const char* key)
{
    Entry* e = find(key);
    return e && e->value[0] ? e->value : nullptr;
}

void config_clear()
{
    s_state.count = 0;
}

void config_set(const char* key, const char* value)
{
    // A value is one line: anything from a line end on would become lines of its own.
    std::string v(value ? value : "");
    v = v.substr(0, v.find_first_of("\r\n"));
    if (strlen(key) > CONFIG_KEY_MAX || v.size() > CONFIG_VALUE_MAX) return;
    if (!find(key) && s_state.count >= CONFIG_MAX_KEYS) return;
    keep(key, v.c_str());

    std::string out;
    try {
        bool found = false;
        FILE* f = host_fopen_read(config_path());
        if (f) {
            std::string line;
            bool nl;
            char k[CONFIG_KEY_MAX + 1];
            char val[CONFIG_VALUE_MAX + 1];
            while (read_line(f, line, &nl)) {
                std::string head = line.substr(0, LINE_MAX_READ);
                if (parse_line(head.c_str(), k, val) && strcmp(k, key) == 0) {
                    if (found) continue;
                    found = true;
                    out += std::string(key) + " = " + v + "\n";
                    continue;
                }
                out += line;
                out += '\n';
            }
            fclose(f);
        }
        if (out.empty()) out = HEADER;
        if (!found) out += std::string(key) + " = " + v + "\n";
    } catch (const std::bad_alloc&) {
        return; // the file stays as it was
    }

    // Through "zelt.cfg.tmp": a crash or a power cut leaves the old file or the new one,
    // never an empty one.
    if (const char* why = host_write_atomic(config_path(), out.data(), out.size()))
        host_log("config: %s", why);
}
