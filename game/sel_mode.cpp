/* The select screen as the home build runs it: the grid the cursor walks and the cards'
   slots on it, the characters each side may pick (the base set, the system's and the
   entries' unlocks, the network's), the loads it queues while the players choose, its music
   and play counters, the speed the options fix, and the time limit of network play. */
#include "game/am_load.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"
#include "platform/env.h"

#include <cstring>

namespace GAME_NS {
/* The 8 x 8 grid, row by row. */
const u8 ef05_home_grid_tbl[8][8] = {
    {0xFF, 0x20, 0x1C, 0x38, 0x07, 0x2D, 0x36, 0xFF},
    {0xFF, 0x23, 0x02, 0x15, 0x06, 0x39, 0x2E, 0xFF},
    {0x27, 0x1F, 0x00, 0x14, 0x16, 0x08, 0x2F, 0x2B},
    {0x21, 0x1E, 0x01, 0x13, 0x17, 0x09, 0x28, 0x35},
    {0x25, 0x37, 0x04, 0x12, 0x0B, 0x0C, 0x29, 0x31},
    {0x26, 0x03, 0x22, 0x10, 0x0F, 0x0E, 0x2C, 0x32},
    {0xFF, 0x24, 0x05, 0x11, 0x0A, 0x0D, 0x33, 0xFF},
    {0xFF, 0x3A, 0x1D, 0x1B, 0x30, 0x2A, 0x34, 0xFF},
};

u8 sel_grid_char(s32 col, s32 row)
{
    return ef05_home_grid_tbl[row & 7][col & 7];
}

/* The slot of each character: its cell of the home grid laid on a bowl facing the eye,
   columns 46 apart, rows 40 apart. */
void ef05_pos_get(u8 chr, f32* out)
{
    s32 c, r;
    sel_cell_get(chr, &c, &r);
    out[0] = -161.0f + 46.0f * (f32)c;
    out[1] = 330.0f - 40.0f * (f32)r;
    out[2] = (f32)(c < 4 ? 3 - c : c - 4) * -12.0f;
}

/* ---- masks ------------------------------------------------------------------------------ */

/* The four unlock words a member-0 record brings from its entry (the entry's match words). */
static u32 entry_unlock(s32 side, s32 i)
{
    u32 w;
    memcpy(&w, pl_work[side & 1].entry_b + 4 * i, 4);
    return w;
}

void sel_all_open_ck()
{
    SelWork& s = sel_w;
    bool all = true;
    for (int side = 0; side < 2; side++)
        all = all && s.avail[side][0] == (u32)SEL_MASK0 && s.avail[side][1] == SEL_MASK1 &&
              s.extra[side][0] == (u32)SEL_MASK0 && s.extra[side][1] == SEL_MASK1;
    s.all_open = all;
}

void sel_mask_set(s32 side)
{
    SelWork& s = sel_w;
    side &= 1;
    if (Sys->game_mode == 5) {
        for (int w = 0; w < 2; w++) {
            s.avail[side][w] = s.free[side][w] = net_w.opened[w];
            s.extra[side][w] = net_w.extra[w];
        }
        s.all_open = net_w.all_open;
        return;
    }
    if (host_unlock) {
        s.avail[side][0] = s.free[side][0] = s.extra[side][0] = (u32)SEL_MASK0;
        s.avail[side][1] = s.free[side][1] = s.extra[side][1] = SEL_MASK1;
    } else {
        u32 u[4];
        for (int i = 0; i < 4; i++) u[i] = Sys->unlock[i] | entry_unlock(0, i) | entry_unlock(1, i);
        s.avail[side][0] = s.free[side][0] = u[0] | 0x00FFFF77u;
        s.avail[side][1] = s.free[side][1] = u[1] | 0x02000004u;
        s.extra[side][0] = u[2];
        s.extra[side][1] = u[3];
    }
    sel_all_open_ck();
}

void sel_pl_mask_set(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    sel_mask_set(side);
    for (int m = 0; m < 3; m++) {
        const u8 c = sel_member(side, m)->char_sel;
        if (c <= CHAR_LAST) sel_w.avail[side][c >> 5] |= 1u << (c & 31);
    }
}

/* ---- what the screen asks of the build -------------------------------------------------- */

u8 sel_stage_count()
{
    if (host_unlock) return SEL_STAGE_COUNT_MAX;
    /* The card's shop count sizes the stage lists: past 7 it would index beyond them. */
    return vms_work.extras > SEL_STAGE_COUNT_MAX ? (u8)SEL_STAGE_COUNT_MAX : vms_work.extras;
}

s32 sel_load_ready()
{
    return load_ck();
}

void sel_fight_load(s32 n)
{
    fight_load_start(n);
}

void sel_load_stop()
{
    load_stop2();
}

void sel_music_start()
{
    stream_req(22);
    s3l_fade_in_set(1);
    stream_start();
}

void sel_pl_cnt_up(u8 chr)
{
    pl_cnt_up(chr);
}

void sel_mode_cnt_up()
{
    mode_cnt_up();
}

u8 sel_speed_fixed()
{
    return Sys->speed_rule;
}

void sel_pick_watch()
{
    if (Sys->game_mode == 5 && sel_w.timer > 0) sel_w.timer--;
}

s32 sel_card_move(PlayerWork*)
{
    return 0;
}

void sel_exit_card() {}

const s16 rank_tex_tbl[2] = {2070, 2071};
} /* namespace GAME_NS */
