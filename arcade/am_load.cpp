/* The arcade build's cartridge reads. Files are rows of one table of {ROM offset, size}: the
   table of the set's own program when the board finds it there, else this program's own for a
   set made to its layout. A blocking read copies a row from the ROM or decodes it from the
   cartridge's packed data, bounded by the place the row goes to; the resident data are read
   once at power-on. What was read where is kept for the model files' checks. The fight's
   files go through a queue of partial plain reads, one a frame under a byte budget, and the
   sound packs among them through a second queue to the sound library; a loaded character's
   data is then bound to its player, its animation block unpacked from the resident block.
   Every offset the cartridge's data gives is bounded by its block, and every read by the
   place it goes to. */
#include "game/am_load.h"

#include "game/cart.h"
#include "game/jamma.h"
#include "game/lib_stub.h"
#include "game/pl_blk.h"
#include "game/pl_char.h"
#include "game/pl_dat.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "platform/env.h"
#include "platform/log.h"
#include "vazir/stream_map.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace GAME_NS {

static constexpr stream_map::Table STREAM_MAP = stream_map::table();
static_assert(stream_map::table_ok(STREAM_MAP),
              "a file of the table lies outside the cartridge, in a place it keeps, over "
              "another file or past its place in RAM");
static_assert(stream_map::packed_rows(STREAM_MAP) == 6);
static_assert(STREAM_ROWS == stream_map::ROWS && sizeof(StreamRow) == sizeof(stream_map::Row));
static_assert(STREAM_ROWS == CART_FILE_ROWS && STREAM_PACKED == CART_FILE_PACKED);

template <size_t... I> static constexpr auto rows_of(std::index_sequence<I...>)
{
    return std::array<StreamRow, STREAM_ROWS>{StreamRow{STREAM_MAP[I].rom, STREAM_MAP[I].size}...};
}
/* The bytes the place of each row holds (0: the row is never read whole). */
template <size_t... I> static constexpr auto rooms_of(std::index_sequence<I...>)
{
    return std::array<u32, STREAM_ROWS>{stream_map::room_of((int)I)...};
}

static constexpr auto STREAM_TBL = rows_of(std::make_index_sequence<STREAM_ROWS>());
static constexpr auto ROW_ROOM = rooms_of(std::make_index_sequence<STREAM_ROWS>());
static constexpr u32 STREAM_ID = stream_map::identity(STREAM_MAP);

const StreamRow* const stream_tbl = STREAM_TBL.data();
const u32 stream_tbl_id = STREAM_ID;

/* The players' sound places. */
const u32 pl_snd_adrs[PL_MAX] = {0x0DB00000, 0x0DB30000, 0x0DB60000,
                                 0x0DB90000, 0x0DBC0000, 0x0DBF0000};

/* The cartridge has no file names: the disc's names that the home forms of the sound and
   character-data code still compiled into this build look up are empty. */
#define NO_NAME4 "", "", "", ""
#define NO_NAME64                                                                                  \
    NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4,      \
        NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4, NO_NAME4
static_assert(FILE_MAX == 11 * 64 + 2 * 4);
const char* const file_name_tbl[FILE_MAX] = {
    NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME64,
    NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME64, NO_NAME4,  NO_NAME4,
};
#undef NO_NAME64
#undef NO_NAME4

GAME_VAR Cptr<const StreamRow> file_tbl;
static GAME_VAR u8 file_tbl_chosen;
GAME_VAR u8 rom_dma_flag;
GAME_VAR u32 pl_data_size[PL_MAX];
GAME_VAR s32 load_speed, load_cpu;

/* ---- the table ---------------------------------------------------------------------------- */

const StreamRow* file_tbl_get()
{
    if (!file_tbl_chosen) {
        file_tbl_chosen = 1;
        if (const CartFileRow* own = vazir_cart_file_table())
            file_tbl = reinterpret_cast<const StreamRow*>(own);
        else if (vazir_cart_file_id() == stream_tbl_id)
            file_tbl = stream_tbl;
    }
    return file_tbl;
}

