// tenby-tune [-w WEIGHTS] [-e EPOCHS] [-r RATE] [-k K] [-f GROUPS] [-m USES]
//            [-l PULL] [-o OUT] DATA...
// Fits the evaluation's weights to game results. Each position of the data files
// (lines "<FEN> [<result>]", result 1.0, 0.5 or 0.0 from White's side; lines
// starting with '#' skipped, "# game N" naming the game of the lines after it) is
// traced once under the starting table (the untuned one, or the table a file
// written by this tool holds): how often each entry was added, and the phase. An
// evaluation is then a sum over those counts, so an epoch never calls the engine.
// The loss is the mean squared error between the result and
// 1 / (1 + 10^(-K e / 400)); K is fitted first on the starting table unless given.
// Adam moves the values by full-batch gradients, except the groups -f names and
// each phase value that fewer than USES training positions weigh (default 500: a
// few hundred games say nothing reliable of one square). By default the material
// and the mobility are frozen: the material sets the scale the search's margins
// are written in, and the mobility a trace counts afresh is not the one the
// search reads, which each piece keeps from the last move generation that
// reached it. A pull of PULL * 1e-9 * (w - w0)^2 per value (default 10) keeps
// each value near its start unless the data say otherwise; the loss printed is
// the error alone. A tenth of the games (of the positions, in a file without game
// lines) is held out, and the weights of the epoch with the lowest held-out loss
// are written as a C++ source of the table (TUNED_WEIGHTS), which this tool also
// reads back with -w.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "eval/weights_file.h"
#include "position/position.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "tools/arguments.h"

namespace {

struct Options {
    std::string weights; // starting table; empty for the untuned one
    long long epochs = 2000;
    double rate = 1.0;
    double k = 0; // 0: fit it
    std::vector<std::string> frozen{"material", "mobility"};
    long long min_uses = 500;
    double pull = 10e-9;
    std::string out = "tuned_weights.cpp";
    std::vector<std::string> data;
    std::string command; // as given, for the file's header
};

int Usage() {
    std::fprintf(stderr, "usage: tenby-tune [-w WEIGHTS] [-e EPOCHS] [-r RATE] [-k K] [-f GROUPS] "
                         "[-m USES] [-l PULL] [-o OUT] DATA...\n");
    return 2;
}

// One position: its result, phase and the entries it uses.
struct Position {
    float result;
    int phase;
    bool held_out;
    uint32_t first, count; // its terms in Data::terms
};
struct Term {
    uint32_t entry;
    int32_t count;
};
struct Data {
    std::vector<Position> positions;
    std::vector<Term> terms;
    long long skipped = 0;
};

// Reads "<FEN> [<result>]"; false for any other line.
bool ReadLine(const std::string& line, std::string* fen, float* result) {
    const std::size_t open = line.rfind('[');
    if (open == std::string::npos || open == 0) return false;
    const std::string value = line.substr(open + 1, line.find(']', open) - open - 1);
    if (value == "1.0" || value == "1")
        *result = 1.0f;
    else if (value == "0.5" || value == "1/2")
        *result = 0.5f;
    else if (value == "0.0" || value == "0")
        *result = 0.0f;
    else
        return false;
    *fen = line.substr(0, open);
    return true;
}

void Load(const std::string& path, const EvalWeights& start, Data* data) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    EvalTrace trace;
    // Positions of one game share its result: a game's positions are held out
    // together, or the held-out loss would see the games it was fitted to.
    // A game a file holds twice (a generator run resumed by count could write
    // one again) is read once.
    long long game = -1;
    bool repeated = false;
    std::set<long long> games;
    std::size_t in_file = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# game ", 0) == 0) {
            game = std::atoll(line.c_str() + 7);
            repeated = !games.insert(game).second;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (repeated) {
            ++data->skipped;
            continue;
        }
        std::string fen;
        float result = 0;
        const FenResult loaded = ReadLine(line, &fen, &result) ? LoadFEN(fen.c_str()) : FenResult{};
        if (!loaded.ok) {
            ++data->skipped;
            continue;
        }
        side = loaded.side_to_move;
        TraceEval(start, &trace);
        if (!trace.linear) {
            ++data->skipped;
            continue;
        }
        const bool held_out = (game >= 0 ? static_cast<std::size_t>(game) : in_file) % 10 == 9;
        ++in_file;
        Position p{result, trace.phase, held_out, static_cast<uint32_t>(data->terms.size()), 0};
        for (int i = 0; i < WEIGHT_ENTRIES; ++i)
            if (trace.counts[i]) data->terms.push_back({static_cast<uint32_t>(i), trace.counts[i]});
        p.count = static_cast<uint32_t>(data->terms.size()) - p.first;
        data->positions.push_back(p);
    }
}

