/* The files inside a memory card: building each kind's card file image (the standard
   128-byte header, one icon, the body) from the game's records, reading it back, checking
   it and applying it. The system file is held in a scratch copy until its sums, and the
   executable's data block that goes with it, have been checked; only then do the records
   take its values, brought into range, so that a file that fails changes nothing. */
#include "game/vms_data.h"

#include "game/attract.h"
#include "game/ranking.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR VmsSystemSave vms_sys_buf;
GAME_VAR VmsNetworkFile vms_net_buf;
GAME_VAR VmsDownloadFile vms_dow_buf;
GAME_VAR u8 upload_buf[VMS_UPLOAD_SIZE];
/* the system file a load read, until the load task takes it */
static GAME_VAR VmsSystemSave vms_sys_tmp;
static GAME_VAR u8 vms_icon_img[512];

GAME_VAR u8 net_account1[128], net_account2[128], net_account3[10], net_account4[118];
GAME_VAR u8 net_account5[64], net_account6[64], net_account7[14];
GAME_VAR u8 net_account_b1, net_account_b2;
GAME_VAR u32 net_entry_num, net_entry_num2, net_entry_num3;
GAME_VAR u8 net_key_list[50][26];
GAME_VAR u8 net_handle[18];
GAME_VAR u8 net_file_key[8];
GAME_VAR u8 net_file_flag;

/* The texts are held at their full lengths: one that grows past its field does not build. */
struct VmsKind {
    char name[13];    /* on the card, 12 characters */
    char comment[17]; /* the card's file list, blank padded */
    char boot[33];    /* the console's file screen: Shift-JIS, blank padded */
    char app[17];     /* application identifier; none: zeros */
    u32 size;         /* of the body */
    s32 blocks;       /* of the file on the card */
    u8 copy;          /* the directory's copy byte: 0xFF copy-protected */
};

/* kind -> its file (upload, system, executable, download, network) */
static const VmsKind vms_kind_tbl[VMS_KINDS] = {
    {"ZRVBR.X2__UP", "ZVB.X2_UPLOAD   ",
     "\xBF\xDE\xD9\xCA\xDE\xDD"
     "VS\xCC\xDE\xDA\xC6\xAF\xB8\xBD"
     "2_UPLOAD\xCC\xA7\xB2\xD9     ",
     "BRX2-UPLOAD-1.00", VMS_UPLOAD_SIZE, 50, 0x00},
    {"ZRVBRNX2_SYS", "ZVB.X2_SYSTEM   ", "ZORVAN VS.BRENIX 2_SYSTEM FILE  ", "",
     sizeof(VmsSystemSave), 5, 0x00},
    {"ZRVBRNX2__VM", "", "", "", 0, VMS_EXEC_BLOCKS, 0xFF},
    {"ZRVBR.X2_DOW", "ZVB.X2_DOWNLOAD ",
     "\xBF\xDE\xD9\xCA\xDE\xDD"
     "VS\xCC\xDE\xDA\xC6\xAF\xB8\xBD"
     "2_DOWNLOAD\xCC\xA7\xB2\xD9   ",
     "BRX2-DOWNLD-1.00", sizeof(VmsDownloadFile), 2, 0x00},
    {"BRX_NET_.NET", "BRX-NET_NET\xCC\xA7\xB2\xD9 ",
     "\x83\x75\x83\x8C\x83\x6A\x83\x4E\x83\x58\x81\x40"
     "\x83\x6C\x83\x62\x83\x67\x83\x8F\x81\x5B\x83\x4E\x83\x74\x83\x40\x83\x43\x83\x8B",
     "BRX2-NETWRK-1.00", sizeof(VmsNetworkFile), 6, 0xFF},
};

