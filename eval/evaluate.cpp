// StaticEval: material, square tables, mobility and pairs for every position; then
// pawn structure from the pawn hash and either the middle-game or the endgame
// terms.
#include "eval/eval.h"
#include "eval/relative.h"
#include "eval/tables.h"

constinit thread_local int Pieces = 0;

namespace {

// What the counting pass learns about one side.
struct SideCount {
    int pieces; // without the king
    int pawns;
    int knights;
    int bishops;
    int bishop_code;
};

// The square that plays for side S the role the given square plays for White.
template <int S> int OwnSquare(int square) {
    return S == WHITE ? square : MirrorSquare[square];
}

// Counting pass over side S's list. Returns S's square-table and mobility terms
// from White's point of view; adds S's rooks and queens to the shared counts.
template <int S> Score CountSide(const EvalWeights& w, SideCount& c, int& rooks, int& queens) {
    using T = SideTraits<S>;
    Score s{};
    for (const PIECE* p = Pool<S>()[0].next; p; p = p->next) {
        ++c.pieces;
        switch (p->type) {
        case T::Pawn:
            ++c.pawns;
            s += w.pawn_square[OwnSquare<S>(p->square)];
            break;
        case T::Knight:
            ++c.knights;
            s += p->eval_bonus * w.mobility[0] + w.knight_square[OwnSquare<S>(p->square)];
            break;
        case T::Bishop:
            ++c.bishops;
            s += p->eval_bonus * w.mobility[1];
            c.bishop_code += BishopSquareColor[WhiteSq[p->square]];
            break;
        case T::Rook:
            ++rooks;
            s += p->eval_bonus * w.mobility[2];
            break;
        case T::Queen:
            ++queens;
            s += p->eval_bonus * w.mobility[3];
            break;
        default: break;
        }
    }
    return Sign<S> * s;
}

// King and one minor against a bare king, bare kings, and bishops of one colour.
bool DeadDraw(const SideCount& white, const SideCount& black, int pawns, int rooks, int queens) {
    if (pawns || rooks || queens) return false;
    return Pieces <= 3 ||
           (Pieces == 4 && white.bishops == 1 && white.bishop_code == black.bishop_code);
}

// Knights and bishops still at home, knights posted forward, rooks on the seventh.
// White's point of view.
template <int S> Score PiecePlacement(const EvalWeights& w) {
    const PIECE* pool = Pool<S>();
    Score s{};
    using T = SideTraits<S>;
    // A knight of S on either knight's home square, whichever knight it is.
    for (int home : {Rel<S>(sq::g1), Rel<S>(sq::b1)})
        if (board[home]->type == T::Knight) s += w.knight_at_home;
    Score outposts{};
    for (int i = 6; i <= 7; ++i) {
        const int square = pool[i].square;
        if (square == 0) continue;
        if constexpr (S == WHITE)
            outposts += WhiteKnightMiddleGameEval(square);
        else
            outposts += BlackKnightMiddleGameEval(square);
    }
    if (pool[4].square == Rel<S>(sq::f1)) s += w.bishop_at_home;
    if (pool[5].square == Rel<S>(sq::c1)) s += w.bishop_at_home;
    for (int i = 2; i <= 3; ++i)
        if (pool[i].square != 0 && RelRank<S>(pool[i].square) == 7) s += w.rook_on_seventh;
    return Sign<S> * s + outposts;
}

Score CentreOccupation(const EvalWeights& w) {
    int count = 0;
    for (int s : {sq::e4, sq::d4, sq::e5, sq::d5}) {
        const int type = board[s]->type;
        if (type >= WPAWN && type <= WKING) ++count;
        if (type > BLACK_OFFSET) --count;
    }
    return count * w.centre_piece;
}

} // namespace

int StaticEval(int* out) {
    const mv_st& top = move_stack[mv_stack_p];
    const EvalWeights& w = *ActiveWeights;

    // Material, pawn and knight squares, mobility from the last move generation.
    SideCount white{}, black{};
    int rooks = 0, queens = 0;
    Score score = Both(top.material);
    score += CountSide<WHITE>(w, white, rooks, queens);
    score += CountSide<BLACK>(w, black, rooks, queens);

    // Pairs. The bishop pair is worth less while the position is still closed.
    const int pawns = white.pawns + black.pawns;
    const Score bishop_pair = pawns > 14 ? w.bishop_pair_closed : w.bishop_pair;
    if (white.bishops == 2) score += bishop_pair;
    if (black.bishops == 2) score -= bishop_pair;
    if (white.knights == 2) score += w.knight_pair;
    if (black.knights == 2) score -= w.knight_pair;

    Pieces = white.pieces + 1 + black.pieces + 1;
    *out = Pieces - pawns;
    if (DeadDraw(white, black, pawns, rooks, queens)) {
        *out = 0;
        return 0;
    }

    const bool middle_game = IsMiddleGame(Pieces, pawns, rooks, queens);
    // Lazy exit: nothing below can make up for this much material in the middle game.
    if (middle_game && (score.mg > w.lazy_margin || score.mg < -w.lazy_margin)) return score.mg;

    // Pawn structure, from the pawn hash when it holds this pawn key. The endgame
    // adds its own pawn terms, so the two phases keep their scores under keys of
    // their own: an entry never hands one phase's score to the other.
    const uint64_t pawn_key = PawnTableKey(top.pawn_key, middle_game);
    PawnHashEntry& entry = PawnHashSlot(pawn_key);
    int pawn_score = 0;
    const bool hit = ProbePawnEntry(entry, pawn_key, &pawn_score);
    if (!hit) {
        const Score structure = EvalPawnStructure().score;
        pawn_score = middle_game ? structure.mg : structure.eg;
    }

    int result = 0;
    if (middle_game) {
        score += PiecePlacement<WHITE>(w) + PiecePlacement<BLACK>(w) + CentreOccupation(w);
        score += EvalPatterns() +
                 BlackKingSafety(black.bishop_code, white.bishop_code, queens, rooks) +
                 WhiteKingSafety(white.bishop_code, black.bishop_code, queens, rooks);
        result = score.mg + pawn_score;
    } else {
        EndgameCounts counts{};
        counts.sparse = Pieces <= 4 && pawns == 0;
        counts.edge_driven = counts.sparse && LoneKingReachedEdge;
        counts.pieces = Pieces;
        counts.rooks = rooks;
        counts.queens = queens;
        counts.white = {white.pieces + 1, white.pawns, white.bishop_code};
        counts.black = {black.pieces + 1, black.pawns, black.bishop_code};
        if (EvalEndgameKings(counts, &score) == EndgameVerdict::Drawn) return 0;
        result = score.eg + pawn_score;
    }

    // Always replace: the newest pawn structure is the likeliest to come again.
    if (!hit) StorePawnEntry(entry, pawn_key, pawn_score);
    return result;
}
