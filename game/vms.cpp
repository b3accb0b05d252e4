/* The memory-card service: one record per card drive, learnt from the library's completion
   callback (which cards are present, which of the game's files they hold); one drive
   mounted at a time from the main loop; every card operation a step machine called once a
   frame until it ends; the three whole tasks (load everything, create the system file, save
   everything); the checks the screens poll; the card's own screen; the play counters. All
   of it runs on the game's coroutine, and completions arrive once a frame, before the
   game's frame. */
#include "game/vms.h"

#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"
#include "game/vms_data.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR VmsWork vms_work;
GAME_VAR VmsDrive vms_slot[VMS_DRIVES];
GAME_VAR CsSecretWork cs_secret_work;
GAME_VAR u32 vms_exec_len;
GAME_VAR PlayCounters play_cnt;
GAME_VAR NetWork net_w;
GAME_VAR s16 net_vs_win_cnt, net_win_cnt, net_win_add, net_vs_win_add;

GAME_VAR u8 vms_buf_a[VMS_BUF_A_SIZE];
GAME_VAR u8 vms_buf_b[3][VMS_BLOCK]; /* 0 the tasks' block, 1 a load's, 2 defragmentation */
GAME_VAR u8 vms_disk_work[(s32)VMS_CAPACITY * (s32)VMS_BLOCK + 32];
GAME_VAR u8 vms_lcd_buf[VMS_LCD_W * VMS_LCD_H];
/* a refused load start, which ends the load with its code */
static GAME_VAR s32 vms_load_refused;

const VmsLib vms_lib_console = {
    buInit,
    buExit,
    buSetCompleteCallback,
    buMountDisk,
    buUnmount,
    buLoadFile,
    buLoadFileEx,
    buSaveFile,
    buSaveExecFile,
    buRewriteExecFile,
    buDefragDisk,
    buIsExistFile,
    buFindExecFile,
    buGetFileInfo,
    buGetFileSize,
    buGetDiskFree,
    buMakeBackupFileImage,
    buAnalyzeBackupFileImage,
};
GAME_VAR const VmsLib* vms_lib = &vms_lib_console;

static const char SYS_NAME[] = "ZRVBRNX2_SYS";
static const char EXEC_NAME[] = "ZRVBRNX2__VM";
/* the card executable image that the start-up reads from the disc ("VS4.BIN") */
static constexpr u32 EXEC_IMAGE = 0x0CE1E000;
/* the cabinet writes it without the copy byte */
static constexpr u32 EXEC_FLAGS = GAME_ARCADE ? 0x80000000u : 0x800000FFu;
enum { EXEC_DATA_BLOCK = 5, FREE_DATA_MIN = 5 };

/* drive -> the device number of its card screen: port x 6 + socket + 1 */
static const u32 vms_lcd_id[VMS_DRIVES] = {1, 2, 7, 8, 13, 14, 19, 20};

/* The card screen's two pictures, 48 x 32, six bytes a row, most significant bit first:
   the normal one (a card with the game's mark) and the one shown while the card is used
   (the same card with its arrows). */
