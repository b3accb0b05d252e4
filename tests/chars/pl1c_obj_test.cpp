// Character 0x1C's objects on the toolkit's move data: the companion's decision rule by rule,
// its freeze, its absence in the test mode and one glow and companion a member; the item box's
// pick-up; the entrance with the pool full; the charged shot's contacts and re-arms, the
// ball's kicks, the shield's hold, the links of the pieces that follow another record; the
// figures' bounded look-ups, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1c_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl1c;
using namespace pl1c_test;

PlayerWork* me()
{
    return &pl_work[0];
}
// A fight of 0x1C set up and its first frame run (the glow and the companion made).
void fight(FightOpts f = {})
{
    MoveCase c{.what = "set-up", .frames = 1};
    run_move_case(0x1C, c, f);
}
void frames(int n)
{
    for (int k = 0; k < n; k++) fh_frame();
}
} // namespace

// The companion's decision, one row a rule, each in its order: it leaves with a partner (or a
// side's team hyper after the fight), joins or goes away by the hyper mark, runs when off the
// screen sideways, shows the hurt pose after three hits, cheers a charge, takes the win poses'
// states by the win kind, the hurt pose at no vitality, then walks when its spot is 66.666664
// or more away, else stands; the height makes no difference.
TEST(Pl1cCompanion, TheDecision)
{
    struct Row {
        const char* what;
        std::function<void(PlayerWork* o, Work* c)> set;
        u8 state;
    };
    const f32 spot = -48.0f * KX; /* behind an owner facing +x */
    const Row rows[] = {
        {"a partner", [](PlayerWork* o, Work*) { o->team_pos = 1; }, C_LEAVE},
        {"its side's team hyper after the fight",
         [](PlayerWork*, Work*) {
             vs_sys_work.team_sides = 1;
             vs_sys_work.state = 5;
         },
         C_LEAVE},
        {"its side's team hyper in the fight: on",
         [](PlayerWork*, Work*) { vs_sys_work.team_sides = 1; }, C_STAND},
        {"the drill's mark", [](PlayerWork* o, Work*) { local(o)->hyper_mark = MARK_DRILL; },
         C_JOIN},
        {"the beat's", [](PlayerWork* o, Work*) { local(o)->hyper_mark = MARK_BEAT; }, C_AWAY},
        {"the beam's", [](PlayerWork* o, Work*) { local(o)->hyper_mark = MARK_BRASK; }, C_JOIN2},
        {"off the screen sideways",
         [](PlayerWork*, Work* c) { c->pos[0] = scr_work.right + 400.0f; }, C_RUN},
        {"three hits taken", [](PlayerWork* o, Work*) { o->dm_hits = 3; }, C_DAMAGE},
        {"two: on", [](PlayerWork* o, Work*) { o->dm_hits = 2; }, C_STAND},
        {"the glow", [](PlayerWork* o, Work*) { local(o)->glow = 1; }, C_CHARGE},
        {"won, kind 6", [](PlayerWork* o, Work*) { o->act = ACT_WIN, o->param = 6; }, C_WIN_JOIN},
        {"won, kind 9", [](PlayerWork* o, Work*) { o->act = ACT_WIN, o->param = 9; }, C_T16},
        {"won, kind 5", [](PlayerWork* o, Work*) { o->act = ACT_WIN, o->param = 5; }, C_WIN},
        {"won, kind 8", [](PlayerWork* o, Work*) { o->act = ACT_WIN, o->param = 8; }, C_WIN},
        {"won, kind 10: on", [](PlayerWork* o, Work*) { o->act = ACT_WIN, o->param = 10; },
         C_STAND},
        {"no vitality", [](PlayerWork* o, Work*) { o->vital = 0; }, C_DAMAGE},
        {"its spot 66.5 away",
         [=](PlayerWork* o, Work* c) { c->pos[0] = o->pos[0] + spot + 66.5f; }, C_STAND},
        {"its spot 66.7 away",
         [=](PlayerWork* o, Work* c) { c->pos[0] = o->pos[0] + spot + 66.7f; }, C_WALK},
        {"the owner high above: the same",
         [=](PlayerWork* o, Work* c) { o->pos[1] = c->pos[1] + 200.0f; }, C_STAND},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        fight();
        PlayerWork* o = me();
        Work* c = first(4, pls1c_03_main);
        ASSERT_NE(c, nullptr);
        o->face = 1;
        o->facing = 1;
        c->pos[0] = o->pos[0] + spot;
        vs_sys_work.team_sides = 0;
        vs_sys_work.state = 4;
        w.set(o, c);
        EXPECT_EQ(pls1c_03_next(c, o), w.state);
    }
}

