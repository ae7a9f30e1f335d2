// Helpers of the end-to-end tests: a scratch directory for the engine, and a
// position kept in this process beside the engine's to judge its moves.
#pragma once

#include <string>
#include <vector>

#include "position/state.h"

// A fresh directory with the given config.ini lines (none when empty); removed
// when the object goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& config = "");
    ~ScratchDir();
    const std::string& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

  private:
    std::string path_;
};

// The position of the game the test follows, set up in this process.
void MirrorStart(const std::string& fen = "");
// True and the move made when text is a legal move of the side to move.
bool MirrorPlay(const std::string& text);
// A legal move of the side to move, chosen among them by index (wrapping).
std::string MirrorAnyMove(int index);
// Whether the side to move has a legal move.
bool MirrorHasMoves();
// The move text of a "move e2e4" or "bestmove e2e4 ..." line.
std::string MoveOfLine(const std::string& line);
// Count of lines beginning with prefix.
int CountLines(const std::vector<std::string>& lines, const std::string& prefix);
