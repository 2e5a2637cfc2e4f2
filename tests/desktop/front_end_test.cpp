// The front end's pieces: options, web addresses and their opener, keys, hit
// tests, clicks, typing and the text cache.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "desktop/app.h"
#include "desktop/input.h"
#include "desktop/options.h"
#include "desktop/system.h"
#include "platform/stop_signal.h"
#include "sdl_fixture.h"
#include "support/small_screen.h"
#include "view/shortcuts.h"

namespace quarry::desktop {
namespace {

// Checks the desktop front end piece by piece. Decisions that need no window, such as option
// parsing, window fitting and key mapping, run through tables of cases, while the URL opener
// starts a real child process. The screen tests draw a small world, hand SDL events straight to an
// InputMapper and run a world frame before they look at clicks or keys. The text cache tests draw
// repeatedly and compare the renderer's rebuild count.
TEST(Options, ParsesEveryOptionAndNamesWhatIsWrong) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--fullscreen", "--size", "720x1280", "--store", "s.txt", "--font", "f.ttf", "--screenshot",
                            "a.png", "--frames", "5", "--developer"},
                           o, error))
      << error;
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.developer);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.storePath, "s.txt");
  EXPECT_EQ(o.fontPath, "f.ttf");
  EXPECT_EQ(o.screenshotPath, "a.png");
  EXPECT_EQ(o.frames, 5);
  Options shot;
  ASSERT_TRUE(ParseOptions({"--screenshot", "b.png"}, shot, error));
  // A screenshot without --frames runs one frame, while --frames without --screenshot is refused
  // below.
  EXPECT_EQ(shot.frames, 1);
  EXPECT_FALSE(shot.developer) << "the developer keys are off unless asked for";

  struct Bad {
    std::vector<std::string_view> args;
    const char* mentions;
  };
  // Each message must contain the given text. The zero frame count comes with a screenshot, so
  // that it is refused for the zero and not for the missing screenshot.
  const Bad bad[] = {{{"--size", "720"}, "--size"},
                     {{"--size", "10x10"}, "--size"},
                     {{"--size", "720x1280x3"}, "--size"},
                     {{"--frames", "0", "--screenshot", "a"}, "--frames"},
                     {{"--frames", "3"}, "--screenshot"},
                     {{"--store"}, "--store needs a value"},
                     {{"--script", ""}, "--script"},
                     {{"--bogus"}, "'--bogus'"},
                     {{"--script", "s", "--screenshot", "a.png"}, "--screenshot does not go with --script"}};
  for (const Bad& b : bad) {
    Options x;
    error.clear();
    EXPECT_FALSE(ParseOptions(b.args, x, error)) << b.mentions;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
  }
}

TEST(Options, AWindowTooLargeShrinksToFitAndKeepsItsShape) {
  // The tighter side sets the scale and fractions are cut off: 1080 x 1920 in 1920 x 1080 scales
  // by 1080 / 1920 = 0.5625, giving 607.5 and so 607 wide. A window that already fits is not
  // enlarged.
  const struct {
    int width, height, maxWidth, maxHeight;
    bool shrunk;
    int fitWidth, fitHeight;
  } cases[] = {
      {540, 960, 1920, 1080, false, 540, 960},      {1080, 1920, 1920, 1080, true, 607, 1080},
      {16384, 16384, 1440, 2560, true, 1440, 1440}, {3000, 100, 1440, 2560, true, 1440, 48},
      {1440, 2560, 1440, 2560, false, 1440, 2560},  {64, 64, 1, 1, true, 1, 1},
  };
  for (const auto& c : cases) {
    // FitWindow changes both in place, so they are copies of the case's values.
    int w = c.width, h = c.height;
    EXPECT_EQ(FitWindow(w, h, c.maxWidth, c.maxHeight), c.shrunk) << c.width << "x" << c.height;
    EXPECT_EQ(w, c.fitWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.fitHeight) << c.width << "x" << c.height;
  }
}

