// The arcade test menu: the operator reads and clears the bookkeeping counters and edits
// the arcade build's settings record in the board's user EEPROM, and the host's free play.
#include "host/test_mode.h"

#include "host/config.h"
#include "vazir/arcade_records.h"
#include "vazir/nl_am.h"
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {
// Runs a three-page text menu as a state machine over one static State. test_mode_keys hands each
// input to the current page's handler, and test_mode_screen redraws that page from the same state.
// Settings are held twice: stored is the record as last loaded, edited is what the configuration
// page changes, and save is what writes edited to the EEPROM. test_mode_open has to run first,
// since it loads both copies and the key names the pages print.
constexpr u32 WHITE = 0xFFFFFF;
constexpr u32 RED = 0xFF0000;

enum Page { MAIN, DATA, CONFIG };
// ROWS is indexed by these values, so both must keep the same order. Rows before FREEPLAY edit a
// record byte, and rows from DEFAULTS on are actions without a value.
enum Row {
    SOUND,
    DEMO,
    CONTINUE,
    DIFFICULTY,
    DAMAGE,
    TIMER,
    SPEED,
    EVENT,
    JOIN,
    FREEPLAY,
    DEFAULTS,
    SAVE,
    ROW_COUNT
};

// Per configuration row: the record byte it edits, its number of values, its label and the
// screen row it is drawn on.
struct RowInfo {
    int byte; // -1: not a record byte
    int range;
    const char* label;
    int screen_row;
};
constexpr RowInfo ROWS[ROW_COUNT] = {
    {5, 2, "SOUND MODE", 5},      // 0
    {6, 2, "DEMO SOUND HALF", 6}, // 1
    {7, 2, "CONTINUE", 7},        // 2
    {9, 8, "DIFFICULTY", 9},      // 3
    {10, 4, "DAMAGE LEVEL", 10},  // 4
    {11, 4, "TIMER SPEED", 11},   // 5
    {14, 3, "GAME SPEED", 14},    // 6
    {15, 2, "EVENT", 15},         // 7
    {16, 2, "JOIN-IN", 16},       // 8
    {-1, 2, "FREE PLAY", 17},     // 9
    {-1, 0, "DEFAULT", 18},       // 10
    {-1, 0, "SAVE & EXIT", 19},   // 11
};
// The same bytes as in ROWS. A new row with a record byte has to be added here too, or
// differs_in_settings misses its changes.
constexpr int EDITED_BYTES[] = {5, 6, 7, 9, 10, 11, 14, 15, 16};
const char* const SPEED_NAMES[] = {"FREE SELECT", "NORMAL", "TURBO"};

struct State {
    Page page;
    int cursor;
    bool saved;
    char confirm[32], back[32];
    u8 stored[sizeof(SysSetRecord)];
    u8 edited[sizeof(SysSetRecord)];
    bool fp_open, fp_edit;
    TestScreen screen;
};
State s_state;

// out needs room for sizeof(SysSetRecord) bytes. The magic fills bytes 0-3 and TAIL bytes 4-17;
// whatever follows stays zero.
void default_record(u8* out)
{
    static const u8 TAIL[14] = {1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    memset(out, 0, sizeof(SysSetRecord));
    u32 magic = SYS_SET_MAGIC;
    memcpy(out, &magic, 4);
    memcpy(out + 4, TAIL, sizeof TAIL);
}

// The registered buffer when it can hold the whole record.
u8* eeprom()
{
    u32 len = 0;
    u8* p = host_user_eeprom(&len);
    return p && len >= sizeof(SysSetRecord) ? p : nullptr;
}

// The registered backup buffer when it holds the counters the menu shows (words 1-6).
u8* book()
{
    u32 len = 0;
    u8* p = host_user_backup(&len);
    return p && len >= offsetof(BookRecord, points) ? p : nullptr;
}

// Word i starts at byte 4 * i, so word 6 is bytes 24-27. book() must not be null here; draw_data
// tests it before its loop.
u32 book_word(int i)
{
    u32 v;
    memcpy(&v, book() + 4 * i, 4);
    return v;
}

// Falls back to the defaults when there is no usable EEPROM or its first four bytes are not the
// magic. Both copies end up equal, so a call drops unsaved edits, which is how the back key on the
// configuration page cancels.
void read_settings()
{
    u8* e = eeprom();
    u32 magic = 0;
    if (e) memcpy(&magic, e, 4);
    if (e && magic == SYS_SET_MAGIC)
        memcpy(s_state.stored, e, sizeof s_state.stored);
    else
        default_record(s_state.stored);
    memcpy(s_state.edited, s_state.stored, sizeof s_state.edited);
    const char* fp = config_get("freeplay");
    s_state.fp_open = s_state.fp_edit = fp && strcmp(fp, "on") == 0;
}

// Bytes the menu cannot edit are left out, so a difference there does not turn a label red.
bool differs_in_settings(const u8* a, const u8* b)
{
    for (int i : EDITED_BYTES)
        if (a[i] != b[i]) return true;
    return false;
}

void to_main(int cursor)
{
    s_state.page = MAIN;
    s_state.cursor = cursor;
}

int main_keys(int bits)
{
    // Adding 2 modulo 3 steps back without going negative: 0 becomes 2 and 2 becomes 1. With
    // several bits set, up wins over down, and down over confirm.
    if (bits & 1)
        s_state.cursor = (s_state.cursor + 2) % 3;
    else if (bits & 2)
        s_state.cursor = (s_state.cursor + 1) % 3;
    else if (bits & 0x10 && s_state.cursor < 2) {
        s_state.page = s_state.cursor == 0 ? DATA : CONFIG;
        s_state.cursor = 0;
        read_settings();
    } else if (bits & 0x30) {
        // Reached by confirm on EXIT or by back on any row. A save since the menu was opened turns
        // the plain close into a close with restart.
        return s_state.saved ? 2 : 1;
    }
    return 0;
}

void data_keys(int bits)
{
    if (bits & 3)
        s_state.cursor ^= 1;
    else if (bits & 0x10 && s_state.cursor == 1) {
        if (u8* b = book()) {
            // Cursor 1 is YES. Three words from coin_count on are cleared in the buffer before the
            // backup update is called; the rest of the record keeps its values.
            memset(b + offsetof(BookRecord, coin_count), 0, 3 * sizeof(u32));
            nlaUpdateUserBackup();
        }
    } else if (bits & 0x20) {
        to_main(0);
    }
}

void step_value(int row, int d)
{
    if (row == FREEPLAY) {
        s_state.fp_edit = !s_state.fp_edit;
        return;
    }
    if (row >= DEFAULTS) return;
    u8& v = s_state.edited[ROWS[row].byte];
    int n = ROWS[row].range;
    // Adding n keeps a step down from 0 positive: with 4 values, (0 - 1 + 4) % 4 is 3. A loaded
    // byte outside the range becomes 0, whatever the direction.
    v = v >= n ? 0 : static_cast<u8>((v + d + n) % n);
    // Turning the event on forces continue off, and config_keys then skips the CONTINUE row while
    // the event stays on.
    if (row == EVENT && v) s_state.edited[ROWS[CONTINUE].byte] = 0;
}

void save()
{
    if (u8* e = eeprom()) {
        // Built from edited, so bytes without a menu row go back as they were loaded, apart from
        // the magic and the country.
        SysSetRecord r;
        memcpy(&r, s_state.edited, sizeof r);
        r.magic = SYS_SET_MAGIC;
        r.country = 1;
        memcpy(e, &r, sizeof r);
        nlaUpdateUserEEPROM();
    }
    if (s_state.fp_edit != s_state.fp_open) config_set("freeplay", s_state.fp_edit ? "on" : "off");
    s_state.saved = true;
    // Brings stored up to date, as draw_main compares it with the defaults. Without a usable
    // EEPROM both copies return to the defaults.
    read_settings();
    to_main(1);
}

void config_keys(int bits)
{
    bool event_on = s_state.edited[ROWS[EVENT].byte] != 0;
    if (bits & 3) {
        int d = bits & 1 ? -1 : 1;
        // Wraps at both ends: up from row 0 gives (0 - 1 + 12) % 12 = 11. Just one row can be
        // skipped, so the loop ends after two steps at most.
        do s_state.cursor = (s_state.cursor + d + ROW_COUNT) % ROW_COUNT;
        while (event_on && s_state.cursor == CONTINUE);
    } else if (bits & 4) {
        step_value(s_state.cursor, -1);
    } else if (bits & 8) {
        step_value(s_state.cursor, 1);
    } else if (bits & 0x10) {
        if (s_state.cursor == DEFAULTS) {
            default_record(s_state.edited);
            s_state.fp_edit = false;
        } else if (s_state.cursor == SAVE) {
            save();
        } else {
            step_value(s_state.cursor, 1);
        }
    } else if (bits & 0x20) {
        read_settings();
        to_main(1);
    }
}

// Screen building.

void put(int col, int row, const char* text, u32 colour = WHITE)
{
    // Text is cut off at the right edge; row has to lie within 0 to TEST_ROWS - 1 for the index to
    // stay in the buffers.
    for (; *text && col < TEST_COLS; ++text, ++col) {
        s_state.screen.text[row * TEST_COLS + col] = *text;
        s_state.screen.colour[row * TEST_COLS + col] = colour;
    }
}

void draw_main()
{
    put(13, 2, "GAME TEST MODE");
    u8 def[sizeof(SysSetRecord)];
    default_record(def);
    put(15, 6, "GAME DATA");
    put(15, 8, "GAME CONFIGURATION", differs_in_settings(s_state.stored, def) ? RED : WHITE);
    put(15, 10, "EXIT");
    put(12, 6 + 2 * s_state.cursor, "->");
    put(4, 25, "SELECT OPTION  = UP or DOWN");
    char line[128];
    snprintf(line, sizeof line, "%s%s",
             s_state.cursor < 2 ? "START          = " : "RETURN TO GAME = ", s_state.confirm);
    put(4, 26, line);
}

void draw_data()
{
    put(11, 2, "G A M E   D A T A");
    put(11, 4, "- ACCUMULATAED DATA -");
    put(11, 6, "COIN COUNTER");
    put(11, 7, "SERVICE COUNTER");
    put(11, 8, "FREEPLAY COUNTER");
    put(11, 11, "- RESETABLE DATA -");
    put(11, 13, "COIN COUNTER");
    put(11, 14, "SERVICE COUNTER");
    put(11, 15, "FREEPLAY COUNTER");
    put(10, 17, "RESETABLE DATA CLEAR");
    put(19, 19, "YES");
    put(19, 20, "NO");
    if (book()) {
        const int rows[6] = {6, 7, 8, 13, 14, 15};
        for (int i = 0; i < 6; ++i) {
            char n[16];
            snprintf(n, sizeof n, " %d", static_cast<int>(book_word(i + 1)));
            put(27, rows[i], n);
        }
    }
    put(16, s_state.cursor == 1 ? 19 : 20, "->");
    char line[128];
    put(8, 23, "SELECT WITH UP or DOWN");
    snprintf(line, sizeof line, "     AND PRESS %s", s_state.confirm);
    put(8, 24, line);
    snprintf(line, sizeof line, "EXIT  = %s", s_state.back);
    put(8, 26, line);
}

// "EASY[" and the like, one cell per value: the current one its number from 1, the rest "*".
void scale_text(char* out, const char* low, int n, int v, const char* high)
{
    int len = sprintf(out, "%s", low);
    // With low "LOW [", n = 4 and v = 1 the cells read *2**. A v outside the range leaves only
    // stars. The closing sprintf also adds the terminator.
    for (int i = 0; i < n; ++i) out[len++] = i == v ? static_cast<char>('1' + i) : '*';
    sprintf(out + len, "%s", high);
}

void value_text(int row, int v, char* out)
{
    switch (row) {
    case SOUND:
        sprintf(out, "%s", v == 1 ? "STEREO" : "MONAURAL");
        break;
    case DIFFICULTY:
        scale_text(out, "EASY[", 8, v, "]HARD");
        break;
    case DAMAGE:
    case TIMER:
        scale_text(out, "LOW [", 4, v, "]HIGH");
        break;
    case SPEED:
        // A byte loaded from the EEPROM may be out of range; the test keeps it from indexing past
        // SPEED_NAMES and shows nothing instead.
        sprintf(out, "%s", v < 3 ? SPEED_NAMES[v] : "");
        break;
    default:
        sprintf(out, "%s", v ? "ON" : "OFF");
        break;
    }
}

void draw_config()
{
    put(11, 2, "GAME CONFIGRATION");
    u8 def[sizeof(SysSetRecord)];
    default_record(def);
    for (int row = 0; row < ROW_COUNT; ++row) {
        const RowInfo& r = ROWS[row];
        u32 label_colour =
            row == DEFAULTS && differs_in_settings(s_state.edited, def) ? RED : WHITE;
        put(4, r.screen_row, r.label, label_colour);
        if (row >= DEFAULTS) continue;
        // Free play has byte -1 in ROWS, so its value must come from the fp fields and never index
        // the record.
        int v = row == FREEPLAY ? s_state.fp_edit : s_state.edited[r.byte];
        int was = row == FREEPLAY ? s_state.fp_open : s_state.stored[r.byte];
        char text[40];
        value_text(row, v, text);
        put(20, r.screen_row, text, v != was ? RED : WHITE);
    }
    put(1, ROWS[s_state.cursor].screen_row, "->");
    put(4, 25, "SELECT OPTION  = UP or DOWN");
    char line[128];
    if (s_state.cursor == DEFAULTS) {
        snprintf(line, sizeof line, "RESET          =%s", s_state.confirm);
        put(4, 26, line);
    } else if (s_state.cursor == SAVE) {
        put(4, 26, "RETURN TO GAME TEST MODE");
        snprintf(line, sizeof line, "               = %s", s_state.confirm);
        put(4, 27, line);
    } else {
        // Too long for one row from column 4: the keys go on in the next row, under the first
        // key, as the save row's line does.
        snprintf(line, sizeof line, "MODIFY SETTING = %s", s_state.confirm);
        put(4, 26, line);
        put(4, 27, "                 or LEFT or RIGHT");
    }
}
} // namespace

void test_mode_open(const char* confirm_name, const char* back_name)
{
    snprintf(s_state.confirm, sizeof s_state.confirm, "%s", confirm_name);
    snprintf(s_state.back, sizeof s_state.back, "%s", back_name);
    s_state.saved = false;
    to_main(0);
    read_settings();
}

int test_mode_keys(int bits)
{
    if (!bits) return 0;
    switch (s_state.page) {
    case MAIN:
        return main_keys(bits);
    case DATA:
        data_keys(bits);
        break;
    case CONFIG:
        config_keys(bits);
        break;
    }
    return 0;
}

const TestScreen* test_mode_screen()
{
    // Both planes are cleared first, so nothing of the previous page remains. The caller gets a
    // pointer to static storage that the next call overwrites.
    memset(s_state.screen.text, ' ', sizeof s_state.screen.text);
    memset(s_state.screen.colour, 0, sizeof s_state.screen.colour);
    switch (s_state.page) {
    case MAIN:
        draw_main();
        break;
    case DATA:
        draw_data();
        break;
    case CONFIG:
        draw_config();
        break;
    }
    return &s_state.screen;
}
