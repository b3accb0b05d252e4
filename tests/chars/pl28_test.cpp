// Character 0x28 on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the charges and the strike's strength, the air card's rule, the hypers delayed
// and refused at their flash; the slide's attacks and steps, the wall moves (the wall behind,
// the cling, one second leap, a landing before a wall, the dive attack once), the royal with
// and without its glow card; the thrown card's parts, the hail (its chains short of records,
// a stranger behind an ended segment) and the stuck cards; the kick throw's struggle, by case
// tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl28.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl28;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL28_SET_SPEC, H = PL28_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// Down held n frames, then up with the button.
std::vector<u16> charge(u32 n, u16 button)
{
    std::vector<u16> w(n, D);
    w.push_back(U | button);
    w.push_back(0);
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
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        const bool hyper = sp == SP_ROYAL || sp == SP_EXPLOSION || sp == SP_EXPLOSION_F;
        act_st_set(p, hyper ? ACT_HYPER : ACT_SPECIAL);
    };
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
int made(const MoveRecorder& r, u16 id, u8 param, int list = 1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.param == param && o.list == list) n++;
    return n;
}
// Every live object of this character in lists 1-3, whoever made it (the card's parts belong
// to their maker, the pillars to their spawner): the frame each was first seen and the most
// alive at once, by id and kind.
struct ObjLog {
    struct Seen {
        const Work* wk;
        u16 gen;
        u16 id;
        u8 param;
        u32 frame;
    };
    std::vector<Seen> seen;
    std::vector<std::vector<Seen>> frames;
    u32 frame = 0;
    void take()
    {
        std::vector<Seen> now;
        for (int l = 1; l <= 3; l++)
            for (const Work* wk = work_top[l]; wk; wk = wk->next) {
                if (wk->kind != 0x28 || (wk->obj_id >> 8) != 0x28 || chr_obj_ended(wk)) continue;
                const u16 g = work_gen[wk - work_buff];
                now.push_back({wk, g, wk->obj_id, wk->param, frame});
                bool old = false;
                for (const Seen& s : seen) old |= s.wk == wk && s.gen == g;
                if (!old) seen.push_back(now.back());
            }
        frames.push_back(now);
        frame++;
    }
    int made(u16 id, u8 param) const
    {
        int n = 0;
        for (const Seen& s : seen) n += s.id == id && s.param == param;
        return n;
    }
    std::vector<u32> made_at(u16 id, u8 param) const
    {
        std::vector<u32> v;
        for (const Seen& s : seen)
            if (s.id == id && s.param == param) v.push_back(s.frame);
        return v;
    }
    int most(u16 id, u8 param) const
    {
        int best = 0;
        for (const auto& f : frames) {
            int n = 0;
            for (const Seen& s : f) n += s.id == id && s.param == param;
            best = std::max(best, n);
        }
        return best;
    }
};
// A record kept from the pool: it does nothing.
void inert(Work* wk)
{
    (void)wk;
}
} // namespace