// The companion stands still in the other side's freeze and in its owner's snapback freeze,
// and moves in its own side's; the test mode makes none; a member set up twice keeps one glow
// and one companion.
TEST(Pl1cCompanion, FrozenAbsentAndOnce)
{
    struct Row {
        const char* what;
        u8 freeze;
        bool snapback;
        bool moves;
    };
    const Row rows[] = {
        {"no freeze", 0, false, true},
        {"the other side's freeze", 2, false, false},
        {"its own side's freeze", 1, false, true},
        {"its own side's, in the owner's snapback", 1, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        fight();
        frames(60); /* it has landed and stands */
        Work* c = first(4, pls1c_03_main);
        ASSERT_NE(c, nullptr);
        PlayerWork* o = me();
        c->pos[0] = scr_work.right + 300.0f; /* off the screen: it runs */
        c->routine_no[2] = C_RUN;
        c->routine_no[3] = 0;
        if (w.snapback) {
            o->act = ACT_HYPER;
            o->sp_no = SP_SNAPBACK;
        }
        const f32 x = c->pos[0];
        for (int k = 0; k < 5; k++) {
            vs_sys_work.freeze = w.freeze;
            pls1c_03_main(c);
        }
        EXPECT_EQ(c->pos[0] != x, w.moves);
    }

    fight();
    Sys->phase = 128;
    Work* g = first(3, pls1c_02_main);
    ASSERT_NE(g, nullptr);
    g->routine_no[0] = 0; /* its init again, now in the test mode */
    for (Work* wk = work_top[4]; wk; wk = wk->next)
        if (wk->routine.get() == pls1c_03_main) work_free(wk);
    frames(2);
    EXPECT_EQ(live(4, pls1c_03_main), 0) << "none in the test mode";
    Sys->phase = 0;

    fight();
    EXPECT_EQ(pls1c_02_set(me()), nullptr);
    EXPECT_EQ(pls1c_03_set(me()), nullptr);
    frames(2);
    EXPECT_EQ(live(3, pls1c_02_main, me()), 1);
    EXPECT_EQ(live(4, pls1c_03_main, me()), 1);
}

// The item box: taken by the player whose first body box holds it (just inside its half
// width, not just outside it), and not while the player's shield circles; by an opposing 0x1D
// whose body box holds it; the taker's item kind becomes the box's, its picture flies off to
// the taker's side (+x for side 1).
TEST(Pl1cBox, ThePickUp)
{
    struct Row {
        const char* what;
        u8 foe; // side 1's character
        f32 dx; // the box from the taker's x, its box's half width 26.666666
        bool foe_takes, shield;
        bool taken;
    };
    const Row rows[] = {
        {"inside the half width", 0x01, 26.6f, false, false, true},
        {"just outside it", 0x01, 26.7f, false, false, false},
        {"the player's shield out", 0x01, 0.0f, false, true, false},
        {"an opposing 0x1D", 0x1D, 20.0f, true, false, true},
        {"an opposing other character", 0x01, 0.0f, true, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts f;
        f.chars[1] = w.foe;
        fight(f);
        PlayerWork* o = me();
        PlayerWork* taker = w.foe_takes ? foe() : o;
        foe()->pos[0] = o->pos[0] + 300.0f;
        local(o)->shield = w.shield;
        if (w.foe_takes) local(foe())->item = ITEM_TORNADO;
        Work* carrier = pls1c_04_set(o, ITEM_SHIELD);
        ASSERT_NE(carrier, nullptr);
        Work* box = pls1c_05_set(carrier, ITEM_SHIELD);
        ASSERT_NE(box, nullptr);
        work_free(carrier);
        local(o)->carrier = 0;
        frames(1);              /* its init */
        box->routine_no[1] = 3; /* lying */
        box->pos[0] = taker->pos[0] + w.dx;
        box->pos[1] = taker->pos[1] + 42.857143f;
        box->spd[0] = box->spd[1] = 0.0f;
        frames(1);
        EXPECT_EQ(chr_obj_ended(box) != 0, w.taken);
        if (!w.taken) continue;
        EXPECT_EQ(local(taker)->item, ITEM_SHIELD);
        Work* pic = nullptr;
        for (Work* wk = work_top[3]; wk; wk = wk->next)
            if (wk->routine.get() == pls1c_00_main && wk->param == EF_PIC + ITEM_SHIELD) pic = wk;
        ASSERT_NE(pic, nullptr);
        frames(1); /* its init, on the box */
        const f32 x0 = pic->pos[0];
        frames(20);
        EXPECT_EQ(pic->pos[0] > x0, taker->side == 1) << "toward the taker's side";
    }
}

// The entrance plays out whatever the pool holds: with no record, with the parts but not the
// head (their head missing, they end at once), and in full (the beam until the landing).
TEST(Pl1cEntrance, WithAFullPool)
{
    struct Row {
        s16 free;
        int made;                 // parts and head made
        int lived_min, lived_max; // frames a part of the beam lives
    };
    const Row rows[] = {{0, 0, 0, 0}, {8, 8, 0, 0}, {40, 9, 10, 30}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.free);
        FightOpts f;
        f.chars[0] = 0x1C;
        f.entrance = true;
        ASSERT_TRUE(fh_start(f));
        fill_pool(w.free);
        int k = 0, lived = 0, made = 0;
        for (; k < 600 && me()->routine_no[0] == 0; k++) {
            fh_frame();
            if (live(3, pls1c_01_main)) lived++;
            int n = 0;
            for (Work* wk = work_top[3]; wk; wk = wk->next) n += wk->obj_id == OBJ_PLS1C_01;
            made = std::max(made, n);
        }
        EXPECT_EQ(made, w.made);
        EXPECT_LT(k, 600) << "the entrance ended";
        EXPECT_GE(lived, w.lived_min);
        EXPECT_LE(lived, w.lived_max);
        EXPECT_EQ(live(3, pls1c_01_main), 0) << "the beam is gone";
    }
}

namespace {
// A charged shot of the player's, with its charge level, run to its flight.
Work* charged_shot(u8 level)
{
    local(me())->charge = level;
    foe()->pos[0] = me()->pos[0] + 500.0f; /* nothing in its way */
    Work* wk = shl1c_01_set(me(), 0);
    frames(1);
    return wk;
}
AttackRecord strike_rec(u8 guard)
{
    AttackRecord r{};
    r.guard = guard;
    return r;
}
} // namespace

// The charged shot's contacts: each clean hit takes one and re-arms it, the attack 49 and one
// higher but on every fourth arming (from its timer's 0xFFFF: 50, 49, 50, 50, 50, 49); a
// strike by an attack whose guard byte has 0x20 takes three, another one; at 0 or below it is
// spent, a first contact at level 0 too.
TEST(Pl1cShots, TheChargedShotsContacts)
{
    struct Row {
        const char* what;
        u8 level;
        std::vector<s32> contacts; // 1 a hit, 2 a strike, 0x20 a strike marked
        std::vector<u8> atck;      // after each re-arming
        bool spent;
    };
    const Row rows[] = {
        {"ten levels, six hits", 10, {1, 1, 1, 1, 1, 1}, {50, 49, 50, 50, 50, 49}, false},
        {"three levels, two hits", 3, {1, 1}, {50, 49}, false},
        {"three levels, three hits: spent", 3, {1, 1, 1}, {50, 49}, true},
        {"three levels, a marked strike: spent", 3, {0x20}, {}, true},
        {"three levels, a strike", 3, {2}, {50}, false},
        {"level 0, a hit: spent", 0, {1}, {}, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        fight();
        Work* wk = charged_shot(w.level);
        ASSERT_EQ(wk->atck_no, PL1C_ATCK_BUSTER);
        static AttackRecord rec;
        std::vector<u8> atck;
        for (s32 c : w.contacts) {
            if (c == 1) {
                wk->hit_flag = 0x80;
            } else {
                rec = strike_rec(c == 0x20 ? 0x20 : 0);
                wk->struck = 1;
                wk->atck_rec = reinterpret_cast<const u8*>(&rec);
            }
            wk->catch_cnt = 0;
            shl1c_01_main(wk);
            if (wk->routine_no[1] == 0) atck.push_back(wk->atck_no);
        }
        EXPECT_EQ(atck, w.atck);
        EXPECT_EQ(wk->routine_no[1] != 0, w.spent);
    }
}

// The small shot ends on its first contact or strike, with the end of its owner's character.
TEST(Pl1cShots, TheSmallShotEndsOnItsFirstContact)
{
    for (bool struck : {false, true}) {
        SCOPED_TRACE(struck);
        fight();
        foe()->pos[0] = me()->pos[0] + 500.0f;
        Work* wk = shl1c_00_set(me(), 0);
        frames(1);
        ASSERT_EQ(wk->atck_no, PL1C_ATCK_SHOT);
        (struck ? wk->struck : wk->hit_flag) = struck ? 1 : 0x80;
        shl1c_00_main(wk);
        EXPECT_EQ(wk->anim_no, PL1C_SH_HIT);
    }
}

// The heavy punches fire the small shot with a flash on their flag: standing, crouching and
// in a jump, each its own kind.
TEST(Pl1cShots, TheHeavyPunchesFire)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 kind;
    };
    const Row rows[] = {
        {"standing", {IN_HP, 0}, 0},
        {"crouching", {C_D | IN_HP, C_D}, 1},
        {"in a jump", {C_U, C_U, C_U, C_U, C_U, C_U, C_U, C_U, IN_HP, 0}, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int shot = -1, flash = -1;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = 20,
                   .each = [&](PlayerWork*, const MoveRecorder&) {
                       for (Work* wk = work_top[1]; wk; wk = wk->next)
                           if (wk->routine.get() == shl1c_00_main && shot < 0) shot = wk->param;
                       for (Work* wk = work_top[3]; wk; wk = wk->next)
                           if (wk->routine.get() == pls1c_00_main && flash < 0) flash = wk->param;
                   }};
        run_move_case(0x1C, c);
        EXPECT_EQ(shot, w.kind);
        EXPECT_EQ(flash, EF_PUNCH + w.kind);
    }
}

