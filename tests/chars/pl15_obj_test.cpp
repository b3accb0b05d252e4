// Character 0x15's objects on the toolkit's move data, by case tables: the okite hand's grab,
// pull and blows, its misses and the hand the pool refused, the hand following the pull frame
// by frame with the victim at its throw-position byte and the overlay on the pulled opponent;
// the daichi creature's grab, bounces and every way out with the count it keeps; the bite's
// heal and defence, and its parts; the round-long overlay layer.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl15_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl15;
using namespace pl15_test;

// The frame of an animation a work shows, -1 when it shows another.
int frame_no(const Work* w, u32 set, u32 no, bool ef = false)
{
    const u8* at = w->frame_ptr.get();
    for (u32 k = 0; k < 32; k++)
        if (at == frame_addr(w, set, no, k, ef)) return static_cast<int>(k);
    return -1;
}

// ---- okite ----------------------------------------------------------------------------------

// The hand grabs the standing opponent: the player's catch pulls it on an arc that lands it at
// its throw place after 24 frames (x exactly; y on the arc's frames, 12.857 above), beats it
// on the two frames that name an attack, and lets it go blown away.
TEST(Pl15Okite, TheGrabThePullAndTheBlows)
{
    int fly = 0, blows = 0;
    s16 vital = 0;
    f32 landed[2] = {}, place[2] = {};
    bool let_go = false;
    MoveCase c{.what = "the grab",
               .frames = 260,
               .setup =
                   [&](PlayerWork* p) {
                       started(SP_OKITE)(p);
                       vital = foe()->vital;
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       PlayerWork* v = foe();
                       if (p->act != ACT_HYPER || p->routine_no[2] != OK_CATCH) return;
                       if (p->routine_no[3] == 2) fly++;
                       if (p->routine_no[3] == 3 && fly == 24 && landed[0] == 0.0f) {
                           /* The throw place of the pull's first frame, by the engine. */
                           const f32 keep[3] = {v->pos[0], v->pos[1], v->pos[2]};
                           const u8 hold = p->frame.hold[0];
                           landed[0] = keep[0];
                           landed[1] = keep[1];
                           p->frame.hold[0] = 0;
                           catch_pos_set(p, v);
                           p->frame.hold[0] = hold;
                           place[0] = v->pos[0];
                           place[1] = v->pos[1];
                           for (int i = 0; i < 3; i++) v->pos[i] = keep[i];
                           fly++;
                       }
                       if (p->routine_no[3] == 3 && v->vital < vital) blows++;
                       vital = v->vital;
                       if (p->routine_no[3] == 4 && !let_go) {
                           let_go = true;
                           EXPECT_EQ(v->throw_kind, 1);
                           EXPECT_EQ(v->atck_no, PL15_ATCK_OKITE_LET);
                           EXPECT_EQ(v->disp_on, 1);
                       }
                   }};
    const MoveRecorder r = run_move_case(0x15, c);
    EXPECT_EQ(fly, 25) << "24 frames of flight";
    EXPECT_NEAR(landed[0], place[0], 1e-2f);
    EXPECT_NEAR(landed[1], place[1] + 12.857142f, 0.05f);
    EXPECT_EQ(blows, 2);
    EXPECT_TRUE(let_go);
    EXPECT_NE(r.last().act, ACT_HYPER) << "the hyper ended";
}

