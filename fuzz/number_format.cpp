// Fuzzes the number forms against their exact decimal expansion. The input
// is a float: eight hexadecimal digits of its bit pattern (so that seeds are
// text), or else its first four bytes.
#include "format/number_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "platform/bits.h"
#include "support/number_reference.h"

namespace {

using quarry::NumberForm;
using quarry::fuzz::Check;
namespace ref = quarry::testing_support;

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
    if (size < 4) return 0;
    std::memcpy(&bits, data, 4);
  }
  const float value = quarry::BitsFloat(bits);
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    for (int form = 0; form < 6; ++form) Expect(static_cast<NumberForm>(form), value, word);
  } else {
    Expect(NumberForm::F0, value, ref::ReferenceFixed(value, 0));
    Expect(NumberForm::F1, value, ref::ReferenceFixed(value, 1));
    Expect(NumberForm::F2, value, ref::ReferenceFixed(value, 2));
    Expect(NumberForm::TwoDigit, value, ref::ReferenceTwoDigit(value));
    Expect(NumberForm::Whole, value, ref::ReferenceWhole(value));
    Expect(NumberForm::General, value, ref::ReferenceGeneral(value));
  }
  // The label styles only need to stay within their buffer and never fail.
  for (int style = 0; style < 7; ++style) {
    const quarry::FormattedNumber f = quarry::FormatLargeNumber(value, static_cast<quarry::SuffixStyle>(style), ',');
    Check(!f.text.Empty() && f.text.Size() < 64, "style " + std::to_string(style) + " gave " + f.text.Str());
  }
  return 0;
}
