// The kit's object steps on the fight harness, over animations of a test character laid in
// the test: the owner checks (a changed character frees at once and leaves the new
// character's bytes, a changed animation ends by number or by number and set), the guard byte
// as a live count over three objects, the overlay layer's step with every overlay number, and
// the toolkit's looks of their own.
#include "game/chars/common/chr_obj.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_data.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {
constexpr u8 SET_OV = 23;

void kit_data(u8 chr, PlDatOpts& d)
{
    if (chr != 0x00) return;
    MoveData m;
    m.anim(SET_OV, 1, {{.time = 5}, {.time = 1}, {.time = 1}});
    m.anim(SET_OV, 2, {{.time = 5}, {.time = 1}});
    move_data_apply(m, &d);
}

u8 check_by;
s32 checked;
void owner_checked(Work* wk)
{
    checked = chr_owner_ck(wk, check_by);
}

struct KitObj : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    void SetUp() override
    {
        FightOpts o;
        o.data = kit_data;
        ASSERT_TRUE(fh_start(o));
    }
    Work* make(WorkFn* fn)
    {
        Work* w = chr_obj_set(p, nullptr, 1, 0, fn, 0x4242, 0);
        EXPECT_NE(w, nullptr);
        return w;
    }
};
} // namespace

// A changed character frees the record in the call itself, its guard byte (now the new
// character's) untouched; a changed animation ends the object and lets its byte go: by number
// only a number counts, by number and set either.
TEST_F(KitObj, TheOwnerChecksFreeOrEnd)
{
    const u8 kind = p->kind;
    check_by = OWNER_SET;
    Work* w = make(owner_checked);
    chr_guard_set(w, 5);
    const u16 gen = work_gen[w - work_buff];
    const s16 rest = work_rest_cnt;
    p->kind = static_cast<u8>(kind + 1);
    p->tlocal[5] = 0x5A; // the new character's byte
    owner_checked(w);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(work_rest_cnt, rest + 1) << "freed at once";
    EXPECT_NE(work_gen[w - work_buff], gen);
    EXPECT_EQ(p->tlocal[5], 0x5A) << "the new character's byte kept";
    p->kind = kind;

    struct Row {
        u8 by;
        bool set_changes, no_changes, ends;
    };
    const Row rows[] = {
        {OWNER_CHAR, true, true, false}, {OWNER_NO, true, false, false},
        {OWNER_NO, false, true, true},   {OWNER_SET, true, false, true},
        {OWNER_SET, false, true, true},  {OWNER_SET, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.by) << r.set_changes << r.no_changes);
        p->anim_set = 4;
        p->anim_no = 6;
        check_by = r.by;
        w = make(owner_checked);
        chr_guard_set(w, 5);
        p->anim_set = static_cast<u8>(4 + r.set_changes);
        p->anim_no = static_cast<u8>(6 + r.no_changes);
        owner_checked(w);
        EXPECT_EQ(checked, r.ends ? 1 : 0);
        EXPECT_EQ(chr_obj_ended(w), r.ends);
        EXPECT_EQ(p->tlocal[5], r.ends ? 0 : 1);
        chr_obj_end(w);
        fh_frame();
    }
}

// The live count: three objects take it to 3; each way out (the end phase, an owner's changed
// animation, a second release) takes one at most, never below 0; an owner become another
// character keeps its bytes, the count included.
TEST_F(KitObj, TheLiveCountOverThreeObjects)
{
    check_by = OWNER_NO;
    p->tlocal[9] = 0;
    Work* w[3];
    for (Work*& x : w) {
        x = make(owner_checked);
        chr_count_set(x, 9);
    }
    EXPECT_EQ(p->tlocal[9], 3);
    chr_obj_end(w[0]);
    EXPECT_EQ(p->tlocal[9], 2);
    chr_obj_end(w[0]);
    chr_guard_release(w[0]);
    EXPECT_EQ(p->tlocal[9], 2) << "once an object";
    p->anim_no++;
    owner_checked(w[1]);
    EXPECT_EQ(p->tlocal[9], 1);
    p->tlocal[9] = 0; // a count the character cleared
    chr_obj_end(w[2]);
    EXPECT_EQ(p->tlocal[9], 0) << "never below 0";

    Work* x = make(owner_checked);
    chr_count_set(x, 9);
    EXPECT_EQ(p->tlocal[9], 1);
    Work* y = make(owner_checked);
    p->kind++;
    owner_checked(x);
    EXPECT_EQ(p->tlocal[9], 1) << "the new character's byte";
    chr_count_set(y, 9);
    EXPECT_EQ(p->tlocal[9], 1) << "an object of the character before writes nothing";
    p->kind--;
}

// The overlay: a number starts its animation, plays on while it stays, restarts on a change,
// hides at 0, and after a 0 in play starts again from the first frame; hidden with the owner.
// Then every overlay number: shown exactly while it is non-zero (256 steps).
TEST_F(KitObj, TheOverlayFollowsTheOwnersNumber)
{
    Work* w = make([](Work*) {});
    chr_obj_init(w);
    w->timer = 0;
    p->disp_on = 1;
    p->be_flag = 1;
    p->pos[0] = 77.0f;
    auto step = [&](u8 n) {
        p->frame.hold[1] = n;
        chr_overlay(w, SET_OV);
        return w->frame_ptr.addr();
    };
    const u32 first1 = step(1);
    EXPECT_EQ(w->anim_no, 1);
    EXPECT_EQ(w->disp_on, 1);
    EXPECT_EQ(w->pos[0], 77.0f);
    for (int k = 0; k < 5; k++) step(1);
    EXPECT_NE(w->frame_ptr.addr(), first1) << "played on";
    const u32 first2 = step(2);
    EXPECT_EQ(w->anim_no, 2);
    step(2);
    step(0);
    EXPECT_EQ(w->disp_on, 0) << "hidden at 0";
    EXPECT_EQ(step(2), first2) << "from its first frame again";
    p->disp_on = 0;
    step(2);
    EXPECT_EQ(w->disp_on, 0) << "hidden with the owner";
    p->disp_on = 1;
    for (u32 n = 0; n < 256; n++) {
        step(static_cast<u8>(n));
        ASSERT_EQ(w->disp_on, n != 0) << n;
    }
    work_free(w);
}
} // namespace home

namespace home {
// The toolkit's looks: animations of one set share its look unless one names a look of its
// own; those naming the same look share it, and each such look is a cell apart.
TEST(KitLook, AnAnimationMayNameALookOfItsOwn)
{
    PlDatOpts o = fh_pl_dat_opts(0x11);
    MoveData m;
    for (u32 no = 1; no <= 4; no++) m.anim(SET_OV, no, {{.time = 2}});
    m.find(SET_OV, 3)->look = 1;
    m.find(SET_OV, 4)->look = 1;
    m.anim(SET_OV, 5, {{.time = 2}});
    m.find(SET_OV, 5)->look = 2;
    move_data_apply(m, &o);
    auto cell = [&](u32 no) {
        for (const PlDatAnim& g : o.anim_list)
            if (g.set == SET_OV && g.no == no) {
                s32 c;
                memcpy(&c, &g.frames[0][4], 4);
                return c;
            }
        return -1;
    };
    EXPECT_EQ(cell(1), cell(2)) << "the set's look";
    EXPECT_EQ(cell(3), cell(4)) << "one look named twice";
    EXPECT_NE(cell(1), cell(3));
    EXPECT_NE(cell(3), cell(5));
    EXPECT_NE(cell(1), cell(5));
}
} // namespace home
