// Lines, words and numbers of text.
#include "common/text.h"

#include <climits>

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

// Fraction digits kept: six, a millionth.
constexpr unsigned long long FRACTION_LIMIT = 1000000;

// What a number may hold besides its digits.
enum class Form { Integer, Count, Decimal };

long long HeldWithin(long long v, long long lo, long long hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The size of the largest number held: that of LLONG_MIN, one more than LLONG_MAX.
constexpr unsigned long long SIZE_CAP = static_cast<unsigned long long>(LLONG_MAX) + 1;

// The rule of text.h for one form. The size of the number saturates at SIZE_CAP,
// so that any number of digits is held rather than wrapped.
bool ReadForm(std::string_view text, Form form, long long scale, long long lo, long long hi,
              long long* value) {
    const std::size_t start = text.find_first_not_of(BLANKS);
    // Empty or blank text is no number; leaving here also keeps text[0] below within bounds.
    if (start == std::string_view::npos) return false;
    text = text.substr(start, text.find_last_not_of(BLANKS) - start + 1);
    std::size_t i = 0;
    bool negative = false;
    // Either sign is stepped over, but only '-' sets negative. In the other forms a sign stays in
    // place and fails the digit test.
    if (form == Form::Integer && (text[0] == '+' || text[0] == '-')) negative = text[i++] == '-';
    unsigned long long whole = 0, fraction = 0, fraction_scale = 1;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point, or one in a form without fractions, falls through to the digit test and
        // is refused.
        if (c == '.' && form == Form::Decimal && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = true;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (point) {
            // Later digits are dropped but have still passed the digit test, so "0.1234567x" is
            // refused all the same.
            if (fraction_scale < FRACTION_LIMIT) {
                fraction = fraction * 10 + digit;
                fraction_scale *= 10;
            }
        } else {
            // The test comes before the multiplication, so the sum never passes SIZE_CAP; once
            // there, further digits leave it there.
            whole = whole > (SIZE_CAP - digit) / 10 ? SIZE_CAP : whole * 10 + digit;
        }
    }
    // Refuses a lone sign or a lone point.
    if (!digits) return false;
    const unsigned long long factor = static_cast<unsigned long long>(scale);
    // Dividing the cap avoids an overflowing product. The scale must be at least 1, or this
    // divides by zero.
    unsigned long long size = whole > SIZE_CAP / factor ? SIZE_CAP : whole * factor;
    // Multiplies before dividing to keep the fraction: "1.5" at scale 1000 has fraction 5 and
    // fraction_scale 10, giving 500 on top of 1000. At the largest scale the product stays below
    // 10^15.
    const unsigned long long part = fraction * factor / fraction_scale;
    size = size > SIZE_CAP - part ? SIZE_CAP : size + part;
    long long v = 0;
    // A size of SIZE_CAP does not fit a long long, so it can't be converted and negated; it maps
    // straight to the end of the range.
    if (negative)
        v = size == SIZE_CAP ? LLONG_MIN : -static_cast<long long>(size);
    else
        v = size == SIZE_CAP ? LLONG_MAX : static_cast<long long>(size);
    *value = HeldWithin(v, lo, hi);
    return true;
}

bool ReadIntForm(std::string_view text, Form form, int lo, int hi, int* value) {
    long long v = 0;
    // The result is held within two int bounds, so the narrowing below loses nothing, and a
    // refused number leaves *value alone.
    if (!ReadForm(text, form, 1, lo, hi, &v)) return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

LineRead ReadFileLine(FILE* in, std::string* line, std::size_t limit) {
    // getc returns a byte as an unsigned value, so byte 0xFF is not mistaken for EOF.
    return ReadLineWith([in] { return std::getc(in); }, line, limit);
}

// ---------------------------------------------------------------- words

bool IsBlank(char c) {
    return BLANKS.find(c) != std::string_view::npos;
}

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(BLANKS) == std::string_view::npos;
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(BLANKS);
    if (start == std::string_view::npos) return "";
    return std::string(text.substr(start, text.find_last_not_of(BLANKS) - start + 1));
}

std::string_view SkipBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(BLANKS);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view WordCursor::Next() {
    const std::size_t start = text_.find_first_not_of(BLANKS, at_);
    if (start == std::string_view::npos) {
        // Makes Rest() empty and every further call return empty again. at_ never passes the size,
        // beyond which substr would throw.
        at_ = text_.size();
        return {};
    }
    const std::size_t end = text_.find_first_of(BLANKS, start);
    // Stops on the blank after the word, not past it: in "go e4" at_ becomes 2 and Rest() is "
    // e4".
    at_ = end == std::string_view::npos ? text_.size() : end;
    return text_.substr(start, at_ - start);
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    WordCursor cursor(text);
    // A word has at least one character, so an empty view can only mean the end. Each word is
    // copied, so the result may outlive text.
    for (std::string_view w = cursor.Next(); !w.empty(); w = cursor.Next()) words.emplace_back(w);
    return words;
}

std::string FirstWord(std::string_view text) {
    return std::string(WordCursor(text).Next());
}

// ---------------------------------------------------------------- numbers

bool ReadWholeNumber(std::string_view text, long long lo, long long hi, long long* value) {
    return ReadForm(text, Form::Integer, 1, lo, hi, value);
}

bool ReadWholeNumber(std::string_view text, int lo, int hi, int* value) {
    return ReadIntForm(text, Form::Integer, lo, hi, value);
}

bool ReadCount(std::string_view text, int lo, int hi, int* value) {
    return ReadIntForm(text, Form::Count, lo, hi, value);
}

bool ReadDecimal(std::string_view text, long long scale, long long lo, long long hi,
                 long long* value) {
    return ReadForm(text, Form::Decimal, scale, lo, hi, value);
}
