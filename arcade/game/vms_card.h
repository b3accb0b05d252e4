/* The cabinet's memory cards: the card a player puts in a socket of the cabinet is read once
   a game (its unlocks taken for that game, play points for the card and for the cabinet) and,
   when the operator allows writing, written back. Character select drives it a frame at a
   time. */
#pragma once
#include "game/vms.h"

namespace GAME_NS {
/* The sockets: drives 2 and 3 for player 1, 4 and 5 for player 2; in card mode 1 only the
   first of a side's. */
enum : u32 { CARD_SOCKETS_1 = 0x0C, CARD_SOCKETS_2 = 0x30 };
/* card_side_get with the cards off */
enum { CARD_MODE_OFF = 0x80 };

/* answers of vms_task_card and card_ck */
enum {
    CARD_BUSY,      /* or nothing yet */
    CARD_HANDLED,   /* the side's card was read already, or is not one the mode uses */
    CARD_DONE,      /* read (and written back): the side's points are ready */
    CARD_READ_ERR,  /* the read failed */
    CARD_WRITE_ERR, /* the write-back failed */
    CARD_NO_FILE,   /* no game file, or a block whose sum is wrong */
    CARD_REMOVED,   /* the card went and did not come back in time */
};
enum { CARD_STEP_WAIT = 4, CARD_REMOVAL_FRAMES = 60 };

struct VmsCardWork {            /* 32 bytes: beside the card work */
    /*0x00*/ u8 step[2];        /* of vms_task_card, per side */
    /*0x02*/ u8 step_was[2];    /* the step a removal wait came from */
    /*0x04*/ u16 timer[2];      /* of the removal wait */
    /*0x08*/ u8 socket[2];      /* card mode 2: the side's second socket is tried */
    /*0x0A*/ u8 busy, done;     /* bit 0 player 1, bit 1 player 2 */
    /*0x0C*/ s32 card_point[2]; /* points the card earned, per side */
    /*0x14*/ s32 cab_point[2];  /* points for the cabinet, per side */
    /*0x1C*/ u8 pad[4];
};
static_assert(sizeof(VmsCardWork) == 32);

extern VmsCardWork vms_card_w;

/* Bit 0 when player 1 has a card in a socket, bit 1 for player 2, of the sides that entered;
   CARD_MODE_OFF with the cards off. Chooses the drives card_ck reads. */
s32 card_side_get();
/* One frame of the side's card read: CARD_. */
s32 card_ck(s32 side);
s32 vms_task_card(s32 drive, s32 side);
void card_flag_clr();
} /* namespace GAME_NS */
