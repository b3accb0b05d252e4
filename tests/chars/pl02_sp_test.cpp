// Character 0x02's special moves and hyper combos on the toolkit's move data: the charge
// shot, the rising kick on the ground and in the air, the rush, the whirlwind and the air
// grab, with the objects they make; case tables of pad input or CPU requests.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl02.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/chars/pl02_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl02;
using namespace pl02_util;

constexpr u16 ID_WHIRL = 0x0201, ID_WAVE = 0x0206, ID_NONE = 0x0000;

// The charge shot's pad: back held, forward alone, then forward and the punch held.
std::vector<u16> sonic_pad(u16 punch, u32 rest = 200)
{
    return cat(cat(hold(B, 40), {F, static_cast<u16>(F | punch), static_cast<u16>(F | punch)}),
               hold(0, rest));
}
// The objects of list 1 without an id (the shot, the flash, the after-image) by animation.
const MoveObj* obj_anim(const MoveRec& r, u8 no)
{
    for (const MoveObj& o : r.objs)
        if (o.list == 1 && o.obj_id == ID_NONE && o.anim_set == PL02_SET_OBJ && o.anim_no == no)
            return &o;
    return nullptr;
}
// The first frame from which f holds, -1 when none.
int first(const MoveRecorder& r, const std::function<bool(const MoveRec&)>& f, int from = 0)
{
    for (size_t k = static_cast<size_t>(from); k < r.recs().size(); k++)
        if (f(r.recs()[k])) return static_cast<int>(k);
    return -1;
}
// The fighter's live list-1 object made by routine (its id) and kind (param), or null.
Work* live(u16 obj_id, u8 param = 0)
{
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<Work*>(&pl_work[0]) && wk->obj_id == obj_id &&
            wk->param == param)
            return wk;
    return nullptr;
}
} // namespace

// The charge shot: the launch flash on the throw's signal, the shot on the next frame's
// release byte, 106.666664 ahead at the chest's height, flying at 5.0 (light) or 8.333333
// (heavy) with attack 48 + strength; the guard byte is set from its first frame.
TEST(Pl02Sonic, FlashThenShotByStrength)
{
    for (u8 lv = 0; lv < 2; lv++) {
        SCOPED_TRACE(int(lv));
        MoveCase c{.what = "sonic", .pad = sonic_pad(lv ? HP : LP), .frames = 70};
        c.setup = [](PlayerWork* p) {
            p->pos[0] = 0.0f;
            pl_work[1].strike_safe = 255;
        };
        const MoveRecorder r = run_move_case(0x02, c);
        const int flash =
            first(r, [](const MoveRec& m) { return obj_anim(m, PL02_OBJ_FLASH) != nullptr; });
        const int shot =
            first(r, [lv](const MoveRec& m) { return obj_anim(m, PL02_OBJ_SHOT + lv) != nullptr; });
        ASSERT_GT(flash, 0);
        ASSERT_GT(shot, flash) << "the flash first, the shot a frame later";
        EXPECT_EQ(r.recs()[flash].act, ACT_SPECIAL);
        EXPECT_EQ(r.recs()[flash].anim_no, PL02_SPC_SONIC + lv);
        const MoveRec& m = r.recs()[shot];
        const MoveObj* s = obj_anim(m, PL02_OBJ_SHOT + lv);
        EXPECT_TRUE(s->made);
        EXPECT_EQ(m.local[LOCAL_SHOT_ON], 1);
        EXPECT_EQ(s->atck_no, PL02_ATCK_SONIC + lv);
        EXPECT_EQ(s->shown, 1);
        const f32 spd = lv ? 8.333333f : 5.0f;
        EXPECT_FLOAT_EQ(s->pos[0], m.pos[0] + 106.666664f + spd) << "moved on its first frame";
        EXPECT_FLOAT_EQ(s->pos[1], m.pos[1] + 137.14285f);
        EXPECT_FLOAT_EQ(s->spd[0], spd);
        const MoveObj* f = obj_anim(r.recs()[flash], PL02_OBJ_FLASH);
        EXPECT_FLOAT_EQ(f->pos[0], r.recs()[flash].pos[0]) << "the flash where the fighter stands";
        EXPECT_LT(
            first(
                r, [](const MoveRec& k) { return obj_anim(k, PL02_OBJ_FLASH) == nullptr; }, flash),
            flash + 12)
            << "the flash passes";
    }
}

