// The fight's move order under the super-move freeze and the slow motion, the model matrix
// of far-space objects, what game_disp draws by the flash state, and the text queue.
#include "game/disp.h"
#include "game/fade.h"
#include "game/mes.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "tests/fixtures/model_builder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace home {
namespace {
std::string s_moved;

void note_move(Work* w)
{
    s_moved += std::to_string(w->list_no) + " ";
}

struct FrameOrder : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        nlInitLibrary();
        nlInitMatrix(nullptr, 16);
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        memset(pl_work, 0, sizeof pl_work);
        work_buff_init();
        scr_work_init();
        bright_init();
        s_moved.clear();
        for (u8 l = 1; l <= 13; l++) work_get(nullptr, l, 1)->routine = note_move;
    }
    void freeze(u8 sides)
    {
        vs_sys_work.team[0] = &pl_work[0];
        vs_sys_work.team[3] = &pl_work[1];
        pl_work[0].stop_bits = sides;
    }
};

TEST_F(FrameOrder, ListsMoveInTheFightOrder)
{
    all_work_move();
    EXPECT_EQ(s_moved, "3 4 1 2 5 6 10 7 8 9 11 12 ");
    EXPECT_EQ(vs_sys_work.freeze, 0);
    EXPECT_EQ(bright_work.r, 1.0f);
}

TEST_F(FrameOrder, AFreezeHoldsTheListsOfTheFightAndHalvesTheBrightness)
{
    freeze(1);
    all_work_move();
    EXPECT_EQ(s_moved, "4 2 6 8 9 11 12 ");
    EXPECT_EQ(vs_sys_work.freeze, 1);
    EXPECT_EQ(bright_work.r, 0.5f);
}

TEST_F(FrameOrder, SlowMotionHoldsTheFightersListsOnMarkedPhases)
{
    vs_sys_work.slow_mask = 0xAAAA;
    std::string seen[4];
    for (int step = 0; step < 4; step++) {
        vs_sys_work.slow_step = (u8)step;
        s_moved.clear();
        all_work_move();
        seen[step] = s_moved;
    }
    EXPECT_EQ(seen[0], "3 4 1 2 5 6 10 7 8 9 11 12 ");
    EXPECT_EQ(seen[1], "5 6 10 7 8 9 11 12 ");
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(seen[3], seen[1]);
}

TEST_F(FrameOrder, FarObjectsTranslateByATenthOfTheirPosition)
{
    for (int list : {5, 8, 3}) {
        Work w{};
        w.disp_flags = DF_TRANS;
        w.pos[0] = 100.0f;
        w.pos[1] = 50.0f;
        obj_calc(&w, list);
        const f32 k = list == 8 ? 0.1f : list == 5 ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(w.matrix.m[3][0], 100.0f * k) << list;
        EXPECT_FLOAT_EQ(w.matrix.m[3][1], 50.0f * k) << list;
        EXPECT_FLOAT_EQ(w.matrix.m[3][2], 0.0f) << list;
    }
}

TEST_F(FrameOrder, ThePreviousMatrixIsMultipliedInWhenAsked)
{
    Work w{};
    for (int i = 0; i < 4; i++) w.matrix.m[i][i] = 1.0f;
    w.disp_flags = DF_TRANS | DF_PREV_MAT;
    w.pos[0] = 3.0f;
    obj_calc(&w, 5);
    obj_calc(&w, 5);
    EXPECT_FLOAT_EQ(w.matrix.m[3][0], 6.0f);
}

// The lists whose display callbacks run tell what game_disp drew.
std::string s_drawn;
void note_draw(Work* w)
{
    s_drawn += std::to_string(w->list_no) + " ";
}

