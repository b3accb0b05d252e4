/* The standard move handlers: the entrance, the win and lose poses, the snapback, the throws
   and the local area's set-up, on the records a character fills. */
#include "game/chars/common/chr_std.h"
#include "game/hit.h"
#include "game/pl_gauge.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
/* ---- the entrance ----------------------------------------------------------------- */

void std_appear_init(PlayerWork* p, const ChrStdAppear* a)
{
    // The phase byte moves on first, so the next call runs std_appear_move on the animation chosen
    // here.
    p->routine_no[2]++;
    p->disp_on = 1;
    p->timer2 = static_cast<s16>(nlRand() & 1);
    pl_char_set(p, a->set, static_cast<u32>(p->timer2));
}

void std_appear_move(PlayerWork* p, const ChrStdAppear* a)
{
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    // chr_sig comes first in the test, so the action flag is consumed even when the character has
    // no object.
    if (chr_sig(p) && a->obj) a->obj(p);
}

typedef void AppearFn(PlayerWork* p, const ChrStdAppear* a);
// Runs for a routine byte 2 past the table: the animation keeps stepping, but no object is made
// and routine byte 1 stays as it is.
static void appear_hold(PlayerWork* p, const ChrStdAppear*)
{
    pl_char_move(p);
}
static AppearFn* const appear_jmp[2] = {std_appear_init, std_appear_move};

s32 std_appear(PlayerWork* p, const ChrStdAppear* a)
{
    CHR_PICK(appear_jmp, p->routine_no[2], appear_hold)(p, a);
    return 0;
}

/* ---- the win and lose poses ------------------------------------------------------- */

/* The phase each pose runs (routine byte 2). */
static const u8 pose_phase[3] = {WIN_KO_MOVE, WIN_KO_SHOT, WIN_KO_MOVE_E};

// Writing the phase is what takes the caller out of phase 0 on the next frame: pose 0 leads to
// phase 1, pose 1 to phase 2 and pose 2 to phase 3. std_win_pose0 relies on this too.
void std_win_pose_set(PlayerWork* p, const ChrStdWin* w, u8 pose)
{
    // The pose may come straight from a character's table, so it is bounded before it indexes
    // pose_phase or names an animation.
    if (pose >= 3) {
        chr_index_fault("win pose", pose, 3, false);
        pose = 0;
    }
    p->routine_no[2] = pose_phase[pose];
    if (pose == 1) ef_color_set(p, 5, 0, 1);
    p->anim_no = pose;
    pl_char_set(p, w->set, pose);
}

void std_win_ko_init(PlayerWork* p, const ChrStdWin* w)
{
    // The low two bits pick one of four entries: frame 1003 gives 3, frame 1004 gives 0.
    const u32 n = Sys->frame_cnt & 3;
    u8 pose = vs_sys_work.win_flag ? w->tbl0[n] : w->tbl1[n];
    // Tested after the table read, so it overrides whichever table was used.
    if (pl_be_cnt(p) >= 2) pose = 2;
    std_win_pose_set(p, w, pose);
}

void std_win_ko_move(PlayerWork* p, const ChrStdWin*)
{
    pl_char_move(p);
}

void std_win_ko_shot(PlayerWork* p, const ChrStdWin* w)
{
    p->win_hold = 255; /* the pose holds while it runs */
    if (w->shot) w->shot(p);
    pl_char_move(p);
}

static ChrWinFn* const win_ko_jmp[WIN_KO_PHASES] = {
    std_win_ko_init, /* 0 */
    std_win_ko_move, /* 1 pose 0 */
    std_win_ko_shot, /* 2 pose 1 */
    std_win_ko_move, /* 3 pose 2 */
};

void std_win_time_ko(PlayerWork* p, const ChrStdWin* w)
{
    // A character's own table is bounded by WIN_KO_PHASES as well, so it must hold that many
    // entries.
    ChrWinFn* const* jmp = w->ko ? w->ko : win_ko_jmp;
    chr_pick_data(jmp, WIN_KO_PHASES, p->routine_no[2], std_win_ko_move, "win_ko_jmp")(p, w);
}

void std_lose_time_ko(PlayerWork* p, const ChrStdWin* w)
{
    // The starting frame returns without a step, so the pose's first frame is shown before the
    // animation advances.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, w->set, w->lose_no);
        return;
    }
    pl_char_move(p);
}

void std_win_pose0(PlayerWork* p, const ChrStdWin* w)
{
    if (p->routine_no[2] == 0) {
        std_win_pose_set(p, w, 0);
        return;
    }
    pl_char_move(p);
}

s32 std_win(PlayerWork* p, const ChrStdWin* w)
{
    // Once the pose has ended no handler runs, so none can restart an animation over the stand.
    if (chr_win_end(p)) return 0;
    chr_pick_data(w->kind, w->kinds, p->param, std_win_pose0, "win_jmp")(p, w);
    return 0;
}

/* ---- the snapback ----------------------------------------------------------------- */

