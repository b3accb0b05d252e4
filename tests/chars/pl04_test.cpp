// Character 0x04 on the toolkit's move data: its commands from the pad and the CPU, the
// coffin's distances, the air rule, the air dash, the delayed hypers' sequences, the mummy
// grab's catch, pull and release, the magic's shots, the coffins hyper's seven coffins, the
// judgement's ring pieces and the round's companions, by case tables.
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl04;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// A motion: each lever held two frames, the button pressed with the last one; then nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
u32 press_at(size_t levers)
{
    return static_cast<u32>(2 * levers - 1);
}
// A sequence: each word pressed one frame, a free frame after it, the last one held.
std::vector<u16> seq(std::vector<u16> words)
{
    std::vector<u16> w;
    for (u16 x : words) w.insert(w.end(), {x, 0});
    w.pop_back();
    return w;
}
std::function<void(PlayerWork*)> gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
void close_by(PlayerWork* p)
{
    PlayerWork* o = &pl_work[1];
    o->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
// In the air at height y, still, in a normal or a super jump; the air special already used
// when used.
std::function<void(PlayerWork*)> airborne(f32 y, bool super = false, bool used = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = y;
        p->spd[1] = 0.0f;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        p->air_act_used = used ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// The fighter's objects of an id on a list made in the record, in order.
std::vector<MoveObj> made(const MoveRecorder& r, u16 id, u8 list)
{
    std::vector<MoveObj> v;
    for (size_t k = 1; k < r.recs().size(); k++) /* the first holds the round's companions */
        for (const MoveObj& o : r.recs()[k].objs)
            if (o.made && o.obj_id == id && o.list == list) v.push_back(o);
    return v;
}
} // namespace

// The commands in their check order, from the pad: the button sequences, the neutral steps,
// the air-only and ground-only rules, hypers by gauge, the air rule of a normal and a super
// jump, and the engine's air dash.
TEST(Pl04Commands, FromThePad)
{
    const u32 at3 = press_at(3), at2 = press_at(2);
    const std::vector<MoveCase> cases = {
        {.what = "down, neutral, down, light punch: the coffin",
         .pad = motion({D, 0, D}, LP),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_COFFIN,
         .sw_lv = 0},
        {.what = "heavy kick: button index 3",
         .pad = motion({D, 0, D}, HK),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_COFFIN,
         .sw_lv = 3},
        {.what = "down, down without the neutral step: no coffin",
         .pad = motion({D, D}, LP),
         .at = press_at(2),
         .act = ACT_NML_ATCK},
        {.what = "quarter circle forward and kick on the ground: not the air-only judgement",
         .pad = motion({D, DF, F}, LK),
         .at = at3,
         .act = ACT_NML_ATCK},
        {.what = "quarter circle forward and kick in the air: the judgement",
         .pad = motion({D, DF, F}, HK),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JUDGEMENT,
         .sw_lv = 1,
         .setup = airborne(300.0f)},
        {.what = "a normal jump's air special already used: refused",
         .pad = motion({D, DF, F}, HK),
         .at = at3,
         .sp_no = 0xEE,
         .setup =
             [](PlayerWork* p) {
                 airborne(300.0f, false, true)(p);
                 p->sp_no = 0xEE;
             }},
        {.what = "a super jump repeats it",
         .pad = motion({D, DF, F}, HK),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JUDGEMENT,
         .setup = airborne(300.0f, true, true)},
        {.what = "back, forward, punch: the cobra",
         .pad = motion({B, F}, HP),
         .at = at2,
         .act = ACT_SPECIAL,
         .sp_no = SP_COBRA,
         .sw_lv = 1},
        {.what = "quarter circle forward and punch: the mummy",
         .pad = motion({D, DF, F}, LP),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_MUMMY},
        {.what = "back, forward, both punches, no gauge: the cobra",
         .pad = motion({B, F}, LP | HP),
         .at = at2,
         .act = ACT_SPECIAL,
         .sp_no = SP_COBRA,
         .setup = gauge(0)},
        {.what = "back, forward, both punches, a level: the cobras",
         .pad = motion({B, F}, LP | HP),
         .at = at2,
         .act = ACT_HYPER,
         .sp_no = SP_COBRAS,
         .setup = gauge(1)},
        {.what = "down, neutral, down, both punches, a level: the coffins",
         .pad = motion({D, 0, D}, LP | HP),
         .at = at3,
         .act = ACT_HYPER,
         .sp_no = SP_COFFINS,
         .setup = gauge(1)},
        {.what = "heavy kick, light punch, down, light kick, heavy punch: the magic",
         .pad = seq({HK, LP, D, LK, HP}),
         .at = 8,
         .act = ACT_HYPER,
         .sp_no = SP_MAGIC,
         .setup = gauge(1)},
        {.what = "the magic in the air",
         .pad = seq({HK, LP, D, LK, HP}),
         .at = 8,
         .act = ACT_HYPER,
         .sp_no = SP_MAGIC,
         .setup =
             [](PlayerWork* p) {
                 airborne(300.0f)(p);
                 vs_sys_work.gauge_lv[0] = 1;
             }},
        {.what = "light punch twice, forward, light kick, heavy punch: the illusion",
         .pad = seq({LP, LP, F, LK, HP}),
         .at = 8,
         .act = ACT_HYPER,
         .sp_no = SP_ILLUSION,
         .setup = gauge(1)},
        {.what = "the illusion's sequence in the air: not the ground-only hyper",
         .pad = seq({LP, LP, F, LK, HP}),
         .at = 8,
         .sp_no = 0xEE,
         .setup =
             [](PlayerWork* p) {
                 airborne(300.0f)(p);
                 vs_sys_work.gauge_lv[0] = 1;
                 p->sp_no = 0xEE;
             }},
        {.what = "the magic's sequence without gauge: no hyper",
         .pad = seq({HK, LP, D, LK, HP}),
         .at = 8,
         .sp_no = 0xEE,
         .setup =
             [](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 0;
                 p->sp_no = 0xEE;
             }},
        {.what = "both punches high in the air: the air dash",
         .pad = {LP | HP},
         .at = 0,
         .act = ACT_AIR_DASH,
         .setup = airborne(300.0f)},
        {.what = "forward twice high in the air: the air dash",
         .pad = {F, 0, F, 0},
         .at = 2,
         .act = ACT_AIR_DASH,
         .setup = airborne(300.0f)},
    };
    run_move_cases(0x04, cases);
}

// The CPU asks by move number, with its strength byte: sw_lv as asked.
TEST(Pl04Commands, FromTheCpu)
{
    struct Row {
        u8 sp, strength, kind, gauge;
        bool air;
        u8 act;
    } rows[] = {
        {SP_COFFIN, 1, 0, 0, false, ACT_SPECIAL},    {SP_JUDGEMENT, 0, 1, 0, true, ACT_SPECIAL},
        {SP_COBRA, 1, 0, 0, false, ACT_SPECIAL},     {SP_MUMMY, 0, 0, 0, false, ACT_SPECIAL},
        {SP_MAGIC, 0, 0, 1, false, ACT_HYPER},       {SP_COBRAS, 0, 0, 1, false, ACT_HYPER},
        {SP_ILLUSION, 0, 0, 1, false, ACT_HYPER},    {SP_COFFINS, 0, 0, 1, false, ACT_HYPER},
        {SP_CHOUHATSU, 0, 0, 0, false, ACT_SPECIAL},
    };
    std::vector<MoveCase> cases;
    for (const Row& w : rows)
        cases.push_back({.what = "move " + std::to_string(w.sp),
                         .cpu_sp = w.sp,
                         .cpu_strength = w.strength,
                         .cpu_kind = w.kind,
                         .cpu_air = w.air,
                         .frames = 40,
                         .setup = gauge(w.gauge),
                         .check = [w](const MoveRecorder& r) {
                             const int k = r.first_act(w.act);
                             ASSERT_GE(k, 0);
                             EXPECT_EQ(r.recs()[k].sp_no, w.sp);
                         }});
    run_move_cases(0x04, cases);
}

// The coffin falls at its button's distance ahead: 160.0, 266.67, 373.33 and 480.0.
TEST(Pl04Coffin, DistanceByButton)
{
    const u16 buttons[4] = {LP, HP, LK, HK};
    const f32 want[4] = {160.0f, 266.66666f, 373.33331f, 480.0f};
    std::vector<MoveCase> cases;
    for (int b = 0; b < 4; b++)
        cases.push_back({.what = "button " + std::to_string(b),
                         .pad = motion({D, 0, D}, buttons[b]),
                         .frames = 30,
                         .check = [b, &want](const MoveRecorder& r) {
                             const std::vector<MoveObj> c = made(r, OBJ_SHL04_00, 1);
                             ASSERT_EQ(c.size(), 1u);
                             const int k = r.first_act(ACT_SPECIAL);
                             ASSERT_GE(k, 0);
                             const f32 px = r.recs()[k].pos[0];
                             const f32 dx = r.recs()[k].face ? c[0].pos[0] - px : px - c[0].pos[0];
                             EXPECT_NEAR(dx, want[b], 0.01f);
                         }});
    run_move_cases(0x04, cases);
}

// The coffins hyper drops exactly seven coffins at their distances; a refused start (no gauge
// left at the flash) ends the hyper, its level paid, no coffin.
TEST(Pl04Coffins, SevenAtTheirDistancesOrNoneUnpaid)
{
    const f32 want[7] = {426.66666f, 186.66666f, 320.0f, 160.0f, 426.66666f, 240.0f, 373.33331f};
    std::vector<MoveCase> cases = {
        {.what = "seven coffins",
         .cpu_sp = SP_COFFINS,
         .frames = 120,
         .setup = gauge(1),
         .check =
             [&want](const MoveRecorder& r) {
                 const std::vector<MoveObj> c = made(r, OBJ_SHL04_00, 1);
                 ASSERT_EQ(c.size(), 7u);
                 const int k = r.first_act(ACT_HYPER);
                 ASSERT_GE(k, 0);
                 const f32 px = r.recs()[k].pos[0];
                 for (int i = 0; i < 7; i++) {
                     const f32 dx = r.recs()[k].face ? c[i].pos[0] - px : px - c[i].pos[0];
                     EXPECT_NEAR(dx, want[i], 0.01f) << "coffin " << i;
                 }
                 EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "one level paid";
             }},
        {.what = "the flash refused (no record left for it): ended, paid",
         .cpu_sp = SP_COFFINS,
         .frames = 120,
         .setup = gauge(1),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
                 EXPECT_NE(r.last().act, ACT_HYPER);
             },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 if (p->act == ACT_HYPER && p->routine_no[2] == 1)
                     while (work_get2(nullptr, 13, 1)) {
                     }
             }},
    };
    run_move_cases(0x04, cases);
}

