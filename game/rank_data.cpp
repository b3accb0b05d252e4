/* The home build's three ranking tables (best scores, most wins in a row, score attack) with
   their default names, and the table a score enters: score attack's in that mode. */
#include "game/flow.h"
#include "game/ranking.h"
#include "game/system.h"

namespace GAME_NS {
GAME_VAR RankEntry rank_score[RANK_ENTRY_MAX], rank_win[RANK_ENTRY_MAX], rank_sa[RANK_ENTRY_MAX];

/* Authored default names: three letters and a space per place. */
static const char* const rank_def_name[RANK_ENTRY_MAX] = {
    "ZEL ", "ORB ", "FUN ", "JET ", "SKY ", "RED ", "BLU ", "ICE ", "OAK ", "ELM ", "SUN ",
    "MAR ", "TOP ", "WIN ", "GEM ", "ARK ", "HUB ", "DOT ", "FOX ", "OWL ", "END ",
};
static const char* const rank_def_name_sa[RANK_ENTRY_MAX] = {
    "SAT ", "RUN ", "DSH ", "FLY ", "ZAP ", "HIT ", "POW ", "TEN ", "ONE ", "TWO ", "SIX ",
    "MIX ", "RAY ", "ION ", "NOD ", "KEY ", "VAN ", "PIE ", "YES ", "ZIP ", "LOW ",
};

const u8 rank_name_default[3] = {1, 17, 23};

enum { KIND_WINS = 1, KIND_SA = 2 };

RankEntry* rank_table(s32 kind)
{
    return kind == KIND_WINS ? rank_win : kind == KIND_SA ? rank_sa : rank_score;
}

RankEntry* rank_score_table()
{
    return Sys->game_mode == 7 ? rank_sa : rank_score;
}

void rank_data_init()
{
    rank_def_set(rank_score, rank_def_name);
    rank_def_set(rank_win, rank_def_name);
    rank_def_set(rank_sa, rank_def_name_sa);
}

void rank_name_chk()
{
    rank_name_def(rank_score);
    rank_name_def(rank_win);
    rank_name_def(rank_sa);
}

void rank_load_check()
{
    if (!rank_table_ok(rank_score)) rank_def_set(rank_score, rank_def_name);
    if (!rank_table_ok(rank_win)) rank_def_set(rank_win, rank_def_name);
    if (!rank_table_ok(rank_sa)) rank_def_set(rank_sa, rank_def_name_sa);
}
} /* namespace GAME_NS */
