// Time for the engine's next move under the two protocols.
#pragma once

// No move is given more than a day, so that the clock arithmetic of the search
// stays within an int whatever a peer sends.
constexpr int MAX_MOVE_TIME = 24 * 60 * 60 * 1000;

// The XBoard time control, kept for the whole run.
struct XboardClock {
    int moves_per_control = 40;
    int base_minutes = 0;
    int increment_seconds = 0;
    int move_number = 0;   // ply number of the engine's next move
    int control_start = 0; // move number at which the current control began
};

// "level MPS BASE INC": numbers that cannot be read keep their values (a base
// written as minutes:seconds is read as its whole minutes). Sets max_time.
void XboardLevel(XboardClock* clock, const char* line);
// "time CENTISECONDS", the engine's own clock. Sets max_time and traces it.
void XboardTime(XboardClock* clock, const char* line);

// UCI: the clock times follow the words wtime and btime wherever they stand.
struct UciClock {
    bool timed = false; // the line gives wtime or btime
    int wtime = 0;      // a time not given counts as 0
    int btime = 0;
};
UciClock ParseUciGo(const char* line);
// Time for the side to move from its clock, 40 moves a control counted from
// control_start; sets max_time and traces it.
void UciAllotment(const UciClock& clock, int* control_start);
