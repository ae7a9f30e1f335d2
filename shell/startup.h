// Start-up and the command prompt.
#pragma once

// The version shown in the banner and in the UCI identification.
inline constexpr const char* VERSION = "1.1";

// Builds every table the engine needs that does not depend on input: material
// tables from the piece values in force, pawn tables and keys. The hash tables
// are sized and allocated apart (search/tables_memory.h).
void InitEngineTables();
// The part of it that start-up runs after printing the book name: pawn tables
// and keys.
void InitPositionTables();
void Printmenu();
// The whole program: start-up, the prompt and one front end. Returns the exit code.
int RunEngine(int argc, char** argv);
