// Character 0x1E's objects on the toolkit's move data: the hyper beam (its growth, its one
// connection a frame, its pieces ending with their head, a head freed and retaken), the
// glow, the shot that never fizzles, the volley's flashes, the afterimages, the tornado, the
// win effect and the overlay, by case tables.
#include "game/chars/common/chr_beam.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"
#include "game/hit.h"
#include "game/work.h"
#include "tests/chars/pl1e_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl1e_cases;

const std::vector<u16> BEAM = motion({D, DB, B}, LP | HP, 300);

// The fighter's beam as it stands: the head and its pieces in list order.
struct Beam {
    Work* head = nullptr;
    std::vector<Work*> parts;
};
Beam beam_now(const PlayerWork* p)
{
    Beam b;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (!chr_obj_ended(wk) && wk->owner.get() == static_cast<const Work*>(p) &&
            wk->obj_id == OBJ_BEAM) {
            if (wk->param == 0)
                b.head = wk;
            else
                b.parts.push_back(wk);
        }
    return b;
}
} // namespace

// From the frame the head starts, a piece more every second frame: twelve in 24 frames, each
// armed first with 85. The owner leaving the beam pose fades it; the pieces end on the frame
// their head ends. With the opponent held in its way, a connecting piece keeps the pieces
// after it out of the frame's checks, so no two connect on one frame; each piece hits again
// as its hit stops run out, 86, 86, 85 and again.
TEST(Pl1eBeam, GrowsToTwelveAndEndsWithItsHead)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "the opponent in its way" : "nothing to touch");
        std::vector<int> reached;
        bool first_85 = true, ended_with_head = true, head_ended = false;
        int most_at_once = 0, touching = 0;
        std::map<const Work*, std::vector<u8>> rearmed;
        std::map<const Work*, u8> flag;
        MoveCase c{.what = "beam", .pad = BEAM, .frames = 200};
        c.setup = [held](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            if (!held) untouchable(p);
        };
        const Work* head = nullptr;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (held) at_front(p, 300.0f);
            const Beam b = beam_now(p);
            if (head && !b.head && !head_ended) {
                head_ended = true;
                ended_with_head = b.parts.empty();
            }
            if (!b.head) return;
            head = b.head;
            if (b.head->routine_no[1] == 0) reached.push_back(chr_beam_head(b.head)->reached);
            int fresh = 0;
            for (Work* s : b.parts) {
                if (s->routine_no[0] == 1 && reached.size() == 1)
                    first_85 = first_85 && s->atck_no == 85;
                if (s->hit_flag && !flag[s]) fresh++;
                if (flag[s] && !s->hit_flag) rearmed[s].push_back(s->atck_no);
                flag[s] = s->hit_flag;
            }
            most_at_once = std::max(most_at_once, fresh);
            touching += fresh > 0;
        };
        run_move_case(0x1E, c);
        ASSERT_GT(reached.size(), 30u);
        for (size_t k = 0; k < 30; k++) EXPECT_EQ(reached[k], std::min<int>(12, k / 2)) << k;
        EXPECT_TRUE(first_85);
        EXPECT_TRUE(head_ended);
        EXPECT_TRUE(ended_with_head);
        if (!held) continue;
        EXPECT_GT(touching, 5);
        EXPECT_EQ(most_at_once, 1) << "one connection a frame";
        size_t most = 0;
        const u8 cycle[3] = {86, 86, 85};
        for (const auto& [wk, atcks] : rearmed) {
            most = std::max(most, atcks.size());
            for (size_t k = 0; k < atcks.size(); k++) EXPECT_EQ(atcks[k], cycle[k % 3]) << k;
        }
        EXPECT_GE(most, 3u) << "a piece hit again three times";
    }
}

// A head freed and its record taken by another object at once: its pieces do not follow the
// stranger, they end.
TEST(Pl1eBeam, PiecesOfAHeadFreedAndRetakenEnd)
{
    MoveCase c{.what = "retaken", .pad = BEAM, .frames = 90, .setup = gauge(1)};
    Work* stranger = nullptr;
    int after = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const Beam b = beam_now(p);
        if (!stranger && b.head && chr_beam_head(b.head)->reached >= 4) {
            while (work_get2(nullptr, 13, 1)) {
            }
            Work* m = b.head;
            work_free(m);
            stranger = work_get2(nullptr, 1, 0);
            ASSERT_EQ(stranger, m) << "the same record";
            stranger->routine = [](Work*) {};
            stranger->owner = p;
            stranger->obj_id = OBJ_BEAM;
            stranger->routine_no[0] = 1;
            return;
        }
        if (stranger && after < 0) after = static_cast<int>(b.parts.size());
    };
    run_move_case(0x1E, c);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(after, 0) << "every piece ended";
}

// The beam's two glows, made with it, end once the fighter's frames no longer name the beam
// pose's overlay number.
TEST(Pl1eObjects, TheGlowsLiveWithTheBeamPose)
{
    MoveCase c{.what = "glow", .pad = BEAM, .frames = 200};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        untouchable(p);
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    EXPECT_EQ(made(r, OBJ_GLOW, 3), 2);
    for (const MoveRec& m : r.recs()) {
        const bool pose = m.anim_set == H && m.anim_no == PL1E_HY_GOU_HADOU_FIRE;
        if (!pose) EXPECT_EQ(m.count(OBJ_GLOW, 3), 0) << m.frame;
    }
    EXPECT_EQ(made(r, OBJ_BEAM, 1), 13) << "the head and its twelve pieces";
}

