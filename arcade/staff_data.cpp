/* The arcade build's staff credits: the credit text and the pictures' schedule of the
   cabinet, the rights notice in two sets of lines (region 1's and every other region's) that
   leads straight to the logo, the ROM stream's music, and the letters and pictures at their
   own places on the screen. */
#include "game/disp.h"
#include "game/fade.h"
#include "game/mes.h"
#include "game/ranking.h"
#include "game/system.h"

namespace GAME_NS {
enum {
    STAFF_STREAM = 12,
    NOTICE_FADE = 40,
    LOGO_TIME = 240,
    LINE_STOP = 100, /* a notice line whose column is this or more ends its set */
    LINE_STYLE = 0,
};

/* Authored credit text: headings and lines of our own, naming no one. */
#define SH "\xFE"
#define SL "\xFD"
#define SB "\xFC"
const u8 staff_data[] =
    SH "ZELT" SL "THE CABINET BUILD" SL SL SH "BOARD" SL "ROM SET READER" SL "JAMMA INPUT" SL SL SH
       "MONEY" SL "COINS AND CREDITS" SL "BOOKKEEPING" SL SL SH "SOUND" SL "ROM STREAMS" SL SL SH
       "TESTING" SL "SYNTHETIC ROM SETS" SL SL SB SH "THANKS" SL "FOR PLAYING!" SL SL "\xFF";
#undef SH
#undef SL
#undef SB
const u32 staff_data_size = sizeof staff_data;

/* seconds until the next entry, picture request, sprite, motion; ended by 0xFF */
const u8 staff_pic_tbl[] = {
    8, 0, 0, 1, 8, 1, 1, 2, 8, 2, 0, 3, 8, 3, 1, 4, 8, 4, 0, 5, 30, 5, 1, 0, 0xFF,
};

/* {column, row, style, text}: the rights notice, each set ended by a column of LINE_STOP or
   more. */
static constexpr StrEntry notice_us_tbl[] = {
    {4, 12, LINE_STYLE, "THIS PROGRAM PLAYS THE ROM SET"},
    {4, 15, LINE_STYLE, "THAT YOU BROUGHT."},
    {4, 18, LINE_STYLE, "NO DATA OF ANY GAME IS INCLUDED."},
    {LINE_STOP, 0, 0, ""},
};
static constexpr StrEntry notice_other_tbl[] = {
    {4, 12, LINE_STYLE, "THE ROM SET IS YOUR OWN."},
    {4, 15, LINE_STYLE, "NOTHING OF IT SHIPS"},
    {4, 18, LINE_STYLE, "WITH THIS PROGRAM."},
    {LINE_STOP, 0, 0, ""},
};

/* A set is walked until its stop line: it must have one, and every line a text ended within
   its record. */
template <size_t N> static constexpr bool notice_set_ok(const StrEntry (&set)[N])
{
    for (size_t i = 0; i < N; i++) {
        bool ended = false;
        for (char c : set[i].text) ended = ended || c == 0;
        if (!ended) return false;
        if (set[i].x >= LINE_STOP) return true;
    }
    return false;
}
static_assert(notice_set_ok(notice_us_tbl) && notice_set_ok(notice_other_tbl));

static void notice_disp()
{
    const StrEntry* e = Sys->region == 1 ? notice_us_tbl : notice_other_tbl;
    for (; e->x < LINE_STOP; e++) mes_font_disp(e);
}

/* The notice fades out over its last 32 frames and gives way to the logo. */
void staff_copyright()
{
    SysTransSet(notice_disp);
    if (Sys->wait_cnt == NOTICE_FADE) fade_set(0, 32, 1);
    if (--Sys->wait_cnt <= 0) {
        Sys->sub_step3++;
        Sys->wait_cnt = LOGO_TIME;
        logo_set();
        logo_flash_set();
        fade_set(0, 2, 0);
    }
    fog_set();
}

s32 staff_stream()
{
    return STAFF_STREAM;
}

f32 staff_ofs_x()
{
    return 0.0f;
}

f32 staff_ofs_y()
{
    return 0.0f;
}
} /* namespace GAME_NS */
