// Character 0x1E's moves on the toolkit's move data: the air volley's nineteen shots, the beam
// hyper's length by the presses, the grab's blows in the dark and its miss, the rising
// tornado's closing blow, the teleports' slides and afterimages, the taunt's time and the
// dash's stop, by case tables.
#include "game/chars/g1d/pl1e.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/pl_combo.h"
#include "game/work.h"
#include "tests/chars/pl1e_cases.h"
#include "tests/fixtures/obj_recorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1e_cases;

enum { TM_BEAM = 3, GH_BEAM = 4, GH_END = 5, SG_RUN = 3, SG_HITS = 5, SG_END = 6 };
enum { AS_MOVE = 1, AS_STOP = 2, AS_END = 3, GR_LAST = 3 };

// The volley's launcher flashes made on a frame.
int flashes_made(const MoveRec& m)
{
    int n = 0;
    for (const MoveObj& o : m.objs)
        n += o.obj_id == OBJ_VOLLEY && o.list == 1 && o.made && o.param == 0;
    return n;
}
} // namespace

// The air volley fires one shot every 4 frames from the sixth frame of its volley to the 78th,
// nineteen in all, each a launcher flash that lets its shot go; it sinks to the floor and ends
// in the air's fall.
TEST(Pl1eHypers, TheAirVolleysNineteenShots)
{
    MoveCase c{.what = "volley", .pad = motion({D, DF, F}, LP | HP), .frames = 200};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        airborne(400.0f, 0.0f)(p);
        untouchable(p);
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    // The frames of the volley that made a flash: 0 the one that entered it.
    std::vector<int> at;
    int volley = -1, shots = 0;
    for (const MoveRec& m : r.recs()) {
        if (m.act == ACT_HYPER && m.sp_no == SP_TENMA && m.rb[2] == TM_BEAM) volley++;
        const int n = flashes_made(m);
        if (n) at.push_back(m.rb[2] == TM_BEAM ? volley : -1);
        for (const MoveObj& o : m.objs) shots += o.obj_id == OBJ_VOLLEY && o.made && o.param == 1;
    }
    std::vector<int> want;
    for (int f = 6; f <= 78; f += 4) want.push_back(f);
    EXPECT_EQ(at, want);
    EXPECT_EQ(shots, 19) << "each flash let its shot go";
    EXPECT_EQ(volley, 79) << "80 frames, the last one the end's";
    EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4}));
    EXPECT_NE(r.first_act(ACT_JUMP_AIR), -1) << "it ends in the air's fall";
}

// Each hyper's wait holds the freeze window (the team move timer) at 2 for a delayed hyper
// (team kind 6) and at 0 for any other: a partner who joined a team hyper (kind 5) with the
// team move's window of 16 has it closed through the wait, not kept running.
TEST(Pl1eHypers, TheWaitHoldsTheFreezeWindowByTheTeamKind)
{
    struct Row {
        const char* what;
        u8 sp, team, kept;
    };
    const Row rows[] = {
        {"volley, delayed", SP_TENMA, 6, 2},      {"volley, team", SP_TENMA, 5, 0},
        {"grab, delayed", SP_SHUNGOKU, 6, 2},     {"grab, team", SP_SHUNGOKU, 5, 0},
        {"beam, delayed", SP_GOU_HADOU, 6, 2},    {"beam, team", SP_GOU_HADOU, 5, 0},
        {"tornado, delayed", SP_GOU_RASEN, 6, 2}, {"tornado, team", SP_GOU_RASEN, 5, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<int> window;
        bool init_seen = false; /* the init's frame enters the wait: its count is the init's */
        MoveCase c{.what = w.what, .frames = 30};
        c.setup = [&](PlayerWork* p) {
            started(w.sp)(p);
            p->team_move = w.team;
            p->freeze_move = 0xFF;
            p->freeze_move_time = 16;
            untouchable(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act != ACT_HYPER || p->sp_no != w.sp || p->routine_no[2] != 1) return;
            if (init_seen) window.push_back(p->freeze_move_time);
            init_seen = true;
        };
        run_move_case(0x1E, c);
        ASSERT_FALSE(window.empty()) << "the wait ran";
        for (size_t k = 0; k < window.size(); k++) EXPECT_EQ(window[k], w.kept) << k;
    }
}

// The beam hyper's beam lasts 40 frames and one more for each new press while its extensions
// last: 24 for a player, 16 for the CPU; further presses change nothing.
TEST(Pl1eHypers, TheBeamLastsFortyFramesAndOneAPress)
{
    struct Row {
        const char* what;
        int presses;
        int frames;
    } rows[] = {
        {"no press", 0, 40},
        {"ten presses", 10, 50},
        {"twenty-four", 24, 64},
        {"thirty: still twenty-four", 30, 64},
    };
    const auto setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        untouchable(p);
    };
    const std::vector<u16> cmd = motion({D, DB, B}, LP | HP);
    // The beam's frames from the one that enters it to the one it ends on.
    const auto beam = [](const MoveRecorder& r, int* from) {
        *from = -1;
        for (size_t k = 0; k < r.recs().size(); k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[2] == GH_BEAM) {
                *from = static_cast<int>(k);
                break;
            }
        int to = *from;
        while (to >= 0 && to < static_cast<int>(r.recs().size()) && r.recs()[to].rb[2] == GH_BEAM)
            to++;
        return to - *from;
    };
    int beam_at = -1;
    {
        MoveCase c{.what = "find", .pad = cmd, .frames = 200, .setup = setup};
        beam(run_move_case(0x1E, c), &beam_at);
        ASSERT_GT(beam_at, 0);
    }
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = cmd;
        pad.resize(static_cast<size_t>(beam_at) + 1, 0);
        for (int k = 0; k < w.presses; k++) pad.insert(pad.end(), {LP, 0});
        pad.push_back(0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 200, .setup = setup};
        const MoveRecorder r = run_move_case(0x1E, c);
        int from = -1;
        EXPECT_EQ(beam(r, &from), w.frames);
        EXPECT_EQ(from, beam_at);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    // The extensions a player and a CPU start with.
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(cpu ? "CPU" : "player");
        MoveCase c{.what = "extensions", .frames = 3, .setup = gauge(1)};
        if (cpu)
            c.cpu_sp = SP_GOU_HADOU;
        else
            c.pad = motion({D, DB, B}, LP | HP);
        c.frames = cpu ? 4 : static_cast<u32>(c.pad.size() + 1);
        const MoveRecorder r = run_move_case(0x1E, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].local[offsetof(Local, mash_left)], cpu ? 16 : 24);
    }
}

