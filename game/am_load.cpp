/* The disc file table and the load queues. A screen reads a file at once (file_load, while
   it is set up behind a fade) or queues reads that run one step a frame at the end of the
   main loop while the previous screen still animates; character data that two players
   share is read once and copied in RAM, voice packs that arrive with a read go to the sound
   library, and big RAM copies are spread over frames under a byte budget. Every read is
   bounded by its RAM area, and a file that cannot be read or does not fit ends the game. */
#include "game/am_load.h"

#include "game/lib_stub.h"
#include "game/pl_dat.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nl_sys.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
// Both the at-once reads and the two read queues name a file by its position here, and callers
// build that position from a block's first number: 3 + character for faces, 63 + for voices, 209 +
// for character data, 624 + 2 * stage for stage models. An entry added or removed in the middle
// shifts all the later numbers, including the F_ constants below. The win pictures skip three
// characters, so from 0x1B on their number is 150 + character: 0x3A gives 208.
const char* const file_name_tbl[FILE_MAX] = {
    /* sound driver, font and debug-text sprite sets */
    "AICADRV.BIN", /* 0 */
    "FONT.BIN",    /* 1 */
    "DEBUG.BIN",   /* 2 */
    /* face pictures */
    "PL00_FAC.BIN", /* 3 */
    "PL01_FAC.BIN", /* 4 */
    "PL02_FAC.BIN", /* 5 */
    "PL03_FAC.BIN", /* 6 */
    "PL04_FAC.BIN", /* 7 */
    "PL05_FAC.BIN", /* 8 */
    "PL06_FAC.BIN", /* 9 */
    "PL07_FAC.BIN", /* 10 */
    "PL08_FAC.BIN", /* 11 */
    "PL09_FAC.BIN", /* 12 */
    "PL0A_FAC.BIN", /* 13 */
    "PL0B_FAC.BIN", /* 14 */
    "PL0C_FAC.BIN", /* 15 */
    "PL0D_FAC.BIN", /* 16 */
    "PL0E_FAC.BIN", /* 17 */
    "PL0F_FAC.BIN", /* 18 */
    "PL10_FAC.BIN", /* 19 */
    "PL11_FAC.BIN", /* 20 */
    "PL12_FAC.BIN", /* 21 */
    "PL13_FAC.BIN", /* 22 */
    "PL14_FAC.BIN", /* 23 */
    "PL15_FAC.BIN", /* 24 */
    "PL16_FAC.BIN", /* 25 */
    "PL17_FAC.BIN", /* 26 */
    "PL18_FAC.BIN", /* 27 */
    "PL19_FAC.BIN", /* 28 */
    "PL1A_FAC.BIN", /* 29 */
    "PL1B_FAC.BIN", /* 30 */
    "PL1C_FAC.BIN", /* 31 */
    "PL1D_FAC.BIN", /* 32 */
    "PL1E_FAC.BIN", /* 33 */
    "PL1F_FAC.BIN", /* 34 */
    "PL20_FAC.BIN", /* 35 */
    "PL21_FAC.BIN", /* 36 */
    "PL22_FAC.BIN", /* 37 */
    "PL23_FAC.BIN", /* 38 */
    "PL24_FAC.BIN", /* 39 */
    "PL25_FAC.BIN", /* 40 */
    "PL26_FAC.BIN", /* 41 */
    "PL27_FAC.BIN", /* 42 */
    "PL28_FAC.BIN", /* 43 */
    "PL29_FAC.BIN", /* 44 */
    "PL2A_FAC.BIN", /* 45 */
    "PL2B_FAC.BIN", /* 46 */
    "PL2C_FAC.BIN", /* 47 */
    "PL2D_FAC.BIN", /* 48 */
    "PL2E_FAC.BIN", /* 49 */
    "PL2F_FAC.BIN", /* 50 */
    "PL30_FAC.BIN", /* 51 */
    "PL31_FAC.BIN", /* 52 */
    "PL32_FAC.BIN", /* 53 */
    "PL33_FAC.BIN", /* 54 */
    "PL34_FAC.BIN", /* 55 */
    "PL35_FAC.BIN", /* 56 */
    "PL36_FAC.BIN", /* 57 */
    "PL37_FAC.BIN", /* 58 */
    "PL38_FAC.BIN", /* 59 */
    "PL39_FAC.BIN", /* 60 */
    "PL3A_FAC.BIN", /* 61 */
    /* ending texture */
    "ENDDCTEX.BIN", /* 62 */
    /* voice packs */
    "PL00_VOI.BIN", /* 63 */
    "PL01_VOI.BIN", /* 64 */
    "PL02_VOI.BIN", /* 65 */
    "PL03_VOI.BIN", /* 66 */
    "PL04_VOI.BIN", /* 67 */
    "PL05_VOI.BIN", /* 68 */
    "PL06_VOI.BIN", /* 69 */
    "PL07_VOI.BIN", /* 70 */
    "PL08_VOI.BIN", /* 71 */
    "PL09_VOI.BIN", /* 72 */
    "PL0A_VOI.BIN", /* 73 */
    "PL0B_VOI.BIN", /* 74 */
    "PL0C_VOI.BIN", /* 75 */
    "PL0D_VOI.BIN", /* 76 */
    "PL0E_VOI.BIN", /* 77 */
    "PL0F_VOI.BIN", /* 78 */
    "PL10_VOI.BIN", /* 79 */
    "PL11_VOI.BIN", /* 80 */
    "PL12_VOI.BIN", /* 81 */
    "PL13_VOI.BIN", /* 82 */
    "PL14_VOI.BIN", /* 83 */
    "PL15_VOI.BIN", /* 84 */
    "PL16_VOI.BIN", /* 85 */
    "PL17_VOI.BIN", /* 86 */
    "PL18_VOI.BIN", /* 87 */
    "PL19_VOI.BIN", /* 88 */
    "PL1A_VOI.BIN", /* 89 */
    "PL1B_VOI.BIN", /* 90 */
    "PL1C_VOI.BIN", /* 91 */
    "PL1D_VOI.BIN", /* 92 */
    "PL1E_VOI.BIN", /* 93 */
    "PL1F_VOI.BIN", /* 94 */
    "PL20_VOI.BIN", /* 95 */
    "PL21_VOI.BIN", /* 96 */
    "PL22_VOI.BIN", /* 97 */
    "PL23_VOI.BIN", /* 98 */
    "PL24_VOI.BIN", /* 99 */
    "PL25_VOI.BIN", /* 100 */
    "PL26_VOI.BIN", /* 101 */
    "PL27_VOI.BIN", /* 102 */
    "PL28_VOI.BIN", /* 103 */
    "PL29_VOI.BIN", /* 104 */
    "PL2A_VOI.BIN", /* 105 */
    "PL2B_VOI.BIN", /* 106 */
    "PL2C_VOI.BIN", /* 107 */
    "PL2D_VOI.BIN", /* 108 */
    "PL2E_VOI.BIN", /* 109 */
    "PL2F_VOI.BIN", /* 110 */
    "PL30_VOI.BIN", /* 111 */
    "PL31_VOI.BIN", /* 112 */
    "PL32_VOI.BIN", /* 113 */
    "PL33_VOI.BIN", /* 114 */
    "PL34_VOI.BIN", /* 115 */
    "PL35_VOI.BIN", /* 116 */
    "PL36_VOI.BIN", /* 117 */
    "PL37_VOI.BIN", /* 118 */
    "PL38_VOI.BIN", /* 119 */
    "PL39_VOI.BIN", /* 120 */
    "PL3A_VOI.BIN", /* 121 */
    /* the staff credits' and the logo's sound packs */
    "SE_STAF.BIN", /* 122 */
    "SE_SYUK.BIN", /* 123 */
    /* stage music */
    "ADX_S000.BIN", /* 124 */
    "ADX_S010.BIN", /* 125 */
    "ADX_S020.BIN", /* 126 */
    "ADX_S030.BIN", /* 127 */
    "ADX_S040.BIN", /* 128 */
    "ADX_S050.BIN", /* 129 */
    "ADX_S060.BIN", /* 130 */
    "ADX_S070.BIN", /* 131 */
    "ADX_S080.BIN", /* 132 */
    "ADX_S090.BIN", /* 133 */
    "ADX_S0A0.BIN", /* 134 */
    "ADX_S0B0.BIN", /* 135 */
    /* screen music */
    "ADX_BRXL.BIN", /* 136 */
    "ADX_OPEN.BIN", /* 137 */
    "ADX_STAF.BIN", /* 138 */
    "ADX_SELC.BIN", /* 139 */
    "ADX_CONT.BIN", /* 140 */
    "ADX_HERE.BIN", /* 141 */
    "ADX_OVER.BIN", /* 142 */
    "ADX_RANK.BIN", /* 143 */
    "ADX_WINS.BIN", /* 144 */
    "ADX_MENU.BIN", /* 145 */
    /* messages, keyboard, versus and select screens */
    "ERR_MES.BIN",  /* 146 */
    "KEYBOARD.BIN", /* 147 */
    "VS4.BIN",      /* 148 */
    "SELSTG.BIN",   /* 149 */
    "SELTEX.BIN",   /* 150 */
    "SELVMJ.BIN",   /* 151 */
    "SELVMU.BIN",   /* 152 */
    /* win pictures (none for 0x18-0x1A) */
    "PL00_WIN.BIN", /* 153 */
    "PL01_WIN.BIN", /* 154 */
    "PL02_WIN.BIN", /* 155 */
    "PL03_WIN.BIN", /* 156 */
    "PL04_WIN.BIN", /* 157 */
    "PL05_WIN.BIN", /* 158 */
    "PL06_WIN.BIN", /* 159 */
    "PL07_WIN.BIN", /* 160 */
    "PL08_WIN.BIN", /* 161 */
    "PL09_WIN.BIN", /* 162 */
    "PL0A_WIN.BIN", /* 163 */
    "PL0B_WIN.BIN", /* 164 */
    "PL0C_WIN.BIN", /* 165 */
    "PL0D_WIN.BIN", /* 166 */
    "PL0E_WIN.BIN", /* 167 */
    "PL0F_WIN.BIN", /* 168 */
    "PL10_WIN.BIN", /* 169 */
    "PL11_WIN.BIN", /* 170 */
    "PL12_WIN.BIN", /* 171 */
    "PL13_WIN.BIN", /* 172 */
    "PL14_WIN.BIN", /* 173 */
    "PL15_WIN.BIN", /* 174 */
    "PL16_WIN.BIN", /* 175 */
    "PL17_WIN.BIN", /* 176 */
    "PL1B_WIN.BIN", /* 177 */
    "PL1C_WIN.BIN", /* 178 */
    "PL1D_WIN.BIN", /* 179 */
    "PL1E_WIN.BIN", /* 180 */
    "PL1F_WIN.BIN", /* 181 */
    "PL20_WIN.BIN", /* 182 */
    "PL21_WIN.BIN", /* 183 */
    "PL22_WIN.BIN", /* 184 */
    "PL23_WIN.BIN", /* 185 */
    "PL24_WIN.BIN", /* 186 */
    "PL25_WIN.BIN", /* 187 */
    "PL26_WIN.BIN", /* 188 */
    "PL27_WIN.BIN", /* 189 */
    "PL28_WIN.BIN", /* 190 */
    "PL29_WIN.BIN", /* 191 */
    "PL2A_WIN.BIN", /* 192 */
    "PL2B_WIN.BIN", /* 193 */
    "PL2C_WIN.BIN", /* 194 */
    "PL2D_WIN.BIN", /* 195 */
    "PL2E_WIN.BIN", /* 196 */
    "PL2F_WIN.BIN", /* 197 */
    "PL30_WIN.BIN", /* 198 */
    "PL31_WIN.BIN", /* 199 */
    "PL32_WIN.BIN", /* 200 */
    "PL33_WIN.BIN", /* 201 */
    "PL34_WIN.BIN", /* 202 */
    "PL35_WIN.BIN", /* 203 */
    "PL36_WIN.BIN", /* 204 */
    "PL37_WIN.BIN", /* 205 */
    "PL38_WIN.BIN", /* 206 */
    "PL39_WIN.BIN", /* 207 */
    "PL3A_WIN.BIN", /* 208 */
    /* character data */
    "PL00_DAT.BIN", /* 209 */
    "PL01_DAT.BIN", /* 210 */
    "PL02_DAT.BIN", /* 211 */
    "PL03_DAT.BIN", /* 212 */
    "PL04_DAT.BIN", /* 213 */
    "PL05_DAT.BIN", /* 214 */
    "PL06_DAT.BIN", /* 215 */
    "PL07_DAT.BIN", /* 216 */
    "PL08_DAT.BIN", /* 217 */
    "PL09_DAT.BIN", /* 218 */
    "PL0A_DAT.BIN", /* 219 */
    "PL0B_DAT.BIN", /* 220 */
    "PL0C_DAT.BIN", /* 221 */
    "PL0D_DAT.BIN", /* 222 */
    "PL0E_DAT.BIN", /* 223 */
    "PL0F_DAT.BIN", /* 224 */
    "PL10_DAT.BIN", /* 225 */
    "PL11_DAT.BIN", /* 226 */
    "PL12_DAT.BIN", /* 227 */
    "PL13_DAT.BIN", /* 228 */
    "PL14_DAT.BIN", /* 229 */
    "PL15_DAT.BIN", /* 230 */
    "PL16_DAT.BIN", /* 231 */
    "PL17_DAT.BIN", /* 232 */
    "PL18_DAT.BIN", /* 233 */
    "PL19_DAT.BIN", /* 234 */
    "PL1A_DAT.BIN", /* 235 */
    "PL1B_DAT.BIN", /* 236 */
    "PL1C_DAT.BIN", /* 237 */
    "PL1D_DAT.BIN", /* 238 */
    "PL1E_DAT.BIN", /* 239 */
    "PL1F_DAT.BIN", /* 240 */
    "PL20_DAT.BIN", /* 241 */
    "PL21_DAT.BIN", /* 242 */
    "PL22_DAT.BIN", /* 243 */
    "PL23_DAT.BIN", /* 244 */
    "PL24_DAT.BIN", /* 245 */
    "PL25_DAT.BIN", /* 246 */
    "PL26_DAT.BIN", /* 247 */
    "PL27_DAT.BIN", /* 248 */
    "PL28_DAT.BIN", /* 249 */
    "PL29_DAT.BIN", /* 250 */
    "PL2A_DAT.BIN", /* 251 */
    "PL2B_DAT.BIN", /* 252 */
    "PL2C_DAT.BIN", /* 253 */
    "PL2D_DAT.BIN", /* 254 */
    "PL2E_DAT.BIN", /* 255 */
    "PL2F_DAT.BIN", /* 256 */
    "PL30_DAT.BIN", /* 257 */
    "PL31_DAT.BIN", /* 258 */
    "PL32_DAT.BIN", /* 259 */
    "PL33_DAT.BIN", /* 260 */
    "PL34_DAT.BIN", /* 261 */
    "PL35_DAT.BIN", /* 262 */
    "PL36_DAT.BIN", /* 263 */
    "PL37_DAT.BIN", /* 264 */
    "PL38_DAT.BIN", /* 265 */
    "PL39_DAT.BIN", /* 266 */
    "PL3A_DAT.BIN", /* 267 */
    /* sprite sets A */
    "S_PL00A.BIN", /* 268 */
    "S_PL01A.BIN", /* 269 */
    "S_PL02A.BIN", /* 270 */
    "S_PL03A.BIN", /* 271 */
    "S_PL04A.BIN", /* 272 */
    "S_PL05A.BIN", /* 273 */
    "S_PL06A.BIN", /* 274 */
    "S_PL07A.BIN", /* 275 */
    "S_PL08A.BIN", /* 276 */
    "S_PL09A.BIN", /* 277 */
    "S_PL0AA.BIN", /* 278 */
    "S_PL0BA.BIN", /* 279 */
    "S_PL0CA.BIN", /* 280 */
    "S_PL0DA.BIN", /* 281 */
    "S_PL0EA.BIN", /* 282 */
    "S_PL0FA.BIN", /* 283 */
    "S_PL10A.BIN", /* 284 */
    "S_PL11A.BIN", /* 285 */
    "S_PL12A.BIN", /* 286 */
    "S_PL13A.BIN", /* 287 */
    "S_PL14A.BIN", /* 288 */
    "S_PL15A.BIN", /* 289 */
    "S_PL16A.BIN", /* 290 */
    "S_PL17A.BIN", /* 291 */
    "S_PL18A.BIN", /* 292 */
    "S_PL19A.BIN", /* 293 */
    "S_PL1AA.BIN", /* 294 */
    "S_PL1BA.BIN", /* 295 */
    "S_PL1CA.BIN", /* 296 */
    "S_PL1DA.BIN", /* 297 */
    "S_PL1EA.BIN", /* 298 */
    "S_PL1FA.BIN", /* 299 */
    "S_PL20A.BIN", /* 300 */
    "S_PL21A.BIN", /* 301 */
    "S_PL22A.BIN", /* 302 */
    "S_PL23A.BIN", /* 303 */
    "S_PL24A.BIN", /* 304 */
    "S_PL25A.BIN", /* 305 */
    "S_PL26A.BIN", /* 306 */
    "S_PL27A.BIN", /* 307 */
    "S_PL28A.BIN", /* 308 */
    "S_PL29A.BIN", /* 309 */
    "S_PL2AA.BIN", /* 310 */
    "S_PL2BA.BIN", /* 311 */
    "S_PL2CA.BIN", /* 312 */
    "S_PL2DA.BIN", /* 313 */
    "S_PL2EA.BIN", /* 314 */
    "S_PL2FA.BIN", /* 315 */
    "S_PL30A.BIN", /* 316 */
    "S_PL31A.BIN", /* 317 */
    "S_PL32A.BIN", /* 318 */
    "S_PL33A.BIN", /* 319 */
    "S_PL34A.BIN", /* 320 */
    "S_PL35A.BIN", /* 321 */
    "S_PL36A.BIN", /* 322 */
    "S_PL37A.BIN", /* 323 */
    "S_PL38A.BIN", /* 324 */
    "S_PL39A.BIN", /* 325 */
    "S_PL3AA.BIN", /* 326 */
    /* sprite sets B */
    "S_PL00B.BIN", /* 327 */
    "S_PL01B.BIN", /* 328 */
    "S_PL02B.BIN", /* 329 */
    "S_PL03B.BIN", /* 330 */
    "S_PL04B.BIN", /* 331 */
    "S_PL05B.BIN", /* 332 */
    "S_PL06B.BIN", /* 333 */
    "S_PL07B.BIN", /* 334 */
    "S_PL08B.BIN", /* 335 */
    "S_PL09B.BIN", /* 336 */
    "S_PL0AB.BIN", /* 337 */
    "S_PL0BB.BIN", /* 338 */
    "S_PL0CB.BIN", /* 339 */
    "S_PL0DB.BIN", /* 340 */
    "S_PL0EB.BIN", /* 341 */
    "S_PL0FB.BIN", /* 342 */
    "S_PL10B.BIN", /* 343 */
    "S_PL11B.BIN", /* 344 */
    "S_PL12B.BIN", /* 345 */
    "S_PL13B.BIN", /* 346 */
    "S_PL14B.BIN", /* 347 */
    "S_PL15B.BIN", /* 348 */
    "S_PL16B.BIN", /* 349 */
    "S_PL17B.BIN", /* 350 */
    "S_PL18B.BIN", /* 351 */
    "S_PL19B.BIN", /* 352 */
    "S_PL1AB.BIN", /* 353 */
    "S_PL1BB.BIN", /* 354 */
    "S_PL1CB.BIN", /* 355 */
    "S_PL1DB.BIN", /* 356 */
    "S_PL1EB.BIN", /* 357 */
    "S_PL1FB.BIN", /* 358 */
    "S_PL20B.BIN", /* 359 */
    "S_PL21B.BIN", /* 360 */
    "S_PL22B.BIN", /* 361 */
    "S_PL23B.BIN", /* 362 */
    "S_PL24B.BIN", /* 363 */
    "S_PL25B.BIN", /* 364 */
    "S_PL26B.BIN", /* 365 */
    "S_PL27B.BIN", /* 366 */
    "S_PL28B.BIN", /* 367 */
    "S_PL29B.BIN", /* 368 */
    "S_PL2AB.BIN", /* 369 */
    "S_PL2BB.BIN", /* 370 */
    "S_PL2CB.BIN", /* 371 */
    "S_PL2DB.BIN", /* 372 */
    "S_PL2EB.BIN", /* 373 */
    "S_PL2FB.BIN", /* 374 */
    "S_PL30B.BIN", /* 375 */
    "S_PL31B.BIN", /* 376 */
    "S_PL32B.BIN", /* 377 */
    "S_PL33B.BIN", /* 378 */
    "S_PL34B.BIN", /* 379 */
    "S_PL35B.BIN", /* 380 */
    "S_PL36B.BIN", /* 381 */
    "S_PL37B.BIN", /* 382 */
    "S_PL38B.BIN", /* 383 */
    "S_PL39B.BIN", /* 384 */
    "S_PL3AB.BIN", /* 385 */
    /* sprite sets C */
    "S_PL00C.BIN", /* 386 */
    "S_PL01C.BIN", /* 387 */
    "S_PL02C.BIN", /* 388 */
    "S_PL03C.BIN", /* 389 */
    "S_PL04C.BIN", /* 390 */
    "S_PL05C.BIN", /* 391 */
    "S_PL06C.BIN", /* 392 */
    "S_PL07C.BIN", /* 393 */
    "S_PL08C.BIN", /* 394 */
    "S_PL09C.BIN", /* 395 */
    "S_PL0AC.BIN", /* 396 */
    "S_PL0BC.BIN", /* 397 */
    "S_PL0CC.BIN", /* 398 */
    "S_PL0DC.BIN", /* 399 */
    "S_PL0EC.BIN", /* 400 */
    "S_PL0FC.BIN", /* 401 */
    "S_PL10C.BIN", /* 402 */
    "S_PL11C.BIN", /* 403 */
    "S_PL12C.BIN", /* 404 */
    "S_PL13C.BIN", /* 405 */
    "S_PL14C.BIN", /* 406 */
    "S_PL15C.BIN", /* 407 */
    "S_PL16C.BIN", /* 408 */
    "S_PL17C.BIN", /* 409 */
    "S_PL18C.BIN", /* 410 */
    "S_PL19C.BIN", /* 411 */
    "S_PL1AC.BIN", /* 412 */
    "S_PL1BC.BIN", /* 413 */
    "S_PL1CC.BIN", /* 414 */
    "S_PL1DC.BIN", /* 415 */
    "S_PL1EC.BIN", /* 416 */
    "S_PL1FC.BIN", /* 417 */
    "S_PL20C.BIN", /* 418 */
    "S_PL21C.BIN", /* 419 */
    "S_PL22C.BIN", /* 420 */
    "S_PL23C.BIN", /* 421 */
    "S_PL24C.BIN", /* 422 */
    "S_PL25C.BIN", /* 423 */
    "S_PL26C.BIN", /* 424 */
    "S_PL27C.BIN", /* 425 */
    "S_PL28C.BIN", /* 426 */
    "S_PL29C.BIN", /* 427 */
    "S_PL2AC.BIN", /* 428 */
    "S_PL2BC.BIN", /* 429 */
    "S_PL2CC.BIN", /* 430 */
    "S_PL2DC.BIN", /* 431 */
    "S_PL2EC.BIN", /* 432 */
    "S_PL2FC.BIN", /* 433 */
    "S_PL30C.BIN", /* 434 */
    "S_PL31C.BIN", /* 435 */
    "S_PL32C.BIN", /* 436 */
    "S_PL33C.BIN", /* 437 */
    "S_PL34C.BIN", /* 438 */
    "S_PL35C.BIN", /* 439 */
    "S_PL36C.BIN", /* 440 */
    "S_PL37C.BIN", /* 441 */
    "S_PL38C.BIN", /* 442 */
    "S_PL39C.BIN", /* 443 */
    "S_PL3AC.BIN", /* 444 */
    /* sprite sets D */
    "S_PL00D.BIN", /* 445 */
    "S_PL01D.BIN", /* 446 */
    "S_PL02D.BIN", /* 447 */
    "S_PL03D.BIN", /* 448 */
    "S_PL04D.BIN", /* 449 */
    "S_PL05D.BIN", /* 450 */
    "S_PL06D.BIN", /* 451 */
    "S_PL07D.BIN", /* 452 */
    "S_PL08D.BIN", /* 453 */
    "S_PL09D.BIN", /* 454 */
    "S_PL0AD.BIN", /* 455 */
    "S_PL0BD.BIN", /* 456 */
    "S_PL0CD.BIN", /* 457 */
    "S_PL0DD.BIN", /* 458 */
    "S_PL0ED.BIN", /* 459 */
    "S_PL0FD.BIN", /* 460 */
    "S_PL10D.BIN", /* 461 */
    "S_PL11D.BIN", /* 462 */
    "S_PL12D.BIN", /* 463 */
    "S_PL13D.BIN", /* 464 */
    "S_PL14D.BIN", /* 465 */
    "S_PL15D.BIN", /* 466 */
    "S_PL16D.BIN", /* 467 */
    "S_PL17D.BIN", /* 468 */
    "S_PL18D.BIN", /* 469 */
    "S_PL19D.BIN", /* 470 */
    "S_PL1AD.BIN", /* 471 */
    "S_PL1BD.BIN", /* 472 */
    "S_PL1CD.BIN", /* 473 */
    "S_PL1DD.BIN", /* 474 */
    "S_PL1ED.BIN", /* 475 */
    "S_PL1FD.BIN", /* 476 */
    "S_PL20D.BIN", /* 477 */
    "S_PL21D.BIN", /* 478 */
    "S_PL22D.BIN", /* 479 */
    "S_PL23D.BIN", /* 480 */
    "S_PL24D.BIN", /* 481 */
    "S_PL25D.BIN", /* 482 */
    "S_PL26D.BIN", /* 483 */
    "S_PL27D.BIN", /* 484 */
    "S_PL28D.BIN", /* 485 */
    "S_PL29D.BIN", /* 486 */
    "S_PL2AD.BIN", /* 487 */
    "S_PL2BD.BIN", /* 488 */
    "S_PL2CD.BIN", /* 489 */
    "S_PL2DD.BIN", /* 490 */
    "S_PL2ED.BIN", /* 491 */
    "S_PL2FD.BIN", /* 492 */
    "S_PL30D.BIN", /* 493 */
    "S_PL31D.BIN", /* 494 */
    "S_PL32D.BIN", /* 495 */
    "S_PL33D.BIN", /* 496 */
    "S_PL34D.BIN", /* 497 */
    "S_PL35D.BIN", /* 498 */
    "S_PL36D.BIN", /* 499 */
    "S_PL37D.BIN", /* 500 */
    "S_PL38D.BIN", /* 501 */
    "S_PL39D.BIN", /* 502 */
    "S_PL3AD.BIN", /* 503 */
    /* sprite sets E */
    "S_PL00E.BIN", /* 504 */
    "S_PL01E.BIN", /* 505 */
    "S_PL02E.BIN", /* 506 */
    "S_PL03E.BIN", /* 507 */
    "S_PL04E.BIN", /* 508 */
    "S_PL05E.BIN", /* 509 */
    "S_PL06E.BIN", /* 510 */
    "S_PL07E.BIN", /* 511 */
    "S_PL08E.BIN", /* 512 */
    "S_PL09E.BIN", /* 513 */
    "S_PL0AE.BIN", /* 514 */
    "S_PL0BE.BIN", /* 515 */
    "S_PL0CE.BIN", /* 516 */
    "S_PL0DE.BIN", /* 517 */
    "S_PL0EE.BIN", /* 518 */
    "S_PL0FE.BIN", /* 519 */
    "S_PL10E.BIN", /* 520 */
    "S_PL11E.BIN", /* 521 */
    "S_PL12E.BIN", /* 522 */
    "S_PL13E.BIN", /* 523 */
    "S_PL14E.BIN", /* 524 */
    "S_PL15E.BIN", /* 525 */
    "S_PL16E.BIN", /* 526 */
    "S_PL17E.BIN", /* 527 */
    "S_PL18E.BIN", /* 528 */
    "S_PL19E.BIN", /* 529 */
    "S_PL1AE.BIN", /* 530 */
    "S_PL1BE.BIN", /* 531 */
    "S_PL1CE.BIN", /* 532 */
    "S_PL1DE.BIN", /* 533 */
    "S_PL1EE.BIN", /* 534 */
    "S_PL1FE.BIN", /* 535 */
    "S_PL20E.BIN", /* 536 */
    "S_PL21E.BIN", /* 537 */
    "S_PL22E.BIN", /* 538 */
    "S_PL23E.BIN", /* 539 */
    "S_PL24E.BIN", /* 540 */
    "S_PL25E.BIN", /* 541 */
    "S_PL26E.BIN", /* 542 */
    "S_PL27E.BIN", /* 543 */
    "S_PL28E.BIN", /* 544 */
    "S_PL29E.BIN", /* 545 */
    "S_PL2AE.BIN", /* 546 */
    "S_PL2BE.BIN", /* 547 */
    "S_PL2CE.BIN", /* 548 */
    "S_PL2DE.BIN", /* 549 */
    "S_PL2EE.BIN", /* 550 */
    "S_PL2FE.BIN", /* 551 */
    "S_PL30E.BIN", /* 552 */
    "S_PL31E.BIN", /* 553 */
    "S_PL32E.BIN", /* 554 */
    "S_PL33E.BIN", /* 555 */
    "S_PL34E.BIN", /* 556 */
    "S_PL35E.BIN", /* 557 */
    "S_PL36E.BIN", /* 558 */
    "S_PL37E.BIN", /* 559 */
    "S_PL38E.BIN", /* 560 */
    "S_PL39E.BIN", /* 561 */
    "S_PL3AE.BIN", /* 562 */
    /* sprite sets F */
    "S_PL00F.BIN", /* 563 */
    "S_PL01F.BIN", /* 564 */
    "S_PL02F.BIN", /* 565 */
    "S_PL03F.BIN", /* 566 */
    "S_PL04F.BIN", /* 567 */
    "S_PL05F.BIN", /* 568 */
    "S_PL06F.BIN", /* 569 */
    "S_PL07F.BIN", /* 570 */
    "S_PL08F.BIN", /* 571 */
    "S_PL09F.BIN", /* 572 */
    "S_PL0AF.BIN", /* 573 */
    "S_PL0BF.BIN", /* 574 */
    "S_PL0CF.BIN", /* 575 */
    "S_PL0DF.BIN", /* 576 */
    "S_PL0EF.BIN", /* 577 */
    "S_PL0FF.BIN", /* 578 */
    "S_PL10F.BIN", /* 579 */
    "S_PL11F.BIN", /* 580 */
    "S_PL12F.BIN", /* 581 */
    "S_PL13F.BIN", /* 582 */
    "S_PL14F.BIN", /* 583 */
    "S_PL15F.BIN", /* 584 */
    "S_PL16F.BIN", /* 585 */
    "S_PL17F.BIN", /* 586 */
    "S_PL18F.BIN", /* 587 */
    "S_PL19F.BIN", /* 588 */
    "S_PL1AF.BIN", /* 589 */
    "S_PL1BF.BIN", /* 590 */
    "S_PL1CF.BIN", /* 591 */
    "S_PL1DF.BIN", /* 592 */
    "S_PL1EF.BIN", /* 593 */
    "S_PL1FF.BIN", /* 594 */
    "S_PL20F.BIN", /* 595 */
    "S_PL21F.BIN", /* 596 */
    "S_PL22F.BIN", /* 597 */
    "S_PL23F.BIN", /* 598 */
    "S_PL24F.BIN", /* 599 */
    "S_PL25F.BIN", /* 600 */
    "S_PL26F.BIN", /* 601 */
    "S_PL27F.BIN", /* 602 */
    "S_PL28F.BIN", /* 603 */
    "S_PL29F.BIN", /* 604 */
    "S_PL2AF.BIN", /* 605 */
    "S_PL2BF.BIN", /* 606 */
    "S_PL2CF.BIN", /* 607 */
    "S_PL2DF.BIN", /* 608 */
    "S_PL2EF.BIN", /* 609 */
    "S_PL2FF.BIN", /* 610 */
    "S_PL30F.BIN", /* 611 */
    "S_PL31F.BIN", /* 612 */
    "S_PL32F.BIN", /* 613 */
    "S_PL33F.BIN", /* 614 */
    "S_PL34F.BIN", /* 615 */
    "S_PL35F.BIN", /* 616 */
    "S_PL36F.BIN", /* 617 */
    "S_PL37F.BIN", /* 618 */
    "S_PL38F.BIN", /* 619 */
    "S_PL39F.BIN", /* 620 */
    "S_PL3AF.BIN", /* 621 */
    /* common effect models and textures */
    "EFKYPOL.BIN", /* 622 */
    "EFKYTEX.BIN", /* 623 */
    /* the stages' models and textures */
    "STG00POL.BIN", /* 624 */
    "STG00TEX.BIN", /* 625 */
    "STG01POL.BIN", /* 626 */
    "STG01TEX.BIN", /* 627 */
    "STG02POL.BIN", /* 628 */
    "STG02TEX.BIN", /* 629 */
    "STG03POL.BIN", /* 630 */
    "STG03TEX.BIN", /* 631 */
    "STG04POL.BIN", /* 632 */
    "STG04TEX.BIN", /* 633 */
    "STG05POL.BIN", /* 634 */
    "STG05TEX.BIN", /* 635 */
    "STG06POL.BIN", /* 636 */
    "STG06TEX.BIN", /* 637 */
    "STG07POL.BIN", /* 638 */
    "STG07TEX.BIN", /* 639 */
    "STG08POL.BIN", /* 640 */
    "STG08TEX.BIN", /* 641 */
    "STG09POL.BIN", /* 642 */
    "STG09TEX.BIN", /* 643 */
    "STG0APOL.BIN", /* 644 */
    "STG0ATEX.BIN", /* 645 */
    "STG0BPOL.BIN", /* 646 */
    "STG0BTEX.BIN", /* 647 */
    "STG0CPOL.BIN", /* 648 */
    "STG0CTEX.BIN", /* 649 */
    "STG0DPOL.BIN", /* 650 */
    "STG0DTEX.BIN", /* 651 */
    "STG0EPOL.BIN", /* 652 */
    "STG0ETEX.BIN", /* 653 */
    "STG0FPOL.BIN", /* 654 */
    "STG0FTEX.BIN", /* 655 */
    "STG10POL.BIN", /* 656 */
    "STG10TEX.BIN", /* 657 */
    /* the screens' models and textures */
    "DM00POL.BIN", /* 658 */
    "DM00TEX.BIN", /* 659 */
    "DM01POL.BIN", /* 660 */
    "DM01TEX.BIN", /* 661 */
    "DM02POL.BIN", /* 662 */
    "DM02TEX.BIN", /* 663 */
    "DM04POL.BIN", /* 664 */
    "DM04TEX.BIN", /* 665 */
    "DM05POL.BIN", /* 666 */
    "DM05TEX.BIN", /* 667 */
    "DM06POL.BIN", /* 668 */
    "DM06TEX.BIN", /* 669 */
    "DM07POL.BIN", /* 670 */
    "DM07TEX.BIN", /* 671 */
    "DM08POL.BIN", /* 672 */
    "DM08TEX.BIN", /* 673 */
    "DM09POL.BIN", /* 674 */
    "DM09TEX.BIN", /* 675 */
    "DM0APOL.BIN", /* 676 */
    "DM0ATEX.BIN", /* 677 */
    "DM0BPOL.BIN", /* 678 */
    "DM0BTEX.BIN", /* 679 */
    "DM0EPOL.BIN", /* 680 */
    "DM0ETEX.BIN", /* 681 */
    /* the common sound pack */
    "SE_COMN.BIN", /* 682 */
    /* further data of the DM08 screen */
    "DM08CAB.BIN", /* 683 */
    "DM08CHR.BIN", /* 684 */
    /* the screens' models and textures */
    "DM0CPOL.BIN", /* 685 */
    "DM0CTEX.BIN", /* 686 */
    "DM0DPOL.BIN", /* 687 */
    "DM0DTEX.BIN", /* 688 */
    "DM0FPOL.BIN", /* 689 */
    "DM0FTEX.BIN", /* 690 */
    "DM10POL.BIN", /* 691 */
    "DM10TEX.BIN", /* 692 */
    "DM11POL.BIN", /* 693 */
    "DM11TEX.BIN", /* 694 */
    "DM12POL.BIN", /* 695 */
    "DM12TEX.BIN", /* 696 */
    "DM13POL.BIN", /* 697 */
    "DM13TEX.BIN", /* 698 */
    "DM14POL.BIN", /* 699 */
    "DM14TEX.BIN", /* 700 */
    /* loading-screen pictures */
    "NOWLOAD0.BIN", /* 701 */
    "NOWLOAD1.BIN", /* 702 */
    "NOWLOAD2.BIN", /* 703 */
    "NOWLOAD3.BIN", /* 704 */
    /* extra sprite sets */
    "S18RM04.BIN", /* 705 */
    "S20RM04.BIN", /* 706 */
    "S24RM04.BIN", /* 707 */
    "S26RM04.BIN", /* 708 */
    /* question window, network music, palette texture */
    "ASK.BIN",      /* 709 */
    "ADX_NETW.BIN", /* 710 */
    "PALTEX.BIN",   /* 711 */
};

