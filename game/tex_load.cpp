/* The home build's screen loads: TexLoad (n) brings what screen n needs into RAM from the
   disc files, moves a model file built for another address to where it lies, unpacks the
   packed pictures and registers the textures from the screen's common-texture offset (the
   model files' checks are obj_file's). pl_data_load sets a fighter up from its character
   data file. */
#include "game/tex_load.h"

#include "game/am_load.h"
#include "game/ef_com.h"
#include "game/pl_blk.h"
#include "game/pl_dat.h"
#include "game/sprite.h"
#include "game/system.h"
#include "platform/env.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
/* The sprite-set record of each player slot. */
static GAME_VAR SprSet spr_set_buff[PL_MAX];

/* The files of the screens (file numbers). */
enum {
    F_ENDDCTEX = 62,
    F_ERR_MES = 146,
    F_KEYBOARD = 147,
    F_SELSTG = 149,
    F_SELVMJ = 151,
    F_SELVMU = 152,
    F_WIN = 153,
    F_PL_DAT = 209,
    F_S_PL = 268,
    F_STG00POL = 624,
    F_DM00POL = 658,
    F_DM01TEX = 661,
    F_DM05POL = 666,
    F_DM06POL = 668,
    F_DM07POL = 670,
    F_DM0APOL = 676,
    F_DM0BPOL = 678,
    F_DM0EPOL = 680,
    F_DM0CPOL = 685,
    F_DM0DPOL = 687,
    F_DM0FPOL = 689,
    F_DM10POL = 691,
    F_DM11POL = 693,
    F_DM12POL = 695,
    F_DM13POL = 697,
    F_DM14POL = 699,
    F_ASK = 709,
};

enum {
    STAGE_MAX = 17,
    CHAR_MAX = 0x3B,
    TEX_STAGE = 3088,
    TEX_EFKY = 3152,
    TEX_GAUGE = 3216,
    TEX_DM04 = 3344,
    TEX_SCREEN = 2064,
    TEX_MENU = 2128,
    TEX_NET = 2144,
    TEX_MES = 13,
};

constexpr u32 UNPACK_ADRS = 0x0CE60000; /* unpacked pictures */
constexpr u32 SCREEN_POL = 0x0CE80000;  /* screen models */
constexpr u32 SCREEN_TEX = 0x0CC00000;  /* screen textures */
constexpr u32 STAGE_POL = 0x0CEA0000;
constexpr u32 EFKY_POL = 0x0CED0000;
constexpr u32 ERR_MES_ADRS = 0x0CE2EA00;
constexpr u32 SPR_FILE_ADRS = 0x0CE30000; /* + 0x8000 x slot */
constexpr u32 WIN_PIC_ADRS = 0x0CDD0000;  /* + 0x10000 x member */

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

void tex_load_stage()
{
    obj_tex_reg(TEX_STAGE, &obj_stg, STAGE_POL, SCREEN_TEX);
    ef_model_table_check(EF_TBL_STG, obj_stg, load_size_get(STAGE_POL));
}