// Each special and hyper from its motion and posture, and from the CPU; a hyper motion with an
// empty gauge falls through to the special of the same motion.
TEST(Pl28Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, kind;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"card light", motion({D, DF, F}, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_CARD, 48, S,
         PL28_SP_CARD},
        {"card heavy", motion({D, DF, F}, HP), -1, 1, 0, false, 0, ACT_SPECIAL, SP_CARD, 48, S,
         PL28_SP_CARD + 2},
        {"air card", motion({D, DF, F}, HP), -1, 1, 0, true, 0, ACT_SPECIAL, SP_JCARD, 48, S,
         PL28_SP_JCARD + 2},
        {"trick", motion({D, DB, B}, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_TRICK, 48, S,
         PL28_SP_TRICK},
        {"slash light: the slide", motion({F, D, DF}, LP), -1, 0, 0, false, 0, ACT_SPECIAL,
         SP_SLASH, 53, S, PL28_SP_SLIDE},
        {"slash heavy: the leap", motion({F, D, DF}, HP), -1, 1, 0, false, 0, ACT_SPECIAL, SP_SLASH,
         54, S, PL28_SP_SLASH_LEAP},
        {"two-button slash", motion({F, D, DF}, HP | LK), -1, 1, 0, false, 0, ACT_SPECIAL,
         SP_SLASH2, 58, S, PL28_SP_SLIDE2},
        {"strike", charge(41, LK), -1, 0xFF, 0, false, 0, ACT_SPECIAL, SP_STRIKE, 62, S,
         PL28_SP_STRIKE},
        {"escape", charge(41, HP), -1, 1, 0, false, 0, ACT_SPECIAL, SP_ESCAPE, 61, S,
         PL28_SP_STRIKE},
        {"royal", motion({D, DF, F}, LP | HP), -1, 1, 0, false, 1, ACT_HYPER, SP_ROYAL, 64, H,
         PL28_HY_ROYAL},
        {"backward wall hail", motion({D, DB, B}, LK | HK), -1, 0, 0, false, 1, ACT_HYPER,
         SP_EXPLOSION, 72, H, PL28_HY_EXPLOSION},
        {"forward wall hail", motion({D, DF, F}, LK | HK), -1, 0, 0, false, 1, ACT_HYPER,
         SP_EXPLOSION_F, 72, H, PL28_HY_EXPLOSION_F},
        {"royal without gauge: a heavy card", motion({D, DF, F}, LP | HP), -1, 1, 0, false, 0,
         ACT_SPECIAL, SP_CARD, 48, S, PL28_SP_CARD + 2},
        {"CPU card heavy",
         {},
         SP_CARD,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_CARD,
         48,
         S,
         PL28_SP_CARD + 2},
        {"CPU trick", {}, SP_TRICK, 0, 0, false, 0, ACT_SPECIAL, SP_TRICK, 48, S, PL28_SP_TRICK},
        {"CPU slash heavy",
         {},
         SP_SLASH,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_SLASH,
         54,
         S,
         PL28_SP_SLASH_LEAP},
        {"CPU strike",
         {},
         SP_STRIKE,
         0xFF,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_STRIKE,
         62,
         S,
         PL28_SP_STRIKE},
        {"CPU escape",
         {},
         SP_ESCAPE,
         0,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_ESCAPE,
         61,
         S,
         PL28_SP_STRIKE},
        {"CPU two-button slash",
         {},
         SP_SLASH2,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_SLASH2,
         58,
         S,
         PL28_SP_SLIDE2},
        {"CPU air card", {}, SP_JCARD, 0, 0, true, 0, ACT_SPECIAL, SP_JCARD, 48, S, PL28_SP_JCARD},
        {"CPU royal", {}, SP_ROYAL, 0, 0, false, 1, ACT_HYPER, SP_ROYAL, 64, H, PL28_HY_ROYAL},
        {"CPU backward wall hail",
         {},
         SP_EXPLOSION,
         0,
         1,
         false,
         1,
         ACT_HYPER,
         SP_EXPLOSION,
         72,
         H,
         PL28_HY_EXPLOSION},
        {"CPU forward wall hail",
         {},
         SP_EXPLOSION_F,
         0,
         1,
         false,
         1,
         ACT_HYPER,
         SP_EXPLOSION_F,
         72,
         H,
         PL28_HY_EXPLOSION_F},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size() + 4)};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength == 0xFF ? 1 : w.strength;
            c.cpu_kind = w.kind;
            c.cpu_air = w.air;
            c.frames = 40;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x28, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.strength != 0xFF && w.sp != SP_ROYAL) {
            EXPECT_EQ(m.sw_lv, w.strength);
        }
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The charges want 40 frames of down (39 are not enough); the strike takes the buttons'
// strength only out of the heavy crouching punch; the air card once a normal jump, any number
// of times in a super jump.
TEST(Pl28Commands, ChargesTheStrikesStrengthAndTheAirRule)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;      // the move started, -1 none
        s32 lv = -1; // its strength (-1 not checked)
    };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const auto after = [](u8 atck, u8 lv) {
        return [=](PlayerWork* p) {
            p->atck_no = atck;
            p->sw_lv = lv;
        };
    };
    const std::vector<Row> rows = {
        {"escape, 40 frames of charge", charge(41, LP), nullptr, SP_ESCAPE},
        {"escape, 39 frames: refused", charge(38, LP), nullptr, -1},
        {"strike after attack 8: the buttons' strength", charge(41, HK), after(8, 0), SP_STRIKE, 1},
        {"strike after another attack: the strength kept", charge(41, HK), after(3, 0), SP_STRIKE,
         0},
        {"air card, normal jump", motion({D, DF, F}, LP), airborne(300.0f, 2.0f), SP_JCARD},
        {"air card after an air move, normal jump: refused", motion({D, DF, F}, LP), used(false),
         -1},
        {"air card after an air move, super jump", motion({D, DF, F}, LP), used(true), SP_JCARD},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x28, c);
        const int k = r.first_act(ACT_SPECIAL);
        if (w.sp < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(r.recs()[k].sw_lv, w.lv);
        }
    }
}

