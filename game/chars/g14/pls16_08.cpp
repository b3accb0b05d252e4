/* Character 0x16's win emblem: it flies from the fighter's hand toward the camera's centre,
   spinning and growing, for 16 frames, then stands large with a voice and a shake of the
   screen; it has no end of its own. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_08_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_08_main, OBJ_PLS16_08, 0);
}

static void pls16_08_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 26.666666f);
    wk->pos[1] = wk->owner->pos[1] + 171.42856f;
    wk->scale[0] = 0.05f;
    wk->scale[1] = 0.1f;
    wk->spd[0] = (scr_work.eye[0] - wk->pos[0]) * 0.0625f; /* the centre in 16 frames */
    wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
    wk->timer = 0;
    wk->rot[2] = 0;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_EMBLEM);
}
static void pls16_08_fly(Work* wk)
{
    chr_motion_x(wk);
    wk->rot[2] += 192;
    wk->scale[0] += 0.032f;
    const f32 t = wk->timer * 0.16f;
    wk->scale[1] += t * t;
    if (++wk->timer <= 16) return;
    wk->routine_no[1]++;
    wk->scale[0] = wk->scale[1] = 1.5f;
    wk->rot[2] = 0;
    wk->pos[0] = scr_work.eye[0] + (wk->facing ? 600.0f : -600.0f);
    wk->pos[1] = scr_work.bottom + 360.0f;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_EMBLEM_STAY);
    pl_voice_req(wk, 45);
    scr_quake_set(3);
}
static void pls16_08_stay(Work* wk)
{
    ef_char_move(wk);
}
static WorkFn* const pls16_08_move_jmp[] = {pls16_08_fly, pls16_08_stay};
static void pls16_08_move(Work* wk)
{
    CHR_PICK(pls16_08_move_jmp, wk->routine_no[1], pls16_08_stay)(wk);
}
static WorkFn* const pls16_08_jmp[] = {
    pls16_08_init, /* 0 */
    pls16_08_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_08_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_08_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
