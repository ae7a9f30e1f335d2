// The XBoard protocol.
#include "shell/frontends.h"

void xboard() {}
