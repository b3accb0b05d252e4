// Character 0x21 on the toolkit's move data: its commands from the pad (the charges too) and
// the CPU in their check order with the sonic's refusal and the moonsault's air rule, the
// break's repeats by the presses counted, the justice's connections, the blitz's grab, miss
// and partner change, the throws' hits and releases, and the body layers and shots, by case
// tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl21.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl21;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB, UF = C_UF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL21_SET_SPEC, Z = PL21_SET_BLITZ, L = PL21_SET_LAYER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The lever held for n frames, then the release direction (alone for a frame) with a button.
std::vector<u16> charge(u16 held, u32 n, u16 release, u16 button, u32 rest = 1)
{
    std::vector<u16> w(n, held);
    w.push_back(release);
    w.push_back(release | button);
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// In the air at height y (over the floor), moving up at vy, of a normal or super jump.
auto airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
bool hyper_sp(u8 sp)
{
    return sp == SP_BREAK || sp == SP_JUSTICE || sp == SP_BLITZ || sp == SP_SNAPBACK;
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper_sp(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
}
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
// The animations of a set the record played, in order, each once a stretch.
std::vector<u8> anims(const MoveRecorder& r, u8 set)
{
    std::vector<u8> v;
    int last = -1;
    for (const MoveRec& m : r.recs()) {
        const int k = m.anim_set == set ? m.anim_no : -1;
        if (k >= 0 && k != last) v.push_back(static_cast<u8>(k));
        last = k;
    }
    return v;
}
// The fighter's objects of the shot file made over the record, by variant.
int made(const MoveRecorder& r, u8 variant)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_SHL21_00 && o.made && o.param == variant) n++;
    return n;
}
} // namespace

