/* The arcade build's debug model viewer: a menu of 23 model-set names, each placed from the
   data the cartridge loader already put in RAM (types 3 and 7 have nothing to place), then
   one model of the set at a time over three axes and a 10 x 10 grid. Nothing but the debug
   flags leads here. */
#include "game/model_view.h"

#include "game/am_load.h"
#include "game/disp.h"
#include "game/pad.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/system.h"
#include "graphics/nl_strip.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"
#include "platform/log.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {
GAME_VAR ModelView model_view_w;

enum {
    SW_UP = 0x2000,
    SW_DOWN = 0x1000,
    SW_LEFT = 0x0800,
    SW_RIGHT = 0x0400,
    SW_SHOT = 0x0360,
    SW_LEAVE = 0x8000,
    FILE_SELECT = 809,
    FILE_RANKING = 818,
};

const char* const model_name[MODEL_NAMES] = {
    "efky",  "stg00", "stg01", "stg02", "stg03", "stg04", "stg05", "stg06",
    "stg07", "stg08", "dm00",  "dm01",  "dm02",  "dm03",  "dm04",  "dm05",
    "dm06",  "dm07",  "dm08",  "dm09",  "dm0a",  "dm0b",  "dm0c",
};
/* The model_load type of each name: the stages share the stage set; dm03 and dm0c are
   types with nothing in the cabinet. */
const u8 model_type_tbl[MODEL_NAMES] = {
    2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3,
};

/* ---- the pad ---- */

u16 pad_get()
{
    return sw_work[0].trigger;
}

static s32 step_in(s32 value, s32 max, u16 minus, u16 plus)
{
    if (max <= 0) return 0;
    const u16 sw = (u16)(sw_work[0].trigger | sw_work[0].repeat);
    if (sw & plus) value++;
    if (sw & minus) value--;
    return value < 0 ? max - 1 : value >= max ? 0 : value;
}

s32 sel_lr(s32 value, s32 max)
{
    return step_in(value, max, SW_LEFT, SW_RIGHT);
}

s32 sel_ud(s32 value, s32 max)
{
    return step_in(value, max, SW_UP, SW_DOWN);
}

/* ---- the menu ---- */

static s32 sel_index(const ModelView& v)
{
    return v.col * MODEL_SEL_ROWS + v.row;
}

/* Rows in a column of the menu. */
static s32 col_rows(s32 col)
{
    const s32 n = MODEL_NAMES - col * MODEL_SEL_ROWS;
    return n > MODEL_SEL_ROWS ? MODEL_SEL_ROWS : n;
}

void model_sel()
{
    ModelView& v = model_view_w;
    STrPrint(18, 1, 0, "Select Model");
    STrPrint(18, 2, 0, "UP,DOWN... select");
    STrPrint(18, 3, 0, "SHOT...... ok");
    for (s32 i = 0; i < MODEL_NAMES; i++)
        STrPrint(18 + 8 * (i / MODEL_SEL_ROWS), 5 + i % MODEL_SEL_ROWS, 0, "%s", model_name[i]);
    const s32 cols = (MODEL_NAMES + MODEL_SEL_ROWS - 1) / MODEL_SEL_ROWS;
    v.col = (u8)sel_lr(v.col, cols);
    v.row = (u8)sel_ud(v.row < col_rows(v.col) ? v.row : col_rows(v.col) - 1, col_rows(v.col));
    STrPrint(16 + 8 * v.col, 5 + v.row, 0, "*");
    if (pad_get() & SW_SHOT) {
        v.type = model_type_tbl[sel_index(v)];
        v.mode = MV_MODE_VIEW;
        v.step = 0;
    }
}

/* ---- placing the sets ---- */

void model_put(s32 tex_ofs, Cptr<ModelFile>* list, u32 adrs)
{
    obj_tex_load(tex_ofs, list, CADDR(void, adrs));
}

void model_file_select()
{
    file_load(FILE_SELECT, CADDR(void, 0x0D0C6000), 0);
}

void model_file_ranking()
{
    file_load(FILE_RANKING, CADDR(void, 0x0D2E9000), 0);
}

/* The data names where its pictures go (0x0CC00000 at byte 0x20); the pictures themselves
   unpack behind it, and no further than screen 15's models, which follow. */
u32 model_file14(const void* data, u32 avail)
{
    const u32 at = 0x0CC00000;
    memcpy(CADDR(u8, DM0A_DATA + 0x20), &at, 4);
    if (!data || !avail) return 0;
    const u32 n = lz_unpack16(data, CADDR(void, DM0A_PIC), DM0A_PIC_END - DM0A_PIC, avail);
    if (!n) host_log("viewer: the pictures of screen 14 do not unpack into their place");
    return n;
}

void model_file_st_demo() {}
void model_file_staff() {}