// A frame with both signals makes the flash first (so the shot, made after it, is first in
// the list).
TEST(Pl02Sonic, AFrameWithBothMakesTheFlashFirst)
{
    MoveCase c{.what = "both", .pad = sonic_pad(LP), .frames = 60};
    c.data = [](MoveData& m) {
        std::vector<MoveFrame>& f = m.find(PL02_SET_SPEC, PL02_SPC_SONIC)->frames;
        f[1].step = 1;
        f[2].step = 0;
    };
    const MoveRecorder r = run_move_case(0x02, c);
    const int k = first(r, [](const MoveRec& m) { return obj_anim(m, PL02_OBJ_SHOT) != nullptr; });
    ASSERT_GT(k, 0);
    const std::vector<const MoveObj*> made = objs_of(r.recs()[k], ID_NONE);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0]->made && made[1]->made) << "both on one frame";
    EXPECT_EQ(made[0]->anim_no, PL02_OBJ_SHOT) << "made last, at the list's head";
    EXPECT_EQ(made[1]->anim_no, PL02_OBJ_FLASH);
}

// The guard byte: a shot that hits keeps it set through its burst and clears it when the
// burst ends (and the command then comes again); a shot that leaves the screen clears it at
// once and runs out its animation hidden before it is freed.
TEST(Pl02Sonic, TheShotBlocksTheCommandToTheEndOfItsBurst)
{
    MoveCase c{.what = "hits", .pad = sonic_pad(HP), .frames = 150, .setup = at_distance(300.0f)};
    const MoveRecorder r = run_move_case(0x02, c);
    const int burst =
        first(r, [](const MoveRec& m) { return obj_anim(m, PL02_OBJ_BURST) != nullptr; });
    ASSERT_GT(burst, 0);
    EXPECT_LT(pl_work[1].vital, VITAL_MAX);
    const int gone = first(
        r, [](const MoveRec& m) { return obj_anim(m, PL02_OBJ_BURST) == nullptr; }, burst);
    ASSERT_GT(gone, burst);
    for (int k = burst; k < gone; k++) {
        const MoveObj* b = obj_anim(r.recs()[k], PL02_OBJ_BURST);
        EXPECT_EQ(r.recs()[k].local[LOCAL_SHOT_ON], b->rb[0] <= 2 ? 1 : 0) << k;
    }
    EXPECT_EQ(r.recs()[gone].local[LOCAL_SHOT_ON], 0);
    EXPECT_GE(gone - burst, 7) << "the burst's two frames of 4";

    c = {.what = "leaves", .pad = sonic_pad(HP), .frames = 150};
    c.setup = [](PlayerWork*) { pl_work[1].strike_safe = 255; };
    const MoveRecorder o = run_move_case(0x02, c);
    int out = -1;
    for (size_t k = 1; k < o.recs().size() && out < 0; k++) {
        const MoveObj* s = obj_anim(o.recs()[k], PL02_OBJ_SHOT + 1);
        if (s && s->rb[0] == 2) out = static_cast<int>(k);
    }
    ASSERT_GT(out, 0);
    const MoveObj* s = obj_anim(o.recs()[out], PL02_OBJ_SHOT + 1);
    EXPECT_EQ(s->shown, 0);
    EXPECT_EQ(o.recs()[out].local[LOCAL_SHOT_ON], 0) << "cleared at once";
    EXPECT_EQ(o.recs()[out - 1].local[LOCAL_SHOT_ON], 1);
    const int freed = first(
        o, [](const MoveRec& m) { return objs_of(m, ID_NONE).empty(); }, out);
    EXPECT_GT(freed, out + 1) << "its animation runs out first";
}

// The rising kick: it takes off once its crouch's flag has passed (the take-off frame
// advancing the animation twice) at the table's speeds by strength, releases an after-image
// and a kick wave on its flying frame's byte 0, lands crouched and stands; from a variable
// counter its attack is 61 whatever the strength.
TEST(Pl02Smr, TakeOffReleaseAndLanding)
{
    struct Row {
        u8 lv;
        f32 vx, vy;
        u8 atck;
        bool vcounter;
    } rows[] = {
        {0, 4.1666665f, 19.285713f, PL02_ATCK_SMR_L, false},
        {1, 5.0f, 27.857141f, PL02_ATCK_SMR_H, false},
        {1, 5.0f, 27.857141f, PL02_ATCK_SMR_VC, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.lv) + (w.vcounter ? 10 : 0));
        MoveCase c{
            .what = "smr", .cpu_sp = SP_SMR, .cpu_strength = w.lv, .cpu_kind = 1, .frames = 90};
        bool armed = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.vcounter && p->act == ACT_SPECIAL && p->routine_no[2] == 1 && !armed) {
                p->team_move = 3;
                p->routine_no[2] = 0; /* start again, as a variable counter */
                armed = true;
            }
        };
        const MoveRecorder r = run_move_case(0x02, c);
        const int off =
            first(r, [](const MoveRec& m) { return m.act == ACT_SPECIAL && m.spd[1] != 0.0f; });
        ASSERT_GT(off, 0);
        const MoveRec& m = r.recs()[off];
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.posture, 2);
        EXPECT_NEAR(m.pos[1], w.vy, 1e-4) << "integrated at take-off";
        EXPECT_NEAR(m.spd[1], w.vy - 1.0714285f, 1e-4);
        EXPECT_FLOAT_EQ(m.spd[0], w.vx);
        EXPECT_EQ(m.count(ID_WAVE, 1), 1) << "the wave on the flying frame";
        EXPECT_NE(obj_anim(m, PL02_OBJ_AFTER), nullptr) << "and the after-image";
        const int land = first_anim(r, PL02_SET_SPEC, PL02_SPC_SMR_LAND, off);
        ASSERT_GT(land, off);
        EXPECT_EQ(r.recs()[land].posture, 1);
        EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);
        EXPECT_GE(r.first_act(ACT_STAND, land), 0);
    }
}