// The weights as doubles: middle game then endgame value of each entry.
using Params = std::vector<double>;

double Evaluation(const Data& d, const Position& p, const Params& w) {
    double mg = 0, eg = 0;
    for (uint32_t t = p.first; t < p.first + p.count; ++t) {
        mg += d.terms[t].count * w[2 * d.terms[t].entry];
        eg += d.terms[t].count * w[2 * d.terms[t].entry + 1];
    }
    return (mg * p.phase + eg * (PHASE_MAX - p.phase)) / PHASE_MAX;
}

double Sigmoid(double k, double e) {
    return 1.0 / (1.0 + std::pow(10.0, -k * e / 400.0));
}

// Mean squared error over the training or the held-out positions.
double Loss(const Data& d, const Params& w, double k, bool held_out) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
        if (d.positions[i].held_out != held_out) continue;
        const Position& p = d.positions[i];
        const double err = p.result - Sigmoid(k, Evaluation(d, p, w));
        sum += err * err;
        ++n;
    }
    return n ? sum / n : 0;
}

// K by a coarse-to-fine scan on the training positions.
double FitK(const Data& d, const Params& w) {
    double best = 1.0, lo = 0.05, hi = 3.0;
    for (int round = 0; round < 4; ++round) {
        const double step = (hi - lo) / 20;
        double best_loss = 1e9;
        for (double k = lo; k <= hi + 1e-9; k += step) {
            const double loss = Loss(d, w, k, false);
            if (loss < best_loss) {
                best_loss = loss;
                best = k;
            }
        }
        lo = std::max(0.01, best - step);
        hi = best + step;
    }
    return best;
}

// Which values the fit may move: not those of a frozen group, nor a phase value
// that fewer than min_uses training positions weigh.
std::vector<bool> Tunable(const Data& d, const Options& o) {
    std::vector<long long> uses(2 * WEIGHT_ENTRIES, 0);
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
        if (d.positions[i].held_out) continue;
        const Position& p = d.positions[i];
        for (uint32_t t = p.first; t < p.first + p.count; ++t) {
            uses[2 * d.terms[t].entry] += p.phase > 0;
            uses[2 * d.terms[t].entry + 1] += p.phase < PHASE_MAX;
        }
    }
    std::vector<bool> tunable(2 * WEIGHT_ENTRIES);
    for (std::size_t i = 0; i < tunable.size(); ++i) tunable[i] = uses[i] >= o.min_uses;
    for (const WeightGroup& g : WeightGroups()) {
        if (std::find(o.frozen.begin(), o.frozen.end(), g.name) == o.frozen.end()) continue;
        const std::size_t size = static_cast<std::size_t>(g.rows * g.cols);
        for (std::size_t e = g.first; e < g.first + size; ++e)
            tunable[2 * e] = tunable[2 * e + 1] = false;
    }
    return tunable;
}

// One full-batch gradient of the training loss.
void Gradient(const Data& d, const Params& w, double k, Params* g) {
    std::fill(g->begin(), g->end(), 0.0);
    const double scale = k * std::log(10.0) / 400.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
        if (d.positions[i].held_out) continue;
        ++n;
        const Position& p = d.positions[i];
        const double s = Sigmoid(k, Evaluation(d, p, w));
        // d(err^2)/de
        const double de = -2.0 * (p.result - s) * s * (1 - s) * scale;
        const double mg = de * p.phase / PHASE_MAX, eg = de * (PHASE_MAX - p.phase) / PHASE_MAX;
        for (uint32_t t = p.first; t < p.first + p.count; ++t) {
            (*g)[2 * d.terms[t].entry] += mg * d.terms[t].count;
            (*g)[2 * d.terms[t].entry + 1] += eg * d.terms[t].count;
        }
    }
    for (double& x : *g) x /= static_cast<double>(n ? n : 1);
}