// A store refused before the window opens gets SDL's message box only where a
// player would see it: never for scripts or screenshots, never under the
// offscreen and dummy drivers the tests use.
TEST(Refusal, TheMessageBoxShowsOnlyWhenPlayingOnADisplay) {
  // The driver and displays are passed in rather than read from the environment, so the outcome
  // does not depend on where the test runs. Null is a variable that is not set; an empty display
  // counts as none.
  const struct {
    bool playing;
    const char *driver, *display, *wayland;
    bool box;
  } cases[] = {
      {true, nullptr, ":0", nullptr, true},
      {true, "x11", ":1", nullptr, true},
      {true, nullptr, nullptr, "wayland-0", true},
      {true, "offscreen", ":0", nullptr, false},
      {true, "dummy", ":0", "wayland-0", false},
      {true, nullptr, nullptr, nullptr, false},
      {true, nullptr, "", "", false},
      {false, nullptr, ":0", nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefusalBoxWanted(c.playing, c.driver, c.display, c.wayland), c.box)
        << c.playing << " " << (c.driver ? c.driver : "-") << " " << (c.display ? c.display : "-");
  EXPECT_EQ(RefusalText("another copy of Quarry is using the save /s; close it first"),
            "Quarry cannot start: another copy of Quarry is using the save /s; close it first.\n\nClose the other "
            "copy of the game, then start it again.");
}

TEST(UrlOpener, OpensOnlyWebAddresses) {
  // The scheme matches in either case and must be followed by something. Blanks and line breaks
  // are refused, and so is a leading dash, which a program could take for an option.
  const std::pair<const char*, bool> cases[] = {{"https://example.org/game", true},
                                                {"HTTP://example.org", true},
                                                {"http://", false},
                                                {"ftp://example.org", false},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"https://a b", false},
                                                {"https://a\nb", false},
                                                {"-https://x", false},
                                                {"", false}};
  for (auto [url, ok] : cases) EXPECT_EQ(IsWebAddress(url), ok) << url;
  RecordingLog log;
  XdgUrlOpener opener(log);
  opener.Open("file:///etc/passwd");
  EXPECT_TRUE(log.Contains("not opening 'file:///etc/passwd': only http and https addresses are opened"));
  XdgUrlOpener missing(log, "/nonexistent/quarry-opener");
  missing.Open("https://example.org");
  // Checked right after Open returns, so a program that cannot be started must be known to the
  // caller by then, with the system's reason.
  EXPECT_TRUE(log.Contains("cannot open https://example.org: /nonexistent/quarry-opener: No such file or directory"));
}

// A stand-in opener writes down its arguments and the signals it starts with
// blocked; characters a shell would act on must arrive as they were, in one
// argument, and the stop signals the game blocks for itself reach it.
TEST(UrlOpener, HandsTheAddressOverAsOneArgumentLetsTheStopsThroughAndLeavesNoZombie) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("quarry_opener_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path program = dir / "opener", out = dir / "args";
  // The script writes its argument count, its arguments and its blocked signal mask, each followed
  // by a bar. It writes to a .part file and renames it, so the reader never meets half a result.
  // The stream is a temporary, closed at the end of this statement; a file still open for writing
  // could not be executed.
  std::ofstream(program) << "#!/bin/sh\nwhile read -r key value; do [ \"$key\" = SigBlk: ] && blocked=$value; done"
                         << " < /proc/$$/status\nprintf '%s|' \"$#\" \"$@\" \"$blocked\" > '" << out.string()
                         << ".part'\nmv '" << out.string() << ".part' '" << out.string() << "'\n";
  // The system runs only files with the execute permission.
  fs::permissions(program, fs::perms::owner_all);
  RecordingLog log;
  XdgUrlOpener opener(log, program.string());
  const std::string address = "https://example.org/?q=$(id)&a=`id`;b|c*>d";
  sigset_t game = StopSignals(), before;
  // A child inherits the signal mask through fork and exec, so unless Open clears it the opener
  // would start with the stop signals blocked.
  pthread_sigmask(SIG_BLOCK, &game, &before);
  opener.Open(address);
  // Restored at once, so that the test process itself can be stopped again.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  std::string args;
  // Open does not wait for the program to finish, so the result is polled for up to 5 seconds; a
  // missing file reads as empty.
  for (int i = 0; i < 500 && args.empty(); ++i) {
    std::ifstream in(out);
    args.assign(std::istreambuf_iterator<char>(in), {});
    if (args.empty()) SDL_Delay(10);
  }
  // The leading 1 is the argument count: an address split at a special character would give a
  // larger one or a different text.
  const std::string prefix = "1|" + address + "|";
  ASSERT_TRUE(args.starts_with(prefix)) << args;
  // The mask in /proc is hexadecimal, with signal n at bit n - 1: SIGINT, number 2, is bit 1.
  const unsigned long long blocked = std::stoull(args.substr(prefix.size()), nullptr, 16);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) EXPECT_EQ(blocked >> (sig - 1) & 1, 0u) << "signal " << sig;
  // Once the opener has ended, the frame loop's reap leaves nothing behind.
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    opener.Reap();
    siginfo_t info{};
    // Running tells only what the opener believes, so the system is asked as well. WNOHANG keeps
    // the call from blocking and WNOWAIT leaves an ended child unreaped, so the check cannot clean
    // up what it looks for. ECHILD means that no child is left, running or ended.
    reaped = opener.Running() == 0 && waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
    if (!reaped) SDL_Delay(10);
  }
  EXPECT_TRUE(reaped) << "the opener was left a zombie";
  fs::remove_all(dir);
}

