// Character 0x0C's hypers run through on the fight harness: the maximum's legs (its contacts,
// re-aims, hits, final leg, ten legs and time over) as one table, the hyper web throw caught
// and missed, and the crawler's hits from its frames.
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl0c;

enum { MD_MOVE = 1, MD_HIT = 2 };

// A leg of the maximum as it ran: its direction and attack at its start, the contact it
// ended on (0 none), whether it struck.
struct Leg {
    u32 at;
    u8 dir, atck;
    u8 contacts = 0;
    bool struck = false;
    std::vector<u8> dirs; // the direction on each frame of the leg's flight
};
struct MaxRun {
    std::vector<Leg> legs;
    u8 hits0 = 0, legs0 = 0;
    int ended_at = -1; // the frame the move left the dashes
    u8 last_act = 0;
};

void start_hyper(PlayerWork* p, u8 sp)
{
    vs_sys_work.gauge_lv[0] = 1;
    p->sp_no = sp;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_HYPER);
}

// Where the opponent is while the dashes fly: far away, kept on the dash's attack box (each leg
// strikes it), or kept there until the first hit and struck no more after it (kept strike-safe).
enum Keep { AWAY, ON_BOX, FIRST_HIT_ONLY };

// The hit check's box units, per unit of a box's offset and size.
constexpr f32 BOX_UX = 1.6666666f, BOX_UY = 2.142857f;

const HitBox* box_of(PlayerWork* w, s32 body)
{
    const auto* hs = reinterpret_cast<const HitBoxSet*>(w->hit_ptr.get());
    if (!hs) return nullptr;
    const s16 n = body < 0 ? hs->atck1 : hs->body[body];
    return n > 0 ? hit_box_get(w, static_cast<u32>(n) & HIT_BOX_NO) : nullptr;
}

// The opponent's middle body box on the dasher's attack box where the dash carries it next
// frame (the hit check runs before the next look at the frame).
void keep_on_box(PlayerWork* p, PlayerWork* o)
{
    const HitBox* a = box_of(p, -1);
    const HitBox* b = box_of(o, 1);
    if (!a || !b) return;
    const f32 ax = p->pos[0] + p->spd[0] + (p->facing ? -1.0f : 1.0f) * a->x * p->scale[0] * BOX_UX;
    const f32 ay = p->pos[1] + p->spd[1] - a->y * p->scale[1] * BOX_UY;
    o->pos[0] = ax - (o->facing ? -1.0f : 1.0f) * b->x * o->scale[0] * BOX_UX;
    o->pos[1] = std::max(o->floor_y, ay + b->y * o->scale[1] * BOX_UY);
}

// The maximum from the ground, the opponent kept as keep says, its damage held (the hits'
// reaction a hold, its timer topped up while it lasts).
MaxRun run_maximum(Keep keep, std::function<void(PlayerWork*, Local*, u32)> each = nullptr)
{
    MaxRun run;
    u8 rb3 = 0;
    MoveCase c{.what = "maximum", .frames = 500, .setup = [&](PlayerWork* p) {
                   start_hyper(p, SP_MAXIMUM);
                   if (keep == AWAY) p->opp->pos[0] = p->pos[0] + (p->face ? 2000.0f : -2000.0f);
               }};
    c.data = [](MoveData& m) {
        for (auto& a : m.atcks)
            if (a.first >= PL0C_ATCK_MAXIMUM && a.first <= PL0C_ATCK_MAXIMUM_LAST) a.second[1] = 5;
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        Local* l = local(p);
        const u32 k = static_cast<u32>(r.recs().size() - 1);
        const bool dashing = p->act == ACT_HYPER && p->routine_no[2] == 1;
        if (dashing && !run.legs0) {
            run.legs0 = l->max_legs;
            run.hits0 = l->max_hits;
        }
        if (dashing && p->routine_no[3] == MD_MOVE && rb3 != MD_MOVE)
            run.legs.push_back({k, p->dir, p->atck_no, 0, false, {}});
        if (!run.legs.empty()) {
            Leg& g = run.legs.back();
            if (dashing && p->routine_no[3] == MD_MOVE) g.dirs.push_back(p->dir);
            if (dashing && p->routine_no[3] == MD_HIT && rb3 == MD_MOVE)
                g.contacts = l->max_contacts;
            g.struck |= (p->hit_flag & 0x80) != 0 && dashing;
        }
        if (run.ended_at < 0 && !run.legs.empty() && !dashing) run.ended_at = int(k);
        rb3 = dashing ? p->routine_no[3] : 0;
        PlayerWork* o = p->opp;
        const bool struck_once = keep == FIRST_HIT_ONLY && l->max_has_hit;
        if (keep != AWAY && dashing && p->routine_no[3] == MD_MOVE && !struck_once)
            keep_on_box(p, o);
        if (struck_once) o->strike_safe = 2;
        if (keep != AWAY && o->routine_no[1] == 3) o->timer = 60;
        if (each) each(p, l, k);
        run.last_act = p->act;
    };
    run_move_case(0x0C, c);
    return run;
}
bool one_surface(u8 contacts)
{
    return contacts == 1 || contacts == 2 || contacts == 4 || contacts == 8;
}
} // namespace

