// The log and allocation with its fatal path: what every module of the program stands on.
#pragma once
#include "platform/types.h"

#include <cstddef>

#define ZELT_TITLE "Zorvan vs. Brenix 2"

// One formatted line to the standard error stream, flushed at once.
void host_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void* host_try_malloc(size_t size);
void* host_try_calloc(size_t count, size_t size);
[[noreturn]] void host_out_of_memory(const char* what, unsigned long size);
