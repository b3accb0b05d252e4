/* The home build's staff credits: the credit text and the pictures' schedule, the rights
   notice that leads to the closing logo, the music streamed from the disc, and the screen
   adjustment of the options under the letters and pictures. */
#include "game/disp.h"
#include "game/fade.h"
#include "game/mes.h"
#include "game/ranking.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
enum { STAFF_STREAM = 20, NOTICE_FADE = 40, LOGO_TIME = 120, STEP_LOGO = 7 };

/* Authored credit text: headings and lines of our own, naming no one. */
#define SH "\xFE"
#define SL "\xFD"
#define SB "\xFC"
const u8 staff_data[] =
    SH "ZELT" SL "A NATIVE PLAYER" SL "FOR YOUR OWN DATA" SL SL SH "PROGRAM" SL
       "THE ZELT TEAM" SL SL SH "GRAPHICS" SL "SOFTWARE RENDERER" SL "AND GPU RENDERER" SL SL SH
       "SOUND" SL "STREAM AND CHIP" SL SL SH "TESTING" SL
       "SYNTHETIC DISCS (ALL OF THEM)" SL SL SB SH "THANKS" SL "TO YOU - FOR PLAYING!" SL SL "\xFF";
#undef SH
#undef SL
#undef SB
const u32 staff_data_size = sizeof staff_data;

/* seconds until the next entry, picture request, sprite, motion; ended by 0xFF */
const u8 staff_pic_tbl[] = {
    10, 0, 0, 1, 6, 1, 1, 2, 6, 2, 0, 4, 6,  3, 1, 5, 6,  4, 0, 2, 6,  5, 1, 3,  6,  6, 0, 2,    6,
    7,  1, 3, 6, 8, 0, 2, 6, 9, 1, 3, 6, 10, 0, 2, 6, 11, 1, 5, 6, 12, 0, 2, 30, 13, 1, 0, 0xFF,
};

/* The rights notice: English lines, and the other region's. */
static const char* const notice_en[] = {"THIS PROGRAM PLAYS THE DATA", "THAT YOU BROUGHT.",
                                        "NO DATA OF ANY GAME IS INCLUDED."};
static const char* const notice_other[] = {"THE GAME DATA IS YOUR OWN.",
                                           "NOTHING OF IT SHIPS WITH THIS PROGRAM.", ""};

static void notice_disp()
{
    const char* const* lines = Sys->region == 1 ? notice_en : notice_other;
    for (s32 i = 0; i < 3; i++) {
        StrEntry e{};
        e.x = 4;
        e.y = (u8)(12 + 3 * i);
        e.col = 0;
        strncpy(e.text, lines[i], STR_LEN);
        mes_font_disp(&e);
    }
}

void staff_copyright()
{
    SysTransSet(notice_disp);
    if (Sys->wait_cnt == NOTICE_FADE) fade_set(0, 32, 1);
    if (--Sys->wait_cnt <= 0) {
        Sys->wait_cnt = LOGO_TIME;
        logo3_set();
        Sys->sub_step3 = STEP_LOGO;
    }
    fog_set();
}

s32 staff_stream()
{
    return STAFF_STREAM;
}

f32 staff_ofs_x()
{
    return option_w.scr_ofs_x;
}

f32 staff_ofs_y()
{
    return option_w.scr_ofs_y;
}
} /* namespace GAME_NS */
