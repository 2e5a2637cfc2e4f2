// The save's text form, the same in the desktop's file and the browser's
// local storage, so a save moves between them by copy and paste:
//   quarry-save 1
//   float MoneyFile 0x41d00000
//   int Trees 12
//   end
// One entry a line, keys sorted, closed by an end line. A float is written as
// its 32-bit pattern in hexadecimal so that it reads back bit for bit. Key
// bytes outside '!'..'~', and '%' itself, are written as %XX.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"

namespace quarry {

struct ParsedSave {
  // Every well-formed entry, wherever it stands.
  std::vector<std::pair<std::string, PrefValue>> entries;
  std::string problem;  // the first thing wrong ("line 3: bad key"), empty when the text is whole
};
ParsedSave ParseSaveText(std::string_view content);

// entries sorted by key; one under an empty key cannot be written and is left
// out, which skippedEmptyKey tells.
std::string SaveText(const std::vector<std::pair<std::string, PrefValue>>& entries, bool& skippedEmptyKey);
// The same for a whole store, into out, whose storage is reused: once it has
// grown to the save's size, writing allocates nothing.
void WriteSaveText(const PrefStore& store, std::string& out, bool& skippedEmptyKey);

}  // namespace quarry
