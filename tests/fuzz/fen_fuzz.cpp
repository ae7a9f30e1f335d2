// FEN text as the UCI front end hands it to the loader: every text either loads a
// whole, consistent position or ends with a fatal message.
#include "position/position.h"
#include "tests/fuzz/harness.h"
#include "textio/fen.h"

namespace {

// Piece codes of the 64 playing squares.
struct Placement {
    int types[64];
    bool operator==(const Placement& o) const {
        for (int i = 0; i < 64; ++i)
            if (types[i] != o.types[i]) return false;
        return true;
    }
};

Placement CurrentPlacement() {
    Placement p;
    for (int i = 0; i < 64; ++i) p.types[i] = board[board64[i]]->type;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzNewInput();
    const std::string text = TextOf(data, size);
    int to_move = 0;
    if (!RunsToEnd([&] { to_move = LoadFENPosition(text.c_str()); })) return 0;
    Require(to_move == WHITE || to_move == BLACK, "the loader names a side to move");
    side = to_move;
    RequireConsistentPosition("after loading FEN");

    // The engine's own FEN text of what it loaded loads to the same placement.
    const Placement loaded = CurrentPlacement();
    const std::string shown = ShowFENPosition();
    Require(RunsToEnd([&] { to_move = LoadFENPosition(shown.c_str()); }),
            "the engine's own FEN text loads");
    Require(to_move == side, "the side to move survives a round trip");
    Require(CurrentPlacement() == loaded, "the placement survives a round trip");

    ExerciseMoves();
    return 0;
}