// The ball: kicked where it lies by a standing kick (11.666667 forward, 8.571428 up) or a
// crouching one (14.166667, 6.428571); kicked again in the air by a jump kick by its strength.
TEST(Pl1cShots, TheBallsKicks)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        f32 sx, sy;
    };
    const Row rows[] = {
        {"a standing kick", {IN_LK, 0}, 11.66667f, 8.571428f},
        {"a crouching kick", {C_D | IN_LK, C_D}, 14.16667f, 6.428571f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        fight();
        foe()->pos[0] = me()->pos[0] + 500.0f;
        Work* ball = shl1c_02_set(me());
        ASSERT_NE(ball, nullptr);
        frames(30); /* at rest */
        ASSERT_EQ(ball->routine_no[1], 2) << "it waits";
        bool kicked = false;
        for (size_t k = 0; k < 20 && !kicked; k++) {
            fh_script(0, {w.pad[std::min(k, w.pad.size() - 1)]});
            fh_frame();
            kicked = ball->routine_no[1] == 3;
        }
        ASSERT_TRUE(kicked);
        EXPECT_NEAR(ball->spd[0], w.sx, 1e-3f);
        EXPECT_NEAR(ball->spd[1], w.sy, 1e-3f);
        EXPECT_EQ(local(me())->ball_fly, 0xFF);
    }
    struct Air {
        u8 strength;
        f32 sx, sy;
    };
    for (const Air& a :
         {Air{0, 13.33333f, 0.0f}, Air{1, 11.66667f, -8.571428f}, Air{2, 11.66667f, 8.571428f}}) {
        SCOPED_TRACE(a.strength);
        fight();
        foe()->pos[0] = me()->pos[0] + 500.0f;
        Work* ball = shl1c_02_set(me());
        frames(30);
        /* Flying, on the jump kick's foot. */
        ball->routine_no[1] = 3;
        ball->timer = 0;
        ball->param2 = 0;
        ball->spd[0] = ball->spd[1] = 0.0f;
        ball->acc[0] = ball->acc[1] = 0.0f;
        chr_char_set2(me(), PL1C_SET_JUMP_K, a.strength, 1); /* its striking frame */
        me()->strength = a.strength;
        ball->pos[0] = me()->pos[0] + 75.0f;
        ball->pos[1] = me()->pos[1] + 40.0f;
        shl1c_02_main(ball);
        EXPECT_EQ(ball->param2, 1) << "one kick more";
        EXPECT_NEAR(ball->spd[0], a.sx, 1e-3f);
        EXPECT_NEAR(ball->spd[1], a.sy, 1e-3f);
    }
}

