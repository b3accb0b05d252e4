// The characters' kit: command records as the move files hold them, the bounded picks, the
// links to pool records, the creators on a full pool, the guard byte, and the engine's
// fields the kit writes (sw_lv, the 14th command state and the bulk clears, arming's clears
// and the side's attack count, the launcher's button), the rows' once-a-jump rules.
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"
#include "game/chars/g00/pl00_dat.h"
#include "game/chars/g00/pl01_dat.h"
#include "game/chars/g00/pl02_dat.h"
#include "game/chars/g00/pl03_dat.h"
#include "game/chars/g00/pl04_dat.h"
#include "game/chars/g00/pl05_dat.h"
#include "game/chars/g00/pl06_dat.h"
#include "game/chars/g00/pl07_dat.h"
#include "game/chars/g00/pl08_dat.h"
#include "game/chars/g00/pl09_dat.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace home {
namespace {
template <int N> std::vector<u8> bytes_of(const ComRec<N>& r)
{
    const u8* b = r.def();
    return std::vector<u8>(b, b + sizeof r);
}
std::vector<u8> le(std::initializer_list<u32> head, std::initializer_list<u16> codes)
{
    std::vector<u8> v;
    auto it = head.begin();
    v.push_back(static_cast<u8>(*it)), v.push_back(static_cast<u8>(*it++ >> 8)); // count
    v.push_back(static_cast<u8>(*it)), v.push_back(static_cast<u8>(*it++ >> 8)); // flags
    v.push_back(static_cast<u8>(*it));                                           // sp
    v.insert(v.end(), {0, 0, 0});
    for (u16 c : codes) v.push_back(static_cast<u8>(c)), v.push_back(static_cast<u8>(c >> 8));
    return v;
}
} // namespace

// The definitions of the character 0x00 table and the design's examples of the other
// recognisers, byte for byte: count, flags, sp, three zero bytes, the codes.
TEST(ChrKit, CommandRecordsHoldTheDesignsBytes)
{
    constexpr auto hadou = com_nml(3, COM_GROUND, 0, {C_D, C_DF, C_F, C_P});
    constexpr auto shin_shouryu =
        com_nml(3, COM_ALL | COM_GROUND | COM_HYPER, 11, {C_F, C_D, C_DF, C_P});
    constexpr auto tame = com_tame(40, COM_GROUND, 7, {C_B, C_F, C_P});
    constexpr auto renda = com_renda(4, 0x0A, 9, {C_P});
    constexpr auto lever = com_nml(2, COM_LEVER, 3, {C_D, C_U});
    EXPECT_EQ(bytes_of(hadou), le({3, 0x1000, 0}, {0x1000, 0x1800, 0x0800, 0x0300}));
    EXPECT_EQ(bytes_of(shin_shouryu), le({3, 0x9100, 11}, {0x0800, 0x1000, 0x1800, 0x0300}));
    EXPECT_EQ(bytes_of(tame), le({40, 0x1000, 7}, {0x0400, 0x0800, 0x0300}));
    EXPECT_EQ(bytes_of(renda), le({4, 0x000A, 9}, {0x0300}));
    EXPECT_EQ(bytes_of(lever), le({2, 0x0080, 3}, {0x1000, 0x2000}));
    EXPECT_EQ(sizeof hadou, 16u);
    EXPECT_EQ(sizeof tame, 14u);
    EXPECT_EQ(sizeof renda, 10u);
    EXPECT_EQ(sizeof(ChainSet), 72u);
}

namespace {
void harmless(PlayerWork* p)
{
    p->sp_no = 0xEE;
}
void one(PlayerWork* p)
{
    p->sp_no = 1;
}
} // namespace

// A data table past its end gives entry 0 and says so once; a routine table past its end
// gives its harmless entry in a release build (once said), and stops a debug build.
TEST(ChrKit, APickPastTheTableGivesItsHarmlessEntryAndOneLogLine)
{
    static const u8 rows[3] = {7, 8, 9};
    testing::internal::CaptureStderr();
    EXPECT_EQ(CHR_ROW(rows, 1), 8);
    EXPECT_EQ(CHR_ROW(rows, 3), 7);
    EXPECT_EQ(CHR_ROW(rows, 200), 7);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("chars: rows indexed by 3 of 3 entries"), std::string::npos) << log;
    EXPECT_EQ(log.find("indexed by 200"), std::string::npos) << "once a table:\n" << log;

    static ChrFn* const jmp[1] = {one};
    PlayerWork p{};
    CHR_PICK(jmp, 0, harmless)(&p);
    EXPECT_EQ(p.sp_no, 1);
