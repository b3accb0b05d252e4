/* The bounded pick of a data table whose step is skipped when its byte names no entry (the
   other bounded picks are in chr_com.h). */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* A data table's entry, or null past its end (the table's name logged once): for a byte of
   the data whose step is skipped when it names no entry. */
template <class T, size_t N> const T* chr_row_or_none(const T (&tbl)[N], u32 i, const char* name)
{
    if (i < N) return &tbl[i];
    chr_index_fault(name, i, N, false);
    return nullptr;
}
#define CHR_ROW_OR_NONE(tbl, i) chr_row_or_none(tbl, i, #tbl)
} /* namespace GAME_NS */