// Where each player's voice pack is read before the sound library takes it. The areas lie 0x30000
// apart, and dma_area_end uses that same figure as the limit of one pack, so the spacing and the
// limit must change together. The last area ends at 0x0CD20000.
const u32 pl_snd_adrs[PL_MAX] = {0x0CC00000, 0x0CC30000, 0x0CC60000,
                                 0x0CC90000, 0x0CCC0000, 0x0CCF0000};
/* The home build reads no cartridge: nothing holds the card's mount back. */
GAME_VAR u8 rom_dma_flag;
// Bytes held by each data slot, in step with pl_data_adrs_tbl; 0 when nothing is known to be
// there. Other addresses keep their sizes in load_size_tbl.
GAME_VAR u32 pl_data_size[PL_MAX];
// load_speed is the divisor that turns a frame's spare time into copy blocks, so it must not be 0;
// load_cpu is the spare time copy_main worked out last.
GAME_VAR s32 load_speed, load_cpu;

enum {
    // The three ring sizes must not exceed 256, because the read and write positions are u8.
    DMA_MAX = 128,
    SND_MAX = 16,
    COPY_MAX = 8,
    DMA_POLLS = 60, /* frames without progress before a queued read counts as failed */
    READ_TRIES = 5, /* failed tries of one read before the game ends */
    // One more than the last stage: STG00 to STG10 (hex) make 17 pairs of files, 624 to 657.
    STAGE_MAX = 17,
    // The length of a full per-character block of the file table, 0x00 to 0x3A: the faces run from
    // 3 to 61, which is 59 files.
    CHAR_MAX = 0x3B,
};