#ifdef NDEBUG
    testing::internal::CaptureStderr();
    CHR_PICK(jmp, 1, harmless)(&p);
    CHR_PICK(jmp, 9, harmless)(&p);
    const std::string log2 = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.sp_no, 0xEE);
    EXPECT_NE(log2.find("chars: jmp indexed by 1 of 1 entries"), std::string::npos) << log2;
    EXPECT_EQ(log2.find("indexed by 9"), std::string::npos) << log2;
#else
    EXPECT_DEATH(CHR_PICK(jmp, 1, harmless)(&p), "routine table");
#endif
}

// A routine table that a byte of data indexes (a throw kind, a win kind) gives its harmless
// entry past its end in every build, debug builds too, and says so once.
TEST(ChrKit, ARoutineTableByDataGivesItsHarmlessEntryInEveryBuild)
{
    static ChrFn* const by_data[2] = {one, one};
    PlayerWork p{};
    CHR_PICK_DATA(by_data, 1, harmless)(&p);
    EXPECT_EQ(p.sp_no, 1);
    testing::internal::CaptureStderr();
    for (u32 i : {2u, 63u, 255u}) {
        p.sp_no = 0;
        CHR_PICK_DATA(by_data, i, harmless)(&p);
        EXPECT_EQ(p.sp_no, 0xEE) << i;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("chars: by_data indexed by 2 of 2 entries"), std::string::npos) << log;
    EXPECT_EQ(log.find("indexed by 63"), std::string::npos) << log;
}

namespace {
struct Pool : ::testing::Test {
    void SetUp() override
    {
        FightOpts o;
        ASSERT_TRUE(fh_start(o));
    }
};
void nothing(Work*) {}
} // namespace

// A link answers while its record lives, not once it was freed, nor after the record was
// taken again by someone else, nor after the pool's reset; a fighter's record always.
TEST_F(Pool, LinksLiveFreedAndRetaken)
{
    Work* a = work_get(nullptr, 5, 0);
    ASSERT_NE(a, nullptr);
    ChrLink l{}, f{};
    chr_link_set(&l, a);
    chr_link_set(&f, &pl_work[1]);
    EXPECT_EQ(chr_link_get(&l), a);
    work_free(a);
    EXPECT_EQ(chr_link_get(&l), nullptr) << "freed";
    Work* b = nullptr;
    for (int k = 0; k <= WORK_MAX && b != a; k++) b = work_get2(nullptr, 5, 0);
    ASSERT_EQ(b, a) << "the same record taken again";
    EXPECT_EQ(chr_link_get(&l), nullptr) << "retaken";
    chr_link_set(&l, b);
    EXPECT_EQ(chr_link_get(&l), b);
    work_buff_init();
    EXPECT_EQ(chr_link_get(&l), nullptr) << "the pool's reset";
    EXPECT_EQ(chr_link_get(&f), &pl_work[1]);
    ChrLink none{};
    EXPECT_EQ(chr_link_get(&none), nullptr);
}

// With no record left for work_get the creators make nothing and answer null; with one left
// they make it.
TEST_F(Pool, CreatorsOnAFullPoolMakeNothing)
{
    PlayerWork* p = &pl_work[0];
    while (work_rest_cnt > 0) ASSERT_NE(work_get(nullptr, 13, 1), nullptr);
    const s16 free_before = free_cnt;
    EXPECT_EQ(chr_obj_set(p, nullptr, 1, 0, nothing, 0, 0), nullptr);
    EXPECT_EQ(pl00::shl00_00_set(p, 0), nullptr);
    EXPECT_EQ(free_cnt, free_before);
    Work* w = work_top[13];
    work_free(w);
    Work* s = pl00::shl00_00_set(p, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->owner.get(), static_cast<Work*>(p));
    EXPECT_EQ(s->param, 1);
    EXPECT_EQ(s->list_no, 1);
    EXPECT_EQ(s->obj_id, 0x0000);
}

// The guard byte is set by the object and cleared once, whichever exit comes first.
TEST_F(Pool, TheGuardByteIsReleasedOnce)
{
    PlayerWork* p = &pl_work[0];
    Work* w = chr_obj_set(p, nullptr, 1, 0, nothing, 0, 0);
    ASSERT_NE(w, nullptr);
    chr_guard_set(w, pl00::LOCAL_SHOT_ON);
    EXPECT_EQ(pl00::local(p)->shot_on, 1);
    chr_guard_release(w);
    EXPECT_EQ(pl00::local(p)->shot_on, 0);
    pl00::local(p)->shot_on = 1; // a later fireball's
    chr_obj_end(w);
    EXPECT_EQ(pl00::local(p)->shot_on, 1) << "released already";
}

