// The ends of a game and the words the engine prints for each.
#include "common/results.h"

#include <iterator>

#include "common/types.h"

namespace {

constexpr int WORDINGS = 4;

// A row an ending, in the order of GameEnding; a column an occasion, in the order
// of ResultWording. Misspellings and odd spacing included, these are the texts as
// they have always been printed.
constexpr const char* RESULT_TEXTS[][WORDINGS] = {
    // AfterMove, XboardNoMove, ConsoleNoMove, ConsoleTurn
    {"0-1 {Black Checkmates}", "0-1 {Black Mates}", "Black Mates.  GAME OVER  (0 - 1)",
     "Black Checkmates !!  GAME OVER (0-1)"},
    {"1-0 {White Checkmates}", "1-0 {White Mates}", "White Mates.  GAME OVER  (1 - 0)",
     "White Checkmates !!  GAME OVER (1-0)"},
    {"1/2-1/2 {Stalemate}", "1/2-1/2 {Draw. Stalemate.}",
     "Drawn. Stalemate.  GAME OVER  (1/2 - 1/2)", "Stalemate.  GAME OVER  (1/2 - 1/2)"},
    {"1/2-1/2 {Draw. Not enough material.}", "1/2-1/2 {Draw. Not enough material.}",
     "Drawn. Not enought pieces for mate.  GAME OVER  (1/2 - 1/2)",
     "Draw.  Not enough Material. (1/2 - 1/2)"},
    {"1/2-1/2 {Draw by repetition}", "", "", ""},
    {"1/2-1/2 {Draw by fifty moves rule}", "", "", ""},
    {"", "0-1 {White resigns}", "White resigns.  GAME OVER  (0 - 1)", ""},
    {"", "1-0 {Black resigns}", "Black resigns.  GAME OVER  (1 - 0)", ""},
};
static_assert(std::size(RESULT_TEXTS) == static_cast<int>(GameEnding::BlackResigns) + 1);
static_assert(WORDINGS == static_cast<int>(ResultWording::ConsoleTurn) + 1);

} // namespace

const char* ResultText(GameEnding ending, ResultWording wording) {
    return RESULT_TEXTS[static_cast<int>(ending)][static_cast<int>(wording)];
}

GameEnding Checkmated(int side) {
    return side == WHITE ? GameEnding::WhiteMated : GameEnding::BlackMated;
}

GameEnding Resigns(int side) {
    return side == WHITE ? GameEnding::WhiteResigns : GameEnding::BlackResigns;
}
