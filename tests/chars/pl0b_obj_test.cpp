// Character 0x0B's effects from their creators on the fight harness: the kinds on the owner's
// animation (shown on its flagged frames at their offsets, ended by another animation), the
// confetti's signal, the shield's glint and marker, the raised shield's flash, the hit sparks,
// the win partner, the jump entrance's trail; and the moves, poses and shield that make them.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0b.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_main.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl0b;

bool start0b(FightOpts o = {})
{
    o.chars[0] = 0x0B;
    o.draw = false;
    if (!fh_start(o)) return false;
    local(&pl_work[0])->shield_req_state = local(&pl_work[0])->shield_req_kind = 0;
    return true;
}
PlayerWork* me()
{
    return &pl_work[0];
}
// The live effects of a family (ended ones left out), of one kind when kind >= 0.
std::vector<Work*> live(WorkFn* fn, int kind = -1)
{
    std::vector<Work*> v;
    for (u8 list = 0; list < WORK_LIST_MAX; list++)
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (wk->routine.get() == fn && (kind < 0 || wk->param == kind)) v.push_back(wk);
    return v;
}
Work* one(int kind)
{
    const std::vector<Work*> v = live(pls0b_00_main, kind);
    return v.size() == 1 ? v[0] : nullptr;
}
// The owner held on one frame of its standing animation with this action flag.
void hold(PlayerWork* p, u8 flag)
{
    p->frame.time = 100;
    p->frame.flag = flag;
}
f32 fwd(const Work* o, f32 x)
{
    return (o->facing & 1) ? x : -x;
}
Work* shield()
{
    return shield_get(local(me()));
}
// The shield sent to lie on the ground away from the owner: the frame its glint is made, or
// -1.
int land_shield()
{
    PlayerWork* p = me();
    Work* s = shield();
    if (!s) return -1;
    local(p)->shield_req_state = 1;
    local(p)->shield_req_kind = 0; /* the ground */
    for (int n = 0; n < 60; n++) {
        const f32 mid = (scr_work.left + scr_work.right) / 2;
        s->pos[0] = p->pos[0] < mid ? p->pos[0] + 200.0f : p->pos[0] - 200.0f;
        fh_frame();
        if (one(1)) return n;
    }
    return -1;
}
} // namespace

// The kinds that follow the owner's animation: hidden while its flag is 0, shown at their
// offset while it is set (the hyper stars' flash by the flag's high nibble, none past its
// rows), ended once the owner plays another animation (the hyper charge's first flash through
// its closing animation).
TEST(Pl0bFx, TheKindsOnTheOwnersAnimation)
{
    struct Row {
        const char* what;
        u8 kind, variant, flag;
        bool shown;
        f32 dx, dy;
        bool away = false;
        bool closes = false;
    };
    const Row rows[] = {
        {"charge image 1", 4, 1, 1, true, 43 * 1.6666666f, 85 * 2.142857f},
        {"charge image 2", 4, 2, 1, true, -8 * 1.6666666f, 26 * 2.142857f},
        {"charge flash", 8, 0, 1, true, 138.33333f, 150.0f},
        {"hyper stars, row 0", 6, 0, 0x10, true, 64 * 1.6666666f, 80 * 2.142857f},
        {"hyper stars, row 2", 6, 0, 0x3F, true, 35 * 1.6666666f, 133 * 2.142857f},
        {"hyper stars, flag below 16", 6, 0, 0x0F, false, 0, 0},
        {"hyper stars, past the rows", 6, 0, 0x40, false, 0, 0},
        {"hyper charge 0", 9, 0, 1, true, 0, 0, false, true},
        {"hyper charge 2, shield in hand", 9, 2, 1, true, 0, 0},
        {"hyper charge 2, shield away", 9, 2, 1, false, 0, 0, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start0b());
        PlayerWork* p = me();
        if (w.away) {
            ASSERT_GE(land_shield(), 0);
        }
        hold(p, 0);
        ASSERT_TRUE(w.kind == 9 ? pls0b_00_set3(p, w.kind, w.variant)
                                : pls0b_00_set(p, w.kind, w.variant));
        fh_frame();
        Work* fx = one(w.kind);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->list_no, w.kind == 9 ? 4 : 3);
        EXPECT_EQ(fx->disp_on, 0) << "flag 0";
        for (int n = 0; n < 3; n++) {
            hold(p, w.flag);
            fh_frame();
            EXPECT_EQ(fx->disp_on, w.shown ? 1 : 0) << "frame " << n;
            if (w.shown) {
                EXPECT_NEAR(fx->pos[0] - p->pos[0], fwd(p, w.dx), 1e-3);
                EXPECT_NEAR(fx->pos[1] - p->pos[1], w.dy, 1e-3);
            }
            hold(p, 0);
            fh_frame();
            EXPECT_EQ(fx->disp_on, 0);
        }
        EXPECT_EQ(one(w.kind), fx) << "alive in the same animation";
        pl_char_set(p, 1, 9);
        fh_frame();
        if (w.closes) {
            ASSERT_EQ(one(w.kind), fx);
            EXPECT_EQ(fx->anim_no, 43);
            fh_frames(20);
        }
        EXPECT_TRUE(live(pls0b_00_main, w.kind).empty()) << "another animation";
    }
}