namespace {
// The game's random generator as the fight steps it.
struct RndState {
    u8 hi, lo;
    u8 next()
    {
        const u32 t = ((hi * 256u + lo) * 3u) >> 8;
        lo = static_cast<u8>(lo + t);
        hi = static_cast<u8>(t);
        return lo;
    }
};
} // namespace

// The grab catches the opponent in reach: after its catch, 64 frames of blows in the dark, a
// hit flash every 4 frames (16), each placed and voiced by the game's random numbers in their
// order (the sound by the first, then the offsets, then their signs), with the screen's dark
// flash held; then 14 hits at once, the victim thrown, the fighter standing 64 frames later,
// unpushed.
// A grab that meets no one ends its run standing, its three levels spent.
TEST(Pl1eHypers, TheGrabsBlowsInTheDark)
{
    RndState before{};
    struct Flash {
        bool at_place;
        bool voiced;
    };
    std::vector<Flash> flashes;
    std::set<std::pair<const Work*, u16>> marks; // each record by its generation
    bool dark_held = true, in_blows = false, end_unpushed = true;
    s16 combo_before = -1;
    int combo_jump = -1, combo_total = -1;
    MoveCase c{.what = "grab", .pad = SHUNGOKU, .frames = 260};
    c.setup = [&](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        close_by(p);
        before = {rnd_hi, rnd_lo};
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const MoveRec& m = rec.last();
        // A flash is a hit mark's master and its pieces, all new on list 9.
        const ObjFrame f = obj_snapshot();
        std::vector<const ObjRecord*> fresh;
        for (const ObjRecord& o : f.objs)
            if (o.list == 9 && marks.insert({o.wk, work_gen[o.wk - work_buff]}).second) {
                fresh.push_back(&o);
            }
        // The blows' frames: the last one's record is the end's.
        const bool blows =
            m.act == ACT_HYPER && (m.rb[2] == SG_HITS || (m.rb[2] == SG_END && in_blows));
        in_blows = m.act == ACT_HYPER && m.rb[2] == SG_HITS;
        if (!fresh.empty() && blows) {
            RndState r = before;
            const u16 se = (r.next() & 1) ? 0 : 1;
            f32 dx = static_cast<f32>(r.next() & 127) * (5.0f / 3.0f);
            f32 dy = static_cast<f32>(r.next() & 63) * (15.0f / 7.0f);
            if (r.next() & 1) dx = -dx;
            if (r.next() & 1) dy = -dy;
            bool voiced = false, at_place = false;
            for (u32 s : m.sounds)
                voiced = voiced || ((s >> 16) == se && ((s >> 8) & 0xFF) == 0x3C);
            for (const ObjRecord* o : fresh)
                at_place = at_place || (o->pos[0] == p->pos[0] + dx &&
                                        o->pos[1] == p->pos[1] + 205.71428f + dy);
            flashes.push_back({at_place, voiced});
        }
        if (m.act == ACT_HYPER && m.rb[2] == SG_HITS) {
            dark_held = dark_held && flash_work.kind == 0 && flash_work.time == 2;
        }
        if (m.act == ACT_HYPER && m.rb[2] == SG_END) end_unpushed = end_unpushed && p->push_off;
        // The screen flash's step, which the fight harness leaves out.
        if (flash_work.time > 0) flash_work.time--;
        if (combo_jump < 0 && m.act == ACT_HYPER && m.rb[2] == SG_END) {
            combo_jump = p->combo_cnt - combo_before;
            combo_total = p->combo_cnt;
        }
        combo_before = p->combo_cnt;
        before = {rnd_hi, rnd_lo};
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    // (Its light punches struck the opponent close by: the hyper came out of a normal attack,
    // on a frame its phases did not run.)
    EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(frames_in(r, ACT_HYPER, SG_HITS), 64) << "the catch's last, then 63; the 64th ends";
    ASSERT_EQ(flashes.size(), 16u);
    for (size_t k = 0; k < flashes.size(); k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(flashes[k].at_place);
        EXPECT_TRUE(flashes[k].voiced);
    }
    EXPECT_TRUE(dark_held);
    // The 14 at once and the throw's own blow as the victim is let go, on the same frame.
    EXPECT_EQ(combo_jump, 14 + 1);
    EXPECT_EQ(combo_total, 1 + 14 + 1) << "the catch, the blows, the throw";
    EXPECT_TRUE(played(r, H, PL1E_HY_SHUNGOKU_RUN)) << "the run's own animation";
    EXPECT_EQ(frames_in(r, ACT_HYPER, SG_END), 64);
    EXPECT_TRUE(end_unpushed) << "no push through the end";
    EXPECT_EQ(flash_work.time, 0) << "the dark let go";
    EXPECT_EQ(r.last().act, ACT_STAND);

    // Nobody in reach: the run's 40 frames, then standing; the levels paid at the flash.
    MoveCase miss{.what = "miss", .pad = SHUNGOKU, .frames = 120};
    miss.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        at_front(p, 600.0f);
    };
    const MoveRecorder m = run_move_case(0x1E, miss);
    EXPECT_EQ(phases(m, ACT_HYPER), (std::vector<u8>{1, 2, 3}));
    EXPECT_EQ(frames_in(m, ACT_HYPER, SG_RUN), 40) << "the start's, then 39; the 40th ends it";
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "three levels spent";
    EXPECT_EQ(m.last().act, ACT_STAND);
}