// The reach's ends without a catch: a hand off the screen ends the wait on the next frame and
// withdraws; a hand the pool had no record for sends the move to its miss at once.
TEST(Pl15Okite, TheMisses)
{
    struct Row {
        const char* what;
        bool pool_full;
    };
    for (const Row& w : {Row{"off the screen", false}, Row{"no hand", true}}) {
        SCOPED_TRACE(w.what);
        int wait = 0, off = -1, miss = -1, back = 0, hands = 0;
        MoveCase c{.what = w.what,
                   .frames = 200,
                   .setup =
                       [&](PlayerWork* p) {
                           p->pos[0] = 150.0f;
                           foe()->pos[0] = 250.0f;
                           started(SP_OKITE)(p);
                           foe()->strike_safe = 10; /* never struck */
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const int f = static_cast<int>(r.recs().size()) - 1;
                           foe()->strike_safe = 10;
                           if (w.pool_full && local(p)->hyper_paid && p->routine_no[3] == 0)
                               fill_pool(0);
                           if (p->act == ACT_HYPER && p->routine_no[2] == OK_REACH &&
                               p->routine_no[3] == 1)
                               wait++;
                           if (miss < 0 && p->routine_no[2] == OK_MISS) miss = f;
                           Work* h = first_of(p, 1, SHL15_02);
                           if (h && !chr_obj_ended(h)) {
                               if (off < 0 && h->routine_no[1] == 1 && p->timer == 0) off = f;
                               if (h->anim_set == PL15_SET_SHOT && h->anim_no == PL15_SH_HAND_BACK)
                                   back++;
                           }
                           hands = std::max(hands, live(p, 1, SHL15_02));
                       }};
        const MoveRecorder r = run_move_case(0x15, c);
        ASSERT_GE(miss, 0);
        EXPECT_EQ(r.recs()[miss].anim_no, PL15_HY_OKITE_MISS);
        EXPECT_NE(r.last().act, ACT_HYPER) << "the move ended";
        if (w.pool_full) {
            EXPECT_EQ(hands, 0);
            EXPECT_EQ(wait, 0);
            continue;
        }
        ASSERT_GE(off, 0);
        EXPECT_EQ(miss, off + 1) << "the wait ends on the next frame";
        EXPECT_LT(wait, 100) << "not its 120 frames";
        EXPECT_GT(back, 0) << "the hand withdraws";
    }
}

// The hand follows the pull frame by frame: from the grab (the owner's flag 0: frame 0) to
// the owner's flag 4 (frame 3, flagged: its end), the victim held at the frame's
// throw-position byte; the overlay on the pulled opponent shows frame (marker - 1) of its
// effect animation for each marker and is gone with the first frame without one.
TEST(Pl15Okite, TheHandFollowsThePullAndTheOverlayItsMarkers)
{
    std::vector<int> shown, owner_flag;
    int placed = 0, misplaced = 0, overlay = 0, overlay_wrong = 0;
    bool overlay_gone = false;
    MoveCase c{.what = "the hand",
               .frames = 200,
               .setup = started(SP_OKITE),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   Work* h = first_of(p, 1, SHL15_02);
                   if (h && !chr_obj_ended(h) && h->routine_no[1] == 3 && h->routine_no[2] == 0) {
                       shown.push_back(frame_no(h, PL15_SET_THROW, PL15_TH_HAND));
                       owner_flag.push_back(p->frame.flag);
                       const PlayerWork* v = foe();
                       const f32 dx = -(30.0f + static_cast<f32>(h->frame.hold[0])) * 1.6666666f;
                       placed++;
                       if (std::fabs(v->pos[0] - (h->pos[0] + (h->facing ? -dx : dx))) > 1e-3f)
                           misplaced++;
                   }
                   Work* o = first_of(p, 3, PLS15_00, PLS00_PULLED);
                   if (o && !chr_obj_ended(o)) {
                       overlay++;
                       if (frame_no(o, PL15_SET_EFFECT, PL15_EF_PULLED, true) !=
                           static_cast<int>(p->frame.jump) - 1)
                           overlay_wrong++;
                   } else if (overlay && !overlay_gone) {
                       overlay_gone = true;
                       EXPECT_EQ(p->frame.jump, 0) << "gone with the markerless frame";
                   }
               }};
    run_move_case(0x15, c);
    EXPECT_EQ(owner_flag, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_GT(placed, 0);
    EXPECT_EQ(misplaced, 0);
    EXPECT_GT(overlay, 24);
    EXPECT_EQ(overlay_wrong, 0);
    EXPECT_TRUE(overlay_gone);
}
// ---- the daichi creatures -------------------------------------------------------------------

