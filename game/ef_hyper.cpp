/* The super-move start: the hidden timer that ends the freeze and hands out hit-stop and
   protection, slows a knock-out down and lines up the winners behind a white screen; the
   start flash (sparks converging on a point, a ring and a glow) and the delayed super
   move's waves. */
#include "game/ef_hyper.h"

#include "game/ef_dust.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
/* Where the converging sparks start, around the flash point. */
static const f32 hyper_spark_ofs[13][3] = {
    {360, 380, 1090},  {600, 130, 820},  {300, -80, 740},  {230, -310, 1130}, {-90, -530, 670},
    {-70, 60, 1000},   {-600, 0, 0},     {-450, 420, 790}, {-80, 600, 800},   {60, 100, 780},
    {-400, -400, 300}, {-230, 340, 460}, {470, -510, 900},
};

enum {
    FLASH_DISP = DF_TRANS | DF_FADE,              /* 0x401 */
    FLASH_DISP_S = DF_TRANS | DF_SCALE | DF_FADE, /* 0x411 */
    // Both the life of a converging spark and the divisor of its speed, so a new value still
    // brings each spark to the point on its last move.
    SPARK_FRAMES = 15,
    /* The timer's phases. */
    HT_INIT = 0,
    HT_MOVE,
    HT_END,
    HT_FREE,
};

static void copy3(f32* d, const f32* s)
{
    for (s32 k = 0; k < 3; k++) d[k] = s[k];
}

/* ---- the timer -------------------------------------------------------------------------- */

static PlayerWork* ht_owner(Work* wk)
{
    // The downcast holds because hyper_ef_set stores nothing but a PlayerWork as owner. The result
    // can be null, so callers test it.
    return static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
}

/* A member that still fights: active and not being thrown. */
static bool ht_free(const PlayerWork* m)
{
    return m && m->be_flag && m->routine_no[1] != 2;
}

static void ht_stop_give(s32 side, u8 frames)
{
    for (s32 i = 0; i < 3; i++) {
        // Six slots, three to a side: side 0 takes 0 to 2 and side 1 takes 3 to 5.
        PlayerWork* m = vs_sys_work.team[(side & 1) * 3 + i];
        if (ht_free(m)) m->catch_cnt = frames;
    }
}

/* The owner can neither be thrown nor hit for a while once the freeze lets go. */
static void ht_protect(PlayerWork* o, u8 frames)
{
    o->throw_safe = frames;
    o->strike_safe = frames;
    o->hit_class[1] = 0;
}

static void ht_end(Work* wk)
{
    wk->routine_no[0] = HT_END;
}

static void ht_normal(Work* wk)
{
    PlayerWork* o = ht_owner(wk);
    if (wk->routine_no[0] == HT_INIT) {
        // Setting up takes one run. The count then lets 44 runs pass and acts on the 45th, when it
        // drops below zero.
        wk->timer = 44;
        wk->routine_no[0] = HT_MOVE;
        return;
    }
    // If the freeze is already over or the owner is gone, the timer ends early and hands out
    // neither hit-stop nor protection.
    if (!vs_sys_work.freeze || !o) {
        ht_end(wk);
        return;
    }
    if (--wk->timer >= 0) return;
    ht_end(wk);
    // Flipping the side bit picks the opponents, who are held for 10 frames while the owner is
    // released below.
    ht_stop_give((o->side & 1) ^ 1, 10);
    switch (wk->param) {
    case HYPER_EF_NORMAL:
    case HYPER_EF_TEAM:
        ht_protect(o, 12);
        break;
    case HYPER_EF_SCR_FLASH:
        ht_protect(o, 30);
        break;
    default: /* the snapback gives none */
        break;
    }
    pl_hyper_stop_clr(o);
}

