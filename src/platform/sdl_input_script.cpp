/*
 * Turns the text of an input script into steps, then plays them by wrapping the program's event
 * source. Whenever that source has nothing pending, one frame of the script is pushed into SDL's
 * queue and the source is asked again. ParseInputScript runs first, and its steps go to
 * AddSdlInputScript, which replaces devices.events with the wrapper. The wrapper shares the video
 * device with the rest of the program: it reads the present count, the window and the kept
 * picture, and maps picture points to window points. Messages given to Post and the final quit are
 * served ahead of anything in the inner source.
 */
#include "platform/sdl_input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>
#include <string_view>

#include "platform/sdl_devices.h"

namespace kestrelle {

// Reads line by line, skipping blank lines and lines whose first word starts with '#'. On the
// first bad line it stops and returns false, and the steps from earlier lines stay in `steps`. For
// example "click 10 20" gives a Click step with x 10 and y 20, while "click 10" fails with "line
// N: click needs X and Y".
bool ParseInputScript(std::string_view text, std::vector<InputScriptStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream in{std::string(text)};
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Drops the carriage return of a CRLF line so that it cannot stick to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::string command;
    if (!(words >> command) || command[0] == '#') continue;
    InputScriptStep step;
    step.line = line;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(line) + ": " + what;
      return false;
    };
    static const struct {
      const char* name;
      InputScriptStep::Kind kind;
    } kPointed[] = {{"move", InputScriptStep::Move},
                    {"down", InputScriptStep::Down},
                    {"up", InputScriptStep::Up},
                    {"click", InputScriptStep::Click}};
    // The four commands that take a picture point share one parse.
    auto pointed =
        std::find_if(std::begin(kPointed), std::end(kPointed), [&](const auto& p) { return command == p.name; });
    if (pointed != std::end(kPointed)) {
      step.kind = pointed->kind;
      if (!(words >> step.x >> step.y)) return fail(command + " needs X and Y");
    } else if (command == "wait") {
      step.kind = InputScriptStep::Wait;
      // A negative count is refused; zero is allowed and only ends the group of steps for the
      // current frame.
      if (!(words >> step.x) || step.x < 0) return fail("wait needs a number of frames");
    } else if (command == "key" || command == "shot") {
      step.kind = command == "key" ? InputScriptStep::Key : InputScriptStep::Shot;
      if (!(words >> step.text)) return fail(command + " needs a name");
    } else if (command == "char") {
      step.kind = InputScriptStep::Char;
      // The text is the rest of the line with leading blanks skipped, so inner spaces are kept; it
      // must fit the SDL text event's fixed buffer together with its terminating zero.
      std::getline(words >> std::ws, step.text);
      if (step.text.empty() || step.text.size() >= sizeof(SDL_TextInputEvent{}.text))
        return fail("char needs a short text");
    } else if (command == "quit") {
      step.kind = InputScriptStep::Quit;
    } else {
      return fail("unknown command \"" + command + "\"");
    }
    std::string extra;
    // Char has already taken the whole line; for every other command a leftover word, as in "quit
    // now", is an error.
    if (step.kind != InputScriptStep::Char && (words >> extra)) return fail("too many words");
    steps.push_back(std::move(step));
  }
  return true;
}

namespace {

// Plays the script between the frames of the main loop: each time the queue runs dry (the loop is
// about to run a frame, or to wait), the steps up to the next wait are pushed into SDL's queue.
class ScriptedEventSource : public IEventSource {
 public:
  // Keeps the presented picture from the start, so a shot always has the last frame to hand to the
  // hook.
  ScriptedEventSource(std::shared_ptr<IEventSource> inner, std::shared_ptr<SdlVideoDevice> video,
                      std::vector<InputScriptStep> steps, InputScriptHooks hooks)
      : inner_(std::move(inner)), video_(std::move(video)), steps_(std::move(steps)), hooks_(std::move(hooks)) {
    video_->KeepPicture(true);
  }

  // The order matters: posted messages come first, then the quit, then pending inner events. Only
  // when all of these are empty does the script advance a frame. The inner source is then asked
  // again, so events just pushed can come out in this same call. When Step ends the run, the
  // recursive call returns WM_QUIT.
  bool PollMessage(Message& out) override {
    if (!posted_.empty()) {
      out = posted_.front();
      posted_.pop_front();
      return true;
    }
    if (quit_) {
      out = Message{WM_QUIT, 0, 0};
      return true;
    }
    if (inner_->PollMessage(out)) return true;
    if (!Step()) return PollMessage(out);
    return inner_->PollMessage(out);
  }
  void WaitMessage() override {
    // A waiting call returns at once when something is posted or the run has ended.
    if (!posted_.empty() || quit_) return;
    // Nothing to wait for while the script still has input to give.
    if (next_ < steps_.size()) {
      Step();
      return;
    }
    inner_->WaitMessage();
  }
  // While the script has input to give it counts frames, so the loop keeps its tick until then.
  bool CanWaitForMessages() const override {
    return next_ >= steps_.size() && waiting_ == 0 && inner_->CanWaitForMessages();
  }
  bool WaitMessageFor(uint32_t milliseconds) override {
    if (!posted_.empty() || quit_) return true;
    return inner_->WaitMessageFor(milliseconds);
  }
  void Post(const Message& message) override { posted_.push_back(message); }

