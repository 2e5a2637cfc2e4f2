// The sprites the scenes ask for by name are ones the art catalogue paints:
// every scene, every template and the bonus video's clip, built and looked
// through, their images and the fields that name sprites.
#include "media/art/sprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/video_clip.h"
#include "platform/reflect.h"
#include "platform/widgets.h"
#include "scenes/game.h"

namespace quarry {
namespace {

// The sprite fields of a component; every other field is passed over.
class SpriteFields : public Reflector {
 public:
  explicit SpriteFields(std::set<std::string>& names) : names_(names) {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, int32_t&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, ObjectRef&) override {}
  void Sprite(std::string_view, std::string& value) override { names_.insert(value); }

 private:
  std::set<std::string>& names_;
};

void CollectSprites(const World& world, std::set<std::string>& names) {
  SpriteFields fields(names);
  for (const Object* o : world.Objects())
    for (const auto& c : o->Components()) {
      if (c->ClassName() == Image::kClassName) names.insert(static_cast<const Image&>(*c).Sprite());
      c->Reflect(fields);
    }
}

TEST(SceneSprites, EverySceneTemplateAndTheVideoClipNameOnlyPaintedSprites) {
  std::set<std::string> names;
  Game game{Services{}};
  World& world = game.GetWorld();
  for (int scene = 0; scene < world.SceneCount(); ++scene) {
    ASSERT_TRUE(world.LoadScene(scene));
    world.ApplyPendingScene();
    CollectSprites(world, names);
  }
  ASSERT_NE(world.Templates(), nullptr);
  for (const Template& recipe : world.Templates()->All()) {
    SCOPED_TRACE(recipe.name);
    Object* copy = world.Instantiate(&recipe, {}, 0, nullptr);
    ASSERT_NE(copy, nullptr);
    CollectSprites(world, names);
    world.Destroy(copy);
  }

  // The clip changes its pictures as it plays: looked through from start to end.
  double now = 0;
  BonusVideoService video({}, [&now] { return now; });
  video.Initialize("1234567", true);
  now = 10;
  ASSERT_TRUE(video.Show(BonusVideoService::kPlacement, [](AdResult) {}));
  std::unique_ptr<World> clip = OpenVideoClip(world, video);
  for (; now <= 10 + video.Length(); now += 0.5) {
    clip->Frame(0.5f);
    CollectSprites(*clip, names);
  }

  names.erase("");  // an image without a picture draws none
  for (const std::string& name : names) EXPECT_NE(art::FindSprite(name), nullptr) << "no sprite named " << name;
  // What only a field names, only a template or only the clip while it
  // plays: the look reaches each of them.
  for (const char* reached : {"bg_night", "switch_off", "code_skin", "pickaxe_36", "block_brick", "block_steel"})
    EXPECT_EQ(names.count(reached), 1u) << reached;
}

}  // namespace
}  // namespace quarry
