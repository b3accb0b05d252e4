// The keyboard: port D's report into menu bits with each key's repeat, and the one-line text
// editor with its composition, kana input and conversion, driven with reports and pad bits
// the test writes.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/font.h"
#include "game/kbd.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "tests/fixtures/disc_suite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
KbdData s_report; // a static, so that its address fits the report's 32-bit pointers
u8 s_layout;

struct KbdRead : ::testing::Test {
    void SetUp() override
    {
        s_report = {};
        kbd_data = &s_report;
        kbd_now = kbd_old = kbd_on = kbd_rep = 0;
        memset(kbd_cnt, 0, sizeof kbd_cnt);
    }
    void TearDown() override { kbd_data = nullptr; }
};

TEST_F(KbdRead, EachKeyRepeatsOnItsOwnCount)
{
    // Right is held from frame 1; Enter joins on frame 10 and is let go on frame 49; the
    // too-many-keys code and unknown codes stand in the other slots.
    std::vector<int> on_r, rep_r, on_e, rep_e;
    for (int f = 1; f <= 60; f++) {
        s_report.key[0] = 79;
        s_report.key[1] = (f >= 10 && f < 49) ? 40 : 0;
        s_report.key[2] = 1;
        s_report.key[3] = 255;
        kbd_read();
        if (kbd_on & 0x0400) on_r.push_back(f);
        if (kbd_rep & 0x0400) rep_r.push_back(f);
        if (kbd_on & 0x0040) on_e.push_back(f);
        if (kbd_rep & 0x0040) rep_e.push_back(f);
        EXPECT_EQ(kbd_now, (f >= 10 && f < 49) ? 0x0440 : 0x0400) << f;
    }
    EXPECT_EQ(on_r, std::vector<int>({1}));
    EXPECT_EQ(rep_r, std::vector<int>({37, 43, 49, 55}));
    EXPECT_EQ(on_e, std::vector<int>({10}));
    EXPECT_EQ(rep_e, std::vector<int>({46})); // its own 37th frame
    EXPECT_EQ(kbd_old, 0x0400);
}

TEST_F(KbdRead, AllSixKeysGiveTheirBitsAndNoReportChangesNothing)
{
    const u8 codes[6] = {79, 80, 81, 82, 40, 41};
    memcpy(s_report.key, codes, 6);
    s_report.ctrl = 0xFF;
    kbd_read();
    EXPECT_EQ(kbd_now, 0x3C60);
    EXPECT_EQ(kbd_on, 0x3C60);
    memset(s_report.key, 0, 6);
    kbd_read();
    EXPECT_EQ(kbd_now | kbd_on | kbd_rep, 0);
    EXPECT_EQ(kbd_old, 0x3C60);
    kbd_data = nullptr;
    kbd_now = 0x0400;
    kbd_read();
    EXPECT_EQ(kbd_now, 0x0400);
}
// ---- the editor ----

char s_buf[200]; // the caller's text

// One step of a case: a key code (below 256) pressed for one frame with modifiers and let go
// the next, or a character or command code given to the editor followed by a quiet frame.
struct Step {
    s32 v;
    u8 mods = 0;
};
enum : u8 { LSHIFT = 0x02, RSHIFT = 0x20, LALT = 0x04, CTRL = 0x01 };

