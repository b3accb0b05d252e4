// Hit detection on two toolkit fighters: box overlaps, the deepest body box, the registry's
// limit, the class exclusions, the parry, and box and attack numbers past their tables.
#include "game/am_load.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace home {
namespace {

class Hit : public ::testing::Test {
  protected:
    PlayerWork* a = nullptr; // side 0 attacker
    PlayerWork* t = nullptr; // side 1 target
    HitBoxSet* as = nullptr;
    HitBoxSet* ts = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        a = &pl_work[0];
        t = &pl_work[1];
        for (PlayerWork* p : {a, t}) {
            p->pos[0] = p->pos[1] = 0;
            p->scale[0] = p->scale[1] = 1.0f;
            p->facing = 0;
            p->hit_flag = p->struck = 0;
            p->hit_class[0] = p->hit_class[1] = 0x80;
            p->atck_no = 3;
        }
        // The first two hit-box sets of each fighter's own table, written in place.
        as = reinterpret_cast<HitBoxSet*>(a->hit_tbl.get());
        ts = reinterpret_cast<HitBoxSet*>(t->hit_tbl.get());
        std::memset(as, 0, sizeof *as);
        std::memset(ts, 0, sizeof *ts);
        a->hit_ptr = reinterpret_cast<u8*>(as);
        t->hit_ptr = reinterpret_cast<u8*>(ts);
        // The checks here run one after another: no attack record may leave the fighter
        // hit unhittable (a safe time) for the next one.
        for (PlayerWork* p : {a, t}) {
            auto* r = reinterpret_cast<AttackRecord*>(p->atck_tbl.get());
            const u32 n = (data_block(p->atck_tbl.addr()).end - p->atck_tbl.addr()) / sizeof *r;
            for (u32 i = 0; i < n; i++) r[i].safe_time = 0;
        }
        hit_work_init();
        data_fault_reset();
    }
    static void box(PlayerWork* p, u32 no, s16 x, s16 hw, s16 y, s16 hh)
    {
        reinterpret_cast<HitBox*>(p->box_tbl.get())[no] = {x, hw, y, hh};
    }
    // Both registered, one frame's check.
    void run()
    {
        hit_work_set(a);
        hit_work_set(t);
        hit_ck0();
    }
    static u32 boxes_in_table(PlayerWork* p)
    {
        const DataBlock b = data_block(p->box_tbl.addr());
        return (b.end - p->box_tbl.addr()) / 8;
    }
};

TEST_F(Hit, AttackBoxesHitOnlyOnStrictOverlapAndGrabBoxesOnTouch)
{
    as->atck1 = 10;
    ts->body[0] = 20;
    box(a, 10, 0, 6, 0, 6);
    const f32 hw = 6 * 1.6666666f; // a half width in screen units
    struct Case {
        f32 dist; // between the centres, screen units
        bool hit, touch;
    };
    for (const Case& c : {Case{hw + hw - 0.5f, true, true}, Case{hw + hw, false, true},
                          Case{hw + hw + 0.5f, false, false}}) {
        box(t, 20, 0, 6, 0, 6);
        t->pos[0] = c.dist;
        a->hit_flag = t->struck = 0;
        run();
        EXPECT_EQ(t->struck != 0, c.hit) << c.dist;
        EXPECT_EQ(box_ck(a, t, 10, 20) != 0, c.touch) << c.dist;
    }
    // A body box of no height is never hit, a grab box of no width never grabs.
    t->pos[0] = 0;
    box(t, 20, 0, 6, 0, 0);
    a->hit_flag = t->struck = 0;
    run();
    EXPECT_EQ(t->struck, 0);
    EXPECT_EQ(box_ck(a, t, 10, 20), 0);
}

TEST_F(Hit, TheDeepestBodyBoxIsHitAndAnEarlierSlotWinsATie)
{
    as->atck1 = 10;
    box(a, 10, 0, 10, 0, 10);
    struct Case {
        s16 y[4]; // body box y offsets (half heights 10): depth falls with the offset
        u8 slot;
    };
    for (const Case& c : {Case{{15, 5, 12, 18}, 2}, Case{{5, 5, 12, 0}, 4}, Case{{8, 5, 5, 15}, 2},
                          Case{{3, 3, 3, 3}, 1}}) {
        for (s32 i = 0; i < 4; i++) {
            ts->body[i] = (s16)(20 + i);
            box(t, 20 + i, 0, 10, c.y[i], 10);
        }
        a->hit_flag = t->struck = 0;
        run();
        EXPECT_EQ(t->struck, c.slot);
        EXPECT_EQ(hit_w(t)->body_box, 20 + c.slot - 1);
        EXPECT_EQ(hit_w(t)->dm_wk.get(), static_cast<Work*>(a));
        EXPECT_EQ(hit_w(a)->hit_wk.get(), static_cast<Work*>(t));
        EXPECT_EQ(a->hit_flag & 0x80, 0x80);
    }
}

TEST_F(Hit, AttackBoxTwoIsTriedOnlyWhenBoxOneMisses)
{
    as->atck1 = 10;
    as->atck2 = 11;
    ts->body[0] = 20;
    box(t, 20, 0, 5, 0, 5);
    box(a, 10, 100, 5, 0, 5); // far away
    box(a, 11, 0, 5, 0, 5);
    run();
    EXPECT_EQ(t->struck, 1);
    EXPECT_EQ(hit_w(a)->atck_box, 11);
    // Box 2 with bit 15 set is a grab box, not an attack.
    as->atck2 = (s16)(0x8000 | 11);
    a->hit_flag = t->struck = 0;
    run();
    EXPECT_EQ(t->struck, 0);
    // Box 1 is its low 13 bits whatever the top ones hold: with bit 15 it still hits.
    as->atck2 = 0;
    as->atck1 = (s16)(0x8000 | 11);
    a->hit_flag = t->struck = 0;
    run();
    EXPECT_EQ(t->struck, 1);
    EXPECT_EQ(hit_w(a)->atck_box, 11);
}

TEST_F(Hit, TheClassTableExcludesPairs)
{
    as->atck1 = 10;
    ts->body[0] = 20;
    box(a, 10, 0, 5, 0, 5);
    box(t, 20, 0, 5, 0, 5);
    static const u8 ng[4][4] = {{0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 1, 1}};
    for (u8 ac = 0; ac < 4; ac++)
        for (u8 bc = 0; bc < 4; bc++) {
            a->hit_class[0] = (u8)(0x80 | ac << 1);
            t->hit_class[1] = (u8)(0x80 | bc << 1);
            a->hit_flag = t->struck = 0;
            run();
            EXPECT_EQ(t->struck == 0, ng[ac][bc] != 0) << int(ac) << " " << int(bc);
            if (t->struck) {
                EXPECT_EQ(a->hit_flag & 0x06, bc << 1);
            }
        }
    // Class 0 takes no part; an attacker that already hit is skipped.
    a->hit_class[0] = 0;
    a->hit_flag = t->struck = 0;
    run();
    EXPECT_EQ(t->struck, 0);
    a->hit_class[0] = 0x80;
    a->hit_flag = 0x01;
    run();
    EXPECT_EQ(t->struck, 0);
}