// The hyper charge's flashes stand still while a side is frozen by a hyper's start.
TEST(Pl0bFx, TheHyperChargeFlashStandsStillInAFreeze)
{
    ASSERT_TRUE(start0b());
    PlayerWork* p = me();
    hold(p, 1);
    ASSERT_TRUE(pls0b_00_set3(p, 9, 0));
    fh_frame();
    Work* fx = one(9);
    ASSERT_NE(fx, nullptr);
    const u8* at = fx->frame_ptr.get();
    for (int n = 0; n < 9; n++) {
        hold(p, 1);
        pl_work[1].stop_bits = 2; /* the other side's hyper start, this frame */
        fh_frame();
        ASSERT_NE(vs_sys_work.freeze, 0);
    }
    EXPECT_EQ(fx->frame_ptr.get(), at) << "frozen";
    for (int n = 0; n < 9; n++) {
        hold(p, 1);
        fh_frame();
    }
    EXPECT_NE(fx->frame_ptr.get(), at);
}

// The confetti: set off the screen's far edge, it gives the owner's cross_ready once it is 80.0
// or more from the owner in x, and ends only once it has risen past the top edge + 102.85714.
TEST(Pl0bFx, TheConfettiSignalsAtEightyAndEndsAboveTheTop)
{
    ASSERT_TRUE(start0b());
    PlayerWork* p = me();
    hold(p, 0);
    ASSERT_TRUE(pls0b_00_set(p, 2, 0));
    fh_frame();
    Work* fx = one(2);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->pos[0],
                (fx->facing & 1) ? scr_work.left - 26.666666f : scr_work.right + 26.666666f, 1e-3);
    // The piece brought beside the owner: no signal until the piece has flown 80.0 away.
    fx->pos[0] = p->pos[0];
    local(p)->cross_ready = 0;
    int frames = 0;
    bool signalled = false;
    f32 last_y = 0.0f;
    for (; frames < 2000 && one(2); frames++) {
        hold(p, 0);
        const f32 before = fx->pos[0] - p->pos[0];
        last_y = fx->pos[1];
        fh_frame();
        if (!signalled && local(p)->cross_ready) {
            signalled = true;
            EXPECT_GE(std::fabs(fx->pos[0] - p->pos[0]), 80.0f);
            EXPECT_LT(std::fabs(before), 80.0f) << "not before";
        }
        if (one(2)) {
            EXPECT_LE(last_y, scr_work.top + 102.85714f) << "alive only below";
        }
    }
    EXPECT_TRUE(signalled);
    EXPECT_LT(frames, 2000);
    EXPECT_GT(last_y, scr_work.top + 102.85714f) << "ended above the top";
}

