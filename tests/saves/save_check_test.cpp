// Which texts may replace the game and which are refused, with the sentence
// the player reads, and what the preview says of a whole one.
#include "saves/save_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/save_text.h"
#include "support/test_host.h"

namespace quarry {
namespace {

using testing_support::Lines;
using testing_support::TestHost;

// The text of a game that was played, as its store would commit it, with a
// key of another part of the game (statistics) beside the game's own.
std::string PlayedSave() {
  // Declared before the host that is given its address: locals go in reverse order, so the store
  // outlives the host.
  MemoryPrefStore store;
  TestHost host(1, &store);
  // The preview test reads these values back, so the two change together. The 7530 seconds are 2 h
  // 5 min 30 s, far enough from a full minute that the frame run afterwards cannot move the
  // minutes shown.
  Lines(host,
        "load Game\nframes 2\nset Spawner.LevelLvL 12\nset MoneyScript.MoneyCount 1500000\n"
        "set RebuildNew.RebuildsTotal 3\nset PickaxeIMG.AdPoints 13\nset AchievementsCounter.SpendTimeS 7530\n"
        "frames 1\npref StatsTaps int 41");
  std::string text;
  store.WriteText(text);
  return text;
}

TEST(SaveCheckTest, EachKindOfTextThatIsNoWholeSaveIsRefusedWithItsSentence) {
  const std::string save = PlayedSave();
  // The untouched save has to pass first; otherwise the cases made from it could be refused for a
  // reason other than the one they name.
  ASSERT_TRUE(CheckSave(save).Whole()) << CheckSave(save).refusal;
  const size_t endLine = save.rfind("end ");
  std::string checksum = save;
  // "int Trees " is ten characters long, so this is the first character of the value. Flipping its
  // lowest bit turns one digit into its neighbour, such as 0 into 1 or 8 into 9, so the line still
  // reads well and only the checksum can tell.
  checksum[save.find("int Trees ") + 10] ^= 1;
  const std::string v1Progress = "quarry-save 1\nint LevelLvl 5\nend\n";
  PrefEntries entries = ParseSaveText(save).entries;
  // Writes the text anew after the change, so its checksum fits and the refusal has to come from
  // the check of keys and values. A key that is not there would leave the save whole and fail the
  // case.
  auto replaced = [&entries](std::string_view key, PrefValue value) {
    PrefEntries out = entries;
    for (auto& [k, v] : out)
      if (k == key) v = value;
    return FormatSaveText(out);
  };
  // Leaves out one key and keeps the others in their order, again under a checksum that fits.
  auto without = [&entries](std::string_view key) {
    PrefEntries out;
    for (const auto& e : entries)
      if (e.first != key) out.push_back(e);
    return FormatSaveText(out);
  };
  // The pasted flag matters for the wording: an empty text is called a file or a pasted text after
  // it.
  const struct {
    const char* what;
    std::string text;
    bool pasted;
    std::string sentence;
  } cases[] = {
      {"an empty file", "", false, "There is nothing to import: the file is empty."},
      {"an empty paste", " \n\t\r\n", true, "There is nothing to import: the pasted text is empty."},
      {"10 MB of junk", std::string(10 << 20, 'j'), false,
       "This is not a Quarry save: it is far larger than any save."},
      {"a file of another program", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false,
       "This is not a Quarry save: it does not start as a save does."},
      {"a version from the future", "quarry-save 3\nint Wiped 1\nend 00000000\n", false,
       "This save comes from a newer version of Quarry: update the game to import it."},
      {"cut short at a line", save.substr(0, endLine), false, "This save is cut short: its end is missing."},
      {"cut short in a line", save.substr(0, save.size() / 2), false, "This save is cut short: its end is missing."},
      {"a changed value", checksum, false,
       "This save was changed or damaged: its checksum does not match its content."},
      {"a damaged line", "quarry-save 1\nint Broken\nend\n", false, "This save is damaged: line 2 cannot be read."},
      {"a version 1 save without its start mark", v1Progress, false,
       "This save is damaged: it holds progress but no mark of a started game."},
      {"a key of the game missing", without("CostLvL"), false, "This save is incomplete: it has no CostLvL."},
      {"a key of the other kind", replaced("LevelLvl", PrefValue::OfFloat(3)), false,
       "This save is damaged: its LevelLvl is not stored as the game stores it."},
      {"no started game", replaced("Wiped", PrefValue::OfInt(0)), false,
       "This save does not mark a started game, so loading it would start a new one."},
      {"a value the load would repair", replaced("MoneyFile", PrefValue::OfFloat(-1.0f / 0.0f)), false,
       "This save holds a value the game never writes: its MoneyFile is -inf."},
      {"a price of nothing", replaced("CostLvL", PrefValue::OfFloat(0)), false,
       "This save holds a value the game never writes: its CostLvL is 0."},
  };
  for (const auto& c : cases) {
    const SaveCheck check = CheckSave(c.text, c.pasted);
    EXPECT_EQ(check.refusal, c.sentence) << c.what;
    // A refused text hands out no entries, not even those read before the damage was met, so a
    // caller cannot load half a save.
    EXPECT_TRUE(check.entries.empty()) << c.what;
  }
}

// The store's damage kinds: a save cut at any byte, or with any one bit
// flipped, is refused; only the last line end may go, as a paste drops it.
TEST(SaveCheckTest, EveryCutAndEveryFlippedBitOfASaveIsRefused) {
  const std::string save = PlayedSave();
  // The one cut that passes is at size - 1, where only the last line end is gone. The full length
  // is not tried here.
  for (size_t cut = 0; cut < save.size(); ++cut)
    EXPECT_EQ(CheckSave(save.substr(0, cut)).Whole(), cut == save.size() - 1) << "cut at " << cut;
  // The final line end is flipped too: its bit 0 turns 0x0A into 0x0B, a vertical tab, which must
  // not pass as the blank space that is forgiven around a paste.
  for (size_t at = 0; at < save.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = save;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      EXPECT_FALSE(CheckSave(flipped).Whole()) << "bit " << bit << " of byte " << at;
    }
}

TEST(SaveCheckTest, WhatAnEditorOrAPasteAddsIsForgivenAndEveryKeyIsKept) {
  const std::string save = PlayedSave();
  std::string crlf;
  for (char c : save) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const PrefEntries entries = CheckSave(save).entries;
  // In turn: a UTF-8 byte order mark in front, blank space and empty lines around, the last line
  // end gone, and Windows line ends throughout. Each must give the very entries of the plain save.
  for (const std::string& text :
       {"\xEF\xBB\xBF" + save, "  \n" + save + "\n\n", save.substr(0, save.size() - 1), crlf}) {
    const SaveCheck check = CheckSave(text, true);
    ASSERT_TRUE(check.Whole()) << check.refusal;
    EXPECT_EQ(check.entries, entries);
  }
  // Counts the keys that are not the game's own; StatsTaps is the one PlayedSave writes by hand.
  size_t others = 0;
  for (const auto& entry : entries) others += entry.first.starts_with("stats.") || entry.first == "StatsTaps";
  // More than one means that the statistics stored at least one key themselves, beside StatsTaps.
  // Without that, the count below would prove less.
  ASSERT_GT(others, 1u);
  ASSERT_EQ(entries.size(), 46u + others) << "the 46 keys, the statistics' own and one more";
}

TEST(SaveCheckTest, ThePreviewReadsTheGamesOwnKeys) {
  const SaveCheck check = CheckSave(PlayedSave());
  ASSERT_TRUE(check.Whole()) << check.refusal;
  EXPECT_EQ(SummaryText(check.summary), "Level 12, money 1.50M, 3 rebuild points, 5 of 36 skins, played 2 h 05 min.");
  // A time of 0 stands for no known date, and the line that starts with Saved is then left out.
  EXPECT_EQ(PreviewText(check.summary, 0), SummaryText(check.summary) + "\n" + std::string(kReplaceQuestion));
  // Finding the line at exactly the summary's length shows that it follows at once. The date comes
  // from SaveDateText on both sides, so this checks the line's place and not how a date is
  // written.
  EXPECT_EQ(PreviewText(check.summary, 1706745599).find("\nSaved " + SaveDateText(1706745599) + ".\n"),
            SummaryText(check.summary).size());
  // Spelled out here because the checks above use the constant on both sides and would not notice
  // a changed wording.
  EXPECT_EQ(std::string(kReplaceQuestion), "Replace your current game? It will be kept as a backup.");
  // A count of one takes the singular, and 59.9 seconds are cut to 59 rather than rounded up to a
  // minute.
  EXPECT_EQ(SummaryText(SaveSummary{1, 0, 1, 1, 59.9f}),
            "Level 1, money 0.00, 1 rebuild point, 1 of 36 skins, played 59 s.");
}

}  // namespace
}  // namespace quarry