struct Editor : DiscSuite<> {
    void SetUp() override
    {
        test_map_ram();
        load_stop();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
        adxt = -1;
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(sw_work, 0, sizeof sw_work);
        nlInitSprite(nullptr, 0, 4096);
        nlSpriteSetImaginaryScreenSize(640, 480);
        nlFreeCommonTextureAll();
        nlSetCommonTextureOffset(0);
        m_option = option_w;
        option_w.scr_ofs_x = option_w.scr_ofs_y = 0.0f;
        font_init();
        rd_begin_frame();
        s_report = {};
        s_layout = 1;
        s_report.layout = &s_layout;
        kbd_data = &s_report;
        memset(s_buf, 0, sizeof s_buf);
    }
    void TearDown() override
    {
        kbd_data = nullptr;
        font_exit();
        option_w = m_option;
        nlFreeCommonTextureAll();
    }
    void open(u16 mode, u16 mask, s16 max = 100, const char* text = "")
    {
        memmove(s_buf, text, strlen(text) + 1); // text may be s_buf itself
        KbParam p = {};
        p.max_len = max;
        p.mode = mode;
        p.mask = mask;
        p.buf = s_buf;
        kb_init(&p);
        frame(); // the frame that shows the on-screen keyboard
    }
    s32 frame()
    {
        SysTransReset();
        return kb_main();
    }
    // Runs the steps; the last frame's result.
    s32 run(const std::vector<Step>& steps)
    {
        s32 r = 0;
        for (const Step& st : steps) {
            if (st.v < 256) {
                s_report.key[0] = (u8)st.v;
                s_report.ctrl = st.mods;
                r = frame();
                if (r) return r;
                s_report.key[0] = 0;
                s_report.ctrl = 0;
            } else {
                kb_w.mode = (u16)(st.mods & 1 ? kb_w.mode | KBM_SHIFT : kb_w.mode);
                r = kb_cmd(st.v);
                if (r) return r;
            }
            r = frame();
            if (r) return r;
        }
        return r;
    }
    // The whole text as the caller would get it.
    static std::string text()
    {
        static char out[200]; // in the program's image: the editor keeps 32-bit pointers
        memset(out, 0, sizeof out);
        const Cptr<char> keep = kb_edit.buf;
        const s16 max = kb_edit.max_len;
        kb_edit.buf = out;
        kb_edit.max_len = 190;
        kb_str_make(1);
        kb_edit.buf = keep;
        kb_edit.max_len = max;
        return out;
    }
    OptionWork m_option;
};

std::string hex(const std::string& s)
{
    std::string h;
    char b[4];
    for (unsigned char c : s) {
        snprintf(b, sizeof b, "%02X", c);
        h += b;
    }
    return h;
}

TEST_F(Editor, LatinTablesByShiftAndCaps)
{
    // Caps Lock is toggled with Shift held; the plain Ctrl+Shift byte is no Shift.
    struct Case {
        std::vector<Step> steps;
        const char* text;
        u16 mode = 0x82, mask = 0xF2;
    } cases[] = {
        {{{4}, {4, LSHIFT}, {4, RSHIFT}, {4, LSHIFT | RSHIFT}, {4, LSHIFT | CTRL}}, "aAAAa"},
        {{{57, LSHIFT}, {4}, {4, LSHIFT}, {29}}, "AaZ"},
        {{{30}, {39}, {30, LSHIFT}, {31, LSHIFT}, {39, LSHIFT}}, "10!\"~"},
        {{{49}, {49, LSHIFT}, {57, LSHIFT}, {49}, {49, LSHIFT}}, "|\\"},
        {{{135}, {135, LSHIFT}, {137}, {137, LSHIFT}, {47, LSHIFT}, {45, LSHIFT}}, "\\_\\|`="},
        {{{57, LSHIFT}, {135}, {137}, {46}, {56, LSHIFT}}, "_|^?"},
        // Insert off: the character under the cursor is written over.
        {{{4}, {5}, {80}, {73}, {6}, {7}}, "acd"},
        {{{4}, {5}, {42}, {6}, {80}, {76}}, "a"},
        // an Insert key the allowed mask does not take leaves overwrite on
        {{{4}, {5}, {80}, {73}, {6}, {7}}, "acd", 0x02, 0x72},
    };
    for (const Case& c : cases) {
        open(c.mode, c.mask);
        run(c.steps);
        EXPECT_EQ(text(), c.text) << c.text;
        s32 bytes = 0;
        for (s32 i = 0; i < kb_edit.len; i++) bytes += (kb_edit.ch[i].flag & KBC_DOUBLE) ? 2 : 1;
        EXPECT_EQ(kb_edit.bytes, bytes) << c.text;
    }
}

