// The label caches' rule: a picture is made again only for a new text or
// look, and an entry outlives one frame undrawn but not two.
#include "view/label_cache.h"

#include <gtest/gtest.h>

#include <map>

namespace quarry::view {
namespace {

TEST(LabelEntryTest, OnlyANewTextOrLookNeedsANewPicture) {
  World world{Services{}};
  Object* o = world.CreateObject("Label");
  o->size = {800, 120};
  Text& t = o->AddComponent<Text>();
  t.SetText("12.5 K");
  Picture picture;
  LabelEntry e;
  uint64_t frame = 0;
  auto needs = [&] {
    picture.Build(world, 540, 960, nullptr);
    for (const Item& item : picture.Items())
      if (item.kind == ItemKind::Label) return e.NeedsPicture(item, ++frame);
    ADD_FAILURE() << "no label drawn";
    return false;
  };
  EXPECT_TRUE(needs()) << "the first frame";
  EXPECT_FALSE(needs()) << "the same label again";
  t.SetColor({1, 0, 0, 1});
  EXPECT_FALSE(needs()) << "a new colour only";
  t.SetText("12.6 K");
  EXPECT_TRUE(needs()) << "a new text";
  EXPECT_EQ(e.text, "12.6 K");
  t.fontSize = 80;
  EXPECT_TRUE(needs()) << "a new size";
  EXPECT_EQ(e.usedFrame, frame);
}

TEST(LabelEntryTest, TheSweepKeepsEntriesDrawnInThisFrameOrTheLast) {
  std::map<int, LabelEntry> entries;
  for (int used = 1; used <= 3; ++used) entries[used].usedFrame = static_cast<uint64_t>(used);
  int released = 0;
  SweepLabels(entries, 3, [&](LabelEntry&) { ++released; });
  EXPECT_EQ(released, 1);
  EXPECT_EQ(entries.count(1), 0u);
  EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
}  // namespace quarry::view