// The mummy: a standing opponent close by is caught, held at the pull's distance drawn in to
// a quarter in 6 frames, hidden while the frame says so, struck and released; a crouching one
// is never caught.
TEST(Pl04Mummy, CatchPullHideRelease)
{
    std::vector<MoveCase> cases = {
        {.what = "standing: caught and let go",
         .cpu_sp = SP_MUMMY,
         .frames = 150,
         .setup = close_by,
         .check =
             [](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_CATCH);
                 ASSERT_GE(k, 0) << "caught";
                 EXPECT_EQ(r.recs()[k].throw_attr, 0xC0);
                 // The pull: spd z from the full distance to a quarter.
                 int pulled = -1;
                 for (size_t i = k; i < r.recs().size(); i++)
                     if (r.recs()[i].rb[2] == 2) {
                         pulled = static_cast<int>(i);
                         break;
                     }
                 ASSERT_GE(pulled, 0) << "the hits start";
                 EXPECT_GE(r.first_act(ACT_STAND, pulled), 0) << "back to standing";
             },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 static f32 full = 0.0f;
                 if (p->act != ACT_CATCH) return;
                 if (p->routine_no[2] == 0) full = p->spd[2];
                 if (p->routine_no[2] == 2 && p->timer == 4) {
                     EXPECT_NEAR(p->spd[2], 0.25f * full, 0.01f) << "a quarter after the pull";
                 }
                 if ((u8)p->frame.hold[0] == PL04_HOLD_HIDDEN) {
                     EXPECT_EQ(pl_work[1].disp_on, 0);
                 }
             }},
        {.what = "crouching: never caught",
         .cpu_sp = SP_MUMMY,
         .frames = 60,
         .setup =
             [](PlayerWork* p) {
                 close_by(p);
                 pl_work[1].posture = 1;
             },
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_CATCH), 0); },
         .each = [](PlayerWork*, const MoveRecorder&) { pl_work[1].posture = 1; }},
    };
    run_move_cases(0x04, cases);
}

