// The arcade build's opening scene in the attract on the synthetic set, frame by frame: its
// cues at their frames, the camera's key scripts taken at theirs, the two passes of names in
// the cabinet's order, dark or lit by the unlocks, and its end at 1700 frames, or 1718 on a
// board with the display flag.
#include "arcade_rig.h"
#include "game/at02.h"
#include "game/book.h"
#include "game/cart.h"
#include "game/fade.h"
#include "game/sprite.h"
#include "game/sys_set.h"
#include "game/system.h"
#include "game/work.h"
#include "tests/fixtures/lz_pack.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace arcade;

namespace {
const u8 ord0[AT02_NAMES] = {0x13, 0x14, 0x15, 0x12, 0x1F, 0x38, 0x00, 0x03, 0x02, 0x01,
                             0x04, 0x05, 0x37, 0x1E, 0x3A, 0x20, 0x27, 0x23, 0x24, 0x21,
                             0x25, 0x26, 0x1B, 0x22, 0x10, 0x11, 0x1D, 0x1C};
const u8 ord1[AT02_NAMES] = {0x17, 0x16, 0x06, 0x07, 0x0C, 0x0B, 0x09, 0x2C, 0x2D, 0x0F,
                             0x0E, 0x0D, 0x28, 0x29, 0x30, 0x36, 0x32, 0x2B, 0x2E, 0x33,
                             0x35, 0x31, 0x2A, 0x39, 0x08, 0x0A, 0x2F, 0x34};

struct Obj {
    u8 active, shown, kind;
    f32 trnsl, step_z;
    u8 fade;
    f32 scale_x, z;
    s32 rot_z;
};
// What a frame of the scene left.
struct Frame {
    u32 back[2];
    u8 fog, tex_no, track;
    s32 fade_dir, fade_total, fade_colour;
    Obj obj[AT02_OBJ];
    s32 fov;
    f32 eye[3], target[3];
};
// A name as it was set up: the frame, its counter and whether it was lit.
struct Name {
    s32 frame, n;
    bool lit;
};
struct Scene {
    std::map<int, Frame> at; // by the scene's frame counter
    std::vector<Name> names;
    int last = 0; // the counter of the frame that ended it
};

struct ArcadeOpening : ArcadeSuite {
    static void SetUpTestSuite() { make_set(plain_chars()); }
    // Boots and plays the attract's opening with the display flag and the unlocks given.
    Scene play(u8 display, const std::function<void()>& unlocks = {})
    {
        Scene sc;
        boot();
        EXPECT_TRUE(to_attract(500, 0x0200));
        for (int i = 0; i < 1000 && !(sys_work.task == 1 && sys_work.mode == 2); ++i) fd_frame();
        EXPECT_EQ(sys_work.mode, 2);
        sys_work.cbl_ok = display;
        if (unlocks) unlocks();
        s32 names = 0;
        for (int i = 0; i < 2000 && sys_work.mode == 2; ++i) {
            fd_frame();
            const s32 f = sys_work.wait_cnt2;
            sc.last = f;
            if (at02_name_no != names && at02_name_no > 0) {
                const s32 n = at02_name_no - 1;
                const Work* wk = at02_w[AT02_PLATE_SLOT + n % AT02_PLATES];
                sc.names.push_back({f, n, wk->trnsl == 1.0f});
            }
            names = at02_name_no;
            Frame& fr = sc.at[f];
            fr = {{at02_back[0], at02_back[1]},
                  (u8)fog_work.on,
                  tex_req_no,
                  at02_cam.next_track,
                  fade_work.dir,
                  fade_work.total,
                  (s32)fade_work.color,
                  {},
                  at02_cam.fov,
                  {at02_cam.eye[0], at02_cam.eye[1], at02_cam.eye[2]},
                  {at02_cam.target[0], at02_cam.target[1], at02_cam.target[2]}};
            for (int s = 0; s < AT02_OBJ; ++s) {
                const Work* wk = at02_w[s];
                if (wk)
                    fr.obj[s] = {wk->be_flag,
                                 wk->disp_on,
                                 wk->kind,
                                 wk->trnsl,
                                 at02_obj[s].pos_step[2],
                                 at02_obj[s].fade_mode,
                                 wk->scale[0],
                                 wk->pos[2],
                                 wk->rot[2]};
            }
        }
        return sc;
    }
};

bool all(const Frame& f, int first, int last, u8 Obj::*field, u8 value)
{
    for (int s = first; s <= last; ++s)
        if (f.obj[s].*field != value) return false;
    return true;
}
} // namespace