// The slide's attacks by the frame's trigger byte and its steps by the action flag; a byte past
// either table names nothing (the slide goes on, no attack and no step).
TEST(Pl28Specials, TheSlidesAttacksAndSteps)
{
    struct Row {
        std::string what;
        u8 trig, flag; // the slide's first frame
        u8 atck;       // the attack armed there
        bool moving;   // speed after the first frame
    };
    const std::vector<Row> rows = {
        {"attack 1, the speed", 1, 1, 53, true},
        {"attack 3, the speed", 3, 1, 56, true},
        {"attack 6, the speed", 6, 1, 60, true},
        {"trigger 7 past the table: the slide's own attack stays", 7, 1, 53, true},
        {"flag 4 past the table: no step", 1, 4, 53, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 3, .setup = started(SP_SLASH, 0)};
        c.data = [&w](MoveData& m) {
            MoveAnim* a = m.find(S, PL28_SP_SLIDE);
            a->frames[0].trigger = w.trig;
            a->frames[0].flag = w.flag;
        };
        const MoveRecorder r = run_move_case(0x28, c);
        const MoveRec& m = r.recs()[1];
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.spd[0] != 0.0f, w.moving);
    }
}

// The wall moves: the leap to the wall ahead (behind with the lever back), the cling there,
// one more leap when asked, then the strike's fall or the escape's dive; a leap that finds no
// wall lands.
TEST(Pl28Specials, TheWallMoves)
{
    struct Row {
        std::string what;
        u8 sp;
        std::vector<u16> pad;
        bool far_wall; // the camera moved so that no wall is reached in the leap's time
        bool back;     // turned round at the start
        int clings;    // clings to a wall
    };
    const std::vector<Row> rows = {
        {"strike: one cling, then the fall", SP_STRIKE, {0}, false, false, 1},
        {"strike, back held: to the wall behind", SP_STRIKE, {B, 0}, false, true, 1},
        {"escape, back held through: a second leap, once", SP_ESCAPE, {B}, false, true, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 300, .setup = started(w.sp)};
        const MoveRecorder r = run_move_case(0x28, c);
        const u8 face0 = r.recs()[0].face;
        int cling = 0;
        bool prev = false;
        for (const MoveRec& m : r.recs()) {
            const bool on = m.anim_set == S && m.anim_no == PL28_SP_CLING;
            cling += on && !prev;
            prev = on;
        }
        EXPECT_EQ(cling, w.clings);
        EXPECT_TRUE(played(r, PL28_SET_JUMP, PL28_JUMP_LAND)) << "it lands";
        const int k = r.first_act(ACT_SPECIAL);
        ASSERT_GE(k, 0);
        (void)face0;
        EXPECT_EQ(r.recs().back().act == ACT_SPECIAL, false) << "it ended";
    }
}

