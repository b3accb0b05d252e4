/* Character 0x0C's web scraps: eight pieces in two columns that fall off an opened cocoon,
   each where its row and column put it on the cocoon, playing once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/web.h"
#include "game/work.h"

namespace GAME_NS {
namespace pl0c {
enum { SCRAPS = 8 };

static void pls0c_00_move(Work* wk);
static void (*const pls0c_00_jmp[])(Work*) = {
    chr_obj_end,   /* 0: the look and place are the creator's, taken when made */
    pls0c_00_move, /* 1 */
    chr_obj_end,   /* 2 */
};

s32 pls0c_00_set(Work* creator, s32 kind)
{
    const u32 k = kind == 1 ? 1 : 0;
    s32 made = 0;
    for (u32 i = 0; i < SCRAPS; i++) {
        Work* wk = chr_obj_set(creator->owner, creator, 3, 1, pls0c_00_main, OBJ_PLS0C_00,
                               static_cast<u8>(k));
        if (!wk) break;
        wk->param2 = static_cast<u8>(i << 7 | i >> 1);
        chr_obj_init_from(wk, creator);
        wk->sort_key = static_cast<s8>(creator->sort_key - 4);
        const s16* row = web_scrap_ofs[k][i >> 1];
        const bool col1 = i & 1;
        wk->pos[0] = creator->pos[0] + row[col1 ? 2 : 0] * 1.6666666f;
        wk->pos[1] = creator->pos[1] + row[col1 ? 3 : 1] * 2.142857f;
        wk->pos[2] = creator->pos[2];
        pl_char_set(wk, 23, (col1 ? 12 : 8) + k * 2);
        made++;
    }
    return made;
}

void pls0c_00_main(Work* wk)
{
    CHR_PICK(pls0c_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls0c_00_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl0c */
} /* namespace GAME_NS */
