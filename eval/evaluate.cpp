// StaticEval: material, square tables, mobility and pairs for every position; then
// pawn structure from the pawn hash and the middle-game and endgame terms, as the
// table's form asks.
#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "eval/eval.h"
#include "eval/relative.h"
#include "eval/tables.h"
#include "movegen/movegen.h"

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

// Pawns by side (ColourIndex): per file (1..8), the rank (1..8, from the side's
// own view) of its rearmost pawn on each file, 9 for none, and per square colour
// (WhiteSq). The tapered form's terms read them.
struct PawnFiles {
    int count[2][10] = {};
    int rear[2][10] = {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
    int on[2][2] = {};

    template <int S> void Add(int square) {
        const int side = ColourIndex(S), f = ColNum[square];
        ++count[side][f];
        ++on[side][WhiteSq[square]];
        rear[side][f] = std::min(rear[side][f], RelRank<S>(square));
    }
};

// The square that plays for side S the role the given square plays for White.
template <int S> int OwnSquare(int square) {
    return S == WHITE ? square : MirrorSquare[square];
}

// Counting pass over side S's list: square tables and mobility, and in the tapered
// form material, the square tables of every piece and S's pawn files (the classic
// form keeps none). Adds S's rooks and queens to the shared counts.
template <int S, bool Tapered, class Sink, class Files>
void CountSide(const EvalWeights& w, Sink& sink, SideCount& c, int& rooks, int& queens,
               Files& files) {
    using T = SideTraits<S>;
    auto add = [&](const Score& entry) { sink.Add(entry, Sign<S>); };
    for (const PIECE* p = Pool<S>()[0].next; p; p = p->next) {
        ++c.pieces;
        const int own = OwnSquare<S>(p->square);
        const int kind = p->type - T::Offset;
        if (Tapered && kind >= WPAWN && kind <= WQUEEN) add(w.material[kind - WPAWN]);
        switch (kind) {
        case WPAWN:
            ++c.pawns;
            add(w.pawn_square[own]);
            if constexpr (Tapered) files.template Add<S>(p->square);
            break;
        case WKNIGHT:
            ++c.knights;
            sink.Add(w.mobility[0], Sign<S> * p->eval_bonus);
            add(w.knight_square[own]);
            break;
        case WBISHOP:
            ++c.bishops;
            sink.Add(w.mobility[1], Sign<S> * p->eval_bonus);
            if constexpr (Tapered) add(w.bishop_square[own]);
            c.bishop_code += BishopSquareColor[WhiteSq[p->square]];
            break;
        case WROOK:
            ++rooks;
            sink.Add(w.mobility[2], Sign<S> * p->eval_bonus);
            if constexpr (Tapered) add(w.rook_square[own]);
            break;
        case WQUEEN:
            ++queens;
            sink.Add(w.mobility[3], Sign<S> * p->eval_bonus);
            if constexpr (Tapered) add(w.queen_square[own]);
            break;
        default: break;
        }
    }
    if constexpr (Tapered) add(w.king_square[OwnSquare<S>(KingSquare<S>())]);
}

// Kings' steps from one square to another.
int KingDistance(int a, int b) {
    return std::max(std::abs(ColNum[a] - ColNum[b]), std::abs(RowNum[a] - RowNum[b]));
}

// Whether S's pawn on square has no enemy pawn ahead of it on its file or the
// files beside it: an enemy pawn at enemy rank e stands at S's rank 9 - e.
template <int S> bool EnemyPawnAhead(const PawnFiles& files, int file, int rank) {
    const int enemy_rear = files.rear[ColourIndex(SideTraits<S>::Them)][file];
    return enemy_rear != 9 && 9 - enemy_rear > rank;
}

template <int S> bool IsPassed(const PawnFiles& files, int square) {
    const int f = ColNum[square], rank = RelRank<S>(square);
    return !EnemyPawnAhead<S>(files, f - 1, rank) && !EnemyPawnAhead<S>(files, f, rank) &&
           !EnemyPawnAhead<S>(files, f + 1, rank);
}

// A knight of S on its fourth to sixth rank, guarded by a pawn of S, that no
// enemy pawn on the files beside it can come to attack.
template <int S> bool SafeOutpost(const PawnFiles& files, int square) {
    using T = SideTraits<S>;
    const int f = ColNum[square], rank = RelRank<S>(square);
    if (rank < 4 || rank > 6) return false;
    if (board[square - T::Up - 1]->type != T::Pawn && board[square - T::Up + 1]->type != T::Pawn)
        return false;
    return !EnemyPawnAhead<S>(files, f - 1, rank) && !EnemyPawnAhead<S>(files, f + 1, rank);
}

// The tapered form's terms of side S: rooks on open and half-open files, doubled
// pawns, enemy pieces attacked by a pawn, pieces near the enemy king, the kings'
// distances to S's passed pawns, bishops hemmed in by their own pawns and knights
// on safe outposts.
template <int S, class Sink>
void TaperedTerms(const EvalWeights& w, Sink& sink, const PawnFiles& files) {
    using T = SideTraits<S>;
    const int* own = files.count[ColourIndex(S)];
    const int* theirs = files.count[ColourIndex(T::Them)];
    const int* own_on = files.on[ColourIndex(S)];
    int doubled = 0, open = 0, half_open = 0;
    int own_king_distance = 0, enemy_king_distance = 0, blocked = 0;
    int bishop_pawns = 0, outposts = 0;
    for (int f = 1; f <= 8; ++f) doubled += own[f] > 1 ? own[f] - 1 : 0;
    const int our_king = KingSquare<S>(), their_king = KingSquare<T::Them>();
    for (const PIECE* p = Pool<S>()[0].next; p; p = p->next) {
        const int kind = p->type - T::Offset;
        if (kind >= WKNIGHT && kind <= WQUEEN && KingDistance(p->square, their_king) <= 2)
            sink.Add(w.king_zone_piece[kind - WKNIGHT], Sign<S>);
        if (p->type == T::Bishop) {
            bishop_pawns += own_on[WhiteSq[p->square]];
        } else if (p->type == T::Knight) {
            outposts += SafeOutpost<S>(files, p->square);
        } else if (p->type == T::Rook) {
            const int f = ColNum[p->square];
            if (own[f] == 0) (theirs[f] == 0 ? open : half_open) += 1;
        } else if (p->type == T::Pawn) {
            for (int to : {p->square + T::Up - 1, p->square + T::Up + 1}) {
                const int victim = board[to]->type;
                if (victim >= T::EnemyKnight && victim <= T::EnemyQueen)
                    sink.Add(w.pawn_threat[victim - T::EnemyKnight], Sign<S>);
            }
            const int rank = RelRank<S>(p->square);
            if (rank >= 4 && IsPassed<S>(files, p->square)) {
                const int stop = p->square + T::Up;
                own_king_distance += (rank - 3) * KingDistance(our_king, stop);
                enemy_king_distance += (rank - 3) * KingDistance(their_king, stop);
                blocked += board[stop]->type != EMPTY;
            }
        }
    }
    sink.Add(w.passed_own_king_distance, Sign<S> * own_king_distance);
    sink.Add(w.passed_enemy_king_distance, Sign<S> * enemy_king_distance);
    sink.Add(w.passed_blocked, Sign<S> * blocked);
    sink.Add(w.bishop_own_pawns, Sign<S> * bishop_pawns);
    sink.Add(w.knight_safe_outpost, Sign<S> * outposts);
    sink.Add(w.doubled_pawn, Sign<S> * doubled);
    sink.Add(w.rook_open_file, Sign<S> * open);
    sink.Add(w.rook_half_open_file, Sign<S> * half_open);
}

// King and one minor against a bare king, bare kings, and bishops of one colour.
bool DeadDraw(const SideCount& white, const SideCount& black, int pawns, int rooks, int queens) {
    if (pawns || rooks || queens) return false;
    return Pieces <= 3 ||
           (Pieces == 4 && white.bishops == 1 && white.bishop_code == black.bishop_code);
}

// Knights and bishops still at home, knights posted forward, rooks on the seventh.
template <int S, class Sink> void PiecePlacement(const EvalWeights& w, Sink& sink) {
    const PIECE* pool = Pool<S>();
    using T = SideTraits<S>;
    auto add = [&](const Score& entry) { sink.Add(entry, Sign<S>); };
    // A knight of S on either knight's home square, whichever knight it is.
    for (int home : {Rel<S>(sq::g1), Rel<S>(sq::b1)})
        if (board[home]->type == T::Knight) add(w.knight_at_home);
    for (int i = 6; i <= 7; ++i)
        if (pool[i].square != 0) KnightOutpost<S>(w, sink, pool[i].square);
    if (pool[4].square == Rel<S>(sq::f1)) add(w.bishop_at_home);
    if (pool[5].square == Rel<S>(sq::c1)) add(w.bishop_at_home);
    for (int i = 2; i <= 3; ++i)
        if (pool[i].square != 0 && RelRank<S>(pool[i].square) == 7) add(w.rook_on_seventh);
}

template <class Sink> void CentreOccupation(const EvalWeights& w, Sink& sink) {
    int count = 0;
    for (int s : {sq::e4, sq::d4, sq::e5, sq::d5}) {
        const int type = board[s]->type;
        if (type >= WPAWN && type <= WKING) ++count;
        if (type > BLACK_OFFSET) --count;
    }
    sink.Add(w.centre_piece, count);
}

// A pawn score of both phases in one table word.
int64_t PackScore(Score s) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(s.mg)) << 32 |
                                static_cast<uint32_t>(s.eg));
}
Score UnpackScore(int64_t v) {
    return {static_cast<int32_t>(static_cast<uint64_t>(v) >> 32), static_cast<int32_t>(v)};
}