u32 file_room(s32 n)
{
    return n >= 0 && n < STREAM_ROWS ? ROW_ROOM[n] : 0;
}

static u32 read_size(const StreamRow& r)
{
    return r.rom & STREAM_PACKED ? (r.size & ~31u) + 32 : r.size;
}

s32 file_row_ck(s32 n)
{
    const StreamRow* t = file_tbl_get();
    if (!t || n < 0 || n >= STREAM_ROWS) return 0;
    const StreamRow& r = t[n];
    const u32 rom = r.rom & ~STREAM_PACKED;
    const char* why = nullptr;
    if (rom < CART_HEADER_SIZE || (u64)rom + r.size > VAZIR_ROM_SIZE)
        why = "lies outside the cartridge's files";
    else if (read_size(r) > file_room(n))
        why = "does not fit its place";
    if (!why) return 1;
    host_log("arcade: file %d of the file table (%X bytes at %08X) %s", n, r.size, r.rom, why);
    return 0;
}

/* ---- what was read where ------------------------------------------------------------------ */

u32 load_size_get(u32 adrs)
{
    for (const LoadSize& e : load_size_tbl)
        if (e.size && e.adrs == adrs) return e.size == LOAD_EMPTY ? 0 : e.size;
    return 0;
}

void load_size_set(u32 adrs, u32 size)
{
    /* The new bytes replace whatever started inside them. */
    const u64 end = (u64)adrs + (size ? size : 1);
    for (LoadSize& e : load_size_tbl)
        if (e.adrs >= adrs && e.adrs < end) e = LoadSize{};
    if (size) load_size_put(adrs, size);
}

/* ---- blocking reads ----------------------------------------------------------------------- */

/* Reads row n to adrs; 0 (logged) when the row cannot be read there. */
static s32 file_read(s32 n, void* adrs)
{
    if (!file_row_ck(n)) return 0;
    const StreamRow& r = file_tbl[n];
    const u32 a = Cptr<void>::narrow(adrs);
    if ((u64)a + read_size(r) > load_area_end(a)) {
        host_log("arcade: file %d of the file table (%X bytes at %08X) does not fit the place "
                 "it is read to (%08X)",
                 n, r.size, r.rom, a);
        return 0;
    }
    rom_dma_flag = 1;
    s32 got;
    if (r.rom & STREAM_PACKED)
        got = nlaNRSDecodeRead(r.rom & ~STREAM_PACKED, adrs, read_size(r));
    else
        got = nlaReadROMDMA(r.rom, adrs, r.size);
    rom_dma_flag = 0;
    if (got != 0) {
        host_log("arcade: file %d of the file table could not be read", n);
        return 0;
    }
    load_size_set(a, r.size);
    if (r.size == 0) {
        /* What lies there is not the row's: its readers register nothing from it. */
        host_log("arcade: file %d of the file table is empty", n);
        load_size_put(a, LOAD_EMPTY);
    }
    return 1;
}

s32 file_load(s32 n, void* adrs, s32)
{
    return file_read(n, adrs) ? (s32)file_tbl[n].size : 0;
}

s32 file_load3(s32 n, void* adrs, s32 mode)
{
    return file_load(n, adrs, mode);
}

void thd_file_load(s32 n, void* adrs)
{
    const s32 size = file_load(n, adrs, 0);
    char name[16];
    snprintf(name, sizeof name, "file %d", n);
    if (size > 0) load_rec_reloc(static_cast<u8*>(adrs), (u32)size, name);
}

/* ---- the load queues ---------------------------------------------------------------------- */

GAME_VAR LdCtrl ld_ctrl;
GAME_VAR LoadReq dma_req_buf[LOAD_QUEUE];
GAME_VAR SndLoadReq snd_req_buf[LOAD_QUEUE];
GAME_VAR u32 load_log[LOAD_LOG_WORDS];
GAME_VAR u32 load_log_list[LOAD_LOG_LIST];
GAME_VAR u32 load_size, load_total;
GAME_VAR u32 pl_anim_size[PL_MAX];