TEST_F(Editor, KanaRomajiAndMarks)
{
    // Full width, romaji, kana keys of the Japanese layout, the voicing marks and small/large.
    struct Case {
        u16 mode, mask;
        std::vector<Step> steps;
        const char* sjis; // as hex
        u8 layout = 1;    // 1: the Japanese layout
    } cases[] = {
        // full-width Latin: the composition until Enter
        {0x08, 0x1FF, {{100040}, {4}, {4, LSHIFT}, {30}, {40}}, "828182608250"},
        // romaji: n waits, na is な, nn is ん, kya is きゃ, kka is っか
        {0x0C, 0x1FF, {{17}}, "6E"},
        {0x0C, 0x1FF, {{17}, {4}}, "82C8"},
        {0x0C, 0x1FF, {{17}, {17}, {14}, {4}}, "82F182A9"},
        {0x0C, 0x1FF, {{14}, {28}, {4}}, "82AB82E1"},
        {0x0C, 0x1FF, {{14}, {14}, {4}}, "82C182A9"},
        // romaji into katakana
        {0x0C, 0x1FF, {{136, LSHIFT}, {14}, {4}}, "834A"},
        // kana keys: は and ゛ is ば; ほ and ゜ is ぽ; ゛ after が is nothing
        {0x08, 0x1FF, {{136, LALT}, {9}, {47}}, "82CE"},
        {0x08, 0x1FF, {{136, LALT}, {45}, {48}}, "82DB"},
        {0x08, 0x1FF, {{136, LALT}, {23}, {47}, {47}}, "82AA"},
        // (The first key after the on-screen keyboard switches romaji on: F1 takes that.)
        // ウ and ゛ is ヴ; つ turns into っ and back
        {0x08, 0x1FF, {{58}, {100039}, {33}, {47}}, "8394"},
        {0x08, 0x1FF, {{58}, {100038}, {29}, {100037}}, "82C1"},
        {0x08, 0x1FF, {{58}, {100038}, {29}, {100037}, {100037}}, "82C2"},
        // ゛ with the cursor at the start changes nothing and types nothing
        {0x08, 0x1FF, {{58}, {100038}, {0x814A}}, ""},
        // Hankaku/Zenkaku switches kana off: back to single-byte Latin
        {0x08, 0x0FF, {{53}, {4}}, "61"},
        // full-width Latin: both backslash keys give the yen sign plain and under Caps, and
        // their Shift+Caps entries the full-width _ and |
        {0x08, 0x1FF, {{100040}, {135}, {137}, {57, LSHIFT}, {135}, {137}}, "818F818F818F818F"},
        {0x08, 0x1FF, {{100040}, {57, LSHIFT}, {135, LSHIFT}, {137, LSHIFT}}, "81518162"},
        // the apostrophe, the double quote and the grave accent in their curly forms
        {0x08, 0x1FF, {{100040}, {36, LSHIFT}, {31, LSHIFT}, {47, LSHIFT}}, "816681688165"},
        // kana locked on by the mask: kana with romaji whatever mode is asked for
        {0x02, 0x1FF, {{14}, {4}}, "82A9"},
        // locked, Hankaku/Zenkaku changes nothing; off the Japanese layout it is no key
        {0x08, 0x1FF, {{53}, {14}, {4}}, "82A9"},
        {0x08, 0x0FF, {{53}, {4}}, "82A0", 0},
        {0x08, 0x1FF, {{136, LALT}, {11}, {4}}, "82CD", 0}, // romaji still on
        // Shift with Alt is neither Shift nor Alt: Katakana/Hiragana alone, hiragana
        {0x08, 0x1FF, {{136, LALT | LSHIFT}, {14}, {4}}, "82A9"},
        {0x08, 0x1FF, {{136, 0x40}, {9}}, "82CD"}, // right Alt alone is Alt
        // Caps Lock without Shift turns kana into full-width Latin
        {0x08, 0x1FF, {{57}, {4}}, "8281"},
        // the first key after the on-screen keyboard turns romaji on, if the mask allows it
        {0x08, 0x1FF, {{100038}, {14}, {4}}, "82A9"},
        {0x08, 0x1FB, {{100038}, {14}, {4}}, "82CC82BF"},
        // katakana of the kana from む on: +0xA2
        {0x08, 0x1FF, {{58}, {100039}, {50}, {28}}, "83808393"},
        // the other kana table when exactly one of Shift and Caps is on
        {0x08,
         0x1FF,
         {{58}, {100038}, {57, LSHIFT}, {8, LSHIFT}, {8}, {8, LSHIFT}},
         "82A282A182A2"},
        // switching kana off commits the composition: Escape then has nothing to drop
        {0x08, 0x0FF, {{58}, {100038}, {23}, {53}, {41}}, "82A9"},
        // ゜ only on the は row
        {0x08, 0x1FF, {{58}, {100038}, {23}, {48}}, "82A9"},
    };
    for (const Case& c : cases) {
        s_layout = c.layout;
        open(c.mode, c.mask);
        run(c.steps);
        EXPECT_EQ(hex(text()), c.sjis) << c.sjis;
    }
}

