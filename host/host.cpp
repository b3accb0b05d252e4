// The log, allocation with its fatal path, and the environment options.
#include "host/host.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

u32 host_fills;
// Decided at every start by the launcher; read by the builds and the board services.
int host_unlock;
int host_freeplay;

namespace {
int s_exit_code;
}

void host_set_exit_code(int code)
{
    s_exit_code = code;
}

int host_exit_code()
{
    return s_exit_code;
}

void host_log(const char* fmt, ...)
{
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    fprintf(stderr, "%s\n", line);
    fflush(stderr);
}

void* host_try_malloc(size_t size)
{
    return malloc(size ? size : 1);
}

void* host_try_calloc(size_t count, size_t size)
{
    return calloc(count ? count : 1, size ? size : 1);
}

void host_out_of_memory(const char* what, unsigned long size)
{
    char msg[200];
    snprintf(msg, sizeof msg, "Out of memory: %s of %lu bytes failed.", what, size);
    host_log("stopped: %s", msg);
    if (!host_test_run()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ZELT_TITLE, msg, nullptr);
    exit(1);
}

namespace {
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
} // namespace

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
    if (errno || end == s) return fallback;
    return v;
}
