// Character 0x38 on the toolkit's move data: its commands from the pad and the CPU under the
// shot gate, the idle hooks, the entrance's script and its ends, the shots (the corridor's
// five segments, child ids, warriors and chain by the pool, the chain's poses, the marks, a
// strike whose parent is gone, a rider whose piece never flags), the throws (the random
// pick, the sparks, a toss whose victim is taken away, the kick throw's mash window) and the
// storm's rush, launch and walk, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl38.h"
#include "game/chars/g32/pl38_hold.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl38;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL38_SET_SPEC, H = PL38_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
PlayerWork* me()
{
    return &pl_work[0];
}
PlayerWork* foe()
{
    return &pl_work[1];
}
void far_off(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
}
void idle(Work*) {}
// Takes records until free are left to work_get.
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
// The live objects of the fighter with that routine on list, in list order.
std::vector<Work*> objs(u8 list, WorkFn* routine, const Work* owner = &pl_work[0])
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == owner) v.push_back(wk);
    return v;
}
// The harness plays the entrances out without running the objects; this one waits for its
// script's pieces, so the fight runs until it is over.
void entrance_done()
{
    for (int k = 0; k < 300 && me()->routine_no[0] == 0; k++) fh_frame();
}
bool start38()
{
    FightOpts o;
    o.chars[0] = 0x38;
    if (!fh_start(o)) return false;
    entrance_done();
    return true;
}
} // namespace

// Each special and hyper from its motion and from the CPU; a live gated shot (its gate still
// counting down) refuses the hypers and the strikes and lets the chain go on, not the others.
TEST(Pl38Commands, EachFromItsCommandUnderTheShotGate)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 kind, gauge, gate;
        s32 act; // -1: no special nor hyper
        u8 sp, set, no;
        s32 strike = -1; // the strike kind
    };
    const std::vector<Row> rows = {
        {"sword", motion({D, DF, F}, LP | HP), -1, 0, 1, 0, ACT_HYPER, SP_SWORD, H, PL38_HY_SWORD},
        {"sword under the gate: the fire", motion({D, DF, F}, LP | HP), -1, 0, 1, 2, ACT_SPECIAL,
         SP_FIRE, S, PL38_SP_FIRE + 2},
        {"storm", motion({D, DF, F}, LK | HK), -1, 0, 1, 0, ACT_HYPER, SP_STORM, H, PL38_HY_STORM},
        {"storm under the gate: a strike refused too", motion({D, DF, F}, LK | HK), -1, 0, 1, 1, -1,
         0, 0, 0},
        {"fire", motion({D, DF, F}, LP), -1, 0, 0, 2, ACT_SPECIAL, SP_FIRE, S, PL38_SP_FIRE},
        {"corridor under the gate", motion({D, DB, B}, HP), -1, 0, 0, 2, ACT_SPECIAL, SP_CORRIDOR,
         H, PL38_HY_CORRIDOR + 2},
        {"kick under the gate", motion({D, DB, B}, HK), -1, 0, 0, 2, ACT_SPECIAL, SP_KICK, S,
         PL38_SP_KICK + 2},
        {"strike light", motion({D, DF, F}, LK), -1, 0, 0, 0, ACT_SPECIAL, SP_STRIKE, S,
         PL38_SP_STRIKE, 0},
        {"strike heavy", motion({D, DF, F}, HK), -1, 0, 0, 0, ACT_SPECIAL, SP_STRIKE, S,
         PL38_SP_STRIKE + 2, 1},
        {"strike punch and kick", motion({D, DF, F}, HP | LK), -1, 0, 0, 0, ACT_SPECIAL, SP_STRIKE,
         S, PL38_SP_STRIKE + 4, 2},
        {"strike refused two frames after the shot", motion({D, DF, F}, LK), -1, 0, 0, 2, -1, 0, 0,
         0},
        {"CPU sword", {}, SP_SWORD, 0, 1, 0, ACT_HYPER, SP_SWORD, H, PL38_HY_SWORD},
        {"CPU storm", {}, SP_STORM, 0, 1, 0, ACT_HYPER, SP_STORM, H, PL38_HY_STORM},
        {"CPU corridor", {}, SP_CORRIDOR, 0, 0, 0, ACT_SPECIAL, SP_CORRIDOR, H, PL38_HY_CORRIDOR},
        {"CPU kick strike: the kick kind",
         {},
         SP_STRIKE,
         1,
         0,
         0,
         ACT_SPECIAL,
         SP_STRIKE,
         S,
         PL38_SP_STRIKE + 2,
         1},
        {"CPU punch strike: never the third",
         {},
         SP_STRIKE,
         0,
         0,
         0,
         ACT_SPECIAL,
         SP_STRIKE,
         S,
         PL38_SP_STRIKE,
         0},
        {"CPU kick", {}, SP_KICK, 0, 0, 0, ACT_SPECIAL, SP_KICK, S, PL38_SP_KICK},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 30};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.kind;
        }
        c.setup = [&w](PlayerWork* p) {
            entrance_done();
            vs_sys_work.gauge_lv[0] = w.gauge;
            far_off(p);
        };
        // The gate as a shot gone one frame (2) or two (1) ago leaves it, held until the
        // command's frame.
        if (w.gate)
            c.each = [&w](PlayerWork* p, const MoveRecorder& r) {
                if (r.first_act(ACT_SPECIAL) < 0 && r.first_act(ACT_HYPER) < 0)
                    local(p)->shot_live = static_cast<u8>(w.gate + 1);
            };
        const MoveRecorder r = run_move_case(0x38, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.strike >= 0) {
            EXPECT_EQ(reinterpret_cast<const Local*>(m.local)->strike_kind, w.strike);
        }
    }
}

