/* The round's finish by a super move: three large models fly out of the distance toward
   the camera at a fixed apparent height, while the music stops and later comes back. On
   list 9, which moves on during a freeze, taken from the pool's reserve. */
#include "game/ef_hyper.h"

#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
enum {
    FINISH_DISP = DF_TRANS | DF_ROT_X | DF_ROT_Z, /* 0xB */
    FINISH_DISP_T = FINISH_DISP | DF_TRNSL,       /* 0x2B */
    FINISH_A_END = 186,
    FINISH_B_END = 136,
    FINISH_C_END = 150,
    FINISH_C_FADE = 80,
};

/* The finish's height on the plane z 0: the screen's centre line. */
static f32 finish_h()
{
    return scr_work.center_y;
}

void finish_face(Work* obj)
{
    const ScrWork& s = scr_work;
    if (s.eye[2] == 0.0f) return; /* an eye on the plane sees no height */
    const f32 d = s.eye[2] - obj->pos[2];
    const f32 h = (finish_h() - s.eye[1]) * d / s.eye[2];
    obj->pos[1] = s.eye[1] + h;
    s32 a = nlArcTan2(h, d);
    if (d < 0.0f) a += 0x8000;
    obj->rot[0] = a & 0xFFFF;
}

/* Depth steps of object a by the frame's 25-frame stretch, from frame 11. */
static const s16 finish_a_dz[7] = {200, 400, 800, 1200, 1600, 2000, 1000};

static void finish_a_main(Work* wk)
{
    const s32 c = wk->timer;
    if (c >= FINISH_A_END) {
        if (wk->param) s3l_fade_in_set(60);
        work_free(wk);
        return;
    }
    wk->pos[0] = scr_work.eye[0];
    if (c >= 11) wk->pos[2] += (f32)finish_a_dz[(c - 11) / 25];
    finish_face(wk);
    wk->timer++;
}

struct FinishBStep {
    s16 dz;
    s16 drz;
};
static const FinishBStep finish_b_tbl[5] = {
    {400, 437}, {0, 728}, {-600, 1893}, {600, 874}, {-600, 0}};

static void finish_b_main(Work* wk)
{
    const s32 c = wk->timer;
    if (c >= FINISH_B_END) {
        work_free(wk);
        return;
    }
    if (c >= 11) {
        const FinishBStep& st = finish_b_tbl[(c - 11) / 25];
        wk->pos[2] += (f32)st.dz;
        wk->rot[2] = (wk->rot[2] + st.drz) & 0xFFFF;
    }
    wk->timer++;
}

static void finish_c_main(Work* wk)
{
    const s32 c = wk->timer;
    wk->pos[0] = scr_work.eye[0];
    if (c >= FINISH_C_FADE) wk->trnsl -= 0.014285714f;
    if (c >= FINISH_C_END) {
        work_free(wk);
        return;
    }
    finish_face(wk);
    wk->timer++;
}

static Work* finish_work(WorkFn* fn, u32 flags, s32 model)
{
    Work* wk = ef_work_get(9, fn, true);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->disp_flags = flags;
    wk->model = efky_obj(model);
    return wk;
}

/* The final boss's stage keeps its music through a finish that a further form follows. */
static bool finish_music_off()
{
    return !(vs_sys_work.stage == 8 && Sys->finish_flag == 0 && vs_sys_work.round_no != 2);
}

void finish_ef_set()
{
    Work* a = finish_work(finish_a_main, FINISH_DISP, 238);
    if (a) {
        a->pos[0] = scr_work.eye[0];
        a->pos[2] = -100000.0f;
        finish_face(a);
        if (Work* b = finish_work(finish_b_main, FINISH_DISP, 239)) {
            b->parent_matrix = &a->matrix;
            b->pos[2] = 60000.0f;
        }
    }
    if (Work* c = finish_work(finish_c_main, FINISH_DISP_T, 240)) {
        c->trnsl = 1.0f;
        c->pos[0] = scr_work.eye[0];
        c->pos[1] = finish_h();
        c->pos[2] = -40000.0f;
        finish_face(c);
    }
    /* a brings the music back at its end; without a it stays out. */
    if (finish_music_off()) {
        if (a) a->param = 1;
        s3l_fade_out_set(1);
    }
}
} /* namespace GAME_NS */
