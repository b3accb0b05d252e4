// Character 0x10 on the toolkit's move data: its commands from the pad and the CPU (the
// hypers falling through without gauge, one robot at a time, one air strike a normal jump,
// air dashes again in one jump), the strike's re-hits and rush, the charged and the steered
// kicks, the two hypers' phases, the local area kept at a change-in, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/pl_act.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl10;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// A straight jump held for `up` frames, then the words.
std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    std::vector<u16> w(up, U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The move started by hand (action 21 or 29 by its number).
auto started(u8 sp, u8 lv = 0, u8 team_move = 0)
{
    return [sp, lv, team_move](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->team_move = team_move;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, (sp == SP_KING || sp == SP_LUNCH) ? ACT_HYPER : ACT_SPECIAL);
    };
}
// The opponent out of reach.
void far_opp(PlayerWork* p)
{
    if (PlayerWork* o = p->opp) o->pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// Frames whose routine byte b is v.
int frames_at(const MoveRecorder& r, int b, u8 v)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.rb[b] == v;
    return n;
}
} // namespace

TEST(Pl10Commands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a kick: the strike",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_STRIKE,
         .sw_lv = 1},
        {.what = "quarter circle forward and a punch: the beacon",
         .pad = motion({D, DF, F}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_BEACON,
         .sw_lv = 0},
        {.what = "forward, down, down-forward and a punch: the robot",
         .pad = motion({F, D, DF}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_MINNIK,
         .sw_lv = 1},
        {.what = "the robot refused while one is aloft",
         .pad = motion({F, D, DF}, HP),
         .frames = 8,
         .setup = [](PlayerWork* p) { local(p)->minnik_cnt = 1; },
         .check =
             [](const MoveRecorder& r) {
                 for (const MoveRec& m : r.recs())
                     EXPECT_FALSE(m.act == ACT_SPECIAL && m.sp_no == SP_MINNIK);
             }},
        {.what = "the robot allowed once it landed",
         .pad = motion({F, D, DF}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_MINNIK,
         .setup = [](PlayerWork* p) { local(p)->minnik_cnt = 0; }},
        {.what = "quarter circle back and both punches: the king",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_KING,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both punches: the lunch",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_LUNCH,
         .setup = gauge(1)},
        {.what = "the lunch without gauge: the beacon",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_BEACON,
         .setup = gauge(0)},
        {.what = "the king without gauge: no hyper",
         .pad = motion({D, DB, B}, LP | HP),
         .frames = 8,
         .setup = gauge(0),
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_HYPER), 0); }},
        {.what = "the CPU asks for the lunch",
         .cpu_sp = SP_LUNCH,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
        {.what = "the CPU asks for the robot",
         .cpu_sp = SP_MINNIK,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
    };
    run_move_cases(0x10, cases);
}

// In a normal jump one strike a jump; in a super jump as many as the command gives.
TEST(Pl10Commands, OneAirStrikeANormalJump)
{
    struct Row {
        const char* what;
        bool sjump;
        bool used_before; // the jump's air move already spent
        bool starts;
    };
    const Row rows[] = {
        {"an air strike", false, false, true},
        {"a second air strike", false, true, false},
        {"a second air strike in a super jump", true, true, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool started = false;
        const std::vector<u16> pad = jumped(8, motion({D, DF, F}, LK));
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = static_cast<u32>(pad.size() + 2),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (p->posture == 2 && p->act != ACT_SPECIAL) {
                           if (w.used_before) p->air_act_used = 1;
                           if (w.sjump) p->sjump = 1;
                       }
                       started =
                           started || (r.last().act == ACT_SPECIAL && r.last().sp_no == SP_STRIKE);
                   }};
        run_move_case(0x10, c);
        EXPECT_EQ(started, w.starts);
    }
}

// An air dash clears its used byte: a second one starts in the same jump (one high enough for
// both).
TEST(Pl10Commands, AirDashesAgainInOneJump)
{
    std::vector<u16> pad(8, U);
    for (int k = 0; k < 2; k++) {
        pad.push_back(LP | HP);
        pad.insert(pad.end(), 16, 0);
    }
    MoveCase c{.what = "two air dashes",
               .pad = pad,
               .frames = static_cast<u32>(pad.size()),
               .each = [](PlayerWork* p, const MoveRecorder& r) {
                   if (r.recs().size() == 3) p->spd[1] *= 2.0f;
               }};
    const MoveRecorder r = run_move_case(0x10, c);
    int starts = 0;
    for (size_t k = 1; k < r.recs().size(); k++)
        starts += r.recs()[k].act == ACT_AIR_DASH && r.recs()[k - 1].act != ACT_AIR_DASH;
    EXPECT_EQ(starts, 2);
}