/* kind -> its icon's 16 colours, ARGB4444: clear, outline, card, mark, shade */
static const u16 vms_icon_pal_tbl[VMS_KINDS][16] = {
    {0x0000, 0xF111, 0xF4AF, 0xFFFF, 0xF26A}, /* 0 upload: blue */
    {0x0000, 0xF111, 0xFF84, 0xFFFF, 0xFA42}, /* 1 system: orange */
    {0x0000, 0xF111, 0xF8F8, 0xFFFF, 0xF4A4}, /* 2 executable: green */
    {0x0000, 0xF111, 0xFF4F, 0xFFFF, 0xFA2A}, /* 3 download: violet */
    {0x0000, 0xF111, 0xF4FF, 0xFFFF, 0xF2AA}, /* 4 network: cyan */
};

/* kind -> its mark on the icon, 8 rows of 8 pixels drawn twice their size */
static const u8 vms_icon_mark_tbl[VMS_KINDS][8] = {
    {0x18, 0x3C, 0x7E, 0xDB, 0x18, 0x18, 0x18, 0x00}, /* 0 an arrow up */
    {0x7C, 0xC6, 0xC0, 0x7C, 0x06, 0xC6, 0x7C, 0x00}, /* 1 S */
    {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xFE, 0x00}, /* 2 E */
    {0x18, 0x18, 0x18, 0xDB, 0x7E, 0x3C, 0x18, 0x00}, /* 3 an arrow down */
    {0xC6, 0xE6, 0xF6, 0xDE, 0xCE, 0xC6, 0xC6, 0x00}, /* 4 N */
};

/* The items of the executable's data block, in order: bit 7 flag A, bit 6 flag B, bit 5
   the second word of a pair, bits 0-4 the bit. */
const u8 vms_unlock_tbl[VMS_ITEMS] = {
    0x97, 0x96, 0x86, 0x8B, 0x88, 0x8A, 0x8F, 0xB9, 0x89, 0x8C, 0x8D, 0x8E, 0x91, 0x90,
    0x93, 0x94, 0x95, 0x92, 0xA2, 0x85, 0x82, 0x80, 0x81, 0x84, 0x2F, 0x28, 0x29, 0x2C,
    0x2D, 0x2A, 0x07, 0x30, 0x1F, 0x1E, 0x37, 0x03, 0x1C, 0x1D, 0x38, 0x1B, 0x2B, 0x35,
    0x31, 0x32, 0x2E, 0x33, 0x36, 0x34, 0x27, 0x21, 0x25, 0x26, 0x23, 0x24, 0x20, 0x3A,
};

static bool kind_ok(s32 kind)
{
    return kind >= 0 && kind < VMS_KINDS;
}

const char* vms_file_name(s32 kind)
{
    return kind_ok(kind) ? vms_kind_tbl[kind].name : "";
}

s32 vms_file_blocks(s32 kind)
{
    return kind_ok(kind) ? vms_kind_tbl[kind].blocks : 0;
}

static void* body_of(s32 kind)
{
    switch (kind) {
    case VMS_UPLOAD:
        return upload_buf;
    case VMS_SYSTEM:
        return &vms_sys_buf;
    case VMS_DOWNLOAD:
        return &vms_dow_buf;
    case VMS_NETWORK:
        return &vms_net_buf;
    default:
        return nullptr;
    }
}

/* A card with a rim and its shade, the kind's mark in the middle. */
static void icon_make(s32 kind)
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            u8 c = 0;
            if (x >= 3 && x <= 28 && y >= 1 && y <= 30) {
                const bool rim = x == 3 || x == 28 || y == 1 || y == 30;
                c = rim ? 1 : (x >= 24 || y >= 26) ? 4 : 2;
                const int mx = (x - 8) / 2, my = (y - 8) / 2;
                if (x >= 8 && y >= 8 && mx < 8 && my < 8 &&
                    (vms_icon_mark_tbl[kind][my] >> (7 - mx)) & 1)
                    c = 3;
            }
            u8& b = vms_icon_img[y * 16 + x / 2];
            b = x & 1 ? (u8)((b & 0xF0) | c) : (u8)((b & 0x0F) | c << 4);
        }
}

/* ---- building ---- */

