/* The places of main RAM that the arcade build reads its cartridge files to: what a read
   that starts at an address may fill. */
#include "game/data_block.h"

namespace GAME_NS {
static const LoadArea load_area_tbl[] = {
    {0x0C420000, 0x0C568000}, /* data slot 0, with its unpacked animation block */
    {0x0C568000, 0x0C570000}, /* its face pictures */
    {0x0C570000, 0x0C6B8000}, {0x0C6B8000, 0x0C6C0000}, /* slot 2 */
    {0x0C6C0000, 0x0C808000}, {0x0C808000, 0x0C810000}, /* slot 4 */
    {0x0C810000, 0x0C958000}, {0x0C958000, 0x0C960000}, /* slot 1 */
    {0x0C960000, 0x0CAA8000}, {0x0CAA8000, 0x0CAB0000}, /* slot 3 */
    {0x0CAB0000, 0x0CBF8000}, {0x0CBF8000, 0x0CC00000}, /* slot 5 */
    {0x0CC00000, 0x0CE00000}, /* the sound driver, packed pictures, a common pack */
    {0x0CE00000, 0x0CE08000}, /* the common textures and models read at start-up */
    {0x0CE08000, 0x0CE0A000}, {0x0CE0A000, 0x0CE1D000}, /* the font's textures */
    {0x0CE1D000, 0x0CE20000},                           /* the sprite textures */
    {0x0CE60000, 0x0CF00000},                           /* unpacked pictures */
    {0x0D026000, 0x0D082000},                           /* the resident files */
    {0x0D082000, 0x0D099000}, {0x0D099000, 0x0D0C6000}, {0x0D0C6000, 0x0D0E5000},
    {0x0D0E5000, 0x0D25C000}, {0x0D25C000, 0x0D268000}, {0x0D268000, 0x0D2B1000},
    {0x0D2B1000, 0x0D2B3000}, {0x0D2B3000, 0x0D2BB000}, {0x0D2BB000, 0x0D2E9000},
    {0x0D2E9000, 0x0D3CE000}, {0x0D3CE000, 0x0D4CE000}, {0x0D4CE000, 0x0D4F5000},
    {0x0D4F5000, 0x0D6CC000}, {0x0D6CC000, 0x0D6E0000}, {0x0D6E0000, 0x0D720000},
    {0x0D720000, 0x0D721000}, {0x0D721000, 0x0D7A9000}, {0x0D7A9000, 0x0D7B6000},
    {0x0D7B6000, 0x0D7CC000}, {0x0D7CC000, 0x0D7D7000}, {0x0D7D7000, 0x0D82D000},
    {0x0D82D000, 0x0D85D000},                           /* the stage's models */
    {0x0D85D000, 0x0D980000},                           /* its data */
    {0x0D980000, 0x0D988000},                           /* the card image */
    {0x0DA00000, 0x0DA28000},                           /* the resident object files */
    {0x0DA28000, 0x0DB00000}, {0x0DB00000, 0x0DC20000}, /* the players' sound packs */
    {0x0DD00000, 0x0DDF0000},                           /* the resident block */
};

/* The player slots, their face places with them: one place while the ranking reads its
   three characters' data files across them (their fighters are gone by then). */
constexpr u32 SLOTS_START = 0x0C420000, SLOTS_END = 0x0CC00000;
static GAME_VAR s32 slots_one_place;

void load_area_slots_whole(s32 on)
{
    slots_one_place = on;
}

u32 load_area_end(u32 adrs)
{
    if (slots_one_place && adrs >= SLOTS_START && adrs < SLOTS_END) return SLOTS_END;
    return load_area_in(load_area_tbl, sizeof load_area_tbl / sizeof load_area_tbl[0], adrs);
}
} /* namespace GAME_NS */
