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
            EXPECT_FLOAT_EQ(num->fade_col[0], 0.5f + 0.5f * nlSin(hud_angle[2]));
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
    int n = 0;
    for (const Ef12Chr* g = ef12_hit_chr; g->col >= 0; g++, n++) {
        EXPECT_EQ(g->col, n < 3 ? 2 : 4);
        EXPECT_EQ(g->src & 0x80, n < 3 ? 0 : 0x80);
    }
    EXPECT_EQ(n, 6);
    n = 0;
    for (const Ef12Chr* g = ef12_bonus_chr; g->col >= 0; g++, n++)
        if (n >= 8) {
            EXPECT_EQ(g->model, 36 + n - 8);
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
