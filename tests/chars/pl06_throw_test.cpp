// Character 0x06's throws on the toolkit's move data: the checks by button, lever, posture
// and height, the half circle with and without a victim in reach, the beam throw's aims and
// its victim pushed to a screen edge, the neck grab's steps by flag, the kick throw's
// release, driven by the pad or by the throw's handler slots; and the entrance (its light,
// its fades, its end without cues), the knock-out poses' beam and prop, and the assists'
// strength.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

namespace home {
namespace {
using namespace pl06;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, HK = IN_HK;

bool start06(std::function<void(MoveData&)> change = nullptr)
{
    FightOpts o;
    o.chars[0] = 0x06;
    if (change)
        o.data = [change](u8 ch, PlDatOpts& d) {
            if (ch != 0x06) return;
            MoveData m = move_data_of(0x06);
            change(m);
            move_data_apply(m, &d);
        };
    return fh_start(o);
}
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
void both_airborne(PlayerWork* p, f32 h)
{
    for (PlayerWork* w : {p, &pl_work[1]}) {
        pl_act_set(w, ACT_JUMP_AIR);
        w->posture = 2;
        w->pos[1] = w->floor_y + h;
        w->spd[1] = w->acc[1] = 0.0f;
        w->air_atck = 0x11;
    }
    pl_char_set(p, 1, 9);
    close_by(p);
}
struct Throw {
    PlayerWork* p;
    PlayerWork* v;
};
// A throw of kind set up through its handler slot, the victim held.
Throw throw_start(u8 kind)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    close_by(p);
    pl_act_set(p, ACT_CATCH);
    pl_act_set(v, ACT_CAUGHT);
    p->catch_partner = v;
    v->catch_partner = p;
    p->throw_attr = kind;
    p->routine_no[2] = p->routine_no[3] = 0;
    pl_tbl_call_pair(p, PLT_CATCH_SET, v);
    return {p, v};
}
u8 released(const PlayerWork* v)
{
    return v->throw_kind;
}
} // namespace

// The checks: heavy buttons with a horizontal lever close by (the punch throw, the kick
// throw; crouching, the heavy kick's throw), in the air the heavy punch above 64 design units;
// light buttons, no lever, far away or too low start the attack instead. The half circle
// throws a victim in reach with the beam throw; with none, the chain goes on to the next
// command.
TEST(Pl06Throws, ByButtonLeverPostureAndHeight)
{
    auto attr = [](u8 want) {
        return [want](const MoveRecorder& r) { EXPECT_EQ(r.recs()[0].throw_attr, want); };
    };
    run_move_cases(
        0x06,
        {
            {.what = "forward heavy punch: the punch throw",
             .pad = {F | HP, 0},
             .act = ACT_CATCH,
             .setup = close_by,
             .check = attr(2)},
            {.what = "back heavy kick: the kick throw",
             .pad = {B | HK, 0},
             .act = ACT_CATCH,
             .setup = close_by,
             .check = attr(5)},
            {.what = "crouching, down-back heavy kick: the crouching throw",
             .pad = {D, D, D, D, DB | HK, 0},
             .at = 4,
             .act = ACT_CATCH,
             .setup = close_by,
             .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[4].throw_attr, 1); }},
            {.what = "crouching heavy punch: the attack",
             .pad = {D, D, D, D, DB | HP, 0},
             .at = 4,
             .act = ACT_NML_ATCK,
             .setup = close_by},
            {.what = "a light button", .pad = {F | LP, 0}, .act = ACT_NML_ATCK, .setup = close_by},
            {.what = "no lever", .pad = {HP, 0}, .act = ACT_NML_ATCK, .setup = close_by},
            {.what = "far", .pad = {F | HP, 0}, .act = ACT_NML_ATCK},
            {.what = "in the air above 64 units: the air throw",
             .pad = {F | HP, 0},
             .act = ACT_CATCH,
             .setup = [](PlayerWork* p) { both_airborne(p, 200.0f); },
             .check = attr(0x84)},
            {.what = "in the air below: the jump punch",
             .pad = {F | HP, 0},
             .act = ACT_NML_ATCK,
             .setup = [](PlayerWork* p) { both_airborne(p, 120.0f); }},
            {.what = "the half circle close by: the beam throw",
             .pad = {F, F, DF, DF, D, D, DB, DB, B, static_cast<u16>(B | LP), 0},
             .at = 9,
             .act = ACT_CATCH,
             .setup = close_by,
             .check = [](const MoveRecorder& r) { EXPECT_EQ(r.recs()[9].throw_attr, 0x43); }},
        });
    // Far away the half circle throws nothing and the checks after it run in the same frame.
    MoveCase far{.what = "the half circle far away",
                 .pad = {F, F, DF, DF, D, D, DB, DB, B, static_cast<u16>(B | LP), 0},
                 .frames = 11};
    const MoveRecorder r = run_move_case(0x06, far);
    EXPECT_EQ(r.first_act(ACT_CATCH), -1);
    EXPECT_NE(r.recs()[9].act, ACT_STAND) << "the next check started its move";
}

