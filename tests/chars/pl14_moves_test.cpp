// Character 0x14's specials and objects on the toolkit's move data: the wall run round the
// camera's edges with its drops and dives; the throws by posture, button and lever, the gourd's
// flight and its firing; the peach; the companion made once a member and its kick throw
// offsets, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl14.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl14_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace home {
namespace {
using namespace pl14;
using namespace pl14_util;

enum { WL_RUN = 1, WL_WALL, WL_CLIMB, WL_CEIL, WL_CROSS, WL_WALL2, WL_DOWN, WL_LAND, WL_JUMP };

// With no input the run goes away from the opponent to the screen's edge, climbs it, crosses
// under the top, runs down the other edge and lands: each step at the camera's edges.
TEST(Pl14Wall, RoundTheCamerasEdges)
{
    std::vector<u8> phases;
    struct At {
        f32 x, y, left, right, top; /* y as it stands, not from the floor */
        u8 face;
    };
    std::vector<At> at;
    bool stood = false;
    MoveCase c{.what = "wall",
               .frames = 400,
               .setup = started(SP_WALL),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   if (p->act != ACT_SPECIAL) {
                       stood = stood || (!phases.empty() && p->act == ACT_STAND);
                       return;
                   }
                   const u8 ph = p->routine_no[2];
                   if (!phases.empty() && phases.back() == ph) return;
                   phases.push_back(ph);
                   at.push_back({p->pos[0], p->pos[1], scr_work.left, scr_work.right, scr_work.top,
                                 static_cast<u8>(p->facing)});
               }};
    run_move_case(0x14, c);
    EXPECT_EQ(phases, (std::vector<u8>{WL_RUN, WL_WALL, WL_CLIMB, WL_CEIL, WL_CROSS, WL_WALL2,
                                       WL_DOWN, WL_LAND}));
    EXPECT_TRUE(stood);
    ASSERT_EQ(at.size(), 8u);
    /* Away from the opponent (who stands at +x): toward the left edge. */
    EXPECT_EQ(at[0].face, 0);
    EXPECT_NEAR(at[2].x, at[2].left + 3.3333333f, 1e-3f) << "on the first edge";
    EXPECT_GE(at[3].y, at[3].top - 137.14285f) << "up to the top";
    EXPECT_NEAR(at[4].x, at[4].left + 40.0f, 1e-3f) << "under the top";
    EXPECT_FLOAT_EQ(at[4].y, at[4].top);
    EXPECT_NEAR(at[6].x, at[6].right - 3.3333333f, 1e-3f) << "on the other edge";
}