// Each special and hyper from its command and posture, and from the CPU; a hyper motion with
// an empty gauge falls through to the later checks.
TEST(Pl21Commands, EachFromItsCommandAndFromTheCpu)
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
        {"sonic light", charge(B, 40, F, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SONIC, 48, S, 0},
        {"sonic heavy", charge(B, 40, F, HP), -1, 1, false, 0, ACT_SPECIAL, SP_SONIC, 48, S, 0},
        {"smr light", charge(D, 40, U, LK), -1, 0, false, 0, ACT_SPECIAL, SP_SMR, 51, S,
         PL21_SP_SMR},
        {"smr heavy", charge(D, 40, U, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SMR, 53, S,
         PL21_SP_SMR + 2},
        {"moonsault light", motion({U, UF, F}, LK), -1, 0, true, 0, ACT_SPECIAL, SP_MOONSAULT, 70,
         S, PL21_SP_MOONSAULT},
        {"moonsault heavy", motion({U, UF, F}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_MOONSAULT, 72,
         S, PL21_SP_MOONSAULT + 2},
        {"break: both punches, heavy", motion({D, DF, F}, LP | HP), -1, 1, false, 1, ACT_HYPER,
         SP_BREAK, 86, S, PL21_SP_BREAK},
        {"blitz", motion({D, DF, F}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_BLITZ, 57, Z,
         PL21_BZ_DASH},
        {"justice", motion({D, DB, B}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_JUSTICE, 55, S,
         PL21_SP_JUSTICE},
        {"CPU sonic heavy", {}, SP_SONIC, 1, false, 0, ACT_SPECIAL, SP_SONIC, 48, S, 0},
        {"CPU smr heavy", {}, SP_SMR, 1, false, 0, ACT_SPECIAL, SP_SMR, 53, S, PL21_SP_SMR + 2},
        {"CPU moonsault in the air",
         {},
         SP_MOONSAULT,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_MOONSAULT,
         70,
         S,
         PL21_SP_MOONSAULT},
        {"CPU break", {}, SP_BREAK, 0, false, 1, ACT_HYPER, SP_BREAK, 86, S, PL21_SP_BREAK},
        {"CPU justice", {}, SP_JUSTICE, 1, false, 1, ACT_HYPER, SP_JUSTICE, 55, S, PL21_SP_JUSTICE},
        {"CPU blitz", {}, SP_BLITZ, 0, false, 1, ACT_HYPER, SP_BLITZ, 57, Z, PL21_BZ_DASH},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_kind =
                w.sp == SP_SMR || w.sp == SP_MOONSAULT || w.sp == SP_BLITZ || w.sp == SP_JUSTICE;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x21, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}
} // namespace home

namespace home {
namespace {
// The first frame of a hyper's active phase (routine byte 2 = phase) in which its animation
// runs again after the freeze; -1 when none.
int after_freeze(const MoveCase& base, u8 phase)
{
    MoveCase c = base;
    int at = -1;
    s32 time = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        if (at >= 0 || rec.last().act != ACT_HYPER || rec.last().rb[2] != phase) return;
        if (time >= 0 && p->frame.time != time) at = static_cast<int>(rec.recs().size()) - 1;
        time = p->frame.time;
    };
    run_move_case(0x21, c);
    return at;
}
} // namespace

// The break's repeats: two without counted presses, three with 6, four with 14 or more (the
// budget's multiples of 8 each earning one), four in a team hyper without input; each repeat
// plays the next pattern, the closing strike the pattern reached. A 0xFC mark repeats at a
// count of 0 and leaves it there; marks that always repeat stop at eight repeats.
TEST(Pl21Break, RepeatsByThePressesCounted)
{
    MoveCase base{.what = "break", .pad = motion({D, DF, F}, LP | HP), .frames = 360};
    base.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        untouchable(p);
    };
    const int from = after_freeze(base, 2);
    ASSERT_GT(from, 0);
    struct Row {
        const char* what;
        int presses;
        u8 team_move;
        u8 fc; // 0xFC marks: 1 on the second repeat's strike, 2 on every strike
        int budget;
        std::vector<u8> anims;
    } rows[] = {
        {"no presses", 0, 0, 0, 14, {25, 9, 11, 12}},
        {"5 presses", 5, 0, 0, 9, {25, 9, 11, 12}},
        {"6 presses", 6, 0, 0, 8, {25, 9, 11, 13, 14}},
        {"14 presses", 14, 0, 0, 0, {25, 9, 11, 13, 7, 8}},
        {"20 presses", 20, 0, 0, 0, {25, 9, 11, 13, 7, 8}},
        {"a team hyper's member", 0, 4, 0, 0, {25, 9, 11, 13, 7, 8}},
        {"0xFC at a count of 0", 0, 0, 1, 14, {25, 9, 11, 13, 14}},
        {"0xFC on every strike: eight repeats", 0, 0, 2, 14, {25, 9, 11, 13, 7, 9, 11, 13, 7, 8}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c = base;
        c.pad.resize(static_cast<size_t>(from), 0);
        for (int k = 0; k < w.presses; k++) c.pad.insert(c.pad.end(), {LP, 0});
        c.pad.push_back(0);
        if (w.fc)
            c.data = [&w](MoveData& m) {
                for (u8 n = 7; n <= 13; n += 2)
                    if (w.fc == 2 || n == 11) m.find(S, n)->frames[3].hold[1] = PL21_OVL_REPEAT;
            };
        if (w.team_move)
            c.each = [&w](PlayerWork* p, const MoveRecorder& rec) {
                if (rec.last().act == ACT_HYPER && rec.last().rb[2] == 2)
                    p->team_move = w.team_move;
            };
        const MoveRecorder r = run_move_case(0x21, c);
        EXPECT_EQ(anims(r, S), w.anims);
        int budget = -1;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_HYPER) budget = m.local[0];
        EXPECT_EQ(budget, w.budget);
        EXPECT_EQ(r.last().act, ACT_STAND);
        // Each strike's layer, of its pattern; three shots each repeat's release bit.
        const int strikes = static_cast<int>(w.anims.size()) - 1;
        int layers = 0;
        for (u8 v = V_LAYER_BREAK; v < V_LAYER_BREAK + 4; v++) layers += made(r, v);
        EXPECT_EQ(layers, strikes);
        EXPECT_EQ(made(r, V_BREAK), 3 * (strikes - 1));
    }
}
} // namespace home

namespace home {
// The justice: every game frame of a flagged animation frame re-arms the attack its flag
// names (flag >> 1 into the table) until the strike's third connection; the next strike
// counts afresh. A flag past the table's eight entries arms nothing.
TEST(Pl21Justice, ConnectionsAndReArms)
{
    struct Row {
        const char* what;
        bool close;
        u8 flag;  // the strikes' hit flags, 0 the data's
        int arms; // attacks armed in the first strike's phase
        int hits; // its connections
    } rows[] = {
        /* The first strike's two flagged frames last 12 game frames each here. */
        {"no contact: each flagged game frame re-arms", false, 0, 24, 0},
        {"in contact: three connections", true, 0, -1, 3},
        {"flag 14: attack 0", false, 14, 24, 0},
        {"flag 20: past the table, nothing", false, 20, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({D, DB, B}, LK | HK), .frames = 260};
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            if (w.close)
                close_by(p);
            else
                untouchable(p);
        };
        c.data = [&w](MoveData& m) {
            for (MoveFrame& f : m.find(S, PL21_SP_JUSTICE)->frames) {
                if (f.flag == 2) f.time = 12;
                if (f.flag == 2 && w.flag) f.flag = w.flag;
            }
        };
        int arms = 0, hits = 0;
        u16 cnt = 0;
        u8 stop = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            const u16 now = vs_sys_work.atck_cnt[0];
            if (m.act == ACT_HYPER && m.rb[2] == 2) {
                arms += now - cnt;
                /* A connection starts the victim's hit stop afresh. */
                if (p->hit_flag && pl_work[1].catch_cnt > stop) hits++;
            }
            cnt = now;
            stop = pl_work[1].catch_cnt;
        };
        const MoveRecorder r = run_move_case(0x21, c);
        if (w.arms >= 0) {
            EXPECT_EQ(arms, w.arms);
        }
        EXPECT_EQ(hits, w.hits);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}
} // namespace home