// The beam throw aims on its grip's flag 2: a CPU and a lever without a side straight up,
// forward up-forward (beam direction 14, angle 28), back the same after turning round; the
// beam then fires with the victim held above, pushed along it each frame until it meets a
// screen edge, and let go after 31 frames with attack 163 at the angle, mirrored when the
// thrower faces +x.
TEST(Pl06Throws, TheBeamThrowsAimsAndPush)
{
    struct Want {
        const char* what;
        bool cpu;
        u16 lever;
        u8 no, beam_dir, angle;
        bool turns;
    } const rows[] = {
        {"CPU", true, F, PL06_TH_BEAM_UP, 0, 0, false},
        {"no lever", false, 0, PL06_TH_BEAM_UP, 0, 0, false},
        {"up only", false, C_U, PL06_TH_BEAM_UP, 0, 0, false},
        {"forward", false, F, PL06_TH_BEAM_FWD, 14, 28, false},
        {"back", false, B, PL06_TH_BEAM_FWD, 14, 28, true},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start06());
        Throw t = throw_start(0x43);
        t.p->cpu = w.cpu;
        const u8 face = t.p->face;
        int n = 0;
        for (; n < 100 && t.p->routine_no[2] == 0; n++) {
            t.p->sw_mnow = w.lever;
            pl_tbl_call(t.p, PLT_CATCH);
        }
        ASSERT_EQ(t.p->routine_no[2], 1) << "it fired";
        EXPECT_EQ(t.p->anim_set, PL06_SET_GRAB);
        EXPECT_EQ(t.p->anim_no, w.no);
        EXPECT_EQ(local(t.p)->beam_dir, w.beam_dir);
        EXPECT_EQ(t.p->dir, w.angle);
        EXPECT_EQ(t.p->face != face, w.turns);
        EXPECT_EQ(local(t.p)->beam_on, BEAM_ON);
        EXPECT_EQ(local(t.p)->beam_width, 64);
        ASSERT_NE(chr_obj_find(1, shl06_01_main, t.p), nullptr) << "the held beam";
        const f32 fwd = t.p->face ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(t.v->pos[0], t.p->pos[0] + (w.angle ? fwd * 160.0f : 0.0f));
        EXPECT_FLOAT_EQ(t.v->pos[1], t.p->pos[1] + 205.71428f);
        // pushed three frames, then held at the edge
        for (int k = 0; k < 5; k++) {
            const f32 x = t.v->pos[0], y = t.v->pos[1];
            t.v->wall_hit = k >= 3;
            pl_tbl_call(t.p, PLT_CATCH);
            const bool pushed = k < 3;
            EXPECT_NEAR(t.v->pos[0] - x, pushed && w.angle ? fwd * 10.0f : 0.0f, 1e-3) << k;
            EXPECT_NEAR(t.v->pos[1] - y,
                        !pushed   ? 0.0f
                        : w.angle ? 12.857142f
                                  : 19.285713f,
                        1e-3)
                << k;
        }
        EXPECT_EQ(released(t.v), 0);
        for (n = 5; n < 40 && t.p->act == ACT_CATCH; n++) pl_tbl_call(t.p, PLT_CATCH);
        EXPECT_EQ(n, 31) << "let go on the 31st frame";
        EXPECT_EQ(released(t.v), 1);
        EXPECT_EQ(t.v->atck_no, PL06_ATCK_TH_BEAM);
        EXPECT_EQ(hit_w(t.v)->dm_wk.get(), static_cast<Work*>(t.p));
        EXPECT_EQ(t.p->dir, t.p->face ? (-w.angle & 0x1F) : w.angle);
        EXPECT_EQ(local(t.p)->beam_on, 0);
    }
}

