// tenby-datagen [-o FILE] [-g GAMES] [-n NODES] [-j JOBS] [-s SEED] [-b OPENINGS]
//               [-v WEIGHTS] [-c NAME=VALUE,...]
// Self-play for tuning the evaluation. Each game starts from a line of the opening
// file and a few random plies, then both sides play the Strong style at a fixed
// node count per move. Quiet positions of the game (out of the opening, not in
// check, where the best move is quiet and quiescence finds nothing to win), twenty
// at most, are written with the game's result, one per line:
//   <FEN> [<result>]      result 1.0, 0.5 or 0.0 from White's side
// each game after a line "# game N". The file is appended to: a run that was
// stopped goes on from the games it holds, and game N is the same game whatever
// the number of jobs, for a given seed and node count.
//
// With -v, a match instead: the table of a file the tuner wrote against the
// engine's own, both in the Strong style at the same node count. Games 2k and
// 2k + 1 start from the same opening and random plies, the file's table White in
// the first, Black in the second. Nothing is written to FILE; the score of the
// file's table and its Elo with a 95% error are printed at the end. With -c, the
// challenger also searches with those numbers and switches of the Strong style
// changed (-v - keeps the engine's own table). Fixed nodes leave the speed out: a
// table that evaluates slower, or a search that spends more on each node, still
// needs a timed match.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/frontend.h"
#include "eval/eval.h"
#include "eval/weights_file.h"
#include "movegen/movegen.h"
#include "position/position.h"
#include "search/level.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "shell/gamemoves.h"
#include "shell/searchsettings.h"
#include "shell/startup.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"
#include "tools/arguments.h"