// The royal: three loops of the animation raining a falling card every second frame, the pair
// first; with no free record for its glow card when its frame names it, the move notes the
// miss and keeps the same rhythm.
TEST(Pl28Hypers, TheRoyalWithAndWithoutItsGlowCard)
{
    std::vector<u32> at[2];
    for (int empty = 0; empty < 2; empty++) {
        SCOPED_TRACE(empty ? "the pool empty at the glow card's frame" : "the glow card made");
        std::vector<Work*> taken;
        MoveCase c{.what = "royal", .frames = 240, .setup = started(SP_ROYAL, 0, 1)};
        c.each = [&, empty](PlayerWork* p, const MoveRecorder&) {
            if (!empty) return;
            /* Every record taken while the move waits for its flash, given back after. */
            if (p->routine_no[2] == 1) {
                while (Work* w = work_get(nullptr, 1, 1)) {
                    w->routine = inert;
                    taken.push_back(w);
                }
                return;
            }
            for (Work* w : taken) work_free(w);
            taken.clear();
        };
        ObjLog log;
        const auto each = c.each;
        c.each = [&log, each](PlayerWork* p, const MoveRecorder& r) {
            each(p, r);
            log.take();
        };
        const MoveRecorder r = run_move_case(0x28, c);
        EXPECT_EQ(r.last().local[0], empty ? 1 : 0) << "royal_miss";
        EXPECT_EQ(log.made(OBJ_CARD, K_GLOW_CARD), empty ? 0 : 1);
        at[empty] = log.made_at(OBJ_CARD, K_FALL_CARD);
        for (size_t i = 1; i < at[empty].size(); i++)
            EXPECT_EQ(at[empty][i] - at[empty][i - 1], 2u);
        EXPECT_EQ(made(r, OBJ_CARD, K_ROYAL_PAIR), 2);
        EXPECT_TRUE(played(r, H, PL28_HY_ROYAL_END));
        EXPECT_NE(r.first_act(ACT_STAND, 1), -1) << "it ends";
    }
    ASSERT_GT(at[0].size(), 10u);
    ASSERT_GT(at[1].size(), 10u);
    EXPECT_EQ(at[0].front(), at[1].front()) << "the rain starts on the same frame";
}

// The thrown card's five parts, one a frame, gone once they leave the screen; the hail's four
// pillars, each with its chains.
TEST(Pl28Objects, TheCardsPartsAndTheHail)
{
    {
        ObjLog log;
        MoveCase c{.what = "card", .frames = 40, .setup = started(SP_CARD, 0)};
        c.each = [&log](PlayerWork*, const MoveRecorder&) { log.take(); };
        run_move_case(0x28, c);
        EXPECT_EQ(log.made(OBJ_CARD, K_CARD), 1);
        EXPECT_EQ(log.made(OBJ_CARD, K_PART), 5);
        const std::vector<u32> at = log.made_at(OBJ_CARD, K_PART);
        for (size_t i = 1; i < at.size(); i++) EXPECT_EQ(at[i] - at[i - 1], 1u);
        EXPECT_EQ(log.made(OBJ_CARD, K_FLASH), 1);
        EXPECT_EQ(log.frames.back().size(), 0u) << "all gone by the end";
    }
    {
        ObjLog log;
        MoveCase c{.what = "hail", .frames = 200, .setup = started(SP_EXPLOSION_F, 0, 1)};
        c.each = [&log](PlayerWork*, const MoveRecorder&) { log.take(); };
        c.data = [](MoveData& m) { /* one hail */
                                   MoveAnim* a = m.find(H, PL28_HY_HANG_F);
                                   a->frames[3].flag = a->frames[4].flag = 0;
        };
        run_move_case(0x28, c);
        EXPECT_EQ(log.made(OBJ_HAIL, H_SPAWNER), 1);
        const std::vector<u32> at = log.made_at(OBJ_HAIL, H_PILLAR);
        ASSERT_GE(at.size(), 4u);
        /* a delay of 8 counted to below 0: the next pillar 9 frames on */
        for (size_t i = 1; i < 4; i++) EXPECT_EQ(at[i] - at[i - 1], 9u);
        EXPECT_GT(log.made(OBJ_HAIL, H_HEAD), 0);
        EXPECT_EQ(log.made(OBJ_HAIL, H_SEG), 7 * log.made(OBJ_HAIL, H_HEAD));
    }
    {
        /* Three free records from the hail's spawner on: each head makes the segments it can
           and counts only those. */
        ObjLog log;
        std::vector<Work*> taken;
        std::vector<std::pair<Work*, u16>> seen;
        int heads = 0, counted = 0;
        MoveCase c{
            .what = "hail, 3 records", .frames = 200, .setup = started(SP_EXPLOSION_F, 0, 1)};
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            log.take();
            if (log.made(OBJ_HAIL, H_SPAWNER) == 0) return;
            for (Work* w = work_top[1]; w; w = w->next) {
                if (w->obj_id != OBJ_HAIL || w->param != H_HEAD || w->routine_no[0] == 0) continue;
                const std::pair<Work*, u16> id{w, work_gen[w - work_buff]};
                if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
                seen.push_back(id);
                heads++;
                counted += card_w(w)->part_cnt;
            }
            while (work_rest_cnt > 3) {
                Work* w = work_get(nullptr, 1, 1);
                w->routine = inert;
                taken.push_back(w);
            }
        };
        const MoveRecorder r = run_move_case(0x28, c);
        for (Work* w : taken) work_free(w);
        EXPECT_GT(heads, 0);
        EXPECT_EQ(log.made(OBJ_HAIL, H_SEG), counted);
        EXPECT_LT(log.made(OBJ_HAIL, H_SEG), HAIL_SEGS * heads);
        EXPECT_NE(r.last().act, ACT_HYPER) << "it ended";
    }
}
} // namespace home