// A human high on the wall drops on a punch (falling as from a super jump) or dives on a kick,
// the dive facing the middle of the screen; low on the wall the presses do nothing. A CPU dives
// on the 21st frame from the climb.
TEST(Pl14Wall, DropsAndDives)
{
    struct Row {
        const char* what;
        u16 press;
        f32 above; // the press comes once the fighter climbed this high
        bool cpu;
        s32 phase; // after the press: WL_JUMP, or -1 off the wall (the drop), 0 on the wall
    };
    const Row rows[] = {
        {"a punch high up: the drop", LP, 200.0f, false, -1},
        {"a kick high up: the dive", LK, 200.0f, false, WL_JUMP},
        {"a punch low down: nothing", LP, 60.0f, false, 0},
        {"the CPU: the dive", 0, 0.0f, true, WL_JUMP},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        /* A first run without presses finds the frame at which the fighter is that high. */
        int press_at = -1;
        if (!w.cpu) {
            MoveCase find{.what = "climb",
                          .frames = 300,
                          .setup = started(SP_WALL),
                          .each = [&](PlayerWork* p, const MoveRecorder& r) {
                              if (press_at < 0 && p->act == ACT_SPECIAL &&
                                  p->routine_no[2] == WL_CLIMB && p->pos[1] - p->floor_y > w.above)
                                  press_at = static_cast<int>(r.recs().size());
                          }};
            run_move_case(0x14, find);
            ASSERT_GT(press_at, 0);
        }
        std::vector<u16> pad(static_cast<size_t>(std::max(press_at, 0)), 0);
        pad.push_back(w.press);
        pad.push_back(0);
        int climb_at = -1, dive_at = -1, left_at = -1;
        u8 face = 0xFF, sjump = 0;
        f32 x = 0.0f, left = 0.0f;
        MoveCase c{.what = w.what,
                   .pad = w.cpu ? std::vector<u16>{} : pad,
                   .cpu_sp = w.cpu ? SP_WALL : -1,
                   .frames = 300,
                   .setup =
                       [&](PlayerWork* p) {
                           if (!w.cpu) started(SP_WALL)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const int k = static_cast<int>(r.recs().size());
                           if (p->act == ACT_SPECIAL && p->sp_no == SP_WALL) {
                               const u8 ph = p->routine_no[2];
                               if (climb_at < 0 && ph == WL_CLIMB) climb_at = k;
                               if (dive_at < 0 && ph == WL_JUMP) {
                                   dive_at = k;
                                   face = p->face;
                                   x = p->pos[0];
                                   left = scr_work.left;
                               }
                           } else if (climb_at > 0 && left_at < 0) {
                               left_at = k;
                               sjump = p->sjump;
                           }
                       }};
        run_move_case(0x14, c);
        ASSERT_GT(climb_at, 0);
        /* The press is read on the frame after the pad word's (pad word k drives frame k+1). */
        const int pressed = press_at + 1;
        if (w.cpu) {
            EXPECT_EQ(dive_at - climb_at, 21);
        } else if (w.phase == WL_JUMP) {
            EXPECT_EQ(dive_at, pressed);
        } else if (w.phase < 0) {
            EXPECT_EQ(left_at, pressed) << "off the wall at once";
            EXPECT_EQ(sjump, 2) << "as from a super jump";
            EXPECT_LT(dive_at, 0);
        } else {
            EXPECT_LT(dive_at, 0);
            EXPECT_GT(left_at, pressed + 20) << "still on the wall after the press";
        }
        if (dive_at > 0) {
            EXPECT_EQ(face, x <= left + 320.0f ? 1 : 0) << "toward the middle";
        }
    }
}
// High in the air, falling.
void aloft(PlayerWork* p, f32 y)
{
    p->posture = 2;
    p->pos[1] = p->floor_y + y;
    p->spd[1] = 0.0f;
    p->air_atck = 0x11; /* a jump's punch and kick left */
    pl_jump_ret(p);
}

// The throws by posture, button and lever: the punch throw either way, the kick throw turning
// the thrower round when the lever is forward, the air punch throw; no throw with a light
// button or crouching.
TEST(Pl14Throws, ByPostureButtonAndLever)
{
    struct Row {
        const char* what;
        u16 press;
        bool air;
        s32 kind; // -1 none
        bool turned;
    };
    const Row rows[] = {
        {"forward and the heavy punch", F | HP, false, 0, false},
        {"back and the heavy punch", B | HP, false, 0, false},
        {"forward and the heavy kick: turned round", F | HK, false, 1, true},
        {"back and the heavy kick", B | HK, false, 1, false},
        {"forward and the light punch: none", F | LP, false, -1, false},
        {"crouching: none", D | F | HP, false, -1, false},
        {"in the air, forward and the heavy punch", F | HP, true, 2, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s32 kind = -1;
        u8 face0 = 0, face = 0;
        std::vector<u16> pad = {0, 0};
        if (w.press & D) pad = {D, D, D};
        pad.push_back(w.press);
        pad.push_back(static_cast<u16>(w.press & (D | F | B)));
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 12,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 40.0f);
                           if (w.air) {
                               aloft(p, 200.0f);
                               aloft(foe(), 200.0f);
                           }
                           face0 = p->face;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (kind < 0 && p->act == ACT_CATCH) {
                               kind = p->throw_attr & 0x3F;
                               face = p->face;
                           }
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(kind, w.kind);
        if (kind >= 0) {
            EXPECT_EQ(face != face0, w.turned);
        }
    }
}

