// Character 0x29 on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the hyper's refused start, the armour kept through every move, the power-up's
// one boosted attack and its palette, the rush's hit target by presses and its ends, the
// quake's pillars, the punch's impact, the air press, the dash and the win poses, by case
// tables.
#include "game/chars/g28/pl29.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl29;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK;

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
const std::vector<u16> HALF_F = {B, DB, D, DF, F};

auto started(u8 sp, u8 act, u8 lv = 0, u8 gauge = 1)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
PlayerWork* foe()
{
    return &pl_work[1];
}
void foe_at(PlayerWork* p, f32 dx)
{
    foe()->pos[0] = p->pos[0] + (p->face ? dx : -dx);
}
const Local& local_of(const MoveRec& m)
{
    return *reinterpret_cast<const Local*>(m.local);
}
// A blow of the opponent's landing on the fighter through the damage routine.
void strike(PlayerWork* d)
{
    PlayerWork* owner = foe();
    Work* a = work_get(nullptr, 1, 1);
    ASSERT_NE(a, nullptr);
    a->owner = owner;
    a->kind = owner->kind;
    a->atck_tbl = owner->atck_tbl;
    a->hit_class[0] = 0x42;
    a->atck_no = 5;
    AttackRecord* r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
    std::memset(r, 0, sizeof *r);
    r->damage = 20;
    r->power = 6;
    a->atck_rec = reinterpret_cast<const u8*>(r);
    a->pos[0] = d->pos[0] + (d->face ? 60.0f : -60.0f);
    HitWork* h = hit_w(d);
    h->dm_wk = a;
    h->dm_pl = owner;
    h->dm_atck_no = a->atck_no;
    h->body_box = 1;
    hit_w(a)->atck_box = 2;
    hit_w(a)->hit_wk = d;
    d->at_pl = owner;
    pl_damage(d);
    work_free(a);
}
int first_move(const MoveRecorder& r)
{
    for (size_t i = 0; i < r.recs().size(); i++)
        if (r.recs()[i].act == ACT_SPECIAL || r.recs()[i].act == ACT_HYPER)
            return static_cast<int>(i);
    return -1;
}
// The frames (from 0, the record's index) each object of list and param was first shown.
std::vector<int> shown_at(const MoveRecorder& r, int list, int param)
{
    std::vector<const Work*> seen;
    std::vector<int> at;
    for (size_t i = 0; i < r.recs().size(); i++)
        for (const MoveObj& o : r.recs()[i].objs) {
            if (o.obj_id != OBJ_ID || o.list != list || o.param != param || !o.shown) continue;
            bool known = false;
            for (const Work* w : seen) known = known || w == o.wk;
            if (known) continue;
            seen.push_back(o.wk);
            at.push_back(static_cast<int>(i));
        }
    return at;
}
} // namespace

