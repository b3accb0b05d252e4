/* Preloaded into the program: takes the address range of console main RAM before main runs,
   as another mapping of the process would. */
#include <sys/mman.h>

__attribute__((constructor)) static void take_main_ram(void)
{
    mmap((void*)0x0C000000, 0x2000000, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
         -1, 0);
}
