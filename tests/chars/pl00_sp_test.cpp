// Character 0x00's special moves and hypers on the toolkit's move data: each from its
// command and from the CPU, the refusals without gauge, the delayed hypers, the uppercut's
// re-hits, the spins' turns, the air kick's landing, the hypers' windows and their flash
// refused on a full pool, the missed uppercut hyper, and the second hits of the two-hit
// normals.
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/pl_tbl.h"
#include "game/work.h"
#include "tests/chars/pl00_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl00;
using namespace pl00_cases;

constexpr u8 S = PL00_SET_SPEC, H = PL00_SET_HYPER;

// The first record of action act, -1 when none.
int first_of(const MoveRecorder& r, u8 act)
{
    return r.first_act(act);
}
// The frames spent in phase ph (routine byte 2) of action act.
int frames_in(const MoveRecorder& r, u8 act, u8 ph)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == act && m.rb[2] == ph;
    return n;
}
// The phases of action act in the order they came, each once.
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
// Whether some record of action act played set/no.
bool played(const MoveRecorder& r, u8 act, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.act == act && m.anim_set == set && m.anim_no == no) return true;
    return false;
}
// The opponent guards: it holds back (toward +x, away from the fighter).
void opp_guards(PlayerWork*)
{
    fh_script(1, {0x0400});
}
// The side's attacks armed so far.
u16 armed()
{
    return vs_sys_work.atck_cnt[0];
}
} // namespace

// A move's first frame: its number, action, strength, first attack and animation, from the
// pad and from the CPU's request; without the gauge the hypers are refused and the chain goes
// on to the special of the same motion, and the CPU's request starts nothing.
TEST(Pl00Specials, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"uppercut light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SHOURYU, 51, S,
         2},
        {"uppercut heavy", motion({F, D, DF}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_SHOURYU, 52, S,
         3},
        {"spinning kick light", motion({D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_TATSU, 57,
         S, PL00_SP_TATSU},
        {"spinning kick heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_TATSU, 58,
         S, PL00_SP_TATSU},
        {"air spinning kick light", motion({D, DB, B}, LK), -1, 0, true, 0, ACT_SPECIAL, SP_JTATSU,
         60, S, PL00_SP_JTATSU},
        {"air spinning kick heavy", motion({D, DB, B}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_JTATSU,
         61, S, PL00_SP_JTATSU},
        {"beam", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_SHINKUU, 85, H,
         PL00_HY_SHINKUU},
        {"air beam", motion({D, DF, F}, LP | HP), -1, 0, true, 1, ACT_HYPER, SP_SHINKUU, 85, H,
         PL00_HY_SHINKUU_AIR},
        {"spinning-kick hyper", motion({D, DB, B}, LK | HK), -1, 0, false, 1, ACT_HYPER,
         SP_SHINKUU_TATSU, 81, H, PL00_HY_SHINKUU_TATSU},
        {"uppercut hyper", motion({F, D, DF}, LP | HP), -1, 0, false, 3, ACT_HYPER, SP_SHIN_SHOURYU,
         89, H, PL00_HY_SHIN_SHOURYU},
        {"spinning-kick hyper without gauge: a heavy spinning kick", motion({D, DB, B}, LK | HK),
         -1, 1, false, 0, ACT_SPECIAL, SP_TATSU, 58, S, PL00_SP_TATSU},
        {"the beam without gauge in the air: a heavy air fireball", motion({D, DF, F}, LP | HP), -1,
         1, true, 0, ACT_SPECIAL, SP_JHADOU, 64, S, PL00_SP_JHADOU + 1},
        {"cpu uppercut", {}, SP_SHOURYU, 1, false, 0, ACT_SPECIAL, SP_SHOURYU, 52, S, 3},
        {"cpu spinning kick",
         {},
         SP_TATSU,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_TATSU,
         57,
         S,
         PL00_SP_TATSU},
        {"cpu air spinning kick",
         {},
         SP_JTATSU,
         1,
         true,
         0,
         ACT_SPECIAL,
         SP_JTATSU,
         61,
         S,
         PL00_SP_JTATSU},
        {"cpu beam", {}, SP_SHINKUU, 0, false, 1, ACT_HYPER, SP_SHINKUU, 85, H, PL00_HY_SHINKUU},
        {"cpu spinning-kick hyper",
         {},
         SP_SHINKUU_TATSU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_SHINKUU_TATSU,
         81,
         H,
         PL00_HY_SHINKUU_TATSU},
        {"cpu uppercut hyper",
         {},
         SP_SHIN_SHOURYU,
         0,
         false,
         3,
         ACT_HYPER,
         SP_SHIN_SHOURYU,
         89,
         H,
         PL00_HY_SHIN_SHOURYU},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x00, c);
        const int k = first_of(r, w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.act == ACT_SPECIAL) {
            EXPECT_EQ(m.sw_lv, w.strength);
        }
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.air) {
            EXPECT_EQ(m.posture, 2);
        }
    }

    // The CPU asks for a hyper its side cannot pay for: nothing starts.
    for (const auto& [sp, lv] :
         {std::pair<u8, u8>{SP_SHINKUU, 0}, {SP_SHINKUU_TATSU, 0}, {SP_SHIN_SHOURYU, 2}}) {
        MoveCase c{.what = "unpaid", .cpu_sp = sp, .frames = 30, .setup = gauge(lv)};
        const MoveRecorder r = run_move_case(0x00, c);
        EXPECT_EQ(first_of(r, ACT_HYPER), -1) << int(sp);
    }
}