static const u8 vms_lcd_img[VMS_LCD_H * 6] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 0-1 */
    0x00, 0x7F, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x40, 0x00, 0x00, 0x02, 0x00, /* 2-3 */
    0x00, 0x40, 0x00, 0x00, 0x02, 0x00, 0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, /* 4-5 */
    0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, 0x00, 0x40, 0x00, 0x07, 0xC2, 0x00, /* 6-7 */
    0x00, 0x40, 0x00, 0x0F, 0x82, 0x00, 0x00, 0x40, 0x00, 0x1F, 0x02, 0x00, /* 8-9 */
    0x00, 0x40, 0x00, 0x3E, 0x02, 0x00, 0x00, 0x40, 0x00, 0x7C, 0x02, 0x00, /* 10-11 */
    0x00, 0x40, 0x00, 0xF8, 0x02, 0x00, 0x00, 0x40, 0x01, 0xF0, 0x02, 0x00, /* 12-13 */
    0x00, 0x40, 0x03, 0xE0, 0x02, 0x00, 0x00, 0x40, 0x07, 0xC0, 0x02, 0x00, /* 14-15 */
    0x00, 0x40, 0x0F, 0x80, 0x02, 0x00, 0x00, 0x40, 0x1F, 0x00, 0x02, 0x00, /* 16-17 */
    0x00, 0x40, 0x3E, 0x00, 0x02, 0x00, 0x00, 0x40, 0x7C, 0x00, 0x02, 0x00, /* 18-19 */
    0x00, 0x40, 0xF8, 0x00, 0x02, 0x00, 0x00, 0x41, 0xF0, 0x00, 0x02, 0x00, /* 20-21 */
    0x00, 0x43, 0xE0, 0x00, 0x02, 0x00, 0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, /* 22-23 */
    0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, 0x00, 0x40, 0x00, 0x00, 0x02, 0x00, /* 24-25 */
    0x00, 0x40, 0x00, 0x00, 0x02, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFE, 0x00, /* 26-27 */
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 28-29 */
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 30-31 */
};
static const u8 vms_lcd_img2[VMS_LCD_H * 6] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 0-1 */
    0x00, 0x7F, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x40, 0x00, 0x00, 0x02, 0x00, /* 2-3 */
    0x00, 0x40, 0x00, 0x00, 0x02, 0x00, 0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, /* 4-5 */
    0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, 0x00, 0x40, 0x00, 0x07, 0xC2, 0x00, /* 6-7 */
    0x00, 0x40, 0x00, 0x0F, 0x82, 0x00, 0x06, 0x40, 0x00, 0x1F, 0x02, 0x60, /* 8-9 */
    0x0C, 0x40, 0x00, 0x3E, 0x02, 0x30, 0x18, 0x40, 0x00, 0x7C, 0x02, 0x18, /* 10-11 */
    0x30, 0x40, 0x00, 0xF8, 0x02, 0x0C, 0x60, 0x40, 0x01, 0xF0, 0x02, 0x06, /* 12-13 */
    0xC0, 0x40, 0x03, 0xE0, 0x02, 0x03, 0x60, 0x40, 0x07, 0xC0, 0x02, 0x06, /* 14-15 */
    0x30, 0x40, 0x0F, 0x80, 0x02, 0x0C, 0x18, 0x40, 0x1F, 0x00, 0x02, 0x18, /* 16-17 */
    0x0C, 0x40, 0x3E, 0x00, 0x02, 0x30, 0x06, 0x40, 0x7C, 0x00, 0x02, 0x60, /* 18-19 */
    0x00, 0x40, 0xF8, 0x00, 0x02, 0x00, 0x00, 0x41, 0xF0, 0x00, 0x02, 0x00, /* 20-21 */
    0x00, 0x43, 0xE0, 0x00, 0x02, 0x00, 0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, /* 22-23 */
    0x00, 0x47, 0xFF, 0xFF, 0xE2, 0x00, 0x00, 0x40, 0x00, 0x00, 0x02, 0x00, /* 24-25 */
    0x00, 0x40, 0x00, 0x00, 0x02, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFE, 0x00, /* 26-27 */
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 28-29 */
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 30-31 */
};

/* ---- drive records ---- */

static bool drive_ok(s32 drive)
{
    return drive >= 0 && drive < VMS_DRIVES;
}

static bool pending(const VmsDrive& d)
{
    return d.state == VMS_ST_CONNECTED && d.result == VMS_PENDING;
}

static bool seen(const VmsDrive& d)
{
    return d.state == VMS_ST_CONNECTED || d.state == VMS_ST_MOUNTED;
}

static bool usable(const VmsDrive& d)
{
    return seen(d) && d.result != VMS_PENDING;
}

static bool any_pending()
{
    for (const VmsDrive& d : vms_slot)
        if (pending(d)) return true;
    return false;
}

static u32 bit(s32 drive)
{
    return 1u << drive;
}

static void busy_set(s32 drive)
{
    vms_work.busy |= bit(drive);
}

static bool busy(s32 drive)
{
    return (vms_work.busy & bit(drive)) != 0;
}

/* The mount area of a drive: the connect event's capacity, at most what the area holds. */
static u32 mount_size(const VmsDrive& d)
{
    const s32 cap = d.capacity < 0 ? 0 : d.capacity > VMS_CAPACITY ? VMS_CAPACITY : d.capacity;
    return (u32)cap * VMS_BLOCK + 32;
}

static void lcd_show(s32 drive, const u8* picture)
{
    vms_lcd_conv(picture);
    vms_lcd_put(drive);
}

static void date_read(s32 drive)
{
    VmsDrive& d = vms_slot[drive];
    BuFileInfo info;
    if (vms_lib->GetFileInfo(drive, SYS_NAME, &info) == BU_OK)
        d.date = {info.time.year,   info.time.month,  info.time.day,    info.time.hour,
                  info.time.minute, info.time.second, info.time.weekday};
    else
        d.date = {};
}