// The air somersault: it drifts forward through its fall, braking by 0.052083332 against
// the facing until the speed comes to 0 or reverses, where it stops; it lands crouched, or,
// when its animation ends before the floor, falls on as a jump.
TEST(Pl02Jsmr, DriftBrakeAndLanding)
{
    MoveCase c{.what = "jsmr",
               .pad = motion({D, U}, HK, 100),
               .frames = 100,
               .setup = airborne(300.0f, 2.0f)};
    c.data = [](MoveData& m) {
        m.find(PL02_SET_SPEC, PL02_SPC_JSMR + 1)->frames.back().time = 200;
    };
    // Late in the fall the speed is made small, so that the braking brings it past 0.
    c.each = [](PlayerWork* p, const MoveRecorder&) {
        if (p->act == ACT_SPECIAL && p->spd[1] < -10.0f && p->spd[0] > 0.1f) p->spd[0] = 0.1f;
    };
    MoveRecorder r = run_move_case(0x02, c);
    const int off =
        first(r, [](const MoveRec& m) { return m.act == ACT_SPECIAL && m.spd[1] > 0.0f; });
    ASSERT_GT(off, 0);
    EXPECT_NEAR(r.recs()[off].spd[0], 5.0f - 0.052083332f, 1e-4) << "braked from its first frame";
    EXPECT_NEAR(r.recs()[off].acc[0], -0.052083332f, 1e-6);
    EXPECT_EQ(r.recs()[off].atck_no, PL02_ATCK_SMR_H);
    const int wave = first(
        r, [](const MoveRec& m) { return m.made(ID_WAVE, 1) > 0; }, off);
    EXPECT_GT(wave, off) << "a kick wave from the flight";
    EXPECT_NE(obj_anim(r.recs()[wave], PL02_OBJ_AFTER), nullptr) << "with an after-image";
    const int zero = first(
        r,
        [](const MoveRec& m) {
            return m.act == ACT_SPECIAL && m.spd[0] == 0.0f && m.spd[1] < 0.0f;
        },
        off);
    ASSERT_GT(zero, off) << "stopped in the fall";
    EXPECT_FLOAT_EQ(r.recs()[zero].acc[0], 0.0f);
    EXPECT_FLOAT_EQ(r.recs()[zero + 1].spd[0], 0.0f) << "and stays";
    const int land = first_anim(r, PL02_SET_SPEC, PL02_SPC_SMR_LAND, off);
    ASSERT_GT(land, zero);
    EXPECT_EQ(r.recs()[land].posture, 1);
    EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);

    c.data = nullptr; /* the toolkit's animation ends high in the fall */
    c.each = nullptr;
    r = run_move_case(0x02, c);
    const int fall = first(
        r, [](const MoveRec& m) { return m.act == ACT_JUMP_AIR; }, off);
    EXPECT_GT(fall, off) << "a jump's fall";
    EXPECT_EQ(first_anim(r, PL02_SET_SPEC, PL02_SPC_SMR_LAND, off), -1);
    EXPECT_GT(r.recs()[fall].spd[0], 0.0f) << "still drifting forward";
}

namespace {
// The rush's pad (with a level), the fighter at 0 and the opponent at dx.
MoveCase strike_case(const char* what, f32 dx = 100.0f)
{
    return {.what = what,
            .pad = motion({D, DB, B}, LK | HK, 200),
            .frames = 300,
            .setup = both(gauge(1), at_distance(dx))};
}
// Contacts made in a phase of a move: the frames of that phase in which the opponent lost
// vitality (vital, the opponent's after each frame).
int contacts(const MoveRecorder& r, const std::vector<s16>& vital, u8 phase)
{
    int n = 0;
    for (size_t k = 1; k < r.recs().size(); k++)
        if (r.recs()[k].rb[2] == phase && vital[k] < vital[k - 1]) n++;
    return n;
}
} // namespace