/* Each character's data file. */
template <size_t... I> static constexpr auto pl_files_of(std::index_sequence<I...>)
{
    return std::array<u16, sizeof...(I)>{(u16)(FILE_PL_DATA + I)...};
}
static constexpr auto PL_FILE_TBL = pl_files_of(std::make_index_sequence<CHAR_LAST + 1>());
const u16* const pl_file_tbl = PL_FILE_TBL.data();

/* The stages' model and data files, by stage. */
static const u16 stg_obj_tbl[STAGES] = {789, 791, 793, 795, 797, 799, 801, 803, 805};
static const u16 stg_file_tbl[STAGES] = {790, 792, 794, 796, 798, 800, 802, 804, 806};
static constexpr u32 STG_OBJ_ADRS = 0x0D82D000, STG_DATA_ADRS = 0x0D85D000;

/* The row a ROM offset starts (for the log), -1 when none does. */
static s32 row_of_rom(u32 rom)
{
    const StreamRow* t = file_tbl_get();
    for (s32 n = 0; t && n < STREAM_ROWS; n++)
        if (t[n].size && (t[n].rom & ~STREAM_PACKED) == rom) return n;
    return -1;
}

void load_log_put(u32 value, s32 index)
{
    GAME_ASSERT(index >= 0 && index < LOAD_LOG_WORDS);
    if (index >= 0 && index < LOAD_LOG_WORDS) load_log[index] = value;
}

void load_log_set(u32 value)
{
    memmove(&load_log_list[1], &load_log_list[0], sizeof load_log_list - sizeof load_log_list[0]);
    load_log_list[0] = value;
}

void load_init()
{
    ld_ctrl = LdCtrl{};
    ld_ctrl.speed = load_speed;
    memset(dma_req_buf, 0, sizeof dma_req_buf);
    memset(snd_req_buf, 0, sizeof snd_req_buf);
}

void load_start()
{
    ld_ctrl.active = 1;
    load_total = 0;
    load_log[LOG_FRAMES] = 0;
}

LoadReq* dma_req(u8 type, u32 rom, u32 dest, u32 size)
{
    const u8 next = (u8)((ld_ctrl.dma_wr + 1) % LOAD_QUEUE);
    if (next == ld_ctrl.dma_rd) {
        host_log("load: the read queue is full: %X bytes from %08X dropped", size, rom);
        return nullptr;
    }
    LoadReq* e = &dma_req_buf[ld_ctrl.dma_wr];
    rom &= ~STREAM_PACKED;
    *e = LoadReq{1, 0, type, 0, size, rom, dest, rom, dest};
    ld_ctrl.dma_wr = next;
    ld_ctrl.dma_busy = 1;
    return e;
}

SndLoadReq* snd_req(u8 type, u32 src, u32 bank, u32 row)
{
    const u8 next = (u8)((ld_ctrl.snd_wr + 1) % LOAD_QUEUE);
    if (next == ld_ctrl.snd_rd) {
        host_log("load: the sound queue is full: bank %u dropped", bank);
        return nullptr;
    }
    SndLoadReq* e = &snd_req_buf[ld_ctrl.snd_wr];
    *e = SndLoadReq{1, 0, type, 0, row, src, bank};
    ld_ctrl.snd_wr = next;
    ld_ctrl.snd_busy = 1;
    return e;
}

/* Queues row n to adrs when it lies in the cartridge, is a plain copy and fits where it goes
   (logged when not); the entry or null. */
static LoadReq* row_req(u8 type, s32 n, u32 adrs)
{
    if (!file_row_ck(n)) return nullptr;
    const StreamRow& r = file_tbl[n];
    const char* why = r.rom & STREAM_PACKED ? "is packed: it cannot be queued"
                      : (u64)adrs + r.size > load_area_end(adrs)
                          ? "does not fit the place it is queued to"
                          : nullptr;
    if (why) {
        host_log("arcade: file %d of the file table (%X bytes at %08X) %s", n, r.size, r.rom, why);
        return nullptr;
    }
    return dma_req(type, r.rom, adrs, r.size);
}

