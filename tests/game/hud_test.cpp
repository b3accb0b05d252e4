// The fight HUD and the banners in the fight harness: the HUD is set up over six bound
// fighters with the round-message model file built by the toolkit, and the tests read the
// list 11 and 12 objects after each logic frame.
#include "game/hud.h"
#include "game/pl_act.h"
#include "game/pl_combo.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {

void* mdl(s32 n)
{
    return obj_model(obj_dm00, n);
}

std::vector<Work*> list_of(int list)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next) v.push_back(wk);
    return v;
}

// The objects of list 11 drawing model n (in list order).
std::vector<Work*> with_model(s32 n)
{
    std::vector<Work*> v;
    for (Work* wk : list_of(11))
        if (wk->model == mdl(n)) v.push_back(wk);
    return v;
}

// The first list 11 object owned by p whose routine draws model n at creation.
Work* owned(const PlayerWork* p, s32 n)
{
    for (Work* wk : list_of(11))
        if (static_cast<Work*>(wk->owner) == p && wk->model == mdl(n)) return wk;
    return nullptr;
}

class Hud : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        const PolFile f = build_hud_pol();
        memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(HUD_POL_ADRS)), f.pol.data(),
               f.pol.size());
        ASSERT_EQ(obj_file_reloc(reinterpret_cast<void*>(static_cast<uintptr_t>(HUD_POL_ADRS)),
                                 0x0CC00000, static_cast<u32>(f.pol.size())),
                  1);
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        Sys->step = 2;
        vs_sys_work.state = VS_FIGHT;
    }
    void TearDown() override { obj_dm00 = nullptr; }
    // Clears lists 11 and 12 (the harness's own set-up made nothing there) and builds the HUD.
    void start()
    {
        work_list_kill(11);
        work_list_kill(12);
        bg_init();
    }
    // One frame of the HUD alone, as the object-list move runs it: the angles, then list 11.
    static void hud_frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            bg_move();
            work_list_move(11);
        }
    }
};

