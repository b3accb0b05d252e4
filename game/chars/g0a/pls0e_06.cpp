/* Character 0x0E's thrown web (kind 0: the web throw's web, flying off and lying where it
   lands until its animation ends) and the sparks of the taunt (1) and of the tag-in landing
   (2), shown at the fighter's flag and gone at its second. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0e {
// Drives a flying web and short sparks through one main, which goes on only while chr_obj_owner
// accepts the fighter, then picks a step by kind and routine byte 0. The web takes its place from
// the fighter once and then moves on its own speeds. The sparks copy the fighter's position each
// frame and wait on its frame flags, one of which they also clear.
enum { KIND_THROWN = 0, KIND_TAUNT = 1, KIND_LAND = 2 };

static void thrown_init(Work* wk);
static void thrown_move(Work* wk);
static void spark_init(Work* wk);
static void spark_move(Work* wk);
static void (*const thrown_jmp[])(Work*) = {thrown_init, thrown_move, chr_obj_end};
static void (*const spark_jmp[])(Work*) = {spark_init, spark_move, chr_obj_end};

Work* pls0e_06_set(PlayerWork* p, s32 kind)
{
    const u8 k = kind == KIND_TAUNT || kind == KIND_LAND ? static_cast<u8>(kind) : u8{KIND_THROWN};
    return chr_obj_set(p, nullptr, 3, 1, pls0e_06_main, OBJ_PLS0E_06, k);
}

void pls0e_06_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    if (wk->param == KIND_THROWN)
        CHR_PICK(thrown_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(spark_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void thrown_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    const f32 m = o->face ? -1.0f : 1.0f;
    wk->prio_bucket = o->prio_bucket;
    wk->spd[0] = 20.0f * m;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 0.0f;
    wk->acc[1] = -0.8035714f;
    // With the fighter on the floor, the drop of 214 units lasts about 23 frames, which carries
    // the web some 460 units further at 20 a frame.
    wk->pos[0] = o->pos[0] + 193.33333f * m;
    wk->pos[1] = o->pos[1] + 214.2857f;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL0E_SET_OBJ, PL0E_OB_THROWN);
}

static void thrown_move(Work* wk)
{
    if (chr_slow_hold()) return;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    const PlayerWork* o = chr_owner(wk);
    // Tested again after the landing too, so the web can't sink below the fighter's floor while
    // its animation plays out.
    if (wk->pos[1] >= o->floor_y) return;
    wk->pos[1] = o->floor_y;
    chr_speeds_clr(wk);
}

static void spark_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = 0;
    spark_move(wk);
}

static void spark_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // Either pose keeps either kind alive; the kind matters only for the picture.
    const bool pose = o->anim_set == PL0E_SET_CMD &&
                      (o->anim_no == PL0E_CMD_T_KICK_LAND || o->anim_no == PL0E_CMD_TAUNT);
    if (o->routine_no[1] != 0 || !pose) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -8;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    if (o->frame.flag & 1) {
        // Taken off the fighter so that the spark starts once; left set, it would pick a new
        // random picture on the next frame.
        o->frame.flag &= static_cast<u8>(~1u);
        wk->disp_on = 1;
        const u32 base = wk->param == KIND_TAUNT ? PL0E_OB_SPARK_TAUNT : PL0E_OB_SPARK_LAND;
        // Four pictures a kind: face 1 with an odd roll gives base + 3.
        pl_char_set(wk, PL0E_SET_OBJ, base + (o->face & 1) + 2 * (Rnd() & 1));
    }
    if (o->frame.flag & 2) chr_obj_end(wk);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
