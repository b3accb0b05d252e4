// The web lines of characters 0x0C and 0x0E on owner doubles: chains made or refused by the
// free records and clamped to 12; a grab line revealed a segment a frame, its segments meeting
// end to end at every angle from the hand, bent i/12 of a key, still after its last key, its
// holder taking and placing the victim; the lifetime checks by the owner's state and the
// slow-motion frames; the hand points and the glide.
#include "game/chars/common/chr_obj.h"
#include "game/pl_catch.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/web_double.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace home {
namespace {
using namespace web;

PlayerWork* me()
{
    return &pl_work[0];
}
// A 0x0C double in its web throw (line out) or a 0x0E double in its own, its hand point that
// of the frame shown.
void throwing(PlayerWork* p)
{
    if (p->kind == 0x0E) {
        hold_special(p, pl0e::SP_WEBTHROW);
        pl0e::local(p)->webthrow_state = 0;
        pl0e::webthrow_ofs_set(p);
    } else {
        hold_special(p, pl0c::SP_WEBTHROW);
        pl0c::local(p)->webthrow_state = 0;
        pl0c::web_hand_set(p);
    }
}
s32 grab_set(PlayerWork* p, s32 count, s32 kind, s32 shown)
{
    return p->kind == 0x0E ? pl0e::pls0e_03_set(p, count, kind, shown)
                           : pl0c::pls0c_02_set(p, count, kind, shown);
}
u16 grab_id(const PlayerWork* p)
{
    return p->kind == 0x0E ? u16{pl0e::OBJ_PLS0E_03} : u16{pl0c::OBJ_PLS0C_02};
}
const f32* hand(PlayerWork* p)
{
    return p->kind == 0x0E ? &pl0e::local(p)->hand_x : &pl0c::local(p)->hand_x;
}
int shown_segments(const std::vector<Work*>& line)
{
    int n = 0;
    for (size_t i = 0; i + 1 < line.size(); i++) n += line[i]->disp_on != 0;
    return n;
}
} // namespace

// Made only when 0 < count < the free records, clamped to 12, every object taken; the shown
// counts n, n-1, ... 0.
TEST(WebLine, ChainsMadeOrRefusedByTheFreeRecords)
{
    struct Case {
        s16 free;
        s32 count, made;
    };
    const Case cases[] = {{0, 4, 0},    {1, 1, 0},    {4, 4, 0},   {4, 3, 3},    {11, 12, 0},
                          {11, 10, 10}, {20, 0, 0},   {20, -3, 0}, {20, 12, 12}, {20, 13, 12},
                          {20, 19, 12}, {40, 30, 12}, {40, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "free " << c.free << " count " << c.count);
        ASSERT_TRUE(start(0x0C));
        PlayerWork* p = me();
        throwing(p);
        leave_free(c.free);
        const s16 before = work_rest_cnt;
        EXPECT_EQ(pl0c::pls0c_02_set(p, c.count, 0, 3), c.made);
        EXPECT_EQ(before - work_rest_cnt, c.made) << "every object taken, or none";
        const std::vector<Work*> line = line_of(pl0c::OBJ_PLS0C_02);
        ASSERT_EQ(static_cast<s32>(line.size()), c.made);
        for (s32 i = 0; i < c.made; i++) {
            EXPECT_EQ(line[i]->param2, std::max(3 - i, 0)) << i;
            EXPECT_EQ(line[i]->timer2, c.made);
        }
    }
}

// A grab line made with a short shown count shows those segments and one more a frame until
// every segment is out; its holder is shown from the first frame.
TEST(WebLine, GrabLineRevealedOneSegmentAFrame)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
        SCOPED_TRACE(static_cast<int>(chr));
        ASSERT_TRUE(start(chr));
        PlayerWork* p = me();
        throwing(p);
        const s32 n = chr == 0x0E ? 10 : 12;
        ASSERT_EQ(grab_set(p, n, 0, 3), n);
        std::vector<int> seen;
        for (int f = 0; f < 12; f++) {
            throwing(p);
            fh_frame();
            const std::vector<Work*> line = line_of(grab_id(p));
            ASSERT_EQ(static_cast<s32>(line.size()), n);
            EXPECT_TRUE(line.back()->disp_on) << "the holder";
            seen.push_back(shown_segments(line));
        }
        std::vector<int> want;
        for (int f = 0; f < 12; f++) want.push_back(std::min(4 + f, n - 1));
        EXPECT_EQ(seen, want);
    }
}

