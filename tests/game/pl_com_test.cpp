// Command input: each recogniser fed frame by frame through the input words as the
// frame flow refreshes them, the acceptance tests, the engine's fixed commands and the
// CPU's requests in place of input.
#include "game/obj_sub.h"
#include "game/pause.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include "tests/game/char_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
// Absolute lever bits, as the raw input word carries them. The recognisers read the mirrored word,
// in which 0x0800 is forward and 0x0400 back. On face 0 nothing is mirrored, so the tests write L
// for forward and R for back unless a case sets face to 1.
constexpr u16 U = 0x2000, D = 0x1000, L = 0x0800, R = 0x0400; // absolute lever
constexpr u16 LP = 0x0200, HP = 0x0100, PA = 0x0080, LK = 0x0040, HK = 0x0020, PB = 0x0010;

// What the frame flow does with a fighter's mapped input word each frame: shift the held
// words, take the new presses, and mirror left and right for a fighter facing right.
void sw_set(PlayerWork* p, u16 raw)
{
    // The mask drops bit 0x4000 and the low four bits, and keeps 0x8000, the four lever bits and
    // the six buttons. A test word of 0xFFFF thus reaches the fighter as 0xBFF0.
    const u16 now = raw & 0xBFF0;
    // The history is shifted from the oldest word to the newest. In the other order each word
    // would take the value just written, and all three old words would end up equal to the last
    // one.
    p->sw_old3 = p->sw_old2;
    p->sw_old2 = p->sw_old;
    p->sw_old = p->sw_now;
    p->sw_now = now;
    // This needs sw_old to hold the previous frame already. A bit counts as new on the first frame
    // it is down, so a held button gives one press: LP, LP, LP yields 0x0200, 0, 0.
    p->sw_new = now & ~p->sw_old;
    // The exclusive-or swaps a single horizontal: 0x0800 becomes 0x0400 and the reverse. A word
    // with neither bit is left alone, or a neutral lever would turn into both directions. A word
    // with both bits loses both when the fighter faces right.
    auto mirror = [p](u16 w) -> u16 { return (p->face && (w & 0x0C00)) ? (u16)(w ^ 0x0C00) : w; };
    // The old mirrored word keeps the facing it was made with, and sw_mnew is mirrored from
    // sw_new, not derived from the mirrored words. When a fighter turns round with a direction
    // held, sw_mnow flips but no new press appears.
    p->sw_mold = p->sw_mnow;
    p->sw_mnow = mirror(p->sw_now);
    p->sw_mnew = mirror(p->sw_new);
}

// Builds a definition with all codes not listed left at zero. The count is given apart from the
// list because its meaning depends on the recogniser: lever or press steps for motions and
// sequences, frames for charges and holds, presses for mashing. A charge of 40 frames therefore
// has three codes, and a test may pass a count far above its codes.
ComDef def(u16 count, u16 flags, u8 move, std::initializer_list<u16> codes)
{
    ComDef d{};
    d.head.count = count;
    d.head.flags = flags;
    d.head.move_no = move;
    int i = 0;
    for (u16 c : codes) d.code[i++] = c;
    return d;
}
// The recognisers take a definition as plain bytes. The result points into the object passed in
// and makes no copy, so that object has to live as long as the pointer is used.
const u8* raw(const ComDef& d)
{
    return reinterpret_cast<const u8*>(&d);
}

// The shape shared by the recognisers for motions, charges, mashing, rotations, sequences and
// holds, which lets run() and the case tables take any of them.
typedef s32 CkFn(PlayerWork*, const u8*, ComState*);

// Fixture with a fighter p on side 0 and an opponent o on side 1. Table tests call SetUp again for
// each case to get a fresh fight. SetUp does not touch st, so a loop that uses st has to clear it
// as well, or progress from one case would run on into the next.
class Com : public testing::Test {
  protected:
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];
    ComState st{};

    void SetUp() override
    {
        // The starts that fire run the real actions: they reach the sprite layer, the
        // sounds and the camera.
        sprite_fresh();
        scr_work_init();
        std::memset(pl_work, 0, sizeof(pl_work));
        std::memset(&vs_sys_work, 0, sizeof(vs_sys_work));
        std::memset(&option_w, 0, sizeof(option_w));
        // Just these two fields of sys_work are put back here. A test that sets others, such as
        // the training or network switches, has to clear them itself, since they would outlast the
        // SetUp of the next case.
        sys_work.game_mode = 1;
        sys_work.cpu_level = 0;
        cpu_level_work = {};
        // Each case starts from the same two values, so draws that depend on them repeat from one
        // run to the next and the rate tests further down give steady results.
        rnd_hi = 0x12;
        rnd_lo = 0x34;
        // Fighters alternate between the sides, while the team table holds three in a row for each
        // side. Index 4 is side 0, member 2, at team[2]; index 3 is side 1, member 1, at team[4].
        // So pl_work[2] and pl_work[4] are p's partners 1 and 2, and pl_work[3] and pl_work[5] are
        // the opponent's.
        for (int i = 0; i < PL_MAX; i++) {
            PlayerWork* w = &pl_work[i];
            w->side = (u8)(i & 1);
            w->member = (u8)(i >> 1);
            w->team_pos = (u8)(i >> 1);
            w->slot = (u8)i;
            w->vital = 144;
            w->vital_red = 144;
            vs_sys_work.team[(i & 1) * 3 + (i >> 1)] = w;
            com_eng_clr(w);
        }
        // The two leading fighters alone are on screen. The partners stay at zero from the memset,
        // which the assist tests rely on: a partner with be_flag set refuses the call.
        pl_work[0].be_flag = pl_work[1].be_flag = 1;
        p->opp = o;
        o->opp = p;
        // State 4 is the running fight. Tests set 3 for the time before it and 5 for a round that
        // is over, and expect commands to be refused there.
        vs_sys_work.state = 4;
        scr_work.height_limit = 1238.4f;
        vs_sys_work.members[0] = vs_sys_work.members[1] = 1;
    }

    // Feeds the words one a frame and returns the frames on which the check fired.
    std::vector<int> run(CkFn* ck, const ComDef& d, const std::vector<u16>& words)
    {
        // Returned indices count from 0 within this call. The input history in p and the progress
        // in st carry over from one call to the next, so a test can charge in one run, change the
        // fighter, and release in another.
        std::vector<int> fired;
        for (size_t i = 0; i < words.size(); i++) {
            // The input words have to be refreshed before the check, which compares this frame
            // with the one before. The check runs on each word even after it has fired, so
            // repeated firing shows up in the result.
            sw_set(p, words[i]);
            if (ck(p, raw(d), &st)) fired.push_back((int)i);
        }
        return fired;
    }
};

// The parentheses select the constructor for n copies of w; braces would ask for a list of two
// elements. A count of 0 gives an empty vector, which the late-press test uses for its shortest
// delay.
std::vector<u16> rep(u16 w, int n)
{
    return std::vector<u16>(n, w);
}
std::vector<u16> cat(std::initializer_list<std::vector<u16>> parts)
{
    std::vector<u16> v;
    for (const auto& s : parts) v.insert(v.end(), s.begin(), s.end());
    return v;
}

TEST_F(Com, QuarterCircleTable)
{
    // The count of 3 covers the lever codes, and the code after them is the mask of buttons that
    // complete the motion. In the clean case the steps fall on frames 1, 2 and 3 and the press on
    // 4. In the slow case the diagonal comes on frame 1 and forward on 19, 18 frames later and
    // past the longest normal window of 17. A button held from before the motion completes it when
    // it is released.
    const ComDef qcf = def(3, 0x1000, 1, {D, D | L, L, LP | HP});
    struct Case {
        const char* name;
        u8 face;
        std::vector<u16> in;
        std::vector<int> fired;
    } cases[] = {
        {"clean", 0, {0, D, D | L, L, L | LP, 0}, {4}},
        {"stray diagonals ignored", 0, {D, D | R, D, D | L, U | L, L, LP}, {6}},
        {"facing right mirrors", 1, {D, D | R, R, R | HP}, {3}},
        {"facing right, left is back", 1, {D, D | L, L, L | HP}, {}},
        {"too slow between steps", 0, cat({{D}, rep(D | L, 18), {L, LP}}), {}},
        {"a release completes it", 0, {LP, D | LP, D | L | LP, L | LP, L}, {4}},
        {"no button", 0, cat({{D, D | L}, rep(L, 20)}), {}},
        {"both horizontals are no direction", 0, {D, D | L | R, L | R, L | R | LP}, {}},
        {"every bit set", 0, rep(0xFFFF, 30), {}},
    };
    for (const Case& c : cases) {
        // SetUp wipes the fighters, so the facing has to be set after it.
        SetUp();
        p->face = c.face;
        st = {};
        EXPECT_EQ(run(com_nml_ck, qcf, c.in), c.fired) << c.name;
    }
}

