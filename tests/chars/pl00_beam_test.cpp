// Character 0x00's hyper objects on the toolkit's move data: the beam (its growth, a short
// pool, its re-hits across hit stops, the mash, its fade and its end, the pause pattern, a
// master freed and retaken), the muzzle flash by the overlay number, and the whirl's sides
// and life.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"
#include "game/hit.h"
#include "game/system.h"
#include "game/work.h"
#include "tests/chars/pl00_cases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl00;
using namespace pl00_cases;

constexpr u8 H = PL00_SET_HYPER;
const std::vector<u16> BEAM = motion({D, DF, F}, LP | HP, 300);

// The fighter's beam as it stands: the master and its segments in list order.
struct Beam {
    Work* master = nullptr;
    std::vector<Work*> parts;
};
Beam beam_now(const PlayerWork* p)
{
    Beam b;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (!chr_obj_ended(wk)) {
            if (wk->owner.get() != static_cast<const Work*>(p) || wk->obj_id != 0x0001) continue;
            if (wk->param == 0)
                b.master = wk;
            else
                b.parts.push_back(wk);
        }
    return b;
}
// The fighter's objects of an id on list 3.
std::vector<Work*> list3_of(const PlayerWork* p, u16 id)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (!chr_obj_ended(wk))
            if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == id) v.push_back(wk);
    return v;
}
// The beam phase's frames (routine byte 2 of the beam hyper = 3).
int beam_frames(const MoveRecorder& r)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == ACT_HYPER && m.rb[2] == 3;
    return n;
}
bool voiced(const MoveRec& m, u32 voice)
{
    for (u32 s : m.sounds)
        if ((s >> 16) == voice && ((s >> 8) & 0xFF) == 0x00) return true;
    return false;
}
} // namespace

// From the frame the master starts, a segment more every second frame up to twelve, each a
// gap further toward the fighter's facing; the one just reached is the tip, and fully grown
// there is none. The steps run 1-7, then 5, 6, 7. Segment 0 plays the root's numbers.
TEST(Pl00Beam, GrowsASegmentEveryTwoFramesUpToTwelve)
{
    int start = -1;
    std::vector<int> reached, shown, tips, steps;
    bool placed = true, numbered = true, root = true, body = true;
    MoveCase c{.what = "beam", .pad = BEAM, .frames = 120};
    c.setup = [](PlayerWork*) {
        vs_sys_work.gauge_lv[0] = 1;
        pl_work[1].strike_safe = 255; // nothing to touch
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const Beam b = beam_now(p);
        if (!b.master || b.master->routine_no[0] != 1 || b.master->routine_no[1] != 0) return;
        if (start < 0) start = static_cast<int>(rec.recs().size());
        const BeamHead* h = beam_head(b.master);
        reached.push_back(h->reached);
        steps.push_back(h->step);
        int n = 0, t = 0;
        std::vector<int> seen(BEAM_PARTS, 0);
        for (Work* s : b.parts) {
            const BeamPart* w = beam_part(s);
            if (w->index < BEAM_PARTS) seen[w->index]++;
            n += s->disp_on;
            if (s->disp_on && w->kind == 2) t++;
            const f32 want = b.master->pos[0] + w->index * 53.333332f; // the fighter faces +x
            // (On their first frame, before their init copied the fighter's facing, they lie
            // the other way, unseen.)
            if (reached.size() > 1)
                placed = placed && s->pos[0] == want && s->pos[1] == b.master->pos[1];
            if (s->disp_on && s->anim_set == PL00_SET_BEAM) {
                const u8 kind = w->index == 0 ? 0 : w->kind;
                root = root && s->anim_no % 3 == kind;
                body = body && (w->kind == 2 || s->anim_no / 3 == (u8)h->step);
            }
        }
        for (int k : seen) numbered = numbered && k == 1;
        shown.push_back(n);
        tips.push_back(t);
        EXPECT_FLOAT_EQ(b.master->pos[0], p->pos[0] + 195.0f);
        EXPECT_FLOAT_EQ(b.master->pos[1], p->pos[1] + 113.57143f);
    };
    run_move_case(0x00, c);
    ASSERT_GT(reached.size(), 40u);
    for (size_t k = 0; k < 40; k++) {
        SCOPED_TRACE(k);
        const int r = std::min<int>(12, static_cast<int>(k) / 2);
        EXPECT_EQ(reached[k], r);
        if (k == 0) continue; // the segments' own first frame
        EXPECT_EQ(shown[k], std::min(12, r + 1));
        EXPECT_EQ(tips[k], r < 12 ? 1 : 0);
    }
    // (The master's first frame is its init's: step 0, the count just set.)
    const std::vector<int> want_steps = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                         5, 6, 6, 7, 7, 5, 5, 6, 6, 7, 7};
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + want_steps.size()), want_steps);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(numbered) << "0-11 once each";
    EXPECT_TRUE(root) << "kind 0 for segment 0";
    EXPECT_TRUE(body) << "the master's step";
}

