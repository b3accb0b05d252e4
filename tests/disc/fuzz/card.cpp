// The memory card's file image analyser, two ways: the input as an image of the length
// given, and, when it is a whole card, the card file read and checked for damage as the
// user's is, then every file on it loaded as the game loads it and analysed there (so that
// the analyser's bounds by what the load put in the buffer are reached too). The seeds are the
// images of every kind of file the game writes and a card holding them all: the system file, the
// small game and each save.
#include "dc/dc_vmu.h"
#include "platform/env.h"
#include "tests/disc/fuzz/fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const BuTime TIME = {2024, 12, 31, 23, 59, 58, 2};

// The card file every whole-card input is written to, in a scratch folder of the run's own
// that goes when it ends; the card library reads it as it reads the user's card.
const std::string& card_path()
{
    static std::string s_path;
    if (!s_path.empty()) return s_path;
    char folder[] = "/tmp/zelt-fuzz-card-XXXXXX";
    if (!mkdtemp(folder)) abort();
    s_path = std::string(folder) + "/card.bin";
    atexit([] {
        unlink(s_path.c_str());
        rmdir(s_path.substr(0, s_path.rfind('/')).c_str());
    });
    return s_path;
}

// The card library started on the card file: a test run naming it, so that nothing beside
// the program is read or written. Each start reads the file again and checks it for damage.
void start_card()
{
    static bool s_test_run = false;
    if (!s_test_run) {
        setenv("ZELT_FRAMES", "0", 1);
        setenv("ZELT_VMU", card_path().c_str(), 1);
        if (!host_test_run()) abort(); // read before this: the card would be beside the program
        s_test_run = true;
    }
    buExit();
    vmu_reset();
    buInit(122, 255, nullptr, nullptr);
}

// Loads and analyses every file of the card in vmu_image(), as the game does.
void analyse_card()
{
    static uint8_t s_buffer[200 * 512];
    const u8* card = vmu_image();
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
        const u8* e = card + (253 - i / 16) * 512 + (i % 16) * 32;
        if (e[0] != 0x33 && e[0] != 0xCC) continue;
        char name[13] = {};
        memcpy(name, e + 4, 12);
        for (int k = 11; k >= 0 && name[k] == ' '; --k) name[k] = 0;
        buLoadFile(0, name, s_buffer, 0);
        vmu_frame();
        BuFileImageDesc d;
        if (buAnalyzeBackupFileImage(&d, s_buffer) == 0) {
            const uint8_t* end = d.data.get() + d.data_size;
            if (end > s_buffer + sizeof s_buffer || d.icon_count < 1 || d.icon_count > 3) abort();
        }
    }
}
} // namespace

// The analyser hands back 32-bit console pointers: the image lies in static storage.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    static uint8_t s_image[256 * 1024];
    if (size > sizeof s_image) size = sizeof s_image;
    memcpy(s_image, input, size);
    const uint8_t* data = s_image;
    BuFileImageDesc d;
    if (bu_analyze_image(&d, data, size) == 0) {
        const uint8_t* end = d.data.get() + d.data_size;
        if (end > data + size || d.icon_count < 1 || d.icon_count > 3) abort();
    }
    if (size == VMU_SIZE) {
        FILE* f = fopen(card_path().c_str(), "wb");
        if (!f || fwrite(input, 1, size, f) != size || fclose(f) != 0) abort();
        start_card();
        if (memcmp(vmu_image(), input, VMU_SIZE) != 0) abort(); // the card is the file
        analyse_card();
    }
    return 0;
}

namespace {
struct Kind {
    const char* name;
    const char* description;
    u32 data_size;
    u16 eyecatch;
};
// The files the game writes (its upload, system, download and network files: one icon, no
// eye-catch, the record's own size) and one of each eye-catch kind.
const Kind KINDS[] = {
    {"ZRVBR.X2__UP", "ZVB.X2_UPLOAD   ", 0x6000, 0}, //
    {"ZRVBRNX2_SYS", "ZVB.X2_SYSTEM   ", 0x728, 0},  //
    {"ZRVBR.X2_DOW", "ZVB.X2_DOWNLOAD ", 0x4C, 0},   //
    {"BRX_NET_.NET", "BRX-NET_NET     ", 0x980, 0},  //
    {"EYE_1", "SEED", 100, 1},
    {"EYE_2", "SEED", 700, 2},
    {"EYE_3", "SEED", 1300, 3},
};

std::string image_of(const Kind& k)
{
    static uint8_t parts[3 * 512 + 8064 + 0x6000];
    for (size_t i = 0; i < sizeof parts; ++i) parts[i] = static_cast<uint8_t>(i * 7);
    BuFileImageDesc d{};
    memcpy(d.description, k.description, strlen(k.description));
    memcpy(d.comment, "SEED", 4);
    d.palette = parts;
    d.icons = parts;
    d.icon_count = static_cast<uint16_t>(k.eyecatch ? k.eyecatch : 1);
    d.anim_speed = 5;
    d.eyecatch = parts;
    d.eyecatch_type = k.eyecatch;
    d.data = parts;
    d.data_size = k.data_size;
    static uint8_t image[64 * 1024];
    s32 blocks = buMakeBackupFileImage(image, &d);
    return std::string(reinterpret_cast<char*>(image), static_cast<size_t>(blocks) * 512);
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    for (const Kind& k : KINDS) seeds.push_back(image_of(k));
    // A card holding the small game at block 0 (64 blocks, as the disc gives it) and every
    // file the game saves.
    remove(card_path().c_str());
    start_card();
    std::string game(64 * 512, '\0');
    for (size_t i = 0; i < game.size(); ++i) game[i] = static_cast<char>(i * 13 + i / 512);
    buSaveExecFile(0, "ZRVBRNX2__VM", game.data(), 64, &TIME, 0x800000FFu);
    for (size_t i = 0; i < 4; ++i)
        buSaveFile(0, KINDS[i].name, seeds[i].data(), static_cast<s32>(seeds[i].size() / 512),
                   &TIME, 0x80000000u);
    vmu_frame();
    seeds.emplace_back(reinterpret_cast<const char*>(vmu_image()), VMU_SIZE);
    return seeds;
}