// The neck grab's jump moves by its frames' flags (forward and up design units), once a
// flag; a flag whose pair would lie past the table (22) moves nothing. A grab whose frames
// never give flag 24 lands at the end of its animation.
TEST(Pl06Throws, TheNeckGrabsStepsByFlag)
{
    struct Want {
        u8 flag;
        f32 fwd, up;
    } const rows[] = {{4, 32, 0}, {8, 48, 48}, {12, -64, 32}, {22, 0, 0}};
    for (const Want& w : rows) {
        SCOPED_TRACE(int(w.flag));
        ASSERT_TRUE(start06([&](MoveData& m) {
            m.anim(PL06_SET_GRAB, PL06_TH_NECK,
                   {MoveFrame{.time = 4, .flag = w.flag}, MoveFrame{}});
        }));
        Throw t = throw_start(0xC0);
        const f32 x = t.p->pos[0], y = t.p->pos[1];
        pl_tbl_call(t.p, PLT_CATCH); // its init and the jump's first frame
        const f32 fwd = t.p->face ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(t.p->pos[0] - x, fwd * w.fwd * PL_X_UNIT);
        EXPECT_FLOAT_EQ(t.p->pos[1] - y, w.up * PL_Y_UNIT);
        EXPECT_EQ(t.p->frame.flag, 0) << "consumed";
        int n = 0;
        for (; n < 40 && t.p->routine_no[2] == 1; n++) pl_tbl_call(t.p, PLT_CATCH);
        EXPECT_EQ(t.p->routine_no[2], 2) << "landed at the animation's end";
        EXPECT_FLOAT_EQ(t.p->pos[1], t.p->floor_y);
    }
    // The toolkit's grab: flags 4, 8, 12, then 24 lands it, then the release.
    ASSERT_TRUE(start06());
    Throw t = throw_start(0xC0);
    for (int n = 0; n < 100 && t.p->act == ACT_CATCH; n++) pl_tbl_call(t.p, PLT_CATCH);
    EXPECT_EQ(released(t.v), 2);
    EXPECT_EQ(t.v->atck_no, PL06_ATCK_TH_NECK);
    EXPECT_EQ(t.v->facing, (t.p->facing ^ 1) & 1);
}

