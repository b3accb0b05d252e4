/* The hit marks: a hidden master at the point of contact that faces the camera, its shown
   children drawn from the master's matrix, and the sparks that fly out along the blow. The
   masters count in the match record's live hit-mark count while they live; a full count
   refuses further marks through hitmark_set. Every object frees itself: a child's routine
   frees it in the frame its counter reaches its life, so it is drawn with counters 0 to
   life - 1 and never outlives its master. */
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
enum {
    HIT_MARK_LIST = 8,
    HIT_MARK_LIST1 = 9,
    HIT_MARK_MAX = 5,       /* hitmark_set refuses above this many live marks */
    HIT_SPARK_MARK_MAX = 3, /* and spark marks above this many */
    HIT_MARK_LIFE = 11,
    HIT_SPARK_MASTER_LIFE = 19,
    HIT_SPARK_LIFE = 30,
    HIT_SPARKS = 10,
};

/* ---- motion tables: frame, value, as held ---- */
static const MotionKey _hit_mark_fade0_tbl[] = {{0, 1.0f}, {5, 0.1f}};
static const MotionKey _hit_mark_fade1_tbl[] = {{0, 0.0f}, {3, 1.0f}, {8, 0.2f}};
static const MotionKey _hit_mark_scale_y_tbl[] = {{0, 1.0f}, {5, 0.12f}, {9, 0.12f}};
static const MotionKey _hit_mark_scale_z_tbl[] = {{0, 1.0f}, {5, 1.0f}, {9, 7.0f}};
static const MotionKey _hit_mark_ang_tbl[] = {{0, 0.0f}, {11, 45.0f}};
static const MotionKey _hit_mark_fade2_tbl[] = {{0, 100.0f}, {10, 0.2f}};
static const u16 _hit_mark_star_obj_tbl[] = {88, 89, 90, 91, 92, 93};
// The star's model and fade tables are read with its counter, six entries each to match the life
// of 6 in hit_mark_star_move. A longer life needs more entries in both, or the read runs past
// their ends.
static const f32 _hit_mark_star_fade_tbl[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.2f};

static const f32 _hit_mark_1_scale[3] = {0.8f, 0.8f, 0.8f};
static const MotionKey _hit_mark_1_a_fade_tbl[] = {{0, 1.0f}, {5, 0.1f}};
static const MotionKey _hit_mark_1_b_scale_tbl[] = {{0, 1.0f}, {5, 1.5f}};
static const MotionKey _hit_mark_1_b_fade_tbl[] = {{0, 1.0f}, {5, 0.1f}};
static const u16 _hit_mark_1_c_obj_tbl[] = {108, 109, 110, 111, 112, 113};
static const f32 _hit_mark_1_c_fade_tbl[] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
static const u16 _hit_mark_1_d_obj_tbl[] = {114, 115, 116, 117, 118, 119, 120};
static const f32 _hit_mark_1_d_fade_tbl[] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};

/* The spark mark's children a-e: model, display flags, life, scale track, fade track. */
struct HitSparkPart {
    u16 model;
    u16 flags;
    s16 life;
    // How many keys of each array are filled. Part a fills only two of the three fade keys, so its
    // count keeps the zeroed third one from being taken as a key.
    u8 scale_n, fade_n;
    MotionKey scale[2];
    MotionKey fade[3];
};
static const HitSparkPart _hit_spark_part_tbl[] = {
    {124, 0x410, 7, 2, 2, {{0, 1.0f}, {6, 1.2f}}, {{0, 1.0f}, {6, 0.1f}}},                   /* a */
    {125, 0x410, 5, 2, 3, {{0, 1.0700001f}, {4, 1.2f}}, {{0, 1.0f}, {3, 1.0f}, {4, 0.5f}}},  /* b */
    {126, 0x410, 5, 2, 3, {{0, 1.17f}, {4, 1.3200001f}}, {{0, 1.0f}, {3, 1.0f}, {4, 0.5f}}}, /* c */
    {127, 0x410, 7, 2, 3, {{0, 1.2f}, {6, 1.5f}}, {{0, 1.0f}, {3, 1.0f}, {6, 0.2f}}},        /* d */
    {128, 0x413, 16, 2, 3, {{0, 1.0f}, {15, 1.5f}}, {{0, 1.0f}, {10, 1.0f}, {15, 0.2f}}},    /* e */
};
// Extra tracks for part e alone, which slides along x from 40 to 60 and turns half a circle. Their
// last key, 15, is the last counter that its life of 16 lets through.
static const MotionKey _hit_spark_e_pos_tbl[] = {{0, 40.0f}, {15, 60.0f}};
static const MotionKey _hit_spark_e_ang_tbl[] = {{0, 0.0f}, {15, 180.0f}};

