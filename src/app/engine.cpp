/*
 * Runs the program around a game: Start makes the devices, writes the default configuration, opens
 * the window, starts audio and loads the game named by a definition file, and Run then repeats
 * LoopStep until a quit message or missing devices end it. Each LoopStep handles one queued
 * message, or waits until a frame is due, or runs one frame: service audio, update the game, draw
 * it if something was invalidated, present the dirty region and clear it. Window messages reach
 * the game through WindowProc, settings reach the display through ApplySettings, and resources and
 * audio are handed on to the resource collection and EngineAudio. lastFrameTime_,
 * redrawRequested_, deviceReady_ and messageSinceFrame_ are shared by the loop, the message
 * handlers and the settings code, and decide when the next frame runs.
 */
#include "app/engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/frame_due.h"
#include "app/sounds.h"
#include "data/cipher.h"
#include "data/class_registry.h"
#include "data/data_files.h"
#include "data/developer_log.h"
#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/os_files.h"
#include "data/process_settings.h"
#include "data/random.h"
#include "data/text_encoding.h"
#include "data/user_files.h"
#include "media/reader.h"
#include "platform/device_commands.h"

namespace kestrelle {

namespace {

// Compared without regard to ASCII case, so "YES" and "Yes" count too; any other text is false.
bool IsYes(const Variant& value) { return EqualsIgnoreAsciiCase(value.ToString(), "yes"); }

// Milliseconds since midnight, UTC.
uint64_t MillisecondsSinceMidnight() {
  using namespace std::chrono;
  auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // A day has 86,400,000 ms, so the result is always below that; used only as the default random
  // seed.
  return static_cast<uint64_t>(now % (24LL * 60 * 60 * 1000));
}

// Runs one shutdown or start-up step; a failing step does not stop the ones after it.
template <class F>
void Guarded(const char* what, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    // The step's name goes into the log line, e.g. "Engine: freeing audio failed: ..." followed by
    // the exception's text.
    LogLine(std::string("Engine: ") + what + " failed: " + e.what());
  } catch (...) {
    LogLine(std::string("Engine: ") + what + " failed");
  }
}

// Process-wide: read once by Start; empty means the seed comes from the time of day.
std::optional<uint64_t>& StartSeed() {
  static std::optional<uint64_t> seed;
  return seed;
}

// Process-wide and shared by every engine; an empty function means the measured time is used
// unchanged.
EngineFrameTap& FrameTap() {
  static EngineFrameTap tap;
  return tap;
}

EngineSoundTap& SoundTap() {
  static EngineSoundTap tap;
  return tap;
}

// Used both as the written defaults and as the fallback in ApplySettings when no valid size has
// been set yet.
constexpr int32_t kDefaultScreenWidth = 640;
constexpr int32_t kDefaultScreenHeight = 480;

constexpr PixelFormat kStandardPixelFormat{{0x00FF0000u, 16, 8}, {0x0000FF00u, 8, 8}, {0x000000FFu, 0, 8}};

}  // namespace

// Replaces the process-wide value; it takes effect at the next Start.
void SetEngineStartSeed(std::optional<uint64_t> seed) { StartSeed() = seed; }

void SetEngineFrameTap(EngineFrameTap tap) { FrameTap() = std::move(tap); }

void SetEngineSoundTap(EngineSoundTap tap) { SoundTap() = std::move(tap); }

TEngine::~TEngine() = default;

// Devices are made only in Start, so until then Now returns 0 and the settings cannot reach a
// window.
void TEngine::Initialize() {
  TAbstractObject::Initialize();
  config_ = CreateParams();
  backSurface_ = CreateSurface();
  pointerOutside_ = false;
  systemCursorWanted_ = true;
  redrawRequested_ = false;
  fullScreen_ = false;
}

uint32_t TEngine::Now() const { return devices_.clock ? devices_.clock->Now() : 0; }

// ---------------------------------------------------------------------------------------------
// Start, run, shut down

void TEngine::WriteDefaultConfiguration() {
  // Each value goes through SetConfigValue, so the volumes and the ShowFPS and ShowRects flags
  // reach their fields at once; sizes and screen modes take effect only when ApplySettings runs.
  SetConfigValue("ScreenWidth", std::to_string(kDefaultScreenWidth));
  SetConfigValue("ScreenHeight", std::to_string(kDefaultScreenHeight));
  SetConfigValue("ScreenBPP", "0");
  SetConfigValue("FullScreenMode", "no");
  SetConfigValue("WideScreenMode", "no");
  SetConfigValue("ApplicationCaption", Settings().ProductName);
  SetConfigValue("SoundVolume", "70");
  SetConfigValue("MusicVolume", "30");
  SetConfigValue("ShowFPS", "no");
  SetConfigValue("ShowRects", "yes");
}