TEST_F(Hit, ATargetIsHitOnceAFrameAndAnAttackerHitsSeveralTargets)
{
    as->atck1 = 10;
    ts->body[0] = 20;
    box(a, 10, 0, 50, 0, 5);
    box(t, 20, 0, 5, 0, 5);
    PlayerWork* t2 = &pl_work[3];
    t2->pos[0] = 30;
    t2->pos[1] = 0;
    t2->scale[0] = t2->scale[1] = 1.0f;
    t2->facing = 0;
    t2->hit_class[1] = 0x80;
    t2->hit_ptr = reinterpret_cast<u8*>(ts);
    t2->box_tbl = t->box_tbl;
    PlayerWork* a2 = &pl_work[2];
    *static_cast<Work*>(a2) = *static_cast<Work*>(a);
    a2->hit_flag = 0;
    hit_work_set(a);
    hit_work_set(a2); // registered last: checked first
    hit_work_set(t);
    hit_work_set(t2);
    hit_ck0();
    EXPECT_EQ(t->struck, 1);
    EXPECT_EQ(t2->struck, 1);
    EXPECT_EQ(hit_w(t)->dm_wk.get(), static_cast<Work*>(a2));
    EXPECT_EQ(hit_w(t2)->dm_wk.get(), static_cast<Work*>(a2));
    // Targets are taken from the last registered: the first one is its last hit.
    EXPECT_EQ(hit_w(a2)->hit_wk.get(), static_cast<Work*>(t));
    EXPECT_EQ(a->hit_flag, 0); // found no target left
}

TEST_F(Hit, TheRegistryHolds94WorksASideAndKeepsTheLastFramesCounts)
{
    for (s32 i = 0; i < 95; i++) {
        work_buff[i].side = 0;
        work_buff[i].struck = 5;
        hit_work_set(&work_buff[i]);
    }
    EXPECT_EQ(hit_work_cnt[0], 94);
    EXPECT_EQ(work_buff[93].struck, 0);
    EXPECT_EQ(work_buff[94].struck, 5); // the 95th is ignored
    hit_work_set(t);
    hit_work_next();
    EXPECT_EQ(hit_work_cnt[0], 0);
    EXPECT_EQ(hit_work_cnt[1], 0);
    EXPECT_EQ(hit_work_cnt[2], 94);
    EXPECT_EQ(hit_work_cnt[3], 1);
    // Nothing is registered during a super-move freeze.
    vs_sys_work.freeze = 1;
    hit_work_set(t);
    EXPECT_EQ(hit_work_cnt[1], 0);
    vs_sys_work.freeze = 0;
}

TEST_F(Hit, AnAttackRecordIsTakenAndTheFighterHitIsHandedOver)
{
    as->atck1 = 10;
    ts->body[0] = 20;
    box(a, 10, 0, 5, 0, 5);
    box(t, 20, 0, 5, 0, 5);
    a->atck_no = 0x80 | 5; // bit 7 is not part of the index
    auto* rec = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
    rec->hit_stop = 9;
    a->face = 1;
    t->face = 0;
    a->hit_class[0] = t->hit_class[1] = 0x02; // bit 7 clear: the record is taken at once
    run();
    EXPECT_EQ(a->atck_rec.get(), reinterpret_cast<const u8*>(rec));
    EXPECT_EQ(t->atck_rec.get(), reinterpret_cast<const u8*>(rec));
    EXPECT_EQ(a->catch_cnt, 9);
    EXPECT_EQ(t->catch_cnt, 9);
    EXPECT_EQ(hit_w(t)->dm_atck_no, 0x85);
    EXPECT_EQ(t->at_pl.get(), a);
    EXPECT_EQ(hit_w(t)->face_at, 1);
    EXPECT_EQ(hit_w(t)->face_own, 0);
    // An attack class with 0x20 only marks the fighter.
    a->hit_class[0] = 0x22;
    a->hit_flag = t->struck = 0;
    run();
    EXPECT_EQ(t->struck, 0x41);
    // Before the fight no fighter hit is handed over.
    a->hit_class[0] = 0x02;
    a->hit_flag = t->struck = 0;
    t->at_pl = nullptr;
    hit_w(t)->dm_atck_no = 0;
    vs_sys_work.state = 3;
    run();
    vs_sys_work.state = 4;
    EXPECT_EQ(t->struck, 1);
    EXPECT_EQ(t->at_pl.get(), nullptr);
}

// Two pool works, each owned by a fighter: the class bits say which of them take the attack
// record and which owners hear of the hit.
TEST_F(Hit, TheClassBitsSayWhoTakesTheRecordAndWhoHearsOfIt)
{
    auto* rec = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 6;
    rec->hit_stop = 7;
    rec->safe_time = 0;
    struct Case {
        u8 at_class, body_class;
        bool at_takes, t_takes, at_owner, t_owner;
    };
    for (const Case& c : {
             Case{0x02, 0x02, true, true, false, false},
             Case{0x82, 0x02, false, true, false, false},
             Case{0x02, 0x82, true, false, false, false},
             Case{0x03, 0x03, true, true, true, true},
             Case{0x83, 0x83, false, false, false, false},
         }) {
        SCOPED_TRACE(int(c.at_class));
        SCOPED_TRACE(int(c.body_class));
        Work* x = &work_buff[40]; // side 0, owned by a
        Work* y = &work_buff[41]; // side 1, owned by t
        for (Work* w : {x, y}) {
            PlayerWork* own = w == x ? a : t;
            w->pos[0] = w->pos[1] = 0;
            w->scale[0] = w->scale[1] = 1.0f;
            w->facing = 0;
            w->side = own->side;
            w->pl_slot = own->slot;
            w->hit_tbl = own->hit_tbl;
            w->box_tbl = own->box_tbl;
            w->atck_tbl = own->atck_tbl;
            w->hit_flag = w->struck = 0;
            w->atck_rec = nullptr;
            w->catch_cnt = 0;
        }
        x->hit_ptr = reinterpret_cast<u8*>(as);
        y->hit_ptr = reinterpret_cast<u8*>(ts);
        as->atck1 = 10;
        ts->body[0] = 20;
        box(a, 10, 0, 5, 0, 5);
        box(t, 20, 0, 5, 0, 5);
        x->atck_no = 6;
        x->hit_class[0] = c.at_class;
        x->hit_class[1] = 0;
        y->hit_class[0] = 0;
        y->hit_class[1] = c.body_class;
        a->hit_flag = t->struck = 0;
        hit_w(a)->hit_wk = nullptr;
        hit_w(t)->dm_wk = nullptr;
        hit_work_set(x);
        hit_work_set(y);
        vs_sys_work.state = 3; // no hand-over to the damage code
        hit_ck0();
        vs_sys_work.state = 4;
        ASSERT_EQ(y->struck, 1);
        EXPECT_EQ(x->atck_rec.get() != nullptr, c.at_takes);
        EXPECT_EQ(x->catch_cnt, c.at_takes ? 7 : 0);
        EXPECT_EQ(y->atck_rec.get() != nullptr, c.t_takes);
        EXPECT_EQ(hit_w(y)->dm_atck_no, c.t_takes ? 6 : 0);
        EXPECT_EQ(a->hit_flag == x->hit_flag, c.at_owner);
        EXPECT_EQ(hit_w(a)->hit_wk.get() == y, c.at_owner);
        EXPECT_EQ(t->struck == 1, c.t_owner);
        EXPECT_EQ(hit_w(t)->dm_wk.get() == x, c.t_owner);
        hit_w(y)->dm_atck_no = 0;
    }
}

