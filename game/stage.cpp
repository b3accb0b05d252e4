/* The stage of a fight: its state, light and background. The stage's own objects do not
   exist yet. */
#include "game/effect.h"
#include "game/fade.h"
#include "game/system.h"

namespace GAME_NS {
GAME_VAR StageWork stage_work;

enum { STAGE_MAX = 17 };

static const f32 _stage_light_tbl[2][3] = {
    {1.0f, 1.0f, 0.0f}, /* stages 0x00 and 0x09 */
    {1.0f, 1.0f, 1.0f}, /* the others */
};
/* The background colour of each stage (the first word of its row). */
static const u32 _stage_back_tbl[STAGE_MAX] = {
    0x7F7F7F, 0x6061E3, 0, 0, 0x7F7F7F, 0, 0x7F7F7F, 0x7F7F7F, 0,
    0,        0x6061E3, 0, 0, 0x7F7F7F, 0, 0x7F7F7F, 0x7F7F7F,
};

static void stage_back_set()
{
    back_color_set(_stage_back_tbl[stage_no % STAGE_MAX]);
}

void stage_set()
{
    stage_work.w0 = 0;
    stage_work.form = 0;
    stage_work.w2 = 1.0f;
    nlObjPutSetLightDirectionV(_stage_light_tbl[stage_no == 0 || stage_no == 9 ? 0 : 1]);
    nlObjPutSetGlobalAmbience(1.0f);
    stage_back_set();
}

void stage_frame()
{
    stage_back_set();
}
} /* namespace GAME_NS */
