// Character 0x10's objects on the toolkit's move data: the beacon's beams and the lunch line
// built to the screen's edge and gone whole with the move, the line still in a freeze; the
// beacon's capture with its rings and riding robots; the kicked object breaking in six; the
// lose pose's pieces landing on their spots; the spark rings; by case tables.
#include "game/chars/g0a/pl10.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl10;

constexpr u16 HK_ = IN_HK;

// The move started by hand (action 21 or 29 by its number).
auto started(u8 sp, u8 lv = 0, u8 team_move = 0)
{
    return [sp, lv, team_move](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->team_move = team_move;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, (sp == SP_KING || sp == SP_LUNCH) ? ACT_HYPER : ACT_SPECIAL);
    };
}
// The fighter at x facing +x, the opponent at opp_x.
auto placed(f32 x, f32 opp_x)
{
    return [x, opp_x](PlayerWork* p) {
        p->pos[0] = x;
        p->opp->pos[0] = opp_x;
    };
}
// The overlay's pieces of one chain (types from..from + 2) in a record, by x.
std::vector<MoveObj> chain_of(const MoveRec& m, u8 from)
{
    std::vector<MoveObj> v;
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_PLS10_00 && o.param >= from && o.param <= from + 2) v.push_back(o);
    std::sort(v.begin(), v.end(),
              [](const MoveObj& a, const MoveObj& b) { return a.pos[0] < b.pos[0]; });
    return v;
}
} // namespace

