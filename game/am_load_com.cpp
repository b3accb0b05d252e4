/* What both builds' loaders share: the players' data slots with their face-picture places,
   the side whose data a load brings, and the character a player's files are for. */
#include "game/am_load.h"

#include "game/lib_stub.h"
#include "game/pl_main.h"

namespace GAME_NS {
const u32 pl_data_adrs_tbl[PL_MAX] = {0x0C420000, 0x0C810000, 0x0C570000,
                                      0x0C960000, 0x0C6C0000, 0x0CAB0000};
/* The last 32 KiB of each data slot, past any character file. */
const u32 pic_adrs_tbl[PL_MAX] = {0x0C568000, 0x0C958000, 0x0C6B8000,
                                  0x0CAA8000, 0x0C808000, 0x0CBF8000};
/* Six places just below slot 4's picture place (in the first three slots) and below slot
   5's (in the last three): the half of the slots that the select pictures leave free. */
const u32 pic_adrs0_tbl[PL_MAX] = {0x0C7D8000, 0x0C7E0000, 0x0C7E8000,
                                   0x0C7F0000, 0x0C7F8000, 0x0C800000};
const u32 pic_adrs1_tbl[PL_MAX] = {0x0CBC8000, 0x0CBD0000, 0x0CBD8000,
                                   0x0CBE0000, 0x0CBE8000, 0x0CBF0000};
const u32 pic_adrs2_tbl[PL_MAX] = {0x0C568000, 0x0C958000, 0x0C6B8000,
                                   0x0CAA8000, 0x0C808000, 0x0CBF8000};
GAME_VAR u8 load_side, load_side_req;

s32 file_load2(s32 n, void* adrs, s32 mode)
{
    return file_load(n, adrs, mode);
}

void load_side_set(u8 mask)
{
    load_side = mask;
}

void pl_data_no_init(s32 side)
{
    GAME_ASSERT(side == 0 || side == 1);
    for (s32 i = side; i < PL_MAX; i += 2) pl_work[i].data_no = (u8)i;
}

/* Between the select and the fight the records are cleared (their kind byte with them) and
   bound again only at the fight's set-up, after the loads. */
u8 load_chr(const PlayerWork* p)
{
    return pl_char_no(p->char_sel);
}
} /* namespace GAME_NS */
