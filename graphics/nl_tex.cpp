// The texture cache: it holds nothing yet.
#include "graphics/nl_tex.h"

NlTexEntry nl_tex[NL_TEX_ENTRIES];

void nl_tex_frame() {}
void nl_tex_free_all() {}
