// Character 0x09's objects driven from their entry points on the fight harness: the ice
// fist's attack by the punch's and its three charges, the punches' shots while the fist is on,
// the hail's icicles (every third frame a generator, registered every eighth, harmless at
// Rnd 0), the ice block broken in the air and on landing with its trail converging, the ice
// beam's growth, stops and six hits, the throws' victim heights and frost, the entrance
// burst, with the pool full or short.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl09;

bool start09(std::function<void(MoveData&)> change = nullptr)
{
    FightOpts o;
    o.chars[0] = 0x09;
    o.draw = false;
    if (change)
        o.data = [change](u8 ch, PlDatOpts& d) {
            if (ch != 0x09) return;
            MoveData m = move_data_of(0x09);
            change(m);
            move_data_apply(m, &d);
        };
    return fh_start(o);
}
void leave_free(s16 n)
{
    while (work_rest_cnt > n)
        if (!work_get(nullptr, 13, 1)) break;
}
std::vector<Work*> live(u8 list, u16 obj_id, int param = -1)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (!chr_obj_ended(wk))
            if (wk->obj_id == obj_id && (param < 0 || wk->param == param)) v.push_back(wk);
    return v;
}
PlayerWork* me()
{
    return &pl_work[0];
}
// The opponent cannot be struck: no contact but the ones a test makes.
void untouchable()
{
    pl_work[1].strike_safe = 0xFF;
}
// Entry 1 of the first palette row of a fighter as the display uses it.
u16 first_colour(const PlayerWork* p)
{
    return col_work[p->pal_no].col[1];
}
// Entry 1 of special row n of a character file (the fixture's colours name their row).
u16 special_colour(u32 n)
{
    return static_cast<u16>(0x8000 | (n & 0x3FF) << 4 | 1);
}
// Holds the fighter in one frame of an animation (its timer never runs out).
void hold_anim(PlayerWork* p, u32 set, u32 no)
{
    pl_char_set(p, set, no);
    p->frame.time = 0xFF;
}
} // namespace

// The ice fist's attack by the punch's attack number; the owner takes it too. Others keep the
// fist's own (0 as made).
TEST(Pl09Fist, TheAttackByThePunchs)
{
    const std::pair<u8, u8> rows[] = {{0, 67},  {6, 67},  {1, 68},  {7, 68}, {2, 69}, {8, 69},
                                      {14, 72}, {63, 70}, {13, 71}, {3, 0},  {12, 0}, {65, 0}};
    for (const auto& [from, to] : rows) {
        SCOPED_TRACE(int(from));
        ASSERT_TRUE(start09());
        PlayerWork* p = me();
        local(p)->fist = 1;
        local(p)->charges = 3;
        hold_anim(p, PL09_SET_STAND_P, 0);
        p->frame.trigger = 1;
        p->frame.obj = 0;
        p->atck_no = from;
        Work* wk = shl09_04_set(p);
        ASSERT_NE(wk, nullptr);
        shl09_04_main(wk); /* made, at the hand: waits a frame */
        EXPECT_EQ(wk->disp_on, 1);
        const u8 before = hit_work_cnt[0];
        shl09_04_main(wk); /* no registering frame */
        EXPECT_EQ(hit_work_cnt[0], before);
        p->frame.obj = 1;
        shl09_04_main(wk);
        EXPECT_EQ(hit_work_cnt[0], before + 1) << "registers on a byte-15 frame";
        EXPECT_EQ(wk->atck_no, to);
        EXPECT_EQ(p->atck_no, to);
        p->frame.trigger = 0;
        shl09_04_main(wk);
        EXPECT_EQ(wk->disp_on, 0) << "no hand: hidden";
        EXPECT_EQ(wk->routine_no[0], 1) << "still waiting";
        pl_char_set(p, PL09_SET_STAND_P, 1);
        shl09_04_main(wk);
        EXPECT_NE(wk->routine_no[0], 1) << "another animation: ended";
    }
}