// The grab's last strike turns the thrower round on the screen only (its facing side stays);
// the release turns the victim to face the thrower, and leaves its lever byte alone.
TEST(Pl04Mummy, TheReleaseTurnsTheVictimToFaceTheThrower)
{
    struct Seen {
        int face = -1, facing = -1, v_face = -1, v_dir = -1;
    };
    static Seen at_catch, at_release;
    at_catch = at_release = Seen{};
    MoveCase c{.what = "standing: caught, struck and let go",
               .cpu_sp = SP_MUMMY,
               .frames = 150,
               .setup =
                   [](PlayerWork* p) {
                       close_by(p);
                       pl_work[1].dir = 0x5A;
                   },
               .each =
                   [](PlayerWork* p, const MoveRecorder&) {
                       const PlayerWork& v = pl_work[1];
                       if (p->act == ACT_CATCH && at_catch.face < 0)
                           at_catch = {p->face, p->facing, v.face, v.dir};
                       if (p->act == ACT_CATCH && v.throw_kind && at_release.face < 0)
                           at_release = {p->face, p->facing, v.face, v.dir};
                   }};
    run_move_case(0x04, c);
    ASSERT_GE(at_catch.face, 0) << "caught";
    ASSERT_GE(at_release.face, 0) << "let go";
    EXPECT_EQ(at_release.face, at_catch.face) << "the thrower's facing side stays";
    EXPECT_NE(at_release.facing, at_catch.facing) << "shown turned round by the last strike";
    EXPECT_EQ(at_release.v_face, at_release.face ^ 1) << "the victim faces the thrower";
    EXPECT_EQ(at_release.v_dir, 0x5A) << "the victim's lever byte";
}