static s32 file_state(s32 drive, const char* name, s32 was)
{
    const s32 r = vms_lib->IsExistFile(drive, name);
    if (r == BU_NOT_FOUND) return VMS_FILE_ABSENT;
    if (r == BU_OK) return VMS_FILE_PRESENT;
    return was;
}

static void free_read(s32 drive)
{
    VmsDrive& d = vms_slot[drive];
    d.free_blocks = vms_lib->GetDiskFree(drive, 0);
    d.exec_room = vms_lib->GetDiskFree(drive, 1);
}

static void exec_read(s32 drive)
{
    VmsDrive& d = vms_slot[drive];
    char name[16];
    const s32 r = vms_lib->FindExecFile(drive, name);
    if (r == BU_NOT_FOUND) {
        d.own_exec = d.other_exec = VMS_FILE_ABSENT;
    } else if (r == BU_OK) {
        const s32 own = vms_lib->IsExistFile(drive, EXEC_NAME);
        if (own == BU_NOT_FOUND) {
            d.own_exec = VMS_FILE_ABSENT;
            d.other_exec = VMS_FILE_PRESENT;
        } else if (own == BU_OK) {
            d.own_exec = VMS_FILE_PRESENT;
            d.other_exec = VMS_FILE_ABSENT;
        }
    }
}

/* A mounted card: which of the game's files it holds and how much room it has. */
static void card_inspect(s32 drive)
{
    VmsDrive& d = vms_slot[drive];
    const s32 r = vms_lib->IsExistFile(drive, SYS_NAME);
    if (r == BU_NOT_FOUND) {
        d.sys_file = VMS_FILE_ABSENT;
        d.date = {};
    } else if (r == BU_OK) {
        d.sys_file = VMS_FILE_PRESENT;
        date_read(drive);
    }
    d.up_file = file_state(drive, vms_file_name(VMS_UPLOAD), d.up_file);
    d.net_file = file_state(drive, vms_file_name(VMS_NETWORK), d.net_file);
    d.dow_file = file_state(drive, vms_file_name(VMS_DOWNLOAD), d.dow_file);
    exec_read(drive);
    free_read(drive);
}

/* ---- start-up and completions ---- */

s32 vms_start()
{
    syTmrGenSetClock(4);
    syTmrGenStart();
    memset(vms_buf_a, 0, 2560);
    memset(vms_buf_b[0], 0, sizeof vms_buf_b[0]);
    memset(vms_buf_b[1], 0, sizeof vms_buf_b[1]);
    memset(&vms_work, 0, sizeof vms_work);
    memset(vms_slot, 0, sizeof vms_slot);
    memset(&play_cnt, 0, sizeof play_cnt);
    vms_lcd_conv(vms_lcd_img);
    vms_work.mounted = VMS_NO_DRIVE;
    vms_work.target = VMS_NO_DRIVE;
    vms_work.kept = VMS_NO_DRIVE;
    vms_work.selected = VMS_NO_DRIVE;
    vms_work.running = 0;
    vms_work.busy = 0;
    vms_load_refused = 0;
    for (VmsDrive& d : vms_slot) {
        d.state = VMS_ST_EMPTY;
        d.result = VMS_PENDING;
        d.capacity = VMS_CAPACITY;
    }
    return vms_lib->Init(VMS_CAPACITY, 0xFF, nullptr, vms_callback_set);
}

void vms_callback_set()
{
    vms_lib->SetCompleteCallback(vms_callback);
}

void vms_exit()
{
    vms_lib->Exit();
}

