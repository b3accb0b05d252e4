// Character 0x36 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals (the air rush's allowance and titan_wait, the stomp's lever and height), the palette
// cycle its grabbing shots keep alive, the space hyper's portals firing and closing, the hand's
// grab, drag and drain, the bubble's trap and its escape, and the orb's homing and six hits, by
// case tables.
#include "game/chars/common/chr_com.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl36;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB, U = C_U;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL36_SET_SPEC;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent at dx toward the fighter's facing side.
void foe_at(PlayerWork* p, f32 dx)
{
    foe()->pos[0] = p->pos[0] + (p->face ? dx : -dx);
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The live records of list with routine.
std::vector<Work*> live(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine) v.push_back(wk);
    return v;
}
// The records of list with routine made since the last call (by record and generation).
struct NewObjs {
    std::vector<std::pair<const Work*, u16>> seen;
    std::vector<Work*> take(u8 list, WorkFn* routine)
    {
        std::vector<Work*> fresh;
        std::vector<std::pair<const Work*, u16>> now;
        for (Work* wk : live(list, routine)) {
            const std::pair<const Work*, u16> k{wk, work_gen[wk - work_buff]};
            now.push_back(k);
            bool old = false;
            for (const auto& s : seen) old |= s == k;
            if (!old) fresh.push_back(wk);
        }
        seen = now;
        return fresh;
    }
};
} // namespace

// Each special and hyper from its motion and from the CPU; a hyper's motion without gauge
// is the special of the same motion; the air rush once a normal jump, refused while
// titan_wait runs (the refused try spending the allowance).
TEST(Pl36Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, set, no;
        bool air = false;
        s32 wait = 0;      // titan_wait kept at this once in the air
        bool used = false; // the jump's allowance spent before the request
    };
    const std::vector<Row> rows = {
        {"soul", motion({D, DB, B}, LK | HK), -1, 1, ACT_HYPER, SP_SOUL, S, PL36_SP_SOUL},
        {"reality", motion({D, DB, B}, LP | HP), -1, 1, ACT_HYPER, SP_REALITY, S, PL36_SP_REALITY},
        {"space", motion({D, DF, F}, LK | HK), -1, 1, ACT_HYPER, SP_SPACE, S, PL36_SP_SPACE},
        {"power", motion({D, DF, F}, LP | HP), -1, 1, ACT_HYPER, SP_POWER, S, PL36_SP_POWER},
        {"power at gauge 0: the rush", motion({D, DF, F}, LP | HP), -1, 0, ACT_SPECIAL, SP_TITAN, S,
         PL36_SP_TITAN + 1},
        {"space at gauge 0: the sphere", motion({D, DF, F}, LK | HK), -1, 0, ACT_SPECIAL, SP_SPHERE,
         S, PL36_SP_SPHERE + 1},
        {"soul at gauge 0: nothing", motion({D, DB, B}, LK | HK), -1, 0, -1, 0, 0, 0},
        {"rush light", motion({D, DF, F}, LP), -1, 0, ACT_SPECIAL, SP_TITAN, S, PL36_SP_TITAN},
        {"rush heavy", motion({D, DF, F}, HP), -1, 0, ACT_SPECIAL, SP_TITAN, S, PL36_SP_TITAN + 1},
        {"sphere", motion({D, DF, F}, LK), -1, 0, ACT_SPECIAL, SP_SPHERE, S, PL36_SP_SPHERE},
        {"CPU rush", {}, SP_TITAN, 0, ACT_SPECIAL, SP_TITAN, S, PL36_SP_TITAN},
        {"CPU sphere", {}, SP_SPHERE, 0, ACT_SPECIAL, SP_SPHERE, S, PL36_SP_SPHERE},
        {"CPU reality", {}, SP_REALITY, 1, ACT_HYPER, SP_REALITY, S, PL36_SP_REALITY},
        {"CPU space", {}, SP_SPACE, 1, ACT_HYPER, SP_SPACE, S, PL36_SP_SPACE},
        {"CPU power", {}, SP_POWER, 1, ACT_HYPER, SP_POWER, S, PL36_SP_POWER},
        {"CPU soul", {}, SP_SOUL, 1, ACT_HYPER, SP_SOUL, S, PL36_SP_SOUL},
        {"CPU air rush", {}, SP_TITAN, 0, ACT_SPECIAL, SP_TITAN, S, PL36_SP_TITAN, true},
        {"CPU air rush, the allowance spent", {}, SP_TITAN, 0, -1, 0, 0, 0, true, 0, true},
        {"CPU air rush during titan_wait", {}, SP_TITAN, 0, -1, 0, 0, 0, true, 100},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            foe_at(p, 600.0f);
        };
        c.each = [&w](PlayerWork* p, const MoveRecorder&) {
            if (p->posture != 2 || p->act == ACT_SPECIAL) return;
            if (w.used) p->air_act_used = 1;
            if (w.wait) local(p)->titan_wait = w.wait;
        };
        const MoveRecorder r = run_move_case(0x36, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            if (w.wait) EXPECT_EQ(r.last().air_act_used, 1) << "the refused try spent it";
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.air) EXPECT_EQ(m.air_act_used, 1);
    }
}