// Side 0's attackers are checked before side 1's: of two works trading hits, each ends with
// the record of side 1's attack, the one taken last.
TEST_F(Hit, SideZeroAttacksFirst)
{
    as->atck1 = ts->atck1 = 10;
    as->body[0] = ts->body[0] = 20;
    box(a, 10, 0, 5, 0, 5);
    box(t, 10, 0, 5, 0, 5);
    box(a, 20, 0, 5, 0, 5);
    box(t, 20, 0, 5, 0, 5);
    Work* x = &work_buff[40];
    Work* y = &work_buff[41];
    for (Work* w : {x, y}) {
        PlayerWork* own = w == x ? a : t;
        w->pos[0] = w->pos[1] = 0;
        w->scale[0] = w->scale[1] = 1.0f;
        w->facing = 0;
        w->side = own->side;
        w->pl_slot = own->slot;
        w->hit_ptr = own->hit_ptr;
        w->box_tbl = own->box_tbl;
        w->atck_tbl = own->atck_tbl;
        w->hit_flag = w->struck = 0;
        w->hit_class[0] = w->hit_class[1] = 0x02;
        w->atck_no = 6;
    }
    hit_work_set(x);
    hit_work_set(y);
    hit_ck0();
    ASSERT_EQ(x->struck, 1);
    ASSERT_EQ(y->struck, 1);
    const u8* ry = t->atck_tbl.get() + 6 * sizeof(AttackRecord);
    EXPECT_EQ(x->atck_rec.get(), ry);
    EXPECT_EQ(y->atck_rec.get(), ry);
}

TEST_F(Hit, NumbersPastTheirTablesAreRefused)
{
    as->atck1 = 10;
    box(a, 10, 0, 5, 0, 5);
    const u32 past = boxes_in_table(t);
    ASSERT_LT(past, 0x2000u);
    ts->body[0] = (s16)past;
    run();
    EXPECT_EQ(t->struck, 0);
    EXPECT_EQ(hit_box_get(t, past), nullptr);
    EXPECT_NE(hit_box_get(t, past - 1), nullptr);
    EXPECT_EQ(box_ck(a, t, 10, past), 0);
    // The attack table: the 128 records end where the next block starts; a table cut short
    // (the block after it starts early) refuses the records past its end.
    const DataBlock b = data_block(a->atck_tbl.addr());
    const u32 recs = (b.end - a->atck_tbl.addr()) / sizeof(AttackRecord);
    if (recs < 128) {
        EXPECT_EQ(hit_atck_get(a, recs), nullptr);
    }
    EXPECT_NE(hit_atck_get(a, 0), nullptr);
    const u32 saved = a->atck_tbl.addr();
    a->atck_tbl = CADDR(u8, b.end - sizeof(AttackRecord));
    EXPECT_NE(hit_atck_get(a, 0), nullptr);
    EXPECT_EQ(hit_atck_get(a, 1), nullptr);
    EXPECT_EQ(hit_atck_get(a, 0x81), nullptr);
    // A refused record: the hit is found, no record is taken.
    ts->body[0] = 20;
    box(t, 20, 0, 5, 0, 5);
    a->atck_no = 1;
    a->hit_class[0] = t->hit_class[1] = 0x02;
    a->atck_rec = nullptr;
    a->catch_cnt = 0;
    run();
    EXPECT_EQ(t->struck, 1);
    EXPECT_EQ(a->atck_rec.get(), nullptr);
    EXPECT_EQ(a->catch_cnt, 0);
    a->atck_tbl = CADDR(u8, saved);
}

TEST_F(Hit, AParryStopsBothAndEndsItself)
{
    hit_w(t)->flag2 = HIT_FLAG2_PARRY;
    ts->atck2 = (s16)(0x8000 | 30); // not positive: the parry box
    box(t, 30, 0, 5, 0, 5);
    as->atck1 = 10;
    box(a, 10, 0, 5, 0, 5);
    t->pos[0] = 5;
    vs_sys_work.freeze = 1; // the parry is checked even during a freeze
    hit_ck0();
    vs_sys_work.freeze = 0;
    EXPECT_EQ(t->catch_cnt, 10);
    EXPECT_EQ(a->catch_cnt, 11);
    EXPECT_EQ(t->hit_class[1], 0);
    EXPECT_EQ(t->strike_safe, 8);
    EXPECT_EQ(hit_w(t)->flag2, 0);
    EXPECT_EQ(hit_w(t)->body_box, 30);
    EXPECT_EQ(hit_w(a)->atck_box, 10);
    // Without the parry bit nothing happens.
    t->catch_cnt = a->catch_cnt = 0;
    hit_ck0();
    EXPECT_EQ(t->catch_cnt, 0);

    // Attack box 2 is tried when box 1 misses, and the box tested last is recorded; a
    // positive second word is no parry box, and an inactive attacker is not parried.
    struct Case {
        s16 word;   // the parrier's second word
        u8 be_flag; // the attacker's
        bool parried;
    };
    as->atck2 = 11;
    box(a, 10, 100, 5, 0, 5); // box 1 far away
    box(a, 11, 0, 5, 0, 5);
    for (const Case& c : {Case{(s16)(0x8000 | 30), 1, true}, Case{30, 1, false},
                          Case{(s16)(0x8000 | 30), 0, false}}) {
        ts->atck2 = c.word;
        a->be_flag = c.be_flag;
        hit_w(t)->flag2 = HIT_FLAG2_PARRY;
        hit_w(a)->atck_box = 0;
        t->catch_cnt = a->catch_cnt = 0;
        hit_ck0();
        EXPECT_EQ(t->catch_cnt == 10, c.parried) << c.word << " " << int(c.be_flag);
        if (c.parried) {
            EXPECT_EQ(hit_w(a)->atck_box, 11);
        }
    }
    a->be_flag = 1;
}