/* Read-queue states. */
enum { DMA_IDLE = 0, DMA_OPEN = 1, DMA_POLL = 2, DMA_ERROR = 3, DMA_REQUEST = 4 };

// The request being worked on is copied out of the ring into file, kind and adrs, but its ring
// entry stays at rd until the read is done, so a retry can take it again. A full ring and an empty
// one both have rd equal to wr; cnt tells them apart. A normal read passes through idle, open,
// request and poll, which is not the numeric order of the states.
struct DmaCtrl {                /* one read queue */
    /*0x00*/ Cptr<GdHandle> fp; /* the open file */
    /*0x04*/ u32 adrs;
    /*0x08*/ u16 file;
    /*0x0A*/ u8 kind; /* the request's kind byte */
    /*0x0B*/ u8 state;
    /*0x0C*/ s32 size; /* bytes */
    /*0x10*/ s32 sectors;
    /*0x14*/ s32 poll; /* frames the drive has answered 0 */
    /*0x18*/ u8 rd, wr;
    /*0x1A*/ u16 tries; /* failed tries of the request at rd */
    /*0x1C*/ s32 cnt;   /* requests pending */
};

// Kind 0 needs no address. For a pack to load, adrs is where the bytes already lie in RAM.
struct SndReq {        /* 8 bytes */
    /*0x00*/ u16 kind; /* 0 frees the slot, else loads the pack */
    /*0x02*/ u16 slot;
    /*0x04*/ u32 adrs;
};
// adrs, slot and kind are the current request's copy. The request stays counted in cnt through the
// wait state, so load_ck reports work pending until the sound library has finished with the pack.
struct SndCtrl {
    /*0x00*/ u32 adrs;
    /*0x04*/ u16 slot;
    /*0x06*/ u16 kind;
    /*0x08*/ u8 state; /* 0 idle, 1 load, 2 wait */
    /*0x09*/ u8 rd, wr;
    /*0x0C*/ s32 cnt;
};

