// The save's text form, the same in the desktop's file and the browser's
// local storage, so a save moves between them by copy and paste. One entry a
// line, keys sorted, closed by an end line that carries the CRC-32 of every
// byte before it:
//   quarry-save 2
//   float MoneyFile 0x41d00000
//   int Trees 12
//   end 5d2f3e1a
// A float is written as its 32-bit pattern in hexadecimal so that it reads back
// bit for bit. Key bytes outside '!'..'~', and '%' itself, are written as %XX.
// Version 1 texts are the same without the checksum ("quarry-save 1" ...
// "end"); they are still read, and are written back as version 2. Lines may
// end in CRLF (a save carried through an editor or a paste): the checksum is
// then that of the text with LF line ends.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"

namespace quarry {

// A real save is well under a kilobyte; a text larger than this is damaged
// without being read whole.
inline constexpr size_t kMaxSaveBytes = size_t{1} << 20;

// Says what is wrong with the entries of a text that no checksum vouches for
// (a version 1 save), in the words of a parse problem; empty when they look
// whole. The game knows what a whole save holds; the store does not.
using UncheckedRule = std::function<std::string(const PrefEntries&)>;

// What kind of thing is wrong with a text, for words of the player's: the
// first one found.
enum class SaveFault : uint8_t {
  None,
  Empty,
  TooLarge,
  Header,     // the first line is no save's
  CutShort,   // no end line, or a last line without its line end
  Checksum,   // the end line's checksum is not the content's
  Line,       // a line that cannot be read (or a second end line, an entry after it)
  Unchecked,  // a version 1 text whose entries the UncheckedRule finds wrong
};

struct ParsedSave {
  PrefEntries entries;  // the well-formed entries, in text order
  std::string problem;  // the first thing wrong ("line 3: bad key"), empty when the text is a whole save
  SaveFault fault = SaveFault::None;
  size_t faultLine = 0;  // the line of the problem, from 1; 0 when it is no line's
};
ParsedSave ParseSaveText(std::string_view content, const UncheckedRule& unchecked = {});

// The text of a save holding these entries; they must be sorted by key and
// have no empty key.
std::string FormatSaveText(const PrefEntries& sortedEntries);
// The same for a whole store (whose entries come sorted), into out, whose
// storage is reused: once it has grown to the save's size, writing allocates
// nothing. An entry under an empty key cannot be written and is left out,
// which skippedEmptyKey tells.
void WriteSaveText(const PrefStore& store, std::string& out, bool& skippedEmptyKey);

}  // namespace quarry