// The rising tornado closes with its last blow (attack 84) only when a frame of its rise was
// in contact; a rise that touched nothing skips to the fall.
TEST(Pl1eHypers, TheRisingTornadoClosesOnlyAfterContact)
{
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "in contact" : "no contact");
        MoveCase c{.what = "rising tornado", .pad = motion({D, DF, F}, LK | HK), .frames = 200};
        c.setup = [touch](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            if (!touch) untouchable(p);
        };
        // The opponent kept in the tornado's way, at the fighter's height: after a hyper's
        // freeze a fighter cannot be struck for a while, and the rise is quick.
        if (touch)
            c.each = [](PlayerWork* p, const MoveRecorder& rec) {
                if (rec.last().act != ACT_HYPER || rec.last().rb[2] != 2) return;
                close_by(p);
                pl_work[1].pos[1] = p->pos[1];
            };
        const MoveRecorder r = run_move_case(0x1E, c);
        bool last_blow = false;
        for (const MoveRec& m : r.recs())
            last_blow = last_blow || m.atck_no == PL1E_ATCK_GOU_RASEN_LAST;
        EXPECT_EQ(last_blow, touch);
        EXPECT_EQ(played(r, H, PL1E_HY_GOU_RASEN_LAST), touch);
        EXPECT_EQ(phases(r, ACT_HYPER),
                  touch ? (std::vector<u8>{1, 2, 3, 4, 5}) : (std::vector<u8>{1, 2, 4, 5}));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The teleports: the move's markers set the fighter back and forth at once, then a slide that