// The gourd: a connecting grab flies the victim to its mouth in 24 frames, turning and shrinking
// it evenly, hides it, and fires it out whole at the firing effect's flag; an effect that plays
// out without its flag lets the victim out all the same.
TEST(Pl14Throws, TheGourd)
{
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "the firing's flag" : "no flag");
        std::vector<f32> xs, scales;
        f32 mouth = 0.0f;
        bool hidden = false, fired = false, shown_whole = false;
        int throw_end = -1;
        MoveCase c{.what = "gourd",
                   .frames = 300,
                   .setup =
                       [](PlayerWork* p) {
                           near_foe(p, 120.0f);
                           started(SP_HISAGO)(p);
                       },
                   .data =
                       [&](MoveData& m) {
                           if (flag) return;
                           if (MoveAnim* a = m.find(PL14_SET_EFFECT, PL14_EF_GOURD_FIRE))
                               for (MoveFrame& f : a->frames) f.flag = 0;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const PlayerWork* v = foe();
                           if (p->act == ACT_CATCH && p->routine_no[2] == 1) {
                               if (xs.empty()) {
                                   /* Where the throw places the victim: the gourd's mouth. */
                                   PlayerWork* q = foe();
                                   const f32 was[3] = {q->pos[0], q->pos[1], q->pos[2]};
                                   catch_pos_set(p, q);
                                   mouth = q->pos[0];
                                   for (int i = 0; i < 3; i++) q->pos[i] = was[i];
                               }
                               xs.push_back(v->pos[0]);
                               scales.push_back(v->scale[0]);
                           }
                           hidden = hidden || (p->act == ACT_CATCH && !v->disp_on);
                           if (p->act == ACT_CATCH && p->routine_no[2] == 5 && !fired) {
                               fired = true;
                               shown_whole =
                                   v->disp_on && v->scale[0] == 1.0f && v->throw_kind == 1;
                           }
                           if (fired && throw_end < 0 && p->act != ACT_CATCH)
                               throw_end = static_cast<int>(r.recs().size());
                       }};
        run_move_case(0x14, c);
        ASSERT_EQ(xs.size(), 24u) << "its first frame and 23 of the flight";
        const f32 step = xs[1] - xs[0];
        for (size_t k = 1; k < xs.size(); k++) EXPECT_NEAR(xs[k] - xs[k - 1], step, 1e-3f) << k;
        EXPECT_NEAR(xs.back() + step, mouth, 1e-3f) << "at the mouth after 24 frames";
        EXPECT_NEAR(scales.back(), 1.0f / 24.0f, 1e-4f);
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(fired);
        EXPECT_TRUE(shown_whole);
        EXPECT_GT(throw_end, 0);
    }
}

