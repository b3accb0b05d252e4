// Character 0x33's objects on the toolkit's move data: the bombs' live count (up, down, the
// refusal while one lives, a tag-out with a bomb alive), their trails and stored speeds, the
// attached blasts' end with the owner's animation, the repulsion blasts' facing and the
// crouching heavy punch's missile.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl33.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace home {
namespace {
using namespace pl33;

auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int starts(const MoveRecorder& r, u8 sp)
{
    int n = 0;
    for (size_t i = 0; i < r.recs().size(); i++)
        n += r.recs()[i].act == ACT_SPECIAL && r.recs()[i].sp_no == sp &&
             (i == 0 || r.recs()[i - 1].act != ACT_SPECIAL || r.recs()[i - 1].sp_no != sp);
    return n;
}
} // namespace

// The live count: 2 while both bombs live, back to 0 after each burst's 11 frames; a bomb
// press is refused while it is set and taken once it is 0 again. A tag-out's clearing of the
// local area while a bomb lives leaves the count at 0, not wrapped to 255, and the bomb is
// taken again.
TEST(Pl33Bombs, TheLiveCount)
{
    int plain_starts = 0;
    for (bool tag_out : {false, true}) {
        SCOPED_TRACE(tag_out);
        // Heavy punch and light kick every 20 frames.
        std::vector<u16> pad;
        for (int i = 0; i < 10; i++) {
            pad.push_back(IN_HP | IN_LK);
            pad.insert(pad.end(), 19, 0);
        }
        MoveCase c{.what = "bombs", .pad = pad, .frames = 300};
        int most = 0, wrapped = 0;
        bool cleared = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const u8 n = loc(r.last()).bomb_cnt;
            most = std::max<int>(most, n);
            wrapped += n > 2;
            if (tag_out && !cleared && n == 2) {
                std::memset(p->tlocal, 0, sizeof p->tlocal);
                cleared = true;
            }
        };
        const MoveRecorder r = run_move_case(0x33, c);
        EXPECT_EQ(most, 2);
        EXPECT_EQ(wrapped, 0);
        EXPECT_EQ(loc(r.last()).bomb_cnt, 0);
        // The bombs live past the next three presses (refused): a throw every fourth press;
        // the tag-out's clearing lets the next press throw at once.
        const int n = starts(r, SP_BOMB);
        if (!tag_out) {
            EXPECT_EQ(n, 3) << "refused while bombs live";
            plain_starts = n;
        } else {
            EXPECT_TRUE(cleared);
            EXPECT_GT(n, plain_starts);
        }
    }
}

// Each trail four frames behind the one in front of it, all four made with only a few records
// left; the bombs' stored speeds are the table's by index and strength, all three scaled by
// 5/3, forward by the facing.
TEST(Pl33Bombs, TrailsAndStoredSpeeds)
{
    const f32 tbl[2][3][3] = {
        {{4.5f, -0.0625f, -0.1875f}, {6.5f, -0.09375f, -0.1875f}, {8.5f, -0.125f, -0.1875f}},
        {{5.0f, -0.0625f, -0.125f}, {7.0f, -0.09375f, -0.125f}, {9.0f, -0.125f, -0.125f}},
    };
    for (u8 lv = 0; lv < 3; lv++) {
        SCOPED_TRACE(int(lv));
        MoveCase c{.what = "bombs", .frames = 60};
        c.setup = started(SP_BOMB, lv);
        int trails = 0, behind = 0, checked = 0, speeds = 0;
        std::map<const Work*, std::vector<f32>> path;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const f32 fwd = chr_obj_fwd(p, 1.0f);
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_BOMB) continue;
                if (o.param == 1 && o.made) trails++;
                if (o.param == 0 && o.made) {
                    const f32* s = tbl[o.param2][lv];
                    EXPECT_FLOAT_EQ(o.wk->spd[0], fwd * s[0] * (5.0f / 3.0f));
                    EXPECT_FLOAT_EQ(o.wk->acc[0], fwd * s[1] * (5.0f / 3.0f));
                    EXPECT_FLOAT_EQ(o.wk->acc[1], s[2] * (5.0f / 3.0f));
                    speeds++;
                }
                path[o.wk].push_back(o.pos[0]);
            }
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_BOMB || o.param != 1) continue;
                const std::vector<f32>& mine = path[o.wk];
                if (mine.size() < 6) continue;
                checked++;
                bool fits = false;
                for (const auto& [wk, xs] : path)
                    if (wk != o.wk && xs.size() >= 5 &&
                        std::fabs(xs[xs.size() - 5] - mine.back()) < 1.0f)
                        fits = true;
                behind += fits;
            }
        };
        run_move_case(0x33, c);
        EXPECT_EQ(speeds, 2);
        EXPECT_EQ(trails, 8);
        EXPECT_GT(checked, 0);
        EXPECT_EQ(behind, checked);
    }
}

// An attached blast ends the frame its owner's animation changes; the repulsion blasts 2 and
// 3 face backward; the crouching heavy punch makes its missile (attack 8), which flies forward.
TEST(Pl33Shots, BlastsAndTheMissile)
{
    {
        MoveCase c{.what = "blast", .frames = 20};
        c.setup = started(SP_STAND_HK, 1);
        int at = -1, after = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size()) - 1;
            if (at < 0 && r.last().made(OBJ_SHOT) > 0) {
                at = n;
                pl_char_set(p, 0, 0);
                p->routine_no[2] = 9; // the move goes on playing the new animation
            }
            if (at >= 0 && n == at + 1) after = r.last().count(OBJ_SHOT);
        };
        run_move_case(0x33, c);
        ASSERT_GE(at, 0);
        EXPECT_EQ(after, 0);
    }
    {
        MoveCase c{.what = "repulsor", .frames = 80};
        c.setup = started(SP_REPULSOR, 0);
        std::map<u8, int> mirrored, seen;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_BLAST) continue;
                seen[o.param2]++;
                mirrored[o.param2] += (o.facing != 0) != (p->facing != 0);
            }
        };
        run_move_case(0x33, c);
        for (u8 i = 0; i < 4; i++) {
            SCOPED_TRACE(int(i));
            EXPECT_GT(seen[i], 0);
            EXPECT_EQ(mirrored[i], i >= 2 ? seen[i] : 0);
        }
    }
    {
        const u16 d = C_D, dhp = static_cast<u16>(d | IN_HP);
        MoveCase c{.what = "missile", .pad = {d, d, dhp, d}, .frames = 40};
        std::vector<f32> xs;
        u8 atck = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs)
                if (o.obj_id == OBJ_SHOT && o.param == K5_MISSILE) {
                    xs.push_back(o.pos[0]);
                    atck = o.atck_no;
                }
        };
        const MoveRecorder r = run_move_case(0x33, c);
        ASSERT_GE(xs.size(), 3u);
        EXPECT_EQ(atck, PL33_ATCK_CROUCH_HP);
        EXPECT_GT(std::fabs(xs[2] - xs[1]), std::fabs(xs[1] - xs[0])) << "speeding up";
    }
}
} // namespace home