// The beams and the lunch line: a head, segments toward the edge ahead while it is far enough,
// a last one; the whole chain made in the head's frame and gone in one frame once the move is
// cut short.
TEST(Pl10Overlay, TheChainsToTheEdge)
{
    struct Piece {
        u8 type;
        f32 x, y; // from the owner
    };
    struct Row {
        const char* what;
        u8 sp, lv, head;
        f32 x; // the fighter's place (facing +x, the screen from -320 to 320)
        std::vector<Piece> want;
    };
    // The straight beam and the lunch line: the head 88 ahead and up, a segment 32 on, then 48
    // apart while the edge is 32 or more ahead, the last 32 on (16 after the head itself). The
    // rising beam: the head 67 ahead and 119 up, a segment (24, 32) on, then (48, 48) apart
    // while the edge is 32 or more ahead, the last (24, 48) on.
    const f32 y88 = 88 * KY;
    const Row rows[] = {
        {"the straight beam",
         SP_BEACON,
         0,
         OV_BEAM,
         -213.33333f,
         {{4, 146.66667f, y88},
          {5, 200.0f, y88},
          {5, 280.0f, y88},
          {5, 360.0f, y88},
          {5, 440.0f, y88},
          {5, 520.0f, y88},
          {6, 573.33333f, y88}}},
        {"the straight beam near the edge: the head and its last",
         SP_BEACON,
         0,
         OV_BEAM,
         120.0f,
         {{4, 146.66667f, y88}, {6, 173.33333f, y88}}},
        {"the rising beam",
         SP_BEACON,
         1,
         OV_BEAM_RISE,
         -213.33333f,
         {{7, 111.66667f, 119 * KY},
          {8, 151.66667f, 119 * KY + 68.57143f},
          {8, 231.66667f, 119 * KY + 68.57143f + 102.85714f},
          {8, 311.66667f, 119 * KY + 68.57143f + 2 * 102.85714f},
          {8, 391.66667f, 119 * KY + 68.57143f + 3 * 102.85714f},
          {8, 471.66667f, 119 * KY + 68.57143f + 4 * 102.85714f},
          {8, 551.66667f, 119 * KY + 68.57143f + 5 * 102.85714f},
          {9, 591.66667f, 119 * KY + 68.57143f + 6 * 102.85714f}}},
        {"the lunch line",
         SP_LUNCH,
         0,
         OV_LUNCH,
         -213.33333f,
         {{10, 146.66667f, y88},
          {11, 200.0f, y88},
          {11, 280.0f, y88},
          {11, 360.0f, y88},
          {11, 440.0f, y88},
          {11, 520.0f, y88},
          {12, 573.33333f, y88}}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int made = -1;
        MoveCase c{.what = w.what,
                   .frames = 60,
                   .setup =
                       [&](PlayerWork* p) {
                           placed(w.x, w.x + 300.0f)(p);
                           started(w.sp, w.lv, 4)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const MoveRec& m = r.last();
                           if (made < 0 && !chain_of(m, w.head).empty()) {
                               made = static_cast<int>(m.frame);
                               const std::vector<MoveObj> ch = chain_of(m, w.head);
                               ASSERT_EQ(ch.size(), w.want.size());
                               for (size_t i = 0; i < ch.size(); i++) {
                                   SCOPED_TRACE(i);
                                   EXPECT_TRUE(ch[i].made);
                                   EXPECT_EQ(ch[i].param, w.want[i].type);
                                   EXPECT_NEAR(ch[i].pos[0] - p->pos[0], w.want[i].x, 1e-3f);
                                   EXPECT_NEAR(ch[i].pos[1] - p->pos[1], w.want[i].y, 1e-3f);
                                   EXPECT_EQ(ch[i].list, w.head == OV_LUNCH ? 4 : 3);
                               }
                           }
                           if (made >= 0 && static_cast<int>(m.frame) == made + 2)
                               pl_act_set(p, ACT_STAND);
                           if (made >= 0 && static_cast<int>(m.frame) == made + 3) {
                               EXPECT_TRUE(chain_of(m, w.head).empty()) << "gone whole";
                           }
                       }};
        run_move_case(0x10, c);
        EXPECT_GE(made, 0) << "no chain";
    }
}

// Through the other side's freeze the lunch line stands still: neither its frame nor its pieces
// move on; once the freeze is over it plays on.
TEST(Pl10Overlay, TheLunchLineStillInAFreeze)
{
    std::vector<u32> frame_at;
    MoveCase c{.what = "the line", .frames = 1, .setup = [](PlayerWork* p) {
                   placed(-213.33333f, 86.66667f)(p);
               }};
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        Work* head = pls10_00_lunch_set(p, OV_LUNCH);
        ASSERT_NE(head, nullptr);
        p->act = ACT_HYPER;
        p->sp_no = SP_LUNCH;
        p->frame.jump = 1;
        auto step = [&](u8 freeze) {
            vs_sys_work.freeze = freeze;
            for (Work* wk = work_top[4]; wk; wk = wk->next)
                if (wk->obj_id == OBJ_PLS10_00 && wk->owner.get() == p) wk->routine(wk);
            vs_sys_work.freeze = 0;
            frame_at.push_back(head->frame_ptr.addr() ^ static_cast<u32>(head->frame.time));
        };
        step(0);
        const u32 n = static_cast<u32>(work_cnt[4]);
        for (int k = 0; k < 10; k++) step(2);
        EXPECT_EQ(static_cast<u32>(work_cnt[4]), n) << "nothing made in the freeze";
        for (int k = 0; k < 10; k++) step(0);
    };
    run_move_case(0x10, c);
    ASSERT_EQ(frame_at.size(), 21u);
    for (size_t k = 1; k <= 10; k++) EXPECT_EQ(frame_at[k], frame_at[0]) << k;
    EXPECT_NE(frame_at[20], frame_at[10]) << "on after the freeze";
}

// The launcher's flash plays the frame its owner's frame byte 0 names, read signed: a frame the
// flash lacks, past its end or below its start, plays its first, and the look-up is counted.
TEST(Pl10Overlay, TheFlashOnTheOwnersFrame)
{
    struct Row {
        const char* what;
        u8 byte0;
        int frame; // of the flash shown (-1: the frame named)
        u32 past;  // look-ups past their tables
    };
    const Row rows[] = {
        {"frame 0", 0, 0, 0},
        {"frame 1", 1, 1, 0},
        {"frame 5 of 2", 5, 0, 1},
        {"frame -1", 0xFF, 0, 1},
    };
    u32 first = 0;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u32 at = 0, past = 0;
        MoveCase c{.what = w.what,
                   .frames = 6,
                   .setup =
                       [](PlayerWork* p) {
                           p->opp->strike_safe = 2;
                           p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                           pl_act_set(p, ACT_CMD_ATCK);
                           chr_past_clr();
                       },
                   .data =
                       [&](MoveData& m) {
                           m.find(PL10_SET_CMD, PL10_CMD_UPPER)->frames[1].step = w.byte0;
                       },
                   .each =
                       [&](PlayerWork*, const MoveRecorder& r) {
                           for (const MoveObj& o : r.last().objs)
                               if (o.obj_id == OBJ_PLS10_00 && o.param == OV_UPPER && !at)
                                   at = o.frame_at, past = chr_past_cnt(false);
                       }};
        run_move_case(0x10, c);
        ASSERT_NE(at, 0u) << "no flash";
        if (!first) first = at;
        EXPECT_EQ(at, first + 8u * static_cast<u32>(w.frame));
        EXPECT_EQ(past, w.past);
    }
}