TEST_F(Hud, ObjectCountsByRoundTimeBossFormAndAttract)
{
    struct Case {
        const char* why;
        u8 round_time;
        bool boss1;
        u32 phase;
        int list11, list12;
        u32 char_bit2 = 0; // side 1's point: 1 << 24 character 0x38
    };
    // Panel 1, six gauges of 5 objects, 4 super-gauge objects, 6 name plates, the two timer
    // digits and the two level indicators. A boss form is told by its status bits, not by
    // its character number.
    static const Case cases[] = {
        {"timed round", 0, false, 96, 45, 2},
        {"no time limit: one timer object", 3, false, 96, 44, 2},
        {"boss form on side 1: no super gauge or level indicator", 0, true, 96, 42, 2},
        {"character 0x38 on side 1: an ordinary fighter's HUD", 0, false, 96, 45, 2, 1u << 24},
        {"attract: no banners", 0, false, 64, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(fh_start());
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        Sys->round_time = c.round_time;
        Sys->phase = c.phase;
        pl_work[1].char_bit2 = c.char_bit2;
        if (c.boss1) pl_work[1].status |= 0x01000000;
        start();
        EXPECT_EQ(work_cnt[11], c.list11);
        EXPECT_EQ(work_cnt[12], c.list12);
        EXPECT_EQ(with_model(HUD_MDL_MARK + 9).size(), c.boss1 ? 0u : 2u);
        EXPECT_EQ(with_model(HUD_MDL_NO_LIMIT).size(), c.round_time == 3 ? 1u : 0u);
    }
}

TEST_F(Hud, GaugeFollowsVitalityLossFrameByFrame)
{
    start();
    PlayerWork* p = &pl_work[1];
    Work* bar = nullptr;
    for (Work* wk : list_of(11))
        if (static_cast<Work*>(wk->owner) == p && wk->disp_flags == 0x10C10) bar = wk;
    Work* red = owned(p, HUD_MDL_RED + 1);
    ASSERT_TRUE(bar && red);
    EXPECT_FLOAT_EQ(red->pos[2], -0.125f); // just behind the bar
    const s16 start_vital = p->vital;
    ASSERT_EQ(start_vital, VITAL_MAX);
    for (int f = 1; f <= 40; f++) {
        p->vital = static_cast<s16>(start_vital - 3 * f);
        fh_frame();
        ASSERT_FLOAT_EQ(bar->scale[0], p->vital / 144.0f) << "frame " << f;
        ASSERT_FLOAT_EQ(red->scale[0], p->vital_red / 144.0f) << "frame " << f;
        ASSERT_TRUE(bar->disp_on);
    }
    EXPECT_EQ(with_model(HUD_MDL_FLASH).size(), 0u); // losses never flash
    p->vital = 0;
    fh_frame();
    EXPECT_FALSE(bar->disp_on); // no vitality, no gauge while not knocked out
}

TEST_F(Hud, ARestingPartnerRefillFlashesFortyFramesThePointFighterNever)
{
    start();
    PlayerWork* point = &pl_work[0];
    PlayerWork* partner = &pl_work[2];
    ASSERT_EQ(partner->team_pos, 1);
    point->vital = 100;
    partner->vital = 100;
    fh_frame();
    point->vital = static_cast<s16>(point->vital + 10); // a resting partner may recover on its own
    partner->vital = static_cast<s16>(partner->vital + 10);
    fh_frame();
    std::vector<Work*> flashes;
    for (Work* wk : list_of(11))
        if (wk->disp_flags == 0x10C31 && wk->model == mdl(HUD_MDL_FLASH)) flashes.push_back(wk);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(static_cast<Work*>(flashes[0]->owner), partner);
    int frames = 1;
    for (; frames < 60 && flashes[0]->be_flag; frames++) {
        if (frames == 9) {
            EXPECT_EQ(flashes[0]->model, mdl(HUD_MDL_FLASH + 1));
        }
        fh_frame();
    }
    EXPECT_EQ(frames, 40);
}

TEST_F(Hud, TimerDigitsAndNoLimitModel)
{
    start();
    std::vector<Work*> clock;
    for (Work* wk : list_of(11))
        if (wk->disp_flags == 0x10801) clock.push_back(wk);
    ASSERT_EQ(clock.size(), 2u);
    for (u8 t : {99, 57, 10, 0}) {
        vs_sys_work.time_sec = t;
        fh_frame();
        EXPECT_EQ(clock[0]->model, mdl(HUD_MDL_DIGIT + t / 10)) << int(t);
        EXPECT_EQ(clock[1]->model, mdl(HUD_MDL_DIGIT + t % 10)) << int(t);
    }
    Sys->round_time = 3;
    start();
    std::vector<Work*> one;
    for (Work* wk : list_of(11))
        if (wk->disp_flags == 0x10801) one.push_back(wk);
    ASSERT_EQ(one.size(), 1u);
    vs_sys_work.time_sec = 42;
    fh_frame();
    EXPECT_EQ(one[0]->model, mdl(HUD_MDL_NO_LIMIT));
}

TEST_F(Hud, SuperGaugeBarLevelNumberAndIndicatorByLevel)
{
    start();
    Work* bar = with_model(HUD_MDL_MARK)[0];
    Work* num = with_model(HUD_MDL_MARK)[1];
    static const f32 bar_col[6][3] = {{1.0f, 0.25f, 0.25f}, {0.125f, 1.0f, 1.0f},
                                      {1.0f, 0.6f, 0.266f}, {0.375f, 0.375f, 1.0f},
                                      {1.0f, 1.0f, 0.133f}, {0.75f, 0.25f, 1.0f}};
    static const f32 num_col[5][3] = {{0, 0, 0},
                                      {0.85f, 0.213f, 0.213f},
                                      {0.106f, 0.85f, 0.85f},
                                      {0.933f, 0.4f, 0.133f},
                                      {0.319f, 0.319f, 0.85f}};
    for (u8 lv = 0; lv <= 5; lv++) {
        SCOPED_TRACE(int(lv));
        vs_sys_work.gauge_lv[0] = lv;
        vs_sys_work.gauge[0] = static_cast<s16>(36 * lv);
        fh_frame();
        const f32 pulse = 1.0f + nlSin(hud_angle[1]) / 8.0f;
        for (int i = 0; i < 3; i++) EXPECT_NEAR(bar->fade_col[i], bar_col[lv][i] * pulse, 1e-5);
        EXPECT_FLOAT_EQ(bar->scale[0], 36.0f * lv / 144.0f);
        EXPECT_EQ(num->disp_on != 0, lv != 0);
        if (lv >= 1 && lv <= 4) {
            for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(num->fade_col[i], num_col[lv][i]);
        }
        const std::vector<Work*> lv_ind = with_model(lv <= 4 ? HUD_MDL_LV + lv : HUD_MDL_LV_MAX);
        ASSERT_GE(lv_ind.size(), 1u);
        if (lv == 5) {
            EXPECT_FLOAT_EQ(lv_ind[0]->scale[0], 1.25f + nlSin(hud_angle[2]) / 16.0f);
            // The three channels a third of a turn apart.
            EXPECT_FLOAT_EQ(num->fade_col[0], 0.5f + 0.5f * nlSin(hud_angle[2]));
            EXPECT_FLOAT_EQ(num->fade_col[1], 0.5f + 0.5f * nlSin(hud_angle[2] + 21845));
            EXPECT_FLOAT_EQ(num->fade_col[2], 0.5f + 0.5f * nlSin(hud_angle[2] + 43690));
        } else {
            // The indicator's colour between (0, 1, 0.875) and (0.25, 1, 0) by angle 0.
            const f32 k = 0.5f + 0.5f * nlSin(hud_angle[0]);
            EXPECT_NEAR(lv_ind[0]->fade_col[0], 0.25f * k, 1e-5);
            EXPECT_NEAR(lv_ind[0]->fade_col[1], 1.0f, 1e-5);
            EXPECT_NEAR(lv_ind[0]->fade_col[2], 0.875f * (1.0f - k), 1e-5);
        }
    }
}

TEST_F(Hud, TeamPositionChangeSlidesTheGaugeInThirtyTwoFrames)
{
    start();
    PlayerWork* p = &pl_work[0]; // side 0's point fighter goes to partner 1
    Work* g = owned(p, HUD_MDL_GAUGE);
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->pos[0], -20.5f);
    p->team_pos = 1;
    fh_frame();
    const f32 step = (-71.0f + 20.5f) / 32.0f;
    EXPECT_NEAR(g->pos[0], -20.5f + step, 1e-4);
    for (int f = 2; f <= 31; f++) fh_frame();
    EXPECT_NEAR(g->pos[0], -20.5f + 31 * step, 1e-3);
    fh_frame();
    EXPECT_FLOAT_EQ(g->pos[0], -71.0f);
    EXPECT_FLOAT_EQ(g->pos[1], 103.5f);
    EXPECT_FLOAT_EQ(g->pos[2], -190.5f);

    // A boss form stays at the point row whatever its team position says.
    ASSERT_TRUE(fh_start());
    obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
    pl_work[1].status |= 0x02000000;
    start();
    Work* b = owned(&pl_work[1], HUD_MDL_GAUGE + 9);
    pl_work[1].team_pos = 2;
    for (int f = 0; f < 40; f++) fh_frame();
    EXPECT_FLOAT_EQ(b->pos[0], 20.5f);
    EXPECT_FLOAT_EQ(b->pos[1], 82.2f);
}