namespace home {
// The blitz: a dash that connects grabs, the victim put 100 in front, the combo arming the
// frame parameters' attacks, the leap landing with the hyper closed; a dash that meets nobody
// misses after its 16 frames into a recovery that keeps the hyper's fields as the freeze left
// them; the combo ends at once, standing, when the opponent's point changes character.
TEST(Pl21Blitz, TheGrabTheMissAndAPartnerChange)
{
    struct Row {
        const char* what;
        bool close, change;
        std::vector<u8> phases;
        std::vector<u8> anims; // of set 22
    } rows[] = {
        {"the grab", true, false, {1, 2, 3, 4}, {0, 3}},
        {"a miss", false, false, {1, 2, 4}, {0, 1}},
        {"the point changes character in the combo", true, true, {1, 2, 3}, {0, 3}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({D, DF, F}, LK | HK), .frames = 260};
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            if (w.close)
                close_by(p);
            else
                untouchable(p);
        };
        int placed = 0;
        bool kept = false, closed = false;
        std::vector<u8> armed;
        u8 prev = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            if (m.act == ACT_HYPER && m.rb[2] == 3 && prev == 2)
                placed = static_cast<int>(std::lround(chr_fwd(p, pl_work[1].pos[0] - p->pos[0])));
            if (m.act == ACT_HYPER && m.rb[2] == 3 && (armed.empty() || armed.back() != m.atck_no))
                armed.push_back(m.atck_no);
            if (m.act == ACT_HYPER && m.rb[2] == 4 && prev == 2)
                kept = p->delay_on && p->hyper_show;
            if (m.act == ACT_HYPER && m.rb[2] == 4 && prev == 3)
                closed = !p->delay_on && !p->hyper_show;
            if (w.change && m.rb[2] == 3 && m.rb[3] == 1) pl_work[1].kind = 0x05;
            prev = m.act == ACT_HYPER ? m.rb[2] : 0;
        };
        const MoveRecorder r = run_move_case(0x21, c);
        EXPECT_EQ(phases(r, ACT_HYPER), w.phases);
        EXPECT_EQ(anims(r, Z), w.anims);
        EXPECT_EQ(r.last().act, ACT_STAND);
        if (w.phases.back() == 4 && w.close) {
            /* Put 100 in front; its reaction moves it on within the frame. */
            EXPECT_NEAR(placed, 100, 12);
            EXPECT_EQ(armed, (std::vector<u8>{57, 58, 59, 60}));
            EXPECT_TRUE(closed) << "the landing ends the hyper";
        }
        if (!w.close) {
            EXPECT_TRUE(kept) << "a miss keeps the hyper's fields";
        }
    }
}
} // namespace home

