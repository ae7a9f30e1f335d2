// FEN positions: only the placement and the side to move are used; castling
// rights follow from where the kings and rooks stand.
#include "textio/fen.h"

#include <cstdio>
#include <memory>

#include "position/position.h"
#include "common/errors.h"
#include "search/state.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

struct CloseFile {
    void operator()(FILE* f) const { std::fclose(f); }
};

// FEN files are read in pieces of at most this many characters plus terminator.
constexpr int FEN_LINE_BUFFER = 128;

struct PieceLetter {
    char letter;
    int code;
    const char* too_many;
};

// Records of each pool that a piece of a kind may take first, before the spares.
struct Slots {
    int first, last;
};

constexpr PieceLetter Letters[] = {
    {'Q', WQUEEN, "Illegal Position. Too many white queens."},
    {'R', WROOK, "Illegal Position. Too many white rooks."},
    {'B', WBISHOP, "Illegal Position. Too many white bishops."},
    {'N', WKNIGHT, "Illegal Position. Too many white knights."},
    {'P', WPAWN, "Illegal Position. Too many white pawns."},
    {'q', BQUEEN, "Illegal Position. Too many black queens."},
    {'r', BROOK, "Illegal Position. Too many black rooks."},
    {'b', BBISHOP, "Illegal Position. Too many black bishops."},
    {'n', BKNIGHT, "Illegal Position. Too many black knights."},
    {'p', BPAWN, "Illegal Position. Too many black pawns."},
};

Slots DedicatedSlots(int kind) {
    switch (kind) {
    case WQUEEN: return {1, 1};
    case WROOK: return {2, 3};
    case WBISHOP: return {4, 5};
    case WKNIGHT: return {6, 7};
    default: return {1, 0}; // pawns have only the eight pawn records
    }
}

// The record for a piece of this code, or null when none is free.
PIECE* FreeRecord(PIECE* pool, int code) {
    const int kind = code > BLACK_OFFSET ? code - BLACK_OFFSET : code;
    const Slots own = DedicatedSlots(kind);
    for (int i = own.first; i <= own.last; ++i)
        if (pool[i].square == 0) return &pool[i];
    for (int i = 8; i < 16; ++i) {
        if (pool[i].square == 0) {
            pool[i].type = code; // a spare record takes the piece's code
            return &pool[i];
        }
    }
    return nullptr;
}

void Put(PIECE* p, int square) {
    board[square] = p;
    p->square = square;
}

void UnlinkOffBoard(PIECE* pool) {
    for (int i = 1; i < 16; ++i) {
        PIECE& p = pool[i];
        if (p.square != 0) continue;
        p.prev->next = p.next;
        if (p.next) p.next->prev = p.prev;
    }
}

void SetFlag(int bit, bool set) {
    if (set)
        gflags |= bit;
    else
        gflags &= ~bit;
}

} // namespace

