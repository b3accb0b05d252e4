/* The arcade build's screen loads: TexLoad (n) installs what screen n needs. Most models and
   textures have lain in RAM since power-on, in place; a screen reads the few files it changes
   from the cartridge, unpacks its packed pictures into the area its screen uses and registers
   the textures from the screen's common-texture offset. The home build's pictures for random
   select, the question file and the keyboard have no arcade form. */
#include "game/tex_load.h"

#include "game/am_load.h"
#include "game/cart.h"
#include "game/ef_com.h"
#include "game/system.h"
#include "platform/log.h"
#include "vazir/vazir_cart.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
/* The screens' files (rows of the file table). */
enum {
    F_STAFF_PIC = 62,
    F_SELECT_PIC = 138,
    F_SELECT_SPR = 139, /* + 1 outside region 0 */
    F_DM01_POL = 809,
    F_RANK_DATA = 818,
    F_OPENING_PIC = 833,
};

/* Common-texture offsets of the screens. */
enum {
    TEX_SCREEN = 2064,
    TEX_MENU = 2128,
    TEX_SPRITE = 2320,
    TEX_STAGE = 3088,
    TEX_EFKY = 3152,
    TEX_GAUGE = 3216,
    TEX_DM04 = 3344,
};

constexpr u32 SCREEN_TEX = 0x0CC00000;  /* packed pictures read for unpacking */
constexpr u32 UNPACK_ADRS = 0x0CE60000; /* unpacked pictures, select sprites */
constexpr u32 STG_POL = 0x0D82D000;     /* the stage's models and textures */
constexpr u32 EFKY_POL = 0x0DA00000, EFKY_TEX = 0x0D026000;
constexpr u32 GAUGE_POL = 0x0D082000, GAUGE_TEX = 0x0D099000;
constexpr u32 DM01_POL = 0x0D0C6000, DM01_TEX = 0x0D0E5000;
constexpr u32 DM02_POL = 0x0D25C000, DM02_TEX = 0x0D268000;
constexpr u32 DM04_POL = 0x0D2B1000, DM04_TEX = 0x0D2B3000;
constexpr u32 DM06_POL = 0x0D2BB000, DM06_TEX = 0x0D2E9000;
constexpr u32 RANK_PIC = 0x0D31F000; /* the ranking's packed pictures inside its data */
constexpr u32 DM07_POL = 0x0DA28000, DM07_TEX = 0x0D3CE000;
constexpr u32 DM08_POL = 0x0D4CE000, DM08_TEX = 0x0D4F5000;
constexpr u32 DM09_POL = 0x0D6CC000, DM09_TEX = 0x0D6E0000;
constexpr u32 DM0E_DATA = 0x0D720000, DM0E_PIC = 0x0D721000;
constexpr u32 DM0B_POL = 0x0D7A9000, DM0B_TEX = 0x0D7B6000;
constexpr u32 DM05_POL = 0x0D7CC000, DM05_TEX = 0x0D7D7000;
/* The opening's name pictures: a fixed block of the cartridge, copied over the first data
   slots, which hold nothing while the attract plays. */
constexpr u32 NAME_ROM = 0x23AC520, NAME_ADRS = 0x0C520000, NAME_SIZE = 0x200000;
constexpr u32 RANK_PL_OFS = 0x130000; /* where the ranking reads its characters' data */

void tex_load_stage()
{
    obj_tex_reg(TEX_STAGE, &obj_stg, STG_POL, STG_POL);
    ef_model_table_check(EF_TBL_STG, obj_stg, load_size_get(STG_POL));
}

/* A sprite-set file read to adrs, its records made addresses and its textures registered at a
   common-texture offset; a file that could not be read registers nothing. */
static void sprite_file_set(s32 n, u32 adrs, s32 offset)
{
    const s32 size = file_load(n, CADDR(void, adrs), 0);
    if (size <= 0) return;
    char name[16];
    snprintf(name, sizeof name, "file %d", n);
    load_rec_reloc(CADDR(u8, adrs), (u32)size, name);
    nlSetCommonTextureOffset(offset);
    nlSpriteLoadTexture(CADDR(const NlTexDesc, adrs), nullptr);
    nlSetCommonTextureOffset(0);
}

/* Reads a packed picture file to the screen-texture area and unpacks it to dst. */
static void pic_file_unpack(s32 n, u32 dst, const char* what)
{
    const s32 size = file_load(n, CADDR(void, SCREEN_TEX), 0);
    if (size > 0) tex_unpack(SCREEN_TEX, (u32)size, dst, what);
}

static void tex_load_gauge()
{
    obj_dm00 = CADDR(ModelFile, GAUGE_POL);
    gauge_face_set(GAUGE_POL, "a gauge picture");
    obj_tex_reg(TEX_GAUGE, &obj_dm00, GAUGE_POL, GAUGE_TEX);
    obj_col_get(obj_dm00);
    ef_model_table_check(EF_TBL_DM00, obj_dm00, load_size_get(GAUGE_POL));
}

