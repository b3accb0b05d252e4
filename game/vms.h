/* The memory-card service of the front end and the records it keeps: one record per card
   drive, the service's own state shared with the screens that drive it, the shop record and
   the play counters of the system file, and the network records the select screen reads.
   Also the front end's other entry points that the main loop, select and menus call. */
#pragma once
#include "dc/dc_vmu.h"
#include "game/work.h"

namespace GAME_NS {
/* Drive = pad port (A-D as 0-3) x 2 + expansion socket; a drive mask has bit n for drive n. */
enum { VMS_DRIVES = 8, VMS_NO_DRIVE = -1, VMS_CAPACITY = 122 };

/* VmsDrive.state */
enum { VMS_ST_MOUNTED = 1, VMS_ST_EMPTY = 2, VMS_ST_CONNECTED = 18 };
/* the file states of a drive record */
enum { VMS_FILE_UNSEEN = 0, VMS_FILE_ABSENT = 1, VMS_FILE_PRESENT = 2 };
/* VmsDrive.result while the drive is connected and its first mount is still to come */
constexpr s32 VMS_PENDING = (s32)0xFFFF0000u;

/* the card file kinds */
enum { VMS_UPLOAD, VMS_SYSTEM, VMS_EXEC, VMS_DOWNLOAD, VMS_NETWORK, VMS_KINDS };

/* result codes of the service beside the library's (BU_...) */
enum : s32 {
    VMS_ERR_NOT_STARTED = -253, /* the load is not started */
    VMS_ERR_DOWNLOAD = -240,    /* download file rejected */
    VMS_ERR_LENGTH = -191,      /* the file is not of its kind's length */
};

/* operation results while running, task results */
enum { VMS_RUNNING = -1 };
enum { VMS_TASK_FAILED = 0, VMS_TASK_DONE = 1, VMS_TASK_RUNNING = 2, VMS_TASK_NO_CARD = 3 };

struct VmsDate { /* 8 bytes */
    /*0x00*/ u16 year;
    /*0x02*/ u8 month, day, hour, minute, second, weekday;
};
static_assert(sizeof(VmsDate) == 8);

struct VmsDrive {            /* 60 bytes */
    /*0x00*/ s32 drive;      /* written by the connect event */
    /*0x04*/ s32 state;      /* VMS_ST_ */
    /*0x08*/ s32 result;     /* of the drive's last operation, or VMS_PENDING */
    /*0x0C*/ s32 capacity;   /* of the connect event: the mount area is capacity x 512 + 32 */
    /*0x10*/ s32 param;      /* the connect event's second value */
    /*0x14*/ s32 sys_file;   /* VMS_FILE_ */
    /*0x18*/ s32 up_file;    /* VMS_FILE_ */
    /*0x1C*/ s32 net_file;   /* VMS_FILE_ */
    /*0x20*/ s32 dow_file;   /* VMS_FILE_ */
    /*0x24*/ s32 own_exec;   /* 1 absent, 2 the game's executable */
    /*0x28*/ s32 other_exec; /* 1 none, 2 another program's executable */
    /*0x2C*/ s32 free_blocks;
    /*0x30*/ s32 exec_room; /* free run from block 0; 0 when an executable exists */
    /*0x34*/ VmsDate date;  /* of the system file, zero when there is none */
};
static_assert(sizeof(VmsDrive) == 60);

struct VmsWork {                   /* 108 bytes */
    /*0x00*/ u32 unlock[4];        /* read from the card; copied to sys_work when a load succeeds */
    /*0x10*/ u32 drive_mask;       /* the drives a task may use, set by its caller */
    /*0x14*/ u32 file_mask;        /* drives that held a system file when the boot flow looked */
    /*0x18*/ u8 task_step;         /* of the running whole task: callers set it to 0 */
    /*0x19*/ u8 step2;             /* a sub-step of the callers */
    /*0x1A*/ u8 net_step, net_sub; /* of the network card checks */
    /*0x1C*/ u16 msg_shown;        /* the network card checks showed a message */
    /*0x1E*/ u8 extras;            /* shop extras bought, 0-7 */
    /*0x1F*/ u8 card_used;         /* a card was loaded, created or chosen: the kept drive */
    /*0x20*/ s32 mounted;          /* the one mounted drive, or -1 */
    /*0x24*/ s32 target;           /* the drive of the running operation */
    /*0x28*/ s32 kept;             /* the drive later saves go to */
    /*0x2C*/ s32 running;          /* 1 while an operation runs */
    /*0x30*/ u32 busy;             /* drives with a request whose completion has not come */
    /*0x34*/ s32 play_point;       /* pending play points */
    /*0x38*/ s32 vs_point;         /* pending versus points */
    /*0x3C*/ u8 op_step;           /* of the running operation, 0 idle */
    /*0x3D*/ u8 loading;           /* the memory-card menu runs the load task */
    /*0x3E*/ u8 saving;            /* a save task runs */
    /*0x3F*/ u8 msg_no;            /* the card message of the card screens */
    /*0x40*/ u8 answer;            /* of their yes/no selectors; the home menu's window number */
    /*0x41*/ u8 sys_applied;       /* a system file was applied */
    /*0x42*/ u8 pad[2];
    /*0x44*/ s32 selected;       /* the drive chosen on a drive screen, or -1 */
    /*0x48*/ VmsDate kept_date;  /* of the kept drive's system file when loaded or saved */
    /*0x50*/ u8 net_key[8];      /* of the network file */
    /*0x58*/ u8 console_id[6];   /* as written in the network file */
    /*0x5E*/ u8 net_cnt_flag;    /* counted once into the shop's network play counter */
    /*0x5F*/ u8 net_key_copy[8]; /* the key when the network file was last written or applied */
    /*0x67*/ u8 dow_sum[2];      /* computed and stored sum of the last download file */
    /*0x69*/ u8 pad2[3];
};
static_assert(sizeof(VmsWork) == 108);
static_assert(offsetof(VmsWork, selected) == 0x44 && offsetof(VmsWork, dow_sum) == 0x67);

struct CsSecretWork {        /* 22 bytes: the shop and play record */
    /*0x00*/ u8 level;       /* 1-99 */
    /*0x01*/ u8 progress;    /* 0-99 */
    /*0x02*/ u16 play_point; /* at most 9999 */
    /*0x04*/ u16 cnt_a;
    /*0x06*/ u16 vs_point; /* at most 9999 */
    /*0x08*/ u16 link_cnt;
    /*0x0A*/ u16 net_cnt1, net_cnt2;
    /*0x0E*/ u16 cnt_b;
    /*0x10*/ u8 net_play;             /* at most 99 */
    /*0x11*/ u8 page;                 /* the shop's page byte, 2 at first */
    /*0x12*/ u8 hour, minute, second; /* play time, stopping at 99:59:59 */
    /*0x15*/ u8 disp;
};
static_assert(sizeof(CsSecretWork) == 22);

/* play counter modes: arcade, versus, score attack, training, network */
enum { PLAY_ARCADE, PLAY_VERSUS, PLAY_SCORE, PLAY_TRAINING, PLAY_NETWORK, PLAY_MODES };
enum { PLAY_CHARS = 59, PLAY_CNT_MAX = 9999 };

struct PlayCounters {                          /* 600 bytes, kept in the system file */
    /*0x000*/ u16 mode[PLAY_MODES];            /* games by mode */
    /*0x00A*/ u16 chr[PLAY_MODES][PLAY_CHARS]; /* picks by mode and character */
};
static_assert(sizeof(PlayCounters) == 600);

struct NetWork {            /* 64 bytes: the network match record */
    /*0x00*/ u32 opened[2]; /* characters opened on each side */
    /*0x08*/ u32 allowed[2];
    /*0x10*/ u32 extra[2]; /* extra colours */
    /*0x18*/ u8 all_open, nb[3];
    /*0x1C*/ u32 team[2][3]; /* each side's three characters, side 0 first */
    /*0x34*/ u8 rest[12];
};
static_assert(sizeof(NetWork) == 64);

/* The keyboard report of port D: modifiers, the six key codes held (0 empty, 1 the
   keyboard's too-many-keys code) and where the keyboard keeps its layout byte (1 Japanese). */
struct KbdData {
    /*0x00*/ u8 ctrl, led;
    /*0x02*/ u8 key[6];
    /*0x08*/ Cptr<const u8> layout;
};
static_assert(sizeof(KbdData) == 12);

/* The card library as the service calls it: one table, the console's by default, so that
   another set of drives can stand in for the library. */
struct VmsLib {
    s32 (*Init)(s32 capacity, u32 drive_mask, void* work, BuInitFn init);
    s32 (*Exit)();
    s32 (*SetCompleteCallback)(BuCompleteFn fn);
    s32 (*MountDisk)(s32 drive, void* work, u32 size);
    s32 (*Unmount)(s32 drive);
    s32 (*LoadFile)(s32 drive, const char* name, void* buffer, s32 blocks);
    s32 (*LoadFileEx)(s32 drive, const char* name, void* buffer, s32 first, s32 blocks);
    s32 (*SaveFile)(s32 drive, const char* name, const void* data, s32 blocks, const BuTime* time,
                    u32 flags);
    s32 (*SaveExecFile)(s32 drive, const char* name, const void* data, s32 blocks,
                        const BuTime* time, u32 flags);
    s32 (*RewriteExecFile)(s32 drive, const char* name, const void* data, s32 first, s32 blocks);
    s32 (*DefragDisk)(s32 drive, void* work);
    s32 (*IsExistFile)(s32 drive, const char* name);
    s32 (*FindExecFile)(s32 drive, char* name);
    s32 (*GetFileInfo)(s32 drive, const char* name, BuFileInfo* info);
    s32 (*GetFileSize)(s32 drive, const char* name);
    s32 (*GetDiskFree)(s32 drive, s32 kind);
    s32 (*MakeBackupFileImage)(void* image, const BuFileImageDesc* desc);
    s32 (*AnalyzeBackupFileImage)(BuFileImageDesc* desc, const void* image);
};
extern const VmsLib vms_lib_console;
extern const VmsLib* vms_lib;

enum { VMS_BUF_A_SIZE = 25600, VMS_BLOCK = 512, VMS_LCD_W = 48, VMS_LCD_H = 32 };
enum { VMS_EXEC_BLOCKS = 64 };

extern VmsWork vms_work;
extern VmsDrive vms_slot[VMS_DRIVES];
extern u8 vms_buf_a[VMS_BUF_A_SIZE];
extern u8 vms_buf_b[3][VMS_BLOCK];
extern u8 vms_lcd_buf[VMS_LCD_W * VMS_LCD_H];
extern CsSecretWork cs_secret_work;
/* the bytes of the card executable image the start-up read ("VS4.BIN") */
extern u32 vms_exec_len;
extern PlayCounters play_cnt;
extern u8 rom_dma_flag;
extern NetWork net_w;
extern s16 net_vs_win_cnt, net_win_cnt, net_win_add, net_vs_win_add;
extern Cptr<const KbdData> kbd_data;
extern u16 kbd_now, kbd_old, kbd_on, kbd_rep;
extern u8 kbd_cnt[6];

/* vms: start-up, completions, the per-frame mount (vms_init and vms_check are each build's
   own: the home build's start the service and mount its drives) */
void vms_init();
void vms_check();
s32 vms_start();
void vms_callback_set();
s32 vms_callback(s32 drive, s32 op, s32 result, u32 param);
void vms_exit();
void vms_mount_next();

/* checks: -1 while any drive is still being mounted where they wait, and in a build whose
   cards are switched off (vms_cards_off) */
s32 vms_cards_off();
s32 vms_card_ck(s32 drive);
s32 vms_card_sys_ck(s32 drive);
s32 vms_check_unit();
s32 vms_ports_card_now_ck();
s32 vms_check_datafile();
s32 vms_check_execfile();
s32 vms_check_other_execfile();
s32 vms_check_free_data();
s32 vms_check_free_exec();
s32 vms_ports_net_ck();
extern s32 vms_net_seam; /* drives the network-file check reports: 0 but in tests */
s32 vms_ports_dow_ck();
s32 vms_ports_up_ck();
s32 vms_ports_ck6();
s32 vms_ports_save_ck();

/* dates and network data */
s32 vms_date_get(s32 drive, VmsDate* out);
void vms_date_keep(s32 drive);
s32 vms_date_ck(s32 drive);
s32 vms_id_ck();
s32 vms_net_key_ck();
void vms_net_data_set();
s32 vms_net_cnt_up();

/* operations: -1 while running, then the result (0 success) */
s32 vms_data_save(s32 kind, s32 drive);
s32 vms_data_load(s32 kind, s32 drive);
s32 vms_exec_save(s32 drive);
s32 vms_exec_reload(s32 drive, s32 block);
s32 vms_exec_resave(s32 drive, s32 block);

/* tasks: VMS_TASK_ */
s32 vms_task_load_all(s32 drive, s32 mode);
s32 vms_task_auto_save();
s32 vms_task_save_all(s32 drive, s32 flag);

/* play counters */
void mode_cnt_up();
void pl_cnt_up(s32 chr);

/* the card's own screen */
void vms_lcd_conv(const u8* picture);
s32 vms_lcd_put(s32 drive);

/* the wallpaper of the menu's screens (dm0c_menu) */
void dm0c_wall_paper(s32 flag);

/* the rest of the front end */
void home_menu();
u16 menu_sw_get(s32 pads);
void kbd_read();
Work* pause_bg_set();
Work* pause_win_set();
Work* pause_cursor_set();
Work* pause_sub_win_set();
Work* pause_sub_cursor_set();
Work* pause_cfg_set();
Work* pause_opt_set();
Work* pause_yn_win_set();
Work* pause_yn_cursor_set();
void menu_obj_disp(Work* wk);
void pause_obj_disp(Work* wk);
} /* namespace GAME_NS */
