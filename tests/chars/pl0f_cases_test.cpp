// Character 0x0F's cage and beam against what shares the screen with them (the cage's blows
// on its catch, a shot in the cage's way, a beam whose source is freed under its parts), its
// win's props and team pose, and its throws' wait and release, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0f;
constexpr u16 B = C_B, LP = IN_LP, HP = IN_HP, HK = IN_HK;

void cage_start(PlayerWork* p)
{
    vs_sys_work.gauge_lv[0] = 3;
    p->sp_no = SP_CAGE;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_HYPER);
}
Work* live(const MoveObj& o)
{
    return const_cast<Work*>(o.wk);
}
bool voiced(const MoveRec& m, u32 voice)
{
    for (u32 s : m.sounds)
        if ((s >> 16) == voice && ((s >> 8) & 0xFF) == 0x0F) return true;
    return false;
}
void airborne(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 100.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_char_set(p, 1, 9);
}
} // namespace

// The cage's catch: struck on touching and once more as the cage re-arms there, then on every
// frame the hold's timer is a multiple of 8 (from 88 down), the last blow when it runs out.
TEST(Pl0fCage, StrikesItsCatchEveryEightFrames)
{
    std::vector<u32> struck; /* frames the opponent's vitality fell */
    s32 was = -1;
    u32 hold_at = 0, last_atck = 0;
    MoveCase c{.what = "cage", .frames = 200, .setup = [](PlayerWork* p) {
                   cage_start(p);
                   PlayerWork* o = p->opp;
                   o->pos[0] = p->pos[0] + chr_fwd(p, 260.0f);
                   o->floor_y = o->pos[1] = 120.0f;
               }};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const s32 v = p->opp->vital;
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_SHL0F_A || o.list != 1) continue;
            if (o.rb[1] == 1 && !hold_at) hold_at = r.last().frame;
            if (was >= 0 && v < was) last_atck = o.atck_no;
        }
        if (was >= 0 && v < was) struck.push_back(r.last().frame);
        was = v;
    };
    run_move_case(0x0F, c);
    ASSERT_GT(hold_at, 0u) << "the cage caught the opponent";
    std::vector<u32> want = {hold_at - 1, hold_at};
    for (u32 t = 88;; t -= 8) {
        want.push_back(hold_at + 91 - t);
        if (t == 0) break;
    }
    EXPECT_EQ(struck, want);
    EXPECT_EQ(last_atck, PL0F_ATCK_CAGE + 1u) << "the last blow";
}

// A shot in the cage's way: the cage strikes it and flies on; only a fighter starts the hold.
TEST(Pl0fCage, FliesOnThroughAShot)
{
    FightOpts fo;
    fo.chars[1] = 0x0F; /* the opponent's photon stands in the cage's way */
    Work* shot = nullptr;
    u16 gen = 0;
    bool shot_struck = false, flew_on = false, held = false;
    MoveCase c{.what = "cage and shot", .frames = 160, .setup = [](PlayerWork* p) {
                   cage_start(p);
                   PlayerWork* o = p->opp;
                   o->pos[0] = p->pos[0] + chr_fwd(p, 560.0f);
                   o->floor_y = o->pos[1] = 120.0f;
               }};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_SHL0F_A || o.list != 1) continue;
            if (shot_struck && !held) flew_on |= o.rb[1] == 0 && o.rb[0] == 1;
            held |= o.rb[1] == 1;
            const HitWork* h = hit_w(live(o));
            if (shot && o.hit_flag && h && h->hit_wk.get() == shot) {
                shot_struck = true;
                EXPECT_FALSE(held) << "no hold on a shot";
            }
            if (!shot && o.rb[0] == 1) {
                shot = shl0f_02_set(p->opp, 0, 0);
                ASSERT_NE(shot, nullptr);
                gen = work_gen[shot - work_buff];
            }
        }
        if (shot && work_gen[shot - work_buff] == gen && !shot_struck) {
            shot->pos[0] = p->pos[0] + chr_fwd(p, 380.0f);
            shot->pos[1] = p->pos[1] + 171.0f;
        }
    };
    run_move_case(0x0F, c, fo);
    EXPECT_TRUE(shot_struck);
    EXPECT_TRUE(flew_on);
    EXPECT_TRUE(held) << "then the fighter";
}