// The rush: in each segment a flagged frame re-arms (flag / 2 picks 53 or 54) until three
// contacts have been counted; the crouch leaps on its mark's bit 0 with a kick wave; a rise
// frame with bit 7 of the mark holds the animation; the fall lands crouched.
TEST(Pl02Strike, ReArmsUntilThreeContactsAndTheRiseHolds)
{
    MoveCase c = strike_case("rush");
    std::vector<s16> timer, vital;
    u32 held_at = 0;
    int held = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        timer.push_back(p->timer);
        vital.push_back(pl_work[1].vital);
        if (p->act == ACT_HYPER && p->routine_no[2] == 5) {
            if ((u8)p->frame.hold[1] & 0x80) {
                if (p->frame_ptr.addr() == held_at) held++;
                held_at = p->frame_ptr.addr();
            }
        }
    };
    const MoveRecorder r = run_move_case(0x02, c);
    EXPECT_EQ(contacts(r, vital, 2), 3) << "three contacts in the first segment";
    int most = 0;
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].rb[2] == 2) most = std::max<int>(most, timer[k]);
    EXPECT_EQ(most, 3);
    // After the third the armed attack keeps its contact through the flagged frames.
    int last = -1;
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].rb[2] == 2 && timer[k] == 3) last = static_cast<int>(k);
    ASSERT_GT(last, 0);
    EXPECT_NE(r.recs()[last].hit_flag, 0);
    EXPECT_EQ(r.recs()[last].flag, 2);

    const int second = first(r, [](const MoveRec& m) { return m.rb[2] == 3; });
    ASSERT_GT(second, 0);
    EXPECT_EQ(r.recs()[second].anim_no, PL02_HY_STRIKE2);
    EXPECT_EQ(timer[second], 0) << "counted again";
    const int armed54 = first(
        r, [](const MoveRec& m) { return m.rb[2] == 3 && m.atck_no == 54; }, second);
    EXPECT_GE(armed54, second) << "flag 8 re-arms with 54";

    const int leap = first(r, [](const MoveRec& m) { return m.rb[2] == 5; });
    ASSERT_GT(leap, second);
    EXPECT_EQ(r.recs()[leap].posture, 2);
    EXPECT_GE(r.recs()[leap].made(ID_WAVE, 1), 1) << "the leap's kick wave";
    EXPECT_GT(held, 3) << "the rise held on its bit-7 frame";
    const int fall = first(
        r, [](const MoveRec& m) { return m.rb[2] == 6; }, leap);
    ASSERT_GT(fall, leap);
    EXPECT_EQ(r.recs()[fall].anim_no, PL02_HY_STRIKE_FALL);
    EXPECT_FLOAT_EQ(r.recs()[fall].spd[0], 0.0f);
    const int land = first_anim(r, PL02_SET_HYPER, PL02_HY_STRIKE_LAND, fall);
    ASSERT_GT(land, fall);
    EXPECT_EQ(r.recs()[land].posture, 1);
    EXPECT_GE(r.first_act(ACT_STAND, land), 0);
}

// A rush flag of 16 or more, or with bit 7, names no entry of the re-arm table: no re-arm,
// and the table named once in the log (once a fight: each case is a fight of its own).
TEST(Pl02Strike, AFlagPastTheTableArmsNothing)
{
    for (u8 flag : {0x20, 0x82}) {
        SCOPED_TRACE(int(flag));
        MoveCase c = strike_case("rush");
        c.data = [flag](MoveData& m) {
            for (MoveFrame& f : m.find(PL02_SET_HYPER, PL02_HY_STRIKE)->frames)
                if (f.flag == 2) f.flag = flag;
        };
        std::vector<s16> vital;
        c.each = [&](PlayerWork*, const MoveRecorder&) { vital.push_back(pl_work[1].vital); };
        testing::internal::CaptureStderr();
        const MoveRecorder r = run_move_case(0x02, c);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(contacts(r, vital, 2), 1) << "the first arm's contact alone";
        EXPECT_GE(r.first_act(ACT_STAND, 10), 0) << "the move still ends";
        size_t n = 0;
        for (size_t at = log.find("strike_atck indexed by"); at != std::string::npos;
             at = log.find("strike_atck indexed by", at + 1))
            n++;
        EXPECT_EQ(n, 1u) << log;
    }
}