void model_load(const void* data, u32 avail, s32 type)
{
    switch (type) {
    case 1:
        model_put(3088, &obj_stg, 0x0D82D000);
        break;
    case 2:
        model_put(3152, &obj_efky, 0x0DA00000);
        break;
    case 4:
        model_put(3216, &obj_dm00, 0x0D082000);
        break;
    case 5:
        model_file_select();
        model_put(2064, &obj_dm01, 0x0D0C6000);
        break;
    case 6:
        model_file_st_demo();
        model_put(2064, &obj_dm02, 0x0D25C000);
        break;
    case 8:
        model_put(3344, &obj_dm04, 0x0D2B1000);
        break;
    case 9:
        model_file_staff();
        model_put(2064, &obj_dm05, 0x0D7CC000);
        obj_dm07 = obj_dm05;
        break;
    case 10:
        model_file_ranking();
        model_put(2064, &obj_dm06, 0x0D2BB000);
        break;
    case 11:
        model_put(2064, &obj_dm07, 0x0DA28000);
        break;
    case 12:
        model_put(2064, &obj_dm08, 0x0D4CE000);
        break;
    case 13:
        model_put(2064, &obj_dm09, 0x0D6CC000);
        break;
    case 14:
        model_file14(data, avail);
        model_put(3344, &obj_dm0a, DM0A_DATA);
        break;
    case 15:
        model_put(2128, &obj_dm0b, 0x0D7A9000);
        break;
    default: /* 3, 7: nothing in the cabinet */
        break;
    }
}

/* ---- the view ---- */

static const ModelFile* set_of(s32 type)
{
    switch (type) {
    case 1:
        return obj_stg;
    case 2:
        return obj_efky;
    case 4:
        return obj_dm00;
    case 5:
        return obj_dm01;
    case 6:
        return obj_dm02;
    case 8:
        return obj_dm04;
    case 9:
        return obj_dm05;
    case 10:
        return obj_dm06;
    case 11:
        return obj_dm07;
    case 12:
        return obj_dm08;
    case 13:
        return obj_dm09;
    case 14:
        return obj_dm0a;
    case 15:
        return obj_dm0b;
    default:
        return nullptr;
    }
}

/* A line of the scene drawn as a strip two pixels wide between its projected ends. */
static void line_disp(const f32* a, const f32* b, u32 colour)
{
    f32 p[3], q[3];
    nlProjectScreen(a, p);
    nlProjectScreen(b, q);
    const f32 dx = q[0] - p[0], dy = q[1] - p[1];
    const f32 len = std::sqrt(dx * dx + dy * dy);
    const f32 nx = len > 0 ? -dy / len : 0.0f, ny = len > 0 ? dx / len : 1.0f;
    const NlStripVertex v[4] = {{p[0] - nx, p[1] - ny, 1.0f, colour},
                                {p[0] + nx, p[1] + ny, 1.0f, colour},
                                {q[0] - nx, q[1] - ny, 1.0f, colour},
                                {q[0] + nx, q[1] + ny, 1.0f, colour}};
    nlDispStripCoordMode(0);
    nlDispStripTrnsl(4, v);
}

/* The x, y and z axes in red, green and blue, and a grid of 10 x 10 cells on the floor. */
void model_axis_disp()
{
    static const f32 o[3] = {0, 0, 0};
    static const f32 ax[3][3] = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    static const u32 col[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    scr_matrix_set();
    nlMakeModelViewProjectMatrix();
    for (s32 i = 0; i < 3; i++) line_disp(o, ax[i], col[i]);
    for (s32 k = -5; k <= 5; k++) {
        const f32 c = (f32)k * 10.0f;
        const f32 x0[3] = {c, 0, -50}, x1[3] = {c, 0, 50};
        const f32 z0[3] = {-50, 0, c}, z1[3] = {50, 0, c};
        line_disp(x0, x1, 0x80FFFFFFu);
        line_disp(z0, z1, 0x80FFFFFFu);
    }
}

static void model_show()
{
    ModelView& v = model_view_w;
    model_axis_disp();
    const ModelFile* set = set_of(v.type);
    void* m = set ? obj_model(set, v.model) : nullptr;
    if (!m) return;
    nlPushMatrix(nullptr);
    nlUnitMatrix();
    nlObjPutUseViewMatrix(m);
    nlPopMatrix(1);
}

static void model_view_move()
{
    ModelView& v = model_view_w;
    if (v.step == 0) {
        model_load(nullptr, 0, v.type);
        v.model = 0;
        v.step = 1;
    }
    const ModelFile* set = set_of(v.type);
    v.model = (s16)sel_ud(v.model, set ? set->model_cnt : 0);
    SysTransSet(model_show);
    if (pad_get() & SW_LEAVE) {
        v.mode = MV_MODE_SELECT;
        v.step = 0;
    }
}

void model_view()
{
    ModelView& v = model_view_w;
    switch (v.mode) {
    case MV_MODE_SELECT:
        model_sel();
        break;
    case MV_MODE_VIEW:
        model_view_move();
        break;
    default:
        v = ModelView{};
        v.mode = MV_MODE_SELECT;
        break;
    }
}
} /* namespace GAME_NS */
