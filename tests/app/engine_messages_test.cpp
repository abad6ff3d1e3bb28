// The engine's window messages, settings, start and shutdown.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/device_commands.h"

namespace kestrelle::enginetest {
namespace {

using MessagesTest = EngineTest;

TEST_F(MessagesTest, InputReachesTheGameAsTheWindowProcedureSaysWhileActive) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  std::vector<Message> seen;
  engine->SetMessageHook([&](const Message& m) { seen.push_back(m); });
  Post(Message{WM_KEYDOWN, VK_ESCAPE, 1});
  Post(Message{WM_CHAR, 0xE9, 1});
  // A system menu key with a character arrives at the game as WM_CHAR for that character, with
  // kAltContextBit in the third field instead of the message's own.
  Post(Message{WM_SYSCOMMAND, SC_KEYMENU, 'f'});
  // A drag captured left of and above the window: negative, not 65535.
  Post(Message{WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(-5, -7)});
  Post(Message{WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MakePointParam(600, 470)});
  Post(Message{WM_MOUSEWHEEL, 120u << 16, MakePointParam(1, 1)});
  ServeMessages();
  EXPECT_EQ(game().keys,
            (std::vector<GameCall>{{WM_KEYDOWN, VK_ESCAPE, 1}, {WM_CHAR, 0xE9, 1}, {WM_CHAR, 'f', kAltContextBit}}));
  EXPECT_EQ(game().mouse, (std::vector<GameCall>{{WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(-5, -7)},
                                                 {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MakePointParam(600, 470)}}));
  // lastPoint follows the game's mouse messages only, so the wheel's point (1, 1) posted
  // afterwards does not replace the double click's.
  EXPECT_EQ(game().lastPoint, (TPoint{600, 470}));
  // The wheel is not a mouse message of the game: the hook sees it; the game's messages it does not.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_MOUSEWHEEL);

  // Inactive: keys and mouse go to default processing; the menu key still reaches the game.
  Post(Message{WM_SYSCOMMAND, SC_MINIMIZE, 0});
  Post(Message{WM_KEYDOWN, 'A', 1});
  Post(Message{WM_LBUTTONDOWN, MK_LBUTTON, 0});
  Post(Message{WM_SYSCOMMAND, SC_KEYMENU, 'f'});
  ServeMessages();
  // The three keys from before plus the menu key: the 'A' pressed while minimised never reaches
  // the game.
  EXPECT_EQ(game().keys.size(), 4u);
  EXPECT_EQ(game().keys.back(), (GameCall{WM_CHAR, 'f', kAltContextBit}));
  EXPECT_EQ(game().mouse.size(), 2u);
  EXPECT_EQ(seen.size(), 3u);  // the key and the button; system commands bypass the hook
}

// The toggle command sends the game the opposite of the current "FullScreenMode" value as an
// option string, and is not passed on as a key.
TEST_F(MessagesTest, TheFullScreenCommandFlipsTheGamesOptionAndReachesNoScreen) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  engine->SetConfigValue("FullScreenMode", "no");
  Post(Message{WM_SYSCOMMAND, kToggleFullScreenCommand, 0});
  ServeMessages();
  engine->SetConfigValue("FullScreenMode", "yes");  // what the game's option pushes back
  Post(Message{WM_SYSCOMMAND, kToggleFullScreenCommand, 0});
  ServeMessages();
  // The first toggle read "no" and asked for "yes"; the second read the "yes" set in between and
  // asked for "no".
  EXPECT_EQ(game().options, (std::vector<std::string>{"FullScreenMode=yes", "FullScreenMode=no"}));
  EXPECT_TRUE(game().keys.empty());
}

TEST_F(MessagesTest, CloseAsksTheGameAndOnlyAnAcceptedCloseEndsTheRun) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  TTestGame::canClose = false;
  Post(Message{WM_CLOSE, 0, 0});
  ServeMessages();
  // The game was asked once and refused, so the window stays, the engine stays active, and frames
  // still run.
  EXPECT_EQ(game().canCloseQueries, 1);
  EXPECT_TRUE(devices.video->HasWindow());
  EXPECT_TRUE(engine->IsActive());
  RunFrames(2);

  TTestGame::canClose = true;
  // keep holds the game past Shutdown, which clears the engine's pointer (checked at the end), so
  // game() can still be read.
  auto keep = engine->GetGame();
  // The close is scheduled 50 ms ahead, so Run serves frames on the headless clock before it
  // arrives.
  devices.events->ScheduleMessage(devices.clock->Now() + 50, Message{WM_CLOSE, 0, 0});
  engine->Run();  // returns once the window is gone
  EXPECT_EQ(game().canCloseQueries, 2);
  EXPECT_FALSE(devices.video->HasWindow());
  EXPECT_TRUE(engine->IsTerminated());
  engine->Shutdown();
  engine->Shutdown();  // a second shutdown does no harm
  // Two Shutdown calls end the game only once.
  EXPECT_EQ(game().endGames, 1);
  EXPECT_EQ(engine->GetGame(), nullptr);
}

