// The damage-status objects of list 10 (element statuses and their sparks, holders, pinners,
// the grab pusher, the palette cycler, the knock-out text), the single spark, the player
// markers and the cut-in pictures, as objects in the pool of a fight; and a picture of the
// cut-ins and statuses drawn by the software renderer.
#include "game/disp.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

// Runs the status, spark, marker and cut-in objects of a started fight and checks what they do to
// the fighters and to their own records. A test writes fighter fields, calls a setter and steps
// one work list with move; the lists not stepped stand still, so sparks made during a list 10
// frame wait until list 7 runs. SetUp gives a fixed ground of empty lists, seed and screen edges,
// and table tests call it again for each case, which restarts the fight. The last test starts the
// fight anew with default options and compares a rendered picture.
struct EfStatus : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        // Lists 4 to 11 are emptied so that list heads, tails and counts seen later belong to
        // objects the test itself made.
        for (int l = 4; l <= 11; l++) work_list_kill(l);
        // Spark offsets are random, so a fixed seed makes a run repeatable.
        nlRandomSeed(1);
        p = vs_sys_work.team[0];
        o = vs_sys_work.team[3];
        vs_sys_work.freeze = 0;
        vs_sys_work.winner = 0;
        flash_work.time = 0;
        // The expected positions below are worked out from these edges: the pinners' 260 is the
        // right edge 300 less 40, and the distance holder's wall is measured from eye[0], 10 plus
        // or minus 285.
        scr_work.left = -300.0f;
        scr_work.right = 300.0f;
        scr_work.top = 400.0f;
        scr_work.bottom = -50.0f;
        scr_work.eye[0] = 10.0f;
    }
    // The model set is a global that outlives the fixture, so it is cleared here; otherwise a test
    // that places no models could find those of the test before it.
    void TearDown() override { obj_dm00 = nullptr; }
    static void move(int list, int frames = 1)
    {
        for (int i = 0; i < frames; i++) work_list_move(list);
    }
    static std::vector<Work*> on(int list)
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[list]; wk; wk = wk->next) v.push_back(wk);
        return v;
    }
    // Compares addresses and never reads through w, so it may be asked about a record that has
    // already been freed. A record handed out again to the same list would count as live.
    static bool live(const Work* w, int list)
    {
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (wk == w) return true;
        return false;
    }
    // Frames list 10 runs until w is gone (the frame it went in), at most limit.
    static int frames_to_end(const Work* w, int limit = 400)
    {
        for (int f = 1; f <= limit; f++) {
            move(10);
            if (!live(w, 10)) return f;
        }
        // The object outlived the limit; -1 can't be mistaken for a frame number, as those start
        // at 1.
        return -1;
    }
    PlayerWork* p = nullptr;
    PlayerWork* o = nullptr;
};

// ---- element statuses -----------------------------------------------------------------------