// The magic: the first shot with its four ring pieces; a shot that hits no fighter ends the
// hyper with no second shot and no coffin.
TEST(Pl04Magic, ShotsNeedAHit)
{
    std::vector<MoveCase> cases = {
        {.what = "the opponent far away: one shot, no coffin",
         .cpu_sp = SP_MAGIC,
         .frames = 300,
         .setup =
             [](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 1;
                 pl_work[1].pos[0] = p->pos[0] + (p->face ? -900.0f : 900.0f);
             },
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_EQ(made(r, OBJ_SHL04_01, 1).size(), 1u);
                 EXPECT_EQ(made(r, OBJ_PLS04_00, 3).size(), 4u) << "four ring pieces";
                 EXPECT_EQ(made(r, OBJ_SHL04_00, 1).size(), 0u) << "no coffin";
                 EXPECT_NE(r.last().act, ACT_HYPER);
             }},
        {.what = "the opponent in the shots' path: a clean hit reported, the next shot fired",
         .cpu_sp = SP_MAGIC,
         .frames = 300,
         .setup =
             [](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 1;
                 pl_work[1].pos[0] = p->pos[0] + (p->face ? 200.0f : -200.0f);
             },
         .check = [](const MoveRecorder& r) { EXPECT_GE(made(r, OBJ_SHL04_01, 1).size(), 2u); }},
        {.what = "each shot reported a hit: three shots, then the coffin on the work hit",
         .cpu_sp = SP_MAGIC,
         .frames = 400,
         .setup = gauge(1),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_EQ(made(r, OBJ_SHL04_01, 1).size(), 3u);
                 const std::vector<MoveObj> c = made(r, OBJ_SHL04_00, 1);
                 ASSERT_EQ(c.size(), 1u);
                 EXPECT_NEAR(c[0].pos[0], pl_work[3].pos[0], 0.01f) << "on the linked work";
             },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 // A stand-in for a clean hit reported by the shot.
                 if (p->act == ACT_HYPER && p->routine_no[2] == 3 && p->timer2 < 90) {
                     p->hit_flag = 0x80;
                     p->parent = &pl_work[3];
                 }
             }},
    };
    run_move_cases(0x04, cases);
}