// The engine's fields: com_sw_set and the normal attack write sw_lv; the 14th command state
// lies beside the record and the bulk clear leaves it; arming clears the last attack's
// contact, its flags and the work it hit, and counts the side's attacks;
// each character's launcher button.
TEST_F(Pool, TheEnginesFieldsTheKitWrites)
{
    PlayerWork* p = &pl_work[0];
    ComState st{};
    st.buttons = IN_HP;
    com_sw_set(p, &st);
    EXPECT_EQ(p->sw_lv, 1);
    st.buttons = IN_LK;
    com_sw_set(p, &st);
    EXPECT_EQ(p->sw_lv, 0);
    p->cpu = 1;
    p->req_strength = 1;
    com_sw_set(p, &st);
    EXPECT_EQ(p->sw_lv, 1) << "a CPU's stored choice";
    p->cpu = 0;

    EXPECT_EQ(pl_com_st(p, 12), &p->com_st[12]);
    ComState* s13 = pl_com_st(p, 13);
    EXPECT_NE(s13, pl_com_st(&pl_work[1], 13));
    EXPECT_FALSE(reinterpret_cast<u8*>(s13) >= reinterpret_cast<u8*>(p) &&
                 reinterpret_cast<u8*>(s13) < reinterpret_cast<u8*>(p + 1));
    s13->phase = 2;
    p->com_st[0].phase = 1;
    com_char_clr(p);
    EXPECT_EQ(s13->phase, 2) << "the bulk clear keeps the 14th";
    EXPECT_EQ(p->com_st[0].phase, 0);

    const u16 n0 = vs_sys_work.atck_cnt[0], n1 = vs_sys_work.atck_cnt[1];
    p->hit_flag = 0x01;
    hit_w(p)->atck_flag = 0x40;
    hit_w(p)->hit_wk = &pl_work[1];
    chr_arm(p, 5);
    EXPECT_EQ(p->hit_flag, 0);
    EXPECT_EQ(hit_w(p)->atck_flag, 0);
    EXPECT_EQ(hit_w(p)->hit_wk.get(), nullptr) << "the work the last attack hit";
    chr_arm(&pl_work[3], 6);
    EXPECT_EQ(p->atck_no, 5);
    EXPECT_EQ(vs_sys_work.atck_cnt[0], n0 + 1);
    EXPECT_EQ(vs_sys_work.atck_cnt[1], n1 + 1);

    const u16 want[10] = {0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                          0x0100, 0x0120, 0x0020, 0x0100, 0x0020};
    for (u8 c = 0; c < 10; c++) {
        p->kind = c;
        EXPECT_EQ(pl_cmd_atck_sw(p), want[c]) << int(c);
    }
    p->kind = 0x20;
    EXPECT_EQ(pl_cmd_atck_sw(p), 0x0120);
    p->kind = 0;
}

// The bulk clears reset command states 0-12 only: the 14th is kept through a tag change (the
// member leaving) and through the clear of the second member when its side enters a hyper; the
// set-up clears it.
TEST_F(Pool, TheFourteenthCommandStateOutlivesTheBulkClears)
{
    PlayerWork* out = vs_sys_work.team[0];
    PlayerWork* second = vs_sys_work.team[1];
    ASSERT_NE(out, nullptr);
    ASSERT_NE(second, nullptr);
    for (PlayerWork* q : {out, second}) {
        pl_com_st(q, 13)->phase = 3;
        pl_com_st(q, 12)->phase = 3;
    }
    pl_change_out(out);
    act_st_set(vs_sys_work.team[2], ACT_HYPER);
    for (PlayerWork* q : {out, second}) {
        EXPECT_EQ(pl_com_st(q, 12)->phase, 0);
        EXPECT_EQ(pl_com_st(q, 13)->phase, 3);
    }
    pl_work_clear();
    EXPECT_EQ(pl_com_st(out, 13)->phase, 0);
    EXPECT_EQ(pl_com_st(second, 13)->phase, 0);
}

namespace {
s32 always(PlayerWork*, const u8*, ComState*)
{
    return 1;
}
} // namespace