void tex_load_select()
{
    Sys->pic_base = Sys->human_sides == 1 ? PIC_BASE1 : PIC_BASE0;
    pic_file_unpack(F_SELECT_PIC, Sys->pic_base, "the select pictures");
    file_load(F_DM01_POL, CADDR(void, DM01_POL), 0);
}

void tex_set_select()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm01, DM01_POL, DM01_TEX);
    sprite_file_set(F_SELECT_SPR + (Sys->region ? 1 : 0), UNPACK_ADRS, TEX_SPRITE);
}

/* Each player's face pictures, read to its slot's picture place. */
static void pl_pic_load()
{
    for (s32 i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        const s32 size =
            file_load2(FILE_FACE + pl_char_no(p->char_sel), CADDR(void, pic_adrs_tbl[i]), 0);
        p->pic_set = size > 0 ? CADDR(u8, pic_adrs_tbl[i]) : nullptr;
    }
}

static void tex_set_st_demo()
{
    obj_dm02 = CADDR(ModelFile, DM02_POL);
    for (s32 i = 0; i < PL_MAX; i++) {
        u32 avail = 0;
        if (const u32 src = face_pic_get(&pl_work[i], 2, &avail))
            obj_tex_unpack(2 + pl_pic_pos[i], CADDR(const void, src), avail, obj_dm02);
    }
    obj_tex_reg(TEX_SCREEN, &obj_dm02, DM02_POL, DM02_TEX);
}

void tex_load_staff()
{
    Sys->pic_base = Sys->human_sides == 1 ? PIC_BASE0 : PIC_BASE1;
    pic_file_unpack(F_STAFF_PIC, Sys->pic_base, "the staff pictures");
}

void tex_set_staff()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm05, DM05_POL, DM05_TEX);
    obj_dm07 = obj_dm05;
}

void tex_load_ranking()
{
    file_load(F_RANK_DATA, CADDR(void, DM06_TEX), 0);
    const s32 side = Sys->result_side & 1;
    Sys->pic_base = side == 1 ? PIC_BASE0 : PIC_BASE1;
    /* The side's three characters' data behind the first three slots' data, each file
       running on into the next slot: the fighters are gone at the ranking. */
    load_area_slots_whole(1);
    for (s32 m = 0; m < 3; m++) {
        const u8 c = pl_char_no(pl_work[side + 2 * m].kind);
        file_load2(pl_file_tbl[c], CADDR(void, pl_data_adrs_tbl[m] + RANK_PL_OFS), 0);
    }
    load_area_slots_whole(0);
    const u32 size = load_size_get(DM06_TEX), skip = RANK_PIC - DM06_TEX;
    if (size > skip) tex_unpack(RANK_PIC, size - skip, Sys->pic_base, "the ranking pictures");
}

void tex_set_ranking()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm06, DM06_POL, DM06_TEX);
}

static void tex_load_opening()
{
    file_load(F_OPENING_PIC, CADDR(void, PIC_BASE0), 0);
    rom_dma_flag = 1;
    const s32 r = nlaReadROMDMA(NAME_ROM, CADDR(void, NAME_ADRS), NAME_SIZE);
    rom_dma_flag = 0;
    load_size_set(NAME_ADRS, r == 0 ? NAME_SIZE : 0);
}

/* Screen 14's data names where its pictures are unpacked (the word at byte 0x20). */
void tex_load_0e()
{
    if (load_size_get(DM0E_DATA) >= 0x24) {
        const u32 at = SCREEN_TEX;
        memcpy(CADDR(u8, DM0E_DATA + 0x20), &at, 4);
    }
    tex_unpack(DM0E_PIC, load_size_get(DM0E_PIC), SCREEN_TEX, "the pictures of screen 14");
}

/* Screen 14 draws its pictures from its own data: nothing is registered. */
void tex_set_0e() {}

void rand_pic_load() {}
void rand_pic_set() {}
void keyboard_tex_load() {}
void keyboard_tex_set() {}
void ask_file_load() {}

void tex_load_01()
{
    tex_load_stage();
}

void tex_load_02()
{
    obj_tex_reg(TEX_EFKY, &obj_efky, EFKY_POL, EFKY_TEX);
    ef_model_table_check(EF_TBL_EFKY, obj_efky, load_size_get(EFKY_POL));
}

void tex_load_04()
{
    tex_load_gauge();
}

void tex_load_06()
{
    pl_pic_load();
    tex_set_st_demo();
}

void tex_load_08()
{
    obj_tex_reg(TEX_DM04, &obj_dm04, DM04_POL, DM04_TEX);
}

void tex_load_11()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm07, DM07_POL, DM07_TEX);
}

void tex_load_12()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm08, DM08_POL, DM08_TEX);
    tex_load_opening();
}

void tex_load_13()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm09, DM09_POL, DM09_TEX);
}

void tex_load_15()
{
    obj_tex_reg(TEX_MENU, &obj_dm0b, DM0B_POL, DM0B_TEX);
}

/* The cabinet has no screens past 15. */
void tex_load_more(s32) {}
} /* namespace GAME_NS */