// One robot at a time: the command, given again and again, throws the next robot only once
// the last one has landed (its count back at 0).
TEST(Pl10Specials, OneRobotAtATime)
{
    std::vector<u16> pad;
    for (int k = 0; k < 24; k++) {
        const std::vector<u16> m = motion({F, D, DF}, LP, 14);
        pad.insert(pad.end(), m.begin(), m.end());
    }
    MoveCase c{.what = "robots", .pad = pad, .frames = static_cast<u32>(pad.size())};
    const MoveRecorder r = run_move_case(0x10, c);
    const auto& rs = r.recs();
    int starts = 0, max_cnt = 0, landed = 0;
    for (size_t k = 1; k < rs.size(); k++) {
        max_cnt = std::max<int>(max_cnt, loc(rs[k]).minnik_cnt);
        landed += loc(rs[k]).minnik_cnt < loc(rs[k - 1]).minnik_cnt;
        if (rs[k].act == ACT_SPECIAL && rs[k].sp_no == SP_MINNIK &&
            !(rs[k - 1].act == ACT_SPECIAL && rs[k - 1].sp_no == SP_MINNIK)) {
            starts++;
            EXPECT_EQ(loc(rs[k - 1]).minnik_cnt, 0) << k;
        }
    }
    EXPECT_GE(starts, 2);
    EXPECT_GE(landed, 1);
    EXPECT_EQ(max_cnt, 1);
    EXPECT_LT(starts, 24) << "commands given while a robot is aloft are refused";
}

// The palette overlays of the strike, the lunch and the flames read their own rows whatever the
// fighter's colour: no row past the palette data.
TEST(Pl10Specials, ThePaletteOverlaysOfAnyColour)
{
    for (u8 sp : {SP_STRIKE, SP_LUNCH, SP_FIRE})
        for (u8 col : {0, 3}) {
            SCOPED_TRACE(::testing::Message() << "move " << int(sp) << ", colour " << int(col));
            MoveCase c{.what = "overlay", .frames = 60, .setup = [&](PlayerWork* p) {
                           p->col_no = col;
                           started(sp, 0, 4)(p);
                       }};
            testing::internal::CaptureStderr();
            run_move_case(0x10, c);
            EXPECT_TRUE(no_data_fault(testing::internal::GetCapturedStderr()));
        }
}

// The strike: the attack armed again every 4 frames, every frame when mashed; 12 or 24 rush
// frames by strength; the closing hit 2 frames before the rush ends.
TEST(Pl10Strike, ReHitsAndRush)
{
    struct Row {
        const char* what;
        u8 lv;
        bool mash;
        int rush;
    };
    const Row rows[] = {
        {"light", 0, false, 12},
        {"heavy", 1, false, 24},
        {"heavy, mashed", 1, true, 24},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad;
        for (int k = 0; k < 90; k++) pad.push_back(w.mash && k < 45 ? (k & 1 ? LP : HP) : 0);
        std::vector<u8> arms;   // armed on that frame (arming clears the hit byte)
        std::vector<s16> timer; // the rush's count after that frame
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 90,
                   .setup =
                       [&](PlayerWork* p) {
                           started(SP_STRIKE, w.lv)(p);
                           far_opp(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           arms.push_back(p->hit_flag == 0);
                           timer.push_back(p->timer);
                           p->hit_flag = 0x40;
                       }};
        const MoveRecorder r = run_move_case(0x10, c);
        const auto& rs = r.recs();
        int first = -1, closing = -1;
        for (size_t k = 0; k < rs.size(); k++) {
            if (rs[k].rb[3] != 3) continue;
            if (first < 0) first = static_cast<int>(k);
            if (closing < 0 && timer[k] == 1) closing = static_cast<int>(k);
        }
        ASSERT_GT(first, 0);
        EXPECT_EQ(timer[first], w.rush);
        // Re-armed every 4 frames unmashed, every frame mashed.
        std::vector<int> rearm;
        for (size_t k = 1; k < rs.size(); k++)
            if (rs[k].act == ACT_SPECIAL && rs[k].rb[3] == 3 && arms[k] &&
                rs[k].atck_no != PL10_ATCK_STRIKE_END && timer[k] != timer[k - 1])
                rearm.push_back(static_cast<int>(k));
        ASSERT_GE(rearm.size(), 2u);
        for (size_t k = 1; k < rearm.size(); k++)
            EXPECT_EQ(timer[rearm[k - 1]] - timer[rearm[k]], w.mash ? 1 : 4) << rearm[k];
        // The closing hit with 2 rush frames left, unless a mashed re-hit replaced it.
        ASSERT_GT(closing, 0);
        if (!w.mash) {
            EXPECT_EQ(rs[closing].atck_no, PL10_ATCK_STRIKE_END);
        }
        EXPECT_NE(rs[closing - 1].atck_no, PL10_ATCK_STRIKE_END);
        EXPECT_EQ(r.recs().back().act, ACT_STAND) << "standing at the stop's end";
    }
}

