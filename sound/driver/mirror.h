/* The mirrored stand-in driver: a driver for the sound CPU that keeps its work areas at the
   addresses the host's native driver knows and does, request by request and pass by pass,
   what the native driver does, so that the two can be run against each other. Where the
   native driver gives the work to the driver's own code (its give-up cases), this driver
   has simple behaviour of its own. It keeps no state outside the driver's variables, and
   everything it keeps on its stack lies in 0xB000-0xB1FF. */
#ifndef MIRROR_H
#define MIRROR_H

typedef unsigned int u32;
typedef int s32;
typedef unsigned short u16;
typedef unsigned char u8;
typedef signed char s8;

/* Sound RAM and the chip as the sound CPU reaches them: a halfword load ignores bit 0, a
   word load rotates an unaligned address, as the native driver reads them too. */
#define B(a) (*(volatile u8*)(u32)(a))
#define H(a) (*(volatile u16*)(u32)(a))
#define W(a) (*(volatile u32*)(u32)(a))
#define CB(r) B(0x800000u + (u32)(r))
#define CW(r) W(0x800000u + (u32)(r))

/* driver variables */
#define V_ECHO 0xB201
#define V_QUEUE_PER_PASS 0xB202
#define V_BUSY 0xB203
#define V_MASTER 0xB205
#define V_WATCH_LEVEL 0xB206
#define V_PEAK_VOICES 0xB207
#define V_FIQ_RAN 0xB208
#define V_LAST_ECHO 0xB209
#define V_HANDSHAKE 0xB20A
#define V_STATE2 0xB20B
#define V_QUEUE_WR 0xB210
#define V_QUEUE_RD 0xB214
#define V_TICKS 0xB220
#define V_HEARTBEAT 0xB224
#define V_SLIDE_GROUP 0xB225
#define V_LOAD_COUNT 0xB226
#define V_LOAD_LATCHED 0xB228
#define V_LOAD_RUNNING 0xB22C
#define V_VOICE_COUNT1 0xB230
#define V_VOICE_COUNT2 0xB231
#define V_SPACE0 0xB280
#define V_SPACE1 0xB284
#define V_SPACE2 0xB288
#define V_STREAM_BYTES 0xB28C
#define V_SPACE4 0xB290
#define V_NOTE_PATCH 0xB2A0
#define V_NOTE_VOICES 0xB2A2
#define V_NOTE_LAYERED 0xB2A3
#define V_PORT_R0 0xB2A4
#define V_SPLIT 0xB2A8
#define V_ZONE 0xB2AC
#define V_SLOT_REC 0xB2B0
#define V_PORT_REC 0xB2B4
#define V_SLIDE_NEXT 0xB2B8
#define V_FLAG56 0xB2BE
#define V_REPLY_WR 0xB2C8
#define V_REPLY_FILL 0xB2CA
#define V_REQUEST 0xB2E0
#define V_ROUTINE 0xB2E8
#define V_TONE 0xB2EC
#define V_USED 0xB300
#define V_FREE_WR 0xB301
#define V_FREE_RD 0xB302
#define L_PLAYING 0xB304
#define L_LAYERED 0xB308
#define L_RELEASED 0xB30C
#define V_WATCH_KIND 0xB310
#define V_WATCH_SLOT 0xB311
#define V_WATCH_STREAM 0xB312
#define V_LAYERED_MAX 0xB314
#define V_LAST_PITCHWORD 0xB320
#define V_LAST_SLOT 0xB360
#define V_LAST_LEVEL 0xB364
#define V_LAST_PAN 0xB365
#define V_LAST_PITCH 0xB368
#define V_LAST_PITCHWORD2 0xB370
#define V_QUEUE_FILL 0xB380
#define V_MARKER 0xB3B0
#define QUEUE 0xB400
#define PATCHES 0xB800
#define SLOTS 0xC800
#define LAYERS 0xD800
#define REPLIES 0xDA00
#define PORTS 0xDB00
#define V_ARM_PASS 0xDD00
#define FREE_RING 0xDDC0
#define STREAM_VOICES 0xDE00
#define NOTE_SLOTS 0xE400
#define TRACKS 0xE450
#define WORK_END 0xE760
#define PAN_TABLE 0x300C
#define LEVEL_TABLE 0x750C
#define FREQ_TABLE 0x7710

/* mailbox */
#define M_PASSES 0x40
#define M_RING_RD 0x44
#define M_LAST 0x48
#define M_LAST_REV 0x4C
#define M_MODE 0x50
#define M_OUTPUT 0x51
#define M_READY 0x5C
#define M_PACK_IDS 0x60
#define M_PACK_AREA 0x84
#define M_PACK_SPACE 0x88
#define M_STREAM_SPACE 0x8C
#define M_MOVE_FROM 0x90
#define M_MOVE_TO 0x94
#define M_MOVE_LEN 0x98
#define M_MONO 0xA0
#define M_STEREO 0xA4
#define M_STREAM_BUF 0xA8
#define M_PACK_IN_PLACE 0xB0
#define M_PACK_ACK 0xB4
#define M_HEARTBEAT 0xB8
#define M_PEAK_LOAD 0xE8
#define M_PEAK_QUEUE 0xEC
#define M_PEAK_VOICES 0xF8
#define STREAM_AREAS 0x100
#define RING 0x400

#define PORTS_ALL 8
#define PORTS_USED 9
#define CHANNEL 0x0F000007u

/* the pass (mirror_pass.c) */
void drv_init(void);
u32 queue_take(void);
u32 ring_take(void);
void ring_echo(u32 w);
void long_message(u32 rev);
void pass_handshake(void);
void pass_state(void);
void pass_arm(void);
void pass_watch(void);
void pass_irq9(void);
void pass_ticks(void);
void pass_end(void);
void queue_put(u32 w);
void reply(u32 w);
int sound_start(u32 request);
void tracks(void);
int driver_message(u32 request);

/* the command set and the voices (mirror_cmd.c) */
void command(u32 w);
void channel_end(u32 s);
void pitch_slide(u32 r, u32 c);
u32 pitch_reg(s32 x);
void slot_slides(void);

#endif