TEST_F(Hit, GrabsFollowTheStanceRules)
{
    as->atck2 = (s16)(0x8000 | 10);
    ts->catch1 = 20;
    box(a, 10, 0, 5, 0, 5);
    box(t, 20, 0, 5, 0, 5);
    a->opp = t;
    const f32 touch = 10 * 1.6666666f;
    struct Case {
        u8 thrower, victim; // postures: 0 standing, 1 crouching, 2 airborne, 3 lying
        f32 vy;             // the victim's height over its floor
        u8 mode, act;       // the victim's fight mode and action
        bool grab, grab2;   // pl_catch_ck, pl_catch_ck2
    };
    for (const Case& c : {
             Case{0, 0, 0, 0, 0, true, true},
             Case{0, 1, 0, 0, 0, true, true},
             Case{0, 0, 40, 0, 0, false, true}, // above the floor band
             Case{0, 2, 0, 0, 0, false, true},  // a ground thrower, an airborne victim
             Case{2, 2, 0, 0, 0, true, true},
             Case{2, 0, 0, 0, 0, false, true},
             Case{0, 3, 0, 0, 0, false, true},          // lying
             Case{0, 0, 0, 2, 0, false, false},         // being thrown
             Case{0, 0, 0, 3, 0, false, false},         // in damage
             Case{0, 0, 0, 0, ACT_GUARD, false, false}, // guarding
             Case{2, 2, 0, 0, ACT_AIR_GUARD, false, false},
         }) {
        a->posture = c.thrower;
        t->posture = c.victim;
        t->floor_y = -c.vy; // the boxes stay level, the floor moves
        t->pos[1] = 0;
        t->pos[0] = touch; // edges touching grab
        t->routine_no[1] = c.mode;
        t->act = c.act;
        EXPECT_EQ(pl_catch_ck(a) == t, c.grab) << int(c.thrower) << int(c.victim) << c.vy;
        EXPECT_EQ(pl_catch_ck2(a) == t, c.grab2) << int(c.thrower) << int(c.victim) << c.vy;
    }
    // No grab box, throws barred by the round, a victim that may not be hit.
    a->posture = t->posture = 0;
    t->floor_y = 0;
    t->routine_no[1] = t->act = 0;
    ASSERT_EQ(pl_catch_ck(a), t);
    as->atck2 = 10;
    EXPECT_EQ(pl_catch_ck(a), nullptr);
    as->atck2 = (s16)(0x8000 | 10);
    vs_sys_work.ctrl |= 0x08;
    EXPECT_EQ(pl_catch_ck(a), nullptr);
    vs_sys_work.ctrl &= ~0x08;
    t->hit_class[1] = 0;
    EXPECT_EQ(pl_catch_ck(a), nullptr);
    t->hit_class[1] = 0x80;
    t->pos[0] = touch + 0.5f;
    EXPECT_EQ(pl_catch_ck(a), nullptr);
    t->pos[0] = touch;

    // What the grab asks of the round, the thrower and its victim, one at a time.
    struct Spoil {
        const char* what;
        void (*set)(PlayerWork* a, PlayerWork* t, HitBoxSet* ts);
        bool grab;
    };
    const Spoil spoils[] = {
        {"as set", [](PlayerWork*, PlayerWork*, HitBoxSet*) {}, true},
        {"a floor band of 15 design units",
         [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->floor_y = -32.0f; }, true},
        {"above the band", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->floor_y = -32.2f; },
         false},
        {"no vitality", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->vital = 0; }, false},
        {"a form of the final boss",
         [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->char_bit = 1u << 0x19; }, false},
        {"rising", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->recover_time = 1; }, false},
        {"changing places", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->change = 1; }, false},
        {"a partner", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->team_pos = 1; }, false},
        {"juggled once", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->juggle = 1; }, true},
        {"juggled twice", [](PlayerWork*, PlayerWork* t, HitBoxSet*) { t->juggle = 2; }, false},
        {"the thrower's lock", [](PlayerWork* a, PlayerWork*, HitBoxSet*) { a->catch_lock = 5; },
         false},
        {"outside the fight", [](PlayerWork*, PlayerWork*, HitBoxSet*) { vs_sys_work.state = 3; },
         false},
        {"throwable box 2",
         [](PlayerWork*, PlayerWork*, HitBoxSet* ts) {
             ts->catch1 = 0;
             ts->catch2 = 20;
         },
         true},
        {"throwable box 2 not positive",
         [](PlayerWork*, PlayerWork*, HitBoxSet* ts) {
             ts->catch1 = 0;
             ts->catch2 = (s16)(0x8000 | 20);
         },
         false},
    };
    const PlayerWork sa = *a, st = *t;
    const HitBoxSet sts = *ts;
    const u8 state = vs_sys_work.state;
    ASSERT_EQ(state, 4);
    for (const Spoil& c : spoils) {
        c.set(a, t, ts);
        EXPECT_EQ(pl_catch_ck(a) == t, c.grab) << c.what;
        *a = sa;
        *t = st;
        *ts = sts;
        vs_sys_work.state = state;
    }
}

TEST_F(Hit, ThrowPositionsPastTheVictimsEntriesAreRefused)
{
    const DataBlock b = data_block(a->throw_tbl.addr());
    const u32 victims = (b.end - a->throw_tbl.addr()) / 1024;
    ASSERT_GE(victims, 1u);
    const u8* base = a->throw_tbl.get();
    EXPECT_EQ(reinterpret_cast<const u8*>(catch_pos_get(a, 0, 127)), base + 127 * 8);
    EXPECT_EQ(reinterpret_cast<const u8*>(catch_pos_get(a, 1, 3)), base + 1024 + 3 * 8);
    for (u32 no : {128u, 200u, 255u}) EXPECT_EQ(catch_pos_get(a, 0, no), nullptr) << no;
    EXPECT_NE(catch_pos_get(a, victims - 1, 127), nullptr);
    EXPECT_EQ(catch_pos_get(a, victims, 0), nullptr);
}

} // namespace
} // namespace home

