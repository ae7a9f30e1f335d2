// Console play against a person at the terminal: White's turn, then Black's, for
// ever; every end of the game ends the program.
#include "shell/console.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "eval/eval.h"
#include "movegen/movegen.h"
#include "position/position.h"
#include "search/root.h"
#include "search/search.h"
#include "search/tables_memory.h"
#include "common/errors.h"
#include "common/frontend.h"
#include "shell/config.h"
#include "shell/searchsettings.h"
#include "shell/frontends.h"
#include "shell/gamemoves.h"
#include "shell/lineinput.h"
#include "shell/protocol.h"
#include "textio/book.h"
#include "textio/fen.h"
#include "textio/game.h"
#include "textio/notation.h"

namespace {

// The user's answers are cut to this many characters; the rest of a longer line
// is discarded.
constexpr std::size_t CONSOLE_LINE = 80;
// Seconds per move are held to what the millisecond counter takes.
constexpr int MAX_SECONDS_PER_MOVE = 2000000;

constexpr const char* QUIT_MESSAGE = "Thank you for playing!";

// What differs between White's turn and Black's.
struct TurnTexts {
    const char* decided; // the engine's report of its move
};
constexpr TurnTexts WhiteTexts = {"\n Computer decided to play: %s in %7.2lf secs"};
constexpr TurnTexts BlackTexts = {"\n Computer decided to play : %s in %7.2lf secs"};

// Asks until a line whose first word is a number comes; other lines are skipped
// and the question is asked again. The end of input ends the program as asked:
// nothing more will come.
int AskNumber(FILE* in, const char* question) {
    std::string line;
    for (;;) {
        std::fputs(question, stderr);
        if (ReadInputLine(in, &line, CONSOLE_LINE) == LineRead::End)
            ExitWithMessage(QUIT_MESSAGE, 0);
        int n = 0;
        if (ReadWholeNumber(FirstWord(line), INT_MIN, INT_MAX, &n)) return n;
    }
}

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

// The promotion code for a pawn of `pawn` reaching the last rank with the letter
// given, or from the numbered question when the letter is missing.
int PromotionCode(FILE* in, int pawn, char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'n': return pawn + 1;
    case 'b': return pawn + 2;
    case 'r': return pawn + 3;
    case 'q': return pawn + 4;
    default: break;
    }
    int x = AskNumber(in, "Give promotion piece number(knight=1,bishop=2,rook=3,queen=4), :");
    // Out of 1..4 gives a kind no move has, so the move is refused.
    if (x < 0 || x > 4) x = 0;
    return pawn + x;
}

// The engine's thinking as the console shows it.
class ConsoleReporter : public SearchReporter {
  public:
    void Threat(MOVE threat, int by, int elapsed_ms) override {
        std::printf(by == BLACK ? "\n Black's Threat is %s (found in %7.2lf seconds)\n"
                                : "\n White's Threat is %s (found in %7.2lf seconds)\n",
                    TranslateMoves(&threat), elapsed_ms / 1000.0);
    }
    void Start(int initial_eval) override {
        std::printf("\nInitial Eval:%d\n", initial_eval);
        std::printf("\nDepth Eval  Seconds Principal Variation  \n ---  ----  ------- "
                    "-------------------\n");
    }
    void PreviousPvFollowed() override { std::printf("Previous PV followed\n"); }
    void Iteration(const IterationReport& r) override {
        const double seconds = r.elapsed_ms / 1000.0;
        if (r.score > MATE_THRESHOLD)
            std::printf("%3d Mate-%d%7.2lf   ", r.depth, (MATE_SCORE - r.score) / 2 + 1, seconds);
        else if (r.score < -MATE_THRESHOLD)
            std::printf("%3d Mated-%d%7.2lf   ", r.depth, (r.score + MATE_SCORE) / 2, seconds);
        else
            std::printf("%3d%7.2lf%7.2lf   ", r.depth, r.score * 0.01, seconds);
        PrintPvLine(r.pv, r.marked);
    }
    void Danger(int, int fail_score, int elapsed_ms, uint64_t, MOVE previous_best,
                MOVE reply) override {
        std::printf("   %7.2lf%7.2lf   ", fail_score * 0.01, elapsed_ms / 1000.0);
        std::printf("%s? ", TranslateMoves(&previous_best));
        std::printf(" %s! \n", TranslateMoves(&reply));
    }
};

ConsoleReporter console_reporter;

// The engine's move for side S, or the end of the game.
template <int S> MOVE EngineMove() {
    SearchLimits limits = FrontEndLimits(&console_reporter);
    limits.allotment_ms = max_time;
    // The danger extension may think on to half as long again, and no longer.
    limits.AllowHalfAgain();
    if (limits.hard_limit_ms <= 0) limits.hard_limit_ms = 1;
    limits.book = ProbeBooks;
    const SearchResult result = GameSearch(S, limits);
    if (const std::optional<GameEnding> ending = SearchEnding(result.end, S))
        ExitErrorMesg(ResultText(*ending, ResultWording::ConsoleNoMove));
    return result.move;
}

