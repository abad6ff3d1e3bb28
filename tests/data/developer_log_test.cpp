// The two kinds of developer log line: only a program fault reaches the tap.
#include "data/developer_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/file_system.h"

namespace kestrelle {
namespace {

TEST(DeveloperLog, OnlyProgramFaultsReachTheTap) {
  std::vector<std::string> heard;
  SetProgramFaultTap([&heard](const std::string& line) { heard.push_back(line); });
  LogLine("Resource \"x\": cannot open \"x.png\"");
  LogProgramFault("Engine: the main loop stopped: boom");
  SetProgramFaultTap(nullptr);
  LogProgramFault("after the tap is gone");
  EXPECT_EQ(heard, std::vector<std::string>{"Engine: the main loop stopped: boom"});
}

}  // namespace
}  // namespace kestrelle
