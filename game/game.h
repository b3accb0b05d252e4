/* What every file of the game code shares: the build's namespace, the mark that puts a
   file-level variable into the build's own data section, and the console's libraries. */
#pragma once
#include "board/board.h"
#include "dc/dc_gd.h"
#include "dc/dc_shinobi.h"
#include "graphics/nl_fog.h"
#include "graphics/nl_lz.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_strip.h"
#include "graphics/nl_tex.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"
#include "platform/cptr.h"
#include "platform/types.h"
#include "sound/dc_adx.h"
#include "sound/snd.h"

#define GAME_STR2(x) #x
#define GAME_STR(x) GAME_STR2(x)
/* The build's own names for what the linker and the program record must find. */
#define GAME_SYM(name) "zelt_" GAME_STR(GAME_NS) "_" name
/* Every file-level variable of the game code: kept at start, copied back by a restart. */
#define GAME_VAR __attribute__((section("zelt_" GAME_STR(GAME_NS))))

/* A console address as a pointer to T. */
#define CADDR(T, a) (reinterpret_cast<T*>(static_cast<uintptr_t>(a)))

namespace GAME_NS {
void vazir_main() __asm__(GAME_SYM("vazir_main"));
extern const u32 host_reloc[] __asm__(GAME_SYM("reloc"));

/* Integer division as the console's code relied on it: a zero divisor gives 0. */
inline s32 game_div(s32 a, s32 b)
{
    if (b == 0) return 0;
    if (b == -1) return (s32)(0u - (u32)a); /* wraps for INT32_MIN as the console did */
    return a / b;
}
inline s32 game_mod(s32 a, s32 b)
{
    return b == 0 || b == -1 ? 0 : a % b;
}

/* Debug-build checks of the callers' promises (a placement mode, a freed record). */
#ifndef NDEBUG
[[noreturn]] void game_assert_fail(const char* what, const char* file, int line);
#define GAME_ASSERT(c) ((c) ? (void)0 : game_assert_fail(#c, __FILE__, __LINE__))
#else
#define GAME_ASSERT(c) ((void)0)
#endif
} /* namespace GAME_NS */