// Each special and the hyper from its command and from the CPU: the move, the action, the
// strength and the animation it starts; at gauge 0 the hyper's motion with both punches is the
// charging punch's tail and that fires instead.
TEST(Pl29Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_lv, cpu_kind;
        bool air;
        u8 gauge;
        u8 act, sp;
        s32 lv;
        u8 set, no;
    };
    constexpr u8 S = PL29_SET_SPEC, H = PL29_SET_HYPER;
    const std::vector<Row> rows = {
        {"quake light", motion({F, DF, D}, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_QUAKE, 0, S,
         PL29_SP_QUAKE},
        {"quake heavy", motion({F, DF, D}, HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_QUAKE, 1, S,
         PL29_SP_QUAKE + 2},
        {"headcrush", motion({D, DF, F}, LP | HP), -1, 0, 0, false, 1, ACT_HYPER, SP_HEADCRUSH, -1,
         H, PL29_HY_CRUSH},
        {"powerup", motion({F, D, DF}, LP | HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_POWERUP, -1, S,
         PL29_SP_POWERUP},
        {"punch heavy", motion(HALF_F, HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_PUNCH, 1, S,
         PL29_SP_PUNCH + 2},
        {"press light", motion(HALF_F, LK), -1, 0, 0, false, 0, ACT_SPECIAL, SP_PRESS, 0, S,
         PL29_SP_PRESS},
        {"half circle and both punches with gauge: the headcrush", motion(HALF_F, LP | HP), -1, 0,
         0, false, 1, ACT_HYPER, SP_HEADCRUSH, -1, H, PL29_HY_CRUSH},
        {"... at gauge 0 the punch", motion(HALF_F, LP | HP), -1, 0, 0, false, 0, ACT_SPECIAL,
         SP_PUNCH, -1, S, PL29_SP_PUNCH + 2},
        {"cpu quake heavy",
         {},
         SP_QUAKE,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_QUAKE,
         1,
         S,
         PL29_SP_QUAKE + 2},
        {"cpu headcrush",
         {},
         SP_HEADCRUSH,
         0,
         0,
         false,
         1,
         ACT_HYPER,
         SP_HEADCRUSH,
         -1,
         H,
         PL29_HY_CRUSH},
        {"cpu powerup",
         {},
         SP_POWERUP,
         0,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_POWERUP,
         -1,
         S,
         PL29_SP_POWERUP},
        {"cpu punch light",
         {},
         SP_PUNCH,
         0,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_PUNCH,
         0,
         S,
         PL29_SP_PUNCH},
        {"cpu press heavy",
         {},
         SP_PRESS,
         1,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_PRESS,
         1,
         S,
         PL29_SP_PRESS + 2},
        {"cpu air press", {}, SP_PRESS, 0, 1, true, 0, ACT_SPECIAL, SP_PRESS, 0, S, PL29_SP_PRESS},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.pad = {};
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.cpu_lv;
            c.cpu_kind = w.cpu_kind;
            c.cpu_air = w.air;
        }
        const u8 gauge = w.gauge;
        c.setup = [gauge](PlayerWork*) { vs_sys_work.gauge_lv[0] = gauge; };
        const MoveRecorder r = run_move_case(0x29, c);
        const int k = first_move(r);
        ASSERT_GE(k, 0) << "nothing started";
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.act, w.act);
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(m.sw_lv, w.lv);
        }
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The hyper's flash refused (no record left for it) ends the rush before it starts, its level
// paid all the same; with the records it pays a level and rushes; a flash flag held on every frame
// pays once and the rush still starts; data without the flash's flag pays at the rush's signal.
TEST(Pl29Commands, ARefusedHyperStartEndsTheRushPaid)
{
    struct Row {
        const char* what;
        bool refused;
        u8 flash_flag; // the flag on the frames of the flash's (2), 0xFF as the data has it
        bool every;    // ... on every frame of the animation
    } rows[] = {{"made", false, 0xFF, false},
                {"refused", true, 0xFF, false},
                {"a flash flag on every frame: paid once", false, 2, true},
                {"no flash flag: the rush's signal fires it first", false, 0, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 150};
        c.setup = [&](PlayerWork* p) {
            started(SP_HEADCRUSH, ACT_HYPER, 0, 2)(p);
            foe_at(p, 600.0f);
            if (w.refused)
                while (work_get2(nullptr, 13, 1)) {
                }
        };
        if (w.flash_flag != 0xFF)
            c.data = [&w](MoveData& m) {
                for (MoveFrame& f : m.find(PL29_SET_HYPER, PL29_HY_CRUSH)->frames)
                    if (w.every || f.flag == 2) f.flag = w.flash_flag;
            };
        bool rushed = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            rushed = rushed || (p->act == ACT_HYPER && p->routine_no[2] >= 2);
        };
        const MoveRecorder r = run_move_case(0x29, c);
        EXPECT_EQ(rushed, !w.refused);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "a level paid, refused or not";
        if (w.refused) {
            EXPECT_EQ(r.last().act, ACT_STAND);
            EXPECT_EQ(local_of(r.last()).crush_on, 0);
        }
    }
}

// The armour never runs out: through every move it is renewed each frame, and a blow that
// lands on the fighter mid-move leaves the move running.
TEST(Pl29Moves, TheArmourHoldsThroughEveryMove)
{
    struct Row {
        const char* what;
        u8 sp, act;
    } rows[] = {{"quake", SP_QUAKE, ACT_SPECIAL},     {"headcrush", SP_HEADCRUSH, ACT_HYPER},
                {"powerup", SP_POWERUP, ACT_SPECIAL}, {"punch", SP_PUNCH, ACT_SPECIAL},
                {"press", SP_PRESS, ACT_SPECIAL},     {"taunt", SP_CHOUHATSU, ACT_SPECIAL},
                {"snapback", SP_SNAPBACK, ACT_HYPER}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 12};
        c.setup = [&](PlayerWork* p) {
            started(w.sp, w.act, 1)(p);
            foe_at(p, 600.0f);
        };
        int kept = 0, frames = 0;
        s16 vital = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frames++;
            if (frames == 4) {
                vital = p->vital;
                strike(p);
                EXPECT_LT(p->vital, vital) << "the blow's damage";
            }
            kept += p->armor_on && p->act == w.act && p->sp_no == w.sp;
        };
        run_move_case(0x29, c);
        EXPECT_EQ(kept, frames) << "armoured and running each frame";
    }
}

