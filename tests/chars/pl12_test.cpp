// Character 0x12 on the toolkit's move data: its commands from the pad and the CPU in and out
// of the free-hyper mode with the air rule, the free mode's timer, palette and ends, the
// palette parts, the chained strings, the lunge's second step, the slash series' dashes,
// each hyper paid once, the dark grab's cuts, and the shots (the sphere's strike, the five
// waves, the bursts' parts), by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl12.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace home {
namespace {
using namespace pl12;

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
// Presses in a row, each held a frame and let go a frame.
std::vector<u16> presses(std::vector<u16> words)
{
    std::vector<u16> w;
    for (u16 b : words) w.insert(w.end(), {b, 0});
    return w;
}
std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    std::vector<u16> w(up, U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
auto gauge(u8 lv, bool free = false)
{
    return [lv, free](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = lv;
        if (free) local(p)->free_time = FREE_TIME;
    };
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [sp, lv, gauge_lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        const bool hyper = sp == SP_ENGETSU || sp == SP_RASETSU || sp == SP_FIELD || sp == SP_BLACK;
        act_st_set(p, hyper ? ACT_HYPER : ACT_SPECIAL);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int made(const MoveRecorder& r, u16 id, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == 1 && (param < 0 || o.param == param)) n++;
    return n;
}
PlayerWork* opp()
{
    return &pl_work[1];
}
} // namespace

TEST(Pl12Commands, InAndOutOfTheFreeMode)
{
    const std::vector<u16> engetsu = motion({D, DF, F}, LK | HK);
    const std::vector<u16> field = motion({D, DB, B}, LK | HK);
    const std::vector<u16> black = presses({LP, HP, B, LK, HK});
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a punch: the lunge",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHIDEN,
         .sw_lv = 1},
        {.what = "forward, down, down-forward and a punch: the rising slash",
         .pad = motion({F, D, DF}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_GUREN,
         .sw_lv = 0},
        {.what = "back, forward and both punches: the grab",
         .pad = motion({B, F}, LP | HP),
         .at = 3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BYAKKO},
        {.what = "both kicks: the waves",
         .pad = engetsu,
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_ENGETSU,
         .setup = gauge(1)},
        {.what = "both punches: the slash series",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_RASETSU,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks: the sphere",
         .pad = field,
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_FIELD,
         .setup = gauge(1)},
        {.what = "the press sequence with three levels: the dark grab",
         .pad = black,
         .at = 9,
         .act = ACT_HYPER,
         .sp_no = SP_BLACK,
         .setup = gauge(3)},
        {.what = "the press sequence with two levels: no dark grab",
         .pad = black,
         .frames = 12,
         .setup = gauge(2),
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_HYPER), 0); }},
        {.what = "the waves without gauge: no hyper",
         .pad = engetsu,
         .frames = 8,
         .setup = gauge(0),
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_HYPER), 0); }},
        {.what = "free mode: the waves without gauge",
         .pad = engetsu,
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_ENGETSU,
         .setup = gauge(0, true)},
        {.what = "free mode: the dark grab without gauge",
         .pad = black,
         .at = 9,
         .act = ACT_HYPER,
         .sp_no = SP_BLACK,
         .setup = gauge(0, true)},
        {.what = "free mode: no sphere whatever the gauge",
         .pad = field,
         .frames = 8,
         .setup = gauge(3, true),
         .check = [](const MoveRecorder& r) { EXPECT_LT(r.first_act(ACT_HYPER), 0); }},
        {.what = "the CPU asks for number 0: the lunge, not the grab",
         .cpu_sp = SP_SHIDEN,
         .frames = 30,
         .check =
             [](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_SPECIAL);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].sp_no, SP_SHIDEN);
             }},
        {.what = "the CPU asks for the sphere",
         .cpu_sp = SP_FIELD,
         .cpu_kind = 1,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    run_move_cases(0x12, cases);
}