s32 vms_callback(s32 drive, s32 op, s32 result, u32 param)
{
    if (!drive_ok(drive)) return 0;
    VmsDrive& d = vms_slot[drive];
    switch (op) {
    case 18: /* a card was connected */
        d.drive = drive;
        d.state = VMS_ST_CONNECTED;
        d.result = VMS_PENDING;
        d.capacity = result;
        d.param = (s32)param;
        d.sys_file = d.up_file = d.net_file = d.dow_file = VMS_FILE_UNSEEN;
        d.own_exec = d.other_exec = VMS_FILE_UNSEEN;
        d.free_blocks = d.exec_room = 0;
        return 0;
    case BU_OP_MOUNT:
        d.state = VMS_ST_MOUNTED;
        d.result = result;
        if (result == BU_OK) {
            card_inspect(drive);
            vms_work.mounted = drive;
            lcd_show(drive, vms_lcd_img);
        } else if (result == BU_NO_CARD) {
            d.state = VMS_ST_EMPTY;
        }
        break;
    case 2: /* the card was removed */
        d.state = VMS_ST_EMPTY;
        d.result = BU_NO_CARD;
        d.sys_file = d.up_file = d.net_file = d.dow_file = VMS_FILE_UNSEEN;
        d.own_exec = d.other_exec = VMS_FILE_UNSEEN;
        d.free_blocks = d.exec_room = 0;
        d.date = {};
        if (vms_work.mounted == drive) {
            vms_work.mounted = VMS_NO_DRIVE;
            vms_work.running = 0;
        }
        break;
    case BU_OP_DEFRAG:
        d.result = result;
        if (result == BU_OK) free_read(drive);
        break;
    case BU_OP_LOAD:
    case BU_OP_LOAD_PART:
    case BU_OP_REWRITE_EXEC:
        d.result = result;
        break;
    case BU_OP_SAVE:
        d.result = result;
        if (result == BU_OK) {
            s32* const files[] = {&d.sys_file, &d.up_file, &d.net_file, &d.dow_file};
            const s32 kinds[] = {VMS_SYSTEM, VMS_UPLOAD, VMS_NETWORK, VMS_DOWNLOAD};
            for (int i = 0; i < 4; i++)
                if (vms_lib->IsExistFile(drive, vms_file_name(kinds[i])) == BU_OK)
                    *files[i] = VMS_FILE_PRESENT;
            free_read(drive);
        }
        break;
    case BU_OP_SAVE_EXEC:
        d.result = result;
        if (result == BU_OK) {
            exec_read(drive);
            free_read(drive);
        }
        break;
    default:
        return 0;
    }
    vms_work.busy &= ~bit(drive);
    return 0;
}

/* One mount or unmount at most a frame, while nothing else uses the card. */
void vms_mount_next()
{
    if (vms_work.busy || vms_work.running || rom_dma_flag) return;
    for (s32 drive = 0; drive < VMS_DRIVES; drive++) {
        VmsDrive& d = vms_slot[drive];
        if (!pending(d)) continue;
        if (vms_work.mounted == VMS_NO_DRIVE) {
            if (vms_lib->MountDisk(drive, vms_disk_work, mount_size(d)) == BU_OK) {
                busy_set(drive);
                return;
            }
        } else {
            const s32 was = vms_work.mounted;
            if (vms_lib->Unmount(was) == BU_OK) {
                if (drive_ok(was)) vms_slot[was].state = VMS_ST_CONNECTED;
                vms_work.mounted = VMS_NO_DRIVE;
                return;
            }
        }
    }
}

/* ---- checks ---- */

s32 vms_card_ck(s32 drive)
{
    if (!drive_ok(drive)) return 0;
    const VmsDrive& d = vms_slot[drive];
    if (pending(d)) return -1;
    return usable(d) ? (s32)bit(drive) : 0;
}

s32 vms_card_sys_ck(s32 drive)
{
    if (!drive_ok(drive)) return 0;
    const VmsDrive& d = vms_slot[drive];
    if (pending(d)) return -1;
    return seen(d) && d.sys_file == VMS_FILE_PRESENT ? (s32)bit(drive) : 0;
}

/* The mask of the drives whose record says yes, or -1 while a drive is being mounted or the
   cards are off. */
static s32 mask_of(bool (*yes)(const VmsDrive&), bool wait)
{
    if (vms_cards_off()) return -1;
    if (wait && any_pending()) return -1;
    s32 mask = 0;
    for (s32 drive = 0; drive < VMS_DRIVES; drive++)
        if (yes(vms_slot[drive])) mask |= (s32)bit(drive);
    return mask;
}

s32 vms_check_unit()
{
    return mask_of(usable, true);
}

s32 vms_ports_card_now_ck()
{
    return mask_of(usable, false);
}

s32 vms_check_datafile()
{
    return mask_of([](const VmsDrive& d) { return seen(d) && d.sys_file == VMS_FILE_PRESENT; },
                   true);
}

s32 vms_check_execfile()
{
    return mask_of([](const VmsDrive& d) { return seen(d) && d.own_exec == VMS_FILE_PRESENT; },
                   true);
}

s32 vms_check_other_execfile()
{
    return mask_of([](const VmsDrive& d) { return seen(d) && d.other_exec == VMS_FILE_PRESENT; },
                   true);
}