int LoadFENPosition(const char* text) {
    EmptyBoard();
    bool white_king = false, black_king = false;
    char side_char = 'w';
    int rank = 8, file = 1;

    if (Xoutput == OUTPUT_CONSOLE) std::printf("Reading FEN position ...\n%s\n", text);

    // Side to move: the first character of the second field.
    const char* p = text;
    while (*p && *p != ' ') ++p;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (*p) side_char = *p;
    if (Xoutput == OUTPUT_CONSOLE) std::printf("%c to move!\n", side_char);

    for (p = text; *p != ' '; ++p) {
        const char c = *p;
        if (c == '/') {
            if (rank == 1) ExitErrorMesg("Illegal Position in FEN format. Too many ranks.");
            --rank;
            file = 1;
            continue;
        }
        if (c >= '1' && c <= '8') {
            file += c - '0';
            // file 9 means the rank is complete; anything beyond leaves the board
            if (file > 9)
                ExitErrorMesg("Illegal Position in FEN format. Too many squares in a rank.");
            continue;
        }
        const bool is_piece = c == 'K' || c == 'k' || c == 'Q' || c == 'q' || c == 'R' ||
                              c == 'r' || c == 'B' || c == 'b' || c == 'N' || c == 'n' ||
                              c == 'P' || c == 'p';
        if (!is_piece) ExitErrorMesg("Illegal Position in FEN format. Space not available.");
        if (file > 8) ExitErrorMesg("Illegal Position in FEN format. Too many squares in a rank.");
        const int square = 10 * (rank + 1) + file;
        if (c == 'K' || c == 'k') {
            const bool white = c == 'K';
            bool& seen = white ? white_king : black_king;
            if (seen)
                ExitErrorMesg(white ? "Illegal Position. Too many white kings."
                                    : "Illegal Position. Too many black kings.");
            Put(white ? &Wpieces[0] : &Bpieces[0], square);
            (white ? wking : bking) = square;
            seen = true;
        } else {
            const PieceLetter* pl = nullptr;
            for (const PieceLetter& l : Letters)
                if (l.letter == c) pl = &l;
            if (c == 'P' && (rank == 1 || rank == 8)) ExitErrorMesg("Illegal White pawn");
            if (c == 'p' && (rank == 1 || rank == 8)) ExitErrorMesg("Illegal black pawn");
            PIECE* record = FreeRecord(pl->code > BLACK_OFFSET ? Bpieces : Wpieces, pl->code);
            if (!record) ExitErrorMesg(pl->too_many);
            Put(record, square);
        }
        ++file;
    }
    if (!white_king || !black_king) ExitErrorMesg("Illegal Position. King(s) missing");

    UnlinkOffBoard(Bpieces);
    UnlinkOffBoard(Wpieces);

    // Castling rights follow from the placement alone.
    const bool wk_home = wking == E1, bk_home = bking == E8;
    SetFlag(W_KING_MOVED | W_CASTLED, !wk_home);
    SetFlag(B_KING_MOVED | B_CASTLED, !bk_home);
    SetFlag(W_ROOK_A1_MOVED, board[A1]->type != WROOK);
    SetFlag(W_ROOK_H1_MOVED, board[H1]->type != WROOK);
    SetFlag(B_ROOK_A8_MOVED, board[A8]->type != BROOK);
    SetFlag(B_ROOK_H8_MOVED, board[H8]->type != BROOK);

    ResetGameState(false);
    return side_char == 'w' ? WHITE : BLACK;
}

void ReadFileFENPosition(const char* path) {
    // Closed however the loading ends, also when a test harness takes control
    // back from a fatal error instead of letting the program end.
    std::unique_ptr<FILE, CloseFile> f(std::fopen(path, "r"));
    if (!f) {
        std::printf("No FEN position file.");
        return;
    }
    char line[FEN_LINE_BUFFER];
    while (std::fgets(line, sizeof line, f.get()))
        if (line[0] != '#') LoadFENPosition(line);
}

const char* ShowFENPosition() {
    // 71 characters of placement, 13 of tail and the terminator.
    static char fen[96];
    static constexpr char Letter[18] = {0, 0, 'P', 'N', 'B', 'R', 'Q', 'K', 0,
                                        0, 0, 0,   'p', 'n', 'b', 'r', 'q', 'k'};
    char* out = fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empties = 0;
        for (int file = 1; file <= 8; ++file) {
            const int type = board[10 * (rank + 1) + file]->type;
            if (type <= 0) {
                ++empties;
                continue;
            }
            if (empties) *out++ = static_cast<char>('0' + empties);
            empties = 0;
            *out++ = Letter[type];
        }
        if (empties) *out++ = static_cast<char>('0' + empties);
        if (rank > 1) *out++ = '/';
    }
    *out++ = ' ';
    *out++ = side == WHITE ? 'w' : 'b';
    *out++ = ' ';
    const char* castling_start = out;
    if (!(gflags & W_CASTLED)) {
        *out++ = 'K';
        *out++ = 'Q';
    }
    if (!(gflags & B_CASTLED)) {
        *out++ = 'k';
        *out++ = 'q';
    }
    if (out == castling_start) *out++ = '-';
    const char tail[] = " - 0 1";
    for (char c : tail) *out++ = c;
    return fen;
}
