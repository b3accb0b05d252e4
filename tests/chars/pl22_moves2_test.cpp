// Character 0x22's ordinary moves on the toolkit's move data: the waits that end without the
// signal the data may not give, the normals' second hits and the forward heavy kick, the
// launchers, the team slots and the delayed hypers in each mode, the numbers without a move,
// the win poses and their props and figures, the throws' holds, and the long beam's segments,
// flashes and layer and the rush's glow, by case tables.
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl22_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl22_cases;

// The move data with every action flag and frame parameter of the animations of sets cleared.
std::function<void(MoveData&)> no_signals(std::vector<u32> sets)
{
    return [sets](MoveData& m) {
        for (MoveAnim& a : m.anims)
            for (u32 s : sets)
                if (a.set == s)
                    for (MoveFrame& f : a.frames) f.flag = f.trigger = 0;
    };
}
// The pad's raw presses of the coming frame, as the pad code keeps them (the harness writes only
// the raw word).
void raw_presses(PlayerWork* p, const std::vector<u16>& pad, const MoveRecorder& rec)
{
    const size_t k = rec.recs().size();
    const auto at = [&](size_t i) {
        return pad.empty() ? u16(0) : pad[std::min(i, pad.size() - 1)];
    };
    p->sw_trg = static_cast<u16>(at(k) & ~at(k - 1));
}
std::vector<Work*> objs_of(const PlayerWork* p, u16 id, int param)
{
    std::vector<Work*> v;
    for (int l = 1; l <= 4; l++)
        for (Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id &&
                wk->param == param)
                v.push_back(wk);
    return v;
}
} // namespace

// The dashes and throws that wait for their frames' flags end, with the data's flags and with
// none: the animation's end stands for a flag that never comes.
TEST(Pl22Ordinary, TheWaitsForASignalEndWithoutIt)
{
    struct Row {
        const char* what;
        bool dark;
        u8 act; // the engine's action started, or the throw's buttons (ACT_CATCH)
        u16 button;
        u32 set;
    } rows[] = {
        {"dash", false, ACT_DASH, 0, PL22_SET_DASH},
        {"dark dash", true, ACT_DASH, 0, PL22_SET_DASH},
        {"back dash", false, ACT_BACK_DASH, 0, PL22_SET_DASH},
        {"dark back dash", true, ACT_BACK_DASH, 0, PL22_SET_DASH},
        {"punch throw", false, ACT_CATCH, HP, PL22_SET_THROW},
        {"kick throw", false, ACT_CATCH, HK, PL22_SET_THROW},
    };
    for (const Row& w : rows)
        for (bool flags : {true, false}) {
            SCOPED_TRACE(std::string(w.what) + (flags ? ", the data's flags" : ", no flags"));
            MoveCase c{.what = w.what, .frames = 300};
            if (!flags) c.data = no_signals({w.set});
            if (w.act == ACT_CATCH) c.pad = {F, u16(F | w.button), 0};
            c.setup = [&](PlayerWork* p) {
                dark_set(p, w.dark);
                if (w.act == ACT_CATCH) {
                    close_by(p);
                    return;
                }
                far_off(p);
                pl_act_set(p, w.act);
            };
            const MoveRecorder r = run_move_case(0x22, c);
            const int k = r.first_act(w.act);
            ASSERT_GE(k, 0);
            const int back = r.first_act(ACT_STAND, k);
            EXPECT_GE(back, 0) << "standing again";
            EXPECT_LT(back, 250);
            if (w.act == ACT_CATCH) EXPECT_LT(pl_work[1].vital, 144) << "the victim thrown";
        }
}

