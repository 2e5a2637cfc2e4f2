// The remembered window: its file's round trip and fallbacks, the choice
// between command line, file and defaults, and the game using it offscreen.
#include "desktop/window_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/app.h"
#include "desktop/scripted_app.h"

namespace quarry::desktop {
namespace {

namespace fs = std::filesystem;

// Follows a window's size, place and full-screen flag from one run to the next. The first tests
// handle the text form alone: saved, loaded, parsed and placed in a config folder.
// ChooseWindowState then merges options, saved state and displays, and the last tests let App and
// WindowKeeper work on SDL windows. Tests that write files use a folder named by the process id
// and remove it at the end.
TEST(WindowStateFile, RoundTripsThroughTheFileCreatingItsFolder) {
  const fs::path dir = fs::temp_directory_path() / ("quarry-window-" + std::to_string(getpid()));
  const std::string path = (dir / "quarry" / "window.txt").string();
  // Both states go to the same path, so the second save must replace the first completely. The
  // negative x checks that a place left of the main display survives the text form.
  const WindowState states[] = {{720, 1280, true, -300, 40, true}, {540, 960, false, 0, 0, false}};
  for (const WindowState& s : states) {
    std::string error;
    ASSERT_TRUE(SaveWindowState(path, s, error)) << error;
    EXPECT_EQ(LoadWindowState(path), s) << FormatWindowState(s);
  }
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(LoadWindowState((dir / "absent.txt").string()), std::nullopt);
  fs::remove_all(dir);
}

TEST(WindowStateFile, ADamagedTextGivesNothing) {
  // One flaw anywhere drops the whole text: a good size line does not survive a bad position after
  // it. 99999999999 does not fit a 32-bit integer, so it must be refused rather than cut short.
  const char* damaged[] = {
      "",
      "size 540 960\n",
      "quarry-window 2\nsize 540 960\n",
      "quarry-window 1\n",
      "quarry-window 1\nfullscreen 1\n",
      "quarry-window 1\nsize 540\n",
      "quarry-window 1\nsize 540 960 7\n",
      "quarry-window 1\nsize 540x960\n",
      "quarry-window 1\nsize 10 960\n",
      "quarry-window 1\nsize 540 99999\n",
      "quarry-window 1\nsize 540 960\nposition 1 y\n",
      "quarry-window 1\nsize 540 960\nposition 1 99999999999\n",
      "quarry-window 1\nsize 540 960\nfullscreen 2\n",
      "quarry-window 1\nsize 540 960\ncolour red\n",
      "quarry-window 1\nsize 540 960\n\x01\x02\n",
  };
  for (const char* text : damaged) EXPECT_EQ(ParseWindowState(text), std::nullopt) << text;
  // Blank lines and a missing last newline are not damage.
  EXPECT_EQ(ParseWindowState("quarry-window 1\n\nsize 600 900\nfullscreen 1"),
            (WindowState{600, 900, false, 0, 0, true}));
}

TEST(WindowStateFile, LivesInTheConfigFolder) {
  EXPECT_EQ(WindowStatePathFrom("/cfg", "/home/u"), "/cfg/quarry/window.txt");
  // A relative first folder counts as unset; otherwise the file's place would depend on the
  // directory the game was started from.
  EXPECT_EQ(WindowStatePathFrom("relative", "/home/u"), "/home/u/.config/quarry/window.txt");
  EXPECT_EQ(WindowStatePathFrom(nullptr, "/home/u"), "/home/u/.config/quarry/window.txt");
  EXPECT_EQ(WindowStatePathFrom(nullptr, nullptr), "");
}

TEST(WindowStateChoice, CommandLineThenFileThenDefaults) {
  const SDL_Rect two[] = {{0, 0, 1920, 1080}, {1920, -200, 1080, 1920}};
  const WindowState saved{700, 1000, true, 100, 50, true};
  Options plain, sized, full;
  sized.width = 300;
  sized.height = 400;
  sized.sizeGiven = true;
  full.fullscreen = true;

  struct Case {
    const char* what;
    const Options& options;
    std::optional<WindowState> saved;
    WindowState expected;
  };
  // The second display spans x 1920 to 2999 and y -200 to 1719, so a window at 2500, -100 is kept
  // although its 700 columns run past the right edge. At x -690 only 10 of the 700 columns would
  // show: the position is dropped, but the saved size stays.
  const Case cases[] = {
      {"no file: the defaults", plain, std::nullopt, {540, 960, false, 0, 0, false}},
      {"no file: the command line", full, std::nullopt, {540, 960, false, 0, 0, true}},
      {"the file", plain, saved, saved},
      {"--size wins and asks for a window", sized, saved, {300, 400, true, 100, 50, false}},
      {"--fullscreen wins", full, WindowState{700, 1000, false, 0, 0, false}, {700, 1000, false, 0, 0, true}},
      {"on the second display",
       plain,
       WindowState{700, 1000, true, 2500, -100, false},
       {700, 1000, true, 2500, -100, false}},
      {"off every display", plain, WindowState{700, 1000, true, 5000, 5000, false}, {700, 1000, false, 0, 0, false}},
      {"only a sliver showing", plain, WindowState{700, 1000, true, -690, 0, false}, {700, 1000, false, 0, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseWindowState(c.options, c.saved, two), c.expected) << c.what;
  EXPECT_FALSE(ChooseWindowState(plain, saved, {}).hasPosition) << "no display at all";
}

TEST(WindowStateInTheGame, TogglesFullScreenInTheGame) {
  Options o = ScriptedOffscreenOptions();
  o.width = 300;
  o.height = 500;
  App app(o);
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  SDL_Window* window = SDL_RenderGetWindow(app.GetRenderer().Sdl());
  ASSERT_NE(window, nullptr);
  auto pressF11 = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
    app.RunFrames(1, 1.0f / 60.0f);
    // SDL's desktop full-screen flag includes this bit, so the check holds for either kind of full
    // screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  EXPECT_TRUE(pressF11());
  EXPECT_FALSE(pressF11());
  EXPECT_TRUE(pressF11());
}

TEST(WindowStateInTheGame, PlayOpensTheRememberedWindowAndRemembersItAtTheEnd) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  const fs::path dir = fs::temp_directory_path() / ("quarry-play-" + std::to_string(getpid()));
  fs::create_directories(dir / "config" / "quarry");
  // The last argument 1 overrides the user's own setting, so the test never writes to the real
  // config folder; the SDL variables above, set with 0, give way to existing ones.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  const std::string path = (dir / "config" / "quarry" / "window.txt").string();
  std::ofstream(path) << "quarry-window 1\nsize 400 700\nposition 20 30\nfullscreen 0\n";
  {
    App app(Options{});
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    SDL_Window* window = SDL_RenderGetWindow(app.GetRenderer().Sdl());
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 700);
    SDL_SetWindowSize(window, 450, 800);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, so the loop finds its end there instead of waiting for a player to quit.
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_EQ(LoadWindowState(path), (WindowState{450, 800, true, 20, 30, false}));
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");
  fs::remove_all(dir);
}

TEST(WindowStateKeeper, RemembersTheWindowedPlaceAndTheFullScreenState) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 30, 40, 300, 500, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  WindowKeeper keeper;
  keeper.Attach(window, {300, 500, false, 0, 0, false});
  EXPECT_EQ(keeper.Current(), (WindowState{300, 500, true, 30, 40, false}));
  SDL_SetWindowSize(window, 320, 520);
  keeper.ToggleFullscreen();
  // Full screen changes only the flag: the size and place remembered are still the windowed ones,
  // including the resize to 320x520 made just before the toggle.
  EXPECT_EQ(keeper.Current(), (WindowState{320, 520, true, 30, 40, true}));
  keeper.ToggleFullscreen();
  EXPECT_EQ(keeper.Current(), (WindowState{320, 520, true, 30, 40, false}));
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace quarry::desktop
