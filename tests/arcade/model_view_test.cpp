// The arcade build's debug model viewer: its menu of the 23 names with the cursor over their
// grid and the shot press that opens a set, the types with nothing to place, and screen 14's
// pictures unpacked behind its data no further than screen 15's models.
#include "arcade_rig.h"
#include "game/disp.h"
#include "game/model_view.h"
#include "game/pad.h"
#include "game/tex_load.h"
#include "graphics/nl_tex.h"
#include "platform/ram.h"
#include "tests/fixtures/lz_pack.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace arcade;

namespace {
struct ArcadeModelView : ArcadeSuite {
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        model_view_w = ModelView{};
    }
    // One frame of the viewer with player 1's new presses.
    static void frame(u16 trigger = 0)
    {
        SysTransReset();
        for (SwWork& sw : sw_work) sw = {};
        sw_work[0].trigger = trigger;
        model_view();
    }
    static std::string text_at(int x, int y)
    {
        for (int i = 0; i < str_cnt; ++i)
            if (str_buf[i].x == x && str_buf[i].y == y) return str_buf[i].text;
        return "";
    }
};
constexpr u16 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, SHOT = 0x0040;
} // namespace

TEST_F(ArcadeModelView, TheMenuListsTheNamesInColumnsOf18AndAShotOpensTheSet)
{
    frame(); // the viewer's start
    frame();
    EXPECT_EQ(text_at(18, 1), "Select Model");
    EXPECT_EQ(text_at(18, 5), "efky");
    EXPECT_EQ(text_at(18, 22), "dm07");
    EXPECT_EQ(text_at(26, 5), "dm08");
    EXPECT_EQ(text_at(26, 9), "dm0c");
    EXPECT_EQ(text_at(16, 5), "*");
    // the presses -> the cursor's column and row
    struct Case {
        u16 press;
        u8 col, row;
    };
    const Case moves[] = {{UP, 0, 17}, {RIGHT, 1, 4}, {DOWN, 1, 0}, {LEFT, 0, 0}, {DOWN, 0, 1}};
    for (const Case& m : moves) {
        SCOPED_TRACE(m.press);
        frame(m.press);
        EXPECT_EQ(model_view_w.col, m.col);
        EXPECT_EQ(model_view_w.row, m.row);
    }
    frame(SHOT); // "stg00"
    EXPECT_EQ(model_view_w.mode, MV_MODE_VIEW);
    EXPECT_EQ(model_view_w.step, 0);
    EXPECT_EQ(model_view_w.type, 1);
}

TEST_F(ArcadeModelView, TypesThreeAndSevenPlaceNothing)
{
    const Cptr<ModelFile>* lists[] = {&obj_stg,  &obj_efky, &obj_dm00, &obj_dm01, &obj_dm02,
                                      &obj_dm04, &obj_dm05, &obj_dm06, &obj_dm07, &obj_dm08,
                                      &obj_dm09, &obj_dm0a, &obj_dm0b};
    std::vector<u32> before;
    for (auto* l : lists) before.push_back(Cptr<ModelFile>::narrow(l->get()));
    for (s32 type : {3, 7, 0, 16}) {
        model_load(nullptr, 0, type);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Cptr<ModelFile>::narrow(lists[i]->get()), before[i]) << type << " " << i;
    }
    model_load(nullptr, 0, 15); // screen 15's models, resident since the start
    EXPECT_EQ(Cptr<ModelFile>::narrow(obj_dm0b.get()), 0x0D7A9000u);
}

TEST_F(ArcadeModelView, ScreenFourteensPicturesStopAtScreenFifteensModels)
{
    constexpr u32 ROOM = DM0A_PIC_END - DM0A_PIC;
    u8* guard = CADDR(u8, DM0A_PIC_END);
    std::vector<u8> kept(guard, guard + 64);
    // words of the pictures -> unpacked
    for (const auto& [words, fits] :
         {std::pair<u32, bool>{ROOM / 2, true}, {ROOM / 2 + 8, false}}) {
        SCOPED_TRACE(words);
        std::vector<u16> pic(words);
        for (u32 i = 0; i < words; ++i) pic[i] = (u16)(i * 7 + 1);
        const std::vector<u8> packed = lz_pack16(pic);
        const u32 n = model_file14(packed.data(), (u32)packed.size());
        EXPECT_EQ(n, fits ? ROOM : 0u);
        u32 at = 0;
        std::memcpy(&at, CADDR(u8, DM0A_DATA + 0x20), 4);
        EXPECT_EQ(at, 0x0CC00000u);
        EXPECT_EQ(std::memcmp(guard, kept.data(), kept.size()), 0) << "screen 15 untouched";
    }
}

TEST_F(ArcadeModelView, EachTypePlacesItsSetAtItsAddressWithItsTextureOffset)
{
    // type -> the set's list, the common texture offset, the address it is placed from (the
    // stage set and screen 14's are not in RAM on the attract screen)
    struct Row {
        s32 type;
        Cptr<ModelFile>* list;
        int tex;
        u32 adrs;
    };
    const Row rows[] = {
        {2, &obj_efky, 3152, 0x0DA00000},  {4, &obj_dm00, 3216, 0x0D082000},
        {5, &obj_dm01, 2064, 0x0D0C6000},  {6, &obj_dm02, 2064, 0x0D25C000},
        {8, &obj_dm04, 3344, 0x0D2B1000},  {9, &obj_dm05, 2064, 0x0D7CC000},
        {10, &obj_dm06, 2064, 0x0D2BB000}, {11, &obj_dm07, 2064, 0x0DA28000},
        {12, &obj_dm08, 2064, 0x0D4CE000}, {13, &obj_dm09, 2064, 0x0D6CC000},
        {15, &obj_dm0b, 2128, 0x0D7A9000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        nlSetCommonTextureOffset(-1);
        model_load(nullptr, 0, r.type);
        EXPECT_EQ(Cptr<ModelFile>::narrow(r.list->get()), r.adrs);
        EXPECT_EQ(nl_tex_offset, r.tex);
    }
    model_load(nullptr, 0, 9);
    EXPECT_EQ(Cptr<ModelFile>::narrow(obj_dm07.get()), 0x0D7CC000u) << "the staff's two sets";
    // the select's and the rankings' sets read their files again first: type, file's address
    for (const auto& [type, adrs] : {std::pair<s32, u32>{5, 0x0D0C6000}, {10, 0x0D2E9000}}) {
        SCOPED_TRACE(type);
        u8* at = CADDR(u8, adrs);
        const std::vector<u8> kept(at, at + 256);
        ASSERT_NE(std::count(kept.begin(), kept.end(), 0), (long)kept.size()) << "resident";
        std::memset(at, 0, kept.size());
        model_load(nullptr, 0, type);
        EXPECT_EQ(std::memcmp(at, kept.data(), kept.size()), 0) << "the file read back";
    }
}

TEST_F(ArcadeModelView, EveryShotButtonOpensTheSet)
{
    frame();
    for (u16 shot : {0x0200, 0x0100, 0x0040, 0x0020}) {
        SCOPED_TRACE(shot);
        model_view_w.mode = MV_MODE_SELECT;
        frame(shot);
        EXPECT_EQ(model_view_w.mode, MV_MODE_VIEW);
        EXPECT_EQ(model_view_w.type, 2) << "efky";
    }
    model_view_w.mode = MV_MODE_SELECT;
    frame(0x0080);
    EXPECT_EQ(model_view_w.mode, MV_MODE_SELECT) << "not a shot";
}
