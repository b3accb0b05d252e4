/* The build's program record: its entry, its relocation list and its data section. */
#include "game/game.h"

namespace GAME_NS {
/* Console-addressed data that must point at this build's tables: {address, value} pairs
   ended by an address of 0. */
const u32 host_reloc[] = {0, 0};
} /* namespace GAME_NS */

#if GAME_ARCADE
#define PROGRAM_NAME "arc_program"
#else
#define PROGRAM_NAME "dc_program"
#endif
#define SECTION "zelt_" GAME_STR(GAME_NS)

/* Six 32-bit words, laid out by the assembler so that the record is read-only data. The
   build keeps all of its data in one section that holds zero-initialised variables too:
   its zero range is empty and the kept copy restores those. */
asm(".pushsection .rodata\n"
    ".globl " PROGRAM_NAME "\n"
    ".type " PROGRAM_NAME ", @object\n"
    ".p2align 2\n" PROGRAM_NAME ":\n"
    ".long " GAME_SYM("vazir_main") ", " GAME_SYM("reloc") ", __start_" SECTION ", __stop_" SECTION
                                                           ", __stop_" SECTION ", __stop_" SECTION
                                                           "\n"
                                                           ".size " PROGRAM_NAME ", 24\n"
                                                           ".popsection\n");
