// Starting and stopping the helpers of a search, and their node counts.
#include "search/threads.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "search/endgame_tables.h"
#include "search/search.h"

namespace {

// The helpers of the running search, and the node counts they show: one slot
// per helper, kept after the search for SearchNodes.
std::vector<std::thread> helpers;
std::unique_ptr<std::atomic<uint64_t>[]> helper_nodes;
int helper_slots = 0;
// The main thread's count as it last showed it.
std::atomic<uint64_t> main_thread_nodes{0};

} // namespace

int MachineThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores < 2 ? 2 : cores > MAX_SEARCH_THREADS ? MAX_SEARCH_THREADS : cores;
}

void StartHelpers(const HelperStart& start, int threads) {
    if (threads > MAX_SEARCH_THREADS) threads = MAX_SEARCH_THREADS;
    helper_slots = threads > 1 ? threads - 1 : 0;
    helper_nodes =
        helper_slots > 0 ? std::make_unique<std::atomic<uint64_t>[]>(helper_slots) : nullptr;
    for (int i = 0; i < helper_slots; ++i) {
        std::atomic<uint64_t>* shown = &helper_nodes[i];
        shown->store(0, std::memory_order_relaxed);
        helpers.emplace_back([&start, shown, i] {
            TheSearch.published_nodes = shown;
            HelperSearch(start, i + 1);
            shown->store(TheSearch.g_nodes, std::memory_order_relaxed);
        });
    }
}

void StopHelpers() {
    if (helpers.empty()) return;
    const bool asked = MustStop();
    RequestStop();
    for (std::thread& t : helpers) t.join();
    helpers.clear();
    if (!asked) TheSignals.stop.store(false, std::memory_order_relaxed);
}

void ResetSearchNodes() {
    TheSearch.g_nodes = 0;
    ResetEndgameTableHits();
    helper_slots = 0;
    main_thread_nodes.store(0, std::memory_order_relaxed);
}

uint64_t SearchNodes() {
    uint64_t nodes = TheSearch.g_nodes;
    for (int i = 0; i < helper_slots; ++i) nodes += helper_nodes[i].load(std::memory_order_relaxed);
    return nodes;
}

void ShowMainThreadNodes(uint64_t nodes) {
    main_thread_nodes.store(nodes, std::memory_order_relaxed);
}

uint64_t ShownSearchNodes() {
    uint64_t nodes = main_thread_nodes.load(std::memory_order_relaxed);
    for (int i = 0; i < helper_slots; ++i) nodes += helper_nodes[i].load(std::memory_order_relaxed);
    return nodes;
}