// The ground normals arm again where a frame names an attack; the forward heavy kick chains
// into nothing and gains the gauge of class 1; the launchers by button.
TEST(Pl22Ordinary, TheNormalsAndTheLaunchers)
{
    {
        MoveCase c{.what = "light kick", .pad = {LK, 0}, .frames = 30, .setup = far_off};
        u16 armed0 = 0;
        c.setup = [&](PlayerWork* p) {
            far_off(p);
            armed0 = vs_sys_work.atck_cnt[0];
        };
        const MoveRecorder r = run_move_case(0x22, c);
        ASSERT_GE(r.first_act(ACT_NML_ATCK), 0);
        EXPECT_EQ(vs_sys_work.atck_cnt[0] - armed0, 2) << "armed at the start and again";
    }
    {
        MoveCase c{.what = "forward heavy kick", .pad = {F, u16(F | HK), F}, .frames = 4};
        const u8* chain = reinterpret_cast<const u8*>(1);
        u8 gain = 0xFF;
        c.setup = far_off;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act != ACT_NML_ATCK || gain != 0xFF) return;
            chain = p->chain_tbl.get();
            gain = p->gain_class;
        };
        const MoveRecorder r = run_move_case(0x22, c);
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_set, PL22_SET_STAND_K);
        EXPECT_EQ(r.recs()[k].anim_no, PL22_FWD_HK);
        EXPECT_EQ(r.recs()[k].atck_no, PL22_ATCK_FWD_HK);
        EXPECT_EQ(chain, nullptr);
        EXPECT_EQ(gain, 1);
    }
    struct Up {
        u16 button;
        u8 no, atck, posture;
    };
    for (const Up& u : {Up{HP, PL22_CMD_UPPER_P, PL22_ATCK_UPPER_P, 1},
                        Up{HK, PL22_CMD_UPPER_K, PL22_ATCK_UPPER_K, 0}}) {
        SCOPED_TRACE(int(u.button));
        MoveCase c{.what = "launcher", .pad = {DF, u16(DF | u.button), 0}, .frames = 4};
        c.setup = far_off;
        const MoveRecorder r = run_move_case(0x22, c);
        const int k = r.first_act(ACT_CMD_ATCK);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_set, PL22_SET_CMD);
        EXPECT_EQ(r.recs()[k].anim_no, u.no);
        EXPECT_EQ(r.recs()[k].atck_no, u.atck);
        EXPECT_EQ(r.recs()[k].posture, u.posture);
    }
}

// The team slots take their move by assist type and mode; the combined hyper and a delayed
// hyper start heavy, the team hyper keeps its strength; an assist type past 2 keeps the move
// and strength it has. The numbers without a move stand at once.
TEST(Pl22Ordinary, TheTeamSlotsTheDelayedHypersAndTheSpares)
{
    struct Team {
        s32 slot;
        bool dark;
        u8 type;
        u8 sp, sw_lv;
    } rows[] = {
        {PLT_SP_UNISON, false, 0, SP_HARU, 0},    {PLT_SP_UNISON, false, 1, SP_SHINKUU, 0},
        {PLT_SP_UNISON, true, 1, SP_DSHINKUU, 0}, {PLT_SP_UNISON, true, 2, SP_MIDARE, 0},
        {PLT_SP_GATTAI, false, 1, SP_SHINKUU, 1}, {PLT_SP_GATTAI, true, 1, SP_DSHINKUU, 1},
        {PLT_SP_ASSIST, false, 0, SP_SHOUOU, 1},  {PLT_SP_ASSIST, true, 1, SP_HADOU, 1},
        {PLT_SP_ZERO, false, 2, SP_SHUNPU, 1},    {PLT_SP_ASSIST, false, 3, 0xEE, 0},
        {PLT_SP_UNISON, false, 3, 0xEE, 0},
    };
    for (const Team& w : rows) {
        SCOPED_TRACE(::testing::Message()
                     << w.slot << " type " << int(w.type) << " dark " << w.dark);
        FightOpts o;
        o.chars[0] = 0x22;
        o.draw = false;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        dark_set(p, w.dark);
        p->assist_type = w.type;
        p->sp_no = 0xEE;
        p->sw_lv = p->strength = 0;
        pl_tbl_call(p, w.slot);
        EXPECT_EQ(p->sp_no, w.sp);
        EXPECT_EQ(p->sw_lv, w.sw_lv);
        const bool hyper = w.slot == PLT_SP_UNISON || w.slot == PLT_SP_GATTAI;
        EXPECT_EQ(p->act, hyper ? ACT_HYPER : ACT_SPECIAL);
    }
    // The delayed hypers by a CPU partner's request, a light one: heavy, by mode.
    struct Delay {
        bool dark;
        u8 req, gauge;
        s32 sp; // -1 none
    } delays[] = {
        {false, SP_MIDARE, 1, SP_MIDARE},
        {false, SP_SHINKUU, 1, SP_SHINKUU},
        {true, SP_DSHINKUU, 1, SP_DSHINKUU},
        {true, SP_SHINKUU, 1, -1},
        {false, SP_HARU, 1, SP_HARU},
        {true, SP_SHUNGOKU, 3, SP_SHUNGOKU},
        {false, SP_SHUNGOKU, 3, -1},
        {true, SP_SHUNGOKU, 2, -1},
        {false, SP_DARK, 3, -1},
    };
    for (const Delay& w : delays) {
        SCOPED_TRACE(::testing::Message() << "delayed " << int(w.req) << " dark " << w.dark);
        FightOpts o;
        o.chars[0] = o.chars[2] = 0x22;
        o.draw = false;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        dark_set(q, w.dark);
        q->cpu = 1;
        q->req_flag = 1;
        q->req_move = static_cast<s8>(w.req);
        q->req_strength = 0;
        q->sw_lv = 0;
        q->sp_no_keep = 0xEE;
        PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK);
        EXPECT_EQ(r != nullptr, w.sp >= 0);
        if (w.sp < 0) continue;
        EXPECT_EQ(q->sp_no_keep, w.sp);
        EXPECT_EQ(q->sw_lv, 1) << "heavy";
    }
    for (u8 sp : {3, 4, 9, 10, 15}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "spare", .frames = 1};
        c.setup = [sp](PlayerWork* p) { start(p, sp, 0, 0); };
        EXPECT_EQ(run_move_case(0x22, c).last().act, ACT_STAND);
    }
}