TEST_F(Hud, OneTimerGaugePerFighterANewerReplacesTheOlder)
{
    start();
    static s16 power = 0, armour = 0; // static storage: console-reachable addresses
    PlayerWork* p = &pl_work[0];
    power = 100;
    armour = 50;
    Timer_Gauge_Set(p, &power, 0);
    Work* first = timer_gauge_w[p->slot];
    ASSERT_TRUE(first);
    power = 50;
    fh_frame();
    EXPECT_FLOAT_EQ(first->scale[0], 0.5f);
    EXPECT_TRUE(first->disp_on);
    Timer_Gauge_Set(p, &armour, 1);
    Work* second = timer_gauge_w[p->slot];
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->disp_on);
    fh_frame();
    EXPECT_FALSE(first->be_flag);
    EXPECT_TRUE(second->be_flag);
    armour = 0;
    fh_frame();
    EXPECT_FALSE(second->be_flag);
    EXPECT_FALSE(timer_gauge_w[p->slot]);
    static s16 zero = 0;
    Timer_Gauge_Set(p, &zero, 0); // a counter already at 0 makes nothing
    EXPECT_FALSE(timer_gauge_w[p->slot]);
}

TEST_F(Hud, NamePlateFlipsAndATeamMarkFollowsTheBusyTimer)
{
    start();
    PlayerWork* partner = &pl_work[2]; // side 0, partner 1
    Work* plate = owned(partner, 68);
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(plate->pos[0], -118.0f);
    partner->team_pos = 2;
    for (int f = 1; f <= 32; f++) {
        fh_frame();
        if (f < 16) {
            ASSERT_FLOAT_EQ(plate->pos[1], 86.5f) << f;
            ASSERT_NEAR(plate->scale[0], nlCos(1024 * f), 1e-5) << f;
        } else {
            ASSERT_FLOAT_EQ(plate->pos[1], 75.0f) << f;
            if (f < 32) {
                // Shifted by half a turn at the jump: the plate opens again, never mirrored.
                ASSERT_NEAR(plate->scale[0], nlCos(1024 * f + 0x8000), 1e-5) << f;
                ASSERT_GE(plate->scale[0], -1e-5f) << f;
            }
        }
    }
    EXPECT_FLOAT_EQ(plate->scale[0], 1.0f);

    // The busy timer runs out (the engine counts it down): a team mark for 119 frames,
    // hidden while the other side has taken hits.
    partner->partner_busy = 3;
    fh_frame();
    EXPECT_FLOAT_EQ(owned(partner, HUD_MDL_GAUGE)->fade_col[0], 0.5f); // dimmed while busy
    Work* mark = nullptr;
    int f = 0;
    for (; f < 20 && !mark; f++) {
        fh_frame();
        mark = owned(partner, 103);
    }
    ASSERT_TRUE(mark);
    EXPECT_EQ(partner->partner_busy, 0);
    pl_work[1].dm_hits = 2; // (a standing fighter's own check clears it within a frame)
    work_list_move(11);
    EXPECT_FALSE(mark->disp_on);
    pl_work[1].dm_hits = 0;
    int life = 1;
    for (; life < 200 && mark->be_flag; life++) fh_frame();
    EXPECT_EQ(life, 118);
}

TEST_F(Hud, AnimationAnglesStepEachFrame)
{
    // 4096, 2048, 1024 and 512 units a frame from 0 at the set-up (65536 a turn).
    for (int n : {1, 5, 16, 33}) {
        SCOPED_TRACE(n);
        start();
        hud_frame(n);
        EXPECT_EQ(hud_angle[0], static_cast<u16>(4096 * n));
        EXPECT_EQ(hud_angle[1], static_cast<u16>(2048 * n));
        EXPECT_EQ(hud_angle[2], static_cast<u16>(1024 * n));
        EXPECT_EQ(hud_angle[3], static_cast<u16>(512 * n));
    }
}

