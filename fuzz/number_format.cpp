// Fuzzes the number forms and the two notations against their exact decimal
// expansion. The input is a float: eight hexadecimal digits of its bit pattern (so that seeds are
// text), or else its first four bytes.
#include "format/number_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "format/notation.h"
#include "platform/bits.h"
#include "support/number_reference.h"

namespace {

using quarry::NumberForm;
using quarry::fuzz::Check;
namespace ref = quarry::testing_support;

// Reads exactly eight lowercase hex digits, most significant first, and ignores what follows:
// "3f800000" gives 0x3F800000, which is 1.0f. On a bad digit it returns false with bits partly
// filled, so the caller must not use them then.
bool HexBits(const uint8_t* data, size_t size, uint32_t& bits) {
  if (size < 8) return false;
  bits = 0;
  for (size_t i = 0; i < 8; ++i) {
    const char c = static_cast<char>(data[i]);
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    bits = bits << 4 | static_cast<uint32_t>(d);
  }
  return true;
}

// Compares the whole text, not a parsed value. The message prints the bit pattern in decimal, so
// it has to be turned into eight hex digits before it can serve as a text seed.
void Expect(NumberForm form, float value, const std::string& expected) {
  const quarry::NumberText got = quarry::FormatNumber(value, form);
  Check(got.View() == expected, "form " + std::to_string(static_cast<int>(form)) + " of bits " +
                                    std::to_string(quarry::FloatBits(value)) + ": got " + got.Str() + ", expected " +
                                    expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t bits = 0;
  if (!HexBits(data, size, bits)) {
    // Too short for either reading of the input, so there is nothing to test.
    if (size < 4) return 0;
    // Overwrites whatever HexBits left behind. The bytes are taken in the machine's own order: on
    // a little-endian one, 00 00 80 3f is 1.0f.
    std::memcpy(&bits, data, 4);
  }
  const float value = quarry::BitsFloat(bits);
  if (!std::isfinite(value)) {
    // NaN is asked for first because it compares false with 0 and would otherwise pass for
    // "Infinity"; its sign bit makes no difference to the expected word.
    const char* word = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    // Runs through the forms by number, so the bound has to follow the enum; the finite branch
    // names its six forms one by one.
    for (int form = 0; form < 6; ++form) Expect(static_cast<NumberForm>(form), value, word);
  } else {
    Expect(NumberForm::F0, value, ref::ReferenceFixed(value, 0));
    Expect(NumberForm::F1, value, ref::ReferenceFixed(value, 1));
    Expect(NumberForm::F2, value, ref::ReferenceFixed(value, 2));
    Expect(NumberForm::TwoDigit, value, ref::ReferenceTwoDigit(value));
    Expect(NumberForm::Whole, value, ref::ReferenceWhole(value));
    Expect(NumberForm::General, value, ref::ReferenceGeneral(value));
    // Leaves out negative zero as well, since -0.0f equals 0.0f.
    if (value != 0.0f) {
      for (const bool engineering : {false, true}) {
        const quarry::NumberText got =
            quarry::FormatNotation(value, engineering ? quarry::Notation::Engineering : quarry::Notation::Scientific);
        const std::string expected = ref::ReferenceNotation(value, engineering);
        Check(got.View() == expected, std::string(engineering ? "engineering" : "scientific") + " of bits " +
                                          std::to_string(bits) + ": got " + got.Str() + ", expected " + expected);
      }
    }
  }
  // The label styles only need to stay within their buffer and never fail,
  // in every notation, and a notation keeps the game's scaled figure.
  for (int style = 0; style < 7; ++style) {
    // Non-finite values come through here too, not just those with a finite reference above.
    const auto suffixStyle = static_cast<quarry::SuffixStyle>(style);
    const quarry::FormattedNumber game = quarry::FormatLargeNumber(value, suffixStyle, ',');
    for (int notation = 0; notation < 3; ++notation) {
      // ApplyNotation changes its argument in place, so each notation starts from a fresh copy of
      // the game's result.
      quarry::FormattedNumber f = game;
      quarry::ApplyNotation(f, value, suffixStyle, static_cast<quarry::Notation>(notation), ',');
      // The scaled figures are compared as bits because a NaN never equals itself, and because ==
      // would miss a change from 0 to -0.
      Check(!f.text.Empty() && f.text.Size() < 64 && quarry::FloatBits(f.scaled) == quarry::FloatBits(game.scaled),
            "style " + std::to_string(style) + " in notation " + std::to_string(notation) + " gave " + f.text.Str());
    }
  }
  return 0;
}
