/* The kit's throws: the checks by posture, the set-up, the throw's frames, the hold and the
   release of the victim. */
#include "game/chars/common/chr_throw.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/hit.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/pl_gauge.h"
#include "game/scr.h"

namespace GAME_NS {
// Runs a throw from grab to release. The check reads lever, button and posture and leaves the
// direction in dir and the kind in throw_attr; the set-up and the frame handler both look the kind
// up again from throw_attr, so it must stay unchanged while the throw runs. The frame handler
// finds the victim through catch_partner and lets it go on the action flag. The remaining
// functions are the single steps for throws a character writes itself.
PlayerWork* chr_victim(const Work* w)
{
    return chr_fighter(w->catch_partner);
}

PlayerWork* chr_catch_ck(PlayerWork* p, const ChrThrowTbl* t)
{
    return chr_catch_ck_rows(p, t->ck, t->cks);
}

PlayerWork* chr_catch_ck_rows(PlayerWork* p, const ChrThrowCk* ck, u32 n)
{
    // Bits 10 and 11 of the lever word become bits 0 and 1: 0x0800 gives 2, forward. dir is
    // overwritten even when the check then fails.
    p->dir = (u8)((p->atck_lever >> 10) & 3); /* 1 back, 2 forward */
    if (!p->dir || !p->heavy_sw) return nullptr;
    const u8 posture = p->posture == 3 ? 0 : p->posture;
    const u8 kick = p->atck_kick ? 1 : 0;
    for (u32 i = 0; i < n; i++) {
        const ChrThrowCk& c = ck[i];
        if (c.posture != posture || c.kick != kick) continue;
        // A matching row that is too low ends the check; later rows are not tried. A min_y of 0 or
        // less sets no height limit.
        if (c.min_y > 0.0f && !(p->pos[1] > c.min_y)) return nullptr;
        PlayerWork* v = pl_catch_ck(p);
        if (!v) return nullptr;
        p->throw_attr = c.kind;
        return v;
    }
    return nullptr;
}

static const ChrThrow* throw_kind(PlayerWork* p, const ChrThrowTbl* t)
{
    // The top two bits are flags, not part of the index: 195 (0xC3) picks row 3.
    const u32 k = p->throw_attr & 0x3F;
    if (k < t->kinds) return &t->kind[k];
    chr_index_fault("throw kind", k, t->kinds, false);
    return nullptr;
}

s32 chr_back_turn(PlayerWork* p)
{
    if (!(p->dir & 1)) return 0;
    chr_turn(p, TURN_SHOWN);
    return 1;
}

/* The set-up that faces the pair: the victim turned toward the thrower, both turned round
   for a back lever. */
static void catch_set_face(PlayerWork* p, PlayerWork* v, const ChrThrow* k)
{
    if (v) {
        v->facing = static_cast<s16>(p->facing ^ 1);
        v->face = static_cast<u8>(v->facing);
    }
    // The thrower's turn comes first in the test so that it happens even without a victim.
    if (chr_back_turn(p) && v) chr_turn(v, TURN_SHOWN);
    nage_hit_set(p, k->hit_ofs);
    p->catch_cnt = 10;
}

void chr_catch_set(PlayerWork* p, PlayerWork* v, const ChrThrowTbl* t)
{
    const ChrThrow* k = throw_kind(p, t);
    if (!k) return; /* no throw: chr_catch lets go */
    if (t->set & THR_SET_FACE) {
        catch_gauge_add(p);
        catch_set_face(p, v, k);
    } else {
        p->face ^= 1;
        // With dir 1 the two flips cancel and face is unchanged; with dir 2 only the first
        // applies.
        if (!(p->dir & 2)) p->face ^= 1; /* only a forward throw stays turned round */
        p->facing = p->face;
        scr_excep_set(p, 5, 5);
        nage_hit_set(p, t->hit_ofs);
        p->catch_cnt = 10;
        catch_gauge_add(p);
    }
    pl_char_set(p, k->set, k->no);
    if (k->flags & THR_AIR) {
        p->spd[0] = p->acc[0] = 0.0f;
        p->spd[1] *= 0.5f;
        p->acc[1] = PL_GRAVITY;
    }
}

void chr_hit_by(PlayerWork* v, PlayerWork* p)
{
    if (HitWork* h = hit_w(v)) h->dm_wk = p;
    v->at_pl = p;
}

void chr_let_go(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck)
{
    chr_throw_mark(p, v, reaction, atck);
    v->posture = 2;
}

void chr_catch_release_bare(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction, u8 posture)
{
    v->throw_kind = reaction;
    v->posture = posture;
    v->atck_no = atck;
    v->face = p->face;
}

void chr_catch_release(PlayerWork* p, PlayerWork* v, u8 atck, u8 reaction, u8 posture)
{
    chr_hit_by(v, p);
    chr_catch_release_bare(p, v, atck, reaction, posture);
    scr_excep_clr();
}

s32 chr_catch(PlayerWork* p, const ChrThrowTbl* t)
{
    const ChrThrow* k = throw_kind(p, t);
    PlayerWork* v = chr_victim(p);
    // Tested on every frame, so a bad kind or a lost partner ends the throw in a stand.
    if (!k || !v) {
        p->throwing = 0;
        pl_stand_ret(p);
        return 0;
    }
    p->throwing = 1;
    if (k->flags & THR_AIR) {
        chr_motion(p);
        // Keeps an air throw's thrower at least air_keep above the floor while it falls.
        if (p->pos[1] < p->floor_y + t->air_keep) p->pos[1] = p->floor_y + t->air_keep;
    }
    if (chr_sig(p)) {
        chr_catch_release(p, v, k->atck);
        if (k->flags & THR_TURN) {
            chr_turn(p);
        }
    }
    if (pl_char_move(p) & 0x80) {
        if (k->flags & THR_FACE) pl_dir_set(p);
        pl_stand_ret(p);
    }
    return 0;
}

void chr_hold(PlayerWork* p, PlayerWork* v)
{
    catch_pos_set(p, v);
}

void chr_throw_mark(PlayerWork* p, PlayerWork* v, u8 reaction, u8 atck, u8 rule)
{
    // Rule 0 writes all three; 0x05 writes the attack record alone.
    if (!(rule & THROW_MARK_LINK_KEPT)) chr_hit_by(v, p);
    if (!(rule & THROW_MARK_KIND_KEPT)) v->throw_kind = reaction;
    if (!(rule & THROW_MARK_ATCK_KEPT)) v->atck_no = atck;
}

void chr_catch_blow(PlayerWork* p, PlayerWork* v, u8 atck, u8 rule)
{
    if (!(rule & CATCH_BLOW_LINK_KEPT)) chr_hit_by(v, p);
    if (rule & CATCH_BLOW_BOTH) p->atck_no = atck;
    v->atck_no = atck;
    // Only the thrower is passed, so the attack numbers must be written before this call.
    catch_damage(p);
}
} /* namespace GAME_NS */