/* The level-up waits for the owner to stop moving in the freeze before it counts. */
static void ht_lvup(Work* wk)
{
    PlayerWork* o = ht_owner(wk);
    if (wk->routine_no[0] == HT_INIT) {
        wk->timer = 20;
        wk->wb[0] = 0;
        wk->routine_no[0] = HT_MOVE;
        return;
    }
    if (!vs_sys_work.freeze || !o) {
        ht_end(wk);
        return;
    }
    // A latch: once the owner has been seen still, wb[0] stays set and the count runs on even if
    // freeze_move changes again.
    if (!wk->wb[0]) {
        if (o->freeze_move == 0) wk->wb[0] = 1;
        return;
    }
    if (--wk->timer >= 0) return;
    ht_end(wk);
    // The reverse of ht_normal: the owner's own side gets one frame, and of the opponents only
    // active members with routine_no[1] at 3 get the 10.
    ht_stop_give(o->side, 1);
    for (s32 i = 0; i < 3; i++) {
        PlayerWork* m = vs_sys_work.team[((o->side & 1) ^ 1) * 3 + i];
        if (m && m->be_flag && m->routine_no[1] == 3) m->catch_cnt = 10;
    }
    ht_protect(o, 12);
    pl_hyper_stop_clr(o);
}

/* The third start holds its own camera for 20 frames, then gives the camera back. */
static void ht_second(Work* wk)
{
    PlayerWork* o = ht_owner(wk);
    if (wk->routine_no[0] == HT_INIT) {
        // Two counts in a row. The first takes 20 runs and hands back the camera on its last; only
        // then does timer2 start, acting on its 21st run.
        wk->timer = wk->timer2 = 20;
        wk->routine_no[0] = HT_MOVE;
        return;
    }
    if (!vs_sys_work.freeze || !o) {
        ht_end(wk);
        return;
    }
    if (wk->timer > 0) {
        if (--wk->timer == 0) {
            scr_work.freeze_x_mode = scr_work.x_mode;
            scr_work.freeze_y_mode = scr_work.y_mode;
        }
        return;
    }
    if (--wk->timer2 >= 0) return;
    ht_end(wk);
    ht_stop_give((o->side & 1) ^ 1, 10);
    pl_hyper_stop_clr(o);
}

/* A knock-out without a screen-shaking blow plays in half-speed slow motion. */
static void ht_ko(Work* wk)
{
    if (wk->routine_no[0] == HT_INIT) {
        const PlayerWork* o = ht_owner(wk);
        // With no owner, an owner still alive or the stage-end flag set, the timer ends before it
        // touches the slow mask.
        if (!o || o->vital > 0 || o->stage_end_flag) {
            ht_end(wk);
            return;
        }
        // Every second bit is set, which gives the half speed.
        vs_sys_work.slow_mask = 0xAAAA;
        wk->timer = 64;
        wk->routine_no[0] = HT_MOVE;
        return;
    }
    if (--wk->timer >= 0) return;
    // The mask must be cleared here or the match would stay slow. After the first run the owner is
    // no longer looked at, so losing it cannot skip this step.
    vs_sys_work.slow_mask = 0;
    ht_end(wk);
}

/* The end of the final round: white out, the winners' pose behind it, white back in. */
static void ht_ending(Work* wk)
{
    if (wk->routine_no[0] == HT_INIT) {
        wk->timer = 92;
        fade_set(0xFFFFFFFFu, 32, 1);
        wk->routine_no[0] = HT_MOVE;
        return;
    }
    // The count passes 40 once, on the 52nd run after setup, 20 runs beyond the 32 given to the
    // fade, so the pose changes behind full white.
    if (--wk->timer == 40) pl_win_team_set();
    if (wk->timer >= 0) return;
    ht_end(wk);
    wk->timer = 48;
    fade_set(0xFFFFFFFFu, 32, 0);
}

// Indexed by the kind kept in param, so the order must follow the kinds. Four entries share
// ht_normal, which tells them apart by param when it gives protection.
static WorkFn* const hyper_ef_jmp[HYPER_EF_KINDS] = {
    ht_normal, ht_lvup, ht_second, ht_ko, ht_normal, ht_normal, ht_normal, ht_ending,
};

static void hyper_ef_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case HT_END:
        // An ended timer stays for two more runs: this one only moves the phase on, and the next
        // drops the owner and frees the object.
        wk->routine_no[0] = HT_FREE;
        return;
    case HT_FREE:
        wk->owner = nullptr;
        work_free(wk);
        return;
    default:
        hyper_ef_jmp[wk->param](wk);
        return;
    }
}