// The rising slash and the sphere share one air move a normal jump; a super jump has none.
TEST(Pl12Commands, OneAirMoveAJump)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 lv;
        bool used_before, sjump, starts;
    };
    const std::vector<u16> guren = motion({F, D, DF}, LP);
    const std::vector<u16> field = motion({D, DB, B}, LK | HK);
    const Row rows[] = {
        {"an air rising slash", jumped(8, guren), 0, false, false, true},
        {"a rising slash after the air move", jumped(8, guren), 0, true, false, false},
        {"an air sphere", jumped(8, field), 1, false, false, true},
        {"a sphere after the air move", jumped(8, field), 1, true, false, false},
        {"a rising slash in a super jump after the air move", jumped(8, guren), 0, true, true,
         true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool started = false;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = gauge(w.lv),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (p->posture == 2 && p->act != ACT_SPECIAL && p->act != ACT_HYPER) {
                           if (w.used_before) p->air_act_used = 1;
                           if (w.sjump) p->sjump = 1;
                       }
                       started =
                           started || r.last().act == ACT_SPECIAL || r.last().act == ACT_HYPER;
                   }};
        run_move_case(0x12, c);
        EXPECT_EQ(started, w.starts);
    }
}

// The free mode: 600 frames, the palette between rows 7 and 6 of the character's data, row 0
// once it ends; a tag-out, the round's end or no vitality end it in the same frame; slot 24
// answers while it runs.
TEST(Pl12Free, TheTimerThePaletteAndItsEnds)
{
    // Entry 1 of row r of the toolkit's colour 0 is 0xF000 | r << 4 | 1.
    auto row_of = [](const PlayerWork* p) { return (col_work[p->pal_no].col[1] >> 4) & 0xF; };
    {
        std::vector<int> rows;
        std::vector<s16> times;
        MoveCase c{.what = "free mode",
                   .frames = 610,
                   .setup = gauge(0, true),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       rows.push_back(row_of(p));
                       times.push_back(local(p)->free_time);
                   }};
        run_move_case(0x12, c);
        EXPECT_EQ(times[0], FREE_TIME - 1);
        EXPECT_EQ(times[FREE_TIME - 1], 0) << "600 frames";
        EXPECT_EQ(times[FREE_TIME - 2], 1);
        bool six = false, seven = false;
        for (int k = 0; k < FREE_TIME - 1; k++) {
            six = six || rows[k] == PL12_ROW_FLASH;
            seven = seven || rows[k] == PL12_ROW_FREE;
            EXPECT_TRUE(rows[k] == 6 || rows[k] == 7) << k;
        }
        EXPECT_TRUE(six && seven);
        EXPECT_EQ(rows[FREE_TIME + 2], 0);
    }
    struct End {
        const char* what;
        std::function<void(PlayerWork*)> end;
    };
    const End ends[] = {
        {"no vitality", [](PlayerWork* p) { p->vital = 0; }},
        {"tagged out", [](PlayerWork* p) { p->team_pos = 1; }},
        {"the round's end", [](PlayerWork*) { vs_sys_work.state = 5; }},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        int answered = -1, row = -1;
        s16 left = -1;
        MoveCase c{.what = e.what,
                   .frames = 12,
                   .setup = gauge(0, true),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (r.recs().size() == 5) {
                           EXPECT_EQ(pl_tbl_call(p, PLT_HOOK0), 1);
                           e.end(p);
                           fh_frame();
                           left = local(p)->free_time;
                           row = row_of(p);
                           answered = pl_tbl_call(p, PLT_HOOK0);
                           vs_sys_work.state = 4;
                           p->team_pos = 0;
                           p->vital = 100;
                       }
                   }};
        run_move_case(0x12, c);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(row, 0);
        EXPECT_EQ(answered, 0);
    }
}