// Any failure, whether a false result or an exception, ends in Shutdown and a false return, so a
// failed start never leaves a window or audio behind.
bool TEngine::Start(const std::string& gameFileName) {
  bool result = false;
  try {
    if (std::string problem = UserFolderProblem(); !problem.empty()) {
      LogLine("Engine: " + problem);
      Shutdown();
      return false;
    }
    devices_ = CreateDevices();
    std::error_code error;
    // The error code swallows a failure; the current directory then stays as it was, and relative
    // paths resolve from there.
    std::filesystem::current_path(os::PathFromUtf8(NativePath(kestrelle::GetAppPath())), error);
    RandomSeed(StartSeed() ? *StartSeed() : MillisecondsSinceMidnight());

    WriteDefaultConfiguration();
    frameInterval_ = kFrameInterval;
    // Set before InitAudio, which passes focused_ to the audio start so the audio does not begin
    // paused.
    SetFocused(true);

    // All three devices are required; without any one of them no window is opened and Start fails.
    if (devices_.video && devices_.events && devices_.clock && devices_.video->OpenWindow(Settings().ProductName)) {
      // The window shows the picture in the standard 32-bit layout whatever the desktop uses.
      pixelFormat_ = kStandardPixelFormat;
      desktopBpp_ = 32;
      Guarded("setting the caption", [&] { UpdateCaption(); });
      Guarded("starting audio", [&] { InitAudio(); });
      result = LoadGame(gameFileName);
    } else {
      LogLine("Engine: the window could not be made");
    }
  } catch (const std::exception& e) {
    LogLine(std::string("Engine: start failed: ") + e.what());
    result = false;
  } catch (...) {
    result = false;
  }
  // Cleared in both outcomes so that Run's loop can run after a successful start.
  terminated_ = false;
  if (!result) {
    Shutdown();
    return false;
  }
  return true;
}

// Reads the definition (deciphered with the data key), makes an object of the registered class
// named by its "type", and keeps it only if it is an IGame. True only when the game was made,
// loaded and started.
bool TEngine::LoadGame(const std::string& gameFileName) {
  bool result = false;
  try {
    std::string text = LoadTextFile(gameFileName, Settings().DataFileKey);
    // An empty text, from a missing or unreadable file, gives no storage and is logged like a
    // parse failure.
    StorageRef root = text.empty() ? nullptr : LoadStorageFromString(text, gameFileName);
    if (!root) {
      LogLine("Engine: cannot read the game definition \"" + gameFileName + "\"");
    } else {
      std::string name = ReadString(root, "name", "");
      std::string type = ReadString(root, "type", "");
      auto object = CreateObjectFromString(type);
      auto game = std::dynamic_pointer_cast<IGame>(object);
      if (!game) {
        LogLine("Engine: the game definition's type \"" + type + "\" is not a registered game class");
      } else {
        if (auto named = std::dynamic_pointer_cast<INamedObject>(object)) named->SetName(name);
        // Stored before loading and starting, so the engine already returns it from GetGame during
        // LoadFromStorage and StartGame.
        game_ = game;
        if (auto persistent = std::dynamic_pointer_cast<IPersistent>(object)) persistent->LoadFromStorage(root);
        game->StartGame(SelfAs<IEngine>());
        result = true;
      }
    }
  } catch (const std::exception& e) {
    LogLine(std::string("Engine: loading the game failed: ") + e.what());
    result = false;
  } catch (...) {
    result = false;
  }
  // Runs after success and failure alike.
  Guarded("emptying the storage cache", [] { ClearOuterStorageCache(); });
  return result;
}

void TEngine::Run() {
  // SetActive also resets lastFrameTime_, so the first frame's elapsed time does not include the
  // start-up.
  SetActive(true);
  // On the first call width_ and height_ are still 0, so the configured sizes always count as
  // changed and the display mode is set here.
  ApplySettings();
  try {
    while (!terminated_) LoopStep();
  } catch (const std::exception& e) {
    LogProgramFault(std::string("Engine: the main loop stopped: ") + e.what());
  } catch (...) {
    LogProgramFault("Engine: the main loop stopped on an unknown exception");
  }
}