s32 vms_check_free_data()
{
    return mask_of([](const VmsDrive& d) { return seen(d) && d.free_blocks >= FREE_DATA_MIN; },
                   true);
}

/* Room for what the card lacks of the system file (5 blocks) and the executable (64). */
s32 vms_check_free_exec()
{
    return mask_of(
        [](const VmsDrive& d) {
            if (!seen(d) || d.other_exec == VMS_FILE_PRESENT) return false;
            const bool sys = d.sys_file == VMS_FILE_PRESENT;
            const bool exec = d.own_exec == VMS_FILE_PRESENT;
            const s32 need = (sys ? 0 : FREE_DATA_MIN) + (exec ? 0 : VMS_EXEC_BLOCKS);
            return need == 0 || d.free_blocks >= need;
        },
        true);
}

/* No drive is ever reported to hold the network, download or upload files. */
static s32 none_reported()
{
    return any_pending() ? -1 : 0;
}

/* No drive holds the network file here; a test may name drives that do. */
GAME_VAR s32 vms_net_seam;

s32 vms_ports_net_ck()
{
    const s32 r = none_reported();
    return r < 0 ? r : vms_net_seam;
}

s32 vms_ports_dow_ck()
{
    return none_reported();
}

s32 vms_ports_up_ck()
{
    return none_reported();
}

/* ---- dates and network data ---- */

s32 vms_date_get(s32 drive, VmsDate* out)
{
    if (!drive_ok(drive)) {
        *out = {};
        return 0;
    }
    *out = vms_slot[drive].date;
    return out->year != 0;
}

void vms_date_keep(s32 drive)
{
    vms_date_get(drive, &vms_work.kept_date);
}

s32 vms_date_ck(s32 drive)
{
    VmsDate d;
    vms_date_get(drive, &d);
    return memcmp(&d, &vms_work.kept_date, sizeof d) == 0;
}

s32 vms_id_ck()
{
    u8 id[6];
    syCfgGetIndividualID(id);
    return memcmp(id, vms_work.console_id, sizeof id) != 0;
}

s32 vms_net_key_ck()
{
    if (!vms_date_ck(vms_work.kept)) return 1;
    return memcmp(vms_work.net_key, vms_work.net_key_copy, 6) != 0;
}

void vms_net_data_set()
{
    vms_net_data_get();
    memcpy(net_file_key, vms_work.net_key, 6);
    memcpy(vms_work.net_key_copy, vms_work.net_key, 6);
    net_file_flag = vms_work.net_cnt_flag;
}

s32 vms_net_cnt_up()
{
    if (!vms_work.net_cnt_flag) return 0;
    vms_work.net_cnt_flag = 0;
    if (cs_secret_work.net_play < 99) cs_secret_work.net_play++;
    return 1;
}

/* ---- the operation step machine ---- */

enum { OP_START, OP_UNMOUNT, OP_MOUNT, OP_OWN };

static s32 op_result()
{
    const s32 t = vms_work.target;
    return drive_ok(t) ? vms_slot[t].result : BU_NO_CARD;
}

/* Steps 0-2 of every operation: the target becomes the mounted drive. True once the
   operation's own steps may run. */
static bool op_mount(s32 drive, const u8* first_picture = nullptr)
{
    switch (vms_work.op_step) {
    case OP_START:
        vms_work.running = 1;
        vms_work.target = drive;
        lcd_show(drive, first_picture ? first_picture : vms_lcd_img2);
        vms_work.op_step = OP_UNMOUNT;
        [[fallthrough]];
    case OP_UNMOUNT:
        if (vms_work.mounted == drive) {
            vms_work.op_step = OP_OWN;
            return false;
        }
        if (vms_work.mounted == VMS_NO_DRIVE) {
            vms_work.op_step = OP_MOUNT;
            return false;
        }
        if (vms_work.busy) return false;
        if (vms_lib->Unmount(vms_work.mounted) == BU_OK) {
            if (drive_ok(vms_work.mounted)) vms_slot[vms_work.mounted].state = VMS_ST_CONNECTED;
            vms_work.mounted = VMS_NO_DRIVE;
            vms_work.op_step = OP_MOUNT;
        }
        return false;
    case OP_MOUNT:
        if (vms_work.busy) return false;
        if (vms_lib->MountDisk(drive, vms_disk_work, mount_size(vms_slot[drive])) == BU_OK) {
            busy_set(drive);
            vms_work.op_step = OP_OWN;
        }
        return false;
    default:
        return true;
    }
}

