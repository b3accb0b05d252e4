// The attract's opening scene in the frame driver, on a synthetic disc whose opening model
// file holds a model for every scene kind: the script's steps at their frames (the pieces it
// places, hides and shows, the two closing objects), the kinds the scene uses, the 60-frame
// hold of a key track, the turning, flowing texture of kind 52, and the name plates'
// pictures taken from the opening's character file.
#include "game/at02.h"
#include "game/attract.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/work.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/fixtures/game_files.h"
#include "tests/fixtures/lz_pack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000;
constexpr int OBJS = 40, PLATE_FIRST = 55;
// The name pictures' file: one 32-bit offset per character number (0 to 0x3A), then each
// character's picture, packed, whose words start with 0x4E00 + the character. Character 19
// (the first name) has an offset past the end of the file, character 20 one into the table.
constexpr u32 NAME_CHARS = 0x3B, NAME_TEX0 = (1587 + 6) * 0x20000;
constexpr int BAD_FAR = 19, BAD_TABLE = 20;
std::vector<u8> name_file()
{
    std::vector<u8> f(4 * NAME_CHARS);
    for (u32 c = 0; c < NAME_CHARS; c++) {
        u32 at = static_cast<u32>(f.size());
        const std::vector<u16> words = {static_cast<u16>(0x4E00 + c), 0x1111, 0x2222, 0x3333};
        const std::vector<u8> packed = lz_pack16(words);
        f.insert(f.end(), packed.begin(), packed.end());
        if (c == BAD_FAR) at = 0x100000;
        if (c == BAD_TABLE) at = 8;
        memcpy(&f[4 * c], &at, 4);
    }
    return f;
}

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
        o.contents["DM08CHR.BIN"] = name_file();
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
    int steps = 0;
    std::vector<int> backs;
    for (size_t i = 0; i < dv.size(); i++) {
        steps += std::fabs(dv[i] - 0.02f) < 1e-4f;
        if (std::fabs(dv[i] + 1.0f) < 1e-4f) backs.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(backs.size(), 2u);
    EXPECT_EQ(backs[1] - backs[0], 51) << "the counter starts again after 51 frames";
    int steps_n = steps + static_cast<int>(backs.size());
    EXPECT_EQ(steps_n, 120);
}

