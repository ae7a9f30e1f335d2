// The globals of textio/. Each is defined once, in the file named above its group.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "common/types.h"

// ---- notation.cpp: the record of the game
// The record keeps the first 40 half-moves, as the opening book needs no more.
constexpr int RECORDED_HALF_MOVES = 40;
// The first 40 half-moves played since the set-up, "e2e4 " each.
extern char CurrentLine[2048];
extern int HalfMovesPlayed;

// ---- book.cpp: the opening book
// Book lines longer than this are skipped whole.
constexpr std::size_t BOOK_LINE_SIZE = 1 << 16;
// At most this many candidate moves are gathered by one lookup.
constexpr int MAX_BOOK_CANDIDATES = 9999;

// The book file, or null for the built-in line.
extern FILE* book_file;
// 1 once the game has left the book (or began elsewhere than the start position).
extern int NotStartingPosition;
// 1: the book's lines are scrambled with BookKey; anything else: plain text.
extern int IsCrypted;
extern int BookKey;
// The candidates of the last lookup: indices into the caller's move list.
extern int MatchingBookMoves[MAX_BOOK_CANDIDATES];
// The line buffer; it holds the built-in line until a book file has been read.
extern std::string bline;

// ---- polyglot.cpp: the polyglot book (textio/polyglot.h)
// Set: the heaviest of the book's moves is played, never another; clear: a move
// is drawn at random in proportion to the weights.
extern bool BookBest;

// ---- fen.cpp: the set-up's move counter
// The full-move number and the side to move of the set-up position; the
// full-move number of the game counts on from them.
extern int SetupFullMove;
extern int SetupSide;