TEST_F(EfStatus, ElementStatusesLiveTheirFramesAndMakeTheirSparks)
{
    // Each row pairs a setter with the element it belongs to, its lifetime and the two models its
    // five sparks may use.
    struct Case {
        Work* (*set)(PlayerWork*);
        u16 id;
        u8 elem;
        int end; // the frame the status ends in when nothing stops it
        std::vector<s32> models;
    } cases[] = {
        {dm00_02_set, 0x200, 1, 151, {99, 101}},
        {dm00_03_set, 0x300, 2, 150, {25, 29}},
        {dm00_04_set, 0x400, 3, 150, {80, 86}},
        {dm00_07_set, 0x700, 4, 150, {104, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The fight is started again for every row, so the counters and lists left by the previous
        // element can't leak in.
        SetUp();
        efky_place();
        p->elem_now = c.elem;
        // Starting from 1 instead of 0 shows that the setter adds to the count (1 to 2) and that
        // the end takes off just one (2 to 1).
        p->elem_rep = 1;
        p->routine_no[1] = 2;
        Work* wk = c.set(p);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(work_top[10].get(), wk) << "at the head of list 10";
        EXPECT_EQ(wk->obj_id, c.id);
        EXPECT_EQ(p->elem_rep, 2);
        EXPECT_TRUE(on(7).empty()) << "the sparks come with the first frame";
        move(10);
        const ObjFrame fr = obj_snapshot();
        EXPECT_EQ(fr.count(7), 5u);
        // The split between the two models is left open; the sum of 5 only proves that no spark
        // uses a third one.
        EXPECT_EQ(fr.count(7, c.models[0]) + fr.count(7, c.models[1]), 5u);
        // One frame has already run above, so it is added back: a status ending in frame 151 gives
        // 150 here.
        EXPECT_EQ(frames_to_end(wk) + 1, c.end);
        EXPECT_EQ(p->elem_rep, 1) << "lowered by the end of its own kind";
    }
}

TEST_F(EfStatus, ElementStatusEndsEarly)
{
    // The setter first raises the count by one, so rep 2 becomes 3. A normal end lowers it to 2
    // again, while after a change of element it stays 3, because the count is lowered only if the
    // fighter still has the status's own element.
    struct Case {
        const char* what;
        u8 rep;                        // the count before the status is made
        void (*change)(PlayerWork* p); // after the status's fifth frame
        int rep_after;                 // the count once it ended
    } cases[] = {
        {"gets up", 2, [](PlayerWork* q) { q->routine_no[1] = 0; }, 2},
        {"changes element", 2, [](PlayerWork* q) { q->elem_now = 3; }, 3},
        {"goes inactive", 0, [](PlayerWork* q) { q->be_flag = 0; }, 0},
        {"changes character", 1, [](PlayerWork* q) { q->kind ^= 1; }, 1},
        {"count already 0", 0, [](PlayerWork* q) { q->routine_no[1] = 4; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        p->elem_now = 2;
        p->routine_no[1] = 3;
        p->elem_rep = c.rep;
        Work* wk = dm00_03_set(p);
        ASSERT_NE(wk, nullptr);
        // Undoes the raise made by the setter, so the ending status finds 0 and has to leave it
        // there instead of wrapping the unsigned count round.
        if (std::string(c.what) == "count already 0") p->elem_rep = 0;
        move(10, 5);
        // Proves the status was still running before the change, so the end seen next is caused by
        // the change and not by the set-up.
        ASSERT_TRUE(live(wk, 10));
        c.change(p);
        move(10);
        EXPECT_FALSE(live(wk, 10)) << "ends in the frame it sees the change";
        EXPECT_EQ(p->elem_rep, c.rep_after);
    }
}

TEST_F(EfStatus, ARefusedRecordMakesNoStatusAndNoCount)
{
    // Takes records until the pool refuses one, which leaves nothing for the setters that follow.
    while (work_get2(nullptr, 13, 1)) {
    }
    p->elem_rep = 0;
    EXPECT_EQ(dm00_02_set(p), nullptr);
    // The count may only go up once a record has been obtained; a count raised for a status that
    // was never made would have nothing to lower it again.
    EXPECT_EQ(p->elem_rep, 0);
    EXPECT_EQ(dm_ef2_set(p), nullptr);
    EXPECT_EQ(dm00_06_set(p, nullptr, 0), nullptr);
    EXPECT_EQ(dm08_00_set(0, 0), nullptr);
}

// ---- sparks ---------------------------------------------------------------------------------

// Each spark's picture step per frame (-1 hidden, -2 gone) over frames.
std::vector<std::vector<int>> spark_steps(const std::vector<Work*>& s, int frames,
                                          const std::function<void(int)>& each = {})
{
    std::vector<std::vector<int>> v(s.size());
    for (int f = 0; f < frames; f++) {
        work_list_move(7);
        // The callback runs after the sparks have moved and before their state is read, so a
        // change it makes to a fighter reaches the sparks in the next frame at the earliest.
        if (each) each(f);
        for (size_t i = 0; i < s.size(); i++) {
            // Being in the list is settled first, so the fields of a spark that has left it are
            // not taken for a picture step.
            bool alive = false;
            for (Work* wk = work_top[7]; wk; wk = wk->next) alive = alive || wk == s[i];
            v[i].push_back(!alive ? -2 : s[i]->disp_on ? s[i]->timer : -1);
        }
    }
    return v;
}

// Builds the expected run of pictures from first up to 7, the first held hold0 frames and the
// others hold frames. steps(2, 2, 2) gives 2,2,3,3 up to 7,7, which is 12 entries; steps(0, 10, 2)
// gives 10 + 7 * 2 = 24.
std::vector<int> steps(int first, int hold0, int hold)
{
    std::vector<int> v;
    for (int k = first; k < 8; k++)
        for (int n = 0; n < (k == first ? hold0 : hold); n++) v.push_back(k);
    return v;
}

TEST_F(EfStatus, SparksStaggerOnlyOnTheFirstElementAndStayWhereTheyStarted)
{
    // The last row gives the second family's setter element 1 and still expects a stagger of 8, so
    // the stagger follows the fighter's elem_now and not the setter.
    struct Case {
        Work* (*set)(PlayerWork*);
        u8 elem;
        int stagger;
    } cases[] = {{dm_ef1_set, 1, 8}, {dm_ef2_set, 2, 0}, {dm_ef3_set, 4, 0}, {dm_ef2_set, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.elem));
        SetUp();
        p->elem_now = c.elem;
        p->box_front = 30;
        p->box_top = 60;
        c.set(p);
        std::vector<Work*> s = on(7);
        ASSERT_EQ(s.size(), 5u);
        std::vector<f32> at;
        // Sixty frames are enough for the slowest case: the fifth spark appears at index 1 + 8 * 4
        // = 33, and even a run of 24 pictures followed by the hidden and the freed frame ends at
        // index 58.
        const auto v = spark_steps(s, 60, [&](int f) {
            // Index 1 is the first frame in which unstaggered sparks are visible. Staggered ones
            // are still hidden then, which is why their recorded positions are not compared later.
            if (f != 1) return;
            // The fighter moves away after the sparks' first frame on screen.
            for (Work* wk : s) at.push_back(wk->pos[0]);
            p->pos[0] += 50.0f;
        });
        for (size_t i = 0; i < s.size(); i++) {
            int first = 0;
            while (first < 60 && v[i][first] < 0) first++;
            // Index 0 is hidden for all of them, so spark 0 shows at index 1 and, with a stagger
            // of 8, spark 2 at index 17.
            EXPECT_EQ(first, 1 + c.stagger * (int)i) << "spark " << i;
            // In the first family the sparks with an even param hold their first picture for 10
            // frames; the odd ones and the whole second family hold it for 2.
            const bool one = c.set == dm_ef1_set && (s[i]->param & 1) == 0;
            const std::vector<int> want = steps(c.set == dm_ef1_set ? 0 : 2, one ? 10 : 2, 2);
            const std::vector<int> got(v[i].begin() + first,
                                       v[i].begin() + first + (long)want.size());
            EXPECT_EQ(got, want) << "spark " << i;
            EXPECT_EQ(v[i][first + want.size()], -1) << "hidden after its last picture";
            EXPECT_EQ(v[i][first + want.size() + 1], -2) << "then freed";
            if (c.stagger == 0) {
                EXPECT_FLOAT_EQ(s[i]->pos[0], at[i]) << "no follow after the first frame";
            }
        }
    }
}

TEST_F(EfStatus, SparkOffsetsLieInTheBoxAndFacingTurnsThem)
{
    // With a box of no size the random offset can only be zero, so the sparks must sit exactly on
    // the fighter and the test doesn't depend on the seed.
    p->box_front = 0;
    p->box_top = 0;
    p->facing = 0;
    dm_ef1_set(p);
    for (Work* wk : on(7)) {
        EXPECT_EQ(wk->pos[0], p->pos[0]) << "an empty box gives no offset";
        EXPECT_EQ(wk->pos[1], p->pos[1]);
        EXPECT_EQ(wk->rot[1], 0x8000);
        EXPECT_EQ(wk->disp_flags, 0x25u);
        EXPECT_EQ(wk->scale[2], 0.0f);
    }
    // Removes the first family's sparks, so the loop below sees only those of the second.
    work_list_kill(7);
    p->facing = 0;
    dm_ef2_set(p);
    for (Work* wk : on(7)) EXPECT_EQ(wk->rot[1], 0) << "the second family turns for facing 1";
}

TEST_F(EfStatus, OneSparkShowsSixPicturesTwoFramesEach)
{
    for (int flip : {0, 1}) {
        SetUp();
        const f32 at[3] = {5.0f, 6.0f, 7.0f};
        Work* wk = one_spark_set(at, flip);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->list_no, 5);
        EXPECT_EQ(wk->disp_flags, 0x35u);
        EXPECT_EQ(wk->scale[0], 10.0f);
        EXPECT_EQ(wk->rot[1], flip ? 0 : 0x8000);
        std::vector<int> seen;
        // Six pictures of two frames, one hidden frame and the freed one make 14, so the loop ends
        // just as the spark should be gone.
        for (int f = 0; f < 14 && live(wk, 5); f++) {
            move(5);
            seen.push_back(live(wk, 5) ? wk->disp_on ? wk->timer : -1 : -2);
        }
        std::vector<int> want = steps(2, 2, 2);
        want.push_back(-1);
        want.push_back(-2);
        EXPECT_EQ(seen, want);
    }
}

// ---- holders, pinners, marker ----------------------------------------------------------------

TEST_F(EfStatus, PinnersHoldTheFighterWhileTheirMoveRuns)
{
    // One row is one frame of a pinner. The drill pins x only at anim_no 20 and takes the side
    // from face; the bounce picks the edge from anim_no, where 4 and 5 set y near the ground, 7
    // the top, 8 the left and 11 the right. A changed sp_no, a different anim_set or a
    // routine_no[1] of 2 makes the pinner end without moving the fighter.
    struct Case {
        const char* what;
        Work* (*set)(PlayerWork*);
        u8 act, sp_no, anim_set, anim_no, face, r1;
        f32 floor_y;
        bool lives;
        f32 x, y; // NAN: left alone
    } cases[] = {
        {"drill right", dm00_01_set, 21, 1, 21, 20, 1, 0, 0, true, 260.0f, NAN},
        {"drill left", dm00_01_set, 21, 1, 21, 20, 0, 0, 0, true, -260.0f, NAN},
        {"drill other frame", dm00_01_set, 21, 1, 21, 19, 0, 0, 0, true, NAN, NAN},
        {"drill over", dm00_01_set, 21, 2, 21, 20, 0, 0, 0, false, NAN, NAN},
        {"bounce bottom", dm00_05_set, 29, 4, 22, 4, 0, 0, -80.0f, true, NAN, -50.0f},
        {"bounce floor", dm00_05_set, 29, 4, 22, 5, 0, 0, 20.0f, true, NAN, 20.0f},
        {"bounce top", dm00_05_set, 29, 4, 22, 7, 0, 0, 0, true, NAN, 400.0f - 257.14285f},
        {"bounce left", dm00_05_set, 29, 4, 22, 8, 0, 0, 0, true, -260.0f, NAN},
        {"bounce right", dm00_05_set, 29, 4, 22, 11, 0, 0, 0, true, 260.0f, NAN},
        {"bounce other", dm00_05_set, 29, 4, 22, 12, 0, 0, 0, true, NAN, NAN},
        {"bounce hit", dm00_05_set, 29, 4, 22, 8, 0, 2, 0, false, NAN, NAN},
        {"marker", dm00_09_set, 21, 1, 21, 0, 0, 0, 0, true, NAN, NAN},
        {"marker hit", dm00_09_set, 21, 1, 21, 0, 0, 2, 0, false, NAN, NAN},
        {"marker other set", dm00_09_set, 21, 1, 20, 0, 0, 0, 0, false, NAN, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        p->act = c.act;
        p->sp_no = c.sp_no;
        p->anim_set = c.anim_set;
        p->anim_no = c.anim_no;
        p->face = c.face;
        p->routine_no[1] = c.r1;
        p->floor_y = c.floor_y;
        // The start position matches none of the expected pins, so an axis the pinner should leave
        // alone is told apart from one it wrote.
        p->pos[0] = 12.0f;
        p->pos[1] = 34.0f;
        Work* wk = c.set(p);
        ASSERT_NE(wk, nullptr);
        // Pinners go in at the tail, unlike the element statuses, which go in at the head, and so
        // they run after the objects already in list 10.
        EXPECT_EQ(work_end[10].get(), wk) << "at the tail of list 10";
        move(10);
        EXPECT_EQ(live(wk, 10), c.lives);
        // NAN never compares equal, not even to itself, so the "left alone" mark has to be tested
        // with isnan.
        EXPECT_FLOAT_EQ(p->pos[0], std::isnan(c.x) ? 12.0f : c.x);
        EXPECT_FLOAT_EQ(p->pos[1], std::isnan(c.y) ? 34.0f : c.y);
    }
}

TEST_F(EfStatus, DistanceHolderKeepsTheFighterOnTheWallBehind)
{
    for (u8 face : {0, 1}) {
        SetUp();
        p->act = ACT_SPECIAL;
        p->anim_set = 20;
        // This local byte keeps the holder going; clearing it below is what ends it.
        p->tlocal[10] = 1;
        p->face = face;
        Work* wk = dm00_00_set(p);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->obj_id, 0x500);
        move(10);
        // The wall lies 285 from the eye on the side away from the facing: -275 for face 1 and 295
        // for face 0.
        EXPECT_FLOAT_EQ(p->pos[0], face ? 10.0f - 285.0f : 10.0f + 285.0f);
        p->tlocal[10] = 0;
        // A value far from the wall shows that the holder doesn't pin the fighter once more in the
        // frame it ends.
        p->pos[0] = 1.0f;
        move(10);
        EXPECT_FALSE(live(wk, 10));
        EXPECT_EQ(p->pos[0], 1.0f);
    }
}

// ---- grab pusher ----------------------------------------------------------------------------

TEST_F(EfStatus, GrabPusherMovesTheThrownTwentyUnitsInTwelveFrames)
{
    for (u8 face : {0, 1}) {
        SetUp();
        Work& other = *work_get(nullptr, 13, 1); // a record in console memory
        p->act = ACT_SPECIAL;
        p->routine_no[1] = 0;
        p->routine_no[2] = 9;
        p->face = face;
        p->catch_cur = o;
        o->pos[0] = 100.0f;
        other.pos[0] = 0.0f;
        Work* wk = dm00_06_set(p, &other, 0);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->obj_id, 0x600);
        // The push is spread over twelve frames and moves both the caught fighter and the extra
        // record; the comparison allows 1e-3 for the rounding of the added steps.
        move(10, 12);
        const f32 d = face ? -20.0f : 20.0f;
        EXPECT_NEAR(o->pos[0], 100.0f + d, 1e-3);
        EXPECT_NEAR(other.pos[0], d, 1e-3);
        p->routine_no[2] = 11; // the drain is over
        move(10);
        // The frame that sees the new routine step must not push further. The pusher is still in
        // the list here and leaves within the next two frames.
        EXPECT_NEAR(o->pos[0], 100.0f + d, 1e-3);
        EXPECT_TRUE(live(wk, 10));
        move(10, 2);
        EXPECT_FALSE(live(wk, 10));
    }
    // Another kind stands still until something outside moves it on.
    SetUp();
    p->act = ACT_SPECIAL;
    p->routine_no[2] = 9;
    p->catch_cur = o;
    o->pos[0] = 100.0f;
    // The extra record may be null; the last argument picks the kind, and this one has to stay
    // alive for 30 frames without pushing.
    Work* wk = dm00_06_set(p, nullptr, 1);
    move(10, 30);
    EXPECT_TRUE(live(wk, 10));
    EXPECT_EQ(o->pos[0], 100.0f);
}

// ---- palette cycler -------------------------------------------------------------------------

TEST_F(EfStatus, PaletteCyclerWalksSixRowsWhileTheLocalTimerRuns)
{
    // memcpy reads and writes the 32-bit values inside tlocal without needing an aligned s32
    // pointer. The value at 20 is the timer and the one at 24 the palette row.
    auto set32 = [&](int at, s32 v) { memcpy(&p->tlocal[at], &v, 4); };
    auto get32 = [&](int at) {
        s32 v;
        memcpy(&v, &p->tlocal[at], 4);
        return v;
    };
    set32(20, 0);
    set32(24, 3);
    Work* wk = dm00_0a_set(p);
    ASSERT_NE(wk, nullptr);
    move(10);
    EXPECT_FALSE(live(wk, 10)) << "a timer at 0 ends it in its first frame";
    EXPECT_EQ(get32(24), 3) << "without touching the palette";

    set32(20, 100);
    set32(24, 0);
    wk = dm00_0a_set(p);
    std::vector<s32> seen;
    for (int f = 0; f < 8; f++) {
        move(10);
        seen.push_back(get32(24));
    }
    // The row goes up by one each frame and wraps from 5 to 0, so eight frames from row 0 end on
    // row 2.
    EXPECT_EQ(seen, (std::vector<s32>{1, 2, 3, 4, 5, 0, 1, 2}));
    // A negative timer has to end the cycler just as 0 does.
    set32(20, -1);
    move(10);
    EXPECT_FALSE(live(wk, 10));
}

// ---- knock-out text -------------------------------------------------------------------------

TEST_F(EfStatus, KnockOutTextPrintsForSixtyFramesAfterTheFlash)
{
    struct Case {
        // A winner of 0 or 1 is a side; with -1 the text object must end without printing
        // anything.
        s8 winner;
        int flash, prints;
    } cases[] = {{0, 0, 60}, {1, 5, 60}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flash);
        SetUp();
        vs_sys_work.winner = c.winner;
        flash_work.time = c.flash;
        Work* wk = dm08_00_set(0, 0);
        ASSERT_NE(wk, nullptr);
        int prints = 0, first = -1;
        for (int f = 0; f < 100 && live(wk, 10); f++) {
            // Ends the flash before frame number flash runs. That frame prints nothing yet, so
            // with a flash of 5 the first text comes in frame 6.
            if (f == c.flash) flash_work.time = 0;
            // The string buffer is emptied before each frame, so a text is counted only in the
            // frame that printed it.
            str_cnt = 0;
            move(10);
            for (int i = 0; i < str_cnt; i++)
                if (std::string(str_buf[i].text) == "K.O" && str_buf[i].x == 35 &&
                    str_buf[i].y == 25) {
                    prints++;
                    if (first < 0) first = f;
                }
        }
        EXPECT_EQ(prints, c.prints);
        if (c.prints) {
            EXPECT_EQ(first, c.flash + 1) << "from the frame after the flash ended";
        }
        EXPECT_FALSE(live(wk, 10));
    }
}

