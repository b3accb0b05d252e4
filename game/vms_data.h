/* The files the game keeps inside a memory card, byte by byte as they are stored (all
   numbers little-endian): the system save, the network file, the download file, the
   executable's data block, and the routines that build, check and apply them. */
#pragma once
#include "game/vms.h"

namespace GAME_NS {
struct VmsRankSave { /* 24 bytes: a ranking entry as the system file keeps it */
    /*0x00*/ u8 name[4];
    /*0x04*/ u8 chr[3];
    /*0x07*/ u8 assist[3];
    /*0x0A*/ u8 wins;
    /*0x0B*/ u8 ending;
    /*0x0C*/ u32 score[2]; /* BCD: low word, high word */
    /*0x14*/ u8 time[3];   /* minutes, seconds, hundredths */
    /*0x17*/ u8 na;        /* not written */
};
static_assert(sizeof(VmsRankSave) == 24);

struct VmsWinSave { /* 8 bytes: a win-ranking entry */
    /*0x00*/ u8 name[4];
    /*0x04*/ u8 chr[3];
    /*0x07*/ u8 wins;
};
static_assert(sizeof(VmsWinSave) == 8);

enum { VMS_RANK_SAVED = 20 };

struct VmsSystemSave {        /* 0x728 bytes: kind 1 */
    /*0x000*/ SyRtcDate made; /* the first save's date, written while its year is 0 */
    /*0x00A*/ u8 na0[2];
    /*0x00C*/ u8 level, progress;
    /*0x00E*/ u16 play_point, cnt_a, vs_point;
    /*0x014*/ u32 unlock[4];
    /*0x024*/ u8 extras;
    /*0x025*/ u8 play_time[3]; /* hours, minutes, seconds */
    /*0x028*/ u16 net_cnt1, net_cnt2;
    /*0x02C*/ u8 page, net_play;
    /*0x02E*/ u16 link_cnt, cnt_b;
    /*0x032*/ u8 play_end; /* sys_work's end-of-play flag */
    /*0x033*/ u8 na1;
    /*0x034*/ VmsRankSave score[VMS_RANK_SAVED];
    /*0x214*/ VmsWinSave win[VMS_RANK_SAVED];
    /*0x2B4*/ VmsRankSave sa[VMS_RANK_SAVED];
    /*0x494*/ PlayCounters play_cnt;
    /*0x6EC*/ u16 link_cnt2;
    /*0x6EE*/ u8 na2[2];
    /*0x6F0*/ u8 rule[4]; /* difficulty, round time, damage, speed */
    /*0x6F4*/ u8 na3;     /* the sound mode is not saved */
    /*0x6F5*/ u8 opt5[5]; /* option bytes 5-9 */
    /*0x6FA*/ u16 opt_w;
    /*0x6FC*/ u8 opt12[4];
    /*0x700*/ f32 ofs_x, ofs_y;
    /*0x708*/ u8 opt28[4];
    /*0x70C*/ u16 button[2][6];
    /*0x724*/ u16 sum16; /* of the 914 words before it */
    /*0x726*/ u16 sum8;  /* of the 1828 bytes before the word sum */
};
static_assert(sizeof(VmsSystemSave) == 0x728);
static_assert(offsetof(VmsSystemSave, play_cnt) == 0x494 &&
              offsetof(VmsSystemSave, ofs_x) == 0x700);

struct VmsNetworkFile {         /* 0x980 bytes: kind 4 */
    /*0x000*/ u8 account1[128]; /* the lobby's account blocks, carried unchanged */
    /*0x080*/ u8 account2[128];
    /*0x100*/ u8 account3[10];
    /*0x10A*/ u8 account4[118];
    /*0x180*/ u8 account5[64];
    /*0x1C0*/ u8 account6[64];
    /*0x200*/ u32 entry_num2, entry_num3, entry_num;
    /*0x20C*/ u8 key_list[50][26]; /* each entry's last 18 bytes first */
    /*0x720*/ u8 handle[18];
    /*0x732*/ u8 file_key[8];
    /*0x73A*/ u8 console_id[6];
    /*0x740*/ u8 account7[14];
    /*0x74E*/ u8 account_b1, account_b2;
    /*0x750*/ u8 cnt_flag;
    /*0x751*/ u8 na[559];
};
static_assert(sizeof(VmsNetworkFile) == 0x980);

enum { VMS_ITEMS = 56 };

struct VmsDownloadFile { /* 0x4C bytes: kind 3, read only */
    /*0x00*/ u8 item[VMS_ITEMS];
    /*0x38*/ u32 word[4]; /* A0, A1, B0, B1 */
    /*0x48*/ u8 extras;
    /*0x49*/ u8 na[2];
    /*0x4B*/ u8 sum; /* of the bytes before it */
};
static_assert(sizeof(VmsDownloadFile) == 0x4C);

struct VmsExecData {             /* 512 bytes: block 5 of the card executable */
    /*0x00*/ u8 item[VMS_ITEMS]; /* unlock items */
    /*0x38*/ u8 extras;
    /*0x39*/ u8 level, progress, page;
    /*0x3C*/ u8 net_cnt1[2], net_cnt2[2]; /* base-100 digits: low, then high */
    /*0x40*/ u8 net_play;
    /*0x41*/ u8 play_time[3];
    /*0x44*/ u8 play_point[2], cnt_a[2], vs_point[2], link_cnt[2];
    /*0x4C*/ u8 play_end;
    /*0x4D*/ u8 region; /* written, not read back */
    /*0x4E*/ u8 kept[2];
    /*0x50*/ u8 sum; /* of the bytes before it */
    /*0x51*/ u8 rest[431];
};
static_assert(sizeof(VmsExecData) == VMS_BLOCK);

/* unlock item byte */
enum : u8 { ITEM_FLAG_A = 0x80, ITEM_FLAG_B = 0x40, ITEM_SECOND = 0x20, ITEM_BIT = 0x1F };

enum { VMS_UPLOAD_SIZE = 0x6000 };

extern VmsSystemSave vms_sys_buf;
extern VmsNetworkFile vms_net_buf;
extern VmsDownloadFile vms_dow_buf;
extern u8 upload_buf[VMS_UPLOAD_SIZE];
extern const u8 vms_unlock_tbl[VMS_ITEMS];

/* the lobby's globals that the network file carries */
extern u8 net_account1[128], net_account2[128], net_account3[10], net_account4[118];
extern u8 net_account5[64], net_account6[64], net_account7[14];
extern u8 net_account_b1, net_account_b2;
extern u32 net_entry_num, net_entry_num2, net_entry_num3;
extern u8 net_key_list[50][26];
extern u8 net_handle[18];
extern u8 net_file_key[8];
extern u8 net_file_flag;

/* The card file name of a kind, its body size and its blocks. */
const char* vms_file_name(s32 kind);
s32 vms_file_blocks(s32 kind);

/* The date a file is saved with, from the build's clock. */
void vms_save_date(BuTime* t);
/* Builds a kind's body from the records; the cabinet writes the blocks as they were read and
   builds none. */
void vms_data_make(s32 kind);
s32 vms_file_make(s32 kind);
s32 vms_file_save(s32 kind, s32 drive);
s32 vms_file_load(s32 kind, s32 drive);
s32 vms_file_unpack(s32 kind);
/* Applies a loaded body to the records; in the cabinet a load applies nothing. */
void vms_data_set(s32 kind);
void vms_net_data_get();
/* The data block read into or built in vms_buf_b[block] (0 for a block out of range). */
VmsExecData* vms_exec_block(s32 block);
/* A counter of the data block as two base-100 digits: low, then high. */
void vms_digits_put(u8* out, u16 v);
u16 vms_digits_get(const u8* in);
s32 vms_exec_flag_set(u8 flags, s32 item);
/* Each build's own (vms_card): the block built from the records before it is written, and
   the block read from a card taken into them (1; the cabinet answers 0 for an empty
   block). */
u8 vms_exec_data_make(s32 block);
s32 vms_card_read(s32 block);
void vms_card_open_get(s32 block);
s32 vms_dow_read();
u16 vms_sum_a16(const VmsSystemSave* save);
u16 vms_sum_a8(const VmsSystemSave* save);
u8 vms_sum_b(s32 block);
u8 vms_sum_c();
void vms_data_default();
/* The system file the load task read and has not taken yet: its sums are right. */
s32 vms_sys_sum_ck();
/* Takes the system file that the load task read and checked: the records get its values,
   brought into range. */
void vms_sys_take();
} /* namespace GAME_NS */
