// The text files an install carries that are made at build time from the
// repository's own texts: the manual pages from the programs' --help, and
// Debian's changelog and copyright files from CHANGELOG.md and COPYING.
// Each returns false with a message in `error` when its input is not in the
// form it reads, so that the build stops instead of shipping a wrong file.
#pragma once

#include <string>
#include <string_view>

namespace quarry::install {

// A manual page: the template's placeholders filled in from a program's
// --help text. Its first line, "usage: NAME ARGS", fills {{SYNOPSIS}}; lines
// at the left margin before any entry fill {{DESCRIPTION}}; the entries
// ("  TERM  description", deeper lines continuing it) fill {{OPTIONS}} until
// a heading ("keys:") starts the part of that name ({{KEYS}}). Later lines at
// the margin are paragraphs of their part. Every part needs its placeholder
// and every placeholder its part.
bool ManualPage(std::string_view templateText, std::string_view usage, std::string& page, std::string& error);

// Debian's changelog (the form dpkg-parsechangelog reads) from a changelog in
// Markdown: one "## VERSION - YYYY-MM-DD" section a version, newest first,
// with "### Heading" groups of "- item" lists and paragraphs. What comes
// before the first version (the title, an introduction) is left out.
bool DebianChangelog(std::string_view markdown, std::string_view package, std::string_view maintainer,
                     std::string& changelog, std::string& error);

// Debian's machine-readable copyright file from COPYING: its first lines are
// "Copyright: HOLDER" (one or more) and "License: NAME", then after a blank
// line the terms, which the file carries word for word.
bool DebianCopyright(std::string_view copying, std::string_view upstreamName, std::string& copyright,
                     std::string& error);

}  // namespace quarry::install
