// The manual pages made at build time say everything their programs' --help
// says: the usage line, every heading, every entry on a line of its own, and
// every description and paragraph word for word.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "support/files.h"

namespace {

// The page's text without roff's font changes and escapes.
std::string PlainPage(const std::string& page) {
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
    } else if (page[i + 1] == '&' || page[i + 1] == '%') {
      ++i;
    } else {
      out += page[i];
    }
  }
  return out;
}

std::string HelpOf(const std::string& program) {
  std::string out;
  FILE* p = popen(("'" + program + "' --help").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program << " --help";
  return out;
}

struct Page {
  const char* name;
  const char* program;
  const char* page;
  int leastEntries;  // what the usage holds at least, so that a usage read wrong cannot pass
};

void PrintTo(const Page& p, std::ostream* out) { *out << p.name; }

class ManualPage : public testing::TestWithParam<Page> {};

TEST_P(ManualPage, SaysEverythingItsProgramsHelpSays) {
  const Page& p = GetParam();
  const std::string page = PlainPage(quarry::testing_support::ReadFile(p.page));
  ASSERT_NE(page.find(".TH "), std::string::npos) << "no manual page at " << p.page;
  std::istringstream usage{HelpOf(p.program)};
  std::string line;
  ASSERT_TRUE(std::getline(usage, line) && line.rfind("usage: ", 0) == 0) << line;
  const size_t space = line.find(' ', 7);
  EXPECT_NE(page.find(".SH SYNOPSIS\n.B " + line.substr(7, space - 7) + "\n"), std::string::npos) << line;
  if (space != std::string::npos) {
    EXPECT_NE(page.find(line.substr(space + 1)), std::string::npos) << line;
  }
  int entries = 0;
  while (std::getline(usage, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (start == 0 && line.back() == ':') {
      // A heading: "keys:" becomes the page's KEYS.
      std::string heading = line.substr(0, line.size() - 1);
      for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(page.find("\n.SH " + heading + "\n"), std::string::npos) << heading;
      continue;
    }
    const size_t gap = line.find("  ", start);
    size_t text = start;
    if (start == 2) {
      ++entries;
      const std::string term = line.substr(start, gap == std::string::npos ? gap : gap - start);
      EXPECT_NE(page.find("\n" + term + "\n"), std::string::npos) << "no entry for " << term;
      text = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
    }
    // Descriptions, their continued lines and paragraphs are on the page word for word.
    if (text != std::string::npos) {
      EXPECT_NE(page.find(line.substr(text)), std::string::npos) << "the page lacks: " << line.substr(text);
    }
  }
  EXPECT_GE(entries, p.leastEntries);
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage,
                         testing::Values(Page{"quarry", QUARRY_DESKTOP_EXE, QUARRY_MAN_PAGE, 20},
                                         Page{"quarry_headless", QUARRY_HEADLESS_EXE, QUARRY_HEADLESS_MAN_PAGE, 30}),
                         [](const testing::TestParamInfo<Page>& info) { return std::string(info.param.name); });

}  // namespace
