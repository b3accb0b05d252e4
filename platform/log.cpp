// The log, and allocation with its fatal path.
#include "platform/log.h"

#include "platform/env.h"

#include <SDL3/SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Formats into a fixed 2048-byte line, so longer text is cut, and flushes so that the line is out
// before a crash or exit.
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
    // Zero bytes become one, so that null means failure only.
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
    // Test runs skip the box, which would wait for a click.
    if (!host_test_run()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ZELT_TITLE, msg, nullptr);
    exit(1);
}