static void rank_save(VmsRankSave* out, const RankEntry& e)
{
    memcpy(out->name, e.name, 4);
    memcpy(out->chr, e.chr, 3);
    memcpy(out->assist, e.assist, 3);
    out->wins = e.wins;
    out->ending = e.ending;
    out->score[0] = e.score[0];
    out->score[1] = e.score[1];
    memcpy(out->time, e.time, 3);
}

static void rank_load(RankEntry* e, const VmsRankSave& in)
{
    memcpy(e->name, in.name, 4);
    memcpy(e->chr, in.chr, 3);
    memcpy(e->assist, in.assist, 3);
    e->wins = in.wins;
    e->ending = in.ending;
    e->score[0] = in.score[0];
    e->score[1] = in.score[1];
    memcpy(e->time, in.time, 3);
}

static const u8* opt_bytes()
{
    return reinterpret_cast<const u8*>(&option_w);
}

static u8* opt_bytes_w()
{
    return reinterpret_cast<u8*>(&option_w);
}

static void sys_make()
{
    VmsSystemSave& s = vms_sys_buf;
    if (s.made.year == 0) syRtcGetDate(&s.made);
    const CsSecretWork& cs = cs_secret_work;
    s.level = cs.level;
    s.progress = cs.progress;
    s.play_point = cs.play_point;
    s.cnt_a = cs.cnt_a;
    s.vs_point = cs.vs_point;
    for (int i = 0; i < 4; i++) s.unlock[i] = Sys->unlock[i];
    s.extras = vms_work.extras;
    s.play_time[0] = cs.hour;
    s.play_time[1] = cs.minute;
    s.play_time[2] = cs.second;
    s.net_cnt1 = cs.net_cnt1;
    s.net_cnt2 = cs.net_cnt2;
    s.page = cs.page;
    s.net_play = cs.net_play;
    s.link_cnt = cs.link_cnt;
    s.cnt_b = cs.cnt_b;
    s.play_end = Sys->arcade_clear;
    for (int i = 0; i < VMS_RANK_SAVED; i++) {
        rank_save(&s.score[i], rank_score[i]);
        memcpy(s.win[i].name, rank_win[i].name, 4);
        memcpy(s.win[i].chr, rank_win[i].chr, 3);
        s.win[i].wins = rank_win[i].wins;
        rank_save(&s.sa[i], rank_sa[i]);
    }
    s.play_cnt = play_cnt;
    s.link_cnt2 = cs.link_cnt;
    const u8* o = opt_bytes();
    memcpy(s.rule, o + 0x00, 4);
    memcpy(s.opt5, o + 0x05, 5);
    memcpy(&s.opt_w, o + 0x0A, 2);
    memcpy(s.opt12, o + 0x0C, 4);
    memcpy(&s.ofs_x, o + 0x10, 4);
    memcpy(&s.ofs_y, o + 0x14, 4);
    memcpy(s.opt28, o + 0x1C, 4);
    memcpy(s.button, o + 0x20, sizeof s.button);
    s.sum16 = vms_sum_a16(&s);
    s.sum8 = vms_sum_a8(&s);
}

/* The lobby's key list keeps an entry's 8-byte head first; the file its 18-byte tail. */
static void net_make()
{
    VmsNetworkFile& n = vms_net_buf;
    memcpy(n.account1, net_account1, sizeof n.account1);
    memcpy(n.account2, net_account2, sizeof n.account2);
    memcpy(n.account3, net_account3, sizeof n.account3);
    memcpy(n.account4, net_account4, sizeof n.account4);
    memcpy(n.account5, net_account5, sizeof n.account5);
    memcpy(n.account6, net_account6, sizeof n.account6);
    n.entry_num2 = net_entry_num2;
    n.entry_num3 = net_entry_num3;
    n.entry_num = net_entry_num;
    for (int i = 0; i < 50; i++) {
        memcpy(n.key_list[i], net_key_list[i] + 8, 18);
        memcpy(n.key_list[i] + 18, net_key_list[i], 8);
    }
    memcpy(n.handle, net_handle, sizeof n.handle);
    memcpy(n.file_key, net_file_key, sizeof n.file_key);
    memcpy(vms_work.net_key, net_file_key, sizeof vms_work.net_key);
    memcpy(vms_work.net_key_copy, net_file_key, sizeof vms_work.net_key_copy);
    syCfgGetIndividualID(n.console_id);
    memcpy(vms_work.console_id, n.console_id, sizeof n.console_id);
    memcpy(n.account7, net_account7, sizeof n.account7);
    n.account_b1 = net_account_b1;
    n.account_b2 = net_account_b2;
    n.cnt_flag = vms_work.net_cnt_flag;
}

