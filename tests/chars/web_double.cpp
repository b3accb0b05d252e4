/*
 * Sets up side 0's fighter for the web tests and measures the lines it makes. start lays the web
 * animations through the fight's data hook, starts the fight, then changes the fighter's table.
 * The other helpers work on the engine's shared state: they write the fighter's state bytes, drain
 * the record pool, walk the object lists and turn segment table values into screen positions.
 */
#include "tests/chars/web_double.h"

#include "game/chars/chars.h"
#include "game/chars/common/chr_obj.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/work.h"

namespace home {
namespace web {
namespace {
s32 sp_none(PlayerWork*)
{
    return 0;
}
void obj_none(Work*) {}
} // namespace

void install(PlayerWork* p)
{
    if (p->kind == 0x0E)
        pl0e_tbl_set(p);
    else
        pl0c_tbl_set(p);
    // Must follow the table set-up above, since it writes into the table p->tbl points at by then.
    const_cast<PlTbl*>(p->tbl.get())->slot[PLT_SP_ATCK] = PLT_FN(sp_none);
}

MoveData data_of(u8 chr)
{
    return chr == 0x0E ? chr0e_move_data() : chr0c_move_data();
}

FightOpts fight_of(u8 chr)
{
    FightOpts o;
    o.draw = false;
    // Captured by value because the hook runs after this function has returned.
    o.data = [chr](u8 ch, PlDatOpts& d) {
        if (ch == chr) move_data_apply(data_of(chr), &d);
    };
    return o;
}

bool start(u8 chr)
{
    FightOpts o = fight_of(chr);
    o.chars[0] = chr;
    if (!fh_start(o)) return false;
    install(&pl_work[0]);
    /* The double fights without 0x0C's overlay layer: the pool as the cases count it. */
    if (Work* w = chr_obj_find(3, pl0c::pls0c_01_main, &pl_work[0])) work_free(w);
    return true;
}

void hold_special(PlayerWork* p, u8 sp, u8 act)
{
    p->act = act;
    p->sp_no = sp;
    p->routine_no[1] = 0;
    p->frame.time = 100;
}

void leave_free(s16 n)
{
    // Does nothing when n or fewer are free already, and gives up once work_get fails.
    while (work_rest_cnt > n)
        if (!work_get(nullptr, 13, 1)) break;
}

std::vector<Work*> live(u8 list, u16 obj_id)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (!chr_obj_ended(wk) && wk->obj_id == obj_id) v.push_back(wk);
    return v;
}

std::vector<Work*> line_of(u16 obj_id)
{
    std::vector<Work*> v = live(3, obj_id);
    std::vector<Work*> line;
    for (Work* wk : v)
        if (wk->param3 == line.size()) line.push_back(wk);
    return line;
}

f32 seg_x(const Work* wk, s32 x)
{
    return wk->facing ? -x * 1.6666666f : x * 1.6666666f;
}

void seg_head(const Work* wk, f32* at)
{
    // The mask wraps the angle into the table's 32 rows, so 33 reads row 1.
    const WebSeg& s = web_seg_ofs[wk->dir & 31];
    at[0] = wk->pos[0] + seg_x(wk, s.head_x);
    at[1] = wk->pos[1] + s.head_y * 2.142857f;
}

void seg_tail(const Work* wk, f32* at)
{
    const WebSeg& s = web_seg_ofs[wk->dir & 31];
    at[0] = wk->pos[0] + seg_x(wk, s.tail_x);
    at[1] = wk->pos[1] + s.tail_y * 2.142857f;
}

PlayerWork* catch_victim(PlayerWork* p)
{
    PlayerWork* v = &pl_work[1];
    Work* shot = chr_obj_set(p, nullptr, 1, 0, obj_none, 0x0001, 0);
    // With no shot made, the victim is left untouched.
    if (!shot) return nullptr;
    shot->pl_slot = p->pl_slot;
    v->routine_no[1] = 3;
    pl_ef_catch_set(shot, v);
    return v;
}
} // namespace web
} // namespace home
