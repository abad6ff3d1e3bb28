/*
 * Runs a small game definition through the headless runner for tests. The definition is enciphered
 * under a fixed key and written, together with a script, into a freshly wiped folder. Process
 * settings are pointed at that folder, and the run uses a fixed seed and a shots folder. Each
 * presented frame is counted and its top window widget is handed to an optional visitor. Settings
 * are restored and global options unloaded afterwards so the next run starts clean, and Shot reads
 * a saved PNG back.
 */
#include "support/fixture_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

#include "app/engine_interface.h"
#include "app/game.h"
#include "app/gs_collection.h"
#include "app/headless_runner.h"
#include "data/cipher.h"
#include "data/file_system.h"
#include "data/global_options.h"
#include "data/process_settings.h"
#include "media/image_decode.h"
#include "support/widget_harness.h"

namespace kestrelle::testing {

namespace {

// Follows engine, game, screen stack to the last screen's window widget; an expired engine, a game
// that is not a TGame or an empty stack gives null.
WidgetRef TopWindow(const std::weak_ptr<IEngine>& weakEngine) {
  EngineRef engine = weakEngine.lock();
  auto game = engine ? std::dynamic_pointer_cast<TGame>(engine->GetGame()) : nullptr;
  const std::shared_ptr<TGSCollection>& stack = game ? game->GetStack() : nullptr;
  const int count = stack ? stack->GetCount() : 0;
  GameScreenRef screen = count > 0 ? stack->Get(Variant(count - 1)) : nullptr;
  return screen ? screen->GetWindowWidget() : nullptr;
}

}  // namespace

// One main screen whose 800x600 background at z -1 lies beneath the given widgets.
std::string OneScreenGame(const std::string& name, const std::string& widgets) {
  return R"(<game type="Game" name=")" + name + R"(" maings="GS_Main"><gamescreens>
      <gamescreen type="GameScreen" name="GS_Main"><window left="0" top="0"><widgets>
        <widget type="rect_widget" name="background" visible="yes" z="-1" width="800" height="600" color="$FF1E2A3A"/>)" +
         widgets + "</widgets></window></gamescreen></gamescreens></game>";
}

// A missing file gives null rather than a decode error.
SurfaceRef FixtureGameRun::Shot(const std::string& name) const {
  const std::string file = name + ".png";
  std::optional<std::string> png = ReadWholeFile((shots / file).string());
  return png ? DecodePng(*png, file) : nullptr;
}

FixtureGameRun RunFixtureGame(const std::string& definition, const std::string& folderName, const std::string& script,
                              const FixtureFrameVisitor& visit) {
  const std::string key = "fixture-game-key-1618";
  const std::filesystem::path app = TestOutputFolder() / folderName;
  std::error_code ec;
  // The error code makes a folder that does not yet exist no failure.
  std::filesystem::remove_all(app, ec);
  std::filesystem::create_directories(app / "data" / "ini");
  EXPECT_TRUE(WriteFileAtomic((app / "data" / "ini" / "Kestrelle.ini").string(), EncipherToHex(key, definition)));
  EXPECT_TRUE(WriteFileAtomic((app / "script.txt").string(), script));

  FixtureGameRun run;
  run.shots = app / "shots";
  // Held weakly; TopWindow locks it each frame and gives null once the engine is gone.
  std::weak_ptr<IEngine> engine;
  HeadlessRunHooks hooks;
  hooks.initialize = [] { EnsureControlsRegistered(); };
  hooks.engineMade = [&](const std::shared_ptr<IEngine>& made) { engine = made; };
  hooks.presented = [&](const HeadlessVideo&, uint32_t virtualMs) {
    ++run.frames;
    if (visit) visit(TopWindow(engine), virtualMs);
  };

  // Copied before the overrides and written back after the run.
  const ProcessSettings saved = Settings();
  Settings().DataFileKey = key;
  Settings().GameFileName = "data\\ini\\Kestrelle.ini";
  std::ostringstream out, err;
  ::testing::internal::CaptureStderr();
  run.status = RunHeadless({"--app-dir", app.string(), "--user-dir", (app / "user").string(), "--script",
                            (app / "script.txt").string(), "--shots", run.shots.string(), "--seed", "7"},
                           out, err, hooks);
  // The log joins captured stderr with the runner's error stream.
  run.log = ::testing::internal::GetCapturedStderr() + err.str();
  run.out = out.str();
  Settings() = saved;
  GlobalOptions().Unload();
  return run;
}

}  // namespace kestrelle::testing
