/* The select screen as the cabinet runs it: the portraits' one fixed 8 x 8 grid and their
   places, the characters each side may pick (the base set, the cabinet's points and the
   players' cards, or every one under the unlock option), no loads while the players choose
   (the fight's data is read when the fight starts), the music by song number, the speed the
   operator fixes, the time limit, and the cards a side puts in while it chooses: read,
   their points granted, their characters opened for both sides, their messages shown. */
#include "game/book.h"
#include "game/cart.h"
#include "game/mes.h"
#include "game/pl_char.h"
#include "game/sel_card.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms_card.h"
#include "platform/env.h"
#include "platform/log.h"

namespace GAME_NS {
/* Characters open on every cabinet: bit c of the first word for 0x00-0x1F, of the second
   for 0x20-0x3A. */
enum : u32 { SEL_BASE0 = 0xC0FCFAFF, SEL_BASE1 = 0x01803300 };

enum {
    CARD_MES_TEX = 2320, /* the card messages' pictures: 6 a side */
    CARD_MES_TIME = 60,
    CARD_MES_BLINK = 60,
    NAME_ADRS = 0x0C520000, /* the opening pictures' block with the name pictures */
    NAME_SIZE = 0x200000,
    NAME_TEX_SIZE = 0x20000, /* a name picture's texture memory */
};

/* Each character's portrait: x, y, z; (-1, -1, -1) for the final boss's forms, which have
   no cell. */
static const s16 ef05_pos_tbl[CHAR_LAST + 1][3] = {
    {-56, 52, 183},   /* 0x00 */
    {-57, 17, 189},   /* 0x01 */
    {-52, 84, 172},   /* 0x02 */
    {-56, -52, 183},  /* 0x03 */
    {-57, -17, 189},  /* 0x04 */
    {-52, -84, 172},  /* 0x05 */
    {18, 84, 179},    /* 0x06 */
    {56, 52, 183},    /* 0x07 */
    {16, 114, 162},   /* 0x08 */
    {57, 17, 189},    /* 0x09 */
    {47, 114, 156},   /* 0x0A */
    {19, -17, 197},   /* 0x0B */
    {57, -17, 189},   /* 0x0C */
    {52, -84, 172},   /* 0x0D */
    {56, -52, 183},   /* 0x0E */
    {19, -52, 191},   /* 0x0F */
    {-90, 52, 169},   /* 0x10 */
    {-85, 84, 159},   /* 0x11 */
    {-19, -17, 197},  /* 0x12 */
    {-19, 17, 197},   /* 0x13 */
    {-19, 52, 191},   /* 0x14 */
    {-18, 84, 179},   /* 0x15 */
    {19, 52, 191},    /* 0x16 */
    {19, 17, 197},    /* 0x17 */
    {-1, -1, -1},     /* 0x18 */
    {-1, -1, -1},     /* 0x19 */
    {-1, -1, -1},     /* 0x1A */
    {-16, -114, 162}, /* 0x1B */
    {-47, 114, 156},  /* 0x1C */
    {-47, -114, 156}, /* 0x1D */
    {-93, 17, 174},   /* 0x1E */
    {-19, -52, 191},  /* 0x1F */
    {-77, 114, 143},  /* 0x20 */
    {-125, 17, 153},  /* 0x21 */
    {-90, -52, 169},  /* 0x22 */
    {-122, -52, 148}, /* 0x23 */
    {-85, -84, 159},  /* 0x24 */
    {-125, -17, 153}, /* 0x25 */
    {-16, 114, 162},  /* 0x26 */
    {-122, 52, 148},  /* 0x27 */
    {93, 17, 174},    /* 0x28 */
    {93, -17, 174},   /* 0x29 */
    {47, -114, 156},  /* 0x2A */
    {122, -52, 148},  /* 0x2B */
    {52, 84, 172},    /* 0x2C */
    {18, -84, 179},   /* 0x2D */
    {85, 84, 159},    /* 0x2E */
    {90, 52, 169},    /* 0x2F */
    {16, -114, 162},  /* 0x30 */
    {125, -17, 153},  /* 0x31 */
    {122, 52, 148},   /* 0x32 */
    {85, -84, 159},   /* 0x33 */
    {77, -114, 143},  /* 0x34 */
    {125, 17, 153},   /* 0x35 */
    {77, 114, 143},   /* 0x36 */
    {-93, -17, 174},  /* 0x37 */
    {-18, -84, 179},  /* 0x38 */
    {90, -52, 169},   /* 0x39 */
    {-77, -114, 143}, /* 0x3A */
};

u8 sel_grid_char(s32 col, s32 row)
{
    return ef05_grid_tbl[row & 7][col & 7];
}

void ef05_pos_get(u8 chr, f32* out)
{
    const s16* p = chr <= CHAR_LAST ? ef05_pos_tbl[chr] : ef05_pos_tbl[0x18];
    for (int i = 0; i < 3; i++) out[i] = (f32)p[i];
}

/* ---- masks ------------------------------------------------------------------------------ */

/* Word i of the unlocks a side's card brought (0 until its card is read). */
static u32 card_word(s32 side, s32 i)
{
    return pl_work[side & 1].entry.match[i & 3];
}

static void side_masks_set(s32 side, const u32* w)
{
    SelWork& s = sel_w;
    s.avail[side][0] = s.free[side][0] = w[0] | SEL_BASE0;
    s.avail[side][1] = s.free[side][1] = w[1] | SEL_BASE1;
    s.extra[side][0] = w[2];
    s.extra[side][1] = w[3];
    s.all_open = 0;
}

/* The words of the given cards (side bits) with the cabinet's; every character but the final
   boss's forms under the unlock option. */
static void words_get(u8 cards, u32* w)
{
    if (host_unlock) {
        w[0] = w[2] = (u32)SEL_MASK0;
        w[1] = w[3] = SEL_MASK1;
        return;
    }
    for (int i = 0; i < 4; i++) {
        w[i] = Sys->unlock[i];
        for (int side = 0; side < 2; side++)
            if (cards & (1u << side)) w[i] |= card_word(side, i);
    }
}

void sel_all_open_ck()
{
    sel_w.all_open = 0;
}

void sel_mask_set(s32 side)
{
    u32 w[4];
    words_get(3, w);
    side_masks_set(side & 1, w);
}

void sel_pl_mask_set(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    u32 w[4];
    words_get((u8)(1u << side), w);
    side_masks_set(side, w);
    /* a team already chosen stays pickable */
    for (int m = 0; m < 3; m++) {
        const u8 c = sel_member(side, m)->char_sel;
        if (c <= CHAR_LAST) sel_w.avail[side][c >> 5] |= 1u << (c & 31);
    }
}

/* A card's characters for both sides, the reading side first: those new to a side are marked
   free for it too. */
static void card_masks_add(s32 reader, const u32* w)
{
    SelWork& s = sel_w;
    for (int k = 0; k < 2; k++) {
        const s32 side = k == 0 ? reader : reader ^ 1;
        for (int i = 0; i < 2; i++) {
            s.free[side][i] |= w[i] & ~s.avail[side][i];
            s.avail[side][i] |= w[i];
            s.extra[side][i] |= w[2 + i];
        }
    }
}

/* ---- what the screen asks of the build -------------------------------------------------- */

u8 sel_stage_count()
{
    return 0;
}

s32 sel_load_ready()
{
    return 1;
}

void sel_fight_load(s32) {}

void sel_load_stop() {}

void sel_music_start()
{
    song_req(1);
}

void sel_pl_cnt_up(u8) {}

void sel_mode_cnt_up() {}

/* The operator's speed, 1 normal or 2 turbo: the speed in effect 0 or 1. */
u8 sel_speed_fixed()
{
    return (u8)((Sys->speed_rule - 1) & 1);
}

const s16 rank_tex_tbl[2] = {2077, 2079};

/* ---- the cards -------------------------------------------------------------------------- */

static u8 req_bit(s32 side)
{
    return (u8)(1u << side);
}
static u8 task_bit(s32 side)
{
    return (u8)(4u << side);
}

static bool mes_shows(const PlayerWork& p)
{
    return p.card_mes == CARD_MES_READING || p.card_mes == CARD_MES_READ;
}

/* A side's message and its card flags are dropped once its message has run out. */
static void card_idle(s32 side)
{
    PlayerWork& p = pl_work[side];
    if (p.card_mes_timer != 0 || mes_shows(p)) return;
    p.card_mes = CARD_MES_NONE;
    sel_w.card_req &= (u8) ~(req_bit(side) | task_bit(side));
}

/* A card in a side's socket is read once: by a side that entered and is not yet playing,
   whose card brought nothing yet, while no other read is asked for. */
static void card_start_ck(s32 side)
{
    SelWork& s = sel_w;
    const PlayerWork& p = pl_work[side];
    const u8 bit = req_bit(side);
    const u8 others = side ? 0x0B : 0x07;
    if ((vms_card_w.done & bit) || s.card_busy[side]) return;
    if (!(Sys->sel_sides & bit) || (Sys->human_sides & bit)) return;
    if (p.card_mes != CARD_MES_NONE || p.card_mes_timer != 0 || card_word(side, 0) != 0) return;
    if (s.card_req & others) return;
    s.card_req |= bit;
    vms_card_w.step[side] = 0;
    vms_card_w.socket[side] = 0;
}

void sel_pick_watch()
{
    SelWork& s = sel_w;
    if (s.timer > 0) s.timer--;
    s.card_side_old = s.card_side;
    s.card_side = (u8)card_side_get();
    if (s.card_side == 0 || Sys->vms_mode == 0) {
        for (int side = 0; side < 2; side++) card_idle(side);
        return;
    }
    /* A side without a card drops its message once it has run out, whether or not a read
       was asked for: a later card of the side may be read. */
    for (int side = 0; side < 2; side++) {
        if (s.card_side & req_bit(side))
            card_start_ck(side);
        else
            card_idle(side);
    }
}

static void card_mes_set(PlayerWork* p, u8 mes)
{
    p->card_mes = mes;
    p->card_mes_timer = CARD_MES_TIME;
}

s32 sel_card_move(PlayerWork* p)
{
    SelWork& s = sel_w;
    const u8 slot = p->entry.side_bit;
    if (!(s.card_req & slot) || (slot != 1 && slot != 2)) return 0;
    const s32 side = slot - 1;
    const s32 r = card_ck(side);
    s.card_req |= task_bit(side);
    s.card_busy[side] = r == CARD_BUSY;
    switch (r) {
    case CARD_BUSY:
        if (p->card_mes != CARD_MES_REMOVED) card_mes_set(p, CARD_MES_READING);
        return 1;
    case CARD_HANDLED:
        /* A card the mode does not read (mode 1's second socket, or both sockets of a side
           outside mode 2) answers so for as long as it stays in: the side's own step goes on
           this frame, or the side could not pick until the card came out. */
        s.card_req &= (u8) ~(task_bit(side) | req_bit(side));
        return 0;
    case CARD_DONE: {
        card_mes_set(p, CARD_MES_READ);
        point_add(vms_card_w.cab_point[side]);
        vms_card_w.cab_point[side] = 0;
        u32 w[4];
        for (int i = 0; i < 4; i++) w[i] = p->entry.match[i] = vms_work.unlock[i];
        card_masks_add(side, w);
        break;
    }
    case CARD_READ_ERR:
    case CARD_WRITE_ERR:
    case CARD_NO_FILE:
        card_mes_set(p, CARD_MES_ERROR);
        break;
    case CARD_REMOVED:
        if (p->card_mes != CARD_MES_REMOVED) card_mes_set(p, CARD_MES_REMOVED);
        break;
    default:
        return 1;
    }
    /* The read is over: the side's own step runs again from the next frame. A read card keeps
       its side from a second read by its unlock words, a failed one by its message. */
    s.card_req &= (u8) ~(task_bit(side) | req_bit(side));
    return 1;
}

void sel_exit_card()
{
    card_flag_clr();
}

/* Each side that entered: a blinking prompt to put a card in while it may, then what its card
   read brought, each for its message's time. */
void sel_mes_disp()
{
    for (int side = 0; side < 2; side++) {
        if (!(Sys->sel_sides & req_bit(side))) continue;
        PlayerWork& p = pl_work[side];
        const s32 b = 6 * side;
        const bool timed = p.card_mes_timer > 0;
        switch (p.card_mes) {
        case CARD_MES_NONE:
            if (!(Sys->human_sides & req_bit(side)) && !sel_w.card_busy[side] &&
                Sys->frame_cnt % CARD_MES_BLINK <= 30)
                spr_mes_put(CARD_MES_TEX, b);
            break;
        case CARD_MES_READING:
            if (timed) spr_mes_put(CARD_MES_TEX, b + 1);
            break;
        case CARD_MES_READ:
            if (!timed) break;
            spr_mes_put(CARD_MES_TEX, b + 2);
            pts_get_disp(side, vms_card_w.card_point[side]);
            break;
        case CARD_MES_REMOVED:
            if (timed) spr_mes_put(CARD_MES_TEX, b + 3);
            break;
        default:
            if (timed) spr_mes_put(CARD_MES_TEX, Sys->region == 0 ? b + 4 : b + 5);
            break;
        }
        if (timed) p.card_mes_timer--;
    }
}

/* ---- the name pictures ------------------------------------------------------------------ */

GAME_VAR static u8 name_warned;

/* A name picture lies in the opening pictures' block at its row's distance from the first
   name row; it is unpacked into the texture memory of request tex (6-10). A row that places
   it outside the block, or a character with no name, leaves the texture as it was. */
void name_pic_set(s32 tex, s32 chr)
{
    const StreamRow* t = file_tbl;
    if (!t || tex < 6 || tex > 10 || chr < 0 || chr > CHAR_LAST || (chr >= 0x18 && chr <= 0x1A))
        return;
    const s32 n = chr > 0x1A ? chr - 3 : chr;
    const u32 first = t[FILE_NAME].rom & ~STREAM_PACKED;
    const StreamRow& r = t[FILE_NAME + n];
    const u32 at = (r.rom & ~STREAM_PACKED) - first;
    if (at >= NAME_SIZE || r.size > NAME_SIZE - at) {
        if (!name_warned) {
            name_warned = 1;
            host_log("select: the name picture of character 0x%02X lies outside its block",
                     (unsigned)chr);
        }
        return;
    }
    lz_unpack16(CADDR(const void, NAME_ADRS + at), CADDR(void, (u32)(1587 + tex) * 0x20000),
                NAME_TEX_SIZE, r.size);
}
} /* namespace GAME_NS */
