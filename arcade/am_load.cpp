/* The arcade build's cartridge reads. Files are rows of one table of {ROM offset, size}: the
   table of the set's own program when the board finds it there, else this program's own for a
   set made to its layout. A blocking read copies a row from the ROM or decodes it from the
   cartridge's packed data, bounded by the place the row goes to; the resident data are read
   once at power-on. What was read where is kept for the model files' checks. The fight's
   load queues are not built yet: a load has nothing queued and ends at once. */
#include "game/am_load.h"

#include "arcade/stream_map.h"
#include "game/cart.h"
#include "game/jamma.h"
#include "game/lib_stub.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "platform/log.h"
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
    constexpr auto room = [](int n) {
        const stream_map::Run* r = stream_map::run_of(n);
        return r && r->dest ? r->room : 0u;
    };
    return std::array<u32, STREAM_ROWS>{room((int)I)...};
}

static constexpr auto STREAM_TBL = rows_of(std::make_index_sequence<STREAM_ROWS>());
static constexpr auto ROW_ROOM = rooms_of(std::make_index_sequence<STREAM_ROWS>());

const StreamRow* const stream_tbl = STREAM_TBL.data();
const u32 stream_tbl_id = stream_map::identity(STREAM_MAP);

/* The players' data slots and their face-picture places. */
const u32 pl_data_adrs_tbl[PL_MAX] = {0x0C420000, 0x0C810000, 0x0C570000,
                                      0x0C960000, 0x0C6C0000, 0x0CAB0000};
const u32 pl_snd_adrs[PL_MAX] = {0x0DB00000, 0x0DB30000, 0x0DB60000,
                                 0x0DB90000, 0x0DBC0000, 0x0DBF0000};
const u32 pic_adrs_tbl[PL_MAX] = {0x0C568000, 0x0C958000, 0x0C6B8000,
                                  0x0CAA8000, 0x0C808000, 0x0CBF8000};
/* The home build's places of the face pictures beside the select pictures, which the home
   forms of the select's loads still use in this build. */
const u32 pic_adrs0_tbl[PL_MAX] = {0x0C7D8000, 0x0C7E0000, 0x0C7E8000,
                                   0x0C7F0000, 0x0C7F8000, 0x0C800000};
const u32 pic_adrs1_tbl[PL_MAX] = {0x0CBC8000, 0x0CBD0000, 0x0CBD8000,
                                   0x0CBE0000, 0x0CBE8000, 0x0CBF0000};
const u32 pic_adrs2_tbl[PL_MAX] = {0x0C568000, 0x0C958000, 0x0C6B8000,
                                   0x0CAA8000, 0x0C808000, 0x0CBF8000};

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
GAME_VAR u8 load_side, load_side_req;
GAME_VAR s32 load_speed, load_cpu;
static GAME_VAR u8 load_active;

/* What was last read to each address, for the checks of the files read there; size 0 is a
   free entry, LOAD_EMPTY the mark of a row of no bytes read there. */
struct LoadSize {
    u32 adrs, size;
};
enum { LOAD_SIZE_MAX = 64 };
constexpr u32 LOAD_EMPTY = 0xFFFFFFFFu;
static GAME_VAR LoadSize load_size_tbl[LOAD_SIZE_MAX];
static GAME_VAR s32 load_size_next;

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

bool load_empty(u32 adrs)
{
    for (const LoadSize& e : load_size_tbl)
        if (e.size == LOAD_EMPTY && e.adrs == adrs) return true;
    return false;
}

static void load_size_put(u32 adrs, u32 size)
{
    s32 at = load_size_next;
    for (s32 i = 0; i < LOAD_SIZE_MAX; i++)
        if (load_size_tbl[i].size == 0) {
            at = i;
            break;
        }
    load_size_tbl[at] = LoadSize{adrs, size};
    load_size_next = (at + 1) % LOAD_SIZE_MAX;
}

void load_size_set(u32 adrs, u32 size)
{
    /* The new bytes replace whatever started inside them. */
    const u64 end = (u64)adrs + (size ? size : 1);
    for (LoadSize& e : load_size_tbl)
        if (e.adrs >= adrs && e.adrs < end) e = LoadSize{};
    if (size) load_size_put(adrs, size);
}

void load_copy(u32 dst, u32 src, u32 size)
{
    GAME_ASSERT(src >= 0x0C000000 && (u64)src + size <= MAIN_RAM_TOP);
    GAME_ASSERT(dst >= 0x0C000000 && (u64)dst + size <= MAIN_RAM_TOP);
    const u32 known = load_size_get(src);
    memmove(CADDR(void, dst), CADDR(const void, src), size);
    load_size_set(dst, known < size ? known : size);
}

/* ---- blocking reads ----------------------------------------------------------------------- */

/* Reads row n to adrs; 0 (logged) when the row cannot be read there. */
static s32 file_read(s32 n, void* adrs)
{
    if (!file_row_ck(n)) return 0;
    const StreamRow& r = file_tbl[n];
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
    load_size_set(Cptr<void>::narrow(adrs), r.size);
    if (r.size == 0) {
        /* What lies there is not the row's: its readers register nothing from it. */
        host_log("arcade: file %d of the file table is empty", n);
        load_size_put(Cptr<void>::narrow(adrs), LOAD_EMPTY);
    }
    return 1;
}

s32 file_load(s32 n, void* adrs, s32)
{
    return file_read(n, adrs) ? (s32)file_tbl[n].size : 0;
}

s32 file_load2(s32 n, void* adrs, s32 mode)
{
    return file_load(n, adrs, mode);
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

void load_init()
{
    load_active = 0;
}

static void load_start()
{
    load_active = 1;
}

void fight_load_start(s32)
{
    load_init();
    load_start();
}

void load_stop()
{
    load_init();
}

void load_stop2()
{
    load_init();
}

void load_side_set(u8 mask)
{
    load_side = mask;
}

void pl_data_no_init(s32 side)
{
    GAME_ASSERT(side == 0 || side == 1);
    for (s32 i = side; i < PL_MAX; i += 2) pl_work[i].data_no = (u8)i;
}

/* No disc streams play in this build: there is nothing to wait for. */
void adx_wait2() {}

void load_speed_set(s32 n)
{
    load_speed = n ? n : 256;
}

void load_main()
{
    if (load_active) load_active = 0;
}

s32 load_ck()
{
    return load_active;
}

/* ---- the resident data -------------------------------------------------------------------- */

[[noreturn]] static void file_err()
{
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
static const u32 resident_tbl[][2] = {
    {807, 0x0D082000}, {808, 0x0D099000}, {809, 0x0D0C6000}, {810, 0x0D0E5000}, {811, 0x0D25C000},
    {812, 0x0D268000}, {813, 0x0D2B1000}, {814, 0x0D2B3000}, {817, 0x0D2BB000}, {818, 0x0D2E9000},
};
static const u32 resident2_tbl[][2] = {
    {820, 0x0D3CE000}, {821, 0x0D4CE000}, {822, 0x0D4F5000}, {823, 0x0D6CC000}, {824, 0x0D6E0000},
};
static const u32 resident3_tbl[][2] = {
    {827, 0x0D7A9000},
    {828, 0x0D7B6000},
    {815, 0x0D7CC000},
    {816, 0x0D7D7000},
};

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