// The kick throw holds its beam forward, then lets go on its end's first frame without flag 2
// and again on each later such frame.
TEST(Pl06Throws, TheKickThrowLetsGoOffFlagTwo)
{
    ASSERT_TRUE(start06());
    Throw t = throw_start(5);
    int n = 0;
    for (; n < 100 && t.p->anim_no != PL06_TH_K_END; n++) {
        pl_tbl_call(t.p, PLT_CATCH);
        if (t.p->routine_no[2] == 1) {
            EXPECT_EQ(local(t.p)->beam_on, BEAM_ON);
            EXPECT_EQ(local(t.p)->beam_dir, 12);
        }
    }
    ASSERT_EQ(t.p->anim_no, PL06_TH_K_END);
    EXPECT_EQ(released(t.v), 0);
    pl_tbl_call(t.p, PLT_CATCH); // its first frame: flag 2
    EXPECT_EQ(released(t.v), 0);
    EXPECT_EQ(local(t.p)->beam_on, BEAM_ON);
    for (int k = 0; k < 3; k++) pl_tbl_call(t.p, PLT_CATCH); // to the second frame
    EXPECT_EQ(released(t.v), 1);
    EXPECT_EQ(t.v->atck_no, PL06_ATCK_TH_K);
    EXPECT_EQ(local(t.p)->beam_on, 0);
    const u8 once = t.p->routine_no[3];
    t.v->throw_kind = 0;
    pl_tbl_call(t.p, PLT_CATCH);
    EXPECT_EQ(released(t.v), 1) << "released again";
    EXPECT_EQ(t.p->routine_no[3], once + 1);
}

// The beam head stands at the sweep's spot (225 forward, 23.57 up) only while the sweep
// runs. The fighter keeps the sweep's number after it, and a beam made later stands where its
// own move puts it: the beam throw's aimed up 144 design units above, the kick throw's 70
// ahead and 93 up, the knock-out pose's 136 above.
TEST(Pl06Throws, ABeamAfterASweepStandsWhereItsOwnMovePutsIt)
{
    enum Then { BEAM_THROW, KICK_THROW, WIN_POSE };
    struct Want {
        const char* what;
        Then then;
        f32 fwd, up; // design units from the fighter
    } const rows[] = {
        {"the beam throw", BEAM_THROW, 0, 144},
        {"the kick throw", KICK_THROW, 70, 93},
        {"the knock-out pose", WIN_POSE, 0, 136},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start06());
        PlayerWork* p = &pl_work[0];
        cpu_request(0, SP_SWEEP, 0, 0, false);
        int swept = 0;
        for (int n = 0; n < 300 && (swept == 0 || p->act == ACT_SPECIAL); n++) {
            fh_frame();
            const Work* h = chr_obj_find(1, shl06_01_main, p);
            if (!h || h->routine_no[0] != 1 || p->act != ACT_SPECIAL) continue;
            swept++;
            EXPECT_NEAR(h->pos[0], p->pos[0] + (p->face ? 225.0f : -225.0f), 1e-3) << swept;
            EXPECT_NEAR(h->pos[1], p->pos[1] + 23.571428f, 1e-3) << swept;
        }
        ASSERT_GT(swept, 0) << "the sweep fired";
        ASSERT_NE(p->act, ACT_SPECIAL) << "and ended";
        ASSERT_EQ(p->sp_no, SP_SWEEP) << "its number stays";
        ASSERT_EQ(chr_obj_find(1, shl06_01_main, p), nullptr);

        if (w.then == WIN_POSE) {
            p->routine_no[2] = 0;
            p->param = 0;
            Sys->frame_cnt = 1;
            Sys->beam_pose = 0;
            vs_sys_work.state = VS_WIN;
            for (int n = 0; n < 40 && !chr_obj_find(1, shl06_01_main, p); n++)
                pl_tbl_call(p, PLT_WIN);
        } else {
            Throw t = throw_start(w.then == BEAM_THROW ? 0x43 : 5);
            t.p->cpu = true; // the beam throw aims straight up
            for (int n = 0; n < 100 && !chr_obj_find(1, shl06_01_main, p); n++)
                pl_tbl_call(p, PLT_CATCH);
        }
        Work* h = chr_obj_find(1, shl06_01_main, p);
        ASSERT_NE(h, nullptr) << "the beam";
        h->routine(h); // its init and first place
        ASSERT_EQ(h->routine_no[0], 1);
        const f32 fwd = p->face ? 1.0f : -1.0f;
        EXPECT_NEAR(h->pos[0], p->pos[0] + fwd * w.fwd * PL_X_UNIT, 1e-3);
        EXPECT_NEAR(h->pos[1], p->pos[1] + w.up * PL_Y_UNIT, 1e-3);
    }
}

