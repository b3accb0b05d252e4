// Character 0x06's objects and poses outside its move file's cases: the sparkle layer over
// the spot its fighter's frame names (hidden at 0 and past the table, drawn on odd frames,
// one per member), the effects of the entrance's eye, a held beam's cut flash and the
// tag-in kick's flash (made on the kick's landing signal, which another character's kick
// leaves alone), and the knock-out pose that fires the beam only on odd frames while the
// system's beam-pose byte is 0.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00_dat.h"
#include "game/chars/g00/pl06.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

namespace home {
namespace {
using namespace pl06;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

void start_06()
{
    FightOpts o;
    o.chars[0] = 0x06;
    ASSERT_TRUE(fh_start(o));
}
int count(u8 list, WorkFn* routine, const Work* owner, u8 param)
{
    int n = 0;
    for (const Work* wk = work_top[list]; wk; wk = wk->next)
        n += wk->routine.get() == routine && wk->owner.get() == owner && wk->param == param;
    return n;
}
Work* layer_of(const Work* owner)
{
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pls06_00_main && wk->owner.get() == owner && wk->param == 0)
            return wk;
    return nullptr;
}
Work* effect_of(const Work* owner, u8 kind)
{
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pls06_01_main && wk->owner.get() == owner && wk->param == kind)
            return wk;
    return nullptr;
}
} // namespace

// The layer's frame by the owner's overlay number, its shown state and frame parity.
TEST(Pl06Sparkle, ShownByOverlayNumberOnOddFrames)
{
    start_06();
    PlayerWork* p = &pl_work[0];
    Work* wk = layer_of(p);
    ASSERT_NE(wk, nullptr) << "made at the round's set-up";
    struct Want {
        u8 n;
        u8 owner_shown;
        u32 frame;
        u8 shown;
        f32 dx, dy; // design units from the owner, forward and up (when shown)
    } const rows[] = {
        {0, 1, 1, 0, 0, 0},    {1, 1, 1, 1, 8, 100}, {1, 1, 2, 0, 0, 0},   {3, 1, 3, 1, 29, 99},
        {28, 1, 5, 1, 8, 101}, {29, 1, 5, 0, 0, 0},  {255, 1, 5, 0, 0, 0}, {1, 0, 5, 0, 0, 0},
    };
    for (const Want& w : rows) {
        p->frame.hold[1] = static_cast<s8>(w.n);
        p->disp_on = w.owner_shown;
        Sys->frame_cnt = w.frame;
        wk->routine(wk);
        SCOPED_TRACE(testing::Message() << "overlay " << int(w.n) << " frame " << w.frame);
        EXPECT_EQ(wk->disp_on, w.shown);
        if (!w.shown) continue;
        const f32 fwd = p->face ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(wk->pos[0], p->pos[0] + fwd * w.dx * PL_X_UNIT);
        EXPECT_FLOAT_EQ(wk->pos[1], p->pos[1] + w.dy * PL_Y_UNIT);
    }
}

// A shown layer leaves a copy where it stands every fourth frame; the copy plays once and
// ends. A member set up again keeps its one layer.
TEST(Pl06Sparkle, CopiesEveryFourthFrameAndOneLayerPerMember)
{
    start_06();
    PlayerWork* p = &pl_work[0];
    Work* wk = layer_of(p);
    ASSERT_NE(wk, nullptr);
    for (Work* c = work_top[3]; c;) { // copies of the frames already run
        Work* next = c->next;
        if (c->routine.get() == pls06_00_main && c->param == 1) chr_obj_end(c);
        c = next;
    }
    p->disp_on = 1;
    int made = 0;
    for (int f = 0; f < 8; f++) {
        p->frame.hold[1] = 5;
        const int before = count(3, pls06_00_main, p, 1);
        wk->routine(wk);
        made += count(3, pls06_00_main, p, 1) > before;
    }
    EXPECT_EQ(made, 2) << "every fourth frame";
    for (const Work* c = work_top[3]; c; c = c->next)
        if (c->routine.get() == pls06_00_main && c->param == 1) {
            EXPECT_FLOAT_EQ(c->pos[1], p->pos[1] + 102 * PL_Y_UNIT) << "where the layer stood";
            EXPECT_EQ(c->parent.get(), wk);
        }
    p->frame.hold[1] = 0;
    fh_frames(120);
    EXPECT_EQ(count(3, pls06_00_main, p, 1), 0) << "each copy plays once";

    EXPECT_EQ(pls06_00_set(p, 0), nullptr);
    EXPECT_EQ(count(3, pls06_00_main, p, 0), 1);
}