// ---- player markers -------------------------------------------------------------------------

struct Marks : EfStatus {
    void SetUp() override
    {
        EfStatus::SetUp();
        ASSERT_NE(pl_mark_init(), nullptr);
        const std::vector<Work*> v = on(7);
        // The indices below rely on the order the markers are made in: side 0's marker and arrow
        // come first and the four partner markers start at index 4. A wrong count stops here
        // before they are used.
        ASSERT_EQ(v.size(), 8u);
        mark_a = v[0];
        arrow_a = v[1];
        partner_a1 = v[4];
    }
    Work* mark_a = nullptr;
    Work* arrow_a = nullptr;
    Work* partner_a1 = nullptr;
};

TEST_F(Marks, PointMarkerShowsOnlyInTheFightWithItsFighterOutOfView)
{
    struct Case {
        u8 state;
        f32 y;
        bool shown;
    } cases[] = {{3, -5000.0f, false}, {4, -5000.0f, true}, {5, -5000.0f, true}, {4, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.y);
        // This is the override above, so the marker pointers are fetched again for the newly
        // started fight.
        SetUp();
        vs_sys_work.state = c.state;
        p->pos[1] = c.y;
        move(7);
        EXPECT_EQ(mark_a->disp_on, c.shown ? 1 : 0);
        EXPECT_EQ(arrow_a->disp_on, c.shown ? 1 : 0);
        // The position is checked for the hidden rows too: the marker keeps following its
        // fighter's x and the eye's height while it isn't shown.
        EXPECT_FLOAT_EQ(mark_a->pos[0], p->pos[0]);
        EXPECT_FLOAT_EQ(mark_a->pos[1], scr_work.eye[1] - 50.0f);
        EXPECT_FLOAT_EQ(mark_a->pos[2], p->pos[2] + 4.0f);
    }
}

