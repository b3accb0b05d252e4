/* The screens' texture and model loading, the model files' relocation and a fighter's
   pointers into its character data. */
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
void tex_load_stage();
void obj_col_get(const ModelFile* list);
void obj_col_set(void* model, s32 n);
void pl_data_load(PlayerWork* p, s32 slot);
void TexLoad(s32 n);
void rand_pic_set();
void keyboard_tex_load();
void keyboard_tex_set();
void ask_file_load();
void tex_dummy_0();
/* Forgets every screen's model list (a texture reset). */
void obj_list_clear();
} /* namespace GAME_NS */
