// The skins table, the entries' lock test and selection, and the pickaxe's
// picture.
#include "skins_ads/pickaxe_skins.h"

namespace quarry {
namespace {

template <class T>
PickEntry& AddEntry(Object& o) {
  return o.AddComponent<T>();
}

#define QUARRY_SKIN_ROW(number, price) \
  SkinRow{"Pick" #number, number, price, "pickaxe_" #number, &AddEntry<Pick##number>},
constexpr SkinRow kRows[] = {QUARRY_PICKAXE_SKINS(QUARRY_SKIN_ROW)};
#undef QUARRY_SKIN_ROW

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

PickEntry::PickEntry(int32_t number) : row_(*FindSkinRow(number)) {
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
#define QUARRY_REFLECT_PIC(number, price) r.Field("pic" #number, pic##number);
  QUARRY_PICKAXE_SKINS(QUARRY_REFLECT_PIC)
#undef QUARRY_REFLECT_PIC
}

const std::string& PickaxeIMG::SpriteFor(int32_t number) const {
  switch (number) {
#define QUARRY_PIC_CASE(n, price) \
  case n:                         \
    return pic##n;
    QUARRY_PICKAXE_SKINS(QUARRY_PIC_CASE)
#undef QUARRY_PIC_CASE
    default:
      return pic0;
  }
}

void PickaxeIMG::OnBegin() {
  myImageComponent.Reset(GetObject().GetComponent<Image>());
  if (Image* image = myImageComponent.Get()) image->SetSprite(pic0);
}

void PickaxeIMG::Tick() {
  if (Image* image = myImageComponent.Get()) image->SetSprite(SpriteFor(S().PickaxeIMG.Sellected));
}

}  // namespace quarry
