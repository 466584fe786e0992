#include <gtest/gtest.h>

#include <filesystem>

#include "app/stores/BulletinStore.h"
#include "app/stores/SmallStores.h"
#include "app/stores/WatchNotes.h"
#include "app/stores/ZXGAlarmSettings.h"
#include "platform/base/Encoding.h"
#include "tests/app/AppFixture.h"

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test, public AppFixture {};

std::string Bulletin(unsigned id, const std::string& code, const std::string& title, const std::string& text) {
  return U32(id) + Str16(code) + Str16(title) + Str32(text);
}

std::vector<CBulletinRecord> All(const CBulletinStore& store) {
  std::vector<CBulletinRecord> out;
  store.GetAll(out);
  return out;
}

TEST_F(DataFilesTest, BulletinsRoundTripAndAStoreLoadsOnlyWhole) {
  const std::string longText(70000, 'x');
  const std::string sh = U32(2) + Bulletin(93000001, "S1", "T1", longText) + Bulletin(93000002, "", "T2", "");
  const std::string sz = U32(1) + Bulletin(100000001, "x", Utf8ToGbk("深"), "y");
  const std::string whole = U16(1) + sh + sz;
  WriteFile(Program("L2Data/Bulletin.dat"), whole);
  CBulletins b;
  b.LoadBulletins();
  const auto shanghai = All(b.Shanghai());
  ASSERT_EQ(shanghai.size(), 2u);
  EXPECT_EQ(shanghai[0].id, 93000001u);
  EXPECT_EQ(shanghai[0].code, "S1");
  EXPECT_EQ(shanghai[0].title, "T1");
  EXPECT_EQ(shanghai[0].text, longText);
  EXPECT_EQ(b.Shanghai().GetHeldCount(), 2);
  ASSERT_EQ(All(b.Shenzhen()).size(), 1u);
  EXPECT_EQ(All(b.Shenzhen())[0].title, "深");
  fs::remove(Program("L2Data/Bulletin.dat"));
  b.SaveBulletins();
  EXPECT_EQ(ReadFile(Program("L2Data/Bulletin.dat")), whole);

  // A cut anywhere keeps the stores read whole before it, never a part of one.
  for (std::size_t cut = 0; cut < whole.size(); cut += cut < 40 || cut > whole.size() - 40 ? 1 : 997) {
    WriteFile(Program("L2Data/Bulletin.dat"), whole.substr(0, cut));
    CBulletins partial;
    partial.LoadBulletins();
    EXPECT_EQ(All(partial.Shanghai()).size(), cut < 2 + sh.size() ? 0u : 2u) << cut;
    EXPECT_EQ(partial.Shanghai().GetHeldCount(), cut < 2 + sh.size() ? 0 : 2) << cut;
    EXPECT_TRUE(All(partial.Shenzhen()).empty()) << cut;
  }
}

TEST_F(DataFilesTest, BulletinsAppendAndClear) {
  CBulletinStore store;
  store.Append(std::vector<CBulletinRecord>(5));
  store.Append({{1, "a", "b", "c"}, {.id = 2}, {.id = 3}});
  EXPECT_EQ(store.GetHeldCount(), 8);
  std::vector<CBulletinRecord> out = {{.id = 9}};
  store.GetAll(out);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[5].code, "a");
  store.Clear();
  EXPECT_EQ(store.GetHeldCount(), 0);
  EXPECT_TRUE(All(store).empty());
}

// The note fixture: one note of a 26-byte line (its count is 1A 00 00 00, the byte that ends
// text files elsewhere), one of a line with an embedded line feed.
const std::string kLine26 = "abcdefghijklmnopqrstuvwxyz";
std::string NoteFile() {
  return U32(2) + U32(600000) + U32(1) + std::string("\x1A\x00\x00\x00", 4) + kLine26 + U32(600001) + U32(1) + U32(3) +
         "a\r\nb";
}

TEST_F(DataFilesTest, WatchNotesReadTheTextModeFixture) {
  WriteFile(Shared("ZXGNote.dat"), NoteFile());
  CWatchNotes notes;
  notes.LoadWatchNotes(CWatchNotes::FilePath());
  const auto& items = notes.Notes().Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].entries[0], kLine26);
  EXPECT_EQ(items[1].entries[0], "a\nb");
  fs::remove(Shared("ZXGNote.dat"));
  notes.SaveWatchNotes();
  EXPECT_EQ(ReadFile(Shared("ZXGNote.dat")), NoteFile());
}

TEST_F(DataFilesTest, WatchNotesKeepWhatCameBeforeACutOrABadCount) {
  const std::string whole = NoteFile();
  const std::size_t firstEnd = 4 + 8 + 4 + 26;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    WriteFile(Shared("ZXGNote.dat"), whole.substr(0, cut));
    CWatchNotes notes;
    notes.LoadWatchNotes(CWatchNotes::FilePath());
    EXPECT_EQ(notes.Notes().Items().size(), cut >= firstEnd ? 1u : 0u) << cut;
  }
  // Counts and lengths beyond the file read nothing more (and allocate nothing).
  const std::string hostile[] = {U32(0xFFFFFFFFu) + U32(1) + U32(0xFFFFFFF0u),
                                 U32(1) + U32(5) + U32(1) + U32(0x7FFFFFFFu) + "x"};
  for (const std::string& bytes : hostile) {
    WriteFile(Shared("ZXGNote.dat"), bytes);
    CWatchNotes notes;
    notes.LoadWatchNotes(CWatchNotes::FilePath());
    EXPECT_TRUE(notes.Notes().Items().empty());
  }
}