// The shield runs out after 300 frames of hold; the player's hit pauses pause the count, and
// once a throw is asked for it no longer counts.
TEST(Pl1cShots, TheShieldsHold)
{
    struct Row {
        const char* what;
        int paused; // frames of hit pause in the hold
        bool throw_asked;
        int lasts; // frames the shield flag holds, -1 past the run
    };
    const Row rows[] = {
        {"held", 0, false, 300},
        {"40 frames of hit pause", 40, false, 340},
        {"a throw asked for", 0, true, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        fight();
        foe()->pos[0] = me()->pos[0] + 500.0f;
        Work* core = shl1c_04_set(me());
        ASSERT_NE(core, nullptr);
        if (w.throw_asked) local(me())->shield_out = 0xFF;
        int lasts = -1;
        for (int k = 0; k < 420 && lasts < 0; k++) {
            if (k >= 10 && k < 10 + w.paused) me()->catch_cnt = 2;
            fh_frame();
            if (!local(me())->shield) lasts = k + 1;
        }
        EXPECT_EQ(lasts, w.lasts);
    }
}

// The pieces that follow another record hold it by its link: an afterimage whose ball's record
// was freed and taken again for something else ends, and does not follow the new record.
TEST(Pl1cShots, AnAfterimageOfAFreedRecordEnds)
{
    fight();
    foe()->pos[0] = me()->pos[0] + 500.0f;
    Work* ball = shl1c_02_set(me());
    frames(30);
    for (size_t k = 0; k < 20 && ball->routine_no[1] != 3; k++) {
        fh_script(0, {static_cast<u16>(k == 0 ? IN_LK : 0)});
        fh_frame();
    }
    ASSERT_EQ(ball->routine_no[1], 3) << "kicked";
    frames(12); /* the afterimages made */
    Work* image = nullptr;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->routine.get() == shl1c_02_main && wk->param == 1) image = wk;
    ASSERT_NE(image, nullptr);
    /* The ball's record freed and taken again, far away. */
    work_free(ball);
    std::vector<Work*> taken;
    Work* again = nullptr;
    while (!again) {
        Work* wk = work_get2(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
        if (wk == ball) again = wk;
        taken.push_back(wk);
    }
    ASSERT_EQ(again, ball);
    again->pos[0] = 9999.0f;
    for (Work* wk : taken)
        if (wk != again) work_free(wk);
    frames(1);
    EXPECT_TRUE(chr_obj_ended(image) || image->routine.get() != shl1c_02_main);
    EXPECT_NE(image->pos[0], 9999.0f);
}

// The kind 11 figure carries its rider by a pair of its table chosen by its frame marker; a
// marker past the eight pairs takes the first, counted as a look-up past the table.
TEST(Pl1cFigures, TheRidersPairPastTheTable)
{
    for (u8 marker : {3, 9}) {
        SCOPED_TRACE(marker);
        chr_past_clr();
        fight();
        Work* fig = pls1c_07_set(me(), 11);
        ASSERT_NE(fig, nullptr);
        me()->frame.flag = 1;
        frames(1);
        me()->frame.flag = 1;
        fig->frame.jump = marker;
        const u32 before = chr_past_cnt(false);
        pls1c_07_main(fig);
        static const s16 pairs[8][2] = {{3, 5}, {2, 4}, {1, 3}, {0, 2},
                                        {0, 4}, {0, 4}, {1, 5}, {2, 5}};
        const s16* pr = pairs[marker < 8 ? marker : 0];
        EXPECT_NEAR(std::fabs(me()->pos[0] - fig->pos[0]), pr[0] * KX, 1e-3f);
        EXPECT_NEAR(me()->pos[1] - fig->pos[1], pr[1] * KY, 1e-3f);
        EXPECT_EQ(chr_past_cnt(false) - before, marker < 8 ? 0u : 1u);
    }
}

// The kind 52 effect shows the frame its owner's flag names (flag & 15); a frame past its
// animation shows the first, counted past the table.
TEST(Pl1cFigures, TheEffectsFramePastItsAnimation)
{
    for (u8 flag : {2, 5}) {
        SCOPED_TRACE(flag);
        chr_past_clr();
        MoveCase c{.what = "set-up", .frames = 1, .data = [](MoveData& m) {
                       m.ef_anim(PL1C_SET_EF, PL1C_EF_T8, {MoveFrame{}, MoveFrame{}, MoveFrame{}});
                   }};
        run_move_case(0x1C, c);
        Work* ef = pls1c_00_set(me(), EF_T8);
        ASSERT_NE(ef, nullptr);
        me()->frame.flag = flag;
        pls1c_00_main(ef);
        EXPECT_EQ(chr_past_cnt(false), flag < 3 ? 0u : 1u);
    }
}
} // namespace home

