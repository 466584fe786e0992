#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "core/util/CrashDump.h"
#include "platform/base/Clock.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

using quotarium::test::TempDir;

TEST(CrashDump, FileNamePattern) {
  char name[262];
  CrashTime t{2013, 1, 2, 10, 20, 30};
  ASSERT_EQ(FormatDumpFileName(name, sizeof name, "/prog/Dump/", 1234, 5678, t), 1);
  EXPECT_STREQ(name, "/prog/Dump/DUMP-1234-5678-20130102-102030.dmp");
  char small[20];
  EXPECT_EQ(FormatDumpFileName(small, sizeof small, "/prog/Dump/", 1234, 5678, t), 0);
}

namespace {

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};

// Puts back the signal handlers (the sanitizers' among them) that a test replaced.
class SavedHandlers {
 public:
  SavedHandlers() {
    for (std::size_t i = 0; i < std::size(kFatal); ++i) sigaction(kFatal[i], nullptr, &m_saved[i]);
  }
  ~SavedHandlers() {
    for (std::size_t i = 0; i < std::size(kFatal); ++i) sigaction(kFatal[i], &m_saved[i], nullptr);
  }

 private:
  struct sigaction m_saved[std::size(kFatal)];
};

}  // namespace

TEST(CrashDump, SignalSafeClockMatchesLocalTime) {
  SavedHandlers saved;
  InstallCrashHandler(nullptr, "");
  std::time_t now = std::time(nullptr);
  CrashTime c = CrashLocalTime();
  std::tm tm = LocalTm(now);
  EXPECT_EQ(c.year, tm.tm_year + 1900);
  EXPECT_EQ(c.month, tm.tm_mon + 1);
  EXPECT_EQ(c.day, tm.tm_mday);
  EXPECT_EQ(c.hour, tm.tm_hour);
  EXPECT_NEAR(c.minute * 60 + c.second, tm.tm_min * 60 + tm.tm_sec, 2);
}

namespace {

std::vector<FileEntry> Reports(const std::string& programFolder) {
  return ListFiles(JoinPath(programFolder, "Dump/DUMP-*.dmp"));
}

std::string Read(const std::string& path) {
  std::string s;
  ReadWholeFile(path, &s);
  return s;
}

}  // namespace

TEST(CrashDump, FatalSignalWritesAPrivateReport) {
  TempDir dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetProgramFolder(dir.str());
    if (!InstallCrashDumps("1.2.3-test")) _exit(3);
    raise(SIGSEGV);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the process still ends by its signal";

  struct stat st {};
  ASSERT_EQ(stat(JoinPath(dir.str(), "Dump").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  auto reports = Reports(dir.str());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name.rfind("DUMP-" + std::to_string(child) + "-", 0), 0u) << reports[0].name;
  std::string path = JoinPath(dir.str(), "Dump/" + reports[0].name);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text = Read(path);
  EXPECT_NE(text.find("Reason: signal 11 (SIGSEGV)"), std::string::npos) << text;
  EXPECT_NE(text.find("Version: 1.2.3-test"), std::string::npos);
  auto bt = text.find("Backtrace:\n");
  ASSERT_NE(bt, std::string::npos);
  EXPECT_GT(text.size() - bt, 40u) << "frames follow";
}

TEST(CrashDump, GuardReportsAnEscapingExceptionAndReturnsZero) {
  SavedHandlers saved;
  TempDir dir;
  SetProgramFolder(dir.str());
  ASSERT_TRUE(InstallCrashDumps("1.2.3-test"));
  EXPECT_EQ(RunCrashGuarded([] { return 5; }), 5);
  EXPECT_TRUE(Reports(dir.str()).empty());
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunCrashGuarded([]() -> int { throw std::runtime_error("初始化失败"); }), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Successfully wrote crash dump\nException occurred...\n");
  auto reports = Reports(dir.str());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(Read(JoinPath(dir.str(), "Dump/" + reports[0].name)).find("Reason: exception: 初始化失败"),
            std::string::npos);
  SetProgramFolder("");
}