// How the evaluation runs: for the search, with the pawn table and the lazy exit;
// or whole, every term added to the sink, for a trace.
enum class Run { Search, Whole };

template <bool Tapered, class Sink>
int Evaluate(const EvalWeights& w, Sink& sink, Run run, int* out, int* phase_out) {
    const mv_st& top = move_stack[mv_stack_p];
    constexpr bool tapered = Tapered;
    *phase_out = 0;

    SideCount white{}, black{};
    int rooks = 0, queens = 0;
    std::conditional_t<Tapered, PawnFiles, char> files{};
    if constexpr (!tapered) sink.AddFixed(Both(top.material));
    CountSide<WHITE, Tapered>(w, sink, white, rooks, queens, files);
    CountSide<BLACK, Tapered>(w, sink, black, rooks, queens, files);

    // Pairs. The bishop pair is worth less while the position is still closed.
    const int pawns = white.pawns + black.pawns;
    const Score& bishop_pair = pawns > 14 ? w.bishop_pair_closed : w.bishop_pair;
    sink.Add(bishop_pair, (white.bishops == 2) - (black.bishops == 2));
    sink.Add(w.knight_pair, (white.knights == 2) - (black.knights == 2));

    Pieces = white.pieces + 1 + black.pieces + 1;
    *out = Pieces - pawns;
    if (DeadDraw(white, black, pawns, rooks, queens)) {
        *out = 0;
        return 0;
    }

    // The phase: PHASE_MAX in the whole middle game, 0 in the endgame.
    int phase = 0;
    if (tapered) {
        const int* by_kind = w.form.phase;
        phase = by_kind[0] * (white.knights + black.knights) +
                by_kind[1] * (white.bishops + black.bishops) + by_kind[2] * rooks +
                by_kind[3] * queens;
        phase = std::min(phase, PHASE_MAX);
    } else {
        phase = IsMiddleGame(Pieces, pawns, rooks, queens) ? PHASE_MAX : 0;
    }
    *phase_out = phase;
    const bool middle_game = phase == PHASE_MAX;
    // Lazy exit: nothing below can make up for this much material.
    const int margin = w.form.lazy_margin;
    if (run == Run::Search && margin > 0 && (tapered || middle_game)) {
        const int so_far = Blend(sink.sum, phase);
        if (so_far > margin || so_far < -margin) return so_far;
    }

    // Pawn structure, from the pawn hash when it holds this pawn key. In the
    // classic form the endgame adds its own pawn terms, so the two phases keep
    // their scores under keys of their own: an entry never hands one phase's score
    // to the other. The tapered form keeps both phases in one entry.
    PawnStructure counts{};
    const uint64_t pawn_key =
        PawnTableKey(top.pawn_key ^ w.form.pawn_key_salt, tapered || middle_game);
    // A whole evaluation (a tuner's, perhaps with no tables allocated) never
    // touches the pawn table.
    PawnHashEntry* entry = run == Run::Search ? &PawnHashSlot(pawn_key) : nullptr;
    int64_t stored = 0;
    bool store = false;
    if (!entry) {
        PawnTerms(w, sink, &counts);
    } else if (int cached = 0; !tapered && ProbePawnEntry(*entry, pawn_key, &cached)) {
        sink.AddFixed(Both(cached));
    } else if (tapered && ProbePawnWord(*entry, pawn_key, &stored)) {
        sink.AddFixed(UnpackScore(stored));
    } else {
        ScoreSink structure;
        PawnTerms(w, structure, &counts);
        sink.AddFixed(structure.sum);
        stored = tapered ? PackScore(structure.sum)
                         : (middle_game ? structure.sum.mg : structure.sum.eg);
        store = true;
    }

    if constexpr (Tapered) {
        TaperedTerms<WHITE>(w, sink, files);
        TaperedTerms<BLACK>(w, sink, files);
    }
    if (tapered || middle_game) {
        PiecePlacement<WHITE>(w, sink);
        PiecePlacement<BLACK>(w, sink);
        CentreOccupation(w, sink);
        PatternTerms(w, sink);
        KingSafetyTerms(w, sink, white.bishop_code, black.bishop_code, queens, rooks);
    }
    if (tapered || !middle_game) {
        EndgameCounts c{};
        c.sparse = Pieces <= 4 && pawns == 0;
        c.edge_driven = c.sparse && LoneKingReachedEdge;
        c.pieces = Pieces;
        c.rooks = rooks;
        c.queens = queens;
        c.white = {white.pieces + 1, white.pawns, white.bishop_code};
        c.black = {black.pieces + 1, black.pawns, black.bishop_code};
        if (EndgameKingTerms(w, sink, c) == EndgameVerdict::Drawn) {
            sink.AddFixed({});
            return 0;
        }
    }

    // Always replace: the newest pawn structure is the likeliest to come again.
    if (store) StorePawnWord(*entry, pawn_key, stored);
    return Blend(sink.sum, phase);
}

} // namespace

int StaticEval(int* out) {
    const EvalWeights& w = *ActiveWeights;
    ScoreSink sink;
    int phase = 0;
    return w.form.tapered ? Evaluate<true>(w, sink, Run::Search, out, &phase)
                          : Evaluate<false>(w, sink, Run::Search, out, &phase);
}

void TraceEval(const EvalWeights& w, EvalTrace* trace) {
    // Mobility as both sides' move generation leaves it in the piece records.
    MOVE list[MOVE_LIST_SIZE];
    FindAllWhiteMoves(list, -1);
    FindAllBlackMoves(list, -1);
    std::fill(trace->counts, trace->counts + WEIGHT_ENTRIES, 0);
    TraceSink sink{{}, &w, trace->counts};
    int pieces = 0;
    trace->eval = w.form.tapered ? Evaluate<true>(w, sink, Run::Whole, &pieces, &trace->phase)
                                 : Evaluate<false>(w, sink, Run::Whole, &pieces, &trace->phase);
    trace->sum = sink.sum;
    trace->linear = sink.linear && pieces != 0;
}
