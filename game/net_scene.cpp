/* The lobby's state and its scene set-up: the network controller fills the state and calls
   the screens; the scene set-ups put the lobby's models and sequencing bytes in place. */
#include "game/net.h"

#include "game/disp.h"
#include "game/font.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/work.h"

namespace GAME_NS {
GAME_VAR u8 net_cursor_no, net_wait, net_line_st, net_area_no;
GAME_VAR RoomInfo room_info[ROOM_MAX];
GAME_VAR u8 room_info_cnt, room_btn_no, net_room_no;
GAME_VAR char net_user_id[28 + 1], net_password[20 + 1];
GAME_VAR char net_vs_handle[18], net_vs_key[8 + 1];
GAME_VAR u8 net_rank, net_vs_rank;
GAME_VAR s16 net_lose_cnt, net_lose_add, net_win_cnt2, net_lose_cnt2;
GAME_VAR s16 net_vs_lose_cnt, net_vs_lose_add;
GAME_VAR char net_entry_str[34 + 1];
GAME_VAR u32 net_play_time;
GAME_VAR u16 net_rec_cnt[2];
GAME_VAR u8 net_rec[2][NET_REC_SIZE];
GAME_VAR u32 lobby_time;
GAME_VAR u8 lobby_time_flag;
GAME_VAR s16 board_cnt;
GAME_VAR s32 board_pt;
GAME_VAR u8 board_cursor_no[2], board_decide[2], net_board_side, rec_item_no;
GAME_VAR s16 yesno_ans, yesno_slide;
GAME_VAR u8 sel_on;
GAME_VAR s16 sel_ans;
GAME_VAR s32 sel_close_flag;
GAME_VAR u8 win_side_flag, win_mark_flag;
GAME_VAR s16 win_pict_u, win_pict_v;
GAME_VAR u8 net_scene_code, net_scene_no, net_scene_step, net_scene_req, net_scene_arg;
GAME_VAR u32 net_scene_work;
GAME_VAR Cfn<void()> net_ctrl;

void net_nop() {}

void net_scene_clear()
{
    net_scene_work = 0;
}

/* A fresh scene: silence, empty palettes, textures and pool, the home menu's models. */
void net_scene_init()
{
    sound_all_off();
    se_all_off();
    stream_stop();
    Palette_Init();
    Texture_Init();
    work_init();
    TexLoad(16);
    Sys->step = Sys->sub_step = 0;
    net_scene_work = 0;
}

/* The lobby's screen set-up: its models and textures first, then the font, whose work area
   is where the lobby's textures were read from before they were registered. */
void net_lobby_load()
{
    TexLoad(17);
    font_init();
}

/* After the frame's last text. */
static void net_font_trans()
{
    if (font_w) font_trans();
}

void net_lobby_main()
{
    if (net_ctrl) net_ctrl();
    work_list_move(11);
    work_list_move(12);
    SysTransSet(disp_menu);
    SysTransSet(net_font_trans);
}

void net_scene_set(s32 n)
{
    switch (n) {
    case 0:
        net_scene_init();
        break;
    case 1:
        net_scene_code = 15;
        net_scene_no = net_scene_step = net_scene_req = net_scene_arg = 0;
        net_line_st = 0xF7; /* bit 7: the line is down */
        break;
    case 2:
        net_scene_no = 9;
        net_scene_step = 0;
        net_scene_req = 2;
        net_scene_arg = 0;
        break;
    case 3:
        net_scene_clear();
        break;
    }
}
} /* namespace GAME_NS */