void vms_data_make(s32 kind)
{
    if (GAME_ARCADE) return;
    if (kind == VMS_SYSTEM)
        sys_make();
    else if (kind == VMS_NETWORK)
        net_make();
}

s32 vms_file_make(s32 kind)
{
    BuFileImageDesc desc{};
    if (kind_ok(kind) && kind != VMS_EXEC) {
        const VmsKind& k = vms_kind_tbl[kind];
        memcpy(desc.description, k.comment, 16);
        memcpy(desc.comment, k.boot, 32);
        memcpy(desc.app_name, k.app, 16);
        icon_make(kind);
        desc.palette = reinterpret_cast<const u8*>(vms_icon_pal_tbl[kind]);
        desc.icons = vms_icon_img;
        desc.icon_count = 1;
        desc.anim_speed = 5;
        desc.eyecatch_type = 0;
        desc.data = static_cast<const u8*>(body_of(kind));
        desc.data_size = k.size;
    }
    const s32 blocks = vms_lib->MakeBackupFileImage(vms_buf_a, &desc);
    return blocks < 0 ? BU_BAD_REQUEST : blocks;
}

s32 vms_file_save(s32 kind, s32 drive)
{
    if (!kind_ok(kind)) return BU_BAD_REQUEST;
    vms_data_make(kind);
    const s32 blocks = vms_file_make(kind);
    if (blocks < 0) return BU_BAD_REQUEST;
    BuTime t;
    vms_save_date(&t);
    return vms_lib->SaveFile(drive, vms_kind_tbl[kind].name, vms_buf_a, blocks, &t,
                             0x80000000u | vms_kind_tbl[kind].copy);
}

/* A file of any other length than its kind's is not loaded: it would not fit the image
   buffer, or is not the game's. */
s32 vms_file_load(s32 kind, s32 drive)
{
    if (!kind_ok(kind) || kind == VMS_EXEC) return VMS_ERR_LENGTH;
    const s32 size = vms_lib->GetFileSize(drive, vms_kind_tbl[kind].name);
    if (size < 0) return size;
    if (size != vms_kind_tbl[kind].blocks) return VMS_ERR_LENGTH;
    return vms_lib->LoadFile(drive, vms_kind_tbl[kind].name, vms_buf_a, size);
}

/* ---- reading back ---- */

static u32 rd32(const u8* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (u32)p[3] << 24;
}

s32 vms_file_unpack(s32 kind)
{
    if (kind == VMS_DOWNLOAD) {
        memset(&vms_dow_buf, 0, sizeof vms_dow_buf);
        memcpy(&vms_dow_buf, vms_buf_a + 0x280, sizeof vms_dow_buf);
        return BU_OK;
    }
    if (!kind_ok(kind) || kind == VMS_EXEC) return VMS_ERR_LENGTH;
    const u32 size = vms_kind_tbl[kind].size;
    if (rd32(vms_buf_a + 0x48) != size) return VMS_ERR_LENGTH;
    BuFileImageDesc desc;
    const s32 r = vms_lib->AnalyzeBackupFileImage(&desc, vms_buf_a);
    if (r != BU_OK) return r;
    void* to = kind == VMS_SYSTEM ? &vms_sys_tmp : body_of(kind);
    memset(to, 0, size);
    memcpy(to, desc.data.get(), size);
    return BU_OK;
}

