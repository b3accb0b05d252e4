// The flight's jump attacks of the two fighters with a flight mode (0x26 and 0x2C): in flight
// a jump attack starts with no allowance left and spends none; out of it the allowance holds
// as for every fighter.
#include "game/chars/g1d/pl26.h"
#include "game/chars/g28/pl2c.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

namespace home {
namespace {
struct Row {
    u8 chr;
    bool flying;
    u8 allowance; /* air_atck before the press */
    u16 button;
    bool started;
    u8 allowance_after; /* at the attack's start */
};
} // namespace

TEST(ChrFly, AJumpAttackInFlightSpendsNoAllowance)
{
    const Row rows[] = {
        {0x26, true, 0x00, IN_LP, true, 0x00}, {0x26, true, 0x11, IN_LK, true, 0x11},
        {0x26, false, 0x00, IN_LP, false, 0},  {0x26, false, 0x11, IN_LK, true, 0x01},
        {0x2C, true, 0x00, IN_LK, true, 0x00}, {0x2C, true, 0x11, IN_LP, true, 0x11},
        {0x2C, false, 0x00, IN_LK, false, 0},  {0x2C, false, 0x11, IN_LP, true, 0x10},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << int(w.chr) << " flying " << w.flying
                                        << " allowance " << int(w.allowance));
        MoveCase c{.what = "a jump attack", .pad = {0, w.button, 0}, .frames = 6};
        c.setup = [&](PlayerWork* p) {
            pl_act_set(p, ACT_JUMP_AIR);
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            p->spd[1] = p->acc[1] = 0.0f;
            p->sjump = 0;
            p->air_atck = w.allowance;
            pl_char_set(p, 1, 9);
            if (!w.flying) return;
            p->fly = 0xFF;
            if (w.chr == 0x26)
                pl26::local(p)->fly_time = pl26::FLY_TIME;
            else
                pl2c::local(p)->fly_time = pl2c::FLY_TIME;
        };
        bool started = false;
        u8 after = 0xEE;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (started || p->act != ACT_NML_ATCK) return;
            started = true;
            after = p->air_atck;
        };
        run_move_case(w.chr, c);
        EXPECT_EQ(started, w.started);
        if (w.started) {
            EXPECT_EQ(after, w.allowance_after);
        }
    }
}
} // namespace home
