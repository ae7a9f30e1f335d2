// The king's shelter in the middle game. White's and Black's rules are one routine
// over the side; where Black's differ from the mirror of White's, the difference
// is written down in ShelterRules.
#include <initializer_list>

#include "eval/eval.h"
#include "eval/relative.h"

namespace {

constexpr int NOT_CASTLED = 30;
constexpr int CENTRE_FILE_KING = 7;
constexpr int SHELTER_CORNER = 5;
constexpr int HOLE = 16;

// A pawn in front of the castled king, on an absolute square; hole is the hole
// mark it fills (-1 none).
struct ShelterPawn {
    int square;
    int value;
    int hole;
};
constexpr int NEAR_HOLE = 0; // the g-file, or the b-file on the queen side
constexpr int FAR_HOLE = 1;  // the h-file, or the a-file
constexpr int NO_HOLE = -1;

struct ShelterRules {
    // White's king is sheltered anywhere on g1/h1 and a1/b1/c1. Black's only when
    // the squares between it and the corner are empty: a king on g8 beside its
    // unmoved rook on h8 is not castled in any real sense.
    bool corner_must_be_empty;
    // Black also likes a pawn on f6 (no hole mark); White has no such pawn.
    ShelterPawn kingside_extra;
    // Not a mirror: Black values its queen-side pawns higher than White does.
    ShelterPawn queenside[4];
    // Bishop colour codes that leave the fianchetto square unguarded, and the
    // enemy codes that then aim at the holes (the g2 square is light, g7 dark).
    int missing_bishop[2];
    int enemy_bishop[2];
};

template <int S> constexpr ShelterRules Rules = {};

template <>
constexpr ShelterRules Rules<WHITE> = {
    false,
    {0, 0, NO_HOLE},
    {{sq::c2, 10, NO_HOLE}, {sq::b2, 8, NEAR_HOLE}, {sq::a2, 4, FAR_HOLE}, {sq::a3, 4, FAR_HOLE}},
    {0, 2},
    {1, 3}};

template <>
constexpr ShelterRules Rules<BLACK> = {
    true,
    {sq::f6, 4, NO_HOLE},
    {{sq::c7, 8, NO_HOLE}, {sq::b7, 12, NEAR_HOLE}, {sq::a7, 10, FAR_HOLE}, {sq::a6, 8, FAR_HOLE}},
    {0, 1},
    {2, 3}};

bool OneOf(int code, const int (&codes)[2]) {
    return code == codes[0] || code == codes[1];
}

// True when king stands on one of the first width squares counted from corner
// along the back rank (step leads away from the corner).
template <int S> bool InShelter(int king, int corner, int step, int width) {
    for (int i = 0; i < width; ++i) {
        const int s = corner + i * step;
        if (king == s) return true;
        if (Rules<S>.corner_must_be_empty && board[s]->type != EMPTY) return false;
    }
    return false;
}

// From side S's point of view.
template <int S> int KingsideShelter(int ownBishops, int oppBishops) {
    using T = SideTraits<S>;
    auto pawn_on = [](int square) { return board[Rel<S>(square)]->type == T::Pawn; };
    int s = SHELTER_CORNER;
    int holes[2] = {1, 1}; // g and h
    if (pawn_on(sq::f2)) s += 8;
    if (pawn_on(sq::g2)) {
        s += 12;
        holes[NEAR_HOLE] = 0;
    } else if (board[Rel<S>(sq::g2)]->type == T::Bishop) {
        s += 8;
    } else if (OneOf(ownBishops, Rules<S>.missing_bishop)) {
        s -= 15;
        if (OneOf(oppBishops, Rules<S>.enemy_bishop)) s -= 35;
    }
    if (pawn_on(sq::h2)) {
        s += 10;
        holes[FAR_HOLE] = 0;
    }
    if (pawn_on(sq::h3)) {
        s += 8;
        holes[FAR_HOLE] = 0;
    }
    if (pawn_on(sq::g3)) {
        s += 4;
        holes[NEAR_HOLE] = 0;
    }
    const ShelterPawn& extra = Rules<S>.kingside_extra;
    if (extra.value && board[extra.square]->type == T::Pawn) s += extra.value;
    return s - HOLE * (holes[NEAR_HOLE] + holes[FAR_HOLE]);
}

// From side S's point of view.
template <int S> int QueensideShelter(int king) {
    using T = SideTraits<S>;
    int s = SHELTER_CORNER;
    if (king == Rel<S>(sq::a1) || king == Rel<S>(sq::b1)) s += 1;
    int holes[2] = {1, 1}; // b and a
    for (const ShelterPawn& p : Rules<S>.queenside) {
        if (board[p.square]->type != T::Pawn) continue;
        s += p.value;
        if (p.hole != NO_HOLE) holes[p.hole] = 0;
    }
    return s - HOLE * (holes[NEAR_HOLE] + holes[FAR_HOLE]);
}

// From side S's point of view. The directions are absolute for both colours, so
// for Black the squares worth 5 are those in front of its king, not behind it.
int OpenKing(int king) {
    auto empty = [](int square) { return board[square]->type == EMPTY ? 1 : 0; };
    return -5 * (empty(king - 9) + empty(king - 10) + empty(king - 11)) -
           3 * (empty(king + 9) + empty(king + 10) + empty(king + 11)) -
           3 * (empty(king + 1) + empty(king - 1));
}

// A king walled in by its own pawns is in danger of a back-rank mate while heavy
// pieces are about.
template <int S> bool ClosedShelter(int king) {
    using T = SideTraits<S>;
    auto pawns_on = [](std::initializer_list<int> squares) {
        for (int s : squares)
            if (board[Rel<S>(s)]->type != T::Pawn) return false;
        return true;
    };
    if (king == Rel<S>(sq::g1)) return pawns_on({sq::f2, sq::g2, sq::h2});
    if (king == Rel<S>(sq::h1)) return pawns_on({sq::g2, sq::h2});
    if (king == Rel<S>(sq::b1)) return pawns_on({sq::c2, sq::b2, sq::a2});
    if (king == Rel<S>(sq::a1)) return pawns_on({sq::b2, sq::a2});
    return false;
}

// White's point of view.
template <int S> int KingSafety(int ownBishops, int oppBishops, int queens, int rooks) {
    using T = SideTraits<S>;
    const int king = KingSquare<S>();
    int s = 0;
    if (!(gflags & T::Castled)) s -= NOT_CASTLED;
    if (ColNum[king] == 4 || ColNum[king] == 5)
        s -= CENTRE_FILE_KING;
    else if (InShelter<S>(king, Rel<S>(sq::h1), -1, 2))
        s += KingsideShelter<S>(ownBishops, oppBishops);
    else if (InShelter<S>(king, Rel<S>(sq::a1), +1, 3))
        s += QueensideShelter<S>(king);
    else
        s += OpenKing(king);
    // Without queens the shelter matters half as much. The halving rounds towards
    // minus infinity from White's point of view: -37 becomes -19, +37 becomes +18.
    int score = Sign<S> * s;
    if (queens == 0) score >>= 1;
    if (ClosedShelter<S>(king)) score -= Sign<S> * (queens + rooks);
    return score;
}

} // namespace

int WhiteKingSafety(int ownBishops, int oppBishops, int queens, int rooks) {
    return KingSafety<WHITE>(ownBishops, oppBishops, queens, rooks);
}

int BlackKingSafety(int ownBishops, int oppBishops, int queens, int rooks) {
    return KingSafety<BLACK>(ownBishops, oppBishops, queens, rooks);
}
