// Character 0x05's entrance and round-end scenes on the toolkit's move data: the entrance
// scene by the random draw (the fly-in with its bird, the bird scene, the ride in on a
// soldier), the knock-out win pose by the button held, at random for a CPU and for the last
// of a side, the win poses' birds, and the lose poses, in which the fighter is never drawn.
#include "game/chars/g00/pl05.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace home {
namespace {
using namespace pl05;

std::vector<const MoveObj*> of_kind(const MoveRec& r, u16 id, u8 list, u8 param)
{
    std::vector<const MoveObj*> v;
    for (const MoveObj& o : r.objs)
        if (o.obj_id == id && o.list == list && o.param == param) v.push_back(&o);
    return v;
}
int first_of_kind(const MoveRecorder& r, u16 id, u8 list, u8 param, int from = 0)
{
    for (size_t k = from; k < r.recs().size(); k++)
        for (const MoveObj* o : of_kind(r.recs()[k], id, list, param))
            if (o->made) return static_cast<int>(k);
    return -1;
}
const MoveObj* the(const MoveRec& r, u16 id, u8 list, u8 param)
{
    const std::vector<const MoveObj*> v = of_kind(r, id, list, param);
    return v.size() == 1 ? v[0] : nullptr;
}
f32 start_of(const MoveRec& m, int axis)
{
    f32 xy[2];
    memcpy(xy, m.local + 16, sizeof xy);
    return xy[axis];
}

// A seed of the graphics library's random numbers whose first draw picks the scene, by the
// entrance's table of the draw's low two bits (two of the four the fly-in).
u32 seed_for(int scene)
{
    static const int by_draw[4] = {0, 0, 1, 2};
    for (u32 s = 1;; s++) {
        nlRandomSeed(s);
        if (by_draw[nlRand() & 3] == scene) return s;
    }
}

void noop(Work*) {}
// Takes records until only n are left to work_get.
void leave_free(s16 n)
{
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = noop;
    }
}

struct Entrance {
    MoveRecorder rec;
    f32 start[2];
    f32 fwd; // +1 facing +x
    s16 scene;
    std::vector<u8> shown;
};
// The entrance of 0x05 on slot 0 with the draw seeded for scene, frames long; the move data
// changed by data, the pool left free_left records (-1 all).
Entrance entrance(int scene, u32 frames, std::function<void(MoveData&)> data = nullptr,
                  s16 free_left = -1)
{
    Entrance e;
    const u32 seed = seed_for(scene);
    FightOpts o;
    o.entrance = true;
    o.state = VS_APPEAR; /* the fighters wait after their entrances, unhittable */
    MoveCase c{.what = "entrance", .frames = frames, .data = data};
    c.setup = [&](PlayerWork* p) {
        e.start[0] = p->pos[0];
        e.start[1] = p->pos[1];
        e.fwd = p->face ? 1.0f : -1.0f;
        nlRandomSeed(seed);
        if (free_left >= 0) leave_free(free_left);
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 1) e.scene = p->timer2;
        e.shown.push_back(p->disp_on);
    };
    e.rec = run_move_case(0x05, c, o);
    return e;
}
// The entrance is over: the fighter stands where it started, shown, its objects gone; the
// fly-in and the ride keep the start in the area.
void expect_over(const Entrance& e, u16 id)
{
    const MoveRec& m = e.rec.last();
    EXPECT_EQ(m.rb[1], 1) << "waiting for the fight";
    EXPECT_NEAR(m.pos[0], e.start[0], 1e-3f);
    EXPECT_NEAR(m.pos[1], e.start[1], 1e-3f);
    EXPECT_EQ(m.face, e.fwd > 0 ? 1 : 0);
    EXPECT_EQ(e.shown.back(), 1);
    EXPECT_EQ(m.count(id, 1), 0) << "the scene's object left";
    if (e.scene == 1) return;
    EXPECT_NEAR(start_of(m, 0), e.start[0], 1e-3f) << "the start kept in the area";
    EXPECT_NEAR(start_of(m, 1), e.start[1], 1e-3f);
}
} // namespace