// The palette parts: each byte's change of the colour words (a half settles at alpha 6 or 7,
// a down keeps an alpha of 0, an up stops at 15), and a byte of none changes nothing.
TEST(Pl12Parts, BytesToColourWords)
{
    struct Row {
        u8 parts;
        u8 entry;
        u16 before, after;
    };
    const Row rows[] = {
        {1, 9, 0x0123, 0xF123},   {1, 14, 0x5000, 0xF000},  {2, 10, 0x3456, 0x7456},
        {2, 10, 0x7000, 0x7000},  {2, 10, 0x9456, 0x8456},  {6, 12, 0x2001, 0x6001},
        {16, 10, 0x3456, 0x2456}, {16, 12, 0x0456, 0x0456}, {16, 12, 0x0000, 0x0000},
        {50, 10, 0x3456, 0x4456}, {50, 10, 0xF456, 0xF456}, {10, 10, 0x1000, 0x2000},
        {10, 9, 0x1000, 0x7000},  {62, 14, 0xE000, 0xF000},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "byte " << int(w.parts) << " entry " << int(w.entry));
        u16 col[16] = {};
        col[w.entry] = w.before;
        EXPECT_EQ(parts_apply(col, w.parts), 1);
        EXPECT_EQ(col[w.entry], w.after);
    }
    for (u8 none : {0, 17, 51, 58, 64, 255}) {
        u16 col[16];
        for (u16& c : col) c = 0x3333;
        EXPECT_EQ(parts_apply(col, none), 0) << int(none);
        for (u16 c : col) EXPECT_EQ(c, 0x3333);
    }
    // On the fighter: a string's parts bytes reach the row after its own, with its flag.
    MoveCase c{.what = "a string's parts", .frames = 6, .setup = [](PlayerWork* p) {
                   p->strength = 3;
                   p->atck_kick = 0;
                   p->atck_type = 0;
                   col_work[p->pal_no + 1].col[10] = 0x3000;
                   col_work[p->pal_no + 1].flag = 0;
                   nml_atck_set(p);
               }};
    std::vector<u16> seen;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const u16 v = col_work[p->pal_no + 1].col[10];
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    };
    run_move_case(0x12, c);
    const auto half = std::find(seen.begin(), seen.end(), 0x7000);
    EXPECT_NE(half, seen.end()) << "the half of byte 6";
    EXPECT_NE(std::find(half, seen.end(), 0x6000), seen.end()) << "then the down of byte 16";
}

// The strings: by button and strength the attack, its animation and chain table; the back +
// heavy punch opener only as a chain's first attack.
TEST(Pl12Normals, TheStrings)
{
    struct Row {
        const char* what;
        u8 kick, strength;
        u16 lever;
        bool opened; // a light attack ran before in this chain
        u8 atck, set, no;
        u8 next_lp; // the chain table's light punch entry
    };
    const Row rows[] = {
        {"back + light punch: the first opener", 0, 0, B, false, 68, 20, 5, 3},
        {"back + heavy punch first: the second opener", 0, 2, B, false, 76, 20, 13, 9},
        {"back + heavy punch after a light one: a heavy punch", 0, 2, B, true, 2, 7, 2, 0xFF},
        {"forward + heavy punch: the hop", 0, 2, F, false, 19, 7, 3, 0xFF},
        {"punch 3", 0, 3, 0, true, 69, 20, 6, 4},
        {"punch 4", 0, 4, 0, true, 70, 20, 7, 5},
        {"punch 6", 0, 6, 0, true, 72, 20, 9, 0xFF},
        {"punch 7", 0, 7, 0, true, 74, 20, 11, 8},
        {"punch 8", 0, 8, 0, true, 75, 20, 12, 0xFF},
        {"punch 12", 0, 12, 0, true, 81, 20, 18, 0xFF},
        {"kick 3", 1, 3, 0, true, 73, 20, 10, 7},
        {"kick 4", 1, 4, 0, true, 80, 20, 17, 0xFF},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 atck = 0, set = 0, no = 0, next = 0;
        s16 flash = -1;
        MoveCase c{.what = w.what, .frames = 1, .setup = [&](PlayerWork* p) {
                       local(p)->chain_open = w.opened ? 1 : 0;
                       p->act = ACT_NML_ATCK;
                       p->strength = w.strength;
                       p->atck_kick = w.kick;
                       p->atck_lever = w.lever;
                       p->atck_type = 0;
                       p->posture = 0;
                       nml_atck_set(p);
                       atck = p->atck_no;
                       set = p->anim_set;
                       no = p->anim_no;
                       next = p->chain_tbl.get()[0];
                       flash = local(p)->flash;
                   }};
        run_move_case(0x12, c);
        EXPECT_EQ(atck, w.atck);
        EXPECT_EQ(set, w.set);
        EXPECT_EQ(no, w.no);
        EXPECT_EQ(next, w.next_lp);
        EXPECT_EQ(flash, w.atck >= 68 ? 1 : 0);
    }
}

