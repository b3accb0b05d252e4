// Finding a disc file in a folder of the host's, whatever the case of its name. Apart from
// dc_gd.h, so that the game's files, which include that header, are not built with <string>.
#pragma once
#include <string>

// The path of name (folders separated by '/') inside folder: the exact name when it exists,
// else the entries whose names match it whatever their case; empty when there is none.
std::string gd_find(const char* folder, const char* name);
