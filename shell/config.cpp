// Configuration: defaults, config.ini, and the hash tables sized from MAX_TT.
#include "shell/config.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "eval/tables.h"
#include "search/table_memory.h"

char NAME_EXE[NAME_FIELD_SIZE];
char book_s[NAME_FIELD_SIZE] = "Tbook.bin";
char trace_file[NAME_FIELD_SIZE] = "trace.txt";
int IsCrypted = 1;
// The book scrambler's key. A book can be read only with the key it was scrambled
// with; config.ini's BOOKKEY reads one scrambled with another key. With 137 the
// scramble bytes of the first 119 characters of a line are 0x89..0xFF, so no
// ASCII character of a book line becomes a newline or a zero byte there.
int BookKey = 137;
int IsTraced = 0;
int DELTAMARGIN = 200;
int MAX_TT = 0x7FFFFF;
int PMAX_TT = 0x3FFFFF;
tt_st* T_T = nullptr;
tt_st* Opp_T_T = nullptr;
PawnHashEntry* P_T_T = nullptr;
int Xoutput = OUTPUT_QUIET;
int ComputerSide = BLACK;
int max_time = 180000;

namespace {

// config.ini is read in pieces of at most this many characters plus terminator.
constexpr int INI_LINE_BUFFER = 128;

// The leading decimal number of text (optional sign); 0 when there is none.
// Values beyond the range of an int are held at its ends.
int DecimalPrefix(const char* text) {
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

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

} // namespace

void CopyNameField(char* field, const char* text) {
    std::size_t n = std::strlen(text);
    if (n > NAME_FIELD_SIZE - 1) n = NAME_FIELD_SIZE - 1;
    std::memcpy(field, text, n);
    field[n] = '\0';
}

void ApplyIniLine(const char* line) {
    if (line[0] == '#') return;
    char key[20], value[80];
    // A key with no value after '=' leaves the setting as it was.
    if (std::sscanf(line, "%19[^=]=%79s", key, value) != 2) return;
    if (std::strcmp(key, "BOOK") == 0) {
        CopyNameField(book_s, value);
        return;
    }
    if (std::strcmp(key, "TRACE") == 0) {
        CopyNameField(trace_file, value);
        return;
    }
    for (const NumericKey& k : NumericKeys) {
        if (std::strcmp(key, k.key) == 0) {
            *k.target = std::clamp(DecimalPrefix(value), -k.limit, k.limit);
            return;
        }
    }
}

void ReadIniFile() {
    FILE* f = std::fopen("config.ini", "r");
    if (!f) {
        std::printf("No configuration INI file - Default setting.");
        return;
    }
    std::printf("Reading configuration file ...\n");
    char line[INI_LINE_BUFFER];
    // A physical line longer than the buffer is read as several lines.
    while (std::fgets(line, sizeof line, f)) ApplyIniLine(line);
    std::fclose(f);
}

void trace(const char* msg) {
    FILE* f = std::fopen(trace_file, "a");
    if (!f) return; // an unwritable trace file only loses the record
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::fprintf(f, "%d-%02d-%02d %02d:%02d:%02d : %s", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, msg);
    std::fclose(f);
}

void AllocateHashTables() {
    // Each main table has one spare entry so that the last bucket keeps its two
    // slots. The zero pages stay unmapped until the search touches them.
    const std::size_t tt_entries = static_cast<std::size_t>(MAX_TT) + 2;
    T_T = static_cast<tt_st*>(AllocateTableMemory(tt_entries * sizeof(tt_st)));
    if (!T_T) {
        std::printf("\nUnable to allocate Hash Table. Exiting.\n");
        std::exit(1);
    }
    Opp_T_T = static_cast<tt_st*>(AllocateTableMemory(tt_entries * sizeof(tt_st)));
    if (!Opp_T_T) {
        std::printf("\nUnable to allocate Hash Table. Exiting.\n");
        std::exit(1);
    }
    P_T_T = static_cast<PawnHashEntry*>(AllocateTableMemory(
        (static_cast<std::size_t>(PMAX_TT) + 1) * sizeof(PawnHashEntry)));
    if (!P_T_T) {
        std::printf("\nUnable to allocate Pawn Hash Table. Exiting.\n");
        std::exit(1);
    }
    // Handed back at exit, whichever way the program ends, so that a leak checker
    // has no 320 MiB to scan.
    static const bool release_registered = std::atexit(ReleaseHashTables) == 0;
    (void)release_registered;
}

void ReleaseHashTables() {
    FreeTableMemory(T_T);
    FreeTableMemory(Opp_T_T);
    FreeTableMemory(P_T_T);
    T_T = Opp_T_T = nullptr;
    P_T_T = nullptr;
}