// Plain RAM addresses and a byte count; copy_req has checked both ranges before an entry gets
// here.
struct CopyReq { /* 12 bytes */
    /*0x00*/ u32 src, dst, size;
};
// dst and src move forward with each chunk, so they point at the next byte to copy and not at the
// start of the request; left + done stays equal to the request's size.
struct CopyCtrl {
    /*0x00*/ u32 dst, src, left, done;
    /*0x10*/ u8 state; /* 0 idle, 1 copying */
    /*0x11*/ u8 rd, wr;
    /*0x14*/ s32 cnt;
};

// Two read queues with the same code and separate state. load_main gives the first one priority,
// and load_init clears the first while load_init2 clears the second, so a new screen can reset its
// own reads without losing those on queue 2.
static GAME_VAR DmaCtrl dma_ctrl, dma_ctrl2;
static GAME_VAR DmaReq dma_req_buf[DMA_MAX], dma_req_buf2[DMA_MAX];
static GAME_VAR SndCtrl snd_ctrl;
static GAME_VAR SndReq snd_req_buf[SND_MAX];
static GAME_VAR CopyCtrl copy_ctrl;
static GAME_VAR CopyReq copy_req_buf[COPY_MAX];

/* Whether size bytes, read in whole sectors to adrs, stay below end. */
static int load_fits(u32 adrs, s32 size, u32 end)
{
    // A negative size is refused here, which is also how file_read reports a size it could not
    // get.
    if (size < 0 || adrs < 0x0C000000 || end > MAIN_RAM_TOP) return 0;
    // The drive fills whole sectors, so the last partial one counts in full: a file one byte
    // longer than two sectors needs room for three. The sum is made in 64 bits so that a large
    // size cannot wrap round and seem to fit.
    const u64 bytes = ((u64)size + GD_SECTOR - 1) / GD_SECTOR * GD_SECTOR;
    return (u64)adrs + bytes <= end;
}

