// The user's configuration file "zelt.cfg" beside the program.
#pragma once

constexpr int CONFIG_MAX_KEYS = 64;
constexpr int CONFIG_KEY_MAX = 31;
constexpr int CONFIG_VALUE_MAX = 1023;

// The key of one configuration line with its value in value_out (CONFIG_VALUE_MAX + 1
// bytes), or null when the line is a comment, has no '=' or its key or value is too long.
// key_out holds CONFIG_KEY_MAX + 1 bytes.
const char* parse_line(const char* line, char* key_out, char* value_out);
// Stores a key in the table: a known key takes the new value; a new key only while the
// table has room.
void keep(const char* key, const char* value);
// Reads "zelt.cfg" into the table (missing or unreadable: nothing is read). Each line whose
// key this program does not know or whose value it does not take is taken as before, and
// warned of: logged once in the program's run, and kept for config_warnings.
void config_load();
// The warnings of the last load, one line each ("zelt.cfg line N, "text": what the key
// takes"), or "".
const char* config_warnings();
// The value, or null when the key is absent or its value empty.
const char* config_get(const char* key);
// Sets the key in memory and rewrites "zelt.cfg" with it (through "zelt.cfg.tmp").
void config_set(const char* key, const char* value);
// Empties the table (tests).
void config_clear();
// The configuration file's path.
const char* config_path();
// name joined to the program's folder unless it is absolute; out holds size bytes. Null
// when the path does not fit (out then holds as much of it as fits).
const char* beside_exe(const char* name, char* out, int size);
