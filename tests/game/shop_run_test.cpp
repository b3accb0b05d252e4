// zelt --dc on the synthetic disc with the host's card in a fresh file (ZELT_VMU): the boot
// creates the system file; the home menu's shop shows its menu, the buying screen, its
// confirmation window and the answer to too few points, the collection, the second page;
// the card game save's first question
// and its drive choice; leaving the shop saves to the card; the records sheet's menu and two
// pages of its sheet, and back to the home menu. The pictures are the reviewed ones, and a
// second run draws the same frames.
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

// Start creates the file, into the menu at 250; down to the records and left to the shop
// (302); the buying screen (350), the window (400), up to yes: too few points (422); back
// (450); the collection (496) and back, the second page (586) and back; the card game save
// (676), both confirmations (718-804), the drive choice (868); back (878, 928) and out of
// the shop, which saves (978); right to the records (1134), the sheet (1178), down a page
// (1218), back twice (1248, 1288).
constexpr const char* PRESS =
    "40:start,150:start,250:start,290:down,296:left,302:b4,350:b4,400:b4,416:up,422:b4,"
    "450:b5,490:down,496:b4,540:b5,580:down,586:b4,630:b5,670:down,676:b4,718:b4,748:up,"
    "754:b4,798:up,804:b4,878:b5,928:b5,978:b5,1128:right,1134:b4,1178:b4,1218:down,1248:b5,"
    "1288:b5";

TEST(ShopRun, TheShopAndTheRecordsSheetFromTheHomeMenu)
{
    const std::vector<Shot> shots = {
        {340, "shop_menu_340"},       {390, "shop_buy_390"},        {410, "shop_window_410"},
        {440, "shop_too_few_440"},    {530, "shop_collection_530"}, {620, "shop_page2_620"},
        {713, "shop_game_save_713"},  {868, "shop_drive_868"},      {1168, "records_menu_1168"},
        {1208, "records_page0_1208"}, {1238, "records_page1_1238"}, {1338, "records_back_1338"},
    };
    std::string list;
    for (const Shot& sh : shots) list += (list.empty() ? "" : ",") + std::to_string(sh.frame);
    TempDir d, again;
    std::string log, card;
    for (const TempDir* dir : {&d, &again}) {
        std::string err;
        ASSERT_TRUE(make_fixture_disc(dir->file("disc"), {}, &err)) << err;
        const std::string env = std::string("ZELT_DC_DISC=disc ZELT_VMU=card.bin ZELT_PRESS=") +
                                PRESS + " ZELT_SHOT=" + list + " ZELT_FRAMES=1348";
        ProgramRun r = run_program(dir->path(), env, ZELT_BIN, "--dc");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        if (dir == &d) log = r.err, card = read_file(dir->file("card.bin"));
    }
    std::string golden = __FILE__;
    golden.resize(golden.rfind('/'));
    for (const Shot& sh : shots) {
        const std::string f = "shot_" + std::to_string(sh.frame) + ".bmp";
        expect_golden_file(d.file(f), golden + "/golden/" + sh.name + ".png");
        EXPECT_EQ(read_file(d.file(f)), read_file(again.file(f))) << f;
    }
    EXPECT_EQ(log.find("load:"), std::string::npos) << log;
    const std::vector<u8> img = card_image_file(card, "ZRVBRNX2_SYS");
    ASSERT_EQ(img.size(), 5u * 512);
    EXPECT_EQ(card_image_file(card, "ZRVBRNX2__VM").size(), 0u) << "the card's game not saved";
}
} // namespace
