/* The workload as a reference program: the number of passes comes from standard input
   (one word, 1 when absent), the results go to standard output. Every pass does the same
   work. */
#include "work.inc"

int sys_read(int fd, void* buf, unsigned n);
int sys_write(int fd, const void* buf, unsigned n);

#include "freestanding.inc"

static w_u32 out[OUT_WORDS];
static w_u8 scratch[4096];

int main(void)
{
    w_u32 passes = 1;
    sys_read(0, &passes, 4);
    for (w_u32 i = 0; i < passes; i++) w_work(out, scratch, 2);
    sys_write(1, out, sizeof out);
    return 0;
}