// A hyper the partner enters while the point's hyper runs: the partner's check stores it,
// the partner comes in and starts it as a delayed hyper, frozen in the world around it, and
// the hyper wave spends its levels.
TEST(Pl00Specials, EachHyperDelayedThroughThePartner)
{
    struct Row {
        const char* what;
        std::vector<u16> point, partner;
        u8 sp;
        u8 gauge;
    } rows[] = {
        {"beam, then the spinning-kick hyper", motion({D, DF, F}, LP | HP),
         motion({D, DB, B}, LK | HK), SP_SHINKUU_TATSU, 2},
        {"spinning-kick hyper, then the beam", motion({D, DB, B}, LK | HK),
         motion({D, DF, F}, LP | HP), SP_SHINKUU, 2},
        {"beam, then the uppercut hyper", motion({D, DF, F}, LP | HP), motion({F, D, DF}, LP | HP),
         SP_SHIN_SHOURYU, 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x00;
        // The partner's motion after the point's flash, while its hyper runs.
        MoveCase c{.what = w.what, .pad = cat(cat(w.point, hold(0, 60)), w.partner), .frames = 140};
        c.setup = gauge(w.gauge);
        bool froze = false, entered = false;
        u8 lv_at_start = 0;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const PlayerWork* q = &pl_work[2];
            if (q->act == ACT_HYPER && q->sp_no == w.sp && q->be_flag) {
                if (!entered) lv_at_start = vs_sys_work.gauge_lv[0];
                entered = true;
                froze = froze || (q->team_move == 6 && q->freeze_move == 0xFF);
            }
        };
        const MoveRecorder r = run_move_case(0x00, c, o);
        EXPECT_GE(first_of(r, ACT_HYPER), 0) << "the point's hyper";
        EXPECT_TRUE(entered) << "the partner's hyper";
        EXPECT_TRUE(froze) << "as a delayed hyper";
        const u8 cost = w.sp == SP_SHIN_SHOURYU ? 3 : 1;
        EXPECT_EQ(vs_sys_work.gauge_lv[0] + cost, lv_at_start) << "the wave spent its levels";
    }
}

// The uppercut re-arms from the attack its frame names while both re-hit bytes are left; with
// one re-hit after each kind of contact, the first contact, clean or guarded, ends it.
TEST(Pl00Specials, TheUppercutRearmsUntilItsFirstContact)
{
    struct Row {
        const char* what;
        void (*setup)(PlayerWork*);
        u8 rehit0, rehit1; // after the frame that names the re-hit
        int armed;         // attacks armed by the move
    } rows[] = {
        {"no contact: re-armed", nullptr, 1, 1, 2},
        {"a clean hit: its byte spent, no re-arm", close_by, 0, 1, 1},
        {"a guarded contact: its byte spent, no re-arm",
         [](PlayerWork* p) {
             close_by(p);
             opp_guards(p);
         },
         1, 0, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u16 before = 0;
        MoveCase c{.what = w.what, .pad = motion({F, D, DF}, LP, 80), .frames = 80};
        c.setup = [&](PlayerWork* p) {
            if (w.setup) w.setup(p);
            before = armed();
        };
        const MoveRecorder r = run_move_case(0x00, c);
        const int k = first_of(r, ACT_SPECIAL);
        ASSERT_GE(k, 0);
        const MoveRec& air = r.recs()[k + frames_in(r, ACT_SPECIAL, 1)];
        EXPECT_EQ(air.rb[2], 2) << "in the air";
        EXPECT_EQ(air.local[0], w.rehit0);
        EXPECT_EQ(air.local[1], w.rehit1);
        EXPECT_EQ(armed() - before, w.armed);
        EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3, 4}))
            << "start, jump, fall, land";
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

