// A running engine driven through pipes, as a GUI or a person drives it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class EngineSession {
  public:
    // Starts build/tenby in dir (its config.ini and book are the ones there), with
    // standard error going to dir/err.
    explicit EngineSession(const std::string& dir, const std::string& args = "");
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Writes text to the engine's standard input as it is (no line end added).
    void Send(const std::string& text);
    // Reads output lines until one begins with prefix and returns it; returns ""
    // when the engine ends or timeout_ms passes first.
    std::string WaitFor(const std::string& prefix, int timeout_ms = 30000);
    // Every line of standard output read so far.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Closes standard input, reads the rest of the output and waits for the end;
    // returns the exit code, or -1 when the engine had to be killed or a signal
    // ended it. *term_signal (when given) gets the signal that ended it, else 0.
    int Finish(int timeout_ms = 30000, int* term_signal = nullptr);
    // The same with standard input left open, as interfaces that keep their end
    // of the pipe do: the engine must end by itself.
    int AwaitExit(int timeout_ms = 30000, int* term_signal = nullptr);
    // Sends a signal to the engine, as interfaces do.
    void Signal(int sig);

  private:
    bool ReadLine(std::string* line, int timeout_ms);

    pid_t pid_ = -1;
    int to_engine_ = -1;
    int from_engine_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::size_t consumed_ = 0; // lines_ already returned by WaitFor
};