// The maximum's legs, the opponent out of the way or kept on the dash's attack box (its damage
// held): each leg ends on one surface, never the one the last leg ended on; after a hit it
// re-aims by one step every 5 frames; four hits lead to the final leg; ten legs at most; time
// over ends a leg at once.
TEST(Pl0cMaximum, TheLegsAsOneTable)
{
    struct Row {
        const char* what;
        Keep keep;
        std::function<void(PlayerWork*, Local*, u32)> each;
        std::function<void(const MaxRun&)> check;
    };
    const Row rows[] = {
        {"none in the way: one leg to the floor, then the landing", AWAY, nullptr,
         [](const MaxRun& r) {
             ASSERT_EQ(r.legs.size(), 1u);
             EXPECT_EQ(r.legs[0].contacts, 4) << "the floor";
             EXPECT_FALSE(r.legs[0].struck);
             EXPECT_EQ(r.last_act, ACT_STAND);
         }},
        {"one hit, the opponent held on: ten legs, each off another surface", FIRST_HIT_ONLY,
         nullptr,
         [](const MaxRun& r) {
             EXPECT_EQ(r.legs0, 10);
             EXPECT_EQ(r.hits0, 4);
             ASSERT_EQ(r.legs.size(), 10u);
             EXPECT_TRUE(r.legs[0].struck);
             for (size_t k = 0; k < r.legs.size(); k++) {
                 SCOPED_TRACE(testing::Message() << "leg " << k);
                 const Leg& g = r.legs[k];
                 EXPECT_TRUE(one_surface(g.contacts));
                 if (k > 0) {
                     EXPECT_EQ(g.contacts & r.legs[k - 1].contacts, 0) << "the same surface twice";
                     EXPECT_EQ(g.atck, PL0C_ATCK_MAXIMUM_LEG + (g.dir >> 3));
                 }
                 /* after the first hit: a step of one every 5 frames at most */
                 for (size_t i = 1; k > 0 && i < g.dirs.size(); i++) {
                     const u8 step = static_cast<u8>(g.dirs[i] - g.dirs[i - 1]) & 63;
                     if (!step) continue;
                     EXPECT_TRUE(step == 1 || step == 63) << "frame " << i;
                     EXPECT_EQ(i % 5, 0u) << "frame " << i;
                 }
             }
             bool reaimed = false;
             for (const Leg& g : r.legs) reaimed |= g.dirs.front() != g.dirs.back();
             EXPECT_TRUE(reaimed);
             EXPECT_EQ(r.last_act, ACT_STAND);
         }},
        {"each leg striking: four hits, then the final leg", ON_BOX, nullptr,
         [](const MaxRun& r) {
             ASSERT_EQ(r.legs.size(), 5u);
             for (size_t k = 0; k < 4; k++) {
                 SCOPED_TRACE(testing::Message() << "leg " << k);
                 EXPECT_TRUE(r.legs[k].struck);
                 EXPECT_TRUE(one_surface(r.legs[k].contacts));
                 if (k > 0) EXPECT_EQ(r.legs[k].atck, PL0C_ATCK_MAXIMUM_LEG + (r.legs[k].dir >> 3));
             }
             EXPECT_EQ(r.legs[4].atck, PL0C_ATCK_MAXIMUM_LAST);
             EXPECT_TRUE(r.legs[4].struck) << "its hit ends the dashes";
             EXPECT_EQ(r.legs[4].contacts, 0);
             EXPECT_EQ(r.last_act, ACT_STAND);
         }},
        {"time over in the first leg", ON_BOX,
         [](PlayerWork* p, Local*, u32) {
             if (p->routine_no[2] == 1 && p->routine_no[3] == MD_MOVE && p->timer == 27)
                 vs_sys_work.time_over = 1;
         },
         [](const MaxRun& r) {
             ASSERT_EQ(r.legs.size(), 1u);
             EXPECT_EQ(r.ended_at, int(r.legs[0].at) + 4) << "the next frame";
             EXPECT_EQ(r.legs[0].contacts, 0);
         }},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        w.check(run_maximum(w.keep, w.each));
    }
}
} // namespace home

namespace home {
namespace {
const MoveObj* grab_box(const MoveRec& m)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_SHL0C_02 && o.list == 1) return &o;
    return nullptr;
}
} // namespace

