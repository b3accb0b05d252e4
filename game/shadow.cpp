/* The drop shadow that follows every fighter and many effects. */
#include "game/shadow.h"

#include "game/tex_load.h"

namespace GAME_NS {
enum {
    SHADOW_KINDS = 0x3B, /* one row per character */
    SHADOW_MODEL = 11,   /* of the common effect models */
    SHADOW_HIDE = 255,   /* a frame's shadow byte that shows no shadow */
};

/* Horizontal offsets in design units, by the low 5 bits of the followed object's shadow
   byte. Every character has the neutral row (no offset) until its own is filled in. */
static const s16 shadow_ofs_tbl[SHADOW_KINDS][32] = {};

/* Width and depth, by the shadow byte >> 5. */
struct ShadowSize {
    f32 wd[8][2];
};
/* The shadow model at its own size. */
static constexpr ShadowSize SHADOW_NEUTRAL = {{
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, 1.0f},
}};
/* Every character has the neutral row until its own is filled in. */
static constexpr ShadowSize shadow_size_tbl[SHADOW_KINDS] = {
    SHADOW_NEUTRAL, /* 0x00 */
    SHADOW_NEUTRAL, /* 0x01 */
    SHADOW_NEUTRAL, /* 0x02 */
    SHADOW_NEUTRAL, /* 0x03 */
    SHADOW_NEUTRAL, /* 0x04 */
    SHADOW_NEUTRAL, /* 0x05 */
    SHADOW_NEUTRAL, /* 0x06 */
    SHADOW_NEUTRAL, /* 0x07 */
    SHADOW_NEUTRAL, /* 0x08 */
    SHADOW_NEUTRAL, /* 0x09 */
    SHADOW_NEUTRAL, /* 0x0A */
    SHADOW_NEUTRAL, /* 0x0B */
    SHADOW_NEUTRAL, /* 0x0C */
    SHADOW_NEUTRAL, /* 0x0D */
    SHADOW_NEUTRAL, /* 0x0E */
    SHADOW_NEUTRAL, /* 0x0F */
    SHADOW_NEUTRAL, /* 0x10 */
    SHADOW_NEUTRAL, /* 0x11 */
    SHADOW_NEUTRAL, /* 0x12 */
    SHADOW_NEUTRAL, /* 0x13 */
    SHADOW_NEUTRAL, /* 0x14 */
    SHADOW_NEUTRAL, /* 0x15 */
    SHADOW_NEUTRAL, /* 0x16 */
    SHADOW_NEUTRAL, /* 0x17 */
    SHADOW_NEUTRAL, /* 0x18 */
    SHADOW_NEUTRAL, /* 0x19 */
    SHADOW_NEUTRAL, /* 0x1A */
    SHADOW_NEUTRAL, /* 0x1B */
    SHADOW_NEUTRAL, /* 0x1C */
    SHADOW_NEUTRAL, /* 0x1D */
    SHADOW_NEUTRAL, /* 0x1E */
    SHADOW_NEUTRAL, /* 0x1F */
    SHADOW_NEUTRAL, /* 0x20 */
    SHADOW_NEUTRAL, /* 0x21 */
    SHADOW_NEUTRAL, /* 0x22 */
    SHADOW_NEUTRAL, /* 0x23 */
    SHADOW_NEUTRAL, /* 0x24 */
    SHADOW_NEUTRAL, /* 0x25 */
    SHADOW_NEUTRAL, /* 0x26 */
    SHADOW_NEUTRAL, /* 0x27 */
    SHADOW_NEUTRAL, /* 0x28 */
    SHADOW_NEUTRAL, /* 0x29 */
    SHADOW_NEUTRAL, /* 0x2A */
    SHADOW_NEUTRAL, /* 0x2B */
    SHADOW_NEUTRAL, /* 0x2C */
    SHADOW_NEUTRAL, /* 0x2D */
    SHADOW_NEUTRAL, /* 0x2E */
    SHADOW_NEUTRAL, /* 0x2F */
    SHADOW_NEUTRAL, /* 0x30 */
    SHADOW_NEUTRAL, /* 0x31 */
    SHADOW_NEUTRAL, /* 0x32 */
    SHADOW_NEUTRAL, /* 0x33 */
    SHADOW_NEUTRAL, /* 0x34 */
    SHADOW_NEUTRAL, /* 0x35 */
    SHADOW_NEUTRAL, /* 0x36 */
    SHADOW_NEUTRAL, /* 0x37 */
    SHADOW_NEUTRAL, /* 0x38 */
    SHADOW_NEUTRAL, /* 0x39 */
    SHADOW_NEUTRAL, /* 0x3A */
};

Work* pl_shadow_set(Work* wk)
{
    Work* sh = work_get(wk, 6, 1);
    if (!sh) return nullptr;
    sh->owner = wk;
    sh->model = obj_model(obj_efky, SHADOW_MODEL);
    sh->disp_flags = DF_TRANS | DF_SCALE | DF_TRNSL | DF_FACE_Y | DF_SCR_FADE;
    sh->scale[1] = 1.0f;
    sh->parent_matrix = nullptr;
    sh->routine = shadow_main;
    return sh;
}

void shadow_main(Work* sh)
{
    const Work* f = sh->owner;
    if (!f || f->routine_no[0] > 1) {
        work_free(sh);
        return;
    }
    const u8 b = f->frame.shadow;
    if (!f->be_flag || b == SHADOW_HIDE) {
        sh->disp_on = 0;
        return;
    }
    const int kind = f->kind < SHADOW_KINDS ? f->kind : 0;
    s32 ofs = shadow_ofs_tbl[kind][b & 31];
    if (f->facing) ofs = -ofs;
    const f32* size = shadow_size_tbl[kind].wd[b >> 5];
    sh->disp_on = 1;
    sh->pos[0] = f->pos[0] + (f32)ofs * 5.0f / 3.0f;
    sh->pos[1] = f->pos[2] + 1.0f;
    sh->pos[2] = 0.0f;
    sh->scale[0] = 1.2f * size[0];
    sh->scale[2] = 1.2f * size[1];
    sh->trnsl = 0.5f;
}
} /* namespace GAME_NS */