// The judgement's ring pieces: four, the one made with 0 shown on its first frame.
TEST(Pl04Judgement, FourRingPiecesTheFirstShownAtOnce)
{
    MoveCase c = {.what = "judgement",
                  .cpu_sp = SP_JUDGEMENT,
                  .cpu_air = true,
                  .frames = 60,
                  .check = [](const MoveRecorder& r) {
                      const std::vector<MoveObj> p = made(r, OBJ_PLS04_00, 3);
                      ASSERT_EQ(p.size(), 4u);
                      EXPECT_EQ(made(r, OBJ_SHL04_01, 1).size(), 1u);
                      int shown = 0;
                      for (size_t k = 1; k < r.recs().size(); k++)
                          for (const MoveObj& o : r.recs()[k].objs)
                              if (o.made && o.obj_id == OBJ_PLS04_00 && o.list == 3 && o.shown)
                                  shown++;
                      EXPECT_EQ(shown, 1) << "only the piece made with 0";
                  }};
    run_move_cases(0x04, {c});
}

// The round's companions: two overlay frames and the shadow strike per member, none made
// twice for a member set up again, none on a full pool.
TEST(Pl04Companions, RoundStartMakesThemOnce)
{
    FightOpts o;
    o.chars[0] = 0x04;
    ASSERT_TRUE(fh_start(o));
    auto count = [](u8 list, u16 id, const Work* owner) {
        int n = 0;
        for (const Work* wk = work_top[list]; wk; wk = wk->next)
            if (wk->obj_id == id && wk->owner.get() == owner) n++;
        return n;
    };
    PlayerWork* p = &pl_work[0];
    EXPECT_EQ(count(3, OBJ_PLS04_00, p), 2);
    EXPECT_EQ(count(1, OBJ_SHL04_02, p), 1);
    EXPECT_EQ(pls04_00_set(p, PLS_OVERLAY, 0), nullptr) << "kept, not made again";
    EXPECT_EQ(shl04_02_set(p, 0), nullptr);
    // A full pool: nothing made, nothing overwritten.
    while (work_get(nullptr, 13, 1)) {
    }
    PlayerWork* q = &pl_work[4];
    for (Work* wk = work_top[3]; wk;) {
        Work* next = wk->next;
        if (wk->owner.get() == q) chr_obj_end(wk);
        wk = next;
    }
    while (work_get(nullptr, 13, 1)) {
    }
    EXPECT_EQ(pls04_00_set(q, PLS_OVERLAY, 0), nullptr);
    fh_frames(5);
}

// The overlay frame holds the frame its player's frame names (bit 7 on the floor), and hides
// at 0.
TEST(Pl04Companions, OverlayHoldsTheNamedFrame)
{
    MoveCase c = {.what = "taunt", .cpu_sp = SP_CHOUHATSU, .frames = 10};
    c.each = [](PlayerWork* p, const MoveRecorder&) {
        for (const Work* wk = work_top[3]; wk; wk = wk->next) {
            if (wk->owner.get() != p || wk->obj_id != OBJ_PLS04_00 || wk->param != PLS_OVERLAY)
                continue;
            const u8 n = (u8)p->frame.hold[1];
            EXPECT_EQ(wk->disp_on, n ? 1 : 0);
            if (n & 0x80) {
                EXPECT_EQ(wk->pos[1], p->floor_y);
                EXPECT_EQ(wk->timer, n & 0x7F);
            }
        }
    };
    run_move_cases(0x04, {c});
}

