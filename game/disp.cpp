/* The fight's move order with the super-move freeze and the slow motion, the display passes
   that turn object lists and display buckets into graphics calls, and the screens'
   compositions. */
#include "game/disp.h"
#include "game/lib_stub.h"

#include "game/effect.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/hit.h"
#include "game/mes.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/vs_sys.h"

namespace GAME_NS {

// Moves the fight's objects once a frame, then draws them from their work lists and priority
// buckets. all_work_move takes the freeze mask from game_stop_ck and picks the lists that may
// move. Each display pass first sets a camera matrix, then goes through a list twice: once to
// build the objects' matrices, once to draw them. Fighters and their effects are drawn as sprites,
// and prio_z carries the depth reached in each bucket from one sprite to the next.
GAME_VAR f32 prio_z[PRIO_MAX];

/* The design space's scale to the screen, and the eye distance of the default camera, at
   which sprites appear at their design size. */
static constexpr f32 SCALE_X = 1.6666666f, SCALE_Y = 2.142857f, EYE_Z = 812.3573f;
/* The word of a pause-menu object that names its own display routine. */
static constexpr int PAUSE_DISP_WORD = 0;

// Returns the stop bits as they stood on entry, bit 0 for team[0]'s side and bit 1 for team[3]'s.
// If the checks change the bits, every side that was set is cleared, but this frame still runs
// under the old mask.
u8 game_stop_ck()
{
    PlayerWork* pt[2] = {vs_sys_work.team[0], vs_sys_work.team[3]};
    u8 m = 0;
    for (PlayerWork* p : pt)
        if (p) m |= p->stop_bits;
    for (int side = 0; side < 2; side++)
        if (pt[side] && (m & (1 << side))) pl_hyper_stop_ck(pt[side]);
    u8 after = 0;
    for (PlayerWork* p : pt)
        if (p) after |= p->stop_bits;
    if (after != m)
        for (int side = 0; side < 2; side++)
            if (pt[side] && (m & (1 << side))) pl_hyper_stop_clr(pt[side]);
    return m;
}

// The low four bits of slow_step pick one bit of slow_mask, so the pattern repeats every 16 steps.
// With a mask of 0x5555, step 2 holds and step 3 moves; a zero mask never holds.
static bool slow_hold()
{
    return (vs_sys_work.slow_mask >> (vs_sys_work.slow_step & 15)) & 1;
}

void all_work_move()
{
    const u8 stop = game_stop_ck();
    vs_sys_work.freeze = stop;
    pl_work_move();
    bright_set(stop ? 0.5f : 1.0f);
    // Slow motion holds back only lists 1 to 4 and scr_move; the fighters' move call and the later
    // lists run on held frames too.
    if (!slow_hold()) {
        if (!stop) {
            work_list_move(3);
            work_list_move(4);
            work_list_move(1);
            work_list_move(2);
        } else {
            // In a freeze lists 3 and 1 stand still while 4 and 2 go on.
            work_list_move(4);
            work_list_move(2);
        }
        // Asked again because the answer is read afresh: a mask or step changed while the lists
        // moved already counts for scr_move.
        if (!slow_hold()) scr_move();
    }
    if (!stop) {
        static const u8 lists[] = {5, 6, 10, 7, 8, 9};
        for (u8 l : lists) work_list_move(l);
        stage_frame();
    } else {
        // Lists 5, 10 and 7 and the stage's frame step wait for the freeze to end.
        work_list_move(6);
        work_list_move(8);
        work_list_move(9);
    }
    pl_hit_work_set();
    bg_move();
    work_list_move(11);
    work_list_move(12);
    fog_set();
}

f32 obj_scale_max(f32 x, f32 y, f32 z)
{
    f32 m = x > y ? x : y;
    return m > z ? m : z;
}

// Builds the matrix on the stack and leaves the result in wk->matrix for obj_disp and for
// children. A parent's matrix is used as it stands, so the parent must be calculated first.
void obj_matrix_set(Work* wk, int list, bool squeeze)
{
    nlPushMatrix(nullptr);
    if (wk->parent_matrix)
        nlLoadMatrix(wk->parent_matrix);
    else
        nlUnitMatrix();
    const u32 f = wk->disp_flags;
    // wk->matrix still holds the previous result here, so with this flag the transforms add up
    // from call to call.
    if (f & DF_PREV_MAT) nlMultiMatrix(&wk->matrix);
    if (squeeze && (f & DF_SQUEEZE)) {
        // Done before the translation, so positions shrink too: a y of 100 lands at 93. A child
        // skips it, since a squeezed parent's matrix already contains it.
        if (!wk->parent_matrix) nlScale(1.0f, 0.93f, 1.0f);
        if (f & DF_TRANS) nlTranslateV(wk->pos);
    } else if (f & DF_TRANS) {
        // Lists 7 to 9 take a tenth of the position, 50 becoming 5. On a list named in neither
        // test DF_TRANS has no effect here.
        if (list == 5 || list == 6 || list == 11 || list == 13)
            nlTranslateV(wk->pos);
        else if (list >= 7 && list <= 9)
            nlTranslate(wk->pos[0] * 0.1f, wk->pos[1] * 0.1f, wk->pos[2] * 0.1f);
    }
    const f32* eye = scr_work.eye_old;
    if (f & DF_FACE_Y) nlRotateAY(nlArcTan((eye[0] - wk->pos[0]) / (eye[2] - wk->pos[2])));
    if (f & DF_FACE_X) nlRotateAX(nlArcTan(-(eye[1] - wk->pos[1]) / (eye[2] - wk->pos[2])));
    if (f & DF_ROT_Z) nlRotateAZ(wk->rot[2]);
    if (f & DF_ROT_Y) nlRotateAY(wk->rot[1]);
    if (f & DF_ROT_X) nlRotateAX(wk->rot[0]);
    if (f & DF_SCALE) nlScaleV(wk->scale);
    nlGetMatrix(&wk->matrix);
    nlPopMatrix(1);
}

// Does not look at disp_on, so a hidden parent is still passed to obj_calc and its children are
// not left with an old matrix.
void obj_calc_list(int list)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next) obj_calc(wk, list);
}

