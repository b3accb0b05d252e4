// Disc images are not read yet: no folder is taken to hold one.
#include "host/dc_image.h"

const char* dc_image_find(const char*)
{
    return nullptr;
}

const char* dc_image_unpack(const char*, UnpackProgress)
{
    return "disc images cannot be read yet";
}