TEST_F(Opening, EachKindKeepsItsOwnRules)
{
    const std::map<int, Frame> at = play();
    auto obj = [&](int f, int slot) -> const Obj& { return at.at(f)[slot]; };
    // The slot and first frame of the first object of a kind.
    auto first = [&](u8 kind, int* start) {
        for (const auto& [f, fr] : at)
            for (int i = 0; i < OBJS; i++)
                if (fr[i].active && fr[i].kind == kind) {
                    *start = f;
                    return i;
                }
        return -1;
    };
    // The first frame from `from` on at which the slot is no longer active.
    auto gone = [&](int slot, int from) {
        for (int f = from; f <= 1722; f++)
            if (!obj(f, slot).active) return f;
        return -1;
    };
    // Records 9 to 11 (kinds 10 to 12) live 80 frames; kind 43 fades out by 1/30 a frame.
    for (u8 kind : {10, 11, 12, 43}) {
        SCOPED_TRACE(int(kind));
        int start = 0;
        const int slot = first(kind, &start);
        ASSERT_GE(slot, 0);
        EXPECT_NEAR(gone(slot, start) - start, kind == 43 ? 30 : 80, 1);
    }
    {
        // Kind 43 in slots 33 and 34: 0.88 wide and high.
        int start = 0;
        const int slot = first(43, &start);
        EXPECT_TRUE(slot == 33 || slot == 34);
        EXPECT_EQ(obj(start, slot).scale[0], 0.88f);
        EXPECT_EQ(obj(start, slot).scale[1], 0.88f);
    }
    struct Case {
        const char* what;
        u8 kind;
        int frame; // the frame of the rule
    };
    const Case at_frame[] = {{"kind 13 fades out from", 13, 445}, {"kind 14 goes at", 14, 483},
                             {"kind 16 goes at", 16, 483},        {"kind 31 lights at", 31, 523},
                             {"kind 32 lights at", 32, 1000},     {"kind 47 shakes from", 47, 948}};
    for (const Case& c : at_frame) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.frame);
        int start = 0;
        const int slot = first(c.kind, &start);
        ASSERT_GE(slot, 0);
        const Obj &b = obj(c.frame - 1, slot), &n = obj(c.frame, slot);
        ASSERT_TRUE(b.active);
        switch (c.kind) {
        case 13:
            EXPECT_EQ(b.trnsl, 1.0f);
            EXPECT_NEAR(n.trnsl, 1.0f - 1.0f / 30, 1e-5f);
            EXPECT_NEAR(gone(slot, c.frame) - c.frame, 30, 1);
            break;
        case 14:
        case 16:
            EXPECT_FALSE(n.active);
            break;
        case 31:
        case 32:
            EXPECT_EQ(b.trnsl, 0.4f) << "dim, no fade in";
            EXPECT_EQ(n.trnsl, 1.0f);
            break;
        default:
            EXPECT_EQ(b.pos[0], obj(c.frame - 2, slot).pos[0]);
            EXPECT_NEAR(std::fabs(n.pos[0] - b.pos[0]), 0.2f, 1e-4f);
            break;
        }
    }
    {
        // Kind 54 turns 910 a frame.
        int start = 0;
        const int slot = first(54, &start);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(obj(start + 2, slot).rot_z - obj(start + 1, slot).rot_z, 910);
    }
    {
        // Kinds 29 and 30 take their z angles in turn from one list: no two alike.
        std::set<s32> angles;
        int n = 0;
        for (int slot : {22, 23, 27, 28}) {
            const Obj& o = obj(1200, slot);
            ASSERT_TRUE(o.kind == 29 || o.kind == 30) << slot;
            EXPECT_NE(o.rot_z & 0xFFFF, 0) << slot;
            angles.insert(o.rot_z & 0xFFFF);
            n++;
        }
        EXPECT_EQ(angles.size(), 4u);
    }
    // After frame 1466: slots 20 to 31 narrow by 0.065 a frame; slots 9 to 19 and slot 1
    // (here slot 1, its track ended) come toward the camera by 0.02 x (frame - 1467) + 0.75
    // a frame until their z is no longer negative; kinds 32 and 37 (slots 19 and 18) stay.
    for (int f = 1467; f < 1472; f++) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(obj(f, 22).scale[0] - obj(f - 1, 22).scale[0], -0.065f, 1e-5f);
        EXPECT_NEAR(obj(f, 1).pos[2] - obj(f - 1, 1).pos[2], 0.02f * (f - 1467) + 0.75f, 1e-3f);
        for (int slot : {18, 19}) EXPECT_EQ(obj(f, slot).pos[2], obj(f - 1, slot).pos[2]);
    }
    EXPECT_EQ(obj(1466, 22).scale[0], obj(1465, 22).scale[0]);
    EXPECT_EQ(obj(1466, 1).pos[2], obj(1465, 1).pos[2]);
    const int near = gone(1, 1467);
    ASSERT_GT(near, 0);
    EXPECT_LT(obj(near - 1, 1).pos[2], 0.0f);
}

TEST_F(Opening, OutsideRegionZeroThreeKindsTakeTheirRegionalModels)
{
    Sys->region = 1;
    std::set<int> kinds;
    for (const auto& [f, fr] : play())
        for (const Obj& o : fr)
            if (o.active) kinds.insert(o.kind);
    const struct {
        int home, regional;
    } pairs[] = {{20, 44}, {22, 41}, {25, 42}};
    for (const auto& p : pairs) {
        EXPECT_FALSE(kinds.count(p.home)) << p.home;
        EXPECT_TRUE(kinds.count(p.regional)) << p.regional;
    }
}