// The delayed hypers ignore the gate and start heavy whatever the buttons.
TEST(Pl38Commands, TheDelayCheckLooksPastTheGate)
{
    struct Row {
        std::string what;
        std::vector<u16> words;
        u8 gauge, gate;
        s32 sp; // -1: none
    } rows[] = {
        {"sword, light buttons", motion({D, DF, F}, LP | HP), 1, 2, SP_SWORD},
        {"storm with a shot alive", motion({D, DF, F}, LK | HK), 1, 2, SP_STORM},
        {"no gauge", motion({D, DF, F}, LK | HK), 0, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start38());
        PlayerWork* q = me();
        vs_sys_work.gauge_lv[0] = w.gauge;
        local(q)->shot_live = w.gate;
        q->sp_no_keep = 0xEE;
        q->sw_lv = 0;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.words) {
            const u16 raw = q->face ? word
                                    : static_cast<u16>((word & ~0x0C00) | ((word & F) ? B : 0) |
                                                       ((word & B) ? F : 0));
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = raw;
            q->sw_mnow = word;
            q->sw_new = static_cast<u16>(raw & ~q->sw_old);
            q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        if (w.sp < 0) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        EXPECT_EQ(got, q);
        EXPECT_EQ(q->sp_no_keep, w.sp);
        EXPECT_EQ(q->sw_lv, 1);
    }
}

// The hooks: a stand ending on flag 1-3 goes on with that row, another flag changes nothing;
// a walk's end by its direction (a negative one as 0); the stand's start by its frame's flag.
TEST(Pl38Idles, TheHooksPickTheirRows)
{
    struct Row {
        const char* what;
        void (*hook)(PlayerWork*);
        u8 flag;
        s8 dir;
        u8 lo, hi; // the numbers it may pick; 0 0: the animation left as it was
    } rows[] = {
        {"stand flag 0", pl38_char_rnd_set, 0, 0, 0, 0},
        {"stand flag 1", pl38_char_rnd_set, 1, 0, 0x0D, 0x0F},
        {"stand flag 2", pl38_char_rnd_set, 2, 0, 0x10, 0x12},
        {"stand flag 3", pl38_char_rnd_set, 3, 0, 0x13, 0x15},
        {"stand flag 4", pl38_char_rnd_set, 4, 0, 0, 0},
        {"walk 0", pl38_char_rnd_set_2, 0, 0, 0x16, 0x18},
        {"walk 1", pl38_char_rnd_set_2, 0, 1, 0x19, 0x1B},
        {"walk -1", pl38_char_rnd_set_2, 0, -1, 0x16, 0x18},
        {"stand start, flag 0", pl38_char_rnd_set_3, 0, 0, 0x10, 0x12},
        {"stand start, flag 1", pl38_char_rnd_set_3, 1, 0, 0x13, 0x15},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start38());
        PlayerWork* p = me();
        std::vector<bool> seen(0x20, false);
        for (u8 seed = 0; seed < 16; seed++) {
            rnd_hi = seed;
            rnd_lo = static_cast<u8>(seed * 7 + 3);
            pl_char_set(p, PL38_SET_DASH, PL38_DASH_STOP);
            p->frame.flag = w.flag;
            p->jump_dir = w.dir;
            w.hook(p);
            if (w.hi == 0) {
                EXPECT_EQ(p->anim_set, PL38_SET_DASH);
                continue;
            }
            EXPECT_EQ(p->anim_set, PL38_SET_STAND);
            EXPECT_GE(p->anim_no, w.lo);
            EXPECT_LE(p->anim_no, w.hi);
            seen[p->anim_no] = true;
        }
        if (w.hi) {
            EXPECT_TRUE(seen[w.lo]);
        }
    }
}

