// Character 0x22's moves on the toolkit's move data: the rising rush's shot armour, the long
// beam's length by the presses, the stationary beam's keep and its driver, the rush grab's
// contacts, the grab hyper's miss, the dark hyper's mode, and the phases that wait for their
// frames' signals, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl22.h"
#include "game/fade.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl22_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl22_cases;

enum { SO_RUN = 2, MD_RUN = 2, MD_GUARD = 8, MD_CATCH = 10, SK_KEEP = 2, SK_END_INIT = 3 };
enum { DK_KEEP = 3, SG_DASH = 3, SG_HOLD = 4, SG_HIT = 5, SG_END = 6 };

PlayerWork* own_fight(bool mirror = false)
{
    FightOpts o;
    o.chars[0] = 0x22;
    if (mirror) o.chars[1] = 0x22;
    o.draw = false;
    if (!fh_start(o)) return nullptr;
    return &pl_work[0];
}

void idle(Work*) {}

bool sound_of(const MoveRec& m, u16 n)
{
    for (u32 s : m.sounds)
        if ((s >> 16) == n && ((s >> 8) & 0xFF) == 0x3C) return true;
    return false;
}
} // namespace

// The armour hook: a shot (attack class 0x02 or 0x04) against the fighter in normal mode with
// its armour on is absorbed, unless its attack record's third byte has bit 0x20; the fighter's
// speed is halved, or set to 2 design units forward (its braking stopped) when slower.
TEST(Pl22Armour, TheHookAbsorbsShotsOnlyInNormalModeWithItsArmourOn)
{
    struct Row {
        const char* what;
        u8 atck_class;
        bool dark, armour, bit20;
        f32 spd;
        u8 face;
        s32 absorbed;
        f32 spd_after, acc_after;
    };
    const Row rows[] = {
        {"a shot, fast forward", 0x02, false, true, false, 11.666666f, 1, 1, 5.833333f, -0.5f},
        {"a shot of class 4, fast backward", 0x04, false, true, false, -10.0f, 1, 1, -5.0f, -0.5f},
        {"a shot, slow: 2 design units forward", 0x02, false, true, false, 2.0f, 1, 1, 3.3333333f,
         0.0f},
        {"the same facing left", 0x02, false, true, false, 2.0f, 0, 1, -3.3333333f, 0.0f},
        {"a player's attack", 0x00, false, true, false, 11.666666f, 1, 0, 11.666666f, -0.5f},
        {"in dark mode", 0x02, true, true, false, 11.666666f, 1, 0, 11.666666f, -0.5f},
        {"the armour off", 0x02, false, false, false, 11.666666f, 1, 0, 11.666666f, -0.5f},
        {"bit 0x20 of the record's third byte", 0x02, false, true, true, 11.666666f, 1, 0,
         11.666666f, -0.5f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = own_fight();
        ASSERT_NE(p, nullptr);
        Work* a = &pl_work[1];
        a->hit_class[0] = w.atck_class;
        alignas(4) static u8 rec[28];
        rec[2] = w.bit20 ? 0x20 : 0x00;
        p->atck_rec = rec;
        p->disp_flags = w.dark ? 1 : 0;
        pl22::local(p)->armor = w.armour ? 1 : 0;
        p->face = w.face;
        p->facing = w.face;
        p->spd[0] = w.spd;
        p->acc[0] = -0.5f;
        EXPECT_EQ(pl22_armor_ck(p, a), w.absorbed);
        EXPECT_FLOAT_EQ(p->spd[0], w.spd_after);
        EXPECT_FLOAT_EQ(p->acc[0], w.acc_after);
    }
}

// In the harness: side 1 (the same character in dark mode) fires its straight shot at side 0's
// heavy rising rush. In normal mode the rush absorbs it (the guard mark's sound, no damage, the
// rush goes on at half speed); in dark mode, or with bit 0x20 in the shot's record, it is
// struck. The armour lives only inside the rush.
TEST(Pl22Armour, TheRisingRushAbsorbsAShotInNormalModeOnly)
{
    struct Row {
        const char* what;
        bool dark, bit20, absorbed;
    };
    for (const Row& w :
         {Row{"normal mode", false, false, true}, Row{"dark mode", true, false, false},
          Row{"bit 0x20", false, true, false}}) {
        SCOPED_TRACE(w.what);
        FightOpts fo;
        fo.chars[1] = 0x22;
        MoveCase c{.what = w.what, .frames = 120};
        if (w.bit20)
            c.data = [](MoveData& m) {
                for (u32 n : {u32(PL22_ATCK_DHADOU), PL22_ATCK_DHADOU + 1u}) {
                    PlDatAtck r = pldat_atck(0x22, n);
                    r[1] = 0;
                    r[2] |= 0x20;
                    m.atck(n, r);
                }
            };
        const s16 vital = 144;
        c.setup = [&](PlayerWork* p) {
            dark_set(p, w.dark);
            at_front(p, 420.0f);
            p->vital = vital;
            PlayerWork* q = &pl_work[1];
            dark_set(q, true);
            start(q, SP_HADOU, 1, 0);
            start(p, SP_SHOUOU, 1, 0);
        };
        int contact = -1;
        bool armour_after = false, out_before = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (contact < 0 && (p->vital < vital || sound_of(rec.last(), 37)))
                contact = static_cast<int>(rec.recs().size()) - 1;
            /* The main routine clears it on the frame after the rush is left. */
            const bool out = p->act != ACT_SPECIAL;
            if (out && out_before && pl22::local(p)->armor) armour_after = true;
            out_before = out;
        };
        const MoveRecorder r = run_move_case(0x22, c, fo);
        ASSERT_GE(contact, 1) << "the shot met the rush";
        const MoveRec& m = r.recs()[static_cast<size_t>(contact)];
        if (w.absorbed) {
            EXPECT_TRUE(sound_of(m, 37)) << "the guard mark";
            EXPECT_EQ(pl_work[0].vital, vital);
            EXPECT_EQ(m.act, ACT_SPECIAL);
            EXPECT_EQ(m.rb[2], SO_RUN);
            EXPECT_FLOAT_EQ(std::abs(m.spd[0]), 11.666666f * 0.5f) << "the rush slowed";
        } else {
            EXPECT_LT(pl_work[0].vital, vital);
            EXPECT_NE(m.act, ACT_SPECIAL);
        }
        EXPECT_FALSE(armour_after) << "the armour only inside the rush";
    }
}

