/* The mirrored driver's tables at the addresses the native driver reads them from: pan
   values for a controller's 0-127 (0x300C), the level table (0x750C) and the chip's
   frequency numbers for each quarter of a 1/256 semitone step up to an octave (0x7710). */
#include "mirror.h"

#define PAN(i)                                                                                     \
    (u8)((i) < 16      ? 16 - (i) > 15 ? 15 : 16 - (i)                                             \
              : (i) == 16 ? 0                                                                      \
         : (i)-16 > 15 ? 0x1F                                                                      \
                       : 0x10 | ((i)-16))
#define PAN4(i) PAN(i), PAN(i + 1), PAN(i + 2), PAN(i + 3)
#define PAN16(i) PAN4(i), PAN4(i + 4), PAN4(i + 8), PAN4(i + 12)
const u8 pan_table[64]
    __attribute__((section(".tbl_pan"))) = {PAN16(0), PAN16(16), PAN16(32), PAN16(48)};

#define LV(i) (u8)(128 + (i))
#define LV4(i) LV(i), LV(i + 1), LV(i + 2), LV(i + 3)
#define LV16(i) LV4(i), LV4(i + 4), LV4(i + 8), LV4(i + 12)
const u8 level_table[128] __attribute__((section(".tbl_level"))) = {
    LV16(0), LV16(16), LV16(32), LV16(48), LV16(64), LV16(80), LV16(96), LV16(112)};

#define FN(i) (u16)(1024.0 * (__builtin_exp2((i) / 768.0) - 1.0) + 0.5)
#define FN4(i) FN(i), FN(i + 1), FN(i + 2), FN(i + 3)
#define FN16(i) FN4(i), FN4(i + 4), FN4(i + 8), FN4(i + 12)
#define FN64(i) FN16(i), FN16(i + 16), FN16(i + 32), FN16(i + 48)
#define FN256(i) FN64(i), FN64(i + 64), FN64(i + 128), FN64(i + 192)
const u16 freq_table[769]
    __attribute__((section(".tbl_freq"))) = {FN256(0), FN256(256), FN256(512), FN(768)};
