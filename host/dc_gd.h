// The disc file system over a folder of the disc's files.
#pragma once

void gd_set_root(const char* folder);
// Back to the start state (restart).
void gd_reset();
extern "C" void gdFsFinish();