// The long beam lasts 48 frames and one more for each new press while the allowance lasts: 16
// for a player, 24 for the CPU; further presses change nothing.
TEST(Pl22Hypers, TheLongBeamLasts48FramesAndOneAPress)
{
    struct Row {
        const char* what;
        int presses; // a new press every frame, from the keep's first
        int frames;
    } rows[] = {
        {"no press", 0, 48},
        {"ten presses", 10, 58},
        {"mashing every frame", 40, 64},
    };
    const std::vector<u16> cmd = motion({D, DF, F}, LP | HP);
    int keep_at = -1;
    {
        MoveCase c{.what = "find", .pad = cmd, .frames = 120, .setup = mode(true, 1)};
        const MoveRecorder r = run_move_case(0x22, c);
        for (size_t k = 0; k < r.recs().size() && keep_at < 0; k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[2] == DK_KEEP)
                keep_at = static_cast<int>(k);
        ASSERT_GT(keep_at, 0);
    }
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = cmd;
        pad.resize(static_cast<size_t>(keep_at) + 1, 0); /* the keep's first frame on */
        for (int k = 0; k < w.presses; k++) pad.push_back((k & 1) ? HP : LP);
        pad.push_back(0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 260, .setup = mode(true, 1)};
        const MoveRecorder r = run_move_case(0x22, c);
        EXPECT_EQ(frames_in(r, ACT_HYPER, DK_KEEP), w.frames);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    // The allowance a player and a CPU start with; the CPU's beam no longer than 48 + 24.
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(cpu ? "CPU" : "player");
        MoveCase c{.what = "allowance", .frames = 200, .setup = mode(true, 1)};
        if (cpu)
            c.cpu_sp = SP_DSHINKUU;
        else
            c.pad = cmd;
        const MoveRecorder r = run_move_case(0x22, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(local_byte(r.recs()[k], offsetof(Local, mash_left)), cpu ? 24 : 16);
        EXPECT_LE(frames_in(r, ACT_HYPER, DK_KEEP), 48 + 24);
        EXPECT_GE(frames_in(r, ACT_HYPER, DK_KEEP), 48);
    }
}

