// Character 0x0C's moves run through on the fight harness: the sting's follow-up after a clean
// hit, the swing's three repeats after a super jump, and its overlay layer and move effects
// driven on their own from the owner's state.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0c;

constexpr u16 D = C_D, B = C_B, DB = C_DB, LP = IN_LP, LK = IN_LK;

// Every other frame the button, so that each is a new press.
std::vector<u16> mash(u16 button, u32 frames)
{
    std::vector<u16> w;
    for (u32 k = 0; k < frames; k++) w.push_back(k & 1 ? 0 : button);
    w.push_back(0);
    return w;
}
} // namespace

// The sting's follow-up: after a clean hit, a punch pressed at the top (or the CPU) drops into
// it with its own attack; without the press, or without the hit, the sting falls plainly.
TEST(Pl0cSpecials, TheStingsFollowUp)
{
    struct Row {
        const char* what;
        bool close, press, cpu;
        bool follow;
    };
    const Row rows[] = {
        {"a clean hit and a punch at the top", true, true, false, true},
        {"a clean hit, no press", true, false, false, false},
        {"a clean hit, the CPU", true, false, true, true},
        {"no hit, a punch at the top", false, true, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        for (u8 lv : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "strength " << int(lv));
            MoveCase c{.what = w.what, .frames = 150, .setup = [&](PlayerWork* p) {
                           const f32 d = w.close ? 90.0f : 900.0f;
                           p->opp->pos[0] = p->pos[0] + (p->face ? d : -d);
                           if (w.cpu) return; /* the CPU asks for it */
                           p->sp_no = SP_STING;
                           p->sw_lv = p->strength = lv;
                           p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                           act_st_set(p, ACT_SPECIAL);
                       }};
            if (w.press) c.pad = mash(LP, 40);
            if (w.cpu) {
                c.cpu_sp = SP_STING;
                c.cpu_strength = lv;
            }
            bool follow = false, hit = false;
            u8 follow_atck = 0;
            c.each = [&](PlayerWork* p, const MoveRecorder& r) {
                const MoveRec& m = r.last();
                hit |= (p->hit_flag & 0x80) && p->act == ACT_SPECIAL;
                if (!follow && m.anim_set == PL0C_SET_SPEC && m.anim_no == PL0C_SP_STING_FOLLOW) {
                    follow = true;
                    follow_atck = p->atck_no;
                }
            };
            const MoveRecorder r = run_move_case(0x0C, c);
            EXPECT_EQ(hit, w.close);
            EXPECT_EQ(follow, w.follow);
            if (w.follow) {
                EXPECT_EQ(follow_atck, PL0C_ATCK_STING + 3 + lv);
            }
            EXPECT_NE(r.last().act, ACT_SPECIAL);
        }
    }
}

// The swing after a super jump: a person's swing command in each fall swings again, three
// times, each turned about; a fourth is refused. A fighter the CPU drives takes no repeat. The
// fall reads the command on its flagged frames alone: here each of its frames is flagged.
TEST(Pl0cSpecials, TheSwingsThreeRepeats)
{
    std::vector<u16> swing;
    for (u32 k = 0; k < 60; k++)
        for (u16 l : {D, D, DB, DB, B, u16(B | LK), u16(0), u16(0)}) swing.push_back(l);
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(cpu ? "the CPU" : "a person");
        std::vector<u8> repeats; /* the repeats left at each air swing's start */
        std::vector<u8> faces;
        u8 rb2 = 0xFF;
        MoveCase c{.what = "swings", .pad = swing, .frames = 480, .setup = [&](PlayerWork* p) {
                       pl_act_set(p, ACT_SJUMP_AIR);
                       p->posture = 2;
                       p->sjump = 1;
                       p->pos[1] = p->floor_y + 900.0f;
                       p->spd[1] = p->acc[1] = 0.0f;
                       pl_char_set(p, 1, 9);
                   }};
        c.data = [](MoveData& m) {
            std::vector<MoveFrame>& f = m.find(PL0C_SET_SPEC, PL0C_SP_SWING + 2 + 3)->frames;
            MoveFrame one = f[0];
            one.time = 1;
            one.flag = 1;
            f.assign(40, one);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act != ACT_SPECIAL && repeats.empty()) {
                p->pos[1] = p->floor_y + 900.0f;
                p->spd[1] = p->acc[1] = 0.0f;
            }
            const u8 now = p->act == ACT_SPECIAL && p->sp_no == SP_SWING ? p->routine_no[2] : 0xFF;
            if (now == 1 && rb2 != 1 && p->param == 1) {
                repeats.push_back(local(p)->swing_repeats);
                faces.push_back(p->face);
                if (cpu && !p->cpu) cpu_request(0, SP_CHOUHATSU, 0, 0, false);
            }
            rb2 = now;
        };
        run_move_case(0x0C, c);
        const std::vector<u8> want = cpu ? std::vector<u8>{3} : std::vector<u8>{3, 2, 1, 0};
        EXPECT_EQ(repeats, want) << "the repeats left at each swing's start";
        for (size_t k = 1; k < faces.size(); k++) EXPECT_NE(faces[k], faces[k - 1]) << "turned";
    }
}
} // namespace home

namespace home {
namespace {
// A fight with 0x0C's own moves in slot 0, drawn nothing; the fighter.
PlayerWork* fight0c()
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x0C;
    if (!fh_start(o)) return nullptr;
    return &pl_work[0];
}
int layers_of(const PlayerWork* p)
{
    int n = 0;
    for (Work* w = work_top[3]; w; w = w->next)
        n += w->routine.get() == pls0c_01_main && w->owner.get() == p;
    return n;
}
} // namespace