/* The spark mark's stars: entries of model and fade. */
struct HitSparkStar {
    u16 model;
    f32 fade;
};
// Filled entries in each row of the table below, used as the star's life as well. A count above
// the filled entries would show the zeroed tail of a short row.
static const s8 _hit_spark_star_cnt[] = {5, 5, 4, 7, 4, 7};
static const HitSparkStar _hit_spark_star_tbl[6][7] = {
    {{129, 0.30000001f}, {130, 0.5f}, {131, 1.0f}, {132, 1.0f}, {133, 1.0f}},
    {{135, 0.30000001f}, {136, 0.5f}, {137, 1.0f}, {138, 1.0f}, {139, 1.0f}},
    {{141, 0.5f}, {142, 1.0f}, {143, 1.0f}, {144, 1.0f}},
    {{146, 0.30000001f},
     {147, 0.5f},
     {148, 1.0f},
     {149, 1.0f},
     {150, 1.0f},
     {151, 1.0f},
     {152, 1.0f}},
    {{153, 0.5f}, {154, 1.0f}, {155, 1.0f}, {156, 1.0f}},
    {{158, 0.30000001f},
     {159, 0.5f},
     {160, 1.0f},
     {161, 1.0f},
     {162, 1.0f},
     {163, 1.0f},
     {164, 1.0f}},
};

/* What the spark mark's master makes at each counter: part (0-4 a-e) or star (10 + n). */
struct HitSparkStep {
    s8 counter;
    s8 what;
};
// The master scans the whole list at each counter, so the order of entries does not matter, but a
// counter must stay below HIT_SPARK_MASTER_LIFE to be reached. Star 5 ends last: it starts at 12
// and shows 7 frames, 12 + 7 = 19, the master's life. A later step or a longer child needs that
// life raised too.
static const HitSparkStep _hit_spark_step_tbl[] = {
    {0, 0}, {0, 4}, {3, 1}, {4, 10}, {6, 2}, {6, 11}, {7, 13}, {9, 3}, {10, 12}, {12, 15}, {14, 14},
};

// Twelve entries per table, one for each counter hit_ring_move lets through: the ring widens to
// three times in x while it thins to a tenth in y.
static const f32 _hit_ring_x_tbl[] = {1.0f,       1.25f,      1.5f, 1.75f, 2.0f, 2.2f,
                                      2.4000001f, 2.5999999f, 2.8f, 3.0f,  3.0f, 3.0f};
static const f32 _hit_ring_y_tbl[] = {1.0f,        0.85000002f, 0.69999999f, 0.55000001f,
                                      0.40000001f, 0.34f,       0.28f,       0.22f,
                                      0.16f,       0.1f,        0.1f,        0.1f};
