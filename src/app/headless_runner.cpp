/*
 * Runs the real engine on headless devices from the command line. ParseHeadlessArguments turns the
 * arguments into HeadlessOptions, and RunHeadless then reads the script or recording, takes the
 * user-folder lock and applies the seed. It also wires the hooks and engine taps (shots, sound
 * starts, screens shown, frame times, present listener) and hands the device set to the engine
 * through SetDeviceFactory before RunEngine runs it. The callbacks share state through shared
 * pointers and reach the devices through weak pointers, so a callback that outlives its device
 * does nothing. After the engine returns it prints the start-up times, the screens shown and the
 * frame count, writes the audio and picks the exit status, while RunScope clears the factory,
 * seed, taps and write-failure setting on every later return.
 */
#include "app/headless_runner.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/engine.h"
#include "app/game.h"
#include "app/game_recording.h"
#include "app/main_routine.h"
#include "app/random_play_run.h"
#include "app/top_screen_probe.h"
#include "data/crc32.h"
#include "data/file_system.h"
#include "data/os_files.h"
#include "data/process_settings.h"
#include "data/random.h"
#include "data/text_encoding.h"
#include "data/user_files.h"
#include "data/user_folder_lock.h"
#include "media/audio_wav_writer.h"
#include "media/png_writer.h"
#include "media/surface.h"
#include "platform/headless_devices.h"
#include "platform/headless_script.h"
#include "platform/input_recording.h"

namespace kestrelle {

namespace {

// Printed on err after any argument error, and the run then exits with 2.
constexpr const char* kUsage =
    "usage: kestrelle-headless [--app-dir DIR] [--user-dir DIR] [--frames N] [--script FILE] [--shots DIR] "
    "[--seed N] [--record FILE | --replay FILE] [--audio-out FILE.wav] [--random-player MINUTES [--player-file FILE] "
    "[--failures DIR] [--stuck-minutes M] [--shrink-runs N] [--keep-going] [--known TEXT]... | --play-level N --shop "
    "NAME [--player-file FILE]] [--fail-writes-until MS]";

// Reads a signed base-10 integer that must use the whole text: "12" gives 12, while "12x" and ""
// fail, and a value beyond long long's range fails through ERANGE. Leading spaces and a sign are
// accepted, as strtoll takes them.
bool ParseWhole(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Cleared first so that an ERANGE left by an earlier call is not taken for this one's.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  value = v;
  return true;
}

// The process's start, as near as the program can see it: while its statics are made.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// A double, so the start-up times keep their fraction for the one-decimal print in
// StartupTimes::Line.
double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// A level's play-test stops after this much virtual time if the level has not ended.
constexpr double kPlayLevelMinutes = 30;

// The screen that loads the resources and then waits for its continue button.
constexpr const char* kLoadingScreen = "GS_Loading";
constexpr const char* kLoadingContinue = "button_continue";

// Real times of the start-up points, in milliseconds from the process's start.
struct StartupTimes {
  // Each point is set once, the first time it is reached; an empty one prints as "-".
  std::optional<double> firstFrame, loaded, mainMenu;
  bool loadingSeen = false;

