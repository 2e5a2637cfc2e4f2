// Locked entries, disabled rows and prices that cannot be paid keep their
// text readable: measured from the pixels the software renderer draws, each
// such label's text has a contrast ratio of at least 4.5:1 (WCAG AA) against
// the face behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "desktop/text_cache.h"
#include "scenes/game.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

struct Rgb {
  int r, g, b;
};

// WCAG's relative luminance of an sRGB colour.
double Luminance(Rgb c) {
  const auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Ratio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ContrastTest : public GameDrawTest {
 protected:
  World& W() { return game_->GetWorld(); }
  void Show(const char* name, bool on = true) { W().FindByName(name)->SetActive(on); }

  // Draws the screen and measures the named labels: the face behind the text
  // is the commonest colour in the text's box, the text the pixel furthest
  // from it on the text's side.
  void ExpectReadable(const std::vector<std::string>& names) {
    renderer_->Draw(W());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    ASSERT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4), 0);
    const auto at = [&](int x, int y) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      return Rgb{p[0], p[1], p[2]};
    };
    picture_.Build(W(), w, h, nullptr);
    ++frame_;
    size_t measured = 0;
    for (const view::Item& item : picture_.Items()) {
      if (item.kind != view::ItemKind::Label) continue;
      const std::string& name = item.text->GetObject().Name();
      if (std::find(names.begin(), names.end(), name) == names.end()) continue;
      SCOPED_TRACE(name + " \"" + item.text->GetText() + "\"");
      const TextCache::Entry* e = cache_->Get(sdl_, item, frame_);
      ASSERT_NE(e, nullptr);
      const view::Rect r =
          view::PlaceLabel(item, static_cast<float>(e->width), static_cast<float>(e->height), true).text;
      std::map<uint32_t, int> counts;
      std::vector<Rgb> box;
      for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.w)); ++x) {
          const Rgb c = at(x, y);
          box.push_back(c);
          ++counts[static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b)];
        }
      ASSERT_FALSE(box.empty());
      uint32_t common = 0;
      int most = 0;
      for (const auto& [colour, n] : counts)
        if (n > most) {
          most = n;
          common = colour;
        }
      const Rgb face{static_cast<int>(common >> 16), static_cast<int>(common >> 8 & 0xFF),
                     static_cast<int>(common & 0xFF)};
      const bool lighter = Luminance({item.color.r, item.color.g, item.color.b}) > Luminance(face);
      Rgb ink = face;
      for (const Rgb& c : box)
        if ((Luminance(c) > Luminance(ink)) == lighter && Luminance(c) != Luminance(ink)) ink = c;
      const double ratio = Ratio(ink, face);
      EXPECT_GE(ratio, 4.5) << "text " << ink.r << "," << ink.g << "," << ink.b << " on " << face.r << "," << face.g
                            << "," << face.b;
      ++measured;
    }
    EXPECT_EQ(measured, names.size()) << "labels not drawn";
  }

  view::Picture picture_;
  uint64_t frame_ = 0;
};

TEST_F(ContrastTest, LockedSkinsKeepTheirPriceReadable) {
  Show("SkinsPage1");
  Frames(1);
  ExpectReadable({"SkinCost1", "SkinCost5", "SkinCost17"});
  Show("SkinsPage1", false);
  Show("SkinsPage2");
  Frames(1);
  ExpectReadable({"SkinCost19", "SkinCost36"});
}

TEST_F(ContrastTest, AchievementsNotReachedKeepTheirTextReadable) {
  Show("AchievementsPanel");
  Frames(1);
  ExpectReadable({"Trees10BText", "Trees10BProgress", "Steels1000BText", "TimeSpend50BText", "TimeSpend50BProgress"});
}

TEST_F(ContrastTest, PricesThatCannotBePaidStayReadable) {
  GameState& s = game_->State();
  s.MoneyScript.MoneyCount = 0;
  s.RebuildNew.Ready = 1;
  Show("ShopPanel");
  Frames(2);
  ExpectReadable({"PickaxeBuyText", "AutoClickerBuyText", "MoneyPercentBuyText", "ResourcesPercentBuyText"});
  Show("ShopPanel", false);
  Show("RebuildPanel");
  Frames(2);
  ExpectReadable({"PickaxeDMG3OfferPrice", "BossHP4OfferPrice", "RebuildNeeds"});
}

TEST_F(ContrastTest, ADisabledButtonKeepsItsCaptionReadableOverTheGround) {
  // No video is ready without an ad service: the button is disabled.
  ASSERT_FALSE(W().FindByName("VideoButton")->GetComponent<Button>()->interactable);
  ExpectReadable({"VideoButtonText"});
}

}  // namespace
}  // namespace quarry::desktop
