// FEN positions: parsed and checked into a description first, then put on the
// board in one go, so that bad text never changes the position.
#include "textio/fen.h"

#include <cstdio>
#include <memory>

#include "position/position.h"
#include "common/errors.h"
#include "common/text.h"
#include "common/frontend.h"
#include "textio/game.h"
#include "textio/notation.h"

int SetupFullMove = 1;
int SetupSide = WHITE;

namespace {

struct CloseFile {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Lines of a FEN file longer than this hold no position.
constexpr std::size_t FEN_LINE_LIMIT = 4096;
// The half-move clock is held here: at 100 the fifty-move draw is due.
constexpr int MAX_HALFMOVE_CLOCK = 100;
// Records of one colour shared by pawns and the pieces beyond their own records.
constexpr int SPARE_RECORDS = 8;

constexpr const char* TOO_MANY_RANKS = "Illegal Position in FEN format. Too many ranks.";
constexpr const char* TOO_FEW_RANKS = "Illegal Position in FEN format. Too few ranks.";
constexpr const char* TOO_MANY_SQUARES =
    "Illegal Position in FEN format. Too many squares in a rank.";
constexpr const char* TOO_FEW_SQUARES =
    "Illegal Position in FEN format. Too few squares in a rank.";
constexpr const char* SPACE_NOT_AVAILABLE = "Illegal Position in FEN format. Space not available.";
constexpr const char* BAD_SIDE = "Illegal Position in FEN format. Side to move must be w or b.";
constexpr const char* BAD_CASTLING = "Illegal Position in FEN format. Bad castling field.";
constexpr const char* BAD_EN_PASSANT = "Illegal Position in FEN format. Bad en passant field.";
constexpr const char* BAD_COUNTER = "Illegal Position in FEN format. Bad move counter.";
constexpr const char* LINE_TOO_LONG = "Illegal Position in FEN format. Line too long.";
constexpr const char* KINGS_MISSING = "Illegal Position. King(s) missing";
constexpr const char* KING_CAN_BE_TAKEN = "Illegal Position. The side not to move is in check.";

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
    {'K', WKING, "Illegal Position. Too many white kings."},
    {'Q', WQUEEN, "Illegal Position. Too many white queens."},
    {'R', WROOK, "Illegal Position. Too many white rooks."},
    {'B', WBISHOP, "Illegal Position. Too many white bishops."},
    {'N', WKNIGHT, "Illegal Position. Too many white knights."},
    {'P', WPAWN, "Illegal Position. Too many white pawns."},
    {'k', BKING, "Illegal Position. Too many black kings."},
    {'q', BQUEEN, "Illegal Position. Too many black queens."},
    {'r', BROOK, "Illegal Position. Too many black rooks."},
    {'b', BBISHOP, "Illegal Position. Too many black bishops."},
    {'n', BKNIGHT, "Illegal Position. Too many black knights."},
    {'p', BPAWN, "Illegal Position. Too many black pawns."},
};

const PieceLetter* LetterOf(char c) {
    for (const PieceLetter& l : Letters)
        if (l.letter == c) return &l;
    return nullptr;
}

Slots DedicatedSlots(int kind) {
    switch (kind) {
    case WQUEEN: return {1, 1};
    case WROOK: return {2, 3};
    case WBISHOP: return {4, 5};
    case WKNIGHT: return {6, 7};
    default: return {1, 0}; // pawns have only the eight pawn records
    }
}

// The records of one colour taken so far while parsing, counted the way
// FreeRecord hands them out, so that a placement that parses also places.
struct RecordCount {
    int dedicated[WKING + 1] = {};
    int spares = 0;