// Each step is guarded, so a failure in one does not stop the others; the game ends before its
// resources and the audio are freed, and the window goes last.
void TEngine::Shutdown() {
  Guarded("showing the system cursor", [&] { ShowSystemCursor(); });
  if (game_) {
    // The local copy keeps the game alive through EndGame even if game_ is changed during the
    // call.
    GameRef game = game_;
    Guarded("ending the game", [&] { game->EndGame(); });
    game_.reset();
  }
  Guarded("unloading resources", [&] { UnloadResources(""); });
  Guarded("freeing audio", [&] { FreeAudio(); });
  // Cleared before the window goes, so NextFrameDue and ColorToPixel treat the device as not ready
  // from here on.
  deviceReady_ = false;
  Guarded("destroying the window", [&] {
    if (devices_.video && devices_.video->HasWindow()) devices_.video->DestroyWindow();
  });
#ifdef _WIN32
  // The program's own farewell: a web page and a launcher, when the installation has them.
  Guarded("opening the exit files", [&] {
    // Each file is opened only if it exists in the application folder.
    if (!devices_.shell) return;
    std::string app = kestrelle::GetAppPath();
    std::string exitUrl = JoinPath(app, "exit.url");
    if (FileExists(exitUrl)) devices_.shell->OpenFile(exitUrl);
    std::string launcher = JoinPath(app, "extras\\launcher.exe");
    if (FileExists(launcher)) devices_.shell->OpenFile(launcher);
  });
#endif
}

// ---------------------------------------------------------------------------------------------
// The loop

void TEngine::LoopStep() {
  // Copies, not references: a nested step (resource loading pumps the loop from inside an
  // update) may change the members.
  DeviceSet devices = devices_;
  // Without an event source or a clock nothing can run, so the loop ends.
  if (!devices.events || !devices.clock) {
    terminated_ = true;
    return;
  }
  Message message;
  // One message per step, and messages come first: a frame runs only on a step that finds the
  // queue empty.
  if (devices.events->PollMessage(message)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
    } else if (devices.video && devices.video->HasWindow()) {
      // Messages for a window that is gone are dropped.
      WindowProc(message);
      messageSinceFrame_ = true;
    }
    return;
  }
  // While inactive the loop blocks until a message arrives and runs no frames.
  if (!active_) {
    devices.events->WaitMessage();
    return;
  }
  const uint32_t interval = static_cast<uint32_t>(frameInterval_);
  // A true result means a message came during the wait; returning lets the next step handle it
  // before any frame.
  if (devices.events->CanWaitForMessages() && WaitUntilDue(devices, interval)) return;
  if (focused_) {
    // Unsigned on purpose: when more than the interval has passed, remaining wraps to a huge
    // value and the frame starts at once.
    uint32_t remaining = interval - (devices.clock->Now() - lastFrameTime_);
    // Example with interval 10: 4 ms since the last frame gives 6 and a 6 ms sleep; 12 ms gives 10
    // − 12, which wraps to 4294967294, so there is no sleep.
    if (remaining <= interval) devices.clock->Sleep(remaining);
  } else {
    // Without focus each step sleeps a whole interval, and in full screen no frame runs at all.
    devices.clock->Sleep(interval);
    if (fullScreen_) return;
  }
  uint32_t now = devices.clock->Now();
  // Unsigned subtraction, so the difference stays right even when the clock's counter wraps past
  // zero.
  uint32_t elapsed = now - lastFrameTime_;
  if (const EngineFrameTap tap = FrameTap()) {
    elapsed = tap(elapsed);
    // Read again because the tap may move the clock on; the next frame's interval then counts from
    // after the tap.
    now = devices.clock->Now();
  }
  lastFrameTime_ = now;
  messageSinceFrame_ = false;

  // Serviced on every frame step, even when there is no game or the device is not ready.
  ServiceAudio();

  GameRef game = game_;
  // Update, draw and present need both a game and a ready device; drawing happens only after an
  // invalidation, and ValidateAll clears the dirty region after the present so the next frame
  // starts with none.
  if (game && CheckDevice()) {
    UpdateGame(elapsed);
    SurfaceRef surface = backSurface_;
    if (redrawRequested_ && game_ && surface) game_->Draw(surface);
    Present();
    ValidateAll();
  }
}

uint32_t TEngine::NextFrameDue() {
  // After a handled message, an invalidation or while the device is not ready, the answer is
  // always now.
  if (messageSinceFrame_ || redrawRequested_ || !deviceReady_) return kFrameDueNow;
  if (devices_.video && devices_.video->NeedsPresent()) return kFrameDueNow;
  // Without audio to service the start is "never", so only the game's rule can bring the frame
  // closer.
  uint32_t due = audio_.NeedsService() ? kFrameTickDue : kFrameNeverDue;
  if (GameRef game = game_) due = SoonerFrameDue(due, FrameDueOf(game));
  return due;
}

// Example: interval 10, due 25, 7 ms since the last frame: waits up to 18 ms for a message. A due
// of 10 or less, or one already passed, returns false at once and the frame runs at the normal
// pace; "never" waits for a message with no limit.
bool TEngine::WaitUntilDue(const DeviceSet& devices, uint32_t interval) {
  const uint32_t due = NextFrameDue();
  if (due <= interval) return false;
  uint32_t wait = IEventSource::kWaitForever;
  if (due != kFrameNeverDue) {
    const uint32_t since = devices.clock->Now() - lastFrameTime_;
    if (since >= due) return false;
    wait = due - since;
  }
  return devices.events->WaitMessageFor(wait);
}