TEST_F(DataFilesTest, RestoringNotesMerges) {
  CWatchNotes notes;
  notes.Notes().Insert({600000, {"mine"}});
  WriteFile(dir.path() / "backup.dat", NoteFile());
  notes.LoadWatchNotes((dir.path() / "backup.dat").string());
  ASSERT_EQ(notes.Notes().Items().size(), 2u);
  EXPECT_EQ(notes.Notes().Items()[0].entries[0], "mine");
  EXPECT_EQ(notes.Notes().Insert({600001, {"again"}}), -1);
}

TEST_F(DataFilesTest, AlarmSettingsOfThirtyBytes) {
  // count 1, id 600036, change-percent on 5.0, rise-to off 0, fall-to on 9.5, turnover off, MACD, KDJ.
  const std::string record = U32(600036) + "\x01" + U32(0x40A00000) + std::string("\x00", 1) + U32(0) + "\x01" +
                             U32(0x41180000) + std::string("\x00", 1) + U32(0) + "\x01" + std::string("\x00", 1);
  ASSERT_EQ(record.size(), 26u);
  const std::string whole = U32(1) + record;
  WriteFile(Shared("ZXGAlarm.dat"), whole);
  CZXGAlarms alarms;
  alarms.LoadZXGAlarmSettings();
  ASSERT_EQ(alarms.Settings().Items().size(), 1u);
  const CZXGAlarmSetting& s = alarms.Settings().Items()[0];
  EXPECT_EQ(s.stockId, 600036);
  EXPECT_EQ(s.changeOn, 1);
  EXPECT_FLOAT_EQ(s.changeLimit, 5.0f);
  EXPECT_EQ(s.fallOn, 1);
  EXPECT_FLOAT_EQ(s.fallTo, 9.5f);
  EXPECT_EQ(s.macdCross, 1);
  EXPECT_EQ(s.kdjCross, 0);
  fs::remove(Shared("ZXGAlarm.dat"));
  alarms.SaveZXGAlarmSettings();
  EXPECT_EQ(ReadFile(Shared("ZXGAlarm.dat")), whole);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    WriteFile(Shared("ZXGAlarm.dat"), whole.substr(0, cut));
    CZXGAlarms partial;
    partial.LoadZXGAlarmSettings();
    EXPECT_TRUE(partial.Settings().Items().empty()) << cut;
  }
}

TEST_F(DataFilesTest, MissingFilesGiveEmptyStores) {
  CBulletins b;
  b.LoadBulletins();
  CWatchNotes n;
  n.LoadWatchNotes(CWatchNotes::FilePath());
  CZXGAlarms a;
  a.LoadZXGAlarmSettings();
  CStockExperts e;
  e.LoadStockExperts();
  EXPECT_TRUE(All(b.Shanghai()).empty());
  EXPECT_TRUE(n.Notes().Items().empty());
  EXPECT_TRUE(a.Settings().Items().empty());
  EXPECT_TRUE(e.GetNames().empty());
}

TEST_F(DataFilesTest, ExpertNamesKeepEmptyLines) {
  WriteFile(Shared("StockExperts.txt"), Utf8ToGbk("张三\r\n\r\n李四\n"));
  CStockExperts e;
  e.LoadStockExperts();
  EXPECT_EQ(e.GetNames(), (std::vector<std::string>{"张三", "", "李四"}));
}

TEST_F(DataFilesTest, LayoutCleanUpRemovesNamesWithMoreThanTwoDots) {
  for (const char* name : {"a.b.c.gfs", "name.1.gfs", "plain.gfs", "x.y.z.txt"})
    WriteFile(Program(std::string("Self/Interface/Grid/") + name), "x");
  CleanGridLayoutFolder();
  EXPECT_FALSE(fs::exists(Program("Self/Interface/Grid/a.b.c.gfs")));
  EXPECT_TRUE(fs::exists(Program("Self/Interface/Grid/name.1.gfs")));
  EXPECT_TRUE(fs::exists(Program("Self/Interface/Grid/plain.gfs")));
  EXPECT_TRUE(fs::exists(Program("Self/Interface/Grid/x.y.z.txt")));
}

TEST(StatusTextQueue, DrainsInOrder) {
  CStatusTextQueue q;
  q.PushStatusText("连接中", 0);
  q.PushStatusText("失败", 1);
  const auto taken = q.TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1].text, "失败");
  EXPECT_EQ(taken[1].kind, 1);
  EXPECT_TRUE(q.TakeAll().empty());
}

}  // namespace