// Callers have no return after this call, so it must not come back; that rests on load_exit not
// returning. They close the file first.
[[noreturn]] static void load_refuse(const char* name, u32 adrs, s32 size, u32 end)
{
    // An area whose end is at or below adrs is shown as 0 bytes, as the unsigned difference would
    // print as a huge number.
    host_log("load: %s (%d bytes) does not fit the %u bytes of its area at %08X", name, size,
             end > adrs ? end - adrs : 0, adrs);
    load_exit();
}

// Ends the game after a load failure. Callers such as file_read go straight on to use the file
// handle after this call, so control must not return to them. Vibration is stopped before the
// waits, and exit_req is set ahead of the net wait and the final exit call.
void load_exit()
{
    vib_stop();
    nlWaitVSync();
    exit_req = 2;
    net_vsync_wait();
    system_exit_error();
}

// Finds the data slot that starts exactly at adrs. An address inside a slot gives -1, like one
// outside them all.
static s32 data_slot_of(u32 adrs)
{
    for (s32 i = 0; i < PL_MAX; i++)
        if (pl_data_adrs_tbl[i] == adrs) return i;
    return -1;
}

// Looks in the data slots first and then in the table of other loads. A result of 0 has two
// meanings, nothing recorded or an empty file, because the LOAD_EMPTY mark is turned into 0 here.
u32 load_size_get(u32 adrs)
{
    const s32 slot = data_slot_of(adrs);
    if (slot >= 0) return pl_data_size[slot];
    for (const LoadSize& e : load_size_tbl)
        if (e.size && e.adrs == adrs) return e.size == LOAD_EMPTY ? 0 : e.size;
    return 0;
}

// Records that size bytes now lie at adrs, after dropping the records they overwrite. A size of 0
// leaves the address with no record, so it serves to erase one.
void load_size_set(u32 adrs, u32 size)
{
    /* The new bytes replace whatever started inside them, and the files they land on. */
    load_name_set(adrs, size, nullptr);
    // A size of 0 still covers one byte, so that a record starting exactly at adrs is dropped as
    // well. The test looks at where a record starts: with adrs 0x0CC00000 and size 0x1000, one at
    // 0x0CC00800 goes and one at 0x0CC01000 stays.
    const u64 end = (u64)adrs + (size ? size : 1);
    for (s32 i = 0; i < PL_MAX; i++)
        if (pl_data_adrs_tbl[i] >= adrs && pl_data_adrs_tbl[i] < end) pl_data_size[i] = 0;
    for (LoadSize& e : load_size_tbl)
        if (e.adrs >= adrs && e.adrs < end) e = LoadSize{};
    // Data slots have their own size array and must not get an entry in the table too, hence the
    // early return.
    const s32 slot = data_slot_of(adrs);
    if (slot >= 0) {
        pl_data_size[slot] = size;
        return;
    }
    if (size) load_size_put(adrs, size);
}

/* What a read put at adrs: its size, or for a file of no bytes the mark that what lies
   there is not the file's (one line names the file). */
static void load_read_set(u32 adrs, u32 size, const char* name)
{
    // The size goes first because load_size_set clears the file names over the same range; the
    // other way round it would wipe the name set here.
    load_size_set(adrs, size);
    load_name_set(adrs, size, name);
    if (size) return;
    host_log("load: %s is empty", name);
    // Put in after load_size_set, which with a size of 0 has just removed any record at this
    // address.
    load_size_put(adrs, LOAD_EMPTY);
}

// Reads a whole file and returns its size in bytes, blocking until that is done. Each try opens
// the file afresh. There is no error result: a file that cannot be read ends the game, so callers
// need not check.
s32 file_read(const char* name, void* adrs)
{
    // The area limits and size records are kept by 32-bit RAM address, not by host pointer.
    const u32 a = Cptr<void>::narrow(adrs);
    for (s32 tries = 0;; tries++) {
        // Tested before the open, so five failed reads (tries 0 to 4) are made and the sixth pass
        // gives up.
        if (tries >= READ_TRIES) {
            host_log("load: %s could not be read", name);
            load_exit();
        }
        // Stays 1 while the file is open and goes back to 0 after the close, on the refusal path
        // too.
        gd_drv_req = 1;
        GDFS fp = gdFsOpen(name, nullptr);
        if (!fp) load_exit();
        s32 size = 0;
        // -1 makes load_fits fail, so a file whose size cannot be had is refused before a byte is
        // written.
        if (!gdFsGetFileSize(fp, &size)) size = -1;
        const u32 end = load_area_end(a);
        if (!load_fits(a, size, end)) {
            gdFsClose(fp);
            gd_drv_req = 0;
            load_refuse(name, a, size, end);
        }
        const s32 r = gdFsRead(fp, (size + GD_SECTOR - 1) / GD_SECTOR, adrs);
        gdFsClose(fp);
        gd_drv_req = 0;
        // These two results end the game at once; other results that are not 0 go round the loop
        // for another try.
        if (r == -23 || r == -33) load_exit();
        if (r == 0) {
            // The records change only after a good read. adrs keeps its old size and name through
            // failed tries.
            load_read_set(a, (u32)size, name);
            return size;
        }
        host_log("load: %s: read failed (%d), trying again", name, r);
    }
}