namespace home {
// The throws: the kick throw hits on its second signal and releases on its first, so a first
// signal that comes first lets the victim go unhit; the punch throw slams (caught reaction
// 11) on its flag.
TEST(Pl21Throws, HitsAndReleases)
{
    struct Row {
        const char* what;
        u16 pad;
        std::vector<u8> flags; // the kick throw's frames' flags, empty: the data's
        u8 reaction;           // the victim's at the release
        bool hit_first;        // a hit before the release
    } rows[] = {
        {"kick throw: the hit, then the release", F | HK, {}, 1, true},
        {"kick throw released first: no hit", F | HK, {0, 1, 0x80, 0}, 1, false},
        {"punch throw: the slam", F | HP, {}, 11, false},
    };
    std::vector<int> lost;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.pad, 0}, .frames = 80, .setup = close_by};
        if (!w.flags.empty())
            c.data = [&w](MoveData& m) {
                std::vector<MoveFrame>& f = m.find(PL21_SET_THROW, PL21_TH_K)->frames;
                for (size_t k = 0; k < f.size() && k < w.flags.size(); k++) f[k].flag = w.flags[k];
            };
        s16 vital = 0, first = 0;
        bool hit = false, released = false, hit_first = false;
        u8 reaction = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            const PlayerWork* v = &pl_work[1];
            if (rec.recs().size() == 1) vital = first = v->vital;
            /* A hit while it is held, not the release's own damage. */
            if (v->vital < vital && !v->throw_kind && !hit) {
                hit = true;
                hit_first = !released;
            }
            vital = v->vital;
            if (v->throw_kind && !released) {
                released = true;
                reaction = v->throw_kind;
            }
        };
        const MoveRecorder r = run_move_case(0x21, c);
        ASSERT_GE(r.first_act(ACT_CATCH), 0) << "thrown";
        EXPECT_TRUE(released);
        EXPECT_EQ(reaction, w.reaction);
        EXPECT_EQ(hit_first, w.hit_first);
        lost.push_back(first - pl_work[1].vital);
    }
    EXPECT_LT(lost[1], lost[0]) << "a victim let go takes no later hit of the throw";
}
} // namespace home