// The script makes its children on its runs 5, 14, 19, 36 and 57 (four falls and the last);
// the entrance goes on with the last child's flag, and without it (no last flag, or no
// record for the script) once no script nor last child lives.
TEST(Pl38Entrance, TheScriptsChildrenAndTheEntrancesEnds)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    Work* s = pls38_00_set(p);
    ASSERT_NE(s, nullptr);
    std::vector<int> at;
    std::vector<std::pair<const Work*, u16>> seen;
    for (int run = 1; run <= 60; run++) {
        fh_frame();
        for (Work* wk : objs(3, pls38_00_main)) {
            if (wk->param != 1 && wk->param != 4) continue;
            const std::pair<const Work*, u16> id{wk, work_gen[wk - work_buff]};
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            at.push_back(run);
        }
    }
    EXPECT_EQ(at, (std::vector<int>{5, 14, 19, 36, 57}));

    struct Row {
        const char* what;
        s16 free;       // records left to the pool when the script is asked for (-1 all)
        bool last_flag; // the last child's animation flags
    } rows[] = {
        {"the last child's flag", -1, true},
        {"no last flag", -1, false},
        {"an empty pool", 0, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[0] = 0x38;
        o.entrance = true;
        if (!w.last_flag)
            o.data = [](u8 ch, PlDatOpts& d) {
                if (ch != 0x38) return;
                MoveData m = move_data_of(0x38);
                m.anim(PL38_SET_APPEAR, PL38_AP_LAST, {MoveFrame{}, MoveFrame{}});
                move_data_apply(m, &d);
            };
        chr_past_clr();
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = me();
        int done = -1;
        for (int f = 0; f < 400 && done < 0; f++) {
            if (w.free >= 0 && q->routine_no[2] == 1) fill_pool(w.free);
            fh_frame();
            if (q->routine_no[0] != 0 || q->routine_no[1] != 0) done = f;
        }
        EXPECT_GE(done, 0) << "the entrance ends";
        EXPECT_EQ(chr_past_cnt(false), 0u);
    }
}

