// Character 0x0E on the toolkit's move data: its commands from the pad and the CPU, the throws
// by posture and button with the wrap, the throw-away and the slams, the claw leap's attacks
// before and after contact, the rush web's links and a refused tip, the web throw's slams by the
// mash contest and its recoveries, the web hyper's flight, catch and misses, the bite hyper's
// chain, its ground web leaving the screen link by link and its refusals, and the claw trail
// at every step byte, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/web_double.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl0e;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u32 AT3 = 5;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}

// A fight with side 0's point character 0x0E on its own moves; the fighter and its opponent.
PlayerWork* start()
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x0E;
    if (!fh_start(o)) return nullptr;
    return &pl_work[0];
}
// Starts special sp at strength lv (a hyper as a variable counter's, whose start makes no
// flash of its own).
void start_sp(PlayerWork* p, u8 sp, u8 lv, u8 act = ACT_SPECIAL)
{
    p->sp_no = sp;
    p->sw_lv = lv;
    p->strength = lv ? 2 : 0;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, act);
    if (act == ACT_HYPER) p->team_move = 3;
}
// Frames until the move is over (the fighter out of act), at most max; the frames run.
int run(PlayerWork* p, u8 act, int max, const std::function<void(int)>& each = nullptr)
{
    int n = 0;
    for (; n < max && p->act == act && p->routine_no[1] == 0; n++) {
        fh_frame();
        if (each) each(n);
    }
    return n;
}
// A ground-web link's parent: the fighter or the link before (its words after the kit's).
Work* link_parent(Work* wk)
{
    struct Words {
        u8 kit[4];
        ChrLink parent;
    };
    return chr_link_get(&chr_lw<Words>(wk)->parent);
}
int live(u16 obj_id, u8 list = 3)
{
    return static_cast<int>(web::live(list, obj_id).size());
}
} // namespace

TEST(Pl0eCommands, FromThePadAndTheCpu)
{
    auto gauge = [](u8 lv) { return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; }; };
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a punch: the claw leap",
         .pad = motion({D, DF, F}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = 0,
         .sw_lv = 1},
        {.what = "quarter circle forward and a kick: the rush",
         .pad = motion({D, DF, F}, LK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_RUSH,
         .sw_lv = 0},
        {.what = "half circle back and a punch: the web throw",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_WEBTHROW},
        {.what = "both punches: the web hyper",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_WEB,
         .setup = gauge(1)},
        {.what = "both kicks: the bite hyper",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_BITE,
         .setup = gauge(1)},
        {.what = "both kicks without gauge: the rush",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_RUSH,
         .setup = gauge(0)},
        {.what = "the CPU asks for the claw leap in the air",
         .cpu_sp = 0,
         .cpu_air = true,
         .frames = 30,
         .check =
             [](const MoveRecorder& r) {
                 const int at = r.first_act(ACT_SPECIAL);
                 ASSERT_GE(at, 0);
                 EXPECT_EQ(r.recs()[at + 1].atck_no, PL0E_ATCK_FANG_AIR);
             }},
    };
    run_move_cases(0x0E, cases);
    // Every special and hyper at the CPU's request.
    for (u8 sp : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(static_cast<int>(sp));
        const MoveRecorder r =
            run_move_case(0x0E, {.what = "cpu", .cpu_sp = sp, .frames = 40, .setup = gauge(1)});
        bool seen = false;
        for (const MoveRec& m : r.recs())
            seen |= (m.act == ACT_SPECIAL || m.act == ACT_HYPER) && m.sp_no == sp;
        EXPECT_TRUE(seen);
    }
}