// The heavy jump kick turns into the stomp only with the down lever and above 171.42856; the
// stomp stops in the air, drops on its flag and rebounds off what it strikes; the air rush
// leaves titan_wait at 12 and falls back into the jump.
TEST(Pl36Commands, TheStompAndTheAirRush)
{
    struct Row {
        std::string what;
        u32 press_at; // frames into the jump
        u16 press;
    } rows[] = {
        {"down + heavy kick high up", 14, D | HK},
        {"heavy kick high up", 14, HK},
        {"down + heavy kick low", 3, D | HK},
        {"down + light kick high up", 14, D | LK},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 80};
        c.pad = {U};
        for (u32 k = 1; k < w.press_at; k++) c.pad.push_back(0);
        c.pad.push_back(w.press);
        c.pad.push_back(0);
        c.setup = [](PlayerWork* p) { foe_at(p, 600.0f); };
        f32 height = -1.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == w.press_at + 1) height = p->pos[1] - p->floor_y;
        };
        const MoveRecorder r = run_move_case(0x36, c);
        ASSERT_GT(height, 0.0f) << "in the air at the press";
        const bool stomp = (w.press & D) && (w.press & HK) && height > 171.42856f;
        EXPECT_EQ(played(r, PL36_SET_JUMP_K, PL36_STOMP), stomp) << height;
        if (!stomp) continue;
        int still = 0, drop = -1;
        for (size_t k = 1; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (m.anim_set != PL36_SET_JUMP_K || m.anim_no != PL36_STOMP) continue;
            if (m.pos[1] == r.recs()[k - 1].pos[1] && drop < 0) still++;
            if (m.spd[1] < -17.0f && drop < 0) drop = static_cast<int>(k);
        }
        EXPECT_GE(still, 3) << "held in the air until the flag";
        EXPECT_GT(drop, 0) << "the drop";
    }

    MoveCase c{.what = "air rush", .cpu_sp = SP_TITAN, .cpu_air = true, .frames = 120};
    c.setup = [](PlayerWork* p) { foe_at(p, 600.0f); };
    const MoveRecorder r = run_move_case(0x36, c);
    const int k = r.first_act(ACT_SPECIAL);
    ASSERT_GE(k, 0);
    int back = -1;
    for (size_t i = static_cast<size_t>(k); i < r.recs().size() && back < 0; i++)
        if (r.recs()[i].act != ACT_SPECIAL) back = static_cast<int>(i);
    ASSERT_GT(back, k);
    EXPECT_EQ(r.recs()[back].posture, 2) << "back in the jump";
    EXPECT_EQ(loc(r.recs()[back]).titan_wait, 12) << "set by the rush's last frame";
    EXPECT_GE(back - k, 36) << "a light rush moves 36 frames";
}

// The palette cycle: the sphere starts it only while glow_time is 0; it runs while a source
// keeps glow_time at 4 (the bubble, then its sparks) and ends four frames after the last.
TEST(Pl36Glow, TheCycleLastsWhileItsSourcesLive)
{
    for (s32 glow : {0, 30}) {
        SCOPED_TRACE(glow);
        MoveCase c{.what = "sphere", .frames = 200};
        c.setup = [glow](PlayerWork* p) {
            foe_at(p, 900.0f);
            started(SP_SPHERE)(p);
            local(p)->glow_time = glow;
        };
        int cycles_made = 0, last_source = -1, cycle_end = -1, n = 0;
        bool was = false;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            n = static_cast<int>(r.recs().size());
            const MoveRec& m = r.last();
            cycles_made += m.made(10, 10);
            const bool cycle = m.count(10, 10) > 0;
            if (!live(1, shl36_03_main).empty() || !live(3, pls36_02_main).empty()) last_source = n;
            if (was && !cycle) cycle_end = n;
            was = cycle;
        };
        run_move_case(0x36, c);
        if (glow) {
            EXPECT_EQ(cycles_made, 0) << "none while one runs";
            continue;
        }
        EXPECT_EQ(cycles_made, 1);
        ASSERT_GT(last_source, 0);
        EXPECT_EQ(cycle_end - 1, last_source + 4) << "its last step four frames after the last "
                                                     "source";
    }
}