namespace {
// The spin's frames without their second signal, so that only its loops count.
void no_second_signal(MoveData& m, u32 no)
{
    for (MoveFrame& f : m.find(S, no)->frames)
        if (f.flag & 0x80) f.flag = 0;
}
} // namespace

// A light spinning kick spins one turn, a heavy one three: a turn is the spin's second signal,
// or a loop of its animation that gave none. Each loop re-arms on its positive flag.
TEST(Pl00Specials, SpinsTurnOnceLightThreeTimesHeavy)
{
    // The toolkit's spin: 9 frames a loop, the second signal on the last 3; its first
    // frame's flag re-arms.
    struct Row {
        const char* what;
        u16 button;
        bool signal;
        int spin; // frames in the spin phase
    } rows[] = {
        {"light", LK, true, 7},
        {"heavy", HK, true, 25},
        {"light, no second signal: its loop", LK, false, 10},
        {"heavy, no second signal: three loops", HK, false, 28},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({D, DB, B}, w.button, 80), .frames = 90};
        c.setup = [](PlayerWork*) { pl_work[1].strike_safe = 255; };
        if (!w.signal) c.data = [](MoveData& m) { no_second_signal(m, PL00_SP_TATSU_SPIN); };
        u16 before = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_SPECIAL && rec.last().rb[2] == 1) before = armed();
            (void)p;
        };
        const MoveRecorder r = run_move_case(0x00, c);
        EXPECT_EQ(frames_in(r, ACT_SPECIAL, 2), w.spin);
        EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3, 4}));
        EXPECT_TRUE(played(r, ACT_SPECIAL, S, PL00_SP_TATSU_FALL));
        EXPECT_TRUE(played(r, ACT_SPECIAL, S, PL00_SP_TATSU_LAND));
        EXPECT_EQ(r.last().act, ACT_STAND);
        // The spin re-arms on the first frame of each loop it starts.
        const int loops = (w.spin + 8) / 9;
        EXPECT_EQ(armed() - before, loops);
    }
}

// The air spinning kick: from high up the heavy one turns three times, falls and lands; one
// that reaches the floor during its spin lands at once (1/3), its fall skipped. Once a
// normal jump, any number of times in a super jump.
TEST(Pl00Specials, TheAirSpinningKickLandsMidSpinAndOnceAJump)
{
    MoveCase high{.what = "high", .pad = motion({D, DB, B}, HK, 80), .frames = 120};
    high.setup = [](PlayerWork* p) {
        airborne(400.0f, 0.0f)(p);
        p->acc[1] = -0.25f;
    };
    MoveRecorder r = run_move_case(0x00, high);
    EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3}));
    EXPECT_EQ(frames_in(r, ACT_SPECIAL, 1), 25) << "three turns";
    EXPECT_TRUE(played(r, ACT_SPECIAL, PL00_SET_JUMP, PL00_JUMP_LAND));

    MoveCase low = high;
    low.what = "low";
    low.setup = [](PlayerWork* p) {
        airborne(170.0f, -1.0f)(p);
        p->acc[1] = -0.5f;
    };
    r = run_move_case(0x00, low);
    const int k = first_of(r, ACT_SPECIAL);
    ASSERT_GE(k, 0);
    EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 3})) << "landed during the spin";
    EXPECT_FALSE(played(r, ACT_SPECIAL, S, PL00_SP_JTATSU_FALL));
    EXPECT_TRUE(played(r, ACT_SPECIAL, PL00_SET_JUMP, PL00_JUMP_LAND));
    EXPECT_LT(frames_in(r, ACT_SPECIAL, 1), 25);
    EXPECT_EQ(r.last().act, ACT_STAND);

    // Twice in one jump: the second is refused in a normal jump, starts in a super jump.
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "super jump" : "normal jump");
        MoveCase twice{.what = "twice", .pad = motion({D, DB, B}, LK), .frames = 8};
        twice.setup = [super](PlayerWork* p) {
            airborne(400.0f, 0.0f, super)(p);
            p->air_act_used = 1; // the first one's
        };
        r = run_move_case(0x00, twice);
        EXPECT_EQ(first_of(r, ACT_SPECIAL) >= 0, super);
    }
}

