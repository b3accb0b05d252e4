// Two teams of the toolkit's characters (0x00, 0x02, 0x04 against 0x01, 0x03, 0x05) fight in
// the fight harness until a knock-out, each fighter on its own code and move data. By turns
// each side's point fighter strikes the other at close range with its light punch (attack
// record 0 in both points' normal tables), the record rewritten to each reaction kind, then
// with the guard rules against a defender holding back or down-back and in the air, then
// throws it with every thrown kind; the defender is refilled between exchanges, and the last
// strike knocks it out. No character's own throw makes every thrown kind, so the test gives
// the attackers a throw check, a throw routine and a hold in their handler tables, as a
// character's code would.
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace home {
namespace {

enum : u16 {
    LP = 0x0200,
    HP = 0x0100,
    RAW_RIGHT = 0x0800,
    RAW_LEFT = 0x0400,
    DOWN = 0x1000,
    UP = 0x2000
};
constexpr u32 THROW_REC = 60; // the record of the test's throw
constexpr int REACT_KINDS = 22, THROW_KINDS = 21;

AttackRecord* rec(PlayerWork* p, u32 n)
{
    return reinterpret_cast<AttackRecord*>(p->atck_tbl.get() + n * sizeof(AttackRecord));
}

// The toolkit's plain record of reaction kind k (a slide for kind 0, a blow for kind 1):
// what the formula data gives before a character's move data lays its own records over it.
AttackRecord react_rec(const PlayerWork* p, int k)
{
    static_assert(sizeof(AttackRecord) == PLDAT_ATCK_SIZE);
    const PlDatAtck b = pldat_atck(p->kind, 32 + static_cast<u32>(k));
    AttackRecord r;
    std::memcpy(&r, b.data(), sizeof r);
    return r;
}

// The raw lever word that points away from the fighter's opponent.
u16 back_word(const PlayerWork* p)
{
    return p->pos[0] < p->opp->pos[0] ? RAW_RIGHT : RAW_LEFT;
}
u16 forward_word(const PlayerWork* p)
{
    return back_word(p) == RAW_RIGHT ? RAW_LEFT : RAW_RIGHT;
}

bool neutral(const PlayerWork* p)
{
    return p->routine_no[1] == 0 && p->act == ACT_STAND && p->catch_cnt == 0 &&
           p->pos[1] <= p->floor_y && !p->throwing && !p->atck_lock && !p->input_lock;
}

// ---- the test's throw: pressed heavy punch with the lever forward at close range --------

u8 g_throw_kind = 1;
int g_hold_calls, g_held;

PlayerWork* throw_ck(PlayerWork* p)
{
    PlayerWork* o = p->opp;
    if (!o || !(p->sw_new & HP) || !(p->sw_mnow & SW_FORWARD)) return nullptr;
    if (o->routine_no[1] != 0 || o->pos[1] > o->floor_y) return nullptr;
    const f32 dx = o->pos[0] - p->pos[0];
    return (dx < 0 ? -dx : dx) < 110.0f ? o : nullptr;
}
void throw_set(PlayerWork*, PlayerWork* v)
{
    v->atck_no = THROW_REC;
    g_hold_calls = g_held = 0;
}
// The thrower's routine: the throw is over once the victim flies off. The hold (kind 6) is
// the thrower's to end: it holds 16 frames, then throws the victim as a blow (kind 1).

s32 throw_move(PlayerWork* t)
{
    PlayerWork* v = static_cast<PlayerWork*>(t->catch_partner.get());
    if (v && v->routine_no[1] == 2) {
        if (v->throw_kind == 0) return 0;
        if (v->throw_kind == 6) {
            if (++g_held < 16) return 0;
            v->throw_kind = 1;
            v->routine_no[2] = 0;
        }
    }
    t->throwing = 0;
    t->routine_no[1] = t->routine_no[2] = t->routine_no[3] = 0;
    pl_stand_ret(t);
    return 0;
}
// The hold: eight frames held, then the launch of the chosen kind.
void throw_hold(PlayerWork* t, PlayerWork* v)
{
    t->throwing = 1;
    if (++g_hold_calls == 8) v->throw_kind = g_throw_kind;
}

class Combat : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        fh_frames(2);
        for (int s = 0; s < 2; s++) {
            PlayerWork* p = vs_sys_work.team[s * 3];
            p->tbl.get(); // bound by fh_start
            PlTbl& t = pl_tbl_buff[p->slot % PL_MAX];
            t.slot[PLT_CATCH_CK] = reinterpret_cast<void (*)()>(&throw_ck);
            t.slot[PLT_CATCH_SET] = reinterpret_cast<void (*)()>(&throw_set);
            t.slot[PLT_CATCH] = reinterpret_cast<void (*)()>(&throw_move);
            t.slot[PLT_HOLD] = reinterpret_cast<void (*)()>(&throw_hold);
            AttackRecord r{};
            r.damage = 6;
            r.angle = 8;
            r.power = 6;
            r.hit_stop = 4;
            *rec(p, THROW_REC) = r;
        }
    }
    PlayerWork* point(int side) { return vs_sys_work.team[side * 3]; }

    // Frames until both point fighters stand in neutral; false after the limit.
    bool settle(int limit = 900)
    {
        for (int f = 0; f < limit; f++) {
            if (neutral(point(0)) && neutral(point(1))) return true;
            fh_script(0, {0});
            fh_script(1, {0});
            fh_frame();
        }
        return false;
    }
    // The two point fighters face each other 90 apart in the middle of the screen, each on
    // its own side, the defender with full vitality.
    bool face_off(PlayerWork* d)
    {
        if (!settle()) return false;
        point(0)->pos[0] = -45.0f;
        point(1)->pos[0] = 45.0f;
        d->vital = d->vital_red = VITAL_MAX;
        d->stun_res = STUN_RES;
        return settle(120);
    }
    // Runs frames with the given words held until the defender reacts (damage mode, guard
    // taken or thrown); answers what it did: 3 damage, 18/19 a guard, 2 thrown, -1 nothing.
    int exchange(PlayerWork* a, PlayerWork* d, std::vector<u16> aw, u16 dw)
    {
        fh_script(a->side & 1, std::move(aw));
        fh_script(d->side & 1, {dw});
        for (int f = 0; f < 60; f++) {
            fh_frame();
            if (d->routine_no[1] == 3) return 3;
            if (d->routine_no[1] == 2) return 2;
            if ((d->act == ACT_GUARD || d->act == ACT_AIR_GUARD) && d->guard_stun) return d->act;
        }
        return -1;
    }
    // The light punch's attack frames come out on the third frame after the press (in both
    // points' move data), and the first of them reaches a defender close by. A guard starts
    // in the defender's own move once an attack is out, and the two sides move in turns by
    // the frame counter's parity: a defender that moves first in that frame sees the punch
    // only when it has already struck. So a guard exchange waits a frame when needed, to
    // let the attacker move first on the third frame.
    static constexpr u32 LP_OUT = 3;
    void attacker_first(const PlayerWork* a)
    {
        if (((Sys->frame_cnt + LP_OUT) & 1) != static_cast<u32>(a->side & 1)) fh_frame();
    }
    // The attacker steps up to dist in front of the defender (who may have walked off).
    static void close_in(PlayerWork* a, const PlayerWork* d, f32 dist)
    {
        a->pos[0] = d->pos[0] + (a->pos[0] < d->pos[0] ? -dist : dist);
    }
};

