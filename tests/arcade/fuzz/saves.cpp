// The arcade build's saves: the settings record in "eeprom.bin" and the bookkeeping record
// in "backup.bin", read by the board's loader (a damaged file kept as ".bad") and checked by
// the game (sys_set_load, backup_init). The input's first byte is the board's region, its
// second the length of eeprom.bin (0xFF: no such file), those bytes the file, the rest
// backup.bin (an empty rest: no such file). Afterwards the settings and the bookkeeping are
// in their ranges, and a refused record has been written back whole. The files lie in a
// scratch folder that is the run's working folder (a test run keeps the saves there).
#include "game/book.h"
#include "game/cart.h"
#include "game/jamma.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "game/system.h"
#include "platform/env.h"
#include "tests/disc/fuzz/fuzz.h"
#include "vazir/nl_am.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace arcade;

// What else of the build the two files name; the loads reach none of it.
namespace arcade {
GAME_VAR Cptr<u32> sys_flag;
GAME_VAR Cptr<SysWork> Sys;
GAME_VAR SwWork sw_work[SW_WORK_MAX];
GAME_VAR JammaSw sys_sw, board_sw;
void na_first_req() {}
} // namespace arcade

// What reaches the disk does not matter to a run.
extern "C" int fsync(int)
{
    return 0;
}

namespace {
// The board's system flags (static: the game keeps a 32-bit pointer).
u32 s_flags[4];

void enter_scratch()
{
    static bool s_in = false;
    if (s_in) return;
    s_in = true;
    if (chdir(fuzz_scratch("saves").c_str()) != 0) abort();
    setenv("ZELT_FRAMES", "0", 1);
    if (!host_test_run() || strcmp(host_save_path("eeprom.bin"), "eeprom.bin") != 0) abort();
}

void put(const char* name, const uint8_t* data, size_t size, bool present)
{
    unlink(name);
    if (!present) return;
    FILE* f = fopen(name, "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) abort();
}

std::string get(const char* name)
{
    std::string s;
    if (FILE* f = fopen(name, "rb")) {
        char b[4096];
        for (size_t n; (n = fread(b, 1, sizeof b, f)) > 0;) s.append(b, n);
        fclose(f);
    }
    return s;
}

bool same(const std::string& file, const void* record, size_t size)
{
    return file.size() == size && memcmp(file.data(), record, size) == 0;
}

// After the load: the file holds the record the game goes on with, or the input as it was
// (a record taken as it is, or clamped in memory alone). A file of the wrong length or one
// the game replaced is kept beside it as ".bad", byte for byte; a file taken whole is not.
void saved(const char* name, const uint8_t* in, size_t size, bool present, const void* record,
           size_t record_size)
{
    const std::string now = get(name);
    const bool unchanged = present && same(now, in, size);
    if (!unchanged && !same(now, record, record_size)) abort();
    const std::string bad = std::string(name) + ".bad";
    struct stat st;
    const bool has_bad = stat(bad.c_str(), &st) == 0;
    if (present && (size != record_size || !unchanged)) {
        if (!has_bad || !same(get(bad.c_str()), in, size)) abort();
    } else if (has_bad) {
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enter_scratch();
    if (size < 2) return 0;
    const u32 region = data[0] & 7;
    const bool has_eeprom = data[1] != 0xFF;
    const size_t eeprom_size = has_eeprom ? std::min<size_t>(data[1], size - 2) : 0;
    const uint8_t* eeprom = data + 2;
    const uint8_t* backup = eeprom + eeprom_size;
    const size_t backup_size = size - 2 - eeprom_size;
    put("eeprom.bin", eeprom, eeprom_size, has_eeprom);
    put("backup.bin", backup, backup_size, backup_size > 0);
    unlink("eeprom.bin.bad");
    unlink("backup.bin.bad");

    nla_reset();
    s_flags[0] = region;
    sys_flag = s_flags;
    credit_conf = nlaGetCreditConf();
    sys_set_load();
    backup_init();

    // The settings the game goes on with are of this region and in their ranges.
    if (sys_set.magic != SYS_SET_MAGIC || sys_set.country != region) abort();
    const u8 flags = conf_stereo | conf_demo_sound_half | conf_cont_enable | conf_voice_type |
                     conf_vm_write | conf_event_flag | conf_no_challenge_flag;
    if (conf_difficulty > 7 || conf_vms_mode > 2 || conf_speed_fix > 2 || conf_open_lv > 4 ||
        (conf_damage_level | conf_time_speed) > 3 || flags > 1 || conf_country != region)
        abort();
    if (book.magic != BOOK_MAGIC || book.points > POINT_MAX || book.time_count > TIME_CNT_MAX ||
        (book.unlock_a | book.unlock2_a) & 0x07000000 ||
        (book.unlock_b | book.unlock2_b) & 0xF8000000)
        abort();
    saved("eeprom.bin", eeprom, eeprom_size, has_eeprom, &sys_set, sizeof sys_set);
    saved("backup.bin", backup, backup_size, backup_size > 0, &book, sizeof book);
    return 0;
}

namespace {
std::string input(u8 region, const std::string* eeprom, const std::string& backup)
{
    std::string s(1, static_cast<char>(region));
    s += static_cast<char>(eeprom ? eeprom->size() : 0xFF);
    if (eeprom) s += *eeprom;
    return s + backup;
}

template <typename T> std::string raw(const T& r)
{
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    SysSetRecord set = sys_set_tbl[1];
    set.difficulty = 5;
    set.vms_mode = 2;
    SysSetRecord wide = sys_set_tbl[0];
    wide.open_lv = 9;
    BookRecord book_good{};
    book_good.magic = BOOK_MAGIC;
    book_good.coin_total = 40;
    book_good.points = 123456;
    book_good.unlock_a = 0x00000013;
    book_good.unlock_b = 0x00000101;
    book_good.time_count = 3000;
    BookRecord book_big = book_good;
    book_big.points = 0xFFFFFFF0;
    book_big.unlock_a = 0xFFFFFFFF;
    book_big.unlock2_b = 0xFFFFFFFF;
    const std::string e_set = raw(set), e_wide = raw(wide), e_short = e_set.substr(0, 12);
    return {
        input(1, &e_set, raw(book_good)),
        input(0, &e_wide, raw(book_big)),
        input(1, &e_short, raw(book_good).substr(0, 0x24)),
        input(3, nullptr, raw(book_good) + "tail"),
        input(2, &e_set, ""),
    };
}