// The heavy standing kick: released early it fires at its next flag; held, the animation stops
// 90 frames at its flag. The heavy crouching kick moves forward (5) or back (4.1666665) with
// the lever, not for the CPU.
TEST(Pl10Normals, TheChargedAndTheSteeredKicks)
{
    auto fire_at = [](u32 held) {
        std::vector<u16> pad(held, HK);
        pad.insert(pad.end(), 120, 0);
        MoveCase c{.what = "heavy kick", .pad = pad, .frames = 130};
        const MoveRecorder r = run_move_case(0x10, c);
        for (size_t k = 0; k < r.recs().size(); k++)
            if (r.recs()[k].act == ACT_NML_ATCK && r.recs()[k].rb[2] == 3)
                return static_cast<int>(k);
        return -1;
    };
    // Held, the 90th frame of the hold animates again.
    const int early = fire_at(1), held = fire_at(200);
    ASSERT_GT(early, 0);
    EXPECT_EQ(held - early, 89);

    struct Row {
        const char* what;
        u16 lever;
        bool cpu;
        f32 step; // forward a frame
    };
    const Row rows[] = {
        {"forward", DF, false, 5.0f},
        {"back", DB, false, -4.1666665f},
        {"forward, the CPU", DF, true, 0.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = {D, D | HK};
        pad.insert(pad.end(), 30, w.lever);
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 30,
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       if (p->act == ACT_NML_ATCK) p->cpu = w.cpu;
                   }};
        const MoveRecorder r = run_move_case(0x10, c);
        const auto& rs = r.recs();
        ASSERT_EQ(rs[20].act, ACT_NML_ATCK);
        const f32 fwd = rs[20].face ? 1.0f : -1.0f;
        EXPECT_NEAR((rs[21].pos[0] - rs[20].pos[0]) * fwd, w.step, 1e-3f);
    }
}