TEST_F(Combat, TwoTeamsFightToAKnockOutWithEveryReactionGuardAndThrow)
{
    int turn = 0;
    auto sides = [&](PlayerWork*& a, PlayerWork*& d) {
        a = point(turn & 1);
        d = point((turn & 1) ^ 1);
        turn++;
    };
    PlayerWork *a, *d;

    // Every reaction kind, by a light punch whose record names it.
    std::set<int> kinds;
    for (int k = 0; k < REACT_KINDS; k++) {
        SCOPED_TRACE(testing::Message() << "reaction kind " << k);
        sides(a, d);
        ASSERT_TRUE(face_off(d));
        *rec(a, 0) = react_rec(a, k);
        ASSERT_EQ(rec(a, 0)->kind & 0x1F, k);
        ASSERT_EQ(exchange(a, d, {LP, 0}, 0), 3);
        kinds.insert(d->dm_kind);
        EXPECT_LT(d->vital, VITAL_MAX);
        EXPECT_EQ(d->at_pl.get(), a);
    }
    // Several kinds share a routine (13 the slide's, 21 the blow's, 14 on the ground the
    // slide's): the kinds the defenders ended in.
    EXPECT_GE(kinds.size(), 15u);

    // The guard rules: what a defender holding back (or down-back) does.
    struct Guard {
        u8 rule;
        bool low;   // the defender holds down-back and the attacker strikes crouching
        int result; // 18 guarded, 3 hit
    };
    for (const Guard& g : {Guard{0x00, false, 18}, Guard{0x00, true, 18}, Guard{0x02, false, 18},
                           Guard{0x02, true, 3}, Guard{0x04, true, 18}, Guard{0x04, false, 3},
                           Guard{0x08, false, 3}}) {
        SCOPED_TRACE(testing::Message() << "guard rule " << int(g.rule) << " low " << g.low
                                        << " side " << int(turn & 1));
        sides(a, d);
        ASSERT_TRUE(face_off(d));
        for (u32 n = 0; n < 8; n++) {
            *rec(a, n) = react_rec(a, 0); // a slide
            rec(a, n)->guard = g.rule;
        }
        const u16 dw = static_cast<u16>(back_word(d) | (g.low ? DOWN : 0));
        const u16 crouch = g.low ? DOWN : 0;
        attacker_first(a);
        fh_script(d->side & 1, {dw});
        fh_frames(4); // an even count: the parity holds
        close_in(a, d, 80.0f);
        const s16 before = d->vital;
        const int got = exchange(a, d, {static_cast<u16>(crouch | LP), crouch}, dw);
        EXPECT_EQ(got, g.result);
        if (got == 18) {
            EXPECT_EQ(d->vital, before) << "a normal move's guard takes nothing";
            EXPECT_EQ(d->posture, g.low ? 1 : 0);
        }
        fh_script(a->side & 1, {0});
    }

    // The air guard: a defender jumping back guards a punch in the air.
    {
        sides(a, d);
        ASSERT_TRUE(face_off(d));
        for (u32 n = 0; n < 8; n++) {
            *rec(a, n) = react_rec(a, 0);
            rec(a, n)->guard = 0;
        }
        const u16 up_back = static_cast<u16>(UP | back_word(d));
        fh_script(d->side & 1, {up_back});
        int f = 0;
        while (f < 30 && d->pos[1] <= d->floor_y + 20.0f) {
            fh_frame();
            f++;
        }
        ASSERT_GT(d->pos[1], d->floor_y) << "the defender is in the air";
        attacker_first(a);
        close_in(a, d, 80.0f);
        const s16 before = d->vital;
        EXPECT_EQ(exchange(a, d, {LP, 0}, back_word(d)), ACT_AIR_GUARD);
        EXPECT_EQ(d->vital, before);
        fh_script(a->side & 1, {0});
    }

    // Every thrown kind but 0 (the hold itself): each victim is thrown and lands back in
    // neutral.
    std::set<int> thrown;
    for (int k = 1; k < THROW_KINDS; k++) {
        SCOPED_TRACE(testing::Message() << "thrown kind " << k << " side " << int(turn & 1));
        sides(a, d);
        ASSERT_TRUE(face_off(d));
        g_throw_kind = static_cast<u8>(k);
        const u16 fw = forward_word(a);
        ASSERT_EQ(exchange(a, d, {fw, static_cast<u16>(fw | HP), 0}, 0), 2);
        for (int f = 0; f < 40 && d->throw_kind == 0 && d->routine_no[1] == 2; f++) fh_frame();
        thrown.insert(d->throw_kind);
        if (!settle()) {
            ADD_FAILURE() << "the victim of thrown kind " << k << " stays in mode "
                          << int(d->routine_no[1]) << " action " << int(d->act);
            for (int s = 0; s < 2; s++) {
                point(s)->routine_no[1] = point(s)->routine_no[2] = point(s)->routine_no[3] = 0;
                point(s)->throwing = 0;
                pl_stand_ret(point(s));
            }
        }
    }
    EXPECT_EQ(thrown.size(), static_cast<size_t>(THROW_KINDS - 1));

    // The knock-out: a heavy record on a defender with little vitality left.
    sides(a, d);
    ASSERT_TRUE(face_off(d));
    d->vital = d->vital_red = 5;
    *rec(a, 0) = react_rec(a, 1); // a blow
    rec(a, 0)->damage = 40;
    ASSERT_EQ(exchange(a, d, {LP, 0}, 0), 3);
    EXPECT_EQ(d->vital, 0);
    EXPECT_EQ(d->ko, 0xFF);
    EXPECT_EQ(d->dm_kind, 2);
    EXPECT_EQ(d->dm_angle, 30);
    for (int f = 0; f < 600 && d->act != ACT_DOWN; f++) fh_frame();
    EXPECT_EQ(d->act, ACT_DOWN) << "the knocked-out fighter ends lying";
    EXPECT_EQ(d->vital, 0);
}

} // namespace
} // namespace home
