/* The arcade build's two ranking tables, best scores and most wins in a row, each with its
   own default names; every score enters the score table. */
#include "game/flow.h"
#include "game/ranking.h"
#include "game/system.h"

namespace GAME_NS {
GAME_VAR RankEntry rank_score[RANK_ENTRY_MAX], rank_win[RANK_ENTRY_MAX];
/* The home card save's score-attack table has no use here; the shared card code that names
   it finds it empty. */
GAME_VAR RankEntry rank_sa[RANK_ENTRY_MAX];

/* Authored default initials, four letters per place, one list per table. */
static const char* const rank_score_name[RANK_ENTRY_MAX] = {
    "CAB ", "ARC ", "JOY ", "KEY ", "BIT ", "HEX ", "PIN ", "LED ", "RAM ", "ROM ", "BUS ",
    "CPU ", "DSP ", "FPU ", "IRQ ", "DMA ", "VGA ", "TTL ", "LSB ", "MSB ", "NOP ",
};
static const char* const rank_win_name[RANK_ENTRY_MAX] = {
    "WIN ", "ACE ", "TOP ", "MAX ", "PRO ", "GO  ", "YES ", "UP  ", "ONE ", "TWO ", "RUN ",
    "HOP ", "ZIG ", "ZAG ", "TIP ", "TOE ", "JAB ", "DUO ", "TRI ", "SET ", "END ",
};

/* "ZLT" */
const u8 rank_name_default[3] = {25, 11, 19};

enum { KIND_WINS = 1 };

RankEntry* rank_table(s32 kind)
{
    return kind == KIND_WINS ? rank_win : rank_score;
}

RankEntry* rank_score_table()
{
    return rank_score;
}

void rank_data_init()
{
    rank_def_set(rank_score, rank_score_name);
    rank_def_set(rank_win, rank_win_name);
}

void rank_name_chk()
{
    rank_name_def(rank_score);
    rank_name_def(rank_win);
}

void rank_load_check()
{
    if (!rank_table_ok(rank_score)) rank_def_set(rank_score, rank_score_name);
    if (!rank_table_ok(rank_win)) rank_def_set(rank_win, rank_win_name);
}
} /* namespace GAME_NS */