// The power-up boosts only the next attack: the rate 48 through the powered attack's busy
// frames until it connects, then 0 for the attacks after; the palette cycles meanwhile and
// stops with it. A throw disarms it and marks it connected.
TEST(Pl29Moves, ThePowerUpBoostsTheNextAttackOnly)
{
    // Two jabs after the power-up's 50 frames, each struck the frame it starts.
    MoveCase c{.what = "powerup then two jabs", .frames = 110};
    c.pad = std::vector<u16>(54, 0);
    c.pad.push_back(LP);
    c.pad.insert(c.pad.end(), 25, 0);
    c.pad.push_back(LP);
    c.pad.push_back(0);
    c.setup = started(SP_POWERUP, ACT_SPECIAL);
    std::vector<u8> rate_at_jab;
    int stood = -1, frame = 0, col_steps_after = 0, cycled = 0;
    u8 col_before = 0, act_before = ACT_SPECIAL;
    bool ended = false;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        frame++;
        if (stood < 0 && p->act == ACT_STAND) stood = frame;
        const Local* l = local(p);
        if (p->act == ACT_NML_ATCK) {
            if (act_before != ACT_NML_ATCK) rate_at_jab.push_back(p->atck_rate);
            p->hit_flag = 1;
        }
        act_before = p->act;
        if (!ended && l->power_col != col_before) cycled++;
        if (ended && l->power_col != col_before) col_steps_after++;
        if (!ended && stood > 0 && !l->power_on) ended = true;
        col_before = l->power_col;
    };
    const MoveRecorder r = run_move_case(0x29, c);
    EXPECT_EQ(stood, 51) << "50 frames whatever the animation";
    EXPECT_EQ(rate_at_jab, (std::vector<u8>{48, 0})) << "only the next attack";
    EXPECT_TRUE(ended);
    EXPECT_GT(cycled, 40) << "the palette cycles while it runs";
    EXPECT_EQ(col_steps_after, 0) << "and stops with it";
    EXPECT_EQ(local_of(r.last()).power_hit, 0xFF);

    // A throw after the power-up disarms it and counts as connected.
    MoveCase t{.what = "powerup then a throw", .frames = 60};
    t.setup = started(SP_POWERUP, ACT_SPECIAL);
    bool thrown = false;
    t.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (thrown || p->act != ACT_STAND) return;
        thrown = true;
        p->throw_attr = PL29_TH_P;
        pl_tbl_call_pair(p, PLT_CATCH_SET, foe());
        EXPECT_EQ(local(p)->power_hit, 0xFF) << "marked connected";
        pl_tbl_call(p, PLT_CATCH);
        EXPECT_EQ(local(p)->power_arm, 0) << "disarmed";
        pl_stand_ret(p);
    };
    const MoveRecorder rt = run_move_case(0x29, t);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(local_of(rt.last()).power_on, 0) << "ended by the throw";
    EXPECT_EQ(pl_work[0].atck_rate, 0);
}