// A slide to a new row bounces: y is offset by 20 sin(phase), the phase from half a turn for
// a partner's row and from 0 for the point's, 1024 a frame.
TEST_F(Hud, TheGaugeBouncesDownToAPartnerRowAndUpToThePointRow)
{
    struct Case {
        const char* why;
        int rec;
        u8 to;
        f32 y8; // y after 8 of the 32 frames: a quarter of the way plus 20 sin(phase)
    };
    static const Case cases[] = {
        {"point to partner 1", 0, 1, 82.2f + 21.3f / 4 - 14.142136f},
        {"partner 1 to point", 2, 0, 103.5f - 21.3f / 4 + 14.142136f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(fh_start());
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        start();
        Work* g = owned(&pl_work[c.rec], HUD_MDL_GAUGE);
        ASSERT_TRUE(g);
        pl_work[c.rec].team_pos = c.to;
        hud_frame(8);
        EXPECT_NEAR(g->pos[1], c.y8, 1e-2);
    }
}

// Once knocked out, a shown gauge (and its name plate) of a record no longer active fades by
// 1/32 a frame, except the point fighter's while its side still has three members standing.
TEST_F(Hud, AKnockedOutGaugeFadesUnlessThePointOfAFullSide)
{
    struct Case {
        const char* why;
        int rec;
        u8 active, members;
        f32 trnsl8; // after 8 frames
        bool shown32;
    };
    static const Case cases[] = {
        {"resting partner", 2, 0, 2, 0.75f, false},
        {"point, two standing", 0, 0, 2, 0.75f, false},
        {"point, three standing", 0, 0, 3, 1.0f, true},
        {"record still active", 2, 1, 2, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(fh_start());
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        start();
        PlayerWork* p = &pl_work[c.rec];
        Work* g = owned(p, HUD_MDL_GAUGE);
        Work* plate = owned(p, c.rec == 0 ? 67 : 68);
        ASSERT_TRUE(g && plate);
        p->ko = 1;
        p->be_flag = c.active;
        vs_sys_work.members[0] = c.members;
        hud_frame(8);
        EXPECT_FLOAT_EQ(g->trnsl, c.trnsl8);
        EXPECT_FLOAT_EQ(plate->trnsl, c.trnsl8);
        hud_frame(24);
        EXPECT_EQ(g->disp_on != 0, c.shown32);
        EXPECT_EQ(plate->disp_on != 0, c.shown32);
        p->be_flag = 1;
    }
}

// A partner's refill flash sits at the bar's end (56 x the bar's scale out from it) and lives
// 40 frames, less when the member takes the point or the fight phase ends.
TEST_F(Hud, TheRefillFlashEndsEarlyOnThePointOrAfterTheFight)
{
    struct Case {
        const char* why;
        int change; // 0 none, 1 the partner takes the point, 2 the round phase leaves the fight
        int frames;
    };
    static const Case cases[] = {
        {"left alone", 0, 40},
        {"takes the point", 1, 7},
        {"the fight ends", 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(fh_start());
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        vs_sys_work.state = VS_FIGHT;
        start();
        PlayerWork* partner = &pl_work[2];
        partner->vital = 100;
        hud_frame();
        partner->vital = 110;
        hud_frame();
        Work* flash = owned(partner, HUD_MDL_FLASH);
        ASSERT_TRUE(flash);
        EXPECT_NEAR(flash->pos[0], -56.0f * 110.0f / 144.0f, 1e-4);
        int f = 1;
        for (; f < 60 && flash->be_flag; f++) {
            if (f == 6 && c.change == 1) partner->team_pos = 0;
            if (f == 6 && c.change == 2) vs_sys_work.state = VS_END_WAIT;
            hud_frame();
        }
        EXPECT_EQ(f, c.frames);
    }
}

// A team mark starts when a partner's busy timer runs out, never for the point fighter nor in
// the attract, and blinks with angle 1 (16 frames on, 16 off); the waiting label shows while
// the timer runs.
TEST_F(Hud, ATeamMarkForAPartnerWhoseBusyTimerEndsAndTheWaitingLabel)
{
    struct Case {
        const char* why;
        int rec;
        u32 phase;
        bool mark;
    };
    static const Case cases[] = {
        {"partner", 2, 96, true},
        {"point fighter", 0, 96, false},
        {"attract", 2, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(fh_start());
        obj_dm00 = reinterpret_cast<ModelFile*>(static_cast<uintptr_t>(HUD_POL_ADRS));
        Sys->phase = c.phase;
        start();
        PlayerWork* p = &pl_work[c.rec];
        p->be_flag = 0; // resting
        Work* wait = owned(p, HUD_MDL_WAIT);
        ASSERT_TRUE(wait);
        p->partner_busy = 2;
        hud_frame();
        EXPECT_TRUE(wait->disp_on);
        p->partner_busy = 0;
        hud_frame();
        EXPECT_FALSE(wait->disp_on);
        Work* mark = owned(p, 103);
        EXPECT_EQ(mark != nullptr, c.mark);
        if (!mark) continue;
        // Shown exactly while angle 1 (2048 a frame since the set-up) is non-negative.
        for (int n = 3; n < 60 && mark->be_flag; n++) {
            hud_frame();
            ASSERT_EQ(mark->disp_on != 0, ((2048 * n) & 0xFFFF) < 0x8000) << n;
        }
        p->be_flag = 1;
    }
}

// A timer gauge shows for the point fighter only and goes when its fighter has no vitality
// left; the slots are emptied when the HUD is set up, so no gauge of an earlier fight lingers.
TEST_F(Hud, TimerGaugeShowsOnThePointAndEndsWithTheVitality)
{
    static s16 counter = 0;
    static Work stale; // static storage: a console-reachable address
    timer_gauge_w[0] = &stale;
    start();
    EXPECT_FALSE(timer_gauge_w[0]);
    PlayerWork* p = &pl_work[0];
    counter = 60;
    Timer_Gauge_Set(p, &counter, 2);
    Work* tg = timer_gauge_w[p->slot];
    ASSERT_TRUE(tg);
    hud_frame();
    EXPECT_TRUE(tg->disp_on);
    p->team_pos = 1;
    hud_frame();
    EXPECT_FALSE(tg->disp_on);
    p->team_pos = 0;
    p->vital = 0;
    hud_frame();
    EXPECT_FALSE(tg->be_flag);
    EXPECT_FALSE(timer_gauge_w[p->slot]);
    // Nothing in the attract.
    p->vital = 100;
    Sys->phase = 64;
    Timer_Gauge_Set(p, &counter, 0);
    EXPECT_FALSE(timer_gauge_w[p->slot]);
}

// ---- banners --------------------------------------------------------------------------------

class Banner : public Hud {
  protected:
    void SetUp() override
    {
        Hud::SetUp();
        work_list_kill(12);
        ef12_init();
        side[0] = list_of(12)[0];
        side[1] = list_of(12)[1];
    }
    // One frame of the banners only: the fighters stand still.
    void frame(int n = 1)
    {
        for (int i = 0; i < n; i++) work_list_move(12);
    }
    Ef12Work* e(int s) { return ef12_w(side[s]); }
    Work* side[2] = {};
};

TEST_F(Banner, GlyphListsSpellTheBannersAndTheRows)
{
    static const char* const text[EF12_BANNER_CNT] = {
        "FIRSTATTACK", "TECHHIT",  "COUNTER",   "",          "GOOD",
        "GREAT",       "VERYGOOD", "WONDERFUL", "FANTASTIC", "ZORVANOUS",
        "AERIALRAVE",  "AIRCOMBO", "DANGER",    "YES",       "MONSTER"};
    for (int b = 0; b < EF12_BANNER_CNT; b++) {
        std::string s;
        const Ef12Chr* g = ef12_chr_tbl[b];
        for (; g->col >= 0; g++) {
            ASSERT_TRUE(g->src & 0x80);
            s += static_cast<char>('A' + g->model - 10);
            EXPECT_EQ(g->col, (b <= 2 || (b >= 10 && b <= 12)) ? 3 : 1) << b;
        }
        EXPECT_EQ(s, text[b]);
    }
    // Scale kinds: the first digit 1 (1.5 x 1.5), the H 2 (0.66 x 0.66); the bonus's first
    // digit 3 (half width), the points mark's first glyph 4 (half height); none elsewhere.
    static const u8 hit_scale[6] = {1, 0, 0, 2, 0, 0};
    static const u8 bonus_scale[11] = {3, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0};
    int n = 0;
    for (const Ef12Chr* g = ef12_hit_chr; g->col >= 0; g++, n++) {
        EXPECT_EQ(g->col, n < 3 ? 2 : 4);
        EXPECT_EQ(g->src & 0x80, n < 3 ? 0 : 0x80);
        if (n < 6) {
            EXPECT_EQ(g->scale_kind, hit_scale[n]) << n;
        }
    }
    EXPECT_EQ(n, 6);
    n = 0;
    for (const Ef12Chr* g = ef12_bonus_chr; g->col >= 0; g++, n++) {
        if (n >= 8) {
            EXPECT_EQ(g->model, 36 + n - 8);
        }
        if (n < 11) {
            EXPECT_EQ(g->scale_kind, bonus_scale[n]) << n;
        }
    }
    EXPECT_EQ(n, 11);
}

TEST_F(Banner, HitCounterDigitsThenTheRatingByCount)
{
    struct Case {
        s16 hits;
        int banner; // -1 no rating
        s8 voice;
    };
    static const Case cases[] = {{2, -1, -1},
                                 {3, EF12_YES, 16},
                                 {5, EF12_GOOD, 17},
                                 {7, EF12_GREAT, 19},
                                 {9, EF12_VERY_GOOD, 18},
                                 {29, EF12_WONDERFUL, 20},
                                 {49, EF12_FANTASTIC, 21},
                                 {99, EF12_MONSTER, 22},
                                 {100, EF12_ZORVANOUS, 23},
                                 {999, EF12_ZORVANOUS, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        SetUp();
        frame();                      // start, then the first attack is watched for
        vs_sys_work.first_hit = 0x81; // side 1 scored it: side 0 goes idle
        frame();
        ASSERT_EQ(e(0)->type, EF12_TYPE_IDLE);
        vs_sys_work.combo_cnt[0] = c.hits;
        vs_sys_work.combo_bonus[0] = 0x12000;
        frame();
        ASSERT_EQ(e(0)->type, EF12_TYPE_HIT);
        frame();
        EXPECT_EQ(e(0)->hit, c.hits);
        const s8 d0 = c.hits >= 100 ? static_cast<s8>(c.hits / 100) : -1;
        EXPECT_EQ(e(0)->digit[0], d0);
        EXPECT_EQ(e(0)->digit[2], c.hits % 10);
        vs_sys_work.combo_cnt[0] = 0;
        frame(30);
        EXPECT_EQ(e(0)->type, EF12_TYPE_HIT);
        frame();
        if (c.banner < 0) {
            EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE);
            EXPECT_FALSE(e(0)->row[0]);
            continue;
        }
        EXPECT_EQ(e(0)->type, EF12_TYPE_MSG);
        EXPECT_EQ(e(0)->banner, c.banner);
        EXPECT_EQ(ef12_se_tbl[c.banner], c.voice);
        EXPECT_EQ(ef12_rating(c.hits), c.banner);
        // "%8x" of 0x12000: three leading blanks, then 1 2 0 0 0.
        const s8 want[8] = {-1, -1, -1, 1, 2, 0, 0, 0};
        for (int i = 0; i < 8; i++) EXPECT_EQ(e(0)->digit[i], want[i]);
        EXPECT_FLOAT_EQ(e(0)->row2_x, -1.75f * 3);
        EXPECT_TRUE(e(0)->row[1]); // a human side with a voiced banner shows its bonus
    }
}

// An air combo with the launcher: the rating comes 30 frames after the count ends, when the
// combo's end has already cleared the fighter's launcher bit; the count kept it.
TEST_F(Banner, AnAirComboWithTheLauncherIsRatedAerialRaveAfterTheComboEnds)
{
    for (const u8 region : {0, 1}) {
        SCOPED_TRACE(region);
        SetUp();
        Sys->region = region;
        frame();
        vs_sys_work.first_hit = 0x81;
        frame();
        PlayerWork* p = vs_sys_work.team[0];
        ASSERT_TRUE(p);
        vs_sys_work.combo_cnt[0] = 6;
        combo_w(p)->combo_stage_all = 0x0F;
        p->air_finish = 1;
        frame(2);
        ASSERT_EQ(e(0)->type, EF12_TYPE_HIT);
        vs_sys_work.combo_cnt[0] = 0;
        combo_w(p)->combo_stage_all = 0;
        p->air_finish = 0; // the combo's end
        frame(31);
        EXPECT_EQ(e(0)->type, EF12_TYPE_MSG);
        EXPECT_EQ(e(0)->banner, region == 0 ? EF12_AERIAL : EF12_AIR_COMBO);
    }
}

TEST_F(Banner, MessageStaysThroughFrameNinetyAndSlidesIn)
{
    frame();
    vs_sys_work.first_hit = 0x80; // side 0 scored the first attack
    frame();
    EXPECT_EQ(e(0)->banner, EF12_FIRST);
    EXPECT_TRUE(e(0)->row[0]);
    EXPECT_FLOAT_EQ(side[0]->pos[0], -40.0f - 37.0f);
    EXPECT_EQ(e(1)->type, EF12_TYPE_IDLE); // the other side shows nothing
    EXPECT_FALSE(e(1)->row[0]);
    frame(119);
    EXPECT_FLOAT_EQ(side[0]->pos[0], -40.0f);
    EXPECT_TRUE(e(0)->row[0]);
    frame();
    EXPECT_FALSE(e(0)->row[0]);
    EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE);

    // A counter request: banner 2 from the player record's one-shot timer, gone after frame 90.
    pl_work[0].counter_banner = 20;
    frame();
    EXPECT_EQ(pl_work[0].counter_banner, 0);
    ASSERT_EQ(e(0)->banner, EF12_COUNTER);
    ASSERT_EQ(e(0)->type, EF12_TYPE_MSG);
    int shown = 0; // frames 1 to 90 shown, cleared on the 91st
    while (e(0)->row[0] && shown < 200) {
        frame();
        shown++;
    }
    EXPECT_EQ(shown, 91);
    EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE);
}

TEST_F(Banner, DangerOncePerHumanMemberNeverForTheCpu)
{
    SetUp();
    pl_work[1].cpu = 1;
    work_list_kill(12);
    ef12_init();
    side[0] = list_of(12)[0];
    side[1] = list_of(12)[1];
    frame();
    vs_sys_work.first_hit = 0x81;
    frame(200); // side 1's first-attack banner runs out
    pl_work[0].vital = 30;
    pl_work[1].vital = 30;
    frame();
    EXPECT_EQ(e(0)->banner, EF12_DANGER);
    EXPECT_EQ(e(0)->type, EF12_TYPE_MSG);
    EXPECT_NE(e(1)->banner, EF12_DANGER);
    frame(100);
    EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE);
    frame(10);
    EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE); // not a second time for the same member
    // The next member of side 0 on point gets its own.
    vs_sys_work.team[0] = &pl_work[2];
    pl_work[2].vital = 20;
    frame();
    EXPECT_EQ(e(0)->banner, EF12_DANGER);
    EXPECT_EQ(e(0)->type, EF12_TYPE_MSG);
    EXPECT_EQ(e(0)->cnt, 0); // a new banner, not the first one's run
}

