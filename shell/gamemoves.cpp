// Legality of game moves, the game-move sequence, take-back and result lines.
#include "shell/gamemoves.h"

#include <cstdio>
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"
#include "position/position.h"
#include "search/root.h"
#include "search/tables_memory.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

// The record holds the text of the first 40 half-moves, five characters each.
constexpr int RECORD_ENTRY_LENGTH = 5;
// The engine resigns when its search ends below this score.
constexpr int RESIGN_SCORE = -950;

} // namespace

int LegalMoveList(int s, MOVE* list, int* legal) {
    const int count = GenerateMoves(s, list, -1);
    int unused = -1;
    *legal = ExcludeIllegalMoves(s, list, count, &unused);
    return count;
}

// Tests the king of the side that is not to move, so the answer depends on side being set
// correctly first.
bool KingCanBeTaken() {
    return KingInCheck(NextSide(side));
}

bool IsLegalGameMove(MOVE move) {
    if (KingCanBeTaken()) return false;
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    const int count = LegalMoveList(side, list, &legal);
    // A move whose kind byte is 0 is refused whatever the list holds.
    return move.prom != 0 && MoveIsValid(move, list, count);
}

std::string PlayGameMove(MOVE move) {
    MakeRoomForGameMove();
    UpdateSpecialConditions(&move);
    PushStatus();
    MakeMove(&move);
    AddMoveToLine(move.from, move.to);
    // The draw test runs while side is still the mover, because it passes NextSide(side) to the
    // fifty-move rule. MateLine needs the turn already passed, as it looks for replies by side.
    // Swapping these steps would test the wrong colours.
    std::string news = SpecialDrawLine();
    side = NextSide(side);
    news += MateLine();
    return news;
}

std::string ResultOfMove(MOVE move) {
    // UpdateGameCounters runs before PushStatus, so PopStatus cannot bring back the earlier values
    // of these two; they are kept here and restored at the end.
    const int fifty = FiftyMoves, lone_king = LoneKingReachedEdge;
    UpdateGameCounters(&move);
    PushStatus();
    MakeMove(&move);
    const int mover = side;
    std::string news = SpecialDrawLine();
    side = NextSide(side);
    news += MateLine();
    side = mover;
    RetractLastMove();
    PopStatus();
    FiftyMoves = fifty;
    LoneKingReachedEdge = lone_king;
    return news;
}

void TakeBackGameMove() {
    RetractLastMove();
    PopStatus();
    if (HalfMovesPlayed > 0) {
        // Moves past the recorded ones left no text, so only the count falls for them. With three
        // moves played the record has 15 characters and is cut to 10.
        if (HalfMovesPlayed <= RECORDED_HALF_MOVES) {
            const std::size_t len = std::strlen(CurrentLine);
            if (len >= RECORD_ENTRY_LENGTH) CurrentLine[len - RECORD_ENTRY_LENGTH] = '\0';
        }
        --HalfMovesPlayed;
    }
    ReopenBookAfterTakeBack();
}

std::string SpecialDrawLine() {
    // The evaluation reads and writes the pawn table: not while it is being zeroed.
    WaitForTables();
    int pieces = 0;
    StaticEval(&pieces);
    if (pieces == 0) return AfterMoveLine(GameEnding::DeadDraw);
    // Two earlier occurrences and the present one make the third repetition.
    if (HashRepetitions() >= 2) return AfterMoveLine(GameEnding::Repetition);
    if (FiftyMoveRuleDraws(NextSide(side), FiftyMoves))
        return AfterMoveLine(GameEnding::FiftyMoveRule);
    return "";
}

std::string MateLine() {
    if (KingCanBeTaken()) return ""; // no game to announce a result of
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    LegalMoveList(side, list, &legal);
    if (legal > 0) return "";
    // With no legal move left, being in check separates mate from stalemate.
    return AfterMoveLine(KingInCheck(side) ? Checkmated(side) : GameEnding::Stalemate);
}

std::string AfterMoveLine(GameEnding ending) {
    return std::string(ResultText(ending, ResultWording::AfterMove)) + "\n";
}

std::optional<GameEnding> SearchEnding(SearchEnd end, int side_to_move) {
    switch (end) {
    case SearchEnd::Move: break;
    case SearchEnd::Mated: return Checkmated(side_to_move);
    case SearchEnd::Stalemate: return GameEnding::Stalemate;
    case SearchEnd::DeadDraw: return GameEnding::DeadDraw;
    case SearchEnd::Resign: return Resigns(side_to_move);
    }
    return std::nullopt;
}

SearchResult GameSearch(int stm, const SearchLimits& limits) {
    SearchResult result;
    // The evaluation reads and writes the pawn table: not while it is being zeroed.
    WaitForTables();
    int pieces = 0;
    StaticEval(&pieces);
    MOVE list[MOVE_LIST_SIZE];
    int legal = 0;
    LegalMoveList(stm, list, &legal);
    // Without a legal move the position goes on to GetBestMove even when the material is dead, so
    // that mate or stalemate is reported rather than a draw claim.
    if (pieces == 0 && legal > 0) {
        result.end = SearchEnd::DeadDraw;
        return result;
    }
    result = GetBestMove(stm, limits);
    // The bound is strict: a score of -950 still plays its move, -951 resigns. A result of depth 0
    // never resigns, whatever its score.
    if (result.end == SearchEnd::Move && result.depth > 0 && result.score < RESIGN_SCORE) {
        // Starting from a fresh result keeps the search's move and score out of the resignation.
        result = SearchResult{};
        result.end = SearchEnd::Resign;
    }
    return result;
}