// Shots by the pool and by their bytes.
TEST(Pl38Shots, ThePoolAndTheBytesTheyRead)
{
    // One corridor hit stops all five segments; the segments after the first and the sides
    // read 0x3801.
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    p->sp_no = SP_CORRIDOR;
    Shl38_set(p, SH_CORRIDOR, 0);
    fh_frame();
    std::vector<Work*> seg;
    for (Work* wk : objs(1, shl38_00_main))
        if (wk->param == SH_CORRIDOR) seg.push_back(wk);
    ASSERT_EQ(seg.size(), 5u);
    EXPECT_EQ(seg[0]->obj_id, 0x3801);
    for (size_t i = 1; i < seg.size(); i++) {
        EXPECT_EQ(seg[i]->obj_id, 0x3801);
        EXPECT_GT(seg[i]->pos[1], seg[i - 1]->pos[1]) << "each above the one before";
    }
    auto registered = [](const Work* wk) {
        for (int i = 0; i < hit_work_cnt[2]; i++)
            if (hit_work_w[0][i].get() == wk) return true;
        return false;
    };
    int before = 0;
    for (Work* wk : seg) before += registered(wk);
    EXPECT_EQ(before, 5);
    p->hit_flag = 0x80;
    fh_frame();
    for (Work* wk : seg) EXPECT_FALSE(registered(wk)) << "no segment registers after a hit";

    struct PoolRow {
        const char* what;
        Work* (*make)(PlayerWork*);
        s16 free;
        bool made;
    } pool[] = {
        {"warriors with 14", [](PlayerWork* q) { return Shl38_01_set(q, 0, 0); }, 14, true},
        {"warriors with 13", [](PlayerWork* q) { return Shl38_01_set(q, 0, 0); }, 13, false},
        {"chain with 8", [](PlayerWork* q) { return Shl38_02_set(q); }, 8, true},
        {"chain with 7", [](PlayerWork* q) { return Shl38_02_set(q); }, 7, false},
    };
    for (const PoolRow& w : pool) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start38());
        fill_pool(w.free);
        const s16 before = work_rest_cnt;
        EXPECT_EQ(w.make(me()) != nullptr, w.made);
        EXPECT_EQ(before - work_rest_cnt, w.made ? (w.free == 14 ? 3 : 8) : 0);
    }

    // The chain head's pose table: a pose past 17 keeps the offset it has.
    struct PoseRow {
        u8 pose;
        bool changes;
    } poses[] = {{0, true}, {17, true}, {18, false}, {127, false}};
    for (const PoseRow& w : poses) {
        SCOPED_TRACE(int(w.pose));
        Work wk{};
        wk.spd[0] = wk.spd[1] = 99.0f;
        wk.dir = w.pose;
        shl38_02_spd_set(&wk);
        EXPECT_EQ(wk.spd[1] != 99.0f, w.changes);
    }
}

// The mark takes its entry from the owner's frame marker: 1-4 place it, a marker past the
// table leaves it as it is, bit 7 ends it.
TEST(Pl38Shots, TheMarkByTheFramesMarker)
{
    struct Row {
        u8 marker;
        bool shown;
        u8 anim;
    } rows[] = {{1, true, 1}, {2, true, 2}, {3, true, 3}, {4, true, 7}, {9, false, 0}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.marker));
        FightOpts o;
        o.chars[0] = 0x38;
        const u8 mk = w.marker;
        o.data = [mk](u8 ch, PlDatOpts& d) {
            if (ch != 0x38) return;
            MoveData m = move_data_of(0x38);
            MoveFrame f;
            f.time = 30;
            f.step = mk;
            m.anim(PL38_SET_WIN, PL38_WIN1, {f, f});
            move_data_apply(m, &d);
        };
        ASSERT_TRUE(fh_start(o));
        entrance_done();
        PlayerWork* p = me();
        pl_char_set(p, PL38_SET_WIN, PL38_WIN1);
        Work* mark = Shl38_set(p, SH_MARK, 0);
        ASSERT_NE(mark, nullptr);
        chr_past_clr();
        fh_frame();
        fh_frame();
        EXPECT_EQ(mark->disp_on != 0, w.shown);
        if (w.shown) {
            EXPECT_EQ(mark->anim_set, PL38_SET_MARK);
            EXPECT_EQ(mark->anim_no, w.anim);
        }
    }
}

// A third strike's shot whose parent was freed ends without writing through it; a rider
// whose piece never flags ends with its piece.
TEST(Pl38Shots, LinksToRecordsThatGo)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    Work* x = Shl38_set(p, SH_STRIKE_X, 0);
    ASSERT_NE(x, nullptr);
    Shl38_set2(x, SH_STRIKE_SHOT, 0);
    fh_frame();
    std::vector<Work*> v = objs(1, shl38_00_main);
    Work* shot = nullptr;
    for (Work* wk : v)
        if (wk->param == SH_STRIKE_SHOT) shot = wk;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->obj_id, 0x3807);
    work_free(x);
    Work* other = work_get(nullptr, 13, 1); // the freed record taken again
    ASSERT_NE(other, nullptr);
    other->routine = idle;
    memset(other->routine_no, 0x5A, sizeof other->routine_no);
    shot->hit_flag = 0x80;
    for (int f = 0; f < 80; f++) fh_frame();
    EXPECT_EQ(other->routine_no[1], 0x5A) << "nothing wrote the parent's byte in another record";

    // A rider on a piece whose animation never flags.
    FightOpts o;
    o.chars[0] = 0x38;
    o.data = [](u8 ch, PlDatOpts& d) {
        if (ch != 0x38) return;
        MoveData m = move_data_of(0x38);
        MoveFrame f;
        f.time = 4;
        m.anim(PL38_SET_APPEAR, PL38_AP_PIECE0, {f, f});
        m.anim(PL38_SET_APPEAR, PL38_AP_PIECE1, {f, f});
        move_data_apply(m, &d);
    };
    ASSERT_TRUE(fh_start(o));
    entrance_done();
    pls38_00_set(me());
    bool rider_seen = false;
    for (int f = 0; f < 200; f++) {
        fh_frame();
        for (Work* wk : objs(3, pls38_00_main))
            if (wk->param == 2) rider_seen = true;
    }
    EXPECT_TRUE(rider_seen);
    for (Work* wk : objs(3, pls38_00_main))
        EXPECT_NE(wk->param, 2) << "no rider outlives its piece";
}