/* The last step: the operation's result once the drive's last request has completed. */
static s32 op_finish(s32 result)
{
    const s32 t = vms_work.target;
    if (drive_ok(t) && busy(t)) return VMS_RUNNING;
    lcd_show(t, vms_lcd_img);
    vms_work.op_step = 0;
    vms_work.running = 0;
    return result;
}

/* An own step: waits for the drive, and ends the operation at once when the target did
   not become the mounted drive. */
static bool op_wait(s32 drive, s32* out)
{
    if (busy(drive)) {
        *out = VMS_RUNNING;
        return false;
    }
    if (vms_work.mounted != drive) {
        *out = op_finish(op_result());
        return false;
    }
    return true;
}

s32 vms_data_save(s32 kind, s32 drive)
{
    if (!drive_ok(drive)) return BU_NO_CARD;
    if (!op_mount(drive)) return VMS_RUNNING;
    s32 out;
    switch (vms_work.op_step) {
    case OP_OWN:
        if (!op_wait(drive, &out)) return out;
        vms_work.op_step = OP_OWN + 1;
        return VMS_RUNNING;
    case OP_OWN + 1: {
        if (!op_wait(drive, &out)) return out;
        const s32 r = vms_file_save(kind, drive);
        /* quirk: a start the library refuses is tried again next frame; only an image the
           library will not build ends the operation, since it would never start */
        if (r == BU_BAD_REQUEST) return op_finish(r);
        if (r != BU_OK) return VMS_RUNNING;
        busy_set(drive);
        vms_work.op_step = OP_OWN + 2;
        return VMS_RUNNING;
    }
    default:
        if (busy(drive)) return VMS_RUNNING;
        if (vms_work.mounted == drive) date_read(drive);
        return op_finish(op_result());
    }
}

/* Starts that end a load without a request: no file, no card, not started, a file that is
   not of its kind. Any other start is tried again next frame. */
static bool load_refused(s32 r)
{
    return r == BU_NOT_FOUND || r == BU_NO_CARD || r == VMS_ERR_NOT_STARTED || r == -1 ||
           r == VMS_ERR_LENGTH;
}

s32 vms_data_load(s32 kind, s32 drive)
{
    if (!drive_ok(drive)) return BU_NO_CARD;
    if (!op_mount(drive)) return VMS_RUNNING;
    s32 out;
    switch (vms_work.op_step) {
    case OP_OWN: {
        if (!op_wait(drive, &out)) return out;
        const s32 r = vms_file_load(kind, drive);
        vms_load_refused = 0;
        if (r == BU_OK) {
            busy_set(drive);
        } else if (load_refused(r)) {
            vms_load_refused = r;
        } else {
            return VMS_RUNNING;
        }
        vms_work.op_step = OP_OWN + 1;
        return VMS_RUNNING;
    }
    default: {
        if (busy(drive)) return VMS_RUNNING;
        if (vms_load_refused) return op_finish(vms_load_refused);
        const s32 r = op_result();
        if (r != BU_OK) return op_finish(r);
        const s32 e = vms_file_unpack(kind);
        if (e != BU_OK) return op_finish(e);
        /* The system file waits in its scratch copy for the load task's checks. */
        if (kind != VMS_SYSTEM) vms_data_set(kind);
        return op_finish(BU_OK);
    }
    }
}

s32 vms_exec_save(s32 drive)
{
    if (!drive_ok(drive)) return BU_NO_CARD;
    if (!op_mount(drive)) return VMS_RUNNING;
    s32 out;
    switch (vms_work.op_step) {
    case OP_OWN: {
        if (!op_wait(drive, &out)) return out;
        const VmsDrive& d = vms_slot[drive];
        if (d.free_blocks >= VMS_EXEC_BLOCKS && d.exec_room < VMS_EXEC_BLOCKS &&
            vms_lib->DefragDisk(drive, vms_buf_b[2]) == BU_OK)
            busy_set(drive);
        vms_work.op_step = OP_OWN + 1;
        return VMS_RUNNING;
    }
    case OP_OWN + 1: {
        if (!op_wait(drive, &out)) return out;
        BuTime t;
        vms_save_date(&t);
        if (vms_lib->SaveExecFile(drive, EXEC_NAME, CADDR(const void, EXEC_IMAGE), VMS_EXEC_BLOCKS,
                                  &t, EXEC_FLAGS) != BU_OK)
            return VMS_RUNNING;
        busy_set(drive);
        vms_work.op_step = OP_OWN + 2;
        return VMS_RUNNING;
    }
    default:
        return op_finish(op_result());
    }
}

