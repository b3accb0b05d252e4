// Character data for the sprite and animation tests: a toolkit file put into a fighter's
// data slot and the fighter pointed at its blocks as the game's set-up does (without the
// disc read of the set-up), with the graphics library and the palette store fresh.
#pragma once
#include "game/am_load.h"
#include "game/pl_main.h"
#include "game/sprite.h"
#include "game/system.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "tests/fixtures/game_files.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace home {

// Main RAM as a pointer.
template <class T = u8> T* ram(u32 adrs)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(adrs));
}

// The graphics library, the palette store, the tile pages and the fighters as after a
// screen's set-up.
inline void sprite_fresh()
{
    test_map_ram();
    nl_sys_reset();
    nlInitLibrary();
    nlInitSprite(nullptr, 0, 4096);
    nlSpriteSetImaginaryScreenSize(640, 480);
    nlSetPaletteMode(2);
    rd_begin_frame();
    Sys = &sys_work;
    memset(&sys_work, 0, sizeof sys_work);
    memset(pl_work, 0, sizeof pl_work);
    memset(pl_data_size, 0, sizeof pl_data_size);
    sprite_keep_flag = 0;
    Palette_Init();
    sprite_init();
}

// Fighter slot i with character data d of character kind: its blocks, its palette rows and
// a sprite-set record at set_adrs.
inline PlayerWork* bind_pl(int i, const PlDat& d, u8 kind, u32 set_adrs = 0x0DE00000)
{
    PlayerWork* p = &pl_work[i];
    const u32 base = pl_data_adrs_tbl[i];
    memcpy(ram(base), d.bytes.data(), d.bytes.size());
    pl_data_size[i] = static_cast<u32>(d.bytes.size());
    p->kind = kind;
    p->slot = static_cast<u8>(i);
    p->pl_slot = static_cast<u8>(i);
    p->pal_rows = 1;
    p->anim_base = static_cast<u16>(pldat_set_table(kind));
    p->data_base = ram(base);
    p->data_size = pl_data_size[i];
    p->hit_tbl = ram(base + d.off[PLDAT_HITSET]);
    p->box_tbl = ram(base + d.off[PLDAT_BOX]);
    p->pal_data = ram(base + d.off[PLDAT_PAL]);
    p->atck_tbl = ram(base + d.off[PLDAT_ATCK]);
    p->anim_data = ram(base + d.off[PLDAT_ANIM]);
    p->spr_tr_tbl = p->anim_data;
    p->frame_tbl = ram(base + d.off[PLDAT_FRAME]);
    p->tile_tbl = ram(base + d.off[PLDAT_TILE]);
    p->spr_buff = ram(set_adrs + static_cast<u32>(i) * 0x2000);
    p->pal_ofs = 1;
    p->pal_no = col_no_tbl[i];
    p->spr.alpha = 1.0f;
    p->spr.scale_x = p->spr.scale_y = 1.0f;
    p->disp_on = 1;
    return p;
}

// How many lines of a captured log carry the prefix.
inline int log_lines(const std::string& log, const std::string& prefix)
{
    int n = 0;
    for (size_t at = 0; (at = log.find(prefix, at)) != std::string::npos; at += prefix.size())
        if (at == 0 || log[at - 1] == '\n') n++;
    return n;
}

} // namespace home