// With both flags the colours multiply, 0.5 and 0.5 giving 0.25. With neither, white is set, so
// the previous object's colour does not carry over.
void obj_fade_set(Work* wk)
{
    f32 r = 1.0f, g = 1.0f, b = 1.0f;
    if (wk->disp_flags & DF_FADE) {
        r = wk->fade_col[0];
        g = wk->fade_col[1];
        b = wk->fade_col[2];
        if (wk->disp_flags & DF_SCR_FADE) {
            r *= scr_fade_col[0];
            g *= scr_fade_col[1];
            b *= scr_fade_col[2];
        }
    } else if (wk->disp_flags & DF_SCR_FADE) {
        r = scr_fade_col[0];
        g = scr_fade_col[1];
        b = scr_fade_col[2];
    }
    nlObjPutSetFadeColor(r, g, b);
}

// Needs wk->matrix from an earlier obj_calc. Lists 11 and 13 use the calls without the view
// matrix.
void obj_disp(Work* wk, int list)
{
    nlPushMatrix(nullptr);
    nlLoadMatrix(&wk->matrix);
    const u32 f = wk->disp_flags;
    if (f & DF_SCALE) nlSetScaleFactor(obj_scale_max(wk->scale[0], wk->scale[1], wk->scale[2]));
    obj_fade_set(wk);
    void* model = wk->model;
    const bool screen = list == 11 || list == 13;
    if (f & DF_MODVOL) {
        nlObjPutMvSetIntensity(0x80);
        nlObjPutMvClosedVolumeUseViewMatrix(model);
    } else {
        // The environment map is an extra put; the model itself is still drawn below.
        if (f & DF_ENVMAP) nlObjPutCheapEnvMap(model);
        if (f & DF_TRNSL) {
            if (screen)
                nlObjPutTrnsl(model, wk->trnsl);
            else
                nlObjPutUseViewMatrixTrnsl(model, wk->trnsl);
        } else if (screen) {
            nlObjPut(model);
        } else {
            nlObjPutUseViewMatrix(model);
        }
    }
    nlPopMatrix(1);
}

// The display function runs after the matrices are made, so a position it changes shows only once
// the matrix is calculated again. It is not called for an object that is hidden or has no model.
void obj_disp_list(int list)
{
    for (Work* wk = work_top[list]; wk; wk = wk->next) {
        if (!wk->disp_on || !wk->model) continue;
        if (wk->disp_func) wk->disp_func(wk);
        obj_disp(wk, list);
    }
}

void obj_func_set(Work* wk, WorkFn* fn)
{
    wk->disp_func = fn;
}

void obj_func(Work* wk)
{
    if (wk->disp_func) wk->disp_func(wk);
}

static void list_disp(int list)
{
    obj_calc_list(list);
    obj_disp_list(list);
}