// The tag-in kick of 0x06 makes its flash (effect kind 7) on its landing's signal, once, and
// its landing raises dust; another character's kick, its landing signalled alike, makes
// nothing on the signal and consumes it all the same.
TEST(Pl06Effects, TheTagInKickFlashesOnItsLandingsSignal)
{
    struct Want {
        const char* what;
        u8 chr;
        u32 set, no; // the kick's landing
        int made;    // records taken on the signal
    } const rows[] = {
        {"character 0x06", 0x06, PL06_SET_CMD, PL06_CMD_T_KICK_LAND, 1},
        {"character 0x00", 0x00, PL00_SET_CMD, PL00_CMD_T_KICK_LAND, 0},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[0] = w.chr;
        o.data = [w](u8 ch, PlDatOpts& d) {
            if (ch != w.chr) return;
            MoveData m = move_data_of(ch);
            m.find(w.set, w.no)->frames = {MoveFrame{.time = 6}, MoveFrame{.time = 6, .flag = 1}};
            move_data_apply(m, &d);
        };
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        p->routine_no[2] = 0;
        pl_tbl_call(p, PLT_T_KICK);
        p->pos[1] = p->floor_y + 40.0f;
        s16 before = work_rest_cnt;
        for (int k = 0; k < 40 && p->routine_no[2] == 1; k++) {
            before = work_rest_cnt;
            pl_tbl_call(p, PLT_T_KICK);
        }
        ASSERT_EQ(p->routine_no[2], 2) << "landed";
        ASSERT_EQ(p->anim_no, w.no);
        if (w.chr == 0x06) {
            EXPECT_LT(work_rest_cnt, before) << "the landing's dust";
        }
        int signals = 0, k = 0;
        for (; k < 40 && p->anim_set == w.set && p->anim_no == w.no; k++) {
            const bool signal = p->frame.flag != 0;
            before = work_rest_cnt;
            pl_tbl_call(p, PLT_T_KICK);
            EXPECT_EQ(before - work_rest_cnt, signal ? w.made : 0) << k;
            if (!signal) continue;
            signals++;
            EXPECT_EQ(p->frame.flag, 0) << "consumed";
            const Work* f = effect_of(p, 7);
            EXPECT_EQ(f != nullptr, w.made == 1);
            if (f) {
                EXPECT_EQ(f->obj_id, 0x0601);
                EXPECT_EQ(f->list_no, 3);
            }
        }
        EXPECT_EQ(signals, 1);
        EXPECT_LT(k, 40) << "the kick ends with its landing";
    }
}