namespace home {
namespace {

// A throw: fighter 0 throws fighter 1 by entry `no` of its table for fighter 1's character.
class Throw : public Hit {
  protected:
    CatchPos* entry(u8 no)
    {
        a->frame.hold[0] = static_cast<s8>(no);
        return reinterpret_cast<CatchPos*>(a->throw_tbl.get() + 1024 * t->kind) + no;
    }
};

TEST_F(Throw, TheVictimIsPlacedPosedAndOrderedByTheEntry)
{
    struct Case {
        s16 facing;   // the thrower's mirror
        CatchPos e;   // x, y, pose, flip, order, rot
        f32 vx, vy;   // the victim's position against the thrower's
        s16 v_facing; // the victim's mirror
        s32 rot;      // its rotation (the thrower's is 0x300)
        bool front;   // drawn in front of the thrower
    };
    const f32 X = 1.6666666f, Y = 2.142857f;
    for (const Case& c : {
             Case{0, {30, 10, 2, 0, 0, 0}, 30 * X, 10 * Y, 0, 0x300, false},
             Case{1, {30, 10, 2, 0, 1, 0}, -30 * X, 10 * Y, 1, 0x300, true},
             Case{0, {-12, -4, 3, 1, -1, 0x40}, -12 * X, -4 * Y, 1, 0x4300, false},
             Case{1, {5, 0, 3, 1, 5, 0xFF}, -5 * X, 0, 0, 0x0200, true}, // the angle wraps
         }) {
        *entry(7) = c.e;
        a->facing = c.facing;
        a->rot[2] = 0x300;
        a->pos[0] = 100;
        a->pos[1] = 20;
        a->prio_bucket = 5;
        t->prio_bucket = c.front ? 4 : 6; // on the wrong side of the thrower first
        t->caught_pose = 0xFF;
        catch_pos_set(a, t);
        EXPECT_FLOAT_EQ(t->pos[0] - a->pos[0], c.vx) << "the offset holds, edge or not";
        EXPECT_FLOAT_EQ(t->pos[1], 20 + c.vy);
        EXPECT_EQ(t->facing, c.v_facing);
        EXPECT_EQ(t->rot[2], c.rot);
        EXPECT_EQ(t->prio_bucket > a->prio_bucket, c.front);
        EXPECT_EQ(t->anim_set, 16);
        EXPECT_EQ(t->anim_no, c.e.pose);
        EXPECT_EQ(t->caught_pose, c.e.pose);
    }
    // The same pose again does not restart the animation.
    *entry(7) = {0, 0, 3, 0, 0, 0};
    pl_char_move(t);
    const u32 at = t->frame_ptr.addr();
    catch_pos_set(a, t);
    EXPECT_EQ(t->frame_ptr.addr(), at);
}

TEST_F(Throw, TheThrowerIsPlacedFromTheVictimAndTheVictimFromItsPartner)
{
    *entry(9) = {40, 20, 1, 0, 0, 0};
    t->pos[0] = 50;
    t->pos[1] = 60;
    catch_em_pos_set0(a, t);
    EXPECT_FLOAT_EQ(a->pos[0], 50 - 40 * 1.6666666f);
    EXPECT_FLOAT_EQ(a->pos[1], 60 - 20 * 2.142857f);
    a->pos[0] = a->pos[1] = 0;
    catch_em_pos_set1(a, t);
    EXPECT_FLOAT_EQ(t->pos[0] - a->pos[0], 40 * 1.6666666f) << "the offset holds, edge or not";
    // The victim follows its partner; its bucket is the thrower's moved by the order.
    *entry(9) = {-10, 4, 1, 0, 3, 0};
    t->catch_partner = a;
    a->prio_bucket = 5;
    a->pos[0] = 200;
    a->pos[1] = 0;
    caught_pos_set(t);
    EXPECT_FLOAT_EQ(t->pos[0], 200 - 10 * 1.6666666f);
    EXPECT_FLOAT_EQ(t->pos[1], 4 * 2.142857f);
    EXPECT_EQ(t->prio_bucket, 8);
    // A partner that is not a fighter places nothing.
    t->catch_partner = &work_buff[3];
    t->pos[0] = 1;
    caught_pos_set(t);
    EXPECT_EQ(t->pos[0], 1);
}

// An object holding the victim places it by its owner's table at its own place, facing and
// frame; the screen's edge keeps the victim in and says so, and the holder stays where it is.
TEST_F(Throw, AnObjectHolderPlacesTheVictimByItsOwnersTable)
{
    Work* h = work_get(nullptr, 3, 0);
    ASSERT_NE(h, nullptr);
    h->owner = a;
    *entry(6) = {30, 10, 2, 0, 1, 0};
    a->frame.hold[0] = 0; // the owner's own frame names another entry
    h->frame.hold[0] = 6;
    h->facing = 1;
    h->pos[0] = 40;
    h->pos[1] = 100;
    h->prio_bucket = 5;
    t->prio_bucket = 6;
    t->caught_pose = 0xFF;
    catch_pos_wk_set(h, t);
    EXPECT_FLOAT_EQ(t->pos[0], 40 - 30 * 1.6666666f) << "mirrored by the holder's facing";
    EXPECT_FLOAT_EQ(t->pos[1], 100 + 10 * 2.142857f);
    EXPECT_EQ(t->wall_hit, 0);
    EXPECT_EQ(t->anim_no, 2);
    EXPECT_EQ(t->facing, 1);
    EXPECT_GT(t->prio_bucket, h->prio_bucket) << "in front of the holder";

    // Far past the right edge: the victim stops at it, the holder does not move.
    h->pos[0] = scr_work.eye[0] + 400.0f;
    catch_pos_wk_set(h, t);
    EXPECT_FLOAT_EQ(t->pos[0], scr_work.eye[0] + 285.0f);
    EXPECT_EQ(t->wall_hit, 1);
    EXPECT_FLOAT_EQ(h->pos[0], scr_work.eye[0] + 400.0f);

    // A holder whose owner is no fighter places nothing.
    h->owner = &work_buff[7];
    t->pos[0] = 3;
    catch_pos_wk_set(h, t);
    EXPECT_EQ(t->pos[0], 3);
    work_free(h);
}

// A victim held past the screen's edge stays at it and its thrower moves so that the offset
// holds; placed from the victim, a thrower past the edge moves the victim instead.
TEST_F(Throw, AnEdgeMovesTheOtherEndOfTheThrow)
{
    const f32 edge = scr_work.eye[0] + 285.0f;
    const f32 dx = 60 * 1.6666666f;
    *entry(4) = {60, 0, 1, 0, 0, 0};
    t->wall_off = t->edge_time = a->wall_off = a->edge_time = 0;
    a->pos[0] = edge - 50.0f;
    catch_pos_set(a, t);
    EXPECT_FLOAT_EQ(t->pos[0], edge);
    EXPECT_FLOAT_EQ(a->pos[0], edge - dx);
    *entry(4) = {-60, 0, 1, 0, 0, 0};
    t->pos[0] = edge - 50.0f;
    catch_em_pos_set1(a, t);
    EXPECT_FLOAT_EQ(a->pos[0], edge);
    EXPECT_FLOAT_EQ(t->pos[0], edge - dx);
}

TEST_F(Throw, ABytePastTheVictimsEntriesPlacesNothing)
{
    t->pos[0] = 77;
    a->pos[0] = 10;
    for (u32 no : {128u, 255u}) {
        a->frame.hold[0] = static_cast<s8>(no);
        catch_pos_set(a, t);
        catch_em_pos_set1(a, t);
        EXPECT_EQ(t->pos[0], 77) << no;
        EXPECT_EQ(a->pos[0], 10) << no;
    }
}

TEST_F(Throw, ARotatedPoseTurnsAboutHalfItsPivotByte)
{
    // The first frame of pose 3's animation names a hit-box set; its last word's low byte is
    // the pivot.
    *entry(2) = {0, 0, 3, 0, 0, 0x10};
    t->caught_pose = 0xFF;
    catch_pos_set(a, t);
    ASSERT_EQ(t->anim_set, 16);
    HitBoxSet* first = reinterpret_cast<HitBoxSet*>(t->hit_ptr.get());
    first->catch2 = 0x1234 & ~0xFF;
    first->catch2 |= 0x51;
    pl_rot_ofs_set(t);
    EXPECT_EQ(t->spr_ofs[1], -(0x51 / 2));
    t->rot[2] = 0;
    pl_rot_ofs_set(t);
    EXPECT_EQ(t->spr_ofs[1], 0);
    EXPECT_EQ(t->spr_ofs[0], 0);
}

TEST_F(Throw, TheImpactBurstIsFifteenSparksThatLiveThirtyFrames)
{
    work_init();
    a->pos[0] = 100;
    a->pos[1] = 50;
    a->pos[2] = 3;
    const f32 ofs[2] = {20, 10};
    for (s16 facing : {0, 1}) {
        a->facing = facing;
        nage_hit_set(a, ofs);
        ASSERT_EQ(work_cnt[7], 15);
        for (Work* w = work_top[7]; w; w = w->next) {
            EXPECT_FLOAT_EQ(w->pos[0], facing ? 80 : 120);
            EXPECT_FLOAT_EQ(w->pos[1], 60);
            EXPECT_FLOAT_EQ(w->pos[2], 3);
            for (int i = 0; i < 3; i++) {
                EXPECT_GE(w->spd[i], -15);
                EXPECT_LE(w->spd[i], 14);
                EXPECT_FLOAT_EQ(w->acc[i], -w->spd[i] / 30);
            }
            EXPECT_EQ(w->trnsl, 1.0f);
            EXPECT_EQ(w->disp_on, 1);
            EXPECT_EQ(w->disp_flags, 39);
        }
        // The spin step turns x by itself and y by half of it.
        s32 rx[15], ry[15];
        int i = 0;
        for (Work* w = work_top[7]; w; w = w->next, i++) {
            rx[i] = w->rot[0] + w->lw[0];
            ry[i] = w->rot[1] + w->lw[0] / 2;
        }
        work_list_move(7);
        i = 0;
        for (Work* w = work_top[7]; w; w = w->next, i++) {
            EXPECT_EQ(w->rot[0], rx[i]);
            EXPECT_EQ(w->rot[1], ry[i]);
        }
        for (int f = 1; f < 29; f++) work_list_move(7);
        EXPECT_EQ(work_cnt[7], 15);
        EXPECT_NEAR(work_top[7]->trnsl, 1.0f - 29 / 60.0f, 1e-4);
        work_list_move(7);
        EXPECT_EQ(work_cnt[7], 0) << "freed after 30 frames";
    }
    // With the pool spent nothing is made.
    while (work_get(nullptr, 3, 1)) {
    }
    nage_hit_set(a, ofs);
    EXPECT_EQ(work_cnt[7], 0);
    work_init();
}

} // namespace
} // namespace home

