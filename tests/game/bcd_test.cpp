// The score's BCD arithmetic and the combo bonus against Python's decimal module: every
// pair of BCD bytes with and without a carry in, score additions over carry chains and up
// to the limit of 99,999,999,999, the BCD of counts, and the bonus a closing combo pays
// (the count squared times 1000, the count stopping at 999) into scores near the limit.
// A BCD word printed in hexadecimal reads as its decimal digits, which is how the figures
// cross between the two.
#include "game/pl_combo.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/game/fighter_rig.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace home {
namespace {

// The lines Python prints for script (no double quotes in it: it goes through the shell).
std::vector<std::string> decimal_lines(const std::string& script)
{
    std::istringstream in(python("from decimal import Decimal as D, getcontext\n"
                                 "getcontext().prec = 40\n"
                                 "cap = D('99999999999')\n" +
                                 script));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The digits of a score (high word, low word) without leading zeros.
std::string digits(u32 high, u32 low)
{
    char buf[32];
    if (high)
        snprintf(buf, sizeof buf, "%x%08x", high, low);
    else
        snprintf(buf, sizeof buf, "%x", low);
    return buf;
}

// A decimal figure of up to 16 digits as a (high, low) pair of BCD words.
std::pair<u32, u32> bcd_pair(const std::string& dec)
{
    const unsigned long long v = std::stoull(dec, nullptr, 16);
    return {static_cast<u32>(v >> 32), static_cast<u32>(v)};
}

TEST(BcdDecimal, AdditionsAndConversionsMatchDecimal)
{
    // Every pair of BCD bytes with both carries in: Python gives the two-digit sum and the
    // carry out.
    std::vector<std::string> got;
    for (int c = 0; c < 2; c++)
        for (int a = 0; a < 100; a++)
            for (int b = 0; b < 100; b++) {
                bcd_carry = static_cast<u8>(c);
                const u8 s = bcd_add(static_cast<u8>(a / 10 * 16 + a % 10),
                                     static_cast<u8>(b / 10 * 16 + b % 10));
                char buf[16];
                snprintf(buf, sizeof buf, "%x %d", s, bcd_carry);
                got.push_back(buf);
            }
    const std::vector<std::string> want = decimal_lines("for c in range(2):\n"
                                                        " for a in range(100):\n"
                                                        "  for b in range(100):\n"
                                                        "   s = D(a) + D(b) + D(c)\n"
                                                        "   print(s % 100, int(s >= 100))\n");
    ASSERT_EQ(want.size(), got.size()) << (want.empty() ? "" : want[0]);
    int bad = 0;
    for (size_t i = 0; i < got.size(); i++)
        if (got[i] != want[i] && ++bad <= 5)
            ADD_FAILURE() << "byte sum " << i << ": " << got[i] << ", decimal " << want[i];
    EXPECT_EQ(bad, 0);

    // Score additions: a score (at most eleven digits) plus any sixteen-digit pair.
    struct Add {
        const char *score, *add;
    };
    const Add adds[] = {
        {"0", "0"},
        {"0", "1000000"},
        {"9", "1"},
        {"99999999", "1"}, // through every byte into the high word
        {"9999999999", "1"},
        {"12345678901", "98765432"},
        {"50505050505", "49494949494"},
        {"50505050505", "49494949495"}, // one past the limit
        {"99899999999", "100000000"},   // to the limit exactly
        {"99900000000", "99999999"},
        {"99999999998", "1"},
        {"99999999999", "1"},
        {"99999999999", "9999999999999999"}, // a carry out of the high word
        {"0", "9999999999999999"},
        {"1", "99999999999"},
        {"0", "100000000000"}, // a high word past the limit on its own
        {"45454545", "54545455"},
    };
    std::string script = "for s, a in [";
    for (const Add& a : adds) script += "('" + std::string(a.score) + "', '" + a.add + "'), ";
    script += "]:\n print(min(D(s) + D(a), cap))\n";
    const std::vector<std::string> sums = decimal_lines(script);
    ASSERT_EQ(sums.size(), std::size(adds)) << (sums.empty() ? "" : sums[0]);
    for (size_t i = 0; i < std::size(adds); i++) {
        const auto [sh, sl] = bcd_pair(adds[i].score);
        const auto [ah, al] = bcd_pair(adds[i].add);
        u32 s[2] = {sl, sh};
        score_bcd_add(s, ah, al);
        EXPECT_EQ(digits(s[1], s[0]), sums[i]) << adds[i].score << " + " << adds[i].add;
    }

    // The BCD of counts, all eight digits in use at the top.
    const u32 counts[] = {0,    1,    9,      10,      99,       100,      999,
                          1000, 9801, 998001, 1000000, 12345678, 90909090, 99999999};
    script = "for n in [";
    for (u32 n : counts) script += std::to_string(n) + ", ";
    script += "]:\n print(D(n))\n";
    const std::vector<std::string> conv = decimal_lines(script);
    ASSERT_EQ(conv.size(), std::size(counts)) << (conv.empty() ? "" : conv[0]);
    for (size_t i = 0; i < std::size(counts); i++)
        EXPECT_EQ(digits(0, bcd_conv(counts[i])), conv[i]) << counts[i];
}

struct BcdCombo : FighterRig {
    void SetUp() override
    {
        rig_setup(25, false);
        for (ComboWork& c : combo_work) c = {};
        combo_bonus_off = 0;
        sys_work.players = 1;
        for (PlayerWork& w : pl_work) w.combo_mark = 0;
    }
};

TEST_F(BcdCombo, ComboBonusMatchesDecimal)
{
    // p's side, with a score to start from, deals hits to o in the given lumps; o recovers
    // and the combo closes. Python gives the score after it and the bonus the banner keeps.
    struct Case {
        const char* score;
        std::vector<int> lumps;
    };
    const Case cases[] = {
        {"0", {1}},
        {"0", {2}},
        {"0", {3}},
        {"0", {10}},
        {"0", {37}},
        {"99999", {1, 1, 1}}, // 9 x 1000 carried through five digits
        {"0", {316}},
        {"0", {999}},
        {"0", {500, 499, 1}}, // the count stops at 999
        {"0", {1000}},
        {"0", {600, 600, 600}},
        {"12345678901", {123}},
        {"99001998999", {999}},  // to the limit exactly
        {"99001999000", {999}},  // one past it
        {"99999999999", {1000}}, // at the limit already
        {"99999999999", {1}},
    };
    std::string script = "for s, ls in [";
    for (const Case& c : cases) {
        script += "('" + std::string(c.score) + "', [";
        for (int n : c.lumps) script += std::to_string(n) + ", ";
        script += "]), ";
    }
    script += "]:\n"
              " n = min(sum(ls), 999)\n"
              " k = D(n) * D(n) if n > 1 else D(0)\n"
              " print(min(D(s) + k * 1000, cap), k if n > 2 else 0)\n";
    const std::vector<std::string> want = decimal_lines(script);
    ASSERT_EQ(want.size(), std::size(cases)) << (want.empty() ? "" : want[0]);
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        SetUp();
        const auto [h, l] = bcd_pair(c.score);
        pl_work[0].score[0] = l;
        pl_work[0].score[1] = h;
        for (int n : c.lumps) combo_add(o, p, n);
        combo_reset(o);
        EXPECT_EQ(vs_sys_work.combo_cnt[0], 0) << c.score;
        const std::string got = digits(pl_work[0].score[1], pl_work[0].score[0]) + " " +
                                digits(0, vs_sys_work.combo_bonus[0]);
        EXPECT_EQ(got, want[i]) << c.score << " with " << c.lumps.size() << " lumps";
    }
}

} // namespace
} // namespace home