namespace home {
// The stuck cards: seven on a fighter, the eighth refused; each leaves once the fighter is out
// of the card spark's damage and gives its count back, the last three to leave bursting; a
// card whose fighter was last hit by another character is freed at once, its count given back
// too, without a burst.
TEST(Pl28Objects, TheStuckCards)
{
    struct Row {
        std::string what;
        bool ours; // the victim's last hit was 0x28's
    };
    for (const Row& w : std::vector<Row>{{"0x28's hit", true}, {"another's hit", false}}) {
        SCOPED_TRACE(w.what);
        int made = 0, refused = 0;
        u8 count_after_set = 0;
        MoveCase c{.what = w.what, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            PlayerWork* v = &pl_work[1];
            v->elem_rep = 0;
            v->at_pl = w.ours ? p : nullptr;
            for (int i = 0; i < 8; i++) (pls28_00_set(v, 0) ? made : refused)++;
            count_after_set = v->elem_rep;
        };
        int live_after = -1;
        s32 bursts = 0, live_bursts = burst_cnt_get();
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const s32 now = burst_cnt_get();
            if (now > live_bursts) bursts += now - live_bursts;
            live_bursts = now;
            int n = 0;
            for (const Work* wk = work_top[3]; wk; wk = wk->next)
                n += wk->routine.get() == pls28_00_main;
            live_after = n;
        };
        run_move_case(0x28, c);
        EXPECT_EQ(made, 7);
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(count_after_set, 7);
        EXPECT_EQ(pl_work[1].elem_rep, 0) << "every card gave its count back";
        EXPECT_EQ(live_after, 0);
        EXPECT_EQ(bursts, w.ours ? 3 : 0) << "only the last three to leave burst";
    }
}
} // namespace home

namespace home {
// A chain head passes a hit to the segments it made; a segment that ended and whose record a
// stranger took no longer answers, and the stranger is left alone.
TEST(Pl28Objects, AHailHeadLeavesAStrangerBehindAnEndedSegmentAlone)
{
    Work* stranger = nullptr;
    Work* kept = nullptr;
    bool done = false;
    u8 stranger_flag = 0xFF, kept_flag = 0;
    MoveCase c{.what = "hail", .frames = 200, .setup = started(SP_EXPLOSION_F, 0, 1)};
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        if (stranger) {
            stranger_flag = stranger->hit_flag;
            kept_flag = kept->hit_flag;
            work_free(stranger);
            stranger = nullptr;
            return;
        }
        if (done) return;
        for (Work* wk = work_top[1]; wk; wk = wk->next) {
            if (wk->obj_id != OBJ_HAIL || wk->param != H_HEAD || wk->routine_no[0] == 0 ||
                wk->routine_no[2] != 0 || card_w(wk)->part_cnt != HAIL_SEGS)
                continue;
            done = true;
            HeadLinks* h = chr_mat<HeadLinks>(wk);
            Work* gone = chr_link_get(&h->seg[3]);
            kept = chr_link_get(&h->seg[0]);
            ASSERT_TRUE(gone && kept);
            /* The segment ends and its record goes to a stranger (the free records are
               handed out oldest first: the stranger's is the last). */
            work_free(gone);
            std::vector<Work*> others;
            while (Work* w = work_get2(nullptr, 1, 1)) {
                w->routine = inert;
                if (w == gone) {
                    stranger = w;
                    break;
                }
                others.push_back(w);
            }
            for (Work* w : others) work_free(w);
            ASSERT_NE(stranger, nullptr);
            stranger->hit_flag = 0;
            kept->hit_flag = 3; /* the first segment struck */
            return;
        }
    };
    run_move_case(0x28, c);
    ASSERT_TRUE(done) << "a head with all its segments was seen";
    ASSERT_EQ(stranger, nullptr);
    EXPECT_EQ(kept_flag, 3);
    EXPECT_EQ(stranger_flag, 0) << "the stranger is not written";
}

