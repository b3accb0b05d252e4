// zelt --dc on the synthetic disc with the host's card in a fresh file (ZELT_VMU): the boot
// offers to create the system file and creates it; a changed option is saved by the options'
// exit; the memory-card menu saves over the file and loads it back. A second run on that
// card loads the file at boot and its options screen shows the saved difficulty. The card
// file holds the system file at its offsets; the pictures are the reviewed ones, and a second
// run of each script draws the same frames.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Shot {
    int frame;
    const char* name;
};

void expect_shot(const TempDir& dir, int frame, const std::string& name)
{
    const std::string golden = test_source_dir(__FILE__);
    expect_golden_file(dir.file("shot_" + std::to_string(frame) + ".bmp"),
                       golden + "/golden/" + name + ".png");
}

std::string shot_list(const std::vector<Shot>& shots)
{
    std::string s;
    for (const Shot& sh : shots) s += (s.empty() ? "" : ",") + std::to_string(sh.frame);
    return s;
}

// Runs the script twice, each on a copy of card (none: a fresh card): the pictures are the
// reviewed ones and the same in both runs. The first run's log and card file.
struct CardRunOut {
    std::string log, card;
};
CardRunOut run_twice(const std::string& press, int frames, const std::vector<Shot>& shots,
                     const std::string& card = {})
{
    TempDir d, again;
    CardRunOut out;
    for (const TempDir* dir : {&d, &again}) {
        std::string err;
        EXPECT_TRUE(make_fixture_disc(dir->file("disc"), {}, &err)) << err;
        if (!card.empty()) write_file(dir->file("card.bin"), card);
        const std::string env = "ZELT_DC_DISC=disc ZELT_VMU=card.bin ZELT_PRESS=" + press +
                                " ZELT_SHOT=" + shot_list(shots) +
                                " ZELT_FRAMES=" + std::to_string(frames);
        ProgramRun r = run_program(dir->path(), env, ZELT_BIN, "--dc");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        if (dir == &d) out = {r.err, read_file(dir->file("card.bin"))};
    }
    for (const Shot& sh : shots) {
        expect_shot(d, sh.frame, sh.name);
        const std::string f = "shot_" + std::to_string(sh.frame) + ".bmp";
        EXPECT_EQ(read_file(d.file(f)), read_file(again.file(f))) << f;
    }
    return out;
}

// Start creates the file (25: the question, 60: created); into the menu at 250; right three
// times to the options, their game options, right on the difficulty (1 to 2, 414), back and
// out through the exit, which saves (485: saving to drive A1); right to the memory card
// (640); save, the drive (670: its save date), the overwrite question (695), up to yes:
// saved to the card in use (750); load (830), loaded from it (855); out to the menu (950).
constexpr const char* FIRST =
    "40:start,150:start,250:start,290:right,296:right,302:right,308:b4,365:b4,410:right,"
    "416:b5,460:b5,600:right,606:b4,645:b4,680:b4,700:up,706:b4,760:b4,795:down,801:b4,"
    "840:b4,870:b4,905:b5";

TEST(CardRun, TheBootCreatesTheOptionsSaveAndTheCardMenuSavesAndLoads)
{
    const std::vector<Shot> shots = {
        {25, "card_boot_create_25"}, {60, "card_boot_created_60"}, {414, "card_option_414"},
        {485, "card_saving_485"},    {640, "card_menu_640"},       {670, "card_save_to_670"},
        {695, "card_overwrite_695"}, {750, "card_saved_750"},      {830, "card_load_from_830"},
        {855, "card_loaded_855"},    {950, "card_back_950"},
    };
    const CardRunOut r = run_twice(FIRST, 961, shots);
    EXPECT_EQ(r.log.find("load:"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("memory card"), std::string::npos) << r.log;
    ASSERT_EQ(r.card.size(), VMS_CARD_SIZE);
    const std::vector<u8> img = card_image_file(r.card, "ZRVBRNX2_SYS");
    ASSERT_EQ(img.size(), 5u * 512);
    EXPECT_EQ(std::string(img.begin(), img.begin() + 16), "ZVB.X2_SYSTEM   ");
    EXPECT_EQ(img[0x48] | img[0x49] << 8, 0x728);
    const u8* body = img.data() + 0x280;
    EXPECT_EQ(body[0x00] | body[0x01] << 8, 2023) << "created on the run's date";
    EXPECT_EQ(body[0x0C], 1) << "level";
    EXPECT_EQ(body[0x2C], 2) << "the shop's page byte";
    EXPECT_EQ(body[0x6F0], 2) << "the difficulty changed";
    EXPECT_EQ(body[0x6F1], 2) << "the round time";
    for (int b = 0; b < 6; b++) EXPECT_EQ(body[0x70C + 2 * b], b) << "button " << b;
    std::vector<u8> sums(body, body + 0x728);
    vms_sys_sums(&sums);
    EXPECT_EQ(std::vector<u8>(sums.end() - 4, sums.end()),
              std::vector<u8>(body + 0x724, body + 0x728));
    TempDir tmp;
    std::vector<u8> zeroed = img;
    zeroed[0x46] = zeroed[0x47] = 0;
    write_file(tmp.file("img"), std::string(zeroed.begin(), zeroed.begin() + 0x280 + 0x728));
    EXPECT_EQ(python("import binascii; print(binascii.crc_hqx(open('" + tmp.file("img") +
                     "', 'rb').read(), 0))"),
              std::to_string(img[0x46] | img[0x47] << 8) + "\n");

    // The second run on that card: loading (20: from drive A1) and loaded (40), then the
    // options' game options show the difficulty of the card (300).
    const std::vector<Shot> again = {
        {20, "card_boot_load_20"},
        {40, "card_boot_loaded_40"},
        {300, "card_option_loaded_300"},
    };
    const CardRunOut r2 = run_twice("78:start,95:start,156:start,195:right,201:right,207:right,"
                                    "213:b4,270:b4",
                                    321, again, r.card);
    EXPECT_EQ(r2.log.find("load:"), std::string::npos) << r2.log;
    EXPECT_EQ(r2.card, r.card) << "loading writes nothing";
}
} // namespace
