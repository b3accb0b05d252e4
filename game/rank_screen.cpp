/* The home build's set-ups of the ranking screen: the table by the game's mode (the event
   mode's result page instead after a match there), five pages of scores, the music streamed
   from the disc, and the next fight's load queued behind the screen. */
#include "game/am_load.h"
#include "game/fade.h"
#include "game/pause.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum { KIND_SCORE = 0, KIND_WINS = 1, KIND_SA = 2, RANK_STREAM = 27, DEMO_STREAM = 26 };

void rank_disp_set()
{
    rank_scene_set();
    if (Sys->phase == 96 && Sys->entry_flag) {
        const s32 w = vs_sys_work.winner + 1;
        rank_page_set(w + 5, w + 10);
    } else {
        if (Sys->rank_kind == KIND_WINS)
            for (s32 i = 0; i < 4; i++) rank_page_set(i, 5 + i);
        else
            for (s32 i = 0; i < 5; i++) rank_page_set(i, i);
        const s32 a = rank_index();
        if (a >= RANK_OUT)
            rank_mark_set(2, 0);
        else
            rank_mark_place(a);
    }
    rank_scene_light();
    fight_load_start(8);
}

void ranking_init()
{
    Sys->rank_kind = Sys->game_mode == 7 ? KIND_SA : Sys->vs_play ? KIND_WINS : KIND_SCORE;
    Sys->game_on = 1;
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    stream_req(RANK_STREAM);
    s3l_fade_in_set(1);
    stream_start();
    adx_pause(1);
    rank_disp_set();
    adx_pause(0);
    na_req(70 + (s32)(Sys->vbl_cnt & 0xFF) % 3);
}

/* The attract shows the three tables in turn. */
void rank_demo_init()
{
    Sys->sub_step = 4;
    Sys->result_side = 0;
    const u8 kind = (u8)(Sys->entry_kind % 3);
    Sys->rank_kind = kind;
    Sys->vs_play = kind & 1;
    rank_demo_team(kind);
    rank_disp_set();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    stream_req(DEMO_STREAM);
    s3l_fade_in_set(1);
    stream_start();
    fade_set(0, 20, 0);
    fight_load_start(6);
}
} /* namespace GAME_NS */
