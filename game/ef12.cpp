/* The hit counter and the fight banners: one object per side on list 12, beside that side's
   gauge, showing the running hit count of a combo, the rating of a finished combo with its
   bonus, and single-word banners for the round's events. One model per letter or digit of
   the round-message model file. */
#include "game/hud.h"

#include "game/flow.h"
#include "game/pl_act.h"
#include "game/pl_combo.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_mes.h"
#include "game/vs_sys.h"
#include "graphics/nl_fog.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
namespace {
enum {
    // A glyph whose source has this bit draws its model number as it stands; without it, the low
    // seven bits name a place in the digit buffer, and that place's value is added to the model
    // number.
    GLYPH_FIXED = 0x80,
    // Models 0-9 are the digits and the letters follow directly, so a place holding 10 to 15 comes
    // out as A to F.
    GLYPH_LETTER = 10,   /* + letter, A = 0 */
    GLYPH_POINTS = 36,   /* 36-38 */
    LETTER_ADV_X10 = 25, /* a letter's advance, tenths */
    // From this frame on a banner may be cut short by another event; before it, nothing replaces
    // it.
    MSG_MIN = 30,
    MSG_END = 90,
    FIRST_FRAMES = 120,
    RUN_OUT = 30,
    DANGER_VITAL = 32,
    AIR_LAUNCHED = 0x80, /* in the air bits: the fighter's launcher bit seen during the count */
};

/* The banners' glyph lists: letter n is glyph 10 + n; the letters share the banner's width
   evenly, a space only widening the next advance. */
#define L(c) static_cast<u8>(GLYPH_LETTER + (c) - 'A')
// The trailing entry with a negative colour ends a list; the drawing loop has no other stop, so a
// list without it would run on.
static const Ef12Chr ef12_b0[] = {
    {3, GLYPH_FIXED, 0, L('F'), 0.0f},    {3, GLYPH_FIXED, 0, L('I'), 3.0833f},
    {3, GLYPH_FIXED, 0, L('R'), 3.0833f}, {3, GLYPH_FIXED, 0, L('S'), 3.0833f},
    {3, GLYPH_FIXED, 0, L('T'), 3.0833f}, {3, GLYPH_FIXED, 0, L('A'), 6.1667f},
    {3, GLYPH_FIXED, 0, L('T'), 3.0833f}, {3, GLYPH_FIXED, 0, L('T'), 3.0833f},
    {3, GLYPH_FIXED, 0, L('A'), 3.0833f}, {3, GLYPH_FIXED, 0, L('C'), 3.0833f},
    {3, GLYPH_FIXED, 0, L('K'), 3.0833f}, {-1, 0, 0, 0, 0.0f},
}; /* FIRST ATTACK */
static const Ef12Chr ef12_b1[] = {
    {3, GLYPH_FIXED, 0, L('T'), 0.0f},    {3, GLYPH_FIXED, 0, L('E'), 3.0625f},
    {3, GLYPH_FIXED, 0, L('C'), 3.0625f}, {3, GLYPH_FIXED, 0, L('H'), 3.0625f},
    {3, GLYPH_FIXED, 0, L('H'), 6.125f},  {3, GLYPH_FIXED, 0, L('I'), 3.0625f},
    {3, GLYPH_FIXED, 0, L('T'), 3.0625f}, {-1, 0, 0, 0, 0.0f},
}; /* TECH HIT */
static const Ef12Chr ef12_b2[] = {
    {3, GLYPH_FIXED, 0, L('C'), 0.0f},    {3, GLYPH_FIXED, 0, L('O'), 3.3571f},
    {3, GLYPH_FIXED, 0, L('U'), 3.3571f}, {3, GLYPH_FIXED, 0, L('N'), 3.3571f},
    {3, GLYPH_FIXED, 0, L('T'), 3.3571f}, {3, GLYPH_FIXED, 0, L('E'), 3.3571f},
    {3, GLYPH_FIXED, 0, L('R'), 3.3571f}, {-1, 0, 0, 0, 0.0f},
}; /* COUNTER */
// The terminator alone: the row pointer is not null, yet glyph_rows_disp skips the row on its
// first entry.
static const Ef12Chr ef12_b3[] = {
    {-1, 0, 0, 0, 0.0f},
}; /* (empty) */
static const Ef12Chr ef12_b4[] = {
    {1, GLYPH_FIXED, 0, L('G'), 0.0f},
    {1, GLYPH_FIXED, 0, L('O'), 3.5f},
    {1, GLYPH_FIXED, 0, L('O'), 3.5f},
    {1, GLYPH_FIXED, 0, L('D'), 3.5f},
    {-1, 0, 0, 0, 0.0f},
}; /* GOOD */
static const Ef12Chr ef12_b5[] = {
    {1, GLYPH_FIXED, 0, L('G'), 0.0f}, {1, GLYPH_FIXED, 0, L('R'), 3.2f},
    {1, GLYPH_FIXED, 0, L('E'), 3.2f}, {1, GLYPH_FIXED, 0, L('A'), 3.2f},
    {1, GLYPH_FIXED, 0, L('T'), 3.2f}, {-1, 0, 0, 0, 0.0f},
}; /* GREAT */
static const Ef12Chr ef12_b6[] = {
    {1, GLYPH_FIXED, 0, L('V'), 0.0f},
    {1, GLYPH_FIXED, 0, L('E'), 3.1667f},
    {1, GLYPH_FIXED, 0, L('R'), 3.1667f},
    {1, GLYPH_FIXED, 0, L('Y'), 3.1667f},
    {1, GLYPH_FIXED, 0, L('G'), 6.3333f},
    {1, GLYPH_FIXED, 0, L('O'), 3.1667f},
    {1, GLYPH_FIXED, 0, L('O'), 3.1667f},
    {1, GLYPH_FIXED, 0, L('D'), 3.1667f},
    {-1, 0, 0, 0, 0.0f},
}; /* VERY GOOD */
static const Ef12Chr ef12_b7[] = {
    {1, GLYPH_FIXED, 0, L('W'), 0.0f}, {1, GLYPH_FIXED, 0, L('O'), 3.5f},
    {1, GLYPH_FIXED, 0, L('N'), 3.5f}, {1, GLYPH_FIXED, 0, L('D'), 3.5f},
    {1, GLYPH_FIXED, 0, L('E'), 3.5f}, {1, GLYPH_FIXED, 0, L('R'), 3.5f},
    {1, GLYPH_FIXED, 0, L('F'), 3.5f}, {1, GLYPH_FIXED, 0, L('U'), 3.5f},
    {1, GLYPH_FIXED, 0, L('L'), 3.5f}, {-1, 0, 0, 0, 0.0f},
}; /* WONDERFUL */
static const Ef12Chr ef12_b8[] = {
    {1, GLYPH_FIXED, 0, L('F'), 0.0f},    {1, GLYPH_FIXED, 0, L('A'), 3.0556f},
    {1, GLYPH_FIXED, 0, L('N'), 3.0556f}, {1, GLYPH_FIXED, 0, L('T'), 3.0556f},
    {1, GLYPH_FIXED, 0, L('A'), 3.0556f}, {1, GLYPH_FIXED, 0, L('S'), 3.0556f},
    {1, GLYPH_FIXED, 0, L('T'), 3.0556f}, {1, GLYPH_FIXED, 0, L('I'), 3.0556f},
    {1, GLYPH_FIXED, 0, L('C'), 3.0556f}, {-1, 0, 0, 0, 0.0f},
}; /* FANTASTIC */
static const Ef12Chr ef12_b9[] = {
    {1, GLYPH_FIXED, 0, L('Z'), 0.0f},    {1, GLYPH_FIXED, 0, L('O'), 3.4444f},
    {1, GLYPH_FIXED, 0, L('R'), 3.4444f}, {1, GLYPH_FIXED, 0, L('V'), 3.4444f},
    {1, GLYPH_FIXED, 0, L('A'), 3.4444f}, {1, GLYPH_FIXED, 0, L('N'), 3.4444f},
    {1, GLYPH_FIXED, 0, L('O'), 3.4444f}, {1, GLYPH_FIXED, 0, L('U'), 3.4444f},
    {1, GLYPH_FIXED, 0, L('S'), 3.4444f}, {-1, 0, 0, 0, 0.0f},
}; /* ZORVANOUS */
static const Ef12Chr ef12_b10[] = {
    {3, GLYPH_FIXED, 0, L('A'), 0.0f},
    {3, GLYPH_FIXED, 0, L('E'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('R'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('I'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('A'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('L'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('R'), 5.9091f},
    {3, GLYPH_FIXED, 0, L('A'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('V'), 2.9545f},
    {3, GLYPH_FIXED, 0, L('E'), 2.9545f},
    {-1, 0, 0, 0, 0.0f},
}; /* AERIAL RAVE */
static const Ef12Chr ef12_b11[] = {
    {3, GLYPH_FIXED, 0, L('A'), 0.0f},
    {3, GLYPH_FIXED, 0, L('I'), 3.3889f},
    {3, GLYPH_FIXED, 0, L('R'), 3.3889f},
    {3, GLYPH_FIXED, 0, L('C'), 6.7778f},
    {3, GLYPH_FIXED, 0, L('O'), 3.3889f},
    {3, GLYPH_FIXED, 0, L('M'), 3.3889f},
    {3, GLYPH_FIXED, 0, L('B'), 3.3889f},
    {3, GLYPH_FIXED, 0, L('O'), 3.3889f},
    {-1, 0, 0, 0, 0.0f},
}; /* AIR COMBO */
static const Ef12Chr ef12_b12[] = {
    {3, GLYPH_FIXED, 0, L('D'), 0.0f},
    {3, GLYPH_FIXED, 0, L('A'), 3.25f},
    {3, GLYPH_FIXED, 0, L('N'), 3.25f},
    {3, GLYPH_FIXED, 0, L('G'), 3.25f},
    {3, GLYPH_FIXED, 0, L('E'), 3.25f},
    {3, GLYPH_FIXED, 0, L('R'), 3.25f},
    {-1, 0, 0, 0, 0.0f},
}; /* DANGER */
static const Ef12Chr ef12_b13[] = {
    {1, GLYPH_FIXED, 0, L('Y'), 0.0f},
    {1, GLYPH_FIXED, 0, L('E'), 3.0f},
    {1, GLYPH_FIXED, 0, L('S'), 3.0f},
    {-1, 0, 0, 0, 0.0f},
}; /* YES */
static const Ef12Chr ef12_b14[] = {
    {1, GLYPH_FIXED, 0, L('M'), 0.0f},    {1, GLYPH_FIXED, 0, L('O'), 3.4286f},
    {1, GLYPH_FIXED, 0, L('N'), 3.4286f}, {1, GLYPH_FIXED, 0, L('S'), 3.4286f},
    {1, GLYPH_FIXED, 0, L('T'), 3.4286f}, {1, GLYPH_FIXED, 0, L('E'), 3.4286f},
    {1, GLYPH_FIXED, 0, L('R'), 3.4286f}, {-1, 0, 0, 0, 0.0f},
}; /* MONSTER */
#undef L

// Indexed by scale_kind - 1, so kind 1 takes the first row; kind 0 is kept for a glyph without a
// scale of its own.
static const f32 ef12_scale_tbl[5][3] = {
    {1.5f, 1.5f, 1.0f}, {0.66f, 0.66f, 1.0f}, {0.5f, 1.0f, 1.0f},
    {1.0f, 0.5f, 1.0f}, {2.5f, 2.5f, 1.0f},
};
// The z here stays for the object's life; x and y are written again when a banner starts, x also
// when a hit count starts.
static const f32 ef12_pos_tbl[2][3] = {{-40.0f, 5.0f, -40.0f}, {40.0f, 5.0f, -40.0f}};

// The owner is refreshed by ef12_main each frame before the checks run, so do not keep this
// pointer from one frame to the next.
PlayerWork* ef12_pl(Work* wk)
{
    return static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
}

// A missing owner counts as not human, which keeps the voices and the bonus line off.
bool side_human(const Work* wk)
{
    const PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    return p && !p->cpu;
}

void ef12_rows_clr(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    e->row[0] = nullptr;
    e->row[1] = nullptr;
}

// Restarts phase and frame count so that the new type begins at its first step. The rows are left
// alone: a caller that wants an empty screen clears them itself, and one that starts a banner sets
// them afterwards.
void type_set(Work* wk, s32 type)
{
    Ef12Work* e = ef12_w(wk);
    e->type = static_cast<u8>(type);
    e->phase = 0;
    e->cnt = 0;
}

/* The slide: a quarter of the distance a frame, the rest once the step is below 1/32; true
   when the target is reached. */
bool ef12_fly(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    const f32 d = e->target_x - wk->pos[0];
    if (d == 0.0f) return true;
    const f32 step = d / 4.0f;
    // The step falls under 1/32 once less than 1/8 of a unit is left. From 24 units away the steps
    // are 6, 4.5, 3.375 and so on; without the snap the quarters would go on shrinking. The
    // snapping frame still returns false, the next one true.
    if (step < 1.0f / 32.0f && step > -1.0f / 32.0f)
        wk->pos[0] = e->target_x;
    else
        wk->pos[0] += step;
    return false;
}

// Needs e->banner set beforehand, since the width comes from it. A banner 14 wide slides from -54
// to -40 on side 0, and from 40 to 26 on side 1, so its outer edge ends at 40 on either side.
void ef12_pos_set(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    const f32 w = ef12_x_tbl[e->banner];
    if (wk->side == 0) {
        wk->pos[0] = -40.0f - w;
        e->target_x = -40.0f;
    } else {
        wk->pos[0] = 40.0f;
        e->target_x = 40.0f - w;
    }
    wk->pos[1] = 5.0f;
}

// Puts up a one-row banner; a negative voice is silent. The second row is cleared here, so
// ef12_rating_set must add its bonus line after this call.
void msg_start(Work* wk, s32 banner, s32 voice)
{
    Ef12Work* e = ef12_w(wk);
    type_set(wk, EF12_TYPE_MSG);
    e->banner = static_cast<u8>(banner);
    e->row[0] = ef12_chr_tbl[banner];
    e->row[1] = nullptr;
    ef12_pos_set(wk);
    if (voice >= 0) na_req(voice);
}

/* The checks: each fires by switching the type. */
bool ck_round_end(Work* wk)
{
    // Tested by state alone, so it holds for either side, whatever its fighter is doing.
    if (vs_sys_work.state != VS_END_WAIT) return false;
    ef12_rows_clr(wk);
    type_set(wk, EF12_TYPE_OVER);
    return true;
}

// Fires on the frame the fighter enters ACT_ESCAPE, not while he stays in it: act_old is last
// frame's action, stored by ef12_run after the type has run. A computer fighter gets the banner
// without the voice.
bool ck_recovery(Work* wk)
{
    const PlayerWork* p = ef12_pl(wk);
    const u8 old = ef12_w(wk)->act_old;
    if (vs_sys_work.state != VS_FIGHT || p->act != ACT_ESCAPE || old == ACT_ESCAPE) return false;
    msg_start(wk, EF12_TECH, side_human(wk) ? 11 : -1);
    return true;
}

bool ck_counter(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    if (vs_sys_work.state != VS_FIGHT || e->counter == 0) return false;
    // Emptied on use, so one counter hit gives one banner; ef12_run otherwise lets it run down
    // frame by frame, and a banner that could not start in time is dropped.
    e->counter = 0;
    msg_start(wk, EF12_COUNTER, 14);
    return true;
}

// A single hit is no combo: the counter starts at a count of 2. It slides 24 units, from -64 to
// -40 on side 0 and from 40 to 16 on side 1. The digits are filled by ef12_hit from the next frame
// on.
bool ck_combo(Work* wk)
{
    if (vs_sys_work.state != VS_FIGHT || vs_sys_work.combo_cnt[wk->side] <= 1) return false;
    Ef12Work* e = ef12_w(wk);
    type_set(wk, EF12_TYPE_HIT);
    e->row[0] = ef12_hit_chr;
    e->row[1] = nullptr;
    e->run_out = 0;
    e->hit = 0;
    wk->pos[0] = wk->side ? 40.0f : -64.0f;
    e->target_x = wk->side ? 16.0f : -40.0f;
    return true;
}

bool ck_low_vital(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    const PlayerWork* p = ef12_pl(wk);
    // One bit per fighter of the side, taken from the slot number without its lowest bit: slot 4
    // gives bit 2, mask 0x04. The bit is set when the warning shows, so a fighter gets it once,
    // even if his vitality rises and falls again.
    const u8 bit = static_cast<u8>(1 << ((p->slot >> 1) & 7));
    if (vs_sys_work.state != VS_FIGHT || (e->vital_mask & bit) || p->vital > DANGER_VITAL)
        return false;
    e->vital_mask |= bit;
    msg_start(wk, EF12_DANGER, 15);
    return true;
}

// Turns printed text into glyph values, with -1 for a blank. Hex letters are accepted because the
// bonus is printed in hex. The text must have at least n characters.
void digits_set(Ef12Work* e, const char* s, s32 n)
{
    for (s32 i = 0; i < n; i++) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            e->digit[i] = static_cast<s8>(c - '0');
        else if (c >= 'a' && c <= 'f')
            e->digit[i] = static_cast<s8>(c - 'a' + 10);
        else
            e->digit[i] = -1;
    }
}

/* ---- the types ---- */

void ef12_first(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    if (e->phase == 0) {
        // The low seven bits hold the side that struck first. Zero means no hit yet, so side 0
        // must arrive as 0x80; 0x81 stands for side 1. The other side goes idle, so one side shows
        // the banner.
        const u8 f = vs_sys_work.first_hit;
        if (Sys->step != 2 || vs_sys_work.state != VS_FIGHT || !f) return;
        if ((f & 0x7F) != wk->side) {
            type_set(wk, EF12_TYPE_IDLE);
            return;
        }
        e->banner = EF12_FIRST;
        e->row[0] = ef12_chr_tbl[EF12_FIRST];
        e->row[1] = nullptr;
        ef12_pos_set(wk);
        if (side_human(wk)) na_req(10);
        e->phase = 1;
        e->cnt = 0;
        return;
    }
    ef12_fly(wk);
    // The banner holds for 120 frames without looking at other events. Then the first check that
    // fires has already switched type and rows, which is why the clearing below must be skipped.
    if (++e->cnt < FIRST_FRAMES) return;
    if (ck_round_end(wk) || ck_recovery(wk) || ck_combo(wk) || ck_counter(wk)) return;
    ef12_rows_clr(wk);
    type_set(wk, EF12_TYPE_IDLE);
}

void ef12_idle(Work* wk)
{
    // Drops the air bits gathered by an earlier combo before ck_combo can start a new count.
    ef12_w(wk)->air = 0;
    // The order is the priority: the first check to return true stops the rest, so two banners
    // cannot start in one frame. The low-vitality warning is tested last and from this type alone.
    if (ck_combo(wk) || ck_round_end(wk) || ck_recovery(wk) || ck_counter(wk) || ck_low_vital(wk))
        return;
}

// Replaces the finished count with its result banner. An air combo that was launched gets the air
// banner, named by region, with a voice for a human with more than 5 hits; anything else is rated
// by ef12_rating and takes its voice from the table.
void ef12_rating_set(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    const s32 n = e->hit;
    const PlayerWork* p = ef12_pl(wk);
    s32 b;
    s32 voice;
    /* The launcher bit is taken while the count runs: the combo's end clears the fighter's
       own before the rating is chosen. */
    if ((e->air & 1) && ((e->air & AIR_LAUNCHED) || (p->air_finish & 1))) {
        b = Sys->region == 0 ? EF12_AERIAL : EF12_AIR_COMBO;
        voice = (n > 5 && side_human(wk)) ? (Sys->region == 0 ? 12 : 13) : -1;
    } else {
        b = ef12_rating(n);
        voice = ef12_se_tbl[b];
    }
    // Called without a voice because the voice is requested at the end; it also resets the second
    // row, which is filled further down.
    msg_start(wk, b, -1);
    char s[16];
    // Hex digits are shown as they are, so a bonus of 0x1500 reads 1500, padded with four blanks
    // to fill the eight places.
    snprintf(s, sizeof s, "%8x", vs_sys_work.combo_bonus[wk->side]);
    digits_set(e, s, 8);
    s32 blanks = 0;
    while (blanks < 8 && e->digit[blanks] < 0) blanks++;
    // Blank places still advance 1.75 each, so side 0 shifts the row left by that much: four
    // blanks give -7, and the first digit stands under the banner's first letter. On side 1 the
    // banner rests at 40 minus its width, so adding the width less 24 starts the row at 16
    // whatever the banner.
    e->row2_x = wk->side == 0 ? -1.75f * static_cast<f32>(blanks) : ef12_x_tbl[b] - 24.0f;
    // A negative voice entry also means no bonus line, which leaves the air banners without one.
    if (ef12_se_tbl[b] >= 0 && !Sys->training && side_human(wk)) e->row[1] = ef12_bonus_chr;
    if (voice >= 0) na_req(voice);
}

// Follows the running count, then holds the last number for RUN_OUT frames before the rating takes
// over.
void ef12_hit(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    ef12_fly(wk);
    const s32 side = wk->side;
    if (!e->run_out) {
        const s32 n = vs_sys_work.combo_cnt[side];
        if (n > 1) {
            e->hit = static_cast<s16>(n > COMBO_MAX ? COMBO_MAX : n);
            // Gathered with OR on every counted frame, since the rating is chosen long after the
            // combo has ended.
            e->air |= combo_w(ef12_pl(wk))->combo_stage_all;
            if (ef12_pl(wk)->air_finish & 1) e->air |= AIR_LAUNCHED;
            char s[8];
            // Padded to three places to match the three digit glyphs of ef12_hit_chr; leading
            // blanks draw nothing, so 7 hits stand in the last place.
            snprintf(s, sizeof s, "%3d", e->hit);
            digits_set(e, s, 3);
            return;
        }
        if (n == 0) e->hit = e->hit_old;
        e->run_out = 1;
        e->cnt = 0;
        return;
    }
    // The 30th frame goes on. The round's end is tested before the rating, so a combo that
    // finishes the round may lose its banner.
    if (++e->cnt < RUN_OUT) return;
    if (ck_round_end(wk)) return;
    // Two hits are counted on screen but get no rating, so ef12_rating sees 3 or more from here.
    if (e->hit < 3) {
        ef12_rows_clr(wk);
        type_set(wk, EF12_TYPE_IDLE);
        return;
    }
    ef12_rating_set(wk);
}

// Serves two entries of the jump table. Frames 1-29 cannot be interrupted; from 30 on a new event
// may take over, and after 90 the rows are cleared. The type other than EF12_TYPE_MSG yields to a
// combo alone and ends in EF12_TYPE_OVER instead of idle.
void ef12_msg(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    ef12_fly(wk);
    ++e->cnt;
    if (e->cnt >= MSG_MIN) {
        if (e->type == EF12_TYPE_MSG && (ck_round_end(wk) || ck_recovery(wk) || ck_counter(wk)))
            return;
        if (ck_combo(wk)) return;
    }
    if (e->cnt > MSG_END) {
        ef12_rows_clr(wk);
        if (e->type == EF12_TYPE_MSG)
            type_set(wk, EF12_TYPE_IDLE);
        else
            type_set(wk, EF12_TYPE_OVER);
    }
}

void ef12_over(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    // The phase makes the clearing happen once per visit; type_set puts it back to 0 on leaving.
    if (e->phase == 0) {
        ef12_rows_clr(wk);
        e->phase = 1;
    }
    if (vs_sys_work.state != 0) type_set(wk, EF12_TYPE_FIRST);
}

// Indexed by the type, so the order must match the EF12_TYPE values. Type 0, left by the clearing
// in ef12_main, is the wait for the first attack.
static WorkFn* const ef12_type_jmp[] = {ef12_first, ef12_idle, ef12_hit,
                                        ef12_msg,   ef12_msg,  ef12_over};

// One frame of a side. The order matters: the counter hit is collected before the type runs so
// that ck_counter can see it, and act_old is stored last so that ck_recovery compares with the
// frame before.
void ef12_run(Work* wk)
{
    Ef12Work* e = ef12_w(wk);
    PlayerWork* p = ef12_pl(wk);
    e->hit_old = e->hit;
    // A larger request is moved over from the fighter and cleared there. It loses one before the
    // checks: a value of 3 can start the banner on this frame or the next, and a value of 1 is
    // gone before it is tested.
    if (p->counter_banner > e->counter) {
        e->counter = p->counter_banner;
        p->counter_banner = 0;
    }
    if (e->counter) e->counter--;
    // A type beyond the table runs as idle instead of reading past its end.
    ef12_type_jmp[e->type < 6 ? e->type : static_cast<u8>(EF12_TYPE_IDLE)](wk);
    e->act_old = p->act;
}
} /* namespace */

// This table, the widths and the voices below share the banner number as index, so a new banner
// needs an entry in all three.
const Ef12Chr* const ef12_chr_tbl[EF12_BANNER_CNT] = {
    ef12_b0, ef12_b1, ef12_b2,  ef12_b3,  ef12_b4,  ef12_b5,  ef12_b6,  ef12_b7,
    ef12_b8, ef12_b9, ef12_b10, ef12_b11, ef12_b12, ef12_b13, ef12_b14,
};
// Width divided by the number of characters, spaces included, gives a list's advance: 37.0 over
// the 12 of FIRST ATTACK is 3.0833, and 6.1667 across the space.
const f32 ef12_x_tbl[EF12_BANNER_CNT] = {37.0f, 24.5f, 23.5f, 20.0f, 14.0f, 16.0f, 28.5f, 31.5f,
                                         27.5f, 31.0f, 32.5f, 30.5f, 19.5f, 9.0f,  24.0f};
// -1 means no voice from the rating path, and no bonus line either.
const s8 ef12_se_tbl[EF12_BANNER_CNT] = {-1, -1, -1, -1, 17, 19, 18, 20,
                                         21, 23, -1, -1, -1, 16, 22};
// Three digit places, filled by ef12_hit, then the fixed word HIT.
const Ef12Chr ef12_hit_chr[] = {
    {2, 0, 1, 0, 0.0f},
    {2, 1, 0, 0, 3.5f},
    {2, 2, 0, 0, 3.0f},
    {4, GLYPH_FIXED, 2, GLYPH_LETTER + ('H' - 'A'), 3.5f},
    {4, GLYPH_FIXED, 0, GLYPH_LETTER + ('I' - 'A'), 2.0f},
    {4, GLYPH_FIXED, 0, GLYPH_LETTER + ('T' - 'A'), 1.75f},
    {-1, 0, 0, 0, 0.0f},
};
// Eight digit places, matching the eight characters ef12_rating_set prints, then the three fixed
// glyphs 36-38.
const Ef12Chr ef12_bonus_chr[] = {
    {2, 0, 3, 0, 0.0f},
    {2, 1, 0, 0, 1.75f},
    {2, 2, 0, 0, 1.75f},
    {2, 3, 0, 0, 1.75f},
    {2, 4, 0, 0, 1.75f},
    {2, 5, 0, 0, 1.75f},
    {2, 6, 0, 0, 1.75f},
    {2, 7, 0, 0, 1.75f},
    {3, GLYPH_FIXED, 4, GLYPH_POINTS, 2.0f},
    {3, GLYPH_FIXED, 0, GLYPH_POINTS + 1, 2.0f},
    {3, GLYPH_FIXED, 0, GLYPH_POINTS + 2, 2.0f},
    {-1, 0, 0, 0, 0.0f},
};

// Lays the banner's state over the object's ext area. The result banners and bonus lines on the
// same list keep other data, so check obj_id first, as ef12_disp does.
Ef12Work* ef12_w(Work* wk)
{
    return reinterpret_cast<Ef12Work*>(wk->ext);
}

// Each limit belongs to the next rating up: 9 hits are still VERY GOOD, 10 are WONDERFUL, and 100
// or more ZORVANOUS.
s32 ef12_rating(s32 n)
{
    if (n < 4) return EF12_YES;
    if (n < 6) return EF12_GOOD;
    if (n < 8) return EF12_GREAT;
    if (n < 10) return EF12_VERY_GOOD;
    if (n < 30) return EF12_WONDERFUL;
    if (n < 50) return EF12_FANTASTIC;
    if (n < 100) return EF12_MONSTER;
    return EF12_ZORVANOUS;
}

void ef12_init()
{
    if (Sys->phase == SYS_ATTRACT) return;
    ef12_set(0);
    ef12_set(1);
}

// Returns null when no work object is to be had. The ext area is not set up here; ef12_main clears
// it on its first run, which relies on routine_no[0] being 0 by then.
Work* ef12_set(s32 side)
{
    Work* wk = work_get(nullptr, EF12_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->side = static_cast<u8>(side);
    wk->disp_on = 1;
    wk->model = nullptr;
    wk->disp_flags = 0;
    for (int i = 0; i < 3; i++) {
        wk->pos[i] = ef12_pos_tbl[side ? 1 : 0][i];
        wk->scale[i] = 1.0f;
    }
    PlayerWork* p = &pl_work[side ? 1 : 0];
    wk->owner = p;
    wk->kind = p->kind;
    wk->routine = ef12_main;
    return wk;
}

void ef12_main(Work* wk)
{
    const s32 side = wk->side ? 1 : 0;
    // The first of the side's three team entries, 0 or 3, so the banner follows a change of
    // fighter. When it is empty, the previous owner stays.
    if (PlayerWork* point = vs_sys_work.team[side * 3]) wk->owner = point;
    Ef12Work* e = ef12_w(wk);
    switch (wk->routine_no[0]) {
    case 0: /* start */
        memset(e, 0, sizeof *e);
        // All bits set marks every fighter as already warned, so a side that starts under the
        // computer never shows DANGER.
        e->vital_mask = ef12_pl(wk)->cpu ? 0xFF : 0;
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1:
        ef12_run(wk);
        break;
    default: /* free */
        wk->be_flag = 0;
        work_free(wk);
        break;
    }
}

/* Draws up to two glyph rows at the object's place. A digit glyph draws model + the value of
   a place of the digit buffer: the place its source names, or with next_place the places in
   turn (the result banners and bonus lines); a blank (negative) place draws nothing. */
static void glyph_rows_disp(const Work* wk, const Ef12Chr* const row[2], f32 row2_x,
                            const s8* digit, s32 digit_cnt, bool next_place)
{
    // An empty first row hides the whole object, so a second row cannot stand alone.
    if (!wk->disp_on || !row[0] || !obj_dm00) return;
    for (int r = 0; r < 2; r++) {
        const Ef12Chr* g = row[r];
        if (!g || g->col < 0) continue;
        nlPushMatrix(nullptr);
        // The unit matrix drops whatever transform was current, so pos is taken from the origin;
        // the second row lies 6 lower.
        nlUnitMatrix();
        nlTranslate(wk->pos[0] + (r ? row2_x : 0.0f), wk->pos[1] - (r ? 6.0f : 0.0f), wk->pos[2]);
        s32 place = 0;
        for (; g->col >= 0; g++) {
            // Done before the blank test and on the row's own matrix, so advances add up and a
            // skipped glyph still takes its space.
            nlTranslate(g->dx, 0.0f, 0.0f);
            s32 n = g->model;
            if (!(g->src & GLYPH_FIXED)) {
                const s32 at = next_place ? place++ : (g->src & 0x7F);
                if (at >= digit_cnt || digit[at] < 0) continue;
                n += digit[at];
            }
            void* model = obj_model(obj_dm00, n);
            if (!model) continue;
            // The inner matrix keeps a glyph's scale from stretching the advances that follow.
            nlPushMatrix(nullptr);
            if (g->scale_kind >= 1 && g->scale_kind <= 5) {
                const f32* s = ef12_scale_tbl[g->scale_kind - 1];
                nlScale(s[0], s[1], s[2]);
                // The largest of the three factors: 1.0 for {0.5, 1.0, 1.0}, 2.5 for {2.5, 2.5,
                // 1.0}.
                nlSetScaleFactor(s[0] > s[1] ? (s[0] > s[2] ? s[0] : s[2])
                                             : (s[1] > s[2] ? s[1] : s[2]));
            } else {
                nlSetScaleFactor(1.0f);
            }
            nlObjPutSetFadeColor(1.0f, 1.0f, 1.0f);
            // Colours are stored one higher than the number passed on: 3 sets colour 2, and 0
            // leaves the model's colour untouched.
            if (g->col > 0) obj_col_set(model, g->col - 1);
            nlObjPut(model);
            nlPopMatrix(1);
        }
        nlPopMatrix(1);
    }
}

/* List 12 holds the side banners and the fight texts' result banners and bonus lines; the
   latter keep their letter list and digit buffer in their own fields. */
void ef12_disp(Work* wk)
{
    // These objects do not hold an Ef12Work, so they must be sorted out before ef12_w is used.
    // Their digit glyphs take the buffer's places in turn, up to BONUS_DIGIT_MAX.
    if (wk->obj_id == VS_RES_OBJ_ID || wk->obj_id == VS_LINE_OBJ_ID) {
        const Ef12Chr* const row[2] = {reinterpret_cast<const Ef12Chr*>(wk_letters(wk)), nullptr};
        glyph_rows_disp(wk, row, 0.0f, reinterpret_cast<const s8*>(wk_digits(wk)), BONUS_DIGIT_MAX,
                        true);
        return;
    }
    Ef12Work* e = ef12_w(wk);
    const Ef12Chr* const row[2] = {e->row[0], e->row[1]};
    glyph_rows_disp(wk, row, e->row2_x, e->digit, 8, false);
}
} /* namespace GAME_NS */
