// The input reader thread and its queue of lines.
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
};

struct Reader {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Entry> queue;
    std::size_t scanned = 0; // entries at the front already seen by ScanNewInput
    bool ended = false;      // the end of input has been queued
    std::function<void()> on_line;
    std::thread thread;
};

Reader* reader = nullptr;

void ReadLoop(Reader* r) {
    for (;;) {
        Entry e;
        e.got = ReadInputLine(stdin, &e.line);
        {
            const std::lock_guard<std::mutex> lock(r->mutex);
            r->queue.push_back(e);
            if (e.got == LineRead::End) r->ended = true;
        }
        r->arrived.notify_all();
        std::function<void()> on_line;
        {
            const std::lock_guard<std::mutex> lock(r->mutex);
            on_line = r->on_line;
        }
        if (on_line) on_line();
        if (e.got == LineRead::End) return;
    }
}

void Trace(LineRead got, const std::string& line) {
    if (got != LineRead::End && IsTraced) trace((line + "\n").c_str());
}

} // namespace

void StartInputReader(std::function<void()> on_line) {
    if (reader) {
        const std::lock_guard<std::mutex> lock(reader->mutex);
        reader->on_line = std::move(on_line);
        return;
    }
    reader = new Reader;
    reader->on_line = std::move(on_line);
    reader->thread = std::thread(ReadLoop, reader);
}

LineRead NextInputLine(std::string* line) {
    std::fflush(stdout);
    std::unique_lock<std::mutex> lock(reader->mutex);
    reader->arrived.wait(lock, [] { return !reader->queue.empty(); });
    Entry& e = reader->queue.front();
    const LineRead got = e.got;
    if (got == LineRead::End) {
        line->clear();
        return got; // the end stays queued: every later read sees it too
    }
    *line = std::move(e.line);
    reader->queue.pop_front();
    if (reader->scanned > 0) --reader->scanned;
    lock.unlock();
    Trace(got, *line);
    return got;
}

void ScanNewInput(const std::function<bool(LineRead got, const std::string& line)>& visit) {
    std::unique_lock<std::mutex> lock(reader->mutex);
    std::size_t i = reader->scanned;
    while (i < reader->queue.size()) {
        const Entry e = reader->queue[i];
        // The visitor may print; it runs without the lock so the reader goes on.
        lock.unlock();
        const bool take = visit(e.got, e.line);
        lock.lock();
        if (take && e.got != LineRead::End) {
            reader->queue.erase(reader->queue.begin() + static_cast<std::ptrdiff_t>(i));
            Trace(e.got, e.line);
        } else {
            ++i;
        }
    }
    reader->scanned = i;
}

void RescanInput() {
    std::function<void()> on_line;
    {
        const std::lock_guard<std::mutex> lock(reader->mutex);
        reader->scanned = 0;
        if (!reader->queue.empty()) on_line = reader->on_line;
    }
    if (on_line) on_line();
}

void WaitForNewInput() {
    std::unique_lock<std::mutex> lock(reader->mutex);
    reader->arrived.wait(lock, [] { return reader->queue.size() > reader->scanned; });
}

bool InputWaiting() {
    const std::lock_guard<std::mutex> lock(reader->mutex);
    return !reader->queue.empty();
}

void StopInputReaderAtEnd() {
    if (!reader) return;
    reader->thread.join();
    delete reader;
    reader = nullptr;
}