// The peach: its thrower eats it at the end of its wait and gains 20; the peach itself heals
// the member of its thrower's team it touches by 20; with no record for it the move stands at
// once; the peach freed and its record taken again while its thrower waits counts as ended
// early.
TEST(Pl14Peach, HealsEndsAndIsRefused)
{
    {
        s16 vital = 0;
        int eaten = -1;
        MoveCase c{.what = "eaten",
                   .frames = 220,
                   .setup =
                       [&](PlayerWork* p) {
                           p->vital = 100;
                           started(SP_PEACH)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           vital = p->vital;
                           if (eaten < 0 && p->routine_no[2] == 3)
                               eaten = static_cast<int>(r.recs().size());
                       }};
        run_move_case(0x14, c);
        EXPECT_GT(eaten, 120) << "after the wait";
        EXPECT_EQ(vital, 120);
    }
    {
        /* A member touched by the peach (its hit reported to it); a waiting member also gets
           its red vitality back slowly, so the heal is the one step of the frame it lands. */
        s16 vital = 90, step = 0;
        MoveCase c{.what = "touches a member",
                   .frames = 20,
                   .setup =
                       [&](PlayerWork* p) {
                           pl_work[2].vital = 90;
                           started(SP_PEACH)(p);
                       },
                   .each =
                       [&](PlayerWork*, const MoveRecorder&) {
                           for (Work* wk = work_top[1]; wk; wk = wk->next)
                               if (wk->obj_id == OBJ_SHL14_03 && wk->routine_no[1] == 1 &&
                                   !chr_obj_ended(wk)) {
                                   wk->hit_flag = 0x80;
                                   hit_w(wk)->hit_wk = &pl_work[2];
                               }
                           step = std::max<s16>(step, static_cast<s16>(pl_work[2].vital - vital));
                           vital = pl_work[2].vital;
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(step, 20);
    }
    {
        MoveCase c{.what = "no record", .frames = 5, .setup = [](PlayerWork* p) {
                       started(SP_PEACH)(p);
                       fill_all();
                   }};
        const MoveRecorder r = run_move_case(0x14, c);
        EXPECT_EQ(r.first_act(ACT_STAND), 0);
    }
    {
        bool cut = false, reused = false;
        int end_at = -1, cut_at = -1;
        MoveCase c{.what = "the peach gone",
                   .frames = 200,
                   .setup = started(SP_PEACH),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const int k = static_cast<int>(r.recs().size());
                       if (!cut && p->act == ACT_SPECIAL && p->routine_no[2] == 1 && k > 20) {
                           for (Work* wk = work_top[1]; wk; wk = wk->next)
                               if (wk->obj_id == OBJ_SHL14_03) {
                                   reused = retake(wk, 5000.0f, 1);
                                   cut = true;
                                   cut_at = k;
                                   break;
                               }
                       }
                       if (cut && end_at < 0 && p->routine_no[2] == 4) end_at = k;
                   }};
        run_move_case(0x14, c);
        EXPECT_TRUE(reused);
        EXPECT_EQ(end_at, cut_at + 1) << "ended early";
    }
}

// The companion: one a member, however often the member is set up; during the kick throw it
// takes the animation and offset of the owner's flag (past its table, those of flag 0), behind
// the caught opponent for flags 1 and 2 and in front of it from 3 on.
TEST(Pl14Companion, OnceAMemberAndTheKickThrow)
{
    {
        FightOpts o;
        o.chars[0] = 0x14;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        auto count = [p] {
            int n = 0;
            for (Work* wk = work_top[3]; wk; wk = wk->next)
                n += wk->routine.get() == pls14_00_main && wk->owner.get() == p;
            return n;
        };
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(pls14_00_set(p, 0), nullptr);
        EXPECT_EQ(count(), 1);
    }
    struct Seen {
        u8 flag, anim;
        f32 dx, dy;
        s8 sort;
    };
    std::vector<Seen> seen;
    static const s16 ofs[6][2] = {{30, 68}, {53, 102}, {-20, 205}, {-20, 205}, {0, 171}, {6, 154}};
    MoveCase c{.what = "kick throw",
               .pad = {0, 0, F | HK, F},
               .frames = 40,
               .setup = [](PlayerWork* p) { near_foe(p, 40.0f); },
               .data =
                   [](MoveData& m) {
                       /* Flag 9 lies past the offsets' table. */
                       m.anim(PL14_SET_THROW, PL14_TH_K,
                              {{.time = 4, .flag = 1},
                               {.time = 4, .flag = 2},
                               {.time = 4, .flag = 3},
                               {.time = 4, .flag = 9},
                               {.time = 4, .flag = 5, .trigger = 1},
                               {.time = 8}});
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       if (p->act != ACT_CATCH || !p->frame.flag) return;
                       for (Work* wk = work_top[3]; wk; wk = wk->next)
                           if (wk->routine.get() == pls14_00_main && wk->disp_on)
                               seen.push_back(
                                   {p->frame.flag, wk->anim_no,
                                    (wk->pos[0] - p->pos[0]) * (p->facing ? 1.0f : -1.0f),
                                    wk->pos[1] - p->pos[1], wk->sort_key});
                   }};
    run_move_case(0x14, c);
    ASSERT_FALSE(seen.empty());
    std::vector<u8> flags;
    for (const Seen& s : seen) {
        SCOPED_TRACE(int(s.flag));
        if (flags.empty() || flags.back() != s.flag) flags.push_back(s.flag);
        const u8 row = s.flag < 6 ? s.flag : 0;
        EXPECT_EQ(s.anim, PL14_EF_KICK_THROW + row);
        EXPECT_FLOAT_EQ(s.dx, 36.0f + ofs[row][0]);
        EXPECT_FLOAT_EQ(s.dy, ofs[row][1]);
        EXPECT_EQ(s.sort, s.flag < 3 ? -1 : 1);
    }
    EXPECT_EQ(flags, (std::vector<u8>{1, 2, 3, 9, 5}));
}
// The moves that take an attack number from the strength take a strength past heavy (a CPU
// script sets any byte) as light.
TEST(Pl14Specials, TheStrengthAsAnAttackNumber)
{
    struct Row {
        u8 sp, phase; // the phase whose attack is read
    };
    const Row rows[] = {{SP_FUUSETSU, 2}, {SP_HOFUKU, 1}, {SP_PEACH, 1}};
    for (const Row& w : rows) {
        for (u8 lv : {0, 1, 7, 255}) {
            SCOPED_TRACE(testing::Message() << int(w.sp) << " strength " << int(lv));
            s32 atck = -1;
            MoveCase c{.what = "strength",
                       .frames = 60,
                       .setup = started(w.sp, lv),
                       .each = [&](PlayerWork* p, const MoveRecorder&) {
                           /* The phase's last frame: the phase arms it on each of its frames. */
                           if (p->act == ACT_SPECIAL && p->routine_no[2] == w.phase)
                               atck = p->atck_no;
                       }};
            run_move_case(0x14, c);
            EXPECT_EQ(atck, lv == 1 ? 1 : 0);
        }
    }
}

// Phases that wait on a frame's signal end with their animation when the data never gives it:
// the dash's run and stop, the back dash's take-off (a flag held to the end), the air dash's
// start, the punch throw's release.
TEST(Pl14Moves, TheSignalsTheDataNeverGives)
{
    struct Row {
        const char* what;
        u32 set, no;
        u8 flag; // every frame's flag
        std::function<void(PlayerWork*)> setup;
        std::function<bool(const PlayerWork*)> done;
    };
    const Row rows[] = {
        {"the dash", PL14_SET_DASH, 0, 0,
         [](PlayerWork* p) {
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             pl_char_set(p, PL14_SET_DASH, 0);
             act_st_set(p, ACT_DASH);
         },
         [](const PlayerWork* p) { return p->act == ACT_STAND; }},
        {"the back dash", PL14_SET_DASH, 1, 1,
         [](PlayerWork* p) {
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             pl_char_set(p, PL14_SET_DASH, 1);
             act_st_set(p, ACT_BACK_DASH);
         },
         [](const PlayerWork* p) { return p->act == ACT_STAND; }},
        {"the air dash", PL14_SET_DASH, PL14_AIR_DASH, 0,
         [](PlayerWork* p) {
             aloft(p, 300.0f);
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             p->dir = 2;
             act_st_set(p, ACT_AIR_DASH);
         },
         [](const PlayerWork* p) { return p->act != ACT_AIR_DASH; }},
        {"the punch throw", PL14_SET_THROW, PL14_TH_P, 0, [](PlayerWork* p) { near_foe(p, 40.0f); },
         [](const PlayerWork*) { return foe()->throw_kind == 1; }},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int done_at = -1;
        MoveCase c{.what = w.what,
                   .pad = w.set == PL14_SET_THROW ? std::vector<u16>{0, 0, F | HP, F}
                                                  : std::vector<u16>{},
                   .frames = 300,
                   .setup = w.setup,
                   .data =
                       [&](MoveData& m) {
                           if (MoveAnim* a = m.find(w.set, w.no))
                               for (MoveFrame& f : a->frames) f.flag = w.flag;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (done_at < 0 && w.done(p))
                               done_at = static_cast<int>(r.recs().size());
                       }};
        run_move_case(0x14, c);
        EXPECT_GT(done_at, 0);
        EXPECT_LT(done_at, 200);
    }
}
// The team slots by assist type: the team supers the fixed cycle's giant (types 0, 1) or the
// rain (2); the assist the peach (light), the shots or the rising hit (heavy); the variable
// counter the mash rush, the shots or the rising hit, all light.
TEST(Pl14Team, TheSlotsByAssistType)
{
    struct Row {
        s32 slot;
        u8 type, sp, act;
        s32 lv; // -1 kept
    };
    const Row rows[] = {
        {PLT_SP_UNISON, 0, SP_ENOU_AUTO, ACT_HYPER, -1},
        {PLT_SP_UNISON, 1, SP_ENOU_AUTO, ACT_HYPER, -1},
        {PLT_SP_UNISON, 2, SP_TENCHI, ACT_HYPER, -1},
        {PLT_SP_GATTAI, 2, SP_TENCHI, ACT_HYPER, -1},
        {PLT_SP_ASSIST, 0, SP_PEACH, ACT_SPECIAL, 0},
        {PLT_SP_ASSIST, 1, SP_SHIENBU, ACT_SPECIAL, 1},
        {PLT_SP_ASSIST, 2, SP_SEITEN, ACT_SPECIAL, 1},
        {PLT_SP_ZERO, 0, SP_FUUSETSU, ACT_SPECIAL, 0},
        {PLT_SP_ZERO, 1, SP_SHIENBU, ACT_SPECIAL, 0},
        {PLT_SP_ZERO, 2, SP_SEITEN, ACT_SPECIAL, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << w.slot << " type " << int(w.type));
        FightOpts o;
        o.chars[0] = 0x14;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        p->assist_type = w.type;
        p->sw_lv = 7;
        p->routine_no[2] = 3;
        pl_tbl_call(p, w.slot);
        EXPECT_EQ(p->sp_no, w.sp);
        EXPECT_EQ(p->act, w.act);
        EXPECT_EQ(p->routine_no[2], 0);
        EXPECT_EQ(p->sw_lv, w.lv < 0 ? 7 : w.lv);
    }
}

// The crawl cancels into a normal attack on an attack button's press, once its attack lock
// of 10 frames is over; a press before it is lost, and with none it crawls its 30 frames.
TEST(Pl14Specials, TheCrawlCancels)
{
    for (int press : {-1, 5, 13}) {
        SCOPED_TRACE(press);
        int normal_at = -1, end_at = -1;
        std::vector<u16> pad;
        if (press > 0) {
            pad.assign(static_cast<size_t>(press - 1), 0);
            pad.insert(pad.end(), {LP, LP, 0});
        }
        MoveCase c{.what = "crawl",
                   .pad = pad,
                   .frames = 60,
                   .setup = started(SP_HOFUKU),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const int k = static_cast<int>(r.recs().size());
                       if (normal_at < 0 && p->act == ACT_NML_ATCK) normal_at = k;
                       if (end_at < 0 && p->act == ACT_SPECIAL && p->routine_no[2] == 2) end_at = k;
                   }};
        run_move_case(0x14, c);
        if (press > 10) {
            EXPECT_EQ(normal_at, press);
            EXPECT_LT(end_at, 0);
        } else {
            EXPECT_LT(normal_at, 0);
            EXPECT_EQ(end_at, 31);
        }
    }
}