// The entrance's eye (kind 3) stays where it was made, 18 design units toward its facing and
// 99 up from the fighter; the tag-in flash (kind 7) follows the fighter 97 units above it,
// and only while the fighter plays the animation it had when the flash was made. Each plays
// its effect animation once (three frames of 2 in the toolkit's data: 6 runs).
TEST(Pl06Effects, TheEyeStaysTheTagInFlashFollows)
{
    struct Want {
        const char* what;
        u8 kind;
        s16 facing;
        f32 fwd, up; // design units from the fighter where it is made
        bool follows;
        int change_at; // the run on which the fighter's animation changes (0 never)
        int lives;     // runs of its routine up to the one that ends it
    } const rows[] = {
        {"eye facing -x", 3, 0, 18, 99, false, 0, 6},
        {"eye facing +x", 3, 1, 18, 99, false, 0, 6},
        {"eye, the fighter's animation changing", 3, 0, 18, 99, false, 2, 6},
        {"tag-in flash facing -x", 7, 0, 0, 97, true, 0, 6},
        {"tag-in flash facing +x", 7, 1, 0, 97, true, 0, 6},
        {"tag-in flash, the fighter's animation changing", 7, 0, 0, 97, true, 3, 3},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        start_06();
        PlayerWork* p = &pl_work[0];
        p->face = p->facing = w.facing;
        pl_char_set(p, PL06_SET_CMD, PL06_CMD_T_KICK_LAND);
        Work* wk = pls06_01_set(p, w.kind);
        ASSERT_NE(wk, nullptr);
        const f32 fwd = w.facing ? 1.0f : -1.0f;
        const f32 x0 = p->pos[0] + fwd * w.fwd * PL_X_UNIT, y0 = p->pos[1] + w.up * PL_Y_UNIT;
        wk->routine(wk); // its init and first move
        EXPECT_EQ(wk->sort_key, -1);
        EXPECT_EQ(wk->anim_set, PL06_SET_EFFECT);
        EXPECT_EQ(wk->anim_no, PL06_EF_EYE);
        int runs = 1;
        f32 x = x0, y = y0;
        while (wk->routine_no[0] == 1 && runs < 50) {
            EXPECT_EQ(wk->disp_on, 1) << runs;
            EXPECT_NEAR(wk->pos[0], x, 1e-3) << runs;
            EXPECT_NEAR(wk->pos[1], y, 1e-3) << runs;
            p->pos[0] += 10.0f; // the fighter moves on
            p->pos[1] += 5.0f;
            if (w.follows) x += 10.0f, y += 5.0f;
            runs++;
            if (runs == w.change_at) pl_char_set(p, PL06_SET_CMD, PL06_CMD_T_KICK);
            wk->routine(wk);
        }
        EXPECT_EQ(runs, w.lives);
        EXPECT_EQ(wk->disp_on, 0);
    }
}

// A held beam made in a throw animation makes its cut flash: turned by the beam's direction
// (0x4000 up, 0x1F00 a sixteenth or two off, 0 level, 0xE100, 0xC000 down), facing the other
// way, in front of the beam's other effects, at the point the beam was cut (32 design units
// back in the kick throw, whatever its escape bits), and gone with its beam. A normal beam in
// a throw and a held beam outside one make none.
TEST(Pl06Effects, TheCutFlashTurnsWithTheBeamAndStandsAtItsCut)
{
    struct Want {
        const char* what;
        u8 kind; // the beam's
        u32 set, no;
        u8 dir, attr;
        bool made;
        s32 rot;
        f32 back; // design units back from the cut point
    } const rows[] = {
        {"beam throw, up", 1, PL06_SET_GRAB, PL06_TH_BEAM_UP, 0, 0x43, true, 0x4000, 0},
        {"beam throw, 2", 1, PL06_SET_GRAB, PL06_TH_BEAM_FWD, 2, 0x43, true, 0x1F00, 0},
        {"beam throw, 4", 1, PL06_SET_GRAB, PL06_TH_BEAM_FWD, 4, 0x43, true, 0, 0},
        {"beam throw, 6", 1, PL06_SET_GRAB, PL06_TH_BEAM_FWD, 6, 0x43, true, 0xE100, 0},
        {"beam throw, down", 1, PL06_SET_GRAB, PL06_TH_BEAM_FWD, 8, 0x43, true, 0xC000, 0},
        {"beam throw, 13", 1, PL06_SET_GRAB, PL06_TH_BEAM_FWD, 13, 0x43, true, 0x1F00, 0},
        {"kick throw", 1, PL06_SET_GRAB, PL06_TH_K, 12, 5, true, 0, 32},
        {"kick throw, escape bits set", 1, PL06_SET_GRAB, PL06_TH_K, 12, 0xC5, true, 0, 32},
        {"a normal beam in a throw", 0, PL06_SET_GRAB, PL06_TH_K, 12, 5, false, 0, 0},
        {"a held beam in the win pose", 1, PL06_SET_WIN, 0, 0, 0, false, 0, 0},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        start_06();
        PlayerWork* p = &pl_work[0];
        pl_char_set(p, w.set, w.no);
        Local* l = local(p);
        l->beam_dir = w.dir;
        l->beam_width = 64;
        l->beam_segs = 4;
        l->beam_on = BEAM_ON;
        p->throw_attr = w.attr;
        Work* h = shl06_01_set(p, w.kind, 2, 0);
        ASSERT_NE(h, nullptr);
        h->routine(h); // the head's init: its effects and first segment
        Work* c = effect_of(p, 6);
        if (!w.made) {
            EXPECT_EQ(c, nullptr);
            continue;
        }
        ASSERT_NE(c, nullptr);
        c->routine(c); // its init and first move
        EXPECT_EQ(c->sort_key, static_cast<s8>(136));
        EXPECT_EQ(c->facing, p->facing ^ 1);
        EXPECT_EQ(c->rot[2], w.rot);
        EXPECT_EQ(c->anim_set, PL06_SET_EFFECT);
        EXPECT_EQ(c->anim_no, PL06_EF_CUT);
        BeamHead* b = beam_head(h);
        b->cut_pt[0] = p->pos[0] + 100.0f;
        b->cut_pt[1] = p->pos[1] + 50.0f;
        c->routine(c);
        const f32 fwd = p->face ? 1.0f : -1.0f;
        EXPECT_NEAR(c->pos[0], b->cut_pt[0] - fwd * w.back * PL_X_UNIT, 1e-3);
        EXPECT_FLOAT_EQ(c->pos[1], b->cut_pt[1]);
        EXPECT_EQ(c->disp_on, 1);
        l->beam_on = 0; // the move stops its beam
        h->routine(h);
        EXPECT_NE(h->routine_no[0], 1);
        c->routine(c);
        EXPECT_NE(c->routine_no[0], 1) << "gone with its beam";
        EXPECT_EQ(c->disp_on, 0);
    }
}