namespace home {
namespace {

// Character 0x00 against 0x01 in the harness, on their toolkit move data: the punch's attack
// frames reach the opponent's body with the attack number 0x00's normal table gives the
// standing punch (light 0, heavy 2); the neutral frames reach nobody.
TEST(HitFight, APunchAtCloseRangeIsHandedToTheDamageCode)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];
    fh_frames(2);
    ASSERT_EQ(p->hit_class[1], 0x80) << "a fighter in the fight may be hit";
    ASSERT_EQ(p->hit_class[0], 0x80);
    struct Case {
        f32 dist;  // the opponent's x from the attacker's
        u16 input; // side 0's pad word (0x0200 light punch, 0x0100 heavy punch)
        s32 atck;  // the attack number handed over, -1 none
    };
    for (const Case& c :
         {Case{90, 0x0200, 0}, Case{90, 0x0100, 2}, Case{90, 0, -1}, Case{200, 0x0200, -1}}) {
        ASSERT_TRUE(fh_start());
        fh_frames(2);
        o->pos[0] = p->pos[0] + c.dist;
        fh_script(0, {c.input, 0});
        s32 got = -1;
        for (int f = 0; f < 30 && got < 0; f++) {
            fh_frame();
            if (o->at_pl.get() == p) got = hit_w(o)->dm_atck_no;
        }
        EXPECT_EQ(got, c.atck) << c.dist << " " << c.input;
        if (got >= 0) {
            EXPECT_EQ(hit_w(o)->dm_wk.get(), static_cast<Work*>(p));
            EXPECT_EQ(hit_w(o)->face_at, p->face);
            EXPECT_EQ(hit_w(o)->body_box, 2) << "the torso, level with the fist";
            EXPECT_EQ(p->hit_flag & 0x80, 0x80);
        }
        EXPECT_EQ(p->at_pl.get(), nullptr) << "nobody hits the attacker";
    }
}

} // namespace
} // namespace home