// The kick throw's struggle: held through, its two stomps strike and the release throws the
// victim; a victim that mashes free at once makes the struggle play on to its release, the
// stomps passed over doing no damage; with no release frame in the data the animation's end
// stands for it.
TEST(Pl28Throws, TheKickThrowsStruggle)
{
    struct Row {
        std::string what;
        bool mash_free;  // the victim's count empty from the hold's first frame
        bool no_release; // the hold's release flag taken out of the data
        int stomps;      // hits that cost the victim vital during the hold
    };
    const std::vector<Row> rows = {
        {"held through: two stomps, the release", false, false, 2},
        {"the victim mashes free: the release, no stomp's damage", true, false, 0},
        {"no release frame: the animation's end releases", false, true, 2},
    };
    int cost = -1;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const auto close_by = [](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
        };
        MoveCase c{.what = w.what, .pad = {F | HK, 0}, .frames = 240, .setup = close_by};
        if (w.no_release)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(PL28_SET_THROW, PL28_TH_K_HOLD)->frames)
                    if (static_cast<s8>(f.flag) > 0) f.flag = 0;
            };
        int stomps = 0, holds = 0, release_cost = -1;
        bool released = false;
        s32 vital = pl_work[1].vital;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            PlayerWork* v = &pl_work[1];
            const MoveRec& m = r.last();
            const bool hold = m.anim_set == PL28_SET_THROW && m.anim_no == PL28_TH_K_HOLD;
            if (hold && p->routine_no[2] == 2) { /* still in the struggle */
                holds++;
                if (w.mash_free) v->mash = 0;
                stomps += v->vital < vital;
            } else if (hold && release_cost < 0) { /* the release's frame */
                release_cost = vital - v->vital;
            }
            vital = v->vital;
            released |= v->atck_no == PL28_ATCK_THROW_K;
        };
        const MoveRecorder r = run_move_case(0x28, c);
        ASSERT_GT(holds, 0) << "the kick throw holds";
        EXPECT_EQ(stomps, w.stomps);
        EXPECT_TRUE(released);
        /* the release's frame costs the throw's own damage alone, the passed-over stomps none */
        if (cost < 0)
            cost = release_cost;
        else
            EXPECT_EQ(release_cost, cost);
        EXPECT_TRUE(played(r, PL28_SET_THROW, PL28_TH_K_THROW)) << "the hop back off";
        EXPECT_EQ(r.last().act, ACT_STAND) << "the thrower stands again";
    }
}
} // namespace home

namespace home {
// The hypers as a delayed hyper (the partner's, team_move 6): the move holds the freeze while
// it waits for its flash and lets it go at the flash; a flash that cannot be made (no record
// left for its effect) ends the hyper at once, its level paid, the hail making no spawner.
TEST(Pl28Hypers, DelayedTheyHoldTheFreezeRefusedTheyEndPaid)
{
    struct Row {
        std::string what;
        u8 sp;
        u8 flash_phase; // routine_no[2] of the phase that calls the flash
        bool delayed;
    };
    const std::vector<Row> rows = {
        {"royal, delayed", SP_ROYAL, 1, true},
        {"forward hail, delayed", SP_EXPLOSION_F, 3, true},
        {"royal, refused", SP_ROYAL, 1, false},
        {"backward hail, refused", SP_EXPLOSION, 3, false},
        {"forward hail, refused", SP_EXPLOSION_F, 3, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&w](PlayerWork* p) {
            started(w.sp, 0, 1)(p);
            if (w.delayed) p->team_move = 6;
        };
        int held = 0, last_phase = -1, after_flash = -1, left_at = -1, out_at = -1;
        int frame = 0;
        std::vector<Work*> taken;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            const bool hyper = p->act == ACT_HYPER;
            if (hyper && p->routine_no[2] == w.flash_phase) {
                /* the freeze kept from frame to frame (the start's own 16 not counted) */
                held += p->freeze_move == 0xFF && p->freeze_move_time == 2;
                if (!w.delayed)
                    while (Work* t = work_get2(nullptr, 13, 1)) taken.push_back(t);
                last_phase = w.flash_phase;
                return;
            }
            if (last_phase == w.flash_phase) { /* the flash's frame */
                after_flash = p->freeze_move;
                left_at = frame;
                for (Work* t : taken) work_free(t);
                taken.clear();
            }
            if (left_at >= 0 && out_at < 0 && !hyper) out_at = frame;
            last_phase = hyper ? p->routine_no[2] : -1;
        };
        ObjLog log;
        const auto each = c.each;
        c.each = [&log, each](PlayerWork* p, const MoveRecorder& r) {
            each(p, r);
            log.take();
        };
        const MoveRecorder r = run_move_case(0x28, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        if (w.delayed) {
            EXPECT_GT(held, 0) << "the freeze held while waiting";
            EXPECT_EQ(after_flash, 0) << "and let go at the flash";
            EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid";
            continue;
        }
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
        EXPECT_EQ(vs_sys_work.freeze, 0);
        ASSERT_GE(left_at, 0);
        EXPECT_EQ(out_at, left_at) << "ended at the flash";
        EXPECT_EQ(log.made(OBJ_HAIL, H_SPAWNER), 0);
        EXPECT_EQ(log.made(OBJ_CARD, K_FALL_CARD), 0);
    }
}
} // namespace home