// The knock-out win's pose by the buttons held while the long poses are allowed, pose 3
// otherwise; the other win kinds by their table. A pose of 0-4 lets its prop go on its flag,
// thrown at the opponent after up, a direction, down, a direction.
TEST(Pl22Win, ThePosesByTheButtonsAndTheProp)
{
    struct Row {
        const char* what;
        u8 kind;
        bool flag;
        std::vector<u16> pad;
        s32 pose; // routine byte 3 (a knock-out's), -1 not read
        u8 no;    // the animation started, 0xFF none
        s32 prop; // the prop's variant, -1 none
    };
    const std::vector<Row> rows = {
        {"light punch", 0, true, {LP}, 0, 0, pl22::SH_PROP},
        {"heavy punch", 0, true, {HP}, 1, 1, pl22::SH_PROP},
        {"both punches", 0, true, {LP | HP}, 2, 2, pl22::SH_PROP},
        {"light kick over heavy punch", 0, true, {HP | LK}, 3, 3, pl22::SH_PROP},
        {"heavy kick", 0, true, {HK}, 4, 4, pl22::SH_PROP},
        {"no long poses", 0, false, {HK}, 3, 3, pl22::SH_PROP},
        {"won on time", 2, true, {}, -1, 4, -1},
        {"a draw", 4, true, {}, -1, 5, -1},
        {"the input: up, a direction, down, a direction",
         0,
         true,
         {HP, u16(HP | U), U, u16(HP | D), D, 0},
         1,
         1,
         pl22::SH_THROWN},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) { raw_presses(p, w.pad, rec); };
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.ctrl = 0x02; /* the round over, won by side 0 */
            vs_sys_work.state = VS_WIN;
            vs_sys_work.winner = 0;
            vs_sys_work.members[0] = 1;
            p->win_wait = 100;
            vs_sys_work.win_flag = w.flag ? 1 : 0;
            p->param = w.kind;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        const MoveRecorder r = run_move_case(0x22, c);
        const MoveRec& m = r.recs()[0];
        if (w.pose >= 0) EXPECT_EQ(m.rb[3], w.pose);
        EXPECT_EQ(m.anim_set, PL22_SET_WIN);
        EXPECT_EQ(m.anim_no, w.no);
        EXPECT_EQ(made(r, pl22::OBJ_SHOT, pl22::SH_PROP), w.prop == pl22::SH_PROP ? 1 : 0);
        EXPECT_EQ(made(r, pl22::OBJ_SHOT, pl22::SH_THROWN), w.prop == pl22::SH_THROWN ? 1 : 0);
    }
}