namespace home {
namespace {

// A fighter bound to a toolkit file of its own settings in its data slot, with guard bytes
// written over what follows each combat table (the next block's first bytes): values that a
// read past the table would turn into a hit, a hit stop or a placement.
class HitBad : public Hit {
  protected:
    PlDat rebind(PlayerWork* p, const PlDatOpts& opts)
    {
        const PlDat d = build_pl_dat(opts);
        const u32 base = pl_data_adrs_tbl[p->slot % PL_MAX];
        std::memcpy(reinterpret_cast<u8*>(static_cast<uintptr_t>(base)), d.bytes.data(),
                    d.bytes.size());
        p->data_size = pl_data_size[p->slot % PL_MAX] = static_cast<u32>(d.bytes.size());
        auto at = [&](int b) {
            return reinterpret_cast<u8*>(static_cast<uintptr_t>(base + d.off[b]));
        };
        p->hit_tbl = at(PLDAT_HITSET);
        p->box_tbl = at(PLDAT_BOX);
        p->atck_tbl = at(PLDAT_ATCK);
        p->throw_tbl = at(PLDAT_THROW);
        p->anim_data = at(PLDAT_ANIM);
        return d;
    }
    static u8* end_of(PlayerWork*, u32 tbl)
    {
        return reinterpret_cast<u8*>(static_cast<uintptr_t>(data_block(tbl).end));
    }
};

TEST_F(HitBad, NoTableIsReadPastItsEnd)
{
    // Boxes: 12 in the table; the sets name box 12 and, in the body's slots, 252-255 (the
    // push boxes) and 0x1FFF. Guard boxes past the table would overlap anything.
    PlDatOpts sa = fh_pl_dat_opts(a->kind), st = fh_pl_dat_opts(t->kind);
    st.boxes = sa.boxes = 12;
    sa.hitset_list = {{12, 0, {1, 0, 0, 0}, 0, 0}, {10, 0, {1, 0, 0, 0}, 0, 0}};
    st.hitset_list = {{0, 0, {252, 255, (s16)0x1FFF, 12}, 0, 0}, {0, 0, {2, 0, 0, 0}, 0, 0}};
    sa.atck_count = 4;  // records 0-3, numbers past them refused
    sa.throw_count = 2; // victims 0 and 1
    sa.atck_list = {{3, PlDatAtck{}}};
    rebind(a, sa);
    rebind(t, st);
    for (PlayerWork* p : {a, t}) {
        auto* g = reinterpret_cast<HitBox*>(end_of(p, p->box_tbl.addr()));
        for (int i = 0; i < 8; i++) g[i] = {0, 300, 0, 300};
    }
    auto* gr = reinterpret_cast<AttackRecord*>(end_of(a, a->atck_tbl.addr()));
    for (int i = 0; i < 4; i++) std::memset(&gr[i], 0xEE, sizeof gr[i]);
    t->pos[0] = -60; // the fist's reach in front of the attacker
    auto* gt = reinterpret_cast<CatchPos*>(end_of(a, a->throw_tbl.addr()));
    for (int i = 0; i < 16; i++) gt[i] = {0x777, 0x777, 9, 0, 1, 0};

    struct Case {
        u32 a_set, t_set; // hit-box sets of attacker and target
        u8 atck_no;
        bool hit; // the frame's check finds a hit
        bool rec; // the attack record is taken
    };
    for (const Case& c : {
             Case{0, 1, 0, false, false}, // attack box 12 is past the table
             Case{1, 0, 0, false, false}, // body boxes 252-255, 0x1FFF, 12 past the table
             Case{1, 1, 3, true, true},   // in the table: the hit and its record
             Case{1, 1, 4, true, false},  // attack number past the table
             Case{1, 1, 0x84, true, false},
             Case{1, 1, 127, true, false},
         }) {
        a->hit_ptr = a->hit_tbl.get() + 16 * c.a_set;
        t->hit_ptr = t->hit_tbl.get() + 16 * c.t_set;
        a->atck_no = c.atck_no;
        a->hit_class[0] = t->hit_class[1] = 0x02; // the record is copied at once
        a->hit_flag = t->struck = 0;
        a->atck_rec = t->atck_rec = nullptr;
        a->catch_cnt = t->catch_cnt = 0;
        run();
        EXPECT_EQ(t->struck != 0, c.hit) << c.a_set << c.t_set << int(c.atck_no);
        EXPECT_EQ(a->atck_rec.get() != nullptr, c.rec) << int(c.atck_no);
        EXPECT_NE(a->catch_cnt, 0xEE);
        EXPECT_NE(t->catch_cnt, 0xEE);
    }
    for (u32 no : {252u, 253u, 254u, 255u, 12u, 0x1FFFu}) EXPECT_EQ(hit_box_get(t, no), nullptr);
    EXPECT_EQ(box_ck(a, t, 10, 252), 0);

    // Throw positions: victims past the table and bytes 128-255 place nothing.
    t->pos[0] = 33;
    for (u8 kind : {1, 2, 0x3A, 0xFF}) {
        t->kind = kind;
        for (u32 no : {0u, 127u, 128u, 255u}) {
            a->frame.hold[0] = static_cast<s8>(no);
            const bool inside = kind < 2 && no < 128;
            EXPECT_EQ(catch_pos_get(a, kind, no) != nullptr, inside) << int(kind) << " " << no;
            catch_pos_set(a, t);
            if (!inside) {
                EXPECT_EQ(t->pos[0], 33) << int(kind) << " " << no;
            }
            t->pos[0] = 33;
        }
    }
    EXPECT_NE(t->anim_no, 9) << "no guard pose taken";
}

// Attack records with every reaction kind byte (22-31 included) and every flag bit are
// handed over whole: the hit code reads only the hit stop, and the record it passes on lies
// inside the table.
TEST_F(HitBad, RecordsWithEveryKindAndFlagAreHandedOverInsideTheTable)
{
    PlDatOpts sa = fh_pl_dat_opts(a->kind);
    for (u32 n = 0; n < 32; n++) {
        PlDatAtck r{};
        r.fill(0xFF);
        r[1] = static_cast<u8>(0xE0 | n); // kinds 0-31 with the three flag bits
        r[5] = static_cast<u8>(n);        // hit stop
        sa.atck_list.push_back({n, r});
    }
    rebind(a, sa);
    as->atck1 = 10;
    ts->body[0] = 2;
    const DataBlock b = data_block(a->atck_tbl.addr());
    for (u8 n = 0; n < 32; n++) {
        a->atck_no = n;
        a->hit_class[0] = t->hit_class[1] = 0x02;
        a->hit_flag = t->struck = 0;
        t->pos[0] = -60;
        run();
        ASSERT_EQ(t->struck, 1) << int(n);
        const u32 rec = t->atck_rec.addr();
        EXPECT_GE(rec, b.start);
        EXPECT_LE(rec + sizeof(AttackRecord), b.end);
        EXPECT_EQ(t->atck_rec.get()[1], 0xE0 | n);
        EXPECT_EQ(t->catch_cnt, n);
    }
}

} // namespace
} // namespace home