TEST_F(Editor, LimitsOfCompositionTextAndEntries)
{
    // A full-width composition stops at 36 bytes.
    open(0x08, 0x1FF);
    run({{100040}});
    for (int i = 0; i < 20; i++) run({{4}});
    EXPECT_EQ(kb_edit.len, 18);
    EXPECT_EQ(kb_edit.bytes, 36);
    // Committed in runs, two-byte text stops once past 156 bytes.
    for (int i = 0; i < 6; i++) {
        run({{40}});
        for (int k = 0; k < 18; k++) run({{4}});
    }
    run({{40}});
    EXPECT_EQ(kb_edit.bytes, 158);
    EXPECT_EQ(kb_edit.len, 79);
    // Single bytes stop at 80 entries.
    open(0x82, 0xF2);
    for (int i = 0; i < 100; i++) run({{4}});
    EXPECT_EQ(kb_edit.len, 80);
    EXPECT_EQ(kb_edit.bytes, 80);
    EXPECT_EQ(text(), std::string(80, 'a'));
    // A long caller's text loads no more than 80 entries or its length.
    std::string longer(150, 'x');
    open(0x82, 0xF2, 190, longer.c_str());
    EXPECT_EQ(kb_edit.len, 80);
    open(0x82, 0xF2, 5, longer.c_str());
    EXPECT_EQ(kb_edit.len, 5);
    // Eighty two-byte characters within the caller's length load whole and come back whole.
    std::string wide;
    for (int i = 0; i < 80; i++) wide += "\x82\xA0";
    open(0x82, 0xF2, 190, wide.c_str());
    EXPECT_EQ(kb_edit.len, 80);
    EXPECT_EQ(kb_edit.bytes, 160);
    EXPECT_EQ(run({{40}}), 1);
    EXPECT_EQ(std::string(s_buf), wide);
}

