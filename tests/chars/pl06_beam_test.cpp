// Character 0x06's beams on the toolkit's move data, driven through the fighter's beam
// controls with the object lists run by hand (the fighter's own move would clear the active
// flag): the beam's widths, its segments by spawn interval and their hit carriers, the cut
// and the wait after it, the floor bounce by direction (a held beam stops there, its splash
// shown at the floor point), the end with the flag; the long beam's growth, carriers, first
// piece's hit records within their block, and its rows cut around a body for 8 frames. The
// toolkit's beam frames carry their own number on byte 15.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"
#include "game/data_block.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/system.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace home {
namespace {
using namespace pl06;

struct Rig {
    PlayerWork* p = nullptr;
    Local* l = nullptr;
    Work* head = nullptr;
};
// The fighter placed 420 units from the middle between the two, behind (or ahead of it, for
// a beam aimed backward): the beam then crosses the screen toward the middle.
void place(PlayerWork* p, bool back)
{
    const f32 mid = (pl_work[0].pos[0] + pl_work[1].pos[0]) * 0.5f;
    const f32 fwd = p->facing ? 1.0f : -1.0f;
    p->pos[0] = mid + (back ? fwd : -fwd) * 420.0f;
}
Rig beam_rig(u8 kind, u8 interval, u8 alt, u8 dir, u8 width, u16 segs)
{
    Rig r;
    FightOpts o;
    o.chars[0] = 0x06;
    EXPECT_TRUE(fh_start(o));
    r.p = &pl_work[0];
    place(r.p, dir <= 7);
    r.l = local(r.p);
    r.l->beam_on = BEAM_ON;
    r.l->beam_dir = dir;
    r.l->beam_width = width;
    r.l->beam_segs = segs;
    r.head = shl06_01_set(r.p, kind, interval, alt);
    EXPECT_NE(r.head, nullptr);
    return r;
}
void pass()
{
    work_list_move(1);
    work_list_move(3);
}
// The fighter's beam objects of a routine on list 1 past the head, in list order (the
// newest first).
std::vector<Work*> after(const Work* head, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = head ? head->next.get() : nullptr; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == head->owner.get() && wk->param2 == 1)
            v.push_back(wk);
    return v;
}
int count_on(u8 list, WorkFn* routine, const Work* owner)
{
    int n = 0;
    for (const Work* wk = work_top[list]; wk; wk = wk->next)
        if (!chr_obj_ended(wk)) n += wk->routine.get() == routine && wk->owner.get() == owner;
    return n;
}
Work* effect(const Work* owner, u8 kind)
{
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (!chr_obj_ended(wk))
            if (wk->routine.get() == pls06_01_main && wk->owner.get() == owner && wk->param == kind)
                return wk;
    return nullptr;
}
} // namespace

// The width moves 16 toward the target every second frame from the fourth (a held beam takes
// it at once) and shrinks the same way.
TEST(Pl06Beam1, WidthStepsTowardTheTarget)
{
    struct Want {
        u8 kind, target;
        std::vector<u8> widths; // after each pass
        std::vector<u8> shrink; // then with the target 0
    } const rows[] = {
        {0, 32, {0, 0, 0, 16, 16, 32, 32}, {16, 16, 0, 0}},
        {0, 64, {0, 0, 0, 16, 16, 32, 32, 48, 48, 64, 64}, {48, 48, 32, 32}},
        {1, 64, {64, 64}, {0, 0}},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(w.kind) << " to " << int(w.target));
        Rig r = beam_rig(w.kind, 0, 0, 12, w.target, 13);
        for (size_t k = 0; k < w.widths.size(); k++) {
            pass();
            EXPECT_EQ(beam_head(r.head)->width, w.widths[k]) << k;
        }
        r.l->beam_width = 0;
        for (size_t k = 0; k < w.shrink.size(); k++) {
            pass();
            EXPECT_EQ(beam_head(r.head)->width, w.shrink[k]) << k;
        }
    }
}