// The rush's hit target by the presses counted: 3 up to 9 presses, one more at 10, 14, 18
// and 24; 8 frames at least between two hits. It ends at once at a wall before its first hit, at
// the opponent's knock-out, and after 80 frames.
TEST(Pl29Hyper, TheRushsHitsByPressesAndItsEnds)
{
    const std::pair<u8, int> by_presses[] = {{0, 3},  {9, 3},  {10, 4}, {13, 4}, {14, 5},
                                             {17, 5}, {18, 6}, {23, 6}, {24, 7}, {255, 7}};
    for (auto [presses, hits] : by_presses) {
        SCOPED_TRACE(static_cast<int>(presses));
        MoveCase c{.what = "rush", .frames = 250};
        c.setup = [](PlayerWork* p) {
            started(SP_HEADCRUSH, ACT_HYPER)(p);
            p->pos[0] = 0.0f;
            p->face = 1;
            p->facing = 1;
            foe()->pos[0] = 2000.0f;
        };
        int got = -1, gap = 0, last_hit = 0, frame = 0;
        bool even = true;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            const Local* l = local(p);
            if (p->act == ACT_HYPER && p->routine_no[2] == 2) {
                p->timer2 = presses;
                p->hit_flag = 1;
                p->wall_hit = 0;
            }
            if (l->crush_hits != gap) {
                if (gap > 0 && frame - last_hit < 8) even = false;
                gap = l->crush_hits;
                last_hit = frame;
            }
            if (got < 0 && p->act == ACT_HYPER && p->routine_no[2] == 3) got = l->crush_hits;
        };
        run_move_case(0x29, c);
        EXPECT_EQ(got, hits);
        EXPECT_TRUE(even) << "8 frames at least between two hits";
    }

    struct End {
        const char* what;
        int frames; // of the rush
    };
    const End ends[] = {{"the wall before a hit", 1}, {"the knock-out", 1}, {"80 frames", 80}};
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        MoveCase c{.what = e.what, .frames = 140};
        const std::string what = e.what;
        c.setup = [](PlayerWork* p) {
            started(SP_HEADCRUSH, ACT_HYPER)(p);
            foe_at(p, 300.0f);
        };
        int rush = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const bool in = p->act == ACT_HYPER && p->routine_no[2] == 2;
            if (in) {
                rush++;
                p->pos[0] = foe()->pos[0] - (p->face ? 300.0f : -300.0f);
                if (what == "the wall before a hit") p->wall_hit = p->face ? 1 : 2;
                if (what == "the knock-out") foe()->vital = 0;
                if (what == "80 frames") {
                    p->wall_hit = p->face ? 1 : 2; // a wall after the first hit holds nothing
                    if (rush == 1) p->hit_flag = 1;
                }
            }
        };
        run_move_case(0x29, c);
        EXPECT_EQ(rush, e.frames);
    }
}