// The space hyper's portals: the near one fires on its flagged frames while its time is above
// 80, the far one on four of every eight frames for 59 frames (counted on the frames the
// objects run: the hyper's flash holds them still); both close when the fighter leaves its
// hyper.
TEST(Pl36Portals, FireThroughTheHyperAndCloseOutOfIt)
{
    for (int leave_at : {0, 120}) {
        SCOPED_TRACE(leave_at);
        MoveCase c{.what = "space", .frames = 300};
        c.setup = [](PlayerWork* p) {
            foe_at(p, 300.0f);
            started(SP_SPACE, 0, ACT_HYPER)(p);
        };
        NewObjs shots;
        std::vector<int> near, far; // calls by frame the near portal ran
        int closed = -1, gone = -1, near_n = 0, far_n = 0, after = 0;
        s16 near_time = -1000;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size());
            int a = 0, b = 0;
            for (Work* wk : shots.take(1, shl36_02_main)) {
                if (wk->param == 0) a++;
                if (wk->param == 1) b++;
            }
            near_n += a / 2;
            far_n += b / 2;
            if (leave_at && n > leave_at) after += a + b;
            for (Work* wk : live(3, pls36_01_main))
                if (wk->param == 0 && wk->param2 == 0 && wk->routine_no[1] == 0 &&
                    wk->timer != near_time) {
                    near_time = wk->timer;
                    near.push_back(a / 2);
                    far.push_back(b / 2);
                }
            if (n == leave_at) pl_stand_ret(p);
            if (!leave_at || n <= leave_at) return;
            int open = 0, closing = 0;
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_PORTAL || o.list != 3) continue;
                open++;
                closing += o.anim_no == PL36_OB_PORTAL_CLOSE || o.anim_no == PL36_OB_FAR_CLOSE;
            }
            if (closed < 0 && open == 2 && closing == 2) closed = n;
            if (gone < 0 && open == 0) gone = n;
        };
        run_move_case(0x36, c);
        if (leave_at) {
            EXPECT_EQ(after, 0) << "no firing out of the hyper";
            EXPECT_EQ(closed, leave_at + 1) << "both closing at once";
            EXPECT_GT(gone, closed);
            EXPECT_LT(gone, closed + 16);
            continue;
        }
        EXPECT_EQ(near_n, 29) << "60 flagged frames, four of eight from the fourth";
        EXPECT_EQ(far_n, 28) << "59 frames: seven windows of four";
        // In every window of eight frames of firing, four calls a portal.
        for (const std::vector<int>* v : {&near, &far}) {
            size_t first = 0;
            while (first < v->size() && !(*v)[first]) first++;
            for (size_t k = first; k < first + 7 * 8; k += 8) {
                int sum = 0;
                for (size_t j = k; j < k + 8 && j < v->size(); j++) sum += (*v)[j];
                EXPECT_EQ(sum, 4) << "window at " << k;
            }
        }
    }
}

