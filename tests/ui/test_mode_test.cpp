// The arcade test menu: its pages, the settings editor with the EEPROM bytes it saves, the
// counters, free play, and its picture.
#include "host/test_mode.h"
#include "tests/ui/ui_util.h"
#include "vazir/arcade_records.h"
#include "vazir/nl_am.h"

#include <cstring>

namespace {
constexpr int UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8, OK = 0x10, BACK = 0x20;

// The game owns these buffers; each test registers them afresh.
u8 s_eeprom[20];
u8 s_backup[64];

const u8 DEFAULT_RECORD[20] = {'0', 'G', 'B', 'B', 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};

struct TestMode : UiTest {
    void SetUp() override
    {
        UiTest::SetUp();
        nlaInitUserEEPROM(sizeof s_eeprom, s_eeprom);
        nlaInitUserBackup(sizeof s_backup, s_backup);
        memset(s_eeprom, 0, sizeof s_eeprom);
        memset(s_backup, 0, sizeof s_backup);
    }
};

int keys(std::initializer_list<int> list)
{
    int r = 0;
    for (int k : list) r = test_mode_keys(k);
    return r;
}

std::string text_at(int col, int row, int len)
{
    return std::string(test_mode_screen()->text + row * TEST_COLS + col, len);
}

std::string row_text(int row)
{
    std::string s = text_at(0, row, TEST_COLS);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

u32 colour_at(int col, int row)
{
    return test_mode_screen()->colour[row * TEST_COLS + col];
}

// To the configuration page, cursor on row 0.
void config_page()
{
    test_mode_open("ENTER", "ESC");
    keys({DOWN, OK});
}

void put_word(u8* p, int word, u32 v)
{
    memcpy(p + 4 * word, &v, 4);
}
} // namespace

TEST_F(TestMode, OpenAndBackChangesNothing)
{
    memcpy(s_eeprom, DEFAULT_RECORD, 20);
    s_eeprom[9] = 5;
    u8 before[20];
    memcpy(before, s_eeprom, 20);
    test_mode_open("ENTER", "ESC");
    EXPECT_EQ(row_text(2), "             GAME TEST MODE");
    EXPECT_EQ(row_text(6), "            -> GAME DATA");
    EXPECT_EQ(colour_at(15, 8), 0xFF0000u); // settings differ from the defaults
    EXPECT_EQ(colour_at(15, 6), 0xFFFFFFu);
    EXPECT_EQ(row_text(25), "    SELECT OPTION  = UP or DOWN");
    EXPECT_EQ(row_text(26), "    START          = ENTER");
    EXPECT_EQ(test_mode_keys(0), 0);
    EXPECT_EQ(keys({DOWN, OK, BACK}), 0); // into the configuration and out again
    EXPECT_EQ(test_mode_keys(BACK), 1);
    EXPECT_EQ(memcmp(before, s_eeprom, 20), 0);
    EXPECT_EQ(cfg(), "");

    test_mode_open("ENTER", "ESC");
    EXPECT_EQ(keys({UP}), 0);
    EXPECT_EQ(row_text(26), "    RETURN TO GAME = ENTER");
    EXPECT_EQ(test_mode_keys(OK), 1);
}

TEST_F(TestMode, ValuesWrapWithinTheirRanges)
{
    memcpy(s_eeprom, DEFAULT_RECORD, 20);
    s_eeprom[9] = 7;
    config_page();
    keys({DOWN, DOWN, DOWN}); // difficulty
    EXPECT_EQ(text_at(20, 9, 18), "EASY[*******8]HARD");
    test_mode_keys(RIGHT);
    EXPECT_EQ(text_at(20, 9, 18), "EASY[1*******]HARD");
    EXPECT_EQ(colour_at(20, 9), 0xFF0000u); // differs from the stored value
    test_mode_keys(LEFT);
    EXPECT_EQ(colour_at(20, 9), 0xFFFFFFu);
    keys({LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT});
    EXPECT_EQ(text_at(20, 9, 18), "EASY[1*******]HARD");
    test_mode_keys(LEFT);
    EXPECT_EQ(text_at(20, 9, 18), "EASY[*******8]HARD");
    test_mode_keys(DOWN);
    EXPECT_EQ(text_at(20, 10, 14), "LOW [*2**]HIGH");
    // The line of the keys goes on in the next row: every row fits the 40 columns.
    EXPECT_EQ(row_text(26), "    MODIFY SETTING = ENTER");
    EXPECT_EQ(row_text(27), "                     or LEFT or RIGHT");
    keys({DOWN, DOWN, OK, OK, OK}); // game speed: free select, normal, turbo, free select
    EXPECT_EQ(text_at(20, 14, 11), "FREE SELECT");
    test_mode_keys(LEFT);
    EXPECT_EQ(text_at(20, 14, 5), "TURBO");

    // A stored value out of range becomes 0 at the first step.
    s_eeprom[10] = 9;
    config_page();
    keys({UP, UP, UP, UP, UP, UP, UP, UP, RIGHT}); // damage level
    EXPECT_EQ(text_at(20, 10, 14), "LOW [1***]HIGH");
}

TEST_F(TestMode, EventTurnsContinueOffAndTheCursorSkipsIt)
{
    config_page();
    EXPECT_EQ(text_at(20, 7, 2), "ON");
    for (int i = 0; i < 7; ++i) test_mode_keys(DOWN);
    EXPECT_EQ(text_at(1, 15, 2), "->");
    test_mode_keys(RIGHT);
    EXPECT_EQ(text_at(20, 15, 2), "ON");
    EXPECT_EQ(text_at(20, 7, 3), "OFF");
    keys({UP, UP, UP, UP});
    EXPECT_EQ(text_at(1, 9, 2), "->"); // difficulty
    test_mode_keys(UP);
    EXPECT_EQ(text_at(1, 6, 2), "->"); // demo sound half: continue was skipped
    test_mode_keys(DOWN);
    EXPECT_EQ(text_at(1, 9, 2), "->");
}

TEST_F(TestMode, SaveWritesTheRecordAndAsksForARestart)
{
    memcpy(s_eeprom, "XXXX", 4); // a bad magic: the defaults are shown
    s_eeprom[9] = 6;
    config_page();
    EXPECT_EQ(text_at(20, 9, 18), "EASY[*2******]HARD");
    EXPECT_EQ(text_at(20, 5, 6), "STEREO");
    test_mode_keys(LEFT); // monaural
    EXPECT_EQ(text_at(20, 5, 8), "MONAURAL");
    keys({DOWN, RIGHT});                    // demo sound half on
    keys({DOWN, DOWN, RIGHT, RIGHT});       // difficulty 3
    keys({DOWN, DOWN, LEFT});               // timer speed 0
    keys({DOWN, DOWN, DOWN, RIGHT});        // join-in on
    EXPECT_EQ(colour_at(4, 18), 0xFF0000u); // "DEFAULT": the edits differ
    keys({DOWN, DOWN, DOWN});
    EXPECT_EQ(row_text(26), "    RETURN TO GAME TEST MODE");
    EXPECT_EQ(row_text(27), "                   = ENTER");
    EXPECT_EQ(test_mode_keys(OK), 0);
    const u8 expect[20] = {'0', 'G', 'B', 'B', 1, 0, 1, 1, 0, 3, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::vector<u8>(s_eeprom, s_eeprom + 20), std::vector<u8>(expect, expect + 20));
    EXPECT_EQ(cfg(), "");               // free play unchanged
    EXPECT_EQ(text_at(12, 8, 2), "->"); // back on page 0, on the configuration
    EXPECT_EQ(test_mode_keys(DOWN), 0);
    EXPECT_EQ(test_mode_keys(OK), 2);

    // "DEFAULT" brings the default record back, and free play off.
    config_set("freeplay", "on");
    config_page();
    EXPECT_EQ(text_at(20, 17, 2), "ON");
    keys({UP, UP, OK});
    EXPECT_EQ(row_text(26), "    RESET          =ENTER");
    EXPECT_EQ(text_at(20, 17, 3), "OFF");
    EXPECT_EQ(text_at(20, 5, 6), "STEREO");
    test_mode_keys(DOWN);
    test_mode_keys(OK);
    EXPECT_EQ(std::vector<u8>(s_eeprom, s_eeprom + 20),
              std::vector<u8>(DEFAULT_RECORD, DEFAULT_RECORD + 20));
    EXPECT_STREQ(config_get("freeplay"), "off");
}

TEST_F(TestMode, FreePlayIsWrittenOnlyWhenItChanged)
{
    config_page();
    keys({UP, UP, UP, RIGHT, LEFT, DOWN, DOWN, OK});
    EXPECT_EQ(cfg(), "");
    config_page();
    keys({UP, UP, UP, OK});
    EXPECT_EQ(colour_at(20, 17), 0xFF0000u);
    keys({DOWN, DOWN, OK});
    EXPECT_STREQ(config_get("freeplay"), "on");
    EXPECT_NE(cfg().find("freeplay = on\n"), std::string::npos);
}

TEST_F(TestMode, CountersAndTheirClear)
{
    for (int w = 1; w <= 6; ++w) put_word(s_backup, w, 10 * w);
    put_word(s_backup, 7, 777);
    test_mode_open("ENTER", "ESC");
    test_mode_keys(OK);
    EXPECT_EQ(row_text(6), "           COIN COUNTER     10");
    EXPECT_EQ(text_at(27, 15, 4), " 60 ");
    EXPECT_EQ(text_at(16, 20, 2), "->"); // on "NO"
    EXPECT_EQ(row_text(24), "             AND PRESS ENTER");
    EXPECT_EQ(row_text(26), "        EXIT  = ESC");
    test_mode_keys(OK);
    EXPECT_EQ(text_at(27, 13, 3), " 40");
    test_mode_keys(DOWN);
    EXPECT_EQ(text_at(16, 19, 2), "->");
    test_mode_keys(OK);
    u32 words[8];
    memcpy(words, s_backup, sizeof words);
    const u32 expect[8] = {0, 10, 20, 30, 0, 0, 0, 777};
    EXPECT_EQ(std::vector<u32>(words, words + 8), std::vector<u32>(expect, expect + 8));
    EXPECT_EQ(text_at(27, 13, 3), " 0 ");
    EXPECT_EQ(test_mode_keys(BACK), 0);
    EXPECT_EQ(text_at(12, 6, 2), "->");
    EXPECT_EQ(test_mode_keys(BACK), 1);
}

TEST_F(TestMode, BuffersTooShortAreLeftAlone)
{
    // A buffer that cannot hold the record counts as none: defaults, and nothing written.
    nlaInitUserEEPROM(8, s_eeprom);
    nlaInitUserBackup(12, s_backup);
    memcpy(s_eeprom, "0GBB", 4);
    memset(s_eeprom + 4, 7, 16);
    config_page();
    EXPECT_EQ(text_at(20, 9, 18), "EASY[*2******]HARD");
    keys({RIGHT, UP, OK});
    EXPECT_EQ(s_eeprom[5], 7);
    test_mode_open("ENTER", "ESC");
    keys({OK, DOWN, OK});
    EXPECT_EQ(text_at(27, 6, 4), "    ");
    EXPECT_EQ(s_backup[0], 0);
}

TEST_F(TestMode, EachPageMatchesItsPicture)
{
    // page, keys from the opening, picture
    struct Page {
        const char* what;
        std::initializer_list<int> keys;
        const char* picture;
    };
    const Page pages[] = {
        {"the first page", {}, "test_mode_main"},
        {"the counters", {OK, DOWN}, "test_mode_data"},
        {"the settings, the difficulty changed",
         {DOWN, OK, DOWN, DOWN, DOWN, RIGHT, RIGHT},
         "test_mode"},
        {"the settings, on SAVE & EXIT", {DOWN, OK, UP}, "test_mode_save"},
    };
    memcpy(s_eeprom, DEFAULT_RECORD, 20);
    put_word(s_backup, 1, 1234567);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.what);
        test_mode_open("ENTER", "ESC");
        keys(p.keys);
        // Drawn as the host draws it: 16-pixel cells at scale 2.
        std::vector<u32> pixels(640 * 480, 0xFF000000);
        const TestScreen* ts = test_mode_screen();
        for (int i = 0; i < TEST_COLS * TEST_ROWS; ++i) {
            char c[2] = {ts->text[i], 0};
            if (c[0] == ' ') continue;
            menu_text(pixels.data(), 640, 480, 3 + 16 * (i % TEST_COLS), 1 + 16 * (i / TEST_COLS),
                      c, ts->colour[i] | 0xFF000000, 2);
        }
        expect_picture(pixels, p.picture, dir.path());
    }
}