    bool Take(int kind) {
        const Slots own = DedicatedSlots(kind);
        if (dedicated[kind] < own.last - own.first + 1) {
            ++dedicated[kind];
            return true;
        }
        if (spares < SPARE_RECORDS) {
            ++spares;
            return true;
        }
        return false;
    }
};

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

FenResult Fail(const char* message) {
    FenResult r;
    r.error = message;
    return r;
}

// Castling letters to rights; false for a letter that is none.
bool ReadCastling(std::string_view word, int* rights) {
    *rights = 0;
    if (word == "-") return true;
    for (char c : word) {
        switch (c) {
        case 'K':
        case 'H': *rights |= FEN_CASTLE_WK; break;
        case 'Q':
        case 'A': *rights |= FEN_CASTLE_WQ; break;
        case 'k':
        case 'h': *rights |= FEN_CASTLE_BK; break;
        case 'q':
        case 'a': *rights |= FEN_CASTLE_BQ; break;
        default: return false;
        }
    }
    return true;
}

// Whether square is the en-passant square that MakeMove would have left for the
// side to move: the enemy pawn has just double-stepped past it and a pawn of the
// side to move stands beside it.
bool EnPassantStands(const FenPosition& pos, int square) {
    const bool white = pos.side_to_move == WHITE;
    const int up = white ? 10 : -10; // forward for the side to move
    const int own_pawn = white ? WPAWN : BPAWN, enemy_pawn = white ? BPAWN : WPAWN;
    const int pawn = square - up;
    return RowNum[square] == (white ? 6 : 3) && pos.code[square] == EMPTY &&
           pos.code[square + up] == EMPTY && pos.code[pawn] == enemy_pawn &&
           (pos.code[pawn - 1] == own_pawn || pos.code[pawn + 1] == own_pawn);
}

// Whether a piece of the attacking colour attacks square in the description.
bool Attacked(const int* code, int square, bool by_white) {
    const int offset = by_white ? 0 : BLACK_OFFSET;
    // A white pawn on s attacks s + 9 and s + 11; a black one s - 9 and s - 11.
    const int pawn_back = by_white ? -10 : 10;
    if (code[square + pawn_back - 1] == WPAWN + offset ||
        code[square + pawn_back + 1] == WPAWN + offset)
        return true;
    for (int jump : {21, -21, 19, -19, 12, -12, 8, -8})
        if (code[square + jump] == WKNIGHT + offset) return true;
    for (int step : {1, -1, 9, -9, 10, -10, 11, -11})
        if (code[square + step] == WKING + offset) return true;
    auto slides = [&](int step, int slider) {
        int s = square + step;
        while (code[s] == EMPTY) s += step;
        return code[s] == slider + offset || code[s] == WQUEEN + offset;
    };
    for (int step : {9, -9, 11, -11})
        if (slides(step, WBISHOP)) return true;
    for (int step : {1, -1, 10, -10})
        if (slides(step, WROOK)) return true;
    return false;
}

} // namespace