// One side's turn.
template <int S> void Turn(const TurnTexts& texts) {
    MOVE list[MOVE_LIST_SIZE];
    for (;;) {
        side = S;
        if (KingCanBeTaken()) ExitErrorMesg("Illegal position: the side not to move is in check.");
        int pieces = 0;
        WaitForTables(); // the evaluation reads the pawn table
        StaticEval(&pieces);
        if (pieces == 0)
            ExitErrorMesg(ResultText(GameEnding::DeadDraw, ResultWording::ConsoleTurn));

        int legal = 0;
        int count = LegalMoveList(S, list, &legal);
        if (legal == 0) {
            ShowBoard();
            const GameEnding ending = KingInCheck(S) ? Checkmated(S) : GameEnding::Stalemate;
            ExitErrorMesg(ResultText(ending, ResultWording::ConsoleTurn));
        }

        MOVE move{};
        if (ComputerSide == S) {
            std::printf("\n Board before Computer starts thinking ");
            ShowBoard();
            move = EngineMove<S>();
            UpdateSpecialConditions(&move);
            std::printf(texts.decided, TranslateMoves(&move), SearchElapsed() / 1000.0);
        } else {
            bool hand_over = false;
            for (;;) {
                ShowBoard();
                int from = 0, to = 0, prom = 0;
                int r = GetPlayerMove(&from, &to, &prom);
                if (r == PLAYER_RETRACT) {
                    if (mv_stack_p < 2) {
                        std::fputs("\nNothing to take back.\n", stderr);
                        continue;
                    }
                    for (int i = 0; i < 2; ++i) TakeBackGameMove();
                    ShowBoard();
                    while ((r = GetPlayerMove(&from, &to, &prom)) != PLAYER_MOVE) {
                    }
                    count = LegalMoveList(S, list, &legal);
                }
                if (r == PLAYER_GO) {
                    if (ComputerSide == COMPUTER_NONE) {
                        int seconds = AskNumber(stdin, "Give Computer Time (seconds per move) : ");
                        if (seconds < 0) seconds = 0;
                        if (seconds > MAX_SECONDS_PER_MOVE) seconds = MAX_SECONDS_PER_MOVE;
                        max_time = seconds * 1000;
                    }
                    ComputerSide = S;
                    hand_over = true;
                    break;
                }
                move = MakeMoveRecord(prom, from, to, 0);
                if (!MoveIsValid(move, list, count)) continue;
                PlayerMove = move;
                UpdateSpecialConditions(&move);
                break;
            }
            if (hand_over) continue; // the engine now plays this side
        }

        MakeRoomForGameMove();
        PushStatus();
        MakeMove(&move);
        AddMoveToLine(move.from, move.to);
        if (HashRepetitions() >= 2) {
            ShowBoard();
            ExitErrorMesg(AfterMoveLine(GameEnding::Repetition).c_str());
        }
        if (FiftyMoveRuleDraws(NextSide(S), FiftyMoves)) {
            ShowBoard();
            ExitErrorMesg(AfterMoveLine(GameEnding::FiftyMoveRule).c_str());
        }
        return;
    }
}

} // namespace

int GetPlayerMoveFrom(FILE* in, int* from, int* to, int* prom_code) {
    std::printf("\nFEN position: %s\n", ShowFENPosition());
    std::fflush(stdout);
    std::fputs("\nGive move (q=quit, r=retract, go=Computer ) : ", stderr);
    std::string line;
    for (;;) {
        if (ReadInputLine(in, &line, CONSOLE_LINE) == LineRead::End)
            ExitWithMessage(QUIT_MESSAGE, 0);
        if (line == "resign") ExitErrorMesg(QUIT_MESSAGE);
        if (line == "retract" || line[0] == 'r') return PLAYER_RETRACT;
        if (line == "go") return PLAYER_GO;
        if (line == "bye" || line[0] == 'q') ExitErrorMesg(QUIT_MESSAGE);
        if (line.size() >= 4 && IsFile(line[0]) && IsRank(line[1]) && IsFile(line[2]) &&
            IsRank(line[3]))
            break;
    }
    *from = 21 + 10 * (line[1] - '1') + (line[0] - 'a');
    *to = 21 + 10 * (line[3] - '1') + (line[2] - 'a');
    const char letter = line.size() > 4 ? line[4] : '\0';
    const int mover = board[*from]->type;
    if (mover == WPAWN)
        *prom_code = *to > 90 ? PromotionCode(in, WPAWN, letter) : WPAWN;
    else if (mover == BPAWN)
        *prom_code = *to <= 28 ? PromotionCode(in, BPAWN, letter) : BPAWN;
    else
        *prom_code = 1;
    return PLAYER_MOVE;
}

int GetPlayerMove(int* from, int* to, int* prom_code) {
    return GetPlayerMoveFrom(stdin, from, to, prom_code);
}

void Play() {
    for (;;) {
        Turn<WHITE>(WhiteTexts);
        Turn<BLACK>(BlackTexts);
    }
}