TEST_F(FrameOrder, GameDispByTheFlashState)
{
    // A zeroed model in main RAM draws nothing but lets the callbacks run.
    void* empty_model = reinterpret_cast<void*>(0x0DF00000);
    memset(empty_model, 0, 256);
    for (u8 l = 1; l <= 13; l++)
        for (Work* w = work_top[l]; w; w = w->next) {
            w->disp_on = 1;
            w->model = empty_model;
            w->disp_func = note_draw;
        }
    Sys->phase = 64; // attract: no hit-counter pass
    struct Case {
        u8 flash;
        const char* drawn;
    } cases[] = {{0, "5 6 7 8 11 "}, {1, "9 11 "}, {2, "7 8 9 "}};
    for (const Case& c : cases) {
        flash_work.flag = c.flash;
        s_drawn.clear();
        game_disp();
        EXPECT_EQ(s_drawn, c.drawn) << int(c.flash);
    }
    // A super-move background hides the stage and its objects.
    flash_work.flag = 0;
    Sys->stage_hide = 1;
    s_drawn.clear();
    game_disp();
    EXPECT_EQ(s_drawn, "6 7 8 11 ");
}

TEST_F(FrameOrder, ModifierVolumesDrawNothing)
{
    ModelBuilder b;
    b.group().strip(
        0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {2, 0, -10, 0, 0, 1, 1, 0}, {0, 2, -10, 0, 0, 1, 0, 1}});
    Work w{};
    w.model = b.place();
    for (int i = 0; i < 4; i++) w.matrix.m[i][i] = 1.0f;
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(0x4000, 4.0f / 3, 1.0f, 1000.0f);
    nlMatrixMode(1);
    const auto drawn = [&](u32 flags) {
        rd_begin_frame();
        w.disp_flags = flags;
        obj_disp(&w, 11);
        return rd_frame->lists[0].count + rd_frame->lists[1].count + rd_frame->lists[2].count;
    };
    EXPECT_EQ(drawn(0), 1);
    EXPECT_EQ(drawn(DF_MODVOL), 0);
    rd_begin_frame();
}

TEST_F(FrameOrder, FadeColourByTheFlags)
{
    struct Case {
        u32 flags;
        f32 r, g, b;
    } cases[] = {
        {0, 1.0f, 1.0f, 1.0f},
        {DF_FADE, 0.5f, 0.25f, 2.0f},               // the object's own
        {DF_SCR_FADE, 0.8f, 0.6f, 0.4f},            // the screen's
        {DF_FADE | DF_SCR_FADE, 0.4f, 0.15f, 0.8f}, // the two multiplied
    };
    scr_fade_col[0] = 0.8f;
    scr_fade_col[1] = 0.6f;
    scr_fade_col[2] = 0.4f;
    for (const Case& c : cases) {
        Work w{};
        w.disp_flags = c.flags;
        w.fade_col[0] = 0.5f;
        w.fade_col[1] = 0.25f;
        w.fade_col[2] = 2.0f;
        obj_fade_set(&w);
        EXPECT_FLOAT_EQ(nl_fade_r, c.r) << c.flags;
        EXPECT_FLOAT_EQ(nl_fade_g, c.g) << c.flags;
        EXPECT_FLOAT_EQ(nl_fade_b, c.b) << c.flags;
    }
    scr_fade_col[0] = scr_fade_col[1] = scr_fade_col[2] = 1.0f;
}

// The 4:3 squeeze of the 2-D layer: only list 11, only with the video setting 1 and the
// object's flag, and not over a parent's matrix.
TEST_F(FrameOrder, TheSqueezeNarrowsTheTwoDLayerOnly)
{
    static NlMatrix parent{}; // console pointers reach static storage, not the stack
    for (int i = 0; i < 4; i++) parent.m[i][i] = 1.0f;
    struct Case {
        int list;
        s32 video;
        u32 flags;
        bool parent;
        f32 y_scale;
    } cases[] = {
        {11, 1, DF_SQUEEZE | DF_TRANS, false, 0.93f},
        {11, 0, DF_SQUEEZE | DF_TRANS, false, 1.0f},
        {11, 1, DF_TRANS, false, 1.0f},
        {5, 1, DF_SQUEEZE | DF_TRANS, false, 1.0f},
        {11, 1, DF_SQUEEZE | DF_TRANS, true, 1.0f},
    };
    for (const Case& c : cases) {
        option_w.video = c.video;
        Work w{};
        w.disp_flags = c.flags;
        w.pos[0] = 10.0f;
        if (c.parent) w.parent_matrix = &parent;
        obj_calc(&w, c.list);
        EXPECT_FLOAT_EQ(w.matrix.m[1][1], c.y_scale) << c.list << " " << c.video << " " << c.parent;
        EXPECT_FLOAT_EQ(w.matrix.m[3][0], 10.0f) << c.list;
    }
    option_w.video = 0;
}