// The throw check: a punch throws on the ground as kind 0 and in the air as kind 2, a kick
// only on the ground as kind 1; nothing from a crouch, without a side on the lever or with a
// light button.
TEST(Pl0eThrows, TheCheckByPostureAndButton)
{
    struct Row {
        const char* what;
        u8 posture;
        u16 lever;
        u8 kick, heavy;
        int kind; // -1 none
    };
    const Row rows[] = {
        {"ground punch", 0, C_F, 0, 1, 0},  {"ground kick", 0, C_B, 1, 1, 1},
        {"air punch", 2, C_F, 0, 1, 2},     {"air kick", 2, C_F, 1, 1, -1},
        {"crouch punch", 1, C_F, 0, 1, -1}, {"no side", 0, 0, 0, 1, -1},
        {"light punch", 0, C_F, 0, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        fh_frame();
        PlayerWork* v = &pl_work[1];
        v->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
        v->pos[1] = p->pos[1];
        fh_frame();
        p->posture = v->posture = w.posture;
        p->atck_lever = w.lever == C_F ? IN_FORWARD : w.lever == C_B ? IN_BACK : 0;
        p->atck_kick = w.kick;
        p->heavy_sw = w.heavy;
        p->throw_attr = 0xFF;
        PlayerWork* got = pl_tbl_call_pl(p, PLT_CATCH_CK);
        if (w.kind < 0) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        EXPECT_EQ(got, v);
        EXPECT_EQ(p->throw_attr & 0x3F, w.kind);
    }
}

// Kind 0 wraps the victim in the web, which it mashes free of, or throws away a victim left
// with no vitality; kinds 1 and 2 slam with the dust and a quake of their own kind.
TEST(Pl0eThrows, WrapThrowAwayAndSlams)
{
    struct Row {
        const char* what;
        u8 kind;
        s16 vital;
        bool wrapped;
        u8 atck, reaction;
        int quake; // -1: not looked at (the knock-out's own)
    };
    const Row rows[] = {
        {"kind 0 wraps", 0, 100, true, 32, 6, 0},
        {"kind 0 at no vitality throws away", 0, 0, false, 32, 1, -1},
        {"kind 1 slams", 1, 100, false, 33, 11, 1},
        {"kind 2 slams from the air", 2, 100, false, 34, 2, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        PlayerWork* v = p->opp;
        v->vital = w.vital;
        if (w.kind == 2) {
            p->posture = v->posture = 2;
            p->pos[1] = v->pos[1] = p->floor_y + 200.0f;
        }
        scr_work.quake_no = 0;
        p->throw_attr = w.kind;
        pl_catch_set(p, v);
        bool wrap_seen = false;
        u8 reaction = 0, atck = 0;
        if (w.quake > 0) {
            // The thrower's frames alone, to read the quake before the victim's own frame
            // (its reaction may quake too); the dust the slam raises stands at the victim.
            v->pos[2] = 37.5f;
            int dust = 0;
            for (int k = 0; k < 300 && !v->throw_kind; k++) {
                std::vector<Work*> before;
                for (Work* wk = work_top[7]; wk; wk = wk->next) before.push_back(wk);
                pl_tbl_call(p, PLT_CATCH);
                for (Work* wk = work_top[7]; wk; wk = wk->next) {
                    if (std::find(before.begin(), before.end(), wk) != before.end()) continue;
                    dust++;
                    EXPECT_EQ(wk->pos[0], v->pos[0]);
                    EXPECT_EQ(wk->pos[2], v->pos[2]) << "the dust at the victim's depth";
                }
            }
            EXPECT_GT(dust, 0);
            EXPECT_EQ(scr_work.quake_no, w.quake);
            EXPECT_EQ(scr_work.quake_restart, 1);
        }
        int n = 0;
        for (; n < 300 && (p->act == ACT_CATCH || v->act == ACT_CAUGHT); n++) {
            fh_frame();
            wrap_seen |= live(OBJ_PLS0E_04) > 0;
            if (v->throw_kind && !reaction) reaction = v->throw_kind;
            if (v->atck_no && !atck) atck = v->atck_no;
        }
        EXPECT_LT(n, 300) << "the throw ended";
        EXPECT_EQ(wrap_seen, w.wrapped);
        EXPECT_EQ(reaction, w.reaction);
        EXPECT_EQ(atck, w.atck);
        if (!w.wrapped) continue;
        // Mashed free: the web ends and the victim stands again.
        for (int k = 0; k < 200 && live(OBJ_PLS0E_04) > 0; k++) {
            v->mash = 0;
            fh_frame();
        }
        EXPECT_EQ(live(OBJ_PLS0E_04), 0);
        EXPECT_TRUE(v->disp_on);
    }
}

// The claw leap's start attack stays until it connects; only then do the frames' attacks
// chain further hits.
TEST(Pl0eSpecials, TheClawLeapsAttacksBeforeAndAfterContact)
{
    for (bool contact : {false, true}) {
        SCOPED_TRACE(contact ? "contact" : "no contact");
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        start_sp(p, 0, 0);
        std::vector<u8> atcks;
        bool landed = false;
        run(p, ACT_SPECIAL, 200, [&](int) {
            if (p->routine_no[2] == 2 && contact && p->atck_no == PL0E_ATCK_FANG)
                p->hit_flag |= HIT_RES_HIT;
            if (p->routine_no[2] == 2) atcks.push_back(p->atck_no);
            landed |= p->routine_no[2] == 3;
        });
        EXPECT_TRUE(landed);
        EXPECT_TRUE(p->act != ACT_SPECIAL && p->act != ACT_HYPER) << int(p->act);
        bool chained = false;
        for (u8 a : atcks) chained |= a == 41 || a == 42;
        EXPECT_EQ(chained, contact);
    }
}

// The rush web: one link light, five heavy standing evenly between the fighter and link 0;
// back in neutral after a miss and after a tip the pool refused.
TEST(Pl0eSpecials, TheRushWebsLinks)
{
    struct Row {
        const char* what;
        u8 lv;
        int links;
        bool refuse_tip;
    };
    const Row rows[] = {
        {"light", 0, 1, false},
        {"heavy", 1, 5, false},
        {"heavy, the tip refused", 1, 5, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        p->opp->pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        start_sp(p, SP_RUSH, w.lv);
        int most = 0, held = 0;
        bool even = true, tip = false;
        const int n = run(p, ACT_SPECIAL, 600, [&](int) {
            std::vector<Work*> l = web::live(3, OBJ_PLS0E_01);
            if (w.refuse_tip && l.size() == 5 && l[0]->routine_no[1] == 0 && l[0]->timer == 1)
                web::leave_free(0);
            tip |= live(OBJ_SHL0E_00, 1) > 0;
            most = std::max(most, static_cast<int>(l.size()));
            held = l.size() == 5 && l[0]->routine_no[1] == 1 ? held + 1 : 0;
            if (held >= 2) { /* the web out: link 0 and the spacing settled */
                const f32 step = l[0]->spd[1];
                even &= std::fabs(l[4]->pos[0] - p->pos[0] - step) < 0.01f;
                for (int i = 1; i < 5; i++)
                    even &= std::fabs(l[i - 1]->pos[0] - l[i]->pos[0] - step) < 0.01f;
            }
        });
        EXPECT_LT(n, 600);
        EXPECT_TRUE(p->act != ACT_SPECIAL && p->act != ACT_HYPER) << int(p->act);
        EXPECT_EQ(most, w.links);
        EXPECT_TRUE(even);
        EXPECT_EQ(tip, !w.refuse_tip);
        EXPECT_EQ(local(p)->rush_state, -1);
    }
}

// The web throw: a caught victim slammed once, twice while the thrower's mash is pending at the
// end of the first slam (a mash of the victim cancels it), never a third; attack 54 while the
// thrower's mash is pending, else 53. A line that missed recovers at once; one never made
// after 360 frames.
TEST(Pl0eSpecials, TheWebThrowsSlams)
{
    struct Row {
        const char* what;
        // whether the thrower, the victim mashes on the throw's frame k
        std::function<bool(int)> thrower, victim;
        std::vector<u8> slams;
    };
    auto never = [](int) { return false; };
    auto first = [](int k) { return k == 0; };
    auto always = [](int) { return true; };
    auto later = [](int k) { return k >= 10; };
    const Row rows[] = {
        {"no mash: one slam", never, never, {53}},
        {"the thrower mashes once: a second slam", first, never, {54, 53}},
        {"the thrower mashes on: two, never a third", always, never, {54, 54}},
        {"the victim's mash cancels the second", first, later, {54}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        PlayerWork* v = p->opp;
        v->pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        start_sp(p, SP_WEBTHROW, 0);
        std::vector<u8> slams;
        bool caught = false;
        int k = 0;
        const int n = run(p, ACT_SPECIAL, 800, [&](int) {
            if (p->routine_no[2] == 1 && p->routine_no[3] == 1 && !caught) {
                caught = true;
                web::catch_victim(p);
                local(p)->webthrow_state = 1;
            }
            if (v->atck_no == 53 || v->atck_no == 54) {
                slams.push_back(v->atck_no);
                v->atck_no = 0;
            }
            if (p->routine_no[3] == 2) {
                p->mash = w.thrower(k) ? 0 : 1000;
                v->mash = w.victim(k) ? 0 : 1000;
                k++;
            }
        });
        EXPECT_LT(n, 800);
        EXPECT_EQ(slams, w.slams);
        EXPECT_EQ(local(p)->webthrow_state, -1);
    }
    // The recoveries: by the line's miss, or 360 frames after a line never made.
    for (bool made : {true, false}) {
        SCOPED_TRACE(made ? "missed" : "never made");
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        p->opp->pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        start_sp(p, SP_WEBTHROW, 0);
        int waited = 0;
        const int n = run(p, ACT_SPECIAL, 1000, [&](int) {
            if (!made && p->routine_no[3] == 0) web::leave_free(0);
            if (p->routine_no[2] == 1 && p->routine_no[3] == 1) {
                waited++;
                if (made && waited == 3) local(p)->webthrow_state = -1;
            }
        });
        EXPECT_LT(n, 1000);
        EXPECT_TRUE(p->act != ACT_SPECIAL) << int(p->act);
        EXPECT_EQ(waited, made ? 3 : 360);
    }
}

// The web hyper: it flies to the screen's centre; a catch leads to the dive and the bite; a
// bite that misses and a shot the pool refused fall back from the air; each back standing.
TEST(Pl0eHypers, TheWebHyper)
{
    struct Row {
        const char* what;
        bool catches, bite_hits, refuse;
        bool bit; // the bite's next attack armed
    };
    const Row rows[] = {
        {"caught, the bite hits", true, true, false, true},
        {"caught, the bite misses", true, false, false, false},
        {"the shot refused", false, false, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        start_sp(p, SP_WEB, 0, ACT_HYPER);
        const f32 centre = (scr_work.left + scr_work.right) * 0.5f;
        f32 at_shot = NAN;
        bool fell = false, bit = false;
        int shooting = 0;
        const int n = run(p, ACT_HYPER, 800, [&](int) {
            Local* l = local(p);
            if (p->routine_no[2] == 1 && std::isnan(at_shot)) at_shot = p->pos[0];
            shooting += p->routine_no[2] == 1 && p->routine_no[3] == 0;
            if (p->routine_no[2] == 1 && p->routine_no[3] == 0 && w.refuse) web::leave_free(0);
            if (p->routine_no[2] == 1 && p->routine_no[3] == 1 && w.catches) l->web_catch = 1;
            if (p->routine_no[2] == 1 && p->routine_no[3] == 4) {
                if (w.bite_hits)
                    p->hit_flag |= HIT_RES_HIT;
                else
                    p->hit_flag = 0;
            }
            bit |= p->atck_no == 57;
            fell |= p->routine_no[2] == 2 && p->routine_no[3] == 1;
        });
        EXPECT_LT(n, 800);
        EXPECT_TRUE(p->act != ACT_SPECIAL && p->act != ACT_HYPER) << int(p->act);
        EXPECT_NEAR(at_shot, centre, 1.0f) << "the flight ends over the screen's centre";
        EXPECT_LE(shooting, 2) << "the web leaves on the frame after the flight";
        EXPECT_EQ(fell, !w.bite_hits);
        EXPECT_EQ(bit, w.bit);
        EXPECT_EQ(p->hyper_show_time, 0) << "the windows closed";
    }
}

// The bite hyper: fewer than 3 free records end it without its flash; a first bite the pool
// refused ends it at once; else the chain bites, its ground web crawls out and comes home.
TEST(Pl0eHypers, TheBiteHyper)
{
    struct Row {
        const char* what;
        s16 free; // records left at the start, -1 all
        bool refuse_first;
        bool chain;
    };
    const Row rows[] = {
        {"the chain", -1, false, true},
        {"two free records: no flash", 2, false, false},
        {"the first bite refused", -1, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = start();
        ASSERT_NE(p, nullptr);
        p->opp->pos[0] = p->pos[0] + (p->face ? 320.0f : -320.0f);
        if (w.free >= 0) web::leave_free(w.free);
        start_sp(p, SP_BITE, 0, ACT_HYPER);
        int bites = 0, links = 0;
        bool flash = false;
        const int n = run(p, ACT_HYPER, 1200, [&](int) {
            if (w.refuse_first && p->routine_no[2] == 0 && p->routine_no[3] == 2)
                web::leave_free(0);
            flash |= p->routine_no[3] == 2 || p->routine_no[2] == 1;
            bites = std::max(bites, live(OBJ_SHL0E_02, 1));
            links = std::max(links, live(OBJ_PLS0E_02));
        });
        EXPECT_LT(n, 1200);
        EXPECT_TRUE(p->act != ACT_SPECIAL && p->act != ACT_HYPER) << int(p->act);
        EXPECT_EQ(flash, w.free < 0);
        if (w.chain) {
            EXPECT_GE(bites, 1);
            EXPECT_GE(links, 3) << "the foot and a line of links";
        }
        EXPECT_EQ(live(OBJ_PLS0E_02), 0);
    }
}

// The ground web at the screen's edge: a root off the screen leaves and passes the root to its
// own child alone, link by link; a record it did not make, next to it on list 3, is left as it
// was. The fighter holds in the bite hyper's wait with the bites running (bite_state 0).
TEST(Pl0eObjects, TheBiteWebLeavesTheScreenLinkByLink)
{
    PlayerWork* p = start();
    ASSERT_NE(p, nullptr);
    web::hold_special(p, SP_BITE, ACT_HYPER);
    p->routine_no[2] = 1;
    local(p)->bite_state = 0;
    ASSERT_NE(pls0e_02_set(p, 1), nullptr);
    auto line = [] {
        std::vector<Work*> v;
        for (Work* wk : web::live(3, OBJ_PLS0E_02))
            if (wk->param == 1) v.push_back(wk);
        return v;
    };
    fh_frames(120);
    std::vector<Work*> l = line();
    ASSERT_GE(l.size(), 4u) << "the web crawled out";
    Work* sentinel = chr_obj_set(
        p, l[0], 3, 2, [](Work*) {}, 0x7777, 0);
    ASSERT_NE(sentinel, nullptr);
    const u8 sentinel_root = sentinel->param2 = 0;
    const Work* sentinel_parent = sentinel->parent;
    l = line();
    ASSERT_EQ(l[0]->param2, 1);
    ASSERT_EQ(l[0]->routine_no[1], 1) << "the root holds out";
    Work* root = l[0];
    Work* child = l[1];
    ASSERT_EQ(child->timer, 1);
    root->spd[0] = p->face ? 4000.0f : -4000.0f; /* off the screen */
    fh_frame();
    EXPECT_TRUE(chr_obj_ended(root)) << "the root left";
    EXPECT_EQ(child->param2, 1) << "its own child is the root";
    int roots = 0;
    for (Work* wk : line()) roots += wk->param2;
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(sentinel->param2, sentinel_root);
    EXPECT_EQ(sentinel->parent.get(), sentinel_parent);
    EXPECT_EQ(local(p)->bite_state, 0);
    // Each new root hangs from the fighter, one link out; off the screen in turn, the chain
    // leaves link by link, one root at a time, the bites still running.
    for (int left = 1; left < 8 && !line().empty(); left++) {
        SCOPED_TRACE(left);
        std::vector<Work*> now = line();
        Work* r = nullptr;
        for (Work* wk : now)
            if (wk->param2) r = wk;
        ASSERT_NE(r, nullptr) << "a root while links are left";
        EXPECT_EQ(link_parent(r), p) << "the new root hangs from the fighter";
        for (int n = 0; n < 60 && r->routine_no[1] != 1; n++) fh_frame();
        ASSERT_EQ(r->routine_no[1], 1) << "the new root holds out";
        EXPECT_NEAR(std::fabs(r->pos[0] - p->pos[0]), 160.0f, 0.5f) << "one link out";
        r->spd[0] = p->face ? 4000.0f : -4000.0f;
        for (int n = 0; n < 60 && !chr_obj_ended(r); n++) fh_frame();
        EXPECT_TRUE(chr_obj_ended(r)) << "the root left";
        int rs = 0;
        for (Work* wk : line()) rs += wk->param2;
        EXPECT_LE(rs, 1);
        EXPECT_EQ(local(p)->bite_state, 0);
    }
    EXPECT_EQ(sentinel->param2, sentinel_root);
    EXPECT_EQ(sentinel->parent.get(), sentinel_parent);
    // A new web: the bites over, every link pulls back, the root last, home at the fighter.
    for (int n = 0; n < 10 && !line().empty(); n++) fh_frame();
    ASSERT_TRUE(line().empty()) << "the whole chain left the screen";
    ASSERT_NE(pls0e_02_set(p, 1), nullptr);
    fh_frames(120);
    // The bites over: every link pulls back, the root last, home at the fighter.
    local(p)->bite_state = 1;
    for (int n = 0; n < 600 && !line().empty(); n++) fh_frame();
    EXPECT_TRUE(line().empty());
    EXPECT_EQ(local(p)->bite_state, -1);
}

// The claw trail at every step byte: shown with the sprite and offset of steps 1-5 only,
// changing only when the byte changes; hidden on 0 and on bytes outside the tables.
TEST(Pl0eObjects, TheClawTrailAtEveryStepByte)
{
    PlayerWork* p = start();
    ASSERT_NE(p, nullptr);
    start_sp(p, 0, 0);
    fh_frame();
    ASSERT_EQ(p->routine_no[2], 1);
    // Hold the leap in the air with its claws.
    p->frame.flag = 1;
    p->frame.time = 100;
    fh_frame();
    ASSERT_EQ(p->routine_no[2], 2);
    auto claws_of = [] {
        std::vector<Work*> v;
        for (Work* wk : web::live(3, OBJ_PLS0E_00))
            if (wk->param == 0) v.push_back(wk);
        return v;
    };
    ASSERT_EQ(claws_of().size(), 3u);
    for (u32 s = 0; s < 256; s++) {
        SCOPED_TRACE(s);
        p->frame.jump = static_cast<u8>(s);
        p->frame.time = 100;
        p->pos[1] = p->floor_y + 300.0f;
        p->spd[1] = p->acc[1] = 0.0f;
        fh_frame();
        const std::vector<Work*> claws = claws_of();
        ASSERT_EQ(claws.size(), 3u);
        for (Work* c : claws) {
            EXPECT_EQ(c->disp_on != 0, s >= 1 && s <= 5);
            EXPECT_TRUE(std::isfinite(c->pos[0]) && std::isfinite(c->pos[1]));
        }
    }
}
} // namespace home
