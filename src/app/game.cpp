/*
 * Implements the game object: saving and loading of its screen names and child collections,
 * start-up and shutdown through guarded steps, and the screen stack. StartGame reads the records,
 * options and synchronous resource files, then shows the logos screen. Update drives the top
 * screen and removes screens that stopped being shown through ProcessClosedScreens. After the
 * logos it runs LoadAsync once, which shows the loading screen, loads the asynchronous resource
 * files and leads to the main screen or the loading screen's finished state. CloseScreen keeps an
 * answer in closingResults_ that ProcessClosedScreens hands to the screen below once the closed
 * one leaves the stack.
 */
#include "app/game.h"

#include "app/cursors.h"
#include "app/custom_settings.h"
#include "app/game_screen_interface.h"
#include "data/failed_saves.h"
#include "data/file_system.h"
#include "data/global_options.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/process_settings.h"
#include "data/text_encoding.h"
#include "data/text_lists.h"
#include "platform/messages.h"
#include "records/high_scores.h"
#include "records/level_records.h"
#include "records/records_settings.h"
#include "records/user_profiles.h"

namespace kestrelle {

namespace {

// Runs one step of start-up or shutdown; a failing step is logged and the next one follows.
template <class Step>
void Guarded(const char* what, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    LogLine(std::string("Game: ") + what + " failed: " + e.what());
  } catch (...) {
    LogLine(std::string("Game: ") + what + " failed");
  }
}

// A boolean counts as it is; any other value counts as yes only when its text is "yes" in any
// ASCII case, so "1" or "true" count as no.
bool IsYesValue(const Variant& value) {
  if (value.IsBool()) return value.ToBool();
  return EqualsIgnoreAsciiCase(value.ToString(), "yes");
}

// Screens as they are now, bottom first (callers iterate over this copy: a call may change the
// stack).
std::vector<GameScreenRef> StackSnapshot(const TGSCollection& stack) {
  // Null entries are skipped, so the copy can be shorter than the stack.
  std::vector<GameScreenRef> screens;
  for (int i = 0; i < stack.GetCount(); ++i)
    if (GameScreenRef screen = const_cast<TGSCollection&>(stack).Get(Variant(i))) screens.push_back(screen);
  return screens;
}

// True when inner lies wholly inside outer, edges included; equal rectangles cover each other.
bool Covers(const TRect& outer, const TRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

// Resets every field to a fresh state: empty screen names, newly created child collections, no
// engine, and the start-sequence flags as they are before the first frame. The cursor collection
// is created before the cursor access so that the access can be built over it.
void TGame::Initialize() {
  TPersistObject::Initialize();
  storageName_ = "game";
  logosScreen_.clear();
  splashScreen_.clear();
  closeQueryScreen_.clear();
  saveFailedScreen_.clear();
  mainScreen_.clear();
  customSettings_ = Create<TCustomSettingsCollection>();
  auto cursors = Create<TCursorCollection>();
  cursors_ = cursors;
  cursorAccess_ = MakeGameCursorAccess(cursors);
  resourceFiles_ = Create<TResourceFileCollection>();
  settings_ = CreateParams();
  screens_ = Create<TGSCollection>();
  stack_ = Create<TGSCollection>();
  highScores_ = CreateHighScores();
  profiles_ = Create<TUserProfileCollection>();
  levelRecords_ = Create<TLevelRecords>(RecordSettings().LevelRecordTables);
  engine_ = nullptr;
  loading_ = true;
  firstUpdatePending_ = true;
  logosShown_ = false;
  loadCompletePending_ = false;
  splashCloseRequested_ = false;
  closingResults_.clear();
}

void TGame::LoadProperties(const StorageRef& storage) {
  TPersistObject::LoadProperties(storage);
  // A missing key leaves a name empty, and ShowScreen refuses an empty name, so that step of the
  // start sequence is skipped.
  logosScreen_ = ReadString(storage, "splashlogosgs", "");
  splashScreen_ = ReadString(storage, "splashgs", "");
  closeQueryScreen_ = ReadString(storage, "closequerygs", "");
  saveFailedScreen_ = ReadString(storage, "savefailedgs", "");
  mainScreen_ = ReadString(storage, "maings", "");
  // Children in order: custom settings, cursors, resource files, settings, screens.
  LoadChildObject(customSettings_, storage, "custom_settings", 0);
  LoadChildObject(cursors_, storage, "cursors", 0);
  LoadChildObject(resourceFiles_, storage, "resourcefiles", 0);
  LoadChildObject(settings_, storage, "params", 0);
  LoadChildObject(screens_, storage, "gamescreens", 0);
}

void TGame::SaveProperties(const StorageRef& storage) {
  TPersistObject::SaveProperties(storage);
  // A name is written only when it is non-empty, so an empty name leaves no key.
  WriteString(storage, "splashlogosgs", logosScreen_, !logosScreen_.empty());
  WriteString(storage, "splashgs", splashScreen_, !splashScreen_.empty());
  WriteString(storage, "closequerygs", closeQueryScreen_, !closeQueryScreen_.empty());
  WriteString(storage, "savefailedgs", saveFailedScreen_, !saveFailedScreen_.empty());
  WriteString(storage, "maings", mainScreen_, !mainScreen_.empty());
  // Custom settings are written only when there is at least one.
  if (customSettings_ && customSettings_->GetCount() > 0) SaveChildObject(customSettings_, storage, "custom_settings");
  SaveChildObject(cursors_, storage, "cursors");
  SaveChildObject(resourceFiles_, storage, "resourcefiles");
  SaveChildObject(settings_, storage, "params");
  SaveChildObject(screens_, storage, "gamescreens");
}

// ---------------------------------------------------------------------------------------------
// Settings and options

bool TGame::PushToEngine(const std::string& name, const Variant& value) {
  // Copies engine_ so the reference stays alive through the call. Returns true only when the
  // engine knows the name (a null current value means it does not) and the value differs both as a
  // Variant and as text; for example, a current 1 and a new "1" match as text, so nothing is set.
  // Any exception counts as no change.
  EngineRef engine = engine_;
  if (!settings_ || !engine) return false;
  try {
    Variant current = engine->GetConfigValue(name);
    if (current.IsNull()) return false;
    if (current == value || current.ToString() == value.ToString()) return false;
    engine->SetConfigValue(name, value);
    return true;
  } catch (...) {
    return false;
  }
}

// The value is stored in the settings first. Names in GlobalOptionNames are matched with
// surrounding semicolons, so "FPS" does not match inside ";ShowFPS;"; those names are also written
// to the global options as text. The engine reapplies its settings only when PushToEngine changed
// something.
void TGame::SetOption(const std::string& name, const std::string& value) {
  EngineRef engine = engine_;
  if (!settings_ || !engine) return;
  settings_->SetValue(name, value);
  if (Settings().GlobalOptionNames.find(";" + name + ";") != std::string::npos)
    SetGlobalOption(name, GetSetting(name).ToString());
  if (PushToEngine(name, value)) engine->ApplySettings();
}

// Unlike SetOption, this neither touches the global options nor asks the engine to apply the
// change.
void TGame::SetSetting(const std::string& name, const Variant& value) {
  if (!settings_) return;
  settings_->SetValue(name, value);
  PushToEngine(name, value);
}

// Null when there are no settings (after EndGame) or the name is unknown.
Variant TGame::GetSetting(const std::string& name) {
  if (!settings_) return Null{};
  return settings_->GetValue(name, Null{});
}

// ---------------------------------------------------------------------------------------------
// Start and end

void TGame::StartGame(const EngineRef& engine) {
  // engine_ is set first because the steps below and PushToEngine read it. Each step is guarded,
  // so a failure to read the high scores, for example, still lets the screens get their owner and
  // the logos show.
  engine_ = engine;
  PlayerFileSaves().Clear();
  Guarded("reading the high scores", [&] { highScores_->LoadFromFile(false); });
  Guarded("reading the level records", [&] { levelRecords_->LoadFromFile(); });
  Guarded("reading the profiles", [&] { profiles_->LoadFromFile(); });

  Guarded("preparing the cursors", [&] {
    if (cursorAccess_) {
      cursorAccess_->AttachWidgets(SelfAs<IWidgetOwner>());
      cursorAccess_->MakeDefaultCurrent();
    }
    if (engine_) engine_->HideSystemCursor();
  });

  // For each global option, a non-empty stored value overrides the game's default; otherwise the
  // default is stored, so the next start finds it.
  Guarded("reading the options", [&] {
    for (int i = 0; i < settings_->GetCount(); ++i) {
      ParamRef setting = settings_->GetParam(Variant(i));
      if (!setting) continue;
      const std::string name = setting->GetName();
      if (Settings().GlobalOptionNames.find(";" + name + ";") == std::string::npos) continue;
      std::string text;
      if (GetGlobalOption(name, text) && !text.empty())
        setting->SetValue(text);
      else
        SetGlobalOption(name, setting->GetValue().ToString());
    }
  });

  // Only settings that the engine already knows and that differ are set; ApplySettings is not
  // called here.
  Guarded("passing the settings to the engine", [&] {
    for (int i = 0; i < settings_->GetCount(); ++i)
      if (ParamRef setting = settings_->GetParam(Variant(i))) PushToEngine(setting->GetName(), setting->GetValue());
  });

  // Only synchronous resource files load here, with the last argument false; asynchronous ones
  // wait for LoadAsync.
  Guarded("loading the resource files", [&] {
    for (int i = 0; i < resourceFiles_->GetCount(); ++i) {
      auto file = resourceFiles_->GetResourceFile(i);
      if (file && file->GetLoadMode() == IResourceFile::kSynch && engine_)
        engine_->LoadResourceFile(file->GetFileName(), file->GetName(), false);
    }
  });

  Guarded("giving the screens their owner", [&] {
    GameScreenOwnerRef self = SelfAs<IGameScreenOwner>();
    for (int i = 0; i < screens_->GetCount(); ++i)
      if (GameScreenRef screen = screens_->Get(Variant(i))) screen->SetOwner(self);
  });

  // logosShown_ is true only when the logos screen exists and went on the stack; when it is false,
  // the first Update goes straight to LoadAsync.
  logosShown_ = false;
  Guarded("showing the logos", [&] { logosShown_ = ShowScreen(logosScreen_, nullptr); });
  Guarded("applying the custom settings", [&] { ApplyCustomSettings(); });
}

void TGame::ApplyCustomSettings() {
  if (customSettings_) customSettings_->ApplyAll(engine_, SelfAs<IGameScreenOwner>());
}

// Releases in order: the game's own collections, the cursor widgets, the stack from the top down,
// every screen's Finalize, the profiles (saved before they are dropped), and the resource files
// (unloaded while engine_ is still set). Afterwards settings_ is null, so SetOption, SetSetting
// and GetSetting do nothing.
void TGame::EndGame() {
  closingResults_.clear();
  customSettings_ = nullptr;
  levelRecords_ = nullptr;
  highScores_ = nullptr;
  settings_ = nullptr;
  Guarded("detaching the cursors", [&] {
    if (cursorAccess_) cursorAccess_->DetachWidgets();
  });
  // Deleting from the end keeps the indices below valid.
  Guarded("emptying the stack", [&] {
    while (stack_->GetCount() > 0) stack_->Delete(Variant(stack_->GetCount() - 1));
  });
  Guarded("finalising the screens", [&] {
    for (int i = 0; i < screens_->GetCount(); ++i)
      if (GameScreenRef screen = screens_->Get(Variant(i))) screen->Finalize();
  });
  Guarded("saving the profiles", [&] {
    if (profiles_) profiles_->SaveToFile();
  });
  profiles_ = nullptr;
  Guarded("unloading the resource files", [&] {
    for (int i = 0; i < resourceFiles_->GetCount(); ++i)
      if (auto file = resourceFiles_->GetResourceFile(i); file && engine_) engine_->UnloadResources(file->GetName());
  });
  engine_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The screen stack

namespace {

GameScreenShownTap& ScreenShownTap() {
  static GameScreenShownTap tap;
  return tap;
}

}  // namespace

void SetGameScreenShownTap(GameScreenShownTap tap) { ScreenShownTap() = std::move(tap); }

bool TGame::IsOnStack(const std::string& name) const { return !name.empty() && stack_->Exists(name); }

// The last entry of the stack is its top; null on an empty stack.
GameScreenRef TGame::Top() const {
  const int count = stack_->GetCount();
  return count > 0 ? stack_->Get(Variant(count - 1)) : nullptr;
}

// Refuses an empty name, an unknown screen, or one already on the stack, so a screen appears on it
// at most once. The old top is deactivated before the new screen is added. The tap hears the name
// before Show runs, a screen shown without params gets a fresh empty set, and the engine repaints
// the new window's rectangle.
bool TGame::ShowScreen(const std::string& name, const ParamsRef& params) {
  if (name.empty() || IsOnStack(name)) return false;
  GameScreenRef screen = screens_->Get(Variant(name));
  if (!screen) return false;
  if (GameScreenRef top = Top()) top->Deactivate();
  stack_->Add(screen);
  if (ScreenShownTap()) ScreenShownTap()(screen->GetName());
  screen->Show(params ? params : CreateParams());
  if (EngineRef engine = engine_) engine->InvalidateRect(screen->GetWindowRect());
  return true;
}

// Only the top screen can be closed, compared by name. Its answer is kept by name until
// ProcessClosedScreens removes the screen: at once if Hide left it no longer shown, otherwise on a
// later Update.
bool TGame::CloseScreen(const GameScreenRef& screen, const ParamsRef& result) {
  GameScreenRef top = Top();
  if (!top || !screen || top->GetName() != screen->GetName()) return false;
  top->Hide();
  closingResults_[top->GetName()] = result;
  ProcessClosedScreens();
  return true;
}

void TGame::ProcessClosedScreens() {
  // Walks from the top down. Removing a screen and the calls to the one below may shrink the
  // stack, so indices past its end are skipped.
  for (int i = stack_->GetCount() - 1; i >= 0; --i) {
    if (i >= stack_->GetCount()) continue;
    GameScreenRef screen = stack_->Get(Variant(i));
    if (!screen || screen->IsShown()) continue;
    screen->FlushChanges();
    stack_->Delete(Variant(i));
    // The answer belongs to the one closing it was given with: a screen that hides itself
    // without CloseScreen answers nothing (not even while a closed screen below it is still
    // disappearing), and the answer of a bottom screen goes nowhere. Taken before SlaveClosed,
    // which may close the next screen with an answer of its own.
    ParamsRef result;
    if (auto answer = closingResults_.find(screen->GetName()); answer != closingResults_.end()) {
      result = std::move(answer->second);
      closingResults_.erase(answer);
    }
    // Stored even when null, so GetLastAnswer reports none for a closing without an answer.
    lastAnswers_[screen->GetName()] = result;
    // The screen below becomes active and receives the closed screen's name and answer; a bottom
    // screen has nobody to tell.
    if (i > 0 && i - 1 < stack_->GetCount()) {
      if (GameScreenRef below = stack_->Get(Variant(i - 1))) {
        below->Activate();
        below->SlaveClosed(screen->GetName(), result);
      }
    }
  }
  if (loadCompletePending_ && !IsOnStack(splashScreen_)) ShowLoadComplete();
}

// The pending flag is cleared before trying, so a success leaves it clear. ShowScreen fails while
// the loading screen is still on the stack; the flag is then set again, and ProcessClosedScreens
// retries.
void TGame::ShowLoadComplete() {
  ParamsRef params = CreateParams();
  params->SetValue("LoadComplete", Variant(true));
  loadCompletePending_ = false;
  if (ShowScreen(splashScreen_, params)) {
    // This new showing has not yet been asked to close.
    splashCloseRequested_ = false;
  } else {
    // The loading screen is still on the stack (its disappearing has not ended, or a screen
    // above it keeps it there): show the finished state once it has gone.
    loadCompletePending_ = true;
  }
}

// The loading screen is closed first only when it is on top. If it is still disappearing, the main
// screen goes above it.
void TGame::ShowMainScreen() {
  if (GameScreenRef top = Top(); top && !splashScreen_.empty() && top->GetName() == splashScreen_)
    CloseScreen(top, nullptr);
  ShowScreen(mainScreen_, nullptr);
}

// The loading screen is shown first so that it is on the stack while the asynchronous files load
// (last argument true). loading_ turns false only at the end, so CanClose and the save-failed
// notice wait until then.
void TGame::LoadAsync() {
  if (!splashScreen_.empty()) ShowScreen(splashScreen_, nullptr);
  Guarded("loading the resource files", [&] {
    for (int i = 0; i < resourceFiles_->GetCount(); ++i) {
      auto file = resourceFiles_->GetResourceFile(i);
      if (file && file->GetLoadMode() == IResourceFile::kAsynch && engine_)
        engine_->LoadResourceFile(file->GetFileName(), file->GetName(), true);
    }
  });
  if (IsOnStack(splashScreen_)) {
    if (GameScreenRef top = Top(); top && top->GetName() == splashScreen_)
      splashCloseRequested_ = CloseScreen(top, nullptr);
    ShowLoadComplete();
  } else {
    ShowMainScreen();
  }
  loading_ = false;
}

// ---------------------------------------------------------------------------------------------
// Frames and input

void TGame::Update(uint32_t elapsedMs) {
  // Elapsed milliseconds are narrowed to int32_t for the screens.
  if (GameScreenRef top = Top()) top->Update(static_cast<int32_t>(elapsedMs));
  // Screens below the top stand still, except one closed just before another was shown: it is
  // still disappearing, and its effect plays on until it leaves the stack.
  for (int i = stack_->GetCount() - 2; i >= 0; --i) {
    // Checked against the current count because updating a screen may change the stack.
    if (i >= stack_->GetCount()) continue;
    GameScreenRef screen = stack_->Get(Variant(i));
    if (screen && closingResults_.count(screen->GetName())) screen->Update(static_cast<int32_t>(elapsedMs));
  }
  // Screens whose disappearing ended during this update leave the stack now.
  ProcessClosedScreens();
  // While the logos screen is on the stack, nothing else of the start sequence runs; when it
  // leaves, the flag drops and the next Update goes on to LoadAsync.
  if (logosShown_) {
    logosShown_ = IsOnStack(logosScreen_);
    return;
  }
  // Loading starts on the first Update after the logos, or on the very first when no logos showed.
  if (firstUpdatePending_) {
    firstUpdatePending_ = false;
    LoadAsync();
  }
  if (loadCompletePending_) {
    // The loading screen waits below another screen: close it once it is on top.
    if (GameScreenRef top = Top(); top && !splashCloseRequested_ && top->GetName() == splashScreen_)
      splashCloseRequested_ = CloseScreen(top, nullptr);
  }
  ShowSaveFailedNotice();
  // The cursor widget follows the pointer with its hot spot on it; for example, pointer (100, 50)
  // and hot spot (4, 2) put the widget's anchor at (96, 48).
  if (!cursorAccess_ || !engine_) return;
  if (WidgetRef widget = cursorAccess_->CurrentWidget()) {
    const TPoint pointer = engine_->GetCursorPos();
    const TPoint hotspot = cursorAccess_->CurrentHotspot();
    widget->SetAnchorLeft(pointer.x - hotspot.x);
    widget->SetAnchorTop(pointer.y - hotspot.y);
    widget->Update(static_cast<int32_t>(elapsedMs));
  }
}

// Draws bottom first and skips a screen when any screen above it has a window rectangle covering
// its own entirely; the rectangles are gathered once from the snapshot. The cursor widget is drawn
// last, over everything.
void TGame::Draw(const SurfaceRef& surface) {
  std::vector<GameScreenRef> screens = StackSnapshot(*stack_);
  std::vector<TRect> rects;
  rects.reserve(screens.size());
  for (const GameScreenRef& screen : screens) rects.push_back(screen->GetWindowRect());
  for (size_t i = 0; i < screens.size(); ++i) {
    bool covered = false;
    for (size_t j = i + 1; j < screens.size() && !covered; ++j) covered = Covers(rects[j], rects[i]);
    if (!covered) screens[i]->Draw(surface);
  }
  if (cursorAccess_) {
    if (WidgetRef widget = cursorAccess_->CurrentWidget())
      widget->Draw(surface, Round32(widget->GetAnchorLeft()), Round32(widget->GetAnchorTop()));
  }
}

// Flushes each screen's changes, then the cursor widget's dirty rectangles.
void TGame::AfterUpdate() {
  for (const GameScreenRef& screen : StackSnapshot(*stack_)) screen->FlushChanges();
  if (cursorAccess_)
    if (WidgetRef widget = cursorAccess_->CurrentWidget()) widget->UpdateDirtyRects(false, false);
}

// Only the top screen receives mouse events; a button press it handled restarts the cursor widget.
bool TGame::MouseEvent(uint32_t message, const TPoint& point, uint32_t keyFlags) {
  GameScreenRef top = Top();
  if (!top) return false;
  bool handled = top->MouseEvent(message, point, keyFlags);
  if (handled && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) &&
      cursorAccess_) {
    if (WidgetRef widget = cursorAccess_->CurrentWidget()) widget->Restart();
  }
  return handled;
}

// The top screen sees every key first. A character with the Alt context bit toggles ShowFPS on F
// or ShowRects on R, in either case. The engine's current value decides, and the new "yes" or "no"
// goes through SetOption, so it is stored, pushed and applied. A toggle counts as handled whatever
// the screen answered.
bool TGame::KeyEvent(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  bool result = false;
  if (GameScreenRef top = Top()) result = top->KeyEvent(message, wParam, lParam);
  if (message != WM_CHAR || (lParam & kAltContextBit) == 0) return result;
  const char* setting = nullptr;
  if (wParam == 'F' || wParam == 'f')
    setting = "ShowFPS";
  else if (wParam == 'R' || wParam == 'r')
    setting = "ShowRects";
  if (!setting) return result;
  EngineRef engine = engine_;
  // With no engine, on is false, and SetOption then does nothing.
  const bool on = engine && IsYesValue(engine->GetConfigValue(setting));
  SetOption(setting, on ? "no" : "yes");
  return true;
}

// Every screen on the stack, not only the top, hears of focus changes, through a copy in case a
// screen changes the stack.
void TGame::FocusChanged(bool focused) {
  for (const GameScreenRef& screen : StackSnapshot(*stack_)) screen->FocusChanged(focused);
}

// Closing is refused while loading. When a close-query screen exists and is not shown, it is shown
// and the close is refused, leaving the decision to that screen; when it is already on the stack,
// or there is none, the game may close.
bool TGame::CanClose() {
  if (loading_) return false;
  if (!closeQueryScreen_.empty() && !IsOnStack(closeQueryScreen_) && screens_->Exists(closeQueryScreen_)) {
    ShowScreen(closeQueryScreen_, nullptr);
    return false;
  }
  return true;
}

void TGame::ShowSaveFailedNotice() {
  // The notice counts as given only when its screen went on the stack, so a refused showing is
  // retried on the next Update.
  if (loading_ || saveFailedScreen_.empty() || !PlayerFileSaves().NoticeDue()) return;
  // Not over the start sequence, and not over the close query, which offers to try again itself.
  GameScreenRef top = Top();
  if (!top || top->GetName() == logosScreen_ || top->GetName() == splashScreen_ || IsOnStack(closeQueryScreen_) ||
      IsOnStack(saveFailedScreen_))
    return;
  if (ShowScreen(saveFailedScreen_, nullptr)) PlayerFileSaves().NoticeGiven();
}

void TGame::InvalidateRect(const TRect& rect) {
  if (EngineRef engine = engine_) engine->InvalidateRect(rect);
}

std::shared_ptr<IHighScores> TGame::GetHighScores() { return highScores_; }
std::shared_ptr<IUserProfileCollection> TGame::GetProfiles() { return profiles_; }
std::shared_ptr<ILevelRecords> TGame::GetLevelRecords() { return levelRecords_; }

}  // namespace kestrelle