// The ground punch throw by catch_sel (Rnd & 3): kind 0, 4 or 5; the kick throw while a
// gated shot lives.
TEST(Pl38Throws, TheRandomPunchThrows)
{
    struct Row {
        u8 gate;
        s32 kind; // -1 any of the random ones
    } rows[] = {{0, -1}, {2, TH_KICK}};
    for (const Row& w : rows) {
        std::vector<bool> sel(4, false);
        for (u8 seed = 0; seed < 32; seed++) {
            ASSERT_TRUE(start38());
            PlayerWork* p = me();
            foe()->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
            local(p)->shot_live = w.gate;
            rnd_hi = 0x12;
            rnd_lo = 0x34;
            for (u8 k = 0; k < seed; k++) Rnd();
            p->posture = 0;
            p->atck_lever = C_F;
            p->heavy_sw = 1;
            p->atck_kick = 0;
            if (!pl_tbl_call_pl(p, PLT_CATCH_CK)) continue;
            if (w.kind >= 0) {
                EXPECT_EQ(p->throw_attr & 0x3F, w.kind);
                continue;
            }
            const u8 s = static_cast<u8>(local(p)->catch_sel);
            ASSERT_LT(s, 4);
            sel[s] = true;
            static const u8 kind_of[4] = {0, 4, 5, 5};
            EXPECT_EQ(p->throw_attr & 0x3F, kind_of[s]);
        }
        if (w.kind < 0) {
            for (int s = 0; s < 4; s++) EXPECT_TRUE(sel[s]) << s;
        }
    }
}

// The kick throw: the thrower's presses add hits for 120 frames; the victim's cut them to
// none; then the hold ends at the next hit frame.
TEST(Pl38Throws, TheKickThrowsMashWindow)
{
    struct Row {
        const char* what;
        int press_until; // the thrower presses each frame until then
        bool victim;     // the victim mashes
        int ends_by;     // the hold ends by this frame
        int lasts_past;  // ... and not before
    } rows[] = {
        {"no presses: eight hits", 0, false, 100, 60},
        {"presses all along: the window closes at 120", 400, false, 140, 100},
        {"the victim mashes", 0, true, 12, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start38());
        PlayerWork* p = me();
        PlayerWork* v = foe();
        p->throw_attr = TH_KICK;
        pl_char_set(p, PL38_SET_THROW, PL38_TH_KICK);
        nml_k_catch_mash_set(p);
        p->routine_no[2] = 1;
        p->catch_partner = v;
        int ended = -1;
        for (int f = 0; f < 300 && ended < 0; f++) {
            p->mash = f < w.press_until ? 0 : 100;
            p->mash_reload = 100;
            v->mash = w.victim ? 0 : 100;
            nml_k_catch_hold(p, v);
            if (p->routine_no[2] != 1) ended = f;
        }
        ASSERT_GE(ended, 0);
        EXPECT_LE(ended, w.ends_by);
        EXPECT_GE(ended, w.lasts_past);
    }
}
} // namespace home

namespace home {
namespace {
// The storm started by hand at a phase, the opponent close by.
void storm_at(u8 phase)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    foe()->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
    vs_sys_work.gauge_lv[0] = 3;
    p->sp_no = SP_STORM;
    p->routine_no[1] = 0;
    act_st_set(p, ACT_HYPER);
    p->routine_no[2] = phase;
}
} // namespace

