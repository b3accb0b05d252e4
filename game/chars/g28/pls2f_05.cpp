/* Character 0x2F's freeze shatter: a hidden parent that, while the fighter an ice shard struck
   stays frozen, lays a piece on its body each frame for 18 frames; each piece sits on the
   frozen body until it thaws, then breaks off and ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2f {
/* The pieces' multipliers, used from the last entry down. */
static const s8 pls2f_05_sx_tbl[18] = {5,  3,  1, -1, -3, -5, 4,  2,  0,
                                       -2, -4, 6, 4,  2,  0,  -2, -4, -6};
static const s8 pls2f_05_sy_tbl[18] = {3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0};
enum { DM_FROZEN = 9, PARENT = 1, PIECE = 2 };

/* The shatter's own words after the kit's: the frozen fighter, a piece's offset (design
   units) and the player's attack number. */
struct ShatterWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 frozen; /* its pl_work index */
    /*0x5*/ u8 atck_no;
    /*0x6*/ s16 x, y;
    /*0xA*/ u8 pad[2];
};
static_assert(sizeof(ShatterWords) == 12);

static Work* shatter_set(Work* owner, u8 frozen, u8 atck_no, u8 mode)
{
    Work* wk = chr_obj_set(owner, nullptr, 3, 1, pls2f_05_main, OBJ_EF_SHATTER, mode);
    if (!wk) return nullptr;
    ShatterWords* s = chr_lw<ShatterWords>(wk);
    s->frozen = frozen;
    s->atck_no = atck_no;
    wk->param2 = static_cast<u8>(mode - 1);
    return wk;
}
Work* pls2f_05_set(PlayerWork* p, PlayerWork* frozen, u8 mode)
{
    return shatter_set(p, static_cast<u8>(frozen - pl_work), p->atck_no, mode);
}

static PlayerWork* frozen_of(Work* wk)
{
    return &pl_work[chr_lw<ShatterWords>(wk)->frozen % PL_MAX];
}
static bool frozen(const PlayerWork* v)
{
    return v->routine_no[1] == 3 && v->dm_kind == DM_FROZEN;
}

static void pls2f_05_move2(Work* wk);
static void pls2f_05_init2(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    if (wk->param == PARENT) {
        wk->disp_on = 0;
        wk->timer2 = 17;
    } else {
        ef_char_set(wk, PL2F_SET_EF, static_cast<u32>(PL2F_EF_MARK + (Rnd() & 3)));
    }
    pls2f_05_move2(wk);
}
static void parent_move(Work* wk)
{
    PlayerWork* v = frozen_of(wk);
    if (!frozen(v) || wk->timer2 < 0) {
        chr_obj_end(wk);
        return;
    }
    const ShatterWords* s = chr_lw<ShatterWords>(wk);
    const s32 i = wk->timer2;
    if (Work* pc = shatter_set(wk->owner, s->frozen, s->atck_no, PIECE)) {
        ShatterWords* ps = chr_lw<ShatterWords>(pc);
        ps->x = static_cast<s16>(((v->box_front + v->box_back) >> 4) * pls2f_05_sx_tbl[i] +
                                 (Rnd() & 2) - 1);
        ps->y = static_cast<s16>((v->box_top / 32) * pls2f_05_sy_tbl[i] + (Rnd() & 2) - 1);
    }
    wk->timer2--;
}
static void piece_move(Work* wk)
{
    const PlayerWork* v = frozen_of(wk);
    const ShatterWords* s = chr_lw<ShatterWords>(wk);
    if (wk->routine_no[1] == 0 && frozen(v) && v->elem_now < 2) {
        const f32 x = s->x * (5.0f / 3.0f);
        wk->pos[0] = v->pos[0] + (v->facing == 1 ? -x : x);
        wk->pos[1] = v->pos[1] + s->y * (15.0f / 7.0f);
        wk->pos[2] = v->pos[2];
        wk->prio_bucket = v->prio_bucket;
        ef_char_move(wk);
        return;
    }
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL2F_SET_EF, static_cast<u32>(wk->anim_no + 4));
    }
    if ((ef_char_move(wk) & 0x80) || (ef_char_move(wk) & 0x80)) chr_obj_end(wk);
}
static void pls2f_05_move2(Work* wk)
{
    if (wk->param == PARENT)
        parent_move(wk);
    else
        piece_move(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_05_jmp[] = {pls2f_05_init2, pls2f_05_move2, chr_obj_end, chr_obj_free};

void pls2f_05_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_05_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
