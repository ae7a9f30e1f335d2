// Whole input lines, words and numbers for the front ends.
#include "shell/lineinput.h"

#include <cctype>
#include <climits>

#include "shell/config.h"

LineRead ReadInputLine(FILE* in, std::string* line, std::size_t limit) {
    line->clear();
    bool any = false, cut = false;
    int c;
    while ((c = std::getc(in)) != EOF) {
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

LineRead ReadProtocolLine(std::string* line) {
    std::fflush(stdout);
    const LineRead got = ReadInputLine(stdin, line);
    if (got != LineRead::End && IsTraced) trace((*line + "\n").c_str());
    return got;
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