// With 5 records left when the shot comes, the muzzle flash takes two, the master one and
// two segments are made: numbered 0 and 1, no gap; the beam is shorter and still ends.
TEST(Pl00Beam, FiveFreeRecordsMakeAShorterBeam)
{
    MoveCase c{.what = "short pool", .pad = BEAM, .frames = 220, .setup = gauge(1)};
    std::vector<u8> indices;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (p->act == ACT_HYPER && p->routine_no[2] == 2 && !vs_sys_work.freeze) {
            while (work_rest_cnt > 5) ASSERT_NE(work_get(nullptr, 13, 1), nullptr);
        }
        const Beam b = beam_now(p);
        if (b.master && indices.empty())
            for (Work* s : b.parts) indices.push_back(beam_part(s)->index);
    };
    const MoveRecorder r = run_move_case(0x00, c);
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<u8>{0, 1}));
    EXPECT_EQ(r.last().count(0x0001), 0) << "it ended";
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The opponent held in the beam's way: a segment that touches keeps the segments after it
// out of the frame's checks, and when its hit stop runs out hits again: each segment's re-hits
// run 86, 86, 85, and again.
TEST(Pl00Beam, HitsAgainAsEachHitStopRunsOut)
{
    MoveCase c{.what = "rehits", .pad = BEAM, .frames = 200, .setup = gauge(1)};
    std::map<const Work*, std::vector<u8>> rearmed;
    std::map<const Work*, u8> flag;
    bool behind_out = true, touched_kept = true;
    int touching_frames = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        pl_work[1].pos[0] = p->pos[0] + 300.0f; // held in the beam's way
        const Beam b = beam_now(p);
        if (!b.master) return;
        // A segment touching in this frame's move had its contact from the frames before.
        const Work* first = nullptr;
        for (Work* s : b.parts) {
            if (flag[s] && !first) first = s;
            if (flag[s] && !s->hit_flag) rearmed[s].push_back(s->atck_no);
            flag[s] = s->hit_flag;
        }
        if (!first) return;
        touching_frames++;
        touched_kept = touched_kept && beam_head(b.master)->touched;
        // Those from the first touching one on (in list order) stayed out of the checks.
        bool after = false;
        for (Work* s : b.parts) {
            after = after || s == first;
            for (u32 i = 0; after && i < hit_work_cnt[2]; i++)
                if (hit_work_w[0][i].get() == s) behind_out = false;
        }
    };
    run_move_case(0x00, c);
    EXPECT_GT(touching_frames, 20);
    size_t most = 0;
    const u8 cycle[3] = {86, 86, 85};
    for (const auto& [wk, atcks] : rearmed) {
        most = std::max(most, atcks.size());
        for (size_t k = 0; k < atcks.size(); k++) EXPECT_EQ(atcks[k], cycle[k % 3]) << k;
    }
    EXPECT_GE(most, 4u) << "a segment hit again four times";
    EXPECT_TRUE(behind_out);
    EXPECT_TRUE(touched_kept);
}

// The beam lasts 64 frames and one more for each attack press while its extensions last: 25
// for a player, 13 for the CPU; further presses change nothing.
TEST(Pl00Beam, MashingAddsAtMost25Or13Frames)
{
    std::vector<u16> mash = motion({D, DF, F}, LP | HP, 0);
    for (int k = 0; k < 300; k++) mash.push_back(k & 1 ? 0 : LK);
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool cpu;
        int frames;
    } rows[] = {
        {"no press", BEAM, false, 64},
        {"a press every other frame", mash, false, 64 + 25},
        {"the CPU", {}, true, 64 + 13},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 260, .setup = gauge(1)};
        if (w.cpu) {
            c.cpu_sp = SP_SHINKUU;
            c.setup = [](PlayerWork*) {
                vs_sys_work.gauge_lv[0] = 1;
                sys_work.cpu_level = 7;
            };
        }
        const MoveRecorder r = run_move_case(0x00, c);
        EXPECT_EQ(beam_frames(r), w.frames);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        EXPECT_EQ(static_cast<s8>(r.recs()[k].local[LOCAL_BEAM_LEFT]), w.cpu ? 12 : 24);
        if (w.frames > 64) {
            EXPECT_EQ(static_cast<s8>(r.last().local[LOCAL_BEAM_LEFT]), -1) << "spent";
        }
    }
}