void TEngine::UpdateGame(uint32_t elapsedMs) {
  // Held in a local so the game stays alive through both calls even if game_ changes.
  GameRef game = game_;
  if (!game) return;
  game->Update(elapsedMs);
  game->AfterUpdate();
}

// Ready and Restored both allow the frame; NotReady skips it and leaves deviceReady_ false, which
// makes NextFrameDue answer now.
bool TEngine::CheckDevice() {
  if (!devices_.video) return false;
  switch (devices_.video->CheckDevice()) {
    case DeviceState::Ready:
      deviceReady_ = true;
      return true;
    case DeviceState::Restored:
      // The time spent restoring is not passed to the game.
      deviceReady_ = true;
      lastFrameTime_ = Now();
      return true;
    case DeviceState::NotReady:
      deviceReady_ = false;
      return false;
  }
  // Reached only by a state value outside the three listed, which counts as not ready.
  return false;
}

void TEngine::Present() {
  if (!devices_.video || !backSurface_) return;
  const uint32_t* pixels = backSurface_->GetScanLine(0);
  if (!pixels) return;
  // The row pitch is given as the width times 4 bytes, for 32-bit pixels.
  PictureView picture{pixels, backSurface_->GetWidth() * 4, backSurface_->GetWidth(), backSurface_->GetHeight()};
  // Every dirty rectangle is passed on as it is; an empty list is still presented.
  std::vector<PixelRect> changed;
  for (const TClippingRect& r : backSurface_->GetDirtyRegion().Items())
    changed.push_back(PixelRect{r.rect.left, r.rect.top, r.rect.right, r.rect.bottom});
  devices_.video->Present(picture, changed);
}

void TEngine::InvalidateRect(const TRect& rect) {
  // Example with 640×480: {−10, 5, 50, 700} is clipped to {0, 5, 50, 480}. A rectangle starting at
  // exactly x = 640 passes this test but becomes empty after clipping and is dropped below.
  if (rect.left > width_ || rect.top > height_ || rect.right <= 0 || rect.bottom <= 0) return;
  TRect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
                std::min(rect.bottom, height_)};
  // Empty, or inside out (right left of left): nothing to draw.
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return;
  if (!backSurface_) return;
  backSurface_->AddDirtyRect(clipped);
  // Makes the next frame due now and has the game draw in it.
  redrawRequested_ = true;
}

void TEngine::ValidateAll() {
  if (backSurface_) backSurface_->ClearDirty();
  redrawRequested_ = false;
}

void TEngine::SetFocused(bool focused) {
  // Losing focus does not deactivate: frames go on, one per interval sleep, and the game and audio
  // are told.
  focused_ = focused;
  if (focused) SetActive(true);
  // Audio is paused while the window is unfocused, but only when it was started.
  if (audioLoaded_ && devices_.audio) devices_.audio->SetPaused(!focused);
  if (GameRef game = game_) game->FocusChanged(focused);
}

void TEngine::SetActive(bool active) {
  active_ = active;
  // Both ways, so time spent inactive or minimized is never passed to the game as one long frame.
  lastFrameTime_ = Now();
}

// ---------------------------------------------------------------------------------------------
// Settings

void TEngine::SetConfigValue(const std::string& name, const Variant& value) {
  // The value is stored first; the names checked below, compared without regard to ASCII case, are
  // also taken over into fields at once, and other names wait for ApplySettings or for whoever
  // reads them.
  if (!config_) return;
  config_->SetValue(name, value);
  if (EqualsIgnoreAsciiCase(name, "MusicVolume")) {
    SetMusicVolume(value);
  } else if (EqualsIgnoreAsciiCase(name, "SoundVolume")) {
    int64_t volume = value.ToInt(soundVolume_);
    // A value that is not a number keeps the current volume; the rest is clamped, e.g. 150 becomes
    // 100 and −5 becomes 0.
    soundVolume_ = static_cast<int32_t>(std::clamp<int64_t>(volume, 0, 100));
    audio_.SetSoundVolume(soundVolume_);
  } else if (EqualsIgnoreAsciiCase(name, "ShowFPS")) {
    showFps_ = IsYes(value);
  } else if (EqualsIgnoreAsciiCase(name, "ShowRects")) {
    showRects_ = IsYes(value);
  }
}

Variant TEngine::GetConfigValue(const std::string& name) {
  // Null both when there is no configuration and when the name has no value.
  if (!config_) return Null{};
  return config_->GetValue(name, Null{});
}

