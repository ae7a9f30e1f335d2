// Writing a weight table as a C++ source, and reading it back.
#include "eval/weights_file.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/squares.h"

namespace {

// An entry's place within its group as the source indexes it.
std::string IndexText(const WeightGroup& g, int i) {
    // Entries are numbered row by row. In a 2 x 4 group, entry 5 becomes [5 / 4][5 % 4], that is
    // [1][1]. Writer and reader both build their text here, so they agree on the form.
    if (g.rows * g.cols == 1) return "";
    if (g.rows == 1) return "[" + std::to_string(i) + "]";
    return "[" + std::to_string(i / g.cols) + "][" + std::to_string(i % g.cols) + "]";
}

// Square tables keep only the playing squares.
bool Written(const WeightGroup& g, int i) {
    // A group counts as a square table when its column count equals BOARD_CELLS.
    return g.cols != BOARD_CELLS || IsPlayingSquare(i);
}

// The salt of a table: its entries mixed, so that two tables never share pawn
// scores in the pawn table.
uint64_t SaltOf(const EvalWeights& w) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (int i = 0; i < WEIGHT_ENTRIES; ++i) {
        // The cast to 32 bits keeps a negative value from spreading its sign over the upper half
        // of h. Multiplying after each xor makes the order matter, so swapping two different
        // values changes the result.
        h = (h ^ static_cast<uint32_t>(EntriesOf(w)[i].mg)) * 0x100000001B3ULL;
        h = (h ^ static_cast<uint32_t>(EntriesOf(w)[i].eg)) * 0x100000001B3ULL;
    }
    // The set low bit keeps the salt from being 0, the value a table has by default.
    return h | 1;
}

// Comment lines fit the source's 100 columns: a long line breaks between words.
constexpr size_t COMMENT_WIDTH = 100 - 3;

// Each line of the text is wrapped on its own; runs of blanks shrink to one space, an empty line
// becomes a bare "//", and empty text writes nothing.
void WriteComment(std::ostream& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kept;
        for (std::string word; words >> word;) {
            // The 1 is the space before the word. Testing kept first lets a word longer than the
            // width stand on its own line without an empty comment line before it.
            if (!kept.empty() && kept.size() + 1 + word.size() > COMMENT_WIDTH) {
                out << "// " << kept << "\n";
                kept.clear();
            }
            kept += (kept.empty() ? "" : " ") + word;
        }
        out << "//" << (kept.empty() ? "" : " ") << kept << "\n";
    }
}

} // namespace

bool WriteWeightsFile(const std::string& path, const EvalWeights& w, const std::string& about,
                      std::string* error) {
    std::ostringstream out;
    out << "// The tuned weights of the evaluation, written by tenby-tune.\n";
    WriteComment(out, about);
    out << "#include \"eval/weights.h\"\n\nnamespace {\n\nconstexpr EvalWeights Tuned() {\n"
        << "    EvalWeights w{};\n";
    for (const WeightGroup& g : WeightGroups()) {
        for (int i = 0; i < g.rows * g.cols; ++i) {
            const Score s = EntriesOf(w)[g.first + i];
            // Zero entries can be left out because both the written function and the reader start
            // from a table of zeros.
            if (!Written(g, i) || s == Score{}) continue;
            out << "    w." << g.name << IndexText(g, i) << " = {" << s.mg << ", " << s.eg
                << "};\n";
        }
    }
    char salt[32];
    // The salt is computed afresh from the entries, not copied from w.form, so a changed table
    // gets a new one.
    std::snprintf(salt, sizeof salt, "0x%016" PRIX64 "ULL", SaltOf(w));
    out << "    w.form.tapered = " << (w.form.tapered ? "true" : "false") << ";\n"
        << "    w.form.lazy_margin = " << w.form.lazy_margin << ";\n"
        << "    w.form.pawn_key_salt = " << salt << ";\n"
        << "    return w;\n}\n\n} // namespace\n\n"
        << "constexpr EvalWeights TUNED_WEIGHTS = Tuned();\n";
    std::ofstream file(path);
    file << out.str();
    // A failed open leaves the stream in a failed state, so it shows up here too. Flushing first
    // brings out write errors that buffering would otherwise hide until after the return.
    if (!file.flush()) {
        *error = "cannot write the file";
        return false;
    }
    return true;
}

bool ReadWeightsFile(const std::string& path, EvalWeights* w, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the file";
        return false;
    }
    // Everything is collected in a local table and copied to *w only at the end, which keeps the
    // caller's table intact on failure.
    EvalWeights read{};
    read.form.tapered = true;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("w.");
        // Only lines with nothing but spaces before "w." are parsed. Comments, the include and the
        // function's frame are passed over without an error.
        if (at == std::string::npos || line.compare(0, at, std::string(at, ' ')) != 0) continue;
        const std::string text = line.substr(at + 2);
        bool known = false;
        if (text.rfind("form.", 0) == 0) {
            known = true;
            char value[32] = {};
            // A value other than true or false falls through to the two scans below, which cannot
            // match it, so the line is refused.
            if (std::sscanf(text.c_str(), "form.tapered = %31[a-z];", value) == 1 &&
                (std::string(value) == "true" || std::string(value) == "false"))
                read.form.tapered = std::string(value) == "true";
            else if (std::sscanf(text.c_str(), "form.lazy_margin = %d;", &read.form.lazy_margin) !=
                         1 &&
                     std::sscanf(text.c_str(), "form.pawn_key_salt = %" SCNx64 "ULL;",
                                 &read.form.pawn_key_salt) != 1)
                known = false;
        }
        for (const WeightGroup& g : WeightGroups()) {
            if (known) break;
            const std::string name = g.name;
            // This is only a quick prefix test. The text "passed_pawn_guarded[3]" also passes it
            // for passed_pawn, but then matches none of that group's heads, and the search goes on
            // to the right group.
            if (text.compare(0, name.size(), name) != 0) continue;
            for (int i = 0; i < g.rows * g.cols && !known; ++i) {
                const std::string head = name + IndexText(g, i) + " = {";
                if (text.compare(0, head.size(), head) != 0) continue;
                Score s{};
                char close = 0;
                // The third conversion proves that the pair ends where it should: in "{5, 3.5}" it
                // reads a dot instead of the brace, and the entry is refused.
                if (std::sscanf(text.c_str() + head.size(), "%d, %d%c", &s.mg, &s.eg, &close) ==
                        3 &&
                    close == '}') {
                    EntriesOf(read)[g.first + i] = s;
                    known = true;
                }
            }
        }
        // One unknown name or an index out of range fails the whole read, so an entry cannot
        // silently stay 0.
        if (!known) {
            *error = "not understood: " + line;
            return false;
        }
    }
    *w = read;
    return true;
}
