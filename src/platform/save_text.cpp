// The save's text form: writing entries as lines with their checksum, and
// reading them back with the first thing wrong in a damaged text.
#include "platform/save_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <set>

namespace quarry {

namespace {

// Turns preference entries into line-based text and back. Writing goes header, one line per entry,
// then an end line whose checksum covers all the bytes before it; AppendTrailer must therefore
// come last. Reading brings CRLF text to LF, then walks it line by line, collecting the entries it
// can parse even after a fault while recording just the first problem. A caller thus gets both a
// verdict and whatever could be recovered. Both writers share AppendLine, so a store and a list
// with the same sorted entries and no empty key give identical text.
constexpr std::string_view kHeaderV1 = "quarry-save 1";
// The version written today. Version 1 is still read, but its end line must be bare, while version
// 2 demands the checksum.
constexpr std::string_view kHeaderV2 = "quarry-save 2";
// The last line; without it a save cut at a line boundary would look whole.
// From version 2 on it carries the checksum: "end 1a2b3c4d".
constexpr std::string_view kTrailer = "end";

// CRC-32 as zlib and PNG compute it (reflected, polynomial 0xEDB88320): it
// catches every flipped bit and every burst of up to 32 bits.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  // Each entry is the result of pushing one byte value through eight single-bit steps, which lets
  // Crc32 take a whole byte per lookup.
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t Crc32(std::string_view data) {
  // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
  // gives 0.
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : data) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void AppendHex8(std::string& out, uint32_t v) {
  // Highest digit first and always eight of them, so 0x1F becomes "0000001f". ParseChecksum and
  // the float fields rely on that fixed width.
  for (int shift = 28; shift >= 0; shift -= 4) out += "0123456789abcdef"[(v >> shift) & 0xF];
}

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 0xF]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Spaces and line ends separate fields and entries, and '%' starts an escape, so none of them may
// stand in a key as they are. Bytes from 0x7F up are escaped too, which keeps the text plain
// ASCII.
bool PlainKeyByte(unsigned char c) { return c > ' ' && c < 0x7F && c != '%'; }

void AppendKey(std::string& out, std::string_view key);

std::string EncodeKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  AppendKey(out, key);
  return out;
}

// Reverses AppendKey and refuses bytes that should have been escaped. An empty key is refused as
// well. On failure key may hold a decoded part, so callers must not use it.
bool DecodeKey(std::string_view text, std::string& key) {
  key.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must be present: "%41" passes with i at 0 and gives "A", while "%4" is
      // refused.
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

void AppendKey(std::string& out, std::string_view key) {
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (PlainKeyByte(c)) {
      out += ch;
    } else {
      // A space becomes "%20" and '%' itself "%25".
      out += '%';
      out += HexDigit(c >> 4);
      out += HexDigit(c);
    }
  }
}

// Appends "<kind> <key> <value>\n" without making any string on the way.
void AppendLine(std::string& out, std::string_view key, PrefValue value) {
  out += value.kind == PrefKind::Int ? "int " : "float ";
  AppendKey(out, key);
  out += ' ';
  if (value.kind == PrefKind::Int) {
    // Room enough for the longest value, "-2147483648", at 11 characters.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value.AsInt());
    out.append(digits, ec == std::errc() ? end : digits);
  } else {
    out += "0x";
    // Floats go out as raw bits, not decimals, so that they come back exactly: 1.0 is written as
    // 0x3f800000.
    AppendHex8(out, value.bits);
  }
  out += '\n';
}

// The checksum line closes the text.
void AppendTrailer(std::string& out) {
  // Taken before the end line is added; ParseLfText checks the same span, from the header through
  // the newline before that line.
  const uint32_t crc = Crc32(out);
  out += kTrailer;
  out += ' ';
  AppendHex8(out, crc);
  out += '\n';
}

// Parses "<kind> <key> <value>"; on failure says why.
bool ParseLine(std::string_view line, std::string& key, PrefValue& value, std::string& why) {
  const size_t a = line.find(' ');
  const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
  // Exactly two spaces are allowed. Two in a row, as in "int  5", pass here with an empty key,
  // which DecodeKey then refuses.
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
    // The whole field must be used up: "12x" stops early and 2147483648 is out of range, so both
    // are bad.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
      why = "bad integer";
      return false;
    }
    value = PrefValue::OfInt(v);
    return true;
  }
  if (kind == "float") {
    // "0x" and eight digits make ten characters, which fill the 32 bits exactly, so the shifts
    // below lose nothing.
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

// "end 1a2b3c4d": the checksum in exactly eight lower-case digits, so that no
// flipped bit leaves it meaning the same.
bool ParseChecksum(std::string_view line, uint32_t& crc) {
  // The 9 is the space and the eight digits after "end".
  if (line.size() != kTrailer.size() + 9 || !line.starts_with(kTrailer) || line[kTrailer.size()] != ' ') return false;
  crc = 0;
  for (const char c : line.substr(kTrailer.size() + 1)) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    crc = crc << 4 | static_cast<uint32_t>(d);
  }
  return true;
}

}  // namespace

