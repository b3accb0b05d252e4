// Two fighters of toolkit character 0x00 set up by hand for the action tests, without the
// fight harness: a handler table whose slots count their calls, the match record, the
// camera, and the input words written as the frame flow writes them.
#pragma once
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/game/char_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace home {

// Handler slots that only count their calls.
inline int slot_calls[PLT_SIZE];
template <int N> s32 slot_fn(PlayerWork*)
{
    ++slot_calls[N];
    return 0;
}
template <int... N> void fill_tbl(PlTbl& t, std::integer_sequence<int, N...>)
{
    ((t.slot[N] = reinterpret_cast<void (*)()>(&slot_fn<N>)), ...);
}
inline PlayerWork* no_catch(PlayerWork*)
{
    ++slot_calls[PLT_CATCH_CK];
    return nullptr;
}

// The facing-mirrored copy of an input word: facing right, left and right trade places,
// and both together give neither.
inline u16 mirror(u16 w, u8 face)
{
    if (!face) return w;
    const u16 h = w & 0x0C00;
    u16 r = w & static_cast<u16>(~0x0C00);
    if (h == 0x0800) r |= 0x0400;
    if (h == 0x0400) r |= 0x0800;
    return r;
}

struct FighterRig : ::testing::Test {
    // p at x -100 facing right, o at x 1000 facing left, each the other's opponent and
    // its side's point member; anim_sets of 32 animations in their data.
    void rig_setup(u32 anim_sets, bool pool)
    {
        sprite_fresh();
        vs_sys_init();
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        pl_set_side = {};
        act_side_work = {};
        vs_sys_work.state = 4;
        vs_sys_work.ctrl = 0x01;
        scr_work_init();
        if (pool) work_init();
        ef_calls_clear();
        memset(slot_calls, 0, sizeof slot_calls);
        // The handler table lives where the game keeps it: console pointers reach it.
        PlTbl& tbl = pl_tbl_buff[0];
        tbl = {};
        fill_tbl(tbl, std::make_integer_sequence<int, PLT_USED>{});
        tbl.slot[PLT_CATCH_CK] = reinterpret_cast<void (*)()>(&no_catch);
        PlDatOpts data;
        data.chr = 0x00;
        data.anim_sets = anim_sets;
        data.anims = 32;
        dat = build_pl_dat(data);
        p = fighter(0, -100.0f, 1);
        o = fighter(1, 1000.0f, 0);
        p->opp = o;
        o->opp = p;
        vs_sys_work.team[0] = p;
        vs_sys_work.team[3] = o;
    }
    PlayerWork* fighter(int slot, f32 x, u8 face)
    {
        PlayerWork* w = bind_pl(slot, dat, 0x00);
        w->be_flag = 1;
        w->side = static_cast<u8>(slot & 1);
        w->char_bit = 1;
        w->tbl = &pl_tbl_buff[0];
        w->face = face;
        w->facing = face;
        w->pos[0] = x;
        w->pos[1] = w->floor_y = 0.0f;
        w->vital = 144;
        w->weight = 3;
        w->hit_ok = 0x80;
        return w;
    }
    // This frame's input: held word now, new presses the bits not held the frame before.
    void input(u16 now) { input(now, static_cast<u16>(now & ~p->sw_now)); }
    void input(u16 now, u16 fresh)
    {
        p->sw_old = p->sw_now;
        p->sw_mold = p->sw_mnow;
        p->sw_now = now;
        p->sw_new = fresh;
        p->sw_mnow = mirror(now, p->face);
        p->sw_mnew = mirror(fresh, p->face);
    }
    PlDat dat;
    PlayerWork* p = nullptr;
    PlayerWork* o = nullptr;
};

} // namespace home