// Three punches that connect spend the three charges; the last fist fades, the power-up ends
// and the aura with it. While it is on, the heavy standing punch throws no shot and the light
// jump punch's shot cannot hit.
TEST(Pl09Fist, ThreeHitsSpendTheChargesAndTheShotsWhileOn)
{
    ASSERT_TRUE(start09());
    PlayerWork* p = me();
    local(p)->fist = 1;
    local(p)->charges = 3;
    ASSERT_NE(pls09_02_set(p), nullptr);
    for (int hit = 0; hit < 3; hit++) {
        SCOPED_TRACE(hit);
        hold_anim(p, PL09_SET_STAND_P, 0);
        p->frame.trigger = 1;
        Work* wk = shl09_04_set(p);
        ASSERT_NE(wk, nullptr);
        fh_frame();
        wk->hit_flag = 0x80; /* its contact */
        fh_frame();
        EXPECT_EQ(local(p)->charges, 2 - hit);
        EXPECT_EQ(wk->routine_no[1], hit == 2 ? 1 : 0) << "the last one fades";
        pl_stand_ret(p);
        fh_frames(20);
    }
    EXPECT_EQ(local(p)->fist, 0);
    EXPECT_TRUE(live(3, OBJ_PLS09_02).empty()) << "the aura ended with the fist";
    EXPECT_TRUE(live(1, OBJ_SHL09_04).empty());

    // The shots of the heavy standing punch and the light jump punch, with the fist on and off.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "fist on" : "fist off");
        MoveCase hp{
            .what = "heavy punch", .pad = {IN_HP, 0}, .frames = 12, .setup = [&](PlayerWork* q) {
                local(q)->fist = on;
                local(q)->charges = 3;
            }};
        const MoveRecorder r = run_move_case(0x09, hp);
        int shots = 0, fists = 0;
        for (const MoveRec& m : r.recs()) {
            shots += m.made(OBJ_SHL09_00, 1);
            fists += m.made(OBJ_SHL09_04, 1);
        }
        EXPECT_EQ(shots, on ? 0 : 1);
        EXPECT_EQ(fists, on ? 1 : 0);

        ASSERT_TRUE(start09());
        local(p)->fist = on;
        local(p)->charges = 3;
        pl_char_set(p, PL09_SET_JUMP_P, 0);
        Work* s = shl09_00_set(p, SHOT_JUMP_LP);
        ASSERT_NE(s, nullptr);
        fh_frame();
        EXPECT_EQ(s->hit_class[0], on ? 0 : 5);
        EXPECT_EQ(s->hit_class[1], on ? 0 : 0x44);
        EXPECT_EQ(s->atck_no, 63);
        EXPECT_EQ(p->atck_no, 63) << "the punch's hit is the shot's";
    }
}