void TEngine::ApplySettings() {
  bool modeChanged = false;
  bool sizeChanged = false;
  bool wideChanged = false;
  // A size that is not a positive number keeps the current one; before there is one, the
  // default (a window without a mode would never show and never run a frame).
  auto readSize = [&](const char* name, int32_t defaultSize, int32_t& field) {
    try {
      Variant text = GetConfigValue(name);
      int64_t value = text.ToInt(0);
      if (value <= 0 || value > INT32_MAX) {
        LogLine(std::string("Engine: ") + name + " \"" + text.ToString() + "\" is not a size in pixels");
        if (field > 0) return;
        value = defaultSize;
      }
      if (value != field) {
        field = static_cast<int32_t>(value);
        modeChanged = sizeChanged = true;
      }
    } catch (...) {
    }
  };
  readSize("ScreenWidth", kDefaultScreenWidth, width_);
  readSize("ScreenHeight", kDefaultScreenHeight, height_);
  bool full = IsYes(GetConfigValue("FullScreenMode"));
  if (full != fullScreen_) {
    fullScreen_ = full;
    modeChanged = true;
  }
  // Taken over only in full screen; a change while windowed waits for the next switch.
  bool wide = IsYes(GetConfigValue("WideScreenMode"));
  if (wide != wideScreen_ && fullScreen_) {
    wideScreen_ = wide;
    modeChanged = wideChanged = true;
  }
  try {
    // A text that is not a number counts as 0; a depth change leads to a mode change only in full
    // screen.
    int64_t bpp = GetConfigValue("ScreenBPP").ToInt(0);
    if (bpp != bpp_) {
      bpp_ = static_cast<int32_t>(bpp);
      if (fullScreen_) modeChanged = true;
    }
  } catch (...) {
  }
  // The mode is set only once both sizes are positive; RestoreSurfaces then drops the time spent
  // switching.
  if (modeChanged && width_ > 0 && height_ > 0) {
    SetDisplayMode();
    RestoreSurfaces();
  }
  if (sizeChanged && backSurface_) {
    backSurface_->SetSize(width_, height_);
    // The new surface is blank: all of it must be drawn again.
    InvalidateRect(TRect{0, 0, width_, height_});
  }
  Guarded("setting the caption", [&] { UpdateCaption(); });
}

// Wide screen is asked for only in full screen. A failed mode leaves the device not ready, which
// blocks frames until CheckDevice reports it ready.
bool TEngine::SetDisplayMode() {
  if (!devices_.video) return deviceReady_ = false;
  VideoMode mode{width_, height_, fullScreen_, fullScreen_ && wideScreen_};
  deviceReady_ = devices_.video->SetMode(mode);
  if (!deviceReady_) LogLine("Engine: the display mode could not be set");
  return deviceReady_;
}

void TEngine::RestoreSurfaces() {
  // The time spent switching is not passed to the game.
  lastFrameTime_ = Now();
}

void TEngine::UpdateCaption() {
  std::string caption = Utf8ToCp1252(GetConfigValue("ApplicationCaption").ToString());
  // Compared in windows-1252, so an unchanged caption is not sent to the device again.
  if (caption == caption_) return;
  caption_ = caption;
  if (devices_.video) devices_.video->SetCaption(Cp1252ToUtf8(caption_));
}

// colour is 0xRRGGBB; each channel keeps its top bits and moves them to its shift. Example: 5 bits
// at shift 11 turn red 0xFF into 0xFF >> 3 = 0x1F, then 0x1F << 11 = 0xF800. 0 while the device is
// not ready.
uint32_t TEngine::ColorToPixel(uint32_t colour) {
  if (!deviceReady_) return 0;
  auto channel = [](uint32_t value, const PixelChannel& c) -> uint32_t {
    // A channel of 0 bits or more than 8 contributes nothing.
    if (c.bits == 0 || c.bits > 8) return 0;
    return (value >> (8 - c.bits)) << c.shift;
  };
  return channel((colour >> 16) & 0xFF, pixelFormat_.red) | channel((colour >> 8) & 0xFF, pixelFormat_.green) |
         channel(colour & 0xFF, pixelFormat_.blue);
}

// ---------------------------------------------------------------------------------------------
// Window messages

