// The arcade build's fight engine on the fight harness: the home engine with the home settings
// at their cabinet values and the steps that differ. One table of cases over the damage, the
// knock-out, the taunt, the command windows, the gauge and the armour; then the settings the
// cabinet's records hold after its boot, read through the frame driver.
#include "arcade_rig.h"
#include "game/chars/common/chr_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pause.h"
#include "game/pl_act.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <cstring>
#include <functional>
#include <string>

using namespace arcade;

namespace {
// A motion and a mash to drive the recognisers with: down, down-forward, forward and a punch
// (a heavy press is accepted late only with no 0x8600 flag: the heavy bits are dropped); and
// three presses of a punch, at most 8 frames apart.
constexpr auto com_motion = com_nml(3, COM_ANY_ST, 0x40, {C_D, C_DF, C_F, C_P});
constexpr auto com_mash = com_renda(3, COM_ANY_ST | 8, 0x41, {C_P});

struct Engine {
    PlayerWork* a = &pl_work[0]; // side 0's point, the attacker
    PlayerWork* d = &pl_work[1]; // side 1's point, the defender
    AttackRecord* r = nullptr;   // attack number 5 of a's table
    u16 held = 0;                // the defender's word last frame

    bool start()
    {
        FightOpts opts;
        opts.chars = {0x00, 0x00, 0x02, 0x03, 0x04, 0x05}; // both point members: rate 32/32
        opts.draw = false;
        if (!fh_start(opts)) return false;
        sys_work.damage_level = 1; // 32/32
        a->cpu = d->cpu = 0;
        r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
        std::memset(r, 0, sizeof *r);
        r->mark = 0x80; // no hit mark
        a->atck_no = 5;
        a->pos[0] = -50.0f;
        d->pos[0] = 50.0f;
        a->face = a->facing = 1;
        d->face = d->facing = 0;
        for (PlayerWork* p : {a, d}) {
            p->vital = p->vital_red = 144;
            p->routine_no[1] = p->routine_no[2] = 0;
            p->act = ACT_STAND;
            p->posture = 0;
            p->catch_cnt = 0;
            p->stun_res = 80;
        }
        for (VibWork& v : vib_w) v = VibWork{};
        return true;
    }
    // What the hit detection leaves on d before it hands the hit over.
    void hit()
    {
        HitWork* h = hit_w(d);
        h->dm_wk = a;
        h->dm_pl = a;
        h->dm_atck_no = a->atck_no;
        h->face_at = a->face;
        h->face_own = d->face;
        d->at_pl = a;
        pl_damage(d);
    }
    // The defender guarding a mid attack.
    void guarding()
    {
        d->act = ACT_GUARD;
        d->routine_no[2] = 1;
        r->guard = 0x10; // a special's chip, not a normal move's
    }
    // The defender's input this frame, the facing-relative words as the fight sets them.
    void word(u16 w)
    {
        d->sw_old = d->sw_now;
        d->sw_mold = d->sw_mnow;
        d->sw_now = d->sw_mnow = w;
        d->sw_new = d->sw_mnew = static_cast<u16>(w & ~held);
        held = w;
    }
    // The KO effect objects d owns: the hidden super-move timers of kind 3.
    int ko_effects() const
    {
        int n = 0;
        for (Work* wk = work_top[4]; wk; wk = wk->next)
            n += wk->owner == d && wk->param == 3 && !wk->disp_on;
        return n;
    }
    // The motion's button on the frame `late` frames after its last lever; the recogniser's
    // answer on that frame.
    s32 motion(u16 button, int late)
    {
        ComState st{};
        for (u16 lever : {C_D, C_DF, C_F}) {
            word(lever);
            if (com_nml_ck(d, com_motion.def(), &st)) return -1;
        }
        for (int k = 1; k < late; k++) {
            word(0);
            if (com_nml_ck(d, com_motion.def(), &st)) return -1;
        }
        word(button);
        return com_nml_ck(d, com_motion.def(), &st);
    }
};

struct Case {
    const char* what;
    std::function<void(Engine&)> run;
};

const Case cases[] = {
    {"a guarded hit of 4 takes 1 (4 x 0.125 raised to 1) from vitality and red",
     [](Engine& e) {
         e.r->damage = 4;
         e.guarding();
         e.hit();
         EXPECT_EQ(e.d->vital, 143);
         EXPECT_EQ(e.d->vital_red, 143);
     }},
    {"a chip that empties the vitality of a move that may not knock out leaves 1, red 1",
     [](Engine& e) {
         e.r->damage = 40;
         e.r->flags = 0x20;
         e.guarding();
         e.d->vital = e.d->vital_red = 2;
         e.hit();
         EXPECT_EQ(e.d->vital, 1);
         EXPECT_EQ(e.d->vital_red, 1) << "the red limit is kept at 1 too";
         EXPECT_EQ(vs_sys_work.ko_cnt[1], 0);
     }},
    {"a hit of 10 lowers the point member's red limit by 7 (3 x 10 x 0.25 truncated)",
     [](Engine& e) {
         e.r->damage = 10;
         e.hit();
         EXPECT_EQ(e.d->vital, 134);
         EXPECT_EQ(e.d->vital_red, 137);
         EXPECT_EQ(e.d->dm_last, 10);
     }},
    {"a partner's red limit is not lowered, nor by a hit of 0",
     [](Engine& e) {
         e.d->team_pos = 1;
         dm_red_set(e.d, 10);
         EXPECT_EQ(e.d->vital_red, 144);
         e.d->team_pos = 0;
         e.d->dm_last = 99;
         dm_red_set(e.d, 0);
         EXPECT_EQ(e.d->vital_red, 144) << "no point of red for nothing";
         EXPECT_EQ(e.d->dm_last, 99);
     }},
    {"no handicap: the attacker's handicap byte does not scale the damage",
     [](Engine& e) {
         e.r->damage = 20;
         for (u8 hc : {0, 2, 4}) {
             e.a->handicap = hc;
             EXPECT_EQ(dm_calc(e.d, e.a, e.r, 20), 20) << "handicap " << int(hc);
         }
     }},
    {"the first and second knock-outs of a side have the KO effect and the vibration",
     [](Engine& e) {
         vs_sys_work.ko_cnt[1] = 1;
         dm_ko_req(e.d);
         EXPECT_EQ(vs_sys_work.ko_cnt[1], 2);
         EXPECT_EQ(e.ko_effects(), 1);
         EXPECT_EQ(vib_w[1].num, 6);
     }},
    {"a side's third knock-out has no KO effect, only the vibration request",
     [](Engine& e) {
         vs_sys_work.ko_cnt[1] = 2;
         dm_ko_req(e.d);
         EXPECT_EQ(vs_sys_work.ko_cnt[1], 3);
         EXPECT_EQ(e.ko_effects(), 0);
         EXPECT_EQ(vib_w[1].num, 6);
         EXPECT_EQ(vib_w[1].timer, -1);
         EXPECT_EQ(e.d->vital, 0);
         EXPECT_EQ(e.d->vital_red, 0);
     }},
    {"a hit hands the attack record over, but not its hit stop to the work struck",
     [](Engine& e) {
         for (PlayerWork* p : {e.a, e.d}) {
             auto* set = reinterpret_cast<HitBoxSet*>(p->hit_tbl.get());
             std::memset(set, 0, sizeof *set);
             p->hit_ptr = reinterpret_cast<u8*>(set);
             p->pos[0] = p->pos[1] = 0;
             p->scale[0] = p->scale[1] = 1.0f;
             p->hit_flag = p->struck = 0;
         }
         reinterpret_cast<HitBoxSet*>(e.a->hit_tbl.get())->atck1 = 10;
         reinterpret_cast<HitBoxSet*>(e.d->hit_tbl.get())->body[0] = 20;
         reinterpret_cast<HitBox*>(e.a->box_tbl.get())[10] = {0, 5, 0, 5};
         reinterpret_cast<HitBox*>(e.d->box_tbl.get())[20] = {0, 5, 0, 5};
         e.r->hit_stop = 9;
         // The record taken at once; class 0x20: the fighter struck gets the mark alone, no
         // damage routine (which would give it its hit stop).
         e.a->hit_class[0] = 0x22;
         e.d->hit_class[1] = 0x02;
         hit_work_init();
         hit_work_set(e.a);
         hit_work_set(e.d);
         hit_ck0();
         EXPECT_EQ(e.d->atck_rec.get(), reinterpret_cast<const u8*>(e.r));
         EXPECT_EQ(e.a->catch_cnt, 9);
         EXPECT_EQ(e.d->catch_cnt, 0);
     }},
    {"start alone taunts; light kick alone does not",
     [](Engine& e) {
         e.word(IN_START);
         EXPECT_EQ(pl_chouhatsu_ck(e.d, 5), 1);
         e.word(0);
         e.word(IN_LK);
         EXPECT_EQ(pl_chouhatsu_ck(e.d, 5), 0);
         e.word(IN_LK | IN_START);
         EXPECT_EQ(pl_chouhatsu_ck(e.d, 5), 1) << "start with light kick held taunts too";
     }},
    {"a heavy step with 3 frames left fails, with 4 it succeeds",
     [](Engine& e) {
         // The button window is 15 frames from the last lever; the timer is read after the
         // frame's step: 14 - late frames are left.
         EXPECT_EQ(e.motion(C_HP, 10), 1) << "4 left";
         EXPECT_EQ(e.motion(C_HP, 11), 0) << "3 left";
     }},
    {"the command windows: a light button counts until 2 frames are left of 15",
     [](Engine& e) {
         EXPECT_EQ(e.motion(C_LP, 12), 1) << "2 left";
         EXPECT_EQ(e.motion(C_LP, 13), 0) << "1 left";
     }},
    {"the mash window: the count reached leaves 13 frames for the next press",
     [](Engine& e) {
         ComState st{};
         for (int k = 0; k < 3; k++) {
             e.word(0);
             com_renda_ck(e.d, com_mash.def(), &st);
             e.word(C_LP);
             const s32 got = com_renda_ck(e.d, com_mash.def(), &st);
             EXPECT_EQ(got, k == 2 ? 1 : 0) << "press " << k;
         }
         EXPECT_EQ(st.phase, 2);
         EXPECT_EQ(st.timer, 13);
     }},
    {"com_timer_set draws its window from com_time_tbl",
     [](Engine& e) {
         for (int k = 0; k < 64; k++) {
             const u8 hi = rnd_hi, lo = rnd_lo;
             const u8 want = com_time_tbl[Rnd() & 31];
             rnd_hi = hi, rnd_lo = lo;
             ComState st{};
             com_timer_set(e.d, &st);
             ASSERT_EQ(st.timer, want) << k;
         }
     }},
    {"no gauge doubling: a gain of 10 adds 10",
     [](Engine& e) {
         const s16 before = *e.a->gauge_val;
         gauge_add(e.a, 10);
         EXPECT_EQ(*e.a->gauge_val, before + 10);
     }},
    {"armour runs on its timer alone and ends with it",
     [](Engine& e) {
         e.d->armor_time = 3;
         fh_frame();
         EXPECT_EQ(e.d->armor_on, 1);
         fh_frames(4);
         EXPECT_EQ(e.d->armor_time, 0);
         EXPECT_EQ(e.d->armor_on, 0);
         fh_frames(10);
         EXPECT_EQ(e.d->armor_on, 0) << "no armour without its timer";
     }},
};

TEST(ArcadeEngine, TheCabinetsFormsOfTheEngineSteps)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        ASSERT_TRUE(e.start());
        c.run(e);
    }
}

