// A new information message: the last-message record, the notifier's text and the sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/AppSettings.h"
#include "app/shell/TaskbarNotifier.h"
#include "core/goods/Folders.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

struct RecordingNotifier : INewMessageNotifier {
  void Show(const std::string& text) override { shown.push_back(text); }
  void PlaySoundFile(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> shown;
  std::vector<std::string> played;
};

TEST(NewMessageTest, TheTitleGoesToTheNotifierAndTheSoundPlaysOnlyWhenSwitchedOn) {
  ShellFixture f;
  RecordingNotifier notifier;
  // Without a notifier the message is still kept.
  CInfoItem first{CInfoItem::kCategoryRealTime, 20261217, 93000, "沪指开盘上涨"};
  f.app->ShowNewMessage(first);
  EXPECT_EQ(f.app->LastMessage().title, "沪指开盘上涨");

  f.app->SetNewMessageNotifier(&notifier);
  GetAppSettings().bengBeng2 = 1;
  f.app->ShowNewMessage({7, 20261217, 100500, "公司公告"});
  EXPECT_EQ(f.app->LastMessage().category, 7);
  EXPECT_EQ(f.app->LastMessage().time, 100500);
  GetAppSettings().bengBeng2 = 0;
  f.app->ShowNewMessage(first);
  EXPECT_EQ(notifier.shown, (std::vector<std::string>{"公司公告", "沪指开盘上涨"}));
  EXPECT_EQ(notifier.played, (std::vector<std::string>{ProgramFile("NewMsg.wav")}));
  EXPECT_EQ(f.app->LastMessage().category, CInfoItem::kCategoryRealTime);
  GetAppSettings().bengBeng2 = 1;
  f.app->SetNewMessageNotifier(nullptr);
}

TEST(NewMessageTest, TheStartedApplicationShowsMessagesInItsNotifier) {
  ShellFixture f;
  ASSERT_TRUE(f.app->InitInstance());
  CTaskbarNotifier* notifier = f.app->TaskbarNotifier();
  ASSERT_NE(notifier, nullptr);
  EXPECT_FALSE(notifier->IsWindowVisible());
  // No skin file in the program folder: the window keeps its first size.
  EXPECT_EQ(notifier->GetSkinSize(), CSize(100, 100));
  f.app->ShowNewMessage({7, 20261217, 100500, "公司公告"});
  EXPECT_TRUE(notifier->IsWindowVisible());
  EXPECT_EQ(notifier->GetText(), "公司公告");
  EXPECT_EQ(notifier->GetShowStep(), 1000u / 25);  // 100 pixels in steps of 4
  f.app->ExitInstance();
  EXPECT_EQ(f.app->TaskbarNotifier(), nullptr);
}

}  // namespace
