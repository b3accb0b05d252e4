// The object pool: taking and returning records, the reserve, placement, list walks that
// free records, and the display buckets.
#include "game/work.h"

#include "game/fade.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/stage.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
// Exercises the global record pool through its real functions: records are drawn from a free list,
// linked into numbered lists, walked, killed and sorted into display buckets. The pool, the
// counters and the buckets are globals shared by all the tests, so SetUp rebuilds them before each
// one. Routines run by the list walk are plain functions and report through the static s_seen.
// Most list checks go through list_of, which also verifies the links and the count.
struct Pool : ::testing::Test {
    void SetUp() override
    {
        work_buff_init();
        disp_prio_clr();
        s_seen.clear();
    }
    static std::vector<Work*> s_seen;
};
std::vector<Work*> Pool::s_seen;

// Returns the list from head to tail. The checks are non-fatal, so a broken list is reported and
// still returned for the caller's own comparison.
std::vector<Work*> list_of(int l)
{
    std::vector<Work*> v;
    for (Work* w = work_top[l]; w; w = w->next) v.push_back(w);
    // The backward links agree with the forward ones.
    std::vector<Work*> back;
    for (Work* w = work_end[l]; w; w = w->prev) back.insert(back.begin(), w);
    EXPECT_EQ(v, back) << "list " << l;
    EXPECT_EQ(work_cnt[l], (s16)v.size()) << "list " << l;
    return v;
}

TEST_F(Pool, ReserveKeepsTenForDirectCallers)
{
    std::vector<Work*> taken;
    for (int i = 0; i < 246; i++) {
        taken.push_back(work_get(nullptr, 5, 1));
        ASSERT_NE(taken.back(), nullptr) << i;
    }
    EXPECT_EQ(work_get(nullptr, 5, 1), nullptr);
    for (int i = 0; i < 10; i++) ASSERT_NE(work_get2(nullptr, 13, 0), nullptr) << i;
    EXPECT_EQ(work_get2(nullptr, 13, 0), nullptr);
    // The count goes below zero because work_get2 also lowers it: 246 - 256 = -10.
    EXPECT_EQ(work_rest_cnt, -10);
    EXPECT_EQ(free_cnt, 0);
    // work_get refuses until more than ten records are back.
    for (int i = 0; i < 10; i++) work_free(taken[i]);
    // Ten returns bring work_rest_cnt from -10 to 0, which still refuses; the eleventh makes it 1.
    EXPECT_EQ(work_get(nullptr, 5, 1), nullptr);
    work_free(taken[10]);
    EXPECT_NE(work_get(nullptr, 5, 1), nullptr);
}

TEST_F(Pool, FreshRecordsAreZeroedAndCarryTheirList)
{
    Work* w = work_get(nullptr, 7, 1);
    w->timer = 55;
    w->disp_on = 1;
    work_free(w);
    // Takes every record but w. work_get2 is needed here, since work_get would stop at 246.
    for (int i = 0; i < 255; i++) work_get2(nullptr, 3, 0);
    Work* again = work_get2(nullptr, 9, 1);
    ASSERT_EQ(again, w) << "the record freed last is handed out last";
    EXPECT_EQ(again->timer, 0);
    EXPECT_EQ(again->disp_on, 0);
    EXPECT_EQ(again->list_no, 9);
}

TEST_F(Pool, PlacementModes)
{
    Work* a = work_get(nullptr, 5, 1);
    Work* b = work_get(nullptr, 5, 1);
    // Mode 0 puts the record at the head and mode 1 at the tail; modes 2 and 3 place it after or
    // before the given record.
    Work* c = work_get(nullptr, 5, 0);
    EXPECT_EQ(list_of(5), (std::vector<Work*>{c, a, b}));
    Work* d = work_get(b, 5, 2); // after the tail: the new tail
    Work* e = work_get(c, 5, 3); // before the head: the new head
    Work* f = work_get(a, 5, 2);
    Work* g = work_get(a, 5, 3);
    // From c a b: d after b, e before c, f after a, then g before a, which gives e c g a f b d.
    EXPECT_EQ(list_of(5), (std::vector<Work*>{e, c, g, a, f, b, d}));
    EXPECT_EQ(work_top[5], e);
    EXPECT_EQ(work_end[5], d);
}

TEST_F(Pool, FreeUnlinksFromEitherEnd)
{
    Work* a = work_get(nullptr, 11, 1);
    Work* b = work_get(nullptr, 11, 1);
    Work* c = work_get(nullptr, 11, 1);
    // Frees the middle record first, then the tail, then the only one left, so each unlinking case
    // is met.
    work_free(b);
    EXPECT_EQ(list_of(11), (std::vector<Work*>{a, c}));
    work_free(c);
    EXPECT_EQ(list_of(11), (std::vector<Work*>{a}));
    work_free(a);
    EXPECT_EQ(list_of(11), (std::vector<Work*>{}));
    EXPECT_EQ(work_top[11], nullptr);
    EXPECT_EQ(free_cnt, 256);
    EXPECT_EQ(work_rest_cnt, 246);
}

void note(Work* w)
{
    Pool::s_seen.push_back(w);
}