void pl_data_load(PlayerWork* p, s32 slot)
{
    GAME_ASSERT(slot >= 0 && slot < PL_MAX);
    slot = (s32)((u32)slot % PL_MAX);
    /* The fight's set-up loads the data before it binds the records: the character is the
       select's choice. */
    const u8 kind = pl_char_no(p->char_sel);
    load_side_set(3);
    const u32 base = pl_data_adrs_tbl[slot];
    const u8* f = CADDR(const u8, base);
    p->anim_base = kind == 0x34 ? PLDAT_SET_TABLE_34 : PLDAT_SET_TABLE;
    /* The palettes, the animation block and the CPU banks keep their entries; the other
       blocks are found by what they hold. */
    const PlBlkHead h = {
        f, pl_data_size[slot], 0, PLDAT_COUNT, PLBLK_FILE_FIXED, p->anim_base, "the file"};
    PlBlkFound found;
    const s32 fit = pl_blk_find(h, &found);
    const char* name = file_name_tbl[F_PL_DAT + kind];
    if (fit == PLBLK_NONE || fit == PLBLK_MANY) {
        host_log("load: %s in data slot %d: %s", name, slot, found.why);
        host_set_refusal("%s: %s", name, found.why);
        load_exit();
    }
    if (fit == PLBLK_MOVED)
        host_log("load: %s in data slot %d: its blocks are in another order: %s", name, slot,
                 found.why);
    const u32* ofs = found.ofs;
    pl_blk_set(slot, base, h, found);
    p->data_base = CADDR(u8, base);
    p->data_size = pl_data_size[slot];
    p->hit_tbl = CADDR(u8, base + ofs[PLDAT_HITSET]);
    p->box_tbl = CADDR(u8, base + ofs[PLDAT_BOX]);
    p->pal_data = CADDR(u8, base + ofs[PLDAT_PAL]);
    p->atck_tbl = CADDR(u8, base + ofs[PLDAT_ATCK]);
    p->throw_tbl = CADDR(u8, base + ofs[PLDAT_THROW]);
    p->anim_data = CADDR(u8, base + ofs[PLDAT_ANIM]);
    p->spr_tr_tbl = p->anim_data; /* the animation block opens with the transform rows */
    p->frame_tbl = CADDR(u8, base + ofs[PLDAT_FRAME]);
    p->tile_tbl = CADDR(u8, base + ofs[PLDAT_TILE]);
    for (u32 k = 0; k < PLDAT_CPU_BANKS; k++) p->em_bank[k] = CADDR(u8, base + ofs[PLDAT_CPU0 + k]);
    p->spr_buff = reinterpret_cast<u8*>(&spr_set_buff[slot]);
    p->pal_ofs = 1;
    p->pal_no = col_no_tbl[slot];
    GAME_ASSERT(p->col_no < PLDAT_COLOURS);
    const u8* pal = p->pal_data.get() + PLDAT_PAL_COLOUR * (p->col_no % PLDAT_COLOURS);
    col_set(reinterpret_cast<const u16*>(pal), p->pal_no, 8);
    const u32 spr = SPR_FILE_ADRS + 0x8000 * (u32)slot;
    p->spr_set = CADDR(u8, spr);
    file_load2(F_S_PL + kind + 59 * slot, CADDR(void, spr), 0);
}

static void tex_load_gauge()
{
    obj_dm00 = CADDR(ModelFile, SCREEN_POL);
    gauge_face_set(SCREEN_POL, "a face picture");
    obj_tex_reg(TEX_GAUGE, &obj_dm00, SCREEN_POL, 0x0CD6F000);
}

/* Reads a screen's model and texture files. */
static void dm_read(s32 pol, u32 pol_adrs, u32 tex_adrs)
{
    file_load(pol, CADDR(void, pol_adrs), 0);
    file_load(pol + 1, CADDR(void, tex_adrs), 0);
}

void tex_load_select()
{
    const u8 hs = Sys->human_sides;
    const u32 pic = hs == 1 || (hs == 0 && Sys->sel_sides != 1) ? PIC_BASE1 : PIC_BASE0;
    Sys->pic_base = pic;
    tex_unpack(SCREEN_TEX, load_size_get(SCREEN_TEX), pic, "SELTEX.BIN");
    load_copy(SCREEN_POL, 0x0CD85000, 0x1F000);
    file_load(F_DM01TEX, CADDR(void, SCREEN_TEX), 0);
    file_load(Sys->region ? F_SELVMU : F_SELVMJ, CADDR(void, UNPACK_ADRS), 0);
}

void tex_set_select()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm01, SCREEN_POL, SCREEN_TEX);
    if (Sys->game_mode == 1) {
        const s32 size = file_load(F_SELSTG, CADDR(void, 0x0CCF8000), 0);
        tex_unpack(0x0CCF8000, (u32)size, 0x0CC60000, "SELSTG.BIN");
    }
}