// Reads file n at once, first letting a playing music stream fill its buffer, since the read then
// keeps the drive busy. The third argument is ignored.
s32 file_load(s32 n, void* adrs, s32)
{
    GAME_ASSERT(n >= 0 && n < FILE_MAX);
    adx_wait();
    return file_read(file_name_tbl[n], adrs);
}

// The same read as file_load but without the wait for the music buffer.
s32 file_load3(s32 n, void* adrs, s32)
{
    GAME_ASSERT(n >= 0 && n < FILE_MAX);
    return file_read(file_name_tbl[n], adrs);
}

// Reads in the calling thread and then has the data relocated; the size the read returned is
// passed on so that load_rec_reloc knows how many bytes it has. The relocation needs the complete
// file, so it must come second.
void thd_file_load(s32 n, void* adrs)
{
    const s32 size = file_load(n, adrs, 0);
    load_rec_reloc(static_cast<u8*>(adrs), (u32)size, file_name_tbl[n]);
}

// A stopped player and one that has reached its end both need no more disc data, so the waits
// below need not hold for them.
static int adx_idle(AdxPlayer* h)
{
    const s32 st = ADXT_GetStat(h);
    return st == ADX_STOPPED || st == ADX_ENDED;
}

// Waits until the music buffer is well filled, or the stream is no longer playing. Returns at once
// when there is no player (adxt is -1).
void adx_wait()
{
    if (adxt == -1 || adx_idle(adx_handle())) return;
    AdxPlayer* h = adx_handle();
    // The count limits the wait so that a player that does not answer cannot hang the game; when
    // it runs out the caller simply goes on.
    for (s32 i = 0; i < 0x200000; i++)
        if (ADXT_IsIbufSafety(h) || adx_idle(h)) break;
}

// The reverse of adx_wait: it waits until the buffer is no longer in its safe state, with the same
// two early ways out and the same limit.
void adx_wait2()
{
    if (adxt == -1 || adx_idle(adx_handle())) return;
    AdxPlayer* h = adx_handle();
    for (s32 i = 0; i < 0x200000; i++)
        if (!ADXT_IsIbufSafety(h) || adx_idle(h)) break;
}

// Adds a request at the ring's write end. For DMA_COPY the fields change meaning: file is the
// source data slot and adrs the destination slot, not a file number and an address. For a read, a
// kind from 1 to PL_MAX marks the voice pack of player kind - 1.
static void dma_push(DmaCtrl& c, DmaReq* ring, s32 q, u16 kind, u16 file, u32 adrs)
{
    if (kind == DMA_COPY)
        GAME_ASSERT(file < PL_MAX && adrs < PL_MAX);
    else
        GAME_ASSERT(file < FILE_MAX && kind <= PL_MAX);
    // A full ring drops the new request and keeps the waiting ones. The caller gets no sign of it
    // besides the log line.
    if (c.cnt >= DMA_MAX) {
        host_log("load: read queue %d is full: file %u dropped", q, file);
        return;
    }
    ring[c.wr] = DmaReq{kind, file, adrs};
    c.wr = (u8)((c.wr + 1) % DMA_MAX);
    c.cnt++;
}

void dma_req(u16 kind, u16 file, u32 adrs)
{
    dma_push(dma_ctrl, dma_req_buf, 1, kind, file, adrs);
}

void dma_req2(u16 kind, u16 file, u32 adrs)
{
    dma_push(dma_ctrl2, dma_req_buf2, 2, kind, file, adrs);
}

// Queues a pack load, or with kind 0 the freeing of a slot, for which adrs is unused. The
// arguments come as kind, adrs, slot, while the SndReq fields are in the order kind, slot, adrs.
void snd_req(u16 kind, u32 adrs, u16 slot)
{
    GAME_ASSERT(slot <= 7);
    SndCtrl& c = snd_ctrl;
    if (c.cnt >= SND_MAX) {
        host_log("load: sound-pack queue is full: slot %u dropped", slot);
        return;
    }
    snd_req_buf[c.wr] = SndReq{kind, slot, adrs};
    c.wr = (u8)((c.wr + 1) % SND_MAX);
    c.cnt++;
}

void copy_req(u32 src, u32 dst, u32 size)
{
    // Both ranges are summed in 64 bits, so an address near the top plus a large size cannot wrap
    // round and pass.
    GAME_ASSERT(src >= 0x0C000000 && (u64)src + size <= MAIN_RAM_TOP);
    GAME_ASSERT(dst >= 0x0C000000 && (u64)dst + size <= MAIN_RAM_TOP);
    CopyCtrl& c = copy_ctrl;
    if (c.cnt >= COPY_MAX) {
        host_log("load: copy queue is full: %u bytes to %08X dropped", size, dst);
        return;
    }
    copy_req_buf[c.wr] = CopyReq{src, dst, size};
    c.wr = (u8)((c.wr + 1) % COPY_MAX);
    c.cnt++;
    /* What the copy will bring is known now. */
    const u32 known = load_size_get(src);
    // The destination's size is recorded when the copy is queued, before its bytes arrive. Copying
    // a whole slot that holds a shorter file records the file's length and not the slot's. A
    // source with no recorded size leaves the destination without one too.
    load_size_set(dst, known < size ? known : size);
}

// Clearing the handle makes a second call harmless, which dma_clear needs because it closes a
// queue that may be idle.
static void dma_close(DmaCtrl& c)
{
    if (c.fp) gdFsClose(c.fp);
    c.fp = nullptr;
}

// Takes the finished request off the ring. The failure count is reset here and not when a request
// is taken up, so it lasts through all the retries of one request.
static void dma_next(DmaCtrl& c)
{
    c.rd = (u8)((c.rd + 1) % DMA_MAX);
    c.cnt--;
    c.tries = 0;
    c.state = DMA_IDLE;
}

/* The read failed: the queue's error state tries it again from the open. */
static void dma_fail(DmaCtrl& c)
{
    dma_close(c);
    c.state = DMA_ERROR;
    // rd and cnt are left alone, so the request stays at the head of the ring and the next pass
    // through idle picks up the same one.
    c.tries++;
    host_log("load: %s could not be read (try %u of %d)", file_name_tbl[c.file], c.tries,
             READ_TRIES);
}

/* The read is in RAM: the request is done, and a voice pack goes to the sound queue. */
static s32 dma_done(DmaCtrl& c)
{
    dma_close(c);
    // The exact byte size is recorded, not the rounded sectors that were read. This comes before
    // the pack is checked and queued.
    load_read_set(c.adrs, (u32)c.size, file_name_tbl[c.file]);
    // Kind is the player's number + 1 and the sound slot one more again: player 0 has kind 1 and
    // slot 2, player 5 has kind 6 and slot 7. Empty files and those snd_pack_ck turns down are not
    // queued.
    if ((c.kind & 0x7F) && c.size > 0 && snd_pack_ck(c.adrs, file_name_tbl[c.file]))
        snd_req(c.kind, c.adrs, (u16)(c.kind + 1));
    dma_next(c);
    return -1;
}

/* The area a queued read may fill: a voice pack has its slot's 0x30000 bytes. */
static u32 dma_area_end(const DmaCtrl& c)
{
    // Kind 2, for example, is player 1's pack: it starts at 0x0CC30000 and may run up to
    // 0x0CC60000.
    if (c.kind >= 1 && c.kind <= PL_MAX) return pl_snd_adrs[c.kind - 1] + 0x30000;
    return load_area_end(c.adrs);
}

/* One step of a read queue: 0 idle (or nothing more to do this frame), 1 busy, -1 a read
   just finished. The states fall through within a frame. */
static s32 dma_main(DmaCtrl& c, DmaReq* ring)
{
    switch (c.state) {
    case DMA_IDLE: {
        // An empty queue answers 0, which lets load_main go on to the next queue in the same
        // frame.
        if (c.cnt == 0) return 0;
        const DmaReq& r = ring[c.rd];
        c.state = DMA_OPEN;
        // Bit 0x80 marks a RAM copy between data slots. It is only handed on here, in its place in
        // the queue, so a source read queued before it is already in RAM and its size known. The
        // answer is 0 and not -1, so a copy does not count as a finished read in load_main.
        if (r.kind & 0x80) {
            copy_req(pl_data_adrs_tbl[r.file], pl_data_adrs_tbl[r.adrs], PLDAT_MAX);
            dma_next(c);
            return 0;
        }
        // Kept in the control record because the later states run in other frames and work from
        // these fields.
        c.kind = (u8)r.kind;
        c.file = r.file;
        c.adrs = r.adrs;
    }
        [[fallthrough]];
    case DMA_OPEN: {
        const char* name = file_name_tbl[c.file];
        c.fp = gdFsOpen(name, nullptr);
        // Unlike file_read, the queue treats a failed open as one failed try and comes back to it.
        if (!c.fp) {
            dma_fail(c);
            return 0;
        }
        if (!gdFsGetFileSize(c.fp, &c.size)) {
            dma_fail(c);
            return 0;
        }
        const u32 end = dma_area_end(c);
        // Checked before the read is asked for, as the drive writes to RAM on its own afterwards.
        if (!load_fits(c.adrs, c.size, end)) {
            dma_close(c);
            load_refuse(name, c.adrs, c.size, end);
        }
        // Rounded up, so a file of one byte still asks for one sector; load_fits has already ruled
        // out a negative size.
        c.sectors = (c.size + GD_SECTOR - 1) / GD_SECTOR;
        c.state = DMA_REQUEST;
    }
        [[fallthrough]];
    case DMA_REQUEST: {
        /* A request of no sectors is answered 0, which would be asked again for ever. */
        if (c.sectors == 0) return dma_done(c);
        // Starts the read without waiting. A negative answer is a failure, 0 means not taken yet,
        // so the state stays and the same open file is asked again next frame, and a positive one
        // leads to polling.
        const s32 r = gdFsReqRd32(c.fp, c.sectors, CADDR(void, c.adrs));
        if (r < 0) {
            dma_fail(c);
            return 0;
        }
        if (r == 0) return 1;
        c.state = DMA_POLL;
        c.poll = 0;
        return 1;
    }
    case DMA_POLL:
        // 1 is done, 2 is still moving, 0 is no progress, and the rest are errors. An answer of 2
        // sets the count back, so it takes 60 answers of 0 without a 2 between them to fail the
        // read.
        switch (gdFsGetStat(c.fp)) {
        case 1:
            return dma_done(c);
        case 2:
            c.poll = 0;
            return 1;
        case 0:
            if (++c.poll >= DMA_POLLS) dma_fail(c);
            return 1;
        default:
            dma_fail(c);
            return 1;
        }
    case DMA_ERROR:
        // Reached in the frame after a failure. With tries left, the state goes to idle and the
        // file is opened again in the queue's next step; after the fifth failure the game ends.
        if (c.tries >= READ_TRIES) {
            host_log("load: %s could not be read", file_name_tbl[c.file]);
            load_exit();
        }
        c.state = DMA_IDLE;
        return 0;
    }
    return 0;
}