// The storm's rush stops early when the fighters touch; its launch counts clean hits and
// re-arms while four or fewer (five at most); a guarded launch is refused, and the landing
// then ends the hyper without the walk.
TEST(Pl38Storm, TheRushTheLaunchAndTheWalk)
{
    struct Rush {
        bool touch;
        int frames; // in the rush's move phase
    } rushes[] = {{false, 13}, {true, 1}};
    for (const Rush& w : rushes) {
        SCOPED_TRACE(w.touch);
        storm_at(3);
        PlayerWork* p = me();
        pl_tbl_call(p, PLT_SP_ATCK); // the rush's one frame
        int n = 0;
        while (p->routine_no[2] == 4 && n < 40) {
            vs_sys_work.push_byte = w.touch ? static_cast<u8>(1u << (p->slot & 7)) : 0;
            pl_tbl_call(p, PLT_SP_ATCK);
            n++;
        }
        EXPECT_EQ(n, w.frames);
    }

    struct Launch {
        const char* what;
        u8 hit_flag;
        int hits; // clean hits counted
        bool walks;
    } launches[] = {
        {"clean hits: five at most", 0x80, 5, true},
        {"guarded: refused", 0x81, 0, false},
    };
    for (const Launch& w : launches) {
        SCOPED_TRACE(w.what);
        storm_at(5);
        PlayerWork* p = me();
        PlayerWork* v = foe();
        v->routine_no[1] = 3;
        bool walked = false;
        for (int f = 0; f < 200 && p->act == ACT_HYPER; f++) {
            if (p->routine_no[2] <= 6) {
                p->hit_flag = w.hit_flag;
                hit_w(p)->hit_wk = v;
            }
            pl_tbl_call(p, PLT_SP_ATCK);
            if (p->routine_no[2] == 8) walked = true;
            if (walked) break;
        }
        EXPECT_EQ(local(p)->launch_cnt, w.hits);
        EXPECT_EQ(walked, w.walks);
        if (!w.walks) {
            EXPECT_EQ(local(p)->sword_sw, -1);
        }
    }
}

// The shock sparks on a victim the first punch throw tossed: each at a place of the tables,
// mirrored with the victim's facing, until the victim leaves the shock's first phases.
TEST(Pl38Throws, TheShockSparks)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    PlayerWork* v = foe();
    v->at_pl = p;
    v->routine_no[1] = 2;
    v->routine_no[2] = 0;
    v->throw_kind = 19;
    std::vector<Work*> sparks;
    for (int k = 0; k < 7; k++) {
        Work* s = pls38_02_set(v, 3 - (k & 3));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->obj_id, OBJ_SPARK);
        EXPECT_EQ(s->kind, 0x38);
        sparks.push_back(s);
    }
    for (Work* s : sparks) pls38_02_main(s);
    for (Work* s : sparks) {
        const f32 dx = (s->pos[0] - v->pos[0]) * (v->facing ? -1.0f : 1.0f);
        const f32 dy = s->pos[1] - v->pos[1];
        EXPECT_TRUE(dx > -37.0f && dx < 47.0f) << dx;
        EXPECT_TRUE(dy > 29.0f && dy < 172.0f) << dy;
        EXPECT_EQ(s->anim_set, PL38_SET_MARK);
    }
    v->throw_kind = 3;
    for (int k = 0; k < 3; k++)
        for (Work* s : sparks)
            if (s->routine.get()) s->routine.get()(s);
    for (Work* s : sparks) EXPECT_NE(s->routine.get(), pls38_02_main);
}

// The tosses of throw kinds 0 and 5 wait while the victim is held, and end the throw when it
// is taken away (kind 5 would otherwise wait for good).
TEST(Pl38Throws, ATossWhoseVictimIsTakenAway)
{
    struct Row {
        u8 kind;
        bool held;
    } rows[] = {{TH_CATCH0, true}, {TH_CATCH0, false}, {TH_CATCH5, true}, {TH_CATCH5, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << int(w.kind) << (w.held ? " held" : " taken away"));
        ASSERT_TRUE(start38());
        PlayerWork* p = me();
        PlayerWork* v = foe();
        act_st_set(p, ACT_CATCH);
        p->routine_no[1] = 1;
        p->throw_attr = w.kind;
        p->routine_no[2] = 1;
        p->catch_partner = v;
        v->catch_partner = p;
        v->at_pl = p;
        v->routine_no[1] = w.held ? 2 : 3;
        v->throw_kind = 18;
        v->pos[1] = v->floor_y;
        pl_tbl_call(p, PLT_CATCH);
        EXPECT_EQ(p->routine_no[1] == 1 && p->act == ACT_CATCH, w.held);
    }
}
} // namespace home