// The quake's pillars: 3 light ones 16 frames apart, 5 heavy ones 10 apart, each in front of
// the fighter and farther out; with 2 free records the crack and one pillar; the last pillar
// sounds with 4 frames of its wait left (it rises the frame after its wait).
TEST(Pl29Moves, TheQuakesPillars)
{
    struct Row {
        const char* what;
        u8 lv;
        s16 free; // records left, -1 all
        std::vector<int> gaps;
    } rows[] = {{"light", 0, -1, {16, 16}},
                {"heavy", 1, -1, {10, 10, 10, 10}},
                {"heavy with 2 free records: the crack and one pillar", 1, 2, {}}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120};
        c.setup = [&](PlayerWork* p) {
            started(SP_QUAKE, ACT_SPECIAL, w.lv)(p);
            foe_at(p, 900.0f);
        };
        bool filled = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.free < 0 || filled || p->routine_no[2] != 1) return;
            filled = true;
            while (work_rest_cnt > w.free) ASSERT_NE(work_get(nullptr, 13, 1), nullptr);
        };
        const MoveRecorder r = run_move_case(0x29, c);
        const std::vector<int> at = shown_at(r, 1, SH_PILLAR);
        ASSERT_EQ(at.size(), w.gaps.size() + 1);
        for (size_t i = 0; i < w.gaps.size(); i++) EXPECT_EQ(at[i + 1] - at[i], w.gaps[i]) << i;
        EXPECT_EQ(shown_at(r, 1, SH_CRACK).size(), 1u) << "the crack";
        // In front, farther out each: by their first shown places.
        const f32 x0 = r.recs()[at[0]].pos[0];
        f32 prev = 0.0f;
        for (int k : at)
            for (const MoveObj& o : r.recs()[k].objs)
                if (o.list == 1 && o.param == SH_PILLAR && o.shown && o.made == false) {
                    const f32 d = (o.pos[0] - x0) * (r.recs()[k].face ? 1.0f : -1.0f);
                    EXPECT_GT(d, 0.0f);
                    EXPECT_GE(d, prev);
                    prev = d;
                }
        if (w.free < 0) {
            const int last = at.back();
            int sounded = -1;
            for (size_t i = 0; i < r.recs().size(); i++)
                for (u32 s : r.recs()[i].sounds)
                    if ((s & 0xFFFF0000u) >> 16 == 0x3B && sounded < 0)
                        sounded = static_cast<int>(i);
            EXPECT_EQ(last - sounded, 5) << "sound 0x3B with 4 frames of the wait left";
        }
    }
}

// The punch's impact: framed by the follow-through's negative flags, its second layer made on
// its cue, played out and gone on 0x80 while the fighter still plays its follow-through; a flag
// past its frames holds it on its first, logged, and it goes with the follow-through.
TEST(Pl29Moves, ThePunchsImpact)
{
    for (bool past : {false, true}) {
        SCOPED_TRACE(past ? "a flag past its frames" : "the data's flags");
        MoveCase c{.what = "punch", .frames = 60};
        c.setup = [](PlayerWork* p) {
            started(SP_PUNCH, ACT_SPECIAL, 1)(p);
            foe_at(p, 900.0f);
        };
        if (past)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(PL29_SET_SPEC, PL29_SP_PUNCH_END + 2)->frames)
                    if (f.flag & 0x80) f.flag = 0x85;
            };
        const u32 past0 = chr_past_cnt(false);
        const MoveRecorder r = run_move_case(0x29, c);
        int impact_gone = -1, owner_left = -1, layers = 0, shown = 0;
        bool in_end = false;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            const bool end = m.anim_set == PL29_SET_SPEC && m.anim_no == PL29_SP_PUNCH_END + 2;
            if (in_end && !end && owner_left < 0) owner_left = static_cast<int>(i);
            in_end = in_end || end;
            bool impact = false;
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_ID || o.list != 3) continue;
                impact = impact || o.param == EF_IMPACT;
                layers += o.param == EF_IMPACT2 && o.made;
                shown += o.param == EF_IMPACT && o.shown;
            }
            if (impact) impact_gone = static_cast<int>(i) + 1;
        }
        ASSERT_GT(owner_left, 0);
        EXPECT_GT(shown, 0);
        if (!past) {
            EXPECT_LT(impact_gone, owner_left) << "played out before the follow-through's end";
            EXPECT_EQ(layers, 1) << "its second layer";
            EXPECT_EQ(chr_past_cnt(false), past0);
        } else {
            EXPECT_GE(impact_gone, owner_left) << "held until the fighter left its specials";
            EXPECT_GT(chr_past_cnt(false), past0) << "logged";
        }
    }
}

