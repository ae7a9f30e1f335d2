#include "search/level.h"

#include <algorithm>
#include <cmath>

namespace {

// The node budget of the iterations doubles every this many rating points, from
// LOWEST_NODES at the lowest rating: enough for a first iteration of every line,
// so that even the lowest level chooses among lines.
constexpr double ELO_PER_DOUBLING = 160.0;
constexpr double LOWEST_NODES = 20000.0;
// The random error at the lowest rating, falling to nothing at the highest.
constexpr int LOWEST_ERROR_CP = 300;
// Below this rating a level may leave material hanging.
constexpr int LOWEST_LEVELS_BELOW = 1000;
constexpr int LOWEST_LEVELS_MAX_LOSS_CP = 500;
// Above the lowest levels the loss a level may choose falls from this to the
// least at the highest rating: less than a minor piece, so no piece hangs.
constexpr int MAX_LOSS_CP = 200;
constexpr int LEAST_LOSS_CP = 20;
constexpr int LEVEL_LINES = 4;
constexpr int THINK_PERCENT = 25;

} // namespace

LevelPlan PlanForElo(int elo) {
    elo = std::clamp(elo, LEVEL_ELO_MIN, LEVEL_ELO_MAX);
    const int above_min = elo - LEVEL_ELO_MIN;
    const int below_max = LEVEL_ELO_MAX - elo;
    constexpr int span = LEVEL_ELO_MAX - LEVEL_ELO_MIN;
    LevelPlan p{};
    p.nodes = static_cast<uint64_t>(LOWEST_NODES * std::exp2(above_min / ELO_PER_DOUBLING));
    p.lines = below_max > 0 ? LEVEL_LINES : 1;
    p.error_cp = LOWEST_ERROR_CP * below_max / span;
    const bool lowest = elo < LOWEST_LEVELS_BELOW;
    p.max_loss_cp = lowest ? LOWEST_LEVELS_MAX_LOSS_CP
                           : LEAST_LOSS_CP + (MAX_LOSS_CP - LEAST_LOSS_CP) * below_max /
                                                 (LEVEL_ELO_MAX - LOWEST_LEVELS_BELOW);
    p.think_percent = THINK_PERCENT;
    return p;
}

uint64_t NextRandom(uint64_t* state) {
    // splitmix64: every seed, 0 included, gives a well-mixed sequence.
    uint64_t z = (*state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int ChooseLine(const int* scores, int count, const LevelPlan& plan, uint64_t* state) {
    if (count <= 1) return 0;
    const int best = *std::max_element(scores, scores + count);
    int chosen = -1;
    long long chosen_value = 0;
    for (int i = 0; i < count; ++i) {
        if (best - scores[i] > plan.max_loss_cp) continue;
        const long long error =
            plan.error_cp > 0 ? static_cast<long long>(NextRandom(state) %
                                                       static_cast<uint64_t>(plan.error_cp + 1))
                              : 0;
        const long long value = scores[i] + error;
        if (chosen < 0 || value > chosen_value) {
            chosen = i;
            chosen_value = value;
        }
    }
    return chosen;
}
