/* The arcade select's own: a side's card messages, drawn over the select screen, and the name
   pictures of the opening pictures' block. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* A side's card message (the player record's card_mes). */
enum : u8 {
    CARD_MES_NONE,    /* the prompt to put a card in */
    CARD_MES_READING, /* the card is being read */
    CARD_MES_READ,    /* read: its points */
    CARD_MES_REMOVED, /* the card went before its read ended */
    CARD_MES_ERROR,   /* no game file, or the read or write-back failed */
};

void sel_mes_disp();
/* Character chr's name picture into the texture memory of request tex (6-10). */
void name_pic_set(s32 tex, s32 chr);
} /* namespace GAME_NS */