/* Each player's face-picture set goes to its slot's place, copied from where the select
   screen had it. A place that holds no set read there (after a match the picture base can
   name the other places, where only the new opponents' sets were read) leaves the slot's
   set as the last presentation put it. */
static void pl_pic_load()
{
    const u32* from = Sys->pic_base == PIC_BASE0 ? pic_adrs1_tbl : pic_adrs0_tbl;
    for (s32 i = 0; i < PL_MAX; i++) {
        pl_work[i].pic_set = CADDR(u8, pic_adrs_tbl[i]);
        if (load_size_get(from[i])) load_copy(pic_adrs_tbl[i], from[i], FACE_SIZE);
    }
}

static void tex_load_st_demo()
{
    load_copy(SCREEN_POL, 0x0CC49000, 0xBC00);
    pl_pic_load();
}

static void tex_set_st_demo()
{
    obj_dm02 = CADDR(ModelFile, SCREEN_POL);
    for (s32 i = 0; i < PL_MAX; i++) {
        u32 avail = 0;
        if (const u32 src = face_pic_get(&pl_work[i], 2, &avail))
            obj_tex_unpack(2 + pl_pic_pos[i], CADDR(const void, src), avail, obj_dm02);
    }
    obj_tex_reg(TEX_SCREEN, &obj_dm02, SCREEN_POL, SCREEN_TEX);
}

void tex_load_staff()
{
    const u32 pic = Sys->human_sides == 1 ? PIC_BASE0 : PIC_BASE1;
    Sys->pic_base = pic;
    const s32 size = file_load(F_ENDDCTEX, CADDR(void, SCREEN_TEX), 0);
    tex_unpack(SCREEN_TEX, (u32)size, pic, "ENDDCTEX.BIN");
    dm_read(F_DM05POL, SCREEN_POL, SCREEN_TEX);
}

void tex_set_staff()
{
    obj_tex_reg(TEX_SCREEN, &obj_dm05, SCREEN_POL, SCREEN_TEX);
    obj_dm07 = obj_dm05;
}

/* The win-picture file of a character; the final boss has none (-1). */
static s32 win_file(u8 c)
{
    if (c >= CHAR_MAX || (c >= 0x18 && c <= 0x1A)) return -1;
    return F_WIN + c - (c > 0x1A ? 3 : 0);
}

void tex_load_ranking()
{
    static const s16 pol_tbl[3] = {F_DM06POL, F_DM13POL, F_DM14POL};
    const u8 kind = Sys->rank_kind < 3 ? Sys->rank_kind : 0;
    dm_read(pol_tbl[kind], SCREEN_POL, SCREEN_TEX);
    const s32 side = Sys->result_side & 1;
    const u32 pic = side == 1 ? PIC_BASE0 : PIC_BASE1;
    Sys->pic_base = pic;
    for (s32 m = 0; m < 3; m++) {
        const s32 n = win_file(pl_work[side + 2 * m].kind);
        if (n >= 0) file_load(n, CADDR(void, WIN_PIC_ADRS + 0x10000 * (u32)m), 0);
    }
    const u32 src = SCREEN_TEX + (kind == 1 ? 0x2C000 : 0x24000);
    const u32 size = load_size_get(SCREEN_TEX);
    if (size > src - SCREEN_TEX)
        tex_unpack(src, size - (src - SCREEN_TEX), pic, "a ranking picture");
}

void tex_set_ranking()
{
    u32 cnt = 0;
    const u8* f = obj_file_get(SCREEN_POL, &cnt);
    if (f) load_copy(Sys->pic_base + 0x14000, rd32(f + 8), 16 * (cnt + 1));
    const s32 first = Sys->rank_kind == 1 ? 13 : 9;
    for (s32 m = 0; m < 3; m++) {
        const u32 pic = WIN_PIC_ADRS + 0x10000 * (u32)m;
        const u32 size = load_size_get(pic);
        if (size) obj_tex_unpack(first + m, CADDR(const void, pic), size, CADDR(void, SCREEN_POL));
    }
    obj_tex_reg(TEX_SCREEN, &obj_dm06, SCREEN_POL, SCREEN_TEX);
}

