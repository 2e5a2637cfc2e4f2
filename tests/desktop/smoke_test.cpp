// The game itself, run offscreen: its screenshots are portrait pictures, not
// flat fills, and opening the shop visibly changes the picture.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "desktop/input.h"
#include "scenes/game.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // RGBA
};

Picture Load(const std::string& path) {
  Picture p;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      p.pixels.push_back(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4));
  SDL_FreeSurface(s);
  return p;
}

Picture Grab(SDL_Renderer* r) {
  Picture p;
  SDL_GetRendererOutputSize(r, &p.width, &p.height);
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, p.pixels.data(), p.width * 4);
  return p;
}

// Share of the picture not in its most common colour, and how many colours
// it has. A flat fill scores 0 and 1; a screen of a few labels and buttons
// on a plain ground already scores a few percent and hundreds of colours.
struct Variety {
  double share = 0;
  size_t colours = 0;
};
Variety Measure(const Picture& p) {
  std::map<uint32_t, size_t> counts;
  size_t most = 0;
  for (uint32_t px : p.pixels) most = std::max(most, ++counts[px]);
  if (p.pixels.empty()) return {};
  return {1.0 - static_cast<double>(most) / static_cast<double>(p.pixels.size()), counts.size()};
}
void ExpectFarFromFlat(const Picture& p) {
  Variety v = Measure(p);
  EXPECT_GT(v.share, 0.015);
  EXPECT_GT(v.colours, 100u);
}