namespace home {
namespace {
struct LayerSeen {
    int frames = 0, shown = 0, matched = 0, mismatched = 0;
    bool ended = false; // a layer ended while its owner still played its animation
};
// Every live layer of the record's last frame against its owner's overlay number: shown when
// the number (bit 0 masked) is non-zero and its own frame shows it, hidden when it is 0.
void layer_look(PlayerWork* p, const MoveRecorder& rec, u8 variant, LayerSeen* s)
{
    const u8 m = static_cast<u8>(p->frame.hold[1]) & 0xFE;
    for (const MoveObj& o : rec.last().objs) {
        if (o.obj_id != OBJ_SHL21_00 || o.param != variant || o.rb[0] != 1) continue;
        s->frames++;
        const u8 own = static_cast<u8>(o.wk->frame.hold[1]);
        if (o.shown) {
            s->shown++;
            if (own == m) s->matched++;
        } else if (m != 0 && !(m & 0x80)) {
            s->mismatched++;
        }
    }
}
} // namespace

// The body layers: each frame a layer steps its animation to the frame that shows its owner's
// overlay number, hidden while that number is 0; with no such frame it is hidden after one
// pass through its animation (the move goes on) and shows again at the next number it has; it
// ends at a number with bit 7 and when its owner starts another animation (here the owner
// hit).
TEST(Pl21Layers, StepHideAndEnd)
{
    {
        LayerSeen s;
        MoveCase c{.what = "the sonic's layer", .frames = 40, .setup = started(SP_SONIC)};
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            layer_look(p, rec, V_LAYER_SONIC, &s);
        };
        const MoveRecorder r = run_move_case(0x21, c);
        EXPECT_EQ(s.shown, 16) << "the frames of overlay numbers 2, 3 and 4";
        EXPECT_EQ(s.matched, s.shown);
        EXPECT_EQ(s.mismatched, 0);
        EXPECT_GT(s.frames, s.shown) << "hidden at 0";
        EXPECT_EQ(r.last().count(OBJ_SHL21_00, 1), 1) << "ended with the sonic, its shot flies";
    }
    {
        LayerSeen s;
        MoveCase c{.what = "no frame shows 8", .frames = 40, .setup = started(SP_SONIC)};
        c.data = [](MoveData& m) { m.find(S, PL21_SP_SONIC)->frames[1].hold[1] = 9; };
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            layer_look(p, rec, V_LAYER_SONIC, &s);
        };
        const MoveRecorder r = run_move_case(0x21, c);
        EXPECT_EQ(s.mismatched, 4) << "hidden while 8 shows";
        EXPECT_EQ(s.shown, 12) << "shown again at 4";
        EXPECT_EQ(s.matched, s.shown);
        EXPECT_EQ(made(r, V_SONIC), 1) << "the release bit still throws";
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    {
        // The smr's layer lives to the frame that shows 0x80.
        MoveCase c{.what = "bit 7", .frames = 30, .setup = started(SP_SMR)};
        int alive_at_hold = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (alive_at_hold < 0 && (static_cast<u8>(p->frame.hold[1]) & 0x80))
                alive_at_hold = 0;
            else if (alive_at_hold == 0)
                alive_at_hold = rec.last().count(OBJ_SHL21_00, 1) - 1; /* beside the shot */
        };
        const MoveRecorder r = run_move_case(0x21, c);
        EXPECT_EQ(made(r, V_LAYER_SMR), 1);
        EXPECT_EQ(alive_at_hold, 0) << "gone the frame after the mark";
    }
    {
        // The owner struck mid-sonic: the layer ends that frame's next.
        MoveCase c{.what = "hit", .frames = 40};
        c.setup = [](PlayerWork* p) {
            started(SP_SONIC)(p);
            close_by(p);
            pl_work[1].pos[0] = p->pos[0] + chr_fwd(p, 40.0f);
            fh_script(1, {0x0200, 0});
        };
        bool struck = false, outlived = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            for (const MoveObj& o : rec.last().objs)
                if (o.obj_id == OBJ_SHL21_00 && o.param == V_LAYER_SONIC && o.rb[0] == 1 && struck)
                    outlived = true;
            if (p->act != ACT_SPECIAL && rec.last().act != ACT_STAND) struck = true;
        };
        run_move_case(0x21, c);
        EXPECT_TRUE(struck);
        EXPECT_FALSE(outlived);
    }
}
} // namespace home

