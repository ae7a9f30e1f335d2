// King placement in the endgame: centralise the kings, drive a bare king to the
// edge and into a corner, recognise two drawn king-and-pawn set-ups, and mate
// with bishop and knight in the corner of the bishop's colour.
#include <array>
#include <cstdlib>

#include "eval/eval.h"
#include "eval/relative.h"
#include "eval/tables.h"

namespace {

// The bare king's square classes for the tables of the weights.
constexpr auto BareKingNearCorner = [] {
    std::array<int, 120> t{};
    t.fill(-1);
    for (int s : {sq::b2, sq::g2, sq::b7, sq::g7}) t[s] = 0;
    for (int s : {sq::c2, sq::f2, sq::b3, sq::g3, sq::b6, sq::g6, sq::c7, sq::f7}) t[s] = 1;
    return t;
}();

constexpr auto BareKingOnEdge = [] {
    std::array<int, 120> t{};
    t.fill(-1);
    for (int s : {sq::d1, sq::e1, sq::a4, sq::a5, sq::h4, sq::h5, sq::d8, sq::e8}) t[s] = 0;
    for (int s : {sq::c1, sq::f1, sq::a3, sq::a6, sq::h3, sq::h6, sq::c8, sq::f8}) t[s] = 1;
    for (int s : {sq::a1, sq::b1, sq::g1, sq::h1, sq::a2, sq::h2, sq::a7, sq::h7, sq::a8, sq::b8,
                  sq::g8, sq::h8})
        t[s] = 2;
    return t;
}();

template <int S> const SideMaterial& Own(const EndgameCounts& c) {
    return S == WHITE ? c.white : c.black;
}
template <int S> const SideMaterial& Other(const EndgameCounts& c) {
    return S == WHITE ? c.black : c.white;
}

// True when side S's bare king stands one or two squares straight in front of the
// single enemy pawn.
template <int S> bool BlocksLonePawn(int king) {
    using T = SideTraits<S>;
    for (int s = king + T::Up; BeforeLastRank<S>(s); s += T::Up)
        if (board[s]->type == T::EnemyPawn) return std::abs(s - king) <= 20;
    return false;
}

// The bare king's distance from the nearer corner of the bishop's colour code (1
// light, 2 dark); 0 off the board.
int KbnCornerDistance(int square, int bishopCode) {
    if (!IsPlayingSquare(square)) return 0;
    const int file = ColNum[square], rank = RowNum[square];
    // Light corners are h1 and a8, dark corners a1 and h8.
    return bishopCode == 1 ? std::abs(file - rank) : std::abs(file + rank - 9);
}

// Terms of side S's king, or Drawn.
template <int S, class Sink>
EndgameVerdict PlaceKing(const EvalWeights& w, const EndgameCounts& c, Sink& sink) {
    auto add = [&](const Score& entry) { sink.Add(entry, Sign<S>); };
    const SideMaterial& us = Own<S>(c);
    const SideMaterial& them = Other<S>(c);
    const int king = KingSquare<S>();
    const bool minors_only = c.queens == 0 && c.rooks == 0;

    // Against bishop and knight the bare king is driven into a corner of the
    // bishop's colour, and that alone decides where it should stand.
    if (c.edge_driven && minors_only && (them.bishop_code == 1 || them.bishop_code == 2)) {
        add(w.kbn_corner_distance[KbnCornerDistance(king, them.bishop_code)]);
        return EndgameVerdict::Scored;
    }
    const bool bare = c.sparse && us.pieces == 1;
    // Close in on the bare enemy king.
    if (c.edge_driven && them.pieces == 1)
        sink.Add(w.king_distance, Sign<S> * (std::abs(RowNum[wking] - RowNum[bking]) +
                                             std::abs(ColNum[wking] - ColNum[bking])));
    if (c.pieces == 3 && them.pawns == 1 && BlocksLonePawn<S>(king)) return EndgameVerdict::Drawn;
    // Rook and pawn against rook: the defending king need not be central.
    const bool rook_ending = c.pieces == 5 && c.rooks == 2 && them.pawns == 1 && us.pawns == 0;

    if (Central[king]) {
        if (!rook_ending) add(w.central_king);
        if (bare) add(w.central_bare_king);
    } else if (PartCen[king]) {
        if (!rook_ending) add(w.part_central_king);
        if (bare) add(w.part_central_bare_king);
    } else if (PartEdg[king]) {
        if (!rook_ending) add(w.part_edge_king);
        if (bare && BareKingNearCorner[king] >= 0)
            add(w.bare_king_near_corner[BareKingNearCorner[king]]);
    } else if (Edge[king]) {
        add(rook_ending ? w.edge_king_rook_ending : w.edge_king);
        if (bare) {
            add(w.edge_bare_king);
            if (minors_only && (them.bishop_code == 0 || them.bishop_code == 3) &&
                BareKingOnEdge[king] >= 0)
                add(w.bare_king_on_edge[BareKingOnEdge[king]]);
        }
    }
    return EndgameVerdict::Scored;
}

} // namespace

int Eval_KingKnightBishop_vs_King(int square, int bishopCode) {
    if (bishopCode != 1 && bishopCode != 2) return 0;
    // The weights hold the bare king's own value: this is the stronger side's.
    return -ActiveWeights->kbn_corner_distance[KbnCornerDistance(square, bishopCode)].eg;
}

template <class Sink>
EndgameVerdict EndgameKingTerms(const EvalWeights& w, Sink& sink, const EndgameCounts& counts) {
    if (PlaceKing<WHITE>(w, counts, sink) == EndgameVerdict::Drawn ||
        PlaceKing<BLACK>(w, counts, sink) == EndgameVerdict::Drawn)
        return EndgameVerdict::Drawn;
    return EndgameVerdict::Scored;
}
template EndgameVerdict EndgameKingTerms(const EvalWeights&, ScoreSink&, const EndgameCounts&);
template EndgameVerdict EndgameKingTerms(const EvalWeights&, TraceSink&, const EndgameCounts&);

EndgameVerdict EvalEndgameKings(const EndgameCounts& counts, Score* score) {
    ScoreSink sink;
    const EndgameVerdict verdict = EndgameKingTerms(*ActiveWeights, sink, counts);
    if (verdict == EndgameVerdict::Scored) *score += sink.sum;
    return verdict;
}