void std_snapback_move(PlayerWork* p, const ChrSnap* s)
{
    // The step comes before the flag tests, so they read the frame just reached. At the
    // animation's end the fighter already stands, and that frame's flags are not the snapback's.
    if (chr_play_stand(p)) return;
    if (p->frame.flag & 0x01) {
        // Cleared even when the flash was already given. A flag of 0x03 becomes 0x02 here, and the
        // sound below still plays in the same call.
        p->frame.flag &= static_cast<u8>(~0x01);
        /* Once a snapback: a looping frame must not freeze the fight again. */
        if (p->routine_no[3] == 0) {
            p->routine_no[3] = 1;
            // On 0 the move has already ended, so the sound bit is left unread.
            if (!chr_snap_start(p, s->ofs[0], s->ofs[1])) return;
        }
    }
    if (p->frame.flag & 0x02) {
        p->frame.flag &= static_cast<u8>(~0x02);
        if (s->sig_se) pl_se_req(p, s->sig_se);
    }
}

void std_sp_snapback(PlayerWork* p, const ChrSnap* s)
{
    if (p->routine_no[2] == 0) {
        chr_snapback_init(p, s);
        // Without this reset, a mark left in the byte by an earlier move would suppress the flash.
        p->routine_no[3] = 0;
        return;
    }
    std_snapback_move(p, s);
}

/* ---- throws ----------------------------------------------------------------------- */

PlayerWork* std_catch_ck(PlayerWork* p, const ChrStdThrow* t)
{
    return chr_catch_ck_rows(p, t->ck, t->cks);
}

void std_catch_set_row(PlayerWork* p, PlayerWork* v, const ChrStdCatchSet* s)
{
    scr_excep_set(p, s->cam, s->cam);
    if (s->rule & CS_GAUGE) {
        catch_gauge_add(p);
        p->catch_cnt = 10;
    }
    nage_hit_set(p, s->ofs);
    if (s->rule & CS_BODY_Y) {
        // The first flag wins when both are set; with neither the height stays. A floor_y of 10
        // and a body_y[0] of 25 give 35.
        if (v->char_bit & 0x04)
            v->pos[1] = v->floor_y + s->body_y[0];
        else if (v->char_bit2 & 0x20)
            v->pos[1] = v->floor_y + s->body_y[1];
    }
    // The animation starts before the pair is placed, because the throw position is taken from the
    // thrower's frame.
    pl_char_set(p, s->set, s->no);
    // Both positions are saved after the height change above, so CS_POS restores the victim to the
    // adjusted height. CS_POS1 restores the thrower alone, and it takes precedence when a row sets
    // both bits.
    f32 at[2][3];
    memcpy(at[0], p->pos, sizeof at[0]);
    memcpy(at[1], v->pos, sizeof at[1]);
    if (s->rule & CS_POS1) {
        catch_em_pos_set1(p, v);
        memcpy(p->pos, at[0], sizeof at[0]);
    } else if (s->rule & CS_POS) {
        catch_pos_set(p, v);
        memcpy(p->pos, at[0], sizeof at[0]);
        memcpy(v->pos, at[1], sizeof at[1]);
    }
}

void std_catch_set(PlayerWork* p, PlayerWork* v, const ChrStdThrow* t)
{
    // The upper two bits do not take part: 0x45 selects row 5.
    const u32 k = p->throw_attr & 0x3F;
    if (k < t->sets) {
        std_catch_set_row(p, v, &t->set[k]);
        return;
    }
    chr_index_fault("catch_set_jmp", k, t->sets, false); /* nothing set up */
}

void std_catch_none(PlayerWork* p)
{
    p->throwing = 0;
    pl_stand_ret(p);
}

void std_catch_frame_none(PlayerWork* p, PlayerWork*)
{
    std_catch_none(p);
}

s32 std_catch(PlayerWork* p, const ChrStdThrow* t)
{
    // Set before the pick, so that std_catch_none, run for a kind past the table, can clear it
    // again in the same call.
    p->throwing = 1;
    chr_pick_data(t->catch_jmp, t->catches, p->throw_attr & 0x3F, std_catch_none, "catch_jmp")(p);
    return 0;
}

void std_hold_nml(PlayerWork* p, PlayerWork* v)
{
    if (p->routine_no[2] > 1) catch_em_pos_set0(p, v);
}

void std_hold_none(PlayerWork*, PlayerWork*) {}

void std_hold(PlayerWork* p, PlayerWork* v, const ChrStdThrow* t)
{
    chr_pick_data(t->hold_jmp, t->holds, v->throw_attr & 0x3F, std_hold_none, "hold_jmp")(p, v);
}

/* ---- the local area --------------------------------------------------------------- */

void std_tlocal_clr(PlayerWork* p, const u8* keep, u32 n)
{
    // The whole area is copied before the clear, since the kept bytes lie inside it. An offset
    // outside the area is skipped, a repeated one is harmless, and n of 0 clears everything
    // without reading keep.
    u8 kept[sizeof p->tlocal];
    memcpy(kept, p->tlocal, sizeof kept);
    memset(p->tlocal, 0, sizeof p->tlocal);
    for (u32 i = 0; i < n; i++)
        if (keep[i] < sizeof p->tlocal) p->tlocal[keep[i]] = kept[keep[i]];
}
} /* namespace GAME_NS */