struct ArcadeHomeSettings : ArcadePlainSuite {};

// The engine runs its home steps with the home settings at the cabinet's values: the records
// they live in hold them at 0 from the boot through the attract's demo fight.
TEST_F(ArcadeHomeSettings, TheRecordsHoldTheHomeSettingsOffThroughTheDemoFight)
{
    boot();
    ASSERT_TRUE(to_attract());
    int fight = 0;
    for (int i = 0; i < 6000 && fight < 300; i++) {
        fd_frame();
        if (sys_work.demo_flag && vs_sys_work.state == 4) fight++;
        const SysWork& s = sys_work;
        const struct {
            const char* what;
            u32 v;
        } rows[] = {
            {"input leniency", u32(option_w.com_window[0] | option_w.com_window[1])},
            {"network play",
             u32(s.game_mode == 5) | net_play_flag | s.net_flags[0] | s.net_flags[1]},
            {"doubled gauge", s.rule_g},
            {"no red recovery", s.rule_h},
            {"vitality drain", s.rule_i},
            {"red-vitality variant", s.rule_j},
            {"guard-damage variant", s.rule_k},
            {"shared vitality", s.rule_l},
            {"single-member KO", s.rule_m},
            {"training", u32(s.training | s.training_dm | s.trn_ukemi | s.trn_tag | s.trn_option)},
            {"training guard", dm_training_guard},
            {"permanent armour", s.armor_rule},
            {"assist relaxations", u32(s.no_assist | s.free_assist)},
            {"automatic gauge fill", team_auto_gauge},
            {"hyper chain rule", act_chain_rule},
        };
        for (const auto& r : rows) ASSERT_EQ(r.v, 0u) << r.what << " at frame " << i;
    }
    EXPECT_EQ(fight, 300) << "the demo fight ran";
}
} // namespace
