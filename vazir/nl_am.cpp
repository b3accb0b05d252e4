// The arcade board services answered from the host: coins and switches from the input
// record, free play from the configuration, the user EEPROM and backup memory in two files
// beside the program, and the PC's clock.
#include "vazir/nl_am.h"
#include "platform/clock.h"
#include "platform/env.h"
#include "platform/file.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

u8 nlaJAMMAInput[(NLA_JAMMA_NODES + 1) * NLA_JAMMA_REPLY];
s32 nlaJAMMAAcknowledgeIndex[NLA_JAMMA_NODES + 1][2];
u8 nlaInput6149[8];
s32 nlaJAMMANodes;
NlaJammaInfo nlaJAMMAInfo[NLA_JAMMA_NODES + 1];

namespace {
// Our own identification text: 48 characters, ending in the version.
constexpr char IDENT[] = "ZELT HOST;I/O BOARD FOR SWITCHES & COINS;Ver1.00";
static_assert(sizeof(IDENT) - 1 == NLA_IDENT_CHARS);

enum {
    CONF_CREDIT_MAX = 0,
    CONF_FREEPLAY = 3,
    CONF_COINS = 5, // coins per credit of sequences 0-7
};

// The credit record as nlaGetCreditData hands it out: per player {count, 0, 1, state}, eight
// zero words, two conf words, 2, the coins-per-credit table.
enum {
    CREDIT_PLAYER_WORDS = 4,
    CREDIT_CONF = 16,
    CREDIT_TWO = 18,
    CREDIT_COINS = 19,
};
constexpr int CREDIT_WORDS = NLA_CREDIT_BYTES / 4;
constexpr int BOOK_WORDS = NLA_BOOK_BYTES / 4;
constexpr int COIN_BOOK_WORDS[] = {8, 12, 13, 15};

constexpr s32 CONF_START[NLA_CONF_WORDS] = {9, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
constexpr u32 SYSTEM_FLAG_START[4] = {1, 1, 0, 1};

// A buffer the game registered, and the file's bytes as they were read into it, until the
// game's first save decides whether they were damaged.
struct UserMemory {
    u8* buffer;
    u32 length;
    std::vector<u8> read; // the file's bytes, while undecided
    u32 read_frame;       // the frame of the read
};

struct State {
    s32 conf[NLA_CONF_WORDS];
    u32 system_flag[4];
    s32 credits[CREDIT_WORDS];
    u32 book[BOOK_WORDS];
    UserMemory eeprom;
    UserMemory backup;
};
State s_state;
bool s_started;

// The one node this board has, and where its switch report lies.
constexpr int NODE = 1;
constexpr int BOARD_SWITCHES = 5; // byte of nlaInput6149
constexpr s32 REPORT_AT = 0, RESET_AT = 6;

u8* report()
{
    return nlaJAMMAInput + NODE * NLA_JAMMA_REPLY + REPORT_AT;
}

void start()
{
    if (s_started) return;
    s_started = true;
    memcpy(s_state.conf, CONF_START, sizeof s_state.conf);
    memcpy(s_state.system_flag, SYSTEM_FLAG_START, sizeof s_state.system_flag);
    nlaInput6149[BOARD_SWITCHES] = 0xFF;
    nlaJAMMAAcknowledgeIndex[NODE][0] = REPORT_AT;
    nlaJAMMAAcknowledgeIndex[NODE][1] = RESET_AT;
    report()[0] = 1;
    nlaJAMMANodes = 1;
}

bool freeplay()
{
    return s_state.conf[CONF_FREEPLAY] == 1;
}

s32 cost(int sequence)
{
    return s_state.conf[CONF_COINS + (sequence & 7)];
}

// Both players' copies of the shared count.
void set_credits(s32 count)
{
    s_state.credits[0] = count;
    s_state.credits[CREDIT_PLAYER_WORDS] = count;
}

constexpr size_t READ_MAX = 16u << 20;

// A damaged file's bytes go to "%s.bad" beside it (one copy, replaced by the next damaged
// one) before a fresh file takes its place, and the damage is logged once.
void keep_damaged(const char* name, UserMemory& m, const char* what)
{
    std::string bad = std::string(name) + ".bad";
    if (const char* why =
            host_write_atomic(host_save_path(bad.c_str()), m.read.data(), m.read.size()))
        host_log("board: %s %s, and its bytes could not be kept: %s", name, what, why);
    else
        host_log("board: %s %s; its bytes are kept in %s", name, what, bad.c_str());
    m.read.clear();
}

int load(const char* name, UserMemory& m, u32 length, void* buffer)
{
    start();
    m.buffer = static_cast<u8*>(buffer);
    m.length = length;
    m.read.clear();
    const char* why = nullptr;
    FILE* f = host_fopen_read(host_save_path(name), &why);
    if (!f && errno != ENOENT) host_log("board: %s is not read: %s", host_save_path(name), why);
    if (!f) return -1;
    // The whole file, to keep it whole when it is damaged (a save is a few kilobytes; past
    // 16 MiB the rest is left unread).
    const size_t cap = std::max(READ_MAX, static_cast<size_t>(length) + 1);
    size_t got = 0;
    for (size_t want = std::min<size_t>(4096, cap);; want = std::min(want * 2, cap)) {
        m.read.resize(want);
        got += fread(m.read.data() + got, 1, want - got, f);
        if (got < want || want == cap) break;
    }
    fclose(f);
    m.read.resize(got);
    m.read_frame = host_frame();
    memcpy(buffer, m.read.data(), std::min<size_t>(got, length));
    if (got != length) {
        char what[80];
        snprintf(what, sizeof what, "is damaged: %s than the %u bytes of its record",
                 got < length ? "shorter" : "longer", static_cast<unsigned>(length));
        keep_damaged(name, m, what);
    }
    return got >= length ? 0 : -1;
}

// Written whole to "%s.tmp", which then takes the file's name, the folder synced after: a
// failed or short write, a crash or a power cut leaves the old file or the new one.
int save(const char* name, UserMemory& m)
{
    if (!m.buffer) return 0;
    // A record the game rewrites before a frame has passed since it was read is one it
    // refused (not its own, or out of range): the bytes it replaces are kept.
    if (!m.read.empty()) {
        if (m.read_frame == host_frame() && memcmp(m.read.data(), m.buffer, m.length) != 0)
            keep_damaged(name, m, "was refused by the game");
        m.read.clear();
    }
    const char* why = host_write_atomic(host_save_path(name), m.buffer, m.length);
    if (!why) return 0;
    host_log("board: could not save %s: %s", name, why);
    return -1;
}

} // namespace

void nla_reset()
{
    s_state = {};
    memset(nlaJAMMAInfo, 0, sizeof nlaJAMMAInfo);
    memset(nlaJAMMAInput, 0, sizeof nlaJAMMAInput);
    memset(nlaJAMMAAcknowledgeIndex, 0, sizeof nlaJAMMAAcknowledgeIndex);
    memset(nlaInput6149, 0, sizeof nlaInput6149);
    nlaJAMMANodes = 0;
    s_started = false;
    host_clock_reset();
    start();
}

void nla_frame_input()
{
    start();
    const HostInput* in = host_input();
    u8* r = report();
    r[0] = 1;
    r[1] = in->test ? 0x80 : 0;
    for (int p = 0; p < 2; ++p) {
        r[2 + 2 * p] = static_cast<u8>(in->buttons[p] >> 8);
        r[3 + 2 * p] = static_cast<u8>(in->buttons[p]);
    }
    r[RESET_AT] = 0;
    nlaInput6149[BOARD_SWITCHES] = 0xFF;
    if (in->coin && !freeplay() && s_state.credits[0] < NLA_CREDIT_MAX) {
        for (int w : COIN_BOOK_WORDS) s_state.book[w]++;
        set_credits(s_state.credits[0] + 1);
    }
}

void nlaJAMMAInit()
{
    start();
    nlaJAMMANodes = 1;
    NlaJammaInfo& info = nlaJAMMAInfo[NODE];
    info = {};
    info.present = 1;
    memcpy(info.ident, IDENT, sizeof IDENT);
    info.players = 2;
    info.switches = 13;
    info.coin_slots = 2;
    nlaJAMMAAcknowledgeIndex[NODE][0] = REPORT_AT;
    nlaJAMMAAcknowledgeIndex[NODE][1] = RESET_AT;
}

s32* nlaGetCreditConf()
{
    start();
    s_state.conf[CONF_FREEPLAY] = host_freeplay ? 1 : 0;
    return s_state.conf;
}

void* nlaGetCreditData(void* out)
{
    start();
    s32* c = s_state.credits;
    for (int p = 0; p < 2; ++p) {
        s32* w = c + p * CREDIT_PLAYER_WORDS;
        w[1] = 0;
        w[2] = 1;
        w[3] = w[0] <= 0 ? 0 : w[0] < cost(0) ? 1 : 2;
    }
    c[CREDIT_CONF] = s_state.conf[2];
    c[CREDIT_CONF + 1] = s_state.conf[3];
    c[CREDIT_TWO] = 2;
    for (int i = 0; i < 8; ++i) c[CREDIT_COINS + i] = s_state.conf[CONF_COINS + i];
    memcpy(out, c, NLA_CREDIT_BYTES);
    return out;
}

int nlaCheckCreditEnough(int player, int sequence)
{
    start();
    if (freeplay()) return 1;
    return s_state.credits[(player & 1) * CREDIT_PLAYER_WORDS] >= cost(sequence) ? 1 : 0;
}

int nlaChangeCreditSequence(int player, int sequence)
{
    (void)player; // one count shared by both players
    start();
    if (freeplay()) return 0;
    s32 need = cost(sequence);
    if (s_state.credits[0] < need) return 0;
    set_credits(s_state.credits[0] - need);
    return 1;
}

u32* nlaGetSystemFlag()
{
    start();
    return s_state.system_flag;
}

int nlaROMTypeSet(int, int)
{
    return 0;
}

int nlaGetBootFlag()
{
    return 0;
}

void nlaInitSystem() {}

int nlaInTestMode()
{
    return 0;
}

void nlaPutLED(int) {}
void nlaJAMMACreditInit() {}
void nlaJAMMASetPrimaryNode(int) {}
void nlaUpdateSystemBackup() {}

void nlaJumpTestMode()
{
    host_log("the game asked for the board's test menu");
}

int nlaInitUserEEPROM(u32 length, void* buffer)
{
    return load("eeprom.bin", s_state.eeprom, length, buffer);
}

int nlaInitUserBackup(u32 length, void* buffer)
{
    return load("backup.bin", s_state.backup, length, buffer);
}

int nlaUpdateUserEEPROM()
{
    return save("eeprom.bin", s_state.eeprom);
}

int nlaUpdateUserBackup()
{
    return save("backup.bin", s_state.backup);
}

u8* host_user_eeprom(u32* length)
{
    if (length) *length = s_state.eeprom.length;
    return s_state.eeprom.buffer;
}

u8* host_user_backup(u32* length)
{
    if (length) *length = s_state.backup.length;
    return s_state.backup.buffer;
}

void* nlaGetBackupData(void* out)
{
    start();
    u8* o = static_cast<u8*>(out);
    memset(o, 0, 8);
    memcpy(o + 8, s_state.book, NLA_BOOK_BYTES);
    u32 tail[4] = {0, s_state.backup.length,
                   static_cast<u32>(reinterpret_cast<uintptr_t>(s_state.backup.buffer)),
                   static_cast<u32>(reinterpret_cast<uintptr_t>(s_state.backup.buffer))};
    memcpy(o + 8 + NLA_BOOK_BYTES, tail, sizeof tail);
    return out;
}

void nlaGetRTC(NlaRtc* out)
{
    struct tm t;
    host_clock(&t);
    out->year = static_cast<u16>(t.tm_year + 1900);
    out->month = static_cast<u8>(t.tm_mon + 1);
    out->day = static_cast<u8>(t.tm_mday);
    out->hour = static_cast<u8>(t.tm_hour);
    out->minute = static_cast<u8>(t.tm_min);
    out->second = static_cast<u8>(t.tm_sec);
    out->weekday = static_cast<u8>(t.tm_wday);
    out->zero = 0;
}

int nla_credits()
{
    return s_state.credits[0];
}

const u32* nla_book_counters()
{
    return s_state.book;
}