FenResult ParseFEN(const char* text, FenPosition* out) {
    FenPosition pos;
    for (int s = 0; s < BOARD_CELLS; ++s) pos.code[s] = IsPlayingSquare(s) ? EMPTY : FENCE;
    RecordCount records[2];
    bool white_king = false, black_king = false;
    int rank = 8, file = 1;

    // 1. Placement, up to the first blank.
    const char* p = text;
    for (; !IsBlank(*p); ++p) {
        const char c = *p;
        if (c == '/') {
            if (rank == 1) return Fail(TOO_MANY_RANKS);
            if (file != 9) return Fail(TOO_FEW_SQUARES);
            --rank;
            file = 1;
            continue;
        }
        if (c >= '1' && c <= '8') {
            file += c - '0';
            // file 9 means the rank is complete; anything beyond leaves the board
            if (file > 9) return Fail(TOO_MANY_SQUARES);
            continue;
        }
        // Any other character, the end of the text among them.
        const PieceLetter* piece = LetterOf(c);
        if (!piece) return Fail(SPACE_NOT_AVAILABLE);
        if (file > 8) return Fail(TOO_MANY_SQUARES);
        const int code = piece->code;
        const bool black = code > BLACK_OFFSET;
        if (code == WKING || code == BKING) {
            bool& seen = black ? black_king : white_king;
            if (seen) return Fail(piece->too_many);
            seen = true;
        } else {
            if (code == WPAWN && (rank == 1 || rank == 8)) return Fail("Illegal White pawn");
            if (code == BPAWN && (rank == 1 || rank == 8)) return Fail("Illegal black pawn");
            if (!records[black ? 1 : 0].Take(black ? code - BLACK_OFFSET : code))
                return Fail(piece->too_many);
        }
        pos.code[10 * (rank + 1) + file] = code;
        ++file;
    }
    if (rank != 1) return Fail(TOO_FEW_RANKS);
    if (file != 9) return Fail(TOO_FEW_SQUARES);
    if (!white_king || !black_king) return Fail(KINGS_MISSING);

    // 2. Side to move.
    WordCursor fields(p);
    const std::string_view side_word = fields.Next();
    if (side_word == "b")
        pos.side_to_move = BLACK;
    else if (side_word != "w" && !side_word.empty())
        return Fail(BAD_SIDE);

    // 3. Castling rights.
    const std::string_view castling = fields.Next();
    if (!castling.empty()) {
        pos.has_castling_field = true;
        if (!ReadCastling(castling, &pos.castling)) return Fail(BAD_CASTLING);
    }

    // 4. En passant: a malformed field is an error, a square that does not fit
    // the position is ignored.
    const std::string_view ep = fields.Next();
    if (!ep.empty() && ep != "-") {
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8')
            return Fail(BAD_EN_PASSANT);
        const int square = 21 + (ep[0] - 'a') + 10 * (ep[1] - '1');
        if (EnPassantStands(pos, square)) pos.en_passant = square;
    }

    // 5. and 6. The counters: digits alone. The full-move number is held to 1 at
    // least, as some writers count from 0.
    const std::string_view halfmove = fields.Next();
    if (!halfmove.empty() && !ReadCount(halfmove, 0, MAX_HALFMOVE_CLOCK, &pos.halfmove_clock))
        return Fail(BAD_COUNTER);
    const std::string_view fullmove = fields.Next();
    if (!fullmove.empty() && !ReadCount(fullmove, 1, MAX_FULLMOVE, &pos.fullmove))
        return Fail(BAD_COUNTER);

    *out = pos;
    FenResult r;
    r.ok = true;
    r.side_to_move = pos.side_to_move;
    return r;
}

bool FenKingCanBeTaken(const FenPosition& pos) {
    const bool white_to_move = pos.side_to_move == WHITE;
    const int king = white_to_move ? BKING : WKING;
    for (int s : board64)
        if (pos.code[s] == king) return Attacked(pos.code, s, white_to_move);
    return false;
}

void PlaceFENPosition(const FenPosition& pos) {
    EmptyBoard();
    // Rank 8 down to rank 1, file a to h: the order of the text, so that pieces
    // take their records as they always have.
    for (int rank = 8; rank >= 1; --rank) {
        for (int file = 1; file <= 8; ++file) {
            const int square = 10 * (rank + 1) + file;
            const int code = pos.code[square];
            if (code == EMPTY) continue;
            if (code == WKING) {
                Put(&Wpieces[0], square);
                wking = square;
            } else if (code == BKING) {
                Put(&Bpieces[0], square);
                bking = square;
            } else {
                Put(FreeRecord(code > BLACK_OFFSET ? Bpieces : Wpieces, code), square);
            }
        }
    }
    UnlinkOffBoard(Bpieces);
    UnlinkOffBoard(Wpieces);

    // A right needs the field's grant (all rights without a field), its king and
    // its rook at home. A king off its home square has moved and counts as
    // castled, as in play; its rooks' bits then follow the placement alone, so a
    // FEN whose castling field grants what the placement allows sets the same
    // bits, and the same key, as a FEN without the field. W_CASTLED depends on the
    // placement only: the evaluation never depends on the castling field.
    int flags = 0;
    if (wking != E1) flags |= W_KING_MOVED | W_CASTLED;
    if (bking != E8) flags |= B_KING_MOVED | B_CASTLED;
    auto rook_gone = [&](int square, int rook, bool king_home, int right) {
        return pos.code[square] != rook || (king_home && !(pos.castling & right));
    };
    if (rook_gone(A1, WROOK, wking == E1, FEN_CASTLE_WQ)) flags |= W_ROOK_A1_MOVED;
    if (rook_gone(H1, WROOK, wking == E1, FEN_CASTLE_WK)) flags |= W_ROOK_H1_MOVED;
    if (rook_gone(A8, BROOK, bking == E8, FEN_CASTLE_BQ)) flags |= B_ROOK_A8_MOVED;
    if (rook_gone(H8, BROOK, bking == E8, FEN_CASTLE_BK)) flags |= B_ROOK_H8_MOVED;
    // The key tells the side to move by BLACK_MOVED_LAST, as after a move: the
    // set-up position can come again and be found repeated.
    if (pos.side_to_move == WHITE) flags |= BLACK_MOVED_LAST;
    gflags = flags;

    ResetGameState(false);
    SetupFullMove = pos.fullmove;
    SetupSide = pos.side_to_move;
    EnPassantSq = pos.en_passant;
    FiftyMoves = pos.halfmove_clock;
    FillSetupEntry(); // again: the en-passant square enters the key
}