static void sys_set()
{
    const VmsSystemSave& s = vms_sys_buf;
    CsSecretWork& cs = cs_secret_work;
    cs.level = s.level;
    cs.progress = s.progress;
    cs.play_point = s.play_point;
    cs.cnt_a = s.cnt_a;
    cs.vs_point = s.vs_point;
    for (int i = 0; i < 4; i++) vms_work.unlock[i] = s.unlock[i];
    vms_work.extras = s.extras;
    cs.hour = s.play_time[0];
    cs.minute = s.play_time[1];
    cs.second = s.play_time[2];
    cs.net_cnt1 = s.net_cnt1;
    cs.net_cnt2 = s.net_cnt2;
    cs.page = s.page;
    cs.net_play = s.net_play;
    cs.link_cnt = s.link_cnt;
    cs.cnt_b = s.cnt_b;
    Sys->arcade_clear = s.play_end;
    for (int i = 0; i < VMS_RANK_SAVED; i++) {
        rank_load(&rank_score[i], s.score[i]);
        memcpy(rank_win[i].name, s.win[i].name, 4);
        memcpy(rank_win[i].chr, s.win[i].chr, 3);
        rank_win[i].wins = s.win[i].wins;
        rank_load(&rank_sa[i], s.sa[i]);
    }
    play_cnt = s.play_cnt;
    cs.link_cnt = s.link_cnt2;
    u8* o = opt_bytes_w();
    memcpy(o + 0x00, s.rule, 4);
    memcpy(o + 0x05, s.opt5, 5);
    memcpy(o + 0x0A, &s.opt_w, 2);
    memcpy(o + 0x0C, s.opt12, 4);
    memcpy(o + 0x10, &s.ofs_x, 4);
    memcpy(o + 0x14, &s.ofs_y, 4);
    memcpy(o + 0x1C, s.opt28, 4);
    memcpy(o + 0x20, s.button, sizeof s.button);
    vms_work.sys_applied = 1;
}

/* The rule bytes take the options' rules once they are in range. The arcade build's rules
   come from its settings record, which the card never changes. */
static void conf_set()
{
#if !GAME_ARCADE
    conf_difficulty = option_w.difficulty;
    conf_round_time = option_w.round_time;
    conf_damage_level = option_w.damage;
    conf_speed_fix = option_w.speed;
#endif
}

void vms_data_set(s32 kind)
{
    if (GAME_ARCADE) return;
    if (kind == VMS_SYSTEM) {
        sys_set();
        conf_set();
    } else if (kind == VMS_NETWORK) {
        memcpy(vms_work.net_key, vms_net_buf.file_key, sizeof vms_work.net_key);
        memcpy(vms_work.console_id, vms_net_buf.console_id, sizeof vms_work.console_id);
        vms_work.net_cnt_flag = vms_net_buf.cnt_flag;
    }
}

s32 vms_sys_sum_ck()
{
    return vms_sum_a16(&vms_sys_tmp) == vms_sys_tmp.sum16 &&
           vms_sum_a8(&vms_sys_tmp) == vms_sys_tmp.sum8;
}

void vms_sys_take()
{
    vms_sys_buf = vms_sys_tmp;
    sys_set();
    vms_load_check();
    conf_set();
}

void vms_net_data_get()
{
    const VmsNetworkFile& n = vms_net_buf;
    memcpy(net_account1, n.account1, sizeof n.account1);
    memcpy(net_account2, n.account2, sizeof n.account2);
    memcpy(net_account3, n.account3, sizeof n.account3);
    memcpy(net_account4, n.account4, sizeof n.account4);
    memcpy(net_account5, n.account5, sizeof n.account5);
    memcpy(net_account6, n.account6, sizeof n.account6);
    net_entry_num2 = n.entry_num2;
    net_entry_num3 = n.entry_num3;
    net_entry_num = n.entry_num;
    for (int i = 0; i < 50; i++) {
        memcpy(net_key_list[i] + 8, n.key_list[i], 18);
        memcpy(net_key_list[i], n.key_list[i] + 18, 8);
    }
    memcpy(net_handle, n.handle, sizeof n.handle);
    memcpy(net_file_key, n.file_key, sizeof n.file_key);
    memcpy(net_account7, n.account7, sizeof n.account7);
    net_account_b1 = n.account_b1;
    net_account_b2 = n.account_b2;
}