TEST_F(ArcadeOpening, ItEndsAfter1700FramesOr1718WithTheDisplayFlag)
{
    EXPECT_EQ(play(0).last, 1701);
    fd_restart();
    EXPECT_EQ(play(1).last, 1719);
}

TEST_F(ArcadeOpening, TheCuesActAtTheirFrames)
{
    const Scene sc = play(0);
    using Check = std::function<bool(const Frame&)>;
    const u32 black = 0xFF000000u, white = 0xFFFFFFFFu;
    const std::pair<int, Check> cues[] = {
        {1, [&](const Frame& f) { return f.back[0] == black && f.back[1] == black; }},
        {60, [](const Frame& f) { return f.fade_dir == 1 && f.fade_total == 60; }},
        {120,
         [](const Frame& f) { return f.fade_dir == 0 && f.fade_total == 120 && f.track == 1; }},
        {493,
         [&](const Frame& f) {
             return f.back[0] == 0xFF0000FFu && f.back[1] == black && f.tex_no == 4 &&
                    !f.obj[5].shown;
         }},
        {573,
         [&](const Frame& f) {
             bool kinds = true;
             for (int n = 0; n < AT02_PLATES; ++n)
                 kinds = kinds && f.obj[AT02_PLATE_SLOT + n].kind == AT02_PLATE_KIND + n;
             return f.back[0] == white && f.fog && all(f, 0, 8, &Obj::shown, 0) &&
                    all(f, 9, 12, &Obj::active, 0) && kinds;
         }},
        {848,
         [&](const Frame& f) {
             return f.back[0] == black && !f.fog && all(f, 0, 4, &Obj::shown, 1) &&
                    f.obj[1].kind == 2 && all(f, 5, 8, &Obj::shown, 1) &&
                    all(f, 9, 17, &Obj::active, 0) && all(f, 35, 37, &Obj::shown, 0);
         }},
        {980,
         [&](const Frame& f) {
             return f.back[0] == 0xFFFF0000u && f.tex_no == 5 && all(f, 9, 12, &Obj::shown, 0) &&
                    !f.obj[17].active && all(f, 20, 23, &Obj::shown, 0);
         }},
        {1060,
         [&](const Frame& f) {
             return f.back[0] == white && f.fog && all(f, 0, 8, &Obj::shown, 0) &&
                    all(f, 13, 17, &Obj::active, 1) && all(f, 35, 37, &Obj::shown, 1);
         }},
        {1335,
         [&](const Frame& f) {
             return f.back[0] == black && !f.fog && all(f, 0, 12, &Obj::shown, 1) &&
                    all(f, 13, 17, &Obj::active, 0) && all(f, 20, 23, &Obj::shown, 1) &&
                    all(f, 35, 37, &Obj::active, 0);
         }},
        {1525, [](const Frame& f) { return f.obj[3].step_z == 0.25f; }},
        {1535,
         [](const Frame& f) {
             return f.obj[4].step_z == 0.25f && f.obj[0].fade == 2 && f.obj[2].fade == 2;
         }},
        {1695,
         [](const Frame& f) {
             return f.fade_dir == 1 && f.fade_total == 5 &&
                    ((u32)f.fade_colour & 0xFFFFFFu) == 0xFFFFFFu;
         }},
    };
    for (const auto& [frame, check] : cues) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(sc.at.count(frame));
        EXPECT_TRUE(check(sc.at.at(frame)));
        if (frame > 1) {
            EXPECT_FALSE(check(sc.at.at(frame - 1))) << "not before its frame";
        }
    }
}

TEST_F(ArcadeOpening, WithTheDisplayFlagTheClosingComes18FramesLater)
{
    const Scene sc = play(1);
    EXPECT_NE(sc.at.at(1525).obj[3].step_z, 0.25f);
    EXPECT_EQ(sc.at.at(1543).obj[3].step_z, 0.25f);
    EXPECT_EQ(sc.at.at(1713).fade_total, 5);
}