namespace {
// The whirlwind's pad (with a level), the opponent at dx.
MoveCase hurricane_case(const char* what, f32 dx)
{
    return {.what = what,
            .pad = motion({D, DF, F}, LP | HP, 250),
            .frames = 240,
            .setup = both(gauge(1), at_distance(dx))};
}
} // namespace

// The whirlwind arms 60, then every sixth frame 80, or 59 when the hits left are a multiple
// of 4, and 65 on the nineteenth, registered for that frame before it ends; it grows by 0.04
// from 0.1 to exactly 1.0 ahead of the fighter at (120, 120); its part follows it in the list
// and ends with it; the fighter's body push is off while it holds the pose.
TEST(Pl02Hurricane, NineteenReHitsInOrder)
{
    MoveCase c = hurricane_case("whirlwind", 400.0f);
    std::vector<u8> arms;
    u8 left = 0;
    std::vector<f32> scale;
    bool part_after = true, pushed = false;
    int master_end = -1, part_end = -1, fade = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const int k = static_cast<int>(r.recs().size()) - 1;
        Work* m = live(ID_WHIRL, 0);
        Work* part = live(ID_WHIRL, 1);
        if (m && (arms.empty() || m->param2 != left)) {
            arms.push_back(m->atck_no);
            left = m->param2;
        }
        if (m && m->routine_no[0] == 2) fade++;
        if (m) scale.push_back(m->scale[0]);
        if (m && part) part_after = part_after && m->next.get() == part;
        if (m && m->routine_no[0] >= 3 && master_end < 0) master_end = k;
        if (part && part->routine_no[0] >= 2 && part_end < 0) part_end = k;
        if (p->routine_no[2] == 3 && !p->push_off) pushed = true;
    };
    const MoveRecorder r = run_move_case(0x02, c);
    const std::vector<u8> want = {60, 80, 80, 59, 80, 80, 80, 59, 80, 80,
                                  80, 59, 80, 80, 80, 59, 80, 80, 80, 65};
    EXPECT_EQ(arms, want);
    EXPECT_EQ(fade, 0) << "it ends through its last hit, not the fade";
    ASSERT_GT(master_end, 0);
    EXPECT_EQ(part_end, master_end + 1) << "the part ends a frame after";
    EXPECT_TRUE(part_after);
    EXPECT_FALSE(pushed);
    ASSERT_GT(scale.size(), 30u);
    EXPECT_FLOAT_EQ(scale[0], 0.1f);
    EXPECT_NEAR(scale[1], 0.14f, 1e-5);
    f32 top = 0.0f;
    for (f32 v : scale) top = std::max(top, v);
    EXPECT_GT(top, 1.0f) << "briefly past 1.0";
    EXPECT_LT(top, 1.05f);
    EXPECT_FLOAT_EQ(scale[30], 1.0f);
    const int made = first(r, [](const MoveRec& m) { return m.count(ID_WHIRL, 1) == 2; });
    ASSERT_GT(made, 0);
    const std::vector<const MoveObj*> w = objs_of(r.recs()[made], ID_WHIRL);
    EXPECT_FLOAT_EQ(w[0]->pos[0], r.recs()[made].pos[0] + 120.0f);
    EXPECT_FLOAT_EQ(w[0]->pos[1], r.recs()[made].pos[1] + 120.0f);
    EXPECT_EQ(r.recs()[made].local[LOCAL_WHIRL_ON], 1);
    EXPECT_EQ(r.recs()[master_end].local[LOCAL_WHIRL_ON], 1) << "its end step comes next frame";
    EXPECT_EQ(r.recs()[master_end + 1].local[LOCAL_WHIRL_ON], 0);
    EXPECT_GE(r.first_act(ACT_STAND, made), 0);
}

// The push-back of a re-hit: with the opponent beyond the whirlwind, but not with the opponent
// between it and the fighter; a whirlwind whose fighter leaves the hyper ends at once without
// fading.
TEST(Pl02Hurricane, PushBitAndAnEndAtOnce)
{
    for (f32 dx : {200.0f, 60.0f}) {
        SCOPED_TRACE(dx);
        MoveCase c = hurricane_case("push", dx);
        int first_rehit = -1;
        u16 react = 0xFFFF;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            Work* m = live(ID_WHIRL, 0);
            if (m && m->param2 == 18 && first_rehit < 0) {
                first_rehit = 1;
                react = hit_w(m)->atck_flag;
            }
        };
        run_move_case(0x02, c);
        EXPECT_EQ(first_rehit, 1);
        EXPECT_EQ(react, dx > 120.0f ? 0x0010 : 0) << "pushed only from beyond it";
    }

    MoveCase c = hurricane_case("leaves", 400.0f);
    int age = 0, ended = -1, fading = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        Work* m = live(ID_WHIRL, 0);
        if (m && m->routine_no[0] == 2) fading++;
        if (m && m->routine_no[0] == 1 && ++age == 10) pl_act_set(p, ACT_STAND);
        if (m && m->routine_no[0] == 3 && ended < 0) ended = static_cast<int>(r.recs().size()) - 1;
    };
    const MoveRecorder r = run_move_case(0x02, c);
    ASSERT_GT(ended, 0);
    EXPECT_EQ(fading, 0);
    EXPECT_EQ(r.recs()[ended].local[LOCAL_WHIRL_ON], 1) << "its end step comes next frame";
    EXPECT_EQ(r.recs()[ended + 1].local[LOCAL_WHIRL_ON], 0);
    EXPECT_EQ(r.recs()[ended + 3].count(ID_WHIRL, 1), 0) << "master and part gone";
}

