// The manual page made at build time says everything `quarry --help` says:
// every option, key and file with its description.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "desktop/options.h"
#include "support/files.h"

namespace quarry::desktop {
namespace {

// The page's text without roff's font changes and escapes.
std::string PlainPage() {
  const std::string page = testing_support::ReadFile(QUARRY_MAN_PAGE);
  std::string out;
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] != '\\' || i + 1 >= page.size()) {
      out += page[i];
    } else if (page[i + 1] == 'f' && i + 2 < page.size()) {
      i += 2;
    } else if (page[i + 1] == '-') {
      out += '-';
      ++i;
    } else if (page[i + 1] == 'e') {
      out += '\\';
      ++i;
    } else if (page[i + 1] == '&') {
      ++i;
    } else {
      out += page[i];
    }
  }
  return out;
}

TEST(ManualPage, SaysEveryOptionKeyAndFileOfTheUsage) {
  const std::string page = PlainPage();
  ASSERT_NE(page.find(".TH QUARRY 6"), std::string::npos) << "no manual page at " << QUARRY_MAN_PAGE;
  std::istringstream usage{std::string(UsageText())};
  std::string line;
  std::getline(usage, line);  // the usage line itself
  int entries = 0;
  while (std::getline(usage, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (start == 0) {
      // A heading: "keys:" becomes the page's KEYS.
      std::string heading = line.substr(0, line.size() - 1);
      for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(page.find("\n.SH " + heading + "\n"), std::string::npos) << heading;
      continue;
    }
    const size_t gap = line.find("  ", start);
    const std::string term = line.substr(start, gap == std::string::npos ? gap : gap - start);
    if (start == 2) {
      ++entries;
      EXPECT_NE(page.find("\n.TP\n" + term + "\n"), std::string::npos) << "no entry for " << term;
    }
    // Descriptions, also their continued lines, are on the page word for word.
    size_t text = start;
    if (start == 2) text = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
    if (text != std::string::npos) {
      EXPECT_NE(page.find(line.substr(text)), std::string::npos) << "the page lacks: " << line.substr(text);
    }
  }
  EXPECT_GE(entries, 12);
  for (const char* said : {"Escape", "F11", "K, M, L, A", "save.txt", "window.txt"})
    EXPECT_NE(page.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace quarry::desktop