TEST_F(ArcadeOpening, TheCameraTakesItsKeyScriptsAtTheirFrames)
{
    const Scene sc = play(0);
    std::vector<int> taken;
    u8 track = 0;
    for (const auto& [f, fr] : sc.at) {
        if (fr.track != track) taken.push_back(f);
        track = fr.track;
    }
    EXPECT_EQ(taken, (std::vector<int>{120, 493, 573, 848, 980, 1060, 1445}));
}

TEST_F(ArcadeOpening, TheNamesPassInOrderDarkOrLitByTheUnlocks)
{
    // the opening level -> its unlock words, then each name lit by its character's bit
    for (u8 level : {0, 4}) {
        SCOPED_TRACE(int(level));
        fd_restart();
        u32 words[2] = {};
        const Scene sc = play(0, [&] {
            conf_open_lv = level;
            sys_open_init();
            words[0] = Sys->unlock[0];
            words[1] = Sys->unlock[1];
        });
        ASSERT_EQ(sc.names.size(), 2u * AT02_NAMES);
        int lit = 0;
        for (size_t i = 0; i < sc.names.size(); ++i) {
            const Name& n = sc.names[i];
            const bool first = i < AT02_NAMES;
            EXPECT_TRUE(first ? n.frame >= 573 && n.frame <= 847
                              : n.frame >= 1060 && n.frame <= 1334)
                << i;
            const u8 c = (first ? ord0 : ord1)[n.n];
            EXPECT_EQ(n.lit, ((words[c / 32] >> (c % 32)) & 1) != 0) << "name " << i;
            lit += n.lit;
        }
        if (level == 0) {
            EXPECT_LT(lit, 2 * AT02_NAMES);
        } else {
            EXPECT_GT(lit, 0);
        }
    }
}

// Each name plate shows its character's name picture: the picture is unpacked from the opening
// pictures' block, at its row's distance from the first name row, into the texture of the
// plate's request as the name comes in.
TEST_F(ArcadeOpening, EachNamePlateShowsItsCharactersPicture)
{
    static StreamRow rows[STREAM_ROWS];
    memcpy(rows, stream_tbl, sizeof rows);
    const StreamRow* const was = file_tbl;
    std::map<s32, std::vector<u16>> pic; // by character
    // Every named character's picture, its own words, packed into the block one after another,
    // once the scene's loads are done and before the first name comes in.
    auto lay = [&] {
        const u32 first = rows[FILE_NAME].rom & ~STREAM_PACKED;
        u32 at = 0; // character 0x00 is the first row, at the block's start
        for (s32 c = 0; c <= CHAR_LAST; ++c) {
            if (c >= 0x18 && c <= 0x1A) continue; // the boss forms have no name
            std::vector<u16> words(32);
            for (size_t k = 0; k < words.size(); ++k)
                words[k] = static_cast<u16>(0x4000 + c * 64 + k);
            const std::vector<u8> packed = lz_pack16(words);
            memcpy(CADDR(void, 0x0C520000 + at), packed.data(), packed.size());
            rows[FILE_NAME + (c > 0x1A ? c - 3 : c)] = {first + at,
                                                        static_cast<u32>(packed.size())};
            at += (static_cast<u32>(packed.size()) + 31) & ~31u;
            pic[c] = words;
        }
        file_tbl = rows;
    };
    fd_restart();
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    for (int i = 0; i < 1000 && !(sys_work.task == 1 && sys_work.mode == 2); ++i) fd_frame();
    ASSERT_EQ(sys_work.mode, 2);
    s32 names = 0, seen = 0;
    for (int i = 0; i < 2000 && sys_work.mode == 2; ++i) {
        if (pic.empty() && sys_work.wait_cnt2 >= 560) lay();
        fd_frame();
        if (at02_name_no != names && at02_name_no > 0) {
            const s32 n = at02_name_no - 1;
            const s32 c = (seen < AT02_NAMES ? ord0 : ord1)[n];
            const u16* tex = CADDR(const u16, (1587 + 6 + n % AT02_PLATES) * 0x20000);
            EXPECT_EQ(memcmp(tex, pic[c].data(), pic[c].size() * 2), 0)
                << "name " << n << ", character " << c;
            seen++;
        }
        names = at02_name_no;
    }
    file_tbl = was;
    EXPECT_EQ(seen, 2 * AT02_NAMES);
}