// A hyper whose flash makes nothing (no record left for its effect) ends at once, its level
// paid before the start found no record.
TEST(Pl02Hurricane, ARefusedStartEndsTheHyperPaid)
{
    MoveCase c = hurricane_case("full pool", 400.0f);
    c.setup = both(c.setup, [](PlayerWork*) {
        while (work_get2(nullptr, 13, 1)) {
        }
    });
    const MoveRecorder r = run_move_case(0x02, c);
    const int k = r.first_act(ACT_HYPER);
    ASSERT_GE(k, 0);
    const int out = first(
        r, [](const MoveRec& m) { return m.act != ACT_HYPER; }, k);
    ASSERT_GT(out, k);
    EXPECT_LT(out, k + 10) << "at its flash";
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
    for (const MoveRec& m : r.recs()) EXPECT_EQ(m.count(ID_WHIRL), 0);
}

namespace {
// The air grab: both fighters in the air at y 200 without gravity, the opponent dx in front
// (far off on the floor when dx is 0); the command with a level.
MoveCase crossfire_case(const char* what, f32 dx)
{
    MoveCase c{.what = what, .pad = motion({D, DF, F}, LK | HK, 300), .frames = 300};
    c.setup = [dx](PlayerWork* p) {
        gauge(1)(p);
        airborne(200.0f, 0.0f)(p);
        p->pos[0] = 0.0f;
        PlayerWork* o = &pl_work[1];
        if (dx == 0.0f) {
            o->pos[0] = 600.0f;
            return;
        }
        pl_act_set(o, ACT_JUMP_AIR);
        o->posture = 2;
        o->pos[1] = 200.0f;
        o->spd[1] = o->acc[1] = 0.0f;
        o->pos[0] = dx;
    };
    return c;
}
} // namespace

// The grab: a clean hit in the dash holds the opponent at the fighter's height 100.0 ahead
// while the hold animation arms the attack numbers of its frames (byte 11); then the finish:
// the air somersault's kick with its kick wave (attack 78), and the landing.
TEST(Pl02Crossfire, GrabCarryAndFinish)
{
    MoveCase c = crossfire_case("grab", 150.0f);
    std::vector<f32> gap, height;
    std::vector<u8> armed;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        gap.push_back(pl_work[1].pos[0] - p->pos[0]);
        height.push_back(pl_work[1].pos[1] - p->pos[1]);
        if (p->routine_no[2] == 3 && (armed.empty() || armed.back() != p->atck_no))
            armed.push_back(p->atck_no);
    };
    const MoveRecorder r = run_move_case(0x02, c);
    const int hold = first(r, [](const MoveRec& m) { return m.rb[2] == 3; });
    ASSERT_GT(hold, 0);
    const MoveRec& h = r.recs()[hold];
    EXPECT_EQ(h.anim_no, PL02_HY_CF_HOLD);
    EXPECT_EQ(h.local[1], pl_work[1].kind) << "the opponent's character";
    EXPECT_EQ(h.local[3], 1) << "its slot";
    EXPECT_NEAR(h.spd[0], 20.0f * 0.0625f, 1e-5);
    EXPECT_FLOAT_EQ(height[hold], 0.0f);
    // Placed 100.0 ahead each frame the carrier moves; the blows it takes push it on a little
    // in its own part of the frame.
    for (int k = hold + 1; k < hold + 30 && r.recs()[k].rb[2] == 3; k++) {
        EXPECT_GE(gap[k], 100.0f) << k;
        EXPECT_LT(gap[k], 120.0f) << k;
    }
    EXPECT_EQ(armed, (std::vector<u8>{PL02_ATCK_CF, 73, 74, 75}));
    const int kick = first(
        r, [](const MoveRec& m) { return m.rb[2] >= 8; }, hold);
    ASSERT_GT(kick, hold);
    EXPECT_EQ(r.recs()[kick].atck_no, PL02_ATCK_CF_KICK);
    const int wave = first(
        r, [](const MoveRec& m) { return m.made(ID_WAVE, 1) > 0; }, kick);
    ASSERT_GT(wave, kick);
    EXPECT_EQ(r.recs()[wave].rb[2], 9) << "released in the kick's flight";
    for (const MoveObj& o : r.recs()[wave].objs) {
        if (o.obj_id == ID_WAVE) {
            EXPECT_EQ(o.atck_no, PL02_ATCK_CF_KICK);
        }
    }
    const int land = first_anim(r, PL02_SET_SPEC, PL02_SPC_SMR_LAND, kick);
    ASSERT_GT(land, kick);
    EXPECT_GE(r.first_act(ACT_STAND, land), 0);
}

