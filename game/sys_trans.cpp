/* The frame's draw phase: the display functions registered while the task moved the
   world, then the queued texts. */
#include "game/disp.h"
#include "game/lib_stub.h"
#include "game/mes.h"

#include <cstdarg>
#include <cstdio>

namespace GAME_NS {

GAME_VAR Cfn<DispFn> trans_tbl[TRANS_MAX];
GAME_VAR s32 trans_cnt;
GAME_VAR StrEntry str_buf[STR_MAX];
GAME_VAR s32 str_cnt;

void SysTransReset()
{
    trans_cnt = 0;
    str_cnt = 0;
}

s32 SysTransSet(DispFn* fn)
{
    if (trans_cnt >= TRANS_MAX) return trans_cnt;
    trans_tbl[trans_cnt++] = fn;
    return trans_cnt;
}

/* A text longer than an entry holds is cut at 60 characters. */
s32 STrPrint(s32 x, s32 y, s32 col, const char* fmt, ...)
{
    if (str_cnt >= STR_MAX) return 0;
    StrEntry* e = &str_buf[str_cnt++];
    e->x = (u8)x;
    e->y = (u8)y;
    e->col = (u8)col;
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(e->text, sizeof e->text, fmt, ap);
    va_end(ap);
    if (n < 0) {
        e->text[0] = 0;
        return 0;
    }
    return n < STR_LEN ? n : STR_LEN;
}

void SysTrans()
{
    const s32 n = trans_cnt;
    for (s32 i = 0; i < n; i++) trans_tbl[i]();
    for (s32 i = 0; i < str_cnt; i++) mes_font_disp(&str_buf[i]);
    nlSetFontSize(8, 8);
    nlPrintColor(0xFFFFFFFF);
}
} /* namespace GAME_NS */