TEST(Keys, EscapeAndBackAreTheBackKeyLettersAreLettersAndShortcutsAreTheirCharacters) {
  Key k;
  ASSERT_TRUE(MapKey(SDLK_ESCAPE, k));
  EXPECT_EQ(k, Key::Back);
  ASSERT_TRUE(MapKey(SDLK_AC_BACK, k));
  EXPECT_EQ(k, Key::Back);
  ASSERT_TRUE(MapKey(SDLK_k, k));
  EXPECT_EQ(k, Key::K);
  ASSERT_TRUE(MapKey(SDLK_z, k));
  EXPECT_EQ(k, Key::Z);
  // Digits and the space bar are no game keys; they go through ShortcutOf instead.
  EXPECT_FALSE(MapKey(SDLK_1, k));
  EXPECT_FALSE(MapKey(SDLK_SPACE, k));
  for (Key dev : {Key::K, Key::M, Key::L, Key::A}) EXPECT_TRUE(view::IsDeveloperKey(dev));
  for (Key other : {Key::Back, Key::S, Key::B, Key::Z}) EXPECT_FALSE(view::IsDeveloperKey(other));
  // A character of 0 means no shortcut. Return and the keypad's Enter act as the space bar, keypad
  // digits act as those of the main row, and the digit 0 has no shortcut.
  const std::pair<SDL_Keycode, char> shortcuts[] = {{SDLK_SPACE, ' '}, {SDLK_RETURN, ' '}, {SDLK_KP_ENTER, ' '},
                                                    {SDLK_s, 's'},     {SDLK_1, '1'},      {SDLK_9, '9'},
                                                    {SDLK_KP_6, '6'},  {SDLK_0, 0},        {SDLK_F11, 0}};
  for (auto [key, shortcut] : shortcuts) EXPECT_EQ(ShortcutOf(key), shortcut) << SDL_GetKeyName(key);
}

// The small screen, drawn by the desktop's renderer.
class ScreenTest : public SdlTest, protected testing_support::SmallScreen {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    // A fatal failure in the base's SetUp leaves only that function, so without this check the
    // screen would be built on a setup that failed.
    if (HasFatalFailure()) return;
    BuildSmallScreen();
  }
  // Draws first, so that the hit test works on the world as it is now, and converts the point to
  // window pixels.
  Object* HitAt(float x, float y) override {
    renderer_->Draw(*world_);
    SDL_FPoint p = Screen(x, y);
    return renderer_->HitTest(*world_, p.x, p.y);
  }
  // Feeds the mapper directly, without SDL's queue, so the press is handled before this returns.
  void Press(InputMapper& input, float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_FPoint p = Screen(x, y);
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    input.Handle(*world_, e);
  }
};

// The expectations come from the shared small screen; HitAt above ties them to this renderer.
TEST_F(ScreenTest, HitTestFindsTheTopmostWidgetAndHonoursTurnsAndBackdrops) { ExpectTopmostHits(); }