TEST_F(Com, LatePressesNormalAndLong)
{
    // Frames after the lever part completed: heavy within 10, light within 12, LONG or not.
    const ComDef qcf = def(3, 0x1000, 1, {D, D | L, L, LP | HP});
    // Both window settings are run against the same limits: the LONG setting stretches the time
    // between lever steps but not the time allowed for the late button.
    for (u8 window = 0; window < 2; window++) {
        for (int d = 0; d <= 16; d++) {
            for (u16 b : {LP, HP, (u16)(LP | HP)}) {
                SetUp();
                option_w.com_window[0] = window;
                st = {};
                // Forward is first seen on frame 2 and the press comes on frame 2 + d. With d at 0
                // the repeat is empty and the button arrives on the very frame that completes the
                // lever part.
                std::vector<u16> in = cat({{D, D | L}, rep(L, d), {(u16)(L | b)}});
                auto fired = run(com_nml_ck, qcf, in);
                // With both buttons pressed the light one can still carry the motion after the
                // heavy one has run out. At d = 11 a heavy press alone fails, a light one fires,
                // and the two together fire too.
                const bool want = (b & HP) ? (d <= 10 || ((b & LP) && d <= 12)) : d <= 12;
                EXPECT_EQ(!fired.empty(), want) << "L " << int(window) << " d " << d << " b " << b;
                if (!fired.empty()) {
                    com_sw_set(p, &st);
                    // Strength follows the buttons that were accepted, not those held. Both
                    // buttons at d = 10 give 1; at d = 11 the heavy one has been dropped and they
                    // give 0.
                    EXPECT_EQ(p->strength, (b & HP) && d <= 10 ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(Com, StepWindowNormalAgainstLong)
{
    // A step window is 12-17 frames; LONG adds 10. A card byte other than 0 or 1 is LONG.
    const ComDef qcf = def(3, 0x1000, 1, {D, D | L, L, LP});
    // The gaps lie outside the random part of the window, so the result does not hang on the draw.
    // A gap of 11 is inside each normal window and 20 is outside; under LONG, with 22 to 27
    // frames, 20 is inside and 28 outside.
    struct Case {
        u8 window;
        u8 mode;
        int gap;
        bool fires;
    } cases[] = {
        {0, 1, 11, true},   {0, 1, 20, false}, {1, 1, 20, true},
        {1, 1, 28, false},  {1, 5, 20, false}, // the network game plays NORMAL
        {200, 1, 20, true},
    };
    for (const Case& c : cases) {
        SetUp();
        option_w.com_window[0] = c.window;
        sys_work.game_mode = c.mode;
        st = {};
        auto in = cat({rep(D, c.gap), rep(D | L, c.gap), {L, LP}});
        EXPECT_EQ(!run(com_nml_ck, qcf, in).empty(), c.fires) << int(c.window) << " " << c.gap;
    }
    // Draws the timer many times and checks both ends of the range: 12 to 17 on even turns, 22 to
    // 27 on odd ones. It relies on the last case above having left game_mode at 1, since mode 5
    // would ignore the LONG setting.
    for (int i = 0; i < 200; i++) {
        ComState s{};
        option_w.com_window[0] = (u8)(i & 1);
        com_timer_set(p, &s);
        EXPECT_GE(s.timer, 12 + 10 * (i & 1));
        EXPECT_LE(s.timer, 17 + 10 * (i & 1));
    }
}

// Flag 0x0080 drops the button step, so the motion fires on frame 2 with the last direction. Flag
// 0x8000 wants both buttons nearly together: one frame apart passes, three do not. Flag 0x0040
// lifts the late limit: the heavy press on frame 15 comes 13 frames after forward, where 10 is the
// usual end.
TEST_F(Com, MotionFlags)
{
    struct Case {
        const char* name;
        ComDef d;
        std::vector<u16> in;
        std::vector<int> fired;
    } cases[] = {
        {"fires on the last lever step", def(3, 0x1080, 1, {D, D | L, L, LP}), {D, D | L, L}, {2}},
        {"together: one frame apart",
         def(3, 0x9000, 1, {D, D | L, L, LP | HP}),
         {D, D | L, L, L | LP, L | LP | HP},
         {4}},
        {"together: three frames apart",
         def(3, 0x9000, 1, {D, D | L, L, LP | HP}),
         {D, D | L, L, L | LP, L | LP, L | LP, L | LP | HP},
         {}},
        {"at once: late heavy accepted",
         def(3, 0x1040, 1, {D, D | L, L, HP}),
         cat({{D, D | L}, rep(L, 13), {L | HP}}),
         {15}},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        EXPECT_EQ(run(com_nml_ck, c.d, c.in), c.fired) << c.name;
    }
}

TEST_F(Com, ChargeAcrossACrossUp)
{
    // For a charge the count is the number of frames to hold the first code; the second is the
    // release direction and the third the button mask. Codes are in mirrored terms, so 0x0400 is
    // back on either side. The down charge uses vertical bits, which mirroring leaves alone.
    const ComDef back = def(40, 0x1000, 2, {0x0400, 0x0800, LP | HP});
    const ComDef down = def(40, 0x1000, 3, {0x1000, 0x2000, LK | HK});
    struct Case {
        const char* name;
        const ComDef* d;
        int hold;
        bool cross; // the fighters cross over while charged
        std::vector<u16> release;
        bool fires;
    } cases[] = {
        {"charged back", &back, 41, false, {L, L | LP}, true},
        {"too short", &back, 38, false, {L, L | LP}, false},
        {"forward with a button is no release", &back, 41, false, {L | LP, L | LP}, false},
        {"down-back charges back", &back, 41, false, {L, L | HP}, true},
        {"back lost over a cross-up", &back, 41, true, {L, L | LP}, false},
        {"down kept over a cross-up", &down, 41, true, {U, U | LK}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        p->face = 0;
        const u16 hold = c.d == &back ? R : D; // face 0: right is back
        std::vector<u16> in = rep(hold, c.hold);
        // The case is picked by the text of its name, so renaming it in the table would silently
        // drop the down-back input and test plain back a second time.
        if (c.name == std::string("down-back charges back")) in = rep(D | R, c.hold);
        // The charge is fed on its own and must not fire. Its progress stays in st for the release
        // fed below, which leaves room to turn the fighter in between.
        auto fired = run(com_tame_ck, *c.d, in);
        EXPECT_TRUE(fired.empty());
        if (c.cross) p->face = 1; // the other side now: forward is right
        std::vector<u16> rel;
        for (u16 w : c.release) {
            u16 a = w;
            // The release words are written for face 0. After the cross-up, left and right are
            // swapped so that mirroring turns them into the same forward again: L becomes R here
            // and reads as 0x0800. What decides the case is then the kept or lost charge, not a
            // wrong release direction. Up and down pass unchanged.
            if (p->face && (a & (L | R))) a ^= (L | R); // the same forward as before
            rel.push_back(a);
        }
        EXPECT_EQ(!run(com_tame_ck, *c.d, rel).empty(), c.fires) << c.name;
    }
}

TEST_F(Com, MashCounts)
{
    // For mashing the count is the number of presses needed, and the single code lists the buttons
    // that may be used. The first one pressed settles which button is counted: two light and two
    // heavy presses do not add up to four.
    const ComDef mash = def(4, 0x0A, 4, {LP | HP});
    // Gives n presses of one frame each, their starts gap frames apart. With a gap of 3, four
    // presses fall on frames 0, 3, 6 and 9. Each button has to come up between them, or there
    // would be no new press.
    auto taps = [](u16 b, int n, int gap) {
        std::vector<u16> v;
        for (int i = 0; i < n; i++) {
            v.push_back(b);
            for (int g = 1; g < gap; g++) v.push_back(0);
        }
        return v;
    };
    // Expected are numbers of firing frames. Once the count is reached, each further press in the
    // end window fires again: six presses fire on the fourth, fifth and sixth, so three times.
    struct Case {
        const char* name;
        std::vector<u16> in;
        size_t fires;
    } cases[] = {
        {"four presses", taps(LP, 4, 3), 1},
        {"three presses", taps(LP, 3, 3), 0},
        {"more presses fire again", taps(LP, 6, 3), 3},
        {"too slow", taps(LP, 4, 12), 0},
        {"another button does not count", cat({taps(LP, 2, 3), taps(HP, 2, 3)}), 0},
        {"every bit set", rep(0xFFFF, 20), 0},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        EXPECT_EQ(run(com_renda_ck, mash, c.in).size(), c.fires) << c.name;
    }
    // The end window: 14 frames from the last counted press, then a fresh count.
    SetUp();
    st = {};
    const ComDef two = def(2, 0x0A, 4, {LP});
    // The second press, on frame 2, fires and opens the end window. The press on frame 14 is 12
    // frames later and fires on its own. It does not prolong the window: the press on frame 16
    // starts a new count and stays silent.
    auto fired = run(com_renda_ck, two, cat({{LP, 0, LP}, rep(0, 11), {LP, 0, LP}}));
    EXPECT_EQ(fired, (std::vector<int>{2, 14}));
}

TEST_F(Com, FullRotationWithStrayDiagonals)
{
    // A rotation names no directions; the count of 5 is the number of cardinals to pass and the
    // one code is the button mask. The turn may go either way and has to come back to its start. A
    // cardinal out of turn is skipped: in L, D, L, D, R, U, L the third and fourth words add
    // nothing. Starting on a diagonal, the turn has counted just four cardinals by its last L.
    const ComDef rot = def(5, 0x1000, 5, {LP | HP});
    struct Case {
        const char* name;
        std::vector<u16> in;
        bool fires;
    } cases[] = {
        {"forward round to forward", {L, D | L, D, D | R, R, U | R, U, U | L, L, L | LP}, true},
        {"the other sense", {L, U | L, U, U | R, R, D | R, D, D | L, L, L | HP}, true},
        {"a wrong cardinal is ignored", {L, D, L, D, R, U, L, LP}, true},
        {"four cardinals are not enough", {L, D, R, U, U | LP}, false},
        {"a diagonal does not start it", {D | L, D, R, U, L, LP}, false},
        {"too slow", cat({{L}, rep(D, 20), {R, U, L, LP}}), false},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        EXPECT_EQ(!run(com_rot_ck, rot, c.in).empty(), c.fires) << c.name;
    }
    // A finished turn is no super-jump request.
    SetUp();
    st = {};
    run(com_rot_ck, rot, {L, D, R, U});
    // A turn passes through down and up, which is also the super-jump motion. The phase is set by
    // hand to look as if that motion were half done; the frame that completes the fifth cardinal
    // has to clear it, or the turn would end in a super jump.
    p->eng_com[ENG_SJUMP].phase = 1;
    sw_set(p, L);
    com_rot_ck(p, raw(rot), &st);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].phase, 0);
}

TEST_F(Com, Sequences)
{
    // Three steps, each a press or a direction, then the final button. Played in order, the steps
    // fall on frames 0, 2 and 4 and the button on 6. A step needs its press alone and new; other
    // presses in between cost nothing but time. In the slow case the second press comes 21 frames
    // after the first, beyond the longest normal window.
    const ComDef seq = def(3, 0x1000, 6, {LP, LP, 0x0800, HK});
    struct Case {
        const char* name;
        std::vector<u16> in;
        std::vector<int> fired;
    } cases[] = {
        {"in order", {LP, 0, LP, 0, L, 0, HK}, {6}},
        {"other presses between are ignored", {LP, 0, HP, 0, LP, 0, L, 0, HK}, {8}},
        {"two at once are no step", {LP, 0, LP | LK, 0, L, 0, HK}, {}},
        {"held is no new press", {LP, LP, LP, 0, L, 0, HK}, {}},
        {"the button on the step's frame does not count", {LP, 0, LP, 0, L | HK}, {}},
        {"too slow", cat({{LP}, rep(0, 20), {LP, 0, L, 0, HK}}), {}},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        EXPECT_EQ(run(com_seq_ck, seq, c.in), c.fired) << c.name;
    }
}

TEST_F(Com, HoldAndRelease)
{
    const ComDef hold = def(30, 0x1000, 7, {LP});
    struct Case {
        const char* name;
        int held;
        bool locked; // refused at the release, unlocked three frames later
        bool fires;
    } cases[] = {
        {"held long enough", 31, false, true},
        {"let go early", 20, false, false},
        {"refused, then retried", 31, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        auto fired = run(com_hold_ck, hold, rep(LP, c.held));
        EXPECT_TRUE(fired.empty());
        // The lock is set once the hold is complete and stays for the three released frames. The
        // move must remain pending through them and fire in the next run, so the check accepts a
        // firing in either part. Without the lock it fires at the release.
        p->sp_lock = c.locked;
        fired = run(com_hold_ck, hold, {0, 0, 0});
        p->sp_lock = 0;
        auto more = run(com_hold_ck, hold, {0, 0});
        EXPECT_EQ(!fired.empty() || !more.empty(), c.fires) << c.name;
    }
    // A CPU fighter holds through its hold word; its request is the release.
    SetUp();
    st = {};
    p->cpu = 1;
    // The real input is fed as 0 throughout: the hold is read from hold_word alone. Even after 31
    // frames nothing happens until a request whose move number matches the definition's.
    p->hold_word = LP;
    EXPECT_TRUE(run(com_hold_ck, hold, rep(0, 31)).empty());
    p->req_flag = 1;
    p->req_move = 7;
    EXPECT_EQ(com_hold_ck(p, raw(hold), &st), 1);
}

TEST_F(Com, CpuRequestsStandInForMotions)
{
    const ComDef d = def(3, 0x1000, 9, {D, D | L, L, LP});
    CkFn* const checks[] = {com_nml_ck, com_tame_ck, com_renda_ck, com_rot_ck, com_seq_ck};
    // Each recogniser is given the same definition and neutral input, so whatever fires comes from
    // the request. No request and a request for move 8 are both refused; move 9 matches the
    // definition and fires at once without any motion.
    for (CkFn* ck : checks) {
        SetUp();
        p->cpu = 1;
        st = {};
        sw_set(p, 0);
        EXPECT_EQ(ck(p, raw(d), &st), 0);
        p->req_flag = 1;
        p->req_move = 8;
        EXPECT_EQ(ck(p, raw(d), &st), 0);
        p->req_move = 9;
        p->req_strength = 1;
        p->req_kind = 1;
        p->req_lever = 0x0800;
        EXPECT_EQ(ck(p, raw(d), &st), 1);
        // A requested move leaves the state idle and its buttons empty. The strength, kick and
        // lever values therefore cannot come from the buttons, and com_sw_set takes them from the
        // request fields.
        EXPECT_EQ(st.phase, 0);
        EXPECT_EQ(st.buttons, 0);
        com_sw_set(p, &st);
        EXPECT_EQ(p->strength, 1);
        EXPECT_EQ(p->atck_kick, 1);
        EXPECT_EQ(p->atck_lever, 0x0800);
        p->posture = 2; // the posture rules still apply
        EXPECT_EQ(ck(p, raw(d), &st), 0);
    }
    // Goes on with the fighter as the last recogniser left it, with the request for move 9 still
    // standing. The output starts at 0xFFFF to show that it is written: a request reports no
    // buttons. The last argument is the move number, so asking for 1 finds no match.
    u16 out = 0xFFFF;
    p->posture = 0;
    EXPECT_EQ(sw_now_ck(p, LP | HP, &out, 9), 1);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(sw_now_ck(p, LP | HP, &out, 1), 0);
}

// Flag 0x1000 demands the ground and 0x2000 the air, so both together refuse everywhere. Flag
// 0x4000 lets a move start from ACT_DOWN, and 0x0800 lets it through a frame marked 0x20. An
// action number outside the known ones, 200 here, is refused as well.
TEST_F(Com, ComOkPostureAndStateTests)
{
    struct Case {
        u16 flags;
        u8 posture;
        u8 act;
        u8 cancel;
        s32 fires;
    } cases[] = {
        {0x1000, 0, ACT_STAND, 0, 1},       {0x1000, 2, ACT_JUMP_AIR, 0, 0},
        {0x2000, 2, ACT_JUMP_AIR, 0, 1},    {0x2000, 0, ACT_STAND, 0, 0},
        {0x3000, 2, ACT_JUMP_AIR, 0, 0},    {0x3000, 0, ACT_STAND, 0, 0},
        {0x0000, 0, ACT_DOWN, 0, 0},        {0x4000, 0, ACT_DOWN, 0, 1},
        {0x0020, 0, ACT_STAND, 0x10, 1},    {0x0020, 0, ACT_STAND, 0x20 | 0x40, 0},
        {0x0000, 0, ACT_STAND, 0x20, 0},    {0x0800, 0, ACT_STAND, 0x20, 1},
        {0x0000, 0, ACT_SPECIAL, 0, 0},     {0x0100, 0, ACT_HYPER, 0, 0},
        {0x0000, 0, ACT_NML_ATCK, 0x80, 1}, {0x0000, 0, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->posture = c.posture;
        p->act = c.act;
        p->frame.cancel = c.cancel;
        p->pos[1] = 100.0f; // in the air: above the floor, under the camera's top
        ComDef d = def(3, c.flags, 1, {D, D | L, L, LP});
        // The state starts with a non-zero phase, so the check below can tell that an accepted
        // command puts it back to idle. The accepted buttons have to survive that, because
        // com_sw_set reads them afterwards.
        ComState s{1, 5, 3, 0, 0, 0, 0};
        EXPECT_EQ(com_ok(p, raw(d), &s, LP), c.fires)
            << std::hex << c.flags << " act " << int(c.act);
        if (c.fires) {
            EXPECT_EQ(s.buttons, LP);
            EXPECT_EQ(s.phase, 0);
        }
    }
}

// Puts three related tests side by side. The cut-in test passes over locks and guard stun, which
// stop the other two. The hyper test alone can pass during a special: with a positive sp_window,
// or with 0xFF on a frame marked like 0x85. Damage, getting up and an opponent carried to the
// stage end stop all three.
TEST_F(Com, SpecialCutInAndSuperTests)
{
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        s32 sp, cut, hyper;
    } cases[] = {
        {"neutral", [](PlayerWork*) {}, 1, 1, 1},
        {"sp_lock", [](PlayerWork* w) { w->sp_lock = 1; }, 0, 1, 0},
        {"guard stun", [](PlayerWork* w) { w->act = ACT_GUARD, w->guard_stun = 3; }, 0, 1, 0},
        {"guard after the stun", [](PlayerWork* w) { w->act = ACT_GUARD; }, 1, 1, 1},
        {"damage mode", [](PlayerWork* w) { w->routine_no[1] = 3; }, 0, 0, 0},
        {"change", [](PlayerWork* w) { w->act = ACT_CHANGE; }, 0, 0, 0},
        {"special, window open", [](PlayerWork* w) { w->act = ACT_SPECIAL, w->sp_window = 5; }, 0,
         0, 1},
        {"special, window closed", [](PlayerWork* w) { w->act = ACT_SPECIAL; }, 0, 0, 0},
        {"special, marked frame",
         [](PlayerWork* w) { w->act = ACT_SPECIAL, w->sp_window = 0xFF, w->frame.cancel = 0x85; },
         0, 0, 1},
        {"special, unmarked frame",
         [](PlayerWork* w) { w->act = ACT_SPECIAL, w->sp_window = 0xFF; }, 0, 0, 0},
        {"opponent carried to the stage end", [](PlayerWork* w) { w->opp->stage_end_flag = 1; }, 0,
         0, 0},
        {"air, high enough", [](PlayerWork* w) { w->posture = 2, w->pos[1] = 50.0f; }, 1, 1, 1},
        {"air, at the floor", [](PlayerWork* w) { w->posture = 2, w->pos[1] = 0.0f; }, 0, 0, 0},
        {"air, at the camera top", [](PlayerWork* w) { w->posture = 2, w->pos[1] = 5000.0f; }, 0, 0,
         0},
        {"get up", [](PlayerWork* w) { w->act = ACT_GET_UP; }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(p);
        EXPECT_EQ(sp_ok_ck(p), c.sp) << c.name;
        EXPECT_EQ(sp_ok_cut_ck(p), c.cut) << c.name;
        EXPECT_EQ(sp_ok_hyper_ck(p), c.hyper) << c.name;
    }
}

TEST_F(Com, DashAndDoubleTap)
{
    struct Case {
        const char* name;
        u8 posture;
        std::vector<u16> in;
        s32 act; // -1: no dash
    } cases[] = {
        {"both punches", 0, {LP | HP}, ACT_DASH},
        {"both punches holding back", 0, {R | LP | HP}, ACT_BACK_DASH},
        {"forward twice", 0, {L, 0, 0, L}, ACT_DASH},
        {"back twice", 0, {R, 0, R}, ACT_BACK_DASH},
        {"too slow", 0, cat({{L}, rep(0, 15), {L}}), -1},
        {"just in time", 0, cat({{L}, rep(0, 13), {L}}), ACT_DASH},
        {"another direction between", 0, {L, R, L}, -1},
        {"crouching", 1, {L, 0, L}, -1},
        {"every bit set", 0, rep(0xFFFF, 10), ACT_DASH}, // both punches: a dash forward
    };
    for (const Case& c : cases) {
        SetUp();
        p->posture = c.posture;
        s32 act = -1;
        for (u16 w : c.in) {
            sw_set(p, w);
            // The check records what was asked for and the set call starts the action, so both run
            // each frame in this order. The loop stops as soon as a dash has begun, to read the
            // action before further input can change it.
            pl_dash_ck(p);
            pl_dash_set(p);
            if (p->act == ACT_DASH || p->act == ACT_BACK_DASH) {
                act = p->act;
                break;
            }
        }
        EXPECT_EQ(act, c.act) << c.name;
    }
    // The characters that have no dash of the engine's.
    for (u8 kind : {0x18, 0x19, 0x1A}) {
        // Both punches would start a dash for any ordinary kind; these three stay standing. Kind
        // 0x01 below is tested with back held, so there it is the back dash that is refused.
        SetUp();
        p->kind = kind;
        sw_set(p, LP | HP);
        pl_dash_ck(p);
        pl_dash_set(p);
        EXPECT_EQ(p->act, ACT_STAND);
    }
    SetUp();
    p->kind = 0x01;
    sw_set(p, R | LP | HP);
    pl_dash_ck(p);
    pl_dash_set(p);
    EXPECT_EQ(p->act, ACT_STAND);
    // A CPU requests it with move number 0.
    SetUp();
    // The move number is not set here because SetUp leaves it at 0, which is the number of the
    // dash request.
    p->cpu = 1;
    p->req_flag = 1;
    sw_set(p, 0);
    EXPECT_EQ(pl_dash_ck(p), 1);
    // Guard: both punches in the push-guard window ask for a push guard, no dash.
    SetUp();
    p->act = ACT_GUARD;
    // A value of 20 is an open push-guard window. The two punches are used up by it: the byte
    // turns to 0xFF as the request and the dash check returns 0.
    p->guard_back_req = 20;
    sw_set(p, LP | HP);
    EXPECT_EQ(pl_dash_ck(p), 0);
    EXPECT_EQ(p->guard_back_req, 0xFF);
}

TEST_F(Com, SuperJumpAndItsLatch)
{
    struct Case {
        const char* name;
        std::vector<u16> in;
        bool fires;
    } cases[] = {
        {"down then up", {D, 0, U}, true},
        {"down-back then up-forward", {D | R, U | L}, true},
        {"too slow", cat({{D}, rep(0, 15), {U}}), false},
        {"up alone", {U}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        bool fired = false;
        for (u16 w : c.in) {
            sw_set(p, w);
            fired |= pl_sjump_ck(p) != 0;
        }
        EXPECT_EQ(fired, c.fires) << c.name;
    }
    // Outside a hit stop the request lasts one frame; during one it waits for its end.
    SetUp();
    // Each frame refreshes the input and then runs the check. A result of 2 is the pending
    // request; it appears on the frame with up and is gone after the next neutral frame.
    for (u16 w : std::vector<u16>{D, U}) sw_set(p, w), pl_sjump_ck(p);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].result, 2);
    sw_set(p, 0);
    pl_sjump_ck(p);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].result, 0);
    SetUp();
    // The hit stop is held at 8 for all five frames, since nothing here counts it down. The
    // request made on the second frame outlives the three neutral ones, and once the stop is set
    // to 0 pl_sjump_set turns it into the jump.
    p->catch_cnt = 8;
    for (u16 w : std::vector<u16>{D, U, 0, 0, 0}) sw_set(p, w), pl_sjump_ck(p);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].result, 2);
    p->catch_cnt = 0;
    pl_sjump_set(p);
    EXPECT_EQ(p->act, ACT_SJUMP);
    // Not before the fight, not from the air.
    for (int k = 0; k < 2; k++) {
        SetUp();
        if (k == 0) vs_sys_work.state = 3;
        if (k == 1) p->posture = 2;
        // The request is written directly, which skips the lever check and shows that pl_sjump_set
        // itself refuses it before the fight and in the air.
        p->eng_com[ENG_SJUMP].result = 2;
        pl_sjump_set(p);
        EXPECT_EQ(p->act, ACT_STAND) << k;
    }
}

TEST_F(Com, GroundRecovery)
{
    // The recovery motion is back, down-back, down and a punch, fed through the super-jump check.
    // That check returns 0 on each frame because no jump is asked for; the answer is the window
    // byte, which goes from 30 to 0xFF. The heavy punch makes the strength 1. The progress is kept
    // in the super-jump slot of eng_com, so it has to be empty again at the end.
    p->routine_no[1] = 3; // in damage the super-jump check is the recovery
    *pl_ukemi(p) = 30;
    for (u16 w : std::vector<u16>{R, D | R, D, (u16)(D | HP)}) {
        sw_set(p, w);
        EXPECT_EQ(pl_sjump_ck(p), 0);
    }
    EXPECT_EQ(*pl_ukemi(p), 0xFF);
    EXPECT_EQ(p->strength, 1);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].phase, 0);
    // A closed window clears the state.
    *pl_ukemi(p) = 0;
    p->eng_com[ENG_SJUMP].phase = 1;
    sjump_ukemi_ck(p);
    EXPECT_EQ(p->eng_com[ENG_SJUMP].phase, 0);
}

