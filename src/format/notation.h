// The notations a player can pick for large numbers: the game's own forms,
// scientific (1.23e45) and engineering (12.3e42). Only the text changes: a
// label keeps the game's own figures (its scaled value, its rules) and shows
// the notation in place of the game's text once the value reaches a thousand.
#pragma once

#include <cstdint>

#include "format/number_format.h"

namespace quarry {

enum class Notation : int32_t { Game = 0, Scientific = 1, Engineering = 2 };

// Whether a value reads in a notation other than the game's: finite and at
// least 1000 once rounded to seven significant digits, as the game's fixed
// forms round it first. Smaller values keep the game's own text.
bool InNotationRange(float value);

// Three significant digits (halves away from zero, from the value's seven
// digits) and a decimal exponent: "1.23e45" for Scientific, the exponent a
// multiple of three ("12.3e42", "123e42", "1.23e45") for Engineering; the
// game's own form, the value in "F2", for Game. Non-finite values read
// "Infinity", "-Infinity" or "NaN".
NumberText FormatNotation(float value, Notation notation, char decimalSeparator = '.');

// Rewrites a label that FormatLargeNumber made for `value` in the notation,
// when the value is in its range: the number in the notation, with the
// style's words around it ("Power: 1.23e6", "1.23e6 /s"), and Counter's unit
// text empty. `scaled` stays the game's. Nothing changes for Game.
void ApplyOtherNotation(FormattedNumber& shown, float value, SuffixStyle style, Notation notation,
                        char decimalSeparator);
inline void ApplyNotation(FormattedNumber& shown, float value, SuffixStyle style, Notation notation,
                          char decimalSeparator = '.') {
  if (notation != Notation::Game) ApplyOtherNotation(shown, value, style, notation, decimalSeparator);
}
// The same for a label kept by a LargeNumberMemo: in the game's notation the
// kept one itself, else a copy of it in scratch, rewritten.
inline const FormattedNumber& InNotation(const FormattedNumber& made, FormattedNumber& scratch, float value,
                                         SuffixStyle style, Notation notation, char decimalSeparator = '.') {
  if (notation == Notation::Game) return made;
  scratch = made;
  ApplyOtherNotation(scratch, value, style, notation, decimalSeparator);
  return scratch;
}

}  // namespace quarry