// Once a jump: ROW_ONCE_A_JUMP in a normal jump only, ROW_ONCE_ANY_JUMP in a super jump too;
// on the ground neither counts.
TEST_F(Pool, TheOnceAJumpRulesByJump)
{
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 rule, posture, sjump;
        bool second;
    };
    const Row rows[] = {
        {ROW_ONCE_A_JUMP, 2, 0, false},   {ROW_ONCE_A_JUMP, 2, 1, true},
        {ROW_ONCE_ANY_JUMP, 2, 0, false}, {ROW_ONCE_ANY_JUMP, 2, 1, false},
        {ROW_ONCE_ANY_JUMP, 2, 2, false}, {ROW_ONCE_ANY_JUMP, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << int(r.rule) << " posture " << int(r.posture) << " sjump " << int(r.sjump));
        const ChrComRow row = {always, nullptr, 1, 4, 5, ACT_SPECIAL, 0, r.rule, nullptr};
        p->air_act_used = 0;
        for (int k = 0; k < 2; k++) {
            p->posture = r.posture;
            p->sjump = r.sjump;
            EXPECT_EQ(chr_row_ck(p, &row), (k == 0 || r.second) ? 1 : 0) << k;
        }
        EXPECT_EQ(p->air_act_used, r.posture == 2 && (r.rule == ROW_ONCE_ANY_JUMP || !r.sjump));
    }
    p->posture = 0;
    p->sjump = 0;
}

// The hyper idioms: the start that made nothing (a full pool) ends the move, paid, for the team
// kinds that pay, goes on for the others; the refresh keeps the delayed-hyper window 2 frames and
// the mark 5; a delayed hyper's first phase freezes the world around the member, its wait
// keeps the count at 2 (0 for any other team kind); the close ends both at once.
TEST_F(Pool, HyperStartRefreshFreezeAndClose)
{
    PlayerWork* p = &pl_work[0];
    act_st_set(p, ACT_HYPER);
    p->routine_no[2] = 2;
    p->freeze_move = 0xFF;
    while (work_get2(nullptr, 13, 1)) {
    }
    p->team_move = 0;
    vs_sys_work.gauge_lv[0] = 2;
    EXPECT_EQ(chr_hyper_start(p, 40.0f, 137.14285f, 1), 0);
    EXPECT_EQ(p->act, ACT_STAND) << "back to neutral";
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "its level paid all the same";
    EXPECT_EQ(p->freeze_move, 0);
    act_st_set(p, ACT_HYPER);
    p->team_move = 3;
    EXPECT_EQ(chr_hyper_start(p, 40.0f, 137.14285f, 1), 1) << "a variable counter goes on";
    EXPECT_EQ(p->act, ACT_HYPER);

    chr_hyper_keep(p);
    EXPECT_EQ(p->delay_time, 2);
    EXPECT_EQ(p->hyper_show_time, 5);
    p->team_move = 6;
    chr_delay_freeze(p);
    EXPECT_EQ(p->freeze_move, 0xFF);
    EXPECT_EQ(p->freeze_move_time, 16);
    chr_freeze_keep(p);
    EXPECT_EQ(p->freeze_move_time, 2);
    p->team_move = 5; /* a team hyper's partner, its window opened by the team move */
    p->freeze_move_time = 16;
    chr_freeze_keep(p);
    EXPECT_EQ(p->freeze_move_time, 0);
    p->delay_on = p->hyper_show = 0xFF;
    chr_hyper_close(p);
    EXPECT_EQ(p->delay_on | p->delay_time | p->hyper_show | p->hyper_show_time, 0);
}

// A frame named by data starts an animation there while the animation has it, else at its
// first frame (said once), for the 20-byte frames of fighters and the 8-byte ones of
// effects; the counts stop at the frame that ends the animation.
TEST(ChrKit, AFrameFromDataStaysWithinItsAnimation)
{
    FightOpts o;
    o.chars[0] = 0x03;
    ASSERT_TRUE(fh_start(o));
    Work* w = work_get(nullptr, 13, 1);
    ASSERT_NE(w, nullptr);
    w->anim_data = pl_work[0].anim_data;
    w->anim_base = pl_work[0].anim_base;
    // Character 0x03's toolkit data: 22/30 has three frames, 27/11 nine.
    EXPECT_EQ(anim_frame_cnt(w, 22, 30, false), 3u);
    EXPECT_EQ(anim_frame_cnt(w, 27, 11, true), 9u);
    pl_char_set(w, 22, 30);
    const u32 first = w->frame_ptr.addr();
    chr_char_set2(w, 22, 30, 2);
    EXPECT_EQ(w->frame_ptr.addr(), first + 2 * 20);
    testing::internal::CaptureStderr();
    chr_char_set2(w, 22, 30, 3);
    EXPECT_EQ(w->frame_ptr.addr(), first) << "past the last: the first";
    chr_char_set2(w, 22, 30, 200);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w->frame_ptr.addr(), first);
    EXPECT_NE(log.find("animation frame indexed by 3 of 3"), std::string::npos) << log;
    EXPECT_EQ(log.find("indexed by 200"), std::string::npos) << "once:\n" << log;
    ef_char_set(w, 27, 11);
    const u32 ef_first = w->frame_ptr.addr();
    chr_ef_char_set2(w, 27, 11, 8);
    EXPECT_EQ(w->frame_ptr.addr(), ef_first + 8 * 8);
    chr_ef_char_set2(w, 27, 11, 9);
    EXPECT_EQ(w->frame_ptr.addr(), ef_first);
    work_free(w);
}

