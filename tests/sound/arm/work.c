/* The workload on the sound CPU: results at 0x10000, scratch at 0x11000. */
#include "work.inc"

void* memcpy(void* d, const void* s, unsigned n)
{
    unsigned char* dd = (unsigned char*)d;
    const unsigned char* ss = (const unsigned char*)s;
    while (n--) *dd++ = *ss++;
    return d;
}

void* memset(void* d, int c, unsigned n)
{
    unsigned char* dd = (unsigned char*)d;
    while (n--) *dd++ = (unsigned char)c;
    return d;
}

int main(void)
{
    volatile w_u32* rounds = (volatile w_u32*)0xFFFC;
    w_work((w_u32*)0x10000, (w_u8*)0x11000, (int)*rounds);
    return 0;
}
