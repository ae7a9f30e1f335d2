// Configuration: defaults, config.ini and the trace log.
#include "shell/config.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/text.h"
#include "shell/datafiles.h"
#include "position/state.h"
#include "common/frontend.h"
#include "search/level.h"
#include "shell/searchsettings.h"
#include "textio/polyglot.h"
#include "textio/state.h"

// Holds the front ends' settings as globals whose initial values serve as defaults, and overwrites
// them from config.ini. ReadIniFile hands the file's lines to ApplyIniLine, which tries the text
// settings, then STYLE and ELO, then the numeric ones, and writes through pointers into variables
// that partly belong to other modules. A refusal travels back as text and is printed, so one bad
// line does not stop the rest. The remaining functions append to the trace log and choose and load
// the polyglot book.
std::string NAME_EXE;
std::string book_s = TEXT_BOOK_NAME;
std::string trace_file = "trace.txt";
std::string table_path;
int IsTraced = 0;
int ComputerSide = BLACK;

namespace {

// Ties a key to an int that may live in another module, so a further numeric setting needs only a
// row in the table below.
struct NumericKey {
    const char* key;
    int* target;
    int limit; // values are held within -limit..limit
};

// Piece values and the delta margin are added up over whole positions and search
// windows; held to this size, no such sum can leave the range of an int.
constexpr int VALUE_LIMIT = 100000;

const NumericKey NumericKeys[] = {
    {"PAWN", &PAWN_V, VALUE_LIMIT},     {"KNIGHT", &KNIGHT_V, VALUE_LIMIT},
    {"BISHOP", &BISHOP_V, VALUE_LIMIT}, {"ROOK", &ROOK_V, VALUE_LIMIT},
    {"QUEEN", &QUEEN_V, VALUE_LIMIT},   {"ISCRYPTED", &IsCrypted, INT_MAX},
    {"ISTRACED", &IsTraced, INT_MAX},   {"DELTAMARGIN", &DELTAMARGIN, VALUE_LIMIT},
    {"BOOKKEY", &BookKey, INT_MAX}};

struct NameKey {
    const char* key;
    std::string* target;
};

const NameKey NameKeys[] = {{"BOOK", &book_s}, {"TRACE", &trace_file}, {"TBPATH", &table_path}};

} // namespace

// The key is everything before the first '=', compared exactly: "PAWN =100" has the key "PAWN "
// with a blank and is passed over as unknown. A later '=' belongs to the value, so file names may
// contain one.
std::string ApplyIniLine(const std::string& line) {
    if (line.empty() || line[0] == '#') return "";
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return "";
    const std::string key = line.substr(0, equals);
    // The value runs to the end of the line: a file name may hold blanks.
    const std::string value = TrimBlanks(line.substr(equals + 1));
    // A key with no value after '=' leaves the setting as it was.
    if (value.empty()) return "";
    for (const NameKey& k : NameKeys) {
        if (key != k.key) continue;
        if (value.size() > MAX_FILE_NAME) return key + ": the file name is too long";
        *k.target = value;
        return "";
    }
    if (key == "STYLE") {
        if (!SetSearchStyle(value))
            return key + "=" + value + ": no such style (" + SearchStyleNames(" ").substr(1) + ")";
        return "";
    }
    if (key == "ELO") {
        int elo = 0;
        if (!ReadWholeNumber(value, INT_MIN, INT_MAX, &elo) ||
            (elo != 0 && (elo < LEVEL_ELO_MIN || elo > LEVEL_ELO_MAX)))
            return key + "=" + value + ": not 0 (full strength) nor a rating from " +
                   std::to_string(LEVEL_ELO_MIN) + " to " + std::to_string(LEVEL_ELO_MAX);
        // ELO=0 only switches the limit off; the rating is set just for a non-zero value.
        SetLimitStrength(elo != 0);
        if (elo != 0) SetLevelElo(elo);
        return "";
    }
    for (const NumericKey& k : NumericKeys) {
        if (key != k.key) continue;
        if (!ReadWholeNumber(value, -k.limit, k.limit, k.target))
            return key + "=" + value + ": not a number";
        return "";
    }
    return "";
}

void ReadIniFile() {
    const std::string path = FindDataFile("config.ini");
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!f) {
        std::printf("No configuration INI file - Default setting.");
        return;
    }
    std::printf("Reading configuration file ...\n");
    std::string line;
    LineRead read;
    // Comments and blank lines are counted too, so the number reported is the line's place in the
    // file. An overlong line is not passed to ApplyIniLine, which keeps a cut-off value from being
    // applied.
    for (int number = 1; (read = ReadFileLine(f, &line, MAX_INI_LINE)) != LineRead::End; ++number) {
        std::string refused =
            read == LineRead::TooLong ? "the line is too long" : ApplyIniLine(line);
        // A comment may run on as long as it likes.
        if (read == LineRead::TooLong && line[0] == '#') refused.clear();
        if (!refused.empty())
            std::printf("config.ini line %d: %s; the setting keeps its value.\n", number,
                        refused.c_str());
    }
    std::fclose(f);
}

// Opens and closes the file on each call, so a record is handed to the system before the function
// returns. No line end is added: msg must bring its own.
void trace(const char* msg) {
    FILE* f = std::fopen(trace_file.c_str(), "a");
    if (!f) return; // an unwritable trace file only loses the record
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::fprintf(f, "%d-%02d-%02d %02d:%02d:%02d : %s", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, msg);
    std::fclose(f);
}

// Looks only at what follows the last slash, so "books/Tbook.bin" still counts as the text book
// and "books/my.bin" as a polyglot one. A bare ".bin" is no book name, and the ending must be in
// lower case.
bool IsPolyglotBookName(const std::string& name) {
    const std::string suffix = ".bin";
    const std::size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file != TEXT_BOOK_NAME && file.size() > suffix.size() &&
           file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// When the search finds nothing, the name is tried as given, so the caller gets the loader's own
// reason for a failure.
std::string OpenPolyglotBook(const std::string& name) {
    const std::string path = FindDataFile(name);
    return LoadPolyglotBook(path.empty() ? name : path);
}

std::string SetBookFileOption(const std::string& value, bool* refused) {
    *refused = false;
    // "<empty>" is how UCI front ends send an empty string option.
    if (value.empty() || value == "<empty>") {
        ClosePolyglotBook();
        return "";
    }
    const std::string why = OpenPolyglotBook(value);
    *refused = !why.empty();
    if (*refused) return "BookFile " + value + ": " + why + "; no polyglot book";
    return "BookFile " + PolyglotBookName() + ": " + std::to_string(PolyglotBookEntries()) +
           " entries";
}