// The beam's source ends under its parts and its record is taken by another object at once:
// no part follows the new record, each vanishes.
TEST(Pl0fBeam, APartOutlivesItsSource)
{
    Work* src = nullptr;
    bool taken = false;
    int followed = 0, vanished = 0;
    size_t ended_at = 0;
    MoveCase c{.what = "beam", .frames = 40, .setup = [](PlayerWork* p) {
                   p->posture = 2;
                   p->pos[1] = p->floor_y + 100.0f;
                   p->atck_type = 2;
                   p->atck_kick = 0;
                   p->strength = 2;
                   act_st_set(p, ACT_NML_ATCK);
                   pl_tbl_call(p, PLT_ATCK_SET);
               }};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const size_t k = r.recs().size();
        if (!src) {
            int n = 0;
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_SHL0F_BEAM || o.list != 1) continue;
                if (o.param == 0) src = live(o);
                n++;
            }
            if (!src || n < 4) {
                src = nullptr;
                return;
            }
            /* the source gone, its record the next one handed out */
            chr_obj_end(src);
            ended_at = k;
            return;
        }
        if (k == ended_at + 1) {
            for (;;) {
                Work* w = work_get2(nullptr, 13, 1); /* past the reserve, to the tail */
                if (!w) break;
                w->routine = [](Work*) {};
                if (w == src) {
                    taken = true;
                    w->pos[0] = p->pos[0]; /* on screen, below the beam */
                    w->pos[1] = p->pos[1] + 40.0f;
                }
            }
            return;
        }
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_SHL0F_BEAM || o.param == 0) continue;
            if (o.pos[1] == src->pos[1]) followed++;
            if (o.anim_set == PL0F_SET_SHOT &&
                (o.anim_no == PL0F_SH_BEAM + 1 || o.anim_no == PL0F_SH_BEAM_TIP + 1))
                vanished++;
        }
    };
    const MoveRecorder r = run_move_case(0x0F, c);
    ASSERT_NE(src, nullptr) << "a beam with parts";
    ASSERT_TRUE(taken) << "the source's record taken again";
    EXPECT_EQ(followed, 0);
    EXPECT_GT(vanished, 0);
    for (const MoveObj& o : r.last().objs) EXPECT_NE(o.obj_id, OBJ_SHL0F_BEAM) << "all gone";
}
} // namespace home

