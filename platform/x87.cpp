#include "platform/x87.h"
#include <cstdint>

namespace {
struct X87Env {
    uint16_t control, pad0, status, pad1, tags, pad2;
    uint32_t ip, cs_op, dp, ds;
};
} // namespace

int x87_used_registers()
{
    X87Env env;
    // fnstenv masks the exceptions; loading the environment back restores the control word.
    asm volatile("fnstenv %0" : "=m"(env));
    asm volatile("fldenv %0" : : "m"(env));
    int used = 0;
    for (int i = 0; i < 8; ++i)
        if (((env.tags >> (2 * i)) & 3) != 3) ++used;
    return used;
}

void x87_reset()
{
    asm volatile("fninit");
}
