// The files made from text at build time: a manual page from a usage text,
// Debian's changelog from CHANGELOG.md, its copyright file from COPYING, and
// the messages that stop the build when an input is not in its form.
#include "desktop/install/install_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quarry::install {
namespace {

// Feeds short literal texts to the three generators and compares the whole output, so a changed
// newline or escape fails a test. Each generator returns a bool and fills either its output string
// or an error through references. The refusal tests look only for a telling part of the error,
// which leaves the rest of the wording free to change.
TEST(InstallText, ManualPageFromAUsageText) {
  // Holds one of each form: a line at the margin is prose, one ending in a colon opens a section,
  // an indented one starts an item, and a deeper one continues the item above or gives its
  // description.
  const std::string usage =
      "usage: prog [--seed N] [FILE]\n"
      "Runs the thing. Reads FILE,\n"
      "or standard input.\n"
      "  --seed N      the seed\n"
      "  --ads on|off  whether videos show; a description\n"
      "                continued\n"
      "At most 10 lines.\n"
      "commands:\n"
      "  frames N [DT]\n"
      "  load INDEX|NAME\n"
      "files:\n"
      "  ~/.config/my-prog/x.txt\n"
      "                the file\n";
  const std::string frame =
      ".SH SYNOPSIS\n{{SYNOPSIS}}\n.SH DESCRIPTION\n{{DESCRIPTION}}\n.SH OPTIONS\n{{OPTIONS}}\n"
      ".SH COMMANDS\n{{COMMANDS}}\n.SH FILES\n{{FILES}}\n";
  std::string page, error;
  ASSERT_TRUE(ManualPage(frame, usage, page, error)) << error;
  // Option names turn bold with their hyphens escaped, and argument words turn italic, even the
  // lower-case on|off. A continued description is joined with a space, while prose keeps its line
  // breaks. The prose after the options stays in OPTIONS as a paragraph of its own.
  EXPECT_EQ(page,
            ".SH SYNOPSIS\n.B prog\n[\\fB\\-\\-seed\\fR \\fIN\\fR] [\\fIFILE\\fR]\n"
            ".SH DESCRIPTION\nRuns the thing. Reads FILE,\nor standard input.\n"
            ".SH OPTIONS\n"
            ".TP\n\\fB\\-\\-seed\\fR \\fIN\\fR\nthe seed\n"
            ".TP\n\\fB\\-\\-ads\\fR \\fIon\\fR|\\fIoff\\fR\nwhether videos show; a description continued\n"
            ".PP\nAt most 10 lines.\n"
            ".SH COMMANDS\n"
            ".PP\n\\fBframes\\fR \\fIN\\fR [\\fIDT\\fR]\n.br\n\\fBload\\fR \\fIINDEX\\fR|\\fINAME\\fR\n.br\n"
            ".SH FILES\n.TP\n\\fB~/.config/my-prog/x.txt\\fR\nthe file\n");
}

TEST(InstallText, ManualPageNeedsAPlaceForEveryPartAndAPartForEveryPlace) {
  struct Case {
    const char* frame;
    const char* usage;
    const char* error;
  };
  // The second and third cases are opposites: a "keys:" section with no {{KEYS}} to go to, then a
  // {{FILES}} place with no section to fill it. In the last, the indented line follows prose, so
  // there is no item for it to continue.
  const Case cases[] = {
      {"{{SYNOPSIS}}\n{{OPTIONS}}\n", "prog [options]\n", "does not start with \"usage: \""},
      {"{{SYNOPSIS}}\n{{OPTIONS}}\n", "usage: prog\n  --a  b\nkeys:\n  K  k\n", "no {{KEYS}}"},
      {"{{SYNOPSIS}}\n{{OPTIONS}}\n{{FILES}}\n", "usage: prog\n  --a  b\n", "nothing for {{FILES}}"},
      {"{{SYNOPSIS}}\n{{DESCRIPTION}}\n", "usage: prog\nText.\n        continued\n", "line 3: an indented line"},
  };
  for (const Case& c : cases) {
    std::string page, error;
    EXPECT_FALSE(ManualPage(c.frame, c.usage, page, error)) << c.usage;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(InstallText, DebianChangelogFromMarkdown) {
  // The title and the introduction belong to no version and do not reach the output. Version
  // headings are taken with or without square brackets.
  const std::string markdown =
      "# Changelog\n"
      "\n"
      "What changed, newest first.\n"
      "\n"
      "## [1.1.0] - 2028-02-29\n"
      "\n"
      "### Fixed\n"
      "\n"
      "- A fix that needs\n"
      "  two lines.\n"
      "  - and a point of its own\n"
      "\n"
      "### Changed\n"
      "\n"
      "- Faster.\n"
      "\n"
      "## 1.0.0 - 2026-12-23\n"
      "\n"
      "The first version.\n"
      "\n"
      "- One item, `quoted`.\n";
  std::string changelog, error;
  ASSERT_TRUE(DebianChangelog(markdown, "quarry", "Q <q@example.org>", changelog, error)) << error;
  // Under a group the heading takes the "*" and its items move in to "-"; without a group the item
  // itself gets the "*". The weekday is worked out from the date, and the time is always midnight
  // UTC.
  EXPECT_EQ(changelog,
            "quarry (1.1.0) unstable; urgency=medium\n"
            "\n"
            "  * Fixed:\n"
            "    - A fix that needs\n"
            "      two lines.\n"
            "      - and a point of its own\n"
            "\n"
            "  * Changed:\n"
            "    - Faster.\n"
            "\n"
            " -- Q <q@example.org>  Tue, 29 Feb 2028 00:00:00 +0000\n"
            "\n"
            "quarry (1.0.0) unstable; urgency=medium\n"
            "\n"
            "  The first version.\n"
            "  * One item, `quoted`.\n"
            "\n"
            " -- Q <q@example.org>  Wed, 23 Dec 2026 00:00:00 +0000\n");
}

TEST(InstallText, DebianChangelogRefusesWhatItCannotCarry) {
  const std::string fits(76, 'x');  // with "- ", 78 characters: 80 with Debian's "  " before them
  struct Case {
    const char* name;
    // A std::string, because two of the cases are joined together from the long line above.
    std::string markdown;
    const char* error;
  };
  const Case cases[] = {
      {"no version", "# Changelog\n\nNothing yet.\n", "no version"},
      {"no date", "## 1.0.0\n- a\n", "line 1: a version's heading"},
      {"no such day", "## 1.0.0 - 2027-02-29\n- a\n", "line 1: a version's heading"},
      {"not a version", "## v1.0 - 2026-01-01\n- a\n", "line 1: a version's heading"},
      {"no changes", "## 1.0.0 - 2026-01-01\n\n## 0.9.0 - 2025-01-01\n- a\n", "version 1.0.0 lists no changes"},
      {"oldest first", "## 0.9.0 - 2025-01-01\n- a\n## 1.0.0 - 2026-01-01\n- b\n", "line 3: the versions go newest"},
      {"deeper heading", "## 1.0.0 - 2026-01-01\n#### Detail\n- a\n", "line 2: within a version"},
      {"line too long", "## 1.0.0 - 2026-01-01\n- " + fits + "\n- " + fits + "x\n", "line 3: too long"},
      {"too long in a group", "## 1.0.0 - 2026-01-01\n### G\n- " + fits + "\n", "line 3: too long"},
  };
  for (const Case& c : cases) {
    std::string changelog, error;
    EXPECT_FALSE(DebianChangelog(c.markdown, "quarry", "Q <q@example.org>", changelog, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(InstallText, DebianCopyrightFromCopying) {
  std::string copyright, error;
  ASSERT_TRUE(DebianCopyright(
      "Copyright: 2026 The Quarry developers\nCopyright: 2027 Someone Else\nLicense: all-rights-reserved\n\n"
      "All rights reserved.\n\nA second paragraph.\n\n",
      "Quarry", copyright, error))
      << error;
  // An empty line would end the paragraph in Debian's format, so a blank line within the terms
  // becomes " .". The blank lines at the end are dropped.
  EXPECT_EQ(copyright,
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: Quarry\n"
            "\n"
            "Files: *\n"
            "Copyright: 2026 The Quarry developers\n"
            " 2027 Someone Else\n"
            "License: all-rights-reserved\n"
            " All rights reserved.\n"
            " .\n"
            " A second paragraph.\n");

  for (const char* copying :
       {"License: x\n\nTerms.\n", "Copyright: A\n\nTerms.\n", "Copyright: A\nLicense: x\n\n\n",
        "Copyright: A\nLicense: x\nLicense: y\n\nTerms.\n", "Copyright: A\nLicence: x\n\nTerms.\n"}) {
    EXPECT_FALSE(DebianCopyright(copying, "Quarry", copyright, error)) << copying;
    EXPECT_NE(error.find("COPYING"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quarry::install