namespace home {
// The break's shots: the middle one straight, the other two weaving each frame by the sine of
// their step (8.5714283 at its peak), a step every 2 frames.
TEST(Pl21Shots, TheBreakShotsWeave)
{
    MoveCase c{.what = "break", .frames = 200, .setup = started(SP_BREAK)};
    c.setup = [](PlayerWork* p) {
        started(SP_BREAK)(p);
        untouchable(p);
    };
    struct Seen {
        const Work* wk = nullptr;
        u16 gen = 0;
        f32 y = 0.0f;
        u8 dir = 0;
    };
    std::vector<Seen> seen;
    int checked[3] = {}, steps[3] = {};
    f32 worst = 0.0f;
    c.each = [&](PlayerWork*, const MoveRecorder& rec) {
        for (const MoveObj& o : rec.last().objs) {
            if (o.obj_id != OBJ_SHL21_00 || o.param != V_BREAK || o.rb[0] != 1) continue;
            Seen* s = nullptr;
            for (Seen& x : seen)
                if (x.wk == o.wk && x.gen == o.gen) s = &x;
            const u8 sub = o.param2;
            if (s && !o.made) {
                const f32 dy = o.pos[1] - s->y;
                const f32 want =
                    sub ? std::sin(static_cast<f32>((40 - s->dir) % 32) * 6.2831855f / 32.0f) *
                              8.5714283f
                        : 0.0f;
                worst = std::max(worst, std::fabs(dy - want));
                checked[sub]++;
                steps[sub] += o.wk->dir != s->dir;
            }
            if (!s) {
                seen.push_back({o.wk, o.gen});
                s = &seen.back();
            }
            s->y = o.pos[1];
            s->dir = o.wk->dir;
        }
    };
    run_move_case(0x21, c);
    for (int k = 0; k < 3; k++) EXPECT_GT(checked[k], 20) << k;
    EXPECT_LT(worst, 0.01f);
    EXPECT_EQ(steps[0], 0) << "the middle shot never steps";
    EXPECT_NEAR(steps[1] * 2, checked[1], 2) << "a step every 2 frames";
}
} // namespace home

namespace home {
// The check order's refusals: the sonic while its shot lives (the chain goes on: a smr charged
// and released in the same frame fires); the break motion after a back charge starts the
// sonic whatever the gauge (the specials are tried first); the moonsault once a normal jump,
// any number of times in a super jump (counted), its refusal keeping the new strength.
TEST(Pl21Commands, RefusalsAndTheAirRule)
{
    const auto sonic_on = [](PlayerWork* p) { local(p)->sonic_on = 1; };
    const auto gauge = [](u8 lv) { return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; }; };
    const auto jumped = [](bool super, u8 used) {
        return [=](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = used;
            p->sw_lv = p->strength = 0;
        };
    };
    std::vector<u16> both(40, DB);
    both.insert(both.end(), {F, UF | LP | HK, 0});
    std::vector<u16> break_after_charge(40, B);
    for (u16 w : motion({D, DF, F}, LP | HP)) break_after_charge.push_back(w);
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;        // the move started, -1 none
        s32 used = -1; // air_act_used after, -1 not checked
        s32 lv = -1;   // sw_lv after, -1 not checked
    };
    const std::vector<Row> rows = {
        {"sonic", charge(B, 40, F, LP), nullptr, SP_SONIC},
        {"sonic with its shot on screen: refused", charge(B, 40, F, LP), sonic_on, -1},
        {"both charged, the sonic and the smr in one frame: the sonic", both, nullptr, SP_SONIC},
        {"... with the sonic's shot on screen: the smr", both, sonic_on, SP_SMR},
        {"break motion after a back charge, gauge 0: the sonic", break_after_charge, gauge(0),
         SP_SONIC},
        {"... gauge 3: the sonic", break_after_charge, gauge(3), SP_SONIC},
        {"break motion, gauge 3", motion({D, DF, F}, LP | HP), gauge(3), SP_BREAK},
        {"moonsault in a normal jump", motion({U, UF, F}, HK), jumped(false, 0), SP_MOONSAULT, 1,
         1},
        {"... after an air move: refused, heavy all the same", motion({U, UF, F}, HK),
         jumped(false, 1), -1, 1, 1},
        {"... in a super jump after two: a third, counted", motion({U, UF, F}, HK), jumped(true, 2),
         SP_MOONSAULT, 3, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x21, c);
        int k = r.first_act(ACT_SPECIAL);
        if (k < 0) k = r.first_act(ACT_HYPER);
        if (w.sp < 0) {
            EXPECT_EQ(k, -1);
        } else {
            ASSERT_GE(k, 0);
            EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        }
        const MoveRec& m = k >= 0 ? r.recs()[k] : r.last();
        if (w.used >= 0) {
            EXPECT_EQ(m.air_act_used, w.used);
        }
        if (w.lv >= 0) {
            EXPECT_EQ(m.sw_lv, w.lv);
        }
    }
}
} // namespace home