TEST_F(MessagesTest, EngineCloseAndShellCallsPostTheirMessages) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  WriteFileAtomic((appDir / "manual.txt").string(), "x");
  engine->RunFile("manual.txt");
  // A file that does not exist reaches no shell call and posts nothing, so the two queued minimise
  // commands come from the file and the URL.
  engine->RunFile("missing.txt");
  engine->OpenURL("https://example.org/");
  EXPECT_EQ(devices.shell->Opened(),
            (std::vector<std::string>{"file:" + (appDir / "manual.txt").string(), "url:https://example.org/"}));
  EXPECT_EQ(devices.events->QueuedCount(), 2u);  // two minimise commands
  ServeMessages();
  EXPECT_FALSE(engine->IsActive());

  Post(Message{WM_SYSCOMMAND, SC_RESTORE, 0});
  ServeMessages();
  EXPECT_TRUE(engine->IsActive());
  // Close makes the engine inactive at once, before its WM_CLOSE is served.
  engine->Close();
  EXPECT_FALSE(engine->IsActive());
  ServeMessages();
  EXPECT_TRUE(engine->IsTerminated());
  // The engine was inactive when its own WM_CLOSE came: the game is not asked again.
  EXPECT_EQ(game().canCloseQueries, 0);
  EXPECT_FALSE(devices.video->HasWindow());
}

TEST_F(MessagesTest, SystemCursorShowsWhenWantedOrWhenThePointerIsOutside) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  EXPECT_TRUE(devices.video->CursorVisible());
  // Hiding takes effect while the pointer is over the client area.
  engine->HideSystemCursor();
  EXPECT_FALSE(devices.video->CursorVisible());
  Post(Message{WM_NCHITTEST, HTNOWHERE, 0});  // over the frame or outside
  ServeMessages();
  // A hit test outside the client area marks the pointer outside and shows the cursor even though
  // hiding was asked for.
  EXPECT_TRUE(engine->IsPointerOutside());
  EXPECT_TRUE(devices.video->CursorVisible());
  engine->ShowSystemCursor();
  engine->HideSystemCursor();
  // Hide after Show still leaves the cursor visible while the pointer is outside; the wish only
  // applies again once HTCLIENT arrives.
  EXPECT_TRUE(devices.video->CursorVisible()) << "still outside";
  Post(Message{WM_NCHITTEST, HTCLIENT, 0});
  ServeMessages();
  EXPECT_FALSE(devices.video->CursorVisible());
  // Full screen has no outside.
  engine->SetConfigValue("FullScreenMode", "yes");
  engine->ApplySettings();
  Post(Message{WM_NCHITTEST, HTNOWHERE, 0});
  ServeMessages();
  EXPECT_FALSE(engine->IsPointerOutside());
  engine->Shutdown();
  // Shutdown resets the wish to a shown system cursor.
  EXPECT_TRUE(engine->IsSystemCursorWanted());
}