TEST_F(Opening, TheScriptSetsTheViewTheColoursTheFogAndTheFades)
{
    // What the scene's own state holds after frame n, for the frames of the script.
    struct State {
        s32 fov;
        u32 back0, back1;
        u8 fog;
        f32 eye[3], target[3];
        s32 fade_total, fade_dir;
        u32 fade_color;
        u8 tex_no;
    };
    std::map<int, State> at;
    for (int i = 0; i < 2000 && Sys->mode == 2; i++) {
        fd_frame();
        if (Sys->mode != 2) break;
        if (Sys->wait_cnt2 == 1) {
            // The fog's ramp and colour from the start, for the parts that turn it on.
            EXPECT_EQ(fog_work.n, 15);
            EXPECT_EQ(fog_work.density, 840.0f);
            EXPECT_EQ(fog_work.r, 255);
            EXPECT_EQ(fog_work.g, 255);
            EXPECT_EQ(fog_work.b, 255);
        }
        const At02Cam& c = at02_cam;
        at[Sys->wait_cnt2] = {c.fov,
                              at02_back[0],
                              at02_back[1],
                              fog_work.on,
                              {c.eye[0], c.eye[1], c.eye[2]},
                              {c.target[0], c.target[1], c.target[2]},
                              fade_work.total,
                              fade_work.dir,
                              fade_work.color,
                              tex_req_no};
    }
    ASSERT_EQ(at.rbegin()->first, 1722);
    constexpr s32 WIDE = 0x4000, NARROW = 2421;
    constexpr u32 BLUE = 0xFF0000FF, RED = 0xFFFF0000, WHITE = 0xFFFFFFFF;
    const struct {
        int frame;
        s32 fov;
        u32 back0, back1;
        u8 fog;
    } views[] = {
        {1, WIDE, 0, 0, 0},
        {483, WIDE, BLUE, 0, 0},
        {563, NARROW, WHITE, WHITE, 1},
        {837, NARROW, WHITE, WHITE, 1},
        {838, WIDE, 0, 0, 0},
        {970, WIDE, RED, 0, 0},
        {1050, NARROW, WHITE, WHITE, 1},
        {1327, WIDE, 0, 0, 0},
        {1722, WIDE, 0, 0, 0},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.frame);
        const State& s = at.at(v.frame);
        EXPECT_EQ(s.fov, v.fov);
        EXPECT_EQ(s.back0, v.back0);
        EXPECT_EQ(s.back1, v.back1);
        EXPECT_EQ(s.fog, v.fog);
    }
    // The fades: from black in over 30 frames, out over 60, in over 120; to white over 5.
    const struct {
        int frame;
        s32 total, dir;
        u32 color;
    } fades[] = {{1, 30, 0, 0}, {60, 60, 1, 0}, {110, 120, 0, 0}, {1717, 5, 1, WHITE}};
    for (const auto& f : fades) {
        SCOPED_TRACE(f.frame);
        const State& s = at.at(f.frame);
        EXPECT_EQ(s.fade_total, f.total);
        EXPECT_EQ(s.fade_dir, f.dir);
        EXPECT_EQ(s.fade_color & 0xFFFFFF, f.color & 0xFFFFFF);
    }
    // The texture requests of the two coloured parts.
    EXPECT_EQ(at.at(483).tex_no, 4);
    EXPECT_EQ(at.at(970).tex_no, 5);
    // The camera: still from frame 1 looking down z to -150; at 110 its first track (eye 0,
    // target (0, 0, -150)) and 235 frames later (66.8, 0, -73.6) looking at (66.8, 0, -150);
    // from 1327 held at (0, -30, -50) looking at (0, -30, -150).
    const struct {
        int frame;
        f32 eye[3], target[3];
    } cams[] = {
        {1, {0, 0, 0}, {0, 0, -150}},
        {109, {0, 0, 0}, {0, 0, -150}},
        {345, {66.8f, 0, -73.6f}, {66.8f, 0, -150}},
        {1327, {0, -30, -50}, {0, -30, -150}},
        {1466, {0, -30, -50}, {0, -30, -150}},
    };
    for (const auto& c : cams) {
        SCOPED_TRACE(c.frame);
        const State& s = at.at(c.frame);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(s.eye[i], c.eye[i], 1e-2f) << i;
            EXPECT_NEAR(s.target[i], c.target[i], 1e-2f) << i;
        }
    }
    EXPECT_GT(at.at(200).eye[0], 0.0f) << "on its way";
    EXPECT_NE(at.at(1467).eye[2], at.at(1468).eye[2]) << "the last track moves";
}