/* The queued file at an entry's first destination is all in RAM: what is there is known, and
   a sound pack goes on to the sound queue when it holds one whole. */
static void dma_done(const LoadReq& e, u32 size)
{
    load_size_set(e.dest0, size);
    if (e.type != LOAD_PACK) return;
    const s32 row = row_of_rom(e.rom0);
    char name[24];
    snprintf(name, sizeof name, "file %d", row);
    if (snd_pack_ck(e.dest0, name)) snd_req(1, e.dest0, port_tbl[e.slot % PL_MAX], (u32)row);
}

/* One partial read a frame, within the frame's budget. */
static void dma_main()
{
    load_cpu = 15000 - nlSysMetricsCpuPowerGet();
    const s32 budget = game_div(load_cpu, ld_ctrl.speed);
    if (budget <= 0) return;
    const u32 bytes = (u32)budget * LOAD_BLOCK;
    LoadReq& e = dma_req_buf[ld_ctrl.dma_rd];
    u32 n = bytes;
    bool done = false;
    if (bytes >= e.remain) {
        n = e.remain;
        done = true;
        e.state = 0;
        ld_ctrl.dma_rd = (u8)((ld_ctrl.dma_rd + 1) % LOAD_QUEUE);
        if (ld_ctrl.dma_rd == ld_ctrl.dma_wr) ld_ctrl.dma_busy = 0;
    } else {
        e.remain -= bytes;
    }
    /* What lay there before is not known to be there once the first part is in. */
    if (e.rom == e.rom0) load_size_set(e.dest0, 0);
    if (n && nlaReadROMDMA(e.rom, CADDR(void, e.dest), n) != 0) {
        host_log("arcade: file %d of the file table could not be read", row_of_rom(e.rom0));
        load_size_set(e.dest0, 0);
        if (!done) {
            /* The rest of it is dropped with it. */
            e.state = 0;
            ld_ctrl.dma_rd = (u8)((ld_ctrl.dma_rd + 1) % LOAD_QUEUE);
            if (ld_ctrl.dma_rd == ld_ctrl.dma_wr) ld_ctrl.dma_busy = 0;
        }
        return;
    }
    e.rom += n;
    e.dest += n;
    load_size = n;
    load_total += n;
    if (done) dma_done(e, e.dest - e.dest0);
}

/* One step of the sound queue a frame. */
static void snd_main()
{
    if (nlsndPackLoadStatus() > 0) return;
    SndLoadReq& e = snd_req_buf[ld_ctrl.snd_rd];
    if (e.phase != 0) {
        e.state = 0;
        ld_ctrl.snd_rd = (u8)((ld_ctrl.snd_rd + 1) % LOAD_QUEUE);
        if (ld_ctrl.snd_rd == ld_ctrl.snd_wr) ld_ctrl.snd_busy = 0;
        return;
    }
    if (e.type == 0) {
        nlsndPackFreeBG((s32)e.bank);
        e.phase = 1;
        return;
    }
    const s32 r = nlsndPackLoad_Open(CADDR(const void, e.src), (s32)e.bank);
    load_log[LOG_PACK] = (u32)r;
    if (r == -1) return; /* the library is busy: again next frame */
    if (r != 0)
        host_log("sound: file %d did not open as a pack in bank %u (%d)", (s32)e.row, e.bank, r);
    e.phase = 1;
}

void load_main()
{
    if (!ld_ctrl.active) return;
    load_log[LOG_FRAMES]++;
    if (!nlaCheckWaitROMDMA()) return;
    if (ld_ctrl.snd_busy) {
        snd_main();
        if (!nlaCheckWaitROMDMA()) return;
    }
    if (ld_ctrl.dma_busy) dma_main();
    if (!ld_ctrl.dma_busy && !ld_ctrl.snd_busy) {
        ld_ctrl.active = 0;
        load_log[LOG_DONE] = load_log[LOG_FRAMES];
    }
}