// brakes to a stop or ends at the screen's edge, ahead for the forward one and behind for the
// back one; an afterimage every third frame of the move and the slide, and none after.
TEST(Pl1eSpecials, TheTeleportsSlidesAndAfterimages)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        f32 x;      // the fighter's start (the opponent stands at 213.33)
        u8 wall;    // the wall contact the slide ends on, 0 braked to a stop
        bool exact; // braked to exactly 0
    } rows[] = {
        {"forward, punches: braked to 0", motion({F, D, DF}, LP | HP), -213.33333f, 0, true},
        {"forward, kicks: braked past 0", motion({F, D, DF}, LK | HK), -400.0f, 0, false},
        {"forward near the edge ahead", motion({F, D, DF}, LP | HP), 100.0f, 1, false},
        {"back into the edge behind", motion({B, D, DB}, LP | HP), -213.33333f, 2, false},
        {"back, kicks, from the right", motion({B, D, DB}, LK | HK), 150.0f, 0, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 90};
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 0;
            p->pos[0] = w.x;
        };
        int marked = 0;
        u8 wall = 0, wall_at_end = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            // The slide reads the wall contact the frame before left.
            if (wall_at_end == 0xFF && rec.last().act == ACT_SPECIAL && rec.last().rb[2] == AS_END)
                wall_at_end = wall;
            wall = p->wall_hit;
            if (rec.recs().size() < 2) return;
            const MoveRec& a = rec.recs()[rec.recs().size() - 2];
            const MoveRec& b = rec.last();
            // The move's frames that set the fighter at once (12 back, then 6 forward).
            if (b.act == ACT_SPECIAL && a.act == ACT_SPECIAL && b.rb[2] == AS_MOVE) {
                const f32 d = (b.pos[0] - a.pos[0]) * (b.face ? 1.0f : -1.0f);
                if (d == -20.0f || d == 10.0f) marked++;
            }
        };
        const MoveRecorder r = run_move_case(0x1E, c);
        EXPECT_EQ(marked, 2);
        const int end = [&] {
            for (size_t k = 0; k < r.recs().size(); k++)
                if (r.recs()[k].act == ACT_SPECIAL && r.recs()[k].rb[2] == AS_END)
                    return static_cast<int>(k);
            return -1;
        }();
        ASSERT_GT(end, 0);
        const MoveRec& e = r.recs()[end];
        EXPECT_EQ(e.anim_no, PL1E_SP_ASHURA_END);
        EXPECT_EQ(wall_at_end, w.wall);
        if (w.wall) {
            EXPECT_NE(e.spd[0], 0.0f) << "still sliding";
        } else if (w.exact) {
            EXPECT_EQ(e.spd[0], 0.0f);
        } else {
            EXPECT_LT(e.spd[0] * (e.face ? 1.0f : -1.0f) * (w.pad[0] == B ? -1.0f : 1.0f), 0.0f)
                << "the braking turned it";
        }
        // Afterimages: every third frame from the move's first to the slide's last.
        const std::vector<int> at = made_at(r, OBJ_AFTER, 3);
        ASSERT_FALSE(at.empty());
        for (size_t k = 1; k < at.size(); k++) EXPECT_EQ(at[k] - at[k - 1], 3) << k;
        for (int k : at) {
            EXPECT_EQ(r.recs()[k].act, ACT_SPECIAL);
            EXPECT_TRUE(r.recs()[k].rb[2] == AS_MOVE || r.recs()[k].rb[2] == AS_STOP || k == end)
                << k;
        }
        EXPECT_GE(at.back(), end - 3);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The taunt lasts 60 frames whether its animation is shorter or longer; the dash glides until
// its braking stops it at exactly 0 (20 less 32 x 0.625), then plays its end.
TEST(Pl1eSpecials, TheTauntsTimeAndTheDashsStop)
{
    for (u8 t : {2, 200}) {
        SCOPED_TRACE(int(t));
        MoveCase c{.what = "taunt", .frames = 100, .setup = started(SP_CHOUHATSU)};
        c.data = [t](MoveData& m) { m.anim(PL1E_SET_CMD, PL1E_CMD_TAUNT, {fr(t), fr(t)}); };
        const MoveRecorder r = run_move_case(0x1E, c);
        EXPECT_EQ(frames_of(r, ACT_SPECIAL), 60);
    }
    std::vector<u16> pad = {F, 0, F, 0};
    MoveCase c{.what = "dash", .pad = pad, .frames = 80};
    const MoveRecorder r = run_move_case(0x1E, c);
    int run = 0, stop_at = -1;
    for (size_t k = 0; k < r.recs().size(); k++) {
        const MoveRec& m = r.recs()[k];
        if (m.act != ACT_DASH) continue;
        if (m.rb[2] == 1) run++;
        if (m.rb[2] == 2 && stop_at < 0) stop_at = static_cast<int>(k);
    }
    ASSERT_GT(stop_at, 0);
    EXPECT_EQ(run, 32) << "the take-off's last, then 31; the 32nd stops";
    EXPECT_EQ(r.recs()[stop_at].spd[0], 0.0f);
    EXPECT_EQ(r.recs()[stop_at].anim_no, PL1E_DASH_END);
    EXPECT_EQ(r.last().act, ACT_STAND);
}
} // namespace home