 private:
  // One frame of the script. False when it ended the run.
  bool Step() {
    // Nothing happens before the window shows a picture.
    if (video_->PresentCount() == 0) return true;
    // After "wait 3", the Step that read it counts as the first frame and waiting_ becomes 2. The
    // next two calls return here, and the third goes on with the steps after the wait.
    if (waiting_ > 0) {
      --waiting_;
      return true;
    }
    while (next_ < steps_.size()) {
      const InputScriptStep& step = steps_[next_++];
      switch (step.kind) {
        case InputScriptStep::Wait:
          // "wait 0" and "wait 1" both leave waiting_ at 0, so the following steps run on the very
          // next call.
          waiting_ = step.x > 0 ? step.x - 1 : 0;
          return true;
        case InputScriptStep::Move:
          Pointer(step.x, step.y);
          break;
        case InputScriptStep::Down:
        case InputScriptStep::Up:
          Pointer(step.x, step.y);
          Button(step.kind == InputScriptStep::Down);
          break;
        case InputScriptStep::Click:
          Pointer(step.x, step.y);
          Button(true);
          Button(false);
          break;
        case InputScriptStep::Key:
          KeyPress(step.text);
          break;
        case InputScriptStep::Char: {
          SDL_Event event{};
          event.type = SDL_TEXTINPUT;
          event.text.windowID = WindowId();
          // The event was zeroed and at most size-1 bytes are copied, so the text stays
          // terminated; the parser already limited its length.
          std::strncpy(event.text.text, step.text.c_str(), sizeof event.text.text - 1);
          SDL_PushEvent(&event);
          break;
        }
        case InputScriptStep::Shot:
          Shot(step.text);
          break;
        case InputScriptStep::Quit:
          // The run always ends with a shot named "last" before the quit is served.
          Shot("last");
          quit_ = true;
          return false;
      }
    }
    return true;
  }

  // Zero when the video device has no window yet.
  Uint32 WindowId() const { return video_->Window() ? SDL_GetWindowID(video_->Window()) : 0; }

  void Shot(const std::string& name) {
    // Without a shot hook the step does nothing.
    if (hooks_.shot) hooks_.shot(name, video_->KeptPicture(), video_->KeptWidth(), video_->KeptHeight());
  }

  // The real pointer is moved (so that the SDL mouse state follows), and the motion is sent too.
  void Pointer(int pictureX, int pictureY) {
    // x_ and y_ keep the window point, so a later Button presses where the last pointer step left
    // the pointer.
    video_->PictureToWindow(pictureX, pictureY, x_, y_);
    if (video_->Window()) {
      SDL_WarpMouseInWindow(video_->Window(), x_, y_);
      // Pumping makes SDL process the warp now, before the motion below is pushed.
      SDL_PumpEvents();
    }
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = x_;
    event.motion.y = y_;
    // The held-button mask from the last Button step, so a move between down and up reads as a
    // drag.
    event.motion.state = buttons_;
    SDL_PushEvent(&event);
  }

  void Button(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x_;
    event.button.y = y_;
    // Only the left button is tracked: down sets its mask, up clears it.
    buttons_ = down ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&event);
  }

  // "Return", or "Alt+Return" with the left Alt held.
  void KeyPress(const std::string& name) {
    constexpr std::string_view kAlt = "Alt+";
    // The prefix counts only with a key name after it, so "Alt+" alone is looked up as a name as
    // it stands.
    const bool alt = name.size() > kAlt.size() && name.compare(0, kAlt.size(), kAlt) == 0;
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str() + (alt ? kAlt.size() : 0));
    // Press and release are pushed together, both with the same modifier, so each key step is one
    // complete press within a single frame.
    for (bool down : {true, false}) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = WindowId();
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = key;
      event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      event.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
      SDL_PushEvent(&event);
    }
  }

  std::shared_ptr<IEventSource> inner_;
  std::shared_ptr<SdlVideoDevice> video_;
  std::vector<InputScriptStep> steps_;
  InputScriptHooks hooks_;
  // Index of the next unread step; reaching steps_.size() lets CanWaitForMessages and WaitMessage
  // fall back to the inner source.
  size_t next_ = 0;
  // Frames still to pass before the next steps are read.
  int waiting_ = 0;
  int x_ = 0;
  int y_ = 0;
  Uint32 buttons_ = 0;
  // Set by quit; from then on every poll with nothing posted returns WM_QUIT.
  bool quit_ = false;
  // Messages from Post, served before any other source.
  std::deque<Message> posted_;
};

}  // namespace

void AddSdlInputScript(DeviceSet& devices, std::vector<InputScriptStep> steps, InputScriptHooks hooks) {
  auto video = std::dynamic_pointer_cast<SdlVideoDevice>(devices.video);
  // Without an SDL video device or an event source, the devices are left as they are and the
  // script is not played.
  if (!video || !devices.events) return;
  // The old event source becomes the inner one, so real input still comes through.
  devices.events = std::make_shared<ScriptedEventSource>(devices.events, video, std::move(steps), std::move(hooks));
}

}  // namespace kestrelle