// Win poses 5 and 6 (both kicks held) hold the win-hold count at 255 every frame; pose 5 (an
// even frame count) starts no animation until its figure, walking in, is within 160; pose 6
// (odd) plays its own and goes on when its figure, running in, is within 426.66666.
TEST(Pl22Win, PosesFiveAndSixWaitForTheirFigures)
{
    for (u32 odd : {0u, 1u}) {
        SCOPED_TRACE(odd ? "pose 6" : "pose 5");
        int held = 0, frames = 0;
        s32 started_at = -1;
        f32 dist = 0.0f;
        MoveCase c{.what = "pose", .pad = {u16(LK | HK)}, .frames = 120};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.ctrl = 0x02; /* the round over, won by side 0 */
            vs_sys_work.state = VS_WIN;
            vs_sys_work.winner = 0;
            vs_sys_work.members[0] = 1;
            p->win_wait = 100;
            vs_sys_work.win_flag = 1;
            p->param = 0;
            if ((Sys->frame_cnt + 1) % 2 != odd) Sys->frame_cnt++; /* the first frame adds 1 */
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            frames++;
            if (frames > 1 && p->win_wait == 255) held++;
            const u8 want = odd ? PL22_WIN_POSE6_END : 3;
            if (started_at < 0 && rec.last().anim_set == PL22_SET_WIN &&
                rec.last().anim_no == want) {
                started_at = frames;
                const auto f =
                    objs_of(p, pl22::OBJ_EFFECT, odd ? pl22::EF_RUNNER : pl22::EF_WALKER);
                if (!f.empty()) dist = std::abs(f[0]->pos[0] - p->pos[0]);
            }
        };
        const MoveRecorder r = run_move_case(0x22, c);
        EXPECT_EQ(r.recs()[0].rb[3], odd ? 6 : 5);
        EXPECT_EQ(held, frames - 1);
        ASSERT_GT(started_at, 1);
        if (odd)
            EXPECT_LE(dist, 426.66666f + 53.333332f + 11.666666f);
        else
            EXPECT_LE(dist, 160.0f);
    }
}

// The punch throw holds its victim raised by its grip for the characters that hang from one
// (0x1C, 0x1D, 0x3A), else on its floor.
TEST(Pl22Throws, ThePunchThrowsHoldHeightsAndNudges)
{
    struct Row {
        u8 victim;
        f32 up;
    } rows[] = {{0x01, 0.0f}, {0x1C, 49.285713f}, {0x1D, 57.85714f}, {0x3A, 128.57143f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.victim));
        FightOpts o;
        o.chars[1] = w.victim;
        f32 y = -1.0f;
        MoveCase c{.what = "throw", .pad = {F, u16(F | HP), 0}, .frames = 40, .setup = close_by};
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_CATCH && y < 0.0f) y = pl_work[1].pos[1] - p->floor_y;
        };
        run_move_case(0x22, c, o);
        EXPECT_FLOAT_EQ(y, w.up);
    }
}

// The long beam: an unseen head 195 ahead of the fighter and 113.57143 up, twelve segments
// 53.333332 apart that grow one every two frames and hit first with attack 85; its pair of
// flashes lives while the fighter names its layers (overlay numbers 5 and 8), its layer shows
// only once a number is named and starts again when it changes.
TEST(Pl22Beam, TheLongBeamItsFlashesAndItsLayer)
{
    MoveCase c{.what = "beam", .pad = motion({D, DF, F}, LP | HP), .frames = 200};
    c.setup = [](PlayerWork* p) {
        mode(true, 1)(p);
        untouchable(p);
    };
    int most = 0, layer_before = 0, restarts = 0;
    bool head_ok = false, flashes_seen = false, flashes_gone_at_end = false;
    u8 last_layer = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const auto head = objs_of(p, pl22::OBJ_BEAM, 0);
        int shown = 0;
        for (Work* s : objs_of(p, pl22::OBJ_BEAM, 1)) shown += s->disp_on;
        most = std::max(most, shown);
        if (!head.empty() && !head_ok)
            head_ok = head[0]->disp_on == 0 && std::abs(head[0]->pos[0] - p->pos[0]) == 195.0f &&
                      head[0]->pos[1] - p->pos[1] == 113.57143f;
        const auto fl = objs_of(p, pl22::OBJ_EFFECT, pl22::EF_FLASH);
        if (fl.size() == 2) flashes_seen = true;
        if (rec.last().anim_no == PL22_HY_DSHINKUU_END && fl.empty()) flashes_gone_at_end = true;
        for (Work* l : objs_of(p, pl22::OBJ_EFFECT, pl22::EF_LAYER)) {
            if (p->frame.hold[1] == 0 && last_layer == 0 && l->disp_on) layer_before++;
            const u8 n = static_cast<u8>(l->timer);
            if (n && n != last_layer) restarts++;
            last_layer = n;
        }
    };
    const MoveRecorder r = run_move_case(0x22, c);
    EXPECT_EQ(most, 12);
    EXPECT_TRUE(head_ok);
    EXPECT_TRUE(flashes_seen);
    EXPECT_TRUE(flashes_gone_at_end);
    EXPECT_EQ(layer_before, 0) << "nothing shown before a layer is named";
    EXPECT_GE(restarts, 2) << "layers 8 then 5";
}
} // namespace home
