// Console play against a person at the terminal.
#include "shell/frontends.h"

void Play() {}