/* ---- the executable's data block ---- */

VmsExecData* vms_exec_block(s32 block)
{
    return reinterpret_cast<VmsExecData*>(vms_buf_b[block < 0 || block > 2 ? 0 : block]);
}

s32 vms_exec_flag_set(u8 flags, s32 item)
{
    VmsExecData* b = vms_exec_block(0);
    for (s32 i = 0; i < VMS_ITEMS; i++)
        if ((b->item[i] & 0x3F) == item) {
            b->item[i] |= flags;
            return i;
        }
    return VMS_ITEMS;
}

void vms_digits_put(u8* out, u16 v)
{
    out[0] = (u8)(v % 100);
    out[1] = (u8)(v / 100);
}

u16 vms_digits_get(const u8* in)
{
    return (u16)(in[1] * 100 + in[0]);
}

/* Items into the four words A0, A1, B0, B1. */
static void items_read(const u8* item, u32 w[4])
{
    w[0] = w[1] = w[2] = w[3] = 0;
    for (s32 i = 0; i < VMS_ITEMS; i++) {
        const u8 t = item[i];
        const u32 b = 1u << (t & ITEM_BIT);
        const s32 second = t & ITEM_SECOND ? 1 : 0;
        if (t & ITEM_FLAG_A) w[second] |= b;
        if (t & ITEM_FLAG_B) w[2 + second] |= b;
    }
}

void vms_card_open_get(s32 block)
{
    const VmsExecData* b = vms_exec_block(block);
    items_read(b->item, vms_work.unlock);
    vms_work.extras = b->extras;
}

/* The download file opens more, never less: nothing is applied unless its items and its
   words agree and its sum is right. */
s32 vms_dow_read()
{
    const VmsDownloadFile& d = vms_dow_buf;
    vms_work.dow_sum[0] = vms_sum_c();
    vms_work.dow_sum[1] = d.sum;
    if (vms_work.dow_sum[0] != vms_work.dow_sum[1]) return VMS_ERR_DOWNLOAD;
    u32 w[4];
    items_read(d.item, w);
    for (int i = 0; i < 4; i++)
        if (w[i] != d.word[i]) return VMS_ERR_DOWNLOAD;
    for (int i = 0; i < 4; i++) Sys->unlock[i] |= w[i];
    if (d.extras > vms_work.extras) vms_work.extras = d.extras;
    return BU_OK;
}

/* ---- sums ---- */

u16 vms_sum_a16(const VmsSystemSave* save)
{
    const u8* p = reinterpret_cast<const u8*>(save);
    u16 sum = 0;
    for (u32 i = 0; i < offsetof(VmsSystemSave, sum16); i += 2)
        sum = (u16)(sum + (p[i] | p[i + 1] << 8));
    return sum;
}

u16 vms_sum_a8(const VmsSystemSave* save)
{
    const u8* p = reinterpret_cast<const u8*>(save);
    u16 sum = 0;
    for (u32 i = 0; i < offsetof(VmsSystemSave, sum16); i++) sum = (u16)(sum + p[i]);
    return sum;
}

u8 vms_sum_b(s32 block)
{
    const u8* p = vms_buf_b[block < 0 || block > 2 ? 0 : block];
    u8 sum = 0;
    for (u32 i = 0; i < offsetof(VmsExecData, sum); i++) sum = (u8)(sum + p[i]);
    return sum;
}

u8 vms_sum_c()
{
    const u8* p = reinterpret_cast<const u8*>(&vms_dow_buf);
    u8 sum = 0;
    for (u32 i = 0; i < offsetof(VmsDownloadFile, sum); i++) sum = (u8)(sum + p[i]);
    return sum;
}

void vms_data_default() {}
} /* namespace GAME_NS */