TEST_F(Banner, RoundEndClearsAndOnlyTheNextFirstAttackBringsOneBack)
{
    frame();
    vs_sys_work.first_hit = 0x80;
    frame();
    ASSERT_TRUE(e(0)->row[0]);
    frame(119);
    vs_sys_work.state = VS_END_WAIT;
    frame();
    EXPECT_EQ(e(0)->type, EF12_TYPE_OVER);
    EXPECT_FALSE(e(0)->row[0]);
    vs_sys_work.state = VS_INIT; // the end phase waits for a non-zero round phase
    frame(3);
    EXPECT_EQ(e(0)->type, EF12_TYPE_OVER);
    vs_sys_work.state = VS_END_WAIT;
    // The end phase goes back to watching for a first attack; nothing shows meanwhile.
    vs_sys_work.combo_cnt[0] = 5;
    pl_work[0].counter_banner = 10;
    for (int f = 0; f < 60; f++) {
        frame();
        ASSERT_FALSE(e(0)->row[0]) << f;
    }
    EXPECT_EQ(e(0)->type, EF12_TYPE_FIRST);
    vs_sys_work.state = 1; // the next round begins
    vs_sys_work.first_hit = 0;
    vs_sys_work.combo_cnt[0] = 0;
    frame(10);
    EXPECT_FALSE(e(0)->row[0]);
    vs_sys_work.state = VS_FIGHT;
    vs_sys_work.first_hit = 0x80;
    frame();
    EXPECT_EQ(e(0)->banner, EF12_FIRST);
    EXPECT_TRUE(e(0)->row[0]);
}