// A normal attack's gauge gain follows its strength: light 2, heavy 8 (the engine's table by
// the gain class the attack's start writes), whatever the attack before it gained.
TEST(ChrKit, ANormalAttackGainsTheGaugeOfItsStrength)
{
    struct Row {
        const char* what;
        u16 button;
        u8 chr, gain;
    };
    const Row rows[] = {
        {"0x00 light punch", IN_LP, 0x00, 2}, {"0x00 heavy punch", IN_HP, 0x00, 8},
        {"0x00 light kick", IN_LK, 0x00, 2},  {"0x00 heavy kick", IN_HK, 0x00, 8},
        {"0x07 light punch", IN_LP, 0x07, 2}, {"0x07 heavy kick", IN_HK, 0x07, 8},
    };
    for (const Row& row : rows) {
        static s32 gained;
        gained = -1;
        MoveCase c{.what = row.what,
                   .pad = {row.button, 0},
                   .frames = 6,
                   .setup = [](PlayerWork* p) { p->gain_class = 3; },
                   .each =
                       [](PlayerWork* p, const MoveRecorder&) {
                           if (p->act == ACT_NML_ATCK && gained < 0) gained = p->gauge_gain;
                       }};
        run_move_case(row.chr, c);
        EXPECT_EQ(gained, row.gain) << row.what;
    }
}

// Every character's snapback flashes once, on its own signal, however often the signal comes:
// with two levels and the signal on two frames one level is spent, and the fighter stands again.
TEST(ChrKit, EachSnapbackFlashesOnceOnItsOwnSignal)
{
    struct Row {
        u8 chr;
        u32 set, no;
        MoveFrame sig; /* the frame byte that fires the flash */
    };
    const Row rows[] = {
        {0x00, PL00_SET_SPEC, PL00_SP_SNAPBACK, {.flag = 0x80}},
        {0x01, PL01_SET_SPEC, PL01_SP_SNAPBACK, {.step = 1}},
        {0x02, PL02_SET_SPEC, PL02_SPC_SNAPBACK, {.flag = 1}},
        {0x03, PL03_SET_SPEC, PL03_SP_SNAPBACK, {.flag = 1}},
        {0x04, PL04_SET_CMD, PL04_CMD_SNAPBACK, {.flag = 1}},
        {0x05, PL05_SET_SPEC, PL05_SP_SNAPBACK, {.trigger = 1}},
        {0x06, PL06_SET_SPEC, PL06_SP_SNAPBACK, {.flag = 0x80}},
        {0x07, PL07_SET_SPEC, PL07_SP_SNAPBACK, {.flag = 2}},
        {0x08, PL08_SET_SPEC, PL08_SP_SNAPBACK, {.flag = 1}},
        {0x09, PL09_SET_CMD, PL09_CMD_SNAPBACK, {.step = 1}},
    };
    for (const Row& row : rows) {
        const std::string what = "character " + std::to_string(row.chr);
        MoveCase c{
            .what = what,
            .cpu_sp = REQ_SNAPBACK,
            .frames = 90,
            .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 2; },
            .check =
                [&](const MoveRecorder& r) {
                    const int k = r.first_act(ACT_HYPER);
                    ASSERT_GE(k, 0);
                    EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "one flash";
                    EXPECT_NE(r.recs().back().act, ACT_HYPER) << "standing again";
                },
            .data =
                [&](MoveData& m) {
                    MoveFrame sig = row.sig;
                    sig.time = 2;
                    m.anim(row.set, row.no, {{.time = 2}, sig, {.time = 2}, sig, {.time = 2}});
                }};
        run_move_cases(row.chr, {c});
    }
}

