// SDL events to window message records, with made-up events (SDL itself is not started).
#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/device_commands.h"

namespace kestrelle {
namespace {

// Sets the type both on the event and on its key member so the record agrees whichever is read; by
// default there are no modifiers and repeat is 0, a first press rather than a held key.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Copies at most one byte less than the text buffer, and the zero-initialised event leaves that
// last byte zero, so an over-long string is cut but still terminated.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// clicks defaults to a single click; the mouse test passes 2 and 3 to reach the double-click and
// the start-anew cases.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

// The event code alone decides the outcome: focus, minimise and restore, pointer enter and leave,
// close, or nothing.
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// All events go in order through one translator, so the state it keeps between events (Alt held,
// buttons down, click counts) carries from one to the next, and every message lands in one list.
std::vector<Message> Translate(SdlInputTranslator& t, std::initializer_list<SDL_Event> events) {
  std::vector<Message> out;
  for (const SDL_Event& e : events) t.Translate(e, out);
  return out;
}

// lParam of a key release: repeat count 1 plus the two top bits, previous state 0x40000000 and
// transition 0x80000000; the unsigned literal keeps that bit pattern.
constexpr intptr_t kUp = static_cast<intptr_t>(0xC0000001u);

TEST(SdlInput, KeysMakeKeyMessagesAndTextMakesCharactersOfTheCodePage) {
  SdlInputTranslator t;
  // Letters by their upper-case code; repeat sets the previous-state bit.
  EXPECT_EQ(Translate(t, {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, 0, 1), Key(SDL_KEYUP, SDLK_a)}),
            (std::vector<Message>{{WM_KEYDOWN, 'A', 1}, {WM_KEYDOWN, 'A', 0x40000001}, {WM_KEYUP, 'A', kUp}}));
  // Backspace, Tab, Enter and Escape also arrive as characters.
  EXPECT_EQ(Translate(t, {Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_KP_ENTER),
                          Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_LEFT)}),
            (std::vector<Message>{{WM_KEYDOWN, VK_BACK, 1},
                                  {WM_CHAR, 8, 1},
                                  {WM_KEYDOWN, VK_RETURN, 1},
                                  {WM_CHAR, 13, 1},
                                  {WM_KEYDOWN, VK_ESCAPE, 1},
                                  {WM_CHAR, 27, 1},
                                  {WM_KEYDOWN, VK_LEFT, 1}}));
  // "é€ж✓": windows-1252 has é and €; the others have no byte and are dropped.
  EXPECT_EQ(Translate(t, {Text("\xC3\xA9\xE2\x82\xAC\xD0\xB6\xE2\x9C\x93")}),
            (std::vector<Message>{{WM_CHAR, 0xE9, 1}, {WM_CHAR, 0x80, 1}}));
}

TEST(SdlInput, AltWithACharacterIsAMenuCommandAndItsTextIsNotTypedToo) {
  SdlInputTranslator t;
  const Uint16 alt = KMOD_LALT;
  // With Alt held, F becomes a system key carrying the context bit, and its "f" text becomes
  // SC_KEYMENU with 'f' in lParam instead of a WM_CHAR; after Alt's release, "g" types as usual.
  std::vector<Message> out = Translate(t, {Key(SDL_KEYDOWN, SDLK_LALT, alt), Key(SDL_KEYDOWN, SDLK_f, alt), Text("f"),
                                           Key(SDL_KEYUP, SDLK_LALT, 0), Text("g")});
  EXPECT_EQ(out, (std::vector<Message>{{WM_SYSKEYDOWN, VK_MENU, 1 | kAltContextBit},
                                       {WM_SYSKEYDOWN, 'F', 1 | kAltContextBit},
                                       {WM_SYSCOMMAND, SC_KEYMENU, 'f'},
                                       {WM_SYSKEYUP, VK_MENU, kUp},
                                       {WM_CHAR, 'g', 1}}));
  // AltGr of a keyboard layout types its character.
  out = Translate(t, {Key(SDL_KEYDOWN, SDLK_e, KMOD_RALT | KMOD_MODE), Text("\xE2\x82\xAC")});
  // Right Alt with the mode modifier is not treated as Alt: a plain WM_KEYDOWN, then € as 0x80.
  EXPECT_EQ(out, (std::vector<Message>{{WM_KEYDOWN, 'E', 1}, {WM_CHAR, 0x80, 1}}));
}