  // Called on every present and does nothing once the main menu time is set. The main menu counts
  // as reached on the first present whose top screen is neither the loading screen nor empty, and
  // only after the loading screen has been on top once. A run that never shows the loading screen
  // keeps main_menu_ms at "-".
  void Presented(TopScreenProbe& probe) {
    if (mainMenu) return;
    if (!firstFrame) firstFrame = MillisecondsSinceStart();
    const std::string top = probe.TopScreenName();
    if (top == kLoadingScreen) {
      loadingSeen = true;
      // Taken on the first present where the continue button is shown, not when the loading screen
      // first appears.
      if (!loaded && probe.IsShown(kLoadingContinue)) loaded = MillisecondsSinceStart();
    } else if (loadingSeen && !top.empty()) {
      mainMenu = MillisecondsSinceStart();
    }
  }
  // Each time is printed with one decimal, so 1234.56 becomes "1234.6".
  std::string Line() const {
    auto ms = [](const std::optional<double>& v) {
      if (!v) return std::string("-");
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", *v);
      return std::string(text);
    };
    return "startup first_frame_ms=" + ms(firstFrame) + " loaded_ms=" + ms(loaded) + " main_menu_ms=" + ms(mainMenu);
  }
};

// Restores the device factory and the start seed whatever way the run ends.
struct RunScope {
  // It also clears the frame, sound and screen-shown taps and the atomic-write failure setting, so
  // a later run in the same process starts without this run's hooks.
  ~RunScope() {
    SetDeviceFactory(nullptr);
    SetEngineStartSeed(std::nullopt);
    SetEngineFrameTap(nullptr);
    SetEngineSoundTap(nullptr);
    SetGameScreenShownTap(nullptr);
    SetAtomicWriteFailureAfter(std::nullopt);
  }
};

}  // namespace

// Starts from default options, so nothing from an earlier parse carries over. Every option except
// --keep-going takes the next argument as its value. Repeating a single-value option overwrites
// the earlier value, while each --known is appended. After the loop, --play-level without
// --random-player gets kPlayLevelMinutes, which is also why --play-level is refused together with
// --replay.
bool ParseHeadlessArguments(const std::vector<std::string>& arguments, HeadlessOptions& options, std::string& error) {
  options = HeadlessOptions{};
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--keep-going") {
      options.keepGoing = true;
      continue;
    }
    // Handles a last argument with no value: "--frames" at the end is reported as needing a value,
    // while a bare "foo" is reported as unexpected.
    if (i + 1 >= arguments.size()) {
      error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unexpected argument \"" + a + "\"";
      return false;
    }
    const std::string& value = arguments[++i];
    int64_t number = 0;
    if (a == "--app-dir") {
      options.appDir = value;
    } else if (a == "--user-dir") {
      options.userDir = value;
    } else if (a == "--script") {
      options.scriptFile = value;
    } else if (a == "--shots") {
      options.shotsDir = value;
    } else if (a == "--record") {
      options.recordFile = value;
    } else if (a == "--replay") {
      options.replayFile = value;
    } else if (a == "--audio-out") {
      options.audioOut = value;
    } else if (a == "--random-player" || a == "--stuck-minutes") {
      char* end = nullptr;
      const double minutes = std::strtod(value.c_str(), &end);
      // The test !(minutes > 0) rejects NaN as well as zero and negative values, and the whole
      // text must be the number.
      if (value.empty() || *end != '\0' || !(minutes > 0)) {
        error = a + " needs a number of minutes";
        return false;
      }
      (a == "--random-player" ? options.randomMinutes : options.stuckMinutes) = minutes;
    } else if (a == "--player-file") {
      options.playerFile = value;
    } else if (a == "--play-level") {
      if (!ParseWhole(value, number) || number < 1) {
        error = "--play-level needs a level number";
        return false;
      }
      options.playLevel = number;
    } else if (a == "--known") {
      options.known.push_back(value);
    } else if (a == "--shop") {
      options.shopName = value;
    } else if (a == "--failures") {
      options.failuresDir = value;
    } else if (a == "--shrink-runs") {
      if (!ParseWhole(value, number) || number < 0) {
        error = "--shrink-runs needs a whole number";
        return false;
      }
      options.shrinkRuns = number;
    } else if (a == "--frames") {
      if (!ParseWhole(value, number) || number < 0) {
        error = "--frames needs a whole number of frames";
        return false;
      }
      options.frames = number;
    } else if (a == "--seed") {
      if (!ParseWhole(value, number)) {
        error = "--seed needs a whole number";
        return false;
      }
      // A negative seed wraps in the cast, so -1 becomes 18446744073709551615.
      options.seed = static_cast<uint64_t>(number);
    } else if (a == "--fail-writes-until") {
      if (!ParseWhole(value, number) || number < 0) {
        error = "--fail-writes-until needs a whole number of milliseconds";
        return false;
      }
      options.failWritesUntil = number;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  if (options.playLevel > 0 && !options.randomMinutes) options.randomMinutes = kPlayLevelMinutes;
  if (options.randomMinutes && !options.replayFile.empty()) {
    error = "--random-player plays the game itself: no --replay with it";
    return false;
  }
  // An explicit --seed counts even when it is 0, since seed is an optional; with --replay the seed
  // is taken from the recording further on.
  if (!options.replayFile.empty() && (!options.scriptFile.empty() || options.seed || !options.recordFile.empty())) {
    error = "--replay takes its input and seed from the recording: no --script, --seed or --record with it";
    return false;
  }
  return true;
}

// Wraps the initializer into HeadlessRunHooks with no engineMade or presented hook.
int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::function<void()>& initialize) {
  HeadlessRunHooks runHooks;
  runHooks.initialize = initialize;
  return RunHeadless(arguments, out, err, runHooks);
}

