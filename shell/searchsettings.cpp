/*
 * Keeps the settings that outlast a single search in variables of this file and copies them into a
 * new SearchLimits for each search. The setters clamp or look up a value before storing it, so the
 * getters and FrontEndLimits use it unchecked. A changed setting therefore counts only for limits
 * built afterwards. The three public variables at the top are written directly, without such a
 * check.
 */
#include "shell/searchsettings.h"

#include <algorithm>
#include <cctype>

#include "common/frontend.h"
#include "search/level.h"
#include "search/threads.h"

int max_time = 180000;
int DELTAMARGIN = CLASSIC_STYLE.delta_margin;
int MaxSearchDepth = MAX_PLY;

namespace {
int thread_setting = 1;
int multipv_setting = 1;
int level_elo_setting = DEFAULT_LEVEL_ELO;
bool limit_strength_setting = false;
// Points into SEARCH_STYLES and is never null: it starts at the first entry and moves only to one
// that was found.
const NamedStyle* style_setting = &SEARCH_STYLES[0];

bool SameNameAnyCase(const char* a, const std::string& b) {
    std::size_t i = 0;
    // The casts matter: tolower is undefined for a negative char other than EOF.
    for (; a[i] && i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, so a mere prefix of a name does not match.
    return !a[i] && i == b.size();
}
} // namespace

const NamedStyle* FindSearchStyle(const std::string& name) {
    for (const NamedStyle& s : SEARCH_STYLES)
        if (SameNameAnyCase(s.name, name)) return &s;
    return nullptr;
}

bool SetSearchStyle(const std::string& name) {
    const NamedStyle* found = FindSearchStyle(name);
    if (found) style_setting = found;
    return found != nullptr;
}

const char* SearchStyleName() {
    return style_setting->name;
}

std::string SearchStyleNames(const std::string& before) {
    std::string names;
    for (const NamedStyle& s : SEARCH_STYLES) names += before + s.name;
    return names;
}

void SetSearchThreads(int threads) {
    thread_setting = threads < 1 ? 1 : threads > MAX_SEARCH_THREADS ? MAX_SEARCH_THREADS : threads;
}

int SearchThreads() {
    return thread_setting;
}

void SetMultiPv(int lines) {
    multipv_setting = lines < 1 ? 1 : lines > MAX_MULTIPV ? MAX_MULTIPV : lines;
}

int MultiPv() {
    return multipv_setting;
}

void SetLevelElo(int elo) {
    level_elo_setting = std::clamp(elo, LEVEL_ELO_MIN, LEVEL_ELO_MAX);
}

int LevelElo() {
    return level_elo_setting;
}

void SetLimitStrength(bool on) {
    limit_strength_setting = on;
}

bool LimitStrength() {
    return limit_strength_setting;
}

SearchLimits FrontEndLimits(SearchReporter* reporter) {
    SearchLimits limits;
    limits.threads = thread_setting;
    limits.multipv = multipv_setting;
    // 0 means full strength; the stored rating stays for when the limit is switched on again.
    limits.level_elo = limit_strength_setting ? level_elo_setting : 0;
    limits.reporter = reporter;
    limits.opponent_move = PlayerMove;
    limits.depth = MaxSearchDepth;
    limits.style = *style_setting->style;
    // Must follow the copy of the style, which would overwrite it: DELTAMARGIN wins over the
    // style's own margin.
    limits.style.delta_margin = DELTAMARGIN;
    return limits;
}
