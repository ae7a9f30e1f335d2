// Lines, words and numbers of text.
#include "common/text.h"

#include <cctype>
#include <climits>

namespace {

constexpr const char* BLANKS = " \t\r";

} // namespace

LineRead ReadFileLine(FILE* in, std::string* line, std::size_t limit) {
    return ReadLineWith([in] { return std::getc(in); }, line, limit);
}

bool IsBlankText(const std::string& text) {
    return text.find_first_not_of(BLANKS) == std::string::npos;
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t start = text.find_first_not_of(BLANKS);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(BLANKS) - start + 1);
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
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (*p) return false;
    *value = n < lo ? lo : n > hi ? hi : n;
    return true;
}
