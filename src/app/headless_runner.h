#pragma once
// The headless runner: the real engine on the headless devices, driven by a script of input in
// virtual time, with pictures of the screen written as PNG files.
//
//   kestrelle-headless --app-dir DIR [--user-dir DIR] [--frames N] [--script FILE] [--shots DIR]
//                      [--seed N] [--record FILE | --replay FILE] [--audio-out FILE.wav]
//                      [--random-player MINUTES [--player-file FILE] [--failures DIR]
//                       [--stuck-minutes M] [--shrink-runs N] [--keep-going] [--known TEXT]...]
//                      [--play-level N --shop NAME [--player-file FILE]]
//                      [--fail-writes-until MS]
//
// --record writes the run as a recording (docs/recording-format.md), shots included; --replay
// plays a recording back frame for frame with its seed and frame times, taking its shots (it
// goes with neither --script nor --seed). --audio-out writes what the mixer gave as the virtual
// clock pulled it, as a 16-bit WAV file. --fail-writes-until makes every write of a player file
// fail, as on a full disk, until MS of virtual time (the files already there stay as they are).
//
// --random-player plays the game by chance for that many virtual minutes (app/random_player.h),
// from the user folder as it is (an empty one starts a new game; --player-file puts a players
// file into it first). With --script the actions come from the script and only the checks run.
// The run is recorded; on a failure it prints the failure line on stderr, leaves in --failures
// (default "random-player-failures") the recording "seed-N.rec", the starting user folder
// "seed-N-start", the actions "seed-N.actions", and a shortened run ("seed-N-short.rec" and
// ".actions"): the actions are shrunk by playing the run again without some of them while it
// fails the same way on the same screen, at most --shrink-runs times (default 40). The exit
// status is then 5. --keep-going reports each different failure and plays on to the end (the
// first one gets the files). A failure whose description holds a --known text is a fault known
// already: counted, not failed on. At the end it prints its report ("random-player ..." lines).
//
// --play-level plays one level of a shop as a typical player (app/random_player.h), with the same
// checks, and prints "level-play KEY=VALUE ..." with the level's results (at most 30 virtual
// minutes unless --random-player says otherwise).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrelle {

class IEngine;
class HeadlessVideo;

struct HeadlessOptions {
  std::string appDir;
  std::string userDir;
  std::optional<int64_t> frames;  // stop after this many frames
  std::string scriptFile;
  std::string shotsDir;
  std::optional<uint64_t> seed;
  std::string recordFile;
  std::string replayFile;
  std::string audioOut;
  std::optional<double> randomMinutes;
  std::string playerFile;
  std::string failuresDir = "random-player-failures";
  std::optional<double> stuckMinutes;
  int64_t shrinkRuns = 40;
  bool keepGoing = false;
  int64_t playLevel = 0;
  std::string shopName;
  std::optional<int64_t> failWritesUntil;  // virtual milliseconds
  std::vector<std::string> known;
};

// False with `error` set on a bad command line.
bool ParseHeadlessArguments(const std::vector<std::string>& arguments, HeadlessOptions& options, std::string& error);

// Runs the game named by the process settings. `initialize` runs after the program folder, the
// user folder and the seed are in place and before the engine is made (the program's start-up:
// language, settings, class registration). Prints "shot NAME crc32=XXXXXXXX" per picture, and at
// the end "screens_shown NAME ..." (every game screen the run put on the stack, once each, in the
// order of their first showing) and "frames=N". A widget command of the script that does not
// hold prints "SCRIPT: line N: ..." on `err` and ends the run; a replay that leaves its
// recording prints "REPLAY: FILE: ..." and ends it. Exit status: 0 after a run, 1 when Start
// failed, 2 on a bad command line, script or recording, 3 when a widget command did not hold, 4
// when a replay diverged, 5 when another running copy holds the user folder (said on `err`).
//
// The run also prints "startup first_frame_ms=A loaded_ms=B main_menu_ms=C": real milliseconds
// from the process's start (its statics being made) to the first presented frame, to the loading
// screen showing its continue button, and to the first frame after the loading screen left the
// top ("-" for a point the run did not reach).
int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::function<void()>& initialize);

// What a program that runs the engine in-process (a benchmark) may watch.
struct HeadlessRunHooks {
  std::function<void()> initialize;  // as above
  // The engine, once made (before Start).
  std::function<void(const std::shared_ptr<IEngine>& engine)> engineMade;
  // After every presented frame, with the device that presented it and the virtual time.
  std::function<void(const HeadlessVideo& video, uint32_t virtualMs)> presented;
};
int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const HeadlessRunHooks& runHooks);

}  // namespace kestrelle