// Every way out of a grabbing creature, each ending with the count back at 0: the grab held
// 30 frames and let go, a guard's bounce (half its speed turned back), an airborne target's
// bounce, the leap's miss, a strike, a creature hopping off the screen, and a victim that gets
// away from the hold.
TEST(Pl15Daichi, EveryWayOutAndTheCount)
{
    enum Way { GRAB, GUARD, AIR, MISS, STRUCK, OFF, AWAY };
    struct Row {
        const char* what;
        Way way;
        u8 end_way; // the end phase's way first taken (routine byte 1 at routine byte 0 = 2)
    };
    const Row rows[] = {
        {"the grab", GRAB, 1},
        {"a guard", GUARD, 1},
        {"an airborne target", AIR, 1},
        {"the leap misses", MISS, 2},
        {"struck", STRUCK, 0},
        {"off the screen", OFF, 4},
        {"the victim gets away", AWAY, 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int hold = 0, first_end = -1, most = 0;
        f32 leap_spd = 0.0f, bounce_spd = 0.0f;
        bool victim_let = false;
        MoveCase c{.what = w.what,
                   .frames = 400,
                   .setup =
                       [&](PlayerWork* p) {
                           started(SP_DAICHI_CATCH)(p);
                           if (w.way == GUARD)
                               fh_script(1, {0x0400}); /* back, away from the creature */
                           if (w.way == MISS) foe()->strike_safe = 10;
                       },
                   .data =
                       [&](MoveData& m) {
                           if (w.way != OFF) return;
                           for (MoveFrame& f : m.find(PL15_SET_SHOT, PL15_SH_HOP)->frames)
                               f.flag = 1;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           most = std::max(most, static_cast<int>(local(p)->daichi_cnt));
                           Work* k = first_of(p, 1, SHL15_01);
                           if (w.way == MISS) foe()->strike_safe = 10;
                           if (!k || chr_obj_ended(k)) return;
                           if (k->routine_no[0] == 1 && k->routine_no[1] == 2) {
                               leap_spd = k->spd[0];
                               if (w.way == AIR) {
                                   foe()->posture = 2;
                                   foe()->pos[1] = foe()->floor_y + 20.0f;
                               }
                               if (w.way == STRUCK) k->struck = 1;
                           }
                           if (k->routine_no[0] == 1 && k->routine_no[1] == 3) {
                               hold++;
                               if (w.way == AWAY && hold == 10) foe()->catch_cur = nullptr;
                           }
                           if (k->routine_no[0] == 2 && first_end < 0) {
                               first_end = k->routine_no[1];
                               bounce_spd = k->spd[0];
                               victim_let =
                                   foe()->throw_kind == 1 && foe()->atck_no == PL15_ATCK_DAICHI;
                           }
                       }};
        const MoveRecorder r = run_move_case(0x15, c);
        EXPECT_EQ(most, 1);
        EXPECT_EQ(first_end, w.end_way);
        EXPECT_EQ(r.last().local[LOC_DAICHI], 0) << "the count back at 0";
        EXPECT_EQ(live(&pl_work[0], 1, SHL15_01), 0) << "the creature gone";
        if (w.way == GRAB) {
            EXPECT_EQ(hold, 30);
            EXPECT_TRUE(victim_let) << "let go blown away";
        } else if (w.way == AWAY) {
            EXPECT_EQ(hold, 10) << "let go on the frame after";
        } else {
            EXPECT_EQ(hold, 0);
        }
        if (w.way == GUARD || w.way == AIR) {
            EXPECT_NEAR(bounce_spd, -0.5f * leap_spd, 1e-4f);
        }
    }
}

// ---- the bite -------------------------------------------------------------------------------

// The point member touches the body and the head bites it: 20 vitality for the first assist,
// 360 frames of defence at level 16 with its timer gauge for the second; no effect on a member
// not on point (a second assist's bite forced onto member 1); nothing made with two records
// free.
TEST(Pl15Bite, TheHealTheDefenceAndNothingElse)
{
    enum Kind { HEAL, DEFENCE, OFF_POINT, SHORT };
    struct Row {
        const char* what;
        Kind kind;
    };
    const Row rows[] = {{"assist type 0: the heal", HEAL},
                        {"assist type 1: the defence", DEFENCE},
                        {"a member not on point", OFF_POINT},
                        {"two records free", SHORT}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s16 def_time = 0;
        int parts = 0, shown = 0;
        bool forced = false;
        MoveCase c{.what = w.what,
                   .frames = 150,
                   .setup =
                       [&](PlayerWork* p) {
                           started(SP_BITE)(p);
                           p->assist_type = (w.kind == DEFENCE || w.kind == OFF_POINT) ? 1 : 0;
                           p->vital = 100;
                           if (w.kind == SHORT) fill_pool(3);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           Work* body = first_of(p, 1, SHL15_00, BITE_BODY);
                           Work* head = first_of(p, 1, SHL15_00, BITE_HEAD);
                           parts = std::max(parts, live(p, 1, SHL15_00) - (body ? 1 : 0));
                           if (body && body->disp_on) shown++;
                           /* The point member steps into the waiting body. */
                           if (body && body->routine_no[1] == 1 && p->act != ACT_SPECIAL)
                               p->pos[0] = body->pos[0] + 40.0f;
                           if (w.kind == OFF_POINT && head && head->routine_no[1] == 2 && !forced) {
                               forced = true;
                               hit_w(head)->hit_wk = &pl_work[2];
                               head->hit_flag = 0x80;
                           }
                           def_time = std::max(def_time, p->def_up_time);
                       }};
        const MoveRecorder r = run_move_case(0x15, c);
        const PlayerWork* p = &pl_work[0];
        switch (w.kind) {
        case HEAL:
            EXPECT_EQ(p->vital, 120);
            EXPECT_EQ(def_time, 0);
            break;
        case DEFENCE:
            EXPECT_EQ(p->vital, 100);
            EXPECT_EQ(def_time, 360);
            EXPECT_EQ(p->def_up, 16);
            EXPECT_NE(timer_gauge_w[p->slot].get(), nullptr) << "its timer gauge";
            EXPECT_EQ(r.last().local[LOC_BITE_BOOST], 1);
            break;
        case OFF_POINT:
            EXPECT_TRUE(forced);
            EXPECT_EQ(p->vital, 100);
            EXPECT_EQ(pl_work[2].team_pos, 1);
            EXPECT_EQ(pl_work[2].def_up_time, 0) << "the member the head bit";
            EXPECT_EQ(r.last().local[LOC_BITE_BOOST], 0);
            break;
        case SHORT:
            EXPECT_EQ(parts, 0);
            EXPECT_EQ(shown, 0) << "never shown";
            break;
        }
        if (w.kind != SHORT) {
            EXPECT_EQ(parts, 2) << "its head and its part";
        }
        EXPECT_EQ(live(p, 1, SHL15_00), 0) << "all gone";
    }
}

// ---- the overlay layer ----------------------------------------------------------------------

// One layer a member (a second set-up makes none); the frames the fighter's attack bytes name
// (0x80 frame 0, 0x81 frame 1, 0x92 frame 0x12 in front); a byte past the animation's frames
// shows its first, counted as a look-up past its table.
TEST(Pl15Layer, OneAMemberAndItsFrames)
{
    std::vector<int> frames;
    int front = 0, layers = 0;
    Work* second = reinterpret_cast<Work*>(1);
    MoveCase c{.what = "the taunt's frames",
               .frames = 40,
               .setup =
                   [&](PlayerWork* p) {
                       second = pls15_03_set(p);
                       started(SP_CHOUHATSU)(p);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       layers = std::max(layers, live(p, 3, PLS15_03));
                       const Work* l = first_of(p, 3, PLS15_03);
                       if (!l || !l->disp_on) return;
                       const int k = frame_no(l, PL15_SET_EFFECT, PL15_EF_LAYER, true);
                       if (frames.empty() || frames.back() != k) frames.push_back(k);
                       if (l->prio_bucket == 7) front++;
                   }};
    run_move_case(0x15, c);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0x12}));
    EXPECT_EQ(front, 1) << "in front on its first frame";

    chr_past_clr();
    std::vector<int> past;
    MoveCase d{
        .what = "a byte past the frames",
        .frames = 20,
        .setup = started(SP_CHOUHATSU),
        .data = [](MoveData& m) { m.find(PL15_SET_CMD, PL15_CMD_TAUNT)->frames[1].trigger = 0xA0; },
        .each =
            [&](PlayerWork* p, const MoveRecorder&) {
                const Work* l = first_of(p, 3, PLS15_03);
                if (!l || !l->disp_on) return;
                const int k = frame_no(l, PL15_SET_EFFECT, PL15_EF_LAYER, true);
                if (past.empty() || past.back() != k) past.push_back(k);
            }};
    run_move_case(0x15, d);
    EXPECT_EQ(past, (std::vector<int>{0, 0x12}));
    EXPECT_EQ(chr_past_cnt(false), 1u);
}
} // namespace
} // namespace home