namespace home {
// The throws close by (the standing and jumping frames given a grab box): a punch throw lets
// go at its flag, waits 30 frames and goes on the 31st with its end's animation; a kick throw
// lets go at its flag and ends with its animation. Each release faces the victim away from
// the thrower and names the throw's attack on both.
TEST(Pl0fThrows, TheWaitAndTheRelease)
{
    struct Row {
        const char* what;
        bool air;
        u16 pad;
        u8 catch_no, end_no; /* the throw's animation, its end's (0xFF none) */
        u8 atck;
    };
    const Row rows[] = {
        {"a punch on the ground", false, B | HP, PL0F_TH_P, PL0F_TH_P_END, PL0F_ATCK_THROW_P},
        {"a punch in the air", true, B | HP, PL0F_TH_AIR_P, PL0F_TH_AIR_P_END,
         PL0F_ATCK_THROW_P + 2},
        {"a kick on the ground", false, B | HK, PL0F_TH_K, 0xFF, PL0F_ATCK_THROW_P + 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int released = -1, ended = -1;
        bool faced_away = false;
        MoveCase c;
        c.what = w.what;
        c.pad = {w.pad, 0};
        c.frames = 140;
        c.data = [](MoveData& m) {
            m.hitsets[0].atck2 = static_cast<s16>(0x8000 | 11);
            if (m.hitsets.size() > 9) m.hitsets[9].atck2 = static_cast<s16>(0x8000 | 11);
        };
        c.setup = [&](PlayerWork* p) {
            PlayerWork* v = p->opp;
            if (w.air) {
                airborne(p);
                airborne(v);
            }
            v->pos[0] = p->pos[0] + chr_fwd(p, 40.0f);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int k = int(r.recs().size()) - 1;
            if (released < 0 && p->act == ACT_CATCH && p->opp->atck_no == w.atck) {
                released = k;
                faced_away = p->opp->face != p->face;
            }
            if (ended < 0 && p->act != ACT_CATCH && released >= 0) ended = k;
        };
        const MoveRecorder r = run_move_case(0x0F, c);
        const int caught = r.first_act(ACT_CATCH);
        ASSERT_GE(caught, 0) << "caught";
        EXPECT_EQ(r.recs()[caught].anim_no, w.catch_no);
        ASSERT_GT(released, caught) << "let go";
        EXPECT_TRUE(faced_away);
        EXPECT_EQ(r.recs()[released].atck_no, w.atck) << "the thrower's attack too";
        ASSERT_GT(ended, released);
        if (w.end_no != 0xFF) {
            EXPECT_TRUE(voiced(r.recs()[released], 0x22));
            EXPECT_EQ(r.recs()[released].made(OBJ_PLS0F_00, 3), 1) << "the throw's flash";
            EXPECT_EQ(r.recs()[released + 30].anim_no, w.catch_no) << "waiting";
            EXPECT_EQ(r.recs()[released + 31].anim_no, w.end_no) << "on the 31st";
        } else {
            for (int k = released; k < ended; k++) EXPECT_EQ(r.recs()[k].anim_no, w.catch_no);
        }
        EXPECT_EQ(r.recs()[ended].act, w.air ? ACT_JUMP_AIR : ACT_STAND);
    }
}

// The knock-out win: with two of the side's members on screen the team pose and its voice,
// no companions and no props; alone, the walk-up's props land at their heights and places.
TEST(Pl0fWin, TheTeamPoseAndTheProps)
{
    for (u8 members : {2, 1}) {
        SCOPED_TRACE(testing::Message() << int(members) << " on screen");
        f32 floor = 0.0f, x0 = 0.0f;
        u8 face = 0;
        MoveCase c{.what = "win", .pad = {LP}, .frames = 200, .setup = [&](PlayerWork* p) {
                       vs_sys_work.state = 8;
                       vs_sys_work.members[0] = members;
                       p->param = 0;
                       p->opp->pos[0] = p->pos[0] + chr_fwd(p, 400.0f);
                       p->routine_no[1] = p->routine_no[2] = 0;
                       pl_act_set(p, ACT_WIN);
                       floor = p->floor_y;
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 1) vs_sys_work.members[0] = members;
            x0 = p->pos[0];
            face = static_cast<u8>(p->facing);
        };
        const MoveRecorder r = run_move_case(0x0F, c);
        int objs = 0;
        for (const MoveRec& m : r.recs()) objs += m.count(OBJ_PLS0F_00, 3);
        if (members == 2) {
            EXPECT_EQ(r.recs()[1].anim_set, PL0F_SET_WIN);
            EXPECT_EQ(r.recs()[1].anim_no, PL0F_WIN_POSE);
            EXPECT_TRUE(voiced(r.recs()[0], 0x10) || voiced(r.recs()[1], 0x10));
            EXPECT_EQ(objs, 0);
            continue;
        }
        static const f32 drop[4] = {16.0f, 24.0f, 16.0f, 0.0f};
        int landed = 0;
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_PLS0F_00 || o.list != 3) continue;
            const u8 v = o.param2 & 3;
            SCOPED_TRACE(testing::Message() << "prop " << int(v));
            EXPECT_EQ(o.anim_no, PL0F_WIN_PROP + v) << "landed";
            EXPECT_FLOAT_EQ(o.pos[1], floor + drop[v]);
            const f32 dx = -48.0f * (v + 1) * KX;
            EXPECT_NEAR(o.pos[0], face ? x0 - dx : x0 + dx, 0.01f);
            landed++;
        }
        EXPECT_EQ(landed, 4);
    }
}
} // namespace home
