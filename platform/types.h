// Fixed-width integer names shared by the game code and the host. <initializer_list> too: a
// loop over a braced list of values is an idiom of the game code's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

typedef uint8_t u8;
typedef int8_t s8;
typedef uint16_t u16;
typedef int16_t s16;
typedef uint32_t u32;
typedef int32_t s32;
typedef uint64_t u64;
typedef int64_t s64;
typedef float f32;