TEST_F(Marks, ArrowSwingsTenDegreesAFrameAndTurnsBackMidSwing)
{
    vs_sys_work.state = 4;
    p->pos[1] = -5000.0f;
    p->face = 1;
    // With face 1 the arrow rests at 0; this frame sets the start from which the swing towards
    // face 0 is counted.
    move(7);
    EXPECT_EQ(arrow_a->timer, 0);
    p->face = 0;
    std::vector<int> seen;
    for (int f = 0; f < 4; f++) {
        move(7);
        seen.push_back(arrow_a->timer);
    }
    p->face = 1; // turns back during the swing
    for (int f = 0; f < 5; f++) {
        move(7);
        seen.push_back(arrow_a->timer);
    }
    // Four steps reach -40, then the new facing brings the arrow back from where it is by the same
    // 10 a frame; the second 0 shows that it stops there.
    EXPECT_EQ(seen, (std::vector<int>{-10, -20, -30, -40, -30, -20, -10, 0, 0}));
    EXPECT_EQ(arrow_a->rot[2], 0);
    // A whole half turn takes 18 frames and ends at -180 degrees.
    p->face = 0;
    int n = 0;
    // The arrow is at rest, with routine_no[0] at 0, before the swing starts, so the condition can
    // only be tested after a move. The limit of 40 keeps a swing that never ends from hanging the
    // test.
    do {
        move(7);
        n++;
    } while (arrow_a->routine_no[0] != 0 && n < 40);
    EXPECT_EQ(n, 18);
    EXPECT_EQ(arrow_a->timer, -180);
    EXPECT_EQ(arrow_a->rot[2], ef_deg_ang(-180.0f));
    // Hidden, the arrow rests on the facing.
    p->pos[1] = 0.0f;
    p->face = 1;
    move(7);
    EXPECT_EQ(arrow_a->disp_on, 0);
    // The timer goes from -180 to 0 in one frame, where a visible swing would need 18.
    EXPECT_EQ(arrow_a->timer, 0);
}