// At every owner angle and both facings, the first key (no bend): the head's end at the hand
// and each segment's head on the tail of the one before it.
TEST(WebLine, SegmentEndsMeetAtEveryAngle)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}})
        for (u8 face : {u8{0}, u8{1}})
            for (u8 a = 0; a < WEB_ANGLES; a++) {
                SCOPED_TRACE(testing::Message()
                             << "chr " << int(chr) << " face " << int(face) << " angle " << int(a));
                ASSERT_TRUE(start(chr));
                PlayerWork* p = me();
                p->face = face;
                p->facing = face;
                throwing(p);
                p->dir = a;
                p->frame.flag = 2;
                ASSERT_GT(grab_set(p, 8, 0, 8), 0);
                throwing(p);
                fh_frame();
                const std::vector<Work*> line = line_of(grab_id(p));
                ASSERT_EQ(line.size(), 8u);
                f32 at[2], to[2];
                seg_head(line[0], at);
                EXPECT_NEAR(at[0], p->pos[0] + hand(p)[0], 1e-3);
                EXPECT_NEAR(at[1], p->pos[1] + hand(p)[1], 1e-3);
                EXPECT_NE(hand(p)[0], 0.0f);
                for (size_t i = 1; i + 1 < line.size(); i++) {
                    EXPECT_EQ(line[i]->dir, a);
                    seg_tail(line[i - 1], at);
                    seg_head(line[i], to);
                    EXPECT_NEAR(at[0], to[0], 1e-3) << i;
                    EXPECT_NEAR(at[1], to[1], 1e-3) << i;
                }
            }
}

// Over one key every object turns by its index x the key's total: i/12 of the difference
// between the targets; after the last key a line stays as it is.
TEST(WebLine, BendOfAKeyAndTheLastKeyRepeated)
{
    ASSERT_TRUE(start(0x0C));
    PlayerWork* p = me();
    throwing(p);
    const u8 a = 20;
    p->dir = a;
    ASSERT_EQ(pl0c::pls0c_02_set(p, 12, 0, 12), 12);
    /* list a: (0, +1, 10) then (224, -1, 5): its total -32/12 a segment, reached after the
       16th frame */
    for (int f = 0; f < 16; f++) {
        throwing(p);
        fh_frame();
    }
    std::vector<Work*> line = line_of(pl0c::OBJ_PLS0C_02);
    ASSERT_EQ(line.size(), 12u);
    for (int i = 1; i < 12; i++) {
        double cum = std::fmod(-i * 32.0 / 12.0, 256.0);
        if (cum < 0) cum += 256.0;
        const int want = (((static_cast<int>(std::floor(cum)) + 4) >> 3) + a) & 31;
        EXPECT_EQ(line[i]->dir, want) << i;
    }
    EXPECT_EQ(line[11]->dir, (a + 28) & 31) << "11/12 of the key, 29.33 of 256";

    /* list b ends with (0, -1, 6): after it, the line stays */
    ASSERT_TRUE(start(0x0C));
    p = me();
    throwing(p);
    p->dir = a;
    ASSERT_EQ(pl0c::pls0c_02_set(p, 12, 1, 12), 12);
    std::vector<u8> after, later;
    for (int f = 0; f < 80; f++) {
        throwing(p);
        fh_frame();
        if (f == 30 || f == 79) {
            std::vector<u8>& v = f == 30 ? after : later;
            for (Work* wk : line_of(pl0c::OBJ_PLS0C_02)) v.push_back(wk->dir);
        }
    }
    ASSERT_EQ(after.size(), 12u);
    EXPECT_EQ(after, later);
    EXPECT_EQ(after, std::vector<u8>(12, a)) << "the last key's target is the first's";
}

// The holder takes the victim from the shot's catch (the fighter's held record) and places it
// every frame, however the fighter moves.
TEST(WebLine, HolderPlacesTheVictimEveryFrame)
{
    for (u8 chr : {u8{0x0C}, u8{0x0E}}) {
        SCOPED_TRACE(static_cast<int>(chr));
        ASSERT_TRUE(start(chr));
        PlayerWork* p = me();
        throwing(p);
        PlayerWork* v = catch_victim(p);
        ASSERT_TRUE(v);
        ASSERT_GT(grab_set(p, 10, 0, 2), 0);
        throwing(p);
        fh_frame();
        std::vector<Work*> line = line_of(grab_id(p));
        ASSERT_FALSE(line.empty());
        Work* h = line.back();
        EXPECT_EQ(p->catch_cur.get(), h);
        EXPECT_EQ(h->catch_partner.get(), p);
        EXPECT_EQ(v->catch_partner.get(), p);
        EXPECT_EQ(h->anim_set, 15);
        EXPECT_EQ(h->anim_no, chr == 0x0E ? 5 : 10);
        f32 dx = 0.0f, dy = 0.0f;
        for (int f = 0; f < 6; f++) {
            throwing(p);
            p->pos[0] += 6.0f;
            fh_frame();
            ASSERT_EQ(line_of(grab_id(p)).size(), line.size());
            if (f == 0) {
                dx = v->pos[0] - h->pos[0];
                dy = v->pos[1] - h->pos[1];
            }
            EXPECT_NEAR(v->pos[0] - h->pos[0], dx, 1e-3) << f;
            EXPECT_NEAR(v->pos[1] - h->pos[1], dy, 1e-3) << f;
        }
    }
}