TEST_F(Editor, FinishingAndCopyOut)
{
    // Enter on an empty text: -1 with the caller's buffer empty.
    open(0x82, 0x92, 7, "");
    EXPECT_EQ(run({{40}}), -1);
    EXPECT_STREQ(s_buf, "");
    // Enter on a composition only commits it; the next one finishes.
    open(0x08, 0x1FF, 7);
    EXPECT_EQ(run({{100040}, {4}, {40}}), 0);
    EXPECT_STREQ(s_buf, "");
    EXPECT_EQ(run({{40}}), 1);
    EXPECT_STREQ(s_buf, "\x82\x81");
    // Ten digits typed, seven reach the caller.
    open(0x82, 0x92, 7, "12");
    EXPECT_EQ(kb_edit.cur, 2);
    EXPECT_EQ(run({{32}, {33}, {34}, {35}, {36}, {37}, {38}, {39}, {40}}), 1);
    EXPECT_STREQ(s_buf, "1234567");
    // A two-byte character that would pass the length stays out whole.
    open(0x08, 0x1FF, 7);
    run({{100040}, {4}, {4}, {4}, {4}, {40}});
    EXPECT_EQ(run({{40}}), 1);
    EXPECT_EQ(hex(s_buf), "828182818281");
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Editor, CommandsOnTheTextAndTheComposition)
{
    // MID: "ab", the composition あい, "cd", the cursor after い (insert on; F1 takes the
    // first key's romaji switch). KANJI: the composition かんじ.
    const std::vector<Step> MID = {{58}, {100038}, {100029}, {100029}, {0x82A0}, {0x82A2}};
    const std::vector<Step> KANJI = {{58}, {100038}, {0x82A9}, {0x82F1}, {0x82B6}};
    const char* const mid = "616282A082A26364";
    struct Case {
        u16 mode, mask;
        const char* text;
        std::vector<Step> steps;
        const char* sjis;
        s32 cur, conv = 0, no = -1; // no: the candidate number, -1 unchecked
    } cases[] = {
        {0x88, 0x1FF, "abcd", MID, mid, 4},
        // Escape drops the composition and puts the cursor where it began
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{41}}, "61626364", 2},
        // Left and Backspace stop at the composition's start
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100029}, {100029}, {100029}}, mid, 2},
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100029}, {100029}, {42}}, mid, 2},
        // Right and Delete leave the fixed text after a composition alone
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100028}}, mid, 4},
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{76}}, mid, 4},
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100029}, {76}}, "616282A06364", 3},
        // Muhenkan without a conversion commits: Escape then drops nothing
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{139}, {41}}, mid, 4},
        // pad B and X with a composition start a conversion
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100043}}, mid, 4, 1},
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{100044}}, mid, 4, 1},
        // a character commits the conversion first: Escape then drops only it
        {0x88, 0x1FF, "abcd", MID + std::vector<Step>{{44}, {0x82A4}, {41}}, mid, 4},
        // Space with no composition: the full-width space with kana, else ASCII
        {0x08, 0x1FF, "ab", {{58}, {44}}, "61628140", 3},
        {0x82, 0xF2, "ab", {{44}}, "616220", 3},
        // pad B without a composition is Backspace
        {0x82, 0xF2, "ab", {{100043}}, "61", 1},
        // the Latin case keys; the kana keys need kana in the mask, and the lock keeps it on
        {0x82, 0xF2, "ab", {{100041}, {4}}, "616241", 3},
        {0x82, 0xF2, "ab", {{100038}, {4}}, "616261", 3},
        {0x82, 0xF2, "ab", {{100039}, {4}}, "616261", 3},
        {0x82, 0xF2, "ab", {{100047}, {4}}, "616261", 3},
        {0x08, 0x1FF, "ab", {{58}, {100038}, {100048}, {23}}, "616282A9", 3},
        // Shift+Space steps back: from the first candidate to the reading
        {0x08, 0x1FF, "", KANJI + std::vector<Step>{{44}, {44, LSHIFT}}, "82A982F182B6", 3, 1, 255},
        // a longer segment refused keeps the candidate and its number
        {0x08, 0x1FF, "", KANJI + std::vector<Step>{{44}, {44}, {100028}, {44}}, "82A982F182B6", 3,
         1, 3},
        // with a rest after the segment the cursor stands after the candidate: 仮名|あ
        {0x08,
         0x1FF,
         "",
         {{58}, {100038}, {0x82A9}, {0x82C8}, {0x82A0}, {44}},
         "89BC96BC82A0",
         2,
         1},
    };
    for (const Case& c : cases) {
        open(c.mode, c.mask, 100, c.text);
        run(c.steps);
        const std::string what = std::string(c.text) + " -> " + c.sjis;
        EXPECT_EQ(hex(text()), c.sjis) << what;
        EXPECT_EQ(kb_edit.cur, c.cur) << what;
        EXPECT_EQ(kb_edit.converting, c.conv) << what;
        if (c.no >= 0) EXPECT_EQ(kb_edit.cand_no, c.no) << what;
    }
}

TEST_F(Editor, SoftButtonsAndPages)
{
    // From key 0: down, down is key 26 (a / か). L cycles hiragana, katakana, lower, upper.
    constexpr u16 A = 0x0040, B = 0x0020, X = 0x0200, L = 0x0080, DN = 0x1000;
    struct Case {
        u16 mode, mask;
        std::vector<u16> pads;
        const char* sjis;
        s32 conv = 0;
    } cases[] = {
        {0x08, 0x1FF, {DN, DN, A}, "82A9"}, // no romaji on the on-screen keyboard
        {0x08, 0x1FF, {L, DN, DN, A}, "834A"},
        {0x08, 0x1FF, {L, L, DN, DN, A}, "8281"},
        {0x08, 0x1FF, {L, L, L, DN, DN, A}, "8260"},
        {0x08, 0x1FF, {L, L, L, L, DN, DN, A}, "82A9"},
        {0x82, 0xF2, {L, DN, DN, A}, "41"}, // without kana: lower, upper, lower
        {0x82, 0xF2, {L, L, DN, DN, A}, "61"},
        {0x08, 0x1FF, {DN, DN, A, B}, "82A9", 1}, // B and X convert
        {0x08, 0x1FF, {DN, DN, A, X, X}, "834A", 1},
    };
    for (const Case& c : cases) {
        open(c.mode, c.mask);
        for (u16 p : c.pads) {
            sw_work[0].trigger = p;
            frame();
            sw_work[0].trigger = 0;
            frame();
        }
        EXPECT_EQ(hex(text()), c.sjis) << c.sjis << " " << c.pads.size();
        EXPECT_EQ(kb_edit.converting, c.conv) << c.sjis;
    }
}