// The entrance: its light, the fades between the cues of frame byte 0, the second pose,
// then the fight; data without the cues still ends it at its animations' ends.
TEST(Pl06Entrance, FadesAndEndsWithOrWithoutCues)
{
    int took[2] = {};
    for (const bool cues : {true, false}) {
        SCOPED_TRACE(cues ? "cues" : "no cues");
        ASSERT_TRUE(start06([&](MoveData& m) {
            if (!cues)
                for (MoveFrame& f : m.find(PL06_SET_APPEAR, 0)->frames) f.step = 0;
        }));
        PlayerWork* p = &pl_work[0];
        p->routine_no[1] = p->routine_no[2] = 0;
        int n = 0;
        for (; n < 200 && p->routine_no[1] == 0; n++) {
            pl_tbl_call(p, PLT_APPEAR);
            if (p->routine_no[2] == 2) {
                EXPECT_LE(local(p)->flash_on, 8) << "eight fade steps at most";
            }
        }
        EXPECT_EQ(p->routine_no[1], 1) << "the fight can start";
        EXPECT_EQ(p->anim_no, 1) << "after the second pose";
        EXPECT_NE(chr_obj_find(3, pls06_01_main, p), nullptr) << "the light";
        took[cues ? 0 : 1] = n;
    }
    EXPECT_LT(took[0], took[1]) << "the cues end the waits early";
    EXPECT_LT(took[1], 60);
}

// The knock-out pose 0 fires a held beam straight up on its flag; pose 1 makes its prop.
TEST(Pl06Win, TheKnockOutPosesBeamAndProp)
{
    for (const u32 frame : {1u, 2u}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(start06());
        PlayerWork* p = &pl_work[0];
        p->routine_no[2] = 0;
        p->param = 0;
        Sys->frame_cnt = frame;
        Sys->beam_pose = 0;
        vs_sys_work.state = VS_WIN; // the pose plays on
        for (int n = 0; n < 20; n++) pl_tbl_call(p, PLT_WIN);
        const Work* beam = chr_obj_find(1, shl06_01_main, p);
        if (frame & 1) {
            ASSERT_NE(beam, nullptr);
            EXPECT_EQ(beam->param, 1) << "held";
            EXPECT_EQ(local(p)->beam_dir, 0);
            EXPECT_EQ(local(p)->beam_width, 64);
            EXPECT_EQ(local(p)->beam_segs, 4);
            EXPECT_EQ(local(p)->beam_on, BEAM_ON);
        } else {
            EXPECT_EQ(beam, nullptr);
            const Work* prop = chr_obj_find(3, pls06_01_main, p);
            ASSERT_NE(prop, nullptr);
            EXPECT_EQ(prop->param, 4);
        }
    }
}

// The assist and the variable counter take their move and strength by assist_type.
TEST(Pl06Team, AssistsStrengthByType)
{
    ASSERT_TRUE(start06());
    PlayerWork* p = &pl_work[0];
    struct Want {
        u8 type, sp, sw_lv;
    } const rows[] = {{0, SP_BLAST, 0}, {1, SP_GENE, 1}, {2, SP_CYCLONE, 1}, {3, 99, 7}};
    for (const Want& w : rows)
        for (s32 slot : {PLT_SP_ASSIST, PLT_SP_ZERO}) {
            p->assist_type = w.type;
            p->sp_no = 99;
            p->sw_lv = 7;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, w.sp) << int(w.type);
            EXPECT_EQ(p->sw_lv, w.sw_lv) << int(w.type);
            EXPECT_EQ(p->act, ACT_SPECIAL);
        }
}
} // namespace home
