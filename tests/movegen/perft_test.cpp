#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "movegen/movegen.h"
#include "movegen/perft.h"
#include "position/position.h"
#include "tests/support/engine.h"

namespace {

// Depths whose counts stay below this run in every build, sanitizers included.
constexpr unsigned long long CI_LEAF_LIMIT = 700000;

// Letters of the other colour: upper case for lower case and back.
std::string SwapCase(const std::string& text) {
    std::string out;
    for (char c : text)
        out += std::isupper(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The same position with ranks mirrored, colours swapped and the other side to
// move; the castling rights change colour and the en-passant square its rank.
std::string FlipFen(const std::string& fen) {
    std::istringstream in(fen);
    std::string placement, to_move, castling = "-", ep = "-";
    in >> placement >> to_move >> castling >> ep;
    std::vector<std::string> ranks;
    std::stringstream ps(placement);
    for (std::string r; std::getline(ps, r, '/');) ranks.push_back(r);
    std::reverse(ranks.begin(), ranks.end());
    std::string out;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        out += SwapCase(ranks[i]);
        if (i + 1 < ranks.size()) out += '/';
    }
    if (ep.size() == 2) ep[1] = static_cast<char>('1' + '8' - ep[1]);
    return out + (to_move == "w" ? " b " : " w ") + SwapCase(castling) + " " + ep + " 0 1";
}

// The perft tests stand on their file: one that cannot be read or holds nothing
// to check fails them rather than letting them pass on no positions.
TEST(PerftFile, AnUnreadableOrEmptyFileFailsLoudly) {
    const std::string dir = MakeTempDir();
    EXPECT_THROW(LoadPerftCases(dir + "/missing.epd"), std::runtime_error);
    WriteFile(dir + "/empty.epd", "\n\n");
    EXPECT_THROW(LoadPerftCases(dir + "/empty.epd"), std::runtime_error);
    WriteFile(dir + "/nocounts.epd", "8/8/8/8/8/8/8/K6k w - - 0 1\n");
    EXPECT_THROW(LoadPerftCases(dir + "/nocounts.epd"), std::runtime_error);
    RunCommand("rm -rf " + dir, nullptr, nullptr);
}

TEST(PerftFile, HoldsThePublicPositions) {
    const std::vector<PerftCase> cases = LoadPerftCases();
    EXPECT_EQ(cases.size(), 25u);
    EXPECT_EQ(cases[0].counts[0], 20u); // the start position
}

TEST(Perft, PublicPositionsAtShallowDepths) {
    for (const PerftCase& c : LoadPerftCases()) {
        for (std::size_t d = 1; d <= c.counts.size(); ++d) {
            if (c.counts[d - 1] > CI_LEAF_LIMIT) break;
            SetupFen(c.fen);
            EXPECT_EQ(Perft(static_cast<int>(d)), c.counts[d - 1]) << c.fen << " depth " << d;
            EXPECT_EQ(PositionInconsistency(), "");
        }
    }
}

TEST(Perft, ColourFlippedTwinsCountTheSame) {
    for (const PerftCase& c : LoadPerftCases()) {
        const std::string flipped = FlipFen(c.fen);
        for (std::size_t d = 1; d <= c.counts.size(); ++d) {
            if (c.counts[d - 1] > CI_LEAF_LIMIT / 2) break;
            SetupFen(flipped);
            EXPECT_EQ(Perft(static_cast<int>(d)), c.counts[d - 1]) << flipped << " depth " << d;
        }
    }
}

// A move as prom, from and to in one number; lists compare as sorted vectors.
using MoveKeys = std::vector<uint32_t>;

uint32_t KeyOf(MOVE m) {
    return MoveWord(m) & 0x00FFFFFFu;
}

MoveKeys Sorted(MoveKeys keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The legal subset of a pseudo-legal list of the side to move.
MoveKeys LegalKeys(MOVE* list, int n) {
    MoveKeys keys;
    const int mover = side;
    for (int i = 0; i < n; ++i) {
        PushStatus();
        MakeMove(&list[i]);
        if (!KingInCheck(mover)) keys.push_back(KeyOf(list[i]));
        RetractLastMove();
        PopStatus();
    }
    return Sorted(keys);
}

// At every node two plies deep: evasions give the legal moves of the full list,
// and the capture list gives exactly its legal captures and promotions.
void CompareListsBelow(int depth, int& nodes_in_check) {
    const int mover = side;
    MOVE all[MOVE_LIST_SIZE], caps[MOVE_LIST_SIZE], evasions[MOVE_LIST_SIZE],
        checks[CHECK_LIST_SIZE];
    const int n_all = GenerateMoves(mover, all, -1);
    const MoveKeys legal = LegalKeys(all, n_all);

    const int n_caps = GenerateCaptures(mover, caps);
    MoveKeys legal_tactical;
    for (uint32_t k : legal) {
        const MOVE m = MoveFromWord(k);
        const int prom = m.prom, from = m.from, to = m.to;
        const bool capture =
            board[to]->type != EMPTY || ((prom == WPAWN || prom == BPAWN) && (to - from) % 10 != 0);
        const bool promotion = prom != 1 && prom != WPAWN && prom != BPAWN;
        if (capture || promotion) legal_tactical.push_back(k);
    }
    EXPECT_EQ(LegalKeys(caps, n_caps), legal_tactical);
    MoveKeys all_caps;
    for (int i = 0; i < n_caps; ++i) all_caps.push_back(KeyOf(caps[i]));
    all_caps = Sorted(all_caps);
    EXPECT_EQ(std::adjacent_find(all_caps.begin(), all_caps.end()), all_caps.end()) << "duplicates";

    int checkers = 0;
    const int n_checks = KingInCheckInfo(mover, checks, &checkers);
    if (n_checks) {
        ++nodes_in_check;
        const int n_ev = GenerateEvasions(mover, evasions, checks, n_checks, checkers);
        EXPECT_EQ(LegalKeys(evasions, n_ev), legal);
    }
    if (depth == 0) return;
    for (int i = 0; i < n_all; ++i) {
        PushStatus();
        MakeMove(&all[i]);
        if (!KingInCheck(mover)) {
            side = NextSide(side);
            CompareListsBelow(depth - 1, nodes_in_check);
            side = NextSide(side);
        }
        RetractLastMove();
        PopStatus();
    }
}

TEST(MoveLists, EvasionsAndCapturesAgreeWithTheFullList) {
    int nodes_in_check = 0;
    for (const PerftCase& c : LoadPerftCases()) {
        SCOPED_TRACE(c.fen);
        SetupFen(c.fen);
        CompareListsBelow(3, nodes_in_check);
    }
    EXPECT_GT(nodes_in_check, 10000); // the file has plenty of checks to try
}

} // namespace
