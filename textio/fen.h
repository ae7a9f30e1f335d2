// FEN text in and out.
//
// Loading is in two steps: ParseFEN reads and checks the whole text into a
// FenPosition without touching the engine's state, and PlaceFENPosition puts a
// checked description on the board. A text that fails any check therefore leaves
// the position, the stacks, the keys and the game state exactly as they were.
//
// Fields, separated by blanks (spaces, tabs, line ends):
//  1. placement: eight ranks from 8 down to 1 separated by '/', each of exactly
//     eight squares (piece letters KQRBNP / kqrbnp, digits 1..8 for empty
//     squares). It must be followed by a blank.
//  2. side to move: "w" or "b"; missing means White.
//  3. castling: "-" or letters out of K, Q, k, q (the Shredder/X-FEN file letters
//     H, A, h, a are read as K, Q, k, q). A right exists only where the field
//     grants it AND the king and that rook stand on their home squares. When the
//     field is missing, every right that the placement allows exists (the rule of
//     edit-mode set-ups and of FENs that give only placement and side).
//  4. en passant: "-" or a square "a1".."h8". A square is used only when it is on
//     the sixth rank (White to move) or third rank (Black to move), empty, with an
//     enemy pawn that can just have double-stepped past it (pawn in front, its
//     start square empty) and a pawn of the side to move beside that pawn, which
//     is exactly when a move on the board would have recorded it (MakeMove), so
//     that the set-up key equals that of the same position reached by play. A
//     square that fails these tests is ignored.
//  5. half-move clock: digits alone, held to 0..100; sets FiftyMoves.
//  6. full-move number: digits alone, held to 1..MAX_FULLMOVE; the game counts on
//     from it.
// Fields 3 to 6 may be missing (from the first missing one on); anything after
// the sixth field is ignored, so a caller hands over the FEN alone (a UCI front
// end cuts the line before " moves").
#pragma once

#include <string>

#include "common/types.h"

// The castling rights a FEN castling field grants.
constexpr int FEN_CASTLE_WK = 1; // White, king side (K)
constexpr int FEN_CASTLE_WQ = 2; // White, queen side (Q)
constexpr int FEN_CASTLE_BK = 4; // Black, king side (k)
constexpr int FEN_CASTLE_BQ = 8; // Black, queen side (q)
constexpr int FEN_CASTLE_ALL = 15;

// A FEN text read and checked, not yet on the board.
// The full-move number of a FEN is held to this.
constexpr int MAX_FULLMOVE = 1000000;

struct FenPosition {
    int code[BOARD_CELLS] = {}; // piece code of each cell: EMPTY, FENCE or a piece
    int side_to_move = WHITE;
    bool has_castling_field = false;
    int castling = FEN_CASTLE_ALL; // FEN_CASTLE_* bits granted (all without a field)
    int en_passant = SQ_NONE;      // the square to set, after the tests above
    int halfmove_clock = 0;
    int fullmove = 1;
};

// The outcome of a load: the side to move when ok, else the message.
struct FenResult {
    bool ok = false;
    int side_to_move = WHITE;
    std::string error;
};

// Reads and checks text. Writes *out only when the text is good. Touches no
// engine state. The messages are those of the fatal path, e.g. "Illegal Position
// in FEN format. Too many ranks." or "Illegal Position. King(s) missing".
FenResult ParseFEN(const char* text, FenPosition* out);
// Whether the side to move could take the enemy king in the described position
// (the side not to move is in check): no interface may hand over such a position.
bool FenKingCanBeTaken(const FenPosition& pos);
// Puts a checked position on the board: pieces, castling bits, en-passant square,
// fifty-move counter; empty stacks and game record, the book off, entry 0 keyed.
// Does not set `side`; the caller sets it from pos.side_to_move.
void PlaceFENPosition(const FenPosition& pos);

enum class FenRule {
    // Refuse a position where the side to move could take the king: for every
    // FEN from an interface (UCI "position fen", XBoard "setboard").
    Strict,
    // Accept it: for callers that name the side to move elsewhere (edit mode, the
    // -p files of console play) and check the position when play begins.
    AnySide,
};

// The loader for interfaces: the position is replaced only when the text is good
// (result.ok); otherwise nothing changes and result.error says why. Does not set
// `side`; prints nothing.
FenResult LoadFEN(const char* text, FenRule rule = FenRule::Strict);

// The fatal loader of start-up and the tools: replaces the position by the one in
// text (FenRule::AnySide) and returns WHITE or BLACK for the side to move. Bad
// text ends the program through ExitErrorMesg with LoadFEN's message. In console
// mode it first reports the text and the side character.
int LoadFENPosition(const char* text);
// Loads every position line of a file in turn with LoadFENPosition; '#' lines are
// comments. A file that cannot be opened only prints "No FEN position file.".
void ReadFileFENPosition(const char* path);
// The current position as FEN text, in a buffer the next call overwrites. The
// castling field lists the rights that exist (king and rook at home, neither
// moved); the en-passant field the engine's en-passant square; the half-move
// clock FiftyMoves; the full-move number counts on from the set-up's.
const char* ShowFENPosition();
