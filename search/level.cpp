#include "search/level.h"

#include <algorithm>
#include <cmath>

namespace {

// A level's plan at a few ratings, fitted in games against a reference ladder at
// 40 moves in 10 seconds; between two of them the budget grows geometrically,
// the error and the allowed loss fall linearly. The budget is enough at the
// lowest rating for the first iterations of every line, so that even the lowest
// level chooses among lines; up to about 1800 it binds before the clock of a
// fast game does, so that a lower level sees fewer plies ahead, as a weaker
// player does. Below 1000 a level may leave material hanging; from there on the
// loss it may choose stays under a minor piece.
struct Anchor {
    int elo;
    double nodes;
    int error_cp;
    int max_loss_cp;
};
constexpr Anchor ANCHORS[] = {
    {LEVEL_ELO_MIN, 4000, 400, 500},
    {1000, 4042, 365, 280},
    {1400, 7004, 282, 221},
    {1800, 1500000, 80, 80},
    {LEVEL_FULL_STRENGTH_ELO, 6000000, 0, 20},
};
constexpr int LEVEL_LINES = 4;
constexpr int THINK_PERCENT = 25;

} // namespace

LevelPlan PlanForElo(int elo) {
    elo = std::clamp(elo, LEVEL_ELO_MIN, LEVEL_ELO_MAX);
    LevelPlan p{};
    p.lines = 1;
    if (elo >= LEVEL_FULL_STRENGTH_ELO) {
        p.full_strength = true;
        return p;
    }
    int k = 0;
    while (ANCHORS[k + 1].elo <= elo) ++k;
    const Anchor& lo = ANCHORS[k];
    const Anchor& hi = ANCHORS[k + 1];
    const double t = static_cast<double>(elo - lo.elo) / (hi.elo - lo.elo);
    p.nodes = static_cast<uint64_t>(lo.nodes * std::pow(hi.nodes / lo.nodes, t));
    p.lines = LEVEL_LINES;
    p.error_cp = static_cast<int>(std::lround(lo.error_cp + (hi.error_cp - lo.error_cp) * t));
    p.max_loss_cp =
        static_cast<int>(std::lround(lo.max_loss_cp + (hi.max_loss_cp - lo.max_loss_cp) * t));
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
