// The static evaluation and the terms it adds up.
#pragma once

#include <cstdint>

#include "common/shared_words.h"
#include "eval/state.h"
#include "eval/weights.h"
#include "position/state.h"

// Score of the position in centipawns from White's point of view. *out is 0 for a
// dead draw by material, else the number of pieces that are not pawns.
int StaticEval(int* out);

// The evaluation under a table, with how often each of its entries was added.
struct EvalTrace {
    int counts[WEIGHT_ENTRIES]; // from White's point of view
    int phase;                  // 0 (endgame) .. PHASE_MAX (middle game)
    Score sum;                  // the entries times their counts
    int eval;                   // the evaluation, from White's point of view
    // The evaluation is the sum blended by the phase, nothing else: no dead draw,
    // no drawn set-up, no value outside the entries.
    bool linear;
};
// Generates both sides' moves (the mobility the evaluation reads) and evaluates
// the position whole, without the pawn table or the lazy exit.
void TraceEval(const EvalWeights& w, EvalTrace* trace);

// The phase of a position from its counts: pieces on the board (kings and pawns
// included), pawns, rooks and queens.
inline bool IsMiddleGame(int pieces, int pawns, int rooks, int queens) {
    return pieces > 19 || (rooks > 3 && pieces > 12) ||
           (queens > 1 && pieces > 12 && pieces - pawns > 6);
}

// ---- pawns.cpp: pawn structure, cached by pawn key

// The key under which the pawn table keeps the pawn score of a pawn key in a phase.
// The endgame adds pawn terms of its own, so its scores have keys of their own.
constexpr uint64_t ENDGAME_PAWN_KEY = 0x9E3779B97F4A7C15ULL;
constexpr uint64_t PawnTableKey(uint64_t pawn_key, bool middle_game) {
    return middle_game ? pawn_key : pawn_key ^ ENDGAME_PAWN_KEY;
}

// The pawn hash entry that a pawn key maps to.
inline PawnHashEntry& PawnHashSlot(uint64_t pawn_key) {
    return P_T_T[static_cast<uint32_t>(pawn_key) & static_cast<uint32_t>(PMAX_TT)];
}

// Starts loading the pawn entry that the next evaluation of the position on top
// of the move stack reads (in the classic form, its middle-game entry): the table
// is far larger than the caches.
inline void PrefetchPawnEntry() {
    const uint64_t key = move_stack[mv_stack_p].pawn_key ^ ActiveWeights->form.pawn_key_salt;
    __builtin_prefetch(&PawnHashSlot(key));
}

// The word an entry holds for pawn_key; false when it holds another key, or two
// threads' writes of it have crossed. Every search thread reads and writes the
// table. The tapered form keeps both phases' scores in one word.
inline bool ProbePawnWord(const PawnHashEntry& entry, uint64_t pawn_key, int64_t* word) {
    const int64_t stored = LoadSharedWord(entry.pawn_score);
    if ((LoadSharedWord(entry.pawn_key) ^ static_cast<uint64_t>(stored)) != pawn_key) return false;
    *word = stored;
    return true;
}

inline void StorePawnWord(PawnHashEntry& entry, uint64_t pawn_key, int64_t word) {
    StoreSharedWord(entry.pawn_score, word);
    StoreSharedWord(entry.pawn_key, pawn_key ^ static_cast<uint64_t>(word));
}

// The same for one score.
inline bool ProbePawnEntry(const PawnHashEntry& entry, uint64_t pawn_key, int* score) {
    int64_t word = 0;
    if (!ProbePawnWord(entry, pawn_key, &word)) return false;
    *score = static_cast<int>(word);
    return true;
}

inline void StorePawnEntry(PawnHashEntry& entry, uint64_t pawn_key, int score) {
    StorePawnWord(entry, pawn_key, int64_t{score});
}

struct PawnStructure {
    Score score; // from White's point of view, the endgame's own pawn terms included
    int isolated_white;
    int isolated_black;
};
// Isolated and passed pawns of both sides, and the endgame's terms: missing pawns,
// isolated pawns, passed pawns counted again and the best pair of passed pawns
// side by side. Writes every pawn record's middle-game passed-pawn bonus (0 when
// not passed) into its eval_bonus.
PawnStructure EvalPawnStructure();
// The same terms added to a sink; the isolated pawns counted into *counts.
template <class Sink> void PawnTerms(const EvalWeights& w, Sink& sink, PawnStructure* counts);

// ---- king_safety.cpp: the king's shelter in the middle game
Score WhiteKingSafety(int ownBishops, int oppBishops, int queens, int rooks);
Score BlackKingSafety(int ownBishops, int oppBishops, int queens, int rooks);
// Both kings' shelters added to a sink.
template <class Sink>
void KingSafetyTerms(const EvalWeights& w, Sink& sink, int white_bishops, int black_bishops,
                     int queens, int rooks);

// ---- patterns.cpp: trapped and blocked pieces on fixed squares
Score EvalPatterns();
template <class Sink> void PatternTerms(const EvalWeights& w, Sink& sink);

// ---- knights.cpp: knights posted deep in the enemy half
Score WhiteKnightMiddleGameEval(int square);
Score BlackKnightMiddleGameEval(int square);
// Side S's knight on square, added to a sink.
template <int S, class Sink> void KnightOutpost(const EvalWeights& w, Sink& sink, int square);

// ---- endgame.cpp: king placement in the endgame

// Value, for the side with bishop and knight, of the bare enemy king on square,
// given that side's bishop colour code (1 light, 2 dark; anything else gives 0).
int Eval_KingKnightBishop_vs_King(int square, int bishopCode);

// What the endgame king placement needs to know about one side's material.
struct SideMaterial {
    int pieces; // with its king
    int pawns;
    int bishop_code; // 0 none, 1 light, 2 dark, 3 one of each ...
};
struct EndgameCounts {
    bool sparse;      // at most four pieces and no pawn on the board
    bool edge_driven; // sparse, and a bare king has stood on the edge in this game
    int pieces;       // both sides, kings and pawns included
    int rooks;        // both colours
    int queens;       // both colours
    SideMaterial white, black;
};
enum class EndgameVerdict { Scored, Drawn };
// Places both kings, White's first, and adds their terms to *score; or recognises
// a drawn king-and-pawn ending, returns Drawn and leaves *score alone (the caller
// then scores the position 0).
EndgameVerdict EvalEndgameKings(const EndgameCounts& counts, Score* score);
// The same terms added to a sink; on Drawn the sink holds a part of them.
template <class Sink>
EndgameVerdict EndgameKingTerms(const EvalWeights& w, Sink& sink, const EndgameCounts& counts);