namespace {

struct Options {
    std::string out = "tenby-data.txt";
    long long games = 1000;
    long long nodes = 5000;
    long long jobs = 0; // 0: one per core
    long long seed = 1;
    std::string openings = "book/openings.txt";
    std::string versus;  // -v: the weights file of a match; "-" for the engine's own
    std::string changes; // -c: the challenger's changes to the Strong style
    // A match of the challenger against the engine's own, in place of data.
    bool Match() const { return !versus.empty(); }
};

// The table and the style the challenger of a match plays with.
EvalWeights challenger;
SearchStyle challenger_style = STRONG_STYLE;

// The numbers and switches of a style that -c can change, by name.
struct StyleField {
    const char* name;
    int SearchStyle::*number;
    bool SearchStyle::*flag;
};
#define TENBY_NUMBER(field)                                                                        \
    { #field, &SearchStyle::field, nullptr }
#define TENBY_FLAG(field)                                                                          \
    { #field, nullptr, &SearchStyle::field }
constexpr StyleField STYLE_FIELDS[] = {
    TENBY_NUMBER(futility_min_pieces),
    TENBY_NUMBER(null_min_pieces),
    TENBY_NUMBER(null_reduction),
    TENBY_NUMBER(null_reduction_deep),
    TENBY_NUMBER(null_deep_from),
    TENBY_NUMBER(lmr_after),
    TENBY_NUMBER(lmr_deeper_after),
    TENBY_NUMBER(lmr_min_depth),
    TENBY_NUMBER(delta_margin),
    TENBY_FLAG(null_dynamic),
    TENBY_NUMBER(null_depth_divisor),
    TENBY_NUMBER(null_eval_divisor),
    TENBY_FLAG(lmr_log),
    TENBY_NUMBER(lmr_base),
    TENBY_NUMBER(lmr_divisor),
    TENBY_NUMBER(lmp_max_depth),
    TENBY_NUMBER(lmp_base),
    TENBY_FLAG(improving_adjusts),
    TENBY_NUMBER(rfp_max_depth),
    TENBY_NUMBER(rfp_margin),
    TENBY_FLAG(see_quiescence),
    TENBY_NUMBER(see_prune_depth),
    TENBY_NUMBER(see_capture_margin),
    TENBY_NUMBER(see_quiet_margin),
    TENBY_FLAG(losing_captures_last),
    TENBY_FLAG(quiescence_table),
    TENBY_NUMBER(iir_min_depth),
    TENBY_FLAG(mate_distance),
    TENBY_NUMBER(singular_min_depth),
    TENBY_NUMBER(singular_margin),
    TENBY_NUMBER(aspiration_window),
    TENBY_NUMBER(aspiration_min_depth),
    TENBY_FLAG(quiet_history),
    TENBY_FLAG(aged_table_buckets),
    TENBY_FLAG(check_extension_see),
    TENBY_NUMBER(best_move_nodes_factor),
    TENBY_NUMBER(tempo),
    TENBY_FLAG(table_sharpens_eval),
};
#undef TENBY_NUMBER
#undef TENBY_FLAG

// Applies "name=value,..." to *style; false, with a message, at the first change
// that names no field or gives no number.
bool ChangeStyle(const std::string& changes, SearchStyle* style) {
    std::size_t at = 0;
    while (at < changes.size()) {
        const std::size_t end = std::min(changes.find(',', at), changes.size());
        const std::string change = changes.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = change.find('=');
        long long value = 0;
        const StyleField* field = nullptr;
        for (const StyleField& f : STYLE_FIELDS)
            if (change.compare(0, equals, f.name) == 0 && std::strlen(f.name) == equals) field = &f;
        if (equals == std::string::npos || !field ||
            !ReadArgument(change.c_str() + equals + 1, 0, 100000, &value)) {
            std::fprintf(stderr, "cannot change the style by \"%s\"\n", change.c_str());
            return false;
        }
        if (field->number)
            style->*field->number = static_cast<int>(value);
        else
            style->*field->flag = value != 0;
    }
    return true;
}

// Game rules of the generator.
constexpr int OPENING_PLIES_SKIPPED = 16; // no position before this ply is written
constexpr int RANDOM_PLIES_MIN = 2, RANDOM_PLIES_MAX = 6;
constexpr int POSITIONS_PER_GAME = 20;
constexpr int MAX_GAME_PLIES = 400; // then the game is a draw
// Adjudication: a win once both sides' scores have stood at WIN_SCORE or more for
// one side for WIN_PLIES plies in a row; a draw from DRAW_FROM_PLY on, once the
// scores have stayed within DRAW_SCORE for DRAW_PLIES plies.
constexpr int WIN_SCORE = 1000, WIN_PLIES = 8;
constexpr int DRAW_FROM_PLY = 80, DRAW_SCORE = 10, DRAW_PLIES = 16;
// Hash tables of each job: cleared before every game, so that a game depends only
// on its number. In a match each player has tables of its own, as two programs
// would: neither reads what the other's search or evaluation stored.
constexpr int JOB_TABLES_MB = 16;

int Usage() {
    std::fprintf(stderr, "usage: tenby-datagen [-o FILE] [-g GAMES] [-n NODES] [-j JOBS] "
                         "[-s SEED] [-b OPENINGS] [-v WEIGHTS] [-c NAME=VALUE,...]\n");
    return 2;
}

// What the jobs share with the parent, in memory all the processes map.
struct Progress {
    std::atomic<long long> games{0};
    std::atomic<long long> positions{0};
    // A match's games by result, from the side of the file's table.
    std::atomic<long long> wins{0}, draws{0}, losses{0};
};

std::vector<std::string> ReadOpenings(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// Which of games 0 .. games - 1 the file holds already. Jobs stopped together
// leave gaps (one job may be games ahead of another), so a run goes on by game
// numbers, not by a count: counting would play some games twice and others never.
std::vector<bool> GamesInFile(const std::string& path, long long games) {
    std::vector<bool> held(static_cast<std::size_t>(games), false);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# game ", 0) != 0) continue;
        const long long n = std::atoll(line.c_str() + 7);
        if (n >= 0 && n < games) held[static_cast<std::size_t>(n)] = true;
    }
    return held;
}

bool InCheck() {
    return side == WHITE ? WhiteKingInCheck() : BlackKingInCheck();
}

// The legal moves of the side to move.
int LegalMovesNow(MOVE* list) {
    int legal = 0;
    const int count = LegalMoveList(side, list, &legal);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (IsLegalGameMove(list[i])) list[n++] = list[i];
    return n;
}

// A position is quiet when quiescence finds nothing better than standing pat.
bool Quiet() {
    int pieces = 0;
    const int eval = StaticEval(&pieces);
    if (pieces == 0) return false;
    TheSearch.Starting_Mv = mv_stack_p;
    const int stand_pat = SideToMoveEval(eval, side);
    return Quiescence(-MATE_SCORE, MATE_SCORE, side) == stand_pat;
}

// The result line a game move called for, as White's score; -1 for none.
double ResultOf(const std::string& lines) {
    if (lines.empty()) return -1;
    if (lines.find("1-0") != std::string::npos) return 1.0;
    if (lines.find("0-1") != std::string::npos) return 0.0;
    return 0.5;
}

// The quiet history and counter moves of the player whose tables are swapped out.
thread_local int16_t spare_quiet_history[2][6][99];
thread_local MOVE spare_counter_moves[2][6][99];

// Brings in the other player's hash tables and its memory of quiet moves.
void SwapPlayers() {
    SwapTables();
    std::swap(QuietHistory, spare_quiet_history);
    std::swap(CounterMoves, spare_counter_moves);
}

// Plays game number n and returns its text: the game line and its positions; its
// result, as White's score, in *result_out.
std::string PlayGame(const Options& o, const std::vector<std::string>& openings, long long n,
                     long long* written, double* result_out) {
    // A match plays each start twice.
    const bool match = o.Match();
    const int challenger_side = n % 2 == 0 ? WHITE : BLACK;
    const long long start = match ? n / 2 : n;
    uint64_t rng =
        static_cast<uint64_t>(o.seed) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(start);
    NextRandom(&rng);
    // The baseline's tables and quiet memory are in force between games; the
    // challenger's are swapped in for its moves.
    const auto forget = [] {
        ClearTables();
        ResetHistory();
    };
    forget();
    if (match) {
        SwapPlayers();
        forget();
        SwapPlayers();
    }
    bool challenger_tables = false;
    StartingPosition();
    side = WHITE;
    MOVE list[MOVE_LIST_SIZE];
    // The opening line, as far as its moves are legal, then the random plies.
    if (!openings.empty()) {
        const std::string& line = openings[NextRandom(&rng) % openings.size()];
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            MOVE move{};
            const std::string text = line.substr(at, end - at);
            at = end + 1;
            if (text.empty()) continue;
            if (!ParsePlayerMove(text.c_str(), &move, 0) || !IsLegalGameMove(move)) break;
            PlayGameMove(move);
        }
    }
    const int random_plies =
        RANDOM_PLIES_MIN +
        static_cast<int>(NextRandom(&rng) % (RANDOM_PLIES_MAX - RANDOM_PLIES_MIN + 1));
    for (int i = 0; i < random_plies; ++i) {
        const int count = LegalMovesNow(list);
        if (count == 0) break;
        const MOVE move = list[NextRandom(&rng) % count];
        // The random plies never end the game.
        if (!ResultOfMove(move).empty()) break;
        PlayGameMove(move);
    }

    std::vector<std::string> candidates;
    double result = -1;
    int win_run = 0, draw_run = 0, win_sign = 0;
    for (int ply = mv_stack_p; result < 0; ++ply) {
        if (LegalMovesNow(list) == 0) {
            result = InCheck() ? (side == WHITE ? 0.0 : 1.0) : 0.5;
            break;
        }
        if (ply >= MAX_GAME_PLIES) {
            result = 0.5;
            break;
        }
        SearchLimits limits;
        limits.nodes = static_cast<uint64_t>(o.nodes);
        limits.allotment_ms = 1 << 30;
        limits.style = STRONG_STYLE;
        if (match && side == challenger_side) {
            limits.style = challenger_style;
            limits.style.weights = &challenger;
        }
        if (match && (side == challenger_side) != challenger_tables) {
            SwapPlayers();
            challenger_tables = !challenger_tables;
        }
        const SearchResult r = GetBestMove(side, limits);
        if (r.end != SearchEnd::Move) {
            result = r.end == SearchEnd::Mated ? (side == WHITE ? 0.0 : 1.0) : 0.5;
            break;
        }
        const int white_score = side == WHITE ? r.score : -r.score;
        // A pawn's move keeps its own code, a piece's is 1; any other is a promotion.
        const bool pawn = r.move.prom == WPAWN || r.move.prom == BPAWN;
        const bool capture = board[r.move.to]->type != EMPTY || (pawn && r.move.to == EnPassantSq);
        const bool quiet_move = !capture && (pawn || r.move.prom == 1);
        if (!match && ply >= OPENING_PLIES_SKIPPED && std::abs(r.score) < MATE_THRESHOLD &&
            !InCheck() && quiet_move && Quiet())
            candidates.emplace_back(ShowFENPosition());

        // Adjudication by the scores both sides report.
        const int sign = white_score >= WIN_SCORE ? 1 : white_score <= -WIN_SCORE ? -1 : 0;
        win_run = sign != 0 && sign == win_sign ? win_run + 1 : sign != 0;
        win_sign = sign;
        draw_run = ply >= DRAW_FROM_PLY && std::abs(white_score) <= DRAW_SCORE ? draw_run + 1 : 0;
        if (win_run >= WIN_PLIES) result = sign > 0 ? 1.0 : 0.0;
        if (draw_run >= DRAW_PLIES) result = 0.5;
        if (result >= 0) break;
        result = ResultOf(PlayGameMove(r.move));
    }

    if (challenger_tables) SwapPlayers();
    *result_out = result;
    // Up to POSITIONS_PER_GAME of them, chosen at random.
    std::string text = "# game " + std::to_string(n) + "\n";
    const char* result_text = result == 1.0 ? "1.0" : result == 0.0 ? "0.0" : "0.5";
    for (int k = 0; k < POSITIONS_PER_GAME && !candidates.empty(); ++k) {
        const std::size_t pick = NextRandom(&rng) % candidates.size();
        text += candidates[pick] + " [" + result_text + "]\n";
        candidates[pick] = candidates.back();
        candidates.pop_back();
        ++*written;
    }
    return text;
}

// One job: games job, job + jobs, ... below last that the file does not hold.
void RunJob(const Options& o, int job, int jobs, const std::vector<bool>& held, long long last,
            Progress* progress) {
    InitEngineTables();
    ResizeTables(JOB_TABLES_MB);
    Xoutput = OUTPUT_QUIET;
    const std::vector<std::string> openings = ReadOpenings(o.openings);
    const bool match = o.Match();
    const int fd = match ? -1 : open(o.out.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (!match && fd < 0) {
        std::perror(o.out.c_str());
        std::_Exit(1);
    }
    for (long long n = job; n < last; n += jobs) {
        if (held[static_cast<std::size_t>(n)]) continue;
        long long written = 0;
        double result = 0;
        const std::string text = PlayGame(o, openings, n, &written, &result);
        if (match) {
            const double score = n % 2 == 0 ? result : 1 - result;
            (score == 1 ? progress->wins : score == 0 ? progress->losses : progress->draws) += 1;
            progress->games += 1;
            continue;
        }
        // One write per game: with O_APPEND the jobs' games never interleave.
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::perror(o.out.c_str());
            std::_Exit(1);
        }
        progress->games += 1;
        progress->positions += written;
    }
    if (fd >= 0) close(fd);
}

// A match's score of the file's table, and its Elo with a 95% error.
std::string MatchScore(const Progress& p) {
    const double w = static_cast<double>(p.wins), d = static_cast<double>(p.draws),
                 l = static_cast<double>(p.losses), n = w + d + l;
    char text[160];
    if (n == 0) return "no games";
    const double s = (w + d / 2) / n;
    const double deviation =
        std::sqrt((w * (1 - s) * (1 - s) + d * (0.5 - s) * (0.5 - s) + l * s * s) / n / n);
    auto elo = [](double x) {
        x = std::clamp(x, 0.001, 0.999);
        return -400 * std::log10(1 / x - 1);
    };
    const double low = elo(s - 1.96 * deviation), high = elo(s + 1.96 * deviation);
    std::snprintf(text, sizeof text, "+%.0f =%.0f -%.0f  score %.3f  Elo %+.1f +- %.1f", w, d, l, s,
                  elo(s), (high - low) / 2);
    return text;
}

bool ReadOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 == argc) return false;
        const char* value = argv[++i];
        if (arg == "-o") {
            o->out = value;
        } else if (arg == "-b") {
            o->openings = value;
        } else if (arg == "-g") {
            if (!ReadArgument(value, 1, 100000000, &o->games)) return false;
        } else if (arg == "-n") {
            if (!ReadArgument(value, 1, 100000000, &o->nodes)) return false;
        } else if (arg == "-j") {
            if (!ReadArgument(value, 1, 256, &o->jobs)) return false;
        } else if (arg == "-s") {
            if (!ReadArgument(value, 0, LLONG_MAX, &o->seed)) return false;
        } else if (arg == "-v") {
            o->versus = value;
        } else if (arg == "-c") {
            o->changes = value;
        } else {
            return false;
        }
    }
    // The style's changes are the challenger's: a match's only.
    return o->changes.empty() || o->Match();
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ReadOptions(argc, argv, &o)) return Usage();
    const int jobs = o.jobs > 0
                         ? static_cast<int>(o.jobs)
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const bool match = o.Match();
    if (match) {
        challenger = *STRONG_STYLE.weights;
        std::string error;
        if (!ChangeStyle(o.changes, &challenger_style)) return 2;
        if (o.versus != "-" && !ReadWeightsFile(o.versus, &challenger, &error)) {
            std::fprintf(stderr, "%s: %s\n", o.versus.c_str(), error.c_str());
            return 1;
        }
    }
    const std::vector<bool> held = match
                                       ? std::vector<bool>(static_cast<std::size_t>(o.games), false)
                                       : GamesInFile(o.out, o.games);
    const long long first = std::count(held.begin(), held.end(), true);
    if (first >= o.games) {
        std::printf("%s already holds %lld games\n", o.out.c_str(), first);
        return 0;
    }
    std::printf("%s: %lld of %lld games held, %lld nodes a move, seed %lld, %d jobs\n",
                match ? o.versus.c_str() : o.out.c_str(), first, o.games, o.nodes, o.seed, jobs);
    std::fflush(stdout);

    void* shared =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    Progress* progress = new (shared) Progress;
    std::vector<pid_t> children;
    for (int job = 0; job < jobs; ++job) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            RunJob(o, job, jobs, held, o.games, progress);
            std::_Exit(0);
        }
        children.push_back(pid);
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int running = jobs, failed = 0;
    while (running > 0) {
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long long games = progress->games.load();
        const double rate = games / std::max(seconds, 1.0);
        const double left = rate > 0 ? (o.games - first - games) / rate : 0;
        if (match)
            std::fprintf(stderr, "\rgames %lld/%lld  %s  %.1f games/s  %.0f s left   ",
                         first + games, o.games, MatchScore(*progress).c_str(), rate, left);
        else
            std::fprintf(stderr, "\rgames %lld/%lld  positions %lld  %.1f games/s  %.0f s left   ",
                         first + games, o.games, progress->positions.load(), rate, left);
    }
    std::fprintf(stderr, "\n");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (match)
        std::printf("%lld games at %lld nodes a move in %.0f s: %s for %s%s%s\n",
                    progress->games.load(), o.nodes, seconds, MatchScore(*progress).c_str(),
                    o.versus.c_str(), o.changes.empty() ? "" : " with ", o.changes.c_str());
    else
        std::printf("%lld games, %lld positions in %.0f s\n", progress->games.load(),
                    progress->positions.load(), seconds);
    return failed ? 1 : 0;
}
