// XBoard's edit mode: "#" empties the board, "c" switches to Black, lines such as
// "Ke1" or "Pd4" place a piece of the current colour, "." ends.
//
// The placement is gathered square by square and then set up as a FEN position,
// so the board, the records and the lists always agree: a piece placed on an
// occupied square replaces the piece there, and a second king of one colour moves
// that colour's king.
#include <functional>
#include <string>

#include "common/pieces.h"
#include "position/position.h"
#include "shell/input.h"
#include "shell/lineinput.h"
#include "shell/xboard.h"
#include "textio/fen.h"

namespace {

// Piece records of one colour: besides the king, one queen, two rooks, two
// bishops and two knights have their own records; pawns and any further pieces
// share the eight pawn records.
constexpr int OwnRecords[7] = {0, 0, 0, 2, 2, 2, 1};
constexpr int SHARED_RECORDS = 8;

struct Placement {
    int code[BOARD_CELLS] = {}; // piece code on each square, 0 for none

    void Empty() {
        for (int& c : code) c = EMPTY;
    }

    // Whether a record is free for one more piece of this code.
    bool RecordFree(int new_code) const {
        const int offset = new_code > BLACK_OFFSET ? BLACK_OFFSET : 0;
        int count[8] = {};
        for (int s : board64)
            if (code[s] > offset && code[s] - offset <= WKING) ++count[code[s] - offset];
        ++count[new_code - offset];
        int shared = 0;
        for (int kind = WPAWN; kind <= WQUEEN; ++kind)
            shared += kind == WPAWN
                          ? count[kind]
                          : (count[kind] > OwnRecords[kind] ? count[kind] - OwnRecords[kind] : 0);
        return shared <= SHARED_RECORDS;
    }

    void Place(int piece, int square) {
        const int king = piece > BLACK_OFFSET ? BKING : WKING;
        if (piece == king) {
            for (int s : board64)
                if (code[s] == king) code[s] = EMPTY; // the one king moves
        }
        const int replaced = code[square];
        code[square] = EMPTY;
        if (piece != king && !RecordFree(piece)) {
            code[square] = replaced; // no record for it: the line is ignored
            return;
        }
        code[square] = piece;
    }

    bool HasBothKings() const {
        bool white = false, black = false;
        for (int s : board64) {
            white = white || code[s] == WKING;
            black = black || code[s] == BKING;
        }
        return white && black;
    }

    std::string Fen() const {
        std::string fen;
        for (int rank = 7; rank >= 0; --rank) {
            int empties = 0;
            for (int file = 0; file < 8; ++file) {
                const int c = code[21 + 10 * rank + file];
                if (c == EMPTY) {
                    ++empties;
                    continue;
                }
                if (empties) fen += static_cast<char>('0' + empties);
                empties = 0;
                fen += PieceLetter[c];
            }
            if (empties) fen += static_cast<char>('0' + empties);
            if (rank) fen += '/';
        }
        return fen + " w";
    }
};

// The White code of a piece letter (upper case only); EMPTY for anything else.
int PieceCode(char letter) {
    const int code = PieceFromLetter(letter);
    return code <= WKING ? code : EMPTY;
}

} // namespace

bool ReadXboardPositionWith(const std::function<LineRead(std::string*)>& next_line) {
    Placement p;
    for (int s : board64) p.code[s] = board[s]->type;
    bool black = false;
    std::string line;
    while (next_line(&line) != LineRead::End) {
        if (line.empty()) break;
        const std::string word = FirstWord(line);
        if (word == ".") break;
        if (word == "#") {
            p.Empty();
            continue;
        }
        if (word == "c") {
            black = true;
            continue;
        }
        const int square = line.size() < 3 ? SQ_NONE : SquareFromText(line.c_str() + 1);
        if (square == SQ_NONE) continue;
        const int kind = PieceCode(line[0]);
        // A pawn cannot stand on its first or last rank.
        if (kind == EMPTY || (kind == WPAWN && (RowNum[square] == 1 || RowNum[square] == 8)))
            continue;
        p.Place(kind + (black ? BLACK_OFFSET : 0), square);
    }
    // Without both kings there is no position to play: the old one stays.
    if (!p.HasBothKings()) return false;
    // The set-up of a FEN position: castling rights from where kings and rooks
    // stand, empty stacks and record, and the book no longer consulted. The side
    // to move is left as it was; the interface names it.
    LoadFENPosition(p.Fen().c_str());
    return true;
}

bool ReadXboardPositionFrom(FILE* in) {
    return ReadXboardPositionWith([in](std::string* line) { return ReadInputLine(in, line); });
}

bool ReadXboardPosition() {
    return ReadXboardPositionWith(NextInputLine);
}
