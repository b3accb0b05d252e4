// Character 0x22's entrance, win poses, throws, ordinary moves and objects on the toolkit's move
// data: the mirror match's late entrance, the shots' starts and ends, the long beam and its
// layer, the rush's glow, the win poses' picks, figures and props, the throws' holds, the
// normals' second hits, the team slots, and the phases that wait for a signal the data may not
// give, by case tables.
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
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

PlayerWork* own_fight(FightOpts o = {})
{
    o.chars[0] = 0x22;
    o.draw = false;
    if (!fh_start(o)) return nullptr;
    return &pl_work[0];
}

// The live objects of the fighter with an id and variant, on any of lists 1-4.
std::vector<Work*> objs_of(const PlayerWork* p, u16 id, int param)
{
    std::vector<Work*> v;
    for (int l = 1; l <= 4; l++)
        for (Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id &&
                wk->param == param && wk->routine.get() != nullptr)
                v.push_back(wk);
    return v;
}
f32 fwd(const PlayerWork* p, f32 x)
{
    return p->face ? x : -x;
}
} // namespace

// A mirror match: the two entrances never coincide. One takes the late entrance, unseen while
// the fight's state is below 2, then set 640 from its place; the other runs in from 320 with its
// figure. Both end.
TEST(Pl22Entrance, TheMirrorMatchsLateEntranceWaitsUnseen)
{
    for (u16 seed : {0x1234, 0x0001, 0x8765}) {
        SCOPED_TRACE(seed);
        FightOpts o;
        o.entrance = true;
        o.state = VS_WAIT;
        o.chars[1] = 0x22;
        o.seed = seed;
        ASSERT_NE(own_fight(o), nullptr);
        PlayerWork* a = &pl_work[0];
        PlayerWork* b = &pl_work[1];
        const f32 place[2] = {a->pos[0], b->pos[0]};
        bool late_hidden = true;
        int late = -1;
        f32 late_start = 0.0f, first_start = 0.0f;
        for (int k = 0; k < 400; k++) {
            if (k == 60) vs_sys_work.state = VS_APPEAR;
            fh_frame();
            if (k == 0) {
                ASSERT_NE(a->routine_no[3] >= 5, b->routine_no[3] >= 5) << "one late entrance";
                late = b->routine_no[3] >= 5 ? 1 : 0;
                first_start = pl_work[late ^ 1].pos[0] - place[late ^ 1];
            }
            PlayerWork* l = &pl_work[late];
            if (k < 60 && l->disp_on) late_hidden = false;
            if (k == 60) late_start = l->pos[0] - place[late];
        }
        EXPECT_TRUE(late_hidden);
        EXPECT_FLOAT_EQ(std::abs(late_start), 640.0f);
        EXPECT_FLOAT_EQ(std::abs(first_start), 320.0f);
        for (int s = 0; s < 2; s++) EXPECT_GE(pl_work[s].routine_no[1], 1) << "entrance over";
    }
}

// The entrance against another character: run in, braked, set back on its place where its
// speed turns; its figure runs off once its flag has come, or its animation has ended when
// the data gives none.
TEST(Pl22Entrance, TheEntranceEndsOnItsPlaceAndItsFigureRunsOff)
{
    for (bool flags : {true, false}) {
        SCOPED_TRACE(flags ? "the data's flags" : "no flags");
        FightOpts o;
        o.entrance = true;
        o.state = VS_APPEAR;
        if (!flags)
            o.data = [](u8 chr, PlDatOpts& d) {
                if (chr != 0x22) return;
                MoveData m = move_data_of(0x22);
                for (MoveFrame& f : m.find(PL22_SET_APPEAR, PL22_AP_FIGURE)->frames) f.flag = 0;
                move_data_apply(m, &d);
            };
        PlayerWork* p = own_fight(o);
        ASSERT_NE(p, nullptr);
        const f32 place = p->pos[0];
        int figure_frames = 0;
        for (int k = 0; k < 400; k++) {
            fh_frame();
            if (!objs_of(p, pl22::OBJ_EFFECT, pl22::EF_APPEAR).empty()) figure_frames++;
        }
        EXPECT_GE(p->routine_no[1], 1) << "entrance over";
        EXPECT_FLOAT_EQ(p->pos[0], place);
        EXPECT_GT(figure_frames, 29) << "it ran off for 29 frames";
        EXPECT_LT(figure_frames, 60);
        EXPECT_TRUE(objs_of(p, pl22::OBJ_EFFECT, pl22::EF_APPEAR).empty());
    }
}

// The shots' starts: the normal ground shot held on its owner until its flag, then 265.71426
// higher and 133.33333 further forward; the dark ones from their own places, flying at once;
// the dark air shot spent as it reaches the floor.
TEST(Pl22Shots, TheShotsStartWhereTheyShould)
{
    struct Row {
        const char* what;
        u8 variant;
        f32 dx, dy;   // from the owner where it starts to fly
        bool held;    // held on the owner first
        f32 floor_up; // the owner this high (the air shot)
    } rows[] = {
        {"ground shot", pl22::SH_SHOT, 133.33333f, 265.71426f, true, 0.0f},
        {"dark ground shot", pl22::SH_FIRE, 130.0f, 117.85714f, false, 0.0f},
        {"dark air shot", pl22::SH_JFIRE, 115.0f, 83.57143f, false, 200.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = own_fight();
        ASSERT_NE(p, nullptr);
        p->sw_lv = 1;
        p->pos[1] = p->floor_y + w.floor_up;
        untouchable(p);
        Work* s = pl22::shl22_00_set(p, w.variant);
        ASSERT_NE(s, nullptr);
        const u16 gen = work_gen[s - work_buff];
        const f32 ox = p->pos[0], oy = p->pos[1];
        int held = 0, flying = 0;
        bool landed_spent = false;
        for (int k = 0; k < 120 && work_gen[s - work_buff] == gen; k++) {
            p->catch_cnt = 10; /* the owner held still */
            fh_frame();
            if (s->routine.get() != pl22::shl22_00_main) break;
            if (s->routine_no[1] == 0) {
                held++;
                EXPECT_FLOAT_EQ(s->pos[0], ox) << "on its owner";
                continue;
            }
            if (flying++ == 0) {
                /* A held shot is let go where it lies; a dark one flew a frame already. */
                const f32 x = w.held ? s->pos[0] : s->pos[0] - s->spd[0];
                const f32 y = w.held ? s->pos[1] : s->pos[1] - s->spd[1];
                EXPECT_FLOAT_EQ(x, ox + fwd(p, w.dx));
                EXPECT_FLOAT_EQ(y, oy + w.dy);
            }
            if (s->routine_no[1] == 2 && w.variant == pl22::SH_JFIRE && !landed_spent) {
                landed_spent = true;
                EXPECT_LE(s->pos[1], p->floor_y) << "spent where it reached the floor";
                EXPECT_EQ(s->anim_no, PL22_EF_JFIRE_END);
            }
        }
        EXPECT_EQ(held > 0, w.held);
        EXPECT_GT(flying, 0);
        if (w.variant == pl22::SH_JFIRE) EXPECT_TRUE(landed_spent);
    }
}
} // namespace home