/* One step of the sound-pack queue: 1 when it did something this frame. */
static s32 snd_main()
{
    // While the library is busy with a pack this queue stands still, but the answer 0 lets the
    // disc queues use the frame.
    if (nlsndPackLoadStatus() > 0) return 0;
    SndCtrl& c = snd_ctrl;
    switch (c.state) {
    case 0: {
        if (c.cnt == 0) return 0;
        const SndReq& r = snd_req_buf[c.rd];
        c.kind = r.kind;
        c.slot = r.slot;
        c.adrs = r.adrs;
        c.state = 1;
    }
        [[fallthrough]];
    case 1:
        // A load that the library does not accept (-1) leaves the state at 1, so it is tried again
        // next frame; a freed slot goes straight on to the wait state.
        if (c.kind == 0)
            nlsndPackFreeBG(c.slot);
        else if (nlsndPackLoad_Open(CADDR(const void, c.adrs), c.slot) == -1)
            return 0;
        c.state = 2;
        return 1;
    // The wait state. The check at the top lets it run once the library is no longer busy, so here
    // the pack is finished and its request can leave the ring.
    default:
        c.state = 0;
        c.rd = (u8)((c.rd + 1) % SND_MAX);
        c.cnt--;
        return 1;
    }
}

/* One step of the copy queue: a chunk under the frame's budget, never in a frame that
   started an ADX stream. */
static s32 copy_main()
{
    if (stream_start_flag) return 0;
    CopyCtrl& c = copy_ctrl;
    // A copy under way keeps its place in the control record; the ring is read only to start a new
    // one.
    if (c.state == 0) {
        if (c.cnt == 0) return 0;
        const CopyReq& r = copy_req_buf[c.rd];
        c.dst = r.dst;
        c.src = r.src;
        c.left = r.size;
        c.done = 0;
        c.state = 1;
    }
    // What is left of the frame's 15000 units after the time already used; it goes below 0 in a
    // heavy frame, and then nothing is copied.
    load_cpu = 15000 - nlSysMetricsCpuPowerGet();
    // Each load_speed units of spare time pay for one block of 4096 bytes. With 5000 used and a
    // load_speed of 1000, n is 10 and up to 40960 bytes move in this frame.
    const s32 n = game_div(load_cpu, load_speed);
    if (n <= 0) return 0;
    const u32 chunk = (u32)n * 4096;
    const u32 step = c.left > chunk ? chunk : c.left;
    memmove(CADDR(void, c.dst), CADDR(const void, c.src), step);
    c.dst += step;
    c.src += step;
    c.left -= step;
    c.done += step;
    // Tested after the move, so a request of 0 bytes also leaves the queue in its first step.
    if (c.left == 0) {
        c.state = 0;
        c.rd = (u8)((c.rd + 1) % COPY_MAX);
        c.cnt--;
    }
    return 1;
}

// Runs one step of loading a frame, in order of priority: sound packs, read queue 1, read queue 2,
// copies. A stage that did something ends the frame's work.
void load_main()
{
    if (snd_main()) return;
    // Both busy (1) and just finished (-1) stop here, so queue 2 moves in the frames where queue 1
    // answers 0.
    if (dma_main(dma_ctrl, dma_req_buf)) return;
    const s32 r = dma_main(dma_ctrl2, dma_req_buf2);
    if (r == 0) {
        // Copies wait until no read or pack is pending. A copy therefore takes the source as it is
        // after all the queued reads, so a read onto its source must not be queued behind it.
        if (dma_ctrl.cnt || snd_ctrl.cnt || dma_ctrl2.cnt) return;
        copy_main();
    } else if (r < 0 && dma_ctrl2.cnt == 0) {
        // Queue 2 has just finished its last read, so the sides that load_side_req asked for now
        // count as being in RAM.
        load_side |= load_side_req;
    }
}

// True when all four queues are empty. Each count drops only when its request is finished, so work
// in progress counts as pending.
s32 load_ck()
{
    return dma_ctrl.cnt == 0 && dma_ctrl2.cnt == 0 && snd_ctrl.cnt == 0 && copy_ctrl.cnt == 0;
}

/* Empties a read queue; its open file is closed, not left behind. */
static void dma_clear(DmaCtrl& c, DmaReq* ring)
{
    // Must come before the reset, which would lose the file handle.
    dma_close(c);
    c = DmaCtrl{};
    memset(ring, 0, sizeof(DmaReq) * DMA_MAX);
}

// Drops what is waiting in read queue 1 and in the sound and copy queues, and sets the drive's
// error handler again. Queue 2 is left running; load_init2 clears that one.
void load_init()
{
    dma_clear(dma_ctrl, dma_req_buf);
    snd_ctrl = SndCtrl{};
    memset(snd_req_buf, 0, sizeof snd_req_buf);
    copy_ctrl = CopyCtrl{};
    memset(copy_req_buf, 0, sizeof copy_req_buf);
    gdFsEntryErrFuncAll(reinterpret_cast<void*>(gd_err_func), nullptr);
}

void load_init2()
{
    dma_clear(dma_ctrl2, dma_req_buf2);
}

void load_stop()
{
    load_init();
    load_init2();
}

// Forgets which sides' data is in RAM and drops queue 2, but only when no side has a human player;
// otherwise the loaded data is kept.
void load_stop2()
{
    if (Sys->human_sides) return;
    load_side = 0;
    load_side_req = 0;
    load_init2();
}

void load_speed_set(s32 n)
{
    // The value is the divisor in copy_main, so 0 is replaced.
    load_speed = n ? n : 1024;
}

static u16 pl_dat_file(const PlayerWork* p)
{
    // 209 is PL00_DAT.BIN; character 0x0A gives 219, PL0A_DAT.BIN.
    return (u16)(209 + load_chr(p));
}

/* The record's data goes to its own data slot, which the fight's set-up then reads it from:
   the record's pick carries the slot through the team order. */
static u32 pl_dat_adrs(PlayerWork* p)
{
    GAME_ASSERT(p->data_no < PL_MAX);
    // Asking for the address also notes the slot in the record, so a request made without this
    // function has to set load_slot itself, as the copy branches below do. The remainder changes
    // nothing for a valid data_no.
    p->load_slot = (u8)(p->data_no % PL_MAX);
    return pl_data_adrs_tbl[p->load_slot];
}

void pl_data_req(PlayerWork* p)
{
    dma_req(DMA_READ, pl_dat_file(p), pl_dat_adrs(p));
}

void pl_data_req2(PlayerWork* p)
{
    dma_req2(DMA_READ, pl_dat_file(p), pl_dat_adrs(p));
}

/* The face-picture file of a character: the final boss's later forms use its first's. */
static u16 pic_file(const PlayerWork* p)
{
    const u8 k = load_chr(p);
    // 0x19 and 0x1A become 0x18, so all three give file 27, PL18_FAC.BIN.
    const u8 c = k == 0x19 || k == 0x1A ? 0x18 : k;
    return (u16)(3 + c);
}

// The table holds one picture address per player, so the same file can go to different places for
// different players.
static void pic_req(s32 player, const u32* tbl)
{
    dma_req(DMA_READ, pic_file(&pl_work[player]), tbl[player]);
}

// Queues one voice pack for each different character and tells pack_set which player's pack each
// player shares. With characters A B A C B A the map is 0 1 0 3 1 0, and packs are read for
// players 0, 1 and 3.
void pl_snd_req()
{
    u8 map[PL_MAX];
    for (s32 i = 0; i < PL_MAX; i++) {
        // Looks for the first player with the same character; the search ends at i at the latest,
        // where it meets the player itself.
        s32 j = 0;
        while (load_chr(&pl_work[j]) != load_chr(&pl_work[i])) j++;
        map[i] = (u8)j;
        if (j == i) {
            // The kind i + 1 picks the area limit and later the sound slot, so it must belong to
            // the same player as the address.
            dma_req((u16)(i + 1), (u16)(63 + load_chr(&pl_work[i])), pl_snd_adrs[i]);
        }
    }
    pack_set(map);
}

