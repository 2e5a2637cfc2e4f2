// The report on return, over the mining screen: a card with the report's
// lines and an OK button; the whole screen behind it takes a press too.
#include "away/away_dialog.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void BuildAwayDialog(GameLayout& layout) {
  World& w = *layout.world;
  Object* root = ui::Node(w, layout.overlay, away::AwayDialog::kObjectName, {0, 0}, kCanvasSize);
  Image& backdrop = root->AddComponent<Image>();
  backdrop.color = Color{0, 0, 0, 0};
  backdrop.modal = true;
  backdrop.blocksPointer = true;
  Button& anywhere = root->AddComponent<Button>();
  away::AwayDialog& dialog = root->AddComponent<away::AwayDialog>();
  anywhere.Bind(dialog, "Close", &away::AwayDialog::Close);

  Object* card = ui::Node(w, root, "AwayCard", {0, 100}, {1200, 1160});
  // A dialog: it grows by half of what a taller screen adds.
  root->anchor = Anchor::Stretch;
  card->anchor = Anchor::Grow;
  Image& face = card->AddComponent<Image>();
  face.SetSprite("panel");
  face.color = ui::kPanel;
  ui::Label(w, card, "AwayTitle", {0, 470}, {1100, 130}, "Welcome back", ui::kHeading, ui::kGold);
  static constexpr const char* kNames[away::AwayDialog::kLines] = {"AwayLine1", "AwayLine2", "AwayLine3", "AwayLine4",
                                                                   "AwayLine5"};
  for (size_t i = 0; i < away::AwayDialog::kLines; ++i) {
    const float y = 310.0f - 150.0f * static_cast<float>(i);
    Text& line = ui::Label(w, card, kNames[i], {0, y}, {1100, 140}, "", i == 0 ? ui::kBody : ui::kSmall,
                           i == 0 ? ui::kGold : ui::kPaper);
    line.paragraph = true;
    dialog.Lines[i].Reset(&line.GetObject());
  }
  ui::MakeButton(w, card, "AwayOk", {0, -470}, {420, 160}, "OK", "button", ui::kGood)
      .Bind(dialog, "Close", &away::AwayDialog::Close);
  root->SetActive(false);
}

}  // namespace quarry
