// The pickaxe skins: one table of the 36 entries, the entry class they share,
// their thin named classes Pick0 to Pick36, and PickaxeIMG on the pickaxe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/game_script.h"

namespace quarry {

// X(number, price): every skin that has an entry, in skin-number order. There
// is no skin 12. The price is a threshold on the ad points, never paid; it
// rises with the number except at 22, which costs less than 21.
#define QUARRY_PICKAXE_SKINS(X) \
  X(0, 0)                       \
  X(1, 3)                       \
  X(2, 6)                       \
  X(3, 10)                      \
  X(4, 13)                      \
  X(5, 15)                      \
  X(6, 18)                      \
  X(7, 21)                      \
  X(8, 24)                      \
  X(9, 28)                      \
  X(10, 34)                     \
  X(11, 40)                     \
  X(13, 51)                     \
  X(14, 53)                     \
  X(15, 55)                     \
  X(16, 60)                     \
  X(17, 65)                     \
  X(18, 122)                    \
  X(19, 150)                    \
  X(20, 232)                    \
  X(21, 320)                    \
  X(22, 280)                    \
  X(23, 340)                    \
  X(24, 666)                    \
  X(25, 845)                    \
  X(26, 1001)                   \
  X(27, 1225)                   \
  X(28, 1499)                   \
  X(29, 1689)                   \
  X(30, 1999)                   \
  X(31, 2222)                   \
  X(32, 2541)                   \
  X(33, 2859)                   \
  X(34, 2999)                   \
  X(35, 3123)                   \
  X(36, 6666)

class PickEntry;

struct SkinRow {
  std::string_view entryClass;  // "Pick17"
  int32_t number;               // 17
  int32_t price;                // ad points at which it unlocks
  std::string_view sprite;      // the skin's picture, "pickaxe_17"
  PickEntry& (*AddTo)(Object&);
};

// The 36 rows in skin-number order.
std::span<const SkinRow> SkinRows();
// The row of a skin number; nullptr for 12 and numbers outside 0 to 36.
const SkinRow* FindSkinRow(int32_t number);

// One skin's entry on the skins panel: unlocked once the ad points reach its
// price; a press on an unlocked entry selects its skin.
class PickEntry : public GameScript {
 public:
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

 protected:
  explicit PickEntry(int32_t number);

 private:
  void ShowLooks(bool isSelected);

  const SkinRow& row_;
  std::string hint_;          // "Need 65 Points", made once
  std::string lockedText_;    // the details while locked, made once
  std::string unlockedText_;  // and once unlocked
  bool y = false;             // unlocked; false until the entry's first frame
};

#define QUARRY_PICK_ENTRY_CLASS(number, price)  \
  class Pick##number final : public PickEntry { \
    QUARRY_COMPONENT(Pick##number)              \
   public:                                      \
    Pick##number() : PickEntry(number) {}       \
  };
QUARRY_PICKAXE_SKINS(QUARRY_PICK_ENTRY_CLASS)
#undef QUARRY_PICK_ENTRY_CLASS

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

#define QUARRY_PIC_FIELD(number, price) std::string pic##number;
  QUARRY_PICKAXE_SKINS(QUARRY_PIC_FIELD)
#undef QUARRY_PIC_FIELD
};

}  // namespace quarry