void tex_load_0e()
{
    dm_read(Sys->region ? F_DM0EPOL : F_DM0APOL, SCREEN_POL, 0x0CD00000);
    tex_unpack(0x0CD00000, load_size_get(0x0CD00000), SCREEN_TEX, "a screen's textures");
}

void tex_set_0e()
{
    obj_tex_reg(TEX_DM04, &obj_dm0a, SCREEN_POL, 0x0CD00000);
}

/* Pauses (1) or resumes (0) the ADX stream, kept in the system record. */
static void tex_adx_pause(s32 flag)
{
    Sys->adx_paused = (u8)flag;
    if (AdxPlayer* h = adx_handle()) ADXT_Pause(h, flag);
}

/* Ends a sprite-descriptor list at adrs before its first entry. */
static void desc_list_empty(u32 adrs)
{
    NlTexDesc* d = CADDR(NlTexDesc, adrs);
    memset(d, 0xFF, sizeof *d);
}

void rand_pic_set()
{
    const u32 n = tex_unpack(ERR_MES_ADRS, load_size_get(ERR_MES_ADRS), UNPACK_ADRS, "ERR_MES.BIN");
    if (!n) return;
    load_rec_reloc(CADDR(u8, UNPACK_ADRS), n, "ERR_MES.BIN");
    nlSetCommonTextureOffset(TEX_MES);
    nlSpriteLoadTexture(CADDR(const NlTexDesc, UNPACK_ADRS), nullptr);
    nlSetCommonTextureOffset(0);
}

void keyboard_tex_load()
{
    const s32 size = file_load(F_KEYBOARD, CADDR(void, UNPACK_ADRS), 0);
    const u32 n = tex_unpack(UNPACK_ADRS, (u32)size, SCREEN_TEX, "KEYBOARD.BIN");
    if (n)
        load_rec_reloc(CADDR(u8, SCREEN_TEX), n, "KEYBOARD.BIN");
    else
        desc_list_empty(SCREEN_TEX);
}

void keyboard_tex_set()
{
    nlSetCommonTextureOffset(TEX_MENU);
    nlSpriteLoadTexture(CADDR(const NlTexDesc, SCREEN_TEX), nullptr);
    nlSetCommonTextureOffset(0);
}

void ask_file_load()
{
    file_load(F_ASK, CADDR(void, 0x0CD00000), 0);
}

/* A queued model file moved to where it lies, its textures to tex_base. */
static void reloc_reg(s32 offset, Cptr<ModelFile>* list, u32 adrs, u32 tex_base)
{
    if (obj_file_reloc(CADDR(void, adrs), tex_base, load_size_get(adrs)))
        obj_tex_reg(offset, list, adrs, tex_base);
    else
        *list = nullptr;
}

static s32 stage_file(s32 first, s32 stage)
{
    GAME_ASSERT(stage >= 0 && stage < STAGE_MAX);
    return first + 2 * (stage % STAGE_MAX);
}

void tex_load_01()
{
    file_load(stage_file(F_STG00POL + 1, stage_no), CADDR(void, SCREEN_TEX), 0);
    tex_load_stage();
}

void tex_load_02()
{
    reloc_reg(TEX_EFKY, &obj_efky, EFKY_POL, 0x0CDA4000);
    ef_model_table_check(EF_TBL_EFKY, obj_efky, load_size_get(EFKY_POL));
}

void tex_load_04()
{
    load_copy(SCREEN_POL, 0x0CD8D000, 0x17000);
    if (obj_file_reloc(CADDR(void, SCREEN_POL), 0x0CD6F000, load_size_get(SCREEN_POL))) {
        tex_load_gauge();
        obj_col_get(obj_dm00);
    } else {
        obj_dm00 = nullptr;
    }
    ef_model_table_check(EF_TBL_DM00, obj_dm00, load_size_get(SCREEN_POL));
}

