/*
 * Hands the command line to RunEngine and returns its result as the process's exit code.
 */
#include "shell/startup.h"

int main(int argc, char** argv) {
    return RunEngine(argc, argv);
}
