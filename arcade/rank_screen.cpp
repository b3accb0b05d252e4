/* The arcade build's set-ups of the ranking screen: four pages of the win table after a
   versus match and of the score table otherwise, the team's place marked when it is among
   the twenty shown, sequenced music, and no load behind it (the cartridge loads each fight
   when it starts). The attract alternates the two tables by its loop count. */
#include "game/fade.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
enum { KIND_SCORE = 0, KIND_WINS = 1, RANK_PAGES = 4, RANK_SONG = 8, DEMO_SONG = 6 };

void rank_disp_set()
{
    Sys->rank_kind = Sys->vs_play ? KIND_WINS : KIND_SCORE;
    rank_scene_set();
    for (s32 i = 0; i < RANK_PAGES; i++) rank_page_set(i, Sys->vs_play ? 5 + i : i);
    const s32 a = rank_index();
    if (a < RANK_OUT) rank_mark_place(a);
    rank_scene_light();
}

void ranking_init()
{
    rank_disp_set();
    Sys->game_on = 1;
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    song_req(RANK_SONG);
    na_req(70 + (s32)(Sys->vbl_cnt & 0xFF) % 3);
}

void rank_demo_init()
{
    Sys->sub_step = 4;
    Sys->result_side = 0;
    const u8 kind = (u8)(Sys->entry_kind & 1);
    Sys->vs_play = kind;
    rank_demo_team(kind);
    rank_disp_set();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    song_req(DEMO_SONG);
    fade_set(0, 20, 0);
}
} /* namespace GAME_NS */
