#pragma once
// A game definition written in a test, enciphered into a fresh program folder and run by the
// headless runner in this process, with a look at the top screen's widgets after every frame:
//
//   FixtureGameRun run = RunFixtureGame(definition, "my_fixture", "at 500 shot main\nat 520 quit\n",
//                                       [&](const WidgetRef& window, uint32_t ms) { ... });
//
// The run's output, its log lines (standard error) and the PNG pictures its script took are kept.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/widget_interfaces.h"
#include "media/surface.h"

namespace kestrelle::testing {

struct FixtureGameRun {
  int status = -1;
  std::string out;
  std::string log;
  std::filesystem::path shots;  // the script's pictures, "<name>.png"
  int frames = 0;               // frames the visitor saw

  // The picture "shot NAME" took; none when it is missing.
  SurfaceRef Shot(const std::string& name) const;
};

// A game of one screen, "GS_Main", whose window holds `widgets` over a dark 800 x 600 background
// ($FF1E2A3A).
std::string OneScreenGame(const std::string& name, const std::string& widgets);

// `window` is the window widget of the screen on top (none before the first screen shows).
using FixtureFrameVisitor = std::function<void(const WidgetRef& window, uint32_t virtualMs)>;

FixtureGameRun RunFixtureGame(const std::string& definition, const std::string& folderName, const std::string& script,
                              const FixtureFrameVisitor& visit = {});

}  // namespace kestrelle::testing
