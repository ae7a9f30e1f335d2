// Whole input lines for the front ends, standard input read with read(2).
#include "shell/lineinput.h"

#include <cerrno>
#include <unistd.h>

namespace {

// The bytes read from descriptor 0 and not yet handed out as lines.
struct StandardInput {
    char bytes[1 << 16];
    std::size_t at = 0;  // the next byte to hand out
    std::size_t end = 0; // one past the last byte read
    bool ended = false;  // read(2) has met the end of input or an error
};
StandardInput standard_input;

// The next byte of standard input, or EOF.
int NextStandardByte() {
    StandardInput& in = standard_input;
    if (in.at == in.end) {
        if (in.ended) return EOF;
        ssize_t got = 0;
        do {
            got = ::read(STDIN_FILENO, in.bytes, sizeof in.bytes);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            in.ended = true;
            return EOF;
        }
        in.at = 0;
        in.end = static_cast<std::size_t>(got);
    }
    return static_cast<unsigned char>(in.bytes[in.at++]);
}

} // namespace

LineRead ReadInputLine(FILE* in, std::string* line, std::size_t limit) {
    if (fileno(in) == STDIN_FILENO) return ReadStandardInputLine(line, limit);
    return ReadFileLine(in, line, limit);
}

LineRead ReadStandardInputLine(std::string* line, std::size_t limit) {
    return ReadLineWith(NextStandardByte, line, limit);
}

void ForgetStandardInput() {
    standard_input.at = standard_input.end = 0;
    standard_input.ended = false;
}