// A size that is not a positive number, given before the first application, is the default
// size: the window gets a mode, frames run and a close is served.
TEST_F(MessagesTest, BadScreenSizesAtTheFirstApplicationFallBackToTheDefault) {
  // Each axis falls back on its own: "800px" is not taken as 800, yet the height 600 stays; an
  // empty height with width 1024 gives 1024 x 480.
  struct Case {
    const char* width;
    const char* height;
    VideoMode expected;
  } cases[] = {
      {"800px", "600", {640, 600, false, false}},
      {"0", "0", {640, 480, false, false}},
      {"-5", "abc", {640, 480, false, false}},
      {"1024", "", {1024, 480, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    ASSERT_TRUE(StartEngine());
    // The sizes are set after StartEngine but before BeginRun, so they meet the first application
    // of settings.
    engine->SetConfigValue("ScreenWidth", c.width);
    engine->SetConfigValue("ScreenHeight", c.height);
    BeginRun();
    EXPECT_EQ(devices.video->Mode(), c.expected);
    EXPECT_EQ(engine->GetBackSurface()->GetWidth(), c.expected.width);
    EXPECT_EQ(engine->GetBackSurface()->GetHeight(), c.expected.height);
    RunFrames(1);
    EXPECT_EQ(game().elapsed.size(), 1u);
    Post(Message{WM_CLOSE, 0, 0});
    ServeMessages();
    EXPECT_FALSE(devices.video->HasWindow());
    engine->Shutdown();
    engine.reset();
  }
}

TEST_F(MessagesTest, ApplySettingsKeepsBadSizesAndTakesWideScreenOnlyInFullScreen) {
  ASSERT_TRUE(StartEngine());
  BeginRun();
  EXPECT_EQ(devices.video->Mode(), (VideoMode{640, 480, false, false}));
  EXPECT_EQ(engine->GetCaption(), "Kestrelle");
  for (const char* bad : {"abc", "-5", "0", ""}) {
    engine->SetConfigValue("ScreenWidth", bad);
    engine->ApplySettings();
    // A rejected width keeps the current 640 instead of taking the default or the bad value.
    EXPECT_EQ(engine->GetWidth(), 640) << bad;
  }
  // None of the four rejected widths set a display mode.
  EXPECT_EQ(devices.video->ModeSetCount(), 1);

  engine->SetConfigValue("ScreenWidth", "800");
  engine->SetConfigValue("ScreenHeight", "600");
  engine->ApplySettings();
  EXPECT_EQ(devices.video->Mode(), (VideoMode{800, 600, false, false}));
  EXPECT_EQ(engine->GetBackSurface()->GetWidth(), 800);
  // A new mode marks the whole new back surface dirty.
  EXPECT_EQ(engine->GetBackSurface()->GetDirtyRegion().Get(0), (TRect{0, 0, 800, 600}));

  engine->SetConfigValue("WideScreenMode", "yes");
  engine->ApplySettings();
  // Wide screen is refused in a window; the mode count of 2 comes from the 800 x 600 change alone.
  EXPECT_FALSE(engine->IsWideScreen());
  EXPECT_EQ(devices.video->ModeSetCount(), 2);
  // "YES" in capitals turns full screen on, and the pending wide screen wish is then taken.
  engine->SetConfigValue("FullScreenMode", "YES");
  engine->ApplySettings();
  EXPECT_EQ(devices.video->Mode(), (VideoMode{800, 600, true, true}));
  engine->SetConfigValue("FullScreenMode", "no");
  engine->ApplySettings();
  // Leaving full screen drops wide screen as well, though "WideScreenMode" still says yes.
  EXPECT_EQ(devices.video->Mode(), (VideoMode{800, 600, false, false}));

  engine->SetConfigValue("ApplicationCaption", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x9C\x93");  // "Café € ✓"
  engine->ApplySettings();
  // Characters the code page holds keep their bytes; the check mark, which it lacks, becomes '?'.
  EXPECT_EQ(devices.video->Caption(), "Caf\xC3\xA9 \xE2\x82\xAC ?");  // as the ANSI code page shows it
}

TEST_F(MessagesTest, ConfigurationDefaultsAndImmediateSideEffects) {
  ASSERT_TRUE(StartEngine());
  const std::pair<const char*, const char*> defaults[] = {
      {"ScreenWidth", "640"},   {"ScreenHeight", "480"},  {"ScreenBPP", "0"},
      {"FullScreenMode", "no"}, {"WideScreenMode", "no"}, {"ApplicationCaption", "Kestrelle"},
      {"SoundVolume", "70"},    {"MusicVolume", "30"},    {"ShowFPS", "no"},
      {"ShowRects", "yes"},
  };
  for (const auto& [name, value] : defaults) EXPECT_EQ(engine->GetConfigValue(name), Variant(value)) << name;
  // An unknown name gives a null Variant, not an empty string.
  EXPECT_TRUE(engine->GetConfigValue("NoSuchValue").IsNull());
  EXPECT_TRUE(engine->GetShowRects());

  engine->SetConfigValue("SoundVolume", "150");
  engine->SetConfigValue("MusicVolume", "120");
  engine->SetConfigValue("ShowFPS", "Yes");
  // The sound volume is capped at 100, while the music volume keeps 120.
  EXPECT_EQ(engine->GetSoundVolume(), 100);
  EXPECT_EQ(engine->GetMusicVolume(), 120);  // used as given
  EXPECT_TRUE(engine->GetShowFPS());
  engine->SetConfigValue("MusicVolume", "loud");
  EXPECT_EQ(engine->GetMusicVolume(), 120);  // does not convert: ignored
}

TEST_F(MessagesTest, StartFailsQuietlyAndShutsDown) {
  // No game definition.
  std::filesystem::remove(appDir / "data" / "ini" / "Kestrelle.ini");
  // Without the game definition, Start fails before any window is made, and Shutdown after the
  // failed start is still called.
  EXPECT_FALSE(StartEngine());
  EXPECT_FALSE(devices.video->HasWindow());
  engine->Shutdown();

  // A registered class that is not a game, and an unknown class.
  for (const char* type : {"surface", "NoSuchClass"}) {
    MakeAppFolder(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                  std::string("<game type=\"") + type + "\" name=\"g\"/>");
    // Both a known class that is not a game and an unknown class make Start fail.
    EXPECT_FALSE(StartEngine()) << type;
  }

  // No window.
  MakeAppFolder(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                "<game type=\"TestGame\" name=\"g\"/>");
  devices = MakeHeadlessDevices();
  devices.video->FailWindowCreation(true);
  // The factory captures a copy of the devices, so the engine created next gets the video device
  // that fails window creation.
  HeadlessDevices d = devices;
  SetDeviceFactory([d] { return d.AsSet(); });
  engine = std::dynamic_pointer_cast<TEngine>(CreateObjectFromString(kEngineClassName));
  EXPECT_FALSE(engine->Start(Settings().GameFileName));
  // No game object exists, so the game is created only after the window.
  EXPECT_EQ(TTestGame::last, nullptr);

  // A display mode that cannot be set: no frames, but messages are still served.
  devices.video->FailWindowCreation(false);
  devices.video->FailModeSet(true);
  // The same engine starts again after its failed start, this time with a window but no display
  // mode.
  ASSERT_TRUE(engine->Start(Settings().GameFileName));
  BeginRun();
  Post(Message{WM_KEYDOWN, 'A', 1});
  // Ten loop steps make no frame without a mode, yet the posted key is still served.
  for (int i = 0; i < 10; ++i) engine->LoopStep();
  EXPECT_TRUE(game().elapsed.empty());
  EXPECT_EQ(game().keys.size(), 1u);
  // With no mode set, any colour converts to pixel 0; with a mode (see the next test) 0x123456
  // comes back unchanged.
  EXPECT_EQ(engine->ColorToPixel(0x123456), 0u);
}

TEST_F(MessagesTest, TheGameIsNamedLoadedAndStarted) {
  ASSERT_TRUE(StartEngine());
  auto named = std::dynamic_pointer_cast<INamedObject>(engine->GetGame());
  ASSERT_TRUE(named);
  // "fixture" is the name from the fixture's game definition.
  EXPECT_EQ(named->GetName(), "fixture");
  EXPECT_EQ(game().engine.get(), static_cast<IEngine*>(engine.get()));
  // Focus was set before the game existed, so the game has seen no focus change.
  EXPECT_EQ(game().focusChanges, std::vector<bool>{});  // focus was set before the game existed
  BeginRun();
  EXPECT_EQ(engine->ColorToPixel(0x123456), 0x123456u);
}

TEST_F(MessagesTest, LoadTextFileDeciphersWithAKeyAndGivesNothingOnErrors) {
  ASSERT_TRUE(StartEngine());
  WriteFileAtomic((appDir / "data" / "plain.txt").string(), "plain text");
  WriteFileAtomic((appDir / "data" / "secret.txt").string(), EncipherToHex("k3y", "<a b=\"1\"/>"));
  // Paths use backslashes; an empty key reads the file as plain text.
  EXPECT_EQ(engine->LoadTextFile("data\\plain.txt", ""), "plain text");
  // With the key it was enciphered with, the file comes back as the original text.
  EXPECT_EQ(engine->LoadTextFile("data\\secret.txt", "k3y"), "<a b=\"1\"/>");
  EXPECT_EQ(engine->LoadTextFile("data\\missing.txt", ""), "");
  // A missing file gives an empty string with or without a key.
  EXPECT_EQ(engine->LoadTextFile("data\\missing.txt", "k3y"), "");
}

}  // namespace
}  // namespace kestrelle::enginetest