TEST_F(Editor, TheLineScrollsToKeepTheCursorInView)
{
    // 440 pixels of line, single-byte characters 12 wide, two-byte 20; the scroll start
    // stays within two entries of the cursor.
    struct Case {
        u16 code;
        s32 typed, left;
        s32 scroll, shown, before;
    } cases[] = {
        {'a', 37, 0, 0, 37, 37},    {'a', 38, 0, 1, 37, 37},    {'a', 40, 0, 3, 37, 37},
        {'a', 40, 37, 1, 37, 2},    {'a', 40, 39, 0, 37, 1},    {0x82A0, 22, 0, 0, 22, 22},
        {0x82A0, 23, 0, 1, 22, 22}, {0x82A0, 30, 0, 8, 22, 22},
    };
    for (const Case& c : cases) {
        open(c.code < 0x100 ? 0x82 : 0x08, c.code < 0x100 ? 0xF2 : 0x1FF);
        if (c.code >= 0x100) run({{58}, {100038}});
        for (s32 i = 0; i < c.typed; i++) {
            kb_cmd(c.code);
            if (i % 10 == 9) kb_cmd(100000); // within the composition's limit
        }
        run({{40}}); // the two-byte run committed
        for (s32 i = 0; i < c.left; i++) kb_cmd(100029);
        frame();
        const KbEdit& e = kb_edit;
        EXPECT_EQ(e.scroll, c.scroll) << c.typed << " " << c.left;
        EXPECT_EQ(sjis_strlen(e.line), c.shown) << c.typed << " " << c.left;
        EXPECT_EQ(e.view_single + e.view_double, c.before) << c.typed << " " << c.left;
    }
}

TEST_F(Editor, PadInputOfBothPadsOrTheNetworksOwn)
{
    sw_work[0].trigger = 0x0040;
    sw_work[0].repeat = 0xFFFF;
    sw_work[1].trigger = 0x0001;
    struct Case {
        u8 game_mode, g_pad;
        s32 pads;
        u16 want;
    } cases[] = {
        {0, 0, 3, 0x3F61}, {0, 0, 2, 0x0001}, {0, 0, 1, 0x3F60},
        {5, 2, 1, 0x0001}, {5, 0, 3, 0x0000}, {5, 1, 2, 0x3F60},
    };
    for (const Case& c : cases) {
        sys_work.game_mode = c.game_mode;
        sys_work.g_pad = c.g_pad;
        EXPECT_EQ(kb_pad_get(c.pads), c.want) << (int)c.game_mode << " " << c.pads;
    }
}

TEST_F(Editor, TheMaskedLineAndTheModeBitsTheMaskRefuses)
{
    // Without a keyboard only the opening applies the allowed mask to the requested mode.
    kbd_data = nullptr;
    struct Case {
        u16 mode, mask;
        const char* line;
    } cases[] = {
        {0x282, 0x092, "ab\x82\xA0"},
        {0x282, 0x292, "**\x82\xA0"}, // single-byte characters hidden, two-byte ones shown
    };
    for (const Case& c : cases) {
        open(c.mode, c.mask, 100, "ab\x82\xA0");
        EXPECT_STREQ(kb_edit.line, c.line) << c.mask;
        EXPECT_EQ(text(), "ab\x82\xA0") << "the copy-out is never masked";
    }
}

TEST_F(Editor, PlacesByLayoutWithTheScreenOffsets)
{
    // text field, on-screen keyboard, mode indicator: x and y moved by the screen offsets
    struct Case {
        u8 layout;
        f32 pos[3][3];
    } cases[] = {
        {0, {{85, 97, 13.5f}, {85, 197, 13.5f}, {465, 427, 13.5f}}},
        {1, {{85, 97, 10.9f}, {85, 197, 10.9f}, {465, 427, 10.9f}}},
    };
    option_w.scr_ofs_x = 5.0f;
    option_w.scr_ofs_y = -3.0f;
    for (const Case& c : cases) {
        KbParam p = {};
        p.max_len = 7;
        p.mask = 0x92;
        p.layout = c.layout;
        kb_init(&p);
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                EXPECT_FLOAT_EQ(kb_w.pos[i][k], c.pos[i][k]) << (int)c.layout << " " << i << k;
    }
}