intptr_t TEngine::WindowProc(const Message& m) {
  switch (m.message) {
    case WM_DESTROY:
      // The quit message makes LoopStep end the loop.
      if (devices_.events) devices_.events->PostQuit(0);
      return 0;
    case WM_SETFOCUS:
      SetFocused(true);
      return DefaultProcessing(m);
    case WM_KILLFOCUS:
      SetFocused(false);
      return DefaultProcessing(m);
    case WM_CLOSE:
      // The game is asked only while the engine is active. When it agrees, Close posts another
      // close and deactivates, and the default processing destroys the window now; the posted
      // close then finds no window and LoopStep drops it.
      if (GameRef game = game_; active_ && game) {
        if (!game->CanClose()) return 0;  // the window stays; the game asks its own question
        Close();
      }
      return DefaultProcessing(m);
    case WM_NCHITTEST: {
      // In full screen the pointer never counts as outside the picture.
      if (fullScreen_) return DefaultProcessing(m);
      intptr_t result = DefaultWindowProc(m);
      // Any hit result other than the client area counts as outside, and may show the system
      // pointer.
      SetPointerOutside(static_cast<uintptr_t>(result) != HTCLIENT);
      return result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      // 0 when the game handled the key, 1 when it did not.
      if (GameRef game = game_; active_ && game) return game->KeyEvent(m.message, m.wParam, m.lParam) ? 0 : 1;
      return DefaultProcessing(m);
    case WM_SYSCOMMAND: {
      // The low four bits of a system command are masked off before comparing.
      uintptr_t command = m.wParam & 0xFFF0;
      if (command == kToggleFullScreenCommand) {
        ToggleFullScreen();
        return 0;
      }
      if (command == SC_KEYMENU) {
        // The menu key's character arrives as a character with the Alt bit.
        if (GameRef game = game_)
          if (game->KeyEvent(WM_CHAR, static_cast<uintptr_t>(m.lParam), kAltContextBit)) return 0;
        return DefaultWindowProc(m);
      }
      // Minimizing stops the frames; any other system command turns them back on, except in full
      // screen without focus.
      if (command == SC_MINIMIZE) {
        SetActive(false);
      } else {
        SetActive(focused_ || !fullScreen_);
      }
      return DefaultWindowProc(m);
    }
    default:
      if (IsMouseMessage(m.message)) {
        if (GameRef game = game_; active_ && game) {
          TPoint point{PointParamX(m.lParam), PointParamY(m.lParam)};
          return game->MouseEvent(m.message, point, static_cast<uint32_t>(m.wParam)) ? 0 : 1;
        }
      }
      return DefaultProcessing(m);
  }
}

void TEngine::ToggleFullScreen() {
  // An absent or unreadable setting counts as windowed, so the toggle goes to full screen.
  const std::string next = IsYes(GetConfigValue("FullScreenMode")) ? "no" : "yes";
  // Through the game, as the options screen's check box does: the options record keeps it.
  if (GameRef game = game_) {
    game->SetOption("FullScreenMode", next);
    return;
  }
  // Without a game the flag is set and applied here.
  SetConfigValue("FullScreenMode", next);
  ApplySettings();
}

intptr_t TEngine::DefaultProcessing(const Message& m) {
  if (hook_) {
    // Called through a copy, so the hook can clear or replace itself while it runs.
    MessageHook hook = hook_;
    hook(m);
  }
  return DefaultWindowProc(m);
}

intptr_t TEngine::DefaultWindowProc(const Message& m) {
  switch (m.message) {
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_NCHITTEST:
      // The device gives its hit result in wParam, and that becomes the result here.
      return static_cast<intptr_t>(m.wParam);  // the device's hit result
    case WM_SYSCOMMAND:
      switch (m.wParam & 0xFFF0) {
        case SC_MINIMIZE:
          if (devices_.video) devices_.video->Minimize();
          return 0;
        case SC_CLOSE:
          // Goes back through WindowProc, so closing from the system menu asks the game like any
          // other close.
          return WindowProc(Message{WM_CLOSE, 0, 0});
        default:
          return 0;
      }
    default:
      return 0;
  }
}

// After the device's window is gone, WM_DESTROY is handled at once, which posts the quit.
void TEngine::DestroyWindow() {
  if (!devices_.video || !devices_.video->HasWindow()) return;
  deviceReady_ = false;
  devices_.video->DestroyWindow();
  WindowProc(Message{WM_DESTROY, 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Pointer

TPoint TEngine::GetCursorPos() {
  TPoint point;
  if (devices_.video) devices_.video->GetCursorPos(point.x, point.y);
  return point;
}

void TEngine::SetCursorPos(const TPoint& point) {
  if (devices_.video) devices_.video->SetCursorPos(point.x, point.y);
}

// The system pointer shows when it is wanted or when it is outside the picture.
void TEngine::SetSystemCursorWanted(bool wanted) {
  if (wanted == systemCursorWanted_) return;
  systemCursorWanted_ = wanted;
  // The pointer shows when wanted || outside; while it is outside it is shown anyway, so only
  // inside does the wanted flag change what is seen.
  if (!pointerOutside_) ApplyCursorVisibility(wanted);
}

void TEngine::SetPointerOutside(bool outside) {
  if (outside == pointerOutside_) return;
  pointerOutside_ = outside;
  // When the system pointer is wanted it shows anyway, so leaving or entering matters only when it
  // is not wanted.
  if (!systemCursorWanted_) ApplyCursorVisibility(outside);
}

void TEngine::ApplyCursorVisibility(bool visible) {
  if (devices_.video) devices_.video->ShowCursor(visible);
}

// ---------------------------------------------------------------------------------------------
// Shell, files, surfaces

void TEngine::Close() {
  // Deactivated right away; the posted close arrives in a later step.
  if (devices_.events) devices_.events->Post(Message{WM_CLOSE, 0, 0});
  active_ = false;
}

void TEngine::PostMinimize() {
  // Posted rather than handled now, so the minimize, and the deactivation that comes with it,
  // happens in a later step.
  if (devices_.events) devices_.events->Post(Message{WM_SYSCOMMAND, SC_MINIMIZE, 0});
}

void TEngine::RunFile(const std::string& fileName) {
  std::string path = DataFilePath(fileName);
  // A missing file opens nothing and does not minimize.
  if (!FileExists(path)) return;
  if (devices_.shell) devices_.shell->OpenFile(path);
  PostMinimize();
}

void TEngine::OpenURL(const std::string& address) {
  if (devices_.shell) devices_.shell->OpenURL(address);
  PostMinimize();
}

SurfaceRef TEngine::CreateSurface() {
  // A class registered as "surface" takes the place of the built-in one.
  if (auto surface = CreateObjectAs<ISurface>("surface")) return surface;
  return Create<TSurface>();
}

std::string TEngine::GetAppPath() { return kestrelle::GetAppPath(); }
std::string TEngine::GetUserDataPath() { return kestrelle::GetUserDataPath(); }
void TEngine::SaveUserTextFile(const std::string& text, const std::string& fileName) {
  kestrelle::SaveUserTextFile(text, fileName);
}
void TEngine::SaveAppTextFile(const std::string& text, const std::string& fileName) {
  kestrelle::SaveAppTextFile(text, fileName);
}

// Empty on a missing file, a failed decipher or any exception, so callers cannot tell a missing
// file from an empty one; an empty key returns the text as read.
std::string TEngine::LoadTextFile(const std::string& fileName, const std::string& key) {
  try {
    std::optional<std::string> data = ReadDataFile(fileName);
    if (!data) return {};
    if (key.empty()) return *data;
    return DecipherFromHex(key, *data);
  } catch (...) {
    return {};
  }
}

StreamRef TEngine::OpenStream(const std::string& fileName) {
  try {
    return OpenResourceStream(fileName, true);
  } catch (...) {
    return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Resources (loading and the resource kinds are in app/resources.cpp).

void TEngine::LoadResources(const StorageRef& storage, const std::string& group, bool pump) {
  std::function<void()> step;
  // With pump, each loading step runs a whole LoopStep, so messages and frames go on during the
  // load and LoopStep runs nested inside the caller.
  if (pump) step = [this] { LoopStep(); };
  LoadResourceElements(*resources_, storage, group, SelfAs<IResourceOwner>(), step);
}

void TEngine::LoadResourceFile(const std::string& fileName, const std::string& group, bool pump) {
  try {
    StorageRef root = LoadStorageFromString(LoadTextFile(fileName, Settings().DataFileKey), fileName);
    if (root) LoadResources(root, group, pump);
  } catch (...) {
    // A damaged resource file loads what it loaded so far and reports nothing.
  }
}

void TEngine::UnloadResources(const std::string& group) { resources_->UnloadGroup(group); }

ResourceRef TEngine::GetResource(const std::string& name) { return resources_->GetResource(name); }

void TEngine::RemoveResource(const std::string& name) {
  // A name that is not loaded is ignored.
  if (resources_->Exists(name)) resources_->Delete(name);
}

// ---------------------------------------------------------------------------------------------
// Audio: the mixer, its device, the music stack and the ducking are in EngineAudio. Without a
// device audio is not loaded and the game runs silent. Playing looks up the resource, lets a
// group choose its member, and hands the handle to audio_; stopping uses the member chosen last
// and never loads a resource that is still waiting for its first use.

void TEngine::InitAudio() {
  // audioLoaded_ is false when no audio device starts; the volumes are still handed over, so
  // EngineAudio holds them either way.
  audioLoaded_ = audio_.Start(devices_.audio, focused_);
  audio_.SetMusicVolume(musicVolume_);
  audio_.SetSoundVolume(soundVolume_);
}

void TEngine::FreeAudio() {
  audio_.Shutdown();
  audioLoaded_ = false;
}

void TEngine::ServiceAudio() { audio_.Service(); }

AudioHandle TEngine::LoadMusic(const std::string& fileName) { return audio_.LoadMusic(fileName); }
void TEngine::FreeMusic(AudioHandle handle) { audio_.FreeMusic(handle); }
AudioHandle TEngine::LoadSample(const std::string& fileName, int maxPlaybacks, bool loop) {
  return audio_.LoadSample(fileName, maxPlaybacks, loop);
}
AudioHandle TEngine::LoadSampleChannel(const std::string& fileName, AudioHandle& sample) {
  return audio_.LoadSampleChannel(fileName, sample);
}
void TEngine::FreeSample(AudioHandle handle) { audio_.FreeSample(handle); }
namespace {

// The handle a stop compares or stops: that of a group's current member; 0 for a resource that
// has not been loaded (asking a pending resource for its handle would load it).
template <class Resource>
AudioHandle LoadedHandle(const std::shared_ptr<Resource>& resource) {
  // No resource gives 0, which means nothing to stop.
  if (!resource) return 0;
  if (auto group = std::dynamic_pointer_cast<TGroupResource>(resource))
    return LoadedHandle(std::dynamic_pointer_cast<Resource>(group->GetCurrentMember()));
  if (auto plain = std::dynamic_pointer_cast<TResource>(resource); plain && plain->IsPending()) return 0;
  return resource->GetHandle();
}

}  // namespace

// An "ogg" music's handle is already the channel of its looping sample, so both formats stack
// their handle: StopMusic finds it on top, and fades and plays reach the playing channel.
void TEngine::PlayMusic(const std::shared_ptr<IMusic>& music) {
  if (!music || !audioLoaded_) return;
  auto resource = std::dynamic_pointer_cast<IMusicResource>(GetResource(music->GetResourceName()));
  if (!resource) return;
  // Choose runs before the handle is read, so a group plays the member it chose now; the tap is
  // told only when a handle exists.
  resource->Choose();
  const AudioHandle handle = resource->GetHandle();
  if (handle == 0) return;
  audio_.PlayMusic(handle);
  if (SoundTap()) SoundTap()(music->GetResourceName());
}

void TEngine::StopMusic(const std::shared_ptr<IMusic>& music) {
  if (!music || !audioLoaded_) return;
  auto resource = std::dynamic_pointer_cast<IMusicResource>(GetResource(music->GetResourceName()));
  // No Choose here: a group stops the member its last play chose.
  const AudioHandle handle = LoadedHandle(resource);
  if (handle != 0) audio_.StopMusic(handle);
}

AudioHandle TEngine::PlaySound(const std::shared_ptr<ISound>& sound) {
  if (!sound) return 0;
  auto resource = std::dynamic_pointer_cast<ISoundResource>(GetResource(sound->GetResourceName()));
  if (!resource) return 0;
  resource->Choose();
  // Choose still runs without audio, so a group's choice moves on even when nothing plays.
  const AudioHandle handle = audioLoaded_ ? resource->GetHandle() : 0;
  if (handle == 0) return 0;
  const AudioHandle channel =
      audio_.PlaySound(handle, resource->GetMasterVolume(), sound->GetVolume(), sound->GetPan(), sound->GetMuteMusic());
  // Only a nonzero channel, that is a sound that really started, is reported to the tap.
  if (channel != 0 && SoundTap()) SoundTap()(sound->GetResourceName());
  return channel;
}

void TEngine::StopSound(const std::shared_ptr<ISound>& sound) {
  if (!sound) return;
  auto resource = std::dynamic_pointer_cast<ISoundResource>(GetResource(sound->GetResourceName()));
  // Without audio nothing is stopped, but 0 is still passed on.
  const AudioHandle handle = audioLoaded_ ? LoadedHandle(resource) : 0;
  // With nothing to stop this is still the bookkeeping: finished muting effects give the music back.
  audio_.StopSound(handle);
}

void TEngine::StopAllSounds() {
  std::vector<AudioHandle> samples;
  if (audioLoaded_) {
    // Resources still waiting for their first use give 0 and are skipped, so stopping every sound
    // never loads one.
    for (int i = 0, count = resources_->GetCount(); i < count; ++i) {
      auto resource = std::dynamic_pointer_cast<ISoundResource>(resources_->GetResourceAt(i));
      if (AudioHandle handle = LoadedHandle(resource)) samples.push_back(handle);
    }
  }
  // Called even with an empty list when audio is not loaded.
  audio_.StopAllSounds(samples);
}

void TEngine::SetMusicVolume(const Variant& value) {
  int64_t volume = 0;
  // A value that does not convert is ignored.
  if (value.IsNumber()) {
    volume = value.ToInt();
  } else {
    std::string text = value.ToString();
    double real = 0;
    // Text must parse as a real number with a dot, e.g. "35.5" passes and "loud" is ignored;
    // unlike the sound volume, the result is not limited to 0–100.
    if (!ParseRealDot(text, real)) return;
    volume = value.ToInt();
  }
  // Clamped only to the int32_t range.
  musicVolume_ = static_cast<int32_t>(std::clamp<int64_t>(volume, INT32_MIN, INT32_MAX));
  audio_.SetMusicVolume(musicVolume_);
}

}  // namespace kestrelle
