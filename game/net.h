/* The network lobby's shared state: what the network controller writes and the lobby's
   screens read (rooms, the player's and the opponent's records and profiles, the lobby
   clock), and the scene bytes the two use to sequence the lobby's scenes. */
#pragma once
#include "game/game.h"
#include "game/vms_data.h" /* the card's network file: handle, file key, entry numbers */

namespace GAME_NS {
enum { ROOM_MAX = 10, NET_REC_SIZE = 553 };

struct RoomInfo { /* 134 bytes: one room line */
    /*0x00*/ u8 spare[2];
    /*0x02*/ u8 open; /* the room takes players */
    /*0x03*/ u8 pad;
    /*0x04*/ s16 players; /* in the room */
    /*0x06*/ char name[128];
};
static_assert(sizeof(RoomInfo) == 134);

/* a profile of net_rec: offsets of its fields */
enum {
    REC_TEXT1 = 0,   /* up to 18 bytes drawn */
    REC_TEXT2 = 128, /* up to 34 */
    REC_TEXT3 = 256, /* up to 36 */
    REC_TEXT4 = 320, /* up to 40 */
    REC_CODES = 384, /* 3 bytes, then 4 */
    REC_TEXT5 = 394, /* up to 28 */
    REC_TITLE = 512,
    REC_AGE = 530,   /* a 4-byte number text */
    REC_ENTRY = 534, /* the entry number as text, 10 bytes */
    REC_PART = 544,  /* chooses a window part's model */
};

extern u8 net_cursor_no, net_wait, net_line_st, net_area_no;
extern RoomInfo room_info[ROOM_MAX];
extern u8 room_info_cnt, room_btn_no, net_room_no;
extern char net_user_id[28 + 1], net_password[20 + 1];
extern char net_vs_handle[18], net_vs_key[8 + 1];
extern u8 net_rank, net_vs_rank;
extern s16 net_lose_cnt, net_lose_add, net_win_cnt2, net_lose_cnt2;
extern s16 net_vs_lose_cnt, net_vs_lose_add;
extern char net_entry_str[34 + 1];
extern u32 net_play_time; /* seconds */
extern u16 net_rec_cnt[2];
extern u8 net_rec[2][NET_REC_SIZE]; /* own, the opponent's */
extern u32 lobby_time;              /* frames, counted by the vertical blank */
extern u8 lobby_time_flag;
extern s16 board_cnt;
extern s32 board_pt;
extern u8 board_cursor_no[2], board_decide[2], net_board_side, rec_item_no;
extern s16 yesno_ans, yesno_slide;
extern u8 sel_on;
extern s16 sel_ans;
extern s32 sel_close_flag;
extern u8 win_side_flag, win_mark_flag;
extern s16 win_pict_u, win_pict_v;
extern u8 net_scene_code, net_scene_no, net_scene_step, net_scene_req, net_scene_arg;
extern u32 net_scene_work;

/* dm0d_num */
void num_comma_str(char* out, s32 value); /* out: 10 bytes */
s32 num_comma_set(f32 x, f32 y, f32 z, u32 col, s32 value);
u32 num_bcd_get(u32 value);
s32 str_num_get(const char* text);
void str_wide_set(char* out, const char* in, s32 n);

/* net_vms: the upload file's body into upload_buf, naming host_upload_server; 0 when the
   console's ID cannot be read */
extern u8 html_id[8];
s32 upload_html_make();

/* net_vms: the card checks before the lobby goes on, run every frame with an entry type
   0-6 or 10; 2 running, 1 the card is fine, 0 the player goes on without it. The lobby's
   card message is the message byte of vms_work, its answer the answer byte; the message
   window writes 0 there when its selector has closed. */
enum { NET_VMS_OFF = 0, NET_VMS_OK = 1, NET_VMS_RUNNING = 2 };
void net_vms_init();
s32 net_vms_main(s32 type);

/* net_scene. The network controller's frame: null on this system, where nothing opens the
   lobby; a controller that sets it runs the lobby in the home menu's task while the game
   mode is network (5), each frame first, then the lobby's elements and their drawing. */
extern Cfn<void()> net_ctrl;
void net_lobby_load();
void net_lobby_main();
void net_scene_set(s32 n);
void net_scene_init();
void net_scene_clear();
void net_nop();
} /* namespace GAME_NS */