// The fly-in: from 320 behind and 171.43 above the start, a bird with it after 32 frames,
// then a jump that ends on the start.
TEST(Pl05Entrance, TheFlyInWithItsBird)
{
    const Entrance e = entrance(0, 300);
    ASSERT_EQ(e.scene, 0);
    const MoveRec& first = e.rec.recs()[0];
    EXPECT_NEAR(first.pos[0], e.start[0] - e.fwd * 320.0f, 1e-3f);
    EXPECT_NEAR(first.pos[1], e.start[1] + 171.42856f, 1e-3f);
    EXPECT_EQ(first.anim_set, PL05_SET_APPEAR);
    const int bird = first_of_kind(e.rec, OBJ_SHL05_03, 1, BIRD_ENTRANCE);
    ASSERT_NE(bird, -1);
    EXPECT_NEAR(bird, 32, 1);
    EXPECT_EQ(e.rec.recs()[bird].anim_no, 1) << "the jump starts with the bird";
    /* the bird sets off from where the fighter is, forward, and flies out of view */
    const MoveObj* b = the(e.rec.recs()[bird + 1], OBJ_SHL05_03, 1, BIRD_ENTRANCE);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->spd[0] * e.fwd, 0.0f);
    EXPECT_EQ(b->anim_set, PL05_SET_APPEAR);
    EXPECT_EQ(b->anim_no, 2);
    /* the jump lands on the start, the entrance ends with the landing */
    int landed = -1;
    for (size_t k = bird; k < e.rec.recs().size() && landed < 0; k++)
        if (e.rec.recs()[k].anim_set == PL05_SET_JUMP) landed = static_cast<int>(k);
    ASSERT_NE(landed, -1);
    EXPECT_NEAR(e.rec.recs()[landed].pos[0], e.start[0], 1e-3f);
    EXPECT_NEAR(e.rec.recs()[landed].pos[1], e.start[1], 1e-3f);
    expect_over(e, OBJ_SHL05_03);
}

// The bird scene: the bird waits 106.67 ahead until the fighter's pose gives its signal
// (after 24 standing frames), appears in a burst with its sound, stops and flies off back.
TEST(Pl05Entrance, TheBirdSceneOnTheFightersSignal)
{
    const Entrance e = entrance(1, 400);
    ASSERT_EQ(e.scene, 1);
    const MoveRec& first = e.rec.recs()[0];
    const MoveObj* b = the(first, OBJ_SHL05_03, 1, BIRD_SCENE1);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->pos[0], e.start[0] + e.fwd * 106.666664f, 1e-3f);
    EXPECT_EQ(first.anim_set, 0) << "standing";
    int pose = -1, burst = -1;
    for (size_t k = 0; k < e.rec.recs().size(); k++) {
        const MoveRec& m = e.rec.recs()[k];
        if (pose < 0 && m.anim_set == PL05_SET_APPEAR && m.anim_no == 3) pose = static_cast<int>(k);
        const MoveObj* o = the(m, OBJ_SHL05_03, 1, BIRD_SCENE1);
        if (burst < 0 && o && o->rb[1] != 0) burst = static_cast<int>(k);
    }
    EXPECT_NEAR(pose, 24, 1);
    ASSERT_GT(burst, pose) << "the burst waits for the pose's signal";
    EXPECT_NEAR(burst - pose, 10, 1);
    bool sound = false;
    for (u32 s : e.rec.recs()[burst].sounds) sound |= ((s >> 16) & 0xFF) == 73;
    EXPECT_TRUE(sound) << "the bird's sound with the burst";
    /* after its appearance and stop it flies back */
    bool back = false;
    for (const MoveRec& m : e.rec.recs())
        if (const MoveObj* o = the(m, OBJ_SHL05_03, 1, BIRD_SCENE1))
            back |= o->spd[0] * e.fwd < 0.0f;
    EXPECT_TRUE(back);
    expect_over(e, OBJ_SHL05_03);
}

// The ride: from 640 ahead, facing back, the fighter rides a soldier at the height its run's
// flag gives, its riding byte set; then it stands on the start facing forward again and the
// soldier runs off.
TEST(Pl05Entrance, TheRideInOnASoldier)
{
    const Entrance e = entrance(2, 300);
    ASSERT_EQ(e.scene, 2);
    const MoveRec& first = e.rec.recs()[0];
    EXPECT_EQ(first.local[4], 1);
    EXPECT_EQ(first.face, e.fwd > 0 ? 0 : 1) << "turned round";
    EXPECT_NEAR(first.pos[0], e.start[0] + e.fwd * 640.0f, 1e-3f);
    int rides = 0;
    for (const MoveRec& m : e.rec.recs()) {
        const MoveObj* s = the(m, OBJ_SHL05_02, 1, SOLDIER_MOUNT);
        if (!s || !m.local[4] || s->rb[1] != 0 || s->made) continue;
        /* the soldier runs toward the start; the rider 26.67 ahead of it, 66.67 up (flag 4) */
        EXPECT_LT(s->spd[0] * e.fwd, 0.0f);
        EXPECT_NEAR(m.pos[0], s->pos[0] - e.fwd * 26.666666f, 1e-3f);
        EXPECT_NEAR(m.pos[1], s->pos[1] + 66.666664f, 1e-3f);
        rides++;
    }
    EXPECT_NEAR(rides, 47, 2);
    int off = -1;
    for (size_t k = 0; k < e.rec.recs().size() && off < 0; k++)
        if (!e.rec.recs()[k].local[4]) off = static_cast<int>(k);
    ASSERT_GT(off, 0);
    EXPECT_NEAR(e.rec.recs()[off].pos[0], e.start[0], 1e-3f) << "off onto the start";
    EXPECT_EQ(e.rec.recs()[off].face, e.fwd > 0 ? 1 : 0);
    expect_over(e, OBJ_SHL05_02);
}