// The lunch: unanswered it ends after the opening without robots; a clean opening on the
// opponent, or a team hyper, has the 40 robots follow, one every 2 frames (80 frames after the
// wait's last one). The king holds while its frame is flagged, then stands.
TEST(Pl10Hypers, LunchAndKing)
{
    struct Row {
        const char* what;
        u8 team_move;
        bool missed;     // the opponent cannot be struck
        int shot_frames; // frames of the robots' phase
    };
    const Row rows[] = {
        {"a missed opening", 0, true, 0},
        {"a clean opening", 0, false, 81},
        {"a team hyper", 4, true, 81},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool caught = false; // the group in its lunch
        int arrived = 0;     // the most robots the group counted in one catch
        int let_go = -1;     // robots sent less those counted when it let go (-1 never)
        int kept[2] = {-1, 0};
        MoveCase c{.what = w.what,
                   .frames = 400,
                   .setup =
                       [&](PlayerWork* p) {
                           started(SP_LUNCH, 0, w.team_move)(p);
                           if (w.missed) far_opp(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (w.missed) p->opp->strike_safe = 2;
                           const Work* g = group_get(p);
                           ASSERT_NE(g, nullptr);
                           if (g->routine_no[2] != 15) return;
                           caught = true;
                           const int sent = local(p)->lunch_shot_cnt;
                           if (g->routine_no[3] == 3) {
                               arrived = std::max<int>(arrived, g->timer2);
                               kept[0] = sent, kept[1] = g->timer2;
                           } else if (g->routine_no[3] == 4 && kept[0] >= 0 && let_go < 0) {
                               let_go = kept[0] - kept[1];
                           }
                       }};
        const MoveRecorder r = run_move_case(0x10, c);
        EXPECT_TRUE(caught);
        if (w.shot_frames) {
            EXPECT_GT(arrived, 0);
            EXPECT_EQ(let_go, 0) << "held until the last robot sent came in";
        } else {
            EXPECT_EQ(arrived, 0);
        }
        EXPECT_EQ(frames_at(r, 2, 5), w.shot_frames);
        std::vector<u32> made;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_SHL10_03 && o.made && o.list == 1) made.push_back(m.frame);
        ASSERT_EQ(made.size(), w.shot_frames ? 40u : 0u);
        for (size_t k = 1; k < made.size(); k++) EXPECT_EQ(made[k] - made[k - 1], 2u);
        EXPECT_EQ(loc(r.recs().back()).lunch_shot_cnt, made.size());
        EXPECT_NE(r.recs().back().act, ACT_HYPER) << "the lunch ends";
    }
    f32 scale = 0.0f;     // the group's largest
    std::vector<u8> hits; // the group's attacks, in order
    MoveCase c{.what = "king",
               .frames = 300,
               .setup = started(SP_KING),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   const Work* g = group_get(p);
                   ASSERT_NE(g, nullptr);
                   if (g->routine_no[2] == 17 && g->routine_no[3] == 5) scale = g->scale[0];
                   if (g->atck_no && (hits.empty() || hits.back() != g->atck_no))
                       hits.push_back(g->atck_no);
               }};
    const MoveRecorder r = run_move_case(0x10, c);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_EQ(hits, (std::vector<u8>{57, 58})) << "growing, then rushing";
    const auto& rs = r.recs();
    EXPECT_GE(frames_at(r, 2, 2), 60) << "the flagged frame holds the rush";
    for (size_t k = 1; k < rs.size(); k++)
        if (rs[k].rb[2] == 3 && rs[k - 1].rb[2] == 2) {
            EXPECT_EQ(rs[k].flag, 0) << k;
        }
    EXPECT_NE(rs.back().act, ACT_HYPER);
}

// The knock-out win's kind: by the button held, the scene (kinds 8-10) only while the match
// allows the long poses.
TEST(Pl10Win, TheKindsByTheButtonHeld)
{
    struct Row {
        const char* what;
        u16 held;
        u8 param;
        u8 win_flag;
        bool scene;
        u8 no; // the pose of set 19 when not the scene
    };
    const Row rows[] = {
        {"0x10 held: the scene", 0x10, 0, 1, true, 0},
        {"heavy kick held: the scene", HK, 0, 1, true, 0},
        {"0x10 held, no long poses: the plain pose", 0x10, 0, 0, false, PL10_WIN_POSE},
        {"light punch held: the plain pose", LP, 0, 1, false, PL10_WIN_POSE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.held}, .frames = 60, .setup = [&](PlayerWork* p) {
                       vs_sys_work.state = 8;
                       vs_sys_work.win_flag = w.win_flag;
                       p->param = w.param;
                       p->routine_no[1] = p->routine_no[2] = 0;
                       pl_act_set(p, ACT_WIN);
                   }};
        const MoveRecorder r = run_move_case(0x10, c);
        const MoveRec& m = r.recs()[2];
        const bool scene = (m.anim_set == PL10_SET_WALK && m.anim_no == PL10_WALK_SCENE) ||
                           (m.anim_set == PL10_SET_WIN && m.anim_no == PL10_WIN_SCENE);
        EXPECT_EQ(scene, w.scene);
        if (!w.scene) {
            EXPECT_EQ(m.anim_set, PL10_SET_WIN);
            EXPECT_EQ(m.anim_no, w.no);
        }
    }
}