const MoveObj* obj_of(const MoveRec& r, u8 list, u16 id)
{
    for (const MoveObj& o : r.objs)
        if (o.list == list && o.obj_id == id) return &o;
    return nullptr;
}

// The heavy punches fire the punch shot and the muzzle flash on their blow's flag, standing
// and crouching at their heights; the light punch fires nothing; the rising kicks fire the
// rising shot at their top.
TEST(Pl06Shot, FiredByTheHeavyPunchesAndTheRisingKicks)
{
    struct Want {
        const char* what;
        std::vector<u16> pad;
        s32 sp;
        f32 dx, dy;   // design units from the fighter when made: forward, up
        f32 fdx, fdy; // the muzzle flash's (0, 0: none)
        f32 spd_x, spd_y;
        u8 atck;
    } const rows[] = {
        {"standing heavy punch",
         {HP, 0},
         -1,
         -16,
         88,
         39,
         89,
         8 * PL_X_UNIT,
         0,
         PL06_ATCK_PUNCH_SHOT},
        {"crouching heavy punch",
         {D | HP, D},
         -1,
         -16,
         64,
         39,
         63,
         8 * PL_X_UNIT,
         0,
         PL06_ATCK_PUNCH_SHOT},
        {"rising kicks",
         {F, F, D, D, DF, DF | LP, 0},
         SP_GENE,
         0,
         80,
         0,
         0,
         0,
         8 * PL_Y_UNIT,
         PL06_ATCK_GENE_SHOT},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        MoveRecorder r = run_move_case(0x06, c);
        int made = 0;
        for (const MoveRec& m : r.recs()) {
            const MoveObj* s = obj_of(m, 1, 0x0600);
            if (!s || !s->made) continue;
            made++;
            const f32 fwd = m.face ? 1.0f : -1.0f;
            EXPECT_NEAR(s->pos[0], m.pos[0] + fwd * w.dx * PL_X_UNIT + fwd * w.spd_x, 0.01f);
            EXPECT_NEAR(s->pos[1], m.pos[1] + w.dy * PL_Y_UNIT + w.spd_y, 0.01f);
            EXPECT_FLOAT_EQ(s->spd[0], fwd * w.spd_x);
            EXPECT_FLOAT_EQ(s->spd[1], w.spd_y);
            EXPECT_EQ(s->atck_no, w.atck);
            const MoveObj* f = obj_of(m, 3, 0x0601);
            if (w.fdy == 0) {
                EXPECT_EQ(f, nullptr);
                continue;
            }
            ASSERT_NE(f, nullptr) << "the muzzle flash with it";
            EXPECT_FLOAT_EQ(f->pos[0], m.pos[0] + fwd * w.fdx * PL_X_UNIT);
            EXPECT_FLOAT_EQ(f->pos[1], m.pos[1] + w.fdy * PL_Y_UNIT);
        }
        EXPECT_EQ(made, 1);
    }
    MoveCase light{.what = "light punch", .pad = {LP, 0}, .frames = 30};
    const MoveRecorder lr = run_move_case(0x06, light);
    for (const MoveRec& m : lr.recs()) EXPECT_EQ(obj_of(m, 1, 0x0600), nullptr);
}

