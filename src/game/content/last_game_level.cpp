/*
 * Keeps the published last level in a function-local static and finds where a level list's run 1,
 * 2, 3 ... breaks.
 */
#include "game/content/last_game_level.h"

#include "game/content/level_def_refs.h"

namespace kestrelle {

namespace {
int64_t& Published() {
  static int64_t level = 0;
  return level;
}
}  // namespace

int64_t LastGameLevel() { return Published(); }

void SetLastGameLevel(int64_t level) { Published() = level; }

int64_t LastLevelOfList(const ILevelDefRefCollection& levels) {
  int64_t last = 0;
  while (levels.FindByNumber(last + 1)) ++last;
  return last;
}

}  // namespace kestrelle