// The body press started in the air skips its first frame: its take-off comes one frame's time
// sooner than on the ground. It lands crouched after a hit, lying otherwise.
TEST(Pl29Moves, TheBodyPressFromTheGroundAndTheAir)
{
    struct Row {
        const char* what;
        bool air, hit;
        u8 land_no, posture;
    } rows[] = {{"ground, a hit", false, true, PL29_SP_PRESS_HIT, 1},
                {"ground, a miss", false, false, PL29_SP_PRESS_MISS, 3},
                {"air, a miss", true, false, PL29_SP_PRESS_MISS, 3}};
    int takeoff[2] = {-1, -1};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{
            .what = w.what, .cpu_sp = SP_PRESS, .cpu_kind = 1, .cpu_air = w.air, .frames = 90};
        c.setup = [](PlayerWork* p) { foe_at(p, 900.0f); };
        int start = -1, frame = 0, rise = -1;
        u8 land_no = 0, posture = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            if (p->act != ACT_SPECIAL || p->sp_no != SP_PRESS) return;
            if (start < 0) start = frame;
            if (rise < 0 && p->routine_no[2] == 2) rise = frame - start;
            if (w.hit && p->routine_no[2] == 2) p->hit_flag = 1;
            if (p->routine_no[2] == 3 && posture == 0xFF) {
                land_no = p->anim_no;
                posture = p->posture;
            }
        };
        run_move_case(0x29, c);
        ASSERT_GE(start, 0);
        EXPECT_EQ(land_no, w.land_no);
        EXPECT_EQ(posture, w.posture);
        takeoff[w.air ? 1 : 0] = rise;
    }
    EXPECT_EQ(takeoff[0] - takeoff[1], 3) << "the first frame (3 long) skipped in the air";
}

// The run: after its take-off 10.0 toward the facing side for one frame, then 6.6666665 with
// its stop to the animation's end.
TEST(Pl29Moves, TheRunDash)
{
    MoveCase c{.what = "dash", .pad = {F, 0, F, 0}, .frames = 40};
    c.check = [](const MoveRecorder& r) {
        std::vector<MoveRec> v;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_DASH) v.push_back(m);
        size_t k = 0;
        while (k < v.size() && v[k].rb[2] < 2) k++;
        ASSERT_LT(k + 2, v.size());
        const f32 s = v[k].face ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(v[k].spd[0], 10.0f * s);
        EXPECT_FLOAT_EQ(v[k + 1].spd[0], 6.6666665f * s);
        EXPECT_EQ(v[k + 1].anim_no, PL29_DASH_STOP);
        EXPECT_NEAR(v[k + 2].pos[0] - v[k + 1].pos[0], 6.6666665f * s, 1e-3f);
        EXPECT_EQ(r.last().act, ACT_STAND);
    };
    run_move_cases(0x29, {c});
}

// The special-move numbers without a move of their own stand at once.
TEST(Pl29Moves, TheSparesStandAtOnce)
{
    for (u8 sp : {5, 6, 8}) {
        SCOPED_TRACE(static_cast<int>(sp));
        MoveCase c{.what = "spare", .frames = 2};
        c.setup = started(sp, ACT_SPECIAL);
        const MoveRecorder r = run_move_case(0x29, c);
        EXPECT_EQ(r.recs()[0].act, ACT_STAND);
    }
}

// ---- the win poses -------------------------------------------------------------------------
namespace {
void win_start(PlayerWork* p, u8 kind)
{
    vs_sys_work.state = VS_WIN;
    vs_sys_work.winner = 0;
    vs_sys_work.members[0] = 1;
    pl_act_set(p, ACT_WIN);
    p->param = kind;
    pl_tbl_call(p, PLT_WIN);
}
} // namespace