// Frees itself, and the record after it when its param says so.
void self_free(Work* w)
{
    note(w);
    // w->next has to be read before w itself goes back to the pool.
    if (w->param && w->next) work_free(w->next);
    work_free(w);
}

TEST_F(Pool, ARoutineFreeingItselfOrTheNextKeepsTheWalkGoing)
{
    std::vector<Work*> w;
    for (int i = 0; i < 5; i++) {
        w.push_back(work_get(nullptr, 3, 1));
        w.back()->routine = i == 2 ? self_free : note;
    }
    w[2]->param = 1; // also frees w[3]
    work_list_move(3);
    // w[3] is freed before its turn and must not run, while w[4] must still be reached although
    // w[2] is gone.
    EXPECT_EQ(s_seen, (std::vector<Work*>{w[0], w[1], w[2], w[4]}));
    EXPECT_EQ(list_of(3), (std::vector<Work*>{w[0], w[1], w[4]}));
}

TEST_F(Pool, KillEmptiesTheListAndReturnsEveryRecord)
{
    // The placement alternates between head and tail, so the kill meets a list built from both
    // ends.
    for (int i = 0; i < 20; i++) work_get(nullptr, 10, (u8)(i & 1));
    work_get(nullptr, 4, 0);
    work_list_kill(10);
    EXPECT_EQ(list_of(10), (std::vector<Work*>{}));
    // Only the record in list 4 is still out: 256 - 1.
    EXPECT_EQ(free_cnt, 255);
    EXPECT_EQ(list_of(4).size(), 1u);
}

// work_init ends every object at once (no routine runs) and clears the camera, the stage's
// three words and the first three words of the fog, brightness and flash records.
TEST_F(Pool, InitEndsEveryObjectAndClearsTheScreenState)
{
    Work* w = work_get(nullptr, 8, 1);
    w->routine = note;
    scr_work.eye[2] = 812.0f;
    stage_work.level = 2;
    fog_work.on = 1;
    fog_work.density = 0.5f;
    // Index 2 is the last of the three cleared words; r lies past them and must survive.
    bright_work.w[2] = 7;
    bright_work.r = 0.5f;
    flash_work.time = 9;
    flash_work.color = 0xFF00FF;
    tex_req_flag = tex_req_no = 1;
    work_init();
    EXPECT_TRUE(s_seen.empty());
    EXPECT_EQ(free_cnt, 256);
    EXPECT_EQ(work_top[8], nullptr);
    EXPECT_EQ(scr_work.eye[2], 0.0f);
    EXPECT_EQ(stage_work.level, 0);
    EXPECT_EQ(fog_work.on, 0);
    EXPECT_EQ(bright_work.w[2], 0);
    EXPECT_EQ(flash_work.time, 0);
    EXPECT_EQ(tex_req_flag + tex_req_no, 0);
    EXPECT_EQ(fog_work.density, 0.5f) << "past the first three words";
    EXPECT_EQ(bright_work.r, 0.5f);
    EXPECT_EQ(flash_work.color, 0xFF00FFu);
}

// Makes a visible record at the tail of its list; the caller still has to pass it to
// disp_prio_set. It uses the result of work_get unchecked, so a test must stay within 246 records.
Work* shown(u8 list, s8 bucket, s8 key)
{
    Work* w = work_get(nullptr, list, 1);
    w->disp_on = 1;
    w->prio_bucket = bucket;
    w->sort_key = key;
    return w;
}

TEST_F(Pool, BucketsSortStablyByKey)
{
    std::vector<Work*> w;
    for (s8 k : {3, 1, 3, 0, 1}) {
        w.push_back(shown(3, 7, k));
        disp_prio_set(w.back());
    }
    ASSERT_EQ(disp_prio_cnt[7], 5);
    std::vector<Work*> got(disp_prio_w[7], disp_prio_w[7] + 5);
    // Keys 3, 1, 3, 0, 1 sort to 0, 1, 1, 3, 3, with equal keys in the order they were entered:
    // w[1] before w[4], w[0] before w[2].
    EXPECT_EQ(got, (std::vector<Work*>{w[3], w[1], w[4], w[0], w[2]}));
    // Keys compare signed: 0xFF sorts before 0.
    Work* neg = shown(2, 7, -1);
    disp_prio_set(neg);
    EXPECT_EQ(disp_prio_w[7][0].get(), neg);
}

TEST_F(Pool, OnlyShownRecordsOfListsZeroToFourEnterAndABucketHoldsNinetySix)
{
    Work* far = shown(5, 1, 0);
    disp_prio_set(far);
    Work* hidden = shown(1, 1, 0);
    hidden->disp_on = 0;
    disp_prio_set(hidden);
    EXPECT_EQ(disp_prio_cnt[1], 0);
    // The 97th record is dropped without disturbing the 96 already in the bucket.
    for (int i = 0; i < 97; i++) disp_prio_set(shown(1, 2, 0));
    EXPECT_EQ(disp_prio_cnt[2], 96);
    // Clearing empties the buckets only; the records stay in their lists, so the test ends with
    // 100 taken.
    disp_prio_clr();
    EXPECT_EQ(disp_prio_cnt[2], 0);
    disp_prio_set(shown(1, 2, 0));
    EXPECT_EQ(disp_prio_cnt[2], 1);
}
} // namespace
} // namespace home
