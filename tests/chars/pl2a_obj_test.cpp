// Character 0x2A's objects on the toolkit's move data: the overlay layers over a run of overlay
// numbers, the gusts with few records left, the bolts' chains with a narrow camera and one
// connecting, the hail with the pool nearly full, and a hyper whose flash was not made, by
// case tables.
#include "game/chars/g28/pl2a.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2a;

auto started(u8 sp, u8 act, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = 0;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void idle(Work*) {}
// Records taken until free are left to work_get.
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
const MoveObj* find(const MoveRec& m, u16 id, int list, int param = -1)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == id && o.list == list && (param < 0 || o.param == param)) return &o;
    return nullptr;
}
int live(const MoveRec& m, u16 id, int list)
{
    int n = 0;
    for (const MoveObj& o : m.objs) n += o.obj_id == id && o.list == list;
    return n;
}
} // namespace

// The layers over a run of overlay numbers, each step four frames, most in a new fighter
// animation: the body layer (list 3) restarts on a number of 16 or more, plays on through the
// same number or a low one within one fighter animation, and hides past its table (200, -1);
// the extra layers (list 4) show their table's effect for 0-13 only, a negative number hiding
// them.
TEST(Pl2aLayers, OverARunOfOverlayNumbers)
{
    struct Step {
        s8 n;
        bool same;          // the fighter's animation goes on (else another starts)
        int body;           // the body layer's effect, -1 hidden
        int layer0, layer1; // the extra layers' effects, -1 hidden
    } steps[] = {
        {0, false, -1, -1, -1},  {16, false, 1, -1, -1},
        {16, true, 1, -1, -1},   {20, false, 5, -1, -1},
        {5, true, 5, 30, 43},    {39, false, 24, -1, -1},
        {43, false, 0, -1, -1},  {static_cast<s8>(200), false, -1, -1, -1},
        {-1, false, -1, -1, -1},
    };
    constexpr int N = sizeof steps / sizeof steps[0];
    MoveCase c{.what = "layers", .frames = 4 * N + 1};
    int frame = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const int k = frame / 4;
        if (frame++ % 4 || k >= N) return;
        if (!steps[k].same) pl_char_set(p, 1, 9 + k % 3);
        p->frame.hold[1] = steps[k].n;
        p->frame.time = 60;
    };
    const MoveRecorder r = run_move_case(0x2A, c);
    for (int k = 0; k < N; k++) {
        SCOPED_TRACE(testing::Message() << "number " << int(steps[k].n));
        const MoveRec& m = r.recs()[4 * k + 4];
        const MoveObj* b = find(m, OBJ_BODY, 3);
        const MoveObj* l0 = find(m, OBJ_LAYER, 4, 0);
        const MoveObj* l1 = find(m, OBJ_LAYER, 4, 1);
        ASSERT_TRUE(b && l0 && l1);
        EXPECT_EQ(b->shown ? b->anim_no : -1, steps[k].body);
        EXPECT_EQ(l0->shown ? l0->anim_no : -1, steps[k].layer0);
        EXPECT_EQ(l1->shown ? l1->anim_no : -1, steps[k].layer1);
    }
}

// The gusts with 3 records left: three, at their own places and delays (the far ones absent).
TEST(Pl2aShots, TheGustsWithFewRecords)
{
    MoveCase c{.what = "typhoon", .frames = 70};
    c.setup = [](PlayerWork* p) {
        started(SP_TYPHOON, ACT_SPECIAL)(p);
        pl_work[1].pos[0] = p->pos[0] + (p->face ? 1500.0f : -1500.0f);
        pl_work[1].strike_safe = 255;
    };
    bool filled = false;
    std::vector<int> woke(8, -1);
    int frame = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        frame++;
        if (!filled) {
            fill_pool(3);
            filled = true;
        }
        for (const MoveObj& o : r.last().objs)
            if (o.obj_id == OBJ_GUST && o.list == 1 && o.shown && woke[o.param2] < 0) {
                woke[o.param2] = frame;
                const f32 want = p->pos[0] + (p->face ? 1 : -1) * (88 + 64 * o.param2) * UX;
                EXPECT_NEAR(o.pos[0], want, 0.01f) << int(o.param2);
            }
    };
    const MoveRecorder r = run_move_case(0x2A, c);
    int made = 0;
    for (const MoveRec& m : r.recs()) made = std::max(made, live(m, OBJ_GUST, 1));
    EXPECT_EQ(made, 3);
    // The first three made are the far ones, 7, 6 and 5, each waking 8 frames after the one
    // before it would.
    ASSERT_GT(woke[5], 0);
    EXPECT_EQ(woke[6] - woke[5], 8);
    EXPECT_EQ(woke[7] - woke[6], 8);
    EXPECT_EQ(woke[5], woke[7] - 16);
    for (int k = 0; k < 5; k++) EXPECT_EQ(woke[k], -1) << k;
}

// A bolt chain grows piece by piece until a piece leaves the screen: every chain has ended
// soon after the ring's last; a bolt that connects ends its chain at once, so fewer are made.
TEST(Pl2aShots, TheBoltChains)
{
    struct Row {
        std::string what;
        bool connect;
    } rows[] = {{"free", false}, {"connecting", true}};
    int made[2] = {0, 0};
    for (int i = 0; i < 2; i++) {
        const Row& w = rows[i];
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 240};
        c.setup = [](PlayerWork* p) { started(SP_LSTORM, ACT_HYPER)(p); };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs)
                if (o.obj_id == OBJ_BOLT && o.list == 1 && o.made) made[i]++;
            if (w.connect)
                for (Work* wk = work_top[1]; wk; wk = wk->next)
                    if (wk->obj_id == OBJ_BOLT && wk->param == 2 && wk->routine_no[0] == 1)
                        wk->hit_flag = 1;
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_GE(made[i], 6 * 8) << "six rings";
        EXPECT_EQ(live(r.last(), OBJ_BOLT, 1), 0) << "every chain ended";
    }
    EXPECT_LE(made[1], made[0] - 5) << "direction 2's chains end at their first piece";
}

// The hail with the pool nearly full: the drops it can make, the move running on to its end;
// a hyper whose flash was not made ends at once, its level paid.
TEST(Pl2aShots, TheHailWithThePoolNearlyFullAndAFlashNotMade)
{
    int total[2] = {0, 0};
    for (int full = 0; full < 2; full++) {
        SCOPED_TRACE(full ? "nearly full" : "free");
        MoveCase c{.what = "hail", .frames = 300};
        c.setup = started(SP_HAIL, ACT_HYPER);
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs) total[full] += o.obj_id == OBJ_DROP && o.made;
            if (full && p->act == ACT_HYPER && p->routine_no[2] >= 2) fill_pool(1);
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_NE(r.last().act, ACT_HYPER) << "the hail ended";
    }
    EXPECT_GE(total[0], 2 * 32) << "two drops a frame of the hold";
    EXPECT_GT(total[1], 0);
    EXPECT_LT(total[1], total[0] / 2) << "the drops the pool had room for";
    for (u8 sp : {SP_HAIL, SP_LSTORM}) {
        SCOPED_TRACE(static_cast<int>(sp));
        MoveCase c{.what = "refused", .frames = 60};
        c.setup = [sp](PlayerWork* p) {
            started(sp, ACT_HYPER, 1)(p);
            fill_pool(0);
            while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_NE(r.last().act, ACT_HYPER) << "ended";
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
    }
}
} // namespace home
