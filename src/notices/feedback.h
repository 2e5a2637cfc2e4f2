// What a press on a price says back: a purchase makes its row pulse, shows
// the effect before and after with enough digits to see the change, and plays
// a short chime; a press that cannot be paid shakes its button and plays a
// short "no". Reduce motion leaves the pulses and shakes out. It listens to
// the buttons before and after the game's own handlers, so that a press says
// what it changed, and costs nothing in a frame with nothing moving. It
// writes nothing the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "economy/upgrades.h"
#include "format/notation.h"
#include "format/number_format.h"
#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"

namespace quarry {

// "1.00 → 1.25", "1 → 2 /s", "12 → 13 %": before and after in their units
// (K, M, B, T, Qa with two decimals), whole numbers where those tell them
// apart and two decimals where they do not; unit is the effect's own ending.
// In the player's notation other than the game's, a value of a thousand or
// more reads as the labels read it ("1.24e3").
NumberText ChangeText(float before, float after, std::string_view unit, Notation notation, char sep);

class PurchaseFeedback : public GameScript {
  QUARRY_COMPONENT(PurchaseFeedback)
 public:
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeWidth = 16;  // logical pixels each way
  static constexpr float kFigureSeconds = 4;
  static constexpr std::string_view kPurchaseClip = "purchase";
  static constexpr std::string_view kRefuseClip = "refuse";

  // A shop row: the upgrade, what pulses and shakes, and our figure.
  struct ShopRow {
    Ref<PricedUpgrade> upgrade;
    ObjectRef row;     // pulses once bought
    ObjectRef button;  // the buy button: shakes when a press cannot pay
    ObjectRef figure;  // label: the effect before and after the last purchase
    std::string_view unit;
    // The price base and the effect as a press found them.
    uint32_t costBits = 0, levelBits = 0;
    float level = 0;
    float figureLeft = 0;
  };
  // A one-step dialog that pays with rebuild points or the level: a perk's
  // (offer set) or the rebuild's (rebuild set).
  struct DialogRow {
    Ref<PerkOffer> offer;
    Ref<RebuildNew> rebuild;
    ObjectRef dialog;     // the dialog, which stays open when its confirm is refused
    ObjectRef ok;         // its confirm button: shakes when refused
    ObjectRef pulse;      // what pulses once bought (the offer's button in the panel)
    bool bought = false;  // as the press found it
  };

  void OnBegin() override;
  void Tick() override;

  // The listeners: before the game's handlers of a press, and after them.
  void ShopPressing(size_t row);
  void ShopPressed(size_t row);
  void DialogPressing(size_t row);
  void DialogPressed(size_t row);

  std::vector<ShopRow> shop;
  std::vector<DialogRow> dialogs;
  ObjectRef glow;  // a soft gold face laid over what was bought while it pulses
  Ref<AudioSource> source;

 private:
  void Pulse(Object* target);
  void Shake(Object* target);
  void Play(std::string_view clip);
  void StopShake();

  struct Shaking {
    ObjectRef target;
    float baseX = 0;
    float left = 0;
  } shake_;
  float pulseLeft_ = 0;
  int figures_ = 0;  // figures showing
};

}  // namespace quarry