namespace home {
// A throw whose frames never name the grab (frame byte 11) grabs at its animation's end:
// the air throw then plays out, the ground throws go on to their tosses.
TEST(Pl38Throws, AGrabTheDataNeverNames)
{
    struct Row {
        u8 kind, set_no;
        u8 posture;
    } rows[] = {
        {TH_AIR_P, PL38_TH_AIR_P, 2},
        {TH_CATCH0, PL38_TH_CATCH0, 0},
        {TH_CATCH5, PL38_TH_CATCH5, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.kind));
        FightOpts o;
        o.chars[0] = 0x38;
        o.data = [](u8 ch, PlDatOpts& d) {
            if (ch != 0x38) return;
            MoveData m = move_data_of(0x38);
            MoveFrame f;
            f.time = 4;
            for (u32 n : {0u + PL38_TH_CATCH0, 0u + PL38_TH_AIR_P, 0u + PL38_TH_CATCH5})
                m.anim(PL38_SET_THROW, n, {f, f});
            move_data_apply(m, &d);
        };
        ASSERT_TRUE(fh_start(o));
        entrance_done();
        PlayerWork* p = me();
        PlayerWork* v = foe();
        act_st_set(p, ACT_CATCH);
        p->routine_no[1] = 1;
        p->routine_no[2] = 0;
        p->throw_attr = w.kind;
        p->posture = w.posture;
        p->catch_partner = v;
        pl_char_set(p, PL38_SET_THROW, w.set_no);
        int grabbed = -1;
        for (int f = 0; f < 40 && grabbed < 0; f++) {
            pl_tbl_call(p, PLT_CATCH);
            if (p->routine_no[2] != 0 || p->routine_no[1] != 1) grabbed = f;
        }
        EXPECT_GE(grabbed, 0);
        EXPECT_EQ(v->at_pl.get(), p) << "the victim is the thrower's";
    }
}
} // namespace home

namespace home {
// The chain's end ends its own seven links, not whatever records follow the head in the list
// by then.
TEST(Pl38Shots, TheChainEndsItsOwnLinks)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    pl_char_set(p, PL38_SET_HYPER, PL38_HY_SWORD);
    Work* last = Shl38_02_set(p);
    ASSERT_NE(last, nullptr);
    std::vector<Work*> parts = objs(2, shl38_02_main);
    ASSERT_EQ(parts.size(), 8u);
    Work* stranger = work_get(parts[0], 2, 2); // placed right after the head
    ASSERT_NE(stranger, nullptr);
    stranger->routine = idle;
    stranger->routine_no[0] = 0;
    pl_char_set(p, PL38_SET_STAND, 0); // the hyper is cut: the chain ends
    for (int f = 0; f < 3; f++) fh_frame();
    EXPECT_TRUE(objs(2, shl38_02_main).empty()) << "every link gone";
    EXPECT_EQ(stranger->routine_no[0], 0) << "the stranger left as it was";
    EXPECT_EQ(stranger->routine.get(), idle);
}
} // namespace home

namespace home {
// The sword companion: one a member (a member set up again keeps the one it has), freed on
// its first run when the system's sub-step is 4.
TEST(Pl38Shots, OneSwordCompanionAMember)
{
    ASSERT_TRUE(start38());
    PlayerWork* p = me();
    const size_t had = objs(3, pls38_01_main).size();
    EXPECT_EQ(had, 1u) << "made at the round's set-up";
    EXPECT_EQ(pls38_01_set(p), nullptr) << "none while its own lives";
    EXPECT_EQ(objs(3, pls38_01_main).size(), 1u);

    for (Work* wk : objs(3, pls38_01_main)) work_free(wk);
    const s8 step = Sys->sub_step;
    Sys->sub_step = 4;
    Work* s = pls38_01_set(p);
    ASSERT_NE(s, nullptr);
    pls38_01_main(s);
    EXPECT_TRUE(chr_obj_ended(s));
    Sys->sub_step = step;
}
} // namespace home