// The stationary beam's keep has no exit but its driver: with the driver refused by a full
// pool, or ended while the keep waits for it, the keep ends at once and the fighter stands.
TEST(Pl22Hypers, TheStationaryBeamsKeepEndsWithoutItsDriver)
{
    struct Row {
        const char* what;
        bool full;     // the pool has nothing left when the driver is made
        bool end_it;   // the driver is ended on the keep's first frame
        int keep_most; // frames of the keep after the flash's freeze, at most
    } rows[] = {
        {"its driver refused", true, false, 0},
        {"its driver ended", false, true, 1},
        {"its driver's ten cycles", false, false, 1000},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<Work*> taken;
        MoveCase c{.what = w.what, .pad = motion({D, DB, B}, LP | HP), .frames = 300};
        c.setup = [&](PlayerWork* p) {
            mode(false, 1)(p);
            untouchable(p);
            if (w.full)
                while (Work* t = work_get(nullptr, 13, 1)) taken.push_back(t);
        };
        int keep = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act != ACT_HYPER || rec.last().rb[2] != SK_KEEP) return;
            if (vs_sys_work.freeze & 1) return;
            keep++;
            if (!w.end_it) return;
            for (Work* wk = work_top[2]; wk; wk = wk->next)
                if (wk->owner.get() == static_cast<Work*>(p) && wk->param == pl22::SH_DRIVER)
                    chr_obj_end(wk);
        };
        const MoveRecorder r = run_move_case(0x22, c);
        for (Work* t : taken) work_free(t);
        EXPECT_LE(keep, w.keep_most);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4}));
        EXPECT_EQ(r.last().act, ACT_STAND);
        if (!w.full && !w.end_it) {
            EXPECT_EQ(made(r, pl22::OBJ_SHOT, pl22::SH_SPARK), 20) << "two sparks a cycle";
            EXPECT_GE(keep, 100) << "ten cycles of ten frames";
        }
    }
}