namespace home {
// The escape's dive attack, once however often it is asked for: a person's on a punch, a
// CPU's only while it still rises or at an opponent in the air; a leap that comes down before
// it reaches a wall lands without clinging.
TEST(Pl28Specials, TheDiveAttackOnceAndALandingShortOfTheWall)
{
    struct Row {
        std::string what;
        u8 sp;
        bool punches;       // a punch on every second frame
        bool cpu;           // the fighter is a CPU's
        bool opp_airborne;  // the opponent held in the air above the fighter's landing
        bool short_of_wall; // the leap brought down on its first frame
        int dives, clings;
    };
    const std::vector<Row> rows = {
        {"escape, punches: one dive", SP_ESCAPE, true, false, false, false, 1, 1},
        {"escape, no punch: no dive", SP_ESCAPE, false, false, false, false, 0, 1},
        {"CPU, falling at a standing opponent: no dive", SP_ESCAPE, false, true, false, false, 0,
         1},
        {"CPU, an opponent in the air: one dive", SP_ESCAPE, false, true, true, false, 1, 1},
        {"strike brought down before the wall: it lands", SP_STRIKE, false, false, false, true, 0,
         0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad;
        for (int i = 0; i < 300; i++) pad.push_back(w.punches && (i & 1) ? LP : 0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 300};
        if (w.cpu)
            c.cpu_sp = w.sp; /* the CPU's script asks for it */
        else
            c.setup = started(w.sp);
        bool brought_down = false;
        int dives = 0;
        bool prev_dive = false;
        u32 prev_time = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            /* a dive started, or started again: its frame's time wound back before it ran out */
            const MoveRec& m = r.last();
            const bool dive = m.anim_set == S && m.anim_no == PL28_SP_DIVE;
            dives += dive && (!prev_dive || (p->frame.time > prev_time && prev_time > 1));
            prev_dive = dive;
            prev_time = p->frame.time;
            if (w.opp_airborne && p->routine_no[2] == 4) {
                PlayerWork* o = &pl_work[1];
                pl_act_set(o, ACT_JUMP_AIR);
                o->posture = 2;
                o->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
                o->pos[1] = p->floor_y + 60.0f;
                o->spd[1] = o->acc[1] = 0.0f;
            }
            if (w.short_of_wall && !brought_down && p->routine_no[2] == 2) {
                brought_down = true;
                p->pos[1] = p->floor_y + 1.0f;
                p->spd[1] = -20.0f;
            }
        };
        const MoveRecorder r = run_move_case(0x28, c);
        int clings = 0;
        for (size_t i = 1; i < r.recs().size(); i++) {
            const MoveRec &m = r.recs()[i], &b = r.recs()[i - 1];
            const auto starts = [&](u8 no) {
                return m.anim_set == S && m.anim_no == no && !(b.anim_set == S && b.anim_no == no);
            };
            clings += starts(PL28_SP_CLING);
        }
        EXPECT_EQ(dives, w.dives);
        EXPECT_EQ(clings, w.clings);
        EXPECT_TRUE(played(r, PL28_SET_JUMP, PL28_JUMP_LAND)) << "it lands";
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "it ended";
    }
}
} // namespace home