// The fire special's flames: made in pairs (front and back layer), each drifting forward from
// in front of the owner at 10 units a frame over 30 frames, striking with the fire's attack.
TEST(Pl10Shots, TheFlamesInPairs)
{
    MoveCase c{.what = "fire", .frames = 120, .setup = [](PlayerWork* p) {
                   started(SP_FIRE)(p);
                   far_opp(p);
               }};
    const MoveRecorder r = run_move_case(0x10, c);
    struct Life {
        int frames = 0;
        u8 kind = 0, atck = 0;
        f32 x0 = 0, x1 = 0;
    };
    std::map<std::pair<const Work*, u16>, Life> lives;
    std::vector<int> made_at;
    bool face = true;
    for (const MoveRec& m : r.recs()) {
        if (m.made(OBJ_SHL10_00, 1)) {
            EXPECT_EQ(m.made(OBJ_SHL10_00, 1), 2) << "a pair";
            made_at.push_back(static_cast<int>(m.frame));
            face = m.face;
        }
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_SHL10_00 || o.made) continue;
            Life& l = lives[{o.wk, o.gen}];
            if (l.frames++ == 0) l.x0 = o.pos[0];
            l.x1 = o.pos[0];
            l.kind = o.param;
            l.atck = o.atck_no;
        }
    }
    ASSERT_FALSE(made_at.empty());
    for (const auto& [k, l] : lives) {
        EXPECT_TRUE(l.kind == 2 || l.kind == 3) << int(l.kind);
        EXPECT_EQ(l.atck, PL10_ATCK_FIRE);
        if (l.frames < 29) continue; // cut by the case's end
        EXPECT_EQ(l.frames, 29) << "ended on its 30th frame";
        EXPECT_NEAR(l.x1 - l.x0, (face ? 1 : -1) * 28 * 3.3333333f, 0.01f);
    }
}

// The win scene's ten runners: each shown after its wait, its run from beside the screen at
// the row's speed for the row's frames, then its stop; runners still waiting when the pose
// ends remove themselves unseen.
TEST(Pl10Win, TheScenesRunners)
{
    constexpr s16 wait[10] = {0, 8, 12, 20, 25, 27, 32, 36, 42, 50};
    constexpr s16 run[10] = {92, 96, 88, 100, 94, 98, 90, 84, 86, 104};
    struct Row {
        const char* what;
        int leave; // frames after the runners are made that the pose ends (-1 never)
        int shown; // runners ever shown
    };
    const Row rows[] = {{"the pose held", -1, 10}, {"the pose left at 16 frames", 16, 3}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int made_at = -1;
        f32 left = 0.0f, right = 0.0f;
        MoveCase c{.what = w.what,
                   .pad = {0x10},
                   .frames = 400,
                   .setup =
                       [](PlayerWork* p) {
                           vs_sys_work.state = 8;
                           vs_sys_work.win_flag = 1;
                           p->routine_no[1] = p->routine_no[2] = 0;
                           pl_act_set(p, ACT_WIN);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const MoveRec& m = r.recs().back();
                           if (made_at < 0 && m.made(OBJ_PLS10_04, 3)) {
                               made_at = static_cast<int>(m.frame);
                               left = scr_work.left;
                               right = scr_work.right;
                           }
                           if (w.leave >= 0 && made_at >= 0 &&
                               static_cast<int>(m.frame) == made_at + w.leave)
                               pl_act_set(p, ACT_STAND);
                       }};
        const MoveRecorder r = run_move_case(0x10, c);
        ASSERT_GE(made_at, 0) << "no runners";
        struct Seen {
            int first = -1, last = -1;
            f32 x0 = 0, x1 = 0;
            bool stopped = false, gone = false;
        };
        std::map<const Work*, Seen> seen;
        std::vector<const Work*> order;
        for (const MoveRec& m : r.recs()) {
            if (static_cast<int>(m.frame) == made_at) {
                for (const MoveObj& o : m.objs)
                    if (o.obj_id == OBJ_PLS10_04 && o.made) order.push_back(o.wk);
            }
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_PLS10_04 || !o.shown) continue;
                Seen& s = seen[o.wk];
                if (s.first < 0) {
                    s.first = static_cast<int>(m.frame);
                    s.x0 = o.pos[0];
                }
                s.last = static_cast<int>(m.frame);
                s.x1 = o.pos[0];
                s.stopped |= o.anim_no == PL10_SH_SCENE_STOP;
            }
        }
        ASSERT_EQ(order.size(), 10u) << "ten made at once";
        EXPECT_EQ(r.recs().back().count(OBJ_PLS10_04), w.shown);
        std::reverse(order.begin(), order.end()); // head placement: the last made first
        const int start = seen[order[0]].first;
        for (int i = 0; i < 10; i++) {
            SCOPED_TRACE(i);
            const auto it = seen.find(order[static_cast<size_t>(i)]);
            if (i >= w.shown) {
                EXPECT_TRUE(it == seen.end()) << "removed unseen";
                continue;
            }
            ASSERT_NE(it, seen.end());
            const Seen& s = it->second;
            EXPECT_EQ(s.first - start, wait[i]);
            EXPECT_TRUE(s.stopped);
            const f32 edge = s.x1 < s.x0 ? right + 53.333332f : left - 53.333332f;
            EXPECT_NEAR(s.x0, edge, 0.01f);
            EXPECT_NEAR(std::fabs(s.x1 - s.x0), run[i] * 6.666667f, 0.05f);
        }
    }
}

