// Disc images: finding one in a folder and unpacking its files.
#pragma once

typedef void (*UnpackProgress)(unsigned done, unsigned total);

// The image's file name, or null.
const char* dc_image_find(const char* folder);
// Null when every file was written, else the reason.
const char* dc_image_unpack(const char* folder, UnpackProgress progress);