// Each generator drops an icicle every third frame; an icicle registers once in eight frames
// and flies 35; at Rnd 0 it is harmless.
TEST(Pl09Hail, IciclesByTheirGeneratorsPhaseAndRnd)
{
    ASSERT_TRUE(start09());
    PlayerWork* p = me();
    p->routine_no[1] = 0;
    p->routine_no[2] = 3;
    hold_anim(p, PL09_SET_HYPER, PL09_HY_KEEP);
    ASSERT_NE(shl09_01_set(p), nullptr);
    std::vector<int> made;
    for (int f = 0; f < 12; f++) {
        const size_t before = live(1, OBJ_SHL09_01, 1).size();
        fh_frame();
        p->routine_no[1] = 0;
        p->routine_no[2] = 3;
        made.push_back(static_cast<int>(live(1, OBJ_SHL09_01, 1).size() - before));
    }
    EXPECT_EQ(made, (std::vector<int>{0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2}));
    p->routine_no[2] = 4;
    fh_frame();
    EXPECT_TRUE(live(1, OBJ_SHL09_01, 0).empty()) << "the keep phase over: the generators end";

    // One icicle, made on its own: registers when its phase wraps, ends after 35 frames.
    ASSERT_TRUE(start09());
    hold_anim(p, PL09_SET_HYPER, PL09_HY_KEEP);
    Work* gen = work_get(nullptr, 13, 1);
    Work* ice = work_get(nullptr, 1, 0);
    ASSERT_TRUE(gen && ice);
    ice->routine = shl09_01_main;
    ice->owner = p;
    ice->parent = gen;
    ice->param = 1;
    ice->obj_id = OBJ_SHL09_01;
    rnd_hi = 0x12;
    rnd_lo = 0x34;
    hit_work_cnt[0] = 0;
    shl09_01_main(ice);
    EXPECT_NE(ice->atck_no, 0);
    EXPECT_EQ(ice->hit_class[0], 0x44);
    int regs = 0, moving = 0;
    for (int f = 0; f < 40 && ice->routine_no[0] == 1; f++) {
        const u8 before = hit_work_cnt[0];
        shl09_01_main(ice);
        if (hit_work_cnt[0] != before) {
            regs++;
            EXPECT_EQ(ice->param2, 0) << "on the phase's wrap";
        }
        moving++;
    }
    EXPECT_EQ(moving, 34) << "it flies 34 frames, its first included, then ends";
    EXPECT_GE(regs, 4);
    EXPECT_LE(regs, 5);
    EXPECT_EQ(ice->anim_no, PL09_HY_ICICLE_END);

    ASSERT_TRUE(start09());
    hold_anim(p, PL09_SET_HYPER, PL09_HY_KEEP);
    ice = work_get(nullptr, 1, 0);
    ice->routine = shl09_01_main;
    ice->owner = p;
    ice->param = 1;
    rnd_hi = rnd_lo = 0; /* Rnd answers 0 */
    shl09_01_main(ice);
    EXPECT_EQ(ice->atck_no, 0) << "unarmed";
    EXPECT_EQ(ice->hit_class[0], 0);
    EXPECT_EQ(ice->hit_class[1], 0);
}

// The block hangs 20 frames with its trail converging, then falls; struck in the air it breaks
// at once into shards drifting toward the owner's back; landing it quakes, raises dust without
// vibration and breaks. With the pool short it makes fewer pieces and works the same.
TEST(Pl09Block, BreaksStruckInTheAirOrOnLanding)
{
    for (bool struck : {true, false}) {
        SCOPED_TRACE(struck ? "struck" : "landing");
        ASSERT_TRUE(start09());
        untouchable();
        PlayerWork* p = me();
        const f32 x0 = p->pos[0];
        Work* b = shl09_02_set(p, 1);
        ASSERT_NE(b, nullptr);
        fh_frame();
        std::vector<Work*> trail = live(1, OBJ_SHL09_01, 1);
        ASSERT_EQ(trail.size(), 17u);
        EXPECT_FLOAT_EQ(b->pos[0], x0 + (p->face ? 293.33333f : -293.33333f));
        std::vector<std::array<f32, 2>> from, to;
        for (Work* t : trail) {
            from.push_back({t->pos[0], t->pos[1]});
            to.push_back({b->pos[0], b->pos[1]});
        }
        EXPECT_FLOAT_EQ(trail[16]->pos[0], trail[15]->pos[0]) << "the seventeenth repeats";
        fh_frames(15);
        for (size_t k = 0; k < trail.size(); k++) {
            /* 15 steps of 1/32 of the way: nearly halfway when they end */
            EXPECT_NEAR(trail[k]->pos[0], from[k][0] + (to[k][0] - from[k][0]) * 15 / 32, 0.01f);
            EXPECT_NEAR(trail[k]->pos[1], from[k][1] + (to[k][1] - from[k][1]) * 15 / 32, 0.01f);
        }
        fh_frame();
        EXPECT_TRUE(live(1, OBJ_SHL09_01, 1).empty()) << "the trail ends after 16 frames";
        fh_frames(5);
        ASSERT_EQ(b->routine_no[1], 1) << "falling";
        EXPECT_EQ(b->be_flag, 1) << "its shadow shown";
        const int dust = work_cnt[7];
        vs_sys_work.land_flag = 0;
        scr_work.quake_no = 0;
        if (struck) {
            b->struck = 1;
            fh_frame();
        } else {
            for (int f = 0; f < 200 && b->routine_no[1] == 1; f++) fh_frame();
        }
        ASSERT_EQ(b->routine_no[1], 2) << "broken";
        std::vector<Work*> shards = live(1, OBJ_SHL09_01, 2);
        ASSERT_EQ(shards.size(), 8u);
        EXPECT_EQ(shards[0]->disp_on != shards[1]->disp_on, true) << "odd shards start hidden";
        const f32 drift = struck ? (p->face ? -6.6666665f : 6.6666665f) : 0.0f;
        const f32 sx = p->face ? 5.0f : -5.0f; /* shard 0's own x speed */
        EXPECT_FLOAT_EQ(shards[0]->spd[0], sx + drift);
        if (!struck) {
            EXPECT_EQ(scr_work.quake_no, 2);
            EXPECT_EQ(work_cnt[7] - dust, 4) << "the landing dust";
            EXPECT_EQ(vs_sys_work.land_flag, 0) << "no vibration";
            EXPECT_EQ(b->be_flag, 0) << "its shadow gone";
        } else {
            EXPECT_EQ(scr_work.quake_no, 0);
        }
        fh_frames(40);
        EXPECT_TRUE(live(1, OBJ_SHL09_02).empty());
        EXPECT_TRUE(live(1, OBJ_SHL09_01).empty());
    }
    for (s16 free_left : {0, 2, 7}) {
        SCOPED_TRACE(free_left);
        ASSERT_TRUE(start09());
        leave_free(free_left);
        Work* b = shl09_02_set(me(), 0);
        if (free_left == 0) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        fh_frame();
        EXPECT_EQ(live(1, OBJ_SHL09_01, 1).size(), static_cast<size_t>(free_left - 1));
        for (int f = 0; f < 300 && !live(1, OBJ_SHL09_02).empty(); f++) fh_frame();
        EXPECT_TRUE(live(1, OBJ_SHL09_02).empty()) << "it lands, breaks and ends";
    }
}