// The hand: it grabs the opponent and drags it up ahead of the fighter; every sixteenth frame
// of the 120-frame hold the fighter takes 1 and the victim loses 2; a victim with little left
// is let go as soon as it has none; once the hand is gone the hyper ends 50 frames later.
TEST(Pl36Hand, GrabDragDrain)
{
    struct Row {
        std::string what;
        s16 vital; // at the start
        bool early;
    } rows[] = {{"a full hold", 100, false}, {"little vitality: an early end", 8, true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 500};
        s16 own0 = 0;
        c.setup = [&](PlayerWork* p) {
            foe_at(p, 300.0f);
            foe()->vital = w.vital;
            p->vital = own0 = 50;
            started(SP_SOUL, 0, ACT_HYPER)(p);
        };
        int held_from = -1, held_to = -1, hand_gone = -1, hyper_end = -1;
        f32 y0 = 0.0f, y_top = 0.0f;
        s16 v0 = 0, vh = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size());
            const std::vector<Work*> h = live(1, shl36_04_main);
            const bool held = !h.empty() && h[0]->routine_no[1] == 2;
            if (held && held_from < 0) {
                held_from = n;
                y0 = foe()->pos[1];
                v0 = foe()->vital;
                EXPECT_EQ(foe()->catch_cur.get(), h[0]);
            }
            if (held) {
                held_to = n;
                vh = foe()->vital;
                if (foe()->pos[1] > y_top) y_top = foe()->pos[1];
            }
            if (held_from >= 0 && h.empty() && hand_gone < 0) {
                hand_gone = n;
                EXPECT_EQ(p->timer, 50);
            }
            if (hand_gone >= 0 && hyper_end < 0 && p->act != ACT_HYPER) hyper_end = n;
        };
        const MoveRecorder r = run_move_case(0x36, c);
        ASSERT_GE(held_from, 0) << "grabbed";
        EXPECT_GT(y_top, y0 + 100.0f) << "dragged up";
        // Seven drains in a full hold; down to 0 in steps of 2 in an early end.
        const int drains = w.early ? (v0 + 1) / 2 : 7;
        EXPECT_EQ(pl_work[0].vital - own0, drains) << "1 a drain to the fighter";
        if (!w.early) {
            EXPECT_EQ(vh, v0 - 2 * drains) << "2 a drain from the victim";
            EXPECT_NEAR(held_to - held_from, 120, 1) << "the hold";
            EXPECT_LT(foe()->vital, vh) << "the release strikes";
            ASSERT_GT(hand_gone, 0);
            EXPECT_EQ(hyper_end - hand_gone, 51) << "50 frames after the hand";
        } else {
            EXPECT_LE(foe()->vital, 0);
            EXPECT_NEAR(held_to - held_from, 16 * drains, 2) << "ended by the last drain";
            EXPECT_GT(hand_gone, 0);
        }
        EXPECT_GT(r.recs().size(), static_cast<size_t>(hyper_end));
    }
}

// The bubble traps a grabbable opponent for 90 frames, 3 less a press; an opponent that may
// not be grabbed (the boss's forms) pops it at once.
TEST(Pl36Bubble, TrapEscapeAndPop)
{
    struct Row {
        std::string what;
        bool mash, grabbable;
    } rows[] = {{"held", false, true},
                {"pressing", true, true},
                {"the boss's first form, never grabbed", false, false}};
    int still = 0;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 260};
        c.setup = [&](PlayerWork* p) {
            foe_at(p, 250.0f);
            started(SP_SPHERE)(p);
        };
        int held = 0, popped = 0, n = 0;
        NewObjs sparks;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            n++;
            PlayerWork* v = foe();
            fh_script(1, {static_cast<u16>(w.mash && (n & 1) ? IN_LP : 0)});
            for (Work* b : live(1, shl36_03_main))
                if (b->routine_no[1] == 2) {
                    held++;
                    EXPECT_EQ(v->throw_kind, 6);
                    EXPECT_EQ(v->throw_attr, 0xC2);
                }
            const std::vector<Work*> s = sparks.take(3, pls36_02_main);
            if (s.size() == 8) popped++;
        };
        FightOpts fight;
        if (!w.grabbable) fight.chars[1] = 0x18;
        run_move_case(0x36, c, fight);
        if (!w.grabbable) {
            EXPECT_EQ(held, 0);
            EXPECT_EQ(popped, 1) << "eight sparks of a pop";
            continue;
        }
        if (!w.mash) {
            still = held;
            EXPECT_NEAR(held, 91, 2);
        } else {
            EXPECT_LT(held, still - 30) << "3 frames a press";
        }
        EXPECT_EQ(foe()->throw_kind, 0) << "let go";
    }
}

