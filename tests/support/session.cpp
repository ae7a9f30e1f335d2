/*
 * Runs the engine as a child process on two pipes, one into its standard input and one out of its
 * standard output. ReadLine does all the reading: it gathers bytes in pending_, cuts them into
 * lines and records them in lines_, which WaitFor searches before it asks for more. Finish closes
 * the input and leaves the rest to AwaitExit, which drains the output, reaps the child and clears
 * pid_, so a second call returns -1.
 */
#include "tests/support/session.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Held at 0 once the deadline has passed, because poll takes a negative timeout as no limit.
int MillisLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

EngineSession::EngineSession(const std::string& dir, const std::string& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int err = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        close(in[0]);
        // With its own copy of the write end open, the child would never see the end of its input.
        close(in[1]);
        close(out[0]);
        close(out[1]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        // exec replaces the shell, so pid_, the signals sent to it and the exit status are the
        // engine's own.
        const std::string command = "exec " TENBY_BINARY " " + args;
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    // Only when no writer is left here does read report the engine's end.
    close(out[1]);
    to_engine_ = in[1];
    from_engine_ = out[0];
    signal(SIGPIPE, SIG_IGN); // an engine that has ended must not end the test
}

EngineSession::~EngineSession() {
    if (pid_ > 0) Finish(5000);
    if (to_engine_ >= 0) close(to_engine_);
}

void EngineSession::Send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(to_engine_, text.data() + done, text.size() - done);
        // The engine has gone; the rest of the text is dropped and the caller learns of it from
        // the reads.
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool EngineSession::ReadLine(std::string* line, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        std::size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            *line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            lines_.push_back(*line);
            return true;
        }
        if (from_engine_ < 0) return false;
        pollfd p{from_engine_, POLLIN, 0};
        if (poll(&p, 1, MillisLeft(deadline)) <= 0) return false;
        char buf[4096];
        ssize_t n = read(from_engine_, buf, sizeof buf);
        if (n <= 0) {
            close(from_engine_);
            from_engine_ = -1;
            if (!pending_.empty()) pending_ += '\n'; // a last line without its end
            continue;
        }
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string EngineSession::WaitFor(const std::string& prefix, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // Lines already read but not yet looked at come first.
    while (consumed_ < lines_.size()) {
        const std::string& l = lines_[consumed_++];
        if (l.compare(0, prefix.size(), prefix) == 0) return l;
    }
    std::string line;
    while (ReadLine(&line, MillisLeft(deadline))) {
        // ReadLine has just recorded this line, so it counts as looked at even if it does not
        // match.
        consumed_ = lines_.size();
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    }
    return "";
}

void EngineSession::Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

int EngineSession::Finish(int timeout_ms, int* term_signal) {
    if (to_engine_ >= 0) {
        close(to_engine_);
        to_engine_ = -1;
    }
    return AwaitExit(timeout_ms, term_signal);
}

int EngineSession::AwaitExit(int timeout_ms, int* term_signal) {
    if (term_signal) *term_signal = 0;
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string line;
    // An engine blocked on a full pipe could not exit, so its output is read to the end first.
    while (ReadLine(&line, MillisLeft(deadline))) {
    }
    int status = 0;
    for (;;) {
        // waitpid has no timeout of its own, hence the polling every 10 ms until the deadline,
        // then the kill.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) break;
        if (MillisLeft(deadline) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            if (term_signal) *term_signal = SIGKILL;
            return -1;
        }
        usleep(10000);
    }
    pid_ = -1;
    if (from_engine_ >= 0) close(from_engine_);
    from_engine_ = -1;
    if (term_signal && WIFSIGNALED(status)) *term_signal = WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
