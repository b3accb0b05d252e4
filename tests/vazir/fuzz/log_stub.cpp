// The one host service the zip reader uses, for the libFuzzer builds: the log, kept quiet.
#include "platform/log.h"

void host_log(const char*, ...) {}