// The standing heavy kick kicks again for a heavy kick pressed on a frame with the action
// flag, and again from the follow-up; another button does not.
TEST(Pl06Normals, TheHeavyKicksFollowUp)
{
    // Heavy kick at frame 0, then button b at each of the frames given.
    auto pad = [](u16 b, std::vector<u32> at) {
        std::vector<u16> w(40, 0);
        w[0] = HK;
        for (u32 f : at) w[f] = b;
        return w;
    };
    const u32 len = 4 + 5 + 10; // the follow-up's frames in the toolkit's data
    struct Want {
        const char* what;
        std::vector<u16> pad;
        u32 lo, hi; // frames played in the follow-up's animation
    } const rows[] = {
        {"heavy kick alone", pad(HK, {}), 0, 0},
        {"again in the window", pad(HK, {9}), len, len},
        {"and again from the follow-up", pad(HK, {9, 20}), len + 1, 2 * len},
        {"light kick in the window", pad(LK, {9}), 0, 0},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        const MoveRecorder r = run_move_case(0x06, c);
        u32 n = 0;
        for (const MoveRec& m : r.recs()) {
            if (m.anim_set != PL06_SET_STAND_K || m.anim_no != PL06_STAND_K_FOLLOW) continue;
            n++;
            EXPECT_EQ(m.atck_no, PL06_ATCK_HK_FOLLOW);
        }
        EXPECT_GE(n, w.lo);
        EXPECT_LE(n, w.hi);
    }
}

// The launchers by button: the punch's standing, the kick's in its own posture.
TEST(Pl06Normals, TheLaunchersByButton)
{
    struct Want {
        const char* what;
        u16 button;
        u8 no, atck, posture;
    } const rows[] = {
        {"down-forward heavy punch", HP, PL06_CMD_UPPER_P, PL06_ATCK_UPPER_P, 0},
        {"down-forward heavy kick", HK, PL06_CMD_UPPER_K, PL06_ATCK_UPPER_K, 1},
    };
    std::vector<MoveCase> cases;
    for (const Want& w : rows)
        cases.push_back({.what = w.what,
                         .pad = {static_cast<u16>(DF | w.button), 0},
                         .frames = 3,
                         .at = 0,
                         .act = ACT_CMD_ATCK,
                         .check = [w](const MoveRecorder& r) {
                             for (size_t k = 0; k < 3; k++) {
                                 const MoveRec& m = r.recs()[k];
                                 EXPECT_EQ(m.anim_set, PL06_SET_CMD);
                                 EXPECT_EQ(m.anim_no, w.no);
                                 EXPECT_EQ(m.atck_no, w.atck);
                                 EXPECT_EQ(m.posture, w.posture) << k;
                             }
                         }});
    run_move_cases(0x06, cases);
}

