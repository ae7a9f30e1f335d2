// Mates of one to seven moves, with their lengths from an independent engine
// searching 50 plies deep.
#pragma once

struct MateCase {
    const char* fen;
    int k; // mate on the k-th move
};

inline constexpr MateCase MateSet[] = {
    {"1k6/8/8/5K2/8/8/4R3/8 w - - 0 1", 7},
    {"1r4k1/bq6/2pp3Q/5B2/1PNP4/6p1/5PPP/R3R1K1 w - - 0 1", 5},
    {"3K4/6k1/8/8/8/8/1R6/8 w - - 0 1", 6},
    {"6k1/8/1q2p1p1/p2n1pP1/Pp6/1Pr4P/2r2Q2/5RK1 b - - 0 1", 4},
    {"7K/8/7k/8/8/8/8/3Q4 w - - 0 1", 5},
    {"5k2/Q2b2p1/pp1q1pB1/8/8/1N6/PPP3PP/4R1K1 w - - 0 1", 3},
    {"8/6R1/8/8/8/8/3K4/7k w - - 0 1", 4},
    {"3k4/8/6R1/2K5/8/8/8/8 w - - 0 1", 5},
    {"1Q6/5kpp/p1rr3q/2p2P2/P3P3/5N1P/2P3P1/RR5K w - - 0 1", 4},
    {"4R3/8/8/4K2k/8/8/8/8 w - - 0 1", 3},
    {"8/p5kp/8/3b1p2/q2P1P1K/b3r3/P2R2PP/2q1B3 b - - 0 1", 2},
    {"1k6/8/1K6/8/8/R7/8/8 w - - 0 1", 2},
    {"4rrk1/pp1n3p/3q2pQ/2p1p2N/2PP4/2P5/P2B2PP/4RbK1 w - - 0 1", 1},
    {"8/2R5/8/8/8/8/5K1k/8 w - - 0 1", 1},
};