// When the fighter's beam ends (22/5, in the air 22/7) the beam fades a step every second
// frame from step 4 and ends with voice 43 once the step is past 0; a fighter out of set 22
// (hit, say) ends it at once, its segments with it.
TEST(Pl00Beam, FadesOnItsEndAnimationsAndVanishesOnAnotherSet)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        std::vector<int> fade_steps;
        MoveCase c{.what = "fade", .pad = BEAM, .frames = 220};
        c.setup = [air](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            if (air) airborne(300.0f, 0.0f)(p);
        };
        int end_at = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const Beam b = beam_now(p);
            if (b.master && b.master->routine_no[1] == 1 && b.master->routine_no[0] == 1) {
                if (fade_steps.empty()) {
                    EXPECT_EQ(p->anim_no, air ? PL00_HY_SHINKUU_AIR_END : PL00_HY_SHINKUU_END);
                    EXPECT_FLOAT_EQ(b.master->pos[1], p->pos[1] + (air ? 154.28571f : 113.57143f));
                }
                fade_steps.push_back(beam_head(b.master)->step);
            }
            if (b.master && b.master->routine_no[0] == 2 && end_at < 0)
                end_at = static_cast<int>(rec.recs().size());
        };
        const MoveRecorder r = run_move_case(0x00, c);
        const std::vector<int> want = {4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
        EXPECT_EQ(fade_steps, want);
        ASSERT_GT(end_at, 0);
        EXPECT_TRUE(voiced(r.recs()[end_at], 43)) << "voice 43 at the end";
        EXPECT_EQ(r.recs()[end_at].count(0x0001, 1), 0) << "master and segments gone";
    }

    // Out of set 22 once fully grown.
    MoveCase c{.what = "hit out", .pad = BEAM, .frames = 150, .setup = gauge(1)};
    int cut = -1, gone = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const Beam b = beam_now(p);
        const int now = static_cast<int>(rec.recs().size());
        if (cut < 0 && b.master && beam_head(b.master)->reached == 12) {
            pl_char_set(p, 0, 0);
            cut = now;
        } else if (cut >= 0 && gone < 0 && b.parts.empty()) {
            gone = now;
        }
    };
    run_move_case(0x00, c);
    ASSERT_GT(cut, 0);
    EXPECT_EQ(gone, cut + 1) << "the segments end in the frame the master does";
}

// On a frame the fight's slow-motion pattern marks, the beam's routines do nothing but hold
// their place.
TEST(Pl00Beam, StandsStillOnThePausePatternsFrames)
{
    MoveCase c{.what = "pause", .pad = BEAM, .frames = 70, .setup = gauge(1)};
    int tried = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const Beam b = beam_now(p);
        if (!b.master || b.master->routine_no[0] != 1 || beam_head(b.master)->reached < 3) return;
        std::vector<Work*> all = b.parts;
        all.insert(all.begin(), b.master);
        std::vector<std::vector<u8>> before;
        for (Work* wk : all) {
            const u8* bytes = reinterpret_cast<const u8*>(wk);
            before.emplace_back(bytes, bytes + sizeof(Work));
        }
        const u16 mask = vs_sys_work.slow_mask;
        vs_sys_work.slow_mask = 0xFFFF;
        for (Work* wk : all) wk->routine(wk);
        vs_sys_work.slow_mask = mask;
        for (size_t i = 0; i < all.size(); i++) {
            const u8* bytes = reinterpret_cast<const u8*>(all[i]);
            EXPECT_EQ(memcmp(bytes, before[i].data(), sizeof(Work)), 0) << i;
        }
        tried++;
    };
    run_move_case(0x00, c);
    EXPECT_GT(tried, 5);
}

// A master freed and its record taken by another object at once (the pool nearly full): its
// segments do not follow the stranger, they end; the stranger is left alone.
TEST(Pl00Beam, ASegmentWhoseMasterWasFreedAndRetakenEnds)
{
    MoveCase c{.what = "retaken", .pad = BEAM, .frames = 90, .setup = gauge(1)};
    Work* stranger = nullptr;
    std::vector<u8> stranger_bytes;
    int after = -1;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const Beam b = beam_now(p);
        if (!stranger && b.master && beam_head(b.master)->reached >= 4) {
            while (work_get2(nullptr, 13, 1)) {
            }
            Work* m = b.master;
            work_free(m);
            stranger = work_get2(nullptr, 1, 0);
            ASSERT_EQ(stranger, m) << "the same record";
            stranger->routine = [](Work*) {};
            stranger->owner = p;
            stranger->obj_id = 0x0001;
            stranger->routine_no[0] = 1;
            const u8* bytes = reinterpret_cast<const u8*>(stranger);
            stranger_bytes.assign(bytes, bytes + sizeof(Work));
            return;
        }
        if (stranger && after < 0) after = static_cast<int>(b.parts.size());
    };
    run_move_case(0x00, c);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(after, 0) << "every segment ended";
    const u8* bytes = reinterpret_cast<const u8*>(stranger);
    std::vector<u8> now(bytes, bytes + sizeof(Work));
    // Its list links may change as the segments leave the list.
    for (size_t i = offsetof(Work, prev); i < offsetof(Work, routine); i++)
        now[i] = stranger_bytes[i];
    EXPECT_EQ(now, stranger_bytes);
}

