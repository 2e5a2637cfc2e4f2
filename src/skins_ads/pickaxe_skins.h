// The pickaxe skins: one table of the 36 entries, the one class of their
// entries (which answer to the game's names Pick0 to Pick36), and PickaxeIMG
// on the pickaxe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/game_script.h"

namespace quarry {

// Skin numbers run from 0 to 36.
inline constexpr int32_t kSkinNumbers = 37;

struct SkinRow {
  std::string_view entryClass;    // "Pick17": the game's class for this entry
  int32_t number;                 // 17
  int32_t price;                  // ad points at which it unlocks
  std::string_view sprite;        // the skin's picture, "pickaxe_17"
  std::string_view pictureField;  // PickaxeIMG's field for that picture, "pic17"
};

// The 36 rows in skin-number order; there is no skin 12.
std::span<const SkinRow> SkinRows();
// The row of a skin number; nullptr for 12 and numbers outside 0 to 36.
const SkinRow* FindSkinRow(int32_t number);

// One skin's entry on the skins panel: unlocked once the ad points reach its
// price; a press on an unlocked entry selects its skin. The game has a class
// for each entry; this one class answers to their names (Pick17 for skin
// 17), which the script and the bindings address it by.
class PickEntry : public GameScript {
 public:
  // row: one of SkinRows().
  explicit PickEntry(const SkinRow& row);

  std::string_view ClassName() const override { return row_.entryClass; }
  void Tick() override;
  void Reflect(Reflector& r) override;
  void ClickTheButton();

  const SkinRow& Row() const { return row_; }

  ObjectRef selected;  // its label shows "Selected" while this skin is chosen
  ObjectRef cost;      // its label shows the price hint while the entry is locked
  // Looks, set by the scene: the skin's picture, dimmed while locked; the
  // entry's face in its three colours; the label of its press-and-hold details.
  ObjectRef picture;
  ObjectRef details;
  Color faceColor{1, 1, 1, 1};
  Color lockedFaceColor{1, 1, 1, 1};
  Color selectedFaceColor{1, 1, 1, 1};

 private:
  void ShowLooks(bool isSelected);

  const SkinRow& row_;
  std::string hint_;          // "Need 65 Points", made once
  std::string lockedText_;    // the details while locked, made once
  std::string unlockedText_;  // and once unlocked
  bool y = false;             // unlocked; false until the entry's first frame
};

// Shows the selected skin on the pickaxe picture.
class PickaxeIMG : public GameScript {
  QUARRY_COMPONENT(PickaxeIMG)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  // The sprite of a skin number: its own field for 1 to 11 and 13 to 36,
  // pic0 for 0, 12 and anything outside 0 to 36.
  const std::string& SpriteFor(int32_t number) const;

  Ref<Image> myImageComponent;  // the image on this object, taken at OnBegin

  // The game's fields pic0 to pic36 by skin number (the script names them
  // so); pic[12] stands for no field, as there is no skin 12.
  std::string pic[kSkinNumbers];
};

}  // namespace quarry