// The lunge: a flag-1 frame held twice steps to the second lunge once; the rasetsu with six
// and with eight dash frames: attacks 55-61, the last pair kept past the table.
TEST(Pl12Specials, TheLungeAndTheSlashSeries)
{
    for (int held : {1, 2}) {
        SCOPED_TRACE(held);
        MoveCase c{.what = "the lunge", .frames = 80, .setup = started(SP_SHIDEN, 1)};
        c.data = [held](MoveData& m) {
            std::vector<MoveFrame> f = m.find(PL12_SET_SPEC, PL12_SP_SHIDEN + 1)->frames;
            if (held == 2) f.insert(f.begin() + 2, f[2]);
            m.anim(PL12_SET_SPEC, PL12_SP_SHIDEN + 1, f);
        };
        const MoveRecorder r = run_move_case(0x12, c);
        bool second = false;
        for (const MoveRec& m : r.recs()) second = second || m.atck_no == PL12_ATCK_SHIDEN + 3;
        EXPECT_TRUE(second) << "the second lunge's attack";
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "it ends";
    }
    for (int dashes : {6, 8}) {
        SCOPED_TRACE(dashes);
        MoveCase c{.what = "the slash series", .frames = 200, .setup = started(SP_RASETSU)};
        c.data = [dashes](MoveData& m) {
            std::vector<MoveFrame> f = m.find(PL12_SET_HYPER, PL12_HY_RASETSU)->frames;
            if (dashes == 8) f.insert(f.begin() + 4, {f[4], f[4]});
            m.anim(PL12_SET_HYPER, PL12_HY_RASETSU, f);
        };
        const MoveRecorder r = run_move_case(0x12, c);
        std::vector<u8> atcks;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_HYPER && (atcks.empty() || atcks.back() != m.atck_no))
                atcks.push_back(m.atck_no);
        std::vector<u8> want = {55, 56, 57, 58, 59, 60, 61};
        if (dashes == 8) want.push_back(61); // the same attack armed again
        std::vector<u8> got;
        for (u8 a : atcks)
            if (got.empty() || got.back() != a) got.push_back(a);
        want.erase(std::unique(want.begin(), want.end()), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(made(r, OBJ_SHL12_00, SHL12_BURST2), 1) << "the closing burst";
    }
}

// Each hyper paid once, with its flag 1 and without it (the next step then pays first); in
// the free mode none is paid.
TEST(Pl12Hypers, EachPaidOnce)
{
    struct Row {
        const char* what;
        u8 sp, anim;
        u8 cost;
        bool free;
        bool no_flag1;
    };
    const Row rows[] = {
        {"waves", SP_ENGETSU, PL12_HY_ENGETSU, 1, false, false},
        {"waves without flag 1", SP_ENGETSU, PL12_HY_ENGETSU, 1, false, true},
        {"slash series without flag 1", SP_RASETSU, PL12_HY_RASETSU, 1, false, true},
        {"sphere", SP_FIELD, PL12_HY_FIELD, 1, false, false},
        {"sphere without flag 1", SP_FIELD, PL12_HY_FIELD, 1, false, true},
        {"dark grab", SP_BLACK, PL12_HY_BLACK, 3, false, false},
        {"dark grab without flag 1", SP_BLACK, PL12_HY_BLACK, 3, false, true},
        {"free waves", SP_ENGETSU, PL12_HY_ENGETSU, 0, true, false},
        {"free dark grab", SP_BLACK, PL12_HY_BLACK, 0, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60, .setup = [&](PlayerWork* p) {
                       started(w.sp, 0, 3)(p);
                       if (w.free) local(p)->free_time = FREE_TIME;
                   }};
        if (w.no_flag1)
            c.data = [&](MoveData& m) {
                std::vector<MoveFrame> f = m.find(PL12_SET_HYPER, w.anim)->frames;
                for (MoveFrame& x : f)
                    if (x.flag == 1) x.flag = 0;
                m.anim(PL12_SET_HYPER, w.anim, f);
            };
        int lowest = 3;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            lowest = std::min<int>(lowest, vs_sys_work.gauge_lv[0]);
        };
        const MoveRecorder r = run_move_case(0x12, c);
        EXPECT_EQ(lowest, 3 - w.cost);
        EXPECT_GT(r.recs()[20].act, 0);
    }
}