namespace {
// The hyper timers as a frame left them.
struct Windows {
    u8 rb2, delay_on, delay_time, show, show_time;
};
} // namespace

// The hypers keep the delayed-hyper window and the mark alive through their active part and
// close both on its last frame; the beam and the spinning-kick hyper that close, and the
// uppercut hyper at the top of its rise.
TEST(Pl00Specials, TheHypersCloseTheirWindowsOnTheirLastActiveFrame)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 gauge;
        u8 last_active, after; // the phase of the last active frame, the one after it
    } rows[] = {
        {"beam", motion({D, DF, F}, LP | HP, 200), 1, 3, 4},
        {"spinning-kick hyper", motion({D, DB, B}, LK | HK, 200), 1, 5, 6},
        {"uppercut hyper", motion({F, D, DF}, LP | HP, 200), 3, 4, 5},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<Windows> seen;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 220, .setup = gauge(w.gauge)};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act != ACT_HYPER) return;
            seen.push_back(
                {p->routine_no[2], p->delay_on, p->delay_time, p->hyper_show, p->hyper_show_time});
        };
        run_move_case(0x00, c);
        size_t k = 0;
        while (k < seen.size() && seen[k].rb2 != w.after) k++;
        ASSERT_LT(k, seen.size());
        ASSERT_GT(k, 0u);
        const Windows& open = seen[k - 1];
        EXPECT_EQ(open.rb2, w.last_active);
        EXPECT_EQ(open.delay_time, 2) << "kept";
        EXPECT_EQ(open.show_time, 5) << "kept";
        EXPECT_NE(open.delay_on, 0);
        const Windows& shut = seen[k];
        EXPECT_EQ(shut.delay_on | shut.delay_time | shut.show | shut.show_time, 0)
            << "closed at once";
    }
}

// A flash that cannot be made (no record left for its effect) ends the hyper at once; the start
// has paid its levels before it found no record.
TEST(Pl00Specials, AHyperWhoseFlashCannotBeMadeEndsPaid)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 gauge;
    } rows[] = {
        {"beam", motion({D, DF, F}, LP | HP, 60), 1},
        {"spinning-kick hyper", motion({D, DB, B}, LK | HK, 60), 1},
        {"uppercut hyper", motion({F, D, DF}, LP | HP, 60), 3},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40, .setup = gauge(w.gauge)};
        c.each = [](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1)
                while (work_get2(nullptr, 13, 1)) {
                }
        };
        const MoveRecorder r = run_move_case(0x00, c);
        const int k = first_of(r, ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "its levels spent all the same";
        EXPECT_EQ(vs_sys_work.freeze, 0);
        EXPECT_NE(r.last().act, ACT_HYPER) << "ended";
        EXPECT_LT(r.first_act(ACT_STAND, k), k + 12);
    }
}