// The delayed hypers' checks: the coffins by the sequence recogniser through its neutral
// step (a frame without a new press), the others by their commands, each with a level.
TEST(Pl04Delay, SequencesThroughTheNeutralStep)
{
    struct Row {
        const char* what;
        std::vector<u16> words;
        u8 gauge;
        s32 want;
    } rows[] = {
        {"the coffins: down, a free frame, down, both punches",
         {D, 0, D, D | LP | HP},
         1,
         SP_COFFINS},
        {"no gauge", {D, 0, D, D | LP | HP}, 0, -1},
        {"no free frame between the downs", {D, D | 0x0000, D | LP | HP}, 1, -1},
        {"the magic", seq({HK, LP, D, LK, HP}), 1, SP_MAGIC},
        {"the cobras", motion({B, F}, LP | HP), 1, SP_COBRAS},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x04;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.words) {
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(q->sp_no_keep, w.want);
        }
    }
}

// The normal attacks' rows by stance, button and lever: the command normal, the plain and
// super-jump kicks, the drop kick (down first, a horizontal lever its side form), the dive
// kick (forward alone), with what the start adds: the command normal's gauge class, the heavy
// kick's slide, the jump's kicks and super-jump rules ended by a drop or dive kick.
TEST(Pl04Normals, RowsAndWhatTheStartAdds)
{
    constexpr u16 U = C_U;
    struct Row {
        const char* what;
        u16 pad;
        u8 set, no, atck;
        std::function<void(PlayerWork*)> setup = nullptr;
        std::function<void(const MoveRec&)> also = nullptr;
    };
    const Row rows[] = {
        {"stand light kick", LK, PL04_SET_STAND_K, 0, 3},
        {"back and light kick: the command normal", B | LK, PL04_SET_CMD, PL04_CMD_BACK_LK, 18,
         nullptr,
         [](const MoveRec& r) {
             EXPECT_EQ(r.strength, 0) << "a light kick, chaining as one";
             EXPECT_EQ(r.gain_class, 1) << "the medium gauge class";
         }},
        {"heavy kick with forward slides forward", F | HK, PL04_SET_STAND_K, 2, 5, nullptr,
         [](const MoveRec& r) { EXPECT_NEAR(r.face ? r.spd[0] : -r.spd[0], 1.6666666f, 0.05f); }},
        {"heavy kick alone stands", HK, PL04_SET_STAND_K, 2, 5, nullptr,
         [](const MoveRec& r) { EXPECT_EQ(r.spd[0], 0.0f); }},
        {"crouch heavy punch", D | HP, PL04_SET_CROUCH_P, 2, 8},
        {"jump light kick", LK, PL04_SET_JUMP_K, 0, 15, airborne(300.0f)},
        {"jump kick with up-forward: the plain kick", U | F | HK, PL04_SET_JUMP_K, 2, 17,
         airborne(300.0f)},
        {"jump kick with down: the drop kick", D | LK, PL04_SET_CMD, PL04_CMD_DROP, 20,
         airborne(300.0f),
         [](const MoveRec& r) {
             EXPECT_EQ(r.sjump, 0);
             EXPECT_EQ(r.rb[2], 1);
         }},
        {"down-forward: the side drop kick", D | F | HK, PL04_SET_CMD, PL04_CMD_DROP_SIDE, 21,
         airborne(300.0f)},
        {"forward alone: the dive kick", F | LK, PL04_SET_CMD, PL04_CMD_DIVE, 25, airborne(300.0f),
         [](const MoveRec& r) { EXPECT_EQ(r.rb[2], 3); }},
        {"super jump kick", HK, PL04_SET_CMD, PL04_CMD_SJ_KICK + 2, 24, airborne(300.0f, true)},
        {"super jump drop kick ends the super jump's rules", D | HK, PL04_SET_CMD, PL04_CMD_DROP,
         20, airborne(300.0f, true), [](const MoveRec& r) { EXPECT_EQ(r.sjump, 0); }},
    };
    for (const Row& w : rows) {
        MoveCase c{.what = w.what, .pad = {w.pad, 0}, .at = 0, .act = ACT_NML_ATCK};
        c.setup = w.setup;
        c.check = [&w](const MoveRecorder& r) {
            EXPECT_EQ(r.recs()[0].anim_set, w.set) << w.what;
            EXPECT_EQ(r.recs()[0].anim_no, w.no) << w.what;
            EXPECT_EQ(r.recs()[0].atck_no, w.atck) << w.what;
            if (w.also) w.also(r.recs()[0]);
        };
        run_move_cases(0x04, {c});
    }
}

