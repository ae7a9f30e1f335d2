// The UCI protocol.
#include "shell/frontends.h"

void uci() {}