// Whatever the action flags of the entrance's animations and of its objects', and with 0, 1,
// 2 or 15 records left to the pool, each scene ends on its start and leaves nothing behind
// (the bird scene's bird goes on at the entrance's end when the pose gives no signal).
TEST(Pl05Entrance, EndsWhateverItsFlagsAndThePoolHold)
{
    const std::pair<u32, u32> anims[] = {{PL05_SET_APPEAR, 0},
                                         {PL05_SET_APPEAR, 1},
                                         {PL05_SET_APPEAR, 2},
                                         {PL05_SET_APPEAR, 3},
                                         {PL05_SET_CROUCH_K, 1},
                                         {PL05_SET_SPEC, PL05_SP_WARP},
                                         {PL05_SET_SPEC, 3},
                                         {PL05_SET_JUMP, PL05_JUMP_LAND},
                                         {PL05_SET_OBJ, PL05_OB_RUN},
                                         {PL05_SET_OBJ, PL05_OB_SCENE},
                                         {PL05_SET_OBJ, PL05_OB_SCENE_GO}};
    for (int scene = 0; scene < 3; scene++)
        for (u32 v : {0u, 1u, 2u, 11u, 12u, 0x7Fu, 0x80u, 0xFFu})
            for (s16 left : {s16(0), s16(1), s16(2), s16(15)}) {
                SCOPED_TRACE(testing::Message() << "scene " << scene << ", flag " << v << ", "
                                                << left << " records free");
                const Entrance e = entrance(
                    scene, 400,
                    [&](MoveData& m) {
                        for (const auto& [set, no] : anims)
                            if (MoveAnim* a = m.find(set, no))
                                for (MoveFrame& f : a->frames) f.flag = static_cast<u8>(v);
                    },
                    left);
                ASSERT_EQ(e.scene, scene);
                const MoveRec& m = e.rec.last();
                EXPECT_EQ(m.rb[1], 1) << "the entrance ended";
                EXPECT_NEAR(m.pos[0], e.start[0], 1e-3f);
                EXPECT_NEAR(m.pos[1], e.start[1], 1e-3f);
                EXPECT_EQ(m.local[4], 0) << "not riding";
                EXPECT_EQ(m.count(OBJ_SHL05_02, 1) + m.count(OBJ_SHL05_03, 1), 0);
            }
}

namespace {
struct Pose {
    u8 timer, anim_no;
};
// The knock-out pose chosen by a fighter of side 0 that won with members left standing.
Pose ko_pose(u8 cpu, u16 held, u8 flag, u8 members)
{
    if (!fh_start({.chars = {0x05, 0x01, 0x02, 0x03, 0x04, 0x05}})) return {0xFF, 0xFF};
    PlayerWork* p = &pl_work[0];
    vs_sys_work.win_flag = flag;
    vs_sys_work.state = VS_END_WAIT + 1;
    vs_sys_work.winner = -1; /* the pose runs on */
    vs_sys_work.members[0] = members;
    p->cpu = cpu;
    p->sw_raw = held;
    p->param = 0;
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_WIN);
    return {static_cast<u8>(p->timer), p->anim_no};
}
int birds(u8 kind)
{
    int n = 0;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        n += wk->obj_id == OBJ_SHL05_03 && wk->param == kind;
    return n;
}
} // namespace

