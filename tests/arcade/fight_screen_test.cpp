// The arcade fight screen's differences on the booted set: the clock's two digits whatever the
// round time (no no-limit sign) beside both level gauges, the 2-D layer never squeezed, the
// backdrop's cut-in rule by the low bits of its mode alone, and the attract demo's mark in three
// pieces.
#include "arcade_rig.h"
#include "game/disp.h"
#include "game/ef_hyper.h"
#include "game/hud.h"
#include "game/mes.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "platform/ram.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace arcade;

namespace {
// Each test starts from a booted machine that has reached the attract, with the object lists set
// up afresh; if the attract is not reached, the fatal assertion in SetUp keeps the test body from
// running.
struct ArcadeFightScreen : ArcadeSuite {
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        work_init();
    }
};
} // namespace

TEST_F(ArcadeFightScreen, TheClockShowsItsTwoDigitsAtEveryRoundTimeBesideBothGauges)
{
    TexLoad(4);
    // The checks below tell objects apart by comparing model pointers taken from this table, so it
    // has to be loaded before the loop.
    ASSERT_NE(obj_dm00.get(), nullptr);
    for (u8 round_time : {0, 2, 3}) {
        SCOPED_TRACE(int(round_time));
        // The lists start anew for each round time; digits left from the pass before would make
        // the exact comparison with 4, 2 fail.
        work_init();
        Sys->round_time = round_time;
        vs_sys_work.time_sec = 42;
        bg_hud_set();
        std::vector<s32> digits, gauges;
        for (Work* wk = work_top[11]; wk; wk = wk->next) {
            // A gauge may show one of five consecutive models, so a match with any of them counts
            // and the side's current level does not matter.
            for (s32 m = HUD_MDL_LV; m <= HUD_MDL_LV + 4; ++m)
                if (wk->model == obj_model(obj_dm00, m)) gauges.push_back(wk->side);
            EXPECT_NE(wk->model, obj_model(obj_dm00, HUD_MDL_NO_LIMIT));
            for (s32 d = 0; d < 10; ++d)
                if (wk->model == obj_model(obj_dm00, HUD_MDL_DIGIT + d)) {
                    digits.push_back(d);
                    EXPECT_EQ(wk->disp_flags, 0x10801u);
                }
        }
        EXPECT_EQ(digits, (std::vector<s32>{4, 2}));
        // Gauges are sorted because their order in the list is not under test; the digits are not,
        // so 42 must give the tens before the units.
        std::sort(gauges.begin(), gauges.end());
        EXPECT_EQ(gauges, (std::vector<s32>{0, 1})) << "each side's level gauge";
    }
}

TEST_F(ArcadeFightScreen, TheTwoDLayerIsNeverSqueezed)
{
    option_w.video = 1;
    Work* wk = work_get(nullptr, 11, 1);
    ASSERT_NE(wk, nullptr);
    wk->disp_flags = DF_TRANS | DF_SQUEEZE;
    wk->pos[0] = 10.0f;
    wk->pos[1] = 20.0f;
    obj_calc(wk, 11);
    // A copy is needed because both obj_matrix_set calls below overwrite wk->matrix.
    const NlMatrix got = wk->matrix;
    obj_matrix_set(wk, 11, false);
    EXPECT_EQ(std::memcmp(&got, &wk->matrix, sizeof got), 0);
    // The same object with the squeeze asked for must give another matrix, otherwise the equality
    // above would hold even if obj_calc squeezed.
    obj_matrix_set(wk, 11, true);
    EXPECT_NE(std::memcmp(&got, &wk->matrix, sizeof got), 0) << "the squeeze would show";
}

TEST_F(ArcadeFightScreen, TheBackdropCyclesItsColoursOnLookFourAlone)
{
    // the mode byte, the match's hyper-colour rule and index -> the cycle runs
    struct Case {
        u8 mode, rule, index;
        bool cycle;
    };
    // 0x14 shares its low four bits with 0x04 and cycles as well, while 0x03 does not cycle even
    // with both rule and index set.
    const Case cases[] = {
        {0x04, 0, 0, true},
        {0x14, 1, 0, true},  // the rule's index is not asked
        {0x03, 1, 1, false}, // nor here
        {0x02, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << int(c.rule) << int(c.index));
        work_init();
        Work* wk = work_get(nullptr, 6, 1);
        ASSERT_NE(wk, nullptr);
        Sys->hyper_bg = c.mode;
        Sys->hyper_col_flag = c.rule;
        vs_sys_work.hyper_col = c.index;
        ef06_c_main(wk);
        EXPECT_EQ(wk->routine_no[3], c.cycle ? 1 : 0) << "the cycle's cursor";
        EXPECT_EQ(wk->wb[0], c.cycle ? 1 : 0) << "the cycle's phase";
        // This holds in every row, cycle or not: one call has taken the 20-frame count down to 19.
        EXPECT_EQ(wk->lw[0], 19) << "a 20-frame glide begun";
    }
}

TEST_F(ArcadeFightScreen, TheDemosMarkIsDrawnInThreePieces)
{
    constexpr u32 DESC_OFF = 0x1F00000, SRC_OFF = 0x1F10000;
    // The descriptor is written through a host pointer, but its own source field holds a
    // MAIN_RAM_BASE address.
    NlTexDesc* d = reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF);
    *d = NlTexDesc{64, 64, 0x0100 | 1, MAIN_RAM_BASE + SRC_OFF, 0};
    ASSERT_EQ(nl_tex_load(3408, d).first, 1);
    // A nonzero offset, so that applying it would show in the x positions compared below.
    option_w.scr_ofs_x = 9.0f; // the home's adjustment moves nothing here
    rd_begin_frame();
    spr_mark_disp();
    struct Piece {
        f32 x, y, u, v;
    };
    std::vector<Piece> got;
    // Two consecutive triangles make up one piece, hence the step of 2.
    for (const RdList& l : rd_frame->lists)
        for (int i = 0; i + 1 < l.count; i += 2) {
            f32 x0 = 1e9f, y0 = 1e9f, u = 1e9f, v = -1e9f;
            for (int k = 0; k < 2; ++k)
                for (const RdVertex& p : l.tris[i + k].v) {
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    u = std::min(u, p.u);
                    v = std::max(v, p.v);
                }
            // v grows upwards here, so the piece's top is its largest v: 0.375 becomes 0.625, and
            // 1 becomes 0.
            got.push_back({x0, y0, u, 1.0f - v});
        }
    // x, y, the picture's left and top
    const Piece want[3] = {{40, 394, 0, 0}, {222, 448, 0, 0.625f}, {350, 448, 0, 0.75f}};
    // Fatal on a mismatch, since the loop indexes got up to 2; the pieces must also come in the
    // order of want.
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(got[i].x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].y, want[i].y);
        EXPECT_FLOAT_EQ(got[i].u, want[i].u);
        EXPECT_FLOAT_EQ(got[i].v, want[i].v);
    }
}