// After a drop kick's signal the kick falls; no further jump kick in that jump.
TEST(Pl04Normals, DropKickFallsAndEndsTheJumpsKicks)
{
    MoveCase c = {.what = "drop kick", .pad = {D | HK, 0, 0, 0, 0, HK, 0}, .frames = 8};
    c.setup = airborne(300.0f);
    c.check = [](const MoveRecorder& r) {
        bool fell = false;
        for (const MoveRec& m : r.recs())
            if (m.rb[2] == 2 && m.spd[1] < -8.0f) fell = true;
        EXPECT_TRUE(fell) << "straight down at 8.57";
        EXPECT_EQ(r.last().air_act_used, r.recs()[0].air_act_used);
        for (const MoveRec& m : r.recs()) EXPECT_NE(m.anim_set, PL04_SET_JUMP_K);
    };
    run_move_cases(0x04, {c});
}

// A frame number from data past its animation's frames starts the animation at frame 0: the
// overlay frames at byte 17, the shadow strike at byte 16.
TEST(Pl04Companions, FramesFromDataStayInTheirAnimation)
{
    // The first frame of an animation as the player would start it.
    auto first = [](const Work* wk, u32 set, u32 no, bool ef) {
        Work tmp = *wk;
        if (ef)
            ef_char_set(&tmp, set, no);
        else
            pl_char_set(&tmp, set, no);
        return tmp.frame_ptr.addr();
    };
    int seen = 0;
    MoveCase overlay = {
        .what = "the overlay at frame 0x7F of four", .cpu_sp = SP_CHOUHATSU, .frames = 6};
    overlay.data = [](MoveData& m) {
        m.find(PL04_SET_CMD, PL04_CMD_TAUNT)->frames[0].hold[1] = 0xFF;
    };
    overlay.each = [&](PlayerWork* p, const MoveRecorder&) {
        for (const Work* wk = work_top[3]; wk; wk = wk->next)
            if (wk->owner.get() == p && wk->param == PLS_OVERLAY && wk->disp_on) {
                const u32 no = PL04_EF_OVERLAY + (wk->dir ? 1 : 0);
                EXPECT_EQ(wk->frame_ptr.addr(), first(wk, PL04_SET_EFFECT, no, true));
                seen++;
            }
    };
    run_move_cases(0x04, {overlay});
    EXPECT_GT(seen, 0);

    seen = 0;
    MoveCase shadow = {
        .what = "the shadow strike at frame 200 of three", .pad = {HK, 0}, .frames = 12};
    shadow.setup = airborne(300.0f);
    shadow.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(PL04_SET_JUMP_K, 2)->frames) f.hold[0] = 200;
    };
    shadow.each = [&](PlayerWork* p, const MoveRecorder&) {
        for (const Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->owner.get() == p && wk->obj_id == OBJ_SHL04_02 && wk->disp_on) {
                EXPECT_EQ(wk->frame_ptr.addr(), first(wk, PL04_SET_CMD, PL04_CMD_SHADOW, false));
                seen++;
            }
    };
    run_move_cases(0x04, {shadow});
    EXPECT_GT(seen, 0) << "the shadow strike showed";
}

} // namespace home