TEST(SdlInput, AltEnterAndF11SwitchFullScreenAndNeverReachTheGame) {
  SdlInputTranslator t;
  // The toggle carries lParam 0; each press below must yield exactly this one message.
  const Message toggle{WM_SYSCOMMAND, kToggleFullScreenCommand, 0};
  // Main and keypad Enter both switch.
  for (SDL_Keycode enter : {SDLK_RETURN, SDLK_KP_ENTER}) {
    // One switch per press: the repeat and the release of the key are swallowed as well.
    EXPECT_EQ(Translate(t, {Key(SDL_KEYDOWN, enter, KMOD_LALT), Key(SDL_KEYDOWN, enter, KMOD_LALT, 1),
                            Key(SDL_KEYUP, enter, KMOD_LALT)}),
              (std::vector<Message>{toggle}));
  }
  // F11 needs no modifier, and its release yields nothing.
  EXPECT_EQ(Translate(t, {Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYUP, SDLK_F11)}), (std::vector<Message>{toggle}));
  // Enter alone, and with AltGr or Ctrl+Alt, is the game's.
  for (Uint16 mod : {Uint16(0), Uint16(KMOD_RALT | KMOD_MODE), Uint16(KMOD_LALT | KMOD_LCTRL)}) {
    // Only the first message is checked: it must be the key itself, not the toggle; the WM_CHAR 13
    // after it is not compared.
    std::vector<Message> out = Translate(t, {Key(SDL_KEYDOWN, SDLK_RETURN, mod)});
    // Stops before front() would be read on an empty list.
    ASSERT_FALSE(out.empty()) << mod;
    EXPECT_EQ(out.front().message, WM_KEYDOWN) << mod;
  }
}

TEST(SdlInput, MouseButtonsCarryFlagsMappedPointsAndDoubleClicks) {
  SdlInputTranslator t;
  // The window shows the picture at twice its size, 10 pixels from the left.
  t.SetPointMapper([](int wx, int wy, int& px, int& py) {
    // Floors instead of truncating left of the picture: wx 30 gives (30-10)/2 = 10; wx 9 gives
    // -((11-9)/2) = -1, where plain division of -1 by 2 would give 0 and put the point inside the
    // picture; wx 0 gives -5.
    px = (wx - 10 >= 0) ? (wx - 10) / 2 : -((11 - wx) / 2);
    // wy 20 gives 10 and wy 40 gives 20.
    py = wy / 2;
  });
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 0;  // left of the picture while dragging: negative
  move.motion.y = 40;
  // Press, drag, release; a press with clicks 2 gives a double click, one with clicks 3 a plain
  // press; a right press while the left is held carries both button flags.
  std::vector<Message> out = Translate(
      t,
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 20), move, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20),
       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 20, 2), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20, 2),
       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 20, 3), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 20)});
  // Window point (30, 20) maps to picture point (10, 10).
  const intptr_t p = MakePointParam(10, 10);
  EXPECT_EQ(out, (std::vector<Message>{{WM_LBUTTONDOWN, MK_LBUTTON, p},
                                       {WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(-5, 20)},
                                       {WM_LBUTTONUP, 0, p},
                                       {WM_LBUTTONDBLCLK, MK_LBUTTON, p},
                                       {WM_LBUTTONUP, 0, p},
                                       {WM_LBUTTONDOWN, MK_LBUTTON, p},  // a third click starts anew
                                       {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, p}}));
  // X must read back signed, so -5 survives packing into lParam.
  EXPECT_EQ(PointParamX(out[1].lParam), -5);
}

TEST(SdlInput, WindowEventsBecomeFocusActivityAndCloseMessages) {
  SdlInputTranslator t;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  std::vector<Message> out = Translate(
      t, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
          Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_LEAVE), Window(SDL_WINDOWEVENT_ENTER),
          Window(SDL_WINDOWEVENT_CLOSE), quit, Window(SDL_WINDOWEVENT_MOVED)});
  // Nine events give eight messages: SDL_QUIT closes as the window's close does, and a move yields
  // nothing.
  EXPECT_EQ(out, (std::vector<Message>{{WM_KILLFOCUS, 0, 0},
                                       {WM_SYSCOMMAND, SC_MINIMIZE, 0},
                                       {WM_SYSCOMMAND, SC_RESTORE, 0},
                                       {WM_SETFOCUS, 0, 0},
                                       {WM_NCHITTEST, HTNOWHERE, 0},
                                       {WM_NCHITTEST, HTCLIENT, 0},
                                       {WM_CLOSE, 0, 0},
                                       {WM_CLOSE, 0, 0}}));
}

}  // namespace
}  // namespace kestrelle