/* The sprite transform row no of a table whose rows end where its owner's sets begin. */
static const u16* spr_tr_row(const Work* owner, const u8* tbl, u8 no)
{
    // Row 0 means no transform.
    if (no == 0 || !tbl) return nullptr;
    // A row takes 16 bytes and must end by anim_base: with an anim_base of 64, row 3 ends at 64
    // and passes, while row 4 would end at 80.
    if ((u32)(no + 1) * 16 > owner->anim_base) return nullptr;
    return reinterpret_cast<const u16*>(tbl + 16 * no);
}

// Projects the position with the matrices in force, so the caller must have set the fight camera.
static void spr_disp(Work* wk, const Work* owner, const u8* tbl)
{
    const int b = wk->prio_bucket & (PRIO_MAX - 1);
    f32 sx = 0, sy = 0, iw = 0;
    nlMakeModelViewProjectMatrix();
    nlScreenPoint(wk->pos[0], wk->pos[1], wk->pos[2], &sx, &sy, &iw);
    NlSpriteRec& s = wk->spr;
    s.x = sx;
    s.y = sy;
    s.z = scr_work.eye[2] * 0.1f + prio_z[b];
    // An eye twice as far away as EYE_Z gives 2 and halves the sprite.
    const f32 dist = scr_work.eye[2] / EYE_Z;
    s.scale_x = SCALE_X * wk->scale[0] / dist;
    s.scale_y = SCALE_Y * wk->scale[1] / dist;
    s.rotation = (u16)wk->rot[2];
    s.mode = 0;
    s.flags = (u32)(s32)wk->facing;
    wk->spr_pivot[0] = (u16)wk->spr_ofs[0];
    wk->spr_pivot[1] = (u16)wk->spr_ofs[1];
    if (const u16* row = spr_tr_row(owner, tbl, wk->spr_tr_no)) {
        // Scales are in thousandths, 1500 meaning 1.5. Scale and rotation combine with the
        // object's own, the pivot is replaced, and the flags are XORed, so a flip on an already
        // flipped sprite cancels out.
        s.scale_x *= row[0] / 1000.0f;
        s.scale_y *= row[1] / 1000.0f;
        s.rotation = (u16)(s.rotation + row[2]);
        wk->spr_pivot[0] = row[3];
        wk->spr_pivot[1] = row[4];
        s.flags = (u32)(s32)wk->facing ^ row[5];
    }
    const s32 n = sprite_disp(wk);
    if (n > 0) {
        Sys->spr_cnt += n;
        // Moves the bucket's depth on by 0.001 for each unit of the returned count, so 12 add
        // 0.012 and the next sprite in the bucket gets a depth of its own.
        prio_z[b] += n * 0.001f;
    }
}

void pl_disp(Work* wk)
{
    if (!wk->disp_on) return;
    scr_matrix_set();
    spr_disp(wk, wk, wk->spr_tr_tbl);
}

// An effect takes its transform rows from the fighter in pl_slot; a slot outside the fighters'
// range leaves it without a table, so it is drawn untransformed.
void ef_disp(Work* wk)
{
    if (!wk->disp_on || wk->list_no < 1 || wk->list_no > 4) return;
    const Work* owner = wk->pl_slot < PL_MAX ? &pl_work[wk->pl_slot] : nullptr;
    spr_disp(wk, owner ? owner : wk, owner ? owner->spr_tr_tbl.get() : nullptr);
}

void prio_disp()
{
    /* The effects project through the fight camera's matrices (ef_disp sets none): set them
       here, or an effect drawn before the first fighter would take whatever matrices the
       last display function left (the 2-D layer's: off at infinity). */
    scr_matrix_set();
    for (int b = 0; b < PRIO_MAX; b++) {
        for (int i = 0; i < disp_prio_cnt[b]; i++) {
            Work* wk = disp_prio_w[b][i];
            if (wk->list_no == 0)
                pl_disp(wk);
            else
                ef_disp(wk);
        }
    }
}

void stage_disp()
{
    if (stage_no == 8) return;
    void* model = obj_model(obj_stg, 0);
    if (!model) return;
    scr_matrix_set();
    nlPushMatrix(nullptr);
    // The unit matrix puts the stage model at its own coordinates, with no object transform.
    nlUnitMatrix();
    nlObjPutSetFadeColor(scr_fade_col[0], scr_fade_col[1], scr_fade_col[2]);
    nlObjPutUseViewMatrix(model);
    nlPopMatrix(1);
}

