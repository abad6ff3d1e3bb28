/*
 * Turns recordings into text and back, and plays them through the event-source interface.
 * ParseRecording reads the header, then a seed, then frame, msg and shot lines into entries.
 * RecordingWriter writes the same format and merges equal frames in a row into counted runs.
 * RecordingEventSource passes on what a live source yields and hands each polled message to a
 * shared writer. ReplayEventSource moves one cursor, next_, through the parsed entries:
 * PollMessage serves messages up to a frame, NextFrame uses up frames, and shot entries fire as
 * the cursor passes them.
 */
#include "platform/input_recording.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <sstream>

namespace kestrelle {

namespace {

// Compared with the whole line after a trailing CR is removed, so extra spaces or words make the
// file fail.
constexpr const char* kHeader = "kestrelle-recording 1";
// A frame line with more frames than this is taken for a damaged file.
constexpr uint64_t kMaxFramesPerLine = 100000000;

struct MessageName {
  uint32_t code;
  const char* name;
};

// One table serves both directions: the writer prints these names and the parser accepts them, so
// a code added here stays readable in both.
constexpr MessageName kMessageNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
};

std::string MessageCodeText(uint32_t code) {
  for (const MessageName& n : kMessageNames)
    if (n.code == code) return n.name;
  // A code not in the table is written as hex with at least four digits, e.g. 5 becomes "0x0005";
  // ParseNumber reads it back because it uses base 0.
  char text[16];
  std::snprintf(text, sizeof text, "0x%04" PRIX32, code);
  return text;
}

// Base 0 accepts decimal, 0x hex and leading-zero octal. Signs are refused up front because
// strtoull would wrap "-1" to the largest value. ERANGE on overflow and any trailing character
// also fail.
bool ParseNumber(const std::string& text, uint64_t& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0') return false;
  value = v;
  return true;
}

bool ParseMessageCode(const std::string& text, uint32_t& code) {
  for (const MessageName& n : kMessageNames)
    if (text == n.name) {
      code = n.code;
      return true;
    }
  uint64_t value = 0;
  // Values above 32 bits are refused rather than cut to fit the message field.
  if (!ParseNumber(text, value) || value > 0xFFFFFFFFu) return false;
  code = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

// Sums the run counts, so "frame 16 3" adds three. Messages and shots add nothing.
size_t Recording::FrameCount() const {
  size_t frames = 0;
  for (const RecordingEntry& e : entries)
    if (e.kind == RecordingEntry::Frame) frames += e.count;
  return frames;
}

bool ParseRecording(std::string_view text, Recording& recording, std::string& error) {
  // The output is reset first, so a failed parse never leaves entries from an earlier call.
  recording = Recording{};
  bool headerSeen = false;
  bool seedSeen = false;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // Lines may end in CRLF. Blank lines and lines whose first word starts with '#' are skipped
    // but still counted, so error line numbers match the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    // Returns false so each check can end the parse with one return.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (!headerSeen) {
      if (line != kHeader) return fail(std::string("not a recording (the first line must be \"") + kHeader + "\")");
      headerSeen = true;
      continue;
    }
    std::vector<std::string> args;
    for (std::string a; words >> a;) args.push_back(a);
    RecordingEntry entry;
    entry.line = lineNumber;
    if (word == "seed") {
      uint64_t seed = 0;
      if (seedSeen) return fail("a second seed");
      if (!recording.entries.empty()) return fail("the seed comes before the first frame");
      if (args.size() != 1 || !ParseNumber(args[0], seed)) return fail("seed needs one whole number");
      recording.seed = seed;
      seedSeen = true;
      continue;
    }
    // Every entry must follow the seed, so the seed is always the recording's first entry.
    if (!seedSeen) return fail("\"" + word + "\" before the seed line");
    if (word == "frame") {
      uint64_t elapsed = 0;
      uint64_t count = 1;
      // A count of 0 is refused because NextFrame would never finish such a run. Counts above
      // kMaxFramesPerLine mark a damaged file.
      if (args.empty() || args.size() > 2 || !ParseNumber(args[0], elapsed) || elapsed > 0xFFFFFFFFu ||
          (args.size() == 2 && (!ParseNumber(args[1], count) || count == 0 || count > kMaxFramesPerLine)))
        return fail("frame needs the elapsed milliseconds and an optional count of 1 or more");
      entry.kind = RecordingEntry::Frame;
      entry.elapsed = static_cast<uint32_t>(elapsed);
      entry.count = count;
    } else if (word == "msg") {
      uint64_t wParam = 0;
      uint64_t lParam = 0;
      if (args.size() < 3 || args.size() > 4 || !ParseMessageCode(args[0], entry.message.message) ||
          !ParseNumber(args[1], wParam) || !ParseNumber(args[2], lParam))
        return fail("msg needs a message code, wParam, lParam and an optional screen name");
      entry.kind = RecordingEntry::Msg;
      entry.message.wParam = static_cast<uintptr_t>(wParam);
      entry.message.lParam = static_cast<intptr_t>(static_cast<uintptr_t>(lParam));
      if (args.size() == 4) entry.screen = args[3];
    } else if (word == "shot") {
      if (args.size() != 1) return fail("shot needs one name");
      // Keeps a shot name to a single file name, since the shot hook receives it as given.
      if (args[0].find_first_of("/\\") != std::string::npos || args[0] == "." || args[0] == "..")
        return fail("a shot name is a file name without folders");
      entry.kind = RecordingEntry::Shot;
      entry.name = args[0];
    } else {
      return fail("unknown entry \"" + word + "\"");
    }
    recording.entries.push_back(std::move(entry));
  }
  // Also reached for empty text or text holding only comments.
  if (!headerSeen) {
    error = std::string("line 1: not a recording (the first line must be \"") + kHeader + "\")";
    return false;
  }
  if (!seedSeen) {
    error = "line " + std::to_string(lineNumber) + ": the recording has no seed line";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

bool RecordingWriter::Open(const std::string& path, uint64_t seed) {
  // Closing first writes out any pending run of a previous file.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  // The header and seed are flushed at once, so even a run that crashes before its first frame
  // leaves a file that parses.
  std::fprintf(file_, "%s\nseed %" PRIu64 "\n", kHeader, seed);
  std::fflush(file_);
  return true;
}

void RecordingWriter::FlushRun() {
  if (!file_ || runCount_ == 0) return;
  // A run of one is written without a count. Three Frame(16) calls followed by Frame(17) write
  // "frame 16 3" and leave the 17 pending.
  if (runCount_ == 1)
    std::fprintf(file_, "frame %" PRIu32 "\n", runElapsed_);
  else
    std::fprintf(file_, "frame %" PRIu32 " %" PRIu64 "\n", runElapsed_, runCount_);
  runCount_ = 0;
}

void RecordingWriter::Frame(uint32_t elapsed) {
  // Counts every frame, whether or not it is still waiting in a run.
  ++frames_;
  if (runCount_ > 0 && elapsed == runElapsed_) {
    ++runCount_;
  } else {
    FlushRun();
    runElapsed_ = elapsed;
    runCount_ = 1;
  }
  // A run of equal frames is written and flushed every 500 frames. The next equal frame then
  // starts a new run, so a long steady stretch becomes several "frame N 500" lines.
  if (runCount_ >= 500) {
    FlushRun();
    if (file_) std::fflush(file_);
  }
}

void RecordingWriter::Msg(const Message& message, const std::string& screen) {
  if (!file_) return;
  // The pending run goes out first so the file keeps the order of frames and messages.
  FlushRun();
  // lParam is printed as unsigned hex, and the parser casts it back to signed.
  std::fprintf(file_, "msg %s 0x%" PRIXPTR " 0x%" PRIXPTR "%s%s\n", MessageCodeText(message.message).c_str(),
               message.wParam, static_cast<uintptr_t>(message.lParam), screen.empty() ? "" : " ", screen.c_str());
  std::fflush(file_);
}

void RecordingWriter::Shot(const std::string& name) {
  if (!file_) return;
  FlushRun();
  // Not flushed here; the line reaches the file at the next message, periodic flush or Close.
  std::fprintf(file_, "shot %s\n", name.c_str());
}

void RecordingWriter::Close() {
  if (!file_) return;
  // Without this, the last run of frames would be lost.
  FlushRun();
  std::fclose(file_);
  file_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

bool RecordingEventSource::PollMessage(Message& out) {
  // Posted messages come first and are never written: a replay produces them again by running the
  // same code.
  if (!posted_.empty()) {
    out = posted_.front();
    posted_.pop_front();
    return true;
  }
  if (!inner_ || !inner_->PollMessage(out)) return false;
  // The top screen is read at the moment the message is taken, before the engine handles it.
  if (writer_) writer_->Msg(out, topScreen_ ? topScreen_() : std::string());
  return true;
}

bool RecordingEventSource::WaitMessageFor(uint32_t milliseconds) {
  // A posted message counts as arrived, so the loop does not sleep while it waits.
  if (!posted_.empty()) return true;
  return inner_ && inner_->WaitMessageFor(milliseconds);
}

void RecordingEventSource::WaitMessage() {
  if (posted_.empty() && inner_) inner_->WaitMessage();
}

// ---------------------------------------------------------------------------------------------

void ReplayEventSource::Diverge(const std::string& message) {
  // Only the first divergence reaches the hook. Later ones are dropped, because the run is already
  // ending.
  if (diverged_) return;
  diverged_ = true;
  if (hooks_.diverged) hooks_.diverged(message);
}

void ReplayEventSource::RunShots() {
  // Fires every shot entry at the cursor, so shots happen at their place between frames and
  // messages.
  while (next_ < recording_.entries.size() && recording_.entries[next_].kind == RecordingEntry::Shot) {
    if (hooks_.shot) hooks_.shot(recording_.entries[next_].name);
    ++next_;
  }
}

bool ReplayEventSource::PollMessage(Message& out) {
  if (!posted_.empty()) {
    out = posted_.front();
    posted_.pop_front();
    return true;
  }
  // Once the replay has diverged or ended, every poll yields WM_QUIT until the loop stops.
  if (diverged_ || ended_) {
    out = Message{WM_QUIT, 0, 0};
    return true;
  }
  RunShots();
  if (next_ >= recording_.entries.size()) {
    // The recording is over (a recording cut short by a crash ends here too).
    ended_ = true;
    out = Message{WM_QUIT, 0, 0};
    return true;
  }
  const RecordingEntry& entry = recording_.entries[next_];
  // A frame entry ends this batch of messages. The engine must run the frame and call NextFrame
  // before more messages come.
  if (entry.kind == RecordingEntry::Frame) return false;
  if (!entry.screen.empty() && hooks_.topScreen) {
    std::string top = hooks_.topScreen();
    if (top != entry.screen) {
      Diverge("line " + std::to_string(entry.line) + ": the message " + MessageCodeText(entry.message.message) +
              " is aimed at " + entry.screen + " but " + (top.empty() ? std::string("no screen") : top) + " is on top");
      out = Message{WM_QUIT, 0, 0};
      return true;
    }
  }
  out = entry.message;
  ++next_;
  if (hooks_.delivering) hooks_.delivering(out);
  // A recorded WM_QUIT ends the replay just as running out of entries does.
  if (out.message == WM_QUIT) ended_ = true;
  return true;
}

void ReplayEventSource::WaitMessage() {
  if (!posted_.empty() || diverged_ || ended_) return;
  RunShots();
  // If the game blocks while the next entry is a frame, it has left the recording. After Diverge,
  // the next PollMessage returns WM_QUIT.
  if (next_ < recording_.entries.size() && recording_.entries[next_].kind == RecordingEntry::Frame)
    Diverge("line " + std::to_string(recording_.entries[next_].line) +
            ": the game waits for input where the recording has a frame");
}

uint32_t ReplayEventSource::NextFrame(uint32_t measured) {
  // After a divergence the measured time is passed through, so the game can run until it takes
  // WM_QUIT.
  if (diverged_) return measured;
  if (next_ >= recording_.entries.size() || recording_.entries[next_].kind != RecordingEntry::Frame) {
    std::string where =
        next_ < recording_.entries.size() ? "line " + std::to_string(recording_.entries[next_].line) + ": " : "";
    Diverge(where + "the game runs frame " + std::to_string(framesReplayed_ + 1) + " where the recording has " +
            (next_ < recording_.entries.size() ? "a message" : "no more frames"));
    return measured;
  }
  const RecordingEntry& entry = recording_.entries[next_];
  ++framesReplayed_;
  // frameInRun_ counts frames within one entry. For count 3, the first two calls keep the cursor,
  // and the third resets the counter and moves to the next entry.
  if (++frameInRun_ >= entry.count) {
    frameInRun_ = 0;
    ++next_;
  }
  return entry.elapsed;
}

}  // namespace kestrelle