s32 load_ck()
{
    return ld_ctrl.active;
}

void load_speed_set(s32 n)
{
    load_speed = n ? n : 256;
    ld_ctrl.speed = load_speed;
}

void load_stop()
{
    load_init();
}

void load_stop2()
{
    load_init();
}

/* No disc streams play in this build: there is nothing to wait for. */
void adx_wait2() {}

void pl_snd_req()
{
    for (u32 bank : {7, 6, 5, 4, 3, 2}) snd_req(0, 0, bank, 0);
    u8 map[PL_MAX];
    for (s32 i = 0; i < PL_MAX; i++) {
        s32 j = 0;
        while (load_chr(&pl_work[j]) != load_chr(&pl_work[i])) j++;
        map[i] = (u8)j;
        if (j != i) continue;
        if (LoadReq* e = row_req(LOAD_PACK, FILE_PACK + load_chr(&pl_work[i]), pl_snd_adrs[i]))
            e->slot = (u8)i;
    }
    pack_set(map);
}

void pl_data_req()
{
    for (s32 i = 0; i < PL_MAX; i++) {
        row_req(LOAD_PL_DATA, pl_file_tbl[load_chr(&pl_work[i])], pl_data_adrs_tbl[i]);
        pl_work[i].load_slot = (u8)i; /* the fight's set-up reads the record's data there */
    }
}

/* The files of the stage the fight is set up on: a number past the cabinet's stages loads
   stage 0x00's, the stage the set-up then takes. */
void stg_load_req()
{
    const s32 no = stage_no_get();
    row_req(LOAD_STG_OBJ, stg_obj_tbl[no], STG_OBJ_ADRS);
    row_req(LOAD_STG_DATA, stg_file_tbl[no], STG_DATA_ADRS);
}

void fight_load_start(s32 flag)
{
    load_init();
    load_start();
    if (flag == 0) {
        pl_snd_req();
        pl_data_req();
        stg_load_req();
    }
    load_log[LOG_DONE] = 0;
}

/* ---- a loaded character bound to a player ------------------------------------------------- */

/* The sprite-set record of each player slot. */
static GAME_VAR SprSet spr_set_buff[PL_MAX];
SprSet* const spr_set_buff_tbl[PL_MAX] = {&spr_set_buff[0], &spr_set_buff[1], &spr_set_buff[2],
                                          &spr_set_buff[3], &spr_set_buff[4], &spr_set_buff[5]};

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

/* The data block's five blocks and the animation block's nine. */
enum { PL_BLOCKS = PLDAT_ANIM, ANIM_BLOCKS = PLDAT_COUNT - PLDAT_ANIM };

[[noreturn]] static void pl_data_err(const PlayerWork* p, s32 slot, const char* what,
                                     const char* why)
{
    const u8 c = load_chr(p);
    host_log("arcade: file %d of the file table (character %02X in slot %d): %s %s", pl_file_tbl[c],
             c, slot, what, why);
    load_exit();
}

/* Finds the blocks of one of a slot's headers; a header whose blocks cannot be told ends the
   game, one in another order than this program's is named in the log. */
static void pl_blk_check(const PlayerWork* p, s32 slot, const char* what, const PlBlkHead& h,
                         PlBlkFound* f)
{
    const s32 fit = pl_blk_find(h, f);
    if (fit == PLBLK_NONE || fit == PLBLK_MANY) {
        char part[48];
        snprintf(part, sizeof part, "%s:", what);
        pl_data_err(p, slot, part, f->why);
    }
    if (fit == PLBLK_MOVED) {
        const u8 c = load_chr(p);
        host_log("arcade: file %d of the file table (character %02X in slot %d): %s: its blocks "
                 "are in another order: %s",
                 pl_file_tbl[c], c, slot, what, f->why);
    }
}