TEST_F(Marks, PartnerMarkerStandsAboveTheBottomEdge)
{
    PlayerWork* q = vs_sys_work.team[1];
    // The height is the fighter's head or the bottom edge, whichever is higher, plus 100. A head
    // at -400 + 85.7 is below -50, so the marker stands at 50; from y 200 it stands at about
    // 385.7. The two hidden rows are placed all the same.
    struct Case {
        f32 y;
        u8 team_move, state;
        bool shown;
        f32 want_y;
    } cases[] = {
        {-400.0f, 8, 4, true, -50.0f + 100.0f},
        {200.0f, 8, 4, true, 200.0f + 40 * 1.0f * 2.142857f + 100.0f},
        {200.0f, 0, 4, false, 200.0f + 40 * 1.0f * 2.142857f + 100.0f},
        {200.0f, 8, 5, false, 200.0f + 40 * 1.0f * 2.142857f + 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        // The restart above may have changed what the team slot points to, so the partner is
        // fetched again before its fields are set.
        q = vs_sys_work.team[1];
        q->be_flag = 1;
        q->disp_on = 1;
        q->box_top = 40;
        q->scale[1] = 1.0f;
        q->pos[1] = c.y;
        q->team_move = c.team_move;
        vs_sys_work.state = c.state;
        move(7);
        EXPECT_EQ(partner_a1->disp_on, c.shown ? 1 : 0);
        EXPECT_NEAR(partner_a1->pos[1], c.want_y, 1e-3);
        EXPECT_FLOAT_EQ(partner_a1->pos[2], q->pos[2]);
    }
    // The four partner markers in the order made: side 0's partner 1, side 1's partner 1, side
    // 0's partner 2, side 1's partner 2, each a step nearer than its partner.
    SetUp();
    const std::vector<Work*> v = on(7);
    // Slots 0 to 2 of team are side 0 and 3 to 5 side 1. The different x values given below make a
    // marker that follows the wrong partner show up.
    const int member[4] = {1, 4, 2, 5};
    for (int i = 0; i < 4; i++) {
        PlayerWork* m = vs_sys_work.team[member[i]];
        m->pos[0] = 10.0f * (i + 1);
        m->pos[2] = 100.0f;
    }
    move(7);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[4 + i]->pos[0], 10.0f * (i + 1));
        EXPECT_FLOAT_EQ(v[4 + i]->pos[2], 100.0f + i);
    }
}