// A dash whose take-off waits for the action flag to clear runs at the animation's end when
// every frame keeps the flag set.
TEST(ChrKit, ADashWhoseFlagNeverClearsRunsAtTheAnimationsEnd)
{
    MoveCase c{.what = "0x00's dash, every take-off frame flagged",
               .pad = {C_F, 0, C_F, 0},
               .frames = 40,
               .check =
                   [](const MoveRecorder& r) {
                       const int k = r.first_act(ACT_DASH);
                       ASSERT_GE(k, 0) << "dashing";
                       int run = -1;
                       for (size_t i = k; i < r.recs().size(); i++)
                           if (r.recs()[i].act == ACT_DASH && r.recs()[i].spd[0] != 0.0f) {
                               run = static_cast<int>(i);
                               break;
                           }
                       ASSERT_GE(run, 0) << "the run never started";
                       EXPECT_LE(run - k, 16) << "within the take-off's 15 frames";
                   },
               .data =
                   [](MoveData& m) {
                       for (MoveFrame& f : m.find(PL00_SET_DASH, 0)->frames) f.flag = 1;
                   }};
    run_move_cases(0x00, {c});
}

// The throw's release hands the hit to the thrower and returns the camera to its resting
// modes on both axes, whatever mode a move left on it and whichever member threw.
TEST_F(Pool, TheReleaseClearsTheCamerasModes)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    for (u8 pos : {0, 1}) {
        p->team_pos = pos;
        scr_work.x_mode = 2;
        scr_work.y_mode = 5;
        chr_catch_release(p, v, 7);
        EXPECT_EQ(scr_work.x_mode, 0) << int(pos);
        EXPECT_EQ(scr_work.y_mode, 0) << int(pos);
        EXPECT_EQ(v->atck_no, 7);
        EXPECT_EQ(v->at_pl.get(), p);
        EXPECT_EQ(hit_w(v)->dm_wk.get(), static_cast<Work*>(p));
    }
    p->team_pos = 0;
}

// A thrown victim's mark hands the hit to the thrower with the reaction and the attack and
// leaves the camera alone; the let-go puts the victim in the air too, the bare mark keeps the
// posture the throw left (a crouch stays a crouch).
TEST_F(Pool, TheThrowMarkKeepsThePostureTheLetGoLiftsIt)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    struct Row {
        const char* what;
        void (*step)(PlayerWork*, PlayerWork*, u8, u8);
        u8 posture;
    };
    const Row rows[] = {
        {"the mark", [](PlayerWork* a, PlayerWork* b, u8 r, u8 n) { chr_throw_mark(a, b, r, n); },
         1},
        {"the let-go", chr_let_go, 2},
    };
    for (const Row& r : rows) {
        v->posture = 1;
        v->throw_kind = 0;
        v->atck_no = 0;
        v->at_pl = nullptr;
        hit_w(v)->dm_wk = nullptr;
        scr_work.x_mode = 2;
        r.step(p, v, 11, 7);
        EXPECT_EQ(v->throw_kind, 11) << r.what;
        EXPECT_EQ(v->atck_no, 7) << r.what;
        EXPECT_EQ(v->posture, r.posture) << r.what;
        EXPECT_EQ(v->at_pl.get(), p) << r.what;
        EXPECT_EQ(hit_w(v)->dm_wk.get(), static_cast<Work*>(p)) << r.what;
        EXPECT_EQ(scr_work.x_mode, 2) << r.what;
    }
}

// A rule leaves one of the mark's writes as the throw left it: a pound that gives no reaction,
// a release out of the gourd that names no attack, a hold whose blow is not the thrower's hit.
TEST_F(Pool, TheThrowMarksRulesEachLeaveOneWriteAlone)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    PlayerWork* other = &pl_work[2];
    struct Row {
        const char* what;
        u8 rule;
        bool kind, atck, link; /* written */
    };
    static const Row rows[] = {
        {"no rule", 0, true, true, true},
        {"the reaction kept", THROW_MARK_KIND_KEPT, false, true, true},
        {"the attack kept", THROW_MARK_ATCK_KEPT, true, false, true},
        {"the link kept", THROW_MARK_LINK_KEPT, true, true, false},
        {"only the attack", THROW_MARK_KIND_KEPT | THROW_MARK_LINK_KEPT, false, true, false},
    };
    for (const Row& r : rows) {
        v->posture = 1;
        v->throw_kind = 5;
        v->atck_no = 9;
        v->at_pl = other;
        hit_w(v)->dm_wk = other;
        chr_throw_mark(p, v, 11, 7, r.rule);
        EXPECT_EQ(v->throw_kind, r.kind ? 11 : 5) << r.what;
        EXPECT_EQ(v->atck_no, r.atck ? 7 : 9) << r.what;
        EXPECT_EQ(v->at_pl.get(), r.link ? p : other) << r.what;
        EXPECT_EQ(hit_w(v)->dm_wk.get(), static_cast<Work*>(r.link ? p : other)) << r.what;
        EXPECT_EQ(v->posture, 1) << r.what;
    }
}