void pl_data_set(PlayerWork* p, s32 slot)
{
    GAME_ASSERT(slot >= 0 && slot < PL_MAX);
    slot = (s32)((u32)slot % PL_MAX);
    const u8 kind = load_chr(p);
    const u32 base = pl_data_adrs_tbl[slot];
    const u8* f = CADDR(const u8, base);
    const u32 size = load_size_get(base);
    if (size == 0) pl_data_err(p, slot, "its data", "were not read");
    /* The data block keeps its palettes third and the animation block its CPU banks last; the
       other blocks of each are found by what they hold. */
    p->anim_base = kind == 0x34 ? PLDAT_SET_TABLE_34 : PLDAT_SET_TABLE;
    const PlBlkHead dh = {f, size, PLDAT_HITSET, PL_BLOCKS, 1u << PLDAT_PAL, p->anim_base, "it"};
    PlBlkFound df;
    pl_blk_check(p, slot, "its data block", dh, &df);
    /* The animation block, packed in the resident block behind its offset there, unpacked
       behind the data in the slot's own area. */
    const u32 rofs = rd32(CADDR(const u8, RESIDENT_ADRS + 4 * kind));
    if (rofs < 4 * (CHAR_LAST + 1) || rofs >= RESIDENT_SIZE)
        pl_data_err(p, slot, "its animation block", "lies outside the resident block");
    const u32 anim = base + PL_ANIM_OFS;
    const u32 got = lz_unpack16(CADDR(const void, RESIDENT_ADRS + rofs), CADDR(void, anim),
                                PL_SLOT_SIZE - PL_ANIM_OFS, RESIDENT_SIZE - rofs);
    if (got == 0) pl_data_err(p, slot, "its animation block", "does not unpack into its place");
    /* A block that reaches into the face-picture place leaves no face set there. */
    if (PL_ANIM_OFS + got > PL_PIC_OFS) load_size_set(base + PL_PIC_OFS, 0);
    const PlBlkHead ah = {CADDR(const u8, anim), got,          PLDAT_ANIM, ANIM_BLOCKS,
                          0x1Fu << PLDAT_CPU0,   p->anim_base, "it"};
    PlBlkFound af;
    pl_blk_check(p, slot, "its animation block", ah, &af);
    pl_anim_size[slot] = got;
    pl_blk_set(slot, base, dh, df);
    pl_blk_set(slot, anim, ah, af);
    const u32* ofs = df.ofs;
    const u32* aofs = af.ofs;
    p->data_base = CADDR(u8, base);
    p->data_size = size;
    p->hit_tbl = CADDR(u8, base + ofs[PLDAT_HITSET]);
    p->box_tbl = CADDR(u8, base + ofs[PLDAT_BOX]);
    p->pal_data = CADDR(u8, base + ofs[PLDAT_PAL]);
    p->atck_tbl = CADDR(u8, base + ofs[PLDAT_ATCK]);
    p->throw_tbl = CADDR(u8, base + ofs[PLDAT_THROW]);
    p->anim_data = CADDR(u8, anim + aofs[PLDAT_ANIM]);
    p->spr_tr_tbl = p->anim_data; /* the animation block opens with the transform rows */
    p->frame_tbl = CADDR(u8, anim + aofs[PLDAT_FRAME]);
    p->tile_tbl = CADDR(u8, anim + aofs[PLDAT_TILE]);
    for (u32 k = 0; k < PLDAT_CPU_BANKS; k++)
        p->em_bank[k] = CADDR(u8, anim + aofs[PLDAT_CPU0 + k]);
    p->spr_buff = reinterpret_cast<u8*>(spr_set_buff_tbl[slot]);
    p->pal_ofs = 1;
    p->pal_no = col_no_tbl[slot];
    GAME_ASSERT(p->col_no < PLDAT_COLOURS);
    const u8* pal = p->pal_data.get() + PLDAT_PAL_COLOUR * (p->col_no % PLDAT_COLOURS);
    col_set(reinterpret_cast<const u16*>(pal), p->pal_no, 8);
}

