/* Character 0x3A's fireball: held at the fighter's hand at the size of its charge level,
   hitting again every 9 frames, until the fighter's move lets it go or it is struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl3a.h"
#include "game/hit.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl3a {
/* The scale by level 0-5. */
static const f32 shl3a_00_scale_tbl[6] = {0.121f, 0.246f, 0.372f, 0.491f, 0.741f, 1.0f};
/* The place at the hand by strength (x behind the facing side). */
static const f32 shl3a_00_pos_tbl[2][2] = {{-30.0f, 45.0f}, {-26.666666f, 57.857143f}};

/* Its words: the strength, the level, the active flag and the re-hit timer. */
struct FireWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 strength, level, active;
    /*0x7*/ s8 rehit;
};
static_assert(sizeof(FireWords) == 8);

Work* shl3a_00_set(PlayerWork* p, s32 strength, s32 level)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl3a_00_main, OBJ_FIRE, 0);
    if (!wk) return nullptr;
    FireWords* f = chr_lw<FireWords>(wk);
    f->strength = static_cast<u8>(strength);
    f->level = static_cast<u8>(level);
    return wk;
}

static void shl3a_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    FireWords* f = chr_lw<FireWords>(wk);
    Work* o = wk->owner;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const HitWork* h = hit_w(wk);
    const Work* hit = h ? h->hit_wk.get() : nullptr;
    const PlayerWork* op = chr_fighter(o);
    if (f->active && ((op && op->routine_no[1] != 0) || wk->struck || (wk->hit_flag & 0x11) ||
                      (wk->hit_flag && hit && hit->list_no != 0) || o->frame.flag)) {
        f->active = 0;
        o->frame.flag = 0;
        wk->struck = wk->hit_flag = 0;
        wk->timer = 0;
        pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FIRE_END + (f->strength ? 1u : 0u));
    }
    const u8 moved = pl_char_move(wk);
    if (ended(moved) && !f->active) {
        chr_obj_end(wk);
        return;
    }
    const f32(&at)[2] = shl3a_00_pos_tbl[f->strength ? 1 : 0];
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0] + (wk->facing ? -at[0] : at[0]);
    wk->pos[1] = o->pos[1] + at[1];
    wk->pos[2] = o->pos[2];
    if (f->active && --f->rehit < 0) {
        f->rehit = 8;
        chr_arm(wk, static_cast<u8>(PL3A_ATCK_FIREBALL + (f->strength ? 1 : 0)));
    }
    hit_work_set(wk);
}
static void shl3a_00_init(Work* wk)
{
    FireWords* f = chr_lw<FireWords>(wk);
    chr_obj_init(wk);
    f->active = 1;
    wk->sort_key = -1;
    /* A level past the table keeps the largest size. */
    const f32* s = CHR_ROW_OR_NONE(shl3a_00_scale_tbl, f->level);
    wk->scale[0] = wk->scale[1] = s ? *s : shl3a_00_scale_tbl[5];
    f->rehit = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const u8 lv = f->strength ? 1 : 0;
    chr_arm(wk, static_cast<u8>(PL3A_ATCK_FIREBALL + lv));
    pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_FIRE + lv);
    shl3a_00_move(wk);
}
static WorkFn* const shl3a_00_jmp[] = {shl3a_00_init, shl3a_00_move};

void shl3a_00_main(Work* wk)
{
    CHR_PICK(shl3a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