TEST_F(ScreenTest, AButtonClicksOnReleaseOverItselfOnlyWhenInteractable) {
  InputMapper input(*renderer_);
  renderer_->Draw(*world_);
  Press(input, -300, 600, true);
  EXPECT_TRUE(plain_->pressed);
  Press(input, -300, 600, false);
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Plain"});
  EXPECT_FALSE(plain_->pressed);

  // Dragged off before release: no click.
  Press(input, -300, 600, true);
  // The release lands at the bottom of the screen, far from the button at y = 600.
  Press(input, 0, -600, false);
  plain_->interactable = false;
  Press(input, -300, 600, true);
  Press(input, -300, 600, false);
  world_->Frame(0.016f);
  // Still the one click from before: neither the drag nor the full press on the disabled button
  // added one.
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(ScreenTest, TypingGoesToTheFocusedFieldAndLeavingEndsTheEdit) {
  Object* o = world_->CreateObject("Field", world_->FindByName("Canvas"));
  o->position = {0, -600, 0};
  o->size = {600, 150};
  o->AddComponent<Image>().SetSprite("button");
  InputField& field = o->AddComponent<InputField>();
  Object* labelObject = world_->CreateObject("FieldText", o);
  labelObject->size = {560, 120};
  // The field shows its text through a Text on a child object, which has to be assigned.
  field.label = &labelObject->AddComponent<Text>();
  std::vector<std::string> changed, ended;
  field.OnValueChanged([&](const std::string& t) { changed.push_back(t); });
  field.OnEndEdit([&](const std::string& t) { ended.push_back(t); });
  world_->Frame(0.016f);
  InputMapper input(*renderer_);
  renderer_->Draw(*world_);

  Press(input, 0, -600, true);
  Press(input, 0, -600, false);
  ASSERT_EQ(input.Focused(), &field);
  for (const char* typed : {"T", "i", "x"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text event holds a fixed array; snprintf stays within it and ends the string.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    input.Handle(*world_, e);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // SDL reports a typed letter both as text and as a key press. The key press must not add a
  // second x to the field, nor reach the game.
  key.key.keysym.sym = SDLK_x;
  input.Handle(*world_, key);
  key.key.keysym.sym = SDLK_BACKSPACE;
  input.Handle(*world_, key);
  // Letters typed into a field do not reach the game as keys.
  world_->Frame(0.016f);
  EXPECT_FALSE(world_->KeyWentDown(Key::X));
  EXPECT_EQ(changed, (std::vector<std::string>{"T", "Ti", "Tix", "Ti"}));
  EXPECT_TRUE(ended.empty());
  // The label is brought up to date here, so it is read after this call and not straight after the
  // typing.
  input.BeforeDraw(*world_);
  EXPECT_EQ(field.label->GetText(), "Ti");

  // Pressing on another widget ends the edit at once, without waiting for the release, and reports
  // the final text.
  Press(input, -300, 600, true);
  EXPECT_EQ(input.Focused(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"Ti"});
}

TEST_F(ScreenTest, TextTexturesAreRebuiltOnlyWhenTextOrSizeChange) {
  Object* o = world_->CreateObject("Label", world_->FindByName("Canvas"));
  o->size = {800, 120};
  Text& t = o->AddComponent<Text>();
  t.SetText("12.5 K");
  renderer_->Draw(*world_);
  // A starting count rather than a fixed number, as the small screen's own labels may need
  // textures too.
  const int first = renderer_->Texts().Rebuilds();
  EXPECT_GE(first, 1);
  renderer_->Draw(*world_);
  // A new colour must not cost a rebuild, so it cannot be part of what identifies a texture.
  t.SetColor({1, 0, 0, 1});
  renderer_->Draw(*world_);
  EXPECT_EQ(renderer_->Texts().Rebuilds(), first);
  t.SetText("12.6 K");
  renderer_->Draw(*world_);
  // Exactly one more: the changed label alone is rebuilt.
  EXPECT_EQ(renderer_->Texts().Rebuilds(), first + 1);
  t.fontSize = 80;
  renderer_->Draw(*world_);
  EXPECT_EQ(renderer_->Texts().Rebuilds(), first + 2);
}

// Uses the plain SDL fixture without the small screen, so no other labels add to the rebuild
// count.
class TextCacheTest : public SdlTest {};

// Handles start afresh in every world, so a new world's first label has the
// old one's handle and revision, and often its address too.
TEST_F(TextCacheTest, ALabelOfANewWorldNeverShowsAnOldWorldsTexture) {
  // The world dies at the end of each call while the renderer and its cache live on. The second
  // draw should reuse the first one's texture, so a call adds one rebuild.
  auto drawLabelInANewWorld = [&](const char* text) {
    World world{Services{}};
    Object* o = world.CreateObject("Label");
    o->size = {800, 120};
    o->AddComponent<Text>().SetText(text);
    renderer_->Draw(world);
    renderer_->Draw(world);
  };
  drawLabelInANewWorld("12.5 K");
  const int first = renderer_->Texts().Rebuilds();
  drawLabelInANewWorld("99 B");
  // No rebuild would mean a stale texture, and two would mean that the new label was not cached
  // between its draws.
  EXPECT_EQ(renderer_->Texts().Rebuilds(), first + 1) << "the new world's label was drawn with the old texture";
}

}  // namespace
}  // namespace quarry::desktop