// The driver runs through the hyper's freeze but waits while its side's bit is in the
// game-stop mask, then plays its cycles; it moves its owner's keep on only while the owner
// is in the stationary beam's keep, and ends otherwise without a write.
TEST(Pl22Hypers, TheDriverWaitsForTheFreezeAndWritesOnlyToTheKeep)
{
    // In the move: the frames of the driver's wait and of its cycles against the freeze.
    {
        MoveCase c{.what = "driver", .pad = motion({D, DB, B}, LP | HP), .frames = 300};
        c.setup = [](PlayerWork* p) {
            mode(false, 1)(p);
            untouchable(p);
        };
        int waited_frozen = 0, ran_frozen = 0, waited_free = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            for (Work* wk = work_top[2]; wk; wk = wk->next) {
                if (wk->owner.get() != static_cast<Work*>(p) || wk->param != pl22::SH_DRIVER)
                    continue;
                const bool frozen = vs_sys_work.freeze & 1;
                if (wk->routine_no[1] == 1) (frozen ? waited_frozen : waited_free)++;
                if (wk->routine_no[1] == 2 && frozen) ran_frozen++;
            }
        };
        run_move_case(0x22, c);
        EXPECT_GT(waited_frozen, 10) << "it waits out the freeze";
        EXPECT_LE(waited_free, 1);
        EXPECT_EQ(ran_frozen, 0);
    }
    // By hand, the owner held still: what the driver's last cycle writes by the owner's state.
    struct Row {
        const char* what;
        u8 act, sp, rb2;
        u8 rb2_after;
        bool cycles; // it ran its cycles
    } rows[] = {
        {"in the keep", ACT_HYPER, pl22::SP_SHINKUU, SK_KEEP, SK_KEEP + 1, true},
        {"still before the keep", ACT_HYPER, pl22::SP_SHINKUU, 1, 1, true},
        {"in another move", ACT_SPECIAL, pl22::SP_SHINKUU, SK_KEEP, SK_KEEP, false},
        {"in another hyper", ACT_HYPER, pl22::SP_MIDARE, SK_KEEP, SK_KEEP, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = own_fight();
        ASSERT_NE(p, nullptr);
        pl_char_set(p, H, PL22_HY_SHINKUU);
        Work* d = pl22::shl22_00_set2(p, pl22::SH_DRIVER);
        ASSERT_NE(d, nullptr);
        const u16 gen = work_gen[d - work_buff];
        int frames = 0;
        for (; frames < 200 && work_gen[d - work_buff] == gen &&
               d->routine.get() == pl22::shl22_00_main;
             frames++) {
            p->act = w.act;
            p->sp_no = w.sp;
            p->routine_no[1] = 0;
            p->routine_no[2] = w.rb2;
            p->catch_cnt = 10; /* held still */
            fh_frame();
        }
        EXPECT_EQ(p->routine_no[2], w.rb2_after);
        if (w.cycles)
            EXPECT_GT(frames, 100);
        else
            EXPECT_LE(frames, 2);
    }
}

// The rush grab: a contact with a player unguarded catches it (the victim kept 80 design
// units ahead with a hit stop of 20); a guarded contact, or one with a record that is no
// player (a shot), bounces off.
TEST(Pl22Hypers, TheRushGrabCatchesOnlyAPlayerUnguarded)
{
    struct Row {
        const char* what;
        bool player, guarded;
        u8 to;
    } rows[] = {
        {"a player, unguarded", true, false, MD_CATCH},
        {"a player, guarded", true, true, MD_GUARD},
        {"a shot", false, false, MD_GUARD},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Work* shot = nullptr;
        MoveCase c{.what = w.what, .frames = 90};
        c.setup = [&](PlayerWork* p) {
            far_off(p);
            untouchable(p);
            start(p, SP_MIDARE, 0, 1);
            if (w.player) return;
            shot = work_get(nullptr, 1, 0); /* a record of list 1 that stands for a shot */
            shot->routine = idle;
        };
        int to = -1;
        f32 ahead = 0.0f;
        u8 stop = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            if (to < 0 && m.act == ACT_HYPER && m.rb[2] == MD_RUN && !(vs_sys_work.freeze & 1) &&
                !p->catch_cnt) {
                p->hit_flag = HIT_RES_HIT | (w.guarded ? 1 : 0);
                hit_w(p)->hit_wk = w.player ? static_cast<Work*>(&pl_work[1]) : shot;
                to = 0;
                return;
            }
            if (to == 0) {
                to = m.rb[2];
                ahead = pl_work[1].pos[0] - p->pos[0];
                stop = pl_work[1].catch_cnt;
            }
        };
        const MoveRecorder r = run_move_case(0x22, c);
        if (shot) work_free(shot);
        EXPECT_EQ(to, w.to);
        if (w.to != MD_CATCH) continue;
        EXPECT_FLOAT_EQ(std::abs(ahead), 133.33333f);
        EXPECT_EQ(stop, 19) << "a hit stop of 20, one frame spent";
    }
}

