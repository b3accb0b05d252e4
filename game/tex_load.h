/* The screens' texture and model loading, the model files' checks, relocation and textures,
   and a fighter's pointers into its character data. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct ModelFile {          /* the head of a model ("POL") file */
    /*0x00*/ u32 model_tbl; /* as built: the build address + 16 */
    /*0x04*/ s32 model_cnt;
    /*0x08*/ u32 tex_tbl; /* 16-byte entries ended by a first u16 of 0 */
    /*0x0C*/ u32 reserved;
    /*0x10*/ u32 model[1]; /* model_cnt model pointers */
};

extern Cptr<ModelFile> obj_stg, obj_efky, obj_dm00, obj_dm01, obj_dm02, obj_dm04, obj_dm05,
    obj_dm06, obj_dm07, obj_dm08, obj_dm09, obj_dm0a, obj_dm0b, obj_dm0c, obj_dm0d, obj_dm0f,
    obj_dm10, obj_dm11, obj_dm12;
extern u32 obj_col_buff[4];

/* Model n of a loaded model file, or null when the file has no such model. */
void* obj_model(const ModelFile* file, s32 n);

/* Moves a model file of size bytes built for another address to where it lies, its
   textures' data to tex_base; 1 when done, 0 (file unchanged) when the file is not whole. */
s32 obj_file_reloc(void* file, u32 tex_base, u32 size);
/* Registers the textures of every model of a file in place at a common-texture offset and
   keeps the file in *list; a file that is not whole (its size is what was read or copied
   there) leaves *list null. */
void obj_tex_load(s32 offset, Cptr<ModelFile>* list, void* file);
/* Unpacks a word-LZ picture (avail packed bytes at src) into texture n of a model file. */
void obj_tex_unpack(s32 n, const void* src, u32 avail, void* file);
/* The model file at adrs when it lies there whole (built for there or moved there), else
   null (logged); *tex_cnt gets its number of textures. */
u8* obj_file_get(u32 adrs, u32* tex_cnt);
/* A screen's model file at adrs registered, its textures' data read to tex: a texture file
   that was read empty (its read said so) leaves nothing registered and the list null. */
void obj_tex_reg(s32 offset, Cptr<ModelFile>* list, u32 adrs, u32 tex);
/* Texture n of the model file at adrs, or null when the file or the texture is not there. */
NlTexDesc* obj_model_tex(u32 adrs, s32 n);
/* Unpacks avail bytes of word LZ at src to dst, no further than dst's area nor into src;
   the bytes written, 0 (logged with what) when the data is bad. */
u32 tex_unpack(u32 src, u32 avail, u32 dst, const char* what);
/* Picture k of a player's face-picture set, inside the file put there (0, logged, when it is
   not); *avail gets the bytes from the picture to the file's end. */
u32 face_pic_get(const PlayerWork* p, s32 k, u32* avail);
/* Copies 2048 bytes of an unpacked face picture into a texture's data. */
void face_row_set(const NlTexDesc* t, u32 src);
/* Where each player slot's pictures sit among the gauge's and the presentation's textures,
   and the face row a player's entry byte picks. */
extern const u8 pl_pic_pos[PL_MAX], pl_pic_tbl[3];
/* Each player's gauge picture (picture 3 for a few characters outside region 0, else 0)
   unpacked to 0x0CE60000, and its two rows put into the gauge model file's textures of the
   slot's place. */
void gauge_face_set(u32 pol, const char* what);
void tex_load_stage();
void obj_col_get(const ModelFile* list);
void obj_col_set(void* model, s32 n);
void pl_data_load(PlayerWork* p, s32 slot);
void TexLoad(s32 n);
/* tex_load: each build's steps of the screens TexLoad installs, and its screens past 15 */
void tex_load_01();
void tex_load_02();
void tex_load_04();
void tex_load_06();
void tex_load_08();
void tex_load_11();
void tex_load_12();
void tex_load_13();
void tex_load_15();
void tex_load_select();
void tex_set_select();
void tex_load_staff();
void tex_set_staff();
void tex_load_ranking();
void tex_set_ranking();
void tex_load_0e();
void tex_set_0e();
void tex_load_more(s32 n);
void rand_pic_set();
void keyboard_tex_load();
void keyboard_tex_set();
void ask_file_load();
void tex_dummy_0();
/* Forgets every screen's model list (a texture reset). */
void obj_list_clear();
} /* namespace GAME_NS */
