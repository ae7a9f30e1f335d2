// tenby-book: turns a plain opening book into the scrambled form the engine reads
// by default, and back.
//
//   tenby-book scramble IN OUT [KEY]
//   tenby-book unscramble IN OUT [KEY]
//
// KEY defaults to the engine's built-in book key. A line that cannot make the trip
// intact is refused and named, and then nothing is written: a character that
// would come out as a newline or a zero byte would split or cut the line, and a
// line longer than the engine reads at once would be unscrambled in pieces.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "textio/book.h"

namespace {

int Usage() {
    std::cerr << "usage: tenby-book scramble|unscramble IN OUT [KEY]\n";
    return 2;
}

// Why the line cannot be turned safely, or null when it can.
const char* Unsafe(const std::string& line, int key) {
    if (line.size() > BOOK_LINE_SIZE - 2) return "too long to be read back whole";
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\0') return "contains a zero byte";
        const char out = ScrambledChar(line[i], static_cast<int>(i), key);
        if (out == '\n' || out == '\0') return "a character would become a newline or a zero byte";
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) return Usage();
    const std::string mode = argv[1];
    if (mode != "scramble" && mode != "unscramble") return Usage();
    int key = BookKey;
    if (argc == 5) {
        long long k = 0;
        if (!ReadWholeNumber(argv[4], LLONG_MIN, LLONG_MAX, &k)) return Usage();
        key = static_cast<int>(k & 0xFF);
    }

    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "tenby-book: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<std::string> lines;
    std::string line;
    bool last_has_newline = true;
    while (std::getline(in, line)) {
        last_has_newline = !in.eof();
        lines.push_back(line);
    }

    int refused = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (const char* why = Unsafe(lines[n], key)) {
            std::cerr << argv[2] << ":" << n + 1 << ": line refused, " << why << ": ";
            // Name the line readably whichever way it is being turned.
            if (mode == "scramble") {
                std::cerr << lines[n] << "\n";
            } else {
                char* plain = xorify(lines[n].c_str(), key);
                std::cerr << (plain ? plain : "") << "\n";
                std::free(plain);
            }
            ++refused;
        }
    }
    if (refused) {
        std::cerr << "tenby-book: " << refused << " line(s) refused, " << argv[3]
                  << " not written\n";
        return 1;
    }

    std::ostringstream out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        char* turned = xorify(lines[n].c_str(), key);
        if (!turned) {
            std::cerr << "tenby-book: out of memory\n";
            return 1;
        }
        out << turned;
        std::free(turned);
        if (n + 1 < lines.size() || last_has_newline) out << '\n';
    }
    std::ofstream dest(argv[3], std::ios::binary | std::ios::trunc);
    dest << out.str();
    if (!dest.flush()) {
        std::cerr << "tenby-book: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
