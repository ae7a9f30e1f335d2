// The globals of textio/. Each is defined once, in the file named above its group.
#pragma once

#include <cstdio>

#include "common/types.h"

// ---- notation.cpp: the record of the game
// The first 40 half-moves played since the set-up, "e2e4 " each.
extern char CurrentLine[2048];
extern int HalfMovesPlayed;

// ---- book.cpp: the opening book
// Book lines are read in pieces of at most this many characters.
constexpr int BOOK_LINE_SIZE = 1024;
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
extern char bline[BOOK_LINE_SIZE];
