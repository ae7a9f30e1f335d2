// Pure coordinate notation (e2e4, e7e8q), the record of the first 40 half-moves
// of the game, and the ASCII board.
#include "textio/notation.h"

#include <cstdio>
#include <cstring>

#include "common/pieces.h"

char CurrentLine[2048];
int HalfMovesPlayed = 0;

namespace {

char LineMov[6] = "xxxx ";
char mov[8] = "\t  ";
char icon[3];

} // namespace

int ParsePlayerMove(const char* text, MOVE* move, int flag) {
    std::size_t len = std::strlen(text);
    if (len <= 3) return 0;
    const int from = SquareFromText(text);
    const int to = SquareFromText(text + 2);
    if (from == SQ_NONE || to == SQ_NONE) return 0;
    // The book marks with '?' moves the engine must not choose itself.
    if (flag && len > 4 && text[4] == '?') return 0;

    int prom = 1;
    int mover = board[from]->type;
    char letter = len > 4 ? text[4] : '\0';
    if (mover == WPAWN) {
        // A pawn move to the last rank without a valid letter gets no kind (0): it
        // matches no generated move, so every caller's legality check rejects it.
        prom = to <= 90 ? WPAWN : PromotionKind(letter);
    } else if (mover == BPAWN) {
        const int kind = PromotionKind(letter);
        prom = to > 28 ? BPAWN : (kind ? kind + BLACK_OFFSET : 0);
    }
    *move = MakeMoveRecord(prom, from, to, 0);
    return 1;
}

const char* TranslateMoves(const MOVE* move) {
    if (IsNoMove(*move)) return "0000"; // the null move's text in both protocols
    SquareToText(move->from, mov);
    SquareToText(move->to, mov + 2);
    mov[4] = PromotionLetter(move->prom);
    mov[5] = '\0';
    return mov;
}

void AddMoveToLine(int from, int to) {
    ++HalfMovesPlayed;
    if (HalfMovesPlayed > RECORDED_HALF_MOVES) return;
    SquareToText(from, LineMov);
    SquareToText(to, LineMov + 2);
    std::strcat(CurrentLine, LineMov);
}

void ResetGameRecord() {
    HalfMovesPlayed = 0;
    CurrentLine[0] = '\0';
}

const char* pieceicon(int file, int rank) {
    char background = (file + rank) % 2 == 0 ? '-' : ' ';
    icon[0] = background;
    icon[1] = background;
    icon[2] = '\0';
    int type = board[21 + 10 * rank + file]->type;
    if (type > 0) icon[0] = PieceLetter[type];
    return icon;
}

void ShowBoard() {
    static const char* const rule = "   +--+--+--+--+--+--+--+--+";
    // What was said on standard output belongs above the board.
    std::fflush(stdout);
    std::fprintf(stderr, "\n\n%s\n", rule);
    for (int rank = 7; rank >= 1; --rank) {
        std::fprintf(stderr, "%2d ", rank + 1);
        for (int file = 0; file < 8; ++file) std::fprintf(stderr, "|%s", pieceicon(file, rank));
        std::fprintf(stderr, "|   ");
        // Ranks 8 and 6 are followed by a rule with three trailing blanks.
        if (rank == 7 || rank == 5)
            std::fprintf(stderr, "\n%s   \n", rule);
        else
            std::fprintf(stderr, "\n%s\n", rule);
    }
    std::fprintf(stderr, " 1 ");
    for (int file = 0; file < 8; ++file) std::fprintf(stderr, "|%s", pieceicon(file, 0));
    std::fprintf(stderr, "|\n%s\n", rule);
    std::fprintf(stderr, "    a  b  c  d  e  f  g  h\n\n");
}