void tex_load_06()
{
    tex_load_st_demo();
    tex_set_st_demo();
}

void tex_load_08()
{
    obj_tex_reg(TEX_DM04, &obj_dm04, 0x0CE08000, 0x0CE00000);
}

void tex_load_11()
{
    dm_read(F_DM07POL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_SCREEN, &obj_dm07, SCREEN_POL, SCREEN_TEX);
}

void tex_load_12()
{
    load_copy(SCREEN_POL, 0x0CCB7000, 0x27000);
    obj_tex_reg(TEX_SCREEN, &obj_dm08, SCREEN_POL, SCREEN_TEX);
}

void tex_load_13()
{
    load_copy(SCREEN_POL, 0x0CC40000, 0x14000);
    obj_tex_reg(TEX_SCREEN, &obj_dm09, SCREEN_POL, SCREEN_TEX);
}

void tex_load_15()
{
    dm_read(F_DM0BPOL, EFKY_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm0b, EFKY_POL, SCREEN_TEX);
}

static void tex_load_16()
{
    if (Sys->adx_paused) tex_adx_pause(0);
    adx_wait2();
    dm_read(F_DM0CPOL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm0c, SCREEN_POL, SCREEN_TEX);
    load_stop();
    fight_load_start(8);
}

static void tex_load_17()
{
    tex_adx_pause(1);
    dm_read(F_DM0DPOL, SCREEN_POL, PIC_BASE0);
    obj_tex_reg(TEX_NET, &obj_dm0d, SCREEN_POL, PIC_BASE0);
    keyboard_tex_load();
    keyboard_tex_set();
    rand_pic_set();
    ask_file_load();
    tex_adx_pause(0);
}

static void tex_load_18()
{
    dm_read(F_DM0FPOL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm0f, SCREEN_POL, SCREEN_TEX);
}

static void tex_load_19()
{
    dm_read(F_DM10POL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm10, SCREEN_POL, SCREEN_TEX);
}

static void tex_load_20()
{
    dm_read(F_DM11POL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm11, SCREEN_POL, SCREEN_TEX);
}

static void tex_load_21()
{
    dm_read(F_DM12POL, SCREEN_POL, SCREEN_TEX);
    obj_tex_reg(TEX_MENU, &obj_dm12, SCREEN_POL, SCREEN_TEX);
}

static void tex_load_23()
{
    file_load(stage_file(F_STG00POL, stage_no & 0x1F), CADDR(void, STAGE_POL), 0);
    tex_load_stage();
}

static void tex_load_24()
{
    reloc_reg(TEX_EFKY, &obj_efky, EFKY_POL, 0x0CDA0000);
    ef_model_table_check(EF_TBL_EFKY, obj_efky, load_size_get(EFKY_POL));
}

static void tex_load_25()
{
    load_copy(SCREEN_POL, 0x0CD00000, 0x2C000);
    obj_tex_reg(TEX_SCREEN, &obj_dm07, SCREEN_POL, SCREEN_TEX);
}

/* The home build's screens past 15: the menus, the network screens and the loads from the
   queue. */
static void (*const tex_load_more_jmp[])() = {
    tex_load_16, /* 16 home menu */
    tex_load_17, /* 17 network screens */
    tex_load_18, /* 18 DM0F */
    tex_load_19, /* 19 DM10 */
    tex_load_20, /* 20 DM11 */
    tex_load_21, /* 21 DM12 */
    tex_dummy_0, /* 22 */
    tex_load_23, /* 23 stage models */
    tex_load_24, /* 24 effects, second place */
    tex_load_25, /* 25 DM07 from the queue */
};

void tex_load_more(s32 n)
{
    n -= 16;
    if (n >= 0 && n < (s32)(sizeof tex_load_more_jmp / sizeof tex_load_more_jmp[0]))
        tex_load_more_jmp[n]();
}
} /* namespace GAME_NS */