/* All six players' data, each character read once and copied to the other players'
   slots; the players of a side already in RAM are skipped, and may be copied from. */
static void pl_data_req_all()
{
    static const u8 order_tbl[2][PL_MAX] = {
        {0, 1, 2, 3, 4, 5}, /* normally */
        {1, 3, 5, 0, 2, 4}, /* when only side 1 is in RAM */
    };
    // With only side 1 in RAM its players are looked at first, so a match there becomes a copy
    // instead of a second read.
    const u8* order = order_tbl[load_side == 2];
    for (s32 i = 0; i < PL_MAX; i++) {
        // Even players are side 0 (bit 0) and odd ones side 1 (bit 1).
        if (load_side & (1 << (i & 1))) continue;
        PlayerWork* p = &pl_work[i];
        for (s32 k = 0; k < PL_MAX; k++) {
            const PlayerWork* q = &pl_work[order[k]];
            // Coming to the player itself means nobody ahead of it in the order has its character,
            // so it is read from disc. With A B A C B A and no side loaded, players 0, 1 and 3 are
            // read, 2 and 5 are copied from 0, and 4 from 1.
            if (q == p) {
                pl_data_req(p);
                break;
            }
            if (load_chr(q) == load_chr(p)) {
                // The source is either in RAM already or was queued for reading earlier in this
                // loop, because players are visited in the same sequence as the order table lists
                // them.
                dma_req(DMA_COPY, q->data_no, p->data_no);
                p->load_slot = p->data_no;
                break;
            }
        }
    }
}

static const u32* face_tbl()
{
    // The numbers cross: PIC_BASE0 gives the table named 1, and the other base the table named 0.
    return Sys->pic_base == PIC_BASE0 ? pic_adrs1_tbl : pic_adrs0_tbl;
}

/* The files of the screens' load steps (file numbers). */
enum {
    F_SE_SYUK = 123,
    F_SELSTG = 149,
    F_SELTEX = 150,
    F_EFKYPOL = 622,
    F_EFKYTEX = 623,
    F_STG00POL = 624,
    F_DM00POL = 658,
    F_DM00TEX = 659,
    F_DM01POL = 660,
    F_DM02POL = 662,
    F_DM02TEX = 663,
    F_DM07POL = 670,
    F_DM07TEX = 671,
    F_DM08POL = 672,
    F_DM08TEX = 673,
    F_DM09POL = 674,
    F_DM09TEX = 675,
    F_DM08CAB = 683,
    F_DM08CHR = 684,
};

// Shared by steps 8 and 12 of fight_load_start; step 8 clears the queues first, step 12 adds to
// what is waiting.
static void load_step_select()
{
    dma_req(DMA_READ, F_SELTEX, 0x0CC00000);
    dma_req(DMA_READ, F_DM01POL, 0x0CD85000);
}

/* The second or third member of a side joining during select: a RAM copy when an earlier
   member of the side has the same character, else its own read on queue 2. */
static s32 member_req2(s32 side, s32 member)
{
    // Sides alternate in pl_work, so member 2 of side 1 is record 5.
    PlayerWork* p = &pl_work[side + 2 * member];
    for (s32 m = 0; m < member; m++) {
        const PlayerWork* q = &pl_work[side + 2 * m];
        if (q->kind == p->kind) {
            dma_req2(DMA_COPY, q->data_no, p->data_no);
            p->load_slot = p->data_no;
            // Tells steps 22 and 23 that no read was queued for this member.
            return 1;
        }
    }
    pl_data_req2(p);
    return 0;
}

// Queues the files of one load step, or just sets the side flags, and returns; the bytes arrive as
// load_main runs. Steps that begin with load_init discard what is still waiting in queue 1 and the
// copy and sound queues, so earlier work there must be finished first. A step without a case, such
// as 1, does nothing.
void fight_load_start(s32 step)
{
    switch (step) {
    case 0:
        load_init();
        dma_req(DMA_READ, F_DM02TEX, 0x0CC00000);
        dma_req(DMA_READ, F_DM02POL, 0x0CC49000);
        dma_req(DMA_READ, F_DM00TEX, 0x0CD6F000);
        dma_req(DMA_READ, F_DM00POL, 0x0CD8D000);
        dma_req(DMA_READ, F_EFKYPOL, 0x0CED0000);
        // Kind 0 frees the slot. 2 to 7 are the slots dma_done gives to the six players' voice
        // packs; 7, 5 and 3 are side 1's.
        for (u16 slot : {7, 5, 3, 6, 4, 2}) snd_req(0, 0, slot);
        break;
    case 2:
        dma_req(DMA_READ, F_EFKYTEX, 0x0CDA4000);
        break;
    case 3:
        pl_data_req_all();
        break;
    case 4:
        GAME_ASSERT(stage_no < STAGE_MAX);
        // Texture files follow their models, hence the + 1: stage 3 gives 631, STG03TEX.BIN. The
        // model itself is queued in step 9.
        dma_req(DMA_READ, (u16)(F_STG00POL + 1 + 2 * (stage_no % STAGE_MAX)), 0x0CC00000);
        dma_req(DMA_READ, F_EFKYPOL, 0x0CED0000);
        dma_req(DMA_READ, F_EFKYTEX, 0x0CDA0000);
        // Side 0's players here, side 1's in step 5. Since step 5 starts with load_init, these
        // reads must be complete before it.
        for (s32 i = 0; i < PL_MAX; i += 2) pl_data_req(&pl_work[i]);
        break;
    case 5:
        load_init();
        dma_req(DMA_READ, F_DM07TEX, 0x0CC00000);
        dma_req(DMA_READ, F_DM07POL, 0x0CD00000);
        for (s32 i = 1; i < PL_MAX; i += 2) pl_data_req(&pl_work[i]);
        break;
    case 6:
        load_init();
        dma_req(DMA_READ, F_DM09TEX, 0x0CC00000);
        dma_req(DMA_READ, F_DM09POL, 0x0CC40000);
        break;
    case 7:
        load_init();
        dma_req(DMA_READ, F_DM08TEX, 0x0CC00000);
        dma_req(DMA_READ, F_DM08POL, 0x0CCB7000);
        dma_req(DMA_READ, F_DM08CAB, 0x0C420000);
        dma_req(DMA_READ, F_DM08CHR, 0x0C520000);
        dma_req(DMA_READ, F_SE_SYUK, 0x0CCDE000);
        break;
    case 8:
        load_init();
        load_step_select();
        break;
    case 9:
        GAME_ASSERT((stage_no & 0x1F) < STAGE_MAX);
        // Only the low five bits of stage_no choose the file; stage 3 gives 630, STG03POL.BIN.
        dma_req(DMA_READ, (u16)(F_STG00POL + 2 * ((stage_no & 0x1F) % STAGE_MAX)), 0x0CEA0000);
        break;
    case 10:
        load_init();
        pl_snd_req();
        break;
    case 11: {
        load_init();
        // Nothing to read when each side with a human player is already in RAM, and also when
        // there is no such side.
        if ((load_side & Sys->human_sides) == Sys->human_sides) break;
        const s32 side = Sys->human_sides == 2 ? 1 : 0;
        for (s32 i = side; i < PL_MAX; i += 2) {
            pl_data_req(&pl_work[i]);
            pic_req(i, pic_adrs2_tbl);
        }
        break;
    }
    case 12:
        load_step_select();
        break;
    case 13:
    case 14:
        // Step 13 takes players 0, 2 and 4, step 14 players 1, 3 and 5. The address table follows
        // the current pic_base.
        for (s32 i = step - 13; i < PL_MAX; i += 2) pic_req(i, face_tbl());
        break;
    case 15:
    case 16:
        // On queue 2, so these reads give way to queue 1. load_side_req is then what load_main
        // adds to load_side when the queue runs empty.
        for (s32 i = step - 15; i < PL_MAX; i += 2) pl_data_req2(&pl_work[i]);
        load_side_req = Sys->pic_base == PIC_BASE0 ? 2 : 1;
        break;
    case 17:
        // Chooses the side whose data steps 18 to 23 fetch: side 0 when bit 0 of entering is set,
        // else side 1.
        load_side_req = Sys->entering & 1 ? 1 : 2;
        break;
    case 18:
    case 19:
        // Steps come in pairs, one per side, and the step for a side that was not asked for does
        // nothing. The first member has nobody before it to copy from, so it is read directly.
        if (load_side_req & (1 << (step - 18))) pl_data_req2(&pl_work[step - 18]);
        break;
    case 20:
    case 21:
        if (load_side_req & (1 << (step - 20))) member_req2(step - 20, 1);
        break;
    case 22:
    case 23:
        // When the last member is a copy, queue 2 does not end with the finished read that
        // load_main looks for, so the side is marked here. When it is a read, load_main marks it.
        if (load_side_req & (1 << (step - 22)) && member_req2(step - 22, 2))
            load_side |= load_side_req;
        break;
    case 24:
        load_side_req = Sys->pic_base == PIC_BASE0 ? 2 : 1;
        break;
    default:
        break;
    }
}

// Start-up of the loader: measures the copy speed, clears all four queues and sets up the data
// slot numbers of both sides.
void sys_data_load()
{
    s32 sum = 0;
    // The mean of 100 readings becomes load_speed, so that one odd reading has little effect on
    // the size of the copy chunks; a mean of 0 is replaced by 1024 in load_speed_set.
    for (s32 i = 0; i < 100; i++) sum += nlSysMetricsCpuPowerGet();
    load_speed_set(game_div(sum, 100));
    load_init();
    load_init2();
    pl_data_no_init(0);
    pl_data_no_init(1);
}
} /* namespace GAME_NS */