// The companion group's chooser over its owner's states: once the group stands beside the
// character, each state brings the group into its action.
TEST(Pl10Group, TheChooserByTheOwnersState)
{
    enum { STAND = 2, WALK = 3, RUN = 4, CHANGE = 6, WIN = 8, JUMP = 9, TAUNT = 10, LOSE = 12 };
    enum { SCENE = 13 };
    enum { DAMAGE = 16, CLAW = 18 };
    constexpr u32 AT = 70;
    auto home = [](const PlayerWork* p) {
        return p->facing ? p->pos[0] - 56.0f * KX : p->pos[0] + 56.0f * KX;
    };
    auto win = [](u8 kind) {
        return [kind](PlayerWork* p, Work*) {
            vs_sys_work.state = 8;
            vs_sys_work.win_flag = 1;
            p->routine_no[1] = p->routine_no[2] = 0;
            pl_act_set(p, ACT_WIN);
            p->param = kind;
        };
    };
    struct Row {
        const char* what;
        std::function<void(PlayerWork*, Work*)> poke; // on frame AT
        std::function<void(PlayerWork*, u32)> hold;   // on each frame from AT, by frames since
        int act;
    };
    const Row rows[] = {
        {"near: it stands", nullptr, nullptr, STAND},
        {"40 away: it walks", [&](PlayerWork* p, Work* g) { g->pos[0] = home(p) - 75.0f; }, nullptr,
         WALK},
        {"56 away: it runs", [&](PlayerWork* p, Work* g) { g->pos[0] = home(p) - 120.0f; }, nullptr,
         RUN},
        {"a super jump: it jumps with it", nullptr,
         [](PlayerWork* p, u32 k) {
             if (k) return;
             p->routine_no[1] = p->routine_no[2] = 0;
             pl_act_set(p, ACT_SJUMP);
         },
         JUMP},
        // The engine clears the count when no combo runs: the group's frame is run again while
        // it shows 3.
        {"a combo of 3 on the owner: it flinches", nullptr,
         [](PlayerWork* p, u32) {
             p->dm_hits = 3;
             if (Work* g = group_get(p)) g->routine.get()(g);
         },
         DAMAGE},
        {"the king cut short: it flinches", nullptr,
         [](PlayerWork* p, u32 k) {
             if (k == 0) started(SP_KING)(p);
             if (k == 20) pl_act_set(p, ACT_STAND);
         },
         DAMAGE},
        {"a capture: it claws", [](PlayerWork* p, Work*) { local(p)->claw_cnt = 2; }, nullptr,
         CLAW},
        {"the taunt: it hops", [](PlayerWork* p, Work*) { started(SP_CHOUHATSU)(p); }, nullptr,
         TAUNT},
        {"changed out: it reacts", nullptr,
         [](PlayerWork* p, u32) {
             p->act = ACT_CHANGE;
             p->change_step = 0;
         },
         CHANGE},
        {"win kind 5: its win", win(5), nullptr, WIN},
        {"win kind 3: its lose pose", win(3), nullptr, LOSE},
        {"win kind 9: the scene", win(9), nullptr, SCENE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<int> seen;
        int claw_left = -1;
        MoveCase c{.what = w.what,
                   .frames = AT + 60,
                   .setup = far_opp,
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       Work* g = group_get(p);
                       ASSERT_NE(g, nullptr);
                       const u32 f = r.recs().back().frame;
                       if (f == AT && w.poke) w.poke(p, g);
                       if (f >= AT && w.hold) w.hold(p, f - AT);
                       if (f > AT) seen.push_back(g->routine_no[2]);
                       claw_left = local(p)->claw_cnt;
                   }};
        run_move_case(0x10, c);
        EXPECT_NE(std::find(seen.begin(), seen.end(), w.act), seen.end());
        if (w.act == CLAW) {
            EXPECT_EQ(claw_left, 0) << "every hop counted off";
        }
    }
}

