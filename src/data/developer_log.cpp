/*
 * Writes program-fault lines to the log and passes the bare text, without the head, to a single
 * replaceable tap held in a function-local static.
 */
#include "data/developer_log.h"

#include "data/file_system.h"

namespace kestrelle {

namespace {

std::function<void(const std::string&)>& ProgramFaultTap() {
  static std::function<void(const std::string&)> tap;
  return tap;
}

}  // namespace

void LogProgramFault(std::string_view text) {
  LogLine("PROGRAM FAULT: " + std::string(text));
  if (ProgramFaultTap()) ProgramFaultTap()(std::string(text));
}

void SetProgramFaultTap(std::function<void(const std::string& line)> tap) { ProgramFaultTap() = std::move(tap); }

}  // namespace kestrelle