// The dark grab's cuts: 11 of 2 each at timer 91, 82 ... 1; a victim low on vitality never
// goes below 1 before the blow.
TEST(Pl12Hypers, TheDarkGrabsCuts)
{
    for (s16 vital : {100, 10}) {
        SCOPED_TRACE(vital);
        std::vector<s16> cut_at;
        s16 lowest = 1000, before = 0, at_cut = 0, last = vital;
        bool blown = false;
        MoveCase c{.what = "the dark grab", .frames = 420, .setup = [vital](PlayerWork* p) {
                       started(SP_BLACK)(p);
                       opp()->pos[0] = p->pos[0] + chr_fwd(p, 60.0f);
                       opp()->vital = vital;
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const s16 v = opp()->vital;
            if (p->act != ACT_HYPER) return;
            if (p->routine_no[2] == 4 && v < last) cut_at.push_back(p->timer);
            if (p->routine_no[2] <= 5) lowest = std::min(lowest, v);
            if (p->routine_no[2] == 3) at_cut = v;
            if (p->routine_no[2] == 5) before = v;
            blown = blown || p->routine_no[2] == 6;
            last = v;
        };
        run_move_case(0x12, c);
        EXPECT_TRUE(blown);
        EXPECT_GE(lowest, 1);
        if (vital == 100) {
            const std::vector<s16> want = {91, 82, 73, 64, 55, 46, 37, 28, 19, 10, 1};
            EXPECT_EQ(cut_at, want);
            EXPECT_EQ(at_cut - before, 22 + 2) << "11 cuts of 2, two closing hits of 1";
        } else {
            EXPECT_EQ(before, 1);
        }
    }
}

// The sphere: its growth frame by frame, the free mode on a struck point with vitality and
// not on a guarded or empty one; it ends when its owner is hit.
TEST(Pl12Shots, TheSphere)
{
    struct Row {
        const char* what;
        std::function<void(PlayerWork*)> opp;
        bool free;
    };
    const Row rows[] = {
        {"a struck point", [](PlayerWork*) {}, true},
        {"a point at 0", [](PlayerWork* o) { o->vital = 0; }, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<f32> sx, alpha;
        s16 free = 0;
        MoveCase c{.what = w.what, .frames = 120, .setup = [&](PlayerWork* p) {
                       started(SP_FIELD)(p);
                       opp()->pos[0] = p->pos[0] + chr_fwd(p, 100.0f);
                       w.opp(opp());
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            free = std::max(free, local(p)->free_time);
            for (const MoveObj& o : r.last().objs)
                if (o.obj_id == OBJ_SHL12_00 && o.param == SHL12_SPHERE && o.shown) {
                    sx.push_back(o.wk->scale[0]);
                    alpha.push_back(o.wk->trnsl);
                }
        };
        run_move_case(0x12, c);
        ASSERT_GE(sx.size(), 3u);
        EXPECT_NEAR(sx[0], 0.01f / 1.6666666f + 0.32f, 1e-5f);
        EXPECT_NEAR(alpha[0], 0.34f, 1e-5f);
        EXPECT_NEAR(sx[1], sx[0] / 1.6666666f + 0.36f, 1e-5f);
        EXPECT_EQ(free > 0, w.free);
    }
}

// Five waves in a row, numbers 0-4, each from where the last stopped hitting; each with one
// trail; the bursts make eight parts each.
TEST(Pl12Shots, TheWavesAndTheBursts)
{
    MoveCase c{.what = "waves", .frames = 200, .setup = started(SP_ENGETSU)};
    std::vector<u8> numbers;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs)
            if (o.obj_id == OBJ_SHL12_00 && o.param == SHL12_WAVE && o.made)
                numbers.push_back(o.wk->param3);
    };
    const MoveRecorder r = run_move_case(0x12, c);
    EXPECT_EQ(made(r, OBJ_SHL12_00, SHL12_WAVE), 5);
    EXPECT_EQ(made(r, OBJ_SHL12_00, SHL12_TRAIL), 5);
    for (u8 kind : {SHL12_BURST, SHL12_BURST2}) {
        SCOPED_TRACE(int(kind));
        MoveCase b{.what = "burst", .frames = 4, .setup = [kind](PlayerWork* p) {
                       shl12_00_set2(p, kind, 0, 0);
                   }};
        const MoveRecorder rb = run_move_case(0x12, b);
        EXPECT_EQ(made(rb, OBJ_SHL12_00, kind + 1), 8);
    }
}
} // namespace home