namespace {

ParsedSave ParseLfText(std::string_view content, const UncheckedRule& unchecked) {
  ParsedSave out;
  // Only the first fault is kept, since later ones are often its consequences; calls after it do
  // nothing.
  auto note = [&out](size_t lineNo, const std::string& what, SaveFault fault = SaveFault::Line) {
    if (!out.problem.empty()) return;
    out.problem = "line " + std::to_string(lineNo) + ": " + what;
    out.fault = fault;
    out.faultLine = lineNo;
  };
  std::set<std::string, std::less<>> seen;
  int version = 0;
  bool ended = false;
  size_t pos = 0;
  size_t lineNo = 1;
  for (;; ++lineNo) {
    if (pos == content.size()) break;
    const size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) {
      // An unterminated last line may have been cut short; it is not used.
      note(lineNo, "cut short (no end of line)", SaveFault::CutShort);
      break;
    }
    const std::string_view line = content.substr(pos, end - pos);
    const size_t lineStart = pos;
    pos = end + 1;
    // The first line is used up as the header even when it is wrong. Version then stays 0, which
    // skips the version checks on the end line, but the entries below are still collected.
    if (lineNo == 1) {
      version = line == kHeaderV1 ? 1 : line == kHeaderV2 ? 2 : 0;
      if (version == 0) note(1, "not \"" + std::string(kHeaderV2) + "\"", SaveFault::Header);
      continue;
    }
    uint32_t crc = 0;
    const bool plainEnd = line == kTrailer;
    const bool checkedEnd = !plainEnd && ParseChecksum(line, crc);
    if (plainEnd || checkedEnd) {
      if (ended) {
        note(lineNo, "a second end line");
      } else if (version == 2 && plainEnd) {
        note(lineNo, "the end line has no checksum");
      } else if (version == 2 && crc != Crc32(content.substr(0, lineStart))) {
        note(lineNo, "the checksum does not match the content", SaveFault::Checksum);
      } else if (version == 1 && checkedEnd) {
        note(lineNo, "a checksum in a version 1 save");
      }
      ended = true;
      continue;
    }
    std::string key;
    PrefValue value;
    std::string why;
    if (!ParseLine(line, key, value, why)) {
      note(lineNo, why);
    } else if (!seen.insert(key).second) {
      // The first value of a repeated key stands and later ones are left out. The key is escaped
      // again so that odd bytes do not reach the message.
      note(lineNo, "duplicate key " + EncodeKey(key));
    } else {
      // A well-formed entry is used wherever it stands.
      if (ended) note(lineNo, "an entry after the end line");
      out.entries.emplace_back(std::move(key), value);
    }
  }
  // Tested before the missing end line, which would otherwise report an empty file as cut short.
  if (content.empty()) {
    out.problem = "the file is empty";
    out.fault = SaveFault::Empty;
  } else if (!ended) {
    note(lineNo, "no end line (the file is cut short)", SaveFault::CutShort);
  }
  // A version 1 save has no checksum to vouch for it, so the caller's rule judges its entries, and
  // only when nothing else was wrong. An empty answer accepts them.
  if (out.problem.empty() && version == 1 && unchecked) {
    out.problem = unchecked(out.entries);
    if (!out.problem.empty()) out.fault = SaveFault::Unchecked;
  }
  return out;
}

}  // namespace

ParsedSave ParseSaveText(std::string_view content, const UncheckedRule& unchecked) {
  if (content.size() > kMaxSaveBytes)
    return {{}, "it is " + std::to_string(content.size()) + " bytes, far more than any save", SaveFault::TooLarge, 0};
  // An editor or a paste may have changed the line ends. The checksum was taken over LF text, so
  // CRLF pairs must be undone before parsing; a '\r' without a '\n' after it is kept and judged
  // like other bytes.
  if (content.find("\r\n") == std::string_view::npos) return ParseLfText(content, unchecked);
  std::string lf;
  lf.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i)
    if (content[i] != '\r' || i + 1 == content.size() || content[i + 1] != '\n') lf += content[i];
  return ParseLfText(lf, unchecked);
}

std::string FormatSaveText(const PrefEntries& sortedEntries) {
  std::string text(kHeaderV2);
  text += '\n';
  // Writes the entries in the order given, so the caller has to sort them.
  for (const auto& [key, value] : sortedEntries) AppendLine(text, key, value);
  AppendTrailer(text);
  return text;
}

void WriteSaveText(const PrefStore& store, std::string& out, bool& skippedEmptyKey) {
  out.clear();
  skippedEmptyKey = false;
  out += kHeaderV2;
  out += '\n';
  store.ForEach([&out, &skippedEmptyKey](std::string_view key, PrefValue value) {
    // An empty key would give a line that ParseLine refuses, making the whole save read as
    // damaged. It is left out and the caller told through the flag.
    if (key.empty())
      skippedEmptyKey = true;
    else
      AppendLine(out, key, value);
  });
  AppendTrailer(out);
}

}  // namespace quarry
