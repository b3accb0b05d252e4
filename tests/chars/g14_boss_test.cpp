// The final boss on the fight harness's boss match: its forms' own hit effects, which the
// damage code starts at the contact point before the damage sound (form 0x19's as its own spark
// objects, form 0x1A's too), and the match rules' change from one form to the next.
#include "game/chars/chars.h"
#include "game/chars/g14/pl19.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_damage.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_recorder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

struct BossMatch : ::testing::Test {
    PlayerWork* a = &pl_work[0]; // side 0's point, the attacker
    AttackRecord* r = nullptr;   // attack number 5 of a's table

    void SetUp() override
    {
        FightOpts opts;
        opts.boss = true;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
        std::memset(r, 0, sizeof *r);
        r->damage = 20;
        r->power = 6;
        r->se = 1;
        a->atck_no = 5;
        a->pos[0] = -50.0f;
        a->face = a->facing = 1;
        ef_calls_clear();
        move_sound_log().clear();
    }
    // What the hit detection leaves before it hands a's hit on d over: the attack box that
    // hit, the body box it hit and the work a's attack names as its target.
    void hit(PlayerWork* d, Work* target)
    {
        d->pos[0] = 50.0f;
        d->face = d->facing = 0;
        HitWork* h = hit_w(d);
        h->dm_wk = a;
        h->dm_pl = a;
        h->dm_atck_no = a->atck_no;
        h->face_at = a->face;
        h->face_own = d->face;
        h->body_box = 1;
        HitWork* ha = hit_w(a);
        ha->atck_box = 2;
        ha->hit_wk = target;
        d->at_pl = a;
        pl_damage(d);
    }
};

// Form 0x19 starts its own effect on every hit in the variant of the record's mark byte (mod
// 3), form 0x1A on every hit that its attacker aimed at it, in the size of the reaction height
// (1-3), else of the power (below 5, below 12, above); staggered or not. Each at the contact
// point, and the damage sound last. A hit on a form that is already reeling, or one that knocks
// it out, slides it in the spark's size; a knocked-out form 0x19 hands its slide over to its
// own change into the next form, while 0x1A, the last form, stays in the slide.
TEST_F(BossMatch, TheFormsOwnHitEffectsAtTheContactPointBeforeTheDamageSound)
{
    enum After { COUNTS, SLIDES, CHANGES };
    struct Case {
        const char* what;
        int form; // 1: 0x19, 2: 0x1A
        u8 mark, height, power;
        s16 vital;
        u8 mode;    // the form's routine before the hit: 0 free, 3 reeling
        bool aimed; // the attack's target is the form
        int want;   // the variant or size, -1 none
        After after;
    };
    const Case cases[] = {
        {"0x19 mark 0", 1, 0, 0, 6, 144, 0, true, 0, COUNTS},
        {"0x19 mark 1", 1, 1, 0, 6, 144, 0, true, 1, COUNTS},
        {"0x19 mark 2", 1, 2, 0, 6, 144, 0, true, 2, COUNTS},
        {"0x19 mark 3", 1, 3, 0, 6, 144, 0, true, 0, COUNTS},
        {"0x19 mark 4", 1, 4, 0, 6, 144, 0, true, 1, COUNTS},
        {"0x19 mark 5", 1, 5, 0, 6, 144, 0, true, 2, COUNTS},
        {"0x19 reeling", 1, 5, 0, 6, 144, 3, true, 2, SLIDES},
        {"0x19 knocked out", 1, 5, 0, 6, 1, 0, true, 2, CHANGES},
        {"0x19 aimed elsewhere", 1, 4, 0, 6, 144, 0, false, 1, COUNTS},
        {"0x1A height 1", 2, 0, 1, 12, 144, 0, true, 0, COUNTS},
        {"0x1A height 2", 2, 0, 2, 4, 144, 0, true, 1, COUNTS},
        {"0x1A height 3", 2, 0, 3, 4, 144, 0, true, 2, COUNTS},
        {"0x1A power 4", 2, 0, 0, 4, 144, 0, true, 0, COUNTS},
        {"0x1A power 5", 2, 0, 0, 5, 144, 0, true, 1, COUNTS},
        {"0x1A power 11", 2, 0, 0, 11, 144, 0, true, 1, COUNTS},
        {"0x1A power 12", 2, 0, 0, 12, 144, 0, true, 2, COUNTS},
        {"0x1A height 4: the power", 2, 0, 4, 12, 144, 0, true, 2, COUNTS},
        {"0x1A reeling, height 2", 2, 0, 2, 12, 144, 3, true, 1, SLIDES},
        {"0x1A knocked out", 2, 0, 0, 12, 1, 0, true, 2, SLIDES},
        {"0x1A knocked out, height 2", 2, 0, 2, 12, 1, 0, true, 1, SLIDES},
        {"0x1A aimed elsewhere", 2, 0, 0, 12, 144, 0, false, -1, COUNTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlayerWork* d = &pl_work[1 + 2 * c.form];
        r->mark = c.mark;
        r->elem = static_cast<u8>(c.height << 4);
        r->power = c.power;
        d->vital = c.vital;
        d->routine_no[1] = c.mode;
        hit(d, c.aimed ? static_cast<Work*>(d) : &pl_work[2]); // else side 0's partner

        std::vector<const EfCall*> calls;
        // The forms' spark objects, as (slot, variant or size, x, y).
        std::vector<EfCall> sparks;
        const u16 id = c.form == 1 ? 0x1900 : 0x1A00;
        for (Work* w = work_top[4]; w; w = w->next)
            if (w->obj_id == id && w->owner.get() == d)
                sparks.push_back(
                    EfCall{"spark",
                           {d->slot, c.form == 1 ? w->param : w->param2,
                            std::bit_cast<s32>(w->pos[0]), std::bit_cast<s32>(w->pos[1])}});
        for (const EfCall& e : sparks) calls.push_back(&e);
        if (c.want < 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u) << "one effect a hit";
            EXPECT_EQ(calls[0]->arg[0], d->slot);
            EXPECT_EQ(calls[0]->arg[1], c.want);
            f32 at[3];
            hit_pos_get(d, a, at);
            EXPECT_EQ(std::bit_cast<f32>(calls[0]->arg[2]), at[0]);
            EXPECT_EQ(std::bit_cast<f32>(calls[0]->arg[3]), at[1]);
        }
        EXPECT_EQ(d->ko, c.vital < 20 ? 0xFF : 0) << "knocked out";
        switch (c.after) {
        case COUNTS:
            EXPECT_EQ(d->routine_no[1], 0) << "the hit only counts";
            break;
        case SLIDES:
            EXPECT_EQ(d->routine_no[1], 3) << "staggered";
            EXPECT_EQ(d->anim_set, 13);
            if (c.form == 2) EXPECT_EQ(d->anim_no, c.want) << "the slide in the spark's size";
            break;
        case CHANGES:
            EXPECT_EQ(d->routine_no[1], 0) << "out of the slide";
            EXPECT_EQ(d->act, ACT_SPECIAL);
            EXPECT_EQ(d->sp_no, pl19::SP_CHANGE) << "the change into the next form";
            break;
        }

        // The damage sound, as the damage code makes it on its own, closes the hit's sounds.
        const std::vector<u32> got = move_sound_log();
        move_sound_log().clear();
        dm_se_req(d);
        const std::vector<u32> se = move_sound_log();
        ASSERT_FALSE(se.empty());
        ASSERT_GE(got.size(), se.size());
        EXPECT_EQ(std::vector<u32>(got.end() - static_cast<long>(se.size()), got.end()), se);
    }
}

