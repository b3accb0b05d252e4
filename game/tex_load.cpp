/* The screens' texture and model loading. */
#include "game/tex_load.h"

namespace GAME_NS {
GAME_VAR Cptr<ModelFile> obj_stg, obj_efky, obj_dm00, obj_dm01, obj_dm02, obj_dm04, obj_dm05,
    obj_dm06, obj_dm07, obj_dm08, obj_dm09, obj_dm0a, obj_dm0b, obj_dm0c, obj_dm0d, obj_dm0f,
    obj_dm10, obj_dm11, obj_dm12;
GAME_VAR u32 obj_col_buff[4];

void* obj_model(const ModelFile*, s32)
{
    return nullptr;
}
s32 obj_file_reloc(void*, u32, u32)
{
    return 0;
}
void obj_tex_load(s32, Cptr<ModelFile>*, void*) {}
void obj_tex_unpack(s32, const void*, void*) {}
void tex_load_stage() {}
void obj_col_get(const ModelFile*) {}
void obj_col_set(void*, s32) {}
void pl_data_load(PlayerWork*, s32) {}
void TexLoad(s32) {}
void rand_pic_set() {}
void keyboard_tex_load() {}
void keyboard_tex_set() {}
void ask_file_load() {}
void tex_dummy_0() {}
void obj_list_clear() {}
} /* namespace GAME_NS */