// The air dash's cloud splits in three at its owner's flag; the three fly on at the dash's
// speed once the owner's animation changes.
TEST(Pl14Effects, TheDashCloudSplits)
{
    int most = 0;
    std::vector<f32> flying;
    MoveCase c{
        .what = "cloud",
        .frames = 80,
        .setup =
            [](PlayerWork* p) {
                aloft(p, 400.0f);
                p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                p->dir = 2;
                act_st_set(p, ACT_AIR_DASH);
            },
        .each =
            [&](PlayerWork*, const MoveRecorder&) {
                int n = 0;
                for (Work* wk = work_top[3]; wk; wk = wk->next)
                    if (wk->obj_id == OBJ_PLS14_01 && !chr_obj_ended(wk) &&
                        (wk->routine_no[1] == B1_CLOUD || wk->routine_no[1] == B1_CLOUD_PART)) {
                        n++;
                        if (wk->routine_no[2] == 3 && flying.size() < 3)
                            flying.push_back(wk->spd[0]);
                    }
                most = std::max(most, n);
            }};
    run_move_case(0x14, c);
    EXPECT_EQ(most, 3);
    ASSERT_EQ(flying.size(), 3u);
    for (f32 v : flying) EXPECT_FLOAT_EQ(v, 15.833333f) << "the dash's speed forward";
}
} // namespace
} // namespace home