static const f32 _hit_ring_fade_tbl[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static const f32 _hit_ring2_fade_tbl[] = {1, 1, 1, 1, 1, 1};

static void pos_set(Work* wk, const f32* pos)
{
    // The values are copied, so callers may pass a local array, as hit_mark_set does.
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
}

/* Frees a counted master and lowers the count. */
static void mark_free(Work* wk)
{
    // Balances the +1 of mark_master_get or hit_mark_rings_set. A counted object that went through
    // work_free alone would leave the count raised, and hitmark_set would in time refuse new
    // marks.
    hit_mark_cnt_add(-1);
    work_free(wk);
}

/* A hidden master of the family, counted, or null. */
static Work* mark_master_get(const f32* pos, s32 facing, u8 list, WorkFn* routine, u32 flags)
{
    Work* wk = ef_work_get(list, routine);
    if (!wk) return nullptr;
    wk->disp_flags = flags;
    wk->facing = (s16)(facing & 1);
    wk->param3 = list;
    pos_set(wk, pos);
    // Raised only once the object exists, so a failed request leaves nothing to undo. From here
    // the routine must end in mark_free.
    hit_mark_cnt_add(1);
    return wk;
}

/* A shown child of a master with its model and display flags. */
static Work* mark_child_get(Work* m, WorkFn* routine, s32 model, u32 flags)
{
    Work* wk = ef_child_get(m, routine);
    if (!wk) return nullptr;
    wk->model = efky_obj(model);
    wk->disp_flags = flags;
    ef_scale_set(wk, 1.0f, 1.0f, 1.0f);
    return wk;
}

/* 1 (after freeing) when the object's counter reached its life; else its counter. */
static bool life_end(Work* wk, s32 life)
{
    // A true result means wk is already freed, so the caller must return without touching it.
    // Callers test this before any table read: a life of 6 lets counters 0 to 5 through, just the
    // indexes of a six-entry table.
    if (wk->timer < life) return false;
    work_free(wk);
    return true;
}

/* ---- scattered sparks ---- */
static void hit_spark_move(Work* wk)
{
    if (life_end(wk, HIT_SPARK_LIFE)) return;
    wk->timer++;
    move_pos_spd(wk);
    // One sixtieth per frame over 30 frames brings the value from 1.0 to about 0.5, so a spark is
    // freed half faded and not at zero.
    wk->trnsl -= 0.016666668f;
}

static Work* hit_spark_set(const f32* pos, f32 spread, s32 arg, u8 list)
{
    Work* wk = ef_work_get(list, hit_spark_move);
    if (!wk) return nullptr;
    // One of three neighbouring models, 96 to 98, at random.
    wk->model = efky_obj(96 + nlRand() % 3);
    wk->disp_flags = 0x21;
    wk->disp_on = 1;
    wk->trnsl = 1.0f;
    pos_set(wk, pos);
    // A full turn is 65536, so the low byte of arg steps the direction by 1/32 of a turn: 8 gives
    // 16384, a quarter turn, and 32 wraps back to 0.
    const s32 c = ((u8)arg * 2048) & 0xFFFF;
    const f32 r1 = nlRandom(), r2 = nlRandom(), r3 = nlRandom();
    // The aim is measured from +y, with sine for x and cosine for y. With random values from 0 to
    // 1, a spread of 10 and arg 8, x speed falls between 0 and 10 and y speed between -5 and 5, so
    // the cloud leans along the blow.
    wk->spd[0] = (nlSin(c) * 0.5f + r1 - 0.5f) * spread;
    wk->spd[1] = (nlCos(c) * 0.5f + r2 - 0.5f) * spread;
    wk->spd[2] = r3 * spread * 0.5f;
    // A thirtieth of the starting speed, turned against it, so that 30 steps cancel it. The 30
    // goes with HIT_SPARK_LIFE; change both together.
    for (int i = 0; i < 3; i++) wk->acc[i] = -wk->spd[i] / 30.0f;
    return wk;
}

/* The spread of the sparks by strength 0-3; a negative strength gives 10. */
static f32 hit_spark_spread(s32 type)
{
    /* Strengths past 3 have no spread of their own (a second-family type-8 mark asks for
       8): they take 10, the spread of the light marks. */
    static const f32 spread_tbl[] = {10.0f, 20.0f, 30.0f, 40.0f};
    return type >= 0 && type <= 3 ? spread_tbl[type] : 10.0f;
}

Work* hit_mark_burst_set(const f32* pos, s32 type, s32 arg, u8 list)
{
    // Heavy marks pass their own type as the strength, so types 1, 2 and 3 spread by 20, 30 and
    // 40, while hit_mark_make passes 0 for a spread of 10.
    const f32 spread = hit_spark_spread(type);
    Work* last = nullptr;
    // Sparks are not counted as marks. When some cannot be made the others still fly, and the
    // result is null only if none was made.
    for (int i = 0; i < HIT_SPARKS; i++)
        if (Work* wk = hit_spark_set(pos, spread, arg, list)) last = wk;
    return last;
}

/* ---- plain mark ---- */
static void hit_mark_main(Work* wk)
{
    // Eleven updates cover the longest child, the ring with its life of 11; the star needs 3 of
    // delay plus 6 shown, which is 9.
    if (wk->timer >= HIT_MARK_LIFE) {
        mark_free(wk);
        return;
    }
    wk->timer++;
}

static void hit_mark_flash_move(Work* wk)
{
    // The life of 4 stops the counter at 3, so the track's last key at frame 5 is never reached
    // and the flash goes while still fairly bright.
    if (life_end(wk, 4)) return;
    ef_fade_set(wk, get_motion(_hit_mark_fade0_tbl, &wk->routine_no[0], wk->timer));
    wk->timer++;
}

static void hit_mark_flash2_move(Work* wk)
{
    if (life_end(wk, 9)) return;
    ef_fade_set(wk, get_motion(_hit_mark_fade1_tbl, &wk->routine_no[0], wk->timer));
    wk->timer++;
}

static void hit_mark_ring_move(Work* wk)
{
    if (life_end(wk, 11)) return;
    const s32 t = wk->timer;
    // Four tracks run side by side, and each is handed its own routine_no entry. A further track
    // must take an unused entry, not share one. The x scale stays at the 1 set by mark_child_get.
    wk->scale[1] = get_motion(_hit_mark_scale_y_tbl, &wk->routine_no[0], t);
    wk->scale[2] = get_motion(_hit_mark_scale_z_tbl, &wk->routine_no[1], t);
    wk->rot[0] = ef_deg_ang(get_motion(_hit_mark_ang_tbl, &wk->routine_no[2], t));
    ef_fade_set(wk, get_motion(_hit_mark_fade2_tbl, &wk->routine_no[3], t));
    wk->timer++;
}

static void hit_mark_star_move(Work* wk)
{
    // The wait runs on timer2, so the life counter still stands at 0 when the star first shows and
    // the model table is read from its first entry.
    if (wk->timer2 > 0) {
        wk->timer2--;
        wk->disp_on = 0;
        return;
    }
    if (life_end(wk, 6)) return;
    wk->disp_on = 1;
    wk->model = efky_obj(_hit_mark_star_obj_tbl[wk->timer]);
    ef_fade_set(wk, _hit_mark_star_fade_tbl[wk->timer]);
    wk->timer++;
}

/* The last non-null of a and b. */
static Work* later(Work* a, Work* b)
{
    return b ? b : a;
}

static Work* hit_mark_make(const f32* pos, s32 facing, s32, s32 arg, u8 list)
{
    Work* m = mark_master_get(pos, facing, list, hit_mark_main, 0x181);
    if (!m) return nullptr;
    Work* last = m;
    // A child that cannot be made is simply left out, and the mark goes on with the rest. The
    // caller gets the last object made, usually a spark, and not the master.
    last = later(last, mark_child_get(m, hit_mark_flash_move, 82, 0x400));
    last = later(last, mark_child_get(m, hit_mark_flash2_move, 83, 0x400));
    last = later(last, mark_child_get(m, hit_mark_ring_move, 84, 0x412));
    if (Work* s = mark_child_get(m, hit_mark_star_move, 88, 0x408)) {
        // A random turn below 90 degrees keeps repeated stars from looking alike.
        s->rot[2] = ef_deg_ang((f32)(nlRand() % 90));
        s->timer2 = 3;
        // Hidden at creation as well as in its routine, so it cannot show before that routine
        // first runs.
        s->disp_on = 0;
        last = s;
    }
    return later(last, hit_mark_burst_set(pos, 0, arg, list));
}

/* ---- heavy mark ---- */
static void hit_mark_1_main(Work* wk)
{
    hit_mark_main(wk);
}

static void hit_mark_1_a_move(Work* wk)
{
    if (life_end(wk, 4)) return;
    ef_fade_set(wk, get_motion(_hit_mark_1_a_fade_tbl, &wk->routine_no[0], wk->timer));
    wk->timer++;
}

static void hit_mark_1_b_move(Work* wk)
{
    if (life_end(wk, 5)) return;
    const f32 s = get_motion(_hit_mark_1_b_scale_tbl, &wk->routine_no[0], wk->timer);
    // The z scale is written as 0 at each update because only x and y follow the track.
    ef_scale_set(wk, s, s, 0.0f);
    ef_fade_set(wk, get_motion(_hit_mark_1_b_fade_tbl, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

static void hit_mark_1_c_move(Work* wk)
{
    if (life_end(wk, 6)) return;
    wk->model = efky_obj(_hit_mark_1_c_obj_tbl[wk->timer]);
    ef_fade_set(wk, _hit_mark_1_c_fade_tbl[wk->timer]);
    wk->timer++;
}

static void hit_mark_1_d_move(Work* wk)
{
    if (life_end(wk, 7)) return;
    wk->model = efky_obj(_hit_mark_1_d_obj_tbl[wk->timer]);
    ef_fade_set(wk, _hit_mark_1_d_fade_tbl[wk->timer]);
    wk->timer++;
}

/* The master and its children; the last object made, or null. */
static Work* hit_mark_1_master(const f32* pos, s32 facing, s32 type, u8 list)
{
    // Type 1 is the smaller heavy mark at 0.8 size. Its flags add 0x10, the bit ef_hyper.cpp names
    // DF_SCALE, which goes with setting a scale on the master.
    Work* m = mark_master_get(pos, facing, list, hit_mark_1_main, type == 1 ? 0x191 : 0x181);
    if (!m) return nullptr;
    if (type == 1)
        ef_scale_set(m, _hit_mark_1_scale[0], _hit_mark_1_scale[1], _hit_mark_1_scale[2]);
    Work* last = m;
    last = later(last, mark_child_get(m, hit_mark_1_a_move, 82, 0x400));
    if (Work* b = mark_child_get(m, hit_mark_1_b_move, 83, 0x410)) {
        // mark_child_get has just set all three scales to 1; z is cleared here so that the object
        // agrees with hit_mark_1_b_move from the start.
        b->scale[2] = 0.0f;
        last = b;
    }
    last = later(last, mark_child_get(m, hit_mark_1_c_move, 108, 0x400));
    return later(last, mark_child_get(m, hit_mark_1_d_move, 114, 0x400));
}

static Work* hit_mark_1_set(const f32* pos, s32 facing, s32 type, s32 arg, u8 list)
{
    Work* last = hit_mark_1_master(pos, facing, type, list);
    // Without a master no sparks are thrown either, so the mark appears with its centre or not at
    // all.
    if (!last) return nullptr;
    return later(last, hit_mark_burst_set(pos, type, arg, list));
}

// The heavy mark without sparks. hitmark_set uses it for types 3 and 8, while hitmark_set1 gives
// the same types their sparks.
static Work* hit_mark_1_plain_set(const f32* pos, s32 facing, s32 type, s32, u8 list)
{
    return hit_mark_1_master(pos, facing, type, list);
}

/* ---- spark mark ---- */
static void hit_spark_part_move(Work* wk)
{
    const HitSparkPart& p = _hit_spark_part_tbl[wk->param];
    if (life_end(wk, p.life)) return;
    const s32 t = wk->timer;
    const f32 s = get_motion(p.scale, p.scale_n, &wk->routine_no[0], t);
    ef_scale_set(wk, s, s, s);
    ef_fade_set(wk, get_motion(p.fade, p.fade_n, &wk->routine_no[1], t));
    // Only e moves. Its x is taken in the master's matrix, so it slides along the direction set by
    // the master's z angle.
    if (wk->param == 4) {
        wk->pos[0] = get_motion(_hit_spark_e_pos_tbl, &wk->routine_no[2], t);
        wk->rot[0] = ef_deg_ang(get_motion(_hit_spark_e_ang_tbl, &wk->routine_no[3], t));
    }
    wk->timer++;
}

static void hit_spark_star_move(Work* wk)
{
    const s32 n = wk->param;
    // This test guards the lookup below: the counter stays under the row's own count, which
    // differs from star to star.
    if (life_end(wk, _hit_spark_star_cnt[n])) return;
    const HitSparkStar& e = _hit_spark_star_tbl[n][wk->timer];
    wk->model = efky_obj(e.model);
    ef_fade_set(wk, e.fade);
    wk->timer++;
}

static void hit_spark_child_set(Work* m, s32 what)
{
    if (what >= 10) {
        // A star gets no model here, since its routine picks one at each update from the row that
        // param selects.
        if (Work* s = ef_child_get(m, hit_spark_star_move)) {
            s->param = (u8)(what - 10);
            s->disp_flags = 0x400;
            ef_scale_set(s, 1.0f, 1.0f, 1.0f);
        }
        return;
    }
    const HitSparkPart& p = _hit_spark_part_tbl[what];
    if (Work* c = mark_child_get(m, hit_spark_part_move, p.model, p.flags)) c->param = (u8)what;
}

static void hit_spark_master_main(Work* wk)
{
    if (wk->timer >= HIT_SPARK_MASTER_LIFE) {
        mark_free(wk);
        return;
    }
    // The steps are run before the counter rises, so those at 0 happen on the first update.
    // Counter 0 makes a and e, counter 6 makes c and star 1.
    for (const HitSparkStep& s : _hit_spark_step_tbl)
        if (s.counter == wk->timer) hit_spark_child_set(wk, s.what);
    wk->timer++;
}

static Work* hit_mark_spark_set(const f32* pos, s32 facing, s32, s32 arg, u8 list)
{
    Work* m = mark_master_get(pos, facing, list, hit_spark_master_main, 0x189);
    if (!m) return nullptr;
    // The same 1/32-turn steps as the sparks, moved back by a quarter turn: arg 8 gives 0x4000 +
    // 0xC000, which wraps to 0, and arg 0 gives 0xC000.
    m->rot[2] = ((u8)arg * 2048 + 0xC000) & 0xFFFF;
    return m;
}

/* ---- ring marks ---- */
static void hit_ring_spin_move(Work* wk)
{
    if (life_end(wk, 6)) return;
    // About 5 degrees per frame, so some 30 degrees over the six frames.
    wk->rot[2] += 910;
    ef_fade_set(wk, _hit_ring2_fade_tbl[wk->timer]);
    wk->timer++;
}

static void hit_ring_move(Work* wk)
{
    if (wk->timer >= 12) {
        // This ring is the counted one of the pair, so it leaves through mark_free; the spin ring
        // is not counted and uses life_end.
        mark_free(wk);
        return;
    }
    wk->scale[0] = _hit_ring_x_tbl[wk->timer];
    wk->scale[1] = _hit_ring_y_tbl[wk->timer];
    ef_fade_set(wk, _hit_ring_fade_tbl[wk->timer]);
    wk->timer++;
}

/* The rings' z angle: a 45-degree step by type for facing 0, mirrored for facing 1. */
static s32 hit_ring_angle(s32 facing, s32 type)
{
    // Types 9 to 16 cover the full circle. Type 10 gives -0x2000, wrapped to 0xE000, and its
    // mirror is 0x8000 - 0xE000, wrapped to 0xA000. Types 4 to 7, which hitmark_set1 also sends
    // here, get 0 for either facing.
    if (type < 9 || type > 16) return 0;
    const s32 a = ((9 - type) * 0x2000) & 0xFFFF;
    return facing & 1 ? (0x8000 - a) & 0xFFFF : a;
}

static Work* hit_ring_obj_set(const f32* pos, s32 facing, s32 angle, s32 model, u8 list,
                              WorkFn* routine)
{
    Work* wk = ef_work_get(list, routine);
    if (!wk) return nullptr;
    wk->model = efky_obj(model);
    wk->disp_flags = 0x419;
    wk->disp_on = 1;
    wk->facing = (s16)(facing & 1);
    wk->rot[2] = angle;
    pos_set(wk, pos);
    return wk;
}

static Work* hit_mark_rings_set(const f32* pos, s32 facing, s32 type, s32, u8 list)
{
    const s32 a = hit_ring_angle(facing, type);
    /* quirk: the spin ring's scale is never set, so it draws at scale 0 and is not seen;
       it still takes its record for six frames. */
    hit_ring_obj_set(pos, facing, a, 94, list, hit_ring_spin_move);
    Work* r = hit_ring_obj_set(pos, facing, a, 95, list, hit_ring_move);
    if (!r) return nullptr;
    // One count for the pair, tied to the ring that lowers it again. If that ring cannot be made
    // nothing is counted, even though the spin ring may be running.
    hit_mark_cnt_add(1);
    return r;
}

/* ---- the dispatchers ---- */
Work* hitmark_set(const f32* pos, s32 facing, s32 type, s32 arg)
{
    // The count is tested before the new mark is added, so a call with five live marks still
    // passes and six can live at once.
    if (hit_mark_cnt_get() > HIT_MARK_MAX || type < 0 || type > 16) return nullptr;
    const u8 l = HIT_MARK_LIST;
    switch (type) {
    case 0:
        return hit_mark_make(pos, facing, type, arg, l);
    case 1:
    case 2:
        return hit_mark_1_set(pos, facing, type, arg, l);
    case 3:
    case 8:
        return hit_mark_1_plain_set(pos, facing, type, arg, l);
    case 4:
    case 5:
    case 6:
        // Spark marks stop sooner: with four marks alive they are refused while the other types
        // still pass.
        if (hit_mark_cnt_get() > HIT_SPARK_MARK_MAX) return nullptr;
        return hit_mark_spark_set(pos, facing, type, arg, l);
    case 7:
        return hit_burst_set(pos, 0, l);
    default:
        return hit_mark_rings_set(pos, facing, type, arg, l);
    }
}

Work* hitmark_set1(const f32* pos, s32 facing, s32 type, s32 arg)
{
    // There is no limit on this path, yet its masters raise the same count, so marks made here can
    // make hitmark_set refuse its own.
    if (type < 0 || type > 16) return nullptr;
    const u8 l = HIT_MARK_LIST1;
    switch (type) {
    case 0:
        return hit_mark_make(pos, facing, type, arg, l);
    case 1:
    case 2:
    case 3:
    case 8:
        return hit_mark_1_set(pos, facing, type, arg, l);
    default:
        return hit_mark_rings_set(pos, facing, type, arg, l);
    }
}

/* obj's position plus (dx, dy), dx turned with obj's facing. */
static void ofs_pos(const Work* obj, const f32* ofs, f32* pos)
{
    // With the object at x 100 and an offset of 30, facing 1 gives 70 and any other facing 130.
    // Only two offsets are read; z comes from the object.
    pos[0] = obj->facing == 1 ? obj->pos[0] - ofs[0] : obj->pos[0] + ofs[0];
    pos[1] = obj->pos[1] + ofs[1];
    pos[2] = obj->pos[2];
}

Work* hit_mark_set(Work* obj, const f32* ofs, s32 type)
{
    f32 pos[3];
    ofs_pos(obj, ofs, pos);
    // An arg of 0 aims the sparks straight along +y, whichever way the object faces.
    return hitmark_set(pos, obj->facing, type, 0);
}

Work* hit_mark_set1(Work* obj, const f32* ofs, s32 type)
{
    f32 pos[3];
    ofs_pos(obj, ofs, pos);
    return hitmark_set1(pos, obj->facing, type, 0);
}

Work* catch_hit_mark_set(Work* p, const f32* ofs)
{
    f32 pos[3];
    ofs_pos(p, ofs, pos);
    // The mark stands at p's offset but takes the facing of the caught partner; p's own facing
    // serves when there is none.
    const Work* v = p->catch_partner;
    return hitmark_set(pos, v ? v->facing : p->facing, 1, 0);
}
} /* namespace GAME_NS */