// The knock-out pose: by the attack button a human holds (light punch, heavy punch, light
// kick, heavy kick, the first held in that order), the match's win-pose byte choosing the
// table; a CPU's button counts for nothing; the last member standing always takes pose 1.
// Pose 0 calls its bird.
TEST(Pl05Win, TheKnockOutPoseByTheButton)
{
    struct Row {
        const char* what;
        u16 held;
        u8 flag, members;
        u8 pose, anim_no;
    };
    const Row rows[] = {
        {"light punch", IN_LP, 0, 3, 3, 4},
        {"heavy punch", IN_HP, 0, 3, 1, 1},
        {"light kick", IN_LK, 0, 3, 2, 2},
        {"heavy kick", IN_HK, 0, 3, 3, 4},
        {"light punch, byte set", IN_LP, 1, 3, 0, 0},
        {"heavy kick, byte set", IN_HK, 1, 3, 3, 4},
        {"light punch before heavy kick", IN_LP | IN_HK, 1, 3, 0, 0},
        {"the last standing", IN_LP, 1, 1, 1, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const Pose got = ko_pose(0, w.held, w.flag, w.members);
        EXPECT_EQ(got.timer, w.pose);
        EXPECT_EQ(got.anim_no, w.anim_no);
        EXPECT_EQ(birds(BIRD_WIN0), w.pose == 0 ? 1 : 0);
    }
}

// A CPU winner picks by the low two bits of the game's random numbers, whatever it holds.
TEST(Pl05Win, ACpuPicksAtRandom)
{
    static const u8 pose1[4] = {3, 1, 2, 3};
    u32 seen = 0;
    for (u16 seed = 0; seed < 64 && seen != 0xF; seed++) {
        ASSERT_TRUE(fh_start({.chars = {0x05, 0x01, 0x02, 0x03, 0x04, 0x05}}));
        rnd_hi = static_cast<u8>(seed * 37);
        rnd_lo = static_cast<u8>(seed * 11 + 3);
        const u8 hi = rnd_hi, lo = rnd_lo;
        const u8 draw = Rnd() & 3;
        rnd_hi = hi;
        rnd_lo = lo;
        PlayerWork* p = &pl_work[0];
        vs_sys_work.state = VS_END_WAIT + 1;
        vs_sys_work.winner = -1;
        vs_sys_work.members[0] = 3;
        p->cpu = 1;
        p->sw_mnow = IN_HP;
        p->param = 0;
        p->routine_no[2] = 0;
        pl_tbl_call(p, PLT_WIN);
        EXPECT_EQ(p->timer, pose1[draw]) << "seed " << seed;
        seen |= 1u << draw;
    }
    EXPECT_EQ(seen, 0xFu) << "every draw seen";
}

namespace {
// The round is over and side 0 won (winner 0) or lost (1) or neither (-1), finished on time
// when finish; the fighter of slot 0 holds held. Runs the win or lose pose frames long.
MoveRecorder round_end(s8 winner, u8 finish, u8 flag, u16 held, u32 frames,
                       std::vector<u8>* shown = nullptr,
                       std::function<void(PlayerWork*, const MoveRecorder&)> each = nullptr)
{
    MoveCase c{.what = "round end", .pad = {held}, .frames = frames};
    c.setup = [=](PlayerWork*) {
        vs_sys_work.state = VS_END_WAIT + 1;
        vs_sys_work.winner = winner;
        vs_sys_work.members[0] = 3;
        vs_sys_work.win_flag = flag;
        act_side_work.finish = finish;
    };
    c.each = [=](PlayerWork* p, const MoveRecorder& r) {
        if (shown) shown->push_back(p->disp_on);
        if (each) each(p, r);
    };
    return run_move_case(0x05, c);
}
} // namespace

// Pose 0's bird comes from behind 240 above the floor, lands beside the fighter and stays
// until the win pose ends.
TEST(Pl05Win, PoseZerosBirdLandsAndLeavesWithThePose)
{
    int ended_at = -1;
    const MoveRecorder r =
        round_end(0, 0, 1, IN_LP, 200, nullptr, [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.recs().size() == 150) {
                vs_sys_work.state = VS_FIGHT; /* the pose is over */
                ended_at = 150;
            }
            (void)p;
        });
    const int k = first_of_kind(r, OBJ_SHL05_03, 1, BIRD_WIN0);
    ASSERT_NE(k, -1);
    EXPECT_EQ(r.recs()[k].act, ACT_WIN);
    EXPECT_EQ(r.recs()[k].anim_no, 0);
    const MoveObj* b = the(r.recs()[k + 1], OBJ_SHL05_03, 1, BIRD_WIN0);
    ASSERT_NE(b, nullptr);
    const f32 fwd = r.recs()[k].face ? 1.0f : -1.0f;
    EXPECT_NEAR(b->pos[0], scr_work.eye[0] - fwd * 426.66666f + fwd * 10.0f, 15.0f)
        << "from behind";
    const f32 floor_y = pl_work[0].floor_y;
    bool landed = false;
    for (size_t f = k; f < 150; f++)
        if (const MoveObj* o = the(r.recs()[f], OBJ_SHL05_03, 1, BIRD_WIN0))
            if (o->anim_no == PL05_OB_WIN0_LAND) {
                landed = true;
                EXPECT_EQ(o->pos[1], floor_y);
            }
    EXPECT_TRUE(landed);
    ASSERT_EQ(ended_at, 150);
    EXPECT_EQ(r.recs()[148].count(OBJ_SHL05_03, 1), 1) << "there while the pose lasts";
    EXPECT_NE(r.last().act, ACT_WIN);
    EXPECT_EQ(r.last().count(OBJ_SHL05_03, 1), 0) << "gone with the pose";
}

