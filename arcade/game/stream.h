/* The arcade build's music through the cartridge's ROM streams and its sound side's own
   records: the stream port's state, the music tables, the debug song page and the request
   log. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
enum {
    MUSIC_MAX = 14,   /* music numbers 0-13 */
    MUSIC_PORT = 1,   /* the stereo port the music plays on */
    REQ_LOG_MAX = 20, /* the request log's entries */
};

struct SndArcWork {       /* 16 bytes: the arcade fields of the sound state */
    /*0x00*/ s32 port;    /* the music port: always MUSIC_PORT */
    /*0x04*/ s32 open;    /* what the stream library's start answered: mono | stereo << 8 */
    /*0x08*/ s32 set;     /* the last stream set-up's answer; -1 none prepared */
    /*0x0C*/ u8 dbg_song; /* the debug page's song number */
    /*0x0D*/ u8 pad[3];
};
static_assert(sizeof(SndArcWork) == 16);

extern SndArcWork snd_arc;
extern u32 req_log[REQ_LOG_MAX]; /* sound codes, newest first */
/* music number -> its file (a row of the file table) and whether it loops */
extern const u16 stream_no_tbl[MUSIC_MAX];
extern const u8 stream_loop_tbl[MUSIC_MAX];
/* character -> the file of its sound pack */
extern const u16* const pl_snd_file_tbl;

void dbg_song_page();
void dbg_song_req(s32 n);
void req_log_set(u32 code);
} /* namespace GAME_NS */