// ---- cut-in pictures ------------------------------------------------------------------------

TEST_F(EfStatus, SinglePictureSlidesThenCreepsUntilTheFreezeEnds)
{
    ASSERT_TRUE(dm00_place());
    vs_sys_work.freeze = 1;
    for (s16 facing : {0, 1}) {
        // Clears the picture of the previous facing, so v[0] is the one made in this pass.
        work_list_kill(11);
        p->facing = facing;
        pl_pic_set(nullptr, p, 0);
        const std::vector<Work*> v = on(11);
        ASSERT_EQ(v.size(), 1u);
        Work* wk = v[0];
        const f32 s = facing ? -1.0f : 1.0f;
        // The slide's step in x is 103 / 15, about 6.87 a frame. After nine frames facing 0 has
        // gone from 47 to about 108.8, and facing 1 mirrors it.
        const f32 sx = 103.0f * s / 15.0f;
        std::vector<f32> xs;
        for (int f = 0; f < 17; f++) {
            move(11);
            xs.push_back(wk->pos[0]);
        }
        EXPECT_EQ(ef_model_no(EF_TBL_DM00, wk->model), 108);
        EXPECT_EQ(wk->obj_id, 6);
        EXPECT_EQ(wk->rot[1], facing ? 0 : 0x8000);
        EXPECT_NEAR(xs[8], 47.0f * s + 9 * sx, 1e-3) << "nine frames of slide";
        // Read after all 17 frames, yet equal to nine steps: height and scale stop with the slide
        // and only x creeps on.
        EXPECT_NEAR(wk->pos[1], -70.0f + 9 * 4.6666665f, 1e-3);
        EXPECT_NEAR(wk->scale[0], 2.0f - 9 * 0.06666667f, 1e-4);
        // Then one step of a twentieth every fourth frame.
        for (int f = 9; f < 17; f++) {
            // Whole-number division gives 0 for frames 9 to 11, 1 for 12 to 15 and 2 for 16, each
            // step being about 0.34.
            const int steps = (f - 8) / 4;
            EXPECT_NEAR(xs[f], xs[8] + steps * sx / 20.0f, 1e-3) << f;
        }
        EXPECT_EQ(wk->disp_on, 1);
        // The end of the freeze hides the picture in the next frame and the record goes within two
        // more. The freeze is set again below for the second facing.
        vs_sys_work.freeze = 0;
        move(11);
        EXPECT_EQ(wk->disp_on, 0);
        move(11, 2);
        EXPECT_FALSE(live(wk, 11));
        vs_sys_work.freeze = 1;
    }
}