// The checks of an idle banner, one event each, and what they start.
TEST_F(Banner, EachEventStartsItsBannerFromIdle)
{
    enum Ev { NONE, ESCAPE, ESCAPE_HELD, COUNTER, VITAL, COMBO };
    struct Case {
        const char* why;
        Ev ev;
        int value;
        int type, banner; // banner -1: none shown
    };
    static const Case cases[] = {
        {"recovery: a new escape", ESCAPE, 0, EF12_TYPE_MSG, EF12_TECH},
        {"an escape already under way last frame", ESCAPE_HELD, 0, EF12_TYPE_IDLE, -1},
        {"counter timer 2", COUNTER, 2, EF12_TYPE_MSG, EF12_COUNTER},
        {"counter timer 1: it runs out before the check", COUNTER, 1, EF12_TYPE_IDLE, -1},
        {"vitality 32", VITAL, 32, EF12_TYPE_MSG, EF12_DANGER},
        {"vitality 33", VITAL, 33, EF12_TYPE_IDLE, -1},
        {"a combo of 2", COMBO, 2, EF12_TYPE_HIT, -1},
        {"a single hit", COMBO, 1, EF12_TYPE_IDLE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        frame();
        vs_sys_work.first_hit = 0x81;
        frame();
        ASSERT_EQ(e(0)->type, EF12_TYPE_IDLE);
        PlayerWork* p = &pl_work[0];
        switch (c.ev) {
        case ESCAPE_HELD: // seen by the banner outside the fight phase first
            p->act = ACT_ESCAPE;
            vs_sys_work.state = VS_READY;
            frame();
            vs_sys_work.state = VS_FIGHT;
            break;
        case ESCAPE:
            p->act = ACT_ESCAPE;
            break;
        case COUNTER:
            p->counter_banner = static_cast<u8>(c.value);
            break;
        case VITAL:
            p->vital = static_cast<s16>(c.value);
            break;
        case COMBO:
            vs_sys_work.combo_cnt[0] = static_cast<s16>(c.value);
            break;
        case NONE:
            break;
        }
        frame();
        EXPECT_EQ(e(0)->type, c.type);
        if (c.banner >= 0) {
            EXPECT_EQ(e(0)->banner, c.banner);
            EXPECT_TRUE(e(0)->row[0]);
        } else if (c.type == EF12_TYPE_IDLE) {
            EXPECT_FALSE(e(0)->row[0]);
        }
    }
}

// Where the banners start and slide to: a quarter of the remaining distance a frame.
TEST_F(Banner, BannersStartBesideTheGaugeAndSlideInByQuarters)
{
    struct Case {
        const char* why;
        int side;
        bool combo;
        f32 x0, x1, target; // on the start frame, one frame later, at rest
    };
    static const Case cases[] = {
        {"side 0 first attack (width 37)", 0, false, -77.0f, -77.0f + 37.0f / 4, -40.0f},
        {"side 1 first attack", 1, false, 40.0f, 40.0f - 37.0f / 4, 3.0f},
        {"side 0 hit counter", 0, true, -64.0f, -64.0f + 6.0f, -40.0f},
        {"side 1 hit counter", 1, true, 40.0f, 40.0f - 6.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        frame();
        vs_sys_work.first_hit = static_cast<u8>(0x80 | (c.combo ? c.side ^ 1 : c.side));
        if (c.combo) {
            frame();
            vs_sys_work.combo_cnt[c.side] = 4;
        }
        frame();
        EXPECT_FLOAT_EQ(side[c.side]->pos[0], c.x0);
        frame();
        EXPECT_FLOAT_EQ(side[c.side]->pos[0], c.x1);
        frame(60);
        EXPECT_FLOAT_EQ(side[c.side]->pos[0], c.target);
    }
}

// The first attack waits for the game's fight step; at its end the checks run in the order
// round end, recovery, combo, counter; a message takes new events only from its 30th frame.
TEST_F(Banner, FirstAttackAndMessageTimingAndOrder)
{
    Sys->step = 3;
    frame();
    vs_sys_work.first_hit = 0x80;
    frame(5);
    EXPECT_EQ(e(0)->type, EF12_TYPE_FIRST);
    EXPECT_FALSE(e(0)->row[0]);
    Sys->step = 2;
    frame();
    ASSERT_EQ(e(0)->banner, EF12_FIRST);
    frame(119);
    vs_sys_work.combo_cnt[0] = 3;
    pl_work[0].counter_banner = 10;
    frame();
    EXPECT_EQ(e(0)->type, EF12_TYPE_HIT); // the combo before the counter

    SetUp();
    frame();
    vs_sys_work.first_hit = 0x81;
    frame();
    pl_work[0].counter_banner = 60; // outlasts the 30 frames: fires once, not again at 30
    frame();
    ASSERT_EQ(e(0)->banner, EF12_COUNTER);
    vs_sys_work.combo_cnt[0] = 2;
    frame(29);
    EXPECT_EQ(e(0)->type, EF12_TYPE_MSG); // frame 29: still the message
    frame();
    EXPECT_EQ(e(0)->type, EF12_TYPE_HIT); // frame 30: the combo shows
    vs_sys_work.combo_cnt[0] = 0;
    frame(40);
    EXPECT_EQ(e(0)->type, EF12_TYPE_IDLE); // 2 hits: no rating, and the counter is spent
}

// The bonus row: for a voiced rating, outside training, of a human side; side 1 places it at
// the banner's width - 24. An air combo's bits end with the combo.
TEST_F(Banner, TheBonusRowAndTheAirBits)
{
    struct Case {
        const char* why;
        int side;
        bool training, cpu, air;
        int banner;
        bool bonus;
        f32 row2_x;
    };
    static const Case cases[] = {
        {"side 0 human", 0, false, false, false, EF12_YES, true, -1.75f * 5},
        {"side 1 human", 1, false, false, false, EF12_YES, true, 9.0f - 24.0f},
        {"training", 0, true, false, false, EF12_YES, false, -1.75f * 5},
        {"CPU side", 1, false, true, false, EF12_YES, false, 9.0f - 24.0f},
        {"air combo: no voice of its own", 0, false, false, true, EF12_AERIAL, false, -8.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Sys->training = c.training;
        Sys->region = 0;
        pl_work[c.side].cpu = c.cpu;
        frame();
        vs_sys_work.first_hit = static_cast<u8>(0x80 | (c.side ^ 1));
        frame();
        PlayerWork* p = vs_sys_work.team[c.side * 3];
        if (c.air) {
            combo_w(p)->combo_stage_all = 0x0F;
            p->air_finish = 1;
        }
        vs_sys_work.combo_cnt[c.side] = 3;
        vs_sys_work.combo_bonus[c.side] = 0x150;
        frame(2);
        vs_sys_work.combo_cnt[c.side] = 0;
        combo_w(p)->combo_stage_all = 0;
        p->air_finish = 0;
        frame(31);
        ASSERT_EQ(e(c.side)->type, EF12_TYPE_MSG);
        EXPECT_EQ(e(c.side)->banner, c.banner);
        EXPECT_EQ(e(c.side)->row[1] != nullptr, c.bonus);
        EXPECT_FLOAT_EQ(e(c.side)->row2_x, c.row2_x);
        // The next combo, on the ground, is rated by its count whatever the last one was.
        frame(91);
        ASSERT_EQ(e(c.side)->type, EF12_TYPE_IDLE);
        vs_sys_work.combo_cnt[c.side] = 3;
        frame(2);
        vs_sys_work.combo_cnt[c.side] = 0;
        frame(31);
        EXPECT_EQ(e(c.side)->banner, EF12_YES);
    }
}

TEST_F(Hud, HitCounterAndRatingFromTheComboCodeInARunningFight)
{
    start();
    fh_frames(2);
    vs_sys_work.first_hit = 0x81; // side 1 scored the first attack: side 0 goes idle
    Work* b0 = list_of(12)[0];
    fh_frame();
    combo_set(&pl_work[1], &pl_work[0], 5); // side 0 lands five hits at once
    Ef12Work* e = ef12_w(b0);
    work_list_move(12); // the banners' step of the frame: the counter starts
    ASSERT_EQ(e->type, EF12_TYPE_HIT);
    work_list_move(12);
    EXPECT_EQ(e->hit, 5);
    const s8 five[3] = {-1, -1, 5};
    for (int i = 0; i < 3; i++) EXPECT_EQ(e->digit[i], five[i]);
    // The victim stands: its neutral check ends the combo with the bonus of 5 x 5.
    fh_frame();
    ASSERT_EQ(vs_sys_work.combo_cnt[0], 0);
    ASSERT_EQ(vs_sys_work.combo_bonus[0], 0x25u);
    EXPECT_EQ(e->type, EF12_TYPE_HIT);
    fh_frames(30);
    EXPECT_EQ(e->type, EF12_TYPE_MSG);
    EXPECT_EQ(e->banner, EF12_GOOD);
    const s8 want[8] = {-1, -1, -1, -1, -1, -1, 2, 5};
    for (int i = 0; i < 8; i++) EXPECT_EQ(e->digit[i], want[i]);
}

TEST_F(Banner, DisplayDrawsTheRowsWithoutFault)
{
    frame();
    vs_sys_work.first_hit = 0x80;
    frame();
    for (Work* wk : list_of(12)) ef12_disp(wk);
    vs_sys_work.combo_cnt[1] = 12;
    frame(2);
    ASSERT_EQ(e(1)->type, EF12_TYPE_HIT);
    for (Work* wk : list_of(12)) ef12_disp(wk);
    EXPECT_FALSE(fh_picture().empty());
}

} // namespace
} // namespace home