// The contact point the table checks is the boxes' and tells the two works apart.
TEST_F(BossMatch, TheContactPointIsTheBoxesMeeting)
{
    PlayerWork* d = &pl_work[3];
    hit(d, d);
    f32 at[3], back[3];
    hit_pos_get(d, a, at);
    hit_pos_get(a, d, back);
    EXPECT_NE(at[0], (a->pos[0] + d->pos[0]) * 0.5f) << "not the works' midpoint";
    EXPECT_NE(at[0], back[0]);
}

// The boss match binds the three forms on side 1 with the first at the point, on the boss's
// stage; when its point form is beaten, the round change puts the next form in its place, at
// the x of the form it follows, with its vitality full.
TEST_F(BossMatch, TheRoundChangeBindsTheNextFormAtTheBeatenOnesX)
{
    EXPECT_EQ(Sys->boss_match, 1);
    EXPECT_EQ(vs_sys_work.stage, 8);
    const u8 forms[3] = {0x18, 0x19, 0x1A};
    for (int m = 0; m < 3; m++) {
        EXPECT_EQ(pl_work[1 + 2 * m].kind, forms[m]) << m;
        EXPECT_EQ(vs_sys_work.team[3 + m], &pl_work[1 + 2 * m]) << m;
    }
    EXPECT_EQ(pl_work[0].kind, 0x00) << "side 0 as the options say";

    for (int change = 0; change < 2; change++) {
        SCOPED_TRACE(change);
        PlayerWork* beaten = vs_sys_work.team[3];
        ASSERT_EQ(beaten->kind, forms[change]);
        beaten->pos[0] = 123.0f + 40.0f * static_cast<f32>(change);
        beaten->vital = 0;
        vs_sys_work.winner = 0;
        vs_sys_work.state = VS_BOSS;
        vs_sys_work.timer = 1;
        vs_sys_move();
        PlayerWork* next = vs_sys_work.team[3];
        EXPECT_EQ(next->kind, forms[change + 1]);
        EXPECT_EQ(next->be_flag, 1);
        EXPECT_EQ(next->vital, 144);
        EXPECT_EQ(next->pos[0], beaten->pos[0]);
        EXPECT_EQ(beaten->be_flag, 0);
        EXPECT_EQ(vs_sys_work.state, VS_INIT) << "the next round sets up";
    }
}

} // namespace
} // namespace home