// Pose 3: the fighter rises, turns half round at its signal (its 16-bit z angle) and jumps
// 291.43 higher, and once 1225.71 up turns round again and comes back 1032.86 above the floor
// as a bird passes from behind, high, and climbs away out of view.
TEST(Pl05Win, PoseThreesLeapAndPassingBird)
{
    std::vector<s32> rot;
    const MoveRecorder r =
        round_end(0, 0, 0, IN_LP, 400, nullptr,
                  [&](PlayerWork* p, const MoveRecorder&) { rot.push_back(p->rot[2]); });
    const int k = first_of_kind(r, OBJ_SHL05_03, 1, BIRD_WIN3);
    ASSERT_NE(k, -1);
    /* half round at the signal, 291.43 higher at once; round again at the top */
    int turned = -1;
    for (int f = 0; f < k && turned < 0; f++)
        if (rot[f] == 0x8000) turned = f;
    ASSERT_GT(turned, 0);
    EXPECT_NEAR(r.recs()[turned].pos[1] - r.recs()[turned - 1].pos[1], 12.857142f + 291.42856f,
                1e-2f);
    EXPECT_EQ(rot[k - 1], 0x8000);
    EXPECT_EQ(rot[k], 0);
    const MoveRec& m = r.recs()[k];
    EXPECT_EQ(m.act, ACT_WIN);
    EXPECT_EQ(m.anim_no, 5);
    const f32 floor_y = pl_work[0].floor_y;
    EXPECT_NEAR(m.pos[1], floor_y + 1032.857f, 1e-2f);
    EXPECT_GE(r.recs()[k - 1].pos[1], floor_y);
    const MoveObj* b = the(r.recs()[k + 1], OBJ_SHL05_03, 1, BIRD_WIN3);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->pos[1], floor_y + 651.4285f - 1.0714285f, 1e-2f);
    int climb = -1;
    for (size_t f = k; f < r.recs().size() && climb < 0; f++)
        if (const MoveObj* o = the(r.recs()[f], OBJ_SHL05_03, 1, BIRD_WIN3))
            if (o->anim_no == PL05_OB_BIRD_GO) climb = static_cast<int>(f);
    EXPECT_NEAR(climb - k, 48, 1);
    EXPECT_EQ(r.last().count(OBJ_SHL05_03, 1), 0) << "out of view";
}

// Lost by a knock-out or on time, or a draw: the fighter is hidden on every frame and the
// lose burst shows it; won on time: its pose, shown.
TEST(Pl05Win, TheLosePosesAreNeverDrawn)
{
    struct Row {
        const char* what;
        s8 winner;
        u8 finish;
        bool lose;
    };
    const Row rows[] = {{"lost", 1, 0, true},
                        {"lost on time", 1, 1, true},
                        {"a draw", -1, 0, true},
                        {"won on time", 0, 1, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u8> shown;
        const MoveRecorder r = round_end(w.winner, w.finish, 0, 0, 120, &shown);
        const int k = r.first_act(ACT_WIN);
        ASSERT_NE(k, -1);
        bool drawn = false;
        for (size_t f = k; f < shown.size(); f++) drawn |= shown[f] != 0;
        EXPECT_EQ(drawn, !w.lose);
        EXPECT_EQ(first_of_kind(r, OBJ_PLS05_01, 3, 0) == k, w.lose) << "the burst with the pose";
        if (!w.lose) {
            EXPECT_EQ(r.recs()[k].anim_no, 2);
        }
    }
}
} // namespace home