// The beacon: a clean hit holds the opponent 181 frames (the claw count at 1 throughout), 3
// frames fewer for each frame it mashes free once its count has run out; the four rings close
// in from 3000 to 1200 about the beacon and then pulse to 2400 and back every 6 frames; the two
// robots jump onto their seats 16 to either side and 16 below the beacon and ride it; after a
// ride of 90 frames or more they land 12 above the floor and run past the owner, after a
// shorter one on the floor. The rising beacon passes over a standing opponent and leaves the
// screen with nothing made.
TEST(Pl10Beacon, TheCaptureItsRingsAndItsRobots)
{
    struct Row {
        const char* what;
        u8 lv;
        bool mash;
        int held_min, held_max; // frames the opponent is held
        bool long_ride;
    };
    const Row rows[] = {
        {"held", 0, false, 181, 181, true},
        {"mashed free", 0, true, 20, 89, false},
        {"over the opponent", 1, false, 0, 0, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int held = 0, claw_off = 0, rings_made = 0, ring_frame = -1;
        std::map<const Work*, std::vector<f32>> ring_d; // each ring's distance from the beacon
        std::map<const Work*, std::vector<MoveObj>> bots;
        MoveCase c{.what = w.what,
                   .frames = 300,
                   .setup =
                       [&](PlayerWork* p) {
                           placed(-213.33333f, 0.0f)(p);
                           started(SP_BEACON, w.lv)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const MoveRec& m = r.last();
                           PlayerWork* v = p->opp;
                           const bool in = v->act == ACT_CAUGHT && v->catch_cur.get() &&
                                           v->catch_cur->obj_id == OBJ_SHL10_04;
                           claw_off += in && held && local(p)->claw_cnt != 1; // from the 2nd
                           held += in;
                           if (w.mash) fh_script(1, {static_cast<u16>(m.frame & 1 ? IN_LP : 0)});
                           const MoveObj* beacon = nullptr;
                           for (const MoveObj& o : m.objs)
                               if (o.obj_id == OBJ_SHL10_04 && o.param == BC_BEACON) beacon = &o;
                           for (const MoveObj& o : m.objs) {
                               if (o.obj_id != OBJ_SHL10_04) continue;
                               if (o.param == BC_RING && o.made) {
                                   rings_made++;
                                   if (ring_frame < 0) ring_frame = static_cast<int>(m.frame);
                                   EXPECT_EQ(ring_frame, static_cast<int>(m.frame)) << "at once";
                               }
                               if (o.param == BC_RING && beacon && !o.made)
                                   ring_d[o.wk].push_back(std::hypot(o.pos[0] - beacon->pos[0],
                                                                     o.pos[1] - beacon->pos[1]));
                               if (o.param == BC_BOT) {
                                   std::vector<MoveObj>& b = bots[o.wk];
                                   if (o.rb[1] == 2 && beacon && !b.empty() &&
                                       b.back().rb[1] == 2) {
                                       EXPECT_NEAR(std::fabs(o.pos[0] - beacon->pos[0]), 26.666666f,
                                                   1e-3f);
                                       EXPECT_NEAR(beacon->pos[1] - o.pos[1], 34.285713f, 1e-3f);
                                   }
                                   b.push_back(o);
                               }
                           }
                       }};
        run_move_case(0x10, c);
        EXPECT_GE(held, w.held_min);
        EXPECT_LE(held, w.held_max);
        EXPECT_EQ(claw_off, 0) << "the claw count at 1 while it holds";
        if (!w.held_max) {
            EXPECT_EQ(rings_made, 0);
            EXPECT_TRUE(bots.empty());
            continue;
        }
        EXPECT_EQ(rings_made, 4);
        for (const auto& [wk, d] : ring_d) {
            ASSERT_GE(d.size(), 34u);
            const f32 unit = d[9] / 1200.0f; // the shrink's last frame
            EXPECT_NEAR(d[0] / unit, 3000.0f, 1.0f);
            for (size_t k = 10; k + 12 < d.size(); k += 12) {
                EXPECT_NEAR(d[k + 5] / unit, 2400.0f, 1.0f) << k;
                EXPECT_NEAR(d[k + 11] / unit, 1200.0f, 1.0f) << k;
            }
        }
        ASSERT_EQ(bots.size(), 2u);
        for (const auto& [wk, seen] : bots) {
            bool rode = false, ran_on = false;
            f32 landed = -1.0f;
            for (const MoveObj& o : seen) {
                rode |= o.rb[1] == 2;
                if (o.rb[1] == 4 && landed < 0.0f) landed = o.pos[1];
                ran_on |= o.rb[1] == 6 && o.anim_no == PL10_SH_ROBOT_RUN;
            }
            EXPECT_TRUE(rode);
            EXPECT_NEAR(landed, w.long_ride ? 25.714285f : 0.0f, 1e-3f);
            EXPECT_EQ(ran_on, w.long_ride);
        }
    }
}

// The parts that follow a record they did not make: once that record is taken again for
// something else (its generation changed, its routine another) the beam's segments and the
// beacon's rings end in the next frame and its robots fall off, whatever the record's bytes say.
TEST(Pl10Beacon, ThePartsFollowTheirRecordOnlyByItsLink)
{
    struct Row {
        const char* what;
        u8 sp;
        u16 leader_id;
        u8 leader_param; // the record taken again
        u8 part_param;   // its followers'
        int at;          // frames after the leader's making
    };
    const Row rows[] = {
        {"the beam's segments", SP_BEACON, OBJ_PLS10_00, OV_BEAM, OV_BEAM + 1, 2},
        {"the beacon's rings", SP_BEACON, OBJ_SHL10_04, BC_BEACON, BC_RING, 60},
        {"the beacon's robots", SP_BEACON, OBJ_SHL10_04, BC_BEACON, BC_BOT, 60},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int made = -1, taken = -1;
        std::vector<int> parts; // live followers by frame
        std::vector<int> falling;
        MoveCase c{.what = w.what,
                   .frames = 120,
                   .setup =
                       [&](PlayerWork* p) {
                           placed(-213.33333f, 0.0f)(p);
                           started(w.sp, 0)(p);
                       },
                   .each =
                       [&](PlayerWork*, const MoveRecorder& r) {
                           const MoveRec& m = r.last();
                           const int f = static_cast<int>(m.frame);
                           int n = 0, fall = 0;
                           for (const MoveObj& o : m.objs) {
                               if (o.obj_id != w.leader_id) continue;
                               if (o.param == w.leader_param && o.made && made < 0) made = f;
                               if (o.param == w.part_param) {
                                   n++;
                                   fall += o.rb[1] >= 3;
                               }
                               if (o.param == w.leader_param && made >= 0 && f == made + w.at) {
                                   Work* wk = const_cast<Work*>(o.wk);
                                   work_gen[wk - work_buff]++;
                                   wk->routine = +[](Work*) {};
                                   wk->routine_no[0] = 1;
                                   taken = f;
                               }
                           }
                           parts.push_back(n);
                           falling.push_back(fall);
                       }};
        run_move_case(0x10, c);
        ASSERT_GE(taken, 0);
        const size_t t = static_cast<size_t>(taken);
        ASSERT_GT(parts[t], 0) << "followers while it was theirs";
        if (w.part_param == BC_BOT) {
            EXPECT_EQ(falling[t], 0);
            EXPECT_EQ(falling[t + 1], parts[t]) << "both fall";
        } else {
            EXPECT_EQ(parts[t + 1], 0) << "all ended";
        }
    }
}

// The charged kick's object: sent 96 ahead and 96 up, down and forward, it breaks into six
// fragments with the owner's voice once it comes within 16 of the floor, or sooner when it
// strikes the opponent; each fragment falls 30 frames and blinks in the last 10.
TEST(Pl10Shots, TheKickedObjectBreaksInSix)
{
    struct Row {
        const char* what;
        f32 opp_x;
        int flight; // frames from its making to its break
    };
    const Row rows[] = {
        {"to the floor", 300.0f, 25}, // past an opponent that cannot be struck
        {"on the opponent", 300.0f, 17},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int made = -1, broke = -1, voice = -1;
        f32 y_last = 0.0f;
        std::map<const Work*, std::vector<u8>> frags; // shown, frame by frame
        std::vector<u16> pad = {HK_, 0};
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 90,
                   .setup = placed(-213.33333f, w.opp_x),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (w.flight == 25) p->opp->strike_safe = 2;
                       const MoveRec& m = r.last();
                       const int f = static_cast<int>(m.frame);
                       bool live = false;
                       for (const MoveObj& o : m.objs) {
                           if (o.obj_id != OBJ_SHL10_02 || o.list != 1) continue;
                           live = true;
                           if (o.made) made = f;
                           y_last = o.pos[1];
                       }
                       if (made >= 0 && broke < 0 && !live) broke = f;
                       for (const MoveObj& o : m.objs) {
                           if (o.obj_id != OBJ_PLS10_07 || o.list != 3) continue;
                           if (o.made) {
                               EXPECT_EQ(f, broke);
                           }
                           frags[o.wk].push_back(o.shown);
                       }
                       for (u32 sd : m.sounds)
                           if (((sd >> 16) & 0xFF) == 39 && ((sd >> 8) & 0xFF) == 0x10) voice = f;
                   }};
        run_move_case(0x10, c);
        ASSERT_GE(made, 0);
        EXPECT_EQ(broke - made, w.flight);
        EXPECT_EQ(voice, broke);
        if (w.flight == 25) {
            EXPECT_GT(y_last, 34.285713f) << "its last frame above";
        }
        ASSERT_EQ(frags.size(), 6u);
        for (const auto& [wk, shown] : frags) {
            ASSERT_EQ(shown.size(), 30u) << "made, then 29 frames";
            EXPECT_EQ(shown[0], 0) << "set up in the next frame";
            for (size_t k = 1; k < shown.size(); k++) {
                const int t = 30 - static_cast<int>(k); // its timer after that frame
                EXPECT_EQ(shown[k], t >= 10 ? 1 : t & 1) << k;
            }
        }
    }
}