// A normal beam adds a segment every frame and keeps adding past its count; a held one adds
// one every frame (interval 0) or every third frame (interval 2) while its count lasts. The
// first segment and every third after it carry the hit (attack class 0x42; the others 0).
TEST(Pl06Beam1, SegmentsBySpawnIntervalAndCarriers)
{
    struct Want {
        const char* what;
        u8 kind, interval;
        u16 segs;
        std::vector<int> counts; // segments after each pass
    } const rows[] = {
        {"normal", 0, 2, 3, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"held, every frame", 1, 0, 4, {2, 3, 4, 5, 5, 5}},
        {"held, every third", 1, 2, 13, {1, 1, 2, 2, 2, 3, 3, 3, 4}},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        Rig r = beam_rig(w.kind, w.interval, 0, 12, 32, w.segs);
        for (size_t k = 0; k < w.counts.size(); k++) {
            pass();
            EXPECT_EQ(static_cast<int>(after(r.head, shl06_01_main).size()), w.counts[k]) << k;
        }
        if (w.kind != 0) continue;
        const std::vector<Work*> s = after(r.head, shl06_01_main);
        const u8 want[] = {0x42, 0, 0, 0x42, 0, 0, 0x42, 0, 0}; // oldest first
        for (size_t k = 0; k < s.size(); k++)
            EXPECT_EQ(s[s.size() - 1 - k]->hit_class[0], want[k]) << "segment " << k;
    }
}

// A segment that touches or is struck cuts the beam: the segments beyond it end that frame,
// and the head makes its next one 6 frames later; the cut one waits, unregistered, until
// then.
TEST(Pl06Beam1, ACutEndsTheOuterSegmentsAndTheNextComesSixFramesLater)
{
    for (const bool struck : {false, true}) {
        SCOPED_TRACE(struck ? "struck" : "touched");
        Rig r = beam_rig(0, 0, 0, 12, 32, 13);
        for (int k = 0; k < 8; k++) pass();
        std::vector<Work*> s = after(r.head, shl06_01_main);
        ASSERT_EQ(s.size(), 9u);
        const Work* beyond = s[3];
        const u16 gen = work_gen[beyond - work_buff];
        (struck ? s[2]->struck : s[2]->hit_flag) = 1;
        pass();
        s = after(r.head, shl06_01_main);
        ASSERT_EQ(s.size(), 4u) << "a new one, the two before the cut and the cut one";
        EXPECT_EQ(s[3]->hit_flag + s[3]->struck, 0) << "the byte cleared";
        EXPECT_TRUE(chr_obj_ended(beyond) || work_gen[beyond - work_buff] != gen)
            << "the one beyond it freed";
        for (int k = 1; k <= 6; k++) {
            pass();
            EXPECT_EQ(after(r.head, shl06_01_main).size(), k < 6 ? 4u : 5u) << k;
        }
    }
}

// A segment at the floor turns the beam by the bounce table (the segments beyond it take the
// new direction, the splash shows at the floor point); a held beam's segment ends there.
TEST(Pl06Beam1, FloorBounceByDirection)
{
    const u8 bounce[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 15, 14, 13, 12, 13, 14, 15};
    for (u8 d = 5; d <= 11; d++) {
        for (u8 kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "direction " << int(d) << " kind " << int(kind));
            Rig r = beam_rig(kind, 0, 0, d, 0, 40);
            bool bounced = false, splash = false;
            for (int k = 0; k < 30; k++) {
                pass();
                if (kind == 0 && beam_head(r.head)->splash) {
                    const Work* e = effect(r.p, 5);
                    ASSERT_NE(e, nullptr);
                    EXPECT_EQ(e->disp_on, 1);
                    EXPECT_FLOAT_EQ(e->pos[1], r.p->floor_y);
                    EXPECT_FLOAT_EQ(e->pos[0], beam_head(r.head)->floor[0]);
                    splash = true;
                }
                for (const Work* s : after(r.head, shl06_01_main)) {
                    const int dir = s->frame.obj - PL06_BEAM_TRAIL;
                    EXPECT_TRUE(dir == d || dir == bounce[d]) << dir;
                    bounced = bounced || (dir == bounce[d] && dir != d);
                    if (kind == 1) {
                        EXPECT_GT(s->pos[1], r.p->floor_y);
                    }
                }
            }
            EXPECT_EQ(bounced, kind == 0) << "the outer segments turned";
            EXPECT_EQ(splash, kind == 0);
        }
    }
}