TEST_F(FrameOrder, ObjectsFaceThePreviousEye)
{
    scr_work.eye_old[0] = 0.0f;
    scr_work.eye_old[2] = 800.0f;
    scr_work.eye[0] = 400.0f; // where this frame's camera move took it
    scr_work.eye[2] = 800.0f;
    Work w{};
    w.disp_flags = DF_FACE_Y;
    obj_calc(&w, 5);
    EXPECT_FLOAT_EQ(w.matrix.m[0][0], 1.0f);
    EXPECT_NEAR(w.matrix.m[0][2], 0.0f, 1e-6f);
    scr_work.eye_old[0] = 800.0f; // 45 degrees off
    obj_calc(&w, 5);
    EXPECT_NEAR(w.matrix.m[0][0], 0.70710678f, 1e-3f);
}

// The sprite record as the display pass fills it: the depth from the eye and the bucket's
// base, the design-space scale at the camera's distance, and the transform row of the
// owner player (an effect takes its owner's table, not its own).
TEST_F(FrameOrder, TheSpritePassFillsTheRecordFromTheCameraAndTheOwnersRow)
{
    static u16 owner_rows[3][8] = {{}, {}, {500, 2000, 0x100, 7, 9, 1, 0, 0}};
    static u16 own_rows[3][8] = {{}, {}, {1000, 1000, 0, 1, 1, 0, 0, 0}};
    scr_work.eye[2] = 812.3573f * 2; // twice the default distance: half the size
    PlayerWork& owner = pl_work[3];
    owner.spr_tr_tbl = reinterpret_cast<u8*>(owner_rows);
    owner.anim_base = 0x100;
    Work* ef = work_get(nullptr, 3, 1);
    ef->pl_slot = 3;
    ef->spr_tr_tbl = reinterpret_cast<u8*>(own_rows);
    ef->anim_base = 0x100;
    struct Case {
        Work* w;
        u8 row;
        f32 sx, sy;
        u16 rot;
        u32 flags;
        u16 pivot_x;
    } cases[] = {
        {&owner, 2, 0.41666666f, 2.142857f, 0x110, 0, 7}, // scaled by 500 and 2000 thousandths
        {ef, 2, 0.41666666f, 2.142857f, 0x110, 0, 7},
        {ef, 0, 0.8333333f, 1.0714285f, 0x10, 1, 4}, // no row: the object's own values
    };
    for (const Case& c : cases) {
        prio_z[4] = 0.25f;
        c.w->disp_on = 1;
        c.w->prio_bucket = 4;
        c.w->frame.cell = -1; // nothing to draw
        c.w->scale[0] = c.w->scale[1] = 1.0f;
        c.w->rot[2] = 0x10;
        c.w->facing = 1;
        c.w->spr_ofs[0] = 4;
        c.w->spr_tr_no = c.row;
        memset(&c.w->spr, 0, sizeof c.w->spr);
        if (c.w == &owner)
            pl_disp(c.w);
        else
            ef_disp(c.w);
        const NlSpriteRec& s = c.w->spr;
        const auto at = std::to_string(c.w->list_no) + " row " + std::to_string(c.row);
        EXPECT_FLOAT_EQ(s.z, 812.3573f * 2 * 0.1f + 0.25f) << at;
        EXPECT_FLOAT_EQ(s.scale_x, c.sx) << at;
        EXPECT_FLOAT_EQ(s.scale_y, c.sy) << at;
        EXPECT_EQ(s.rotation, c.rot) << at;
        EXPECT_EQ(s.flags, c.flags) << at;
        EXPECT_EQ(c.w->spr_pivot[0], c.pivot_x) << at;
    }
    // Only effects of lists 1-4 are drawn by the pass.
    Work* far = work_get(nullptr, 5, 1);
    far->disp_on = 1;
    far->pl_slot = 3;
    far->scale[0] = 1.0f;
    ef_disp(far);
    EXPECT_EQ(far->spr.scale_x, 0.0f);
}

