// tenby-evalbench [ROUNDS [EPD]]: static evaluations per second over the bench
// positions. Before each evaluation the side to move's moves are assembled afresh,
// as the search does, so the mobility read is real; the assembly's own time is
// measured separately and taken off. Every call probes the pawn hash once; after
// a position's first call the probes hit, as most do in a search.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"
#include "common/frontend.h"
#include "search/tables_memory.h"
#include "shell/config.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "tools/arguments.h"

namespace {

constexpr int MAX_POSITIONS = 256;
constexpr int FEN_SIZE = 128;
constexpr long DEFAULT_ROUNDS = 50000;
constexpr int PASSES = 5;
constexpr long MAX_ROUNDS = 100000000;

char fens[MAX_POSITIONS][FEN_SIZE];
int position_count = 0;

int Usage() {
    std::fprintf(stderr,
                 "usage: tenby-evalbench [ROUNDS [EPD]]  (ROUNDS 1 to %ld, default %ld; "
                 "EPD default tests/data/bench.epd)\n",
                 MAX_ROUNDS, DEFAULT_ROUNDS);
    return 2;
}

FILE* OpenPositions(const char* given) {
    if (given) return std::fopen(given, "r");
    for (const char* path : {"tests/data/bench.epd", "../tests/data/bench.epd"})
        if (FILE* f = std::fopen(path, "r")) return f;
    return nullptr;
}

// Reads one FEN per line; blank lines and '#' comments are skipped, and a line too
// long for its buffer is reported and skipped.
bool ReadPositions(FILE* f) {
    char line[FEN_SIZE];
    int line_number = 0;
    bool skipping = false;
    while (std::fgets(line, sizeof line, f)) {
        const std::size_t len = std::strlen(line);
        const bool complete = len > 0 && line[len - 1] == '\n';
        if (skipping) {
            skipping = !complete;
            continue;
        }
        ++line_number;
        if (!complete && !std::feof(f)) {
            std::fprintf(stderr, "line %d is too long, skipped\n", line_number);
            skipping = true;
            continue;
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (line[0] == '\0' || line[0] == '#') continue;
        if (position_count == MAX_POSITIONS) {
            std::fprintf(stderr, "more than %d positions, the rest skipped\n", MAX_POSITIONS);
            break;
        }
        std::memcpy(fens[position_count++], line, sizeof line);
    }
    return position_count > 0;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3) return Usage();
    long long rounds = DEFAULT_ROUNDS;
    if (argc > 1 && !ReadArgument(argv[1], 1, MAX_ROUNDS, &rounds)) return Usage();
    FILE* f = OpenPositions(argc > 2 ? argv[2] : nullptr);
    if (!f) {
        std::fprintf(stderr, "cannot open the positions file\n");
        return 1;
    }
    const bool have_positions = ReadPositions(f);
    std::fclose(f);
    if (!have_positions) {
        std::fprintf(stderr, "no positions\n");
        return 1;
    }

    InitEngineTables();
    AllocateTables();
    Xoutput = OUTPUT_QUIET;

    // Each pass times every position twice, with and without the evaluation; the
    // fastest pass of each kind counts, which keeps other load on the machine out.
    using clock = std::chrono::steady_clock;
    clock::duration best_with_eval = clock::duration::max();
    clock::duration best_assembly = clock::duration::max();
    long long checksum = 0, moves = 0;
    MOVE list[MOVE_LIST_SIZE];
    for (int pass = 0; pass < PASSES; ++pass) {
        clock::duration with_eval{}, assembly_only{};
        checksum = moves = 0;
        for (int i = 0; i < position_count; ++i) {
            const int to_move = LoadFENPosition(fens[i]);
            int out = 0;

            auto start = clock::now();
            for (long r = 0; r < rounds; ++r) {
                GenerateMoves(to_move, list, 0);
                checksum += StaticEval(&out);
            }
            with_eval += clock::now() - start;

            start = clock::now();
            for (long r = 0; r < rounds; ++r) moves += GenerateMoves(to_move, list, 0);
            assembly_only += clock::now() - start;
        }
        best_with_eval = std::min(best_with_eval, with_eval);
        best_assembly = std::min(best_assembly, assembly_only);
    }

    const double calls = static_cast<double>(rounds) * position_count;
    const double total = Seconds(best_with_eval);
    const double eval_only = total - Seconds(best_assembly);
    std::printf("Positions: %d, rounds: %lld, evaluations per pass: %.0f, best of %d passes\n",
                position_count, rounds, calls, PASSES);
    std::printf("Assembly and evaluation: %.3f s, %.0f per second\n", total, calls / total);
    if (eval_only > 0)
        std::printf("Evaluation alone: %.3f s, %.0f evaluations per second\n", eval_only,
                    calls / eval_only);
    std::printf("Score checksum: %lld (moves %lld)\n", checksum / rounds, moves / rounds);
    return 0;
}
