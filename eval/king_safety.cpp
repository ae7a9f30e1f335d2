// The king's shelter in the middle game. White's and Black's rules are one routine
// over the side; where Black's differ from the mirror of White's, the difference
// is written down in ShelterRules.
#include <initializer_list>

#include "eval/eval.h"
#include "eval/relative.h"

namespace {

// A pawn in front of the castled king, on an absolute square; hole is the hole
// mark it fills (-1 none).
struct ShelterPawn {
    int square;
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
    // Black also likes a pawn on f6 (no hole mark); White's square is none.
    ShelterPawn kingside_extra;
    // The queen-side shelter pawns; their values are the colour's own.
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
    {0, NO_HOLE},
    {{sq::c2, NO_HOLE}, {sq::b2, NEAR_HOLE}, {sq::a2, FAR_HOLE}, {sq::a3, FAR_HOLE}},
    {0, 2},
    {1, 3}};

template <>
constexpr ShelterRules Rules<BLACK> = {
    true,
    {sq::f6, NO_HOLE},
    {{sq::c7, NO_HOLE}, {sq::b7, NEAR_HOLE}, {sq::a7, FAR_HOLE}, {sq::a6, FAR_HOLE}},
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

// Side S's shelter on the king side.
template <int S, class Sink>
void KingsideShelter(const EvalWeights& w, Sink& sink, int ownBishops, int oppBishops) {
    using T = SideTraits<S>;
    auto pawn_on = [](int square) { return board[Rel<S>(square)]->type == T::Pawn; };
    auto add = [&](const Score& entry) { sink.Add(entry, Sign<S>); };
    add(w.shelter_base);
    int holes[2] = {1, 1}; // g and h
    if (pawn_on(sq::f2)) add(w.shelter_f2);
    if (pawn_on(sq::g2)) {
        add(w.shelter_g2);
        holes[NEAR_HOLE] = 0;
    } else if (board[Rel<S>(sq::g2)]->type == T::Bishop) {
        add(w.fianchetto_bishop);
    } else if (OneOf(ownBishops, Rules<S>.missing_bishop)) {
        add(w.fianchetto_hole);
        if (OneOf(oppBishops, Rules<S>.enemy_bishop)) add(w.fianchetto_hole_aimed);
    }
    if (pawn_on(sq::h2)) {
        add(w.shelter_h2);
        holes[FAR_HOLE] = 0;
    }
    if (pawn_on(sq::h3)) {
        add(w.shelter_h3);
        holes[FAR_HOLE] = 0;
    }
    if (pawn_on(sq::g3)) {
        add(w.shelter_g3);
        holes[NEAR_HOLE] = 0;
    }
    const ShelterPawn& extra = Rules<S>.kingside_extra;
    if (extra.square && board[extra.square]->type == T::Pawn) add(w.kingside_extra[ColourIndex(S)]);
    sink.Add(w.shelter_hole, Sign<S> * (holes[NEAR_HOLE] + holes[FAR_HOLE]));
}

// Side S's shelter on the queen side.
template <int S, class Sink> void QueensideShelter(const EvalWeights& w, Sink& sink, int king) {
    using T = SideTraits<S>;
    sink.Add(w.shelter_base, Sign<S>);
    if (king == Rel<S>(sq::a1) || king == Rel<S>(sq::b1))
        sink.Add(w.queenside_corner_king, Sign<S>);
    int holes[2] = {1, 1}; // b and a
    for (int i = 0; i < 4; ++i) {
        const ShelterPawn& p = Rules<S>.queenside[i];
        if (board[p.square]->type != T::Pawn) continue;
        sink.Add(w.queenside_shelter[ColourIndex(S)][i], Sign<S>);
        if (p.hole != NO_HOLE) holes[p.hole] = 0;
    }
    sink.Add(w.shelter_hole, Sign<S> * (holes[NEAR_HOLE] + holes[FAR_HOLE]));
}

// Side S's king outside its shelters. The directions are absolute for both
// colours, so for Black the squares below its king are those in front of it, not
// behind it.
template <int S, class Sink> void OpenKing(const EvalWeights& w, Sink& sink, int king) {
    auto empty = [](int square) { return board[square]->type == EMPTY ? 1 : 0; };
    sink.Add(w.open_king_below, Sign<S> * (empty(king - 9) + empty(king - 10) + empty(king - 11)));
    sink.Add(w.open_king_above, Sign<S> * (empty(king + 9) + empty(king + 10) + empty(king + 11)));
    sink.Add(w.open_king_beside, Sign<S> * (empty(king + 1) + empty(king - 1)));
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

// Side S's shelter, whichever it is.
template <int S, class Sink>
void Shelter(const EvalWeights& w, Sink& sink, int king, int ownBishops, int oppBishops) {
    using T = SideTraits<S>;
    if (!(gflags & T::Castled)) sink.Add(w.not_castled, Sign<S>);
    if (ColNum[king] == 4 || ColNum[king] == 5)
        sink.Add(w.centre_file_king, Sign<S>);
    else if (InShelter<S>(king, Rel<S>(sq::h1), -1, 2))
        KingsideShelter<S>(w, sink, ownBishops, oppBishops);
    else if (InShelter<S>(king, Rel<S>(sq::a1), +1, 3))
        QueensideShelter<S>(w, sink, king);
    else
        OpenKing<S>(w, sink, king);
}

template <int S, class Sink>
void KingSafety(const EvalWeights& w, Sink& sink, int ownBishops, int oppBishops, int queens,
                int rooks) {
    const int king = KingSquare<S>();
    if (queens == 0 && w.form.halve_king_safety_without_queens) {
        // Without queens the shelter matters half as much. The halving rounds
        // towards minus infinity from White's point of view: -37 becomes -19, +37
        // becomes +18.
        ScoreSink shelter;
        Shelter<S>(w, shelter, king, ownBishops, oppBishops);
        sink.AddFixed({shelter.sum.mg >> 1, shelter.sum.eg >> 1});
    } else {
        Shelter<S>(w, sink, king, ownBishops, oppBishops);
    }
    if (ClosedShelter<S>(king)) sink.Add(w.closed_shelter, Sign<S> * (queens + rooks));
}

} // namespace

template <class Sink>
void KingSafetyTerms(const EvalWeights& w, Sink& sink, int white_bishops, int black_bishops,
                     int queens, int rooks) {
    KingSafety<BLACK>(w, sink, black_bishops, white_bishops, queens, rooks);
    KingSafety<WHITE>(w, sink, white_bishops, black_bishops, queens, rooks);
}
template void KingSafetyTerms(const EvalWeights&, ScoreSink&, int, int, int, int);
template void KingSafetyTerms(const EvalWeights&, TraceSink&, int, int, int, int);

Score WhiteKingSafety(int ownBishops, int oppBishops, int queens, int rooks) {
    ScoreSink sink;
    KingSafety<WHITE>(*ActiveWeights, sink, ownBishops, oppBishops, queens, rooks);
    return sink.sum;
}

Score BlackKingSafety(int ownBishops, int oppBishops, int queens, int rooks) {
    ScoreSink sink;
    KingSafety<BLACK>(*ActiveWeights, sink, ownBishops, oppBishops, queens, rooks);
    return sink.sum;
}