// The ground shot has no time to run out: it flies on past 32 frames until it leaves the
// screen; the air shot likewise until it lands.
TEST(Pl1eObjects, TheShotNeverFizzles)
{
    MoveCase c{.what = "shot", .frames = 200};
    c.setup = [](PlayerWork* p) {
        started(SP_HADOU)(p);
        untouchable(p);
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    int flying = 0, vanishing = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_SHOT && o.list == 1) {
                flying += o.rb[0] == 1 && o.rb[1] == 0;
                vanishing += o.rb[1] == 1;
            }
    EXPECT_GT(flying, 60) << "on past the 32 frames 0x27's lives";
    EXPECT_EQ(vanishing, 0) << "it left the screen";
    EXPECT_EQ(r.last().count(OBJ_SHOT, 1), 0);
    EXPECT_EQ(r.last().local[offsetof(Local, shot_on)], 0);
}

// The volley's launcher flashes lie within 63 x 31 design units of a point 98.333328 before
// the fighter and 98.57143 up, in steps of a design unit, and take both looks.
TEST(Pl1eObjects, TheVolleysFlashesAboutTheirPoint)
{
    MoveCase c{.what = "volley", .pad = motion({D, DF, F}, LP | HP), .frames = 200};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        airborne(400.0f, 0.0f)(p);
        untouchable(p);
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    int n = 0, looks[2] = {0, 0};
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_VOLLEY || !o.made || o.param != 0) continue;
            n++;
            const f32 dx = (o.pos[0] - m.pos[0] - (m.face ? 98.333328f : -98.333328f)) * 0.6f;
            const f32 dy = (o.pos[1] - m.pos[1] - 98.57143f) * (7.0f / 15.0f);
            EXPECT_LE(std::fabs(dx), 63.0f + 1e-3f);
            EXPECT_LE(std::fabs(dy), 31.0f + 1e-3f);
            EXPECT_NEAR(dx, std::round(dx), 1e-3f);
            EXPECT_NEAR(dy, std::round(dy), 1e-3f);
            looks[o.param2 & 1]++;
        }
    EXPECT_EQ(n, 19);
    EXPECT_GT(looks[0], 0);
    EXPECT_GT(looks[1], 0);
}

// The spinning kick's tornado is made at the top of its hop, not at its start, and ends with
// the spin; a teleport's afterimage shows 7 frames.
TEST(Pl1eObjects, TheTornadoAtTheTopAndTheAfterimagesTime)
{
    {
        MoveCase c{.what = "tornado", .pad = motion({D, DB, B}, LK), .frames = 90};
        c.setup = untouchable;
        const MoveRecorder r = run_move_case(0x1E, c);
        const std::vector<int> at = made_at(r, OBJ_TORNADO, 3);
        ASSERT_EQ(at.size(), 1u);
        const MoveRec& m = r.recs()[at[0]];
        EXPECT_EQ(m.rb[2], 2) << "the spin's first frame";
        EXPECT_LE(r.recs()[at[0] - 1].spd[1], 0.8035714f + 1e-4f) << "at the top";
        for (const MoveRec& q : r.recs())
            if (q.count(OBJ_TORNADO, 3)) {
                EXPECT_EQ(q.anim_set, S);
                EXPECT_EQ(q.anim_no, PL1E_SP_TATSU_SPIN) << q.frame;
            }
    }
    {
        MoveCase c{.what = "afterimage", .pad = motion({F, D, DF}, LP | HP), .frames = 90};
        const MoveRecorder r = run_move_case(0x1E, c);
        std::map<const Work*, int> shown;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_AFTER && o.list == 3 && o.shown) shown[o.wk]++;
        ASSERT_FALSE(shown.empty());
        for (const auto& [wk, frames] : shown) EXPECT_EQ(frames, 7);
    }
}

// The win effect lives while its owner holds a win pose (set 19) and ends on the frame the
// owner leaves it; the entrance effect plays its animation once. A member set up again keeps
// the overlay it has.
TEST(Pl1eObjects, TheWinEffectAndTheOverlay)
{
    struct Row {
        const char* what;
        u8 variant;
        int leave; // the frame the owner leaves set 19, -1 never
        int lives; // frames the effect shows
    } rows[] = {
        {"win effect, the pose held", EF_WIN, -1, 40},
        {"win effect, the pose left on frame 10", EF_WIN, 10, 10},
        {"entrance effect: its animation once", EF_APPEAR, -1, 12},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        c.setup = [&w](PlayerWork* p) {
            pl_char_set(p, PL1E_SET_WIN, 0);
            pls1e_03_set(p, w.variant);
        };
        c.each = [&w](PlayerWork* p, const MoveRecorder& rec) {
            if (static_cast<int>(rec.recs().size()) == w.leave) pl_char_set(p, 0, 0);
            if (w.leave < 0 || static_cast<int>(rec.recs().size()) < w.leave)
                pl_char_set(p, PL1E_SET_WIN, 0);
        };
        const MoveRecorder r = run_move_case(0x1E, c);
        int lives = 0;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                lives += o.obj_id == OBJ_EFFECT && o.list == 3 && o.shown;
        EXPECT_EQ(lives, w.lives);
    }
    MoveCase c{.what = "overlay set up twice", .frames = 2};
    c.setup = [](PlayerWork* p) { EXPECT_EQ(pls1e_00_set(p), nullptr); };
    const MoveRecorder r = run_move_case(0x1E, c);
    EXPECT_EQ(r.last().count(OBJ_OVERLAY, 4), 1);
}
} // namespace home