bool ReadOptions(int argc, char** argv, Options* o) {
    for (int i = 0; i < argc; ++i) o->command += std::string(i ? " " : "") + argv[i];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() > 1 && arg[0] == '-') {
            if (i + 1 == argc) return false;
            const char* value = argv[++i];
            long long n = 0;
            if (arg == "-w") {
                o->weights = value;
            } else if (arg == "-o") {
                o->out = value;
            } else if (arg == "-e") {
                if (!ReadArgument(value, 0, 1000000, &o->epochs)) return false;
            } else if (arg == "-r") {
                if (!ReadArgument(value, 1, 1000, &n)) return false;
                o->rate = static_cast<double>(n);
            } else if (arg == "-k") {
                if (!ReadArgument(value, 1, 1000, &n)) return false;
                o->k = n / 100.0;
            } else if (arg == "-f") {
                o->frozen.clear();
                std::istringstream names(value);
                for (std::string name; std::getline(names, name, ',');) {
                    if (name.empty()) continue;
                    const auto groups = WeightGroups();
                    if (std::none_of(groups.begin(), groups.end(),
                                     [&](const WeightGroup& g) { return name == g.name; })) {
                        std::fprintf(stderr, "no weight group %s\n", name.c_str());
                        return false;
                    }
                    o->frozen.push_back(name);
                }
            } else if (arg == "-m") {
                if (!ReadArgument(value, 0, 1000000000, &o->min_uses)) return false;
            } else if (arg == "-l") {
                if (!ReadArgument(value, 0, 1000000000, &n)) return false;
                o->pull = n * 1e-9;
            } else {
                return false;
            }
        } else {
            o->data.push_back(arg);
        }
    }
    return !o->data.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ReadOptions(argc, argv, &o)) return Usage();
    using Clock = std::chrono::steady_clock;
    const auto start_time = Clock::now();
    InitEngineTables();
    EvalWeights start = UNTUNED_WEIGHTS;
    if (!o.weights.empty()) {
        std::string error;
        if (!ReadWeightsFile(o.weights, &start, &error)) {
            std::fprintf(stderr, "%s: %s\n", o.weights.c_str(), error.c_str());
            return 1;
        }
    }
    if (!start.form.tapered) {
        std::fprintf(stderr, "the starting table must be in the tapered form\n");
        return 1;
    }

    Data data;
    for (const std::string& path : o.data) Load(path, start, &data);
    std::printf("%zu positions, %zu terms, %lld lines skipped\n", data.positions.size(),
                data.terms.size(), data.skipped);
    if (data.positions.size() < 10) {
        std::fprintf(stderr, "too few positions\n");
        return 1;
    }

    Params w(2 * WEIGHT_ENTRIES);
    for (int i = 0; i < WEIGHT_ENTRIES; ++i) {
        w[2 * i] = EntriesOf(start)[i].mg;
        w[2 * i + 1] = EntriesOf(start)[i].eg;
    }
    const double k = o.k > 0 ? o.k : FitK(data, w);
    const double first_train = Loss(data, w, k, false), first_held = Loss(data, w, k, true);
    std::printf("K %.3f  loss %.6f  held out %.6f\n", k, first_train, first_held);

    const std::vector<bool> tunable = Tunable(data, o);
    std::printf("%lld of %d values tuned\n",
                static_cast<long long>(std::count(tunable.begin(), tunable.end(), true)),
                2 * WEIGHT_ENTRIES);

    // Adam, full batch, with the pull towards the start.
    const double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-8;
    const Params start_w = w;
    Params m(w.size()), v(w.size()), g(w.size()), best = w;
    double best_held = first_held;
    long long best_epoch = 0;
    for (long long epoch = 1; epoch <= o.epochs; ++epoch) {
        Gradient(data, w, k, &g);
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (!tunable[i]) continue;
            g[i] += 2 * o.pull * (w[i] - start_w[i]);
            m[i] = beta1 * m[i] + (1 - beta1) * g[i];
            v[i] = beta2 * v[i] + (1 - beta2) * g[i] * g[i];
            const double mh = m[i] / (1 - std::pow(beta1, static_cast<double>(epoch)));
            const double vh = v[i] / (1 - std::pow(beta2, static_cast<double>(epoch)));
            w[i] -= o.rate * mh / (std::sqrt(vh) + epsilon);
        }
        const double train = Loss(data, w, k, false), held = Loss(data, w, k, true);
        if (held < best_held) {
            best_held = held;
            best = w;
            best_epoch = epoch;
        }
        std::printf("epoch %lld  loss %.6f  held out %.6f\n", epoch, train, held);
        std::fflush(stdout);
    }

    EvalWeights tuned = start;
    for (int i = 0; i < WEIGHT_ENTRIES; ++i)
        EntriesOf(tuned)[i] = {static_cast<int>(std::lround(best[2 * i])),
                               static_cast<int>(std::lround(best[2 * i + 1]))};
    const double seconds = std::chrono::duration<double>(Clock::now() - start_time).count();
    std::ostringstream about;
    about << "Made by: " << o.command << "\n"
          << data.positions.size() << " positions; K " << k << "; held-out loss " << first_held
          << " before, " << best_held << " at epoch " << best_epoch << " of " << o.epochs << "; "
          << static_cast<long long>(seconds) << " s.";
    std::string error;
    if (!WriteWeightsFile(o.out, tuned, about.str(), &error)) {
        std::fprintf(stderr, "%s: %s\n", o.out.c_str(), error.c_str());
        return 1;
    }
    std::printf("best held-out loss %.6f at epoch %lld; %s written in %.0f s\n", best_held,
                best_epoch, o.out.c_str(), seconds);
    return 0;
}