TEST_F(Editor, SoftCursorAndKeys)
{
    // Right and left step by keys, snapping to a wide key's first column; up and down keep
    // the column and pass over the gap at row 0, column 10.
    open(0x82, 0x92);
    struct Case {
        u16 pad;
        u8 key, col, row;
    } moves[] = {
        {0x0400, 1, 1, 0},   {0x0400, 2, 2, 0},   {0x0400, 3, 4, 0},   {0x0400, 4, 6, 0},
        {0x0400, 5, 8, 0},   {0x0400, 7, 11, 0},  {0x0800, 5, 8, 0},   {0x1000, 19, 8, 1},
        {0x0400, 20, 9, 1},  {0x0400, 21, 10, 1}, {0x2000, 72, 10, 5}, {0x1000, 21, 10, 1},
        {0x2000, 72, 10, 5}, {0x0800, 71, 4, 5},  {0x0800, 70, 0, 5},  {0x0800, 74, 14, 5},
        {0x1000, 10, 14, 0}, {0x1000, 25, 14, 1},
    };
    for (const Case& m : moves) {
        sw_work[0].trigger = m.pad;
        frame();
        EXPECT_EQ(kb_key.key, m.key) << m.pad << " " << (int)m.col;
        EXPECT_EQ(kb_key.col, m.col);
        EXPECT_EQ(kb_key.row, m.row);
    }
    // A types the current key and flashes it; Y finishes.
    for (u16 p : {(u16)0x0040, (u16)0x0800, (u16)0x0040, (u16)0}) {
        sw_work[0].trigger = p;
        frame();
    }
    EXPECT_EQ(kb_key.pressed, 24);
    EXPECT_EQ(kb_key.flash, 9);
    sw_work[0].trigger = 0x0100;
    EXPECT_EQ(frame(), 1);
    EXPECT_STREQ(s_buf, ":;");
}

TEST_F(Editor, ConversionCandidatesAndReading)
{
    // かんじ typed as kana, converted with Space: the dictionary's two, the reading, its
    // katakana, then the reading again with the number held at 255.
    open(0x08, 0x1FF);
    run({{100038}, {0x82A9}, {0x82F1}, {0x82B6}});
    struct Case {
        const char* sjis;
        s32 no;
    } steps[] = {
        {"8ABF8E9A", 1},     {"8AB482B6", 2},       {"82A982F182B6", 3},
        {"834A83938357", 4}, {"82A982F182B6", 255}, {"8ABF8E9A", 255},
    };
    for (const Case& c : steps) {
        run({{44}});
        EXPECT_EQ(hex(text()), c.sjis) << c.no;
        EXPECT_EQ(kb_edit.cand_no, c.no);
    }
    // Enter commits the candidate: the byte count follows it.
    run({{40}});
    EXPECT_EQ(hex(text()), "8ABF8E9A");
    EXPECT_EQ(kb_edit.bytes, 4);
    EXPECT_EQ(kb_edit.cur, 2);
    EXPECT_EQ(run({{40}}), 1);
    // A reading the dictionary does not start: the segment is the whole reading; Backspace
    // while converting goes back to it and Escape drops the composition.
    open(0x08, 0x1FF, 100, "ab");
    run({{100038}, {0x82A0}, {0x82A2}, {44}});
    EXPECT_EQ(hex(text()), "616282A082A2");
    run({{44}});
    EXPECT_EQ(hex(text()), "616283418343");
    run({{42}});
    EXPECT_EQ(kb_edit.converting, 0);
    EXPECT_EQ(hex(text()), "616282A082A2");
    run({{41}});
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(kb_edit.bytes, 2);
    EXPECT_EQ(kb_edit.cur, 2);
}