// The beam ends, segments and splash with it, the frame its active flag reads 0; the
// fighter's frame keeps the flag while it only waits out a hit stop in its move.
TEST(Pl06Beam1, EndsTheFrameTheFlagClears)
{
    Rig r = beam_rig(0, 0, 0, 10, 32, 13);
    for (int k = 0; k < 10; k++) pass();
    ASSERT_GT(count_on(1, shl06_01_main, r.p), 5);
    ASSERT_NE(effect(r.p, 5), nullptr);
    r.p->catch_cnt = 3;
    r.p->routine_no[1] = 0;
    pl_tbl_call(r.p, PLT_MAIN);
    EXPECT_EQ(r.l->beam_on, BEAM_ON) << "kept in a hit stop";
    r.p->catch_cnt = 0;
    pl_tbl_call(r.p, PLT_MAIN);
    EXPECT_EQ(r.l->beam_on, 0);
    pass();
    EXPECT_EQ(count_on(1, shl06_01_main, r.p), 0);
    EXPECT_EQ(effect(r.p, 5), nullptr);
}

namespace {
Rig long_rig()
{
    Rig r;
    FightOpts o;
    o.chars[0] = 0x06;
    EXPECT_TRUE(fh_start(o));
    r.p = &pl_work[0];
    place(r.p, false);
    r.l = local(r.p);
    r.l->beam_width = 0;
    pl_char_set(r.p, PL06_SET_HYPER, PL06_HY_MEGA);
    r.head = shl06_02_set(r.p, 0);
    EXPECT_NE(r.head, nullptr);
    return r;
}
std::vector<Work*> pieces(const Work* head)
{
    return after(head, shl06_02_main);
}
} // namespace

// One piece a frame, 56 design units from the head and 32 from each other toward the
// fighter's facing; the tip and every sixth piece from the third attack with class 0x42,
// the others with 0; the piece next to the head takes hit record 104 on even frames and 105
// on odd ones; the beam ends with the fighter's animation.
TEST(Pl06Beam2, GrowsAPieceAFrameWithItsCarriersAndTheFirstPiecesRecords)
{
    Rig r = long_rig();
    for (int k = 0; k < 12; k++) {
        Sys->frame_cnt = static_cast<u32>(k);
        pass();
        const std::vector<Work*> s = pieces(r.head);
        ASSERT_EQ(s.size(), static_cast<size_t>(k + 2));
        const u32 rec = (k & 1) ? 105 : 104;
        EXPECT_EQ(s[0]->hit_ptr.addr(), s[0]->hit_tbl.addr() + 16 * rec) << k;
        EXPECT_EQ(s[1]->hit_ptr.addr(), s[1]->hit_tbl.addr() + 16 * 1) << "its frame's record";
    }
    const std::vector<Work*> s = pieces(r.head);
    const f32 fwd = r.p->facing ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(s[0]->pos[0], r.head->pos[0] + fwd * 56 * 1.6666666f);
    for (size_t k = 1; k < s.size(); k++)
        EXPECT_FLOAT_EQ(s[k]->pos[0], s[k - 1]->pos[0] + fwd * 32 * 1.6666666f) << k;
    // oldest first: the tip, then pieces 1, 2, ...; carriers 3, 9 and the tip
    for (size_t k = 0; k < s.size(); k++) {
        const size_t n = s.size() - 1 - k;
        const bool carrier = k == 0 || k == 3 || k == 9;
        EXPECT_EQ(s[n]->hit_class[0], carrier ? 0x42 : 0) << "piece " << k;
    }
    pl_char_set(r.p, PL06_SET_HYPER, PL06_HY_MEGA_END);
    pass();
    EXPECT_EQ(count_on(1, shl06_02_main, r.p), 0) << "the head, pieces and flashes";
}

// A hit table whose block holds fewer than 106 records gives the first piece its first
// record, as the frame step does.
TEST(Pl06Beam2, TheFirstPiecesRecordsStayWithinTheirBlock)
{
    Rig r = long_rig();
    pass();
    Work* s = pieces(r.head)[0];
    const u32 end = data_block(s->hit_tbl.addr()).end;
    s->hit_tbl = CADDR(u8, end - 16 * 50);
    Sys->frame_cnt = 0;
    testing::internal::CaptureStderr();
    s->routine(s);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->hit_ptr.addr(), s->hit_tbl.addr());
    EXPECT_NE(log.find("hit data outside its block"), std::string::npos) << log;
}