TEST_F(EfStatus, PicturesAreRefusedInTheAttractAndForTheBossForms)
{
    Sys->phase = 64;
    pl_pic_set(nullptr, p, 0);
    EXPECT_TRUE(on(11).empty());
    // The phase is put to a value that lets pictures through before the status is tried, so the
    // second refusal can only come from the status bit.
    Sys->phase = 96;
    p->status = 0x02000000;
    pl_pic_set(nullptr, p, 1);
    EXPECT_TRUE(on(11).empty());
    p->status = 0x00800000;
    pl_pic_set(nullptr, p, 0);
    EXPECT_EQ(on(11).size(), 1u);
}

TEST_F(EfStatus, TeamPicturesTakeTheirRows)
{
    // bits names the members taking part, so 0x5 gives members 0 and 2 with models 109 and 111. A
    // team of three takes its rows in the order 2, 0, 1, and a team of one falls back to the
    // single picture whatever its bits.
    struct Case {
        u8 members, bits;
        std::vector<int> rows;   // by picture made
        std::vector<int> models; // 109 + member
    } cases[] = {
        {2, 0x3, {0, 1}, {109, 110}},
        {2, 0x5, {0, 1}, {109, 111}},
        {3, 0x7, {2, 0, 1}, {109, 110, 111}},
        {1, 0x7, {-1}, {108}}, // one member: the single picture
    };
    // Each row holds the start position followed by the rest position, both for a fighter whose x
    // is not negated.
    static const f32 tbl[3][6] = {
        {50, 0, -30, -16, 0, -60}, {10, -40, -30, -42, 15, -60}, {10, 40, -30, -42, -15, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bits));
        SetUp();
        ASSERT_TRUE(dm00_place());
        vs_sys_work.freeze = 1;
        p->team_cnt = c.members;
        p->gattai_bits = c.bits;
        p->facing = 0;
        pl_pic_set(nullptr, p, 1);
        const std::vector<Work*> v = on(11);
        ASSERT_EQ(v.size(), c.rows.size());
        move(11);
        for (size_t i = 0; i < v.size(); i++) {
            EXPECT_EQ(ef_model_no(EF_TBL_DM00, v[i]->model), c.models[i]);
            EXPECT_EQ(v[i]->param2, i);
            // The single picture doesn't use the table; its slide is checked in a test of its own.
            if (c.rows[i] < 0) continue;
            const f32* r = tbl[c.rows[i]];
            // Facing 0 negates the x values; one frame of slide is a tenth of the way.
            EXPECT_NEAR(v[i]->pos[0], -r[0] + (-r[3] + r[0]) / 10.0f, 1e-3) << i;
            EXPECT_NEAR(v[i]->pos[1], r[1] + (r[4] - r[1]) / 10.0f, 1e-3) << i;
        }
        // Together with the frame above this makes the ten frames of the slide.
        move(11, 9);
        for (size_t i = 0; i < v.size(); i++) {
            if (c.rows[i] < 0) continue;
            const f32* r = tbl[c.rows[i]];
            EXPECT_FLOAT_EQ(v[i]->pos[0], -r[3]) << "at rest after ten frames";
            EXPECT_FLOAT_EQ(v[i]->pos[2], r[5]);
            EXPECT_EQ(v[i]->scale[0], 1.0f);
            EXPECT_EQ(v[i]->disp_on, 1);
        }
    }
}

