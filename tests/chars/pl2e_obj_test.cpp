// Character 0x2E's objects on the toolkit's move data: the beam's segment classes and a tail
// that outlives its head, the bombs' trails by the pool and their chain, the missiles' aim at
// the opponent's place at their launch, the attached blasts' shared hit and the entrance's
// companions on a full pool.
#include "game/chars/g28/pl2e.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl2e;

auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// The crouching heavy punch from the pad, down held.
const std::vector<u16> CROUCH_HP = {C_D, C_D, C_D | IN_HP, C_D};
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
void idle(Work*) {}
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
} // namespace

// A segment a frame, every fourth of class 0x42 and the others 0x60; the head draws but never
// strikes; the beam closes on its count.
TEST(Pl2eBeam, SegmentClassesAndTheClose)
{
    MoveCase c{.what = "beam", .pad = CROUCH_HP, .frames = 60};
    std::vector<u8> classes;
    int head_boxes = 0;
    bool stopped = false;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_BEAM || o.list != 1) continue;
            if (o.param == 0 && o.wk->hit_class[0] != 0x42) head_boxes++;
            if (o.param == 1 && o.made) classes.push_back(o.wk->hit_class[0]);
        }
        stopped |= local(p)->beam_stop != 0;
    };
    run_move_case(0x2E, c);
    ASSERT_GE(classes.size(), 8u);
    for (size_t i = 0; i + 4 <= 8; i++) {
        int k = 0;
        for (size_t j = i; j < i + 4; j++) k += classes[j] == 0x42;
        EXPECT_EQ(k, 1) << "one of each four";
    }
    for (u8 cl : classes) EXPECT_TRUE(cl == 0x42 || cl == 0x60);
    EXPECT_EQ(head_boxes, 0);
    EXPECT_TRUE(stopped);
}

// A segment's tail outlives its head: it keeps its last place and plays its tail out, never
// reading the head's freed record.
TEST(Pl2eBeam, ATailOutlivesItsHead)
{
    MoveCase c{.what = "long tails", .pad = CROUCH_HP, .frames = 90};
    c.data = [](MoveData& m) {
        m.anim(PL2E_SET_OBJ, PL2E_OB_HEAD_CLOSE, {MoveFrame{.time = 1}});
        MoveFrame t{.time = 30};
        m.anim(PL2E_SET_OBJ, PL2E_OB_BEAM_TAIL, {t, t});
    };
    int head_gone_at = -1, tails_after = 0, moved_after = 0;
    std::map<const Work*, f32> last_x;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        const MoveRec& m = r.last();
        bool head = false;
        for (const MoveObj& o : m.objs) head |= o.obj_id == OBJ_BEAM && o.param == 0;
        if (!head && head_gone_at < 0 && !last_x.empty()) head_gone_at = static_cast<int>(m.frame);
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_BEAM || o.param != 1 || o.rb[1] != 1) continue;
            if (head_gone_at >= 0) {
                tails_after++;
                auto it = last_x.find(o.wk);
                if (it != last_x.end() && it->second != o.pos[0]) moved_after++;
            }
            last_x[o.wk] = o.pos[0];
        }
    };
    run_move_case(0x2E, c);
    ASSERT_GE(head_gone_at, 0);
    EXPECT_GT(tails_after, 0) << "tails play on after the head";
    EXPECT_EQ(moved_after, 0) << "in place";
}

