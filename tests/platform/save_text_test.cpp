// The save's text written from a whole store, as the browser's save does it:
// the same text as the desktop's file, read back whole, and written again
// without allocating once its storage has grown.
#include "platform/save_text.h"

#include <gtest/gtest.h>

#include "diagnostics/heap_count.h"

namespace quarry {
namespace {

TEST(SaveText, AStoreIsWrittenAsTheFileTextAndRewrittenWithoutAllocating) {
  MemoryPrefStore store;
  store.SetInt("Trees", 12);
  store.SetFloat("MoneyFile", 26.0f);
  store.SetInt("odd key%", -3);
  store.SlotFor("Absent");  // resolved, never written: not saved
  bool skipped = true;
  std::string text;
  WriteSaveText(store, text, skipped);
  EXPECT_FALSE(skipped);
  const std::string body = "quarry-save 2\nfloat MoneyFile 0x41d00000\nint Trees 12\nint odd%20key%25 -3\n";
  ASSERT_TRUE(text.starts_with(body)) << text;
  EXPECT_EQ(text.size(), body.size() + std::string_view("end 01234567\n").size()) << text;
  EXPECT_EQ(text, FormatSaveText(store.Snapshot())) << "the two writers disagree";
  const ParsedSave back = ParseSaveText(text);
  EXPECT_EQ(back.problem, "");
  ASSERT_EQ(back.entries.size(), 3u);
  EXPECT_EQ(back.entries[2].first, "odd key%");

  const long long before = HeapAllocations();
  store.SetInt("Trees", 13);
  WriteSaveText(store, text, skipped);
  EXPECT_EQ(HeapAllocations() - before, 0);
  EXPECT_NE(text.find("int Trees 13\n"), std::string::npos);

  store.SetInt("", 1);
  WriteSaveText(store, text, skipped);
  EXPECT_TRUE(skipped) << "an empty key cannot be written and must be reported";
}

// A save carried through an editor or a paste with CRLF line ends reads as
// it was written; its checksum still catches a change.
TEST(SaveText, CrlfLineEndsReadAsTheSaveTheyCarry) {
  const PrefEntries entries = {{"MoneyFile", PrefValue::OfFloat(26.0f)}, {"Trees", PrefValue::OfInt(12)}};
  std::string crlf;
  for (const char c : FormatSaveText(entries)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const ParsedSave read = ParseSaveText(crlf);
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.entries, entries);
  crlf[crlf.find("12")] = '3';
  EXPECT_EQ(ParseSaveText(crlf).problem, "line 4: the checksum does not match the content");
}

}  // namespace
}  // namespace quarry
