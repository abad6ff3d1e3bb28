/*
 * Starts the game program: ParseCommandLine picks an action from the first argument, and
 * RunMainRoutine carries it out. For a run or a recording, RunMainRoutine checks the user folder
 * and takes its lock, and a recorded run wraps the SDL devices in a GameRecorder, optionally
 * driven by an input script. RunEngine makes the engine by class name, then starts, runs and shuts
 * it down, catching every exception so that a failure ends as a return value; the headless runner
 * calls it too.
 */
#include "app/main_routine.h"

#include <cinttypes>
#include <cstdio>
#include <iostream>

#include "app/engine_control.h"
#include "app/game_recording.h"
#include "data/class_registry.h"
#include "data/crc32.h"
#include "data/file_system.h"
#include "data/process_settings.h"
#include "data/text_encoding.h"
#include "data/user_files.h"
#include "data/user_folder_lock.h"
#include "media/language.h"
#include "platform/problem_message.h"
#include "platform/sdl_input_script.h"
#include "platform/system_note.h"

namespace kestrelle {

// Only the first argument decides, compared in lower case: "-INSTALL" installs and "--Record"
// records, while anything else, or no argument, runs the game.
CommandLineAction ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return CommandLineAction::RunGame;
  std::string first = AsciiLower(arguments.front());
  if (first == "-install") return CommandLineAction::Install;
  if (first == "-uninstall") return CommandLineAction::Uninstall;
  if (first == "--record") return CommandLineAction::RecordGame;
  return CommandLineAction::RunGame;
}

namespace {

// A language text, or `fallback` when the language file has none.
std::string TextOr(const std::string& key, const std::string& fallback) {
  // A key without text comes back either empty or as the placeholder itself, and both give the
  // fallback.
  const std::string text = Translate("%" + key + "%");
  return text.empty() || text == "%" + key + "%" ? fallback : text;
}

// A start refused because another copy holds the user folder: logged, and said in a note.
bool RefusedStart(const UserFolderLock& lock) {
  if (!lock.IsRefused()) return false;
  LogLine(lock.RefusalMessage());
  ShowSystemNote(TextOr("title_AlreadyRunning", Settings().ProductName),
                 TextOr("AlreadyRunning", lock.RefusalMessage()));
  return true;
}

}  // namespace

// Returns false when the class cannot be made, when Start fails, or when making or starting
// throws. made receives the engine before Start, and is never called if the engine cannot be made.
// After a successful Start, exceptions from Run and Shutdown are swallowed and the result stays
// true.
bool RunEngine(const std::string& gameFileName, const std::function<void(const EngineRef&)>& made) {
  std::shared_ptr<IEngineControl> engine;
  bool started = false;
  try {
    engine = CreateObjectAs<IEngineControl>(kEngineClassName);
    if (!engine) return false;
    if (made) made(std::dynamic_pointer_cast<IEngine>(engine));
    started = engine->Start(gameFileName);
    if (!started) {
      engine->Shutdown();  // harmless second call: Start has shut down already
      engine.reset();
    }
  } catch (...) {
    engine.reset();
  }
  if (!engine) return false;
  try {
    engine->Run();
  } catch (...) {
  }
  try {
    engine->Shutdown();
  } catch (...) {
  }
  return started;
}

int RunMainRoutine(const std::vector<std::string>& arguments) {
  try {
    CommandLineAction action = ParseCommandLine(arguments);
    if (action == CommandLineAction::RunGame || action == CommandLineAction::RecordGame) {
      // Only running or recording needs a usable user folder; install and uninstall skip this
      // check.
      if (std::string problem = UserFolderProblem(); !problem.empty()) {
        ShowProblemMessage(Settings().ProductName, problem);
        return 1;
      }
    }
    switch (action) {
      case CommandLineAction::Install:
        if (Settings().InstallHook) Settings().InstallHook();
        return 0;
      case CommandLineAction::Uninstall:
        if (Settings().UninstallHook) Settings().UninstallHook();
        return 0;
      case CommandLineAction::RunGame: {
        UserFolderLock lock(GetUserDataPath());
        if (RefusedStart(lock)) return 1;
        // The result is not used, so a game run exits with 0 even when Start failed.
        RunEngine(Settings().GameFileName);
        return 0;
      }
      case CommandLineAction::RecordGame: {
        if (arguments.size() < 2) {
          std::cerr << "--record needs a file\n";
          return 2;
        }
        // `--input SCRIPT` plays a scripted run into the window (platform/sdl_input_script.h).
        std::vector<InputScriptStep> steps;
        bool scripted = false;
        // Only "FILE" or "FILE --input SCRIPT" is accepted; three arguments, or any other words
        // after FILE, give a usage error.
        if (arguments.size() >= 3) {
          if (arguments.size() != 4 || arguments[2] != "--input") {
            std::cerr << "usage: --record FILE [--input SCRIPT]\n";
            return 2;
          }
          std::optional<std::string> text = ReadWholeFile(arguments[3]);
          std::string error;
          if (!text) error = "cannot be read";
          // A parse failure clears the text, so a single branch reports both a read error and a
          // parse error.
          if (text && !ParseInputScript(*text, steps, error)) text.reset();
          if (!text) {
            std::cerr << arguments[3] << ": " << error << "\n";
            return 2;
          }
          scripted = true;
        }
        // The lock is taken before the recording file is opened.
        UserFolderLock lock(GetUserDataPath());
        if (RefusedStart(lock)) return 1;
        GameRecorder recorder;
        if (!recorder.Open(arguments[1], SeedFromTimeOfDay())) {
          std::cerr << "cannot write the recording \"" << arguments[1] << "\"\n";
          return 2;
        }
        // The factory captures the recorder and the steps by reference; both live until RunEngine
        // returns, and the factory is cleared right after that.
        SetDeviceFactory([&recorder, &steps, scripted] {
          DeviceSet set = recorder.Wrap(CreateSdlDevices());
          if (!scripted) return set;
          // A shot goes into the recording, and its checksum out as the headless runner prints it.
          InputScriptHooks hooks;
          hooks.shot = [&recorder](const std::string& name, const std::vector<uint32_t>& picture, int, int) {
            recorder.Shot(name);
            std::string bytes;
            bytes.reserve(picture.size() * 4);
            for (uint32_t p : picture)
              for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((p >> (8 * b)) & 0xFF));
            char line[64];
            // The checksum is built the same way as in the headless runner, so a shot's line can
            // be matched against a headless run's.
            std::snprintf(line, sizeof line, "crc32=%08" PRIX32, Crc32(bytes.data(), bytes.size()));
            std::cout << "shot " << name << " " << line << std::endl;
          };
          AddSdlInputScript(set, std::move(steps), std::move(hooks));
          return set;
        });
        RunEngine(Settings().GameFileName, [&recorder](const EngineRef& engine) { recorder.SetEngine(engine); });
        SetDeviceFactory(nullptr);
        return 0;
      }
    }
  } catch (...) {
  }
  return 0;
}

}  // namespace kestrelle
