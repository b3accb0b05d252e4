// The attract's opening scene in the frame driver, on a synthetic disc whose opening model
// file holds a model for every scene kind: the script's steps at their frames (the pieces it
// places, hides and shows, the two closing objects), the kinds the scene uses, the 60-frame
// hold of a key track, and the turning, flowing texture of kind 52.
#include "game/attract.h"
#include "game/obj_uv.h"
#include "game/system.h"
#include "game/work.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/fixtures/game_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000;
constexpr int OBJS = 40, PLATE_FIRST = 55;

// One scene object as a frame left it.
struct Obj {
    u8 active, shown, kind;
    f32 pos[3], scale[2], trnsl;
    s32 rot_z;
};
using Frame = std::vector<Obj>;

struct Opening : DiscSuite<> {
    static void SetUpTestSuite()
    {
        // The opening's model file with a model for each of the 60 kinds the scene names.
        PolOpts pol;
        ASSERT_TRUE(disc_pol_opts("DM08POL.BIN", &pol));
        pol.models = 60;
        PolFile f = build_pol(pol);
        // Each model's group marked as the game's own files mark it (bit 31 of its first
        // word), so that the texture-coordinate walk finds its vertices.
        for (u32 off : f.model_off) f.pol[off + 27] |= 0x80;
        DiscOptions o;
        o.contents["DM08POL.BIN"] = f.pol;
        o.contents["DM08TEX.BIN"] = f.tex;
        make_disc(o);
    }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        ASSERT_EQ(fd_attract_still(), 1);
        fd_frame(START); // past the start-up card message
        for (int i = 0; i < 4000 && Sys->mode != 2; i++) fd_frame();
        ASSERT_EQ(Sys->mode, 2) << "the opening";
        Sys->region = 0;
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // The scene's 40 objects, after the camera on list 11.
    static std::vector<Work*> objects()
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[11]; wk; wk = wk->next) v.push_back(wk);
        if (!v.empty()) v.erase(v.begin());
        v.resize(OBJS, nullptr);
        return v;
    }
    static Frame snapshot(const std::vector<Work*>& objs)
    {
        Frame f(OBJS);
        for (int i = 0; i < OBJS; i++) {
            const Work* wk = objs[i];
            if (!wk) continue;
            f[i] = {wk->be_flag,
                    wk->disp_on,
                    wk->kind,
                    {wk->pos[0], wk->pos[1], wk->pos[2]},
                    {wk->scale[0], wk->scale[1]},
                    wk->trnsl,
                    wk->rot[2]};
        }
        return f;
    }
    // The whole scene, frame by frame: at[n] is the state after the frame counter reached n.
    static std::map<int, Frame> play()
    {
        std::map<int, Frame> at;
        std::vector<Work*> objs;
        for (int i = 0; i < 2000 && Sys->mode == 2; i++) {
            fd_frame();
            if (Sys->mode != 2) break;
            if (objs.empty()) objs = objects();
            at[Sys->wait_cnt2] = snapshot(objs);
        }
        return at;
    }
    static bool same_pos(const Obj& a, const Obj& b)
    {
        return a.pos[0] == b.pos[0] && a.pos[1] == b.pos[1] && a.pos[2] == b.pos[2];
    }
};

TEST_F(Opening, TheScriptPlacesHidesAndShowsPiecesAtItsFrames)
{
    const std::map<int, Frame> at = play();
    ASSERT_EQ(at.rbegin()->first, 1722) << "the scene's last frame";
    // A piece (not a name plate) that stood still is put somewhere else and stays there; one
    // that goes on moving is stepping along its track.
    std::map<int, int> placed, hidden, shown;
    for (int f = 3; f < 1722; f++) {
        const Frame &b2 = at.at(f - 2), &b1 = at.at(f - 1), &n = at.at(f), &a1 = at.at(f + 1);
        for (int i = 0; i < OBJS; i++) {
            if (!b1[i].active || !n[i].active || !a1[i].active || n[i].kind >= PLATE_FIRST)
                continue;
            if (b2[i].active && same_pos(b2[i], b1[i]) && !same_pos(b1[i], n[i]) &&
                same_pos(n[i], a1[i]))
                placed[f]++;
            if (b1[i].shown && !n[i].shown) hidden[f]++;
            if (!b1[i].shown && n[i].shown) shown[f]++;
        }
    }
    EXPECT_EQ(placed, (std::map<int, int>{{483, 2}, {970, 2}}));
    EXPECT_EQ(hidden, (std::map<int, int>{{838, 3}, {970, 2}}));
    EXPECT_EQ(shown, (std::map<int, int>{{1050, 3}, {1327, 2}}));
    // The name plates go at 838 and 1327.
    for (int f : {838, 1327})
        for (int i = 0; i < OBJS; i++)
            if (at.at(f)[i].kind >= PLATE_FIRST) {
                EXPECT_EQ(at.at(f)[i].shown, 0) << f << " slot " << i;
            }
}

