// Reading and rewriting "zelt.cfg", and the rule for files that live beside the program.
#include "host/config.h"

#include "host/input_sdl.h"
#include "platform/env.h"
#include "platform/file.h"
#include "platform/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {
struct Entry {
    char key[CONFIG_KEY_MAX + 1];
    char value[CONFIG_VALUE_MAX + 1];
};

struct State {
    Entry entries[CONFIG_MAX_KEYS];
    int count;
    std::string warnings;         // those of the last load, a line each
    std::set<std::string> logged; // every warning logged so far, logged once
};
State s_state;

// What a setting takes: one of its words, a whole number in a range (or one of its words),
// a window size, the software renderer's words joined by '+', or any text (a folder, or a
// host name, which its user checks). The controls' keys are checked by the input's parser.
enum class Takes { ANY, WORD, NUMBER, SIZE, WORDS };
struct Setting {
    const char* key;
    Takes takes;
    const char* words; // blank-separated
    int low, high;     // NUMBER
};
constexpr Setting SETTINGS[] = {
    {"arcade", Takes::ANY, "", 0, 0},
    {"dc", Takes::ANY, "", 0, 0},
    {"mode", Takes::WORD, "arcade dc", 0, 0},
    {"unlock", Takes::WORD, "all off", 0, 0},
    {"freeplay", Takes::WORD, "on off", 0, 0},
    {"upload_server", Takes::ANY, "", 0, 0},
    {"window", Takes::SIZE, "", 0, 0},
    {"fullscreen", Takes::WORD, "yes no", 0, 0},
    {"scale", Takes::WORD, "aspect integer stretch", 0, 0},
    {"renderer", Takes::WORD, "gpu soft", 0, 0},
    {"render", Takes::WORDS, "exact fast half nofog nosort", 0, 0},
    {"resolution", Takes::NUMBER, "auto", 1, 12},
    {"aa", Takes::NUMBER, "", 1, 4},
    {"sprites", Takes::WORD, "sharp smooth pixel arcade", 0, 0},
};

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

// The blank-separated words as "a, b or c".
std::string word_list(const char* words)
{
    std::string out;
    const char* p = words;
    while (*p) {
        size_t n = strcspn(p, " ");
        if (!out.empty()) out += p[n] ? ", " : " or ";
        out.append(p, n);
        p += n;
        if (*p) ++p;
    }
    return out;
}

bool has_word(const char* words, const std::string& word)
{
    std::string list = std::string(" ") + words + " ";
    return !word.empty() && list.find(" " + word + " ") != std::string::npos;
}

bool whole_number(const char* v, int low, int high)
{
    size_t n = strlen(v);
    if (n == 0 || n > 6 || strspn(v, "0123456789") != n) return false;
    long x = atol(v);
    return x >= low && x <= high;
}

const Setting* setting_of(const char* key)
{
    for (const Setting& s : SETTINGS)
        if (strcmp(s.key, key) == 0) return &s;
    return nullptr;
}

bool binding_key(const char* key)
{
    if ((strncmp(key, "p1 ", 3) != 0 && strncmp(key, "p2 ", 3) != 0)) return false;
    for (int a = 0; a < INPUT_ACTIONS; ++a)
        if (strcmp(key + 3, input_action_name(a)) == 0) return true;
    return false;
}

// What the setting takes, when value is not one of those values; empty when it is.
std::string refusal(const char* key, const char* value)
{
    if (!value[0]) return ""; // an empty value stands for an absent one
    if (binding_key(key)) {
        Binding b[INPUT_SLOTS];
        char refused[80];
        input_parse(value, b, refused, sizeof refused);
        if (!refused[0]) return "";
        return std::string("\"") + refused +
               "\" is not a control: it takes key:NAME and pad:NAME entries (as the F1 menu "
               "writes them) separated by \", \", or none";
    }
    const Setting* s = setting_of(key);
    if (!s) {
        std::string known;
        for (const Setting& k : SETTINGS) known += std::string(known.empty() ? "" : ", ") + k.key;
        return std::string(key) + " is not a key this program knows; it knows " + known +
               ", and p1 or p2 with up, down, left, right, b1 to b6, start or coin";
    }
    switch (s->takes) {
    case Takes::ANY:
        return "";
    case Takes::WORD:
        if (has_word(s->words, value)) return "";
        return std::string(key) + " takes " + word_list(s->words);
    case Takes::NUMBER: {
        if (has_word(s->words, value) || whole_number(value, s->low, s->high)) return "";
        std::string r = std::string(key) + " takes ";
        if (s->words[0]) r += word_list(s->words) + " or ";
        return r + "a whole number from " + std::to_string(s->low) + " to " +
               std::to_string(s->high);
    }
    case Takes::SIZE: {
        const char* x = strchr(value, 'x');
        if (x && x != value && whole_number(std::string(value, x).c_str(), 1, 999999) &&
            whole_number(x + 1, 1, 999999))
            return "";
        return std::string(key) + " takes a width and a height, e.g. 1280x960";
    }
    case Takes::WORDS: {
        std::string v(value), word;
        bool ok = true;
        for (size_t at = 0; at <= v.size();) {
            size_t end = v.find_first_of("+, ", at);
            if (end == std::string::npos) end = v.size();
            word = v.substr(at, end - at);
            if (!word.empty() && !has_word(s->words, word)) ok = false;
            at = end + 1;
        }
        if (ok) return "";
        return std::string(key) + " takes " + word_list(s->words) + ", joined by +";
    }
    }
    return "";
}

// Notes a warning of this load and logs it, once in the program's run.
void warn(int line_no, const std::string& line, const std::string& why)
{
    std::string shown = line.substr(0, 60);
    shown = shown.substr(0, shown.find('\r'));
    if (line.size() > 60) shown += "...";
    std::string w = "zelt.cfg line " + std::to_string(line_no) + ", \"" + shown + "\": " + why;
    // The file is the user's: bytes that are no text reach neither the log nor the screen.
    for (char& c : w)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = c == '\t' ? ' ' : '?';
    s_state.warnings += w + "\n";
    if (s_state.logged.insert(w).second) host_log("config: %s", w.c_str());
}

bool blank_line(const std::string& line)
{
    for (char c : line)
        if (!blank(c) && c != '\r') return false;
    return true;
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
    s_state.warnings.clear();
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
    for (int line_no = 1; read_line(f, line, &nl, LINE_MAX_READ + 1); ++line_no) {
        if (line.size() > LINE_MAX_READ) line.resize(LINE_MAX_READ);
        if (parse_line(line.c_str(), key, value)) {
            keep(key, value);
            std::string why = refusal(key, value);
            if (!why.empty()) warn(line_no, line, why);
        } else if (line[0] != '#' && !blank_line(line)) {
            warn(line_no, line,
                 strchr(line.c_str(), '=')
                     ? "its key or its value is longer than this program takes, and it is skipped"
                     : "it is not a key = value line, and it is skipped");
        }
    }
    fclose(f);
}

const char* config_warnings()
{
    return s_state.warnings.c_str();
}

const char* config_get(const char* key)
{
    Entry* e = find(key);
    return e && e->value[0] ? e->value : nullptr;
}

void config_clear()
{
    s_state.count = 0;
    s_state.warnings.clear();
    s_state.logged.clear();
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
