// The notice banner shows the newest notice for its time, in either scene,
// and a tap puts it away; the script lists what was posted.
#include "notices/notice_banner.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace quarry {
namespace {

class NoticeBannerTest : public testing_support::GameFixture {};

TEST_F(NoticeBannerTest, ShowsTheNewestForItsTimeAndATapPutsItAway) {
  struct Case {
    NoticeKind kind;
    float seconds;
    bool mark;
  } cases[] = {{NoticeKind::Info, NoticeBanner::kInfoSeconds, false},
               {NoticeKind::Warning, NoticeBanner::kWarningSeconds, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NoticeKindName(c.kind)));
    session_.notices.Post(NoticeKind::Info, "an older one");
    session_.notices.Post(c.kind, "Saving failed: the disk is full.");
    Frames(1);
    EXPECT_TRUE(Active("NoticeBanner"));
    EXPECT_EQ(Query("label NoticeText"), "Saving failed: the disk is full.");
    EXPECT_EQ(Active("NoticeMark"), c.mark);
    Frames(static_cast<int>(c.seconds * 60) - 2);
    EXPECT_TRUE(Active("NoticeBanner")) << "gone early";
    Frames(4);
    EXPECT_FALSE(Active("NoticeBanner")) << "still up after its time";
  }
  session_.notices.Info("Achievement!");
  Frames(1);
  Press("NoticeBanner.Dismiss");
  EXPECT_FALSE(Active("NoticeBanner"));
  EXPECT_EQ(Run("notices"),
            "info: an older one\ninfo: Saving failed: the disk is full.\ninfo: an older one\n"
            "warning: Saving failed: the disk is full.\ninfo: Achievement!\n.\n");
  EXPECT_EQ(Run("notices"), ".\n") << "each listed once";
}

TEST_F(NoticeBannerTest, TheMenuShowsNoticesTooButANewSceneOnlyThoseAfterIt) {
  session_.notices.Warning("before the menu");
  Run("load Menu");
  Frames(2);
  EXPECT_FALSE(Active("NoticeBanner")) << "an old notice shown again in a new scene";
  session_.notices.Warning("in the menu");
  Frames(1);
  EXPECT_TRUE(Active("NoticeBanner"));
  EXPECT_EQ(Query("label NoticeText"), "in the menu");
}

// Play pressed while a warning is up: the mining screen shows it on for its
// time left, not for a whole time again; one put away stays away.
TEST_F(NoticeBannerTest, ANoticeStillUpWhenTheSceneChangesStaysUpForItsTimeLeft) {
  Run("load Menu");
  Frames(2);
  session_.notices.Warning("Your save could not be read in full.");
  Frames(2 * 60);
  Run("load Game");
  Frames(2);
  EXPECT_TRUE(Active("NoticeBanner")) << "the warning went with the menu";
  EXPECT_EQ(Query("label NoticeText"), "Your save could not be read in full.");
  EXPECT_TRUE(Active("NoticeMark"));
  Frames(static_cast<int>(NoticeBanner::kWarningSeconds * 60) - 2 * 60 - 8);
  EXPECT_TRUE(Active("NoticeBanner")) << "gone early";
  Frames(8);
  EXPECT_FALSE(Active("NoticeBanner")) << "shown for a whole time again";
  Run("load Menu");
  Frames(2);
  EXPECT_FALSE(Active("NoticeBanner")) << "shown again after its time";
  session_.notices.Info("Achievement!");
  Frames(1);
  Press("NoticeBanner.Dismiss");
  Run("load Game");
  Frames(2);
  EXPECT_FALSE(Active("NoticeBanner")) << "a notice put away came back";
}

}  // namespace
}  // namespace quarry