// The beam grows a segment a frame to eleven; the first contact stops it there, and it takes up
// to six hits; the diagonal air beam stops at the first segment at or below the floor.
TEST(Pl09Beam, GrowsStopsAtAContactOrTheFloorAndHitsSixTimes)
{
    ASSERT_TRUE(start09());
    untouchable();
    PlayerWork* p = me();
    hold_anim(p, PL09_SET_SPEC, PL09_SP_BEAM);
    Work* root = shl09_03_set(p, 0);
    ASSERT_NE(root, nullptr);
    std::vector<int> len;
    for (int f = 0; f < 13; f++) {
        fh_frame();
        p->frame.time = 0xFF;
        len.push_back(root->routine_no[2]);
    }
    EXPECT_EQ(len, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11}));
    std::vector<Work*> seg = live(1, OBJ_SHL09_03, 1);
    ASSERT_EQ(seg.size(), 11u);
    EXPECT_EQ(live(1, OBJ_SHL09_03, 2).size() + live(1, OBJ_SHL09_03, 3).size(), 2u);
    for (Work* s : seg) EXPECT_EQ(s->disp_on, 1);
    // Segment 4 makes contact, again and again: the beam stops at 4 and hits six times.
    Work* s4 = nullptr;
    for (Work* s : seg)
        if (s->param3 == 4) s4 = s;
    ASSERT_NE(s4, nullptr);
    int hits = 1;
    for (int f = 0; f < 12; f++) {
        s4->hit_flag = 0x80;
        fh_frame();
        p->frame.time = 0xFF;
        if (s4->hit_flag == 0) hits++; /* taken and armed again */
        EXPECT_EQ(root->routine_no[3], 4);
        for (Work* s : seg) EXPECT_EQ(s->disp_on, s->param3 <= 4) << int(s->param3);
    }
    EXPECT_EQ(hits, 6);
    EXPECT_EQ(root->timer2, 1);
    // The owner's end animation fades the beam; another animation ends it.
    hold_anim(p, PL09_SET_SPEC, PL09_SP_BEAM_END);
    fh_frame();
    EXPECT_EQ(root->routine_no[1], 1) << "fading";
    pl_stand_ret(p);
    fh_frames(12); /* the fading pieces play their animation out */
    EXPECT_TRUE(live(1, OBJ_SHL09_03).empty());

    // The diagonal air beam from a player on the floor: segment 3 is the first below it.
    ASSERT_TRUE(start09());
    untouchable();
    hold_anim(p, PL09_SET_SPEC, PL09_SP_JBEAM_H);
    root = shl09_03_set(p, 2);
    ASSERT_NE(root, nullptr);
    for (int f = 0; f < 12; f++) {
        fh_frame();
        p->frame.time = 0xFF;
    }
    u8 first_below = 0;
    seg = live(1, OBJ_SHL09_03, 1);
    for (u8 n = 11; n >= 1; n--)
        for (Work* s : seg)
            if (s->param3 == n && s->pos[1] <= p->floor_y) first_below = n;
    ASSERT_EQ(first_below, 3);
    EXPECT_EQ(root->routine_no[3], first_below);
    for (Work* s : seg) EXPECT_EQ(s->disp_on, s->param3 <= first_below) << int(s->param3);

    // A short pool: fewer segments, the beam still grows and ends.
    for (s16 free_left : {2, 7}) {
        SCOPED_TRACE(free_left);
        ASSERT_TRUE(start09());
        hold_anim(p, PL09_SET_SPEC, PL09_SP_BEAM + 1);
        leave_free(free_left);
        root = shl09_03_set(p, 1);
        ASSERT_NE(root, nullptr);
        fh_frames(12);
        EXPECT_EQ(live(1, OBJ_SHL09_03).size(), static_cast<size_t>(free_left));
        pl_stand_ret(p);
        fh_frames(3);
        EXPECT_TRUE(live(1, OBJ_SHL09_03).empty());
    }
}

