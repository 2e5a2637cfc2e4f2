#include "desktop/install/install_text.h"

#include <cctype>
#include <map>
#include <vector>

namespace quarry::install {
namespace {

constexpr size_t kNone = std::string_view::npos;

// The pieces are views into text, which must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b", and empty text gives no lines at all.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == kNone) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Only spaces are cut, so a line holding just a tab does not count as blank for the callers.
std::string_view Trimmed(std::string_view text) {
  const size_t from = text.find_first_not_of(' ');
  if (from == kNone) return {};
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

std::string LineNumber(size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// Text for roff: backslashes doubled, option dashes as minus signs, and a
// line that would start with a control character escaped.
std::string Roff(std::string_view text, bool allDashes) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Without allDashes, a dash becomes a minus sign only next to another dash: both in "--help"
    // do, the one in "re-run" stays a hyphen.
    const bool optionDash =
        c == '-' && (allDashes || (i + 1 < text.size() && text[i + 1] == '-') || (i > 0 && text[i - 1] == '-'));
    if (c == '\\') {
      out += "\\e";
    } else if (optionDash) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // Roff reads a line starting with a dot or an apostrophe as a request and would swallow the
  // text. The zero-width \& in front makes it ordinary text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A line of syntax: the first word (the option or the command, when
// boldFirst) and words that start with a dash in bold, the other words (what
// to put there) in italics, brackets and bars upright.
std::string Syntax(std::string_view text, bool boldFirst) {
  auto mark = [](char c) { return c == ' ' || c == '[' || c == ']' || c == '|'; };
  std::string out;
  bool first = true;
  for (size_t i = 0; i < text.size();) {
    if (mark(text[i])) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && !mark(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    // With boldFirst false, "[--size N]" becomes "[\fB\-\-size\fR \fIN\fR]": the brackets and the
    // space are copied by the branch above.
    out += (first && boldFirst) || word[0] == '-' ? "\\fB" : "\\fI";
    out += Roff(word, true);
    out += "\\fR";
    first = false;
    i = end;
  }
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "Wed, 23 Dec 2026 00:00:00 +0000" from "2026-12-23" (as `date -R` writes
// it), or empty when that is no date.
std::string DebianDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return {};
  // With these positions known to be digits, the std::stoi calls below cannot throw.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(date[i]))) return {};
  const int year = std::stoi(std::string(date.substr(0, 4)));
  const int month = std::stoi(std::string(date.substr(5, 2)));
  const int day = std::stoi(std::string(date.substr(8, 2)));
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return {};
  // The day of the week by Sakamoto's method, 0 for Sunday.
  const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day comes at the end of the
  // counted year.
  const int y = month < 3 ? year - 1 : year;
  // For 2026-12-23 the sum is 2026 + 506 - 20 + 5 + 4 + 23 = 2544, which leaves 3 when divided by
  // 7: Wednesday.
  const int weekday = (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7;
  static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kWeekdays[weekday]) + ", " + std::string(date.substr(8, 2)) + " " + kMonths[month - 1] + " " +
         std::string(date.substr(0, 4)) + " 00:00:00 +0000";
}

// Debian's changelog lines hold 80 characters.
constexpr size_t kChangelogWidth = 80;

}  // namespace

bool ManualPage(std::string_view templateText, std::string_view usage, std::string& page, std::string& error) {
  const std::vector<std::string_view> lines = Lines(usage);
  if (lines.empty() || !StartsWith(lines[0], "usage: ")) {
    error = "the usage text does not start with \"usage: \"";
    return false;
  }
  // Keyed by placeholder name. A part comes into being when something is first written to it, so a
  // heading with nothing under it asks for no placeholder.
  std::map<std::string, std::string> parts;
  const std::string_view synopsis = lines[0].substr(7);
  const size_t space = synopsis.find(' ');
  parts["SYNOPSIS"] = ".B " + Roff(synopsis.substr(0, space), true) + "\n";
  if (space != kNone) parts["SYNOPSIS"] += Syntax(synopsis.substr(space + 1), false) + "\n";

  std::string part = "OPTIONS";
  bool described = false;  // an entry or a heading came: the margin's lines are paragraphs now
  bool inParagraph = false, inBareList = false;
  bool haveEntry = false;
  std::string term, text;
  // Writes the entry being collected to the current part and clears it. It has to run before part
  // changes, or the entry would land under the next heading, and once more after the loop for the
  // last entry.
  auto flush = [&] {
    if (!haveEntry) return;
    std::string& s = parts[part];
    const std::string shown =
        part == "OPTIONS" || part == "COMMANDS" ? Syntax(term, true) : "\\fB" + Roff(term, part != "FILES") + "\\fR";
    if (text.empty()) {
      // Entries without a description are a list, one a line.
      if (!inBareList) s += ".PP\n";
      // The break keeps each bare term on its own line, and .PP comes only before the first of a
      // run.
      s += shown + "\n.br\n";
      inBareList = true;
    } else {
      // .TP takes the next line as the tag and what follows as its indented description, so the
      // term and its text must stay on separate lines.
      s += ".TP\n" + shown + "\n" + Roff(text, false) + "\n";
      inBareList = false;
    }
    haveEntry = false;
    term.clear();
    text.clear();
  };
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const size_t start = line.find_first_not_of(' ');
    if (start == kNone) continue;
    if (start == 0) {
      flush();
      inBareList = false;
      // A colon at the end is all that makes a margin line a heading: "keys:" switches to the part
      // KEYS.
      if (line.back() == ':') {
        part = Upper(line.substr(0, line.size() - 1));
        described = true;
        inParagraph = false;
      } else {
        std::string& s = parts[described ? part : "DESCRIPTION"];
        // Only the first line of a run gets .PP; the lines after it flow into the same paragraph.
        if (described && !inParagraph) s += ".PP\n";
        s += Roff(line, false) + "\n";
        inParagraph = true;
      }
      continue;
    }
    inParagraph = false;
    // The indent alone decides: one or two spaces start an entry, three or more continue the one
    // before.
    if (start > 2) {
      if (!haveEntry) {
        error = "the usage's " + LineNumber(n) + "an indented line continues no entry";
        return false;
      }
      if (!text.empty()) text += ' ';
      text.append(line.substr(start));
      continue;
    }
    flush();
    described = true;
    haveEntry = true;
    // Two spaces in a row end the term. "  -h, --help  show help" splits into "-h, --help" and
    // "show help", the single space after the comma staying in the term.
    const size_t gap = line.find("  ", start);
    term = line.substr(start, gap == kNone ? kNone : gap - start);
    if (gap != kNone) {
      const size_t desc = line.find_first_not_of(' ', gap);
      if (desc != kNone) text = line.substr(desc);
    }
  }
  flush();

  page = std::string(templateText);
  for (const auto& [name, roff] : parts) {
    // The newline belongs to the placeholder because each part brings its own line ending; without
    // it a blank line would be left on the page.
    const std::string placeholder = "{{" + name + "}}\n";
    const size_t at = page.find(placeholder);
    if (at == kNone) {
      // A new part of the usage must find its place on the page.
      error = "the template has no {{" + name + "}} for the usage's part '" + name + "'";
      return false;
    }
    page.replace(at, placeholder.size(), roff);
  }
  // Runs after the replacements, so a placeholder still at the start of a line is one no part has
  // filled.
  if (const size_t left = page.find("\n{{"); left != kNone) {
    error = "the usage has nothing for " + page.substr(left + 1, page.find('\n', left + 1) - left - 1);
    return false;
  }
  return true;
}

bool DebianChangelog(std::string_view markdown, std::string_view package, std::string_view maintainer,
                     std::string& changelog, std::string& error) {
  const std::vector<std::string_view> lines = Lines(markdown);
  std::string out, version, date, lastIso;
  std::vector<std::string> body;
  bool inVersion = false, grouped = false;
  // Closes the version collected so far, and does nothing before the first one. It runs at each
  // version heading, before version and date are overwritten, and once after the last line.
  auto finish = [&] {
    if (!inVersion) return true;
    if (body.empty()) {
      error = "version " + version + " lists no changes";
      return false;
    }
    if (!out.empty()) out += '\n';
    out.append(package).append(" (").append(version).append(") unstable; urgency=medium\n\n");
    for (const std::string& line : body) out += line + '\n';
    // Debian's trailer line starts with one space and has exactly two between the maintainer and
    // the date.
    out.append("\n -- ").append(maintainer).append("  ").append(date).append("\n");
    body.clear();
    return true;
  };
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    if (StartsWith(line, "## ")) {
      if (!finish()) return false;
      // "## 1.2.0 - 2026-12-23", the version also in brackets.
      const std::string_view heading = line.substr(3);
      const size_t dash = heading.find(" - ");
      // Without " - " the whole heading is taken as the version, but the date is then empty and
      // the heading is refused below.
      std::string_view v = heading.substr(0, dash);
      if (v.size() > 2 && v.front() == '[' && v.back() == ']') v = v.substr(1, v.size() - 2);
      bool versionOk = !v.empty() && std::isdigit(static_cast<unsigned char>(v[0]));
      for (char c : v)
        versionOk = versionOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '~');
      const std::string_view iso = dash == kNone ? std::string_view{} : Trimmed(heading.substr(dash + 3));
      date = DebianDate(iso);
      if (!versionOk || date.empty()) {
        error = LineNumber(n) +
                "a version's heading is \"## VERSION - YYYY-MM-DD\" (a version of digits, letters, "
                ". + ~ and a real date), not \"" +
                std::string(line) + "\"";
        return false;
      }
      // Dates written year first with fixed widths sort as text in order of time, so no conversion
      // is needed. Two versions of the same day are accepted.
      if (!lastIso.empty() && iso > lastIso) {
        error =
            LineNumber(n) + "the versions go newest first, but " + std::string(v) + " is dated after the one above it";
        return false;
      }
      lastIso = iso;
      version = v;
      inVersion = true;
      grouped = false;
      continue;
    }
    if (!inVersion) continue;  // the title and the introduction
    if (StartsWith(line, "#")) {
      if (!StartsWith(line, "### ")) {
        error = LineNumber(n) + "within a version, only \"### \" headings group its changes";
        return false;
      }
      // A group is a top-level item of its own, its changes listed under it.
      if (!body.empty()) body.emplace_back();
      body.push_back("  * " + std::string(Trimmed(line.substr(4))) + ":");
      grouped = true;
      continue;
    }
    const size_t start = line.find_first_not_of(' ');
    if (start == kNone) continue;  // Debian's entry keeps only the blank lines between groups
    const std::string_view rest = line.substr(start);
    const size_t indent = grouped ? 4 : 2;
    // The line's own indent is kept on top of the group's: under a heading "- item" starts at
    // column 4 and its continuation "  more" at column 6, right below the item's text.
    std::string shown(indent + start, ' ');
    if (StartsWith(rest, "- ") || StartsWith(rest, "* ")) {
      // The star is kept for top-level changes. Outside a group "- Fix" becomes "  * Fix", while a
      // nested "  - part" becomes "    - part".
      shown += grouped || start > 0 ? "- " : "* ";
      shown.append(rest.substr(2));
    } else {
      shown.append(rest);
    }
    // The marker keeps its width of two, so shown is the source line plus indent. The message
    // therefore names 76 for a line in a group and 78 outside one. The size counts bytes, so a
    // letter outside ASCII takes more than one.
    if (shown.size() > kChangelogWidth) {
      error = LineNumber(n) + "too long for Debian's changelog: keep it within " +
              std::to_string(kChangelogWidth - indent) + " characters here";
      return false;
    }
    body.push_back(shown);
  }
  if (!finish()) return false;
  if (out.empty()) {
    error = "no version (\"## VERSION - YYYY-MM-DD\") in the changelog";
    return false;
  }
  changelog = out;
  return true;
}

bool DebianCopyright(std::string_view copying, std::string_view upstreamName, std::string& copyright,
                     std::string& error) {
  const std::vector<std::string_view> lines = Lines(copying);
  std::vector<std::string_view> holders;
  std::string_view license;
  size_t n = 0;
  // The header ends at the first blank line, and n carries on from there to find the terms.
  for (; n < lines.size() && !Trimmed(lines[n]).empty(); ++n) {
    const std::string_view line = lines[n];
    const size_t colon = line.find(": ");
    const std::string_view field = colon == kNone ? std::string_view{} : line.substr(0, colon);
    const std::string_view value = colon == kNone ? std::string_view{} : Trimmed(line.substr(colon + 2));
    if (field == "Copyright" && !value.empty()) {
      // Holders add up, whereas a second License line fails the empty check below and is reported
      // as an error.
      holders.push_back(value);
    } else if (field == "License" && !value.empty() && license.empty()) {
      license = value;
    } else {
      error = "COPYING's " + LineNumber(n) +
              "its first lines are \"Copyright: HOLDER\" (one or more) and one "
              "\"License: NAME\", not \"" +
              std::string(line) + "\"";
      return false;
    }
  }
  while (n < lines.size() && Trimmed(lines[n]).empty()) ++n;
  size_t end = lines.size();
  while (end > n && Trimmed(lines[end - 1]).empty()) --end;
  if (holders.empty() || license.empty() || n == end) {
    error = "COPYING names no copyright holder, no licence or no terms after a blank line";
    return false;
  }
  std::string out = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n";
  out.append("Upstream-Name: ").append(upstreamName).append("\n\nFiles: *\nCopyright:");
  for (std::string_view holder : holders) out.append(" ").append(holder).append("\n");
  out.append("License: ").append(license).append("\n");
  for (; n < end; ++n) {
    // The terms as the field's continued lines, a blank line written " .".
    if (Trimmed(lines[n]).empty()) {
      out += " .\n";
    } else {
      // The leading space marks a continued line; without it the reader would take the text for a
      // new field.
      out.append(" ").append(lines[n]).append("\n");
    }
  }
  copyright = out;
  return true;
}

}  // namespace quarry::install