// The orb turns toward the opponent on either side (a step every fourth frame toward the
// point above it), and kept in contact strikes it six times, every eighth frame, then fades
// away.
TEST(Pl36Orb, HomesAndHitsSixTimes)
{
    struct Row {
        std::string what;
        f32 dx;   // the opponent from the fighter
        bool pin; // the opponent held inside the orb once it flies
    } rows[] = {
        {"opponent to the right", 500.0f, false},
        {"opponent to the left", -500.0f, false},
        {"kept in contact", 300.0f, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400};
        c.setup = [&w](PlayerWork* p) {
            /* Both on the screen, w.dx apart. */
            p->pos[0] = -w.dx / 2.0f;
            foe()->pos[0] = w.dx / 2.0f;
            started(SP_POWER, 0, ACT_HYPER)(p);
        };
        std::vector<u8> dirs;
        std::vector<int> gaps;
        int hits = 0, last_hit = -1, gone = -1, n = 0;
        u8 was_hit = 0, dir0 = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            n++;
            Work* orb = nullptr;
            for (Work* wk : live(1, shl36_00_main))
                if (wk->param == 0) orb = wk;
            if (!orb) {
                if (dir0 != 0xFF && gone < 0) gone = n;
                return;
            }
            if (orb->routine_no[1] >= 1 && dir0 == 0xFF) dir0 = orb->dir;
            if (dir0 == 0xFF) return;
            if (!w.pin) foe()->pos[1] = p->floor_y + 500.0f; /* well above the orb's path */
            if (w.pin) {
                foe()->pos[0] = orb->pos[0];
                foe()->pos[1] = orb->pos[1] - 100.0f;
            }
            if (orb->routine_no[1] == 2) dirs.push_back(orb->dir);
            if (orb->hit_flag && !was_hit) {
                hits++;
                if (last_hit >= 0) gaps.push_back(n - last_hit);
                last_hit = n;
            }
            was_hit = orb->hit_flag;
        };
        run_move_case(0x36, c);
        ASSERT_NE(dir0, 0xFF) << "released";
        if (w.pin) {
            EXPECT_EQ(hits, 6);
            // Re-armed on the eighth frame of contact, struck again on the next.
            for (int g : gaps) EXPECT_EQ(g, 9);
            ASSERT_GT(gone, 0);
            EXPECT_LT(gone - last_hit, 30) << "faded away";
            continue;
        }
        EXPECT_EQ(dir0, w.dx > 0 ? 8 : 24) << "released toward the opponent";
        ASSERT_GE(dirs.size(), 40u);
        // Turned up toward the point above the opponent: from 8 down, from 24 up.
        const int turned = static_cast<int>(dirs.back()) - dir0;
        if (w.dx > 0)
            EXPECT_LT(turned, -1);
        else
            EXPECT_GT(turned, 1);
        int steps = 0;
        for (size_t k = 1; k < dirs.size(); k++) steps += dirs[k] != dirs[k - 1];
        EXPECT_LE(steps, static_cast<int>(dirs.size() / 4 + 1)) << "a step every fourth frame";
    }
}

// A flag past the orb's five hold points leaves it where it is on those frames; the release
// still comes on bit 7.
TEST(Pl36Orb, AFlagPastTheHoldPointsKeepsItsPlace)
{
    MoveCase c{.what = "power", .frames = 120};
    c.data = [](MoveData& m) {
        MoveFrame past, release, rest;
        past.time = 20;
        past.flag = 5;
        release.time = 4;
        release.flag = 0x80;
        rest.time = 40;
        m.anim(PL36_SET_OBJ, PL36_OB_PORTAL_POWER, {past, release, rest});
    };
    c.setup = [](PlayerWork* p) {
        foe_at(p, 600.0f);
        started(SP_POWER, 0, ACT_HYPER)(p);
    };
    std::vector<f32> grow_x;
    bool released = false;
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        for (Work* wk : live(1, shl36_00_main)) {
            if (wk->param != 0) continue;
            if (wk->routine_no[1] == 0) grow_x.push_back(wk->pos[0]);
            released |= wk->routine_no[1] >= 1;
        }
    };
    run_move_case(0x36, c);
    ASSERT_GE(grow_x.size(), 15u);
    for (f32 x : grow_x) EXPECT_EQ(x, grow_x[0]);
    EXPECT_TRUE(released);
}

// The win aura's frames name the fighter's palette row 1 by a trigger value 0-6; a value past
// the table changes no colour.
TEST(Pl36Win, TheAurasTriggersNameThePalette)
{
    MoveCase c{.what = "win aura", .frames = 14};
    c.data = [](MoveData& m) {
        MoveFrame three, seven, rest;
        three.time = seven.time = 4;
        three.step = 3;
        seven.step = 7;
        rest.time = 20;
        m.ef_anim(PL36_SET_EF, PL36_EF_WIN, {three, seven, rest});
    };
    u16 before = 0;
    c.setup = [&](PlayerWork* p) {
        before = col_work[p->pal_no + 1].col[0];
        ASSERT_NE(pls36_03_set(p, AURA_WIN), nullptr);
    };
    std::vector<u16> row1;
    bool lived = false;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        row1.push_back(col_work[p->pal_no + 1].col[0]);
        lived |= !live(3, pls36_03_main).empty();
    };
    run_move_case(0x36, c);
    ASSERT_TRUE(lived);
    ASSERT_EQ(row1.size(), 14u);
    EXPECT_NE(row1[0], before) << "trigger 3: the effect row 5";
    for (size_t k = 1; k < row1.size(); k++)
        EXPECT_EQ(row1[k], row1[0]) << "trigger 7: none, " << k;
}
} // namespace home