// A guarded dash bounces back (4.1666665 backward, 15.0 up) and lands; one that touches
// nothing for 16 frames falls with half its speed and lands.
TEST(Pl02Crossfire, GuardedBouncesMissedFalls)
{
    MoveCase c = crossfire_case("guarded", 150.0f);
    c.each = [](PlayerWork* p, const MoveRecorder&) {
        if (p->routine_no[2] == 2 && p->hit_flag & 0x80) p->hit_flag |= 0x01; /* guarded */
    };
    MoveRecorder r = run_move_case(0x02, c);
    const int bounce = first(r, [](const MoveRec& m) { return m.rb[2] == 5; });
    ASSERT_GT(bounce, 0);
    EXPECT_EQ(r.recs()[bounce].anim_no, PL02_CMD_BOUNCE);
    EXPECT_FLOAT_EQ(r.recs()[bounce].spd[0], -4.1666665f);
    EXPECT_FLOAT_EQ(r.recs()[bounce].spd[1], 15.0f);
    EXPECT_EQ(first(r, [](const MoveRec& m) { return m.rb[2] == 3; }), -1) << "never held";
    const int land = first_anim(r, PL02_SET_CMD, PL02_CMD_BOUNCE_LAND, bounce);
    ASSERT_GT(land, bounce);
    EXPECT_FLOAT_EQ(r.recs()[land].pos[1], 0.0f);
    EXPECT_GE(r.first_act(ACT_STAND, land), 0);

    r = run_move_case(0x02, crossfire_case("missed", 0.0f));
    int dashed = 0;
    for (size_t k = 1; k < r.recs().size(); k++)
        dashed += r.recs()[k - 1].rb[2] == 2 && r.recs()[k].pos[0] != r.recs()[k - 1].pos[0];
    EXPECT_EQ(dashed, 16) << "16 dash frames (the freeze of the flash not counted)";
    const int fall = first(r, [](const MoveRec& m) { return m.rb[2] == 3; });
    ASSERT_GT(fall, 0);
    EXPECT_EQ(r.recs()[fall].anim_set, PL02_SET_JUMP);
    EXPECT_EQ(r.recs()[fall].anim_no, PL02_JUMP_FALL);
    EXPECT_FLOAT_EQ(r.recs()[fall].spd[0], 10.0f);
    EXPECT_FLOAT_EQ(r.recs()[fall].spd[1], -2.1428571f);
    const int down = first_anim(r, PL02_SET_JUMP, PL02_JUMP_LAND, fall);
    ASSERT_GT(down, fall);
    EXPECT_FLOAT_EQ(r.recs()[down].pos[1], 0.0f);
    EXPECT_GE(r.first_act(ACT_STAND, down), 0);
}

// Carried past a screen edge the fighter is set beyond that same edge, where the wall limit
// holds it: never across the screen. (The harness runs no camera: the edges are set from the
// eye here.)
TEST(Pl02Crossfire, CarriedNearEachEdge)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        MoveCase c = crossfire_case("edge", 150.0f);
        int moved = -1;
        std::vector<f32> eyes;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            eyes.push_back(scr_work.eye[0]);
            scr_work.left = scr_work.eye[0] - 320.0f;
            scr_work.right = scr_work.eye[0] + 320.0f;
            if (p->routine_no[2] == 3 && moved < 0) {
                moved = static_cast<int>(r.recs().size());
                p->pos[0] = right ? scr_work.right + 40.0f : scr_work.left - 40.0f;
            }
        };
        const MoveRecorder r = run_move_case(0x02, c);
        ASSERT_GT(moved, 0);
        ASSERT_EQ(r.recs()[moved].rb[2], 3) << "still carrying";
        const f32 x = r.recs()[moved].pos[0], eye = eyes[moved - 1];
        if (right)
            EXPECT_GT(x, eye + 240.0f) << "held on the right";
        else
            EXPECT_LT(x, eye - 240.0f) << "held on the left";
    }
}

