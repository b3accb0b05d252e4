// The environment options, the files beside the program and the run's exit status.
#include "platform/env.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Decided at every start by the launcher; read by the builds and the board services.
int host_unlock;
int host_freeplay;
int host_trace_team;
int host_trace_pools;
int host_trace_cpu;
int host_trace_rules;
char host_upload_server[256] = "localhost";

namespace {
int s_exit_code;
char s_refusal[600];

// A whole number of 0 or more, or -1.
long parse_count(const char* s)
{
    if (!s || !*s) return -1;
    char* end = nullptr;
    errno = 0;
    long v = strtol(s, &end, 10);
    if (errno || end == s || *end || v < 0) return -1;
    return v;
}

bool absolute(const char* name)
{
    return name[0] == '/' || name[0] == '\\' || (name[0] && name[1] == ':');
}

const std::string& program_folder()
{
    static std::string s_base;
    static bool s_fetched;
    if (!s_fetched) {
        const char* b = SDL_GetBasePath();
        s_base = b ? b : "";
        s_fetched = true;
    }
    return s_base;
}
} // namespace

void host_set_exit_code(int code)
{
    s_exit_code = code;
}

int host_exit_code()
{
    return s_exit_code;
}

void host_set_refusal(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(s_refusal, sizeof s_refusal, format, ap);
    va_end(ap);
}

void host_clear_refusal()
{
    s_refusal[0] = 0;
}

const char* host_refusal()
{
    return s_refusal;
}

long host_test_frames()
{
    static long s_frames = parse_count(getenv("ZELT_FRAMES"));
    return s_frames;
}

long host_env_long(const char* name, long fallback)
{
    const char* s = getenv(name);
    if (!s || !*s) return fallback;
    char* end = nullptr;
    errno = 0;
    long v = strtol(s, &end, 0);
    if (errno || end == s || *end) return fallback;
    return v;
}

std::string host_beside(const char* name)
{
    if (absolute(name)) return name;
    return program_folder() + name;
}

const char* host_save_path(const char* name)
{
    static std::string s_path;
    // Test runs keep their files in the current folder.
    s_path = host_test_run() ? std::string(name) : host_beside(name);
    return s_path.c_str();
}
