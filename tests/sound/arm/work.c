/* The workload on the sound CPU: results at 0x10000, scratch at 0x11000. */
#include "work.inc"

#include "freestanding.inc"

int main(void)
{
    volatile w_u32* rounds = (volatile w_u32*)0xFFFC;
    w_work((w_u32*)0x10000, (w_u8*)0x11000, (int)*rounds);
    return 0;
}
