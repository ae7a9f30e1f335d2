// Playing levels: a strength below the engine's full one, chosen by rating. A
// level searches with a node budget that grows with the rating, looks at a few
// root lines, and picks among those not much worse than the best with a random
// error that shrinks as the rating grows: its mistakes are a weaker player's
// (a shallower view, a passive move), not gifts.
#pragma once

#include <cstdint>

// The ratings a level can be set to; 0 stands for full strength.
constexpr int LEVEL_ELO_MIN = 800;
constexpr int LEVEL_ELO_MAX = 2400;
// From this rating on a level plays at full strength: the engine's default
// style at 40 moves in 10 seconds measures about this on the rating scale the
// levels are fitted to, so higher ratings can ask for no more.
constexpr int LEVEL_FULL_STRENGTH_ELO = 2000;

// How a level searches and chooses.
struct LevelPlan {
    bool full_strength; // no budget, one line, no error: the engine's own play
    uint64_t nodes;     // the node budget of the iterations
    int lines;          // root lines searched (MultiPV)
    int error_cp;       // each line's score gets a random bonus of up to this
    int max_loss_cp;    // a line scored more than this below the best is never
                        // chosen (a mate found is so always played)
    int think_percent;  // of the move's allotment, the least a timed move takes
};

// The plan of a rating, held to LEVEL_ELO_MIN .. LEVEL_ELO_MAX.
LevelPlan PlanForElo(int elo);

// A small, fast generator with a state the caller keeps: reproducible from a seed.
uint64_t NextRandom(uint64_t* state);

// The line a level plays among count lines, by their scores (side to move's
// view). *state is the generator's state.
int ChooseLine(const int* scores, int count, const LevelPlan& plan, uint64_t* state);