// Another member coming in during the carry ends it in a jump's fall: of another character,
// and of the same character too (the record, not only the character, is the grabbed one's).
TEST(Pl02Crossfire, AMemberComingInEndsTheCarry)
{
    for (u8 chr : {u8(0x01), u8(0x04)}) {
        SCOPED_TRACE(int(chr));
        FightOpts o;
        o.chars[3] = chr; // side 1's second member; side 1's point plays 0x01
        MoveCase c = crossfire_case("tag", 150.0f);
        int swapped = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (p->routine_no[2] == 3 && swapped < 0) {
                swapped = static_cast<int>(r.recs().size());
                pl_work[1].team_pos = 1;
                pl_work[3].team_pos = 0;
                team_w_set();
            }
        };
        const MoveRecorder r = run_move_case(0x02, c, o);
        ASSERT_GT(swapped, 0);
        EXPECT_EQ(r.recs()[swapped].act, ACT_JUMP_AIR) << "the carry let go";
        EXPECT_FLOAT_EQ(r.recs()[swapped].spd[0], 0.0f);
    }
}

// The kick wave flies through what it hits; it stops where it is when struck, or at its
// fighter's floor height, and passes there, hitting nothing, until its animation has run out.
TEST(Pl02Wave, ContactDoesNotStopIt)
{
    MoveCase c{.what = "wave", .cpu_sp = SP_SMR, .cpu_strength = 0, .cpu_kind = 1, .frames = 80};
    c.setup = [](PlayerWork* p) {
        p->pos[0] = -200.0f;
        pl_work[1].pos[0] = -10.0f;
    };
    bool hit = false, flew_on = false;
    f32 at = 0.0f;
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        Work* w = live(ID_WAVE);
        if (!w) return;
        if (hit && w->routine_no[0] == 1 && w->pos[0] > at) flew_on = true;
        if (w->hit_flag && !hit) {
            hit = true;
            at = w->pos[0];
        }
    };
    run_move_case(0x02, c);
    EXPECT_TRUE(hit) << "it hit the opponent";
    EXPECT_TRUE(flew_on) << "and flew on";
    EXPECT_LT(pl_work[1].vital, VITAL_MAX);

    for (int how = 0; how < 2; how++) {
        SCOPED_TRACE(how ? "floor" : "struck");
        MoveCase s{.what = "stop", .cpu_sp = SP_SMR, .cpu_kind = 1, .frames = 80};
        s.setup = [](PlayerWork*) { pl_work[1].strike_safe = 255; };
        int stop = -1, freed = -1;
        f32 x = 0.0f;
        bool still = true;
        s.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int k = static_cast<int>(r.recs().size()) - 1;
            Work* w = live(ID_WAVE);
            if (w && stop < 0 && w->routine_no[0] == 1 && r.last().count(ID_WAVE) && k > 0 &&
                !r.last().made(ID_WAVE)) {
                stop = k;
                x = w->pos[0];
                if (how)
                    p->floor_y = w->pos[1] + 1.0f;
                else
                    w->struck = 1;
                return;
            }
            if (w && stop >= 0) still = still && w->pos[0] == x;
            if (!w && stop >= 0 && freed < 0) freed = k;
            if (w && stop >= 0 && how) p->floor_y = w->pos[1] + 1.0f;
        };
        run_move_case(0x02, s);
        ASSERT_GT(stop, 0);
        EXPECT_TRUE(still) << "it stays where it stopped";
        EXPECT_GT(freed, stop + 4) << "its animation runs out first";
    }
}

// An after-image made while the fighter's frame carries a marker its animation lacks ends on
// its first frame, never shown.
TEST(Pl02AfterImage, AMarkerItsAnimationLacksEndsItHidden)
{
    ASSERT_TRUE(fh_start(own_fight()));
    PlayerWork* p = &pl_work[0];
    p->frame.hold[1] = 0x77;
    Work* w = shl02_02_set(p);
    ASSERT_NE(w, nullptr);
    w->routine(w);
    EXPECT_EQ(w->disp_on, 0);
    EXPECT_EQ(w->routine_no[0], 2) << "ended at once";
    p->frame.hold[1] = 0x10;
    Work* v = shl02_02_set(p);
    v->routine(v);
    EXPECT_EQ(v->disp_on, 1) << "a marker it has";
    EXPECT_EQ((u8)v->frame.hold[1], 0x10);
    EXPECT_FLOAT_EQ(v->pos[0], p->pos[0] + (p->facing ? 53.333332f : -53.333332f));
    EXPECT_FLOAT_EQ(v->scale[0], p->scale[0] + 0.03f);
}

} // namespace home