// The punch and kick throws set the victim's height by its character and release it their own
// ways; the punch and air throws freeze the victim's palette while it is held, with ten sparks
// on it, and give its own colours back once it is free; an element status ends the frost and
// its sparks at once.
TEST(Pl09Throws, VictimHeightsAndTheFrost)
{
    struct Row {
        u8 victim;
        f32 p_y, k_y; /* < 0: unchanged */
    };
    const Row rows[] = {
        {0x3A, 122.14285f, 122.14285f},
        {0x1C, 25.714285f, 30.0f},
        {0x1D, 55.714283f, 66.428566f},
        {0x16, 30.0f, 30.0f},
        {0x39, -1, 45.0f},
        {0x07, -1, 45.0f},
        {0x00, -1, -1},
    };
    for (const Row& w : rows)
        for (u8 kind : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << std::hex << int(w.victim) << " kind " << int(kind));
            ASSERT_TRUE(start09());
            PlayerWork* t = me();
            PlayerWork* v = &pl_work[1];
            v->char_bit = w.victim < 32 ? 1u << w.victim : 0;
            v->char_bit2 = w.victim >= 32 ? 1u << (w.victim - 32) : 0;
            v->pos[1] = 7.0f;
            t->throw_attr = kind;
            pl_catch_set(t, v);
            const f32 want = kind == 0 ? w.p_y : w.k_y;
            EXPECT_FLOAT_EQ(v->pos[1], want < 0 ? 7.0f : want);
            // The release: the punch throw's own (4, the victim facing away), the kick's 1.
            for (int f = 0; f < 60 && !v->throw_kind; f++) fh_frame();
            EXPECT_EQ(v->throw_kind, kind == 0 ? 4 : 1);
            EXPECT_EQ(v->atck_no, kind == 0 ? PL09_ATCK_THROW_P : PL09_ATCK_THROW_K);
            EXPECT_EQ(v->face, kind == 0 ? t->face ^ 1 : t->face);
        }

    for (bool element : {false, true}) {
        SCOPED_TRACE(element ? "an element status" : "held");
        ASSERT_TRUE(start09());
        PlayerWork* t = me();
        PlayerWork* v = &pl_work[1];
        t->throw_attr = 0;
        const u16 own = first_colour(v);
        pl_catch_set(t, v);
        ASSERT_EQ(live(3, OBJ_PLS09_05, 0).size(), 1u);
        fh_frames(12);
        EXPECT_EQ(live(3, OBJ_PLS09_05).size(), 11u) << "the tint and ten sparks";
        if (element) {
            v->elem_now = 1;
            fh_frame();
            EXPECT_TRUE(live(3, OBJ_PLS09_05).empty());
            continue;
        }
        EXPECT_EQ(v->routine_no[1], 2) << "held";
        // While held the victim shows the frozen palette (kind 7: special rows 3 and 5 by
        // turns), then its own colours again.
        const u16 frost[2] = {special_colour(3 * v->pal_rows), special_colour(5 * v->pal_rows)};
        int frozen = 0, other = 0;
        for (int f = 0; f < 200 && !live(3, OBJ_PLS09_05, 0).empty(); f++) {
            fh_frame();
            if (live(3, OBJ_PLS09_05, 0).empty()) break;
            const u16 c = first_colour(v);
            (c == frost[0] || c == frost[1] ? frozen : other)++;
        }
        EXPECT_TRUE(live(3, OBJ_PLS09_05, 0).empty()) << "the tint ends with the hold";
        EXPECT_GT(frozen, 10);
        EXPECT_EQ(other, 0) << "frozen on every frame of the hold";
        EXPECT_EQ(first_colour(v), own) << "its own colours once free";
        fh_frames(10);
        EXPECT_TRUE(live(3, OBJ_PLS09_05).empty()) << "the sparks fade";
        EXPECT_EQ(first_colour(v), own);
    }
}

