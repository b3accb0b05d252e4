// The texture cache.
#pragma once

// Once per presented frame: frees retired buffers that are due.
void nl_tex_frame();
// At board stop: frees every buffer and clears every entry.
void nl_tex_free_all();
