// StaticEval: material, square tables, mobility and pairs for every position; then
// pawn structure from the pawn hash and either the middle-game or the endgame
// terms.
#include "eval/eval.h"
#include "eval/relative.h"
#include "eval/tables.h"

constinit thread_local int Pieces = 0;

namespace {

constexpr int LAZY_MARGIN = 250;
constexpr int BISHOP_PAIR_CLOSED = 18; // with 15 or 16 pawns on the board
constexpr int BISHOP_PAIR = 35;
constexpr int KNIGHT_PAIR = 10;
constexpr int KNIGHT_AT_HOME = 7;
constexpr int BISHOP_AT_HOME = 5;
constexpr int CENTRE_PIECE = 5;
constexpr int ROOK_ON_SEVENTH = 15;

// What the counting pass learns about one side.
struct SideCount {
    int pieces; // without the king
    int pawns;
    int knights;
    int bishops;
    int bishop_code;
};

// Counting pass over side S's list. Returns S's piece-square and mobility terms
// from White's point of view; adds S's rooks and queens to the shared counts.
template <int S> int CountSide(SideCount& c, int& rooks, int& queens) {
    using T = SideTraits<S>;
    // Black's pawn table already holds negated values.
    const int* pawn_table = S == WHITE ? W_Pawn_E : B_Pawn_E;
    int score = 0;
    for (const PIECE* p = Pool<S>()[0].next; p; p = p->next) {
        ++c.pieces;
        switch (p->type) {
        case T::Pawn:
            ++c.pawns;
            score += pawn_table[p->square];
            break;
        case T::Knight:
            ++c.knights;
            score += Sign<S> * (p->eval_bonus + KnightE[p->square]);
            break;
        case T::Bishop:
            ++c.bishops;
            score += Sign<S> * p->eval_bonus;
            c.bishop_code += BishopSquareColor[WhiteSq[p->square]];
            break;
        case T::Rook:
            ++rooks;
            score += Sign<S> * p->eval_bonus;
            break;
        case T::Queen:
            ++queens;
            score += Sign<S> * p->eval_bonus;
            break;
        default: break;
        }
    }
    return score;
}

// King and one minor against a bare king, bare kings, and bishops of one colour.
bool DeadDraw(const SideCount& white, const SideCount& black, int pawns, int rooks, int queens) {
    if (pawns || rooks || queens) return false;
    return Pieces <= 3 ||
           (Pieces == 4 && white.bishops == 1 && white.bishop_code == black.bishop_code);
}

// Knights and bishops still at home, knights posted forward, rooks on the seventh.
// White's point of view.
template <int S> int PiecePlacement() {
    const PIECE* pool = Pool<S>();
    int score = 0;
    using T = SideTraits<S>;
    // A knight of S on either knight's home square, whichever knight it is.
    for (int home : {Rel<S>(sq::g1), Rel<S>(sq::b1)})
        if (board[home]->type == T::Knight) score -= Sign<S> * KNIGHT_AT_HOME;
    for (int i = 6; i <= 7; ++i) {
        const int square = pool[i].square;
        if (square == 0) continue;
        if constexpr (S == WHITE)
            score += WhiteKnightMiddleGameEval(square);
        else
            score += BlackKnightMiddleGameEval(square);
    }
    if (pool[4].square == Rel<S>(sq::f1)) score -= Sign<S> * BISHOP_AT_HOME;
    if (pool[5].square == Rel<S>(sq::c1)) score -= Sign<S> * BISHOP_AT_HOME;
    for (int i = 2; i <= 3; ++i)
        if (pool[i].square != 0 && RelRank<S>(pool[i].square) == 7)
            score += Sign<S> * ROOK_ON_SEVENTH;
    return score;
}

int CentreOccupation() {
    int score = 0;
    for (int s : {sq::e4, sq::d4, sq::e5, sq::d5}) {
        const int type = board[s]->type;
        if (type >= WPAWN && type <= WKING) score += CENTRE_PIECE;
        if (type > BLACK_OFFSET) score -= CENTRE_PIECE;
    }
    return score;
}

} // namespace

int StaticEval(int* out) {
    const mv_st& top = move_stack[mv_stack_p];

    // Material, pawn and knight squares, mobility from the last move generation.
    SideCount white{}, black{};
    int rooks = 0, queens = 0;
    int score = top.material;
    score += CountSide<WHITE>(white, rooks, queens);
    score += CountSide<BLACK>(black, rooks, queens);

    // Pairs. The bishop pair is worth less while the position is still closed.
    const int pawns = white.pawns + black.pawns;
    const int bishop_pair = pawns > 14 ? BISHOP_PAIR_CLOSED : BISHOP_PAIR;
    if (white.bishops == 2) score += bishop_pair;
    if (black.bishops == 2) score -= bishop_pair;
    if (white.knights == 2) score += KNIGHT_PAIR;
    if (black.knights == 2) score -= KNIGHT_PAIR;

    Pieces = white.pieces + 1 + black.pieces + 1;
    *out = Pieces - pawns;
    if (DeadDraw(white, black, pawns, rooks, queens)) {
        *out = 0;
        return 0;
    }

    const bool middle_game = IsMiddleGame(Pieces, pawns, rooks, queens);
    // Lazy exit: nothing below can make up for this much material in the middle game.
    if (middle_game && (score > LAZY_MARGIN || score < -LAZY_MARGIN)) return score;

    // Pawn structure, from the pawn hash when it holds this pawn key. The endgame
    // adds its own pawn terms, so the two phases keep their scores under keys of
    // their own: an entry never hands one phase's score to the other.
    const uint64_t pawn_key = PawnTableKey(top.pawn_key, middle_game);
    PawnHashEntry& entry = PawnHashSlot(pawn_key);
    int pawn_score = 0;
    const bool hit = ProbePawnEntry(entry, pawn_key, &pawn_score);
    PawnStructure structure{};
    if (!hit) {
        structure = EvalPawnStructure();
        pawn_score = structure.score;
    }

    if (middle_game) {
        score += pawn_score;
        score += PiecePlacement<WHITE>() + PiecePlacement<BLACK>() + CentreOccupation();
        score += EvalPatterns() +
                 BlackKingSafety(black.bishop_code, white.bishop_code, queens, rooks) +
                 WhiteKingSafety(white.bishop_code, black.bishop_code, queens, rooks);
    } else {
        if (!hit) pawn_score += EndgamePawnTerms(structure, white.pawns, black.pawns);
        score += pawn_score;
        EndgameCounts counts{};
        counts.sparse = Pieces <= 4 && pawns == 0;
        counts.edge_driven = counts.sparse && LoneKingReachedEdge;
        counts.pieces = Pieces;
        counts.rooks = rooks;
        counts.queens = queens;
        counts.white = {white.pieces + 1, white.pawns, white.bishop_code};
        counts.black = {black.pieces + 1, black.pawns, black.bishop_code};
        if (EvalEndgameKings(counts, &score) == EndgameVerdict::Drawn) return 0;
    }

    // Always replace: the newest pawn structure is the likeliest to come again.
    if (!hit) StorePawnEntry(entry, pawn_key, pawn_score);
    return score;
}