TEST_F(FrameOrder, TheSideMarksShowOnlyInTheDemoFight)
{
    flash_work.flag = 1; // no sprites or stage to draw
    for (u8 demo : {0, 1, 2}) {
        memset(&mes_spr, 0, sizeof mes_spr);
        Sys->demo_flag = demo;
        game_disp();
        EXPECT_EQ(mes_spr.texture != 0, demo == 1) << int(demo);
    }
}

// Lists 11 and 13 (the 2-D layer and the pause menu) are drawn in screen space, without the
// view matrix; the other lists through it.
TEST_F(FrameOrder, TheScreenListsDrawWithoutTheViewMatrix)
{
    ModelBuilder b;
    b.group().strip(
        0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {2, 0, -10, 0, 0, 1, 1, 0}, {0, 2, -10, 0, 0, 1, 0, 1}});
    Work w{};
    w.model = b.place();
    for (int i = 0; i < 4; i++) w.matrix.m[i][i] = 1.0f;
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(0x4000, 4.0f / 3, 1.0f, 1000.0f);
    nlMatrixMode(2);
    nlUnitMatrix();
    nlTranslate(0.0f, 0.0f, 5000.0f); // a view that leaves the model out of sight
    nlMatrixMode(1);
    for (int list : {11, 13, 5, 8}) {
        rd_begin_frame();
        obj_disp(&w, list);
        const u32 n =
            rd_frame->lists[0].count + rd_frame->lists[1].count + rd_frame->lists[2].count;
        EXPECT_EQ(n, list == 11 || list == 13 ? 1u : 0u) << list;
    }
    rd_begin_frame();
}

TEST(Texts, SixtyCharactersFitAndTheQueueHoldsOneHundredTwentyEight)
{
    SysTransReset();
    const std::string sixty(60, 'x');
    EXPECT_EQ(STrPrint(1, 2, 3, "%s", sixty.c_str()), 60);
    EXPECT_EQ(std::string(str_buf[0].text), sixty);
    EXPECT_EQ(STrPrint(0, 0, 0, "%s!", sixty.c_str()), 60) << "longer texts are cut";
    EXPECT_EQ(std::string(str_buf[1].text), sixty);
    for (int i = 2; i < 128; i++) STrPrint(0, 0, 0, "%d", i);
    EXPECT_EQ(str_cnt, 128);
    EXPECT_EQ(STrPrint(0, 0, 0, "one more"), 0);
    EXPECT_EQ(str_cnt, 128);
}

int s_disp_calls;
void count_disp()
{
    s_disp_calls++;
    SysTransSet(count_disp); // registered during the pass: runs next frame only
}

TEST(Texts, SixteenDisplayFunctionsAndLateOnesWait)
{
    SysTransReset();
    s_disp_calls = 0;
    for (int i = 0; i < 17; i++) SysTransSet(count_disp);
    EXPECT_EQ(trans_cnt, 16);
    SysTransReset();
    SysTransSet(count_disp);
    SysTrans();
    EXPECT_EQ(s_disp_calls, 1);
    EXPECT_EQ(trans_cnt, 2);
}
} // namespace
} // namespace home