Work* hyper_ef_set(PlayerWork* p, s32 kind)
{
    // This range test is what keeps the jump table index valid later, since hyper_ef_main does not
    // check param again.
    if (!p || kind < 0 || kind >= HYPER_EF_KINDS) return nullptr;
    Work* wk = work_get2(nullptr, 4, 0);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = hyper_ef_main;
    wk->param = (u8)kind;
    wk->owner = p;
    /* The owner's drawing state, as a companion of the fighter carries it. */
    copy3(wk->pos, p->pos);
    for (s32 k = 0; k < 3; k++) wk->rot[k] = p->rot[k];
    wk->kind = p->kind;
    wk->side = p->side;
    wk->scale[0] = p->scale[0];
    wk->scale[1] = p->scale[1];
    wk->pl_slot = p->slot;
    wk->work_no2 = p->work_no2;
    wk->prio_bucket = p->prio_bucket;
    return wk;
}

/* ---- the start flash -------------------------------------------------------------------- */

static bool cut_on()
{
    return Sys->cut_flag != 0;
}

static void hyper_spark_main(Work* wk)
{
    if (cut_on() || wk->timer >= SPARK_FRAMES) {
        work_free(wk);
        return;
    }
    move_pos_spd(wk);
    wk->timer++;
}

static void hyper_spark_set(const f32* pos, s32 i)
{
    // Each of the 13 sparks has its own model, 44 to 56, in step with its row of offsets.
    Work* wk = ef_work(8, hyper_spark_main, FLASH_DISP, efky_obj(44 + i));
    if (!wk) return;
    ef_fade_set(wk, 1.0f);
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = pos[k] + hyper_spark_ofs[i][k];
        // A start offset of 360 gives a speed of -24, and 15 moves of -24 end exactly on the flash
        // point.
        wk->spd[k] = -hyper_spark_ofs[i][k] / (f32)SPARK_FRAMES;
    }
}

static void hyper_ring_main(Work* wk)
{
    wk->pos[0] += wk->spd[0];
    // spd[0] doubles as the growth rate. It starts at 0.4 and loses 0.04 a run, so ten runs add
    // 2.2 and the ring swells from 0.5 to 2.7 while its colour falls from 1 to 0.
    for (f32& s : wk->scale) s += wk->spd[0];
    wk->spd[0] += wk->acc[0];
    for (f32& f : wk->fade_col) f -= 0.1f;
    if (cut_on()) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    if (++wk->timer >= 10) work_free(wk);
}

static void hyper_glow_main(Work* wk)
{
    // Fifteen runs take the scale from 0.5 to 0.8 and the colour from 1 to 0.25. Unlike the ring,
    // the glow does not watch the cut flag.
    for (f32& s : wk->scale) s += 0.02f;
    for (f32& f : wk->fade_col) f -= 0.05f;
    if (++wk->timer >= 15) work_free(wk);
}

static Work* flash_part(const Work* m, WorkFn* fn, s32 model)
{
    Work* wk = ef_work(8, fn, FLASH_DISP_S, efky_obj(model));
    if (!wk) return nullptr;
    copy3(wk->pos, m->pos);
    ef_scale_set(wk, 0.5f, 0.5f, 0.5f);
    ef_fade_set(wk, 1.0f);
    return wk;
}

static void hyper_flash_main(Work* wk)
{
    if (cut_on()) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    switch (wk->routine_no[0]) {
    case 0:
        for (s32 i = 0; i < 13; i++) hyper_spark_set(wk->pos, i);
        wk->routine_no[0] = 1;
        return;
    case 1:
        // Sixteen runs leave the sparks time for their 15 moves, so the ring opens once they have
        // met. The glow follows one run later, and this object then frees itself.
        if (++wk->timer < 16) return;
        if (Work* r = flash_part(wk, hyper_ring_main, 42)) {
            r->spd[0] = 0.40000001f;
            r->acc[0] = -0.039999999f;
        }
        wk->timer = 0;
        wk->routine_no[0] = 2;
        return;
    default:
        flash_part(wk, hyper_glow_main, 43);
        work_free(wk);
        return;
    }
}