// The overlay layer, one per member: it shows the overlay its owner's frame names, at the frame
// its owner's signed action flag gives (the first when that is negative or past the end),
// plays out alone once the frames name none, and goes with a change of character.
TEST(Pl0cEffects, TheOverlayLayer)
{
    PlayerWork* p = fight0c();
    ASSERT_NE(p, nullptr);
    Work* ov = chr_obj_find(3, pls0c_01_main, p);
    ASSERT_NE(ov, nullptr) << "made with the fighter";
    EXPECT_EQ(pls0c_01_set(p), nullptr) << "a second set makes none";
    EXPECT_EQ(layers_of(p), 1);
    pls0c_01_main(ov);
    p->disp_on = 1;
    struct Row {
        s8 flag;
        u32 frame; /* the frame shown */
    };
    const Row rows[] = {{0, 0}, {2, 2}, {1, 1}, {3, 0}, {-1, 0}, {100, 0}};
    u32 first = 0;
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "flag " << int(w.flag));
        p->frame.hold[1] = 1;
        p->frame.flag = static_cast<u8>(w.flag);
        pls0c_01_main(ov);
        EXPECT_EQ(ov->anim_set, PL0C_SET_WEB);
        EXPECT_EQ(ov->anim_no, 39);
        EXPECT_EQ(ov->disp_on, 1);
        if (w.flag == 0) first = ov->frame_ptr.addr();
        EXPECT_EQ(ov->frame_ptr.addr() - first, w.frame * 20) << "restarted at its frame";
        EXPECT_EQ(ov->pos[0], p->pos[0]);
    }
    p->frame.hold[1] = 0;
    int shown = 0;
    for (int k = 0; k < 40 && ov->disp_on; k++, shown++) pls0c_01_main(ov);
    EXPECT_EQ(ov->disp_on, 0) << "played out";
    EXPECT_GT(shown, 0);
    EXPECT_EQ(layers_of(p), 1) << "kept for the next overlay";
    p->kind = 0x0B;
    pls0c_01_main(ov);
    p->kind = 0x0C;
    EXPECT_EQ(layers_of(p), 0) << "gone with its character";
}

// The move effects on their own: the entrance flash lasts the drop; the taunt sign takes the
// taunt's pick (three on facing the other way) and lasts the taunt; the thrown web flies on,
// stops dead on the floor and ends with its animation.
TEST(Pl0cEffects, TheMoveEffects)
{
    PlayerWork* p = fight0c();
    ASSERT_NE(p, nullptr);
    auto alive = [](Work* w, u16 gen) {
        return work_gen[w - work_buff] == gen && !chr_obj_ended(w);
    };
    {
        SCOPED_TRACE("the entrance flash");
        p->anim_set = PL0C_SET_APPEAR;
        p->anim_no = 1;
        p->frame.flag = 0;
        Work* w = pls0c_03_set(p, 0);
        ASSERT_NE(w, nullptr);
        const u16 gen = work_gen[w - work_buff];
        for (int k = 0; k < 5; k++) pls0c_03_main(w);
        EXPECT_TRUE(alive(w, gen));
        EXPECT_EQ(w->pos[1], p->floor_y);
        p->anim_no = 3;
        pls0c_03_main(w);
        EXPECT_FALSE(alive(w, gen)) << "the drop is over";
    }
    for (u8 facing : {0, 1})
        for (u8 pick : {0, 2, 5}) {
            SCOPED_TRACE(testing::Message()
                         << "the taunt sign, pick " << int(pick) << " facing " << int(facing));
            p->act = ACT_SPECIAL;
            p->routine_no[1] = 0;
            p->frame.flag = 0;
            p->facing = facing;
            p->param = pick;
            Work* w = pls0c_03_set(p, 2);
            ASSERT_NE(w, nullptr);
            const u16 gen = work_gen[w - work_buff];
            pls0c_03_main(w);
            const u32 n = (pick < 3 ? pick : 0) + (facing ? 3 : 0);
            EXPECT_EQ(w->anim_no, 26 + n);
            pls0c_03_main(w);
            EXPECT_FLOAT_EQ(w->pos[0], p->pos[0] + (facing ? 266.66666f : 0.0f));
            EXPECT_TRUE(alive(w, gen));
            p->act = ACT_STAND;
            pls0c_03_main(w);
            EXPECT_FALSE(alive(w, gen)) << "the taunt is over";
        }
    {
        SCOPED_TRACE("the thrown web");
        p->facing = 0;
        Work* w = pls0c_03_set(p, 3);
        ASSERT_NE(w, nullptr);
        const u16 gen = work_gen[w - work_buff];
        pls0c_03_main(w);
        EXPECT_FLOAT_EQ(w->pos[0], p->pos[0] + 106.666664f);
        const f32 x0 = w->pos[0];
        pls0c_03_main(w);
        EXPECT_GT(w->pos[0], x0) << "flying forward";
        int frames = 1;
        f32 landed_x = 0.0f;
        while (alive(w, gen) && frames < 200) {
            pls0c_03_main(w);
            frames++;
            if (w->pos[1] == p->floor_y && landed_x == 0.0f) landed_x = w->pos[0];
            if (landed_x != 0.0f && alive(w, gen)) {
                EXPECT_EQ(w->pos[0], landed_x) << "stopped";
            }
        }
        EXPECT_NE(landed_x, 0.0f) << "on the floor";
        EXPECT_FALSE(alive(w, gen));
        EXPECT_LE(frames, 50) << "its animation's length";
    }
}
} // namespace home
