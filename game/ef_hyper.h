/* The super-move effects beyond the creators of effect.h: the wave maker, the backdrop's
   children and the finish's camera facing. */
#pragma once
#include "game/ef_com.h"
#include "game/effect.h"

namespace GAME_NS {
/* The super-move timer's kinds. */
enum {
    HYPER_EF_NORMAL,
    HYPER_EF_LVUP,
    HYPER_EF_SECOND,
    HYPER_EF_KO,
    HYPER_EF_SCR_FLASH,
    HYPER_EF_TEAM,
    HYPER_EF_SNAP,
    HYPER_EF_ENDING,
    HYPER_EF_KINDS,
};

/* The four waves of a delayed super move, at pos. */
Work* hyper_wave_set(const f32* pos);

/* The backdrop's children, each given its backdrop object. */
Work* ef06_a_set(Work* bg);
Work* ef06_b_set(Work* bg);
Work* ef06_x_set(Work* bg);
Work* ef06_y_set(Work* bg);
/* The backdrop's colour step: each build's choice (ef06_c) between the cycling super-move
   colours and the steady colour of the look. */
void ef06_c_main(Work* wk);
void ef06_c_hyper(Work* wk);
void ef06_c_back(Work* wk);

/* Places obj at the finish height for its depth and turns it to the camera. */
void finish_face(Work* obj);
} /* namespace GAME_NS */