// The dashes by their frames' flags (the toolkit's: the dash waits out its flagged take-off,
// runs to the flag of its third frame, then slows to the end of its animation; the back dash
// runs to its second frame's flag, 8 frames, then stands where it is to the end).
TEST(Pl06Dashes, SpeedsByTheFramesFlags)
{
    auto spd = [](std::initializer_list<std::pair<int, f32>> runs) {
        std::vector<f32> v;
        for (auto [n, s] : runs) v.insert(v.end(), n, s);
        return v;
    };
    struct Want {
        const char* what;
        u16 tap;
        u8 act;
        std::vector<f32> spd; // frame by frame from the dash's first
        size_t still;         // from this frame on it moves no more (0: it moves to the end)
    } const rows[] = {
        {"dash", F, ACT_DASH, spd({{2, 0.0f}, {8, 13.333333f}, {12, 1.6666666f}}), 0},
        {"back dash", B, ACT_BACK_DASH, spd({{17, -13.333333f}}), 8},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {w.tap, 0, w.tap, 0}, .frames = 60};
        const MoveRecorder r = run_move_case(0x06, c);
        const std::vector<MoveRec>& m = r.recs();
        size_t k = 0;
        while (k < m.size() && m[k].act != w.act) k++;
        ASSERT_LT(k + w.spd.size(), m.size());
        for (size_t t = 0; t < w.spd.size(); t++) {
            EXPECT_EQ(m[k + t].act, w.act) << t;
            EXPECT_NEAR(m[k + t].spd[0], w.spd[t], 1e-4) << t;
            if (w.still && t > w.still) {
                EXPECT_EQ(m[k + t].pos[0], m[k + w.still].pos[0]) << t;
            }
        }
        EXPECT_EQ(m[k + w.spd.size()].act, ACT_STAND) << "back to neutral at the end";
    }
}

// The shot ends on its time (60 frames, the rising one 120), on contact, struck, out of
// view and at the floor.
TEST(Pl06Shot, EndsOnTimeContactStruckViewAndFloor)
{
    enum How { TIME, CONTACT, STRUCK, AWAY, FLOOR };
    struct Want {
        u8 kind;
        How how;
        int lives; // frames it runs its move before it ends
    } const rows[] = {
        {0, TIME, 61}, {2, TIME, 121}, {1, CONTACT, 3}, {3, STRUCK, 3}, {0, AWAY, 3}, {0, FLOOR, 3},
    };
    for (const Want& w : rows) {
        start_06();
        SCOPED_TRACE(testing::Message() << "kind " << int(w.kind) << " how " << w.how);
        PlayerWork* p = &pl_work[0];
        Work* wk = shl06_00_set(p, w.kind);
        ASSERT_NE(wk, nullptr);
        wk->routine(wk); // its init and first move
        const f32 x = wk->pos[0], y = wk->pos[1] + 400.0f;
        int ran = 1;
        while (wk->routine_no[0] == 1 && ran < 200) {
            wk->pos[0] = x, wk->pos[1] = y; // high above the fight, in view
            if (ran == 2) {
                if (w.how == CONTACT) wk->hit_flag = 1;
                if (w.how == STRUCK) wk->struck = 1;
                if (w.how == AWAY) wk->pos[0] = x + 10000.0f;
                if (w.how == FLOOR) wk->pos[1] = -200.0f;
            }
            wk->routine(wk);
            ran++;
        }
        EXPECT_EQ(ran, w.lives);
        EXPECT_EQ(wk->disp_on, 0);
    }
}

// The knock-out pose: the beam pose (0) on odd frames with the beam-pose byte 0, the other
// (1) else; the other results by param, a param past the table pose 0.
TEST(Pl06Win, PoseByFrameParityTheByteAndParam)
{
    start_06();
    PlayerWork* p = &pl_work[0];
    struct Want {
        u8 param;
        u32 frame;
        u8 beam_pose;
        u8 no;
    } const rows[] = {
        {0, 1, 0, 0}, {0, 2, 0, 1}, {0, 3, 1, 1}, {1, 1, 0, 2},
        {2, 1, 0, 5}, {3, 1, 0, 2}, {4, 1, 0, 3}, {5, 1, 0, 0},
    };
    for (const Want& w : rows) {
        p->routine_no[2] = 0;
        p->param = w.param;
        Sys->frame_cnt = w.frame;
        Sys->beam_pose = w.beam_pose;
        testing::internal::CaptureStderr();
        pl_tbl_call(p, PLT_WIN);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(p->anim_set, PL06_SET_WIN);
        EXPECT_EQ(p->anim_no, w.no) << int(w.param) << " " << w.frame << " " << int(w.beam_pose);
    }
    Sys->beam_pose = 0;
}
} // namespace home