TEST_F(Editor, BadReportsAndTexts)
{
    // Codes 1 and 255 in every slot, every modifier, no layout byte: nothing typed.
    open(0x82, 0xFFFF, 100, "ok");
    s_report.layout = nullptr;
    for (u8 code : {(u8)1, (u8)255}) {
        memset(s_report.key, code, 6);
        s_report.ctrl = 0xFF;
        for (int f = 0; f < 30; f++) frame();
    }
    EXPECT_EQ(text(), "ok");
    // The too-many-keys code is new in every report: held, it puts the on-screen keyboard
    // down again in the frame a pad button brings it up.
    memset(s_report.key, 0, 6);
    s_report.key[0] = 1;
    s_report.ctrl = 0;
    frame();
    frame();
    EXPECT_EQ(kb_w.soft_disp, 0);
    sw_work[0].trigger = 0x0040;
    frame();
    EXPECT_EQ(kb_w.soft_disp, 0);
    sw_work[0].trigger = 0;
    s_report.key[0] = 0;
    // Once a key has put it down, the buttons and directions bring it up, nothing else.
    const struct {
        u16 pad;
        u8 shown;
    } shows[] = {{0x0001, 0}, {0x0008, 0}, {0x0010, 1}, {0x0040, 1}, {0x2000, 1}};
    for (const auto& c : shows) {
        s_report.key[0] = 4;
        frame();
        s_report.key[0] = 0;
        frame();
        ASSERT_EQ(kb_w.soft_disp, 0);
        sw_work[0].trigger = c.pad;
        frame();
        sw_work[0].trigger = 0;
        EXPECT_EQ(kb_w.soft_disp, c.shown) << c.pad;
    }
    // Both drawings with the sheets missing: nothing drawn, nothing read past the tables.
    for (u8 shown : {(u8)0, (u8)1}) {
        kb_w.soft_disp = shown;
        kb_disp();
    }
    // A lead byte before the terminator ends the text.
    open(0x82, 0x92, 100, "ab\x82");
    EXPECT_EQ(kb_edit.len, 2);
    EXPECT_EQ(kb_edit.bytes, 2);
    struct Case {
        const char* s;
        s32 n;
    } lens[] = {{"", 0},
                {"abc", 3},
                {"\x82\xA0", 1},
                {"a\x82\xA0"
                 "b",
                 3},
                {"ab\x82", 2},
                {"\xE0", 0},
                {"a\xA1"
                 "b",
                 3},
                {"\x9F\x40\xEF\x40", 2}};
    for (const Case& c : lens) EXPECT_EQ(sjis_strlen(c.s), c.n) << c.s;
}

TEST_F(Editor, RandomKeysKeepTheTextWhole)
{
    // Keys, modifiers and pad buttons at random in every mode: the text stays inside its
    // entries, its byte count matches them outside a conversion, and the copy-out fits.
    u32 seed = 12345;
    auto rnd = [&](u32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const u16 modes[][2] = {{0x82, 0x92}, {0x08, 0x1FF}, {0x0C, 0xFFFF}, {0x0A, 0x0FF}};
    for (const auto& m : modes) {
        open(m[0], m[1], 7);
        for (int f = 0; f < 3000; f++) {
            memset(s_report.key, 0, 6);
            for (u32 k = rnd(3); k > 0; k--) s_report.key[rnd(6)] = (u8)rnd(140);
            s_report.ctrl = rnd(4) == 0 ? (u8)rnd(256) : 0;
            sw_work[0].trigger = rnd(5) == 0 ? (u16)(1u << (4 + rnd(10))) : 0;
            const s32 r = frame();
            const KbEdit& e = kb_edit;
            ASSERT_LE(e.len, KB_CHARS);
            ASSERT_GE(e.cur, 0);
            ASSERT_LE(e.cur, e.len);
            ASSERT_LE(strlen(s_buf), 7u);
            if (!e.converting) {
                s32 bytes = 0;
                for (s32 i = 0; i < e.len; i++) bytes += (e.ch[i].flag & KBC_DOUBLE) ? 2 : 1;
                ASSERT_EQ(e.bytes, bytes) << f;
            }
            if (r) open(m[0], m[1], 7, s_buf);
        }
    }
}

TEST_F(Editor, HardKeyRepeat)
{
    // A held letter repeats when its count reaches 20, then every 4th frame.
    open(0x82, 0x92);
    s_report.key[0] = 4;
    std::vector<int> lens;
    for (int f = 1; f <= 30; f++) {
        frame();
        lens.push_back(kb_edit.len);
    }
    EXPECT_EQ(lens[0], 1);
    EXPECT_EQ(lens[19], 1);
    EXPECT_EQ(lens[20], 2); // the 21st frame
    EXPECT_EQ(lens[23], 2);
    EXPECT_EQ(lens[24], 3);
    EXPECT_EQ(lens[27], 3);
    EXPECT_EQ(lens[28], 4);
}
} // namespace
} // namespace home
