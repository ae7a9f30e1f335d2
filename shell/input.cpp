// The input reader thread, its queue of lines and the urgent window.
#include "shell/input.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "shell/config.h"

namespace {

struct Entry {
    LineRead got;
    std::string line;
    bool acted = false; // the rule has acted on it; the loop handles it too
};

struct Reader {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Entry> queue;
    bool ended = false;       // the end of input has been queued
    bool window_open = false; // a search takes urgent lines
    uint64_t arrivals = 0;
    UrgencyRule rule = nullptr;
};

Reader* reader = nullptr;

void Trace(LineRead got, const std::string& line) {
    if (got != LineRead::End && IsTraced) trace((line + "\n").c_str());
}

// Puts e to the rule; true when it is done with and leaves the queue. Called with
// the lock held.
bool ActOn(Reader* r, Entry& e) {
    const Urgency u = r->rule ? r->rule(e.got, e.line) : Urgency::Wait;
    if (u == Urgency::Wait) return false;
    if (u == Urgency::Act && e.got != LineRead::End) {
        Trace(e.got, e.line);
        return true;
    }
    e.acted = true;
    return false;
}

void ReadLoop(Reader* r) {
    for (;;) {
        Entry e;
        e.got = ReadStandardInputLine(&e.line);
        const bool end = e.got == LineRead::End;
        {
            const std::lock_guard<std::mutex> lock(r->mutex);
            const bool done = r->window_open && r->queue.empty() && ActOn(r, e);
            if (!done) r->queue.push_back(std::move(e));
            if (end) r->ended = true;
            ++r->arrivals;
            // Under the lock: once the end is seen, this thread touches *r no more.
            r->arrived.notify_all();
        }
        if (end) return;
    }
}

} // namespace

void StartInputReader(UrgencyRule rule) {
    if (reader) {
        const std::lock_guard<std::mutex> lock(reader->mutex);
        reader->rule = rule;
        return;
    }
    reader = new Reader;
    reader->rule = rule;
    // Never joined: at quit the program ends while the thread may still wait in
    // read(2), which holds no lock that the exit could need.
    std::thread(ReadLoop, reader).detach();
}

LineRead NextInputLine(std::string* line) {
    std::fflush(stdout);
    std::unique_lock<std::mutex> lock(reader->mutex);
    reader->arrived.wait(lock, [] { return !reader->queue.empty(); });
    Entry& e = reader->queue.front();
    const LineRead got = e.got;
    if (got == LineRead::End) {
        line->clear();
        return got;
    }
    *line = std::move(e.line);
    reader->queue.pop_front();
    lock.unlock();
    Trace(got, *line);
    return got;
}

void OpenUrgentWindow() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    reader->window_open = true;
    while (!reader->queue.empty()) {
        Entry& e = reader->queue.front();
        if (e.acted || !ActOn(reader, e)) break;
        reader->queue.pop_front();
    }
}

void CloseUrgentWindow() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    reader->window_open = false;
}

bool InputWaiting() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    return !reader->queue.empty() && reader->queue.front().got != LineRead::End;
}

bool InputEnded() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    return reader->ended;
}

uint64_t InputArrivals() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    return reader->arrivals;
}

void WaitForArrivalAfter(uint64_t seen) {
    std::unique_lock<std::mutex> lock(reader->mutex);
    reader->arrived.wait(lock, [seen] { return reader->arrivals > seen; });
}

void StopInputReaderAtEnd() {
    if (!reader) return;
    {
        std::unique_lock<std::mutex> lock(reader->mutex);
        reader->arrived.wait(lock, [] { return reader->ended; });
    }
    delete reader;
    reader = nullptr;
}