// Everything before the lock fails with 2 before any global state is set: the script, the
// recording, the shots folder and the random run's preparation.
int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const HeadlessRunHooks& runHooks) {
  const std::function<void()>& initialize = runHooks.initialize;
  HeadlessOptions options;
  std::string error;
  if (!ParseHeadlessArguments(arguments, options, error)) {
    err << error << "\n" << kUsage << "\n";
    return 2;
  }
  std::vector<ScriptCommand> commands;
  if (!options.scriptFile.empty()) {
    std::optional<std::string> script = ReadWholeFile(options.scriptFile);
    if (!script) {
      err << "cannot read the script \"" << options.scriptFile << "\"\n";
      return 2;
    }
    if (!ParseHeadlessScript(*script, commands, error)) {
      err << options.scriptFile << ": " << error << "\n";
      return 2;
    }
  }
  Recording recording;
  if (!options.replayFile.empty()) {
    std::optional<std::string> text = ReadWholeFile(options.replayFile);
    if (!text) {
      err << "cannot read the recording \"" << options.replayFile << "\"\n";
      return 2;
    }
    if (!ParseRecording(*text, recording, error)) {
      err << options.replayFile << ": " << error << "\n";
      return 2;
    }
    // The recorded seed replaces any other, so both RandomSeed and the engine get it.
    options.seed = recording.seed;
  }
  if (!options.shotsDir.empty() && !CreateDirectories(options.shotsDir)) {
    err << "cannot create the shots folder \"" << options.shotsDir << "\"\n";
    return 2;
  }
  // A random player's run: its user folder, its starting copy and its recording.
  std::unique_ptr<RandomPlayRun> randomRun;
  if (options.randomMinutes) {
    randomRun = std::make_unique<RandomPlayRun>();
    // Prepare writes its own message on err.
    if (!randomRun->Prepare(options, err)) return 2;
  }

  std::error_code ec;
  // Without --app-dir the data folder is found as the game finds it (user_files.h).
  if (!options.appDir.empty())
    SetAppPath(os::Utf8FromPath(std::filesystem::absolute(os::PathFromUtf8(options.appDir), ec)));
  if (!options.userDir.empty()) {
    std::string userDir = os::Utf8FromPath(std::filesystem::absolute(os::PathFromUtf8(options.userDir), ec));
    // The variable is set before the lock below asks for the user data path, so the lock is taken
    // on the folder named here.
    os::SetEnvironment("KESTRELLE_USER_DIR", userDir);
  }
  UserFolderLock folderLock(GetUserDataPath());
  if (folderLock.IsRefused()) {
    err << folderLock.RefusalMessage() << "\n";
    return 6;  // 5 is left to the random player's failures
  }
  RunScope scope;
  GameRecorder recorder;
  if (!options.recordFile.empty()) {
    // A recording always carries a seed: without --seed one is taken from the time of day and then
    // applied like a given seed.
    if (!options.seed) options.seed = SeedFromTimeOfDay();
    if (!recorder.Open(options.recordFile, *options.seed)) {
      err << "cannot write the recording \"" << options.recordFile << "\"\n";
      return 2;
    }
  }
  if (options.seed) {
    RandomSeed(*options.seed);
    SetEngineStartSeed(*options.seed);
  }
  // Writes fail from virtual time 0 on, and the present listener lifts this once the clock reaches
  // the limit. A limit of 0 still takes this path, because the optional is set, and is lifted on
  // the first present.
  if (options.failWritesUntil) SetAtomicWriteFailureAfter(0);
  // Runs after the seed and the write-failure setting are in place and before the devices and the
  // engine are made.
  if (initialize) initialize();

  HeadlessDevices devices = MakeHeadlessDevices();
  DeviceSet set = devices.AsSet();
  // The recorder wraps the set to see what passes through it; with --replay the event source is
  // replaced further down instead.
  if (!options.recordFile.empty()) set = recorder.Wrap(set);
  std::vector<int16_t> audio;
  if (!options.audioOut.empty())
    devices.audio->SetCapture(
        [&audio, weakAudio = std::weak_ptr<HeadlessAudio>(devices.audio)](const int16_t* samples, int frames) {
          auto device = weakAudio.lock();
          // Appends frames times channels interleaved values, so 512 stereo frames add 1024.
          if (device) audio.insert(audio.end(), samples, samples + size_t(frames) * size_t(device->Channels()));
        });
  // The engine makes the program folder the current one: a relative folder from the command line
  // means the one it named when the run started.
  std::string shotsDir = options.shotsDir;
  if (!shotsDir.empty()) {
    std::filesystem::path full = std::filesystem::absolute(os::PathFromUtf8(shotsDir), ec);
    // If absolute reports an error, the folder stays as it was given.
    if (!ec) shotsDir = os::Utf8FromPath(full);
  }
  // The audio file too.
  std::filesystem::path audioOut;
  if (!options.audioOut.empty()) audioOut = std::filesystem::absolute(os::PathFromUtf8(options.audioOut), ec);
  std::weak_ptr<HeadlessVideo> weakVideo = devices.video;
  ScriptHooks hooks;
  auto probe = std::make_shared<TopScreenProbe>();
  hooks.widgets = probe;
  bool scriptFailed = false;
  // Sets the flag that gives exit status 3, and flushes so the message stays in order with the
  // output.
  hooks.fail = [&err, &scriptFailed, file = options.scriptFile](const std::string& message) {
    scriptFailed = true;
    err << file << ": " << message << "\n";
    err.flush();
  };
  hooks.print = [&out](const std::string& line) {
    out << line << "\n";
    out.flush();
  };
  // Prints a checksum for every shot and writes a PNG only when a shots folder was given; it does
  // nothing once the video device is gone.
  hooks.shot = [&out, &err, shotsDir, weakVideo](const std::string& name) {
    auto video = weakVideo.lock();
    if (!video) return;
    const std::vector<uint32_t>& picture = video->Picture();
    // The checksum covers the screen's pixels as 32-bit little-endian words 0x00RRGGBB.
    std::string bytes;
    bytes.reserve(picture.size() * 4);
    for (uint32_t p : picture) {
      // Pixel 0x00112233 goes in as the bytes 33 22 11 00, so the checksum does not depend on the
      // host's byte order.
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((p >> (8 * b)) & 0xFF));
    }
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    char line[64];
    std::snprintf(line, sizeof line, "crc32=%08" PRIX32, crc);
    out << "shot " << name << " " << line << "\n";
    out.flush();
    if (shotsDir.empty()) return;
    auto surface = Create<TSurface>();
    surface->SetSize(video->PictureWidth(), video->PictureHeight());
    for (int y = 0; y < video->PictureHeight(); ++y) {
      uint32_t* row = surface->GetScanLine(y);
      // A missing scan line stops the copy, and the PNG is still written with the rows done so
      // far.
      if (!row) break;
      // Alpha is set to 0xFF on every pixel, because the picture's top byte is 0.
      for (int x = 0; x < video->PictureWidth(); ++x)
        row[x] = picture[size_t(y) * size_t(video->PictureWidth()) + size_t(x)] | 0xFF000000u;
    }
    std::filesystem::path file = os::PathFromUtf8(shotsDir) / os::PathFromUtf8(name + ".png");
    if (!WriteSurfacePng(*surface, file)) err << "cannot write " << os::Utf8FromPath(file) << "\n";
  };
  if (!options.recordFile.empty())
    hooks.shot = [&recorder, shot = hooks.shot](const std::string& name) {
      recorder.Shot(name);
      shot(name);
    };
  std::shared_ptr<ReplayEventSource> replay;
  bool replayDiverged = false;
  // Sets the flag that gives exit status 4. It is called by the replay source, and again after the
  // run when the frame counts differ.
  auto replayFailed = [&err, &replayDiverged, file = options.replayFile](const std::string& message) {
    replayDiverged = true;
    err << "REPLAY: " << file << ": " << message << "\n";
    err.flush();
  };
  if (!options.replayFile.empty()) {
    ReplayEventSource::Hooks replayHooks;
    replayHooks.shot = hooks.shot;
    replayHooks.topScreen = [probe] { return probe->TopScreenName(); };
    replayHooks.diverged = replayFailed;
    replayHooks.delivering = [weakVideo](const Message& message) {
      auto video = weakVideo.lock();
      if (video && IsMouseMessage(message.message))
        video->SetPointer(PointParamX(message.lParam), PointParamY(message.lParam));
    };
    replay = std::make_shared<ReplayEventSource>(std::move(recording), std::move(replayHooks));
    // The replay takes the place of the headless events as the source of input.
    set.events = replay;
    std::weak_ptr<ReplayEventSource> weakReplay = replay;
    std::weak_ptr<HeadlessClock> weakClock = devices.clock;
    // The virtual clock follows the recorded times, so that the audio is pulled as it was.
    SetEngineFrameTap([weakReplay, weakClock](uint32_t measured) {
      auto source = weakReplay.lock();
      // Without a replay the measured time passes through unchanged. When the recorded time is
      // longer, the clock advances by the difference: measured 16 and recorded 20 advance it by 4
      // and report 20. A shorter recorded time never moves the clock back.
      uint32_t elapsed = source ? source->NextFrame(measured) : measured;
      auto clock = weakClock.lock();
      if (clock && elapsed > measured) clock->Advance(elapsed - measured);
      return elapsed;
    });
  }
  // When each sound or music resource last started, in virtual time, by its name in upper case.
  auto soundStarts = std::make_shared<std::map<std::string, uint32_t>>();
  std::weak_ptr<HeadlessClock> weakClock = devices.clock;
  SetEngineSoundTap([soundStarts, weakClock](const std::string& name) {
    // A later start of the same name overwrites the earlier one, so a lookup sees the last start.
    if (auto clock = weakClock.lock()) (*soundStarts)[AsciiUpper(name)] = clock->Now();
  });
  // Names are upper-cased on both sides, so the lookup ignores ASCII case.
  hooks.soundStarted = [soundStarts](const std::string& name) -> std::optional<uint32_t> {
    auto found = soundStarts->find(AsciiUpper(name));
    if (found == soundStarts->end()) return std::nullopt;
    return found->second;
  };
  // The game screens the run put on the stack, each once, in the order of their first showing.
  auto screensShown = std::make_shared<std::vector<std::string>>();
  // Made before the screen tap so the tap can pass each new screen to the player; it is null
  // without a random run.
  std::shared_ptr<RandomPlayer> player = randomRun ? randomRun->MakePlayer(devices, options) : nullptr;
  SetGameScreenShownTap([screensShown, player](const std::string& name) {
    // A linear search keeps the order of first showing and drops repeats.
    if (std::find(screensShown->begin(), screensShown->end(), name) == screensShown->end())
      screensShown->push_back(name);
    if (player) player->ScreenShown(name);
  });
  // Every present: the start-up times, the frame limit, the caller's hook.
  auto startup = std::make_shared<StartupTimes>();
  std::optional<int64_t> limit = options.frames;
  auto failWritesUntil = std::make_shared<std::optional<int64_t>>(options.failWritesUntil);
  // --frames 0 quits before any frame, since the listener's count check can never match 0.
  if (limit && *limit == 0) set.events->PostQuit(0);
  devices.video->SetPresentListener([limit, events = std::weak_ptr<IEventSource>(set.events), startup, probe, weakVideo,
                                     clock = std::weak_ptr<HeadlessClock>(devices.clock), failWritesUntil,
                                     presented = runHooks.presented](int presents) {
    startup->Presented(*probe);
    // Once virtual time reaches the limit, writes are allowed again and the limit is dropped, so
    // this happens only once.
    if (auto now = clock.lock(); now && *failWritesUntil && now->Now() >= **failWritesUntil) {
      SetAtomicWriteFailureAfter(std::nullopt);
      failWritesUntil->reset();
    }
    if (presented) {
      auto video = weakVideo.lock();
      auto now = clock.lock();
      if (video && now) presented(*video, now->Now());
    }
    // The quit is posted on the Nth present, so --frames 3 ends after the third frame.
    if (limit && presents == *limit)
      if (auto e = events.lock()) e->PostQuit(0);
  });
  ScheduleHeadlessScript(commands, devices, std::move(hooks));
  SetDeviceFactory([set] { return set; });

  // Runs once the engine is made and before Start, handing the engine to the probe, the player,
  // the recorder and the caller's hook, in that order.
  bool started = RunEngine(Settings().GameFileName, [&probe, &recorder, &runHooks, &player](const EngineRef& engine) {
    probe->SetEngine(engine);
    if (player) player->SetEngine(engine);
    recorder.SetEngine(engine);
    if (runHooks.engineMade) runHooks.engineMade(engine);
  });
  // These lines are printed even when Start failed.
  out << startup->Line() << "\n";
  out << "screens_shown";
  for (const std::string& name : *screensShown) out << " " << name;
  out << "\n";
  out << "frames=" << devices.video->PresentCount() << "\n";
  out.flush();
  // A replay that stopped short of the recording's frame count, or went past it, counts as
  // diverged when no divergence was already reported.
  if (replay && !replayDiverged && replay->FramesReplayed() != replay->FramesRecorded())
    replayFailed("the game ended after " + std::to_string(replay->FramesReplayed()) + " frames; the recording has " +
                 std::to_string(replay->FramesRecorded()));
  if (!options.audioOut.empty()) {
    // Defaults of 2 channels and 44100 Hz apply when the device reports none; 88200 captured
    // stereo values make 44100 frames.
    const int channels = devices.audio->Channels() > 0 ? devices.audio->Channels() : 2;
    const int rate = devices.audio->Rate() > 0 ? devices.audio->Rate() : 44100;
    const size_t frames = audio.size() / size_t(channels);
    const std::string wav = EncodeWav16(audio.data(), frames, channels, rate);
    std::ofstream file(audioOut, std::ios::binary);
    if (!file.write(wav.data(), std::streamsize(wav.size()))) {
      err << "cannot write the audio \"" << options.audioOut << "\"\n";
    } else {
      out << "audio frames=" << frames << " rate=" << rate << " channels=" << channels << "\n";
      out.flush();
    }
  }
  // The exit status is chosen in this order: a failed Start first, then the random player's own
  // status, then a diverged replay (4), then a failed script command (3). The audio above is
  // written whatever the status.
  if (!started) return 1;
  if (randomRun) return randomRun->Finish(*player, out, err);
  if (replayDiverged) return 4;
  return scriptFailed ? 3 : 0;
}

}  // namespace kestrelle