// The shield's effects: on its landing the glint (shown at once, then 181 frames after each
// showing ends) and the marker with its child; all end once it leaves the ground, the child a
// frame after the marker. A struck thrown shield makes the hit sparks of its throw; sparks of
// a variant past 1-6 end unseen.
TEST(Pl0bFx, TheShieldsGlintMarkerAndSparks)
{
    ASSERT_TRUE(start0b());
    PlayerWork* p = me();
    Work* s = shield();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(land_shield(), 0) << "made at the landing's end";
    Work* glint = one(1);
    fh_frames(2);
    ASSERT_EQ(live(pls0b_00_main, 5).size(), 2u) << "the marker and its child";
    EXPECT_EQ(glint->routine_no[1], 1) << "shown at once";
    for (Work* m : live(pls0b_00_main, 5))
        EXPECT_NEAR(m->pos[1] - s->pos[1], m->param2 ? 51.42857f + 21.42857f : 51.42857f, 1e-3)
            << "the child under the marker";
    // Frames between two showings: hidden 181 frames after a showing's end.
    std::vector<int> shows;
    u8 was = glint->routine_no[1];
    for (int n = 0; n < 420; n++) {
        s->timer = 480; /* kept on the ground */
        fh_frame();
        if (glint->routine_no[1] == 1 && was == 0) shows.push_back(n);
        if (glint->routine_no[1] == 0 && was == 1) shows.push_back(-n);
        was = glint->routine_no[1];
    }
    ASSERT_GE(shows.size(), 3u);
    EXPECT_LT(shows[0], 0) << "its first showing ends";
    EXPECT_EQ(shows[1] + shows[0], 181) << "the next 181 frames later";
    // Off the ground: glint, marker and the marker's child end.
    local(p)->shield_req_state = 0;
    fh_frames(2); /* the shield's lists run after the effects' */
    EXPECT_TRUE(live(pls0b_00_main, 1).empty());
    EXPECT_TRUE(live(pls0b_00_main, 5).empty());

    // The sparks.
    for (u8 v : {0, 3, 7}) {
        SCOPED_TRACE(int(v));
        ASSERT_TRUE(pls0b_00_set2(s, 10, v));
        fh_frame();
        Work* fx = one(10);
        if (v < 1 || v > 6) {
            EXPECT_EQ(fx, nullptr) << "ended unseen";
            continue;
        }
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->disp_on, 1);
        EXPECT_EQ(fx->anim_set, PL0B_SET_SHIELD_EF);
        EXPECT_EQ(fx->anim_no, v);
        EXPECT_EQ(fx->sort_key, static_cast<s8>(s->sort_key - 4));
        fh_frames(12);
        EXPECT_EQ(one(10), nullptr) << "at its animation's end";
    }
}

// A glint whose shield record was freed and taken again by another object ends.
TEST(Pl0bFx, AGlintWhoseShieldWasRetakenEnds)
{
    ASSERT_TRUE(start0b());
    Work* s = shield();
    ASSERT_GE(land_shield(), 0);
    fh_frame();
    ASSERT_NE(one(1), nullptr);
    work_gen[s - work_buff] = static_cast<u16>(work_gen[s - work_buff] + 2);
    fh_frame();
    EXPECT_EQ(one(1), nullptr);
    EXPECT_TRUE(live(pls0b_00_main, 5).empty()) << "the marker and its child";
}

// The win partner: unseen for its first 40 frames, then flies, glides, brakes and keeps 768
// frames at the owner; an owner that became another character ends every effect at once.
TEST(Pl0bFx, TheWinPartnerAndAnOwnerThatChanged)
{
    ASSERT_TRUE(start0b());
    PlayerWork* p = me();
    ASSERT_TRUE(pls0b_00_set(p, 0, 0));
    int first_shown = -1, kept = -1, gone = -1;
    for (int n = 0; n < 1200 && gone < 0; n++) {
        hold(p, 0);
        fh_frame();
        Work* fx = one(0);
        if (!fx) {
            gone = n;
            break;
        }
        if (first_shown < 0 && fx->disp_on) first_shown = n;
        if (kept < 0 && fx->routine_no[1] == 4) {
            kept = n;
            EXPECT_EQ(fx->anim_no, 11);
        }
    }
    EXPECT_EQ(first_shown, 40);
    ASSERT_GT(kept, 40);
    EXPECT_EQ(gone - kept, 768);

    hold(p, 0);
    ASSERT_TRUE(pls0b_00_set(p, 8, 0));
    fh_frame();
    Work* fx = one(8);
    ASSERT_NE(fx, nullptr);
    fx->kind = 0x0A; /* what the owner was at the effect's making */
    hold(p, 0);
    fh_frame();
    EXPECT_EQ(one(8), nullptr);
}