// The group's life: one after a double set-up; made in phase 128 it leaves no link and is
// gone the next frame; hidden while its owner is a partner, running in once it is the point.
TEST(Pl10Group, ItsLifeAndItsLink)
{
    {
        std::vector<int> counts;
        Work* again = reinterpret_cast<Work*>(1);
        MoveCase c{.what = "a double set-up",
                   .frames = 10,
                   .setup = [&](PlayerWork* p) { again = pls10_03_set(p, 0); },
                   .each =
                       [&](PlayerWork*, const MoveRecorder& r) {
                           counts.push_back(r.recs().back().count(OBJ_PLS10_03, 4));
                       }};
        run_move_case(0x10, c);
        EXPECT_EQ(again, nullptr);
        for (int n : counts) EXPECT_EQ(n, 1);
    }
    {
        Work* made = nullptr;
        std::vector<int> counts;
        MoveCase c{.what = "phase 128",
                   .frames = 4,
                   .setup =
                       [&](PlayerWork* p) {
                           Local* l = local(p);
                           l->group_ptr = nullptr;
                           l->group_gen = 0;
                           l->group_on = 0;
                           const auto phase = Sys->phase;
                           Sys->phase = 128;
                           made = pls10_03_set(p, 0);
                           EXPECT_EQ(group_get(p), nullptr);
                           if (made) made->routine.get()(made); /* its set-up */
                           Sys->phase = phase;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           EXPECT_EQ(local(p)->group_on, 0);
                           EXPECT_EQ(group_get(p), nullptr);
                           counts.push_back(r.recs().back().count(OBJ_PLS10_03, 4));
                       }};
        run_move_case(0x10, c);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(counts.back(), 1) << "only the first group lives on";
    }
    {
        std::vector<std::pair<int, int>> seen; // action, shown
        MoveCase c{.what = "a partner",
                   .frames = 260,
                   .setup = far_opp,
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const u32 f = r.recs().back().frame;
                       if (f == 60) p->team_pos = 1;
                       if (f == 180) p->team_pos = 0;
                       Work* g = group_get(p);
                       ASSERT_NE(g, nullptr);
                       if (seen.empty() || seen.back().first != g->routine_no[2])
                           seen.push_back({g->routine_no[2], g->disp_on});
                   }};
        run_move_case(0x10, c);
        auto at = [&](int a) {
            return std::find_if(seen.begin(), seen.end(), [a](auto& s) { return s.first == a; });
        };
        ASSERT_NE(at(1), seen.end()) << "it leaves";
        ASSERT_NE(at(5), seen.end()) << "it waits";
        EXPECT_EQ(at(5)->second, 0) << "hidden";
        ASSERT_NE(at(7), seen.end()) << "it runs in";
        EXPECT_LT(at(1), at(5));
        EXPECT_LT(at(5), at(7));
        EXPECT_EQ(at(7)->second, 1) << "shown";
    }
}

// Slot 23 clears the local area at a change-in but the group's link and flag.
TEST(Pl10Local, TheGroupsLinkKept)
{
    MoveCase c{.what = "the area", .frames = 1, .each = [](PlayerWork* p, const MoveRecorder&) {
                   for (u32 i = 0; i < 128; i++) p->tlocal[i] = static_cast<u8>(0xA0 + (i & 15));
                   pl_tlocal_init(p);
                   for (u32 i = 0; i < 128; i++) {
                       const bool kept = i <= 4 || i == 8 || i == 9;
                       EXPECT_EQ(p->tlocal[i], kept ? 0xA0 + (i & 15) : 0) << i;
                   }
               }};
    run_move_case(0x10, c);
}
} // namespace home