TEST_F(Opening, TwoClosingObjectsFollowTheirOwnTracks)
{
    const std::map<int, Frame> at = play();
    // Each starts in its frame a quarter lit and fades in by 0.05 a frame.
    struct Start {
        int frame;
        u8 kind;
    };
    for (const Start& s : {Start{1547, 40}, Start{1557, 39}}) {
        SCOPED_TRACE(int(s.kind));
        int slot = -1;
        for (int i = 0; i < OBJS; i++)
            if (at.at(s.frame)[i].active && at.at(s.frame)[i].kind == s.kind &&
                !(at.at(s.frame - 1)[i].active && at.at(s.frame - 1)[i].kind == s.kind))
                slot = i;
        ASSERT_GE(slot, 0) << "started at " << s.frame;
        EXPECT_NEAR(at.at(s.frame)[slot].trnsl, 0.25f + 0.05f, 1e-5f);
        EXPECT_NEAR(at.at(s.frame + 10)[slot].trnsl, 0.25f + 11 * 0.05f, 1e-5f);
        const Obj &o0 = at.at(s.frame + 1)[slot], &o1 = at.at(s.frame + 2)[slot];
        if (s.kind == 40) {
            // Depth and scale: it comes toward the camera and grows where it stands.
            EXPECT_EQ(o1.pos[0], o0.pos[0]);
            EXPECT_EQ(o1.pos[1], o0.pos[1]);
            EXPECT_GT(o1.pos[2], o0.pos[2]);
            EXPECT_GT(o1.scale[0], o0.scale[0]);
            EXPECT_EQ(o1.rot_z, o0.rot_z);
        } else {
            // A step of its own and a turn: it slides sideways, turning, at one depth.
            EXPECT_NE(o1.pos[0], o0.pos[0]);
            EXPECT_EQ(o1.pos[2], o0.pos[2]);
            EXPECT_NE(o1.rot_z, o0.rot_z);
            EXPECT_EQ(o1.scale[0], o0.scale[0]);
        }
    }
}

TEST_F(Opening, TheSceneUsesEveryKindTheEngineKnows)
{
    std::set<int> kinds;
    for (const auto& [f, fr] : play())
        for (const Obj& o : fr)
            if (o.active) kinds.insert(o.kind);
    // The pieces with their own behaviour, the regional kinds (region 0 here), the closing
    // objects and the five name plates.
    for (int k : {10, 11, 12, 13, 14, 16, 20, 22, 25, 29, 30, 31, 32,
                  34, 37, 39, 40, 43, 47, 52, 54, 55, 56, 57, 58, 59})
        EXPECT_TRUE(kinds.count(k)) << "kind " << k;
}

TEST_F(Opening, AHoldKeyStopsTheTrackForSixtyFrames)
{
    // The rising piece (y angle and position keys, from frame 110) stops at its second key
    // for 60 frames, then goes on to its last (at frame 350).
    const std::map<int, Frame> at = play();
    int slot = -1;
    for (int i = 0; i < OBJS && slot < 0; i++)
        if (at.at(200)[i].active && at.at(200)[i].kind == 2) slot = i;
    ASSERT_GE(slot, 0);
    int still = 0, longest = 0;
    for (int f = 111; f < 340; f++) {
        still = same_pos(at.at(f)[slot], at.at(f + 1)[slot]) ? still + 1 : 0;
        if (still > longest) longest = still;
    }
    EXPECT_EQ(longest, 60);
}

TEST_F(Opening, KindFiftyTwoTurnsAndItsTextureFlows)
{
    // Its z angle turns 182 a frame; its v coordinates move 0.02 a frame over a counter of 0
    // to 50 and then come back the 50 steps.
    std::vector<Work*> objs;
    Work* wk = nullptr;
    for (int i = 0; i < 2000 && !wk; i++) {
        fd_frame();
        if (objs.empty()) objs = objects();
        for (Work* o : objs)
            if (o && o->be_flag && o->kind == 52) wk = o;
    }
    ASSERT_NE(wk, nullptr);
    ASSERT_NE(wk->model.get(), nullptr);
    auto first_v = [&] {
        obj_uv_begin(wk->model, wk->model);
        f32 u = 0, v = 0;
        if (obj_uv_next() == 0) obj_uv_get(&u, &v);
        return v;
    };
    std::vector<f32> dv;
    f32 v = first_v();
    s32 rot = wk->rot[2];
    for (int f = 0; f < 120; f++) {
        fd_frame();
        EXPECT_EQ(wk->rot[2] - rot, 182) << f;
        rot = wk->rot[2];
        const f32 nv = first_v();
        dv.push_back(nv - v);
        v = nv;
    }
    int steps = 0, backs = 0;
    for (f32 d : dv) {
        steps += std::fabs(d - 0.02f) < 1e-4f;
        backs += std::fabs(d + 1.0f) < 1e-4f;
    }
    EXPECT_EQ(backs, 2) << "the counter starts again after 51 frames";
    EXPECT_EQ(steps + backs, 120);
}

} // namespace
} // namespace home
