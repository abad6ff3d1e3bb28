// The record of player files that could not be written: told once, tried again at every later
// save and at the way out.
#include "data/failed_saves.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

namespace kestrelle {
namespace {

// Writers over a disk that is full or not, each reporting like the game's player files do.
class Disk {
 public:
  explicit Disk(FailedSaves& saves) : saves_(saves) {}
  bool full = false;
  std::map<std::string, int> writes;

  bool Save(const std::string& file) {
    ++writes[file];
    const bool written = !full;
    saves_.Report(file, written, [this, file] { return Save(file); });
    return written;
  }

 private:
  FailedSaves& saves_;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// Steps: "full", "room" (the disk), "save FILE", "told" (the notice was shown), "retry" (the way
// out's try again); after each step the failing files and whether the notice is due.
struct Step {
  std::string action;
  std::string failing;
  bool noticeDue;
};
struct Case {
  const char* name;
  std::vector<Step> steps;
};

TEST(FailedSaves, ToldOnceAndTriedAgainAtEveryLaterSave) {
  const Case cases[] = {
      {"a failure is told once; more failures while it lasts say nothing",
       {{"full", "", false},
        {"save users.dat", "users.dat", true},
        {"told", "users.dat", false},
        {"save options.dat", "users.dat options.dat", false},
        {"save users.dat", "users.dat options.dat", false}}},
      {"a later save of any file writes the failing ones again",
       {{"full", "", false},
        {"save users.dat", "users.dat", true},
        {"save records.dat", "users.dat records.dat", true},
        {"room", "users.dat records.dat", true},
        {"save options.dat", "", false}}},
      {"the way out tries every failing file again",
       {{"full", "", false},
        {"save users.dat", "users.dat", true},
        {"save highscores.dat", "users.dat highscores.dat", true},
        {"told", "users.dat highscores.dat", false},
        {"retry", "users.dat highscores.dat", false},
        {"room", "users.dat highscores.dat", false},
        {"retry", "", false}}},
      {"a failure after everything was written again is told again",
       {{"full", "", false},
        {"save users.dat", "users.dat", true},
        {"told", "users.dat", false},
        {"room", "users.dat", false},
        {"save users.dat", "", false},
        {"full", "", false},
        {"save options.dat", "options.dat", true}}},
      {"a failure mended before the player was told needs no word",
       {{"full", "", false},
        {"save users.dat", "users.dat", true},
        {"room", "users.dat", true},
        {"save users.dat", "", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailedSaves saves;
    Disk disk(saves);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.action);
      if (step.action == "full") {
        disk.full = true;
      } else if (step.action == "room") {
        disk.full = false;
      } else if (step.action == "told") {
        saves.NoticeGiven();
      } else if (step.action == "retry") {
        EXPECT_EQ(saves.RetryAll(), step.failing.empty());
      } else {
        disk.Save(step.action.substr(5));
      }
      EXPECT_EQ(Joined(saves.Failing()), step.failing);
      EXPECT_EQ(saves.NoticeDue(), step.noticeDue);
    }
  }
}

// Each later save writes every failing file once more, not again and again.
TEST(FailedSaves, ALaterSaveWritesEachFailingFileOnce) {
  FailedSaves saves;
  Disk disk(saves);
  disk.full = true;
  disk.Save("users.dat");
  disk.Save("records.dat");
  disk.Save("options.dat");
  EXPECT_EQ(disk.writes["users.dat"], 3);  // its own save, then once at each of the two later saves
  EXPECT_EQ(disk.writes["records.dat"], 2);
  EXPECT_EQ(disk.writes["options.dat"], 1);
}

// A file whose writer is gone (the game ended) has nothing left to write and is forgotten.
TEST(FailedSaves, AFileWithoutAWriterIsForgottenAtTheNextSave) {
  FailedSaves saves;
  saves.Report("users.dat", false, nullptr);
  EXPECT_TRUE(saves.AnyFailing());
  EXPECT_TRUE(saves.RetryAll());
  EXPECT_FALSE(saves.AnyFailing());
}

}  // namespace
}  // namespace kestrelle
