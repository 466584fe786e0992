// A new information message: the last-message record, the notifier's text and the sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/AppSettings.h"
#include "app/shell/TaskbarNotifier.h"
#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "info/list/BlockInfoBase.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "platform/sys/Profile.h"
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
  // No skin file in the program folder: the window wears the skin the program carries.
  EXPECT_EQ(notifier->GetSkinSize(), CSize(200, 130));
  f.app->ShowNewMessage({7, 20261217, 100500, "公司公告"});
  EXPECT_TRUE(notifier->IsWindowVisible());
  EXPECT_EQ(notifier->GetText(), "公司公告");
  EXPECT_EQ(notifier->GetShowStep(), 1000u / 32);  // 130 pixels in steps of 4
  f.app->ExitInstance();
  EXPECT_EQ(f.app->TaskbarNotifier(), nullptr);
}

// The hidden list of the maker's first column: its new item goes to the notifier once, and a
// click on the notifier opens the information text dialog on that list.
TEST(NewMessageTest, TheAnnouncingListShowsItsNewItemAndTheClickOpensItsText) {
  ShellFixture f;
  WriteProfileInt("System", "InfoDate", 20261217);
  WriteProfileInt("System", "InfoTime", 93000);
  ASSERT_TRUE(f.app->InitInstance());
  CBlockInfoBase* list = f.app->AnnounceList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCategory(), 300);
  EXPECT_EQ(list->m_nRowsPerPage, 20);
  RecordingNotifier notifier;
  f.app->SetNewMessageNotifier(&notifier);
  const auto reply = [&](std::uint32_t time, const char* title) {
    CBuffer b;
    b.WriteString("");
    b.WriteShort(300);
    b.WriteInt(0);
    b.WriteByte(0);
    b.WriteShort(1);
    b.WriteShort(1);
    b.WriteByte(1);
    b.WriteShort(0);
    b.WriteInt(20261217);
    b.WriteInt(time);
    b.WriteString(title);
    for (int i = 0; i < 3; ++i) b.WriteInt(0);
    list->OnReply(b);
  };
  reply(93000, "已报过的");
  reply(100500, "新的公告");
  reply(100500, "新的公告");
  EXPECT_EQ(notifier.shown, std::vector<std::string>{"新的公告"});
  EXPECT_EQ(f.app->LastMessage().title, "新的公告");

  f.Frame()->SendMessage(UM_NOTIFIER_CLICKED, 0, 0);
  EXPECT_EQ(InfoListHost().InfoTextDialog()->GetOwner(), list);
  f.app->SetNewMessageNotifier(nullptr);
  f.app->ExitInstance();
  EXPECT_EQ(f.app->AnnounceList(), nullptr);
}

}  // namespace