TEST_F(Opening, TheFirstPartsSurfacesWaveFromFrame464)
{
    // Kind 14's first vertex: its height is 0.5 x the sine of a phase that starts at 0 on
    // frame 464 and moves 36 degrees a frame; before 464 the surface lies as it was made.
    std::vector<Work*> objs;
    Work* wk = nullptr;
    auto first_y = [&] {
        obj_uv_begin(wk->model, wk->model);
        f32 p[3] = {};
        if (obj_uv_next() == 0) obj_uv_pos_get(p);
        return p[1];
    };
    f32 made = 0.0f;
    for (int i = 0; i < 2000 && Sys->mode == 2 && Sys->wait_cnt2 < 470; i++) {
        fd_frame();
        if (objs.empty()) objs = objects();
        if (!wk)
            for (Work* o : objs)
                if (o && o->be_flag && o->kind == 14) wk = o, made = first_y();
        if (!wk) continue;
        ASSERT_NE(wk->model.get(), nullptr);
        const s32 f = Sys->wait_cnt2;
        SCOPED_TRACE(f);
        const f32 deg = 36.0f * static_cast<f32>(f - 464);
        if (f < 464)
            EXPECT_EQ(first_y(), made);
        else
            EXPECT_NEAR(first_y(), 0.5f * std::sin(deg * 3.14159265f / 180.0f), 2e-3f);
    }
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(Sys->wait_cnt2, 470);
}

TEST_F(Opening, EachNamePlateShowsItsCharactersPicture)
{
    // The characters of the two passes, in order.
    static const int ord[2][28] = {
        {19, 20, 21, 18, 16, 17, 0,  34, 2,  1, 4,  5,  55, 30,
         58, 32, 39, 35, 36, 33, 37, 38, 27, 3, 31, 56, 29, 28},
        {23, 22, 6,  57, 12, 11, 9,  8,  10, 15, 14, 13, 40, 41,
         52, 54, 50, 43, 46, 51, 53, 49, 42, 7,  44, 45, 47, 48},
    };
    u8 ord8[2][28];
    for (int p = 0; p < 2; p++)
        for (int i = 0; i < 28; i++) ord8[p][i] = static_cast<u8>(ord[p][i]);
    constexpr u16 MARK = 0xEEEE;
    for (u32 n = 0; n < 5; n++) *CADDR(u16, NAME_TEX0 + n * 0x20000) = MARK;
    // Each time a name comes in, the texture memory of its plate (name mod 5) holds that
    // character's picture.
    int pass = -1, seen = 0;
    s32 was = -1;
    for (int i = 0; i < 2000 && Sys->mode == 2; i++) {
        fd_frame();
        if (Sys->mode != 2) break;
        const s32 f = Sys->wait_cnt2;
        if (f == 563 || f == 1050) pass++, was = 0;
        if (pass < 0 || at02_name_no == was) continue;
        ASSERT_EQ(at02_name_no, was + 1) << "one name a frame";
        const int name = was, plate = name % 5, c = ord[pass][name];
        SCOPED_TRACE(testing::Message() << "pass " << pass << " name " << name);
        // The plate stands at the name's place moved in x by +6 (+12 for names 13 and 27) in
        // the first pass and -5 in the second, and its texture request is 6 + the plate.
        const At02NamePos np = at02_name_place(c, ord8[0], ord8[1]);
        const Work* wk = at02_w[13 + plate];
        const f32 shift = pass ? -5.0f : name == 13 || name == 27 ? 12.0f : 6.0f;
        EXPECT_NEAR(wk->pos[0] - np.pos[0] * 10.0f, shift, 1e-4f);
        EXPECT_EQ(tex_req_no, 6 + plate);
        const u16* tex = CADDR(const u16, NAME_TEX0 + plate * 0x20000);
        if (c == BAD_FAR || c == BAD_TABLE) {
            EXPECT_EQ(tex[0], MARK) << "a bad offset leaves the texture as it was";
        } else {
            EXPECT_EQ(tex[0], 0x4E00 + c);
            EXPECT_EQ(tex[3], 0x3333);
        }
        was = at02_name_no;
        seen++;
    }
    EXPECT_EQ(seen, 2 * 28) << "every name of both passes came in";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("name picture of character 0x13"),
              std::string::npos);
    testing::internal::CaptureStderr();
}

} // namespace
} // namespace home