// The uppercut hyper's dash that hits cleanly rushes into the great uppercut (10, 11, 12);
// guarded, on an armoured opponent or without contact it jumps straight up instead
// (timer2 1: 13, 14, 15).
TEST(Pl00Specials, TheUppercutHyperMissesWhenGuardedOrAbsorbed)
{
    struct Row {
        const char* what;
        void (*setup)(PlayerWork*);
        bool caught;
    } rows[] = {
        {"a clean hit", close_by, true},
        {"far: no contact", nullptr, false},
        {"guarded",
         [](PlayerWork* p) {
             close_by(p);
             opp_guards(p);
         },
         false},
        {"an armoured opponent",
         [](PlayerWork* p) {
             close_by(p);
             pl_work[1].armor = 0x80;
         },
         false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({F, D, DF}, LP | HP, 200), .frames = 220};
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            if (w.setup) w.setup(p);
        };
        c.each = [&w](PlayerWork*, const MoveRecorder&) {
            if (w.setup && pl_work[1].armor) pl_work[1].armor = 0x80; // held for the whole move
        };
        const MoveRecorder r = run_move_case(0x00, c);
        const u8 rise = w.caught ? PL00_HY_SHOURYU_RUSH : PL00_HY_SHOURYU_MISS;
        const u8 fall = w.caught ? PL00_HY_SHOURYU_FALL : PL00_HY_SHOURYU_MISS_FALL;
        const u8 land = w.caught ? PL00_HY_SHOURYU_LAND : PL00_HY_SHOURYU_MISS_LAND;
        EXPECT_TRUE(played(r, ACT_HYPER, H, rise));
        EXPECT_TRUE(played(r, ACT_HYPER, H, fall));
        EXPECT_TRUE(played(r, ACT_HYPER, H, land));
        const std::vector<u8> want =
            w.caught ? std::vector<u8>{1, 2, 3, 4, 5, 6} : std::vector<u8>{1, 2, 4, 5, 6};
        EXPECT_EQ(phases(r, ACT_HYPER), want);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The second hits: the medium standing kick and the medium jump punch arm 26 and 22 on their
// flag, the forward heavy punch 19 while it steps forward; the forward heavy kick hops and
// lands, and the opponent cannot be thrown for 5 frames after it.
TEST(Pl00Normals, SecondHitsAndTheHop)
{
    // A light press, then on contact the same press again: the medium attack of its row.
    const auto chain = [](u16 b) {
        std::vector<u16> w(5, 0);
        w[0] = b;
        w.push_back(b);
        w.push_back(0);
        return w;
    };
    struct Row {
        const char* what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        u8 set, no, first, second;
    } rows[] = {
        {"medium standing kick", chain(LK), close_by, PL00_SET_STAND_K, 1, 4, PL00_ATCK_STAND_MK2},
        {"medium jump punch", chain(LP),
         [](PlayerWork* p) {
             airborne(300.0f, 0.0f)(p);
             PlayerWork* o = &pl_work[1];
             pl_act_set(o, ACT_JUMP_AIR);
             o->posture = 2;
             o->pos[1] = 300.0f;
             o->spd[1] = o->acc[1] = 0.0f;
             close_by(p);
         },
         PL00_SET_CMD, PL00_CMD_JUMP_MP, 21, PL00_ATCK_JUMP_MP2},
        {"forward heavy punch",
         {F | HP, 0},
         nullptr,
         PL00_SET_CMD,
         PL00_CMD_FWD_HP,
         18,
         PL00_ATCK_FWD_HP2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        c.setup = w.setup;
        const MoveRecorder r = run_move_case(0x00, c);
        std::vector<u8> atcks;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_NML_ATCK && m.anim_set == w.set && m.anim_no == w.no &&
                (atcks.empty() || atcks.back() != m.atck_no))
                atcks.push_back(m.atck_no);
        EXPECT_EQ(atcks, (std::vector<u8>{w.first, w.second}));
    }

    // The forward heavy punch steps forward while its first two frames (3 and 4 frames long)
    // show, from the frame after its start.
    MoveCase hp{.what = "steps", .pad = {F | HP, 0}, .frames = 20};
    hp.setup = [](PlayerWork*) { pl_work[1].pos[0] = 300.0f; };
    MoveRecorder r = run_move_case(0x00, hp);
    const int k = first_of(r, ACT_NML_ATCK);
    ASSERT_GE(k, 0);
    EXPECT_NEAR(r.recs()[k + 6].pos[0] - r.recs()[k].pos[0], 6 * 3.3333333f, 1e-3);
    EXPECT_FLOAT_EQ(r.recs()[k + 7].pos[0], r.recs()[k + 6].pos[0]) << "no step on its third";

    // The hop.
    MoveCase hk{.what = "hop", .pad = {F | HK, 0}, .frames = 60};
    int safe_at_end = -1;
    hk.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const auto& m = rec.recs();
        if (m.size() > 1 && m[m.size() - 2].act == ACT_NML_ATCK && p->act != ACT_NML_ATCK)
            safe_at_end = pl_work[1].throw_safe;
    };
    r = run_move_case(0x00, hk);
    const std::vector<MoveRec>& m = r.recs();
    size_t up = 0;
    while (up < m.size() && !(m[up].act == ACT_NML_ATCK && m[up].rb[3] == 1)) up++;
    ASSERT_LT(up, m.size());
    EXPECT_EQ(m[up].posture, 2);
    EXPECT_NEAR(m[up].spd[0], 7.0833330f, 1e-4) << "forward (+x)";
    size_t down = up;
    while (down < m.size() && m[down].rb[3] == 1) down++;
    ASSERT_LT(down, m.size());
    EXPECT_EQ(m[down].rb[3], 2);
    EXPECT_EQ(m[down].posture, 0);
    EXPECT_FLOAT_EQ(m[down].pos[1], 0.0f);
    EXPECT_EQ(m[down].anim_no, PL00_CMD_HOP_LAND);
    EXPECT_GT(m[down - 1].pos[1], 0.0f) << "it flew";
    EXPECT_EQ(safe_at_end, 5);
    EXPECT_EQ(r.last().act, ACT_STAND);
}
} // namespace home