void hyper_flash_set(const f32* pos)
{
    Work* wk = ef_work_get(8, hyper_flash_main);
    if (!wk) return;
    wk->be_flag = 1;
    copy3(wk->pos, pos);
}

/* ---- the waves -------------------------------------------------------------------------- */

static void wave_grow(Work* wk, f32 d)
{
    // Only x and y change; z keeps the 1 given by hyper_wave_main.
    wk->scale[0] += d;
    wk->scale[1] += d;
}

static void hyper_wave0_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        // Seven runs grow the wave from 1 to about 1.43, then thirteen shrink it to about 0.89.
        // The counter is not reset between the phases, so 20 is the whole life.
        wave_grow(wk, 0.062f);
        if (++wk->timer >= 7) wk->routine_no[0] = 1;
        return;
    }
    wave_grow(wk, -0.042f);
    if (++wk->timer >= 20) work_free(wk);
}

static void hyper_wave1_main(Work* wk)
{
    wk->rot[2] += 819;
    if (wk->routine_no[0] == 0) {
        wave_grow(wk, 0.572f);
        // Counting by two halves the life to ten runs: four grow the wave to about 3.29 and six
        // shrink it to about 1.44, while it turns some 45 degrees in all.
        wk->timer += 2;
        if (wk->timer <= 6)
            for (f32& f : wk->fade_col) f += 0.5f;
        else
            wk->routine_no[0] = 1;
        return;
    }
    wave_grow(wk, -0.308f);
    wk->timer += 2;
    if (wk->timer > 19) work_free(wk);
}

static void hyper_wave2_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wave_grow(wk, 0.428f);
        // The colour rises for six runs, to 3.0; the seventh only grows the wave and changes
        // phase. The scale peaks near 4 and comes back to about 1.
        if (++wk->timer <= 6)
            for (f32& f : wk->fade_col) f += 0.5f;
        else
            wk->routine_no[0] = 1;
        return;
    }
    wave_grow(wk, -0.23f);
    if (++wk->timer >= 20) work_free(wk);
}

static void hyper_wave3_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wave_grow(wk, 0.45f);
        // The growth lasts 20 runs, from scale 1 to 10, and the colour climbs by 0.2 in the first
        // 19 of them, to 3.8.
        if (++wk->timer < 20)
            for (f32& f : wk->fade_col) f += 0.2f;
        else
            wk->routine_no[0] = 1;
        return;
    }
    wave_grow(wk, -0.23f);
    if (++wk->timer >= 20) work_free(wk);
}

struct WaveRow {
    WorkFn* fn;
    s32 model;
    f32 fade;
};
// The first wave is visible at once; the other three start at 0 and are brought up by their own
// routines.
static const WaveRow hyper_wave_tbl[4] = {
    {hyper_wave0_main, 57, 1.0f},
    {hyper_wave1_main, 58, 0.0f},
    {hyper_wave2_main, 59, 0.0f},
    {hyper_wave3_main, 60, 0.0f},
};

static void hyper_wave_main(Work* wk)
{
    for (const WaveRow& w : hyper_wave_tbl) {
        Work* o = ef_work(8, w.fn, FLASH_DISP_S, efky_obj(w.model));
        // A wave that cannot be made is passed over and the others still start. This routine runs
        // once and then frees its object.
        if (!o) continue;
        copy3(o->pos, wk->pos);
        ef_scale_set(o, 1.0f, 1.0f, 1.0f);
        ef_fade_set(o, w.fade);
    }
    work_free(wk);
}

Work* hyper_wave_set(const f32* pos)
{
    Work* wk = ef_work_get(8, hyper_wave_main);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    copy3(wk->pos, pos);
    return wk;
}

void hyper_wave_start(Work* wk, const f32* ofs)
{
    if (!wk) return;
    f32 pos[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    if (ofs) {
        // The offset is optional and mirrored in x for facing 1; without it the waves start at the
        // object's own position. Its z is not read.
        pos[0] += wk->facing == 1 ? -ofs[0] : ofs[0];
        pos[1] += ofs[1];
    }
    hyper_wave_set(pos);
}
} /* namespace GAME_NS */
