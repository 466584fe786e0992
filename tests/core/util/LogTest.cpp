/*
 * Runs the log against a real directory: SetUp points the program folder at a temporary one, and
 * the log opens ZtLog.txt there, appending to it but refusing to open when it is absent. Tests
 * that write therefore save the file first, then open the log and read the text back from disk.
 * Where whole entries are compared, a fixed clock makes the date predictable and MaskTicks
 * replaces the tick count, which cannot be foreseen.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cctype>
#include <thread>
#include <vector>

#include "core/util/Log.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Clock.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

using quotarium::test::TempDir;

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(m_dir.str()); }
  void TearDown() override {
    // The log is closed while its directory still exists. Folder and clock outlive the fixture, so
    // both are reset for the next test.
    m_log.Close();
    SetProgramFolder("");
    SetClockForTesting(std::nullopt);
  }
  std::string LogPath() const { return JoinPath(m_dir.str(), "ZtLog.txt"); }
  std::string Content() const {
    std::string s;
    ReadWholeFile(LogPath(), &s);
    return s;
  }

  TempDir m_dir;
  CLogFile m_log;
};

// The tick count of each entry becomes "<T>".
std::string MaskTicks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a complete bracketed number is replaced: <15> and <-15> become <T>, while <> and <a>
    // are copied unchanged.
    if (text[i] == '<') {
      std::size_t j = i + 1;
      if (j < text.size() && text[j] == '-') ++j;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == '>' && j > i + 1) {
        out += "<T>";
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes behind each match, so matches do not overlap. An empty what would keep the
  // position where it is and the loop would not end.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST_F(LogFileTest, NothingIsWrittenWithoutTheFile) {
  EXPECT_EQ(m_log.Open(), 0);
  EXPECT_EQ(m_log.Write("out here %s\n", "CMyThreadGetStockDotScores CMemoryException"), 0);
  EXPECT_FALSE(FileExists(LogPath()));
}

TEST_F(LogFileTest, EntriesFollowEachOtherInTheLineFormat) {
  ASSERT_TRUE(SaveFileAtomically(LogPath(), "earlier\n"));
  SetClockForTesting(1357093230000);  // 2013-01-02 10:20:30 Beijing time
  ASSERT_EQ(m_log.Open(), 1);
  EXPECT_EQ(m_log.Write("out here %s\n", "CMyThreadGetStockDotScores CMemoryException"), 1);
  EXPECT_EQ(m_log.Write("缺少皮肤图片 %d\n", 163), 1);
  EXPECT_EQ(MaskTicks(Content()),
            "earlier\n"
            "[2013/1/2 10:20:30 <T>]: out here CMyThreadGetStockDotScores CMemoryException\n "
            "[2013/1/2 10:20:30 <T>]: 缺少皮肤图片 163\n ");

  m_log.Close();
  EXPECT_EQ(m_log.Write("after close\n"), 0);
}

TEST_F(LogFileTest, LongMessagesAreCut) {
  ASSERT_TRUE(SaveFileAtomically(LogPath(), ""));
  ASSERT_EQ(m_log.Open(), 1);
  std::string ascii(150000, 'x');
  ASSERT_EQ(m_log.Write("%s", ascii.c_str()), 1);
  std::string text = Content();
  auto start = text.find("]: ") + 3;
  EXPECT_EQ(text.size() - start, CLogFile::kMaxMessage + 1);  // the message, then the closing space

  m_log.Close();
  ASSERT_TRUE(SaveFileAtomically(LogPath(), ""));
  ASSERT_EQ(m_log.Open(), 1);
  std::string chinese = "ab";
  for (int i = 0; i < 40000; ++i) chinese += "汉";
  ASSERT_EQ(m_log.Write("%s", chinese.c_str()), 1);
  text = Content();
  start = text.find("]: ") + 3;
  // Two ASCII bytes and 33999 characters of three bytes make 101999 bytes, and the closing space
  // follows.
  EXPECT_EQ(text.size() - start, 2 + 33999 * 3 + 1u) << "a character is never cut in half";
}

TEST_F(LogFileTest, EntriesFromManyThreadsStayWhole) {
  ASSERT_TRUE(SaveFileAtomically(LogPath(), ""));
  ASSERT_EQ(GetLogFile().Open(), 1);
  // Set before the threads start, so every header carries the same time.
  SetClockForTesting(1357093230000);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) GetLogFile().Write("thread %d entry %d %s\n", t, i, std::string(300, 'z').c_str());
    });
  for (auto& th : threads) th.join();
  // TearDown closes m_log only, so the shared log is closed here, after the joins, when no thread
  // can still be writing.
  GetLogFile().Close();
  std::string text = MaskTicks(Content());
  std::size_t whole = 0;
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 200; ++i)
      whole += Count(text, fmt::format("[2013/1/2 10:20:30 <T>]: thread {} entry {} {}\n ", t, i, std::string(300, 'z')));
  EXPECT_EQ(whole, 800u);
  // The messages hold no bracket, so 800 of them means one header per entry and no fragments
  // besides the whole entries.
  EXPECT_EQ(Count(text, "["), 800u);
}