// The lose pose's pieces: each of the eleven flying ones lands on its spot (x within one
// frame's step, y on its landing height exactly) and lies still; the large one bounces three
// times at a quarter of its fall, slides 60 frames and settles.
TEST(Pl10Lose, ThePiecesLandOnTheirSpots)
{
    struct Spot {
        s16 x, y; // from the owner, design units, x backward
    };
    const Spot spot[11] = {{-42, 26}, {99, 20}, {10, 34}, {63, 13},  {-61, 15}, {104, 2},
                           {71, -11}, {54, -9}, {-34, 5}, {-56, -5}, {-26, -9}};
    for (bool face : {true, false}) {
        SCOPED_TRACE(face ? "facing +x" : "facing -x");
        f32 owner_x = 0.0f;
        std::map<const Work*, std::vector<MoveObj>> seen;
        MoveCase c{.what = "lose",
                   .frames = 260,
                   .setup =
                       [&](PlayerWork* p) {
                           if (!face) placed(213.33333f, -213.33333f)(p);
                           vs_sys_work.state = 8;
                           p->routine_no[1] = p->routine_no[2] = 0;
                           pl_act_set(p, ACT_WIN);
                           p->param = 1; // a loser by knock-out
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           owner_x = p->pos[0];
                           for (const MoveObj& o : r.last().objs)
                               if (o.obj_id == OBJ_PLS10_01 && o.list == 3) seen[o.wk].push_back(o);
                       }};
        run_move_case(0x10, c);
        ASSERT_EQ(seen.size(), 11u) << "variants 0-8, 10 and 11";
        std::vector<int> variants;
        for (const auto& [wk, v] : seen) {
            const MoveObj& last = v.back();
            variants.push_back(last.param);
            const f32 fwd = last.facing ? -1.0f : 1.0f;
            if (last.param == 11) {
                int bounces = 0;
                for (size_t k = 1; k < v.size(); k++) {
                    if (v[k].rb[1] == v[k - 1].rb[1] || v[k].rb[1] > 4) continue;
                    bounces++;
                    // the first two back up at a quarter of the landing speed
                    if (v[k].rb[1] <= 3)
                        EXPECT_NEAR(v[k].spd[1], -0.25f * (v[k - 1].spd[1] - 0.8035714f), 1e-3f);
                }
                EXPECT_EQ(bounces, 3);
                EXPECT_EQ(last.rb[1], 6) << "settled";
                EXPECT_EQ(last.pos[1], 0.0f);
                continue;
            }
            const Spot& sp = spot[last.param];
            EXPECT_EQ(last.rb[1], 2) << int(last.param) << " landed";
            EXPECT_EQ(last.pos[1], sp.y * KY) << int(last.param);
            EXPECT_NEAR(last.pos[0], owner_x + fwd * sp.x * KX, std::fabs(last.spd[0]) + 1e-3f)
                << int(last.param);
        }
        std::sort(variants.begin(), variants.end());
        EXPECT_EQ(variants, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    }
}

// A flight's frames: at least one, the rise and the fall to a landing height above or below
// the start.
TEST(Pl10Lose, TheFlightsFrames)
{
    struct Row {
        f32 y, v, land;
        s32 frames;
    };
    // y after n frames: v n - 0.8035714 n (n - 1) / 2.
    const Row rows[] = {
        {0.0f, 0.0f, 100.0f, 1},      // falling at once: the first frame
        {0.0f, 8.035714f, -5.0f, 22}, // up and back: 10 rising, 12 falling to below
        {0.0f, 8.035714f, 30.0f, 17}, // to a height above the start, on the way down
        {200.0f, 0.0f, 0.0f, 23},
    };
    Work wk{};
    for (const Row& w : rows) {
        wk.pos[1] = w.y;
        wk.spd[1] = w.v;
        wk.acc[1] = -0.8035714f;
        EXPECT_EQ(pls10_01_frames(&wk, w.land), w.frames) << w.y << " " << w.v << " " << w.land;
    }
}

// The spark rings: six sparks at 0, 60 ... 300 degrees on the floor plane, twice as fast for
// size 1; sizes 3 and -1 make none; each lives nine frames.
TEST(Pl10Sparks, TheRingsBySize)
{
    struct Row {
        s32 size;
        u32 sparks;
        f32 spd;
    };
    const Row rows[] = {{0, 6, 15.0f}, {1, 6, 30.0f}, {2, 6, 15.0f}, {3, 0, 0.0f}, {-1, 0, 0.0f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.size);
        MoveCase c{.what = "sparks", .frames = 1};
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const s16 before = work_cnt[7];
            const f32 at[3] = {10.0f, 0.0f, 5.0f};
            pls10_05_burst_set(at, 0, w.size);
            ASSERT_EQ(static_cast<u32>(work_cnt[7] - before), w.sparks);
            std::vector<f32> angles;
            Work* first = nullptr;
            for (Work* wk = work_top[7]; wk; wk = wk->next) {
                if (wk->pos[0] != 10.0f || wk->pos[2] != 5.0f) continue;
                if (!first) first = wk;
                EXPECT_NEAR(std::hypot(wk->spd[0], wk->spd[2]), w.spd, 1e-3f);
                angles.push_back(std::atan2(wk->spd[0], wk->spd[2]) * 57.29578f);
            }
            ASSERT_EQ(angles.size(), w.sparks);
            for (size_t i = 0; i < angles.size(); i++) {
                const f32 want = 60.0f * static_cast<f32>(i);
                EXPECT_NEAR(std::remainder(angles[i] - want, 360.0f), 0.0f, 0.05f) << i;
            }
            if (!first) return;
            for (int k = 0; k < 8; k++) first->routine(first);
            EXPECT_EQ(first->be_flag, 1) << "alive 8 frames";
            first->routine(first);
            EXPECT_EQ(work_cnt[7], before + 5) << "gone at its ninth";
        };
        run_move_case(0x10, c);
    }
}
} // namespace home