TEST_F(Com, AssistIsATap)
{
    struct Case {
        const char* name;
        u16 button;
        int held;
        s32 partner; // 0: no assist
    } cases[] = {
        {"partner A tapped", PA, 3, 1},
        {"partner B tapped", PB, 3, 2},
        {"held 15", PA, 15, 1},
        {"held 16", PA, 16, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        s32 fired = 0;
        // An assist is decided when the button comes up, hence the closing neutral frame. Up to 15
        // frames down count as a tap; 16 are a hold and call nobody.
        for (u16 w : cat({rep(c.button, c.held), {0}})) {
            sw_set(p, w);
            fired |= pl_assist_ck(p, 0);
        }
        EXPECT_EQ(fired ? p->partner_no : 0, c.partner) << c.name;
        if (fired) {
            EXPECT_EQ(p->call_req, 0xFF);
        }
    }
    // A partner without vitality gives way to the other; one on screen refuses.
    SetUp();
    // pl_work[2] is partner 1, the one that PA asks for. With no vitality left it is passed over
    // and the call goes to partner 2, pl_work[4].
    pl_work[2].vital = 0;
    for (u16 w : std::vector<u16>{PA, 0}) sw_set(p, w), pl_assist_ck(p, 0);
    EXPECT_EQ(p->partner_no, 2);
    SetUp();
    pl_work[2].be_flag = 1;
    pl_work[4].be_flag = 1;
    s32 fired = 0;
    for (u16 w : std::vector<u16>{PA, 0}) sw_set(p, w), fired |= pl_assist_ck(p, 0);
    EXPECT_EQ(fired, 0);
    // A CPU asks with its request and takes the partner it picks.
    SetUp();
    p->cpu = 1;
    p->req_flag = 1;
    p->req_move = REQ_ASSIST;
    sw_set(p, 0);
    EXPECT_EQ(pl_assist_ck(p, 0), 1);
    EXPECT_TRUE(p->partner_no == 1 || p->partner_no == 2);
}

TEST_F(Com, TagTeamSuperVariableCounterSnapbackTaunt)
{
    sw_set(p, LP | LK);
    // Light punch with light kick tags in partner 1, the heavy pair partner 2. The first case runs
    // on the state the fixture made, so it needs no SetUp of its own. In the air the tag is
    // refused.
    EXPECT_EQ(pl_change_ck(p, 0), 1);
    EXPECT_EQ(p->act, ACT_CHANGE);
    EXPECT_EQ(p->partner_no, 1);
    SetUp();
    sw_set(p, HP | HK);
    EXPECT_EQ(pl_change_ck(p, 0), 1);
    EXPECT_EQ(p->partner_no, 2);
    SetUp();
    p->posture = 2;
    sw_set(p, LP | LK);
    EXPECT_EQ(pl_change_ck(p, 0), 0);

    // Team super: members up to the gauge level, at most three.
    for (u8 lv : {0, 1, 2, 3, 5}) {
        SetUp();
        vs_sys_work.gauge_lv[0] = lv;
        // One partner button is already held when the other is pressed. That the press of the
        // second is enough matters, because a player rarely hits both on the same frame.
        sw_set(p, PA);
        sw_set(p, PA | PB);
        EXPECT_EQ(pl_v_combi_ck(p, 0), lv > 0) << int(lv);
        if (lv > 0) {
            // The team is as large as the gauge level, with three as the top, and has one bit for
            // each member from the lowest up: level 2 gives 2 members and bits 3, level 5 gives 3
            // members and bits 7.
            const int n = lv < 3 ? lv : 3;
            EXPECT_EQ(p->team_cnt, n);
            EXPECT_EQ(p->gattai_bits, (1 << n) - 1);
            EXPECT_EQ(p->change, 4);
        }
    }

    // Variable counter: back, down-back, down and a partner button while guarding.
    struct Vc {
        u8 gauge, stun;
        u16 button;
        s32 partner;
    } vcs[] = {{1, 5, PA, 1}, {1, 5, PB, 2}, {0, 5, PA, 0}, {1, 0, PA, 0}};
    // The last two rows each take away one need: no gauge level, then no guard stun left. Either
    // one stops the counter even with the full motion and button.
    for (const Vc& v : vcs) {
        SetUp();
        p->act = ACT_GUARD;
        p->guard_stun = v.stun;
        vs_sys_work.gauge_lv[0] = v.gauge;
        s32 fired = 0;
        for (u16 w : std::vector<u16>{R, D | R, D, (u16)(D | v.button)})
            sw_set(p, w), fired |= pl_vcounter_ck(p, 0);
        EXPECT_EQ(fired ? p->partner_no : 0, v.partner);
        if (fired) {
            EXPECT_EQ(p->act, ACT_CHANGE);
            EXPECT_EQ(p->change_step, 4);
        }
    }

    // Snapback: the partner to force in goes to the strength byte.
    for (u16 b : {PA, PB}) {
        SetUp();
        s32 fired = 0;
        for (u16 w : std::vector<u16>{D, D | L, L, (u16)(L | b)})
            sw_set(p, w), fired |= pl_snapback_ck(p, 0);
        EXPECT_EQ(fired, 1);
        // For a snapback the strength byte does not mean light or heavy. It carries the number of
        // the partner to bring in, so PA gives 1 and PB gives 2.
        EXPECT_EQ(p->strength, b == PA ? 1 : 2);
    }

    // Taunt: start pressed while light kick is held; in the air only character 0x23.
    SetUp();
    // The fighter is lifted off the floor while its posture still says ground, so the test can see
    // the taunt put it back on floor_y.
    p->pos[1] = 30.0f;
    sw_set(p, LK);
    sw_set(p, LK | 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 1);
    EXPECT_EQ(p->pos[1], p->floor_y);
    SetUp();
    sw_set(p, 0x8000 | LK);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 1);
    SetUp();
    sw_set(p, 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 0);
    SetUp();
    p->posture = 2;
    p->pos[1] = 100.0f;
    sw_set(p, LK | 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 0);
    // The input is not refreshed between the two calls, so the start press is still new. The
    // change of kind alone turns the refusal into a taunt.
    p->kind = 0x23;
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 1);
    SetUp();
    p->cpu = 1;
    p->req_flag = 1;
    p->req_move = 8;
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 1);
}