namespace home {
// The tornado's core ends once its player leaves the fight or is thrown or damaged; only the
// second gives up the player's tornado byte, so no new tornado comes before the byte clears.
TEST(Pl1cTornado, TheCoreEndsWithItsPlayerAndKeepsTheByteOutOfTheFight)
{
    struct Row {
        const char* what;
        u8 rb0, rb1;
        u8 byte; // the player's tornado byte after the core's frame
    };
    const Row rows[] = {
        {"in the fight", 1, 0, 0xFF},
        {"out of the fight", 2, 0, 0xFF},
        {"thrown or damaged", 1, 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fight();
        PlayerWork* p = me();
        Work* wk = shl1c_03_set(p);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(local(p)->tornado, 0xFF);
        shl1c_03_main(wk);
        const u8 rb0 = p->routine_no[0], rb1 = p->routine_no[1];
        p->routine_no[0] = r.rb0;
        p->routine_no[1] = r.rb1;
        shl1c_03_main(wk);
        p->routine_no[0] = rb0;
        p->routine_no[1] = rb1;
        EXPECT_EQ(chr_obj_ended(wk), r.byte == 0 || r.rb0 > 1);
        EXPECT_EQ(local(p)->tornado, r.byte);
        chr_obj_end(wk);
    }
}
} // namespace home
