// Disc images for the tests, made by xorriso and chdman from files written here.
#pragma once
#include "platform/types.h"
#include <map>
#include <string>

// Disc path ('/' between folders) to contents.
using DiscTree = std::map<std::string, std::string>;

// Runs a shell command with its output sent to the log file beside out; true on exit 0.
bool run_tool(const std::string& cmd);
// A tree with nested folders, a zero-length file, a file of more than 128 sectors and
// "1ST_READ.BIN", which xorriso places at the highest sector.
const DiscTree& sample_tree();
// Writes the tree under folder.
void write_tree(const std::string& folder, const DiscTree& tree);
// An ISO 9660 image of the tree whose first byte is sector 45000 (every extent is absolute).
std::string make_iso(const DiscTree& tree, const std::string& work);
// The image in 2352-byte sectors (sync, header, 2048 data bytes at 16), after pregap empty
// sectors.
std::string to_raw(const std::string& iso, u32 pregap = 0);
// Empty mode 1 sectors of 2352 bytes.
std::string raw_sectors(u32 count);
// Null when every file of the tree is in folder with the same contents, else what differs.
std::string compare_tree(const std::string& folder, const DiscTree& tree);
// The byte offset in the image of the record named name in the directory at sector, or 0.
size_t iso_record(const std::string& iso, u32 dir_sector, const std::string& name);
u32 iso_root_sector(const std::string& iso);
u32 rd32le(const std::string& s, size_t at);
void wr32both(std::string& s, size_t at, u32 v); // an ISO 9660 both-endian 32-bit field