// A held victim's blow is the thrower's hit on it, not its release: the thrower's record of the
// attack applied through the throw (the damage's number, the power a throw's hit raises), the
// reaction and posture as the throw left them. A rule gives the thrower the number too, or
// writes no link; the link shows where the blow finds no record (a thrower's file without an
// attack table), since a hit that lands names the throw's partner itself.
TEST_F(Pool, AHeldVictimsBlowIsTheThrowersHit)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    PlayerWork* other = &pl_work[2];
    struct Row {
        const char* what;
        u8 rule;
        bool table, both, link;
    };
    static const Row rows[] = {
        {"the blow", 0, true, false, true},
        {"the thrower's number too", CATCH_BLOW_BOTH, true, true, true},
        {"the link kept, the blow lands", CATCH_BLOW_LINK_KEPT, true, false, true},
        {"no record: the link written", 0, false, false, true},
        {"no record: the link kept", CATCH_BLOW_LINK_KEPT, false, false, false},
        {"no record: both numbers", CATCH_BLOW_BOTH, false, true, true},
    };
    const Cptr<u8> tbl = p->atck_tbl;
    ASSERT_NE(hit_atck_get(p, 7), nullptr);
    for (const Row& r : rows) {
        p->catch_partner = v;
        v->catch_partner = p;
        v->posture = 1;
        v->throw_kind = 5;
        v->atck_no = 9;
        p->atck_no = 3;
        v->atck_rec = nullptr;
        v->dm_power = 0;
        v->at_pl = other;
        hit_w(v)->dm_wk = other;
        hit_w(v)->dm_atck_no = 0;
        if (!r.table) p->atck_tbl = nullptr;
        chr_catch_blow(p, v, 7, r.rule);
        p->atck_tbl = tbl;
        EXPECT_EQ(v->atck_no, 7) << r.what;
        EXPECT_EQ(p->atck_no, r.both ? 7 : 3) << r.what;
        EXPECT_EQ(v->atck_rec.get(),
                  r.table ? reinterpret_cast<const u8*>(hit_atck_get(p, 7)) : nullptr)
            << r.what;
        EXPECT_EQ(hit_w(v)->dm_atck_no, r.table ? 7 : 0) << r.what;
        EXPECT_EQ(v->dm_power >= 11, r.table) << r.what;
        EXPECT_EQ(v->at_pl.get(), r.link ? p : other) << r.what;
        EXPECT_EQ(hit_w(v)->dm_wk.get(), static_cast<Work*>(r.link ? p : other)) << r.what;
        EXPECT_EQ(v->throw_kind, 5) << r.what;
        EXPECT_EQ(v->posture, 1) << r.what;
    }
}

// The round's end gives the long and team win poses their permission, after a knock-out and
// after a time over alike, and tells the win action how the round ended: a time over's winner
// and loser take the time-over poses (the win action's 2 and 3), a knock-out's the others.
TEST_F(Pool, TheRoundEndAllowsTheLongWinPosesAndSaysHowTheRoundEnded)
{
    for (u8 time_over : {0, 1, 0}) {
        vs_sys_work.win_flag = 0;
        vs_sys_work.time_over = time_over;
        vs_sys_work.winner = 0;
        round_end_set(&vs_sys_work);
        EXPECT_EQ(vs_sys_work.win_flag, 1) << "time over " << int(time_over);
        EXPECT_EQ(act_side_work.finish, time_over);
        for (u8 side : {0, 1}) {
            PlayerWork* p = &pl_work[side];
            pl_act_set(p, ACT_WIN);
            EXPECT_EQ(p->param, (side ? 1 : 0) + (time_over ? 2 : 0)) << int(time_over);
        }
    }
}

