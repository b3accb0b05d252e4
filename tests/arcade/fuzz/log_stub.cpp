// The one host service the zip reader uses, for the libFuzzer builds: the log, kept quiet.
#include "host/host.h"

void host_log(const char*, ...) {}
