// The save's text form: writing entries as lines and reading them back, with
// the first thing wrong in a damaged text.
#include "platform/save_text.h"

#include <charconv>
#include <set>

namespace quarry {

namespace {

constexpr std::string_view kHeader = "quarry-save 1";
// The last line; without it a save cut at a line boundary would look whole.
constexpr std::string_view kTrailer = "end";

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 0xF]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool PlainKeyByte(unsigned char c) { return c > ' ' && c < 0x7F && c != '%'; }

void AppendKey(std::string& out, std::string_view key) {
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (PlainKeyByte(c)) {
      out += ch;
    } else {
      out += '%';
      out += HexDigit(c >> 4);
      out += HexDigit(c);
    }
  }
}

std::string EncodeKey(std::string_view key) {
  std::string out;
  AppendKey(out, key);
  return out;
}

bool DecodeKey(std::string_view text, std::string& key) {
  key.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      if (i + 2 >= text.size()) return false;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      key += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (PlainKeyByte(c)) {
      key += text[i];
    } else {
      return false;
    }
  }
  return !key.empty();
}

// Appends "<kind> <key> <value>\n" without making any string on the way.
void AppendLine(std::string& out, std::string_view key, PrefValue value) {
  out += value.kind == PrefKind::Int ? "int " : "float ";
  AppendKey(out, key);
  out += ' ';
  if (value.kind == PrefKind::Int) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value.AsInt());
    out.append(digits, ec == std::errc() ? end : digits);
  } else {
    out += "0x";
    for (int shift = 28; shift >= 0; shift -= 4) out += "0123456789abcdef"[(value.bits >> shift) & 0xF];
  }
  out += '\n';
}

// Parses "<kind> <key> <value>"; on failure says why.
bool ParseLine(std::string_view line, std::string& key, PrefValue& value, std::string& why) {
  const size_t a = line.find(' ');
  const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
  if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos) {
    why = "not three fields";
    return false;
  }
  const std::string_view kind = line.substr(0, a);
  const std::string_view keyText = line.substr(a + 1, b - a - 1);
  const std::string_view number = line.substr(b + 1);
  if (!DecodeKey(keyText, key)) {
    why = "bad key";
    return false;
  }
  if (kind == "int") {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
      why = "bad integer";
      return false;
    }
    value = PrefValue::OfInt(v);
    return true;
  }
  if (kind == "float") {
    if (number.size() != 10 || number[0] != '0' || number[1] != 'x') {
      why = "bad float";
      return false;
    }
    uint32_t bits = 0;
    for (size_t i = 2; i < number.size(); ++i) {
      const int d = HexValue(number[i]);
      if (d < 0) {
        why = "bad float";
        return false;
      }
      bits = bits << 4 | static_cast<uint32_t>(d);
    }
    value = PrefValue{PrefKind::Float, bits};
    return true;
  }
  why = "unknown kind";
  return false;
}

}  // namespace

ParsedSave ParseSaveText(std::string_view content) {
  ParsedSave out;
  auto note = [&out](size_t lineNo, const std::string& what) {
    if (out.problem.empty()) out.problem = "line " + std::to_string(lineNo) + ": " + what;
  };
  std::set<std::string, std::less<>> seen;
  bool ended = false;
  size_t pos = 0;
  size_t lineNo = 1;
  for (;; ++lineNo) {
    if (pos == content.size()) break;
    const size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) {
      // An unterminated last line may have been cut short; it is not used.
      note(lineNo, "cut short (no end of line)");
      break;
    }
    const std::string_view line = content.substr(pos, end - pos);
    pos = end + 1;
    if (lineNo == 1) {
      if (line != kHeader) note(1, "not \"" + std::string(kHeader) + "\"");
      continue;
    }
    if (line == kTrailer) {
      if (ended) note(lineNo, "a second end line");
      ended = true;
      continue;
    }
    std::string key;
    PrefValue value;
    std::string why;
    if (!ParseLine(line, key, value, why)) {
      note(lineNo, why);
    } else if (!seen.insert(key).second) {
      note(lineNo, "duplicate key " + EncodeKey(key));
    } else {
      // A well-formed entry is used wherever it stands.
      if (ended) note(lineNo, "an entry after the end line");
      out.entries.emplace_back(std::move(key), value);
    }
  }
  if (content.empty()) {
    out.problem = "the file is empty";
  } else if (!ended) {
    note(lineNo, "no end line (the file is cut short)");
  }
  return out;
}

std::string SaveText(const std::vector<std::pair<std::string, PrefValue>>& entries, bool& skippedEmptyKey) {
  std::string text;
  skippedEmptyKey = false;
  text += kHeader;
  text += '\n';
  for (const auto& [key, value] : entries) {
    if (key.empty()) {
      skippedEmptyKey = true;
      continue;
    }
    AppendLine(text, key, value);
  }
  text += kTrailer;
  text += '\n';
  return text;
}

void WriteSaveText(const PrefStore& store, std::string& out, bool& skippedEmptyKey) {
  out.clear();
  skippedEmptyKey = false;
  out += kHeader;
  out += '\n';
  store.ForEach([&out, &skippedEmptyKey](std::string_view key, PrefValue value) {
    if (key.empty())
      skippedEmptyKey = true;
    else
      AppendLine(out, key, value);
  });
  out += kTrailer;
  out += '\n';
}

}  // namespace quarry