// Each line ends (every object) on the owner states its check names, and lives on the
// others; on a slow-motion frame the 0x0C web-throw line does nothing at all, its check too,
// while the others still check.
TEST(WebLine, LifetimeByOwnerStateAndSlowMotion)
{
    struct Case {
        const char* what;
        u8 chr;
        s32 (*make)(PlayerWork*);
        u16 id;
        std::function<void(PlayerWork*)> hold;  // the state it lives in
        std::function<void(PlayerWork*)> leave; // a state it ends in
        bool slow_keeps;                        // a slow frame keeps it even so
    };
    auto c0 = [](PlayerWork* p) { throwing(p); };
    auto hyper = [](PlayerWork* p) {
        hold_special(p, pl0c::SP_HWEBTHROW, ACT_HYPER);
        pl0c::local(p)->hweb_state = 1;
    };
    auto swing = [](PlayerWork* p) {
        hold_special(p, pl0c::SP_SWING);
        p->anim_set = 21;
    };
    auto g02 = [](PlayerWork* p) { return pl0c::pls0c_02_set(p, 8, 0, 2); };
    auto g05 = [](PlayerWork* p) { return pl0c::pls0c_05_set(p, 8, 0); };
    auto g04 = [](PlayerWork* p) { return pl0c::pls0c_04_set(p, 8, 0); };
    auto g03 = [](PlayerWork* p) { return pl0e::pls0e_03_set(p, 8, 0, 2); };
    const Case cases[] = {
        {"0C line: another special", 0x0C, g02, pl0c::OBJ_PLS0C_02, c0,
         [](PlayerWork* p) { p->sp_no = 1; }, true},
        {"0C line: missed", 0x0C, g02, pl0c::OBJ_PLS0C_02, c0,
         [](PlayerWork* p) { pl0c::local(p)->webthrow_state = -1; }, true},
        {"0C line: swinging", 0x0C, g02, pl0c::OBJ_PLS0C_02, c0,
         [](PlayerWork* p) { pl0c::local(p)->webthrow_state = 2; }, true},
        {"0C hyper line: over", 0x0C, g05, pl0c::OBJ_PLS0C_05, hyper,
         [](PlayerWork* p) { pl0c::local(p)->hweb_state = -1; }, false},
        {"0C hyper line: thrown", 0x0C, g05, pl0c::OBJ_PLS0C_05, hyper,
         [](PlayerWork* p) { pl0c::local(p)->hweb_state = 2; }, true},
        {"0C hyper line: hit", 0x0C, g05, pl0c::OBJ_PLS0C_05, hyper,
         [](PlayerWork* p) { p->routine_no[1] = 3; }, false},
        {"0C hyper line: another action", 0x0C, g05, pl0c::OBJ_PLS0C_05, hyper,
         [](PlayerWork* p) { p->act = ACT_SPECIAL; }, false},
        {"0C rope: another set", 0x0C, g04, pl0c::OBJ_PLS0C_04, swing,
         [](PlayerWork* p) { p->anim_set = 22; }, false},
        {"0C rope: another action", 0x0C, g04, pl0c::OBJ_PLS0C_04, swing,
         [](PlayerWork* p) { p->act = ACT_HYPER; }, false},
        {"0E line: another special", 0x0E, g03, pl0e::OBJ_PLS0E_03, c0,
         [](PlayerWork* p) { p->sp_no = 1; }, false},
        {"0E line: over", 0x0E, g03, pl0e::OBJ_PLS0E_03, c0,
         [](PlayerWork* p) { pl0e::local(p)->webthrow_state = -1; }, true},
        {"0E line: swinging", 0x0E, g03, pl0e::OBJ_PLS0E_03, c0,
         [](PlayerWork* p) { pl0e::local(p)->webthrow_state = 2; }, true},
    };
    for (const Case& c : cases)
        for (bool slow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (slow ? ", slow" : ""));
            ASSERT_TRUE(start(c.chr));
            PlayerWork* p = me();
            c.hold(p);
            ASSERT_EQ(c.make(p), 8);
            for (int f = 0; f < 4; f++) {
                c.hold(p);
                fh_frame();
            }
            ASSERT_EQ(line_of(c.id).size(), 8u) << "lives";
            c.hold(p);
            c.leave(p);
            if (slow) {
                /* the fight holds list 3 on a slow frame: the head's own step, as the match
                   plays it when its list runs then */
                vs_sys_work.slow_mask = 0xFFFF;
                Work* head = line_of(c.id).front();
                head->routine(head);
                vs_sys_work.slow_mask = 0;
            } else {
                fh_frame();
            }
            EXPECT_EQ(line_of(c.id).size(), slow && c.slow_keeps ? 8u : 0u);
            EXPECT_EQ(live(3, c.id).size(), line_of(c.id).size()) << "no object left behind";
        }
}

