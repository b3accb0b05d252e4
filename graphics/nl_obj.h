// 3-D objects: the game's models (chains of groups of strips with PowerVR2 parameter words)
// transformed, sphere-culled, lit, clipped against the near plane and put into the frame.
#pragma once
#include "graphics/nl_tex.h"

extern f32 nl_light[3];
extern f32 global_ambience;

void nl_obj_reset();

extern "C" {
void nlObjPut(const void* model);
void nlObjPutTrnsl(const void* model, f32 t);
void nlObjPutUseViewMatrix(const void* model);
void nlObjPutUseViewMatrixTrnsl(const void* model, f32 t);
void nlObjPutLoadTexture(void* model, const NlTexDesc* list);
void nlObjPutSetLightDirectionV(const f32* v);
void nlObjPutSetGlobalAmbience(f32 a);
void nlObjPutCheapEnvMap(void* model);
void nlObjPutInit();
void nlObjPutInitTexture();
}