// The camera's lens and its fixed places on the arcade timetable: a quarter turn, a narrow
// lens for each pass of names, and at 1335 the eye and target set down, nothing else moving.
TEST_F(ArcadeOpening, TheCameraChangesItsLensAndPlaceAtItsFrames)
{
    const Scene sc = play(0);
    const struct {
        int frame;
        s32 fov;
    } lens[] = {{1, 16384},    {572, 16384}, {573, 2421},  {847, 2421},  {848, 16384},
                {1059, 16384}, {1060, 2421}, {1334, 2421}, {1335, 16384}};
    for (const auto& row : lens) {
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(sc.at.at(row.frame).fov, row.fov);
    }
    const Frame& f = sc.at.at(1335);
    EXPECT_EQ(std::vector<f32>(f.eye, f.eye + 3), (std::vector<f32>{0, -30, -50}));
    EXPECT_EQ(std::vector<f32>(f.target, f.target + 3), (std::vector<f32>{0, -30, -150}));
}

// The scene's objects on the arcade timetable, each row one rule: the short-lived kinds'
// lives, the thresholds of kinds 13, 14, 16, 31 and 32, the spins of kinds 52 and 54, and
// the closing phase from 1445.
TEST_F(ArcadeOpening, TheObjectsKeepTheirTimetable)
{
    const Scene sc = play(0);
    auto obj = [&](int frame, int slot) { return sc.at.at(frame).obj[slot]; };
    using Check = std::function<bool()>;
    const std::pair<const char*, Check> rows[] = {
        // records 9-11 (kind 10-12, from 310-350) live 80 frames, record 12 (from 360) 90
        {"record 9 lives 80", [&] { return obj(388, 9).active && !obj(389, 9).active; }},
        {"record 11 lives 80", [&] { return obj(428, 11).active && !obj(429, 11).active; }},
        {"record 12 lives 90", [&] { return obj(448, 12).active && !obj(449, 12).active; }},
        // kind 13 (slot 19) starts fading out at 455
        {"kind 13 fades from 455",
         [&] { return obj(454, 19).trnsl == 1.0f && obj(455, 19).fade == 2; }},
        // kinds 14 (slot 18) and 16 (slot 8) end at 493
        {"kinds 14 and 16 end at 493",
         [&] {
             return obj(492, 18).active && obj(492, 8).active && !obj(493, 18).active &&
                    !obj(493, 8).active;
         }},
        // kind 31 (slot 3) is lit at once at 533, kind 32 (slot 21) at 1010
        {"kind 31 lit at 533",
         [&] { return obj(532, 3).trnsl < 1.0f && obj(533, 3).trnsl == 1.0f; }},
        {"kind 32 lit at 1010",
         [&] { return obj(1009, 21).trnsl < 1.0f && obj(1010, 21).trnsl == 1.0f; }},
        // kind 52 (slot 6) turns 182 a frame in z, kind 54 (slot 7) 910
        {"kind 52 turns 182", [&] { return obj(301, 6).rot_z - obj(300, 6).rot_z == 182; }},
        {"kind 54 turns 910", [&] { return obj(301, 7).rot_z - obj(300, 7).rot_z == 910; }},
        // from 1445 sort 20-31 shrink by 0.065 a frame; sort 1 comes on by
        // (frame - 1445) x 0.02 + 0.75 a frame
        {"sort 20-31 shrink",
         [&] {
             return std::fabs(obj(1444, 20).scale_x - obj(1445, 20).scale_x - 0.065f) < 1e-4f &&
                    obj(1443, 20).scale_x == obj(1444, 20).scale_x;
         }},
        {"sort 1 comes on",
         [&] {
             return std::fabs(obj(1446, 1).z - obj(1445, 1).z - 0.77f) < 1e-4f &&
                    std::fabs(obj(1445, 1).z - obj(1444, 1).z - 0.75f) < 1e-4f;
         }},
    };
    for (const auto& [what, check] : rows) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(check());
    }
}