// The bombs: four trails each with records to spare, none with only three free; each trail
// four frames behind the one in front; the live count back to 0 once both have gone off.
TEST(Pl2eBombs, TrailsAndTheLiveCount)
{
    // Records left as the bombs' starts look: the pool as it is, or 3 with five left once the
    // move is under way (the bombs take two).
    for (s16 free : {-1, 5}) {
        SCOPED_TRACE(free);
        MoveCase c{.what = "bombs", .frames = 120};
        c.setup = started(SP_BOMB, 1);
        int trails = 0, most_live = 0, behind = 0, checked = 0, rest_at_made = -1;
        std::map<const Work*, std::vector<f32>> path; // the x of each record by frame
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (r.recs().size() == 1 && free >= 0) fill_pool(free);
            most_live = std::max<int>(most_live, loc(m).bomb_cnt);
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_BOMB) continue;
                if (o.param == 1 && o.made) trails++;
                if (o.param == 0 && o.made) rest_at_made = work_rest_cnt;
                path[o.wk].push_back(o.pos[0]);
            }
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_BOMB || o.param != 1 || o.rb[0] != 1) continue;
                const std::vector<f32>& mine = path[o.wk];
                if (mine.size() < 6) continue;
                checked++;
                bool fits = false; // its place is one its front held four frames before
                for (const auto& [wk, xs] : path)
                    if (wk != o.wk && xs.size() >= 5 &&
                        std::fabs(xs[xs.size() - 5] - mine.back()) < 1.0f)
                        fits = true;
                behind += fits;
            }
        };
        const MoveRecorder r = run_move_case(0x2E, c);
        if (free < 0)
            EXPECT_GT(rest_at_made, 3);
        else
            EXPECT_EQ(rest_at_made, 3);
        EXPECT_EQ(trails, free < 0 ? 8 : 0);
        EXPECT_EQ(most_live, 2);
        EXPECT_EQ(loc(r.last()).bomb_cnt, 0);
        EXPECT_EQ(behind, checked);
        if (free < 0) {
            EXPECT_GT(checked, 0);
        }
    }
}

// Each missile comes down within 64 units of where the opponent stood at its launch, though the
// opponent walks away meanwhile; twelve of them.
TEST(Pl2eMissiles, OnTheLaunchX)
{
    MoveCase c{.what = "barrage", .frames = 200};
    c.setup = started(SP_DESTROYER, 0, ACT_HYPER);
    std::map<const Work*, f32> at_launch;
    int made = 0, down = 0, off = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_SHOT || o.param != K5_MISSILE) continue;
            if (o.made || !at_launch.count(o.wk)) {
                made += o.made;
                at_launch[o.wk] = std::trunc(pl_work[1].pos[0]);
            }
            if (o.rb[1] == 1) {
                down++;
                off += std::fabs(o.pos[0] - at_launch[o.wk]) > 64.0f;
            }
        }
        pl_work[1].pos[0] += 3.0f;
    };
    run_move_case(0x2E, c);
    EXPECT_EQ(made, 12);
    EXPECT_GT(down, 0);
    EXPECT_EQ(off, 0);
}

// The entrance on a full pool: no companion to wait for, the fight begins; with records, the
// ground companion ends once the flying one climbs away.
TEST(Pl2eEntrance, OnAFullPool)
{
    for (s16 free : {0, 40}) {
        SCOPED_TRACE(free);
        MoveCase c{.what = "entrance", .frames = 400};
        c.setup = [free](PlayerWork* p) {
            p->routine_no[0] = p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            fill_pool(free);
        };
        int companions = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            companions = std::max(companions, r.last().count(OBJ_EFFECT, 3));
        };
        const MoveRecorder r = run_move_case(0x2E, c);
        EXPECT_EQ(r.last().rb[0], 1) << "the fight began";
        EXPECT_EQ(loc(r.last()).appear_done, 1);
        EXPECT_EQ(companions, free ? 2 : 0);
        EXPECT_EQ(r.last().count(OBJ_EFFECT, 3), 0) << "both gone";
    }
}

// The bodies over a sibling's rows: a beam head at another place that lives in set 21 and ends
// as the owner's routine byte 1 is set, its attacks by the strength and its voice at the start;
// bombs whose trails are made whatever the pool holds and whose explosion is a burst and 11
// frames.
const Shl2eBeamRow beam_row = {.head = {{12.0f, 80.0f}, {23.0f, 82.0f}, {0.0f, 0.0f}},
                               .life_set = PL2E_SET_SPEC,
                               .end_on_r_no1 = 1,
                               .head_atck = 0x35,
                               .part_atck = 0x30,
                               .by_str = 1,
                               .ext = 13,
                               .voice_start = 0x23,
                               .voice_end = 0};