// A knock-out win's pose by the defeated point player's status bit, Sys->frame_cnt & 3 and
// the match's flag: the walk-outs (0, 1) only once the flag allows them; the others by kind.
TEST(Pl29Win, ThePoseByStatusCounterAndFlag)
{
    struct Row {
        u8 kind;
        bool status;
        u32 cnt;
        u8 flag;
        u8 pose;
    };
    const Row rows[] = {
        {0, false, 0, 0, 6}, {0, false, 1, 0, 7}, {0, false, 2, 0, 6}, {0, false, 3, 0, 7},
        {0, false, 0, 1, 0}, {0, false, 1, 1, 1}, {0, false, 2, 1, 6}, {0, false, 7, 1, 7},
        {0, true, 0, 1, 6},  {0, true, 1, 0, 6},  {1, false, 0, 0, 2}, {2, false, 0, 0, 7},
        {3, false, 0, 0, 7}, {4, false, 0, 0, 3}, {9, false, 0, 0, 9},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(w.kind) << " status " << w.status
                                        << " cnt " << w.cnt << " flag " << int(w.flag));
        MoveCase c{.what = "win", .frames = 3};
        u8 pose = 0xFF;
        c.setup = [&](PlayerWork* p) {
            foe()->status = w.status ? 0x04000000u : 0;
            Sys->frame_cnt = w.cnt;
            vs_sys_work.win_flag = w.flag;
            win_start(p, w.kind);
            pose = p->param;
        };
        run_move_case(0x29, c);
        EXPECT_EQ(pose, w.pose);
    }
}

// The walk-out walks forward until a push, which starts attack 4 with its animation, then the
// walk's end; pl_win_end_ck cuts the pose at once, in any phase.
TEST(Pl29Win, TheWalkOutsAttackOnAPushAndItsEnd)
{
    MoveCase c{.what = "walk-out", .frames = 40};
    c.setup = [](PlayerWork* p) {
        Sys->frame_cnt = 0;
        vs_sys_work.win_flag = 1;
        foe()->status = 0;
        win_start(p, 0);
    };
    int frame = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        frame++;
        vs_sys_work.push_byte = frame == 10 ? 1 : 0;
        if (frame == 9) {
            EXPECT_EQ(p->anim_set, PL29_SET_STAND);
            EXPECT_EQ(p->anim_no, PL29_WALK);
            EXPECT_FLOAT_EQ(p->spd[0], p->facing ? 3.3333333f : -3.3333333f);
        }
        if (frame == 11) {
            EXPECT_EQ(p->atck_no, PL29_ATCK_WALK);
            EXPECT_EQ(p->anim_set, PL29_SET_STAND_K);
            EXPECT_EQ(p->anim_no, PL29_WALK_ATCK);
        }
    };
    const MoveRecorder r = run_move_case(0x29, c);
    EXPECT_EQ(r.last().anim_set, PL29_SET_WIN);
    EXPECT_EQ(r.last().anim_no, PL29_WIN_WALK_END);

    for (u8 phase : {0, 1, 2}) {
        SCOPED_TRACE(static_cast<int>(phase));
        MoveCase e{.what = "cut", .frames = 4};
        e.setup = [phase](PlayerWork* p) {
            vs_sys_work.win_flag = 1;
            Sys->frame_cnt = 0;
            win_start(p, 0);
            pl_tbl_call(p, PLT_WIN);
            p->routine_no[3] = phase;
            vs_sys_work.state = VS_END_WAIT;
            pl_tbl_call(p, PLT_WIN);
            EXPECT_EQ(p->act, ACT_STAND) << "cut by the pose's end";
        };
        run_move_case(0x29, e);
    }
}
} // namespace home