// The hand points: 0x0C's rows by the signed action flag, 0x0E's values at half of it and the
// next; a flag outside the table gives (0, 0); x mirrored by the facing.
TEST(WebLine, HandPointsByTheActionFlag)
{
    struct Case {
        u8 chr, flag;
        s32 x, y; // design units, facing 0
    };
    const Case cases[] = {
        {0x0C, 0, -76, 54},  {0x0C, 12, -65, 128}, {0x0C, 33, -36, 110}, {0x0C, 35, 0, 0},
        {0x0C, 36, 0, 0},    {0x0C, 0x7F, 0, 0},   {0x0C, 0x80, 0, 0},   {0x0C, 0xFF, 0, 0},
        {0x0E, 0, -105, 88}, {0x0E, 2, 88, -88},   {0x0E, 5, -88, 132},  {0x0E, 57, -78, 128},
        {0x0E, 58, 0, 0},    {0x0E, 59, 0, 0},     {0x0E, 0xFF, 0, 0},   {0x0E, 0x80, 0, 0},
        {0x0E, 0x7F, 0, 0},
    };
    for (const Case& c : cases)
        for (u8 face : {u8{0}, u8{1}}) {
            SCOPED_TRACE(testing::Message()
                         << int(c.chr) << " flag " << int(c.flag) << " face " << int(face));
            PlayerWork p{};
            p.kind = c.chr;
            p.face = face;
            p.frame.flag = c.flag;
            f32 h[2] = {1.0f, 1.0f};
            (c.chr == 0x0E ? web_hand_0e : web_hand_0c)(&p, h);
            EXPECT_FLOAT_EQ(h[0], (face ? -c.x : c.x) * 1.6666666f);
            EXPECT_FLOAT_EQ(h[1], c.y * 2.142857f);
        }
}

// The glide: a new target starts a glide from the old one over the frame's frames left (at
// least 1), the short way round; the same target glides on, and stops once there.
TEST(WebLine, GlideTable)
{
    struct Case {
        const char* what;
        f32 target, angle, step; // before
        u8 attack, time;         // the frame's attack byte and frames left
        f32 t, a, s;             // after
        u8 dir;
    };
    const Case cases[] = {
        {"new target", 4, 4, 0, 8, 4, 8, 5, 1, 5},
        {"wraps past +16", 2, 2, 0, 30, 2, 30, 0, -2, 0},
        {"wraps past -16", 30, 30, 0, 2, 4, 2, 31, 1, 31},
        {"16 ahead stays 16", 0, 0, 0, 16, 1, 16, 16, 16, 16},
        {"frames left 0 counts as 1", 0, 0, 0, 3, 0, 3, 3, 3, 3},
        {"frames left 1", 0, 0, 0, 3, 1, 3, 3, 3, 3},
        {"same target glides on", 8, 5, 1, 8, 9, 8, 6, 1, 6},
        {"there: stops", 8, 8, 1, 8, 9, 8, 8, 0, 8},
        {"seven bits only", 4, 4, 0, 0x84, 3, 4, 4, 0, 4},
        {"a target past the turn stays within it", 0, 0, 0, 100, 1, 100, 4, 68, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWork p{};
        p.frame.trigger = c.attack;
        p.frame.time = c.time;
        f32 g[3] = {c.target, c.angle, c.step};
        web_glide(&p, g);
        EXPECT_FLOAT_EQ(g[0], c.t);
        EXPECT_FLOAT_EQ(g[1], c.a);
        EXPECT_FLOAT_EQ(g[2], c.s);
        EXPECT_EQ(p.dir, c.dir);
    }
}
} // namespace home