TEST_F(EfStatus, CutInsWithoutTheirModelsDrawNothingAndStillEnd)
{
    // Placed with 100, the set yields no model for the cut-ins, whose numbers start at 108. The
    // objects then run with a null model and must still count down and free themselves.
    ASSERT_TRUE(dm00_place(100));
    vs_sys_work.freeze = 1;
    p->team_cnt = 3;
    p->gattai_bits = 7;
    pl_pic_set(nullptr, p, 1);
    pl_pic_set(nullptr, o, 0);
    // Three pictures of the team move and one of the other side's single move.
    ASSERT_EQ(on(11).size(), 4u);
    move(11, 12);
    for (Work* wk : on(11)) EXPECT_EQ(wk->model.get(), nullptr);
    vs_sys_work.freeze = 0;
    move(11, 3);
    EXPECT_TRUE(on(11).empty());
}

// ---- the picture ----------------------------------------------------------------------------

TEST_F(EfStatus, CutInsAndStatusesMatchTheGoldenPicture)
{
    FightOpts opts;
    // SetUp started the fight with drawing off, so it is started again with the default options;
    // the lists, the models and the seed have to be prepared once more after that.
    ASSERT_TRUE(fh_start(opts));
    for (int l = 4; l <= 11; l++) work_list_kill(l);
    efky_place();
    ASSERT_TRUE(dm00_place());
    // The sparks' random offsets end up in the picture, so it can match the stored one only with
    // the same seed and the same order of calls from here on.
    nlRandomSeed(1);
    p = vs_sys_work.team[0];
    o = vs_sys_work.team[3];
    o->elem_now = 2;
    o->routine_no[1] = 2;
    // The box is set before the status is made, because the sparks are spread over it.
    o->box_front = 40;
    o->box_top = 60;
    dm00_03_set(o);
    p->elem_now = 3;
    p->routine_no[1] = 2;
    dm00_04_set(p);
    const f32 at[3] = {(p->pos[0] + o->pos[0]) / 2, p->pos[1] + 120.0f, 0.0f};
    one_spark_set(at, 0);
    fh_frames(3); // the statuses start their sparks
    // A super-move start of side 0 and a team super move of side 1: five frames of the
    // freeze, in which only the screen objects move, then a fight frame in mid-slide.
    vs_sys_work.freeze = 1;
    pl_pic_set(nullptr, p, 0);
    o->team_cnt = 3;
    o->gattai_bits = 7;
    pl_pic_set(nullptr, o, 1);
    // Only list 11 is stepped, so the statuses and sparks stay as the three fight frames left them
    // while the cut-ins slide.
    move(11, 5);
    fh_frame(true);
    ASSERT_EQ(on(11).size(), 4u);
    stage_obj_disp();
    far_obj_disp();
    front_disp();
    // The picture is read back after the stage, far and front objects have been drawn in this
    // order; taken earlier it would lack the later layers.
    const std::vector<u32> frame = fh_picture();
    const std::string dir = test_source_dir(__FILE__);
    expect_golden(frame.data(), 640, 640, 480, dir + "/golden/ef_status.png");
}

} // namespace
} // namespace home