namespace home {
// The win pose's kind: by the button held (light punch 5 ... the second partner button 10),
// else from the table by Rnd. The button is held on the pad through a real round end, which
// leaves the held-button word (sw_now) only the start button.
TEST(Pl12Win, TheKindByTheButtonHeld)
{
    struct Row {
        u16 held;
        int kind; // -1: one of the table's
    };
    const Row rows[] = {{IN_LP, 5}, {IN_HP, 6},   {0x0080, 7},        {IN_LK, 8},
                        {IN_HK, 9}, {0x0010, 10}, {IN_LP | IN_HK, 5}, {0, -1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.held);
        int kind = -2;
        u16 now = 0xFFFF;
        MoveCase c{.what = "win", .pad = {w.held}, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            round_end_set(&vs_sys_work);
            vs_sys_work.state = VS_WIN; /* the poses play on */
            p->param = 0;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (kind != -2 || p->act != ACT_WIN || p->param == 0) return;
            kind = p->param;
            now = p->sw_now;
        };
        run_move_case(0x12, c);
        EXPECT_EQ(now & ~SW_START, 0) << "the round's end cut the held-button word";
        if (w.kind >= 0)
            EXPECT_EQ(kind, w.kind);
        else
            EXPECT_TRUE(kind >= 5 && kind <= 10) << kind;
    }
}
} // namespace home

namespace home {
namespace {
// The back dash runs while the frame shown keeps its flag: the take-off's flag, consumed before
// its step, sets the run at 15.833333 backward; the run goes on through each flagged frame it
// shows and brakes (0.41666666 forward) on the first one shown clear, then plays to its end.
// The take-off leaves the next frame's flag alone, and the run tests the frame it shows
// before stepping: n flagged frames keep the speed unbraked on n frames, the take-off's and
// one a flagged frame the run shows.
TEST(Pl12Dash, TheBackDashRunsWhileTheFrameShownIsFlagged)
{
    struct Row {
        const char* what;
        u8 flagged;  /* frames of the take-off and run flagged, each shown a frame */
        size_t runs; /* frames recorded with the run's speed unbraked */
    };
    const Row rows[] = {{"three flagged", 3, 3}, {"five flagged", 5, 5}, {"one flagged", 1, 1}};
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {B, 0, B, 0}, .frames = 60};
        c.data = [&](MoveData& m) {
            std::vector<MoveFrame> f(row.flagged, MoveFrame{.time = 1, .flag = 1});
            f.push_back({.time = 4});
            f.push_back({.time = 4});
            m.anim(2, 1, f);
        };
        c.check = [&](const MoveRecorder& r) {
            const int k = r.first_act(ACT_BACK_DASH);
            ASSERT_GE(k, 0) << "back dashing";
            const std::vector<MoveRec>& v = r.recs();
            size_t runs = 0, i = k;
            for (; i < v.size() && v[i].act == ACT_BACK_DASH && v[i].acc[0] == 0.0f; i++)
                if (v[i].spd[0] != 0.0f) runs++;
            EXPECT_EQ(runs, row.runs);
            ASSERT_LT(i, v.size());
            ASSERT_EQ(v[i].act, ACT_BACK_DASH) << "the stop";
            const f32 back = v[i].face ? -1.0f : 1.0f;
            EXPECT_FLOAT_EQ(v[i].spd[0], back * 15.833333f);
            EXPECT_FLOAT_EQ(v[i].acc[0], -back * 0.41666666f);
            EXPECT_NE(v.back().act, ACT_BACK_DASH) << "it ends";
        };
        run_move_cases(0x12, {c});
    }
}
} // namespace
} // namespace home
