/*
 * Starts a fresh undrawn fight for each pair of victim number and throw kind, hands both fighters
 * to the engine's catch, then steps frames until neither is in a catch action.
 */
#include "tests/chars/throw_sweep.h"

#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_main.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace home {
void expect_throws_on_every_victim(u8 chr)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = chr;
    for (u8 victim = 0; victim <= CHAR_LAST; victim++)
        for (u8 kind : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message()
                         << "victim " << int(victim) << ", kind " << int(kind));
            ASSERT_TRUE(fh_start(o));
            PlayerWork* t = &pl_work[0];
            PlayerWork* v = &pl_work[1];
            // Only the victim's character bits change, one bit across two words: 31 sets bit 31 of
            // char_bit, 32 sets bit 0 of char_bit2.
            v->char_bit = victim < 32 ? 1u << victim : 0;
            v->char_bit2 = victim >= 32 ? 1u << (victim - 32) : 0;
            if (kind == 2) {
                t->posture = v->posture = 2;
                t->pos[1] = v->pos[1] = t->floor_y + 200.0f;
            }
            t->throw_attr = kind;
            pl_catch_set(t, v);
            int n = 0;
            // The cap turns an endless throw into a failed check.
            for (; n < 600 && (t->act == ACT_CATCH || v->act == ACT_CAUGHT); n++) fh_frame();
            EXPECT_LT(n, 600) << "the throw ended";
            EXPECT_TRUE(std::isfinite(v->pos[0]) && std::isfinite(v->pos[1]));
        }
}
} // namespace home
