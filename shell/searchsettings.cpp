#include "shell/searchsettings.h"

#include "common/frontend.h"
#include "search/threads.h"

int max_time = 180000;
int DELTAMARGIN = CLASSIC_STYLE.delta_margin;
int MaxSearchDepth = MAX_PLY;

namespace {
int thread_setting = 1;
} // namespace

void SetSearchThreads(int threads) {
    thread_setting = threads < 1 ? 1 : threads > MAX_SEARCH_THREADS ? MAX_SEARCH_THREADS : threads;
}

int SearchThreads() {
    return thread_setting;
}

SearchLimits FrontEndLimits(SearchReporter* reporter) {
    SearchLimits limits;
    limits.threads = thread_setting;
    limits.reporter = reporter;
    limits.opponent_move = PlayerMove;
    limits.depth = MaxSearchDepth;
    limits.style.delta_margin = DELTAMARGIN;
    return limits;
}