// The entrance burst: nine pieces wait 32 frames, then each bursts six times, each burst 19
// design units lower; piece 0 calls out at each burst.
TEST(Pl09Appear, TheBurstBurstsSixTimesEachLower)
{
    ASSERT_TRUE(start09());
    PlayerWork* p = me();
    const std::vector<Work*> earlier = live(3, OBJ_PLS09_00); /* the round's own entrance */
    ASSERT_NE(pls09_00_set(p), nullptr);
    std::vector<Work*> pieces = live(3, OBJ_PLS09_00);
    ASSERT_EQ(pieces.size(), earlier.size() + 9);
    Work* p0 = nullptr;
    for (Work* wk : pieces)
        if (wk->param == 0 && std::find(earlier.begin(), earlier.end(), wk) == earlier.end())
            p0 = wk;
    ASSERT_NE(p0, nullptr);
    std::vector<f32> heights;
    std::vector<int> calls; /* voice requests at each burst */
    int first = -1, stray = 0;
    for (int f = 0; f < 400 && !live(3, OBJ_PLS09_00).empty(); f++) {
        const u8 was = p0->routine_no[0];
        move_sound_log().clear();
        fh_frame();
        /* the request of voice 10 in character 0x09's pack, for side 0 */
        const int voice = static_cast<int>(
            std::count(move_sound_log().begin(), move_sound_log().end(), 0x000A09A9u));
        if (was == 0 && p0->routine_no[0] == 1) {
            if (first < 0) first = f;
            heights.push_back((p0->pos[1] - p->pos[1]) / 2.142857f);
            calls.push_back(voice);
        } else {
            stray += voice;
        }
    }
    EXPECT_EQ(first, 31) << "the first burst after 32 frames";
    ASSERT_EQ(heights.size(), 6u);
    EXPECT_EQ(calls, std::vector<int>(6, 1)) << "voice 10 once at each burst";
    EXPECT_EQ(stray, 0) << "and at no other frame";
    for (size_t k = 0; k < heights.size(); k++) EXPECT_NEAR(heights[k], 118.0f - 19.0f * k, 0.01f);
    EXPECT_TRUE(live(3, OBJ_PLS09_00).empty());
    EXPECT_EQ(pls09_01_set(p, 4), nullptr) << "no footstep variant 4";
    EXPECT_EQ(pls09_01_set(p, -1), nullptr);
}
} // namespace home
