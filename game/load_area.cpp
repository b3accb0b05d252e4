/* The areas of main RAM that the home build reads its disc files to: what a read that starts
   at an address may fill. */
#include "game/data_block.h"

namespace GAME_NS {
/* The areas of main RAM that files are read to, by start. A read that starts in an area may
   fill it to its end; an area inside another (a face place in a data slot, a win picture
   in the texture area) bounds what starts in it. */
static const LoadArea load_area_tbl[] = {
    {0x0C420000, 0x0C570000},                           /* data slot 0 */
    {0x0C568000, 0x0C570000},                           /* its face picture */
    {0x0C570000, 0x0C6C0000},                           /* data slot 2 */
    {0x0C6B8000, 0x0C6C0000}, {0x0C6C0000, 0x0C810000}, /* data slot 4 */
    {0x0C7D8000, 0x0C7E0000}, /* face pictures while the select pictures are in slots 1-5 */
    {0x0C7E0000, 0x0C7E8000}, {0x0C7E8000, 0x0C7F0000},
    {0x0C7F0000, 0x0C7F8000}, {0x0C7F8000, 0x0C800000},
    {0x0C800000, 0x0C808000}, {0x0C808000, 0x0C810000},
    {0x0C810000, 0x0C960000},                           /* data slot 1 */
    {0x0C958000, 0x0C960000}, {0x0C960000, 0x0CAB0000}, /* data slot 3 */
    {0x0CAA8000, 0x0CAB0000}, {0x0CAB0000, 0x0CC00000}, /* data slot 5 */
    {0x0CBC8000, 0x0CBD0000}, /* face pictures while the select pictures are in slots 0-4 */
    {0x0CBD0000, 0x0CBD8000}, {0x0CBD8000, 0x0CBE0000},
    {0x0CBE0000, 0x0CBE8000}, {0x0CBE8000, 0x0CBF0000},
    {0x0CBF0000, 0x0CBF8000}, {0x0CBF8000, 0x0CC00000},
    {0x0CC00000, 0x0CE00000}, /* screen textures, voice packs, the queued screen files */
    {0x0CDD0000, 0x0CDE0000}, /* the three win pictures */
    {0x0CDE0000, 0x0CDF0000}, {0x0CDF0000, 0x0CE00000},
    {0x0CE00000, 0x0CE08000}, /* the files read at start-up: DM04TEX.BIN */
    {0x0CE08000, 0x0CE0A000}, /* DM04POL.BIN */
    {0x0CE0A000, 0x0CE1D000}, /* FONT.BIN */
    {0x0CE1D000, 0x0CE1E000}, /* DEBUG.BIN */
    {0x0CE1E000, 0x0CE2EA00}, /* VS4.BIN */
    {0x0CE2EA00, 0x0CE30000}, /* ERR_MES.BIN */
    {0x0CE30000, 0x0CE38000}, /* the players' sprite sets */
    {0x0CE38000, 0x0CE40000}, {0x0CE40000, 0x0CE48000},
    {0x0CE48000, 0x0CE50000}, {0x0CE50000, 0x0CE58000},
    {0x0CE58000, 0x0CE60000}, {0x0CE60000, 0x0CE80000}, /* unpacked pictures */
    {0x0CE80000, 0x0CED0000},                           /* screen models */
    {0x0CEA0000, 0x0CED0000},                           /* stage models */
    {0x0CED0000, 0x0CF00000},                           /* effect models */
};

/* The glyph files, each read whole to its place. Their areas reach past the data slots they
   share memory with (the lobby loads no fighter), so they bound only a read that starts at
   their start: a read inside a data slot keeps the slot's own end. */
static const LoadArea glyph_area_tbl[] = {
    {0x0C4C8000, 0x0C598000}, /* S18RM04.BIN */
    {0x0C598000, 0x0C678000}, /* S20RM04.BIN */
};

u32 load_area_end(u32 adrs)
{
    for (const LoadArea& a : glyph_area_tbl)
        if (a.start == adrs) return a.end;
    return load_area_in(load_area_tbl, sizeof load_area_tbl / sizeof load_area_tbl[0], adrs);
}
} /* namespace GAME_NS */