// The grab hyper that catches: the victim held at its character's height over the floor (0x1D
// 57.85714), the dark held through the flash's shown flag during the blows, sixteen hits set
// as the combo at once, the fighter a step (26.666666) forward as it lets go, standing 64
// frames later.
TEST(Pl22Hypers, TheGrabsCatchBlowsAndLetGo)
{
    MoveCase c{.what = "grab", .pad = grab_seq(), .frames = 300};
    c.setup = [](PlayerWork* p) {
        mode(true, 3)(p);
        close_by(p);
    };
    bool dark_held = true, seen_hit = false;
    f32 held_y = -1.0f, x_before = 0.0f, step = 0.0f;
    int combo_total = -1;
    u8 last_ph = 0xFF;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const MoveRec& m = rec.last();
        const u8 ph = m.act == ACT_HYPER ? m.rb[2] : 0xFF;
        if (ph == SG_HOLD && held_y < 0.0f) held_y = pl_work[1].pos[1] - p->floor_y;
        if (ph == SG_HIT) {
            seen_hit = true;
            dark_held = dark_held && flash_work.flag == 2;
            x_before = p->pos[0];
        }
        if (ph == SG_END && last_ph == SG_HIT) {
            step = chr_fwd(p, p->pos[0] - x_before);
            combo_total = p->combo_cnt;
        }
        last_ph = ph;
    };
    FightOpts f;
    f.chars[1] = 0x1D;
    const MoveRecorder r = run_move_case(0x22, c, f);
    EXPECT_EQ(started_sp(r), SP_SHUNGOKU);
    EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(held_y, 57.85714f);
    EXPECT_TRUE(seen_hit);
    EXPECT_TRUE(dark_held);
    EXPECT_EQ(flash_work.flag, 0) << "the dark let go";
    EXPECT_EQ(combo_total, 16 + 1) << "the sixteen set, then the throw's own blow";
    EXPECT_FLOAT_EQ(step, 26.666666f);
    EXPECT_EQ(frames_in(r, ACT_HYPER, SG_END), 64);
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The grab hyper that meets no one within its 40 frames, or that reaches the edge in front,
// ends standing with its three levels spent.
TEST(Pl22Hypers, TheGrabsMissKeepsItsLevelsSpent)
{
    for (bool edge : {false, true}) {
        SCOPED_TRACE(edge ? "at the edge" : "no one in reach");
        MoveCase c{.what = "miss", .pad = grab_seq(), .frames = 160};
        c.setup = [&](PlayerWork* p) {
            mode(true, 3)(p);
            if (!edge) {
                far_off(p);
                return;
            }
            pl_work[1].pos[0] = p->pos[0] - (p->face ? 200.0f : -200.0f); /* behind */
        };
        int dash = 0; // frames the run went on (its timer counted)
        s16 timer = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (edge) p->wall_hit = p->face ? 1 : 2;
            const bool in = rec.last().rb[2] == SG_DASH && rec.last().act == ACT_HYPER;
            if (in && timer >= 0 && p->timer != timer) dash++;
            timer = in ? p->timer : -1;
        };
        const MoveRecorder r = run_move_case(0x22, c);
        EXPECT_EQ(started_sp(r), SP_SHUNGOKU);
        EXPECT_EQ(dash, edge ? 0 : 39) << "the 40th frame ends it";
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "three levels spent";
        EXPECT_EQ(r.first_act(ACT_CATCH), -1);
    }
}

// The dark hyper toggles the mode on its first frame, before the flash pays the gauge: a hit
// before the flash leaves the mode toggled and the gauge unpaid; the flash pays three levels.
TEST(Pl22Hypers, TheDarkHyperTogglesTheModeBeforeItsFlash)
{
    struct Row {
        const char* what;
        bool from_dark, hit;
        u8 gauge_after;
    } rows[] = {
        {"to dark mode", false, false, 0},
        {"back to normal mode", true, false, 0},
        {"hit before the flash", false, true, 3},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({B, D, DB}, LK), .frames = 60};
        c.setup = mode(w.from_dark, 3);
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (w.hit && rec.last().act == ACT_HYPER && rec.last().rb[2] == 1 &&
                vs_sys_work.gauge_lv[0] == 3)
                pl_stand_ret(p); /* knocked out of the move */
        };
        const MoveRecorder r = run_move_case(0x22, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(pl_work[0].disp_flags, w.from_dark ? 0u : 1u);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], w.gauge_after);
    }
}
} // namespace home