TEST_F(Com, AirDash)
{
    struct Case {
        const char* name;
        u8 kind;
        f32 y;
        std::vector<u16> in;
        bool fires;
    } cases[] = {
        {"forward twice", 0x00, 200.0f, {L, 0, L}, true},
        {"back twice, forward only", 0x00, 200.0f, {R, 0, R}, false},
        {"back twice, forward and back", 0x14, 200.0f, {R, 0, R}, true},
        {"up twice, all four", 0x2E, 200.0f, {U, 0, U}, true},
        {"both punches", 0x00, 200.0f, {LP | HP}, true},
        {"too low", 0x00, 100.0f, {LP | HP}, false},
        {"too low for 0x2A", 0x2A, 110.0f, {LP | HP}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->kind = c.kind;
        p->posture = 2;
        p->act = ACT_JUMP_AIR;
        p->pos[1] = c.y;
        // The double tap keeps its progress in this state. A new one is made for each case because
        // SetUp would not clear it.
        ComState s{};
        bool fired = false;
        for (u16 w : c.in) {
            sw_set(p, w);
            fired |= pl_air_dash_ck(p, &s) != 0;
        }
        EXPECT_EQ(fired, c.fires) << c.name;
        if (fired) {
            EXPECT_EQ(p->act, ACT_AIR_DASH);
            // An air dash uses up the same counter that a later check reads: once it is 1, another
            // dash in this jump is refused.
            EXPECT_EQ(p->wall_jump_cnt, 1);
        }
    }
}

TEST_F(Com, CpuRendaOverTheDifficulties)
{
    // The rules' 32 mash masks, fuller toward the end; difficulty 0 takes the first. How the
    // difficulties 1-7 map onto the rest is ours: spread evenly, 7 taking the last.
    const u32 masks[32] = {0x1,   0x3,   0x3,   0x7,   0x7,    0xF,    0x1F,   0x1F,
                           0x3F,  0x3F,  0x7F,  0x7F,  0x7F,   0xFF,   0xFF,   0xFF,
                           0x1FF, 0x1FF, 0x1FF, 0x3FF, 0x3FF,  0x3FF,  0x7FF,  0x7FF,
                           0x7FF, 0xFFF, 0xFFF, 0xFFF, 0x1FFF, 0x1FFF, 0x3FFF, 0x3FFF};
    // The entries are 31 * d / 7 rounded down: difficulty 1 gives 4, 3 gives 13 and 7 gives 31,
    // the last mask.
    const int entry[8] = {0, 4, 8, 13, 17, 22, 26, 31};
    int want[8];
    // A set bit is one hit in 32 draws, so the bits in a mask are the expected rate. The eight
    // difficulties come to 1, 3, 6, 8, 9, 11, 12 and 14.
    for (int d = 0; d < 8; d++) want[d] = __builtin_popcount(masks[entry[d]]);
    p->cpu = 1;
    int last = 0;
    for (u8 d = 0; d < 8; d++) {
        sys_work.cpu_level = d;
        int hits = 0;
        const int n = 32 * 256;
        for (int i = 0; i < n; i++) hits += cpu_renda_ck(p);
        // Scales the hits back to a number in 32 to compare with the bit count. Over 8192 draws,
        // 768 hits give 3.0, the value wanted for difficulty 1. The rate may be off by 1.0, and
        // the hits must not fall as the difficulty rises.
        const double rate = hits * 32.0 / n;
        EXPECT_NEAR(rate, want[d], 1.0) << int(d);
        EXPECT_GE(hits, last);
        last = hits;
    }
    vs_sys_work.state = 3;
    for (int i = 0; i < 64; i++) EXPECT_EQ(cpu_renda_ck(p), 0);
    vs_sys_work.state = 4;
    // The fighter is still a CPU and the fight is running again, so it is the team position of a
    // partner alone that silences the mashing.
    p->team_pos = 1;
    for (int i = 0; i < 64; i++) EXPECT_EQ(sw_renda_ck(p), 0);
}

TEST_F(Com, MashChecksOfHolds)
{
    sw_set(p, L);
    EXPECT_EQ(lever_gacha_ck(p), 1);
    EXPECT_EQ(sw_renda_ck(p), 0);
    EXPECT_EQ(lever_sw_renda_ck(p), 1);
    // The lever stays where it was, so it no longer counts as a new movement, while the punch is
    // new. Each check looks at its own part of the word, and the combined one accepts either.
    sw_set(p, L | LP);
    EXPECT_EQ(lever_gacha_ck(p), 0);
    EXPECT_EQ(sw_renda_ck(p), 1);
}

TEST_F(Com, CpuPartnerChoices)
{
    p->cpu = 1;
    pl_work[2].vital = 50;
    pl_work[4].vital = 100;
    // At level 31 the healthier partner 2 has to be chosen in more than 280 of 320 draws. At level
    // 0 the choice is loose: the bounds of 130 and 250 allow for a near coin toss as well as a
    // mild leaning.
    cpu_level_work.level = 31;
    int better = 0;
    for (int i = 0; i < 320; i++) better += cpu_partner_sel(p) == 2;
    EXPECT_GT(better, 280);
    cpu_level_work.level = 0;
    better = 0;
    for (int i = 0; i < 320; i++) better += cpu_partner_sel(p) == 2;
    EXPECT_GT(better, 130);
    EXPECT_LT(better, 250);
    // The snapback picks the opponent's partner with more red vitality.
    pl_work[3].vital = 100;
    pl_work[3].vital_red = 140;
    pl_work[5].vital = 100;
    pl_work[5].vital_red = 100;
    cpu_level_work.level = 31;
    int more = 0;
    for (int i = 0; i < 320; i++) more += cpu_snapback_sel(p) == 1;
    EXPECT_GT(more, 280);
}

TEST_F(Com, CountPastTheCodesStaysInTheDefinition)
{
    // A count far past the codes: the steps stop at the definition's last lever code.
    ComDef d = def(60000, 0x1000, 1, {D, D | L, L, D, D | L, L, D, LP});
    std::vector<u16> in = {D, D | L, L, D, D | L, L, D, D | LP};
    EXPECT_EQ(run(com_nml_ck, d, in), (std::vector<int>{7}));
    SetUp();
    st = {};
    ComDef s = def(0xFFFF, 0x1000, 1, {LP, LK, LP, LK, LP, LK, LP, HK});
    EXPECT_EQ(run(com_seq_ck, s, {LP, 0, LK, 0, LP, 0, LK, 0, LP, 0, LK, 0, LP, 0, HK}),
              (std::vector<int>{14}));
    // A state byte past its table leaves the state idle.
    SetUp();
    // A phase of 200 has no handler. The check has to treat it as idle and write 0 back, not use
    // it as an index.
    ComState bad{200, 5, 0, 0, 0, 0, 0};
    sw_set(p, 0);
    EXPECT_EQ(com_nml_ck(p, raw(d), &bad), 0);
    EXPECT_EQ(bad.phase, 0);
}

// Two motions on one state: a five-step one left at its fourth step, then a three-step one
// read on the same state. The state starts afresh for the shorter one, which reads none of its
// codes past its button (here a lever and a press that would complete it), and completes
// only from its own first step.
TEST_F(Com, AStateAnotherMotionLeftPastTheStepsStartsAfresh)
{
    const ComDef five = def(5, 0x1000, 0, {R, R | D, D, D | L, L, LK});
    ComDef three = def(3, 0x1000, 1, {D, D | L, L, LP});
    three.code[4] = U;  // past its button: a step the state must not take
    three.code[5] = HK; // ... and the press that would complete it
    // Four of the five steps are taken, which leaves the state at step 4, beyond the three steps
    // of the other motion.
    EXPECT_TRUE(run(com_nml_ck, five, {R, R | D, D, D | L}).empty());
    ASSERT_EQ(st.phase, 1);
    ASSERT_EQ(st.step, 4);
    // Had the state kept step 4, up would match code[4] and the kick code[5], and the move would
    // fire from leftovers. Nothing may fire here, while the full motion right after it fires on
    // frame 3.
    EXPECT_TRUE(run(com_nml_ck, three, {U, U | HK, 0}).empty());
    EXPECT_EQ(run(com_nml_ck, three, {D, D | L, L, L | LP}), (std::vector<int>{3}));
    // A button phase past the shorter one's count starts afresh too.
    st = {2, 10, 5, 0, 0, 0, 0};
    EXPECT_TRUE(run(com_nml_ck, three, {HK, 0}).empty());
    EXPECT_EQ(st.phase, 0);
}
} // namespace
} // namespace home