// The muzzle flash: two layers (front bucket 11 on 23/0, back bucket 0 on 23/2) at the
// fighter, set off (-30, 34.285713) in the air; they play while the fighter's frame names the
// beam's overlay number 5 or 8 and end on any other.
TEST(Pl00Flash, TwoLayersWhileTheOverlayNamesTheBeam)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        MoveCase c{.what = "flash", .pad = BEAM, .frames = 70};
        c.setup = [air](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            if (air) airborne(300.0f, 0.0f)(p);
        };
        bool checked = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const std::vector<Work*> f = list3_of(p, 0x0001);
            if (f.size() != 2 || f[0]->routine_no[0] != 1 || checked) return;
            checked = true;
            for (Work* wk : f) {
                const bool front = wk->param2 == 0;
                EXPECT_EQ(wk->prio_bucket, front ? 11 : 0);
                EXPECT_EQ(wk->anim_set, PL00_SET_OVERLAY);
                EXPECT_EQ(wk->anim_no, front ? 0 : 2);
                EXPECT_FLOAT_EQ(wk->pos[0], p->pos[0] + (air ? -30.0f : 0.0f)) << "faces +x";
                EXPECT_FLOAT_EQ(wk->pos[1], p->pos[1] + (air ? 34.285713f : 0.0f));
            }
        };
        run_move_case(0x00, c);
        EXPECT_TRUE(checked);
    }
    // The firing frames after the shot name n: the flash lives through the beam for 5 and 8,
    // ends at once for others.
    for (u8 n : {5, 8, 0, 6}) {
        SCOPED_TRACE(int(n));
        MoveCase c{.what = "overlay", .pad = BEAM, .frames = 100, .setup = gauge(1)};
        c.data = [n](MoveData& m) {
            std::vector<MoveFrame>& f = m.find(H, PL00_HY_SHINKUU)->frames;
            for (size_t k = 2; k < f.size(); k++) f[k].hold[1] = n;
        };
        int most = 0, beam_with = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const int k = static_cast<int>(list3_of(p, 0x0001).size());
            most = std::max(most, k);
            if (p->act == ACT_HYPER && p->routine_no[2] == 3 && p->timer < 40) beam_with += k;
        };
        run_move_case(0x00, c);
        EXPECT_EQ(most, 2) << "made";
        EXPECT_EQ(beam_with > 0, n == 5 || n == 8);
    }
}

// The whirl: three objects on the floor under the spinning fighter from the frame the spin
// starts: the centre (23/13) on its x, one (23/12) 80 to the side its facing puts it, and one
// (23/12) that turns about every frame and so changes sides; all end with the spin.
TEST(Pl00Whirl, ThreeAroundTheSpinForItsLife)
{
    MoveCase c{.what = "whirl", .pad = motion({D, DB, B}, LK | HK, 200), .frames = 200};
    c.setup = gauge(1);
    int frames = 0, spin_frames = 0, flips = 0;
    f32 last_side = 0.0f;
    bool ok = true;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        const bool spinning =
            p->act == ACT_HYPER && p->anim_set == H && p->anim_no == PL00_HY_TATSU_SPIN;
        spin_frames += spinning;
        const std::vector<Work*> w = list3_of(p, 0x0002);
        if (w.empty()) return;
        frames++;
        ok = ok && w.size() == 3 && spinning;
        for (Work* o : w) {
            ok = ok && o->pos[1] == p->floor_y && o->anim_set == PL00_SET_OVERLAY;
            const f32 x = o->pos[0], l = p->pos[0] - 80.0f, r = p->pos[0] + 80.0f;
            if (o->param == 0) ok = ok && x == p->pos[0] && o->anim_no == PL00_OV_WHIRL_CENTRE;
            if (o->param == 1) ok = ok && x == (o->facing ? l : r) && o->anim_no == PL00_OV_WHIRL;
            if (o->param == 2) {
                ok = ok && (x == l || x == r) && o->anim_no == PL00_OV_WHIRL;
                const f32 side = x - p->pos[0];
                if (last_side != 0.0f && (side > 0) != (last_side > 0)) flips++;
                last_side = side;
            }
        }
    };
    run_move_case(0x00, c);
    EXPECT_TRUE(ok);
    EXPECT_GT(spin_frames, 20);
    EXPECT_EQ(frames, spin_frames) << "the spin's life";
    EXPECT_EQ(flips, frames - 1) << "sides every frame";
}
} // namespace home