/* A translucent strip over the whole screen in the fade colour. */
static void screen_strip()
{
    const u32 c = fade_work.color;
    const NlStripVertex v[4] = {{0.0f, 0.0f, 1.0f, c},
                                {640.0f, 0.0f, 1.0f, c},
                                {0.0f, 480.0f, 1.0f, c},
                                {640.0f, 480.0f, 1.0f, c}};
    nlDispStripCoordMode(0);
    nlDispStripTrnsl(4, v);
}

void fade_disp()
{
    screen_strip();
}

// The flash value picks the passes: 1 leaves out the fighters and the stage, and any other nonzero
// value leaves out the stage and the front layer.
void game_disp()
{
    switch (flash_flag_get()) {
    case 0:
        prio_disp();
        // Hides the stage model and list 5 only; list 6 is still drawn.
        if (!Sys->stage_hide) {
            stage_disp();
            stage_obj_disp();
        }
        stage_obj2_disp();
        far_obj_disp();
        front_disp();
        break;
    case 1:
        far_obj2_disp();
        front_disp();
        break;
    default:
        prio_disp();
        far_obj_disp();
        far_obj2_disp();
        break;
    }
    if (Sys->demo_flag == 1) spr_mark_disp();
}

void stage_obj_disp()
{
    scr_matrix_set();
    list_disp(5);
}

void stage_obj2_disp()
{
    scr_matrix_set();
    list_disp(6);
}

void far_obj_disp()
{
    scr_far_matrix_set();
    list_disp(7);
    list_disp(8);
}

void far_obj2_disp()
{
    scr_far_matrix_set();
    list_disp(9);
}

void front_disp()
{
    scr_2d_matrix_set();
    list_disp(11);
    if (Sys->phase != 64) front_ef_disp();
}

void front_ef_disp()
{
    for (Work* wk = work_top[12]; wk; wk = wk->next)
        if (wk->disp_on) ef12_disp(wk);
}

// The result tells disp_all whether to add the versus record.
s32 disp_sel_lists()
{
    scr_2d_matrix_set();
    list_disp(11);
    if (Sys->interlude_disp > 1) return 0;
    scr_matrix_set();
    list_disp(5);
    scr_far_matrix_set();
    list_disp(7);
    // List 1 is drawn under the far matrix set for list 7.
    list_disp(1);
    return 1;
}

void disp_front_stage()
{
    scr_2d_matrix_set();
    list_disp(11);
    if (Sys->interlude_disp > 1) return;
    scr_matrix_set();
    list_disp(5);
}

void disp_front_stage2()
{
    disp_front_stage();
}

void disp_front_obj()
{
    scr_2d_matrix_set();
    list_disp(11);
}

void disp_front_obj2()
{
    disp_front_obj();
}

void disp_stage_obj()
{
    scr_matrix_set3();
    list_disp(5);
}

// Unlike disp_front_stage, draws list 5 before the 2-D list and ignores the interlude.
void disp_stage_front()
{
    scr_matrix_set();
    list_disp(5);
    scr_2d_matrix_set();
    list_disp(11);
}

void disp_menu()
{
    scr_2d_matrix_set();
    list_disp(11);
    // In mode 5 list 12 holds ordinary models; otherwise its objects are drawn from their part
    // lists.
    if (Sys->game_mode == 5) {
        list_disp(12);
        return;
    }
    for (Work* wk = work_top[12]; wk; wk = wk->next)
        if (wk->disp_on) menu_obj_disp(wk);
}

// Goes through the list itself instead of using obj_disp_list, because each object chooses its own
// routine; disp_func is not called here.
void disp_pause()
{
    scr_2d_matrix_set();
    obj_calc_list(13);
    for (Work* wk = work_top[13]; wk; wk = wk->next) {
        if (!wk->disp_on) continue;
        if (wk->lw[PAUSE_DISP_WORD])
            pause_obj_disp(wk);
        else
            obj_disp(wk, 13);
    }
}

void disp_front_spr()
{
    scr_2d_matrix_set();
    list_disp(11);
    screen_strip();
    nlSetCommonTextureOffset(0);
    // The records go out as stored, with no projection and no disp_on test, so every object on
    // list 6 must already have its sprite record filled in.
    for (Work* wk = work_top[6]; wk; wk = wk->next) nlSprPut(&wk->spr);
}

void disp_st_demo_end()
{
    spr_mes_put(12, 12);
}
} /* namespace GAME_NS */