// The hyper web throw: an airborne opponent at the grab box is caught, pulled and thrown (its
// vitality falls at the release) and the thrower lands in the throw's own landing; one out of
// reach, or a grab box the pool refused, is a miss landing in the common landing; neither
// holds the fighter.
TEST(Pl0cHypers, TheHyperWebThrowCaughtAndMissed)
{
    enum Way { CAUGHT, OUT_OF_REACH, NO_BOX };
    struct Row {
        const char* what;
        Way way;
        u8 landing_set, landing_no;
    };
    const Row rows[] = {
        {"the opponent at the grab box: caught", CAUGHT, PL0C_SET_HYPER, PL0C_HY_HWEB + 5},
        {"the opponent out of reach: a miss", OUT_OF_REACH, PL0C_SET_LAND, 3},
        {"no grab box: a miss", NO_BOX, PL0C_SET_LAND, 3},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool caught = false, missed = false, boxed = false;
        s32 vital_caught = -1, vital_end = -1;
        MoveCase c{.what = w.what, .frames = 220, .setup = [&](PlayerWork* p) {
                       start_hyper(p, SP_HWEBTHROW);
                       p->opp->pos[0] = p->pos[0] + (p->face ? 300.0f : -300.0f);
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            Local* l = local(p);
            PlayerWork* v = p->opp;
            const MoveObj* box = grab_box(r.last());
            boxed |= box != nullptr;
            if (w.way == CAUGHT && box && l->hweb_state == 0) {
                v->pos[0] = box->pos[0];
                v->pos[1] = box->pos[1] - 120.0f;
                v->posture = 2;
            }
            if (w.way == NO_BOX && p->act == ACT_HYPER && p->routine_no[2] == 1 &&
                p->routine_no[3] == 0)
                while (work_rest_cnt > 0)
                    if (!work_get(nullptr, 13, 1)) break;
            if (l->hweb_state == 1 && !caught) {
                caught = true;
                vital_caught = v->vital;
            }
            missed |= l->hweb_state < 0 && !caught;
            vital_end = v->vital;
        };
        const MoveRecorder r = run_move_case(0x0C, c);
        EXPECT_EQ(boxed, w.way != NO_BOX);
        EXPECT_EQ(caught, w.way == CAUGHT);
        EXPECT_EQ(missed, w.way != CAUGHT);
        if (w.way == CAUGHT) {
            EXPECT_LT(vital_end, vital_caught) << "the throw's blow";
        }
        int landing = -1;
        for (size_t k = 0; k < r.recs().size() && landing < 0; k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[2] == 2 && r.recs()[k].rb[3] == 1)
                landing = int(k);
        ASSERT_GE(landing, 0) << "landed";
        EXPECT_EQ(r.recs()[landing].anim_set, w.landing_set);
        EXPECT_EQ(r.recs()[landing].anim_no, w.landing_no);
        EXPECT_EQ(r.recs()[landing].pos[1], 0.0f);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The crawler: each attack its frames name is armed in turn (95, then 96), each strikes the
// opponent close by once, and the move ends standing. (Its first striking frame comes after
// the 12 frames the hyper's start keeps the fighter's own boxes from hitting.)
TEST(Pl0cHypers, TheCrawlersHitsFromItsFrames)
{
    std::vector<u8> armed;
    std::vector<u8> struck_by; /* the armed attack on each frame the opponent's vitality fell */
    s32 was = -1;
    MoveCase c{.what = "crawler", .frames = 160, .setup = [](PlayerWork* p) {
                   start_hyper(p, SP_CRAWLER);
                   p->opp->pos[0] = p->pos[0] + (p->face ? 90.0f : -90.0f);
               }};
    c.data = [](MoveData& m) {
        std::vector<MoveFrame>& f = m.find(PL0C_SET_HYPER, PL0C_HY_CRAWLER)->frames;
        MoveFrame pause = f[0];
        pause.time = 12;
        f.insert(f.begin() + 2, pause);
    };
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const bool on = p->act == ACT_HYPER && p->routine_no[2] == 2;
        if (on && (armed.empty() || armed.back() != p->atck_no)) armed.push_back(p->atck_no);
        if (on) p->opp->pos[0] = p->pos[0] + (p->face ? 90.0f : -90.0f);
        const s32 v = p->opp->vital;
        if (was >= 0 && v < was) struck_by.push_back(p->atck_no);
        was = v;
    };
    const MoveRecorder r = run_move_case(0x0C, c);
    const std::vector<u8> want = {PL0C_ATCK_CRAWLER, 95, 96};
    EXPECT_EQ(armed, want);
    EXPECT_EQ(struck_by, std::vector<u8>({95, 96}));
    EXPECT_EQ(r.last().act, ACT_STAND);
}
} // namespace home