void pl_data_load(PlayerWork* p, s32 slot)
{
    GAME_ASSERT(slot >= 0 && slot < PL_MAX);
    slot = (s32)((u32)slot % PL_MAX);
    const s32 n = pl_file_tbl[load_chr(p)];
    if (!file_load2(n, CADDR(void, pl_data_adrs_tbl[slot]), 0)) load_exit();
    pl_data_set(p, slot);
}

/* ---- the resident data -------------------------------------------------------------------- */

/* The screen's text goes to the stubbed text printer: the run's exit status says the game
   stopped on an error. */
[[noreturn]] static void file_err()
{
    host_set_exit_code(1);
    err_screen("THIS PROGRAM CANNOT USE", 9, "THE FILES OF THIS ROM SET.", 8);
}

void load_exit()
{
    file_err();
}

/* A resident file the game cannot go on without. */
static void resident_load(s32 n, u32 adrs)
{
    if (!file_read(n, CADDR(void, adrs))) file_err();
}

/* A model file read to adrs, moved onto its place and the place of its textures. */
static void resident_reloc(s32 n, u32 adrs, u32 tex)
{
    resident_load(n, adrs);
    obj_file_reloc(CADDR(void, adrs), tex, load_size_get(adrs));
}

/* row, place: the resident files in the order they are read */
static constexpr u32 resident_tbl[][2] = {
    {807, 0x0D082000}, {808, 0x0D099000}, {809, 0x0D0C6000}, {810, 0x0D0E5000}, {811, 0x0D25C000},
    {812, 0x0D268000}, {813, 0x0D2B1000}, {814, 0x0D2B3000}, {817, 0x0D2BB000}, {818, 0x0D2E9000},
};
static constexpr u32 resident2_tbl[][2] = {
    {820, 0x0D3CE000}, {821, 0x0D4CE000}, {822, 0x0D4F5000}, {823, 0x0D6CC000}, {824, 0x0D6E0000},
};
static constexpr u32 resident3_tbl[][2] = {
    {827, 0x0D7A9000},
    {828, 0x0D7B6000},
    {815, 0x0D7CC000},
    {816, 0x0D7D7000},
};

/* The rows sys_data_load reads, both regions' screen 14 among them, in its order: the ones
   the cartridge's check of a set holds it to. */
static constexpr bool power_on_rows_ck()
{
    u32 rows[64] = {FILE_EFKY_POL, FILE_EFKY_TEX};
    size_t n = 2;
    for (const auto& f : resident_tbl) rows[n++] = f[0];
    rows[n++] = FILE_DM07_POL;
    for (const auto& f : resident2_tbl) rows[n++] = f[0];
    for (u32 r : {825u, 826u, 829u, 830u}) rows[n++] = r;
    for (const auto& f : resident3_tbl) rows[n++] = f[0];
    if (n != sizeof stream_map::POWER_ON_ROWS / sizeof stream_map::POWER_ON_ROWS[0]) return false;
    for (size_t i = 0; i < n; i++)
        if (rows[i] != stream_map::POWER_ON_ROWS[i]) return false;
    return true;
}
static_assert(power_on_rows_ck());

void sys_data_load()
{
    load_speed_set(0);
    if (!file_tbl_get()) {
        host_log("arcade: no file table of this program found in this ROM set");
        file_err();
    }
    resident_reloc(FILE_EFKY_POL, 0x0DA00000, 0x0D026000);
    resident_load(FILE_EFKY_TEX, 0x0D026000);
    for (const auto& f : resident_tbl) resident_load((s32)f[0], f[1]);
    resident_reloc(FILE_DM07_POL, 0x0DA28000, 0x0D3CE000);
    for (const auto& f : resident2_tbl) resident_load((s32)f[0], f[1]);
    const s32 screen14 = Sys->region == 0 ? 825 : 829;
    resident_load(screen14, 0x0D720000);
    resident_load(screen14 + 1, 0x0D721000);
    for (const auto& f : resident3_tbl) resident_load((s32)f[0], f[1]);
    load_init();
}
} /* namespace GAME_NS */
