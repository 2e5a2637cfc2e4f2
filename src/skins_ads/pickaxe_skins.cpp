// The skins table, the entries' lock test and selection, and the pickaxe's
// picture.
#include "skins_ads/pickaxe_skins.h"

#include <array>

namespace quarry {
namespace {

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

#define QUARRY_SKIN_ROW(number, price) SkinRow{"Pick" #number, number, price, "pickaxe_" #number, "pic" #number},
constexpr SkinRow kRows[] = {QUARRY_PICKAXE_SKINS(QUARRY_SKIN_ROW)};
#undef QUARRY_SKIN_ROW

// Which skin numbers have a row (all but 12).
constexpr auto kHasRow = [] {
  std::array<bool, kSkinNumbers> has{};
  for (const SkinRow& row : kRows) has[static_cast<size_t>(row.number)] = true;
  return has;
}();

// A locked skin's picture shows as a dark outline of itself.
constexpr Color kLockedPicture{0.16f, 0.14f, 0.14f, 0.75f};
constexpr Color kUnlockedPicture{1, 1, 1, 1};

void SetImageColor(const ObjectRef& object, Color color) {
  if (Object* o = object.Get())
    if (Image* image = o->GetComponent<Image>()) image->color = color;
}

}  // namespace

std::span<const SkinRow> SkinRows() { return kRows; }

const SkinRow* FindSkinRow(int32_t number) {
  for (const SkinRow& row : kRows)
    if (row.number == number) return &row;
  return nullptr;
}

PickEntry::PickEntry(const SkinRow& row) : row_(row) {
  const std::string price = std::to_string(row_.price);
  hint_ = "Need " + price + " Points";
  const std::string head = "Pickaxe " + std::to_string(row_.number) + "\nPrice: " + price + " ad points\n";
  lockedText_ = head + "Locked: watch bonus videos and beat bosses";
  unlockedText_ = head + "Unlocked: tap to use it";
}

void PickEntry::Reflect(Reflector& r) {
  r.Field("selected", selected);
  r.Field("cost", cost);
  r.Field("y", y);
  r.Field("picture", picture);
  r.Field("details", details);
}

void PickEntry::Tick() {
  const GameState& s = S();
  if (s.PickaxeIMG.AdPoints < row_.price) {
    SetLabel(cost, hint_);
    y = false;
  } else {
    SetLabel(cost, "");
    y = true;
  }
  const bool isSelected = s.PickaxeIMG.Sellected == row_.number;
  SetLabel(selected, isSelected ? "Selected" : "");
  ShowLooks(isSelected);
}

void PickEntry::ShowLooks(bool isSelected) {
  SetImageColor(picture, y ? kUnlockedPicture : kLockedPicture);
  if (Image* own = GetObject().GetComponent<Image>())
    own->color = isSelected ? selectedFaceColor : y ? faceColor : lockedFaceColor;
  SetLabel(details, y ? unlockedText_ : lockedText_);
}

void PickEntry::ClickTheButton() {
  if (y) S().PickaxeIMG.Sellected = row_.number;
}

void PickaxeIMG::Reflect(Reflector& r) {
  for (const SkinRow& row : kRows) r.Sprite(row.pictureField, pic[row.number]);
}

const std::string& PickaxeIMG::SpriteFor(int32_t number) const {
  if (number >= 0 && number < kSkinNumbers && kHasRow[static_cast<size_t>(number)]) return pic[number];
  return pic[0];
}

void PickaxeIMG::OnBegin() {
  myImageComponent.Reset(GetObject().GetComponent<Image>());
  if (Image* image = myImageComponent.Get()) image->SetSprite(pic[0]);
}

void PickaxeIMG::Tick() {
  if (Image* image = myImageComponent.Get()) image->SetSprite(SpriteFor(S().PickaxeIMG.Sellected));
}

}  // namespace quarry
