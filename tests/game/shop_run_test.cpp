// zelt --dc on the synthetic disc with the host's card (ZELT_VMU) holding the system file a
// fresh boot creates, given 600 points and character 0x16's colour: the boot loads it; the
// home menu's shop shows its menu, the buying screen, its confirmation window and a
// purchase, the collection with its colour frames, the second page; the card game save's
// first question and its drive choice; leaving the shop saves the purchase to the card; the
// records sheet's menu and two pages of its sheet, and back to the home menu. The pictures
// are the reviewed ones, and a second run draws the same frames.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Shot {
    int frame;
    const char* name;
};

constexpr size_t SYS_BODY = 0x280, SYS_LEN = 0x728, POINTS = 0x0E, UNLOCK = 0x14;

u32 get32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

// The card of the run: a fresh boot's system file (its records' start values) with 600
// points and the colour of character 0x16, one of the start's characters, unlocked.
std::string shop_card()
{
    TempDir d;
    std::string err;
    EXPECT_TRUE(make_fixture_disc(d.file("disc"), {}, &err)) << err;
    ProgramRun r = run_program(
        d.path(), "ZELT_DC_DISC=disc ZELT_VMU=card.bin ZELT_PRESS=40:start ZELT_FRAMES=70",
        ZELT_BIN, "--dc");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<u8> img = card_image_file(read_file(d.file("card.bin")), "ZRVBRNX2_SYS");
    EXPECT_EQ(img.size(), 5u * 512) << "the boot created the system file";
    if (img.size() < SYS_BODY + SYS_LEN) return {};
    std::vector<u8> body(img.begin() + SYS_BODY, img.begin() + SYS_BODY + SYS_LEN);
    EXPECT_NE(get32(body.data() + UNLOCK) & 1u << 0x16, 0u);
    put16(&body, POINTS, 600);
    put32(&body, UNLOCK + 8, 1u << 0x16);
    vms_sys_sums(&body);
    const std::vector<u8> card = vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(body)}});
    return std::string(card.begin(), card.end());
}

// The boot loads the card, into the menu at 156; down to the records and left to the shop
// (207); the buying screen (255), the window on the colour of slot 0 (305), up to yes:
// bought (327); back (355); the collection (401) and back, the second page (491) and back;
// the card game save (581), both confirmations (623-709), the drive choice (773); back (783,
// 833) and out of the shop, which saves (883); right to the records (1039), the sheet
// (1083), down a page (1123), back twice (1153, 1193).
constexpr const char* PRESS =
    "78:start,95:start,156:start,195:down,201:left,207:b4,255:b4,305:b4,321:up,327:b4,"
    "355:b5,395:down,401:b4,445:b5,485:down,491:b4,535:b5,575:down,581:b4,623:b4,653:up,"
    "659:b4,703:up,709:b4,783:b5,833:b5,883:b5,1033:right,1039:b4,1083:b4,1123:down,1153:b5,"
    "1193:b5";

TEST(ShopRun, TheShopAndTheRecordsSheetFromTheHomeMenu)
{
    const std::vector<Shot> shots = {
        {245, "shop_menu_245"},       {295, "shop_buy_295"},        {315, "shop_window_315"},
        {345, "shop_bought_345"},     {435, "shop_collection_435"}, {525, "shop_page2_525"},
        {618, "shop_game_save_618"},  {773, "shop_drive_773"},      {1073, "records_menu_1073"},
        {1113, "records_page0_1113"}, {1143, "records_page1_1143"}, {1243, "records_back_1243"},
    };
    const std::string start = shop_card();
    ASSERT_FALSE(start.empty());
    std::string list;
    for (const Shot& sh : shots) list += (list.empty() ? "" : ",") + std::to_string(sh.frame);
    TempDir d, again;
    std::string log, card;
    for (const TempDir* dir : {&d, &again}) {
        std::string err;
        ASSERT_TRUE(make_fixture_disc(dir->file("disc"), {}, &err)) << err;
        write_file(dir->file("card.bin"), start);
        const std::string env = std::string("ZELT_DC_DISC=disc ZELT_VMU=card.bin ZELT_PRESS=") +
                                PRESS + " ZELT_SHOT=" + list + " ZELT_FRAMES=1253";
        ProgramRun r = run_program(dir->path(), env, ZELT_BIN, "--dc");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        if (dir == &d) log = r.err, card = read_file(dir->file("card.bin"));
    }
    const std::string golden = test_source_dir(__FILE__);
    for (const Shot& sh : shots) {
        const std::string f = "shot_" + std::to_string(sh.frame) + ".bmp";
        expect_golden_file(d.file(f), golden + "/golden/" + sh.name + ".png");
        EXPECT_EQ(read_file(d.file(f)), read_file(again.file(f))) << f;
    }
    EXPECT_EQ(log.find("load:"), std::string::npos) << log;
    const std::vector<u8> img = card_image_file(card, "ZRVBRNX2_SYS");
    ASSERT_EQ(img.size(), 5u * 512);
    const u8* body = img.data() + SYS_BODY;
    EXPECT_EQ(body[POINTS] | body[POINTS + 1] << 8, 400) << "the colour's 200 points paid";
    const u32 colours = get32(body + UNLOCK + 8), colours2 = get32(body + UNLOCK + 12);
    EXPECT_EQ(std::popcount(colours) + std::popcount(colours2), 2) << "one colour bought";
    EXPECT_NE(colours & 1u << 0x16, 0u);
    for (int c = 0; c < 59; c++)
        if (get32(body + UNLOCK + 8 + 4 * (c >> 5)) >> (c & 31) & 1)
            EXPECT_NE(get32(body + UNLOCK + 4 * (c >> 5)) >> (c & 31) & 1, 0u)
                << "the colour of character " << c << ", which is unlocked";
    EXPECT_EQ(card_image_file(card, "ZRVBRNX2__VM").size(), 0u) << "the card's game not saved";
}
} // namespace