const Shl2eBombRow bomb_row = {
    .pos = {{-6.0f, 81.0f}, {51.0f, 81.0f}}, .trails_always = 1, .burst = 1};
void beam_row_main(Work* wk)
{
    shl2e_00_body(wk, &beam_row);
}
void bomb_row_main(Work* wk)
{
    shl2e_02_body(wk, &bomb_row);
}

TEST(Pl2eRows, TheBeamOnASiblingsRow)
{
    MoveCase c{.what = "sibling beam", .frames = 30};
    c.setup = started(SP_REPULSOR, 1);
    Work* head = nullptr;
    f32 dx = 0.0f, dy = 0.0f;
    u8 head_atck = 0, ext = 0;
    bool voiced = false, gone = false;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const size_t n = r.recs().size();
        if (n == 1) {
            head = chr_obj_set(p, nullptr, 1, 0, beam_row_main, 0x3300, 0);
            head->param2 = 0;
        }
        for (u32 s : r.last().sounds) voiced |= (s >> 16 & 0xFF) == 0x23;
        for (const MoveObj& o : r.last().objs) {
            if (o.wk == head && n == 3) {
                dx = o.pos[0] - p->pos[0];
                dy = o.pos[1] - p->pos[1];
                head_atck = o.atck_no;
            }
            if (o.obj_id == 0x3300 && o.param == 1) ext = o.wk->box_front;
        }
        if (n == 10) { // throwing, say (a punch throw's frames, none held): the beam ends
            p->routine_no[1] = 1;
            p->routine_no[2] = 0;
            p->throw_attr = 2;
            p->timer = 100;
        }
        if (n == 12) {
            gone = true;
            for (const MoveObj& o : r.last().objs) gone &= o.obj_id != 0x3300 || o.rb[0] == 3;
            p->routine_no[1] = 0;
        }
    };
    run_move_case(0x2E, c);
    EXPECT_NEAR(std::fabs(dx), 12.0f * 5.0f / 3.0f, 0.01f);
    EXPECT_NEAR(dy, 80.0f * 15.0f / 7.0f, 0.01f);
    EXPECT_EQ(head_atck, 0x36) << "heavy";
    EXPECT_EQ(ext, 13);
    EXPECT_TRUE(voiced);
    EXPECT_TRUE(gone);
}

TEST(Pl2eRows, BombsOnASiblingsRow)
{
    MoveCase c{.what = "sibling bombs", .frames = 90};
    c.setup = [](PlayerWork* p) {
        p->sw_lv = 1;
        fill_pool(5);
    };
    int trails = 0, bursts = 0, burst_at = -1, freed_at = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const int n = static_cast<int>(r.recs().size());
        if (n == 1) {
            Work* b = chr_obj_set(p, nullptr, 1, 0, bomb_row_main, 0x3302, 0);
            b->param2 = 1;
        }
        for (const MoveObj& o : r.last().objs)
            trails += o.obj_id == 0x3302 && o.param == 1 && o.made;
        for (u32 snd : r.last().sounds)
            if ((snd >> 16 & 0xFF) == 0x49) { // the burst's sound
                bursts++;
                if (burst_at < 0) burst_at = n;
            }
        if (burst_at >= 0 && freed_at < 0 && local(p)->bomb_cnt == 0) freed_at = n;
    };
    run_move_case(0x2E, c);
    EXPECT_EQ(trails, 4) << "with four records left, not three more";
    EXPECT_EQ(bursts, 1);
    ASSERT_GE(burst_at, 0);
    EXPECT_EQ(freed_at - burst_at, 11);
}
} // namespace home