// Each table's fault is said once a fight: a new fight says it again, and past the record's
// 32 names one line says that the rest go unsaid, and no more is said.
TEST(ChrKit, TheFaultLogStartsAfreshEachFightAndStaysBounded)
{
    static const u8 rows[2] = {1, 2};
    FightOpts o;
    ASSERT_TRUE(fh_start(o));
    testing::internal::CaptureStderr();
    (void)CHR_ROW(rows, 5);
    (void)CHR_ROW(rows, 6);
    ASSERT_TRUE(fh_start(o));
    (void)CHR_ROW(rows, 7);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("rows indexed by 5 of 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("indexed by 6"), std::string::npos) << "once a fight:\n" << log;
    EXPECT_NE(log.find("rows indexed by 7 of 2"), std::string::npos) << "the next fight:\n" << log;

    static char names[40][8];
    ASSERT_TRUE(fh_start(o));
    testing::internal::CaptureStderr();
    for (int k = 0; k < 40; k++) {
        snprintf(names[k], sizeof names[k], "t%02d", k);
        chr_index_fault(names[k], 9, 2, false);
    }
    chr_index_fault(names[35], 9, 2, false);
    log = testing::internal::GetCapturedStderr();
    size_t lines = 0;
    for (size_t at = log.find("chars: "); at != std::string::npos; at = log.find("chars: ", at + 1))
        lines++;
    EXPECT_EQ(lines, 32u + 1u) << log;
    EXPECT_NE(log.find("t31 indexed by 9 of 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("t32 indexed"), std::string::npos) << log;
    EXPECT_NE(log.find("no more said this fight"), std::string::npos) << log;
    ASSERT_TRUE(fh_start(o));
    testing::internal::CaptureStderr();
    chr_index_fault(names[39], 9, 2, false);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("t39 indexed by 9 of 2"), std::string::npos) << "a new fight:\n" << log;
}

namespace {
int end_calls;
void ends_at_once(Work* wk)
{
    end_calls++;
    chr_obj_end(wk);
    chr_obj_end(wk); // a second end of the same frame changes nothing
}
} // namespace

// An object that ends is hidden and lets its guard byte go at once, but its record returns to
// the pool only on its routine's next call: until then the pool counts it taken.
TEST_F(Pool, AnEndedObjectReturnsToThePoolTheFrameAfter)
{
    PlayerWork* p = &pl_work[0];
    Work* w = chr_obj_set(p, nullptr, 1, 0, ends_at_once, 0x4242, 0);
    ASSERT_NE(w, nullptr);
    chr_guard_set(w, pl00::LOCAL_SHOT_ON);
    w->disp_on = 1;
    const u16 gen = work_gen[w - work_buff];
    const s16 rest = work_rest_cnt;
    end_calls = 0;
    fh_frame();
    EXPECT_EQ(end_calls, 1);
    EXPECT_EQ(pl00::local(p)->shot_on, 0) << "the guard let go at the end";
    EXPECT_EQ(w->disp_on, 0) << "hidden at the end";
    EXPECT_EQ(work_rest_cnt, rest) << "still taken in the frame it ended";
    EXPECT_EQ(work_gen[w - work_buff], gen);
    EXPECT_TRUE(chr_obj_ended(w));
    EXPECT_EQ(chr_obj_find(1, ends_at_once, p), nullptr) << "an ended object is not found live";
    fh_frame();
    EXPECT_EQ(end_calls, 1) << "its own routine not run again";
    EXPECT_EQ(work_rest_cnt, rest + 1) << "back in the pool the frame after";
    EXPECT_NE(work_gen[w - work_buff], gen);
}

// The engine's throw escape plays 13/32 in the air and 13/33 on the floor: every character's
// file holds them (two characters' files here, each with its own moves), so that an escape
// from any throw reads no animation outside the file.
TEST(ChrKit, AThrowEscapeFindsItsAnimationsInEveryFile)
{
    for (u8 victim : {0x20, 0x1B}) {
        SCOPED_TRACE(static_cast<int>(victim));
        FightOpts opts;
        opts.chars = {0x00, victim, 0x02, 0x03, 0x04, 0x05};
        ASSERT_TRUE(fh_start(opts));
        PlayerWork* v = &pl_work[1];
        testing::internal::CaptureStderr();
        for (u8 kind : {0, 1}) {
            v->param = kind;
            act_escape_init(v);
            EXPECT_EQ(v->anim_set, 13);
            EXPECT_EQ(v->anim_no, 32 + kind);
            fh_frames(3);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("anim:"), std::string::npos) << log;
    }
}

// An entrance's first wait: hidden while the match has not yet shown the fighters (its set-up
// and its wait), shown from the entrances on.
TEST(ChrKit, AnEntranceIsHiddenUntilTheFightersShow)
{
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    struct Row {
        u8 state;
        bool shown;
    };
    for (const Row& r :
         {Row{VS_INIT, false}, Row{VS_WAIT, false}, Row{VS_APPEAR, true}, Row{VS_FIGHT, true}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(r.state));
        vs_sys_work.state = r.state;
        p->disp_on = r.shown ? 0 : 1;
        EXPECT_EQ(chr_appear_shown(p), r.shown);
        EXPECT_EQ(p->disp_on, r.shown ? 1 : 0);
    }
}

} // namespace home
