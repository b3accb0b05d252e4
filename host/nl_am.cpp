// The arcade board services: nothing is served yet.
#include "host/nl_am.h"

void nla_frame_input() {}