namespace home {
namespace {

// The frame's check against the rules worked out here the plain way, over crowds of pool
// works placed at random near each other (edges touching, equal depths, mirrored, scaled).
TEST_F(Hit, CrowdsDecideAsThePlainRulesSay)
{
    HitBoxSet* sets = reinterpret_cast<HitBoxSet*>(a->hit_tbl.get());
    HitBox* boxes = reinterpret_cast<HitBox*>(a->box_tbl.get());
    u32 seed = 12345;
    auto rnd = [&](u32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (u32 i = 1; i < 40; i++)
        boxes[i] = {(s16)(rnd(9) * 2 - 8), (s16)(rnd(4) * 2), (s16)(rnd(9) * 2 - 8),
                    (s16)(rnd(4) * 2)};
    for (u32 i = 0; i < 8; i++)
        sets[i] = {(s16)rnd(40),
                   (s16)(rnd(3) ? rnd(40) : 0x8000 | rnd(40)),
                   {(s16)rnd(40), (s16)rnd(40), (s16)rnd(40), (s16)rnd(40)},
                   0,
                   0};
    auto scr = [](const Work* w, s16 no, f32 out[4]) {
        const HitBox& b = reinterpret_cast<const HitBox*>(w->box_tbl.get())[no & 0x1FFF];
        const f32 sx = w->scale[0] * 1.6666666f, sy = w->scale[1] * 2.142857f;
        out[0] = w->pos[0] + (w->facing ? -(b.x * sx) : b.x * sx);
        out[1] = w->pos[1] - b.y * sy;
        out[2] = b.hw * sx;
        out[3] = b.hh * sy;
    };
    for (int round = 0; round < 40; round++) {
        const int n = 2 + (int)rnd(40);
        Work* w[2][48];
        int cnt[2] = {};
        hit_work_init();
        for (int i = 0; i < 2 * n; i++) {
            Work& k = work_buff[i];
            std::memset(static_cast<void*>(&k), 0, sizeof k);
            k.side = (u8)rnd(2);
            k.pos[0] = (f32)(rnd(13) * 5);
            k.pos[1] = (f32)(rnd(5) * 5);
            k.scale[0] = k.scale[1] = rnd(4) ? 1.0f : 1.5f;
            k.facing = (s16)rnd(2);
            k.hit_class[0] = rnd(5) ? 0x80 : 0;
            k.hit_class[1] = rnd(5) ? 0x80 : 0;
            k.box_tbl = a->box_tbl;
            k.atck_tbl = a->atck_tbl;
            k.hit_ptr = reinterpret_cast<u8*>(&sets[rnd(8)]);
            w[k.side][cnt[k.side]++] = &k;
            hit_work_set(&k);
        }
        // The rules: attackers last registered first, targets likewise, each target once,
        // box 1 then box 2, the deepest body box with the earlier slot on a tie.
        u8 want[2][48] = {};
        Work* by[2][48] = {};
        for (int s = 0; s < 2; s++)
            for (int i = cnt[s] - 1; i >= 0; i--) {
                Work* at = w[s][i];
                if (!at->hit_class[0]) continue;
                const HitBoxSet& as = *reinterpret_cast<const HitBoxSet*>(at->hit_ptr.get());
                for (int j = cnt[s ^ 1] - 1; j >= 0; j--) {
                    Work* tg = w[s ^ 1][j];
                    if (want[s ^ 1][j] || !tg->hit_class[1]) continue;
                    const HitBoxSet& ts = *reinterpret_cast<const HitBoxSet*>(tg->hit_ptr.get());
                    for (s16 ab : {as.atck1, as.atck2}) {
                        if (ab <= 0) continue;
                        f32 p[4];
                        scr(at, ab, p);
                        int best = -1;
                        f32 bd = 0;
                        for (int k = 0; k < 4; k++) {
                            if (!(ts.body[k] & 0x1FFF)) continue;
                            f32 q[4];
                            scr(tg, ts.body[k], q);
                            if (q[2] == 0 || q[3] == 0) continue;
                            const f32 sh = p[3] + q[3], dy = std::fabs(p[1] - q[1]);
                            if (!(std::fabs(p[0] - q[0]) < p[2] + q[2]) || !(dy < sh)) continue;
                            if (best < 0 || sh - dy > bd) best = k, bd = sh - dy;
                        }
                        if (best < 0) continue;
                        want[s ^ 1][j] = (u8)(best + 1);
                        by[s ^ 1][j] = at;
                        break;
                    }
                }
            }
        hit_ck0();
        for (int s = 0; s < 2; s++)
            for (int j = 0; j < cnt[s]; j++) {
                ASSERT_EQ(w[s][j]->struck, want[s][j]) << round << " " << s << " " << j;
                if (want[s][j]) {
                    ASSERT_EQ(hit_w(w[s][j])->dm_wk.get(), by[s][j]);
                }
            }
    }
}

} // namespace
} // namespace home

namespace home {
namespace {

// What a test authors in the toolkit is what the fighter's lookups find.
TEST_F(HitBad, AuthoredCombatDataIsWhatTheLookupsFind)
{
    PlDatOpts sa = fh_pl_dat_opts(a->kind);
    sa.box_list = {{7, {-3, 4, -5, 6}}, {301, {1, 2, 3, 4}}}; // the table grows to 302 boxes
    sa.throw_list = {{1, 127, -9, 8, 3, 1, -2, 0x40}};
    sa.atck_list = {{5, PlDatAtck{9, 33}}};
    sa.hit_list = {{3, 0, 2, 7}};
    sa.hitset_list = std::vector<PlDatHitSet>(8);
    rebind(a, sa);
    const HitBox* b = hit_box_get(a, 7);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, -3);
    EXPECT_EQ(b->hh, 6);
    ASSERT_NE(hit_box_get(a, 301), nullptr);
    EXPECT_EQ(hit_box_get(a, 301)->hh, 4);
    EXPECT_EQ(hit_box_get(a, 302), nullptr);
    const CatchPos* e = catch_pos_get(a, 1, 127);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, -9);
    EXPECT_EQ(e->y, 8);
    EXPECT_EQ(e->pose, 3);
    EXPECT_EQ(e->order, -2);
    EXPECT_EQ(e->rot, 0x40);
    EXPECT_EQ(hit_atck_get(a, 5)->kind, 33);
    EXPECT_EQ(hit_atck_get(a, 4)->damage, 4 + 4) << "the default record";
    pl_char_set(a, 3, 0);
    pl_char_move(a);
    pl_char_move(a);
    pl_char_move(a);
    pl_char_move(a);
    EXPECT_EQ(a->hit_ptr.addr(), a->hit_tbl.addr() + 16 * 7) << "frame 2 names set 7";
}

} // namespace
} // namespace home