// The jump entrance's emitter: nine trail pieces, piece 0 17.142857 above it and piece 8 120.0
// below; it waits for the fight, then flies; piece n shows its frames as the flown distance
// passes (n - 1) x 106.666664 and ends 48 past it; the emitter ends past the far edge, its
// pieces with it. An emitter made with two records left flies with the one piece it got.
TEST(Pl0bFx, TheEntrancesTrail)
{
    FightOpts o;
    o.state = 1;
    ASSERT_TRUE(start0b(o));
    PlayerWork* p = me();
    ASSERT_TRUE(pls0b_01_set(p, 0, 0));
    fh_frame();
    std::vector<Work*> pieces, heads;
    for (Work* wk : live(pls0b_01_main)) (wk->param == 0 ? heads : pieces).push_back(wk);
    std::sort(pieces.begin(), pieces.end(),
              [](const Work* a, const Work* b) { return a->param2 < b->param2; });
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(pieces.size(), 9u);
    Work* h = heads[0];
    EXPECT_NEAR(pieces.front()->pos[1] - h->pos[1], 17.142857f, 1e-3);
    EXPECT_NEAR(pieces.back()->pos[1] - h->pos[1], -120.0f, 1e-3);
    fh_frames(40);
    EXPECT_EQ(h->routine_no[1], 0) << "waits for the fight";
    vs_sys_work.state = 3;
    std::vector<int> first(9, -1);
    int n = 0;
    for (; n < 300 && !live(pls0b_01_main, 0).empty(); n++) {
        fh_frame();
        for (int k = 0; k < 9; k++)
            if (first[k] < 0 && pieces[k]->disp_on && pieces[k]->routine.get() == pls0b_01_main)
                first[k] = n;
    }
    EXPECT_LT(n, 300) << "the emitter left the screen";
    EXPECT_TRUE(live(pls0b_01_main).empty()) << "its pieces with it";
    EXPECT_EQ(first[0], first[1]) << "pieces 0 and 1 share the first threshold";
    for (int k = 2; k < 9; k++)
        if (first[k] >= 0) {
            EXPECT_GT(first[k], first[k - 1]) << "piece " << k;
        }

    ASSERT_TRUE(start0b(o));
    while (work_rest_cnt > 2) ASSERT_TRUE(work_get(nullptr, 13, 1));
    ASSERT_TRUE(pls0b_01_set(me(), 0, 0));
    fh_frame();
    EXPECT_EQ(live(pls0b_01_main, 0).size(), 1u);
    EXPECT_EQ(live(pls0b_01_main, 1).size(), 1u);
    while (work_rest_cnt > 0) ASSERT_TRUE(work_get(nullptr, 13, 1));
    EXPECT_EQ(pls0b_01_set(me(), 2, 0), nullptr) << "none left: nothing made";
    EXPECT_EQ(pls0b_00_set(me(), 2, 0), nullptr);
}