// Share of pixels that differ clearly between two pictures of one size.
double Changed(const Picture& a, const Picture& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    int d = 0;
    for (int k = 0; k < 24; k += 8)
      d += std::abs(static_cast<int>((a.pixels[i] >> k) & 0xFF) - static_cast<int>((b.pixels[i] >> k) & 0xFF));
    if (d > 48) ++n;
  }
  return a.pixels.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quarry_smoke_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int RunGame(const std::string& args, const std::string& env =
                                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                                           "SDL_FRAMEBUFFER_ACCELERATION=0") {
    const std::string cmd = env + " '" + std::string(QUARRY_DESKTOP_EXE) + "' " + args + " > '" +
                            (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const char* name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string StdOut() { return Read("out.txt"); }
  std::string Output() { return Read("out.txt") + Read("err.txt"); }
  fs::path dir_;
};

TEST_F(SmokeTest, MenuAndGameScreenshotsArePortraitPictures) {
  const fs::path script = dir_ / "shots.txt";
  std::ofstream(script) << "screenshot " << (dir_ / "menu.png").string() << "\nload Game\nframes 30\nscene\nscreenshot "
                        << (dir_ / "game.png").string() << "\npress Open.OpenShop\nframes 2\nscreenshot "
                        << (dir_ / "shop.png").string() << "\n";
  ASSERT_EQ(RunGame("--script '" + script.string() + "'"), 0) << Output();
  EXPECT_EQ(StdOut(), "Game\n");
  for (const char* name : {"menu.png", "game.png", "shop.png"}) {
    SCOPED_TRACE(name);
    Picture p = Load((dir_ / name).string());
    ASSERT_GT(p.width, 0) << "no picture written";
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    ExpectFarFromFlat(p);
  }
  EXPECT_GT(Changed(Load((dir_ / "game.png").string()), Load((dir_ / "shop.png").string())), 0.3);
}

// A window of another shape than 9:16 shows the game to its edges: the band
// along each edge (its outer 3 %) holds several colours, and no line of it
// is the colour the bars around a 9:16 picture had.
TEST_F(SmokeTest, TallAndWideWindowsAreFilledToTheirEdges) {
  for (const char* size : {"540x1170", "1280x720", "300x1200"}) {
    SCOPED_TRACE(size);
    const fs::path shot = dir_ / (std::string(size) + ".png");
    const fs::path script = dir_ / "shape.txt";
    std::ofstream(script) << "load Game\nframes 30\nscreenshot " << shot.string() << "\n";
    ASSERT_EQ(RunGame("--size " + std::string(size) + " --script '" + script.string() + "'"), 0) << Output();
    const Picture p = Load(shot.string());
    ASSERT_GT(p.width, 0) << "no picture written";
    const uint32_t bars = 34u | 27u << 8 | 23u << 16 | 255u << 24;  // RGBA32 as read
    for (int edge = 0; edge < 4; ++edge) {
      SCOPED_TRACE(edge);
      const bool across = edge < 2;  // the top and bottom edges run across
      const int length = across ? p.width : p.height, depth = std::max(4, (across ? p.height : p.width) * 3 / 100);
      std::map<uint32_t, int> colours;
      for (int d = 0; d < depth; ++d) {
        int inBars = 0;
        for (int i = 0; i < length; ++i) {
          const int x = across      ? i
                        : edge == 2 ? d
                                    : p.width - 1 - d,
                    y = !across     ? i
                        : edge == 0 ? d
                                    : p.height - 1 - d;
          const uint32_t px = p.pixels[static_cast<size_t>(y) * p.width + x];
          ++colours[px];
          inBars += px == bars;
        }
        EXPECT_LT(inBars, length) << "line " << d << " is a bar";
      }
      EXPECT_GT(colours.size(), 2u);
    }
  }
}

TEST_F(SmokeTest, ScreenshotAfterFramesAndBadOptions) {
  const fs::path shot = dir_ / "shot.png";
  ASSERT_EQ(RunGame("--size 360x640 --screenshot '" + shot.string() + "' --frames 3"), 0) << Output();
  Picture p = Load(shot.string());
  EXPECT_EQ(p.width, 360);
  EXPECT_EQ(p.height, 640);
  EXPECT_EQ(RunGame("--size big"), 2);
  EXPECT_NE(Output().find("--size wants WIDTHxHEIGHT"), std::string::npos) << Output();
  const fs::path bad = dir_ / "bad.txt";
  std::ofstream(bad) << "frames 2\nnonsense here\n";
  EXPECT_EQ(RunGame("--script '" + bad.string() + "'"), 1);
  EXPECT_NE(Output().find("error: line 2:"), std::string::npos) << Output();
}

// An endless turn from a scripted draw, and a tap of NaN damage (its number
// coloured from NaN): the software renderer draws on.
TEST_F(SmokeTest, HostileTurnsAndColoursReachNoFurtherThanTheRenderer) {
  const fs::path script = dir_ / "hostile.txt";
  std::ofstream(script) << "load 1\ndraws 0 0 0 inf\nframes 15\nset PickaxeLvL.LvL nan\nset HPBarShow.HP 100\n"
                           "press DMG.ClickTheButton\nframes 5\nscreenshot "
                        << (dir_ / "hostile.png").string() << "\n";
  ASSERT_EQ(RunGame("--script '" + script.string() + "'"), 0) << Output();
  ExpectFarFromFlat(Load((dir_ / "hostile.png").string()));
}

// Options that name something unusable exit 2 before anything is written; a
// picture that cannot be written is a failure (1), not a success.
TEST_F(SmokeTest, UnusableOptionsExitTwoAndAFailedScreenshotOne) {
  const std::pair<std::string, const char*> unusable[] = {
      {"--font /nonexistent/font.ttf --screenshot x.png", "cannot open font"},
      {"--store /dev/null --screenshot x.png", "/dev/null is a character device"},
      {"--store '" + dir_.string() + "' --screenshot x.png", "is a folder, not a regular file"},
      {"--script '" + dir_.string() + "'", "is a folder"},
      {"--script s.txt --screenshot x.png", "--screenshot does not go with --script"},
  };
  for (const auto& [args, message] : unusable) {
    EXPECT_EQ(RunGame(args), 2) << args << "\n" << Output();
    EXPECT_NE(Output().find(message), std::string::npos) << Output();
  }
  EXPECT_FALSE(fs::exists("x.png"));
  EXPECT_EQ(RunGame("--screenshot /dev/full"), 1);
  EXPECT_NE(Output().find("cannot write screenshot '/dev/full': No space left on device"), std::string::npos)
      << Output();
}

TEST_F(SmokeTest, AWindowLargerThanCanBeShownIsShrunk) {
  const fs::path shot = dir_ / "big.png";
  ASSERT_EQ(RunGame("--size 16384x8192 --screenshot '" + shot.string() + "'"), 0) << Output();
  const Picture p = Load(shot.string());
  EXPECT_EQ(p.width, 1440);
  EXPECT_EQ(p.height, 720);
  EXPECT_NE(Output().find("a 16384x8192 window is more than can be shown here; using 1440x720"), std::string::npos)
      << Output();
}

// The offscreen command of the README, with nothing else set: in the
// sanitizer build too, where SDL's GL driver would otherwise leak at exit.
TEST_F(SmokeTest, TheReadmeScreenshotCommandRunsClean) {
  const fs::path shot = dir_ / "x.png";
  ASSERT_EQ(RunGame("--size 720x1280 --screenshot '" + shot.string() + "' --frames 1", "SDL_VIDEODRIVER=offscreen"), 0)
      << Output();
  const Picture p = Load(shot.string());
  EXPECT_EQ(p.width, 720);
  EXPECT_EQ(p.height, 1280);
}

class ShopSmokeTest : public SdlTest {};

// Pressed with the mouse, through the same path a player's click takes.
TEST_F(ShopSmokeTest, ClickingShopOpensAPanelThatVisiblyChangesThePicture) {
  Game game{Services{}};
  World& w = game.GetWorld();
  w.LoadScene(kGameScene);
  for (int i = 0; i < 10; ++i) game.Frame(1.0f / 60.0f);
  InputMapper input(*renderer_);
  renderer_->Draw(w);
  Picture before = Grab(sdl_);
  Object* shopButton = nullptr;
  for (Object* o : w.Objects())
    if (Button* b = o->GetComponent<Button>(); b && o->ActiveInHierarchy())
      for (const ClickBinding& c : b->Bindings())
        if (c.targetClass == "Open" && c.handler == "OpenShop") shopButton = o;
  ASSERT_NE(shopButton, nullptr) << "no Shop button on the mining screen";
  const Vec3 at = shopButton->WorldPosition();
  const SDL_FPoint p = Screen(at.x, at.y);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    input.Handle(w, e);
  }
  game.Frame(1.0f / 60.0f);
  Object* shop = nullptr;
  for (Object* o : w.Objects())
    if (o->Tag() == "ShopMenuUI") shop = o;
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->ActiveInHierarchy());
  renderer_->Draw(w);
  Picture after = Grab(sdl_);
  ExpectFarFromFlat(after);
  EXPECT_GT(Changed(before, after), 0.3);
}

}  // namespace
}  // namespace quarry::desktop