s32 vms_exec_reload(s32 drive, s32 block)
{
    if (!drive_ok(drive) || block < 0 || block > 2) return BU_NO_CARD;
    if (!op_mount(drive)) return VMS_RUNNING;
    s32 out;
    switch (vms_work.op_step) {
    case OP_OWN: {
        if (!op_wait(drive, &out)) return out;
        memset(vms_buf_b[block], 0, VMS_BLOCK);
        /* An executable too short to hold its data block is not the game's. */
        const s32 size = vms_lib->GetFileSize(drive, EXEC_NAME);
        vms_load_refused = 0;
        if (size >= 0 && size <= EXEC_DATA_BLOCK) {
            vms_load_refused = VMS_ERR_LENGTH;
        } else if (vms_lib->LoadFileEx(drive, EXEC_NAME, vms_buf_b[block], EXEC_DATA_BLOCK, 1) ==
                   BU_OK) {
            busy_set(drive);
        } else {
            return VMS_RUNNING;
        }
        vms_work.op_step = OP_OWN + 1;
        return VMS_RUNNING;
    }
    default:
        if (busy(drive)) return VMS_RUNNING;
        return op_finish(vms_load_refused ? vms_load_refused : op_result());
    }
}

s32 vms_exec_resave(s32 drive, s32 block)
{
    if (!drive_ok(drive) || block < 0 || block > 2) return BU_NO_CARD;
    if (vms_work.op_step == OP_START) vms_exec_data_make(block);
    if (!op_mount(drive)) return VMS_RUNNING;
    s32 out;
    switch (vms_work.op_step) {
    case OP_OWN:
        if (!op_wait(drive, &out)) return out;
        vms_exec_data_make(block);
        if (vms_lib->RewriteExecFile(drive, EXEC_NAME, vms_buf_b[block], EXEC_DATA_BLOCK, 1) !=
            BU_OK)
            return VMS_RUNNING;
        busy_set(drive);
        vms_work.op_step = OP_OWN + 1;
        return VMS_RUNNING;
    default:
        return op_finish(op_result());
    }
}

/* ---- the tasks ---- */

static s32 load_fail()
{
    vms_work.task_step = 0;
    vms_work.step2 = 0;
    return VMS_TASK_FAILED;
}

static bool in_mask(s32 drive)
{
    return drive_ok(drive) && (vms_work.drive_mask & bit(drive));
}

/* A drive the check reports; a check still waiting for a mount reports none. */
static bool reported(s32 mask, s32 drive)
{
    return mask > 0 && (mask & (s32)bit(drive));
}

static s32 load_after_sys(s32 drive, s32 mode)
{
    if (mode == 1) return VMS_TASK_DONE;
    if (in_mask(drive) && reported(vms_ports_net_ck(), drive)) {
        vms_work.task_step = 2;
        return VMS_TASK_RUNNING;
    }
    if (mode == 2) return VMS_TASK_DONE;
    if (reported(vms_ports_dow_ck(), drive)) {
        vms_work.task_step = 3;
        return VMS_TASK_RUNNING;
    }
    return VMS_TASK_DONE;
}

static void unlock_take()
{
    for (int i = 0; i < 4; i++) Sys->unlock[i] = vms_work.unlock[i];
}

/* The system file is taken as soon as it has been read and its sums pass: a failed load
   of it leaves the records as they were, and an executable block that fails afterwards
   fails the task without costing the system file's settings and records. */
s32 vms_task_load_all(s32 drive, s32 mode)
{
    switch (vms_work.task_step) {
    case 0: {
        if (vms_card_ck(drive) <= 0) return load_fail();
        const s32 r = vms_data_load(VMS_SYSTEM, drive);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK || !vms_sys_sum_ck()) return load_fail();
        vms_sys_take();
        /* The executable's block, read next, brings unlock words of its own. */
        unlock_take();
        if (in_mask(drive) && vms_slot[drive].own_exec == VMS_FILE_PRESENT) {
            vms_work.task_step = 1;
            return VMS_TASK_RUNNING;
        }
        return load_after_sys(drive, mode);
    }
    case 1: {
        if (vms_card_ck(drive) <= 0) return load_fail();
        const s32 r = vms_exec_reload(drive, 1);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK || vms_sum_b(1) != vms_buf_b[1][offsetof(VmsExecData, sum)])
            return load_fail();
        memcpy(vms_buf_b[0], vms_buf_b[1], VMS_BLOCK);
        vms_card_read(0);
        return load_after_sys(drive, mode);
    }
    case 2: {
        const s32 r = vms_data_load(VMS_NETWORK, drive);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK) return load_fail();
        if (mode == 2) return VMS_TASK_DONE;
        vms_net_data_set();
        if (reported(vms_ports_dow_ck(), drive)) {
            vms_work.task_step = 3;
            return VMS_TASK_RUNNING;
        }
        return VMS_TASK_DONE;
    }
    default: {
        const s32 r = vms_data_load(VMS_DOWNLOAD, drive);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK || vms_dow_read() != BU_OK) return load_fail();
        return VMS_TASK_DONE;
    }
    }
}