// The row values of a piece that touched a fighter, from the fighter's body boxes: a probe
// inside the body counts the 16-unit rows down to its bottom (1-4, 10 further), one outside
// the rows down to where it enters (11-14, 0 never); no boxes, or a touched work that is
// no fighter, give 0.
TEST(Pl06Beam2, RowValuesFromTheBodyBoxes)
{
    Rig r = long_rig();
    PlayerWork* v = &pl_work[1];
    static HitBoxSet set;
    set = {};
    const s16 boxes[4] = {1, 2, 3, 1};
    f32 top = -1e9f, bottom = 1e9f;
    for (int n = 0; n <= 4; n++) {
        SCOPED_TRACE(testing::Message() << n << " body boxes");
        if (n > 0) {
            set.body[n - 1] = boxes[n - 1];
            const HitBox* b = hit_box_get(v, boxes[n - 1]);
            ASSERT_NE(b, nullptr);
            top = std::max(top, v->pos[1] - b->y * PL_Y_UNIT + b->hh * PL_Y_UNIT);
            bottom = std::min(bottom, v->pos[1] - b->y * PL_Y_UNIT - b->hh * PL_Y_UNIT);
        }
        v->hit_ptr = reinterpret_cast<u8*>(&set);
        constexpr f32 ROW = 34.285713f, UP = 154.2857f, LO = 17.142857f;
        u8 rows[2];
        if (n == 0) {
            long_beam_rows(v, v->pos[1], rows);
            EXPECT_EQ(rows[0], 0);
            EXPECT_EQ(rows[1], 0);
            continue;
        }
        ASSERT_GT(top - bottom, ROW) << "the toolkit's body spans a row";
        struct Probe {
            f32 at; // the upper probe's height from the body's bottom (or top)
            bool from_top;
            u8 want;
        } const probes[] = {
            {0.5f * ROW, false, 1},  {1.5f * ROW, false, 2}, {3.5f * ROW, false, 4},
            {4.5f * ROW, false, 10}, {0.5f * ROW, true, 11}, {2.5f * ROW, true, 13},
            {4.5f * ROW, true, 0},
        };
        for (const Probe& pr : probes) {
            if (!pr.from_top && pr.at >= top - bottom) continue; // a body too short for it
            const f32 probe = pr.from_top ? top + pr.at : bottom + pr.at;
            long_beam_rows(v, probe - UP, rows);
            EXPECT_EQ(rows[0], pr.want) << pr.at << (pr.from_top ? " over the top" : " up");
        }
        long_beam_rows(v, bottom + 0.5f * ROW - LO, rows);
        EXPECT_EQ(rows[1], 1) << "the lower probe";
        long_beam_rows(v, bottom - 10.0f - UP, rows);
        EXPECT_EQ(rows[0], 0) << "below the body";
    }
    u8 rows[2] = {9, 9};
    long_beam_rows(r.head, bottom, rows);
    EXPECT_EQ(rows[0] + rows[1], 0) << "no fighter";
    v->hit_ptr = nullptr;
    long_beam_rows(v, bottom, rows);
    EXPECT_EQ(rows[0] + rows[1], 0) << "no frame's boxes";
}

// A piece's contact keeps its rows in the head for 8 frames: the pieces beyond it draw them
// (the tip from its own frames), the ones nearer the fighter stay whole; then all draw whole
// again.
TEST(Pl06Beam2, RowsKeptEightFramesAfterTheLastContact)
{
    // the tip's lower halves by row value (0xFF: not drawn)
    const u8 tip_lower[15] = {33,   32,   31,   30, 29, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 37, 36, 35,   34};
    Rig r = long_rig();
    for (int k = 0; k < 3; k++) pass();
    PlayerWork* v = &pl_work[1];
    static HitBoxSet set;
    set = {};
    set.body[0] = 1;
    set.body[1] = 2;
    v->hit_ptr = reinterpret_cast<u8*>(&set);
    std::vector<Work*> s = pieces(r.head);
    Work* hit = s[2];
    u8 want[2];
    long_beam_rows(v, hit->pos[1], want);
    ASSERT_NE(want[1], 0) << "the toolkit's body at the beam's height";
    hit->hit_flag = 1;
    hit_w(hit)->hit_wk = v;
    pass();
    EXPECT_NE(effect(r.p, 8), nullptr) << "the hit flash";
    for (int k = 1; k <= 9; k++) {
        Sys->frame_cnt = 1; // odd: the pieces draw their lower halves
        pass();
        s = pieces(r.head);
        const Work* tip = s.back();
        const u8 f = tip_lower[k <= 7 ? want[1] : 0];
        EXPECT_EQ(tip->disp_on, f != 0xFF) << k;
        if (f != 0xFF) {
            EXPECT_EQ(tip->frame.obj, f) << k;
        }
        EXPECT_EQ(s[0]->frame.obj, 24) << "the nearest piece stays whole";
    }
}
} // namespace home
