// Restart of a build in the same process. The builds keep their mutable state in one
// section each, copied at start and copied back here; the console-library modules keep
// theirs in file-level records that their own resets return to the start state.
#include "host/restart.h"

#include "dc/dc_gd.h"
#include "dc/dc_shinobi.h"
#include "dc/dc_vmu.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "platform/log.h"
#include "sound/aica.h"
#include "sound/snd.h"
#include "vazir/nl_am.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"

#include <cstdlib>
#include <cstring>

namespace {
// The console-library modules, returned to their start state by a restart. The board's
// own reset comes first: the others may still be asked about the stopped board.
void (*const s_module_resets[])() = {
    board_reset,      // 0
    gd_reset,         // 1
    rd_reset,         // 2
    snd_reset,        // 3
    rd_soft_reset,    // 4
    nl_sys_reset,     // 5
    aica_reset,       // 6
    vazir_rom_reset,  // 7
    nla_reset,        // 8
    dc_sys_reset,     // 9
    vmu_reset,        // 10
    vazir_cart_reset, // 11
};

struct Kept {
    const GameProgram* program; // null: the host's own span
    u8* copy;
};

struct State {
    Kept kept[KEEP_MAX];
    int count;
};
State s_state;

u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}

bool already_kept(const GameProgram* program)
{
    for (int i = 0; i < s_state.count; ++i)
        if (s_state.kept[i].program == program) return true;
    return false;
}

void keep_span(const GameProgram* program)
{
    if (already_kept(program)) return;
    u8* copy = nullptr;
    size_t size = program ? program->data_end - program->data_first : 0;
    if (program) copy = static_cast<u8*>(host_try_malloc(size));
    if (s_state.count >= KEEP_MAX || (program && !copy)) {
        free(copy);
        host_log("could not keep a program's data: it cannot be restarted");
        return;
    }
    if (program) memcpy(copy, at(program->data_first), size);
    s_state.kept[s_state.count++] = {program, copy};
}
} // namespace

void host_keep_start()
{
    keep_span(nullptr);
}

void host_keep_program(const GameProgram* program)
{
    keep_span(program);
}

void host_stop_board()
{
    board_stop();
    vazir_rom_close();
    nl_tex_free_all();
    rd_soft_stop();
    snd_free();
}

namespace {
void restore(const Kept& k)
{
    const GameProgram* p = k.program;
    memcpy(at(p->data_first), k.copy, p->data_end - p->data_first);
    memset(at(p->zero_first), 0, p->zero_end - p->zero_first);
}
} // namespace

void host_restart()
{
    host_stop_board();
    for (int i = 0; i < s_state.count; ++i) {
        const Kept& k = s_state.kept[i];
        if (!k.program) {
            for (auto reset : s_module_resets) reset();
            continue;
        }
        restore(k);
    }
}

void host_restore_program(const GameProgram* program)
{
    for (int i = 0; i < s_state.count; ++i)
        if (s_state.kept[i].program == program) restore(s_state.kept[i]);
}

int host_kept_count()
{
    return s_state.count;
}

void host_keep_trim(int count)
{
    while (s_state.count > count && s_state.count > 0) {
        Kept& k = s_state.kept[--s_state.count];
        free(k.copy);
        k = Kept{};
    }
}