// The moves that make the effects, asked for by the CPU: each effect of the move made, on its
// list, in the number the move makes.
TEST(Pl0bFx, TheMovesMakeTheirEffects)
{
    struct Row {
        const char* what;
        u8 sp;
        u8 gauge;
        std::vector<std::pair<u8, u32>> made; // kind, most alive at once
        u8 list;
    };
    const Row rows[] = {
        {"the charge: its flash, then three images", SP_CHARGE, 0, {{8, 1}, {4, 3}}, 3},
        {"the hyper stars: its flash", SP_HSTARS, 1, {{6, 1}}, 3},
        {"the hyper charge: two flashes on the fighter's list", SP_HCHARGE, 1, {{9, 2}}, 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u32> most(FX_KINDS, 0);
        std::vector<u8> lists;
        MoveCase c{.what = w.what,
                   .cpu_sp = w.sp,
                   .frames = 240,
                   .setup =
                       [&](PlayerWork* p) {
                           local(p)->shield_req_state = local(p)->shield_req_kind = 0;
                           vs_sys_work.gauge_lv[0] = w.gauge;
                       },
                   .each =
                       [&](PlayerWork*, const MoveRecorder&) {
                           std::vector<u32> now(FX_KINDS, 0);
                           for (Work* fx : live(pls0b_00_main)) {
                               if (fx->param < FX_KINDS) now[fx->param]++;
                               lists.push_back(fx->list_no);
                           }
                           for (u32 k = 0; k < FX_KINDS; k++) most[k] = std::max(most[k], now[k]);
                       }};
        const MoveRecorder r = run_move_case(0x0B, c);
        EXPECT_GE(r.first_act(w.sp >= SP_HSTARS ? ACT_HYPER : ACT_SPECIAL), 0);
        std::vector<u32> want(FX_KINDS, 0);
        for (auto [k, n] : w.made) want[k] = n;
        EXPECT_EQ(most, want);
        for (u8 l : lists) EXPECT_EQ(l, w.list);
    }
}

// The knock-out win pose by the long-pose byte, the members present and the frame's parity
// (the ending forcing the join): the join makes the partner; the cross pose's confetti (every
// 8th frame) brings it to its pose animation once a piece is 80.0 away.
TEST(Pl0bWin, ThePoseByTheTeamCaseAndTheParityAndTheCrossPosesOnTheConfetti)
{
    enum { WIN0 = 0, CROSS = 1, SHIELD = 2, JOIN = 5 };
    struct Row {
        const char* what;
        u8 flag;
        bool partner_out; // one member present
        u32 frame;
        bool ending;
        std::vector<u8> poses; // any of these
    };
    const Row rows[] = {
        {"one member left, even frame: the join", 1, true, 40, false, {JOIN}},
        {"one member left, odd frame: the cross", 1, true, 41, false, {CROSS}},
        {"one member left, odd frame, the ending: the join", 1, true, 41, true, {JOIN}},
        {"no long pose: plain or shield", 0, true, 40, false, {WIN0, SHIELD}},
        {"all members present: plain or shield", 1, false, 40, false, {WIN0, SHIELD}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start0b());
        PlayerWork* p = me();
        vs_sys_work.state = VS_WIN;
        vs_sys_work.winner = 0;
        vs_sys_work.win_flag = w.flag;
        vs_sys_work.members[0] = w.partner_out ? 1 : 3;
        Sys->frame_cnt = w.frame;
        Sys->ending = w.ending;
        p->param = 0; /* won by knock-out */
        pl_act_set(p, ACT_WIN);
        pl_tbl_call(p, PLT_WIN);
        Sys->ending = 0;
        EXPECT_EQ(p->anim_set, PL0B_SET_WIN);
        EXPECT_NE(std::find(w.poses.begin(), w.poses.end(), p->param2), w.poses.end())
            << "pose " << int(p->param2) << " members " << pl_be_cnt(p);
        EXPECT_EQ(live(pls0b_00_main, 0).size(), p->param2 == JOIN ? 1u : 0u) << "the partner";
        if (p->param2 != CROSS) continue;
        // The cross pose: confetti on every 8th frame; the pose once cross_ready is given.
        std::vector<u32> made;
        int posed = -1;
        size_t have = 0;
        for (int n = 0; n < 200 && posed < 0; n++) {
            p->win_hold = 255;
            pl_tbl_call(p, PLT_WIN);
            const size_t now = live(pls0b_00_main, 2).size();
            if (now > have) made.push_back(Sys->frame_cnt);
            have = now;
            if (p->anim_no == 5) posed = n;
            work_list_move(3);
            Sys->frame_cnt++;
        }
        ASSERT_FALSE(made.empty());
        for (u32 f : made) EXPECT_EQ(f & 7, 0u) << "frame " << f;
        EXPECT_GE(posed, 0) << "posed on the confetti's signal";
    }
}

// The shield away: lying off the screen it drops from above after 480 frames; a member
// out of the fight calls it back blinking for 19 frames to the hand; the other side's freeze holds
// it where it is.
TEST(Pl0bShieldAway, TheDropTheBlinkAndTheFreeze)
{
    enum { GROUND = 0, REBOUND = 7, DROP = 9 };
    ASSERT_TRUE(start0b());
    PlayerWork* p = me();
    Work* s = shield();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(land_shield(), 0);
    // Off the screen: 480 frames from the wait's start to the drop.
    int waited = 0;
    for (; waited < 600 && s->wb[1] != DROP; waited++) {
        s->pos[0] = scr_work.right + 400.0f;
        fh_frame();
    }
    EXPECT_EQ(waited + 1, 480) << "the landing's frame the first";
    EXPECT_EQ(s->wb[0], 1);

    // Out of the fight: 19 blinking frames, then in the hand.
    ASSERT_TRUE(start0b());
    s = shield();
    ASSERT_GE(land_shield(), 0);
    p = me();
    int n = 0;
    for (; n < 40 && s->wb[0] != 0; n++) {
        p->be_flag = 0; /* out of the fight: the shield's frame alone */
        shl0b_00_main(s);
        p->be_flag = 1;
    }
    EXPECT_EQ(n, 19);
    EXPECT_EQ(local(p)->shield_req_state, 0);

    // The other side's freeze: a rebounding shield stands still, then flies on.
    ASSERT_TRUE(start0b());
    s = shield();
    p = me();
    local(p)->shield_req_state = 1;
    local(p)->shield_req_kind = REBOUND;
    s->pos[0] = p->pos[0] + 250.0f;
    s->pos[1] = p->floor_y + 300.0f;
    fh_frame();
    ASSERT_EQ(s->wb[1], REBOUND);
    const f32 x = s->pos[0], y = s->pos[1];
    for (int k = 0; k < 5; k++) {
        pl_work[1].stop_bits = 2;
        fh_frame();
    }
    EXPECT_EQ(s->pos[0], x);
    EXPECT_EQ(s->pos[1], y);
    EXPECT_EQ(s->wb[1], REBOUND);
    fh_frame();
    EXPECT_TRUE(s->pos[0] != x || s->pos[1] != y) << "flies on";
}

// The in-hand placement: the offset (design units, mirrored by the facing) turned with the
// owner's rotation about its pivot.
TEST(Pl0bShieldAway, ThePlacementTurnsAboutThePivot)
{
    struct Row {
        const char* what;
        s16 ofs_x, ofs_y, px, py;
        s32 angle;
        s16 facing;
        f32 dx, dy;
    };
    const Row rows[] = {
        {"unturned", 10, 7, 0, 0, 0, 0, 16, -15},
        {"unturned, mirrored", 10, 7, 0, 0, 0, 1, -16, -15},
        {"a half turn about the origin", 10, 7, 0, 0, 0x8000, 0, -16, 15},
        {"a half turn about a pivot", 10, 7, 10, 5, 0x8000, 0, -36, -5},
        {"unturned about a pivot", 10, 7, 10, 5, 0, 0, 16, -15},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Work o{}, wk{};
        o.pos[0] = 100.0f;
        o.pos[1] = 50.0f;
        o.rot[2] = w.angle;
        o.spr_ofs[0] = w.px;
        o.spr_ofs[1] = w.py;
        wk.facing = w.facing;
        shield_place(&wk, &o, w.ofs_x, w.ofs_y);
        EXPECT_FLOAT_EQ(wk.pos[0] - o.pos[0], w.dx);
        EXPECT_FLOAT_EQ(wk.pos[1] - o.pos[1], w.dy);
    }
}
} // namespace home