FenResult LoadFEN(const char* text, FenRule rule) {
    FenPosition pos;
    FenResult r = ParseFEN(text, &pos);
    if (!r.ok) return r;
    if (rule == FenRule::Strict && FenKingCanBeTaken(pos)) return Fail(KING_CAN_BE_TAKEN);
    PlaceFENPosition(pos);
    return r;
}

int LoadFENPosition(const char* text) {
    if (Xoutput == OUTPUT_CONSOLE) {
        // The report shows the first character of the second field, as read.
        WordCursor fields(text);
        fields.Next();
        const std::string_view second = fields.Next();
        const char side_char = second.empty() ? 'w' : second[0];
        std::printf("Reading FEN position ...\n%s\n", text);
        std::printf("%c to move!\n", side_char);
    }
    const FenResult r = LoadFEN(text, FenRule::AnySide);
    if (!r.ok) ExitErrorMesg(r.error.c_str());
    return r.side_to_move;
}

void ReadFileFENPosition(const char* path) {
    // Closed however the loading ends, also when a test harness takes control
    // back from a fatal error instead of letting the program end.
    std::unique_ptr<FILE, CloseFile> f(std::fopen(path, "r"));
    if (!f) {
        std::printf("No FEN position file.");
        return;
    }
    std::string line;
    LineRead read;
    while ((read = ReadFileLine(f.get(), &line, FEN_LINE_LIMIT)) != LineRead::End) {
        if (read == LineRead::TooLong) ExitErrorMesg(LINE_TOO_LONG);
        if (line[0] != '#' && !IsBlankText(line)) LoadFENPosition(line.c_str());
    }
}

const char* ShowFENPosition() {
    // 71 characters of placement and at most 25 of tail with the terminator.
    static char fen[112];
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

    // The rights that exist: king and rook on their squares, neither moved.
    struct Right {
        char letter;
        int king, king_home, king_moved, rook_square, rook, rook_moved;
    };
    const Right rights[4] = {
        {'K', wking, E1, W_KING_MOVED, H1, WROOK, W_ROOK_H1_MOVED},
        {'Q', wking, E1, W_KING_MOVED, A1, WROOK, W_ROOK_A1_MOVED},
        {'k', bking, E8, B_KING_MOVED, H8, BROOK, B_ROOK_H8_MOVED},
        {'q', bking, E8, B_KING_MOVED, A8, BROOK, B_ROOK_A8_MOVED},
    };
    const char* castling_start = out;
    for (const Right& r : rights)
        if (r.king == r.king_home && !(gflags & (r.king_moved | r.rook_moved)) &&
            board[r.rook_square]->type == r.rook)
            *out++ = r.letter;
    if (out == castling_start) *out++ = '-';

    char ep[3] = "-";
    if (IsPlayingSquare(EnPassantSq)) {
        ep[0] = static_cast<char>('a' + ColNum[EnPassantSq] - 1);
        ep[1] = static_cast<char>('0' + RowNum[EnPassantSq]);
    }
    const int full_move = SetupFullMove + (GamePly() + (SetupSide == BLACK ? 1 : 0)) / 2;
    std::snprintf(out, sizeof fen - static_cast<std::size_t>(out - fen), " %s %d %d", ep,
                  FiftyMoves, full_move);
    return fen;
}