s32 vms_task_auto_save()
{
    vms_work.saving = 1;
    const s32 r = vms_data_save(VMS_SYSTEM, vms_work.selected);
    if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
    vms_work.saving = 0;
    return r == BU_OK ? VMS_TASK_DONE : VMS_TASK_FAILED;
}

static s32 save_end(s32 result)
{
    vms_work.saving = 0;
    return result;
}

s32 vms_task_save_all(s32 drive, s32 flag)
{
    switch (vms_work.task_step) {
    case 0: {
        const s32 c = vms_card_ck(drive);
        if (c <= 0) return VMS_TASK_NO_CARD;
        if (vms_slot[drive].sys_file != VMS_FILE_PRESENT) return VMS_TASK_FAILED;
        vms_work.task_step = 1;
        return VMS_TASK_RUNNING;
    }
    case 1: {
        vms_work.saving = 1;
        const s32 r = vms_data_save(VMS_SYSTEM, drive);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK) return save_end(VMS_TASK_FAILED);
        if (vms_slot[drive].own_exec == VMS_FILE_PRESENT) {
            vms_work.task_step = 2;
            return VMS_TASK_RUNNING;
        }
        if (flag == 1) {
            vms_work.task_step = 3;
            return VMS_TASK_RUNNING;
        }
        return save_end(VMS_TASK_DONE);
    }
    case 2: {
        const s32 r = vms_exec_resave(drive, 0);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        if (r != BU_OK) return save_end(VMS_TASK_FAILED);
        if (flag == 1) {
            vms_work.task_step = 3;
            return VMS_TASK_RUNNING;
        }
        return save_end(VMS_TASK_DONE);
    }
    default: {
        const s32 r = vms_data_save(VMS_NETWORK, drive);
        if (r == VMS_RUNNING) return VMS_TASK_RUNNING;
        return save_end(r == BU_OK ? VMS_TASK_DONE : VMS_TASK_FAILED);
    }
    }
}

/* ---- play counters ---- */

/* game-mode byte -> its counters, -1 for the modes that have none */
static s32 play_mode_index()
{
    switch (Sys->game_mode) {
    case 0:
        return PLAY_ARCADE;
    case 1:
        return PLAY_VERSUS;
    case 7:
        return PLAY_SCORE;
    case 2:
        return PLAY_TRAINING;
    case 5:
        return PLAY_NETWORK;
    default:
        return -1;
    }
}

static void cnt_up(u16* c)
{
    if (*c < PLAY_CNT_MAX) (*c)++;
}

void mode_cnt_up()
{
    const s32 m = play_mode_index();
    if (m >= 0) cnt_up(&play_cnt.mode[m]);
}

void pl_cnt_up(s32 chr)
{
    const s32 m = play_mode_index();
    if (m >= 0 && chr >= 0 && chr < PLAY_CHARS) cnt_up(&play_cnt.chr[m][chr]);
}

/* ---- the card's own screen ---- */

void vms_lcd_conv(const u8* picture)
{
    for (int y = 0; y < VMS_LCD_H; y++)
        for (int x = 0; x < VMS_LCD_W; x++)
            vms_lcd_buf[y * VMS_LCD_W + x] = (picture[y * 6 + x / 8] >> (7 - x % 8)) & 1 ? 8 : 0;
}

s32 vms_lcd_put(s32 drive)
{
    if (!drive_ok(drive)) return 0;
    const u32 dev = vms_lcd_id[drive];
    if (!pdVmsLcdIsReady(dev)) return 0;
    return pdVmsLcdWrite(dev, vms_lcd_buf, pdLcdGetDirection(dev) == 1 ? 3 : 0);
}
} /* namespace GAME_NS */
