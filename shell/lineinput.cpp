// Whole input lines, words and numbers for the front ends.
#include "shell/lineinput.h"

#include <cctype>
#include <cerrno>
#include <climits>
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

template <typename NextByte>
LineRead ReadLineWith(NextByte next, std::string* line, std::size_t limit) {
    line->clear();
    bool any = false, cut = false;
    int c;
    while ((c = next()) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line->size() < limit)
            line->push_back(static_cast<char>(c));
        else
            cut = true;
    }
    if (!any) return LineRead::End;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return cut ? LineRead::TooLong : LineRead::Line;
}

} // namespace

LineRead ReadInputLine(FILE* in, std::string* line, std::size_t limit) {
    if (fileno(in) == STDIN_FILENO) return ReadStandardInputLine(line, limit);
    return ReadLineWith([in] { return std::getc(in); }, line, limit);
}

LineRead ReadStandardInputLine(std::string* line, std::size_t limit) {
    return ReadLineWith(NextStandardByte, line, limit);
}

void ForgetStandardInput() {
    standard_input.at = standard_input.end = 0;
    standard_input.ended = false;
}

std::string FirstWord(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    std::size_t end = text.find_first_of(" \t", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ReadNumber(const char** p, int* value) {
    const char* s = *p;
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
        if (v <= INT_MAX) v = v * 10 + (*s - '0'); // stops growing once out of range
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    *value = static_cast<int>(v);
    *p = s;
    return true;
}

bool ReadWholeNumber(const std::string& text, int lo, int hi, int* value) {
    const char* p = text.c_str();
    int n = 0;
    if (!ReadNumber(&p, &n)) return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) return false;
    *value = n < lo ? lo : n > hi ? hi : n;
    return true;
}
