#pragma once
// The developer log (stderr, and "kestrelle.log" in the user-data folder when set) has two kinds
// of line:
// - LogLine (data/file_system.h): a data fault, what an author can mend in the program folder or
//   in a player's files: a missing or unreadable resource, a bad value, an unknown name, a damaged
//   file. The program goes on around it; the line tells the author what to mend.
// - LogProgramFault: a state the code holds impossible whatever the data (the main loop stopped
//   by an exception, a widget attached below itself, a player document that cannot be made). It
//   is written with the head "PROGRAM FAULT: " and reaches the program-fault tap, so that a test
//   run (the random player) fails on it.
// When in doubt a line is a data fault.

#include <functional>
#include <string>
#include <string_view>

namespace kestrelle {

void LogProgramFault(std::string_view text);

// Hears every program-fault line (the test runs' hook); an empty function stops it.
void SetProgramFaultTap(std::function<void(const std::string& line)> tap);

}  // namespace kestrelle