namespace home {
namespace {
// The rules' step-window table: twelve 12s, eight 13s, six 14s, three 15s, two 16s, one 17.
TEST_F(Com, StepWindowTableHoldsTheRulesCounts)
{
    // Counts how often each window length occurs. A length of 18 or more is put in slot 0 to keep
    // the index inside the array. Slots 12 to 17 must then match the wanted counts, and shorter
    // windows may not occur.
    int count[18] = {};
    for (u8 t : com_time_tbl) count[t < 18 ? t : 0]++;
    const int want[6] = {12, 8, 6, 3, 2, 1};
    for (int i = 0; i < 6; i++) EXPECT_EQ(count[12 + i], want[i]) << 12 + i;
    for (int i = 1; i < 12; i++) EXPECT_EQ(count[i], 0) << "no window of " << i;
}

TEST_F(Com, ButtonStepEdges)
{
    const ComDef qcf = def(3, 0x1000, 1, {D, D | L, L, LP | HP});
    struct Case {
        const char* name;
        ComDef d;
        std::vector<u16> in;
        std::vector<int> fired;
        int strength; // after com_sw_set, -1: not checked
    } cases[] = {
        // A flag of 0x0600 keeps a late heavy press with its light one: the move stays heavy.
        {"late light and heavy: heavy dropped",
         qcf,
         cat({{D, D | L}, rep(L, 12), {L | LP | HP}}),
         {14},
         0},
        {"late light and heavy, flag 0x0200: kept heavy",
         def(3, 0x1200, 1, {D, D | L, L, LP | HP}),
         cat({{D, D | L}, rep(L, 12), {L | LP | HP}}),
         {14},
         1},
        {"late light and heavy, flag 0x0400: kept heavy",
         def(3, 0x1400, 1, {D, D | L, L, LP | HP}),
         cat({{D, D | L}, rep(L, 12), {L | LP | HP}}),
         {14},
         1},
        // A partner button counts as a light one in the late-press test.
        {"partner button late",
         def(3, 0x1000, 1, {D, D | L, L, PA}),
         cat({{D, D | L}, rep(L, 12), {L | PA}}),
         {14},
         -1},
        // At once does not lift the late limits of a button code pressed together.
        {"together and at once: late",
         def(3, 0x9040, 1, {D, D | L, L, LP | HP}),
         cat({{D, D | L}, rep(L, 13), {L | LP | HP}}),
         {},
         -1},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        auto fired = run(com_nml_ck, c.d, c.in);
        EXPECT_EQ(fired, c.fired) << c.name;
        if (!fired.empty() && c.strength >= 0) {
            com_sw_set(p, &st);
            EXPECT_EQ(p->strength, c.strength) << c.name;
        }
    }
    // The sequence's button step takes new presses: a release of a held button is none.
    SetUp();
    st = {};
    const ComDef seq = def(3, 0x1000, 6, {LP, LP, 0x0800, HK});
    // The kick goes down on frame 3 and is still held when the direction step is taken on 4. Its
    // release on 5 would complete an ordinary motion, but a sequence waits for the new press on 6.
    EXPECT_EQ(run(com_seq_ck, seq, {LP, 0, LP, HK, L | HK, 0, HK}), (std::vector<int>{6}));
}

TEST_F(Com, ChargeAndHoldStartAfreshWhenLetGoEarly)
{
    // One neutral frame throws the charge away. The frames held add up to 41, which would be
    // enough for the 40 asked, but the longest stretch is 21. The hold below is split in the same
    // way, into 20 and 11 frames for the 30 asked.
    const ComDef back = def(40, 0x1000, 2, {0x0400, 0x0800, LP | HP});
    // 20 frames back, one let go, 21 back: two short charges, not one of 41.
    EXPECT_TRUE(run(com_tame_ck, back, cat({rep(R, 20), {0}, rep(R, 21), {L, L | LP}})).empty());
    SetUp();
    st = {};
    const ComDef hold = def(30, 0x1000, 7, {LP});
    EXPECT_TRUE(run(com_hold_ck, hold, cat({rep(LP, 20), {0}, rep(LP, 11), {0, 0}})).empty());
    // An upward charge, like a downward one, is kept over a cross-up.
    SetUp();
    st = {};
    const ComDef up = def(40, 0x1000, 3, {0x2000, 0x1000, LK | HK});
    EXPECT_TRUE(run(com_tame_ck, up, rep(U, 41)).empty());
    // The side changes after the charge. Up has no horizontal part to mirror, so the charge stays,
    // and down followed by the kick fires on the second frame.
    p->face = 1;
    EXPECT_EQ(run(com_tame_ck, up, {D, D | LK}), (std::vector<int>{1}));
}

TEST_F(Com, MashWindowsAndItsButton)
{
    const ComDef mash = def(4, 0x0A, 4, {LP | HP});
    auto taps = [](u16 b, int n, int gap) {
        std::vector<u16> v;
        for (int i = 0; i < n; i++) {
            v.push_back(b);
            for (int g = 1; g < gap; g++) v.push_back(0);
        }
        return v;
    };
    // The limit between presses is 9 frames. In the third case the first gap is 9 and the next 10,
    // so the window is measured anew from each press, not from the first. In the fourth, the last
    // light press comes 9 frames after the second one and is still in time, but makes only three.
    // In the last, a heavy press in the end window adds no second firing.
    struct Case {
        const char* name;
        std::vector<u16> in;
        size_t fires;
    } cases[] = {
        {"presses 9 frames apart", taps(LP, 4, 9), 1},
        {"presses 10 frames apart", taps(LP, 4, 10), 0},
        {"a later press 10 frames on", cat({{LP}, rep(0, 8), taps(LP, 3, 10)}), 0},
        {"the other button neither counts", cat({taps(LP, 2, 3), taps(HP, 2, 3), {LP}}), 0},
        {"nor fires in the end window", cat({taps(LP, 4, 3), {HP}}), 1},
    };
    for (const Case& c : cases) {
        SetUp();
        st = {};
        EXPECT_EQ(run(com_renda_ck, mash, c.in).size(), c.fires) << c.name;
    }
    // The end window: the 13th frame after the last counted press is past it.
    SetUp();
    st = {};
    const ComDef two = def(2, 0x0A, 4, {LP});
    // The count is reached on frame 2 and the next press comes on frame 15. That is one frame
    // later than the press that still fired in the earlier mash test, so it only begins a new
    // count.
    EXPECT_EQ(run(com_renda_ck, two, cat({{LP, 0, LP}, rep(0, 12), {LP}})), (std::vector<int>{2}));
}

TEST_F(Com, ComOkFrameFlag)
{
    // A state byte of 0x20 or more without bit 0x20: refused only under flag 0x0020.
    struct Case {
        u16 flags;
        u8 cancel;
        s32 fires;
    } cases[] = {{0x0020, 0x40, 0}, {0x0000, 0x40, 1}, {0x0020, 0x1F, 1}, {0x4020, 0x40, 1}};
    for (const Case& c : cases) {
        SetUp();
        p->frame.cancel = c.cancel;
        ComDef d = def(3, c.flags, 1, {D, D | L, L, LP});
        ComState s{};
        EXPECT_EQ(com_ok(p, raw(d), &s, LP), c.fires)
            << std::hex << c.flags << " " << int(c.cancel);
    }
}

TEST_F(Com, SpecialTestMoreRefusals)
{
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        s32 sp, cut, hyper;
    } cases[] = {
        {"input_lock", [](PlayerWork* w) { w->input_lock = 1; }, 0, 1, 0},
        {"air guard stun",
         [](PlayerWork* w) {
             w->act = ACT_AIR_GUARD, w->guard_stun = 3, w->posture = 2, w->pos[1] = 50.0f;
         },
         0, 1, 0},
        // A negative super-cancel byte needs a frame whose top three bits are 100.
        {"special, frame 0xC0",
         [](PlayerWork* w) { w->act = ACT_SPECIAL, w->sp_window = 0xFF, w->frame.cancel = 0xC0; },
         0, 0, 0},
        // The camera's top less 32 design units (68.57143).
        {"air, 64 under the camera top",
         [](PlayerWork* w) { w->posture = 2, w->pos[1] = 1238.4f - 64.0f; }, 0, 0, 0},
        {"air, 72 under the camera top",
         [](PlayerWork* w) { w->posture = 2, w->pos[1] = 1238.4f - 72.0f; }, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(p);
        EXPECT_EQ(sp_ok_ck(p), c.sp) << c.name;
        EXPECT_EQ(sp_ok_cut_ck(p), c.cut) << c.name;
        EXPECT_EQ(sp_ok_hyper_ck(p), c.hyper) << c.name;
    }
    // The actions in which no special may start.
    const int ng[] = {15, 17, 22, 23, 27, 28, 29, 30, 31, 32};
    for (u8 act = 0; act < 36; act++) {
        SetUp();
        p->act = act;
        bool refused = act == ACT_SPECIAL;
        for (int n : ng) refused |= n == act;
        EXPECT_EQ(sp_ok_cut_ck(p), refused ? 0 : 1) << "action " << int(act);
    }
}

TEST_F(Com, StrengthAndKickFromTheButtons)
{
    // In a mixed press the heavy button decides the strength and the kick decides the limb, each
    // on its own: light punch with heavy kick gives 1 and 1.
    struct Case {
        u16 buttons;
        u8 strength, kick;
    } cases[] = {{LP, 0, 0},      {HP, 1, 0},      {LK, 0, 1},      {HK, 1, 1},
                 {LP | HP, 1, 0}, {LP | LK, 0, 1}, {HP | LK, 1, 1}, {LP | HK, 1, 1}};
    for (const Case& c : cases) {
        SetUp();
        ComState s{};
        s.buttons = c.buttons;
        // Both fields start at 7, a value no case expects, so a field that com_sw_set fails to
        // write shows up.
        p->strength = p->atck_kick = 7;
        com_sw_set(p, &s);
        EXPECT_EQ(p->strength, c.strength) << std::hex << c.buttons;
        EXPECT_EQ(p->atck_kick, c.kick) << std::hex << c.buttons;
    }
    // A human partner's presses are no mash; a request needs its flag.
    sw_set(p, L | LP);
    p->team_pos = 1;
    EXPECT_EQ(lever_sw_renda_ck(p), 0);
    SetUp();
    p->cpu = 1;
    // The move number matches the definition, but without req_flag it is just a leftover value and
    // must not start anything.
    p->req_move = 9;
    const ComDef d = def(3, 0x1000, 9, {D, D | L, L, LP});
    st = {};
    EXPECT_EQ(com_nml_ck(p, raw(d), &st), 0);
}

TEST_F(Com, DashEdges)
{
    // The first case marks the end of the double-tap time: 15 frames apart is too late, where the
    // earlier dash test still passes at 14. The guard cases show that both punches do not dash out
    // of a guard, while a double tap does.
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        std::vector<u16> in;
        bool dash;
    } cases[] = {
        {"double tap 15 frames apart", [](PlayerWork*) {}, cat({{L}, rep(0, 14), {L}}), false},
        {"opponent carried to the stage end",
         [](PlayerWork* w) { w->opp->stage_end_flag = 1; },
         {LP | HP},
         false},
        {"guard, window closed", [](PlayerWork* w) { w->act = ACT_GUARD; }, {LP | HP}, false},
        {"guard, window open, no punches",
         [](PlayerWork* w) { w->act = ACT_GUARD, w->guard_back_req = 20; },
         {L, 0, L},
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(p);
        bool dash = false;
        for (u16 w : c.in) {
            sw_set(p, w);
            dash |= pl_dash_ck(p) != 0;
        }
        EXPECT_EQ(dash, c.dash) << c.name;
    }
}

TEST_F(Com, AirDashRefusals)
{
    // Each refusal changes one thing against an air dash that works: the counter already used, a
    // frame marked 0x20, a special under way, or a second tap 15 frames after the first. The
    // height of 200 is enough for all of them.
    struct Case {
        const char* name;
        u8 kind, act, cancel, used;
        std::vector<u16> in;
        bool fires;
    } cases[] = {
        {"0x35 back twice", 0x35, ACT_JUMP_AIR, 0, 0, {R, 0, R}, true},
        {"0x33 down twice", 0x33, ACT_JUMP_AIR, 0, 0, {D, 0, D}, true},
        {"already dashed in this jump", 0x00, ACT_JUMP_AIR, 0, 1, {LP | HP}, false},
        {"frame state 0x20", 0x00, ACT_JUMP_AIR, 0x20, 0, {LP | HP}, false},
        {"in a special", 0x00, ACT_SPECIAL, 0, 0, {LP | HP}, false},
        {"double tap 15 frames apart", 0x00, ACT_JUMP_AIR, 0, 0, cat({{L}, rep(0, 14), {L}}),
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->kind = c.kind;
        p->posture = 2;
        p->act = c.act;
        p->frame.cancel = c.cancel;
        p->wall_jump_cnt = c.used;
        p->pos[1] = 200.0f;
        ComState s{};
        bool fired = false;
        for (u16 w : c.in) {
            sw_set(p, w);
            fired |= pl_air_dash_ck(p, &s) != 0;
        }
        EXPECT_EQ(fired, c.fires) << c.name;
    }
    // The button form: in flight only under a frame state below 0x20; otherwise high enough.
    struct Sw {
        const char* name;
        u8 fly, cancel;
        f32 y;
        s32 fires;
    } sws[] = {{"flying", 1, 0, 50.0f, 1},
               {"flying, frame 0x40", 1, 0x40, 50.0f, 0},
               {"jumping, high", 0, 0, 200.0f, 1},
               {"jumping, low", 0, 0, 50.0f, 0}};
    for (const Sw& c : sws) {
        SetUp();
        p->posture = 2;
        p->act = ACT_JUMP_AIR;
        p->fly = c.fly;
        p->frame.cancel = c.cancel;
        p->pos[1] = c.y;
        sw_set(p, LP | HP);
        EXPECT_EQ(pl_air_dash_sw_ck(p), c.fires) << c.name;
    }
}

TEST_F(Com, SuperJumpSetAndTheTrainingDummy)
{
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        bool jumps;
    } cases[] = {
        {"plain", [](PlayerWork*) {}, true},
        {"opponent carried to the stage end", [](PlayerWork* w) { w->opp->stage_end_flag = 1; },
         false},
        {"frame state 0x20", [](PlayerWork* w) { w->frame.cancel = 0x20; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(p);
        // Each case starts with a standing request, so the outcome depends on what pl_sjump_set
        // refuses and not on the lever.
        p->eng_com[ENG_SJUMP].result = 2;
        pl_sjump_set(p);
        EXPECT_EQ(p->act == ACT_SJUMP, c.jumps) << c.name;
    }
    // The training dummy set to super jump asks for it at once; the other side does not.
    Sys = &sys_work;
    for (u8 side = 0; side < 2; side++) {
        SetUp();
        sys_work.training = 1;
        // A dummy_side of 1 makes side 1 the dummy; the tag test further down uses 2 for side 0.
        // The input is neutral for both fighters, so a request can come from the training setting
        // alone.
        training_work.dummy_side = 1; // the human plays side 0
        training_work.action = 3;
        PlayerWork* w = &pl_work[side];
        sw_set(w, 0);
        EXPECT_EQ(pl_sjump_ck(w), side == 1 ? 1 : 0) << int(side);
        // SetUp does not clear this switch. Left on, it would let the training rules act in later
        // cases.
        sys_work.training = 0;
    }
    // The training rule auto recovery asks for the ground recovery at once.
    SetUp();
    sys_work.training = 1;
    // The recovery window is open but the lever is neutral. The rule has to do without the motion
    // and still leave the window byte at 0xFF with strength 1.
    sys_work.trn_ukemi = 1;
    p->routine_no[1] = 3;
    *pl_ukemi(p) = 30;
    sw_set(p, 0);
    pl_sjump_ck(p);
    EXPECT_EQ(*pl_ukemi(p), 0xFF);
    EXPECT_EQ(p->strength, 1);
    sys_work.training = sys_work.trn_ukemi = 0;
}

TEST_F(Com, TeamCommandRefusals)
{
    Sys = &sys_work;
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        s32 assist, tag, team_super;
    } cases[] = {
        {"free", [](PlayerWork*) {}, 1, 1, 1},
        {"lying", [](PlayerWork* w) { w->posture = 3; }, 0, 0, 1},
        {"super jump in the air",
         [](PlayerWork* w) { w->posture = 2, w->sjump = 1, w->pos[1] = 100.0f; }, 0, 0, 0},
        {"heavy normal", [](PlayerWork* w) { w->act = ACT_NML_ATCK, w->strength = 2; }, 0, 1, 1},
        {"round over", [](PlayerWork*) { vs_sys_work.state = 5; }, 0, 0, 0},
        {"network: no assists", [](PlayerWork*) { sys_work.no_assist = 1; }, 0, 1, 1},
        {"an assist hit in the combo", [](PlayerWork* w) { w->opp->assist_hits = 1; }, 0, 1, 1},
        {"network free assists over an assist hit",
         [](PlayerWork* w) { w->opp->assist_hits = 1, sys_work.free_assist = 1; }, 1, 1, 1},
        {"two members on screen", [](PlayerWork*) { vs_sys_work.members[0] = 2; }, 0, 0, 0},
        {"two members, free assists",
         [](PlayerWork*) { vs_sys_work.members[0] = 2, sys_work.free_assist = 1; }, 1, 0, 0},
        {"team lock", [](PlayerWork* w) { w->team_lock = 1; }, 0, 0, 0},
        {"partners busy",
         [](PlayerWork*) { pl_work[2].partner_busy = pl_work[4].partner_busy = 9; }, 0, 0, 1},
        {"special lock", [](PlayerWork* w) { w->sp_lock = 1; }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The network switches are cleared before the case's own setting is applied, because a
        // previous case may have left them on.
        sys_work.no_assist = sys_work.free_assist = 0;
        vs_sys_work.gauge_lv[0] = 1;
        c.set(p);
        s32 fired = 0;
        for (u16 w : std::vector<u16>{PA, 0}) sw_set(p, w), fired |= pl_assist_ck(p, 0);
        EXPECT_EQ(fired, c.assist) << "assist: " << c.name;
        // The three commands are tried one after another on the same fighter. A tag that succeeds
        // changes the action to ACT_CHANGE, so the action is saved and put back, or the team super
        // would be tested from the middle of a tag.
        const u8 act = p->act;
        sw_set(p, LP | LK);
        EXPECT_EQ(pl_change_ck(p, 0), c.tag) << "tag: " << c.name;
        p->act = act;
        sw_set(p, PA);
        sw_set(p, PA | PB);
        EXPECT_EQ(pl_v_combi_ck(p, 0), c.team_super) << "team super: " << c.name;
    }
    sys_work.no_assist = sys_work.free_assist = 0;
    // Both partner buttons tapped at once: partner A is tried first.
    SetUp();
    s32 fired = 0;
    for (u16 w : std::vector<u16>{PA | PB, 0}) sw_set(p, w), fired |= pl_assist_ck(p, 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(p->partner_no, 1);
    // A busy partner gives the tag to the other; the team super skips it.
    SetUp();
    pl_work[2].partner_busy = 9;
    sw_set(p, LP | LK);
    EXPECT_EQ(pl_change_ck(p, 0), 1);
    EXPECT_EQ(p->partner_no, 2);
    SetUp();
    pl_work[2].partner_busy = 9;
    // The gauge would allow three members. With partner 1 busy the team is the leader and partner
    // 2, so the count is 2. With both partners busy, as in the table above, the leader can still
    // go alone.
    vs_sys_work.gauge_lv[0] = 3;
    sw_set(p, PA);
    sw_set(p, PA | PB);
    EXPECT_EQ(pl_v_combi_ck(p, 0), 1);
    EXPECT_EQ(p->team_cnt, 2);
    // The training dummy tags out on its own at 20 vitality, not above.
    for (s16 vital : {20, 21}) {
        SetUp();
        sys_work.training = 1;
        sys_work.trn_tag = 1;
        training_work.dummy_side = 2; // the human plays side 1: side 0 is the dummy
        p->vital = vital;
        sw_set(p, 0);
        EXPECT_EQ(pl_change_ck(p, 0), vital <= 20 ? 1 : 0) << vital;
        sys_work.training = sys_work.trn_tag = 0;
    }
}

TEST_F(Com, VariableCounterAndTauntRefusals)
{
    // Each row changes one thing after the full setup of guard, stun and gauge. A busy partner 1
    // makes the counter fail outright, unlike a tag, which would pass on to partner 2.
    struct Case {
        const char* name;
        void (*set)(PlayerWork*);
        s32 fires;
    } cases[] = {
        {"guard", [](PlayerWork*) {}, 1},
        {"air guard", [](PlayerWork* w) { w->act = ACT_AIR_GUARD; }, 0},
        {"partner 1 busy", [](PlayerWork*) { pl_work[2].partner_busy = 9; }, 0},
        {"two members on screen", [](PlayerWork*) { vs_sys_work.members[0] = 2; }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys = &sys_work;
        sys_work.players = 0;
        p->act = ACT_GUARD;
        p->guard_stun = 5;
        // A hit stop is running when the counter starts. It has to be cut to 0 at once, so that
        // the incoming fighter does not wait for it.
        p->catch_cnt = 6;
        vs_sys_work.gauge_lv[0] = 1;
        c.set(p);
        s32 fired = 0;
        for (u16 w : std::vector<u16>{R, D | R, D, (u16)(D | PA)})
            sw_set(p, w), fired |= pl_vcounter_ck(p, 0);
        EXPECT_EQ(fired, c.fires) << c.name;
        if (fired) {
            EXPECT_EQ(p->catch_cnt, 0) << "the hit stop ends";
            EXPECT_EQ(p->score[0], 0x700000u) << "the counter's bonus";
        }
    }
    // Taunt: character 0x3A keeps its posture; 0x23 may not taunt while falling; on the
    // ground the special test applies.
    SetUp();
    p->kind = 0x3A;
    p->posture = 1;
    sw_set(p, LK | 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 1);
    EXPECT_EQ(p->posture, 1);
    SetUp();
    p->kind = 0x23;
    p->posture = 2;
    p->pos[1] = 100.0f;
    // A negative vertical speed is falling. The same kind at the same height taunted in the
    // earlier test with its speed at 0.
    p->spd[1] = -1.0f;
    sw_set(p, LK | 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 0);
    SetUp();
    p->sp_lock = 1;
    sw_set(p, LK | 0x8000);
    EXPECT_EQ(pl_chouhatsu_ck(p, 8), 0);
}

TEST_F(Com, CpuPartnerTiesAndRedVitality)
{
    p->cpu = 1;
    cpu_level_work.level = 31;
    int first = 0;
    // Both partners have the full 144, so there is no healthier one. At the top level the tie goes
    // to partner 1 in more than 280 of 320 draws.
    for (int i = 0; i < 320; i++) first += cpu_partner_sel(p) == 1;
    EXPECT_GT(first, 280) << "equal vitality: partner 1";
    // The snapback weighs the red part, not the vitality left.
    pl_work[3].vital = 50;
    pl_work[3].vital_red = 140;
    pl_work[5].vital = 100;
    pl_work[5].vital_red = 110;
    int more = 0;
    for (int i = 0; i < 320; i++) more += cpu_snapback_sel(p) == 1;
    EXPECT_GT(more, 280);
}
} // namespace
} // namespace home
